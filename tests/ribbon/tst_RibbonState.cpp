// What the ribbon's controls show: the state of each control by the active
// server window (none, not connected, CoD4 with and without PunkBuster,
// ranked Black Ops, Admin Control), ticks from the settings, the colour
// popup, the tabs, "Load on startup", the Join Game buttons and the hot-key
// pane.
#include "DrawnText.h"
#include "PromptScript.h"
#include "RibbonScene.h"
#include "ServerWindowFixture.h"
#include "TestHome.h"
#include "core/Games.h"
#include "core/modINIFile.h"
#include "platform/Database.h"
#include "platform/ribbon/RibbonBar.h"
#include "ribbon/RibbonState.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/replies/ServerState.h"
#include "server/frmMainSub.h"
#include "server/messaging/ConfigExecuter.h"
#include "server/messaging/NextMapNoticeSender.h"
#include "server/players/AutoScreenshots.h"
#include "shell/frmMain.h"
#include "shell/frmTray.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

namespace {

// The state of a control as one line: on/off, then what else it shows.
QString Describe(const RibbonControl* c) {
    // The parts come in a fixed order, and the expected rows have to follow it. What is plain is
    // left out, so a control that is merely enabled reads "on" and one with more to show reads "on
    // ticked" or "off icon=2061".
    QStringList parts{c->enabled() ? "on" : "off"};
    if (c->checked()) parts << "ticked";
    if (!c->visible()) parts << "hidden";
    // A negative icon id means that the control has no icon to report.
    if (c->iconId() >= 0) parts << QString("icon=%1").arg(c->iconId());
    // An edit reports its text even when it is empty, which gives "off text=" for 3012 without a
    // window.
    if (c->kind() == RibbonKind::Edit) parts << "text=" + c->text();
    if (c->kind() == RibbonKind::Progress) parts << QString("pos=%1/%2").arg(c->pos()).arg(c->max());
    return parts.join(' ');
}

// A main window with its ribbon and one server window on a fake server
// (none when game is empty).
struct Scene {
    ServerWindowFixture fx;
    // Borrowed from fx.main, so it is good only as long as the fixture lives.
    RibbonBar* bar = nullptr;
    // An empty game becomes cod4; whether a server window remains is decided by the window flag
    // alone.
    explicit Scene(const QString& game = "cod4", bool window = true) : fx(game.isEmpty() ? "cod4" : game) {
        fx.main->MDIForm_Load();
        bar = fx.main->GetRibbonBar();
        if (!window) {
            // The fixture comes with a window in any case, so it is deleted here. The pointer is
            // cleared because tests ask it whether there is a window.
            delete fx.window;
            fx.window = nullptr;
        }
    }
    RibbonControl* control(int id) const {
        // The system button and the Tools popup also carry id 0.
        return id == 0 ? bar->findControl(0, RibbonKind::ComboBox) : bar->findControl(id);
    }
    // Runs the main window's refresh for this one control and hands it back, so a test can read
    // the result in the same expression.
    RibbonControl* update(int id) const {
        RibbonControl* c = control(id);
        fx.main->UpdateRibbonControl(c);
        return c;
    }
    QString state(int id) const { return Describe(update(id)); }
    // Writes to the file only. The controls keep showing the old value until a test refreshes them
    // with update.
    void global(const QString& section, const QString& key, const QString& value) const {
        modINIFile::WriteIniValue(fx.home.file("Preferences.ini"), section, key, value);
    }
    // The folder is relative to the home, such as "Profiles/Test", or "ProfilesAC/Test (LIMITED
    // CONTROL)" for Admin Control.
    void profile(const QString& folder, const QString& section, const QString& key,
                 const QString& value) const {
        modINIFile::WriteIniValue(fx.home.file(folder + "/Preferences.ini"), section, key, value);
    }
};

// The admin picks a server window (its tab or its frame).
void Activate(const Scene& s, frmMainSub* w) {
    // The MDI area activates frames and not the windows inside them, so the server window's parent
    // is passed on.
    s.fx.main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
}

// A second server window, on a profile of its own, aimed at server.
frmMainSub* SecondWindow(const Scene& s, const QString& profile, const FakeGameServer& server) {
    auto* w = new frmMainSub;
    s.fx.main->AddServerWindow(w);
    UseProfileName(w, profile);
    UseProfileGame(w, "cod4");
    // The profile gets a folder here but no values. profileValuesFollowTheActiveWindow relies on
    // its keys being absent.
    QDir().mkpath(s.fx.home.file("Profiles/" + profile));
    FieldsOf(w).txtServerIP->setText("127.0.0.1");
    FieldsOf(w).txtServerPORT->setText(QString::number(server.port()));
    FieldsOf(w).txtServerRCON->setText("secret");
    FieldsOf(w).txtServerNAME->setText("Admin");
    return w;
}

// The text field of a combo, as its style lays it out.
QRect ComboTextField(const QComboBox* combo) {
    // initFrom fills in what every widget has, such as state, rectangle and font metrics. What is
    // particular to a combo has to be set by hand, or the style would lay out a different one.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.subControls = QStyle::SC_All;
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
}

// Brings a control of the current tab on screen as the admin does: when its
// group is collapsed at this window size, a click drops the group down.
void ShowOnScreen(const Scene& s, RibbonControl* c, const QString& groupCaption) {
    QWidget* view = s.bar->widgetFor(c);
    // Lets pending layout work finish, so that the test below tells whether the group really is
    // collapsed.
    QCoreApplication::processEvents();
    // A collapsed group is a tool button of its own on the current tab, so that tab has to be
    // chosen first. Its text is matched by how it begins, as the button may add something after
    // the caption.
    if (!view->isVisible())
        for (QToolButton* group : s.bar->widgetFor(s.bar->currentTab())->findChildren<QToolButton*>())
            if (group->objectName() == "ribbonCollapsedGroup" && group->isVisible() &&
                group->text().startsWith(groupCaption))
                QTest::mouseClick(group, Qt::LeftButton);
    // The group may need some turns of the event loop to drop down, so visibility is polled. When
    // it times out, the macro fails the test and returns from this helper, not from its caller.
    QTRY_VERIFY(view->isVisible());
    // Callers measure widths next, so the layout gets one more turn to settle.
    QCoreApplication::processEvents();
}

// The ribbon's tool tips may hold markup. Passing them through a document leaves the plain words
// to compare, and an empty tip stays empty.
QString PlainTip(const QString& tip) {
    QTextDocument doc;
    doc.setHtml(tip);
    return doc.toPlainText();
}

} // namespace

