// The United Offensive settings dialog against the fake game server: the
// Springfield twins, the steps of its retrieval (one listing, two queries),
// the weapon presets with their four-step sniper switch, the frame over
// ordinary and Admin Control windows, and how the program opens and closes
// it. Its send table, its retrieval and the cases a retrieval meets are
// rows of the shared dialog suite (golden/CoDUO.h). The pace is proved in
// real time by one preset run; the other runs are stepped.
#include "GoldenSettings.h"
#include "PromptScript.h"
#include "WeaponDialogs.h"
#include "core/DialogRegistry.h"
#include "core/modINIFile.h"
#include "dialogs/settings/frmDialogCoDUO.h"
#include "golden/CoDUO.h"
#include "platform/ribbon/RibbonBar.h"
#include "shell/frmMain.h"
#include "shell/frmTray.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSet>
#include <QTabWidget>
#include <QTimer>

using namespace ServerVariables;
using GoldenSettings::AnnouncedSwitch;
using GoldenSettings::ReadRow;
using GoldenSettings::SilentSwitch;
using namespace GoldenCoDUO;

namespace {

// Binds the shared weapon dialog fixture to this dialog and to the game code coduo. The connect
// flag is handed on to the base, and adminControlWindow passes false because its helper sets up
// the window itself.
struct Fixture : WeaponDialogFixture<frmDialogCoDUO> {
    explicit Fixture(bool connect = true) : WeaponDialogFixture(connect, QStringLiteral("coduo")) {}
};

} // namespace

// Qt Test runs the private slots as separate test functions. Each one builds its own Fixture, so
// no dialog, server or queue carries over from one test to the next.
class tst_frmDialogCoDUO : public QObject {
    Q_OBJECT
private slots:
    void frameHasItsPagesAndControls();
    void springfieldTwinsMoveTogether();
    void idleTimeGoesOutUnquoted();
    void retrievalTableIsWrittenOut();
    void eachStepFillsItsOwnControls();
    void presetListsAreTheTableOnes();
    void riflesOffRunsOneCommandASecond();
    void adminControlWindow();
    void presetsOfTheDialogKeepTheIdleTimeAndTwins();
};

