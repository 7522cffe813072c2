// A connected server window's chat monitor punishes bad words and
// advertising: the server gets the warnings, kicks and bans, the chat page
// the lines and the history the rows; the counts live in PlayerWarns.mdb.
#include "ChatStagesWindow.h"
#include "ConnectScript.h"
#include "FakeUconServer.h"
#include "PromptScript.h"
#include "RealReplies.h"
#include "ReservedPort.h"
#include "ServerWindowFixture.h"
#include "chat/ChatletProcess.h"
#include "chat/IngameChatPage.h"
#include "core/Games.h"
#include "platform/App.h"
#include "profiles/modAdminControl.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSubTabs.h"
#include "server/players/PlayerlistPage.h"
#include "shell/frmMain.h"

#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {

// A window whose lists hold "idiot" (bad word) and "www" (advertising),
// with counted bad-word warnings: amount 3, kick on, tag on. The server's
// status shows Bob in slot 3, bob in 4 and Bob" x in 7.
struct WordsWindow : ChatStagesWindow {
    explicit WordsWindow(const QString& gameCode = QStringLiteral("cod4")) : ChatStagesWindow(gameCode) {
        showPlayers({{3, "Bob"}, {4, "bob"}, {7, "Bob\" x"}});
        Database::CreateFromTemplate("ICList.mdb", App::File("ICList.mdb"));
        Database::CreateFromTemplate("Chat/PlayerWarns.mdb", chatDatabase("PlayerWarns.mdb"));
        listWord("Swearing", "idiot");
        listWord("Advertising", "www");
        rule("IngameChatBadWords Settings", "0", "1", "0", "1", "3");
        rule("IngameChatAdvertising Settings", "0", "0", "0", "0", "0");
    }
    ~WordsWindow() { TimeText::DateForTests().reset(); }
    // The window as a limited profile whose file grants these commands: its
    // own profile folder with the shipped databases, "idiot" listed.
    void asLimitedProfile(const QStringList& allowed) {
        asAdminControl("secret", "none", allowed);
        modProfiles::ProvisionProfileFolder(window->ProfileFolder());
        PlayerLogger::CreateTables(loggingFile());
        Database::CreateFromTemplate("Chat/PlayerWarns.mdb", chatDatabase("PlayerWarns.mdb"));
        Database::CreateFromTemplate("Chat/IC.mdb", chatDatabase("IC.mdb"));
        profile("IngameChat", "Logs", "1");
    }
    void listWord(const QString& table, const QString& word) const {
        Database::Connection db(App::File("ICList.mdb"));
        QVERIFY2(db.exec("INSERT INTO " + table + " (Words) VALUES (?)", {word}), qPrintable(db.lastError()));
    }
    void rule(const QString& section, const QString& warn, const QString& kick, const QString& ban,
              const QString& before, const QString& amount) const {
        profile(section, "WarnPlayer", warn);
        profile(section, "KickPlayer", kick);
        profile(section, "BanPlayer", ban);
        profile(section, "WarnBeforeKickPlayer", before);
        profile(section, "WarnBeforeKickPlayerAmount", amount);
        window->Features().chat->LoadICSettings();
    }
    // One line and its tick, its commands answered before the next line
    // comes (as with the ticks a second apart).
    // The names the status list shows after the admin refreshed it.
    QStringList statusListNames() {
        PlayerlistPage* page = PageOf<PlayerlistPage>(window);
        page->cmdPlayerlistPGetInfo->click();
        // The list fills when the whole answer is in.
        settle();
        QStringList names;
        for (int i = 0; i < page->lvPlayerlistP->topLevelItemCount(); ++i)
            names << page->lvPlayerlistP->topLevelItem(i)->text(4);
        return names;
    }

    void say(const QByteArray& player, const QByteArray& message) {
        log(Record(player + "\xfa" + message));
        tick();
        settle();
    }
    // Commands but the chat answers' ones: says, kicks and bans.
    QStringList commands() const {
        QStringList out;
        for (const auto& r : server.received())
            if (r.rcon) out << QString::fromLatin1(r.command);
        return out;
    }
    QStringList commandsAfter(qsizetype n) const {
        const bool arrived = QTest::qWaitFor([&] { return commands().size() >= n; }, 5000);
        Q_UNUSED(arrived);
        QTest::qWait(100);
        return commands();
    }
    // The IngameChat history rows: type, player, word, warnings.
    QList<QStringList> historyRows() const {
        QList<QStringList> out;
        const auto rows = Database::Select(
            loggingFile(), "SELECT Type, Player, KickedFor, Warnings FROM IngameChat ORDER BY DBID");
        if (!rows) return out;
        for (const QSqlRecord& r : *rows)
            out.append(
                {r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString()});
        return out;
    }
    QList<QStringList> warnRows(const QString& table = "Swearing") const {
        QList<QStringList> out;
        const auto rows =
            Database::Select(chatDatabase("PlayerWarns.mdb"),
                             "SELECT Player, Warns, KickDate FROM " + table + " ORDER BY rowid");
        if (!rows) return out;
        for (const QSqlRecord& r : *rows)
            out.append({r.value(0).toString(), r.value(1).toString(), r.value(2).toString()});
        return out;
    }
    QStringList wordLines() const {
        QStringList out;
        for (const QString& l : untimedPage())
            if (l.contains("-->")) out << l;
        return out;
    }
};

// The window whose chat comes the real way: PunkBuster's UCON stream, the
// chatlet of this build and its log; the ticks come from the test only.
// "idiot" kicks and "www" bans at once.
struct UconWordsWindow : WordsWindow {
    FakeUconServer ucon;

    explicit UconWordsWindow(const QString& gameCode) : WordsWindow(gameCode) {
        home.installChatlet();
        server.attachUcon(&ucon);
        server.on("pb_sv_usessionlimit 16", "PunkBuster Server: Session limit set to 16\n");
        setPreference("IngameChat Settings", "AutoRetrieveIP", "0");
        profile("IngameChat Settings", "Enabled", "1");
        profile("IngameChat", "IP", "127.0.0.1");
        profile("IngameChat", "Port", QString::number(ReservedPort()));
        // What the connect finds: PunkBuster running, or a game without it.
        ServerWindowFixture::setAntiCheat(window,
                                          Games::ByCode(gameCode).antiCheat == Games::AntiCheat::NotApplicable
                                              ? AntiCheatState::NotAvailable
                                              : AntiCheatState::On);
        rule("IngameChatBadWords Settings", "0", "1", "0", "1", "0");
        rule("IngameChatAdvertising Settings", "0", "0", "1", "1", "0");
    }
    // Runs the launch under way to its end: its steps come from the
    // server's answers, from stepped timers and from chatlet's start.
    bool launchEnded() {
        const auto* page = static_cast<IngameChatPage*>(window->Features().chat);
        return QTest::qWaitFor(
            [&] {
                settle();
                return !page->Launching();
            },
            20000);
    }
    // Starts the chat and logs chatlet in to the UCON peer.
    void launch() {
        stepWaits();
        window->Features().chat->IngameChatCheck();
        QVERIFY(launchEnded());
        QVERIFY(window->Features().chat->tmrIngameChat.isActive());
        window->Features().chat->tmrIngameChat.setInterval(3600 * 1000);
        QVERIFY(ucon.waitForDatagrams(1, 5000));
        QByteArray registration;
        for (const auto& r : server.received())
            if (r.rcon && r.command.startsWith("pb_sv_uconadd ")) registration = r.command;
        ucon.setPassword(registration.split(' ').value(4));
        ucon.sendChallenge(0x11223344u);
        QVERIFY(ucon.waitForDatagrams(2, 5000));
        QVERIFY(settle());
        server.clearReceived();
    }
    // The received lines in chatlet's log that no tick has taken yet (the
    // empty one of the login left out).
    qsizetype logged() const {
        QFile f(logFile());
        if (!f.open(QIODevice::ReadOnly)) return 0;
        qsizetype n = 0;
        for (const QByteArray& record : f.readAll().split('\n'))
            if (record.startsWith('[') && record.contains("] ->") && !record.endsWith("] ->")) ++n;
        return n;
    }
    // The lines as PunkBuster sends them; one tick once chatlet has logged
    // them all, then everything it sent is answered.
    void chat(const QList<QByteArray>& lines) {
        for (const QByteArray& line : lines)
            ucon.sendLine(line);
        QTRY_COMPARE_WITH_TIMEOUT(logged(), lines.size(), 10000);
        tick();
        QVERIFY(settle());
    }
};

