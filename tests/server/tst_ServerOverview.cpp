/*
 * Drives a server window against a fake game server on the local machine and checks what its
 * overview then shows: game, host name, map, player count, icons, map picture, ping and the mark
 * for a silent server. Most tests script the fake server's answer, send one status query through
 * the window's connection, wait for the reply to be taken and compare the labels. Games other than
 * cod7 are asked with getstatus, cod7 with serverinfo in its rcon form, so helpers build both
 * reply formats. Two data-driven tests skip the window and feed text to the reply parsers
 * directly. What an earlier reply left in the window is part of many expectations, so the order of
 * the replies within a test matters.
 */
#include "ConnectScript.h"
#include "FakeGameServer.h"
#include "OnEvent.h"
#include "ServerWindowFixture.h"
#include "core/Games.h"
#include "core/TimeText.h"
#include "core/modPing.h"
#include "platform/ImageLists.h"
#include "platform/Ping.h"
#include "platform/UdpSocket.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/replies/PlayerListReply.h"
#include "server/connection/replies/ServerStatus.h"
#include "server/frmMainSub.h"
#include "server/overview/ServerOverview.h"
#include "server/players/PlayerlistPage.h"
#include "server/players/TeamStatusPage.h"
#include "shell/frmMain.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTime>
#include <QTimer>
#include <QUdpSocket>

using Reply = FakeGameServer::Reply;

// The window's map as a failed comparison shows it.
static char* toString(const std::optional<MapStatus>& status) {
    // QTest frees the returned text with delete[], so it must be a copy made by qstrdup; the
    // buffer behind qPrintable is gone once the statement ends.
    return qstrdup(status ? qPrintable(status->map + QLatin1Char(':') + status->gametype) : "(none)");
}

namespace {

// The map and gametype a window holds after the server named them.
std::optional<MapStatus> mapOf(const char* map, const char* gametype) {
    // The optional always holds a value here, even for an empty gametype: mapOf("mp_a", "") means
    // a map whose gametype was never named, which differs from a window without a map.
    return MapStatus{QString::fromLatin1(map), QString::fromLatin1(gametype)};
}

// The four 0xFF bytes that open a datagram sent outside a game connection. Queries and getstatus
// replies both start with them.
const QByteArray FF("\xFF\xFF\xFF\xFF", 4);

// Builds the getstatus layout: the head line, one line of \key\value pairs, then one line per
// player. The parser counts players by these last lines, so three entries in players mean three
// players. An empty info still leaves its own empty line, and the players never move up into its
// place.
QByteArray statusReply(const QByteArray& info, const QList<QByteArray>& players = {}) {
    QByteArray r = FF + "statusResponse\n" + info + "\n";
    for (const QByteArray& p : players)
        r += p + "\n";
    return r;
}

// Sets the answer for the getstatus queries that follow, so a second call within a test changes
// what the next refresh reads. The last flag is set wherever a reply already carries its own 0xFF
// head, as statusReply builds it; the plain text answers to serverinfo leave it unset.
void answerGetstatus(FakeGameServer& server, const QByteArray& reply) {
    server.on("getstatus", QList<Reply>{Reply{reply, 0, false, true}});
}

// Compares pixels, not pixmap identity, since the label may hold a different pixmap object with
// the same content. Where identity itself matters, a test compares cacheKey() instead.
bool samePicture(const QLabel* label, const QPixmap& expected) {
    return label->pixmap().toImage() == expected.toImage();
}

// Sends one overview query and waits until its reply has been taken.
bool refresh(ServerWindowFixture& f) {
    // The count has to be taken before the query leaves, or the query could already be in it. With
    // 3 datagrams received so far, the wait ends at the fourth. Success means the query arrived
    // and the window came to rest, not that an answer came: a silent server gives true as well.
    const int before = int(f.server.received().size());
    f.window->Connection()->SendStatusQuery();
    if (!f.server.waitForDatagrams(before + 1)) return false;
    return f.settle();
}

// cod7's answer to "serverinfo": the head line, then each key padded to 20
// columns and, in most builds, one more blank before its value.
QByteArray serverInfo(const QList<std::pair<QByteArray, QByteArray>>& pairs, bool blankAfterKey = true) {
    // leftJustified pads but does not cut, so a key of 20 characters or more stays whole.
    // "mapname" gets 13 blanks and its value starts at column 20, or at column 21 with the extra
    // blank. Without that blank a 20-character key touches its value.
    QByteArray r = "Server info settings:\n";
    for (const auto& [key, value] : pairs)
        r += key.leftJustified(20, ' ') + (blankAfterKey ? " " : "") + value + "\n";
    return r;
}

// The host name and the gametype have to stay the first two entries: one row of
// cod7OverviewFromServerInfo_data takes mid(2) to get the rest without them.
const QList<std::pair<QByteArray, QByteArray>> kBlackOpsInfo = {{"sv_hostname", "^1Fake ^7BO Box"},
                                                                {"g_gametype", "tdm"},
                                                                {"mapname", "mp_nuked"},
                                                                {"sv_maxclients", "18"},
                                                                {"sv_privateClients", "0"}};

// A "teamstatus" table of n players, as cod7 prints it.
QByteArray teamStatusOf(int n) {
    // Slots run from 0 to n - 1 and the team column alternates between 1 and 2, so every row is a
    // different player. The fixed column widths matter, because this is a table laid out under a
    // separator line.
    QByteArray rows;
    for (int slot = 0; slot < n; ++slot)
        rows += QString::asprintf("%3d %5d %4d %10s %-15s %4d %7d %-21s %6d %5d\n", slot, 0, 40, "0",
                                  qPrintable(QString("P%1").arg(slot)), 1 + slot % 2, 0, "10.1.1.1:28960",
                                  1000 + slot, 25000)
                    .toLatin1();
    return "map: mp_nuked\n" + QByteArray(PlayerList::kTeamStatusSeparator.data()) + "\n" + rows + "\n";
}

// A "status" table of n players, as cod7 prints it.
QByteArray statusOf(int n) {
    // The same players as in teamStatusOf but without the team column, which the status table does
    // not have. With n = 0 the header and separator still come, which makes it a complete read of
    // an empty server and not a missing one.
    QByteArray rows;
    for (int slot = 0; slot < n; ++slot)
        rows +=
            QString::asprintf("%3d %5d %4d %10s %-15s %7d %-21s %5d %5d\n", slot, 0, 40, "0",
                              qPrintable(QString("P%1").arg(slot)), 0, "10.1.1.1:28960", 1000 + slot, 25000)
                .toLatin1();
    // The separator comes from the game's own table entry, so that the text sent matches what the
    // program holds for cod7.
    return "map: mp_nuked\nnum score ping guid name lastmsg address qport rate\n" +
           QByteArray(Games::ByCode("cod7").statusSeparator) + "\n" + rows + "\n";
}

// The maximum of 24 stands before the 2 private slots on purpose, as the players line depends on
// that order. The host name carries colour codes, the mod flag is on and the pure flag off, so
// each icon has a state of its own to show.
const QByteArray kCod4Info = "\\gamename\\Call of Duty 4\\shortversion\\1.7\\sv_hostname\\^1Red ^7Server"
                             "\\g_gametype\\war\\mod\\1\\sv_pure\\0\\sv_maxclients\\24\\mapname\\mp_crash"
                             "\\sv_privateClients\\2";

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. A new test needs its declaration here, or it is not run. Each test makes
// its own fixture, so no window state passes from one to the next.
class tst_ServerOverview : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void statusReplyFillsOverview();
    void gameNameShownWithVersion_data();
    void gameNameShownWithVersion();
    void playersTextFollowsSlots_data();
    void playersTextFollowsSlots();
    void gametypeKeptFromEarlierReply();
    void markupFromServerShowsAsText();
    void unusableRepliesChangeNothing_data();
    void unusableRepliesChangeNothing();
    void cod7AsksInItsRconFormAndKeepsOverview();
    void customPictureForCustomMap();
    void repeatedReplyKeepsItsPicturesUntilTheFileChanges();
    void mapNameWithPathIsNoPath_data();
    void mapNameWithPathIsNoPath();
    void pictureFollowsTheWindowsGame();
    void repliesOnlyFromTheServerAsked();
    void queriesShareOneSocketAndNeedNoProxy();
    void mainWindowRefreshesEveryTwoSeconds();
    void parserReadsPairsInOrder_data();
    void parserReadsPairsInOrder();
    void pingMeterShowsRoundTripOr999_data();
    void pingMeterShowsRoundTripOr999();
    void overviewComesBackAfterAnOutage();
    void playersNotKnownWithoutTheServer_data();
    void playersNotKnownWithoutTheServer();
    void cod7OverviewFromServerInfo_data();
    void cod7OverviewFromServerInfo();
    void cod7PlayersFromTheLatestWholeRead();
    void serverInfoReadsWholeLinesOnly_data();
    void serverInfoReadsWholeLinesOnly();
    void longTextsAreElidedWithTheWholeTextAsTooltip_data();
    void longTextsAreElidedWithTheWholeTextAsTooltip();
    void longConnectShowsNoSilence();
    void silenceIsToldSinceWhenUntilTheServerAnswers_data();
    void silenceIsToldSinceWhenUntilTheServerAnswers();
};

