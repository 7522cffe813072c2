// The Black Ops map dialog's playlists against the fake game server:
// Start Playlist and the double-click with what they send and show, one
// action at a time, Start Playlist cut off, and the playlist exclusions
// edited and sent.
#include "CoD7MapsFixture.h"
#include "PromptScript.h"
#include "dialogs/maps/Playlists.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSub.h"

#include <QTreeWidget>

namespace {

// The tree's node of a key ("L30", "REGULAR").
QTreeWidgetItem* node(QTreeWidget* tree, const QString& key) {
    // The search covers two levels, the categories and their children, and compares the key stored
    // under Qt::UserRole in column 0, not the visible text. An unknown key gives a null pointer,
    // which the callers here do not expect, so a test must name a key the tree has.
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = tree->topLevelItem(i);
        if (root->data(0, Qt::UserRole).toString() == key) return root;
        for (int j = 0; j < root->childCount(); ++j)
            if (root->child(j)->data(0, Qt::UserRole).toString() == key) return root->child(j);
    }
    return nullptr;
}

// A double-click with the mouse on a node, shown first on its page.
void doubleClickNode(QTreeWidget* tree, QTreeWidgetItem* item) {
    // The steps before the click are needed because visualItemRect gives a usable rectangle only
    // for an item that is laid out and visible: its page is brought to the front, its category
    // opened, the item scrolled into view and the pending events handled. Without them the click
    // could land on no item at all.
    auto* tabs = tree->window()->findChild<QTabWidget*>("tc1");
    tabs->setCurrentWidget(tabs->findChild<QWidget*>("tcpPlaylist"));
    if (item->parent()) item->parent()->setExpanded(true);
    tree->scrollToItem(item);
    QCoreApplication::processEvents();
    const QPoint at = tree->visualItemRect(item).center();
    // A plain click comes first, as with a real mouse, and both go to the viewport, because the
    // rectangle is in the viewport's coordinates.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

// Walks through the buttons at every depth of the dialog and returns the names of those enabled,
// so an empty list means that none can be pressed, and a failed comparison names the culprit.
QStringList enabledButtons(const QDialog* dialog) {
    QStringList on;
    for (const QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->isEnabled()) on << b->objectName();
    return on;
}

// The gap between two datagrams the server received, on the fixture's clock
// (see FakeGameServer::gap).
qint64 gap(Fixture& t, int from, int to) {
    t.receivedAt(to); // settles a stepped run
    return t.f.server.gap(from, to);
}

} // namespace

// Most tests script the fake server's replies, open the dialog, act, and compare the exact
// commands received. Where a test is about the middle of an action, t.meanwhile plants a callback
// before the click. Most timed tests step their waits; in three of them one data row runs in real
// time, to check the pacing against the clock.
class tst_CoD7Playlists : public QObject {
    Q_OBJECT
private slots:
    void reaimedWindowGetsNothingOfTheAction_data();
    void reaimedWindowGetsNothingOfTheAction();
    void startPlaylist_data();
    void startPlaylist();
    void cutOffPlaylistPlayIsNamedOnce_data();
    void cutOffPlaylistPlayIsNamedOnce();
    void startPlaylistNeedsAPlaylist_data();
    void startPlaylistNeedsAPlaylist();
    void doubleClick_data();
    void doubleClick();
    void doubleClickOnACategory();
    void addingRows_data();
    void addingRows();
    void deleteRemovesTheSelectedRow();
    void exclusionCommands_data();
    void exclusionCommands();
    void applyAgainstTheFake_data();
    void applyAgainstTheFake();
    void appliedExclusionsComeBackOnReopening();
    void unreadExclusionsAreNotReplacedUnasked_data();
    void unreadExclusionsAreNotReplacedUnasked();
};

// A change of two steps whose window is aimed at another server before the
// second: the second server gets nothing of it, and the console names the
// step that was not sent.
void tst_CoD7Playlists::reaimedWindowGetsNothingOfTheAction_data() {
    // A value starting with L is the key of a playlist's node and is double-clicked; the others
    // are names of buttons.
    QTest::addColumn<QString>("action");    // a button, or a playlist's node double-clicked
    QTest::addColumn<QByteArray>("first");  // what the first server gets
    QTest::addColumn<QByteArray>("second"); // the step that reaches no server
    QTest::newRow("a map after a gametype")
        << "cmdHavoc" << QByteArray("g_gametype sab") << QByteArray("map mp_havoc");
    QTest::newRow("Start Playlist") << "cmdPlaylistPlay" << QByteArray("playlist 30")
                                    << QByteArray("map_rotate");
    QTest::newRow("a playlist double-clicked")
        << "L33" << QByteArray("playlist 33") << QByteArray("map_rotate");
}