const QString kTagged = "say \"^7CoD VN 13 ^4|| ^1Watch your language ";

} // namespace

class tst_ChatWords : public QObject {
    Q_OBJECT
private slots:
    void countedWarningsEndInAKick();
    void aBanKeepsTheRow();
    void amountZeroKicksAtOnce();
    void aKickHoldsTheLinesAfterItAcrossTurns();
    void aKickCutOffByADisconnectIsNamedOnce();
    void aKickIntoAClosedPortIsNotSent();
    void aKickOnItsWayWhenTheAdminDisconnectsWentOut();
    void reactionsFollowTheListAndTheRules();
    void namesNeverShapeACommand();
    void bobAndbobCountApart();
    void namesThatOnceLookedAlikeCountApart();
    void aNameWithAnAccentIsOneName();
    void nothingSentNothingRecorded();
    void advertisingCountsWithinOneTick();
    void limitedProfileBansOnlyWhatItMay();
    void aRefusedRemovalIsToldOnceAtTheEnd();
    void adminControlFilesActBySlot_data();
    void adminControlFilesActBySlot();
    void kicksAndBansGoBySlot_data();
    void kicksAndBansGoBySlot();
    void aCutNameIsNoProof_data();
    void aCutNameIsNoProof();
    void wholeNamesNeedNoPunkBusterList();
    void twoNamesCutAlikeAskPunkBusterOnce();
    void aBanGoesBeforeWarningsThatWait();
    void aConnectStartsTheChatAndItsKicks();
    void anUnansweredRegistrationStartsNoChatlet();
    void aNameHoldingTheListTitleIsAName();
    void aPunkBusterListAroundTheStatusTableIsPassedOver_data();
    void aPunkBusterListAroundTheStatusTableIsPassedOver();
    void aNameEqualOnlyWithoutColoursIsNotIdentified();
    void aStatusInPiecesOutOfTurnIsAskedAgain_data();
    void aStatusInPiecesOutOfTurnIsAskedAgain();
    void aLateTailIsNoPartOfTheChecksTable();
};

namespace {

// The window disconnected, its server answering the connect as a CoD4
// server with PunkBuster on does.
void readyToConnect(UconWordsWindow& f) {
    f.window->Run(WindowOperation::Disconnect);
    AnswerConnect(f.server);
    f.stepWaits();
    f.server.clearReceived();
}

} // namespace

// The chat starts from a real connect: its registration leaves after the
// connect's questions, chatlet logs in with it, and a swearer is kicked.
void tst_ChatWords::aConnectStartsTheChatAndItsKicks() {
    UconWordsWindow f("cod4");
    f.showPlayers({{3, "Bob"}});
    readyToConnect(f);
    QVERIFY(f.runConnect());
    QCOMPARE(f.window->Connection()->Game(), QString("cod4"));
    QVERIFY(f.launchEnded());
    QVERIFY(f.window->Features().chat->tmrIngameChat.isActive());
    const QStringList sent = f.commands();
    const QStringList connect{"gamename", "g_password", "sv_punkbuster", "PB_SV_AutoSs"};
    QCOMPARE(sent.mid(0, 4), connect);
    const qsizetype limit = sent.indexOf("pb_sv_usessionlimit 16");
    QVERIFY2(limit >= 4, qPrintable(sent.join(" | ")));
    QVERIFY(sent.value(limit + 1).startsWith("pb_sv_uconadd 3 127.0.0.1 "));
    const QStringList registration = sent.value(limit + 1).split(' ');

    QVERIFY(f.ucon.waitForDatagrams(1, 5000));
    QCOMPARE(f.ucon.decode(f.ucon.datagrams().first().bytes).login, registration.value(3).toLatin1());
    f.ucon.setPassword(registration.value(4).toLatin1());
    f.ucon.sendChallenge(0x11223344u);
    QVERIFY(f.ucon.waitForDatagrams(2, 5000));
    QVERIFY(f.ucon.authBlockValid(f.ucon.datagrams().at(1).bytes));
    f.window->Features().chat->tmrIngameChat.setInterval(3600 * 1000);
    QVERIFY(f.settle());
    f.server.clearReceived();
    f.chat({"Bob\x15you idiot\n"});
    QCOMPARE(f.commands().filter("clientkick"), QStringList{"clientkick 3"});
}

// PunkBuster never answers the registration: no chatlet waits for chat
// that cannot come, and the page and the message bar say why.
void tst_ChatWords::anUnansweredRegistrationStartsNoChatlet() {
    UconWordsWindow f("cod4");
    readyToConnect(f);
    f.server.respond([](const QByteArray& command) -> std::optional<QList<FakeGameServer::Reply>> {
        if (command.startsWith("pb_sv_uconadd ")) return QList<FakeGameServer::Reply>{};
        return std::nullopt;
    });
    QVERIFY(f.runConnect());
    QCOMPARE(f.window->Connection()->Game(), QString("cod4"));
    QVERIFY(f.settle());
    // An action is never sent twice.
    QCOMPARE(f.commands().filter("pb_sv_uconadd").size(), 1);
    QVERIFY(!static_cast<IngameChatPage*>(f.window->Features().chat)->chatlet()->Running());
    QVERIFY(!f.window->Features().chat->tmrIngameChat.isActive());
    QVERIFY(!f.ucon.waitForDatagrams(1, 500));
    const QString why = "Ingame Chat was not started: the server did not answer pb_sv_uconadd.";
    QVERIFY2(f.window->Features().txtIngameChat->toPlainText().contains(why),
             qPrintable(f.window->Features().txtIngameChat->toPlainText()));
    QCOMPARE(f.main->MessageBarTitle(), QString("Ingame Chat stopped"));
    QCOMPARE(f.main->MessageBarText(), why);
}

