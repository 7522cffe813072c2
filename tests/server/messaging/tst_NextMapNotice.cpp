// The next-map notice: what the server's answers say, which entry comes
// next and how it is announced, and the notice's cycle on a server window.
#include "EnginePrints.h"
#include "PromptScript.h"
#include "RealReplies.h"
#include "ServerWindowFixture.h"
#include "core/Games.h"
#include "core/modINIFile.h"
#include "platform/MessageBar.h"
#include "platform/UdpSocket.h"
#include "server/connection/model/ServerConnection.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSub.h"
#include "server/messaging/NextMapNoticeSender.h"
#include "server/messaging/RotationReading.h"
#include "shell/frmMain.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTest>

using namespace RotationReading;

Q_DECLARE_METATYPE(RotationReading::Entry)
Q_DECLARE_METATYPE(QList<FakeGameServer::Reply>)

namespace {

const QByteArray kRotationAnswer =
    "\"sv_mapRotation\" is: \"gametype war map mp_crash gametype dm map mp_backlot\" default: \"\"\n";
const QByteArray kMapAnswer = "\"mapname\" is: \"mp_crash^7\" default: \"\"\n";
const QByteArray kPlainSay = "say \"^4Next map^4: ^7mp_backlot ^4(^7DM^4)\"";

// A connected window whose profile has the notice on with the interval given.
struct Notice {
    ServerWindowFixture f;
    frmMainSub* w = nullptr;
    explicit Notice(const QString& game = "cod4", const QString& interval = "10") : f(game) {
        w = f.window;
        f.server.on("sv_maprotation", kRotationAnswer);
        f.server.on("mapname", kMapAnswer);
        // An engine without the rest of the rotation, unless a test gives
        // one: the position in the rotation says the next map.
        f.server.on("sv_maprotationcurrent", "Unknown command \"sv_maprotationcurrent\"\n");
        f.connectSockets();
        profile("NextMapNotify", "1");
        if (!interval.isNull()) profile("NextMapNotifyTime", interval);
        f.setPreference("Messages", "IngameMessOnAuto", "1");
        w->Features().nextMapNotice->tmrNextMapNotify.setInterval(3600 * 1000); // the test ticks
        // The server's late replies wait for the ticks' stepped seconds, and
        // the chat launch's wait after a connect is stepped too.
        f.stepWaits();
    }
    void profile(const QString& key, const QString& value) {
        modINIFile::WriteIniValue(f.home.file("Profiles/Test/Preferences.ini"), "ServerTools", key, value);
    }
    QString profileKey(const QString& key) {
        return modINIFile::ReadIniValue(f.home.file("Profiles/Test/Preferences.ini"), "ServerTools", key,
                                        "<none>");
    }
    // One tick, a second: what it sent reaches the server, and what the
    // server answers within that second (in one datagram or several) is in
    // before the next tick.
    void tick() {
        w->Features().nextMapNotice->tmrNextMapNotify_Timer();
        f.settle();
        f.server.advance(1000);
        f.settle();
    }
    // The notice's command received at each of n ticks ("" for none);
    // other windows' traffic is passed over.
    QList<QByteArray> ticks(int n) {
        QList<QByteArray> out;
        for (int i = 0; i < n; ++i) {
            const qsizetype before = f.server.received().size();
            tick();
            QByteArray got;
            for (qsizetype k = before; k < f.server.received().size(); ++k) {
                const QByteArray& c = f.server.received().at(k).command;
                if (c == "sv_maprotation" || c == "sv_maprotationcurrent" || c == "mapname" ||
                    c.startsWith("say "))
                    got = c;
            }
            out << got;
        }
        return out;
    }
};

} // namespace

class tst_NextMapNotice : public QObject {
    Q_OBJECT
private slots:
    void valueOf_data();
    void valueOf();
    void nextEntry_data();
    void nextEntry();
    void nextMapFromTheRotationState_data();
    void nextMapFromTheRotationState();
    void entries();
    void wordsAsTheEngineSplitsThem_data();
    void wordsAsTheEngineSplitsThem();
    void announcements();
    void plainWords();
    void intervals_data();
    void intervals();

    void cycleAsksThenAnnounces_data();
    void cycleAsksThenAnnounces();
    void cycleAnnouncesTheNextEntry_data();
    void cycleAnnouncesTheNextEntry();
    void cycleFollowsTheRotationState_data();
    void cycleFollowsTheRotationState();
    void cycleSplitsTheRotationAsItsEngine_data();
    void cycleSplitsTheRotationAsItsEngine();
    void taggedAnnouncementWithoutTheKey();
    void rotationInTwoDatagrams();
    void eventPrintsBeforeEachAnswer_data();
    void eventPrintsBeforeEachAnswer();
    void cutAnswerSaysNothing_data();
    void cutAnswerSaysNothing();
    void theRestDecidesWhateverTheRotationsLength_data();
    void theRestDecidesWhateverTheRotationsLength();
    void everyEngineFormIsAnnounced_data();
    void everyEngineFormIsAnnounced();
    void aRestLostBehindPrintsSaysNothing();
    void aLateAnswerStillAnnouncesItsCycle_data();
    void aLateAnswerStillAnnouncesItsCycle();
    void mapNameCutAtItsColourCode_data();
    void mapNameCutAtItsColourCode();
    void emptyRotationSwitchesTheNoticeOff_data();
    void emptyRotationSwitchesTheNoticeOff();
    void silentServerAnnouncesNothingAndAsksAgain();
    void unsafeMapIsNotSaid_data();
    void unsafeMapIsNotSaid();
    void badIntervalBecomesAMinute_data();
    void badIntervalBecomesAMinute();
    void shortenedIntervalStartsANewCycle();
    void cycleStretchesToFitTheBudget();
    void withoutTheRightTheNoticeStops();
    void disconnectStopsAndConnectRestarts();
};

