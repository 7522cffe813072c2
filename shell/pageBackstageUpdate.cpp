/*
 * Builds the update page, asks the web host whether a newer version exists, and drives the
 * download of what it offers. A check starts from the start-up switch or the button; its reply
 * goes through showCheckResult, which stores the version, the address and the SHA-256 that a click
 * on Download later hands to UpdateDownload. The downloader reports back through signals connected
 * in the constructor, so progress, status and button visibility change there and not in the click
 * handlers. checking_ and telling_ let one request serve both a silent check and a click.
 * Positions are computed by hand in twips and must be redone when a button in the download frame
 * appears or goes.
 */
#include "shell/pageBackstageUpdate.h"

#include "core/Preferences.h"
#include "core/Twips.h"
#include "core/WebServices.h"
#include "core/modMultiLanguage.h"
#include "platform/App.h"
#include "platform/HttpFetch.h"
#include "platform/Prompt.h"
#include "platform/Shell.h"
#include "platform/Sound.h"
#include "platform/ribbon/RibbonBackstageButton.h"
#include "shell/SponsorList.h"
#include "shell/UpdateCheck.h"
#include "shell/modDownload.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTimer>

#include <utility>

namespace {

// Limits both requests the page makes itself: the check and the what's-new page. The download has
// its own limits, set through setIdleTimeout and setDeadline.
constexpr int kCheckTimeoutMs = 5000;

// The download is saved under this fixed name, whatever the address calls the file; App::File
// turns it into the full path.
const QString kInstallName = QStringLiteral("Tempfiles/CoDVantor12BETA4.exe");

// Why a check's request failed, as the sentence "The update check failed:
// <reason>." takes it: the status's phrase ("Not Found") or what went wrong.
QString failureReason(const HttpFetch::Result& result) {
    // Trimming comes first so that a text of nothing but blanks counts as empty and falls back to
    // the code.
    QString reason = result.text.trimmed();
    // With no text and code 404, the reason reads "error 404".
    if (reason.isEmpty()) reason = QStringLiteral("error %1").arg(result.code);
    // The caller's sentence adds its own full stop, so "Timed out..." is cut to "Timed out" to
    // avoid ending in several.
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return reason;
}

// Creates a named label owned by its parent; position and size come later from Form_Resize or
// layoutDownloadFrame.
QLabel* label(QWidget* parent, const char* name, const QString& text, bool bold = false) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    // Some labels show text from the server, such as the new version and the file name. QLabel
    // would by default guess whether a text is rich text; plain text shows any tags literally.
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
    // QTextBrowser asks here for each picture or style sheet a page refers to. An empty answer
    // means the reference stays unresolved and nothing is loaded for it.
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

} // namespace

// ---- The page -------------------------------------------------------------------

pageBackstageUpdate::pageBackstageUpdate(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pageBackstageUpdate"));
    // Must precede the connections below, which use lblStatus, and Form_Load, which sets the check
    // box.
    buildControls();
    download_ = new UpdateDownload(this);
    connect(download_, &UpdateDownload::statusChanged, lblStatus, &QLabel::setText);
    connect(download_, &UpdateDownload::figuresChanged, this, &pageBackstageUpdate::showFigures);
    // Cancel is visible exactly while the downloader reports an open connection. The frame is laid
    // out again because the captions move right to make room for the button.
    connect(download_, &UpdateDownload::connectionOpen, this, [this](bool open) {
        btnCancel->setVisible(open);
        layoutDownloadFrame();
    });
    connect(download_, &UpdateDownload::warning, this, [](const QString& text, const QString& title) {
        Prompt::MsgBox(text, Prompt::Buttons::Ok, Prompt::Icon::Warning, title);
    });
    // Once the file is complete, Install takes the place beside the captions and Download is
    // disabled, so a further click cannot start over and replace the file about to be installed.
    connect(download_, &UpdateDownload::completed, this, [this] {
        btnInstall->show();
        btnDownload->setEnabled(false);
        layoutDownloadFrame();
    });
    // The page's own texts are English in every language; only the
    // download's status texts are looked up.
    modMultiLanguage::KeepTexts(this);
    // Comes last because it may queue a check, whose answer needs the finished controls.
    Form_Load();
}