void tst_ChatWords::countedWarningsEndInAKick() {
    WordsWindow f;
    TimeText::DateForTests() = QDate(2026, 12, 14);
    for (int i = 0; i < 4; ++i)
        f.say("Bob", "you idiot");
    QCOMPARE(f.commandsAfter(5), QStringList({kTagged + "(^7using: idiot^1) ^7Bob^1! Warning: ^31/3\"",
                                              kTagged + "^1(^7using: idiot^1) ^7Bob^1! Warning: ^32/3\"",
                                              kTagged + "^1(^7using: idiot^1) ^7Bob^1! Warning: ^33/3\"",
                                              "status", "clientkick 3"}));
    QCOMPARE(f.wordLines(), QStringList({"[t]  -->WARNED: Bob for using idiot Warning: 1",
                                         "[t]  -->WARNED: Bob for using idiot Warning: 2",
                                         "[t]  -->WARNED: Bob for using idiot Warning: 3",
                                         "[t]  -->KICKED: Bob for using idiot REACHED MAX WARNINGS!"}));
    QCOMPARE(f.historyRows(), QList<QStringList>({{"BWWARN", "Bob", "idiot", "1/3"},
                                                  {"BWWARN", "Bob", "idiot", "2/3"},
                                                  {"BWWARN", "Bob", "idiot", "3/3"},
                                                  {"BWK", "Bob", "idiot", "MAX (3)"}}));
    QCOMPARE(f.warnRows(), QList<QStringList>({{"Bob", "4", "14-12-2026"}}));
    QCOMPARE(PageOf<HistoryTab>(f.window)->lvIngameChat->topLevelItemCount(), 4);

    // Again that day: a kick at once, the row stays.
    f.server.clearReceived();
    f.say("Bob", "idiot");
    QCOMPARE(f.commandsAfter(2), QStringList({"status", "clientkick 3"}));
    QCOMPARE(f.warnRows().size(), 1);
    // The next day: a kick, and the row is gone; then a first warning again.
    TimeText::DateForTests() = QDate(2026, 12, 15);
    f.server.clearReceived();
    f.say("Bob", "idiot");
    f.say("Bob", "idiot");
    QCOMPARE(f.commandsAfter(3), QStringList({"status", "clientkick 3",
                                              kTagged + "(^7using: idiot^1) ^7Bob^1! Warning: ^31/3\""}));
    QCOMPARE(f.warnRows(), QList<QStringList>({{"Bob", "2", ""}}));
}

void tst_ChatWords::aBanKeepsTheRow() {
    WordsWindow f;
    f.rule("IngameChatBadWords Settings", "0", "0", "1", "1", "1");
    for (int i = 0; i < 3; ++i)
        f.say("Bob", "idiot");
    const QStringList got = f.commandsAfter(5);
    QCOMPARE(got.mid(1), QStringList({"status", "banClient 3", "status", "banClient 3"}));
    QCOMPARE(f.warnRows(), QList<QStringList>({{"Bob", "2", ""}}));
    QCOMPARE(f.historyRows().last(), QStringList({"BWB", "Bob", "idiot", "MAX (1)"}));
}

void tst_ChatWords::amountZeroKicksAtOnce() {
    WordsWindow f;
    f.rule("IngameChatBadWords Settings", "0", "1", "0", "1", "0");
    f.say("Bob", "idiot");
    QCOMPARE(f.commandsAfter(2), QStringList({"status", "clientkick 3"}));
    QCOMPARE(f.historyRows(), QList<QStringList>({{"BWK", "Bob", "idiot", "0"}}));
    QCOMPARE(f.wordLines(), QStringList({"[t]  -->KICKED: Bob for using idiot"}));
    QVERIFY(f.warnRows().isEmpty());
}

// A flood runs over several turns: the lines before a kick show once the
// first turn's lines are written, the kick's line and every line after it
// wait for the kick's command and then follow in their order.
void tst_ChatWords::aKickHoldsTheLinesAfterItAcrossTurns() {
    WordsWindow f;
    f.rule("IngameChatBadWords Settings", "0", "1", "0", "1", "0");
    constexpr int kBefore = 10;
    const int after = int(ChatMonitorTick::kEntriesPerTurn) + 10; // the tick runs over two turns at least
    QByteArray log;
    QStringList before, rest;
    for (int i = 0; i < kBefore; ++i) {
        log += Record("Ann\xfahello " + QByteArray::number(i));
        before << QStringLiteral("[t] Ann: hello %1").arg(i);
    }
    log += Record("Bob\xfaidiot");
    before << QStringLiteral("[t] Bob: idiot");
    for (int i = 0; i < after; ++i) {
        log += Record("Ann\xfamore " + QByteArray::number(i));
        rest << QStringLiteral("[t] Ann: more %1").arg(i);
    }
    f.log(log);
    QList<QStringList> written; // the page after each write
    QObject::connect(f.window->Features().txtIngameChat, &QPlainTextEdit::textChanged, f.window,
                     [&] { written << f.untimedPage(); });
    f.tick();
    QCOMPARE(f.commandsAfter(2), QStringList({"status", "clientkick 3"}));
    QTRY_COMPARE(f.untimedPage(), before + QStringList{"[t]  -->KICKED: Bob for using idiot"} + rest);
    QCOMPARE(written.value(0), before);
}

// The admin disconnects while the tick's look at the server's players is on
// its way: the kick goes nowhere, not even by name; the console names it
// once, the page marks it, and nothing is recorded.
void tst_ChatWords::aKickCutOffByADisconnectIsNamedOnce() {
    WordsWindow f;
    f.rule("IngameChatBadWords Settings", "0", "1", "0", "1", "0");
    f.log(Record("Bob\xfaidiot"));
    f.tick();
    f.window->Run(WindowOperation::Disconnect);
    f.settle();
    QVERIFY(f.commands().filter("kick").isEmpty());
    QCOMPARE(f.wordLines(), QStringList({"[t]  -->KICKED: Bob for using idiot (not sent)"}));
    QVERIFY(f.historyRows().isEmpty());
    const QString console = f.window->Features().txtConsole->toPlainText();
    QCOMPARE(console.count("Not sent:"), 1);
    QVERIFY2(
        console.contains(QString("] Ingame Chat rules: kick Bob\nNot sent: the connection to 127.0.0.1:%1 "
                                 "was closed.\n")
                             .arg(f.server.port())),
        qPrintable(console));
    // The next tick starts: the one cut off has ended.
    f.connectSockets();
    f.server.clearReceived();
    f.say("Bob", "idiot");
    QCOMPARE(f.commandsAfter(2), QStringList({"status", "clientkick 3"}));
}

// The server's port closes once the tick's look at its players has been
// answered, before the kick may leave (a CoD2 server takes one rcon datagram
// each 500 ms): the kick goes into the closed port and never reaches the
// server. The page marks it, the console names it, and neither its history
// row nor the player's count change is kept.
void tst_ChatWords::aKickIntoAClosedPortIsNotSent() {
    WordsWindow f("cod2");
    TimeText::DateForTests() = QDate(2026, 12, 14);
    const QByteArray bob = QByteArray("\xfa") + "Bob: "; // the older games' chat line
    for (int i = 0; i < 3; ++i)
        f.say(bob, "you idiot");
    QCOMPARE(f.commandsAfter(3).size(), 3);
    const QList<QStringList> history = f.historyRows();
    QCOMPARE(history.size(), 3);
    const QList<QStringList> warns = f.warnRows();
    QCOMPARE(warns.size(), 1);
    // The status reply has reached the window: the port closes behind it.
    QObject::connect(f.window->Connection(), &ServerConnection::replyDatagram, f.window, [&f] {
        if (f.commands().contains("status")) f.server.closePort();
    });
    f.log(Record(bob + "\xfayou idiot"));
    f.tick();
    const QString kicked = "[t]  -->KICKED: Bob for using idiot REACHED MAX WARNINGS!";
    QTRY_COMPARE_WITH_TIMEOUT(f.wordLines().value(3), kicked + " (not sent)", 10000);
    QCOMPARE(f.commands().filter("kick"), QStringList());
    QCOMPARE(f.historyRows(), history);
    QCOMPARE(f.warnRows(), warns);
    const QString console = f.window->Features().txtConsole->toPlainText();
    QCOMPARE(console.count("Not sent:"), 1);
    QVERIFY2(
        console.contains(QString("] clientkick 3\nNot sent: the connection to 127.0.0.1:%1 was closed.\n")
                             .arg(f.server.port())),
        qPrintable(console));
}

