#pragma once
// The rcon connection of one server window, without widgets: the sockets,
// the reply buffer of each socket, what the window knows of the server (the
// game, the password in use, an Admin Control file's rights) and the send
// operations with the Admin Control filter. It reports what the window has
// to show through signals; the window asks the user.
#include "core/Games.h"
#include "server/connection/AdminControlFilter.h"
#include "server/connection/RconProtocol.h"
#include "server/connection/RconQueue.h"
#include "server/connection/ServerState.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

class ReplyChannel;
class UdpSocket;

// Whether a command went out (ServerConnection::Sent); declared here so that
// a window's header can name it without this one.
enum class RconSent : int {
    Yes,
    Busy,         // the connect runs: nothing goes out
    NotConnected, // the console socket is closed
    Refused,      // the Admin Control filter said no (see refused())
    Failed        // the socket did not take the datagram
};

class ServerConnection : public QObject {
    Q_OBJECT
public:
    explicit ServerConnection(QObject* parent = nullptr);
    ~ServerConnection() override;

    // ---- What the window knows of its server -----------------------------------
    QString Tag = Games::kNotConnected; // the recognised game, or Games::kNotConnected
    QString lblGameTag;                 // the profile's Game (empty for Admin Control)
    // The profile's address, port and password, as its fields show them.
    QString ProfileAddress, ProfilePort, ProfilePassword;
    // An Admin Control file's connection and rights.
    bool ckACEnabled = false;     // opened from an Admin Control file
    QString ACAddress, ACPort;    // the file's address and port
    QString lblACRcon;            // the file's rcon password
    QString txtFileID;            // the file id; "none": no server-side switch
    QString txtAC_FileContent;    // the decoded file
    QStringList lstACFileContent; // its lines from the file id on
    bool ckColorNames = false;    // replies lose their colour codes while the connect runs
    // The status bar's connection icon as the connect and the disconnect leave it.
    StatusBarIcon lblStatusBarIcon = StatusBarIcon::NotConnected;

    // The address, port and password in use (the Admin Control file's for
    // such a window).
    QString ServerAddress() const;
    QString ServerPortText() const;
    QString RconPassword() const;

    // On while the connect runs: until it ends only the connect's own
    // queries go out.
    QTimer tmrConnectProcess;

    // ---- Sockets and their reply buffers -------------------------------------------
    UdpSocket *UDPClient = nullptr, *UDPPlayerlist = nullptr, *UDPPlayerLogger = nullptr,
              *UDPIncidental = nullptr, *UDPSilentData = nullptr, *UDPNextMapNotify = nullptr;
    // Buffers that only readers clear keep at most this many characters: a
    // server that floods a socket nobody reads cannot eat the memory. The
    // longest real replies (a full status, a cvar list) are a few ten
    // thousand characters.
    static constexpr qsizetype MaxBufferSize = 1024 * 1024;
    // Appends to a buffer, keeping it within MaxBufferSize.
    static void AppendBounded(QString& buffer, const QString& text);
    QString txtConsoleCommands; // the console socket's replies, without colour codes, CR LF line ends
    QString sPlayerlistBuffer;
    QString sLoggerStatusBuffer;
    QString sLoggerPBBuffer;
    QString sIncidentalBuffer;

    // Aims the console, player-list and logger sockets at the server in use
    // and opens them.
    void OpenSockets();
    bool Connected() const;

    // ---- Sending ---------------------------------------------------------------------
    enum class Sender {
        Command,      // the console and every window's commands: echoed in the console
        Connection,   // the connect's queries and other windows' bare queries: echoed
        Playerlist,   // the player lists' own socket
        PlayerLogger, // the player logger's own socket
        Incidental    // one-off queries on a socket aimed anew each time
    };
    using Sent = RconSent;
    // Every rcon datagram leaves through the server address's queue (see
    // RconQueue): Yes when it left or waits for its turn. The console's and
    // the connect's commands are the admin's and go first unless the caller
    // says it sends on its own (a periodic status); the others' are automatic.
    enum class Traffic { Admin, Automatic };
    Sent Send(Sender sender, const QString& command, Traffic traffic = Traffic::Admin);
    // The same, telling left when the datagram left (true) or never will (false).
    Sent Send(Sender sender, const QString& command, Traffic traffic, const std::function<void(bool)>& left);

    // The Admin Control filter for a command; Admit for an ordinary window.
    AdminControl::Decision Check(const QString& command, AdminControl::Sender sender) const;

