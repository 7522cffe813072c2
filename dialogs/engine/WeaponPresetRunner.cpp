#include "dialogs/engine/WeaponPresetRunner.h"

#include "dialogs/engine/DialogTexts.h"
#include "platform/App.h"
#include "platform/Prompt.h"
#include "server/connection/model/ServerConnection.h"

#include <QPointer>
#include <QTimer>

#include <optional>

using namespace ServerVariables;

WeaponPresetRunner::WeaponPresetRunner(ServerConnection& connection, QObject* owner, const Preset& preset,
                                       QTimer& timer, Boxes& boxes)
    : DialogAction(connection, owner), run_(preset), timer_(timer), boxes_(boxes), bar_(Latin(preset.bar)) {
    Steps<WeaponPresetRunner>({&WeaponPresetRunner::await, &WeaponPresetRunner::send});
    SetQuiet(true);
    timer_.setInterval(preset.interval);
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &WeaponPresetRunner::ticked);
    // Whatever ends the run, its timer stops and its count goes.
    connect(this, &RconAction::ended, this, [this] {
        timer_.stop();
        if (!run_.Finished()) emit progress(bar_, 0);
    });
}

bool WeaponPresetRunner::Admitted(const Preset& preset, const std::function<bool(const QString&)>& admits) {
    if (!admits) return true;
    const QStringList commands = PresetCommands(preset);
    QStringList refused;
    for (const QString& command : commands)
        if (!admits(command)) refused << command;
    if (refused.isEmpty()) return true;
    // One box for the whole run, before anything is sent: a box per step
    // would stand between the admin and the dialog for every command.
    Prompt::MsgBox(DialogTexts::PresetRefused(refused.first(), int(refused.size()), int(commands.size())),
                   Prompt::Buttons::Ok, Prompt::Icon::Critical, App::ProductName);
    return false;
}

void WeaponPresetRunner::await() {
    awaiting_ = true;
    timer_.start();
}

void WeaponPresetRunner::ticked() {
    if (!Running() || !std::exchange(awaiting_, false)) return;
    // A tick that finds the console socket closed ends the run: what is
    // left is not sent.
    if (!Connection().Connected()) return Finish(Ending::NotSent);
    Next();
}

void WeaponPresetRunner::send() {
    const Preset& preset = run_.Of();
    const int index = run_.Step();
    const QString command = run_.Tick();
    emit progress(bar_, run_.Step());
    // The boxes show what the server was sent, also when its answer comes
    // after the run's end, while the dialog is there.
    struct Shown {
        QPointer<QObject> owner;
        Boxes* boxes;
        QString variable, value;
    };
    std::optional<Shown> shown;
    if (index >= 0 && index < PresetSteps(preset))
        shown = Shown{Owner(), &boxes_, Latin(preset.variables[std::size_t(index)]),
                      QString(QLatin1Char(preset.values[index]))};
    AskedRequest* sent = Connection().SendCommand(command, RconLane::Admin, Conversation());
    connect(sent, &AskedRequest::ended, sent, [shown](const RconReply& reply) {
        if (shown && shown->owner && reply.sent == RconSent::Yes)
            shown->boxes->ShowVariable(shown->variable, shown->value);
    });
    if (!run_.Finished()) return Again();
    emit progress(bar_, 0);
    // The sender's spacing, then the end.
    Wait(kSpacingMs / 1000.0);
}
