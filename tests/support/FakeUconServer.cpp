/*
 * Collects incoming datagrams in one list, whether pump() reads them from the server's own socket
 * or deliver() is handed them, and notes the latest sender in peer_ as the target of replies.
 * Nothing runs in the background: the own socket is read only when a waiting, reading or sending
 * method calls pump(). sendChallenge() stores the challenge that later sendLine() calls repeat.
 * Text both ways passes through a keystream seeded from the password, so changing the password
 * changes what decoding, checking and sending compute from then on.
 */
#include "FakeUconServer.h"

#include "ChatletState.h"
#include "UconCipher.h"

#include <QCoreApplication>
#include <QThread>

namespace {

constexpr int kHeaderSize = 32;

// Works on its own copy, with a new keystream per call, so each text starts at the beginning of
// the stream. The same call deciphers in decode().
QByteArray Enciphered(QByteArray bytes, std::uint32_t seed) {
    chatlet::UconKeystream key(seed);
    key.Apply(reinterpret_cast<std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size()));
    return bytes;
}

} // namespace

FakeUconServer::FakeUconServer(const QByteArray& password) : password_(password) {
    socket_.bind(QHostAddress(QHostAddress::LocalHost), 0);
    other_.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0);
    clock_.start();
}

void FakeUconServer::attach(Sender send) {
    send_ = std::move(send);
}

bool FakeUconServer::IsUcon(const QByteArray& bytes) {
    return bytes.startsWith(QByteArray("\xff\xff\xff\xffPB_U", 8));
}

void FakeUconServer::deliver(const QByteArray& bytes, const QHostAddress& from, quint16 fromPort) {
    Datagram d;
    d.bytes = bytes;
    d.from = from;
    d.fromPort = fromPort;
    d.atMs = clock_.elapsed();
    peer_ = from;
    peerPort_ = fromPort;
    datagrams_.append(d);
}

void FakeUconServer::waitOnce(int timeoutMs) {
    if (!attached()) {
        socket_.waitForReadyRead(timeoutMs);
        return;
    }
    // The datagrams come through the event loop of the sharing socket.
    QCoreApplication::processEvents(QEventLoop::AllEvents, timeoutMs);
    // processEvents() returns as soon as no event is pending, so without this sleep the waiting
    // loops would spin.
    QThread::msleep(qMin(timeoutMs, 5));
}

QString FakeUconServer::address() const {
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

void FakeUconServer::pump() {
    while (socket_.hasPendingDatagrams()) {
        Datagram d;
        // Sized before reading, because readDatagram() discards whatever does not fit the buffer.
        d.bytes.resize(static_cast<int>(socket_.pendingDatagramSize()));
        socket_.readDatagram(d.bytes.data(), d.bytes.size(), &d.from, &d.fromPort);
        d.atMs = clock_.elapsed();
        peer_ = d.from;
        peerPort_ = d.fromPort;
        datagrams_.append(d);
    }
}

// Counts what is stored since the last clear(), not just new arrivals: with two stored, a count of
// 3 needs one more. Pumping before the time check lets a timeout of 0 still see what has already
// arrived.
bool FakeUconServer::waitForDatagrams(int count, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        pump();
        if (datagrams_.size() >= count) return true;
        const qint64 left = timeoutMs - timer.elapsed();
        if (left <= 0) return false;
        waitOnce(static_cast<int>(qMin<qint64>(left, 50)));
    }
}

void FakeUconServer::collectFor(int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        pump();
        // The time may run out between the loop test and this line; the lower bound of 1 keeps a
        // negative wait, which the socket takes as no time limit, from being passed.
        waitOnce(static_cast<int>(qMax<qint64>(1, qMin<qint64>(timeoutMs - timer.elapsed(), 50))));
    }
    // Takes in what arrived during the last wait.
    pump();
}

const QList<FakeUconServer::Datagram>& FakeUconServer::datagrams() {
    pump();
    return datagrams_;
}

void FakeUconServer::clear() {
    // Reads the socket first, so datagrams already queued there are dropped too. peer_ stays, and
    // replies still have a target.
    pump();
    datagrams_.clear();
}

QByteArray FakeUconServer::clientChallenge() {
    pump();
    // Twelve bytes are the 8 of the magic and the 4 returned here; with less, the echo is four
    // zero bytes.
    if (datagrams_.isEmpty() || datagrams_.last().bytes.size() < 12) return QByteArray(4, '\0');
    return datagrams_.last().bytes.mid(8, 4);
}

