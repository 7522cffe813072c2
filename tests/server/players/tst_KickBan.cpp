// Kicks and bans from the status list of a server window against a game
// server: the menu, the announcement and delay, the command, the KickCenter
// row and the History page's list, the reason list and its log.
#include "Cod4xStatus.h"
#include "ConnectScript.h"
#include "PromptScript.h"
#include "RealReplies.h"
#include "ServerWindowFixture.h"
#include "core/Games.h"
#include "platform/Database.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/AdminControlFilter.h"
#include "server/connection/rcon/RconProtocol.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSub.h"
#include "server/frmMainSubTabs.h"
#include "server/players/PlayerModeration.h"
#include "server/players/PlayerlistPage.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

const QByteArray kStatusHead = QByteArray("map: mp_backlot\n"
                                          "num score ping guid name lastmsg address qport rate\n") +
                               Games::ByCode("cod4").statusSeparator + "\n";
const QByteArray kBob =
    "  3    15   48 aaaabbbbccccddddeeeeffff00003333 Bob               0 10.1.1.3:28960        3333 25000\n";
const QByteArray kCarl =
    "  5     2  100 aaaabbbbccccddddeeeeffff00005555 Carl             50 10.1.1.5:28960        5555 20000\n";
const QByteArray kStatusReply = kStatusHead + kBob + kCarl + "\n";
// Carl moved to slot 2, before Bob (the engines print the rows by rising slot).
const QByteArray kCarl2 =
    "  2     2  100 aaaabbbbccccddddeeeeffff00005555 Carl             50 10.1.1.5:28960        5555 20000\n";
// Bob in slot 6, a player whose name holds his, and Eve, who takes slot 3.
const QByteArray kBob6 =
    "  6    15   48 aaaabbbbccccddddeeeeffff00006666 Bob               0 10.1.1.6:28960        6666 25000\n";
const QByteArray kBobby =
    "  7     4   60 aaaabbbbccccddddeeeeffff00007777 Bobby             0 10.1.1.7:28960        7777 25000\n";
const QByteArray kEve =
    "  3     0   40 aaaabbbbccccddddeeeeffff0000eeee Eve               0 10.1.1.30:28960       3030 25000\n";

const QString kGone = " is no longer on the server; nothing was sent.";
const QString kNoStatus = "The server did not answer \"status\"; nothing was sent.";

// The commands the server got, the announcement as "Say".
QList<QByteArray> sentWithSay(const FakeGameServer& s) {
    QList<QByteArray> out = s.commands();
    for (QByteArray& c : out)
        if (c.startsWith("Say \"")) c = "Say";
    return out;
}

QString loggingFile(ServerWindowFixture& f, const QString& folder = "Profiles/Test") {
    return f.home.file(folder + "/Logging.mdb");
}

// Shows the list as a status reply fills it.
void showStatus(ServerWindowFixture& f, const QByteArray& reply) {
    PageOf<PlayerlistPage>(f.window)->ParsePlayerListReply(
        Rcon::CleanPlayerlistReply(FakeGameServer::Header() + reply), PlayerList::Table::Status);
}

void selectRow(QTreeWidget* list, const QString& first) {
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        if (item->text(0) != first) continue;
        list->clearSelection();
        list->setCurrentItem(item);
        item->setSelected(true);
    }
}

// A window with Bob in slot 3 selected, the administrator Max, the profile's
// database made, and a server that answers the list's refresh at once. No
// delay unless the test sets one.
void prepare(ServerWindowFixture& f, bool connect = true) {
    QVERIFY(Database::CreateFromTemplate("Logging.mdb", loggingFile(f)));
    FieldsOf(f.window).txtServerNAME->setText("Max");
    FieldsOf(f.window).txtPlayerlistPDelay->setText("none");
    f.server.on("status", kStatusReply);
    if (connect) f.connectSockets();
    showStatus(f, kStatusReply);
    selectRow(PageOf<PlayerlistPage>(f.window)->lvPlayerlistP, "3");
}

// The window as an Admin Control file's with these lines (the file id
// first), its profile's folder and database made.
bool adminControlWindow(ServerWindowFixture& f, const QStringList& lines) {
    f.asAdminControl("secret", "none", lines);
    QDir().mkpath(f.home.file("ProfilesAC/Test"));
    return Database::CreateFromTemplate("Logging.mdb", loggingFile(f, "ProfilesAC/Test"));
}

void trigger(ServerWindowFixture& f, const char* item) {
    auto* action = f.window->findChild<QAction*>(item);
    QVERIFY2(action, item);
    action->trigger();
}

// What the server got but the list's refreshes.
QList<FakeGameServer::Received> actions(const FakeGameServer& s) {
    QList<FakeGameServer::Received> out;
    for (const auto& r : s.received())
        if (r.command != "status") out << r;
    return out;
}

QList<QByteArray> actionCommands(const FakeGameServer& s) {
    QList<QByteArray> out;
    for (const auto& r : actions(s))
        out << r.command;
    return out;
}

int refreshes(const FakeGameServer& s) {
    int n = 0;
    for (const auto& r : s.received())
        if (r.command == "status") ++n;
    return n;
}

// The KickCenter rows, each as "column=value" texts.
QList<QStringList> kickCenter(const QString& file) {
    QList<QStringList> out;
    const auto rows = Database::Select(file, "SELECT ID, Ping, GUID, Player, Address, Rate, Type, Reason, "
                                             "LogDate FROM KickCenter ORDER BY DBID");
    if (!rows) return out;
    for (const QSqlRecord& r : *rows) {
        QStringList cells;
        for (int i = 0; i < r.count(); ++i)
            cells << r.fieldName(i) + "=" + r.value(i).toString();
        out << cells;
    }
    return out;
}

QStringList rowOf(const QString& id, const QString& player, const QString& type, const QString& reason,
                  bool ofBob = true) {
    const QString today = QDate::currentDate().toString("dd-MM-yyyy");
    if (!ofBob)
        return {"ID=" + id,        "Ping=", "GUID=",        "Player=" + player,
                "Address=",        "Rate=", "Type=" + type, "Reason=" + reason,
                "LogDate=" + today};
    return {"ID=" + id,
            "Ping=48",
            "GUID=aaaabbbbccccddddeeeeffff00003333",
            "Player=" + player,
            "Address=10.1.1.3:28960",
            "Rate=25000",
            "Type=" + type,
            "Reason=" + reason,
            "LogDate=" + today};
}

} // namespace

class tst_KickBan : public QObject {
    Q_OBJECT
private slots:
    void rightClickOpensTheMenuOnARow();
    void kickBySlotAnnouncesWaitsKicksAndRecords();
    void variants_data();
    void variants();
    void kickAllAnsweredNo();
    void kickAllAnsweredYes();
    void adminControl();
    void notConnectedSendsAndWritesNothing();
    void windowSwitchedToDuringDelayGetsNothing();
    void refreshDuringDelayKeepsThePlayer();
    void aCheckTableOutOfTurnIsAskedAgain_data();
    void aCheckTableOutOfTurnIsAskedAgain();
    void namesThatBreakCommands_data();
    void namesThatBreakCommands();
    void noReasonGreysReasonAndDelay();
    void namesTheServerReadsAsMore_data();
    void namesTheServerReadsAsMore();
    void byNameAfterAFreshStatus_data();
    void byNameAfterAFreshStatus();
    void slotTakenOverSendsNothing_data();
    void slotTakenOverSendsNothing();
    void refreshWhileTheMenuIsOpen_data();
    void refreshWhileTheMenuIsOpen();
    void refreshAfterAKickNoLongerShowsThePlayer();
    void anEventLineAfterTheTableLeavesListAndKickWorking();
    void aCutNameAsksThePunkBusterListOnlyWhenNeeded_data();
    void aCutNameAsksThePunkBusterListOnlyWhenNeeded();
    void reaimedDuringTheWaitSendsNothingToTheNewServer_data();
    void reaimedDuringTheWaitSendsNothingToTheNewServer();
    void adminControlRefusesBeforeTheAnnouncement_data();
    void adminControlRefusesBeforeTheAnnouncement();
    void aRefusedAnnouncementIsToldOnceAfterTheKick();
    void aLateTailIsNoPartOfTheKickCheck();
    void everyEndingOfAKickIsToldOnce_data();
    void everyEndingOfAKickIsToldOnce();
};

