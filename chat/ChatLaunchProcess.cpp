/*
 * Works out the next step of the launch from the answer to the last one, while the caller does all
 * sending, waiting and showing. Begin sets the first place; after that Take switches on at_, and
 * go or finish records the new place together with the step it returns, so each answer must belong
 * to the step handed out last. Helpers such as decide, withAddress, settled and checkList choose
 * where the course forks. Replies gather in replies_ beside the steps, and repliesFrom_ marks
 * where those of the current registration start.
 */
#include "chat/ChatLaunchProcess.h"

#include "platform/App.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/BoundedText.h"

namespace {

using Step = ChatLaunchStep;
using Kind = ChatLaunchStep::Kind;
using Ending = RconAction::Ending;

const QString kChatTitle = QStringLiteral("Ingame Chat");

// Only the fields that a kind uses are filled by the helpers below; the others keep the defaults
// of ChatLaunchStep.
Step make(Kind kind) {
    Step step;
    step.kind = kind;
    return step;
}

Step box(const QString& text, Prompt::Icon icon, const QString& title) {
    Step step = make(Kind::Box);
    step.box.text = text;
    step.box.icon = icon;
    step.box.title = title;
    return step;
}

Step wait(double seconds) {
    Step step = make(Kind::Wait);
    step.seconds = seconds;
    return step;
}

Step command(Kind kind, const QString& text) {
    Step step = make(kind);
    step.command = text;
    return step;
}

Step settings(ChatLaunch::Mark mark) {
    Step step = make(Kind::Settings);
    step.mark = mark;
    return step;
}

Step tell(const QString& text, bool onPage) {
    Step step = make(Kind::Tell);
    step.text = text;
    step.onPage = onPage;
    return step;
}

} // namespace

// Puts the count of restarts back to 0, which allows one reconfiguration. The relaunch after a
// restart goes to Looking without coming through here, so its count stays 1.
Step ChatLaunchProcess::Begin() {
    retries_ = 0;
    return go(At::Looking, make(Kind::Look));
}

void ChatLaunchProcess::Replied(const QString& text) {
    BoundedText::Append(replies_, text);
}

// Records the place before the step is handed out, because the next Take and Unsent both read it.
Step ChatLaunchProcess::go(At at, Step step) {
    at_ = at;
    // left_ speaks of one registration only. Still true from the session limit, it would make
    // Unsent return nothing while the UCON login has yet to go.
    if (step.kind == Kind::Register) left_ = false;
    return step;
}

Step ChatLaunchProcess::finish(Ending ending) {
    at_ = At::Ended;
    Step step = make(Kind::Finish);
    step.ending = ending;
    return step;
}

