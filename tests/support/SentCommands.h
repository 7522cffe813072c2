#pragma once
// What a fake game server received, compared with what a test expects: an
// expected line ending in '*' matches any line that starts with the rest
// (lines that carry the time of day).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Empty when the lines match; otherwise says where they differ.
inline QString SentCommandsDiffer(const QList<QByteArray>& commands, const QStringList& expected) {
    QStringList got;
    for (const QByteArray& c : commands)
        got << QString::fromLatin1(c);
    if (got.size() != expected.size())
        return QStringLiteral("%1 commands sent, %2 expected: %3")
            .arg(got.size())
            .arg(expected.size())
            .arg(got.join(QStringLiteral(" | ")));
    for (int i = 0; i < expected.size(); ++i) {
        const bool same = expected[i].endsWith(QLatin1Char('*')) ? got[i].startsWith(expected[i].chopped(1))
                                                                 : got[i] == expected[i];
        if (!same)
            return QStringLiteral("command %1 is \"%2\", expected \"%3\"").arg(i).arg(got[i], expected[i]);
    }
    return {};
}