// Only ticksFromKeys uses shared_. Its cases write the key and set the tick before they read, so
// the rows do not depend on each other although they share a window.
class tst_RibbonState : public QObject {
    Q_OBJECT
    std::unique_ptr<Scene> shared_; // one window for the rows of a table

private slots:
    // Qt Test calls this after the last test. From ticksFromKeys on, the shared Scene therefore
    // lives beside the Scenes that later tests build.
    void cleanupTestCase() { shared_.reset(); }
    void controlsFollowTheActiveWindow_data();
    void controlsFollowTheActiveWindow();
    void withoutWindowSomeControlsKeepTheirState_data();
    void withoutWindowSomeControlsKeepTheirState();
    void ticksFromKeys_data();
    void ticksFromKeys();
    void tickFromText_data();
    void tickFromText();
    void privateMessageColour_data();
    void privateMessageColour();
    void languageCaptionIsTheStoredText();
    void showTabs_data();
    void showTabs();
    void loadOnStartup_data();
    void loadOnStartup();
    void joinButtonsFollowTheFoldersAfterACommand();
    void consoleAndChatTools();
    void hotKeyTail_data();
    void hotKeyTail();
    void tailLeavesARunningPollerAlone();
    void enableWritesItsWordsWithABlank_data();
    void enableWritesItsWordsWithABlank();
    void profileValuesFollowTheActiveWindow();
    void configListsBelongToTheWindowThatRetrievedThem();
    void chatSettingsFollowTheGame_data();
    void chatSettingsFollowTheGame();
    void warCenterOnlyForTheOldestThreeGames_data();
    void warCenterOnlyForTheOldestThreeGames();
    void captionsShowWholeAtTheDefaultSize();
};

// Each expected entry is a control id, "=" and the text Describe gives. The test builds its own
// list in the same form and compares the two whole.
void tst_RibbonState::controlsFollowTheActiveWindow_data() {
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QStringList>("expected");
    // The keys are 1 in this row too, yet 3011, 7012 and 10012 show no tick: without a window they
    // are plainly off. 2015, 2036 and 20051 stay on.
    QTest::newRow("no window") << "none"
                               << QStringList{"1050=off",
                                              "1051=off",
                                              "1052=off",
                                              "2015=on",
                                              "2031=off",
                                              "2032=off",
                                              "2033=off",
                                              "2034=off",
                                              "6011=off",
                                              "2036=on",
                                              "4011=off",
                                              "2041=off",
                                              "2042=off",
                                              "2061=off icon=2061",
                                              "2062=off icon=2062",
                                              "2063=off icon=2063",
                                              "2064=on hidden icon=2064",
                                              "3011=off",
                                              "3012=off text=",
                                              "3013=off pos=0/100",
                                              "4033=off",
                                              "7041=off",
                                              "10011=off",
                                              "10012=off",
                                              "7012=off",
                                              "20050=off",
                                              "20051=on"};
    // The profile's values show before any connection: 3012 has its 45, and 3011, 7012 and 10012
    // are ticked. Of 1050 to 1052 only the first is on; a connection turns that round.
    QTest::newRow("not connected") << QString(Games::kNotConnected)
                                   << QStringList{"1050=on",
                                                  "1051=off",
                                                  "1052=off",
                                                  "2015=on",
                                                  "2031=on",
                                                  "2032=on",
                                                  "2033=on",
                                                  "2034=on",
                                                  "6011=on",
                                                  "2036=on",
                                                  "4011=on",
                                                  "2041=on",
                                                  "2042=on",
                                                  "2061=off icon=2061",
                                                  "2062=off icon=2062",
                                                  "2063=off icon=2063",
                                                  "2064=on hidden icon=2064",
                                                  "3011=on ticked",
                                                  "3012=on text=45",
                                                  "3013=on pos=7/45",
                                                  "4033=off",
                                                  "7041=on",
                                                  "10011=off",
                                                  "10012=on ticked",
                                                  "7012=on ticked",
                                                  "20050=on",
                                                  "20051=on"};
    // With the connection, 2061 to 2064 change to the icons 4071 to 4074, and 2064, hidden in the
    // two rows above, comes into view.
    QTest::newRow("CoD4 with PunkBuster")
        << "cod4"
        << QStringList{"1050=off",          "1051=on",           "1052=on",           "2015=on",
                       "2031=on",           "2032=on",           "2033=on",           "2034=on",
                       "6011=on",           "2036=on ticked",    "4011=on",           "2041=on",
                       "2042=on",           "2061=on icon=4071", "2062=on icon=4072", "2063=on icon=4073",
                       "2064=on icon=4074", "3011=on ticked",    "3012=on text=45",   "3013=on pos=7/45",
                       "4033=off",          "7041=on",           "10011=off",         "10012=on ticked",
                       "7012=on ticked",    "20050=on",          "20051=on"};
    // Differs from the row above in five controls: 2031 to 2034 and 6011 go off without
    // PunkBuster. 2036 stays on and ticked.
    QTest::newRow("CoD4 without PunkBuster")
        << "cod4 no pb"
        << QStringList{"1050=off",          "1051=on",           "1052=on",           "2015=on",
                       "2031=off",          "2032=off",          "2033=off",          "2034=off",
                       "6011=off",          "2036=on ticked",    "4011=on",           "2041=on",
                       "2042=on",           "2061=on icon=4071", "2062=on icon=4072", "2063=on icon=4073",
                       "2064=on icon=4074", "3011=on ticked",    "3012=on text=45",   "3013=on pos=7/45",
                       "4033=off",          "7041=on",           "10011=off",         "10012=on ticked",
                       "7012=on ticked",    "20050=on",          "20051=on"};
    // Black Ops's chat settings are those of its game log: no PunkBuster needed.
    QTest::newRow("ranked Black Ops")
        << "cod7 ranked"
        << QStringList{"1050=off",       "1051=on",           "1052=on",           "2015=on",
                       "2031=off",       "2032=off",          "2033=off",          "2034=off",
                       "6011=on",        "2036=on ticked",    "4011=on",           "2041=on",
                       "2042=on",        "2061=on icon=4086", "2062=on icon=4087", "2063=off icon=4088",
                       "2064=on hidden", "3011=on ticked",    "3012=on text=45",   "3013=on pos=7/45",
                       "4033=off",       "7041=off",          "10011=off",         "10012=on ticked",
                       "7012=on ticked", "20050=on",          "20051=on"};
    // The Admin Control file withholds the next-map notice.
    QTest::newRow("Admin Control")
        << "ac"
        << QStringList{"1050=off",          "1051=on",           "1052=on",           "2015=on",
                       "2031=on",           "2032=on",           "2033=on",           "2034=on",
                       "6011=on",           "2036=on ticked",    "4011=on",           "2041=on",
                       "2042=on",           "2061=on icon=4071", "2062=on icon=4072", "2063=on icon=4073",
                       "2064=on icon=4074", "3011=off",          "3012=off text=",    "3013=off pos=0/100",
                       "4033=off",          "7041=on",           "10011=off",         "10012=off",
                       "7012=off",          "20050=on",          "20051=off"};
}

