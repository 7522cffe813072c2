#include "chat/ChatLog.h"

#include "core/Games.h"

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

// The older games' markers and how the page shows them, in the order they
// are replaced.
const struct {
    QString marker, shown;
} kMarkers[] = {
    {QStringLiteral("\\'fa(\\'faGAME_SPECTATOR\\'fa)"), QStringLiteral("(SPECTATOR) ")},
    {QStringLiteral("\\'fa(\\'faGAME_DEAD\\'fa)"), QStringLiteral("(DEAD) ")},
    {QStringLiteral("\\'fa(\\'faGAME_ALLIES\\'fa)"), QStringLiteral("(WHISPERS TO ALLIES) ")},
    {QStringLiteral("\\'fa(\\'faGAME_AXIS\\'fa)"), QStringLiteral("(WHISPERS TO AXIS) ")},
};

} // namespace

QString RtfForm(const QByteArray& log) {
    QString out = kHeader;
    out.reserve(kHeader.size() + log.size() + log.size() / 8 + kEnd.size());
    const char* data = log.constData();
    const qsizetype size = log.size();
    qsizetype start = 0;
    bool first = true;
    while (start < size) {
        qsizetype end = log.indexOf('\n', start);
        const bool last = end < 0;
        if (last) end = size;
        qsizetype textEnd = end;
        if (!last && textEnd > start && data[textEnd - 1] == '\r') --textEnd;
        if (!first) out += kLineBreak;
        appendEscaped(out, data + start, data + textEnd);
        first = false;
        start = end + 1;
    }
    out += kEnd;
    return out;
}

QStringList EntryLines(const QString& rtf) {
    QStringView body(rtf);
    if (body.startsWith(kHeader)) body = body.mid(kHeader.size());
    if (body.endsWith(kEnd)) body.chop(kEnd.size());
    QStringList entries;
    for (QStringView line : body.split(kLineBreak)) {
        if (!isRecordStart(line) || line.size() == kRecordStartLength) continue;
        entries.append(line.mid(kRecordStartLength).toString());
    }
    return entries;
}

QString RemoveColourCodes(QString text) {
    static const char* const kCodes[] = {"^0", "^1", "^2", "^3", "^4", "^5", "^6", "^7", "^8", "^9"};
    for (const char* code : kCodes)
        text.remove(QLatin1String(code));
    return text;
}

QString WithoutClanTag(const QString& name) {
    if (!name.startsWith(QLatin1Char('['))) return name;
    const qsizetype first = name.indexOf(QLatin1Char(']'));
    if (first < 0) return name;
    const qsizetype second = name.indexOf(QLatin1Char(']'), first + 1);
    return second < 0 ? name.mid(first + 1) : name.mid(first + 1, second - first - 1);
}

std::optional<ChatLine> ReadChatLine(const QString& entryLine, const Games::Game& game) {
    if (!entryLine.contains(Separator)) return std::nullopt;
    ChatLine chat;
    if (entryLine.contains(QLatin1String("g_TeamName")) && entryLine.contains(QLatin1String("level."))) {
        chat.line = entryLine;
        chat.teamNameNotice = true;
        return chat;
    }
    chat.line = RemoveColourCodes(entryLine);
    const QStringList fields = chat.line.split(Separator);
    if (!game.olderChatLines) {
        chat.player = fields.value(0);
        chat.message = fields.value(1);
    } else if (chat.line.contains(QLatin1String("GAME_"))) {
        chat.player = fields.value(3).remove(QLatin1String(": ")).remove(QLatin1Char(')'));
        chat.message = fields.value(4);
    } else {
        chat.player = fields.value(1).remove(QLatin1String(": "));
        chat.message = fields.value(2);
    }
    if (game.chatClanTag) chat.player = WithoutClanTag(chat.player);
    return chat;
}

QString PageForm(QString text, const Games::Game& game) {
    if (!text.contains(Separator)) return text;
    if (game.olderChatLines) {
        for (const auto& m : kMarkers)
            text.replace(m.marker, m.shown);
        text.remove(Separator);
    } else {
        text.replace(Separator, QStringLiteral(": "));
    }
    return text;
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
