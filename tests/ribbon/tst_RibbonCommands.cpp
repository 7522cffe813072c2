// The ribbon's execute frame: the command table, "Feature not available",
// the id passed over, the common end after a modal window, the profile
// folder a command works in, and the hot-key items.
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "TestHome.h"
#include "core/DialogRegistry.h"
#include "core/Preferences.h"
#include "core/modINIFile.h"
#include "platform/ribbon/RibbonBar.h"
#include "ribbon/RibbonCommands.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"
#include "shell/frmShortkeys.h"

#include <QCheckBox>

#include <QDialog>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

// Runs ribbon controls through frmMain and checks which message, which end and which profile
// folder a command gets. The tests load a main window on a test home, then execute a control
// through the bar or hand ExecuteRibbonCommand a one-row table of their own. Three of them share a
// signal: JoinGame4 is written to Preferences.ini after loading, so sJoinGame4 takes the new value
// once the common end reads the folders again. Where a message is expected, its answer must be
// queued in a PromptScript before the control runs.
void WriteFolder(const TestHome& home, const QString& value) {
    modINIFile::WriteIniValue(home.file("Preferences.ini"), "Directory", "JoinGame4", value);
}

// What the last test row saw of its call.
QString g_profileFolder;
// The row's action captures nothing, so it passes what it saw through this variable and
// g_profileFolder. Both keep their values between data rows until the next action overwrites them.
bool g_activeSeen = false;

} // namespace

class tst_RibbonCommands : public QObject {
    Q_OBJECT
private slots:
    void tableHasEveryIdOnce();
    void idWithoutRowSaysSoThenReadsTheFoldersAgain();
    void passedOverIdShowsNothing();
    void modalWindowHoldsTheCommonEnd();
    void commandsWorkInTheProfileFolder_data();
    void commandsWorkInTheProfileFolder();
    void shortkeysItemsSwitchTheHotKeys_data();
    void shortkeysItemsSwitchTheHotKeys();
};

// Compares the ids as sorted lists, so the order of the table does not matter. A list keeps
// duplicates where a set would drop them, so a doubled id fails just as a missing or extra one
// does.
void tst_RibbonCommands::tableHasEveryIdOnce() {
    // The ids of the ribbon, the quick-access bar, the Tools popup and the
    // backstage that execute; 0 is the chat's size combo.
    QList<int> expected{
        2011,  2012,  2013,  2014,  2015,  2016,  2022,  2023,  2031,  2032,  2033,  2036,  2037,  2034,
        4011,  2061,  2062,  2063,  2064,  2051,  2052,  2053,  2054,  2055,  2056,  3011,  3012,  2041,
        2042,  4033,  10011, 10012, 10013, 10014, 10015, 10021, 10022, 10023, 10024, 10025, 10026, 10031,
        5011,  5012,  5021,  5022,  5031,  5032,  5033,  5034,  5035,  5040,  5041,  5042,  5043,  6011,
        6021,  6022,  6031,  6032,  0,     6051,  6052,  6053,  6054,  7012,  7013,  7014,  7032,  7041,
        8011,  8012,  8013,  8021,  8022,  8023,  8024,  8025,  8032,  8033,  8034,  8035,  8036,  8037,
        8038,  8039,  8040,  8041,  20000, 20001, 20002, 20051, 20052, 20053, 20061, 20062, 20063, 20071,
        20072, 20073, 20074, 20081, 20082, 20083, 20091, 1050,  1051,  1052,  1005};
    QList<int> ids;
    for (const RibbonCommandRow& row : RibbonCommands())
        ids << row.id;
    std::sort(expected.begin(), expected.end());
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, expected);
}

