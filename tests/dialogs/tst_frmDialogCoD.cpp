// The Call of Duty settings dialog against the fake game server: the
// dialog reading its boxes into its table's commands, the announced send,
// the Springfield twins, the listing read when the console opens it, the
// silent dump listed again, the weapon presets (their lists ticked by hand,
// one run in real time, the others stepped), the connection watch over
// ordinary and Admin Control windows, the frame and how the program opens
// and closes it. Its send table, its retrieval and the cases a retrieval
// meets are rows of the shared dialog suite (golden/CoD.h). The pace is
// proved in real time by one preset run; the other runs are stepped.
#include "GoldenSettings.h"
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "WeaponDialogs.h"
#include "core/DialogRegistry.h"
#include "core/modINIFile.h"
#include "dialogs/settings/frmDialogCoD.h"
#include "golden/CoD.h"
#include "platform/UdpSocket.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/connection/model/ServerConnection.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"
#include "shell/frmTray.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>

using namespace ServerVariables;
using GoldenSettings::ListedSwitch;
using GoldenSettings::SaidOption;
using namespace GoldenCoD;

namespace {

struct Fixture : WeaponDialogFixture<frmDialogCoD> {
    explicit Fixture(bool connect = true) : WeaponDialogFixture(connect, QStringLiteral("cod")) {}
};

} // namespace

// Runs an action once, from the event loop, just after the first widget of
// that name is shown: for a dialog that runs its own modal loop.
class WhenShown : public QObject {
public:
    WhenShown(const QString& name, std::function<void(QWidget*)> action)
        : name_(name), action_(std::move(action)) {
        qApp->installEventFilter(this);
    }
    ~WhenShown() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Show && watched->objectName() == name_ &&
            watched->isWidgetType()) {
            done_ = true;
            QPointer<QWidget> widget(static_cast<QWidget*>(watched));
            QTimer::singleShot(0, this, [this, widget] {
                if (widget) action_(widget);
            });
        }
        return false;
    }

private:
    QString name_;
    std::function<void(QWidget*)> action_;
    bool done_ = false;
};

class tst_frmDialogCoD : public QObject {
    Q_OBJECT
private slots:
    void frameHasItsPagesAndControls();
    void dialogReadsItsBoxesIntoTheTableCommands();
    void announcedSwitchSaysFirst();
    void springfieldTwinsMoveTogether_data();
    void springfieldTwinsMoveTogether();
    void consoleOpensItAndItsRetrievalFillsEveryControl();
    void silentDumpIsListedAgain_data();
    void silentDumpIsListedAgain();
    void presetListsAreTheTableOnes();
    void presetRunsOneCommandASecond();
    void presetEndsEarly_data();
    void presetEndsEarly();
    void watchFollowsTheSocket();
    void adminControlWindow();
    void refusedPresetStepsShowOneBoxAtATime();
    void presetsOfTheDialogKeepTheChoice();
};