// Each case names the step that has just been carried out, not the one to come. Only the part of
// the answer that this step fills is read.
Step ChatLaunchProcess::Take(const ChatLaunchAnswer& answer) {
    using ChatLaunch::Mark;
    switch (at_) {
    case At::Looking:
        return decide(answer.situation);
    case At::SwitchingOff:
        return go(At::NoPunkBusterBox, box(ChatLaunch::NoPunkBusterText(), Prompt::Icon::Critical,
                                           QLatin1String(App::ProductName)));
    // These boxes and settings close a launch that cannot go on without the admin, so whatever was
    // answered, it ends as declined.
    case At::NoPunkBusterBox:
    case At::PortSettings:
    case At::AddressSettings:
    case At::OffBox:
        return finish(Ending::Declined);
    case At::Stopping:
        // Nothing was registered on this course, so settled must not look for a refusal in replies
        // left from before.
        repliesFrom_ = -1;
        return go(At::Settling, wait(1));
    case At::Settling:
        return settled();
    case At::PortBox:
        return go(At::PortSettings, settings(Mark::PortInUse));
    case At::LookingUp:
        if (answer.ownIP) return withAddress(*answer.ownIP);
        return go(At::LookupBox, box(ChatLaunch::LookupFailedText(answer.lookup), Prompt::Icon::Critical,
                                     QLatin1String(App::ProductName)));
    case At::LookupBox:
        // With no address from the web the launch goes on with an empty one, which withAddress
        // turns into the box about unusable settings.
        return withAddress(QString());
    case At::AddressBox:
        return go(At::AddressStop, make(Kind::Stop));
    case At::AddressStop: {
        const bool ipUsable = !ownIP_.isEmpty(), portUsable = !chatPort_.isEmpty();
        // The port is named only when the address is fine. An empty address with port 28960 gives
        // MissingAddress, and both empty give MissingAddressAndPort.
        return go(At::AddressSettings, settings(ipUsable     ? Mark::MissingPort
                                                : portUsable ? Mark::MissingAddress
                                                             : Mark::MissingAddressAndPort));
    }
    case At::SessionLimit:
        // The client logs in with what PunkBuster was told: without both
        // answers it would wait for chat that never comes.
        if (!answer.reply.answered) return registered(answer.reply);
        // ChatLaunchAction hands over a registration's reply in the answer only, not through
        // Replied, so it is added here for settled to search.
        Replied(answer.reply.text);
        return go(At::Pause, wait(1));
    case At::Pause:
        // The login and password come from client_, filled in withAddress, and the same client_
        // goes to the Client step, so both sides hold one set of credentials.
        return go(At::Registering,
                  command(Kind::Register,
                          ChatLaunch::UconAddCommand(client_.ownIP, client_.login, client_.password)));
    case At::Registering: {
        if (!answer.reply.answered) return registered(answer.reply);
        Replied(answer.reply.text);
        Step client = make(Kind::Client);
        client.client = client_;
        return go(At::Starting, client);
    }
    case At::Starting:
        if (answer.started) return go(At::Monitoring, make(Kind::Monitor));
        // No client, no monitor; and no refusal to look for: nothing could
        // use a registration that worked.
        clientWhy_ = answer.why;
        return go(At::ClientStop, make(Kind::Stop));
    case At::ClientStop:
        return go(At::ClientTell, tell(ChatLaunch::ClientFailedText(clientWhy_), false));
    case At::ClientTell:
        // The ending tells how the commands fared: both registrations were answered, so it is Sent
        // although the client did not start.
        return finish(Ending::Sent);
    case At::Monitoring:
        // Leaves a second for a late refusal to arrive before settled reads the replies.
        return go(At::Settling, wait(1));
    case At::FailStop:
        return go(At::FailTell, tell(ChatLaunch::NotStartedText(failedCommand_, failed_.sent), true));
    case At::FailTell:
        // Reached only without an answer, so a command that did go out (Yes) ended in silence.
        return finish(failed_.sent == RconSent::Yes       ? Ending::Silent
                      : failed_.sent == RconSent::Refused ? Ending::Refused
                                                          : Ending::NotSent);
    case At::OffStop:
        return go(At::OffBox, box(ChatLaunch::UconOffText(), Prompt::Icon::Critical, kChatTitle));
    case At::Writing:
        return go(At::WriteWait, wait(1));
    case At::WriteWait:
        return go(At::Restarting, command(Kind::Send, QLatin1String(ChatLaunch::RestartCommand)));
    case At::Restarting:
        return go(At::RestartWait, wait(1));
    case At::RestartWait:
        // PunkBuster is back once it answers again.
        replies_.clear();
        // The count starts anew and replies_ is empty, so the first checkList sends a query, and
        // text arriving from now on counts as PunkBuster's answer.
        listAsked_ = 0;
        return checkList();
    case At::ListSent:
        return go(At::ListWait, wait(1));
    case At::ListWait:
        // A query is counted after its second of waiting, so the last one gets its full wait too.
        ++listAsked_;
        return checkList();
    case At::ListStop:
        if (!listAnswered_) return finish(Ending::Silent);
        return go(At::Relaunch, wait(1));
    case At::Relaunch:
        // The window is looked at again because its state may have changed during the restart.
        return go(At::Looking, make(Kind::Look));
    case At::Ended:
        break;
    }
    // A Take after the end, or before Begin, gets a Finish step again.
    return finish(Ending::Sent);
}

Step ChatLaunchProcess::decide(const ChatLaunch::Situation& situation) {
    using ChatLaunch::Course;
    // Kept because withAddress needs the stored values for its box, and it may run only after a
    // web lookup and further answers.
    situation_ = situation;
    chatPort_ = ChatLaunch::ChatPort(situation.storedPort).value_or(QString());
    switch (ChatLaunch::Decide(situation.state)) {
    case Course::Nothing:
        return finish(Ending::NotConnected);
    case Course::NoPunkBuster:
        return go(At::SwitchingOff, make(Kind::SwitchOff));
    case Course::Stop:
        return go(At::Stopping, make(Kind::Stop));
    case Course::Keep:
        repliesFrom_ = -1;
        return go(At::Settling, wait(1));
    case Course::Start:
        break;
    }
    // Two clients cannot bind one port: the second would only log that and
    // end, after registering with PunkBuster for nothing.
    if (!situation.portHolder.isEmpty())
        return go(At::PortBox, box(ChatLaunch::PortInUseText(chatPort_, situation.portHolder),
                                   Prompt::Icon::Warning, kChatTitle));
    // The lookup comes after the port check, so a port in use costs no web request.
    if (situation.looksUp) return go(At::LookingUp, make(Kind::LookUp));
    // A stored address that DottedIPv4 does not accept becomes empty and ends in the address box.
    return withAddress(ChatLaunch::DottedIPv4(situation.storedIP).value_or(QString()));
}

