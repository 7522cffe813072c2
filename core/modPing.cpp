/*
 * Checks a dotted address, sends one echo to it and turns the outcome into a reply record and a
 * signed result. PingAddress parses the text to a number first and sends the form DottedQuad
 * rebuilds from it, so the two conversions must agree on byte order. Failures come back as
 * negative status codes, which keeps them apart from a round-trip time of 0.
 */
#include "core/modPing.h"

#include "platform/Ping.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

namespace modPing {

quint32 AddressFromDottedQuad(const QString& text, bool* ok) {
    if (ok) *ok = false;
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4) return 0;
    quint32 value = 0;
    for (int i = 0; i < 4; ++i) {
        const QString& part = parts.at(i);
        // Plain decimal digits only: no signs, blanks or other bases.
        if (part.isEmpty() || part.size() > 3) return 0;
        for (QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
        const uint n = part.toUInt();
        if (n > 255) return 0;
        value |= quint32(n) << (8 * i);
    }
    if (ok) *ok = true;
    return value;
}

QString DottedQuad(quint32 address) {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 24) & 0xFF);
}

void PingAddress(QObject* context, const QString& address, Done done) {
    bool ok = false;
    const quint32 value = AddressFromDottedQuad(address, &ok);
    // Turns null once context is destroyed; both callbacks test it before calling done, so a null
    // context gets no result either.
    QPointer<QObject> guard(context);
    if (!ok) {
        // The zero timer puts the refusal off to the event loop, so done does not run inside this
        // call.
        QTimer::singleShot(0, context, [guard, done] {
            if (!guard || !done) return;
            EchoReply reply;
            reply.Status = StatusBadDestination;
            done(-qint32(reply.Status), reply);
        });
        return;
    }
    Ping::Echo(context, DottedQuad(value), TimeoutMs, [guard, done, value](int rtt) {
        if (!guard || !done) return;
        EchoReply reply;
        if (rtt < 0) {
            // Address and RoundTripTime stay 0 on failure; a time-out passes -11010 to done.
            reply.Status = rtt == Ping::NotAllowed ? StatusNotAllowed : StatusTimedOut;
            done(-qint32(reply.Status), reply);
            return;
        }
        reply.Address = value;
        reply.Status = StatusSuccess;
        reply.RoundTripTime = quint32(rtt);
        done(qint32(reply.RoundTripTime), reply);
    });
}

} // namespace modPing