void tst_frmDialogCoD::frameHasItsPagesAndControls() {
    Fixture t;
    t.open();
    QCOMPARE(t.dialog->objectName(), QString("frmDialogCoD"));
    QCOMPARE(t.dialog->windowTitle(), QString("Call of Duty"));
    QCOMPARE(t.dialog->lblWindowTitle->text(), QString("Settings"));
    QStringList pages;
    for (int i = 0; i < t.dialog->tc1->count(); ++i)
        pages << t.dialog->tc1->tabText(i);
    QCOMPARE(pages, QStringList({"General", "Weapons"}));
    QTabWidget* weapons = t.dialog->Tabs("tcWeapons");
    QVERIFY(weapons);
    QStringList sides;
    for (int i = 0; i < weapons->count(); ++i)
        sides << weapons->tabText(i);
    QCOMPARE(sides, QStringList({"American", "German", "British", "Russian", "Other", "All Sides"}));
    for (auto it = kWeaponPages.begin(); it != kWeaponPages.end(); ++it)
        for (const QString& box : it.value())
            QVERIFY2(weapons->widget(sides.indexOf(it.key()))->isAncestorOf(t.c(box.toLatin1())),
                     qPrintable(box));
    QCOMPARE(t.box("ckEnfieldSniper")->text(), QString("Springfield"));
    QCOMPARE(t.dialog->findChild<QLabel*>("lblFriendlyFire")->text(), QString("Friendly fire:"));
    QStringList options;
    for (QRadioButton* o : t.dialog->Options("optFriendlyFire"))
        options << o->text();
    QCOMPARE(options, QStringList({"Off", "On", "Reflect", "Share"}));

    // The type presets on the Weapons page, the class switches on "Other".
    QWidget* other = weapons->widget(sides.indexOf("Other"));
    for (const ExpectedPreset& p : expectedPresets(kSnipers)) {
        QPushButton* b = t.button(p.button.toLatin1());
        QVERIFY2(b, qPrintable(p.button));
        QCOMPARE(b->text(), p.caption);
        QCOMPARE(other->isAncestorOf(b), p.bar != "pbWeaponType");
        QVERIFY(t.dialog->Page("TabControlPage2")->isAncestorOf(b));
        QTimer* timer = t.dialog->PresetTimer(p.timer);
        QVERIFY2(timer, qPrintable(p.timer));
        QCOMPARE(timer->interval(), 1000);
        QVERIFY(!timer->isActive());
        QCOMPARE(t.bar(p.bar.toLatin1())->maximum(), int(p.commands.size()));
        QCOMPARE(t.bar(p.bar.toLatin1())->value(), 0);
    }
    for (const char* label : {"lblAssaults", "lblRifles", "lblSniperRifles"})
        QVERIFY2(other->isAncestorOf(t.dialog->findChild<QLabel*>(label)), label);
    QCOMPARE(t.dialog->findChild<QLabel*>("lblSniperRifles")->text(), QString("Sniper rifles"));
    QCOMPARE(t.dialog->pbGetServerInfo->maximum(), 1);
    QVERIFY(!t.dialog->pbGetServerInfo->isVisible());
}

void tst_frmDialogCoD::dialogReadsItsBoxesIntoTheTableCommands() {
    // The dialog reads its boxes into the same commands.
    Fixture t;
    t.open();
    t.dialog->Options("optFriendlyFire")[3]->setChecked(true);
    t.box("ckPantzerfaust")->setChecked(true);
    t.box("ckDrawFriend")->setChecked(false);
    for (const char* key : {"setfriendlyfire", "scr_allow_panzerfaust", "SCR_ALLOW_PANZERFAUST"})
        t.dialog->SendQueuedSetting(key);
    QVERIFY(t.f.server.waitForDatagrams(2));
    t.f.settle();
    // Each goes its own way (setfriendlyfire is an announced change), in no set order.
    QList<QByteArray> sent = t.f.server.commands();
    std::sort(sent.begin(), sent.end());
    QCOMPARE(sent, QList<QByteArray>({"scr_allow_panzerfaust 1", "setfriendlyfire 3"}));
}

void tst_frmDialogCoD::announcedSwitchSaysFirst() {
    Fixture t;
    t.f.setPreference("Messages", "IngameMess", "0");
    t.open();
    QTest::mouseClick(t.box("ckKillcam"), Qt::LeftButton, {}, QPoint(5, t.box("ckKillcam")->height() / 2));
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{"setkillcam"});
    applySaysFirst(t, "Say \"^7CoD VN 13 ^4||^7 Killcam set to ON by ^4Admin\"", "setkillcam 1");
}

void tst_frmDialogCoD::springfieldTwinsMoveTogether_data() {
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<bool>("before");
    QTest::newRow("British box cleared") << "ckEnfieldSniper" << true;
    QTest::newRow("British box ticked") << "ckEnfieldSniper" << false;
    QTest::newRow("American box cleared") << "ckSpringfield" << true;
    QTest::newRow("American box ticked") << "ckSpringfield" << false;
}

