#include "server/connection/rcon/AdminControlFilter.h"

#include "core/Games.h"
#include "platform/Cp1252.h"

#include <algorithm>

namespace AdminControl {

namespace {

const QStringList kFlagKeys{"IngameChat",
                            "IngameChatWelcome",
                            "IngameChatBadWordsWarn",
                            "IngameChatBadWordsKick",
                            "IngameChatBadWordsBan",
                            "IngameChatAdvertisingWarn",
                            "IngameChatAdvertisingKick",
                            "IngameChatAdvertisingBan",
                            "IngameChatCallAdmin",
                            "NextMapNotification"};

// The variables that hold the rcon password: asking one prints it, setting
// one locks the owner out.
constexpr const char* kPasswordVariables[] = {"rcon_password", "rconpassword"};
// The commands that set the variable their second token names.
constexpr const char* kSetCommands[] = {"set", "seta", "sets", "setu"};

// Commands the rights grant on a line of their own: a line that admits the
// first word by prefix does not admit them. The open CoD4 server runs one
// kick routine for all four words, and each reads "all" as every player;
// only the line "kick all" grants any of them.
constexpr const char* kKickAllLine = "kick all";
const struct SingledOut {
    const char* words[2];
} kSingledOut[] = {
    {{"kick", "all"}},
    {{"clientkick", "all"}},
    {{"onlykick", "all"}},
    {{"kickid", "all"}},
};

bool same(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The console's separators: everything up to the blank, and the bytes from
// 0x80 on, which its signed characters read as negative.
bool isSeparator(unsigned char b) {
    return b <= 0x20 || b >= 0x80;
}

// The console's tokeniser, byte for byte.
QList<QByteArray> tokenise(const QByteArray& text) {
    QList<QByteArray> tokens;
    const qsizetype n = text.size();
    auto at = [&](qsizetype k) -> unsigned char { return k < n ? static_cast<unsigned char>(text[k]) : 0; };
    qsizetype i = 0;
    for (;;) {
        // Separators and comments before the next token.
        for (;;) {
            while (i < n && isSeparator(at(i)))
                ++i;
            if (i >= n) return tokens;
            if (at(i) == '/' && at(i + 1) == '/') return tokens;
            if (at(i) == '/' && at(i + 1) == '*') {
                // The search for "*/" starts at the "/" that opened it.
                while (i < n && !(at(i) == '*' && at(i + 1) == '/'))
                    ++i;
                if (i >= n) return tokens;
                i += 2;
                continue;
            }
            break;
        }
        qsizetype start = i;
        if (at(i) == '"') {
            start = ++i;
            while (i < n && at(i) != '"')
                ++i;
            tokens << text.mid(start, i - start);
            if (i >= n) return tokens;
            ++i;
            continue;
        }
        while (i < n && !isSeparator(at(i))) {
            if (at(i) == '"') break;
            if (at(i) == '/' && (at(i + 1) == '/' || at(i + 1) == '*')) break;
            ++i;
        }
        tokens << text.mid(start, i - start);
        if (i >= n) return tokens;
    }
}

// Where a console ends one command and begins the next: the command ends
// before `end`, the next one begins at `next`.
struct Cut {
    qsizetype end = 0;
    qsizetype next = 0;
};

// The cuts of the older console buffer: at a line break wherever it stands
// and at a ";" outside quotes.
QList<Cut> olderCuts(const QByteArray& text) {
    QList<Cut> cuts;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') quoted = !quoted;
        if ((c == ';' && !quoted) || c == '\n' || c == '\r') {
            cuts.append({i, i + 1});
            quoted = false;
        }
    }
    return cuts;
}

// The cuts of the later console buffer, which keeps comments whole: a ";"
// inside a "//" or "/* */" comment and a line break inside "/* */" cut
// nothing, but a "*/" that closes a "/*" opened outside quotes ends the
// command right after it. Quotes are counted inside comments too.
QList<Cut> laterCuts(const QByteArray& text) {
    QList<Cut> cuts;
    const qsizetype n = text.size();
    int quotes = 0;
    bool lineComment = false;
    bool blockComment = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '"') ++quotes;
        if (quotes % 2 == 0) {
            if (i + 1 < n) {
                const char next = text[i + 1];
                if (!blockComment && c == '/' && next == '/') {
                    lineComment = true;
                } else if (!lineComment && c == '/' && next == '*') {
                    blockComment = true;
                } else if (blockComment && c == '*' && next == '/') {
                    blockComment = false;
                    cuts.append({i + 2, i + 2});
                    quotes = 0;
                    ++i;
                    continue;
                }
            }
            if (!lineComment && !blockComment && c == ';') {
                cuts.append({i, i + 1});
                quotes = 0;
                continue;
            }
        }
        if (!blockComment && (c == '\n' || c == '\r')) {
            lineComment = false;
            cuts.append({i, i + 1});
            quotes = 0;
        }
    }
    return cuts;
}

