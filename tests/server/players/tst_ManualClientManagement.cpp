// Kicks and bans typed by hand on the "Manual" page against a game server:
// the commands as typed, the PunkBuster history rows of what was sent, the
// minutes box's keys, the multi-server ban's button and the layout.
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "platform/Database.h"
#include "server/connection/rcon/CommandValue.h"
#include "server/frmMainSub.h"
#include "server/players/PlayerlistPage.h"
#include "server/players/PunkBusterRequest.h"
#include "server/players/ucManualClientManagement.h"
#include "shell/frmMain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>

namespace {

// Rows come back in DBID order, so the tests can compare whole lists with the order in which the
// rows were written. A query that fails gives the same empty list as an empty table, which is why
// the tests that call this first verify that Logging.mdb could be created.
QList<QStringList> punkbusterRows(ServerWindowFixture& f) {
    QList<QStringList> out;
    const auto rows = Database::Select(f.home.file("Profiles/Test/Logging.mdb"),
                                       "SELECT Type, ID, GUID, Player, Address, Reason, PvtReason, Minutes "
                                       "FROM Punkbuster ORDER BY DBID");
    if (!rows) return out;
    for (const QSqlRecord& r : *rows) {
        QStringList cells;
        // The cells follow the column order of the SELECT, and the expected rows in the tests rely
        // on it: type, id, GUID, player, address, reason, private reason, minutes. A NULL reads as
        // an empty text here.
        for (int i = 0; i < r.count(); ++i)
            cells << r.value(i).toString();
        out << cells;
    }
    return out;
}

void fill(ucManualClientManagement* m) {
    m->txtKickName->setText("Bob");
    m->txtKickReason->setText("r");
    m->txtKickPrivateReason->setText("p");
    m->txtBanName->setText("Bob");
    m->txtBanReason->setText("r");
    m->txtBanPrivateReason->setText("p");
    m->txtGuidBanGuid->setText("abc");
    m->txtGuidBanReason->setText("r");
}

} // namespace

// Each test builds its own ServerWindowFixture, so no rows, boxes or datagrams carry over from one
// test to the next. A slot ending in _data fills the table that the slot of the same name reads
// with QFETCH.
class tst_ManualClientManagement : public QObject {
    Q_OBJECT
private slots:
    void sendsAsTypedAndRecords_data() {
        // The object name of the button to click, as findChild needs it in the test below.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("minutes");
        // An empty command stands for a click that must send nothing and record nothing.
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QStringList>("row");
        // A kick needs its minutes: nothing goes out, nothing is recorded.
        QTest::newRow("kick, no minutes") << "cmdKick"
                                          << "" << QByteArray() << QStringList{};
        QTest::newRow("kick for minutes") << "cmdKick"
                                          << "15" << QByteArray("pb_sv_Kick \"Bob\" 15 \"r\" | \"p\"")
                                          << QStringList{"K", "", "", "Bob", "", "r", "p", "15"};
        // The 15 sits in the kick's minutes box and must show up neither in the ban's command nor
        // in its row, where the last cell stays empty.
        QTest::newRow("ban") << "cmdBan"
                             << "15" << QByteArray("pb_sv_Ban \"Bob\" \"r\" | \"p\"")
                             << QStringList{"B", "", "", "Bob", "", "r", "p", ""};
        QTest::newRow("GUID ban, design texts left")
            << "cmdBanGuid"
            << "" << QByteArray("pb_sv_BanGuid \"abc\" \"???\" ??? \"r\"")
            << QStringList{"GB", "", "abc", "???", "???", "r", "", ""};
    }
    void sendsAsTypedAndRecords() {
        QFETCH(QString, button);
        QFETCH(QString, minutes);
        QFETCH(QByteArray, command);
        QFETCH(QStringList, row);
        ServerWindowFixture f;
        QVERIFY(Database::CreateFromTemplate("Logging.mdb", f.home.file("Profiles/Test/Logging.mdb")));
        f.connectSockets();
        ucManualClientManagement* m = PageOf<PlayerlistPage>(f.window)->ucManualClientManagement1;
        fill(m);
        m->txtKickTime->setText(minutes);
        m->findChild<QPushButton*>(button)->click();
        if (command.isEmpty()) {
            // Settling comes before the checks for emptiness, since right after the click a
            // datagram might simply not have arrived yet.
            QVERIFY(f.settle());
            QVERIFY(f.server.received().isEmpty());
            QVERIFY(punkbusterRows(f).isEmpty());
        } else {
            QVERIFY(f.server.waitForDatagrams(1));
            // The whole list is compared, so a second command sent by the same click would fail
            // the test as well.
            QCOMPARE(f.server.commands(), QList<QByteArray>{command});
            // The row is written once the command has its reply.
            QVERIFY(f.settle());
            QCOMPARE(punkbusterRows(f), QList<QStringList>{row});
        }
        QCOMPARE(m->txtKickName->text(), QString("Bob")); // the boxes keep what was typed
    }

