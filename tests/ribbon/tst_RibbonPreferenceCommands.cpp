// The Preferences, Messages and Join Game tabs and the Console tab's
// preferences as an admin uses them: every switch flips its key, the status
// refresh and its interval, the chat monitor's tag switch, the language and
// the private-message colour, and the game clients started by themselves.
#include "PromptScript.h"
#include "RibbonScene.h"
#include "ServerWindowFixture.h"
#include "TestHome.h"
#include "chat/IngameChatPage.h"
#include "core/modINIFile.h"
#include "platform/Shell.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QDir>
#include <QProcess>
#include <QTest>

namespace {

// A main window with its ribbon and a server window on a fake server.
using Scene = RibbonScene;

// One start request as the launcher hook received it. Program, arguments and working folder are
// kept apart so that a test can compare each of them.
struct Launch {
    QString program;
    QStringList args;
    QString folder;
};

// Records what would be started instead of starting it.
struct LaunchRecorder {
    QList<Launch> launches;
    LaunchRecorder() {
        // The lambda holds a pointer to this recorder, so the recorder has to stay where it was
        // built for as long as the hook is installed.
        Shell::SetLauncher([this](const QString& program, const QStringList& args, const QString& folder) {
            launches << Launch{program, args, folder};
            // Answering true tells the caller that the client started, which is why
            // gameClientStartsThroughTheLauncher can expect no message bar.
            return true;
        });
    }
    // Puts an empty launcher back, so that no later start calls into a recorder that is gone and
    // missingLauncherIsReported gets the real start.
    ~LaunchRecorder() { Shell::SetLauncher({}); }
};

} // namespace

// Qt Test runs a slot once for each row of the _data slot with the same name. Each run builds a
// Scene of its own, so the rows share no window.
class tst_RibbonPreferenceCommands : public QObject {
    Q_OBJECT
private slots:
    void switchWritesTheInverseOfItsTick_data();
    void switchWritesTheInverseOfItsTick();
    void profileSwitchWritesOnlyTheActiveProfile_data();
    void profileSwitchWritesOnlyTheActiveProfile();
    void statusRefreshSwitchesTheTimerOfAConnectedWindow_data();
    void statusRefreshSwitchesTheTimerOfAConnectedWindow();
    void statusIntervalIsStoredAsTyped_data();
    void statusIntervalIsStoredAsTyped();
    void statusRefreshWithoutIntervalTakesTenMinutes_data();
    void statusRefreshWithoutIntervalTakesTenMinutes();
    void chatTagSwitchReachesTheRunningMonitor();
    void languageChoiceAsksForARestart_data();
    void languageChoiceAsksForARestart();
    void privateMessageColourStoresItsNumber_data();
    void privateMessageColourStoresItsNumber();
    void gameClientStartsThroughTheLauncher_data();
    void gameClientStartsThroughTheLauncher();
    void missingLauncherIsReported();
};

void tst_RibbonPreferenceCommands::switchWritesTheInverseOfItsTick_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("perProfile");
    // One entry per switch: its control id and the section and key it owns. perProfile is true for
    // 7012 alone, whose key lives in the profile's Preferences.ini and not in the program's.
    const struct {
        int id;
        const char* section;
        const char* key;
        bool perProfile;
    } rows[] = {
        {5040, "Console", "ColorNames", false},        {5041, "Console", "ConsoleClear", false},
        {5042, "Console", "ConsoleStatus", false},     {7012, "Dialogs", "RetrieveWhenDialog", true},
        {7013, "Settings", "ConnectOnSelect", false},  {7014, "Settings", "ShowTabs", false},
        {8011, "Messages", "IngameMess", false},       {8012, "Messages", "IngameMessKick", false},
        {8013, "GameSettings", "MessageJoin", false},  {8021, "Messages", "IngameMessOnChange", false},
        {8022, "Messages", "IngameMessOnKick", false}, {8023, "Messages", "IngameMessOnSend", false},
        {8024, "Messages", "IngameMessOnAuto", false}, {8025, "Messages", "IngameMessIngameChat", false},
        {10012, "JoinParameters", "RconPass", false},  {10013, "JoinParameters", "PvtPass", false},
        {10014, "JoinParameters", "DrawFPS", false},   {10015, "JoinParameters", "LagMeter", false},
        {10031, "GameSettings", "BringToTray", false},
    };
    // The row name joins id and key, as in "5040 ColorNames", so a failure names the switch at
    // once.
    for (const auto& r : rows)
        QTest::addRow("%d %s", r.id, r.key) << r.id << QString(r.section) << QString(r.key) << r.perProfile;
}

