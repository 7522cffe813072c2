/*
 * Turns one row and its control's value into a command and sends it by the row's route, mapping
 * each route's own ending onto the same three Delivery results. After a false return told is never
 * called; after true the result comes through the ended signal.
 */
#include "dialogs/engine/SettingSend.h"

#include "dialogs/engine/WindowSends.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/AskedRequest.h"
#include "server/connection/rcon/RconRequest.h"

#include <QPointer>
#include <QWidget>

namespace SettingSend {

using namespace ServerVariables;

bool Send(const ServerWindow& w, const Setting& row, const ControlValue& value,
          const ChangeSender::Told& told) {
    using Delivery = ChangeSender::Delivery;
    ServerConnection* connection = w.Connection();
    const std::optional<Command> command = BuildCommand(row, value, connection->Game());
    if (!command) return false;
    // Holds told by value, since the reply can come after Send has returned. A command that left
    // but got no answer (sent Yes, answered false) counts as NotApplied.
    auto outcome = [told](const RconReply& reply) {
        if (!told) return;
        if (reply.sent == RconSent::Refused)
            told(Delivery::Refused);
        else
            told(reply.sent == RconSent::Yes && reply.answered ? Delivery::Applied : Delivery::NotApplied);
    };
    if (command->route != Route::SendFunction) {
        AskedRequest* sent = connection->SendCommand(command->text);
        QObject::connect(sent, &AskedRequest::ended, sent, outcome);
        return true;
    }
    AnnouncedChange* change = WindowSends::Function(w, command->text, command->announcement);
    if (!change) return false;
    // A window being taken down (it ends its actions as it goes) tells nothing.
    if (told)
        QObject::connect(change, &RconAction::ended, change,
                         [told, window = QPointer<QWidget>(w.Widget())](const RconAction::Result& result) {
                             if (!window) return;
                             // Sent alone counts as Applied here, while the plain route also wants
                             // an answer.
                             told(result.ending == RconAction::Ending::Refused ? Delivery::Refused
                                  : result.ending == RconAction::Ending::Sent  ? Delivery::Applied
                                                                               : Delivery::NotApplied);
                         });
    // Started only once ended is connected, so an ending during Start is still heard.
    change->Start();
    return true;
}

} // namespace SettingSend