void tst_KickBan::rightClickOpensTheMenuOnARow() {
    ServerWindowFixture f;
    prepare(f);
    f.main->show();
    f.window->findChild<QTabWidget*>("ts1")->setCurrentWidget(PageOf<PlayerlistPage>(f.window));
    QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
    QTreeWidget* list = PageOf<PlayerlistPage>(f.window)->lvPlayerlistP;
    QWidget* viewport = list->viewport();
    selectRow(list, "5");

    QTest::mouseClick(viewport, Qt::RightButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
    QTRY_VERIFY(f.window->findChild<QMenu*>("mnuPlayerlistP")->isVisible());
    f.window->findChild<QMenu*>("mnuPlayerlistP")->hide();
    QCOMPARE(list->selectedItems(), QList<QTreeWidgetItem*>{list->topLevelItem(0)});
    QStringList captions;
    for (const QAction* a : f.window->findChild<QMenu*>("mnuPlayerlistP")->actions())
        if (!a->isSeparator()) captions << a->text();
    QCOMPARE(captions, (QStringList{"Clientnumber (3) Kick", "Playername (Bob) Kick", "Clientnumber (3) Ban",
                                    "Playername (Bob) Ban", "Clientnumber (3) Temp Ban",
                                    "Playername (Bob) Temp Ban", "Kick All"}));

    // Below the last row: no menu, and the selection stays.
    const QPoint below = list->visualItemRect(list->topLevelItem(1)).center() + QPoint(0, 60);
    QVERIFY(!list->itemAt(below));
    QTest::mouseClick(viewport, Qt::RightButton, {}, below);
    QTest::qWait(50);
    QVERIFY(!f.window->findChild<QMenu*>("mnuPlayerlistP")->isVisible());
    QCOMPARE(list->selectedItems(), QList<QTreeWidgetItem*>{list->topLevelItem(0)});
    // The left button opens nothing.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(1)).center());
    QTest::qWait(50);
    QVERIFY(!f.window->findChild<QMenu*>("mnuPlayerlistP")->isVisible());
}

void tst_KickBan::kickBySlotAnnouncesWaitsKicksAndRecords() {
    ServerWindowFixture f;
    prepare(f);
    FieldsOf(f.window).txtPlayerlistPDelay->setText("3");
    PageOf<PlayerlistPage>(f.window)->cbPlayerlistPReason->setEditText("cheating");
    bool restedDuringDelay = false;
    QTimer::singleShot(1500, f.window, [&] {
        restedDuringDelay = !PageOf<PlayerlistPage>(f.window)->lvPlayerlistP->isEnabled() &&
                            !PageOf<PlayerlistPage>(f.window)->cmdPlayerlistPGetInfo->isEnabled();
    });
    trigger(f, "mnuPlayerlistPCKick");
    QVERIFY(f.server.waitForDatagrams(3, 10000));
    const auto sent = actions(f.server);
    QCOMPARE(actionCommands(f.server),
             (QList<QByteArray>{"Say \"^7CoD VN 13 ^4||^7 Bob is kicked by Max ^4Reason: ^7cheating ^4||\"",
                                "clientkick 3"}));
    // The 3 s delay, with a margin for a busy machine (a 2 s wait would fail).
    QVERIFY2(sent[1].sentMs - sent[0].sentMs >= 2700,
             qPrintable(QString::number(sent[1].sentMs - sent[0].sentMs)));
    QVERIFY(restedDuringDelay);
    QTRY_VERIFY(PageOf<PlayerlistPage>(f.window)->lvPlayerlistP->isEnabled());
    QVERIFY(PageOf<PlayerlistPage>(f.window)->cmdPlayerlistPGetInfo->isEnabled());
    // A fresh status after the delay, right before the command; the list's refresh after it.
    QTRY_VERIFY_WITH_TIMEOUT(f.server.commands().size() >= 4, 5000);
    QCOMPARE(f.server.commands().mid(1, 3), (QList<QByteArray>{"status", "clientkick 3", "status"}));
    QCOMPARE(refreshes(f.server), 2);

    QCOMPARE(kickCenter(loggingFile(f)), QList<QStringList>{rowOf("3", "Bob", "CK", "cheating")});
    QTreeWidget* history = PageOf<HistoryTab>(f.window)->lvKickCenter;
    QCOMPARE(history->topLevelItemCount(), 1);
    const QTreeWidgetItem* shown = history->topLevelItem(0);
    QVERIFY(shown->text(1).startsWith(QDate::currentDate().toString("dd-MM-yyyy") + " - "));
    QCOMPARE((QStringList{shown->text(2), shown->text(5), shown->text(8), shown->text(9)}),
             (QStringList{"3", "Bob", "CK", "cheating"}));
    QCOMPARE(PageOf<PlayerlistPage>(f.window)->cbPlayerlistPReason->count(), 1);
    QCOMPARE(f.home.read("Logs/KickCenter/Reason.log"), QByteArray("cheating\r\n"));

    // The same reason again joins neither list nor log.
    f.setPreference("Messages", "IngameMessKick", "1");
    selectRow(PageOf<PlayerlistPage>(f.window)->lvPlayerlistP, "3");
    trigger(f, "mnuPlayerlistPCBan");
    QTRY_COMPARE(kickCenter(loggingFile(f)).size(), 2);
    QCOMPARE(PageOf<PlayerlistPage>(f.window)->cbPlayerlistPReason->count(), 1);
    QCOMPARE(f.home.read("Logs/KickCenter/Reason.log"), QByteArray("cheating\r\n"));
    QCOMPARE(history->topLevelItemCount(), 2);
}

// The server takes the kick a while after it came (its reply comes then):
// the list's refresh after the kick leaves only after the kick's reply, so
// the refreshed list no longer shows Bob.
// The server prints an event line and a PunkBuster message into the reply
// behind the table: the list refreshes from the table, and a kick from it
// goes out after its look at a status that carries the same lines.
void tst_KickBan::anEventLineAfterTheTableLeavesListAndKickWorking() {
    ServerWindowFixture f;
    prepare(f);
    const QByteArray withEvents = kStatusHead + kBob + QByteArray(kEve).replace("  3 ", "  8 ") + "\n" +
                                  RealReplies::kEventLine + RealReplies::kPunkBusterLine;
    f.server.on("status", withEvents);
    QTreeWidget* list = PageOf<PlayerlistPage>(f.window)->lvPlayerlistP;
    PageOf<PlayerlistPage>(f.window)->cmdPlayerlistPGetInfo->click();
    QVERIFY(f.settle());
    QStringList listed;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        listed << list->topLevelItem(i)->text(0);
    QCOMPARE(listed, QStringList({"3", "8"}));
    f.setPreference("Messages", "IngameMessKick", "1"); // no announcement
    f.server.clearReceived();
    selectRow(list, "3");
    trigger(f, "mnuPlayerlistPCKick");
    QVERIFY(f.settle());
    QCOMPARE(f.server.commands().mid(0, 2), (QList<QByteArray>{"status", "clientkick 3"}));
}

void tst_KickBan::refreshAfterAKickNoLongerShowsThePlayer() {
    ServerWindowFixture f;
    prepare(f);
    f.server.setStatusRows(kStatusHead, {kBob, kCarl});
    f.server.respond([&](const QByteArray& command) -> std::optional<QList<FakeGameServer::Reply>> {
        if (command != "clientkick 3") return std::nullopt;
        QTimer::singleShot(300, f.window, [&] { f.server.setStatusRows({kCarl}); });
        return QList<FakeGameServer::Reply>{{.text = "Bob was kicked\n", .delayMs = 300}};
    });
    f.setPreference("Messages", "IngameMessKick", "1"); // no announcement
    selectRow(PageOf<PlayerlistPage>(f.window)->lvPlayerlistP, "3");
    trigger(f, "mnuPlayerlistPCKick");
    // In real time: the refresh waits for the kick's answer.
    QTRY_COMPARE_WITH_TIMEOUT(f.server.commands(), (QList<QByteArray>{"status", "clientkick 3", "status"}),
                              5000);
    QVERIFY(f.settle());
    const auto& r = f.server.received();
    QVERIFY2(r[2].sentMs - r[1].sentMs >= 280, qPrintable(QString::number(r[2].sentMs - r[1].sentMs)));
    QTreeWidget* list = PageOf<PlayerlistPage>(f.window)->lvPlayerlistP;
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(0), QString("5"));
}

