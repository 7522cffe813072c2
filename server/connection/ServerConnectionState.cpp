// What a server window's connection knows of its server: the game, the
// profile's fields and what the connect found. Only the connection writes
// it, told by the connect's steps and the window's fields; the window's
// parts read it through the getters and hear changes through stateChanged.
#include "server/connection/ServerConnection.h"

QString ServerConnection::ServerAddress() const {
    return ckACEnabled ? ACAddress : ProfileAddress;
}

QString ServerConnection::ServerPortText() const {
    return ckACEnabled ? ACPort : ProfilePort;
}

QString ServerConnection::RconPassword() const {
    return ckACEnabled ? lblACRcon : ProfilePassword;
}

void ServerConnection::Recognise(const QString& game) {
    if (game_ == game) return;
    game_ = game;
    emit stateChanged();
}
