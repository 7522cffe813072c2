/*
 * Runs a command through four steps in a fixed order: judge, announce, wait, send. They share
 * setup_, and each passes control on through Next or through the base class's Announce, Wait or
 * Ask; a refusal in judge finishes the action instead.
 */
#include "server/connection/AnnouncedCommand.h"

#include "server/connection/ServerConnection.h"

AnnouncedCommand::AnnouncedCommand(ServerConnection& connection, QObject* owner, Setup setup)
    : RconAction(connection, owner), setup_(std::move(setup)) {
    Names(setup_.command);
    Steps<AnnouncedCommand>({&AnnouncedCommand::judge, &AnnouncedCommand::announce, &AnnouncedCommand::wait,
                             &AnnouncedCommand::send});
}

// Judged before anything is said: the players never hear of a command this
// window may not send.
void AnnouncedCommand::judge() {
    if (!Connection().Admits(setup_.command, setup_.judgedAs)) return Finish(Ending::Refused);
    Next();
}

void AnnouncedCommand::announce() {
    if (setup_.say.isEmpty()) return Next();
    RconRequest say = Request(setup_.say);
    say.lane = setup_.lane;
    say.console = true;
    Announce(say);
}

void AnnouncedCommand::wait() {
    // The delay counts only after an announcement: with an empty say, a delay of 5 is skipped.
    if (setup_.say.isEmpty() || setup_.delay <= 0) return Next();
    Wait(setup_.delay);
}

void AnnouncedCommand::send() {
    RconRequest command = Request(setup_.command);
    command.lane = setup_.lane;
    command.console = true;
    command.announced = Told();
    Ask(command);
}
