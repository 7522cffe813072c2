#pragma once
// The Call of Duty 4 gametype dialog written out by hand: its settings, what the server
// lists at each retrieval step, and the cases a retrieval meets.
#include "../DialogRows.h"
#include "../GoldenSettings.h"

#include <QByteArray>
#include <QCheckBox>
#include <QLineEdit>
#include <QList>
#include <QStringList>
namespace GoldenCoD4Gametype {

using GoldenSettings::StepField;

// Every setting as the dialog must have it, written out here by hand: the
// control, its key (the variable, in the server's spelling), the text it
// shows on opening (nullptr: a check box, unticked) and the retrieval step
// that fills it.
const StepField kGolden[] = {
    {"txtDMScoreLimit", "scr_dm_scorelimit", "150", 1},
    {"txtDMTimeLimit", "scr_dm_timelimit", "10", 1},
    {"txtDMRoundLimit", "scr_dm_roundlimit", "1", 1},
    {"txtDMLives", "scr_dm_numlives", "0", 1},
    {"txtDMPlayerRespawnDelay", "scr_dm_playerrespawndelay", "0", 1},
    {"txtDMWaveRespawnDelay", "scr_dm_waverespawndelay", "0", 1},
    {"txtWARScoreLimit", "scr_war_scorelimit", "750", 3},
    {"txtWARTimeLimit", "scr_war_timelimit", "10", 3},
    {"txtWARRoundLimit", "scr_war_roundlimit", "1", 3},
    {"txtWARLives", "scr_war_numlives", "0", 3},
    {"txtWARPlayerRespawnDelay", "scr_war_playerrespawndelay", "0", 3},
    {"txtWARWaveRespawnDelay", "scr_war_waverespawndelay", "0", 3},
    {"txtSDScoreLimit", "scr_sd_scorelimit", "4", 5},
    {"txtSDTimeLimit", "scr_sd_timelimit", "2.5", 5},
    {"txtSDRoundLimit", "scr_sd_roundlimit", "0", 5},
    {"txtSDRoundSwitch", "scr_sd_roundswitch", "3", 5},
    {"txtSDLives", "scr_sd_numlives", "1", 5},
    {"txtSDBombTimer", "scr_sd_bombtimer", "45", 5},
    {"txtSDPlantTime", "scr_sd_planttime", "5", 5},
    {"txtSDDefuseTime", "scr_sd_defusetime", "5", 5},
    {"ckSDMultiBomb", "scr_sd_multibomb", nullptr, 5},
    {"txtSDPlayerRespawnDelay", "scr_sd_playerrespawndelay", "0", 5},
    {"txtSDWaveRespawnDelay", "scr_sd_waverespawndelay", "0", 5},
    {"txtDOMScoreLimit", "scr_dom_scorelimit", "200", 7},
    {"txtDOMTimeLimit", "scr_dom_timelimit", "0", 7},
    {"txtDOMRoundLimit", "scr_dom_roundlimit", "1", 7},
    {"txtDOMLives", "scr_dom_numlives", "0", 7},
    {"txtDOMPlayerRespawnDelay", "scr_dom_playerrespawndelay", "0", 7},
    {"txtDOMWaveRespawnDelay", "scr_dom_waverespawndelay", "0", 7},
    {"txtSABScoreLimit", "scr_sab_scorelimit", "1", 9},
    {"txtSABTimeLimit", "scr_sab_timelimit", "20", 9},
    {"txtSABRoundLimit", "scr_sab_roundlimit", "0", 9},
    {"txtSABRoundSwitch", "scr_sab_roundswitch", "1", 9},
    {"txtSABLives", "scr_sab_numlives", "0", 9},
    {"txtSABBombTimer", "scr_sab_bombtimer", "30", 9},
    {"txtSABPlantTime", "scr_sab_planttime", "2.5", 9},
    {"txtSABDefuseTime", "scr_sab_defusetime", "5", 9},
    {"ckSABHotPotato", "scr_sab_hotpotato", nullptr, 9},
    {"txtSABPlayerRespawnDelay", "scr_sab_playerrespawndelay", "7.5", 9},
    {"txtSABWaveRespawnDelay", "scr_sab_waverespawndelay", "0", 9},
    {"txtKOTHScoreLimit", "scr_koth_scorelimit", "250", 11},
    {"txtKOTHTimeLimit", "scr_koth_timelimit", "15", 11},
    {"txtKOTHRoundLimit", "scr_koth_roundlimit", "1", 11},
    {"txtKOTHRoundSwitch", "scr_koth_roundswitch", "1", 11},
    {"txtKOTHLives", "scr_koth_numlives", "0", 11},
    {"txtKOTHPlayerRespawnDelay", "scr_koth_playerrespawndelay", "0", 11},
    {"txtKOTHWaveRespawnDelay", "scr_koth_waverespawndelay", "0", 11},
    {"txtKOTHAutoDestroyTime", "koth_autodestroytime", "60", 13},
    {"txtKOTHSpawnTime", "koth_spawntime", "0", 13},
    {"txtKOTHKothMode", "koth_kothmode", "0", 13},
    {"txtKOTHCaptureTime", "koth_capturetime", "20", 13},
    {"txtKOTHDestroyTime", "koth_destroytime", "10", 13},
    {"txtKOTHDelayPlayer", "koth_delayPlayer", "0", 13},
    {"txtKOTHSpawnDelay", "koth_spawnDelay", "60", 13},
};

constexpr int kRows = int(std::size(kGolden));

inline QString shown(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QCheckBox*>(w)) return c->isChecked() ? "1" : "0";
    return "?";
}

