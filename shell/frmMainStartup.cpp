// The main window's start-up sequence and its exits.
#include "shell/frmMain.h"

#include "core/DialogRegistry.h"
#include "core/Preferences.h"
#include "core/Twips.h"
#include "core/modFormControls.h"
#include "core/modGeneral.h"
#include "core/modMultiLanguage.h"
#include "core/modOnTop.h"
#include "platform/App.h"
#include "platform/Database.h"
#include "platform/Prompt.h"
#include "platform/Registry.h"
#include "platform/TrayIcon.h"
#include "platform/ribbon/RibbonBackstage.h"
#include "platform/ribbon/RibbonBar.h"
#include "profiles/modProfiles.h"
#include "profiles/pageBackstageProfiles.h"
#include "profiles/pageBackstageProfilesLimited.h"
#include "ribbon/CreateRibbonBar.h"
#include "ribbon/RibbonStyles.h"
#include "server/ServerWindows.h"
#include "server/frmMainSub.h"
#include "server/frmMainSubTabs.h"
#include "shell/frmExit.h"
#include "shell/frmTray.h"
#include "shell/pageBackstageHelp.h"
#include "shell/pageBackstageUpdate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <utility>

namespace {

// The ribbon's tips: 2 pixels of margin all round and at most 180 pixels
// wide, longer ones wrapped.
class RibbonToolTips : public QObject {
public:
    explicit RibbonToolTips(QWidget* ribbon) : QObject(ribbon), ribbon_(ribbon) {
        setObjectName(QStringLiteral("ribbonToolTips"));
    }
    static constexpr int kMargin = 2;
    static constexpr int kMaxWidth = 180;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !ribbon_ || !ribbon_->isAncestorOf(widget) || widget->toolTip().isEmpty())
            return false;
        const QString tip = widget->toolTip();
        const QString body = Qt::mightBeRichText(tip) ? tip : tip.toHtmlEscaped();
        const bool wide = QFontMetrics(QToolTip::font()).horizontalAdvance(tip) > kMaxWidth;
        const QString shown =
            QStringLiteral("<table cellspacing=\"0\" cellpadding=\"%1\"%2><tr><td>%3</td>"
                           "</tr></table>")
                .arg(kMargin)
                .arg(wide ? QStringLiteral(" width=\"%1\"").arg(kMaxWidth) : QString(), body);
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), shown, widget);
        return true;
    }

private:
    QPointer<QWidget> ribbon_;
};

// Starts `step` once `window` was first exposed (and so painted), or after a
// second if no expose comes: a window on another desktop may wait for one.
void StartAfterFirstExpose(QWindow* window, QTimer* step) {
    if (window->isExposed()) {
        step->start();
        return;
    }
    struct Watch : QObject {
        QTimer* step = nullptr;
        QTimer fallback;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) run();
            return false;
        }
        void run() {
            if (std::exchange(done, true)) return;
            step->start();
            deleteLater();
        }
        bool done = false;
    };
    auto* watch = new Watch;
    watch->setParent(step);
    watch->step = step;
    window->installEventFilter(watch);
    watch->fallback.setSingleShot(true);
    QObject::connect(&watch->fallback, &QTimer::timeout, watch, &Watch::run);
    watch->fallback.start(1000);
}

bool readNumber(const QString& text, int* value) {
    const auto n = modGeneral::ReadNumber(text, modGeneral::Rounding::WholeOnly);
    if (!n) return false;
    *value = int(*n);
    return true;
}

} // namespace

