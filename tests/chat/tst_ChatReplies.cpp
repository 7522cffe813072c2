// What the chat monitor answers in game, how a call for an admin and a
// welcome read, and which server lines are joins, leaves, time-outs and
// shut-downs: the texts exact to the blank, without a window.
#include "chat/ChatReplies.h"
#include "chat/ServerNotices.h"
#include "core/Games.h"

#include <QTest>

using ChatReplies::InfoTrigger;
using ChatReplies::Reply;
using ServerNotices::Kind;

// QTest keeps table values by meta-type, so the trigger column of infoAnswers_data needs its list
// type declared here. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(QList<InfoTrigger>)
Q_DECLARE_METATYPE(QList<Reply>)

namespace {

// A reply as the tests compare it.
QStringList flat(const QList<Reply>& replies) {
    // Each reply takes two places, command then note, even when one of them is empty. Two replies
    // give four strings, and a reply without a note still leaves "" in its slot, so a missing
    // reply and an empty note can't be mistaken for each other.
    QStringList out;
    for (const Reply& r : replies)
        out << r.command << r.note;
    return out;
}

// Kind and name are joined in one string, so a leave by Bob compares as "Disconnect=Bob". An event
// without a name still shows as "Connect=", which tells it from no event at all.
QStringList flat(const QList<ServerNotices::Event>& events) {
    QStringList out;
    for (const auto& e : events)
        out << ServerNotices::RowType(e.kind) + "=" + e.name;
    return out;
}

} // namespace

// QTest calls a _data slot first and then runs the slot of the same name once for each row it
// made. The column names and types given there must match the QFETCH lines, or the row stops at
// run time.
class tst_ChatReplies : public QObject {
    Q_OBJECT
private slots:
    void infoAnswers_data();
    void infoAnswers();
    void namesNeverShapeACommand_data();
    void namesNeverShapeACommand();
    void affirmations_data();
    void affirmations();
    void welcomes_data();
    void welcomes();
    void callAdminAlertsOnePerWord_data();
    void callAdminAlertsOnePerWord();
    void callAdminBalloon();
    void serverNotices_data();
    void serverNotices();
    void connectionNote();
};

// The replies column holds what flat() returns, so an empty list means no reply at all, while ""
// in first place means a reply that says nothing in game.
void tst_ChatReplies::infoAnswers_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("noTag");
    QTest::addColumn<QList<InfoTrigger>>("triggers");
    QTest::addColumn<QStringList>("replies"); // command, note, command, note ...
    const QList<InfoTrigger> rules{{"rules", "No camping"}};
    // The built-in answer ignores case. The digits follow the colour code directly: "^412:34:56"
    // is ^4 and then the time 12:34:56 that infoAnswers passes in.
    QTest::newRow("time, any case") << "!TIME" << false << rules
                                    << QStringList{"say \"^7CoD VN 13 ^4|| ^7Current time is: ^412:34:56\"",
                                                   "-->[12:34:56] ANSWERED TIME (12:34:56)"};
    QTest::newRow("time without the tag")
        << "!Time" << true << rules
        << QStringList{"say \"^7Current time is: ^412:34:56\"", "-->[12:34:56] ANSWERED TIME (12:34:56)"};
    // The note's last bracket holds the value that was answered, here the admin's name, while the
    // first bracket holds the time as before.
    QTest::newRow("current admin") << "!currentadmin" << false << rules
                                   << QStringList{"say \"^7CoD VN 13 ^4|| ^7Admin watching: ^4Boss\"",
                                                  "-->[12:34:56] ANSWERED CURRENTADMIN (Boss)"};
    // The command is empty but the note is not: the request is logged as failed and nothing is
    // said in game. Code that sends these replies must therefore cope with an empty command.
    QTest::newRow("players: never counted")
        << "!players" << false << rules
        << QStringList{"", "-->[12:34:56] FAILED PLAYERS (Server Overview not active)"};
    QTest::newRow("test admins: no note")
        << "!test_admins" << true << rules << QStringList{"say \"^7Hold on: ^4Bob\"", ""};
    // The trigger list is empty here and in the next row, so only the built-in could answer. It
    // doesn't, because it compares the whole message: a blank in front or a word behind is enough
    // to miss.
    QTest::newRow("a blank before is no built-in")
        << " !time" << false << QList<InfoTrigger>{} << QStringList{};
    QTest::newRow("more after is no built-in")
        << "!time now" << false << QList<InfoTrigger>{} << QStringList{};
    // A trigger is stored without its "!", and the message has to hold "!" plus the trigger
    // somewhere. "is !RULES here" holds "!rules" when case is ignored. The note shows the trigger
    // in capitals.
    QTest::newRow("custom trigger anywhere, any case")
        << "is !RULES here" << false << rules
        << QStringList{"say \"^7CoD VN 13 ^4|| ^7No camping\"", "-->[12:34:56] ANSWERED CUSTOM (RULES)"};
    // The message names web first, but the list has rules first, and the answers follow the list.
    // Each match gives its own reply, so two matches fill four places.
    QTest::newRow("two custom triggers in list order")
        << "!web and !rules" << true << QList<InfoTrigger>{{"rules", "No camping"}, {"Web", "x.example"}}
        << QStringList{"say \"^7No camping\"", "-->[12:34:56] ANSWERED CUSTOM (RULES)", "say \"^7x.example\"",
                       "-->[12:34:56] ANSWERED CUSTOM (WEB)"};
    // The custom trigger "time" would match "!time" too. The single expected reply shows that once
    // a built-in has answered, the list isn't searched, so "never" is not said.
    QTest::newRow("a built-in answer leaves the list alone")
        << "!time" << true << QList<InfoTrigger>{{"time", "never"}}
        << QStringList{"say \"^7Current time is: ^412:34:56\"", "-->[12:34:56] ANSWERED TIME (12:34:56)"};
    // With nothing after it the searched text is a bare "!", which "hey!" contains. The note then
    // has empty brackets.
    QTest::newRow("an empty trigger answers every \"!\"")
        << "hey!" << true << QList<InfoTrigger>{{"", "Hi"}}
        << QStringList{"say \"^7Hi\"", "-->[12:34:56] ANSWERED CUSTOM ()"};
    QTest::newRow("no \"!\", no answer") << "rules" << true << rules << QStringList{};
}

