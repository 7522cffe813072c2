// The say box's player menu of a server window against a game server: the
// items a fresh "status" gives, what each item sends, the private message
// with its chat-page line, and the "Add" button that opens the menu.
#include "Cod4xStatus.h"
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "core/Games.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSub.h"
#include "server/frmMainSubTabs.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

namespace {

// Column titles and separator line only. The separator is read from the program's own game table,
// so the fixture follows it. Callers append their rows and then one more "\n", the blank line that
// closes the table.
QByteArray head() {
    return QByteArray("map: mp_backlot\nnum score ping guid name lastmsg address qport rate\n") +
           Games::ByCode("cod4").statusSeparator + "\n";
}

// One player line. The guid is 28 fixed characters plus the number 1000 + slot, 32 in all: slot 3
// ends in "00001003". Guid and address thus follow from the slot alone, so two rows for one slot
// differ only in their names. A name longer than 16 characters is not cut; it pushes the columns
// behind it to the right.
QByteArray row(int slot, const QByteArray& name) {
    return QByteArray::number(slot).rightJustified(3) + "    15   48 aaaabbbbccccddddeeeeffff0000" +
           QByteArray::number(1000 + slot) + " " + name.leftJustified(16) + "  0 10.1.1." +
           QByteArray::number(slot) + ":28960   3333 25000\n";
}

// The default table of most tests here. Menu elements count from 1, behind the separator: element
// 1 is John Doe in slot 3, element 2 is Bob in slot 5. Bob's colour codes show which of them the
// program keeps: the leading "^1" stays, the closing "^7" does not.
const QByteArray kJohnBob = head() + row(3, "John Doe") + row(5, "^1Bob^7") + "\n";

// The captions the menu shows for a CoD4X fixture: the printed names
// without "^7", an "&" doubled so that it shows as itself.
QStringList captions(const QList<Cod4xStatus::Player>& fixture) {
    QStringList out;
    for (const auto& p : fixture)
        out << p.printed().remove("^7").replace("&", "&&");
    return out;
}

// The arrays by the names of their first elements.
const QStringList kArrays{"mnuAddPlayer",  "mnuSendPMPlayer",  "mnuGetPlayerinfoPlayer",
                          "mnuKickPlayer", "mnuTempBanPlayer", "mnuBanPlayer"};
// Runs parallel to kArrays: one index picks both an array and its title, and the tests pass that
// index around as a number (2 player info, 3 kick, 4 temporary ban, 5 ban). Reordering one list
// means reordering the other and the numbers in the data rows.
const char* kTitles[] = {"mnuAddTitle",  "mnuSendPMTitle",  "mnuGetPlayerinfoTitle",
                         "mnuKickTitle", "mnuTempBanTitle", "mnuBanTitle"};

// The captions of an array's visible players (element 0 is the separator).
QStringList shown(const QList<QAction*>& items) {
    QStringList out;
    // Visibility decides, not the size of the list: elements left over from a longer menu stay in
    // the array and are merely hidden.
    for (qsizetype i = 1; i < items.size(); ++i)
        if (items[i]->isVisible()) out << items[i]->text();
    return out;
}

// Gives a null string both for a title that is missing and for one that is hidden, so comparing
// with a caption also proves that the title is visible. The menu itself has to exist.
QString title(frmMainSub* w, int array) {
    auto* a = w->findChild<QMenu*>("mnuCommunicationOptions")->findChild<QAction*>(kTitles[array]);
    return a && a->isVisible() ? a->text() : QString();
}

// Commands the server got after the status queries.
QList<QByteArray> actions(const FakeGameServer& s) {
    QList<QByteArray> out;
    // Drops the exact word "status" only, so comparing the result with a one-element list also
    // proves that nothing else was sent.
    for (const QByteArray& c : s.commands())
        if (c != "status") out << c;
    return out;
}

} // namespace

