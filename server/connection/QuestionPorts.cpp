// Which local port a server window's question leaves from. A reply answers
// only its own question: a question leaves from a fresh port, so that what
// is still on its way for an earlier one (a whole reply after its silence,
// a datagram the network delivered twice, a late tail, the answer to
// another try) reaches a closed one. A question asked again keeps its port:
// a slow answer to its first try still answers it.
#include "platform/UdpSocket.h"
#include "server/connection/ServerConnection.h"

#include <utility>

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
    // The console's socket keeps its port for the late replies it shows,
    // unless a datagram of its last reply may still come: the next console
    // question must not take it for its own.
    if (socket == UDPClient && !std::exchange(consoleRenew_, false) &&
        RconQueue::Instance().NowMs() >= consoleLateUntil_)
        return true;
    if (socket->Renew()) {
        portFailures_ = 0;
    } else if (!socket->ErrorText().isEmpty()) {
        // The old port goes on: the question still leaves.
        portFailed(socket->ErrorText());
    }
    return true;
}

void ServerConnection::consoleTook(int tries) {
    RconQueue& queue = RconQueue::Instance();
    consoleLateUntil_ = queue.NowMs() + queue.ReplyWaitMs(QueueAddress());
    // The answer to another try may come much later still.
    if (tries > 1) consoleRenew_ = true;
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
