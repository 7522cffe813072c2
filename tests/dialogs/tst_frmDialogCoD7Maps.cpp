// The Black Ops map dialog against the fake game server: the server's state
// from one listing at opening, the playlist page and its tree and label, and
// an imported picture. Its built-in maps and what every map dialog shares
// are in tst_MapDialogs.
#include "CoD7MapsFixture.h"
#include "dialogs/maps/MapCommands.h"
#include "dialogs/maps/MapRotationPage.h"
#include "dialogs/maps/PlaylistPage.h"
#include "dialogs/maps/Playlists.h"
#include "dialogs/maps/StateListing.h"
#include "golden/CoD7Maps.h"
#include "server/connection/model/ServerConnection.h"
#include "server/overview/ServerOverview.h"

#include <QPlainTextEdit>
#include <QSet>
#include <QStyle>
#include <QTreeWidget>

namespace {

// Absent values read "<none>".
QString shown(const std::optional<QString>& value) {
    // The marker keeps a value that was absent apart from one that was listed as empty.
    return value.value_or(QStringLiteral("<none>"));
}

// Reads the direct children in tree order. The key sits in the user data of column 0, apart from
// the text shown, so tests can find a playlist whatever its label says.
QStringList childKeys(const QTreeWidgetItem* root) {
    QStringList keys;
    for (int i = 0; i < root->childCount(); ++i)
        keys << root->child(i)->data(0, Qt::UserRole).toString();
    return keys;
}

} // namespace

// The reader of the state listing is tested on plain text; the other tests go through the BlackOps
// fixture, which opens the dialog connected by default, or unconnected when given false. Tests
// that call stepWaits() look at results, and the one that measures a delay leaves it out.
class tst_frmDialogCoD7Maps : public QObject {
    Q_OBJECT
private slots:
    void stateListingReader_data();
    void stateListingReader();
    void openingReadsThePlaylistState_data();
    void openingReadsThePlaylistState();
    void openingOnAMapOutsideTheTable_data();
    void openingOnAMapOutsideTheTable();
    void notConnectedOpeningFillsThePlaylistPage();
    void pictureButtonAfterOpeningOnItsMap();
    void importedNuketownPictureInTheDialogAndTheOverview();
    void exclusionGametypeColumnHoldsAnyGametype();
    void gametypeChangeThenMapAndRotation();
    void playlistTree();
    void playlistLabel_data();
    void playlistLabel();
};