void tst_frmDialogCoD::springfieldTwinsMoveTogether() {
    QFETCH(QString, clicked);
    QFETCH(bool, before);
    Fixture t;
    t.open();
    t.box("ckSpringfield")->setChecked(before);
    t.box("ckEnfieldSniper")->setChecked(before);
    QCheckBox* box = t.dialog->ControlAs<QCheckBox>(clicked);
    t.dialog->tc1->setCurrentIndex(1);
    t.dialog->Tabs("tcWeapons")
        ->setCurrentWidget(t.dialog->Tabs("tcWeapons")->widget(clicked == "ckSpringfield" ? 0 : 2));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    QCOMPARE(t.box("ckSpringfield")->isChecked(), !before);
    QCOMPARE(t.box("ckEnfieldSniper")->isChecked(), !before);
    // Clicking the other one back and forth changes nothing more in the queue.
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{"scr_allow_springfield"});
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->cmdApply->isEnabled(); }, 1000));
    QVERIFY(t.applyStepped());
    QVERIFY(t.dialog->isEnabled() && !t.dialog->Sending());
    QCOMPARE(t.f.server.commands(),
             QList<QByteArray>{before ? "scr_allow_springfield 0" : "scr_allow_springfield 1"});
}

void tst_frmDialogCoD::consoleOpensItAndItsRetrievalFillsEveryControl() {
    PromptScript prompts;
    // On a cod4 window, by "/open form cod settings".
    ServerWindowFixture f("cod4");
    f.connectSockets();
    f.setPreference("Messages", "IngameMess", "1");
    // The listing in two datagrams, the second one a little later.
    AnswerTheDump(f.server);
    f.window->Features().txtConsole->setPlainText("before");

    // The console opens it modal; the retrieval runs inside that loop,
    // stepped. Once the dialog shows, its steps are driven one after
    // another, before its own timer could tick.
    f.stepWaits();
    f.home.write("Profiles/Test/Preferences.ini", "[Dialogs]\r\nRetrieveWhenDialog=1\r\n");
    f.main->MDIForm_Load();
    ServerWindows::SetActive(ServerWindows::Of(f.window));
    QList<QString> seen;
    bool ended = false;
    WhenShown shown(QStringLiteral("frmDialogCoD"), [&](QWidget* widget) {
        auto* d = qobject_cast<frmDialogCoD*>(widget);
        if (!d) return;
        ended = StepRetrieval(f, *d);
        for (const ListedSwitch& g : kSwitches)
            seen << shownValue(d, g.control);
        seen << shownValue(d, "ckEnfieldSniper") << shownValue(d, "optFriendlyFire");
        d->reject();
    });
    f.window->Features().console->cbCommand->setFocus();
    QTest::keyClicks(f.window->Features().console->cbCommand->lineEdit(), "/open form cod settings");
    QTest::keyClick(f.window->Features().console->cbCommand->lineEdit(), Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([&] { return !seen.isEmpty(); }, 30000));
    QVERIFY(ended);
    QCOMPARE(f.server.commands(), QList<QByteArray>{"cvardump scr"});
    const int n = int(std::size(kSwitches));
    for (int i = 0; i < n; ++i)
        QCOMPARE(seen[i], QString(i % 2 ? "0" : "1"));
    QCOMPARE(seen[n], seen[8]); // ckEnfieldSniper as ckSpringfield
    QCOMPARE(seen[n + 1], QString("2"));
}

void tst_frmDialogCoD::silentDumpIsListedAgain_data() {
    QTest::addColumn<bool>("silent");
    QTest::newRow("the dump prints nothing") << true;
    QTest::newRow("the dump answers") << false;
}

