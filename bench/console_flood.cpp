// A server that floods one window's console: 10,000 reply datagrams of 200
// bytes, sent from a thread of their own as fast as the window takes them
// (the sender keeps at most 64 datagrams ahead of what the console has
// shown, so the system drops none). Measured: the time until the last one is
// shown, the longest time the event loop did not turn meanwhile, and how
// much more memory the program holds afterwards.
#include "Bench.h"
#include "ServerWindowFixture.h"
#include "TestHome.h"
#include "platform/Prompt.h"
#include "profiles/modProfiles.h"
#include "server/ServerWindows.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <arpa/inet.h>
#include <atomic>
#include <malloc.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kDatagrams = 10000;
constexpr int kDatagramSize = 200;
// A lead of 64 datagrams is 64 x 200 = 12,800 bytes of payload.
constexpr int kAhead = 64;

// A CoD4 server on a thread of its own that answers "flood" with the flood.
class FloodServer {
public:
    // The zeroed port in the address lets the system pick a free one, which getsockname reads
    // back. If either call fails, port stays 0 and main gives up. The thread starts in both cases,
    // so the destructor has one to join.
    FloodServer() {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        // A receive gives up after 100 ms, which brings run() back to its test of stop_. Without
        // the limit, a quiet socket would keep the destructor waiting in join.
        timeval wait{0, 100000};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &size) == 0)
            port = ntohs(at.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    // The socket is closed only after the join, because the thread uses fd_ until run() returns.
    ~FloodServer() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }

    quint16 port = 0;
    // Written by the event loop's thread and read by the flooding one, hence atomic. Its growth is
    // what lets flood() go on past the first 64 datagrams.
    std::atomic<int> shown{0};
    std::atomic<int> sent{0};