// The value the fake server lists for row i: a number no design text has,
// "1" for a check box.
inline QByteArray listedValue(int i) {
    return kGolden[i].design ? QByteArray::number(300 + i) : QByteArray("1");
}

// The listing of one retrieval step's variables: one line per name, the
// value in double quotes; every second line has the flags a server prints
// before the name.
inline QByteArray listing(int step) {
    QByteArray text;
    for (int i = 0; i < kRows; ++i)
        if (kGolden[i].step == step)
            text += QByteArray(i % 2 ? "S R     " : "") + kGolden[i].key + " \"" + listedValue(i) + "\"\n";
    return text;
}

const char* const kListings[] = {"scr_dm", "scr_war", "scr_sd", "scr_dom", "scr_sab", "scr_koth", "koth"};

// Scripts the fake with the seven listings; the SD one comes in two
// datagrams, the second late but inside its tick.
inline void scriptListings(FakeGameServer& server) {
    for (int s = 0; s < 7; ++s) {
        const QByteArray text = listing(2 * s + 1);
        const QByteArray command = QByteArray("dvarlist ") + kListings[s];
        if (s == 2)
            server.on(command, QList<FakeGameServer::Reply>{{text.left(90), 20}, {text.mid(90), 80}});
        else
            server.on(command, text);
    }
}

// A step's listing in the frame the IW engines print around it: a heading,
// the rows with seven flag columns before the name, and the counts.
inline QByteArray iwListing(const char* prefix, int step) {
    static const char* const flags[] = {"S R    ", "       ", "  A   C", "SR L   "};
    QByteArray rows;
    int n = 0;
    for (int i = 0; i < kRows; ++i)
        if (kGolden[i].step == step)
            rows += QByteArray(flags[n++ % 4]) + " " + kGolden[i].key + " \"" + listedValue(i) + "\"\n";
    return "Displaying all dvars starting with: " + QByteArray(prefix) + "\n=== Dvar List ===\n" + rows +
           QByteArray::number(n) + " total dvars\n" + "3113 dvar indexes\n";
}

// ---- The rows of the shared suite -----------------------------------------------------------

inline DialogRows::SendTable Send() {
    DialogRows::SendTable t;
    for (const StepField& g : kGolden)
        DialogRows::AddPlain(t, g.control, g.key, !g.design);
    t.keys = kRows;
    // Keys match only in their own spelling.
    t.notKeys << "koth_delayplayer";
    return t;
}

inline QList<QByteArray> Listings() {
    QList<QByteArray> listings;
    for (const char* l : kListings)
        listings << QByteArray("dvarlist ") + l;
    return listings;
}

inline QList<DialogRows::Fill> Fills() {
    // One listing every second step of 300 ms.
    DialogRows::Fill f{.name = "seven listings",
                       .script = scriptListings,
                       .commands = Listings(),
                       .shown = {},
                       .steps = 13,
                       .floor = 540,
                       .slack = 2000};
    for (int i = 0; i < kRows; ++i)
        f.shown << QLatin1String(kGolden[i].control) + QLatin1Char('=') + QLatin1String(listedValue(i));
    return {f};
}

