/*
 * Asks a game server one question over UDP and reports what its answer means. Start sends the
 * datagram that ProfileStore builds, through the queue ServerConnection keeps for that server; the
 * reply arrives in UDPClient_DataArrival, which hands it to ProfileStore for judging and emits
 * judged. No reply means no signal, as there is no timer here.
 */
#include "profiles/ProfileConnectionTest.h"

#include "core/Games.h"
#include "core/modGeneral.h"
#include "platform/UdpSocket.h"
#include "server/connection/model/ServerConnection.h"

#include <QPainter>
#include <QPainterPath>

ProfileConnectionTest::ProfileConnectionTest(QObject* parent) : QObject(parent) {
    UDPClient = new UdpSocket(QStringLiteral("UDPClient"), this);
    connect(UDPClient, &UdpSocket::DataArrival, this, &ProfileConnectionTest::UDPClient_DataArrival);
}

void ProfileConnectionTest::Start(const QString& host, const QString& port, const QString& password,
                                  const QString& game) {
    // Closed before the port is checked, so a refused port also ends an earlier test.
    UDPClient->Close();
    const auto number = modGeneral::PortNumber(port);
    if (!number) return;
    UDPClient->RemoteHost = host;
    UDPClient->RemotePort = *number;
    // Through the server's queue: a window may be talking to that server.
    if (UDPClient->Connect())
        ServerConnection::EnqueueOn(UDPClient, ProfileStore::TestDatagram(password, game),
                                    Games::kOneTimeStamp, RconLane::Admin, QStringLiteral("test"), this);
}

void ProfileConnectionTest::Stop() {
    UDPClient->Close();
}

void ProfileConnectionTest::UDPClient_DataArrival(const QByteArray& datagram) {
    // The socket closes before the signal goes out, so a slot may call Start at once without its
    // new test being closed again.
    UDPClient->Close(); // only the first reply counts
    emit judged(ProfileStore::JudgeTestReply(datagram));
}

QPixmap ProfileConnectionTest::ResultPicture(const QString& key) {
    const int size = 32;
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A key other than SUCCESS draws the red disc with the cross.
    const bool success = key == QLatin1String("SUCCESS");
    p.setPen(Qt::NoPen);
    p.setBrush(success ? QColor(40, 150, 60) : QColor(200, 40, 40));
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    QPen pen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    if (success) {
        QPainterPath tick;
        tick.moveTo(9, 17);
        tick.lineTo(14, 22);
        tick.lineTo(23, 11);
        p.drawPath(tick);
    } else {
        p.drawLine(11, 11, 21, 21);
        p.drawLine(21, 11, 11, 21);
    }
    return pm;
}
