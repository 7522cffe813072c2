// The PunkBuster list's menu and Unban buttons: screenshots, copies, the
// PunkBuster dialogs they open with their fields and presentations, and the
// Punkbuster history rows.
#include "ConnectScript.h"
#include "DrawnText.h"
#include "PromptScript.h"
#include "PunkbusterFixture.h"
#include "ServerWindowFixture.h"
#include "core/Games.h"
#include "platform/Database.h"
#include "punkbuster/frmDialogPlayerlistUnban.h"
#include "punkbuster/frmPunkbusterBanMultiple.h"
#include "punkbuster/frmPunkbusterKickBan.h"
#include "punkbuster/frmPunkbusterPWP.h"
#include "punkbuster/frmPunkbusterUnban.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/RconProtocol.h"
#include "server/frmMainSub.h"
#include "server/frmMainSubTabs.h"
#include "server/players/AutoScreenshots.h"
#include "server/players/PlayerListMenus.h"
#include "server/players/PlayerlistPage.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

using PunkbusterTest::FillPunkBusterList;
using PunkbusterTest::SelectSlot;

namespace {

// The folder can be changed because a window under admin control logs below ProfilesAC instead of
// Profiles.
QString loggingFile(ServerWindowFixture& f, const QString& folder = "Profiles/Test") {
    return f.home.file(folder + "/Logging.mdb");
}

// The list filled from a pb_sv_plist reply, Bob in slot 3 selected.
void prepare(ServerWindowFixture& f, bool connect = true) {
    // The checks in this helper return from the helper alone when they fail; the calling test is
    // marked failed but runs on. With connect false the window stays unconnected while the list is
    // still filled.
    QVERIFY(Database::CreateFromTemplate("Logging.mdb", loggingFile(f)));
    if (connect) f.connectSockets();
    FillPunkBusterList(f.window);
    QCOMPARE(PageOf<PlayerlistPage>(f.window)->lvPlayerlistPB->topLevelItemCount(), 2);
}

// Triggers a menu entry by its object name without opening the menu, so the entry acts on whatever
// row is selected at that moment.
void trigger(ServerWindowFixture& f, const QString& item) {
    auto* action = f.window->findChild<QAction*>(item);
    QVERIFY2(action, qPrintable(item));
    action->trigger();
}

// How long a step that opens no dialog is given to open one.
constexpr int kNoDialogMs = 100;

// Runs a step and looks at the modal dialog it opens, then closes that;
// the dialog's object name, or "" when none opened within waitMs (a
// dialog may open from a later turn of the event loop, which a loaded
// machine reaches late).
QString modalOf(const std::function<void()>& step, const std::function<void(QDialog*)>& look = {},
                int waitMs = 10000) {
    QString seen;
    QTimer probe;
    // The probe polls from the event loop. If the step blocks in the dialog's own loop, the timer
    // still fires there and can close the dialog.
    probe.setInterval(20);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        // Stopped before look runs, so that a look that lets events through is not entered a
        // second time.
        probe.stop();
        seen = dialog->objectName();
        if (look) look(dialog);
        // Rejecting closes the dialog without carrying out its action, and lets a step that waits
        // inside it return.
        dialog->reject();
    });
    // Must start before the step: a step that blocks until its dialog closes would otherwise never
    // come back.
    probe.start();
    step();
    // Returns at once when the dialog was already seen during the step; otherwise it keeps the
    // event loop turning until one opens or waitMs has passed.
    static_cast<void>(QTest::qWaitFor([&] { return !seen.isEmpty(); }, waitMs));
    return seen;
}

// The player a dialog was opened for: slot, GUID, name and address of the
// kick and ban dialog, name and GUID of the power points.
QStringList playerOf(QDialog* d) {
    // The positions differ by dialog: the name is at index 2 for the kick and ban dialog but at
    // index 0 for the power points. For other dialogs the list is empty; the multi-server ban is
    // read through its Player() instead.
    if (auto* k = qobject_cast<frmPunkbusterKickBan*>(d))
        return {k->sClientnumber, k->sGUID, k->sName, k->sAddress};
    if (auto* p = qobject_cast<frmPunkbusterPWP*>(d)) return {p->sName, p->sGUID};
    return {};
}

// The dialog the step opens modal (its name) and the player it was opened for.
QString modalFor(const std::function<void()>& step, QStringList& player) {
    // player is written only when a dialog opens; otherwise it keeps its earlier value.
    return modalOf(step, [&player](QDialog* d) { player = playerOf(d); });
}

} // namespace