std::uint32_t FakeUconServer::passwordSeed() const {
    const auto digest =
        chatlet::SeededMd5(password_.constData(), static_cast<std::size_t>(password_.size()), 3);
    // The first four digest bytes, lowest first: 01 02 03 04 gives 0x04030201.
    return static_cast<std::uint32_t>(digest[0]) | (static_cast<std::uint32_t>(digest[1]) << 8) |
           (static_cast<std::uint32_t>(digest[2]) << 16) | (static_cast<std::uint32_t>(digest[3]) << 24);
}

QByteArray FakeUconServer::serverDatagram(const QByteArray& echo, quint32 challenge,
                                          const QByteArray& text) const {
    // Four bytes of echo, four of challenge with the highest first (0x01020304 goes out as 01 02
    // 03 04), then the text. A shorter echo is not padded and would shift the rest.
    QByteArray datagram = echo.left(4);
    for (int shift = 24; shift >= 0; shift -= 8)
        datagram.append(static_cast<char>((challenge >> shift) & 0xff));
    datagram.append(Enciphered(text, passwordSeed()));
    return datagram;
}

void FakeUconServer::sendChallenge(quint32 challenge, const QByteArray& text) {
    challenge_ = challenge;
    sendRaw(serverDatagram(clientChallenge(), challenge, text));
}

void FakeUconServer::sendLine(const QByteArray& text) {
    sendRaw(serverDatagram(clientChallenge(), challenge_, text));
}

void FakeUconServer::sendRaw(const QByteArray& bytes) {
    pump();
    if (send_)
        send_(bytes, peer_, peerPort_);
    else
        socket_.writeDatagram(bytes, peer_, peerPort_);
}

void FakeUconServer::sendFromOtherAddress(const QByteArray& bytes) {
    pump();
    other_.writeDatagram(bytes, peer_, peerPort_);
}

bool FakeUconServer::authBlockValid(const QByteArray& datagram) const {
    if (datagram.size() < kHeaderSize) return false;
    const auto* header = reinterpret_cast<const std::uint8_t*>(datagram.constData());
    // Read highest byte first, as serverDatagram() writes a challenge. It comes from the datagram
    // and not from challenge_, so an older datagram can still be checked after a newer challenge
    // went out.
    const std::uint32_t p =
        (static_cast<std::uint32_t>(header[12]) << 24) | (static_cast<std::uint32_t>(header[13]) << 16) |
        (static_cast<std::uint32_t>(header[14]) << 8) | static_cast<std::uint32_t>(header[15]);
    const auto auth =
        chatlet::SeededMd5(password_.constData(), static_cast<std::size_t>(password_.size()), p);
    QByteArray expected(reinterpret_cast<const char*>(auth.data()), 16);
    return datagram.mid(16, 16) == Enciphered(expected, passwordSeed());
}

FakeUconServer::Decoded FakeUconServer::decode(const QByteArray& datagram) const {
    Decoded result;
    if (datagram.size() < kHeaderSize + 3 || !IsUcon(datagram)) return result;
    // The search starts behind the header, whose binary bytes may happen to equal a semicolon. For
    // "ab;cd;" after the header, first is 34 and second 37, giving "ab", "cd" and a rest that
    // starts at 38.
    const int first = datagram.indexOf(';', kHeaderSize);
    const int second = first < 0 ? -1 : datagram.indexOf(';', first + 1);
    if (second < 0) return result;
    result.myAddr = datagram.mid(kHeaderSize, first - kHeaderSize);
    result.login = datagram.mid(first + 1, second - first - 1);
    const QByteArray rest = datagram.mid(second + 1);
    // Tested before deciphering, since a heartbeat's NUL is sent plain.
    if (rest == QByteArray(1, '\0')) {
        result.valid = true;
        result.heartbeat = true;
        return result;
    }
    // Zeros in bytes 12 to 15 mean the sender holds no challenge yet, and its text is then under
    // the fixed start seed.
    const bool challenged = datagram.mid(12, 4) != QByteArray(4, '\0');
    const QByteArray plain = Enciphered(rest, challenged ? passwordSeed() : chatlet::kStartSeed);
    // On this return valid stays false although myAddr and login are already filled in.
    if (plain.isEmpty() || plain.back() != '\0') return result;
    result.valid = true;
    result.command = plain.left(plain.size() - 1);
    return result;
}
