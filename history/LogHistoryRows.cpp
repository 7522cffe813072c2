#include "history/LogHistoryRows.h"

#include "history/HistoryDetails.h"
#include "platform/Database.h"
#include "server/connection/rcon/RconProtocol.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>
#include <limits>
#include <span>

namespace LogHistory {

namespace {

// One kind of record of a table and the row it makes. The happening text is
// a form: "{Field}" stands for a field's value, "{@Field}" for the type word
// of the code in that field; everything else is written as it stands.
struct KindRule {
    const char* logType = nullptr; // the LogType that makes this kind; nullptr: every record
    Filter filter = Filter::PIStatus;
    int icon = 0;
    Style style = Style::Plain;
    QRgb colour = 0;
    const char* tag = ""; // in the full view only
    const char* happening = "";
    std::optional<PlayerView> view{}; // the per-player view that shows it
};

// A table and the kinds of rows it gives.
struct Family {
    Source source = Source::IngameChatLog;
    const char* table = "";
    const char* nameField = "";
    std::span<const KindRule> kinds{};
    // The History list whose type words "{@Field}" shows (HistoryDetails).
    std::optional<HistoryStore::List> typeWords{};
};

// The chat log: its four types, each a kind of its own.
const KindRule kChatLogTypes[] = {
    {.logType = "Chat",
     .filter = Filter::ICChat,
     .icon = 5,
     .style = Style::Bold,
     .tag = "ICCHAT",
     .happening = "{PlayerAction}",
     .view = PlayerView::Chat},
    {.logType = "Connect",
     .filter = Filter::ICConnection,
     .icon = 6,
     .style = Style::Colour,
     .colour = qRgb(0, 128, 0),
     .tag = "ICCONNECTION",
     .happening = "JOINED THE SERVER!",
     .view = PlayerView::Connection},
    {.logType = "Disconnect",
     .filter = Filter::ICConnection,
     .icon = 7,
     .style = Style::Colour,
     .colour = qRgb(255, 0, 0),
     .tag = "ICCONNECTION",
     .happening = "LEFT THE SERVER!",
     .view = PlayerView::Connection},
    {.logType = "Timeout",
     .filter = Filter::ICConnection,
     .icon = 8,
     .style = Style::Colour,
     .colour = qRgb(64, 64, 0),
     .tag = "ICCONNECTION",
     .happening = "TIMED OUT!",
     .view = PlayerView::Connection},
};

const KindRule kIngameChat[] = {{.filter = Filter::ICKickBan,
                                 .icon = 4,
                                 .style = Style::Colour,
                                 .colour = qRgb(128, 128, 0),
                                 .tag = "ICPLAYERWARNS",
                                 .happening = "\"{KickedFor}\" | Warns: {Warnings} | Type: {@Type}",
                                 .view = PlayerView::Warns}};

const KindRule kKickCenter[] = {{.filter = Filter::KBStatus,
                                 .icon = 2,
                                 .style = Style::Colour,
                                 .colour = qRgb(128, 0, 128),
                                 .happening = "{GUID} | {Address} | Type: {@Type}"}};

const KindRule kPunkbuster[] = {
    {.filter = Filter::KBPunkbuster,
     .icon = 3,
     .style = Style::Colour,
     .colour = qRgb(0, 0, 128),
     .happening = "{GUID} | {Address} | Type: {@Type} | Reason: {Reason} | Private: {PvtReason}"}};

// The logger's kinds name themselves in the text: "(Status)", "(PB)".
const KindRule kPlayerLogger[] = {{.logType = "Status",
                                   .filter = Filter::PIStatus,
                                   .icon = 1,
                                   .style = Style::Colour,
                                   .colour = qRgb(64, 0, 0),
                                   .happening = "{PlayerGUID} ({LogType}) | {PlayerIP}"},
                                  {.logType = "PB",
                                   .filter = Filter::PIPunkbuster,
                                   .icon = 1,
                                   .style = Style::Colour,
                                   .colour = qRgb(64, 0, 0),
                                   .happening = "{PlayerGUID} ({LogType}) | {PlayerIP}"}};

const Family kFamilies[] = {
    {.source = Source::IngameChatLog,
     .table = "IngameChatLog",
     .nameField = "PlayerName",
     .kinds = kChatLogTypes},
    {.source = Source::IngameChat,
     .table = "IngameChat",
     .nameField = "Player",
     .kinds = kIngameChat,
     .typeWords = HistoryStore::List::IngameChat},
    {.source = Source::KickCenter,
     .table = "KickCenter",
     .nameField = "Player",
     .kinds = kKickCenter,
     .typeWords = HistoryStore::List::KickCenter},
    {.source = Source::Punkbuster,
     .table = "Punkbuster",
     .nameField = "Player",
     .kinds = kPunkbuster,
     .typeWords = HistoryStore::List::Punkbuster},
    {.source = Source::PlayerLogger,
     .table = "PlayerLogger",
     .nameField = "PlayerName",
     .kinds = kPlayerLogger},
};

const std::array<Kind, 8> kKinds{{
    {.icon = 1, .caption = "Player info", .legendName = "PI"},
    {.icon = 2, .caption = "Status Kick/Ban", .legendName = "KBStatus"},
    {.icon = 3, .caption = "Punkbuster Kick/Ban", .legendName = "KBPunkbuster"},
    {.icon = 4, .caption = "Ingame Chat Kick/Ban", .legendName = "ICKickBan"},
    {.icon = 5, .caption = "Ingame Chat Chatlogs", .legendName = "ICChat"},
    {.icon = 6, .caption = "Ingame Chat Connect", .legendName = "ICConnect"},
    {.icon = 7, .caption = "Ingame Chat Disconnect", .legendName = "ICDisconnect"},
    {.icon = 8, .caption = "Ingame Chat Timeout", .legendName = "ICTimeout"},
}};

const Family& familyOf(Source source) {
    for (const Family& f : kFamilies)
        if (f.source == source) return f;
    return kFamilies[0];
}

// A happening form made ready for one query: literal pieces and the columns
// whose values (or type words) go between them.
struct Piece {
    QString literal{};
    int column = -1;       // -1: the literal alone
    bool typeWord = false; // the word of the column's code, not its value
};
using Form = QList<Piece>;

Form compile(const char* form, const QSqlRecord& columns) {
    Form pieces;
    const QString text = QString::fromLatin1(form);
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('{'), at);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char('}'), open);
        if (close < 0) {
            pieces.append({.literal = text.mid(at)});
            break;
        }
        QString field = text.mid(open + 1, close - open - 1);
        const bool word = field.startsWith(QLatin1Char('@'));
        if (word) field.remove(0, 1);
        pieces.append({.literal = text.mid(at, open - at)});
        // A field the table lacks (column -1) reads as empty text.
        pieces.append({.column = columns.indexOf(field), .typeWord = word});
        at = close + 1;
    }
    return pieces;
}