// Each private slot is a test of its own, and a slot ending in _data supplies the rows for the one
// it is named after. The tests build their own ServerWindowFixture, so windows, servers and files
// are not shared between them. The clipboard belongs to the application and does outlive a test,
// which is why tests that copy set it first.
class tst_PunkBusterListActions : public QObject {
    Q_OBJECT
private slots:
    void rightClickGivesTheRowsCaptions();
    void screenshotOfTheSelectedRow();
    void copies_data();
    void copies();
    void kickBanDialog_data();
    void kickBanDialog();
    void kickBanDialogStartsAsDesignedEachTime();
    void kickBanNeedsAConnection();
    void kickBanGoesToTheWindowItWasOpenedFrom();
    void banOnMultipleServersStartsWithoutAReason();
    void quotedNameShownWholeAndGivenToTheDialogsWithoutItsQuotes();
    void damagedRowsKeepTheirCellsAndTakeNoGuidBan();
    void powerpoints_data();
    void powerpoints();
    void unbanButtons_data();
    void unbanButtons();
    void historyRows_data();
    void historyRows();
    void limitedWindowWritesUnderProfilesAC();
};

void tst_PunkBusterListActions::rightClickGivesTheRowsCaptions() {
    ServerWindowFixture f;
    prepare(f);
    // The window must be shown, with the player page and its PunkBuster tab in front, or the list
    // would have no row on screen for the mouse to hit.
    f.main->show();
    f.window->findChild<QTabWidget*>("ts1")->setCurrentWidget(PageOf<PlayerlistPage>(f.window));
    PageOf<PlayerlistPage>(f.window)->tsPlayerlist->setCurrentIndex(1);
    QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
    QTreeWidget* list = PageOf<PlayerlistPage>(f.window)->lvPlayerlistPB;
    // The click goes to the viewport because visualItemRect gives viewport coordinates. It lands
    // on the second row while Bob's is selected, so the selection has to move for the captions to
    // be right.
    QTest::mouseClick(list->viewport(), Qt::RightButton, {},
                      list->visualItemRect(list->topLevelItem(1)).center());
    QTRY_VERIFY(f.window->findChild<QMenu*>("mnuPlayerlistPB")->isVisible());
    f.window->findChild<QMenu*>("mnuPlayerlistPB")->hide();
    QCOMPARE(list->selectedItems(), QList<QTreeWidgetItem*>{list->topLevelItem(1)});
    // A name shows as written, "&" included.
    auto caption = [&](const char* item) {
        // Some entries are actions and others are submenus, whose caption is the menu's title. In
        // Qt a "&" in such a text marks a shortcut letter, so the player "A&B" is compared as the
        // text is drawn, not as it is stored.
        if (auto* a = f.window->findChild<QAction*>(item)) return DrawnMnemonicText(a->text());
        return DrawnMnemonicText(f.window->findChild<QMenu*>(item)->title());
    };
    QCOMPARE(caption("mnuPlayerlistPBSS"), QString("Take Screenshot (A&B)"));
    QCOMPARE(caption("mnuPlayerlistPBCopy"), QString("Copy (A&B)"));
    QCOMPARE(caption("mnuPlayerlistPBKickClientnumber"), QString("Clientnumber (5)"));
    QCOMPARE(caption("mnuPlayerlistPBCopyIP"), QString("IP (10.1.1.5:28960)"));
    QCOMPARE(caption("mnuPlayerlistPBKick"), QString("Kick"));
}

void tst_PunkBusterListActions::screenshotOfTheSelectedRow() {
    ServerWindowFixture f;
    prepare(f);
    trigger(f, "mnuPlayerlistPBSS");
    QVERIFY(f.server.waitForDatagrams(1));
    // The list must hold just this one command, for slot 3, Bob's row.
    QCOMPARE(f.server.commands(), QList<QByteArray>{"pb_sv_getss 3"});
    // The slot asked for is also remembered here; the second half of the test checks that it stays
    // when nothing is sent.
    QCOMPARE(f.window->Features().autoScreenshots->PBGetSS, QString("3"));
    // The list emptied while the menu was open: nothing to act on.
    PageOf<PlayerlistPage>(f.window)->lvPlayerlistPB->clear();
    trigger(f, "mnuPlayerlistPBSS");
    // Gives a command sent by mistake time to arrive; counting at once could miss it.
    QTest::qWait(100);
    QCOMPARE(f.server.received().size(), 1);
    QCOMPARE(f.window->Features().autoScreenshots->PBGetSS, QString("3"));
}

