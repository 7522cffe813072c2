#pragma once
// The time and date texts the chat page and the history rows carry: one
// form each, so what is shown, echoed and stored reads alike.
#include <QDate>
#include <QString>
#include <QTime>

namespace TimeText {

// "HH:mm:ss": the time in brackets before a chat line or an echo, and the
// LogTime of the rows in Logging.mdb.
inline QString Of(const QTime& time) {
    return time.toString(QStringLiteral("HH:mm:ss"));
}
inline QString Now() {
    return Of(QTime::currentTime());
}

// "dd-mm-yyyy": the LogDate of the rows in Logging.mdb.
inline QString DateOf(const QDate& date) {
    return date.toString(QStringLiteral("dd-MM-yyyy"));
}
inline QString Today() {
    return DateOf(QDate::currentDate());
}

} // namespace TimeText
