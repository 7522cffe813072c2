// The war center as an admin uses it: a page filled in, its Set button, and
// the run's commands on the fake game server, one per tick, named for the
// server's game; the field checks, one run at a time, closing mid-run, the
// map boxes and "Get maps!", what each game is offered, the language, and
// opening it from the ribbon and the tray.
#include "ConnectScript.h"
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "TestClock.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "dialogs/settings/WarSetupRun.h"
#include "dialogs/settings/WarSetups.h"
#include "dialogs/settings/frmDialogWarCenter.h"
#include "platform/UdpSocket.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"
#include "shell/frmTray.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// A war center over a server window on the fake server.
struct WarCenter {
    // Members are destroyed in reverse order of declaration, so the dialog goes first, then the
    // scripted prompts, and the fixture with its window and server last. Keep the dialog below the
    // other two: it works on the window that the fixture holds.
    ServerWindowFixture f;
    PromptScript prompts;
    std::unique_ptr<frmDialogWarCenter> d;

    // The order counts. The sockets are connected and the window is made the active one before the
    // dialog is built, so the dialog finds its server and game as it opens. With connect false the
    // window exists but has no connection, which is the starting point for a run that can send
    // nothing.
    explicit WarCenter(const QString& game = QStringLiteral("cod2"), bool connect = true) : f(game) {
        if (connect) f.connectSockets();
        ServerWindows::SetActive(ServerWindows::Of(f.window));
        d = std::make_unique<frmDialogWarCenter>();
        d->show();
    }
    // Looks a control up by its object name and hands it back as T. The callers use the result
    // without a check, so the name has to be that of an existing control of that type.
    template <typename T = QWidget> T* c(const char* name) const {
        return d->ControlAs<T>(QLatin1String(name));
    }
    // findText gives -1 for a map the box lacks, and setCurrentIndex(-1) leaves the box with
    // nothing picked. A misspelt map therefore shows up later as the "Select a map!" refusal, not
    // here.
    void pick(QComboBox* box, const QString& map) const { box->setCurrentIndex(box->findText(map)); }
    void type(const char* name, const QString& text) const { c<QLineEdit>(name)->setText(text); }
    // A map the boxes offer for the game.
    static QString mapOf(const QString& game) {
        // Call of Duty 2 has a map list of its own, so it gets its own name. Each other game code
        // falls to mp_carentan.
        return QLatin1String(game == QLatin1String("cod2") ? "mp_toujane" : "mp_carentan");
    }
    // Fills just the map and the password, the two fields that open empty on this page. The limits
    // keep the values they open with, such as a score limit of 10, and the expected commands count
    // on that. The space in the password makes the quotes around it in g_password matter.
    void fillSD() const {
        pick(d->cbMap1, mapOf(f.game));
        type("txtSDPassword", QStringLiteral("clan war"));
    }
    // The same for the Team Deathmatch page. Filling both pages in one war center is fine, since
    // each has its own map box and password.
    void fillTDM() const {
        pick(d->cbMap2, mapOf(f.game));
        type("txtTDMPassword", QStringLiteral("clan war"));
    }
    // The ticks of a started run, one after the other without the 700 ms
    // between them.
    void ticks(QTimer& timer, void (frmDialogWarCenter::*tick)(), int n) const {
        // Stops the real timer so that it can't add a tick between the ones made by hand. It isn't
        // started again here: a caller that wants the run to go on at its own pace has to start
        // it.
        timer.stop();
        // A run's first step comes from the event loop, as each tick does.
        for (int i = 0; i < n; ++i) {
            QCoreApplication::processEvents();
            (d.get()->*tick)();
        }
    }
    // Gives back the whole list of commands received, not just the first n, so a command too many
    // fails the caller's comparison just as a missing one does. That is also why the result of the
    // wait needs no check here.
    QList<QByteArray> sent(int n) {
        // The ticks come at once here; the server's queue spaces what they sent.
        f.settle();
        f.server.waitForDatagrams(n);
        return f.server.commands();
    }
};

// The server records raw bytes, so the expected lines are turned into Latin-1 before the two lists
// are compared.
QList<QByteArray> bytes(const QStringList& lines) {
    QList<QByteArray> out;
    for (const QString& line : lines)
        out << line.toLatin1();
    return out;
}

// The commands of the Search and Destroy setup as it opens, on a game's
// server. Call of Duty 2 has no FG42 and no Panzerfaust.
QStringList searchAndDestroyOn(const QString& game) {
    // Two things depend on the game: the names of some commands, and the two weapon commands that
    // only the other games get.
    const bool cod2 = game == QLatin1String("cod2");
    auto named = [cod2](const char* forCod2, const char* forOthers) {
        return QLatin1String(cod2 ? forCod2 : forOthers);
    };
    // Order matters, since the tests compare the whole list with what arrived. The values are
    // those of a page where only the map and the password were filled in. These 13 lines and the 8
    // at the end make the 21 of Call of Duty 2.
    QStringList commands = {"say CoD VN 13 ^4||^7 Setting up War Configuration for Search and Destroy",
                            named("scr_killcam 0", "setkillcam 0"),
                            named("scr_spectatefree 0", "scr_freelook 0"),
                            "scr_spectateenemy 0",
                            named("scr_friendlyfire 1", "setfriendlyfire 1"),
                            "scr_teambalance 0",
                            named("scr_drawfriend 0", "setdrawfriend 0"),
                            "g_password \"clan war\"",
                            "scr_sd_scorelimit 10",
                            "scr_sd_timelimit 0",
                            "scr_sd_roundlimit 10",
                            "scr_sd_roundlength 4",
                            "scr_sd_graceperiod 15"};
    // The weapon commands stand between the mode's own limits and the server settings. They bring
    // the list from 21 to 23.
    if (!cod2)
        commands << "scr_allow_fg42 0"
                 << "scr_allow_panzerfaust 0";
    // These eight are the same for each game except for the map name. The map command closes the
    // list, after the game type and the rest of the settings have gone out.
    commands << "set g_allowVote 0"
             << "sv_minPing 0"
             << "sv_maxPing 0"
             << "sv_pure 1"
             << "sv_cheats 0"
             << "logfile 1"
             << "g_gametype sd"
             << "map " + WarCenter::mapOf(game);
    return commands;
}

// A listing of a Call of Duty 2 server's map files, in two datagrams; one
// name stands in both.
const QList<FakeGameServer::Reply> kCoD2MapFiles = {
    {"Directory of maps/mp d3dbsp\n---------------\nmp_toujane.d3dbsp\nmp_custom.d3dbsp\n"},
    {"mp_custom.d3dbsp\nmp_second.d3dbsp\n---------------\n", 40}};

