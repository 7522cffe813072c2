#include "shell/UpdateDownload.h"

#include "core/modMultiLanguage.h"
#include "platform/App.h"
#include "platform/TransferDeadline.h"
#include "shell/modDownload.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace {

// A header longer than this is no answer of a web server.
constexpr qsizetype kMaxHeader = 64 * 1024;
// Each redirect costs a connection; a loop would never end.
constexpr int kMaxRedirects = 5;
constexpr int kOverwriteAttempts = 5;
// The update is an installer of a few megabytes: a server that offers far
// more is not sending the update.
constexpr qint64 kMegabyte = 1024 * 1024;
constexpr qint64 kMaxUpdateSize = 64 * kMegabyte;
// A download that gets no data for this long has stalled.
constexpr int kIdleTimeoutMs = 60 * 1000;
// A download that keeps sending just often enough not to stall still ends
// in reasonable time: the whole file (a few megabytes) in this many seconds.
constexpr int kDeadlineSeconds = 30 * 60;

QString tooLargeText() {
    return QStringLiteral("Error: The update is larger than %1 MB.").arg(kMaxUpdateSize / kMegabyte);
}

// Rounds halves to the even number, as the progress figures do.
qint64 roundEven(double value) {
    return qint64(std::nearbyint(value));
}

} // namespace

UpdateDownload::UpdateDownload(QObject* parent) : QObject(parent) {
    idle_.setSingleShot(true);
    idle_.setInterval(kIdleTimeoutMs);
    connect(&idle_, &QTimer::timeout, this, [this] {
        if (Socket) failDownload(QStringLiteral("Error: The server stopped sending."));
    });
    deadline_.setSingleShot(true);
    deadline_.setInterval(kDeadlineSeconds * 1000);
    connect(&deadline_, &QTimer::timeout, this, &UpdateDownload::tooSlow);
}

UpdateDownload::~UpdateDownload() {
    // Its page is going too: nothing more is told.
    blockSignals(true);
    closeSocket();
    // A download cut off by the program's end leaves no half file.
    closeTarget(true);
}

void UpdateDownload::Start(const QString& url, const QString& sha256, const QString& file) {
    Stop();
    const quint64 run = run_;
    url_ = url;
    sha256_ = sha256;
    file_ = file;
    fileName_ = modDownload::UrlFileName(url);
    QDir().mkpath(QFileInfo(file_).absolutePath());
    overwrite(run, 1);
}

void UpdateDownload::Stop() {
    ++run_;
    closeSocket();
    closeTarget(false);
}

void UpdateDownload::overwrite(quint64 run, int attempt) {
    if (run != run_) return;
    if (!QFileInfo::exists(file_)) {
        begin();
        return;
    }
    // A file still held by another program may be let go in a moment: it is
    // looked at again once the event loop had its turn.
    QFile::remove(file_);
    QTimer::singleShot(0, this, [this, run, attempt] {
        if (run != run_) return;
        if (attempt >= kOverwriteAttempts && QFileInfo::exists(file_)) {
            emit warning(QStringLiteral("Error: Unable to overwrite the File"), QStringLiteral("Error"));
            return;
        }
        overwrite(run, attempt + 1);
    });
}

void UpdateDownload::begin() {
    const QString unable =
        modMultiLanguage::Text(QStringLiteral("frmUpdate"), QStringLiteral("DownloadUnable"),
                               QStringLiteral("Unable to download update."));
    const QString unableMB = modMultiLanguage::Text(
        QStringLiteral("frmUpdate"), QStringLiteral("DownloadUnableMB"),
        QStringLiteral("Unable to download the update because the update cannot be found on the server."));
    const QString later = modMultiLanguage::Text(QStringLiteral("General"), QStringLiteral("TryAgainLater"),
                                                 QStringLiteral("Try again later"));
    const modDownload::UrlParts parts = modDownload::SplitUrl(url_);
    sHost = parts.sHost;
    sPort = parts.sPort;
    sPath = parts.sPath;
    const quint16 port = modDownload::PortNumber(sPort);
    if (port == 0) {
        emit statusChanged(unable);
        emit warning(unableMB + QStringLiteral("\r\n") + later, QString::fromLatin1(App::ProductName));
        return;
    }
    target_ = new QFile(file_, this);
    if (!target_->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        delete target_;
        target_ = nullptr;
        emit warning(QStringLiteral("Error: Unable to overwrite the File"), QStringLiteral("Error"));
        return;
    }
    lBytesReceived = 0;
    lFileSize = -1;
    redirects_ = 0;
    lLastStatusTick.invalidate();
    emit figuresChanged({.bar = 0});
    // Counted from here, across redirects.
    deadline_.start();
    connectTo(sHost, port);
}