// The menu reads the answer to its own "status" (never the console) once
// the table is complete, at the latest a second after the query left. The
// waits of what the items send are stepped (ServerWindowFixture::stepWaits).
// The answer comes without colour codes.
class tst_CommunicationMenu : public QObject {
    Q_OBJECT
private slots:
    // Each row scripts what the server answers to "status" and the names the menu must then show,
    // in table order. A Reply is one datagram, with an optional delay in milliseconds.
    void itemsFromAFreshStatus_data() {
        QTest::addColumn<QList<FakeGameServer::Reply>>("replies");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("LF, one datagram")
            << QList<FakeGameServer::Reply>{{kJohnBob}} << QStringList{"John Doe", "^1Bob"};
        QByteArray crlf = kJohnBob;
        crlf.replace("\n", "\r\n");
        // Cuts the table inside John's name, after "Jo"; the rest follows 50 ms later. A reader
        // that took each datagram for whole lines would lose him or show half a name.
        const qsizetype half = crlf.indexOf("John") + 2;
        QTest::newRow("CR LF, split in two")
            << QList<FakeGameServer::Reply>{{crlf.left(half)}, {crlf.mid(half), 50}}
            << QStringList{"John Doe", "^1Bob"};
        // Behind the guid this row reads "0 Cool" and then the lastmsg 0, so a number followed by
        // a blank does not mean that the name is over.
        QTest::newRow("a name that starts like a score")
            << QList<FakeGameServer::Reply>{{head() + row(4, "0 Cool") + "\n"}} << QStringList{"0 Cool"};
        // A complete table without rows. It counts as an answer, so the query is not repeated,
        // unlike in the "no answer" row below.
        QTest::newRow("empty server") << QList<FakeGameServer::Reply>{{head() + "\n"}} << QStringList{};
        // PunkBuster prints its lists into whatever command runs.
        const QByteArray list =
            "PunkBuster Server: Player List: [Slot #] [GUID] [Address] [Status] [Power] [Auth Rate] [Recent "
            "SS] "
            "[O/S] [Name]\nPunkBuster Server: 1  0123456789abcdef0123456789abcdef(-) 10.0.0.2:28960 OK   1 "
            "5.0 "
            "0 (W) \"PunkBuster Server: Player List:\"\nPunkBuster Server: End of Player List (1 Players)\n";
        // The list's only player is himself named like the list's title, so the title's text turns
        // up a second time inside the list. None of these lines may become a player, and the table
        // between the two lists must still be read whole.
        QTest::newRow("PunkBuster lists before and behind the table")
            << QList<FakeGameServer::Reply>{{list + kJohnBob + list}} << QStringList{"John Doe", "^1Bob"};
        // The reverse case: a real table row carries the title as its name. Throwing away every
        // line that contains this text would lose the player. With 31 characters the name also
        // overruns its 16-character column.
        QTest::newRow("a player named as the PunkBuster list's title")
            << QList<FakeGameServer::Reply>{{head() + row(4, "PunkBuster Server: Player List:") + "\n"}}
            << QStringList{"PunkBuster Server: Player List:"};
        QTest::newRow("CoD4X default layout") << QList<FakeGameServer::Reply>{{Cod4xStatus::defaultReply()}}
                                              << captions(Cod4xStatus::kDefaultPlayers);
        QTest::newRow("CoD4X legacy layout") << QList<FakeGameServer::Reply>{{Cod4xStatus::legacyReply()}}
                                             << captions(Cod4xStatus::kLegacyPlayers);
        // An empty list of replies means that the server takes the query and stays silent. The
        // test tells this row from the empty server by replies.isEmpty() and expects a second
        // query, though both end with the same title.
        QTest::newRow("no answer") << QList<FakeGameServer::Reply>{} << QStringList{};
        // A slot is one or two digits: a line that would put a command
        // after "clientkick", or a slot the engines do not have, is no player.
        QTest::newRow("no player without a slot of one or two digits")
            << QList<FakeGameServer::Reply>{{head() + row(3, "John Doe") + "3;quit a b c d e f g h i\n" +
                                             row(100, "Hundred") + "\n"}}
            << QStringList{"John Doe"};
        // 200 rows of just under 100 bytes each, about 19 KB in one reply. The slot is i % 100, so
        // it keeps to two digits and no row is refused for its slot; only the limit can shorten
        // the list. What stays is the first 64 rows of the table, P0 to P63.
        QByteArray many = head();
        QStringList first64;
        for (int i = 0; i < 200; ++i) {
            many += row(i % 100, "P" + QByteArray::number(i));
            if (i < 64) first64 << "P" + QString::number(i);
        }
        QTest::newRow("at most 64 players") << QList<FakeGameServer::Reply>{{many + "\n"}} << first64;
    }
    void itemsFromAFreshStatus() {
        QFETCH(QList<FakeGameServer::Reply>, replies);
        QFETCH(QStringList, names);
        // The only test of this class that does not step its waits: the split answer's second half
        // comes on a real 50 ms timer, which must fire while the menu is still waiting for the
        // table.
        ServerWindowFixture f;
        // A reply scripted late leaves on its own timer, within the second.
        f.server.on("status", replies);
        f.connectSockets();
        // With text already in the console, the comparison below catches both an answer printed
        // there and a console that was cleared.
        f.window->Features().txtConsole->setPlainText("what the console showed before");
        // Returns only when the menu is built, having waited for the answer inside, so the checks
        // can follow without a wait of their own.
        RebuildPlayerMenu(f.window);

        // A question the server never answers is asked once more.
        const QList<QByteArray> asked =
            replies.isEmpty() ? QList<QByteArray>{"status", "status"} : QList<QByteArray>{"status"};
        QCOMPARE(f.server.commands(), asked);
        QCOMPARE(f.window->Features().txtConsole->toPlainText(), QString("what the console showed before"));
        // All six arrays are filled from the same answer: the commands compared above hold no
        // query per array. The separator shows only when there are players below it to set apart
        // from the title.
        for (int a = 0; a < kArrays.size(); ++a) {
            const QList<QAction*>& items = PlayerMenuItems(f.window, kArrays[a]);
            QCOMPARE(shown(items), names);
            QVERIFY(items[0]->isSeparator());
            QCOMPARE(items[0]->isVisible(), !names.isEmpty());
            QCOMPARE(title(f.window, a),
                     names.isEmpty() ? QString("No players on the server!") : QString("Select a player..."));
        }
    }

