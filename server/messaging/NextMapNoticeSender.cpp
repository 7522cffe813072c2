#include "server/messaging/NextMapNoticeSender.h"

#include "core/Games.h"
#include "core/Preferences.h"
#include "core/modFormControls.h"
#include "core/modGeneral.h"
#include "platform/Prompt.h"
#include "server/WindowContext.h"
#include "server/connection/RconProtocol.h"
#include "server/connection/ServerConnection.h"
#include "server/messaging/RotationReading.h"

#include <QPointer>
#include <QProgressBar>

#include <algorithm>

namespace {

// The notice as the admin reads it in the notice of slowed refreshes, and
// the reads each of its cycles asks (the rotation, what is left of it, the
// current map).
const QString kRefreshName = QStringLiteral("the next-map notice");
constexpr int kReadsPerCycle = 3;

} // namespace

NextMapNoticeSender::NextMapNoticeSender(ServerConnection* connection, const WindowContext* window,
                                         QObject* parent)
    : QObject(parent), pbNextMapNotify(modFormControls::Named(new QProgressBar, "pbNextMapNotify")),
      connection_(connection), window_(window) {
    pbNextMapNotify->hide();
    tmrNextMapNotify.setInterval(1000);
    connect(&tmrNextMapNotify, &QTimer::timeout, this, &NextMapNoticeSender::tmrNextMapNotify_Timer);
    connect(pbNextMapNotify, &QProgressBar::valueChanged, this, &NextMapNoticeSender::changed);
}

NextMapNoticeSender::~NextMapNoticeSender() {
    // The bar is in no window.
    delete pbNextMapNotify;
}

void NextMapNoticeSender::resetSteps() {
    step_ = Done;
    due_ = -1;
    awaiting_ = false;
    ++read_;
}

void NextMapNoticeSender::StartNextMapNotice(int ahead) {
    RconQueue::Instance().Forget(this);
    resetSteps();
    sNextMapReply.clear();
    nextMapAnswered_ = false;
    nextMapRotationRead_ = nextMapRemainingRead_ = nextMapCurrentRead_ = false;
    const RotationReading::Interval interval = RotationReading::ReadInterval(
        Preferences::Text(Preferences::NextMapNotifyTime, window_->ProfileFolder()));
    // The range first, so that the bar takes the start position.
    if (!interval.rewrite) {
        pbNextMapNotify->setMaximum(interval.seconds);
        pbNextMapNotify->setValue(qMax(0, interval.seconds - ahead));
    } else {
        pbNextMapNotify->setValue(0);
    }
    tmrNextMapNotify.start();
}

void NextMapNoticeSender::Stop() {
    pbNextMapNotify->setValue(0);
    tmrNextMapNotify.stop();
    RconQueue::Instance().Forget(this);
    resetSteps();
    stopCycles();
}

void NextMapNoticeSender::planCycle(int seconds) {
    plannedFor_ = seconds;
    cycle_ = std::max(seconds, connection_->RefreshEvery(kRefreshName, seconds, kReadsPerCycle));
}

void NextMapNoticeSender::stopCycles() {
    connection_->RefreshStopped(kRefreshName);
    plannedFor_ = cycle_ = 0;
}

void NextMapNoticeSender::sendNextMapCommand(const QString& command, bool read) {
    // Asked quietly: nothing of it shows in the console. A read's answer
    // comes to the function below, which keeps it in sNextMapReply for the
    // step that reads it; emptied here, so that no step takes an earlier
    // question's answer for this one's.
    sNextMapReply.clear();
    nextMapAnswered_ = false;
    RconRequest r;
    r.command = command;
    r.owner = this;
    // Each question of the cycle is a kind of its own: a newer one replaces
    // only the same question of an earlier cycle that still waits.
    r.kind = QStringLiteral("nextmap ") + command;
    r.lane = read ? RconLane::Refresh : RconLane::Notice;
    r.query = read;
    // The answers as printed: the "^7" the engine appends to a value tells
    // a whole value from one its print buffer cut.
    r.colours = RconRequest::Colours::Kept;
    // The window's next-map right allows it.
    r.ownRight = true;
    QPointer<NextMapNoticeSender> self(this);
    const quint64 asked = read ? ++read_ : 0;
    awaiting_ = read;
    connection_->Ask(r, [self, read, asked](const RconReply& reply) {
        if (!self || !read || asked != self->read_) return;
        if (reply.answered) {
            self->sNextMapReply = reply.text.right(RotationReading::kReplyLimit);
            self->nextMapAnswered_ = true;
        }
        // The answer, or the certainty that none comes, moves the cycle on.
        self->awaiting_ = false;
        self->runDueSteps();
    });
}

