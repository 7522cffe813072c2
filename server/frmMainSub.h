#pragma once
// The server window: one per opened profile, inside the main window. It is
// the hub that builds the window's connection (sockets, reply buffers, the
// game, in ServerConnection), its tabs (one page class each, which own their
// controls), its features and the right-hand column with the connection
// fields and the server overview, and wires them. Other windows do not reach
// it by its type: the registry of open windows (ServerWindows) hands out a
// window's connection (everything known of its server, the profile
// included: a profile is handed to it, ServerConnection::UseProfile) and its
// WindowContext (what only it does). Its fields show the connection's
// profile and hand it what the admin types. Only the main window (shell/)
// holds it as what it is.
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "server/WindowContext.h"
#include "server/connection/jobs/ConnectJob.h"
#include "server/connection/replies/ServerState.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>

// The window's features.
class AutoScreenshots;
class ConfigExecuter;
class NextMapNoticeSender;
class PlayerListMenus;
class PlayerModeration;
class ServerOverview;

// The connection, the tabs and what the window's operations name.
class ConsolePage;
class MessageBar;
class HistoryTab;
class IngameChatTab;
class LoggerPage;
class MessagingCenterPage;
class PlayerlistPage;
class ServerConnection;
class TeamStatusPage;
class UdpSocket;
struct PunkBusterDialogRequest;
struct frmMainSubTabMakers;
enum class AntiCheatState : int;
enum class RankedState : int;
enum class RconSent : int;
enum class RconLane : int;
struct RconReply;
namespace AdminControl {
struct Decoded;
} // namespace AdminControl
namespace PlayerList {
struct PlayerRecord;
}
namespace PlayerTarget {
struct Target;
enum class Outcome;
} // namespace PlayerTarget

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPoint;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;

class frmMainSub : public QWidget, public WindowContext, private ConnectJob::Window {
    Q_OBJECT
public:
    explicit frmMainSub(QWidget* parent = nullptr);
    ~frmMainSub() override;

    // The makers of the chat and history tabs (installed once at start).
    static void InstallTabs(frmMainSubTabMakers makers);

    // ---- What the main window reads ---------------------------------------------
    // The window's connection: everything known of its server.
    ServerConnection* Connection() const { return connection; }
    // The kicks and bans, and the look at the server before each.
    PlayerModeration* Moderation() const { return moderation; }
    // The window's own message bar, a box in the right-hand column under the
    // Connection group (see RightColumn): opening or closing it moves
    // nothing, neither the main window's tabs nor the window's own tabs,
    // page and groups. messageBarRequested shows it, messageBarHideRequested
    // hides it.
    MessageBar* WindowBar() const { return messageBar; }
    // The server overview with the ping meter (the main window's timer asks it).
    ServerOverview* Overview() const { return overview; }

private:
    ServerConnection* const connection;
    PlayerModeration* const moderation;
    MessageBar* messageBar = nullptr;

    // ---- The tabs ------------------------------------------------------------------
    // Other windows reach them through Features() (tests find a page by its
    // type, a control by its name).
    QTabWidget* ts1 = nullptr;
    ConsolePage* const consolePage;
    IngameChatTab* const ingameChatPage;
    PlayerlistPage* const playerlistPage;
    HistoryTab* const historyPage;
    LoggerPage* const loggerPage;
    MessagingCenterPage* const messagingCenterPage;
    TeamStatusPage* const teamStatusPage;
    // ---- The features: the next-map notice, the config executer and
    // PunkBuster's automatic screenshots (other windows reach them through
    // Features()) ----
    NextMapNoticeSender* const nextMapNotice;
    ConfigExecuter* const configExecuter;
    AutoScreenshots* const autoScreenshots;

    ServerOverview* const overview;

    // The tabs' controls that the window uses (the pages own them).
    QPlainTextEdit *txtConsole = nullptr, *txtIngameChat = nullptr;
    QCheckBox *ckPlayerlistPRefresh = nullptr, *ckPlayerlistPBRefresh = nullptr;
    QLineEdit *txtPlayerlistPRefresh = nullptr, *txtPlayerlistPBRefresh = nullptr,
              *txtPlayerlistPDelay = nullptr;

    // ---- The right-hand column ------------------------------------------------------
    QGroupBox *frameConnection = nullptr, *frameACConnection = nullptr;
    QLineEdit *txtServerIP = nullptr, *txtServerPORT = nullptr, *txtServerRCON = nullptr,
              *txtServerNAME = nullptr;
    QLineEdit *txtACServerIP = nullptr, *txtACServerPORT = nullptr, *txtACServerNAME = nullptr;

public:
    // ---- Helpers other parts of the window use ------------------------------
    // The profile folder: <program>/Profiles/<name> or <program>/ProfilesAC/<name>;
    // empty while the window has no profile.
    QString ProfileFolder() const override;
    // A text of the window's vocabulary (connection, failure and status
    // messages), read once when the window is made.
    QString WindowText(const QString& key) const override { return windowTexts_.value(key); }
    WindowFeatures Features() const override;
    void Run(WindowOperation operation) override;
    void Run(WindowOperation operation, std::function<void()> done) override;

signals:
    // What the window asks of the main window that hosts it.
    void paneTextChanged(int pane, const QString& text);
    // The window's message bar shows the message, or closes.
    void messageBarRequested(const QString& title, const QString& text, bool troubleshoot);
    void messageBarHideRequested();
    void balloonRequested(int timeout, const QString& title, const QString& text, int icon);
    // The config files the server listed, for the ribbon's config list.
    void configListFilled(const QStringList& entries);
    void activateRequested();        // bring this window to the front
    void closeMainWindowRequested(); // end the program the ordinary way
    void defaultSizeRequested();     // the main window back to its default size
    void minimizeToTrayRequested();  // the main window to the tray ("/mini")
    void joinServerRequested();      // start the game client on this server
    // A player list asks for a PunkBuster dialog (shown modally).
    void punkBusterDialogRequested(const PunkBusterDialogRequest& request);
    // A player called an admin: shake the main window (where it may).
    void nudgeRequested();
    // Something the main window shows of this window may have changed: its
    // connection or what it knows of the server (ServerConnection::
    // stateChanged), auto-screenshots, next-map notice, config listing or
    // caption, or whether its console or chat holds text or a selection.
    // The ribbon follows it.
    void stateChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- Operations (other windows run them through Run) ---------------------
    void DisconnectServer();
    void Form_Resize();
    void ConnectServer();
    // "/quit": ends the program as closing the main window does.
    void EndProgram();
    void JoinServer();

