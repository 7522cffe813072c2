/*
 * Runs one command as a chain of steps in which each step looks at its own field of setup_ and
 * passes straight on when that field is empty or the delay is not positive. The name given to
 * Names moves along with the chain, from the command to the one that follows it and then to
 * nothing.
 */
#include "punkbuster/PunkBusterCommand.h"

// The base is initialised first, so setup.values is copied before setup is moved from.
PunkBusterCommand::PunkBusterCommand(ServerConnection& connection, QObject* owner, Setup setup)
    : PunkBusterAction(connection, owner, setup.values), setup_(std::move(setup)) {
    Steps<PunkBusterCommand>({&PunkBusterCommand::checkValues, &PunkBusterCommand::declineUnfit,
                              &PunkBusterCommand::confirm, &PunkBusterCommand::declineUnconfirmed,
                              &PunkBusterCommand::send, &PunkBusterCommand::wait, &PunkBusterCommand::follow,
                              &PunkBusterCommand::tell});
}

// Enter and Escape keep things as they are.
void PunkBusterCommand::confirm() {
    // Jumps over declineUnconfirmed, which would otherwise look for a Yes nobody was asked for.
    if (setup_.question.isEmpty()) return Next(&PunkBusterCommand::send);
    Prompt::Request question = Box(setup_.question, Prompt::Icon::None, Prompt::Buttons::YesNo);
    question.defaultAnswer = Prompt::Answer::No;
    AskAdmin(question);
}

void PunkBusterCommand::declineUnconfirmed() {
    if (Answer().answer != Prompt::Answer::Yes) return Finish(Ending::Declined);
    Next();
}

void PunkBusterCommand::send() {
    if (setup_.command.isEmpty()) return Next();
    sendCommand(setup_.command);
}

// The command went: from here on only what follows it can be left undone.
void PunkBusterCommand::wait() {
    Names(setup_.then);
    if (setup_.delay <= 0) return Next();
    Wait(setup_.delay);
}

void PunkBusterCommand::follow() {
    if (setup_.then.isEmpty()) return Next();
    sendCommand(setup_.then);
}

void PunkBusterCommand::tell() {
    Names(QString());
    if (setup_.told.isEmpty()) return Next();
    AskAdmin(Box(setup_.told, Prompt::Icon::Information));
}