// Opens the war center the way `open` does and hands it, shown, to `look`.
// False when no war center came up.
bool seenWhenOpened(const std::function<void()>& open, const std::function<void(frmDialogWarCenter*)>& look) {
    // Both locals are captured by reference in the timer's function below. It fires after 100 ms,
    // while the wait further down keeps this function alive for up to 5 seconds unless the dialog
    // was seen and is gone.
    bool seen = false;
    QPointer<QDialog> shown;
    // Armed before open is called, so the look takes place whether open returns at once or stays
    // in an event loop of its own until the dialog closes.
    QTimer::singleShot(100, [&] {
        auto* d =
            qobject_cast<frmDialogWarCenter*>(DialogRegistry::Find(QStringLiteral("frmDialogWarCenter")));
        if (!d) return;
        seen = true;
        // The QPointer turns null when the dialog is deleted, not when it is merely hidden, so the
        // wait below lasts until the object itself is gone.
        shown = d;
        look(d);
        // The look may have closed the dialog itself, so Close is clicked only while the registry
        // still counts it as open.
        if (DialogRegistry::IsOpen(QStringLiteral("frmDialogWarCenter"))) d->cmdCancel->click();
    });
    // If no dialog appears, seen stays false and the wait runs its full 5 seconds before this
    // returns false.
    open();
    // The dialog runs modal beside the event loop: it comes, is looked at
    // and goes.
    (void)QTest::qWaitFor([&] { return seen && !shown; }, 5000);
    // Tells only that the dialog came up. A caller that also needs it closed checks that for
    // itself, through the registry or a QPointer of its own.
    return seen;
}

} // namespace

// Qt Test calls the private slots one by one. A slot whose name ends in _data supplies the rows
// for the slot of the same name without the ending, which then runs once per row. Each test builds
// its own window, server and dialog, so none relies on what another left behind.
class tst_frmDialogWarCenter : public QObject {
    Q_OBJECT
private slots:
    void searchAndDestroySequence_data();
    void searchAndDestroySequence();
    void teamDeathmatchSequence();
    void stepsLeaveEvery700ms();
    void fieldChecks_data();
    void fieldChecks();
    void lettersInLimitFieldsAreRefused();
    void passwordWithDoubleQuoteIsRefused();
    void changesDuringRunAreTakenByLaterSteps();
    void oneSetupAtATime();
    void refusedCommandsLetTheRunGoOn();
    void withoutConnectedWindowRunEndsSendingNothing_data();
    void withoutConnectedWindowRunEndsSendingNothing();
    void closingMidRunSendsNothingMoreAndReopensFresh();
    void runEndsOnceNotSentWhenItsWindowCloses();
    void aRunReaimedMidwaySendsNothingToTheNewServer();
    void getMapsAppendsTheListToItsOwnPage();
    void getMapsSaysWhyItAskedNothing_data();
    void getMapsSaysWhyItAskedNothing();
    void mapsAndWeaponsFollowTheGame_data();
    void mapsAndWeaponsFollowTheGame();
    void offeredForTheGamesItIsMadeFor_data();
    void offeredForTheGamesItIsMadeFor();
    void pagesAsOpened();
    void languageAppliedAtOpening();
    void ribbonOpensItModal();
    void trayOpensIt();
};

// cod and coduo expect the same commands; cod2 differs in some names and lacks the two weapon
// steps.
void tst_frmDialogWarCenter::searchAndDestroySequence_data() {
    QTest::addColumn<QString>("game");
    QTest::newRow("cod2") << "cod2";
    QTest::newRow("coduo") << "coduo";
    QTest::newRow("cod") << "cod";
}

void tst_frmDialogWarCenter::searchAndDestroySequence() {
    QFETCH(QString, game);
    WarCenter w(game);
    w.fillSD();
    QTest::mouseClick(w.d->cmdSetSD, Qt::LeftButton);
    // A click only starts the timer and locks the button. The commands themselves come from the
    // ticks.
    QVERIFY(w.d->tmrSetSD.isActive());
    QVERIFY(!w.d->cmdSetSD->isEnabled());
    // Nothing leaves before the first tick.
    QTest::qWait(50);
    QVERIFY(w.f.server.received().isEmpty());
    // 23 steps, 21 on Call of Duty 2; a tick after the last sends nothing.
    const QStringList expected = searchAndDestroyOn(game);
    // Pins the length of the expected list itself, so that a line lost from the helper can't go
    // unnoticed along with a lost step in the dialog.
    QCOMPARE(expected.size(), game == "cod2" ? 21 : 23);
    // Two ticks more than there are steps: 23 on Call of Duty 2 and 25 on the others. A run that
    // went on past its last step, or began again, would add commands to the exact comparison that
    // follows.
    w.ticks(w.d->tmrSetSD, &frmDialogWarCenter::tmrSetSD_Timer, int(expected.size()) + 2);
    QCOMPARE(w.sent(int(expected.size())), bytes(expected));
    QVERIFY(!w.d->tmrSetSD.isActive());
    // The progress is back at 0 and both buttons work again, so the next setup can start from the
    // same dialog.
    QCOMPARE(w.d->pb1, 0);
    QVERIFY(w.d->cmdSetSD->isEnabled());
    QVERIFY(w.d->cmdSetTDM->isEnabled());
}

void tst_frmDialogWarCenter::teamDeathmatchSequence() {
    WarCenter w(QStringLiteral("cod2"));
    w.fillTDM();
    // Replaces the mp_toujane that fillTDM picked, so the last command shows that the box's
    // current choice is used.
    w.pick(w.d->cbMap2, QStringLiteral("mp_carentan"));
    QTest::mouseClick(w.d->cmdSetTDM, Qt::LeftButton);
    QVERIFY(w.d->tmrSetTDM.isActive());
    // Two ticks beyond the 19 steps, to show that nothing follows the map command.
    w.ticks(w.d->tmrSetTDM, &frmDialogWarCenter::tmrSetTDM_Timer, 21);
    // Nineteen steps on Call of Duty 2: no FG42 and no Panzerfaust.
    const QStringList expected = {"say CoD VN 13 ^4||^7 Setting up War Configuration for Team Deathmatch",
                                  "scr_killcam 0",
                                  "scr_spectatefree 0",
                                  "scr_spectateenemy 0",
                                  "scr_friendlyfire 1",
                                  "scr_teambalance 0",
                                  "scr_drawfriend 0",
                                  "g_password \"clan war\"",
                                  "scr_tdm_scorelimit 0",
                                  "scr_tdm_timelimit 15",
                                  "scr_forcerespawn 0",
                                  "set g_allowVote 0",
                                  "sv_minPing 0",
                                  "sv_maxPing 0",
                                  "sv_pure 1",
                                  "sv_cheats 0",
                                  "logfile 1",
                                  "g_gametype tdm",
                                  "map mp_carentan"};
    QCOMPARE(expected.size(), 19);
    QCOMPARE(w.sent(19), bytes(expected));
    QCOMPARE(w.d->pbTDM, 0);
    QVERIFY(w.d->cmdSetTDM->isEnabled());
}

