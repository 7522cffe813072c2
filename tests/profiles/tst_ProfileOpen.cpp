/*
 * Checks how a stored profile becomes a server window, both through OpenProfile and through
 * OpenProfileAtStartup. A test builds a Home, writes profile and settings files into it, opens the
 * profile and then compares the window's fields, its connection and the files on disk. Settings
 * have to be written before the opening, because that is when they are read. Where traffic
 * matters, a FakeGameServer stands in for the game server and its port goes into the profile.
 */
#include "FakeGameServer.h"
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "TestHome.h"
#include "core/modINIFile.h"
#include "platform/Database.h"
#include "platform/UdpSocket.h"
#include "profiles/ProfileStore.h"
#include "profiles/modProfiles.h"
#include "server/ServerWindows.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

// The surroundings a test needs: a home folder, scripted prompts and the main window. Members are
// destroyed in reverse order, so the main window goes first, while the folder and the prompts it
// may still use exist. Keep main last.
struct Home {
    TestHome home;
    PromptScript prompts;
    frmMain main;

    // Stores a profile for the local machine. The values go by position: address, port, password,
    // admin name, game. Tests that really connect pass the fake server's port in place of 28960.
    void profile(const QString& name, const QString& game = "cod4", const QString& password = "secret",
                 quint16 port = 28960) {
        QVERIFY(ProfileStore::Write(name, {"127.0.0.1", QString::number(port), password, "Max", game}));
    }
    void setting(const QString& file, const QString& section, const QString& key, const QString& value) {
        QVERIFY(modINIFile::WriteIniValue(home.file(file), section, key, value));
    }
    // Lists a folder with everything below it, as paths relative to that folder. A folder ends in
    // "/" and is followed directly by its contents, for example "Chat/" and then
    // "Chat/CAList.mdb". NoDotAndDotDot is needed for the recursion to end, and hidden items are
    // included so that a stray one is noticed too.
    QStringList entries(const QString& folder) const {
        QStringList out;
        QDir dir(home.file(folder));
        for (const QFileInfo& i :
             dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
            out << i.fileName() + (i.isDir() ? "/" : "");
            if (i.isDir())
                for (const QString& sub : entries(folder + "/" + i.fileName()))
                    out << i.fileName() + "/" + sub;
        }
        return out;
    }
};

} // namespace

// The slots build their own Home and share no state, so they can run alone or in any order.
class tst_ProfileOpen : public QObject {
    Q_OBJECT
private slots:
    void openFillsANewMaximisedServerWindow();
    void whatTheAdminTypesIsWhatTheNextDatagramCarries();
    void firstOpenMakesTheProfileFolderAndLaterOnesReplaceNothing();
    void provisioningMakesOneFolderLevelOnly();
    void gameTagIsSetOnlyFromAStoredGame_data();
    void gameTagIsSetOnlyFromAStoredGame();
    void listSettingsFallBackWhenOutOfRange_data();
    void listSettingsFallBackWhenOutOfRange();
    void listSwitchesFollowTheProfileSettings();
    void aSecondOpenIsRefused();
    void connectOnSelectAimsTheSocketsAtTheServer_data();
    void connectOnSelectAimsTheSocketsAtTheServer();
    void namesOutsideTheProfilesFolderAreNotOpened_data();
    void namesOutsideTheProfilesFolderAreNotOpened();
    void startupOpenSkipsTheCheckAndSetsTheTagAlways();
};

