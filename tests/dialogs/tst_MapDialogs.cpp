// What every map dialog shares, one row per map dialog of the program (its
// parameter block) against the fake game server: the current map (and the
// server's maps) at opening, the frame and the built-in map buttons with
// their previews, the changes the players hear of, the
// opening over a window that is not connected, the server buttons, the
// captions a language file leaves as they are, and custom map names
// refused. Each game's dialog is written out by hand under golden/; what is
// special to one game stays in its own file.
#include "CoD7MapsFixture.h"
#include "MapDialogFixture.h"
#include "PromptScript.h"
#include "core/modINIFile.h"
#include "dialogs/maps/CustomMapsPage.h"
#include "dialogs/maps/MapCommands.h"
#include "dialogs/maps/MapRotationPage.h"
#include "golden/MapDialogs.h"
#include "server/connection/rcon/RconQueue.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

Q_DECLARE_METATYPE(QList<FakeGameServer::Reply>)

namespace {

// The map dialogs' parameter blocks, one row each.
const Parameters& (*const kBlocks[])() = {CoD, CoDUO, CoD2, CoD4, CoD5, CoD6, CoD7};

const GoldenMaps::Dialog* FindGolden(const QString& form) {
    for (const GoldenMaps::Dialog* d : GoldenMaps::kDialogs)
        if (form == QLatin1String(d->form)) return d;
    return nullptr;
}

const GoldenMaps::Dialog& Golden(const QString& form) {
    const GoldenMaps::Dialog* d = FindGolden(form);
    if (!d) qFatal("No golden map dialog for %s", qPrintable(form));
    return *d;
}

// A row per parameter block, named by its dialog: column name.
void AddRows() {
    QTest::addColumn<QString>("name");
    for (const auto block : kBlocks)
        QTest::newRow(block().form) << QString::fromLatin1(block().form);
}

QStringList Strings(std::span<const char* const> texts) {
    QStringList out;
    for (const char* t : texts)
        out << QString::fromLatin1(t);
    return out;
}

QList<int> Ints(std::span<const int> numbers) {
    return QList<int>(numbers.begin(), numbers.end());
}

// The current map's text; where the dialog has two labels, they must say the same.
QString MapInfo(const frmDialogMaps* d) {
    QStringList shown;
    for (const QLabel* label : d->findChildren<QLabel*>())
        if (label->objectName().startsWith(QLatin1String("lblMapInfo"))) shown << label->text();
    if (shown.isEmpty()) return QStringLiteral("<no label>");
    for (const QString& text : shown)
        if (text != shown.first()) return QStringLiteral("<labels differ>");
    return shown.first();
}

// The names of the built-in maps as the lists show them: by name, letter case aside.
QStringList SortedStockNames(const GoldenMaps::Dialog& g) {
    QStringList names;
    for (const GoldenMaps::StockMap& row : g.stockMaps)
        names << QString::fromLatin1(row.map);
    names.sort(Qt::CaseInsensitive);
    return names;
}

// The frame as the game has it: title, pages and the controls they hold.
void CheckFrame(const Fixture& t, const GoldenMaps::Dialog& g) {
    frmDialogMaps* d = t.dialog.get();
    QCOMPARE(d->objectName(), QString::fromLatin1(g.form));
    QCOMPARE(d->windowTitle(), QString::fromLatin1(g.caption));
    const QStringList tabs = Strings(g.tabs);
    QCOMPARE(tabTexts(d->tc1), tabs);
    QCOMPARE(d->cmdFastRestart->isVisibleTo(d), g.fastRestart);
    QCOMPARE(d->cmdNext->isVisibleTo(d), g.nextMap);
    QCOMPARE(d->ckDevMap != nullptr, g.devMap);
    QCOMPARE(t.child<QCheckBox>("ckDevMap") != nullptr, g.devMap);
    QCOMPARE(t.child<QLineEdit>("txtManualCustomMap") != nullptr, g.manualCustomMap);
    QCOMPARE(t.child<QListWidget>("lstRetrieveMaps2") != nullptr, tabs.contains("Retrieve Maps"));
    QCOMPARE(t.child<QListWidget>("lstManageCustomMaps") != nullptr, tabs.contains("Custom Maps"));
}

} // namespace

