/*
 * Checks how a server window behaves as the admin meets it: its initial state, field filters,
 * console, menus and, above all, the message bar. Each test builds its own ServerWindowFixture,
 * drives the window through key presses, clicks, emitted signals or timer ticks, then reads back
 * widgets, ini files or recorded signals. The bar tests follow notices from the ServerConnection
 * to the window's MessageBar, where long waits, slowed refreshes and an unanswered command can
 * each claim the one bar. The last of them is table driven: every row lists admin steps as text
 * and the notice that must stand at the end.
 */
#include "ServerWindowFixture.h"
#include "core/Games.h"
#include "core/modINIFile.h"
#include "platform/MessageBar.h"
#include "platform/UdpSocket.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/connection/model/ServerConnection.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSub.h"
#include "server/players/PlayerlistPage.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QStyle>
#include <QTabWidget>
#include <QTest>

// Qt Test runs the private slots as test cases in the order declared here. A slot whose name ends
// in _data is no test itself: it fills the table for the slot of the same name without the suffix,
// which then runs once per row.
class tst_frmMainSubModel : public QObject {
    Q_OBJECT
private slots:
    void newWindowIsNotConnected();
    void addressAndPortFieldsFilterKeys_data();
    void addressAndPortFieldsFilterKeys();
    void passwordIsNotShownInClear();
    void consoleTabShowsNewestLines();
    void nicknameIsStoredInSideFile();
    void menusCarryTheirItems();
    void activeFormIsTheCurrentWindow();
    void busyServerIsToldOncePerWait();
    void slowedRefreshesAreToldWhileTheyHold();
    void silenceStaysShownOverTheRefreshNotice();
    void slowedRefreshesNoticeNamesWhatRunsNow_data();
    void slowedRefreshesNoticeNamesWhatRunsNow();
};

// A window that has never connected must already have its seven tabs and a connect timer set to
// 500 ms. The last two checks use the same window before and after the switch to admin control, so
// the profile folder must follow the mode and not be fixed when the window is made.
void tst_frmMainSubModel::newWindowIsNotConnected() {
    ServerWindowFixture f;
    QCOMPARE(f.window->Connection()->Game(), Games::kNotConnected);
    QCOMPARE(f.window->Connection()->UDPClient->State(), 0);
    QCOMPARE(f.window->findChild<QTabWidget*>("ts1")->count(), 7);
    QCOMPARE(ConnectTimer(f.window->Connection()).interval(), 500);
    QVERIFY(!f.window->Connection()->Connecting());
    QCOMPARE(f.window->ProfileFolder(), f.home.file("Profiles/Test"));
    f.asAdminControl("secret", "none");
    QCOMPARE(f.window->ProfileFolder(), f.home.file("ProfilesAC/Test"));
}

void tst_frmMainSubModel::addressAndPortFieldsFilterKeys_data() {
    QTest::addColumn<bool>("port");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("address") << false << "192.168.0.1"
                             << "192.168.0.1";
    QTest::newRow("letters and colon swallowed") << false << "1a:2"
                                                 << "12";
    QTest::newRow("port") << true << "28960"
                          << "28960";
    QTest::newRow("port takes digits only") << true << "2.x"
                                            << "2";
    // Six digits are typed and the sixth is swallowed: "289601" leaves "28960".
    QTest::newRow("port takes five digits") << true << "289601"
                                            << "28960";
}

void tst_frmMainSubModel::addressAndPortFieldsFilterKeys() {
    QFETCH(bool, port);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    ServerWindowFixture f;
    QLineEdit* field = port ? FieldsOf(f.window).txtServerPORT : FieldsOf(f.window).txtServerIP;
    // Emptied first, so that what the field shows afterwards comes from the typed keys alone.
    field->clear();
    QTest::keyClicks(field, typed);
    QCOMPARE(field->text(), shown);
    // The key filter must still let editing keys through: after "28960" a Backspace leaves "2896",
    // and after "2" it leaves an empty field.
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(field->text(), shown.chopped(1));
}