void tst_NextMapNotice::valueOf_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value"); // null: nothing
    QTest::newRow("rotation") << QString::fromLatin1(kRotationAnswer) << "sv_maprotation"
                              << "gametype war map mp_crash gametype dm map mp_backlot";
    QTest::newRow("empty rotation") << "\"sv_mapRotation\" is: \"\" default: \"\""
                                    << "sv_maprotation"
                                    << "";
    QTest::newRow("other variable") << QString::fromLatin1(kMapAnswer) << "sv_maprotation" << QString();
    QTest::newRow("wrong password") << "Bad rconpassword.\r\n"
                                    << "mapname" << QString();
    QTest::newRow("nothing") << ""
                             << "mapname" << QString();
    // Event prints before the answer: the variable's own line answers.
    const QString join = QString::fromLatin1(RealReplies::kPunkBusterJoin);
    const QString chat = QString::fromLatin1(RealReplies::kQuotedChat);
    QTest::newRow("a PunkBuster line with a quoted name first")
        << join + QString::fromLatin1(kRotationAnswer) << "sv_maprotation"
        << "gametype war map mp_crash gametype dm map mp_backlot";
    QTest::newRow("a chat line with quotes first") << chat + "\"mapname\" is:\"mp_crash^7\" default:\"^7\"\n"
                                                   << "mapname"
                                                   << "mp_crash";
    // A value the server cut may end in a shortened map name: none.
    QTest::newRow("cut, its closing quote never came")
        << "\"sv_mapRotation\" is:\"gametype war map mp_crash gametype dm map mp_back"
        << "sv_maprotation" << QString();
    QTest::newRow("cut, a PunkBuster line with a quoted name glued on")
        << "\"sv_mapRotation\" is:\"gametype war map mp_crash gametype dm map mp_back" + join
        << "sv_maprotation" << QString();
    QTest::newRow("cut, a chat line glued on") << "\"mapname\" is:\"mp_cr" + chat << "mapname" << QString();
}

void tst_NextMapNotice::valueOf() {
    QFETCH(QString, reply);
    QFETCH(QString, name);
    QFETCH(QString, value);
    const auto got = ValueOf(QStringList{reply}, name);
    QCOMPARE(got.has_value(), !value.isNull());
    if (got) QCOMPARE(*got, value);
}

void tst_NextMapNotice::nextEntry_data() {
    QTest::addColumn<QString>("rotation");
    QTest::addColumn<QString>("current");
    QTest::addColumn<Entry>("next"); // empty map: nothing
    const QString two = "gametype war map mp_crash gametype dm map mp_backlot";
    QTest::newRow("middle") << two << "mp_crash" << Entry{"dm", "mp_backlot"};
    QTest::newRow("last starts over") << two << "mp_backlot" << Entry{"war", "mp_crash"};
    QTest::newRow("not listed") << two << "mp_strike" << Entry{"war", "mp_crash"};
    QTest::newRow("one entry") << "gametype sd map mp_vacant"
                               << "mp_vacant" << Entry{"sd", "mp_vacant"};
    QTest::newRow("listed twice: after the first")
        << "gametype war map mp_a gametype dm map mp_b gametype sd map mp_a gametype koth map mp_c"
        << "mp_a" << Entry{"dm", "mp_b"};
    QTest::newRow("no map in the entry") << QString("war") << "mp_a" << Entry{};
    // One gametype for several maps.
    const QString war = "gametype war map mp_crash map mp_backlot map mp_strike";
    QTest::newRow("one gametype: first") << war << "mp_crash" << Entry{"war", "mp_backlot"};
    QTest::newRow("one gametype: second") << war << "mp_backlot" << Entry{"war", "mp_strike"};
    QTest::newRow("one gametype: last") << war << "mp_strike" << Entry{"war", "mp_crash"};
    QTest::newRow("one gametype: not listed") << war << "mp_other" << Entry{"war", "mp_crash"};
    QTest::newRow("current map in another case") << war << "MP_Backlot" << Entry{"war", "mp_strike"};
    // Maps before the first gametype play the rotation's last one.
    QTest::newRow("map before the first gametype") << "map mp_a gametype dm map mp_b"
                                                   << "mp_b" << Entry{"dm", "mp_a"};
    QTest::newRow("no gametype at all") << "map mp_a map mp_b"
                                        << "mp_a" << Entry{"", "mp_b"};
    QTest::newRow("keywords in any case") << "GameType war MAP mp_bigmap map MP_Crash"
                                          << "mp_crash" << Entry{"war", "mp_bigmap"};
    QTest::newRow("blanks of any kind and unknown words")
        << "  sv_x 1\tgametype  war\r\nmap mp_a   weather rain map\tmp_b "
        << "mp_a" << Entry{"war", "mp_b"};
    QTest::newRow("gametype without a map") << "gametype war"
                                            << "mp_crash" << Entry{};
    QTest::newRow("keyword without its word at the end") << "gametype war map mp_a map"
                                                         << "mp_a" << Entry{"war", "mp_a"};
    QTest::newRow("empty") << ""
                           << "mp_a" << Entry{};
}

void tst_NextMapNotice::nextEntry() {
    QFETCH(QString, rotation);
    QFETCH(QString, current);
    QFETCH(Entry, next);
    QCOMPARE(Entries("gametype war map mp_crash gametype dm map mp_backlot"),
             (QList<Entry>{{"war", "mp_crash"}, {"dm", "mp_backlot"}}));
    const auto got = NextEntry(rotation, current);
    QCOMPARE(got.has_value(), !next.map.isEmpty());
    if (got) QCOMPARE(*got, next);
    QCOMPARE(NoRotation(rotation), !got.has_value());
}

// A map listed twice: what the engine has left of the rotation says which
// of its entries plays. Null remaining: an engine without the variable.
const QString kTwice = "gametype war map mp_crash map mp_strike gametype dm map mp_crash map mp_backlot";

