// The Black Ops gametype dialog against the fake game server: what each of
// its 96 settings sends in the game's own datagram form, what it shows on
// opening and after a retrieval, its title, its frame without presets, and
// how the program opens and closes it.
#include "DialogFixture.h"
#include "GoldenSettings.h"
#include "core/DialogRegistry.h"
#include "core/modINIFile.h"
#include "dialogs/gametypes/frmDialogCoD7Gametype.h"
#include "server/frmMainSub.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace ServerVariables;
using GoldenSettings::CheckField;

namespace {

// Every setting as the dialog must have it, written out here by hand: the
// control, its label's caption (a check box: its own), its key (also the
// name the retrieval reads), whether it is a check box, and the retrieval
// step that fills it.
const CheckField kGolden[] = {
    {"txtDMScoreLimit", "Score limit:", "scr_dm_scorelimit", false, 1},
    {"txtDMScoreAssist", "Score assist:", "scr_dm_score_assist", false, 1},
    {"txtDMScoreDeath", "Score death:", "scr_dm_score_death", false, 1},
    {"txtDMScoreHeadshot", "Score headshot:", "scr_dm_score_headshot", false, 1},
    {"txtDMScoreKill", "Score kill:", "scr_dm_score_kill", false, 1},
    {"txtDMScoreSuicide", "Score suicide:", "scr_dm_score_suicide", false, 1},
    {"txtDMTimeLimit", "Time limit:", "scr_dm_timelimit", false, 1},
    {"txtDMRoundLimit", "Round limit:", "scr_dm_roundlimit", false, 1},
    {"txtDMLives", "Lives:", "scr_dm_numlives", false, 1},
    {"txtDMBonusLeader", "Bonus leader:", "scr_dm_bonus_leader", false, 1},
    {"txtDMPlayerRespawnDelay", "Player Respawn Delay:", "scr_dm_playerrespawndelay", false, 1},
    {"txtDMWaveRespawnDelay", "Wave Respawn Delay:", "scr_dm_waverespawndelay", false, 1},
    {"txtDMGloberBattleChatterProbability",
     "Global battlechatter probability:", "scr_dm_globalbattlechatterprobability", false, 1},
    {"txtTDMScoreLimit", "Score limit:", "scr_tdm_scorelimit", false, 3},
    {"txtTDMScoreAssist", "Score assist:", "scr_tdm_score_assist", false, 3},
    {"txtTDMScoreDeath", "Score death:", "scr_tdm_score_death", false, 3},
    {"txtTDMScoreHeadshot", "Score headshot:", "scr_tdm_score_headshot", false, 3},
    {"txtTDMScoreKill", "Score kill:", "scr_tdm_score_kill", false, 3},
    {"txtTDMScoreSuicide", "Score suicide:", "scr_tdm_score_suicide", false, 3},
    {"txtTDMTimeLimit", "Time limit:", "scr_tdm_timelimit", false, 3},
    {"txtTDMRoundLimit", "Round limit:", "scr_tdm_roundlimit", false, 3},
    {"txtTDMLives", "Lives:", "scr_tdm_numlives", false, 3},
    {"txtTDMBonusLeader", "Bonus leader:", "scr_tdm_bonus_leader", false, 3},
    {"txtTDMPlayerRespawnDelay", "Player Respawn Delay:", "scr_tdm_playerrespawndelay", false, 3},
    {"txtTDMWaveRespawnDelay", "Wave Respawn Delay:", "scr_tdm_waverespawndelay", false, 3},
    {"txtTDMGloberBattleChatterProbability",
     "Global battlechatter probability:", "scr_tdm_globalbattlechatterprobability", false, 3},
    {"txtSDScoreLimit", "Score limit:", "scr_sd_scorelimit", false, 5},
    {"txtSDTimeLimit", "Time limit:", "scr_sd_timelimit", false, 5},
    {"txtSDRoundLimit", "Round limit:", "scr_sd_roundlimit", false, 5},
    {"txtSDRoundSwitch", "Round switch:", "scr_sd_roundswitch", false, 5},
    {"txtSDLives", "Lives:", "scr_sd_numlives", false, 5},
    {"txtSDBombTimer", "Bomb timer:", "scr_sd_bombtimer", false, 5},
    {"txtSDPlantTime", "Plant time:", "scr_sd_planttime", false, 5},
    {"txtSDDefuseTime", "Defuse time:", "scr_sd_defusetime", false, 5},
    {"ckSDMultiBomb", "Multi bomb", "scr_sd_multibomb", true, 5},
    {"txtSDGameSpectateType", "Game spectate type:", "scr_sd_game_spectatetype", false, 5},
    {"txtSDPlayerRespawnDelay", "Player Respawn Delay:", "scr_sd_playerrespawndelay", false, 5},
    {"txtSDWaveRespawnDelay", "Wave Respawn Delay:", "scr_sd_waverespawndelay", false, 5},
    {"txtSDGloberBattleChatterProbability",
     "Global battlechatter probability:", "scr_sd_globalbattlechatterprobability", false, 5},
    {"txtDOMScoreLimit", "Score limit:", "scr_dom_scorelimit", false, 7},
    {"txtDOMTimeLimit", "Time limit:", "scr_dom_timelimit", false, 7},
    {"txtDOMRoundLimit", "Round limit:", "scr_dom_roundlimit", false, 7},
    {"txtDOMLives", "Lives:", "scr_dom_numlives", false, 7},
    {"txtDOMFlagCaptureTime", "Flag capture time:", "scr_dom_flagcapturetime", false, 7},
    {"txtDOMPlayerRespawnDelay", "Player Respawn Delay:", "scr_dom_playerrespawndelay", false, 7},
    {"txtDOMWaveRespawnDelay", "Wave Respawn Delay:", "scr_dom_waverespawndelay", false, 7},
    {"txtDOMGloberBattleChatterProbability",
     "Global battlechatter probability:", "scr_dom_globalbattlechatterprobability", false, 7},
    {"txtSABScoreLimit", "Score limit:", "scr_sab_scorelimit", false, 9},
    {"txtSABTimeLimit", "Time limit:", "scr_sab_timelimit", false, 9},
    {"txtSABRoundLimit", "Round limit:", "scr_sab_roundlimit", false, 9},
    {"txtSABRoundSwitch", "Round switch:", "scr_sab_roundswitch", false, 9},
    {"txtSABLives", "Lives:", "scr_sab_numlives", false, 9},
    {"txtSABBombTimer", "Bomb timer:", "scr_sab_bombtimer", false, 9},
    {"txtSABPlantTime", "Plant time:", "scr_sab_planttime", false, 9},
    {"txtSABDefuseTime", "Defuse time:", "scr_sab_defusetime", false, 9},
    {"ckSABHotPotato", "Hot Potato", "scr_sab_hotpotato", true, 9},
    {"txtSABPlayerRespawnDelay", "Player Respawn Delay:", "scr_sab_playerrespawndelay", false, 9},
    {"txtSABWaveRespawnDelay", "Wave Respawn Delay:", "scr_sab_waverespawndelay", false, 9},
    {"txtSABGloberBattleChatterProbability",
     "Global battlechatter probability:", "scr_sab_globalbattlechatterprobability", false, 9},
    {"txtKOTHScoreLimit", "Score limit:", "scr_koth_scorelimit", false, 11},
    {"txtKOTHTimeLimit", "Time limit:", "scr_koth_timelimit", false, 11},
    {"txtKOTHRoundLimit", "Round limit:", "scr_koth_roundlimit", false, 11},
    {"txtKOTHRoundSwitch", "Round switch:", "scr_koth_roundswitch", false, 11},
    {"txtKOTHLives", "Lives:", "scr_koth_numlives", false, 11},
    {"txtKOTHPlayerRespawnDelay", "Player Respawn Delay:", "scr_koth_playerrespawndelay", false, 11},
    {"txtKOTHWaveRespawnDelay", "Wave Respawn Delay:", "scr_koth_waverespawndelay", false, 11},
    {"txtKOTHGloberBattleChatterProbability",
     "Global battlechatter probability:", "scr_koth_globalbattlechatterprobability", false, 11},
    {"txtKOTHAutoDestroyTime", "Auto-destroy time:", "koth_autodestroytime", false, 13},
    {"txtKOTHSpawnTime", "Spawn time:", "koth_spawntime", false, 13},
    {"txtKOTHKothMode", "KOTH mode:", "koth_kothmode", false, 13},
    {"txtKOTHCaptureTime", "Capture time:", "koth_capturetime", false, 13},
    {"txtKOTHDestroyTime", "Destroy time:", "koth_destroytime", false, 13},
    {"txtKOTHDelayPlayer", "Delay player:", "koth_delayPlayer", false, 13},
    {"txtKOTHSpawnDelay", "Spawn delay:", "koth_spawnDelay", false, 13},
    {"txtDEMScoreLimit", "Score limit:", "scr_dem_scorelimit", false, 15},
    {"txtDEMTimeLimit", "Time limit:", "scr_dem_timelimit", false, 15},
    {"txtDEMRoundLimit", "Round limit:", "scr_dem_roundlimit", false, 15},
    {"txtDEMRoundSwitch", "Round switch:", "scr_dem_roundswitch", false, 15},
    {"txtDEMExtraTime", "Extra time:", "scr_dem_extratime", false, 15},
    {"txtDEMLives", "Lives:", "scr_dem_numlives", false, 15},
    {"txtDEMBombTimer", "Bomb timer:", "scr_dem_bombtimer", false, 15},
    {"txtDEMPlantTime", "Plant time:", "scr_dem_planttime", false, 15},
    {"txtDEMDefuseTime", "Defuse time:", "scr_dem_defusetime", false, 15},
    {"txtDEMGloberBattleChatterProbability",
     "Global battlechatter probability:", "scr_dem_globalbattlechatterprobability", false, 15},
    {"txtCTFScoreLimit", "Score limit:", "scr_ctf_scorelimit", false, 17},
    {"txtCTFTimeLimit", "Time limit:", "scr_ctf_timelimit", false, 17},
    {"txtCTFRoundLimit", "Round limit:", "scr_ctf_roundlimit", false, 17},
    {"txtCTFRoundSwitch", "Round switch:", "scr_ctf_roundswitch", false, 17},
    {"txtCTFLives", "Lives:", "scr_ctf_numlives", false, 17},
    {"ckCTFShowEnemyCarrier", "Show enemy carrier on radar", "scr_ctf_enemycarriervisible", true, 17},
    {"txtCTFFlagRespawnTime", "Flag respawn time:", "scr_ctf_flagrespawntime", false, 17},
    {"txtCTFIdleFlagReturnTime", "Idle flag return time:", "scr_ctf_idleflagreturntime", false, 17},
    {"ckCTFTouchReturn", "Touch return", "scr_ctf_touchreturn", true, 17},
    {"txtCTFPlayerRespawnDelay", "Player Respawn Delay:", "scr_ctf_playerrespawndelay", false, 17},
    {"txtCTFWaveRespawnDelay", "Wave Respawn Delay:", "scr_ctf_waverespawndelay", false, 17},
    {"txtCTFGloberBattleChatterProbability",
     "Global battlechatter probability:", "scr_ctf_globalbattlechatterprobability", false, 17},
};

constexpr int kRows = int(std::size(kGolden));

const QStringList kTabs{"FFA", "TDM", "SD", "DOM", "SAB", "KOTH", "DEM", "CTF"};

const QList<QByteArray> kListings{"dvarlist scr_dm",  "dvarlist scr_tdm", "dvarlist scr_sd",
                                  "dvarlist scr_dom", "dvarlist scr_sab", "dvarlist scr_koth",
                                  "dvarlist koth",    "dvarlist scr_dem", "dvarlist scr_ctf"};

const QString kAsked = "Some changes aren't send to the server yet.\r\nDo you want to apply them now?";

int row(const char* control) {
    for (int i = 0; i < kRows; ++i)
        if (QLatin1String(kGolden[i].control) == QLatin1String(control)) return i;
    return -1;
}

// The value the fake server lists for row i; "1" for a check box, which
// opens unticked.
QByteArray listedValue(int i) {
    return kGolden[i].checkBox ? QByteArray("1") : QByteArray::number(700 + i);
}

// The listing a parse step reads: one line per name, the value in double
// quotes, the flag columns before every second name.
QByteArray listing(int step) {
    QByteArray text;
    for (int i = 0; i < kRows; ++i)
        if (kGolden[i].step == step)
            text += QByteArray(i % 2 ? "S     A " : "") + kGolden[i].key + " \"" + listedValue(i) + "\"\n";
    return text + "\n";
}

// The nine listings; the TDM one in two datagrams, the second late but
// inside its tick.
void scriptServer(FakeGameServer& server) {
    for (int s = 0; s < int(kListings.size()); ++s) {
        const QByteArray text = listing(2 * s + 1);
        if (s == 1)
            server.on(kListings[s], QList<FakeGameServer::Reply>{{text.left(50), 20}, {text.mid(50), 90}});
        else
            server.on(kListings[s], text);
    }
}

struct Fixture : DialogFixture<frmDialogCoD7Gametype> {
    explicit Fixture(bool connect = true) : DialogFixture(connect, QStringLiteral("cod7")) {}
    void writeProfilePreferences(const QString& folder, const QByteArray& text) {
        f.home.write(folder + QStringLiteral("/Preferences.ini"), text);
    }
    void chooseLanguage(const QByteArray& file) {
        f.home.write("Lang/Deutsch.ini", file);
        modINIFile::WriteIniValue(f.home.file("Preferences.ini"), "Settings", "Lang", "Deutsch");
    }
};

} // namespace

