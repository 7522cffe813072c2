// The Modern Warfare 2 gametype dialog against the fake game server: what
// each of its 104 settings sends, which event queues it, what it shows on
// opening and after a retrieval of twelve listings, its title, the frame
// with its presets, and how the program opens and closes it.
#include "DialogFixture.h"
#include "GoldenSettings.h"
#include "core/DialogRegistry.h"
#include "core/modINIFile.h"
#include "dialogs/gametypes/frmDialogCoD6Gametype.h"
#include "server/frmMainSub.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace ServerVariables;
using GoldenSettings::Event;
using GoldenSettings::EventField;

namespace {

// Every setting as the dialog must have it, written out here by hand: the
// control, its label's name (nullptr: a check box), the caption, the key
// (also the name the retrieval reads), the event that queues it and the
// retrieval step that fills it.
const EventField kGolden[] = {
    {"txtDMScoreLimit", "lblDMScoreLimit", "Score limit:", "scr_dm_scorelimit", Event::Key, 1},
    {"txtDMTimeLimit", "lblDMTimeLimit", "Time limit:", "scr_dm_timelimit", Event::Key, 1},
    {"txtDMRoundLimit", "lblDMRoundLimit", "Round limit:", "scr_dm_roundlimit", Event::Key, 1},
    {"txtDMLives", "lblDMLives", "Lives:", "scr_dm_numlives", Event::Key, 1},
    {"txtDMWinLimit", "lblDMWinLimit", "Win limit:", "scr_dm_winlimit", Event::Change, 1},
    {"txtDMPlayerRespawnDelay", "lblDMPlayerRespawnDelay",
     "Player Respawn Delay:", "scr_dm_playerrespawndelay", Event::Key, 1},
    {"txtDMWaveRespawnDelay", "lblDMWaveRespawnDelay", "Wave Respawn Delay:", "scr_dm_waverespawndelay",
     Event::Key, 1},
    {"txtWARScoreLimit", "lblTDMScoreLimit", "Score limit:", "scr_war_scorelimit", Event::Key, 3},
    {"txtWARTimeLimit", "lblTDMTimeLimit", "Time limit:", "scr_war_timelimit", Event::Key, 3},
    {"txtWARRoundLimit", "lblTDMRoundLimit", "Round limit:", "scr_war_roundlimit", Event::Key, 3},
    {"txtWARLives", "lblTDMLives", "Lives:", "scr_war_numlives", Event::Key, 3},
    {"txtWARWinLimit", "lblWARWinLimit", "Win limit:", "scr_war_winlimit", Event::Change, 3},
    {"txtWARPlayerRespawnDelay", "lblTDMPlayerRespawnDelay",
     "Player Respawn Delay:", "scr_war_playerrespawndelay", Event::Key, 3},
    {"txtWARWaveRespawnDelay", "lblTDMWaveRespawnDelay", "Wave Respawn Delay:", "scr_war_waverespawndelay",
     Event::Key, 3},
    {"txtSDScoreLimit", "lblSDScoreLimit", "Score limit:", "scr_sd_scorelimit", Event::Key, 5},
    {"txtSDTimeLimit", "lblSDTimeLimit", "Time limit:", "scr_sd_timelimit", Event::Key, 5},
    {"txtSDRoundLimit", "lblSDRoundLimit", "Round limit:", "scr_sd_roundlimit", Event::Key, 5},
    {"txtSDRoundSwitch", "lblSDRoundSwitch", "Round switch:", "scr_sd_roundswitch", Event::Key, 5},
    {"txtSDLives", "lblSDLives", "Lives:", "scr_sd_numlives", Event::Key, 5},
    {"txtSDWinLimit", "lblSDWinLimit", "Win limit:", "scr_sd_winlimit", Event::Change, 5},
    {"txtSDBombTimer", "lblSDBombTimer", "Bomb timer:", "scr_sd_bombtimer", Event::Key, 5},
    {"txtSDPlantTime", "lblSDPlantTime", "Plant time:", "scr_sd_planttime", Event::Key, 5},
    {"txtSDDefuseTime", "lblSDDefuseTime", "Defuse time:", "scr_sd_defusetime", Event::Key, 5},
    {"ckSDMultiBomb", nullptr, "Multi bomb", "scr_sd_multibomb", Event::Click, 5},
    {"txtSDPlayerRespawnDelay", "lblSDPlayerRespawnDelay",
     "Player Respawn Delay:", "scr_sd_playerrespawndelay", Event::Key, 5},
    {"txtSDWaveRespawnDelay", "lblSDWaveRespawnDelay", "Wave Respawn Delay:", "scr_sd_waverespawndelay",
     Event::Key, 5},
    {"txtSABScoreLimit", "lblSABScoreLimit", "Score limit:", "scr_sab_scorelimit", Event::Key, 9},
    {"txtSABTimeLimit", "lblSABTimeLimit", "Time limit:", "scr_sab_timelimit", Event::Key, 9},
    {"txtSABRoundLimit", "lblSABRoundLimit", "Round limit:", "scr_sab_roundlimit", Event::Key, 9},
    {"txtSABRoundSwitch", "lblSABRoundSwitch", "Round switch:", "scr_sab_roundswitch", Event::Key, 9},
    {"txtSABLives", "lblSABLives", "Lives:", "scr_sab_numlives", Event::Key, 9},
    {"txtSABWinLimit", "lblSABWinLimit", "Win limit:", "scr_sab_winlimit", Event::Change, 9},
    {"txtSABBombTimer", "lblSABBombTimer", "Bomb timer:", "scr_sab_bombtimer", Event::Key, 9},
    {"txtSABPlantTime", "lblSABPlantTime", "Plant time:", "scr_sab_planttime", Event::Key, 9},
    {"txtSABDefuseTime", "lblSABDefuseTime", "Defuse time:", "scr_sab_defusetime", Event::Key, 9},
    {"ckSABHotPotato", nullptr, "Hot Potato", "scr_sab_hotpotato", Event::Click, 9},
    {"txtSABPlayerRespawnDelay", "lblSABPlayerRespawnDelay",
     "Player Respawn Delay:", "scr_sab_playerrespawndelay", Event::Key, 9},
    {"txtSABWaveRespawnDelay", "lblSABWaveRespawnDelay", "Wave Respawn Delay:", "scr_sab_waverespawndelay",
     Event::Key, 9},
    {"txtDOMScoreLimit", "lblDOMScoreLimit", "Score limit:", "scr_dom_scorelimit", Event::Key, 7},
    {"txtDOMTimeLimit", "lblDOMTimeLimit", "Time limit:", "scr_dom_timelimit", Event::Key, 7},
    {"txtDOMRoundLimit", "lblDOMRoundLimit", "Round limit:", "scr_dom_roundlimit", Event::Key, 7},
    {"txtDOMLives", "lblDOMLives", "Lives:", "scr_dom_numlives", Event::Key, 7},
    {"txtDOMWinLimit", "lblDOMWinLimit", "Win limit:", "scr_dom_winlimit", Event::Change, 7},
    {"txtDOMPlayerRespawnDelay", "lblDOMPlayerRespawnDelay",
     "Player Respawn Delay:", "scr_dom_playerrespawndelay", Event::Key, 7},
    {"txtDOMWaveRespawnDelay", "lblDOMWaveRespawnDelay", "Wave Respawn Delay:", "scr_dom_waverespawndelay",
     Event::Key, 7},
    {"txtKOTHScoreLimit", "lblKOTHScoreLimit", "Score limit:", "scr_koth_scorelimit", Event::Key, 11},
    {"txtKOTHTimeLimit", "lblKOTHTimeLimit", "Time limit:", "scr_koth_timelimit", Event::Key, 11},
    {"txtKOTHRoundLimit", "lblKOTHRoundLimit", "Round limit:", "scr_koth_roundlimit", Event::Key, 11},
    {"txtKOTHRoundSwitch", "lblKOTHRoundSwitch", "Round switch:", "scr_koth_roundswitch", Event::Key, 11},
    {"txtKOTHLives", "lblKOTHLives", "Lives:", "scr_koth_numlives", Event::Key, 11},
    {"txtKOTHWinLimit", "lblKOTHWinLimit", "Win limit:", "scr_koth_winlimit", Event::Change, 11},
    {"txtKOTHPlayerRespawnDelay", "lblKOTHPlayerRespawnDelay",
     "Player Respawn Delay:", "scr_koth_playerrespawndelay", Event::Key, 11},
    {"txtKOTHWaveRespawnDelay", "lblKOTHWaveRespawnDelay", "Wave Respawn Delay:", "scr_koth_waverespawndelay",
     Event::Key, 11},
    {"txtKOTHAutoDestroyTime", "lblKOTHAutoDestroyTime", "Auto-destroy time:", "koth_autodestroytime",
     Event::Key, 13},
    {"txtKOTHSpawnTime", "lblKOTHSpawnTime", "Spawn time:", "koth_spawntime", Event::Key, 13},
    {"txtKOTHKothMode", "lblKOTHKothMode", "KOTH mode:", "koth_kothmode", Event::Key, 13},
    {"txtKOTHCaptureTime", "lblKOTHCaptureTime", "Capture time:", "koth_capturetime", Event::Key, 13},
    {"txtKOTHDestroyTime", "lblKOTHDestroyTime", "Destroy time:", "koth_destroytime", Event::Key, 13},
    {"txtKOTHDelayPlayer", "lblKOTHDelayPlayer", "Delay player:", "koth_delayPlayer", Event::Key, 13},
    {"txtKOTHSpawnDelay", "lblKOTHSpawnDelay", "Spawn delay:", "koth_spawnDelay", Event::Key, 13},
    {"txtKOTHExtraDelay", "lblKOTHExtraDelay", "Extra delay:", "koth_extraDelay", Event::Change, 13},
    {"txtCTFScoreLimit", "lblCTFScoreLimit", "Score limit:", "scr_ctf_scorelimit", Event::Key, 15},
    {"txtCTFTimeLimit", "lblCTFTimeLimit", "Time limit:", "scr_ctf_timelimit", Event::Key, 15},
    {"txtCTFRoundLimit", "lblCTFRoundLimit", "Round limit:", "scr_ctf_roundlimit", Event::Key, 15},
    {"txtCTFHalfTime", "lblCTFHalfTime", "Half time:", "scr_ctf_halftime", Event::Change, 15},
    {"txtCTFReturnTime", "lblCTFReturnTime", "Return time:", "scr_ctf_returntime", Event::Change, 15},
    {"txtCTFLives", "lblCTFLives", "Lives:", "scr_ctf_numlives", Event::Key, 15},
    {"txtCTFWinLimit", "lblCTFWinLimit", "Win limit:", "scr_ctf_winlimit", Event::Change, 15},
    {"txtCTFPlayerRespawnDelay", "lblCTFPlayerRespawnDelay",
     "Player Respawn Delay:", "scr_ctf_playerrespawndelay", Event::Key, 15},
    {"txtCTFWaveRespawnDelay", "lblCTFWaveRespawnDelay", "Wave Respawn Delay:", "scr_ctf_waverespawndelay",
     Event::Key, 15},
    {"txtONEFLAGScoreLimit", "lblONEFLAGScoreLimit", "Score limit:", "scr_oneflag_scorelimit", Event::Key,
     17},
    {"txtONEFLAGTimeLimit", "lblONEFLAGTimeLimit", "Time limit:", "scr_oneflag_timelimit", Event::Key, 17},
    {"txtONEFLAGRoundLimit", "lblONEFLAGRoundLimit", "Round limit:", "scr_oneflag_roundlimit", Event::Key,
     17},
    {"txtONEFLAGRoundSwitch", "lblONEFLAGRoundSwitch", "Round switch:", "scr_oneflag_roundswitch", Event::Key,
     17},
    {"txtONEFLAGLives", "lblONEFLAGLives", "Lives:", "scr_oneflag_numlives", Event::Key, 17},
    {"txtONEFLAGWinLimit", "lblONEFLAGWinLimit", "Win limit:", "scr_oneflag_winlimit", Event::Key, 17},
    {"txtONEFLAGPlayerRespawnDelay", "lblONEFLAGPlayerRespawnDelay",
     "Player Respawn Delay:", "scr_oneflag_playerrespawndelay", Event::Key, 17},
    {"txtONEFLAGWaveRespawnDelay", "lblONEFLAGWaveRespawnDelay",
     "Wave Respawn Delay:", "scr_oneflag_waverespawndelay", Event::Key, 17},
    {"txtDDScoreLimit", "lblDDScoreLimit", "Score limit:", "scr_dd_scorelimit", Event::Key, 21},
    {"txtDDTimeLimit", "lblDDTimeLimit", "Time limit:", "scr_dd_timelimit", Event::Key, 21},
    {"txtDDRoundLimit", "lblDDRoundLimit", "Round limit:", "scr_dd_roundlimit", Event::Key, 21},
    {"txtDDRoundSwitch", "lblDDRoundSwitch", "Round switch:", "scr_dd_roundswitch", Event::Key, 21},
    {"txtDDLives", "lblDDLives", "Lives:", "scr_dd_numlives", Event::Key, 21},
    {"txtDDWinLimit", "lblDDWinLimit", "Win limit:", "scr_dd_winlimit", Event::Change, 21},
    {"txtDDBombTimer", "lblDDBombTimer", "Bomb timer:", "scr_dd_bombtimer", Event::Key, 21},
    {"txtDDAddTime", "lblDDAddTime", "Add time:", "scr_dd_addtime", Event::Change, 21},
    {"txtDDPlantTime", "lblDDPlantTime", "Plant time:", "scr_dd_planttime", Event::Key, 21},
    {"txtDDDefuseTime", "lblDDDefuseTime", "Defuse time:", "scr_dd_defusetime", Event::Key, 21},
    {"txtDDPlayerRespawnDelay", "lblDDPlayerRespawnDelay",
     "Player Respawn Delay:", "scr_dd_playerrespawndelay", Event::Key, 21},
    {"txtDDWaveRespawnDelay", "lblDDWaveRespawnDelay", "Wave Respawn Delay:", "scr_dd_waverespawndelay",
     Event::Key, 21},
    {"txtARENAScoreLimit", "lblARENAScoreLimit", "Score limit:", "scr_arena_scorelimit", Event::Key, 19},
    {"txtARENATimeLimit", "lblARENATimeLimit", "Time limit:", "scr_arena_timelimit", Event::Key, 19},
    {"txtARENARoundLimit", "lblARENARoundLimit", "Round limit:", "scr_arena_roundlimit", Event::Key, 19},
    {"txtARENARoundSwitch", "lblARENARoundSwitch", "Round switch:", "scr_arena_roundswitch", Event::Key, 19},
    {"txtARENALives", "lblARENALives", "Lives:", "scr_arena_numlives", Event::Key, 19},
    {"txtARENAWinLimit", "lblARENAWinLimit", "Win limit:", "scr_arena_winlimit", Event::Key, 19},
    {"txtGTNWScoreLimit", "lblGTNWScoreLimit", "Score limit:", "scr_gtnw_scorelimit", Event::Key, 23},
    {"txtGTNWTimeLimit", "lblGTNWTimeLimit", "Time limit:", "scr_gtnw_timelimit", Event::Key, 23},
    {"txtGTNWRoundLimit", "lblGTNWRoundLimit", "Round limit:", "scr_gtnw_roundlimit", Event::Key, 23},
    {"txtGTNWRoundSwitch", "lblGTNWRoundSwitch", "Round switch:", "scr_gtnw_roundswitch", Event::Key, 23},
    {"txtGTNWLives", "lblGTNWLives", "Lives:", "scr_gtnw_numlives", Event::Key, 23},
    {"txtGTNWPlayerRespawnDelay", "lblGTNWPlayerRespawnDelay",
     "Player Respawn Delay:", "scr_gtnw_playerrespawndelay", Event::Key, 23},
    {"txtGTNWWaveRespawnDelay", "lblGTNWWaveRespawnDelay", "Wave Respawn Delay:", "scr_gtnw_waverespawndelay",
     Event::Key, 23},
    {"txtGTNWWinLimit", "lblGTNWWinLimit", "Win limit:", "scr_gtnw_winlimit", Event::Change, 23},
};

constexpr int kRows = int(std::size(kGolden));

const QStringList kTabs{"FFA", "TDM", "SD", "DOM", "SAB", "KOTH", "CTF", "ONEFLAG", "ARENA", "DD", "GTNW"};
const QStringList kPageNames{"TabControlPage1", "TabControlPage2", "TabControlPage3", "TabControlPage4",
                             "TabControlPage5", "TabControlPage6", "TabControlPage8", "TabControlPage11",
                             "TabControlPage7", "TabControlPage9", "TabControlPage10"};

const QList<QByteArray> kListings{"dvarlist scr_dm",    "dvarlist scr_war", "dvarlist scr_sd",
                                  "dvarlist scr_dom",   "dvarlist scr_sab", "dvarlist scr_koth",
                                  "dvarlist koth",      "dvarlist scr_ctf", "dvarlist scr_oneflag",
                                  "dvarlist scr_arena", "dvarlist scr_dd",  "dvarlist scr_gtnw"};

// The tab a parse step fills: one per listing, King of the Hill from two.
int tabOf(int step) {
    return step <= 11 ? (step - 1) / 2 : (step - 1) / 2 - 1;
}

// The value the fake server lists for row i; "1" for a check box, which
// opens unticked.
QByteArray listedValue(int i) {
    return kGolden[i].event == Event::Click ? QByteArray("1") : QByteArray::number(900 + i);
}

// The value the fake server lists for a control.
QString listedFor(const char* control) {
    for (int i = 0; i < kRows; ++i)
        if (QLatin1String(kGolden[i].control) == QLatin1String(control))
            return QString::fromLatin1(listedValue(i));
    return QStringLiteral("<no row>");
}

// The listing a parse step reads: one line per name, the value in double
// quotes, the flag columns before every second name. The scr_koth listing
// also holds a name that ends like a koth_ one.
QByteArray listing(int step) {
    QByteArray text;
    for (int i = 0; i < kRows; ++i)
        if (kGolden[i].step == step)
            text += QByteArray(i % 2 ? "S     A " : "") + kGolden[i].key + " \"" + listedValue(i) + "\"\n";
    if (step == 11) text += "scr_koth_capturetime \"99\"\n";
    return text + "\n";
}

// The twelve listings; the DOM one in two datagrams, the second late but
// inside its tick.
void scriptServer(FakeGameServer& server) {
    for (int s = 0; s < int(kListings.size()); ++s) {
        const QByteArray text = listing(2 * s + 1);
        if (s == 3)
            server.on(kListings[s], QList<FakeGameServer::Reply>{{text.left(60), 20}, {text.mid(60), 90}});
        else
            server.on(kListings[s], text);
    }
}

struct Fixture : DialogFixture<frmDialogCoD6Gametype> {
    explicit Fixture(bool connect = true) : DialogFixture(connect, QStringLiteral("cod6")) {}
};

} // namespace

