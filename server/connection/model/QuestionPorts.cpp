#include "server/connection/model/QuestionPorts.h"

#include "platform/UdpSocket.h"

QuestionPorts::QuestionPorts(QObject* parent, UdpSocket* console, UdpSocket* questions)
    : QObject(parent), console_(console), questions_(questions) {}

bool QuestionPorts::Fresh(UdpSocket* socket, const QString& server) {
    if (socket == questions_ && !socket->State()) {
        // Closed (a renewal or an error let it go): opened again for this
        // question, aimed at the server of the console's socket.
        socket->RemoteHost = console_->RemoteHost;
        socket->RemotePort = console_->RemotePort;
        if (!socket->Connect()) {
            failed(server, socket->ErrorText());
            return false;
        }
        failures_ = 0;
        return true;
    }
    // The console's socket too: a late datagram reaches the console only
    // while no later question has left, under its own question's header.
    if (socket->Renew()) {
        failures_ = 0;
    } else if (!socket->ErrorText().isEmpty()) {
        // The old port goes on: the question still leaves.
        failed(server, socket->ErrorText());
    }
    return true;
}

void QuestionPorts::failed(const QString& server, const QString& error) {
    // Once in a row may be a moment's shortage; a second says it lasts, and
    // is told once until a port can be had again.
    if (++failures_ != 2) return;
    emit said(QStringLiteral("\r\nNo new local port could be opened for the questions to %1 (%2); "
                             "the window tries again at each question.\r\n")
                  .arg(server, error));
}
