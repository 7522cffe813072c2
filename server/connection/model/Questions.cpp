#include "server/connection/model/Questions.h"

#include "core/Games.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/RconProtocol.h"
#include "server/connection/replies/PlayerListReply.h"
#include "server/connection/replies/RowOrder.h"

#include <QRegularExpression>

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

// Whether a datagram can begin a "status" reply. The engines print the
// "map" line at its head ("map: mp_crash"; CoD4X "map     : mp_crash" under
// its hostname and version), possibly after event lines the server printed
// into the reply. Without it, rows, a closing empty line or line breaks
// alone are the late end of an earlier reply; anything else (a refusal, an
// empty print, a word that the server has no map) begins one.
bool beginsStatus(QStringView datagram) {
    static const QRegularExpression row(QStringLiteral("^\\s*\\d+\\s+-?\\d+\\s"));
    const QString text = Rcon::RemoveColourCodes(datagram.toString());
    bool rows = false;
    for (QStringView line : Rcon::AllLines(text)) {
        const QStringView plain = line.trimmed();
        if (plain.startsWith(QLatin1String("map"), Qt::CaseInsensitive) &&
            plain.mid(3).trimmed().startsWith(u':'))
            return true;
        rows = rows || row.match(line.toString()).hasMatch();
    }
    if (text.isEmpty()) return true;
    const bool onlyBreaks = text.trimmed().isEmpty();
    const bool closing = PlayerList::ReplyComplete(text);
    return !(rows || onlyBreaks || closing);
}

} // namespace

std::optional<QString> WholeText(const RconReply& reply) {
    if (reply.sent != RconSent::Yes || !reply.answered || !reply.complete || reply.outOfTurn)
        return std::nullopt;
    return reply.text;
}

RconRequest Status(const QString& gameCode, RconLane lane, RconRequest::Colours colours) {
    RconRequest r = read(QStringLiteral("status"), lane);
    r.colours = colours;
    r.kind = QStringLiteral("status");
    // A status reply begins with its "map" line: the late end of an
    // earlier reply (rows and the closing empty line) is no fresh table.
    r.begins = beginsStatus;
    // Its rows rise by slot, and a piece of it that came twice or out of
    // turn may have glued one player's cells to another's row.
    r.inTurn = [gameCode](const QStringList& datagrams, const QStringList& strays) {
        return PlayerList::StatusInTurn(datagrams, strays, gameCode);
    };
    if (Games::ByCode(gameCode).statusListPolls)
        r.complete = [](QStringView reply, const QStringList&) {
            return PlayerList::StatusReplyComplete(reply);
        };
    return r;
}

RconRequest PunkBusterList(RconLane lane) {
    RconRequest r = read(QStringLiteral("pb_sv_plist"), lane);
    r.kind = QStringLiteral("pb_sv_plist");
    r.complete = [](QStringView reply, const QStringList&) {
        return PlayerList::PunkBusterListComplete(reply);
    };
    // Its rows rise by slot and each came whole, in turn.
    r.inTurn = PlayerList::PunkBusterInTurn;
    return r;
}

RconRequest Table(const QString& command, RconLane lane) {
    RconRequest r = read(command, lane);
    r.complete = [](QStringView reply, const QStringList&) { return PlayerList::ReplyComplete(reply); };
    return r;
}

void AskWhole(ServerConnection& connection, const RconRequest& request, WholeDone done) {
    AskedRequest* asked = connection.Ask(request);
    QObject::connect(asked, &AskedRequest::ended, asked,
                     [done = std::move(done)](const RconReply& reply) { done(WholeText(reply)); });
}

} // namespace Questions
