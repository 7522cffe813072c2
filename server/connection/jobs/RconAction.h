#pragma once
// An action of several exchanges with one server: a kick with its
// announcement, delay and look; an announced change; a map switch with its
// gametype. Its steps are member functions of the action, listed in order
// once (Steps) and written in that order. Before each step it checks once
// that its owner (the window or dialog it was asked from) and its
// conversation are still there; every request a step asks carries the
// action's conversation. Each step ends with exactly one of Next, Ask,
// Announce, Wait, AskAdmin or Finish.
//
// It is a child of its owner and ends exactly once, through ended(), and
// deletes itself afterwards: when its last step is done, when a step
// finishes it, when its conversation ends (Disconnect, the next Connect, a
// lost or failed connect, the window's close) and when its owner goes or
// ends it (Cancel). An owner that hears its actions' endings ends them
// (CancelAllOf) while it is still whole.
// What did not go is named in the window's console in one form (see
// ServerConnection::TellNotSent); the action's own requests are never named
// on their own. A refusal of the Admin Control filter is told once, after
// ended, from the event loop, in the box of its owner's window
// (UnsentNotice), never in the middle of a step.
#include "platform/Prompt.h"
#include "server/connection/rcon/RconRequest.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class AskedRequest;
class ServerConnection;

class RconAction : public QObject {
    Q_OBJECT
public:
    enum class Ending {
        Sent,         // its steps ran to the end; its last command (if any) was answered
        Silent,       // its last command went out and the server stayed silent
        NotSent,      // its conversation ended, or its owner went, first: named in the console
        NotConnected, // the window was not connected when it began: the console says so
        Refused,      // the Admin Control filter refused a command (reply.refusal): its box follows
        Declined      // the admin said no, or a check said why it must not go (a box, or the console)
    };
    struct Result {
        Ending ending = Ending::NotSent;
        // The last command's reply; with Refused the refused command's
        // (refusedCommand, and the filter's decision in refusal).
        RconReply reply;
        bool told = false; // the players were told of it (an announcement left)
    };

    ~RconAction() override;

    // Begins in the conversation in progress; the first step runs from the
    // event loop, so the action never ends before this returns.
    void Start();
    // Ends it now, as not sent (named in the console when it had a
    // command to send); does nothing once it has ended.
    void Cancel();
    bool Running() const { return started_ && !ended_; }

    // Ends every running action of the owner (its children) at once (a
    // dialog that closes but stays).
    static void CancelAllOf(const QObject* owner);
    // The running actions of an owner.
    static int RunningOf(const QObject* owner);

    static QString EndingText(Ending ending);
    // Its command went out (answered or not).
    static bool WentOut(const Result& result) {
        return result.ending == Ending::Sent || result.ending == Ending::Silent;
    }
    // It was not cut off by the end of its conversation or its owner: what
    // follows it (a list read again) may ask the window.
    static bool Reached(const Result& result) { return result.ending != Ending::NotSent; }

signals:
    void ended(const RconAction::Result& result);

protected:
    // The action works on the connection's server for the owner; it is a
    // child of the owner, and ends when the owner or the connection goes.
    RconAction(ServerConnection& connection, QObject* owner);

    // The steps, in the order they run.
    template <class Self> void Steps(std::initializer_list<void (Self::*)()> steps) {
        steps_.clear();
        stepNames_.clear();
        for (auto step : steps) {
            steps_.push_back([this, step] { (static_cast<Self*>(this)->*step)(); });
            stepNames_.push_back(static_cast<StepName>(step));
        }
    }

    // The command the console names when the action does not go, and the
    // sender the Admin Control filter judges it as.
    void Names(const QString& command) { named_ = command; }
    // Quiet: a periodic or background action ends without a console line.
    void SetQuiet(bool quiet) { quiet_ = quiet; }
    // What a refusal of the Admin Control filter does to a request the
    // action asks: it ends the action, Refused (by default); or the next
    // step reads it in Reply() (sent == Refused) and goes on, or ends with
    // Refuse, and the refusal is told with the ending all the same.
    enum class OnRefusal { End, Read };
    // A refusal it read on the way (a request it asked of the connection
    // itself, an announcement): told once with the ending, whatever that is.
    void KeepRefusal(const RconReply& refused);
    // Once this request the action asked has left, the action names `rest`
    // instead: the commands it has still to send (empty: none; what is left
    // only reads), of which the players have not been told yet.
    void ThenNames(AskedRequest* asked, const QString& rest);

