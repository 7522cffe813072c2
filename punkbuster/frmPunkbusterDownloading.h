#pragma once
// "Downloading screenshot...": opened right after a PunkBuster screenshot
// request, it reads the screenshot's number from the server window's reply
// buffer, logs in over FTP with the profile's settings and fetches the
// picture into the profile's "PB Screenshots" folder, trying again every
// ten seconds while the server does not have it yet. Modeless; several may
// be open at once, one per request.
#include <QDialog>
#include <QPointer>
#include <QTimer>

class FtpConnection;
class QLabel;
class QProgressBar;
class QPushButton;
class frmMainSub;

class frmPunkbusterDownloading : public QDialog {
    Q_OBJECT
public:
    // Works on the window the request went through, and on its profile as
    // it is now.
    explicit frmPunkbusterDownloading(frmMainSub* window, QWidget* parent = nullptr);
    ~frmPunkbusterDownloading() override;

    QLabel *lblPleaseWait = nullptr, *lblRetrieving = nullptr, *lblFile = nullptr;
    QProgressBar* pbWaiting = nullptr;
    QPushButton *cmdOpenSS = nullptr, *cmdCancel = nullptr;
    QTimer tmrFTPScreenshots;
    QTimer tmrSendSSRequest;
    QPointer<FtpConnection> inetFTP;

    // Logs in; the first transfer follows when tmrSendSSRequest fires.
    void StartDownload(const QString& file);

    // The picture's place in the profile folder.
    QString LocalFile() const;

private:
    void tmrFTPScreenshots_Timer();
    void tmrSendSSRequest_Timer();
    void cmdOpenSS_Click();
    void showProgress(qint64 bytes, qint64 total);
    // The transfers are over: the picture is here, or will not come.
    void ended(bool fetched);

    QPointer<frmMainSub> window_;
    QString profileFolder_;
    QString file_;
};