private:
    void run() {
        while (!stop_) {
            char buffer[2048];
            sockaddr_in from{};
            socklen_t size = sizeof from;
            const ssize_t n =
                ::recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &size);
            // Covers the -1 of a timeout as well as datagrams too short for the four-byte prefix
            // that is skipped below.
            if (n < 4) continue;
            QByteArray request(buffer + 4, int(n - 4));
            QByteArray command = request;
            if (request.startsWith("rcon ")) {
                // Drops the word after "rcon": "rcon secret say hi" has a first word of 6 bytes,
                // so the command starts at 5 + 6 + 1 = 12 and is "say hi". With nothing after that
                // word the command is empty.
                const QList<QByteArray> words = request.mid(5).split(' ');
                command = words.size() > 1 ? request.mid(5 + words[0].size() + 1) : QByteArray();
            }
            if (command == "flood") {
                // Runs on this same thread, so other requests wait in the socket until the flood
                // is over.
                flood(from);
                continue;
            }
            const QByteArray answer = Bench::Cod4Answer(command);
            if (!answer.isEmpty())
                ::sendto(fd_, answer.constData(), size_t(answer.size()), 0,
                         reinterpret_cast<sockaddr*>(&from), size);
        }
    }

    void flood(const sockaddr_in& to) {
        for (int i = 0; i < kDatagrams && !stop_; ++i) {
            // With 100 shown, number 163 still goes out and 164 waits for the next one to be
            // shown. Both loops test stop_, so the destructor can end a flood whose console has
            // stopped taking datagrams.
            while (i - shown.load() >= kAhead && !stop_)
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            QByteArray datagram =
                "\xFF\xFF\xFF\xFFprint\n" + QByteArray::number(i).rightJustified(5, '0') + ' ';
            // The header takes 10 bytes, the padded number 5 and the space 1, so 200 - 1 - 16 =
            // 183 fill bytes and the newline make exactly 200.
            datagram += QByteArray(kDatagramSize - 1 - datagram.size(), 'x') + '\n';
            ::sendto(fd_, datagram.constData(), size_t(datagram.size()), 0,
                     reinterpret_cast<const sockaddr*>(&to), sizeof to);
            sent = i + 1;
        }
    }

    int fd_ = -1;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QString goalAll = QStringLiteral("< 2000 ms");
    Bench::AnswerPromptsQuietly();
    TestHome home;
    Bench::WriteQuietPreferences();

    // Declared before the main window and so destroyed after it: the server still answers while
    // the window is torn down.
    FloodServer server;
    if (server.port == 0) {
        Bench::NotMeasured("console-flood: all shown", goalAll, "no loopback port for the flooding server");
        return 1;
    }
    Bench::WriteProfile(QStringLiteral("Flood"), QStringLiteral("127.0.0.1"), server.port);
    frmMain main;
    Prompt::SetOwner(&main);
    main.show();
    main.MDIForm_Load();
    frmMainSub* window = HubOf(modProfiles::OpenProfile(QStringLiteral("Flood")));
    if (!window || !Bench::RunUntil([window] { return Bench::IsConnected(window); }, 20000)) {
        Bench::NotMeasured("console-flood: all shown", goalAll, "the window did not connect within 20 s");
        return 1;
    }
    Bench::Run(1000);

    int shown = 0;
    // The plain counter stays on the event loop's thread; the copy in server.shown releases the
    // sender. This must be connected before "flood" is sent, or the sender would stall after 64
    // datagrams.
    QObject::connect(window->Connection(), &ServerConnection::replyDatagram, window,
                     [&shown, &server] { server.shown = ++shown; });
    const double rssBefore = Bench::RssMb();
    if (qEnvironmentVariableIsSet("VANTOR_BENCH_TRACE")) {
        // Blocks that malloc maps on their own are not part of uordblks, so the figure for memory
        // in use adds hblkhd.
        const struct mallinfo2 heap = ::mallinfo2();
        std::fprintf(stderr,
                     "bench: before, heap in use %.1f MB (mapped %.1f MB), free in the heap %.1f MB\n",
                     double(heap.uordblks + heap.hblkhd) / 1048576.0, double(heap.hblkhd) / 1048576.0,
                     double(heap.fordblks) / 1048576.0);
    }
    // Started just before the command and stopped before the settling second below, so that only
    // stalls during the flood count.
    Bench::Watchdog watchdog;
    watchdog.start();
    QElapsedTimer clock;
    clock.start();
    window->Connection()->SendCommand(QStringLiteral("flood"));
    // False after 60 s without the full count; allMs then holds just the time waited and is not
    // reported.
    const bool all = Bench::RunUntil([&shown] { return shown >= kDatagrams; }, 60000);
    const double allMs = double(clock.nsecsElapsed()) / 1e6;
    watchdog.stop();
    if (qEnvironmentVariableIsSet("VANTOR_BENCH_TRACE"))
        std::fprintf(stderr, "bench: the longest stall ended %.0f ms after the flood was asked for\n",
                     watchdog.longestStallAtMs());
    // Gives work still queued a second to finish before memory is read again, so that what it
    // releases is not counted as held.
    Bench::Run(1000);
    const double rssAfter = Bench::RssMb();
    if (qEnvironmentVariableIsSet("VANTOR_BENCH_TRACE")) {
        const struct mallinfo2 heap = ::mallinfo2();
        std::fprintf(stderr,
                     "bench: heap in use %.1f MB (mapped %.1f MB), free in the heap %.1f MB; console %d "
                     "characters\n",
                     double(heap.uordblks + heap.hblkhd) / 1048576.0, double(heap.hblkhd) / 1048576.0,
                     double(heap.fordblks) / 1048576.0,
                     window->Features().txtConsole->document()->characterCount());
    }

    if (all)
        Bench::Row("console-flood: all shown", goalAll, allMs, "ms", 0);
    else
        Bench::NotMeasured("console-flood: all shown", goalAll,
                           QStringLiteral("%1 of %2 shown after 60 s").arg(shown).arg(kDatagrams));
    // This row and the next are printed even if the flood did not finish; they then describe the
    // part that was shown.
    Bench::Row("console-flood: longest stall", "< 50 ms", watchdog.longestStallMs(), "ms", 1);
    Bench::Row("console-flood: memory after, over before", "< 10 MB", rssAfter - rssBefore, "MB", 1);
    return 0;
}
