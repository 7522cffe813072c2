#include "shell/frmMain.h"

#include "chat/frmSettingsIngameChat.h"
#include "chat/frmSettingsLog.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/Twips.h"
#include "core/modINIFile.h"
#include "core/modMultiLanguage.h"
#include "core/modPing.h"
#include "dialogs/RegisterDialogs.h"
#include "platform/App.h"
#include "platform/ImageLists.h"
#include "platform/MessageBar.h"
#include "platform/TrayIcon.h"
#include "platform/UdpSocket.h"
#include "platform/ribbon/RibbonBar.h"
#include "profiles/ProfileStore.h"
#include "punkbuster/MultiServerBan.h"
#include "punkbuster/PunkBusterDialogOpener.h"
#include "server/ServerWindows.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSub.h"
#include "server/overview/ServerOverview.h"
#include "server/players/PunkBusterRequest.h"
#include "server/players/frmIngame.h"
#include "shell/GameLaunch.h"
#include "shell/JoinAction.h"
#include "shell/ServerWindowTabs.h"
#include "shell/frmSettingsGameDirectories.h"
#include "shell/frmShortkeys.h"
#include "shell/frmTray.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWindow>

namespace {
frmMain* g_main = nullptr;

// 15000 x 8500 twips at 15 twips a pixel.
constexpr int kMinWidth = 1000;
constexpr int kMinHeight = 566;
} // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    InstallServerWindowTabs();
    RegisterDialogs();
    frmSettingsGameDirectories::Register();
    frmShortkeys::Register(this, [this](bool checking) { ShortkeysApplied(checking); });
    PunkBusterDialogOpener::Register();
    frmSettingsIngameChat::Register();
    frmSettingsLog::Register();
    // The multi-server ban reads the stored profiles.
    MultiServerBan::SetProfileSource({.list = [] { return ProfileStore::List(); },
                                      .read =
                                          [](const QString& name) {
                                              const ProfileStore::Profile p = ProfileStore::Read(name);
                                              return MultiServerBan::Server{.ip = p.ip,
                                                                            .port = p.port,
                                                                            .password = p.password,
                                                                            .game = p.game};
                                          }});
    setObjectName("frmMain");
    setWindowTitle(QStringLiteral("%1 %2").arg(App::ProductName, App::Version));
    setMinimumSize(kMinWidth, kMinHeight);
    // The program's picture: the window, its task-bar entry and the tray icon.
    setWindowIcon(QIcon(ImageLists::Icon(QStringLiteral("PROGRAM"))));

    auto* central = new QWidget(this);
    auto* v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    // The main window's own bar, for what belongs to no server window while
    // none is open; a server window shows its messages in a bar of its own.
    messageBar_ = new MessageBar(central);
    connect(messageBar_, &MessageBar::commandClicked, this, &frmMain::messageBarCommand);
    v->addWidget(messageBar_);

    mdi_ = new QMdiArea(central);
    mdi_->setObjectName("mdiArea");
    mdi_->setViewMode(QMdiArea::TabbedView);
    mdi_->setTabsClosable(true);
    mdi_->setDocumentMode(true);
    v->addWidget(mdi_, 1);
    setCentralWidget(central);

    CreateStatusPanes();
    tray_ = new frmTray(this);
    connect(tray_, &frmTray::toggleWindowClicked, this, &frmMain::MinimizeToTray);
    connect(tray_, &frmTray::exitClicked, this, &frmMain::ShowExitQuestion);
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) {
        // The current window stays current while the program is in the background.
        QMdiSubWindow* sub = mdi_->currentSubWindow();
        if (auto* w = sub ? qobject_cast<frmMainSub*>(sub->widget()) : nullptr) {
            ::ServerWindows::SetActive(::ServerWindows::OfWidget(w));
            showActiveWindowNotices();
        }
        requestRibbonUpdate();
    });
    settingsListener_ = modINIFile::AddChangeListener([this](const QString&) { requestRibbonUpdate(); });
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &frmMain::focusWindowMoved);
    DialogRegistry::SetBroughtToFront([this](QWidget* dialog) { showWindowOfDialog(dialog); });
    // New server windows are made here and come into the MDI area.
    ::ServerWindows::SetHost({.make = [] { return new frmMainSub; },
                              .show =
                                  [this](const ServerWindow& w) {
                                      if (auto* window = qobject_cast<frmMainSub*>(w.Widget()))
                                          AddServerWindow(window);
                                  }});

    tmrServerOverview.setInterval(2000);
    connect(&tmrServerOverview, &QTimer::timeout, this, &frmMain::tmrServerOverview_Timer);
    tmrServerOverview.start();
    tmrPing.setInterval(1000);
    connect(&tmrPing, &QTimer::timeout, this, &frmMain::ShowPing);
    tmrPing.start();
    tmrNudge.setInterval(1);
    // Fast enough for a chord pressed briefly, and still a small load.
    tmrShortKeys.setInterval(15);
    connect(&tmrShortKeys, &QTimer::timeout, this, &frmMain::tmrShortKeys_Timer);
    connect(&tmrNudge, &QTimer::timeout, this, &frmMain::tmrNudge_Timer);
    // The start-up profiles open one per step: on a zero single-shot timer,
    // so that the window system and the other timers have their turn
    // between two. It is started only while a profile waits to open.
    startupStep_.setSingleShot(true);
    startupStep_.setInterval(0);
    connect(&startupStep_, &QTimer::timeout, this, &frmMain::openNextStartupProfile);
    tmrNotice.setSingleShot(true);
    tmrNotice.setInterval(5000);
    connect(&tmrNotice, &QTimer::timeout, this, [this] { SetPaneText(1, QString()); });

    resize(kMinWidth, kMinHeight);
    g_main = this;
}