class tst_MapDialogs : public QObject {
    Q_OBJECT
private slots:
    void everyMapDialogIsWrittenOut();
    void openingShowsTheCurrentMap_data();
    void openingShowsTheCurrentMap();
    void stockMapButtons_data() { AddRows(); }
    void stockMapButtons();
    void announcedChanges_data();
    void announcedChanges();
    void notConnectedOpeningFillsTheLists_data() { AddRows(); }
    void notConnectedOpeningFillsTheLists();
    void serverButtons_data();
    void serverButtons();
    void languageFileLeavesTheMapCaptions_data() { AddRows(); }
    void languageFileLeavesTheMapCaptions();
    void customMapsRefused_data();
    void customMapsRefused();
};

void tst_MapDialogs::everyMapDialogIsWrittenOut() {
    QCOMPARE(std::size(GoldenMaps::kDialogs), std::size(kBlocks));
    for (const auto block : kBlocks) {
        const Parameters& p = block();
        const GoldenMaps::Dialog* g = FindGolden(QString::fromLatin1(p.form));
        QVERIFY2(g, p.form);
        QCOMPARE(QLatin1String(g->game), QLatin1String(p.gameCode));
        QCOMPARE(QLatin1String(ParametersOf(QLatin1String(g->game)).form), QLatin1String(p.form));
    }
}

