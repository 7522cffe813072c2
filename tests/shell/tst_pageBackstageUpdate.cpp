// The update page's check: the request, the answer on the page, the
// button's outcome line, the notice and its sound, the start-up switch, and
// the install's question and exit.
#include "PromptScript.h"
#include "UpdateFixture.h"
#include "platform/App.h"
#include "platform/Registry.h"
#include "platform/ribbon/RibbonBackstage.h"
#include "platform/ribbon/RibbonBackstageButton.h"
#include "platform/ribbon/RibbonBar.h"
#include "shell/frmMain.h"
#include "shell/pageBackstageUpdate.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTextBrowser>

namespace {
// The third field of the check's replies: 64 characters, the length of a SHA-256 digest in hex.
const QByteArray kSha(64, 'a');

// The result block, the separator over the download button and the button.
bool offerShown(const pageBackstageUpdate& page) {
    // isHidden reads the control's own flag. isVisible would be false for all of them here,
    // because several tests never show the page itself.
    return !page.lblInformation->isHidden() && !page.lblBackstageSeparator2->isHidden() &&
           !page.btnDownload->isHidden() && !page.lblCurVerExplain->isHidden() &&
           !page.lblOldVer->isHidden() && !page.lblNewVerExplain->isHidden() && !page.lblNewVer->isHidden();
}
// Not the opposite of offerShown: it looks at three controls only, so a half-shown block satisfies
// neither.
bool offerHidden(const pageBackstageUpdate& page) {
    return page.lblInformation->isHidden() && page.btnDownload->isHidden() && page.lblNewVer->isHidden();
}
} // namespace

// The tests run the page against a local server from UpdateFixture, which also records requests,
// sounds and opened targets. Replies are registered before a check starts; the check then works
// through the event loop, so results are awaited with the QTRY macros instead of being read at
// once. Most tests set DontCheckForUpdates to 1, so that the only requests counted are those they
// start themselves.
class tst_pageBackstageUpdate : public QObject {
    Q_OBJECT
private slots:
    void checkShowsTheAnswer_data();
    void checkShowsTheAnswer();
    void silentServerLeavesThePage();
    void placeholderHostAsksNothing();
    void checkButtonWritesItsOutcome_data();
    void checkButtonWritesItsOutcome();
    void startupSwitch_data();
    void startupSwitch();
    void tickingStoresTheSwitch();
    void installAsksThenOpensTheFolderAndExits();
};

void tst_pageBackstageUpdate::checkShowsTheAnswer_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<bool>("notice");
    // A reply is version, download address and digest, joined by "]spt[". The rows vary the
    // version in front of this fixed tail.
    const QByteArray tail = "]spt[http://dl.example/CoDVantor14.exe]spt[" + kSha;
    QTest::newRow("newer, box unticked") << "14" + tail << false << "RED" << true << true;
    // The ticked box suppresses only the notice and its sound; the offer on the page still
    // appears.
    QTest::newRow("newer, box ticked") << "14" + tail << true << "RED" << true << false;
    QTest::newRow("same version") << "13" + tail << false << "GREEN" << false << false;
    // Versions compare as numbers: as text, "9" would sort after "13" and "100" before it.
    QTest::newRow("9 is older") << "9" + tail << false << "" << false << false;
    QTest::newRow("12 is older") << "12" + tail << false << "" << false << false;
    QTest::newRow("100 is newer") << "100" + tail << false << "RED" << true << true;
    QTest::newRow("13.1 is newer") << "13.1" + tail << false << "RED" << true << true;
    // The trailing blank does not disturb the comparison, but the page shows the version as
    // received, "14 " with its blank.
    QTest::newRow("blank after it") << "14 " + tail << false << "RED" << true << true;
    // Without the separator even a higher number is no offer. The answer still counts as read,
    // since the test waits for the current version in this row too.
    QTest::newRow("no separator") << QByteArray("14") << false << "" << false << false;
    QTest::newRow("no version") << "beta" + tail << false << "" << false << false;
}

