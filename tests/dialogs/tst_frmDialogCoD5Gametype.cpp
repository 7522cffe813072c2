// The World at War gametype dialog against the fake game server: what each
// of its 91 settings sends, what it shows on opening and after a retrieval
// of ten listings and two single queries, the paced sender, the frame, and
// how the program opens and closes it.
#include "DialogFixture.h"
#include "GoldenSettings.h"
#include "core/DialogRegistry.h"
#include "dialogs/gametypes/frmDialogCoD5Gametype.h"
#include "server/frmMainSub.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace ServerVariables;
using GoldenSettings::NamedField;

namespace {

// Every setting as the dialog must have it, written out here by hand: the
// control, its label's caption (a check box: its own), its key, the text it
// shows on opening (nullptr: a check box, with its state beside it), the
// retrieval step that fills it and the name that step reads.
const NamedField kGolden[] = {
    {"txtDMScoreLimit", "Score limit:", "scr_dm_scorelimit", "150", false, 1, "scr_dm_scorelimit"},
    {"txtDMTimeLimit", "Time limit:", "scr_dm_timelimit", "10", false, 1, "scr_dm_timelimit"},
    {"txtDMRoundLimit", "Round limit:", "scr_dm_roundlimit", "1", false, 1, "scr_dm_roundlimit"},
    {"txtDMLives", "Lives:", "scr_dm_numlives", "0", false, 1, "scr_dm_numlives"},
    {"txtDMPlayerRespawnDelay", "Player Respawn Delay:", "scr_dm_playerrespawndelay", "0", false, 1,
     "scr_dm_playerrespawndelay"},
    {"txtDMWaveRespawnDelay", "Wave Respawn Delay:", "scr_dm_waverespawndelay", "0", false, 1,
     "scr_dm_waverespawndelay"},
    {"txtDMGloberBattleChatterProbability", "Global battlechatter probability:",
     "scr_dm_globalbattlechatterprobability", "100", false, 1, "scr_dm_globalbattlechatterprobability"},
    {"txtTDMScoreLimit", "Score limit:", "scr_tdm_scorelimit", "750", false, 3, "scr_tdm_scorelimit"},
    {"txtTDMTimeLimit", "Time limit:", "scr_tdm_timelimit", "10", false, 3, "scr_tdm_timelimit"},
    {"txtTDMRoundLimit", "Round limit:", "scr_tdm_roundlimit", "1", false, 3, "scr_tdm_roundlimit"},
    {"txtTDMLives", "Lives:", "scr_tdm_numlives", "0", false, 3, "scr_tdm_numlives"},
    {"txtTDMPlayerRespawnDelay", "Player Respawn Delay:", "scr_tdm_playerrespawndelay", "0", false, 3,
     "scr_tdm_playerrespawndelay"},
    {"txtTDMWaveRespawnDelay", "Wave Respawn Delay:", "scr_tdm_waverespawndelay", "0", false, 3,
     "scr_tdm_waverespawndelay"},
    {"txtTDMGloberBattleChatterProbability", "Global battlechatter probability:",
     "scr_tdm_globalbattlechatterprobability", "0", false, 3, "scr_tdm_globalbattlechatterprobability"},
    {"txtSDScoreLimit", "Score limit:", "scr_sd_scorelimit", "4", false, 5, "scr_sd_scorelimit"},
    {"txtSDTimeLimit", "Time limit:", "scr_sd_timelimit", "2.5", false, 5, "scr_sd_timelimit"},
    {"txtSDRoundLimit", "Round limit:", "scr_sd_roundlimit", "0", false, 5, "scr_sd_roundlimit"},
    {"txtSDRoundSwitch", "Round switch:", "scr_sd_roundswitch", "3", false, 5, "scr_sd_roundswitch"},
    {"txtSDLives", "Lives:", "scr_sd_numlives", "1", false, 5, "scr_sd_numlives"},
    {"txtSDBombTimer", "Bomb timer:", "scr_sd_bombtimer", "45", false, 5, "scr_sd_bombtimer"},
    {"txtSDPlantTime", "Plant time:", "scr_sd_planttime", "5", false, 5, "scr_sd_planttime"},
    {"txtSDDefuseTime", "Defuse time:", "scr_sd_defusetime", "5", false, 5, "scr_sd_defusetime"},
    {"ckSDMultiBomb", "Multi bomb", "scr_sd_multibomb", nullptr, false, 5, "scr_sd_multibomb"},
    {"txtSDPlayerRespawnDelay", "Player Respawn Delay:", "scr_sd_playerrespawndelay", "0", false, 5,
     "scr_sd_playerrespawndelay"},
    {"txtSDWaveRespawnDelay", "Wave Respawn Delay:", "scr_sd_waverespawndelay", "0", false, 5,
     "scr_sd_waverespawndelay"},
    {"txtSDGloberBattleChatterProbability", "Global battlechatter probability:",
     "scr_sd_globalbattlechatterprobability", "0", false, 5, "scr_sd_globalbattlechatterprobability"},
    {"txtDOMScoreLimit", "Score limit:", "scr_dom_scorelimit", "200", false, 7, "scr_dom_scorelimit"},
    {"txtDOMTimeLimit", "Time limit:", "scr_dom_timelimit", "0", false, 7, "scr_dom_timelimit"},
    {"txtDOMRoundLimit", "Round limit:", "scr_dom_roundlimit", "1", false, 7, "scr_dom_roundlimit"},
    {"txtDOMLives", "Lives:", "scr_dom_numlives", "0", false, 7, "scr_dom_numlives"},
    {"txtDOMPlayerRespawnDelay", "Player Respawn Delay:", "scr_dom_playerrespawndelay", "0", false, 7,
     "scr_dom_playerrespawndelay"},
    {"txtDOMWaveRespawnDelay", "Wave Respawn Delay:", "scr_dom_waverespawndelay", "0", false, 7,
     "scr_dom_waverespawndelay"},
    {"txtDOMGloberBattleChatterProbability", "Global battlechatter probability:",
     "scr_dom_globalbattlechatterprobability", "0", false, 7, "scr_dom_globalbattlechatterprobability"},
    {"txtSABScoreLimit", "Score limit:", "scr_sab_scorelimit", "1", false, 9, "scr_sab_scorelimit"},
    {"txtSABTimeLimit", "Time limit:", "scr_sab_timelimit", "20", false, 9, "scr_sab_timelimit"},
    {"txtSABRoundLimit", "Round limit:", "scr_sab_roundlimit", "0", false, 9, "scr_sab_roundlimit"},
    {"txtSABRoundSwitch", "Round switch:", "scr_sab_roundswitch", "1", false, 9, "scr_sab_roundswitch"},
    {"txtSABLives", "Lives:", "scr_sab_numlives", "0", false, 9, "scr_sab_numlives"},
    {"txtSABBombTimer", "Bomb timer:", "scr_sab_bombtimer", "30", false, 9, "scr_sab_bombtimer"},
    {"txtSABPlantTime", "Plant time:", "scr_sab_planttime", "2.5", false, 9, "scr_sab_planttime"},
    {"txtSABDefuseTime", "Defuse time:", "scr_sab_defusetime", "5", false, 9, "scr_sab_defusetime"},
    {"ckSABHotPotato", "Hot Potato", "scr_sab_hotpotato", nullptr, false, 9, "scr_sab_hotpotato"},
    {"txtSABPlayerRespawnDelay", "Player Respawn Delay:", "scr_sab_playerrespawndelay", "7.5", false, 9,
     "scr_sab_playerrespawndelay"},
    {"txtSABWaveRespawnDelay", "Wave Respawn Delay:", "scr_sab_waverespawndelay", "0", false, 9,
     "scr_sab_waverespawndelay"},
    {"txtSABGloberBattleChatterProbability", "Global battlechatter probability:",
     "scr_sab_globalbattlechatterprobability", "0", false, 9, "scr_sab_globalbattlechatterprobability"},
    {"txtKOTHScoreLimit", "Score limit:", "scr_koth_scorelimit", "250", false, 11, "scr_koth_scorelimit"},
    {"txtKOTHTimeLimit", "Time limit:", "scr_koth_timelimit", "15", false, 11, "scr_koth_timelimit"},
    {"txtKOTHRoundLimit", "Round limit:", "scr_koth_roundlimit", "1", false, 11, "scr_koth_roundlimit"},
    {"txtKOTHRoundSwitch", "Round switch:", "scr_koth_roundswitch", "1", false, 11, "scr_koth_roundswitch"},
    {"txtKOTHLives", "Lives:", "scr_koth_numlives", "0", false, 11, "scr_koth_numlives"},
    {"txtKOTHPlayerRespawnDelay", "Player Respawn Delay:", "scr_koth_playerrespawndelay", "0", false, 11,
     "scr_koth_playerrespawndelay"},
    {"txtKOTHWaveRespawnDelay", "Wave Respawn Delay:", "scr_koth_waverespawndelay", "0", false, 11,
     "scr_koth_waverespawndelay"},
    {"txtKOTHGloberBattleChatterProbability", "Global battlechatter probability:",
     "scr_koth_globalbattlechatterprobability", "0", false, 11, "scr_koth_globalbattlechatterprobability"},
    {"txtKOTHAutoDestroyTime", "Auto-destroy time:", "koth_autodestroytime", "60", false, 13,
     "koth_autodestroytime"},
    {"txtKOTHSpawnTime", "Spawn time:", "koth_spawntime", "0", false, 13, "koth_spawntime"},
    {"txtKOTHKothMode", "KOTH mode:", "koth_kothmode", "0", false, 13, "koth_kothmode"},
    {"txtKOTHCaptureTime", "Capture time:", "koth_capturetime", "20", false, 13, "koth_capturetime"},
    {"txtKOTHDestroyTime", "Destroy time:", "koth_destroytime", "10", false, 13, "koth_destroytime"},
    {"txtKOTHDelayPlayer", "Delay player:", "koth_delayPlayer", "0", false, 13, "koth_delayPlayer"},
    {"txtKOTHSpawnDelay", "Spawn delay:", "koth_spawnDelay", "60", false, 13, "koth_spawnDelay"},
    {"txtWARTimeLimit", "Time limit:", "scr_twar_timelimit", "15", false, 15, "scr_twar_timelimit"},
    {"txtWARGloberBattleChatterProbability", "Global battlechatter probability:",
     "scr_twar_globalbattlechatterprobability", "0", false, 15, "scr_twar_globalbattlechatterprobability"},
    {"txtWARCaptureAccelBonus", "Capture accel bonus:", "twar_captureaccelbonus", "35", false, 17,
     "twar_captureAccelBonus"},
    {"txtWARCaptureAccelLimit", "Capture accel limit:", "twar_captureaccellimit", "50", false, 17,
     "twar_captureAccelLimit"},
    {"txtWARCaptureTime", "Capture time:", "twar_captureTime", "40", false, 17, "twar_captureTime"},
    {"txtWARFinalFightTimeLimit", "Final fight time limit:", "twar_finalFightTimeLimit", "5", false, 17,
     "twar_finalFightTimeLimit"},
    {"txtWARNeutralFlagLockTime", "Neutral flag lock time:", "twar_neutralFlagLockTime", "0", false, 17,
     "twar_neutralFlagLockTime"},
    {"ckWAREnable", "Enable Momentum", "twar_momentumEnabled", nullptr, true, 17, "twar_momentumEnabled"},
    {"txtWARArtillery", "Artillery:", "twar_momentumArtillery", "10", false, 17, "twar_momentumArtillery"},
    {"txtWARBlitzkriegTime", "Blitzkrieg time:", "twar_momentumBlitzkriegTime", "30", false, 17,
     "twar_momentumBlitzkriegTime"},
    {"txtWARDogs", "Dogs:", "twar_momentumDogs", "10", false, 17, "twar_momentumDogs"},
    {"txtWARFlagCap", "Flag cap:", "twar_momentumFlagCap", "25", false, 17, "twar_momentumFlagCap"},
    {"txtWARKamikaze", "Kamikaze:", "twar_momentumKamikaze", "10", false, 17, "twar_momentumKamikaze"},
    {"txtWARKillPlayer", "Kill player:", "twar_momentumKillPlayer", "5", false, 17,
     "twar_momentumKillPlayer"},
    {"txtWARMax", "Max:", "twar_momentumMax", "70", false, 21, "twar_momentumMax"},
    {"txtWARMaxMultiplier", "Max multiplier:", "twar_momentumMaxMultiplier", "3", false, 17,
     "twar_momentumMaxMultiplier"},
    {"txtWARMultiplierBonus", "Multiplier bonus:", "twar_momentumMultiplierBonus", "25", false, 23,
     "twar_momentumMultiplierBonus"},
    {"txtWARMultiplierBonusLimit", "Multiplier bonus limit:", "twar_momentumMultiplierBonusLimit", "75",
     false, 17, "twar_momentumMultiplierBonusLimit"},
    {"txtWARRadar", "Radar:", "twar_momentumRadar", "10", false, 17, "twar_momentumRadar"},
    {"txtCTFScoreLimit", "Score limit:", "scr_ctf_scorelimit", "3", false, 19, "scr_ctf_scorelimit"},
    {"txtCTFTimeLimit", "Time limit:", "scr_ctf_timelimit", "5", false, 19, "scr_ctf_timelimit"},
    {"txtCTFRoundLimit", "Round limit:", "scr_ctf_roundlimit", "2", false, 19, "scr_ctf_roundlimit"},
    {"txtCTFRoundSwitch", "Round switch:", "scr_ctf_roundswitch", "1", false, 19, "scr_ctf_roundswitch"},
    {"txtCTFLives", "Lives:", "scr_ctf_numlives", "0", false, 19, "scr_ctf_numlives"},
    {"ckCTFShowEnemyCarrier", "Show enemy carrier on radar", "scr_ctf_enemycarriervisible", nullptr, false,
     19, "scr_ctf_enemycarriervisible"},
    {"txtCTFFlagRespawnTime", "Flag respawn time:", "scr_ctf_flagrespawntime", "0", false, 19,
     "scr_ctf_flagrespawntime"},
    {"txtCTFIdleFlagReturnTime", "Idle flag return time:", "scr_ctf_idleflagreturntime", "30", false, 19,
     "scr_ctf_idleflagreturntime"},
    {"ckCTFTouchReturn", "Touch return", "scr_ctf_touchreturn", nullptr, true, 19, "scr_ctf_touchreturn"},
    {"txtCTFPlayerRespawnDelay", "Player Respawn Delay:", "scr_ctf_playerrespawndelay", "0", false, 19,
     "scr_ctf_playerrespawndelay"},
    {"txtCTFWaveRespawnDelay", "Wave Respawn Delay:", "scr_ctf_waverespawndelay", "15", false, 19,
     "scr_ctf_waverespawndelay"},
    {"txtCTFGloberBattleChatterProbability", "Global battlechatter probability:",
     "scr_ctf_globalbattlechatterprobability", "0", false, 19, "scr_ctf_globalbattlechatterprobability"},
};

constexpr int kRows = int(std::size(kGolden));

const QStringList kTabs{"FFA", "TDM", "SD", "DOM", "SAB", "KOTH", "WAR", "CTF"};

// What the server receives from a retrieval, in order; the parse step after
// each listing.
const QList<QByteArray> kListings{
    "dvarlist scr_dm",   "dvarlist scr_tdm", "dvarlist scr_sd",   "dvarlist scr_dom", "dvarlist scr_sab",
    "dvarlist scr_koth", "dvarlist koth",    "dvarlist scr_twar", "dvarlist twar",    "dvarlist scr_ctf"};
const QList<QByteArray> kQueries{"twar_momentumMax", "twar_momentumMultiplierBonus"};

const QByteArray kMaxAnswer = "\"twar_momentumMax\" is:\"80^7\" default:\"70^7\"\n";
const QByteArray kBonusAnswer = "\"twar_momentumMultiplierBonus\" is:\"30^7\" default:\"25^7\"\n";

// The value the fake server gives row i: a number no start text has; a
// check box the state it does not open with; the two queried values.
QByteArray listedValue(int i) {
    const NamedField& g = kGolden[i];
    if (g.step == 21) return "80";
    if (g.step == 23) return "30";
    if (!g.design) return g.ticked ? "0" : "1";
    return QByteArray::number(500 + i);
}

// The value the fake server lists for a control.
QString listedFor(const char* control) {
    for (int i = 0; i < kRows; ++i)
        if (QLatin1String(kGolden[i].control) == QLatin1String(control))
            return QString::fromLatin1(listedValue(i));
    return QStringLiteral("<no row>");
}

// The listing a parse step reads, as the game prints it: one line per
// name, the value in double quotes, the flag columns before every second
// name. The twar listing also holds the two values that are asked by name,
// with values of their own.
QByteArray listing(int step) {
    QByteArray text;
    for (int i = 0; i < kRows; ++i)
        if (kGolden[i].step == step)
            text += QByteArray(i % 2 ? "S     A " : "") + kGolden[i].name + " \"" + listedValue(i) + "\"\n";
    if (step == 17) text += "twar_momentumMax \"71\"\ntwar_momentumMultiplierBonus \"26\"\n";
    return text + "\n";
}

// The ten listings (the KOTH one in two datagrams, the second late but
// inside its tick) and the two queries.
void scriptServer(FakeGameServer& server) {
    for (int s = 0; s < int(kListings.size()); ++s) {
        const QByteArray text = listing(2 * s + 1);
        if (s == 5)
            server.on(kListings[s], QList<FakeGameServer::Reply>{{text.left(40), 20}, {text.mid(40), 90}});
        else
            server.on(kListings[s], text);
    }
    server.on(kQueries[0], kMaxAnswer);
    server.on(kQueries[1], kBonusAnswer);
}

struct Fixture : DialogFixture<frmDialogCoD5Gametype> {
    explicit Fixture(bool connect = true) : DialogFixture(connect, QStringLiteral("cod5")) {}
};

} // namespace

