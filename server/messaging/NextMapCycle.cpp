#include "server/messaging/NextMapCycle.h"

#include "core/Preferences.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/RconProtocol.h"
#include "server/messaging/RotationReading.h"

#include <utility>

NextMapCycle::NextMapCycle(ServerConnection& connection, QObject& owner, Fields fields)
    : RconAction(connection, &owner), fields_(fields) {
    SetQuiet(true);
    Steps<NextMapCycle>({&NextMapCycle::askRotation, &NextMapCycle::untilDue, &NextMapCycle::readRotation,
                         &NextMapCycle::untilDue, &NextMapCycle::readRemaining, &NextMapCycle::untilDue,
                         &NextMapCycle::readCurrent, &NextMapCycle::untilDue, &NextMapCycle::announce});
}

void NextMapCycle::Tick() {
    if (!waiting_ || fields_.due < gate_) return;
    waiting_ = false;
    Next();
}

void NextMapCycle::untilDue() {
    if (std::exchange(reading_, false) && Reply().answered) {
        fields_.reply = Reply().datagrams;
        answered_ = true;
    }
    ++gate_;
    waiting_ = true;
    Tick();
}

void NextMapCycle::readRotation() {
    // Only an answer that names the rotation counts: a lost datagram is
    // no empty rotation. A rotation the server cut may end in a
    // shortened map name: only the engine's rest can say what comes
    // next then.
    const QString name = QStringLiteral("sv_maprotation");
    if (const auto value = RotationReading::ValueOf(fields_.reply, name)) {
        if (RotationReading::NoRotation(*value, words())) {
            noRotation_ = true;
            return Finish(Ending::Declined);
        }
        fields_.rotation = *value;
    } else if (RotationReading::CutValue(fields_.reply, name)) {
        const auto arrived = Rcon::AnswerTo(fields_.reply, name);
        fields_.rotation = arrived ? arrived->value : QString();
        rotationCut_ = true;
    } else {
        return Finish(Ending::Declined);
    }
    // When a map ends the engine takes the next one from what it has
    // left of the rotation, not from where the current map stands in
    // it (a map may be listed twice).
    read(QStringLiteral("sv_maprotationcurrent"));
}

void NextMapCycle::readRemaining() {
    // The variable's own answer gives the rest; the engine's answer that
    // it knows no such name means an engine without it, which leaves the
    // position in the rotation to go by. A rest the server cut, a reply
    // of other prints only (its answer lost behind them) or no reply at
    // all leaves this cycle unsaid: a guess could name the wrong map.
    const QString name = QStringLiteral("sv_maprotationcurrent");
    if (!answered_ || RotationReading::CutValue(fields_.reply, name)) return Finish(Ending::Declined);
    if (const auto value = RotationReading::ValueOf(fields_.reply, name))
        fields_.remaining = value;
    else if (RotationReading::UnknownCommand(fields_.reply, name))
        fields_.remaining.reset();
    else
        return Finish(Ending::Declined);
    read(QStringLiteral("mapname"));
}

void NextMapCycle::readCurrent() {
    if (const auto value = RotationReading::ValueOf(fields_.reply, QStringLiteral("mapname"))) {
        fields_.current = *value;
        currentRead_ = true;
    }
    Next();
}

void NextMapCycle::announce() {
    if (!currentRead_) return Finish(Ending::Declined);
    const auto next =
        RotationReading::NextMap(fields_.rotation, fields_.remaining, fields_.current, words(), rotationCut_);
    // Server text goes into the say only as plain words.
    if (!next || !RotationReading::Sayable(*next)) return Finish(Ending::Declined);
    fields_.reply.clear();
    Ask(request(RotationReading::Announcement(*next, Preferences::IsOn(Preferences::IngameMessOnAuto)),
                false));
}

void NextMapCycle::read(const QString& command) {
    fields_.reply.clear();
    answered_ = false;
    reading_ = true;
    Ask(request(command, true));
}

RconRequest NextMapCycle::request(const QString& command, bool read) const {
    RconRequest r = Request(command);
    // Each question of the cycle is a kind of its own: a newer one
    // replaces only the same question of an earlier cycle that still waits.
    r.kind = QStringLiteral("nextmap ") + command;
    r.lane = read ? RconLane::Refresh : RconLane::Notice;
    r.query = read;
    // The answers as printed: the "^7" the engine appends to a value tells
    // a whole value from one its print buffer cut.
    r.colours = RconRequest::Colours::Kept;
    // The window's next-map right allows it.
    r.ownRight = true;
    return r;
}

void NextMapCycle::askRotation() {
    read(QStringLiteral("sv_maprotation"));
}

Games::RotationWords NextMapCycle::words() const {
    return Games::ByCode(Connection().Game()).rotationWords;
}
