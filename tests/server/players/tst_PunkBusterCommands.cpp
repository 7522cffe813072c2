// The PunkBuster commands on one player, the multi-server GUID ban's
// datagram, reply filing and summary, and the reading of a setting's value.
#include "EnginePrints.h"
#include "core/Games.h"
#include "punkbuster/MultiServerBan.h"
#include "server/connection/rcon/RconProtocol.h"
#include "server/players/PunkBusterCommands.h"

#include <QRegularExpression>
#include <QTest>

#include <optional>

namespace {
// Checks the command texts PunkBusterCommands builds, the filing of server replies and the summary
// in MultiServerBan, and the number Rcon::SettingNumber reads out of a reply. The table-driven
// tests come in pairs: a _data slot fills named rows, and its namesake runs once per row and
// compares the result with the row's expectation. Replies are sent through
// Rcon::CleanPlayerlistReply before they are judged, and the setting tests first pass them through
// each engine's simulated print buffer. The tests share only this constant, so none depends on
// another having run.
const QString kGuid = "aaaabbbbccccddddeeeeffff00003333";
}

// Qt Test runs the private slots and takes one whose name ends in _data as the row source of its
// namesake. A QFETCH must repeat the column's name and exact type, which is checked only at run
// time.
class tst_PunkBusterCommands : public QObject {
    Q_OBJECT
private slots:
    void commands_data();
    void commands();
    void targetsAndMinutes();
    void valuesThatBreakOutAreRefused_data();
    void valuesThatBreakOutAreRefused();
    void multiServerDatagram();
    void repliesAreFiled_data();
    void repliesAreFiled();
    void summary();
    void banGoesToPunkBusterGames_data();
    void banGoesToPunkBusterGames();
    void settingValue_data();
    void settingValue();
};

// The commands are built while the rows are filled, so the test itself only compares two strings.
void tst_PunkBusterCommands::commands_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("expected");
    using namespace PunkBusterCommands;
    // The target and both texts are quoted and the minutes stand bare: Kick("3", "5", ...) puts 5
    // between them without quotes. A bar separates the two texts.
    QTest::newRow("kick slot") << Kick("3", "5", "<none>", "<none>")
                               << R"(pb_sv_Kick "3" 5 "<none>" | "<none>")";
    // The builder passes the minutes through unchecked; refusing "abc" is the work of KickMinutes.
    // An empty last text still leaves its pair of quotes.
    QTest::newRow("kick minutes as typed")
        << Kick("Bob", "abc", "camping", "") << R"(pb_sv_Kick "Bob" abc "camping" | "")";
    QTest::newRow("ban one blank") << Ban("3", "<none>", "<none>") << R"(pb_sv_Ban "3" "<none>" "<none>")";
    // The GUID and name are quoted, the address is bare. The raw string begins with the quote that
    // closes the GUID.
    QTest::newRow("guid ban") << GuidBan(kGuid, "Bob", "1.2.3.4:28960", "<none>")
                              << "pb_sv_BanGuid \"" + kGuid + R"(" "Bob" 1.2.3.4:28960 "<none>")";
    // An empty GUID keeps its place as "", so the name does not slide into the first argument.
    QTest::newRow("guid ban empty guid")
        << GuidBan("", "Bob", "1.2.3.4:28960", "x") << R"(pb_sv_BanGuid "" "Bob" 1.2.3.4:28960 "x")";
    QTest::newRow("power points") << PowerGuid(kGuid, 0, "Bob") << "PB_SV_PowerGuid " + kGuid + " 0 Bob";
}

void tst_PunkBusterCommands::commands() {
    QFETCH(QString, command);
    QFETCH(QString, expected);
    QCOMPARE(command, expected);
}