void tst_PunkBusterListActions::copies_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("copied");
    // Expected are the cells of Bob's row as listed; the address is copied together with its port.
    QTest::newRow("GUID") << "mnuPlayerlistPBCopyGUID"
                          << "aaaabbbbccccddddeeeeffff00003333";
    QTest::newRow("IP") << "mnuPlayerlistPBCopyIP"
                        << "10.1.1.3:28960";
    QTest::newRow("name") << "mnuPlayerlistPBCopyName"
                          << "Bob";
}

void tst_PunkBusterListActions::copies() {
    QFETCH(QString, item);
    QFETCH(QString, copied);
    ServerWindowFixture f;
    // Left unconnected, since copying reads only the list.
    prepare(f, false);
    // A known text first, so that an entry that copies nothing is noticed instead of passing on
    // what an earlier test left there.
    QApplication::clipboard()->setText("before");
    trigger(f, item);
    QCOMPARE(QApplication::clipboard()->text(), copied);
}

void tst_PunkBusterListActions::kickBanDialog_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("shown"); // of the buttons and fields that a presentation shows or hides
    QTest::addColumn<QList<int>>("tops");   // lblReason, txtReason, cmdCancel
    QTest::addColumn<int>("height");
    // The names must stand in the order in which kickBanDialog looks for them, because the two
    // lists are compared whole.
    const QStringList kick{"lblKickTime", "txtKickTime", "lblPrivateReason", "txtPrivateReason", "cmdKick"};
    const QStringList ban{"lblPrivateReason", "txtPrivateReason", "cmdBan"};
    // A field with its label takes 40 pixels. The kick has the time field on top, so everything
    // sits 40 lower than in the ban (48 against 8, 136 against 96) and the dialog is 169 high
    // instead of 129. The GUID ban has no private reason, so Cancel moves up from 96 to 56 and the
    // height falls to 89. Cancel is 33 above the bottom edge in each case.
    QTest::newRow("kick by slot") << "mnuPlayerlistPBKickClientnumber" << kick << QList<int>{48, 64, 136}
                                  << 169;
    QTest::newRow("kick by name") << "mnuPlayerlistPBKickName" << kick << QList<int>{48, 64, 136} << 169;
    QTest::newRow("ban by slot") << "mnuPlayerlistPBBanClientnumber" << ban << QList<int>{8, 24, 96} << 129;
    QTest::newRow("ban by name") << "mnuPlayerlistPBBanName" << ban << QList<int>{8, 24, 96} << 129;
    QTest::newRow("GUID ban") << "mnuPlayerlistPBGUIDBanBan" << QStringList{"cmdGUIDBan"}
                              << QList<int>{8, 24, 56} << 89;
}