class tst_frmDialogCoD6Gametype : public QObject {
    Q_OBJECT
private slots:
    void everyRowSendsItsKeyAndValue();
    void queueEvents_data();
    void queueEvents();
    void opensEmptyWithItsTitle_data();
    void opensEmptyWithItsTitle();
    void retrievalListsTwelveTimesAndFillsEveryControl();
    void retrievalCases_data();
    void retrievalCases();
    void senderPacesThreeChangesOnThreeTabs();
    void okAsksCancelDoesNot();
    void presetsKeepTheControls();
};

void tst_frmDialogCoD6Gametype::everyRowSendsItsKeyAndValue() {
    Fixture t;
    t.open();
    QCOMPARE(t.dialog->objectName(), QString("frmDialogCoD6Gametype"));
    QCOMPARE(t.dialog->windowTitle(), QString("Call of Duty: MW2"));
    QCOMPARE(t.dialog->tc1->objectName(), QString("TabControl1"));
    QStringList tabs, pages;
    for (int i = 0; i < t.dialog->tc1->count(); ++i) {
        tabs << t.dialog->tc1->tabText(i);
        pages << t.dialog->tc1->widget(i)->objectName();
    }
    QCOMPARE(tabs, kTabs);
    QCOMPARE(pages, kPageNames);
    QCOMPARE(t.dialog->pbGetServerInfo->maximum(), 23);
    int keys = 0;
    for (const Setting& s : t.dialog->descriptor.settings)
        keys += s.key ? 1 : 0;
    QCOMPARE(keys, kRows);

    const QHash<QByteArray, QByteArray> chosen{{"scr_war_timelimit", "15"}, {"koth_delayPlayer", "5"},
                                               {"koth_extraDelay", ""},     {"scr_dd_addtime", "3"},
                                               {"scr_gtnw_winlimit", "2"},  {"scr_dd_timelimit", "2 \"x\""}};
    QList<QByteArray> expected;
    for (int i = 0; i < kRows; ++i) {
        const EventField& g = kGolden[i];
        QWidget* control = t.c(g.control);
        QVERIFY2(control, g.control);
        QVERIFY2(t.dialog->tc1->widget(tabOf(g.step))->isAncestorOf(control), g.control);
        QByteArray value;
        if (g.label) {
            QVERIFY2(qobject_cast<QLineEdit*>(control), g.control);
            auto* label = t.dialog->findChild<QLabel*>(QLatin1String(g.label));
            QVERIFY2(label, g.label);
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
    // Sent at once, they leave as the server's queue lets them.
    QVERIFY(t.f.settle());
    QVERIFY(t.f.server.waitForDatagrams(kRows, 8000));
    QCOMPARE(t.f.server.commands(), expected);
    for (const char* sent : {"scr_war_timelimit 15", "koth_delayPlayer 5", "koth_extraDelay ",
                             "scr_dd_addtime 3", "scr_gtnw_winlimit 2", "scr_dd_timelimit 2 \"x\""})
        QVERIFY2(expected.contains(sent), sent);
    for (const char* stranger : {"koth_delayplayer", "scr_tdm_timelimit", "SCR_DM_SCORELIMIT"})
        t.dialog->SendQueuedSetting(QLatin1String(stranger));
    QTest::qWait(100);
    QCOMPARE(t.f.server.commands().size(), kRows);
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());

    // The GTNW win limit stands sixth on its page, between lives and the
    // player respawn delay.
    t.showPageOf(t.c("txtGTNWWinLimit"));
    const int y = t.c("txtGTNWWinLimit")->y();
    QVERIFY(t.c("txtGTNWLives")->y() < y && y < t.c("txtGTNWPlayerRespawnDelay")->y());
}

void tst_frmDialogCoD6Gametype::queueEvents_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("action"); // "arrow", "type:<text>", "paste:<text>", "click2"
    QTest::addColumn<QString>("queued"); // empty: nothing
    QTest::newRow("arrow key, key event") << "txtSDBombTimer"
                                          << "arrow"
                                          << "scr_sd_bombtimer";
    QTest::newRow("arrow key, ONEFLAG win limit") << "txtONEFLAGWinLimit"
                                                  << "arrow"
                                                  << "scr_oneflag_winlimit";
    QTest::newRow("arrow key, change event") << "txtSDWinLimit"
                                             << "arrow" << QString();
    QTest::newRow("typed, change event") << "txtSDWinLimit"
                                         << "type:4"
                                         << "scr_sd_winlimit";
    QTest::newRow("pasted, change event") << "txtCTFHalfTime"
                                          << "paste:30"
                                          << "scr_ctf_halftime";
    QTest::newRow("hot potato clicked twice") << "ckSABHotPotato"
                                              << "click2"
                                              << "scr_sab_hotpotato";
}