void tst_ChatReplies::infoAnswers() {
    QFETCH(QString, message);
    QFETCH(bool, noTag);
    QFETCH(QList<InfoTrigger>, triggers);
    QFETCH(QStringList, replies);
    // Time, admin and player come in from the caller rather than from a clock or a window, which
    // is what lets the expected strings be exact.
    const auto answers = ChatReplies::InfoAnswers(
        message, {.time = "12:34:56", .admin = "Boss", .player = "Bob", .noProductTag = noTag}, triggers);
    QCOMPARE(flat(answers), replies);
}

// The input is a name in its RTF form, with backslash escapes. Each C++ literal doubles every
// backslash once more: "a\\\\b\\{c\\}" is the text a\\b\{c\}.
void tst_ChatReplies::namesNeverShapeACommand_data() {
    QTest::addColumn<QString>("rtfName");
    QTest::addColumn<QString>("inCommand");
    QTest::newRow("plain") << "Bob"
                           << "Bob";
    QTest::newRow("backslashes and braces as typed") << "a\\\\b\\{c\\}"
                                                     << "a\\\\b\\{c\\}";
    // The text is \\\{, an escaped backslash followed by an escaped brace. It has to pass
    // unchanged: pairing the backslashes differently would alter the name.
    QTest::newRow("a backslash before a brace as typed") << "\\\\\\{"
                                                         << "\\\\\\{";
    // The name sits inside a quoted say text. A quote in it would end that text early, and a
    // semicolon or a line end could begin another command, so all of them are dropped and E"ve;x
    // becomes Evex.
    QTest::newRow("quote, semicolon, line ends") << "E\"ve;x\r\n"
                                                 << "Evex";
    // The escape is \'fa, a hex byte, and "ve" after it is plain text. The command keeps the
    // escape as written instead of turning it into a character.
    QTest::newRow("a byte above 0x7F stays escaped") << "E\\'fave"
                                                     << "E\\'fave";
}

// The same raw name goes through the filter alone and then through the three builders that put a
// name into a command. A builder that skipped the filter would fail on the quote row even if
// NameForCommand itself were right.
void tst_ChatReplies::namesNeverShapeACommand() {
    QFETCH(QString, rtfName);
    QFETCH(QString, inCommand);
    QCOMPARE(ChatReplies::NameForCommand(rtfName), inCommand);
    // Every command that names a player carries the name so.
    QCOMPARE(ChatReplies::InfoAnswers("!test_admins", {.player = rtfName, .noProductTag = true}, {})
                 .value(0)
                 .command,
             "say \"^7Hold on: ^4" + inCommand + "\"");
    // An empty text picks the built-in sentence, so the name is checked where it opens the quoted
    // text, right behind the quote.
    QCOMPARE(ChatReplies::Affirmation(rtfName, "", "Boss", true),
             "Say \"" + inCommand + ", an admin will be here for you a.s.a.p.\"");
    QCOMPARE(ChatReplies::Welcome(rtfName, "", true),
             "say \"Welcome on the server " + inCommand + ". Have fun!\"");
}

