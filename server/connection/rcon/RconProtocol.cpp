#include "server/connection/rcon/RconProtocol.h"

#include "core/Games.h"
#include "core/TimeText.h"
#include "core/modGeneral.h"
#include "platform/Cp1252.h"

#include <QRegularExpression>
#include <algorithm>
#include <utility>

namespace Rcon {

namespace {
const QByteArray kPlainHeader("\xFF\xFF\xFF\xFFprint\n", 10);
const QByteArray kFlaggedHeader("\xFF\xFF\xFF\xFF\x01print\n", 11);

QByteArray removeAll(QByteArray data, const QByteArray& what) {
    return data.replace(what, QByteArray());
}
struct RefusalText {
    const char* text;
    Refusal kind;
};

const RefusalText kRefusals[] = {
    {"Bad rconpassword.", Refusal::WrongPassword},
    {"Invalid password.", Refusal::WrongPassword},
    {"Bad rcon", Refusal::WrongPassword},
    {"No rconpassword set on the server.", Refusal::NoPassword},
    {"No rconpassword set on server or password is shorter than 8 characters.", Refusal::NoPassword},
    {"The server must set 'rcon_password' for clients to use 'rcon'.", Refusal::NoPassword},
    // A re-implemented CoD2 server's answer to a command sent with an empty
    // password: the password sent is not the server's.
    {"You must log in with 'rcon login <password>' before using 'rcon'.", Refusal::WrongPassword},
};

} // namespace

Refusal RefusalIn(const QString& reply) {
    for (const QStringView line : AllLines(reply)) {
        const QStringView text = line.trimmed();
        if (text.isEmpty()) continue;
        for (const RefusalText& r : kRefusals)
            if (text == QLatin1String(r.text)) return r.kind;
    }
    return Refusal::None;
}

namespace {
// What an engine prints after a value's closing quote, up to the line's end.
// In a pattern, %q stands for a double-quoted text holding no double quote.
struct AnswerTail {
    const char* engine;
    const char* source; // where the engine prints it
    const char* pattern;
    // The engine appends "^7" to the value right before its closing quote;
    // these tails say nothing more, so only that "^7" tells the value ended.
    bool afterWhite = false;
    // The tail is a print of its own (after the value's print): it may come
    // as the next datagram's first print when the value's print filled the
    // buffer.
    bool ownPrint = false;
};

const AnswerTail kAnswerForms[] = {
    {"id Tech 3", "ioquake3 code/qcommon/cvar.c Cvar_Print", "", true, true},
    {"id Tech 3", "ioquake3 code/qcommon/cvar.c Cvar_Print", ", the default", true, true},
    {"id Tech 3", "ioquake3 code/qcommon/cvar.c Cvar_Print", " default:%q", false, true},
    {"IW engines", "the re-implemented CoD2 server's Dvar_Command", " default: %q", false, false},
    // Quake III Arena's own form: the same in one print, without the blanks.
    {"IW engines", "Quake III Arena 1.32 code/qcommon/cvar.c Cvar_Command", " default:%q", false, false},
    {"CoD4X", "CoD4X src/cvar.c Cvar_Command (a variable with a description)", " default: %q info: %q", false,
     false},
    {"CoD4X", "CoD4X src/cvar.c Cvar_Command (a variable made by set)", " default: %q", false, false},
};

// Whether the text is the pattern (see AnswerTail) to its end.
bool matchesPattern(QStringView text, QLatin1StringView pattern) {
    qsizetype at = 0;
    for (qsizetype p = 0; p < pattern.size(); ++p) {
        if (pattern[p] == '%' && p + 1 < pattern.size() && pattern[p + 1] == 'q') {
            ++p;
            if (at >= text.size() || text[at] != u'"') return false;
            const qsizetype close = text.indexOf(u'"', at + 1);
            if (close < 0) return false;
            at = close + 1;
            continue;
        }
        if (at >= text.size() || text[at] != QLatin1Char(pattern[p])) return false;
        ++at;
    }
    return at == text.size();
}

// Whether the text after a value's closing quote is one of the engines' own
// tails up to the line's end.
bool engineTail(QStringView tail, QStringView value) {
    for (const AnswerTail& form : kAnswerForms) {
        if (!matchesPattern(tail, QLatin1StringView(form.pattern))) continue;
        if (!form.afterWhite) return true;
        // A value that holds a default's beginning had one glued on after a
        // cut.
        return value.endsWith(u"^7") && !value.contains(u" default:\"") && !value.contains(u" default: \"");
    }
    return false;
}

// Whether a line is a tail the engine prints on its own (id Tech 3).
bool ownTailPrint(QStringView line) {
    for (const AnswerTail& form : kAnswerForms)
        if (form.ownPrint && matchesPattern(line, QLatin1StringView(form.pattern))) return true;
    return false;
}

// What arrived of a cut value: up to its first double quote, without what
// id Tech 3 printed next and the colour code the cut split.
QString arrivedPart(QStringView rest) {
    const qsizetype quote = rest.indexOf(u'"');
    QStringView value = quote < 0 ? rest : rest.first(quote);
    for (const QStringView glued :
         {QStringView(u", the default"), QStringView(u" default: "), QStringView(u" default:")})
        if (value.endsWith(glued)) {
            value.chop(glued.size());
            break;
        }
    if (value.endsWith(u"^7"))
        value.chop(2);
    else if (value.endsWith(u'^'))
        value.chop(1);
    return value.toString();
}

// The rest of an answer line for the name: what follows "is:" and its
// opening quote; blankAfterColon tells the IW engines' and CoD4X's form
// from id Tech 3's.
struct AnswerRest {
    QStringView rest;
    bool blankAfterColon = false;
};

// The answer a line gives for the name: after the name in double quotes,
// "is:" and a double quote, the rest of the line (blanks and colour codes
// before the name, a blank after the colon and blanks before "is:" pass).
std::optional<AnswerRest> answerRest(QStringView whole, QStringView name) {
    // The engines print the name first; the same text further on in a line
    // is part of something else (a chat line, another value).
    QStringView line = WithoutLeadingColourCodes(whole);
    if (line.size() < name.size() + 2 || line.front() != u'"' ||
        line.mid(1, name.size()).compare(name, Qt::CaseInsensitive) != 0 || line[name.size() + 1] != u'"')
        return std::nullopt;
    line = line.mid(name.size() + 2);
    while (line.startsWith(u' '))
        line = line.mid(1);
    if (!line.startsWith(u"is:")) return std::nullopt;
    line = line.mid(3);
    const bool blank = line.startsWith(u' ');
    if (blank) line = line.mid(1);
    if (!line.startsWith(u'"')) return std::nullopt;
    return AnswerRest{line.mid(1), blank};
}

// The value in the rest of an answer line that ended inside its datagram:
// whole when its engine's tail follows one of its quotes up to the line's
// end, else cut.
VariableAnswer answerIn(QStringView rest) {
    // The value may hold double quotes itself: it ends at the first quote
    // its engine's tail follows.
    for (qsizetype close = rest.indexOf(u'"'); close >= 0; close = rest.indexOf(u'"', close + 1)) {
        QStringView value = rest.first(close);
        if (!engineTail(rest.mid(close + 1), value)) continue;
        if (value.endsWith(u"^7")) value.chop(2);
        return VariableAnswer{value.toString(), false};
    }
    return VariableAnswer{arrivedPart(rest), true};
}

// An answer line that ends where its datagram filled the print buffer. Only
// id Tech 3 prints the value, its tail and the line end apart: the buffer
// may have filled right after the value's print (its engine's own "^7\""
// ends the datagram and the tail's print begins the next one) or right
// after the tail's (the line end's print begins the next one). Every other
// answer that fills its datagram was cut there.
VariableAnswer filledAnswer(const AnswerRest& answer, const PrintedLine* next) {
    const QStringView rest = answer.rest;
    if (!answer.blankAfterColon && next && !next->cut) {
        const bool valuePrintEnds = rest.endsWith(u"^7\"") && rest.count(u'"') == 1;
        if (valuePrintEnds && ownTailPrint(next->text))
            return VariableAnswer{rest.chopped(3).toString(), false};
        if (next->text.isEmpty()) {
            const VariableAnswer whole = answerIn(rest);
            if (!whole.cut) return whole;
        }
    }
    return VariableAnswer{arrivedPart(rest), true};
}
} // namespace

std::optional<VariableAnswer> AnswerTo(const QStringList& datagrams, QStringView name) {
    if (name.isEmpty()) return std::nullopt;
    const QList<PrintedLine> lines = PrintedLines(datagrams);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto answer = answerRest(lines[i].text, name);
        if (!answer) continue;
        // Cut where its datagram ended: what came in the next datagram is
        // no part of the value.
        if (lines[i].cut) return filledAnswer(*answer, i + 1 < lines.size() ? &lines[i + 1] : nullptr);
        return answerIn(answer->rest);
    }
    return std::nullopt;
}

