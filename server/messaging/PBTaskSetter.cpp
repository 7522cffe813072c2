/*
 * Sends a list of commands one by one, set_ being both the index of the next and the count of
 * those done.
 */
#include "server/messaging/PBTaskSetter.h"

PBTaskSetter::PBTaskSetter(ServerConnection& connection, QObject* owner, QStringList commands)
    : RconAction(connection, owner), commands_(std::move(commands)) {
    Steps<PBTaskSetter>({&PBTaskSetter::wait, &PBTaskSetter::send, &PBTaskSetter::count});
}

void PBTaskSetter::wait() {
    if (set_ >= commands_.size()) return Finish(Ending::Sent);
    // With set_ at 1 of 3, the second and third are named.
    Names(commands_.mid(set_).join(QStringLiteral("; ")));
    Wait(1);
}

void PBTaskSetter::send() {
    RconRequest command = Request(commands_.at(set_));
    command.console = true;
    Ask(command);
}

void PBTaskSetter::count() {
    ++set_;
    Again();
}