class tst_frmDialogCoD7Gametype : public QObject {
    Q_OBJECT
private slots:
    void everyRowSendsItsKeyAndValueInTheGamesForm();
    void typedAndClickedChangesSendWhatTheControlShows_data();
    void typedAndClickedChangesSendWhatTheControlShows();
    void opensEmpty_data();
    void opensEmpty();
    void retrievalListsNineTimesAndFillsEveryControl();
    void retrievalCases_data();
    void retrievalCases();
    void retrieveByHandOverAdminControlShowsOneBoxAtATime();
    void titleComesFromTheLanguageFile_data();
    void titleComesFromTheLanguageFile();
    void senderPacesThreeChangesOnThreeTabs();
    void okAsksCancelDoesNotAndThereAreNoPresets();
};

void tst_frmDialogCoD7Gametype::everyRowSendsItsKeyAndValueInTheGamesForm() {
    Fixture t;
    t.open();
    QCOMPARE(t.dialog->objectName(), QString("frmDialogCoD7Gametype"));
    QCOMPARE(t.dialog->windowTitle(), QString("Call of Duty: BO"));
    QCOMPARE(t.dialog->tc1->objectName(), QString("TabControl1"));
    QStringList tabs;
    for (int i = 0; i < t.dialog->tc1->count(); ++i) {
        tabs << t.dialog->tc1->tabText(i);
        QCOMPARE(t.dialog->tc1->widget(i)->objectName(), QString("TabControlPage%1").arg(i + 1));
    }
    QCOMPARE(tabs, kTabs);
    QCOMPARE(t.dialog->pbGetServerInfo->maximum(), 17);
    int keys = 0;
    for (const Setting& s : t.dialog->descriptor.settings)
        keys += s.key ? 1 : 0;
    QCOMPARE(keys, kRows);

    const QHash<QByteArray, QByteArray> chosen{{"scr_dm_numlives", "3"},
                                               {"koth_delayPlayer", "5"},
                                               {"scr_sd_game_spectatetype", "1"},
                                               {"scr_dom_numlives", ""},
                                               {"scr_dem_extratime", "a b"}};
    QList<QByteArray> expected;
    QList<int> perPage(kTabs.size());
    for (int i = 0; i < kRows; ++i) {
        const CheckField& g = kGolden[i];
        QWidget* control = t.c(g.control);
        QVERIFY2(control, g.control);
        for (int p = 0; p < t.dialog->tc1->count(); ++p)
            if (t.dialog->tc1->widget(p)->isAncestorOf(control)) ++perPage[p];
        QByteArray value;
        if (!g.checkBox) {
            QVERIFY2(qobject_cast<QLineEdit*>(control), g.control);
            auto* label = t.dialog->findChild<QLabel*>(QString(g.control).replace(0, 3, "lbl"));
            QVERIFY2(label, g.control);
            QCOMPARE(label->text(), QString::fromLatin1(g.caption));
            value = chosen.value(g.key, QByteArray::number(i + 1));
            t.edit(g.control)->setText(QString::fromLatin1(value));
        } else {
            auto* box = qobject_cast<QCheckBox*>(control);
            QVERIFY2(box, g.control);
            QCOMPARE(box->text(), QString::fromLatin1(g.caption));
            box->setChecked(QByteArray(g.key) == "scr_ctf_enemycarriervisible");
            value = box->isChecked() ? "1" : "0";
        }
        t.dialog->SendQueuedSetting(QLatin1String(g.key));
        expected << QByteArray(g.key) + ' ' + value;
    }
    QCOMPARE(perPage, QList<int>({13, 13, 13, 8, 12, 15, 10, 12}));
    // Sent at once, they leave as the server's queue lets them.
    QVERIFY(t.f.settle());
    QVERIFY(t.f.server.waitForDatagrams(kRows, 8000));
    QCOMPARE(t.f.server.commands(), expected);
    for (const FakeGameServer::Received& r : t.f.server.received())
        QVERIFY2(r.rcon && r.cod7Form, r.command.constData());
    for (const char* sent : {"scr_dm_numlives 3", "koth_delayPlayer 5", "scr_sd_game_spectatetype 1",
                             "scr_ctf_enemycarriervisible 1", "scr_dom_numlives ", "scr_dem_extratime a b"})
        QVERIFY2(expected.contains(sent), sent);
    for (const char* stranger : {"koth_delayplayer", "koth_destroy", "SCR_DM_SCORELIMIT"})
        t.dialog->SendQueuedSetting(QLatin1String(stranger));
    QTest::qWait(100);
    QCOMPARE(t.f.server.commands().size(), kRows);
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

void tst_frmDialogCoD7Gametype::typedAndClickedChangesSendWhatTheControlShows_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");   // into the box; null: one arrow key
    QTest::addColumn<int>("clicks");      // a check box
    QTest::addColumn<QByteArray>("sent"); // the key alone: nothing is sent; the key and a blank: no change
    QTest::newRow("delay player typed") << "txtKOTHDelayPlayer"
                                        << "5" << 0 << QByteArray("koth_delayPlayer 5");
    QTest::newRow("an arrow key in an empty box")
        << "txtDOMLives" << QString() << 0 << QByteArray("scr_dom_numlives ");
    // The box refuses the blanks.
    QTest::newRow("blanks as typed") << "txtSDGameSpectateType"
                                     << " 1 " << 0 << QByteArray("scr_sd_game_spectatetype 1");
    QTest::newRow("enemy carrier ticked")
        << "ckCTFShowEnemyCarrier" << QString() << 1 << QByteArray("scr_ctf_enemycarriervisible 1");
    QTest::newRow("touch return clicked twice")
        << "ckCTFTouchReturn" << QString() << 2 << QByteArray("scr_ctf_touchreturn 0");
}