// The admin disconnects once the kick has left, before its reply came: the
// kick reached the server, so it is kept as done and named nowhere as not
// sent.
void tst_ChatWords::aKickOnItsWayWhenTheAdminDisconnectsWentOut() {
    WordsWindow f;
    f.rule("IngameChatBadWords Settings", "0", "1", "0", "1", "0");
    f.server.on("clientkick 3", QList<FakeGameServer::Reply>{{.text = "", .delayMs = 3000}});
    f.log(Record("Bob\xfaidiot"));
    f.tick();
    QVERIFY(QTest::qWaitFor([&] { return f.commands().contains("clientkick 3"); }, 5000));
    f.window->Run(WindowOperation::Disconnect);
    QTRY_COMPARE(f.wordLines(), QStringList({"[t]  -->KICKED: Bob for using idiot"}));
    QCOMPARE(f.historyRows(), QList<QStringList>({{"BWK", "Bob", "idiot", "0"}}));
    const QString console = f.window->Features().txtConsole->toPlainText();
    QVERIFY2(!console.contains("Not sent:"), qPrintable(console));
}

void tst_ChatWords::reactionsFollowTheListAndTheRules() {
    WordsWindow f;
    f.listWord("Swearing", "noob");
    f.rule("IngameChatBadWords Settings", "1", "0", "0", "1", "3");
    f.rule("IngameChatAdvertising Settings", "1", "0", "0", "0", "0");
    f.setPreference("Messages", "IngameMessIngameChat", "1");
    f.window->Features().chat->LoadICSettings();
    f.say("Bob", "noob idiot www.x");
    QCOMPARE(f.wordLines(),
             QStringList({"[t]  -->WARNED: Bob for using idiot", "[t]  -->WARNED: Bob for using noob",
                          "[t]  -->WARNED: Bob for advertising www"}));
    // Warn before kick without kick or ban stores and kicks nothing.
    QCOMPARE(f.commandsAfter(3).size(), 3);
    QVERIFY(f.warnRows().isEmpty());
    QVERIFY(f.historyRows().isEmpty());
}

void tst_ChatWords::namesNeverShapeACommand() {
    WordsWindow f;
    f.rule("IngameChatBadWords Settings", "0", "0", "1", "1", "0");
    // The ban goes by the slot the status shows for the name.
    f.say("Bob\" x", "idiot");
    QCOMPARE(f.commandsAfter(2), QStringList({"status", "banClient 7"}));
    QCOMPARE(f.historyRows(), QList<QStringList>({{"BWB", "Bob\" x", "idiot", "0"}}));
    QCOMPARE(f.wordLines(), QStringList({"[t]  -->BANNED: Bob\" x for using idiot"}));

    f.rule("IngameChatBadWords Settings", "0", "1", "0", "1", "3");
    f.say("O'Neil", "idiot");
    QCOMPARE(f.warnRows(), QList<QStringList>({{"O'Neil", "2", ""}}));
    QCOMPARE(f.historyRows(),
             QList<QStringList>({{"BWB", "Bob\" x", "idiot", "0"}, {"BWWARN", "O'Neil", "idiot", "1/3"}}));
}

void tst_ChatWords::bobAndbobCountApart() {
    WordsWindow f;
    f.say("Bob", "idiot");
    for (int i = 0; i < 4; ++i)
        f.say("bob", "idiot");
    // By the exact name: bob's slot, not Bob's.
    QCOMPARE(f.commandsAfter(6).mid(4), QStringList({"status", "clientkick 4"}));
    QCOMPARE(f.warnRows().size(), 2);
}

void tst_ChatWords::namesThatOnceLookedAlikeCountApart() {
    WordsWindow f;
    f.say("O'Neil", "idiot");
    f.say("OCHR(34)Neil", "idiot");
    f.say("O'Neil", "idiot");
    QCOMPARE(f.commandsAfter(3),
             QStringList({kTagged + "(^7using: idiot^1) ^7O'Neil^1! Warning: ^31/3\"",
                          kTagged + "(^7using: idiot^1) ^7OCHR(34)Neil^1! Warning: ^31/3\"",
                          kTagged + "^1(^7using: idiot^1) ^7O'Neil^1! Warning: ^32/3\""}));
    QCOMPARE(f.warnRows(), QList<QStringList>({{"O'Neil", "3", ""}, {"OCHR(34)Neil", "2", ""}}));
}

void tst_ChatWords::aNameWithAnAccentIsOneName() {
    WordsWindow f;
    // Not "Victim" saying "idiot...": the whole name says hello.
    f.say("Victim\xe9idiot", "hello");
    // A line with a separator more names nobody.
    f.say("Victim", "idiot\xfahello");
    f.say("J\xf6rg", "you idiot");
    const QString joerg = QString::fromUtf8("Jörg");
    QCOMPARE(f.commandsAfter(1),
             QStringList{kTagged + "(^7using: idiot^1) ^7" + joerg + "^1! Warning: ^31/3\""});
    QCOMPARE(f.warnRows(), QList<QStringList>({{joerg, "2", ""}}));
    QCOMPARE(f.wordLines(), QStringList{"[t]  -->WARNED: " + joerg + " for using idiot Warning: 1"});
    const QStringList page = f.untimedPage();
    QVERIFY2(page.contains(QString::fromUtf8("[t] Victiméidiot: hello")), qPrintable(page.join('\n')));
    QVERIFY2(page.contains("[t] Victim: idiot: hello"), qPrintable(page.join('\n')));
}

void tst_ChatWords::nothingSentNothingRecorded() {
    WordsWindow f;
    f.window->Connection()->CloseOnDisconnect();
    f.say("Bob", "idiot");
    QVERIFY(f.historyRows().isEmpty());
    QVERIFY(f.warnRows().isEmpty());
    QCOMPARE(f.wordLines(), QStringList({"[t]  -->WARNED: Bob for using idiot Warning: 1 (not sent)"}));
}