void tst_KickBan::aCutNameAsksThePunkBusterListOnlyWhenNeeded_data() {
    QTest::addColumn<bool>("legacy");        // CoD4X with sv_legacymode 1: names cut at 15 bytes
    QTest::addColumn<QString>("targetName"); // the name slot 7 was chosen by (no GUID to go by)
    QTest::addColumn<QByteArray>("punkBuster");
    QTest::addColumn<QList<QByteArray>>("commands");
    QTest::addColumn<PlayerTarget::Outcome>("outcome");
    const QByteArray shows = "PunkBuster Server: Player List: [Slot #] [GUID] [Address] [Status] [Power] "
                             "[Auth Rate] [Recent SS] [O/S] [Name]\n"
                             "PunkBuster Server: 8  aaaabbbbccccddddeeeeffff00007777(-) 10.1.1.7:28960 OK   "
                             "1 5.0 0 (W) \"%1\"\n"
                             "PunkBuster Server: End of Player List (1 Players)\n";
    const QList<QByteArray> both{"status", "pb_sv_plist"};
    using O = PlayerTarget::Outcome;
    QTest::newRow("cut: the list shows the name in the slot")
        << true << "LongNamePlayer0X" << QByteArray(shows).replace("%1", "LongNamePlayer0X") << both << O::Ok;
    QTest::newRow("cut: the list shows another name there")
        << true << "LongNamePlayer0X" << QByteArray(shows).replace("%1", "LongNamePlayer0") << both
        << O::Gone;
    QTest::newRow("cut: no PunkBuster on the server")
        << true << "LongNamePlayer0X" << QByteArray("Unknown command \"pb_sv_plist\"\n") << both
        << O::Unconfirmed;
    // The slot shows the very name the target was chosen by: nothing to prove.
    QTest::newRow("cut: the name as the status showed it")
        << true << "LongNamePlayer0" << QByteArray(shows).replace("%1", "LongNamePlayer0X")
        << QList<QByteArray>{"status"} << O::Ok;
    // Whole names: a beginning is another name, and PunkBuster is not asked.
    QTest::newRow("whole: a beginning of the name")
        << false << "LongNamePlayer0X" << QByteArray(shows).replace("%1", "LongNamePlayer0X")
        << QList<QByteArray>{"status"} << O::Gone;
}

// A status that cuts names cannot tell alone whose slot it is: the look
// before a kick by slot from the list asks the PunkBuster list then, and
// only then; the kick goes when the look confirms the player, else the box
// says why and nothing goes.
void tst_KickBan::aCutNameAsksThePunkBusterListOnlyWhenNeeded() {
    QFETCH(bool, legacy);
    QFETCH(QString, targetName);
    QFETCH(QByteArray, punkBuster);
    QFETCH(QList<QByteArray>, commands);
    QFETCH(PlayerTarget::Outcome, outcome);
    PromptScript prompts;
    ServerWindowFixture f;
    QVERIFY(Database::CreateFromTemplate("Logging.mdb", loggingFile(f)));
    f.setPreference("Messages", "IngameMessKick", "1"); // no announcement
    FieldsOf(f.window).txtServerNAME->setText("Max");
    FieldsOf(f.window).txtPlayerlistPDelay->setText("none");
    f.connectSockets();
    f.stepWaits(); // a server without PunkBuster leaves its list unended: its wait passes on the stepped
                   // clock
    const Cod4xStatus::Player player{7, 0, "48", "0", "", "LongNamePlayer0", 0, "10.1.1.7:28960", 7, 25000};
    const Cod4xStatus::Player longer{7, 0, "48", "0", "", "LongNamePlayer0X", 0, "10.1.1.7:28960", 7, 25000};
    const Cod4xStatus::Player& inSlot = legacy ? longer : player; // the legacy status shows its first 15
    f.server.on("status", legacy ? Cod4xStatus::legacyReply({inSlot}) : Cod4xStatus::defaultReply({inSlot}));
    f.server.on("pb_sv_plist", punkBuster);
    // The list shows slot 7 by the name the admin chose it by.
    QTreeWidget* list = PageOf<PlayerlistPage>(f.window)->lvPlayerlistP;
    list->clear();
    list->addTopLevelItem(new QTreeWidgetItem(
        QStringList{"7", "0", "48", "0", targetName, "0", "10.1.1.7:28960", "7", "25000"}));
    selectRow(list, "7");
    const bool goes = outcome == PlayerTarget::Outcome::Ok;
    if (!goes) prompts.answer(Prompt::Answer::Ok);
    trigger(f, "mnuPlayerlistPCKick");
    QVERIFY(f.settle());
    // The look, the kick when it may go, then the list read again.
    QList<QByteArray> expected = commands;
    if (goes) expected << "clientkick 7";
    QCOMPARE(f.server.commands().mid(0, expected.size()), expected);
    QCOMPARE(f.server.commands().mid(expected.size()), QList<QByteArray>{"status"});
    if (goes) {
        QCOMPARE(prompts.asked().size(), 0);
        return;
    }
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text,
             PlayerTarget::Text(outcome, PlayerTarget::Target::BySlot("7", "0", targetName)));
}

void tst_KickBan::variants_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("messKick");
    QTest::addColumn<QString>("messOnKick");
    QTest::addColumn<bool>("noReason");
    QTest::addColumn<QString>("delay");
    QTest::addColumn<QList<QByteArray>>("commands");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("minGap"); // ms between the first and the last command
    QTest::addColumn<int>("maxGap");

    auto quiet = [](const char* game, const char* item, const QByteArray& command, const char* type) {
        QTest::addRow("%s, %s", item, game)
            << game << item << "1"
            << "" << false << "3" << QList<QByteArray>{command} << type << "cheating" << 0 << 500;
    };
    for (const char* game : {"cod2", "cod4", "cod5"})
        quiet(game, "mnuPlayerlistPPKick", "onlykick \"Bob\"", "NK");
    for (const char* game : {"cod", "coduo", "cod6", "cod7"})
        quiet(game, "mnuPlayerlistPPKick", "kick \"Bob\"", "NK");
    quiet("cod4", "mnuPlayerlistPCBan", "banClient 3", "CB");
    quiet("cod4", "mnuPlayerlistPPBan", "banUser \"Bob\"", "NB");
    quiet("cod4", "mnuPlayerlistPCTempBan", "tempBanClient 3", "CTB");
    quiet("cod4", "mnuPlayerlistPPTempBan", "tempBanUser \"Bob\"", "NTB");

    const QByteArray tagged = "Say \"^7CoD VN 13 ^4||^7 Bob is kicked by Max";
    QTest::newRow("no product tag")
        << "cod4"
        << "mnuPlayerlistPCKick"
        << ""
        << "1" << false << "letters"
        << QList<QByteArray>{"Say \"^4||^7 Bob is kicked by Max ^4Reason: ^7cheating ^4||\"", "clientkick 3"}
        << "CK"
        << "cheating" << 0 << 1000;
    QTest::newRow("no reason") << "cod4"
                               << "mnuPlayerlistPCKick"
                               << ""
                               << "" << true << "letters" << QList<QByteArray>{tagged + "\"", "clientkick 3"}
                               << "CK"
                               << "" << 0 << 1000;
    QTest::newRow("empty delay waits 2 s")
        << "cod4"
        << "mnuPlayerlistPCKick"
        << ""
        << "" << true << "" << QList<QByteArray>{tagged + "\"", "clientkick 3"} << "CK"
        << "" << 1800 << 4000;
}