std::optional<QString> VariableValue(QStringView reply, QStringView name) {
    if (name.isEmpty()) return std::nullopt;
    for (const QStringView whole : AllLines(reply))
        if (const auto answer = answerRest(whole, name)) return answerIn(answer->rest).value;
    return std::nullopt;
}

namespace {

// A setting's name as PunkBuster takes it: any case, with or without its
// "PB_SV_" mark.
QString settingName(QStringView name) {
    QString n = name.toString().toLower();
    if (n.startsWith(QLatin1String("pb_sv_"))) n.remove(0, 6);
    return n;
}

// The value word of PunkBuster's answer for a setting on one line:
// "PunkBuster Server: <setting> = <value>" or "... <setting> <value>",
// colour codes anywhere. The setting must be the line's first word after
// PunkBuster's mark: a name the players chose (an event print that names a
// player "AutoSs 1") stands later in its line and answers nothing. Without
// the full mark, "Server:" alone or no mark is taken only when allowed.
std::optional<QString> settingWord(QStringView line, const QString& setting, bool shortMarkToo) {
    QStringList words = RemoveColourCodes(line.toString(), 9).split(u' ', Qt::SkipEmptyParts);
    if (words.size() >= 2 && words[0] == u"PunkBuster" && words[1] == u"Server:")
        words.remove(0, 2);
    else if (shortMarkToo && !words.isEmpty() && words[0] == u"Server:")
        words.remove(0, 1);
    else if (!shortMarkToo)
        return std::nullopt;
    if (words.isEmpty() || settingName(words[0]) != setting) return std::nullopt;
    const qsizetype at = words.size() > 1 && words[1] == u"=" ? 2 : 1;
    if (at >= words.size()) return QString();
    return words[at];
}

} // namespace

