// The Call of Duty 4 settings dialog: values its controls lack, a socket
// closed under the retrieval, its frame and how it is reached. Its send
// table, its retrieval and Apply's paced run are rows of the shared dialog
// suite (golden/CoD4.h). The runs are stepped, and where they check a
// spacing they read it on the stepped clock.
#include "DialogFixture.h"
#include "GoldenSettings.h"
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/modINIFile.h"
#include "dialogs/settings/frmDialogCoD4.h"
#include "golden/CoD4.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace ServerVariables;
using GoldenSettings::Sent;
using namespace GoldenCoD4;

namespace {

// A CoD4 settings dialog over a window of the game, connected unless told not.
struct Fixture : DialogFixture<frmDialogCoD4> {
    // The arguments change places on the way down: the base takes the connect flag first and the
    // game second. `Fixture t("cod4", false)` is thus a window of the game that has no connection.
    explicit Fixture(const QString& game = QStringLiteral("cod4"), bool connect = true)
        : DialogFixture(connect, game) {}
    // Scripts the fixture's server, so call it before the retrieval starts. Tests that need odd
    // replies script single listings with server.on instead.
    void answerEveryListing(bool longFirst) { GoldenCoD4::AnswerEveryListing(f.server, longFirst); }
};

} // namespace

// Each test builds its own fixture, so no test depends on the order of the slots or on what an
// earlier one left behind.
class tst_frmDialogCoD4 : public QObject {
    Q_OBJECT
private slots:
    void retrievalRefusesValuesTheControlsLack_data();
    void retrievalRefusesValuesTheControlsLack();
    void closedSocketLeavesTheRetrievalRunning();
    void opensWithTheStartTexts();
    void stateLineSaysWhereTheValuesComeFrom();
    void presetKeepsTheChosenOption();
    void ribbonOpensTheGamesDialog_data();
    void ribbonOpensTheGamesDialog();
};

// Both replies are bad in each row. "4" is one past the last of the four friendly fire options,
// which count from 0, and "12" lies beyond the slider's maximum of 9. The second row has text
// where a number belongs.
void tst_frmDialogCoD4::retrievalRefusesValuesTheControlsLack_data() {
    QTest::addColumn<QByteArray>("friendlyFire");
    QTest::addColumn<QByteArray>("quality");
    QTest::newRow("out of range") << QByteArray("4") << QByteArray("12");
    QTest::newRow("no numbers") << QByteArray("x") << QByteArray("high");
}

void tst_frmDialogCoD4::retrievalRefusesValuesTheControlsLack() {
    QFETCH(QByteArray, friendlyFire);
    QFETCH(QByteArray, quality);
    Fixture t;
    // Only two listings get an answer here. The good sv_voice row stands beside the bad quality
    // row, to show that refusing one value does not cost its neighbour.
    t.f.server.on("dvarlist scr", "        scr_team_fftype \"" + friendlyFire + "\"\n");
    t.f.server.on("dvarlist sv_", "        sv_voice \"1\"\n        sv_voiceQuality \"" + quality + "\"\n");
    t.open();
    // Set by hand before the retrieval to values that neither row sends. Finding 2 and 3
    // afterwards means that the refused replies wrote nothing.
    t.dialog->Options("optFriendlyFire")[2]->setChecked(true);
    t.dialog->ControlAs<QSlider>("slrVoiceChatQuality")->setValue(3);
    QVERIFY(t.retrieveStepped());
    QCOMPARE(t.shown("optFriendlyFire"), QString("2"));
    QCOMPARE(t.shown("slrVoiceChatQuality"), QString("3"));
    QCOMPARE(t.shown("ckVoiceChatEnable"), QString("1"));
    // The line under the pages has to name both refused keys; the user learns there which boxes do
    // not show the server's values.
    const QString state = t.dialog->lblDialogState->text();
    QVERIFY2(state.contains("scr_team_fftype") && state.contains("sv_voiceQuality"), qPrintable(state));
    // No answer to the query: the box keeps its state.
    QCOMPARE(t.shown("ckVoiceMicMute"), QString("0"));
}

