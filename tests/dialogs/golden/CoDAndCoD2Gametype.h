#pragma once
// The Call of Duty and Call of Duty 2 gametype dialogs written out by hand:
// their settings, what the server lists at each retrieval step, and the
// retrieval that fills every control.
#include "../DialogRows.h"
#include "../GoldenSettings.h"

#include <QByteArray>
#include <QCheckBox>
#include <QLineEdit>
#include <QList>
#include <QStringList>

#include <span>

namespace GoldenCoDAndCoD2Gametype {

using GoldenSettings::Field;

// Every setting as the dialogs must have it, written out here by hand: the
// control, its label's caption (a check box: its own), its key (the
// variable), the text it shows on opening (nullptr: a check box, ticked) and
// the retrieval step that fills it (GoldenSettings::Field).
const Field kCoD[] = {
    {"txtDMScoreLimit", "Score limit:", "scr_dm_scorelimit", "50", 1},
    {"txtDMTimeLimit", "Time limit:", "scr_dm_timelimit", "20", 1},
    {"txtTDMScoreLimit", "Score limit:", "scr_tdm_scorelimit", "150", 3},
    {"txtTDMTimeLimit", "Time limit:", "scr_tdm_timelimit", "20", 3},
    {"txtTDMTeamScorePenalty", "Team score penalty:", "scr_teamscorepenalty", "0", 13},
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
};

const Field kCoD2[] = {
    {"txtDMScoreLimit", "Score limit:", "scr_dm_scorelimit", "", 1},
    {"txtDMTimeLimit", "Time limit:", "scr_dm_timelimit", "", 1},
    {"txtTDMScoreLimit", "Score limit:", "scr_tdm_scorelimit", "", 3},
    {"txtTDMTimeLimit", "Time limit:", "scr_tdm_timelimit", "", 3},
    {"txtSDScoreLimit", "Score limit:", "scr_sd_scorelimit", "", 5},
    {"txtSDTimeLimit", "Time limit:", "scr_sd_timelimit", "", 5},
    {"txtSDRoundLimit", "Round limit:", "scr_sd_roundlimit", "", 5},
    {"txtSDRoundLength", "Round length:", "scr_sd_roundlength", "", 5},
    {"txtSDBombTimer", "Bomb timer:", "scr_sd_bombtimer", "", 5},
    {"txtSDGracePeriod", "Grace period:", "scr_sd_graceperiod", "", 5},
    {"txtCTFScoreLimit", "Score limit:", "scr_ctf_scorelimit", "", 7},
    {"txtCTFTimeLimit", "Time limit:", "scr_ctf_timelimit", "", 7},
    {"txtHQScoreLimit", "Score limit:", "scr_hq_scorelimit", "", 9},
    {"txtHQTimeLimit", "Time limit:", "scr_hq_timelimit", "", 9},
};

// One dialog of the two, as the tests see it.
struct Member {
    const char* game;
    const char* form;
    const char* caption;
    std::span<const Field> rows;
    QStringList tabs;
    QList<QByteArray> listings; // in the order sent
    int steps;
};

const Member kMembers[] = {
    {"cod",
     "frmDialogCoDGametype",
     "Call of Duty",
     kCoD,
     {"DM", "TDM", "SD", "RE", "BEL", "HQ"},
     {"cvardump scr_dm", "cvardump scr_tdm", "cvardump scr_sd", "cvardump scr_re", "cvardump scr_bel",
      "cvardump scr_hq"},
     13},
    {"cod2",
     "frmDialogCoD2Gametype",
     "Call of Duty 2",
     kCoD2,
     {"DM", "TDM", "SD", "CTF", "HQ"},
     {"dvarlist scr_dm", "dvarlist scr_tdm", "dvarlist scr_sd", "dvarlist scr_ctf", "dvarlist scr_hq"},
     9},
};

inline const Member& member(const QString& game) {
    return game == QLatin1String("cod") ? kMembers[0] : kMembers[1];
}

inline QString shown(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QCheckBox*>(w)) return c->isChecked() ? "1" : "0";
    return "?";
}

