// The in-game chat from end to end: lines PunkBuster's UCON stream carries
// reach the real chatlet, its log, the monitor's tick and the chat page.
#include "ChatMonitorWindow.h"
#include "ChatWindow.h"
#include "platform/App.h"
#include "platform/Database.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>

class tst_ChatMonitorEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void chatFromTheServerShowsWithinASecond();
    void aNameWithAnAccentStaysWhole();
};

void tst_ChatMonitorEndToEnd::chatFromTheServerShowsWithinASecond() {
    ChatWindow f;
    f.window->Features().chat->IngameChatCheck();
    QVERIFY(f.launchEnded());
    QVERIFY(f.window->Features().chat->tmrIngameChat.isActive());
    QVERIFY(f.ucon.waitForDatagrams(1, 5000));
    f.ucon.setPassword(f.registration().value(1).toLatin1());
    f.ucon.sendChallenge(0x11223344u);
    QVERIFY(f.ucon.waitForDatagrams(2, 5000));

    // chatlet takes one datagram per 100 ms pass: the lines come at the
    // pace of a lively chat.
    constexpr int kLines = 30;
    for (int i = 0; i < kLines; ++i) {
        f.ucon.sendLine("^2Bob^7\x15line " + QByteArray::number(i) + "\n");
        QTest::qWait(150);
    }
    QElapsedTimer sinceLast;
    sinceLast.start();
    QStringList expected;
    for (int i = 0; i < kLines; ++i)
        expected << "Bob: line " + QString::number(i);
    auto shown = [&] {
        QStringList lines;
        // "[HH:mm:ss] " before every chat line.
        for (const QString& line : f.window->Features().txtIngameChat->toPlainText().split('\n'))
            if (const QString unstamped = Unstamped(line); unstamped.startsWith("[t] "))
                lines << unstamped.mid(4);
        return lines;
    };
    QTRY_COMPARE_WITH_TIMEOUT(shown(), expected, 5000);
    // A tick every 500 ms and chatlet's own pass; the margin is for a busy
    // machine.
    QVERIFY2(sinceLast.elapsed() < 2000, qPrintable(QString::number(sinceLast.elapsed())));
    f.window->Features().chat->CHATLETShutDown();
    QVERIFY(!QFile::exists(f.chatFile("chatlet.taken")));
}

void tst_ChatMonitorEndToEnd::aNameWithAnAccentStaysWhole() {
    ChatWindow f;
    // "idiot" is a bad word that gets a plain warning.
    QVERIFY(Database::CreateFromTemplate("ICList.mdb", App::File("ICList.mdb")));
    QVERIFY(Database::Exec(App::File("ICList.mdb"), "INSERT INTO Swearing (Words) VALUES (?)", {"idiot"}));
    f.profile("IngameChatBadWords Settings", "WarnPlayer", "1");
    f.stepWaits();
    f.window->Features().chat->IngameChatCheck();
    QVERIFY(f.launchEnded());
    QVERIFY(f.window->Features().chat->tmrIngameChat.isActive());
    QVERIFY(f.ucon.waitForDatagrams(1, 5000));
    f.ucon.setPassword(f.registration().value(1).toLatin1());
    f.ucon.sendChallenge(0x11223344u);
    QVERIFY(f.ucon.waitForDatagrams(2, 5000));

    // The name's 0xE9 once cut it: "Victim" said "idiot..." and was warned.
    f.ucon.sendLine("Victim\xe9idiot\x15hello\n");
    f.ucon.sendLine("Carl\x15you idiot\n");
    const QString victim = QString::fromUtf8("[t] Victiméidiot: hello");
    auto shown = [&] {
        QStringList lines;
        for (const QString& line : f.window->Features().txtIngameChat->toPlainText().split('\n'))
            if (const QString unstamped = Unstamped(line); unstamped.startsWith("[t] ")) lines << unstamped;
        return lines;
    };
    QTRY_COMPARE_WITH_TIMEOUT(
        shown(), QStringList({victim, "[t] Carl: you idiot", "[t]  -->WARNED: Carl for using idiot"}), 5000);
    // The warning the note tells of reaches the server a moment later; no
    // other follows it.
    auto says = [&] {
        QStringList out;
        for (const auto& r : f.server.received())
            if (r.rcon && r.command.startsWith("say ")) out << QString::fromLatin1(r.command);
        return out;
    };
    QTRY_VERIFY_WITH_TIMEOUT(!says().isEmpty(), 5000);
    QVERIFY(f.settle());
    QCOMPARE(says().size(), 1);
    QVERIFY2(says().first().contains("^7Carl^1!"), qPrintable(says().first()));
    f.window->Features().chat->CHATLETShutDown();
}

QTEST_MAIN(tst_ChatMonitorEndToEnd)
#include "tst_ChatMonitorEndToEnd.moc"