void tst_MapDialogs::openingShowsTheCurrentMap_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("mapReply");  // empty: no answer
    QTest::addColumn<QByteArray>("typeReply"); // empty: no answer
    // The answer to the dialog's listing: the server's map files, or the
    // variable listing of a dialog that reads its state from one.
    QTest::addColumn<QList<FakeGameServer::Reply>>("listing");
    QTest::addColumn<QString>("pictureFile"); // a picture written under the program folder
    QTest::addColumn<QString>("junkFile");    // a file that is no picture
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("picture");  // "NOMAPPIC", or the end of the file's path
    QTest::addColumn<QStringList>("maps"); // the map lists of a dialog that lists the server's maps
    QTest::addColumn<bool>("realTime");    // each dialog's load that proves its pacing on the clock

    using Replies = QList<FakeGameServer::Reply>;
    const QByteArray cod2Listing = "Directory of maps/mp d3dbsp\n---------------\nmp_toujane.d3dbsp\n"
                                   "---------------\n\nmp_burgundy.d3dbsp\n";
    const QByteArray coduoListing =
        "Directory of maps/mp bsp\n---------------\nmp_uo_harbor.bsp\nmp_harbor.bsp\n";
    const QByteArray codListing = "\nDirectory of maps/mp\n---------------\nmp_bocage.bsp\n"
                                  "mp_mycustom.bsp\nMP_BIG.BSP\n0 0 999 player;x.bsp\n\n";
    // A listing of nothing is an empty print.
    const Replies none{{QByteArray()}};
    const auto row = [](const Parameters& p, const char* what) -> QTestData& {
        return QTest::newRow(qPrintable(QLatin1String(p.form) + QStringLiteral(": ") + QLatin1String(what)))
               << QString::fromLatin1(p.form);
    };
    const QByteArray war = variable("g_gametype", "war");

    // Call of Duty 4.
    row(CoD4(), "stock map") << variable("mapname", "mp_crash") << war << none << ""
                             << ""
                             << "mp_crash (Crash) (war)"
                             << "NOMAPPIC" << QStringList{} << true;
    row(CoD4(), "District") << variable("mapname", "mp_citystreets") << variable("g_gametype", "sd") << none
                            << ""
                            << ""
                            << "mp_citystreets (District) (sd)"
                            << "NOMAPPIC" << QStringList{} << false;
    row(CoD4(), "other case is a custom map")
        << variable("mapname", "MP_CRASH") << war << none << "MapsCustom/CoD4/MP_CRASH.jpg"
        << ""
        << "MP_CRASH (war)"
        << "MapsCustom/CoD4/MP_CRASH.jpg" << QStringList{} << false;
    row(CoD4(), "custom picture") << variable("mapname", "mp_custom") << war << none
                                  << "MapsCustom/CoD4/mp_custom.jpg"
                                  << ""
                                  << "mp_custom (war)"
                                  << "MapsCustom/CoD4/mp_custom.jpg" << QStringList{} << false;
    row(CoD4(), "custom file no picture") << variable("mapname", "mp_custom") << war << none << ""
                                          << "MapsCustom/CoD4/mp_custom.jpg"
                                          << "mp_custom (war)"
                                          << "NOMAPPIC" << QStringList{} << false;
    row(CoD4(), "name leaving the folder")
        << variable("mapname", "../evil") << war << none << "MapsCustom/evil.jpg"
        << ""
        << "../evil (war)"
        << "NOMAPPIC" << QStringList{} << false;
    row(CoD4(), "no map answer") << QByteArray() << war << none << ""
                                 << ""
                                 << " (war)"
                                 << "NOMAPPIC" << QStringList{} << false;
    row(CoD4(), "a status list instead")
        << QByteArray("map: mp_crash\nnum score ping guid name\n--- ----- ----\n") << war << none << ""
        << ""
        << " (war)"
        << "NOMAPPIC" << QStringList{} << false;
    row(CoD4(), "no gametype answer") << variable("mapname", "mp_bog") << QByteArray() << none << ""
                                      << ""
                                      << "mp_bog (Bog)"
                                      << "NOMAPPIC" << QStringList{} << false;
    // The answers as the engines print them: the one "^7" they append goes,
    // with or without blanks after the colons.
    row(CoD4(), "the older form") << QByteArray(
                                         "\"mapname\" is:\"mp_carentan^7\" default:\"mp_carentan^7\"\n")
                                  << QByteArray("\"g_gametype\" is:\"sd^7\" default:\"war^7\"\n") << none
                                  << ""
                                  << ""
                                  << "mp_carentan (Chinatown) (sd)"
                                  << "NOMAPPIC" << QStringList{} << false;
    row(CoD4(), "a latched dump row is no answer")
        << variable("mapname", "mp_bog") << QByteArray("S R     g_gametype \"war\" -- latched \"sd\"\n")
        << none << ""
        << ""
        << "mp_bog (Bog)"
        << "NOMAPPIC" << QStringList{} << false;
    row(CoD4(), "the answer after a latched dump row")
        << variable("mapname", "mp_bog")
        << QByteArray("S R     g_gametype \"war\" -- latched \"sd\"\n\"g_gametype\" is:\"war^7\" "
                      "default:\"war^7\"\n")
        << none << ""
        << ""
        << "mp_bog (Bog) (war)"
        << "NOMAPPIC" << QStringList{} << false;

    // Call of Duty 2 and United Offensive list the server's own map files.
    row(CoD2(), "Stalingrad") << variable("mapname", "mp_railyard") << variable("g_gametype", "sd")
                              << Replies{{cod2Listing}} << ""
                              << ""
                              << "mp_railyard (Stalingrad, Russia) (sd)"
                              << "NOMAPPIC" << QStringList{"mp_burgundy", "mp_toujane"} << true;
    row(CoDUO(), "Stanjel") << variable("mapname", "mp_uo_stanjel") << variable("g_gametype", "ctf")
                            << Replies{{coduoListing}} << ""
                            << ""
                            << "mp_uo_stanjel (ctf)"
                            << "NOMAPPIC" << QStringList{"mp_harbor", "mp_uo_harbor"} << true;
    row(CoD2(), "custom picture") << variable("mapname", "mp_stalingrad") << variable("g_gametype", "sd")
                                  << none << "MapsCustom/CoD2/mp_stalingrad.jpg"
                                  << ""
                                  << "mp_stalingrad (sd)"
                                  << "MapsCustom/CoD2/mp_stalingrad.jpg" << QStringList{} << false;
    row(CoD2(), "no custom picture") << variable("mapname", "mp_stalingrad") << variable("g_gametype", "sd")
                                     << none << ""
                                     << ""
                                     << "mp_stalingrad (sd)"
                                     << "NOMAPPIC" << QStringList{} << false;
    row(CoD2(), "stock name in capitals")
        << variable("mapname", "MP_RAILYARD") << variable("g_gametype", "sd") << none << ""
        << ""
        << "MP_RAILYARD (sd)"
        << "NOMAPPIC" << QStringList{} << false;
    row(CoDUO(), "custom picture") << variable("mapname", "mp_uo_x") << variable("g_gametype", "bas") << none
                                   << "MapsCustom/CoDUO/mp_uo_x.jpg"
                                   << ""
                                   << "mp_uo_x (bas)"
                                   << "MapsCustom/CoDUO/mp_uo_x.jpg" << QStringList{} << false;
    row(CoD2(), "no map answer") << QByteArray() << variable("g_gametype", "sd") << none << ""
                                 << ""
                                 << " (sd)"
                                 << "NOMAPPIC" << QStringList{} << false;
    // Call of Duty too, with names that are no map file among them.
    row(CoD(), "a map outside the table")
        << variable("mapname", "mp_x") << variable("g_gametype", "dm") << Replies{{codListing}} << ""
        << ""
        << "Current: mp_x (dm)"
        << "NOMAPPIC" << QStringList{"MP_BIG", "mp_bocage", "mp_mycustom"} << true;

    // World at War and Modern Warfare 2.
    row(CoD5(), "Castle") << variable("mapname", "mp_castle") << variable("g_gametype", "sd") << none << ""
                          << ""
                          << "mp_castle (Castle) (sd)"
                          << "NOMAPPIC" << QStringList{} << true;
    row(CoD5(), "stock name in capitals") << variable("mapname", "MP_CASTLE") << variable("g_gametype", "sd")
                                          << none << "MapsCustom/CoD5/MP_CASTLE.jpg"
                                          << ""
                                          << "MP_CASTLE (sd)"
                                          << "MapsCustom/CoD5/MP_CASTLE.jpg" << QStringList{} << false;
    row(CoD6(), "Favela") << variable("mapname", "mp_favela") << war << none << ""
                          << ""
                          << "mp_favela (Favela) (war)"
                          << "NOMAPPIC" << QStringList{} << true;
    row(CoD6(), "gametype without quotes")
        << variable("mapname", "mp_favela") << QByteArray("g_gametype is war\n") << none << ""
        << ""
        << "mp_favela (Favela)"
        << "NOMAPPIC" << QStringList{} << false;
    row(CoD6(), "custom picture") << variable("mapname", "mp_x") << war << none << "MapsCustom/CoD6/mp_x.jpg"
                                  << ""
                                  << "mp_x (war)"
                                  << "MapsCustom/CoD6/mp_x.jpg" << QStringList{} << false;
    row(CoD6(), "no custom picture") << variable("mapname", "mp_x") << war << none << ""
                                     << ""
                                     << "mp_x (war)"
                                     << "NOMAPPIC" << QStringList{} << false;

    // Black Ops reads its state from the one variable listing.
    row(CoD7(), "one datagram") << QByteArray() << QByteArray() << Replies{{listing()}} << ""
                                << ""
                                << "mp_nuked (Nuketown) (tdm)"
                                << "NOMAPPIC" << QStringList{} << true;
    row(CoD7(), "2,000 other lines first, several datagrams")
        << QByteArray() << QByteArray() << longListing() << ""
        << ""
        << "mp_nuked (Nuketown) (tdm)"
        << "NOMAPPIC" << QStringList{} << false;
}

