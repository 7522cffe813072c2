/*
 * Runs the session as a loop of short passes over one UCON socket and up to three local inputs:
 * console, TCP and UDP. The sockets are non-blocking, so a pass moves on when nothing has arrived.
 * Characters from the local inputs share one line editor, and a finished line goes to SubmitLine,
 * which runs chatlet's own words and sends the rest to the server. Socket fields hold -1 while
 * closed, and the code tests for that before using the local ones.
 */
#include "ChatletSession.h"

#include "ChatletConsole.h"
#include "ChatletLog.h"
#include "ChatletOptions.h"
#include "ChatletState.h"
#include "UconProtocol.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace chatlet {

namespace {

void Pause(int ms) {
    timespec rest{ms / 1000, static_cast<long>(ms % 1000) * 1'000'000L};
    // An interrupted nanosleep stores the time left in rest, so the next turn sleeps only the
    // remainder.
    while (::nanosleep(&rest, &rest) < 0 && errno == EINTR) {
    }
}

void MakeNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

// Takes the descriptor by reference so that the caller's field becomes -1 and a second close does
// nothing.
void CloseSocket(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

bool Bind(int fd, in_addr_t address, std::int32_t port) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(address);
    // Only the low 16 bits of the port count: 70000 becomes 4464.
    local.sin_port = htons(static_cast<std::uint16_t>(static_cast<std::uint32_t>(port) & 0xffffu));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) return false;
    MakeNonBlocking(fd);
    return true;
}

// A local input socket on 127.0.0.1, or -1.
int OpenLocalInput(int type, std::int32_t port) {
    int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    // SO_REUSEADDR lets a restarted chatlet listen again while old connections on the port are
    // still in TIME_WAIT.
    if (type == SOCK_STREAM) {
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    }
    // On failure CloseSocket sets fd to -1, which is then the return value.
    if (!Bind(fd, INADDR_LOOPBACK, port) || (type == SOCK_STREAM && ::listen(fd, 3) != 0)) CloseSocket(fd);
    return fd;
}

bool IsLocalHost(const sockaddr_in& peer) {
    return peer.sin_addr.s_addr == htonl(INADDR_LOOPBACK);
}

bool EqualsNoCase(const std::string& a, const char* b) {
    return ::strcasecmp(a.c_str(), b) == 0;
}

bool StartsWithNoCase(const std::string& a, const char* b) {
    return ::strncasecmp(a.c_str(), b, std::strlen(b)) == 0;
}

// Step 2 of an input iteration: one character from the local TCP input, or -1.
int TcpCharacter() {
    SessionState& session = Session();
    if (session.tcpListener < 0) return -1;

    if (session.tcpConnection < 0) {
        sockaddr_in peer{};
        socklen_t size = sizeof peer;
        const int fd =
            ::accept4(session.tcpListener, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_CLOEXEC);
        if (fd >= 0) {
            if (!IsLocalHost(peer)) {
                ::close(fd);
                LogLine("TCP Connection Request Denied from %s\n", AddressText(peer).c_str());
            } else {
                // On Linux an accepted socket does not inherit O_NONBLOCK from its listener.
                // Without this call, recv would hold up the whole pass until the client sends
                // something.
                MakeNonBlocking(fd);
                session.tcpConnection = fd;
                LogLine("TCP Listen Socket Opened for local Admin Input\n");
            }
        }
        if (session.tcpConnection < 0) return -1;
    }

    // One connection is served at a time. A further one is accepted only to be closed at once, so
    // its client is not left waiting in the queue.
    const int extra = ::accept4(session.tcpListener, nullptr, nullptr, SOCK_CLOEXEC);
    if (extra >= 0) {
        ::close(extra);
        LogLine("TCP Local Connection Request Denied: TCP Socket already open\n");
    }

    unsigned char c = 0;
    const ssize_t n = ::recv(session.tcpConnection, &c, 1, 0);
    if (n == 0) {
        CloseSocket(session.tcpConnection);
        LogLine("TCP Listen Socket closed due to broken connection\n");
        return -1;
    }
    // A carriage return counts as no character, so "status" ended by CR LF is submitted once, at
    // the LF. No data yet also arrives here, as a negative n.
    if (n < 0 || c == '\r' || c == 0) return -1;
    return c;
}

} // namespace

// Only the UCON socket is required. A local input that cannot be opened stays at -1, and the
// session runs without it.
bool StartSession() {
    SessionState& session = Session();
    const ChatletOptions& options = Options();
    // The header must be built first, because the start lines below print its bytes 8 to 11 as the
    // challenge.
    BuildUconHeader();

    session.uconSocket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (session.uconSocket < 0) {
        LogLine("ERROR: Unable to open new socket\n");
        return false;
    }
    const std::size_t colon = options.myAddr.find(':');
    const std::int32_t localPort =
        colon == std::string::npos ? 0
                                   : ReadNumber(std::string_view(options.myAddr).substr(colon + 1), false);
    if (!Bind(session.uconSocket, INADDR_ANY, localPort)) {
        CloseSocket(session.uconSocket);
        LogLine("ERROR: Unable to bind to UDP port %lu\n",
                static_cast<unsigned long>(static_cast<std::uint32_t>(localPort)));
        return false;
    }

    if (options.tcpListenPort != 0) session.tcpListener = OpenLocalInput(SOCK_STREAM, options.tcpListenPort);
    if (options.udpListenPort != 0) session.udpInput = OpenLocalInput(SOCK_DGRAM, options.udpListenPort);

    const auto& header = session.header;
    LogLine("**Console active. Client Challenge = %02x%02x%02x%02x\n", header[8], header[9], header[10],
            header[11]);
    LogLine("**Press [Enter] to initiate challenge. \"chatletexit\" exits.\n");
    if (session.tcpListener >= 0)
        LogLine("Listening for localhost TCP plaintext input on port %ld.\n",
                static_cast<long>(options.tcpListenPort));
    if (session.udpInput >= 0)
        LogLine("Listening for localhost UDP plaintext input on port %ld.\n",
                static_cast<long>(options.udpListenPort));
    return true;
}

