#include "punkbuster/FtpFetch.h"

#include "core/modGeneral.h"
#include "core/modSaveLoadText.h"
#include "platform/App.h"
#include "platform/Cp1252.h"
#include "platform/FtpConnection.h"
#include "platform/Prompt.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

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

Outcome Run(const QPointer<FtpConnection>& connection, const QString& operation, const QString& argument,
            const QString& localFile) {
    const auto ended = [&]() -> Outcome {
        if (!connection) return {.failure = Failure::Cancelled};
        const int code = connection->ResponseCode();
        const QString info = connection->ResponseInfo();
        return {.failure = Classify(code, info), .code = code, .info = info};
    };
    if (!connection) return ended();
    if (!connection->Execute(operation, argument, localFile)) return ended();
    connection->WaitWhileExecuting();
    return ended();
}

QPointer<FtpConnection> Connect(QObject* owner, const FtpTools::Access& access, int timeoutSeconds,
                                Outcome& outcome) {
    QPointer<FtpConnection> connection = new FtpConnection(owner);
    if (!Setup(*connection, access, timeoutSeconds)) {
        delete connection.data();
        outcome = {.failure = Failure::NoConnection, .code = FtpError::BadRequest};
        return nullptr;
    }
    outcome = Run(connection, QStringLiteral("DIR"));
    if (outcome.ok()) return connection;
    delete connection.data();
    return nullptr;
}

QString Fetched::text() const {
    return Cp1252::decode(bytes);
}

Fetched FetchFile(QObject* owner, const FtpTools::Access& access, const QString& remoteFile,
                  int timeoutSeconds) {
    Fetched fetched;
    const QPointer<FtpConnection> connection = Connect(owner, access, timeoutSeconds, fetched.outcome);
    if (!connection) return fetched;
    const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/codvantor-fetch-XXXXXX"));
    if (!folder.isValid()) {
        delete connection.data();
        fetched.outcome = {.failure = Failure::Other,
                           .code = FtpError::LocalFile,
                           .info = QStringLiteral("No temporary folder for the fetched file.")};
        return fetched;
    }
    const QString local = folder.filePath(QStringLiteral("fetched"));
    connection->MaxFileSize = kFileMaxSize;
    fetched.outcome = Run(connection, QStringLiteral("GET"), remoteFile, local);
    delete connection.data();
    if (!fetched.outcome.ok()) return fetched;
    QFile file(local);
    if (!file.open(QIODevice::ReadOnly)) {
        fetched.outcome = {
            .failure = Failure::Other, .code = FtpError::LocalFile, .info = file.errorString()};
        return fetched;
    }
    fetched.bytes = file.readAll();
    return fetched;
}

std::optional<QString> FetchText(QPushButton* button, const FtpTools::Access& access,
                                 const QString& remoteFile) {
    const QPointer<QPushButton> guard(button);
    button->setEnabled(false);
    const Fetched fetched = FetchFile(button, access, remoteFile);
    if (!guard) return std::nullopt;
    button->setEnabled(true);
    if (fetched.outcome.ok()) return fetched.text();
    Tell(fetched.outcome);
    return std::nullopt;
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
