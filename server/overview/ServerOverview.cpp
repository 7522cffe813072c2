#include "server/overview/ServerOverview.h"

#include "core/Games.h"
#include "core/TimeText.h"
#include "core/modFormControls.h"
#include "core/modPing.h"
#include "platform/ElidedLabel.h"
#include "platform/ImageLists.h"
#include "server/WindowContext.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/RconProtocol.h"
#include "server/connection/replies/ServerStatus.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using modFormControls::Named;

// A picture goes to its label only when it is not the one the label shows:
// most overview replies repeat the last one, and a label given a picture
// repaints and lays out its column again.
void showPicture(QLabel* label, const QPixmap& picture) {
    if (label->pixmap().cacheKey() == picture.cacheKey()) return;
    label->setPixmap(picture);
}

ServerOverview::MapPictures& mapPictures() {
    static ServerOverview::MapPictures pictures;
    return pictures;
}

// The picture of a map of the window's game, as the map dialogs show it.
QPixmap mapPicture(const QString& map, const QString& gameCode) {
    return mapPictures() ? mapPictures()(gameCode, map) : QPixmap();
}

// The answer to "serverinfo" as read so far, at most this long.
constexpr qsizetype kServerInfoLimit = 64 * 1024;

} // namespace

void ServerOverview::InstallMapPictures(MapPictures pictures) {
    mapPictures() = std::move(pictures);
}

ServerOverview::ServerOverview(ServerConnection* connection, const WindowContext* window, QObject* parent)
    : QObject(parent), connection_(connection), window_(window) {
    frameServerOverview = Named(new QGroupBox(QStringLiteral("Server Overview")), "frameServerOverview");
    auto* v = new QVBoxLayout(frameServerOverview);
    // As tight as the column's other groups.
    v->setContentsMargins(6, 4, 6, 4);
    v->setSpacing(2);
    picMaps = Named(new QLabel, "picMaps");
    picMaps->setFixedSize(192, 96);
    picMaps->setScaledContents(true);
    picMaps->setFrameShape(QFrame::StyledPanel);
    v->addWidget(picMaps, 0, Qt::AlignHCenter);
    // The server chooses most of these texts: a long one is cut to the
    // column, not the column widened past the window.
    auto line = [](const char* name, const char* caption) {
        auto* l = Named(new ElidedLabel, name);
        l->setText(QString::fromLatin1(caption));
        return l;
    };
    lblGame = line("lblGame", "Not connected!");
    lblSOHostname = line("lblSOHostname", "...");
    lblCurrentMapStatus = line("lblCurrentMapStatus", "...");
    lblCurrentPlayersStatus = line("lblCurrentPlayersStatus", "Players: n/a");
    lblCurrentRankedStatus = line("lblCurrentRankedStatus", "");
    // Each line keeps one height whatever it shows: an emptied label asks
    // for a pixel less than one set empty, and the overview would move
    // under the admin as a disconnect clears its texts.
    for (QLabel* l :
         {lblGame, lblSOHostname, lblCurrentMapStatus, lblCurrentPlayersStatus, lblCurrentRankedStatus}) {
        const QString text = l->text();
        int height = l->sizeHint().height();
        for (const QString& sample : {QStringLiteral("Ag"), QString()}) {
            l->setText(sample);
            height = std::max(height, l->sizeHint().height());
        }
        l->clear();
        height = std::max(height, l->sizeHint().height());
        l->setText(text);
        l->setFixedHeight(height);
    }
    for (QLabel* l : {lblGame, lblSOHostname, lblCurrentMapStatus})
        v->addWidget(l);
    auto* players = new QHBoxLayout;
    players->addWidget(lblCurrentPlayersStatus, 1);
    players->addWidget(lblCurrentRankedStatus);
    v->addLayout(players);
    auto* images = new QHBoxLayout;
    imgSO_Type = Named(new QLabel, "imgSO_Type");
    imgSO_AntiCheat = Named(new QLabel, "imgSO_AntiCheat");
    imgSO_Mods = Named(new QLabel, "imgSO_Mods");
    imgSO_Pure = Named(new QLabel, "imgSO_Pure");
    for (QLabel* l : {imgSO_Type, imgSO_AntiCheat, imgSO_Mods, imgSO_Pure})
        images->addWidget(l);
    images->addStretch(1);
    v->addLayout(images);
    lblHostname = modFormControls::NamedLabel("lblHostname", "");
    lblHostname->hide();
    // Under the picture, where the eye goes first; the values below it grey.
    lblSONoAnswer = Named(new QLabel, "lblSONoAnswer");
    lblSONoAnswer->setTextFormat(Qt::PlainText);
    QFont bold = lblSONoAnswer->font();
    bold.setBold(true);
    lblSONoAnswer->setFont(bold);
    lblSONoAnswer->setToolTip(
        QStringLiteral("The server does not answer: the values below are its last ones."));
    lblSONoAnswer->hide();
    v->insertWidget(1, lblSONoAnswer);

    tmrPingMeter.setInterval(1000);
    connect(&tmrPingMeter, &QTimer::timeout, this, &ServerOverview::ShowPingMeter);

    connect(connection, &ServerConnection::statusReply, this, &ServerOverview::UDPSilentData_DataArrival);
    connect(connection, &ServerConnection::serverInfoReply, this, &ServerOverview::HandleServerInfoReply);
    // What the overview read ends with the connection.
    connect(connection, &ServerConnection::connectedChanged, this, [this](bool connected) {
        if (!connected) forgetOverviewReplies();
    });
}

ServerOverview::~ServerOverview() {
    // In no window: the group's labels go with the window, this one with the overview.
    delete lblHostname;
}