    // The sockets are never connected here. The rebuild must not send anything, and it shows what
    // an empty server shows.
    void notConnectedShowsNoPlayers() {
        ServerWindowFixture f;
        f.stepWaits();
        RebuildPlayerMenu(f.window);
        QVERIFY(f.server.commands().isEmpty());
        for (int a = 0; a < kArrays.size(); ++a) {
            QCOMPARE(title(f.window, a), QString("No players on the server!"));
            QVERIFY(shown(PlayerMenuItems(f.window, kArrays[a])).isEmpty());
            QVERIFY(!PlayerMenuItems(f.window, kArrays[a])[0]->isVisible());
        }
    }

    void fewerPlayersHideTheRest() {
        ServerWindowFixture f;
        f.stepWaits();
        // The two tables share neither names nor slots (P0 to P11 in slots 0 to 11, N0 to N4 in
        // slots 20 to 24), so anything left over from the first menu stands out.
        QByteArray twelve = head(), five = head();
        QStringList firstFive;
        for (int i = 0; i < 12; ++i)
            twelve += row(i, "P" + QByteArray::number(i));
        for (int i = 0; i < 5; ++i) {
            five += row(20 + i, "N" + QByteArray::number(i));
            firstFive << "N" + QString::number(i);
        }
        int asked = 0;
        f.server.respond([&](const QByteArray& c) -> std::optional<QList<FakeGameServer::Reply>> {
            // No value hands the command on to the answers scripted with on(); a value replaces
            // them. The first "status" gets twelve players, each later one five.
            if (c != "status") return std::nullopt;
            return QList<FakeGameServer::Reply>{{(asked++ == 0 ? twelve : five) + "\n"}};
        });
        f.connectSockets();
        RebuildPlayerMenu(f.window);
        // Twelve visible players plus the separator make the 13 elements that the second rebuild
        // has to keep.
        QCOMPARE(shown(PlayerMenuItems(f.window, "mnuBanPlayer")).size(), 12);
        RebuildPlayerMenu(f.window);
        for (const QString& array : kArrays) {
            const QList<QAction*>& items = PlayerMenuItems(f.window, array);
            QCOMPARE(items.size(), 13); // kept, never shrinks
            QCOMPARE(shown(items), firstFive);
            // Elements 1 to 5 are reused for the new players; 6 to 12 still belong to the first
            // menu and must be hidden.
            for (int i = 6; i <= 12; ++i)
                QVERIFY(!items[i]->isVisible());
        }
        // Element 5 was P4 in slot 4 and is now N4 in slot 20 + 4 = 24. A reused item must take
        // over the new slot along with the new caption, or a kick would hit whoever is in slot 4.
        QCOMPARE(PlayerMenuItems(f.window, "mnuKickPlayer")[5]->data().toString(), QString("24"));
    }