void tst_PunkBusterListActions::kickBanDialog() {
    QFETCH(QString, item);
    QFETCH(QStringList, shown);
    QFETCH(QList<int>, tops);
    QFETCH(int, height);
    ServerWindowFixture f;
    prepare(f);
    // Filled while the dialog is open and compared afterwards, when it has been closed.
    QStringList visible, player;
    QList<int> at;
    int h = 0;
    const QString opened =
        modalOf([&] { trigger(f, item); },
                [&](QDialog* d) {
                    // isVisibleTo asks whether the widget would show with the dialog, so the
                    // result does not depend on the dialog being on screen yet.
                    for (const char* name : {"lblKickTime", "txtKickTime", "lblPrivateReason",
                                             "txtPrivateReason", "cmdKick", "cmdBan", "cmdGUIDBan"})
                        if (d->findChild<QWidget*>(name)->isVisibleTo(d)) visible << name;
                    for (const char* name : {"lblReason", "txtReason", "cmdCancel"})
                        at << d->findChild<QWidget*>(name)->y();
                    h = d->height();
                    player = playerOf(d);
                });
    QCOMPARE(opened, QString("frmPunkbusterKickBan"));
    QCOMPARE(visible, shown);
    QCOMPARE(at, tops);
    QCOMPARE(h, height);
    // Both entries of a pair fill every field: the dialog goes by slot.
    QCOMPARE(player, (QStringList{"3", "aaaabbbbccccddddeeeeffff00003333", "Bob", "10.1.1.3:28960"}));
    // Closing the dialog must leave no other modal window behind.
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_PunkBusterListActions::kickBanDialogStartsAsDesignedEachTime() {
    ServerWindowFixture f;
    prepare(f);
    QString texts, hints;
    // Runs once for each dialog and appends, so the two strings hold both openings in order. An
    // opening reads as time, reason, private reason and title: "5|||Ban Bob;" is time 5 and two
    // empty boxes.
    auto look = [&](QDialog* d) {
        auto* reason = d->findChild<QLineEdit*>("txtReason");
        auto* privateReason = d->findChild<QLineEdit*>("txtPrivateReason");
        texts += d->findChild<QLineEdit*>("txtKickTime")->text() + "|" + reason->text() + "|" +
                 privateReason->text() + "|" + d->windowTitle() + ";";
        // "<none>" is only the empty boxes' hint.
        hints += reason->placeholderText() + "|" + privateReason->placeholderText() + ";";
        // Typed after the texts are read, so it can only show up in the second opening, if a
        // reason were carried over from the first.
        reason->setText("typed");
    };
    modalOf([&] { trigger(f, "mnuPlayerlistPBBanClientnumber"); }, look);
    modalOf([&] { trigger(f, "mnuPlayerlistPBKickClientnumber"); }, look);
    QCOMPARE(texts, QString("5|||Ban Bob;5|||Kick Bob (slot 3);"));
    QCOMPARE(hints, QString("<none>|<none>;<none>|<none>;"));
}

// Window A's kick dialog is open when window B comes to the front and opens
// its own for another player: A's kick still goes to A's server, for A's
// row, and B's server hears nothing of it.
void tst_PunkBusterListActions::kickBanGoesToTheWindowItWasOpenedFrom() {
    ServerWindowFixture f;
    prepare(f);
    f.server.on("pb_sv_plist", PunkbusterTest::kPunkBusterPlayerList);
    FakeGameServer other;
    other.setGame("cod4");
    AnswerConnect(other, "Call of Duty 4");
    frmMainSub* b = f.addWindow(other, "secret");
    {
        // The braces destroy the stepping helper once B is connected, before the rest of the test
        // runs.
        SteppedWindow steps(b, other);
        QVERIFY(steps.runConnect());
    }
    QCOMPARE(b->Connection()->Game(), QString("cod4"));
    FillPunkBusterList(b);
    // B selects slot 5 while A has Bob in slot 3, so a mix-up of the two windows shows in the
    // command's slot.
    SelectSlot(PageOf<PlayerlistPage>(b)->lvPlayerlistPB, "5");
    // B's server has already received its connect traffic; only what comes after this count is
    // examined below.
    const qsizetype heardBefore = other.received().size();

    ServerWindows::SetActive(ServerWindows::Of(f.window));
    // Triggered directly and not through modalOf, since this dialog has to stay open while B opens
    // its own.
    trigger(f, "mnuPlayerlistPBKickClientnumber");
    const QList<frmPunkbusterKickBan*> fromA = f.main->findChildren<frmPunkbusterKickBan*>();
    QCOMPARE(fromA.size(), 1);
    // The dialog may be deleted once it closes; QPointer turns null then, which the wait below
    // accepts as closed.
    QPointer<frmPunkbusterKickBan> a = fromA.first();
    ServerWindows::SetActive(ServerWindows::Of(b));
    QCOMPARE(frmMain::ActiveForm(), b);
    b->findChild<QAction*>("mnuPlayerlistPBKickClientnumber")->trigger();
    // Both dialogs are children of the one main window, so A's must be picked up before B's
    // exists.
    QCOMPARE(f.main->findChildren<frmPunkbusterKickBan*>().size(), 2);

    a->txtReason->setText("spam");
    // Clicked while B is the active window: a dialog that looked up the active window only now
    // would send to B.
    a->cmdKick->click();
    QVERIFY(f.settle());
    QTRY_VERIFY(!a || !a->isVisible());
    QList<QByteArray> commands;
    for (const auto& r : f.server.received())
        commands << r.command;
    // Slot 3, the preset 5 of the time field, the typed reason, and the private reason left empty.
    QVERIFY(commands.contains(R"(pb_sv_Kick "3" 5 "spam" | "")"));
    QCOMPARE(commands.count(R"(pb_sv_Kick "3" 5 "spam" | "")"), 1);
    // Time for a misdirected kick to reach B's server before its datagrams are looked through.
    QTest::qWait(200);
    for (qsizetype i = heardBefore; i < other.received().size(); ++i)
        QVERIFY2(!other.received().at(i).command.startsWith("pb_sv_Kick"), other.received().at(i).command);
    // B's dialog is still open and has to be closed before the fixture goes.
    for (auto* d : f.main->findChildren<frmPunkbusterKickBan*>())
        d->reject();
}

void tst_PunkBusterListActions::kickBanNeedsAConnection() {
    ServerWindowFixture f;
    prepare(f, false);
    // Confirms the starting point: without it, a connected window could make the checks below mean
    // something else.
    QCOMPARE(f.window->Connection()->Game(), Games::kNotConnected);
    for (const char* item :
         {"mnuPlayerlistPBKickClientnumber", "mnuPlayerlistPBKickName", "mnuPlayerlistPBBanClientnumber",
          "mnuPlayerlistPBBanName", "mnuPlayerlistPBGUIDBanBan"})
        QCOMPARE(modalOf([&] { trigger(f, item); }, {}, kNoDialogMs), QString());
    // The multi-server ban and the power points need none. No profile is
    // stored: the multi-server ban says so when it opens.
    PromptScript noProfiles;
    // Answers the notice that no profile is stored, so that the ban dialog behind it can open.
    noProfiles.answer(Prompt::Answer::Ok);
    QCOMPARE(modalOf([&] { trigger(f, "mnuPlayerlistPBGUIDBanMultiple"); }),
             QString("frmPunkbusterBanMultiple"));
    QCOMPARE(modalOf([&] { trigger(f, "mnuPlayerlistPBPWPSet"); }), QString("frmPunkbusterPWP"));
}

void tst_PunkBusterListActions::banOnMultipleServersStartsWithoutAReason() {
    ServerWindowFixture f;
    prepare(f);
    PromptScript noProfiles;
    noProfiles.answer(Prompt::Answer::Ok);
    QString label, title;
    MultiServerBan::Player player;
    QCOMPARE(modalOf([&] { trigger(f, "mnuPlayerlistPBGUIDBanMultiple"); },
                     [&](QDialog* d) {
                         label = d->findChild<QLabel*>("lblBan")->text();
                         title = d->windowTitle();
                         // The player is copied out, as the checks run after the dialog is closed.
                         // The cast relies on this menu entry opening that dialog type; modalOf's
                         // result is compared only after look has run.
                         player = static_cast<frmPunkbusterBanMultiple*>(d)->Player();
                     }),
             QString("frmPunkbusterBanMultiple"));
    QCOMPARE(title, QString("Ban on multiple servers"));
    QCOMPARE(label, QString("You are about to ban \"Bob\" on:"));
    QCOMPARE(player.clientnumber, QString("3"));
    QCOMPARE(player.guid, QString("aaaabbbbccccddddeeeeffff00003333"));
    QCOMPARE(player.name, QString("Bob"));
    QCOMPARE(player.address, QString("10.1.1.3:28960"));
    QCOMPARE(player.reason, QString());
}

void tst_PunkBusterListActions::quotedNameShownWholeAndGivenToTheDialogsWithoutItsQuotes() {
    ServerWindowFixture f;
    // Sets up by hand what prepare does, because this test needs a list of its own. The reply is
    // handed straight to the parser, without a trip through the server.
    QVERIFY(Database::CreateFromTemplate("Logging.mdb", loggingFile(f)));
    f.connectSockets();
    // PunkBuster keeps the quotes a player put in his name.
    PageOf<PlayerlistPage>(f.window)->ParsePlayerListReply(
        Rcon::CleanPlayerlistReply(
            FakeGameServer::Header() +
            "PunkBuster Server: Player List: [Slot #] [GUID] [Address] [Status] [Power] [Auth Rate] [Recent "
            "SS] "
            "[O/S] [Name]\n"
            "PunkBuster Server: 7  aaaabbbbccccddddeeeeffff00007777(-) 10.1.1.7:28960 OK   1 5.0 0 (W) "
            "\"Joe \"Q\" Public\"\n"
            "PunkBuster Server: End of Player List (1 Players)\n"),
        PlayerList::Table::PunkBuster);
    QTreeWidget* list = PageOf<PlayerlistPage>(f.window)->lvPlayerlistPB;
    QCOMPARE(list->topLevelItemCount(), 1);
    // Only the outer pair of quotes, which the list puts around each name, is removed; the pair
    // around Q stays.
    QCOMPARE(list->topLevelItem(0)->text(7), QString("Joe \"Q\" Public"));
    SelectSlot(list, "7");
    QApplication::clipboard()->setText("before");
    trigger(f, "mnuPlayerlistPBCopyName");
    // Copying gives the name as shown, quotes included, unlike the dialogs below.
    QCOMPARE(QApplication::clipboard()->text(), QString("Joe \"Q\" Public"));
    // The commands carry a name between double quotes or bare: the dialogs
    // get it without its quotes, so that it does not keep them from sending.
    const QString plain = "Joe Q Public";
    QStringList player;
    QCOMPARE(modalFor([&] { trigger(f, "mnuPlayerlistPBGUIDBanBan"); }, player),
             QString("frmPunkbusterKickBan"));
    // The kick and ban dialog has the name at index 2 and the GUID at index 1; for the power
    // points further down the name is at index 0.
    QCOMPARE(player.value(2), plain);
    QCOMPARE(player.value(1), QString("aaaabbbbccccddddeeeeffff00007777"));
    PromptScript noProfiles;
    noProfiles.answer(Prompt::Answer::Ok);
    QString banned;
    QCOMPARE(modalOf([&] { trigger(f, "mnuPlayerlistPBGUIDBanMultiple"); },
                     [&](QDialog* d) { banned = static_cast<frmPunkbusterBanMultiple*>(d)->Player().name; }),
             QString("frmPunkbusterBanMultiple"));
    QCOMPARE(banned, plain);
    QCOMPARE(modalFor([&] { trigger(f, "mnuPlayerlistPBPWPSet"); }, player), QString("frmPunkbusterPWP"));
    QCOMPARE(player.value(0), plain);
}

// The PunkBuster tab asks the server: a status table printed into the same
// reply is passed over, rows that lost a character keep their cells, a row
// that cannot be read is named in the console, a damaged GUID takes no GUID
// ban, and a player named as the list's title is a player.
void tst_PunkBusterListActions::damagedRowsKeepTheirCellsAndTakeNoGuidBan() {
    ServerWindowFixture f;
    QVERIFY(Database::CreateFromTemplate("Logging.mdb", loggingFile(f)));
    // Used twice: as the list's title, which the reply spells out, and as the name of the player
    // in slot 5. A parser that took each occurrence for a new list would lose rows.
    const QByteArray title = "PunkBuster Server: Player List:";
    // The address has three numbers instead of four, which is the row's only damage. Kept apart
    // because the console must repeat the row exactly.
    const QByteArray unreadable =
        "PunkBuster Server: 9  aaaabbbbccccddddeeeeffff00009999(-) 10.1.9:28960 OK   1 "
        "5.0 0 (W) \"Ivy\"";
    // Slot 3 lacks the bracket before "-)", slot 4 the blanks before the address and the name,
    // slot 5 the blank before OK, and slot 6 one character of its GUID. With slot 9 that makes the
    // five players of the last line, of whom four can be shown. The status table in front lists
    // Zed, who must not end up in the list.
    f.server.on(
        "pb_sv_plist",
        "map: mp_crash\nnum score ping guid name lastmsg address qport rate\n" +
            QByteArray(Games::ByCode("cod4").statusSeparator) +
            "\n  0     0   48 aaaabbbbccccddddeeeeffff00000000 Zed^7              0 "
            "10.1.1.9:28960        1111 25000\n\n"
            "PunkBuster Server: Player List: [Slot #] [GUID] [Address] [Status] [Power] [Auth Rate] "
            "[Recent SS] [O/S] [Name]\n"
            "^3PunkBuster Server: 3  aaaabbbbccccddddeeeeffff00003333-) 10.1.1.3:28960 OK   1 5.0 0 (W) "
            "\"Bob\"\n"
            "^3PunkBuster Server: 4  aaaabbbbccccddddeeeeffff00004444(-)10.1.1.4:28960 OK   1 5.0 0 (W)"
            "\"Al\"\n"
            "^3PunkBuster Server: 5  aaaabbbbccccddddeeeeffff00005555(-) 10.1.1.5:28960OK   1 5.0 0 (W) "
            "\"" +
            title +
            "\"\n"
            "^3PunkBuster Server: 6  aaaabbbbccccddddeeeeffff0006666(-) 10.1.1.6:28960 OK   1 5.0 0 (W) "
            "\"Cy\"\n" +
            unreadable +
            "\n"
            "PunkBuster Server: End of Player List (5 Players)\n");
    f.connectSockets();
    PlayerlistPage* page = PageOf<PlayerlistPage>(f.window);
    // Goes the whole way: the button sends the request, the server answers with the reply above,
    // and the window cleans and parses it.
    page->cmdPlayerlistPBGetInfo->click();
    // The list fills when the whole answer is in.
    QVERIFY(f.settle());
    QTreeWidget* list = page->lvPlayerlistPB;
    QList<QStringList> cells;
    // Slot, GUID, address and name: the cells next to which the characters were lost.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        cells << QStringList{list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1),
                             list->topLevelItem(i)->text(2), list->topLevelItem(i)->text(7)};
    QCOMPARE(cells, (QList<QStringList>{{"3", "aaaabbbbccccddddeeeeffff00003333", "10.1.1.3:28960", "Bob"},
                                        {"4", "aaaabbbbccccddddeeeeffff00004444", "10.1.1.4:28960", "Al"},
                                        {"5", "aaaabbbbccccddddeeeeffff00005555", "10.1.1.5:28960", title},
                                        {"6", "aaaabbbbccccddddeeeeffff0006666", "10.1.1.6:28960", "Cy"}}));
    // The status table in the reply must not fill the status page's list either.
    QCOMPARE(page->lvPlayerlistP->topLevelItemCount(), 0);
    // On failure the last 300 characters of the console are printed.
    QVERIFY2(f.window->Features().txtConsole->toPlainText().contains(
                 "A row of the PunkBuster list could not be read and is not shown: " + unreadable),
             qPrintable(f.window->Features().txtConsole->toPlainText().right(300)));

    // The GUID of 31 characters lost one: no GUID ban goes out for it.
    SelectSlot(list, "6");
    for (const char* item : {"mnuPlayerlistPBGUIDBanBan", "mnuPlayerlistPBGUIDBanMultiple"}) {
        // A new script for each entry, so that the count of one warning holds for each of them by
        // itself.
        PromptScript warned;
        warned.answer(Prompt::Answer::Ok);
        // The warning is answered by the script, so no dialog of either kind may be seen.
        QCOMPARE(modalOf([&] { trigger(f, item); }, {}, kNoDialogMs), QString());
        QCOMPARE(warned.asked().size(), 1);
        QCOMPARE(warned.last().text, PlayerListMenus::NotWholeGuidText("aaaabbbbccccddddeeeeffff0006666"));
    }
    // The player named as the list's title gets his GUID ban.
    SelectSlot(list, "5");
    QStringList player;
    QCOMPARE(modalFor([&] { trigger(f, "mnuPlayerlistPBGUIDBanBan"); }, player),
             QString("frmPunkbusterKickBan"));
    // The GUID is whole and the name is the title's text, so the row is treated like any other
    // player.
    QCOMPARE(player.value(1), QString("aaaabbbbccccddddeeeeffff00005555"));
    QCOMPARE(player.value(2), QString::fromLatin1(title));
}