void tst_CoD7Playlists::reaimedWindowGetsNothingOfTheAction() {
    QFETCH(QString, action);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    BlackOps t;
    t.stepWaits();
    // The double-click's switch is not answered before the window is aimed
    // elsewhere.
    t.f.server.on("playlist 33", QList<FakeGameServer::Reply>{});
    QVERIFY(t.open());
    // A second fake server, with a port of its own, takes the place of the server the window is
    // aimed at next, so it can be seen which of the two gets a command.
    FakeGameServer other;
    PlaylistPage* page = t.page();
    // The gametype and the selected playlist are set for all rows, though a row's action uses no
    // more than one of them; this keeps the test body free of cases.
    t.dialog->cbChangeGametype->setCurrentText("sab");
    page->tvPlaylist->setCurrentItem(node(page->tvPlaylist, "L30"));
    // Disconnect, the other server's port, Connect. What the console said
    // before the connect is kept here: the connect begins it anew.
    QString said;
    // 400 ms after the action starts, the first command is out and the second still waits for its
    // turn. The callback has to be planted before the click that starts the action.
    t.meanwhile(400, [&] {
        t.f.window->Run(WindowOperation::Disconnect);
        said = t.f.window->Features().txtConsole->toPlainText();
        FieldsOf(t.f.window).txtServerPORT->setText(QString::number(other.port()));
        // An hour (3600 * 1000 ms) keeps this timer from coming due again while the test runs.
        ConnectTimer(t.f.window->Connection()).setInterval(3600 * 1000);
        t.f.window->Run(WindowOperation::Connect);
    });
    // No button used here has a name that begins with a capital L, so the first letter is enough
    // to tell the two kinds of action apart.
    if (action.startsWith('L'))
        doubleClickNode(page->tvPlaylist, node(page->tvPlaylist, action));
    else
        t.click(action.toLatin1().constData());
    // The stepped time moves past the re-aiming before what is due after it.
    t.f.advance(600);
    QVERIFY(t.f.settle());
    QTRY_VERIFY_WITH_TIMEOUT(!t.dialog->Busy(), 10000);

    QCOMPARE(sentTexts(t.f.server.commands()), QStringList{QString::fromLatin1(first)});
    // The new connection may send questions of its own, so the second server's list need not be
    // empty. The check is that none of the action's commands is in it, nor the bare "playlist"
    // that Start Playlist ends with.
    const QList<QByteArray> reached = other.commands();
    for (const QByteArray& command : {first, second, QByteArray("playlist")})
        QVERIFY2(!reached.contains(command), command.constData());
    // The note may have been written before or after the connect cleared the console, so both
    // texts are searched together, with their line ends made alike.
    const QString console =
        QString(said + "\n" + t.f.window->Features().txtConsole->toPlainText()).replace("\r\n", "\n");
    // The note must carry the first server's port: it names the connection the command was meant
    // for, not the one the window has now.
    const QString notSent = QString("] %1\nNot sent: the connection to 127.0.0.1:%2 was closed.")
                                .arg(QString::fromLatin1(second))
                                .arg(t.f.server.port());
    QVERIFY2(console.contains(notSent), qPrintable(console));
}

void tst_CoD7Playlists::startPlaylist_data() {
    QTest::addColumn<QByteArray>("reply"); // to the bare "playlist"; empty: none
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("realTime"); // the start that proves its pacing on the clock
    const QString before = "Current: Regular - Free For All (12 Players)";
    // The reply's value is 30^7, a number followed by a colour code. The code must be dropped for
    // the playlist to be recognised as 30, which the label shows as Hardcore - Team Tactical.
    QTest::newRow("the server reports 30") << QByteArray("\"playlist\" is:\"30^7\" default:\"1^7\"\n")
                                           << "Current: Hardcore - Team Tactical (18 Players)" << true;
    // The value is again 30, but it belongs to mapname. The variable's name must be checked too,
    // so the label keeps what it showed before.
    QTest::newRow("a reply naming another variable")
        << QByteArray("\"mapname\" is:\"30^7\" default:\"1^7\"\n") << before << false;
    QTest::newRow("no reply") << QByteArray() << before << false;
}

void tst_CoD7Playlists::startPlaylist() {
    QFETCH(QByteArray, reply);
    QFETCH(QString, label);
    QFETCH(bool, realTime);
    BlackOps t;
    if (!realTime) t.stepWaits();
    if (!reply.isEmpty()) t.f.server.on("playlist", reply);
    t.f.server.on("playlist 30", "");
    QVERIFY(t.open());
    PlaylistPage* page = t.page();
    // The label starts on playlist 33, the text in "before", so a change to 30 can be seen and a
    // missing change as well.
    page->ShowPlaylistName("33");
    page->tvPlaylist->setCurrentItem(node(page->tvPlaylist, "L30"));

    // Inside the waits: every button is off and a double-click sends nothing.
    QStringList enabledDuring;
    // -1 is a count that can never be received. Should the callback not run at all, enabledDuring
    // would still be empty as expected, and this value is what makes the test fail.
    int sentAtDoubleClick = -1;
    t.meanwhile(400, [&] {
        enabledDuring = enabledButtons(t.dialog.get());
        doubleClickNode(page->tvPlaylist, node(page->tvPlaylist, "L9"));
        sentAtDoubleClick = int(t.f.server.received().size());
    });

    t.click("cmdPlaylistPlay");
    if (t.stepped) QVERIFY(t.f.settle());
    QTRY_VERIFY_WITH_TIMEOUT(!t.dialog->Busy(), 15000);
    QCOMPARE(enabledDuring, QStringList{});
    // At 400 ms just "playlist 30" had gone out. The double-click on L9 came while the action was
    // running and added no command.
    QCOMPARE(sentAtDoubleClick, 1);
    QVERIFY(t.dialog->cmdOK->isEnabled());

    const auto& r = t.f.server.received();
    // Start Playlist has three steps: switch the playlist, rotate the map, and ask the server
    // which playlist it now has. The label follows the answer to the third, not the selection.
    QCOMPARE(t.f.server.commands(), QList<QByteArray>({"playlist 30", "map_rotate", "playlist"}));
    for (const auto& d : r)
        QVERIFY(d.cod7Form);
    // The rotation leaves once the switch's reply is in.
    QVERIFY2(gap(t, 0, 1) >= 100 && gap(t, 0, 1) <= 1500, QByteArray::number(gap(t, 0, 1)));
    // At least 3.6 s pass between map_rotate and the question, time in which the server loads the
    // map. An earlier question could go unanswered.
    QVERIFY2(gap(t, 1, 2) >= 3600, QByteArray::number(gap(t, 1, 2)));
    QCOMPARE(page->lblPlaylistInfo->text(), label);
}