void tst_frmDialogCoD7Maps::stateListingReader_data() {
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<QString>("gametype");
    QTest::addColumn<QString>("mapname");
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<QString>("playlist");
    QTest::addColumn<QStringList>("rows");
    // The names that came with a quoted value, in the listing's order and once each, even if a
    // name occurs again or its value yields no row.
    QTest::addColumn<QStringList>("met");
    // Servers end their lines with LF, CR LF or CR alone.
    for (const char* end : {"\r\n", "\n", "\r"})
        QTest::addRow("the fixture, lines ended by %s", end[1]         ? "CR LF"
                                                        : *end == '\n' ? "LF"
                                                                       : "CR")
            << QString::fromLatin1(listing()).replace("\n", end) << "tdm"
            << "mp_nuked"
            << "1"
            << "33" << kFixtureRows
            << QStringList{"g_gametype",
                           "mapname",
                           "playlist_enabled",
                           "playlist",
                           "playlist_excludeMap",
                           "playlist_excludeGametype",
                           "playlist_excludeGametypeMap"};
    // A name may start in column 15 at the latest. After 15 blanks mapname starts in column 16 and
    // is ignored; after 14 blanks g_gametype is still read as "sd".
    QTest::newRow("name in column 16, and in column 15")
        << "               mapname \"mp_late\"\r\n              g_gametype \"sd\"\r\n"
        << "sd"
        << "<none>"
        << "<none>"
        << "<none>" << QStringList{} << QStringList{"g_gametype"};
    // The whole name has to match; ending in "mapname" is not enough.
    QTest::newRow("ui_mapname is no mapname") << "S  ui_mapname \"mp_array\"\r\n"
                                              << "<none>"
                                              << "<none>"
                                              << "<none>"
                                              << "<none>" << QStringList{} << QStringList{};
    // Whatever follows the empty line is not read, so the mapname there stays absent although its
    // line is well formed.
    QTest::newRow("an empty line ends the walk") << "S  g_gametype \"dm\"\r\n\r\nS  mapname \"mp_array\"\r\n"
                                                 << "dm"
                                                 << "<none>"
                                                 << "<none>"
                                                 << "<none>" << QStringList{} << QStringList{"g_gametype"};
    // The value is split at blanks and read in twos, gametype before map: "sd mp_array dm" gives
    // mp_array|sd, and the dm left without a map is dropped.
    QTest::newRow("odd piece of a pair")
        << "   playlist_excludeGametypeMap \" sd mp_array dm\"\r\n"
        << "<none>"
        << "<none>"
        << "<none>"
        << "<none>" << QStringList{"mp_array|sd"} << QStringList{"playlist_excludeGametypeMap"};
    // A piece with a semicolon makes no row, nor does an empty value. In the pair list just the
    // bad pair "dm mp_x;quit" goes, and reading stays in step, so "sd mp_array" still counts. All
    // three names are met, because each had a quoted value.
    QTest::newRow("empty and unsafe pieces")
        << "   playlist_excludeMap \"\"\r\n   playlist_excludeMap \"mp_x;quit\"\r\n"
           "   playlist_excludeGametype \"sd;quit\"\r\n"
           "   playlist_excludeGametypeMap \"dm mp_x;quit sd mp_array\"\r\n"
        << "<none>"
        << "<none>"
        << "<none>"
        << "<none>" << QStringList{"mp_array|sd"}
        << QStringList{"playlist_excludeMap", "playlist_excludeGametype", "playlist_excludeGametypeMap"};
    // The second line does not overwrite the first: without a quote it gives no value, and
    // mp_array stays.
    QTest::newRow("a line without quotes is passed over")
        << "S  mapname \"mp_array\"\r\nS  mapname mp_villa\r\n"
        << "<none>"
        << "mp_array"
        << "<none>"
        << "<none>" << QStringList{} << QStringList{"mapname"};
    // The later line replaces the earlier one even though its closing quote is missing; the value
    // then runs to the end of the line.
    QTest::newRow("the last mapname wins") << "S  mapname \"mp_array\"\r\nS  mapname \"mp_villa\r\n"
                                           << "<none>"
                                           << "mp_villa"
                                           << "<none>"
                                           << "<none>" << QStringList{} << QStringList{"mapname"};
    // The servers ignore a name's case and list it as it was first set.
    QTest::newRow("names in any case") << "S  MAPNAME \"mp_array\"\r\nS  Playlist \"5\"\r\n"
                                       << "<none>"
                                       << "mp_array"
                                       << "<none>"
                                       << "5" << QStringList{} << QStringList{"mapname", "playlist"};
    // Both lines hold a known name followed by a word, but inside the quotes of another setting,
    // so neither sets anything.
    QTest::newRow("a name inside a value is no name")
        << "S  g_motd \"mapname mp_x\"\r\nS  sv_x \"a playlist 9\"\r\n"
        << "<none>"
        << "<none>"
        << "<none>"
        << "<none>" << QStringList{} << QStringList{};
    // The first quoted text, dm, is taken. The second one, sd, is the value still waiting to take
    // effect and is passed over.
    QTest::newRow("a latched value is the current one")
        << "S R      g_gametype \"dm\" -- latched \"sd\"\r\n"
        << "dm"
        << "<none>"
        << "<none>"
        << "<none>" << QStringList{} << QStringList{"g_gametype"};
    // Compare the empty pair of quotes above, which does count as met: it is the quote that
    // matters, not whether there is text in it.
    QTest::newRow("a name without a quoted value is not met")
        << "   playlist_excludeMap \r\n   mapname mp_array\r\n   playlist_excludeGametype\r\n"
        << "<none>"
        << "<none>"
        << "<none>"
        << "<none>" << QStringList{} << QStringList{};
    QTest::newRow("empty buffer") << ""
                                  << "<none>"
                                  << "<none>"
                                  << "<none>"
                                  << "<none>" << QStringList{} << QStringList{};
}

// Calls the parser directly, with no dialog or server. Rows and met names are compared as lists,
// so their order is part of what is checked.
void tst_frmDialogCoD7Maps::stateListingReader() {
    QFETCH(QString, buffer);
    QFETCH(QString, gametype);
    QFETCH(QString, mapname);
    QFETCH(QString, enabled);
    QFETCH(QString, playlist);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, met);
    const StateListing state = ParseStateListing(buffer);
    QCOMPARE(shown(state.gametype), gametype);
    QCOMPARE(shown(state.mapname), mapname);
    QCOMPARE(shown(state.playlistEnabled), enabled);
    QCOMPARE(shown(state.playlist), playlist);
    QCOMPARE(rowTexts(state.exclusions), rows);
    QCOMPARE(state.met, met);
}