// Opening over a connected window asks the server's current map and
// gametype (and, where the game lists them, its map files) one question at
// a time on the dialog's own channel, behind a notice, and shows them: the
// map's text and its picture. A question the server never answered is asked
// again, up to the queue's number of tries for the engine.
void tst_MapDialogs::openingShowsTheCurrentMap() {
    QFETCH(QString, name);
    QFETCH(QByteArray, mapReply);
    QFETCH(QByteArray, typeReply);
    QFETCH(QList<FakeGameServer::Reply>, listing);
    QFETCH(QString, pictureFile);
    QFETCH(QString, junkFile);
    QFETCH(QString, info);
    QFETCH(QString, picture);
    QFETCH(QStringList, maps);
    QFETCH(bool, realTime);
    const GoldenMaps::Dialog& g = Golden(name);
    Fixture t(true, false, QString::fromLatin1(g.game));
    const Parameters& p = t.parameters;
    if (!realTime) t.stepWaits();
    const auto reply = [](const QByteArray& text) {
        return text.isEmpty() ? QList<FakeGameServer::Reply>{} : QList<FakeGameServer::Reply>{{text}};
    };
    t.f.server.on("mapname", reply(mapReply));
    t.f.server.on("g_gametype", reply(typeReply));
    if (p.listingCommand) t.f.server.on(p.listingCommand, listing);
    if (p.stateListing) t.f.server.on("dvarlist", listing);
    if (!pictureFile.isEmpty()) writePicture(t.f.home, pictureFile);
    if (!junkFile.isEmpty()) t.f.home.write(junkFile, "not a picture");
    t.f.window->Features().txtConsole->setPlainText("earlier output");

    bool noticeDuringLoad = false;
    t.meanwhile(100, [&] { noticeDuringLoad = noticeShown(); });
    QVERIFY(t.open(true, true));
    QVERIFY(noticeDuringLoad);
    QVERIFY(!noticeShown());
    frmDialogMaps* d = t.dialog.get();

    // The old engines drop a question that comes within 500 ms of another
    // client's, so there it is asked up to the queue's number of tries;
    // elsewhere once more.
    const bool gapEngine = Games::ByCode(QString::fromLatin1(g.game)).rconPacing.minGapMs > 0;
    const int tries = gapEngine ? RconQueue::QueryTriesGapEngine : RconQueue::QueryTries;
    QList<QByteArray> asked;
    if (p.stateListing) {
        asked << "dvarlist";
    } else {
        asked << "mapname";
        if (mapReply.isEmpty()) asked << QList<QByteArray>(tries - 1, "mapname");
        asked << "g_gametype";
        if (typeReply.isEmpty()) asked << QList<QByteArray>(tries - 1, "g_gametype");
        if (p.listingCommand) asked << p.listingCommand;
    }
    QCOMPARE(t.f.server.commands(), asked);
    if (p.stateListing) QVERIFY(t.f.server.received().at(0).cod7Form);
    for (int i = 1; i < asked.size(); ++i) {
        // One question at a time: the next leaves once the one before has its
        // reply (or its silence), on the old engines their gap after it at least,
        // between departures (a server reading late does not shift them). After a
        // silence the budget may be lowered for a while (the next waits for its
        // schedule); a third try waits for a slow answer to the first.
        const qint64 gap = t.leftAt(i) - t.leftAt(i - 1);
        const bool third =
            i >= 2 && asked.at(i) == asked.at(i - 2) && (i < 3 || asked.at(i - 3) != asked.at(i));
        const bool afterSilence =
            asked.at(i) != asked.at(i - 1) && i >= tries && asked.at(i - tries) == asked.at(i - 1);
        QVERIFY2(gap >= (gapEngine ? 500 : 100) && gap < (afterSilence || third ? 6000 : 2500),
                 QByteArray::number(gap));
    }
    QCOMPARE(MapInfo(d), info);
    for (const QLabel* label : d->findChildren<QLabel*>())
        if (label->objectName().startsWith(QLatin1String("lblMapInfo")))
            QCOMPARE(label->textFormat(), Qt::PlainText);
    if (picture == QLatin1String("NOMAPPIC"))
        QCOMPARE(d->PictureShown(), picture);
    else
        QVERIFY2(d->PictureShown().endsWith(picture), qPrintable(d->PictureShown()));
    QVERIFY(!d->pMaps->pixmap().isNull());
    QVERIFY(d->pMaps->hasScaledContents());
    // The answers came on the dialog's own channel: the console keeps what it showed.
    QCOMPARE(t.f.window->Features().txtConsole->toPlainText(), "earlier output");
    if (p.listingCommand) {
        QCOMPARE(texts(d->Rotation()->lstMaps), maps);
        QCOMPARE(texts(d->lstRetrieveMaps2), maps);
        // The listing is kept as it came.
        const bool listed = std::any_of(listing.cbegin(), listing.cend(),
                                        [](const FakeGameServer::Reply& r) { return !r.text.isEmpty(); });
        QCOMPARE(d->lstRetrieveMaps.contains("---------------"), listed);
    }
    // Nothing more is asked.
    QTest::qWait(100);
    QCOMPARE(t.f.server.commands().size(), asked.size());
}