// Looks at a freshly opened dialog before any retrieval, so the values it checks, such as the idle
// time of 300, are the start values.
void tst_frmDialogCoDUO::frameHasItsPagesAndControls() {
    Fixture t;
    t.open();
    QCOMPARE(t.dialog->objectName(), QString("frmDialogCoDUO"));
    QCOMPARE(t.dialog->windowTitle(), QString("Call of Duty: United Offensive"));
    QCOMPARE(t.dialog->lblWindowTitle->text(), QString("Settings"));
    QStringList pages;
    // The order of the pages matters beyond their captions: the code below reaches Weapons as
    // index 1 and Vehicles as index 2.
    for (int i = 0; i < t.dialog->tc1->count(); ++i)
        pages << t.dialog->tc1->tabText(i);
    QCOMPARE(pages, QStringList({"General", "Weapons", "Vehicles"}));
    QTabWidget* weapons = t.dialog->Tabs("tcWeapons");
    QStringList sides;
    for (int i = 0; i < weapons->count(); ++i)
        sides << weapons->tabText(i);
    QCOMPARE(sides, QStringList({"American", "German", "British", "Russian", "Other", "All Sides"}));
    // A row names either the Vehicles page or one of the side tabs. A side is turned into a tab
    // through its place in the list read above, for example British into index 2. A name found in
    // neither gives index -1 and a null page, so a new page name in the golden rows needs its tab
    // here.
    for (const SilentSwitch& g : kSilent) {
        QWidget* page = QLatin1String(g.page) == "Vehicles" ? t.dialog->tc1->widget(2)
                                                            : weapons->widget(sides.indexOf(g.page));
        QVERIFY2(page->isAncestorOf(t.c(g.control)), g.control);
    }
    // The second Springfield twin sits on the British tab. It shares the key scr_allow_springfield
    // with ckSpringfield, as the twins test shows.
    QVERIFY(weapons->widget(2)->isAncestorOf(t.c("ckEnfieldSniper")));
    QCOMPARE(t.box("ck30Cal")->text(), QString("M1919A6 .30 cal"));
    QCOMPARE(t.box("ckDrawFriend")->text(), QString("Team icons and Battle rank icons"));
    QCOMPARE(t.edit("txtIdleSpectatorsKick")->text(), QString("300"));
    // These labels are found by their exact text instead of by object name, so a changed full stop
    // or colon is enough to fail the check.
    for (const char* text : {"Friendly Fire:", "Idle spectators kick", "Seconds:",
                             "Idle spectators will be kicked after being idle for the entered seconds.",
                             "Jeeps/Cars", "Tanks", "Canons"}) {
        bool found = false;
        for (QLabel* l : t.dialog->findChildren<QLabel*>())
            found = found || l->text() == QLatin1String(text);
        QVERIFY2(found, text);
    }
    // "On" stands first; the options keep their indexes.
    QList<QRadioButton*> options = t.dialog->Options("optFriendlyFire");
    QCOMPARE(options.size(), 4);
    QCOMPARE(options[1]->text(), QString("On"));
    // From left to right the buttons stand 1, 0, 2, 3. The place on the screen is therefore not
    // the value: the save and load test below picks index 2 and reads back 2.
    QVERIFY(options[1]->x() < options[0]->x());
    QVERIFY(options[0]->x() < options[2]->x() && options[2]->x() < options[3]->x());

    // The presets: the classes on "Other" from sniper rifles down to assaults.
    QWidget* other = weapons->widget(sides.indexOf("Other"));
    for (const ExpectedPreset& p : expectedPresets(kSnipersOffUO)) {
        QPushButton* b = t.button(p.button.toLatin1());
        QVERIFY2(b, qPrintable(p.button));
        QCOMPARE(b->text(), p.caption);
        // The comparison works both ways: a preset that reports on pbWeaponType must lie outside
        // the Other tab, and a preset with another bar must lie inside it.
        QCOMPARE(other->isAncestorOf(b), p.bar != "pbWeaponType");
        QVERIFY(t.dialog->PresetTimer(p.timer));
        QCOMPARE(t.dialog->PresetTimer(p.timer)->interval(), 1000);
        QCOMPARE(t.bar(p.bar.toLatin1())->value(), 0);
    }
    // Four is the length of the cmdSnipersOff run. The cmdSnipersOn run has three commands, as the
    // preset list test checks.
    QCOMPARE(t.bar("pbSniperRifles")->maximum(), 4);
    // A page that was never shown may not be laid out yet, so both levels of tabs are switched and
    // the events processed before positions are compared. Mapping to the Other page gives all the
    // bars one common origin.
    t.dialog->tc1->setCurrentIndex(1);
    weapons->setCurrentWidget(other);
    QCoreApplication::processEvents();
    QVERIFY(t.bar("pbSniperRifles")->mapTo(other, QPoint()).y() <
            t.bar("pbRifles")->mapTo(other, QPoint()).y());
    QVERIFY(t.bar("pbRifles")->mapTo(other, QPoint()).y() < t.bar("pbAssaults")->mapTo(other, QPoint()).y());
    // One step of the bar for each of the five retrieval ticks; eachStepFillsItsOwnControls sees
    // it run from 1 to 5 and back to 0.
    QCOMPARE(t.dialog->pbGetServerInfo->maximum(), 5);
}

// Three clicks turn the pair on through one twin, off through the other, and on again. The queue
// must still hold a single key with the last state, so one command with the value 1 goes out
// instead of three, or of one for each box.
void tst_frmDialogCoDUO::springfieldTwinsMoveTogether() {
    Fixture t;
    t.open();
    t.box("ckEnfieldSniper")->click();
    QVERIFY(t.box("ckSpringfield")->isChecked());
    t.box("ckSpringfield")->click();
    QVERIFY(!t.box("ckEnfieldSniper")->isChecked());
    t.box("ckEnfieldSniper")->click();
    QVERIFY(t.box("ckSpringfield")->isChecked());
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{"scr_allow_springfield"});
    // Apply may turn on a little after the change, so the test waits for it instead of reading it
    // at once.
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->cmdApply->isEnabled(); }, 1000));
    QVERIFY(t.applyStepped());
    QVERIFY(t.dialog->isEnabled() && !t.dialog->Sending());
    t.f.settle();
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{"scr_allow_springfield 1"});
}

void tst_frmDialogCoDUO::idleTimeGoesOutUnquoted() {
    Fixture t;
    t.open();
    QLineEdit* idle = t.edit("txtIdleSpectatorsKick");
    // The whole start text is selected so that the typed 90 replaces 300; without the selection
    // the new digits would join the old ones.
    idle->setFocus();
    idle->selectAll();
    QTest::keyClicks(idle, "90");
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{"g_inactivityspectator"});
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->cmdApply->isEnabled(); }, 1000));
    // Apply is clicked as a user would do it. One command is queued, so the first datagram is all
    // the test has to wait for.
    QTest::mouseClick(t.dialog->cmdApply, Qt::LeftButton);
    QVERIFY(t.f.server.waitForDatagrams(1));
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{"g_inactivityspectator 90"});
}