void tst_pageBackstageUpdate::checkShowsTheAnswer() {
    QFETCH(QByteArray, reply);
    QFETCH(bool, ticked);
    QFETCH(QString, bar);
    QFETCH(bool, offered);
    QFETCH(bool, notice);
    UpdateFixture f;
    f.setting("DontCheckForUpdates", "1");
    f.server.on("/updater/13/check.update", reply);
    // The script in this page lets the test see below that its source does not turn up as text.
    f.server.on("/updater/whatsnew.htm", QByteArray("<html><body><p>Faster <b>lists</b></p>"
                                                    "<script>document.write('x')</script></body></html>"));
    pageBackstageUpdate page;
    page.ckIngameChatLogs->setChecked(ticked);
    page.CheckForUpdate();

    // The current version is written as soon as an answer is read.
    QTRY_COMPARE_WITH_TIMEOUT(page.lblOldVer->text(), QString("13"), 5000);
    // Only the first path is compared, because an offer makes the page fetch the what's-new text
    // as well.
    QCOMPARE(f.paths().first(), QByteArray("/updater/13/check.update"));
    QCOMPARE(page.ColorBar(), bar);
    QVERIFY(offered ? offerShown(page) : offerHidden(page));
    QCOMPARE(bool(page.Notice()), notice);
    // Compares the whole list, so a sound played twice fails just like a missing one.
    QCOMPARE(f.sounds, notice ? QStringList{App::File("Sounds/popup.wav")} : QStringList());
    if (offered) {
        const QString version = QString::fromLatin1(reply.left(reply.indexOf("]spt[")));
        QCOMPARE(page.lblNewVer->text(), version);
        QCOMPARE(page.sDownloadURL, QString("http://dl.example/CoDVantor14.exe"));
        // The text comes with a second request and may arrive after the offer is shown, hence the
        // wait.
        QTRY_VERIFY(page.wbWhatsNew->toPlainText().contains("Faster lists"));
        QVERIFY(!page.wbWhatsNew->toPlainText().contains("document.write"));
    } else {
        // Gives a wrongly sent second request time to arrive before the count is checked.
        QTest::qWait(100);
        QCOMPARE(f.paths().size(), 1);
    }
    if (notice) {
        const QString version = QString::fromLatin1(reply.left(reply.indexOf("]spt[")));
        QCOMPARE(page.Notice()->size(), QSize(250, 90));
        QCOMPARE(page.Notice()->Texts(),
                 (QStringList{"New version available!", "Current version:", "13", "New version:", version}));
        // A click inside the notice closes it, after which Notice() gives null.
        QTest::mouseClick(page.Notice(), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(!page.Notice());
    }
}

void tst_pageBackstageUpdate::silentServerLeavesThePage() {
    UpdateFixture f;
    f.setting("DontCheckForUpdates", "1");
    FakeHttpServer::Response silent;
    // The server takes the request but sends no answer, so only the page's own time-out can end
    // the check.
    silent.silent = true;
    f.server.on("/updater/13/check.update", silent);
    pageBackstageUpdate page;
    QElapsedTimer clock;
    clock.start();
    page.CheckForUpdate();
    // The window goes on meanwhile: the call came back at once.
    QVERIFY(clock.elapsed() < 1000);
    QTRY_COMPARE(f.server.requests().size(), 1);
    // Past the 5 s time-out a new check may start; the page is as before.
    QTRY_VERIFY_WITH_TIMEOUT((page.CheckForUpdate(), f.server.requests().size() == 2), 9000);
    // Proves that the first check was not given up early. The limit lies somewhat below 5 s
    // because timers may fire a little ahead of time.
    QVERIFY(clock.elapsed() >= 4500);
    QCOMPARE(page.ColorBar(), QString());
    QVERIFY(offerHidden(page));
    QCOMPARE(page.lblOldVer->text(), QString());
}

void tst_pageBackstageUpdate::placeholderHostAsksNothing() {
    // The argument false leaves the web host unset, although the fixture's server is there.
    UpdateFixture f(false);
    f.setting("DontCheckForUpdates", "1");
    // The server would offer version 14 if it were asked, so a request sent by mistake would show
    // up in the checks below.
    f.server.on("/updater/13/check.update", "14]spt[http://x/y]spt[" + kSha);
    pageBackstageUpdate page;
    page.CheckForUpdate();
    QTest::qWait(300);
    QVERIFY(f.server.requests().isEmpty());
    QCOMPARE(page.lblOldVer->text(), QString());
    // The start-up check says nothing.
    QCOMPARE(page.lblCheckResult->text(), QString());
}

void tst_pageBackstageUpdate::checkButtonWritesItsOutcome_data() {
    QTest::addColumn<QString>("webHost");  // "server", "closed" (nothing listens) or "none"
    QTest::addColumn<QByteArray>("reply"); // empty: the server has no such page (404)
    QTest::addColumn<QString>("shown");    // empty: a newer version is offered instead
    const QByteArray tail = "]spt[http://dl.example/CoDVantor14.exe]spt[" + kSha;
    // Unlike the start-up check, the button reports every failure in words, beginning with a host
    // that is not set.
    QTest::newRow("no web host") << "none" << QByteArray()
                                 << "No update address is set ([Settings] WebHost in Preferences.ini).";
    // The empty reply registers no page, and the server's 404 supplies the words "Not Found".
    QTest::newRow("no such page") << "server" << QByteArray() << "The update check failed: Not Found.";
    QTest::newRow("nothing listens") << "closed" << QByteArray()
                                     << "The update check failed: Connection refused.";
    QTest::newRow("no update notice") << "server" << QByteArray("<html>Moved</html>")
                                      << "The update check failed: the answer could not be read.";
    QTest::newRow("same version") << "server"
                                  << "13" + tail << "You have the newest version.";
    // An older version on the server is reported just like an equal one.
    QTest::newRow("older offered") << "server"
                                   << "12" + tail << "You have the newest version.";
    QTest::newRow("newer") << "server"
                           << "14" + tail << "";
}

void tst_pageBackstageUpdate::checkButtonWritesItsOutcome() {
    QFETCH(QString, webHost);
    QFETCH(QByteArray, reply);
    QFETCH(QString, shown);
    UpdateFixture f(webHost == "server");
    if (webHost == "closed") {
        // Port 0 lets the system pick a free port. The probe closes at the end of this block, so
        // the stored address points to a port where nothing listens any more.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        f.setting("WebHost", QString("127.0.0.1:%1").arg(probe.serverPort()));
    }
    f.setting("DontCheckForUpdates", "1");
    if (!reply.isEmpty()) f.server.on("/updater/13/check.update", reply);
    pageBackstageUpdate page;
    // The box does not stop a check asked for by hand. It also keeps the notice away in the row
    // with a newer version.
    page.ckIngameChatLogs->setChecked(true);
    page.btnCheckUpdates->click();
    // With an offer the outcome line stays empty; otherwise the line itself is awaited, since it
    // is filled only when the check ends.
    if (shown.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(offerShown(page), 5000);
        QCOMPARE(page.lblCheckResult->text(), QString());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(page.lblCheckResult->text(), shown, 5000);
    }
    // One click sends exactly one check, and none when the host is unset or closed.
    QCOMPARE(f.paths().count("/updater/13/check.update"), webHost == "server" ? 1 : 0);
    if (webHost != "server") QVERIFY(f.server.requests().isEmpty());
}

void tst_pageBackstageUpdate::startupSwitch_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("checks");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("0") << "0" << true << false;
    QTest::newRow("1") << "1" << false << true;
    // Only "0" starts a check and only "1" ticks the box. Other text, or no key at all, does
    // neither, so an unticked box does not mean that a check runs.
    QTest::newRow("abc") << "abc" << false << false;
    QTest::newRow("missing") << QString() << false << false;
}