frmMain::~frmMain() {
    modINIFile::RemoveChangeListener(settingsListener_);
    delete startupBuilt_;
    // The server windows go after this window's own members: nothing they
    // say on the way out may reach them.
    delete noticeContext_;
    noticeContext_ = nullptr;
    // The server windows close while the base classes take the main window
    // apart; their activation must not reach this object any more.
    mdi_->disconnect(this);
    if (g_main == this) {
        g_main = nullptr;
        ::ServerWindows::SetHost({});
        DialogRegistry::SetBroughtToFront({});
    }
}

frmMain* frmMain::instance() {
    return g_main;
}

void frmMain::CreateStatusPanes() {
    const struct {
        int id;
        const char* text;
        const char* tip;
        bool stretch;
    } panes[] = {{22010, "Connection status", "Connection status", true},
                 {0, "", "", true},
                 {22030, "Shortkeys", "Shortkeys", false},
                 {22031, "0", "Ping", false}};
    statusBar()->setVisible(true);
    int index = 0;
    for (const auto& p : panes) {
        auto* pane = new QLabel(QString::fromLatin1(p.text), this);
        pane->setObjectName(QStringLiteral("pane%1").arg(index++));
        pane->setProperty("paneId", p.id);
        pane->setToolTip(QString::fromLatin1(p.tip));
        pane->setTextFormat(Qt::PlainText);
        pane->setContentsMargins(8, 0, 8, 0);
        if (p.stretch)
            statusBar()->addWidget(pane, 1);
        else
            statusBar()->addPermanentWidget(pane);
        panes_.append(pane);
    }
}

frmMainSub* frmMain::ActiveForm() {
    return qobject_cast<frmMainSub*>(::ServerWindows::Active().Widget());
}