void tst_frmDialogCoDUO::retrievalTableIsWrittenOut() {
    const auto& rows = frmDialogCoDUO::Table().retrieval;
    // The sizes are compared first because the loop indexes both tables by the same number.
    // Comparing by position also fixes the order of the rows.
    QCOMPARE(rows.size(), std::size(kReadPairs));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ReadRow& p = kReadPairs[i];
        // Name and control are joined into one text so that a failure prints the whole pair.
        QCOMPARE(QByteArray(rows[i].name) + " -> " + rows[i].control,
                 QByteArray(p.name) + " -> " + p.control);
        QCOMPARE(rows[i].step, p.step);
        QVERIFY(rows[i].source == (p.step == 1 ? Source::Listing : Source::Query));
    }
}

// Each step fills only its own controls: the listing at tick 1, the two
// queries at ticks 3 and 5. (The whole retrieval is a row of the shared
// suite.)
void tst_frmDialogCoDUO::eachStepFillsItsOwnControls() {
    Fixture t;
    scriptServer(t.f.server);
    t.open();
    t.dialog->tc1->setCurrentIndex(0);
    // Ticked by hand so that the 0 from the server makes a visible change; on an unticked box the
    // read could not be told from no read at all.
    t.box("ckShowObituaries")->setChecked(true);
    QList<int> progress;
    QList<QString> obituaryAt, idleAt, killcamAt; // what the controls show at each step
    connect(t.dialog->pbGetServerInfo, &QProgressBar::valueChanged, [&](int v) {
        progress << v;
        // The controls are read from a zero timer, after the running tick has returned to the
        // event loop, so the result does not depend on whether a tick moves the bar before or
        // after it fills its controls.
        QTimer::singleShot(0, [&] {
            obituaryAt << shownValue(t.dialog.get(), "ckShowObituaries");
            idleAt << shownValue(t.dialog.get(), "txtIdleSpectatorsKick");
            killcamAt << shownValue(t.dialog.get(), "ckKillcam");
        });
    });
    QVERIFY(t.retrieveStepped());
    // Waits until each progress value has its reading. The pending timers hold references to the
    // local lists, so they have to run before this function ends.
    QVERIFY(QTest::qWaitFor([&] { return obituaryAt.size() == progress.size(); }, 2000));
    QCOMPARE(t.f.server.commands(),
             QList<QByteArray>({"cvarlist scr", "sv_obituary", "g_inactivityspectator"}));
    QCOMPARE(progress, QList<int>({1, 2, 3, 4, 5, 0}));
    // Filled at ticks 1, 3 and 5.
    QCOMPARE(killcamAt.first(), QString("0"));
    // The entries belong to the progress values 1, 2, 3, 4, 5, 0. The hand-set 1 lasts through
    // tick 2, and the query at tick 3 turns it to 0.
    QCOMPARE(obituaryAt, QStringList({"1", "1", "0", "0", "0", "0"}));
    // Up to tick 4 the start text has to stand. The later entries are not compared; the final text
    // of 120 is checked instead.
    QCOMPARE(idleAt.mid(0, 4), QStringList({"300", "300", "300", "300"}));
    QCOMPARE(t.edit("txtIdleSpectatorsKick")->text(), QString("120"));
    QVERIFY(!t.box("ckShowObituaries")->isChecked());
    // Every name the listing holds is one the retrieval reads.
    for (const auto& [name, value] : fullValues()) {
        bool read = false;
        for (const ReadRow& r : kReadPairs)
            read = read || name == QByteArray(r.name);
        QVERIFY2(read, name.constData());
    }
}

void tst_frmDialogCoDUO::presetListsAreTheTableOnes() {
    const QList<ExpectedPreset> expected = expectedPresets(kSnipersOffUO);
    QCOMPARE(int(frmDialogCoDUO::Table().presets.size()), 12);
    for (const ExpectedPreset& e : expected) {
        const Preset* p = presetOf<frmDialogCoDUO>(e.button);
        QVERIFY2(p, qPrintable(e.button));
        QCOMPARE(QLatin1String(p->timer), e.timer);
        QCOMPARE(QLatin1String(p->bar), e.bar);
        QCOMPARE(p->interval, 1000);
        // A PresetRun needs neither dialog nor timer: each Tick hands out the next command until
        // the run is finished, so the whole list is read without waiting.
        PresetRun run(*p);
        QStringList sent;
        while (!run.Finished())
            sent << run.Tick();
        QCOMPARE(sent, e.commands);
        // No preset may touch these vehicles and weapons. The names are matched as parts of the
        // command, so any variable containing one of them fails, whatever its value.
        for (const QString& c : sent)
            for (const char* never : {"jeep", "gaz67b", "horch", "sherman", "t34", "su152", "panzeriv",
                                      "elefant", "flak88", "gewehr43", "mg34", "svt40", "dp28"})
                QVERIFY2(!c.contains(QLatin1String(never)), qPrintable(c));
    }
    PresetRun off(*presetOf<frmDialogCoDUO>("cmdSnipersOff"));
    QCOMPARE(off.Count(), 4);
    // Two commands are taken and dropped to reach the third, the one that switches the Enfield
    // sniper rifle off.
    off.Tick();
    off.Tick();
    QCOMPARE(off.Tick(), QString("scr_allow_enfieldsniper 0"));
    QCOMPARE(PresetRun(*presetOf<frmDialogCoDUO>("cmdSnipersOn")).Count(), 3);
}