class tst_frmDialogCoD5Gametype : public QObject {
    Q_OBJECT
private slots:
    void everyRowSendsItsKeyAndValue();
    void typedAndClickedChangesSendWhatTheControlShows_data();
    void typedAndClickedChangesSendWhatTheControlShows();
    void aKeyThatBeginsAnotherIsQueuedOfItsOwn();
    void opensWithItsStartValues();
    void retrievalListsTenTimesAsksTwiceAndFillsEveryControl();
    void retrievalCases_data();
    void retrievalCases();
    void retrieveOverAdminControlReadsThroughTheFilter();
    void senderKeepsTheOrderOfFirstChange();
    void okAsksAndPresetsKeepTheControls();
};

void tst_frmDialogCoD5Gametype::everyRowSendsItsKeyAndValue() {
    Fixture t;
    t.open();
    QCOMPARE(t.dialog->objectName(), QString("frmDialogCoD5Gametype"));
    QCOMPARE(t.dialog->windowTitle(), QString("Call of Duty: WaW"));
    QCOMPARE(t.dialog->lblWindowTitle->text(), QString("Gametype"));
    QStringList tabs;
    for (int i = 0; i < t.dialog->tc1->count(); ++i) {
        tabs << t.dialog->tc1->tabText(i);
        QCOMPARE(t.dialog->tc1->widget(i)->objectName(), QString("TabControlPage%1").arg(i + 1));
    }
    QCOMPARE(tabs, kTabs);
    QCOMPARE(t.dialog->pbGetServerInfo->maximum(), 23);
    int keys = 0;
    for (const Setting& s : t.dialog->descriptor.settings)
        keys += s.key ? 1 : 0;
    QCOMPARE(keys, kRows);

    // Each row with a value of its own, a few as the admin would set them;
    // a check box alternately ticked and not.
    const QHash<QByteArray, QByteArray> chosen{
        {"scr_dm_numlives", "3"},   {"koth_delayPlayer", "5"},   {"twar_captureaccelbonus", "35"},
        {"twar_captureTime", "40"}, {"scr_sd_timelimit", "2.5"}, {"scr_tdm_scorelimit", "\"7 50\""}};
    QList<QByteArray> expected;
    QList<int> perPage(kTabs.size());
    for (int i = 0; i < kRows; ++i) {
        const NamedField& g = kGolden[i];
        QWidget* control = t.c(g.control);
        QVERIFY2(control, g.control);
        for (int p = 0; p < t.dialog->tc1->count(); ++p)
            if (t.dialog->tc1->widget(p)->isAncestorOf(control)) ++perPage[p];
        QByteArray value;
        if (g.design) {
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
            box->setChecked(i % 2);
            value = i % 2 ? "1" : "0";
        }
        t.dialog->SendQueuedSetting(QLatin1String(g.key));
        expected << QByteArray(g.key) + ' ' + value;
    }
    QCOMPARE(perPage, QList<int>({7, 7, 12, 7, 12, 15, 19, 12}));
    // Sent at once, they leave as the server's queue lets them.
    QVERIFY(t.f.settle());
    QVERIFY(t.f.server.waitForDatagrams(kRows, 8000));
    QCOMPARE(t.f.server.commands(), expected);
    for (const char* sent : {"scr_dm_numlives 3", "koth_delayPlayer 5", "twar_captureaccelbonus 35",
                             "twar_captureTime 40", "scr_tdm_scorelimit \"7 50\""})
        QVERIFY2(expected.contains(sent), sent);
    // Keys match only whole and in their own spelling; the listed spelling
    // of the two capture values is no key. Nothing was queued by this.
    for (const char* stranger :
         {"twar_captureAccelBonus", "TWAR_CAPTURETIME", "twar_momentum", "koth_delayplayer"})
        t.dialog->SendQueuedSetting(QLatin1String(stranger));
    QTest::qWait(100);
    QCOMPARE(t.f.server.commands().size(), kRows);
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

void tst_frmDialogCoD5Gametype::typedAndClickedChangesSendWhatTheControlShows_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");   // into the emptied box; null: one arrow key
    QTest::addColumn<int>("clicks");      // a check box
    QTest::addColumn<QByteArray>("sent"); // the key and a blank: no change
    QTest::newRow("lives typed") << "txtDMLives"
                                 << "3" << 0 << QByteArray("scr_dm_numlives 3");
    QTest::newRow("an arrow key sends nothing")
        << "txtWARCaptureAccelBonus" << QString() << 0 << QByteArray("twar_captureaccelbonus ");
    // The key alone: an empty box sends nothing.
    QTest::newRow("emptied bomb timer") << "txtSDBombTimer"
                                        << "" << 0 << QByteArray("scr_sd_bombtimer");
    QTest::newRow("momentum unticked")
        << "ckWAREnable" << QString() << 1 << QByteArray("twar_momentumEnabled 0");
    QTest::newRow("enemy carrier ticked")
        << "ckCTFShowEnemyCarrier" << QString() << 1 << QByteArray("scr_ctf_enemycarriervisible 1");
    QTest::newRow("hot potato clicked twice")
        << "ckSABHotPotato" << QString() << 2 << QByteArray("scr_sab_hotpotato 0");
}

