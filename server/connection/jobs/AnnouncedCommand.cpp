/*
 * Takes one command through four steps that share setup_: judge, announce, wait and send. Each
 * step moves on with Next() when it has nothing to do, so a setup without an announcement goes
 * from the verdict to the command. Change() fills such a setup for admin changes.
 */
#include "server/connection/jobs/AnnouncedCommand.h"

#include "core/Preferences.h"
#include "server/connection/jobs/Announcement.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/CommandValue.h"

AnnouncedCommand::AnnouncedCommand(ServerConnection& connection, QObject* owner, Setup setup)
    : RconAction(connection, owner), setup_(std::move(setup)) {
    Names(setup_.command);
    Steps<AnnouncedCommand>({&AnnouncedCommand::judge, &AnnouncedCommand::announce, &AnnouncedCommand::wait,
                             &AnnouncedCommand::send});
}

AnnouncedCommand::Setup AnnouncedCommand::Change(const QString& command, const QString& functionText,
                                                 const QString& admin) {
    Setup setup{.command = command, .judgedAs = AdminControl::Sender::FunctionPreCheck};
    // With this setting on, say stays empty and delay 0, so announce() and wait() both pass
    // straight through.
    if (Preferences::IsOn(Preferences::IngameMess)) return setup;
    // For "Restart" by Bob, the untagged form gives "^4||^7 Restart by ^4Bob".
    const QString said = Announcement::Text(Preferences::IsOn(Preferences::IngameMessOnChange)
                                                ? Announcement::Form::UntaggedLead
                                                : Announcement::Form::Lead,
                                            functionText + QStringLiteral(" by ^4") + admin);
    // Text() inserts its arguments unchanged, so the result goes through InQuotes before it is
    // placed between the quotes.
    setup.say = QStringLiteral("Say \"") + CommandValue::InQuotes(said) + QLatin1Char('"');
    setup.delay = 2;
    return setup;
}

// Judged before anything is said: the players never hear of a command this
// window may not send.
void AnnouncedCommand::judge() {
    const AdminControl::Decision decision = Connection().Check(setup_.command, setup_.judgedAs);
    if (decision.verdict != AdminControl::Verdict::Admit) return Refuse(setup_.command, decision);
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
    // The delay only spaces the command from its announcement: with an empty say, even a positive
    // delay is ignored.
    if (setup_.say.isEmpty() || setup_.delay <= 0) return Next();
    Wait(setup_.delay);
}

RconRequest AnnouncedCommand::commandRequest() const {
    RconRequest command = Request(setup_.command);
    command.lane = setup_.lane;
    command.console = true;
    command.announced = Told();
    return command;
}

void AnnouncedCommand::send() {
    Ask(commandRequest());
}
