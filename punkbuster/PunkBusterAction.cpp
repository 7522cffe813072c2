/*
 * Opening steps shared by the PunkBuster commands: the values are tested, an unfit one raises a
 * warning box, and the step after it ends the action. fit_ carries the verdict from checkValues to
 * declineUnfit, so both run in that order, ahead of any step that sends.
 */
#include "punkbuster/PunkBusterAction.h"

#include "platform/App.h"
#include "server/players/PlayerName.h"
#include "server/players/PunkBusterCommands.h"

PunkBusterAction::PunkBusterAction(ServerConnection& connection, QObject* owner, QStringList values)
    : RconAction(connection, owner), values_(std::move(values)) {}

void PunkBusterAction::checkValues() {
    fit_ = PunkBusterCommands::AllFit(values_);
    if (fit_) return Next();
    AskAdmin(Box(PlayerName::NotSendableText(), Prompt::Icon::Warning));
}

void PunkBusterAction::declineUnfit() {
    // Also reached once the warning box is answered; the answer itself is not looked at.
    if (!fit_) return Finish(Ending::Declined);
    Next();
}

void PunkBusterAction::sendCommand(const QString& command) {
    Names(command);
    RconRequest r = Request(command);
    r.console = true;
    Ask(r);
}

// A box of the program's own title.
Prompt::Request PunkBusterAction::Box(const QString& text, Prompt::Icon icon, Prompt::Buttons buttons) {
    Prompt::Request r;
    r.text = text;
    r.icon = icon;
    r.buttons = buttons;
    r.title = QLatin1String(App::ProductName);
    return r;
}
