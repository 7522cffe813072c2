#pragma once
// One FTP connection of a window, over libcurl, in the manner of the classic
// Internet Transfer control: set the login, start an operation with
// Execute, and follow it through StateChanged. Everything runs on the event
// loop (libcurl's multi interface on socket notifiers and a timer), so no
// window freezes while the server is slow.
//
// The first operation connects and logs in; later ones reuse the login.
// Transfers are passive. The password goes to libcurl only as the login,
// never into a URL, a message or any output.
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace FtpError {
// ResponseCode after an operation that did not fail, with an empty text.
inline constexpr int None = 87;
inline constexpr int TimedOut = 12002;
inline constexpr int Refused = 12003; // a refused command; ResponseInfo holds the server's reply line
inline constexpr int NameNotResolved = 12007;
inline constexpr int LoginRefused = 12014;
inline constexpr int CannotConnect = 12029; // refused or unreachable
inline constexpr int ConnectionLost = 12030;
// Cancel ended the operation.
inline constexpr int Cancelled = 12017;
// Not the server's: the operation could not start, or the local file could
// not be written.
inline constexpr int BadRequest = 12005;
inline constexpr int StillExecuting = 35764;
inline constexpr int LocalFile = 29;
// The file is larger than the connection's MaxFileSize; nothing of it is kept.
inline constexpr int TooLarge = 31;
// The transfer had begun and the server sent too little for too long.
inline constexpr int Stalled = 32;
// The operation kept going but did not end within TransferDeadline.
inline constexpr int TooSlow = 33;
} // namespace FtpError

class FtpConnection : public QObject {
    Q_OBJECT
public:
    enum State {
        icResolvingHost = 1,
        icHostResolved = 2,
        icConnecting = 3,
        icConnected = 4, // logged in
        icRequesting = 5,
        icRequestSent = 6,
        icReceivingResponse = 7,
        icResponseReceived = 8,
        icDisconnecting = 9,
        icDisconnected = 10,
        icError = 11,            // ResponseCode and ResponseInfo describe it
        icResponseCompleted = 12 // a listing can now be read with GetChunk
    };

    explicit FtpConnection(QObject* parent = nullptr);
    ~FtpConnection() override; // closes quietly, reporting nothing

    // The login, read when an operation starts.
    QString RemoteHost;
    int RemotePort = 21;
    QString UserName;
    QString Password;
    // Seconds allowed for the connect and for any stretch in which the
    // server neither answers nor sends at least 1 KB a second; a transfer
    // that keeps that pace goes on.
    int RequestTimeout = 60;
    // Seconds an operation may take in all, read when it starts; 0 sets no
    // bound. A server that keeps just above the stall pace would otherwise
    // hold a large file's transfer for hours: at the bound the operation
    // ends with TooSlow, and ResponseInfo names what came too slowly and how
    // much of it had arrived.
    int TransferDeadline = 300;
    // Bytes a fetched file may have, read when a "GET" starts; 0 takes any
    // size. A larger file fails with TooLarge, whether the server tells its
    // size beforehand or only sends too much.
    qint64 MaxFileSize = 0;

    // Starts one operation and returns at once:
    //   "DIR"                         list the current folder
    //   "CD", folder                  enter the folder
    //   "CDUP"                        go to the parent folder
    //   "GET", remote file, local file
    // A remote path beginning with "/" is absolute on the server; otherwise
    // it is taken from the current folder, which is the login folder until
    // a "CD" or "CDUP" succeeds. A fetched file appears whole or not at all.
    // False when the operation cannot start (another one runs, an unknown
    // operation, no host, a port outside 1..65535, a name no path can carry,
    // a local file that cannot be made): nothing is reported through
    // StateChanged then, and ResponseCode and ResponseInfo say why.
    bool Execute(const QString& operation, const QString& argument = QString(),
                 const QString& localFile = QString());
    bool StillExecuting() const;
    // Ends the running operation (a fetched file is left out) and closes the
    // connection; reports Disconnecting and Disconnected when there was
    // something to close, then Ended when an operation ran (ResponseCode is
    // then Cancelled). The next operation connects anew.
    void Cancel();

    // The next piece of the last listing, at most 4096 characters; empty when
    // it is exhausted.
    QString GetChunk();
    int ResponseCode() const;
    QString ResponseInfo() const;

    // The folder the server puts the login in, as its PWD names it (e.g.
    // "/" or "/home/admin"); empty before the first login.
    QString LoginFolder() const;
    // The current folder as the server path the operations use: absolute
    // ("/pb/") once known, else relative to the login folder ("" or "pb/").
    QString CurrentFolder() const;

signals:
    void StateChanged(int state);
    // Bytes of the running transfer so far, and its size (0 when unknown).
    void Progress(qint64 bytes, qint64 total);
    // The running operation has ended (done, failed or cancelled): once for
    // every operation that Execute started.
    void Ended();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    friend struct Impl;
};
