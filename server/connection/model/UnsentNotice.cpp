/*
 * Turns the outcome of a request into at most one message box and shows it later, from the
 * window's event loop. Tell picks the box with boxFor and hands it to Open, which queues the inner
 * open. That last step compares the text with those recorded for the window and skips a duplicate;
 * the answer to a box frees its text again.
 */
#include "server/connection/model/UnsentNotice.h"

#include "core/modMultiLanguage.h"
#include "platform/App.h"
#include "platform/Prompt.h"

#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <optional>

namespace UnsentNotice {

namespace {

std::optional<Prompt::Request> boxFor(AdminControl::Sender sender, const RconReply& reply) {
    Prompt::Request box;
    box.buttons = Prompt::Buttons::Ok;
    switch (reply.refusal.verdict) {
    case AdminControl::Verdict::Admit:
        break;
    case AdminControl::Verdict::Drop:
        return std::nullopt;
    case AdminControl::Verdict::PasswordCommand:
        box.text = AdminControl::PasswordCommandText(reply.refusal.passwordName);
        box.icon = Prompt::Icon::Critical;
        box.title = QLatin1String(App::ProductName);
        return box;
    case AdminControl::Verdict::Permission:
        box.text = AdminControl::PermissionText(reply.refusedCommand);
        box.icon = Prompt::Icon::Critical;
        box.title = QLatin1String(App::ProductName);
        return box;
    }
    // Only Admit gets here, so a refusal outranks a missing connection. With windowNotConnected
    // set, Sender::List gets the warning and Sender::Command gets nothing.
    if (!reply.windowNotConnected || sender == AdminControl::Sender::Command) return std::nullopt;
    box.text =
        modMultiLanguage::Text("StatusMessages", "NotConnectedError", "You are not connected to the server!");
    box.icon = Prompt::Icon::Warning;
    box.title = modMultiLanguage::Text("StatusMessages", "NotConnectedError2", "Not connected");
    return box;
}

// The texts of the boxes open now, per window.
QHash<const QObject*, QSet<QString>>& openBoxes() {
    static QHash<const QObject*, QSet<QString>> open;
    return open;
}

void open(QObject* context, const Prompt::Request& box) {
    QHash<const QObject*, QSet<QString>>& all = openBoxes();
    // Connected once per window: the entry stays when its set empties, and goes only on
    // destruction, so a later object at the same address starts without old texts.
    if (!all.contains(context))
        QObject::connect(context, &QObject::destroyed, [context] { openBoxes().remove(context); });
    QSet<QString>& texts = all[context];
    if (texts.contains(box.text)) return;
    texts.insert(box.text);
    Prompt::Open(box, context, [context, text = box.text](const Prompt::Reply&) {
        // Uses find, not [], which would recreate the entry of a destroyed window.
        const auto it = openBoxes().find(context);
        if (it != openBoxes().end()) it->remove(text);
    });
}

} // namespace

void Tell(QObject* context, AdminControl::Sender sender, const RconReply& reply) {
    if (const std::optional<Prompt::Request> box = boxFor(sender, reply)) Open(context, *box);
}

void Open(QObject* context, const Prompt::Request& box) {
    if (!context) return;
    // From the event loop: whatever step heard the ending has finished first.
    QMetaObject::invokeMethod(
        context, [context, box] { open(context, box); }, Qt::QueuedConnection);
}

} // namespace UnsentNotice