// The plain case, with a complete profile and no settings file: the window is listed, active and
// maximised, shows the stored values and has the full rights of an ordinary profile.
void tst_ProfileOpen::openFillsANewMaximisedServerWindow() {
    Home h;
    h.profile("Alpha");
    frmMainSub* w = HubOf(modProfiles::OpenProfile("Alpha"));
    QVERIFY(w);
    QCOMPARE(h.main.ServerWindows(), QList<frmMainSub*>{w});
    QCOMPARE(frmMain::ActiveForm(), w);
    QCOMPARE(w->windowTitle(), QString("Alpha"));
    // The main window's MDI area wraps the server window in a QMdiSubWindow, so the maximised
    // state belongs to the parent and not to the window itself.
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QVERIFY(sub);
    QVERIFY(sub->isMaximized());
    QCOMPARE(w->Connection()->ProfileName(), QString("Alpha"));
    QCOMPARE(FieldsOf(w).txtServerIP->text(), QString("127.0.0.1"));
    QCOMPARE(FieldsOf(w).txtServerPORT->text(), QString("28960"));
    QCOMPARE(FieldsOf(w).txtServerRCON->text(), QString("secret"));
    QCOMPARE(FieldsOf(w).txtServerNAME->text(), QString("Max"));
    QCOMPARE(w->Connection()->Profile().game, QString("cod4"));
    // isHidden() is not the opposite of visible: a child whose window is not on screen still
    // counts as not hidden. The pair therefore tells which frame was hidden on purpose, whether or
    // not the main window is shown.
    QVERIFY(FieldsOf(w).frameACConnection->isHidden());
    QVERIFY(!FieldsOf(w).frameConnection->isHidden());
    QCOMPARE(w->Connection()->Profile().adminControl, false);
    const AdminRights& r = w->Connection()->Rights();
    // These rights limit what an admin-control profile may do. An ordinary profile has to end up
    // with all ten, so one that is missed when the window is filled fails here.
    for (bool right :
         {r.ckAC_IC, r.ckAC_IC_Welcome, r.ckAC_IC_BW_Warn, r.ckAC_IC_BW_Kick, r.ckAC_IC_BW_Ban,
          r.ckAC_IC_AD_Warn, r.ckAC_IC_AD_Kick, r.ckAC_IC_AD_Ban, r.ckAC_IC_CallAdmin, r.ckAC_NextMapNotify})
        QVERIFY(right);
    QVERIFY(w->Connection()->Profile().fileId.isEmpty());
    QCOMPARE(w->ProfileFolder(), h.home.file("Profiles/Alpha"));
    QCOMPARE(w->Connection()->UDPClient->State(), 0); // ConnectOnSelect missing: not connected
    QVERIFY(h.prompts.asked().isEmpty());
    // The flow writes no settings file. Only the logger's load, half a second
    // after the window was made (already on a slow machine), stores its switch.
    const QString profileSettings = h.home.file("Profiles/Alpha/Preferences.ini");
    if (QFileInfo::exists(profileSettings)) {
        QCOMPARE(modINIFile::ReadIniValue(profileSettings, "Player Logger", "Enabled", "missing"),
                 QString("0"));
        QFile file(profileSettings);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
        QCOMPARE(lines.size(), 2); // the section and its one key
    }
    // Looking up ConnectOnSelect in the general settings must not create that file when it is
    // missing.
    QVERIFY(!QFileInfo::exists(h.home.file("Preferences.ini")));
}

// The window's fields show the profile its connection holds and hand it what
// the admin types: a password typed over the profile's is the one the next
// datagram carries (the profile file keeps its own), and a profile the
// connection takes shows in the fields.
void tst_ProfileOpen::whatTheAdminTypesIsWhatTheNextDatagramCarries() {
    Home h;
    FakeGameServer server;
    // Answers whatever is asked, so that the connection gets a reply to each query without a
    // script for it.
    server.otherwise({FakeGameServer::Reply{"ok\n"}});
    h.profile("Alpha", "cod4", "secret", server.port());
    frmMainSub* w = HubOf(modProfiles::OpenProfile("Alpha"));
    QVERIFY(w);
    const WindowFields f = FieldsOf(w);
    QCOMPARE(w->Connection()->RconPassword(), QString("secret"));
    QCOMPARE(f.txtServerRCON->text(), QString("secret"));
    QCOMPARE(f.txtServerPORT->text(), QString::number(server.port()));
    // Selecting first makes the typing replace the old text. Without it the keys would be added to
    // "secret".
    f.txtServerRCON->selectAll();
    QTest::keyClicks(f.txtServerRCON, "typed");
    QCOMPARE(w->Connection()->RconPassword(), QString("typed"));
    w->Run(WindowOperation::Connect);
    QVERIFY(server.waitForDatagrams(1, 2000));
    QCOMPARE(server.received().first().password, QByteArray("typed"));
    // Typing changes the connection only; the stored profile is read again from disk to prove it.
    QCOMPARE(ProfileStore::Read("Alpha").password, QString("secret"));
    w->Run(WindowOperation::Disconnect);

    // The admin's name typed is the one the announcements carry.
    f.txtServerNAME->selectAll();
    QTest::keyClicks(f.txtServerNAME, "Neo");
    QCOMPARE(w->Connection()->AdminName(), QString("Neo"));
    // A profile the connection takes from elsewhere shows in the fields.
    ConnectionProfile emptied = w->Connection()->Profile();
    // Works on a copy, so the fields not named here, such as the game, keep their values when the
    // connection takes the profile back.
    emptied.address = emptied.port = emptied.password = emptied.name = QString();
    w->Connection()->UseProfile(emptied);
    for (const QLineEdit* field : {f.txtServerIP, f.txtServerPORT, f.txtServerRCON, f.txtServerNAME})
        QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
}