// The map buttons stand in the game's columns, filled down each, and each
// shows and loads its map (with cheats too, where the dialog has the box);
// the announcement of its change names it as the game does; its picture
// button beside it shows the map's text and "NOMAPPIC" and sends nothing.
void tst_MapDialogs::stockMapButtons() {
    QFETCH(QString, name);
    const GoldenMaps::Dialog& g = Golden(name);
    Fixture t(true, false, QString::fromLatin1(g.game));
    // Up to two commands a map: more than the server takes at once; its
    // pace passes on the stepped clock.
    t.stepWaits();
    QVERIFY(t.open());
    CheckFrame(t, g);
    frmDialogMaps* d = t.dialog.get();

    QCOMPARE(d->mapButtons.size(), qsizetype(g.stockMaps.size()));
    QCOMPARE(d->pictureButtons.size(), qsizetype(g.stockMaps.size()));
    const QList<int> columns = Ints(g.columns);
    QCOMPARE(columnSizes(d->mapButtons), columns);
    // Filled downwards: a column's buttons share its left edge, each column
    // starts at the top, right of the one before, and a picture button
    // stands left of the next column.
    int first = 0;
    for (const int size : columns) {
        const int next = first + size;
        QCOMPARE(d->mapButtons[first]->y(), d->mapButtons[0]->y());
        if (first > 0) QVERIFY(d->mapButtons[first]->x() > d->mapButtons[first - 1]->x());
        for (int i = first; i < next; ++i) {
            QCOMPARE(d->mapButtons[i]->x(), d->mapButtons[first]->x());
            if (next < int(d->mapButtons.size()))
                QVERIFY(d->pictureButtons[i]->x() < d->mapButtons[next]->x());
        }
        first = next;
    }

    int sent = 0;
    for (const GoldenMaps::StockMap& row : g.stockMaps) {
        auto* button = t.child<QPushButton>(row.button);
        auto* picture = t.child<QPushButton>(row.picture);
        QVERIFY2(button && picture, row.button);
        QCOMPARE(button->text(), row.map);
        QCOMPARE(picture->text(), ">");
        QVERIFY(picture->x() > button->x());
        QCOMPARE(picture->y(), button->y());
        const StockMapRow* stock = FindStockMap(t.parameters, QLatin1String(row.map));
        QVERIFY2(stock, row.map);
        QCOMPARE(Announcement(t.parameters, *stock),
                 QStringLiteral("map changed to ") + QLatin1String(g.announcesInfo ? row.info : row.map));

        if (d->ckDevMap) {
            d->ckDevMap->setChecked(false);
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY(t.f.settle()); // the change has ended: the buttons are on again
            QVERIFY(!d->Busy());
            d->ckDevMap->setChecked(true);
        }
        QTest::mouseClick(button, Qt::LeftButton);
        const int before = sent;
        sent += d->ckDevMap ? 2 : 1;
        const QList<QByteArray> got = t.commands(sent);
        QCOMPARE(got.size(), sent);
        if (d->ckDevMap) {
            QCOMPARE(got[before], QByteArray("map ") + row.map);
            QCOMPARE(got[before + 1], QByteArray("devmap ") + row.map);
        } else {
            QCOMPARE(got[before], QByteArray("map ") + row.map);
        }
        // The change ends with its answer: the buttons are on again.
        QVERIFY(t.f.settle());
        QVERIFY(!d->Busy());

        // The games' pictures are not shipped.
        d->SetMapInfo(QString());
        QTest::mouseClick(picture, Qt::LeftButton);
        QCOMPARE(MapInfo(d), row.info);
        QCOMPARE(d->PictureShown(), "NOMAPPIC");
    }
    QTest::qWait(200);
    QCOMPARE(t.f.server.commands().size(), sent);
}

