#pragma once
// Kicks, bans and GUID bans by PunkBuster from typed data, on the "Manual"
// page of a server window's player lists. Everything goes to the server of
// the window that holds the control, never the active one, and each command
// sent leaves a row in the profile's PunkBuster history (see recorded()).
#include "server/players/PunkBusterRequest.h"

#include <QWidget>

class ServerConnection;
class QLabel;
class QLineEdit;
class QPushButton;

class ucManualClientManagement : public QWidget {
    Q_OBJECT
public:
    explicit ucManualClientManagement(ServerConnection* connection, QWidget* parent = nullptr);

    QLabel *lblKick = nullptr, *lblBan = nullptr, *lblGUIDBan = nullptr;
    QLineEdit *txtKickName = nullptr, *txtKickReason = nullptr, *txtKickPrivateReason = nullptr,
              *txtKickTime = nullptr;
    QLineEdit *txtBanName = nullptr, *txtBanReason = nullptr, *txtBanPrivateReason = nullptr;
    QLineEdit *txtGuidBanGuid = nullptr, *txtGuidBanName = nullptr, *txtGuidBanIP = nullptr,
              *txtGuidBanReason = nullptr;
    QLabel* lblBanGuidExplain = nullptr;
    QPushButton *cmdKick = nullptr, *cmdBan = nullptr, *cmdBanGuid = nullptr,
                *cmdBanGuidOnMultipleServers = nullptr;

    void cmdKick_Click();
    void cmdBan_Click();
    void cmdBanGuid_Click();
    void cmdBanGuidOnMultipleServers_Click();

    // The minutes box takes digits, ".", blank and Backspace: true when a
    // typed text holds anything else.
    static bool RejectedByMinutes(const QString& typed);

signals:
    // A command went out: its row for the PunkBuster history.
    void recorded(const QString& type, const QString& guid, const QString& name, const QString& address,
                  const QString& reason, const QString& pvtReason, const QString& minutes);
    // The GUID ban on several servers: its dialog, filled.
    void punkBusterDialogRequested(const PunkBusterDialogRequest& request);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A command's row for the PunkBuster history.
    struct Row {
        QString type = {};
        QString guid = {};
        QString name = {};
        QString address = {};
        QString reason = {};
        QString pvtReason = {};
        QString minutes = {};
    };
    // Sends the command as a kick (unannounced, as typed) and, when it
    // went out, records its row.
    void sendAndRecord(const QString& command, const Row& row);
    ServerConnection* connection_;
};