void tst_frmDialogCoD::silentDumpIsListedAgain() {
    QFETCH(bool, silent);
    Fixture t;
    // A server whose console log is off prints nothing for "cvardump";
    // "cvarlist" prints the same names behind their flag columns.
    QByteArray flagged;
    const auto values = fullValues();
    for (const auto& [name, value] : values)
        flagged += "S     A " + name + " \"" + value + "\"\n";
    flagged += QByteArray::number(values.size()) + " total cvars\n";
    // Printing nothing, it answers with an empty print.
    t.f.server.on("cvardump scr", silent ? QList<FakeGameServer::Reply>{{}}
                                         : QList<FakeGameServer::Reply>{{listing(values, "cvars")}});
    t.f.server.on("cvarlist scr", flagged);
    t.open();
    t.box("ckFreelook")->click(); // queued before: stays as it was
    const QStringList queued = t.dialog->lstCommandExecuter.Keys();
    QCOMPARE(queued, QStringList{"scr_freelook"});
    QVERIFY(t.retrieveStepped());
    QCOMPARE(t.f.server.commands(), silent ? QList<QByteArray>({"cvardump scr", "cvarlist scr"})
                                           : QList<QByteArray>{"cvardump scr"});
    if (silent) {
        QVERIFY2(t.f.server.gap(0, 1) >= 500, qPrintable(QString::number(t.f.server.gap(0, 1))));
    }
    QCOMPARE(t.f.server.dropped(), 0);
    QStringList shown, expected;
    int i = 0;
    for (const ListedSwitch& g : kSwitches) {
        shown << QString(g.control) + '=' + shownValue(t.dialog.get(), g.control);
        expected << QString(g.control) + '=' + (i++ % 2 ? "0" : "1");
    }
    shown << "ckEnfieldSniper=" + shownValue(t.dialog.get(), "ckEnfieldSniper")
          << "optFriendlyFire=" + shownValue(t.dialog.get(), "optFriendlyFire");
    expected << "ckEnfieldSniper=" + shownValue(t.dialog.get(), "ckSpringfield") << "optFriendlyFire=2";
    QCOMPARE(shown.size(), 25);
    QCOMPARE(shown, expected);
    QVERIFY2(t.dialog->lblDialogState->text().isEmpty(), qPrintable(t.dialog->lblDialogState->text()));
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), queued);
    QCOMPARE(t.dialog->pbGetServerInfo->value(), 0);
    QVERIFY(t.dialog->isEnabled());
}

void tst_frmDialogCoD::presetListsAreTheTableOnes() {
    const QList<ExpectedPreset> expected = expectedPresets(kSnipers);
    QCOMPARE(int(frmDialogCoD::Table().presets.size()), 12);
    for (const ExpectedPreset& e : expected) {
        const Preset* p = presetOf<frmDialogCoD>(e.button);
        QVERIFY2(p, qPrintable(e.button));
        QCOMPARE(QLatin1String(p->timer), e.timer);
        QCOMPARE(QLatin1String(p->bar), e.bar);
        QCOMPARE(p->interval, 1000);
        PresetRun run(*p);
        QStringList sent;
        QList<int> steps;
        while (!run.Finished()) {
            sent << run.Tick();
            steps << run.Step();
        }
        QCOMPARE(sent, e.commands);
        QList<int> counted;
        for (int i = 1; i <= e.commands.size(); ++i)
            counted << i;
        QCOMPARE(steps, counted);
        QVERIFY(run.Tick().isEmpty());
        for (const QString& c : sent) {
            QVERIFY2(!c.contains("fg42") && !c.contains("panzerfaust"), qPrintable(c));
            QVERIFY2(QRegularExpression("^scr_allow_[a-z0-9]+ [01]$").match(c).hasMatch(), qPrintable(c));
        }
    }
    // The cases as an admin reads them.
    PresetRun rifle(*presetOf<frmDialogCoD>("cmdRifleOnly"));
    QList<int> on;
    for (int step = 1; !rifle.Finished(); ++step)
        if (rifle.Tick().endsWith(" 1")) on << step;
    QCOMPARE(on, QList<int>({3, 8, 10, 13, 14}));
    PresetRun assaultsOff(*presetOf<frmDialogCoD>("cmdAssaultsOff"));
    QCOMPARE(assaultsOff.Count(), 7);
    QCOMPARE(assaultsOff.Tick(), QString("scr_allow_thompson 0"));
    for (int i = 0; i < 5; ++i)
        assaultsOff.Tick();
    QCOMPARE(assaultsOff.Tick(), QString("scr_allow_ppsh 0"));
}