void tst_frmDialogCoD6Gametype::queueEvents() {
    QFETCH(QString, control);
    QFETCH(QString, action);
    QFETCH(QString, queued);
    Fixture t;
    t.open();
    const QByteArray name = control.toLatin1();
    if (action == "click2") {
        t.clickBox(name);
        t.clickBox(name);
    } else {
        QLineEdit* edit = t.edit(name);
        t.showPageOf(edit);
        edit->setFocus();
        if (action == "arrow") QTest::keyClick(edit, Qt::Key_Left);
        if (action.startsWith("type:")) t.type(name, action.section(':', 1));
        if (action.startsWith("paste:")) {
            QApplication::clipboard()->setText(action.section(':', 1));
            edit->paste();
        }
    }
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), queued.isEmpty() ? QStringList{} : QStringList{queued});
    if (queued.isEmpty()) return;
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->cmdApply->isEnabled(); }, 1000));
    QVERIFY(t.applyStepped());
    QVERIFY(t.dialog->isEnabled());
    if (action == "arrow") {
        // An arrow key changes nothing: Apply sends nothing and keeps nothing.
        t.f.settle();
        QVERIFY(t.f.server.commands().isEmpty());
        QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
        return;
    }
    if (Shown(t.c(name)).isEmpty()) {
        // The box opened empty: it holds no number, Apply sends nothing
        // and keeps its key.
        t.f.settle();
        QVERIFY(t.f.server.commands().isEmpty());
        QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{queued});
        return;
    }
    QCOMPARE(t.f.server.commands().size(), 1);
    const QByteArray sent = t.f.server.commands().first();
    QCOMPARE(sent, queued.toLatin1() + ' ' + Shown(t.c(name)).toLatin1());
}

