/*
 * Turns the cells of one history row into labelled text by walking a constant table of lines for
 * its list. Text gets that table from linesOf, finds each value by field name through
 * HistoryStore::Cell and lets the line's Shown condition decide whether it appears. Type codes go
 * through TypeText, which searches the same word table that TypeCodes lists. No state is kept, so
 * the functions need no order of calls.
 */
#include "history/HistoryDetails.h"

#include <span>

namespace HistoryDetails {

namespace {

using HistoryStore::List;

// Text treats a condition it does not name like NotEmptyNorAll, so a new enumerator needs its own
// case in the test there.
enum class Shown {
    Always,
    NotEmpty,
    NotEmptyNorAll, // a kick of everybody has "ALL" for its slot
    TypeWords,      // always, with the words of the type code as the value
};

struct Line {
    const char* label = "";
    const char* field = ""; // the cell, by its field (HistoryStore::Cell)
    Shown shown = Shown::NotEmpty;
};

// The labels line up in the fixed-pitch text box: padded to 13 characters,
// the chat list's to 20.
const Line kKickCenter[] = {
    {.label = "Database ID: ", .field = "DBID", .shown = Shown::Always},
    {.label = "Date/Time:   ", .field = "Date/Time", .shown = Shown::Always},
    {.label = "ID:          ", .field = "ID", .shown = Shown::NotEmptyNorAll},
    {.label = "Ping:        ", .field = "Ping"},
    {.label = "GUID:        ", .field = "GUID"},
    {.label = "Player:      ", .field = "Player"},
    {.label = "Address:     ", .field = "Address"},
    {.label = "Rate:        ", .field = "Rate"},
    {.label = "Type:        ", .field = "Type", .shown = Shown::TypeWords},
    {.label = "Reason:      ", .field = "Reason"},
};
// The database id has to stay the first line: the PunkBuster menu's info drops it with
// WithoutFirstLine, which cuts by position.
const Line kPunkbuster[] = {
    {.label = "Database ID: ", .field = "DBID", .shown = Shown::Always},
    {.label = "Date/Time:   ", .field = "Date/Time", .shown = Shown::Always},
    {.label = "ID:          ", .field = "ID", .shown = Shown::NotEmptyNorAll},
    {.label = "GUID:        ", .field = "GUID"},
    {.label = "Player       ", .field = "Player"},
    {.label = "Address:     ", .field = "Address"},
    {.label = "Minutes:     ", .field = "Minutes"},
    {.label = "Type:        ", .field = "Type", .shown = Shown::TypeWords},
    {.label = "Pvt. Reason: ", .field = "PvtReason"},
    {.label = "Reason:      ", .field = "Reason"},
};
const Line kIngameChat[] = {
    {.label = "Database ID:        ", .field = "DBID", .shown = Shown::Always},
    {.label = "Date/Time:          ", .field = "Date/Time", .shown = Shown::Always},
    {.label = "Player:             ", .field = "Player"},
    {.label = "Kicked/Warned for:  ", .field = "KickedFor"},
    {.label = "Type:               ", .field = "Type", .shown = Shown::TypeWords},
    {.label = "Warnings:           ", .field = "Warnings"},
};

struct TypeWords {
    List list;
    const char* code;
    const char* text;
};

// The one table of type words: the History window and the Log History
// window both read it.
const TypeWords kTypeWords[] = {
    {List::KickCenter, "CK", "Client Kick"},
    {List::KickCenter, "NK", "Name Kick"},
    {List::KickCenter, "CB", "Client Ban"},
    {List::KickCenter, "NB", "Name Ban"},
    {List::KickCenter, "CTB", "Client Tempban"},
    {List::KickCenter, "NTB", "Name Tempban"},
    {List::KickCenter, "KA", "Kick All"},
    {List::Punkbuster, "K", "Kick"},
    {List::Punkbuster, "B", "Ban"},
    {List::Punkbuster, "GB", "GUID Ban"},
    {List::IngameChat, "BWWARN", "Badwords Warning"},
    {List::IngameChat, "BWK", "Badwords Kick"},
    {List::IngameChat, "BWB", "Badwords Ban"},
    {List::IngameChat, "ADWARN", "Advertising Warning"},
    {List::IngameChat, "ADK", "Advertising Kick"},
    {List::IngameChat, "ADB", "Advertising Ban"},
};

std::span<const Line> linesOf(List list) {
    switch (list) {
    case List::KickCenter:
        return kKickCenter;
    case List::Punkbuster:
        return kPunkbuster;
    case List::IngameChat:
        return kIngameChat;
    }
    // Reached only for a value outside the enumerators; the empty span makes Text return an empty
    // string.
    return {};
}

} // namespace

QString TypeText(List list, const QString& code) {
    for (const TypeWords& t : kTypeWords)
        if (t.list == list && code == QLatin1String(t.code)) return QLatin1String(t.text);
    // Text still prints the label for such a code, with nothing after it.
    return {};
}

QStringList TypeCodes(List list) {
    QStringList codes;
    for (const TypeWords& t : kTypeWords)
        if (t.list == list) codes << QLatin1String(t.code);
    return codes;
}

QString Text(List list, const QStringList& cells) {
    const auto lines = linesOf(list);
    QString text;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        // A row with too few cells gives an empty value here instead of reading past its end, and
        // then the line's condition applies.
        const QString value = cells.value(HistoryStore::Cell(list, QLatin1String(line.field)));
        const bool shown =
            line.shown == Shown::Always || line.shown == Shown::TypeWords ||
            (!value.isEmpty() && (line.shown == Shown::NotEmpty || value != QLatin1String("ALL")));
        if (!shown) continue;
        text += QLatin1String(line.label);
        text += line.shown == Shown::TypeWords ? TypeText(list, value) : value;
        // The test looks at the place in the table, not at what is still to be shown: a kick row
        // with type CB and no reason writes the Type line, index 8 of 10, with a CR LF, skips
        // Reason, and so ends in that break.
        if (i + 1 < lines.size()) text += QLatin1String("\r\n");
    }
    return text;
}

QString WithoutFirstLine(const QString& details) {
    // For "Database ID: 7" the break is found at 14 and the rest starts at 16, past both its
    // characters; with no break the text was only the first line and nothing remains.
    const qsizetype end = details.indexOf(QLatin1String("\r\n"));
    return end < 0 ? QString() : details.mid(end + 2);
}

} // namespace HistoryDetails
