#pragma once
// The connect of a server window as one action of it: it carries out the
// steps of ConnectProcess on the ticks of the connection's pace (every
// 500 ms) and hands each tick the answer to the query asked last; a tick
// waits while that query is on its way (asked once more when the first is
// dropped). What the connect finds is written into the connection (the
// game, ranked, the game password with the status icon, the anti-cheat);
// what only the window shows of it (its texts, its tabs, the counters) it
// asks of its Window.
//
// It ends once, through ended(): Sent when the connect completed; Silent
// when the server left a query unanswered or the connection was lost
// (Failure() says which); Refused when the server refused the rcon
// password, has none, or the Admin Control switch is off; NotConnected when
// the window could not reach its server at all; NotSent when its
// conversation ended first (a Disconnect, the next connect, the window's
// close) or the window went. The window tells the ending once it has heard
// it; a connect cut off is told by what cut it off.
#include "server/connection/jobs/ConnectProcess.h"
#include "server/connection/jobs/RconAction.h"

#include <QString>

#include <optional>

class ConnectJob : public RconAction {
    Q_OBJECT
public:
    // What the connect asks of the window it runs for.
    class Window {
    public:
        virtual ~Window() = default;
        // The step (0 to 12) and the retries (0 to 2) the connect reached.
        virtual void ShowConnectCounters(int step, int retries) = 0;
        // What a step found, once the connection has taken it: a status
        // (its text's key), the game, ranked, the game password, the
        // anti-cheat, the server's own screenshots.
        virtual void ShowFound(const ConnectAction& found) = 0;
        // A tick's steps are done and the connect goes on.
        virtual void ConnectStepped() = 0;
    };

    // owner: the server window; the connect ends when it goes.
    ConnectJob(ServerConnection& connection, QObject* owner, Window& window,
               const ConnectProcess::Setup& setup);

    // The connection was lost under the connect: it ends as for a server
    // that does not answer.
    void Lost();

    // How it failed, once it ended Silent or Refused.
    std::optional<ConnectFailure> Failure() const { return failure_; }
    // The query asked last.
    const QString& Asked() const { return process_.Asked(); }
    // The query the server left unanswered after it had answered another
    // of this connect: it is up and the address is right (empty otherwise).
    QString SilentAfterAnswers() const { return heard_ ? silentOn_ : QString(); }

private:
    void awaitTick();
    void act();
    void tick();
    // Carries out one of the machine's actions; false once the connect ended.
    bool carryOut(const ConnectAction& action);
    void ask(const QString& command, bool keepReply);
    void asked(const QString& command, const RconReply& reply);
    void fail(ConnectFailure failure);

    Window& window_;
    ConnectProcess process_;
    QString reply_;           // the answer to the query asked last
    int asking_ = 0;          // the queries on their way
    bool acting_ = false;     // a tick's actions are being carried out
    bool begun_ = false;      // its first step has run
    bool awaiting_ = false;   // the next tick is awaited
    bool unanswered_ = false; // the query asked last got no answer, however often asked
    bool heard_ = false;      // the server answered a query of this connect
    QString silentOn_;        // the query it left unanswered
    std::optional<ConnectFailure> failure_;
};