// The slot goes before the name, and with both empty there is no target. Comparing whole optionals
// tells "no value" from an empty string.
void tst_PunkBusterCommands::targetsAndMinutes() {
    using namespace PunkBusterCommands;
    QCOMPARE(Target("3", "Bob"), std::optional<QString>("3"));
    QCOMPARE(Target("", "Bob"), std::optional<QString>("Bob"));
    QCOMPARE(Target("", ""), std::optional<QString>());
    // A kick's minutes: a whole number, as it stands bare in the command.
    QCOMPARE(KickMinutes(""), std::optional<QString>());
    QCOMPARE(KickMinutes(" "), std::optional<QString>());
    QCOMPARE(KickMinutes("  "), std::optional<QString>());
    QCOMPARE(KickMinutes("0"), std::optional<QString>("0"));
    QCOMPARE(KickMinutes("15"), std::optional<QString>("15"));
    // Nothing is trimmed: a trailing blank refuses the minutes instead of being dropped.
    QCOMPARE(KickMinutes("15 "), std::optional<QString>());
    QCOMPARE(KickMinutes("1 5"), std::optional<QString>());
    QCOMPARE(KickMinutes("5.5"), std::optional<QString>());
    QCOMPARE(KickMinutes("-5"), std::optional<QString>());
    QCOMPARE(KickMinutes("abc"), std::optional<QString>());
    // The two bytes are U+0663, which Unicode counts as a digit. A check that took any Unicode
    // digit would let it into the command.
    QCOMPARE(KickMinutes(QString::fromUtf8("\xd9\xa3")), std::optional<QString>()); // an Arabic 3
}

// A quote would close a quoted argument early, a semicolon would start a second console command,
// and a line end would finish the command. The semicolon row has the form of an address, which
// GuidBan writes without quotes.
void tst_PunkBusterCommands::valuesThatBreakOutAreRefused_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("fits");
    QTest::newRow("plain") << "Bob [x]" << true;
    QTest::newRow("quote") << "Bo\"b" << false;
    QTest::newRow("semicolon") << "1.2.3.4;quit" << false;
    QTest::newRow("line feed") << "a\nb" << false;
    QTest::newRow("carriage return") << "a\rb" << false;
}

void tst_PunkBusterCommands::valuesThatBreakOutAreRefused() {
    QFETCH(QString, value);
    QFETCH(bool, fits);
    // The first two values fit, so the result hangs on the third: one unfit value refuses the
    // whole list.
    QCOMPARE(PunkBusterCommands::AllFit({"3", kGuid, value}), fits);
}

// The initializer names only GUID, name and address, and the command still ends in an empty quoted
// argument. The password stands bare between "rcon" and the command.
void tst_PunkBusterCommands::multiServerDatagram() {
    // Sent in the "rcon " form whatever the profile's game (its server's
    // game is not known to a connection that never connected).
    QCOMPARE(Rcon::BuildDatagram(
                 "pw", MultiServerBan::Command({.guid = kGuid, .name = "Bob", .address = "1.2.3.4:28960"}),
                 Rcon::FormForGame(Games::kNotConnected)),
             QByteArray("\xFF\xFF\xFF\xFFrcon pw pb_sv_BanGuid \"") + kGuid.toLatin1() +
                 "\" \"Bob\" 1.2.3.4:28960 \"\"");
}