// Brings one window into the named scenario and then refreshes the controls in the order of the
// row. The steps build on each other: keys, connection, what the connect found, the running notice
// and last the Admin Control rights.
void tst_RibbonState::controlsFollowTheActiveWindow() {
    QFETCH(QString, scenario);
    QFETCH(QStringList, expected);
    // Only the Black Ops scenario has a game of its own; the others, "none" and "ac" included,
    // start from a cod4 fixture.
    const QString game = scenario.startsWith("cod7") ? "cod7" : "cod4";
    Scene s(game, scenario != "none");
    frmMainSub* w = s.fx.window;
    // Every switch's key on; the profile's in both kinds of folder.
    s.global("JoinParameters", "RconPass", "1");
    // The Admin Control row changes the profile name at the very end, so its folder is filled in
    // advance. What that row shows as off is then not down to a missing key.
    for (const QString folder : {"Profiles/Test", "ProfilesAC/Test (LIMITED CONTROL)"}) {
        s.profile(folder, "ServerTools", "NextMapNotify", "1");
        s.profile(folder, "ServerTools", "NextMapNotifyTime", "45");
        s.profile(folder, "Dialogs", "RetrieveWhenDialog", "1");
    }
    if (scenario != "none" && scenario != Games::kNotConnected) {
        s.fx.connectSockets();
        // The connected rows expect 2036 ticked, so the flag is set for them alone; the
        // unconnected row leaves it and expects plain "on".
        w->Features().autoScreenshots->bPB_AutoSS = true;
        ServerWindowFixture::setAntiCheat(w, AntiCheatState::On);
    }
    // Comes after the general setting above, because the last state set is the one the refresh
    // sees.
    if (scenario == "cod4 no pb") ServerWindowFixture::setAntiCheat(w, AntiCheatState::Off);
    // A ranked Black Ops server runs VAC, as its connect finds.
    if (scenario == "cod7 ranked") ServerWindowFixture::setRanked(w, RankedState::Ranked);
    // The next-map notice under way (a connect starts it afresh).
    if (w) {
        // Gives "pos=7/45" wherever the notice is allowed. The Admin Control row expects
        // "pos=0/100" in spite of these values, as its rights withhold the notice.
        w->Features().nextMapNotice->pbNextMapNotify->setMaximum(45);
        w->Features().nextMapNotice->pbNextMapNotify->setValue(7);
    }
    // Done last, on a window that is already connected: the limited rights replace the full ones,
    // and the new name leads to the folder filled above.
    if (scenario == "ac") {
        s.fx.asAdminControl("secret", "none", {"say", "NextMapNotification=0"});
        UseProfileName(w, "Test (LIMITED CONTROL)");
    }
    QStringList actual;
    for (const QString& row : expected) {
        // Takes the part before the first "=", so "3012=on text=45" gives 3012 although a second
        // "=" follows.
        const int id = row.section('=', 0, 0).toInt();
        actual << QString("%1=%2").arg(id).arg(s.state(id));
    }
    QCOMPARE(actual, expected);
}

void tst_RibbonState::withoutWindowSomeControlsKeepTheirState_data() {
    QTest::addColumn<int>("id");
    // These are the ids that a refresh without a window must leave as they are. 0 is the chat's
    // size combo, which Scene::control finds by its kind.
    for (int id : {2036, 20051, 5011, 5012, 6021, 6022, 5031, 0, 5032, 5034, 6051, 6053})
        QTest::newRow(qPrintable(QString::number(id))) << id;
}

