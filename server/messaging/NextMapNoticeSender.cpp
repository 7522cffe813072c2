#include "server/messaging/NextMapNoticeSender.h"

#include "core/Games.h"
#include "core/Preferences.h"
#include "core/modFormControls.h"
#include "core/modGeneral.h"
#include "platform/Prompt.h"
#include "server/WindowContext.h"
#include "server/connection/RconAction.h"
#include "server/connection/RconProtocol.h"
#include "server/connection/ServerConnection.h"
#include "server/messaging/RotationReading.h"

#include <QProgressBar>

#include <algorithm>

namespace {

// The notice as the admin reads it in the notice of slowed refreshes, and
// the reads each of its cycles asks (the rotation, what is left of it, the
// current map).
const QString kRefreshName = QStringLiteral("the next-map notice");
constexpr int kReadsPerCycle = 3;

} // namespace

// The reads of one cycle and its notice, each step at its second (the
// notice's tick says which has come: 0 for the first read, 4 for the
// notice) and only once the answer of the read before is in; an answer
// later than its second moves the cycle on when it comes. Asked quietly
// (never in the console) and ended without a word: it is a periodic read.
class NextMapCycle : public RconAction {
public:
    NextMapCycle(ServerConnection& connection, NextMapNoticeSender& sender)
        : RconAction(connection, &sender), sender_(sender) {
        SetQuiet(true);
        Steps<NextMapCycle>({&NextMapCycle::askRotation, &NextMapCycle::untilDue, &NextMapCycle::readRotation,
                             &NextMapCycle::untilDue, &NextMapCycle::readRemaining, &NextMapCycle::untilDue,
                             &NextMapCycle::readCurrent, &NextMapCycle::untilDue, &NextMapCycle::announce});
    }

    // A second of the cycle has come: a step that waited for it runs.
    void Tick() {
        if (!waiting_ || sender_.due_ < gate_) return;
        waiting_ = false;
        Next();
    }
    // The rotation read names none: the notice goes off.
    bool NoRotation() const { return noRotation_; }

private:
    void askRotation() { read(QStringLiteral("sv_maprotation")); }

    // Keeps the answer of the read before, then waits for the next step's second.
    void untilDue() {
        if (std::exchange(reading_, false) && Reply().answered) {
            sender_.sNextMapReply = Reply().datagrams;
            answered_ = true;
        }
        ++gate_;
        waiting_ = true;
        Tick();
    }

    void readRotation() {
        // Only an answer that names the rotation counts: a lost datagram is
        // no empty rotation. A rotation the server cut may end in a
        // shortened map name: only the engine's rest can say what comes
        // next then.
        const QString name = QStringLiteral("sv_maprotation");
        if (const auto value = RotationReading::ValueOf(sender_.sNextMapReply, name)) {
            if (RotationReading::NoRotation(*value, words())) {
                noRotation_ = true;
                return Finish(Ending::Declined);
            }
            sender_.sNextMapRotation = *value;
        } else if (RotationReading::CutValue(sender_.sNextMapReply, name)) {
            const auto arrived = Rcon::AnswerTo(sender_.sNextMapReply, name);
            sender_.sNextMapRotation = arrived ? arrived->value : QString();
            rotationCut_ = true;
        } else {
            return Finish(Ending::Declined);
        }
        // When a map ends the engine takes the next one from what it has
        // left of the rotation, not from where the current map stands in
        // it (a map may be listed twice).
        read(QStringLiteral("sv_maprotationcurrent"));
    }

    void readRemaining() {
        // The variable's own answer gives the rest; the engine's answer that
        // it knows no such name means an engine without it, which leaves the
        // position in the rotation to go by. A rest the server cut, a reply
        // of other prints only (its answer lost behind them) or no reply at
        // all leaves this cycle unsaid: a guess could name the wrong map.
        const QString name = QStringLiteral("sv_maprotationcurrent");
        if (!answered_ || RotationReading::CutValue(sender_.sNextMapReply, name))
            return Finish(Ending::Declined);
        if (const auto value = RotationReading::ValueOf(sender_.sNextMapReply, name))
            sender_.sNextMapRemaining = value;
        else if (RotationReading::UnknownCommand(sender_.sNextMapReply, name))
            sender_.sNextMapRemaining.reset();
        else
            return Finish(Ending::Declined);
        read(QStringLiteral("mapname"));
    }