void tst_ChatWords::advertisingCountsWithinOneTick() {
    WordsWindow f;
    TimeText::DateForTests() = QDate(2026, 12, 14);
    f.rule("IngameChatBadWords Settings", "0", "0", "0", "0", "0");
    f.rule("IngameChatAdvertising Settings", "0", "1", "0", "1", "2");
    // Four lines in one tick: every match sees the counts of the ones before.
    QByteArray lines;
    for (int i = 0; i < 4; ++i)
        lines += Record("Bob\xfajoin www.clan.example");
    f.log(lines);
    f.tick();
    const QString warn = "say \"^7CoD VN 13 ^4|| ^1Do not advertise ^7Bob^1! Warning: ^3";
    // One kick per player and tick: the second one is not sent. The kick
    // (with its look at the server's status) goes before the warning that
    // still waits for its turn.
    QCOMPARE(f.commandsAfter(4), QStringList({warn + "1/2\"", "status", "clientkick 3", warn + "2/2\""}));
    QCOMPARE(f.historyRows(), QList<QStringList>({{"ADWARN", "Bob", "www", "1/2"},
                                                  {"ADWARN", "Bob", "www", "2/2"},
                                                  {"ADK", "Bob", "www", "MAX (2)"}}));
    QCOMPARE(f.wordLines(),
             QStringList({"[t]  -->WARNED: Bob for advertising www Warning: 1",
                          "[t]  -->WARNED: Bob for advertising www Warning: 2",
                          "[t]  -->KICKED: Bob for advertising www REACHED MAX WARNINGS!",
                          "[t]  -->KICKED: Bob for advertising www REACHED MAX WARNINGS! (not sent)"}));
    // The tick's changes reached the file; the bad-word table was not touched.
    QCOMPARE(f.warnRows("Advertising"), QList<QStringList>({{"Bob", "3", "14-12-2026"}}));
    QVERIFY(f.warnRows("Swearing").isEmpty());
}

void tst_ChatWords::limitedProfileBansOnlyWhatItMay() {
    WordsWindow f;
    // A file that allows "banUser" but grants no ban right: a stored "1"
    // bans nobody.
    f.asLimitedProfile({"say", "status", "banUser"});
    f.rule("IngameChatBadWords Settings", "0", "0", "1", "1", "0");
    f.say("Bob", "idiot");
    QTest::qWait(200);
    QVERIFY(f.commands().isEmpty());
    QVERIFY(f.wordLines().isEmpty());
    QVERIFY(f.historyRows().isEmpty());

    // The right granted, but "banClient" not allowed: the refusal box, the
    // line marked, nothing recorded.
    f.asLimitedProfile({"say", "status", "IngameChatBadWordsBan=1"});
    f.rule("IngameChatBadWords Settings", "0", "0", "1", "1", "0");
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    f.say("Bob", "idiot");
    QTRY_COMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text,
             QString("You do not have permission to execute this command: \r\n-banClient 3"));
    QTest::qWait(200);
    QCOMPARE(f.commands(), QStringList({"status"}));
    QCOMPARE(f.wordLines(), QStringList({"[t]  -->BANNED: Bob for using idiot (not sent)"}));
    QVERIFY(f.historyRows().isEmpty());
}

// One tick kicks Bob and bans Carl; the file allows the kick, not the ban.
// The ban's refusal is told once, when the tick's removals have ended: its
// box is asked once the page shows the tick's lines, the kick's among them,
// never in the middle of the step that sends the removals.
void tst_ChatWords::aRefusedRemovalIsToldOnceAtTheEnd() {
    WordsWindow f;
    f.asLimitedProfile(
        {"say", "status", "clientkick", "IngameChatBadWordsKick=1", "IngameChatAdvertisingBan=1"});
    f.showPlayers({{3, "Bob"}, {5, "Carl"}});
    f.rule("IngameChatBadWords Settings", "0", "1", "0", "1", "0");
    f.rule("IngameChatAdvertising Settings", "0", "0", "1", "1", "0");
    PromptScript prompts;
    QStringList linesAtBox;
    prompts.whenAsked([&](const Prompt::Request&) { linesAtBox = f.wordLines(); });
    prompts.answer(Prompt::Answer::Ok);
    f.log(Record("Bob\xfaidiot") + Record("Carl\xfawww"));
    f.tick();
    QVERIFY(f.settle());
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text,
             QString("You do not have permission to execute this command: \r\n-banClient 5"));
    QCOMPARE(linesAtBox, QStringList({"[t]  -->KICKED: Bob for using idiot",
                                      "[t]  -->BANNED: Carl for advertising www (not sent)"}));
    QCOMPARE(f.commands(), QStringList({"status", "clientkick 3"}));
}

void tst_ChatWords::adminControlFilesActBySlot_data() {
    QTest::addColumn<QStringList>("lines");    // the file's lines after its id
    QTest::addColumn<bool>("ban");             // the bad-word rule bans (else it kicks) at once
    QTest::addColumn<QStringList>("commands"); // what the server gets
    QTest::addColumn<QString>("box");          // the refusal box, if any
    // The lines the Admin Control manager writes for these boxes.
    const auto manager = [](const QStringList& boxes) {
        return modAdminControl::BuildPlainText({.rcon = "secret",
                                                .address = "127.0.0.1",
                                                .port = "28960",
                                                .fileId = "",
                                                .granted = boxes,
                                                .manualRights = {}})
            .split("\r\n")
            .mid(4);
    };
    QTest::newRow("the manager's Kick right")
        << manager({"ckKick", "ckIngameChat", "ckIngameChatBadWordsKick"}) << false
        << QStringList{"status", "clientkick 3"} << "";
    QTest::newRow("the manager's Ban/Unban right")
        << manager({"ckBan", "ckIngameChat", "ckIngameChatBadWordsBan"}) << true
        << QStringList{"status", "banClient 3"} << "";
    // The status is refused without a word: nobody is looked for, nothing goes.
    QTest::newRow("no status line") << QStringList{"say", "clientkick", "IngameChatBadWordsKick=1"} << false
                                    << QStringList{} << "";
    QTest::newRow("by-name kick lines only")
        << QStringList{"say", "status", "onlykick", "kick", "IngameChatBadWordsKick=1"} << false
        << QStringList{"status"} << "You do not have permission to execute this command: \r\n-clientkick 3";
}

void tst_ChatWords::adminControlFilesActBySlot() {
    QFETCH(QStringList, lines);
    QFETCH(bool, ban);
    QFETCH(QStringList, commands);
    QFETCH(QString, box);
    WordsWindow f;
    f.asLimitedProfile(lines);
    f.rule("IngameChatBadWords Settings", "0", ban ? "0" : "1", ban ? "1" : "0", "1", "0");
    PromptScript prompts;
    if (!box.isEmpty()) prompts.answer(Prompt::Answer::Ok);
    f.say("Bob", "idiot");
    QVERIFY(f.settle());
    QCOMPARE(f.commands(), commands);
    QCOMPARE(prompts.asked().size(), box.isEmpty() ? 0 : 1);
    if (!box.isEmpty()) QCOMPARE(prompts.last().text, box);
    const bool sent = commands.size() == 2;
    QCOMPARE(f.wordLines(), QStringList{QString("[t]  -->") + (ban ? "BANNED" : "KICKED") +
                                        ": Bob for using idiot" + (sent ? "" : " (not sent)")});
    QCOMPARE(f.historyRows().size(), sent ? 1 : 0);
}

void tst_ChatWords::kicksAndBansGoBySlot_data() {
    QTest::addColumn<QString>("game");
    QTest::newRow("cod4") << "cod4";
    QTest::newRow("cod6") << "cod6";
}