// Gives the control values that it would hardly take by itself (off, ticked, text 13, an odd
// colour) and checks that a refresh without a window changes none of them.
void tst_RibbonState::withoutWindowSomeControlsKeepTheirState() {
    QFETCH(int, id);
    Scene s("cod4", false);
    RibbonControl* c = s.control(id);
    c->setEnabled(false);
    c->setChecked(true);
    c->setText("13");
    c->setColor(QColor(1, 2, 3));
    // Text and colour are added by hand, since Describe reports the text of edits only and no
    // colour at all.
    const QString before = Describe(c) + c->text() + c->color().name();
    s.update(id);
    QCOMPARE(Describe(c) + c->text() + c->color().name(), before);
}

void tst_RibbonState::ticksFromKeys_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("file"); // "" the program's, else the profile folder
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    const struct {
        int id;
        const char* file;
        const char* section;
        const char* key;
    } rows[] = {
        {3011, "Profiles/Test", "ServerTools", "NextMapNotify"},
        {10012, "", "JoinParameters", "RconPass"},
        {10013, "", "JoinParameters", "PvtPass"},
        {10014, "", "JoinParameters", "DrawFPS"},
        {10015, "", "JoinParameters", "LagMeter"},
        {10031, "", "GameSettings", "BringToTray"},
        {5040, "", "Console", "ColorNames"},
        {5041, "", "Console", "ConsoleClear"},
        {5042, "", "Console", "ConsoleStatus"},
        {7012, "Profiles/Test", "Dialogs", "RetrieveWhenDialog"},
        {7013, "", "Settings", "ConnectOnSelect"},
        {8011, "", "Messages", "IngameMess"},
        {8012, "", "Messages", "IngameMessKick"},
        {8013, "", "GameSettings", "MessageJoin"},
        {8021, "", "Messages", "IngameMessOnChange"},
        {8022, "", "Messages", "IngameMessOnKick"},
        {8023, "", "Messages", "IngameMessOnSend"},
        {8024, "", "Messages", "IngameMessOnAuto"},
        {8025, "", "Messages", "IngameMessIngameChat"},
    };
    // Qt Test stores a const char* cell as a QString, so these fit the QString columns without a
    // conversion.
    for (const auto& r : rows)
        QTest::newRow(qPrintable(QString::number(r.id))) << r.id << r.file << r.section << r.key;
}

void tst_RibbonState::ticksFromKeys() {
    QFETCH(int, id);
    QFETCH(QString, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    // Built by the first row and kept for the rows after it.
    if (!shared_) shared_ = std::make_unique<Scene>("cod4");
    Scene* s = shared_.get();
    RibbonControl* c = s->control(id);
    // The tick shows the key as the program reads it, whatever it showed
    // before: "1" ticks, "0" clears, an empty or other text is off; the
    // tray switch is on for anything but a number other than 1, as the join
    // reads it.
    const bool onUnlessOtherNumber = id == 10031;
    // Each value starts at least once from the opposite of the tick it should give, so a refresh
    // that left the tick alone would fail. Empty text and "abc" come twice because 10031 expects
    // the reverse for them.
    const struct {
        const char* value;
        bool before, after;
    } cases[] = {{"1", false, true}, {"0", true, false},   {"", true, false},
                 {"", false, false}, {"abc", true, false}, {"abc", false, false}};
    for (const auto& k : cases) {
        if (file.isEmpty())
            s->global(section, key, k.value);
        else
            s->profile(file, section, key, k.value);
        c->setChecked(k.before);
        s->update(id);
        // For 10031 the table's own result is set aside: "1", "" and "abc" must tick it and "0"
        // must clear it. The other ids take the value from the table.
        const bool after = onUnlessOtherNumber ? qstrcmp(k.value, "0") != 0 : k.after;
        // The stored text is the failure message, as one row runs through several of them.
        QVERIFY2(c->checked() == after, k.value);
    }
}

// A number ticks unless it is zero, also with blanks around it or a minus sign, and "0.0" is a
// zero. The words true and false count too. Text that is neither, "1x" included, gives no answer,
// so that a caller can keep the tick it has.
void tst_RibbonState::tickFromText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tick"); // 1 ticks, 0 clears, -1 leaves
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("other number") << " 2 " << 1;
    QTest::newRow("negative") << "-1" << 1;
    QTest::newRow("zero written long") << "0.0" << 0;
    QTest::newRow("True") << "True" << 1;
    QTest::newRow("false") << "false" << 0;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("word") << "abc" << -1;
    QTest::newRow("number and more") << "1x" << -1;
}

void tst_RibbonState::tickFromText() {
    QFETCH(QString, text);
    QFETCH(int, tick);
    const auto t = TickFromText(text);
    // The result may be empty, which is a third outcome beside true and false; it becomes -1 so
    // that all three fit one int column.
    QCOMPARE(t ? int(*t) : -1, tick);
}

void tst_RibbonState::privateMessageColour_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("icon");
    // The icon numbers are the ids of the colour entries in the popup: Red is 8032 and Black is
    // 8041.
    QTest::newRow("red") << "255"
                         << "Red" << 8032;
    QTest::newRow("white") << "16777215"
                           << "White" << 8038;
    QTest::newRow("black") << "0"
                           << "Black" << 8041;
    // A number outside the list is shown as Grey with icon 8040, and so is an empty key.
    QTest::newRow("not in the list") << "123"
                                     << "Grey" << 8040;
    QTest::newRow("empty") << ""
                           << "Grey" << 8040;
}

void tst_RibbonState::privateMessageColour() {
    QFETCH(QString, stored);
    QFETCH(QString, caption);
    QFETCH(int, icon);
    Scene s;
    s.global("Messages", "PrivateMessageColor", "8421504"); // grey before
    // This first refresh puts the button on a known colour, so red, white and black have to come
    // from the second one.
    s.update(8031);
    s.global("Messages", "PrivateMessageColor", stored);
    RibbonControl* c = s.update(8031);
    QCOMPARE(c->caption(), caption);
    QCOMPARE(c->iconId(), icon);
}

