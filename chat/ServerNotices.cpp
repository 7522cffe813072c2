#include "chat/ServerNotices.h"

#include "chat/ChatLog.h"
#include "core/Games.h"

namespace ServerNotices {

namespace {

// The shut-down markers (compared in lower case), the first that matches wins.
const struct {
    const char* marker;
    const char* announcement;
} kShutdowns[] = {
    {"==== shutdowngame (0) ====",
     "ANNOUNCEMENT: Loading next ROUND, few seconds realtime chat delay possible!"},
    {"==== shutdowngame (1) ====",
     "ANNOUNCEMENT: Loading next MAP, few seconds realtime chat delay possible!"},
    {"==== shutdowngame ====", "ANNOUNCEMENT: Loading settings, few seconds realtime chat delay possible!"},
};

// The player events, each tested on its own, in this order.
struct EventRow {
    Kind kind;
    const char* marker; // exact case
    const char* rowType;
    const char* noteText;
};
const EventRow kEvents[] = {
    {Kind::Leave, "EXE_DISCONNECTED", "Disconnect", " LEFT THE SERVER!"},
    {Kind::Timeout, "EXE_TIMEDOUT", "Timeout", " TIMED OUT!"},
    {Kind::Join, "PBSV: New Connection", "Connect", " JOINED THE SERVER!"},
};

const EventRow& rowOf(Kind kind) {
    for (const EventRow& row : kEvents)
        if (row.kind == kind) return row;
    return kEvents[0];
}

QString afterFirstColon(const QString& text) {
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    return colon < 0 ? text : text.mid(colon + 1);
}

// A leaving or timed-out name: the first line after its first colon,
// without the event word and its blank.
QString leavingName(const QString& firstLine, const char* marker) {
    return afterFirstColon(firstLine).remove(QLatin1Char(' ') + QLatin1String(marker));
}

// A joined name: between the first two double quotes (to the end of the
// line when there is one only; empty when there is none), after its first
// colon.
QString joinedName(const QString& line) {
    const qsizetype open = line.indexOf(QLatin1Char('"'));
    if (open < 0) return {};
    const qsizetype close = line.indexOf(QLatin1Char('"'), open + 1);
    return afterFirstColon(close < 0 ? line.mid(open + 1) : line.mid(open + 1, close - open - 1));
}

// A line of the server's as text: a separator in it stands for a byte that
// could not show and reads "?", as chatlet writes a 0xFA.
QString wholeLine(const QStringList& fields) {
    return fields.join(QLatin1Char('?'));
}

} // namespace

Notices Read(const QString& entryLine, const QString& firstLine, const Games::Game& game) {
    const QStringList fields = ChatLog::ReadFields(entryLine);
    const QString& server = fields.first();
    Notices notices;
    const QString lower = server.toLower();
    for (const auto& s : kShutdowns) {
        if (!lower.contains(QLatin1String(s.marker))) continue;
        notices.announcement = QLatin1String(s.announcement);
        break;
    }
    for (const EventRow& row : kEvents) {
        if (!server.contains(QLatin1String(row.marker))) continue;
        QString name = row.kind == Kind::Join
                           ? joinedName(wholeLine(fields))
                           : leavingName(wholeLine(ChatLog::ReadFields(firstLine)), row.marker);
        if (game.chatClanTag) name = ChatLog::WithoutClanTag(name);
        notices.events.append({row.kind, name});
    }
    return notices;
}

QString RowType(Kind kind) {
    return QLatin1String(rowOf(kind).rowType);
}

QString ConnectionNote(const QString& time, const Event& event) {
    const QString dashes(20, QLatin1Char('-'));
    return dashes + QStringLiteral("\r\n[") + time + QStringLiteral("] ") +
           ChatLog::RemoveColourCodes(event.name) + QLatin1String(rowOf(event.kind).noteText) +
           QStringLiteral("\r\n") + dashes;
}

} // namespace ServerNotices