// The lookup, its failure and the stored address all meet here. An empty address still counts as
// settled, so OwnIP then gives "" rather than nothing.
Step ChatLaunchProcess::withAddress(const QString& address) {
    ownIP_ = address;
    addressKnown_ = true;
    if (chatPort_.isEmpty() || ownIP_.isEmpty())
        // Named and marked: the field that is missing or wrong.
        return go(At::AddressBox, box(ChatLaunch::UnusableAddressText(
                                          !ownIP_.isEmpty(), situation_.storedIP, situation_.looksUp,
                                          !chatPort_.isEmpty(), situation_.storedPort),
                                      Prompt::Icon::Information, kChatTitle));
    client_ = {.ownIP = ownIP_,
               .chatPort = chatPort_,
               .login = ChatLaunch::Login(ownIP_, chatPort_),
               .password = ChatLaunch::NewPassword()};
    // Marks the end of the older replies. With 120 characters held, settled searches from index
    // 120, so a refusal from before a restart is not taken for a new one.
    repliesFrom_ = replies_.size();
    return go(At::SessionLimit, command(Kind::Register, QLatin1String(ChatLaunch::SessionLimitCommand)));
}

Step ChatLaunchProcess::registered(const RconReply& reply) {
    failed_ = reply;
    // Must be read before go changes at_. The login is named by its first word only, since the
    // full command carries the password and this text is shown to the admin.
    failedCommand_ = at_ == At::SessionLimit ? QLatin1String(ChatLaunch::SessionLimitCommand)
                                             : QStringLiteral("pb_sv_uconadd");
    return go(At::FailStop, make(Kind::Stop));
}

Step ChatLaunchProcess::settled() {
    // Only a refusal of this run's own registration counts: an old one
    // would reconfigure PunkBuster on the live server again.
    if (repliesFrom_ >= 0 && ChatLaunch::Refused(replies_.mid(qMin(repliesFrom_, replies_.size()))))
        return recover();
    return finish(Ending::Sent);
}

Step ChatLaunchProcess::recover() {
    // A second restart would not write the file either; the chat port has
    // nothing to do with it.
    if (retries_ == 1) return go(At::OffStop, make(Kind::Stop));
    // Set before the restart, so a refusal after the relaunch finds 1 and switches the chat off
    // instead of restarting again.
    retries_ = 1;
    return go(At::Writing, command(Kind::Send, QLatin1String(ChatLaunch::WriteConfigCommand)));
}

// Sends the next query or ends the polling. If the limit were 3, silence would mean three queries,
// each with its wait, and the fourth call would stop.
Step ChatLaunchProcess::checkList() {
    if (listAsked_ >= ChatLaunch::MaxUconListQueries || !replies_.isEmpty()) {
        // Taken from the replies and not from the count, so an answer during the last wait still
        // leads to the relaunch.
        listAnswered_ = !replies_.isEmpty();
        return go(At::ListStop, make(Kind::Stop));
    }
    return go(At::ListSent, command(Kind::Send, QLatin1String(ChatLaunch::UconListCommand)));
}

QString ChatLaunchProcess::Unsent() const {
    const QString registration = QStringLiteral("pb_sv_uconadd");
    switch (at_) {
    case At::SessionLimit:
        // Once the session limit has left, a cut-off would hit the login next, so that is the one
        // named.
        return left_ ? registration : QLatin1String(ChatLaunch::SessionLimitCommand);
    case At::Pause:
        return registration;
    case At::Registering:
        return left_ ? QString() : registration;
    case At::WriteWait:
        return QLatin1String(ChatLaunch::RestartCommand);
    // During these waits checkList has not run yet; the query is what it sends if no reply comes.
    case At::RestartWait:
    case At::ListWait:
        return QLatin1String(ChatLaunch::UconListCommand);
    case At::Relaunch:
        return QLatin1String(ChatLaunch::SessionLimitCommand);
    default:
        return {};
    }
}
