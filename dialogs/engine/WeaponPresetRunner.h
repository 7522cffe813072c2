#pragma once
// The weapon presets of a server-variable dialog: a preset button sends its
// preset's commands one a tick on the preset's own timer, the first one
// interval after the press. One run at a time; after its last command the
// sender's spacing (600 ms) passes before the run counts as ended, so that
// nothing the dialog sends next comes closer. An Admin Control window's
// filter judges all of a preset's commands first: when it refuses any, one
// box says so and the run does not start. A tick that finds the connection
// gone ends the run; the commands left are not sent.
//
// It knows no widget: the owner says whether the server can be reached,
// sends a command, judges it, and shows what a step set.
#include "dialogs/engine/ServerVariables.h"

#include <QHash>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

class WeaponPresetRunner : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<bool()> connected;
        // Sends a command; went hears once whether it went out.
        std::function<void(const QString& command, const std::function<void(bool)>& went)> send;
        // Whether the window's filter admits a command (an ordinary window
        // admits all).
        std::function<bool(const QString& command)> admitted;
        // A sent step: the boxes of its variable take the value sent.
        std::function<void(const QString& variable, const QString& value)> shown;
    };

    // Makes a timer per preset (named as its row says, with its interval).
    WeaponPresetRunner(const ServerVariables::Descriptor& descriptor, Hooks hooks, QObject* parent = nullptr);

    // The press of a preset's button: false when no run started (one runs,
    // the preset has no steps or the filter refused it).
    bool Start(const QString& button);
    // Ends the run where it stands (OK, Cancel, closing).
    void End();
    bool Running() const { return run_.has_value(); }
    QTimer* Timer(const QString& name) const { return timers_.value(name); }

signals:
    void started();
    void ended();
    // The value of a preset bar (its control's name): the steps done.
    void progress(const QString& bar, int value);
    // A tick found the connection gone; left commands were not sent.
    void notConnected(int left);

private:
    // Whether the filter admits every command of the preset; if not, the
    // admin has been told once.
    bool allowed(const ServerVariables::Preset& preset);
    void tick();

    const ServerVariables::Descriptor& descriptor_;
    Hooks hooks_;
    QHash<QString, QTimer*> timers_;
    std::optional<ServerVariables::PresetRun> run_;
    QTimer* runTimer_ = nullptr;
    QString runBar_;
    QTimer spacing_; // the sender's spacing after a run's last command
};