void tst_NextMapNotice::nextMapFromTheRotationState_data() {
    QTest::addColumn<QString>("rotation");
    QTest::addColumn<QString>("remaining"); // null: no such variable
    QTest::addColumn<QString>("current");
    QTest::addColumn<Entry>("next"); // empty map: nothing
    const QString none;
    // The rotation at each of its four positions, as the engine leaves it.
    QTest::newRow("1st: crash (war)") << kTwice << " map mp_strike gametype dm map mp_crash map mp_backlot"
                                      << "mp_crash" << Entry{"war", "mp_strike"};
    QTest::newRow("2nd: strike (war)") << kTwice << " gametype dm map mp_crash map mp_backlot"
                                       << "mp_strike" << Entry{"dm", "mp_crash"};
    QTest::newRow("3rd: crash (dm)") << kTwice << " map mp_backlot"
                                     << "mp_crash" << Entry{"dm", "mp_backlot"};
    QTest::newRow("4th: backlot (dm), starts over") << kTwice << ""
                                                    << "mp_backlot" << Entry{"war", "mp_crash"};
    // Without the variable the position in the rotation is all there is:
    // the first mp_crash stands for both.
    QTest::newRow("no variable: 1st") << kTwice << none << "mp_crash" << Entry{"war", "mp_strike"};
    QTest::newRow("no variable: 2nd") << kTwice << none << "mp_strike" << Entry{"dm", "mp_crash"};
    QTest::newRow("no variable: 3rd") << kTwice << none << "mp_crash" << Entry{"war", "mp_strike"};
    QTest::newRow("no variable: 4th") << kTwice << none << "mp_backlot" << Entry{"war", "mp_crash"};

    // A rest of blanks is an empty one; the maps before the rotation's
    // first gametype keep the one still in force from its last pass.
    QTest::newRow("blank rest") << "map mp_a gametype dm map mp_b"
                                << " \t "
                                << "mp_b" << Entry{"dm", "mp_a"};
    QTest::newRow("played part without a gametype") << "map mp_a map mp_b gametype sd map mp_c"
                                                    << " map mp_b gametype sd map mp_c"
                                                    << "mp_a" << Entry{"sd", "mp_b"};
    QTest::newRow("keywords in any case and unknown words") << "GameType war MAP mp_a sv_x 1 Map mp_b"
                                                            << " sv_x 1 Map mp_b"
                                                            << "mp_a" << Entry{"war", "mp_b"};
    // A rest set from elsewhere (a map vote): its own gametype, else the
    // current map's entry's.
    QTest::newRow("set by a vote") << kTwice << " gametype sd map mp_vacant"
                                   << "mp_strike" << Entry{"sd", "mp_vacant"};
    QTest::newRow("set by a vote, no gametype") << kTwice << "map mp_vacant"
                                                << "mp_backlot" << Entry{"dm", "mp_vacant"};
    QTest::newRow("set by a vote, current map not listed") << kTwice << "map mp_vacant"
                                                           << "mp_x" << Entry{"", "mp_vacant"};
    // Words but no map left: the engine restarts the current map, with the
    // gametype they set.
    QTest::newRow("gametype left over") << "gametype war map mp_a gametype dm"
                                        << " gametype dm"
                                        << "mp_a" << Entry{"dm", "mp_a"};
    QTest::newRow("map keyword at the end") << "gametype war map mp_a map"
                                            << " map"
                                            << "mp_a" << Entry{"war", "mp_a"};
    QTest::newRow("no rotation") << ""
                                 << ""
                                 << "mp_a" << Entry{};
}

void tst_NextMapNotice::nextMapFromTheRotationState() {
    QFETCH(QString, rotation);
    QFETCH(QString, remaining);
    QFETCH(QString, current);
    QFETCH(Entry, next);
    const auto got =
        NextMap(rotation, remaining.isNull() ? std::nullopt : std::optional<QString>(remaining), current);
    QCOMPARE(got.has_value(), !next.map.isEmpty());
    if (got) QCOMPARE(*got, next);
}

void tst_NextMapNotice::entries() {
    // Every map is an entry, a map listed twice twice; a gametype set
    // before the first map holds for it and the maps that follow.
    QCOMPARE(Entries("map mp_a gametype sd map mp_b map mp_a gametype dm map mp_c"),
             (QList<Entry>{{"dm", "mp_a"}, {"sd", "mp_b"}, {"sd", "mp_a"}, {"dm", "mp_c"}}));
    // The word after a keyword is its word, whatever it reads.
    QCOMPARE(Entries("map gametype gametype map map mp_x"),
             (QList<Entry>{{"map", "gametype"}, {"map", "mp_x"}}));
}

void tst_NextMapNotice::wordsAsTheEngineSplitsThem_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("rotation");
    QTest::addColumn<QList<Entry>>("entries");
    // CoD4X ends a word only at a blank or ";": "gametype<tab>war" is one
    // word, which the server passes over. id Tech 3 and the engines after
    // it end one at every character up to the blank.
    const QString tab = "gametype dm map mp_a gametype\twar map mp_b";
    QTest::newRow("CoD4X: a tab is part of a word")
        << "cod4" << tab << QList<Entry>{{"dm", "mp_a"}, {"dm", "mp_b"}};
    QTest::newRow("id Tech 3: a tab ends a word")
        << "cod2" << tab << QList<Entry>{{"dm", "mp_a"}, {"war", "mp_b"}};
    // CoD4X (Com_ParseGetToken) ends a word at ";" but looks for the next
    // one from the next blank on: "dm;map" gives "dm" and passes "map" over,
    // so the maps' words stand where a keyword should, and the server
    // passes them over as broken.
    const QString semicolons = "gametype dm;map mp_a;gametype war;map mp_b";
    QTest::newRow("CoD4X: a \";\" without a blank") << "cod4" << semicolons << QList<Entry>{};
    QTest::newRow("CoD4X: \";\" without a blank, the map after it lost")
        << "cod4"
        << "gametype war;map mp_crash;map mp_bog" << QList<Entry>{};
    QTest::newRow("CoD4X: \";\" and a blank")
        << "cod4"
        << "gametype war; map mp_crash; map mp_bog" << QList<Entry>{{"war", "mp_crash"}, {"war", "mp_bog"}};
    QTest::newRow("CoD4X: a keyword needs its blank")
        << "cod4"
        << "gametype war map;mp_crash map mp_bog" << QList<Entry>{{"war", "mp_bog"}};
    QTest::newRow("id Tech 3: a \";\" is part of a word") << "cod" << semicolons << QList<Entry>{};
}

void tst_NextMapNotice::wordsAsTheEngineSplitsThem() {
    QFETCH(QString, game);
    QFETCH(QString, rotation);
    QFETCH(QList<Entry>, entries);
    QCOMPARE(Entries(rotation, Games::ByCode(game).rotationWords), entries);
}

void tst_NextMapNotice::announcements() {
    const Entry e{"dm", "mp_backlot"};
    QCOMPARE(Announcement(e, true), QString::fromLatin1(kPlainSay));
    QCOMPARE(Announcement(e, false), QString("say \"^7CoD VN 13 ^4|| Next map^4: ^7mp_backlot ^4(^7DM^4)\""));
    // Without a gametype the map stands alone.
    const Entry mapOnly{"", "mp_b"};
    QCOMPARE(Announcement(mapOnly, true), QString("say \"^4Next map^4: ^7mp_b\""));
    QCOMPARE(Announcement(mapOnly, false), QString("say \"^7CoD VN 13 ^4|| Next map^4: ^7mp_b\""));
}

