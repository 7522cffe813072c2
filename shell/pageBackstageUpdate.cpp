#include "shell/pageBackstageUpdate.h"

#include "core/Preferences.h"
#include "core/WebServices.h"
#include "core/modMultiLanguage.h"
#include "platform/App.h"
#include "platform/HttpFetch.h"
#include "platform/Prompt.h"
#include "platform/Shell.h"
#include "platform/Sound.h"
#include "platform/TransferDeadline.h"
#include "platform/ribbon/RibbonBackstageButton.h"
#include "shell/SponsorList.h"
#include "shell/UpdateCheck.h"
#include "shell/modDownload.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QNetworkProxy>
#include <QPainter>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QScreen>
#include <QStringDecoder>
#include <QTcpSocket>
#include <QTextBrowser>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Sizes are in twips; 15 twips make one pixel.
constexpr int px(int twips) {
    return (twips + 7) / 15;
}

constexpr int kCheckTimeoutMs = 5000;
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

const QString kInstallName = QStringLiteral("Tempfiles/CoDVantor12BETA4.exe");

// Why a check's request failed, as the sentence "The update check failed:
// <reason>." takes it: the status's phrase ("Not Found") or what went wrong.
QString failureReason(const HttpFetch::Result& result) {
    QString reason = result.text.trimmed();
    if (reason.isEmpty()) reason = QStringLiteral("error %1").arg(result.code);
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return reason;
}

// Rounds halves to the even number, as the progress figures do.
qint64 roundEven(double value) {
    return qint64(std::nearbyint(value));
}

QLabel* label(QWidget* parent, const char* name, const QString& text, bool bold = false) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QFrame* separator(QWidget* parent, const char* name, QFrame::Shape shape) {
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(shape);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

// The colour bar's pictures: grey until a check decides.
QPixmap barPicture(const QColor& colour, QSize size) {
    QPixmap pm(size);
    pm.fill(colour);
    return pm;
}

// A what's-new page shows as text: no scripts, no pictures fetched, no
// files read; its links go to the desktop's browser.
class WhatsNewBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

} // namespace

// ---- The notice ----------------------------------------------------------------

frmUpdatePopup::frmUpdatePopup(const QString& current, const QString& offered)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("pc1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(250, 90);
    struct Item {
        QString text;
        QRect rect;
        double points;
        bool bold;
    };
    const Item items[] = {
        {QStringLiteral("New version available!"), QRect(QPoint(15, 10), QPoint(230, 60)), 11, true},
        {QStringLiteral("Current version:"), QRect(QPoint(35, 40), QPoint(200, 80)), 0, false},
        {current, QRect(QPoint(133, 40), QPoint(200, 80)), 0, true},
        {QStringLiteral("New version:"), QRect(QPoint(35, 55), QPoint(200, 95)), 0, false},
        {offered, QRect(QPoint(133, 55), QPoint(200, 95)), 0, true},
    };
    for (const Item& item : items) {
        auto* l = new QLabel(item.text, this);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QFont f(QStringLiteral("Segoe UI"));
        if (item.points > 0) f.setPointSizeF(item.points);
        f.setBold(item.bold);
        l->setFont(f);
        l->setGeometry(item.rect.intersected(rect()));
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // In the corner of the screen, above the task bar.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.right() - width() - 8, area.bottom() - height() - 8);
    }
    setWindowOpacity(0);
    auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(150);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->start();
    QTimer::singleShot(20000, this, &QWidget::close);
}

QStringList frmUpdatePopup::Texts() const {
    QStringList out;
    for (const QLabel* l : findChildren<QLabel*>())
        out << l->text();
    return out;
}

void frmUpdatePopup::mousePressEvent(QMouseEvent*) {
    close();
}

void frmUpdatePopup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- The page -------------------------------------------------------------------