void tst_PunkBusterListActions::powerpoints_data() {
    QTest::addColumn<QString>("power");
    QTest::addColumn<int>("slider");
    // Only a whole number is taken over. "5.5" sets the slider to 0, not to 5, just as text that
    // is no number does.
    QTest::newRow("whole number") << "20" << 20;
    QTest::newRow("fraction") << "5.5" << 0;
    QTest::newRow("letters") << "n/a" << 0;
}

void tst_PunkBusterListActions::powerpoints() {
    QFETCH(QString, power);
    QFETCH(int, slider);
    ServerWindowFixture f;
    prepare(f);
    // Column 4 holds the player's power. It is overwritten in Bob's row, so that each data row
    // brings its own value without a reply of its own.
    PageOf<PlayerlistPage>(f.window)->lvPlayerlistPB->currentItem()->setText(4, power);
    // No data row expects -1, so a slider that was never read cannot pass.
    int value = -1;
    QStringList player;
    QCOMPARE(modalOf([&] { trigger(f, "mnuPlayerlistPBPWPSet"); },
                     [&](QDialog* d) {
                         value = d->findChild<QSlider*>("sldGive")->value();
                         player = playerOf(d);
                     }),
             QString("frmPunkbusterPWP"));
    QCOMPARE(value, slider);
    QCOMPARE(player, (QStringList{"Bob", "aaaabbbbccccddddeeeeffff00003333"}));
}