// Names the server reads as more than a name ("all", digits) are kicked by
// their slot; a name no single row shows is not kicked at all, and the page
// says so. The status prints whole names: a name's beginning names nobody.
void tst_ChatWords::kicksAndBansGoBySlot() {
    QFETCH(QString, game);
    UconWordsWindow f(game);
    // The status as the server prints it: colour codes kept.
    f.showPlayers({{2, "Victim"},
                   {3, "J\xf6rg"},
                   {4, "all"},
                   {5, "5"},
                   {6, "^4Bob^7"},
                   {7, "007"},
                   {8, "Twin"},
                   {9, "Twin"},
                   {10, "LongNamePlayer0"}});
    f.launch();
    if (QTest::currentTestFailed()) return;

    // A tick that decides no kick or ban asks nothing.
    f.chat({"Victim\xe9idiot\x15hello\n", "Bob\x7fwww\x15nice map\n"});
    QVERIFY(f.commands().isEmpty());
    QCOMPARE(f.pageLines(),
             QStringList({QString::fromUtf8("[t] Victiméidiot: hello"), "[t] Bob: www: nice map"}));

    // One status for the whole tick, then one command per player by slot.
    f.chat({"J\xf6rg\x15you idiot\n", "all\x15you idiot\n", "5\x15you idiot\n", "007\x15www\n",
            "^4Bob\x15idiot www\n", "Twin\x15you idiot\n", "Ghost\x15you idiot\n",
            "LongNamePlayer01\x15you idiot\n"});
    QCOMPARE(f.commands(), QStringList({"status", "clientkick 3", "clientkick 4", "clientkick 5",
                                        "banClient 7", "banClient 6"}));
    const QString joerg = QString::fromUtf8("Jörg");
    QCOMPARE(
        f.pageLines().mid(2),
        QStringList({"[t] " + joerg + ": you idiot",
                     "[t]  -->KICKED: " + joerg + " for using idiot",
                     "[t] all: you idiot",
                     "[t]  -->KICKED: all for using idiot",
                     "[t] 5: you idiot",
                     "[t]  -->KICKED: 5 for using idiot",
                     "[t] 007: www",
                     "[t]  -->BANNED: 007 for advertising www",
                     "[t] Bob: idiot www",
                     "[t]  -->KICKED: Bob for using idiot (not sent)",
                     "[t]  -->BANNED: Bob for advertising www",
                     "[t] Twin: you idiot",
                     "[t]  -->KICKED: Twin for using idiot (not sent)",
                     "[t] Ghost: you idiot",
                     "[t]  -->KICKED: Ghost for using idiot (not sent)",
                     "[t] LongNamePlayer01: you idiot",
                     "[t]  -->KICKED: LongNamePlayer01 for using idiot (not sent)",
                     "[t]  -->NOT IDENTIFIED: Twin could not be identified among the server's players",
                     "[t]  -->NOT IDENTIFIED: Ghost could not be identified among the server's players",
                     "[t]  -->NOT IDENTIFIED: LongNamePlayer01 could not be identified among the server's "
                     "players"}));
    QCOMPARE(f.historyRows(), QList<QStringList>({{"BWK", joerg, "idiot", "0"},
                                                  {"BWK", "all", "idiot", "0"},
                                                  {"BWK", "5", "idiot", "0"},
                                                  {"ADB", "007", "www", "0"},
                                                  {"ADB", "Bob", "www", "0"}}));
    f.window->Features().chat->CHATLETShutDown();
}

// A status that cuts names shows a player whose name begins like another's
// as that one: the name alone picks no one. Only where the PunkBuster list
// shows the speaker's whole name in a slot does the kick go, by that slot;
// otherwise nothing goes and the page names whom it could not identify.
void tst_ChatWords::aCutNameIsNoProof_data() {
    using Players = QList<std::pair<int, QByteArray>>;
    QTest::addColumn<Players>("status");
    QTest::addColumn<std::optional<Players>>("punkBuster"); // nothing: the server runs no PunkBuster
    QTest::addColumn<QString>("kick");                      // empty: none
    QTest::addColumn<QByteArray>("speaker");                // the name as the chat line prints it
    // LongNamePlayer0 (15 characters, whole) stays in slot 10 throughout.
    QTest::newRow("the speaker left")
        << Players{{10, "LongNamePlayer0"}} << std::optional<Players>(Players{{10, "LongNamePlayer0"}}) << ""
        << QByteArray("LongNamePlayer0X");
    QTest::newRow("the speaker in slot 12")
        << Players{{10, "LongNamePlayer0"}, {12, "LongNamePlayer0X"}}
        << std::optional<Players>(Players{{10, "LongNamePlayer0"}, {12, "LongNamePlayer0X"}})
        << "clientkick 12" << QByteArray("LongNamePlayer0X");
    QTest::newRow("the speaker in slot 12, colour codes in the names")
        << Players{{10, "^1LongNamePlayer0"}, {12, "^1Long^2Name^3Player0X"}}
        << std::optional<Players>(Players{{10, "^1LongNamePlayer0"}, {12, "^1Long^2Name^3Player0X"}})
        << "clientkick 12" << QByteArray("^1Long^2Name^3Player0X");
    QTest::newRow("the speaker in slot 12, no PunkBuster")
        << Players{{10, "LongNamePlayer0"}, {12, "LongNamePlayer0X"}} << std::optional<Players>() << ""
        << QByteArray("LongNamePlayer0X");
}

void tst_ChatWords::aCutNameIsNoProof() {
    using Players = QList<std::pair<int, QByteArray>>;
    QFETCH(Players, status);
    QFETCH(std::optional<Players>, punkBuster);
    QFETCH(QString, kick);
    QFETCH(QByteArray, speaker);
    WordsWindow f;
    f.stepWaits(); // a server without PunkBuster leaves its list unended: its wait passes on the stepped
                   // clock
    f.rule("IngameChatBadWords Settings", "0", "1", "0", "1", "0");
    f.showLegacyPlayers(status);
    if (punkBuster)
        f.showPunkBusterList(*punkBuster);
    else
        f.server.on("pb_sv_plist", "Unknown command \"pb_sv_plist\"\n");
    f.say(speaker, "you idiot");

    const QStringList got = f.commands();
    QCOMPARE(got.value(0), QString("status"));
    QCOMPARE(got.value(1), QString("pb_sv_plist"));
    QCOMPARE(got.filter(QRegularExpression("^(clientkick|banClient|kick|onlykick|banUser) ")),
             kick.isEmpty() ? QStringList() : QStringList{kick});
    if (kick.isEmpty()) {
        QCOMPARE(f.wordLines(),
                 QStringList({"[t]  -->KICKED: LongNamePlayer0X for using idiot (not sent)",
                              "[t]  -->NOT IDENTIFIED: LongNamePlayer0X could not be identified "
                              "among the server's players"}));
        QVERIFY(f.historyRows().isEmpty());
    } else {
        QCOMPARE(f.wordLines(), QStringList({"[t]  -->KICKED: LongNamePlayer0X for using idiot"}));
        QCOMPARE(f.historyRows(), QList<QStringList>({{"BWK", "LongNamePlayer0X", "idiot", "0"}}));
    }
}

