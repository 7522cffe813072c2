/*
 * Exercises the FTP settings window against profile files in a test home and a small FTP server
 * run by the test. Values go from the profile into the boxes when the window opens, through the
 * connection test, which sets the status label and the folder buttons, and back to the profile
 * with Apply or OK. Settings opens the window and removes it at the end of a test. Because the
 * program has a single such window, one left over would be handed to the next test with its old
 * contents. Profile values therefore have to be stored before Settings is created.
 */
#include "FtpWindowFixture.h"
#include "PromptScript.h"
#include "core/DialogRegistry.h"
#include "core/modEncrypt.h"
#include "platform/FtpConnection.h"
#include "platform/ribbon/RibbonBar.h"
#include "punkbuster/FtpTools.h"
#include "punkbuster/frmFTPLogDir.h"
#include "punkbuster/frmSettingsFTP.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

namespace {

// The settings window of the active profile, closed at the end of the test.
class Settings {
public:
    // Holds the window through a QPointer, which turns null when the window is deleted on closing.
    // The destructor then deletes null, which does nothing.
    Settings() : w_(frmSettingsFTP::Open()) {}
    ~Settings() { delete w_.data(); }
    // Gives null once the window is gone, so after OK or Cancel a test asks open() and does not
    // reach through the pointer.
    frmSettingsFTP* operator->() const { return w_; }
    frmSettingsFTP* get() const { return w_; }
    bool open() const { return !w_.isNull(); }

private:
    QPointer<frmSettingsFTP> w_;
};

// The status colour is read from the label's palette, so this works only as long as the window
// colours the text that way and not through a style sheet.
QColor statusColour(const frmSettingsFTP* w) {
    return w->lblFTPStatus->palette().color(QPalette::WindowText);
}

// Waits up to 20 seconds for the connection test to finish and returns false if it does not.
bool waitForTestEnd(const frmSettingsFTP* w) {
    return QTest::qWaitFor(
        [w] {
            const QString s = w->lblFTPStatus->text();
            // Both conditions are needed: the label may show its result while the connection is
            // still busy, and the label's intermediate texts are no result.
            return (s == "ONLINE" || s == "OFFLINE") && !w->inetFTP->StillExecuting();
        },
        20000);
}

} // namespace

class tst_frmSettingsFTP : public QObject {
    Q_OBJECT
private slots:
    void loadsTheActiveProfile();
    void setButtonsFollowTheirFolderLabels_data();
    void setButtonsFollowTheirFolderLabels();
    void testButtonNeedsHostAndPort_data();
    void testButtonNeedsHostAndPort();
    void onlineEnablesBothSetButtons();
    void offlineSaysWhy_data();
    void offlineSaysWhy();
    void failureWithCode87ShowsNoBox();
    void portThatIsNoPortEndsTheTestSilently_data();
    void portThatIsNoPortEndsTheTestSilently();
    void applyWritesTheProfileTheWindowLoaded();
    void okAppliesAndClosesCancelWritesNothing();
    void autoDownloadIsLoadedBack();
    void handWrittenPasswordLogsInAndIsStoredScrambled();
    void withoutServerWindowBoxesStayEmptyAndApplySavesNothing();
    void ribbonOpensOneModelessWindow();
    void setButtonOpensThePickerModalForItsFolder();
};

void tst_frmSettingsFTP::loadsTheActiveProfile() {
    FtpWindowFixture f;
    f.store("IP", "ftp.example.org");
    f.store("Username", "admin");
    // Stored scrambled, so the plain text expected in the box below shows that loading unscrambles
    // it.
    f.store("Password", modEncrypt::ScramblePassword("p4ss word"));
    f.store("LogsDirectory", "/main/");
    f.store("PBLogsDirectory", "/pb/");
    Settings w;
    QCOMPARE(w->windowTitle(), QString("FTP settings"));
    QVERIFY(!w->isModal());
    QCOMPARE(w->txtFTPIP->text(), QString("ftp.example.org"));
    QCOMPARE(w->txtFTPPort->text(), QString("21")); // the key is empty
    QCOMPARE(w->txtFTPUsername->text(), QString("admin"));
    QCOMPARE(w->txtFTPPassword->text(), QString("p4ss word"));
    QCOMPARE(w->txtFTPPassword->echoMode(), QLineEdit::Password);
    QCOMPARE(w->lblFTPLogsDirectory->text(), QString("/main/"));
    QCOMPARE(w->lblFTPPBDirectory->text(), QString("/pb/"));
    // The status stays empty until a connection test is run; loading a complete profile does not
    // start one.
    QCOMPARE(w->lblFTPStatus->text(), QString());
    QVERIFY(!w->ckAutoDownloadSS->isChecked());
    QCOMPARE(w->ProfileFolder(), f.fixture.window->ProfileFolder());
    // One window for the program.
    QCOMPARE(frmSettingsFTP::Open(), w.get());
}

