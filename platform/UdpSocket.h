#pragma once
// A UDP socket in the manner of the classic socket control the server window
// expects: aim it (RemoteHost, RemotePort), Connect, SendData,
// Close, State; each datagram arrives through DataArrival. Once connected it
// takes datagrams only from the address and port it is aimed at, and an
// unreachable port is reported as error 10054; it goes on reading after
// that, so a server that comes back is heard again.
//
// A host given by name is looked up beside the window, never on its thread:
// Connect returns at once, the socket counts as open while the lookup runs
// (Resolving), and datagrams sent meanwhile go out when the address is known.
// A name that cannot be found leaves the socket closed and drops them.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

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
    // False when there is no host or port, or the socket cannot be opened;
    // for a host name, true once its lookup has started.
    bool Connect();
    void Close();
    // Goes on from a fresh local port (any free one, unless LocalPort names
    // one), aimed at the same address: what is still on its way to the old
    // port reaches a closed one. The new port is bound before the old one
    // goes; when none can be had, it goes on from the old one. Says nothing
    // of its state, which stays open; false when it is not open with a
    // known address, or no new port could be had (ErrorText says why).
    bool Renew();
    // Why the last opening or renewal could not bind a port (empty when it could).
    QString ErrorText() const { return errorText_; }
    // 0 closed, 1 open (or looking up its host's address).
    int State() const;
    // Whether the address of RemoteHost is still being looked up.
    bool Resolving() const { return resolving_; }
    // One datagram; false when it could not be sent. While the host is
    // looked up it waits (a bounded number of them) and counts as sent.
    bool SendData(const QByteArray& datagram);
    // The address the socket is aimed at, as a dotted number.
    QString RemoteHostIP() const;
    // The local port the open socket is bound to (0 when closed).
    quint16 BoundPort() const;
    // True while a read hands out the datagrams waiting on the socket;
    // ReadEnded follows the last of them, so that a receiver can show a
    // burst in one go.
    bool Reading() const { return reading_ > 0; }

    // Looks up the addresses of a host name and hands them to done later,
    // from the event loop (none when the name is unknown); done may be
    // called after the socket is gone and then does nothing. Tests replace
    // the system's lookup; an empty function restores it.
    using Resolver =
        std::function<void(const QString& name, std::function<void(const QList<QHostAddress>&)> done)>;
    static void SetResolver(Resolver resolver);

signals:
    void DataArrival(const QByteArray& datagram);
    // A read handed out its last datagram (see Reading()).
    void ReadEnded();
    void Error(int number, const QString& description);
    // State() changed: the socket opened or closed, or its host's lookup
    // ended without an address. Aiming an open socket anew says nothing.
    void StateChanged(int state);

private:
    bool open(const QHostAddress& address);
    // Close without telling: Connect tells once it is aimed again.
    void closeSocket();
    // StateChanged when State() differs from what was told last.
    void tellState();
    void hostFound(quint64 lookup, const QList<QHostAddress>& addresses);
    void readPending();
    // Turns the socket's read notice on again after a wake that found
    // nothing to read.
    void rearm();
    void resumeNextTurn();
    void socketError();

    QUdpSocket* socket_ = nullptr;
    QHostAddress address_;
    bool resumeQueued_ = false;
    int reading_ = 0; // reads under way (a handler may run the event loop)
    bool resolving_ = false;
    quint64 lookup_ = 0; // the lookup whose answer counts
    int toldState_ = 0;
    QList<QByteArray> waiting_;
    QString errorText_;
};