void tst_frmDialogCoD6Gametype::opensEmptyWithItsTitle_data() {
    QTest::addColumn<QByteArray>("language"); // empty: English
    QTest::addColumn<QString>("title");
    QTest::newRow("English") << QByteArray() << "Gametype";
    QTest::newRow("the file's title") << QByteArray("[General]\r\nGametype=Spieltyp\r\n"
                                                    "[frmDialogCoD6Gametype]\r\nTabControl110=Atombombe\r\n"
                                                    "lblTDMLives=Leben:\r\n")
                                      << "Spieltyp";
    QTest::newRow("a file without it") << QByteArray("[General]\r\nOther=1\r\n") << "";
}

void tst_frmDialogCoD6Gametype::opensEmptyWithItsTitle() {
    QFETCH(QByteArray, language);
    QFETCH(QString, title);
    Fixture t;
    if (!language.isEmpty()) {
        t.f.home.write("Lang/Deutsch.ini", language);
        modINIFile::WriteIniValue(t.f.home.file("Preferences.ini"), "Settings", "Lang", "Deutsch");
    }
    t.open();
    for (const EventField& g : kGolden)
        QCOMPARE(Shown(t.c(g.control)), QString(g.label ? "" : "0"));
    QCOMPARE(t.dialog->lblWindowTitle->text(), title);
    if (title == "Spieltyp") {
        QCOMPARE(t.dialog->tc1->tabText(10), QString("Atombombe"));
        QCOMPARE(t.dialog->findChild<QLabel*>("lblTDMLives")->text(), QString("Leben:"));
    }
    // The reset queued nothing, the win limits' change event neither.
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    QTest::qWait(300);
    QVERIFY(!t.dialog->cmdApply->isEnabled());
    QVERIFY(t.f.server.received().isEmpty());
}