// All rows use the player Bob and the admin Boss. The admin's name shows only in the tagged form,
// where it stands in the prefix; an empty text picks the built-in sentence in both forms.
void tst_ChatReplies::affirmations_data() {
    QTest::addColumn<bool>("noTag");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("command");
    QTest::newRow("untagged, own text") << true << "%pname%, hold on"
                                        << "Say \"Bob, hold on\"";
    QTest::newRow("untagged, built-in") << true << ""
                                        << "Say \"Bob, an admin will be here for you a.s.a.p.\"";
    QTest::newRow("tagged, own text") << false << "On my way, %pname%!"
                                      << "Say \"CoD VN 13^4[^7Boss^4]: ^7On my way, Bob!\"";
    QTest::newRow("tagged, built-in") << false << ""
                                      << "Say \"CoD VN 13^4[^7Boss^4]: ^7Bob, an admin will be here for you "
                                         "a.s.a.p.\"";
    // The placeholder is matched by case: %PNAME% is said as it stands and no name appears in the
    // command.
    QTest::newRow("the placeholder in capitals stays") << true << "%PNAME% wait"
                                                       << "Say \"%PNAME% wait\"";
}

void tst_ChatReplies::affirmations() {
    QFETCH(bool, noTag);
    QFETCH(QString, text);
    QFETCH(QString, command);
    QCOMPARE(ChatReplies::Affirmation("Bob", text, "Boss", noTag), command);
}

void tst_ChatReplies::welcomes_data() {
    QTest::addColumn<bool>("noTag");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("command");
    // The tagged prefix starts with ^7 and sets ^7 again before the text. Without the tag both
    // codes go, so the untagged rows begin with the text itself.
    QTest::newRow("built-in, tagged") << false << "Ann"
                                      << ""
                                      << "say \"^7CoD VN 13 ^4|| ^7Welcome on the server Ann. Have fun!\"";
    QTest::newRow("built-in, untagged") << true << "Ann"
                                        << ""
                                        << "say \"Welcome on the server Ann. Have fun!\"";
    // Every occurrence of the placeholder is filled, not just the first: "Hi %pname%, %pname%!"
    // becomes "Hi Ann, Ann!".
    QTest::newRow("own text, the name twice") << false << "Ann"
                                              << "Hi %pname%, %pname%!"
                                              << "say \"^7CoD VN 13 ^4|| ^7Hi Ann, Ann!\"";
    QTest::newRow("the placeholder in capitals stays") << true << "Ann"
                                                       << "Hi %PNAME%"
                                                       << "say \"Hi %PNAME%\"";
    // Colour codes in the name reach the game as they are. ConnectionNote treats the same name
    // differently and strips them.
    QTest::newRow("colour codes stay") << true << "^1An^2n"
                                       << "Hi %pname%"
                                       << "say \"Hi ^1An^2n\"";
    // An empty name is filled in like any other and leaves "server . Have fun!", with the blank
    // before the full stop. The welcome is still built; holding it back would be the caller's
    // task.
    QTest::newRow("no name") << true << ""
                             << ""
                             << "say \"Welcome on the server . Have fun!\"";
}

void tst_ChatReplies::welcomes() {
    QFETCH(bool, noTag);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, command);
    QCOMPARE(ChatReplies::Welcome(name, text, noTag), command);
}

void tst_ChatReplies::callAdminAlertsOnePerWord_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("alerts");
    QTest::newRow("none") << "hello" << QStringList{"admin", "help"} << 0;
    QTest::newRow("one, any case") << "ADMIN pls" << QStringList{"admin", "help"} << 1;
    // The result counts the matching words of the list, not the messages: both "Admin" and "HELP"
    // are found in "admin help!", so it is 2. Case is ignored on both sides, and a word may stand
    // anywhere in the message.
    QTest::newRow("two words, two alerts") << "admin help!" << QStringList{"Admin", "HELP"} << 2;
    // An empty string is contained in any text, so a blank entry in the list raises an alert for
    // each message. An empty list raises none, as the next row shows.
    QTest::newRow("an empty word matches all") << "hi" << QStringList{""} << 1;
    QTest::newRow("no list") << "admin" << QStringList{} << 0;
}

void tst_ChatReplies::callAdminAlertsOnePerWord() {
    QFETCH(QString, message);
    QFETCH(QStringList, words);
    QFETCH(int, alerts);
    QCOMPARE(ChatReplies::CallAdminAlerts(message, words), alerts);
}

