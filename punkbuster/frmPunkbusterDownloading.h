#pragma once
// "Downloading screenshot...": asks PunkBuster for a screenshot on a reply
// channel of its own (the console keeps what it showed), reads the
// screenshot's number from the answer two seconds after the request left,
// logs in over FTP with the profile's settings and fetches the picture into
// the profile's "PB Screenshots" folder. PunkBuster uploads the picture
// when the player's game has taken it: until then the server answers "no
// such file", and the window tries again every ten seconds, quietly, twelve
// times in all before it gives up. The bar follows the transfer; Cancel
// stops the waits and the transfer at once, keeps nothing of the picture and
// says so. Modeless; several may be open at once, one per request.
#include "punkbuster/FtpFetch.h"
#include "server/ServerWindows.h"
#include "server/connection/jobs/RconAction.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

class FtpConnection;
class QLabel;
class QProgressBar;
class QPushButton;

class frmPunkbusterDownloading : public QDialog {
    Q_OBJECT
public:
    // Works on the window the request went through, and on its profile as
    // it is now.
    explicit frmPunkbusterDownloading(const ServerWindow& window, QWidget* parent = nullptr);
    ~frmPunkbusterDownloading() override;

    // Asks the window's server for a screenshot of the player in the slot
    // and shows a new window that waits for the answer. Nothing (and no
    // window) when the request did not go out: no window, not connected,
    // refused.
    static frmPunkbusterDownloading* Request(const ServerWindow& window, const QString& slot,
                                             QWidget* parent = nullptr);

    QLabel *lblPleaseWait = nullptr, *lblRetrieving = nullptr, *lblFile = nullptr;
    QProgressBar* pbWaiting = nullptr;
    QPushButton *cmdOpenSS = nullptr, *cmdCancel = nullptr;
    // The wait before each try (10 s); tests shorten it.
    QTimer tmrSendSSRequest;
    QPointer<FtpConnection> inetFTP;

    // Logs in; the first transfer follows when tmrSendSSRequest fires.
    void StartDownload(const QString& file);

    // The picture's place in the profile folder.
    QString LocalFile() const;

    // How often the picture is asked for before the window gives up: two
    // minutes at one try every ten seconds.
    static constexpr int kTries = 12;

private:
    // The request's answer, read two seconds after it left.
    void answerRead(const QString& reply);
    void requestEnded(const RconAction::Result& result);
    void tmrSendSSRequest_Timer();
    void cmdOpenSS_Click();
    // Cancel stops what runs and says so; once all is over it closes.
    void cmdCancel_Click();
    void loggedIn(FtpConnection* connection, const FtpFetch::Outcome& outcome);
    void transferEnded(const FtpFetch::Outcome& outcome);
    void showProgress(qint64 bytes, qint64 total);
    // The transfers are over: the picture is here, or will not come.
    void ended(bool fetched);

    ServerWindow window_;
    bool requestLost_ = false; // the request did not go out: the window goes
    QString profileFolder_;
    QString file_;
    int tries_ = 0;     // the picture was asked for so often
    bool over_ = false; // fetched, given up or cancelled: Cancel reads "Close"
};