void tst_RibbonCommands::idWithoutRowSaysSoThenReadsTheFoldersAgain() {
    TestHome home;
    frmMain main;
    main.MDIForm_Load();
    RibbonBar* bar = main.GetRibbonBar();
    // An id the ribbon never made, as a command-bar library may raise one.
    RibbonControl* stranger = bar->createControl(RibbonKind::Button, 4242, "Stranger");
    // Written after MDIForm_Load, so the main window still holds an empty folder. sJoinGame4 can
    // take this value only when something reads the file again.
    WriteFolder(home, "C:\\Games\\CoD4\\");

    // The folders are read after the box, not before.
    struct SeeFolder : PromptScript {
        frmMain* main = nullptr;
        QString folderAtBox;
        // Notes the folder before the base class answers, so folderAtBox holds the state at the
        // moment the message comes up.
        Prompt::Reply ask(const Prompt::Request& r) override {
            folderAtBox = main->sJoinGame4;
            return PromptScript::ask(r);
        }
    } prompts;
    // ask() reads through this pointer, so it must be set before the control is executed.
    prompts.main = &main;
    prompts.answer(Prompt::Answer::Ok);
    bar->executeControl(stranger);

    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, QString("Feature not available"));
    QCOMPARE(prompts.last().icon, Prompt::Icon::Critical);
    QCOMPARE(prompts.last().buttons, Prompt::Buttons::Ok);
    QCOMPARE(prompts.last().title, QString("CoD Vantor"));
    // Empty at the message and filled afterwards: the two comparisons together prove the order,
    // message first and folders second.
    QCOMPARE(prompts.folderAtBox, QString());
    QCOMPARE(main.sJoinGame4, QString("C:\\Games\\CoD4\\"));
}

void tst_RibbonCommands::passedOverIdShowsNothing() {
    TestHome home; // its strict prompts fail the test on any box
    frmMain main;
    main.MDIForm_Load();
    RibbonBar* bar = main.GetRibbonBar();
    WriteFolder(home, "D:\\CoD4\\");
    // Like 4242 above, this id is made by the test, but it is passed over in silence. The folder
    // must still change, since the common end runs for it too.
    bar->executeControl(bar->createControl(RibbonKind::Button, 9604));
    QCOMPARE(main.sJoinGame4, QString("D:\\CoD4\\"));
}

// The dialog changes the folder on disk while it is open. If the common end ran as soon as the
// dialog opened, it would read the file too early and sJoinGame4 would stay empty.
void tst_RibbonCommands::modalWindowHoldsTheCommonEnd() {
    TestHome home;
    frmMain main;
    main.MDIForm_Load();
    QString folderWhileOpen = "not seen";
    // The factory refers to locals of this test, so it is replaced by an empty one below before
    // they go out of scope.
    DialogRegistry::RegisterFactory("frmStandIn", [&](QWidget* parent) {
        auto* dialog = new QDialog(parent);
        // A zero timer fires when the event loop next turns, which is when the dialog is already
        // running. With the dialog as its context it cannot fire after the dialog is gone.
        QTimer::singleShot(0, dialog, [&, dialog] {
            folderWhileOpen = main.sJoinGame4;
            WriteFolder(home, "E:\\CoD4\\");
            dialog->accept();
        });
        return dialog;
    });
    // A table of one row, passed in place of the ribbon's own. Returning Common asks for the
    // common end, which has to wait for the modal window.
    const RibbonCommandRow rows[] = {{.id = 4243, .action = [](const RibbonCommand& c) {
                                          DialogRegistry::OpenModal("frmStandIn", c.host->RibbonOwner());
                                          return RibbonEnd::Common;
                                      }}};
    RibbonControl* control = main.GetRibbonBar()->createControl(RibbonKind::Button, 4243);
    main.ExecuteRibbonCommand(control, rows);
    DialogRegistry::RegisterFactory("frmStandIn", {});

    // The start value "not seen" makes this pass only after the timer has run, and the retry keeps
    // events going until then.
    QTRY_COMPARE(folderWhileOpen, QString());
    QTRY_COMPARE(main.sJoinGame4, QString("E:\\CoD4\\"));
}

void tst_RibbonCommands::commandsWorkInTheProfileFolder_data() {
    QTest::addColumn<int>("kind"); // 0 no window, 1 ordinary profile, 2 Admin Control
    QTest::addColumn<QString>("settingsFile");
    QTest::newRow("no window") << 0 << QString();
    QTest::newRow("ordinary profile") << 1 << "Profiles/Test/Preferences.ini";
    QTest::newRow("Admin Control") << 2 << "ProfilesAC/Test (LIMITED CONTROL)/Preferences.ini";
}

