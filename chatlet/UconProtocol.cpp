/*
 * Talks in datagrams with one server: a 32-byte header kept in the session goes in front of each
 * command and heartbeat, and what comes back is checked, deciphered and logged. BuildUconHeader
 * starts a session with a new client challenge, which the server's datagrams have to echo. When a
 * datagram brings a new server challenge, HandleDatagram stores it, computes the auth block and
 * sets the session seed, and later commands and received texts are ciphered with that seed. The
 * last send time, also in the session, decides when a heartbeat goes out.
 */
#include "UconProtocol.h"

#include "ChatletLog.h"
#include "ChatletOptions.h"
#include "ChatletState.h"
#include "UconCipher.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sys/socket.h>

namespace chatlet {

namespace {

// Layout of the header: bytes 0-3 are 0xff, 4-7 "PB_U", 8-11 the client challenge, 12-15 the
// server challenge and 16-31 the auth digest. The text follows at 32.
constexpr std::size_t kHeaderSize = 32;

// Reads exactly four bytes, so the caller must have that many. Eight hex digits and the NUL fill
// the nine characters.
std::string HexBytes(const std::uint8_t* bytes) {
    char text[9];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", bytes[0], bytes[1], bytes[2], bytes[3]);
    return text;
}

// Stands before the command in a command datagram and is the whole text of a heartbeat.
std::string DatagramPrefix() {
    const ChatletOptions& options = Options();
    std::string text = options.myAddr;
    text += ';';
    text += options.login;
    text += ';';
    return text;
}

// Sends nothing when there is no socket or no usable destination. The callers are not told, and
// note the send time in either case.
void SendDatagram(const std::string& datagram) {
    const int fd = Session().uconSocket;
    sockaddr_in to{};
    if (fd < 0 || Options().destination.empty() || !DestinationAddress(to)) return;
    ::sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

std::string HeaderBytes() {
    const auto& header = Session().header;
    return std::string(reinterpret_cast<const char*>(header.data()), header.size());
}

bool SameAddress(const sockaddr_in& a, const sockaddr_in& b) {
    return a.sin_addr.s_addr == b.sin_addr.s_addr && a.sin_port == b.sin_port;
}

// How a received byte is written to the log; the first row that holds wins.
// The separator 0xFA stands for every byte that cannot show (PunkBuster's
// 0x15 between name and text among them), so a 0xFA the player typed must
// not read as one. A line break only ends the text: inside it, it would
// start a record of the player's making.
constexpr int kItself = -1;
struct ReceivedByte {
    std::uint8_t first, last; // the range of bytes
    bool lastOfText;          // the row holds only for the last byte of the text
    int written;              // the byte written, or kItself
};
// The order of the rows matters: the line break rows must stand before 0x00-0x1f, and the
// separator's row before 0x80-0xff, or the wider range would take those bytes first. A received
// "a\n\n" becomes "a \n": the inner break turns into a space and the last one stays.
constexpr ReceivedByte kReceivedBytes[] = {
    {0x20, 0x7e, false, kItself},
    {'\n', '\n', true, kItself},
    {'\n', '\n', false, ' '},
    {0x00, 0x1f, false, kSeparatorByte},
    {0x7f, 0x7f, false, kSeparatorByte},
    {kSeparatorByte, kSeparatorByte, false, '?'},
    {0x80, 0xff, false, kItself},
};

char LoggedByte(std::uint8_t c, bool lastOfText) {
    for (const ReceivedByte& row : kReceivedBytes) {
        if (c < row.first || c > row.last || (row.lastOfText && !lastOfText)) continue;
        return static_cast<char>(row.written == kItself ? c : row.written);
    }
    // The rows together cover 0x00 to 0xff, so the loop has returned by now. This gives the
    // function a value on every path.
    return static_cast<char>(c);
}

} // namespace

void BuildUconHeader() {
    auto& header = Session().header;
    header.fill(0);
    for (int i = 0; i < 4; ++i)
        header[i] = 0xff;
    std::memcpy(header.data() + 4, "PB_U", 4);

    std::random_device random;
    for (int i = 8; i < 12; ++i) {
        std::uint8_t byte = 0;
        while (byte == 0)
            byte = static_cast<std::uint8_t>(random() & 0xffu);
        header[i] = byte;
    }
    // Holds until a server challenge arrives and HandleDatagram derives the seed from the
    // password.
    Session().sessionSeed = kStartSeed;
}

bool DestinationAddress(sockaddr_in& out) {
    const std::string& text = Options().destination;
    const std::size_t colon = text.find(':');
    // Without a colon, substr up to npos takes the whole text as the address, and the port is 0.
    const std::string ip = text.substr(0, colon);
    const std::uint32_t port = colon == std::string::npos
                                   ? 0u
                                   : static_cast<std::uint32_t>(ReadNumber(text.substr(colon + 1), false));
    out = sockaddr_in{};
    out.sin_family = AF_INET;
    out.sin_port = htons(static_cast<std::uint16_t>(port & 0xffffu));
    // The family and port are filled in even when this is false, so the result must be looked at
    // before out is used. inet_pton takes numeric addresses only; a host name gives false.
    return !ip.empty() && ::inet_pton(AF_INET, ip.c_str(), &out.sin_addr) == 1;
}

void SendUconCommand(std::string_view command) {
    const std::string prefix = DatagramPrefix();
    std::string text = prefix;
    text.append(command);
    // The limit counts the prefix and the command but not the NUL, so the end of a long command is
    // cut off.
    if (text.size() > kDatagramTextLimit) text.resize(kDatagramTextLimit);

    if (Options().debug) LogLine("sending[%s]\n", text.c_str());

    std::string datagram = HeaderBytes();
    datagram += text;
    datagram += '\0';
    // A new keystream for each datagram starts at the first key byte, so a datagram can be
    // deciphered even when an earlier one was lost or came late.
    UconKeystream key(Session().sessionSeed);
    const std::size_t commandStart = kHeaderSize + prefix.size();
    key.Apply(reinterpret_cast<std::uint8_t*>(datagram.data()) + commandStart,
              datagram.size() - commandStart);

    SendDatagram(datagram);
    Session().lastSendMs = NowMs();
}

bool HeartbeatDue(std::int64_t now, std::int64_t lastSend) {
    return lastSend != 0 && now - lastSend > kHeartbeatIntervalMs;
}

void SendHeartbeatIfDue(std::int64_t now) {
    if (!HeartbeatDue(now, Session().lastSendMs)) return;
    if (Options().debug) LogLine("sending heartbeat ...\n");
    const std::string text = DatagramPrefix();
    if (Options().debug) LogLine("sending[%s]\n", text.c_str());
    // A heartbeat has no command after the prefix, so nothing in it is enciphered.
    std::string datagram = HeaderBytes();
    datagram += text;
    datagram += '\0';
    SendDatagram(datagram);
    Session().lastSendMs = now;
}

std::string AddressText(const sockaddr_in& address) {
    char ip[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address.sin_addr, ip, sizeof ip);
    return std::string(ip) + ":" + std::to_string(ntohs(address.sin_port));
}

void ReceiveDatagram(std::int64_t now) {
    const int fd = Session().uconSocket;
    if (fd < 0) return;
    std::uint8_t buffer[kReceiveLimit + 1];
    sockaddr_in from{};
    socklen_t fromSize = sizeof from;
    ssize_t n;
    do {
        // MSG_TRUNC reports the full length of the datagram even when the buffer held only part of
        // it. n can therefore exceed the buffer, and the size check below must come before n is
        // used as a byte count.
        n = ::recvfrom(fd, buffer, sizeof buffer, MSG_TRUNC, reinterpret_cast<sockaddr*>(&from), &fromSize);
    } while (n < 0 && errno == EINTR);
    if (n < 0 || from.sin_family != AF_INET) return;

    if (static_cast<std::size_t>(n) > kReceiveLimit) {
        LogLine("**Ignoring oversized packet from %s (%zd bytes)\n", AddressText(from).c_str(), n);
        return;
    }
    HandleDatagram(buffer, static_cast<std::size_t>(n), from, now);
}

void HandleDatagram(const std::uint8_t* data, std::size_t size, const sockaddr_in& from, std::int64_t now) {
    if (size > kReceiveLimit) return;
    SessionState& session = Session();
    const ChatletOptions& options = Options();
    auto& header = session.header;

    // Bytes past the end read as zero, so the checks below never look outside.
    std::uint8_t packet[kReceiveLimit + 1] = {};
    std::memcpy(packet, data, size);
    const std::string sender = AddressText(from);

    if (options.debug) {
        LogLine("received %d bytes from %s header=[%02x%02x%02x%02x][%02x%02x%02x%02x]\n",
                static_cast<int>(size), sender.c_str(), packet[0], packet[1], packet[2], packet[3], packet[4],
                packet[5], packet[6], packet[7]);
    }

    sockaddr_in server{};
    // Both address and port must match, and this comes first so that a datagram from elsewhere
    // changes nothing in the session.
    if (!DestinationAddress(server) || !SameAddress(server, from)) {
        LogLine("**Ignoring packet from %s - not the server address\n", sender.c_str());
        return;
    }

    // BuildUconHeader leaves the server challenge zero, so a non-zero byte here means one has been
    // stored. Until then a wrong echo is let through, which the resuming branch below needs.
    const bool challengeHeld = header[12] != 0;
    const bool echoMatches = std::memcmp(packet, header.data() + 8, 4) == 0;
    if (!echoMatches && challengeHeld) {
        LogLine("**Ignoring packet from %s - Bad Client Challenge [%s][%s]\n", sender.c_str(),
                HexBytes(packet).c_str(), HexBytes(header.data() + 8).c_str());
        return;
    }

    if (size < 8) {
        std::string text(reinterpret_cast<const char*>(packet));
        MapToLogBytes(text);
        LogLine("**Ignoring short packet from %s [%s]\n", sender.c_str(), text.c_str());
        return;
    }

    // Entered when the server challenge differs from the stored one. Datagrams that repeat it
    // leave the auth block and the seed as they are.
    if (std::memcmp(packet + 4, header.data() + 12, 4) != 0) {
        // A wrong echo gets this far only while no server challenge is held. The challenge the
        // server still uses is then adopted, and later headers carry it.
        if (!echoMatches) {
            std::memcpy(header.data() + 8, packet, 4);
            LogLine("Auto-resuming prior session, Setting Client Challenge to %s\n",
                    HexBytes(packet).c_str());
        }
        LogLine("Received Server Challenge, was=%s, now=%s\n", HexBytes(header.data() + 12).c_str(),
                HexBytes(packet + 4).c_str());
        std::memcpy(header.data() + 12, packet + 4, 4);
        // Dates the last send back by 31000 ms, past the 30000 ms interval, so the next heartbeat
        // check finds one due and the new auth block goes out without a wait.
        session.lastSendMs = now - (kHeartbeatIntervalMs + 1000);

        // Read high byte first, unlike the seed below, which is read low byte first. The bytes 00
        // 00 01 02 give p = 258.
        const std::uint32_t p =
            (static_cast<std::uint32_t>(packet[4]) << 24) | (static_cast<std::uint32_t>(packet[5]) << 16) |
            (static_cast<std::uint32_t>(packet[6]) << 8) | static_cast<std::uint32_t>(packet[7]);
        Md5Digest auth = SeededMd5(options.password, p);
        // p is fixed at 3 here, so the seed depends on the password alone, while the auth digest
        // changes with each server challenge.
        const Md5Digest seedDigest = SeededMd5(options.password, 3);
        session.sessionSeed = static_cast<std::uint32_t>(seedDigest[0]) |
                              (static_cast<std::uint32_t>(seedDigest[1]) << 8) |
                              (static_cast<std::uint32_t>(seedDigest[2]) << 16) |
                              (static_cast<std::uint32_t>(seedDigest[3]) << 24);
        // Needs the new seed, so it comes after the assignment. The temporary keystream leaves the
        // one for the text below to start at its own first byte.
        UconKeystream(session.sessionSeed).Apply(auth.data(), auth.size());
        std::memcpy(header.data() + 16, auth.data(), auth.size());
    }

    // Made after the challenge branch, so the datagram that brings a new challenge is itself
    // deciphered with the new seed.
    UconKeystream key(session.sessionSeed);
    // Stops at size so that the zeros behind the datagram stay zero. They end the text when no
    // deciphered byte is NUL, and the array's extra byte leaves one even after 1500 bytes.
    for (std::size_t i = 8; i < size; ++i)
        packet[i] ^= key.NextByte();
    // The text ends at the first NUL.
    const std::string received(reinterpret_cast<const char*>(packet + 8));
    std::string text(received.size(), '\0');
    for (std::size_t i = 0; i < received.size(); ++i)
        text[i] = LoggedByte(static_cast<std::uint8_t>(received[i]), i + 1 == received.size());
    if (!text.empty() && text.back() == '\n')
        LogLine("->%s", text.c_str());
    else
        LogLine("->%s\n", text.c_str());

    // The notice is looked for in the lines as the server sent them.
    std::string lines = text;
    // text and received have the same length, so positions agree. Only the line breaks are put
    // back; the separators LoggedByte wrote must stay, since AnnouncedVersion looks for them.
    for (std::size_t i = 0; i < received.size(); ++i)
        if (received[i] == '\n') lines[i] = '\n';
    const double announced = AnnouncedVersion(lines);
    if (announced > kVersion) {
        LogLine("EXIT: This version of CHATLET is outdated.\nVisit %s to download the latest version.\n",
                kDownloadPage);
        session.stop = true;
    }
}

double AnnouncedVersion(std::string_view text) {
    const std::string_view marker = kVersionMarker;
    double best = -1.0;
    // A text that holds a player's chat line is no notice in any of its
    // lines: a player could otherwise type the notice after a line break.
    if (text.find(static_cast<char>(kSeparatorByte)) != std::string_view::npos) return best;
    std::size_t start = 0;
    // The last line has no break after it: end becomes the text's size, start goes one past it and
    // the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        if (line.substr(0, marker.size()) == marker) {
            std::size_t i = marker.size();
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
                ++i;
            // Collects a sign, digits and at most one point, and ignores what follows: "1.2.3" is
            // collected as "1.2".
            std::string number;
            if (i < line.size() && (line[i] == '+' || line[i] == '-')) number += line[i++];
            bool digits = false;
            while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
                number += line[i++];
                digits = true;
            }
            if (i < line.size() && line[i] == '.') {
                number += line[i++];
                while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
                    number += line[i++];
                    digits = true;
                }
            }
            // A marker without digits counts as 0, which still beats the -1 of a text without a
            // marker. Of several marked lines the highest number wins.
            const double value = digits ? std::strtod(number.c_str(), nullptr) : 0.0;
            if (value > best) best = value;
        }
        start = end + 1;
    }
    return best;
}

} // namespace chatlet