void frmMain::MDIForm_Load() {
    // The sponsor page is asked for first; its answer adds the Sponsors group.
    FetchSponsors();
    setWindowTitle(QStringLiteral("%1 %2").arg(App::ProductName, App::Version));

    RibbonSetup setup;
    setup.backstagePages[BackstageIds::Profiles] = [this]() -> QWidget* {
        auto* page = new pageBackstageProfiles;
        connect(page, &pageBackstageProfiles::profileOpened, this, [this] {
            if (ribbon_ && ribbon_->backstage()) ribbon_->backstage()->closeView();
        });
        return page;
    };
    setup.backstagePages[BackstageIds::ProfilesLimited] = [this]() -> QWidget* {
        auto* page = new pageBackstageProfilesLimited;
        connect(page, &pageBackstageProfilesLimited::profileOpened, this, [this] {
            if (ribbon_ && ribbon_->backstage()) ribbon_->backstage()->closeView();
        });
        return page;
    };
    setup.backstagePages[BackstageIds::Update] = [this]() -> QWidget* {
        auto* page = new pageBackstageUpdate;
        connect(page, &pageBackstageUpdate::exitRequested, this, &frmMain::ExitVantor, Qt::QueuedConnection);
        return page;
    };
    setup.backstagePages[BackstageIds::Help] = []() -> QWidget* { return new pageBackstageHelp; };
    setup.sponsorList = sSponsorSucces;
    setup.sponsorNames = {sSponsorName, sSponsorName2, sSponsorName3, sSponsorName4, sSponsorName5};
    ribbon_ = CreateRibbonBar(this, setup);
    if (ribbon_) {
        connect(ribbon_, &RibbonBar::execute, this,
                [this](int, RibbonControl* control) { ExecuteRibbonCommand(control); });
        connect(ribbon_, &RibbonBar::updateControl, this, &frmMain::UpdateRibbonControl);
    }

    modMultiLanguage::ApplyLanguage(this);

    placeAtStart();

    SetupTrayIcon();

    const auto showTabs = Preferences::Number(Preferences::ShowTabs);
    const bool tabs = showTabs && *showTabs != 0;
    mdiArea()->setViewMode(tabs ? QMdiArea::TabbedView : QMdiArea::SubWindowView);

    if (ribbon_) ribbon_->trigger(StyleCommandForSkinColor(StoredSkinColor()));

    openStartupProfiles();
    SetupToolTips();

    // The box waits for the window, so that it stands centred over it.
    firstStartPending_ = Preferences::IsOn(Preferences::FirstTimeStartup);
    if (firstStartPending_ && isVisible()) QTimer::singleShot(0, this, &frmMain::showFirstStartMessage);

    sShortkeysText = modMultiLanguage::Text("frmMain", "ShortKeys", "Shortkeys");
    sNotCheckingText = modMultiLanguage::Text("frmMain", "ShortkeysNotChecking", "Not checking");
    sEnabledText = modMultiLanguage::Text("General", "Enabled", "Enabled");
    sDisabledText = modMultiLanguage::Text("General", "Disabled", "Disabled");
    // The hot keys start switched off.
    ShowShortkeysState();

    if (Preferences::IsOn(Preferences::MainOnTop)) {
        bMainOnTop = true;
        // Changing the flag alone would hide the window that is on screen.
        modOnTop::SetTopMost(this, true);
        modOnTop::KeepWindowsAbove(this, true);
    }

    LoadFromFilesForRibbon();
}

