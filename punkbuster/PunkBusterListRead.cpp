#include "punkbuster/PunkBusterListRead.h"

#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/RconProtocol.h"

#include <QTime>
#include <QTimer>

#include <utility>

PunkBusterListRead::PunkBusterListRead(ServerConnection& connection, QObject* owner, const QString& command,
                                       QTimer& timer, std::function<void()> emptyList, bool emptyListFirst)
    : RconAction(connection, owner), command_(command), timer_(&timer), emptyList_(std::move(emptyList)),
      emptyListFirst_(emptyListFirst) {
    // A read: nothing of it is named in the console when it is cut off.
    SetQuiet(true);
    Steps<PunkBusterListRead>({&PunkBusterListRead::ask, &PunkBusterListRead::await});
}

void PunkBusterListRead::ask() {
    echo_ = Rcon::CommandEcho(command_, QTime::currentTime());
    if (emptyListFirst_ && emptyList_) emptyList_();
    RconRequest r = Request(command_);
    r.query = true;
    // The second before the read counts from when the command left: it may
    // wait for its turn in the server's queue.
    AskedRequest* asked = Connection().Ask(r);
    connect(asked, &AskedRequest::left, this, [this] {
        if (timer_) timer_->start();
    });
    // Asked without waiting for the reply: the read takes what came by
    // the page's tick.
    connect(asked, &AskedRequest::ended, this, [this](const RconReply& reply) {
        if (!Running()) return;
        // Refused by the window's Admin Control file: told once it ended.
        if (reply.sent == RconSent::Refused) return Refuse(reply.refusedCommand, reply.refusal);
        reply_ = reply.datagrams;
        // Nothing went out: the read comes a second from now.
        if (reply.sent != RconSent::Yes && timer_) timer_->start();
    });
    // A read that could not go (refused, or the window not connected)
    // leaves the list the admin reads as it was.
    if (!emptyListFirst_ && emptyList_ && !asked->EndedUnsent()) emptyList_();
    Next();
}

void PunkBusterListRead::await() {
    waiting_ = true;
}

std::optional<QStringList> PunkBusterListRead::Tick() {
    if (!Running() || !std::exchange(waiting_, false)) return std::nullopt;
    QStringList pieces{echo_};
    pieces += reply_;
    Next();
    return pieces;
}
