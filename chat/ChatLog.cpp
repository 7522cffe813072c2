#include "chat/ChatLog.h"

#include "core/Games.h"
#include "platform/Cp1252.h"

#include <algorithm>
#include <utility>

namespace ChatLog {

namespace {

// The header of the form and its end, as the rich-text box that first read
// the log wrote them.
const QString kHeader = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 "
                                       "Verdana;}}\r\n\\viewkind4\\uc1\\pard\\lang1043\\f0\\fs17 ");
const QString kLineBreak = QStringLiteral("\r\n\\par ");
const QString kEnd = QStringLiteral("\r\n\\par }\r\n");

// "[MM.DD.YYYY HH:MM:SS] ->": where the digits stand, and its length.
constexpr const char* kRecordStart = "[00.00.0000 00:00:00] ->";
constexpr qsizetype kRecordStartLength = 24;

bool isRecordStart(QStringView line) {
    if (line.size() < kRecordStartLength) return false;
    for (qsizetype i = 0; i < kRecordStartLength; ++i) {
        const char pattern = kRecordStart[i];
        const QChar c = line.at(i);
        if (pattern == '0' ? !(c >= QLatin1Char('0') && c <= QLatin1Char('9')) : c != QLatin1Char(pattern))
            return false;
    }
    return true;
}

void appendEscaped(QString& out, const char* begin, const char* end) {
    static const char kHex[] = "0123456789abcdef";
    for (const char* p = begin; p != end; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        if (byte == '\\' || byte == '{' || byte == '}') {
            out += QLatin1Char('\\');
            out += QLatin1Char(char(byte));
        } else if (byte > 0x7f) {
            out += QLatin1String("\\'");
            out += QLatin1Char(kHex[byte >> 4]);
            out += QLatin1Char(kHex[byte & 0xf]);
        } else {
            out += QLatin1Char(char(byte));
        }
    }
}

// A line of the log from at: its text (without LF or CR LF) and where the
// next one begins; nothing once the log is read.
struct RawLine {
    qsizetype begin = 0, end = 0, next = 0;
};
std::optional<RawLine> lineAt(const QByteArray& log, qsizetype at) {
    if (at >= log.size()) return std::nullopt;
    qsizetype end = log.indexOf('\n', at);
    if (end < 0) return RawLine{at, log.size(), log.size()};
    const qsizetype next = end + 1;
    if (end > at && log.at(end - 1) == '\r') --end;
    return RawLine{at, end, next};
}

// The older games' markers: between separators "(", then the marker, then
// ")" at the start of the name's field; and how the page shows them.
const struct {
    QString marker, shown;
} kMarkers[] = {
    {QStringLiteral("GAME_SPECTATOR"), QStringLiteral("(SPECTATOR) ")},
    {QStringLiteral("GAME_DEAD"), QStringLiteral("(DEAD) ")},
    {QStringLiteral("GAME_ALLIES"), QStringLiteral("(WHISPERS TO ALLIES) ")},
    {QStringLiteral("GAME_AXIS"), QStringLiteral("(WHISPERS TO AXIS) ")},
};

// The byte of two hexadecimal digits, or -1.
int hexByte(QChar high, QChar low) {
    const auto digit = [](QChar c) {
        if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
        if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
        if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
        return -1;
    };
    const int h = digit(high), l = digit(low);
    return h < 0 || l < 0 ? -1 : h * 16 + l;
}

// The older games' marked form: a separator, "(", a separator and "GAME_"
// begin the line.
bool markedForm(const QStringList& fields) {
    return fields.size() > 2 && fields.at(0).isEmpty() && fields.at(1) == u"(" &&
           fields.at(2).startsWith(QLatin1String("GAME_"));
}

bool anyHolds(const QStringList& fields, QLatin1StringView text) {
    for (const QString& field : fields)
        if (field.contains(text)) return true;
    return false;
}

// The name's field of an older game's line without what the form puts
// around it.
QString olderName(QString field, bool marked) {
    if (marked && field.startsWith(u')')) field.remove(0, 1);
    if (field.endsWith(QLatin1String(": "))) field.chop(2);
    return field;
}

} // namespace

QString RtfForm(const QByteArray& log) {
    QString out = kHeader;
    out.reserve(kHeader.size() + log.size() + log.size() / 8 + kEnd.size());
    for (auto line = lineAt(log, 0); line; line = lineAt(log, line->next)) {
        if (line->begin != 0) out += kLineBreak;
        appendEscaped(out, log.constData() + line->begin, log.constData() + line->end);
    }
    out += kEnd;
    return out;
}

EntryReader::EntryReader(QByteArray log) : log_(std::move(log)) {
    findNext();
}

std::optional<QString> EntryReader::Next() {
    std::optional<QString> entry = std::exchange(next_, std::nullopt);
    if (entry) findNext();
    return entry;
}

void EntryReader::findNext() {
    // Line by line as RtfForm breaks them, each escaped as it escapes them.
    QString line;
    for (auto raw = lineAt(log_, at_); raw; raw = lineAt(log_, at_)) {
        at_ = raw->next;
        line.clear();
        appendEscaped(line, log_.constData() + raw->begin, log_.constData() + raw->end);
        if (!isRecordStart(line) || line.size() == kRecordStartLength) continue;
        next_ = line.mid(kRecordStartLength);
        return;
    }
}

QStringList EntryLines(const QByteArray& log) {
    EntryReader reader(log);
    QStringList entries;
    while (std::optional<QString> entry = reader.Next())
        entries.append(std::move(*entry));
    return entries;
}

