#include "ChatletConsole.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace chatlet {

namespace {

int g_inputFd = 0;
bool g_inputEnded = false;
bool g_isTerminal = false;
int g_pushedBack = -1; // a byte read ahead after Esc

termios g_savedTermios{};
volatile std::sig_atomic_t g_termiosSaved = 0;
volatile std::sig_atomic_t g_shielded = 0;
volatile std::sig_atomic_t g_pendingExit = 0;

void EndNow() {
    RestoreTerminal();
    ::_exit(0);
}

void OnTerminate(int) {
    if (g_shielded) {
        g_pendingExit = 1;
        return;
    }
    EndNow();
}

bool InputWaiting(int timeoutMs) {
    pollfd pfd{g_inputFd, POLLIN, 0};
    int r;
    do {
        r = ::poll(&pfd, 1, timeoutMs);
    } while (r < 0 && errno == EINTR);
    if (r < 0) {
        g_inputEnded = true;
        return false;
    }
    if (r == 0) return false;
    if (pfd.revents & POLLNVAL) {
        g_inputEnded = true;
        return false;
    }
    return (pfd.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

// Reads one byte that poll reported; -1 when nothing came (end noted).
int ReadByte() {
    unsigned char c = 0;
    ssize_t n;
    do {
        n = ::read(g_inputFd, &c, 1);
    } while (n < 0 && errno == EINTR);
    if (n == 1) return c;
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) g_inputEnded = true;
    return -1;
}

} // namespace

void SetupProcess() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
            const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
            if (opened >= 0 && opened != fd) {
                ::dup2(opened, fd);
                ::close(opened);
            }
        }
    }

    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, nullptr);

    struct sigaction terminate {};
    terminate.sa_handler = OnTerminate;
    sigemptyset(&terminate.sa_mask);
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &terminate, nullptr);

    if (::isatty(0) && ::tcgetattr(0, &g_savedTermios) == 0) {
        termios raw = g_savedTermios;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        raw.c_cc[VMIN] = 0;
        raw.c_cc[VTIME] = 0;
        g_termiosSaved = 1;
        ::tcsetattr(0, TCSANOW, &raw);
        g_isTerminal = true;
    }
}

void RestoreTerminal() {
    if (g_termiosSaved) ::tcsetattr(0, TCSANOW, &g_savedTermios);
}

void SetConsoleInputFd(int fd) {
    g_inputFd = fd;
    g_inputEnded = fd < 0;
    g_isTerminal = fd >= 0 && ::isatty(fd);
    g_pushedBack = -1;
}

int ReadConsoleKey() {
    if (g_pushedBack >= 0) {
        const int c = g_pushedBack;
        g_pushedBack = -1;
        return c;
    }
    if (g_inputEnded || !InputWaiting(0)) return 0;
    const int c = ReadByte();
    if (c < 0) return 0;
    if (!g_isTerminal) return c;

    if (c == 0x7f) return '\b';
    if (c == 0x1b && InputWaiting(0)) {
        // A key without a character arrives as ESC [ ... or ESC O x.
        const int next = ReadByte();
        if (next != '[' && next != 'O') {
            if (next == 0x7f)
                g_pushedBack = '\b';
            else
                g_pushedBack = next;
            return 0x1b;
        }
        while (InputWaiting(0)) {
            const int b = ReadByte();
            if (b < 0 || (b >= 0x40 && b <= 0x7e)) break;
        }
        return 0;
    }
    return c;
}

bool ConsoleInputEnded() {
    return g_inputEnded;
}

void WaitConsoleInput(int timeoutMs) {
    if (g_inputEnded) return;
    InputWaiting(timeoutMs);
}

void ConsoleWrite(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void BeginSignalShield() {
    g_shielded = 1;
}

void EndSignalShield() {
    g_shielded = 0;
    if (g_pendingExit) EndNow();
}

} // namespace chatlet
