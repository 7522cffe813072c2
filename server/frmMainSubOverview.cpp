// The server overview: the reply to the status query read into the
// overview, and the window's ping meter.
#include "server/frmMainSub.h"

#include "core/Games.h"
#include "core/modPing.h"
#include "platform/App.h"
#include "platform/Cp1252.h"
#include "platform/FileStamp.h"
#include "platform/ImageLists.h"
#include "server/RconProtocol.h"
#include "server/ServerStatus.h"

#include <QHash>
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

// A custom map picture, read from its file again only when the file has
// changed; a null picture when there is none or it cannot be read.
QPixmap customMapPicture(const QString& file) {
    struct Loaded {
        FileStamp stamp;
        QPixmap picture;
    };
    // Kept to the end of the process: pixmaps must not outlive the application object.
    static auto* loaded = new QHash<QString, Loaded>;
    const FileStamp stamp = FileStamp::Of(file);
    if (!stamp.exists) {
        loaded->remove(file);
        return {};
    }
    auto it = loaded->find(file);
    if (it == loaded->end() || !(it->stamp == stamp)) {
        if (loaded->size() >= 64) loaded->clear();
        QPixmap picture;
        if (!picture.load(file)) picture = QPixmap();
        it = loaded->insert(file, {stamp, picture});
    }
    return it->picture;
}

// The picture of a map: a stock one, else a custom one, else "NOMAPPIC".
QPixmap mapPicture(const QString& map, const QString& gameName) {
    QPixmap picture = ImageLists::Main("NOMAPPIC");
    const auto source = ServerStatus::MapPicturesOf(gameName);
    // A map name goes into a file name or a picture key only when it is a
    // plain name: the server chooses it.
    if (!source || !ServerStatus::IsPlainMapName(map)) return picture;
    if (!source->customFolder.isEmpty()) {
        const QPixmap custom =
            customMapPicture(App::File("MapsCustom/" + source->customFolder + "/" + map + ".jpg"));
        if (!custom.isNull()) picture = custom;
    }
    // A stock picture of the main window's image lists takes the place of a
    // custom one.
    const QPixmap stock = ImageLists::Main(map + source->keySuffix);
    if (!stock.isNull()) picture = stock;
    return picture;
}

} // namespace

void frmMainSub::wireServerOverview() {
    connect(connection, &ServerConnection::statusReply, this, &frmMainSub::UDPSilentData_DataArrival);
    connect(&tmrServerOverview, &QTimer::timeout, this, &frmMainSub::SendSilentData);
    connect(&tmrPingMeter, &QTimer::timeout, this, &frmMainSub::ShowPingMeter);
}

void frmMainSub::UDPSilentData_DataArrival(const QByteArray& datagram) {
    if (Games::ByCode(Tag).overviewByRcon) {
        HandleServerInfoReply(Cp1252::decode(datagram));
        return;
    }
    const auto o = ServerStatus::Parse(datagram, lblGame->text(), sCurrentGametype);
    if (!o) return;
    if (o->gameText) lblGame->setText(*o->gameText);
    if (o->hostname) {
        lblHostname->setText(*o->hostname);
        // The colour codes colour the name in the game; here they are noise.
        lblSOHostname->setText(Rcon::RemoveColourCodes(*o->hostname, 9));
    }
    if (o->mod) {
        showPicture(imgSO_Mods, ImageLists::Overview(*o->mod ? "imgSO_Mods_True" : "imgSO_Mods_False"));
        imgSO_Mods->setToolTip(*o->mod ? QStringLiteral("Mod active") : QStringLiteral("No mod active"));
    }
    if (o->pure) {
        showPicture(imgSO_Pure, ImageLists::Overview(*o->pure ? "imgSO_Pure_True" : "imgSO_Pure_False"));
        imgSO_Pure->setToolTip(*o->pure ? QStringLiteral("Server is pure")
                                        : QStringLiteral("Server is not pure!"));
    }
    sCurrentGametype = o->gametype;
    if (o->map) {
        lblCurrentMapStatusTag = *o->mapTag;
        lblCurrentMapStatus->setText(*o->mapCaption);
        ShowMapPicture(*o->map, o->mapGameName);
    }
    if (o->players) {
        QString text = WindowText("Players") + QStringLiteral(": ") + QString::number(o->players->count) +
                       QLatin1Char('/') + QString::number(o->players->slotCount);
        if (o->players->privateClients != QLatin1String("0"))
            text += QStringLiteral(" (") + o->players->privateClients + QLatin1Char(')');
        lblCurrentPlayersStatus->setText(text);
    }
}

void frmMainSub::HandleServerInfoReply(const QString& reply) {
    // A Black Ops server answers the query in its rcon form; the overview
    // keeps what game recognition showed.
    Q_UNUSED(reply);
}

void frmMainSub::ShowMapPicture(const QString& map, const QString& gameName) {
    showPicture(picMaps, mapPicture(map, gameName));
}

void frmMainSub::ShowPingMeter() {
    modPing::PingAddress(this, txtServerIP->text(), [this](qint32, const modPing::EchoReply& reply) {
        const bool answered = reply.Status == modPing::StatusSuccess;
        emit paneTextChanged(3, answered && reply.RoundTripTime < 999 ? QString::number(reply.RoundTripTime)
                                                                      : QStringLiteral("999"));
    });
}
