#pragma once
// "FTP settings": the FTP access of the active server window's profile
// (host, port, login, the 'Main' and 'PB' folders), a connection test and
// the remote folder picker. One window for the whole program, modeless. It
// keeps the profile it loaded: Apply writes there even when another server
// window is active by then.
#include "punkbuster/FtpLoginDialog.h"

#include <QString>

class FtpConnection;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmSettingsFTP : public FtpLoginDialog {
    Q_OBJECT
public:
    explicit frmSettingsFTP(QWidget* parent = nullptr);
    ~frmSettingsFTP() override;

    // Shows the program's FTP settings window, making it when none is open.
    static frmSettingsFTP* Open(QWidget* parent = nullptr);
    // The open window, or nullptr.
    static frmSettingsFTP* instance();

    QLabel* lblFTPExplain = nullptr;
    QLabel *lblFTPIP = nullptr, *lblFTPPort = nullptr, *lblFTPUsername = nullptr, *lblFTPPassword = nullptr;
    QLineEdit *txtFTPIP = nullptr, *txtFTPPort = nullptr, *txtFTPUsername = nullptr,
              *txtFTPPassword = nullptr;
    QPushButton* cmdFTPTestConnection = nullptr;
    QLabel* lblFTPStatus = nullptr;
    QLabel *lblFTPLogsDir = nullptr, *lblFTPLogsDirectory = nullptr;
    QPushButton* cmdFTPSetDir = nullptr;
    QLabel *lblFTPPBDir = nullptr, *lblFTPPBDirectory = nullptr;
    QPushButton* cmdFTPSetDirPB = nullptr;
    QCheckBox* ckAutoDownloadSS = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr, *cmdApply = nullptr;
    // The connection test's FTP connection.
    FtpConnection* const inetFTP;

    FtpTools::Access TypedAccess() const override;
    void TakeFolder(const QString& kind, const QString& folder) override;

    // The profile folder the window loaded ("" when there was none).
    QString ProfileFolder() const { return profileFolder_; }

    void Form_Load();
    // "Test Server" needs a host and a port.
    void UpdateTestButton();
    void cmdFTPTestConnection_Click();
    void inetFTP_StateChanged(int state);
    // Stores the settings; false (and nothing stored) when the port is no port.
    bool cmdApply_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    // Open the remote folder picker for the 'Main' or the 'PB' folder.
    void cmdFTPSetDir_Click();
    void cmdFTPSetDirPB_Click();

private:
    void showStatus(const QString& section, const QString& key, const QString& english, const QColor& colour);

    QString profileFolder_;
};
