#pragma once
// A feature's own way to the window's server: a socket of its own and the
// buffer of its replies. What it sends is not echoed in the console and its
// replies never reach the console page or the console's reply buffer, so a
// retrieval does not wipe what the admin reads there. The Admin Control
// filter judges its commands as the console's.
#include "server/connection/RconProtocol.h"
#include "server/connection/ServerConnection.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class UdpSocket;

class ReplyChannel : public QObject {
    Q_OBJECT
public:
    // How the buffer holds the replies' colour codes: removed, as the
    // console shows them (kept unless the admin has them stripped there),
    // or kept as the server printed them.
    enum class Colours { Removed, AsConsole, Kept };
    // kind names the feature in the queue (a bound counts per kind).
    ReplyChannel(ServerConnection* connection, const QString& kind, QObject* parent = nullptr,
                 Colours colours = Colours::Removed);
    ~ReplyChannel() override;

    // Sends a command to the server through its queue: Yes when it left or
    // waits for its turn.
    ServerConnection::Sent Send(const QString& command);
    // The same, telling left when the datagram left (true) or never will
    // (false), for a feature that paces itself from the departure.
    ServerConnection::Sent Send(const QString& command, const std::function<void(bool)>& left);
    // A bare question for a variable passes as the connect's own do, from an
    // Admin Control window too; anything else is judged as a console command.
    void LetBareQueriesPass(bool on) { bareQueriesPass_ = on; }

    // The replies since the last Clear(), CR LF line ends, colour codes as chosen.
    const QString& Buffer() const { return buffer_; }
    void Clear() {
        buffer_.clear();
        firstPass_.Reset();
        secondPass_.Reset();
    }

signals:
    void bufferChanged();

private:
    friend class ServerConnection;
    ServerConnection::Sent send(const QString& command, const std::function<void(bool)>& left);
    void aim();

    QPointer<ServerConnection> connection_;
    QString kind_;
    Colours colours_ = Colours::Removed;
    bool bareQueriesPass_ = false;
    UdpSocket* socket_ = nullptr;
    QString buffer_;
    // A "^" that ended the last datagram waits here for the next one.
    Rcon::ColourStripper firstPass_, secondPass_;
};
