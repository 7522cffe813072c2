#include "server/players/AutoScreenshots.h"

#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/RconProtocol.h"
#include "server/players/AutoScreenshotsSwitch.h"

AutoScreenshots::AutoScreenshots(ServerConnection* connection, QObject* parent)
    : QObject(parent), connection_(connection) {}

void AutoScreenshots::SwitchAutoScreenshots(bool on) {
    (new AutoScreenshotsSwitch(*connection_, *this, on, [this](const QString& reply) {
        ReadState(reply);
    }))->Start();
}

void AutoScreenshots::ReadState(const QString& reply) {
    // Only an answer says what the state is; without one the button keeps
    // what it showed.
    if (const auto on = Rcon::AutoScreenshotsState(reply); on && *on != bPB_AutoSS) {
        bPB_AutoSS = *on;
        emit changed();
    }
}