pageBackstageUpdate::pageBackstageUpdate(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pageBackstageUpdate"));
    buildControls();
    idle_.setSingleShot(true);
    idle_.setInterval(kIdleTimeoutMs);
    connect(&idle_, &QTimer::timeout, this, [this] {
        if (Socket) failDownload(QStringLiteral("Error: The server stopped sending."));
    });
    deadline_.setSingleShot(true);
    deadline_.setInterval(kDeadlineSeconds * 1000);
    connect(&deadline_, &QTimer::timeout, this, &pageBackstageUpdate::tooSlow);
    // The page's own texts are English in every language; only the
    // download's status texts are looked up.
    modMultiLanguage::KeepTexts(this);
    Form_Load();
}

pageBackstageUpdate::~pageBackstageUpdate() {
    closeSocket();
    // A download cut off by the program's end leaves no half file.
    closeTarget(true);
    if (pc1) pc1->close();
}

void pageBackstageUpdate::buildControls() {
    Label1 = label(this, "Label1", QStringLiteral("Update"));
    QFont title = Label1->font();
    title.setPointSizeF(title.pointSizeF() * 1.35);
    Label1->setFont(title);
    lblCheckDescription = label(this, "lblCheckDescription",
                                QStringLiteral("Click to check if there are any updates available."));
    lblCheckDescription->setWordWrap(true);
    btnCheckUpdates = new RibbonBackstageButton(QStringLiteral("Check for Updates"), QString(), this);
    btnCheckUpdates->setObjectName(QStringLiteral("btnCheckUpdates"));
    lblCheckResult = label(this, "lblCheckResult", QString());
    lblCheckResult->setWordWrap(true);
    lblBackstageSeparator1 = separator(this, "lblBackstageSeparator1", QFrame::HLine);
    Label2 = label(this, "Label2", QStringLiteral("Settings"), true);
    ckIngameChatLogs = new QCheckBox(QStringLiteral("Do not check for updates on startup"), this);
    ckIngameChatLogs->setObjectName(QStringLiteral("ckIngameChatLogs"));
    lblInformation = label(this, "lblInformation", QStringLiteral("Information"), true);
    lblBackstageSeparator2 = separator(this, "lblBackstageSeparator2", QFrame::HLine);
    btnDownload = new RibbonBackstageButton(QStringLiteral("Download"), QString(), this);
    btnDownload->setObjectName(QStringLiteral("btnDownload"));
    lblCurVerExplain = label(this, "lblCurVerExplain", QStringLiteral("Current version:"));
    lblOldVer = label(this, "lblOldVer", QString(), true);
    lblNewVerExplain = label(this, "lblNewVerExplain", QStringLiteral("New version:"));
    lblNewVer = label(this, "lblNewVer", QString(), true);
    for (QWidget* w : resultBlock())
        w->hide();
    lblBackstageSeparator4 = separator(this, "lblBackstageSeparator4", QFrame::VLine);
    imgColorBar = label(this, "imgColorBar", QString());
    setColorBar(QString());

    wbWhatsNew = new WhatsNewBrowser(this);
    wbWhatsNew->setObjectName(QStringLiteral("wbWhatsNew"));
    wbWhatsNew->setOpenLinks(false);
    wbWhatsNew->setOpenExternalLinks(false);
    connect(wbWhatsNew, &QTextBrowser::anchorClicked, this, [](const QUrl& link) {
        // A relative link points into the page's own site, which is gone
        // when the web host was taken out meanwhile.
        if (link.isRelative() && !WebServices::Configured()) return;
        const QUrl url = WebServices::Url(QStringLiteral("updater/whatsnew.htm")).resolved(link);
        if (IsWebLink(url.toString())) Shell::Open(url.toString());
    });

    frmDownload = new QFrame(this);
    frmDownload->setObjectName(QStringLiteral("frmDownload"));
    frmDownload->hide();
    lblFile = label(frmDownload, "lblFile", QString(), true);
    BackstageSeparator2 = separator(frmDownload, "BackstageSeparator2", QFrame::HLine);
    pbProgress = new QProgressBar(frmDownload);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setRange(0, 100);
    pbProgress->setValue(0);
    pbProgress->setTextVisible(false);
    lblBarProcent = label(frmDownload, "lblBarProcent", QString());
    lblBarProcent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblStatus = label(frmDownload, "lblStatus", QString());
    lblSpeedExplain = label(frmDownload, "lblSpeedExplain", QStringLiteral("Download speed:"));
    lblSpeed = label(frmDownload, "lblSpeed", QString());
    lblRemainingExplain = label(frmDownload, "lblRemainingExplain", QStringLiteral("Remaining time:"));
    lblRemaining = label(frmDownload, "lblRemaining", QString());
    lblDownloadedExplain = label(frmDownload, "lblDownloadedExplain", QStringLiteral("Downloaded:"));
    lblDownloaded = label(frmDownload, "lblDownloaded", QString());
    btnInstall = new RibbonBackstageButton(QStringLiteral("Install Update"), QString(), frmDownload);
    btnInstall->setObjectName(QStringLiteral("btnInstall"));
    btnInstall->hide();
    btnCancel = new RibbonBackstageButton(QStringLiteral("Cancel"), QString(), frmDownload);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->hide();

    connect(btnCheckUpdates, &QPushButton::clicked, this, [this] { check(true); });
    connect(ckIngameChatLogs, &QCheckBox::clicked, this, &pageBackstageUpdate::ckIngameChatLogs_Click);
    connect(btnDownload, &QPushButton::clicked, this, &pageBackstageUpdate::btnDownload_Click);
    connect(btnInstall, &QPushButton::clicked, this, &pageBackstageUpdate::btnInstall_Click);
    connect(btnCancel, &QPushButton::clicked, this, &pageBackstageUpdate::btnCancel_Click);
}