    // The index is the element in the array for kJohnBob, not the slot: element 2 is Bob, whose
    // command names slot 5. Kick and bans go by slot, player info by the quoted name.
    void itemsSend_data() {
        QTest::addColumn<int>("array");
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("command");
        QTest::newRow("kick") << 3 << 1 << QByteArray("clientkick 3");
        QTest::newRow("temporary ban") << 4 << 1 << QByteArray("tempBanClient 3");
        QTest::newRow("ban") << 5 << 2 << QByteArray("banClient 5");
        QTest::newRow("player info") << 2 << 1 << QByteArray("dumpuser \"John Doe\"");
    }
    void itemsSend() {
        QFETCH(int, array);
        QFETCH(int, index);
        QFETCH(QByteArray, command);
        ServerWindowFixture f;
        f.stepWaits();
        f.server.on("status", kJohnBob);
        f.connectSockets();
        RebuildPlayerMenu(f.window);
        PlayerMenuItems(f.window, kArrays[array])[index]->trigger();
        QVERIFY(f.settle());
        // The command must have gone out exactly once; a second copy would make the lists differ.
        QCOMPARE(actions(f.server), QList<QByteArray>{command});
        // A kick or ban asks for a fresh status first.
        QCOMPARE(f.server.commands().count("status"), array >= 3 ? 2 : 1);
    }

    // Bob was in slot 3 when the menu was built; Eve is there when Kick,
    // Temp Ban or Ban is chosen: a fresh status shows it, nothing else goes.
    void slotTakenOverSendsNothing_data() {
        QTest::addColumn<int>("array");
        QTest::newRow("kick") << 3;
        QTest::newRow("temporary ban") << 4;
        QTest::newRow("ban") << 5;
    }
    void slotTakenOverSendsNothing() {
        QFETCH(int, array);
        ServerWindowFixture f;
        f.stepWaits();
        // Gives the table as head and rows, so that the later call can swap the rows alone.
        f.server.setStatusRows(head(), {row(3, "^1Bob^7"), row(5, "John Doe")});
        f.connectSockets();
        RebuildPlayerMenu(f.window);
        QCOMPARE(shown(PlayerMenuItems(f.window, kArrays[array])), (QStringList{"^1Bob", "John Doe"}));
        QByteArray eve = row(3, "Eve");
        // row() makes the guid from the slot, so Eve would otherwise carry Bob's guid and look
        // like Bob under a new name. The replaced end, "1003", is the one that slot 3 gives.
        eve.replace("ffff00001003", "ffff0000eeee");
        f.server.setStatusRows({eve, row(5, "John Doe")});
        PromptScript prompts;
        // Scripted before the click, because the box opens while the item's work is still running.
        prompts.answer(Prompt::Answer::Ok);
        PlayerMenuItems(f.window, kArrays[array])[1]->trigger();
        QVERIFY(f.settle());
        // The first query built the menu, the second is the look before the action. No kick or ban
        // follows.
        QCOMPARE(f.server.commands(), (QList<QByteArray>{"status", "status"}));
        QCOMPARE(prompts.asked().size(), 1);
        QCOMPARE(prompts.last().text, QString("Bob is no longer on the server; nothing was sent."));
    }