void tst_CoD7Playlists::cutOffPlaylistPlayIsNamedOnce_data() {
    QTest::addColumn<QString>("cut"); // "Escape" or "Disconnect"
    QTest::addColumn<int>("atMs");    // after the click
    QTest::addColumn<QList<QByteArray>>("sent");
    QTest::addColumn<QStringList>("notes"); // "<command>|<why>"; %1: the server's port
    // The %1 stays in the text until the test fills in the server's port, which is not known when
    // the rows are built.
    const QString lost = "the connection to 127.0.0.1:%1 was closed.";
    // At 400 ms the switch is sent and map_rotate is still waiting, so map_rotate is what the
    // console has to name. At 2500 ms, in the last row, both are out and no note is expected.
    QTest::newRow("Escape in the second after the switch")
        << "Escape" << 400 << QList<QByteArray>{"playlist 30"}
        << QStringList{"map_rotate|its window was closed."};
    QTest::newRow("Disconnect in that second")
        << "Disconnect" << 400 << QList<QByteArray>{"playlist 30"} << QStringList{"map_rotate|" + lost};
    // All that is left is the read of the playlist: it ends without a word.
    QTest::newRow("Escape while the server loads the map")
        << "Escape" << 2500 << QList<QByteArray>{"playlist 30", "map_rotate"} << QStringList{};
}

// Start Playlist cut off by the dialog's close or a Disconnect: the dialog
// goes at once, nothing more goes out, and the console names what did not
// go once.
void tst_CoD7Playlists::cutOffPlaylistPlayIsNamedOnce() {
    QFETCH(QString, cut);
    QFETCH(int, atMs);
    QFETCH(QList<QByteArray>, sent);
    QFETCH(QStringList, notes);
    BlackOps t;
    t.stepWaits();
    t.f.server.on("playlist 30", "");
    t.f.server.on("playlist", "\"playlist\" is:\"30^7\" default:\"1^7\"\n");
    QVERIFY(t.open());
    PlaylistPage* page = t.page();
    page->ShowPlaylistName("33");
    page->tvPlaylist->setCurrentItem(node(page->tvPlaylist, "L30"));
    bool goneAtOnce = false;
    // The callback runs inside the action's waits. goneAtOnce is read right after the Escape key,
    // so a dialog that hid itself only later would fail; in the Disconnect row the dialog's
    // visibility is not looked at.
    t.meanwhile(atMs, [&] {
        if (cut == "Escape")
            QTest::keyClick(t.dialog.get(), Qt::Key_Escape);
        else
            t.f.window->Run(WindowOperation::Disconnect);
        goneAtOnce = cut == "Disconnect" || !t.dialog->isVisible();
    });
    t.click("cmdPlaylistPlay");
    QVERIFY(t.f.settle());
    // Ten more seconds go past on the stepped clock, longer than all the waits of Start Playlist
    // together. A step left pending after the cut would come due now and show up in the commands.
    t.f.advance(10000);
    QVERIFY(goneAtOnce);
    QVERIFY(!t.dialog->Busy());
    QCOMPARE(t.f.server.commands(), sent);
    for (QString& note : notes)
        note = note.arg(t.f.server.port());
    // The whole list of notes is compared, so a command named twice fails just as one not named at
    // all.
    QCOMPARE(notSentNotes(t.console()), notes);
    // The closing question was never answered, so the label still shows playlist 33, as set before
    // the click.
    QCOMPARE(page->lblPlaylistInfo->text(), "Current: Regular - Free For All (12 Players)");
}

void tst_CoD7Playlists::startPlaylistNeedsAPlaylist_data() {
    QTest::addColumn<QString>("selected"); // a node key; empty: none
    // A category can be selected like a playlist but has no number to send, so it must lead to the
    // same message as no selection.
    QTest::newRow("the Regular category") << "REGULAR";
    QTest::newRow("nothing selected") << "";
}