QList<QWidget*> pageBackstageUpdate::resultBlock() const {
    // In the order a newer version shows them.
    return {lblInformation, lblBackstageSeparator2, btnDownload, lblCurVerExplain,
            lblOldVer,      lblNewVerExplain,       lblNewVer};
}

void pageBackstageUpdate::Form_Load() {
    // Only a whole number sets the box; only 0 checks. Anything else, a
    // missing key included, checks nothing and fails nothing.
    const auto dontCheck = Preferences::Number(Preferences::DontCheckForUpdates);
    if (!dontCheck) return;
    ckIngameChatLogs->setChecked(*dontCheck != 0);
    // The check goes to the network: it starts when the event loop runs,
    // once the main window shows, and never holds the start-up.
    if (*dontCheck == 0) QTimer::singleShot(0, this, &pageBackstageUpdate::CheckForUpdate);
}

void pageBackstageUpdate::ckIngameChatLogs_Click() {
    Preferences::Write(Preferences::DontCheckForUpdates,
                       ckIngameChatLogs->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void pageBackstageUpdate::setColorBar(const QString& key) {
    colorBar_ = key;
    const QColor colour = key == QLatin1String("GREEN") ? QColor(60, 170, 70)
                          : key == QLatin1String("RED") ? QColor(205, 45, 40)
                                                        : QColor(200, 200, 200);
    imgColorBar->setPixmap(barPicture(colour, QSize(px(5175), 6)));
}

// ---- The check --------------------------------------------------------------------

void pageBackstageUpdate::CheckForUpdate() {
    check(false);
}

void pageBackstageUpdate::check(bool tell) {
    if (!WebServices::Configured()) {
        if (tell)
            lblCheckResult->setText(
                QStringLiteral("No update address is set ([Settings] WebHost in Preferences.ini)."));
        return;
    }
    // A click while a check runs has that check's outcome written.
    if (tell) {
        telling_ = true;
        lblCheckResult->clear();
    }
    if (checking_) return;
    checking_ = true;
    const QUrl url = WebServices::Url(QStringLiteral("updater/%1/check.update").arg(sCurrentVersion));
    HttpFetch::GetLater(url, kCheckTimeoutMs, this, [this](const HttpFetch::Result& result) {
        checking_ = false;
        const bool told = std::exchange(telling_, false);
        if (!result.ok) {
            if (told)
                lblCheckResult->setText(
                    QStringLiteral("The update check failed: %1.").arg(failureReason(result)));
            return;
        }
        const std::optional<VersionOrder> offered = showCheckResult(result.body);
        if (!told) return;
        if (!offered)
            lblCheckResult->setText(QStringLiteral("The update check failed: the answer could not be read."));
        else if (*offered != VersionOrder::Newer)
            lblCheckResult->setText(QStringLiteral("You have the newest version."));
    });
}

std::optional<VersionOrder> pageBackstageUpdate::showCheckResult(const QByteArray& body) {
    lblOldVer->setText(sCurrentVersion);
    const auto reply = ParseUpdateReply(QString::fromLatin1(body));
    if (!reply) return std::nullopt;
    sNewVersion = reply->sNewVersion;
    sDownloadURL = reply->sDownloadURL;
    sDownloadSha256 = reply->sha256;
    const VersionOrder order = CompareVersion(sNewVersion, sCurrentVersion);
    switch (order) {
    case VersionOrder::Newer:
        for (QWidget* w : resultBlock())
            w->show();
        setColorBar(QStringLiteral("RED"));
        if (!ckIngameChatLogs->isChecked()) CheckUpdatePopup(sNewVersion);
        lblNewVer->setText(sNewVersion);
        HttpFetch::GetLater(WebServices::Url(QStringLiteral("updater/whatsnew.htm")), kCheckTimeoutMs, this,
                            [this](const HttpFetch::Result& page) {
                                if (!page.ok) return;
                                auto decode = QStringDecoder::decoderForHtml(page.body);
                                wbWhatsNew->setHtml(decode.isValid() ? QString(decode(page.body))
                                                                     : QString::fromUtf8(page.body));
                            });
        break;
    case VersionOrder::Equal:
        setColorBar(QStringLiteral("GREEN"));
        break;
    case VersionOrder::Older:
        break;
    }
    return order;
}

void pageBackstageUpdate::CheckUpdatePopup(const QString& sVersion) {
    if (pc1) pc1->close();
    pc1 = new frmUpdatePopup(sCurrentVersion, sVersion);
    Sound::Play(App::File(QStringLiteral("Sounds/popup.wav")));
    pc1->show();
}

// ---- The download ------------------------------------------------------------------

void pageBackstageUpdate::btnDownload_Click() {
    const quint64 run = ++downloadRun_;
    wbWhatsNew->hide();
    frmDownload->show();
    layoutDownloadFrame();
    closeSocket();
    closeTarget(false);
    sDownloadFileName = modDownload::UrlFileName(sDownloadURL);
    lblFile->setText(sDownloadFileName);
    // A file that cannot be checked is not fetched at all.
    if (sDownloadSha256.isEmpty()) {
        lblStatus->setText(QStringLiteral("Error: The update cannot be verified."));
        return;
    }
    sUpdateFile = App::File(kInstallName);
    QDir().mkpath(QFileInfo(sUpdateFile).absolutePath());
    overwrite(run, 1);
}

void pageBackstageUpdate::overwrite(quint64 run, int attempt) {
    if (run != downloadRun_) return;
    if (!QFileInfo::exists(sUpdateFile)) {
        startDownload();
        return;
    }
    // A file still held by another program may be let go in a moment: it is
    // looked at again once the event loop had its turn.
    QFile::remove(sUpdateFile);
    QTimer::singleShot(0, this, [this, run, attempt] {
        if (run != downloadRun_) return;
        if (attempt >= kOverwriteAttempts && QFileInfo::exists(sUpdateFile)) {
            Prompt::MsgBox(QStringLiteral("Error: Unable to overwrite the File"), Prompt::Buttons::Ok,
                           Prompt::Icon::Warning, QStringLiteral("Error"));
            return;
        }
        overwrite(run, attempt + 1);
    });
}

void pageBackstageUpdate::startDownload() {
    const QString unable =
        modMultiLanguage::Text(QStringLiteral("frmUpdate"), QStringLiteral("DownloadUnable"),
                               QStringLiteral("Unable to download update."));
    const QString unableMB = modMultiLanguage::Text(
        QStringLiteral("frmUpdate"), QStringLiteral("DownloadUnableMB"),
        QStringLiteral("Unable to download the update because the update cannot be found on the server."));
    const QString later = modMultiLanguage::Text(QStringLiteral("General"), QStringLiteral("TryAgainLater"),
                                                 QStringLiteral("Try again later"));
    const modDownload::UrlParts parts = modDownload::SplitUrl(sDownloadURL);
    sHost = parts.sHost;
    sPort = parts.sPort;
    sPath = parts.sPath;
    const quint16 port = modDownload::PortNumber(sPort);
    if (port == 0) {
        lblStatus->setText(unable);
        Prompt::MsgBox(unableMB + QStringLiteral("\r\n") + later, Prompt::Buttons::Ok, Prompt::Icon::Warning,
                       QString::fromLatin1(App::ProductName));
        return;
    }
    target_ = new QFile(sUpdateFile, this);
    if (!target_->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        delete target_;
        target_ = nullptr;
        Prompt::MsgBox(QStringLiteral("Error: Unable to overwrite the File"), Prompt::Buttons::Ok,
                       Prompt::Icon::Warning, QStringLiteral("Error"));
        return;
    }
    lBytesReceived = 0;
    lFileSize = -1;
    redirects_ = 0;
    lLastStatusTick.invalidate();
    pbProgress->setValue(0);
    // Counted from here, across redirects.
    deadline_.start();
    connectTo(sHost, port);
}

void pageBackstageUpdate::connectTo(const QString& host, quint16 port) {
    closeSocket();
    header_.clear();
    inBody_ = false;
    Socket = new QTcpSocket(this);
    Socket->setObjectName(QStringLiteral("Socket"));
    // The update comes from the maker's host itself, never through a proxy.
    Socket->setProxy(QNetworkProxy::NoProxy);
    connect(Socket, &QTcpSocket::connected, this, &pageBackstageUpdate::Socket_Connect);
    connect(Socket, &QTcpSocket::readyRead, this, &pageBackstageUpdate::Socket_DataArrival);
    connect(Socket, &QTcpSocket::disconnected, this, &pageBackstageUpdate::Socket_Close);
    connect(Socket, &QTcpSocket::errorOccurred, this, &pageBackstageUpdate::Socket_Error);
    // Counted from here: a connect that hangs is a silence too.
    idle_.start();
    btnCancel->show();
    layoutDownloadFrame();
    Socket->connectToHost(host, port);
}

void pageBackstageUpdate::btnCancel_Click() {
    ++downloadRun_;
    if (!Socket) return;
    // Nothing of a download cut short is kept.
    failDownload(QStringLiteral("Download cancelled."));
}

void pageBackstageUpdate::setIdleTimeout(int milliseconds) {
    idle_.setInterval(milliseconds);
}

void pageBackstageUpdate::setDeadline(int seconds) {
    deadline_.setInterval(seconds * 1000);
}

void pageBackstageUpdate::tooSlow() {
    if (!target_) return;
    QString arrived = modDownload::FormatByteSize(lBytesReceived);
    if (lFileSize >= 0) arrived += QStringLiteral(" of ") + modDownload::FormatByteSize(lFileSize);
    failDownload(QStringLiteral("Error: ") +
                 TransferDeadline::TooSlowText(sDownloadFileName, arrived, deadline_.interval() / 1000));
}

void pageBackstageUpdate::closeSocket() {
    idle_.stop();
    if (!Socket) return;
    btnCancel->hide();
    layoutDownloadFrame();
    QTcpSocket* old = Socket;
    Socket = nullptr;
    old->disconnect(this);
    old->abort();
    old->deleteLater();
}

void pageBackstageUpdate::closeTarget(bool remove) {
    // The download is over, kept or not.
    deadline_.stop();
    if (!target_) return;
    target_->close();
    if (remove) target_->remove();
    delete target_;
    target_ = nullptr;
}

void pageBackstageUpdate::failDownload(const QString& status) {
    closeSocket();
    closeTarget(true);
    if (!status.isEmpty()) lblStatus->setText(status);
}

void pageBackstageUpdate::Socket_Connect() {
    lStartTick.start();
    lblStatus->setText(modMultiLanguage::Text(QStringLiteral("pageBackstageUpdate"),
                                              QStringLiteral("DownloadInitializing"),
                                              QStringLiteral("Initializing download...")));
    const QByteArray request = "GET " + sPath.toLatin1() + " HTTP/1.0\r\nHost: " + sHost.toLatin1() +
                               "\r\nConnection: close\r\nAccept: */*\r\nAccept-Encoding: binary\r\n\r\n";
    Socket->write(request);
}

void pageBackstageUpdate::Socket_DataArrival() {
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

void pageBackstageUpdate::ProcessHeader(const QByteArray& header, const QByteArray& body) {
    lblStatus->setText(modMultiLanguage::Text(QStringLiteral("frmUpdate"), QStringLiteral("DownloadUpdate"),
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
            Prompt::MsgBox(QStringLiteral("Error: The new Location URL is not valid."), Prompt::Buttons::Ok,
                           Prompt::Icon::Warning, QStringLiteral("Error"));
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
        pbProgress->setValue(100);
        failDownload(QStringLiteral("Error: File not found"));
    } else {
        failDownload(QStringLiteral("Error: Unknown Status (%1 %2)")
                         .arg(QString::fromLatin1(code), QString::fromLatin1(words.value(2))));
    }
}

void pageBackstageUpdate::ProcessContent(const QByteArray& sData) {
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

void pageBackstageUpdate::ProcessStatus() {
    // At most once a second, the first time a second after the first body bytes.
    if (!lLastStatusTick.isValid()) lLastStatusTick.start();
    if (lLastStatusTick.elapsed() < 1000) return;
    lLastStatusTick.start();
    const qint64 elapsed = roundEven(double(lStartTick.elapsed()) / 1000.0);
    const qint64 speed = elapsed > 0 ? roundEven(double(lBytesReceived) / double(elapsed)) : 0;
    lblSpeed->setText(modDownload::FormatByteSize(speed) + QStringLiteral("/s"));
    // Without an announced size only what came so far can be told.
    if (lFileSize < 0) {
        lblDownloaded->setText(modDownload::FormatByteSize(lBytesReceived));
        return;
    }
    const qint64 remaining = speed > 0 ? roundEven(double(lFileSize - lBytesReceived) / double(speed)) : 0;
    lblDownloaded->setText(modDownload::FormatByteSize(lBytesReceived) + QStringLiteral(" / ") +
                           modDownload::FormatByteSize(lFileSize));
    lblRemaining->setText(QTime(0, 0)
                              .addSecs(int(std::max<qint64>(0, remaining) % 86400))
                              .toString(QStringLiteral("hh:mm:ss")));
    if (lFileSize > 0) {
        const qint64 percent = roundEven(double(lBytesReceived) / double(lFileSize) * 100.0);
        lblBarProcent->setText(QString::number(percent) + QLatin1Char('%'));
        pbProgress->setValue(int(std::clamp<qint64>(percent, 0, 100)));
    }
}

void pageBackstageUpdate::Socket_Close() {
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
        QString::fromLatin1(hash.result().toHex()) != sDownloadSha256) {
        failDownload(QStringLiteral("Error: The downloaded file is damaged."));
        return;
    }
    const QString finished =
        modMultiLanguage::Text(QStringLiteral("frmUpdate"), QStringLiteral("DownloadFinished"),
                               QStringLiteral("Downloading update finished!"));
    btnInstall->show();
    btnDownload->setEnabled(false);
    layoutDownloadFrame();
    lblStatus->setText(finished);
    FinishStatus();
    closeTarget(false);
    closeSocket();
}

void pageBackstageUpdate::FinishStatus() {
    const qint64 size = target_ ? target_->size() : QFileInfo(sUpdateFile).size();
    lblDownloaded->setText(modDownload::FormatByteSize(size) + QStringLiteral(" / ") +
                           modDownload::FormatByteSize(lFileSize < 0 ? size : lFileSize));
    lblSpeed->setText(QStringLiteral("0 B/s"));
    lblRemaining->setText(QStringLiteral("00:00:00"));
    lblBarProcent->setText(QStringLiteral("100%"));
    pbProgress->setValue(100);
}

void pageBackstageUpdate::Socket_Error() {
    if (!Socket) return;
    // The server's close is how a download ends; that comes as Close.
    if (Socket->error() == QAbstractSocket::RemoteHostClosedError) return;
    failDownload(QStringLiteral("Error: ") + Socket->errorString());
}

void pageBackstageUpdate::btnInstall_Click() {
    const QString question = QStringLiteral("%1 %2 will be closed!\r\nAre you sure?")
                                 .arg(QLatin1String(App::ProductName), QLatin1String(App::Version));
    if (!Prompt::Confirm(question, QString(), Prompt::Icon::Warning)) return;
    // The offered file is the Windows program's installer: it is shown, not
    // run. The program then ends as it always does.
    Shell::Open(QFileInfo(sUpdateFile).absolutePath());
    emit exitRequested();
}

// ---- Layout ---------------------------------------------------------------------------

void pageBackstageUpdate::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void pageBackstageUpdate::Form_Resize() {
    const int w = width(), h = height();
    btnCheckUpdates->setGeometry(px(360), px(360), px(1290), px(1095));
    Label1->setGeometry(px(1920), px(360), px(5880) - px(1920) - 8, px(360));
    lblCheckDescription->setGeometry(px(1920), px(780), px(5880) - px(1920) - 8, px(600));
    lblCheckResult->setGeometry(px(1920), px(1400), px(5880) - px(1920) - 8, px(480));
    Label2->setGeometry(px(360), px(1920), px(5175), px(300));
    lblBackstageSeparator1->setGeometry(px(360), px(2220), px(5175), 2);
    ckIngameChatLogs->setGeometry(px(360), px(2400), px(5175), px(300));
    lblInformation->setGeometry(px(360), px(3000), px(5175), px(300));
    lblBackstageSeparator2->setGeometry(px(360), px(3300), px(5175), 2);
    btnDownload->setGeometry(px(360), px(3600), px(1290), px(795));
    lblCurVerExplain->setGeometry(px(360), px(4560), px(1500), px(240));
    lblOldVer->setGeometry(px(1920), px(4560), px(3000), px(240));
    lblNewVerExplain->setGeometry(px(360), px(4800), px(1500), px(240));
    lblNewVer->setGeometry(px(1920), px(4800), px(3000), px(240));
    lblBackstageSeparator4->setGeometry(px(5880), px(240), 2, qMax(0, h - px(950)));
    imgColorBar->setGeometry(px(360), h - px(830), px(5175), 6);
    const QRect browser(QPoint(px(6360), px(360)), QPoint(w - px(120) - 1, h - px(920) - 1));
    wbWhatsNew->setGeometry(browser.isValid() ? browser : QRect(px(6360), px(360), 0, 0));
    frmDownload->setGeometry(wbWhatsNew->geometry());
    layoutDownloadFrame();
}

void pageBackstageUpdate::layoutDownloadFrame() {
    const int w = frmDownload->width();
    lblFile->setGeometry(0, 0, w, px(240));
    BackstageSeparator2->setGeometry(0, px(240), w, 2);
    const int percentWidth = px(600);
    lblBarProcent->setGeometry(qMax(0, w - percentWidth), px(600), percentWidth, px(300));
    pbProgress->setGeometry(0, px(600), qMax(0, w - percentWidth - px(120)), px(300));
    btnInstall->setGeometry(0, px(1640), px(1290), px(795));
    // Cancel stands where Install will: the two never show together.
    btnCancel->setGeometry(btnInstall->geometry());
    const int captions =
        !btnInstall->isHidden() || !btnCancel->isHidden() ? btnInstall->width() + px(240) : 0;
    lblStatus->setGeometry(captions, px(1560), qMax(0, w - captions), px(300));
    const struct {
        QLabel* caption;
        QLabel* value;
        int top;
    } rows[] = {{lblSpeedExplain, lblSpeed, 2160},
                {lblRemainingExplain, lblRemaining, 2400},
                {lblDownloadedExplain, lblDownloaded, 2640}};
    for (const auto& row : rows) {
        const int cw = row.caption->sizeHint().width();
        row.caption->setGeometry(captions, px(row.top), cw, px(240));
        const int left = captions + cw + px(120);
        row.value->setGeometry(left, px(row.top), qMax(0, w - left), px(240));
    }
}