void frmMain::placeAtStart() {
    QSize normal(Twips::Pixels(15000), Twips::Pixels(8500));
    int state = 0, width = 0, height = 0;
    if (readNumber(Registry::Get("Width").toString(), &width)) normal.setWidth(Twips::Pixels(width));
    if (readNumber(Registry::Get("Height").toString(), &height)) normal.setHeight(Twips::Pixels(height));
    const bool maximized = readNumber(Registry::Get("WindowState").toString(), &state) && state == 2;

    // The normal geometry comes first, also for a maximized window: it is
    // where the window goes when the admin un-maximizes it. A size stored
    // on a larger screen, or a window left off this one, comes back wholly
    // on the screen, title bar included, and centred on it.
    resize(normal.expandedTo(minimumSize()));
    modFormControls::FitOnScreen(this);
    if (QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        QRect outer = frameGeometry();
        outer.moveCenter(available.center());
        // Larger than the area (the minimum size on a small screen): the
        // title bar and the left edge stay on it.
        move(modFormControls::FitRect(outer, available).topLeft());
    }
    if (maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (firstStartPending_) QTimer::singleShot(0, this, &frmMain::showFirstStartMessage);
}

void frmMain::showFirstStartMessage() {
    if (!firstStartPending_ || !isVisible()) return;
    firstStartPending_ = false;
    const Prompt::OwnerScope owner(this);
    Prompt::MsgBox(
        QStringLiteral("This is your first time launching %1 %2.\r\n\r\nClick File at the top left "
                       "to manage your profiles.")
            .arg(App::ProductName, App::Version),
        Prompt::Buttons::Ok, Prompt::Icon::Information, QString::fromLatin1(App::ProductName));
    Preferences::Write(Preferences::FirstTimeStartup, QStringLiteral("0"));
}

void frmMain::SetupToolTips() {
    if (ribbon_ &&
        !ribbon_->findChild<QObject*>(QStringLiteral("ribbonToolTips"), Qt::FindDirectChildrenOnly))
        qApp->installEventFilter(new RibbonToolTips(ribbon_));
}

void frmMain::openStartupProfiles() {
    const QString global = App::File("Global.mdb");
    Database::CreateFromTemplate("Global.mdb", global);
    // The chat rules' word lists: made once, then kept.
    Database::CreateFromTemplate("ICList.mdb", App::File("ICList.mdb"));
    const QString legacy = Preferences::Text(Preferences::DefaultProfile);
    if (!legacy.isEmpty()) {
        if (Database::Exec(global, "INSERT INTO DefaultProfiles (Profile) VALUES (?)", {legacy}))
            Preferences::Write(Preferences::DefaultProfile, QString());
    }
    const auto rows = Database::Select(global, "SELECT Profile FROM DefaultProfiles ORDER BY rowid");
    if (!rows) return;
    const bool wasPending = StartupProfilesPending();
    // A profile listed twice opens once.
    for (const QSqlRecord& row : *rows) {
        const QString name = row.value(0).toString();
        if (name.isEmpty() || startupQueue_.contains(name, Qt::CaseInsensitive)) continue;
        startupQueue_ << name;
    }
    if (!isVisible() || !windowHandle()) {
        while (StartupProfilesPending())
            openNextStartupProfile();
    } else if (!wasPending && StartupProfilesPending()) {
        // Building a server window takes tens of milliseconds: the main
        // window goes on screen first (its first expose is painted at once).
        StartAfterFirstExpose(windowHandle(), &startupStep_);
    }
}

void frmMain::openNextStartupProfile() {
    if (startupQueue_.isEmpty()) return;
    if (isVisible() && !startupBuilt_) {
        // A window is built in one step and shown (and painted) in the next:
        // each step is half as long.
        startupBuilt_ = new frmMainSub;
        startupStep_.start();
        return;
    }
    modProfiles::OpenProfileAtStartup(startupQueue_.takeFirst(),
                                      ::ServerWindows::Of(std::exchange(startupBuilt_, nullptr).data()));
    if (startupQueue_.isEmpty()) return;
    startupStep_.start();
}

void frmMain::SetupTrayIcon() {
    if (trayIcon_) return;
    // Made also where the desktop has no tray now: the icon appears when one does.
    trayIcon_ = new TrayIcon(windowIcon(), QStringLiteral("%1 %2").arg(App::ProductName, App::Version),
                             tray_->menu(), this);
    connect(trayIcon_, &TrayIcon::clicked, this, &frmMain::ToggleFromTrayIcon);
    trayIcon_->Show();
}

void frmMain::ShowExitQuestion() {
    auto* question = new frmExit(this);
    question->show();
}

void frmMain::saveGeometry(bool withState) {
    const int state = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    if (withState) Registry::Set("WindowState", QString::number(state));
    // The size the window has when it is not maximized: a maximized size
    // kept here would put the next normal window off the screen.
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    Registry::Set("Width", QString::number(Twips::FromPixels(normal.width())));
    Registry::Set("Height", QString::number(Twips::FromPixels(normal.height())));
}

void frmMain::ExitVantor() {
    saveGeometry(true);
    if (frmMainSub* active = ActiveForm()) active->Features().chat->CHATLETShutDown();
    close();
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    closing_ = true;
    // Start-up profiles not open yet stay closed.
    startupQueue_.clear();
    delete startupBuilt_;
    // Every server window runs its own close: disconnect and chat client stop.
    for (frmMainSub* w : ServerWindows()) {
        QPointer<frmMainSub> window(w);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
        if (window) window->close();
    }
    saveGeometry(true);
    if (trayIcon_) trayIcon_->Hide();
    event->accept();
    QCoreApplication::quit();
}