void tst_CoD7Playlists::startPlaylistNeedsAPlaylist() {
    QFETCH(QString, selected);
    BlackOps t;
    QVERIFY(t.open());
    PlaylistPage* page = t.page();
    if (!selected.isEmpty()) page->tvPlaylist->setCurrentItem(node(page->tvPlaylist, selected));
    // Makes sure the row's starting point is real: opening the dialog must not have selected a
    // node by itself, or the row with nothing selected would test something else.
    QCOMPARE(page->tvPlaylist->selectedItems().size(), selected.isEmpty() ? 0 : 1);
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    t.click("cmdPlaylistPlay");
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, "You have to select a Playlist for changing!");
    QCOMPARE(prompts.last().icon, Prompt::Icon::Warning);
    QCOMPARE(prompts.last().buttons, Prompt::Buttons::Ok);
    QCOMPARE(prompts.last().title, "CoD Vantor");
    // The wait gives a command sent in spite of the warning time to reach the server before its
    // list is checked.
    QTest::qWait(300);
    QVERIFY(t.f.server.received().isEmpty());
    QVERIFY(!t.dialog->Busy());
}

void tst_CoD7Playlists::doubleClick_data() {
    QTest::addColumn<QByteArray>("playlistReply"); // to "playlist 33"; empty: none
    QTest::addColumn<QByteArray>("rotateReply");   // to "map_rotate"; empty: none
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("realTime"); // the double-click that proves its pacing on the clock
    QTest::newRow("a reply to the playlist")
        << QByteArray("Loading playlist\n") << QByteArray() << true << true;
    QTest::newRow("a reply to map_rotate") << QByteArray() << QByteArray("Rotating\n") << true << false;
    // A reply of a mere line end counts as no reply, so the label does not change.
    QTest::newRow("only a line end") << QByteArray() << QByteArray("\n") << false << false;
    QTest::newRow("no reply") << QByteArray() << QByteArray() << false << false;
}

void tst_CoD7Playlists::doubleClick() {
    QFETCH(QByteArray, playlistReply);
    QFETCH(QByteArray, rotateReply);
    QFETCH(bool, shown);
    QFETCH(bool, realTime);
    BlackOps t;
    if (!realTime) t.stepWaits();
    if (!playlistReply.isEmpty()) t.f.server.on("playlist 33", playlistReply);
    if (!rotateReply.isEmpty()) t.f.server.on("map_rotate", rotateReply);
    QVERIFY(t.open());
    PlaylistPage* page = t.page();
    // The label starts on playlist 30 and the double-click is on 33, so the two texts below tell
    // whether the label followed.
    page->ShowPlaylistName("30");
    // Known text is put into the console, so the last check can show both that nothing was added
    // and that nothing was cleared.
    t.f.window->Features().txtConsole->setPlainText("left over");
    doubleClickNode(page->tvPlaylist, node(page->tvPlaylist, "L33"));
    if (t.stepped) QVERIFY(t.f.settle());
    QVERIFY(QTest::qWaitFor([&] { return !t.dialog->Busy(); }, 5000));
    // Unlike Start Playlist, the double-click does not ask for the playlist afterwards. Any reply
    // with text, to either of the two commands, is enough for the label to change.
    QCOMPARE(t.f.server.commands(), QList<QByteArray>({"playlist 33", "map_rotate"}));
    QVERIFY2(gap(t, 0, 1) >= 100 && gap(t, 0, 1) <= 1500, QByteArray::number(gap(t, 0, 1)));
    QCOMPARE(page->lblPlaylistInfo->text(), shown ? "Current: Regular - Free For All (12 Players)"
                                                  : "Current: Hardcore - Team Tactical (18 Players)");
    // The answers came on a channel of their own: the console neither shows
    // them nor loses what it showed.
    QCOMPARE(t.f.window->Features().txtConsole->toPlainText(), QString("left over"));
}

void tst_CoD7Playlists::doubleClickOnACategory() {
    BlackOps t;
    QVERIFY(t.open());
    QTreeWidget* tree = t.page()->tvPlaylist;
    QTreeWidgetItem* regular = node(tree, "REGULAR");
    // The category must be closed at first, otherwise the two double-clicks would be checked the
    // wrong way round. The first opens it and the second closes it, and neither sends a command.
    QVERIFY(!regular->isExpanded());
    doubleClickNode(tree, regular);
    QVERIFY(regular->isExpanded());
    doubleClickNode(tree, regular);
    QVERIFY(!regular->isExpanded());
    QTest::qWait(300);
    QVERIFY(t.f.server.received().isEmpty());
}

