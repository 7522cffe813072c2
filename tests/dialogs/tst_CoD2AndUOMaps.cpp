// The Call of Duty 2 and United Offensive map dialogs against the fake game
// server: the current map and the server's own map files at opening, map
// changes from the list, and the rotation from the listed maps. Their
// built-in maps and what every map dialog shares are in tst_MapDialogs.
#include "MapDialogFixture.h"
#include "PromptScript.h"
#include "core/DialogRegistry.h"
#include "dialogs/maps/MapCommands.h"
#include "platform/ribbon/RibbonBar.h"
#include "ribbon/RibbonCommands.h"
#include "server/connection/RconQueue.h"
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

const QByteArray kCoD2Listing = "Directory of maps/mp d3dbsp\n---------------\nmp_toujane.d3dbsp\n"
                                "---------------\n\nmp_burgundy.d3dbsp\n";
const QByteArray kCoDUOListing =
    "Directory of maps/mp bsp\n---------------\nmp_uo_harbor.bsp\nmp_harbor.bsp\n";

} // namespace

class tst_CoD2AndUOMaps : public QObject {
    Q_OBJECT
private slots:
    void openingShowsTheCurrentMapAndListsTheServersMaps_data();
    void openingShowsTheCurrentMapAndListsTheServersMaps();
    void withoutAServerWindowButtonsSendNothing();
    void listingReader_data();
    void listingReader();
    void gametypeThenDevMap();
    void changeFromTheList_data();
    void changeFromTheList();
    void rotationFromTheListedMaps_data();
    void rotationFromTheListedMaps();
};

void tst_CoD2AndUOMaps::openingShowsTheCurrentMapAndListsTheServersMaps_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QByteArray>("mapReply"); // empty: no answer
    QTest::addColumn<QByteArray>("typeReply");
    QTest::addColumn<QByteArray>("listing");
    QTest::addColumn<QString>("pictureFile"); // a picture written under the program folder
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("picture"); // "NOMAPPIC", or the end of the file's path
    QTest::addColumn<QStringList>("maps");
    QTest::addColumn<bool>("realTime"); // each game's load that proves its pacing on the clock
    QTest::newRow("cod2 Stalingrad") << "cod2" << variable("mapname", "mp_railyard")
                                     << variable("g_gametype", "sd") << kCoD2Listing << ""
                                     << "mp_railyard (Stalingrad, Russia) (sd)"
                                     << "NOMAPPIC" << QStringList{"mp_burgundy", "mp_toujane"} << true;
    QTest::newRow("coduo Stanjel") << "coduo" << variable("mapname", "mp_uo_stanjel")
                                   << variable("g_gametype", "ctf") << kCoDUOListing << ""
                                   << "mp_uo_stanjel (ctf)"
                                   << "NOMAPPIC" << QStringList{"mp_harbor", "mp_uo_harbor"} << true;
    QTest::newRow("cod2 custom picture")
        << "cod2" << variable("mapname", "mp_stalingrad") << variable("g_gametype", "sd") << QByteArray()
        << "MapsCustom/CoD2/mp_stalingrad.jpg"
        << "mp_stalingrad (sd)"
        << "MapsCustom/CoD2/mp_stalingrad.jpg" << QStringList{} << false;
    QTest::newRow("cod2 no custom picture") << "cod2" << variable("mapname", "mp_stalingrad")
                                            << variable("g_gametype", "sd") << QByteArray() << ""
                                            << "mp_stalingrad (sd)"
                                            << "NOMAPPIC" << QStringList{} << false;
    QTest::newRow("cod2 stock name in capitals")
        << "cod2" << variable("mapname", "MP_RAILYARD") << variable("g_gametype", "sd") << QByteArray() << ""
        << "MP_RAILYARD (sd)"
        << "NOMAPPIC" << QStringList{} << false;
    QTest::newRow("coduo custom picture")
        << "coduo" << variable("mapname", "mp_uo_x") << variable("g_gametype", "bas") << QByteArray()
        << "MapsCustom/CoDUO/mp_uo_x.jpg"
        << "mp_uo_x (bas)"
        << "MapsCustom/CoDUO/mp_uo_x.jpg" << QStringList{} << false;
    QTest::newRow("cod2 no map answer")
        << "cod2" << QByteArray() << variable("g_gametype", "sd") << QByteArray() << ""
        << " (sd)"
        << "NOMAPPIC" << QStringList{} << false;
}