    // The kick's look at a fresh status is on its way (the server answers
    // it late) when the admin disconnects or closes the window: the kick
    // does not go, and no box opens. A disconnect names it once in the
    // console; nobody was told of it in game.
    void kickCutOffDuringItsLookGoesNowhere_data() {
        QTest::addColumn<bool>("closed"); // the window closed, else Disconnect
        QTest::newRow("Disconnect") << false;
        QTest::newRow("window closed") << true;
    }
    void kickCutOffDuringItsLookGoesNowhere() {
        QFETCH(bool, closed);
        PromptScript prompts;
        ServerWindowFixture f;
        f.stepWaits();
        f.server.on("status", kJohnBob);
        f.connectSockets();
        RebuildPlayerMenu(f.window);
        // Replaces the prompt answer only now, after the menu is built: just the kick's look is
        // held back, by 400 ms.
        f.server.on("status", QList<FakeGameServer::Reply>{{kJohnBob, 400}});
        // Turns null by itself when the window is deleted, so the test can wait for that and later
        // ask whether there is still a console to read.
        QPointer<frmMainSub> window(f.window);
        PlayerMenuItems(f.window, "mnuKickPlayer")[1]->trigger();
        // The look has reached the server, which holds its answer.
        QVERIFY(f.server.waitForDatagrams(2));
        QString console;
        if (closed) {
            f.window->close();
            QTRY_VERIFY(!window);
            // The window is gone by now, so the fixture must not keep pointing at it.
            f.window = nullptr;
        } else {
            f.window->Features().console->cbCommand->setEditText("/disconnect");
            f.window->Features().console->cbCommand_Enter();
        }
        // Goes well past the 400 ms, so the held answer has had its time to arrive after the cut.
        // Even then it must neither send the kick nor open a box.
        f.advance(1000);
        if (window) console = window->Features().txtConsole->toPlainText();
        QCOMPARE(f.server.commands(), (QList<QByteArray>{"status", "status"}));
        QCOMPARE(prompts.asked().size(), 0);
        if (closed) return;
        QCOMPARE(
            console.count(QString("] clientkick 3\nNot sent: the connection to 127.0.0.1:%1 was closed.\n")
                              .arg(f.server.port())),
            1);
        // The count above finds the full message once; this one shows that no differently worded
        // "Not sent" stands beside it.
        QCOMPARE(console.count("Not sent"), 1);
        QVERIFY(!console.contains("told"));
    }

    void playerInfoOfANameThatBreaksCommandsIsNotSent() {
        ServerWindowFixture f;
        f.stepWaits();
        // Put between the quotes of dumpuser, this name would close them after "a", and ";quit"
        // would run as a command of its own. The menu still lists the player; only the sending is
        // refused, with one box.
        f.server.on("status", head() + row(4, "a\";quit") + "\n");
        f.connectSockets();
        RebuildPlayerMenu(f.window);
        QCOMPARE(shown(PlayerMenuItems(f.window, "mnuGetPlayerinfoPlayer")), QStringList{"a\";quit"});
        PromptScript prompts;
        prompts.answer(Prompt::Answer::Ok);
        PlayerMenuItems(f.window, "mnuGetPlayerinfoPlayer")[1]->trigger();
        // That nothing was sent cannot be waited for, so a stray command gets 100 ms of real time
        // to reach the server.
        QTest::qWait(100);
        QCOMPARE(prompts.asked().size(), 1);
        QVERIFY(actions(f.server).isEmpty());
    }