void tst_frmMainSubModel::passwordIsNotShownInClear() {
    ServerWindowFixture f;
    QCOMPARE(FieldsOf(f.window).txtServerRCON->echoMode(), QLineEdit::Password);
}

void tst_frmMainSubModel::consoleTabShowsNewestLines() {
    ServerWindowFixture f;
    // Leaves tab 0 first, because a QTabWidget reports a change only when the index really
    // changes; going to tab 0 from tab 0 would trigger nothing.
    f.window->findChild<QTabWidget*>("ts1")->setCurrentIndex(3);
    f.window->Features().console->AppendConsole(QString("line\r\n").repeated(50));
    // Puts the cursor at position 0, so that an end position found later can only come from the
    // return to tab 0.
    f.window->Features().txtConsole->moveCursor(QTextCursor::Start);
    f.window->findChild<QTabWidget*>("ts1")->setCurrentIndex(0);
    // characterCount() includes the closing paragraph mark of the document, so the last position a
    // cursor can take is one less.
    QCOMPARE(f.window->Features().txtConsole->textCursor().position(),
             f.window->Features().txtConsole->document()->characterCount() - 1);
}

void tst_frmMainSubModel::nicknameIsStoredInSideFile() {
    ServerWindowFixture f;
    f.asAdminControl("secret", "none");
    UseProfileName(f.window, "Clan (LIMITED CONTROL)");
    QDir().mkpath(f.home.file("ProfilesAC"));
    QTest::keyClicks(FieldsOf(f.window).txtACServerNAME, "Neo");
    const QString side = f.home.file("ProfilesAC/Clan (LIMITED CONTROL).ini");
    QCOMPARE(modINIFile::ReadIniValue(side, "Clan (LIMITED CONTROL)", "Name"), QString("Neo"));
    FieldsOf(f.window).txtACServerNAME->clear();
    // The fallback "x" tells an emptied entry from a missing one: clearing the field has to write
    // an empty name, not leave the old "Neo" or drop the key.
    QCOMPARE(modINIFile::ReadIniValue(side, "Clan (LIMITED CONTROL)", "Name", "x"), QString());
}

void tst_frmMainSubModel::menusCarryTheirItems() {
    ServerWindowFixture f;
    // QMenu::actions() counts separators and submenu entries too, so adding either changes this
    // number.
    QCOMPARE(f.window->findChild<QMenu*>("mnuPlayerlistP")->actions().size(), 10);
    auto* guidBan =
        f.window->findChild<QMenu*>("mnuPlayerlistPB")->findChild<QMenu*>("mnuPlayerlistPBGUIDBan");
    QVERIFY(guidBan);
    // The quotes are empty because no player has been chosen yet; the name belongs between them.
    QCOMPARE(guidBan->actions().last()->text(), QString("Ban \"\" on multiple servers at once"));
    auto* pm = f.window->findChild<QMenu*>("mnuTeamStatusOptions")->findChild<QAction*>("mnuTeamStatusPM1");
    QVERIFY(pm);
    QCOMPARE(pm->text(), QString("Join to play or leave please, %pname%"));
    QVERIFY(f.window->findChild<QAction*>("mnuHistoryPBChangePvtReason"));
}

void tst_frmMainSubModel::activeFormIsTheCurrentWindow() {
    // Asked before the fixture exists, so this also fails if a window of an earlier test is still
    // taken for the active one.
    QVERIFY(!frmMain::ActiveForm());
    ServerWindowFixture f;
    QCOMPARE(frmMain::ActiveForm(), f.window);
    auto* second = new frmMainSub;
    f.main->AddServerWindow(second);
    QCOMPARE(frmMain::ActiveForm(), second);
}