void tst_CoD2AndUOMaps::openingShowsTheCurrentMapAndListsTheServersMaps() {
    QFETCH(QString, game);
    QFETCH(QByteArray, mapReply);
    QFETCH(QByteArray, typeReply);
    QFETCH(QByteArray, listing);
    QFETCH(QString, pictureFile);
    QFETCH(QString, info);
    QFETCH(QString, picture);
    QFETCH(QStringList, maps);
    QFETCH(bool, realTime);
    Fixture t(true, false, game);
    if (!realTime) t.stepWaits();
    // No reply text: a question the server never answers; a listing of
    // nothing is an empty print.
    const auto reply = [](const QByteArray& text) {
        return text.isEmpty() ? QList<FakeGameServer::Reply>{} : QList<FakeGameServer::Reply>{{text}};
    };
    const QByteArray listingCommand = t.parameters.listingCommand;
    t.f.server.on("mapname", reply(mapReply));
    t.f.server.on("g_gametype", reply(typeReply));
    t.f.server.on(listingCommand, QList<FakeGameServer::Reply>{{listing}});
    if (!pictureFile.isEmpty()) writePicture(t.f.home, pictureFile);
    t.f.window->Features().txtConsole->setPlainText("earlier output");

    bool noticeDuringLoad = false;
    t.meanwhile(100, [&] { noticeDuringLoad = noticeShown(); });
    QVERIFY(t.open(true, true));
    QVERIFY(noticeDuringLoad);
    QVERIFY(!noticeShown());

    // A question the server never answered is asked again: these old
    // engines drop a question that comes within 500 ms of another client's,
    // so it is asked up to the queue's number of tries for them.
    const int tries = RconQueue::QueryTriesGapEngine;
    QList<QByteArray> asked{"mapname"};
    if (mapReply.isEmpty()) asked << QList<QByteArray>(tries - 1, "mapname");
    asked << "g_gametype";
    if (typeReply.isEmpty()) asked << QList<QByteArray>(tries - 1, "g_gametype");
    asked << listingCommand;
    QCOMPARE(t.f.server.commands(), asked);
    for (int i = 1; i < asked.size(); ++i) {
        const qint64 gap = t.receivedAt(i) - t.receivedAt(i - 1);
        // One question at a time, at the old engines' spacing; after a
        // question the server never answered, its budget is lowered for a
        // while, so the next one may wait for the budget's schedule.
        const bool afterSilence =
            asked.at(i) != asked.at(i - 1) && i >= tries && asked.at(i - tries) == asked.at(i - 1);
        QVERIFY2(gap >= 500 && gap < (afterSilence ? 6000 : 2500), QByteArray::number(gap));
    }
    QCOMPARE(t.dialog->lblMapInfo->text(), info);
    QVERIFY2(t.dialog->PictureShown().endsWith(picture), qPrintable(t.dialog->PictureShown()));
    QVERIFY(!t.dialog->pMaps->pixmap().isNull());
    // The answers came on the dialog's own channel: the console keeps what it showed.
    QCOMPARE(t.f.window->Features().txtConsole->toPlainText(), "earlier output");
    QCOMPARE(texts(t.dialog->lstMaps), maps);
    QCOMPARE(texts(t.dialog->lstRetrieveMaps2), maps);
    // The listing is kept as it came.
    QCOMPARE(t.dialog->lstRetrieveMaps.contains("---------------"), !listing.isEmpty());
}