void tst_frmDialogCoD5Gametype::typedAndClickedChangesSendWhatTheControlShows() {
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
        if (!typed.isNull()) {
            while (!edit->text().isEmpty())
                QTest::keyClick(edit, Qt::Key_Backspace);
            t.type(name, typed);
        }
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

void tst_frmDialogCoD5Gametype::aKeyThatBeginsAnotherIsQueuedOfItsOwn() {
    Fixture t;
    t.open();
    t.type("txtWARMaxMultiplier", "5");
    t.type("txtWARMax", "1");
    t.type("txtWARMultiplierBonusLimit", "0");
    t.type("txtWARMultiplierBonus", "9");
    t.type("txtWARMax", "2");
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(),
             QStringList({"twar_momentumMaxMultiplier", "twar_momentumMax",
                          "twar_momentumMultiplierBonusLimit", "twar_momentumMultiplierBonus"}));
    QVERIFY(t.applyStepped());
    QVERIFY(t.dialog->isEnabled());
    QCOMPARE(
        t.f.server.commands(),
        QList<QByteArray>({"twar_momentumMaxMultiplier 35", "twar_momentumMax 7012",
                           "twar_momentumMultiplierBonusLimit 750", "twar_momentumMultiplierBonus 259"}));
}

void tst_frmDialogCoD5Gametype::opensWithItsStartValues() {
    Fixture t(false);
    // Over a window not connected even RetrieveWhenDialog reads nothing.
    t.f.home.write("Profiles/Test/Preferences.ini", "[Dialogs]\r\nRetrieveWhenDialog=1\r\n");
    t.open();
    QStringList texts;
    for (const NamedField& g : kGolden)
        texts << Shown(t.c(g.control));
    // Page by page, from the start values the pages give.
    const QStringList pages{
        "150 10 1 0 0 0 100",
        "750 10 1 0 0 0 0",
        "4 2.5 0 3 1 45 5 5 0 0 0 0",
        "200 0 1 0 0 0 0",
        "1 20 0 1 0 30 2.5 5 0 7.5 0 0",
        "250 15 1 1 0 0 0 0 60 0 0 20 10 0 60",
        "15 0 35 50 40 5 0 1 10 30 10 25 10 5 70 3 25 75 10",
        "3 5 2 1 0 0 0 30 1 0 15 0",
    };
    QCOMPARE(texts.join(' '), pages.join(' '));
    QVERIFY(!t.dialog->Retrieving());
    QVERIFY(!t.dialog->cmdApply->isEnabled());
    QVERIFY(!t.dialog->cmdGetServerInfo->isEnabled());
    QTest::qWait(300);
    QVERIFY(t.f.server.received().isEmpty());
}