void tst_frmDialogCoD7Gametype::typedAndClickedChangesSendWhatTheControlShows() {
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(int, clicks);
    QFETCH(QByteArray, sent);
    Fixture t;
    t.open();
    const QByteArray name = control.toLatin1();
    if (QLineEdit* edit = t.edit(name)) {
        t.showPageOf(edit);
        QTest::keyClick(edit, Qt::Key_End);
        if (!typed.isNull()) t.type(name, typed);
    } else {
        for (int i = 0; i < clicks; ++i)
            t.clickBox(name);
    }
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{QString::fromLatin1(sent.split(' ').first())});
    QVERIFY(t.applyStepped());
    QVERIFY(t.dialog->isEnabled());
    if (sent.endsWith(' ')) {
        // The box shows what it showed: no change, nothing goes and nothing stays queued.
        t.f.settle();
        QVERIFY(t.f.server.commands().isEmpty());
        QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
        return;
    }
    if (!sent.contains(' ')) {
        // A box without a number sends nothing: its key waits, the box is red.
        t.f.settle();
        QVERIFY(t.f.server.commands().isEmpty());
        QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{QString::fromLatin1(sent)});
        QCOMPARE(t.edit(name)->palette().color(QPalette::Base), QColor(192, 0, 0));
        QVERIFY(t.dialog->lblDialogState->text().startsWith("Not a number: "));
        return;
    }
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{sent});
}