// The downloader is deleted here, ahead of Qt's own clean-up of children, so a signal it may send
// while ending still finds the page and its labels alive. Deleting a child also takes it off its
// parent's list, so it is not deleted twice.
pageBackstageUpdate::~pageBackstageUpdate() {
    // A download cut off by the program's end leaves no half file.
    delete download_;
    // The notice is created without this page as parent, so it has to be closed by hand. pc1 is a
    // QPointer and turns null if the notice has already been deleted.
    if (pc1) pc1->close();
}

// Creates all controls once, with their first texts and hidden states, and connects the buttons.
// The controls of the download frame are its children, so hiding or showing the frame takes them
// along.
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
    // These stay hidden until showCheckResult finds a newer version; Download is among them, so it
    // cannot be clicked before an address has been stored.
    for (QWidget* w : resultBlock())
        w->hide();
    lblBackstageSeparator4 = separator(this, "lblBackstageSeparator4", QFrame::VLine);
    imgColorBar = label(this, "imgColorBar", QString());
    // An empty key paints the bar grey, the state before any check has decided.
    setColorBar(QString());

    wbWhatsNew = new WhatsNewBrowser(this);
    wbWhatsNew->setObjectName(QStringLiteral("wbWhatsNew"));
    // With link opening off, a click does nothing but emit anchorClicked, so the handler below
    // decides where each link goes.
    wbWhatsNew->setOpenLinks(false);
    wbWhatsNew->setOpenExternalLinks(false);
    connect(wbWhatsNew, &QTextBrowser::anchorClicked, this, [](const QUrl& link) {
        // A relative link points into the page's own site, which is gone
        // when the web host was taken out meanwhile.
        if (link.isRelative() && !WebServices::Configured()) return;
        // A relative link such as "notes.htm" becomes updater/notes.htm on the web host; an
        // absolute link comes out unchanged.
        const QUrl url = WebServices::Url(QStringLiteral("updater/whatsnew.htm")).resolved(link);
        // The test is made on the resolved address, not the raw link, and a link that fails it is
        // dropped without a message.
        if (IsWebLink(url.toString())) Shell::Open(url.toString());
    });

    frmDownload = new QFrame(this);
    frmDownload->setObjectName(QStringLiteral("frmDownload"));
    frmDownload->hide();
    lblFile = label(frmDownload, "lblFile", QString(), true);
    BackstageSeparator2 = separator(frmDownload, "BackstageSeparator2", QFrame::HLine);
    pbProgress = new QProgressBar(frmDownload);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    // QProgressBar ignores a value outside its range, so the bar figure passed on by showFigures
    // has to lie between 0 and 100.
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
    // Hidden explicitly, not just through the hidden frame: layoutDownloadFrame reads this flag to
    // decide whether the captions need an indent.
    btnInstall->hide();
    btnCancel = new RibbonBackstageButton(QStringLiteral("Cancel"), QString(), frmDownload);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->hide();

    // A click asks for the outcome in words; the start-up check goes through CheckForUpdate, which
    // passes false.
    connect(btnCheckUpdates, &QPushButton::clicked, this, [this] { check(true); });
    connect(ckIngameChatLogs, &QCheckBox::clicked, this, &pageBackstageUpdate::ckIngameChatLogs_Click);
    connect(btnDownload, &QPushButton::clicked, this, &pageBackstageUpdate::btnDownload_Click);
    connect(btnInstall, &QPushButton::clicked, this, &pageBackstageUpdate::btnInstall_Click);
    connect(btnCancel, &QPushButton::clicked, this, &pageBackstageUpdate::btnCancel_Click);
}