void tst_CoD7Playlists::addingRows_data() {
    QTest::addColumn<QString>("map"); // selected in lstPlaylistMaps; empty: nothing
    QTest::addColumn<QString>("gametype");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("message");
    const QString noMap = "Select a map to add!", noGametype = "Select a gametype to add!";
    const QString any = "<any gametype>";
    QTest::newRow("a map") << "mp_array" << any << "cmdPlaylistAddMap" << 1
                           << QStringList{"mp_array|<any gametype>"} << "";
    QTest::newRow("no map selected") << "" << any << "cmdPlaylistAddMap" << 1 << QStringList{} << noMap;
    // The placeholder <any map> is a list entry like the others, but a map row made of it would
    // exclude nothing in particular. It is treated like a missing selection.
    QTest::newRow("<any map> alone") << "<any map>" << any << "cmdPlaylistAddMap" << 1 << QStringList{}
                                     << noMap;
    // The gametype button fills the map side with <any map> whatever the list holds, just as the
    // map button fills the gametype side with <any gametype>.
    QTest::newRow("a gametype") << ""
                                << "sab"
                                << "cmdPlaylistAddGametype" << 1 << QStringList{"<any map>|sab"} << "";
    QTest::newRow("<any gametype> alone")
        << "mp_array" << any << "cmdPlaylistAddGametype" << 1 << QStringList{} << noGametype;
    QTest::newRow("a pair") << "mp_cairo"
                            << "dm"
                            << "cmdPlaylistAddMapGametype" << 1 << QStringList{"mp_cairo|dm"} << "";
    // The pair button accepts one placeholder, and the row then equals the one the single button
    // makes. Two placeholders are refused, with the message about the map.
    QTest::newRow("a pair of a map and any gametype") << "mp_array" << any << "cmdPlaylistAddMapGametype" << 1
                                                      << QStringList{"mp_array|<any gametype>"} << "";
    QTest::newRow("a pair of any map and a gametype")
        << "<any map>"
        << "dm"
        << "cmdPlaylistAddMapGametype" << 1 << QStringList{"<any map>|dm"} << "";
    QTest::newRow("a pair of both placeholders")
        << "<any map>" << any << "cmdPlaylistAddMapGametype" << 1 << QStringList{} << noMap;
    QTest::newRow("a pair without a map") << ""
                                          << "dm"
                                          << "cmdPlaylistAddMapGametype" << 1 << QStringList{} << noMap;
    // Rows are not checked against those already there: two clicks give two equal rows.
    QTest::newRow("the same map twice")
        << "mp_villa" << any << "cmdPlaylistAddMap" << 2
        << QStringList{"mp_villa|<any gametype>", "mp_villa|<any gametype>"} << "";
}

void tst_CoD7Playlists::addingRows() {
    QFETCH(QString, map);
    QFETCH(QString, gametype);
    QFETCH(QString, button);
    QFETCH(int, clicks);
    QFETCH(QStringList, rows);
    QFETCH(QString, message);
    BlackOps t;
    QVERIFY(t.open());
    PlaylistPage* page = t.page();
    if (!map.isEmpty()) t.select(page->lstPlaylistMaps, map);
    page->cbPlaylistGametype->setCurrentText(gametype);
    // Setting a text that a fixed combo box does not offer leaves it unchanged without a word.
    // This check stops the row here instead of letting it run with another gametype.
    QCOMPARE(page->cbPlaylistGametype->currentText(), gametype);
    PromptScript prompts;
    if (!message.isEmpty()) prompts.answer(Prompt::Answer::Ok);
    for (int i = 0; i < clicks; ++i)
        t.click(button.toLatin1().constData());
    // rowTexts gives the rows as "map|gametype", the form used in the data above. They are
    // compared after the last click, so the refused additions must also leave the list empty.
    QCOMPARE(rowTexts(page->ExclusionRows()), rows);
    if (message.isEmpty()) {
        QVERIFY(prompts.asked().isEmpty());
    } else {
        QCOMPARE(prompts.asked().size(), 1);
        QCOMPARE(prompts.last().text, message);
        QCOMPARE(prompts.last().title, "Error");
        QCOMPARE(prompts.last().icon, Prompt::Icon::Critical);
        QCOMPARE(prompts.last().buttons, Prompt::Buttons::Ok);
    }
    // Adding rows changes the dialog's list alone; the server hears of it only through Apply.
    QVERIFY(t.f.server.received().isEmpty());
}

void tst_CoD7Playlists::deleteRemovesTheSelectedRow() {
    BlackOps t;
    QVERIFY(t.open());
    PlaylistPage* page = t.page();
    for (const char* map : {"mp_array", "mp_cairo", "mp_duga"})
        page->AddExclusionRow({map, "<any gametype>"});
    QTreeWidget* list = page->lvPlaylistExclusions;
    // Index 1 is the middle row, mp_cairo, so its two neighbours show that neither the first nor
    // the last row was taken instead.
    list->setCurrentItem(list->topLevelItem(1));
    t.click("cmdPlaylistDelete");
    QCOMPARE(rowTexts(page->ExclusionRows()),
             QStringList({"mp_array|<any gametype>", "mp_duga|<any gametype>"}));
    // Clearing the selection does not clear the tree's current item. The second click must go by
    // the selection and leave both remaining rows alone.
    list->clearSelection();
    t.click("cmdPlaylistDelete");
    QCOMPARE(page->ExclusionRows().size(), 2);
}