    // A kick needs whom and a whole number of minutes: a box without them
    // turns red until it is typed in, and nothing is sent.
    void kickNeedsNameAndWholeMinutes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("minutes");
        // Object names of the boxes that must be red after the click; a box not listed must have
        // kept its normal colour.
        QTest::addColumn<QStringList>("red");
        QTest::addColumn<QByteArray>("command"); // empty: nothing sent
        QTest::addColumn<bool>("told");          // a box says why the minutes are refused
        QTest::newRow("no minutes") << "3"
                                    << "" << QStringList{"txtKickTime"} << QByteArray() << false;
        QTest::newRow("no name") << ""
                                 << "5" << QStringList{"txtKickName"} << QByteArray() << false;
        QTest::newRow("neither") << ""
                                 << "" << QStringList{"txtKickName", "txtKickTime"} << QByteArray() << false;
        // The box lets the point and the blank be typed, so "5.5" and "1 5" can only be refused at
        // the click. Unlike empty minutes, which merely turn the box red, they also bring up a
        // message.
        QTest::newRow("a fraction") << "3"
                                    << "5.5" << QStringList{"txtKickTime"} << QByteArray() << true;
        QTest::newRow("blanks inside") << "3"
                                       << "1 5" << QStringList{"txtKickTime"} << QByteArray() << true;
        // A slot number is put in quotes like a name. The private reason was never filled in, yet
        // its empty quotes still follow the bar.
        QTest::newRow("slot, minutes and reason")
            << "3"
            << "5" << QStringList{} << QByteArray(R"(pb_sv_Kick "3" 5 "spam" | "")") << false;
    }
    void kickNeedsNameAndWholeMinutes() {
        QFETCH(QString, name);
        QFETCH(QString, minutes);
        QFETCH(QStringList, red);
        QFETCH(QByteArray, command);
        QFETCH(bool, told);
        ServerWindowFixture f;
        QVERIFY(Database::CreateFromTemplate("Logging.mdb", f.home.file("Profiles/Test/Logging.mdb")));
        f.connectSockets();
        ucManualClientManagement* m = PageOf<PlayerlistPage>(f.window)->ucManualClientManagement1;
        // Read before the click, so that the test does not depend on the base colour of the
        // palette in use.
        const QColor normal = m->txtKickTime->palette().color(QPalette::Base);
        m->txtKickName->setText(name);
        m->txtKickTime->setText(minutes);
        m->txtKickReason->setText("spam");
        PromptScript prompts; // a box nobody expects fails the test
        if (told) prompts.answer(Prompt::Answer::Ok);
        m->cmdKick->click();
        QVERIFY(f.settle());
        QCOMPARE(f.server.commands(), command.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{command});
        QCOMPARE(punkbusterRows(f).size(), command.isEmpty() ? 0 : 1);
        QCOMPARE(prompts.asked().size(), told ? 1 : 0);
        if (told) QCOMPARE(prompts.last().text, QString("The kick time must be a whole number of minutes."));
        // Both boxes are checked in each case. With "no name", for instance, txtKickName must be
        // red and txtKickTime must not be.
        for (QLineEdit* box : {m->txtKickName, m->txtKickTime}) {
            const bool isRed = box->palette().color(QPalette::Base) == QColor(192, 0, 0);
            QVERIFY2(isRed == red.contains(box->objectName()), qPrintable(box->objectName()));
            // Typing takes the warning back.
            QTest::keyClicks(box, "7");
            QCOMPARE(box->palette().color(QPalette::Base), normal);
        }
    }

    void nothingWithoutNameOrConnection() {
        ServerWindowFixture f;
        QVERIFY(Database::CreateFromTemplate("Logging.mdb", f.home.file("Profiles/Test/Logging.mdb")));
        ucManualClientManagement* m = PageOf<PlayerlistPage>(f.window)->ucManualClientManagement1;
        fill(m);
        for (QPushButton* b : {m->cmdKick, m->cmdBan, m->cmdBanGuid})
            b->click(); // not connected
        // The first clicks had filled boxes but no connection. Connecting only now also brings to
        // light a command that was held back and sent late, since the checks at the end cover both
        // rounds.
        f.connectSockets();
        for (QLineEdit* e : {m->txtKickName, m->txtBanName, m->txtGuidBanGuid})
            e->clear();
        for (QPushButton* b : {m->cmdKick, m->cmdBan, m->cmdBanGuid})
            b->click(); // nothing to address
        // With nothing expected there is no arrival to wait for, so a fixed pause gives a stray
        // datagram time to reach the server.
        QTest::qWait(100);
        QVERIFY(f.server.received().isEmpty());
        QVERIFY(punkbusterRows(f).isEmpty());
    }

    void valuesThatWouldEndTheCommandAreNotSent_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("button");
        // The word for the value in the message, handed to CommandValue::UnsafeText.
        QTest::addColumn<QString>("what");
        QTest::newRow("kick name") << "txtKickName"
                                   << "cmdKick"
                                   << "player name";
        QTest::newRow("ban name") << "txtBanName"
                                  << "cmdBan"
                                  << "player name";
        QTest::newRow("GUID") << "txtGuidBanGuid"
                              << "cmdBanGuid"
                              << "GUID";
        QTest::newRow("GUID ban name") << "txtGuidBanName"
                                       << "cmdBanGuid"
                                       << "player name";
        QTest::newRow("address, bare in the command") << "txtGuidBanIP"
                                                      << "cmdBanGuid"
                                                      << "address";
    }
    void valuesThatWouldEndTheCommandAreNotSent() {
        QFETCH(QString, box);
        QFETCH(QString, button);
        QFETCH(QString, what);
        ServerWindowFixture f;
        QVERIFY(Database::CreateFromTemplate("Logging.mdb", f.home.file("Profiles/Test/Logging.mdb")));
        f.connectSockets();
        ucManualClientManagement* m = PageOf<PlayerlistPage>(f.window)->ucManualClientManagement1;
        fill(m);
        // The semicolon would end the command and leave "quit" to be read as the next one. The
        // part before it looks like a plain address, so the same text serves for the address box
        // too.
        m->findChild<QLineEdit*>(box)->setText("1.2.3.4;quit");
        PromptScript prompts;
        // The answer has to be lined up before the click, because the message opens and is
        // answered while click() is still running.
        prompts.answer(Prompt::Answer::Ok);
        m->findChild<QPushButton*>(button)->click();
        QCOMPARE(prompts.asked().size(), 1);
        QCOMPARE(prompts.last().text, CommandValue::UnsafeText(what));
        f.settle();
        QVERIFY(f.server.received().isEmpty());
        QVERIFY(punkbusterRows(f).isEmpty());
        // The refused text stays in its box, where it can be corrected.
        QCOMPARE(m->findChild<QLineEdit*>(box)->text(), QString("1.2.3.4;quit"));
    }

    void minutesTakeDigitsPointBlankAndBackspace() {
        ServerWindowFixture f;
        QLineEdit* minutes = PageOf<PlayerlistPage>(f.window)->ucManualClientManagement1->txtKickTime;
        // Typed key by key, because setText would not go through the key handling. Of "1a2.b 3-x"
        // the a, b, - and x are dropped, which leaves "12. 3".
        QTest::keyClicks(minutes, "1a2.b 3-x");
        QCOMPARE(minutes->text(), QString("12. 3"));
        QTest::keyClick(minutes, Qt::Key_Backspace);
        QCOMPARE(minutes->text(), QString("12. "));
    }

    // The GUID box alone switches the button: the first character enables it and deleting that
    // character disables it again.
    void multipleServersFollowsTheGuid() {
        ServerWindowFixture f;
        ucManualClientManagement* m = PageOf<PlayerlistPage>(f.window)->ucManualClientManagement1;
        QVERIFY(!m->cmdBanGuidOnMultipleServers->isEnabled());
        QTest::keyClicks(m->txtGuidBanGuid, "a");
        QVERIFY(m->cmdBanGuidOnMultipleServers->isEnabled());
        QTest::keyClick(m->txtGuidBanGuid, Qt::Key_Backspace);
        QVERIFY(!m->cmdBanGuidOnMultipleServers->isEnabled());

        QList<PunkBusterDialogRequest> asked;
        // The main window opens the dialog; here the request is caught before it.
        QObject::disconnect(f.window, &frmMainSub::punkBusterDialogRequested, nullptr, nullptr);
        QObject::connect(f.window, &frmMainSub::punkBusterDialogRequested,
                         [&](const PunkBusterDialogRequest& r) { asked << r; });
        m->txtGuidBanGuid->setText("abc");
        m->txtGuidBanName->setText("Bob");
        m->txtGuidBanReason->setText("cheat");
        m->cmdBanGuidOnMultipleServers->click();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(int(asked[0].dialog), int(PunkBusterDialogRequest::Dialog::BanMultiple));
        QCOMPARE(asked[0].guid, QString("abc"));
        QCOMPARE(asked[0].name, QString("Bob"));
        QCOMPARE(asked[0].address, QString("???"));
        // The reason is optional in the request; a missing one would compare as "none" and fail.
        QCOMPARE(asked[0].reason.value_or("none"), QString("cheat"));
    }

    void kickAndBanKeepToTheRightEdge() {
        ServerWindowFixture f;
        // A control of its own, sized as a window.
        auto holder = std::make_unique<ucManualClientManagement>(f.window->Connection());
        ucManualClientManagement* m = holder.get();
        // Two widths are needed to show that the buttons move along. One staying with its right
        // edge at 880 would have a gap of 20 at width 900, but of -180 at 700.
        for (int width : {900, 700}) {
            m->resize(width, 400);
            m->show();
            QVERIFY(QTest::qWaitForWindowExposed(m));
            // A window already on screen may take its new size a little later, so the width is
            // polled before anything is measured.
            QTRY_COMPARE(m->width(), width);
            for (QPushButton* b : {m->cmdKick, m->cmdBan}) {
                // QRect::right() is the last pixel inside the button. One touching the edge at
                // width 900 ends at 899 and gives 1, so 0 or less means it is cut off.
                const int gap = width - b->geometry().right();
                QVERIFY2(gap > 0 && gap < 30, qPrintable(QString::number(gap)));
            }
        }
    }
};

QTEST_MAIN(tst_ManualClientManagement)
#include "tst_ManualClientManagement.moc"
