#pragma once
// What ServerConnection::Ask hands back for a request: it tells each time
// the datagram leaves (left) and, exactly once, how the request ended
// (ended), then deletes itself. It is a child of the request's owner (the
// connection's when the request names none) and goes with it, telling
// nothing more; it tells nothing once the connection has gone.
//
// Nothing is told inside Ask: a request that ends before it could leave
// (the window not connected, the Admin Control filter's refusal, no
// conversation or another one) tells so from the event loop, so that its
// asker connects to it after Ask returned.
#include "server/connection/rcon/RconRequest.h"

#include <QObject>

class ServerConnection;

class AskedRequest : public QObject {
    Q_OBJECT
public:
    explicit AskedRequest(QObject* parent);

    // It ended inside Ask, before anything could leave (ended still tells
    // it, from the event loop): the command did not go and does not wait.
    bool EndedUnsent() const { return endedUnsent_; }
    // The datagram has left (told by left, from the event loop when it left
    // inside Ask).
    bool HasLeft() const { return hasLeft_; }

signals:
    // The datagram left (again, for a question asked once more).
    void left();
    // How it ended (RconReply::sent says whether it went out): told once.
    void ended(const RconReply& reply);

private:
    friend class ServerConnection;
    // Ask has returned: what comes from now on is told at once.
    void Returned() { returned_ = true; }
    void tellLeft();
    void tellEnded(const RconReply& reply);
    // The connection has gone: nothing more is told.
    void silence();
    bool returned_ = false;
    bool endedUnsent_ = false;
    bool ended_ = false;
    bool silent_ = false;
    bool hasLeft_ = false;
    int leftPending_ = 0; // departures still to be told from the event loop
};
