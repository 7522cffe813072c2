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

#include <memory>

namespace FtpFetch {

Failure Classify(int code, const QString& info) {
    switch (code) {
    case FtpError::None:
        return Failure::None;
    case FtpError::NameNotResolved:
    case FtpError::CannotConnect:
    case FtpError::TimedOut:
    case FtpError::BadRequest:
        return Failure::NoConnection;
    case FtpError::LoginRefused:
        return Failure::LoginRefused;
    case FtpError::TooLarge:
        return Failure::TooLarge;
    case FtpError::Stalled:
        return Failure::Stalled;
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

void Run(FtpConnection* connection, const QString& operation, const QString& argument,
         const QString& localFile, std::function<void(const Outcome&)> done) {
    if (!connection) return;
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
    Run(connection, QStringLiteral("DIR"), QString(), QString(), [connection, done](const Outcome& outcome) {
        if (outcome.ok()) {
            done(connection, outcome);
            return;
        }
        connection->deleteLater();
        done(nullptr, outcome);
    });
}

QString Fetched::text() const {
    return Cp1252::decode(bytes);
}

void FetchFile(QObject* owner, const FtpTools::Access& access, const QString& remoteFile,
               std::function<void(const Fetched&)> done, int timeoutSeconds) {
    Connect(
        owner, access, timeoutSeconds, [remoteFile, done](FtpConnection* connection, const Outcome& login) {
            Fetched fetched;
            fetched.outcome = login;
            if (!connection) {
                done(fetched);
                return;
            }
            // The folder goes when the last step holding it is done.
            auto folder =
                std::make_shared<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/codvantor-fetch-XXXXXX"));
            if (!folder->isValid()) {
                connection->deleteLater();
                fetched.outcome = {.failure = Failure::Other,
                                   .code = FtpError::LocalFile,
                                   .info = QStringLiteral("No temporary folder for the fetched file.")};
                done(fetched);
                return;
            }
            const QString local = folder->filePath(QStringLiteral("fetched"));
            connection->MaxFileSize = kFileMaxSize;
            Run(connection, QStringLiteral("GET"), remoteFile, local,
                [connection, folder, local, done](const Outcome& outcome) {
                    connection->deleteLater();
                    Fetched fetched;
                    fetched.outcome = outcome;
                    if (outcome.ok()) {
                        QFile file(local);
                        if (file.open(QIODevice::ReadOnly))
                            fetched.bytes = file.readAll();
                        else
                            fetched.outcome = {.failure = Failure::Other,
                                               .code = FtpError::LocalFile,
                                               .info = file.errorString()};
                    }
                    folder->remove();
                    done(fetched);
                });
        });
}

void FetchText(QPushButton* button, const FtpTools::Access& access, const QString& remoteFile,
               std::function<void(const QString&)> done) {
    button->setEnabled(false);
    // The connection is the button's: when the button goes, nothing is called.
    FetchFile(button, access, remoteFile, [button, done](const Fetched& fetched) {
        button->setEnabled(true);
        if (fetched.outcome.ok()) {
            done(fetched.text());
            return;
        }
        Tell(fetched.outcome);
    });
}

void Tell(const Outcome& outcome, const QString& boxTitle) {
    const QString title = boxTitle.isEmpty() ? QString::fromLatin1(App::ProductName) : boxTitle;
    switch (outcome.failure) {
    case Failure::None:
    case Failure::Cancelled:
        return;
    case Failure::NoConnection:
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
