#pragma once
// The rcon connection of one server window, without widgets: everything the
// program knows of the server (the profile, the game, what the connect and
// the replies found, the Admin Control rights, the status), its sockets, the
// console's view of the replies, and the one way every part of the window
// asks the server (Ask), through the Admin Control filter and the server's
// queue. It reports what the window has to show through signals; the window
// asks the user.
#include "core/Games.h"
#include "server/connection/rcon/AdminControlFilter.h"
#include "server/connection/rcon/AskedRequest.h"
#include "server/connection/rcon/RconProtocol.h"
#include "server/connection/rcon/RconQueue.h"
#include "server/connection/rcon/RconRequest.h"
#include "server/connection/replies/ServerState.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

class ConversationWatch;
class QuestionPorts;
class UdpSocket;

class ServerConnection : public QObject {
    Q_OBJECT
public:
    explicit ServerConnection(QObject* parent = nullptr);
    ~ServerConnection() override;

    // ---- What the window knows of its server -----------------------------------
    // Only the connection writes it, told by the profile's opening, what the
    // admin types into the window's fields, the connect's steps and the
    // replies; every change is told by stateChanged (Connected() apart, by
    // connectedChanged).
    // The recognised game, or Games::kNotConnected.
    const QString& Game() const { return game_; }
    // The connect recognised the game (Games::kNotConnected: none, or no
    // longer connected).
    void Recognise(const QString& game);
    // The profile the window holds, with what the admin typed since.
    const ConnectionProfile& Profile() const { return profile_; }
    void UseProfile(const ConnectionProfile& profile);
    // The profile's name ("<file> (LIMITED CONTROL)" for Admin Control).
    const QString& ProfileName() const { return profile_.profileName; }
    // The administrator's name that announcements carry (an Admin Control
    // window's nickname for such a window).
    const QString& AdminName() const { return profile_.adminControl ? profile_.acName : profile_.name; }
    // The Admin Control rights (all granted for an ordinary profile).
    const AdminRights& Rights() const { return profile_.rights; }
    // The status bar's connection icon as the connect and the disconnect
    // leave it.
    StatusBarIcon StatusIcon() const { return lblStatusBarIcon; }
    void ShowStatusIcon(StatusBarIcon icon);
    // The connection's status text, as the main window's first pane shows
    // it while the window is in front.
    const QString& StatusText() const { return statusText_; }
    void ShowStatusText(const QString& text);
    // The anti-cheat as the connect found it.
    AntiCheatState AntiCheat() const { return antiCheat_; }
    void FoundAntiCheat(AntiCheatState state);
    // Whether the server is ranked, as the connect found it (None again
    // after a disconnect).
    RankedState Ranked() const { return ranked_; }
    void FoundRanked(RankedState state);
    // The current map and its gametype; nothing until the server named a map.
    const std::optional<MapStatus>& CurrentMapStatus() const { return mapStatus_; }
    void FoundMap(const MapStatus& status);
    // The server's game password ("g_password") as the connect read it:
    // empty for a public server. A game client joining the server uses it.
    const QString& GamePassword() const { return gamePassword_; }
    void FoundGamePassword(const QString& value);

    // The address, port and password in use (the Admin Control file's for
    // such a window).
    QString ServerAddress() const;
    QString ServerPortText() const;
    QString RconPassword() const;

    // The connect has begun: its steps come on the ticks of ConnectPace(),
    // every 500 ms, until it ends. Meanwhile only the connect's own queries
    // go out (what else is asked waits for its end) and replies lose their
    // colour codes.
    void ConnectStarted();
    bool Connecting() const { return tmrConnectProcess.isActive(); }
    const QTimer& ConnectPace() const { return tmrConnectProcess; }
    // The connect has ended: connected, what waited for it is asked now, in
    // the order it came; else each asker hears it was not sent.
    void ConnectEnded(bool connected);

    // ---- The conversation ---------------------------------------------------------------
    // The conversation in progress: one begins when the sockets are aimed at
    // a server for a connect (OpenSockets), and ends at the disconnect, the
    // next connect, a lost connection, a failed connect and the window's
    // close. Serial 0 while none is in progress.
    RconConversation Conversation() const { return conversation_; }
    // Whether the conversation is the one in progress.
    bool Current(const RconConversation& conversation) const;
    // Ends the conversation in progress: what belongs to it and has not
    // left (held for the connect's end, or queued) ends there and never
    // leaves; typed commands and actions are named in the console ("Not
    // sent: the connection to <address> was closed."), reads (the periodic
    // ones among them) end silently. Each asker hears it through ended.
    void EndConversation();
    // How an ended conversation is named in the console: "the connection to
    // <address> was closed."
    static QString ClosedWhy(const RconConversation& conversation);