void tst_KickBan::variants() {
    QFETCH(QString, game);
    QFETCH(QString, item);
    QFETCH(QString, messKick);
    QFETCH(QString, messOnKick);
    QFETCH(bool, noReason);
    QFETCH(QString, delay);
    QFETCH(QList<QByteArray>, commands);
    QFETCH(QString, type);
    QFETCH(QString, reason);
    QFETCH(int, minGap);
    QFETCH(int, maxGap);
    ServerWindowFixture f(game);
    prepare(f);
    f.setPreference("Messages", "IngameMessKick", messKick);
    f.setPreference("Messages", "IngameMessOnKick", messOnKick);
    FieldsOf(f.window).txtPlayerlistPDelay->setText(delay);
    PageOf<PlayerlistPage>(f.window)->cbPlayerlistPReason->setEditText("cheating");
    if (noReason) PageOf<PlayerlistPage>(f.window)->ckPlayerlistPNoReason->click();
    trigger(f, item.toLatin1().constData());
    QTRY_COMPARE(actionCommands(f.server), commands);
    const auto sent = actions(f.server);
    const qint64 gap = sent.last().sentMs - sent.first().sentMs;
    QVERIFY2(gap >= minGap && gap <= maxGap, qPrintable(QString::number(gap)));
    QTRY_COMPARE(kickCenter(loggingFile(f)), QList<QStringList>{rowOf("3", "Bob", type, reason)});
}

void tst_KickBan::kickAllAnsweredNo() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::No);
    ServerWindowFixture f;
    prepare(f);
    f.setPreference("Settings", "Lang", "Testish");
    f.home.write("Lang/Testish.ini", "[frmDialogKickCenter]\r\nSureToKickAll=Alle rauswerfen?\r\n");
    trigger(f, "mnuPlayerlistPKickAll");
    QCOMPARE(prompts.asked().size(), 1);
    const Prompt::Request asked = prompts.last();
    QCOMPARE(asked.text, QString("Alle rauswerfen?"));
    QCOMPARE(asked.title, QString("Kick All"));
    QCOMPARE(asked.buttons, Prompt::Buttons::YesNo);
    QCOMPARE(asked.icon, Prompt::Icon::None);
    // Enter and Escape answer No.
    QCOMPARE(asked.defaultAnswer, std::optional(Prompt::Answer::No));
    QTRY_COMPARE(refreshes(f.server), 1);
    QTest::qWait(100);
    QVERIFY(actions(f.server).isEmpty());
    QVERIFY(kickCenter(loggingFile(f)).isEmpty());
}

void tst_KickBan::kickAllAnsweredYes() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Yes);
    ServerWindowFixture f;
    prepare(f);
    FieldsOf(f.window).txtPlayerlistPDelay->setText("1");
    PageOf<PlayerlistPage>(f.window)->cbPlayerlistPReason->setEditText("spam");
    PageOf<PlayerlistPage>(f.window)->ckPlayerlistPNoReason->click();
    trigger(f, "mnuPlayerlistPKickAll");
    QCOMPARE(prompts.last().text, QString("Are you sure you want to kick everybody on the server?"));
    QTRY_COMPARE(
        actionCommands(f.server),
        (QList<QByteArray>{"Say \"^7CoD VN 13 ^4||^7 Everybody will be kicked by Max\"", "kick all"}));
    const auto sent = actions(f.server);
    QVERIFY2(sent[1].sentMs - sent[0].sentMs >= 900,
             qPrintable(QString::number(sent[1].sentMs - sent[0].sentMs)));
    QTRY_COMPARE(kickCenter(loggingFile(f)),
                 QList<QStringList>{rowOf("ALL", "All Players", "KA", "", false)});
    // Every cell is text, the empty ones too.
    const auto types = Database::Select(loggingFile(f), "SELECT typeof(Ping), typeof(GUID), typeof(Reason), "
                                                        "typeof(LogTime) FROM KickCenter");
    QVERIFY(types && types->size() == 1);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(types->first().value(i).toString(), QString("text"));
    // Kick All leaves the reason list alone.
    QCOMPARE(PageOf<PlayerlistPage>(f.window)->cbPlayerlistPReason->count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(refreshes(f.server), 1, 5000);
}

void tst_KickBan::adminControl() {
    PromptScript prompts;
    ServerWindowFixture f;
    f.setPreference("Messages", "IngameMessKick", "1");
    QVERIFY(adminControlWindow(f, {"CLIENTKICK", "status"}));
    prepare(f);
    trigger(f, "mnuPlayerlistPCKick");
    QTRY_COMPARE(actionCommands(f.server), QList<QByteArray>{"clientkick 3"});
    QTRY_COMPARE(kickCenter(loggingFile(f, "ProfilesAC/Test")).size(), 1);
    QCOMPARE(kickCenter(loggingFile(f)).size(), 0);
    // The list's refresh after the kick has ended.
    QVERIFY(f.settle());

    // No line for the temporary ban: the box, and nothing else.
    f.server.clearReceived();
    prompts.answer(Prompt::Answer::Ok);
    trigger(f, "mnuPlayerlistPCTempBan");
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text,
             QString("You do not have permission to execute this command: \r\n-tempBanClient"));
    QCOMPARE(prompts.last().icon, Prompt::Icon::Critical);
    QTest::qWait(200);
    QVERIFY(f.server.received().isEmpty());
    QVERIFY(PageOf<PlayerlistPage>(f.window)->lvPlayerlistP->isEnabled());
    QCOMPARE(kickCenter(loggingFile(f, "ProfilesAC/Test")).size(), 1);
}

void tst_KickBan::notConnectedSendsAndWritesNothing() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok); // the list's refresh says it is not connected
    ServerWindowFixture f;
    prepare(f, false);
    PageOf<PlayerlistPage>(f.window)->cbPlayerlistPReason->setEditText("cheating");
    trigger(f, "mnuPlayerlistPCKick");
    QTRY_COMPARE(prompts.last().text, QString("You are not connected to the server!"));
    QTest::qWait(200);
    QVERIFY(f.server.received().isEmpty());
    QVERIFY(kickCenter(loggingFile(f)).isEmpty());
    QVERIFY(PageOf<PlayerlistPage>(f.window)->lvPlayerlistP->isEnabled());
}

void tst_KickBan::windowSwitchedToDuringDelayGetsNothing() {
    ServerWindowFixture f;
    prepare(f);
    FieldsOf(f.window).txtPlayerlistPDelay->setText("1");
    FakeGameServer other;
    auto* second = new frmMainSub;
    f.main->AddServerWindow(second);
    UseProfileName(second, "Other");
    FieldsOf(second).txtServerIP->setText("127.0.0.1");
    FieldsOf(second).txtServerPORT->setText(QString::number(other.port()));
    FieldsOf(second).txtServerRCON->setText("secret");
    FieldsOf(second).txtServerNAME->setText("Max");
    second->Run(WindowOperation::Connect);
    ConnectTimer(second->Connection()).stop();
    second->Connection()->Recognise("cod4");
    // The first window is in front when its menu is used; the other one
    // comes to the front during the (stepped) delay.
    ServerWindows::SetActive(ServerWindows::Of(f.window));
    f.stepWaits();
    f.meanwhile(300, [second = QPointer<frmMainSub>(second)] {
        ServerWindows::SetActive(ServerWindows::Of(second));
    });
    trigger(f, "mnuPlayerlistPCKick");
    QVERIFY(f.settle());
    QTRY_COMPARE(actionCommands(f.server).size(), 2);
    QCOMPARE(actionCommands(f.server).last(), QByteArray("clientkick 3"));
    QCOMPARE(frmMain::ActiveForm(), second);
    QTest::qWait(200);
    QVERIFY(other.received().isEmpty());
}

void tst_KickBan::refreshDuringDelayKeepsThePlayer() {
    ServerWindowFixture f;
    prepare(f);
    FieldsOf(f.window).txtPlayerlistPDelay->setText("1");
    f.server.on("status", kStatusHead + kCarl2 + kBob + "\n");
    // The countdown's refresh lands inside the (stepped) wait and refills
    // the list in another order: the kick still goes to Bob's row.
    f.stepWaits();
    f.meanwhile(300, [&] { showStatus(f, kStatusHead + kCarl2 + kBob + "\n"); });
    trigger(f, "mnuPlayerlistPCKick");
    QVERIFY(f.settle());
    QTRY_COMPARE(actionCommands(f.server).size(), 2);
    QCOMPARE(actionCommands(f.server).last(), QByteArray("clientkick 3"));
    QTRY_COMPARE(kickCenter(loggingFile(f)), QList<QStringList>{rowOf("3", "Bob", "CK", "")});
}

