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
#include <QStringList>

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
    // Files the answer read from a reply's datagrams; true once it says how
    // the ban went.
    bool read(const QStringList& datagrams);

    QString command_;
    int waitMs_;
    // The reply's datagrams so far, each one's text as it came, then those
    // that came after the queue stopped waiting for it. They are read apart:
    // a line the server's print buffer cut ends its datagram, and the next
    // datagram's first line is never read glued to it.
    QStringList datagrams_;
    qsizetype datagramChars_ = 0;
    MultiServerBan::Answer answer_ = MultiServerBan::Answer::Other;
};
