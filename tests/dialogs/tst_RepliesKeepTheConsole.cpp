// The features that ask the server something and read its answer do so on
// a channel of their own: an admin who has just read a status reply in the
// console still finds it there afterwards, and the feature still gets its
// data.
#include "CoD7MapsFixture.h"
#include "dialogs/maps/MapRotationPage.h"
#include "dialogs/maps/PlaylistPage.h"
#include "server/connection/model/ServerConnection.h"
#include "server/messaging/ConfigExecuter.h"

#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {

const QByteArray kStatusReply = "map: mp_crash\n"
                                "num score ping guid   name    lastmsg address         qport rate\n"
                                "--- ----- ---- ------ ------- ------- --------------- ----- -----\n"
                                "  0    10   48 123456 Sniper        0 127.0.0.2:28960  1234 25000\n"
                                "\n";

// The playlist tree's node of a key ("L30").
QTreeWidgetItem* playlistNode(QTreeWidget* tree, const QString& key) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = tree->topLevelItem(i);
        for (int j = 0; j < root->childCount(); ++j)
            if (root->child(j)->data(0, Qt::UserRole).toString() == key) return root->child(j);
    }
    return nullptr;
}

PlaylistPage* playlistPage(const Fixture& t) {
    return qobject_cast<PlaylistPage*>(t.dialog->extraPage);
}

// One feature that reads the server's answer: the game it runs on, the
// fake server's answers to its questions, the run to its end, and what it
// must have got from the answers.
struct Feature {
    const char* name;
    const char* game;
    std::function<void(Fixture&)> script;
    std::function<void(Fixture&)> run;
    std::function<void(Fixture&)> check;
};

