/*
 * Turns a LIST reply into one text line per entry, plus a table of the names whose bytes would not
 * survive a round trip through UTF-8. Parse cuts the reply into lines and gives each to ParseLine,
 * which tries the Unix form first and the DOS form only when that yields nothing. Both readers
 * work on blank-separated tokens and take the name from the untouched line, so blanks inside a
 * name survive. A line that fits neither form is dropped without an error.
 */
#include "platform/FtpListing.h"

#include "platform/Cp1252.h"

#include <QList>
#include <QStringDecoder>

namespace FtpListing {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isDigits(const QByteArray& token, int minLength, int maxLength) {
    if (token.size() < minLength || token.size() > maxLength) return false;
    for (char c : token)
        if (c < '0' || c > '9') return false;
    return true;
}

bool isMonth(const QByteArray& token) {
    static const char* const months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                         "jul", "aug", "sep", "oct", "nov", "dec"};
    if (token.size() != 3) return false;
    const QByteArray lower = token.toLower();
    for (const char* m : months)
        if (lower == m) return true;
    return false;
}

// "14:46" or a year.
bool isTimeOrYear(const QByteArray& token) {
    const int colon = int(token.indexOf(':'));
    // Without a colon only four digits pass, so "2023" is a year while a day or a short size is
    // not.
    if (colon < 0) return isDigits(token, 4, 4);
    return isDigits(token.left(colon), 1, 2) && isDigits(token.mid(colon + 1), 2, 2);
}

// Splits at runs of blanks, remembering where each token ends.
struct Token {
    QByteArray text;
    qsizetype end = 0;
};

QList<Token> tokens(const QByteArray& line, int maxTokens) {
    QList<Token> out;
    qsizetype i = 0;
    while (i < line.size() && out.size() < maxTokens) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        const qsizetype start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        // Blanks at the end of the line leave an empty run, which is not a token. The end is the
        // index just past the token, from which the callers find where the name starts.
        if (i > start) out.push_back({line.mid(start, i - start), i});
    }
    return out;
}

// "drwxr-xr-x 2 owner group 4096 Dec 14 14:46 name": the name follows the
// date, whose month is found whatever the columns before it (some servers
// leave out the group, some the link count).
std::optional<QByteArray> unixName(const QByteArray& line, bool* folder) {
    if (line.size() < 10) return std::nullopt;
    const char type = line[0];
    if (!QByteArray("-dlbcps").contains(type)) return std::nullopt;
    const QList<Token> t = tokens(line, 12);
    if (t.isEmpty() || t[0].text.size() < 10) return std::nullopt;
    // The first month, day and time or year in a row win, so a file called "May 12 2020" cannot be
    // mistaken for the date before it. In the example above they are tokens 5, 6 and 7.
    for (qsizetype i = 1; i + 2 < t.size(); ++i) {
        if (!isMonth(t[i].text) || !isDigits(t[i + 1].text, 1, 2) || !isTimeOrYear(t[i + 2].text)) continue;
        // One blank separates the date from the name; the name may hold more.
        const qsizetype start = t[i + 2].end + 1;
        if (start > line.size()) return std::nullopt;
        QByteArray name = line.mid(start);
        if (type == 'l') {
            // "www -> /srv/web" becomes "www". Left in, the target's "/" would make ParseLine
            // reject the link.
            const qsizetype arrow = name.indexOf(" -> ");
            if (arrow >= 0) name.truncate(arrow);
        }
        *folder = type == 'd' || type == 'l';
        return name;
    }
    return std::nullopt;
}

// "12-14-23  02:46PM       <DIR>          name" or with a size for a file.
std::optional<QByteArray> dosName(const QByteArray& line, bool* folder) {
    const QList<Token> t = tokens(line, 3);
    if (t.size() < 3) return std::nullopt;
    const QList<QByteArray> date = t[0].text.split('-');
    if (date.size() != 3 || !isDigits(date[0], 2, 2) || !isDigits(date[1], 2, 2) || !isDigits(date[2], 2, 4))
        return std::nullopt;
    QByteArray time = t[1].text.toUpper();
    if (time.endsWith("AM") || time.endsWith("PM")) time.chop(2);
    // isTimeOrYear alone would also take "2023" here, hence the colon. "02:46PM" arrives as
    // "02:46".
    if (!isTimeOrYear(time) || !time.contains(':')) return std::nullopt;
    const bool dir = t[2].text.toUpper() == "<DIR>";
    if (!dir && !isDigits(t[2].text, 1, 20)) return std::nullopt;
    qsizetype start = t[2].end;
    // This form pads the name's column, so all blanks before the name are skipped; the Unix form
    // skips exactly one.
    while (start < line.size() && isBlank(line[start]))
        ++start;
    *folder = dir;
    return line.mid(start);
}

QString decodeName(const QByteArray& raw, bool* legacy) {
    // Stateless makes a sequence cut off at the end an error instead of bytes held back for more
    // input: "caf" followed by the byte E9 is then read as Windows-1252 and gives "café".
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(raw);
    *legacy = utf8.hasError();
    return *legacy ? Cp1252::decode(raw) : text;
}

} // namespace

std::optional<Entry> ParseLine(const QByteArray& line) {
    bool folder = false;
    std::optional<QByteArray> name = unixName(line, &folder);
    if (!name) name = dosName(line, &folder);
    if (!name || name->isEmpty()) return std::nullopt;
    for (char c : *name)
        if (c == '\r' || c == '\n' || c == '\0' || c == '/') return std::nullopt;
    Entry entry;
    bool legacy = false;
    entry.name = decodeName(*name, &legacy);
    entry.folder = folder;
    entry.raw = *name;
    return entry;
}

Listing Parse(const QByteArray& reply) {
    Listing listing;
    for (QByteArray line : reply.split('\n')) {
        // Only one CR belongs to the line end; another one stays in the name, and ParseLine
        // refuses it.
        if (line.endsWith('\r')) line.chop(1);
        const std::optional<Entry> entry = ParseLine(line);
        if (!entry) continue;
        listing.text += entry->name;
        if (entry->folder) listing.text += QLatin1Char('/');
        listing.text += QLatin1String("\r\n");
        // An entry is made only where encoding the shown name again gives other bytes, so a name
        // missing from the table can be sent as plain UTF-8.
        if (entry->raw != entry->name.toUtf8()) listing.rawNames.insert(entry->name, entry->raw);
    }
    return listing;
}

} // namespace FtpListing