// The first opening fills the profile folder with databases and subfolders. A later one adds only
// what is missing, because the existing files hold the admin's own records.
void tst_ProfileOpen::firstOpenMakesTheProfileFolderAndLaterOnesReplaceNothing() {
    Home h;
    h.profile("Alpha");
    QVERIFY(modProfiles::OpenProfile("Alpha"));
    const QStringList made{"Chat/",     "Chat/CAList.mdb",    "Chat/PlayerWarns.mdb", "Chat/SIList.mdb",
                           "FormData/", "HistoryPlayers.mdb", "Logging.mdb"};
    QCOMPARE(h.entries("Profiles/Alpha"), made);
    // Looks for tables to make sure that the databases were made with their structure and are not
    // just empty files of the right name.
    Database::Connection logging(h.home.file("Profiles/Alpha/Logging.mdb"));
    QVERIFY(logging.hasTable("KickCenter") && logging.hasTable("Punkbuster") &&
            logging.hasTable("IngameChat"));
    QVERIFY(Database::Connection(h.home.file("Profiles/Alpha/Chat/PlayerWarns.mdb")).hasTable("Swearing"));

    // Changed and missing items: the changed ones stay, the missing one comes back.
    h.home.write("Profiles/Alpha/Logging.mdb", "changed");
    h.home.write("Profiles/Alpha/Chat/CAList.mdb", "changed");
    QVERIFY(QFile::remove(h.home.file("Profiles/Alpha/HistoryPlayers.mdb")));
    h.main.mdiArea()->closeAllSubWindows();
    // The window may leave the list only once events have run, and the profile counts as open
    // until then, so opening it again must wait for this.
    QTRY_VERIFY(h.main.ServerWindows().isEmpty());
    QVERIFY(modProfiles::OpenProfile("Alpha"));
    QCOMPARE(h.home.read("Profiles/Alpha/Logging.mdb"), QByteArray("changed"));
    QCOMPARE(h.home.read("Profiles/Alpha/Chat/CAList.mdb"), QByteArray("changed"));
    QVERIFY(QFileInfo(h.home.file("Profiles/Alpha/HistoryPlayers.mdb")).isFile());
    QCOMPARE(h.entries("Profiles/Alpha"), made);
}

void tst_ProfileOpen::provisioningMakesOneFolderLevelOnly() {
    Home h;
    // The parent folder Nowhere does not exist. Creating just the last level fails, and nothing
    // may be left behind.
    modProfiles::ProvisionProfileFolder(h.home.file("Nowhere/Alpha"));
    QVERIFY(!QFileInfo::exists(h.home.file("Nowhere")));
    // A file where a folder belongs: that step is skipped, the rest goes on.
    h.home.write("Profiles/Beta/Chat", "a file");
    // With a file in the place of Chat, the databases that belong inside it cannot be made.
    // Logging.mdb and FormData do not depend on it and still appear.
    modProfiles::ProvisionProfileFolder(h.home.file("Profiles/Beta"));
    QCOMPARE(h.home.read("Profiles/Beta/Chat"), QByteArray("a file"));
    QVERIFY(QFileInfo(h.home.file("Profiles/Beta/Logging.mdb")).isFile());
    QVERIFY(QFileInfo(h.home.file("Profiles/Beta/FormData")).isDir());
    // Without templates nothing but the folders is made.
    QVERIFY(QDir(h.home.file("Tempfiles")).removeRecursively());
    modProfiles::ProvisionProfileFolder(h.home.file("Profiles/Gamma"));
    QCOMPARE(h.entries("Profiles/Gamma"), QStringList({"Chat/", "FormData/"}));
}

