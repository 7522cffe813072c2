#pragma once
// The program's main window, one for the whole run: the ribbon with its
// backstage on top, an area below it that holds a server window for each
// opened profile (as windows or as tabs), the message bar and the status
// panes (connection, notices, shortcut keys, ping). It runs the start-up
// (sponsors, ribbon, tray icon, start-up profiles) and the exit, carries
// out every ribbon command on the server window in front, and keeps what
// serves the whole program: the tray icon and its menu with the balloons,
// the shortcut keys, the ping and overview timers of the active window, and
// the call-admin nudge. Lower folders speak to it through signals; it
// connects them as each server window is added.
#include "platform/KeyState.h"
#include "ribbon/RibbonCommands.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>
#include <memory>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QWindow;
class MessageBar;
class frmMainSub;
class frmTray;
class RibbonBar;
class RibbonControl;
class TrayIcon;

// The main window: a frame whose MDI area holds one server window per
// opened profile, with the status panes, the message bar and the timers that
// serve the active server window.
class frmMain : public QMainWindow, public RibbonHost {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    static frmMain* instance();

    // The start-up sequence: ribbon, looks, geometry, tray, tabs, start-up
    // profiles, first-start message, hot-key pane, top-most. Each step that
    // fails is skipped. A shown window is on screen before its start-up
    // profiles open: after its first paint they open on a zero timer, each
    // window built in one step and shown in the next, so that the window
    // answers meanwhile; a hidden one opens them at once.
    void MDIForm_Load();
    // Whether start-up profiles are still waiting to open.
    bool StartupProfilesPending() const { return !startupQueue_.isEmpty(); }
    // The exit routine: saves the window state, stops the active window's
    // chat client, closes every server window and ends the program.
    void ExitVantor() override;
    // The tray menu's Exit: asks first.
    void ShowExitQuestion();

    // The start-up's tray step: the icon with the program's picture and
    // name, the tray menu on its right button, a click toggling the window.
    void SetupTrayIcon();
    // Sends the main window to the tray, or brings it back from there. Where
    // the desktop has no tray the window is minimised instead, so that it
    // can always be brought back.
    void MinimizeToTray();
    // Whether the window was last sent to the tray (false at start).
    bool InTray() const { return inTray_; }
    // A click on the tray icon.
    void ToggleFromTrayIcon();
    // A mouse button on the tray icon: the right one pops the tray menu up
    // at the point; the others do nothing.
    void ShowTrayMenu(Qt::MouseButton button, const QPoint& globalPos);

    RibbonBar* GetRibbonBar() const { return ribbon_; }

    // The sponsor list of this start (filled when the answer came):
    // whether it gave a list, the five sponsor names and their links.
    bool sSponsorSucces = false;
    QString sSponsorName, sSponsorName2, sSponsorName3, sSponsorName4, sSponsorName5;
    QString sSponsorLink, sSponsorLink2, sSponsorLink3, sSponsorLink4, sSponsorLink5;
    // The same links by sponsor number 1 to 5; entry 0 stays empty.
    std::array<QString, 6> sSponsorLinkTable;
    // The first start-up step: asks for the maker's sponsor page and returns;
    // its answer fills the members above and adds the Sponsors group to the
    // ribbon. It gives up after 1.5 s; with no web host set it asks nothing,
    // and any failure leaves what was read so far. sponsorsRead tells the end.
    void FetchSponsors();
    // A command of the Sponsors group (2051 to 2056) opens its sponsor's
    // link in the browser; false for any other id.
    bool OpenSponsorLink(int id);
    bool bMainOnTop = false;
    // The hot-key poller: one look at the keyboard per tick; a chord acts
    // in the tick in which it goes down. Where the chords are grabbed from
    // the X server it runs only from a chord's press until its keys are up.
    QTimer tmrShortKeys;
    void tmrShortKeys_Timer();
    // Checking the shortcut keys on or off: the chords grabbed from the X
    // server where the key state is the X11 keymap and no other program
    // holds one of them, else the poller. Starting while checking already
    // leaves it as it is.
    void StartShortkeyChecking();
    void StopShortkeyChecking();
    bool ShortkeyChecking() const { return shortkeyGrabs_ || tmrShortKeys.isActive(); }
    // The preferences dialog's Apply: checking on, the hot-key switch starts
    // off; checking off, the pane says so.
    void ShortkeysApplied(bool checking);
    // Whether the chords arrive as X events (the grabs are held).
    bool ShortkeysGrabbed() const { return shortkeyGrabs_ != nullptr; }

