#pragma once
// The server window: one per opened profile, inside the main window. It is
// the hub other windows reach by the names below: its connection (sockets,
// reply buffers, the game and the Admin Control rights, in ServerConnection),
// its tabs (one page class each, which own their controls) and the right-hand
// column with the connection fields and the server overview. Other windows
// reach the active one through frmMainSub::Active().
#include "platform/ElidedLabel.h"
#include "server/connection/ConnectProcess.h"
#include "server/connection/ServerConnection.h"
#include "server/connection/ServerState.h"
#include "server/frmMainSubTabs.h"
#include "server/players/PlayerListReply.h"
#include "server/players/PlayerTarget.h"
#include "server/players/PunkBusterRequest.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class ConsolePage;
class LoggerPage;
class MessagingCenterPage;
class PlayerlistPage;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPoint;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TeamStatusPage;
class UdpSocket;
class ucManualClientManagement;

namespace AdminControl {
struct Decoded;
}
namespace ServerStatus {
struct Overview;
}

class ReplyChannel;
class frmMainSub : public QWidget {
    Q_OBJECT
public:
    explicit frmMainSub(QWidget* parent = nullptr);
    ~frmMainSub() override;

    // ---- The open server windows ---------------------------------------------
    // The active window: the one the main window last activated, else the
    // only open one, else nullptr (callers then do nothing).
    static frmMainSub* Active();
    static void SetActive(frmMainSub* window);
    // Every open server window, in the order they were made.
    static QList<frmMainSub*> Windows();
    // Whether a window with exactly this caption is loaded and visible: the
    // server windows in the order they were opened, then the other windows;
    // the first with this caption decides.
    static bool IsLoadedAndVisible(const QString& caption);
    // Who puts a new server window on screen; the main window installs itself.
    using Host = std::function<void(frmMainSub*)>;
    static void SetHost(Host host);
    static bool HasHost();
    // Shows a new window through the host; false when there is none.
    static bool Show(frmMainSub* window);
    // The makers of the chat and history tabs (installed once at start).
    static void InstallTabs(frmMainSubTabMakers makers);
    // A list view as the window's lists look.
    static QTreeWidget* NewListView(const char* name);

    // ---- The connection ---------------------------------------------------------
    ServerConnection* const connection;

    // ---- Shared state (the connection's, under the names other windows use) ----
    QString& Tag;                  // game code, or Games::kNotConnected
    QString& lblGameTag;           // the profile's Game key (empty for Admin Control)
    bool& ckACEnabled;             // opened from an Admin Control file
    QString& lblACRcon;            // the Admin Control file's rcon password
    QString& txtFileID;            // Admin Control file id; "none": no server-side check
    QString& txtAC_FileContent;    // the decoded Admin Control file
    QStringList& lstACFileContent; // its lines from the file id on
    bool& ckColorNames;            // strip colour codes from console replies (during connect)
    QString& txtConsoleCommands;   // the reply buffer of the console socket
    QString& sPlayerlistBuffer;    // the reply buffers of the other sockets
    QString& sLoggerStatusBuffer;
    QString& sLoggerPBBuffer;
    QString& sIncidentalBuffer;
    UdpSocket *const UDPClient, *const UDPPlayerlist, *const UDPPlayerLogger, *const UDPIncidental,
                                                                                  *const UDPSilentData,
                                                                                      *const UDPNextMapNotify;
    QTimer& tmrConnectProcess;

    QString lblProfile; // profile name ("<file> (LIMITED CONTROL)" for Admin Control)
    int ckAC_IC = 1, ckAC_IC_Welcome = 1, ckAC_IC_BW_Warn = 1, ckAC_IC_BW_Kick = 1, ckAC_IC_BW_Ban = 1,
        ckAC_IC_AD_Warn = 1, ckAC_IC_AD_Kick = 1, ckAC_IC_AD_Ban = 1, ckAC_IC_CallAdmin = 1,
        ckAC_NextMapNotify = 1;        // rights: all 1 for an ordinary profile
    QString lblCurrentRankedStatusTag; // "2" ranked, "3" unranked, "0" unknown, "" disconnected
    QString lblCurrentMapStatusTag;    // "<map>:<gametype>"
    QString imgSO_TypeTag;             // the server's g_password ("" public)
    QString lblStatusBar;              // last status text
    // The anti-cheat as the connect found it and the status bar's icon.
    AntiCheatState imgSO_AntiCheatTag = AntiCheatState::Unknown;
    StatusBarIcon lblStatusBarIcon = StatusBarIcon::NotConnected;

