// The automatic screenshot interval: the two values read when the dialog
// opens, and "Set" sending both.
#include "PunkbusterFixture.h"
#include "ServerWindowFixture.h"
#include "punkbuster/frmPunkbusterSS.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace PunkbusterTest;

namespace {

// Lists the command texts in the order they arrived, so one comparison of the whole list also
// catches an extra or a missing command.
QList<QByteArray> Commands(const FakeGameServer& server) {
    QList<QByteArray> out;
    for (const auto& r : server.received())
        out << r.command;
    return out;
}

// Builds one answer line: Value("PB_SV_AutoSsFrom", "90") gives "PunkBuster Server:
// PB_SV_AutoSsFrom = 90" and a line end. The value goes in as it is, so a data row can carry
// further lines behind it.
QByteArray Value(const char* name, const char* value) {
    return QByteArray("PunkBuster Server: ") + name + " = " + value + "\n";
}

} // namespace

// Each test builds its own fixture first and the dialog after it. The dialog is handed the
// fixture's main window, and this order destroys it before that window.
class tst_frmPunkbusterSS : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the function ending in _data first, then calls the test of the same name once
    // for each row.
    void readsBothValues_data();
    void readsBothValues();
    void setSendsBothThenCloses();
    void notConnectedKeepsDefaultsAndSendsNothing();
    void cancelWhileReadingSendsNoMore();
};

void tst_frmPunkbusterSS::readsBothValues_data() {
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QString>("shownFrom");
    QTest::addColumn<int>("upDownFrom");
    QTest::newRow("in range") << QByteArray("90") << "90" << 90;
    // The text box keeps the server's 20, while the spin box ends at 60.
    QTest::newRow("below the range shows as given") << QByteArray("20") << "20" << 60;
    // PunkBuster drains its event prints into the reply: a joining player's
    // chosen name that reads like an answer is no answer.
    QTest::newRow("a player named as an answer after it")
        << QByteArray(
               "90\nPunkBuster Server: Bob = 5 joined\n"
               "PunkBuster Server: New Connection (slot #3) 10.0.0.5:28960 [?] \"PB_SV_AutoSsFrom = 5\"")
        << "90" << 90;
}

void tst_frmPunkbusterSS::readsBothValues() {
    QFETCH(QByteArray, from);
    QFETCH(QString, shownFrom);
    QFETCH(int, upDownFrom);
    ServerWindowFixture f;
    f.connectSockets();
    f.server.on("PB_SV_AutoSsFrom", Value("PB_SV_AutoSsFrom", from));
    f.server.on("PB_SV_AutoSsTo", Value("PB_SV_AutoSsTo", "1500"));
    // Puts text into the console beforehand, so that the later comparison cannot pass merely
    // because both texts are empty.
    f.window->Features().console->AppendConsole("what the admin read\n");
    const QString console = f.window->Features().txtConsole->toPlainText();
    frmPunkbusterSS d(f.main.get());
    d.show();
    // Both values read.
    QTRY_COMPARE_WITH_TIMEOUT(d.pbGetServerInfo->value(), 2, 5000);
    QCOMPARE(Commands(f.server), (QList<QByteArray>{"PB_SV_AutoSsFrom", "PB_SV_AutoSsTo"}));
    // The values come on the dialog's own channel: the console keeps what it
    // showed, and neither question nor answer reaches it.
    QCOMPARE(f.window->Features().txtConsole->toPlainText(), console);
    QVERIFY(console.contains("what the admin read"));
    const auto& got = f.server.received();
    // The two commands must be spaced out: a gap under 400 ms fails, and so does one of 3 seconds
    // or more. The list comparison above has already made sure that both entries exist.
    const qint64 gap = got[1].sentMs - got[0].sentMs;
    QVERIFY2(gap >= 400 && gap < 3000, qPrintable(QString::number(gap)));
    QCOMPARE(d.txtPBAutoSSFrom->text(), shownFrom);
    QCOMPARE(d.udPBAutoSSFrom->value(), upDownFrom);
    QCOMPARE(d.txtPBAutoSSTo->text(), QString("1500"));
    QCOMPARE(d.udPBAutoSSTo->value(), 1500);
}

void tst_frmPunkbusterSS::setSendsBothThenCloses() {
    ServerWindowFixture f;
    f.connectSockets();
    f.server.on("PB_SV_AutoSsFrom", Value("PB_SV_AutoSsFrom", "90"));
    f.server.on("PB_SV_AutoSsTo", Value("PB_SV_AutoSsTo", "1500"));
    frmPunkbusterSS d(f.main.get());
    d.show();
    QTRY_COMPARE_WITH_TIMEOUT(d.pbGetServerInfo->value(), 2, 5000);
    // Drops the two questions of the reading, so the list compared below holds just what Set sent.
    f.server.clearReceived();
    // Only the first box is changed. The 1500 expected below is the value read from the server,
    // sent back untouched.
    d.txtPBAutoSSFrom->setText("45");
    d.cmdSet->click();
    QTRY_VERIFY_WITH_TIMEOUT(!d.isVisible(), 5000);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(Commands(f.server), (QList<QByteArray>{"PB_SV_AutoSsFrom \"45\"", "PB_SV_AutoSsTo \"1500\""}));
    const auto& got = f.server.received();
    const qint64 gap = got[1].sentMs - got[0].sentMs;
    QVERIFY2(gap >= 400 && gap < 3000, qPrintable(QString::number(gap)));
}

void tst_frmPunkbusterSS::notConnectedKeepsDefaultsAndSendsNothing() {
    ServerWindowFixture f;
    frmPunkbusterSS d(f.main.get());
    d.show();
    QCOMPARE(d.windowTitle(), QString("Automatic screenshots"));
    // Nothing is read, now or later.
    QTest::qWait(700);
    QCOMPARE(d.pbGetServerInfo->value(), 0);
    QCOMPARE(d.txtPBAutoSSFrom->text(), QString("60"));
    QCOMPARE(d.txtPBAutoSSTo->text(), QString("1200"));
    // Set must close the dialog without a connection too, with no command sent.
    d.cmdSet->click();
    QTRY_VERIFY_WITH_TIMEOUT(!d.isVisible(), 5000);
    QVERIFY(f.server.received().isEmpty());
}

void tst_frmPunkbusterSS::cancelWhileReadingSendsNoMore() {
    ServerWindowFixture f;
    f.connectSockets();
    // No answer is set up for either command, so the reading is still at its first question when
    // Cancel is clicked.
    frmPunkbusterSS d(f.main.get());
    d.show();
    // Cancelled while the first value is being read.
    QVERIFY(f.server.waitForDatagrams(1));
    d.cmdCancel->click();
    QVERIFY(!d.isVisible());
    QTest::qWait(1300);
    // The wait gives a second question time to arrive. Finding one command shows that Cancel ended
    // the sequence and did not just hide the dialog.
    QCOMPARE(Commands(f.server), (QList<QByteArray>{"PB_SV_AutoSsFrom"}));
}

QTEST_MAIN(tst_frmPunkbusterSS)
#include "tst_frmPunkbusterSS.moc"
