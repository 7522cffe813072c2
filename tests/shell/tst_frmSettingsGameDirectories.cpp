// The game folders dialog: finding the folders in a Wine prefix, browsing
// to a client, clearing a folder and test-starting a client.
#include "PromptScript.h"
#include "TestHome.h"

#include "core/Preferences.h"
#include "platform/Shell.h"
#include "shell/frmSettingsGameDirectories.h"
#include "shell/modRegedit.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A Wine prefix with the given machine keys, a C: drive and its link.
struct Prefix {
    // Lays out the prefix under the test's home and names it in WINEPREFIX, so the dialog and the
    // free registry functions find it without being handed a path. Declare it after the TestHome
    // and before anything that looks the prefix up.
    explicit Prefix(const TestHome& home, bool win64, const QString& keys) {
        path = home.file("wine");
        QDir().mkpath(path + "/drive_c");
        QDir().mkpath(path + "/dosdevices");
        // The link target is relative and resolves from dosdevices, so "../drive_c" lands on the
        // folder made two lines above.
        QFile::link("../drive_c", path + "/dosdevices/c:");
        QString reg = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n";
        // This line marks the prefix as 64-bit. Without it the tests expect Software to be read
        // directly, with it the part under Wow6432Node.
        if (win64) reg += "#arch=win64\n";
        reg += "\n" + keys;
        home.write("wine/system.reg", reg.toUtf8());
        // canonicalPath() returns an empty string for a folder that does not exist, so this has to
        // follow the mkpath. Links in the home's own path are resolved here too, and the expected
        // folders are built on the result.
        driveC = QDir(path + "/drive_c").canonicalPath();
        qputenv("WINEPREFIX", path.toUtf8());
    }
    // The environment belongs to the whole process: a value left set would point the next test at
    // this test's prefix.
    ~Prefix() { qunsetenv("WINEPREFIX"); }
    QString path, driveC;
};

// Builds one section of the registry file. The key name is given with single backslashes and
// doubled here, so Software\Activision is written as [Software\\Activision]. The values go in
// untouched and must already be escaped as the file has them.
QString Key(const QString& name, const QString& values) {
    QString escaped = name;
    escaped.replace("\\", "\\\\");
    return QStringLiteral("[%1] 1700000000\n#time=1d9b0a1\n%2\n\n").arg(escaped, values);
}

// Looks a control up by its object name and never returns null: a wrong name ends the whole test
// program through qFatal, not just the running test.
template <typename T> T* Child(QWidget* parent, const char* name) {
    T* child = parent->findChild<T*>(name);
    if (!child) qFatal("no control %s", name);
    return child;
}

} // namespace

class tst_frmSettingsGameDirectories : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test, failed ones too. The recorders capture locals of their test by
    // reference, so none may stay installed once that test has returned.
    void cleanup() { Shell::SetLauncher({}); }
    void registryValues();
    void autoDetect_data();
    void autoDetect();
    void setStoresTheFolder_data();
    void setStoresTheFolder();
    void cancelChangesNothing();
    void resetThenSetOpensInTheClearedFolder();
    void testStartsTheClient();
    void testSaysWhatHappened_data();
    void testSaysWhatHappened();
};