// The one sequence left to its own timer from start to end. The others drive the ticks by hand, so
// the spacing between commands is checked here.
void tst_frmDialogWarCenter::stepsLeaveEvery700ms() {
    WarCenter w(QStringLiteral("cod2"));
    w.fillSD();
    const qint64 clicked = TestClock::NowMs();
    QTest::mouseClick(w.d->cmdSetSD, Qt::LeftButton);
    // The Set button comes back when the run is over. 21 steps at 700 ms take about 14.7 seconds,
    // so 40 seconds leaves ample room for a slow machine.
    QVERIFY(QTest::qWaitFor([&] { return w.d->cmdSetSD->isEnabled(); }, 40000));
    QVERIFY(w.f.server.waitForDatagrams(21));
    // Longer than one 700 ms interval, so a 22nd command would have had time to arrive before the
    // list is compared.
    QTest::qWait(800);
    QCOMPARE(w.f.server.commands(), bytes(searchAndDestroyOn(QStringLiteral("cod2"))));
    // Coarse timers fire up to 5 % early; a shared machine may stall.
    qint64 before = clicked;
    for (const FakeGameServer::Received& r : w.f.server.received()) {
        // The first gap is counted from the click, which proves that the first command waits a
        // full interval too. With a click at 10000 and a first command at 10702 the gap is 702,
        // and the next one is measured from 10702.
        const qint64 gap = r.sentMs - before;
        // 5 % off 700 ms is 665, so 630 leaves some slack below that. The wide upper bound only
        // catches a step that was skipped for several intervals.
        QVERIFY2(gap >= 630 && gap <= 2500,
                 qPrintable(QStringLiteral("%1 ms before %2").arg(gap).arg(QString::fromLatin1(r.command))));
        before = r.sentMs;
    }
}

void tst_frmDialogWarCenter::fieldChecks_data() {
    QTest::addColumn<bool>("teamDeathmatch");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    // The field name also serves as the row's name, so a failure names the field at once.
    const struct {
        bool tdm;
        const char* field;
        const char* message;
    } rows[] = {
        {false, "cbMap1", "Select a map!"},
        {false, "txtSDPassword", "Set password!"},
        {false, "txtSDScoreLimit", "Set score limit!"},
        {false, "txtSDTimeLimit", "Set time limit!"},
        {false, "txtSDRoundLimit", "Set round limit!"},
        {false, "txtSDRoundLength", "Set round length!"},
        {false, "txtSDGracePeriod", "Set grace period!"},
        {true, "cbMap2", "Select a map!"},
        {true, "txtTDMPassword", "Set password!"},
        {true, "txtTDMScoreLimit", "Set score limit!"},
        {true, "txtTDMTimeLimit", "Set time limit!"},
    };
    for (const auto& r : rows)
        QTest::newRow(r.field) << r.tdm << QString::fromLatin1(r.field) << QString::fromLatin1(r.message);
}

void tst_frmDialogWarCenter::fieldChecks() {
    QFETCH(bool, teamDeathmatch);
    QFETCH(QString, field);
    QFETCH(QString, message);
    WarCenter w;
    w.fillSD();
    w.fillTDM();
    // Every later field empty too: the first empty one in order speaks.
    bool after = false;
    // Walks the dialog's own list of checks, so the order tested is the order in use. For
    // txtSDRoundLimit the map, password, score limit and time limit stay filled, while the round
    // limit, round length and grace period are emptied. The message must then be "Set round
    // limit!" and no other.
    for (const WarSetups::FieldCheck& check :
         (teamDeathmatch ? WarSetups::TeamDeathmatch() : WarSetups::SearchAndDestroy()).fieldChecks) {
        // Once the row's field is reached this stays true for the rest of the list. The fields
        // before it are skipped and keep their values.
        after = after || field == QLatin1String(check.control);
        if (!after) continue;
        QWidget* control = w.d->Control(QLatin1String(check.control));
        // Index -1 is how a box that can't be edited is made empty; clearing it would remove its
        // maps as well.
        if (auto* box = qobject_cast<QComboBox*>(control)) box->setCurrentIndex(-1);
        if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->clear();
    }
    // The answer has to be in place before the click, because the prompt comes up while the click
    // is being handled.
    w.prompts.answer(Prompt::Answer::Ok);
    QTest::mouseClick(teamDeathmatch ? w.d->cmdSetTDM : w.d->cmdSetSD, Qt::LeftButton);
    QCOMPARE(w.prompts.asked().size(), 1);
    QCOMPARE(w.prompts.last().text, message);
    QCOMPARE(w.prompts.last().icon, Prompt::Icon::Critical);
    QCOMPARE(w.prompts.last().buttons, Prompt::Buttons::Ok);
    QVERIFY(!w.d->Running());
    QVERIFY(w.d->cmdSetSD->isEnabled() && w.d->cmdSetTDM->isEnabled());
    // Lets the queue empty first. Without this, a command still waiting there would be missed by
    // the check for an empty server.
    w.f.settle();
    QVERIFY(w.f.server.received().isEmpty());
}

void tst_frmDialogWarCenter::lettersInLimitFieldsAreRefused() {
    // A limit stands bare in its command: only digits go. The first box in
    // the run's order speaks, and the boxes keep what was typed.
    WarCenter w;
    // The map and password are filled so that the checks for empty fields pass and the check of
    // the number is the one to speak.
    w.fillSD();
    w.type("txtSDTimeLimit", QStringLiteral("abc"));
    // A second bad value, later in the order. Only one prompt may come, and it must be the one for
    // the time limit.
    w.type("txtSDGracePeriod", QStringLiteral(" 1 5"));
    w.prompts.answer(Prompt::Answer::Ok);
    QTest::mouseClick(w.d->cmdSetSD, Qt::LeftButton);
    QCOMPARE(w.prompts.asked().size(), 1);
    QCOMPARE(w.prompts.last().text, QString("Time limit must be a whole number."));
    QCOMPARE(w.prompts.last().icon, Prompt::Icon::Critical);
    QVERIFY(!w.d->tmrSetSD.isActive());
    QVERIFY(!w.d->Running());
    // The refused text stays in place, so the admin can correct it and need not type it again.
    QCOMPARE(w.c<QLineEdit>("txtSDTimeLimit")->text(), QString("abc"));
    w.f.settle();
    QVERIFY(w.f.server.received().isEmpty());
}