    // Public variables.
    QString PBGetSS;
    bool bPB_AutoSS = false;
    ReplyChannel* autoScreenshotsChannel = nullptr; // the state's question and answer
    QString sCurrentGametype;
    bool bIngameChatDebug = false;

    // ---- The tabs ------------------------------------------------------------------
    QTabWidget* ts1 = nullptr;
    ConsolePage* const consolePage;
    IngameChatTab* const ingameChatPage;
    PlayerlistPage* const playerlistPage;
    HistoryTab* const historyPage;
    LoggerPage* const loggerPage;
    MessagingCenterPage* const messagingCenterPage;
    TeamStatusPage* const teamStatusPage;
    QWidget *tcpConsole, *tcpIngameChat, *tcpPlayerlist, *tcpHistory, *tcpStatusLogger, *tcpTeamStatus,
        *TabControlPage1;

    // The tabs' controls, under the names other windows use.
    QPlainTextEdit* txtConsole = nullptr;
    QComboBox* cbCommand = nullptr;
    QPushButton *cmdConsoleClear = nullptr, *cmdStatus = nullptr, *cmdServerInfo = nullptr,
                *cmdSystemInfo = nullptr, *cmdTeamstatus = nullptr;

    QPlainTextEdit* txtIngameChat = nullptr;
    QComboBox* cbCommunicationSay = nullptr;
    QPushButton *cmdIngameChatClear = nullptr, *cmdCommunicationAdd = nullptr,
                *cmdCommunicationSend = nullptr;

    QTabWidget* tsPlayerlist = nullptr;
    QTreeWidget *lvPlayerlistP = nullptr, *lvPlayerlistPB = nullptr;
    QPushButton *cmdPlayerlistPGetInfo = nullptr, *cmdPlayerlistPBGetInfo = nullptr;
    QCheckBox *ckPlayerlistPRefresh = nullptr, *ckPlayerlistPBRefresh = nullptr;
    QLineEdit *txtPlayerlistPRefresh = nullptr, *txtPlayerlistPBRefresh = nullptr,
              *txtPlayerlistPDelay = nullptr;
    QProgressBar *pbPlayerlistPRefresh = nullptr, *pbPlayerlistPBRefresh = nullptr;
    ucManualClientManagement* ucManualClientManagement1 = nullptr;
    QComboBox* cbPlayerlistPReason = nullptr;
    QCheckBox* ckPlayerlistPNoReason = nullptr;
    QPushButton *cmdPlayerlistPUnban = nullptr, *cmdPlayerlistPBUnban = nullptr;

    QTabWidget* tsHistory = nullptr;
    QTreeWidget *lvKickCenter = nullptr, *lvPunkBuster = nullptr, *lvIngameChat = nullptr;
    QPushButton *cmdClearAllKC = nullptr, *cmdDeleteKC = nullptr, *cmdUnbanKC = nullptr,
                *cmdClearAllPB = nullptr, *cmdDeletePB = nullptr, *cmdClearAllIC = nullptr,
                *cmdDeleteIC = nullptr;

    QProgressBar* pbPlayerLoggerEnable = nullptr;
    QCheckBox *ckPlayerLoggerLogPB = nullptr, *ckPlayerLoggerLogIngameChat = nullptr;
    QLabel* lblPlayerLoggerLogIngameChatState = nullptr;
    QWidget* ucMessagingCenter = nullptr;

    QTreeWidget* lvTeamStatus = nullptr;
    QPushButton *cmdGetTeamStatus = nullptr, *cmdTeamStatusOptions = nullptr;

    // ---- The right-hand column ------------------------------------------------------
    QGroupBox *frameConnection = nullptr, *frameACConnection = nullptr;
    QLineEdit *txtServerIP = nullptr, *txtServerPORT = nullptr, *txtServerRCON = nullptr,
              *txtServerNAME = nullptr;
    QLabel *lblServerIP = nullptr, *lblServerPORT = nullptr, *lblServerRCON = nullptr,
           *lblCommunicationName = nullptr;
    QLineEdit *txtACServerIP = nullptr, *txtACServerPORT = nullptr, *txtACServerNAME = nullptr;
    QLabel *lblACServerIP = nullptr, *lblACServerPORT = nullptr, *lblACServerNAME = nullptr;