void tst_PunkBusterListActions::unbanButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("title");
    // The two pages have an Unban button each, with the same caption, but they open different
    // dialogs.
    QTest::newRow("PunkBuster page") << "cmdPlayerlistPBUnban"
                                     << "frmPunkbusterUnban"
                                     << "PunkBuster unban";
    QTest::newRow("status page") << "cmdPlayerlistPUnban"
                                 << "frmDialogPlayerlistUnban"
                                 << "Playerlist Unban";
}

void tst_PunkBusterListActions::unbanButtons() {
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    QFETCH(QString, title);
    ServerWindowFixture f; // not connected: the buttons need no connection
    auto* b = f.window->findChild<QPushButton*>(button);
    QVERIFY(b);
    QCOMPARE(b->text(), QString("Unban"));
    // Differs from both expected titles, so it shows when no dialog was looked at.
    QString shownTitle = "<none>";
    QCOMPARE(modalOf([&] { b->click(); }, [&](QDialog* d) { shownTitle = d->windowTitle(); }), dialog);
    QCOMPARE(shownTitle, title);
}

void tst_PunkBusterListActions::historyRows_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QList<QStringList>>("rows");
    // Slot, GUID, name and address begin each row; then come kick time, type, private reason and
    // reason.
    const QStringList start{"3", "abcd", "Bob", "10.1.1.3:28960"};
    QTest::newRow("kick") << "K" << QList<QStringList>{start + QStringList{"10", "K", "private", "aimbot"}};
    // The test passes time "10" and a private reason for each type. A ban leaves the time empty,
    // and a GUID ban the private reason as well.
    QTest::newRow("ban") << "B" << QList<QStringList>{start + QStringList{"", "B", "private", "aimbot"}};
    QTest::newRow("GUID ban") << "GB" << QList<QStringList>{start + QStringList{"", "GB", "", "aimbot"}};
    QTest::newRow("no type") << "" << QList<QStringList>{};
}