// Takes the key from 1 to 0 and back to 1 with two presses. The update between them brings the
// tick in line with the file, since the press works from the tick.
void tst_RibbonPreferenceCommands::switchWritesTheInverseOfItsTick() {
    QFETCH(int, id);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(bool, perProfile);
    Scene s;
    const QString file = perProfile ? "Profiles/Test/Preferences.ini" : "Preferences.ini";
    modINIFile::WriteIniValue(s.fx.home.file(file), section, key, "1");
    s.update(id);
    // The press is only worth testing from a known tick: it has to show the 1 just written before
    // the 0 below means "the inverse".
    QVERIFY(s.control(id)->checked());

    QVERIFY(s.bar->trigger(id));
    QCOMPARE(s.inFile(file, section, key), QString("0"));
    s.update(id);
    QVERIFY(!s.control(id)->checked());

    QVERIFY(s.bar->trigger(id));
    QCOMPARE(s.inFile(file, section, key), QString("1"));
    if (perProfile) QCOMPARE(s.global(section, key), QString("<none>"));
}

void tst_RibbonPreferenceCommands::profileSwitchWritesOnlyTheActiveProfile_data() {
    QTest::addColumn<int>("kind"); // 0 no window, 1 two ordinary windows, 2 an Admin Control window
    QTest::newRow("no window") << 0;
    QTest::newRow("two windows") << 1;
    QTest::newRow("Admin Control") << 2;
}

// Presses one switch with three different active windows and then reads all four files it could
// have written, so a write to the wrong place shows as well as a missing one.
void tst_RibbonPreferenceCommands::profileSwitchWritesOnlyTheActiveProfile() {
    QFETCH(int, kind);
    Scene s;
    // The control belongs to the main window's ribbon, so the pointer can still be used after the
    // server window is deleted below.
    RibbonControl* retrieve = s.control(7012);
    if (kind == 0) {
        delete s.fx.window;
    } else if (kind == 1) {
        auto* other = new frmMainSub;
        // The second window gets a profile and a folder of its own, so that a write meant for it
        // lands apart from Profiles/Test.
        UseProfileName(other, "Other");
        QDir().mkpath(s.fx.home.file("Profiles/Other"));
        s.fx.main->AddServerWindow(other);
        // The row rests on the window added last being the active one. That is why the key is
        // expected under Profiles/Other while Profiles/Test stays without it.
        QCOMPARE(frmMain::ActiveForm(), other);
    } else {
        s.fx.asAdminControl("secret", "none");
        // A window under Admin Control keeps its values below ProfilesAC and not below Profiles,
        // so the folder made here has to match this name to the letter.
        UseProfileName(s.fx.window, "Test (LIMITED CONTROL)");
        QDir().mkpath(s.fx.home.file("ProfilesAC/Test (LIMITED CONTROL)"));
    }
    // The switch as shown, whether or not a window offers it.
    retrieve->setChecked(false);
    // The tick was cleared just above, so the inverse to be written is 1.
    s.bar->executeControl(retrieve);

    const QString key = "RetrieveWhenDialog";
    QCOMPARE(s.inFile("Profiles/Test/Preferences.ini", "Dialogs", key), QString("<none>"));
    QCOMPARE(s.inFile("Profiles/Other/Preferences.ini", "Dialogs", key), kind == 1 ? "1" : "<none>");
    QCOMPARE(s.inFile("ProfilesAC/Test (LIMITED CONTROL)/Preferences.ini", "Dialogs", key),
             kind == 2 ? "1" : "<none>");
    QCOMPARE(s.global("Dialogs", key), QString("<none>"));
}

void tst_RibbonPreferenceCommands::statusRefreshSwitchesTheTimerOfAConnectedWindow_data() {
    QTest::addColumn<bool>("connected");
    QTest::newRow("connected") << true;
    QTest::newRow("not connected") << false;
}