void tst_CoD7Playlists::exclusionCommands_data() {
    QTest::addColumn<QStringList>("rows"); // "map|gametype"
    QTest::addColumn<QStringList>("commands");
    // The four rows become three commands. The two rows with any gametype share one, mp_array
    // mp_nuked, the row with any map gives sab, and the pair is turned round: mp_cairo|dm is sent
    // as "dm mp_cairo".
    QTest::newRow("one of each kind and a second map")
        << QStringList{"mp_array|<any gametype>", "<any map>|sab", "mp_cairo|dm", "mp_nuked|<any gametype>"}
        << QStringList{"playlist_excludeMap mp_array mp_nuked", "playlist_excludeGametype sab",
                       "playlist_excludeGametypeMap dm mp_cairo"};
    // A kind without rows still gets its command, with a quoted empty value. Leaving it out would
    // keep the server's old exclusions of that kind.
    QTest::newRow("no rows") << QStringList{}
                             << QStringList{"playlist_excludeMap \"\"", "playlist_excludeGametype \"\"",
                                            "playlist_excludeGametypeMap \"\""};
    // Doubles are passed on as they are, and the names keep the order of the rows.
    QTest::newRow("only maps, one twice")
        << QStringList{"mp_villa|<any gametype>", "mp_array|<any gametype>", "mp_villa|<any gametype>"}
        << QStringList{"playlist_excludeMap mp_villa mp_array mp_villa", "playlist_excludeGametype \"\"",
                       "playlist_excludeGametypeMap \"\""};
    QTest::newRow("pairs in row order")
        << QStringList{"mp_array|sd", "mp_nuked|dm"}
        << QStringList{"playlist_excludeMap \"\"", "playlist_excludeGametype \"\"",
                       "playlist_excludeGametypeMap sd mp_array dm mp_nuked"};
    // Four of the five rows are dropped: one excludes nothing in particular, and the others hold a
    // semicolon, a quote or a blank, which would end the value or split it on the server's command
    // line. The row after them must still be sent.
    QTest::newRow("two placeholders and unsafe names go nowhere")
        << QStringList{"<any map>|<any gametype>", "mp_x;quit|<any gametype>", "<any map>|dm \"x",
                       "mp_a b|sd", "mp_array|<any gametype>"}
        << QStringList{"playlist_excludeMap mp_array", "playlist_excludeGametype \"\"",
                       "playlist_excludeGametypeMap \"\""};
}

void tst_CoD7Playlists::exclusionCommands() {
    QFETCH(QStringList, rows);
    QFETCH(QStringList, commands);
    QList<ExclusionRow> list;
    // The text is cut at the first bar: what stands before it is the map, and everything after it
    // is the gametype.
    for (const QString& row : rows)
        list.append({row.section('|', 0, 0), row.section('|', 1)});
    QCOMPARE(ExclusionCommands(list), commands);
}

void tst_CoD7Playlists::applyAgainstTheFake_data() {
    QTest::addColumn<bool>("loaded"); // the rows the opening read from the server
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<QByteArray>>("commands");
    QTest::addColumn<bool>("realTime"); // the Apply that proves its pacing on the clock
    QTest::newRow("one of each kind and a second map")
        << false
        << QStringList{"mp_array|<any gametype>", "<any map>|sab", "mp_cairo|dm", "mp_nuked|<any gametype>"}
        << QList<QByteArray>{"playlist_excludeMap mp_array mp_nuked", "playlist_excludeGametype sab",
                             "playlist_excludeGametypeMap dm mp_cairo"}
        << true;
    QTest::newRow("no rows") << false << QStringList{}
                             << QList<QByteArray>{"playlist_excludeMap \"\"", "playlist_excludeGametype \"\"",
                                                  "playlist_excludeGametypeMap \"\""}
                             << false;
    QTest::newRow("only map rows") << false
                                   << QStringList{"mp_hanoi|<any gametype>", "mp_duga|<any gametype>"}
                                   << QList<QByteArray>{"playlist_excludeMap mp_hanoi mp_duga",
                                                        "playlist_excludeGametype \"\"",
                                                        "playlist_excludeGametypeMap \"\""}
                                   << false;
    // The test adds no row here. The expected commands give back what the opening read, so Apply
    // without any change must leave the server's exclusions as they were.
    QTest::newRow("the rows read at opening")
        << true << QStringList{}
        << QList<QByteArray>{"playlist_excludeMap \"\"", "playlist_excludeGametype sab dom",
                             "playlist_excludeGametypeMap sd mp_array dm mp_nuked"}
        << false;
}