// The caption is the stored text as it stands. "Nederlands" shows although this test writes no
// such language file, and an empty key leaves the caption empty.
void tst_RibbonState::languageCaptionIsTheStoredText() {
    Scene s;
    s.global("Settings", "Lang", "Nederlands");
    QCOMPARE(s.update(7031)->caption(), QString("Nederlands"));
    s.global("Settings", "Lang", "");
    QCOMPARE(s.update(7031)->caption(), QString());
}

void tst_RibbonState::showTabs_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("tabs");
    QTest::newRow("1") << "1" << true;
    // A number other than 1 counts as on as well, while empty text and words count as off.
    QTest::newRow("2") << "2" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("word") << "abc" << false;
}

void tst_RibbonState::showTabs() {
    QFETCH(QString, stored);
    QFETCH(bool, tabs);
    Scene s;
    s.global("Settings", "ShowTabs", tabs ? "0" : "1"); // the other way round before
    s.update(7014);
    s.global("Settings", "ShowTabs", stored);
    // Refreshing 7014 does more than set the tick: it also puts the MDI area into tabbed or window
    // view, which the last check reads.
    RibbonControl* c = s.update(7014);
    QVERIFY(c->enabled());
    QCOMPARE(c->checked(), tabs);
    QCOMPARE(s.fx.main->mdiArea()->viewMode(), tabs ? QMdiArea::TabbedView : QMdiArea::SubWindowView);
}

void tst_RibbonState::loadOnStartup_data() {
    QTest::addColumn<QString>("caption"); // the window's; "" no window
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("enabled");
    // The apostrophe is there on purpose: a query put together by quoting the caption would break
    // on it.
    QTest::newRow("listed") << "Admin's server" << QStringList{"Other", "Admin's server"}
                            << "Remove profile from Load on Startup" << true;
    // Near misses only: the beginning of the caption, the caption with more after it and the
    // caption with more before it. Just the whole name counts as listed.
    QTest::newRow("not listed") << "Admin's server"
                                << QStringList{"Admin", "Admin's server 2", "The Admin's server"}
                                << "Add profile to Load on Startup" << true;
    // The "-" is no profile name; it marks the row that runs without a database file.
    QTest::newRow("no Global.mdb") << "Admin's server" << QStringList{"-"} << "Add profile to Load on Startup"
                                   << true;
    QTest::newRow("no window") << "" << QStringList{"Admin's server"} << "Add to Load on Startup" << false;
}

void tst_RibbonState::loadOnStartup() {
    QFETCH(QString, caption);
    QFETCH(QStringList, listed);
    QFETCH(QString, expected);
    QFETCH(bool, enabled);
    Scene s("cod4", !caption.isEmpty());
    if (s.fx.window) s.fx.window->setWindowTitle(caption);
    const QString global = s.fx.home.file("Global.mdb");
    // Removed in every row, so that the "-" row has no file and the others start from a new copy
    // of the template.
    QFile::remove(global);
    if (listed != QStringList{"-"}) {
        QVERIFY(Database::CreateFromTemplate("Global.mdb", global));
        // The names go in as bound values, so the apostrophe needs no escaping here.
        for (const QString& name : listed)
            QVERIFY(Database::Exec(global, "INSERT INTO DefaultProfiles (Profile) VALUES (?)", {name}));
    }
    QVERIFY(s.bar->openPopup(0)); // the Tools popup
    RibbonControl* c = s.update(20001);
    QCOMPARE(c->caption(), expected);
    QCOMPARE(c->enabled(), enabled);
    // This holds for the row without a database too: opening the popup or refreshing the control
    // must have created the file. Without a window it is not asked for.
    if (!caption.isEmpty()) QVERIFY(QFile::exists(global));
}

void tst_RibbonState::joinButtonsFollowTheFoldersAfterACommand() {
    Scene s("cod4");
    s.fx.connectSockets();
    // No client folder is stored yet, so both the join button and the CoD4 entry 10025 are off
    // despite the connection.
    QCOMPARE(s.state(10011), QString("off"));
    QCOMPARE(s.state(10025), QString("off"));
    s.global("Directory", "JoinGame4", "C:\\Games\\CoD4\\");
    // The ribbon reads the folders it keeps, refreshed after each command.
    QCOMPARE(s.state(10011), QString("off"));
    // The button is made for this test, and what it does is of no interest. What counts is that
    // the folders are read again after a command, which turns 10011 and 10025 on.
    s.bar->executeControl(s.bar->createControl(RibbonKind::Button, 9604));
    QCOMPARE(s.state(10011), QString("on"));
    QCOMPARE(s.state(10025), QString("on"));
    // One folder turns on its own client only; 10022 goes by another key, which is still unset.
    QCOMPARE(s.state(10022), QString("off"));
    // A game without a client folder of its own joins nothing.
    s.fx.window->Connection()->Recognise("cod6");
    QCOMPARE(s.state(10011), QString("off"));
}

