// Which port a window's question leaves from: a question socket that could
// not move to a fresh port goes on from the old one and moves once it can;
// a console reply the network delivered twice answers no later question,
// however late it comes.
#include "OnePlayerStatus.h"
#include "ServerWindowFixture.h"
#include "platform/UdpSocket.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/replies/PlayerListReply.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSub.h"
#include "server/players/TeamStatusPage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUdpSocket>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

using Reply = FakeGameServer::Reply;

namespace {

void typeCommand(frmMainSub* window, const QString& command) {
    QLineEdit* box = window->Features().console->cbCommand->lineEdit();
    box->clear();
    QTest::keyClicks(box, command);
    QTest::keyClick(box, Qt::Key_Return);
}

// No descriptor for the process below the given one while it lasts: the
// soft limit is lowered to it, and every free one under it is taken. A
// descriptor let go at or above it cannot be had again, as under a real
// shortage where another part of the process takes it first.
class DescriptorShortage {
public:
    explicit DescriptorShortage(int below) {
        getrlimit(RLIMIT_NOFILE, &before_);
        rlimit low = before_;
        low.rlim_cur = rlim_t(below);
        setrlimit(RLIMIT_NOFILE, &low);
        Fill();
    }
    ~DescriptorShortage() {
        for (int fd : held_)
            ::close(fd);
        setrlimit(RLIMIT_NOFILE, &before_);
    }
    // Takes whatever descriptor came free meanwhile (a socket let go late).
    void Fill() {
        for (int fd = ::dup(0); fd >= 0; fd = ::dup(0))
            held_ << fd;
    }

private:
    rlimit before_{};
    QList<int> held_;
};

// The descriptor of the socket the window's questions leave from now.
int questionDescriptor(frmMainSub* window) {
    for (const QUdpSocket* s : window->Connection()->UDPQueries->findChildren<QUdpSocket*>())
        if (s->state() == QAbstractSocket::ConnectedState) return int(s->socketDescriptor());
    return -1;
}

QByteArray teamReply(const char* name) {
    return "map: mp_airfield\n" + QByteArray(PlayerList::kTeamStatusSeparator.data()) + "\n" +
           QString::asprintf("%3d %5d %4d %10s %-15s %4d %7d %-21s %6d %5d\n", 3, 0, 43, "0", name, 1, 0,
                             "10.1.1.1:28960", 1003, 25000)
               .toLatin1() +
           "\n";
}

} // namespace

class tst_QuestionPorts : public QObject {
    Q_OBJECT
private slots:
    void questionsMoveOnToFreshPortsAfterADescriptorShortage();
    void aConsoleReplyDeliveredTwiceShowsOnce();
    void aDoubledStatusNeverShowsUnderTheNextHeader();
};

// The admin reads the team status twice a second while the process has no
// free descriptor for 4 s: the list is read all the same (from the port in
// use), the console says once that no new port could be had, and the first
// question after the shortage leaves from a port of its own.
void tst_QuestionPorts::questionsMoveOnToFreshPortsAfterADescriptorShortage() {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers probe memory through a pipe of their own: without a free
    // descriptor they take every object for an invalid one.
    QSKIP("A sanitized build needs free descriptors of its own.");
#endif
    ServerWindowFixture f("cod5");
    f.server.on("teamstatus", teamReply("Bob"));
    f.connectSockets();
    f.stepWaits();
    TeamStatusPage* page = PageOf<TeamStatusPage>(f.window);
    const auto read = [&] {
        page->lvTeamStatus->clear();
        page->cmdGetTeamStatus->click();
        f.advance(500);
        QCOMPARE(page->lvTeamStatus->topLevelItemCount(), 1);
    };
    const auto ports = [&] { return f.server.repliesByPort().size(); };
    read();
    read();
    QCOMPARE(ports(), 2);
    const QString told = "No new local port could be opened for the questions to";
    const int descriptor = questionDescriptor(f.window);
    QVERIFY(descriptor > 2);
    {
        DescriptorShortage shortage(descriptor);
        for (int i = 0; i < 8; ++i) {
            shortage.Fill();
            read();
        }
        // The last port before the shortage took every question of it.
        QCOMPARE(ports(), 2);
        QCOMPARE(f.window->Features().txtConsole->toPlainText().count(told), 1);
    }
    // Within a second of its end: a fresh port, and one for each question on.
    read();
    QCOMPARE(ports(), 3);
    read();
    QCOMPARE(ports(), 4);
    QCOMPARE(f.window->Features().txtConsole->toPlainText().count(told), 1);
}