void tst_MapDialogs::announcedChanges_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    for (const auto block : kBlocks) {
        const GoldenMaps::Dialog& g = Golden(QString::fromLatin1(block().form));
        for (int i = 0; i < int(g.announced.size()); ++i)
            QTest::newRow(
                qPrintable(QLatin1String(g.form) + QStringLiteral(": ") + QLatin1String(g.announced[i].name)))
                << QString::fromLatin1(g.form) << i;
    }
}

// A map change the players hear of: its announcement, then the command, a
// gametype's the same way before it.
void tst_MapDialogs::announcedChanges() {
    QFETCH(QString, name);
    QFETCH(int, index);
    const GoldenMaps::Dialog& g = Golden(name);
    const GoldenMaps::Announced& change = g.announced[index];
    Fixture t(true, true, QString::fromLatin1(g.game));
    if (!change.realTime) t.stepWaits();
    QVERIFY(t.open());
    t.dialog->cbChangeGametype->setCurrentText(QLatin1String(change.gametype));
    QVERIFY(t.dialog->ckDevMap || !change.devMap);
    if (t.dialog->ckDevMap) t.dialog->ckDevMap->setChecked(change.devMap);
    t.click(change.button);
    const QStringList expected = Strings(change.sent);
    QCOMPARE(sentTexts(t.commands(int(expected.size()))), expected);
    // Each command leaves no earlier than 2 s after its announcement, a map
    // change no earlier than 1 s after the gametype's.
    for (int i = 1; i < int(t.f.server.received().size()); ++i) {
        t.receivedAt(i); // settles a stepped run
        const qint64 gap = t.f.server.gap(i - 1, i);
        QVERIFY2(gap >= (i % 2 ? 1900 : 900), QByteArray::number(gap));
    }
}