// Where the status prints whole names, no PunkBuster list is asked: the
// same name is kicked, a name's beginning names nobody.
void tst_ChatWords::wholeNamesNeedNoPunkBusterList() {
    WordsWindow f;
    f.rule("IngameChatBadWords Settings", "0", "1", "0", "1", "0");
    f.showPlayers({{10, "LongNamePlayer0"}});
    f.showPunkBusterList({{10, "LongNamePlayer0"}});
    f.log(Record("LongNamePlayer0X\xfayou idiot") + Record("LongNamePlayer0\xfayou idiot"));
    f.tick();
    QVERIFY(f.settle());
    QCOMPARE(f.commands(), QStringList({"status", "clientkick 10"}));
    QCOMPARE(
        f.wordLines(),
        QStringList({"[t]  -->KICKED: LongNamePlayer0X for using idiot (not sent)",
                     "[t]  -->KICKED: LongNamePlayer0 for using idiot",
                     "[t]  -->NOT IDENTIFIED: LongNamePlayer0X could not be identified among the server's "
                     "players"}));
}

// Two names the status cuts alike, in one tick: one look at the PunkBuster
// list for both, and only the name it shows in the slot is banned.
void tst_ChatWords::twoNamesCutAlikeAskPunkBusterOnce() {
    WordsWindow f;
    f.showLegacyPlayers({{10, "LongNamePlayer02"}});
    f.showPunkBusterList({{10, "LongNamePlayer02"}});
    f.rule("IngameChatBadWords Settings", "0", "1", "0", "1", "0");
    f.rule("IngameChatAdvertising Settings", "0", "0", "1", "1", "0");
    f.log(Record("LongNamePlayer01\xfayou idiot") + Record("LongNamePlayer02\xfawww"));
    f.tick();
    QVERIFY(f.settle());
    QCOMPARE(f.commands(), QStringList({"status", "pb_sv_plist", "banClient 10"}));
    QCOMPARE(
        f.wordLines(),
        QStringList({"[t]  -->KICKED: LongNamePlayer01 for using idiot (not sent)",
                     "[t]  -->BANNED: LongNamePlayer02 for advertising www",
                     "[t]  -->NOT IDENTIFIED: LongNamePlayer01 could not be identified among the server's "
                     "players"}));
    QCOMPARE(f.historyRows(), QList<QStringList>({{"ADB", "LongNamePlayer02", "www", "0"}}));
}

// One tick of 40 counted warnings and then a ban, against the later
// engines' bucket (a burst of 10, then one a second): the ban, with its look
// at the server's status, leaves before the 11th warning; the page says
// that warnings wait; all 40 arrive in the end, none dropped.
void tst_ChatWords::aBanGoesBeforeWarningsThatWait() {
    WordsWindow f;
    QCOMPARE(f.server.engine(), FakeGameServer::Engine::Buckets);
    f.rule("IngameChatBadWords Settings", "0", "0", "1", "1", "40");
    f.stepWaits(); // the server's pace passes on the stepped clock
    QByteArray lines;
    for (int i = 0; i < 41; ++i)
        lines += Record("Bob\xfaidiot");
    f.log(lines);
    f.tick();
    QVERIFY(f.settle());
    const QStringList got = f.commands();
    QCOMPARE(got.filter("Warning:").size(), 40);
    const qsizetype ban = got.indexOf("banClient 3");
    QVERIFY(ban > 0);
    QCOMPARE(got.value(ban - 1), QString("status"));
    QVERIFY2(got.mid(0, ban).filter("Warning:").size() <= 10, qPrintable(got.mid(0, ban + 1).join(" | ")));
    QCOMPARE(got.size(), 42);
    QCOMPARE(f.server.dropped(), 0);
    QCOMPARE(f.pageLines().filter("-->WAITING: ").size(), 1);
}

// A player whose name holds the PunkBuster list's title is one more
// player: the swearer is kicked by his slot, and the list shows everybody.
void tst_ChatWords::aNameHoldingTheListTitleIsAName() {
    WordsWindow f;
    f.rule("IngameChatBadWords Settings", "0", "1", "0", "1", "0");
    f.showPlayers({{3, "Bob"}, {5, RealReplies::kTitleName}});
    f.say("Bob", "you idiot");
    QCOMPARE(f.commandsAfter(2), QStringList({"status", "clientkick 3"}));
    QCOMPARE(f.wordLines(), QStringList({"[t]  -->KICKED: Bob for using idiot"}));
    QCOMPARE(f.statusListNames(), QStringList({"Bob", QString::fromLatin1(RealReplies::kTitleName)}));
    QCOMPARE(PageOf<PlayerlistPage>(f.window)->lvPlayerlistPB->topLevelItemCount(), 0);
}

void tst_ChatWords::aPunkBusterListAroundTheStatusTableIsPassedOver_data() {
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");
    QTest::newRow("a PunkBuster list behind the table") << false << true;
    QTest::newRow("a PunkBuster list before the table") << true << false;
    QTest::newRow("PunkBuster lists before and behind the table") << true << true;
}

// PunkBuster prints its lists into whatever rcon command runs: the status
// question reads its own table around a whole PunkBuster list, the swearer
// is kicked by his slot, and the status list and the say box show the
// players; a player named exactly as the list's title is one of them.
void tst_ChatWords::aPunkBusterListAroundTheStatusTableIsPassedOver() {
    QFETCH(bool, before);
    QFETCH(bool, after);
    WordsWindow f;
    f.rule("IngameChatBadWords Settings", "0", "1", "0", "1", "0");
    const QList<std::pair<int, QByteArray>> players{{3, "Bob"}, {5, RealReplies::kExactTitleName}};
    QByteArray table = "map: mp_backlot\nnum score ping guid name lastmsg address qport rate\n" +
                       QByteArray(Games::ByCode(f.window->Connection()->Game()).statusSeparator) + '\n';
    for (const auto& [slot, name] : players)
        table += StatusRow(slot, name);
    table += "\n";
    const QByteArray list = RealReplies::punkBusterList({{2, "Bob"}, {4, RealReplies::kExactTitleName}});
    const QByteArray reply = (before ? list : QByteArray()) + table + (after ? list : QByteArray());
    f.server.respond([&](const QByteArray& command) -> std::optional<QList<FakeGameServer::Reply>> {
        if (command == "status") return QList<FakeGameServer::Reply>{{reply}};
        return std::nullopt;
    });
    f.say("Bob", "you idiot");
    QCOMPARE(f.commandsAfter(2), QStringList({"status", "clientkick 3"}));
    QCOMPARE(f.wordLines(), QStringList({"[t]  -->KICKED: Bob for using idiot"}));

    QCOMPARE(f.statusListNames(), QStringList({"Bob", QString::fromLatin1(RealReplies::kExactTitleName)}));
    QCOMPARE(PageOf<PlayerlistPage>(f.window)->lvPlayerlistPB->topLevelItemCount(), 0);

    // The say box offers the same players, and its kick goes to the slot.
    RebuildPlayerMenu(f.window);
    QStringList offered;
    for (QAction* item : PlayerMenuItems(f.window, "mnuKickPlayer").mid(1))
        if (item->isVisible()) offered << item->text();
    offered.sort();
    QCOMPARE(offered, QStringList({"Bob", QString::fromLatin1(RealReplies::kExactTitleName)}));
}