void RunPass(std::int64_t now) {
    ReceiveDatagram(now);
    PumpLocalInput(now);
    SendHeartbeatIfDue(now);
}

void RunSession() {
    if (!StartSession()) return;
    SessionState& session = Session();
    while (!session.stop) {
        Pause(kPassPauseMs);
        RunPass(NowMs());
    }
    // The command needs the UCON socket, so it goes out before the sockets are closed. They are
    // still open when this method returns.
    SendUconCommand("chatletexit");
    Pause(kPassPauseMs);
}

// Takes characters until no input has one, asking the console first, then TCP, then the queued UDP
// text. The time argument is not used.
void PumpLocalInput(std::int64_t) {
    SessionState& session = Session();
    for (;;) {
        int c = ReadConsoleKey();
        if (c == 0) c = TcpCharacter();
        if (c < 0 || c == 0) {
            if (!session.udpQueue.empty()) {
                c = static_cast<unsigned char>(session.udpQueue.front());
                session.udpQueue.erase(0, 1);
                // A carriage return in the queue is dropped and ends the pass; the text behind it
                // waits for the next one.
                if (c == '\r') return;
            } else {
                // A new datagram is read only once the queue is empty, so it cannot overwrite
                // unread text. Its text is cut at the first zero byte or at 256 characters and is
                // handled from the next pass on. Datagrams from other hosts are dropped.
                if (session.udpInput >= 0) {
                    char buffer[kReceiveLimit];
                    sockaddr_in from{};
                    socklen_t size = sizeof from;
                    const ssize_t n = ::recvfrom(session.udpInput, buffer, sizeof buffer, 0,
                                                 reinterpret_cast<sockaddr*>(&from), &size);
                    if (n > 0 && IsLocalHost(from)) {
                        const std::size_t length = ::strnlen(buffer, static_cast<std::size_t>(n));
                        session.udpQueue.assign(buffer, std::min(length, kLineLimit));
                    }
                }
                return;
            }
        }

        // One character from any input.
        if (c == '\r') c = '\n';
        const char ch = static_cast<char>(c);
        ConsoleWrite(std::string_view(&ch, 1));
        if (ch == '\b') {
            if (!session.line.empty()) {
                session.line.pop_back();
                ConsoleWrite("\r" + session.line + " \b");
            }
        } else if (ch == '\n') {
            const std::string line = session.line;
            session.line.clear();
            SubmitLine(line);
        } else {
            session.line += ch;
            // A full line is submitted without Enter: of 300 characters, the first 256 go out and
            // the other 44 start the next line.
            if (session.line.size() >= kLineLimit) {
                const std::string line = session.line;
                session.line.clear();
                SubmitLine(line);
            }
        }
    }
}

void SubmitLine(const std::string& line) {
    SessionState& session = Session();
    ChatletOptions& options = Options();
    // The characters were already echoed as they came in, so this record goes only to the log
    // file. The flag must be cleared before the commands run, or their messages would not reach
    // the console.
    session.echoSuppress = true;
    LogLine("%s\n", line.c_str());
    session.echoSuppress = false;

    if (EqualsNoCase(line, "chatletexit")) {
        session.stop = true;
    } else if (EqualsNoCase(line, "chatletdebug")) {
        options.debug = !options.debug;
    } else if (StartsWithNoCase(line, "chatletwrite")) {
        // Only the start of the line has to match, so the file name is what follows: "chatletwrite
        // my.ini" passes " my.ini", and WriteOptionFile skips the space.
        WriteOptionFile(std::string_view(line).substr(std::strlen("chatletwrite")));
    } else if (StartsWithNoCase(line, "chatletlog")) {
        std::string_view rest = std::string_view(line).substr(std::strlen("chatletlog"));
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
            rest.remove_prefix(1);
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t'))
            rest.remove_suffix(1);
        // Without a name this empties logFile, and from then on messages go to the console only.
        options.logFile = std::string(rest.substr(0, std::min(rest.size(), kNameLimit)));
    } else {
        // An empty line is sent as well; this is how pressing Enter starts the challenge.
        SendUconCommand(line);
    }
}

void CloseSessionSockets() {
    SessionState& session = Session();
    CloseSocket(session.tcpConnection);
    CloseSocket(session.udpInput);
    CloseSocket(session.tcpListener);
    CloseSocket(session.uconSocket);
}

} // namespace chatlet
