// What a server window's connection knows of its server: the profile, the
// game, what the connect and the replies found, the status. Only the
// connection writes it, told by the profile's opening, the window's fields,
// the connect's steps and the replies; the window's parts read it through
// the getters and hear changes through stateChanged.
#include "server/connection/ServerConnection.h"

QString ServerConnection::ServerAddress() const {
    return profile_.adminControl ? profile_.acAddress : profile_.address;
}

QString ServerConnection::ServerPortText() const {
    return profile_.adminControl ? profile_.acPort : profile_.port;
}

QString ServerConnection::RconPassword() const {
    return profile_.adminControl ? profile_.acPassword : profile_.password;
}

template <typename T> void ServerConnection::found(T& fact, const T& value) {
    if (fact == value) return;
    fact = value;
    emit stateChanged();
}

void ServerConnection::UseProfile(const ConnectionProfile& profile) {
    found(profile_, profile);
}

void ServerConnection::Recognise(const QString& game) {
    found(game_, game);
}

void ServerConnection::ShowStatusIcon(StatusBarIcon icon) {
    found(lblStatusBarIcon, icon);
}

void ServerConnection::ShowStatusText(const QString& text) {
    found(statusText_, text);
}

void ServerConnection::FoundAntiCheat(AntiCheatState state) {
    found(antiCheat_, state);
}

void ServerConnection::FoundRanked(RankedState state) {
    found(ranked_, state);
}

void ServerConnection::FoundMap(const MapStatus& status) {
    found(mapStatus_, std::optional<MapStatus>(status));
}

void ServerConnection::FoundGamePassword(const QString& value) {
    found(gamePassword_, value);
}

void ServerConnection::ConnectStarted() {
    ckColorNames = true;
    tmrConnectProcess.start();
}
