// The Call of Duty 2 and United Offensive map dialogs against the fake game
// server: the reading of the server's own map files, map changes from the
// list, and the rotation from the listed maps (Call of Duty's too). Their
// built-in maps, the opening that lists the server's maps and what every
// map dialog shares are in tst_MapDialogs.
#include "MapDialogFixture.h"
#include "PromptScript.h"
#include "core/DialogRegistry.h"
#include "dialogs/maps/MapCommands.h"
#include "dialogs/maps/MapRotationPage.h"
#include "platform/ribbon/RibbonBar.h"
#include "ribbon/RibbonCommands.h"
#include "server/connection/rcon/RconQueue.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

// The headings, rulers and blank line stand among the names as well as above them, so a reader
// that skipped a fixed number of top lines would miss mp_burgundy. The names are not in
// alphabetical order here, which lets the rotation test show that the lists are sorted.
const QByteArray kCoD2Listing = "Directory of maps/mp d3dbsp\n---------------\nmp_toujane.d3dbsp\n"
                                "---------------\n\nmp_burgundy.d3dbsp\n";
// mp_uo_harbor is listed before mp_harbor, and the Domination row below expects them the other way
// round, in name order.
const QByteArray kCoDUOListing =
    "Directory of maps/mp bsp\n---------------\nmp_uo_harbor.bsp\nmp_harbor.bsp\n";
// The one test row that uses this listing picks mp_bocage. The blank first line, the capitals and
// the line with a semicolon are there for the reader to get past; no check here says what becomes
// of them.
const QByteArray kCoDListing = "\nDirectory of maps/mp\n---------------\nmp_bocage.bsp\n"
                               "mp_mycustom.bsp\nMP_BIG.BSP\n0 0 999 player;x.bsp\n\n";

} // namespace

// Qt Test runs a slot once for each row of the _data slot that bears its name. The tests build
// their own window, fake server and dialog, so none relies on what an earlier one left behind.
class tst_CoD2AndUOMaps : public QObject {
    Q_OBJECT
private slots:
    void withoutAServerWindowButtonsSendNothing();
    void listingReader_data();
    void listingReader();
    void gametypeThenDevMap();
    void changeFromTheList_data();
    void changeFromTheList();
    void rotationFromTheListedMaps_data();
    void rotationFromTheListedMaps();
    void openingAgainstLateAnswersAsksEachQuestionTwiceAtMost();
};

void tst_CoD2AndUOMaps::withoutAServerWindowButtonsSendNothing() {
    // The fixture's window has its sockets connected, but the dialog below gets a default
    // ServerWindow instead of it. The fake server is therefore listening, and its empty list of
    // received datagrams means something.
    ServerWindowFixture f("cod2");
    f.connectSockets();
    // The strict prompt script fails the test on any message box.
    frmDialogMaps dialog(CoD2(), ServerWindow());
    dialog.show();
    // The lists are filled by hand only after loading has ended, so the dialog's own opening can't
    // change them afterwards.
    QVERIFY(QTest::qWaitFor([&] { return dialog.Loaded(); }, 5000));
    // The buttons get a selected map and a rotation entry to work with. Without these, silence
    // could come merely from having nothing to send, and the missing server window would go
    // untested.
    dialog.lstRetrieveMaps2->addItem("mp_toujane");
    dialog.lstRetrieveMaps2->setCurrentRow(0);
    dialog.Rotation()->lstRotation->addItem("gametype dm map mp_toujane");
    dialog.Rotation()->ckMapRotationManual->click();
    for (QPushButton* b : {dialog.mapButtons[0], dialog.cmdRestart, dialog.cmdFastRestart, dialog.cmdNext,
                           dialog.cmdChangeMap, dialog.Rotation()->cmdSetRotation,
                           dialog.Rotation()->cmdRotation, dialog.Rotation()->cmdSetManualRotation})
        QTest::mouseClick(b, Qt::LeftButton);
    // Datagrams arrive through the event loop, so the test waits 300 ms before it takes an empty
    // list as proof that nothing was sent.
    QTest::qWait(300);
    QVERIFY(f.server.received().isEmpty());
    QVERIFY(dialog.isVisible());
}