void tst_ProfileOpen::gameTagIsSetOnlyFromAStoredGame_data() {
    QTest::addColumn<QString>("game");
    QTest::newRow("cod4") << "cod4";
    QTest::newRow("cod7") << "cod7";
    QTest::newRow("no game") << "";
}

// An empty stored game leaves the tag a new window starts with. The expected value is read from a
// fresh frmMainSub, so the test holds whatever that default is.
void tst_ProfileOpen::gameTagIsSetOnlyFromAStoredGame() {
    QFETCH(QString, game);
    Home h;
    h.profile("Alpha", game);
    frmMainSub* w = HubOf(modProfiles::OpenProfile("Alpha"));
    QVERIFY(w);
    QCOMPARE(w->Connection()->Profile().game,
             game.isEmpty() ? frmMainSub().Connection()->Profile().game : game);
}

// Refresh times are accepted from 1 to 999 and otherwise become 30; the kick delay is accepted
// from 1 to 5 and otherwise becomes 3. So 1000 shows as 30 and 6 shows as 3. A value in range is
// shown as the text that was stored: "60.5" is neither rounded nor rewritten.
void tst_ProfileOpen::listSettingsFallBackWhenOutOfRange_data() {
    QTest::addColumn<QString>("stored"); // nothing written when "-"
    QTest::addColumn<QString>("refresh");
    QTest::addColumn<QString>("stored_delay");
    QTest::addColumn<QString>("delay");
    QTest::newRow("in range") << "45"
                              << "45"
                              << "5"
                              << "5";
    QTest::newRow("lowest") << "1"
                            << "1"
                            << "1"
                            << "1";
    QTest::newRow("highest") << "999"
                             << "999"
                             << "4"
                             << "4";
    QTest::newRow("zero") << "0"
                          << "30"
                          << "0"
                          << "3";
    QTest::newRow("too high") << "1000"
                              << "30"
                              << "6"
                              << "3";
    QTest::newRow("no number") << "abc"
                               << "30"
                               << "x"
                               << "3";
    QTest::newRow("missing") << "-"
                             << "30"
                             << "-"
                             << "3";
    QTest::newRow("kept as stored") << "60.5"
                                    << "60.5"
                                    << "2.0"
                                    << "2.0";
}

void tst_ProfileOpen::listSettingsFallBackWhenOutOfRange() {
    QFETCH(QString, stored);
    QFETCH(QString, refresh);
    QFETCH(QString, stored_delay);
    QFETCH(QString, delay);
    Home h;
    h.profile("Alpha");
    // The profile folder is made ahead of the opening so that the settings file can already lie in
    // it.
    QVERIFY(QDir().mkpath(h.home.file("Profiles/Alpha")));
    const QString file = "Profiles/Alpha/Preferences.ini";
    if (stored != "-") {
        // One value goes to both refresh keys, so that each of the two fields is checked against
        // the same limits.
        h.setting(file, "Playerlist Settings", "PRefreshTime", stored);
        h.setting(file, "Playerlist Settings", "PBRefreshTime", stored);
    }
    if (stored_delay != "-") h.setting(file, "Settings", "KickDelay", stored_delay);
    const QByteArray before = h.home.read(file);
    frmMainSub* w = HubOf(modProfiles::OpenProfile("Alpha"));
    QVERIFY(w);
    QCOMPARE(FieldsOf(w).txtPlayerlistPRefresh->text(), refresh);
    QCOMPARE(FieldsOf(w).txtPlayerlistPBRefresh->text(), refresh);
    QCOMPARE(FieldsOf(w).txtPlayerlistPDelay->text(), delay);
    // Compared straight after the opening, without a wait, because the logger's delayed load
    // stores its own switch in this same file.
    QCOMPARE(h.home.read(file), before); // fallbacks never go into the file
}