    // The right-hand column's connect counters.
    QProgressBar *pbConnectProcess = nullptr, *pbConnectRetryCount = nullptr;

    // The connect (a job of the window) and what it finds.
    QPointer<ConnectJob> connectJob_;
    // The connect's window side (ConnectJob::Window).
    void ShowConnectCounters(int step, int retries) override;
    void ShowFound(const ConnectAction& found) override;
    void ConnectStepped() override;
    // The connect ended: the window shows how.
    void connectEnded(const ConnectJob& job, const RconAction::Result& result);
    void ConnectFailed(const QString& statusText, const QString& statusDetail, const QString& errorTitle,
                       const QString& errorText);
    // failure: how; silentAfter: the question left unanswered after others
    // were answered (empty: none); asked: the question asked last.
    void connectFailedFor(ConnectFailure failure, const QString& silentAfter = {}, const QString& asked = {});
    void completeConnection();
    void DetectGame(const QString& value);
    void ShowRankedStatus();
    void DenyAdminControlAccess();
    void SetPasswordState(bool isPublic);
    void SetVacState(const QString& value);
    void SetAntiCheatState(const QString& value);
    void SetPunkBusterState(const QString& value);
    void noPunkBusterList();
    // Ends the connect process; what the window's parts asked meanwhile
    // goes now when connected, else is told it was not sent.
    void stopConnectProcess(bool connected = false);
    void resetConnection(bool lost);
    void ConnectionLost();
    // Shows a status: the main window's connection pane and the
    // connection's status text (lblStatusBar).
    void ShowStatus(const QString& text);
    QString connectionStatus_;
    QString unrecognisedGame_; // the game answer that named none of the games

    // The window's pop-up menus (never shown as a menu bar) of the say box,
    // the player lists, the team status and the history.
    QMenu *mnuCommunicationOptions = nullptr, *mnuPlayerlistP = nullptr, *mnuPlayerlistPB = nullptr,
          *mnuTeamStatusOptions = nullptr, *mnuHistoryPB = nullptr;
    // What the player lists' menus do (built once the menus are).
    PlayerListMenus* playerListMenus_ = nullptr;

    // The say box's player menu: six arrays of items (add to the message,
    // send PM, get playerinfo, kick, temporary ban, ban; element 0 of each
    // named mnuAddPlayer ... mnuBanPlayer, element i with i appended),
    // element 0 a separator under the title, element i the same player in
    // each. Items are made on first use and afterwards only hidden.
    QList<QAction*> sayBoxItems_[6];
    // Asks a fresh "status" and, once it has ended, rebuilds the say box's
    // player menu from it; then done (also when the status did not come).
    void GetPlayerlistForCommunication(std::function<void()> done = {});
    // Rebuilds the menu from a status reply (nothing: no players).
    void communicationMenuFrom(const std::optional<QString>& reply);
    // The say box's players as its menu was last built, in item order
    // (nullptr until it was first built).
    std::unique_ptr<QList<PlayerTarget::Target>> sayBoxTargets_;

    void Form_Load();
    // The right-hand column, ready for the window's layout.
    QWidget* buildRightColumn();
    void buildMenus();
    void wireCommunication();
    void communicationItem_Click(int array, int index);
    void wireConnection();
    void wireStateChanges();
    // The overview as a window that never connected shows it.
    void showOverviewNotConnected();
    void ts1_Change(int index);
    // What a console slash command asks of the window (ConsolePage::WindowAction).
    void runConsoleAction(int action);
    void txtACServerNAME_Change(const QString& text);
    // A field of the Connection groups and the profile's value it shows.
    struct ProfileField {
        QLineEdit* frmMainSub::*field;
        QString ConnectionProfile::*value;
    };
    static std::span<const ProfileField> profileFields();
    // The Connection groups show the connection's profile: the ordinary or
    // the Admin Control one, each field with its value.
    void showProfile();
    // The admin typed into one of the Connection groups' fields: the
    // connection's profile takes it.
    void profileFieldEdited(QString ConnectionProfile::*value, const QString& text);

    // The features' signals to the window's.
    void wireFeatures();

    QHash<QString, QString> windowTexts_;
    // The message bar told of a silence, or of actions waiting long: once
    // per run of them.
    bool unansweredTold_ = false, actionsWaitingTold_ = false;
};
