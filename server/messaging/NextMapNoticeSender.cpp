#include "server/messaging/NextMapNoticeSender.h"

#include "core/Games.h"
#include "core/Preferences.h"
#include "core/modFormControls.h"
#include "core/modGeneral.h"
#include "platform/Prompt.h"
#include "server/WindowContext.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/RconProtocol.h"
#include "server/messaging/NextMapCycle.h"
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
    auto* reads = new NextMapCycle(
        *connection_, *this, {sNextMapReply, sNextMapRotation, sNextMapRemaining, sNextMapCurrent, due_});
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
