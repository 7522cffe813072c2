#pragma once
// The Black Ops map dialog over a server window on the fake game server,
// whose "dvarlist" answers with a fixed state: map mp_nuked, gametype tdm,
// playlists on, playlist 33 and four exclusions.
#include "MapDialogFixture.h"
#include "dialogs/maps/PlaylistPage.h"
#include "dialogs/maps/StateListing.h"

#include <QStringList>

namespace {

// A "dvarlist" reply as the game prints it: flag columns, the name, a blank
// and the quoted value.
const QByteArray kStateLines = "S R      g_gametype \"tdm\"\n"
                               "S        mapname \"mp_nuked\"\n"
                               "  R      playlist_enabled \"1\"\n"
                               "         playlist \"33\"\n"
                               "         playlist_excludeMap \"\"\n"
                               "         playlist_excludeGametype \"sab dom\"\n"
                               "         playlist_excludeGametypeMap \"sd mp_array dm mp_nuked\"\n";

QByteArray listing(const QByteArray& lines = kStateLines) {
    return "A        sv_hostname \"Test\"\n" + lines + "2412 total dvars\n";
}

// The lines behind 2,000 other ones, cut into datagrams of 1,400 bytes
// wherever the cut falls, as a real server sends its long listing.
[[maybe_unused]] QList<FakeGameServer::Reply> longListing(const QByteArray& lines = kStateLines) {
    QByteArray text;
    for (int i = 0; i < 2000; ++i)
        text += "  R      sv_other" + QByteArray::number(i) + " \"value " + QByteArray::number(i) + "\"\n";
    text += listing(lines);
    QList<FakeGameServer::Reply> replies;
    for (qsizetype at = 0; at < text.size(); at += 1400)
        replies.append(FakeGameServer::Reply{text.mid(at, 1400)});
    return replies;
}

const QStringList kFixtureRows = {"<any map>|sab", "<any map>|dom", "mp_array|sd", "mp_nuked|dm"};

[[maybe_unused]] QStringList rowTexts(const QList<ExclusionRow>& rows) {
    QStringList out;
    for (const ExclusionRow& r : rows)
        out << r.map + "|" + r.gametype;
    return out;
}

struct BlackOps : Fixture {
    explicit BlackOps(bool connect = true, bool announce = false) : Fixture(connect, announce, "cod7") {
        f.server.on("dvarlist", listing());
    }
    PlaylistPage* page() const { return qobject_cast<PlaylistPage*>(dialog->extraPage); }
    QLabel* mapInfo(int index) const {
        return dialog->findChild<QLabel*>(QStringLiteral("lblMapInfo(%1)").arg(index));
    }
    // Both map labels, which always say the same.
    QString mapInfo() const {
        const QString first = mapInfo(0)->text();
        return first == mapInfo(1)->text() ? first : QStringLiteral("<labels differ>");
    }
};

} // namespace