void tst_CoD2AndUOMaps::listingReader_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QStringList>("maps");
    QTest::newRow("cod2 headings, rulers and blank lines")
        << "cod2" << QString::fromLatin1(kCoD2Listing) << QStringList{"mp_toujane", "mp_burgundy"};
    // Same text with the other line ending: the names must come out without a carriage return at
    // their end, and the suffix must still be recognised in front of it.
    QTest::newRow("cod2 CR LF") << "cod2" << QString::fromLatin1(kCoD2Listing).replace("\n", "\r\n")
                                << QStringList{"mp_toujane", "mp_burgundy"};
    // The suffix matches whatever its letter case, while the name keeps its own: MP_X.D3DBSP gives
    // MP_X, not mp_x.
    QTest::newRow("cod2 capitals") << "cod2"
                                   << "Directory\n---------------\nMP_X.D3DBSP\n"
                                   << QStringList{"MP_X"};
    // The file name has 8 characters and ".d3dbsp" has 7, so a reader that cut the length off
    // without comparing the suffix would return "a" here instead of nothing.
    QTest::newRow("cod2 other file type") << "cod2"
                                          << "Directory\n---------------\nabcd.bsp\n"
                                          << QStringList{};
    QTest::newRow("coduo other file type") << "coduo"
                                           << "Directory\n---------------\nmp_x.d3dbsp\n"
                                           << QStringList{};
    QTest::newRow("coduo both harbours") << "coduo"
                                         << "Directory\n---------------\nmp_harbor.bsp\nmp_uo_harbor.bsp\n"
                                         << QStringList{"mp_harbor", "mp_uo_harbor"};
    // This and the next row hold less than a heading, a ruler and a name, so a reader that jumps
    // over the first lines must cope when nothing follows them.
    QTest::newRow("one line") << "cod2"
                              << "Directory of maps/mp d3dbsp" << QStringList{};
    QTest::newRow("two lines") << "coduo"
                               << "Directory of maps/mp bsp\n---------------\n"
                               << QStringList{};
    // Taking the suffix off leaves an empty name, which must not become a list entry.
    QTest::newRow("only the suffix") << "cod2"
                                     << "Directory\n---------------\n.d3dbsp\n"
                                     << QStringList{};
    // Another command's reply can't pass for a listing: mp_toujane appears in it, but without the
    // file suffix, so no map is read.
    QTest::newRow("a status reply")
        << "cod2"
        << "map: mp_toujane\nnum score ping guid name lastmsg address qport rate\n"
           "--- ----- ---- ---- ---- ------- ------- ----- ----\n"
           "  0    12   48 abc  Bob^7 0 127.0.0.1:28960 1234 25000\n"
        << QStringList{};
    // Both player lines end in .bsp, so the suffix alone would let them through. What precedes it
    // holds blanks, and in one case a semicolon, and such text must not become a map name that
    // later goes into a command.
    QTest::newRow("a player named like a map file")
        << "coduo"
        << "num score ping name\n  0 1 48 x; quit.bsp\n  1 1 48 mp_a b.bsp\n"
        << QStringList{};
}

void tst_CoD2AndUOMaps::listingReader() {
    QFETCH(QString, game);
    QFETCH(QString, listing);
    QFETCH(QStringList, maps);
    // The suffix comes from the parameters of the row's game, which is why one file type is a map
    // for one game and noise for the other.
    QCOMPARE(ListedMaps(listing, QString::fromLatin1(ParametersOf(game).listingSuffix)), maps);
}

