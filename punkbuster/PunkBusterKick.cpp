#include "punkbuster/PunkBusterKick.h"

#include "server/WindowContext.h"
#include "server/connection/model/Questions.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSubTabs.h"
#include "server/players/PlayerlistPage.h"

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
