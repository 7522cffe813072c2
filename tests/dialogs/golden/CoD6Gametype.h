/*
 * Supplies the expected data for testing a dialog that edits server settings per gametype. One
 * constant table ties each control to its key, event and step, and the functions derive the rest
 * from it: a row's index gives its listed value, and a step number gathers the rows of one
 * listing, which the fake server returns for one command. The builders at the end pack this into
 * DialogRows structures for sending, retrieving, walking the tabs and applying. Row order
 * therefore decides the values, while the step decides the command and the tab.
 */
#pragma once
// The Modern Warfare 2 gametype dialog written out by hand: its settings, what the server
// lists at each retrieval step, and the cases a retrieval meets.
#include "../DialogRows.h"
#include "../GoldenSettings.h"

#include <QByteArray>
#include <QCheckBox>
#include <QLineEdit>
#include <QList>
#include <QStringList>
namespace GoldenCoD6Gametype {

using GoldenSettings::Event;
using GoldenSettings::EventField;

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

// With the present table this is 104, so row indices run from 0 to 103. Send also uses it as its
// key total, which holds as long as no key stands twice in kGolden.
constexpr int kRows = int(std::size(kGolden));

// Captions in the order tabOf counts them, which follows the steps and not the rows of kGolden,
// where SAB stands before DOM and DD before ARENA. A caption need not match the key prefix: the
// TDM tab holds the scr_war_ keys.
const QStringList kTabs{"FFA", "TDM", "SD", "DOM", "SAB", "KOTH", "CTF", "ONEFLAG", "ARENA", "DD", "GTNW"};
// Parallel to kTabs, so an entry added to one list needs its partner at the same position in the
// other. The page numbers do not follow the tab order: CTF at index 6 is TabControlPage8, and
// ARENA at index 8 is TabControlPage7.
const QStringList kPageNames{"TabControlPage1", "TabControlPage2", "TabControlPage3", "TabControlPage4",
                             "TabControlPage5", "TabControlPage6", "TabControlPage8", "TabControlPage11",
                             "TabControlPage7", "TabControlPage9", "TabControlPage10"};

// The position carries meaning: the listing at index s belongs to step 2 * s + 1, so index 0 is
// step 1 and index 11 is step 23. scriptServer and Cases both compute the step this way, so moving
// an entry would pair a command with another gametype's rows.
const QList<QByteArray> kListings{"dvarlist scr_dm",    "dvarlist scr_war", "dvarlist scr_sd",
                                  "dvarlist scr_dom",   "dvarlist scr_sab", "dvarlist scr_koth",
                                  "dvarlist koth",      "dvarlist scr_ctf", "dvarlist scr_oneflag",
                                  "dvarlist scr_arena", "dvarlist scr_dd",  "dvarlist scr_gtnw"};

// The tab a parse step fills: one per listing, King of the Hill from two.
inline int tabOf(int step) {
    // Parse steps are odd, so (step - 1) / 2 is the index in kListings. Up to step 11 that is also
    // the tab; after it one is taken off, because steps 11 and 13 share the KOTH tab. Step 11
    // gives 5, step 13 gives 6 - 1 = 5, step 15 gives 7 - 1 = 6 and step 23 gives 11 - 1 = 10, the
    // last tab.
    return step <= 11 ? (step - 1) / 2 : (step - 1) / 2 - 1;
}

// The value the fake server lists for row i; "1" for a check box, which
// opens unticked.
inline QByteArray listedValue(int i) {
    // Adding the index gives each text box a number of its own, from 900 for row 0 to 1003 for row
    // 103, so a value that lands in the wrong box is noticed. Inserting a row shifts the numbers
    // behind it, including those written out as literals in Cases.
    return kGolden[i].event == Event::Click ? QByteArray("1") : QByteArray::number(900 + i);
}

// The value the fake server lists for a control.
inline QString listedFor(const char* control) {
    // QLatin1String makes this a comparison of characters; the bare pointers would compare
    // addresses. For txtKOTHExtraDelay, row 60, the result is 960.
    for (int i = 0; i < kRows; ++i)
        if (QLatin1String(kGolden[i].control) == QLatin1String(control))
            return QString::fromLatin1(listedValue(i));
    // An unknown control gives a text that no row lists, so a misspelt name in an expectation does
    // not pass for an empty box.
    return QStringLiteral("<no row>");
}

// The listing a parse step reads: one line per name, the value in double
// quotes, the flag columns before every second name. The scr_koth listing
// also holds a name that ends like a koth_ one.
inline QByteArray listing(int step) {
    // Rows are picked by step and stay in table order. Step 13 yields eight lines, from
    // koth_autodestroytime with 953 to koth_extraDelay with 960; a step that no row has yields
    // only the closing line break.
    QByteArray text;
    // The parity is that of the table index, not of the line within the listing. Row 0 comes out
    // bare and row 1 with the flags in front, so the reader has to find a name at the start of a
    // line as well as behind other columns.
    for (int i = 0; i < kRows; ++i)
        if (kGolden[i].step == step)
            text += QByteArray(i % 2 ? "S     A " : "") + kGolden[i].key + " \"" + listedValue(i) + "\"\n";
    // The real koth_capturetime is row 56 and is listed with 956 in step 13. A 99 in its box would
    // show that the name was matched in the middle of a longer one.
    if (step == 11) text += "scr_koth_capturetime \"99\"\n";
    return text + "\n";
}

// The twelve listings; the DOM one in two datagrams, the second late but
// inside its tick.
inline void scriptServer(FakeGameServer& server) {
    // For DOM, at index 3 and so step 7, the cut after 60 bytes falls inside a name. The first two
    // lines take 25 and 32 bytes, together 57, so the first datagram ends with the "scr" of
    // scr_dom_roundlimit and the second goes on with "_dom_roundlimit". Its value 940 can only be
    // found once both parts are joined.
    for (int s = 0; s < int(kListings.size()); ++s) {
        const QByteArray text = listing(2 * s + 1);
        if (s == 3)
            server.on(kListings[s], QList<FakeGameServer::Reply>{{text.left(60), 20}, {text.mid(60), 90}});
        else
            server.on(kListings[s], text);
    }
}

// ---- The rows of the shared suite -----------------------------------------------------------

inline DialogRows::SendTable Send() {
    // A null label marks a check box, so the last argument of AddPlain below is true for
    // ckSDMultiBomb and ckSABHotPotato and false for the text boxes.
    DialogRows::SendTable t;
    for (const EventField& g : kGolden)
        DialogRows::AddPlain(t, g.control, g.key, !g.label);
    t.keys = kRows;
    // Both differ from a real key in case alone, so a key lookup that ignored case would accept
    // them. Reading is looser than this: the first entry of Cases expects a listed name in other
    // case to be found.
    t.notKeys << "SCR_DM_SCORELIMIT"
              << "koth_delayplayer";
    return t;
}

inline QList<DialogRows::RetrievalCase> Cases() {
    using DialogRows::AnsweredOtherwise;
    // Turns a command back into its regular listing: "dvarlist koth" is at index 6, which makes
    // step 13. A command that is not in kListings gives index -1 and step -1, which no row has, so
    // the listing would hold no settings.
    auto own = [](const QByteArray& command) { return listing(2 * int(kListings.indexOf(command)) + 1); };
    // Each case changes one thing in a regular listing: a name, a value, the spacing or the time
    // of the answer. The first text of a pair has to occur in that listing, hence the "1" that
    // listedValue gives the multi bomb box; the 2 put in its place is no valid tick, so the box
    // stays off and the key is reported. In the late case 996 and 1003 are 900 + 96 and 900 + 103,
    // from the rows of the two boxes.
    return {
        // The servers ignore a name's case and list it as it was first set.
        AnsweredOtherwise("delay player in lower case", "dvarlist koth", own("dvarlist koth"),
                          {"koth_delayPlayer", "koth_delayplayer"}, 0,
                          {"txtKOTHDelayPlayer=" + listedFor("txtKOTHDelayPlayer")}, QString(), kListings),
        AnsweredOtherwise("multi bomb 2", "dvarlist scr_sd", own("dvarlist scr_sd"),
                          {"scr_sd_multibomb \"1\"", "scr_sd_multibomb \"2\""}, 0, {"ckSDMultiBomb=0"},
                          "Not read from the server: scr_sd_multibomb", kListings),
        AnsweredOtherwise("bomb timer behind two blanks", "dvarlist scr_dd", own("dvarlist scr_dd"),
                          {"scr_dd_bombtimer \"", "scr_dd_bombtimer  \""}, 0, {}, QString(), kListings),
        // Answered after its tab's step came: the step waits for the answer.
        AnsweredOtherwise("GTNW late", "dvarlist scr_gtnw", own("dvarlist scr_gtnw"), {}, 700,
                          {"txtGTNWScoreLimit=996", "txtGTNWWinLimit=1003"}, QString(), kListings),
    };
}

// The limits hang together: 540 is twice 270 and 6210 is 23 steps of 270, so a change of pace
// concerns both. The retrieval overwrites the 1 typed into txtKOTHExtraDelay with 960, and since
// the key is still queued, applying sends that 960.
inline QList<DialogRows::Fill> Fills() {
    // A key queued before the retrieval stays and sends the server's value.
    DialogRows::Fill f{.name = "twelve listings",
                       .script = scriptServer,
                       .commands = kListings,
                       .shown = {},
                       .steps = 23,
                       .floor = 540,
                       .slack = 2000,
                       .took = std::pair{6210, 15000},
                       .typed = {"txtKOTHExtraDelay+1"},
                       .queued = {"koth_extraDelay"},
                       .thenApplied = {"koth_extraDelay " + listedFor("txtKOTHExtraDelay").toLatin1()}};
    // The expectations start empty and get one entry per row here, such as txtDMScoreLimit=900 or
    // ckSDMultiBomb=1. They use the same listedValue as the fake server, so both sides change
    // together.
    for (int i = 0; i < kRows; ++i)
        f.shown << QLatin1String(kGolden[i].control) + QLatin1Char('=') + QLatin1String(listedValue(i));
    return {f};
}

// Every key with a value of its own on its step's page, a few as the admin
// would set them; a check box alternately ticked and not.
inline DialogRows::EveryKey EveryKey() {
    // The pairs replace the generated values of single keys, and the quotes in the
    // scr_dd_timelimit value have to go out as they are. The tab comes from the step because the
    // rows of kGolden are not in tab order. scr_tdm_timelimit is a stranger although the tab and
    // its labels say TDM: the real key is scr_war_timelimit.
    return {.caption = QStringLiteral("Call of Duty: MW2"),
            .tabControl = QStringLiteral("TabControl1"),
            .tabs = kTabs,
            .pages = kPageNames,
            .steps = 23,
            .rows = DialogRows::KeyValues<EventField>(kGolden,
                                                      {{"scr_war_timelimit", "15"},
                                                       {"koth_delayPlayer", "5"},
                                                       {"koth_extraDelay", ""},
                                                       {"scr_dd_addtime", "3"},
                                                       {"scr_gtnw_winlimit", "2"},
                                                       {"scr_dd_timelimit", "2 \"x\""}},
                                                      DialogRows::OddRows,
                                                      [](const EventField& g) { return tabOf(g.step); }),
            .sentHas = {"scr_war_timelimit 15", "koth_delayPlayer 5", "koth_extraDelay ", "scr_dd_addtime 3",
                        "scr_gtnw_winlimit 2", "scr_dd_timelimit 2 \"x\""},
            .strangers = {"koth_delayplayer", "scr_tdm_timelimit", "SCR_DM_SCORELIMIT"}};
}

inline QList<DialogRows::Apply> Applies() {
    // txtGTNWWinLimit is changed first and again last, yet it is queued once: it keeps its first
    // place, and its command carries the final text, 3 followed by 4, so 34. The lower bound of
    // 1620 is three times the gap of 540, one for each command.
    return {{.name = "changes on three tabs, paced",
             .changes = {"txtGTNWWinLimit+3", "txtWARLives+2", "ckSDMultiBomb", "txtGTNWWinLimit+4"},
             .queued = {"scr_gtnw_winlimit", "scr_war_numlives", "scr_sd_multibomb"},
             .expected = {"scr_gtnw_winlimit 34", "scr_war_numlives 2", "scr_sd_multibomb 1"},
             .minGap = 540,
             .slack = 1500,
             .back = {{1620, 4500}}}};
}

} // namespace GoldenCoD6Gametype