void tst_frmDialogCoDUO::riflesOffRunsOneCommandASecond() {
    Fixture t;
    t.open();
    // Taken before the click so that the wait before the first command can be measured as well.
    const qint64 pressed = t.f.server.elapsed();
    QTest::mouseClick(t.button("cmdRiflesOff"), Qt::LeftButton);
    // Five commands at one a second take about five seconds; the limit of 9000 ms leaves room for
    // a slow machine.
    QVERIFY(t.f.server.waitForDatagrams(5, 9000));
    QCOMPARE(t.f.server.commands(),
             QList<QByteArray>({"scr_allow_m1carbine 0", "scr_allow_m1garand 0", "scr_allow_kar98k 0",
                                "scr_allow_enfield 0", "scr_allow_nagant 0"}));
    checkPaced(t.f.server, pressed, 5, 900, 2500);
    // A failed check inside a helper function returns from that helper alone, so the test has to
    // ask before it goes on.
    if (QTest::currentTestFailed()) return;
    // The last datagram can arrive before the run has wound up, so the bar and the buttons are
    // checked after PresetRunning turns false.
    QVERIFY(QTest::qWaitFor([&] { return !t.dialog->PresetRunning(); }, 2000));
    QCOMPARE(t.bar("pbRifles")->value(), 0);
    QVERIFY(t.presetsEnabled());
}

void tst_frmDialogCoDUO::adminControlWindow() {
    Fixture t(false);
    openOverAdminControlReadsNothing(t, "coduo");
    if (QTest::currentTestFailed()) return;
    // Apply follows the socket and the queue.
    QVERIFY(!t.dialog->cmdApply->isEnabled());
    t.box("ckBazooka")->click();
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->cmdApply->isEnabled(); }, 400));
    // The bazooka change is still queued here, so it is the closed socket that has to turn Apply
    // off.
    t.closeSocket();
    t.watch();
    QVERIFY(QTest::qWaitFor([&] { return !t.dialog->cmdApply->isEnabled(); }, 400));
    // Unlike Apply, the preset buttons stay enabled without a socket.
    QVERIFY(t.presetsEnabled());
}

// Presets here are the saved form data, not the weapon presets above. The values travel from the
// dialog to FormData.ini by the save and back by the load.
void tst_frmDialogCoDUO::presetsOfTheDialogKeepTheIdleTimeAndTwins() {
    PromptScript prompts;
    // One answer is scripted, for the question the save asks.
    prompts.answer(Prompt::Answer::Yes);
    Fixture t;
    t.open();
    QDir().mkpath(t.f.home.file("Profiles/Test/FormData"));
    t.edit("txtIdleSpectatorsKick")->setText("45");
    t.box("ckSpringfield")->setChecked(true);
    t.box("ckEnfieldSniper")->setChecked(true);
    t.dialog->Options("optFriendlyFire")[2]->setChecked(true);
    t.dialog->mnuSave_Click();
    const QByteArray file = t.f.home.read("Profiles/Test/FormData/FormData.ini");
    QVERIFY(file.contains("[frmDialogCoDUO]"));
    QVERIFY(file.contains("txtIdleSpectatorsKick=45"));

    t.open();
    t.dialog->mnuLoad_Click();
    QCOMPARE(t.edit("txtIdleSpectatorsKick")->text(), QString("45"));
    // Both twins come back ticked, so restoring one after the other must not switch the first one
    // off again.
    QVERIFY(t.box("ckSpringfield")->isChecked() && t.box("ckEnfieldSniper")->isChecked());
    QCOMPARE(shownValue(t.dialog.get(), "optFriendlyFire"), QString("2"));
}

QTEST_MAIN(tst_frmDialogCoDUO)
#include "tst_frmDialogCoDUO.moc"