// Automatic actions that wait long for their turn are told in the bar once
// while they wait, with their count then; once none waits the bar goes, and
// the next long wait is told again.
void tst_frmMainSubModel::busyServerIsToldOncePerWait() {
    ServerWindowFixture f;
    ServerConnection* connection = f.window->Connection();
    // Each recorded request holds the title as argument 0 and the text as argument 1.
    QSignalSpy bar(f.window, &frmMainSub::messageBarRequested);
    const auto told = [](int count) {
        return QString("%1 automatic actions (kicks, bans, warnings, messages) wait for their turn: the "
                       "server takes one rcon command a second. None is dropped.")
            .arg(count);
    };
    emit connection->actionsWaiting(17);
    // The count falls from 17 to 12 within the same wait: no second request may come, and the text
    // keeps the 17 it was told with.
    emit connection->actionsWaiting(12);
    QCOMPARE(bar.size(), 1);
    QCOMPARE(bar.at(0).at(0).toString(), QString("Server busy"));
    QCOMPARE(bar.at(0).at(1).toString(), told(17));
    QVERIFY(f.window->WindowBar()->Shown());
    // Zero ends the wait. The bar is hidden without a further request, so the spy still holds one
    // entry.
    emit connection->actionsWaiting(0);
    QCOMPARE(bar.size(), 1);
    QVERIFY(!f.window->WindowBar()->Shown());
    emit connection->actionsWaiting(3);
    QCOMPARE(bar.size(), 2);
    QCOMPARE(bar.at(1).at(1).toString(), told(3));
}

// Refreshes slowed to fit the server's budget are told in the bar once; when
// they run as set again (an interval raised, a refresh stopped) the bar goes.
void tst_frmMainSubModel::slowedRefreshesAreToldWhileTheyHold() {
    ServerWindowFixture f;
    f.connectSockets();
    ServerConnection* connection = f.window->Connection();
    QSignalSpy bar(f.window, &frmMainSub::messageBarRequested);
    const QString list = "the player list";
    // RefreshEvery takes the wanted interval in seconds and returns the one granted: 1 s is asked
    // for, 2 s is given.
    QCOMPARE(connection->RefreshEvery(list, 1), 2);
    QCOMPARE(bar.size(), 1);
    QCOMPARE(bar.at(0).at(0).toString(), QString("Refreshes slowed down"));
    QCOMPARE(bar.at(0).at(1).toString(),
             QString("The server takes one rcon command a second: the player list refreshes every 2 s."));
    QVERIFY(f.window->WindowBar()->Shown());
    // The same request again gets the same answer and must not repeat the notice, as a refresh may
    // ask on every cycle.
    QCOMPARE(connection->RefreshEvery(list, 1), 2);
    QCOMPARE(bar.size(), 1);
    // Five seconds fit the budget and are granted unchanged, which takes the bar away; the next
    // request for 1 s is therefore a new slowdown and is told anew.
    QCOMPARE(connection->RefreshEvery(list, 5), 5);
    QVERIFY(!f.window->WindowBar()->Shown());
    QCOMPARE(connection->RefreshEvery(list, 1), 2);
    QCOMPARE(bar.size(), 2);
    QVERIFY(f.window->WindowBar()->Shown());
    connection->RefreshStopped(list);
    QVERIFY(!f.window->WindowBar()->Shown());
}

// A server drops typed commands: the bar tells the silence and keeps it
// while the refreshes slow down for it; their notice waits behind it and
// comes once a command is answered again.
void tst_frmMainSubModel::silenceStaysShownOverTheRefreshNotice() {
    ServerWindowFixture f;
    // Zero is the setting for a status every second, more than the budget allows, so the slowdown
    // notice is sure to arise.
    f.setPreference("Console", "ConsoleStatusTime", "0");
    f.connectSockets();
    f.stepWaits();
    // An empty reply list makes the fake server take the command and answer nothing, which is the
    // silence this test needs.
    f.server.on("kick 3", QList<FakeGameServer::Reply>{});
    f.server.on("kick 4", QList<FakeGameServer::Reply>{});
    // Listens at the connection, not at the bar, to prove that the slowdown was announced even
    // though the bar goes on showing something else.
    QSignalSpy notices(f.window->Connection(), &ServerConnection::refreshNotice);
    QLineEdit* box = f.window->Features().console->cbCommand->lineEdit();
    // Types a line as the admin would and waits for the traffic to settle. A QVERIFY failing in a
    // lambda returns from the lambda only; the failure is recorded, but the test method runs on.
    const auto type = [&](const QString& line) {
        box->clear();
        QTest::keyClicks(box, line);
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(f.settle());
    };
    MessageBar* bar = f.window->WindowBar();
    const QString silence = "No reply from the server";
    type("kick 3");
    QTRY_COMPARE(bar->Title(), silence);
    // The periodic status runs slower now: said, but not over the silence.
    QTimer& status = f.window->Features().console->tmrConsoleStatus;
    status.start();
    f.tickNow(status);
    QTRY_VERIFY(!notices.isEmpty());
    QVERIFY(!notices.last().at(0).toString().isEmpty());
    QVERIFY(bar->Shown());
    QCOMPARE(bar->Title(), silence);
    // A second unanswered command must not replace the first in the notice: the text still names
    // "kick 3".
    type("kick 4");
    f.tickNow(status);
    QVERIFY(bar->Shown());
    QCOMPARE(bar->Title(), silence);
    QVERIFY(bar->Text().contains("\"kick 3\""));
    // An answer: the silence is over, the slowed refreshes still hold.
    type("say back");
    status.stop();
    QTRY_COMPARE(bar->Title(), QString("Refreshes slowed down"));
    QVERIFY(bar->Shown());
}