void tst_frmDialogCoD6Gametype::retrievalListsTwelveTimesAndFillsEveryControl() {
    Fixture t;
    scriptServer(t.f.server);
    t.open();
    // A key queued before the retrieval stays and sends the server's value.
    t.type("txtKOTHExtraDelay", "1");
    QList<int> progress;
    connect(t.dialog->pbGetServerInfo, &QProgressBar::valueChanged, [&](int v) { progress << v; });
    t.f.window->txtConsole->setPlainText("before");
    const qint64 started = t.f.server.elapsed();
    QTest::mouseClick(t.dialog->cmdGetServerInfo, Qt::LeftButton);
    QVERIFY(t.dialog->Retrieving());
    QVERIFY(t.waitRetrieved());
    const qint64 back = t.f.server.elapsed() - started;

    QCOMPARE(t.f.server.commands(), kListings);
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
    QVERIFY(t.dialog->lblDialogState->text().isEmpty());
    // The console keeps what it showed: the retrieval reads on its own channel.
    QCOMPARE(t.f.window->txtConsole->toPlainText(), QString("before"));
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{"koth_extraDelay"});

    t.f.server.clearReceived();
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->cmdApply->isEnabled(); }, 1000));
    QVERIFY(t.applyStepped());
    QVERIFY(t.dialog->isEnabled());
    QCOMPARE(t.f.server.commands().size(), 1);
    QVERIFY(t.f.server.commands().first().startsWith("koth_extraDelay 9"));
    QCOMPARE(t.f.server.commands().first(),
             "koth_extraDelay " + t.edit("txtKOTHExtraDelay")->text().toLatin1());
}

