#pragma once
// The download of an offered update over HTTP/1.0, without widgets: one
// file, fetched into the place given, following up to five redirects, kept
// only when it is complete and matches the checksum the update service
// announced. It ends at once when the server announces or sends more than
// 64 MB, sends more than it announced, sends nothing for 60 s, or has not
// sent the whole file 30 minutes after the start. What it comes to is told
// by signals; the update page shows them.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <optional>

class QFile;
class QTcpSocket;

class UpdateDownload : public QObject {
    Q_OBJECT
public:
    explicit UpdateDownload(QObject* parent = nullptr);
    ~UpdateDownload() override;

    // Begins anew (whatever ran before ends, keeping nothing): takes away
    // the file an earlier download left at file, then fetches url into it.
    void Start(const QString& url, const QString& sha256, const QString& file);
    // Ends what runs without a word and keeps nothing of it.
    void Stop();
    // Ends a running download: nothing of it is kept.
    void Cancel();

    // How long a download may go without data, from the connect on, before
    // it ends (60 s); tests shorten it.
    void setIdleTimeout(int milliseconds);
    // How long a download may take in all, from the start (30 minutes);
    // tests shorten it.
    void setDeadline(int seconds);

    // The figures a download shows; a field left empty stays as it was.
    struct Figures {
        std::optional<QString> speed = {};
        std::optional<QString> remaining = {};
        std::optional<QString> downloaded = {};
        std::optional<QString> percent = {};
        std::optional<int> bar = {}; // the progress bar, 0 to 100
    };

signals:
    void statusChanged(const QString& text);
    void figuresChanged(const UpdateDownload::Figures& figures);
    // The connection is open (Cancel can end it) or closed.
    void connectionOpen(bool open);
    // A box to show: what went wrong before anything was fetched.
    void warning(const QString& text, const QString& title);
    // The whole file came and matches its checksum.
    void completed();

private:
    // Takes away the file of an earlier download, trying again from the
    // event loop while it stays (five times), then starts the download;
    // nothing once another start began another run.
    void overwrite(quint64 run, int attempt);
    void begin();
    // The download's connection: a fresh socket per connection, so that
    // nothing of a closed one reaches the next.
    void connectTo(const QString& host, quint16 port);
    void Socket_Connect();
    void Socket_DataArrival();
    void Socket_Close();
    void Socket_Error();
    void ProcessHeader(const QByteArray& header, const QByteArray& body);
    void ProcessContent(const QByteArray& sData);
    void ProcessStatus();
    void FinishStatus();
    // Ends a download that failed: the status, no file left behind.
    void failDownload(const QString& status);
    // The deadline has passed: the download ends, and the status says how
    // much of which file came.
    void tooSlow();
    void closeSocket();
    void closeTarget(bool remove);

    QString url_, sha256_, file_, fileName_;
    QString sHost, sPort, sPath;
    qint64 lFileSize = -1;
    qint64 lBytesReceived = 0;
    QPointer<QTcpSocket> Socket;
    QFile* target_ = nullptr; // open while a download writes
    QByteArray header_;       // the response header as it arrives
    bool inBody_ = false;     // the header of a 200 answer was read
    int redirects_ = 0;
    quint64 run_ = 0; // each start or stop begins anew
    QElapsedTimer lStartTick;
    QElapsedTimer lLastStatusTick;
    // Started with each connection and again whenever data comes.
    QTimer idle_;
    QTimer deadline_;
};
