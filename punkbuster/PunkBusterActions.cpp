#include "punkbuster/PunkBusterActions.h"

#include "platform/App.h"
#include "server/WindowContext.h"
#include "server/connection/model/Questions.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/replies/PlayerListReply.h"
#include "server/frmMainSubTabs.h"
#include "server/players/PlayerName.h"
#include "server/players/PlayerlistPage.h"
#include "server/players/PunkBusterCommands.h"

namespace {

Prompt::Request box(const QString& text, Prompt::Icon icon, Prompt::Buttons buttons = Prompt::Buttons::Ok) {
    Prompt::Request r;
    r.text = text;
    r.icon = icon;
    r.buttons = buttons;
    r.title = QLatin1String(App::ProductName);
    return r;
}

} // namespace

// ---- What every PunkBuster action begins with -------------------------------------

PunkBusterAction::PunkBusterAction(ServerConnection& connection, QObject* owner, QStringList values)
    : RconAction(connection, owner), values_(std::move(values)) {}

void PunkBusterAction::checkValues() {
    fit_ = PunkBusterCommands::AllFit(values_);
    if (fit_) return Next();
    AskAdmin(box(PlayerName::NotSendableText(), Prompt::Icon::Warning));
}

void PunkBusterAction::declineUnfit() {
    if (!fit_) return Finish(Ending::Declined);
    Next();
}

void PunkBusterAction::sendCommand(const QString& command) {
    Names(command);
    RconRequest r = Request(command);
    r.console = true;
    Ask(r);
}

// ---- A command and what follows it --------------------------------------------------

PunkBusterCommand::PunkBusterCommand(ServerConnection& connection, QObject* owner, Setup setup)
    : PunkBusterAction(connection, owner, setup.values), setup_(std::move(setup)) {
    Steps<PunkBusterCommand>({&PunkBusterCommand::checkValues, &PunkBusterCommand::declineUnfit,
                              &PunkBusterCommand::confirm, &PunkBusterCommand::declineUnconfirmed,
                              &PunkBusterCommand::send, &PunkBusterCommand::wait, &PunkBusterCommand::follow,
                              &PunkBusterCommand::tell});
}

// Enter and Escape keep things as they are.
void PunkBusterCommand::confirm() {
    if (setup_.question.isEmpty()) return Next(&PunkBusterCommand::send);
    Prompt::Request question = box(setup_.question, Prompt::Icon::None, Prompt::Buttons::YesNo);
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
    AskAdmin(box(setup_.told, Prompt::Icon::Information));
}

// ---- The kick dialog's kick, ban or GUID ban ---------------------------------------------

PunkBusterKick::PunkBusterKick(const ServerWindow& window, QObject* owner, Setup setup)
    : PunkBusterAction(*window.Connection(), owner, setup.values), window_(window), setup_(std::move(setup)) {
    Steps<PunkBusterKick>({&PunkBusterKick::checkValues, &PunkBusterKick::declineUnfit, &PunkBusterKick::send,
                           &PunkBusterKick::record, &PunkBusterKick::refresh, &PunkBusterKick::show});
    // Cut off before its first step, the kick is named as not sent.
    if (setup_.command) Names(*setup_.command);
}

// Without a command only the list is read.
void PunkBusterKick::send() {
    if (!setup_.command) return Next(&PunkBusterKick::refresh);
    sendCommand(*setup_.command);
}

// Written for a command that went out, answered or not.
void PunkBusterKick::record() {
    Names(QString());
    if (!setup_.row) return Next();
    if (WindowContext* window = window_.Context()) {
        KickHistory::WritePunkbuster(window->ProfileFolder(), *setup_.row);
        window->Features().history->HistoryPB();
    }
    Next();
}

// As the admin's own read of the list, in the admin's lane.
void PunkBusterKick::refresh() {
    Ask(Questions::PunkBusterList(RconLane::Admin));
}

// A list that did not come whole leaves the window's list as it is.
void PunkBusterKick::show() {
    const std::optional<QString> list = Questions::WholeText(Reply());
    if (WindowContext* window = window_.Context(); window && list)
        window->Features().playerlist->ParsePlayerListReply(*list, PlayerList::Table::PunkBuster);
    Next();
}

// ---- Questions read a while after they left --------------------------------------------

PunkBusterReading::PunkBusterReading(ServerConnection& connection, QObject* owner, Setup setup)
    : RconAction(connection, owner), setup_(std::move(setup)) {
    SetQuiet(setup_.query);
    Steps<PunkBusterReading>({&PunkBusterReading::ask, &PunkBusterReading::settle, &PunkBusterReading::hand});
}

void PunkBusterReading::ask() {
    if (setup_.questions.isEmpty()) return Finish(Ending::Sent);
    const QString& question = setup_.questions[index_];
    if (!setup_.query) Names(question);
    RconRequest r = Request(question);
    r.query = setup_.query;
    Ask(r);
}

// The read comes as long after the question left as it would have come
// had nobody waited for the reply.
void PunkBusterReading::settle() {
    Names(QString());
    const int since = qMax(0, Reply().leftAt.msecsTo(QTime::currentTime()));
    Wait(qMax(0.0, setup_.readAfter - since / 1000.0));
}

// The next question, if any, from the top.
void PunkBusterReading::hand() {
    if (setup_.read) setup_.read(index_, Reply());
    if (++index_ < setup_.questions.size()) return Again();
    Next();
}