// The key follows the switch in both rows, the timer only with a connection: in the unconnected
// row the key becomes 1 while tmrConsoleStatus stays idle.
void tst_RibbonPreferenceCommands::statusRefreshSwitchesTheTimerOfAConnectedWindow() {
    QFETCH(bool, connected);
    Scene s;
    if (connected) s.fx.connectSockets();
    // An explicit 0 makes the first press the one that switches on, whatever a missing key would
    // count as.
    s.fx.setPreference("Console", "ConsoleStatus", "0");
    s.update(5042);
    QVERIFY(s.bar->trigger(5042));
    QCOMPARE(s.global("Console", "ConsoleStatus"), QString("1"));
    // The timer has to run right after the press; nothing reconnects in between.
    QCOMPARE(s.fx.window->Features().console->tmrConsoleStatus.isActive(), connected);

    // Without this refresh the tick would not yet show the stored 1, and the second press is meant
    // to write 0.
    s.update(5042);
    QVERIFY(s.bar->trigger(5042));
    QCOMPARE(s.global("Console", "ConsoleStatus"), QString("0"));
    QVERIFY(!s.fx.window->Features().console->tmrConsoleStatus.isActive());
    s.fx.window->Run(WindowOperation::Disconnect);
}

void tst_RibbonPreferenceCommands::statusIntervalIsStoredAsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // An empty box stores 600 seconds, the ten minutes of the next test, while text that is not a
    // number goes into the file unchanged.
    QTest::newRow("empty") << ""
                           << "600";
    QTest::newRow("no number") << "abc"
                               << "abc";
    QTest::newRow("number") << "30"
                            << "30";
}

// Runs the command of the interval box 5043 while the status timer is going. Whatever text ends up
// in the file, even "abc", the timer must still be active afterwards.
void tst_RibbonPreferenceCommands::statusIntervalIsStoredAsTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    Scene s;
    s.fx.connectSockets();
    // Started directly and not through switch 5042, so the last check tells whether the interval's
    // own command stopped it.
    s.fx.window->Features().console->tmrConsoleStatus.start();
    RibbonControl* interval = s.control(5043);
    interval->setText(typed);
    s.bar->executeControl(interval);
    QCOMPARE(s.global("Console", "ConsoleStatusTime"), stored);
    QVERIFY(s.fx.window->Features().console->tmrConsoleStatus.isActive());
    s.fx.window->Run(WindowOperation::Disconnect);
}

void tst_RibbonPreferenceCommands::statusRefreshWithoutIntervalTakesTenMinutes_data() {
    QTest::addColumn<QString>("interval"); // null: no key
    QTest::addColumn<QString>("stored");
    QTest::newRow("no key") << QString() << "600";
    QTest::newRow("empty") << ""
                           << "600";
    QTest::newRow("blanks") << "  "
                            << "600";
    QTest::newRow("30") << "30"
                        << "30";
}

// Follows the interval through switching on and off. With blanks stored, the box shows 600, the
// press writes 600 to the file and the box still shows 600; a stored 30 stays 30 all the way.
void tst_RibbonPreferenceCommands::statusRefreshWithoutIntervalTakesTenMinutes() {
    QFETCH(QString, interval);
    QFETCH(QString, stored);
    Scene s;
    s.fx.setPreference("Console", "ConsoleStatus", "0");
    // isNull and not isEmpty: both strings are empty, but the null one leaves the key out, while
    // "" writes a key with an empty value.
    if (!interval.isNull()) s.fx.setPreference("Console", "ConsoleStatusTime", interval);
    // Before the switch, the box already shows the interval it will take.
    s.update(5043);
    QCOMPARE(s.control(5043)->text(), stored);
    s.update(5042);
    QVERIFY(s.bar->trigger(5042));
    QCOMPARE(s.global("Console", "ConsoleStatus"), QString("1"));
    // Switching on also writes the interval out, so the file now holds 600 in the rows that had no
    // key, an empty one or blanks.
    QCOMPARE(s.global("Console", "ConsoleStatusTime"), stored);
    s.update(5043);
    QCOMPARE(s.control(5043)->text(), stored);
    // Switched off, the interval stays as it is.
    s.fx.setPreference("Console", "ConsoleStatusTime", "");
    // The interval was emptied between the two presses, so a command that filled in 600 when
    // switching off as well would fail the last comparison.
    s.update(5042);
    QVERIFY(s.bar->trigger(5042));
    QCOMPARE(s.global("Console", "ConsoleStatusTime"), QString());
}

// The running page keeps its own copy of the setting in iICNoProductTag. The test loads it once
// and then expects each press to change the copy, without asking for another load itself.
void tst_RibbonPreferenceCommands::chatTagSwitchReachesTheRunningMonitor() {
    Scene s;
    auto* page = static_cast<IngameChatPage*>(s.fx.window->Features().chat);
    s.fx.setPreference("Messages", "IngameMessIngameChat", "0");
    // Brings the stored 0 into the page first, so that the 1 checked later has to come from the
    // switch.
    s.fx.window->Features().chat->LoadICAdvertisingMessages();
    QCOMPARE(page->iICNoProductTag, qint16(0));
    s.update(8025);
    QVERIFY(s.bar->trigger(8025));
    QCOMPARE(page->iICNoProductTag, qint16(1));
    s.update(8025);
    QVERIFY(s.bar->trigger(8025));
    QCOMPARE(page->iICNoProductTag, qint16(0));
}

