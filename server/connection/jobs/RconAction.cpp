#include "server/connection/jobs/RconAction.h"

#include "core/modDoEvent.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/model/UnsentNotice.h"

#include <QList>

#include <utility>

namespace {

const QString kOwnerGone = QStringLiteral("its window was closed.");

// The running actions of an owner: its children.
QList<RconAction*> runningOf(const QObject* owner) {
    QList<RconAction*> running;
    if (!owner) return running;
    for (RconAction* action : owner->findChildren<RconAction*>(Qt::FindDirectChildrenOnly))
        if (action->Running()) running << action;
    return running;
}

} // namespace

RconAction::RconAction(ServerConnection& connection, QObject* owner)
    : QObject(owner ? owner : &connection), connection_(&connection), owner_(owner) {
    static const int registered = qRegisterMetaType<RconAction::Result>();
    Q_UNUSED(registered);
    // The owner goes: the action ends at once, and its questions that have
    // not left go with it. The owner is told nothing: by the time it says it
    // goes (a widget says so before it takes its children down) its own
    // members are gone. (Taken down before it was told, the action ends as
    // it goes, see the destructor.)
    if (owner)
        connect(owner, &QObject::destroyed, this, [this, owner] {
            disconnect(this, nullptr, owner, nullptr);
            end(Ending::NotSent, kOwnerGone);
        });
    connect(&connection, &QObject::destroyed, this, [this] { end(Ending::NotSent); });
    connect(&connection, &ServerConnection::conversationEnded, this, [this](const RconConversation& ended) {
        if (started_ && ended.serial == conversation_.serial)
            end(Ending::NotSent, ServerConnection::ClosedWhy(ended));
    });
}

RconAction::~RconAction() {
    // Taken down with its owner before it was told: it ends here, named as
    // an action whose window was closed.
    going_ = true;
    if (!ended_) end(Ending::NotSent, kOwnerGone);
}

void RconAction::CancelAllOf(const QObject* owner) {
    // One at a time: an ending may start or end others.
    while (true) {
        const QList<RconAction*> running = runningOf(owner);
        if (running.isEmpty()) return;
        running.first()->Cancel();
    }
}

int RconAction::RunningOf(const QObject* owner) {
    return int(runningOf(owner).size());
}

QString RconAction::EndingText(Ending ending) {
    switch (ending) {
    case Ending::Sent:
        return QStringLiteral("sent");
    case Ending::Silent:
        return QStringLiteral("silent");
    case Ending::NotSent:
        return QStringLiteral("not sent");
    case Ending::NotConnected:
        return QStringLiteral("not connected");
    case Ending::Refused:
        return QStringLiteral("refused");
    case Ending::Declined:
        return QStringLiteral("declined");
    }
    return {};
}

void RconAction::Start() {
    if (started_) return;
    started_ = true;
    // The conversation in progress when it was asked; the first step runs
    // from the event loop (not at all once the action has gone).
    if (connection_) conversation_ = connection_->Conversation();
    QMetaObject::invokeMethod(this, &RconAction::begin, Qt::QueuedConnection);
}

void RconAction::begin() {
    // Ended meanwhile, or its first step ran already, from an event the
    // action waits for that came first.
    if (ended_ || next_ != 0) return;
    if (connection_ && (conversation_.serial == 0 || !connection_->Connected())) {
        // Nothing can go: the window says so, as for a command typed now.
        connection_->TellNotConnected(AdminControl::Sender::Command);
        end(Ending::NotConnected);
        return;
    }
    runStep(0);
}

void RconAction::Cancel() {
    if (!started_) {
        started_ = true;
        end(Ending::NotSent);
        return;
    }
    end(Ending::NotSent, kOwnerGone);
}

ServerConnection& RconAction::Connection() const {
    return *connection_;
}

RconRequest RconAction::Request(const QString& command) const {
    RconRequest r;
    r.command = command;
    r.conversation = conversation_;
    r.owner = const_cast<RconAction*>(this);
    r.ownNote = true;
    return r;
}

void RconAction::runStep(std::size_t index) {
    if (ended_) return;
    // The one check before every step.
    if (!owner_) return end(Ending::NotSent, kOwnerGone);
    if (!connection_ || !connection_->Current(conversation_))
        return end(Ending::NotSent, ServerConnection::ClosedWhy(conversation_));
    if (index >= steps_.size()) {
        if (!asked_) return end(Ending::Sent);
        return end(reply_.answered ? Ending::Sent : Ending::Silent);
    }
    next_ = index + 1;
    steps_[index]();
}

void RconAction::Next() {
    runStep(next_);
}

void RconAction::goTo(StepName step) {
    const auto named = std::find(stepNames_.begin(), stepNames_.end(), step);
    Q_ASSERT(named != stepNames_.end());
    runStep(named == stepNames_.end() ? next_ : std::size_t(named - stepNames_.begin()));
}