std::optional<bool> AutoScreenshotsState(const QString& reply) {
    static const QString setting = settingName(u"AutoSs");
    static const QRegularExpression wholeNumber(QStringLiteral("^(-?)0*(\\d+)$"));
    const QList<QStringView> lines = AllLines(reply);
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const auto word = settingWord(*line, setting, true);
        if (!word) continue;
        const QRegularExpressionMatch number = wholeNumber.match(*word);
        if (!number.hasMatch()) return std::nullopt;
        return number.capturedView(1).isEmpty() && number.capturedView(2) == u"1";
    }
    return std::nullopt;
}

std::optional<qint64> SettingNumber(const QStringList& datagrams, QStringView setting) {
    // The setting's own line; PunkBuster's other messages (a screenshot's
    // number, a player's slot or name) may stand around it. A line the
    // server's buffer cut holds no whole number.
    const QString name = settingName(setting);
    const QList<PrintedLine> lines = PrintedLines(datagrams);
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (line->cut) continue;
        const auto word = settingWord(line->text, name, false);
        if (!word) continue;
        return modGeneral::ReadNumber(*word, modGeneral::Rounding::WholeOnly);
    }
    return std::nullopt;
}

Form FormForGame(const QString& gameCode) {
    return Games::ByCode(gameCode).ownRconForm ? Form::ZeroByte : Form::Rcon;
}

QByteArray BuildDatagram(const QString& password, const QString& command, Form form) {
    QByteArray d("\xFF\xFF\xFF\xFF", 4);
    if (form == Form::ZeroByte)
        d.append('\0');
    else
        d.append("rcon ");
    d.append(Cp1252::encode(password));
    d.append(' ');
    d.append(Cp1252::encode(command));
    return d;
}

QByteArray RemovePrintHeaders(const QByteArray& datagram, bool withFlagged) {
    QByteArray d = datagram;
    if (withFlagged) d = removeAll(d, kFlaggedHeader);
    return removeAll(d, kPlainHeader);
}

namespace {
// The digits d for which "^d" stands in the text, one bit each.
unsigned codesIn(const QString& text) {
    unsigned digits = 0;
    const QChar* p = text.constData();
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (p[i] == u'^' && p[i + 1] >= u'0' && p[i + 1] <= u'9') digits |= 1u << (p[i + 1].unicode() - u'0');
    return digits;
}
} // namespace

QStringView WithoutLeadingColourCodes(QStringView line) {
    for (;;) {
        if (line.startsWith(u' '))
            line = line.mid(1);
        else if (line.size() >= 2 && line[0] == u'^' && line[1] >= u'0' && line[1] <= u'9')
            line = line.mid(2);
        else
            return line;
    }
}

QString RemoveColourCodes(QString text, int highest) {
    // One code after the other, each in one left-to-right pass that copies
    // the text over itself without its occurrences (as QString::remove
    // would). The player lists clean every name of every refresh, so only
    // the codes the text holds get a pass; a removal can join a caret and a
    // digit into a new code, so the text is looked at again after each.
    const int last = std::min(highest, 9);
    unsigned present = codesIn(text);
    for (int digit = 0; digit <= last && present; ++digit) {
        if (!(present & (1u << digit))) continue;
        const QChar code(u'0' + digit);
        const qsizetype n = text.size();
        QChar* p = text.data();
        qsizetype w = 0;
        for (qsizetype r = 0; r < n;) {
            if (p[r] == u'^' && r + 1 < n && p[r + 1] == code) {
                r += 2;
                continue;
            }
            p[w++] = p[r++];
        }
        text.truncate(w);
        present = codesIn(text);
    }
    return text;
}