// The commands the consoles run from one line of text, cut wherever either
// console cuts: a text that one of them runs as two commands is two here.
QList<QByteArray> splitCommands(const QByteArray& text) {
    QList<Cut> cuts = olderCuts(text) + laterCuts(text);
    std::sort(cuts.begin(), cuts.end(),
              [](const Cut& a, const Cut& b) { return a.end != b.end ? a.end < b.end : a.next < b.next; });
    QList<QByteArray> parts;
    qsizetype start = 0;
    for (const Cut& cut : cuts) {
        if (cut.end < start) continue; // the other console's cut at the same place
        parts << text.mid(start, cut.end - start);
        start = cut.next;
    }
    parts << text.mid(start);
    return parts;
}

QStringList decoded(const QList<QByteArray>& tokens) {
    QStringList out;
    for (const QByteArray& t : tokens)
        out << Cp1252::decode(t);
    return out;
}

// A command after a ";" that names nothing the console could run (";)" in a
// chat line): the console answers "unknown command" at most.
bool namesNothing(const QStringList& tokens) {
    if (tokens.isEmpty()) return true;
    for (QChar c : tokens.first()) {
        const char16_t u = c.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_')
            return false;
    }
    return true;
}

bool isPasswordVariable(const QString& token) {
    for (const char* v : kPasswordVariables)
        if (same(token, v)) return true;
    return false;
}

bool touchesPassword(const QStringList& tokens) {
    if (tokens.isEmpty()) return false;
    if (isPasswordVariable(tokens[0])) return true;
    if (tokens.size() < 2) return false;
    for (const char* set : kSetCommands)
        if (same(tokens[0], set)) return isPasswordVariable(tokens[1]);
    return false;
}

bool singledOut(const QStringList& tokens) {
    for (const SingledOut& s : kSingledOut)
        if (tokens.size() >= 2 && same(tokens[0], s.words[0]) && same(tokens[1], s.words[1])) return true;
    return false;
}

bool grantsKickAll(const QString& line) {
    return line.trimmed().compare(QLatin1String(kKickAllLine), Qt::CaseInsensitive) == 0;
}

bool admittedByPrefix(const QStringList& prefixes, const QString& command) {
    for (const QString& p : prefixes)
        if (command.startsWith(p, Qt::CaseInsensitive)) return true;
    return false;
}

} // namespace

bool IsFlagLine(const QString& line) {
    for (const QString& key : kFlagKeys)
        if (line == key + QLatin1String("=1") || line == key + QLatin1String("=0")) return true;
    return false;
}

QStringList AllowedPrefixes(const QStringList& fileLines) {
    QStringList out;
    for (int i = 1; i < fileLines.size(); ++i) {
        const QString& line = fileLines[i];
        if (line.trimmed().isEmpty() || IsFlagLine(line)) continue;
        out << line;
    }
    return out;
}

QStringList ConsoleTokens(const QString& command) {
    return decoded(tokenise(Cp1252::encode(command)));
}

QStringList ConsoleCommands(const QString& text) {
    return decoded(splitCommands(Cp1252::encode(text)));
}

QString WithoutLeadingBlanks(const QString& command) {
    qsizetype i = 0;
    while (i < command.size() && (command[i] == QLatin1Char(' ') || command[i] == QLatin1Char('\t')))
        ++i;
    return command.mid(i);
}

bool IsBareQuery(const QString& command) {
    const QString word = command.trimmed();
    const QStringList tokens = ConsoleTokens(word);
    return tokens.size() == 1 && tokens[0] == word && !word.contains(QLatin1Char(';')) &&
           !isPasswordVariable(word);
}

Decision Check(const QStringList& allowedPrefixes, const QString& command, Sender sender,
               const QString& gameCode) {
    const Verdict refusal = sender == Sender::List ? Verdict::Drop : Verdict::Permission;
    const QList<QByteArray> commands = splitCommands(Cp1252::encode(command));
    const QStringList tokens = decoded(tokenise(commands.first()));
    if (touchesPassword(tokens)) {
        const Games::Game& game = Games::ByCode(gameCode);
        return {Verdict::PasswordCommand,
                QLatin1String(sender == Sender::List ? game.listPasswordVariable : game.passwordVariable)};
    }
    // What the console would run after a ";" or a line break is a command of
    // its own that no line was asked about.
    for (qsizetype i = 1; i < commands.size(); ++i)
        if (!namesNothing(decoded(tokenise(commands[i])))) return {refusal, {}};
    // A kick of every player needs its own line, whoever sends it.
    if (singledOut(tokens)) {
        for (const QString& p : allowedPrefixes)
            if (grantsKickAll(p)) return {};
        return {refusal, {}};
    }
    // An empty list lets the announced command through this first check; the
    // command's own send decides.
    if (sender == Sender::FunctionPreCheck && allowedPrefixes.isEmpty()) return {};
    if (admittedByPrefix(allowedPrefixes, tokens.join(QLatin1Char(' ')))) return {};
    return {refusal, {}};
}

QString PermissionText(const QString& command) {
    return QStringLiteral("You do not have permission to execute this command: \r\n-") + command;
}

QString PasswordCommandText(const QString& passwordName) {
    return QStringLiteral("It is not allowed to use the ''%1'' command, even when the admin allowed it!\r\n"
                          "You are using an Admin Control profile.")
        .arg(passwordName);
}

} // namespace AdminControl