void tst_frmMainSubModel::slowedRefreshesNoticeNamesWhatRunsNow_data() {
    // What the admin does, in order: "list N" types N as the player list's
    // interval and ticks its box; "console N" sets the console's periodic
    // status to N and switches it on with the ribbon, "console off" off
    // again; "cycle" lets the player list count down to its next query
    // (the console's status ticking along when on).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("notice"); // empty: no notice shown
    const QString head = "The server takes one rcon command a second: ";
    QTest::newRow("a list at 30 s runs as set") << QStringList{"list 30"} << QString();
    QTest::newRow("a list at 1 s") << QStringList{"list 1"} << head + "the player list refreshes every 2 s.";
    QTest::newRow("the console's status every second")
        << QStringList{"console 0"} << head + "the console's status refreshes every 2 s.";
    // The list keeps the interval it was given until its next query.
    QTest::newRow("the console's status joins a list mid-cycle")
        << QStringList{"list 30", "console 0"} << head + "the console's status refreshes every 2 s.";
    // The list was granted 30 s before the status began. At its next query it has to share the
    // budget with a status every 2 s and is stretched to 49 s.
    QTest::newRow("the list's next cycle makes room")
        << QStringList{"list 30", "console 0", "cycle"}
        << head + "the console's status refreshes every 2 s, the player list refreshes every 49 s.";
    // The reverse order: the list starts while the status runs and gets 49 s at once. Switching
    // the status off frees the budget, but the list holds its 49 s until its next query.
    QTest::newRow("the console's status switched off") << QStringList{"console 0", "list 30", "console off"}
                                                       << head + "the player list refreshes every 49 s.";
    // One cycle later the list asks again, now alone, and gets the 30 s it was set to, so nothing
    // is left to tell.
    QTest::newRow("the console's status off, the list's next cycle")
        << QStringList{"console 0", "list 30", "console off", "cycle"} << QString();
    QTest::newRow("the list switched off") << QStringList{"list 1", "list off"} << QString();
}