const QList<Feature>& features() {
    static const QList<Feature> list = {
        {.name = "map dialog opening: map, gametype and map files",
         .game = "cod2",
         .script =
             [](Fixture& t) {
                 t.f.server.on("mapname", variable("mapname", "mp_mine"));
                 t.f.server.on("g_gametype", variable("g_gametype", "ctf"));
                 t.f.server.on("dir maps/mp d3dbsp", "Directory of maps/mp\n---------------\n"
                                                     "mp_mine.d3dbsp\nmp_toujane.d3dbsp\n\n");
             },
         .run = [](Fixture& t) { QVERIFY(t.open(true)); },
         .check =
             [](Fixture& t) {
                 QCOMPARE(t.dialog->lblMapInfo->text(), "mp_mine (ctf)");
                 QCOMPARE(texts(t.dialog->Rotation()->lstMaps), QStringList({"mp_mine", "mp_toujane"}));
             }},
        {.name = "map dialog opening: the Black Ops state listing",
         .game = "cod7",
         .script = [](Fixture& t) { t.f.server.on("dvarlist", listing()); },
         .run = [](Fixture& t) { QVERIFY(t.open(true)); },
         .check =
             [](Fixture& t) {
                 QCOMPARE(t.dialog->lblMapInfo->text(), "mp_nuked (Nuketown) (tdm)");
                 QCOMPARE(playlistPage(t)->lblPlaylistInfo->text(),
                          "Current: Regular - Free For All (12 Players)");
                 QCOMPARE(rowTexts(playlistPage(t)->ExclusionRows()), kFixtureRows);
             }},
        {.name = "Start Playlist reads the playlist back",
         .game = "cod7",
         .script =
             [](Fixture& t) {
                 t.f.server.on("playlist 30", "");
                 t.f.server.on("playlist", "\"playlist\" is:\"30^7\" default:\"1^7\"\n");
             },
         .run =
             [](Fixture& t) {
                 QVERIFY(t.open());
                 PlaylistPage* page = playlistPage(t);
                 page->ShowPlaylistName("33");
                 page->tvPlaylist->setCurrentItem(playlistNode(page->tvPlaylist, "L30"));
                 t.click("cmdPlaylistPlay");
                 QVERIFY(t.f.settle()); // the switch's steps, on the stepped clock
                 QVERIFY(QTest::qWaitFor([&] { return !t.dialog->Busy(); }, 10000));
             },
         .check =
             [](Fixture& t) {
                 QCOMPARE(t.f.server.commands(),
                          QList<QByteArray>({"playlist 30", "map_rotate", "playlist"}));
                 QCOMPARE(playlistPage(t)->lblPlaylistInfo->text(),
                          "Current: Hardcore - Team Tactical (18 Players)");
             }},
        {.name = "a double-clicked playlist is shown once the server answered",
         .game = "cod7",
         .script = [](Fixture& t) { t.f.server.on("playlist 33", "Loading playlist\n"); },
         .run =
             [](Fixture& t) {
                 QVERIFY(t.open());
                 PlaylistPage* page = playlistPage(t);
                 page->ShowPlaylistName("30");
                 page->tvPlaylist_DblClick(playlistNode(page->tvPlaylist, "L33"));
                 QVERIFY(QTest::qWaitFor([&] { return !t.dialog->Busy(); }, 10000));
             },
         .check =
             [](Fixture& t) {
                 QCOMPARE(t.f.server.commands(), QList<QByteArray>({"playlist 33", "map_rotate"}));
                 QCOMPARE(playlistPage(t)->lblPlaylistInfo->text(),
                          "Current: Regular - Free For All (12 Players)");
             }},
        {.name = "the map rotation read into the manual rotation",
         .game = "cod4",
         .script =
             [](Fixture& t) {
                 t.f.server.on("sv_maprotation",
                               "\"sv_maprotation\" is: \"gametype war map mp_crash \" default: \"\"\n");
             },
         .run =
             [](Fixture& t) {
                 QVERIFY(t.open());
                 t.click("ckMapRotationManual");
                 t.click("cmdRotation");
             },
         .check =
             [](Fixture& t) {
                 QCOMPARE(t.f.server.commands(), QList<QByteArray>{"sv_maprotation"});
                 QCOMPARE(t.dialog->Rotation()->txtRetrieveRotation->toPlainText(),
                          "gametype war map mp_crash ");
             }},
        {.name = "Retrieve configs",
         .game = "cod4",
         .script =
             [](Fixture& t) {
                 t.f.server.on("dir / cfg", "Directory of cfg\n---------------\nmyserver.cfg\ndefault.cfg\n"
                                            "---------------\nwar.cfg\n");
             },
         .run =
             [](Fixture& t) {
                 t.f.main->MDIForm_Load();
                 RibbonBar* bar = t.f.main->GetRibbonBar();
                 bar->executeControl(bar->findControl(2042));
                 // The list is read from the answer.
                 QVERIFY(t.f.settle());
             },
         .check =
             [](Fixture& t) {
                 QCOMPARE(t.f.server.commands(), QList<QByteArray>{"dir / cfg"});
                 QCOMPARE(t.f.main->GetRibbonBar()->findControl(2041, RibbonKind::ComboBox)->listItems(),
                          QStringList({"myserver.cfg", "war.cfg"}));
             }},
    };
    return list;
}

} // namespace

class tst_RepliesKeepTheConsole : public QObject {
    Q_OBJECT
private slots:
    void statusReplyStaysInTheConsole_data();
    void statusReplyStaysInTheConsole();
};

void tst_RepliesKeepTheConsole::statusReplyStaysInTheConsole_data() {
    QTest::addColumn<int>("feature");
    for (qsizetype i = 0; i < features().size(); ++i)
        QTest::newRow(features()[i].name) << int(i);
}

void tst_RepliesKeepTheConsole::statusReplyStaysInTheConsole() {
    QFETCH(int, feature);
    const Feature& f = features()[feature];
    Fixture t(true, false, QString::fromLatin1(f.game));
    t.stepWaits(); // what is shown afterwards, not when
    t.f.server.on("status", kStatusReply);
    f.script(t);

    // The admin asks for the status in the console and reads it.
    t.f.window->Connection()->SendCommand("status");
    QVERIFY(t.f.settle());
    const QString before = t.f.window->Features().txtConsole->toPlainText();
    QVERIFY2(before.contains("Sniper"), qPrintable(before));
    t.f.server.clearReceived();

    f.run(t);
    if (QTest::currentTestFailed()) return;
    QVERIFY(t.f.settle());

    // Everything it showed is still there, at its place.
    const QString after = t.f.window->Features().txtConsole->toPlainText();
    QVERIFY2(after.startsWith(before), qPrintable(after));
    f.check(t);
}

QTEST_MAIN(tst_RepliesKeepTheConsole)
#include "tst_RepliesKeepTheConsole.moc"