// The value the fake server lists for row i: a number no design text has;
// "0" for the check box, which opens ticked.
inline QByteArray listedValue(const Member& m, int i) {
    return m.rows[i].design ? QByteArray::number(400 + i) : QByteArray("0");
}

// The listing of one parse step's variables: one line per name, the value in
// double quotes; every second line has the flags a server prints before it.
inline QByteArray listing(const Member& m, int step) {
    QByteArray text;
    for (int i = 0; i < int(m.rows.size()); ++i)
        if (m.rows[i].step == step)
            text += QByteArray(i % 2 ? "S     A " : "") + m.rows[i].key + " \"" + listedValue(m, i) + "\"\n";
    return text;
}

const QByteArray kPenaltyAnswer = "\"scr_teamscorepenalty\" is: \"1\" default: \"0\"\n";

// Scripts the fake with the member's listings (the second one in two
// datagrams, the second late but inside its tick) and the CoD query.
inline void scriptServer(FakeGameServer& server, const Member& m) {
    for (int s = 0; s < int(m.listings.size()); ++s) {
        const QByteArray text = listing(m, 2 * s + 1);
        if (s == 1)
            server.on(m.listings[s], QList<FakeGameServer::Reply>{{text.left(30), 20}, {text.mid(30), 80}});
        else
            server.on(m.listings[s], text);
    }
    server.on("scr_teamscorepenalty", kPenaltyAnswer);
}

// ---- The rows of the shared suite -----------------------------------------------------------

inline DialogRows::SendTable Send(std::span<const Field> rows) {
    DialogRows::SendTable t;
    for (const Field& g : rows)
        DialogRows::AddPlain(t, g.control, g.key, !g.design);
    t.keys = int(rows.size());
    // Keys match only in their own spelling.
    t.notKeys << "SCR_DM_SCORELIMIT";
    return t;
}
inline DialogRows::SendTable SendCoD() {
    return Send(kCoD);
}
inline DialogRows::SendTable SendCoD2() {
    return Send(kCoD2);
}

inline QList<DialogRows::Fill> FillsCoD() {
    const Member& m = kMembers[0];
    DialogRows::Fill f{.name = "six listings and a query",
                       .script = [](FakeGameServer& s) { scriptServer(s, kMembers[0]); },
                       .commands = m.listings + QList<QByteArray>{"scr_teamscorepenalty"},
                       .shown = {},
                       .steps = m.steps,
                       .floor = 540,
                       .slack = 2000};
    // The queried penalty fills the box of the last step.
    for (int i = 0; i < int(m.rows.size()); ++i)
        f.shown << QLatin1String(m.rows[i].control) + QLatin1Char('=') +
                       (m.rows[i].step == 13 ? QStringLiteral("1") : QString::fromLatin1(listedValue(m, i)));
    return {f};
}
inline QList<DialogRows::Fill> FillsCoD2() {
    const Member& m = kMembers[1];
    DialogRows::Fill f{.name = "five listings",
                       .script = [](FakeGameServer& s) { scriptServer(s, kMembers[1]); },
                       .commands = m.listings,
                       .shown = {},
                       .steps = m.steps,
                       .floor = 540,
                       .slack = 2000};
    for (int i = 0; i < int(m.rows.size()); ++i)
        f.shown << QLatin1String(m.rows[i].control) + QLatin1Char('=') +
                       QString::fromLatin1(listedValue(m, i));
    return {f};
}

inline void ScriptCoD(FakeGameServer& server) {
    scriptServer(server, kMembers[0]);
}