void tst_ServerOverview::cleanup() {
    // Qt Test calls cleanup after every test function and every data row, a failed one included.
    // The pinger set by pingMeterShowsRoundTripOr999 holds a reference to a local list of that
    // test, so it must not outlive it.
    Ping::SetPinger({});
}

void tst_ServerOverview::statusReplyFillsOverview() {
    ServerWindowFixture f;
    f.connectSockets();
    // Three player lines give the 3 in "3/24 (2)"; the slot numbers 0, 3 and 12 at their start
    // play no part in the count.
    answerGetstatus(f.server, statusReply(kCod4Info, {"0 50 \"a\"", "3 80 \"b\"", "12 0 \"c\""}));
    QVERIFY(refresh(f));
    QCOMPARE(f.server.received().last().bytes, FF + "getstatus");
    QCOMPARE(f.window->Overview()->lblGame->text(), QString("Call of Duty 4 - 1.7"));
    QCOMPARE(f.window->Overview()->lblSOHostname->text(),
             QString("Red Server")); // colour codes are not shown
    // Two labels show the host name: lblSOHostname without the colour codes, lblHostname exactly
    // as the server sent it.
    QCOMPARE(f.window->Overview()->lblHostname->text(), QString("^1Red ^7Server"));
    QCOMPARE(f.window->Overview()->lblCurrentMapStatus->text(), QString("mp_crash (WAR)"));
    // The caption shows the gametype in capitals, while the connection and sCurrentGametype keep
    // it as sent. Code that compares gametypes must use these, not the caption.
    QCOMPARE(f.window->Connection()->CurrentMapStatus(), mapOf("mp_crash", "war"));
    QCOMPARE(f.window->Overview()->sCurrentGametype, QString("war"));
    QCOMPARE(f.window->Overview()->lblCurrentPlayersStatus->text(), QString("Players: 3/24 (2)"));
    QVERIFY(samePicture(f.window->Overview()->imgSO_Mods, ImageLists::Overview("imgSO_Mods_True")));
    QCOMPARE(f.window->Overview()->imgSO_Mods->toolTip(), QString("Mod active"));
    QVERIFY(samePicture(f.window->Overview()->imgSO_Pure, ImageLists::Overview("imgSO_Pure_False")));
    QCOMPARE(f.window->Overview()->imgSO_Pure->toolTip(), QString("Server is not pure!"));
    // The fixture's home has no picture for mp_crash, so the general one for missing maps is
    // expected.
    QVERIFY(samePicture(f.window->Overview()->picMaps, ImageLists::Main("NOMAPPIC")));

    // The next reply turns the states round.
    answerGetstatus(f.server, statusReply("\\mod\\0\\sv_pure\\1"));
    QVERIFY(refresh(f));
    QVERIFY(samePicture(f.window->Overview()->imgSO_Mods, ImageLists::Overview("imgSO_Mods_False")));
    QCOMPARE(f.window->Overview()->imgSO_Mods->toolTip(), QString("No mod active"));
    QVERIFY(samePicture(f.window->Overview()->imgSO_Pure, ImageLists::Overview("imgSO_Pure_True")));
    QCOMPARE(f.window->Overview()->imgSO_Pure->toolTip(), QString("Server is pure"));
    // The second reply has neither slot keys nor player lines, yet the line stays at 3/24. Without
    // sv_privateClients a reply says nothing about players, so the missing player lines are not
    // taken as an empty server.
    QCOMPARE(f.window->Overview()->lblCurrentPlayersStatus->text(), QString("Players: 3/24 (2)"));
}

// Long or internal names are replaced by a short form before the version is added: "IW4" with
// version 1.0 becomes "Call of Duty: MW2 - 1.0". A name without a short form passes through
// unchanged.
void tst_ServerOverview::gameNameShownWithVersion_data() {
    QTest::addColumn<QByteArray>("gamename");
    QTest::addColumn<QString>("shown");
    QTest::newRow("CoD4") << QByteArray("Call of Duty 4") << "Call of Duty 4 - 1.0";
    QTest::newRow("World at War") << QByteArray("Call of Duty: World at War") << "Call of Duty: WaW - 1.0";
    QTest::newRow("IW4") << QByteArray("IW4") << "Call of Duty: MW2 - 1.0";
}

void tst_ServerOverview::gameNameShownWithVersion() {
    QFETCH(QByteArray, gamename);
    QFETCH(QString, shown);
    ServerWindowFixture f;
    f.connectSockets();
    // The name stands before the version because the version is appended to the text known so far;
    // parserReadsPairsInOrder shows that step on its own.
    answerGetstatus(f.server, statusReply("\\gamename\\" + gamename + "\\shortversion\\1.0"));
    QVERIFY(refresh(f));
    QCOMPARE(f.window->Overview()->lblGame->text(), shown);
}

// The expected texts pin how the pairs are read from left to right. The number in brackets is the
// private slots and is left out when it is 0.
void tst_ServerOverview::playersTextFollowsSlots_data() {
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<int>("players");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no private slots")
        << QByteArray("\\sv_maxclients\\18\\sv_privateClients\\0") << 2 << "Players: 2/18";
    QTest::newRow("private slots") << QByteArray("\\sv_maxclients\\18\\sv_privateClients\\4") << 0
                                   << "Players: 0/18 (4)";
    // The line is made up when the private slots are read, so a maximum that comes after them is
    // not in it yet: one player gives 1/0, not 1/18.
    QTest::newRow("max clients after the private slots")
        << QByteArray("\\sv_privateClients\\0\\sv_maxclients\\18") << 1 << "Players: 1/0";
    // This key has blanks around it and its value has letters after the number. Both are accepted,
    // and "12abc" counts as 12.
    QTest::newRow("other spelling of max clients")
        << QByteArray("\\ MaxClients \\12abc\\sv_privateClients\\0") << 1 << "Players: 1/12";
}

void tst_ServerOverview::playersTextFollowsSlots() {
    QFETCH(QByteArray, info);
    QFETCH(int, players);
    QFETCH(QString, shown);
    ServerWindowFixture f;
    f.connectSockets();
    // One line per player is all the count needs; that the lines are identical makes no
    // difference.
    QList<QByteArray> lines;
    for (int i = 0; i < players; ++i)
        lines << "0 50 \"p\"";
    answerGetstatus(f.server, statusReply(info, lines));
    QVERIFY(refresh(f));
    QCOMPARE(f.window->Overview()->lblCurrentPlayersStatus->text(), shown);
}

