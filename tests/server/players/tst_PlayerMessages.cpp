// The texts of private messages and "Say" lines, and the players read from a
// console holding a "status" reply, without windows.
#include "Cod4xStatus.h"
#include "core/Games.h"
#include "server/players/PlayerMessages.h"

#include <QTest>

namespace PlayerMessages {
// Failures name the players that differ.
char* toString(const Player& p) {
    // QTest::toString allocates the text with new[] and the test framework frees it, so the
    // pointer must not refer to a local buffer. The function has to stay in Player's own
    // namespace, where the lookup by argument type finds it.
    return QTest::toString(p.slot + " | " + p.name);
}
} // namespace PlayerMessages

using PlayerMessages::Player;
using Players = QList<Player>;

namespace {

// The separator row is the only part that depends on the game; it tells the reader where the
// columns lie. Rows appended behind it must therefore be laid out for the same game.
QString head(const char* game) {
    return QStringLiteral("\n----------------------\n[12:00:00] status\n"
                          "map: mp_backlot\nnum score ping guid name lastmsg address qport rate\n") +
           QLatin1String(Games::ByCode(QLatin1String(game)).statusSeparator) + '\n';
}

const QString kJohn =
    "  3    15   48 aaaabbbbccccddddeeeeffff00003333 John Doe          0 10.1.1.3:28960   3333 25000\n";
const QString kBob =
    "  5     2  100 aaaabbbbccccddddeeeeffff00005555 ^1Bob^7          50 10.1.1.5:28960   5555 20000\n";
// The name is "0 Cool". Its leading 0 stands right after the GUID and could be taken for a column
// of its own, which would shift the name.
const QString kCool =
    " 11     0   40 aaaabbbbccccddddeeeeffff00001111 0 Cool             0 10.1.1.9:28960   1111 20000\n";
const QString kCod2Row = "  7     1   30 123456 Carl              0 1.2.3.4:28960     1234 25000\n";

// The say box's players of a CoD4X fixture: the printed names without "^7".
Players sayBoxPlayers(const QList<Cod4xStatus::Player>& fixture) {
    Players out;
    for (const auto& p : fixture)
        out.append({QString::number(p.slot), p.printed().remove("^7")});
    return out;
}

// A console that shows a reply after the command that asked for it.
QString console(const QByteArray& reply) {
    return "\n----------------------\n[12:00:00] status\n" + QString::fromLatin1(reply);
}

} // namespace