void tst_CoD2AndUOMaps::gametypeThenDevMap() {
    Fixture t(true, false, "cod2");
    QVERIFY(t.open());
    t.dialog->cbChangeGametype->setCurrentText("hq");
    t.dialog->ckDevMap->setChecked(true);
    t.click("cmdToujane");
    // QCOMPARE leaves the test when the lists differ, so r[0] and r[1] below are read only once
    // two commands are known to be there.
    QCOMPARE(t.commands(2), QList<QByteArray>({"g_gametype hq", "devmap mp_toujane"}));
    const auto& r = t.f.server.received();
    // One second between them, and not the two of an announcement.
    const qint64 gap = r[1].sentMs - r[0].sentMs;
    // A gap of 900 to 1899 ms passes: timers may run a little early or late, but a two-second wait
    // fails. The test leaves the waits unstepped, since the gap itself is what it measures.
    QVERIFY2(gap >= 900 && gap < 1900, QByteArray::number(gap));
}

void tst_CoD2AndUOMaps::changeFromTheList_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("selected"); // empty: nothing selected
    QTest::addColumn<QString>("gametype");
    QTest::addColumn<bool>("devMap");
    QTest::addColumn<QStringList>("sent");
    // The gametype is filled in although no map is selected: the empty list of commands shows that
    // g_gametype does not go out alone before the error.
    QTest::newRow("nothing selected") << "cod2"
                                      << ""
                                      << "ctf" << false << QStringList{};
    // An empty gametype leaves out the g_gametype step, so the map command is the only one sent.
    QTest::newRow("cod2 a listed map") << "cod2"
                                       << "mp_burgundy"
                                       << "" << true << QStringList{"devmap mp_burgundy"};
    QTest::newRow("coduo after a gametype")
        << "coduo"
        << "mp_uo_harbor"
        << "bas" << false << QStringList{"g_gametype bas", "map mp_uo_harbor"};
}

void tst_CoD2AndUOMaps::changeFromTheList() {
    QFETCH(QString, game);
    QFETCH(QString, selected);
    QFETCH(QString, gametype);
    QFETCH(bool, devMap);
    QFETCH(QStringList, sent);
    Fixture t(true, false, game);
    t.stepWaits(); // what goes out, not when: gametypeThenDevMap times the gametype's wait
    QVERIFY(t.open());
    // Despite its name, lstRetrieveMaps holds the raw text of a listing; LoadMapLists turns it
    // into the entries of lstRetrieveMaps2. The text is set after opening, so it replaces whatever
    // the opening stored.
    t.dialog->lstRetrieveMaps = QString::fromLatin1(game == "cod2" ? kCoD2Listing : kCoDUOListing);
    t.dialog->LoadMapLists();
    if (!selected.isEmpty()) t.select(t.dialog->lstRetrieveMaps2, selected);
    t.dialog->cbRetrieveGametype->setCurrentText(gametype);
    t.dialog->ckDevMap->setChecked(devMap);
    PromptScript prompts;
    // The answer must be queued before the click, because the message box is asked for while the
    // click is handled. The other rows queue none and check that nothing was asked.
    if (sent.isEmpty()) prompts.answer(Prompt::Answer::Ok);
    t.click("cmdChangeMap");
    QVERIFY(t.f.settle());
    if (!sent.isEmpty()) t.f.server.waitForDatagrams(int(sent.size()), 5000);
    // waitForDatagrams returns once the expected number is in; the extra 200 ms let a surplus
    // command show up and fail the comparison.
    QTest::qWait(200);
    QCOMPARE(sentTexts(t.f.server.commands()), sent);
    if (sent.isEmpty()) {
        QCOMPARE(prompts.asked().size(), 1);
        QCOMPARE(prompts.last().text, "Select a map to load!");
        QCOMPARE(prompts.last().title, "Error");
        QCOMPARE(prompts.last().icon, Prompt::Icon::Critical);
    } else {
        QVERIFY(prompts.asked().isEmpty());
    }
}