void tst_frmDialogWarCenter::passwordWithDoubleQuoteIsRefused() {
    WarCenter w;
    w.fillTDM();
    // The password is sent between double quotes, as in g_password "clan war". A quote inside it
    // would end the value early: g_password "clan"war".
    w.type("txtTDMPassword", QStringLiteral("clan\"war"));
    w.prompts.answer(Prompt::Answer::Ok);
    QTest::mouseClick(w.d->cmdSetTDM, Qt::LeftButton);
    QCOMPARE(w.prompts.asked().size(), 1);
    QVERIFY(w.prompts.last().text.contains(QLatin1String("double quote")));
    QCOMPARE(w.prompts.last().icon, Prompt::Icon::Critical);
    QVERIFY(!w.d->Running());
    w.f.settle();
    QVERIFY(w.f.server.received().isEmpty());
}

void tst_frmDialogWarCenter::changesDuringRunAreTakenByLaterSteps() {
    // Eight steps in three parts. Tick 1 sends the announcement, ticks 2 to 5 go up to friendly
    // fire, and ticks 6 to 8 go up to the password. A change counts only if its step is still to
    // come.
    WarCenter w(QStringLiteral("coduo"));
    w.fillSD();
    QTest::mouseClick(w.d->cmdSetSD, Qt::LeftButton);
    w.ticks(w.d->tmrSetSD, &frmDialogWarCenter::tmrSetSD_Timer, 1);
    // The click is aimed at the box near the left edge. The centre of a wide check box can lie
    // beyond its text, where a click doesn't tick it.
    QTest::mouseClick(w.c<QCheckBox>("ckSDKillcam"), Qt::LeftButton, {}, QPoint(6, 6));
    w.ticks(w.d->tmrSetSD, &frmDialogWarCenter::tmrSetSD_Timer, 4);
    // Friendly fire went out as the fifth command, so unticking it now changes nothing and 1 is
    // still expected. The password is the eighth, so its new text is sent.
    w.c<QCheckBox>("ckSDFriendlyFire")->setChecked(false);
    w.type("txtSDPassword", QStringLiteral("later"));
    // The server window's game counts at each step too.
    w.f.window->Connection()->Recognise(QStringLiteral("cod2"));
    w.ticks(w.d->tmrSetSD, &frmDialogWarCenter::tmrSetSD_Timer, 3);
    const QList<QByteArray> sent = w.sent(8);
    // Skips the announcement and compares commands 2 to 8. setkillcam and setfriendlyfire are the
    // names from before the game changed; scr_drawfriend, in place of setdrawfriend, is the name
    // from after it.
    QCOMPARE(sent.mid(1, 7),
             (QList<QByteArray>{"setkillcam 1", "scr_freelook 0", "scr_spectateenemy 0", "setfriendlyfire 1",
                                "scr_teambalance 0", "scr_drawfriend 0", "g_password \"later\""}));
}

void tst_frmDialogWarCenter::oneSetupAtATime() {
    WarCenter w;
    w.fillSD();
    // The other page is filled in as well, so only the running setup can keep it from starting.
    w.fillTDM();
    QTest::mouseClick(w.d->cmdSetSD, Qt::LeftButton);
    QVERIFY(!w.d->cmdSetTDM->isEnabled());
    w.ticks(w.d->tmrSetSD, &frmDialogWarCenter::tmrSetSD_Timer, 5);
    QVERIFY(!w.d->cmdSetTDM->isEnabled());
    // Even asked directly, the other setup does not start.
    w.d->cmdSetTDM_Click();
    // The button's lock isn't the only barrier: the handler itself does nothing while a run is
    // under way.
    QVERIFY(!w.d->tmrSetTDM.isActive());
    QCOMPARE(w.d->pbTDM, 0);
    // With the 5 ticks above this makes 23, two more than the 21 steps of Call of Duty 2, so the
    // first run is over.
    w.ticks(w.d->tmrSetSD, &frmDialogWarCenter::tmrSetSD_Timer, 18);
    QVERIFY(w.d->cmdSetSD->isEnabled() && w.d->cmdSetTDM->isEnabled());
    QTest::mouseClick(w.d->cmdSetTDM, Qt::LeftButton);
    QVERIFY(w.d->tmrSetTDM.isActive());
    QVERIFY(!w.d->cmdSetSD->isEnabled());
}

void tst_frmDialogWarCenter::refusedCommandsLetTheRunGoOn() {
    WarCenter w;
    // This admin may send only commands that begin with scr_ or map. Of the 21 steps 12 pass: 11
    // scr_ commands and the map. The other 9 are refused: the announcement, g_password, the vote,
    // both ping limits, sv_pure, sv_cheats, logfile and g_gametype.
    w.f.asAdminControl(QStringLiteral("secret"), QStringLiteral("none"),
                       {QStringLiteral("scr_"), QStringLiteral("map")});
    w.fillSD();
    // One answer for each of the nine refusals, prepared before the run starts.
    for (int i = 0; i < 9; ++i)
        w.prompts.answer(Prompt::Answer::Ok);
    QTest::mouseClick(w.d->cmdSetSD, Qt::LeftButton);
    w.ticks(w.d->tmrSetSD, &frmDialogWarCenter::tmrSetSD_Timer, 23);
    QVERIFY(!w.d->Running());
    // Each refusal is told once its command's turn has ended, from the event loop.
    QTRY_COMPARE(w.prompts.asked().size(), 9);
    // The announcement is the first step, so its refusal is the first told, and the steps behind
    // it still had their turn.
    QVERIFY(w.prompts.asked().first().text.contains(QLatin1String("Setting up War Configuration")));
    // Built from the full list by the same two prefixes, which keeps the order. A refused step
    // must not shift or drop the ones after it.
    QList<QByteArray> allowed;
    for (const QString& command : searchAndDestroyOn(QStringLiteral("cod2")))
        if (command.startsWith(QLatin1String("scr_")) || command.startsWith(QLatin1String("map")))
            allowed << command.toLatin1();
    QCOMPARE(allowed.size(), 12);
    QCOMPARE(w.sent(int(allowed.size())), allowed);
}

