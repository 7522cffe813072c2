// A PunkBuster UCON peer on 127.0.0.1 for the chatlet tests: records every
// datagram chatlet sends, plays the server side of the challenge exchange,
// checks the auth block, deciphers commands and sends enciphered lines.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QUdpSocket>

#include <cstdint>

class FakeUconServer {
public:
    struct Datagram {
        QByteArray bytes;
        QHostAddress from;
        quint16 fromPort = 0;
        qint64 atMs = 0; // since the server started
    };

    // A datagram of chatlet taken apart.
    struct Decoded {
        bool valid = false;     // header magic present, text NUL-terminated
        bool heartbeat = false; // no command, plain NUL
        QByteArray myAddr;
        QByteArray login;
        QByteArray command; // deciphered
    };

    explicit FakeUconServer(const QByteArray& password);

    quint16 port() const { return socket_.localPort(); }
    // "127.0.0.1:<port>", the value of chatlet's "server=" option.
    QString address() const;

    // Waits until at least count datagrams have arrived in all.
    bool waitForDatagrams(int count, int timeoutMs);
    // Waits for timeoutMs and collects what arrives meanwhile.
    void collectFor(int timeoutMs);
    const QList<Datagram>& datagrams();
    void clear();

    // Server side. Datagrams go to the sender of the latest datagram received.
    QByteArray clientChallenge(); // header bytes 8-11 of the latest datagram
    void sendChallenge(quint32 challenge, const QByteArray& text = {});
    void sendLine(const QByteArray& text); // with the challenge last sent
    void sendRaw(const QByteArray& bytes);
    void sendFromOtherAddress(const QByteArray& bytes); // from 127.0.0.2
    QByteArray serverDatagram(const QByteArray& echo, quint32 challenge, const QByteArray& text) const;

    bool authBlockValid(const QByteArray& datagram) const;
    Decoded decode(const QByteArray& datagram) const;
    std::uint32_t passwordSeed() const;

private:
    void pump();

    QByteArray password_;
    QUdpSocket socket_;
    QUdpSocket other_;
    QElapsedTimer clock_;
    QList<Datagram> datagrams_;
    QHostAddress peer_;
    quint16 peerPort_ = 0;
    quint32 challenge_ = 0;
};