void tst_NextMapNotice::plainWords() {
    for (const char* word : {"mp_crash", "mp-x.2", "DM"})
        QVERIFY2(PlainWord(word), word);
    for (const char* word : {"", "mp_x\";quit", "mp x", "mp\x01"})
        QVERIFY2(!PlainWord(word), word);
    QVERIFY(Sayable({"war", "mp_crash"}));
    QVERIFY(Sayable({"", "mp_crash"}));
    QVERIFY(!Sayable({"war", ""}));
    QVERIFY(!Sayable({"w;quit", "mp_crash"}));
    QVERIFY(!Sayable({"war", "mp_x\";quit"}));
}

void tst_NextMapNotice::intervals_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("rewrite");
    QTest::newRow("ten") << "10" << 10 << false;
    QTest::newRow("two minutes") << " 120 " << 120 << false;
    QTest::newRow("five") << "5" << 60 << true;
    QTest::newRow("no number") << "abc" << 60 << true;
    QTest::newRow("empty") << "" << 60 << true;
}

void tst_NextMapNotice::intervals() {
    QFETCH(QString, stored);
    QFETCH(int, seconds);
    QFETCH(bool, rewrite);
    const Interval i = ReadInterval(stored);
    QCOMPARE(i.seconds, seconds);
    QCOMPARE(i.rewrite, rewrite);
}

void tst_NextMapNotice::cycleAsksThenAnnounces_data() {
    QTest::addColumn<QString>("game");
    QTest::newRow("cod4") << "cod4";
    QTest::newRow("cod7") << "cod7";
}

void tst_NextMapNotice::cycleAsksThenAnnounces() {
    QFETCH(QString, game);
    Notice n(game);
    n.w->Features().nextMapNotice->StartNextMapNotice(5);
    QVERIFY(n.w->Features().nextMapNotice->tmrNextMapNotify.isActive());
    QCOMPARE(n.w->Features().nextMapNotice->pbNextMapNotify->maximum(), 10);
    QCOMPARE(n.w->Features().nextMapNotice->pbNextMapNotify->value(), 5);
    const QList<QByteArray> first = n.ticks(5);
    QCOMPARE(first, (QList<QByteArray>{"sv_maprotation", "sv_maprotationcurrent", "mapname", "", kPlainSay}));
    QCOMPARE(n.w->Features().nextMapNotice->pbNextMapNotify->value(), 0);
    // Then every ten ticks.
    const QList<QByteArray> second = n.ticks(10);
    QCOMPARE(second.mid(5),
             (QList<QByteArray>{"sv_maprotation", "sv_maprotationcurrent", "mapname", "", kPlainSay}));
    QCOMPARE(second.first(5), (QList<QByteArray>{"", "", "", "", ""}));
    // On the notice's own socket, in the game's form; nothing on the console.
    for (const FakeGameServer::Received& r : n.f.server.received()) {
        QVERIFY(r.rcon);
        QCOMPARE(r.cod7Form, game == "cod7");
        QCOMPARE(r.password, QByteArray("secret"));
    }
    QVERIFY(n.w->Features().txtConsole->toPlainText().isEmpty());
}

void tst_NextMapNotice::cycleAnnouncesTheNextEntry_data() {
    QTest::addColumn<QByteArray>("rotation");
    QTest::addColumn<QByteArray>("current");
    QTest::addColumn<QByteArray>("say");
    const QByteArray war = "gametype war map mp_crash map mp_backlot map mp_strike";
    QTest::newRow("first") << war << QByteArray("mp_crash")
                           << QByteArray("say \"^4Next map^4: ^7mp_backlot ^4(^7WAR^4)\"");
    QTest::newRow("second") << war << QByteArray("mp_backlot")
                            << QByteArray("say \"^4Next map^4: ^7mp_strike ^4(^7WAR^4)\"");
    QTest::newRow("last") << war << QByteArray("mp_strike")
                          << QByteArray("say \"^4Next map^4: ^7mp_crash ^4(^7WAR^4)\"");
    QTest::newRow("not listed") << war << QByteArray("mp_other")
                                << QByteArray("say \"^4Next map^4: ^7mp_crash ^4(^7WAR^4)\"");
    QTest::newRow("two gametypes") << QByteArray("gametype war map mp_crash gametype dm map mp_backlot")
                                   << QByteArray("mp_crash") << kPlainSay;
    QTest::newRow("map before the first gametype")
        << QByteArray("map mp_a gametype dm map mp_b") << QByteArray("mp_b")
        << QByteArray("say \"^4Next map^4: ^7mp_a ^4(^7DM^4)\"");
    QTest::newRow("no gametype") << QByteArray("map mp_a map mp_b") << QByteArray("mp_a")
                                 << QByteArray("say \"^4Next map^4: ^7mp_b\"");
    QTest::newRow("keywords in any case")
        << QByteArray("GameType war MAP mp_bigmap map MP_Crash") << QByteArray("mp_crash")
        << QByteArray("say \"^4Next map^4: ^7mp_bigmap ^4(^7WAR^4)\"");
}

void tst_NextMapNotice::cycleAnnouncesTheNextEntry() {
    QFETCH(QByteArray, rotation);
    QFETCH(QByteArray, current);
    QFETCH(QByteArray, say);
    Notice n;
    n.f.server.on("sv_maprotation", "\"sv_mapRotation\" is: \"" + rotation + "^7\" default: \"\"\n");
    n.f.server.on("mapname", "\"mapname\" is: \"" + current + "^7\" default: \"\"\n");
    n.w->Features().nextMapNotice->StartNextMapNotice(5);
    QCOMPARE(n.ticks(5), (QList<QByteArray>{"sv_maprotation", "sv_maprotationcurrent", "mapname", "", say}));
    QVERIFY(n.w->Features().nextMapNotice->tmrNextMapNotify.isActive());
}