void tst_frmDialogWarCenter::withoutConnectedWindowRunEndsSendingNothing_data() {
    QTest::addColumn<bool>("windowOpen");
    QTest::newRow("not connected") << true;
    QTest::newRow("no server window") << false;
}

void tst_frmDialogWarCenter::withoutConnectedWindowRunEndsSendingNothing() {
    QFETCH(bool, windowOpen);
    WarCenter w(QStringLiteral("cod2"), false);
    // Deleting the window while the dialog stays open gives the second row, where there is no
    // server window at all.
    if (!windowOpen) delete w.f.window;
    // Makes sure the row really set up its state: an active window exists in the first row and
    // none in the second.
    QCOMPARE(frmMain::ActiveForm() != nullptr, windowOpen);
    w.fillSD();
    QTest::mouseClick(w.d->cmdSetSD, Qt::LeftButton);
    // The run is allowed to start and ends itself when a step finds no connection. The remaining
    // ticks must do no harm.
    w.ticks(w.d->tmrSetSD, &frmDialogWarCenter::tmrSetSD_Timer, 23);
    QVERIFY(!w.d->Running());
    QVERIFY(w.d->cmdSetSD->isEnabled());
    w.f.settle();
    QVERIFY(w.f.server.received().isEmpty());
}

void tst_frmDialogWarCenter::closingMidRunSendsNothingMoreAndReopensFresh() {
    ServerWindowFixture f(QStringLiteral("cod2"));
    f.connectSockets();
    ServerWindows::SetActive(ServerWindows::Of(f.window));
    const QString name = QStringLiteral("frmDialogWarCenter");
    // Filled in when the dialog finishes. The dialog is deleted soon after, so the run's state
    // can't be asked for later.
    bool stoppedAtClose = false;
    QPointer<frmDialogWarCenter> first;
    QVERIFY(seenWhenOpened([&] { DialogRegistry::OpenModal(name, f.main.get()); },
                           [&](frmDialogWarCenter* d) {
                               first = d;
                               // The map, password, score limit and tick are all set away from
                               // their opening values, so that the second opening can show that
                               // none of them was kept.
                               d->cbMap1->setCurrentIndex(3);
                               d->findChild<QLineEdit*>("txtSDPassword")->setText("pw");
                               d->findChild<QLineEdit*>("txtSDScoreLimit")->setText("7");
                               d->findChild<QCheckBox*>("ckSDKillcam")->setChecked(true);
                               // Asked before the run starts, so the map listing takes the first
                               // place in the queue, ahead of the run's commands.
                               d->cmdGetMapsTDM->click();
                               d->cmdSetSD->click();
                               d->tmrSetSD.stop();
                               // The run's first step comes from the event loop, as each tick does.
                               for (int i = 0; i < 10; ++i) {
                                   QCoreApplication::processEvents();
                                   d->tmrSetSD_Timer();
                               }
                               // The run goes on at its pace until the window closes.
                               d->tmrSetSD.start();
                               // Running() is read while the dialog is closing and still exists. A
                               // run that was stopped only by the dialog's deletion would leave
                               // the flag false.
                               QObject::connect(d, &QDialog::finished, d,
                                                [&stoppedAtClose, d] { stoppedAtClose = !d->Running(); });
                           }));
    QVERIFY(stoppedAtClose);
    // Gone with its timers: no tick is left to come.
    QVERIFY(!first);
    // The map listing "Get maps!" asked for, then the ten ticks' commands,
    // as the server's queue lets them leave.
    f.settle();
    // One map listing and ten steps make 11. The exact count below shows that the restarted timer
    // added nothing after the close.
    QVERIFY(f.server.waitForDatagrams(11));
    QCOMPARE(f.server.received().size(), 11);
    QCOMPARE(f.server.commands().first(), QByteArray("dir maps/mp d3dbsp"));
    // The tenth step: the announcement, six switches, the password and the score limit come before
    // it.
    QCOMPARE(f.server.commands().last(), QByteArray("scr_sd_timelimit 0"));

    // A failed check inside this function ends only the function, so the dialog is still closed
    // afterwards. The failure is recorded all the same.
    QVERIFY(seenWhenOpened([&] { DialogRegistry::OpenModal(name, f.main.get()); },
                           [](frmDialogWarCenter* d) {
                               QVERIFY(d->isModal());
                               QVERIFY(d->cmdSetSD->isEnabled() && d->cmdSetTDM->isEnabled());
                               QVERIFY(!d->Running());
                               QCOMPARE(d->cbMap1->count(), 15);
                               QCOMPARE(d->cbMap2->count(), 15);
                               // Nothing picked, although index 3 was chosen before. Likewise the
                               // password is empty, the score limit is 10 and not 7, and the
                               // killcam box is unticked.
                               QCOMPARE(d->cbMap1->currentIndex(), -1);
                               QCOMPARE(d->findChild<QLineEdit*>("txtSDPassword")->text(), QString());
                               QCOMPARE(d->findChild<QLineEdit*>("txtSDScoreLimit")->text(), QString("10"));
                               QVERIFY(!d->findChild<QCheckBox*>("ckSDKillcam")->isChecked());
                           }));
}

// The run is one job of the war center: closing the window mid-run ends it
// once, as not sent, and none of its later commands reaches the server.
void tst_frmDialogWarCenter::runEndsOnceNotSentWhenItsWindowCloses() {
    WarCenter w(QStringLiteral("cod2"));
    w.fillSD();
    QTest::mouseClick(w.d->cmdSetSD, Qt::LeftButton);
    // The job is looked for under the dialog and under the connection, so the test holds whichever
    // of the two owns it. One in total means that the whole run is a single job, not one per
    // command.
    QList<WarSetupRun*> jobs = w.d->findChildren<WarSetupRun*>();
    jobs << w.f.window->Connection()->findChildren<WarSetupRun*>();
    QCOMPARE(jobs.size(), 1);
    QList<RconAction::Ending> endings;
    QObject::connect(jobs.first(), &RconAction::ended,
                     [&endings](const RconAction::Result& r) { endings << r.ending; });
    // Three steps leave the run well short of its 21, so closing the window really cuts it off.
    w.ticks(w.d->tmrSetSD, &frmDialogWarCenter::tmrSetSD_Timer, 3);
    QCOMPARE(w.sent(3).size(), 3);
    w.d->cmdCancel->click();
    // Comparing the list, not just the last entry, also shows that the ending was reported once.
    QCOMPARE(endings, QList<RconAction::Ending>{RconAction::Ending::NotSent});
    // Close ends the run but doesn't delete this dialog, which the unique_ptr owns. It can still
    // be asked, and ticked by hand.
    QVERIFY(!w.d->Running());
    // What ticks later, a stray tick included, sends nothing.
    w.d->tmrSetSD_Timer();
    // More than two intervals of 700 ms, enough for a timer left running to show itself.
    QTest::qWait(1600);
    QCOMPARE(w.f.server.commands().size(), 3);
    QCOMPARE(endings.size(), 1);
}