void tst_frmDialogCoD6Gametype::retrievalCases_data() {
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArrayList>(
        "edit"); // pairs: replace the first by the second in the fixture's answer
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<QStringList>("expect"); // control=shown
    QTest::addColumn<QString>("notRead");
    // The servers ignore a name's case and list it as it was first set.
    QTest::newRow("delay player in lower case")
        << QByteArray("dvarlist koth") << QByteArrayList{"koth_delayPlayer", "koth_delayplayer"} << 0
        << QStringList{"txtKOTHDelayPlayer=" + listedFor("txtKOTHDelayPlayer")} << QString();
    QTest::newRow("multi bomb 2") << QByteArray("dvarlist scr_sd")
                                  << QByteArrayList{"scr_sd_multibomb \"1\"", "scr_sd_multibomb \"2\""} << 0
                                  << QStringList{"ckSDMultiBomb=0"}
                                  << QString("Not read from the server: scr_sd_multibomb");
    QTest::newRow("bomb timer behind two blanks")
        << QByteArray("dvarlist scr_dd") << QByteArrayList{"scr_dd_bombtimer \"", "scr_dd_bombtimer  \""} << 0
        << QStringList{} << QString();
    QTest::newRow("GTNW late") << QByteArray("dvarlist scr_gtnw") << QByteArrayList{} << 700
                               << QStringList{"txtGTNWScoreLimit=", "txtGTNWWinLimit="}
                               << QString(
                                      "Not read from the server: scr_gtnw_scorelimit, scr_gtnw_timelimit, "
                                      "scr_gtnw_roundlimit, scr_gtnw_roundswitch, scr_gtnw_numlives, "
                                      "scr_gtnw_playerrespawndelay, scr_gtnw_waverespawndelay, "
                                      "scr_gtnw_winlimit");
}