    // ---- How a step ends --------------------------------------------------------------
    // The next step, at once.
    void Next();
    // The step named, at once (after the one check), where it first stands
    // in the list; the steps after it follow as listed. A branch names the
    // step it goes on with, so that the steps it passes by need not ask
    // again whether they apply.
    template <class Self> void Next(void (Self::*step)()) { goTo(static_cast<StepName>(step)); }
    // Asks in the action's conversation; the next step runs once the
    // request has ended (Reply() holds what came). A request
    // that never went out ends the action: Refused after the filter's
    // refusal (unless onRefusal says that the next step reads it), NotSent
    // (named) otherwise.
    // What it hands back tells the request's departures (a step that starts
    // a timer when it has left); its ending is the action's to hear.
    AskedRequest* Ask(RconRequest request, OnRefusal onRefusal = OnRefusal::End);
    // An announcement: asked in the action's conversation; the next step
    // runs at once, and the players count as told once it has left.
    void Announce(RconRequest say);
    // The next step after the seconds given (modDoEvent::After).
    void Wait(double seconds);
    // A box for the admin; the next step runs with the answer (Answer()).
    void AskAdmin(const Prompt::Request& box);
    // Ends here. why: for an ending that did not go (NotSent), why not
    // ("the connection to ... was closed."): the console names what the
    // action names with it, as for every ending that cut it off.
    void Finish(Ending ending, const QString& why = {});
    // Ends here, refused: the Admin Control filter's decision on command.
    void Refuse(const QString& command, const AdminControl::Decision& decision);
    // Ends here, declined for a reason of the server's (why: "the server's
    // ... ."), without a box: the console names what did not go, as for
    // every other ending that cut it off.
    void Decline(const QString& why);
    // The first step again, at once (after the one check): the loop of a
    // step machine, whose last step takes the answer and whose first does
    // what the machine says comes next.
    void Again();

    // ---- What the steps read ----------------------------------------------------------
    ServerConnection& Connection() const;
    const RconConversation& Conversation() const { return conversation_; }
    QObject* Owner() const { return owner_; }
    const RconReply& Reply() const { return reply_; }
    const Prompt::Reply& Answer() const { return answer_; }
    bool Told() const { return told_; }
    // A fresh request in the action's conversation, owned by the action.
    RconRequest Request(const QString& command) const;

private:
    // The request left, and the server's port refused it: it never reached
    // the server (RconSent::NotConnected after it left).
    static bool wentNowhere(const RconReply& reply) {
        return reply.sent == RconSent::NotConnected && reply.leftAt.isValid();
    }
    void begin();
    void runStep(std::size_t index);
    using StepName = void (RconAction::*)();
    void goTo(StepName step);
    void asked(quint64 serial, const RconReply& reply);
    // The request that ThenNames marked has left: the action names rest.
    void handNaming(const QString& rest);
    void end(Ending ending, const QString& why = {});

    QPointer<ServerConnection> connection_;
    QPointer<QObject> owner_; // its parent
    RconConversation conversation_;
    std::vector<std::function<void()>> steps_;
    // The member functions of steps_, for Next(step).
    std::vector<StepName> stepNames_;
    std::size_t next_ = 0;  // the step that runs next
    quint64 asking_ = 0;    // the serial of the request the action waits for; 0: none
    quint64 askSerial_ = 0; // the last serial handed out
    QString named_;
    // What the action named before its request that left handed the naming
    // on (ThenNames): named again when that request never reached the server.
    struct Naming {
        QString command;
        bool told = false;
    };
    std::optional<Naming> namedBefore_;
    bool quiet_ = false;
    OnRefusal onRefusal_ = OnRefusal::End; // of the request the action waits for
    std::optional<RconReply> keptRefusal_; // see KeepRefusal
    void tellRefusals(const Result& result);
    bool started_ = false;
    bool ended_ = false;
    bool going_ = false; // it is being destroyed
    bool told_ = false;
    bool asked_ = false; // a command of its own was asked
    RconReply reply_;
    Prompt::Reply answer_;
};

Q_DECLARE_METATYPE(RconAction::Result)