void tst_frmDialogCoD7Maps::openingReadsThePlaylistState_data() {
    QTest::addColumn<bool>("longReply");
    QTest::newRow("one datagram") << false;
    // The state lines stand behind the others, so they are found only if the reply is followed
    // past its first datagram.
    QTest::newRow("2,000 other lines first, several datagrams") << true;
}

// The one listing the opening reads (its question and the current map are
// in tst_MapDialogs) fills the playlist page too.
void tst_frmDialogCoD7Maps::openingReadsThePlaylistState() {
    QFETCH(bool, longReply);
    BlackOps t;
    t.stepWaits();
    // The short case keeps the answer the fixture already gives to "dvarlist".
    if (longReply) t.f.server.on("dvarlist", longListing());
    QVERIFY(t.open(true, true));
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{"dvarlist"});
    PlaylistPage* page = t.page();
    QVERIFY(page);
    QVERIFY(page->ckPlaylistEnable->isChecked());
    // Clicked once by mouse and once by call. The box must still show the server's state
    // afterwards, and the last check makes sure that neither click sent a command.
    QTest::mouseClick(page->ckPlaylistEnable, Qt::LeftButton);
    page->ckPlaylistEnable->click();
    QVERIFY(page->ckPlaylistEnable->isChecked());
    // The listing's playlist value is 33, which the page turns into its group and name.
    QCOMPARE(page->lblPlaylistInfo->text(), "Current: Regular - Free For All (12 Players)");
    QCOMPARE(rowTexts(page->ExclusionRows()), kFixtureRows);
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{"dvarlist"});
}

void tst_frmDialogCoD7Maps::openingOnAMapOutsideTheTable_data() {
    QTest::addColumn<QByteArray>("reply"); // empty: none
    QTest::addColumn<bool>("pictureFile");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("picture"); // the end of what pMaps shows; empty: nothing
    const QByteArray foo = "S  mapname \"mp_foo\"\nS  g_gametype \"tdm\"\n";
    // The map is not in the built-in table, so the caption has the bare name without a title in
    // brackets, and the picture is looked up by that name.
    QTest::newRow("custom picture") << foo << true << "mp_foo (tdm)"
                                    << "MapsCustom/CoD7/mp_foo.jpg";
    QTest::newRow("no custom picture") << foo << false << "mp_foo (tdm)"
                                       << "NOMAPPIC";
    // The caption repeats the name as the server sent it, but no custom picture is taken for it,
    // although the folder does hold mp_foo.jpg.
    QTest::newRow("a name that could leave the folder")
        << QByteArray("S  mapname \"../mp_foo\"\nS  g_gametype \"tdm\"\n") << true << "../mp_foo (tdm)"
        << "NOMAPPIC";
    // Map and gametype both stay empty, so what is left of the caption is the blank and the
    // brackets around the gametype.
    QTest::newRow("no reply") << QByteArray() << false << " ()"
                              << "";
}

void tst_frmDialogCoD7Maps::openingOnAMapOutsideTheTable() {
    QFETCH(QByteArray, reply);
    QFETCH(bool, pictureFile);
    QFETCH(QString, info);
    QFETCH(QString, picture);
    BlackOps t;
    t.stepWaits(); // what the load shows, not when
    // No reply means an empty list of answers, so the server stays silent. A Reply holding empty
    // bytes would be an answer with nothing in it, which is a different case.
    t.f.server.on("dvarlist",
                  reply.isEmpty() ? QList<FakeGameServer::Reply>{} : QList{FakeGameServer::Reply{reply}});
    if (pictureFile) writePicture(t.f.home, "MapsCustom/CoD7/mp_foo.jpg");
    QVERIFY(t.open(true));
    QCOMPARE(t.mapInfo(), info);
    if (picture.isEmpty()) {
        QCOMPARE(t.dialog->PictureShown(), "");
    } else {
        QVERIFY2(t.dialog->PictureShown().endsWith(picture), qPrintable(t.dialog->PictureShown()));
        // A path with the right ending does not show that an image was loaded; the pixmap does.
        QVERIFY(!t.dialog->pMaps->pixmap().isNull());
    }
    // The playlist state keeps its opening values.
    QVERIFY(!t.page()->ckPlaylistEnable->isChecked());
    // None of these replies has a playlist line, so the label and the exclusions have nothing to
    // fill them.
    QCOMPARE(t.page()->lblPlaylistInfo->text(), "");
    QCOMPARE(t.page()->lvPlaylistExclusions->topLevelItemCount(), 0);
}

