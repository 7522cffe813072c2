// How a chat launch ends, told once in one form whatever ends it, and
// chatlet's start and stop, which never hold the window: a start that does
// not report ends by its deadline, a client that ignores the request to end
// is killed after the grace while the window goes on.
#include "ChatWindow.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSubTabs.h"
#include "shell/frmMain.h"

#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <fcntl.h>

using Prompt::Answer;

namespace {

const QString kNotStarted = "Ingame Chat was not started: ";

// Whether the event loop turns while something holds: one timer set now
// fires a quarter of a second later, and notes whether it still held then.
// A program that waited inside a function would let it fire only after.
struct LoopTurns {
    bool fired = false, whileHeld = false;
    explicit LoopTurns(std::function<bool()> held) {
        QTimer::singleShot(250, &context, [this, held = std::move(held)] {
            fired = true;
            whileHeld = held();
        });
    }
    QObject context;
};

// Whether a kill has reached the process: it has gone, has ended (a zombie
// not yet reaped), is ending, or a SIGKILL waits for it. The kernel notes a
// kill before the call that sent it returns, so this holds from then on.
bool KillReached(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return true;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith("State:") && (line.contains("Z (") || line.contains("X ("))) return true;
        if (line.startsWith("SigPnd:") || line.startsWith("ShdPnd:")) {
            bool ok = false;
            const qulonglong pending = line.mid(7).trimmed().toULongLong(&ok, 16);
            if (ok && (pending & (1ULL << (SIGKILL - 1)))) return true;
        }
    }
    // Its exit has begun (PF_EXITING in the flags, the ninth field of stat).
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 6 && (fields[6].toULongLong() & 0x4);
}

// A child that hands every descriptor on to chatlet, the one that would
// tell its parent of the start too: that start never reports.
void keepsEveryDescriptor() {
    for (int fd = 3; fd < 1024; ++fd)
        ::fcntl(fd, F_SETFD, 0);
}

} // namespace

class tst_ChatLaunchEndings : public QObject {
    Q_OBJECT
private slots:
    void everyEndingIsToldOnce_data();
    void everyEndingIsToldOnce();
    void aStartThatNeverReportsEndsByItsDeadline();
    void aClientThatIgnoresTheStopIsKilledWhileTheWindowGoesOn();
};

void tst_ChatLaunchEndings::everyEndingIsToldOnce_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("boxes");      // the boxes' texts, in order
    QTest::addColumn<QString>("told");           // the chat page's and the message bar's words, or empty
    QTest::addColumn<QString>("notSent");        // the command the console names as not sent, or empty
    QTest::addColumn<QList<QByteArray>>("sent"); // the PunkBuster commands the server got, shortened
    QTest::addColumn<bool>("running");
    const QByteArray limit = "pb_sv_usessionlimit 16", add = "pb_sv_uconadd";
    QTest::newRow("answered") << "answered" << QStringList{} << ""
                              << "" << QList<QByteArray>{limit, add} << true;
    QTest::newRow("silent") << "silent" << QStringList{}
                            << kNotStarted + "the server did not answer pb_sv_uconadd."
                            << "" << QList<QByteArray>{limit, add} << false;
    QTest::newRow("refused") << "refused"
                             << QStringList{"You do not have permission to execute this command: \r\n-"
                                            "pb_sv_usessionlimit 16"}
                             << kNotStarted + "pb_sv_usessionlimit is not allowed on this server."
                             << "" << QList<QByteArray>{} << false;
    QTest::newRow("declined at a box")
        << "no PunkBuster"
        << QStringList{"Your server is not running Punkbuster. Ingame Chat needs Punkbuster running on the "
                       "server!"}
        << ""
        << "" << QList<QByteArray>{} << false;
    QTest::newRow("conversation ended") << "disconnect" << QStringList{} << ""
                                        << "pb_sv_uconadd" << QList<QByteArray>{limit} << false;
    QTest::newRow("window closed") << "close" << QStringList{} << ""
                                   << "" << QList<QByteArray>{limit} << false;
}