void tst_pageBackstageUpdate::startupSwitch() {
    QFETCH(QString, value);
    QFETCH(bool, checks);
    QFETCH(bool, ticked);
    UpdateFixture f;
    // A null string marks the row without the key; an empty string would still be written.
    if (!value.isNull()) f.setting("DontCheckForUpdates", value);
    // Two fields are enough for an equal version: the bar turns green without the digest.
    f.server.on("/updater/13/check.update", "13]spt[http://x/y");
    frmMain main;
    main.show();
    main.MDIForm_Load();
    // Whatever the switch, the start-up itself asked nothing.
    QCOMPARE(f.paths().count("/updater/13/check.update"), 0);
    auto* page = qobject_cast<RibbonBackstagePage*>(main.GetRibbonBar()->find(10002));
    QVERIFY(page);
    auto* update = qobject_cast<pageBackstageUpdate*>(page->widget());
    QVERIFY(update);
    QCOMPARE(update->ckIngameChatLogs->isChecked(), ticked);
    if (checks) {
        QTRY_COMPARE(update->ColorBar(), QString("GREEN"));
        // The start-up check writes no outcome.
        QCOMPARE(update->lblCheckResult->text(), QString());
    } else {
        // Leaves the event loop time to send a delayed check, which must not come.
        QTest::qWait(300);
        QCOMPARE(f.paths().count("/updater/13/check.update"), 0);
    }
    // The page's load never takes the later pages and commands away.
    QVERIFY(main.GetRibbonBar()->find(10003));
    QVERIFY(main.GetRibbonBar()->find(1005));
}

