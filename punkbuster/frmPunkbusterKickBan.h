#pragma once
// The PunkBuster kick, ban and GUID-ban dialog of one player of one server
// window: the opener hands it the window and the player's row and chooses
// one of the three presentations; the controls start as designed at every
// opening.
#include "server/ServerWindows.h"
#include "server/players/PunkBusterRequest.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class frmPunkbusterKickBan : public QDialog {
    Q_OBJECT
public:
    using Mode = PunkBusterDialogRequest::Mode;

    // For the player of the request (its slot, GUID, name and address) on
    // the server of the window given.
    frmPunkbusterKickBan(const ServerWindow& window, const PunkBusterDialogRequest& player,
                         QWidget* parent = nullptr);
    ~frmPunkbusterKickBan() override;

    // The player: PunkBuster slot, GUID, name and address.
    const QString sClientnumber, sGUID, sName, sAddress;

    QLabel *lblKickTime = nullptr, *lblReason = nullptr, *lblPrivateReason = nullptr;
    QLineEdit *txtKickTime = nullptr, *txtReason = nullptr, *txtPrivateReason = nullptr;
    QPushButton *cmdGUIDBan = nullptr, *cmdBan = nullptr, *cmdKick = nullptr, *cmdCancel = nullptr;

    // Shows the fields and the button of one presentation, placed as it
    // places them, under its title.
    void SetMode(Mode mode);
    // "Kick <name> (slot <n>)", "Ban <name>" or "GUID ban <name>" for the
    // player in the fields, the name without its colour codes.
    QString Title(Mode mode) const;

    void cmdKick_Click();
    void cmdBan_Click();
    void cmdGUIDBan_Click();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The server window it was opened for, whichever is in front later.
    const ServerWindow window_;
    // A button's action runs under the wait cursor: the command (when there
    // is one), its history row, and the PunkBuster list read anew; the
    // dialog closes once that has ended. One at a time.
    struct WaitCursor;
    std::unique_ptr<WaitCursor> waitCursor_;
    void act(const QString& type, const std::optional<QString>& command, bool writeRow,
             const QString& privateReason, const QString& minutes);
};