    // ---- The ribbon's dispatch and state ---------------------------------------
    // Every command of the ribbon, the quick-access bar, the Tools popup and
    // the backstage: the row of the control's id, then the common end unless
    // the row ended the call.
    void ExecuteRibbonCommand(RibbonControl* control,
                              std::span<const RibbonCommandRow> rows = RibbonCommands());
    // What one control shows, by the rule of its id; then the hot-key poller
    // and pane from ShortkeysShutdown, whatever the control.
    void UpdateRibbonControl(RibbonControl* control);
    // The common end of every command: the game folders of [Directory] again.
    void LoadFromFilesForRibbon();
    // The game folders as last read, for the Join Game buttons.
    QString sJoinGame, sJoinGameUO, sJoinGame2, sJoinGame4, sJoinGame5;

    // The hot-key switch on or off, with the pane's words read now; the
    // poller acts on keys only while it is on.
    void ShortkeysENABLE();
    void ShortkeysDISABLE();
    // The ribbon's Shortkeys items: on, the keys are checked from now on
    // (ShortkeysShutdown "0") and the hot-key switch is on; off, the keys
    // are let go (ShortkeysShutdown "1") and the switch is off. The status
    // bar and an open preferences dialog show the new state.
    void SwitchShortkeys(bool on) override;
    bool ShortkeysOn() const { return shortkeysSwitch_ == 1; }
    // The in-game say window (Ctrl + Num *), its "Options" wired to the tray menu.
    void OpenIngame();
    // The hot-key pane's words in the language of this start.
    QString sShortkeysText = QStringLiteral("Shortkeys"), sNotCheckingText = QStringLiteral("Not checking"),
            sEnabledText = QStringLiteral("Enabled"), sDisabledText = QStringLiteral("Disabled");

    QWidget* RibbonOwner() override { return this; }
    // Always on Top: the flag, the window's place above the others.
    void SetMainOnTop(bool on) override;
    // The Windows programs the ribbon starts; a launcher that cannot start
    // shows "The program could not be started." on the message bar.
    bool StartWindowsProgram(const QString& program, const QStringList& args, const QString& folder) override;
    bool StartGameClient(const Preferences::Key& folder) override;
    // Status pane 1 shows the text for five seconds, then empties; a newer
    // notice replaces it and has its own five seconds.
    void ShowNotice(const QString& text) override;
    QTimer tmrNotice;

    // The current server window, or nullptr when none is open: callers then
    // do nothing.
    static frmMainSub* ActiveForm();

    // Puts a server window into the MDI area and shows it.
    QMdiSubWindow* AddServerWindow(frmMainSub* window);
    QList<frmMainSub*> ServerWindows() const;

    // Status-bar panes by index: 0 connection, 1 spring, 2 shortcut keys, 3 ping.
    void SetPaneText(int index, const QString& text);
    QString PaneText(int index) const;

    // Shows one message with a beep: title in bold, then the text (both
    // plain text), an optional "Troubleshoot..." button and a close button.
    // It goes to the message bar of the server window in front, or to the
    // main window's own bar under the ribbon while no server window is open.
    // The others below read and close that same bar.
    void CreateMessageBar(const QString& sError, const QString& sErrorMessage, bool sButton);
    bool MessageBarVisible() const;
    void HideMessageBar();
    QString MessageBarTitle() const;
    QString MessageBarText() const;

    // Whether a window with exactly this caption is loaded and visible.
    static bool IsLoadedAndVisible(const QString& name);

    // Starts the window shake that draws attention to a call-admin request.
    void StartNudge();