void tst_RibbonPreferenceCommands::languageChoiceAsksForARestart_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected"); // the key afterwards
    QTest::addColumn<bool>("asked");
    QTest::newRow("the current language") << "English"
                                          << "English" << false;
    // An empty key does not count as English: choosing English then stores it and asks for the
    // restart, just as after Deutsch.
    QTest::newRow("English while none is set") << ""
                                               << "English" << true;
    QTest::newRow("English after another") << "Deutsch"
                                           << "English" << true;
}

void tst_RibbonPreferenceCommands::languageChoiceAsksForARestart() {
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    QFETCH(bool, asked);
    Scene s;
    s.fx.setPreference("Settings", "Lang", stored);
    RibbonControl* english = nullptr;
    // The language entries are looked up by the id 7032 they share, so the English one has to be
    // picked by its caption.
    for (RibbonElement* e : s.bar->findAll(7032))
        if (e->caption() == "English") english = qobject_cast<RibbonControl*>(e);
    QVERIFY(english);

    PromptScript prompts;
    // An answer is laid ready only where a prompt is due. For the language already stored, the
    // count below must stay at 0.
    if (asked) prompts.answer(Prompt::Answer::Ok);
    s.bar->executeControl(english);
    QCOMPARE(s.global("Settings", "Lang"), expected);
    QCOMPARE(prompts.asked().size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(prompts.last().text, QString("You have selected English as application language.\r\n"
                                              "You need to restart the application."));
        QCOMPARE(prompts.last().icon, Prompt::Icon::Information);
        QCOMPARE(prompts.last().title, QString("CoD Vantor"));
    }
}

void tst_RibbonPreferenceCommands::privateMessageColourStoresItsNumber_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("caption");
    // The numbers hold red in the lowest byte, then green, then blue: 255 is Red, 255 * 65536 =
    // 16711680 is Dark blue, and 65280 + 16711680 = 16776960 is Light blue.
    const struct {
        int id;
        const char* value;
        const char* caption;
    } rows[] = {{8032, "255", "Red"},
                {8033, "65280", "Light green"},
                {8034, "65535", "Yellow"},
                {8035, "16711680", "Dark blue"},
                {8036, "16776960", "Light blue"},
                {8037, "16711935", "Purple"},
                {8038, "16777215", "White"},
                {8039, "32768", "Dark green"},
                {8040, "8421504", "Grey"},
                {8041, "0", "Black"}};
    for (const auto& r : rows)
        QTest::addRow("%s", r.caption) << r.id << QString(r.value) << QString(r.caption);
}

void tst_RibbonPreferenceCommands::privateMessageColourStoresItsNumber() {
    QFETCH(int, id);
    QFETCH(QString, value);
    QFETCH(QString, caption);
    Scene s;
    // No update goes before this press, because a colour entry writes its fixed number and not the
    // inverse of a tick.
    QVERIFY(s.bar->trigger(id));
    QCOMPARE(s.global("Messages", "PrivateMessageColor"), value);
    // The popup button 8031 takes its caption from the stored number, so the refresh has to turn
    // 255 back into "Red".
    s.update(8031);
    QCOMPARE(s.control(8031)->caption(), caption);
}