void tst_KickBan::aCheckTableOutOfTurnIsAskedAgain_data() {
    QTest::addColumn<QList<int>>("order");  // the three pieces of the check's table as they arrive
    QTest::addColumn<QByteArray>("before"); // a datagram before them, if any
    QTest::addColumn<QByteArray>("after");  // a datagram after them, if any
    QTest::addColumn<int>("outOfTurn");     // how many of the check's tables come so
    QTest::addColumn<QList<QByteArray>>("commands");
    QTest::addColumn<QString>("notSent"); // the console's line for the kick that did not go
    const QList<int> inTurn{0, 1, 2};
    const QList<QByteArray> once{"Say", "status", "clientkick 5", "status"};
    const QList<QByteArray> again{"Say", "status", "status", "clientkick 5", "status"};
    const QByteArray none;
    QTest::newRow("in turn") << inTurn << none << none << 1 << once << QString();
    QTest::newRow("the last two pieces swapped")
        << QList<int>{0, 2, 1} << none << none << 1 << again << QString();
    QTest::newRow("the first two pieces swapped")
        << QList<int>{1, 0, 2} << none << none << 1 << again << QString();
    QTest::newRow("swapped twice")
        << QList<int>{0, 2, 1} << none << none << 2 << QList<QByteArray>{"Say", "status", "status", "status"}
        << "] clientkick 5\nNot sent: the server's status came twice in pieces out of turn, which could show "
           "one player in another's row. The players were told of it.\n";
    // What PunkBuster prints after the table's closing line, and the late
    // end of an earlier reply before its head, are no part of the table.
    QTest::newRow("a PunkBuster print after the close, in a datagram of its own")
        << inTurn << none << RealReplies::kPunkBusterLine << 1 << once << QString();
    QTest::newRow("the late end of an earlier reply first") << inTurn << kCarl + "\n"
                                                            << none << 1 << once << QString();
}

// Carl in slot 5 is kicked. The check's table comes in three pieces cut
// before Bob's name and before Dave's: swapped, they glue Dave's name and
// address to Bob's slot and lose Carl's row. Such a table is asked once
// more; the kick goes to Carl's slot, or nowhere when no table comes in
// turn: then no box, but one console line names the kick, why, and that the
// players were told.
void tst_KickBan::aCheckTableOutOfTurnIsAskedAgain() {
    QFETCH(QList<int>, order);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(int, outOfTurn);
    QFETCH(QList<QByteArray>, commands);
    QFETCH(QString, notSent);
    PromptScript prompts;
    ServerWindowFixture f;
    prepare(f);
    selectRow(PageOf<PlayerlistPage>(f.window)->lvPlayerlistP, "5");
    const QByteArray table = kStatusHead + kBob + kCarl +
                             "  7     1   60 aaaabbbbccccddddeeeeffff00007777 Dave              0 "
                             "10.1.1.7:28960        7777 25000\n\n";
    QList<QByteArray> arriving = FakeGameServer::CutBefore(table, {"Bob", "Dave"}, order);
    if (!before.isEmpty()) arriving.prepend(before);
    if (!after.isEmpty()) arriving.append(after);
    int statuses = 0;
    f.server.respond([&](const QByteArray& c) -> std::optional<QList<FakeGameServer::Reply>> {
        if (c != "status") return std::nullopt;
        return FakeGameServer::InTurn(statuses++ < outOfTurn ? arriving : QList<QByteArray>{table}, 0);
    });
    f.stepWaits();
    trigger(f, "mnuPlayerlistPCKick");
    QVERIFY(f.settle());
    QTRY_COMPARE(sentWithSay(f.server), commands);
    QVERIFY(f.settle());
    QCOMPARE(prompts.asked().size(), 0);
    const QString console = f.window->Features().txtConsole->toPlainText().replace("\r\n", "\n");
    QCOMPARE(console.count("Not sent"), notSent.isEmpty() ? 0 : 1);
    if (notSent.isEmpty()) {
        QTRY_COMPARE(kickCenter(loggingFile(f)).size(), 1);
        // Carl's own cells.
        const QStringList kicked = kickCenter(loggingFile(f)).first();
        QCOMPARE(kicked.mid(0, 5), (QStringList{"ID=5", "Ping=100", "GUID=aaaabbbbccccddddeeeeffff00005555",
                                                "Player=Carl", "Address=10.1.1.5:28960"}));
    } else {
        QVERIFY2(console.contains(notSent), qPrintable(console));
        QVERIFY(kickCenter(loggingFile(f)).isEmpty());
    }
}

void tst_KickBan::namesThatBreakCommands_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QList<QByteArray>>("commands");
    const QList<QByteArray> none;
    QTest::newRow("kick by name") << "mnuPlayerlistPPKick" << none;
    QTest::newRow("ban by name") << "mnuPlayerlistPPBan" << none;
    QTest::newRow("temporary ban by name") << "mnuPlayerlistPPTempBan" << none;
    QTest::newRow("kick by slot") << "mnuPlayerlistPCKick"
                                  << QList<QByteArray>{"Say \"^7CoD VN 13 ^4||^7 Bobx is kicked by Max\"",
                                                       "clientkick 3"};
}

void tst_KickBan::namesThatBreakCommands() {
    QFETCH(QString, item);
    QFETCH(QList<QByteArray>, commands);
    PromptScript prompts;
    ServerWindowFixture f;
    prepare(f);
    // The server shows the player in slot 3 as the list does.
    f.server.on("status", kStatusHead + "  3     0   50 abcd Bo\"b;x   0 10.1.1.9:28960   9999 25000\n\n");
    QTreeWidget* list = PageOf<PlayerlistPage>(f.window)->lvPlayerlistP;
    list->clear();
    list->addTopLevelItem(new QTreeWidgetItem(
        QStringList{"3", "0", "50", "abcd", "Bo\"b;x", "0", "10.1.1.9:28960", "9999", "25000"}));
    selectRow(list, "3");
    if (commands.isEmpty()) prompts.answer(Prompt::Answer::Ok);
    trigger(f, item.toLatin1().constData());
    if (commands.isEmpty()) {
        QCOMPARE(prompts.last().text,
                 QString("This player name cannot be sent in a command: it holds a double "
                         "quote, a semicolon or a line break."));
        QCOMPARE(prompts.last().icon, Prompt::Icon::Warning);
        QTest::qWait(200);
        QVERIFY(f.server.received().isEmpty());
        QVERIFY(kickCenter(loggingFile(f)).isEmpty());
        QVERIFY(list->isEnabled());
        return;
    }
    QTRY_COMPARE(actionCommands(f.server), commands);
    QTRY_COMPARE(kickCenter(loggingFile(f)).size(), 1);
    QCOMPARE(prompts.asked().size(), 0);
    const auto rows = kickCenter(loggingFile(f));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][3], QString("Player=Bo\"b;x"));
}

void tst_KickBan::noReasonGreysReasonAndDelay() {
    ServerWindowFixture f;
    QCheckBox* box = PageOf<PlayerlistPage>(f.window)->ckPlayerlistPNoReason;
    QCOMPARE(box->text(), QString("No reason"));
    QVERIFY(!box->isChecked());
    QVERIFY(PageOf<PlayerlistPage>(f.window)->cbPlayerlistPReason->isEditable());
    QCOMPARE(PageOf<PlayerlistPage>(f.window)->cbPlayerlistPReason->count(), 0);
    QWidget* arrows = f.window->findChild<QWidget*>("udPlayerlistPDelay");
    box->click();
    QVERIFY(!PageOf<PlayerlistPage>(f.window)->cbPlayerlistPReason->isEnabled());
    QVERIFY(!FieldsOf(f.window).txtPlayerlistPDelay->isEnabled());
    QVERIFY(!arrows->isEnabled());
    box->click();
    QVERIFY(PageOf<PlayerlistPage>(f.window)->cbPlayerlistPReason->isEnabled());
    QVERIFY(FieldsOf(f.window).txtPlayerlistPDelay->isEnabled());
    QVERIFY(arrows->isEnabled());
}

void tst_KickBan::namesTheServerReadsAsMore_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("item");
    for (const char* game : {"cod4", "cod6"})
        for (const char* item : {"mnuPlayerlistPPKick", "mnuPlayerlistPPBan", "mnuPlayerlistPPTempBan"})
            QTest::addRow("%s, %s", item, game) << game << item;
}

