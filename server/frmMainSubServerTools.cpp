// The server window's side of the ribbon's server tools.
#include "core/Preferences.h"
#include "core/modGeneral.h"
#include "platform/Prompt.h"
#include "platform/UdpSocket.h"
#include "server/connection/RconProtocol.h"
#include "server/connection/ReplyChannel.h"
#include "server/frmMainSub.h"
#include "server/messaging/ConfigListing.h"
#include "server/messaging/NextMapNotice.h"

#include <QPlainTextEdit>
#include <QProgressBar>

void frmMainSub::RetrieveConfigs() {
    // A listing still awaited goes: its late replies never count.
    tmrExecuterSet.stop();
    qDeleteAll(tmrExecuterSet.findChildren<ReplyChannel*>(Qt::FindDirectChildrenOnly));
    // The listing's channel stays under its timer until the timer reads it.
    auto* channel = new ReplyChannel(connection, QStringLiteral("config listing"), &tmrExecuterSet);
    QPointer<QTimer> timer(&tmrExecuterSet);
    const ServerConnection::Sent sent = channel->Send(QStringLiteral("dir / cfg"), [timer](bool) {
        if (timer) timer->start();
    });
    // Nothing went out: the list is read (empty) a second from now all the same.
    if (sent != ServerConnection::Sent::Yes) tmrExecuterSet.start();
}

void frmMainSub::tmrExecuterSet_Timer() {
    tmrExecuterSet.stop();
    // Whatever arrived in the second counts; the channel goes with the
    // reading, so later replies stay out.
    txtExecuterConfigs.clear();
    for (ReplyChannel* channel : tmrExecuterSet.findChildren<ReplyChannel*>(Qt::FindDirectChildrenOnly)) {
        txtExecuterConfigs = channel->Buffer();
        delete channel;
    }
    emit configListFilled(ConfigListing::Entries(txtExecuterConfigs));
}

void frmMainSub::StartNextMapNotice(int ahead) {
    UDPNextMapNotify->Close();
    UDPNextMapNotify->RemoteHost = ServerAddress();
    // A port that is no port leaves the socket unaimed, as the connection's own.
    UDPNextMapNotify->RemotePort = modGeneral::PortNumber(ServerPortText()).value_or(0);
    UDPNextMapNotify->Connect();
    sNextMapReply.clear();
    nextMapRotationRead_ = nextMapCurrentRead_ = false;
    const NextMapNotice::Interval interval =
        NextMapNotice::ReadInterval(Preferences::Text(Preferences::NextMapNotifyTime, ProfileFolder()));
    // The range first, so that the bar takes the start position.
    if (!interval.rewrite) {
        pbNextMapNotify->setMaximum(interval.seconds);
        pbNextMapNotify->setValue(qMax(0, interval.seconds - ahead));
    } else {
        pbNextMapNotify->setValue(0);
    }
    tmrNextMapNotify.start();
}

void frmMainSub::sendNextMapCommand(const QString& command) {
    // The notice's own socket: its queries and answers stay out of the
    // console and the reply buffer.
    sNextMapReply.clear();
    ServerConnection::EnqueueOn(
        UDPNextMapNotify, Rcon::BuildDatagram(RconPassword(), command, Rcon::FormForGame(Tag)),
        connection->Pacing(), RconQueue::Priority::Automatic, QStringLiteral("nextmap"), connection);
}

void frmMainSub::tmrNextMapNotify_Timer() {
    const QString folder = ProfileFolder();
    if (ckAC_NextMapNotify == 0) {
        Preferences::Write(Preferences::NextMapNotify, QStringLiteral("0"), folder);
        tmrNextMapNotify.stop();
        return;
    }
    const bool plain = Preferences::IsOn(Preferences::IngameMessOnAuto);
    const NextMapNotice::Interval interval =
        NextMapNotice::ReadInterval(Preferences::Text(Preferences::NextMapNotifyTime, folder));
    if (interval.rewrite) Preferences::Write(Preferences::NextMapNotifyTime, QStringLiteral("60"), folder);
    const int n = interval.seconds;
    // A position beyond a shortened interval begins a new cycle.
    int position = pbNextMapNotify->value();
    if (position < 0 || position >= n) position = 0;
    pbNextMapNotify->setMaximum(n);
    pbNextMapNotify->setValue(++position);

    if (position == n - 4) {
        nextMapRotationRead_ = nextMapCurrentRead_ = false;
        sendNextMapCommand(QStringLiteral("sv_maprotation"));
    } else if (position == n - 3) {
        // Only an answer that names the rotation counts: a lost datagram is
        // no empty rotation.
        const auto value = NextMapNotice::ValueOf(sNextMapReply, QStringLiteral("sv_maprotation"));
        if (!value) return;
        const QString& rotation = *value;
        if (NextMapNotice::NoRotation(rotation)) {
            // Off before the box, so that no tick comes while it is open.
            Preferences::Write(Preferences::NextMapNotify, QStringLiteral("0"), folder);
            pbNextMapNotify->setValue(0);
            tmrNextMapNotify.stop();
            UDPNextMapNotify->Close();
            Prompt::MsgBox(QStringLiteral("The server doesn't have a map rotation set up.\r\n"
                                          "Next map notification will be turned off."),
                           Prompt::Buttons::Ok, Prompt::Icon::Information);
            return;
        }
        sNextMapRotation = rotation;
        nextMapRotationRead_ = true;
    } else if (position == n - 2) {
        sendNextMapCommand(QStringLiteral("mapname"));
    } else if (position == n - 1) {
        if (const auto value = NextMapNotice::ValueOf(sNextMapReply, QStringLiteral("mapname"))) {
            sNextMapCurrent = *value;
            nextMapCurrentRead_ = true;
        }
    } else if (position == n) {
        pbNextMapNotify->setValue(0);
        if (!nextMapRotationRead_ || !nextMapCurrentRead_) return;
        const auto next = NextMapNotice::NextEntry(sNextMapRotation, sNextMapCurrent);
        // Server text goes into the say only as plain words.
        if (!next || !NextMapNotice::Sayable(*next)) return;
        sendNextMapCommand(NextMapNotice::Announcement(*next, plain));
    }
}
