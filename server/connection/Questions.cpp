#include "server/connection/Questions.h"

#include "core/Games.h"
#include "server/connection/PlayerListReply.h"
#include "server/connection/RconProtocol.h"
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

// Whether a datagram of a "status" reply holds its "map" line, which the
// engines print at its head ("map: mp_crash"; CoD4X "map     : mp_crash"
// under its hostname and version): rows and the closing empty line alone
// are the late end of an earlier reply. The line may follow event lines
// that the server printed into the reply; colour codes do not count.
bool beginsStatus(QStringView datagram) {
    for (QStringView line : datagram.tokenize(u'\n')) {
        const QString plain = Rcon::RemoveColourCodes(line.trimmed().toString());
        if (!plain.startsWith(QLatin1String("map"), Qt::CaseInsensitive)) continue;
        if (QStringView(plain).mid(3).trimmed().startsWith(u':')) return true;
    }
    return false;
}

} // namespace

RconRequest Status(const QString& gameCode, RconLane lane, RconRequest::Colours colours) {
    RconRequest r = read(QStringLiteral("status"), lane);
    r.colours = colours;
    r.kind = QStringLiteral("status");
    // A status reply begins with its "map" line: the late end of an
    // earlier reply (rows and the closing empty line) is no fresh table.
    r.begins = beginsStatus;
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