void tst_ServerOverview::markupFromServerShowsAsText() {
    ServerWindowFixture f;
    f.connectSockets();
    // The value stands where a number of private slots is expected. It is put between the brackets
    // as text, so a server can place any characters in the label, and only the label's text format
    // keeps them from being drawn as markup.
    const QByteArray markup = "<img width=3000 height=2000 src=x><a href='x'>Click</a>";
    answerGetstatus(f.server, statusReply("\\sv_maxclients\\18\\sv_privateClients\\" + markup +
                                          "\\sv_hostname\\<b>Big</b>\\mapname\\<i>mp</i>"));
    QVERIFY(refresh(f));
    const QString players = "Players: 0/18 (" + QString::fromLatin1(markup) + ")";
    QLabel* label = f.window->Overview()->lblCurrentPlayersStatus;
    QCOMPARE(label->text(), players);
    // The size of a label that holds the same words as text.
    QLabel plain;
    // The comparison label needs the same font and a fixed plain format before its size means
    // anything. Read as rich text, the image tag would ask for 3000 by 2000 pixels, and the size
    // hint would show it.
    plain.setFont(label->font());
    plain.setTextFormat(Qt::PlainText);
    plain.setText(players);
    // (Its height is the line's own, the same whatever it shows.)
    QCOMPARE(label->sizeHint().width(), plain.sizeHint().width());
    QVERIFY(label->sizeHint().height() <= plain.sizeHint().height() + 1);
    // QLabel's default format guesses from the text whether it is markup. Each label that shows
    // words from the server therefore needs PlainText set explicitly, and a new label of that kind
    // belongs in this list.
    for (QLabel* l : {f.window->Overview()->lblCurrentPlayersStatus, f.window->Overview()->lblSOHostname,
                      f.window->Overview()->lblCurrentMapStatus, f.window->Overview()->lblGame,
                      f.window->Overview()->lblCurrentRankedStatus})
        QCOMPARE(l->textFormat(), Qt::PlainText);
    QCOMPARE(f.window->Overview()->lblSOHostname->text(), QString("<b>Big</b>"));
}

// Three replies each bring only a part. The first gives mp_a with an empty gametype, the second
// only "sd", the third only mp_b, which is then shown as "mp_b (SD)". A key missing from a reply
// leaves the remembered gametype standing.
void tst_ServerOverview::gametypeKeptFromEarlierReply() {
    ServerWindowFixture f;
    f.connectSockets();
    answerGetstatus(f.server, statusReply("\\mapname\\mp_a"));
    QVERIFY(refresh(f));
    QCOMPARE(f.window->Connection()->CurrentMapStatus(), mapOf("mp_a", ""));
    answerGetstatus(f.server, statusReply("\\g_gametype\\sd"));
    QVERIFY(refresh(f));
    answerGetstatus(f.server, statusReply("\\mapname\\mp_b"));
    QVERIFY(refresh(f));
    QCOMPARE(f.window->Overview()->lblCurrentMapStatus->text(), QString("mp_b (SD)"));
    QCOMPARE(f.window->Connection()->CurrentMapStatus(), mapOf("mp_b", "sd"));
}

// Each row fails at a different step of reading. The first is 13 bytes as sent but 8 once the
// blanks around it are cut, which is under the limit of ten. The second has no line break, so it
// has no info line. In the third the info line is empty, and the player line after it must not
// take its place. The last has a key and nothing to pair it with.
void tst_ServerOverview::unusableRepliesChangeNothing_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("shorter than ten characters") << QByteArray("  \xFF\xFF\xFF\xFFinfo  \n");
    QTest::newRow("a single line") << FF + "statusResponse \\sv_hostname\\x";
    QTest::newRow("empty info line") << FF + "statusResponse\n\n0 0 \"p\"\n";
    QTest::newRow("key without value") << FF + "statusResponse\n\\sv_hostname\n";
}

void tst_ServerOverview::unusableRepliesChangeNothing() {
    QFETCH(QByteArray, reply);
    ServerWindowFixture f;
    f.connectSockets();
    answerGetstatus(f.server, reply);
    QVERIFY(refresh(f));
    // These are the texts of a window that has read no overview yet. They show that a rejected
    // reply leaves no partial result behind, such as a cleared host name.
    QCOMPARE(f.window->Overview()->lblGame->text(), QString("Not connected!"));
    QCOMPARE(f.window->Overview()->lblSOHostname->text(), QString("..."));
    QCOMPARE(f.window->Overview()->lblCurrentPlayersStatus->text(), QString("Players: n/a"));
}

void tst_ServerOverview::cod7AsksInItsRconFormAndKeepsOverview() {
    ServerWindowFixture f("cod7");
    f.connectSockets();
    // The answer comes in the getstatus format although serverinfo was asked. It has none of the
    // padded key lines that are read for cod7, so it must not fill anything, even though its pairs
    // would suit another game.
    f.server.on("serverinfo", QList<Reply>{Reply{statusReply(kCod4Info), 0, false, true}});
    QVERIFY(refresh(f));
    const auto& query = f.server.received().last();
    // The cod7 form is the 0xFF head, one zero byte, the password and the command. The zero byte
    // is built with a length, because in a string literal it would end the text.
    QCOMPARE(query.bytes, FF + QByteArray(1, '\0') + "secret serverinfo");
    // Looks at all datagrams since the sockets were connected, not only the last, so a getstatus
    // sent in passing is noticed too.
    for (const auto& r : f.server.received())
        QVERIFY(r.command != "getstatus");
    QCOMPARE(f.window->Overview()->lblGame->text(), QString("Not connected!"));
    QCOMPARE(f.window->Overview()->lblCurrentMapStatus->text(), QString("..."));
}

void tst_ServerOverview::customPictureForCustomMap() {
    ServerWindowFixture f;
    f.connectSockets();
    QImage custom(64, 32, QImage::Format_RGB32);
    custom.fill(QColor(10, 200, 30));
    // QImage::save does not create folders. Writing a small file first makes the map folder exist.
    f.home.write("MapsCustom/CoD4/.keep", "");
    QVERIFY(custom.save(f.home.file("MapsCustom/CoD4/mp_custom.jpg"), "JPG"));
    answerGetstatus(f.server, statusReply("\\gamename\\Call of Duty 4\\mapname\\mp_custom"));
    QVERIFY(refresh(f));
    const QImage shown = f.window->Overview()->picMaps->pixmap().toImage();
    QCOMPARE(shown.size(), QSize(64, 32));
    // JPEG does not keep colours exactly, so the middle pixel may be off by less than 20. The
    // exact size of 64 by 32 tells the picture apart from the general one.
    QVERIFY(qAbs(QColor(shown.pixel(32, 16)).green() - 200) < 20);

    // A map without a picture goes back to NOMAPPIC.
    answerGetstatus(f.server, statusReply("\\gamename\\Call of Duty 4\\mapname\\mp_other"));
    QVERIFY(refresh(f));
    QVERIFY(samePicture(f.window->Overview()->picMaps, ImageLists::Main("NOMAPPIC")));
    // MW2 keeps its imported pictures in a folder of its own.
    ServerWindowFixture mw2("cod6");
    mw2.connectSockets();
    QImage blue(48, 24, QImage::Format_RGB32);
    blue.fill(QColor(20, 30, 220));
    mw2.home.write("MapsCustom/CoD6/.keep", "");
    QVERIFY(blue.save(mw2.home.file("MapsCustom/CoD6/mp_custom.jpg"), "JPG"));
    answerGetstatus(mw2.server, statusReply("\\gamename\\IW4\\mapname\\mp_custom"));
    QVERIFY(refresh(mw2));
    const QImage mw2Shown = mw2.window->Overview()->picMaps->pixmap().toImage();
    QCOMPARE(mw2Shown.size(), QSize(48, 24));
    QVERIFY(qAbs(QColor(mw2Shown.pixel(24, 12)).blue() - 220) < 20);
}