    // An empty IngameMessOnSend sends the message with program and admin name, "1" sends the short
    // form. The preference changes only the command: the chat page's line is the same for both
    // rows.
    void privateMessage_data() {
        QTest::addColumn<QString>("onSend");
        QTest::addColumn<QByteArray>("command");
        QTest::newRow("tagged") << "" << QByteArray("tell 3 \"^7CoD VN 13^4[^7Max^4] ^7PM's: ^2hello\"");
        QTest::newRow("plain") << "1" << QByteArray("tell 3 \"^7PM: ^2hello\"");
    }
    void privateMessage() {
        QFETCH(QString, onSend);
        QFETCH(QByteArray, command);
        ServerWindowFixture f;
        f.stepWaits();
        f.setPreference("Messages", "IngameMessOnSend", onSend);
        // 65280 is 0x00FF00, pure green, which goes out as the colour code "^2" in front of the
        // text.
        f.setPreference("Messages", "PrivateMessageColor", "65280");
        FieldsOf(f.window).txtServerNAME->setText("Max");
        f.server.on("status", kJohnBob);
        f.connectSockets();
        RebuildPlayerMenu(f.window);
        // The earlier text shows that the new line is appended on a line of its own and replaces
        // nothing.
        f.window->Features().txtIngameChat->setPlainText("earlier");
        f.window->Features().chat->cbCommunicationSay->setEditText("hello");
        PlayerMenuItems(f.window, "mnuSendPMPlayer")[1]->trigger();
        QVERIFY(f.server.waitForDatagrams(2));
        QCOMPARE(actions(f.server), QList<QByteArray>{command});
        const QString chat = f.window->Features().txtIngameChat->toPlainText();
        QVERIFY2(QRegularExpression("^earlier\\n\\[\\d\\d:\\d\\d:\\d\\d\\] CoD VN 13\\[Max\\] PM's: hello$")
                     .match(chat)
                     .hasMatch(),
                 qPrintable(chat));
        // The say box keeps its text after sending, so the same message can go to another player.
        QCOMPARE(f.window->Features().chat->cbCommunicationSay->currentText(), QString("hello"));
    }

    void addToMessageInsertsAtTheCaret() {
        ServerWindowFixture f;
        f.stepWaits();
        f.server.on("status", kJohnBob);
        f.connectSockets();
        RebuildPlayerMenu(f.window);
        QLineEdit* say = f.window->Features().chat->cbCommunicationSay->lineEdit();
        say->setText("hi  !");
        // Between the two blanks of "hi  !", so the name lands in the middle of the text.
        // Afterwards the caret stands at the end of the whole text, not behind the name.
        say->setCursorPosition(3);
        PlayerMenuItems(f.window, "mnuAddPlayer")[1]->trigger();
        QCOMPARE(say->text(), QString("hi John Doe !"));
        QCOMPARE(say->cursorPosition(), int(say->text().size()));
        say->setCursorPosition(0);
        // The name goes in just as it is: no blank is added before "hi", and the "^1" stays part
        // of it.
        PlayerMenuItems(f.window, "mnuAddPlayer")[2]->trigger();
        QCOMPARE(say->text(), QString("^1Bobhi John Doe !"));
        QCOMPARE(say->cursorPosition(), int(say->text().size()));
    }