void tst_RibbonState::consoleAndChatTools() {
    Scene s("cod4");
    frmMainSub* w = s.fx.window;
    w->Features().txtConsole->setPlainText("status");
    w->Features().txtIngameChat->clear();
    // font() hands out a copy, so the changed font has to be set on the widget again. The same
    // goes for the palette below.
    QFont f = w->Features().txtConsole->font();
    f.setPointSize(14);
    w->Features().txtConsole->setFont(f);
    QPalette p = w->Features().txtIngameChat->palette();
    p.setColor(QPalette::Base, QColor(0, 0, 128));
    p.setColor(QPalette::Text, QColor(255, 255, 0));
    w->Features().txtIngameChat->setPalette(p);
    // 5011 needs selected text, while 5012 is content with a console that is not empty. 6022 is
    // off because the chat was cleared.
    QCOMPARE(s.state(5011), QString("off"));
    QCOMPARE(s.state(5012), QString("on"));
    QCOMPARE(s.state(6022), QString("off"));
    // The cursor is a copy as well: the selection counts only once it is set back, and then 5011
    // comes on.
    QTextCursor all = w->Features().txtConsole->textCursor();
    all.select(QTextCursor::Document);
    w->Features().txtConsole->setTextCursor(all);
    QCOMPARE(s.state(5011), QString("on"));
    // From here on the controls show what the text fields look like: the console's 14 points, then
    // the chat's background and its text colour.
    QCOMPARE(s.update(5031)->text(), QString("14"));
    QCOMPARE(s.update(6051)->color(), QColor(0, 0, 128));
    QCOMPARE(s.update(6053)->color(), QColor(255, 255, 0));
    // The chat's size combo shares id 0 with the system button, which takes no text.
    s.update(0);
    // Compared as a real number turned to text, since the chat's font size need not be whole.
    QCOMPARE(s.control(0)->text(), QString::number(w->Features().txtIngameChat->font().pointSizeF()));
    s.fx.main->UpdateRibbonControl(s.bar->systemButton());
    QCOMPARE(s.bar->systemButton()->text(), QString());
}

void tst_RibbonState::hotKeyTail_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("polling");
    // Only a stored 0 lets the poller run. Empty text and text that is no number do not pass for
    // 0.
    QTest::newRow("0") << "0" << true;
    QTest::newRow("1") << "1" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("no number") << "x" << false;
}

// Every refresh of a control ends in a tail that looks after the hot-key timer and the text of
// pane 2, whichever control it was. The test goes through it with 2011 and, once the hot keys are
// enabled, with 7031.
void tst_RibbonState::hotKeyTail() {
    QFETCH(QString, stored);
    QFETCH(bool, polling);
    Scene s;
    s.global("Settings", "ShortkeysShutdown", stored);
    frmMain& main = *s.fx.main;
    // Stopped by hand, so that for "0" the tail has to start it, and in the other rows it has to
    // leave it stopped.
    main.tmrShortKeys.stop();
    // 2011 has no rule here: the tail runs all the same.
    s.update(2011);
    QCOMPARE(main.tmrShortKeys.isActive(), polling);
    // The text shown without polling ends in a blank, which is part of the comparison.
    QCOMPARE(main.PaneText(2),
             polling ? QString("Shortkeys: Disabled") : QString("Shortkeys: Not checking "));
    // This writes a pane text of its own, ending in a blank. The next refresh replaces it with
    // "Shortkeys: Enabled" without one, or with the "Not checking " text again when nothing polls.
    main.ShortkeysENABLE();
    s.update(7031);
    QCOMPARE(main.PaneText(2), polling ? QString("Shortkeys: Enabled") : QString("Shortkeys: Not checking "));
    QCOMPARE(main.tmrShortKeys.isActive(), polling);
}

void tst_RibbonState::tailLeavesARunningPollerAlone() {
    Scene s;
    s.global("Settings", "ShortkeysShutdown", "0");
    QTimer& poller = s.fx.main->tmrShortKeys;
    // 400 ms against a refresh about every 50 ms: in the two seconds below an undisturbed poller
    // ticks about five times. Two are enough for the test, which leaves room for a slow machine.
    poller.setInterval(400);
    poller.start();
    QSignalSpy ticks(&poller, &QTimer::timeout);
    // Refreshes far more often than the poller ticks: a tail that restarted
    // it would keep it from ever ticking.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 2000) {
        s.update(2011);
        // The wait runs the event loop, without which the poller could not fire at all.
        QTest::qWait(50);
    }
    QVERIFY(poller.isActive());
    QVERIFY2(ticks.count() >= 2, qPrintable(QString::number(ticks.count())));
}

void tst_RibbonState::enableWritesItsWordsWithABlank_data() {
    QTest::addColumn<QString>("language"); // "" English
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<QString>("disabled");
    QTest::newRow("English") << ""
                             << "Shortkeys: Enabled "
                             << "Shortkeys: Disabled ";
    // The text is put together as word, colon, blank, word, blank, with the words taken from the
    // [General] section of the language file.
    QTest::newRow("language with its words") << "Alpha"
                                             << "Sneltoetsen: Aan "
                                             << "Sneltoetsen: Uit ";
    // Beta.ini has none of the three words in [General], so each is empty and only the colon with
    // its two blanks is left.
    QTest::newRow("language without them") << "Beta"
                                           << ":  "
                                           << ":  ";
}

void tst_RibbonState::enableWritesItsWordsWithABlank() {
    QFETCH(QString, language);
    QFETCH(QString, enabled);
    QFETCH(QString, disabled);
    TestHome home;
    home.write("Lang/Alpha.ini", "[General]\r\nShortCutKeys=Sneltoetsen\r\nEnabled=Aan\r\nDisabled=Uit\r\n");
    home.write("Lang/Beta.ini", "[frmMain]\r\nShortKeys=Sneltoetsen\r\n");
    modINIFile::WriteIniValue(home.file("Preferences.ini"), "Settings", "Lang", language);
    // Built only after the language files and the Lang key are written, so the window finds them
    // however early it reads them.
    frmMain main;
    main.ShortkeysENABLE();
    QVERIFY(main.ShortkeysOn());
    QCOMPARE(main.PaneText(2), enabled);
    main.ShortkeysDISABLE();
    QVERIFY(!main.ShortkeysOn());
    QCOMPARE(main.PaneText(2), disabled);
}