void tst_frmDialogCoD7Gametype::opensEmpty_data() {
    QTest::addColumn<int>("window"); // 0 not connected, 1 connected without auto-retrieval, 2 no window
    QTest::newRow("over noco") << 0;
    QTest::newRow("connected") << 1;
    QTest::newRow("without a server window") << 2;
}

void tst_frmDialogCoD7Gametype::opensEmpty() {
    QFETCH(int, window);
    Fixture t(window == 1);
    if (window == 0) t.writeProfilePreferences("Profiles/Test", "[Dialogs]\r\nRetrieveWhenDialog=1\r\n");
    t.open(window == 2 ? nullptr : t.f.window);
    for (const CheckField& g : kGolden)
        QCOMPARE(Shown(t.c(g.control)), QString(g.checkBox ? "0" : ""));
    QCOMPARE(t.dialog->lblWindowTitle->text(), QString("Gametype"));
    QVERIFY(!t.dialog->Retrieving());
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    QVERIFY(!t.dialog->cmdApply->isEnabled());
    QCOMPARE(t.dialog->cmdGetServerInfo->isEnabled(), window == 1);
    QTest::qWait(300);
    QVERIFY(t.f.server.received().isEmpty());
}

void tst_frmDialogCoD7Gametype::retrievalListsNineTimesAndFillsEveryControl() {
    Fixture t;
    scriptServer(t.f.server);
    t.open();
    // A key queued before the retrieval stays and sends the server's value.
    t.clickBox("ckSABHotPotato");
    QList<int> progress;
    connect(t.dialog->pbGetServerInfo, &QProgressBar::valueChanged, [&](int v) { progress << v; });
    t.f.window->txtConsole->setPlainText("before");
    const qint64 started = t.f.server.elapsed();
    QTest::mouseClick(t.dialog->cmdGetServerInfo, Qt::LeftButton);
    QVERIFY(t.dialog->Retrieving());
    QVERIFY(!t.dialog->isEnabled());
    QVERIFY(t.waitRetrieved());
    const qint64 back = t.f.server.elapsed() - started;

    QCOMPARE(t.f.server.commands(), kListings);
    const auto& r = t.f.server.received();
    for (int i = 0; i < r.size(); ++i) {
        const qint64 at = r[i].atMs - started;
        QVERIFY2(at >= i * 540 && at < i * 1000 + 2000, qPrintable(QString::number(at)));
        QVERIFY(r[i].cod7Form);
    }
    QVERIFY2(back >= 4590 && back < 12000, qPrintable(QString::number(back)));
    for (int i = 0; i < kRows; ++i)
        QCOMPARE(Shown(t.c(kGolden[i].control)), QString::fromLatin1(listedValue(i)));
    QCOMPARE(progress, QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 0}));
    QVERIFY(!t.dialog->pbGetServerInfo->isVisible());
    QVERIFY(t.dialog->isEnabled());
    QVERIFY(t.dialog->cmdOK->isVisible());
    QVERIFY(t.dialog->lblDialogState->text().isEmpty());
    // The console keeps what it showed: the retrieval reads on its own channel.
    QCOMPARE(t.f.window->txtConsole->toPlainText(), QString("before"));
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{"scr_sab_hotpotato"});

    t.f.server.clearReceived();
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->cmdApply->isEnabled(); }, 1000));
    // The send pacing has a test of its own: this Apply is stepped.
    QVERIFY(t.applyStepped());
    QVERIFY(t.dialog->isEnabled());
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{"scr_sab_hotpotato 1"});
}

