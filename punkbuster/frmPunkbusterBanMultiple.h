#pragma once
// "Ban on multiple servers": one player's GUID banned on the servers of the
// profiles chosen. The opener names the player; the controls start as
// designed at every opening. A run is a job of its own (MultiServerBanRun);
// the dialog shows its progress and, once it has ended, its summary.
#include "punkbuster/MultiServerBan.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class MultiServerBanRun;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

class frmPunkbusterBanMultiple : public QDialog {
    Q_OBJECT
public:
    explicit frmPunkbusterBanMultiple(const MultiServerBan::Player& player, QWidget* parent = nullptr);
    ~frmPunkbusterBanMultiple() override;

    QLabel *lblBan = nullptr, *lblWinsockStatus = nullptr;
    QListWidget* lstProfiles = nullptr;
    QPushButton *cmdBan = nullptr, *cmdClose = nullptr;
    QProgressBar* pbBan = nullptr;

    void cmdBan_Click();

    // The player the opener named.
    const MultiServerBan::Player& Player() const { return player_; }
    // The run under way; nullptr when none is.
    MultiServerBanRun* Run() const;

    // Closing ends a run without a summary.
    void done(int result) override;

private:
    // The run has ended: the dialog is ready for the next, and the summary
    // of one that went to its end is shown.
    void showRunEnding(const MultiServerBanRun& run, bool toTheEnd);

    MultiServerBan::Player player_;
    QPointer<MultiServerBanRun> run_;
};