void tst_RibbonPreferenceCommands::gameClientStartsThroughTheLauncher_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("folderKey");
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("launcher"); // "<default>": the key is not set
    QTest::addColumn<bool>("window");
    QTest::newRow("CoD 2, default launcher") << 10024 << "JoinGame2"
                                             << "CoD2MP_s.exe"
                                             << "<default>" << true;
    // Starting a client needs no server window, so this row expects the same launch as the one
    // above.
    QTest::newRow("CoD 2, no window") << 10024 << "JoinGame2"
                                      << "CoD2MP_s.exe"
                                      << "<default>" << false;
    // An empty launcher is a choice of its own: the client is started directly, whereas a missing
    // key means wine.
    QTest::newRow("CoD 2, no launcher") << 10024 << "JoinGame2"
                                        << "CoD2MP_s.exe"
                                        << "" << true;
    QTest::newRow("CoD") << 10022 << "JoinGame"
                         << "CoDMP.exe"
                         << "wine" << true;
    QTest::newRow("CoD: UO") << 10023 << "JoinGameUO"
                             << "CoDUOMP.exe"
                             << "wine" << true;
    QTest::newRow("CoD 4") << 10025 << "JoinGame4"
                           << "iw3mp.exe"
                           << "wine" << true;
    QTest::newRow("CoD: WaW") << 10026 << "JoinGame5"
                              << "CoDWaWmp.exe"
                              << "wine" << true;
    // A launcher of several words is split: env becomes the program, and "WINEDEBUG=-all" and
    // "wine" go in front of the client's path.
    QTest::newRow("launcher with words") << 10025 << "JoinGame4"
                                         << "iw3mp.exe"
                                         << "env WINEDEBUG=-all wine" << false;
    QTest::newRow("Ostrelle") << 20002 << ""
                              << "Ostrelle.exe"
                              << "<default>" << true;
}

void tst_RibbonPreferenceCommands::gameClientStartsThroughTheLauncher() {
    QFETCH(int, id);
    QFETCH(QString, folderKey);
    QFETCH(QString, executable);
    QFETCH(QString, launcher);
    QFETCH(bool, window);
    Scene s;
    if (!window) delete s.fx.window;
    // The blank in "F 2" matters: a command line split after the path was put in would tear the
    // path in two. A row without a folder key expects its client in the home folder.
    const QString folder = folderKey.isEmpty() ? s.fx.home.path() + "/" : s.fx.home.file("Games/F 2/");
    if (!folderKey.isEmpty()) {
        s.fx.setPreference("Directory", folderKey, folder);
        s.fx.home.write("Games/F 2/" + executable, "MZ"); // a client is started only from its folder
    }
    if (launcher != "<default>") s.fx.setPreference("Directory", "Launcher", launcher);
    // The ribbon works with folders it has read before, so they are read again here, after the
    // keys are written and before the button is refreshed.
    s.fx.main->LoadFromFilesForRibbon();
    s.update(id);

    // Installed just before the press, so that the count of one covers this command and nothing
    // from the preparation.
    LaunchRecorder recorder;
    QVERIFY(s.bar->trigger(id));
    QCOMPARE(recorder.launches.size(), 1);
    const Launch& l = recorder.launches.first();
    const QStringList clientArgs = id == 20002 ? QStringList{} : QStringList{"-console", "-game"};
    // Gives "env", "WINEDEBUG=-all" and "wine" for the launcher with words, and an empty list for
    // the empty launcher, which leads to the direct start below.
    QStringList words = QProcess::splitCommand(launcher == "<default>" ? "wine" : launcher);
    if (words.isEmpty()) {
        QCOMPARE(l.program, folder + executable);
        QCOMPARE(l.args, clientArgs);
    } else {
        // takeFirst removes the program from words, so this has to come before the next line,
        // which joins the words left over with the client's path and arguments.
        QCOMPARE(l.program, words.takeFirst());
        QCOMPARE(l.args, words + QStringList{folder + executable} + clientArgs);
    }
    // Compared as absolute paths because folder ends in a slash, which the recorded one need not
    // do.
    QCOMPARE(QDir(l.folder).absolutePath(), QDir(folder).absolutePath());
    QVERIFY(!s.fx.main->MessageBarVisible());
}

// Works without a LaunchRecorder. The launcher is a path in the test's home where nothing was
// written, so the start fails whatever is installed on the machine.
void tst_RibbonPreferenceCommands::missingLauncherIsReported() {
    Scene s;
    const QString missing = s.fx.home.file("no-such-launcher");
    s.fx.setPreference("Directory", "Launcher", missing);
    s.fx.setPreference("Directory", "JoinGame2", s.fx.home.path() + "/");
    // The client itself is there, so the launcher is the one thing the start can miss.
    s.fx.home.write("CoD2MP_s.exe", "MZ");
    s.fx.main->LoadFromFilesForRibbon();
    s.update(10024);
    QVERIFY(s.bar->trigger(10024)); // the real start, which cannot find the launcher
    QVERIFY(s.fx.main->MessageBarVisible());
    QCOMPARE(s.fx.main->MessageBarTitle(), QString("The program could not be started."));
    // The bar names the launcher that was not found, not the game client.
    QCOMPARE(s.fx.main->MessageBarText(), missing);
}

QTEST_MAIN(tst_RibbonPreferenceCommands)
#include "tst_RibbonPreferenceCommands.moc"