// A numeric setting decides the switch: 1 checks it and 0 clears it. Both windows are open at
// once, so Beta must also not pick up anything from Alpha's settings.
void tst_ProfileOpen::listSwitchesFollowTheProfileSettings() {
    Home h;
    h.profile("Alpha");
    h.profile("Beta");
    QVERIFY(QDir().mkpath(h.home.file("Profiles/Alpha")));
    QVERIFY(QDir().mkpath(h.home.file("Profiles/Beta")));
    h.setting("Profiles/Alpha/Preferences.ini", "Playerlist Settings", "PRefreshEnabled", "1");
    h.setting("Profiles/Alpha/Preferences.ini", "Playerlist Settings", "PBRefreshEnabled", "0");
    h.setting("Profiles/Beta/Preferences.ini", "Playerlist Settings", "PRefreshEnabled", "yes");
    frmMainSub* a = HubOf(modProfiles::OpenProfile("Alpha"));
    QVERIFY(a);
    QVERIFY(FieldsOf(a).ckPlayerlistPRefresh->isChecked());
    QVERIFY(!FieldsOf(a).ckPlayerlistPBRefresh->isChecked());
    frmMainSub* b = HubOf(modProfiles::OpenProfile("Beta"));
    QVERIFY(b);
    // No number: the switch stays as the new window has it.
    QCOMPARE(FieldsOf(b).ckPlayerlistPRefresh->isChecked(),
             FieldsOf(std::make_unique<frmMainSub>().get()).ckPlayerlistPRefresh->isChecked());
}

// The open window is what blocks a second opening. The refusal tells the admin why, returns
// nothing usable and adds no window.
void tst_ProfileOpen::aSecondOpenIsRefused() {
    Home h;
    h.profile("Alpha");
    QVERIFY(modProfiles::OpenProfile("Alpha"));
    // The answer has to be queued before the call, because the prompt comes up inside OpenProfile.
    h.prompts.answer(Prompt::Answer::Ok);
    QVERIFY(!modProfiles::OpenProfile("Alpha"));
    QCOMPARE(h.prompts.asked().size(), 1);
    QCOMPARE(h.prompts.last().text, QString("This profile is already open."));
    QCOMPARE(h.prompts.last().icon, Prompt::Icon::Information);
    QCOMPARE(h.main.ServerWindows().size(), 1);
    // Closing the window lets the profile be opened again.
    h.main.mdiArea()->closeAllSubWindows();
    // Waits until the closed window has left the list; before that the profile would still be
    // refused.
    QTRY_VERIFY(h.main.ServerWindows().isEmpty());
    QVERIFY(modProfiles::OpenProfile("Alpha"));
}

void tst_ProfileOpen::connectOnSelectAimsTheSocketsAtTheServer_data() {
    QTest::addColumn<QString>("value"); // "-": key missing
    QTest::addColumn<bool>("connects");
    QTest::newRow("1") << "1" << true;
    QTest::newRow("1.2 rounds to 1") << "1.2" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("no number") << "yes" << false;
    QTest::newRow("missing") << "-" << false;
}

// The switch is read from the general Preferences.ini, not from the profile's own. When it is on,
// opening the profile also starts the connection.
void tst_ProfileOpen::connectOnSelectAimsTheSocketsAtTheServer() {
    QFETCH(QString, value);
    QFETCH(bool, connects);
    Home h;
    FakeGameServer server;
    server.otherwise({FakeGameServer::Reply{"ok\n"}});
    h.profile("Alpha", "cod4", "secret", server.port());
    if (value != "-") h.setting("Preferences.ini", "Settings", "ConnectOnSelect", value);
    frmMainSub* w = HubOf(modProfiles::OpenProfile("Alpha"));
    QVERIFY(w);
    // State 1 means that the socket is open and 0 that it is closed. It is checked right after the
    // opening, before any reply can matter.
    QCOMPARE(w->Connection()->UDPClient->State(), connects ? 1 : 0);
    if (connects) {
        // Commands and queries use separate sockets, and both have to point at the server from the
        // profile.
        for (UdpSocket* s : {w->Connection()->UDPClient, w->Connection()->UDPQueries}) {
            QCOMPARE(s->RemoteHostIP(), QString("127.0.0.1"));
            QCOMPARE(s->RemotePort, server.port());
        }
        // The list settings are in place although the connection started before them.
        QCOMPARE(FieldsOf(w).txtPlayerlistPRefresh->text(), QString("30"));
        // The connect process asks its first query on its first tick.
        QVERIFY(server.waitForDatagrams(1, 2000));
        QCOMPARE(server.received().first().command, QByteArray("gamename"));
        QCOMPARE(server.received().first().password, QByteArray("secret"));
    } else {
        // The first query would come on a timer tick and not at once, so an empty list proves
        // something only after a wait.
        QTest::qWait(700);
        QVERIFY(server.received().isEmpty());
    }
}

