// A PunkBuster UCON peer on 127.0.0.1 for the chatlet tests: records every
// datagram chatlet sends, plays the server side of the challenge exchange,
// checks the auth block, deciphers commands and sends enciphered lines.
// It listens on a port of its own, or shares a game server's port: then the
// game server hands it the UCON datagrams and sends its answers.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QUdpSocket>

#include <cstdint>
#include <functional>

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

    explicit FakeUconServer(const QByteArray& password = {});

    // The UCON password (the main program makes a new one at each launch).
    void setPassword(const QByteArray& password) { password_ = password; }

    // Shares another socket's port: datagrams arrive through deliver() and
    // answers leave through send. Waits then run the event loop.
    using Sender = std::function<void(const QByteArray& bytes, const QHostAddress& to, quint16 toPort)>;
    void attach(Sender send);
    bool attached() const { return bool(send_); }
    void deliver(const QByteArray& bytes, const QHostAddress& from, quint16 fromPort);
    // Whether a datagram is UCON's (FF FF FF FF "PB_U").
    static bool IsUcon(const QByteArray& bytes);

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
    void waitOnce(int timeoutMs);

    QByteArray password_;
    QUdpSocket socket_;
    QUdpSocket other_;
    QElapsedTimer clock_;
    QList<Datagram> datagrams_;
    QHostAddress peer_;
    quint16 peerPort_ = 0;
    quint32 challenge_ = 0;
    Sender send_;
};