void tst_PunkBusterCommands::repliesAreFiled_data() {
    using MultiServerBan::Answer;
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<Answer>("answer");
    // Four 0xFF bytes and the word print open a reply. The literal holds no zero byte, so the
    // constructor measures it whole.
    const QByteArray h("\xFF\xFF\xFF\xFFprint\n");
    QTest::newRow("added") << h + "PunkBuster Server: Ban Added to Ban List\n" << Answer::Completed;
    QTest::newRow("failed") << h + "PunkBuster Server: Ban Failed\n" << Answer::Failed;
    // Both lines are in one reply, and PunkBuster's own answer outranks the refusal.
    QTest::newRow("failed wins over password") << h + "PunkBuster Server: Ban Failed\nInvalid password.\n"
                                               << Answer::Failed;
    QTest::newRow("bad rcon") << h + "Invalid password.\n" << Answer::BadRcon;
    QTest::newRow("no rcon") << h + "The server must set 'rcon_password' for clients to use 'rcon'.\n"
                             << Answer::NoRcon;
    QTest::newRow("case matters") << h + "ban added to ban list\n" << Answer::Other;
    QTest::newRow("anything else") << h + "Unknown command\n" << Answer::Other;
    QTest::newRow("added, after a colour code") << h + "^3PunkBuster Server: Ban Added to Ban List\n"
                                                << Answer::Completed;
    QTest::newRow("failed, after a colour code") << h + "^3PunkBuster Server: Ban Failed\n" << Answer::Failed;
    QTest::newRow("added, 0x01 header")
        << QByteArray("\xFF\xFF\xFF\xFF\x01print\n") + "PunkBuster Server: Ban Added to Ban List\n"
        << Answer::Completed;
    // The answer is PunkBuster's own line: the same words in another print
    // (a joining player's name, a chat line, a leaving player's name at the
    // end of PunkBuster's line) answer nothing.
    const QByteArray joining = "PunkBuster Server: New Connection (slot #8) 11.22.33.44:28960 [?] ";
    QTest::newRow("a joining player named as the answer, then the ban fails")
        << h + joining + "\"Ban Added to Ban List\" (seq 12)\nPunkBuster Server: Ban Failed\n"
        << Answer::Failed;
    QTest::newRow("a joining player named as PunkBuster's line, then the ban fails")
        << h + joining +
               "\"PunkBuster Server: Ban Added to Ban List\" (seq 12)\nPunkBuster Server: Ban Failed\n"
        << Answer::Failed;
    // The line begins exactly as the answer but goes on with "^7: hi", so matching the beginning
    // of a line is not enough.
    QTest::newRow("a chat line of a player named as PunkBuster's line")
        << h + "PunkBuster Server: Ban Added to Ban List^7: hi\nPunkBuster Server: Ban Failed\n"
        << Answer::Failed;
    // Here the prefix is right and the line ends in the answer's words, but other text stands
    // between them, so matching the end is not enough either.
    QTest::newRow("a leaving player's name at the end of PunkBuster's line")
        << h + "PunkBuster Server: Lost Connection (slot #6) 10.0.0.8:28960 "
               "0123456789abcdef0123456789abcdef(-) "
               "Ban Added to Ban List\n"
        << Answer::Other;
    QTest::newRow("the answer without PunkBuster's prefix") << h + "Ban Added to Ban List\n" << Answer::Other;
    // One letter more than the answer, which a search for contained text would accept.
    QTest::newRow("the answer as part of a longer one") << h + "PunkBuster Server: Ban Added to Ban Lists\n"
                                                        << Answer::Other;
    // A lone CR separates the two lines, and blanks before it do not spoil the match. The added
    // line comes second and decides the filing.
    QTest::newRow("added, CR line ends, blanks behind")
        << h + "PunkBuster Server: Ban Failed \rPunkBuster Server: Ban Added to Ban List  \r"
        << Answer::Completed;
    // Every engine's refusal, as Rcon::RefusalIn knows them.
    const struct {
        // The refusal without a line end; the loops below add the ends.
        const char* text;
        Answer answer;
    } refusals[] = {
        {"Bad rconpassword.", Answer::BadRcon},
        {"Invalid password.", Answer::BadRcon},
        {"Bad rcon", Answer::BadRcon},
        {"No rconpassword set on the server.", Answer::NoRcon},
        {"No rconpassword set on server or password is shorter than 8 characters.", Answer::NoRcon},
        {"The server must set 'rcon_password' for clients to use 'rcon'.", Answer::NoRcon},
        {"You must log in with 'rcon login <password>' before using 'rcon'.", Answer::BadRcon},
    };
    // Seven refusals with three ends each, alone and again after an event line, make 42 rows.
    for (const auto& r : refusals) {
        // The empty end covers a refusal that stops with the datagram; its first character is the
        // terminating zero, so the row's name gets no suffix.
        for (const char* end : {"", "\n", "\r\n"})
            QTest::addRow("refusal \"%s\"%s", r.text, *end ? " + line end" : "")
                << h + r.text + end << r.answer;
        // After an event line the server printed into the reply, whatever
        // ends the lines: LF, CR LF or CR alone.
        for (const char* end : {"\n", "\r\n", "\r"})
            QTest::addRow("refusal \"%s\" after an event line, %s", r.text,
                          *end == '\n' ? "LF"
                          : end[1]     ? "CR LF"
                                       : "CR")
                << h + "Going to CS_ZOMBIE for Bravo" + end + r.text + end << r.answer;
    }
}