// Over a window that is not connected the playlist page starts empty but
// for its tree of playlists, with its controls under their own names (the
// lists and combos every map dialog fills are in tst_MapDialogs).
void tst_frmDialogCoD7Maps::notConnectedOpeningFillsThePlaylistPage() {
    BlackOps t(false);
    QVERIFY(t.open(true, true));
    // Gives a datagram sent late after opening the time to arrive before the check that there was
    // none.
    QTest::qWait(200);
    QVERIFY(t.f.server.received().isEmpty());

    PlaylistPage* page = t.page();
    QVERIFY(page);
    QCOMPARE(t.mapInfo(), "");
    QCOMPARE(page->lblPlaylistInfo->text(), "");
    QVERIFY(!page->ckPlaylistEnable->isChecked());
    QCOMPARE(page->lvPlaylistExclusions->topLevelItemCount(), 0);
    QCOMPARE(page->tvPlaylist->topLevelItemCount(), 3);
    int playlists = 0;
    for (int i = 0; i < 3; ++i)
        playlists += page->tvPlaylist->topLevelItem(i)->childCount();
    // The three groups hold 18, 18 and 17 playlists; playlistTree checks each count and the keys.
    QCOMPARE(playlists, 53);

    QStringList stock;
    for (const GoldenMaps::StockMap& row : GoldenCoD7Maps::kStockMaps)
        stock << row.map;
    // The entry for any map comes first, then the built-in maps in the order of the golden table.
    QCOMPARE(texts(page->lstPlaylistMaps), QStringList{"<any map>"} + stock);
    // The combo holds the short gametype codes, not the long names that the rotation page offers.
    QCOMPARE(items(page->cbPlaylistGametype),
             QStringList({"<any gametype>", "dm", "tdm", "sd", "dom", "sab", "koth", "dem", "ctf"}));
    QCOMPARE(page->cbPlaylistGametype->currentText(), "<any gametype>");

    // The page's controls under their own names.
    for (const char* name : {"tvPlaylist", "lblPlaylistInfo", "cmdPlaylistPlay", "lblCurrentPunkbusterStatus",
                             "lvPlaylistExclusions", "lstPlaylistMaps", "cbPlaylistGametype",
                             "cmdPlaylistAddMap", "cmdPlaylistAddGametype", "cmdPlaylistAddMapGametype",
                             "cmdPlaylistDelete", "cmdPlaylistApply", "ckPlaylistEnable"})
        QVERIFY2(page->findChild<QWidget*>(name), name);
    QCOMPARE(page->cmdPlaylistPlay->text(), "Start Playlist");
    QCOMPARE(page->ckPlaylistEnable->text(), "Enable Playlists");
    QCOMPARE(page->lblCurrentPunkbusterStatus->text(),
             "Exclusions (maps and/or gametypes not included in the playlists):");
    QCOMPARE(page->lvPlaylistExclusions->headerItem()->text(0), "Map");
    QCOMPARE(page->lvPlaylistExclusions->headerItem()->text(1), "Gametype");
    QCOMPARE(page->cmdPlaylistDelete->text(), "Delete");
    QCOMPARE(page->cmdPlaylistApply->text(), "Apply");
}

// The caption after opening carries the gametype the server reported. A click on the picture of
// that same map must still rewrite it, now without the gametype.
void tst_frmDialogCoD7Maps::pictureButtonAfterOpeningOnItsMap() {
    BlackOps t;
    t.stepWaits(); // what the load shows, not when
    QByteArray lines = kStateLines;
    // The closing quote is part of the search text, so mp_nuked is replaced only where it ends a
    // quoted value.
    lines.replace("mp_nuked\"", "mp_villa\"");
    t.f.server.on("dvarlist", listing(lines));
    QVERIFY(t.open(true));
    QCOMPARE(t.mapInfo(), "mp_villa (Villa) (tdm)");
    t.click("cmdVillaPic");
    QCOMPARE(t.mapInfo(), "mp_villa (Villa)");
}

