#include "chat/ChatLaunchAction.h"

#include "chat/ChatSettingsTable.h"
#include "core/WebServices.h"
#include "platform/HttpFetch.h"
#include "server/connection/model/ServerConnection.h"

#include <QPointer>
#include <QUrl>

ChatLaunchAction::ChatLaunchAction(ServerConnection& connection, QObject* owner, Window& window)
    : RconAction(connection, owner), window_(window) {
    Steps<ChatLaunchAction>({&ChatLaunchAction::act, &ChatLaunchAction::take});
    step_ = process_.Begin();
}

// What the machine says comes next, carried out; its answer is gathered
// in answer_ for take.
void ChatLaunchAction::act() {
    using Kind = ChatLaunchStep::Kind;
    answer_ = {};
    // What is cut off here is named by the command that has not gone.
    Names(process_.Unsent());
    switch (step_.kind) {
    case Kind::Look:
        answer_.situation = window_.LaunchSituation();
        return Next();
    case Kind::Box:
        return AskAdmin(step_.box);
    case Kind::SwitchOff:
        window_.SwitchChatOff();
        return Next();
    case Kind::Settings:
        window_.OpenChatSettings(step_.mark);
        return Next();
    case Kind::Stop:
        window_.StopChat();
        return Next();
    case Kind::LookUp:
        return lookUp();
    case Kind::Register:
        return registration(step_.command);
    case Kind::Send:
        send(step_.command);
        return Next();
    case Kind::Wait:
        return Wait(step_.seconds);
    case Kind::Client:
        awaitingClient_ = true;
        window_.StartClient(step_.client);
        return;
    case Kind::Monitor:
        window_.RunMonitor();
        return Next();
    case Kind::Tell:
        window_.TellNotStarted(step_.text, step_.onPage);
        return Next();
    case Kind::Finish:
        return Finish(step_.ending);
    }
}

void ChatLaunchAction::take() {
    step_ = process_.Take(answer_);
    Again();
}

void ChatLaunchAction::Withdraw() {
    SetQuiet(true);
    Cancel();
}

// ---- What the steps wait for ------------------------------------------------------

void ChatLaunchAction::lookUp() {
    // Without a web host of its own the program asks a public service.
    const QUrl page = WebServices::Configured()
                          ? WebServices::Url(QStringLiteral("remoteip.php"))
                          : QUrl(QStringLiteral("http://%1/").arg(ChatSettings::PublicLookupHost()));
    lookupHost_ = page.host();
    HttpFetch::GetLater(page, ChatSettings::LookupTimeoutMs, this,
                        [this](const HttpFetch::Result& answer) { looked(answer); });
}

void ChatLaunchAction::looked(const HttpFetch::Result& answer) {
    if (answer.ok) answer_.ownIP = ChatLaunch::OwnIPFromAnswer(answer.body);
    // An answer that is no address is a failed lookup: it would reach an
    // rcon command.
    if (!answer_.ownIP)
        answer_.lookup = {.host = lookupHost_,
                          .code = answer.code,
                          .reason =
                              answer.ok ? QStringLiteral("The answer is no IPv4 address") : answer.text};
    Next();
}

void ChatLaunchAction::ClientAnswered(bool started, const QString& why) {
    if (!AwaitsClient()) return;
    awaitingClient_ = false;
    answer_.started = started;
    answer_.why = why;
    Next();
}

// The launch's commands go quietly, as the window's own, in the notices'
// lane.
RconRequest ChatLaunchAction::launchRequest(const QString& command) const {
    RconRequest r = Request(command);
    r.sender = AdminControl::Sender::Incidental;
    r.lane = RconLane::Notice;
    return r;
}

// A registration: the machine reads every ending of it (a refusal, a
// silence, one that could not go) and says what follows.
void ChatLaunchAction::registration(const QString& command) {
    AskedRequest* asked = Connection().Ask(launchRequest(command));
    connect(asked, &AskedRequest::left, this, &ChatLaunchAction::left);
    connect(asked, &AskedRequest::ended, this, &ChatLaunchAction::registered);
}

void ChatLaunchAction::left() {
    process_.Left();
    if (Running()) Names(process_.Unsent());
}

void ChatLaunchAction::registered(const RconReply& reply) {
    if (!Running() || step_.kind != ChatLaunchStep::Kind::Register) return;
    if (reply.sent == RconSent::Refused) KeepRefusal(reply);
    if (reply.answered) window_.LaunchReplied(reply.text);
    answer_.reply = reply;
    Next();
}

void ChatLaunchAction::send(const QString& command) {
    connect(Connection().Ask(launchRequest(command)), &AskedRequest::ended, this,
            [this](const RconReply& reply) {
                if (!Running()) return;
                if (reply.sent == RconSent::Refused) KeepRefusal(reply);
                if (reply.answered) replied(reply.text);
            });
}

void ChatLaunchAction::replied(const QString& text) {
    process_.Replied(text);
    window_.LaunchReplied(text);
}