// Follows one picture through three replies: the first loads it, the second repeats the reply with
// the file untouched, and the third repeats it after the file was overwritten. The reply alone
// cannot tell the last two apart, so the program has to notice the change in the file.
void tst_ServerOverview::repeatedReplyKeepsItsPicturesUntilTheFileChanges() {
    ServerWindowFixture f;
    f.connectSockets();
    QImage green(64, 32, QImage::Format_RGB32);
    green.fill(QColor(10, 200, 30));
    f.home.write("MapsCustom/CoD4/.keep", "");
    QVERIFY(green.save(f.home.file("MapsCustom/CoD4/mp_custom.jpg"), "JPG"));
    answerGetstatus(f.server,
                    statusReply("\\gamename\\Call of Duty 4\\mod\\1\\sv_pure\\0\\mapname\\mp_custom"));
    QVERIFY(refresh(f));
    // A pixmap's cache key changes when its content is replaced, even by an equal picture loaded
    // again. Equal keys after the second reply therefore prove that the labels kept their pixmaps.
    const qint64 map = f.window->Overview()->picMaps->pixmap().cacheKey();
    const qint64 mods = f.window->Overview()->imgSO_Mods->pixmap().cacheKey();
    const qint64 pure = f.window->Overview()->imgSO_Pure->pixmap().cacheKey();

    // The same reply again leaves the pictures as they are: nothing to repaint.
    QVERIFY(refresh(f));
    QCOMPARE(f.window->Overview()->picMaps->pixmap().cacheKey(), map);
    QCOMPARE(f.window->Overview()->imgSO_Mods->pixmap().cacheKey(), mods);
    QCOMPARE(f.window->Overview()->imgSO_Pure->pixmap().cacheKey(), pure);

    // A new picture under the same name shows at the next reply.
    QImage blue(48, 24, QImage::Format_RGB32);
    blue.fill(QColor(20, 30, 220));
    QVERIFY(blue.save(f.home.file("MapsCustom/CoD4/mp_custom.jpg"), "JPG"));
    QVERIFY(refresh(f));
    const QImage shown = f.window->Overview()->picMaps->pixmap().toImage();
    QCOMPARE(shown.size(), QSize(48, 24));
    QVERIFY(qAbs(QColor(shown.pixel(24, 12)).blue() - 220) < 20);
}

// Each name would lead to an existing picture if it were simply joined to the map folder:
// "../outside" one folder up, "sub/inside" one folder down. "..outside" would stay inside the
// folder as a file name, but is refused as well.
void tst_ServerOverview::mapNameWithPathIsNoPath_data() {
    QTest::addColumn<QByteArray>("map");
    QTest::newRow("parent folder") << QByteArray("../outside");
    QTest::newRow("two dots") << QByteArray("..outside");
    QTest::newRow("subfolder") << QByteArray("sub/inside");
}

void tst_ServerOverview::mapNameWithPathIsNoPath() {
    QFETCH(QByteArray, map);
    ServerWindowFixture f;
    f.connectSockets();
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Pictures where the names would lead.
    for (const char* file :
         {"MapsCustom/outside.jpg", "MapsCustom/CoD4/..outside.jpg", "MapsCustom/CoD4/sub/inside.jpg"}) {
        // The empty write creates the folders on the way, and the picture then replaces the empty
        // file. All three files exist for every row, so the general picture can only come from the
        // name being refused.
        f.home.write(file, "");
        QVERIFY(picture.save(f.home.file(file), "JPG"));
    }
    answerGetstatus(f.server, statusReply("\\gamename\\Call of Duty 4\\g_gametype\\dm\\mapname\\" + map));
    QVERIFY(refresh(f));
    // Only the picture lookup refuses the name. The caption still shows it whole, with the
    // gametype in capitals.
    QCOMPARE(f.window->Overview()->lblCurrentMapStatus->text(), QString::fromLatin1(map) + " (DM)");
    QVERIFY(samePicture(f.window->Overview()->picMaps, ImageLists::Main("NOMAPPIC")));
}

// The window's game chooses the folder of the map's picture, wherever the
// reply names its game, or whatever game it names.
void tst_ServerOverview::pictureFollowsTheWindowsGame() {
    ServerWindowFixture f;
    f.connectSockets();
    QImage custom(16, 16, QImage::Format_RGB32);
    custom.fill(Qt::blue);
    f.home.write("MapsCustom/CoD4/.keep", "");
    QVERIFY(custom.save(f.home.file("MapsCustom/CoD4/mp_custom.jpg"), "JPG"));
    f.home.write("MapsCustom/CoD6/.keep", "");
    // The two pictures have the same name but different sizes, so the size on the label tells
    // which folder was used: 16 by 16 for CoD4, 32 by 32 for CoD6.
    QImage other(32, 32, QImage::Format_RGB32);
    other.fill(Qt::red);
    QVERIFY(other.save(f.home.file("MapsCustom/CoD6/mp_custom.jpg"), "JPG"));
    answerGetstatus(f.server, statusReply("\\mapname\\mp_custom\\gamename\\Call of Duty 4"));
    QVERIFY(refresh(f));
    QCOMPARE(f.window->Overview()->lblGame->text(), QString("Call of Duty 4"));
    QCOMPARE(f.window->Overview()->picMaps->pixmap().size(), QSize(16, 16));
    // The reply names another game, but the window is still a cod4 window, so the 16 by 16 picture
    // is expected again.
    answerGetstatus(f.server, statusReply("\\gamename\\IW4\\mapname\\mp_custom"));
    QVERIFY(refresh(f));
    QCOMPARE(f.window->Overview()->picMaps->pixmap().size(), QSize(16, 16));
    // A window that is not connected shows no picture.
    f.window->Connection()->Recognise(Games::kNotConnected);
    // Recognise changes only the window's game here; the query still goes out, as refresh
    // requires. With the same reply as before and no game to choose a folder by, the picture falls
    // back to the general one.
    answerGetstatus(f.server, statusReply("\\gamename\\Call of Duty 4\\mapname\\mp_custom"));
    QVERIFY(refresh(f));
    QVERIFY(samePicture(f.window->Overview()->picMaps, ImageLists::Main("NOMAPPIC")));
}

void tst_ServerOverview::repliesOnlyFromTheServerAsked() {
    ServerWindowFixture f;
    f.connectSockets();
    QVERIFY(refresh(f)); // asked; the server says nothing
    // The second socket sends from the same address as the fake server but from another port,
    // which bind chooses when given 0. Only the port tells the two apart, so checking the address
    // alone would let this well-formed reply in.
    QUdpSocket stranger;
    QVERIFY(stranger.bind(QHostAddress::LocalHost, 0));
    stranger.writeDatagram(statusReply("\\sv_hostname\\Stranger"), QHostAddress::LocalHost,
                           f.window->Connection()->UDPSilentData->BoundPort());
    // Nothing signals that a datagram was ignored, so the test can only wait a fixed time and
    // look. The host name must still be the starting text.
    QTest::qWait(200);
    QCOMPARE(f.window->Overview()->lblSOHostname->text(), QString("..."));
}

void tst_ServerOverview::queriesShareOneSocketAndNeedNoProxy() {
    ServerWindowFixture f;
    f.connectSockets();
    // From here on a proxy that UDP cannot pass: the queries must not go near it.
    const QNetworkProxy before = QNetworkProxy::applicationProxy();
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", 9));
    // The application proxy holds for the whole process. The guard puts it back even when a check
    // fails and leaves the function early, or later tests would run with it.
    const auto restore = qScopeGuard([&] { QNetworkProxy::setApplicationProxy(before); });
    answerGetstatus(f.server, statusReply("\\sv_hostname\\First"));
    QVERIFY(refresh(f));
    QTRY_COMPARE(f.window->Overview()->lblSOHostname->text(), QString("First"));
    // The port identifies the socket. If each query opened a new one, the system would give it
    // another port, and the comparison after the second query would fail.
    const quint16 port = f.window->Connection()->UDPSilentData->BoundPort();
    QVERIFY(port != 0);
    answerGetstatus(f.server, statusReply("\\sv_hostname\\Second"));
    QVERIFY(refresh(f));
    QTRY_COMPARE(f.window->Overview()->lblSOHostname->text(), QString("Second"));
    QCOMPARE(f.window->Connection()->UDPSilentData->BoundPort(), port);
    // A disconnect closes it; the next connection gets a new one.
    f.window->Run(WindowOperation::Disconnect);
    QCOMPARE(f.window->Connection()->UDPSilentData->State(), 0);
}