void tst_frmDialogCoD5Gametype::retrievalListsTenTimesAsksTwiceAndFillsEveryControl() {
    Fixture t;
    scriptServer(t.f.server);
    t.open();
    // A key queued before the retrieval stays queued and sends what the
    // server gave.
    t.type("txtWARMax", "9");
    QList<int> progress;
    connect(t.dialog->pbGetServerInfo, &QProgressBar::valueChanged, [&](int v) { progress << v; });
    t.f.window->txtConsole->setPlainText("before");
    const qint64 started = t.f.server.elapsed();
    QTest::mouseClick(t.dialog->cmdGetServerInfo, Qt::LeftButton);
    QVERIFY(t.dialog->Retrieving());
    QVERIFY(!t.dialog->isEnabled());
    QVERIFY(t.waitRetrieved());
    const qint64 back = t.f.server.elapsed() - started;

    QCOMPARE(t.f.server.commands(), kListings + kQueries);
    // One command every second step of 300 ms, measured from the click.
    const auto& r = t.f.server.received();
    for (int i = 0; i < r.size(); ++i) {
        const qint64 at = r[i].atMs - started;
        QVERIFY2(at >= i * 540 && at < i * 1000 + 2000, qPrintable(QString::number(at)));
    }
    QVERIFY2(back >= 6210 && back < 15000, qPrintable(QString::number(back)));
    for (int i = 0; i < kRows; ++i)
        QCOMPARE(Shown(t.c(kGolden[i].control)), QString::fromLatin1(listedValue(i)));
    QList<int> steps;
    for (int s = 1; s <= 23; ++s)
        steps << s;
    QCOMPARE(progress, steps + QList<int>{0});
    QVERIFY(!t.dialog->pbGetServerInfo->isVisible());
    QVERIFY(t.dialog->isEnabled());
    QVERIFY(t.dialog->cmdOK->isVisible());
    QVERIFY(t.dialog->lblDialogState->text().isEmpty());
    // The console keeps what it showed: the retrieval reads on its own channel.
    QCOMPARE(t.f.window->txtConsole->toPlainText(), QString("before"));
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{"twar_momentumMax"});

    t.f.server.clearReceived();
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->cmdApply->isEnabled(); }, 1000));
    // The send pacing has a test of its own: this Apply is stepped.
    QVERIFY(t.applyStepped());
    QVERIFY(t.dialog->isEnabled());
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{"twar_momentumMax 80"});
}