class tst_PlayerMessages : public QObject {
    Q_OBJECT
private slots:
    void colourCodes_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("code");
        // The ten known numbers must match exactly to become ^0 to ^9. Everything else passes
        // through unchanged: empty stays empty, a ready code like "^5" stays itself, and so does
        // the unknown 12345.
        const char* rows[][2] = {
            {"0", "^0"},        {"255", "^1"},      {"65280", "^2"},    {"65535", "^3"}, {"16711680", "^4"},
            {"16776960", "^5"}, {"16711935", "^6"}, {"16777215", "^7"}, {"32768", "^8"}, {"8421504", "^9"},
            {"", ""},           {"^5", "^5"},       {"12345", "12345"}};
        // A data row needs a visible name, so the row with empty input is labelled "missing".
        for (const auto& r : rows)
            QTest::newRow(r[0][0] ? r[0] : "missing") << QString(r[0]) << QString(r[1]);
    }
    void colourCodes() {
        QFETCH(QString, stored);
        QFETCH(QString, code);
        QCOMPARE(PlayerMessages::ColourCode(stored), code);
    }

    void commands() {
        // The last argument chooses the short form without the admin's name. The stored colour
        // 65280 becomes ^2 directly before the message.
        QCOMPARE(PlayerMessages::PrivateMessageCommand("7", "Max", "hello", "65280", true),
                 QString("tell 7 \"^7PM: ^2hello\""));
        // An empty colour adds no code, so the message keeps the ^7 set before "PM's:". With 255,
        // in the next call, ^1 goes between the two.
        QCOMPARE(PlayerMessages::PrivateMessageCommand("7", "Max", "hello", "", false),
                 QString("tell 7 \"^7CoD VN 13^4[^7Max^4] ^7PM's: hello\""));
        QCOMPARE(PlayerMessages::PrivateMessageCommand("7", "Max", "hello", "255", false),
                 QString("tell 7 \"^7CoD VN 13^4[^7Max^4] ^7PM's: ^1hello\""));
        // The echo is for the console and carries no colour codes. It starts with its own line
        // break, so it does not run on from the text before it, and pads the time: 9:05:03 becomes
        // 09:05:03.
        QCOMPARE(PlayerMessages::PrivateMessageEcho("Max", "hello", QTime(9, 5, 3)),
                 QString("\r\n[09:05:03] CoD VN 13[Max] PM's: hello"));
        QCOMPARE(PlayerMessages::SayCommand("Admin", "hello", false),
                 QString("Say \"^7CoD VN 13^4[^7Admin^4]: ^7hello\""));
        QCOMPARE(PlayerMessages::SayCommand("Admin", "hello", true), QString("Say \"^7hello\""));
        // An empty message still gives a complete quoted command; leaving it unsent is not decided
        // here.
        QCOMPARE(PlayerMessages::SayCommand("Admin", "", true), QString("Say \"^7\""));
    }

    void playersInConsole_data() {
        QTest::addColumn<QString>("game");
        QTest::addColumn<QString>("console");
        QTest::addColumn<Players>("players");
        // Bob's row ends his name with ^7, which is removed, while the ^1 at its start stays part
        // of the name.
        const Players johnBob{{"3", "John Doe"}, {"5", "^1Bob"}};
        QTest::newRow("names with blanks and colours") << "cod4" << head("cod4") + kJohn + kBob + "\n"
                                                       << johnBob;
        QString crlf = head("cod4") + kJohn + kBob + "\n";
        // The texts so far contain only LF, so replacing each one gives exactly one CR LF per
        // line, the head and the closing empty line included.
        crlf.replace("\n", "\r\n");
        QTest::newRow("CR LF") << "cod4" << crlf << johnBob;
        QTest::newRow("a name that starts like a score") << "cod4" << head("cod4") + kCool + "\n"
                                                         << Players{{"11", "0 Cool"}};
        QTest::newRow("no players") << "cod4" << head("cod4") + "\n" << Players{};
        QTest::newRow("empty console") << "cod4" << QString() << Players{};
        // A line of column names is not enough to start a table: without the separator row John's
        // line is no player, though it has the right shape.
        QTest::newRow("no separator: another reply's head")
            << "cod4"
            << QString("map: mp_backlot\nnum score ping guid name lastmsg address qport rate\n") + kJohn
            << Players{};
        // John's row is followed by an empty line and then another command's block. None of the
        // later lines may turn into players.
        QTest::newRow("other traffic during the wait is no player")
            << "cod4" << head("cod4") + kJohn + "\n----------------------\n[12:00:01] serverinfo\n"
            << Players{{"3", "John Doe"}};
        QTest::newRow("the game's own layout") << "cod2" << head("cod2") + kCod2Row + "\n"
                                               << Players{{"7", "Carl"}};
        // The reply's own layout decides, not the game of the window: a cod4 table is read
        // correctly although cod2 is passed. The CoD4X row on a CoD2 window below rests on the
        // same rule.
        QTest::newRow("another game's layout") << "cod2" << head("cod4") + kJohn + "\n"
                                               << Players{{"3", "John Doe"}};
        const Players byDefault = sayBoxPlayers(Cod4xStatus::kDefaultPlayers);
        const Players legacy = sayBoxPlayers(Cod4xStatus::kLegacyPlayers);
        QTest::newRow("CoD4X default layout") << "cod4" << console(Cod4xStatus::defaultReply()) << byDefault;
        QTest::newRow("CoD4X default layout on a CoD2 window")
            << "cod2" << console(Cod4xStatus::defaultReply()) << byDefault;
        QTest::newRow("CoD4X legacy layout") << "cod4" << console(Cod4xStatus::legacyReply()) << legacy;
        // Such lines are skipped one by one and do not end the table, so Bob is still read behind
        // "Total: 2".
        QTest::newRow("lines without a whole number first are no players")
            << "cod4" << head("cod4") + kJohn + "  x ZMBI y\nTotal: 2\n" + kBob + "\n"
            << johnBob;
    }
    void playersInConsole() {
        QFETCH(QString, game);
        QFETCH(QString, console);
        QFETCH(Players, players);
        // The lists are compared in order, so players must come out in the order of their rows.
        QCOMPARE(PlayerMessages::PlayersInConsole(console, game), players);
    }
};

QTEST_GUILESS_MAIN(tst_PlayerMessages)
#include "tst_PlayerMessages.moc"
