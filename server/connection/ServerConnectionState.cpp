// What a server window's connection knows of its server: the game, the
// profile's fields and what the connect found. Only the connection writes
// it, told by the connect's steps and the window's fields; the window's
// parts read it through the getters and hear changes through stateChanged.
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

void ServerConnection::UseProfile(const ConnectionProfile& profile) {
    if (profile_ == profile) return;
    profile_ = profile;
    emit stateChanged();
}

void ServerConnection::Recognise(const QString& game) {
    if (game_ == game) return;
    game_ = game;
    emit stateChanged();
}

void ServerConnection::ShowStatusIcon(StatusBarIcon icon) {
    if (lblStatusBarIcon == icon) return;
    lblStatusBarIcon = icon;
    emit stateChanged();
}

void ServerConnection::ConnectStarted() {
    ckColorNames = true;
    tmrConnectProcess.start();
}