// Everybody, every bot, a client number, a Steam ID or an old CoD4X handle:
// the box as soon as the entry is chosen, and nothing goes to the server.
void tst_KickBan::namesTheServerReadsAsMore() {
    QFETCH(QString, game);
    QFETCH(QString, item);
    PromptScript prompts;
    ServerWindowFixture f(game);
    prepare(f);
    QTreeWidget* list = PageOf<PlayerlistPage>(f.window)->lvPlayerlistP;
    const QStringList names{"all", "ALL", "allbots", "5", "007", "STEAM_0:1:2345", "[U:1:2345]", "@5", "u5"};
    for (const QString& name : names) {
        list->clear();
        list->addTopLevelItem(new QTreeWidgetItem(
            QStringList{"6", "0", "50", "abcd", name, "0", "10.1.1.6:28960", "6666", "25000"}));
        selectRow(list, "6");
        prompts.answer(Prompt::Answer::Ok);
        trigger(f, item.toLatin1().constData());
        QCOMPARE(prompts.last().text, "The server would read \"" + name +
                                          "\" as more than this player's name (everybody, a client "
                                          "number or an ID). Use the Clientnumber entry.");
        QCOMPARE(prompts.last().icon, Prompt::Icon::Warning);
    }
    QCOMPARE(prompts.asked().size(), names.size());
    QVERIFY(f.settle());
    QVERIFY(f.server.received().isEmpty());
    QVERIFY(kickCenter(loggingFile(f)).isEmpty());
    QVERIFY(list->isEnabled());
}

void tst_KickBan::byNameAfterAFreshStatus_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QList<QByteArray>>("shown"); // the status rows the list shows
    QTest::addColumn<QList<QByteArray>>("fresh"); // the rows of the server's status after the delay
    QTest::addColumn<bool>("answers");            // the server answers that status
    QTest::addColumn<QList<QByteArray>>("commands");
    QTest::addColumn<QString>("box"); // the warning; empty: none, and a KickCenter row
    const QString notUnique = "\"Bob\" is also part of another player's name on the server. Use the "
                              "Clientnumber entry.";
    for (const char* game : {"cod4", "cod6"}) {
        const struct {
            const char* item;
            QByteArray command;
        } actions[] = {
            {"mnuPlayerlistPPKick",
             QByteArray(game == QLatin1String("cod4") ? "onlykick" : "kick") + " \"Bob\""},
            {"mnuPlayerlistPPBan", "banUser \"Bob\""},
            {"mnuPlayerlistPPTempBan", "tempBanUser \"Bob\""},
        };
        for (const auto& a : actions) {
            QTest::addRow("%s, %s: Bob is there", a.item, game)
                << game << a.item << QList<QByteArray>{kCarl, kBob6} << QList<QByteArray>{kCarl, kBob6}
                << true << QList<QByteArray>{"Say", "status", a.command, "status"} << QString();
            QTest::addRow("%s, %s: Bobby too", a.item, game)
                << game << a.item << QList<QByteArray>{kBob6, kBobby} << QList<QByteArray>{kBob6, kBobby}
                << true << QList<QByteArray>{} << notUnique;
            QTest::addRow("%s, %s: Bob has left", a.item, game)
                << game << a.item << QList<QByteArray>{kCarl, kBob6} << QList<QByteArray>{kCarl} << true
                << QList<QByteArray>{"Say", "status", "status"} << "Bob" + kGone;
        }
        QTest::addRow("kick, %s: no answer", game)
            << game << "mnuPlayerlistPPKick" << QList<QByteArray>{kCarl, kBob6}
            << QList<QByteArray>{kCarl, kBob6} << false
            << QList<QByteArray>{"Say", "status", "status", "status"} << kNoStatus;
    }
}

// Bob in slot 6 chosen by name: the name must still be exactly one
// player's, and no other's part, on the list when the entry is chosen and
// on the server's status after the delay.
void tst_KickBan::byNameAfterAFreshStatus() {
    QFETCH(QString, game);
    QFETCH(QString, item);
    QFETCH(QList<QByteArray>, shown);
    QFETCH(QList<QByteArray>, fresh);
    QFETCH(bool, answers);
    QFETCH(QList<QByteArray>, commands);
    QFETCH(QString, box);
    PromptScript prompts;
    ServerWindowFixture f(game);
    prepare(f);
    FieldsOf(f.window).txtPlayerlistPDelay->setText("1");
    showStatus(f, kStatusHead + shown.join() + "\n");
    selectRow(PageOf<PlayerlistPage>(f.window)->lvPlayerlistP, "6");
    // The list's rows until half the delay has passed, then the fresh ones;
    // a server that does not answer stays silent to the first status and
    // to the same question asked once more.
    f.server.setStatusRows(kStatusHead, shown);
    int statuses = 0;
    f.server.respond([&](const QByteArray& c) -> std::optional<QList<FakeGameServer::Reply>> {
        if (c == "status" && statuses++ < 2 && !answers) return QList<FakeGameServer::Reply>{};
        return std::nullopt;
    });
    f.stepWaits();
    f.meanwhile(500, [&] { f.server.setStatusRows(fresh); });
    if (!box.isEmpty()) prompts.answer(Prompt::Answer::Ok);
    trigger(f, item.toLatin1().constData());
    QVERIFY(f.settle());
    QCOMPARE(sentWithSay(f.server), commands);
    const auto rows = kickCenter(loggingFile(f));
    if (box.isEmpty()) {
        QCOMPARE(prompts.asked().size(), 0);
        QCOMPARE(rows.size(), 1);
        QCOMPARE((QStringList{rows[0][0], rows[0][3]}), (QStringList{"ID=6", "Player=Bob"}));
        return;
    }
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, box);
    QCOMPARE(prompts.last().icon, Prompt::Icon::Warning);
    QVERIFY(rows.isEmpty());
    QVERIFY(PageOf<PlayerlistPage>(f.window)->lvPlayerlistP->isEnabled());
}

void tst_KickBan::slotTakenOverSendsNothing_data() {
    QTest::addColumn<QString>("messKick");
    QTest::addColumn<int>("takenAtMs"); // -1: before the entry is chosen
    QTest::addColumn<QList<QByteArray>>("commands");
    QTest::newRow("during the delay") << "" << 500 << QList<QByteArray>{"Say", "status", "status"};
    QTest::newRow("no announcement, no delay") << "1" << -1 << QList<QByteArray>{"status", "status"};
}

// Bob's slot 3 is Eve's by the time the kick would go: the fresh status
// shows it, no clientkick follows and the box says so.
void tst_KickBan::slotTakenOverSendsNothing() {
    QFETCH(QString, messKick);
    QFETCH(int, takenAtMs);
    QFETCH(QList<QByteArray>, commands);
    PromptScript prompts;
    ServerWindowFixture f;
    prepare(f);
    f.setPreference("Messages", "IngameMessKick", messKick);
    FieldsOf(f.window).txtPlayerlistPDelay->setText("1");
    f.server.setStatusRows(kStatusHead, {kBob, kCarl});
    f.stepWaits();
    if (takenAtMs < 0)
        f.server.setStatusRows({kEve, kCarl});
    else
        f.meanwhile(takenAtMs, [&] { f.server.setStatusRows({kEve, kCarl}); });
    prompts.answer(Prompt::Answer::Ok);
    trigger(f, "mnuPlayerlistPCKick");
    QVERIFY(f.settle());
    QCOMPARE(sentWithSay(f.server), commands);
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, "Bob" + kGone);
    QVERIFY(kickCenter(loggingFile(f)).isEmpty());
    QVERIFY(PageOf<PlayerlistPage>(f.window)->lvPlayerlistP->isEnabled());
}

void tst_KickBan::refreshWhileTheMenuIsOpen_data() {
    QTest::addColumn<QByteArray>("refreshed");
    QTest::addColumn<QList<QByteArray>>("commands");
    QTest::newRow("Bob is still listed") << kStatusHead + kCarl2 + kBob + "\n"
                                         << QList<QByteArray>{"Say", "status", "clientkick 3", "status"};
    QTest::newRow("Bob has left") << kStatusHead + kCarl + "\n" << QList<QByteArray>{};
}