void tst_ServerOverview::mainWindowRefreshesEveryTwoSeconds() {
    ServerWindowFixture f;
    f.connectSockets();
    answerGetstatus(f.server, statusReply("\\sv_hostname\\Timed"));
    // When the timer's ticks came, from its start: the question leaves on
    // the tick. A busy machine makes a tick late (and the fake server's read
    // later still) but never brings the next tick sooner, and coarse timers
    // fire at most 5 % early: tick n comes 10 % under n times 2 s at the
    // earliest; a tick lost or a slower timer passes the ceiling.
    QElapsedTimer clock;
    QList<qint64> tickAt;
    // The times are taken as the timer event reaches the timer, not when the datagram arrives, so
    // the delay of the network does not count.
    OnEvent tickTimes(&f.main->tmrServerOverview, QEvent::Timer,
                      [&](QObject*) { tickAt << clock.elapsed(); });
    clock.start();
    f.main->tmrServerOverview.start();
    QVERIFY(f.server.waitForDatagrams(2, 8000));
    // The timer has to stop before the two counts are compared, or a further tick could move one
    // ahead of the other. Equal counts then mean one query for each tick.
    f.main->tmrServerOverview.stop();
    QTRY_COMPARE(f.server.received().size(), tickAt.size());
    // With these bounds tick 1 must come from 1800 to 3499 ms and tick 2 from 3600 to 5499 ms. The
    // bounds are counted from the start, so each tick is measured against its own multiple of the
    // period.
    for (int n = 1; n <= tickAt.size(); ++n)
        QVERIFY2(tickAt[n - 1] >= n * 1800 && tickAt[n - 1] < n * 2000 + 1500,
                 qPrintable(QString("tick %1 at %2 ms").arg(n).arg(tickAt[n - 1])));
    const auto& r = f.server.received();
    QCOMPARE(r[0].bytes, FF + "getstatus");
    QTRY_COMPARE(f.window->Overview()->lblSOHostname->text(), QString("Timed"));

    // A window that is not connected asks nothing. The period is proven
    // above; here only what its ticks do counts, so they come when asked.
    QVERIFY(f.settle());
    f.window->Run(WindowOperation::Disconnect);
    f.server.clearReceived();
    // The spy proves that the ticks really came. Without it, an empty list of datagrams could also
    // mean that the timer never fired.
    QSignalSpy ticks(&f.main->tmrServerOverview, &QTimer::timeout);
    f.main->tmrServerOverview.start();
    for (int i = 0; i < 3; ++i)
        FireTimer(f.main->tmrServerOverview);
    QTRY_VERIFY(ticks.count() >= 3);
    f.main->tmrServerOverview.stop();
    QVERIFY(f.settle());
    QVERIFY(f.server.received().isEmpty());
}

// The parser is given "Call of Duty 2" as the text shown so far and "tdm" as the gametype known so
// far. -1 stands for a reply that says nothing about players, which is not the same as 0.
// mapGameName is the game name as read by the time the map comes, and stays empty without a map.
void tst_ServerOverview::parserReadsPairsInOrder_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("gameText");
    QTest::addColumn<QString>("mapGameName");
    QTest::addColumn<int>("players");
    QTest::newRow("version appends to what is shown")
        << statusReply("\\shortversion\\1.3") << "Call of Duty 2 - 1.3"
        << "" << -1;
    QTest::newRow("game name then map")
        << statusReply("\\gamename\\Call of Duty\\mapname\\mp_x") << "Call of Duty"
        << "Call of Duty" << -1;
    QTest::newRow("three players") << statusReply("\\sv_privateClients\\0", {"1", "2", "3"})
                                   << "Call of Duty 2"
                                   << "" << 3;
    QTest::newRow("no players") << statusReply("\\sv_privateClients\\0") << "Call of Duty 2"
                                << "" << 0;
}

void tst_ServerOverview::parserReadsPairsInOrder() {
    QFETCH(QByteArray, reply);
    QFETCH(QString, gameText);
    QFETCH(QString, mapGameName);
    QFETCH(int, players);
    const auto o = ServerStatus::Parse(reply, "Call of Duty 2", "tdm");
    QVERIFY(o.has_value());
    // gameText is set only when the reply changes the text, so an unset value stands for the text
    // passed in. The gametype works differently: it comes back filled with the one passed in.
    QCOMPARE(o->gameText.value_or("Call of Duty 2"), gameText);
    QCOMPARE(o->mapGameName, mapGameName);
    QCOMPARE(o->players ? o->players->count : -1, players);
    QCOMPARE(o->gametype, QString("tdm"));
}

// A failed echo reports -1 and shows as 999, and so does an answer of 1500 ms. The pane therefore
// never shows a negative number, and 999 covers both cases.
void tst_ServerOverview::pingMeterShowsRoundTripOr999_data() {
    QTest::addColumn<int>("rtt");
    QTest::addColumn<QString>("shown");
    QTest::newRow("answered") << 42 << "42";
    QTest::newRow("failed echo") << -1 << "999";
    QTest::newRow("slow answer") << 1500 << "999";
}

void tst_ServerOverview::pingMeterShowsRoundTripOr999() {
    QFETCH(int, rtt);
    QFETCH(QString, shown);
    ServerWindowFixture f;
    QStringList pinged;
    Ping::SetPinger([&pinged, rtt](const QString& address, int timeoutMs, Ping::Callback done) {
        pinged << address + "/" + QString::number(timeoutMs);
        done(rtt);
    });
    // One tick of the window's own meter (the main window's timer does the same).
    f.window->Overview()->ShowPingMeter();
    QTRY_COMPARE(f.main->PaneText(3), shown);
    QCOMPARE(pinged.first(), QString("127.0.0.1/200"));
}

void tst_ServerOverview::playersNotKnownWithoutTheServer_data() {
    QTest::addColumn<bool>("portCloses"); // else the admin disconnects
    QTest::addColumn<QString>("shown");
    // A loss writes the line in English, a disconnect in the window's language.
    QTest::newRow("the server's port closes") << true << "Players: n/a";
    QTest::newRow("disconnect") << false << "Spieler: k.A.";
}

// A count read from the server stops counting once the server is gone:
// the line says it is not known until a fresh read after the next connect.
// In a window that speaks German (its texts are read as it is made).
void tst_ServerOverview::playersNotKnownWithoutTheServer() {
    QFETCH(bool, portCloses);
    QFETCH(QString, shown);
    ServerWindowFixture f;
    // Both language entries are needed for the expected line: "Spieler" replaces the word before
    // the colon and "k.A." the text for an unknown count. File and preference have to be in place
    // before the window is made.
    f.home.write("Lang/Deutsch.ini",
                 "[frmMainSub]\r\nPlayers=Spieler\r\n[General]\r\nNotApplicableShort=k.A.\r\n");
    f.setPreference("Settings", "Lang", "Deutsch");
    auto* w = new frmMainSub;
    f.main->AddServerWindow(w);
    UseProfileName(w, "Test");
    UseProfileGame(w, f.game);
    FieldsOf(w).txtServerNAME->setText("Admin");
    FieldsOf(w).txtServerIP->setText("127.0.0.1");
    FieldsOf(w).txtServerPORT->setText(QString::number(f.server.port()));
    FieldsOf(w).txtServerRCON->setText("secret");
    // Starts the real connect, then stops its timer and names the game directly. The fake server
    // so needs no script for the connect dialogue, while the window still goes through its own
    // connect step, which the test needs twice.
    const auto connectWindow = [&] {
        w->Run(WindowOperation::Connect);
        ConnectTimer(w->Connection()).stop();
        w->Connection()->Recognise(f.game);
    };
    const auto readOverview = [&](const QString& players) {
        w->Connection()->SendStatusQuery();
        QTRY_COMPARE(w->Overview()->lblCurrentPlayersStatus->text(), players);
    };
    connectWindow();
    answerGetstatus(f.server, statusReply(kCod4Info, {"0 50 \"a\"", "3 80 \"b\"", "12 0 \"c\""}));
    readOverview("Spieler: 3/24 (2)");
    if (portCloses) {
        f.server.closePort();
        // The lost server is noticed by sending to it. The closed port refuses the command, and
        // the window then falls back to the not connected state; the wait for that state must come
        // before the label is read.
        w->Connection()->SendCommand("status");
        QTRY_COMPARE(w->Connection()->Game(), Games::kNotConnected);
    } else {
        w->Run(WindowOperation::Disconnect);
    }
    QCOMPARE(w->Overview()->lblCurrentPlayersStatus->text(), shown);
    // The window reconnects to the port typed into its field, so the server has to come back on
    // the same one.
    if (portCloses) QVERIFY(f.server.reopenPort());
    connectWindow();
    // Connecting alone does not bring the old 3/24 back. The line keeps its text for an unknown
    // count until the next reply, which has one player line and gives 1/24.
    QCOMPARE(w->Overview()->lblCurrentPlayersStatus->text(), shown);
    answerGetstatus(f.server, statusReply(kCod4Info, {"0 50 \"a\""}));
    readOverview("Spieler: 1/24 (2)");
}