// Over a window that is not connected the dialog asks nothing and fills its
// lists and combos from the game's table; the rotation's buttons wait for
// entries.
void tst_MapDialogs::notConnectedOpeningFillsTheLists() {
    QFETCH(QString, name);
    const GoldenMaps::Dialog& g = Golden(name);
    Fixture t(false, false, QString::fromLatin1(g.game));
    QCOMPARE(t.f.window->Connection()->Game(), Games::kNotConnected);
    t.f.window->Features().txtConsole->setPlainText("kept");
    QVERIFY(t.open(true, true));
    QVERIFY(!noticeShown());
    QTest::qWait(200);
    QVERIFY(t.f.server.received().isEmpty());
    QCOMPARE(t.f.window->Features().txtConsole->toPlainText(), "kept");
    CheckFrame(t, g);
    frmDialogMaps* d = t.dialog.get();
    QCOMPARE(MapInfo(d), "");

    QCOMPARE(items(d->Rotation()->cbGametype), Strings(g.rotation));
    QCOMPARE(d->Rotation()->cbGametype->currentText(), QLatin1String(g.rotationInitial));
    QVERIFY(d->cbChangeGametype);
    for (QComboBox* combo : {d->cbChangeGametype, d->cbRetrieveGametype}) {
        if (!combo) continue;
        QCOMPARE(items(combo), Strings(g.quickCodes));
        QCOMPARE(combo->currentText(), "");
    }
    // The built-in maps by name, or nothing until the server lists its map files.
    const QStringList maps = g.listsStockMaps ? SortedStockNames(g) : QStringList();
    QCOMPARE(texts(d->Rotation()->lstMaps), maps);
    if (d->lstRetrieveMaps2) QCOMPARE(texts(d->lstRetrieveMaps2), maps);
    QCOMPARE(d->Rotation()->lstRotation->count(), 0);
    QCOMPARE(d->Rotation()->cmdAdd->text(), ">");
    QCOMPARE(d->Rotation()->cmdAddAll->text(), ">>");
    QCOMPARE(d->Rotation()->cmdRemove->text(), "x");
    if (d->ckDevMap) QVERIFY(!d->ckDevMap->isChecked());
    QVERIFY(!d->Rotation()->ckMapRotationManual->isChecked());
    QVERIFY(!d->Rotation()->txtRetrieveRotation->isEnabled());
    QVERIFY(!d->Rotation()->cmdRotation->isEnabled());
    QVERIFY(!d->Rotation()->cmdSetManualRotation->isEnabled());
}

void tst_MapDialogs::serverButtons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("command");
    for (const auto block : kBlocks) {
        const GoldenMaps::Dialog& g = Golden(QString::fromLatin1(block().form));
        const auto row = [&g](const char* what, const char* button, const char* command) {
            QTest::newRow(qPrintable(QLatin1String(g.form) + QStringLiteral(": ") + QLatin1String(what)))
                << QString::fromLatin1(g.form) << QString::fromLatin1(button) << QByteArray(command);
        };
        row("restart", "cmdRestart", "map_restart");
        if (g.fastRestart) row("fast restart", "cmdFastRestart", "fast_restart");
        if (g.nextMap) row("next map", "cmdNext", "map_rotate");
    }
}

// Restart, fast restart and next map send their one command; only map
// changes take the quick change's gametype.
void tst_MapDialogs::serverButtons() {
    QFETCH(QString, name);
    QFETCH(QString, button);
    QFETCH(QByteArray, command);
    const GoldenMaps::Dialog& g = Golden(name);
    Fixture t(true, false, QString::fromLatin1(g.game));
    QVERIFY(t.open());
    t.dialog->cbChangeGametype->setCurrentText(QLatin1String(g.gametype));
    t.click(button.toLatin1().constData());
    QCOMPARE(t.commands(1), QList<QByteArray>{command});
}

