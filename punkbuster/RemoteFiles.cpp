/*
 * Turns fetched text and PunkBuster replies into lines, rows, names and file names. The functions
 * keep no state and skip input that does not fit instead of reporting it.
 */
#include "punkbuster/RemoteFiles.h"

#include "server/connection/rcon/RconProtocol.h"

#include <algorithm>

namespace RemoteFiles {

QStringList Lines(const QString& text) {
    QStringList out;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Taking the CR off first makes a line of CR alone empty, so it is dropped too.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (!line.isEmpty()) out << line;
    }
    return out;
}

QList<RightsRow> RightsRows(const QString& text) {
    QList<RightsRow> rows;
    for (const QString& line : Lines(text)) {
        const QStringList fields = line.split(QLatin1Char(' '));
        if (fields.size() < 4) continue;
        // The command starts where the fourth field starts: after the third
        // blank, so a command that repeats an earlier field stays whole.
        const qsizetype start = fields[0].size() + fields[1].size() + fields[2].size() + 3;
        // For "d t 20 map x" the start is 1 + 1 + 2 + 3 = 7, which gives the command "map x". Two
        // blanks in a row make an empty field and move the later ones along.
        rows.append({.dateTime = fields[0] + QLatin1Char(' ') + fields[1],
                     .minPower = fields[2],
                     .command = line.mid(start)});
    }
    return rows;
}

QString BanLineName(const QString& line) {
    // In "12 Bob Lee" the first blank is at 2, so the name is "Bob Lee", its own blank kept.
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    return blank < 0 ? line : line.mid(blank + 1);
}

std::optional<QString> ScreenshotNumber(const QString& reply) {
    static const QLatin1StringView prefix("PunkBuster Server: ");
    static const QLatin1StringView screenshot("Screenshot ");
    std::optional<QString> number;
    for (QStringView line : Rcon::AllLines(reply)) {
        // Colour codes (and blanks) may stand before the prefix.
        line = Rcon::WithoutLeadingColourCodes(line);
        if (!line.startsWith(prefix)) continue;
        QStringView text = line.mid(prefix.size());
        // "Auto Screenshot ..." lines are PunkBuster's own, not the request's.
        if (!text.startsWith(screenshot)) continue;
        text = text.mid(screenshot.size());
        const qsizetype blank = text.indexOf(QLatin1Char(' '));
        const QStringView word = blank < 0 ? text : text.left(blank);
        // The empty word needs its own test, as all_of is true for an empty range. A second blank
        // after "Screenshot" gives such a word.
        if (word.isEmpty() || !std::all_of(word.begin(), word.end(), [](QChar c) {
                return c >= QLatin1Char('0') && c <= QLatin1Char('9');
            }))
            continue;
        // No return here: a later matching line replaces the number. It stays text, so "000123"
        // keeps its zeros for the file name.
        number = word.toString();
    }
    return number;
}

QString ScreenshotFile(const QString& number) {
    return QStringLiteral("pb") + number + QStringLiteral(".png");
}

} // namespace RemoteFiles
