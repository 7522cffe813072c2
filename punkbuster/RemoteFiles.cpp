#include "punkbuster/RemoteFiles.h"

#include <QRegularExpression>

namespace RemoteFiles {

QStringList Lines(const QString& text) {
    QStringList out;
    for (QString line : text.split(QLatin1Char('\n'))) {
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
        rows.append({.dateTime = fields[0] + QLatin1Char(' ') + fields[1],
                     .minPower = fields[2],
                     .command = line.mid(start)});
    }
    return rows;
}

QString BanLineName(const QString& line) {
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    return blank < 0 ? line : line.mid(blank + 1);
}

std::optional<QString> ScreenshotNumber(const QString& reply) {
    // The words are the pieces between single blanks; the fourth ends at
    // the next blank or the end of its line.
    const QStringList words = reply.split(QLatin1Char(' '));
    if (words.size() < 4) return std::nullopt;
    QString word = words[3];
    const qsizetype lineEnd = word.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (lineEnd >= 0) word.truncate(lineEnd);
    if (word.isEmpty()) return std::nullopt;
    for (QChar c : word)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return word;
}

QString ScreenshotFile(const QString& number) {
    return QStringLiteral("pb") + number + QStringLiteral(".png");
}

} // namespace RemoteFiles