void tst_CoD2AndUOMaps::rotationFromTheListedMaps_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("gametype");
    QTest::addColumn<QString>("selected"); // empty: Add all
    QTest::addColumn<QByteArray>("command");
    // The entries come in name order, burgundy before toujane, although the listing has them
    // reversed. Every entry ends in a blank, the last one included, so a blank stands before the
    // closing quote.
    QTest::newRow("cod2 all as Capture the Flag")
        << "cod2"
        << "Capture the Flag"
        << "" << QByteArray("sv_maprotation \"gametype ctf map mp_burgundy gametype ctf map mp_toujane \"");
    QTest::newRow("coduo one as Base Assault")
        << "coduo"
        << "Base Assault"
        << "mp_uo_harbor" << QByteArray("sv_maprotation \"gametype bas map mp_uo_harbor \"");
    QTest::newRow("coduo all as Domination")
        << "coduo"
        << "Domination"
        << "" << QByteArray("sv_maprotation \"gametype dom map mp_harbor gametype dom map mp_uo_harbor \"");
    QTest::newRow("cod one as Behind Enemy Lines")
        << "cod"
        << "Behind Enemy Lines"
        << "mp_bocage" << QByteArray("sv_maprotation \"gametype bel map mp_bocage \"");
}

void tst_CoD2AndUOMaps::rotationFromTheListedMaps() {
    QFETCH(QString, game);
    QFETCH(QString, gametype);
    QFETCH(QString, selected);
    QFETCH(QByteArray, command);
    Fixture t(true, false, game);
    QVERIFY(t.open());
    t.dialog->lstRetrieveMaps = QString::fromLatin1(game == "cod2"    ? kCoD2Listing
                                                    : game == "coduo" ? kCoDUOListing
                                                                      : kCoDListing);
    t.dialog->LoadMapLists();
    t.dialog->Rotation()->cbGametype->setCurrentText(gametype);
    // An empty selection stands for Add all, which takes the whole list; otherwise one map is
    // selected and added, and the entry's text is checked before it is sent.
    if (selected.isEmpty()) {
        t.click("cmdAddAll");
    } else {
        t.select(t.dialog->Rotation()->lstMaps, selected);
        t.click("cmdAdd");
        // Splitting the expected command at blanks gives sv_maprotation, "gametype (with its
        // quote) and then the short gametype. Part 2 is thus "bas" for Base Assault, making the
        // entry "gametype bas map mp_uo_harbor".
        QCOMPARE(
            texts(t.dialog->Rotation()->lstRotation),
            QStringList{"gametype " + QString::fromLatin1(command.split(' ').at(2)) + " map " + selected});
    }
    t.click("cmdSetRotation");
    QCOMPARE(t.commands(1), QList<QByteArray>{command});
}

// A Call of Duty 2 server busy enough to answer every question 2 to 4 s
// late: the dialog's opening reads the map, the gametype and the map files
// all the same, and asks each of them twice at most.
void tst_CoD2AndUOMaps::openingAgainstLateAnswersAsksEachQuestionTwiceAtMost() {
    Fixture t(true, false, "cod2");
    t.f.server.on("mapname", QList<FakeGameServer::Reply>{{variable("mapname", "mp_toujane"), 2000}});
    t.f.server.on("g_gametype", QList<FakeGameServer::Reply>{{variable("g_gametype", "ctf"), 3000}});
    t.f.server.on("dir maps/mp d3dbsp", QList<FakeGameServer::Reply>{{kCoD2Listing, 4000}});
    // The late answers add up to seconds, so the waits are stepped. This has to be set before
    // open, as the questions are asked while the dialog opens.
    t.stepWaits();
    QVERIFY(t.open(true, true));
    const QList<QByteArray> sent = t.f.server.commands();
    for (const QByteArray command : {"mapname", "g_gametype", "dir maps/mp d3dbsp"}) {
        const qsizetype times = sent.count(command);
        // Zero means the question was never asked, and two allows a single repeat while the first
        // answer is still under way. The count is of exact matches, so a command that merely
        // contains the name is not counted.
        QVERIFY2(times >= 1 && times <= 2,
                 qPrintable(QStringLiteral("%1 sent %2 times").arg(QString::fromLatin1(command)).arg(times)));
    }
    // The slowest answer, 4 s late, was still taken in: its two maps are in the list.
    QCOMPARE(t.dialog->lstRetrieveMaps2->count(), 2);
}

// QTEST_MAIN supplies the main function and the application object the dialogs need. The moc
// include after it has to stay, because the class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_MAIN(tst_CoD2AndUOMaps)
#include "tst_CoD2AndUOMaps.moc"