// The run belongs to the server it began on: the window aimed at B in the
// middle of it sends B none of its steps; the step that found the
// conversation ended is named once in the console, and the run ends.
void tst_frmDialogWarCenter::aRunReaimedMidwaySendsNothingToTheNewServer() {
    WarCenter w(QStringLiteral("cod2"));
    FakeGameServer b;
    AnswerConnect(b);
    w.fillSD();
    QTest::mouseClick(w.d->cmdSetSD, Qt::LeftButton);
    w.ticks(w.d->tmrSetSD, &frmDialogWarCenter::tmrSetSD_Timer, 3);
    // The first three commands have arrived before the window is aimed elsewhere, so the count for
    // the old server is settled at 3.
    QCOMPARE(w.sent(3).size(), 3);
    w.f.window->Run(WindowOperation::Disconnect);
    FieldsOf(w.f.window).txtServerPORT->setText(QString::number(b.port()));
    w.f.window->Run(WindowOperation::Connect);
    // Waits until the new server has heard from the window. From then on a step sent through the
    // window's current connection would reach it.
    QVERIFY(QTest::qWaitFor([&] { return !b.received().isEmpty(); }, 5000));
    // The first of these ticks finds the conversation ended and stops the run. The other four must
    // neither send nor write a second line to the console.
    w.ticks(w.d->tmrSetSD, &frmDialogWarCenter::tmrSetSD_Timer, 5);
    QVERIFY(!w.d->Running());
    QVERIFY(w.d->cmdSetSD->isEnabled());
    QTest::qWait(300);
    // Connecting sends queries of its own, so the list needn't be empty. The next steps due were
    // scr_ commands, and "say " would be the sign of a run begun again.
    for (const QByteArray& c : b.commands())
        QVERIFY2(!c.startsWith("scr_") && !c.startsWith("say "), c.constData());
    QCOMPARE(w.f.server.commands().size(), 3);
    const QString console = w.f.window->Features().txtConsole->toPlainText();
    // Counted over the whole console text: one line for the run, not one per remaining tick.
    QCOMPARE(console.count(QStringLiteral("Not sent: the connection to")), 1);
}

void tst_frmDialogWarCenter::getMapsAppendsTheListToItsOwnPage() {
    // "Get maps!" asks the server for its map files and adds the names its
    // box lacks, each once, on its own page only; the console shows none of it.
    WarCenter w;
    w.f.server.on("dir maps/mp d3dbsp", kCoD2MapFiles);
    // A marker text. If it is unchanged at the end, neither the question nor the answer was
    // written to the console.
    w.f.window->Features().txtConsole->setPlainText("before");
    // Picked before the list grows, to show that adding maps leaves the choice alone.
    w.pick(w.d->cbMap1, QStringLiteral("mp_burgundy"));
    QTest::mouseClick(w.d->cmdGetMapsSD, Qt::LeftButton);
    QVERIFY(w.f.server.waitForDatagrams(1));
    // The listing holds three different names. mp_toujane is already among the 15 built-in maps,
    // so only mp_custom and mp_second are added, which makes 17.
    QVERIFY(QTest::qWaitFor([&] { return w.d->cbMap1->count() == 17; }, 3000));
    QTest::mouseClick(w.d->cmdGetMapsSD, Qt::LeftButton);
    QVERIFY(w.f.server.waitForDatagrams(2));
    w.f.settle();
    QTest::qWait(100);
    // The second click does ask again; it is the answer that adds nothing, as the names are in the
    // box by then.
    QCOMPARE(w.f.server.commands(), QList<QByteArray>({"dir maps/mp d3dbsp", "dir maps/mp d3dbsp"}));
    QCOMPARE(w.d->cbMap1->count(), 17);
    // New names go behind the built-in ones, which hold positions 0 to 14.
    QCOMPARE(w.d->cbMap1->itemText(15), QString("mp_custom"));
    QCOMPARE(w.d->cbMap1->itemText(16), QString("mp_second"));
    int toujane = 0;
    for (int i = 0; i < w.d->cbMap1->count(); ++i)
        toujane += w.d->cbMap1->itemText(i) == QLatin1String("mp_toujane");
    QCOMPARE(toujane, 1);
    QCOMPARE(w.d->cbMap1->currentText(), QString("mp_burgundy"));
    QCOMPARE(w.d->cbMap2->count(), 15);
    QCOMPARE(w.f.window->Features().txtConsole->toPlainText(), QString("before"));
    // A map it added is one the run starts the war on.
    w.pick(w.d->cbMap1, QStringLiteral("mp_custom"));
    w.type("txtSDPassword", QStringLiteral("clan war"));
    // Drops the two map listings, so the 21 datagrams waited for below are those of the run alone.
    w.f.server.clearReceived();
    QTest::mouseClick(w.d->cmdSetSD, Qt::LeftButton);
    w.ticks(w.d->tmrSetSD, &frmDialogWarCenter::tmrSetSD_Timer, 21);
    QCOMPARE(w.sent(21).last(), QByteArray("map mp_custom"));
}

void tst_frmDialogWarCenter::getMapsSaysWhyItAskedNothing_data() {
    QTest::addColumn<QString>("game");
    // An empty state leaves the window open and connected, so in the last row the game alone is
    // the reason.
    QTest::addColumn<QString>("state"); // "closed": the socket closed, "gone": the window closed
    QTest::addColumn<QString>("message");
    QTest::newRow("socket closed") << "cod2"
                                   << "closed"
                                   << "Not connected: the server's maps were not asked for.";
    QTest::newRow("window gone") << "coduo"
                                 << "gone"
                                 << "The server window is gone: its maps were not asked for.";
    QTest::newRow("a game without war setups")
        << "cod4" << QString()
        << "Get maps! lists the maps of Call of Duty, United Offensive and Call of Duty 2 servers only.";
}