void tst_frmSettingsGameDirectories::registryValues() {
    TestHome home;
    // Asked for without Wow6432Node, although the section below is written under it: finding it
    // shows that the reader adds that part for a 64-bit prefix.
    const QString cod4 = R"(Software\Activision\Call of Duty 4)";
    Prefix prefix(home, true,
                  Key(R"(Software\Wow6432Node\Activision\Call of Duty 4)",
                      R"("InstallPath"="C:\\Games\\CoD4 \"GOTY\""
"Version"=dword:0000002a
"Neg"=dword:ffffffff
"Blob"=hex:01,02
"Expand"=str(2):"C:\\x"
"Cut"="ab\0cd")") + Key(R"(Software\Activision\Call of Duty 2)", R"("InstallPath"="C:\\64bit")"));
    const modRegedit::WineRegistry reg(prefix.path);
    QVERIFY(reg.KeyExists(cod4));
    // Key names match whatever their case, and so do value names, as "installpath" shows below.
    QVERIFY(reg.KeyExists("software\\activision\\call of duty 4"));
    // A 32-bit program does not see the 64-bit part of Software.
    QVERIFY(!reg.KeyExists(R"(Software\Activision\Call of Duty 2)"));
    QCOMPARE(reg.ReadValue(cod4, "installpath"), QVariant(QString(R"(C:\Games\CoD4 "GOTY")")));
    // A dword is hexadecimal in the file: 0000002a is 2 * 16 + 10 = 42.
    QCOMPARE(reg.ReadValue(cod4, "Version"), QVariant(42));
    // Dwords are read as signed 32-bit numbers, so ffffffff gives -1 and not 4294967295.
    QCOMPARE(reg.ReadValue(cod4, "Neg"), QVariant(-1));
    // Value types other than plain strings and dwords read as an empty string, the same answer as
    // for a missing value or a missing key.
    QCOMPARE(reg.ReadValue(cod4, "Blob"), QVariant(QString()));
    QCOMPARE(reg.ReadValue(cod4, "Expand"), QVariant(QString()));
    // The string ends at its embedded \0, so "cd" is dropped.
    QCOMPARE(reg.ReadValue(cod4, "Cut"), QVariant(QString("ab")));
    QCOMPARE(reg.ReadValue(cod4, "Missing"), QVariant(QString()));
    QCOMPARE(reg.ReadValue("Software\\None", "InstallPath"), QVariant(QString()));
    // The drive letter is replaced by the folder it stands for and the backslashes turn into
    // slashes.
    QCOMPARE(reg.LocalPath(R"(C:\Games\CoD4)"), prefix.driveC + "/Games/CoD4");
    // A lower-case drive letter works too, and the closing separator is kept.
    QCOMPARE(reg.LocalPath(R"(c:\)"), prefix.driveC + "/");
    // A path without a drive letter has no local counterpart and gives an empty string.
    QCOMPARE(reg.LocalPath("Games"), QString());
    QCOMPARE(reg.DriveC(), prefix.path + "/drive_c");
    // The free functions read the prefix the environment names.
    QVERIFY(modRegedit::KeyExists(cod4));
    QCOMPARE(modRegedit::ReadValue(cod4, "Version"), QVariant(42));
}

// In the expected folders "<c>" stands for the prefix's C: drive, whose real path is only known
// once the test has built the prefix.
void tst_frmSettingsGameDirectories::autoDetect_data() {
    QTest::addColumn<bool>("win64");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("folders"); // CoD, CoD:UO, CoD 4 afterwards

    const QString software = R"(Software\Wow6432Node\Activision\)";
    const QString cod = software + "Call of Duty", uo = software + "Call of Duty United Offensive",
                  cod4 = software + "Call of Duty 4";
    // The value stored before the search. A row that lists it expects the search to leave that
    // preference alone.
    const QString kept = "/kept/";
    // CoD has no key of its own here and still gets a folder, the one found for CoD:UO.
    QTest::newRow("only CoD:UO: both take its folder")
        << true << Key(uo, R"("InstallPath"="C:\\Games\\CoDUO")")
        << QStringList{"<c>/Games/CoDUO/", "<c>/Games/CoDUO/", kept};
    // C:\Games\CoD is in the registry but appears in neither result: the folder of CoD:UO wins for
    // both.
    QTest::newRow("both: CoD takes CoD:UO's folder")
        << true << Key(cod, R"("InstallPath"="C:\\Games\\CoD")") + Key(uo, R"("InstallPath"="C:\\Games\\UO")")
        << QStringList{"<c>/Games/UO/", "<c>/Games/UO/", kept};
    // The value ends in a separator already, while the next row's does not. Both must end in
    // exactly one slash.
    QTest::newRow("trailing separator kept once") << true << Key(cod4, R"("InstallPath"="C:\\Games\\CoD4\\")")
                                                  << QStringList{kept, kept, "<c>/Games/CoD4/"};
    QTest::newRow("no trailing separator") << true << Key(cod4, R"("InstallPath"="C:\\Games\\CoD4")")
                                           << QStringList{kept, kept, "<c>/Games/CoD4/"};
    QTest::newRow("32-bit prefix reads Software itself")
        << false << Key(R"(Software\Activision\Call of Duty 4)", R"("InstallPath"="C:\\CoD4")")
        << QStringList{kept, kept, "<c>/CoD4/"};
    // Same key as in the row above, but the 64-bit prefix looks under Wow6432Node and finds
    // nothing there.
    QTest::newRow("64-bit prefix, key only in the 64-bit part")
        << true << Key(R"(Software\Activision\Call of Duty 4)", R"("InstallPath"="C:\\CoD4")")
        << QStringList{kept, kept, kept};
    QTest::newRow("key without InstallPath")
        << true << Key(cod4, R"("Version"="1.7")") << QStringList{kept, kept, kept};
    // The value exists but is the number 1, which must not be stored as a folder.
    QTest::newRow("InstallPath a number")
        << true << Key(cod4, R"("InstallPath"=dword:00000001)") << QStringList{kept, kept, kept};
    QTest::newRow("no key") << true << QString() << QStringList{kept, kept, kept};
}

void tst_frmSettingsGameDirectories::autoDetect() {
    QFETCH(bool, win64);
    QFETCH(QString, keys);
    QFETCH(QStringList, folders);
    TestHome home;
    Prefix prefix(home, win64, keys);
    // Seeds the three preferences before the dialog is built, so that an untouched one can be told
    // from one that was cleared.
    for (const auto* key : {&Preferences::JoinGame, &Preferences::JoinGameUO, &Preferences::JoinGame4})
        Preferences::Write(*key, "/kept/");

    frmSettingsGameDirectories dialog;
    dialog.cmdAutoDetect->click();

    QStringList expected;
    // Replaces in a copy, because replace() changes the string it is called on and the fetched
    // list is const.
    for (const QString& f : folders)
        expected << QString(f).replace("<c>", prefix.driveC);
    QCOMPARE(
        (QStringList{Preferences::Text(Preferences::JoinGame), Preferences::Text(Preferences::JoinGameUO),
                     Preferences::Text(Preferences::JoinGame4)}),
        expected);
    // The boxes must agree with the stored preferences, for the folders that were kept as well as
    // for the ones found.
    QCOMPARE((QStringList{Child<QLineEdit>(&dialog, "txtCoD")->text(),
                          Child<QLineEdit>(&dialog, "txtCoDUO")->text(),
                          Child<QLineEdit>(&dialog, "txtCoD4")->text()}),
             expected);
}

// The picked files are never created: the test hands their paths over as the answer of the file
// prompt, and the folder is taken from the path alone.
void tst_frmSettingsGameDirectories::setStoresTheFolder_data() {
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("picked"); // under the program folder
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("folder");
    // The suffix completes the control names: "4" gives cmdSet4Dir, cmdReset4Dir, cmdTestCoD4 and
    // txtCoD4, and an empty one gives cmdSetDir and txtCoD.
    QTest::newRow("CoD 4") << "4"
                           << "games/CoD4/iw3mp.exe"
                           << "Locate me to iw3mp.exe"
                           << "CoD4 executable (iw3mp.exe)"
                           << "games/CoD4/";
    QTest::newRow("World at War") << "5"
                                  << "games/WaW/CoDWaWmp.exe"
                                  << "Locate me to CoDWaWmp.exe"
                                  << "CoD5 executable (CoDWaWmp.exe)"
                                  << "games/WaW/";
    // The file name's case does not matter: the folder is what is kept.
    QTest::newRow("CoD, name in other case") << ""
                                             << "games/cod/codmp.EXE"
                                             << "Locate me to CoDMP.exe"
                                             << "CoD executable (CoDMP.exe)"
                                             << "games/cod/";
}

void tst_frmSettingsGameDirectories::setStoresTheFolder() {
    QFETCH(QString, suffix);
    QFETCH(QString, picked);
    QFETCH(QString, title);
    QFETCH(QString, filter);
    QFETCH(QString, folder);
    TestHome home;
    Prefix prefix(home, true, QString());
    frmSettingsGameDirectories dialog;
    auto* set = Child<QPushButton>(&dialog, QStringLiteral("cmdSet%1Dir").arg(suffix).toLatin1());
    auto* reset = Child<QPushButton>(&dialog, QStringLiteral("cmdReset%1Dir").arg(suffix).toLatin1());
    auto* test = Child<QPushButton>(&dialog, ("cmdTestCoD" + suffix).toLatin1());
    // With an empty box only Set can be used, since there is nothing to clear or to start.
    QVERIFY(set->isEnabled());
    QVERIFY(!reset->isEnabled() && !test->isEnabled());

    PromptScript prompts;
    // The answer has to be queued before the click, because the prompt is asked and answered while
    // click() runs.
    prompts.answerText(home.file(picked));
    set->click();
    QCOMPARE(prompts.last().kind, Prompt::Kind::OpenFile);
    QCOMPARE(prompts.last().title, title);
    QCOMPARE(prompts.last().filter, filter);
    // With no folder stored, browsing starts on the prefix's C: drive.
    QCOMPARE(prompts.last().defaultText, prefix.path + "/drive_c");
    // The file name is cut off and the slash before it stays: games/CoD4/iw3mp.exe becomes
    // games/CoD4/.
    QCOMPARE(Child<QLineEdit>(&dialog, ("txtCoD" + suffix).toLatin1())->text(), home.file(folder));
    const Preferences::Key* keys[] = {&Preferences::JoinGame, &Preferences::JoinGame4,
                                      &Preferences::JoinGame5};
    // Everything but "" and "4" falls to index 2, World at War. A row with another suffix needs
    // its own entry in both the array and this choice.
    const int index = suffix.isEmpty() ? 0 : suffix == "4" ? 1 : 2;
    QCOMPARE(Preferences::Text(*keys[index]), home.file(folder));
    // The buttons follow the box as it changes.
    QTRY_VERIFY_WITH_TIMEOUT(!set->isEnabled() && reset->isEnabled() && test->isEnabled(), 2000);
}

void tst_frmSettingsGameDirectories::cancelChangesNothing() {
    TestHome home;
    Prefix prefix(home, true, QString());
    frmSettingsGameDirectories dialog;
    PromptScript prompts;
    prompts.cancel();
    Child<QPushButton>(&dialog, "cmdSet2Dir")->click();
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(Child<QLineEdit>(&dialog, "txtCoD2")->text(), QString());
    // Cancelling may leave the preferences file uncreated, so a missing file passes. If there is
    // one, it must not mention the key.
    QVERIFY(!QFile::exists(home.file("Preferences.ini")) ||
            !home.read("Preferences.ini").contains("JoinGame2"));
}

void tst_frmSettingsGameDirectories::resetThenSetOpensInTheClearedFolder() {
    TestHome home;
    Prefix prefix(home, true, QString());
    Preferences::Write(Preferences::JoinGameUO, home.file("old/"));
    frmSettingsGameDirectories dialog;
    auto* set = Child<QPushButton>(&dialog, "cmdSetUODir");
    auto* reset = Child<QPushButton>(&dialog, "cmdResetUODir");
    auto* test = Child<QPushButton>(&dialog, "cmdTestCoDUO");
    QCOMPARE(Child<QLineEdit>(&dialog, "txtCoDUO")->text(), home.file("old/"));
    // A filled box locks Set: the folder has to be cleared before another can be picked.
    QVERIFY(!set->isEnabled() && reset->isEnabled());

    reset->click();
    QCOMPARE(Child<QLineEdit>(&dialog, "txtCoDUO")->text(), QString());
    // Clearing keeps the entry in the file, and the next check shows that its value is empty.
    QVERIFY(home.read("Preferences.ini").contains("JoinGameUO="));
    QCOMPARE(Preferences::Text(Preferences::JoinGameUO), QString());
    QTRY_VERIFY_WITH_TIMEOUT(set->isEnabled() && !reset->isEnabled() && !test->isEnabled(), 2000);

    PromptScript prompts;
    prompts.cancel();
    set->click();
    // The dialog still knows the folder it cleared and starts browsing there, not on the C: drive.
    QCOMPARE(prompts.last().defaultText, home.file("old/"));
}

void tst_frmSettingsGameDirectories::testStartsTheClient() {
    TestHome home;
    Prefix prefix(home, true, QString());
    Preferences::Write(Preferences::JoinGame, home.file("games/cod/"));
    // The client only has to exist. The recorder below takes the start, so the content is never
    // run.
    home.write("games/cod/CoDMP.exe", "MZ");
    QStringList started;
    QString folder;
    // Stands in for the real start: it records the program and its arguments as one list, the
    // working folder apart, and reports success.
    Shell::SetLauncher([&](const QString& program, const QStringList& args, const QString& in) {
        started = QStringList{program} + args;
        folder = in;
        return true;
    });
    frmSettingsGameDirectories dialog;
    Child<QPushButton>(&dialog, "cmdTestCoD")->click();
    // No launcher has been stored yet, so this is the default: wine, with the client as its first
    // argument.
    QCOMPARE(started, (QStringList{"wine", home.file("games/cod/CoDMP.exe"), "-console", "-game"}));
    QCOMPARE(folder, home.file("games/cod/"));

    // Launcher words of the admin's own go before the program; none: the program itself.
    Preferences::Write(Preferences::Launcher, "wine64 --debug");
    // The same dialog is used again, so the launcher must be read at each click and not once when
    // the dialog opens.
    Child<QPushButton>(&dialog, "cmdTestCoD")->click();
    // The stored text is split at the space: wine64 is the program, and --debug comes before the
    // client's path.
    QCOMPARE(started.mid(0, 3), (QStringList{"wine64", "--debug", home.file("games/cod/CoDMP.exe")}));
    Preferences::Write(Preferences::Launcher, "");
    Child<QPushButton>(&dialog, "cmdTestCoD")->click();
    // A launcher stored as empty differs from one never stored: the first starts the client
    // directly, the second falls back to wine.
    QCOMPARE(started, (QStringList{home.file("games/cod/CoDMP.exe"), "-console", "-game"}));
}

void tst_frmSettingsGameDirectories::testSaysWhatHappened_data() {
    QTest::addColumn<bool>("executable"); // CoD4's folder holds iw3mp.exe
    QTest::addColumn<QString>("launcher");
    QTest::addColumn<bool>("recorded"); // a recorder takes the start, else the real one fails
    QTest::addColumn<QString>("shown"); // <cod4>: the folder
    QTest::newRow("started") << true << "wine" << true << "Started.";
    QTest::newRow("iw3mp.exe missing") << false << "wine" << true
                                       << "iw3mp.exe was not found in <cod4>.\nSet the folder of Call of "
                                          "Duty 4 with Join Game > Set Directories.";
    // The client exists here, so the check for it passes and the start itself fails. The message
    // then names the launcher, not the client.
    QTest::newRow("launcher missing")
        << true << "no-such-launcher" << false << "The program could not be started.\nno-such-launcher";
}

void tst_frmSettingsGameDirectories::testSaysWhatHappened() {
    QFETCH(bool, executable);
    QFETCH(QString, launcher);
    QFETCH(bool, recorded);
    QFETCH(QString, shown);
    TestHome home;
    Prefix prefix(home, true, QString());
    const QString folder = home.file("games/CoD4/");
    // The folder is made for all rows, so the row without the executable tests a missing file and
    // not a missing folder.
    QVERIFY(QDir().mkpath(folder));
    if (executable) home.write("games/CoD4/iw3mp.exe", "MZ");
    Preferences::Write(Preferences::JoinGame4, folder);
    Preferences::Write(Preferences::Launcher, launcher);
    int starts = 0;
    if (recorded)
        Shell::SetLauncher([&](const QString&, const QStringList&, const QString&) {
            ++starts;
            return true;
        });
    frmSettingsGameDirectories dialog;
    auto* result = Child<QLabel>(&dialog, "lblTestResult");
    QVERIFY(result->text().isEmpty());
    Child<QPushButton>(&dialog, "cmdTestCoD4")->click();
    QCOMPARE(result->text(), QString(shown).replace("<cod4>", folder));
    // Of the three rows only the first counts a start. In the second the recorder is in place and
    // must not be reached; in the third there is no recorder to count.
    QCOMPARE(starts, recorded && executable ? 1 : 0);
}

QTEST_MAIN(tst_frmSettingsGameDirectories)
#include "tst_frmSettingsGameDirectories.moc"