void tst_frmDialogCoD::presetRunsOneCommandASecond() {
    Fixture t;
    t.open();
    t.dialog->tc1->setCurrentIndex(1);
    t.dialog->Tabs("tcWeapons")->setCurrentIndex(4);
    t.box("ckFG42")->click();
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->cmdApply->isEnabled(); }, 1000));
    QVERIFY(t.presetsEnabled());
    QList<int> bar;
    connect(t.bar("pbSniperRifles"), &QProgressBar::valueChanged, [&](int v) { bar << v; });
    const qint64 pressed = t.f.server.elapsed();
    QTest::mouseClick(t.button("cmdSnipersOn"), Qt::LeftButton);
    QVERIFY(t.dialog->PresetRunning());
    // Its first step, from the event loop, starts the preset's timer.
    QTRY_VERIFY(t.dialog->PresetTimer("tmrSniperRiflesOn")->isActive());
    QTest::qWait(300);
    QVERIFY(t.f.server.received().isEmpty());
    // Meanwhile nothing else sends: the presets, Apply and Retrieve wait.
    QVERIFY(t.presetsDisabled());
    QVERIFY(!t.dialog->cmdApply->isEnabled());
    QVERIFY(!t.dialog->cmdGetServerInfo->isEnabled());
    QTest::mouseClick(t.button("cmdNoWeapons"), Qt::LeftButton);
    QVERIFY(t.f.server.waitForDatagrams(3, 6000));
    QCOMPARE(t.f.server.commands(), QList<QByteArray>({"scr_allow_springfield 1", "scr_allow_kar98ksniper 1",
                                                       "scr_allow_nagantsniper 1"}));
    checkPaced(t.f.server, pressed, 3, 900, 2500);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(bar, QList<int>({1, 2, 3, 0}));
    QVERIFY(QTest::qWaitFor([&] { return !t.dialog->PresetRunning(); }, 2000));
    QVERIFY(t.presetsEnabled());
    QVERIFY(t.dialog->cmdApply->isEnabled());
    QVERIFY(t.dialog->cmdGetServerInfo->isEnabled());
    // The queue is as it was; the boxes show what was sent, the scope
    // twin of the Springfield too.
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{"scr_allow_fg42"});
    QVERIFY(t.box("ckSpringfield")->isChecked());
    QVERIFY(t.box("ckEnfieldSniper")->isChecked());
    QVERIFY(t.box("ckSKar98K")->isChecked());
    QVERIFY(t.box("ckSNagant")->isChecked());
    QTest::qWait(300);
    QCOMPARE(t.f.server.received().size(), 3);
}

void tst_frmDialogCoD::presetEndsEarly_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("notice");
    // The values are still the dialog's own, but for the one command sent.
    QTest::newRow("Cancel") << "cancel"
                            << "Not read from the server yet: these are the dialog's starting values. "
                               "Retrieve reads the server's.";
    QTest::newRow("OK") << "ok"
                        << "Not read from the server yet: these are the dialog's starting values. "
                           "Retrieve reads the server's.";
    QTest::newRow("socket closed") << "socket"
                                   << "Not connected: 2 preset commands were not sent.";
}

void tst_frmDialogCoD::presetEndsEarly() {
    QFETCH(QString, how);
    QFETCH(QString, notice);
    Fixture t;
    t.open();
    t.f.stepWaits();
    QTest::mouseClick(t.button("cmdSnipersOff"), Qt::LeftButton);
    t.stepPreset("tmrSniperRiflesOff", 1);
    QVERIFY(t.f.server.waitForDatagrams(1, 3000));
    QCOMPARE(t.bar("pbSniperRifles")->value(), 1);
    if (how == "cancel")
        QTest::mouseClick(t.dialog->cmdCancel, Qt::LeftButton);
    else if (how == "ok")
        QTest::mouseClick(t.dialog->cmdOK, Qt::LeftButton);
    else
        t.closeSocket();
    // The time the rest of the run would have taken: its ticks, while its
    // timer runs.
    t.stepPreset("tmrSniperRiflesOff", 3);
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{"scr_allow_springfield 0"});
    QVERIFY(!t.dialog->PresetRunning());
    QCOMPARE(t.bar("pbSniperRifles")->value(), 0);
    QCOMPARE(t.dialog->isVisible(), how == "socket");
    QCOMPARE(t.dialog->lblDialogState->text(), notice);
    if (how == "socket") QVERIFY(t.presetsDisabled());
}

void tst_frmDialogCoD::watchFollowsTheSocket() {
    Fixture t;
    t.open();
    QVERIFY(t.presetsEnabled());
    QVERIFY(t.dialog->cmdGetServerInfo->isEnabled());
    t.closeSocket();
    QVERIFY(QTest::qWaitFor([&] { return t.presetsDisabled() && !t.dialog->cmdGetServerInfo->isEnabled(); },
                            400));
    QVERIFY(t.dialog->cmdGetServerInfo->isVisible());
    t.f.connectSockets();
    QVERIFY(
        QTest::qWaitFor([&] { return t.presetsEnabled() && t.dialog->cmdGetServerInfo->isEnabled(); }, 400));
}