void tst_frmDialogWarCenter::getMapsSaysWhyItAskedNothing() {
    QFETCH(QString, game);
    QFETCH(QString, state);
    QFETCH(QString, message);
    WarCenter w(game);
    // Taken before the click, since the number of maps depends on the row's game.
    const int offered = w.d->cbMap2->count();
    if (state == "closed") w.f.window->Connection()->UDPClient->Close();
    // Unlike the closed socket, this removes the window itself, and the dialog has to notice that
    // its server window no longer exists.
    if (state == "gone") delete w.f.window;
    w.prompts.answer(Prompt::Answer::Ok);
    QTest::mouseClick(w.d->cmdGetMapsTDM, Qt::LeftButton);
    // A question that could not go says so from the event loop.
    QTRY_COMPARE(w.prompts.asked().size(), 1);
    QCOMPARE(w.prompts.last().text, message);
    QCOMPARE(w.prompts.last().icon, Prompt::Icon::Information);
    // No question went out, so the box must offer as many maps as before.
    QCOMPARE(w.d->cbMap2->count(), offered);
    if (state != "gone") w.f.settle();
    QTest::qWait(50);
    QVERIFY(w.f.server.received().isEmpty());
}

void tst_frmDialogWarCenter::mapsAndWeaponsFollowTheGame_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<int>("maps");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("fg42AndPanzerfaust");
    QTest::addColumn<int>("sdSteps");
    QTest::addColumn<int>("tdmSteps");
    // The step counts differ by two between the games, for the FG42 and the Panzerfaust: 23 and 21
    // against 21 and 19.
    QTest::newRow("cod") << "cod" << 16 << "mp_bocage"
                         << "mp_tigertown" << true << 23 << 21;
    QTest::newRow("coduo") << "coduo" << 35 << "mp_bocage"
                           << "mp_uo_powcamp" << true << 23 << 21;
    QTest::newRow("cod2") << "cod2" << 15 << "mp_breakout"
                          << "mp_rhine" << false << 21 << 19;
}

void tst_frmDialogWarCenter::mapsAndWeaponsFollowTheGame() {
    QFETCH(QString, game);
    QFETCH(int, maps);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(bool, fg42AndPanzerfaust);
    QFETCH(int, sdSteps);
    QFETCH(int, tdmSteps);
    WarCenter w(game);
    // The dialog took the game from the active window as it opened; nothing was chosen in the
    // dialog itself.
    QCOMPARE(w.d->Game(), game);
    for (QComboBox* box : {w.d->cbMap1, w.d->cbMap2}) {
        QCOMPARE(box->count(), maps);
        QCOMPARE(box->itemText(0), first);
        QCOMPARE(box->itemText(maps - 1), last);
        // Each name once.
        for (int i = 0; i < box->count(); ++i)
            QCOMPARE(box->findText(box->itemText(i)), i);
    }
    // isHidden is asked, not isVisible. A box on the tab that isn't in front is not visible
    // either, even when the game offers it.
    for (const char* weapon : {"ckSDFG42", "ckSDPF", "ckTDMFG42", "ckTDMPF"})
        QVERIFY2(w.c(weapon)->isHidden() != fg42AndPanzerfaust, weapon);
    // Asks the step lists directly as well, so a wrong count can be told apart from a run that
    // loses commands.
    QCOMPARE(int(WarSetups::StepsFor(WarSetups::SearchAndDestroy(), game).size()), sdSteps);
    QCOMPARE(int(WarSetups::StepsFor(WarSetups::TeamDeathmatch(), game).size()), tdmSteps);
    // The Team Deathmatch run sends as many commands as it has steps; a
    // ticked box the game does not show sends nothing.
    w.fillTDM();
    // Ticked from code, which works on a hidden box too. On Call of Duty 2 the tick must have no
    // effect, while the other games send scr_allow_fg42 1.
    w.c<QCheckBox>("ckTDMFG42")->setChecked(true);
    QTest::mouseClick(w.d->cmdSetTDM, Qt::LeftButton);
    // Exactly as many ticks as steps: the run has to end with its last step and need no further
    // tick to notice it.
    w.ticks(w.d->tmrSetTDM, &frmDialogWarCenter::tmrSetTDM_Timer, tdmSteps);
    QVERIFY(!w.d->Running());
    const QList<QByteArray> sent = w.sent(tdmSteps);
    QCOMPARE(int(sent.size()), tdmSteps);
    QCOMPARE(sent.contains("scr_allow_fg42 1"), fg42AndPanzerfaust);
    QCOMPARE(sent.last(), "map " + WarCenter::mapOf(game).toLatin1());
}

void tst_frmDialogWarCenter::offeredForTheGamesItIsMadeFor_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<bool>("offered");
    // The rows come from the table of games, so a game added there is checked without a change
    // here and is expected not to have the war center.
    for (const Games::Game& g : Games::All()) {
        const QString code = QLatin1String(g.code);
        QTest::newRow(g.code) << code << (code == "cod" || code == "coduo" || code == "cod2");
    }
}

void tst_frmDialogWarCenter::offeredForTheGamesItIsMadeFor() {
    QFETCH(QString, game);
    QFETCH(bool, offered);
    const Games::Game& g = Games::ByCode(game);
    // The flag in the table of games and the state of the ribbon button are checked separately, as
    // either could be wrong alone.
    QCOMPARE(g.warCenter, offered);
    // The ribbon's War Center over a connected window of the game.
    ServerWindowFixture f(game);
    f.connectSockets();
    f.main->MDIForm_Load();
    ServerWindows::SetActive(ServerWindows::Of(f.window));
    RibbonControl* warCenter = f.main->GetRibbonBar()->findControl(4033);
    QVERIFY(warCenter);
    // The enabled state is worked out in this call, so it has to come after the window is
    // connected and made active.
    f.main->UpdateRibbonControl(warCenter);
    QCOMPARE(warCenter->enabled(), offered);
}