void UpdateDownload::connectTo(const QString& host, quint16 port) {
    closeSocket();
    header_.clear();
    inBody_ = false;
    Socket = new QTcpSocket(this);
    Socket->setObjectName(QStringLiteral("Socket"));
    // The update comes from the maker's host itself, never through a proxy.
    Socket->setProxy(QNetworkProxy::NoProxy);
    connect(Socket, &QTcpSocket::connected, this, &UpdateDownload::Socket_Connect);
    connect(Socket, &QTcpSocket::readyRead, this, &UpdateDownload::Socket_DataArrival);
    connect(Socket, &QTcpSocket::disconnected, this, &UpdateDownload::Socket_Close);
    connect(Socket, &QTcpSocket::errorOccurred, this, &UpdateDownload::Socket_Error);
    // Counted from here: a connect that hangs is a silence too.
    idle_.start();
    emit connectionOpen(true);
    Socket->connectToHost(host, port);
}

void UpdateDownload::Cancel() {
    ++run_;
    if (!Socket) return;
    // Nothing of a download cut short is kept.
    failDownload(QStringLiteral("Download cancelled."));
}

void UpdateDownload::setIdleTimeout(int milliseconds) {
    idle_.setInterval(milliseconds);
}

void UpdateDownload::setDeadline(int seconds) {
    deadline_.setInterval(seconds * 1000);
}

void UpdateDownload::tooSlow() {
    if (!target_) return;
    QString arrived = modDownload::FormatByteSize(lBytesReceived);
    if (lFileSize >= 0) arrived += QStringLiteral(" of ") + modDownload::FormatByteSize(lFileSize);
    failDownload(QStringLiteral("Error: ") +
                 TransferDeadline::TooSlowText(fileName_, arrived, deadline_.interval() / 1000));
}

void UpdateDownload::closeSocket() {
    idle_.stop();
    if (!Socket) return;
    QTcpSocket* old = Socket;
    Socket = nullptr;
    old->disconnect(this);
    old->abort();
    old->deleteLater();
    emit connectionOpen(false);
}

void UpdateDownload::closeTarget(bool remove) {
    // The download is over, kept or not.
    deadline_.stop();
    if (!target_) return;
    target_->close();
    if (remove) target_->remove();
    delete target_;
    target_ = nullptr;
}

void UpdateDownload::failDownload(const QString& status) {
    closeSocket();
    closeTarget(true);
    if (!status.isEmpty()) emit statusChanged(status);
}

void UpdateDownload::Socket_Connect() {
    lStartTick.start();
    emit statusChanged(modMultiLanguage::Text(QStringLiteral("pageBackstageUpdate"),
                                              QStringLiteral("DownloadInitializing"),
                                              QStringLiteral("Initializing download...")));
    const QByteArray request = "GET " + sPath.toLatin1() + " HTTP/1.0\r\nHost: " + sHost.toLatin1() +
                               "\r\nConnection: close\r\nAccept: */*\r\nAccept-Encoding: binary\r\n\r\n";
    Socket->write(request);
}

void UpdateDownload::Socket_DataArrival() {
    if (!Socket) return;
    const QByteArray chunk = Socket->readAll();
    if (chunk.isEmpty()) return;
    idle_.start();
    if (!target_) {
        closeSocket();
        return;
    }
    if (inBody_) {
        ProcessContent(chunk);
        return;
    }
    // The header is read whole however the chunks fall; what follows it is body.
    header_ += chunk;
    const qsizetype end = header_.indexOf("\r\n\r\n");
    if (end < 0) {
        if (header_.size() > kMaxHeader) failDownload(QStringLiteral("Error: Unknown Status ()"));
        return;
    }
    const QByteArray head = header_.left(end);
    const QByteArray body = header_.mid(end + 4);
    header_.clear();
    ProcessHeader(head, body);
}

void UpdateDownload::ProcessHeader(const QByteArray& header, const QByteArray& body) {
    emit statusChanged(modMultiLanguage::Text(QStringLiteral("frmUpdate"), QStringLiteral("DownloadUpdate"),
                                              QStringLiteral("Downloading update...")));
    const qsizetype lineEnd = header.indexOf("\r\n");
    const QList<QByteArray> words = (lineEnd < 0 ? header : header.left(lineEnd)).split(' ');
    const QByteArray code = words.value(1);
    // A header field's value, its name in any case.
    const auto field = [&header](const QByteArray& name) -> std::optional<QByteArray> {
        for (const QByteArray& line : header.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return line.mid(colon + 1).trimmed();
        }
        return std::nullopt;
    };

    if (code == "200") {
        lFileSize = -1;
        if (const auto length = field("Content-Length")) {
            bool ok = false;
            const qint64 n = length->toLongLong(&ok);
            if (ok && n >= 0) lFileSize = n;
        }
        if (lFileSize > kMaxUpdateSize) {
            failDownload(tooLargeText());
            return;
        }
        inBody_ = true;
        lBytesReceived = 0;
        if (!body.isEmpty()) ProcessContent(body);
    } else if (code == "302") {
        const auto location = field("Location");
        const modDownload::UrlParts parts = modDownload::SplitUrl(QString::fromLatin1(location.value_or("")));
        const quint16 port = modDownload::PortNumber(parts.sPort);
        if (!location || port == 0 || parts.sHost.isEmpty()) {
            failDownload(QString());
            emit warning(QStringLiteral("Error: The new Location URL is not valid."),
                         QStringLiteral("Error"));
            return;
        }
        if (++redirects_ > kMaxRedirects) {
            failDownload(QStringLiteral("Error: Too many redirects."));
            return;
        }
        sHost = parts.sHost;
        sPort = parts.sPort;
        sPath = parts.sPath;
        connectTo(sHost, port);
    } else if (code == "404") {
        emit figuresChanged({.bar = 100});
        failDownload(QStringLiteral("Error: File not found"));
    } else {
        failDownload(QStringLiteral("Error: Unknown Status (%1 %2)")
                         .arg(QString::fromLatin1(code), QString::fromLatin1(words.value(2))));
    }
}