void tst_frmDialogCoD6Gametype::retrievalCases() {
    QFETCH(QByteArray, command);
    QFETCH(QByteArrayList, edit);
    QFETCH(int, delayMs);
    QFETCH(QStringList, expect);
    QFETCH(QString, notRead);
    Fixture t;
    scriptServer(t.f.server);
    QByteArray answer = listing(2 * int(kListings.indexOf(command)) + 1);
    for (int i = 0; i + 1 < edit.size(); i += 2) {
        QVERIFY2(answer.contains(edit[i]), edit[i].constData());
        answer.replace(edit[i], edit[i + 1]);
    }
    t.f.server.on(command, QList<FakeGameServer::Reply>{{answer, delayMs}});
    t.open();
    QVERIFY(t.retrieveStepped());
    QCOMPARE(t.f.server.commands(), kListings);
    for (const QString& e : expect)
        QCOMPARE(Shown(t.dialog->Control(e.section('=', 0, 0))), e.section('=', 1));
    QCOMPARE(t.dialog->lblDialogState->text(), notRead);
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    if (command != "dvarlist scr_dd") return;
    // The box shows the value with its second blank, as the server listed
    // it; a number box does not send that back: Apply keeps its key and
    // names the box.
    const QString value = t.edit("txtDDBombTimer")->text();
    QVERIFY2(value.startsWith(' ') && !value.startsWith("  "), qPrintable(value));
    t.f.server.clearReceived();
    t.dialog->QueueSettingChange("scr_dd_bombtimer");
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->cmdApply->isEnabled(); }, 1000));
    QVERIFY(t.applyStepped());
    QVERIFY(t.dialog->isEnabled());
    t.f.settle();
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{});
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{"scr_dd_bombtimer"});
    QCOMPARE(t.edit("txtDDBombTimer")->text(), value);
    QCOMPARE(t.dialog->lblDialogState->text(), QString("Not a number: Bomb timer (DD). It was not sent."));
}