// Joined to the Profiles path, "." and the empty name lead to that folder itself, ".." leads to
// its parent, and "a/b" leads one level too deep. None of them names a single folder directly
// inside Profiles.
void tst_ProfileOpen::namesOutsideTheProfilesFolderAreNotOpened_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("period") << ".";
    QTest::newRow("two periods") << "..";
    QTest::newRow("slash") << "a/b";
    QTest::newRow("empty") << "";
}

void tst_ProfileOpen::namesOutsideTheProfilesFolderAreNotOpened() {
    QFETCH(QString, name);
    Home h;
    // Only one folder level is made for a profile, so with Profiles missing a bad name might
    // create nothing by accident. With it in place, the comparison at the end means something.
    QVERIFY(QDir().mkpath(h.home.file("Profiles")));
    const QStringList before = h.entries("");
    // One answer for each of the two openings below; both paths have to refuse the name with a
    // prompt.
    h.prompts.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    QVERIFY(!modProfiles::OpenProfile(name));
    QVERIFY(!modProfiles::OpenProfileAtStartup(name));
    QCOMPARE(h.prompts.asked().size(), 2);
    QVERIFY(h.prompts.last().text.contains("cannot be used"));
    QVERIFY(h.main.ServerWindows().isEmpty());
    // Compares the whole home folder, so a file or folder made anywhere in it is found, not just
    // one inside Profiles.
    QCOMPARE(h.entries(""), before);
}

// Opening at startup does not ask whether the profile is already open, so two calls give two
// windows. It also takes over an empty game, where OpenProfile would leave the new window's tag
// alone.
void tst_ProfileOpen::startupOpenSkipsTheCheckAndSetsTheTagAlways() {
    Home h;
    h.profile("Alpha", "");
    QVERIFY(QDir().mkpath(h.home.file("Profiles/Alpha")));
    // The limits on stored settings apply on this path too: 9 is above the highest kick delay and
    // becomes 3, while a refresh time of 120 is in range and stays.
    h.setting("Profiles/Alpha/Preferences.ini", "Settings", "KickDelay", "9");
    h.setting("Profiles/Alpha/Preferences.ini", "Playerlist Settings", "PBRefreshTime", "120");
    frmMainSub* first = HubOf(modProfiles::OpenProfileAtStartup("Alpha"));
    frmMainSub* second = HubOf(modProfiles::OpenProfileAtStartup("Alpha"));
    // The windows must be two different objects, not the same one returned twice.
    QVERIFY(first && second && first != second);
    QVERIFY(h.prompts.asked().isEmpty());
    QCOMPARE(h.main.ServerWindows().size(), 2);
    for (frmMainSub* w : {first, second}) {
        QCOMPARE(w->windowTitle(), QString("Alpha"));
        QCOMPARE(w->Connection()->ProfileName(), QString("Alpha"));
        QCOMPARE(FieldsOf(w).txtServerRCON->text(), QString("secret"));
        QVERIFY(w->Connection()->Profile().game.isEmpty());
        QCOMPARE(FieldsOf(w).txtPlayerlistPBRefresh->text(), QString("120"));
        QCOMPARE(FieldsOf(w).txtPlayerlistPDelay->text(), QString("3"));
        QVERIFY(w->Connection()->Rights().ckAC_NextMapNotify);
        QCOMPARE(w->Connection()->Profile().adminControl, false);
    }
    // The profile folder is filled on this path as well, not just by OpenProfile.
    QVERIFY(QFileInfo(h.home.file("Profiles/Alpha/Logging.mdb")).isFile());
}

QTEST_MAIN(tst_ProfileOpen)
#include "tst_ProfileOpen.moc"