void tst_frmSettingsFTP::setButtonsFollowTheirFolderLabels_data() {
    QTest::addColumn<QString>("logs");
    QTest::addColumn<QString>("pb");
    QTest::newRow("both empty") << ""
                                << "";
    // The two rows with a single folder show that each label governs its own button and leaves the
    // other alone.
    QTest::newRow("main only") << "/main/"
                               << "";
    QTest::newRow("pb only") << ""
                             << "/pb/";
    QTest::newRow("both") << "/"
                          << "/pb/";
}

void tst_frmSettingsFTP::setButtonsFollowTheirFolderLabels() {
    QFETCH(QString, logs);
    QFETCH(QString, pb);
    FtpWindowFixture f;
    f.store("LogsDirectory", logs);
    f.store("PBLogsDirectory", pb);
    Settings w;
    // No connection test has run here, so the buttons depend on the loaded folders alone.
    QCOMPARE(w->cmdFTPSetDir->isEnabled(), !logs.isEmpty());
    QCOMPARE(w->cmdFTPSetDirPB->isEnabled(), !pb.isEmpty());
}

void tst_frmSettingsFTP::testButtonNeedsHostAndPort_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("host and port") << "ftp.example.org"
                                   << "21" << true;
    QTest::newRow("no host") << ""
                             << "21" << false;
    QTest::newRow("no port") << "ftp.example.org"
                             << "" << false;
    QTest::newRow("neither") << ""
                             << "" << false;
}

void tst_frmSettingsFTP::testButtonNeedsHostAndPort() {
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(bool, enabled);
    FtpWindowFixture f;
    f.store("IP", host);
    // The row without a port stores 2121 instead, so the window always opens with a port. The
    // first check then depends on the host alone, and the port's absence is tested by typing.
    f.store("Port", port.isEmpty() ? "2121" : port);
    Settings w;
    QCOMPARE(w->cmdFTPTestConnection->isEnabled(), !host.isEmpty());
    // Typed, as the admin does.
    w->txtFTPIP->clear();
    // Both boxes are emptied first because keyClicks adds to what is there. An empty string types
    // nothing, which leaves the box empty for the rows without a host or a port.
    w->txtFTPPort->clear();
    QTest::keyClicks(w->txtFTPIP, host);
    QTest::keyClicks(w->txtFTPPort, port);
    QCOMPARE(w->cmdFTPTestConnection->isEnabled(), enabled);
}

void tst_frmSettingsFTP::onlineEnablesBothSetButtons() {
    FtpWindowFixture f;
    FTP_TEST_SERVER_START(f.server);
    Settings w;
    // The profile names no folder, so both buttons start switched off. A successful test has to
    // enable them although their labels are empty.
    QVERIFY(!w->cmdFTPSetDir->isEnabled());
    f.typeLogin(w.get());
    QStringList texts;
    // The label is read inside a slot connected after the window was built. Qt calls slots in the
    // order of their connection, so the window's own handler, if connected by then, has already
    // set the text.
    connect(w->inetFTP, &FtpConnection::StateChanged, this, [&] { texts << w->lblFTPStatus->text(); });
    QTest::mouseClick(w->cmdFTPTestConnection, Qt::LeftButton);
    QVERIFY(waitForTestEnd(w.get()));
    QCOMPARE(w->lblFTPStatus->text(), QString("ONLINE"));
    QCOMPARE(statusColour(w.get()), QColor(0, 192, 0));
    QVERIFY(w->cmdFTPSetDir->isEnabled());
    QVERIFY(w->cmdFTPSetDirPB->isEnabled());
    QVERIFY(w->cmdFTPTestConnection->isEnabled());
    // Only the first three texts are compared, so the states that follow them may change without
    // breaking this test.
    QCOMPARE(texts.mid(0, 3), (QStringList{"Finding IP Address", "IP Address found", "Connecting"}));
    // The connection test must log in exactly once.
    QCOMPARE(f.server.logins(), QStringList{f.server.user});
}

