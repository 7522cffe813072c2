/*
 * Fetches a file from an FTP server into memory and reports how it went through a callback. A
 * FileFetch logs in with Connect, transfers the file into a temporary folder, reads it back and
 * finishes in end(), which calls the callback at most once and schedules the fetch for deletion.
 * Outcomes of connection operations arrive from the event loop, while Cancel reports before it
 * returns. FetchText ties a fetch to a button that doubles as its Cancel button, and Tell turns a
 * failed Outcome into a message box.
 */
#include "punkbuster/FtpFetch.h"

#include "core/modGeneral.h"
#include "core/modSaveLoadText.h"
#include "platform/App.h"
#include "platform/Cp1252.h"
#include "platform/FtpConnection.h"
#include "platform/Prompt.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <utility>

namespace FtpFetch {

// Reduces the connection's codes to the cases callers tell apart. For a refusal the reply text
// decides: "550 Not found" becomes NoSuchFile, while "530 Denied" becomes Other. The search for
// "No such" is case-sensitive.
Failure Classify(int code, const QString& info) {
    switch (code) {
    case FtpError::None:
        return Failure::None;
    case FtpError::NameNotResolved:
    case FtpError::CannotConnect:
    case FtpError::TimedOut:
    // Connect reports an unusable port with this code, so the user is told to check the IP and
    // port.
    case FtpError::BadRequest:
        return Failure::NoConnection;
    case FtpError::LoginRefused:
        return Failure::LoginRefused;
    case FtpError::TooLarge:
        return Failure::TooLarge;
    case FtpError::Stalled:
        return Failure::Stalled;
    case FtpError::TooSlow:
        return Failure::TooSlow;
    case FtpError::Cancelled:
        return Failure::Cancelled;
    case FtpError::Refused:
        // The server's reply line: 550 is its word for a file it cannot give.
        return info.startsWith(QLatin1String("550")) || info.contains(QLatin1String("No such"))
                   ? Failure::NoSuchFile
                   : Failure::Other;
    default:
        return Failure::Other;
    }
}

// Only fills in the connection's settings and starts nothing. When the port text gives no port
// number it returns false and leaves the connection untouched.
bool Setup(FtpConnection& connection, const FtpTools::Access& access, int timeoutSeconds) {
    const std::optional<quint16> port = modGeneral::PortNumber(access.port);
    if (!port) return false;
    connection.RemoteHost = access.ip;
    connection.RemotePort = *port;
    connection.UserName = access.username;
    connection.Password = access.password;
    connection.RequestTimeout = timeoutSeconds;
    return true;
}

namespace {

Outcome outcomeOf(const FtpConnection& connection) {
    const int code = connection.ResponseCode();
    const QString info = connection.ResponseInfo();
    return {.failure = Classify(code, info), .code = code, .info = info};
}

} // namespace

// Starts one operation and hands its outcome to done from the event loop, never from inside this
// call. Run one operation at a time on a connection: each call waits for the next Ended, whichever
// operation sent it. With a null connection done is not called.
void Run(FtpConnection* connection, const QString& operation, const QString& argument,
         const QString& localFile, std::function<void(const Outcome&)> done) {
    if (!connection) return;
    // The connection is also the context of both queued calls. Qt drops them when it is destroyed,
    // so the pointer is still set whenever a lambda runs.
    const QPointer<FtpConnection> alive(connection);
    if (!connection->Execute(operation, argument, localFile)) {
        // Told from the event loop all the same, as an operation's end is.
        QMetaObject::invokeMethod(
            connection, [alive, done] { done(outcomeOf(*alive)); }, Qt::QueuedConnection);
        return;
    }
    // Queued: the step that follows runs once the connection has finished
    // telling the end, and may start its next operation or let it go.
    QObject::connect(
        connection, &FtpConnection::Ended, connection, [alive, done] { done(outcomeOf(*alive)); },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

// On success done receives the connection, which stays a child of owner and is ready for the next
// operation. On failure it receives nullptr and the connection is deleted.
void Connect(QObject* owner, const FtpTools::Access& access, int timeoutSeconds,
             std::function<void(FtpConnection*, const Outcome&)> done) {
    auto* connection = new FtpConnection(owner);
    if (!Setup(*connection, access, timeoutSeconds)) {
        connection->deleteLater();
        const Outcome failed{.failure = Failure::NoConnection, .code = FtpError::BadRequest};
        QMetaObject::invokeMethod(
            owner, [done, failed] { done(nullptr, failed); }, Qt::QueuedConnection);
        return;
    }
    // A directory listing is the first operation, so an unreachable host or a refused login shows
    // up here, before the caller asks for anything of its own.
    Run(connection, QStringLiteral("DIR"), QString(), QString(), [connection, done](const Outcome& outcome) {
        if (outcome.ok()) {
            done(connection, outcome);
            return;
        }
        // This runs in a call delivered to the connection itself, so the deletion has to wait for
        // the event loop.
        connection->deleteLater();
        done(nullptr, outcome);
    });
}

QString Fetched::text() const {
    return Cp1252::decode(bytes);
}

// Stores the request and creates the temporary folder; no connection is made before Start. The X's
// are replaced by a unique suffix, so fetches running side by side don't share a folder.
FileFetch::FileFetch(QObject* owner, const FtpTools::Access& access, const QString& remoteFile,
                     std::function<void(const Fetched&)> done, int timeoutSeconds, int deadlineSeconds)
    : QObject(owner), access_(access), remoteFile_(remoteFile), done_(std::move(done)),
      timeoutSeconds_(timeoutSeconds), deadlineSeconds_(deadlineSeconds),
      folder_(QDir::tempPath() + QStringLiteral("/codvantor-fetch-XXXXXX")) {}

void FileFetch::Start() {
    if (started_) return;
    started_ = true;
    login();
}

void FileFetch::Cancel() {
    // Marks an unstarted fetch as started, so that a later Start can't log in with an object
    // already due for deletion.
    if (!started_) started_ = true;
    end({.outcome = {.failure = Failure::Cancelled,
                     .code = FtpError::Cancelled,
                     .info = QStringLiteral("The transfer was cancelled.")},
         .bytes = {}});
}

// The connection is the fetch's: it goes with the fetch, or with the owner.
void FileFetch::login() {
    // The fetch owns the connection, which lets end() find it among its children and keeps the
    // lambda from outliving this object.
    Connect(this, access_, timeoutSeconds_,
            [this](FtpConnection* connection, const Outcome& outcome) { get(connection, outcome); });
}

void FileFetch::get(FtpConnection* connection, const Outcome& login) {
    if (!connection) return end({.outcome = login, .bytes = {}});
    if (!folder_.isValid())
        return end({.outcome = {.failure = Failure::Other,
                                .code = FtpError::LocalFile,
                                .info = QStringLiteral("No temporary folder for the fetched file.")},
                    .bytes = {}});
    // Both limits are set after the login and before GET starts, so they apply to the file
    // transfer and not to the listing.
    connection->MaxFileSize = kFileMaxSize;
    connection->TransferDeadline = deadlineSeconds_;
    // The local name is fixed, whatever the remote path looks like, and read() opens the same
    // name.
    Run(connection, QStringLiteral("GET"), remoteFile_, folder_.filePath(QStringLiteral("fetched")),
        [this](const Outcome& outcome) { read(outcome); });
}

// Read only after a complete transfer.
void FileFetch::read(const Outcome& transfer) {
    // Starts from the transfer's own outcome with no bytes. An empty remote file therefore ends as
    // a success with empty bytes, and only a failure to open the local copy replaces the outcome.
    Fetched fetched{.outcome = transfer, .bytes = {}};
    if (transfer.ok()) {
        QFile file(folder_.filePath(QStringLiteral("fetched")));
        if (file.open(QIODevice::ReadOnly))
            fetched.bytes = file.readAll();
        else
            fetched.outcome = {
                .failure = Failure::Other, .code = FtpError::LocalFile, .info = file.errorString()};
    }
    end(std::move(fetched));
}

void FileFetch::end(Fetched fetched) {
    // An outcome already queued when Cancel is called can still arrive through read(); this check
    // keeps it from reporting a second time.
    if (ended_) return;
    ended_ = true;
    // The connection closes now: a transfer on its way stops, and what it
    // wrote goes with the folder.
    for (FtpConnection* connection : findChildren<FtpConnection*>(Qt::FindDirectChildrenOnly)) {
        connection->Cancel();
        connection->deleteLater();
    }
    folder_.remove();
    // Deletion is deferred because callers up the stack, such as a running Cancel, are still
    // inside this object.
    deleteLater();
    // done_ is emptied before the call, and the call comes last, so end() uses nothing of the
    // fetch after the callback returns.
    if (done_) std::exchange(done_, {})(fetched);
}

// The callback can't run before this returns, since each outcome is queued. The fetch deletes
// itself after it ends, so a caller that keeps the pointer must allow for that.
FileFetch* FetchFile(QObject* owner, const FtpTools::Access& access, const QString& remoteFile,
                     std::function<void(const Fetched&)> done, int timeoutSeconds, int deadlineSeconds) {
    auto* fetch = new FileFetch(owner, access, remoteFile, std::move(done), timeoutSeconds, deadlineSeconds);
    fetch->Start();
    return fetch;
}

namespace {

// The running fetch of a button, if any.
FileFetch* runningFetch(const QObject* owner) {
    // The search covers children at every depth, so a window given as owner also finds the fetches
    // of its buttons. A finished fetch may still be among them until its deferred deletion.
    for (FileFetch* fetch : owner->findChildren<FileFetch*>())
        if (fetch->Running()) return fetch;
    return nullptr;
}

} // namespace

void FetchText(QPushButton* button, const FtpTools::Access& access, const QString& remoteFile,
               std::function<void(const QString&)> done) {
    if (FileFetch* running = runningFetch(button)) {
        // Cancel runs the first click's callback before it returns. A button "Load" that had
        // turned to "Cancel" reads "Load" again, done is not called and Tell stays silent.
        running->Cancel();
        return;
    }
    // Read only after the check above; during a running fetch the text would be "Cancel" and would
    // be restored as the caption.
    const QString caption = button->text();
    button->setText(QStringLiteral("Cancel"));
    // The fetch is the button's: when the button goes, nothing is called.
    FetchFile(button, access, remoteFile, [button, caption, done](const Fetched& fetched) {
        button->setText(caption);
        if (fetched.outcome.ok()) {
            done(fetched.text());
            return;
        }
        Tell(fetched.outcome);
    });
}

void CancelAllOf(const QObject* owner) {
    // Searches afresh each round because a callback may change the children. The loop relies on
    // Running() being false once Cancel has returned, as the cancelled fetch is still a child
    // then.
    while (FileFetch* fetch = runningFetch(owner))
        fetch->Cancel();
}

void Tell(const Outcome& outcome, const QString& boxTitle) {
    const QString title = boxTitle.isEmpty() ? QString::fromLatin1(App::ProductName) : boxTitle;
    switch (outcome.failure) {
    case Failure::None:
    case Failure::Cancelled:
        return;
    case Failure::NoConnection:
        // A fixed text is needed here: the outcome for an unusable port carries no info.
        Prompt::MsgBox(QStringLiteral("Could not connect to host.\r\nCheck FTP IP and Port."),
                       Prompt::Buttons::Ok, Prompt::Icon::Critical, title);
        return;
    case Failure::NoSuchFile:
        if (boxTitle.isEmpty())
            modSaveLoadText::TellFileNotFound();
        else
            modSaveLoadText::TellFileNotFound(boxTitle);
        return;
    case Failure::TooLarge:
    case Failure::Stalled:
    case Failure::TooSlow:
        // For the size and speed limits the info is itself the message, so it is shown unchanged.
        Prompt::MsgBox(outcome.info, Prompt::Buttons::Ok, Prompt::Icon::Critical, title);
        return;
    case Failure::LoginRefused:
    case Failure::Other:
        Prompt::MsgBox(FtpTools::FailureMessage(outcome.code, outcome.info), Prompt::Buttons::Ok,
                       Prompt::Icon::Critical, title);
        return;
    }
}

} // namespace FtpFetch
