#include "server/connection/jobs/ConnectJob.h"

#include "core/Games.h"
#include "core/modGeneral.h"
#include "platform/UdpSocket.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/replies/ServerState.h"

#include <QPointer>
#include <QTimer>

#include <utility>

ConnectJob::ConnectJob(ServerConnection& connection, QObject* owner, Window& window,
                       const ConnectProcess::Setup& setup)
    : RconAction(connection, owner), window_(window) {
    Steps<ConnectJob>({&ConnectJob::awaitTick, &ConnectJob::act});
    process_.Start(setup);
    connect(&connection.ConnectPace(), &QTimer::timeout, this, &ConnectJob::tick);
}

// ---- The steps ---------------------------------------------------------------------

// The next tick of the connection's pace.
void ConnectJob::awaitTick() {
    begun_ = true;
    awaiting_ = true;
}

void ConnectJob::tick() {
    if (!Running()) return;
    // While the server's name is looked up the connect waits, tick after
    // tick. A name that is not found leaves the socket closed, and the
    // connect then fails as for a silent server.
    if (Connection().UDPClient->Resolving()) return;
    // The pace came before the event loop ran the first step: it runs now.
    if (!begun_) Next();
    if (!Running() || !std::exchange(awaiting_, false)) return;
    Next();
}

// One tick of the machine, with the answer (or the silence) of the query
// asked last; then the next tick once the query it asks has ended.
void ConnectJob::act() {
    const QList<ConnectAction> actions =
        std::exchange(unanswered_, false) ? process_.Unanswered() : process_.Tick(reply_);
    if (process_.Running()) window_.ShowConnectCounters(qBound(0, process_.Step(), 12), process_.Retries());
    acting_ = true;
    for (const ConnectAction& action : actions)
        if (!carryOut(action)) return;
    acting_ = false;
    window_.ConnectStepped();
    if (Running() && asking_ == 0) Again();
}

bool ConnectJob::carryOut(const ConnectAction& action) {
    using Kind = ConnectAction::Kind;
    ServerConnection& connection = Connection();
    switch (action.kind) {
    case Kind::Status:
    case Kind::AutoScreenshots:
        break;
    case Kind::Query:
    case Kind::Resend:
        ask(action.text, action.kind == Kind::Resend);
        return Running();
    case Kind::DetectGame:
        // The first game whose answer equals the value wins; anything else
        // is no game.
        connection.Recognise(QLatin1String(Games::ByGameName(action.text).code));
        break;
    case Kind::Ranked: {
        const auto number = modGeneral::ReadNumber(action.text, modGeneral::Rounding::WholeOnly);
        if (!number) return true;
        connection.FoundRanked(RankedFromNumber(*number));
        break;
    }
    case Kind::Public:
    case Kind::Protected:
        connection.FoundGamePassword(action.text);
        connection.ShowStatusIcon(action.kind == Kind::Public ? StatusBarIcon::Public
                                                              : StatusBarIcon::Private);
        break;
    case Kind::Vac:
        connection.FoundAntiCheat(action.text == QLatin1String("1") ? AntiCheatState::On
                                                                    : AntiCheatState::Off);
        break;
    case Kind::AntiCheat:
        connection.FoundAntiCheat(action.text == QLatin1String("1")   ? AntiCheatState::On
                                  : action.text == QLatin1String("2") ? AntiCheatState::NotAvailable
                                                                      : AntiCheatState::Off);
        break;
    case Kind::PunkBuster: {
        // Only an answer that says on or off changes what is known.
        const std::optional<AntiCheatState> state = AntiCheatFromValue(action.text);
        if (!state) return true;
        connection.FoundAntiCheat(*state);
        break;
    }
    case Kind::StatusQuery:
        connection.SendStatusQuery();
        return Running();
    case Kind::Failed:
        fail(action.failure);
        return false;
    case Kind::Completed:
        Finish(Ending::Sent);
        return false;
    }
    window_.ShowFound(action);
    return Running();
}

void ConnectJob::fail(ConnectFailure failure) {
    failure_ = failure;
    const bool silent = failure == ConnectFailure::NoAnswer || failure == ConnectFailure::NotResponding;
    Finish(silent ? Ending::Silent : Ending::Refused);
}

void ConnectJob::Lost() {
    if (Running()) fail(ConnectFailure::NoAnswer);
}

// ---- The queries -------------------------------------------------------------------

// keepReply: the answer adds to the one before (a query asked once more).
void ConnectJob::ask(const QString& command, bool keepReply) {
    if (!keepReply) reply_.clear();
    RconRequest r = Request(command);
    r.console = true;
    r.connecting = true;
    // Asked once more when the first is dropped on the way.
    r.query = true;
    // The answers are one short line: the first datagram is the answer.
    r.complete = [](QStringView reply, const QStringList&) { return !reply.isEmpty(); };
    ++asking_;
    connect(Connection().Ask(r), &AskedRequest::ended, this,
            [this, command](const RconReply& reply) { asked(command, reply); });
}

void ConnectJob::asked(const QString& command, const RconReply& reply) {
    if (!Running() || asking_ == 0) return;
    --asking_;
    // A socket closed under it: what closed it ends the connect.
    if (reply.sent == RconSent::Yes) {
        if (reply.answered) {
            reply_ += reply.text;
            heard_ = true;
        } else {
            unanswered_ = true;
            silentOn_ = command;
        }
    }
    if (asking_ == 0 && !acting_) Again();
}