QMdiSubWindow* frmMain::AddServerWindow(frmMainSub* window) {
    QMdiSubWindow* sub = mdi_->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(window->windowIcon());
    connect(window, &QWidget::windowIconChanged, sub, &QWidget::setWindowIcon);
    // Everything a server window asks of the main window comes through here.
    // The connection pane shows the active window's state; the others keep
    // theirs until they come to the front. Each window shows its messages in
    // its own bar; the one in front says so with a beep as well.
    paneTexts_[window] = window->Connection()->StatusText();
    connect(window, &frmMainSub::paneTextChanged, noticeContext_,
            [this, window](int pane, const QString& text) {
                if (pane == 0) {
                    paneTexts_[window] = text;
                    if (ActiveForm() != window) return;
                }
                SetPaneText(pane, text);
            });
    connect(window, &frmMainSub::messageBarRequested, noticeContext_, [window] {
        if (ActiveForm() == window) QApplication::beep();
    });
    connect(window->WindowBar(), &MessageBar::commandClicked, this, &frmMain::messageBarCommand);
    connect(window, &frmMainSub::stateChanged, noticeContext_, [this, window] {
        if (ActiveForm() != window) return;
        requestRibbonUpdate();
        tray_->ShowWindow(window);
    });
    connect(window, &QObject::destroyed, noticeContext_, [this, window] {
        paneTexts_.remove(window);
        // The window that comes to the front in its place is known once the
        // MDI area has settled.
        QTimer::singleShot(0, this, &frmMain::showActiveWindowNotices);
    });
    connect(window, &frmMainSub::balloonRequested, this, &frmMain::ShowBalloon);
    connect(window, &frmMainSub::configListFilled, this,
            [this](const QStringList& entries) { FillConfigList(GetRibbonBar(), entries); });
    connect(window, &frmMainSub::minimizeToTrayRequested, this, [this] {
        if (!inTray_) MinimizeToTray();
    });
    connect(window, &frmMainSub::joinServerRequested, this,
            [window] { GameLaunch::JoinServer(QPointer<frmMainSub>(window)); });
    connect(window, &frmMainSub::activateRequested, this, [this, sub] { mdi_->setActiveSubWindow(sub); });
    connect(window, &frmMainSub::closeMainWindowRequested, this, &QWidget::close);
    connect(window, &frmMainSub::defaultSizeRequested, this, [this] {
        setWindowState(Qt::WindowNoState);
        resize(kMinWidth, kMinHeight);
    });
    connect(window, &frmMainSub::punkBusterDialogRequested, this,
            [this, window](const PunkBusterDialogRequest& request) {
                PunkBusterDialogOpener::Open(request, ServerWindows::OfWidget(window), this);
            });
    // A shake moves the window: only one in its normal state.
    connect(window, &frmMainSub::nudgeRequested, this, [this] {
        if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) StartNudge();
    });
    SetPaneText(0, window->Connection()->StatusText());
    // The main window's bar would stand above the window tabs: a message of
    // the time before the first window closes as the window comes.
    messageBar_->hide();
    window->show();
    sub->showMaximized();
    mdi_->setActiveSubWindow(sub);
    ::ServerWindows::SetActive(::ServerWindows::OfWidget(window));
    tray_->ShowWindow(window);
    return sub;
}

QList<frmMainSub*> frmMain::ServerWindows() const {
    QList<frmMainSub*> out;
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (auto* w = qobject_cast<frmMainSub*>(sub->widget())) out << w;
    return out;
}

void frmMain::SetPaneText(int index, const QString& text) {
    if (index >= 0 && index < panes_.size()) panes_[index]->setText(text);
}

void frmMain::ShowNotice(const QString& text) {
    SetPaneText(1, text);
    tmrNotice.start();
}

QString frmMain::PaneText(int index) const {
    return index >= 0 && index < panes_.size() ? panes_[index]->text() : QString();
}

void frmMain::CreateMessageBar(const QString& sError, const QString& sErrorMessage, bool sButton) {
    shownMessageBar()->ShowMessage(sError, sErrorMessage, sButton);
    QApplication::beep();
}

MessageBar* frmMain::shownMessageBar() const {
    frmMainSub* w = ActiveForm();
    return w ? w->WindowBar() : messageBar_;
}

void frmMain::requestRibbonUpdate() {
    if (ribbon_) ribbon_->requestUpdate();
}

void frmMain::focusWindowMoved(QWindow* focus) {
    if (focus)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == focus) showWindowOfDialog(w);
    requestRibbonUpdate();
}

void frmMain::showWindowOfDialog(QWidget* dialog) {
    const QWidget* window = WindowOfDialog(dialog).Widget();
    if (!window) return;
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (sub->widget() == window && sub != mdi_->currentSubWindow()) {
            mdi_->setActiveSubWindow(sub);
            // The tab's window asks to be activated as its tab comes to the
            // front: the dialog stays the one in front.
            dialog->window()->activateWindow();
        }
}

void frmMain::showActiveWindowNotices() {
    requestRibbonUpdate();
    frmMainSub* w = ActiveForm();
    tray_->ShowWindow(w);
    if (!w || !paneTexts_.contains(w)) {
        if (ServerWindows().isEmpty()) {
            SetPaneText(0, QStringLiteral("Connection status"));
            messageBar_->hide();
        }
        return;
    }
    SetPaneText(0, paneTexts_.value(w));
}

