#pragma once
// Reading what the FTP fetches bring back, without windows: the lines of a
// fetched text file, the rows of PunkBuster's rights file, a name from the
// game's ban list, and the screenshot number in PunkBuster's answer.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace RemoteFiles {

// The lines of a file that are not empty, in order. A line ends at LF,
// with or without a CR before it: files from Linux and Windows hosts alike.
QStringList Lines(const QString& text);

// One line of pbrcon.dat: date and time, the points needed, the command.
struct RightsRow {
    QString dateTime;
    QString minPower;
    QString command;
    bool operator==(const RightsRow&) const = default;
};

// The rows of the rights file. A line's fields are split at every single
// blank; a line of four fields or more gives a row whose command runs from
// the fourth field to the line's end; shorter lines give none.
QList<RightsRow> RightsRows(const QString& text);

// The player's name on a line of ban.txt: the line without its first word
// and the blank after it; the whole line when it has no blank.
QString BanLineName(const QString& line);

// The screenshot number in PunkBuster's answer to a screenshot request
// ("PunkBuster Server: Screenshot 000123 Requested from 3 Bob"): the last
// line whose text after the prefix (colour codes may stand before it) is
// "Screenshot", one blank and a word of digits alone gives it. PunkBuster's
// automatic screenshots ("Auto Screenshot 000122 ...") may land in the same
// answer and do not count. Nothing without such a line.
std::optional<QString> ScreenshotNumber(const QString& reply);
// The local and remote name of that screenshot: "pb<number>.png".
QString ScreenshotFile(const QString& number);

} // namespace RemoteFiles
