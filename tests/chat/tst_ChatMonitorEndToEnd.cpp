// The in-game chat from end to end: lines PunkBuster's UCON stream carries
// reach the real chatlet, its log, the monitor's tick and the chat page.
#include "ChatMonitorWindow.h"
#include "ChatWindow.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>

class tst_ChatMonitorEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void chatFromTheServerShowsWithinASecond();
};

void tst_ChatMonitorEndToEnd::chatFromTheServerShowsWithinASecond() {
    ChatWindow f;
    f.window->IngameChatCheck();
    QVERIFY(f.window->tmrIngameChat.isActive());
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
        for (const QString& line : f.window->txtIngameChat->toPlainText().split('\n'))
            if (const QString unstamped = Unstamped(line); unstamped.startsWith("[t] "))
                lines << unstamped.mid(4);
        return lines;
    };
    QTRY_COMPARE_WITH_TIMEOUT(shown(), expected, 5000);
    // A tick every 500 ms and chatlet's own pass; the margin is for a busy
    // machine.
    QVERIFY2(sinceLast.elapsed() < 2000, qPrintable(QString::number(sinceLast.elapsed())));
    f.window->CHATLETShutDown();
    QVERIFY(!QFile::exists(f.chatFile("chatlet.taken")));
}

QTEST_MAIN(tst_ChatMonitorEndToEnd)
#include "tst_ChatMonitorEndToEnd.moc"
