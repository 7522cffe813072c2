#pragma once
// Which local port a server window's question leaves from. A reply answers
// only its own question: every question leaves from a fresh port, so that
// what is still on its way for an earlier one (a whole reply after its
// silence, a datagram the network delivered twice, a late tail, the answer
// to another try) reaches a closed one. When a datagram of an earlier reply
// may come can never be known: a doubled one comes whenever the network
// delivers it. A question asked again keeps its port: a slow answer to its
// first try still answers it.
#include <QObject>
#include <QString>

class UdpSocket;

class QuestionPorts : public QObject {
    Q_OBJECT
public:
    // console: the console's socket, the one the questions' socket is aimed
    // like; questions: the socket of the questions nobody reads in the console.
    QuestionPorts(QObject* parent, UdpSocket* console, UdpSocket* questions);

    // Before a question's first try to server (as the window names it)
    // leaves through socket: a fresh port; the questions' socket opened again
    // when it was closed. False when it is closed and cannot be opened.
    bool Fresh(UdpSocket* socket, const QString& server);

signals:
    // A failure to get a new port that lasts, told once until a port can
    // be had again: a line for the console.
    void said(const QString& text);

private:
    void failed(const QString& server, const QString& error);
    UdpSocket* console_;
    UdpSocket* questions_;
    int failures_ = 0; // renewals or openings that failed in a row
};