    QGroupBox* frameServerOverview = nullptr;
    QLabel *picMaps = nullptr, *imgSO_Type = nullptr, *imgSO_AntiCheat = nullptr, *imgSO_Mods = nullptr,
           *imgSO_Pure = nullptr;
    // The overview's lines: a text too long for the column ends in "…" and
    // shows whole as the tooltip.
    ElidedLabel *lblGame = nullptr, *lblSOHostname = nullptr, *lblCurrentMapStatus = nullptr,
                *lblCurrentPlayersStatus = nullptr, *lblCurrentRankedStatus = nullptr;
    QLabel* lblHostname = nullptr;

    QProgressBar *pbConnectProcess = nullptr, *pbConnectRetryCount = nullptr, *pbNextMapNotify = nullptr;

    // Pop-up menus (never shown as a menu bar).
    QMenu *mnuCommunicationOptions = nullptr, *mnuPlayerlistP = nullptr, *mnuPlayerlistPB = nullptr,
          *mnuTeamStatusOptions = nullptr, *mnuHistoryPB = nullptr;

    // ---- Timers ------------------------------------------------------------
    QTimer &tmrConsoleStatus, &tmrPlayerlistPRefresh, &tmrPlayerlistPBRefresh, &tmrPlayerLoggerEnable,
        &tmrIngameChat, &tmrNextMapNotify, &tmrExecuterSet;
    QTimer tmrLoadSettings, tmrPB_AutoSS, tmrPingMeter;

    // ---- Public members ----------------------------------------------------
    void SendForConnection(const QString& CMD);
    void SendFunction(const QString& sSendFunction, const QString& sFunctionText);
    // True when the command went out (callers may ignore it).
    bool SendCommand(const QString& CMD);
    // The same, telling whether it went out and, if not, why: a caller that
    // reports a run of commands names what did not go out. A refusal has
    // shown its permission box already; not connected, its console line.
    ServerConnection::Sent Send(const QString& CMD);
    void DisconnectServer();
    void SendForPlayerlist(const QString& CMD);
    void cmdPlayerlistPBGetInfo_Click();
    QString GetPlayerListPB();
    void WritePlayerlistKickHistory(const QString& sType, const QString& sID, const QString& sGUID,
                                    const QString& sPlayer, const QString& sAddress, const QString& sReason,
                                    const QString& sPvtReason, const QString& sMinutes);
    void HistoryPB();
    void SendSilentData();
    void SendForPlayerLogger(const QString& CMD);
    void HistoryKICK();
    void HistoryIC();
    void WriteIngameChatHistory(const QString& sType, const QString& sPlayer, const QString& sKickedFor,
                                const QString& sWarnings);
    void tmrIngameChat_Timer();
    void Form_Resize();
    void ConnectServer();
    void ExitVantor();
    // "/quit": ends the program as closing the main window does.
    void EndProgram();
    void JoinServer();
    void ConnectionLost();
    void LoadICSettings();
    void CheckICLoggingEnabled();
    void LoadICAdvertisingMessages();
    void CHATLETShutDown();
    void GetPlayerlistForCommunication();
    // The say box's player menu: six arrays of items, element 0 a separator
    // under the title, element i the same player in each. Items are made on
    // first use and afterwards only hidden.
    QList<QAction*> mnuAddPlayer, mnuSendPMPlayer, mnuGetPlayerinfoPlayer, mnuKickPlayer, mnuTempBanPlayer,
        mnuBanPlayer;
    // A press on a button that opens the player menu (the say box's "Add",
    // the in-game window's "Options"): rebuilds the menu with the button
    // disabled, then, for the left button only, pops it up under it.
    void CommunicationButtonPressed(QPushButton* button, Qt::MouseButton mouseButton);
    void StartIngameChat();
    void IngameChatCheck();
    void ckPlayerlistPRefresh_Click();
    void ckPlayerlistPBRefresh_Click();
    QString GetPlayerListStatus();
    void cmdPlayerlistPGetInfo_Click();
    // Reads whether PunkBuster takes screenshots by itself from the reply
    // buffer, once, after the ribbon asked the server.
    void tmrPB_AutoSS_Timer();
    // Switches the server's automatic screenshots, then asks the state on a
    // channel of its own: the question leaves after the switch, as the
    // server's queue lets it, and the answer is read half a second after it
    // left.
    void SwitchAutoScreenshots(bool on);
    // Asks the server for its config files ("dir / cfg") on a channel of its
    // own, so that the console keeps what it shows; tmrExecuterSet runs from
    // when the question left.
    void RetrieveConfigs();
    // Fills the config list from the reply to "dir / cfg", once, a second
    // after the question left.
    void tmrExecuterSet_Timer();
    QString txtExecuterConfigs; // the listing the last fill read