// The admin types "status" and, right after its table, "status" again; the
// network delivers the first table a second time while the second waits
// for its own. Each table shows once, under its own header.
void tst_QuestionPorts::aConsoleReplyDeliveredTwiceShowsOnce() {
    ServerWindowFixture f("cod4");
    int asked = 0;
    f.server.respond([&](const QByteArray& c) -> std::optional<QList<Reply>> {
        if (c != "status") return std::nullopt;
        if (++asked == 1) return QList<Reply>{{OnePlayerStatus("Leaver")}, {OnePlayerStatus("Leaver"), 700}};
        return QList<Reply>{{OnePlayerStatus("Newcomer"), 500}};
    });
    f.connectSockets();
    f.stepWaits();
    typeCommand(f.window, "status");
    f.advance(300);
    typeCommand(f.window, "status");
    f.advance(3000);
    QCOMPARE(asked, 2);
    const QString console = f.window->Features().txtConsole->toPlainText();
    const QString header = "] status\n----------------------\n";
    QCOMPARE(console.count(header), 2);
    QCOMPARE(console.count("Leaver"), 1);
    QCOMPARE(console.count("Newcomer"), 1);
    const qsizetype second = console.lastIndexOf(header);
    QVERIFY2(console.indexOf("Leaver") < second, qPrintable(console));
    QVERIFY2(console.mid(second + header.size()).startsWith("map: mp_crash"), qPrintable(console));
    QVERIFY2(console.indexOf("Newcomer") > second, qPrintable(console));
}

// The console's status every 2 s; the server answers each half a second
// late, and the network delivers the same answer once more 2.2 s after its
// question, just after the next status left. Every status leaves from a
// port of its own, and every header shows its own table only.
void tst_QuestionPorts::aDoubledStatusNeverShowsUnderTheNextHeader() {
    constexpr int kStatuses = 14;
    ServerWindowFixture f("cod4");
    int asked = 0;
    f.server.respond([&](const QByteArray& c) -> std::optional<QList<Reply>> {
        if (c != "status") return std::nullopt;
        const QByteArray table = OnePlayerStatus("Player" + QByteArray::number(++asked));
        return QList<Reply>{{table, 500}, {table, 2200}};
    });
    f.setPreference("Console", "ConsoleStatus", "1");
    f.setPreference("Console", "ConsoleStatusTime", "1");
    f.connectSockets();
    QTimer& timer = f.window->Features().console->tmrConsoleStatus;
    timer.start();
    QVERIFY(f.stepTimer(
        timer, [&] { return asked < kStatuses; }, [&] { FireTimer(timer); }, 4 * kStatuses));
    timer.stop();
    f.advance(5000);
    QCOMPARE(asked, kStatuses);
    QCOMPARE(f.server.repliesByPort().size(), kStatuses);
    const QString header = "] status\n----------------------\n";
    const QStringList parts = f.window->Features().txtConsole->toPlainText().split(header);
    QCOMPARE(parts.size(), kStatuses + 1);
    static const QRegularExpression player("Player(\\d+)");
    for (int i = 1; i <= kStatuses; ++i) {
        QSet<int> shown;
        for (auto it = player.globalMatch(parts[i]); it.hasNext();)
            shown << it.next().captured(1).toInt();
        QVERIFY2(shown == QSet<int>{i}, qPrintable(QString("under header %1:\n%2").arg(i).arg(parts[i])));
    }
}

QTEST_MAIN(tst_QuestionPorts)
#include "tst_QuestionPorts.moc"