// The balloon text breaks its line with \r\n and puts the message in single quotes, so both are
// part of what is compared.
void tst_ChatReplies::callAdminBalloon() {
    QCOMPARE(ChatReplies::CallAdminTitle(), QString("CoD Vantor 13 [Call Admin]"));
    QCOMPARE(ChatReplies::CallAdminText("Bob", "admin help"),
             QString("Bob probably needs an admin using the following message:\r\n'admin help'"));
}

void tst_ChatReplies::serverNotices_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("firstLine"); // empty: the line itself
    QTest::addColumn<QString>("announcement");
    QTest::addColumn<QStringList>("events");
    const QString map = "ANNOUNCEMENT: Loading next MAP, few seconds realtime chat delay possible!";
    // This is the start of a join line up to the name, which the rows append. It already holds
    // colons, in "PBSV:" and in the address, so the name can't be found by cutting the whole line
    // at a colon.
    const QString join = "PBSV: New Connection (slot #1) 1.2.3.4:28960 [?] ";
    // The number in the brackets picks the announcement: 0 is the next round, 1 the next map, and
    // no brackets at all means the settings. Any other number, such as 2 below, announces nothing.
    QTest::newRow("round") << "cod4"
                           << "==== shutdowngame (0) ===="
                           << ""
                           << "ANNOUNCEMENT: Loading next ROUND, few seconds realtime chat delay possible!"
                           << QStringList{};
    QTest::newRow("map, any case") << "cod4"
                                   << "x ==== ShutdownGame (1) ==== y"
                                   << "" << map << QStringList{};
    QTest::newRow("settings") << "cod4"
                              << "==== SHUTDOWNGAME ===="
                              << ""
                              << "ANNOUNCEMENT: Loading settings, few seconds realtime chat delay possible!"
                              << QStringList{};
    QTest::newRow("another number") << "cod4"
                                    << "==== ShutdownGame (2) ===="
                                    << ""
                                    << "" << QStringList{};
    // The name is what follows the colon, without the marker and the blank before it. The blank
    // after the colon stays, hence "Disconnect= ^1Bob", and so does the colour code.
    QTest::newRow("leave") << "cod4"
                           << "Server: ^1Bob EXE_DISCONNECTED"
                           << ""
                           << "" << QStringList{"Disconnect= ^1Bob"};
    QTest::newRow("leave without a colon") << "cod4"
                                           << "Bob EXE_DISCONNECTED"
                                           << ""
                                           << "" << QStringList{"Disconnect=Bob"};
    // Shut-down lines are matched in any case, but this marker only in capitals.
    QTest::newRow("the marker's case counts") << "cod4"
                                              << "Bob exe_disconnected"
                                              << ""
                                              << "" << QStringList{};
    QTest::newRow("time-out") << "cod2"
                              << "Cid EXE_TIMEDOUT"
                              << ""
                              << "" << QStringList{"Timeout=Cid"};
    // The name is the text between the quotes, and what follows the closing quote, here "(seq 0)",
    // is left out.
    QTest::newRow("join") << "cod4" << join + "\"Ann\" (seq 0)"
                          << ""
                          << "" << QStringList{"Connect=Ann"};
    // Inside the quotes, too, the part up to the colon is cut off, so "x:Bob" reads as Bob.
    QTest::newRow("join after a colon") << "cod4" << join + "\"x:Bob\""
                                        << ""
                                        << "" << QStringList{"Connect=Bob"};
    // A join without a quoted name is still a join: the event comes with an empty name instead of
    // being dropped. With only an opening quote, as in the next row, the name runs to the end of
    // the line.
    QTest::newRow("join without quotes") << "cod4" << join << ""
                                         << "" << QStringList{"Connect="};
    QTest::newRow("join with one quote") << "cod4" << join + "\"Ann"
                                         << ""
                                         << "" << QStringList{"Connect=Ann"};
    // Only cod5 names lose a leading tag in square brackets, and only if the bracket is closed:
    // "[AB]Bob" gives Bob, "[ABBob" stays whole. The cod4 row below keeps the tag, so the result
    // depends on the game passed in.
    QTest::newRow("cod5 clan tag") << "cod5" << join + "\"[AB]Bob\""
                                   << ""
                                   << "" << QStringList{"Connect=Bob"};
    QTest::newRow("cod5 bracket without end") << "cod5" << join + "\"[ABBob\""
                                              << ""
                                              << "" << QStringList{"Connect=[ABBob"};
    QTest::newRow("other games keep the tag") << "cod4" << join + "\"[AB]Bob\""
                                              << ""
                                              << "" << QStringList{"Connect=[AB]Bob"};
    QTest::newRow("cod5 leave") << "cod5"
                                << "[AB]Bob EXE_DISCONNECTED"
                                << ""
                                << "" << QStringList{"Disconnect=Bob"};
    // The byte \'fa that marks off chat text in the forged rows below can also stand inside a real
    // name. The join still counts, and the byte reads as "?" in the name.
    QTest::newRow("a genuine join whose name is a chat line") << "cod4" << join + "\"E\\'fave\""
                                                              << ""
                                                              << "" << QStringList{"Connect=E?ve"};
    // Here the escapes are decoded: \'f6 becomes ö, and the doubled backslash becomes one, giving
    // "Jörg \o/".
    QTest::newRow("join with an accent") << "cod4" << join + "\"J\\'f6rg \\\\o/\""
                                         << ""
                                         << "" << QStringList{QString::fromUtf8("Connect=Jörg \\o/")};
    QTest::newRow("leave with an accent") << "cod4"
                                          << "J\\'f6rg EXE_DISCONNECTED"
                                          << ""
                                          << "" << QStringList{QString::fromUtf8("Disconnect=Jörg")};
    // The two texts differ only by the colour code. The expected "^2Bob" shows that a leave's name
    // comes from the second text and not from the first.
    QTest::newRow("leave name from the line as read") << "cod4"
                                                      << "Bob EXE_DISCONNECTED"
                                                      << "^2Bob EXE_DISCONNECTED"
                                                      << "" << QStringList{"Disconnect=^2Bob"};
    // One line can give more than one event. Each event removes only its own marker from the name,
    // so the other marker stays in it, and the leave comes before the time-out.
    QTest::newRow("several at once") << "cod4"
                                     << "Al EXE_DISCONNECTED EXE_TIMEDOUT"
                                     << ""
                                     << ""
                                     << QStringList{"Disconnect=Al EXE_TIMEDOUT",
                                                    "Timeout=Al EXE_DISCONNECTED"};
    // What a player types after the separator is never the server's.
    QTest::newRow("forged join") << "cod4"
                                 << "Bob\\'faPBSV: New Connection \"Eve\""
                                 << ""
                                 << "" << QStringList{};
    // The marker is spelled correctly but stands behind \'fa, so it is a player's words and gives
    // no event. Otherwise a player could fake a time-out by typing the marker.
    QTest::newRow("forged time-out") << "cod4"
                                     << "Bob\\'faEXE_TIMEDOUT"
                                     << ""
                                     << "" << QStringList{};
    QTest::newRow("forged shut-down") << "cod2"
                                      << "\\'faBob: \\'fa==== ShutdownGame (1) ===="
                                      << ""
                                      << "" << QStringList{};
}