    // The next-map notice, on its own socket (never the console): near the
    // end of each cycle it asks for the rotation and the current map, then
    // says which map comes next.
    QString sNextMapReply;    // the answers since the notice's last query (bounded)
    QString sNextMapRotation; // the rotation as the server gave it
    QString sNextMapCurrent;  // the server's current map
    // Aims the notice at the server and starts it `ahead` seconds before
    // the end of its cycle (without a stored interval, at the cycle's start).
    void StartNextMapNotice(int ahead);
    void tmrNextMapNotify_Timer();

    // The player menus: a right-button release on a list opens its menu
    // over the row under the pointer. These select that row and give the
    // menu its captions; false (and nothing changed) when no row is there.
    bool PreparePlayerlistPMenu(const QPoint& viewportPosition);
    bool PreparePlayerlistPBMenu(const QPoint& viewportPosition);

    // The players that kicks and bans are meant for, looked for on the
    // server just before their commands go (PlayerTarget). Asks for a fresh
    // "status" (as the status list's refresh does) and checks every target
    // against that one reply: NoStatus for each when no whole table came.
    // Nothing, and nothing asked, while the window is not connected.
    std::optional<QList<PlayerTarget::Outcome>>
    CheckPlayerTargets(const QList<PlayerTarget::Target>& targets);
    // One target so: true when its command may go; otherwise a warning box
    // says why (none while not connected, where nothing can go anyway).
    bool ConfirmPlayerTarget(const PlayerTarget::Target& target);
    // The rows of one fresh "status", asked as above (the one status fetch
    // of the player lists' kicks and the chat monitor's): nothing when no
    // whole table came, when the window went meanwhile, and (nothing asked)
    // while the window is not connected.
    std::optional<QList<PlayerList::PlayerRecord>> FreshStatusRows();

    // Makes the window an Admin Control window from a decoded file: its
    // password, address, port, file id, command lines and rights.
    void SetAdminControl(const AdminControl::Decoded& decoded);

    // ---- Helpers other parts of the window use ------------------------------
    // Shows a status: the main window's connection pane and lblStatusBar.
    void ShowStatus(const QString& text);
    // The profile folder: <program>/Profiles/<name> or <program>/ProfilesAC/<name>;
    // empty while the window has no profile.
    QString ProfileFolder() const;
    // The address and port of the connection in use (ordinary or Admin Control).
    QString ServerAddress() const;
    QString ServerPortText() const;
    // The rcon password in use.
    QString RconPassword() const;
    // The administrator's name that announcements carry (an Admin Control
    // window's nickname for such a window).
    QString AdminName() const;
    // Appends text to the console and puts the caret at its end.
    void AppendConsole(const QString& text);
    // Player list parse (filled in by the player-list code).
    void ParsePlayerListReply();
    // Shows on the Logger tab whether the chat monitor runs.
    void ShowChatState(bool active);
    // A text of the window's vocabulary (connection, failure and status
    // messages), read once when the window is made.
    QString WindowText(const QString& key) const { return windowTexts_.value(key); }
    // The history files of the command and say boxes.
    static void LoadComboFromFile(const QString& path, QComboBox* combo);
    static bool AppendComboTextToFile(const QString& path, const QComboBox* combo);

    // One tick of the connect process (the timer's; tests step it).
    void tmrConnectProcess_Timer();

signals:
    // What the window asks of the main window that hosts it.
    void paneTextChanged(int pane, const QString& text);
    void messageBarRequested(const QString& title, const QString& text, bool troubleshoot);
    void messageBarHideRequested();
    void balloonRequested(int timeout, const QString& title, const QString& text, int icon);
    void trayEntryChanged(const QString& name, bool enabled);
    // The config files the server listed, for the ribbon's config list.
    void configListFilled(const QStringList& entries);
    void activateRequested();        // bring this window to the front
    void closeMainWindowRequested(); // end the program the ordinary way
    void defaultSizeRequested();     // the main window back to its default size
    void minimizeToTrayRequested();  // the main window to the tray ("/mini")
    void joinServerRequested();      // start the game client on this server
    void exitRequested();            // the exit routine of the main window
    // A player list asks for a PunkBuster dialog (shown modally).
    void punkBusterDialogRequested(const PunkBusterDialogRequest& request);
    // A player called an admin: shake the main window (where it may).
    void nudgeRequested();
    // The connect read the server's anti-cheat state (imgSO_AntiCheatTag).
    void antiCheatStateChanged();
    // Something the main window shows of this window may have changed: its
    // connection, game, rights, anti-cheat, auto-screenshots, ranked state,
    // map, next-map notice, config listing or caption, or whether its console
    // or chat holds text or a selection. The ribbon follows it.
    void stateChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Connect process and server checks.
    void applyConnectAction(const ConnectProcess::Action& action);
    void ConnectFailed(const QString& statusText, const QString& statusDetail, const QString& errorTitle,
                       const QString& errorText);
    void connectFailedFor(ConnectProcess::Failure failure);
    void completeConnection();
    void DetectGame(const QString& value);
    void SetRankedStatus(const QString& value);
    void DenyAdminControlAccess();
    void SetPasswordState(bool isPublic, const QString& value);
    void SetVacState(const QString& value);
    void SetAntiCheatState(const QString& value);
    void SetPunkBusterState(const QString& value);
    void noPunkBusterList();
    void stopConnectProcess();
    void resetConnection(bool lost);
    ConnectProcess connectProcess_;
    QString connectionStatus_;
    QString unrecognisedGame_; // the game answer that named none of the games