void tst_PunkBusterCommands::repliesAreFiled() {
    QFETCH(QByteArray, reply);
    QFETCH(MultiServerBan::Answer, answer);
    // As the connection hands the reply's one datagram on.
    QCOMPARE(MultiServerBan::Classify({Rcon::CleanPlayerlistReply(reply)}), answer);
}

// A profile counts as offline until an answer moves it. A and B leave that section, while C, filed
// as Other, is still listed there because its reply told nothing usable.
void tst_PunkBusterCommands::summary() {
    MultiServerBan::Results r;
    r.offline = QStringList{"A", "B", "C"};
    r.File(MultiServerBan::Answer::Completed, "A");
    r.File(MultiServerBan::Answer::BadRcon, "B");
    r.File(MultiServerBan::Answer::Other, "C");
    QCOMPARE(MultiServerBan::Summary(r), QString("Servers completed:\r\n-A\r\n\r\n"
                                                 "Servers failed (already banned?):\r\n<none>\r\n\r\n"
                                                 "Servers failed (offline):\r\n-C\r\n\r\n"
                                                 "Servers failed (bad rcon):\r\n-B\r\n\r\n"
                                                 "Servers failed (no rcon):\r\n<none>"));
    // Profiles of games without PunkBuster close the summary, and only then.
    r.offline << "D"
              << "E";
    // D and E are now in both lists, and the summary must show them as skipped only, not as
    // offline too.
    r.skipped = QStringList{"D", "E"};
    QCOMPARE(MultiServerBan::Summary(r), QString("Servers completed:\r\n-A\r\n\r\n"
                                                 "Servers failed (already banned?):\r\n<none>\r\n\r\n"
                                                 "Servers failed (offline):\r\n-C\r\n\r\n"
                                                 "Servers failed (bad rcon):\r\n-B\r\n\r\n"
                                                 "Servers failed (no rcon):\r\n<none>\r\n\r\n"
                                                 "Servers skipped (no PunkBuster):\r\n-D\r\n-E"));
}

void tst_PunkBusterCommands::banGoesToPunkBusterGames_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<bool>("punkBuster");
    for (const char* game : {"cod", "coduo", "cod2", "cod4", "cod5"})
        QTest::newRow(game) << QString(game) << true;
    QTest::newRow("cod6") << "cod6" << false;
    QTest::newRow("cod7") << "cod7" << false;
    // With the game unknown, a ban sent in vain is preferred to a server silently left out.
    QTest::newRow("no game: the ban is tried") << "" << true;
}

void tst_PunkBusterCommands::banGoesToPunkBusterGames() {
    QFETCH(QString, game);
    QFETCH(bool, punkBuster);
    QCOMPARE(
        MultiServerBan::HasPunkBuster({.ip = "127.0.0.1", .port = "28960", .password = "pw", .game = game}),
        punkBuster);
}