void tst_frmDialogCoD::adminControlWindow() {
    Fixture t(false);
    openOverAdminControlReadsNothing(t, "cod");
    if (QTest::currentTestFailed()) return;
    // The presets stay whatever the socket does; a run then stops at its
    // first tick and says so.
    t.closeSocket();
    t.watch();
    QVERIFY(t.presetsEnabled());
    QVERIFY(!t.dialog->cmdApply->isEnabled());
    t.f.stepWaits();
    QTest::mouseClick(t.button("cmdRiflesOn"), Qt::LeftButton);
    t.stepPreset("tmrRiflesOn", 1);
    QVERIFY(QTest::qWaitFor([&] { return !t.dialog->PresetRunning(); }, 3000));
    QCOMPARE(t.dialog->lblDialogState->text(), QString("Not connected: 5 preset commands were not sent."));
    QCOMPARE(t.bar("pbRifles")->value(), 0);
    QVERIFY(t.presetsEnabled());
    QVERIFY(t.f.server.received().isEmpty());
}

void tst_frmDialogCoD::refusedPresetStepsShowOneBoxAtATime() {
    Fixture t(false);
    t.f.asAdminControl("secret", "none", {"setkillcam"});
    UseProfileName(t.f.window, "Test (LIMITED CONTROL)");
    t.f.connectSockets();
    t.open();
    t.f.stepWaits();
    // A box stays open longer than the run's interval: a timer that ran
    // meanwhile would tick inside it.
    QTimer* timer = t.dialog->PresetTimer("tmrSniperRiflesOn");
    SlowBoxes boxes([timer] {
        if (!timer->isActive()) return;
        timer->stop();
        FireTimer(*timer);
    });
    QTest::mouseClick(t.button("cmdSnipersOn"), Qt::LeftButton);
    t.stepPreset("tmrSniperRiflesOn");
    QVERIFY(QTest::qWaitFor([&] { return !t.dialog->PresetRunning(); }, 15000));
    // The whole run is judged before its first command: one box for it.
    QCOMPARE(boxes.texts.size(), 1);
    QCOMPARE(boxes.mostOpen, 1);
    QVERIFY(boxes.texts[0].contains("scr_allow_springfield 1"));
    QVERIFY(boxes.texts[0].endsWith("The preset was not started: 3 of its 3 commands are not allowed."));
    QVERIFY(boxes.texts[0].startsWith("You do not have permission to execute this command: "));
    QVERIFY(t.f.server.received().isEmpty());
    QVERIFY(t.presetsEnabled());
}

void tst_frmDialogCoD::presetsOfTheDialogKeepTheChoice() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Yes);
    Fixture t;
    t.open();
    QDir().mkpath(t.f.home.file("Profiles/Test/FormData"));
    t.dialog->Options("optFriendlyFire")[2]->setChecked(true);
    t.box("ckSpringfield")->setChecked(true);
    t.box("ckEnfieldSniper")->setChecked(true);
    t.box("ckMP44")->setChecked(true);
    t.dialog->mnuSave_Click();
    const QByteArray file = t.f.home.read("Profiles/Test/FormData/FormData.ini");
    QVERIFY(file.contains("[frmDialogCoD]"));
    QVERIFY(file.contains("ckEnfieldSniper=1"));

    t.open();
    QCOMPARE(shownValue(t.dialog.get(), "optFriendlyFire"), QString("none"));
    t.dialog->mnuLoad_Click();
    QCOMPARE(shownValue(t.dialog.get(), "optFriendlyFire"), QString("2"));
    QVERIFY(t.box("ckSpringfield")->isChecked() && t.box("ckEnfieldSniper")->isChecked());
    QVERIFY(t.box("ckMP44")->isChecked());
    QVERIFY(!t.box("ckMP40")->isChecked());
}

QTEST_MAIN(tst_frmDialogCoD)
#include "tst_frmDialogCoD.moc"