inline QList<DialogRows::RetrievalCase> CasesCoD() {
    // The query answered so, scr_re_showcarrier listed so; the penalty box
    // shows a value of its own beforehand, so that "unchanged" is seen.
    auto answered = [](const QString& name, const QByteArray& query, const QByteArray& carrier,
                       const QStringList& expect, const QString& state) {
        QByteArray re = listing(kMembers[0], 7);
        re.replace("scr_re_showcarrier \"0\"", "scr_re_showcarrier \"" + carrier + "\"");
        return DialogRows::RetrievalCase{
            .name = name,
            .before = {"txtTDMTeamScorePenalty=7"},
            .answers = {{.command = "scr_teamscorepenalty", .replies = {{query}}},
                        {.command = "cvardump scr_re", .replies = {{re}}}},
            .script = true,
            .expect = expect,
            .state = state};
    };
    return {
        answered("the query answered", kPenaltyAnswer, "0", {"txtTDMTeamScorePenalty=1", "ckREShowCarrier=0"},
                 QString()),
        answered("answer of too few quotes", "\"scr_teamscorepenalty\" is:5\n", "0",
                 {"txtTDMTeamScorePenalty=7"}, "Not read from the server: scr_teamscorepenalty"),
        // The HQ listing's reply comes late, after the query emptied the
        // buffer, and the query itself is never answered: its quoted values
        // are no answer to the query.
        answered("late HQ listing, query unanswered", "scr_hq_scorelimit \"351\"\nscr_hq_timelimit \"21\"\n",
                 "0", {"txtTDMTeamScorePenalty=7", "txtHQTimeLimit=420"},
                 "Not read from the server: scr_teamscorepenalty"),
        answered("show carrier 2", kPenaltyAnswer, "2", {"ckREShowCarrier=1", "txtREGracePeriod=414"},
                 "Not read from the server: scr_re_showcarrier"),
    };
}

// Every key with a value of its own: an emptied box, letters and blanks, a
// decimal, the check box unticked.
inline DialogRows::EveryKey EveryKey(const Member& m) {
    return {.caption = QLatin1String(m.caption),
            .heading = QStringLiteral("Gametype"),
            .tabs = m.tabs,
            .steps = m.steps,
            .rows = DialogRows::KeyValues(m.rows,
                                          {{"scr_hq_timelimit", ""},
                                           {"scr_teamscorepenalty", "3"},
                                           {"scr_sd_timelimit", "2.5"},
                                           {"scr_dm_timelimit", " ten  min "}},
                                          [](int, const QString&) { return false; }),
            .sentHas = {"scr_hq_timelimit ", "scr_dm_timelimit  ten  min "},
            // Keys match only in their own spelling.
            .strangers = {"SCR_DM_SCORELIMIT"}};
}
inline DialogRows::EveryKey EveryKeyCoD() {
    DialogRows::EveryKey e = EveryKey(kMembers[0]);
    e.sentHas << "scr_teamscorepenalty 3";
    return e;
}
inline DialogRows::EveryKey EveryKeyCoD2() {
    DialogRows::EveryKey e = EveryKey(kMembers[1]);
    e.sentLacks << "scr_teamscorepenalty 3";
    return e;
}

// Changes on three tabs, one key typed in twice and one only moved over by
// an arrow key; Apply sends the text each box holds when its turn comes.
inline DialogRows::Apply ThreeTabs(const QList<QByteArray>& expected) {
    return {
        .name = "changes on three tabs, paced",
        .changes = {"txtHQScoreLimit+9", "txtDMTimeLimit+5", "txtHQScoreLimit+9", "txtSDRoundLength:Left"},
        .queued = {"scr_hq_scorelimit", "scr_dm_timelimit", "scr_sd_roundlength"},
        .written = {"txtSDRoundLength=3"},
        .expected = expected,
        .minGap = 540,
        .slack = 1500,
        .back = {{1620, 0}}};
}
inline QList<DialogRows::Apply> AppliesCoD() {
    return {ThreeTabs({"scr_hq_scorelimit 35099", "scr_dm_timelimit 205", "scr_sd_roundlength 3"})};
}
inline QList<DialogRows::Apply> AppliesCoD2() {
    return {ThreeTabs({"scr_hq_scorelimit 99", "scr_dm_timelimit 5", "scr_sd_roundlength 3"})};
}

} // namespace GoldenCoDAndCoD2Gametype