void tst_frmSettingsFTP::offlineSaysWhy_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("closedPort");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::newRow("wrong password") << "127.0.0.1" << false << "wrong"
                                    << "Wrong username and password combination.";
    QTest::newRow("closed port") << "127.0.0.1" << true << ""
                                 << "Wrong IP address or port number.";
    // The top-level domain "invalid" is reserved and never resolves, so this row fails at the name
    // lookup and not at the connection.
    QTest::newRow("unknown host") << "nonexistent.invalid" << false << ""
                                  << "Wrong IP address or port number.";
}

void tst_frmSettingsFTP::offlineSaysWhy() {
    QFETCH(QString, host);
    QFETCH(bool, closedPort);
    QFETCH(QString, password);
    QFETCH(QString, message);
    FtpWindowFixture f;
    FTP_TEST_SERVER_START(f.server);
    // With both folders stored the buttons start switched on, so finding them off at the end shows
    // that the failure disabled them.
    f.store("LogsDirectory", "/main/");
    f.store("PBLogsDirectory", "/pb/");
    PromptScript prompts;
    // The answer must be ready before the test runs, because the failure raises a box.
    prompts.answer(Prompt::Answer::Ok);
    Settings w;
    f.typeLogin(w.get());
    w->txtFTPIP->setText(host);
    if (closedPort) {
        // Listening without a port number makes the system pick a free one. The probe is destroyed
        // at the end of this block, which leaves the box with a port nobody listens on.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        w->txtFTPPort->setText(QString::number(probe.serverPort()));
    }
    // An empty password in the row means keeping the valid one from typeLogin, so that the host or
    // the port is the only thing wrong.
    if (!password.isEmpty()) w->txtFTPPassword->setText(password);
    QTest::mouseClick(w->cmdFTPTestConnection, Qt::LeftButton);
    QVERIFY(waitForTestEnd(w.get()));

    QCOMPARE(w->lblFTPStatus->text(), QString("OFFLINE"));
    QCOMPARE(statusColour(w.get()), QColor(192, 0, 0));
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, message);
    QCOMPARE(prompts.last().icon, Prompt::Icon::Critical);
    QCOMPARE(prompts.last().title, QString("CoD Vantor"));
    // The message must not show the password. The comparison is case-sensitive, so the password
    // "wrong" is not found in "Wrong username and password combination."
    QVERIFY(!prompts.last().text.contains(w->txtFTPPassword->text()));
    QVERIFY(!w->cmdFTPSetDir->isEnabled());
    QVERIFY(!w->cmdFTPSetDirPB->isEnabled());
    // The admin must be able to correct the boxes and try again.
    QVERIFY(w->cmdFTPTestConnection->isEnabled());
}

void tst_frmSettingsFTP::failureWithCode87ShowsNoBox() {
    FtpWindowFixture f;
    Settings w;
    // A connection that has not failed reports 87.
    QCOMPARE(w->inetFTP->ResponseCode(), 87);
    // The handler is called directly, with no request behind it, so the response code is still 87
    // when the error state arrives.
    w->inetFTP_StateChanged(FtpConnection::icError);
    QCOMPARE(w->lblFTPStatus->text(), QString("OFFLINE"));
    // The strict prompt script of the test's home fails on any box.
}

void tst_frmSettingsFTP::portThatIsNoPortEndsTheTestSilently_data() {
    QTest::addColumn<QString>("port");
    QTest::newRow("letters") << "abc";
    // 65535 is the highest TCP port. The rows cover text that is no number, a number too high, and
    // 0.
    QTest::newRow("above 65535") << "70000";
    QTest::newRow("zero") << "0";
}

void tst_frmSettingsFTP::portThatIsNoPortEndsTheTestSilently() {
    QFETCH(QString, port);
    FtpWindowFixture f;
    Settings w;
    w->txtFTPIP->setText("127.0.0.1");
    w->txtFTPPort->setText(port);
    // Counts each state change. Staying at 0 means that the connection was never started, which is
    // stronger than finding it idle at the end.
    int states = 0;
    connect(w->inetFTP, &FtpConnection::StateChanged, this, [&] { ++states; });
    QTest::mouseClick(w->cmdFTPTestConnection, Qt::LeftButton);
    QTest::qWait(200);
    QVERIFY(!w->inetFTP->StillExecuting());
    QCOMPARE(states, 0);
    // No attempt was made, so the status must not read OFFLINE either.
    QCOMPARE(w->lblFTPStatus->text(), QString());
}

