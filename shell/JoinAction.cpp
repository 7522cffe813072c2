#include "shell/JoinAction.h"

#include "core/Preferences.h"
#include "server/connection/jobs/Announcement.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/CommandValue.h"
#include "server/frmMainSub.h"

#include <utility>

namespace GameLaunch {

JoinAction::JoinAction(frmMainSub& window, const Client& client, JoinInput input, bool askPrivate)
    : RconAction(*window.Connection(), &window), window_(window), client_(client), input_(std::move(input)),
      askPrivate_(askPrivate), name_(window.Connection()->AdminName()) {
    Steps<JoinAction>(
        {&JoinAction::askPassword, &JoinAction::start, &JoinAction::announce, &JoinAction::toTray});
}

// Asked quietly: the password shows nowhere, and what the admin reads
// in the console stays as it was.
void JoinAction::askPassword() {
    if (!askPrivate_) return Next();
    RconRequest question = Request(QStringLiteral("sv_privatePassword"));
    question.query = true;
    Ask(question);
}

// The server's join password, else the private one read.
void JoinAction::start() {
    if (askPrivate_ && input_.password.isEmpty()) input_.password = PrivatePasswordFromReply(Reply().text);
    if (!Passable(input_.password)) {
        // Both passwords come from the server: one that would end the
        // value and start a command of its own stays behind.
        input_.password.clear();
        emit window_.messageBarRequested(
            QStringLiteral("Join password not passed"),
            QStringLiteral("The server's password holds characters that cannot be passed to the game."),
            false);
    }
    const Launch launch = StartClient(client_, JoinArguments(client_, input_));
    if (!launch.started()) {
        emit window_.messageBarRequested(launch.title, launch.text, false);
        return Finish(Ending::Declined);
    }
    Next();
}

// Said as the console sends a command, in the conversation of the click;
// the tray does not wait for its reply.
void JoinAction::announce() {
    const std::optional<qint64> quiet = Preferences::Number(Preferences::MessageJoin);
    if (!quiet || *quiet == 0)
        Connection().SendCommand(
            Announcement::Text(Announcement::Form::Joining, CommandValue::InQuotes(name_)), RconLane::Admin,
            Conversation());
    Next();
}

void JoinAction::toTray() {
    if (Preferences::IsOn(Preferences::BringToTray)) emit window_.minimizeToTrayRequested();
    Next();
}

void JoinServer(QPointer<frmMainSub> w) {
    using namespace Preferences;
    if (!w) return;
    // Nothing is asked of the server, said in game or hidden for a client
    // that cannot start.
    const Client* client = ClientOf(w->Connection()->Game());
    if (!client) {
        emit w->messageBarRequested(QStringLiteral("No game client to start."),
                                    QStringLiteral("Join starts CoD, CoD: UO, CoD 2, CoD 4 or CoD: WaW once "
                                                   "the window is connected to a server of that game."),
                                    false);
        return;
    }
    if (const auto why = WhyNotReady(*client)) {
        emit w->messageBarRequested(why->title, why->text, false);
        return;
    }
    // The server of the click: the address and port in use (an Admin
    // Control window's come from its file), and no rcon password for such a
    // window.
    JoinInput input;
    input.drawFps = IsOn(JoinDrawFPS);
    input.lagMeter = IsOn(JoinLagMeter);
    if (IsOn(JoinRconPass) && !w->Connection()->Profile().adminControl)
        input.rconPassword = w->Connection()->RconPassword();
    input.address = w->Connection()->ServerAddress() + u':' + w->Connection()->ServerPortText();
    input.password = w->Connection()->GamePassword();
    (new JoinAction(*w, *client, std::move(input), IsOn(JoinPvtPass)))->Start();
}

} // namespace GameLaunch