void tst_frmDialogCoD6Gametype::senderPacesThreeChangesOnThreeTabs() {
    Fixture t;
    t.open();
    t.type("txtGTNWWinLimit", "3");
    t.type("txtWARLives", "2");
    t.clickBox("ckSDMultiBomb");
    t.type("txtGTNWWinLimit", "4");
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(),
             QStringList({"scr_gtnw_winlimit", "scr_war_numlives", "scr_sd_multibomb"}));
    const qint64 started = t.f.server.elapsed();
    QTest::mouseClick(t.dialog->cmdApply, Qt::LeftButton);
    QVERIFY(!t.dialog->isEnabled());
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->isEnabled(); }, 6000));
    const qint64 back = t.f.server.elapsed() - started;
    QCOMPARE(t.f.server.commands(),
             QList<QByteArray>({"scr_gtnw_winlimit 34", "scr_war_numlives 2", "scr_sd_multibomb 1"}));
    const auto& r = t.f.server.received();
    for (int i = 0; i < 3; ++i) {
        const qint64 at = r[i].atMs - started;
        QVERIFY2(at >= i * 540 && at < i * 1000 + 1500, qPrintable(QString::number(at)));
    }
    QVERIFY2(back >= 1620 && back < 4500, qPrintable(QString::number(back)));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

void tst_frmDialogCoD6Gametype::okAsksCancelDoesNot() {
    PromptScript prompts;
    Fixture t;
    t.open();
    // Cancel never asks and sends nothing.
    t.type("txtDMScoreLimit", "5");
    QTest::mouseClick(t.dialog->cmdCancel, Qt::LeftButton);
    QVERIFY(!t.dialog->isVisible());

    // Yes sends and stays; the next OK closes without asking.
    t.open();
    t.type("txtDMScoreLimit", "6");
    prompts.answer(Prompt::Answer::Yes);
    QTest::mouseClick(t.dialog->cmdOK, Qt::LeftButton);
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text,
             QString("Some changes aren't send to the server yet.\r\nDo you want to apply them now?"));
    QCOMPARE(prompts.last().icon, Prompt::Icon::Information);
    QVERIFY(t.dialog->isVisible());
    QVERIFY(t.stepRun());
    QVERIFY(t.dialog->isEnabled());
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{"scr_dm_scorelimit 6"});
    QTest::mouseClick(t.dialog->cmdOK, Qt::LeftButton);
    QVERIFY(!t.dialog->isVisible());
    QCOMPARE(prompts.asked().size(), 1);
}

void tst_frmDialogCoD6Gametype::presetsKeepTheControls() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Yes); // the save's question
    Fixture t;
    t.open();
    QVERIFY(t.dialog->menuBar->isVisible());
    t.edit("txtSDWinLimit")->setText("4");
    t.edit("txtKOTHDelayPlayer")->setText("5");
    t.box("ckSABHotPotato")->setChecked(true);
    QDir().mkpath(t.f.home.file("Profiles/Test/FormData"));
    t.dialog->mnuSave_Click();
    const QString text = QString::fromLatin1(t.f.home.read("Profiles/Test/FormData/FormData.ini"));
    QVERIFY(text.contains("[frmDialogCoD6Gametype]"));
    for (const char* line : {"txtSDWinLimit=4", "txtKOTHDelayPlayer=5", "ckSABHotPotato=1"})
        QVERIFY2(text.contains(line), line);

    t.open();
    QCOMPARE(t.edit("txtSDWinLimit")->text(), QString());
    t.dialog->mnuLoad_Click();
    QCOMPARE(t.edit("txtSDWinLimit")->text(), QString("4"));
    QCOMPARE(t.edit("txtKOTHDelayPlayer")->text(), QString("5"));
    QVERIFY(t.box("ckSABHotPotato")->isChecked());
    // What the load changed is queued, once each.
    QStringList keys = t.dialog->lstCommandExecuter.Keys();
    keys.sort();
    QCOMPARE(keys, QStringList({"koth_delayPlayer", "scr_sab_hotpotato", "scr_sd_winlimit"}));
}

QTEST_MAIN(tst_frmDialogCoD6Gametype)
#include "tst_frmDialogCoD6Gametype.moc"