    // The channels a reply can be collected on. The logger's socket feeds
    // two buffers: PlayerLogger is its status buffer, PlayerLoggerPB its
    // PunkBuster buffer; a collect empties only its own.
    enum class Channel { Console, Playerlist, PlayerLogger, PlayerLoggerPB, Incidental };
    QString& Buffer(Channel channel);
    // Sends a command and collects its reply: empties the channel's buffer,
    // sends, and keeps the program running until complete(buffer) is true or
    // deadlineMs have passed. The buffer's text then (empty when nothing
    // answered); nothing when the command did not go out or the connection
    // went away meanwhile. The deadline counts from when the datagram left
    // the queue. sent, when given, tells whether the command went out: what
    // Send said, Failed when the queue dropped it before it left.
    std::optional<QString> Collect(Channel channel, const QString& command, int deadlineMs,
                                   const std::function<bool(const QString&)>& complete = {},
                                   Sent* sent = nullptr);
    // The same on a feature's own reply channel: nothing reaches the console.
    std::optional<QString> Collect(ReplyChannel& channel, const QString& command, int deadlineMs,
                                   const std::function<bool(const QString&)>& complete = {},
                                   Sent* sent = nullptr);

    // The key of the server's queue: its address and port.
    QString QueueAddress() const;
    // The queue's key for a socket's server: the looked-up address when
    // there is one, the name as typed meanwhile.
    static QString QueueAddressOf(const UdpSocket& socket);
    // Puts a datagram on an aimed socket through its server's queue, for the
    // program's senders outside a server window's connection (a ban on
    // several servers, the status log, a profile's test). Failed: it left at
    // once and the socket refused it.
    static RconQueue::Outcome EnqueueOn(UdpSocket* socket, const QByteArray& datagram,
                                        const Games::RconPacing& pacing, RconQueue::Priority priority,
                                        const QString& kind, QObject* owner);
    // The pacing of the server's engine (the strictest while it is not recognised).
    Games::RconPacing Pacing() const;
    // Puts a datagram for the server in its queue; left tells when it left
    // (true) or never will (false). For senders with sockets of their own;
    // the owner's datagrams go with it (default: this connection's).
    RconQueue::Outcome Enqueue(const std::function<bool()>& send, RconQueue::Priority priority,
                               const QString& kind, const std::function<void(bool)>& left = {},
                               QObject* owner = nullptr);

    // The overview's status query, on a socket of its own that stays open
    // while it is aimed at the same server.
    void SendStatusQuery();

    // Closes the sockets a disconnect closes.
    void CloseOnDisconnect();

signals:
    // Text for the console: command echoes and replies.
    void consoleText(const QString& text);
    void connectionLost();
    void playerlistError();
    // The filter refused a command (the window tells the user as the sender asks).
    void refused(const QString& command, AdminControl::Sender sender, const AdminControl::Decision& decision);
    // A sender that tells the user found the console socket closed.
    void notConnected(ServerConnection::Sender sender);
    // A datagram of the overview's status socket.
    void statusReply(const QByteArray& datagram);
    // A channel's buffer grew.
    void bufferChanged(ServerConnection::Channel channel);
    // Automatic queries waited so long for their turn that newer ones of the
    // same kind pushed the oldest out (said once per connection).
    void queueOverflow();
    // A datagram reached one of the features' own reply channels.
    void channelDatagram();

private:
    friend class ReplyChannel;
    bool passes(const QString& command, AdminControl::Sender sender);
    Sent send(Sender sender, const QString& command, Traffic traffic, const std::function<void(bool)>& left);
    // Runs the program until complete(buffer()) holds, deadlineMs after the
    // datagram that send() queued left, or the datagram, the connection or
    // the source of the replies is gone.
    std::optional<QString>
    collect(const std::function<Sent(const std::function<void(bool)>&)>& send,
            const std::function<QString()>& buffer, int deadlineMs,
            const std::function<bool(const QString&)>& complete,
            const std::function<QMetaObject::Connection(const std::function<void()>&)>& watchGrowth,
            QObject* source, Sent* sent);
    bool overflowTold_ = false;
    void onConsoleDatagram(const QByteArray& datagram);
    // The console's text of the datagrams read so far in one read of the
    // console socket: the console gets it in one go when the read ends (a
    // flood costs the console one insert per read, not one per datagram).
    // Whatever else goes to the console first shows what waits here.
    QString consolePending_;
    void showConsolePending();
    // The colour codes of a buffer's replies, removed from the joined
    // datagrams; end is the buffer's size after the last append.
    struct JoinedColours {
        Rcon::ColourStripper colours;
        qsizetype end = 0;
        void append(QString& buffer, const QString& text);
    };
    Rcon::ColourStripper consoleColours_; // the console's text, when it is stripped
    JoinedColours bufferColours_;         // txtConsoleCommands
    JoinedColours incidentalColours_{Rcon::ColourStripper(9)};
};