void tst_PunkBusterCommands::settingValue_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("reply");
    // An empty optional means that no number was read, which keeps it apart from a setting whose
    // value is 0.
    QTest::addColumn<std::optional<qint64>>("value");
    // Not empty: the reply is one print, made so long (in front of this
    // text) that the engine's buffer ends just after this text.
    QTest::addColumn<QString>("cutAfter");
    QTest::newRow("value with its line end") << "PB_SV_AutoSsFrom"
                                             << "PunkBuster Server: PB_SV_AutoSsFrom = 90\r\n"
                                             << std::optional<qint64>(90) << QString();
    QTest::newRow("more lines after it") << "PB_SV_AutoSsTo"
                                         << "PunkBuster Server: PB_SV_AutoSsTo = 1500\nPunkBuster Server: x"
                                         << std::optional<qint64>(1500) << QString();
    // The reader reports what the server said, 20 included; it does not hold the number to a
    // range.
    QTest::newRow("outside an up-down's range")
        << "PB_SV_AutoSsFrom"
        << "PunkBuster Server: PB_SV_AutoSsFrom = 20" << std::optional<qint64>(20) << QString();
    // The setting and number are there but the first word of PunkBuster's mark is missing, so the
    // line does not count.
    QTest::newRow("four words") << "PB_SV_AutoSsFrom"
                                << "Server: PB_SV_AutoSsFrom = 90" << std::optional<qint64>() << QString();
    QTest::newRow("no number") << "PB_SV_AutoSsFrom"
                               << "PunkBuster Server: PB_SV_AutoSsFrom = abc" << std::optional<qint64>()
                               << QString();
    QTest::newRow("empty") << "PB_SV_AutoSsFrom"
                           << "" << std::optional<qint64>() << QString();
    // PunkBuster drains its messages into the reply: the setting's own
    // line gives the value, whatever ends the lines.
    QTest::newRow("after an event line")
        << "PB_SV_AutoSsFrom"
        << "Going to CS_ZOMBIE for Bravo\nPunkBuster Server: PB_SV_AutoSsFrom = 90\n"
        << std::optional<qint64>(90) << QString();
    // 000122 is the first number in the reply, so a reader taking the first number would return
    // 122.
    QTest::newRow("after a screenshot's number, CR line ends")
        << "PB_SV_AutoSsFrom"
        << "PunkBuster Server: Auto Screenshot 000122 Requested from 2 Al\r"
           "^3PunkBuster Server: PB_SV_AutoSsFrom = 90\r"
        << std::optional<qint64>(90) << QString();
    QTest::newRow("a screenshot's number alone")
        << "PB_SV_AutoSsFrom"
        << "PunkBuster Server: Auto Screenshot 000122 Requested from 2 Al\r\n"
        << std::optional<qint64>() << QString();
    // Only the setting asked, as the first word after PunkBuster's mark: the
    // other bound's answer and a player's chosen name answer nothing.
    QTest::newRow("the other bound's line") << "PB_SV_AutoSsTo"
                                            << "PunkBuster Server: PB_SV_AutoSsFrom = 90\n"
                                            << std::optional<qint64>() << QString();
    // In "^290" the colour code is ^2 and the value 90; codes must go before the number is read,
    // or it would not come out as 90.
    QTest::newRow("any case, without PB_SV_") << "PB_SV_AutoSsFrom"
                                              << "^3PunkBuster Server: ^7autossfrom = ^290\n"
                                              << std::optional<qint64>(90) << QString();
    // The quoted name holds a complete answer with 5, but the first word after the mark is "New",
    // so 90 stands.
    QTest::newRow("a player named as an answer, after the answer")
        << "PB_SV_AutoSsFrom"
        << "PunkBuster Server: PB_SV_AutoSsFrom = 90\n"
           "PunkBuster Server: New Connection (slot #3) 10.0.0.5:28960 [?] \"PB_SV_AutoSsFrom = 5\" (seq "
           "77)\n"
        << std::optional<qint64>(90) << QString();
    QTest::newRow("a player whose name makes = the fourth word")
        << "PB_SV_AutoSsFrom"
        << "PunkBuster Server: PB_SV_AutoSsFrom = 90\nPunkBuster Server: Bob = 5 joined\n"
        << std::optional<qint64>(90) << QString();
    // A line the print buffer cut where its datagram filled: its number is
    // not whole.
    QTest::newRow("cut by the print buffer")
        << "PB_SV_AutoSsFrom"
        << "\nPunkBuster Server: PB_SV_AutoSsFrom = 90\n"
        << std::optional<qint64>() << "\nPunkBuster Server: PB_SV_AutoSsFrom = 9";
    // The cut turns 50 into 5. That line is dropped, and the whole line before it still gives 90.
    QTest::newRow("cut by the print buffer, the whole answer before it")
        << "PB_SV_AutoSsFrom"
        << "PunkBuster Server: PB_SV_AutoSsFrom = 90\nx\nPunkBuster Server: PB_SV_AutoSsFrom = 50\n"
        << std::optional<qint64>(90) << "\nPunkBuster Server: PB_SV_AutoSsFrom = 5";
}

