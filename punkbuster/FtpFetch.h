#pragma once
// Fetching one file of the game server's host over FTP with a profile's
// access: log in with a listing, then get the file. The windows that list
// the rights file and the game's ban list and that download screenshots all
// go through here, so they connect, wait, fail and stop alike. Nothing here
// waits: each step goes on from the connection's end of the one before.
#include "punkbuster/FtpTools.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <functional>

class FtpConnection;
class QPushButton;

namespace FtpFetch {

// Seconds one operation may go without an answer.
inline constexpr int kFileTimeout = 40;
inline constexpr int kScreenshotTimeout = 240;
// The largest file each kind of fetch takes: a rights file or ban list is
// text of a few kilobytes, a screenshot a picture of a few hundred.
inline constexpr qint64 kFileMaxSize = 8 * 1024 * 1024;
inline constexpr qint64 kScreenshotMaxSize = 16 * 1024 * 1024;
// Seconds each kind of transfer may take in all before it ends as too slow
// (FtpConnection::TransferDeadline): enough for the largest file at a
// modest pace, while a server that keeps just above the stall pace of 1 KB a
// second no longer holds a fetch for hours. Variables, so that a test need
// not wait minutes.
inline int FileDeadline = 120;
inline int ScreenshotDeadline = 300;

enum class Failure {
    None,
    NoConnection, // no such host, refused, no answer, or no usable host or port
    LoginRefused,
    NoSuchFile,
    TooLarge, // info says how large a file may be
    Stalled,  // the server stopped sending; info says so
    TooSlow,  // the transfer did not end within its deadline; info names the file and how far it came
    Other,    // code and info say what
    Cancelled // the transfer was cancelled
};

struct Outcome {
    Failure failure = Failure::None;
    int code = 0;
    QString info{};
    bool ok() const { return failure == Failure::None; }
};

// What an FtpConnection's code and text after an operation mean.
Failure Classify(int code, const QString& info);

// Puts the access on the connection with the time-out; false (nothing set)
// when the port is no number from 1 to 65535.
bool Setup(FtpConnection& connection, const FtpTools::Access& access, int timeoutSeconds);

// Starts one operation on the connection; done gets its outcome from the
// event loop once it has ended (Cancelled when the connection's Cancel ended
// it). done is not called when the connection goes first.
void Run(FtpConnection* connection, const QString& operation, const QString& argument,
         const QString& localFile, std::function<void(const Outcome&)> done);

// Logs in on a new connection owned by `owner` (the listing is not read);
// done gets the connection, or null and the failure (the connection is gone
// then). Nothing is called when `owner` goes first.
void Connect(QObject* owner, const FtpTools::Access& access, int timeoutSeconds,
             std::function<void(FtpConnection*, const Outcome&)> done);

struct Fetched {
    Outcome outcome;
    QByteArray bytes;
    // The file as Windows-1252 text.
    QString text() const;
};

// One file fetched, as an action: it logs in, gets the remote file
// (absolute, or from the login folder) into a temporary folder of its own,
// reads it only after a complete transfer and removes the folder; then it
// ends, once, through done, and goes. A file larger than kFileMaxSize fails
// with TooLarge (no more of it than that is ever written), one that takes
// longer than its deadline with TooSlow. Cancel ends it at once: the
// connection closes, so the server's transfer stops, nothing of the file is
// kept, and done hears Cancelled. When its owner goes first nothing is
// called.
class FileFetch : public QObject {
    Q_OBJECT
public:
    FileFetch(QObject* owner, const FtpTools::Access& access, const QString& remoteFile,
              std::function<void(const Fetched&)> done, int timeoutSeconds, int deadlineSeconds);

    void Start();
    void Cancel();
    bool Running() const { return started_ && !ended_; }

private:
    void login();
    void get(FtpConnection* connection, const Outcome& login);
    void read(const Outcome& transfer);
    void end(Fetched fetched);

    FtpTools::Access access_;
    QString remoteFile_;
    std::function<void(const Fetched&)> done_;
    int timeoutSeconds_;
    int deadlineSeconds_;
    QTemporaryDir folder_;
    bool started_ = false;
    bool ended_ = false;
};

// Starts a fetch of the owner's (see FileFetch) and hands it back.
FileFetch* FetchFile(QObject* owner, const FtpTools::Access& access, const QString& remoteFile,
                     std::function<void(const Fetched&)> done, int timeoutSeconds = kFileTimeout,
                     int deadlineSeconds = FileDeadline);

// A button's fetch: while it runs the button reads "Cancel", and a click on
// it ends the fetch at once (the button's own handler calls FetchText again,
// which cancels instead of starting another); its caption comes back on
// every way out, and a failure is told. done gets the file's text; it is not
// called after a failure or a cancel, or when the button's window went
// meanwhile.
void FetchText(QPushButton* button, const FtpTools::Access& access, const QString& remoteFile,
               std::function<void(const QString&)> done);

// Cancels every running fetch of the owner and of its children (a dialog
// that closes).
void CancelAllOf(const QObject* owner);

// Tells the user why a fetch failed, in a box titled so (by default the
// program's name); nothing for success or a fetch whose window is gone.
void Tell(const Outcome& outcome, const QString& title = QString());

} // namespace FtpFetch
