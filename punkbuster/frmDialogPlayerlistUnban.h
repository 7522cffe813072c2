#pragma once
// "Playerlist Unban": lifts a ban of the game itself on the active server
// window's server, typed by hand or chosen from the game's ban list, which
// it fetches over FTP with the profile's FTP settings as they stood when it
// opened.
#include "punkbuster/FtpTools.h"
#include "server/ServerWindows.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class RconAction;

class frmDialogPlayerlistUnban : public QDialog {
    Q_OBJECT
public:
    // For the server of the window given.
    explicit frmDialogPlayerlistUnban(const ServerWindow& window, QWidget* parent = nullptr);

    QLabel *lblManualUnban = nullptr, *lblFTPUnban = nullptr, *lblFTPUnbanDescription = nullptr;
    QLineEdit* txtManualUnban = nullptr;
    QPushButton *cmdManualUnban = nullptr, *cmdFTPGetBanlist = nullptr, *cmdFTPUnban = nullptr,
                *cmdClose = nullptr;
    QListWidget* lstFTPUnban = nullptr;
    // The fetched file's whole text.
    QString txtBans;

    void cmdFTPGetBanlist_Click();
    void cmdFTPUnban_Click();
    void cmdManualUnban_Click();

    void done(int result) override;

private:
    // The server window it was opened for: the one in front then.
    ServerWindow window_;
    // Host, port, login and 'Main' folder, read once when the window opens.
    FtpTools::Access ftp_;

    // The unban of a name on that window, asked first when there is a
    // question; not started. Nothing without the window.
    RconAction* unban(const QString& name, const QString& question);
};