void ServerOverview::ShowNotConnected() {
    unanswered_ = 0;
    showSilence(false);
    lblGame->setText(window_->WindowText("NotConnected"));
    imgSO_Type->setPixmap(ImageLists::Overview("imgSO_Type_Pub_Blank"));
    imgSO_AntiCheat->setPixmap(ImageLists::Overview("imgSO_AV_False"));
    imgSO_Mods->setPixmap(ImageLists::Overview("imgSO_Mods_False"));
    imgSO_Pure->setPixmap(ImageLists::Overview("imgSO_Pure_False"));
    for (QLabel* l : {imgSO_Type, imgSO_AntiCheat, imgSO_Mods, imgSO_Pure})
        l->setToolTip(QString());
    lblCurrentPlayersStatus->setText(window_->WindowText("Players") + QStringLiteral(": ") +
                                     window_->WindowText("NotApplicableShort"));
    lblSOHostname->setText(QStringLiteral("..."));
    lblCurrentMapStatus->setText(QStringLiteral("..."));
    picMaps->setPixmap(ImageLists::Main("NOMAPPIC"));
}

void ServerOverview::ShowGame(const QString& text) {
    lblGame->setText(text);
}

void ServerOverview::ShowRanked(const QString& caption) {
    if (caption.isEmpty())
        lblCurrentRankedStatus->clear();
    else
        lblCurrentRankedStatus->setText(caption);
}

void ServerOverview::ShowPlayers(const QString& text) {
    lblCurrentPlayersStatus->setText(text);
}

void ServerOverview::ShowServerType(bool isPublic) {
    imgSO_Type->setPixmap(ImageLists::Overview(isPublic ? "imgSO_Type_Pub" : "imgSO_Type_Pvt"));
    imgSO_Type->setToolTip(isPublic ? QStringLiteral("Server is public")
                                    : QStringLiteral("Server is password protected"));
}

void ServerOverview::ShowAntiCheat(bool on, const QString& toolTip) {
    imgSO_AntiCheat->setPixmap(ImageLists::Overview(on ? "imgSO_AV_True" : "imgSO_AV_False"));
    imgSO_AntiCheat->setToolTip(toolTip);
}

void ServerOverview::StopPingMeter() {
    tmrPingMeter.stop();
    tmrPingMeter.setInterval(1000);
}

void ServerOverview::UDPSilentData_DataArrival(const QByteArray& datagram) {
    if (const auto o = ServerStatus::Parse(datagram, lblGame->text(), sCurrentGametype)) ShowOverview(*o);
}

void ServerOverview::HandleServerInfoReply(const QString& reply) {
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

void ServerOverview::Query() {
    // While the connect runs, a question over rcon waits for its end: that
    // is no silence of the server's.
    if (!connection_->Connecting()) {
        if (unanswered_ >= kSilentQueries) showSilence(true);
        if (unanswered_++ == 0) firstUnanswered_ = TimeText::CurrentTime();
    }
    connection_->SendStatusQuery();
}

void ServerOverview::showSilence(bool silent) {
    if (silent == silent_) return;
    silent_ = silent;
    if (silent)
        lblSONoAnswer->setText(window_->WindowText("NoAnswerSince") + QLatin1Char(' ') +
                               firstUnanswered_.toString(QStringLiteral("HH:mm:ss")));
    lblSONoAnswer->setVisible(silent);
    for (QWidget* value : std::initializer_list<QWidget*>{
             picMaps, lblGame, lblSOHostname, lblCurrentMapStatus, lblCurrentPlayersStatus,
             lblCurrentRankedStatus, imgSO_Type, imgSO_AntiCheat, imgSO_Mods, imgSO_Pure})
        value->setEnabled(!silent);
}

void ServerOverview::ShowOverview(const ServerStatus::Overview& o) {
    // The server answers (again).
    unanswered_ = 0;
    showSilence(false);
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
        connection_->FoundMap(*o.mapStatus);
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

void ServerOverview::ShowPlayerRows(int rows) {
    overviewPlayers_.rows = rows;
    // Only an answer without a count of its own shows the rows.
    if (overviewPlayers_.known && overviewPlayers_.count < 0) showOverviewPlayers();
}

void ServerOverview::showOverviewPlayers() {
    const OverviewPlayers& p = overviewPlayers_;
    QString text = window_->WindowText("Players") + QStringLiteral(": ");
    const std::optional<int> count = p.count >= 0 ? std::optional<int>(p.count) : p.rows;
    if (!count) {
        // No player list read yet: the answer alone does not say.
        lblCurrentPlayersStatus->setText(text + window_->WindowText("NotApplicableShort"));
        return;
    }
    text += QString::number(*count) + QLatin1Char('/') + QString::number(p.slotCount);
    if (p.privateClients != QLatin1String("0"))
        text += QStringLiteral(" (") + p.privateClients + QLatin1Char(')');
    lblCurrentPlayersStatus->setText(text);
}

void ServerOverview::forgetOverviewReplies() {
    overviewPlayers_ = {};
    serverInfo_ = {};
    unanswered_ = 0;
    showSilence(false);
}

void ServerOverview::ShowMapPicture(const QString& map, const QString& gameName) {
    // The window's own game chooses the picture, whatever game a reply names
    // (an answer to "serverinfo" names none).
    Q_UNUSED(gameName);
    showPicture(picMaps, mapPicture(map, connection_->Game()));
}

void ServerOverview::ShowPingMeter() {
    modPing::PingAddress(this, connection_->ServerAddress(), [this](qint32, const modPing::EchoReply& reply) {
        const bool answered = reply.Status == modPing::StatusSuccess;
        emit pingShown(answered && reply.RoundTripTime < 999 ? QString::number(reply.RoundTripTime)
                                                             : QStringLiteral("999"));
    });
}