void tst_ServerOverview::overviewComesBackAfterAnOutage() {
    // The server goes down for two seconds and comes back on another map:
    // the main window's two-second ticks show it again.
    ServerWindowFixture f("cod2");
    f.connectSockets();
    answerGetstatus(f.server, statusReply("\\g_gametype\\tdm\\mapname\\mp_toujane"));
    QVERIFY(refresh(f));
    QCOMPARE(f.window->Overview()->lblCurrentMapStatus->text(), QString("mp_toujane (TDM)"));

    // The spy has to be in place before the port closes, as the refusal is the only sign that the
    // first query really met the outage.
    QSignalSpy refused(f.window->Connection()->UDPSilentData, &UdpSocket::Error);
    f.stepWaits();
    const qint64 down = f.server.steppedMs();
    f.server.closePort();
    // The fake server comes back 2000 ms later on the stepped clock, and its new answer is set
    // before the port opens. No query can then get the old map after the outage.
    f.meanwhile(2000, [&] {
        answerGetstatus(f.server, statusReply("\\g_gametype\\tdm\\mapname\\mp_burgundy"));
        QVERIFY(f.server.reopenPort());
    });
    QTimer& overview = f.main->tmrServerOverview;
    overview.start();
    // The tick as the outage begins meets the closed port.
    FireTimer(overview);
    QTRY_COMPARE(refused.count(), 1);
    QCOMPARE(refused.first().at(0).toInt(), int(UdpSocket::ErrConnectionReset));
    QVERIFY(f.stepTimer(
        overview, [&] { return f.window->Overview()->lblCurrentMapStatus->text() != "mp_burgundy (TDM)"; },
        [&] { FireTimer(overview); }, 3));
    overview.stop();
    // 6000 ms is three periods of the two-second timer: one for the outage itself and two for the
    // new map to show.
    QVERIFY2(f.server.steppedMs() - down <= 6000, qPrintable(QString::number(f.server.steppedMs() - down)));
    QCOMPARE(f.window->Connection()->CurrentMapStatus(), mapOf("mp_burgundy", "tdm"));
    // Every query after the outage was read.
    QVERIFY(f.settle());
    QCOMPARE(f.window->Overview()->lblCurrentMapStatus->text(), QString("mp_burgundy (TDM)"));
    // A refused overview query does not end the connection. The window is still a cod2 window,
    // unlike in playersNotKnownWithoutTheServer, where a refused command takes the game away.
    QCOMPARE(f.window->Connection()->Game(), QString("cod2"));
}

// All rows carry the same values and must give the same overview; only the layout differs. A
// datagram size of 0 leaves the answer in one piece.
void tst_ServerOverview::cod7OverviewFromServerInfo_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("datagramSize");
    QTest::addColumn<bool>("flagged");
    QTest::newRow("a blank after the 20 columns") << serverInfo(kBlackOpsInfo) << 0 << false;
    QTest::newRow("no blank after the 20 columns") << serverInfo(kBlackOpsInfo, false) << 0 << false;
    // Cut every 7 bytes: inside keys, values and the colour codes.
    QTest::newRow("cut into datagrams") << serverInfo(kBlackOpsInfo) << 7 << true;
    // "g_compassShowEnemies" has exactly 20 characters, so its value 0 follows without a gap. The
    // colour codes count towards the padding, which puts those values at other columns than usual.
    // mid(22) removes the head line of the second part, 21 characters and its line break, so the
    // answer has only one.
    QTest::newRow("a long key touching its value, colour codes before keys")
        << serverInfo({{"g_compassShowEnemies", "0"}, {"^7sv_hostname", "^1Fake ^7BO Box"}}, false) +
               "^2g_gametype          tdm\n" + serverInfo(kBlackOpsInfo.mid(2)).mid(22)
        << 0 << false;
}

void tst_ServerOverview::cod7OverviewFromServerInfo() {
    QFETCH(QByteArray, reply);
    QFETCH(int, datagramSize);
    QFETCH(bool, flagged);
    ServerWindowFixture f("cod7");
    f.connectSockets();
    f.server.setReplyDatagramSize(datagramSize);
    f.server.on("serverinfo", QList<Reply>{Reply{reply, 0, flagged}});
    QVERIFY(refresh(f));
    QCOMPARE(f.server.received().last().command, QByteArray("serverinfo"));
    QCOMPARE(f.window->Overview()->lblSOHostname->text(), QString("Fake BO Box"));
    QCOMPARE(f.window->Overview()->lblHostname->text(), QString("^1Fake ^7BO Box"));
    QCOMPARE(f.window->Overview()->lblCurrentMapStatus->text(), QString("mp_nuked (TDM)"));
    QCOMPARE(f.window->Connection()->CurrentMapStatus(), mapOf("mp_nuked", "tdm"));
    QCOMPARE(f.window->Overview()->sCurrentGametype, QString("tdm"));
    // The answer has no player count, and no player list was read yet.
    QCOMPARE(f.window->Overview()->lblCurrentPlayersStatus->text(), QString("Players: n/a"));

    // The next answer, cut the same way, is read on its own.
    f.server.on("serverinfo",
                QList<Reply>{Reply{QByteArray(reply).replace("mp_nuked", "mp_array"), 0, flagged}});
    QVERIFY(refresh(f));
    QCOMPARE(f.window->Overview()->lblSOHostname->text(), QString("Fake BO Box"));
    QCOMPARE(f.window->Overview()->lblCurrentMapStatus->text(), QString("mp_array (TDM)"));
    QCOMPARE(f.window->Connection()->CurrentMapStatus(), mapOf("mp_array", "tdm"));

    // From here on answers come whole again. The cut belongs to the serverinfo rows, and the team
    // status table is only the source of the count here.
    f.server.setReplyDatagramSize(0);
    f.server.on("teamstatus", teamStatusOf(4));
    PageOf<TeamStatusPage>(f.window)->cmdGetTeamStatus->click();
    QVERIFY(f.settle());
    QCOMPARE(PageOf<TeamStatusPage>(f.window)->lvTeamStatus->topLevelItemCount(), 4);
    // The line joins two answers: 4 from the rows of the team table and 18 from the earlier
    // serverinfo. The private slots are 0, so no brackets follow.
    QCOMPARE(f.window->Overview()->lblCurrentPlayersStatus->text(), QString("Players: 4/18"));
}