void tst_NextMapNotice::cycleFollowsTheRotationState_data() {
    QTest::addColumn<QByteArray>("current");
    QTest::addColumn<QList<FakeGameServer::Reply>>("remaining"); // the answers to sv_maprotationcurrent
    QTest::addColumn<QByteArray>("say");                         // empty: nothing said
    const auto var = [](const QByteArray& value) {
        return QList<FakeGameServer::Reply>{
            {"\"sv_mapRotationCurrent\" is:\"" + value + "^7\" default:\"^7\"\n"}};
    };
    const auto say = [](const char* map, const char* gametype) {
        return QByteArray("say \"^4Next map^4: ^7") + map + " ^4(^7" + gametype + "^4)\"";
    };
    QTest::newRow("1st") << QByteArray("mp_crash")
                         << var(" map mp_strike gametype dm map mp_crash map mp_backlot")
                         << say("mp_strike", "WAR");
    QTest::newRow("2nd") << QByteArray("mp_strike") << var(" gametype dm map mp_crash map mp_backlot")
                         << say("mp_crash", "DM");
    QTest::newRow("3rd") << QByteArray("mp_crash") << var(" map mp_backlot") << say("mp_backlot", "DM");
    QTest::newRow("4th") << QByteArray("mp_backlot") << var("") << say("mp_crash", "WAR");
    // An engine without the variable: the position in the rotation.
    QTest::newRow("unknown variable")
        << QByteArray("mp_crash")
        << QList<FakeGameServer::Reply>{{"Unknown command \"sv_maprotationcurrent\"\n"}}
        << say("mp_strike", "WAR");
    // No answer: no guess goes to the players.
    QTest::newRow("silent") << QByteArray("mp_crash") << QList<FakeGameServer::Reply>{} << QByteArray();
}

void tst_NextMapNotice::cycleFollowsTheRotationState() {
    QFETCH(QByteArray, current);
    QFETCH(QList<FakeGameServer::Reply>, remaining);
    QFETCH(QByteArray, say);
    Notice n;
    n.f.server.on("sv_maprotation", "\"sv_mapRotation\" is:\"" + kTwice.toLatin1() + "^7\" default:\"^7\"\n");
    n.f.server.on("sv_maprotationcurrent", remaining);
    n.f.server.on("mapname", "\"mapname\" is:\"" + current + "^7\" default:\"^7\"\n");
    n.w->Features().nextMapNotice->StartNextMapNotice(5);
    const QList<QByteArray> got = n.ticks(5);
    QCOMPARE(got.first(2), (QList<QByteArray>{"sv_maprotation", "sv_maprotationcurrent"}));
    QCOMPARE(got.last(), say);
    QVERIFY(n.w->Features().nextMapNotice->tmrNextMapNotify.isActive());
}

void tst_NextMapNotice::cycleSplitsTheRotationAsItsEngine_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QByteArray>("say");
    // A tab inside "gametype<tab>war": CoD4X passes the word over and the
    // next map plays the gametype before it; id Tech 3 reads war.
    QTest::newRow("CoD4X") << "cod4" << QByteArray("say \"^4Next map^4: ^7mp_backlot ^4(^7DM^4)\"");
    QTest::newRow("id Tech 3") << "cod2" << QByteArray("say \"^4Next map^4: ^7mp_backlot ^4(^7WAR^4)\"");
}

void tst_NextMapNotice::cycleSplitsTheRotationAsItsEngine() {
    QFETCH(QString, game);
    QFETCH(QByteArray, say);
    Notice n(game);
    n.f.server.on(
        "sv_maprotation",
        "\"sv_mapRotation\" is:\"gametype dm map mp_crash gametype\twar map mp_backlot^7\" default:\"^7\"\n");
    n.w->Features().nextMapNotice->StartNextMapNotice(5);
    QCOMPARE(n.ticks(5).last(), say);
}

void tst_NextMapNotice::taggedAnnouncementWithoutTheKey() {
    Notice n;
    modINIFile::WriteIniValue(n.f.home.file("Preferences.ini"), "Messages", "IngameMessOnAuto", "");
    n.w->Features().nextMapNotice->StartNextMapNotice(5);
    QCOMPARE(n.ticks(5).last(), QByteArray("say \"^7CoD VN 13 ^4|| Next map^4: ^7mp_backlot ^4(^7DM^4)\""));
}

void tst_NextMapNotice::rotationInTwoDatagrams() {
    Notice n;
    const qsizetype half = 40;
    n.f.server.on("sv_maprotation", QList<FakeGameServer::Reply>{{kRotationAnswer.left(half)},
                                                                 {kRotationAnswer.mid(half), 50}});
    n.w->Features().nextMapNotice->StartNextMapNotice(5);
    QCOMPARE(n.ticks(5).last(), kPlainSay);
}

void tst_NextMapNotice::eventPrintsBeforeEachAnswer_data() {
    QTest::addColumn<QByteArray>("event");
    QTest::newRow("a PunkBuster line with a quoted name") << RealReplies::kPunkBusterJoin;
    QTest::newRow("a chat line with quotes") << RealReplies::kQuotedChat;
}

// The server prints its events into whatever rcon command runs: each
// answer after such a print still says the next map.
void tst_NextMapNotice::eventPrintsBeforeEachAnswer() {
    QFETCH(QByteArray, event);
    Notice n;
    n.f.server.on("sv_maprotation", event + kRotationAnswer);
    n.f.server.on("sv_maprotationcurrent",
                  event + "\"sv_mapRotationCurrent\" is:\" gametype dm map mp_backlot^7\" default:\"^7\"\n");
    n.f.server.on("mapname", event + kMapAnswer);
    n.w->Features().nextMapNotice->StartNextMapNotice(5);
    QCOMPARE(n.ticks(5),
             (QList<QByteArray>{"sv_maprotation", "sv_maprotationcurrent", "mapname", "", kPlainSay}));
}