void UpdateDownload::ProcessContent(const QByteArray& sData) {
    if (!target_) return;
    // Nothing past the announced length, nor past the bound without one,
    // reaches the disk.
    if (lFileSize >= 0 && sData.size() > lFileSize - lBytesReceived) {
        failDownload(QStringLiteral("Error: The server sent more than it announced."));
        return;
    }
    if (lFileSize < 0 && sData.size() > kMaxUpdateSize - lBytesReceived) {
        failDownload(tooLargeText());
        return;
    }
    if (target_->write(sData) != sData.size()) {
        failDownload(QStringLiteral("Error: Unable to overwrite the File"));
        return;
    }
    lBytesReceived += sData.size();
    ProcessStatus();
}

void UpdateDownload::ProcessStatus() {
    // At most once a second, the first time a second after the first body bytes.
    if (!lLastStatusTick.isValid()) lLastStatusTick.start();
    if (lLastStatusTick.elapsed() < 1000) return;
    lLastStatusTick.start();
    const qint64 elapsed = roundEven(double(lStartTick.elapsed()) / 1000.0);
    const qint64 speed = elapsed > 0 ? roundEven(double(lBytesReceived) / double(elapsed)) : 0;
    Figures figures{.speed = modDownload::FormatByteSize(speed) + QStringLiteral("/s")};
    // Without an announced size only what came so far can be told.
    if (lFileSize < 0) {
        figures.downloaded = modDownload::FormatByteSize(lBytesReceived);
        emit figuresChanged(figures);
        return;
    }
    const qint64 remaining = speed > 0 ? roundEven(double(lFileSize - lBytesReceived) / double(speed)) : 0;
    figures.downloaded = modDownload::FormatByteSize(lBytesReceived) + QStringLiteral(" / ") +
                         modDownload::FormatByteSize(lFileSize);
    figures.remaining =
        QTime(0, 0).addSecs(int(std::max<qint64>(0, remaining) % 86400)).toString(QStringLiteral("hh:mm:ss"));
    if (lFileSize > 0) {
        const qint64 percent = roundEven(double(lBytesReceived) / double(lFileSize) * 100.0);
        figures.percent = QString::number(percent) + QLatin1Char('%');
        figures.bar = int(std::clamp<qint64>(percent, 0, 100));
    }
    emit figuresChanged(figures);
}

void UpdateDownload::Socket_Close() {
    // Bytes that came with the close are part of the answer.
    if (Socket && Socket->bytesAvailable() > 0) Socket_DataArrival();
    if (!target_) {
        closeSocket();
        return;
    }
    // Only the whole body counts: the announced length, then the checksum
    // the service gave for it.
    const bool complete = inBody_ && (lFileSize < 0 || lBytesReceived == lFileSize);
    if (!complete) {
        failDownload(QStringLiteral("Error: The download is incomplete."));
        return;
    }
    target_->close();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!target_->open(QIODevice::ReadOnly) || !hash.addData(target_) ||
        QString::fromLatin1(hash.result().toHex()) != sha256_) {
        failDownload(QStringLiteral("Error: The downloaded file is damaged."));
        return;
    }
    const QString finished =
        modMultiLanguage::Text(QStringLiteral("frmUpdate"), QStringLiteral("DownloadFinished"),
                               QStringLiteral("Downloading update finished!"));
    emit completed();
    emit statusChanged(finished);
    FinishStatus();
    closeTarget(false);
    closeSocket();
}

void UpdateDownload::FinishStatus() {
    const qint64 size = target_ ? target_->size() : QFileInfo(file_).size();
    emit figuresChanged({.speed = QStringLiteral("0 B/s"),
                         .remaining = QStringLiteral("00:00:00"),
                         .downloaded = modDownload::FormatByteSize(size) + QStringLiteral(" / ") +
                                       modDownload::FormatByteSize(lFileSize < 0 ? size : lFileSize),
                         .percent = QStringLiteral("100%"),
                         .bar = 100});
}

void UpdateDownload::Socket_Error() {
    if (!Socket) return;
    // The server's close is how a download ends; that comes as Close.
    if (Socket->error() == QAbstractSocket::RemoteHostClosedError) return;
    failDownload(QStringLiteral("Error: ") + Socket->errorString());
}