    QMdiArea* mdiArea() const { return mdi_; }

    // The tray menu whose entries the server windows enable and disable.
    frmTray* tray() const { return tray_; }
    // The tray icon once the start-up made it, else nullptr.
    TrayIcon* trayIcon() const { return trayIcon_; }

    // A balloon at the tray icon, where there is one, and kept as the last
    // balloon in any case: time-out in seconds, title, text (lines joined
    // by CR LF), icon (1 information, 2 warning, 3 critical).
    struct Balloon {
        int timeout = 0;
        QString title;
        QString text;
        int icon = 0;
    };
    void ShowBalloon(int timeout, const QString& title, const QString& text, int icon);
    Balloon LastBalloon() const { return lastBalloon_; }

    QTimer tmrServerOverview, tmrPing, tmrNudge;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

signals:
    // A button of the message bar (23001 "Troubleshoot...").
    void messageBarCommand(int id);
    // The sponsor page was asked for and the asking is over, answered or not.
    void sponsorsRead();

private:
    // The sponsor page's answer into the members and the ribbon.
    void readSponsors(const QByteArray& body);
    void CreateStatusPanes();
    // The ribbon's tips: margins of 2, at most 180 pixels wide.
    void SetupToolTips();
    void ShowPing();
    void tmrServerOverview_Timer();
    void tmrNudge_Timer();
    // The checking on or off by ShortkeysShutdown, and the hot-key pane.
    void ShowShortkeysState();
    void SetShortkeysSwitch(int on);
    // One look at the keyboard and the chords' actions, the keys of a chord
    // that arrived as an event counted down; false when this window went.
    bool CheckShortkeys(int pressedModifier = 0, int pressedKey = 0);
    int shortkeysSwitch_ = 0;     // 1: the hot keys act; never stored
    KeyState::Edges chordEdges_;  // the poller's own view of which chords went down
    bool shortkeyActing_ = false; // an action (with its announcement wait) is running
    // The chords' grabs while checking through X11 events.
    std::unique_ptr<KeyState::Hotkeys> shortkeyGrabs_;

    QMdiArea* mdi_ = nullptr;
    QList<QLabel*> panes_;
    MessageBar* messageBar_ = nullptr;
    // The bar CreateMessageBar and its readers use now.
    MessageBar* shownMessageBar() const;
    // What each server window last put into the connection pane; the active
    // window's is what the main window shows.
    QHash<const frmMainSub*, QString> paneTexts_;
    QObject* noticeContext_ = new QObject; // the receiver of the windows' notices
    void showActiveWindowNotices();
    void saveGeometry(bool withState);
    // The start-up's placement: the stored normal size, fitted with its
    // frame into the available area and centred, then maximized when the
    // window was left so.
    void placeAtStart();
    // The first-start box, centred over the shown window; once.
    void showFirstStartMessage();
    bool firstStartPending_ = false;
    void openStartupProfiles();
    QStringList startupQueue_;
    QTimer startupStep_;
    // The next start-up window, built a step before it is shown.
    QPointer<frmMainSub> startupBuilt_;
    void openNextStartupProfile();
    frmTray* tray_ = nullptr;
    RibbonBar* ribbon_ = nullptr;
    // The ribbon shows the active window's state and the settings: it is
    // asked again when either changes, when another window comes to the
    // front, and when a dialog closes.
    void requestRibbonUpdate();
    // A dialog of a server window (a game's settings, maps or gametype) and
    // the window it works on come to the front together: as the dialog is
    // activated or brought to the front, that window's tab becomes the
    // current one, so that the ribbon, the status bar and the dialog speak
    // of the same server. Any other window changes no tab.
    void focusWindowMoved(QWindow* focus);
    void showWindowOfDialog(QWidget* dialog);
    int settingsListener_ = 0;
    TrayIcon* trayIcon_ = nullptr;
    bool inTray_ = false;
    bool closing_ = false;
    Balloon lastBalloon_;
    int Flg1 = 0;
    QPoint nudgeStart_;
};