QString text(const QSqlQuery& q, int column) {
    return column < 0 ? QString() : q.value(column).toString();
}

QString typeWord(std::optional<HistoryStore::List> words, const QString& code) {
    return words ? HistoryDetails::TypeText(*words, code) : QString();
}

QString fill(const Form& form, const QSqlQuery& q, std::optional<HistoryStore::List> words) {
    QString out;
    for (const Piece& p : form) {
        out += p.literal;
        if (p.column >= 0) out += p.typeWord ? typeWord(words, text(q, p.column)) : text(q, p.column);
    }
    return out;
}

// Reads one table record by record and appends a row for each record that
// one of the wanted kinds takes (and, with a player, whose name is exactly
// that one).
void read(const Family& family, const QString& loggingFile, int maxRecords,
          const std::function<bool(const KindRule&)>& wanted, const QString* player, bool withTag,
          QList<Row>& out) {
    QList<const KindRule*> kinds;
    for (const KindRule& k : family.kinds)
        if (wanted(k)) kinds.append(&k);
    if (kinds.isEmpty() || loggingFile.isEmpty()) return;
    Database::Connection db(loggingFile);
    if (!db.isOpen()) return;
    // The newest records, in the table's own order. The table name is the
    // program's own, never outside input.
    const QString sql = QStringLiteral("SELECT * FROM %1 ORDER BY rowid LIMIT -1 "
                                       "OFFSET (SELECT max(count(*) - ?, 0) FROM %1)")
                            .arg(QLatin1String(family.table));
    int date = -1, time = -1, name = -1, logType = -1;
    QList<Form> forms;
    bool ready = false;
    db.each(sql, {maxRecords}, [&](const QSqlQuery& q) {
        if (!ready) {
            const QSqlRecord columns = q.record();
            date = columns.indexOf(QStringLiteral("LogDate"));
            time = columns.indexOf(QStringLiteral("LogTime"));
            name = columns.indexOf(QLatin1String(family.nameField));
            logType = columns.indexOf(QStringLiteral("LogType"));
            for (const KindRule* k : kinds)
                forms.append(compile(k->happening, columns));
            ready = true;
        }
        const QString type = text(q, logType);
        for (qsizetype i = 0; i < kinds.size(); ++i) {
            const KindRule& k = *kinds[i];
            if (k.logType && type != QLatin1String(k.logType)) continue;
            Row row;
            row.name = text(q, name);
            if (player && row.name != *player) continue;
            // Shown as the player lists show names.
            row.shownName = Rcon::RemoveColourCodes(row.name, 9);
            const QString d = text(q, date), t = text(q, time);
            row.icon = k.icon;
            row.dateTime = d + QStringLiteral(" - ") + t;
            row.sortKey = SortKey(d, t);
            row.happening = fill(forms[i], q, family.typeWords);
            row.style = k.style;
            row.colour = k.colour;
            if (withTag) row.tag = QString::fromLatin1(k.tag);
            out.append(std::move(row));
        }
    });
}