void tst_frmDialogWarCenter::pagesAsOpened() {
    WarCenter w;
    QCOMPARE(w.d->windowTitle(), QString("War Configuration"));
    QCOMPARE(w.d->tc1->tabText(0), QString("Search and Destroy [All SD]"));
    QCOMPARE(w.d->tc1->tabText(1), QString("Team Deathmatch [All TDM and DM 1on1]"));
    QCOMPARE(w.d->cmdCancel->text(), QString("Close"));
    for (QComboBox* box : {w.d->cbMap1, w.d->cbMap2}) {
        // Picked from the list only, none picked yet; the built-in maps of
        // the game (Call of Duty 2 here), each once.
        QVERIFY(!box->isEditable());
        // No map is picked for the admin, which is why a run without a choice can be refused.
        QCOMPARE(box->currentIndex(), -1);
        QCOMPARE(box->count(), 15);
        QCOMPARE(box->itemText(0), QString("mp_breakout"));
        QCOMPARE(box->itemText(14), QString("mp_rhine"));
        // findText returns the first position of a name, so a repeated name gives a different
        // index from its own and is counted.
        int twice = 0;
        for (int i = 0; i < box->count(); ++i)
            twice += box->findText(box->itemText(i)) != i;
        QCOMPARE(twice, 0);
    }
    // Each page in the tab it belongs to, with its fixed settings stated.
    const struct {
        int tab;
        const char* prefix;
        const char* set;
    } pages[] = {{0, "lblSD", "Set SD War Config"}, {1, "lblTDM", "Set TDM War Config"}};
    for (const auto& p : pages) {
        QWidget* page = w.d->tc1->widget(p.tab);
        // The pattern is anchored at both ends and lists seven names, so seven matches mean that
        // each label is on its own page and none has strayed to the other.
        QCOMPARE(
            page->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^%1(MinPing|MaxPing|Pure|"
                                                                          "Cheats|LogFile|TeamBalance|Vote)$")
                                                               .arg(QLatin1String(p.prefix))))
                .size(),
            7);
        QCOMPARE(page->findChild<QLabel*>(QLatin1String(p.prefix) + "TeamBalance")->text(),
                 QString("Auto-Teambalance OFF"));
        // The Set button has to be the last button among the page's children. One added after it
        // would be taken for it here.
        QCOMPARE(page->findChildren<QPushButton*>().last()->text(), QString(p.set));
    }
    // findChildren counts hidden boxes too, so the FG42 and Panzerfaust boxes are included
    // although Call of Duty 2 doesn't show them.
    QCOMPARE(w.d->tc1->widget(0)->findChildren<QCheckBox*>().size(), 7);
    QCOMPARE(w.d->tc1->widget(1)->findChildren<QCheckBox*>().size(), 8);
    QVERIFY(w.c<QCheckBox>("ckTDMFriendlyFire")->isChecked());
    QVERIFY(!w.c<QCheckBox>("ckTDMForceRespawn")->isChecked());
    QCOMPARE(w.c<QLineEdit>("txtTDMTimeLimit")->text(), QString("15"));
    // The limits sit in the parameters frame, the password outside it.
    QVERIFY(w.c("frameSDParameters")->isAncestorOf(w.c("txtSDGracePeriod")));
    QVERIFY(!w.c("frameSDParameters")->isAncestorOf(w.c("txtSDPassword")));
}

void tst_frmDialogWarCenter::languageAppliedAtOpening() {
    WarCenter w;
    // The keys are the controls' names. For the tabs the index is added to the name, so tc10 is
    // tab 0 of tc1 and tc11 is tab 1.
    w.f.home.write(QStringLiteral("Lang/Deutsch.ini"),
                   "[frmDialogWarCenter]\r\ntc10=Suchen und Zerstoeren\r\ntc11=Team-Deathmatch\r\n"
                   "cmdSetSD=SD setzen\r\nlblSDMinPing=Min. Ping: 0 (fest)\r\nckTDMPF=Panzerschreck\r\n");
    w.f.setPreference(QStringLiteral("Settings"), QStringLiteral("Lang"), QStringLiteral("Deutsch"));
    // A second dialog, built after the file and the preference are in place. The one in the
    // fixture opened before them, so it can't show the new texts.
    frmDialogWarCenter d;
    QCOMPARE(d.tc1->tabText(0), QString("Suchen und Zerstoeren"));
    QCOMPARE(d.tc1->tabText(1), QString("Team-Deathmatch"));
    QCOMPARE(d.cmdSetSD->text(), QString("SD setzen"));
    QCOMPARE(d.findChild<QLabel*>("lblSDMinPing")->text(), QString("Min. Ping: 0 (fest)"));
    // This box is hidden on Call of Duty 2 and gets its text all the same.
    QCOMPARE(d.findChild<QCheckBox*>("ckTDMPF")->text(), QString("Panzerschreck"));
    // The caption, the boxes and the map list keep their texts.
    QCOMPARE(d.windowTitle(), QString("War Configuration"));
    QCOMPARE(d.cbMap1->count(), 15);
}

void tst_frmDialogWarCenter::ribbonOpensItModal() {
    ServerWindowFixture f(QStringLiteral("cod2"));
    f.connectSockets();
    f.main->MDIForm_Load();
    ServerWindows::SetActive(ServerWindows::Of(f.window));
    RibbonBar* bar = f.main->GetRibbonBar();
    RibbonControl* warCenter = bar->findControl(4033);
    QVERIFY(warCenter);
    // Brings the button up to date with the connected window; it must be enabled before it is
    // used.
    f.main->UpdateRibbonControl(warCenter);
    QVERIFY(warCenter->enabled());
    // Goes through the ribbon's own command path and not the registry, so the link from the button
    // to the dialog is covered too.
    QVERIFY(seenWhenOpened([&] { bar->executeControl(warCenter); },
                           [&](frmDialogWarCenter* d) {
                               QVERIFY(d->isModal());
                               QVERIFY(d->isVisible());
                               QCOMPARE(d->objectName(), QString("frmDialogWarCenter"));
                           }));
    // The registry must have let go of the dialog after it closed, or the name would still count
    // as open.
    QVERIFY(!DialogRegistry::IsOpen(QStringLiteral("frmDialogWarCenter")));
}

void tst_frmDialogWarCenter::trayOpensIt() {
    ServerWindowFixture f(QStringLiteral("coduo"));
    f.connectSockets();
    f.main->MDIForm_Load();
    ServerWindows::SetActive(ServerWindows::Of(f.window));
    // The entry is found by its name, which doesn't change with the text it shows.
    QAction* entry = f.main->tray()->Entry(QStringLiteral("mnuTrayWarCenter"));
    QVERIFY(entry);
    QCOMPARE(entry->text(), QString("War Center"));
    // The admin opens the tray menu before picking the entry.
    emit f.main->tray()->menu()->aboutToShow();
    // Checked after the menu's signal, since that is when the entry is brought up to date for the
    // active window.
    QVERIFY(entry->isEnabled());
    QVERIFY(seenWhenOpened([&] { entry->trigger(); }, [](frmDialogWarCenter* d) { QVERIFY(d->isModal()); }));
}

// Supplies main with a QApplication and runs the class above. The moc file is included after it
// because a class with Q_OBJECT declared in a .cpp file needs its generated code in that same
// file.
QTEST_MAIN(tst_frmDialogWarCenter)
#include "tst_frmDialogWarCenter.moc"