bool frmMain::MessageBarVisible() const {
    return shownMessageBar()->Shown();
}
void frmMain::HideMessageBar() {
    shownMessageBar()->hide();
}
QString frmMain::MessageBarTitle() const {
    return shownMessageBar()->Title();
}
QString frmMain::MessageBarText() const {
    return shownMessageBar()->Text();
}

bool frmMain::IsLoadedAndVisible(const QString& name) {
    return ::ServerWindows::IsLoadedAndVisible(name);
}

void frmMain::ShowPing() {
    frmMainSub* active = ActiveForm();
    if (!active || active->Connection()->Game() == Games::kNotConnected) {
        SetPaneText(3, QStringLiteral("-"));
        return;
    }
    // The address the console socket really talks to (an Admin Control
    // window has no address field of its own).
    QString address = active->Connection()->UDPClient->RemoteHostIP();
    if (address.isEmpty()) address = active->Connection()->ServerAddress();
    modPing::PingAddress(this, address, [this](qint32, const modPing::EchoReply& reply) {
        if (reply.Status == modPing::StatusNotAllowed) {
            // Not a slow server: this system sends no echo for the program.
            SetPaneText(3, modMultiLanguage::Text("General", "NotApplicableShort", "n/a"));
            panes_[3]->setToolTip(
                QStringLiteral("Ping: this system does not let the program send ICMP echoes (see the "
                               "net.ipv4.ping_group_range setting)."));
            return;
        }
        panes_[3]->setToolTip(QStringLiteral("Ping"));
        // No echo: "999", never the zero of an untouched reply.
        const bool answered = reply.Status == modPing::StatusSuccess;
        SetPaneText(3, !answered || reply.RoundTripTime > 998 ? QStringLiteral("999")
                                                              : QString::number(reply.RoundTripTime));
    });
}

void frmMain::tmrServerOverview_Timer() {
    frmMainSub* active = ActiveForm();
    if (active && active->Connection()->Game() != Games::kNotConnected) active->Overview()->Query();
}

void frmMain::ShowBalloon(int timeout, const QString& title, const QString& text, int icon) {
    lastBalloon_ = {timeout, title, text, icon};
    if (!trayIcon_) return;
    // The time-out is in seconds; the tray takes milliseconds.
    const QSystemTrayIcon::MessageIcon kind = icon == 1   ? QSystemTrayIcon::Information
                                              : icon == 2 ? QSystemTrayIcon::Warning
                                              : icon == 3 ? QSystemTrayIcon::Critical
                                                          : QSystemTrayIcon::NoIcon;
    trayIcon_->ShowMessage({.title = title,
                            .text = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")),
                            .icon = kind,
                            .timeoutMs = qMax(0, timeout) * 1000});
}

void frmMain::MinimizeToTray() {
    if (!inTray_) {
        if (TrayIcon::Available())
            hide(); // the icon stays to bring it back
        else
            showMinimized();
        inTray_ = true;
    } else {
        // Back as it was: maximised stays maximised.
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        raise();
        activateWindow();
        inTray_ = false;
    }
    if (ribbon_) ribbon_->updateGeometry();
}

void frmMain::ToggleFromTrayIcon() {
    MinimizeToTray();
}

void frmMain::ShowTrayMenu(Qt::MouseButton button, const QPoint& globalPos) {
    if (button == Qt::RightButton) tray_->menu()->popup(globalPos);
}

void frmMain::StartNudge() {
    tmrNudge.start();
}

void frmMain::tmrNudge_Timer() {
    // Moves in twips, the same on both axes; step 25 puts the window back.
    static const int moves[25] = {30,  -45, 60,   -75, 90,  -105, 105,  -75, 90,   -135, 90,   -105, 135,
                                  -90, 75,  -150, 105, -75, 90,   -105, 135, -150, 180,  -150, 195};
    if (Flg1 > 25) return;
    if (Flg1 == 0) nudgeStart_ = pos();
    if (Flg1 < 25) {
        const int d = Twips::Pixels(moves[Flg1]);
        move(pos() + QPoint(d, d));
        ++Flg1;
        return;
    }
    move(nudgeStart_);
    Flg1 = 0;
    tmrNudge.stop();
}

void frmMain::OpenIngame() {
    const bool open = frmIngame::Instance();
    frmIngame* window = frmIngame::Open();
    if (open) return;
    QMenu* menu = tray_->menu();
    connect(window, &frmIngame::trayMenuRequested, menu, [menu](const QPoint& at) { menu->popup(at); });
}