void tst_NextMapNotice::cutAnswerSaysNothing_data() {
    QTest::addColumn<QByteArray>("variable");               // whose answer the server cut
    QTest::addColumn<QList<QByteArray>>("after");           // the prints after the answer
    QTest::addColumn<QList<FakeGameServer::Reply>>("rest"); // the answer to sv_maprotationcurrent
    QTest::addColumn<QList<QByteArray>>("asked");
    const auto restOf = [](const QByteArray& value) {
        return EnginePrints::Answer(EnginePrints::Form::Cod4x, "sv_mapRotationCurrent", value);
    };
    const QList<QByteArray> all{"sv_maprotation", "sv_maprotationcurrent", "mapname", "", ""};
    // A leaving player's name stands unquoted at the end of PunkBuster's
    // line; one who named himself Evil^7" makes it end as a value does.
    const QByteArray evil = "^3PunkBuster Server: Lost Connection (slot #6) 10.0.0.8:28960 "
                            "0123456789abcdef0123456789abcdef(-) Evil^7\"\n";
    const QByteArray chat = "Evil^7: mp_bog\" default: \"x\"\n";
    QTest::newRow("the rotation, a quoted name after it, an empty rest")
        << QByteArray("sv_maprotation") << QList<QByteArray>{RealReplies::kPunkBusterJoin} << restOf("")
        << all;
    QTest::newRow("the rotation, a name ending Evil^7\" after it, an empty rest")
        << QByteArray("sv_maprotation") << QList<QByteArray>{evil} << restOf("") << all;
    QTest::newRow("the rotation, a chat line ending as a default after it, an engine without a rest")
        << QByteArray("sv_maprotation") << QList<QByteArray>{chat}
        << QList<FakeGameServer::Reply>{{"Unknown command \"sv_maprotationcurrent\"\n"}} << all;
    QTest::newRow("what is left of it")
        << QByteArray("sv_maprotationcurrent") << QList<QByteArray>{evil} << QList<FakeGameServer::Reply>{}
        << QList<QByteArray>{"sv_maprotation", "sv_maprotationcurrent", "", "", ""};
}

// A rotation of 1,500 characters cut by CoD4X's 1 KB print buffer, prints
// that name players after it in the next datagram: the words at the cut may
// be a shortened map name, so without a rest to go by the cycle says
// nothing, and the notice goes on.
void tst_NextMapNotice::cutAnswerSaysNothing() {
    QFETCH(QByteArray, variable);
    QFETCH(QList<QByteArray>, after);
    QFETCH(QList<FakeGameServer::Reply>, rest);
    QFETCH(QList<QByteArray>, asked);
    Notice n;
    QByteArray rotation = "gametype war map mp_crash gametype dm map mp_backlot";
    for (int i = 0; rotation.size() < 1500; ++i)
        rotation += " map mp_custom" + QByteArray::number(i);
    const QByteArray name = variable == "sv_maprotation" ? "sv_mapRotation" : "sv_mapRotationCurrent";
    n.f.server.on(variable,
                  EnginePrints::Answer(EnginePrints::Form::Cod4x, name, rotation.left(1500), {}, after));
    if (variable == "sv_maprotation") n.f.server.on("sv_maprotationcurrent", rest);
    n.w->Features().nextMapNotice->StartNextMapNotice(5);
    QCOMPARE(n.ticks(5), asked);
    QVERIFY(n.w->Features().nextMapNotice->tmrNextMapNotify.isActive());
    QCOMPARE(n.profileKey("NextMapNotify"), QString("1"));
}

void tst_NextMapNotice::theRestDecidesWhateverTheRotationsLength_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<QByteArray>("rest");
    QTest::addColumn<QByteArray>("say");
    for (const EnginePrints::FormRow& row : EnginePrints::Forms()) {
        // The rest names its gametype: that is the next map's.
        QTest::newRow(QByteArray(row.name) + ", the rest with a gametype")
            << int(row.form) << QByteArray(" gametype dm map mp_bog map mp_crash")
            << QByteArray("say \"^4Next map^4: ^7mp_bog ^4(^7DM^4)\"");
        // It names none: the current map's entry in what arrived of the
        // rotation says the gametype in force.
        QTest::newRow(QByteArray(row.name) + ", the rest without one")
            << int(row.form) << QByteArray(" map mp_strike gametype dm map mp_bog")
            << QByteArray("say \"^4Next map^4: ^7mp_strike ^4(^7WAR^4)\"");
    }
}

// A rotation longer than the print buffer (35 to 60 maps) with the engine's
// rest of it whole: the engine loads from the rest, and so the notice names
// the rest's map, in every engine's form, with a player named Evil^7" after
// the cut.
void tst_NextMapNotice::theRestDecidesWhateverTheRotationsLength() {
    QFETCH(int, form);
    QFETCH(QByteArray, rest);
    QFETCH(QByteArray, say);
    const auto f = EnginePrints::Form(form);
    Notice n;
    QByteArray rotation = "gametype war map mp_crash gametype dm map mp_backlot";
    for (int i = 0; rotation.size() < 1500; ++i)
        rotation += " map mp_custom" + QByteArray::number(i);
    const QByteArray evil = "^3PunkBuster Server: Lost Connection (slot #6) 10.0.0.8:28960 x(-) Evil^7\"\n";
    n.f.server.on("sv_maprotation",
                  EnginePrints::Answer(f, "sv_mapRotation", rotation.left(1500), {}, {evil}));
    n.f.server.on("sv_maprotationcurrent", EnginePrints::Answer(f, "sv_mapRotationCurrent", rest));
    n.f.server.on("mapname", EnginePrints::Answer(f, "mapname", "mp_crash"));
    n.w->Features().nextMapNotice->StartNextMapNotice(5);
    QCOMPARE(n.ticks(5), (QList<QByteArray>{"sv_maprotation", "sv_maprotationcurrent", "mapname", "", say}));
}

void tst_NextMapNotice::everyEngineFormIsAnnounced_data() {
    QTest::addColumn<int>("form");
    for (const EnginePrints::FormRow& row : EnginePrints::Forms())
        QTest::newRow(row.name) << int(row.form);
}

// Each engine answers in its own form (CoD4X with the variables'
// descriptions as info): the notice reads the rotation, its rest and the
// current map, and names the next map.
void tst_NextMapNotice::everyEngineFormIsAnnounced() {
    QFETCH(int, form);
    const auto f = EnginePrints::Form(form);
    Notice n;
    n.f.server.on("sv_maprotation", EnginePrints::Answer(f, "sv_mapRotation", kTwice.toLatin1()));
    n.f.server.on("sv_maprotationcurrent", EnginePrints::Answer(f, "sv_mapRotationCurrent",
                                                                " gametype dm map mp_crash map mp_backlot"));
    n.f.server.on("mapname", EnginePrints::Answer(f, "mapname", "mp_strike"));
    n.w->Features().nextMapNotice->StartNextMapNotice(5);
    QCOMPARE(n.ticks(5).last(), QByteArray("say \"^4Next map^4: ^7mp_crash ^4(^7DM^4)\""));
}