void tst_CoD7Playlists::applyAgainstTheFake() {
    QFETCH(bool, loaded);
    QFETCH(QStringList, rows);
    QFETCH(QList<QByteArray>, commands);
    QFETCH(bool, realTime);
    BlackOps t;
    if (!realTime) t.stepWaits();
    QVERIFY(t.open(loaded));
    PlaylistPage* page = t.page();
    for (const QString& row : rows)
        page->AddExclusionRow({row.section('|', 0, 0), row.section('|', 1)});
    // Taken before the click and compared at the end, because Apply must send the list without
    // altering it.
    const QList<ExclusionRow> before = page->ExclusionRows();
    // Opened without reading the server, Apply asks before it replaces.
    PromptScript prompts;
    // Answered beforehand, as the question comes up during the click. With the exclusions read at
    // opening, no question may come, and none is prepared.
    if (!loaded) prompts.answer(Prompt::Answer::Yes);
    t.click("cmdPlaylistApply");
    if (!t.stepped) QTRY_VERIFY_WITH_TIMEOUT(!t.dialog->Busy(), 10000);
    // Read as soon as the dialog can be used again, so that the time since the third command can
    // be measured below.
    const qint64 usable = t.elapsed();
    QCOMPARE(prompts.asked().size(), loaded ? 0 : 1);
    QVERIFY(!t.dialog->Busy());
    QCOMPARE(t.f.server.commands(), commands);
    // Three commands have two gaps, 0 to 1 and 1 to 2, each of about a second.
    for (int i = 0; i < 2; ++i)
        QVERIFY2(gap(t, i, i + 1) >= 900 && gap(t, i, i + 1) <= 1500, QByteArray::number(gap(t, i, i + 1)));
    // The dialog stays busy for about a second after the third command too. This way a second
    // Apply, or another action, can't follow on its heels.
    const qint64 after = usable - t.receivedAt(2);
    QVERIFY2(after >= 900 && after <= 1600, QByteArray::number(after));
    QCOMPARE(page->ExclusionRows(), before);
}

void tst_CoD7Playlists::appliedExclusionsComeBackOnReopening() {
    BlackOps t;
    // Has to come before open, like the other settings of the waits.
    t.stepWaits(); // what Apply set and the load reads back, not when
    QVERIFY(t.open());
    for (const char* row :
         {"mp_array|<any gametype>", "<any map>|sab", "mp_cairo|dm", "mp_nuked|<any gametype>"})
        t.page()->AddExclusionRow({QString(row).section('|', 0, 0), QString(row).section('|', 1)});
    PromptScript prompts; // opened without reading: Apply asks
    prompts.answer(Prompt::Answer::Yes);
    t.click("cmdPlaylistApply");
    QVERIFY(t.f.settle());
    const QList<QByteArray> sent = t.f.server.commands();
    // Checked here because the loop below builds the server's listing from these commands, and a
    // missing one would leave a variable out of it.
    QCOMPARE(sent.size(), 3);

    // The server lists the three values as Apply set them.
    QByteArray lines;
    // Turns a command back into a line of the listing. In "playlist_excludeMap mp_array mp_nuked"
    // the first blank is at 19: the 19 characters before it are the name, and the rest is the
    // value to be quoted.
    for (const QByteArray& command : sent) {
        const qsizetype blank = command.indexOf(' ');
        QByteArray value = command.mid(blank + 1);
        // The two quotes of an empty value are taken off, as the line below adds its own;
        // otherwise the listing would show four quotes in a row.
        if (value == "\"\"") value.clear();
        lines += "         " + command.left(blank) + " \"" + value + "\"\n";
    }
    t.f.server.on("dvarlist", listing(lines));
    // The first dialog has to go before a new one is opened, so that the rows can come only from
    // the server's listing and not from the old list.
    t.dialog.reset();
    QVERIFY(t.open(true));
    // The rows return grouped by variable, maps first, then gametypes, then pairs. mp_nuked was
    // added last and now stands second; the order between kinds is not kept on the server.
    QCOMPARE(
        rowTexts(t.page()->ExclusionRows()),
        QStringList({"mp_array|<any gametype>", "mp_nuked|<any gametype>", "<any map>|sab", "mp_cairo|dm"}));
}

