/*
 * Holds a hand-written table of the dialog's settings, and derives from it what a fake server
 * answers and what the shared dialog suite expects back. A row's index ties the two sides
 * together: it gives the value the server reports, and the row's step decides which reply carries
 * it. The retrieval rows check those replies against the controls they should fill, and the
 * sending rows check the commands that typed or clicked changes should produce. Row order, the
 * order of the listing commands and the step numbers must stay in agreement, because the replies
 * are computed from them.
 */
#pragma once
// The Black Ops gametype dialog written out by hand: its settings, what the server
// lists at each retrieval step, and the cases a retrieval meets.
#include "../DialogRows.h"
#include "../GoldenSettings.h"

#include <QByteArray>
#include <QCheckBox>
#include <QLineEdit>
#include <QList>
#include <QStringList>
namespace GoldenCoD7Gametype {

using GoldenSettings::CheckField;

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

// There are 96 rows, so indexes run from 0 to 95 and the listed numbers from 700 to 795. Inserting
// a row shifts the number of each row after it and swaps which of those names carry flag columns.
// Expectations built through row() and listedValue() follow along, but the page counts in
// EveryKey() are typed by hand and need changing too.
constexpr int kRows = int(std::size(kGolden));

// The order matches the page counts in EveryKey(): FFA goes with 13, DOM with 8. KOTH is a single
// tab although its rows come from two listings, which is why there are eight tabs but nine
// commands.
const QStringList kTabs{"FFA", "TDM", "SD", "DOM", "SAB", "KOTH", "DEM", "CTF"};

// The position in this list decides the step: entry s answers step 2 * s + 1, so "dvarlist scr_dm"
// at 0 fills step 1 and "dvarlist koth" at 6 fills step 13. Moving or inserting an entry without
// renumbering the steps in kGolden would pair a command with another group's rows.
const QList<QByteArray> kListings{"dvarlist scr_dm",  "dvarlist scr_tdm", "dvarlist scr_sd",
                                  "dvarlist scr_dom", "dvarlist scr_sab", "dvarlist scr_koth",
                                  "dvarlist koth",    "dvarlist scr_dem", "dvarlist scr_ctf"};

const QString kAsked = "Some changes aren't send to the server yet.\r\nDo you want to apply them now?";

// Finds a control's index in kGolden, so that expectations can name a control instead of repeating
// a number that changes when rows move.
inline int row(const char* control) {
    // The names are compared by content and with regard to case; comparing the two pointers would
    // not tell whether the texts are equal. The first match wins, so a control must appear only
    // once in the table.
    for (int i = 0; i < kRows; ++i)
        if (QLatin1String(kGolden[i].control) == QLatin1String(control)) return i;
    // An unknown control gives -1, which must not be used as an index into kGolden. In Cases() it
    // would turn into the expected value "699", a number no row is listed with, so a misspelt name
    // there cannot match by chance.
    return -1;
}

// The value the fake server lists for row i; "1" for a check box, which
// opens unticked.
inline QByteArray listedValue(int i) {
    // Adding the index makes each text box's number unique, so a value that lands in the wrong box
    // shows up: the FFA score limit is row 0 and gets 700, the TDM one is row 13 and gets 713.
    // Check boxes all share "1", so they cannot be told apart this way.
    return kGolden[i].checkBox ? QByteArray("1") : QByteArray::number(700 + i);
}

// The listing a parse step reads: one line per name, the value in double
// quotes, the flag columns before every second name.
inline QByteArray listing(int step) {
    // The flag columns depend on the index in the whole table, not on the place within the step.
    // Step 1 therefore starts with a bare scr_dm_scorelimit "700", while step 13 starts at row 67
    // with the flags before koth_autodestroytime "767". The retrieval has to cope with both forms.
    QByteArray text;
    for (int i = 0; i < kRows; ++i)
        if (kGolden[i].step == step)
            text += QByteArray(i % 2 ? "S     A " : "") + kGolden[i].key + " \"" + listedValue(i) + "\"\n";
    // With the last row's own line end this makes the text finish in two newlines, and one of the
    // cases below replaces exactly that pair to append a line. A step without rows, such as an
    // even one, gives a lone newline.
    return text + "\n";
}

// The nine listings; the TDM one in two datagrams, the second late but
// inside its tick.
inline void scriptServer(FakeGameServer& server) {
    // Entry 1 is the TDM listing, and its cut after 50 bytes falls inside a name: the first line,
    // flags included, takes 33 bytes, so the first datagram ends in "scr_tdm_score_ass" and the
    // second begins with "ist". Parsing each datagram by itself would lose that setting; the parts
    // have to be joined first. The other listings go out whole.
    for (int s = 0; s < int(kListings.size()); ++s) {
        const QByteArray text = listing(2 * s + 1);
        if (s == 1)
            server.on(kListings[s], QList<FakeGameServer::Reply>{{text.left(50), 20}, {text.mid(50), 90}});
        else
            server.on(kListings[s], text);
    }
}

// ---- The rows of the shared suite -----------------------------------------------------------

inline DialogRows::SendTable Send() {
    // The table is filled from kGolden, so a new row there is covered here without further work;
    // only the near misses below are chosen by hand.
    DialogRows::SendTable t;
    for (const CheckField& g : kGolden)
        DialogRows::AddPlain(t, g.control, g.key, g.checkBox);
    t.keys = kRows;
    // Each of these is close to a real key without being one: koth_delayPlayer with its capital
    // lost, koth_destroytime cut short, and scr_dm_scorelimit in capitals. Key lookup when sending
    // therefore has to compare whole names with their case, unlike the retrieval, which accepts a
    // name in another case.
    t.notKeys << "koth_delayplayer"
              << "koth_destroy"
              << "SCR_DM_SCORELIMIT";
    return t;
}

// Each case changes the reply to one command and leaves the rest of the nine listings as they are.
// After the case's name and command come the reply, an optional pair of texts to find and replace
// in it, a delay, the controls' expected contents, and the message about names that were not read,
// empty when none is missing.
inline QList<DialogRows::RetrievalCase> Cases() {
    using DialogRows::AnsweredOtherwise;
    // Rebuilds a command's normal reply from its position in kListings. The command must be
    // spelled as it is there: an unknown one has index -1, asks for step -1 and yields a reply
    // without any setting.
    auto own = [](const QByteArray& command) { return listing(2 * int(kListings.indexOf(command)) + 1); };
    // Gives the number listed for a text box, for example "768" for txtKOTHSpawnTime in row 68. It
    // is not meant for check boxes, whose listed value is "1" whatever their row.
    auto at = [](const char* control) { return QString::number(700 + row(control)); };
    // Several names here contain one another's text, so a search for a fragment would go wrong:
    // "scr_koth_spawntime" ends in "koth_spawntime", and "koth_autodestroytime" ends in
    // "destroytime". Names must match whole and in either order of lines. When only the scr_koth
    // name is listed, the koth box stays empty and all seven koth names are reported, in table
    // order.
    QList<DialogRows::RetrievalCase> cases{
        AnsweredOtherwise(
            "TDM boxes take the scr_tdm lines", "dvarlist scr_tdm", own("dvarlist scr_tdm"), {}, 0,
            {"txtTDMScoreLimit=" + at("txtTDMScoreLimit"), "txtDMScoreLimit=" + at("txtDMScoreLimit")},
            QString(), kListings),
        AnsweredOtherwise("destroy time listed before auto-destroy time", "dvarlist koth",
                          "koth_destroytime \"11\"\nkoth_autodestroytime \"61\"\nkoth_spawntime \"5\"\n", {},
                          0, {"txtKOTHDestroyTime=11", "txtKOTHAutoDestroyTime=61", "txtKOTHSpawnTime=5"},
                          "Not read from the server: koth_kothmode, koth_capturetime, koth_delayPlayer, "
                          "koth_spawnDelay",
                          kListings),
        AnsweredOtherwise("auto-destroy time before destroy time", "dvarlist koth", own("dvarlist koth"), {},
                          0,
                          {"txtKOTHDestroyTime=" + at("txtKOTHDestroyTime"),
                           "txtKOTHAutoDestroyTime=" + at("txtKOTHAutoDestroyTime")},
                          QString(), kListings),
        AnsweredOtherwise("scr_koth spawn time beside koth spawn time", "dvarlist scr_koth",
                          own("dvarlist scr_koth"), {"\n\n", "\nscr_koth_spawntime \"99\"\n\n"}, 0,
                          {"txtKOTHSpawnTime=" + at("txtKOTHSpawnTime")}, QString(), kListings),
        AnsweredOtherwise("scr_koth spawn time alone", "dvarlist koth", "scr_koth_spawntime \"99\"\n", {}, 0,
                          {"txtKOTHSpawnTime=", "txtKOTHCaptureTime="},
                          "Not read from the server: koth_autodestroytime, koth_spawntime, koth_kothmode, "
                          "koth_capturetime, koth_destroytime, koth_delayPlayer, koth_spawnDelay",
                          kListings),
        // The servers ignore a name's case and list it as it was first set
        // ("set koth_spawndelay 45").
        AnsweredOtherwise("spawn delay in lower case", "dvarlist koth", own("dvarlist koth"),
                          {"koth_spawnDelay", "koth_spawndelay"}, 0,
                          {"txtKOTHSpawnDelay=" + at("txtKOTHSpawnDelay")}, QString(), kListings),
    };
    // A check box takes none of these three values: it stays unticked and its key is reported as
    // not read, rather than "2" or "true" counting as ticked or an empty value as a plain "off".
    for (const char* value : {"2", "true", ""})
        cases << AnsweredOtherwise(
            QString("hot potato \"%1\"").arg(value), "dvarlist scr_sab", own("dvarlist scr_sab"),
            {"scr_sab_hotpotato \"1\"", "scr_sab_hotpotato \"" + QByteArray(value) + "\""}, 0,
            {"ckSABHotPotato=0"}, "Not read from the server: scr_sab_hotpotato", kListings);
    // The SD reply is held back by 700, yet its values must still reach their own boxes (726 for
    // the score limit), and the DOM listing asked for after it must fill as well (739). A late
    // reply must neither be dropped nor be taken for the next one.
    cases << AnsweredOtherwise("SD late", "dvarlist scr_sd", own("dvarlist scr_sd"), {}, 700,
                               {"txtSDScoreLimit=" + at("txtSDScoreLimit"), "ckSDMultiBomb=1",
                                "txtDOMScoreLimit=" + at("txtDOMScoreLimit")},
                               QString(), kListings);
    return cases;
}

// One full retrieval against scriptServer(). It counts 17 steps for nine commands because the
// listings fill the odd steps 1 to 17 and the eight even ones between them fill no row. The hot
// potato box is clicked beforehand, so its key is already queued when the server's "1" arrives.
inline QList<DialogRows::Fill> Fills() {
    // A key queued before the retrieval stays and sends the server's value.
    DialogRows::Fill f{.name = "nine listings",
                       .script = scriptServer,
                       .commands = kListings,
                       .shown = {},
                       .steps = 17,
                       .floor = 540,
                       .slack = 2000,
                       .took = std::pair{4590, 12000},
                       .clicks = {"ckSABHotPotato"},
                       .queued = {"scr_sab_hotpotato"},
                       .thenApplied = {"scr_sab_hotpotato 1"},
                       .cod7Form = true};
    // Expects all 96 controls, each as name=value, such as "txtDMScoreLimit=700" or
    // "ckSDMultiBomb=1". Using listedValue() here as well as in listing() keeps the reply and the
    // expectation from drifting apart.
    for (int i = 0; i < kRows; ++i)
        f.shown << QLatin1String(kGolden[i].control) + QLatin1Char('=') + QLatin1String(listedValue(i));
    return {f};
}

// Every key with a value of its own, in the game's own datagram form; one
// check box ticked.
inline DialogRows::EveryKey EveryKey() {
    // The five keys given a value by hand include an empty one, sent as the name and a trailing
    // blank, and "a b", sent with its inner blank and no quotes. The page counts add up to 96, one
    // for each row of kGolden; KOTH has 15, 8 from scr_koth and 7 from koth. Designated
    // initializers must keep the order in which the type declares its members, or the code will
    // not compile.
    return {.caption = QStringLiteral("Call of Duty: BO"),
            .tabControl = QStringLiteral("TabControl1"),
            .tabs = kTabs,
            .steps = 17,
            .rows = DialogRows::KeyValues<CheckField>(
                kGolden,
                {{"scr_dm_numlives", "3"},
                 {"koth_delayPlayer", "5"},
                 {"scr_sd_game_spectatetype", "1"},
                 {"scr_dom_numlives", ""},
                 {"scr_dem_extratime", "a b"}},
                [](int, const QString& key) { return key == QLatin1String("scr_ctf_enemycarriervisible"); }),
            .perPage = {13, 13, 13, 8, 12, 15, 10, 12},
            .sentHas = {"scr_dm_numlives 3", "koth_delayPlayer 5", "scr_sd_game_spectatetype 1",
                        "scr_ctf_enemycarriervisible 1", "scr_dom_numlives ", "scr_dem_extratime a b"},
            .strangers = {"koth_delayplayer", "koth_destroy", "SCR_DM_SCORELIMIT"},
            .cod7Form = true};
}

inline QList<DialogRows::OneChange> OneChanges() {
    // Each entry touches one control on its own. Leaving out the typed text stands for an edit
    // that puts nothing in the box, and the command then ends in a blank after the key.
    return {{.name = "delay player typed",
             .control = "txtKOTHDelayPlayer",
             .typed = "5",
             .sent = "koth_delayPlayer 5"},
            {.name = "an arrow key in an empty box", .control = "txtDOMLives", .sent = "scr_dom_numlives "},
            // The box refuses the blanks.
            {.name = "blanks as typed",
             .control = "txtSDGameSpectateType",
             .typed = " 1 ",
             .sent = "scr_sd_game_spectatetype 1"},
            {.name = "enemy carrier ticked",
             .control = "ckCTFShowEnemyCarrier",
             .clicks = 1,
             .sent = "scr_ctf_enemycarriervisible 1"},
            // Back to its state: nothing goes.
            {.name = "touch return clicked twice",
             .control = "ckCTFTouchReturn",
             .clicks = 2,
             .sent = "scr_ctf_touchreturn "}};
}

inline QList<DialogRows::Apply> Applies() {
    // Four changes leave three queued keys, because the bomb timer is edited twice. It keeps its
    // first place in the queue but sends the text it holds at the end: "45" and then "0" make 450.
    // The multi bomb box opens unticked, so one click sends 1. The lower bound 1620 is three times
    // the minimum gap of 540, one for each command.
    return {{.name = "changes on three tabs, paced",
             .changes = {"txtDEMBombTimer+45", "txtDMTimeLimit+10", "ckSDMultiBomb", "txtDEMBombTimer+0"},
             .queued = {"scr_dem_bombtimer", "scr_dm_timelimit", "scr_sd_multibomb"},
             .expected = {"scr_dem_bombtimer 450", "scr_dm_timelimit 10", "scr_sd_multibomb 1"},
             .minGap = 540,
             .slack = 1500,
             .back = {{1620, 4500}}}};
}

} // namespace GoldenCoD7Gametype