// The menu opens on Bob's row; a refresh refills the list (and drops the
// selection) before the entry is chosen: the kick is Bob's all the same, or
// the box says he has gone.
void tst_KickBan::refreshWhileTheMenuIsOpen() {
    QFETCH(QByteArray, refreshed);
    QFETCH(QList<QByteArray>, commands);
    PromptScript prompts;
    ServerWindowFixture f;
    prepare(f);
    f.main->show();
    f.window->findChild<QTabWidget*>("ts1")->setCurrentWidget(PageOf<PlayerlistPage>(f.window));
    QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
    QTreeWidget* list = PageOf<PlayerlistPage>(f.window)->lvPlayerlistP;
    QTest::mouseClick(list->viewport(), Qt::RightButton, {},
                      list->visualItemRect(list->topLevelItem(0)).center());
    QTRY_VERIFY(f.window->findChild<QMenu*>("mnuPlayerlistP")->isVisible());
    showStatus(f, refreshed);
    QVERIFY(list->selectedItems().isEmpty());
    if (commands.isEmpty()) prompts.answer(Prompt::Answer::Ok);
    trigger(f, "mnuPlayerlistPCKick");
    f.window->findChild<QMenu*>("mnuPlayerlistP")->hide();
    QTRY_COMPARE(sentWithSay(f.server).size(), commands.size());
    QVERIFY(f.settle());
    QCOMPARE(sentWithSay(f.server), commands);
    if (commands.isEmpty()) {
        QCOMPARE(prompts.last().text, "Bob" + kGone);
        QVERIFY(kickCenter(loggingFile(f)).isEmpty());
        return;
    }
    QCOMPARE(prompts.asked().size(), 0);
    QCOMPARE(kickCenter(loggingFile(f)), QList<QStringList>{rowOf("3", "Bob", "CK", "")});
}

void tst_KickBan::reaimedDuringTheWaitSendsNothingToTheNewServer_data() {
    QTest::addColumn<int>("ribbonId"); // a ribbon button, or 0
    QTest::addColumn<QString>("item"); // else a menu entry of the status list
    QTest::addColumn<QByteArray>("command");
    QTest::newRow("Map options, Restart") << 2011 << QString() << QByteArray("map_restart");
    QTest::newRow("Kick All") << 0 << "mnuPlayerlistPKickAll" << QByteArray("kick all");
    QTest::newRow("kick by name") << 0 << "mnuPlayerlistPPKick" << QByteArray("onlykick \"Bob\"");
    QTest::newRow("ban by slot") << 0 << "mnuPlayerlistPCBan" << QByteArray("banClient 3");
}

// The players of server A are told of a change or a kick; during the wait
// before its command the window is aimed at server B (Disconnect, B's port,
// Connect). B, which has a Bob too, gets neither the command nor a look at
// its players for it; A's console names the command as not sent, and says
// that the players were told of it.
void tst_KickBan::reaimedDuringTheWaitSendsNothingToTheNewServer() {
    QFETCH(int, ribbonId);
    QFETCH(QString, item);
    QFETCH(QByteArray, command);
    PromptScript prompts;
    ServerWindowFixture f;
    if (ribbonId) f.main->MDIForm_Load();
    prepare(f);
    FieldsOf(f.window).txtPlayerlistPDelay->setText("1");
    FakeGameServer b;
    AnswerConnect(b);
    b.setStatusRows(kStatusHead, {kBob, kCarl});
    f.stepWaits();
    SteppedWindow toB(f.window, b);
    bool connectedToB = false;
    f.meanwhile(500, [&] {
        f.window->Run(WindowOperation::Disconnect);
        FieldsOf(f.window).txtServerPORT->setText(QString::number(b.port()));
        toB.startConnect();
        connectedToB = toB.finishConnect();
    });
    if (ribbonId) {
        RibbonBar* bar = f.main->GetRibbonBar();
        bar->executeControl(bar->findControl(ribbonId));
    } else {
        if (command == "kick all") prompts.answer(Prompt::Answer::Yes);
        trigger(f, item.toLatin1().constData());
    }
    QVERIFY(f.settle());
    QVERIFY(toB.settle());
    QVERIFY(connectedToB);
    QCOMPARE(f.window->Connection()->Game(), QString("cod4"));

    // A heard the announcement only; B nothing of it.
    const QList<QByteArray> atA = actionCommands(f.server);
    QCOMPARE(atA.size(), 1);
    QVERIFY2(atA.first().startsWith("Say \""), atA.first().constData());
    for (const QByteArray& c : RconCommands(b))
        QVERIFY2(c != command && !c.startsWith("Say "), c.constData());
    const QString console = f.window->Features().txtConsole->toPlainText().replace("\r\n", "\n");
    const QString notSent = QString("] %1\nNot sent: the connection to 127.0.0.1:%2 was closed. The players "
                                    "were told of it.")
                                .arg(QString::fromLatin1(command))
                                .arg(f.server.port());
    QVERIFY2(console.contains(notSent), qPrintable(console));
    QVERIFY(kickCenter(loggingFile(f)).isEmpty());
    QCOMPARE(prompts.pending(), 0);
}

void tst_KickBan::adminControlRefusesBeforeTheAnnouncement_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QStringList>("lines"); // the file's lines after its id
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("refused"); // the command the box names
    QTest::newRow("Kick All, a file that allows kick")
        << "cod4" << QStringList{"kick", "say", "status"} << "mnuPlayerlistPKickAll"
        << "kick all";
    // The entry's right is onlykick, but this game kicks a name with kick.
    QTest::newRow("kick by name, a file that allows onlykick")
        << "cod6" << QStringList{"onlykick", "say", "status"} << "mnuPlayerlistPPKick"
        << "kick \"Bob\"";
}

// An Admin Control window whose file does not allow the command: the
// permission box says so before anything is said in game, and neither the
// announcement nor the command goes.
void tst_KickBan::adminControlRefusesBeforeTheAnnouncement() {
    QFETCH(QString, game);
    QFETCH(QStringList, lines);
    QFETCH(QString, item);
    QFETCH(QString, refused);
    PromptScript prompts;
    ServerWindowFixture f(game);
    QVERIFY(adminControlWindow(f, lines));
    prepare(f);
    FieldsOf(f.window).txtPlayerlistPDelay->setText("1");
    f.stepWaits();
    prompts.answer(Prompt::Answer::Ok);
    trigger(f, item.toLatin1().constData());
    QVERIFY(f.settle());
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, AdminControl::PermissionText(refused));
    QCOMPARE(prompts.last().icon, Prompt::Icon::Critical);
    QCOMPARE(actionCommands(f.server), QList<QByteArray>{});
    QVERIFY(kickCenter(loggingFile(f, "ProfilesAC/Test")).isEmpty());
    QVERIFY(PageOf<PlayerlistPage>(f.window)->lvPlayerlistP->isEnabled());
}

// A file that allows the kick but not "say": the kick goes without its
// announcement, and the announcement's refusal is told once, when the kick
// has ended: its box is asked after the kick reached the server, never in
// the middle of the announcement's step.
void tst_KickBan::aRefusedAnnouncementIsToldOnceAfterTheKick() {
    PromptScript prompts;
    ServerWindowFixture f;
    QList<QList<QByteArray>> heardAtBox;
    prompts.whenAsked([&](const Prompt::Request&) { heardAtBox << actionCommands(f.server); });
    QVERIFY(adminControlWindow(f, {"clientkick", "status"}));
    prepare(f);
    FieldsOf(f.window).txtPlayerlistPDelay->setText("1");
    f.stepWaits();
    prompts.answer(Prompt::Answer::Ok);
    trigger(f, "mnuPlayerlistPCKick");
    QVERIFY(f.settle());
    QTRY_COMPARE(prompts.asked().size(), 1);
    QVERIFY2(
        prompts.last().text.startsWith("You do not have permission to execute this command: \r\n-Say \""),
        qPrintable(prompts.last().text));
    QCOMPARE(prompts.last().icon, Prompt::Icon::Critical);
    QCOMPARE(heardAtBox, QList<QList<QByteArray>>{{"clientkick 3"}});
    QVERIFY(f.settle());
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(actionCommands(f.server), QList<QByteArray>{"clientkick 3"});
    QTRY_COMPARE(kickCenter(loggingFile(f, "ProfilesAC/Test")).size(), 1);
}