void tst_PunkBusterListActions::historyRows() {
    QFETCH(QString, type);
    QFETCH(QList<QStringList>, rows);
    ServerWindowFixture f;
    QVERIFY(Database::CreateFromTemplate("Logging.mdb", loggingFile(f)));
    QTreeWidget* history = PageOf<HistoryTab>(f.window)->lvPunkBuster;
    // A marker row: reloading the list replaces it, so its presence tells whether a reload took
    // place.
    history->addTopLevelItem(new QTreeWidgetItem(QStringList{"shown before"}));
    // The PunkBuster list was never fetched: the row is written all the same.
    QCOMPARE(PageOf<PlayerlistPage>(f.window)->lvPlayerlistPB->topLevelItemCount(), 0);
    // Reason, private reason and time are passed in this order, while the row stores them as time,
    // type, private reason, reason.
    f.window->findChild<PlayerListMenus*>()->WritePlayerlistKickHistory(
        type, "3", "abcd", "Bob", "10.1.1.3:28960", "aimbot", "private", "10");
    QCOMPARE(PunkbusterTest::PunkBusterRows(loggingFile(f)), rows);
    if (rows.isEmpty()) {
        // Nothing written, nothing reloaded.
        QCOMPARE(history->topLevelItemCount(), 1);
        QCOMPARE(history->topLevelItem(0)->text(0), QString("shown before"));
        return;
    }
    // One row again, but the new one: the marker would have made it two had the list been added to
    // instead of reloaded.
    QCOMPARE(history->topLevelItemCount(), 1);
    const QTreeWidgetItem* shown = history->topLevelItem(0);
    QCOMPARE(shown->text(0), QString("1"));
    // The row's number, the date and the eight cells compared below.
    QCOMPARE(shown->columnCount(), 10);
    // Only the date is compared, since what follows the dash is not known beforehand.
    QVERIFY(shown->text(1).startsWith(QDate::currentDate().toString("dd-MM-yyyy") + " - "));
    QStringList cells;
    for (int c = 2; c < 10; ++c)
        cells << shown->text(c);
    QCOMPARE(cells, rows.first());
}