// Each ending is told once, in the one form it has: a box the admin
// answered, a line on the chat page with the same words in the message bar,
// or (cut off) one console line naming what did not go. Nothing else.
void tst_ChatLaunchEndings::everyEndingIsToldOnce() {
    QFETCH(QString, how);
    QFETCH(QStringList, boxes);
    QFETCH(QString, told);
    QFETCH(QString, notSent);
    QFETCH(QList<QByteArray>, sent);
    QFETCH(bool, running);
    ChatWindow f;
    if (how == "silent")
        f.server.respond([](const QByteArray& command) -> std::optional<QList<FakeGameServer::Reply>> {
            if (command.startsWith("pb_sv_uconadd ")) return QList<FakeGameServer::Reply>{};
            return std::nullopt;
        });
    if (how == "refused") f.asLimitedProfile({"say", "IngameChat=1"});
    if (how == "no PunkBuster") ServerWindowFixture::setAntiCheat(f.window, AntiCheatState::Off);
    PromptScript prompts;
    for (int i = 0; i < boxes.size(); ++i)
        prompts.answer(Answer::Ok);
    QSignalSpy bar(f.window, &frmMainSub::messageBarRequested);
    QPointer<frmMainSub> window(f.window);
    QPointer<QPlainTextEdit> console(f.window->Features().txtConsole);
    QPointer<QPlainTextEdit> page(f.window->Features().txtIngameChat);
    f.stepWaits();
    // Half a second into the second between the session limit and the
    // registration.
    if (how == "disconnect") f.meanwhile(500, [&] { f.window->Run(WindowOperation::Disconnect); });
    if (how == "close")
        f.meanwhile(500, [sub = QPointer<QWidget>(f.window->parentWidget())] {
            if (sub) sub->close();
        });
    IngameChatPage* launching = f.page();
    launching->IngameChatCheck();
    if (how == "close") {
        f.settle();
        QTRY_VERIFY(!window);
    } else {
        QVERIFY(f.launchEnded());
        QVERIFY(f.settle());
    }

    QStringList asked;
    for (const Prompt::Request& r : prompts.asked())
        asked << r.text;
    QCOMPARE(asked, boxes);
    QList<QByteArray> pb;
    for (const auto& r : f.server.received())
        if (r.rcon && r.command.startsWith("pb_sv_"))
            pb << (r.command.startsWith("pb_sv_uconadd ") ? QByteArray("pb_sv_uconadd") : r.command);
    QCOMPARE(pb, sent);
    if (how == "close") {
        // Nothing of the window is left to tell anything, and nothing
        // more went to the server.
        QVERIFY(!console && !page);
        QCOMPARE(bar.size(), 0);
        return;
    }
    QCOMPARE(f.page()->chatlet()->Running(), running);
    QStringList bars;
    for (const QList<QVariant>& b : bar)
        bars << b.at(1).toString();
    QCOMPARE(bars, told.isEmpty() ? QStringList{} : QStringList{told});
    QCOMPARE(page->toPlainText().count(kNotStarted), told.isEmpty() ? 0 : 1);
    if (!told.isEmpty()) QVERIFY(page->toPlainText().contains(told));
    const QString text = console->toPlainText();
    QCOMPARE(text.count("Not sent"), notSent.isEmpty() ? 0 : 1);
    if (!notSent.isEmpty())
        QVERIFY2(text.contains(QString("] %1\nNot sent: the connection to 127.0.0.1:%2 was closed.\n")
                                   .arg(notSent)
                                   .arg(f.server.port())),
                 qPrintable(text));
    if (running) f.window->Features().chat->CHATLETShutDown();
}

void tst_ChatLaunchEndings::aStartThatNeverReportsEndsByItsDeadline() {
    ChatWindow f;
    ChatletProcess::SetBeforeExec(keepsEveryDescriptor);
    struct Restore {
        ~Restore() { ChatletProcess::SetBeforeExec(nullptr); }
    } restore;
    QSignalSpy bar(f.window, &frmMainSub::messageBarRequested);
    f.stepWaits();
    f.window->Features().chat->IngameChatCheck();
    ChatletProcess* chatlet = f.page()->chatlet();
    QVERIFY(QTest::qWaitFor(
        [&] {
            f.settle();
            return chatlet->Starting();
        },
        10000));
    const qint64 pid = chatlet->ProcessId();
    QVERIFY(ProcessExists(pid));

    // The window goes on while the start is awaited.
    LoopTurns turns([chatlet] { return chatlet->Starting(); });
    QTRY_VERIFY(turns.fired);
    QVERIFY(turns.whileHeld);
    QVERIFY(f.page()->Launching());
    QVERIFY(chatlet->Starting());
    QVERIFY(chatlet->tmrStart.isActive());
    QCOMPARE(chatlet->tmrStart.interval(), 5000);

    // Its deadline passes.
    FireTimer(chatlet->tmrStart);
    QVERIFY(f.launchEnded());
    QCOMPARE(bar.size(), 1);
    QCOMPARE(bar.first().at(0).toString(), QString("Ingame Chat stopped"));
    QCOMPARE(bar.first().at(1).toString(),
             QString("chatlet could not be started: it did not start within 5 s."));
    f.verifyStopped(pid);
}

void tst_ChatLaunchEndings::aClientThatIgnoresTheStopIsKilledWhileTheWindowGoesOn() {
    // A client that lets the request to end pass.
    ChatWindow f(false);
    QTemporaryDir installed;
    const QString client = installed.filePath("chatlet");
    QFile script(client);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\ntrap '' TERM\necho >ignoring\nexec sleep 60\n");
    script.close();
    QVERIFY(QFile::setPermissions(client, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    f.home.installChatlet(client);
    f.stepWaits();
    f.window->Features().chat->IngameChatCheck();
    QVERIFY(f.launchEnded());
    QVERIFY(f.page()->chatlet()->Running());
    const qint64 pid = f.chatletPid();
    QTRY_VERIFY(QFile::exists(f.chatFile("ignoring")));

    LoopTurns turns([pid] { return ProcessExists(pid); });
    QElapsedTimer took;
    took.start();
    f.window->Features().chat->CHATLETShutDown();
    const qint64 stopMs = took.elapsed();
    // The stop returned at once, well within the grace of a second (it
    // neither waited for the client nor killed it on the spot): the client
    // is still there, and the window shows the chat stopped.
    QVERIFY(!KillReached(pid));
    QVERIFY2(stopMs < 1000, qPrintable(QString::number(stopMs)));
    QVERIFY(ProcessExists(pid));
    QVERIFY(!f.page()->chatlet()->Running());
    QCOMPARE(f.stateText(), kInactive);
    // It is killed after the grace, while the loop turns.
    QTRY_VERIFY_WITH_TIMEOUT(!ProcessExists(pid), 5000);
    QVERIFY(turns.fired && turns.whileHeld);
    f.verifyStopped(pid);
}

QTEST_MAIN(tst_ChatLaunchEndings)
#include "tst_ChatLaunchEndings.moc"