// The list's refresh had its whole table (Bob in slot 3); a copy of its last
// datagram, Bob's row and the closing line, comes 1.5 s late. By then Bob
// has left and Eve has slot 3, and the check before Bob's kick is reading
// its fresh table, which comes in three datagrams: the late one is no part
// of that table (it would close it with Bob still in slot 3, and Eve would
// be kicked). The check reads Eve in slot 3 and sends nothing.
void tst_KickBan::aLateTailIsNoPartOfTheKickCheck() {
    PromptScript prompts;
    ServerWindowFixture f;
    prepare(f);
    f.setPreference("Messages", "IngameMessKick", "1"); // no announcement
    int asked = 0;
    f.server.respond([&](const QByteArray& command) -> std::optional<QList<FakeGameServer::Reply>> {
        if (command != "status") return std::nullopt;
        if (++asked == 1) return QList<FakeGameServer::Reply>{{kStatusReply}, {kBob + "\n", 1500}};
        // The check's table: the late datagram comes after its head (0.3 s
        // after, when nothing holds the test up) and before its first row.
        return QList<FakeGameServer::Reply>{{kStatusHead}, {kEve, 700}, {kCarl + "\n", 1400}};
    });
    PlayerlistPage* page = PageOf<PlayerlistPage>(f.window);
    page->cmdPlayerlistPGetInfo->click();
    QTRY_VERIFY_WITH_TIMEOUT(asked == 1 && page->cmdPlayerlistPGetInfo->isEnabled(), 5000);
    QTest::qWait(1200);
    selectRow(page->lvPlayerlistP, "3");
    prompts.answer(Prompt::Answer::Ok);
    trigger(f, "mnuPlayerlistPCKick");
    QTRY_VERIFY_WITH_TIMEOUT(!prompts.asked().isEmpty() || f.server.commands().contains("clientkick 3"),
                             10000);
    QVERIFY(QTest::qWaitFor([&] { return f.server.idle(); }));
    QVERIFY2(!f.server.commands().contains("clientkick 3"), f.server.commands().join(' ').constData());
    QCOMPARE(prompts.last().text, "Bob" + kGone);
    QVERIFY(kickCenter(loggingFile(f)).isEmpty());
}

// How a kick by name ended.
enum class KickEnding {
    Answered,
    Silent,
    Declined,
    Refused,
    WindowClosed,
    Disconnect,
    ConnectToB,
    Reconnect,
    Lost
};
Q_DECLARE_METATYPE(KickEnding)

void tst_KickBan::everyEndingOfAKickIsToldOnce_data() {
    QTest::addColumn<KickEnding>("ending");
    QTest::addColumn<QList<QByteArray>>("heard"); // what A heard of the kick: the announcement, the command
    QTest::addColumn<bool>("named");              // one console line names it, the players told
    QTest::addColumn<QString>("box");             // the one box; empty: none
    const QByteArray kick = "onlykick \"Bob\"";
    const QList<QByteArray> told{"Say"};
    QTest::newRow("answered") << KickEnding::Answered << QList<QByteArray>{"Say", kick} << false << QString();
    QTest::newRow("silent server") << KickEnding::Silent << QList<QByteArray>{"Say", kick} << false
                                   << QString();
    QTest::newRow("declined: Bob has left, the box answered")
        << KickEnding::Declined << told << false << "Bob" + kGone;
    QTest::newRow("refused by Admin Control")
        << KickEnding::Refused << QList<QByteArray>{} << false << AdminControl::PermissionText("onlykick");
    QTest::newRow("window closed during the delay") << KickEnding::WindowClosed << told << true << QString();
    QTest::newRow("Disconnect during the delay") << KickEnding::Disconnect << told << true << QString();
    QTest::newRow("/connect to B during the delay") << KickEnding::ConnectToB << told << true << QString();
    QTest::newRow("Reconnect during the delay") << KickEnding::Reconnect << told << true << QString();
    QTest::newRow("connection lost during the delay") << KickEnding::Lost << told << true << QString();
}

// A kick by name from the status list, announced, with a 1 s delay: each
// way it can end is told once, in one form. One cut off after the players
// were told is one console line that names it and says so (after the
// clearing of the console by a connect that follows), and no box; a kick
// that went, or that a box explained, leaves no such line.
void tst_KickBan::everyEndingOfAKickIsToldOnce() {
    QFETCH(KickEnding, ending);
    QFETCH(QList<QByteArray>, heard);
    QFETCH(bool, named);
    QFETCH(QString, box);
    PromptScript prompts;
    ServerWindowFixture f;
    f.main->MDIForm_Load();
    if (ending == KickEnding::Refused) {
        QVERIFY(adminControlWindow(f, {"clientkick", "say", "status"}));
    }
    prepare(f);
    FieldsOf(f.window).txtPlayerlistPDelay->setText("1");
    AnswerConnect(f.server);
    f.server.setStatusRows(kStatusHead, {kBob, kCarl});
    if (ending == KickEnding::Silent)
        f.server.respond([](const QByteArray& c) -> std::optional<QList<FakeGameServer::Reply>> {
            if (c.startsWith("onlykick")) return QList<FakeGameServer::Reply>{};
            return std::nullopt;
        });
    FakeGameServer b;
    AnswerConnect(b);
    SteppedWindow toB(f.window, b);
    QPointer<frmMainSub> window(f.window);
    QString consoleAtClose;
    bool connected = true;
    auto type = [&](const QString& line) {
        f.window->Features().console->cbCommand->setEditText(line);
        f.window->Features().console->cbCommand_Enter();
    };
    auto connecting = [&f] { return f.window->Connection()->Connecting(); };
    f.stepWaits();
    f.meanwhile(500, [&] {
        switch (ending) {
        case KickEnding::Declined:
            f.server.setStatusRows({kCarl});
            break;
        case KickEnding::WindowClosed:
            f.window->close();
            consoleAtClose = window ? window->Features().txtConsole->toPlainText() : QString();
            break;
        case KickEnding::Disconnect:
            type("/disconnect");
            break;
        case KickEnding::ConnectToB:
            FieldsOf(f.window).txtServerPORT->setText(QString::number(b.port()));
            type("/connect");
            connected = toB.finishConnect();
            break;
        case KickEnding::Reconnect:
            f.main->GetRibbonBar()->trigger(1052);
            // The new connect comes from the event loop.
            connected = QTest::qWaitFor(connecting) && f.finishConnect();
            break;
        case KickEnding::Lost:
            emit f.window->Connection()->connectionLost();
            break;
        default:
            break;
        }
    });
    if (!box.isEmpty()) prompts.answer(Prompt::Answer::Ok);
    trigger(f, "mnuPlayerlistPPKick");
    QVERIFY(f.settle());
    QVERIFY(toB.settle());
    QVERIFY(connected);

    QList<QByteArray> kickAtA;
    for (const QByteArray& c : sentWithSay(f.server))
        if (c == "Say" || c.startsWith("onlykick")) kickAtA << c;
    QCOMPARE(kickAtA, heard);
    for (const QByteArray& c : RconCommands(b))
        QVERIFY2(!c.startsWith("onlykick") && !c.startsWith("Say "), c.constData());
    QCOMPARE(prompts.asked().size(), box.isEmpty() ? 0 : 1);
    if (!box.isEmpty()) QCOMPARE(prompts.last().text, box);
    QCOMPARE(prompts.pending(), 0);

    if (ending == KickEnding::WindowClosed) {
        QTRY_VERIFY(!window);
        f.window = nullptr;
    }
    const QString console =
        (window ? window->Features().txtConsole->toPlainText() : consoleAtClose).replace("\r\n", "\n");
    const QString line =
        QString("] onlykick \"Bob\"\nNot sent: the connection to 127.0.0.1:%1 was closed. The "
                "players were told of it.\n")
            .arg(f.server.port());
    QCOMPARE(console.count(line), named ? 1 : 0);
    QCOMPARE(console.count("Not sent"), named ? 1 : 0);
}

QTEST_MAIN(tst_KickBan)
#include "tst_KickBan.moc"
