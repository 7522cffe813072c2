#pragma once
// A UDP socket in the manner of the classic socket control the server window
// expects: aim it (RemoteHost, RemotePort), Connect, SendData,
// Close, State; each datagram arrives through DataArrival. Once connected it
// takes datagrams only from the address and port it is aimed at, and an
// unreachable port is reported as error 10054.
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>

class QUdpSocket;

class UdpSocket : public QObject {
    Q_OBJECT
public:
    static constexpr int ErrConnectionReset = 10054;
    // A flood must not hold the program: one turn of the event loop takes at
    // most this many datagrams, or reads for at most this long, and leaves
    // the rest to the next turn, so timers, repaints and other windows run
    // in between.
    static constexpr int MaxDatagramsPerTurn = 256;
    static constexpr int MaxMsPerTurn = 5;

    explicit UdpSocket(const QString& name, QObject* parent = nullptr);
    ~UdpSocket() override;

    QString RemoteHost;
    quint16 RemotePort = 0;
    quint16 LocalPort = 0; // 0: any free port

    // Opens the socket on a local port and aims it at RemoteHost:RemotePort.
    // False when the host cannot be resolved or the socket cannot be opened.
    bool Connect();
    void Close();
    // 0 closed, 1 open.
    int State() const;
    // One datagram; false when it could not be sent.
    bool SendData(const QByteArray& datagram);
    // The address the socket is aimed at, as a dotted number.
    QString RemoteHostIP() const;
    // The local port the open socket is bound to (0 when closed).
    quint16 BoundPort() const;

signals:
    void DataArrival(const QByteArray& datagram);
    void Error(int number, const QString& description);

private:
    void readPending();
    void resumeNextTurn();
    void socketError();

    QUdpSocket* socket_ = nullptr;
    QHostAddress address_;
    bool resumeQueued_ = false;
};