// One list serves both hiding at construction and showing on a newer version, so a control added
// here takes part in both.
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
    // setChecked does not emit clicked, so loading the setting does not write it back. A stored 0
    // clears the box and queues a check; 1, or any other number such as 7, ticks it and queues
    // none.
    ckIngameChatLogs->setChecked(*dontCheck != 0);
    // The check goes to the network: it starts when the event loop runs,
    // once the main window shows, and never holds the start-up.
    if (*dontCheck == 0) QTimer::singleShot(0, this, &pageBackstageUpdate::CheckForUpdate);
}

// Runs on the user's clicks alone. The stored value decides about the check at the next load,
// while the box itself is read at once by showCheckResult to decide about the notice.
void pageBackstageUpdate::ckIngameChatLogs_Click() {
    Preferences::Write(Preferences::DontCheckForUpdates,
                       ckIngameChatLogs->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// Keeps the key for ColorBar() and paints the bar: green and red for their two keys, grey for any
// other. The width of 5175 twips matches the label's width in Form_Resize; at 96 dpi that is 345
// pixels.
void pageBackstageUpdate::setColorBar(const QString& key) {
    colorBar_ = key;
    const QColor colour = key == QLatin1String("GREEN") ? QColor(60, 170, 70)
                          : key == QLatin1String("RED") ? QColor(205, 45, 40)
                                                        : QColor(200, 200, 200);
    imgColorBar->setPixmap(barPicture(colour, QSize(Twips::NearestPixels(5175), 6)));
}

// ---- The check --------------------------------------------------------------------

void pageBackstageUpdate::CheckForUpdate() {
    check(false);
}

void pageBackstageUpdate::check(bool tell) {
    // Without a host there is no address to build. A silent check ends without a trace, a click
    // gets the explanation.
    if (!WebServices::Configured()) {
        if (tell)
            lblCheckResult->setText(
                QStringLiteral("No update address is set ([Settings] WebHost in Preferences.ini)."));
        return;
    }
    // A click while a check runs has that check's outcome written.
    if (tell) {
        // Has to be set before the test of checking_. If the start-up check is still waiting when
        // the user clicks, the click sends no second request, but the answer on its way is then
        // written under the button.
        telling_ = true;
        lblCheckResult->clear();
    }
    // Keeps a single check in flight; the flag is cleared when its answer or failure arrives.
    if (checking_) return;
    checking_ = true;
    // The running version is part of the path: with "13" it asks for updater/13/check.update.
    const QUrl url = WebServices::Url(QStringLiteral("updater/%1/check.update").arg(sCurrentVersion));
    HttpFetch::GetLater(url, kCheckTimeoutMs, this, [this](const HttpFetch::Result& result) {
        // Both flags are reset before any early return, so a failed check does not block the next
        // one or make a later silent check speak.
        checking_ = false;
        const bool told = std::exchange(telling_, false);
        if (!result.ok) {
            if (told)
                lblCheckResult->setText(
                    QStringLiteral("The update check failed: %1.").arg(failureReason(result)));
            return;
        }
        // The page is filled for a silent check too; only the sentence under the button depends on
        // told.
        const std::optional<VersionOrder> offered = showCheckResult(result.body);
        if (!told) return;
        // A newer version gets no sentence, since the result block already shows it. Equal and
        // older both read as having the newest version.
        if (!offered)
            lblCheckResult->setText(QStringLiteral("The update check failed: the answer could not be read."));
        else if (*offered != VersionOrder::Newer)
            lblCheckResult->setText(QStringLiteral("You have the newest version."));
    });
}

std::optional<VersionOrder> pageBackstageUpdate::showCheckResult(const QByteArray& body) {
    // Set even when the reply turns out unreadable; the stored offer below is then left as it was.
    lblOldVer->setText(sCurrentVersion);
    // Latin-1 maps each byte to one character, so decoding cannot fail and ParseUpdateReply alone
    // decides whether the body is a valid answer.
    const auto reply = ParseUpdateReply(QString::fromLatin1(body));
    if (!reply) return std::nullopt;
    // Version, address and checksum are replaced together, so a later download uses values from
    // one and the same reply.
    sNewVersion = reply->sNewVersion;
    sDownloadURL = reply->sDownloadURL;
    sDownloadSha256 = reply->sha256;
    const VersionOrder order = CompareVersion(sNewVersion, sCurrentVersion);
    switch (order) {
    case VersionOrder::Newer:
        for (QWidget* w : resultBlock())
            w->show();
        setColorBar(QStringLiteral("RED"));
        // The box silences the notice for a check started by the button as well; the result block
        // and the red bar appear either way.
        if (!ckIngameChatLogs->isChecked()) CheckUpdatePopup(sNewVersion);
        lblNewVer->setText(sNewVersion);
        // The what's-new page is a second, separate request. If it fails, the browser keeps its
        // content and the offer stays usable.
        HttpFetch::GetLater(WebServices::Url(QStringLiteral("updater/whatsnew.htm")), kCheckTimeoutMs, this,
                            [this](const HttpFetch::Result& page) {
                                if (!page.ok) return;
                                // The encoding is taken from the page's byte order mark or its
                                // charset declaration. If it names one that Qt cannot decode, the
                                // decoder is invalid and the bytes are read as UTF-8.
                                auto decode = QStringDecoder::decoderForHtml(page.body);
                                wbWhatsNew->setHtml(decode.isValid() ? QString(decode(page.body))
                                                                     : QString::fromUtf8(page.body));
                            });
        break;
    case VersionOrder::Equal:
        setColorBar(QStringLiteral("GREEN"));
        break;
    // The offered version is older than the running one: the bar keeps its colour, and the caller
    // still gets the order.
    case VersionOrder::Older:
        break;
    }
    return order;
}

void pageBackstageUpdate::CheckUpdatePopup(const QString& sVersion) {
    // Closes an earlier notice first, so repeated checks do not pile them up.
    if (pc1) pc1->close();
    pc1 = new frmUpdatePopup(sCurrentVersion, sVersion);
    Sound::Play(App::File(QStringLiteral("Sounds/popup.wav")));
    pc1->show();
}

// ---- The download ------------------------------------------------------------------

void pageBackstageUpdate::btnDownload_Click() {
    // The frame has the same geometry as the browser and takes its place.
    wbWhatsNew->hide();
    frmDownload->show();
    layoutDownloadFrame();
    // Ends a download still running before the page is set up for the new one; this also holds
    // when the next step refuses to start.
    download_->Stop();
    // Used for display only; the file on disk gets the fixed name.
    sDownloadFileName = modDownload::UrlFileName(sDownloadURL);
    lblFile->setText(sDownloadFileName);
    // A file that cannot be checked is not fetched at all.
    if (sDownloadSha256.isEmpty()) {
        // Written straight to the label because the downloader is not started and so has nothing
        // to report.
        lblStatus->setText(QStringLiteral("Error: The update cannot be verified."));
        return;
    }
    // Remembered for btnInstall_Click, which opens the folder of this path.
    sUpdateFile = App::File(kInstallName);
    download_->Start(sDownloadURL, sDownloadSha256, sUpdateFile);
}

void pageBackstageUpdate::btnCancel_Click() {
    // Changes no control itself: the button, the status and the figures follow the downloader's
    // signals.
    download_->Cancel();
}

void pageBackstageUpdate::setIdleTimeout(int milliseconds) {
    // Takes milliseconds, whereas setDeadline takes seconds.
    download_->setIdleTimeout(milliseconds);
}

void pageBackstageUpdate::setDeadline(int seconds) {
    download_->setDeadline(seconds);
}

void pageBackstageUpdate::showFigures(const UpdateDownload::Figures& figures) {
    // Pairs each optional text with its label. The references point into the caller's figures,
    // which is fine because the table does not outlive this call.
    const struct {
        const std::optional<QString>& text;
        QLabel* label;
    } shown[] = {{figures.speed, lblSpeed},
                 {figures.remaining, lblRemaining},
                 {figures.downloaded, lblDownloaded},
                 {figures.percent, lblBarProcent}};
    // A figure without a value leaves its label as it stands, so an update may carry just some of
    // them.
    for (const auto& s : shown)
        if (s.text) s.label->setText(*s.text);
    if (figures.bar) pbProgress->setValue(*figures.bar);
}

void pageBackstageUpdate::btnInstall_Click() {
    const QString question = QStringLiteral("%1 %2 will be closed!\r\nAre you sure?")
                                 .arg(QLatin1String(App::ProductName), QLatin1String(App::Version));
    // Anything but a yes leaves the page and the program as they are.
    if (!Prompt::Confirm(question, QString(), Prompt::Icon::Warning)) return;
    // The offered file is the Windows program's installer: it is shown, not
    // run. The program then ends as it always does.
    Shell::Open(QFileInfo(sUpdateFile).absolutePath());
    // The page does not close the program itself; whoever is connected to the signal does.
    emit exitRequested();
}

// ---- Layout ---------------------------------------------------------------------------

void pageBackstageUpdate::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

// Places the left column at fixed positions and lets the rest follow the window: the vertical
// separator and the browser grow with it, and the colour bar keeps its distance from the bottom
// edge.
void pageBackstageUpdate::Form_Resize() {
    const int w = width(), h = height();
    btnCheckUpdates->setGeometry(Twips::NearestPixels(360), Twips::NearestPixels(360),
                                 Twips::NearestPixels(1290), Twips::NearestPixels(1095));
    // The width ends 8 pixels short of the vertical separator at 5880 twips. At 96 dpi that is 392
    // - 128 - 8 = 256 pixels.
    Label1->setGeometry(Twips::NearestPixels(1920), Twips::NearestPixels(360),
                        Twips::NearestPixels(5880) - Twips::NearestPixels(1920) - 8,
                        Twips::NearestPixels(360));
    lblCheckDescription->setGeometry(Twips::NearestPixels(1920), Twips::NearestPixels(780),
                                     Twips::NearestPixels(5880) - Twips::NearestPixels(1920) - 8,
                                     Twips::NearestPixels(600));
    lblCheckResult->setGeometry(Twips::NearestPixels(1920), Twips::NearestPixels(1400),
                                Twips::NearestPixels(5880) - Twips::NearestPixels(1920) - 8,
                                Twips::NearestPixels(480));
    Label2->setGeometry(Twips::NearestPixels(360), Twips::NearestPixels(1920), Twips::NearestPixels(5175),
                        Twips::NearestPixels(300));
    lblBackstageSeparator1->setGeometry(Twips::NearestPixels(360), Twips::NearestPixels(2220),
                                        Twips::NearestPixels(5175), 2);
    ckIngameChatLogs->setGeometry(Twips::NearestPixels(360), Twips::NearestPixels(2400),
                                  Twips::NearestPixels(5175), Twips::NearestPixels(300));
    lblInformation->setGeometry(Twips::NearestPixels(360), Twips::NearestPixels(3000),
                                Twips::NearestPixels(5175), Twips::NearestPixels(300));
    lblBackstageSeparator2->setGeometry(Twips::NearestPixels(360), Twips::NearestPixels(3300),
                                        Twips::NearestPixels(5175), 2);
    btnDownload->setGeometry(Twips::NearestPixels(360), Twips::NearestPixels(3600),
                             Twips::NearestPixels(1290), Twips::NearestPixels(795));
    lblCurVerExplain->setGeometry(Twips::NearestPixels(360), Twips::NearestPixels(4560),
                                  Twips::NearestPixels(1500), Twips::NearestPixels(240));
    lblOldVer->setGeometry(Twips::NearestPixels(1920), Twips::NearestPixels(4560), Twips::NearestPixels(3000),
                           Twips::NearestPixels(240));
    lblNewVerExplain->setGeometry(Twips::NearestPixels(360), Twips::NearestPixels(4800),
                                  Twips::NearestPixels(1500), Twips::NearestPixels(240));
    lblNewVer->setGeometry(Twips::NearestPixels(1920), Twips::NearestPixels(4800), Twips::NearestPixels(3000),
                           Twips::NearestPixels(240));
    lblBackstageSeparator4->setGeometry(Twips::NearestPixels(5880), Twips::NearestPixels(240), 2,
                                        qMax(0, h - Twips::NearestPixels(950)));
    imgColorBar->setGeometry(Twips::NearestPixels(360), h - Twips::NearestPixels(830),
                             Twips::NearestPixels(5175), 6);
    // A QRect built from two corners includes both, hence the -1. At 96 dpi, a page 1000 wide and
    // 700 high gives x from 424 to 991 and y from 24 to 638, a browser of 568 by 615 pixels.
    const QRect browser(QPoint(Twips::NearestPixels(6360), Twips::NearestPixels(360)),
                        QPoint(w - Twips::NearestPixels(120) - 1, h - Twips::NearestPixels(920) - 1));
    // On a page too small for it the corners cross and the rectangle is invalid; the browser then
    // gets an empty size at its usual corner.
    wbWhatsNew->setGeometry(
        browser.isValid() ? browser : QRect(Twips::NearestPixels(6360), Twips::NearestPixels(360), 0, 0));
    // Must follow the browser's placement, and the frame's layout must follow this, since it works
    // from the frame's new width.
    frmDownload->setGeometry(wbWhatsNew->geometry());
    layoutDownloadFrame();
}

// Arranges the download frame from its current width and from which button is showing, so it has
// to run after either changes.
void pageBackstageUpdate::layoutDownloadFrame() {
    const int w = frmDownload->width();
    lblFile->setGeometry(0, 0, w, Twips::NearestPixels(240));
    BackstageSeparator2->setGeometry(0, Twips::NearestPixels(240), w, 2);
    const int percentWidth = Twips::NearestPixels(600);
    lblBarProcent->setGeometry(qMax(0, w - percentWidth), Twips::NearestPixels(600), percentWidth,
                               Twips::NearestPixels(300));
    // The bar takes what the percentage leaves, less a gap. At 96 dpi and a width of 568 it gets
    // 568 - 40 - 8 = 520 pixels, and the percentage starts at 528.
    pbProgress->setGeometry(0, Twips::NearestPixels(600),
                            qMax(0, w - percentWidth - Twips::NearestPixels(120)), Twips::NearestPixels(300));
    btnInstall->setGeometry(0, Twips::NearestPixels(1640), Twips::NearestPixels(1290),
                            Twips::NearestPixels(795));
    // Cancel stands where Install will: the two never show together.
    btnCancel->setGeometry(btnInstall->geometry());
    // isHidden reports the button's own flag, while isVisible would also be false whenever the
    // frame or page is not on screen. With a button showing, the indent at 96 dpi is 86 + 16 = 102
    // pixels; with none, the texts start at the left edge.
    const int captions = !btnInstall->isHidden() || !btnCancel->isHidden()
                             ? btnInstall->width() + Twips::NearestPixels(240)
                             : 0;
    lblStatus->setGeometry(captions, Twips::NearestPixels(1560), qMax(0, w - captions),
                           Twips::NearestPixels(300));
    // The tops are in twips and lie 240 apart, the height of one row, so the rows touch without
    // overlapping.
    const struct {
        QLabel* caption;
        QLabel* value;
        int top;
    } rows[] = {{lblSpeedExplain, lblSpeed, 2160},
                {lblRemainingExplain, lblRemaining, 2400},
                {lblDownloadedExplain, lblDownloaded, 2640}};
    for (const auto& row : rows) {
        // Each caption is as wide as its own text needs, so its value follows directly after it
        // and the values need not line up in a column.
        const int cw = row.caption->sizeHint().width();
        row.caption->setGeometry(captions, Twips::NearestPixels(row.top), cw, Twips::NearestPixels(240));
        const int left = captions + cw + Twips::NearestPixels(120);
        row.value->setGeometry(left, Twips::NearestPixels(row.top), qMax(0, w - left),
                               Twips::NearestPixels(240));
    }
}