void tst_RibbonCommands::commandsWorkInTheProfileFolder() {
    QFETCH(int, kind);
    QFETCH(QString, settingsFile);
    ServerWindowFixture fx;
    fx.main->MDIForm_Load();
    if (kind == 0) {
        // With the window gone there is no active form, so the command gets a folder for which
        // FilePath gives an empty path.
        delete fx.window;
        QVERIFY(!frmMain::ActiveForm());
    } else if (kind == 2) {
        fx.asAdminControl("secret", "none");
        // The folder is named after the profile, so this name leads to "ProfilesAC/Test (LIMITED
        // CONTROL)".
        UseProfileName(fx.window, "Test (LIMITED CONTROL)");
    }
    const RibbonCommandRow rows[] = {{.id = 4244, .action = [](const RibbonCommand& c) {
                                          g_profileFolder = c.profileFolder;
                                          g_activeSeen = bool(c.active);
                                          return RibbonEnd::Early;
                                      }}};
    fx.main->ExecuteRibbonCommand(fx.main->GetRibbonBar()->createControl(RibbonKind::Button, 4244), rows);
    QCOMPARE(g_activeSeen, kind != 0);
    // Asks for the path of a setting kept per profile, so a wrong folder shows up as a wrong file.
    QCOMPARE(Preferences::FilePath(Preferences::NextMapNotify, g_profileFolder),
             settingsFile.isEmpty() ? QString() : fx.home.file(settingsFile));
}

void tst_RibbonCommands::shortkeysItemsSwitchTheHotKeys_data() {
    QTest::addColumn<QString>("stored"); // ShortkeysShutdown before; "<none>": a new program folder
    QTest::addColumn<bool>("setupOpen"); // the preferences dialog is open meanwhile
    QTest::newRow("new program folder") << "<none>" << false;
    QTest::newRow("not checking, setup open") << "1" << true;
    QTest::newRow("checking") << "0" << false;
}

// Enable checks the keys and switches the hot keys on; Disable lets the keys
// go. The setting, the status bar and the preferences dialog agree.
void tst_RibbonCommands::shortkeysItemsSwitchTheHotKeys() {
    QFETCH(QString, stored);
    QFETCH(bool, setupOpen);
    TestHome home;
    const QString settings = home.file("Preferences.ini");
    if (stored != "<none>") modINIFile::WriteIniValue(settings, "Settings", "ShortkeysShutdown", stored);
    frmMain main;
    main.MDIForm_Load();
    RibbonBar* bar = main.GetRibbonBar();
    QCheckBox* dontCheck = nullptr;
    if (setupOpen) {
        QVERIFY(bar->trigger(20063));
        auto* setup = qobject_cast<frmShortkeys*>(DialogRegistry::Find("frmShortkeys"));
        QVERIFY(setup);
        // The box says the opposite of ShortkeyChecking: it is ticked while the setting is "1".
        dontCheck = setup->ckShutdown;
        QVERIFY(dontCheck->isChecked());
    }
    // The hot keys start switched off on all rows, even where the stored setting says the keys are
    // checked.
    QVERIFY(!main.ShortkeysOn());
    QCOMPARE(main.ShortkeyChecking(), stored == "0");

    QVERIFY(bar->trigger(20061));
    QVERIFY(main.ShortkeysOn());
    QVERIFY(main.ShortkeyChecking());
    QCOMPARE(modINIFile::ReadIniValue(settings, "Settings", "ShortkeysShutdown"), QString("0"));
    QCOMPARE(main.PaneText(2), QString("Shortkeys: Enabled"));
    QCOMPARE(main.PaneText(1), QString("Shortkeys enabled: the shortcut keys are checked."));
    // The dialog was opened before the switch, so its box has to follow while it is open. On the
    // rows without the dialog the pointer is null.
    if (dontCheck) QVERIFY(!dontCheck->isChecked());

    QVERIFY(bar->trigger(20062));
    QVERIFY(!main.ShortkeysOn());
    QVERIFY(!main.ShortkeyChecking());
    QCOMPARE(modINIFile::ReadIniValue(settings, "Settings", "ShortkeysShutdown"), QString("1"));
    QCOMPARE(main.PaneText(2), QString("Shortkeys: Not checking "));
    QCOMPARE(main.PaneText(1), QString("Shortkeys disabled: the shortcut keys are not checked."));
    if (dontCheck) QVERIFY(dontCheck->isChecked());
    DialogRegistry::Close("frmShortkeys");
}

QTEST_MAIN(tst_RibbonCommands)
#include "tst_RibbonCommands.moc"