void tst_pageBackstageUpdate::tickingStoresTheSwitch() {
    UpdateFixture f;
    pageBackstageUpdate page;
    // No setting was written, so the box starts unticked and the first click ticks it. The value
    // is read back from the file right after the click, with no separate saving step.
    page.ckIngameChatLogs->click();
    QCOMPARE(modINIFile::ReadIniValue(f.home.file("Preferences.ini"), "Settings", "DontCheckForUpdates"),
             QString("1"));
    page.ckIngameChatLogs->click();
    QCOMPARE(modINIFile::ReadIniValue(f.home.file("Preferences.ini"), "Settings", "DontCheckForUpdates"),
             QString("0"));
}

void tst_pageBackstageUpdate::installAsksThenOpensTheFolderAndExits() {
    UpdateFixture f;
    f.setting("DontCheckForUpdates", "1");
    PromptScript prompts;
    // The answers are used up in order: the first click on the install button gets No, the second
    // Yes.
    prompts.answer(Prompt::Answer::No).answer(Prompt::Answer::Yes);
    frmMain main;
    main.show();
    main.MDIForm_Load();
    auto* update = qobject_cast<pageBackstageUpdate*>(
        qobject_cast<RibbonBackstagePage*>(main.GetRibbonBar()->find(10002))->widget());
    QVERIFY(update);
    // Set by hand in place of a download; the folder opened later is the one this path lies in.
    update->sUpdateFile = App::File("Tempfiles/CoDVantor12BETA4.exe");
    // The spy records only signals sent after it is made, so it has to exist before the first
    // click.
    QSignalSpy exits(update, &pageBackstageUpdate::exitRequested);

    update->btnInstall->click();
    QCOMPARE(prompts.last().text, QString("CoD Vantor 13 will be closed!\r\nAre you sure?"));
    QCOMPARE(prompts.last().icon, Prompt::Icon::Warning);
    QCOMPARE(prompts.last().buttons, Prompt::Buttons::YesNo);
    QCOMPARE(prompts.last().defaultAnswer,
             std::optional<Prompt::Answer>(Prompt::Answer::No)); // Enter keeps it
    // After No, this gives an exit that was merely put off the chance to show itself before the
    // checks.
    QTest::qWait(50);
    QVERIFY(f.opened.isEmpty());
    QCOMPARE(exits.size(), 0);
    QVERIFY(main.isVisible());

    update->btnInstall->click();
    // Yes opens the folder that holds the file and does not start the file itself.
    QCOMPARE(f.opened, QStringList{App::File("Tempfiles")});
    QVERIFY(f.started.isEmpty());
    // The normal exit: the window closes and its state is saved.
    QTRY_VERIFY(!main.isVisible());
    // The saved window state shows that the window went through its own closing steps and was not
    // just hidden.
    QVERIFY(!Registry::Get("WindowState").toString().isEmpty());
}

QTEST_MAIN(tst_pageBackstageUpdate)
#include "tst_pageBackstageUpdate.moc"