void tst_frmDialogCoD7Gametype::retrievalCases_data() {
    QTest::addColumn<QByteArray>("command");  // the listing answered otherwise
    QTest::addColumn<QByteArray>("answer");   // empty: the fixture's own, edited below
    QTest::addColumn<QByteArrayList>("edit"); // pairs: replace the first by the second
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<QStringList>("expect"); // control=shown
    QTest::addColumn<QString>("notRead");
    const int destroy = row("txtKOTHDestroyTime"), autoDestroy = row("txtKOTHAutoDestroyTime");
    QTest::newRow("TDM boxes take the scr_tdm lines")
        << QByteArray("dvarlist scr_tdm") << QByteArray() << QByteArrayList{} << 0
        << QStringList{QString("txtTDMScoreLimit=%1").arg(700 + row("txtTDMScoreLimit")),
                       QString("txtDMScoreLimit=%1").arg(700 + row("txtDMScoreLimit"))}
        << QString();
    QTest::newRow("destroy time listed before auto-destroy time")
        << QByteArray("dvarlist koth")
        << QByteArray("koth_destroytime \"11\"\nkoth_autodestroytime \"61\"\nkoth_spawntime \"5\"\n")
        << QByteArrayList{} << 0
        << QStringList{"txtKOTHDestroyTime=11", "txtKOTHAutoDestroyTime=61", "txtKOTHSpawnTime=5"}
        << QString("Not read from the server: koth_kothmode, koth_capturetime, koth_delayPlayer, "
                   "koth_spawnDelay");
    QTest::newRow("auto-destroy time before destroy time")
        << QByteArray("dvarlist koth") << QByteArray() << QByteArrayList{} << 0
        << QStringList{QString("txtKOTHDestroyTime=%1").arg(700 + destroy),
                       QString("txtKOTHAutoDestroyTime=%1").arg(700 + autoDestroy)}
        << QString();
    QTest::newRow("scr_koth spawn time beside koth spawn time")
        << QByteArray("dvarlist scr_koth") << QByteArray()
        << QByteArrayList{"\n\n", "\nscr_koth_spawntime \"99\"\n\n"} << 0
        << QStringList{QString("txtKOTHSpawnTime=%1").arg(700 + row("txtKOTHSpawnTime"))} << QString();
    QTest::newRow("scr_koth spawn time alone")
        << QByteArray("dvarlist koth") << QByteArray("scr_koth_spawntime \"99\"\n") << QByteArrayList{} << 0
        << QStringList{"txtKOTHSpawnTime=", "txtKOTHCaptureTime="}
        << QString("Not read from the server: koth_autodestroytime, koth_spawntime, koth_kothmode, "
                   "koth_capturetime, koth_destroytime, koth_delayPlayer, koth_spawnDelay");
    // The servers ignore a name's case and list it as it was first set
    // ("set koth_spawndelay 45").
    QTest::newRow("spawn delay in lower case")
        << QByteArray("dvarlist koth") << QByteArray() << QByteArrayList{"koth_spawnDelay", "koth_spawndelay"}
        << 0 << QStringList{QString("txtKOTHSpawnDelay=%1").arg(700 + row("txtKOTHSpawnDelay"))} << QString();
    for (const char* value : {"2", "true", ""})
        QTest::newRow(qPrintable(QString("hot potato \"%1\"").arg(value)))
            << QByteArray("dvarlist scr_sab") << QByteArray()
            << QByteArrayList{"scr_sab_hotpotato \"1\"", "scr_sab_hotpotato \"" + QByteArray(value) + "\""}
            << 0 << QStringList{"ckSABHotPotato=0"} << QString("Not read from the server: scr_sab_hotpotato");
    QTest::newRow("SD late") << QByteArray("dvarlist scr_sd") << QByteArray() << QByteArrayList{} << 700
                             << QStringList{"txtSDScoreLimit=", "ckSDMultiBomb=0",
                                            QString("txtDOMScoreLimit=%1").arg(700 + row("txtDOMScoreLimit"))}
                             << QString("Not read from the server: scr_sd_scorelimit, scr_sd_timelimit, "
                                        "scr_sd_roundlimit, scr_sd_roundswitch, scr_sd_numlives, "
                                        "scr_sd_bombtimer, scr_sd_planttime, scr_sd_defusetime, "
                                        "scr_sd_multibomb, scr_sd_game_spectatetype, "
                                        "scr_sd_playerrespawndelay, scr_sd_waverespawndelay, "
                                        "scr_sd_globalbattlechatterprobability");
}