void tst_frmDialogCoD5Gametype::retrievalCases_data() {
    QTest::addColumn<QByteArray>("command");  // the listing or query answered otherwise
    QTest::addColumn<QByteArray>("answer");   // empty: the fixture's own answer, edited below
    QTest::addColumn<QByteArrayList>("edit"); // pairs: replace the first by the second in the answer
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<QStringList>("expect"); // control=shown
    QTest::addColumn<QString>("notRead");

    QTest::newRow("listed max and multipliers beside the queries")
        << QByteArray("dvarlist twar") << QByteArray()
        << QByteArrayList{"twar_momentumMax \"71\"",
                          "twar_momentumMax \"70\"",
                          "twar_momentumMaxMultiplier \"575\"",
                          "twar_momentumMaxMultiplier \"3\"",
                          "twar_momentumMultiplierBonusLimit \"577\"",
                          "twar_momentumMultiplierBonusLimit \"75\""}
        << 0
        << QStringList{"txtWARMax=80", "txtWARMaxMultiplier=3", "txtWARMultiplierBonusLimit=75",
                       "txtWARMultiplierBonus=30"}
        << QString();
    QTest::newRow("query answered without quotes")
        << QByteArray("twar_momentumMax") << QByteArray("Unknown command twar_momentumMax\n")
        << QByteArrayList{} << 0 << QStringList{"txtWARMax=70", "txtWARMultiplierBonus=30"}
        << QString("Not read from the server: twar_momentumMax");
    // The servers ignore a name's case and list it as it was first set.
    QTest::newRow("capture accel bonus listed in lower case")
        << QByteArray("dvarlist twar") << QByteArray()
        << QByteArrayList{"twar_captureAccelBonus", "twar_captureaccelbonus"} << 0
        << QStringList{"txtWARCaptureAccelBonus=" + listedFor("txtWARCaptureAccelBonus"),
                       "txtWARCaptureAccelLimit=563"}
        << QString();
    QTest::newRow("only the scr_koth capture time listed")
        << QByteArray("dvarlist koth") << QByteArray("scr_koth_capturetime \"30\"\nkoth_spawntime \"4\"\n")
        << QByteArrayList{} << 0 << QStringList{"txtKOTHCaptureTime=20", "txtKOTHSpawnTime=4"}
        << QString("Not read from the server: koth_autodestroytime, koth_kothmode, koth_capturetime, "
                   "koth_destroytime, koth_delayPlayer, koth_spawnDelay");
    QTest::newRow("hot potato 1") << QByteArray("dvarlist scr_sab") << QByteArray() << QByteArrayList{} << 0
                                  << QStringList{"ckSABHotPotato=1"} << QString();
    QTest::newRow("hot potato 2") << QByteArray("dvarlist scr_sab") << QByteArray()
                                  << QByteArrayList{"scr_sab_hotpotato \"1\"", "scr_sab_hotpotato \"2\""} << 0
                                  << QStringList{"ckSABHotPotato=0", "txtSABBombTimer=538"}
                                  << QString("Not read from the server: scr_sab_hotpotato");
    QTest::newRow("hot potato empty")
        << QByteArray("dvarlist scr_sab") << QByteArray()
        << QByteArrayList{"scr_sab_hotpotato \"1\"", "scr_sab_hotpotato \"\""} << 0
        << QStringList{"ckSABHotPotato=0"} << QString("Not read from the server: scr_sab_hotpotato");
    // Answered after its tab was read: the SD controls keep what they
    // showed, and the next tab still gets its own.
    QTest::newRow("SD late") << QByteArray("dvarlist scr_sd") << QByteArray() << QByteArrayList{} << 700
                             << QStringList{"txtSDScoreLimit=4", "txtSDTimeLimit=2.5", "ckSDMultiBomb=0",
                                            "txtDOMScoreLimit=526"}
                             << QString("Not read from the server: scr_sd_scorelimit, scr_sd_timelimit, "
                                        "scr_sd_roundlimit, scr_sd_roundswitch, scr_sd_numlives, "
                                        "scr_sd_bombtimer, scr_sd_planttime, scr_sd_defusetime, "
                                        "scr_sd_multibomb, scr_sd_playerrespawndelay, "
                                        "scr_sd_waverespawndelay, scr_sd_globalbattlechatterprobability");
}

