#pragma once
// The time and date texts the chat page and the history rows carry: one
// form each, so what is shown, echoed and stored reads alike.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

namespace TimeText {

// "HH:mm:ss": the time in brackets before a chat line or an echo, and the
// LogTime of the rows in Logging.mdb.
// Written out by hand: a chat flood asks for it on every line, and a format
// string is parsed anew at every call.
inline QString Of(const QTime& time) {
    if (!time.isValid()) return {};
    const int parts[] = {time.hour(), time.minute(), time.second()};
    QString text(8, QLatin1Char(':'));
    for (int i = 0; i < 3; ++i) {
        text[3 * i] = QLatin1Char(char('0' + parts[i] / 10));
        text[3 * i + 1] = QLatin1Char(char('0' + parts[i] % 10));
    }
    return text;
}
// The local date and time of the current second, worked out once a second:
// the time-zone lookup behind the local clock is the dearest part of a
// chat line that asks for the time several times.
struct LocalSecond {
    qint64 second = -1;
    QDate date;
    QTime time;
};
inline const LocalSecond& CurrentSecond() {
    thread_local LocalSecond cached;
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    if (ms / 1000 != cached.second) {
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms);
        cached = {ms / 1000, local.date(), local.time()};
    }
    return cached;
}
inline QString Now() {
    return Of(CurrentSecond().time);
}
// The time of day the program stamps a moment with: the system's, or the
// one a test moved it to (to see a later second without waiting for it).
inline std::optional<QTime>& TimeForTests() {
    static std::optional<QTime> time;
    return time;
}
inline QTime CurrentTime() {
    const auto& moved = TimeForTests();
    return moved ? *moved : QTime::currentTime();
}

// "dd-mm-yyyy": the LogDate of the rows in Logging.mdb.
inline QString DateOf(const QDate& date) {
    if (!date.isValid() || date.year() < 1 || date.year() > 9999) return {};
    const int parts[] = {date.day(), date.month()};
    QString text(10, QLatin1Char('-'));
    for (int i = 0; i < 2; ++i) {
        text[3 * i] = QLatin1Char(char('0' + parts[i] / 10));
        text[3 * i + 1] = QLatin1Char(char('0' + parts[i] % 10));
    }
    for (int i = 9, year = date.year(); i >= 6; --i, year /= 10)
        text[i] = QLatin1Char(char('0' + year % 10));
    return text;
}
// The day the program takes for today: the system's, or the one a test
// moved it to (to see what a later day does).
inline std::optional<QDate>& DateForTests() {
    static std::optional<QDate> date;
    return date;
}
inline QDate CurrentDate() {
    const auto& moved = DateForTests();
    return moved ? *moved : CurrentSecond().date;
}
inline QString Today() {
    return DateOf(CurrentDate());
}

} // namespace TimeText
