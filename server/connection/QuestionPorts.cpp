// Which local port a server window's question leaves from. A reply answers
// only its own question: every question leaves from a fresh port, so that
// what is still on its way for an earlier one (a whole reply after its
// silence, a datagram the network delivered twice, a late tail, the answer
// to another try) reaches a closed one. When a datagram of an earlier reply
// may come can never be known: a doubled one comes whenever the network
// delivers it. A question asked again keeps its port: a slow answer to its
// first try still answers it.
#include "platform/UdpSocket.h"
#include "server/connection/ServerConnection.h"

bool ServerConnection::freshPort(UdpSocket* socket) {
    if (socket == UDPQueries && !socket->State()) {
        // Closed (a renewal or an error let it go): opened again for this
        // question, aimed at the server of the console's socket.
        socket->RemoteHost = UDPClient->RemoteHost;
        socket->RemotePort = UDPClient->RemotePort;
        if (!socket->Connect()) {
            portFailed(socket->ErrorText());
            return false;
        }
        portFailures_ = 0;
        return true;
    }
    // The console's socket too: a late datagram reaches the console only
    // while no later question has left, under its own question's header.
    if (socket->Renew()) {
        portFailures_ = 0;
    } else if (!socket->ErrorText().isEmpty()) {
        // The old port goes on: the question still leaves.
        portFailed(socket->ErrorText());
    }
    return true;
}

void ServerConnection::portFailed(const QString& error) {
    // Once in a row may be a moment's shortage; a second says it lasts, and
    // is told once until a port can be had again.
    if (++portFailures_ != 2) return;
    showConsolePending();
    emit consoleText(QStringLiteral("\r\nNo new local port could be opened for the questions to %1 (%2); "
                                    "the window tries again at each question.\r\n")
                         .arg(conversation_.address, error));
}