void tst_frmDialogCoD5Gametype::retrievalCases() {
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
    QCOMPARE(t.f.server.commands(), kListings + kQueries);
    for (const QString& e : expect)
        QCOMPARE(Shown(t.dialog->Control(e.section('=', 0, 0))), e.section('=', 1));
    QCOMPARE(t.dialog->lblDialogState->text(), notRead);
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

void tst_frmDialogCoD5Gametype::retrieveOverAdminControlReadsThroughTheFilter() {
    // It does not read at opening there; by hand it reads, through the
    // file's filter, which allows its commands.
    Fixture t(false);
    scriptServer(t.f.server);
    t.f.asAdminControl("secret", "none", {"dvarlist", "twar_momentum"});
    t.f.window->lblProfile = "Test (LIMITED CONTROL)";
    t.f.connectSockets();
    t.f.home.write("ProfilesAC/Test (LIMITED CONTROL)/Preferences.ini",
                   "[Dialogs]\r\nRetrieveWhenDialog=1\r\n");
    t.open();
    QVERIFY(!t.dialog->Retrieving());
    t.f.settle();
    QVERIFY(t.f.server.commands().isEmpty());
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->cmdGetServerInfo->isEnabled(); }, 1000));
    QVERIFY(t.retrieveStepped());
    QCOMPARE(t.f.server.commands(), kListings + kQueries);
    QCOMPARE(t.edit("txtWARMax")->text(), QString("80"));
}