// Reads a one- to four-digit number; -1 when the text is not one.
int number(QStringView s) {
    if (s.isEmpty() || s.size() > 4) return -1;
    int n = 0;
    for (QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

} // namespace

const std::array<Kind, 8>& Kinds() {
    return kKinds;
}

qint64 SortKey(QStringView date, QStringView time) {
    const auto d = date.trimmed().split(u'-');
    const QDate day = d.size() == 3 && d[0].size() <= 2 && d[1].size() <= 2 && d[2].size() == 4
                          ? QDate(number(d[2]), number(d[1]), number(d[0]))
                          : QDate();
    if (!day.isValid()) return std::numeric_limits<qint64>::min();
    const auto t = time.trimmed().split(u':');
    int seconds = -1;
    if (t.size() == 3 && t[0].size() <= 2 && t[1].size() == 2 && t[2].size() == 2) {
        const int h = number(t[0]), m = number(t[1]), s = number(t[2]);
        if (h >= 0 && h < 24 && m >= 0 && m < 60 && s >= 0 && s < 60) seconds = h * 3600 + m * 60 + s;
    }
    // Seconds of the day shifted by one, so that an unreadable time is 0.
    return day.toJulianDay() * 86401 + (seconds + 1);
}

QList<Row> FullRows(Source source, const QString& loggingFile, const Filters& filters, int maxRecords) {
    QList<Row> rows;
    read(
        familyOf(source), loggingFile, maxRecords,
        [&](const KindRule& k) { return !filters.hides(k.filter); }, nullptr, true, rows);
    return rows;
}

QList<Row> PlayerRows(PlayerView view, const QString& loggingFile, const QString& player, int maxRecords) {
    QList<Row> rows;
    for (const Family& f : kFamilies)
        read(
            f, loggingFile, maxRecords, [view](const KindRule& k) { return k.view == view; }, &player, false,
            rows);
    return rows;
}

QList<Row> Refresh(const QString& loggingFile, const Filters& filters, int maxRecords) {
    QList<Row> rows;
    for (const Family& f : kFamilies)
        rows += FullRows(f.source, loggingFile, filters, maxRecords);
    return rows;
}

QList<Row> PlayerAll(const QString& loggingFile, const QString& player, int maxRecords) {
    QList<Row> rows;
    for (PlayerView v : {PlayerView::Warns, PlayerView::Chat, PlayerView::Connection})
        rows += PlayerRows(v, loggingFile, player, maxRecords);
    return rows;
}

std::optional<PlayerView> ViewOfTag(const QString& tag) {
    if (tag == TagPlayerWarns) return PlayerView::Warns;
    if (tag == TagChat) return PlayerView::Chat;
    if (tag == TagConnection) return PlayerView::Connection;
    return std::nullopt;
}

} // namespace LogHistory