// A picture imported for a Black Ops map shows in the map dialog and in the
// server overview, which reads the map from the server's "serverinfo".
void tst_frmDialogCoD7Maps::importedNuketownPictureInTheDialogAndTheOverview() {
    // The dialog reads its map from "dvarlist" and the overview from "serverinfo", so the fake
    // server needs an answer for each. The file is written before the dialog opens.
    BlackOps t;
    t.stepWaits(); // what the load shows, not when
    writePicture(t.f.home, "MapsCustom/CoD7/mp_nuked.jpg");
    QVERIFY(t.open(true));
    QCOMPARE(t.mapInfo(), "mp_nuked (Nuketown) (tdm)");
    QVERIFY2(t.dialog->PictureShown().endsWith("/MapsCustom/CoD7/mp_nuked.jpg"),
             qPrintable(t.dialog->PictureShown()));
    // The same 8 by 6 size is expected in the overview below, which is how the test recognises the
    // imported picture there.
    QCOMPARE(t.dialog->pMaps->pixmap().size(), QSize(8, 6));
    // The dialog is gone before the overview is asked, so the overview has to find the picture by
    // itself.
    t.dialog.reset();

    t.f.server.on("serverinfo", QByteArray("Server info settings:\n"
                                           "sv_hostname         Fake BO Box\n"
                                           "g_gametype          tdm\n"
                                           "mapname             mp_nuked\n"));
    // Counted before the query, because earlier traffic stays in the list: the wait below is for
    // one datagram more than this.
    const int before = int(t.f.server.received().size());
    t.f.window->Connection()->SendStatusQuery();
    QVERIFY(t.f.server.waitForDatagrams(before + 1));
    QVERIFY(t.f.settle());
    // The picture may appear some time after the reply, so the size is polled for up to five
    // seconds.
    QTRY_COMPARE_WITH_TIMEOUT(t.f.window->Overview()->picMaps->pixmap().size(), QSize(8, 6), 5000);
}

// The exclusions' gametype column holds "<any gametype>" whole, at the
// dialog's size and at its smallest.
void tst_frmDialogCoD7Maps::exclusionGametypeColumnHoldsAnyGametype() {
    BlackOps t(false);
    QVERIFY(t.open());
    PlaylistPage* page = t.page();
    t.dialog->tc1->setCurrentWidget(page);
    // The row goes in after the page has been made current, with a long map name beside the widest
    // gametype text, so that both columns compete for room.
    page->AddExclusionRow({"mp_russianbase", "<any gametype>"});
    QTreeWidget* list = page->lvPlaylistExclusions;
    // The text and the margins the style draws beside an item's text.
    const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    const int needed = list->fontMetrics().horizontalAdvance("<any gametype>") + margin;
    // The present size is tried first, then the smallest the layout allows, where the columns are
    // tightest.
    const QSize sizes[] = {t.dialog->size(), t.dialog->minimumSizeHint()};
    for (const QSize& size : sizes) {
        t.dialog->resize(size);
        // Lets the resize and the layout that follows it take place; the column widths read below
        // would otherwise belong to the previous size.
        QCoreApplication::processEvents();
        QVERIFY(page->isVisible());
        const int gametype = list->columnWidth(1);
        QVERIFY2(gametype >= needed, qPrintable(QString("%1 < %2").arg(gametype).arg(needed)));
        // As the view itself measures the row.
        const int measured = static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(1);
        QVERIFY2(gametype >= measured, qPrintable(QString("%1 < %2").arg(gametype).arg(measured)));
        // The gametype column must not get its width by squeezing the map column away.
        QVERIFY(list->columnWidth(0) > 0);
    }
}

// No stepWaits() here, as the pause between the two commands is itself under test.
void tst_frmDialogCoD7Maps::gametypeChangeThenMapAndRotation() {
    BlackOps t;
    QVERIFY(t.open());
    t.dialog->cbChangeGametype->setCurrentText("sab");
    // One click on a map sends both commands, the chosen gametype first, so that the map starts
    // with it.
    t.click("cmdHavoc");
    QCOMPARE(t.commands(2), QList<QByteArray>({"g_gametype sab", "map mp_havoc"}));
    const auto& r = t.f.server.received();
    const qint64 gap = r[1].sentMs - r[0].sentMs;
    // The map command follows about a second after the gametype. The lower bound shows that the
    // pause is kept, and the upper one leaves room for a slow timer.
    QVERIFY2(gap >= 900 && gap <= 1500, QByteArray::number(gap));
    // The change ends with the map's answer.
    QTRY_VERIFY_WITH_TIMEOUT(!t.dialog->Busy(), 5000);

    // This combo shows the long name, but the rotation entry must carry the code: "Demolition"
    // with mp_cairo becomes "gametype dem map mp_cairo".
    t.dialog->Rotation()->cbGametype->setCurrentText("Demolition");
    t.select(t.dialog->Rotation()->lstMaps, "mp_cairo");
    t.click("cmdAdd");
    QCOMPARE(texts(t.dialog->Rotation()->lstRotation), QStringList{"gametype dem map mp_cairo"});
}