// For cod7 the count and the slots come from different answers, which can arrive in either order.
// The line needs both and reads n/a until then. The test changes one source at a time and checks
// that the other half stays.
void tst_ServerOverview::cod7PlayersFromTheLatestWholeRead() {
    ServerWindowFixture f("cod7");
    f.connectSockets();
    // A read before the first answer counts once the answer gives the slots.
    f.server.on("status", statusOf(3));
    PageOf<PlayerlistPage>(f.window)->cmdPlayerlistPGetInfo->click();
    QVERIFY(f.settle());
    QCOMPARE(PageOf<PlayerlistPage>(f.window)->lvPlayerlistP->topLevelItemCount(), 3);
    QCOMPARE(f.window->Overview()->lblCurrentPlayersStatus->text(), QString("Players: n/a"));
    f.server.on("serverinfo",
                serverInfo({{"sv_maxclients", "18"}, {"sv_privateClients", "2"}, {"mapname", "mp_nuked"}}));
    QVERIFY(refresh(f));
    QCOMPARE(f.window->Overview()->lblCurrentPlayersStatus->text(), QString("Players: 3/18 (2)"));

    // The latest read counts, status or team status alike.
    f.server.on("teamstatus", teamStatusOf(5));
    PageOf<TeamStatusPage>(f.window)->cmdGetTeamStatus->click();
    QVERIFY(f.settle());
    QCOMPARE(f.window->Overview()->lblCurrentPlayersStatus->text(), QString("Players: 5/18 (2)"));
    // An empty table is a complete read, so it must give 0/18 and neither n/a nor the 5 from
    // before.
    f.server.on("status", statusOf(0));
    PageOf<PlayerlistPage>(f.window)->cmdPlayerlistPGetInfo->click();
    QVERIFY(f.settle());
    QCOMPARE(f.window->Overview()->lblCurrentPlayersStatus->text(), QString("Players: 0/18 (2)"));
    // The say box's player menu reads the status table too.
    f.server.on("status", statusOf(2));
    RebuildPlayerMenu(f.window);
    QCOMPARE(f.window->Overview()->lblCurrentPlayersStatus->text(), QString("Players: 2/18 (2)"));

    // What the last connection read is not the next one's count.
    f.window->Run(WindowOperation::Disconnect);
    // The fake server still answers serverinfo with 18 slots and 2 private ones. The n/a after
    // this connect can therefore only come from the count being dropped, not from missing slots.
    f.connectSockets();
    QVERIFY(refresh(f));
    QCOMPARE(f.window->Overview()->lblCurrentPlayersStatus->text(), QString("Players: n/a"));
}

// Most rows show when a line may be trusted to be complete, the rest how key and value are told
// apart. Where a reply names no gametype, the "(TDM)" comes from the "tdm" passed to the parser as
// the last one known.
void tst_ServerOverview::serverInfoReadsWholeLinesOnly_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("hostname"); // "-": none read
    QTest::addColumn<QString>("mapCaption");
    QTest::addColumn<int>("slotCount"); // -1: no players line
    QTest::newRow("whole answer, CR LF")
        << "Server info settings:\r\nsv_hostname          My Box\r\ng_gametype           sd\r\n"
           "mapname              mp_cracked\r\nsv_maxclients        24\r\nsv_privateClients    0\r\n"
        << "My Box"
        << "mp_cracked (SD)" << 24;
    // Servers end their lines with LF, CR LF or CR alone; the console's
    // cleaning turns a CR LF into CR CR LF.
    QTest::newRow("whole answer, CR LF as cleaned")
        << "Server info settings:\r\r\nsv_hostname          My Box\r\r\nmapname              mp_x\r\r\n"
        << "My Box"
        << "mp_x (TDM)" << -1;
    QTest::newRow("whole answer, CR")
        << "Server info settings:\rsv_hostname          My Box\rmapname              mp_x\r"
        << "My Box"
        << "mp_x (TDM)" << -1;
    // The last line has no line end, so mp_cra may be the start of a longer name, here mp_cracked.
    // Showing it would flash a map that does not exist. The host name before it is complete and
    // counts.
    QTest::newRow("cut in a value: the half value is not read")
        << "Server info settings:\r\nsv_hostname          My Box\r\nmapname              mp_cra"
        << "My Box"
        << "-" << -1;
    QTest::newRow("cut in the padding") << "Server info settings:\r\nsv_hostname     "
                                        << "-"
                                        << "-" << -1;
    // The earlier line ends with CR LF, so a CR at the very end is only half a line end and the
    // line is not complete. In the row above with CR alone throughout, the same last character
    // does end the line.
    QTest::newRow("cut after a CR") << "Server info settings:\r\nmapname              mp_x\r"
                                    << "-"
                                    << "-" << -1;
    // The first 20 characters, "sv_hostnameSuffixXYZ", are the key and the 1 is its value. Looking
    // only at how the line starts would take it for the host name.
    QTest::newRow("key of 20 touching its value is no known key")
        << "Server info settings:\nsv_hostnameSuffixXYZ1\nsv_hostname         Box Two\n"
        << "Box Two"
        << "-" << -1;
    // A colour code before the key is skipped, and one in the value is kept. The second line has a
    // single blank between key and value, so the value is not found by its column alone.
    QTest::newRow("colour code before a key")
        << "Server info settings:\n^3mapname             mp_x\n^7sv_hostname ^2Green\n"
        << "^2Green"
        << "mp_x (TDM)" << -1;
    // An empty host name was read, which is different from "-", where none was. Callers have to
    // tell an empty value from an unset one.
    QTest::newRow("blank value") << "Server info settings:\nsv_hostname         \n"
                                 << ""
                                 << "-" << -1;
    QTest::newRow("no head line") << "mapname             mp_y\n"
                                  << "-"
                                  << "mp_y (TDM)" << -1;
    QTest::newRow("head line only") << "Server info settings:\r\n"
                                    << "-"
                                    << "-" << -1;
    QTest::newRow("nothing") << ""
                             << "-"
                             << "-" << -1;
    QTest::newRow("a wrong password") << "Invalid password.\n"
                                      << "-"
                                      << "-" << -1;
    // A caret without a digit after it is no colour code. It stays in the value, and lines made of
    // such characters are passed over without disturbing the host name after them.
    QTest::newRow("control characters and lone carets")
        << QString("Server info settings:\n^\n\x01\x02 ^\n^^^\nsv_hostname         ^\n") << "^"
        << "-" << -1;
}

void tst_ServerOverview::serverInfoReadsWholeLinesOnly() {
    QFETCH(QString, reply);
    QFETCH(QString, hostname);
    QFETCH(QString, mapCaption);
    QFETCH(int, slotCount);
    const auto o = ServerStatus::ParseServerInfo(reply, "Call of Duty: Black Ops", "tdm");
    QCOMPARE(o && o->hostname ? *o->hostname : QString("-"), hostname);
    QCOMPARE(o && o->mapCaption ? *o->mapCaption : QString("-"), mapCaption);
    QCOMPARE(o && o->players ? o->players->slotCount : -1, slotCount);
    // The answer never counts the players.
    if (o && o->players) QCOMPARE(o->players->count, -1);
    // Every prefix of the answer, as a datagram cut there leaves it, reads
    // no value that the whole answer does not have.
    for (qsizetype n = 0; n <= reply.size(); ++n) {
        const auto part = ServerStatus::ParseServerInfo(reply.left(n), "Call of Duty: Black Ops", "tdm");
        if (!part) continue;
        if (part->hostname) QCOMPARE(*part->hostname, hostname);
        if (part->mapCaption) QCOMPARE(*part->mapCaption, mapCaption);
    }
}

void tst_ServerOverview::longTextsAreElidedWithTheWholeTextAsTooltip_data() {
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("whole");
    // The name has colour codes at both ends, which the expected text does not. The elided text
    // and the tooltip are therefore checked against the cleaned form.
    const QByteArray name = "^1The Longest Running Tactical Realism Server In All Of Europe ^7| Fast DL";
    QTest::newRow("hostname") << "\\sv_hostname\\" + name << "lblSOHostname"
                              << "The Longest Running Tactical Realism Server In All Of Europe | Fast DL";
    QTest::newRow("map") << QByteArray("\\g_gametype\\war\\mapname\\mp_community_made_very_long_map_name_v2")
                         << "lblCurrentMapStatus"
                         << "mp_community_made_very_long_map_name_v2 (WAR)";
    QTest::newRow("players") << QByteArray(
                                    "\\sv_maxclients\\64\\sv_privateClients\\reserved for members 12345")
                             << "lblCurrentPlayersStatus"
                             << "Players: 0/64 (reserved for members 12345)";
}