    // "&" would mark the next letter as the item's mnemonic and vanish.
    void namesWithAmpersandsShowAndGoAsTheyAre() {
        ServerWindowFixture f;
        f.stepWaits();
        // The second name already has a doubled "&". Each one is doubled again for the caption,
        // giving four, while the say box and the command below must get the name itself and not
        // the caption.
        f.server.on("status", head() + row(3, "Tom&Jerry") + row(5, "A&&B") + "\n");
        f.connectSockets();
        RebuildPlayerMenu(f.window);
        for (const QString& array : kArrays)
            QCOMPARE(shown(PlayerMenuItems(f.window, array)), (QStringList{"Tom&&Jerry", "A&&&&B"}));
        QLineEdit* say = f.window->Features().chat->cbCommunicationSay->lineEdit();
        say->setText("hi ");
        PlayerMenuItems(f.window, "mnuAddPlayer")[1]->trigger();
        QCOMPARE(say->text(), QString("hi Tom&Jerry"));
        PlayerMenuItems(f.window, "mnuAddPlayer")[2]->trigger();
        QCOMPARE(say->text(), QString("hi Tom&JerryA&&B"));
        PlayerMenuItems(f.window, "mnuGetPlayerinfoPlayer")[1]->trigger();
        QVERIFY(f.server.waitForDatagrams(2));
        QCOMPARE(actions(f.server), QList<QByteArray>{"dumpuser \"Tom&Jerry\""});
        // What a menu draws of the caption.
        QCOMPARE(QAction(PlayerMenuItems(f.window, "mnuAddPlayer")[1]->text()).iconText(),
                 QString("Tom&Jerry"));
    }

    // Both buttons rebuild the menu, but only the left one opens it.
    void addButton_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("opens");
        QTest::newRow("left") << Qt::LeftButton << true;
        QTest::newRow("right") << Qt::RightButton << false;
    }
    void addButton() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, opens);
        ServerWindowFixture f;
        f.stepWaits();
        f.server.on("status", kJohnBob);
        f.connectSockets();
        f.main->show();
        // The chat page, which holds the button, is brought to the front before the press. The
        // menu's place on the screen is compared below, so the window has to be really shown.
        f.window->findChild<QTabWidget*>("ts1")->setCurrentIndex(1);
        QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
        // Looked at when the query reaches the server, inside the menu's wait.
        bool disabledDuringBuild = false;
        // Runs when the query arrives, in the middle of the rebuild, and only looks: it returns no
        // value, so kJohnBob is still the answer. The button has to be disabled at that moment, so
        // a second press cannot start another rebuild inside the first, and enabled again at the
        // end.
        f.server.respond([&](const QByteArray&) -> std::optional<QList<FakeGameServer::Reply>> {
            disabledDuringBuild = !f.window->Features().chat->cmdCommunicationAdd->isEnabled();
            return std::nullopt;
        });
        QTest::mousePress(f.window->Features().chat->cmdCommunicationAdd, button);
        QVERIFY(f.settle());
        QVERIFY(disabledDuringBuild);
        QVERIFY(f.window->Features().chat->cmdCommunicationAdd->isEnabled());
        QCOMPARE(shown(PlayerMenuItems(f.window, "mnuKickPlayer")), (QStringList{"John Doe", "^1Bob"}));
        QCOMPARE(f.window->findChild<QMenu*>("mnuCommunicationOptions")->isVisible(), opens);
        if (opens) {
            // The button's lower left corner in screen coordinates, where the menu should drop
            // down. The check allows a combined distance of less than 40 pixels rather than asking
            // for the exact point.
            const QPoint corner = f.window->Features().chat->cmdCommunicationAdd->mapToGlobal(
                f.window->Features().chat->cmdCommunicationAdd->rect().bottomLeft());
            QVERIFY(
                (f.window->findChild<QMenu*>("mnuCommunicationOptions")->pos() - corner).manhattanLength() <
                40);
            // Closes the popup so that none is left open when the fixture goes.
            f.window->findChild<QMenu*>("mnuCommunicationOptions")->hide();
        }
    }
};

QTEST_MAIN(tst_CommunicationMenu)
#include "tst_CommunicationMenu.moc"