void tst_frmDialogCoD7Gametype::retrievalCases() {
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArrayList, edit);
    QFETCH(int, delayMs);
    QFETCH(QStringList, expect);
    QFETCH(QString, notRead);
    Fixture t;
    scriptServer(t.f.server);
    if (answer.isEmpty()) {
        answer = listing(2 * int(kListings.indexOf(command)) + 1);
        for (int i = 0; i + 1 < edit.size(); i += 2) {
            QVERIFY2(answer.contains(edit[i]), edit[i].constData());
            answer.replace(edit[i], edit[i + 1]);
        }
    }
    t.f.server.on(command, QList<FakeGameServer::Reply>{{answer, delayMs}});
    t.open();
    QVERIFY(t.retrieveStepped());
    QCOMPARE(t.f.server.commands(), kListings);
    for (const QString& e : expect)
        QCOMPARE(Shown(t.dialog->Control(e.section('=', 0, 0))), e.section('=', 1));
    QCOMPARE(t.dialog->lblDialogState->text(), notRead);
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

void tst_frmDialogCoD7Gametype::retrieveByHandOverAdminControlShowsOneBoxAtATime() {
    SlowPrompts prompts;
    prompts.answer(Prompt::Answer::Ok);
    Fixture t(false);
    scriptServer(t.f.server);
    t.f.asAdminControl("secret", "none", {"status"});
    t.f.window->lblProfile = "Test (LIMITED CONTROL)";
    t.f.connectSockets();
    t.open();
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->cmdGetServerInfo->isEnabled(); }, 1000));
    // Stepped: each box still stays open a while, and as the next tick is
    // only armed once a box has closed, a second box would show here too.
    QVERIFY(t.retrieveStepped());
    QTest::qWait(200);
    QVERIFY(t.f.server.commands().isEmpty());
    // The first refused listing ends the retrieval: its box is the only one.
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.most, 1);
    QVERIFY2(prompts.asked()[0].text.endsWith(QString::fromLatin1(kListings[0])),
             qPrintable(prompts.asked()[0].text));
    QVERIFY(t.dialog->isEnabled());
    QCOMPARE(t.edit("txtDMScoreLimit")->text(), QString());
}