void tst_CoD7Playlists::unreadExclusionsAreNotReplacedUnasked_data() {
    QTest::addColumn<QString>("opening");  // "listing", "long listing", "no reply" or "not connected"
    QTest::addColumn<QByteArray>("lines"); // the state lines the listing holds
    QTest::addColumn<QString>("notice");   // empty: none shown
    QTest::addColumn<QString>("answer");   // "Yes" or "No"; empty: no question expected
    QTest::addColumn<QList<QByteArray>>("commands");
    // A proper listing with known variables but without the three for exclusions. A reply as such
    // is not enough: each variable that is missing must be named in the notice.
    const QByteArray noExclusions = "S R      g_gametype \"tdm\"\n"
                                    "S        mapname \"mp_nuked\"\n"
                                    "  R      playlist_enabled \"1\"\n"
                                    "         playlist \"33\"\n";
    const QString three = "Not read from the server: playlist_excludeMap, playlist_excludeGametype, "
                          "playlist_excludeGametypeMap";
    const QString four = "Not read from the server: mapname, playlist_excludeMap, playlist_excludeGametype, "
                         "playlist_excludeGametypeMap";
    // The admin's one row on top of what was read.
    const QList<QByteArray> mine = {"playlist_excludeMap mp_villa", "playlist_excludeGametype \"\"",
                                    "playlist_excludeGametypeMap \"\""};
    // The state lines are cut off just before playlist_excludeGametype, so playlist_excludeMap is
    // read and the two after it are not, like a reply that ended too early.
    QByteArray cut = kStateLines;
    cut.truncate(cut.indexOf("         playlist_excludeGametype "));
    QByteArray noMapname = kStateLines;
    noMapname.replace("S        mapname \"mp_nuked\"\n", "");

    QTest::newRow("filler without the exclusion lines, No")
        << "long listing" << noExclusions << three << "No" << QList<QByteArray>{};
    QTest::newRow("filler without the exclusion lines, Yes")
        << "long listing" << noExclusions << three << "Yes" << mine;
    QTest::newRow("a listing that stops after playlist_excludeMap")
        << "listing" << cut
        << "Not read from the server: playlist_excludeGametype, playlist_excludeGametypeMap"
        << "No" << QList<QByteArray>{};
    // All three exclusion variables are in this listing, yet the missing mapname alone brings up
    // the notice and makes Apply ask.
    QTest::newRow("no mapname") << "listing" << noMapname << "Not read from the server: mapname"
                                << "No" << QList<QByteArray>{};
    QTest::newRow("no reply") << "no reply" << QByteArray() << four << "No" << QList<QByteArray>{};
    QTest::newRow("not connected at opening") << "not connected" << QByteArray() << four << "Yes" << mine;
    // The full listing holds no map exclusion, so the first command has just the added mp_villa,
    // while the gametypes and pairs read at opening are sent along unchanged.
    const QList<QByteArray> fixture = {"playlist_excludeMap mp_villa", "playlist_excludeGametype sab dom",
                                       "playlist_excludeGametypeMap sd mp_array dm mp_nuked"};
    QTest::newRow("the full fixture") << "listing" << kStateLines << ""
                                      << "" << fixture;
    QTest::newRow("the full fixture behind the filler") << "long listing" << kStateLines << ""
                                                        << "" << fixture;
}

void tst_CoD7Playlists::unreadExclusionsAreNotReplacedUnasked() {
    QFETCH(QString, opening);
    QFETCH(QByteArray, lines);
    QFETCH(QString, notice);
    QFETCH(QString, answer);
    QFETCH(QList<QByteArray>, commands);
    BlackOps t;
    t.stepWaits(); // what is asked and sent, and their spacing on the program's clock
    // The replies have to be set before open, since the opening asks for the listing. For "not
    // connected" none is set, and the dialog opens without reading.
    if (opening == "long listing")
        t.f.server.on("dvarlist", longListing(lines));
    else if (opening == "listing")
        t.f.server.on("dvarlist", listing(lines));
    else if (opening == "no reply")
        t.f.server.on("dvarlist", QList<FakeGameServer::Reply>{});
    QVERIFY(t.open(opening != "not connected"));
    PlaylistPage* page = t.page();
    // isVisibleTo asks whether the label would show if its page did, so the check holds even while
    // another tab is in front.
    QCOMPARE(page->lblExclusionsNotRead->isVisibleTo(page), !notice.isEmpty());
    QCOMPARE(page->lblExclusionsNotRead->text(), notice);

    // One row is added by hand in all cases, so the list is never empty and a refused Apply has
    // something to lose.
    t.select(page->lstPlaylistMaps, "mp_villa");
    t.click("cmdPlaylistAddMap");
    const QList<ExclusionRow> before = page->ExclusionRows();
    PromptScript prompts;
    // The fixture with all variables present prepares no answer, so a question there would fail
    // the test.
    if (!answer.isEmpty()) prompts.answer(answer == "Yes" ? Prompt::Answer::Yes : Prompt::Answer::No);
    t.click("cmdPlaylistApply");
    QVERIFY(t.f.settle());
    QVERIFY(!t.dialog->Busy());

    if (answer.isEmpty()) {
        QVERIFY(prompts.asked().isEmpty());
    } else {
        QCOMPARE(prompts.asked().size(), 1);
        const Prompt::Request asked = prompts.last();
        QCOMPARE(asked.text, "The server's exclusions were not read at opening. Apply replaces them with "
                             "this list. Apply anyway?");
        QCOMPARE(asked.buttons, Prompt::Buttons::YesNo);
        // No is the preset answer, so pressing Enter without reading does not overwrite exclusions
        // the dialog never saw.
        QCOMPARE(asked.defaultAnswer, std::optional(Prompt::Answer::No));
        QCOMPARE(asked.title, "CoD Vantor");
    }
    QCOMPARE(t.f.server.commands(), commands);
    // After a No the list of commands is empty and the loop does not run; with three commands it
    // compares two gaps.
    for (int i = 0; i + 1 < commands.size(); ++i)
        QVERIFY2(gap(t, i, i + 1) >= 900 && gap(t, i, i + 1) <= 1500, QByteArray::number(gap(t, i, i + 1)));
    // Whatever the answer, the list stays as the admin made it, and so does the notice.
    QCOMPARE(page->ExclusionRows(), before);
    // Even after a Yes the notice stays: it tells what was not read at opening, and sending the
    // list does not change that.
    QCOMPARE(page->lblExclusionsNotRead->text(), notice);
}

QTEST_MAIN(tst_CoD7Playlists)
#include "tst_CoD7Playlists.moc"
