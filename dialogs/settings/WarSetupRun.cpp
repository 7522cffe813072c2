#include "dialogs/settings/WarSetupRun.h"

#include "server/connection/model/ServerConnection.h"

#include <QPointer>

WarSetupRun::WarSetupRun(ServerConnection& connection, QObject* owner, QList<const WarSetups::Step*> steps,
                         const Page& page)
    : DialogAction(connection, owner), steps_(std::move(steps)), page_(page) {
    Steps<WarSetupRun>({&WarSetupRun::await, &WarSetupRun::send});
}

QString WarSetupRun::command(int index) const {
    const WarSetups::Step& step = *steps_.at(index);
    return WarSetups::Command(step, Connection().Game(), page_.ValueOf(step));
}

void WarSetupRun::await() {
    if (sent_ >= steps_.size()) return Finish(Ending::Sent);
    begun_ = true;
    // A run cut off here is named by the command that would have gone next.
    Names(command(sent_));
    if (std::exchange(early_, false)) return Next();
    awaiting_ = true;
}

void WarSetupRun::Tick() {
    if (!Running()) return;
    if (!begun_) {
        early_ = true;
        return;
    }
    if (!std::exchange(awaiting_, false)) return;
    Next();
}

void WarSetupRun::send() {
    const QString text = command(sent_);
    ++sent_;
    // As the console sends it: a refusal is told in its box from the event
    // loop, and the ticks meanwhile pass.
    Connection().SendCommand(text, RconLane::Admin, Conversation());
    if (sent_ >= steps_.size()) {
        Names({});
        return Next();
    }
    Again();
}
