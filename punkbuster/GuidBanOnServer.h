#pragma once
// One server's part of a ban on several servers: the GUID ban, asked once
// on a connection of its own aimed at the profile's server, and how the
// server answered it. It ends Sent once a reply said how the ban went
// (Answered() says what it said), or, without such a reply, once its wait
// has passed: Sent when something came, Silent when nothing did.
#include "punkbuster/MultiServerBan.h"
#include "server/connection/jobs/RconAction.h"

#include <QByteArray>
#include <QString>

class GuidBanOnServer : public RconAction {
    Q_OBJECT
public:
    // waitMs: how long after the ban left its answer still counts.
    GuidBanOnServer(ServerConnection& connection, QObject* owner, const MultiServerBan::Player& player,
                    int waitMs);

    MultiServerBan::Answer Answered() const { return answer_; }

private:
    void ban();
    void listen();
    void lateDatagram(const QByteArray& datagram);

    QString command_;
    int waitMs_;
    QString late_; // what came after the queue stopped waiting for the reply
    MultiServerBan::Answer answer_ = MultiServerBan::Answer::Other;
};