void tst_frmDialogCoD5Gametype::senderKeepsTheOrderOfFirstChange() {
    Fixture t;
    t.open();
    t.type("txtCTFIdleFlagReturnTime", "5");
    t.type("txtDMTimeLimit", "5");
    t.type("txtCTFIdleFlagReturnTime", "5");
    const qint64 started = t.f.server.elapsed();
    QVERIFY(t.dialog->cmdApply->isEnabled());
    QTest::mouseClick(t.dialog->cmdApply, Qt::LeftButton);
    QVERIFY(!t.dialog->isEnabled());
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->isEnabled(); }, 5000));
    const qint64 back = t.f.server.elapsed() - started;
    QCOMPARE(t.f.server.commands(),
             QList<QByteArray>({"scr_ctf_idleflagreturntime 3055", "scr_dm_timelimit 105"}));
    const auto& r = t.f.server.received();
    QVERIFY2(r[0].atMs - started < 400, qPrintable(QString::number(r[0].atMs - started)));
    const qint64 gap = r[1].atMs - r[0].atMs;
    QVERIFY2(gap >= 540 && gap < 1500, qPrintable(QString::number(gap)));
    QVERIFY2(back >= 1080 && back < 3000, qPrintable(QString::number(back)));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

void tst_frmDialogCoD5Gametype::okAsksAndPresetsKeepTheControls() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Yes); // the save's question
    Fixture t;
    t.open();
    t.edit("txtDMGloberBattleChatterProbability")->setText("60");
    t.box("ckWAREnable")->setChecked(false);
    QDir().mkpath(t.f.home.file("Profiles/Test/FormData"));
    t.dialog->mnuSave_Click();
    const QString text = QString::fromLatin1(t.f.home.read("Profiles/Test/FormData/FormData.ini"));
    QVERIFY(text.contains("[frmDialogCoD5Gametype]"));
    QVERIFY(text.contains("txtDMGloberBattleChatterProbability=60"));
    QVERIFY(text.contains("ckWAREnable=0"));

    t.open();
    QCOMPARE(t.edit("txtDMGloberBattleChatterProbability")->text(), QString("100"));
    QVERIFY(t.box("ckWAREnable")->isChecked());
    t.dialog->mnuLoad_Click();
    QCOMPARE(t.edit("txtDMGloberBattleChatterProbability")->text(), QString("60"));
    QVERIFY(!t.box("ckWAREnable")->isChecked());

    // OK with keys queued asks in its own fixed words; No closes unsent.
    t.type("txtSABTimeLimit", "5");
    prompts.answer(Prompt::Answer::No);
    QTest::mouseClick(t.dialog->cmdOK, Qt::LeftButton);
    QCOMPARE(prompts.last().text,
             QString("Some changes aren't send to the server yet.\r\nDo you want to apply them now?"));
    QCOMPARE(prompts.last().buttons, Prompt::Buttons::YesNo);
    QVERIFY(!t.dialog->isVisible());
    QTest::qWait(100);
    QVERIFY(t.f.server.commands().isEmpty());

    // Yes sends and stays; Cancel never asks.
    t.open();
    t.type("txtSABTimeLimit", "5");
    prompts.answer(Prompt::Answer::Yes);
    QTest::mouseClick(t.dialog->cmdOK, Qt::LeftButton);
    QVERIFY(t.dialog->isVisible());
    QVERIFY(t.stepRun());
    QVERIFY(t.dialog->isEnabled());
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{"scr_sab_timelimit 205"});
    const int asked = int(prompts.asked().size());
    t.type("txtSABTimeLimit", "5");
    QTest::mouseClick(t.dialog->cmdCancel, Qt::LeftButton);
    QVERIFY(!t.dialog->isVisible());
    QCOMPARE(int(prompts.asked().size()), asked);
}

QTEST_MAIN(tst_frmDialogCoD5Gametype)
#include "tst_frmDialogCoD5Gametype.moc"