QString ColourStripper::Take(const QString& text) {
    QString joined = held_ ? QLatin1Char('^') + text : text;
    joined = RemoveColourCodes(std::move(joined), highest_);
    held_ = joined.endsWith(QLatin1Char('^'));
    if (held_) joined.chop(1);
    return joined;
}

QString ColourStripper::Release() {
    const bool held = std::exchange(held_, false);
    return held ? QStringLiteral("^") : QString();
}

QString ToCrLf(const QString& text) {
    QString out = text;
    return out.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

std::optional<Line> LineAt(QStringView text, qsizetype from) {
    const qsizetype n = text.size();
    for (qsizetype i = from; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\n') return Line{text.mid(from, i - from), i + 1};
        if (c != u'\r') continue;
        qsizetype k = i;
        while (k < n && text[k] == u'\r')
            ++k;
        if (k < n && text[k] == u'\n') return Line{text.mid(from, i - from), k + 1};
        // CRs up to the end of a text with LFs: their LF may still come.
        if (k == n && text.contains(u'\n')) return std::nullopt;
        return Line{text.mid(from, i - from), i + 1};
    }
    return std::nullopt;
}

qsizetype LineStart(QStringView text, qsizetype at) {
    while (at > 0 && text[at - 1] != u'\n' && text[at - 1] != u'\r')
        --at;
    return at;
}

QList<QStringView> EndedLines(QStringView text) {
    QList<QStringView> lines;
    for (qsizetype at = 0; at < text.size();) {
        const auto line = LineAt(text, at);
        if (!line) break;
        lines.append(line->text);
        at = line->next;
    }
    return lines;
}

QList<QStringView> AllLines(QStringView text) {
    QList<QStringView> lines;
    qsizetype at = 0;
    while (at < text.size()) {
        const auto line = LineAt(text, at);
        if (!line) break;
        lines.append(line->text);
        at = line->next;
    }
    // The last piece, its end not come (or a CR of its end alone).
    QStringView rest = text.mid(at);
    while (rest.endsWith(u'\r'))
        rest.chop(1);
    if (!rest.isEmpty()) lines.append(rest);
    return lines;
}

namespace {
// The bytes of id Tech 3's print buffer that a print may fill (1,008 less
// its end); CoD4X's is larger. A datagram holding this many printed bytes
// is full.
constexpr qsizetype kFullPrintBytes = 1007;

// Whether a datagram's text (LF turned into CR LF) fills the print buffer
// and ends without a line end: the print at its end was cut.
bool endsInCutPrint(const QString& datagram) {
    if (datagram.endsWith(u'\n') || datagram.endsWith(u'\r')) return false;
    return datagram.size() - datagram.count(u'\n') >= kFullPrintBytes;
}
} // namespace

QList<PrintedLine> PrintedLines(const QStringList& datagrams) {
    QList<PrintedLine> lines;
    QString open; // a line that goes on in the next datagram
    for (const QString& datagram : datagrams) {
        const QString text = open + datagram;
        qsizetype at = 0;
        for (auto line = LineAt(text, at); line; line = LineAt(text, at)) {
            lines.append({line->text.toString(), false});
            at = line->next;
        }
        open = text.mid(at);
        if (endsInCutPrint(datagram)) lines.append({std::exchange(open, {}), true});
    }
    while (open.endsWith(u'\r'))
        open.chop(1);
    if (!open.isEmpty()) lines.append({open, false});
    return lines;
}

QString CommandEcho(const QString& command, const QTime& at) {
    const QString dashes(22, QLatin1Char('-'));
    return QStringLiteral("\r\n%1\r\n[%2] %3\r\n%1\r\n").arg(dashes, TimeText::Of(at), command);
}

ConsoleReply CleanConsoleReply(const QByteArray& datagram, bool stripColours) {
    QString text = Cp1252::decode(RemovePrintHeaders(datagram, true));
    if (stripColours) text = RemoveColourCodes(text);
    text = ToCrLf(text);
    // A second pass also takes the codes the first pass's removals produced.
    return {text, RemoveColourCodes(text)};
}

QString CleanPlayerlistReply(const QByteArray& datagram) {
    return ToCrLf(Cp1252::decode(RemovePrintHeaders(datagram, true)));
}

} // namespace Rcon