// Switching A, B, A shows each window's own profile values; a key B's
// profile lacks shows as the notice reads it: off, no interval.
void tst_RibbonState::profileValuesFollowTheActiveWindow() {
    Scene s("cod4");
    frmMainSub* a = s.fx.window;
    // Only A's profile gets the two keys. B's stays without them, which is the case "off, no
    // interval".
    s.profile("Profiles/Test", "ServerTools", "NextMapNotify", "1");
    s.profile("Profiles/Test", "ServerTools", "NextMapNotifyTime", "90");
    frmMainSub* b = SecondWindow(s, "Other", s.fx.server);
    QStringList shown;
    // A comes round a second time because both windows show through the same controls: B's empty
    // values must not stay behind.
    for (frmMainSub* w : {a, b, a}) {
        Activate(s, w);
        // Makes sure the switch of windows took place, since the values read next are those of the
        // active one.
        QCOMPARE(frmMain::ActiveForm(), w);
        const bool ticked = s.update(3011)->checked();
        // The quotes make an empty interval visible in the list, as in: unticked "".
        shown << QString("%1 \"%2\"").arg(ticked ? "ticked" : "unticked", s.update(3012)->text());
    }
    QCOMPARE(shown, QStringList({"ticked \"90\"", "unticked \"\"", "ticked \"90\""}));
}

// B asks its server for its config files; the answer comes in after the
// admin went back to A, whose list stays its own. Each window shows what
// its own server listed.
void tst_RibbonState::configListsBelongToTheWindowThatRetrievedThem() {
    Scene s("cod4");
    frmMainSub* a = s.fx.window;
    // The two servers list different names, so a list that ends up in the wrong window gives
    // itself away.
    s.fx.server.on("dir / cfg", "Directory of cfg\n---------------\nalpha.cfg\n");
    s.fx.connectSockets();
    FakeGameServer otherServer;
    otherServer.setGame("cod4");
    otherServer.on("dir / cfg", "Directory of cfg\n---------------\nbravo.cfg\ncharlie.cfg\n");
    frmMainSub* b = SecondWindow(s, "Other", otherServer);
    b->Run(WindowOperation::Connect);
    // The connect's timer is stopped and the game is set by hand, so B counts as connected to cod4
    // without waiting for its server to be recognised.
    ConnectTimer(b->Connection()).stop();
    b->Connection()->Recognise("cod4");
    SteppedWindow bSteps(b, otherServer);
    RibbonControl* list = s.control(2041);
    const QStringList none;

    Activate(s, b);
    QVERIFY(s.bar->trigger(2042));
    // Waits until B's request has reached its server. The answer is taken in only by
    // bSteps.settle() below, when A is the active window again.
    QVERIFY(otherServer.waitForDatagrams(1));
    Activate(s, a);
    s.update(2041);
    QVERIFY(bSteps.settle());
    // A has not asked its server yet, so the list must still be empty and not hold B's two names.
    QCOMPARE(list->listItems(), none);

    QVERIFY(s.bar->trigger(2042));
    QVERIFY(s.fx.settle());
    QCOMPARE(list->listItems(), QStringList{"alpha.cfg"});

    Activate(s, b);
    // B's answer arrived while B was in the background. The window must have kept it, because
    // nothing is asked of the server again here.
    s.update(2041);
    QCOMPARE(list->listItems(), (QStringList{"bravo.cfg", "charlie.cfg"}));
    Activate(s, a);
    s.update(2041);
    QCOMPARE(list->listItems(), QStringList{"alpha.cfg"});
    // A retrieved list is not yet a choice: the box shows its prompt, and -1 means that no entry
    // is selected.
    QCOMPARE(list->text(), QString("Choose config file..."));
    QCOMPARE(list->listIndex(), -1);
}

void tst_RibbonState::chatSettingsFollowTheGame_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<AntiCheatState>("antiCheat"); // as the connect found it
    QTest::addColumn<QString>("opens");            // empty: the button is off
    // cod7 opens frmSettingsLog whether the anti-cheat is On or still Unknown, cod4 opens its
    // dialog only with On, and cod6 opens none.
    QTest::newRow("Black Ops") << "cod7" << true << AntiCheatState::On << "frmSettingsLog";
    QTest::newRow("Black Ops before the connect")
        << "cod7" << false << AntiCheatState::Unknown << "frmSettingsLog";
    QTest::newRow("CoD4 with PunkBuster") << "cod4" << true << AntiCheatState::On << "frmSettingsIngameChat";
    QTest::newRow("CoD4 without PunkBuster") << "cod4" << true << AntiCheatState::Off << "";
    QTest::newRow("Modern Warfare 2") << "cod6" << true << AntiCheatState::NotAvailable << "";
}

void tst_RibbonState::chatSettingsFollowTheGame() {
    QFETCH(QString, game);
    QFETCH(bool, connected);
    QFETCH(AntiCheatState, antiCheat);
    QFETCH(QString, opens);
    Scene s(game);
    // Before the connect the window knows nothing of the anti-cheat.
    if (connected) {
        s.fx.connectSockets();
        ServerWindowFixture::setAntiCheat(s.fx.window, antiCheat);
    }
    // Confirms the premise of the row, above all that an unconnected window really is at Unknown,
    // as nothing here has set it.
    QCOMPARE(s.fx.window->Connection()->AntiCheat(), antiCheat);
    StandInDialogs dialogs({"frmSettingsIngameChat", "frmSettingsLog"});
    QCOMPARE(s.update(6011)->enabled(), !opens.isEmpty());
    // The press itself reports false when the button is off, so the state shown and the command
    // have to agree.
    QCOMPARE(s.bar->trigger(6011), !opens.isEmpty());
    // The dialog may open after the press has returned, so the list is polled and not read once.
    QTRY_COMPARE(dialogs.opened, opens.isEmpty() ? QStringList() : QStringList{opens});
}