// Steps the retrieval through at least two commands, disconnects the window between ticks, then
// steps the rest. The dialog must reach the end of the run by itself, still open and usable.
void tst_frmDialogCoD4::closedSocketLeavesTheRetrievalRunning() {
    Fixture t;
    t.f.stepWaits();
    t.answerEveryListing(false);
    t.open();
    QTest::mouseClick(t.dialog->cmdGetServerInfo, Qt::LeftButton);
    // Its ticks, stepped, until the second command has reached the server
    // and been answered.
    t.f.stepTimer(
        t.dialog->tmrGetServerInfo,
        [&] {
            // Settling comes before the count, so that what the last tick sent is counted before
            // another tick is stepped.
            t.f.settle();
            return t.f.server.commands().size() < 2;
        },
        [&] { t.dialog->tmrGetServerInfo_Timer(); });
    // The wait below runs the event loop. With the timer stopped, no further tick can fire there
    // and the disconnect falls between two commands.
    t.dialog->tmrGetServerInfo.stop();
    QVERIFY(QTest::qWaitFor([&] { return t.f.server.commands().size() >= 2; }, 3000));
    t.f.window->Run(WindowOperation::Disconnect);
    // Taken after the disconnect and used as the length of the expected prefix: with 2 commands
    // sent, the server must have seen just the first two of kRetrievalCommands at the end.
    const qsizetype sent = t.f.server.commands().size();
    QVERIFY(t.dialog->isVisible());
    t.stepRetrieval();
    QVERIFY(QTest::qWaitFor([&] { return !t.dialog->Retrieving(); }, 15000));
    QVERIFY(t.dialog->isVisible());
    // Nothing leaves the closed socket; what came before is read.
    QCOMPARE(t.f.server.commands(), kRetrievalCommands.mid(0, sent));
    QCOMPARE(t.shown("optFriendlyFire"), QString("2"));
    // The end of the run tidies up without a connection too: the bar is back at 0 and hidden, the
    // dialog takes input again and OK is there.
    QCOMPARE(t.dialog->pbGetServerInfo->value(), 0);
    QVERIFY(!t.dialog->pbGetServerInfo->isVisible());
    QVERIFY(t.dialog->isEnabled());
    QVERIFY(t.dialog->cmdOK->isVisible());
    // Retrieve is looked at only after watch(). With the window disconnected it has no server to
    // ask, so it must be off.
    t.watch();
    QVERIFY(!t.dialog->cmdGetServerInfo->isEnabled());
}

// The first pass checks the start state, fills the boxes and rejects the dialog. The second pass
// repeats the checks, so a value that outlived the first opening fails there.
void tst_frmDialogCoD4::opensWithTheStartTexts() {
    Fixture t("cod4", false);
    QCOMPARE(t.f.window->Connection()->Game(), Games::kNotConnected);
    for (int opening = 0; opening < 2; ++opening) {
        t.open();
        QCOMPARE(t.dialog->windowTitle(), QString("Call of Duty 4"));
        QCOMPARE(t.dialog->lblWindowTitle->text(), QString("Settings"));
        for (const auto& s : kStartTexts)
            QCOMPARE(t.shown(s.control), QString::fromLatin1(s.text));
        for (QCheckBox* c : t.dialog->findChildren<QCheckBox*>())
            QVERIFY2(!c->isChecked(), qPrintable(c->objectName()));
        // Neither option group starts with a choice, not even its first option.
        for (QRadioButton* o : t.dialog->findChildren<QRadioButton*>())
            QVERIFY(!o->isChecked());
        QVERIFY(!t.dialog->cmdGetServerInfo->isEnabled());
        // What the first opening showed does not come back.
        for (const auto& k : kRetrieved) {
            // Only line edits and check boxes are filled from the table; other controls fail both
            // casts and are passed over. The option is set separately below.
            QWidget* w = t.c(k.control);
            if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(k.value);
            if (auto* b = qobject_cast<QCheckBox*>(w)) b->setChecked(true);
        }
        t.dialog->Options("optSpectateType")[1]->setChecked(true);
        t.dialog->reject();
    }
    // The pages and the weapons' inner pages, in order.
    t.open();
    QStringList pages, weapons;
    for (int i = 0; i < t.dialog->tc1->count(); ++i)
        pages << t.dialog->tc1->tabText(i);
    QTabWidget* inner = t.dialog->Tabs("tcWeapons");
    QVERIFY(inner);
    // isAncestorOf looks through any depth of nesting, so a control on an inner weapons page would
    // count as well.
    QVERIFY(t.dialog->Page("TabControlPage4")->isAncestorOf(inner));
    for (int i = 0; i < inner->count(); ++i)
        weapons << inner->tabText(i);
    QCOMPARE(pages,
             QStringList({"General", "Specials", "Hardpoints", "Weapons", "Voice Chat", "Client Settings"}));
    QCOMPARE(weapons, QStringList({"Assault Rifles", "SMG", "Shotguns", "LMG", "Sniper Rifles", "Others"}));
    QVERIFY(t.dialog->Page("TabControlPage11")->isAncestorOf(t.c("ckM40A3")));
    QVERIFY(t.dialog->Page("fgddfg")->isAncestorOf(t.c("slrVoiceChatQuality")));
    QCOMPARE(t.dialog->ControlAs<QSlider>("slrVoiceChatQuality")->maximum(), 9);
    QCOMPARE(t.dialog->findChild<QLabel*>("lblFriendlyFire")->text(), QString("Friendly fire:"));
    QCOMPARE(t.dialog->findChild<QLabel*>("lblSprintTime")->text(), QString("Sprint time:"));
    QCOMPARE(t.dialog->Options("optFriendlyFire").size(), 4);
    // The two groups choose apart.
    t.dialog->Options("optFriendlyFire")[3]->click();
    // Qt makes radio buttons with the same parent exclusive unless they are grouped apart. Without
    // separate groups this click would clear the option clicked just before.
    t.dialog->Options("optSpectateType")[0]->click();
    QVERIFY(t.dialog->Options("optFriendlyFire")[3]->isChecked());
    // Each click queues the key of its group, in the order of the clicks.
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList({"scr_team_fftype", "scr_game_spectatetype"}));
}