void tst_CoD2AndUOMaps::withoutAServerWindowButtonsSendNothing() {
    ServerWindowFixture f("cod2");
    f.connectSockets();
    // The strict prompt script fails the test on any message box.
    frmDialogMaps dialog(CoD2(), ServerWindow());
    dialog.show();
    QVERIFY(QTest::qWaitFor([&] { return dialog.Loaded(); }, 5000));
    dialog.lstRetrieveMaps2->addItem("mp_toujane");
    dialog.lstRetrieveMaps2->setCurrentRow(0);
    dialog.lstRotation->addItem("gametype dm map mp_toujane");
    dialog.ckMapRotationManual->click();
    for (QPushButton* b :
         {dialog.mapButtons[0], dialog.cmdRestart, dialog.cmdFastRestart, dialog.cmdNext, dialog.cmdChangeMap,
          dialog.cmdSetRotation, dialog.cmdRotation, dialog.cmdSetManualRotation})
        QTest::mouseClick(b, Qt::LeftButton);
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
    QTest::newRow("cod2 CR LF") << "cod2" << QString::fromLatin1(kCoD2Listing).replace("\n", "\r\n")
                                << QStringList{"mp_toujane", "mp_burgundy"};
    QTest::newRow("cod2 capitals") << "cod2"
                                   << "Directory\n---------------\nMP_X.D3DBSP\n"
                                   << QStringList{"MP_X"};
    QTest::newRow("cod2 other file type") << "cod2"
                                          << "Directory\n---------------\nabcd.bsp\n"
                                          << QStringList{};
    QTest::newRow("coduo other file type") << "coduo"
                                           << "Directory\n---------------\nmp_x.d3dbsp\n"
                                           << QStringList{};
    QTest::newRow("coduo both harbours") << "coduo"
                                         << "Directory\n---------------\nmp_harbor.bsp\nmp_uo_harbor.bsp\n"
                                         << QStringList{"mp_harbor", "mp_uo_harbor"};
    QTest::newRow("one line") << "cod2"
                              << "Directory of maps/mp d3dbsp" << QStringList{};
    QTest::newRow("two lines") << "coduo"
                               << "Directory of maps/mp bsp\n---------------\n"
                               << QStringList{};
    QTest::newRow("only the suffix") << "cod2"
                                     << "Directory\n---------------\n.d3dbsp\n"
                                     << QStringList{};
    QTest::newRow("a status reply")
        << "cod2"
        << "map: mp_toujane\nnum score ping guid name lastmsg address qport rate\n"
           "--- ----- ---- ---- ---- ------- ------- ----- ----\n"
           "  0    12   48 abc  Bob^7 0 127.0.0.1:28960 1234 25000\n"
        << QStringList{};
    QTest::newRow("a player named like a map file")
        << "coduo"
        << "num score ping name\n  0 1 48 x; quit.bsp\n  1 1 48 mp_a b.bsp\n"
        << QStringList{};
}

void tst_CoD2AndUOMaps::listingReader() {
    QFETCH(QString, game);
    QFETCH(QString, listing);
    QFETCH(QStringList, maps);
    QCOMPARE(ListedMaps(listing, QString::fromLatin1(ParametersOf(game).listingSuffix)), maps);
}

void tst_CoD2AndUOMaps::gametypeThenDevMap() {
    Fixture t(true, false, "cod2");
    QVERIFY(t.open());
    t.dialog->cbChangeGametype->setCurrentText("hq");
    t.dialog->ckDevMap->setChecked(true);
    t.click("cmdToujane");
    QCOMPARE(t.commands(2), QList<QByteArray>({"g_gametype hq", "devmap mp_toujane"}));
    const auto& r = t.f.server.received();
    // One second between them, and not the two of an announcement.
    const qint64 gap = r[1].atMs - r[0].atMs;
    QVERIFY2(gap >= 900 && gap < 1900, QByteArray::number(gap));
}

void tst_CoD2AndUOMaps::changeFromTheList_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("selected"); // empty: nothing selected
    QTest::addColumn<QString>("gametype");
    QTest::addColumn<bool>("devMap");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("nothing selected") << "cod2"
                                      << ""
                                      << "ctf" << false << QStringList{};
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
    t.dialog->lstRetrieveMaps = QString::fromLatin1(game == "cod2" ? kCoD2Listing : kCoDUOListing);
    t.dialog->LoadMapLists();
    if (!selected.isEmpty()) t.select(t.dialog->lstRetrieveMaps2, selected);
    t.dialog->cbRetrieveGametype->setCurrentText(gametype);
    t.dialog->ckDevMap->setChecked(devMap);
    PromptScript prompts;
    if (sent.isEmpty()) prompts.answer(Prompt::Answer::Ok);
    t.click("cmdChangeMap");
    QVERIFY(t.f.settle());
    if (!sent.isEmpty()) t.f.server.waitForDatagrams(int(sent.size()), 5000);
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
}

void tst_CoD2AndUOMaps::rotationFromTheListedMaps() {
    QFETCH(QString, game);
    QFETCH(QString, gametype);
    QFETCH(QString, selected);
    QFETCH(QByteArray, command);
    Fixture t(true, false, game);
    QVERIFY(t.open());
    t.dialog->lstRetrieveMaps = QString::fromLatin1(game == "cod2" ? kCoD2Listing : kCoDUOListing);
    t.dialog->LoadMapLists();
    t.dialog->cbGametype->setCurrentText(gametype);
    if (selected.isEmpty()) {
        t.click("cmdAddAll");
    } else {
        t.select(t.dialog->lstMaps, selected);
        t.click("cmdAdd");
    }
    t.click("cmdSetRotation");
    QCOMPARE(t.commands(1), QList<QByteArray>{command});
}

QTEST_MAIN(tst_CoD2AndUOMaps)
#include "tst_CoD2AndUOMaps.moc"