void tst_ChatReplies::serverNotices() {
    QFETCH(QString, game);
    QFETCH(QString, line);
    QFETCH(QString, firstLine);
    QFETCH(QString, announcement);
    QFETCH(QStringList, events);
    // An empty firstLine column stands for the line itself, so only the row where the two texts
    // differ has to spell out both.
    const auto notices =
        ServerNotices::Read(line, firstLine.isEmpty() ? line : firstLine, Games::ByCode(game));
    QCOMPARE(notices.announcement, announcement);
    QCOMPARE(flat(notices.events), events);
}

void tst_ChatReplies::connectionNote() {
    // The note is three lines: twenty dashes, the text, and twenty dashes again, joined by \r\n
    // with no line end after the last one.
    const QString dashes(20, '-');
    const struct {
        Kind kind;
        const char* text;
    } cases[] = {{Kind::Leave, " LEFT THE SERVER!"},
                 {Kind::Timeout, " TIMED OUT!"},
                 {Kind::Join, " JOINED THE SERVER!"}};
    // The name "^1An^2n" appears as Ann, as colour codes have no place in a note. Each text begins
    // with its own blank, which keeps it apart from the name.
    for (const auto& c : cases)
        QCOMPARE(ServerNotices::ConnectionNote("12:00:00", {c.kind, "^1An^2n"}),
                 dashes + "\r\n[12:00:00] Ann" + c.text + "\r\n" + dashes);
    // No name: two blanks after the time.
    QCOMPARE(ServerNotices::ConnectionNote("12:00:00", {Kind::Join, ""}).section("\r\n", 1, 1),
             QString("[12:00:00]  JOINED THE SERVER!"));
}

// The macro supplies main() and the application object. The .moc include after it is needed
// because the Q_OBJECT class is defined in a .cpp file; without it the meta-object code would be
// missing at link time.
QTEST_MAIN(tst_ChatReplies)
#include "tst_ChatReplies.moc"
