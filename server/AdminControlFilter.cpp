#include "server/AdminControlFilter.h"

#include "core/Games.h"
#include "platform/Cp1252.h"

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
// first word by prefix does not admit them.
const struct SingledOut { const char* words[2]; } kSingledOut[] = {{{"kick", "all"}}};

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

// The commands the console runs from one line of text: it cuts at a line
// break wherever it stands and at a ";" outside quotes.
QList<QByteArray> splitCommands(const QByteArray& text) {
    QList<QByteArray> parts;
    qsizetype start = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') quoted = !quoted;
        if ((c == ';' && !quoted) || c == '\n' || c == '\r') {
            parts << text.mid(start, i - start);
            start = i + 1;
            quoted = false;
        }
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

const SingledOut* singledOut(const QStringList& tokens) {
    for (const SingledOut& s : kSingledOut)
        if (tokens.size() >= 2 && same(tokens[0], s.words[0]) && same(tokens[1], s.words[1])) return &s;
    return nullptr;
}

bool lineGrants(const QString& line, const SingledOut& s) {
    return line.trimmed().compare(QLatin1String(s.words[0]) + QLatin1Char(' ') + QLatin1String(s.words[1]),
                                  Qt::CaseInsensitive) == 0;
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
    // An empty list lets the announced command through this first check; the
    // command's own send decides.
    if (sender == Sender::FunctionPreCheck && allowedPrefixes.isEmpty()) return {};
    if (sender == Sender::Command) {
        if (const SingledOut* s = singledOut(tokens)) {
            for (const QString& p : allowedPrefixes)
                if (lineGrants(p, *s)) return {};
            return {refusal, {}};
        }
    }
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
