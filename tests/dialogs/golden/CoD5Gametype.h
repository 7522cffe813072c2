/*
 * Supplies the fixed data a shared dialog suite checks the gametype dialog against: start texts,
 * keys, a scripted server's answers and the commands that must go out. One table feeds most of it,
 * since the listings, the values expected in the controls, the send table and the row count are
 * computed from its rows. A row's position matters as much as its content, because plain listed
 * values are 500 plus the row index and several cases spell such numbers out. Commands and parse
 * steps are tied by position too: the answer to command s is read at step 2 * s + 1.
 */
#pragma once
// The World at War gametype dialog written out by hand: its settings, what the server
// lists at each retrieval step, and the cases a retrieval meets.
#include "../DialogRows.h"
#include "../GoldenSettings.h"

#include <QByteArray>
#include <QCheckBox>
#include <QLineEdit>
#include <QList>
#include <QStringList>
namespace GoldenCoD5Gametype {

using GoldenSettings::NamedField;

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

// 91 rows: 7 each for FFA, TDM and DOM, 12 each for SD, SAB and CTF, 15 for KOTH and 19 for WAR.
// Loops and the key count follow a new row by themselves, but perPage in EveryKey is written by
// hand and must be changed with the table.
constexpr int kRows = int(std::size(kGolden));

// The order is that of the table's row groups and of perPage in EveryKey. A tab is not the same as
// a listing: the KOTH rows are filled at steps 11 and 13, and the WAR rows at steps 15, 17, 21 and
// 23.
const QStringList kTabs{"FFA", "TDM", "SD", "DOM", "SAB", "KOTH", "WAR", "CTF"};

// What the server receives from a retrieval, in order; the parse step after
// each listing.
const QList<QByteArray> kListings{
    "dvarlist scr_dm",   "dvarlist scr_tdm", "dvarlist scr_sd",   "dvarlist scr_dom", "dvarlist scr_sab",
    "dvarlist scr_koth", "dvarlist koth",    "dvarlist scr_twar", "dvarlist twar",    "dvarlist scr_ctf"};
// These go out after the ten listings, at positions 10 and 11, so the 2 * s + 1 rule has them read
// at steps 21 and 23. Those are the steps of their two rows in the table. Swapping the names here
// would break that match, and also the pairing with the answers in scriptServer, which goes by
// index.
const QList<QByteArray> kQueries{"twar_momentumMax", "twar_momentumMultiplierBonus"};

// The current value 80 differs from the default, 70, which is also the box's start text. A reader
// that took the wrong quoted part, or read nothing, would therefore show 70. The colour code ^7
// stands inside the quotes and must be gone from what the box shows.
const QByteArray kMaxAnswer = "\"twar_momentumMax\" is:\"80^7\" default:\"70^7\"\n";
// The same arrangement: 30 is current, while 25 is both the default and the start text.
// listedValue repeats the 80 and the 30 as literals, so an answer changed here must be changed
// there as well.
const QByteArray kBonusAnswer = "\"twar_momentumMultiplierBonus\" is:\"30^7\" default:\"25^7\"\n";

// The value the fake server gives row i: a number no start text has; a
// check box the state it does not open with; the two queried values.
inline QByteArray listedValue(int i) {
    // The index is not checked, so i must lie in 0 to kRows - 1.
    const NamedField& g = kGolden[i];
    // Steps 21 and 23 have one row each, so the step is enough to pick it. These tests must come
    // before the general rule: txtWARMax is row 74 and would otherwise be expected to show 574,
    // while the server answers 80.
    if (g.step == 21) return "80";
    if (g.step == 23) return "30";
    // A null design marks a check box. ckWAREnable opens ticked and is given 0, ckSDMultiBomb
    // opens unticked and is given 1, so a box the retrieval missed is left in the wrong state and
    // noticed.
    if (!g.design) return g.ticked ? "0" : "1";
    // The value names its row: txtSDScoreLimit is row 14 and gets 514, txtSABBombTimer is row 38
    // and gets 538. Cases has 514, 515, 526, 538, 563, 575 and 577 as literals, so a row inserted
    // ahead of one of these shifts the real value and the literal has to follow.
    return QByteArray::number(500 + i);
}

// The value the fake server lists for a control.
inline QString listedFor(const char* control) {
    // The comparison is by text, since the caller's literal and the table's need not be the same
    // pointer.
    for (int i = 0; i < kRows; ++i)
        if (QLatin1String(kGolden[i].control) == QLatin1String(control))
            return QString::fromLatin1(listedValue(i));
    // A misspelt control name ends here. The text is none that listedValue can return, so the
    // expectation built from it stands out instead of matching by chance.
    return QStringLiteral("<no row>");
}

// The listing a parse step reads, as the game prints it: one line per
// name, the value in double quotes, the flag columns before every second
// name. The twar listing also holds the two values that are asked by name,
// with values of their own.
inline QByteArray listing(int step) {
    // Rows are picked by their step, so one listing holds the names of one parse step in table
    // order. For step 1 it starts with scr_dm_scorelimit "500" and goes on with the flag columns,
    // then scr_dm_timelimit "501".
    QByteArray text;
    // Odd and even go by the index in the whole table, not by the place within this listing. The
    // scr_koth listing starts at row 45 and so opens with flag columns, while scr_dm starts at row
    // 0 without them. Names must be found both at the start of a line and behind the columns.
    for (int i = 0; i < kRows; ++i)
        if (kGolden[i].step == step)
            text += QByteArray(i % 2 ? "S     A " : "") + kGolden[i].name + " \"" + listedValue(i) + "\"\n";
    // The rows of these two names have steps 21 and 23, so the loop does not add them here. Their
    // values 71 and 26 differ from the queried 80 and 30 and from the start texts 70 and 25, so
    // the number in the box tells which source filled it.
    if (step == 17) text += "twar_momentumMax \"71\"\ntwar_momentumMultiplierBonus \"26\"\n";
    // A blank line closes the listing. A step without rows gives nothing but this newline, with no
    // error.
    return text + "\n";
}

// The ten listings (the KOTH one in two datagrams, the second late but
// inside its tick) and the two queries.
inline void scriptServer(FakeGameServer& server) {
    // The index does two jobs: it picks the command and, as 2 * s + 1, the step whose rows answer
    // it. Index 0 is scr_dm with step 1, index 9 is scr_ctf with step 19. Reordering kListings
    // without changing the steps in the table would answer commands with another listing's names.
    for (int s = 0; s < int(kListings.size()); ++s) {
        const QByteArray text = listing(2 * s + 1);
        // Index 5 is scr_koth. Its first line is 34 characters long with its newline, so a cut
        // after 40 leaves "scr_ko" at the end of the first datagram and the rest of
        // scr_koth_timelimit at the start of the second. The name is found only if the two pieces
        // are joined before they are searched.
        if (s == 5)
            server.on(kListings[s], QList<FakeGameServer::Reply>{{text.left(40), 20}, {text.mid(40), 90}});
        else
            server.on(kListings[s], text);
    }
    // Here the game's reply form for a single name is used, with current value and default on one
    // line, not the form of a listing.
    server.on(kQueries[0], kMaxAnswer);
    server.on(kQueries[1], kBonusAnswer);
}

// ---- The rows of the shared suite -----------------------------------------------------------

inline DialogRows::SendTable Send() {
    // The send table is built from the same rows as the listings. The last argument of AddPlain is
    // true for the rows without a start text, which are the check boxes.
    DialogRows::SendTable t;
    for (const NamedField& g : kGolden)
        DialogRows::AddPlain(t, g.control, g.key, !g.design);
    // No key occurs twice in the table, so the number of keys equals the number of rows. A second
    // control for an existing key would end that.
    t.keys = kRows;
    // Keys match only whole and in their own spelling; the listed spelling
    // of the two capture values is no key.
    t.notKeys << "twar_captureAccelBonus"
              << "TWAR_CAPTURETIME"
              << "twar_momentum"
              << "koth_delayplayer";
    return t;
}

// Each case changes the answer to one command and states what the controls must show afterwards.
// The arguments are the case's name, the command, its answer, edits to that answer as pairs of old
// and new text, a lateness, the expected controls, the message naming what was not read, and the
// commands expected.
inline QList<DialogRows::RetrievalCase> Cases() {
    using DialogRows::AnsweredOtherwise;
    // The full run of twelve commands is expected in every case, so a poor or late answer must not
    // stop the later ones. The helper below needs a command from kListings: for another, indexOf
    // gives -1, the step becomes -1 and the text is a lone newline.
    const QList<QByteArray> all = kListings + kQueries;
    // A listing answered with the dialog's own text, edited.
    auto own = [](const QByteArray& command) { return listing(2 * int(kListings.indexOf(command)) + 1); };
    // A value that cannot be used leaves the control as it opened and puts its name in the
    // message. Hot potato is listed as 1 and ticks the box; edited to 2 or to nothing, it leaves
    // the box at 0. In the koth case scr_koth_capturetime ends in the wanted name, yet the box
    // must keep its 20, not take 30. The edits in the first case make twar_momentumMaxMultiplier 3
    // instead of 575, beside the shorter twar_momentumMax.
    return {
        AnsweredOtherwise(
            "listed max and multipliers beside the queries", "dvarlist twar", own("dvarlist twar"),
            {"twar_momentumMax \"71\"", "twar_momentumMax \"70\"", "twar_momentumMaxMultiplier \"575\"",
             "twar_momentumMaxMultiplier \"3\"", "twar_momentumMultiplierBonusLimit \"577\"",
             "twar_momentumMultiplierBonusLimit \"75\""},
            0,
            {"txtWARMax=80", "txtWARMaxMultiplier=3", "txtWARMultiplierBonusLimit=75",
             "txtWARMultiplierBonus=30"},
            QString(), all),
        AnsweredOtherwise(
            "query answered without quotes", "twar_momentumMax", "Unknown command twar_momentumMax\n", {}, 0,
            {"txtWARMax=70", "txtWARMultiplierBonus=30"}, "Not read from the server: twar_momentumMax", all),
        // The servers ignore a name's case and list it as it was first set.
        AnsweredOtherwise("capture accel bonus listed in lower case", "dvarlist twar", own("dvarlist twar"),
                          {"twar_captureAccelBonus", "twar_captureaccelbonus"}, 0,
                          {"txtWARCaptureAccelBonus=" + listedFor("txtWARCaptureAccelBonus"),
                           "txtWARCaptureAccelLimit=563"},
                          QString(), all),
        AnsweredOtherwise("only the scr_koth capture time listed", "dvarlist koth",
                          "scr_koth_capturetime \"30\"\nkoth_spawntime \"4\"\n", {}, 0,
                          {"txtKOTHCaptureTime=20", "txtKOTHSpawnTime=4"},
                          "Not read from the server: koth_autodestroytime, koth_kothmode, koth_capturetime, "
                          "koth_destroytime, koth_delayPlayer, koth_spawnDelay",
                          all),
        AnsweredOtherwise("hot potato 1", "dvarlist scr_sab", own("dvarlist scr_sab"), {}, 0,
                          {"ckSABHotPotato=1"}, QString(), all),
        AnsweredOtherwise("hot potato 2", "dvarlist scr_sab", own("dvarlist scr_sab"),
                          {"scr_sab_hotpotato \"1\"", "scr_sab_hotpotato \"2\""}, 0,
                          {"ckSABHotPotato=0", "txtSABBombTimer=538"},
                          "Not read from the server: scr_sab_hotpotato", all),
        AnsweredOtherwise("hot potato empty", "dvarlist scr_sab", own("dvarlist scr_sab"),
                          {"scr_sab_hotpotato \"1\"", "scr_sab_hotpotato \"\""}, 0, {"ckSABHotPotato=0"},
                          "Not read from the server: scr_sab_hotpotato", all),
        // Answered after its tab's step came: the step waits for the answer,
        // and the next tab still gets its own.
        AnsweredOtherwise(
            "SD late", "dvarlist scr_sd", own("dvarlist scr_sd"), {}, 700,
            {"txtSDScoreLimit=514", "txtSDTimeLimit=515", "ckSDMultiBomb=1", "txtDOMScoreLimit=526"},
            QString(), all),
    };
}

// The whole retrieval with the script's normal answers. Typing 9 turns txtWARMax from 70 into 709
// and queues its key; the query then puts 80 in the box. Applying must send twar_momentumMax 80,
// so the value is taken from the control when it is sent, not when the key was queued. The 23
// steps of 300 ms come to 6900 ms, and the lower bound of 6210 is nine tenths of that, as 540 is
// of the 600 ms between commands.
inline QList<DialogRows::Fill> Fills() {
    // One command every second step of 300 ms; a key queued before the
    // retrieval stays queued and sends what the server gave.
    DialogRows::Fill f{.name = "ten listings and two queries",
                       .script = scriptServer,
                       .commands = kListings + kQueries,
                       .shown = {},
                       .steps = 23,
                       .floor = 540,
                       .slack = 2000,
                       .took = std::pair{6210, 15000},
                       .typed = {"txtWARMax+9"},
                       .queued = {"twar_momentumMax"},
                       .thenApplied = {"twar_momentumMax 80"}};
    // One entry for each row, such as txtDMScoreLimit=500 or ckWAREnable=0. The values come from
    // the function that also fills the listings, so the two cannot drift apart.
    for (int i = 0; i < kRows; ++i)
        f.shown << QLatin1String(kGolden[i].control) + QLatin1Char('=') + QLatin1String(listedValue(i));
    return {f};
}

// Every key with a value of its own, a few as the admin would set them; a
// check box alternately ticked and not.
inline DialogRows::EveryKey EveryKey() {
    // The eight perPage counts stand in tab order and add up to the 91 rows. Of the values set by
    // hand, "7 50" has a space and carries its own quotes, which must reach the server unchanged.
    // twar_captureaccelbonus 35, twar_captureTime 40 and scr_sd_timelimit 2.5 equal the start
    // texts, and the first two are still expected among the sent commands. The strangers repeat
    // the list in Send, so change both together.
    return {.caption = QStringLiteral("Call of Duty: WaW"),
            .heading = QStringLiteral("Gametype"),
            .tabs = kTabs,
            .steps = 23,
            .rows = DialogRows::KeyValues<NamedField>(kGolden,
                                                      {{"scr_dm_numlives", "3"},
                                                       {"koth_delayPlayer", "5"},
                                                       {"twar_captureaccelbonus", "35"},
                                                       {"twar_captureTime", "40"},
                                                       {"scr_sd_timelimit", "2.5"},
                                                       {"scr_tdm_scorelimit", "\"7 50\""}},
                                                      DialogRows::OddRows),
            .perPage = {7, 7, 12, 7, 12, 15, 19, 12},
            .sentHas = {"scr_dm_numlives 3", "koth_delayPlayer 5", "twar_captureaccelbonus 35",
                        "twar_captureTime 40", "scr_tdm_scorelimit \"7 50\""},
            // Keys match only whole and in their own spelling; the listed
            // spelling of the two capture values is no key.
            .strangers = {"twar_captureAccelBonus", "TWAR_CAPTURETIME", "twar_momentum", "koth_delayplayer"}};
}

// One control is changed and one command, or none, is expected. Where nothing may go out, sent
// holds the key with a trailing space and no value, unlike the emptied box, whose bare key is a
// real command.
inline QList<DialogRows::OneChange> OneChanges() {
    // The check box results follow from the opening state: ckWAREnable opens ticked, so one click
    // gives 0, and ckCTFShowEnemyCarrier opens unticked, so one click gives 1. Two clicks on
    // ckSABHotPotato end where they began.
    return {
        {.name = "lives typed", .control = "txtDMLives", .typed = "3", .sent = "scr_dm_numlives 3"},
        {.name = "an arrow key sends nothing",
         .control = "txtWARCaptureAccelBonus",
         .sent = "twar_captureaccelbonus "},
        // The key alone: an empty box sends nothing.
        {.name = "emptied bomb timer", .control = "txtSDBombTimer", .typed = "", .sent = "scr_sd_bombtimer"},
        {.name = "momentum unticked",
         .control = "ckWAREnable",
         .clicks = 1,
         .sent = "twar_momentumEnabled 0"},
        {.name = "enemy carrier ticked",
         .control = "ckCTFShowEnemyCarrier",
         .clicks = 1,
         .sent = "scr_ctf_enemycarriervisible 1"},
        // Back to its state: nothing goes.
        {.name = "hot potato clicked twice",
         .control = "ckSABHotPotato",
         .clicks = 2,
         .sent = "scr_sab_hotpotato "}};
}

// Checks that repeated changes to a control make one command, sent at the place of its first
// change and with its last text.
inline QList<DialogRows::Apply> Applies() {
    // txtCTFIdleFlagReturnTime opens with 30 and gets a 5 twice, so it goes 305, then 3055, and
    // only 3055 is sent. It stays ahead of scr_dm_timelimit, whose 10 becomes 105, although it was
    // changed again after that one. The 1080 in back is twice the minimum gap of 540.
    return {{.name = "each key once, in the order first changed, paced",
             .changes = {"txtCTFIdleFlagReturnTime+5", "txtDMTimeLimit+5", "txtCTFIdleFlagReturnTime+5"},
             .queued = {"scr_ctf_idleflagreturntime", "scr_dm_timelimit"},
             .expected = {"scr_ctf_idleflagreturntime 3055", "scr_dm_timelimit 105"},
             .minGap = 540,
             .maxGap = 1500,
             .firstWithin = 400,
             .back = {{1080, 3000}}}};
}

} // namespace GoldenCoD5Gametype