void tst_PunkBusterListActions::limitedWindowWritesUnderProfilesAC() {
    ServerWindowFixture f;
    // Puts the window under admin control, limited to commands that begin with "pb_sv_".
    f.asAdminControl("secret", "none", {"pb_sv_"});
    QDir().mkpath(f.home.file("ProfilesAC/Test"));
    // Both databases exist, so a row written to the wrong one is found there and counted.
    QVERIFY(Database::CreateFromTemplate("Logging.mdb", loggingFile(f, "ProfilesAC/Test")));
    QVERIFY(Database::CreateFromTemplate("Logging.mdb", loggingFile(f)));
    f.window->findChild<PlayerListMenus*>()->WritePlayerlistKickHistory(
        "K", "3", "abcd", "Bob", "10.1.1.3:28960", "aimbot", "private", "10");
    QCOMPARE(PunkbusterTest::PunkBusterRows(loggingFile(f, "ProfilesAC/Test")).size(), 1);
    QCOMPARE(PunkbusterTest::PunkBusterRows(loggingFile(f)).size(), 0);
    // The history page shows the row too, so it reads from the same folder the row was written to.
    QCOMPARE(PageOf<HistoryTab>(f.window)->lvPunkBuster->topLevelItemCount(), 1);
}

QTEST_MAIN(tst_PunkBusterListActions)
#include "tst_PunkBusterListActions.moc"