AskedRequest* RconAction::Ask(RconRequest request, OnRefusal onRefusal) {
    request.conversation = conversation_;
    request.owner = this;
    request.ownNote = true;
    asked_ = true;
    const quint64 serial = ++askSerial_;
    asking_ = serial;
    onRefusal_ = onRefusal;
    AskedRequest* asked = connection_->Ask(std::move(request));
    connect(asked, &AskedRequest::ended, this,
            [this, serial](const RconReply& reply) { this->asked(serial, reply); });
    return asked;
}

void RconAction::asked(quint64 serial, const RconReply& reply) {
    if (ended_ || serial != asking_) return;
    asking_ = 0;
    reply_ = reply;
    // A command that left into a closed port never reached the server: the
    // action names it again with the rest, as before it left.
    if (const auto before = std::exchange(namedBefore_, std::nullopt); before && wentNowhere(reply)) {
        named_ = before->command;
        told_ = before->told;
    }
    switch (reply.sent) {
    case RconSent::Yes:
        runStep(next_);
        return;
    case RconSent::Refused:
        if (onRefusal_ == OnRefusal::Read) {
            KeepRefusal(reply);
            return runStep(next_);
        }
        end(Ending::Refused);
        return;
    case RconSent::NotConnected:
    case RconSent::Failed:
        // An Admin Control window's console says why nothing happened.
        if (reply.refusal.verdict != AdminControl::Verdict::Admit) KeepRefusal(reply);
        end(Ending::NotSent, ServerConnection::ClosedWhy(conversation_));
        return;
    }
}

void RconAction::ThenNames(AskedRequest* asked, const QString& rest) {
    // It may have left already, inside Ask.
    if (asked->HasLeft()) return handNaming(rest);
    connect(asked, &AskedRequest::left, this, [this, rest] { handNaming(rest); });
}

void RconAction::handNaming(const QString& rest) {
    if (!namedBefore_) namedBefore_ = Naming{named_, told_};
    named_ = rest;
    told_ = false;
}

void RconAction::Announce(RconRequest say) {
    say.conversation = conversation_;
    say.owner = this;
    say.ownNote = true;
    AskedRequest* asked = connection_->Ask(std::move(say));
    // The players are told once it has left (inside Ask, when the queue had room).
    told_ = told_ || asked->HasLeft();
    connect(asked, &AskedRequest::left, this, [this] { told_ = true; });
    // Left into a closed port, it never reached the players; refused, it
    // is told with the action's ending.
    connect(asked, &AskedRequest::ended, this, [this](const RconReply& reply) {
        if (ended_) return;
        if (wentNowhere(reply)) told_ = false;
        if (reply.sent == RconSent::Refused) KeepRefusal(reply);
    });
    Next();
}

void RconAction::Wait(double seconds) {
    modDoEvent::After(seconds, this, [this] { runStep(next_); });
}

void RconAction::AskAdmin(const Prompt::Request& box) {
    QPointer<RconAction> self(this);
    Prompt::Open(box, this, [self](const Prompt::Reply& reply) {
        if (!self || self->ended_) return;
        self->answer_ = reply;
        self->runStep(self->next_);
    });
}

void RconAction::Finish(Ending ending, const QString& why) {
    end(ending, why);
}

void RconAction::Decline(const QString& why) {
    end(Ending::Declined, why);
}

void RconAction::KeepRefusal(const RconReply& refused) {
    if (!keptRefusal_) keptRefusal_ = refused;
}

void RconAction::Refuse(const QString& command, const AdminControl::Decision& decision) {
    reply_ = {};
    reply_.sent = RconSent::Refused;
    reply_.refusal = decision;
    reply_.refusedCommand = command;
    end(Ending::Refused);
}

void RconAction::Again() {
    runStep(0);
}

void RconAction::end(Ending ending, const QString& why) {
    if (ended_) return;
    ended_ = true;
    started_ = true;
    // What it asked and has not left is withdrawn now, not once it has gone:
    // an owner that closes without going (a dialog kept for its next
    // opening) sends nothing more.
    RconQueue::Instance().Withdraw(this);
    if ((ending == Ending::NotSent || ending == Ending::Declined) && !quiet_ && !named_.isEmpty() &&
        connection_ && !why.isEmpty())
        connection_->TellNotSent(named_, why, told_);
    Result result;
    result.ending = ending;
    result.reply = reply_;
    result.told = told_;
    // Posted before anything the owner tells of the ending from the event
    // loop, which it follows.
    tellRefusals(result);
    QPointer<RconAction> self(this);
    emit ended(result);
    // A box the owner opened on hearing it may have taken the owner and
    // this with it.
    if (self && !going_) deleteLater();
}

void RconAction::tellRefusals(const Result& result) {
    // Told for its owner from the event loop, once the ending has been heard.
    QObject* teller = owner_ ? owner_.data() : static_cast<QObject*>(connection_);
    using AdminControl::Sender;
    if (keptRefusal_) UnsentNotice::Tell(teller, Sender::Command, *keptRefusal_);
    if (result.ending == Ending::Refused &&
        (!keptRefusal_ || keptRefusal_->refusedCommand != result.reply.refusedCommand))
        UnsentNotice::Tell(teller, Sender::Command, result.reply);
}
