#pragma once
// The backstage page "Update": asks the maker's update service whether a
// newer version is offered, shows the answer with its what's-new page and
// announces it with a small notice, and downloads the offered file over
// HTTP/1.0 with progress and a Cancel. A download is kept only when it is complete and
// matches the checksum the service announced; nothing downloaded is run.
// A download ends at once when the server announces or sends more than
// 64 MB, sends more than it announced, sends nothing for 60 s, or has not
// sent the whole file 30 minutes after the click.
#include "shell/UpdateCheck.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <optional>

class QCheckBox;
class QFile;
class QFrame;
class QLabel;
class QProgressBar;
class QTcpSocket;
class QTextBrowser;
class RibbonBackstageButton;
class frmUpdatePopup;

class pageBackstageUpdate : public QWidget {
    Q_OBJECT
public:
    explicit pageBackstageUpdate(QWidget* parent = nullptr);
    ~pageBackstageUpdate() override;

    // Applies the start-up switch; with DontCheckForUpdates at 0 the check
    // starts once the event loop runs, after the main window shows.
    void Form_Load();
    void Form_Resize();

    // Asks the service without waiting; the answer fills the page when it
    // comes. A failure or a silence of 5 s leaves the page as it was. Says
    // nothing of its outcome (the start-up check); without a web host it
    // asks nothing.
    void CheckForUpdate();
    // The notice of a newer version, with its sound.
    void CheckUpdatePopup(const QString& sVersion);

    // The download's steps, public as the page's parts.
    void ProcessHeader(const QByteArray& header, const QByteArray& body);
    void ProcessContent(const QByteArray& sData);
    void ProcessStatus();
    void FinishStatus();

    // How long a download may go without data, from the connect on, before
    // it ends (60 s); tests shorten it.
    void setIdleTimeout(int milliseconds);
    // How long a download may take in all, from the click on (30 minutes);
    // tests shorten it.
    void setDeadline(int seconds);

    // "GREEN", "RED", or empty while no check decided.
    QString ColorBar() const { return colorBar_; }
    frmUpdatePopup* Notice() const { return pc1; }

    QString sCurrentVersion = QStringLiteral("13");
    QString sNewVersion, sDownloadURL, sDownloadSha256;
    QString sDownloadFileName, sUpdateFile;
    QString sHost, sPort, sPath;
    qint64 lFileSize = -1;
    qint64 lBytesReceived = 0;

    QLabel* Label1 = nullptr;
    QLabel* lblCheckDescription = nullptr;
    RibbonBackstageButton* btnCheckUpdates = nullptr;
    // What the button's check came to: no address, the failure, or the
    // newest version already here. Empty while a check runs and when a
    // newer version shows.
    QLabel* lblCheckResult = nullptr;
    QLabel* lblInformation = nullptr;
    QLabel* lblCurVerExplain = nullptr;
    QLabel* lblOldVer = nullptr;
    QLabel* lblNewVerExplain = nullptr;
    QLabel* lblNewVer = nullptr;
    QFrame* lblBackstageSeparator1 = nullptr;
    QFrame* lblBackstageSeparator2 = nullptr;
    QFrame* lblBackstageSeparator4 = nullptr;
    RibbonBackstageButton* btnDownload = nullptr;
    QLabel* Label2 = nullptr;
    QCheckBox* ckIngameChatLogs = nullptr;
    QLabel* imgColorBar = nullptr;
    QTextBrowser* wbWhatsNew = nullptr;
    QFrame* frmDownload = nullptr;
    QLabel* lblFile = nullptr;
    QFrame* BackstageSeparator2 = nullptr;
    QProgressBar* pbProgress = nullptr;
    QLabel* lblBarProcent = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* lblSpeedExplain = nullptr;
    QLabel* lblSpeed = nullptr;
    QLabel* lblRemainingExplain = nullptr;
    QLabel* lblRemaining = nullptr;
    QLabel* lblDownloadedExplain = nullptr;
    QLabel* lblDownloaded = nullptr;
    RibbonBackstageButton* btnInstall = nullptr;
    // Shown while a download runs: stops it and keeps nothing of it.
    RibbonBackstageButton* btnCancel = nullptr;

signals:
    // Install was confirmed: the program ends through its normal exit.
    void exitRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    // What a newer version shows: the result block and the download button.
    QList<QWidget*> resultBlock() const;
    // The check; told, its outcome is written under the button.
    void check(bool tell);
    // What the answer offers, shown on the page; nothing when it is no
    // answer of the update service.
    std::optional<VersionOrder> showCheckResult(const QByteArray& body);
    void setColorBar(const QString& key);
    void ckIngameChatLogs_Click();
    void btnDownload_Click();
    void btnInstall_Click();
    void btnCancel_Click();
    // Takes away the file of an earlier download, trying again from the
    // event loop while it stays (five times), then starts the download;
    // nothing once another click began another run.
    void overwrite(quint64 run, int attempt);
    void startDownload();
    // The download's connection: a fresh socket per connection, so that
    // nothing of a closed one reaches the next.
    void connectTo(const QString& host, quint16 port);
    void Socket_Connect();
    void Socket_DataArrival();
    void Socket_Close();
    void Socket_Error();
    // Ends a download that failed: the status, no file left behind.
    void failDownload(const QString& status);
    // The deadline has passed: the download ends, and the page says how
    // much of which file came.
    void tooSlow();
    void closeSocket();
    void closeTarget(bool remove);
    void layoutDownloadFrame();

    QString colorBar_;
    bool checking_ = false;
    bool telling_ = false; // the running check's outcome is written on the page
    QPointer<frmUpdatePopup> pc1;
    QPointer<QTcpSocket> Socket;
    QFile* target_ = nullptr; // open while a download writes
    QByteArray header_;       // the response header as it arrives
    bool inBody_ = false;     // the header of a 200 answer was read
    int redirects_ = 0;
    quint64 downloadRun_ = 0; // each click on Download or Cancel begins anew
    QElapsedTimer lStartTick;
    QElapsedTimer lLastStatusTick;
    // Started with each connection and again whenever data comes.
    QTimer idle_;
    QTimer deadline_;
};

// The notice of a newer version: 250 by 90 pixels without a frame, fading
// in, 20 s on screen; a click closes it.
class frmUpdatePopup : public QWidget {
    Q_OBJECT
public:
    frmUpdatePopup(const QString& current, const QString& offered);
    QStringList Texts() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