void tst_frmSettingsFTP::applyWritesTheProfileTheWindowLoaded() {
    FtpWindowFixture f;
    Settings w;
    // Another server window becomes active before Apply.
    auto* other = new frmMainSub;
    // The second window is made active after Settings has loaded the first one's profile. If Apply
    // asked for the active window again, it would write to "Other".
    f.fixture.main->AddServerWindow(other);
    UseProfileName(other, "Other");
    QDir().mkpath(f.fixture.home.file("Profiles/Other"));
    ServerWindows::SetActive(ServerWindows::Of(other));
    QCOMPARE(frmMain::ActiveForm(), other);

    w->txtFTPIP->setText("ftp.example.org");
    w->txtFTPPort->setText("2121");
    w->txtFTPUsername->setText("admin");
    w->txtFTPPassword->setText("hunter2");
    w->lblFTPLogsDirectory->setText("/main/");
    w->lblFTPPBDirectory->setText("/pb/");
    w->ckAutoDownloadSS->setChecked(true);
    QTest::mouseClick(w->cmdApply, Qt::LeftButton);
    QVERIFY(w.open());

    // Reads back from the folder of the window that was active when the settings opened.
    const FtpTools::Access stored = FtpTools::Read(f.fixture.window->ProfileFolder());
    QCOMPARE(stored.ip, QString("ftp.example.org"));
    QCOMPARE(stored.port, QString("2121"));
    QCOMPARE(stored.username, QString("admin"));
    QCOMPARE(stored.password, QString("hunter2"));
    QCOMPARE(stored.logsDirectory, QString("/main/"));
    QCOMPARE(stored.pbLogsDirectory, QString("/pb/"));
    QVERIFY(FtpTools::AutoDownloadSS(f.fixture.window->ProfileFolder()));
    // The raw file is searched because FtpTools::Read returns the password in plain text and so
    // could not show how it is stored.
    QVERIFY(!f.fixture.home.read("Profiles/Test/Preferences.ini").contains("hunter2"));
    // The file holds the login, so it must not be readable by the group or by others, nor writable
    // by others.
    const QFileDevice::Permissions perms = QFile::permissions(f.profileFile());
    QVERIFY(!(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther)));
    // The folder of the other profile exists, so a wrong Apply could have created this file.
    QVERIFY(!QFile::exists(f.fixture.home.file("Profiles/Other/Preferences.ini")));
}

void tst_frmSettingsFTP::okAppliesAndClosesCancelWritesNothing() {
    FtpWindowFixture f;
    {
        // The block ends the first window's life before the second is opened. Otherwise Open()
        // would return the old window with the typed address still in it.
        Settings w;
        w->txtFTPIP->setText("ftp.example.org");
        QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
        // The window may be deleted only after the click has returned, so its end is waited for.
        QTRY_VERIFY(!w.open());
    }
    // Nothing was stored beforehand, so the file would exist only if something had been written on
    // the way.
    QVERIFY(!QFile::exists(f.profileFile()));
    {
        Settings w;
        w->txtFTPIP->setText("ftp.example.org");
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QTRY_VERIFY(!w.open());
    }
    QCOMPARE(FtpTools::Read(f.fixture.window->ProfileFolder()).ip, QString("ftp.example.org"));
}

void tst_frmSettingsFTP::autoDownloadIsLoadedBack() {
    FtpWindowFixture f;
    // Written straight into the file, without the window, so that loading is tested apart from
    // saving.
    modINIFile::WriteIniValue(f.profileFile(), "PB Settings", "AutoDownloadSS", "1");
    Settings w;
    QVERIFY(w->ckAutoDownloadSS->isChecked());
    QTest::mouseClick(w->cmdApply, Qt::LeftButton);
    // Apply with an untouched box must keep the setting and not reset it.
    QCOMPARE(modINIFile::ReadIniValue(f.profileFile(), "PB Settings", "AutoDownloadSS"), QString("1"));
}