void NextMapNoticeSender::runDueSteps() {
    QPointer<NextMapNoticeSender> self(this);
    while (self && !awaiting_ && step_ <= due_ && step_ < Done) {
        const Step step = Step(step_++);
        if (!runStep(step) && self) step_ = Done;
    }
}

void NextMapNoticeSender::tmrNextMapNotify_Timer() {
    const QString folder = window_->ProfileFolder();
    if (!window_->NextMapNoticeAllowed()) {
        Preferences::Write(Preferences::NextMapNotify, QStringLiteral("0"), folder);
        tmrNextMapNotify.stop();
        resetSteps();
        stopCycles();
        return;
    }
    const RotationReading::Interval interval =
        RotationReading::ReadInterval(Preferences::Text(Preferences::NextMapNotifyTime, folder));
    if (interval.rewrite) Preferences::Write(Preferences::NextMapNotifyTime, QStringLiteral("60"), folder);
    // Each cycle is planned as it begins, and again when the interval
    // changes: the interval set, or longer where the server's budget asks it.
    int position = pbNextMapNotify->value();
    if (position <= 0 || position >= cycle_ || interval.seconds != plannedFor_) planCycle(interval.seconds);
    const int n = cycle_;
    // A position beyond a shortened interval begins a new cycle.
    if (position < 0 || position >= n) position = 0;
    pbNextMapNotify->setMaximum(n);
    pbNextMapNotify->setValue(++position);

    // The cycle's reads begin four seconds before its end; what an earlier
    // cycle still waited for no longer counts.
    if (position == n - 4) {
        resetSteps();
        step_ = AskRotation;
    }
    if (position >= n - 4 && position <= n) due_ = position - (n - 4);
    if (position == n) pbNextMapNotify->setValue(0);
    runDueSteps();
}

Games::RotationWords NextMapNoticeSender::rotationWords() const {
    return Games::ByCode(connection_->Tag).rotationWords;
}

bool NextMapNoticeSender::runStep(Step step) {
    const QString folder = window_->ProfileFolder();
    switch (step) {
    case AskRotation:
        nextMapRotationRead_ = nextMapRemainingRead_ = nextMapCurrentRead_ = false;
        sendNextMapCommand(QStringLiteral("sv_maprotation"));
        return true;
    case ReadRotation: {
        // Only an answer that names the rotation whole counts: a lost
        // datagram is no empty rotation, and a rotation the server cut may
        // end in a shortened map name.
        const auto value = RotationReading::ValueOf(sNextMapReply, QStringLiteral("sv_maprotation"));
        if (!value) return false;
        const QString& rotation = *value;
        if (RotationReading::NoRotation(rotation, rotationWords())) {
            // Off before the box, so that no tick comes while it is open.
            Preferences::Write(Preferences::NextMapNotify, QStringLiteral("0"), folder);
            Stop();
            Prompt::MsgBox(QStringLiteral("The server doesn't have a map rotation set up.\r\n"
                                          "Next map notification will be turned off."),
                           Prompt::Buttons::Ok, Prompt::Icon::Information);
            return false;
        }
        sNextMapRotation = rotation;
        nextMapRotationRead_ = true;
        // When a map ends the engine takes the next one from what it has
        // left of the rotation, not from where the current map stands in
        // it (a map may be listed twice).
        sendNextMapCommand(QStringLiteral("sv_maprotationcurrent"));
        return true;
    }
    case ReadRemaining:
        // An answer that does not name the variable (an engine without it
        // says it knows no such command) leaves the position in the
        // rotation to go by; no answer at all leaves this cycle unsaid.
        if (nextMapRotationRead_ && nextMapAnswered_) {
            // A rest the server cut leaves this cycle unsaid too: it is no
            // engine without the variable.
            if (RotationReading::CutValue(sNextMapReply, QStringLiteral("sv_maprotationcurrent")))
                return false;
            sNextMapRemaining =
                RotationReading::ValueOf(sNextMapReply, QStringLiteral("sv_maprotationcurrent"));
            nextMapRemainingRead_ = true;
        }
        sendNextMapCommand(QStringLiteral("mapname"));
        return true;
    case ReadCurrent:
        if (const auto value = RotationReading::ValueOf(sNextMapReply, QStringLiteral("mapname"))) {
            sNextMapCurrent = *value;
            nextMapCurrentRead_ = true;
        }
        return true;
    case Announce: {
        if (!nextMapRotationRead_ || !nextMapRemainingRead_ || !nextMapCurrentRead_) return false;
        const auto next =
            RotationReading::NextMap(sNextMapRotation, sNextMapRemaining, sNextMapCurrent, rotationWords());
        // Server text goes into the say only as plain words.
        if (!next || !RotationReading::Sayable(*next)) return false;
        sendNextMapCommand(
            RotationReading::Announcement(*next, Preferences::IsOn(Preferences::IngameMessOnAuto)), false);
        return true;
    }
    case Done:
        break;
    }
    return false;
}