void tst_RibbonState::warCenterOnlyForTheOldestThreeGames_data() {
    QTest::addColumn<QString>("game"); // Games::kNotConnected: not connected
    QTest::addColumn<bool>("open");
    for (const char* game : {"cod", "coduo", "cod2"})
        QTest::newRow(game) << game << true;
    for (const char* game : {"cod4", "cod5", "cod6", "cod7", Games::kNotConnected.data()})
        QTest::newRow(game) << game << false;
}

void tst_RibbonState::warCenterOnlyForTheOldestThreeGames() {
    QFETCH(QString, game);
    QFETCH(bool, open);
    // The unconnected row uses cod, a game the War Center is open for, so that the missing
    // connection is its only reason to stay shut.
    Scene s(game == Games::kNotConnected ? "cod" : game);
    if (game != Games::kNotConnected) s.fx.connectSockets();
    const QString elsewhere =
        "War Center: for a connected Call of Duty, United Offensive or Call of Duty 2 server.";
    RibbonControl* button = s.update(4033);
    QCOMPARE(button->enabled(), open);
    // The explanation belongs to the disabled button; an enabled one must have no tool tip at all.
    QCOMPARE(PlainTip(s.bar->widgetFor(button)->toolTip()), open ? QString() : elsewhere);

    // The tray entry, as the menu opens.
    QMenu* menu = s.fx.main->tray()->menu();
    QAction* entry = s.fx.main->tray()->Entry("mnuTrayWarCenter");
    // Set to the wrong state first, so that only the handler behind aboutToShow can put it right.
    entry->setEnabled(!open);
    // Sending the signal by hand runs that handler without bringing a menu on screen.
    emit menu->aboutToShow();
    QCOMPARE(entry->isEnabled(), open);
    // A QMenu does not show the tool tips of its entries by default, and the reason for a disabled
    // entry would then go unseen.
    QVERIFY(menu->toolTipsVisible());
    // Asks only whether the explanation is there, because an enabled entry need not have an empty
    // tip: a QAction without one gives its own text.
    QCOMPARE(entry->toolTip() == elsewhere, !open);
}

// At the main window's default size the map combo shows the server's map
// and every map of its list whole, the config list its prompt, and the
// private-message colour button its whole caption.
void tst_RibbonState::captionsShowWholeAtTheDefaultSize() {
    Scene s("cod4");
    s.fx.connectSockets();
    ServerWindowFixture::setMap(s.fx.window, MapStatus{"mp_backlot", "war"});
    frmMain& main = *s.fx.main;
    main.show();
    main.resize(1000, 566);
    // Visibility and widths mean nothing before the window is on screen and laid out, so all
    // measuring waits for this.
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    RibbonControl* maps = s.update(2014);
    // The combo has to show the map set above before its width is worth measuring.
    QCOMPARE(maps->text(), QString("mp_backlot"));
    auto* combo = s.bar->widgetFor(maps)->findChild<QComboBox*>();
    QVERIFY(combo);
    // The map group may be collapsed at this window size, so it is dropped down before the field
    // is measured.
    ShowOnScreen(s, maps, "Map options");
    const QRect field = ComboTextField(combo);
    // The loop below would pass without a single check if the list were empty.
    QVERIFY(!maps->listItems().isEmpty());
    // Each name is measured in the combo's own font against the text field alone, since the frame
    // and the arrow take part of the combo's width.
    for (const QString& map : maps->listItems())
        QVERIFY2(combo->fontMetrics().horizontalAdvance(map) <= field.width(),
                 qPrintable(QString("%1 in %2 pixels").arg(map).arg(field.width())));

    // The config list's prompt, on its own tab.
    for (RibbonTab* tab : s.bar->tabs())
        if (tab->id() == 3000) s.bar->setCurrentTab(tab);
    RibbonControl* configs = s.update(2041);
    auto* configCombo = s.bar->widgetFor(configs)->findChild<QComboBox*>();
    ShowOnScreen(s, configs, "Config executer");
    // Guards against an empty prompt, which would fit into a field of any width.
    QVERIFY(!configs->text().isEmpty());
    QVERIFY2(configCombo->fontMetrics().horizontalAdvance(configs->text()) <=
                 ComboTextField(configCombo).width(),
             qPrintable(configs->text()));

    // ShowOnScreen looks for collapsed groups on the current tab only, so tab 8000 has to be
    // current before the colour button is brought up.
    for (RibbonTab* tab : s.bar->tabs())
        if (tab->id() == 8000) s.bar->setCurrentTab(tab);
    RibbonControl* colour = s.control(8031);
    auto* button = qobject_cast<QToolButton*>(s.bar->widgetFor(colour));
    QVERIFY(button);
    ShowOnScreen(s, colour, "Private messages");
    // Tries the caption the button has now and "Light green", which has the most letters of the
    // colour names it can show.
    for (const QString& caption : {colour->caption(), QString("Light green")}) {
        colour->setCaption(caption);
        // The new caption reaches the widget's layout only with the next events, so they run
        // before anything is measured.
        QCoreApplication::processEvents();
        // Compares the text as it is drawn, since the control would give back the full caption
        // even if the button cut it short.
        QCOMPARE(DrawnText(button), caption);
        // The drawn text alone is not enough: the button must also be at least as wide as its own
        // size hint asks for with this caption.
        QVERIFY2(
            button->width() >= button->sizeHint().width(),
            qPrintable(
                QString("%1: %2 < %3").arg(caption).arg(button->width()).arg(button->sizeHint().width())));
    }
}

QTEST_MAIN(tst_RibbonState)
#include "tst_RibbonState.moc"