    // ---- What did not go ----------------------------------------------------------------
    // Names a command or an action that did not go in the console, in the
    // one form every path uses: the command, why, and whether the players
    // were told of it. The note is kept until a connect has completed, and
    // shown again after each clearing of the console by a connect or a
    // disconnect (RetellNotSent), so that the admin reads it.
    void TellNotSent(const QString& command, const QString& why, bool announced);
    // The connect cleared the console: the notes kept are shown again;
    // completed: the connect has completed, and they are shown for the last
    // time.
    void RetellNotSent(bool completed);
    // The window says that it is not connected, as for a request asked now
    // as sender: a command in the console, anything else in a box from the
    // event loop.
    void TellNotConnected(AdminControl::Sender sender);

    // ---- Sockets ----------------------------------------------------------------------
    // The console's socket (the commands echoed in the console and the
    // connect's queries), the socket of every other question, and the
    // overview's status socket ("getstatus" is no rcon and goes at once).
    UdpSocket *UDPClient = nullptr, *UDPQueries = nullptr, *UDPSilentData = nullptr;

    // Aims the console and question sockets at the server in use and opens
    // them: the conversation before ends, a new one begins.
    void OpenSockets();
    bool Connected() const;

    // ---- Asking the server -----------------------------------------------------------
    using Sent = RconSent;
    // Puts a question in the server's queue (see RconQueue) and hands back
    // what tells of it: each departure, and exactly once how it ended (the
    // reply, the silence, a refusal of the Admin Control filter, a window
    // not connected, its conversation ended, or a socket that refused it:
    // reply.sent says which), never before Ask returns. It tells nothing
    // once this connection has gone, nor once the request's owner has gone.
    // A refusal and a window not connected are told after the ending, from
    // the event loop (UnsentNotice), unless the request's asker tells them
    // itself (ownNote); a command's "not connected" is the console's line.
    AskedRequest* Ask(RconRequest request);
    // A command as the console sends it (its header, its reply and a
    // silence shown there), in the lane given, in the conversation given
    // (the one in progress by default); as for Ask.
    AskedRequest* SendCommand(const QString& command, RconLane lane = RconLane::Admin,
                              const RconConversation& conversation = {});

    // The Admin Control filter for a command; Admit for an ordinary window.
    AdminControl::Decision Check(const QString& command, AdminControl::Sender sender) const;

    // The key of the server's queue: its address and port.
    QString QueueAddress() const;
    // The queue's key for a socket's server: the looked-up address when
    // there is one, the name as typed meanwhile.
    static QString QueueAddressOf(const UdpSocket& socket);
    // Puts a datagram on an aimed socket through its server's queue, for the
    // program's senders outside a server window (a ban on several servers,
    // a profile's test): the socket's replies end its turn. Failed: it left
    // at once and the socket refused it.
    static Sent EnqueueOn(UdpSocket* socket, const QByteArray& datagram, const Games::RconPacing& pacing,
                          RconLane lane, const QString& kind, QObject* owner);
    // The pacing of the server's engine (the strictest while it is not recognised).
    Games::RconPacing Pacing() const;
    // The budget in force: one datagram per this many ms (lowered after
    // the server stayed silent).
    int RefillMs() const;

    // The overview's status query: "getstatus" on its own socket, or an
    // rcon "serverinfo" for a game that answers only that.
    void SendStatusQuery();

    // ---- Periodic refreshes ------------------------------------------------------------
    // A refresh that runs every `seconds` as the admin set it (its name as
    // the admin reads it: "the player list"), asking `questions` each time:
    // the interval in force, which together with the other refreshes fits
    // the server's budget (see RefreshPlan). When an interval in force is
    // longer than set, the window is told once (refreshNotice), and again
    // when that changes.
    int RefreshEvery(const QString& name, int seconds, int questions = 1);
    void RefreshStopped(const QString& name);

