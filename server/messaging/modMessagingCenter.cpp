/*
 * Turns automessage rows into list files, say commands and PunkBuster tasks, and reads
 * PunkBuster's task list back from console text. Encode and Decode are the two halves of one text
 * format, and SaveMessageList and LoadMessageList put file handling around them. An interval stays
 * the text it was typed or loaded as until IntervalSeconds reads it, so a bad one is refused by
 * IntervalProblem and not at loading. The functions share no changing state; each works on its
 * arguments or on the disk.
 */
#include "server/messaging/modMessagingCenter.h"

#include "core/modGeneral.h"
#include "platform/App.h"
#include "platform/Cp1252.h"
#include "server/connection/jobs/Announcement.h"
#include "server/connection/rcon/CommandValue.h"
#include "server/connection/rcon/RconProtocol.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace modMessagingCenter {

namespace {
// Both marks belong to the file format: with other strings here, lists already on disk would no
// longer split into message and interval.
const QString kComma = QStringLiteral("]kmm[");
const QString kSeparator = QStringLiteral("]spt[");
// PunkBuster keeps a task's times as 16-bit numbers.
constexpr int kLongestTaskPeriod = 32767;
} // namespace

QString Folder() {
    return App::File(QStringLiteral("Logs/MessagingCenter"));
}

QString FilePath(const QString& name) {
    return Folder() + QLatin1Char('/') + name + QStringLiteral(".log");
}

QStringList ListNames() {
    QDir dir(Folder());
    dir.setNameFilters({QStringLiteral("*.log")});
    dir.setFilter(QDir::Files | QDir::Hidden);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    QStringList names;
    // The last four characters are ".log", which FilePath puts back on.
    for (const QString& file : dir.entryList())
        names << file.chopped(4);
    return names;
}

QByteArray Encode(const QList<Row>& rows) {
    QString text;
    for (const Row& row : rows) {
        QString message = row.message;
        message.replace(QLatin1Char(','), kComma);
        text += message + kSeparator + row.interval + QStringLiteral("\r\n");
    }
    return Cp1252::encode(text);
}

QList<Row> Decode(const QByteArray& bytes) {
    QList<Row> rows;
    const QStringList lines = Cp1252::decode(bytes).split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.isEmpty()) continue;
        // A lone CR inside a line is no line end here; in a command it would
        // be one.
        line.replace(QLatin1Char('\r'), QLatin1Char(' '));
        line.replace(kComma, QStringLiteral(","));
        const QStringList parts = line.split(kSeparator);
        // value() gives an empty string for a part that is not there, so a line without the
        // separator still becomes a row, with an empty interval.
        rows.append(Row{.message = parts.value(0), .interval = parts.value(1)});
    }
    return rows;
}

bool SaveMessageList(const QString& path, const QList<Row>& rows) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = Encode(rows);
    // A short write is given up before commit, which is what would put the new content in the old
    // file's place.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::optional<QList<Row>> LoadMessageList(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    // readAll has no failure result of its own; without this check a list read halfway would pass
    // for a complete one.
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return Decode(bytes);
}

std::optional<int> IntervalSeconds(const QString& text) {
    const auto n = modGeneral::ReadNumber(text, modGeneral::Rounding::HalfToEven);
    // The limit applies to the rounded number: "0.6" becomes 1 and is accepted, "0.5" becomes 0
    // and is refused.
    if (!n || *n < 1) return std::nullopt;
    return int(*n);
}

QString IntervalProblem(const QList<Row>& rows) {
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (!IntervalSeconds(rows[i].interval))
            return QStringLiteral("Row %1 has no valid interval (whole seconds, at least 1).").arg(i + 1);
    return {};
}

QString SayCommand(const QString& message, bool plain) {
    const QString text = CommandValue::InQuotes(message);
    return Announcement::Text(
        plain ? Announcement::Form::MessagingCentreUntagged : Announcement::Form::MessagingCentre, text);
}

TaskCommands BuildTaskCommands(const QList<Row>& rows) {
    TaskCommands out;
    // This check has to come first: both loops below dereference IntervalSeconds without testing
    // it.
    out.problem = IntervalProblem(rows);
    if (!out.problem.isEmpty()) return out;
    qint64 total = 0;
    for (const Row& row : rows)
        total += *IntervalSeconds(row.interval);
    if (total > kLongestTaskPeriod) {
        out.problem = QStringLiteral("The intervals add up to %1 seconds; PunkBuster tasks repeat at most "
                                     "every %2 seconds.")
                          .arg(total)
                          .arg(kLongestTaskPeriod);
        return out;
    }
    // Each task first runs at the running sum and repeats after the total. Intervals 10, 20 and 30
    // give first runs at 10, 30 and 60, all repeating every 60 seconds, so the gaps between
    // messages stay those of the list.
    qint64 sum = 0;
    for (const Row& row : rows) {
        sum += *IntervalSeconds(row.interval);
        // The message travels between double quotes, cleaned so that it stays
        // inside them.
        out.commands << QStringLiteral("pb_sv_task %1 %2 say \"%3\"")
                            .arg(sum)
                            .arg(total)
                            .arg(CommandValue::InQuotes(row.message));
    }
    return out;
}

namespace {
bool isNumber(const QString& text) {
    // The loop alone would accept an empty text as a number.
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (!c.isDigit()) return false;
    return true;
}

// "[60]" gives "60"; anything else nothing.
std::optional<QString> bracketedNumber(const QString& word) {
    // Three characters are the least that hold a digit; a lone "[" or the pair "[]" ends here.
    if (word.size() < 3 || !word.startsWith(QLatin1Char('[')) || !word.endsWith(QLatin1Char(']')))
        return std::nullopt;
    const QString inner = word.mid(1, word.size() - 2);
    if (!isNumber(inner)) return std::nullopt;
    return inner;
}
} // namespace

TaskList ParseTaskList(const QString& console) {
    TaskList out;
    const QLatin1StringView header(kTaskListHeader);
    const QList<QStringView> lines = Rcon::AllLines(console);
    qsizetype headerLine = 0;
    while (headerLine < lines.size() &&
           !Rcon::WithoutLeadingColourCodes(lines[headerLine]).startsWith(header))
        ++headerLine;
    // headerFound stays false here, which tells a console without a task list from a list that
    // holds no tasks.
    if (headerLine == lines.size()) return out;
    out.headerFound = true;
    for (qsizetype i = headerLine + 1; i < lines.size(); ++i) {
        // simplified() turns each run of white space into one blank, so a command joined again
        // below has single blanks between its words.
        const QStringList words = Rcon::WithoutLeadingColourCodes(lines[i]).toString().simplified().split(
            QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() < 3) continue;
        if (words[0] != QLatin1String("PunkBuster") || words[1] != QLatin1String("Server:")) continue;
        // The closing line ("End of Scheduled Task List (2 Tasks)"), however
        // long, ends the list.
        if (words[2] == QLatin1String("End")) break;
        // A task row: slot, first, every, then its command of one word or
        // more ("pb_sv_updbanfile", "say \"A\"").
        if (words.size() < 6) continue;
        // The slot may stand in quotes; they go before the digit check, which would refuse them.
        QString slot = words[2];
        slot.remove(QLatin1Char('"'));
        const auto first = bracketedNumber(words[3]);
        const auto every = bracketedNumber(words[4]);
        if (!isNumber(slot) || !first || !every) continue;
        out.tasks.append(Task{
            .slot = slot, .first = *first, .every = *every, .command = words.mid(5).join(QLatin1Char(' '))});
    }
    return out;
}

} // namespace modMessagingCenter