// Plays the row's steps one after the other, letting the traffic settle after each, then compares
// the bar with the expected notice and the notice with the interval the list really counts down.
void tst_frmMainSubModel::slowedRefreshesNoticeNamesWhatRunsNow() {
    QFETCH(QStringList, steps);
    QFETCH(QString, notice);
    ServerWindowFixture f;
    // Starts with the status off, since the ribbon control used below is a toggle: its first use
    // must switch on.
    f.setPreference("Console", "ConsoleStatus", "0");
    f.main->MDIForm_Load();
    RibbonBar* ribbon = f.main->GetRibbonBar();
    f.connectSockets();
    f.stepWaits();
    // A well-formed status answer with a header and no player rows, so the list's queries get a
    // reply from an empty server.
    f.server.on("status",
                QByteArray("map: mp_backlot\nnum score ping guid name lastmsg address qport rate\n") +
                    Games::ByCode("cod4").statusSeparator + "\n\n");
    PlayerlistPage* page = PageOf<PlayerlistPage>(f.window);
    QTimer& status = f.window->Features().console->tmrConsoleStatus;
    // The refreshes tick only where the test ticks them: a settle that waits
    // long on a slow machine never lets a timer's own tick in between.
    const QSignalBlocker listTicks(page->tmrPlayerlistPRefresh);
    // A blocked QTimer still starts, stops and answers isActive(); only its timeout signal is held
    // back. That is why the steps call the _Timer() methods themselves.
    const QSignalBlocker statusTicks(status);
    // The same control serves both directions, so a row must alternate "console N" and "console
    // off"; the isActive() checks after each use catch a wrong turn.
    const auto switchStatus = [&] {
        f.main->UpdateRibbonControl(ribbon->findControl(5042));
        QVERIFY(ribbon->trigger(5042));
    };
    for (const QString& step : steps) {
        // "console 0" splits into "console" and "0"; "cycle" has no second part and leaves the
        // value empty.
        const QString what = step.section(' ', 0, 0), value = step.section(' ', 1);
        if (what == "list" && value == "off") {
            page->ckPlayerlistPRefresh->click();
        } else if (what == "list") {
            // The interval is entered before the box is ticked, so the refresh starts with it.
            // click() toggles, so a row may use "list N" only while the box is unticked.
            page->txtPlayerlistPRefresh->setText(value);
            page->ckPlayerlistPRefresh->click();
        } else if (what == "console" && value == "off") {
            switchStatus();
            QVERIFY(!status.isActive());
        } else if (what == "console") {
            f.setPreference("Console", "ConsoleStatusTime", value);
            switchStatus();
            QVERIFY(status.isActive());
            QVERIFY(f.settle());
            f.window->Features().console->tmrConsoleStatus_Timer();
        } else if (what == "cycle") {
            // Read once before stepping, because the query at the end of the cycle can change the
            // maximum, for instance from 30 to 49; the loop must run the old interval's length.
            const int interval = page->pbPlayerlistPRefresh->maximum();
            int ticks = 0;
            QVERIFY(f.stepTimer(
                page->tmrPlayerlistPRefresh, [&] { return ticks < interval; },
                [&] {
                    ++ticks;
                    if (status.isActive()) f.window->Features().console->tmrConsoleStatus_Timer();
                    page->tmrPlayerlistPRefresh_Timer();
                }));
        }
        QVERIFY(f.settle());
    }
    MessageBar* bar = f.window->WindowBar();
    // The title is checked as well, since the bar may be showing a different message; that counts
    // as no refresh notice.
    const bool told = bar->Shown() && bar->Title() == "Refreshes slowed down";
    QCOMPARE(told ? bar->Text() : QString(), notice);
    // Each interval named is the one its refresh counts down now.
    const QRegularExpression list("the player list refreshes every (\\d+) s");
    if (page->ckPlayerlistPRefresh->isChecked()) {
        const QRegularExpressionMatch named = list.match(notice);
        // A notice naming the list at 49 s means the bar's maximum must be 49. Where only the
        // console's status is named, the list runs as typed, so 30 is expected.
        const int runs =
            named.hasMatch() ? named.captured(1).toInt() : page->txtPlayerlistPRefresh->text().toInt();
        QCOMPARE(page->pbPlayerlistPRefresh->maximum(), runs);
    }
    if (!told) return;
    // How the refreshes run is news, not an error.
    QCOMPARE(bar->ShownPicture(), MessageBar::Picture::Information);
    auto* icon = bar->findChild<QLabel*>("messageBarIcon");
    QVERIFY(icon);
    // Compared as images, because QImage compares pixel by pixel while QPixmap has no such
    // comparison; both sides need the same 16 by 16 size.
    const QImage information =
        bar->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16).toImage();
    QCOMPARE(icon->pixmap().toImage(), information);
}

// The class is declared in a .cpp file, so its moc output has to be included after it for Q_OBJECT
// to link.
QTEST_MAIN(tst_frmMainSubModel)
#include "tst_frmMainSubModel.moc"