void tst_frmDialogCoD7Maps::playlistTree() {
    BlackOps t(false);
    QVERIFY(t.open());
    QTreeWidget* tree = t.page()->tvPlaylist;
    QCOMPARE(tree->topLevelItemCount(), 3);
    QStringList roots, rootKeys;
    QList<int> counts;
    // A set drops duplicates. As the counts add up to 53 and the set must equal 53 different keys,
    // no playlist can stand in the tree twice.
    QSet<QString> keys;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* root = tree->topLevelItem(i);
        roots << root->text(0);
        rootKeys << root->data(0, Qt::UserRole).toString();
        counts << root->childCount();
        QVERIFY(!root->isExpanded());
        for (const QString& key : childKeys(root))
            keys.insert(key);
    }
    QCOMPARE(roots, QStringList({"Regular", "Hardcore", "Barebones"}));
    QCOMPARE(rootKeys, QStringList({"REGULAR", "HARDCORE", "BAREBONES"}));
    QCOMPARE(counts, QList<int>({18, 18, 17}));
    QSet<QString> expected;
    // Numbers 26 to 29 belong to no playlist, so 57 minus 4 leaves 53 keys, each written as L and
    // the number.
    for (int n = 1; n <= 57; ++n)
        if (n < 26 || n > 29) expected.insert("L" + QString::number(n));
    QCOMPARE(keys, expected);
    // Neither a selection nor a current item may exist at the start, so no playlist looks chosen
    // before the user picks one.
    QVERIFY(tree->selectedItems().isEmpty());
    QVERIFY(!tree->currentItem());

    const QTreeWidgetItem* hardcore = tree->topLevelItem(1);
    // Looked up by key, so the position of this playlist within its group is left open, unlike
    // that of L33, which must come first under Regular.
    const qsizetype at = childKeys(hardcore).indexOf("L30");
    QVERIFY(at >= 0);
    QCOMPARE(hardcore->child(int(at))->text(0), "Team Tactical (18 Players)");
    const QTreeWidgetItem* regular = tree->topLevelItem(0);
    QCOMPARE(regular->child(0)->text(0), "Free For All (12 Players)");
    QCOMPARE(childKeys(regular).first(), "L33");
    const QTreeWidgetItem* barebones = tree->topLevelItem(2);
    // This group has Demolition for 18 players, number 24, but no version for 12.
    for (int i = 0; i < barebones->childCount(); ++i)
        QVERIFY(barebones->child(i)->text(0) != "Demolition (12 Players)");
    // A playlist's key leads to its number. A group's key and a key from the gap in the numbering
    // lead to nothing, so a caller has to test the result before using it.
    QCOMPARE(PlaylistOfKey("L30")->number, 30);
    QVERIFY(!PlaylistOfKey("HARDCORE"));
    QVERIFY(!PlaylistOfKey("L26"));
}

void tst_frmDialogCoD7Maps::playlistLabel_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("label"); // empty: the label stays
    QTest::newRow("24") << "24"
                        << "Current: Barebones - Demolition (18 Players)";
    QTest::newRow("15") << "15"
                        << "Current: Hardcore - Sabotage (18 Players)";
    QTest::newRow("33") << "33"
                        << "Current: Regular - Free For All (12 Players)";
    // The text must match a playlist number exactly: a leading zero, a blank on either side or the
    // key form L33 is refused, as are numbers outside the table such as 0, 26 and 58.
    for (const char* other : {"26", "0", "58", "033", "", " 33", "33 ", "L33"})
        QTest::newRow(qPrintable("\"" + QString(other) + "\"")) << other << "";
}

void tst_frmDialogCoD7Maps::playlistLabel() {
    QFETCH(QString, number);
    QFETCH(QString, label);
    BlackOps t(false);
    QVERIFY(t.open());
    PlaylistPage* page = t.page();
    // A known text goes in first, so that a label left alone can be told from one that was
    // cleared.
    page->lblPlaylistInfo->setText("before");
    page->ShowPlaylistName(number);
    QCOMPARE(page->lblPlaylistInfo->text(), label.isEmpty() ? QString("before") : label);
}

QTEST_MAIN(tst_frmDialogCoD7Maps)
#include "tst_frmDialogCoD7Maps.moc"