// The rest's answer lost, and prints of other events came instead: no
// answer, so nothing is said (a guess from the current map's place in a
// rotation that lists it twice could name the wrong map).
void tst_NextMapNotice::aRestLostBehindPrintsSaysNothing() {
    Notice n;
    n.f.server.on("sv_maprotation",
                  EnginePrints::Answer(EnginePrints::Form::Cod4x, "sv_mapRotation", kTwice.toLatin1()));
    n.f.server.on("sv_maprotationcurrent", QList<FakeGameServer::Reply>{{RealReplies::kPunkBusterLeft +
                                                                         RealReplies::kPunkBusterJoin}});
    n.f.server.on("mapname", EnginePrints::Answer(EnginePrints::Form::Cod4x, "mapname", "mp_crash"));
    n.w->Features().nextMapNotice->StartNextMapNotice(5);
    QCOMPARE(n.ticks(5), (QList<QByteArray>{"sv_maprotation", "sv_maprotationcurrent", "", "", ""}));
    QVERIFY(n.w->Features().nextMapNotice->tmrNextMapNotify.isActive());
}

void tst_NextMapNotice::aLateAnswerStillAnnouncesItsCycle_data() {
    QTest::addColumn<int>("inTime");             // seconds whose answers come within them
    QTest::addColumn<int>("early");              // seconds that come before the last read's answer
    QTest::addColumn<QList<QByteArray>>("then"); // the notice's command at each second after
    // The rotation's answer comes after the second that reads it: the cycle
    // goes on from the answer.
    QTest::newRow("rotation") << 0 << 2 << QList<QByteArray>{"mapname", "", kPlainSay};
    // The current map's answer comes after the cycle's last second: the
    // notice goes when it is in.
    QTest::newRow("current map") << 2 << 3 << QList<QByteArray>{kPlainSay};
}

void tst_NextMapNotice::aLateAnswerStillAnnouncesItsCycle() {
    QFETCH(int, inTime);
    QFETCH(int, early);
    QFETCH(QList<QByteArray>, then);
    Notice n;
    n.w->Features().nextMapNotice->StartNextMapNotice(5);
    n.ticks(inTime);
    // Seconds that pass before the server's answer to the first of them is in.
    for (int i = 0; i < early; ++i)
        n.w->Features().nextMapNotice->tmrNextMapNotify_Timer();
    QCOMPARE(n.ticks(int(then.size())), then);
    // Each read was asked once: a late answer is no silence.
    for (const char* read : {"sv_maprotation", "sv_maprotationcurrent", "mapname"})
        QCOMPARE(n.f.server.commands().count(read), 1);
}

void tst_NextMapNotice::mapNameCutAtItsColourCode_data() {
    QTest::addColumn<bool>("cut");
    QTest::newRow("whole") << false;
    QTest::newRow("three datagrams") << true;
}

// The current map's answer whole, or cut inside its line and between a
// colour code's "^" and its digit: the notice reads the same.
void tst_NextMapNotice::mapNameCutAtItsColourCode() {
    QFETCH(bool, cut);
    Notice n;
    QList<FakeGameServer::Reply> replies{{kMapAnswer}};
    if (cut) {
        const qsizetype inLine = kMapAnswer.indexOf("mp_") + 3;
        const qsizetype inCode = kMapAnswer.indexOf("^7") + 1;
        replies = {
            {kMapAnswer.left(inLine)}, {kMapAnswer.mid(inLine, inCode - inLine)}, {kMapAnswer.mid(inCode)}};
    }
    n.f.server.on("mapname", replies);
    n.w->Features().nextMapNotice->StartNextMapNotice(5);
    QCOMPARE(n.ticks(3).last(), QByteArray("mapname"));
    QCOMPARE(n.w->Features().nextMapNotice->sNextMapReply.join(QString()),
             QString("\"mapname\" is: \"mp_crash^7\" default: \"\"\r\n"));
    QCOMPARE(n.ticks(2).last(), kPlainSay);
    QCOMPARE(n.w->Features().nextMapNotice->sNextMapCurrent, QString("mp_crash"));
}

void tst_NextMapNotice::emptyRotationSwitchesTheNoticeOff_data() {
    QTest::addColumn<QByteArray>("rotation");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("gametype without a map") << QByteArray("gametype war");
    QTest::newRow("unknown words") << QByteArray("sv_x 1 mapname");
}

void tst_NextMapNotice::emptyRotationSwitchesTheNoticeOff() {
    QFETCH(QByteArray, rotation);
    Notice n;
    n.f.server.on("sv_maprotation", "\"sv_mapRotation\" is: \"" + rotation + "\" default: \"\"\n");
    n.w->Features().nextMapNotice->StartNextMapNotice(5);
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    n.ticks(2);
    QCOMPARE(
        prompts.last().text,
        QString(
            "The server doesn't have a map rotation set up.\r\nNext map notification will be turned off."));
    QCOMPARE(n.profileKey("NextMapNotify"), QString("0"));
    QVERIFY(!n.w->Features().nextMapNotice->tmrNextMapNotify.isActive());
    QCOMPARE(n.w->Features().nextMapNotice->pbNextMapNotify->value(), 0);
}

void tst_NextMapNotice::silentServerAnnouncesNothingAndAsksAgain() {
    Notice n;
    n.f.server.on("sv_maprotation", QList<FakeGameServer::Reply>{});
    n.w->Features().nextMapNotice->StartNextMapNotice(5);
    const QList<QByteArray> got = n.ticks(15);
    QCOMPARE(got.count("sv_maprotation"), 2);
    QVERIFY(!got.contains(kPlainSay));
    QCOMPARE(n.profileKey("NextMapNotify"), QString("1"));
    QVERIFY(n.w->Features().nextMapNotice->tmrNextMapNotify.isActive());
    // Answered again: the next cycle announces.
    n.f.server.on("sv_maprotation", kRotationAnswer);
    QCOMPARE(n.ticks(10).last(), kPlainSay);
}

void tst_NextMapNotice::unsafeMapIsNotSaid_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QByteArray>("map"); // one word as the game's engine splits the rotation
    QTest::newRow("id Tech 3, a \";\" inside") << "cod2" << QByteArray("mp_x;quit");
    QTest::newRow("CoD4X, a tab inside") << "cod4" << QByteArray("mp_x\tquit");
}