void tst_frmDialogCoD4::stateLineSaysWhereTheValuesComeFrom() {
    // Auto-retrieval off: the boxes hold the dialog's own values and the
    // line under the pages says so, whole, until a retrieval reads them all.
    Fixture t;
    t.answerEveryListing(false);
    t.open();
    QLabel* line = t.dialog->lblDialogState;
    QCOMPARE(line->text(), QString("Not read from the server yet: these are the dialog's starting values. "
                                   "Retrieve reads the server's."));
    QVERIFY(line->isVisible());
    // The text wraps, so the height it needs depends on the label's width. If that exceeds the
    // parent's height the text is cut off; the failure message gives the height there was.
    QVERIFY2(line->heightForWidth(line->width()) <= line->parentWidget()->height(),
             qPrintable(QString::number(line->parentWidget()->height())));
    QVERIFY(t.dialog->cmdGetServerInfo->isVisible() && t.dialog->cmdGetServerInfo->isEnabled());
    // Every listing is answered, so no value is left to report and the line empties and hides.
    QVERIFY(t.retrieveStepped());
    QCOMPARE(line->text(), QString());
    QVERIFY(!line->isVisible());
}

void tst_frmDialogCoD4::presetKeepsTheChosenOption() {
    PromptScript prompts;
    // Scripted ahead of the menu calls, so that a question they ask is answered without a user.
    prompts.answer(Prompt::Answer::Yes);
    Fixture t;
    t.open();
    QDir().mkpath(t.f.home.file("Profiles/Test/FormData"));
    t.dialog->Options("optFriendlyFire")[2]->setChecked(true);
    t.dialog->ControlAs<QCheckBox>("ckM4")->setChecked(true);
    t.dialog->ControlAs<QLineEdit>("txtMaxHealth")->setText("30");
    t.dialog->mnuSave_Click();
    QVERIFY(t.f.home.read("Profiles/Test/FormData/FormData.ini").contains("[frmDialogCoD4]"));

    // Each control moves away from what was saved: option 2 to 0, ticked to unticked, 30 to 100.
    // The checks after the load cannot pass on leftovers.
    t.dialog->Options("optFriendlyFire")[0]->setChecked(true);
    t.dialog->ControlAs<QCheckBox>("ckM4")->setChecked(false);
    t.dialog->ControlAs<QLineEdit>("txtMaxHealth")->setText("100");
    t.dialog->mnuLoad_Click();
    QCOMPARE(t.shown("optFriendlyFire"), QString("2"));
    QCOMPARE(t.shown("ckM4"), QString("1"));
    QCOMPARE(t.shown("txtMaxHealth"), QString("30"));
    // Loaded values must be queued for Apply to send them. Only the presence of the keys is
    // checked, not their order.
    const QStringList queued = t.dialog->lstCommandExecuter.Keys();
    for (const char* key : {"scr_team_fftype", "weap_allow_m4", "scr_player_maxhealth"})
        QVERIFY2(queued.contains(key), key);
}

void tst_frmDialogCoD4::ribbonOpensTheGamesDialog_data() {
    QTest::addColumn<QString>("game"); // empty: not connected
    QTest::addColumn<bool>("opens");
    QTest::newRow("cod4") << "cod4" << true;
    QTest::newRow("not connected") << "" << false;
}

// The timer looks for the dialog every 50 ms and rejects it, so the test goes on even if trigger
// does not return while the dialog is open.
void tst_frmDialogCoD4::ribbonOpensTheGamesDialog() {
    QFETCH(QString, game);
    QFETCH(bool, opens);
    // An unconnected row still gets a cod4 window; only the connecting is left out, so the rows
    // differ in nothing else.
    ServerWindowFixture f(game.isEmpty() ? QStringLiteral("cod4") : game);
    f.main->MDIForm_Load();
    if (!game.isEmpty()) f.connectSockets();
    // The ribbon command names no window, so the one under test is made the active one first.
    ServerWindows::SetActive(ServerWindows::Of(f.window));
    bool opened = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (QWidget* d = DialogRegistry::Find("frmDialogCoD4")) {
            // Stays false if no tick finds the dialog. The cast checks that the name in the
            // registry belongs to the right class.
            opened = qobject_cast<frmDialogCoD4*>(d) && d->isVisible();
            static_cast<QDialog*>(d)->reject();
        }
    });
    timer.start(50);
    QVERIFY(f.main->GetRibbonBar()->trigger(2061));
    // Room for about four ticks. The unconnected row needs it to show that no dialog turns up
    // late.
    QTest::qWait(200);
    QCOMPARE(opened, opens);
}

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included here,
// after the class.
QTEST_MAIN(tst_frmDialogCoD4)
#include "tst_frmDialogCoD4.moc"