// A language file names the dialog's controls by their names: it reaches the
// dialog, and leaves the captions that follow the game's table.
void tst_MapDialogs::languageFileLeavesTheMapCaptions() {
    QFETCH(QString, name);
    const GoldenMaps::Dialog& g = Golden(name);
    Fixture t(false, false, QString::fromLatin1(g.game));
    const GoldenMaps::StockMap& first = g.stockMaps[0];
    t.f.home.write("Lang/Deutsch.ini",
                   QStringLiteral("[%1]\r\n%2=Karte\r\n%3=Bild\r\ncmdAdd=Dazu\r\n"
                                  "cmdAddAll=Alle\r\ncmdRemove=Weg\r\ncmdOK=Gut\r\n")
                       .arg(QLatin1String(g.form), QLatin1String(first.button), QLatin1String(first.picture))
                       .toLatin1());
    modINIFile::WriteIniValue(t.f.home.file("Preferences.ini"), "Settings", "Lang", "Deutsch");
    QVERIFY(t.open());
    QCOMPARE(t.dialog->cmdOK->text(), "Gut");
    QCOMPARE(t.child<QPushButton>(first.button)->text(), first.map);
    QCOMPARE(t.child<QPushButton>(first.picture)->text(), ">");
    QCOMPARE(t.dialog->Rotation()->cmdAdd->text(), ">");
    QCOMPARE(t.dialog->Rotation()->cmdAddAll->text(), ">>");
    QCOMPARE(t.dialog->Rotation()->cmdRemove->text(), "x");
}

void tst_MapDialogs::customMapsRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("map");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    const struct {
        const char* row;
        const char* map;
        const char* title;
        const char* message;
    } rows[] = {
        {"empty", "", "Error", "Enter a custom mapname to load!"},
        {"blank", "mp x", "CoD Vantor", "mp x is not a valid map name."},
        {"semicolon", "a;b", "CoD Vantor", "a;b is not a valid map name."},
        {"blanks", "   ", "CoD Vantor", "    is not a valid map name."},
        {"comma", "a,b", "CoD Vantor", "a,b is not a valid map name."},
    };
    // The dialogs with a custom map list; each with the names it was first
    // tried with, then with the other's.
    for (const auto block : kBlocks) {
        if (!block().customMaps) continue;
        for (const auto& r : rows)
            QTest::newRow(
                qPrintable(QLatin1String(block().form) + QStringLiteral(": ") + QLatin1String(r.row)))
                << QString::fromLatin1(block().form) << QString::fromLatin1(r.map)
                << QString::fromLatin1(r.title) << QString::fromLatin1(r.message);
    }
}

// A custom map name that is empty or could not stand in a command is
// refused with a box, by the custom list's Add and by the typed change
// alike: the list and its file stay, and nothing goes out.
void tst_MapDialogs::customMapsRefused() {
    QFETCH(QString, name);
    QFETCH(QString, map);
    QFETCH(QString, title);
    QFETCH(QString, message);
    const GoldenMaps::Dialog& g = Golden(name);
    Fixture t(true, false, QString::fromLatin1(g.game));
    t.f.home.write("Profiles/Test/CustomMaps.txt", "mp_a\r\n");
    QVERIFY(t.open());
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    t.dialog->CustomMaps()->txtAddCustomMap->setText(map);
    t.click("cmdAddCustomMap");
    t.dialog->txtManualCustomMap->setText(map);
    t.click("cmdManualCustomMap");
    QCOMPARE(prompts.asked().size(), 2);
    for (const Prompt::Request& r : prompts.asked()) {
        QCOMPARE(r.text, message);
        QCOMPARE(r.title, title);
        QCOMPARE(r.icon, Prompt::Icon::Critical);
    }
    QCOMPARE(t.f.home.read("Profiles/Test/CustomMaps.txt"), QByteArray("mp_a\r\n"));
    QCOMPARE(t.dialog->CustomMaps()->lstManageCustomMaps->count(), 1);
    QTest::qWait(300);
    QVERIFY(t.f.server.commands().isEmpty());
}

QTEST_MAIN(tst_MapDialogs)
#include "tst_MapDialogs.moc"
