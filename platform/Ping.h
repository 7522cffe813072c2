#pragma once
// One ICMP echo, without blocking the window: the answer comes back through
// a callback on the event loop. Uses the system's unprivileged ICMP socket;
// where the system does not allow one, every echo reports NotAllowed.
#include <QString>
#include <functional>

class QObject;

namespace Ping {

// Round-trip time in ms, NoEcho when no echo came back in time, NotAllowed
// when the system lets this program send none.
inline constexpr int NoEcho = -1;
inline constexpr int NotAllowed = -2;
using Callback = std::function<void(int rttMs)>;
using Pinger = std::function<void(const QString& address, int timeoutMs, Callback done)>;

// Sends one echo to a dotted IPv4 address. The callback runs once, at the
// latest after timeoutMs, and not at all when context is destroyed first.
void Echo(QObject* context, const QString& address, int timeoutMs, Callback done);

// Tests replace the real echo (an empty function restores it).
void SetPinger(Pinger pinger);

// The bytes every echo carries.
inline constexpr char Payload[] = "Echo This";

// Whether this system lets the program send echoes at all.
bool Available();

} // namespace Ping