// Runs the row once per engine form: the reply is split into prints, the prints become datagrams,
// and these are cleaned and read.
void tst_PunkBusterCommands::settingValue() {
    QFETCH(QString, setting);
    QFETCH(QString, reply);
    QFETCH(std::optional<qint64>, value);
    QFETCH(QString, cutAfter);
    // PunkBuster prints each of its lines in one print, which every engine's
    // rcon buffer sends on (EnginePrints); a print longer than the buffer
    // is cut to it.
    for (const EnginePrints::FormRow& row : EnginePrints::Forms()) {
        QList<QByteArray> prints;
        if (cutAfter.isEmpty()) {
            // CR LF comes first in the pattern so that the pair counts as one line end, not two.
            static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
            qsizetype at = 0;
            for (auto m = lineEnd.globalMatch(reply); m.hasNext();) {
                // The captured end lies behind the line end, so each print keeps its own.
                const qsizetype end = m.next().capturedEnd();
                prints << reply.mid(at, end - at).toLatin1();
                at = end;
            }
            // The rest after the last line end is a print too; an empty reply yields none.
            if (at < reply.size()) prints << reply.mid(at).toLatin1();
        } else {
            // Filled up in front of the line that is cut.
            const qsizetype at = reply.indexOf(cutAfter);
            // One byte of the buffer is kept back for the terminating zero. With 1024 bytes and
            // the first cut row, at is 0 and cutAfter has 40 characters, so 1023 - 40 = 983 fill
            // characters put the 9 on the last usable byte. The fill goes in front of cutAfter's
            // leading line feed, so it lengthens the line before and leaves the setting's line as
            // it was.
            const qsizetype fill = row.bufferBytes - 1 - (at + cutAfter.size());
            const QByteArray print =
                reply.left(at).toLatin1() + QByteArray(fill, 'x') + reply.mid(at).toLatin1();
            prints << print;
            // Makes sure that the print overflows; otherwise nothing would be cut and the row
            // would test an ordinary reply.
            QVERIFY(print.size() > row.bufferBytes - 1);
        }
        QStringList datagrams;
        for (const FakeGameServer::Reply& sent : EnginePrints::Datagrams(row.form, prints))
            datagrams << Rcon::CleanPlayerlistReply(FakeGameServer::Header() + sent.text);
        // Proves that the cut fell right behind the intended digit before the reading is judged.
        // The leading line feed is left out of the comparison.
        if (!cutAfter.isEmpty()) QVERIFY2(datagrams.first().endsWith(cutAfter.mid(1)), row.name);
        // The engine's name goes into the message because the row's tag does not tell which form
        // failed.
        QVERIFY2(Rcon::SettingNumber(datagrams, setting) == value, row.name);
    }
}

// The class is declared in a .cpp file, so moc's output has to be included after it for the
// program to link.
QTEST_MAIN(tst_PunkBusterCommands)
#include "tst_PunkBusterCommands.moc"