    // The next-map notice's answers of this cycle.
    bool nextMapRotationRead_ = false, nextMapCurrentRead_ = false;
    void sendNextMapCommand(const QString& command);

    // The player lists' menus and actions.
    void wirePlayerActions();
    void runStatusAction(const QString& item);
    bool allowedByAdminControl(const QString& permission);
    void WriteKickCenterHistory(const QString& type, const PlayerList::PlayerRecord& row,
                                const QString& reason);
    void keepReason();
    void enableStatusList();
    void runPunkBusterAction(const QString& item);
    // The right button on the player lists: true when the event is taken.
    bool playerListMouse(QObject* watched, QEvent* event);
    // The status list's row its menu was opened on, until the menu closes:
    // a refresh while the menu is open refills the list and drops the
    // selection, and the entry chosen acts on this player all the same.
    std::optional<PlayerList::PlayerRecord> menuRow_;
    // The status list's rows as it shows them.
    QList<PlayerList::PlayerRecord> statusListRows() const;
    // The box for an outcome that is not Ok; true for Ok.
    bool warnPlayerTarget(PlayerTarget::Outcome outcome, const PlayerTarget::Target& target);
    // The say box's players as its menu was last built, in item order.
    QList<PlayerTarget::Target> sayBoxTargets_;

    void Form_Load();
    void applyColumnProportions(QTreeWidget* list);
    void tmrLoadSettings_Timer();
    void buildRightColumn();
    void buildMenus();
    void wireCommunication();
    void communicationItem_Click(int array, int index);
    void wireConnection();
    void wireStateChanges();
    void showNotConnected();
    // The overview as a window that never connected shows it.
    void showOverviewNotConnected();
    void showRefusal(const QString& command, AdminControl::Sender sender,
                     const AdminControl::Decision& decision);
    void ts1_Change(int index);
    void txtACServerNAME_Change(const QString& text);

    // Server overview and ping meter.
    void wireServerOverview();
    void UDPSilentData_DataArrival(const QByteArray& datagram);
    // One datagram of cod7's answer to "serverinfo", as
    // Rcon::CleanConsoleReply leaves it: read with the ones before it.
    void HandleServerInfoReply(const QString& reply);
    // Shows what one overview reply changed.
    void ShowOverview(const ServerStatus::Overview& overview);
    // A whole status or team-status read had this many player rows: the
    // overview's count when the server's answer has none (cod7).
    void ShowPlayerRows(int rows);
    void ShowMapPicture(const QString& map, const QString& gameName);
    void ShowPingMeter();

    // The overview's players line: the slots the last reply gave, its
    // player count (-1 when it has none), and the player rows of the
    // window's latest whole status or team-status read.
    struct OverviewPlayers {
        bool known = false;
        int count = -1;
        int slotCount = 0;
        QString privateClients;
        std::optional<int> rows;
    } overviewPlayers_;
    void showOverviewPlayers();
    // cod7's answer to "serverinfo" as its datagrams came so far (open once
    // its head line came), and what the overview showed before it.
    struct ServerInfoRead {
        bool open = false;
        QString text, gameText, gametype;
    } serverInfo_;
    // The server's overview is gone with its socket: what it gave counts no more.
    void forgetOverviewReplies();

    QHash<QString, QString> windowTexts_;
    void setTray(const QString& name, bool enabled) { emit trayEntryChanged(name, enabled); }
    static void registerWindow(frmMainSub* window);
    static void unregisterWindow(frmMainSub* window);
};
