#pragma once
// A weapon preset's run as one action of its settings dialog: the preset's
// commands one a tick of the preset's own timer (the dialog's, named as the
// preset's row says), the first one interval after the press. After its
// last command the sender's spacing (600 ms) passes before the run ends, so
// that nothing the dialog sends next comes closer. The commands go as the
// console sends them, in the conversation the run began in; a command that
// went out sets the boxes of its variable to the value sent.
//
// An Admin Control window's filter judges all of a preset's commands before
// a run is made (Admitted): when it refuses any, one box says so and no run
// starts. The run ends after its spacing (Sent), when its conversation ends
// (NotSent: the commands left are not sent; Left() says how many), and when
// the dialog ends it (Drop: OK, Cancel, closing). It is quiet: the dialog
// tells what did not go below its pages.
#include "dialogs/engine/DialogAction.h"
#include "dialogs/engine/ServerVariables.h"

#include <functional>

class QTimer;

class WeaponPresetRunner : public DialogAction {
    Q_OBJECT
public:
    // Where a command that went out shows.
    class Boxes {
    public:
        virtual ~Boxes() = default;
        // The boxes of a variable (twins too) take the value sent, queueing nothing.
        virtual void ShowVariable(const QString& variable, const QString& value) = 0;
    };

    static constexpr int kSpacingMs = 600;

    // timer: the preset's own, set to its interval here; owner: the dialog.
    WeaponPresetRunner(ServerConnection& connection, QObject* owner, const ServerVariables::Preset& preset,
                       QTimer& timer, Boxes& boxes);

    // Whether the filter (admits) lets every command of the preset through;
    // if not, the admin is told in one box for the whole preset.
    static bool Admitted(const ServerVariables::Preset& preset,
                         const std::function<bool(const QString& command)>& admits);

    // The preset's commands not sent yet.
    int Left() const { return run_.Left(); }

signals:
    // The value of the preset's bar (its control's name): the steps done,
    // 0 once the run is over or ended.
    void progress(const QString& bar, int value);

private:
    void await();
    void send();
    void ticked();

    ServerVariables::PresetRun run_;
    QTimer& timer_;
    Boxes& boxes_;
    QString bar_;
    bool awaiting_ = false;
};