void tst_frmSettingsFTP::handWrittenPasswordLogsInAndIsStoredScrambled() {
    FtpWindowFixture f;
    f.server.password = "hunter2";
    FTP_TEST_SERVER_START(f.server);
    f.store("IP", "127.0.0.1");
    f.store("Port", QString::number(f.server.port()));
    f.store("Username", f.server.user);
    // A password typed into the file by hand is plain text. Loading has to take it as it stands,
    // and the login proves that the server gets the same text.
    f.store("Password", "hunter2");
    Settings w;
    QCOMPARE(w->txtFTPPassword->text(), QString("hunter2"));
    QTest::mouseClick(w->cmdFTPTestConnection, Qt::LeftButton);
    QVERIFY(waitForTestEnd(w.get()));
    QCOMPARE(w->lblFTPStatus->text(), QString("ONLINE"));
    QTest::mouseClick(w->cmdApply, Qt::LeftButton);
    const QString stored = modINIFile::ReadIniValue(f.profileFile(), "FTP Settings", "Password");
    QVERIFY(stored != "hunter2");
    // The optional has a value only if unscrambling succeeded, so this comparison also fails when
    // the stored text cannot be unscrambled.
    QCOMPARE(modEncrypt::UnscrambleExact(stored), std::optional<QString>("hunter2"));
}

void tst_frmSettingsFTP::withoutServerWindowBoxesStayEmptyAndApplySavesNothing() {
    TestHome home;
    QVERIFY(!frmMain::ActiveForm());
    Settings w;
    QCOMPARE(w->txtFTPIP->text(), QString());
    // Without a profile the port stays empty too, unlike a profile with an empty port, where the
    // box shows 21.
    QCOMPARE(w->txtFTPPort->text(), QString());
    QVERIFY(!w->cmdFTPTestConnection->isEnabled());
    w->txtFTPIP->setText("ftp.example.org");
    QTest::mouseClick(w->cmdApply, Qt::LeftButton);
    // With no profile folder the file could have landed in the home itself, so that place is
    // checked as well as Profiles.
    QCOMPARE(QDir(home.path()).entryList({"Preferences.ini"}, QDir::Files), QStringList());
    // A Profiles folder that is missing passes as well as one that is empty.
    QVERIFY(!QDir(home.file("Profiles")).exists() || QDir(home.file("Profiles")).isEmpty());
}

void tst_frmSettingsFTP::ribbonOpensOneModelessWindow() {
    TestHome home;
    frmMain main;
    main.show();
    main.MDIForm_Load();
    QVERIFY(!frmSettingsFTP::instance());
    main.GetRibbonBar()->trigger(7041);
    QPointer<frmSettingsFTP> w = frmSettingsFTP::instance();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(!w->isModal());
    // The second trigger must find the open window and leave it in place, which the pointer
    // comparison shows.
    main.GetRibbonBar()->trigger(7041);
    QCOMPARE(frmSettingsFTP::instance(), w.data());
    // This test does not use Settings, so it removes the window itself.
    delete w.data();
}

void tst_frmSettingsFTP::setButtonOpensThePickerModalForItsFolder() {
    FtpWindowFixture f;
    f.store("LogsDirectory", "/main/");
    f.store("PBLogsDirectory", "/pb/");
    Settings w;
    // The first button must open the picker for "BAN", the second for "PB".
    for (const auto& [button, tag] :
         {std::pair{w->cmdFTPSetDir, QString("BAN")}, std::pair{w->cmdFTPSetDirPB, QString("PB")}}) {
        QString seenTag;
        bool modal = false;
        // Armed before the click, so it fires from the event loop once the picker is up. If no
        // picker is found, seenTag stays empty and the comparison below times out.
        QTimer::singleShot(100, this, [&] {
            if (auto* picker = qobject_cast<frmFTPLogDir*>(DialogRegistry::Find("frmFTPLogDir"))) {
                seenTag = picker->FolderKind;
                modal = picker->isModal();
                picker->close();
            }
        });
        // The picker opens from the click without holding it up.
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(seenTag, tag);
        QVERIFY(modal);
        // The picker must be gone before the next round, or the lookup there could find the old
        // one.
        QTRY_VERIFY(!DialogRegistry::IsOpen("frmFTPLogDir"));
    }
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_frmSettingsFTP)
#include "tst_frmSettingsFTP.moc"
