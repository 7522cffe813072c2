/*
 * Sends one ICMP echo and hands the result to a callback, with the waiting left to the event loop.
 * Echo() passes the request to the replacement pinger if one is set; otherwise it builds the
 * packet, sends it and leaves the socket to an EchoRequest, which deletes itself after the answer
 * or the time-out. Failures before that point are reported through later(), so that the callback
 * does not run inside Echo() itself.
 */
#include "platform/Ping.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Ping {

namespace {

Pinger g_pinger;

// Ones' complement sum of big-endian 16-bit words, with carries folded back in: 0xFFFF + 0x0002 =
// 0x10001 becomes 0x0002. An odd last byte counts as a high byte, which happens here as the packet
// is 17 bytes long.
quint16 checksum(const unsigned char* data, int size) {
    quint32 sum = 0;
    for (int i = 0; i + 1 < size; i += 2)
        sum += quint32(data[i] << 8 | data[i + 1]);
    if (size % 2) sum += quint32(data[size - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return quint16(~sum);
}

int openSocket() {
    return ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
}

// One echo in flight: owns the socket until the answer or the time-out.
class EchoRequest : public QObject {
public:
    // Has no parent, so it outlives a destroyed context until the answer or the time-out, then
    // closes the socket without calling back.
    EchoRequest(QObject* context, int fd, int timeoutMs, Callback done)
        : QObject(nullptr), context_(context), fd_(fd), done_(std::move(done)) {
        clock_.start();
        notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
        QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] { readReply(); });
        QTimer::singleShot(timeoutMs, this, [this] { finish(NoEcho); });
    }
    ~EchoRequest() override { ::close(fd_); }

private:
    void readReply() {
        unsigned char buf[1500];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        // Anything else, a failed read included, is passed over and the wait goes on. An answer
        // within the first millisecond gives 0, which is distinct from the negative failure codes.
        if (n >= 8 && buf[0] == ICMP_ECHOREPLY) finish(int(clock_.elapsed()));
    }
    void finish(int rtt) {
        if (finished_) return;
        // Set before the callback, which may run an event loop of its own in which the timer or
        // the socket fires again.
        finished_ = true;
        // The notifier must stop watching before the destructor closes its descriptor.
        notifier_->setEnabled(false);
        if (context_ && done_) done_(rtt);
        deleteLater();
    }

    QPointer<QObject> context_;
    int fd_;
    Callback done_;
    QSocketNotifier* notifier_ = nullptr;
    QElapsedTimer clock_;
    bool finished_ = false;
};

void later(QObject* context, Callback done, int result = NoEcho) {
    QPointer<QObject> guard(context);
    QTimer::singleShot(0, context, [guard, done, result] {
        if (guard && done) done(result);
    });
}

} // namespace

void SetPinger(Pinger pinger) {
    g_pinger = std::move(pinger);
}

bool Available() {
    const int fd = openSocket();
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

void Echo(QObject* context, const QString& address, int timeoutMs, Callback done) {
    if (g_pinger) {
        QPointer<QObject> guard(context);
        g_pinger(address, timeoutMs, [guard, done](int rtt) {
            if (guard && done) done(rtt);
        });
        return;
    }
    QHostAddress host;
    // Host names are not looked up: they fail to parse and end as NoEcho, like IPv6 addresses.
    if (!host.setAddress(address.trimmed()) || host.protocol() != QAbstractSocket::IPv4Protocol) {
        later(context, done);
        return;
    }
    const int fd = openSocket();
    if (fd < 0) {
        // Without rights to an ICMP socket (the system's ping group range
        // leaves this user out) no echo will ever go out.
        later(context, done, errno == EACCES || errno == EPERM ? NotAllowed : NoEcho);
        return;
    }
    // Leaves out the string's closing zero, so 9 bytes follow the 8 of the header.
    constexpr int payload = int(sizeof Payload) - 1;
    unsigned char packet[8 + payload] = {};
    packet[0] = ICMP_ECHO;
    packet[7] = 1; // sequence 1; the system sets the identifier
    for (int i = 0; i < payload; ++i)
        packet[8 + i] = static_cast<unsigned char>(Payload[i]);
    // Taken while bytes 2 and 3, the checksum's own place, are still zero.
    const quint16 sum = checksum(packet, sizeof packet);
    packet[2] = static_cast<unsigned char>(sum >> 8);
    packet[3] = static_cast<unsigned char>(sum & 0xFF);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(host.toIPv4Address());
    if (::sendto(fd, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0) {
        ::close(fd);
        later(context, done);
        return;
    }
    new EchoRequest(context, fd, timeoutMs, std::move(done));
}

} // namespace Ping
