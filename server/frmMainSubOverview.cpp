// The server overview: the reply to the status query (cod7: to
// "serverinfo") read into the overview, and the window's ping meter.
#include "server/frmMainSub.h"

#include "core/Games.h"
#include "core/modPing.h"
#include "dialogs/maps/MapCommands.h"
#include "platform/ImageLists.h"
#include "platform/UdpSocket.h"
#include "server/connection/RconProtocol.h"
#include "server/connection/ServerStatus.h"
#include "server/players/PlayerlistPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

namespace {

// A picture goes to its label only when it is not the one the label shows:
// most overview replies repeat the last one, and a label given a picture
// repaints and lays out its column again.
void showPicture(QLabel* label, const QPixmap& picture) {
    if (label->pixmap().cacheKey() == picture.cacheKey()) return;
    label->setPixmap(picture);
}

// The picture of a map of the window's game, as the map dialogs show it.
QPixmap mapPicture(const QString& map, const QString& gameCode) {
    QPixmap picture;
    MapDialogs::MapPicture(gameCode, map, picture);
    return picture;
}

// cod7's answer to "serverinfo" as read so far, at most this long.
constexpr qsizetype kServerInfoLimit = 64 * 1024;

} // namespace

void frmMainSub::wireServerOverview() {
    connect(connection, &ServerConnection::statusReply, this, &frmMainSub::UDPSilentData_DataArrival);
    connect(&tmrPingMeter, &QTimer::timeout, this, &frmMainSub::ShowPingMeter);
    connect(playerlistPage, &PlayerlistPage::playerRowsRead, this, &frmMainSub::ShowPlayerRows);
    // The overview's socket closes when the connection ends.
    connect(UDPSilentData, &UdpSocket::StateChanged, this, [this](int state) {
        if (state == 0) forgetOverviewReplies();
    });
}

void frmMainSub::UDPSilentData_DataArrival(const QByteArray& datagram) {
    if (Games::ByCode(Tag).overviewByRcon) {
        HandleServerInfoReply(Rcon::CleanConsoleReply(datagram, false).console);
        return;
    }
    if (const auto o = ServerStatus::Parse(datagram, lblGame->text(), sCurrentGametype)) ShowOverview(*o);
}

void frmMainSub::HandleServerInfoReply(const QString& reply) {
    // The answer may come in several datagrams, cut anywhere: each one is
    // read with the ones before it, from the head line on, so that a line
    // cut between two datagrams is read whole once its rest has come.
    // A new answer begins with the head line, or with as much of it as
    // the first datagram holds.
    const QStringView start = Rcon::WithoutLeadingColourCodes(reply);
    const QLatin1String head = ServerStatus::kServerInfoHead;
    if (start.startsWith(head) || (!start.isEmpty() && head.startsWith(start))) {
        serverInfo_ = {true, reply, lblGame->text(), sCurrentGametype};
    } else if (serverInfo_.open) {
        serverInfo_.text += reply;
    } else {
        // The rest of an answer whose start was lost: up to its first line
        // end it is the rest of a line, no pair.
        const qsizetype end = reply.indexOf(QLatin1Char('\n'));
        if (end < 0) return;
        serverInfo_ = {true, reply.mid(end + 1), lblGame->text(), sCurrentGametype};
    }
    // An answer is a few hundred characters; one that never ends is no answer.
    if (serverInfo_.text.size() > kServerInfoLimit) {
        serverInfo_ = {};
        return;
    }
    const auto o =
        ServerStatus::ParseServerInfo(serverInfo_.text, serverInfo_.gameText, serverInfo_.gametype);
    if (o) ShowOverview(*o);
}

void frmMainSub::ShowOverview(const ServerStatus::Overview& o) {
    if (o.gameText) lblGame->setText(*o.gameText);
    if (o.hostname) {
        lblHostname->setText(*o.hostname);
        // The colour codes colour the name in the game; here they are noise.
        lblSOHostname->setText(Rcon::RemoveColourCodes(*o.hostname, 9));
    }
    if (o.mod) {
        showPicture(imgSO_Mods, ImageLists::Overview(*o.mod ? "imgSO_Mods_True" : "imgSO_Mods_False"));
        imgSO_Mods->setToolTip(*o.mod ? QStringLiteral("Mod active") : QStringLiteral("No mod active"));
    }
    if (o.pure) {
        showPicture(imgSO_Pure, ImageLists::Overview(*o.pure ? "imgSO_Pure_True" : "imgSO_Pure_False"));
        imgSO_Pure->setToolTip(*o.pure ? QStringLiteral("Server is pure")
                                       : QStringLiteral("Server is not pure!"));
    }
    sCurrentGametype = o.gametype;
    if (o.map) {
        if (lblCurrentMapStatusTag != *o.mapTag) {
            lblCurrentMapStatusTag = *o.mapTag;
            emit stateChanged();
        }
        lblCurrentMapStatus->setText(*o.mapCaption);
        ShowMapPicture(*o.map, o.mapGameName);
    }
    if (o.players) {
        overviewPlayers_.known = true;
        overviewPlayers_.count = o.players->count;
        overviewPlayers_.slotCount = o.players->slotCount;
        overviewPlayers_.privateClients = o.players->privateClients;
        showOverviewPlayers();
    }
}

void frmMainSub::ShowPlayerRows(int rows) {
    overviewPlayers_.rows = rows;
    // Only an answer without a count of its own shows the rows.
    if (overviewPlayers_.known && overviewPlayers_.count < 0) showOverviewPlayers();
}

void frmMainSub::showOverviewPlayers() {
    const OverviewPlayers& p = overviewPlayers_;
    QString text = WindowText("Players") + QStringLiteral(": ");
    const std::optional<int> count = p.count >= 0 ? std::optional<int>(p.count) : p.rows;
    if (!count) {
        // No player list read yet: the answer alone does not say.
        lblCurrentPlayersStatus->setText(text + WindowText("NotApplicableShort"));
        return;
    }
    text += QString::number(*count) + QLatin1Char('/') + QString::number(p.slotCount);
    if (p.privateClients != QLatin1String("0"))
        text += QStringLiteral(" (") + p.privateClients + QLatin1Char(')');
    lblCurrentPlayersStatus->setText(text);
}

void frmMainSub::forgetOverviewReplies() {
    overviewPlayers_ = {};
    serverInfo_ = {};
}

void frmMainSub::ShowMapPicture(const QString& map, const QString& gameName) {
    // The window's own game chooses the picture, whatever game a reply names
    // (a Black Ops answer names none).
    Q_UNUSED(gameName);
    showPicture(picMaps, mapPicture(map, Tag));
}

void frmMainSub::ShowPingMeter() {
    modPing::PingAddress(this, txtServerIP->text(), [this](qint32, const modPing::EchoReply& reply) {
        const bool answered = reply.Status == modPing::StatusSuccess;
        emit paneTextChanged(3, answered && reply.RoundTripTime < 999 ? QString::number(reply.RoundTripTime)
                                                                      : QStringLiteral("999"));
    });
}
