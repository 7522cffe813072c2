#pragma once
// The rcon connection of one server window, without widgets: the sockets,
// the reply buffer of each socket, what the window knows of the server (the
// game, the password in use, an Admin Control file's rights) and the send
// operations with the Admin Control filter. It reports what the window has
// to show through signals; the window asks the user.
#include "server/AdminControlFilter.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

class UdpSocket;

class ServerConnection : public QObject {
    Q_OBJECT
public:
    explicit ServerConnection(QObject* parent = nullptr);
    ~ServerConnection() override;

    // ---- What the window knows of its server -----------------------------------
    QString Tag = QStringLiteral("noco"); // the recognised game, or "noco" while not connected
    QString lblGameTag;                   // the profile's Game (empty for Admin Control)
    // The profile's address, port and password, as its fields show them.
    QString ProfileAddress, ProfilePort, ProfilePassword;
    // An Admin Control file's connection and rights.
    int ckACEnabled = 0;          // 1: opened from an Admin Control file
    QString ACAddress, ACPort;    // the file's address and port
    QString lblACRcon;            // the file's rcon password
    QString txtFileID;            // the file id; "none": no server-side switch
    QString txtAC_FileContent;    // the decoded file
    QStringList lstACFileContent; // its lines from the file id on
    bool ckColorNames = false;    // replies lose their colour codes while the connect runs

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
    // server that floods a socket nobody reads cannot eat the memory.
    static constexpr qsizetype MaxBufferSize = 4 * 1024 * 1024;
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
    enum class Sent {
        Yes,
        Busy,         // the connect runs: nothing goes out
        NotConnected, // the console socket is closed
        Refused,      // the Admin Control filter said no (see refused())
        Failed        // the socket did not take the datagram
    };
    Sent Send(Sender sender, const QString& command);

    // The Admin Control filter for a command; Admit for an ordinary window.
    AdminControl::Decision Check(const QString& command, AdminControl::Sender sender) const;

    // The channels a reply can be collected on. The logger's socket feeds
    // two buffers: PlayerLogger is its status buffer, PlayerLoggerPB its
    // PunkBuster buffer; a collect empties only its own.
    enum class Channel { Console, Playerlist, PlayerLogger, PlayerLoggerPB, Incidental };
    QString& Buffer(Channel channel);
    // Sends a command and collects its reply: empties the channel's buffer,
    // sends, and keeps the program running until complete(buffer) is true or
    // deadlineMs have passed. The buffer's text then; nothing when the
    // command did not go out or the connection went away meanwhile.
    std::optional<QString> Collect(Channel channel, const QString& command, int deadlineMs,
                                   const std::function<bool(const QString&)>& complete = {});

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

private:
    bool passes(const QString& command, AdminControl::Sender sender);
    void onConsoleDatagram(const QByteArray& datagram);
};