QString RemoveColourCodes(QString text) {
    if (!text.contains(QLatin1Char('^'))) return text;
    // The codes go one after another, ^0 first: in "^^12" the "^1" goes and
    // leaves a "^2" that goes next. Without a "^^" no removal can make a
    // new code, and one pass over the text removes the same.
    if (text.contains(QLatin1String("^^"))) {
        static const char* const kCodes[] = {"^0", "^1", "^2", "^3", "^4", "^5", "^6", "^7", "^8", "^9"};
        for (const char* code : kCodes)
            text.remove(QLatin1String(code));
        return text;
    }
    QChar* const begin = text.data();
    const qsizetype n = text.size();
    qsizetype kept = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (begin[i] == u'^' && i + 1 < n && begin[i + 1] >= u'0' && begin[i + 1] <= u'9') {
            ++i;
            continue;
        }
        begin[kept++] = begin[i];
    }
    text.truncate(kept);
    return text;
}

QString WithoutClanTag(const QString& name) {
    if (!name.startsWith(QLatin1Char('['))) return name;
    const qsizetype first = name.indexOf(QLatin1Char(']'));
    if (first < 0) return name;
    const qsizetype second = name.indexOf(QLatin1Char(']'), first + 1);
    return second < 0 ? name.mid(first + 1) : name.mid(first + 1, second - first - 1);
}

QStringList ReadFields(QStringView entryLine) {
    QStringList fields;
    QString field;
    field.reserve(entryLine.size());
    const qsizetype n = entryLine.size();
    qsizetype i = 0;
    while (i < n) {
        // The text up to the next escape goes over as it is.
        const qsizetype slash = entryLine.indexOf(u'\\', i);
        const qsizetype runEnd = slash < 0 ? n : slash;
        field.append(entryLine.sliced(i, runEnd - i));
        if (slash < 0) break;
        i = slash;
        if (i + 1 < n) {
            const QChar next = entryLine.at(i + 1);
            if (next == u'\\' || next == u'{' || next == u'}') {
                field += next;
                i += 2;
                continue;
            }
            const int byte =
                next == u'\'' && i + 3 < n ? hexByte(entryLine.at(i + 2), entryLine.at(i + 3)) : -1;
            if (byte >= 0) {
                if (byte == 0xfa) {
                    fields.append(field);
                    field.clear();
                } else {
                    const char b = char(byte);
                    field += Cp1252::decode(&b, 1);
                }
                i += 4;
                continue;
            }
        }
        field += u'\\';
        ++i;
    }
    fields.append(field);
    return fields;
}

std::optional<ChatLine> ReadChatLine(const QString& entryLine, const Games::Game& game) {
    QStringList fields = ReadFields(entryLine);
    if (fields.size() < 2) return std::nullopt;
    ChatLine chat;
    if (anyHolds(fields, QLatin1String("g_TeamName")) && anyHolds(fields, QLatin1String("level."))) {
        chat.line = entryLine;
        chat.teamNameNotice = true;
        return chat;
    }
    chat.line = RemoveColourCodes(entryLine);
    const QStringList printed = fields;
    for (QString& field : fields)
        field = RemoveColourCodes(field);
    const qsizetype separators = fields.size() - 1;
    // Where the name and the message stand, and whether the name wears the
    // marked form's ")".
    qsizetype nameAt = 0;
    bool marked = false;
    if (!game.olderChatLines) {
        if (separators != 1) return chat;
    } else if (markedForm(fields)) {
        if (separators != 4) return chat;
        nameAt = 3;
        marked = true;
    } else {
        if (separators != 2) return chat;
        nameAt = 1;
    }
    chat.message = fields.at(nameAt + 1);
    chat.player = game.olderChatLines ? olderName(fields.at(nameAt), marked) : fields.at(nameAt);
    chat.printedPlayer = game.olderChatLines ? olderName(printed.at(nameAt), marked) : printed.at(nameAt);
    if (game.chatClanTag) {
        chat.player = WithoutClanTag(chat.player);
        chat.printedPlayer = WithoutClanTag(chat.printedPlayer);
    }
    chat.playerLine = true;
    return chat;
}

QString PageForm(const QString& line, const Games::Game& game) {
    const QStringList fields = ReadFields(line);
    if (!game.olderChatLines) return fields.join(QLatin1String(": "));
    QString shown = fields.at(0);
    for (qsizetype i = 1; i < fields.size(); ++i) {
        if (fields.at(i) == u"(" && i + 2 < fields.size() && fields.at(i + 2).startsWith(u')')) {
            const auto m = std::find_if(std::begin(kMarkers), std::end(kMarkers),
                                        [&](const auto& k) { return k.marker == fields.at(i + 1); });
            if (m != std::end(kMarkers)) {
                shown += m->shown + fields.at(i + 2).mid(1);
                i += 2;
                continue;
            }
        }
        shown += fields.at(i);
    }
    return shown;
}

PageWrite PlanPageWrite(qsizetype pageLength, const QStringList& lines, bool clearRule, qsizetype limit) {
    PageWrite write;
    qsizetype length = pageLength;
    qsizetype from = 0;
    QStringList shown;
    shown.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The page holds lines: CR LF ends one as LF does; a lone CR is dropped.
        QString line = lines.at(i);
        line.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        line.remove(QLatin1Char('\r'));
        length += 1 + line.size();
        shown.append(line);
        if (clearRule && length > limit) {
            write.emptyFirst = true;
            length = 0;
            from = i + 1;
        }
    }
    write.text.reserve(length);
    for (qsizetype i = from; i < shown.size(); ++i) {
        write.text += QLatin1Char('\n');
        write.text += shown.at(i);
    }
    return write;
}

} // namespace ChatLog
