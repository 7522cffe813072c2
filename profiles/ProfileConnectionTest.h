#pragma once
// The profile page's connection test: one rcon datagram with the password
// typed, sent through the server's queue (a window may be talking to that
// server) on a socket of its own; the first reply is judged, and what comes
// after it is not heard.
#include "profiles/ProfileStore.h"

#include <QObject>
#include <QPixmap>
#include <QString>

class UdpSocket;

class ProfileConnectionTest : public QObject {
    Q_OBJECT
public:
    explicit ProfileConnectionTest(QObject* parent = nullptr);

    // The test's own socket; no server window shares it.
    UdpSocket* UDPClient = nullptr;

    // Sends the test (a port that is no port sends nothing); a test still
    // waiting for its reply ends first.
    void Start(const QString& host, const QString& port, const QString& password, const QString& game);
    // A reply still on its way is not heard.
    void Stop();

    // The two result pictures: "SUCCESS" or "FAIL".
    static QPixmap ResultPicture(const QString& key);

signals:
    void judged(ProfileStore::TestVerdict verdict);

private:
    void UDPClient_DataArrival(const QByteArray& datagram);
};
