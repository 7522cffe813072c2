#include "dialogs/engine/WeaponPresetRunner.h"

#include "dialogs/engine/DialogTexts.h"
#include "platform/App.h"
#include "platform/Prompt.h"

#include <QPointer>

using namespace ServerVariables;

namespace {

constexpr int kSpacingMs = 600;

} // namespace

WeaponPresetRunner::WeaponPresetRunner(const Descriptor& descriptor, Hooks hooks, QObject* parent)
    : QObject(parent), descriptor_(descriptor), hooks_(std::move(hooks)) {
    for (const Preset& p : descriptor_.presets) {
        auto* timer = new QTimer(this);
        timer->setObjectName(Latin(p.timer));
        timer->setInterval(p.interval);
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, &WeaponPresetRunner::tick);
        timers_.insert(Latin(p.timer), timer);
    }
    spacing_.setInterval(kSpacingMs);
    spacing_.setSingleShot(true);
    connect(&spacing_, &QTimer::timeout, this, &WeaponPresetRunner::End);
}

bool WeaponPresetRunner::Start(const QString& button) {
    if (Running()) return false;
    const Preset* preset = nullptr;
    for (const Preset& p : descriptor_.presets)
        if (button == Latin(p.button)) preset = &p;
    if (!preset || PresetSteps(*preset) == 0) return false;
    if (!allowed(*preset)) return false;
    run_.emplace(*preset);
    runTimer_ = timers_.value(Latin(preset->timer));
    runBar_ = Latin(preset->bar);
    emit started();
    if (runTimer_) runTimer_->start();
    return true;
}

bool WeaponPresetRunner::allowed(const Preset& preset) {
    if (!hooks_.admitted) return true;
    const QStringList commands = PresetCommands(preset);
    QStringList refused;
    for (const QString& command : commands)
        if (!hooks_.admitted(command)) refused << command;
    if (refused.isEmpty()) return true;
    // One box for the whole run, before anything is sent: a box per step
    // would stand between the admin and the dialog for every command.
    Prompt::MsgBox(DialogTexts::PresetRefused(refused.first(), int(refused.size()), int(commands.size())),
                   Prompt::Buttons::Ok, Prompt::Icon::Critical, App::ProductName);
    return false;
}

void WeaponPresetRunner::tick() {
    if (!run_ || run_->Finished()) return;
    if (!hooks_.connected || !hooks_.connected()) {
        const int left = run_->Left();
        emit progress(runBar_, 0);
        emit notConnected(left);
        End();
        return;
    }
    QPointer<WeaponPresetRunner> self(this);
    const Preset& preset = run_->Of();
    const QString command = run_->Tick();
    const int index = run_->Step() - 1;
    emit progress(runBar_, run_->Step());
    // A refused command's box holds this tick; the next one is timed from
    // its close, so boxes never stack.
    // The boxes show what the server was sent.
    if (hooks_.send) {
        const bool step = index >= 0 && index < PresetSteps(preset);
        const QString variable = step ? Latin(preset.variables[std::size_t(index)]) : QString();
        const QString value = step ? QString(QLatin1Char(preset.values[index])) : QString();
        hooks_.send(command, [self, step, variable, value](bool went) {
            if (self && went && step && self->hooks_.shown) self->hooks_.shown(variable, value);
        });
    }
    if (!self || !run_) return;
    if (run_->Finished()) {
        emit progress(runBar_, 0);
        if (runTimer_) runTimer_->stop();
        spacing_.start();
        return;
    }
    if (runTimer_) runTimer_->start();
}

void WeaponPresetRunner::End() {
    if (runTimer_) runTimer_->stop();
    spacing_.stop();
    // Ended where it stands (OK, Cancel, closing): its count goes with it.
    if (run_ && !run_->Finished()) emit progress(runBar_, 0);
    run_.reset();
    runTimer_ = nullptr;
    runBar_.clear();
    emit ended();
}
