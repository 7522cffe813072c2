#pragma once
// The connect of a server window as a step machine without widgets. Each
// tick of the window's 500 ms timer hands it the answer to the query asked
// last (a tick waits while that query is on its way); it answers with what
// to do, in order: statuses to show, queries to send, answers for the
// window's checks, and how the connect ended. The window carries the
// actions out and shows the counters.
//
// The queries, in step order: the game ("gamename", or "sv_ranked" for a
// game known from its profile), the Admin Control switch "codvn_<id>",
// "g_password", the anti-cheat ("sv_punkbuster" or "sv_vac"), and
// "PB_SV_AutoSs". A refusal of the rcon password in any answer ends the
// connect, and so does a query the server left unanswered twice.
#include "server/connection/replies/ServerState.h"

#include <QList>
#include <QString>

// How a connect ended badly and what a tick asks of the window (see
// ConnectProcess); declared here so that a window's header can name them
// without this one.
enum class ConnectFailure : int {
    NotResponding, // a game known from its profile left a query unanswered
    NoAnswer,      // the server left a query unanswered, or gave empty answers three times
    WrongPassword,
    NoPassword,  // the server has no rcon password (or one too short)
    AccessDenied // the owner switched the Admin Control file off
};

struct ConnectAction {
    enum class Kind {
        Status,          // show the window text named by text
        Query,           // clear the reply buffer, then send text
        Resend,          // send text again, keeping the reply buffer
        DetectGame,      // text: the game answer
        Ranked,          // text: the "sv_ranked" value
        Public,          // the server has no game password; text: the value read
        Protected,       // text: the game password
        Vac,             // text: the "sv_vac" value (or "1")
        AntiCheat,       // text: the anti-cheat state of a game without one to ask ("2")
        PunkBuster,      // text: the "sv_punkbuster" value
        StatusQuery,     // one status query for the server overview
        AutoScreenshots, // flag: the server takes PunkBuster screenshots itself (only from an answer)
        Failed,          // failure: the connect has ended
        Completed        // the connect has ended well
    };
    Kind kind;
    QString text;
    bool flag = false;
    ConnectFailure failure = ConnectFailure::NoAnswer;

    bool operator==(const ConnectAction&) const = default;
};

class ConnectProcess {
public:
    using Failure = ConnectFailure;
    using Action = ConnectAction;

    struct Setup {
        QString profileGame = {}; // the profile's Game code (empty for an Admin Control profile)
        bool accessCheck = false; // an Admin Control file with a server-side switch
        QString fileId = {};      // its id: the switch is the variable "codvn_<id>"
        RankedState rankedState = RankedState::None;             // what the window shows now
        AntiCheatState antiCheatState = AntiCheatState::Unknown; // what the window shows now
    };

    // Starts (or starts over) at the first step, with no retries used.
    void Start(const Setup& setup);
    // Ends the process; the next tick does nothing.
    void Stop();
    bool Running() const { return running_; }

    // One tick: advances the step counter and runs the steps it reaches;
    // replyBuffer is the answer to the last query.
    QList<Action> Tick(const QString& replyBuffer);
    // The last query got no answer, asked twice: the server does not
    // respond, and the connect ends (never half-way, with a game unread).
    QList<Action> Unanswered();

    // The counters the window shows: the step (0 to 12) and the retries (0 to 2).
    int Step() const { return step_; }
    int Retries() const { return retries_; }
    // The query asked last (the one a failure was left without an answer to).
    const QString& Asked() const { return asked_; }

private:
    bool noAnswer() const;
    bool refused(QList<Action>& out);
    void fail(QList<Action>& out, Failure failure);
    void retryOrFail(QList<Action>& out, Failure failure);
    void query(QList<Action>& out, const QString& command);
    void checkPassword(QList<Action>& out, const QString& value);
    void setAntiCheat(AntiCheatState state) { antiCheat_ = state; }

    Setup setup_;
    bool running_ = false;
    int step_ = 0;
    int retries_ = 0;
    bool accessAskedAgain_ = false;
    RankedState ranked_ = RankedState::None;
    AntiCheatState antiCheat_ = AntiCheatState::Unknown;
    QString buffer_; // the reply buffer as this tick leaves it
    QString asked_;  // the query asked last
};
