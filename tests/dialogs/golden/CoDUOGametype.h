#pragma once
// The United Offensive gametype dialog written out by hand: its settings, what the server
// lists at each retrieval step, and the cases a retrieval meets.
#include "../DialogRows.h"
#include "../GoldenSettings.h"

#include <QByteArray>
#include <QCheckBox>
#include <QLineEdit>
#include <QList>
#include <QStringList>
namespace GoldenCoDUOGametype {

using GoldenSettings::Field;

// Every setting as the dialog must have it, written out here by hand: the
// control, its label's caption (a check box: its own), its key (the
// variable), the text it shows on opening (nullptr: a check box, unticked)
// and the retrieval step that fills it.
const Field kGolden[] = {
    {"txtDMScoreLimit", "Score limit:", "scr_dm_scorelimit", "50", 1},
    {"txtDMTimeLimit", "Time limit:", "scr_dm_timelimit", "20", 1},
    {"txtTDMScoreLimit", "Score limit:", "scr_tdm_scorelimit", "150", 3},
    {"txtTDMTimeLimit", "Time limit:", "scr_tdm_timelimit", "20", 3},
    {"txtSDScoreLimit", "Score limit:", "scr_sd_scorelimit", "6", 5},
    {"txtSDTimeLimit", "Time limit:", "scr_sd_timelimit", "20", 5},
    {"txtSDRoundLimit", "Round limit:", "scr_sd_roundlimit", "11", 5},
    {"txtSDRoundLength", "Round length:", "scr_sd_roundlength", "4", 5},
    {"txtSDGracePeriod", "Grace period:", "scr_sd_graceperiod", "15", 5},
    {"txtREScoreLimit", "Score limit:", "scr_re_scorelimit", "6", 7},
    {"txtRETimeLimit", "Time limit:", "scr_re_timelimit", "20", 7},
    {"txtRERoundLimit", "Round limit:", "scr_re_roundlimit", "11", 7},
    {"txtRERoundLength", "Round length:", "scr_re_roundlength", "4", 7},
    {"txtREGracePeriod", "Grace period:", "scr_re_graceperiod", "15", 7},
    {"ckREShowCarrier", "Show carrier on compass", "scr_re_showcarrier", nullptr, 7},
    {"txtBELScoreLimit", "Score limit:", "scr_bel_scorelimit", "60", 9},
    {"txtBELTimeLimit", "Time limit:", "scr_bel_timelimit", "20", 9},
    {"txtBELAlivePointTime", "Alive point time:", "scr_bel_alivepointtime", "10", 9},
    {"txtHQScoreLimit", "Score limit:", "scr_hq_scorelimit", "350", 11},
    {"txtHQTimeLimit", "Time limit:", "scr_hq_timelimit", "20", 11},
    {"txtBASScoreLimit", "Score limit:", "scr_bas_scorelimit", "200", 13},
    {"txtBASTimeLimit", "Time limit:", "scr_bas_timelimit", "20", 13},
    {"txtBASRoundLimit", "Round limit:", "scr_bas_roundlimit", "7", 13},
    {"txtBASRoundLength", "Round length:", "scr_bas_roundlength", "4", 13},
    {"txtBASStartRoundDelay", "Start round delay:", "scr_bas_startrounddelay", "3", 13},
    {"txtBASEndRoundDelay", "End round delay:", "scr_bas_endrounddelay", "3", 13},
    {"txtBASRespawnWaveTime", "Respawn wave time:", "scr_bas_respawn_wave_time", "25", 13},
    {"ckBASClearScoreEachRound", "Clear score each round", "scr_bas_clearscoreeachround", nullptr, 13},
    {"txtCTFScoreLimit", "Score limit:", "scr_ctf_scorelimit", "200", 15},
    {"txtCTFTimeLimit", "Time limit:", "scr_ctf_timelimit", "20", 15},
    {"txtCTFRoundLimit", "Round limit:", "scr_ctf_roundlimit", "7", 15},
    {"txtCTFRoundLength", "Round length:", "scr_ctf_roundlength", "4", 15},
    {"txtCTFStartRoundDelay", "Start round delay:", "scr_ctf_startrounddelay", "3", 15},
    {"txtCTFEndRoundDelay", "End round delay:", "scr_ctf_endrounddelay", "3", 15},
    {"ckCTFClearScoreEachRound", "Clear score each round", "scr_ctf_clearscoreeachround", nullptr, 15},
    {"txtDOMScoreLimit", "Score limit:", "scr_dom_scorelimit", "200", 17},
    {"txtDOMTimeLimit", "Time limit:", "scr_dom_timelimit", "20", 17},
    {"txtDOMRoundLimit", "Round limit:", "scr_dom_roundlimit", "7", 17},
    {"txtDOMRoundLength", "Round length:", "scr_dom_roundlength", "5", 17},
    {"txtDOMStartRoundDelay", "Start round delay:", "scr_dom_startrounddelay", "3", 17},
    {"txtDOMEndRoundDelay", "End round delay:", "scr_dom_endrounddelay", "3", 17},
    {"txtDOMRespawnWaveTime", "Respawn wave time:", "scr_dom_respawn_wave_time", "25", 17},
    {"ckDOMClearScoreEachRound", "Clear score each round", "scr_dom_clearscoreeachround", nullptr, 17},
};

const QStringList kTabs{"DM", "TDM", "SD", "RE", "BEL", "HQ", "BAS", "CTF", "DOM"};

// The listings in the order sent, and the parse step that reads each.
const QList<QByteArray> kListings{"cvarlist scr_dm",  "cvarlist scr_tdm", "cvarlist scr_sd",
                                  "cvarlist scr_re",  "cvarlist scr_bel", "cvarlist scr_hq",
                                  "cvarlist scr_bas", "cvarlist scr_ctf", "cvarlist scr_dom"};

const QByteArray kAsked = "Some changes aren't send to the server yet.\r\nDo you want to apply them now?";

// The value the fake server lists for row i: a number no design text has;
// "1" for a check box, which opens unticked.
inline QByteArray listedValue(int i) {
    return kGolden[i].design ? QByteArray::number(400 + i) : QByteArray("1");
}

// The listing of one parse step's variables, as the game prints it: one line
// per name, the value in double quotes; every second line with the flag
// columns before the name.
inline QByteArray listing(int step) {
    QByteArray text;
    for (int i = 0; i < int(std::size(kGolden)); ++i)
        if (kGolden[i].step == step)
            text += QByteArray(i % 2 ? "S     A " : "") + kGolden[i].key + " \"" + listedValue(i) + "\"\n";
    return text + "\n";
}

// Scripts the fake with the nine listings; the TDM one comes in two
// datagrams, the second late but inside its tick.
inline void scriptServer(FakeGameServer& server) {
    for (int s = 0; s < int(kListings.size()); ++s) {
        const QByteArray text = listing(2 * s + 1);
        if (s == 1)
            server.on(kListings[s], QList<FakeGameServer::Reply>{{text.left(25), 20}, {text.mid(25), 90}});
        else
            server.on(kListings[s], text);
    }
}

// ---- The rows of the shared suite -----------------------------------------------------------

inline DialogRows::SendTable Send() {
    DialogRows::SendTable t;
    for (const Field& g : kGolden)
        DialogRows::AddPlain(t, g.control, g.key, !g.design);
    t.keys = int(std::size(kGolden));
    t.notKeys << "SCR_DM_SCORELIMIT"
              << "scr_bas_respawnwavetime";
    return t;
}

inline QList<DialogRows::RetrievalCase> Cases() {
    using DialogRows::AnsweredOtherwise;
    const QByteArray re = listing(7);
    QByteArray carrier = re, emptied = re;
    carrier.replace("scr_re_showcarrier \"1\"", "scr_re_showcarrier \"1 \"");
    emptied.replace("scr_re_scorelimit \"409\"", "scr_re_scorelimit \"\"");
    // A listing the server never answers is asked once more.
    QList<QByteArray> twice = kListings;
    twice.insert(twice.indexOf("cvarlist scr_ctf") + 1, "cvarlist scr_ctf");
    DialogRows::RetrievalCase unanswered{
        .name = "CTF unanswered",
        .before = {},
        .answers = {{.command = "cvarlist scr_ctf", .replies = {}}},
        .script = true,
        .expect = {"txtCTFScoreLimit=200", "ckCTFClearScoreEachRound=0", "txtDOMRespawnWaveTime=441"},
        .state = "Not read from the server: scr_ctf_scorelimit, scr_ctf_timelimit, scr_ctf_roundlimit, "
                 "scr_ctf_roundlength, scr_ctf_startrounddelay, scr_ctf_endrounddelay, "
                 "scr_ctf_clearscoreeachround",
        .commands = twice};
    return {
        AnsweredOtherwise("show carrier \"1 \"", "cvarlist scr_re", carrier, {}, 0,
                          {"ckREShowCarrier=0", "txtREGracePeriod=413"},
                          "Not read from the server: scr_re_showcarrier", kListings),
        AnsweredOtherwise("empty score limit", "cvarlist scr_re", emptied, {}, 0,
                          {"txtREScoreLimit=", "ckREShowCarrier=1"}, QString(), kListings),
        // Answered after its tab was read: the HQ boxes keep their texts, and
        // the next tab still gets its own.
        // Answered after its tab's step came: the step waits for the answer.
        AnsweredOtherwise("HQ late", "cvarlist scr_hq", listing(11), {}, 700,
                          {"txtHQScoreLimit=418", "txtHQTimeLimit=419", "txtBASScoreLimit=420",
                           "ckBASClearScoreEachRound=1"},
                          QString(), kListings),
        unanswered,
    };
}

inline QList<DialogRows::Fill> Fills() {
    // A key queued before the retrieval stays queued and sends what the
    // server listed.
    DialogRows::Fill f{.name = "nine listings",
                       .script = scriptServer,
                       .commands = kListings,
                       .shown = {},
                       .steps = 17,
                       .floor = 540,
                       .slack = 2000,
                       .took = std::pair{4590, 12000},
                       .typed = {"txtBASRespawnWaveTime+9"},
                       .queued = {"scr_bas_respawn_wave_time"},
                       .thenApplied = {"scr_bas_respawn_wave_time 426"}};
    for (int i = 0; i < int(std::size(kGolden)); ++i)
        f.shown << QLatin1String(kGolden[i].control) + QLatin1Char('=') + QLatin1String(listedValue(i));
    return {f};
}

// Every key with a value of its own on its step's page; a check box
// alternately ticked and not.
inline DialogRows::EveryKey EveryKey() {
    return {.caption = QStringLiteral("Call of Duty: UO"),
            .heading = QStringLiteral("Gametype"),
            .tabs = kTabs,
            .steps = 17,
            .rows = DialogRows::KeyValues<Field>(kGolden, {}, DialogRows::OddRows,
                                                 [](const Field& g) { return (g.step - 1) / 2; }),
            // Keys match only in their own spelling.
            .strangers = {"SCR_DM_SCORELIMIT", "scr_bas_respawnwavetime"}};
}

inline QList<DialogRows::OneChange> OneChanges() {
    return {{.name = "wave time as it opens",
             .control = "txtBASRespawnWaveTime",
             .sent = "scr_bas_respawn_wave_time "},
            {.name = "HQ score as it opens", .control = "txtHQScoreLimit", .sent = "scr_hq_scorelimit "},
            {.name = "emptied round length",
             .control = "txtSDRoundLength",
             .typed = "",
             .sent = "scr_sd_roundlength"},
            // The box refuses the blank: it shows its number as it opened.
            {.name = "a blank after the number",
             .control = "txtDMTimeLimit",
             .typed = "20 ",
             .sent = "scr_dm_timelimit "},
            {.name = "DOM wave time",
             .control = "txtDOMRespawnWaveTime",
             .typed = "30",
             .sent = "scr_dom_respawn_wave_time 30"},
            {.name = "clear score ticked",
             .control = "ckDOMClearScoreEachRound",
             .clicks = 1,
             .sent = "scr_dom_clearscoreeachround 1"},
            // Back to its state: nothing goes.
            {.name = "show carrier clicked twice",
             .control = "ckREShowCarrier",
             .clicks = 2,
             .sent = "scr_re_showcarrier "}};
}

inline QList<DialogRows::Apply> Applies() {
    return {{.name = "changes on two tabs, paced",
             .changes = {"txtCTFRoundLimit+9", "ckDOMClearScoreEachRound", "txtCTFRoundLimit+8"},
             .queued = {"scr_ctf_roundlimit", "scr_dom_clearscoreeachround"},
             .expected = {"scr_ctf_roundlimit 798", "scr_dom_clearscoreeachround 1"},
             .minGap = 540,
             .maxGap = 1500,
             .firstWithin = 400,
             .back = {{1080, 3000}}}};
}

} // namespace GoldenCoDUOGametype