    // Closes the sockets a disconnect closes.
    void CloseOnDisconnect();

signals:
    // Text for the console: command headers, replies, notes.
    void consoleText(const QString& text);
    // A command for the console waits for its turn in its lane (ticket
    // names it) ...
    void commandWaiting(quint64 ticket, const QString& command, RconLane lane);
    // ... and has left or never will.
    void commandLeft(quint64 ticket);
    // A command (not a question) met its deadline without a reply: the
    // server may have dropped it.
    void commandUnanswered(const QString& command);
    // A command was answered (ends a run of unanswered ones).
    void commandAnswered();
    void connectionLost();
    // A conversation ended (EndConversation): its running actions end at once.
    void conversationEnded(const RconConversation& conversation);
    // The window connected (its sockets are aimed at a server: the connect
    // began) or no longer is (a disconnect, a failed connect, a lost
    // connection, the window's close): Connected() changed.
    void connectedChanged(bool connected);
    // A datagram of the overview's status socket.
    void statusReply(const QByteArray& datagram);
    // The overview's rcon "serverinfo" reply.
    void serverInfoReply(const QString& text);
    // Moderation and notices have waited over 10 s for their turn: count
    // wait now (0 once none waits that long).
    void actionsWaiting(int count);
    // A datagram reached a question of the window (tests count them).
    void replyDatagram();
    // The refreshes run slower than set: the sentence that says how often;
    // empty once they run as set again (or no longer run).
    void refreshNotice(const QString& text);
    // What the connection knows of its server changed: the game, the
    // profile, the rights, the status icon or text, the anti-cheat, ranked
    // state, map or game password (Connected() is told apart, by
    // connectedChanged).
    void stateChanged();

private:
    QString game_ = Games::kNotConnected;
    StatusBarIcon lblStatusBarIcon = StatusBarIcon::NotConnected;
    QString statusText_;
    AntiCheatState antiCheat_ = AntiCheatState::Unknown;
    RankedState ranked_ = RankedState::None;
    std::optional<MapStatus> mapStatus_;
    QString gamePassword_; // "" public
    // Writes one fact, telling stateChanged when it changed.
    template <typename T> void found(T& fact, const T& value);
    bool ckColorNames = false;  // replies lose their colour codes while the connect runs
    QTimer tmrConnectProcess{}; // runs while the connect does (its object name is its own)
    ConnectionProfile profile_;
    static void endQuestionsOnClose(UdpSocket* socket);
    // What was asked while the connect ran, waiting for its end.
    struct Held {
        RconRequest request;
        QPointer<AskedRequest> asked;
        QPointer<QObject> owner; // a question whose owner went is dropped
    };
    // Ask's work, for a request asked now or one held for the connect's end.
    void ask(RconRequest request, AskedRequest* asked);
    std::vector<Held> held_;
    RconConversation conversation_;
    QuestionPorts* ports_ = nullptr; // a fresh port for each question
    quint64 conversations_ = 0;      // the serial of the last conversation begun
    void beginConversation();
    // The console's note for a command or an action of an ended
    // conversation that never left.
    void tellNotSent(const RconRequest& request, const QString& address);
    // The notes of what did not go, since the last completed connect.
    QStringList notSent_;
    // Tells its asker that a question never went out, and why.
    void tellUnsent(const RconRequest& request, AskedRequest* asked, RconSent why);
    // Its asker hears how the request ended; then, unless the asker tells
    // it (ownNote), the window tells a refusal or "not connected".
    void tellEnded(const RconRequest& request, AskedRequest* asked, const RconReply& reply);
    // On while the connection's own sockets close: what waited to leave
    // through them is named in the console as not sent.
    bool closing_ = false;
    void endOnClose(UdpSocket* socket);
    // Tells refreshNotice when the notice differs from the one told last.
    void tellRefreshNotice(const QString& notice);
    QString refreshNoticeTold_;
    // A datagram's text for the console (without the reply headers, CR LF
    // line ends, colour codes as the server sent them).
    void onConsoleText(const QString& text);
    // The console's text of the datagrams read so far in one read of the
    // console socket: the console gets it in one go when the read ends (a
    // flood costs the console one insert per read, not one per datagram).
    // Whatever else goes to the console first shows what waits here.
    QString consolePending_;
    void showConsolePending();
    // The console's line under a command that got no reply.
    void tellConsoleSilence();
    // Hears every question of the conversation (a closed port, a run of
    // silence) and tells connectionLost and the console.
    ConversationWatch* watch_ = nullptr;
    Rcon::ColourStripper consoleColours_; // the console's text, when it is stripped
};
