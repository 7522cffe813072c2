#pragma once
// One ICMP echo to a dotted IPv4 address, with the echo-reply record the
// callers read the round-trip time from. The echo never blocks the window:
// the result arrives through a callback on the event loop, at the latest
// after the time-out.
#include <QString>
#include <QtGlobal>
#include <functional>

class QObject;

namespace modPing {

// Status codes of the echo (0 = success), as the system's echo reports them.
enum : quint32 {
    StatusSuccess = 0,
    StatusDestHostUnreachable = 11003,
    StatusTimedOut = 11010,
    StatusBadDestination = 11018,
    StatusNotAllowed = 11050, // the system lets this program send no echo
};

// The echo's reply: who answered, how, and how long it took.
struct EchoReply {
    quint32 Address = 0; // the replying host, as AddressFromDottedQuad gives it
    quint32 Status = 0;
    quint32 RoundTripTime = 0; // ms
};

inline constexpr int TimeoutMs = 200;

// The result is the round-trip time in ms when a reply came, otherwise minus
// the record's Status.
using Done = std::function<void(qint32 result, const EchoReply& reply)>;

// Sends one echo request to the address. done runs once, from the event
// loop, and not at all when context is destroyed first.
// An address that AddressFromDottedQuad rejects sends nothing and reports
// StatusBadDestination.
void PingAddress(QObject* context, const QString& address, Done done);

// The IPv4 address value of a dotted address: its lowest byte holds the first
// part, its highest byte the fourth. 0 for anything but four dot-separated
// whole numbers from 0 to 255; *ok (when given) tells whether it was one.
quint32 AddressFromDottedQuad(const QString& text, bool* ok = nullptr);

// The dotted form of an address value.
QString DottedQuad(quint32 address);

} // namespace modPing