void tst_NextMapNotice::unsafeMapIsNotSaid() {
    QFETCH(QString, game);
    QFETCH(QByteArray, map);
    Notice n(game);
    n.f.server.on("sv_maprotation", "\"sv_mapRotation\" is: \"gametype war map mp_crash gametype dm map " +
                                        map + "\" default: \"\"\n");
    n.w->Features().nextMapNotice->StartNextMapNotice(5);
    const QList<QByteArray> got = n.ticks(5);
    QCOMPARE(got.first(4), (QList<QByteArray>{"sv_maprotation", "sv_maprotationcurrent", "mapname", ""}));
    QCOMPARE(got.last(), QByteArray());
}

void tst_NextMapNotice::badIntervalBecomesAMinute_data() {
    QTest::addColumn<QString>("stored"); // null: no key
    QTest::newRow("five") << "5";
    QTest::newRow("no number") << "abc";
    QTest::newRow("empty") << "";
    QTest::newRow("missing") << QString();
}

void tst_NextMapNotice::badIntervalBecomesAMinute() {
    QFETCH(QString, stored);
    Notice n("cod4", stored);
    n.w->Features().nextMapNotice->StartNextMapNotice(5);
    n.tick();
    QCOMPARE(n.profileKey("NextMapNotifyTime"), QString("60"));
    QCOMPARE(n.w->Features().nextMapNotice->pbNextMapNotify->maximum(), 60);
    // The cycle is a minute: the query at 56, the announcement at 60.
    const QList<QByteArray> got = n.ticks(59);
    QCOMPARE(got.indexOf("sv_maprotation"), 54);
    QCOMPARE(got.indexOf(kPlainSay), 58);
}

void tst_NextMapNotice::shortenedIntervalStartsANewCycle() {
    Notice n("cod4", "60");
    n.w->Features().nextMapNotice->StartNextMapNotice(5); // at 55 of 60
    n.profile("NextMapNotifyTime", "10");
    const QList<QByteArray> got = n.ticks(10);
    QCOMPARE(got.mid(5),
             (QList<QByteArray>{"sv_maprotation", "sv_maprotationcurrent", "mapname", "", kPlainSay}));
}

// The notice's three reads count among the window's refreshes: beside the
// console's status every second its cycle of ten seconds runs longer, the
// bar names the interval in force, and the reads and the notice come at
// the end of the longer cycle.
void tst_NextMapNotice::cycleStretchesToFitTheBudget() {
    Notice n;
    n.f.setPreference("Console", "ConsoleStatusTime", "0");
    FireTimer(n.w->Features()
                  .console->tmrConsoleStatus); // its first tick: the console's status refreshes from now on
    n.w->Features().console->tmrConsoleStatus.stop();
    n.w->Features().nextMapNotice->StartNextMapNotice(10); // at the cycle's start
    QList<QByteArray> got = n.ticks(1);
    const int cycle = n.w->Features().nextMapNotice->pbNextMapNotify->maximum();
    QVERIFY2(cycle > 10, qPrintable(QString::number(cycle)));
    QVERIFY(n.w->WindowBar()->Shown());
    QVERIFY2(
        n.w->WindowBar()->Text().contains(QString("the next-map notice refreshes every %1 s").arg(cycle)),
        qPrintable(n.w->WindowBar()->Text()));
    got += n.ticks(cycle - 1);
    QList<QByteArray> expected(cycle - 5);
    expected << "sv_maprotation"
             << "sv_maprotationcurrent"
             << "mapname"
             << "" << kPlainSay;
    QCOMPARE(got, expected);
    // Stopped, it takes no share: the bar no longer names it.
    n.w->Features().nextMapNotice->Stop();
    QVERIFY2(!n.w->WindowBar()->Shown() || !n.w->WindowBar()->Text().contains("next-map"),
             qPrintable(n.w->WindowBar()->Text()));
}

void tst_NextMapNotice::withoutTheRightTheNoticeStops() {
    Notice n;
    // An Admin Control window whose file grants the notice, its notice on.
    n.f.asAdminControl("secret", "none", {"NextMapNotification=1"});
    QDir().mkpath(n.w->ProfileFolder());
    const QString settings = n.w->ProfileFolder() + "/Preferences.ini";
    modINIFile::WriteIniValue(settings, "ServerTools", "NextMapNotify", "1");
    n.w->Features().nextMapNotice->StartNextMapNotice(5);
    // The file opened again without the right: the next tick stops the notice.
    n.f.asAdminControl("secret", "none", {"NextMapNotification=0"});
    n.tick();
    QCOMPARE(modINIFile::ReadIniValue(settings, "ServerTools", "NextMapNotify", "<none>"), QString("0"));
    QVERIFY(!n.w->Features().nextMapNotice->tmrNextMapNotify.isActive());
    QCOMPARE(n.f.server.received().size(), 0);
}

void tst_NextMapNotice::disconnectStopsAndConnectRestarts() {
    Notice n;
    n.w->Features().nextMapNotice->StartNextMapNotice(5);
    n.w->Run(WindowOperation::Disconnect);
    QVERIFY(!n.w->Features().nextMapNotice->tmrNextMapNotify.isActive());
    QCOMPARE(n.w->Features().nextMapNotice->pbNextMapNotify->value(), 0);
    QCOMPARE(n.profileKey("NextMapNotify"), QString("1"));
    // The next connect starts it again, eight seconds before the end.
    const auto var = [](const char* name, const char* value) {
        return QByteArray("\"") + name + "\" is:\"" + value + "^7\" default:\"\"\n";
    };
    n.f.server.on("gamename", var("gamename", "Call of Duty 4"));
    n.f.server.on("g_password", var("g_password", ""));
    n.f.server.on("sv_punkbuster", var("sv_punkbuster", "1"));
    n.f.server.on("PB_SV_AutoSs", "PunkBuster Server: AutoSs = 1\n");
    QVERIFY(n.f.runConnect());
    QVERIFY(n.w->Features().nextMapNotice->tmrNextMapNotify.isActive());
    QCOMPARE(n.w->Features().nextMapNotice->pbNextMapNotify->value(), 2);
    n.w->Features().nextMapNotice->tmrNextMapNotify.setInterval(3600 * 1000);
    n.w->Features().nextMapNotice->tmrNextMapNotify.start();
    const QList<QByteArray> got = n.ticks(8);
    QCOMPARE(got.at(3), QByteArray("sv_maprotation"));
    QCOMPARE(got.at(7), kPlainSay);
}

QTEST_MAIN(tst_NextMapNotice)
#include "tst_NextMapNotice.moc"
