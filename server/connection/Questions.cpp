#include "server/connection/Questions.h"

#include "core/Games.h"
#include "server/connection/PlayerListReply.h"
#include "server/connection/ServerConnection.h"

namespace Questions {

namespace {

RconRequest read(const QString& command, RconLane lane) {
    RconRequest r;
    r.command = command;
    r.lane = lane;
    r.query = true;
    // The lists' rule: a refusal drops the read without a box.
    r.sender = AdminControl::Sender::List;
    r.colours = RconRequest::Colours::Kept;
    return r;
}

} // namespace

RconRequest Status(const QString& gameCode, RconLane lane, RconRequest::Colours colours) {
    RconRequest r = read(QStringLiteral("status"), lane);
    r.colours = colours;
    r.kind = QStringLiteral("status");
    if (Games::ByCode(gameCode).statusListPolls)
        r.complete = [](QStringView reply) { return PlayerList::StatusReplyComplete(reply); };
    return r;
}

RconRequest PunkBusterList(RconLane lane) {
    RconRequest r = read(QStringLiteral("pb_sv_plist"), lane);
    r.kind = QStringLiteral("pb_sv_plist");
    r.complete = [](QStringView reply) { return PlayerList::PunkBusterListComplete(reply); };
    return r;
}

RconRequest Table(const QString& command, RconLane lane) {
    RconRequest r = read(command, lane);
    r.complete = [](QStringView reply) { return PlayerList::ReplyComplete(reply); };
    return r;
}

std::optional<QString> Whole(ServerConnection& connection, const RconRequest& request) {
    const RconReply reply = connection.AskAndWait(request);
    if (reply.sent != RconSent::Yes || !reply.answered || !reply.complete) return std::nullopt;
    return reply.text;
}

} // namespace Questions