    void readCurrent() {
        if (const auto value = RotationReading::ValueOf(sender_.sNextMapReply, QStringLiteral("mapname"))) {
            sender_.sNextMapCurrent = *value;
            currentRead_ = true;
        }
        Next();
    }

    void announce() {
        if (!currentRead_) return Finish(Ending::Declined);
        const auto next = RotationReading::NextMap(sender_.sNextMapRotation, sender_.sNextMapRemaining,
                                                   sender_.sNextMapCurrent, words(), rotationCut_);
        // Server text goes into the say only as plain words.
        if (!next || !RotationReading::Sayable(*next)) return Finish(Ending::Declined);
        sender_.sNextMapReply.clear();
        Ask(request(RotationReading::Announcement(*next, Preferences::IsOn(Preferences::IngameMessOnAuto)),
                    false));
    }

    // A read: its answer goes to sNextMapReply, emptied here so that no
    // step takes an earlier question's answer for this one's.
    void read(const QString& command) {
        sender_.sNextMapReply.clear();
        answered_ = false;
        reading_ = true;
        Ask(request(command, true));
    }

    RconRequest request(const QString& command, bool read) const {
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

    // How the server's engine splits the rotation into words.
    Games::RotationWords words() const { return Games::ByCode(Connection().Game()).rotationWords; }

    NextMapNoticeSender& sender_;
    int gate_ = 0;         // the second the step after untilDue waits for
    bool waiting_ = false; // a step waits for its second
    bool reading_ = false; // a read was asked: its answer is kept before the next step
    bool answered_ = false;
    bool currentRead_ = false;
    bool rotationCut_ = false; // sNextMapRotation is what arrived of a rotation the server cut
    bool noRotation_ = false;
};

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
    endCycle();
    // The bar is in no window.
    delete pbNextMapNotify;
}

void NextMapNoticeSender::endCycle() {
    due_ = -1;
    if (reads_) reads_->Cancel();
}

void NextMapNoticeSender::beginCycle() {
    endCycle();
    due_ = 0;
    if (!connection_->Connected()) return;
    auto* reads = new NextMapCycle(*connection_, *this);
    reads_ = reads;
    connect(reads, &RconAction::ended, this, [this, reads] {
        if (reads->NoRotation()) switchOff();
    });
    reads->Start();
}

void NextMapNoticeSender::switchOff() {
    // Off before the box, so that no tick comes while it is open.
    Preferences::Write(Preferences::NextMapNotify, QStringLiteral("0"), window_->ProfileFolder());
    Stop();
    Prompt::Request box;
    box.text = QStringLiteral("The server doesn't have a map rotation set up.\r\n"
                              "Next map notification will be turned off.");
    box.icon = Prompt::Icon::Information;
    Prompt::Open(box, this, [](const Prompt::Reply&) {});
}

void NextMapNoticeSender::StartNextMapNotice(int ahead) {
    endCycle();
    sNextMapReply.clear();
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
    endCycle();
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

void NextMapNoticeSender::tmrNextMapNotify_Timer() {
    const QString folder = window_->ProfileFolder();
    if (!connection_->Rights().ckAC_NextMapNotify) {
        Preferences::Write(Preferences::NextMapNotify, QStringLiteral("0"), folder);
        tmrNextMapNotify.stop();
        endCycle();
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

    if (position == n) pbNextMapNotify->setValue(0);
    // The cycle's reads begin four seconds before its end; what an earlier
    // cycle still waited for no longer counts.
    if (position == n - 4) return beginCycle();
    if (position > n - 4 && position <= n) due_ = position - (n - 4);
    if (auto* reads = static_cast<NextMapCycle*>(reads_.data())) reads->Tick();
}