void tst_frmDialogCoD7Gametype::titleComesFromTheLanguageFile_data() {
    QTest::addColumn<QByteArray>("language"); // the language file; empty: English
    QTest::addColumn<QString>("title");
    QTest::newRow("English") << QByteArray() << "Gametype";
    QTest::newRow("the file's title") << QByteArray("[General]\r\nGametype=Spieltyp\r\n"
                                                    "[frmDialogCoD7Gametype]\r\nlblWindowTitle=Falsch\r\n"
                                                    "TabControl17=Flagge\r\n")
                                      << "Spieltyp";
    QTest::newRow("a file without it") << QByteArray("[General]\r\nOther=1\r\n") << "";
}

void tst_frmDialogCoD7Gametype::titleComesFromTheLanguageFile() {
    QFETCH(QByteArray, language);
    QFETCH(QString, title);
    Fixture t;
    if (!language.isEmpty()) t.chooseLanguage(language);
    t.open();
    QCOMPARE(t.dialog->lblWindowTitle->text(), title);
    if (title == "Spieltyp") QCOMPARE(t.dialog->tc1->tabText(7), QString("Flagge"));
}

void tst_frmDialogCoD7Gametype::senderPacesThreeChangesOnThreeTabs() {
    Fixture t;
    t.open();
    t.type("txtDEMBombTimer", "45");
    t.type("txtDMTimeLimit", "10");
    t.clickBox("ckSDMultiBomb");
    t.type("txtDEMBombTimer", "0");
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(),
             QStringList({"scr_dem_bombtimer", "scr_dm_timelimit", "scr_sd_multibomb"}));
    const qint64 started = t.f.server.elapsed();
    QTest::mouseClick(t.dialog->cmdApply, Qt::LeftButton);
    QVERIFY(!t.dialog->isEnabled());
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->isEnabled(); }, 6000));
    const qint64 back = t.f.server.elapsed() - started;
    QCOMPARE(t.f.server.commands(),
             QList<QByteArray>({"scr_dem_bombtimer 450", "scr_dm_timelimit 10", "scr_sd_multibomb 1"}));
    const auto& r = t.f.server.received();
    for (int i = 0; i < 3; ++i) {
        const qint64 at = r[i].atMs - started;
        QVERIFY2(at >= i * 540 && at < i * 1000 + 1500, qPrintable(QString::number(at)));
    }
    QVERIFY2(back >= 1620 && back < 4500, qPrintable(QString::number(back)));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    QTest::qWait(300);
    QVERIFY(!t.dialog->cmdApply->isEnabled());
}

