#pragma once
// One question of a server window on its way (see ServerConnection::Ask):
// what it asked, and what has come of it so far.
#include "server/connection/rcon/AskedRequest.h"
#include "server/connection/rcon/RconRequest.h"

#include <QByteArray>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>

struct AskedQuestion {
    RconRequest request;
    QPointer<AskedRequest> asker; // what its asker listens to
    QString raw;                  // the reply's text so far, colour codes as printed
    QStringList datagrams;        // each datagram's text so far, as printed
    qsizetype datagramChars = 0;
    QSet<QByteArray> taken; // the long datagrams taken, to know one that comes again
    qsizetype takenBytes = 0;
    bool answered = false, complete = false;
    QStringList strays; // the datagrams that came before it began and could not begin it (the last few)
    bool finished = false;
    quint64 ticket = 0;
    bool waitingShown = false;
    QTime leftAt;    // when it left (the last time, for a question asked again)
    int tries = 0;   // how often it has left
    QString address; // the server of its conversation, as the window named it

    // A try leaves: nothing of its reply has come yet.
    void Restart();
    // Whether the datagram is the network's repeat of a piece of this
    // reply (then it counts once); else it is remembered as taken.
    bool RepeatedPiece(const QByteArray& datagram);
    // Keeps a datagram's text for the asker, bounded as the joined text is.
    void KeepDatagram(const QString& text);
    // Keeps the text of a datagram that could not begin the reply.
    void KeepStray(const QString& text);
    // The reply's text with the colour codes as the asker wants them.
    QString Text(bool consoleStrips) const;
};