inline QList<DialogRows::RetrievalCase> Cases() {
    const QByteArray rest = "koth_spawntime \"1\"\nkoth_kothmode \"1\"\nkoth_capturetime \"1\"\n"
                            "koth_delayPlayer \"1\"\nkoth_spawnDelay \"1\"\n";
    // The koth listing answered so (empty: as usual), scr_sd_multibomb
    // listed so, "dvarlist scr_dm" answered that late; the multi bomb box
    // ticked beforehand, so that "unchanged" is seen.
    auto answered = [](const QString& name, const QByteArray& koth, const QByteArray& multibomb, int dmDelay,
                       const QStringList& expect, const QString& state) {
        QByteArray sd = listing(5);
        sd.replace("scr_sd_multibomb \"1\"", "scr_sd_multibomb \"" + multibomb + "\"");
        DialogRows::RetrievalCase c{.name = name,
                                    .before = {"ckSDMultiBomb=1"},
                                    .answers = {{.command = "dvarlist scr_sd", .replies = {{sd}}}},
                                    .script = true,
                                    .expect = expect,
                                    .state = state};
        if (!koth.isEmpty()) c.answers << DialogRows::Answer{.command = "dvarlist koth", .replies = {{koth}}};
        if (dmDelay)
            c.answers << DialogRows::Answer{.command = "dvarlist scr_dm", .replies = {{listing(1), dmDelay}}};
        return c;
    };
    return {
        answered("longer name last", "koth_destroytime \"11\"\nkoth_autodestroytime \"61\"\n" + rest, "1", 0,
                 {"txtKOTHAutoDestroyTime=61", "txtKOTHDestroyTime=11"}, QString()),
        answered("longer name first", "koth_autodestroytime \"62\"\nkoth_destroytime \"12\"\n" + rest, "1", 0,
                 {"txtKOTHAutoDestroyTime=62", "txtKOTHDestroyTime=12"}, QString()),
        // The servers ignore a name's case and list it as it was first set.
        answered(
            "name in another case",
            "koth_autodestroytime \"1\"\nkoth_destroytime \"1\"\nkoth_spawntime \"1\"\n"
            "koth_kothmode \"1\"\nkoth_capturetime \"1\"\nkoth_delayPlayer \"1\"\nkoth_spawndelay \"99\"\n",
            "1", 0, {"txtKOTHSpawnDelay=99", "txtKOTHDelayPlayer=1"}, QString()),
        answered("set in lower case",
                 QByteArray(rest).replace("koth_spawnDelay \"1\"", "koth_spawndelay \"45\"") +
                     "koth_destroytime \"1\"\nkoth_autodestroytime \"1\"\n",
                 "1", 0, {"txtKOTHSpawnDelay=45"}, QString()),
        answered("check box value 2", {}, "2", 0, {"ckSDMultiBomb=1", "txtSDLives=316"},
                 "Not read from the server: scr_sd_multibomb"),
        // Answered past its deadline: asked once more, and its tab's step
        // reads the answer when it comes.
        answered("first listing late", {}, "1", 1500,
                 {"txtDMScoreLimit=300", "txtDMWaveRespawnDelay=305", "txtWARScoreLimit=306",
                  "txtKOTHSpawnDelay=353"},
                 QString()),
    };
}

// Every key with a value of its own; a box emptied, decimals, both states.
inline DialogRows::EveryKey EveryKey() {
    return {.caption = QStringLiteral("Call of Duty 4"),
            .heading = QStringLiteral("Gametype"),
            .tabs = {"FFA", "TDM", "SD", "DOM", "SAB", "KOTH"},
            .rows = DialogRows::KeyValues<StepField>(
                kGolden, {{"scr_dm_scorelimit", ""}, {"scr_sd_timelimit", "2.5"}},
                [](int, const QString& key) { return key == QLatin1String("scr_sd_multibomb"); }),
            .sentHas = {"scr_dm_scorelimit ", "scr_sd_timelimit 2.5", "koth_delayPlayer 53"},
            // Keys match only in their own spelling.
            .strangers = {"koth_delayplayer"}};
}

inline QList<DialogRows::Apply> Applies() {
    // A key moved over by an arrow key, its box then changed by the
    // program: the sender reads the box when its turn comes.
    return {{.name = "changes on three tabs, paced",
             .changes = {"txtDMScoreLimit+0", "txtWARTimeLimit+5", "txtDMScoreLimit+0", "txtSDLives:Left"},
             .queued = {"scr_dm_scorelimit", "scr_war_timelimit", "scr_sd_numlives"},
             .written = {"txtSDLives=3"},
             .expected = {"scr_dm_scorelimit 15000", "scr_war_timelimit 105", "scr_sd_numlives 3"},
             .minGap = 540,
             .slack = 1500,
             .back = {{1620, 0}}}};
}

} // namespace GoldenCoD4Gametype