// "^1Vic^7tim" swears while Victim plays: the two names are equal only
// without their colours, so nobody is identified and nothing is sent.
void tst_ChatWords::aNameEqualOnlyWithoutColoursIsNotIdentified() {
    WordsWindow f;
    f.rule("IngameChatBadWords Settings", "0", "1", "0", "1", "0");
    f.showPlayers({{3, RealReplies::kPlain}});
    f.say(RealReplies::kColouredCopy, "you idiot");
    QCOMPARE(f.commandsAfter(1), QStringList({"status"}));
    QCOMPARE(
        f.wordLines(),
        QStringList({"[t]  -->KICKED: Victim for using idiot (not sent)",
                     "[t]  -->NOT IDENTIFIED: Victim could not be identified among the server's players"}));
    QVERIFY(f.historyRows().isEmpty());
    // The same player under his own colours is kicked.
    f.server.clearReceived();
    f.showPlayers({{3, RealReplies::kPlain}, {6, RealReplies::kColouredCopy}});
    f.say(RealReplies::kColouredCopy, "you idiot");
    QCOMPARE(f.commandsAfter(2), QStringList({"status", "clientkick 6"}));
}

void tst_ChatWords::aStatusInPiecesOutOfTurnIsAskedAgain_data() {
    QTest::addColumn<QList<int>>("order");  // the three pieces of the check's table as they arrive
    QTest::addColumn<QByteArray>("before"); // a datagram before them, if any
    QTest::addColumn<QByteArray>("after");  // a datagram after them, if any
    QTest::addColumn<int>("outOfTurn");     // how many of the check's tables come so
    QTest::addColumn<QStringList>("commands");
    const QStringList once{"status", "clientkick 6"}, again{"status", "status", "clientkick 6"};
    const QList<int> inTurn{0, 1, 2};
    QTest::newRow("in turn") << inTurn << QByteArray() << QByteArray() << 1 << once;
    QTest::newRow("the middle piece twice")
        << QList<int>{0, 1, 1, 2} << QByteArray() << QByteArray() << 1 << once;
    QTest::newRow("the last two pieces swapped")
        << QList<int>{0, 2, 1} << QByteArray() << QByteArray() << 1 << again;
    QTest::newRow("the first two pieces swapped")
        << QList<int>{1, 0, 2} << QByteArray() << QByteArray() << 1 << again;
    QTest::newRow("swapped twice") << QList<int>{0, 2, 1} << QByteArray() << QByteArray() << 2
                                   << QStringList{"status", "status"};
    // What PunkBuster prints after the table's closing line, and the late
    // end of an earlier reply before its head, are no part of the table.
    QTest::newRow("a PunkBuster print after the close, in a datagram of its own")
        << inTurn << QByteArray() << RealReplies::kPunkBusterLine << 1 << once;
    QTest::newRow("the late end of an earlier reply first") << inTurn << StatusRow(8, "Dave") + "\n"
                                                            << QByteArray() << 1 << once;
}

// The swearer has slot 6. The check's table comes in three pieces, cut
// before Bob's name (slot 3) and before the swearer's: swapped, they glue
// the swearer's name and address to slot 3. Such a table is asked once
// more, and the kick goes to slot 6 or nowhere, never to Bob.
void tst_ChatWords::aStatusInPiecesOutOfTurnIsAskedAgain() {
    QFETCH(QList<int>, order);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(int, outOfTurn);
    QFETCH(QStringList, commands);
    WordsWindow f;
    f.rule("IngameChatBadWords Settings", "0", "1", "0", "1", "0");
    const QList<std::pair<int, QByteArray>> players{
        {2, "Alice"}, {3, "Bob"}, {5, "Carl"}, {6, "Swearer"}, {8, "Dave"}};
    f.showPlayers(players);
    QByteArray table = "map: mp_backlot\nnum score ping guid name lastmsg address qport rate\n" +
                       QByteArray(Games::ByCode(f.window->Connection()->Game()).statusSeparator) + '\n';
    for (const auto& [slot, name] : players)
        table += StatusRow(slot, name);
    table += "\n";
    QList<QByteArray> arriving = FakeGameServer::CutBefore(table, {"Bob", "Swearer"}, order);
    if (!before.isEmpty()) arriving.prepend(before);
    if (!after.isEmpty()) arriving.append(after);
    int statuses = 0;
    f.server.respond([&](const QByteArray& command) -> std::optional<QList<FakeGameServer::Reply>> {
        if (command != "status" || statuses++ >= outOfTurn) return std::nullopt;
        return FakeGameServer::InTurn(arriving, 0);
    });
    f.say("Swearer", "you idiot");
    QCOMPARE(f.commandsAfter(commands.size()), commands);
    if (commands.last() == "status")
        QCOMPARE(f.wordLines(), QStringList({"[t]  -->KICKED: Swearer for using idiot (not sent)"}));
    else
        QCOMPARE(f.wordLines(), QStringList({"[t]  -->KICKED: Swearer for using idiot"}));
}

// The status list's refresh had its whole table (Bob in slot 3); a copy of
// its last datagram, Bob's row and the closing line, comes 1.5 s late. By
// then Bob has left and Eve has slot 3, and the check before Bob's kick for
// swearing is reading its fresh table, which comes in three datagrams: the
// late one is no part of that table (it would close it with Bob still in
// slot 3, and Eve would be kicked). Nobody is kicked, and Bob is named as
// not found.
void tst_ChatWords::aLateTailIsNoPartOfTheChecksTable() {
    WordsWindow f;
    f.rule("IngameChatBadWords Settings", "0", "1", "0", "1", "0");
    const QByteArray head = "map: mp_backlot\nnum score ping guid name lastmsg address qport rate\n" +
                            QByteArray(Games::ByCode(f.window->Connection()->Game()).statusSeparator) + '\n';
    int asked = 0;
    f.server.respond([&](const QByteArray& command) -> std::optional<QList<FakeGameServer::Reply>> {
        if (command != "status") return std::nullopt;
        if (++asked == 1)
            return QList<FakeGameServer::Reply>{{head + StatusRow(3, "Bob") + StatusRow(5, "Carl") + "\n"},
                                                {StatusRow(3, "Bob") + "\n", 1500}};
        // The check's table: the late datagram comes after its head (0.3 s
        // after, when nothing holds the test up) and before its first row.
        return QList<FakeGameServer::Reply>{
            {head}, {StatusRow(3, "Eve"), 700}, {StatusRow(5, "Carl") + "\n", 1400}};
    });
    PlayerlistPage* page = PageOf<PlayerlistPage>(f.window);
    page->cmdPlayerlistPGetInfo->click();
    QTRY_VERIFY_WITH_TIMEOUT(asked == 1 && page->cmdPlayerlistPGetInfo->isEnabled(), 5000);
    QTest::qWait(1200);
    f.log(Record("Bob\xfa"
                 "you idiot"));
    f.tick();
    QTRY_VERIFY_WITH_TIMEOUT(asked == 2, 5000);
    // The check's table is whole 1.4 s after it was asked.
    const QString notFound = "[t]  -->NOT IDENTIFIED: Bob could not be identified among the server's players";
    QTRY_VERIFY_WITH_TIMEOUT(f.wordLines().contains(notFound) || !f.commands().filter("clientkick").isEmpty(),
                             10000);
    QVERIFY2(f.commands().filter("clientkick").isEmpty(), qPrintable(f.commands().join(" | ")));
    QVERIFY2(f.wordLines().contains(notFound), qPrintable(f.wordLines().join(" | ")));
}

QTEST_MAIN(tst_ChatWords)
#include "tst_ChatWords.moc"