void tst_frmDialogCoD7Gametype::okAsksCancelDoesNotAndThereAreNoPresets() {
    PromptScript prompts;
    Fixture t;
    t.open();
    // No menu to reach Save or Load, and the two do nothing if called.
    QVERIFY(!t.dialog->menuBar->isVisible());
    QVERIFY(!t.dialog->mnuSave->isEnabled());
    QVERIFY(!t.dialog->mnuLoad->isEnabled());
    t.edit("txtDMScoreLimit")->setText("30");
    t.dialog->mnuSave_Click();
    t.dialog->mnuLoad_Click();
    QVERIFY(!QFile::exists(t.f.home.file("Profiles/Test/FormData/FormData.ini")));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    QVERIFY(prompts.asked().isEmpty());

    // Cancel never asks.
    t.type("txtDMScoreLimit", "0");
    QTest::mouseClick(t.dialog->cmdCancel, Qt::LeftButton);
    QVERIFY(!t.dialog->isVisible());
    QVERIFY(prompts.asked().isEmpty());

    // No closes unsent.
    t.open();
    t.type("txtDMScoreLimit", "7");
    prompts.answer(Prompt::Answer::No);
    QTest::mouseClick(t.dialog->cmdOK, Qt::LeftButton);
    QCOMPARE(prompts.last().text, kAsked);
    QCOMPARE(prompts.last().icon, Prompt::Icon::Information);
    QVERIFY(!t.dialog->isVisible());

    // Yes sends and stays.
    t.open();
    t.type("txtDMScoreLimit", "8");
    prompts.answer(Prompt::Answer::Yes);
    QTest::mouseClick(t.dialog->cmdOK, Qt::LeftButton);
    QCOMPARE(prompts.asked().size(), 2);
    QVERIFY(t.dialog->isVisible());
    QVERIFY(t.stepRun());
    QVERIFY(t.dialog->isEnabled());
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{"scr_dm_scorelimit 8"});
}

QTEST_MAIN(tst_frmDialogCoD7Gametype)
#include "tst_frmDialogCoD7Gametype.moc"