void tst_ServerOverview::longTextsAreElidedWithTheWholeTextAsTooltip() {
    QFETCH(QByteArray, info);
    QFETCH(QString, label);
    QFETCH(QString, whole);
    ServerWindowFixture f;
    // The main window at its default size.
    f.main->resize(1000, 566);
    // Eliding depends on the width the layout gives the label, so the window must really be on
    // screen before the column is measured.
    f.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
    f.connectSockets();
    auto* shown = f.window->findChild<ElidedLabel*>(label);
    QVERIFY(shown);
    QGroupBox* overview = f.window->Overview()->frameServerOverview;
    // Taken before the long text arrives. A label that asks for the room its text needs would
    // widen the column, and the later comparison would show it.
    const int columnWidth = overview->width();

    answerGetstatus(f.server, statusReply(info));
    QVERIFY(refresh(f));
    QCOMPARE(shown->text(), whole);
    QTRY_VERIFY(shown->Elided());
    // The column keeps its width, and the label stays inside it.
    QCOMPARE(overview->width(), columnWidth);
    QVERIFY2(
        shown->geometry().right() < overview->contentsRect().right(),
        qPrintable(QString("%1 > %2").arg(shown->geometry().right()).arg(overview->contentsRect().right())));
    // What shows is the start of the text and "…", within the label.
    const QString drawn = shown->ShownText();
    QVERIFY2(drawn.endsWith(QChar(0x2026)), qPrintable(drawn));
    // Without its last character, the ellipsis, the drawn text must be the beginning of the whole
    // one. This rules out cutting in the middle or at the front.
    QVERIFY(whole.startsWith(drawn.chopped(1)));
    QVERIFY(shown->fontMetrics().horizontalAdvance(drawn) <= shown->contentsRect().width());
    QCOMPARE(shown->toolTip(), whole);

    // A text that fits shows whole, without a tooltip.
    answerGetstatus(f.server,
                    statusReply("\\sv_hostname\\Box\\mapname\\mp_x\\sv_maxclients\\8\\sv_privateClients\\0"));
    QVERIFY(refresh(f));
    // The second reply shortens the host name, the map and the players line together, so the same
    // reply serves every row, whichever label it looks at.
    QVERIFY(!shown->Elided());
    QCOMPARE(shown->ShownText(), shown->text());
    QCOMPARE(shown->toolTip(), QString());
}

// The overview's ticks while a long connect runs are no silence of the
// server's, whatever came of them: once connected, a silence counts from
// the first query after the connect.
void tst_ServerOverview::longConnectShowsNoSilence() {
    ServerWindowFixture f;
    AnswerConnect(f.server, "Call of Duty 4");
    f.server.on("getstatus", QList<Reply>{}); // silent, its port open
    QTimer& overview = f.main->tmrServerOverview;
    // An hour between its own ticks keeps the timer from firing during the test, so only FireTimer
    // makes it tick.
    overview.setInterval(3600 * 1000);
    const QLabel* mark = f.window->Overview()->lblSONoAnswer;
    f.startConnect();
    int ticks = 0;
    while (f.tick()) {
        FireTimer(overview);
        ++ticks;
        // isHidden() tells whether the label itself was hidden, whatever the state of the window
        // around it, so it works even if that window is not on screen.
        QVERIFY(mark->isHidden());
    }
    // The connect must last for more ticks than a silence needs. With fewer, the mark would be
    // hidden anyway and the loop would prove nothing.
    QVERIFY2(ticks >= ServerOverview::kSilentQueries + 1, qPrintable(QString::number(ticks)));
    QCOMPARE(f.window->Connection()->Game(), QString("cod4"));
    QVERIFY(mark->isHidden());
    // Connected: two queries unanswered by the next make a silence, as ever.
    for (int i = 0; i < ServerOverview::kSilentQueries; ++i) {
        FireTimer(overview);
        QVERIFY(f.settle());
        QVERIFY(mark->isHidden());
    }
    // The mark is decided when a new query is due: with kSilentQueries at 2, the first two ticks
    // only send, and the third finds both unanswered.
    FireTimer(overview);
    QVERIFY(f.settle());
    QVERIFY(!mark->isHidden());
}

// Within each row the two replies differ only in the map name. The changed map shows that the
// overview took the new answer and did not merely lose its grey.
void tst_ServerOverview::silenceIsToldSinceWhenUntilTheServerAnswers_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("getstatus") << "cod4" << QByteArray("getstatus")
                               << statusReply("\\sv_hostname\\Quiet Box\\g_gametype\\war\\mapname\\mp_crash")
                               << statusReply(
                                      "\\sv_hostname\\Quiet Box\\g_gametype\\war\\mapname\\mp_strike");
    QTest::newRow("serverinfo over rcon") << "cod7" << QByteArray("serverinfo") << serverInfo(kBlackOpsInfo)
                                          << serverInfo(kBlackOpsInfo).replace("mp_nuked", "mp_array");
}

// The server stops answering the overview's queries, its port still open:
// after two queries without an answer the overview says since when and
// greys what it showed last; its next answer ends that.
void tst_ServerOverview::silenceIsToldSinceWhenUntilTheServerAnswers() {
    QFETCH(QString, game);
    QFETCH(QByteArray, query);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    ServerWindowFixture f(game);
    f.connectSockets();
    f.stepWaits();
    const auto answer = [&](const QByteArray& reply) {
        f.server.on(query, QList<Reply>{Reply{reply, 0, false, query == "getstatus"}});
    };
    // The main window's ticks come when the test gives them, each in a
    // second of its own on the moved clock.
    QTimer& overview = f.main->tmrServerOverview;
    overview.setInterval(3600 * 1000);
    QTime now(14, 2, 30);
    // The test clock is shared by the whole process, so it is reset even if a check ends the test
    // early.
    const auto movedBack = qScopeGuard([] { TimeText::TimeForTests().reset(); });
    // The clock moves before the timer fires, so now is the time at which this tick's query
    // leaves.
    const auto tick = [&] {
        now = now.addSecs(2);
        TimeText::TimeForTests() = now;
        FireTimer(overview);
        return f.settle();
    };
    ServerOverview* o = f.window->Overview();
    const QLabel* mark = o->lblSONoAnswer;
    // True only when all four are disabled, so one of them being enabled is enough to make it
    // false.
    const auto greyed = [o] {
        return !o->lblSOHostname->isEnabled() && !o->lblCurrentMapStatus->isEnabled() &&
               !o->lblCurrentPlayersStatus->isEnabled() && !o->picMaps->isEnabled();
    };
    answer(before);
    QVERIFY(tick());
    const QString map = o->lblCurrentMapStatus->text();
    QVERIFY(map.startsWith(game == "cod4" ? "mp_crash" : "mp_nuked"));
    QVERIFY(mark->isHidden());

    f.server.on(query, QList<Reply>{}); // silent, its port open
    QVERIFY(tick());
    // Counted on the test clock: the answered query left at 14:02:32 and the first unanswered one
    // leaves at 14:02:34. The ticks at 14:02:36 and 14:02:38 follow, and the second of them shows
    // "No answer since 14:02:34".
    const QTime firstLeft = now;
    QVERIFY(tick());
    // One query left unanswered for a period is no silence yet.
    QVERIFY(mark->isHidden());
    QVERIFY(!greyed());
    QVERIFY(tick());
    QVERIFY(!mark->isHidden());
    // Since the first query it left unanswered, not the last.
    QCOMPARE(mark->text(), "No answer since " + firstLeft.toString("HH:mm:ss"));
    // The last values stay, greyed.
    QCOMPARE(o->lblCurrentMapStatus->text(), map);
    QCOMPARE(o->lblSOHostname->text(), QString(game == "cod4" ? "Quiet Box" : "Fake BO Box"));
    QVERIFY(greyed());
    const QString since = mark->text();
    // A further unanswered query must not move the time forward, or the text would always name a
    // recent moment and hide how long the silence has lasted.
    QVERIFY(tick());
    QCOMPARE(mark->text(), since);

    answer(after);
    QVERIFY(tick());
    QVERIFY(mark->isHidden());
    QVERIFY(!greyed());
    QVERIFY(o->lblCurrentMapStatus->text().startsWith(game == "cod4" ? "mp_strike" : "mp_array"));
    // A new silence counts afresh.
    f.server.on(query, QList<Reply>{});
    // After two ticks only one query has gone a whole period without an answer. The mark would
    // show already if the count from the first silence had been kept.
    QVERIFY(tick());
    QVERIFY(tick());
    QVERIFY(mark->isHidden());
}

// Provides main() with an application object, which the widgets need before they are made. The
// class with Q_OBJECT is declared in a source file, so its generated moc code has to be included
// at the end.
QTEST_MAIN(tst_ServerOverview)
#include "tst_ServerOverview.moc"
