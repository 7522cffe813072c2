// What a server-variable dialog decides without a window: reading listing
// and query replies, making commands, the change queue, the retrieval steps.
#include "FakeGameServer.h"
#include "RealReplies.h"
#include "core/Games.h"
#include "dialogs/engine/ServerVariables.h"
#include "dialogs/settings/frmDialogGeneral.h"
#include "server/connection/rcon/RconProtocol.h"

#include <QTest>

#include <string_view>

using namespace ServerVariables;

// Lets QTest carry a pointer to a Setting in a data column: commandsByForm_data adds such a column
// and QFETCH reads it back. The macro has to stand outside every namespace and before the first
// use of the type as a metatype.
Q_DECLARE_METATYPE(const ServerVariables::Setting*)

namespace {

// The acceptance check for check boxes, handed to ParseListReply. It answers yes when
// NumberReading yields a number for State, so "1" passes while "yes" and "2" do not.
bool isState(const QString& v) {
    return NumberReading(Reading::State, v, 0, 1).has_value();
}

} // namespace

// QTest runs each slot once per row that the slot of the same name ending in _data adds. The class
// has no fields, so the slots share no state and none relies on another having run first.
class tst_ServerVariables : public QObject {
    Q_OBJECT
private slots:
    void listReplyReadsWholeNamesOnly_data();
    void listReplyReadsWholeNamesOnly();
    void listReplyReadsTheRowsAsPrinted_data();
    void listReplyReadsTheRowsAsPrinted();
    void listReplyKeepsLastAcceptedValue();
    void queryReplyReadsOnlyTheAskedName_data();
    void queryReplyReadsOnlyTheAskedName();
    void numberReadingsRefuseWhatTheControlLacks_data();
    void numberReadingsRefuseWhatTheControlLacks();
    void commandsByForm_data();
    void commandsByForm();
    void queueKeepsFirstPositionAndRunsInOrder();
    void stoppedRunKeepsTheUnsentKeys();
    void takenKeysLeaveTheQueue();
    void numberBoxTexts_data();
    void numberBoxTexts();
    void retrievalStepsFollowTheGame_data();
    void retrievalStepsFollowTheGame();
};

// Each row is one reply, the name looked up in it and the value that must come out. The checkBox
// column decides whether isState filters the values found.
void tst_ServerVariables::listReplyReadsWholeNamesOnly_data() {
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("checkBox");
    // A QVariant keeps two outcomes apart that a plain string would merge: QVariant("") is valid
    // and means an empty value was read, while a default-made QVariant is invalid and means no
    // value was found.
    QTest::addColumn<QVariant>("expected"); // a string, or invalid for no value

    const QVariant none;
    QTest::newRow("flag columns before the name")
        << "S     A sv_hostname \"My Server\"\r\nS R   sv_maxclients \"18\"\r\n"
        << "sv_maxclients" << false << QVariant("18");
    // g_allowvote is the beginning of g_allowvotekick. This row and the next hold the pair in both
    // orders, so neither taking the first hit nor taking the last one gets through without a check
    // that the name ends there.
    QTest::newRow("longer name after the short one") << "  g_allowvote \"1\"\r\n  g_allowvotekick \"0\"\r\n"
                                                     << "g_allowvote" << true << QVariant("1");
    QTest::newRow("longer name before the short one") << "  g_allowvotekick \"0\"\r\n  g_allowvote \"1\"\r\n"
                                                      << "g_allowvote" << true << QVariant("1");
    QTest::newRow("longer name alone gives nothing")
        << "  g_allowvotekick \"0\"\r\n  g_allowvotemap \"1\"\r\n"
        << "g_allowvote" << true << none;
    // The name stands at offset 0, so there is no character before it for a word-start check to
    // look at.
    QTest::newRow("name first in the buffer") << "sv_pure \"1\"\r\nsv_fps \"20\"\r\n"
                                              << "sv_pure" << true << QVariant("1");
    QTest::newRow("unquoted value") << "sv_floodprotect 1\r\n"
                                    << "sv_floodprotect" << false << QVariant("1");
    QTest::newRow("empty quoted value") << "x\r\n g_password \"\"\r\n"
                                        << "g_password" << false << QVariant("");
    QTest::newRow("value with blanks") << " g_teamname_allies \"Red Devils\"\r\n"
                                       << "g_teamname_allies" << false << QVariant("Red Devils");
    QTest::newRow("missing name in a text box leaves it") << "S     A sv_fps \"20\"\r\n"
                                                          << "sv_reconnectlimit" << false << none;
    QTest::newRow("empty buffer") << ""
                                  << "sv_pure" << true << none;
    // Here sv_pure is a player's name in a status table. The colour code right behind it means no
    // blank or quote follows the name, so the "0" further on must not be read as a value.
    QTest::newRow("a status reply holds no value")
        << "map: mp_crash\r\nnum score ping guid name\r\n  0   10   50 abc sv_pure^7 0 1.2.3.4\r\n"
        << "sv_pure" << true << none;
    QTest::newRow("names match without case, values keep theirs")
        << "  sv_wwwBaseURL \"HTTP://Files.Local/Maps\"\r\n"
        << "sv_wwwbaseurl" << false << QVariant("HTTP://Files.Local/Maps");
    QTest::newRow("a name inside a value is no name") << " sv_hostname \"xsv_pure 1\"\r\n"
                                                      << "sv_pure" << true << none;
    QTest::newRow("name after a quote counts") << "\"sv_pure\" \"1\"\r\n"
                                               << "sv_pure" << true << QVariant("1");
    // Nothing follows the name, so a reader that steps past it to look for a blank or a quote must
    // first check that the buffer goes on.
    QTest::newRow("name at the very end gives nothing") << "x\r\nsv_pure"
                                                        << "sv_pure" << true << none;
    QTest::newRow("LF line ends") << "sv_fps 20\nsv_pure 1\n"
                                  << "sv_pure" << true << QVariant("1");
    // Three blanks stand between name and value. One is the separator and two belong to the value,
    // which gives "  x". In the quoted row below, the opening quote marks the start, so all three
    // blanks fall away.
    QTest::newRow("an unquoted value: one leading blank dropped, the next kept")
        << "sv_hostname   x\r\n"
        << "sv_hostname" << false << QVariant("  x");
    QTest::newRow("blanks before a quoted value are none of it") << "sv_hostname   \"x\"\r\n"
                                                                 << "sv_hostname" << false << QVariant("x");
    // A quoted value runs to the line's last quote: the quotes inside stay.
    QTest::newRow("inner quotes kept")
        << "S     A sv_hostname \"Say \"hi\" and set sv_hostname x\"\r\nS R   sv_maxclients \"18\"\r\n"
        << "sv_hostname" << false << QVariant("Say \"hi\" and set sv_hostname x");
    // A latched row has a second quoted text behind the value, so the line's last quote is not the
    // value's end. The value stops at the quote before "-- latched", which leaves a "b" c with its
    // inner quotes.
    QTest::newRow("inner quotes kept, latched") << "      g_motd \"a \"b\" c\" -- latched \"d\"\r\n"
                                                << "g_motd" << false << QVariant("a \"b\" c");
    QTest::newRow("a quoted name and a quoted value with a quote inside")
        << "\"sv_hostname\" \"Joe \"Q\"\"\r\n"
        << "sv_hostname" << false << QVariant("Joe \"Q\"");
    // A name another variable's value holds is no name.
    QTest::newRow("the name inside a later value does not win")
        << "  g_antilag \"1\"\r\n  g_motd \"x g_antilag 0\"\r\n"
        << "g_antilag" << false << QVariant("1");
    // The counterpart of the row above, without a genuine row for the name. With no other hit to
    // win, a match inside the value would show up directly as a timeout of 9999.
    QTest::newRow("the name inside a value alone gives nothing") << " sv_hostname \"a sv_timeout 9999\"\r\n"
                                                                 << "sv_timeout" << false << none;
    QTest::newRow("a quoted name after blanks counts") << "  \"sv_pure\" \"1\"\r\n"
                                                       << "sv_pure" << true << QVariant("1");
    // A quote that comes first on its line opens a quoted name, as in the row above. A quote after
    // other text opens a value, and with no closing quote the rest of the line still counts as
    // that value.
    QTest::newRow("a name after a lone quote that is not first is inside a value")
        << "motd \"join sv_pure 1\r\n"
        << "sv_pure" << true << none;
    QTest::newRow("the server's case, asked in another") << "  koth_spawndelay \"45\"\r\n"
                                                         << "koth_spawnDelay" << false << QVariant("45");
    // A latched variable's next value is not its value.
    QTest::newRow("latched text") << "      sv_maxclients \"20\" -- latched \"24\"\r\n"
                                  << "sv_maxclients" << false << QVariant("20");
    // Both "0" and "1" pass isState, so the acceptance check cannot weed out the latched value.
    // The parser itself has to stop before it, or the box would show 1 while the server still runs
    // with 0.
    QTest::newRow("latched switch") << "      scr_killcam \"0\" -- latched \"1\"\r\n"
                                    << "scr_killcam" << true << QVariant("0");
    QTest::newRow("latched, LF line end") << "S R    sv_pure \"1\" -- latched \"0\"\nsv_fps 20\n"
                                          << "sv_pure" << true << QVariant("1");
    // Colour codes are the value's own: a text box shows them.
    QTest::newRow("colour codes kept") << " g_teamname_allies \"^1Red\"\r\n"
                                       << "g_teamname_allies" << false << QVariant("^1Red");
    // With a bare CR as the line end, a parser that splits at LF alone would see one long line,
    // and sv_maxclients would stand behind the quotes of sv_hostname.
    QTest::newRow("CR line ends") << "S     A sv_hostname \"My Server\"\rS R   sv_maxclients \"18\"\r"
                                  << "sv_maxclients" << false << QVariant("18");
}

void tst_ServerVariables::listReplyReadsWholeNamesOnly() {
    QFETCH(QString, buffer);
    QFETCH(QString, name);
    QFETCH(bool, checkBox);
    QFETCH(QVariant, expected);
    // An empty std::function means no acceptance check, as for a text box. Both arms of the
    // conditional must convert to one type, which is why the empty one is spelled out in full.
    const std::optional<QString> value =
        ParseListReply(QStringList{buffer}, name, checkBox ? isState : std::function<bool(const QString&)>());
    // Presence is compared before the text. If the two disagree QCOMPARE leaves the function, so
    // the line below runs just when a value was both found and expected.
    QCOMPARE(value.has_value(), expected.isValid());
    if (value) QCOMPARE(*value, expected.toString());
}

namespace {
// Each datagram's text as the connection keeps it (LF turned into CR LF).
QStringList texts(const QList<FakeGameServer::Reply>& datagrams) {
    QStringList out;
    for (const FakeGameServer::Reply& d : datagrams)
        out << Rcon::ToCrLf(QString::fromLatin1(d.text));
    return out;
}
} // namespace

// These replies come as a list of datagrams, because where one ends tells the parser whether a row
// was cut or merely goes on in the next one.
void tst_ServerVariables::listReplyReadsTheRowsAsPrinted_data() {
    QTest::addColumn<QStringList>("datagrams");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("expected"); // a string, or invalid for no value
    const QVariant none;
    QByteArray rotation;
    for (int i = 0; rotation.size() < 1500; ++i)
        rotation += "gametype war map mp_custom" + QByteArray::number(i) + " ";
    // The loop stops at the first length of 1,500 or more, and this trims it to exactly 1,500. A
    // row holding it is then longer than both buffer sizes used below, 1,024 and 1,008, so it is
    // sure to be cut.
    rotation = rotation.left(1500);
    // CoD4X prints a row in one print through its 1,024-byte buffer: a
    // longer one is cut there, its closing quote and line end lost.
    const QByteArray hostname = "S     A sv_hostname \"My Server\"\n";
    const QByteArray cutRow = "S     A sv_maprotation \"" + rotation + "\"\n";
    const QByteArray cutCurrent = "S     A sv_maprotationcurrent \"" + rotation + "\"\n";
    const QByteArray gametype = "S     A g_gametype \"war\"\n";
    const QStringList oneCut =
        texts(FakeGameServer::PrintedThroughBuffer({hostname, cutRow, gametype}, 1024));
    // One reply serves three rows: the cut row must be refused without harming its neighbours on
    // either side. A rotation cut midway looks like a whole one, so giving no value is the one
    // answer that cannot mislead.
    QTest::newRow("a cut row gives no value") << oneCut << "sv_maprotation" << none;
    QTest::newRow("the row after a cut row") << oneCut << "g_gametype" << QVariant("war");
    QTest::newRow("the row before a cut row") << oneCut << "sv_hostname" << QVariant("My Server");
    // The first cut row has no closing quote, so the next quote in the joined text is the one that
    // opens sv_maprotationcurrent's value. Taking it as the close would make up a value from two
    // rows. The first name is also the beginning of the second.
    const QStringList twoCuts =
        texts(FakeGameServer::PrintedThroughBuffer({hostname, cutRow, cutCurrent, gametype}, 1024));
    QTest::newRow("two cut rows in a row: the first gives no value") << twoCuts << "sv_maprotation" << none;
    QTest::newRow("two cut rows in a row: the second gives no value")
        << twoCuts << "sv_maprotationcurrent" << none;
    QTest::newRow("two cut rows in a row: the row after them") << twoCuts << "g_gametype" << QVariant("war");
    // Nothing quoted after the cut: the cut row's own datagram refuses it.
    QTest::newRow("a cut row, an unquoted line after it")
        << texts(FakeGameServer::PrintedThroughBuffer({cutRow, "3 total dvars\n"}, 1024)) << "sv_maprotation"
        << none;
    // With no text behind the cut row there is no later line to betray it, so the refusal has to
    // come from the row and its datagram alone.
    QTest::newRow("a cut row last in the reply")
        << texts(FakeGameServer::PrintedThroughBuffer({cutRow}, 1024)) << "sv_maprotation" << none;
    // id Tech 3 prints a row's flags apart from its name and value, through
    // 1,008 bytes: the flags may end a datagram short of the buffer, and the
    // row goes on in the next.
    const QList<QByteArray> idTech3 = {"S", "     ", " sv_maprotation \"" + rotation + "\"\n",
                                       "S", "     ", " g_gametype \"war\"\n"};
    // Each row is three prints here: a flag, padding, then name and value. The long print of the
    // first row is cut just as a CoD4X row is, but at 1,008 bytes.
    const QStringList idTech3Cut = texts(FakeGameServer::PrintedThroughBuffer(idTech3, 1008));
    QTest::newRow("id Tech 3: a cut row gives no value") << idTech3Cut << "sv_maprotation" << none;
    QTest::newRow("id Tech 3: the row after a cut row") << idTech3Cut << "g_gametype" << QVariant("war");
    // A whole row is read whole, however long.
    const QByteArray longName = QByteArray("S     A sv_hostname \"").leftJustified(1000, 'x') + "\"";
    // Guards the row's title: leftJustified pads to 1,000 characters and the closing quote makes
    // 1,001. With its line end the row is 1,002 bytes, still under 1,024, so it has to arrive
    // uncut.
    QCOMPARE(longName.size(), 1001);
    // The lead from the flag to the opening quote is 21 characters. mid(21) drops it and
    // chopped(1) drops the closing quote, leaving the 979 x's that make up the value.
    QTest::newRow("a whole row of 1,001 characters")
        << texts(FakeGameServer::PrintedThroughBuffer({gametype, longName + "\n", gametype}, 1024))
        << "sv_hostname" << QVariant(QString(longName.mid(21).chopped(1)));
    // Both the name and the value are broken across datagrams. Joined, they read g_gametype "war",
    // so the parser must put the pieces together before it looks for names, and must not take a
    // short datagram's end for a cut.
    QTest::newRow("a row split by a datagram short of the buffer")
        << QStringList{"S     A g_game", "type \"w", "ar\"\r\n"} << "g_gametype" << QVariant("war");
}

void tst_ServerVariables::listReplyReadsTheRowsAsPrinted() {
    QFETCH(QStringList, datagrams);
    QFETCH(QString, name);
    QFETCH(QVariant, expected);
    // The acceptance check is left out, so every row here is read as for a text box.
    const std::optional<QString> value = ParseListReply(datagrams, name);
    QCOMPARE(value.has_value(), expected.isValid());
    if (value) QCOMPARE(*value, expected.toString());
}

// The variable stands twice in one reply. A later hit replaces an earlier one, but just if the
// acceptance check lets it through, so a bad reading never wipes out a good one.
void tst_ServerVariables::listReplyKeepsLastAcceptedValue() {
    const QStringList buffer{"sv_pure \"1\"\r\nsv_pure \"yes\"\r\n"};
    // With isState, "yes" is refused and the earlier "1" stays; without it, in the next line, the
    // later "yes" wins. value_or("none") turns a missing value into a text that neither line
    // expects.
    QCOMPARE(ParseListReply(buffer, "sv_pure", isState).value_or("none"), QString("1"));
    QCOMPARE(ParseListReply(buffer, "sv_pure").value_or("none"), QString("yes"));
    // The servers ignore a name's case: another spelling is the same variable.
    QCOMPARE(ParseListReply(QStringList{"koth_spawndelay 5\r\n"}, "koth_spawnDelay").value_or("none"),
             QString("5"));
}

// The asked name is sv_hostname throughout and is fixed in the test, so the rows vary just the
// reply. As above, an invalid QVariant stands for no value and QVariant("") for an empty one.
void tst_ServerVariables::queryReplyReadsOnlyTheAskedName_data() {
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<QVariant>("expected");
    const QVariant none;
    QTest::newRow("is: and default: touching") << "\"sv_hostname\" is:\"My Server\" default:\"CoD4Host\"\r\n"
                                               << QVariant("My Server");
    QTest::newRow("blanks after the colons") << "\"sv_hostname\" is: \"My Server\" default: \"CoD4Host\"\r\n"
                                             << QVariant("My Server");
    QTest::newRow("name in another case")
        << "\"SV_HostName\" is:\"My Server\" default:\"x\"" << QVariant("My Server");
    // The line has the right form but answers for another variable, so the quoted name must be
    // compared before the value is taken.
    QTest::newRow("about another name") << "\"scr_motd\" is:\"Welcome\" default:\"\"\r\n" << none;
    QTest::newRow("fewer than three quotes") << "Unknown command \"sv_hostname\r\n" << none;
    // The value is empty, yet the default behind it proves that the line is complete, so this is
    // an empty host name and not a missing one.
    QTest::newRow("empty value") << "\"sv_hostname\" is:\"\" default:\"x\"\r\n" << QVariant("");
    QTest::newRow("after a status reply")
        << "map: mp_crash\r\n\"sv_hostname\" is:\"My Server\" default:\"x\"\r\n"
        << QVariant("My Server");
    QTest::newRow("empty buffer") << "" << none;
    // The engines append one "^7" to the value; its own codes stay.
    QTest::newRow("appended white dropped, own codes kept")
        << "\"sv_hostname\" is:\"^1My ^7Server^7\" default:\"x^7\"\r\n"
        << QVariant("^1My ^7Server");
    // Of the two codes at the end, one is the engine's and one the host name's own. Dropping both
    // would give "Grey", and sending that back would change the name.
    QTest::newRow("only one appended white dropped")
        << "\"sv_hostname\" is: \"Grey^7^7\" default: \"x^7\"\r\n"
        << QVariant("Grey^7");
    QTest::newRow("a white code inside stays") << "\"sv_hostname\" is:\"^7a^1b\" default:\"\"\r\n"
                                               << QVariant("^7a^1b");
    // The line ends in a bare LF and an indented line follows. The answer has to end with its own
    // line, or the text about the domain would be taken in.
    QTest::newRow("the domain line after the value")
        << "\"sv_hostname\" is:\"Host^7\" default:\"CoD4Host^7\"\n  Domain is any text\n"
        << QVariant("Host");
    QTest::newRow("without a default") << "\"sv_hostname\" is:\"My Server^7\"\r\n" << QVariant("My Server");
    // Blanks and colour codes are skipped before the name is looked for. Other text there, such as
    // a chat prefix, makes the line somebody else's, as the next rows show.
    QTest::newRow("blanks and colour codes before the name")
        << " ^7^9 \"sv_hostname\" is:\"My Server^7\" default:\"x^7\"\r\n"
        << QVariant("My Server");
    // The name's text further on in a line is another reply's (a player's
    // chat, another variable's value), never this variable's answer.
    QTest::newRow("named inside an earlier line, then the answer")
        << "Bob: \"sv_hostname\" is: \"owned^7\"\r\n\"sv_hostname\" is:\"My Server^7\" default:\"x^7\"\r\n"
        << QVariant("My Server");
    // Neither line may answer: the first has a speaker before the name, and the second is the
    // value of scr_motd that has the whole answer text inside it. With no genuine answer around, a
    // false hit would yield "owned".
    QTest::newRow("named inside a line only")
        << "^2say: \"sv_hostname\" is: \"owned^7\"\r\n\"scr_motd\" is:\"\"sv_hostname\" is:\"owned\"^7\"\r\n"
        << none;
    // A value holding double quotes keeps them.
    QTest::newRow("inner quotes") << "\"sv_hostname\" is:\"The \"Best\" Server^7\" default:\"CoD4Host^7\"\r\n"
                                  << QVariant("The \"Best\" Server");
    QTest::newRow("inner quotes, no default") << "\"sv_hostname\" is: \"a \"b\" c^7\"\r\n"
                                              << QVariant("a \"b\" c");
    // The value ends at the last place where a default follows a closing quote, not at the first.
    // So x" default:"y^7 is taken whole, and dropping the engine's ^7 leaves x" default:"y.
    QTest::newRow("a value that reads like a default")
        << "\"sv_hostname\" is:\"x\" default:\"y^7\" default:\"CoD4Host^7\"\r\n"
        << QVariant("x\" default:\"y");
    // The line's end does not close a value. Without a closing quote nothing tells whether the
    // rest was lost, so the text that did arrive is given up.
    QTest::newRow("value never closed") << "\"sv_hostname\" is:\"My Server\r\n" << none;
    // A value the server's print buffer cut: the default it printed next
    // stands glued to what arrived of it.
    QTest::newRow("cut, the default glued on") << "\"sv_hostname\" is:\"My Ser default:\"CoD4Host^7\"\r\n"
                                               << none;
    QTest::newRow("cut, \", the default\" glued on") << "\"sv_hostname\" is:\"My Ser, the default\r\n"
                                                     << none;
    QTest::newRow("CR line ends") << "junk\r\"sv_hostname\" is:\"My Server^7\" default:\"x^7\"\rmore\r"
                                  << QVariant("My Server");
    // A cut print's next datagram lands on its line: quotes in it (a
    // PunkBuster notice names a joining player in quotes, a chat line)
    // never make the value whole; only its engine's own tail does.
    QTest::newRow("cut, a PunkBuster line with a quoted name glued on")
        << "\"sv_hostname\" is:\"My Ser" + QString(RealReplies::kPunkBusterJoin) << none;
    QTest::newRow("cut, a chat line with quotes glued on")
        << "\"sv_hostname\" is:\"My Ser" + QString(RealReplies::kQuotedChat) << none;
    // A closing quote at the line's end counts when ^7 stands before it, as in the row without a
    // default. Without ^7 it could belong to glued-on text, so the value is refused; with a
    // default behind it, the first rows show that the code may be absent.
    QTest::newRow("the line's end without the engine's white") << "\"sv_hostname\" is:\"My Server\"\r\n"
                                                               << none;
    QTest::newRow("id Tech 3: \", the default\" after the engine's white")
        << "\"sv_hostname\" is:\"My Server^7\", the default\r\n"
        << QVariant("My Server");
    // Quotes in neighbouring lines do no harm as long as the answer has a line to itself. The same
    // two texts make the value unreadable above, where they are glued to a cut one.
    QTest::newRow("PunkBuster and chat lines around the answer")
        << QString(RealReplies::kPunkBusterJoin) + "\"sv_hostname\" is:\"My Server^7\" default:\"x^7\"\r\n" +
               QString(RealReplies::kQuotedChat)
        << QVariant("My Server");
}

void tst_ServerVariables::queryReplyReadsOnlyTheAskedName() {
    QFETCH(QString, buffer);
    QFETCH(QVariant, expected);
    const std::optional<QString> value = ParseQueryReply(QStringList{buffer}, "sv_hostname");
    QCOMPARE(value.has_value(), expected.isValid());
    if (value) QCOMPARE(*value, expected.toString());
}

// The same text can mean different things to different controls: "2" is refused as a state,
// accepted as an index and read as 0 by OneTicks.
void tst_ServerVariables::numberReadingsRefuseWhatTheControlLacks_data() {
    QTest::addColumn<int>("reading");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected"); // -99: refused
    // The readings go into the table as int, which QTest can already store, so the enum needs no
    // metatype declaration. The test casts them back.
    const int s = int(Reading::State), i = int(Reading::Index), p = int(Reading::Position);
    const int o = int(Reading::OneTicks);
    QTest::newRow("state 1") << s << "1" << 1;
    QTest::newRow("state 0") << s << "0" << 0;
    QTest::newRow("state 2") << s << "2" << -99;
    QTest::newRow("state with blank") << s << " 1" << -99;
    QTest::newRow("state word") << s << "kick 1" << -99;
    QTest::newRow("index in range") << i << "2" << 2;
    // The index limit is 2, the last option of three, so "3" is one past the end. For a position
    // the limit is 9 and is included, so "10" is the first to be refused.
    QTest::newRow("index past the options") << i << "3" << -99;
    QTest::newRow("index negative") << i << "-1" << -99;
    QTest::newRow("position in range") << p << "7" << 7;
    QTest::newRow("position past the end") << p << "10" << -99;
    QTest::newRow("position not a number") << p << "7.5" << -99;
    QTest::newRow("one ticks") << o << "1" << 1;
    QTest::newRow("zero clears") << o << "0" << 0;
    // OneTicks does not apply the range: whole numbers other than 1 clear the box, even -1. Text
    // that is not a whole number, such as "1.0" or "", is refused, which leaves the control alone.
    QTest::newRow("two clears") << o << "2" << 0;
    QTest::newRow("negative clears") << o << "-1" << 0;
    QTest::newRow("one as decimal") << o << "1.0" << -99;
    QTest::newRow("empty") << o << "" << -99;
    QTest::newRow("word") << o << "yes" << -99;
}

void tst_ServerVariables::numberReadingsRefuseWhatTheControlLacks() {
    QFETCH(int, reading);
    QFETCH(QString, value);
    QFETCH(int, expected);
    // Index gets 2 and the others 9. State is thus called with a limit of 9 and still has to
    // refuse "2", so its own 0 and 1 hold whatever limit the caller gives.
    const int max = Reading(reading) == Reading::Index ? 2 : 9;
    QCOMPARE(NumberReading(Reading(reading), value, 0, max).value_or(-99), expected);
}

namespace {
// The chosen number is the position in this array, so the order matters: number 1 picks the second
// entry and gives "ff 1" with the announcement "FF ON".
constexpr Option kOptions[] = {{.caption = "Off", .command = "ff 0", .announcement = "FF OFF"},
                               {.caption = "On", .command = "ff 1", .announcement = "FF ON"}};
// Picks the games that get the lead in kOld. Going through string_view makes == compare the
// characters of the code.
bool oldGame(const Games::Game& g) {
    const std::string_view code(g.code);
    return code == "cod" || code == "coduo";
}
// The text replaces the row's ordinary lead as a whole, so it carries its own blank at the end;
// the value is appended directly behind it.
constexpr PerGame kOld[] = {{.games = oldGame, .text = "rconpassword "}};
// No form is set, so this row tests the default one, which puts the text in double quotes. The
// Setting constants here live for the whole program, so the data rows can hold their addresses.
constexpr Setting kQuoted{.control = "txtA", .key = "a", .lead = "a "};
// Key and lead differ on purpose: the command must start with the lead "b_x ", while the key "b"
// does not show up in it.
constexpr Setting kPlain{.control = "txtB", .key = "b", .lead = "b_x ", .form = Form::PlainText};
constexpr Setting kZeroOne{.control = "ckC",
                           .kind = Kind::CheckBox,
                           .key = "c",
                           .lead = "c ",
                           .form = Form::ZeroOne,
                           .route = Route::SendFunction,
                           .announceOn = "C ON",
                           .announceOff = "C OFF"};
constexpr Setting kValue{
    .control = "slrD", .kind = Kind::Slider, .key = "d", .lead = "d ", .form = Form::Value};
// There is no lead, because each option brings its complete command. The number just selects one
// of them.
constexpr Setting kOption{.control = "optE",
                          .kind = Kind::RadioGroup,
                          .key = "e",
                          .form = Form::PerOption,
                          .route = Route::SendFunction,
                          .options = kOptions};
constexpr Setting kByGame{.control = "txtR", .key = "r", .lead = "rcon_password ", .leadByGame = kOld};
constexpr Setting kNoKey{.control = "txtN"};
} // namespace

// The number column holds -1 where a text form does not use it. For the radio group the same -1
// means that no option is chosen.
void tst_ServerVariables::commandsByForm_data() {
    QTest::addColumn<const Setting*>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("command"); // empty: nothing sent
    QTest::addColumn<QString>("announcement");
    // Quotes inside the text are passed on as typed, neither escaped nor doubled: a "b" becomes a
    // "a "b"". That matches the list parser, which reads a value up to the line's last quote.
    QTest::newRow("quoted") << &kQuoted << "a \"b\"" << -1 << "cod4"
                            << "a \"a \"b\"\""
                            << "";
    QTest::newRow("quoted empty") << &kQuoted << "" << -1 << "cod4"
                                  << "a \"\""
                                  << "";
    QTest::newRow("plain") << &kPlain << "150" << -1 << "cod4"
                           << "b_x 150"
                           << "";
    QTest::newRow("zero-one on") << &kZeroOne << "" << 1 << "cod4"
                                 << "c 1"
                                 << "C ON";
    QTest::newRow("zero-one off") << &kZeroOne << "" << 0 << "cod4"
                                  << "c 0"
                                  << "C OFF";
    // A check box can report 2 for its partly checked state. That is neither on nor off, so no
    // command is made and nothing is announced.
    QTest::newRow("zero-one third state") << &kZeroOne << "" << 2 << "cod4"
                                          << ""
                                          << "";
    QTest::newRow("value") << &kValue << "" << 7 << "cod4"
                           << "d 7"
                           << "";
    QTest::newRow("option") << &kOption << "" << 1 << "cod4"
                            << "ff 1"
                            << "FF ON";
    QTest::newRow("no option chosen") << &kOption << "" << -1 << "cod4"
                                      << ""
                                      << "";
    // The same row gives "rconpassword" for coduo and, in the next data row, "rcon_password" for
    // cod2, so the game passed to BuildCommand decides which lead is used.
    QTest::newRow("lead of an old game") << &kByGame << "x" << -1 << "coduo"
                                         << "rconpassword \"x\""
                                         << "";
    QTest::newRow("lead of other games") << &kByGame << "x" << -1 << "cod2"
                                         << "rcon_password \"x\""
                                         << "";
    QTest::newRow("no key") << &kNoKey << "x" << -1 << "cod4"
                            << ""
                            << "";
}

void tst_ServerVariables::commandsByForm() {
    QFETCH(const Setting*, row);
    QFETCH(QString, text);
    QFETCH(int, number);
    QFETCH(QString, game);
    QFETCH(QString, command);
    QFETCH(QString, announcement);
    const std::optional<Command> c = BuildCommand(*row, {.text = text, .number = number}, game);
    // No command is an empty optional and not a Command with empty text. A caller has to test it
    // before use, as the early return does here.
    QCOMPARE(c.has_value(), !command.isEmpty());
    if (!c) return;
    QCOMPARE(c->text, command);
    // The route is taken over from the row unchanged, so this holds both for rows that name
    // SendFunction and for those that leave the default.
    QCOMPARE(c->route, row->route);
    QCOMPARE(c->announcement, announcement);
}

// Queue answers true for a new key and false for one already waiting, which keeps its place.
// StartRun's test picks keys to move to the end of the run: A, rcon, B is sent as A, B, rcon.
void tst_ServerVariables::queueKeepsFirstPositionAndRunsInOrder() {
    ChangeQueue q;
    QVERIFY(q.Queue("A"));
    QVERIFY(q.Queue("rcon"));
    QVERIFY(q.Queue("B"));
    QVERIFY(!q.Queue("A"));
    QCOMPARE(q.Keys(), QStringList({"A", "rcon", "B"}));
    q.StartRun([](const QString& k) { return k == "rcon"; });
    // Current is due as soon as the run has started, and Advance returns false once the last key
    // is done. Hence do-while: calling Advance first would skip A.
    QStringList sent;
    do
        sent << q.Current();
    while (q.Advance());
    QCOMPARE(sent, QStringList({"A", "B", "rcon"}));
    // After a run that got through all its keys, EndRun without a test leaves the queue empty.
    q.EndRun();
    QVERIFY(q.IsEmpty());
    QVERIFY(!q.Running());
}

void tst_ServerVariables::stoppedRunKeepsTheUnsentKeys() {
    ChangeQueue q;
    for (const char* k : {"A", "B", "C"})
        q.Queue(k);
    q.StartRun();
    QVERIFY(q.Advance()); // A went out and was answered, B is due
    // The run is stopped with B due. The test passed in is true for the keys to keep, and the
    // return value counts them: A is dropped, B and C stay, in their order, for a later run.
    QCOMPARE(q.EndRun([](const QString& k) { return k != "A"; }), 2);
    QCOMPARE(q.Keys(), QStringList({"B", "C"}));
    QVERIFY(!q.Running());
}

// Take removes the keys that match and returns them in queue order; the others close up without
// changing theirs. From A, b1, C, b2 it returns b1, b2 and leaves A, C.
void tst_ServerVariables::takenKeysLeaveTheQueue() {
    ChangeQueue q;
    for (const char* k : {"A", "b1", "C", "b2"})
        q.Queue(k);
    QCOMPARE(q.Take([](const QString& k) { return k.startsWith('b'); }), QStringList({"b1", "b2"}));
    QCOMPARE(q.Keys(), QStringList({"A", "C"}));
    // Nothing leaves a run under way.
    q.StartRun();
    // The test matches every key, so the empty result comes from the run alone. Removing keys now
    // would shift the list that Current and Advance walk through.
    QCOMPARE(q.Take([](const QString&) { return true; }), QStringList{});
    QCOMPARE(q.Keys(), QStringList({"A", "C"}));
}

// Two functions share the rows. IsNumber judges the whole text; NumberCharacters keeps digits,
// dots and minus signs and drops the rest. What it keeps need not be a number, as "1.2.3" and
// "4-5" show.
void tst_ServerVariables::numberBoxTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");    // Apply sends it
    QTest::addColumn<QString>("pasted"); // what a paste of the text keeps
    QTest::newRow("whole") << "150" << true << "150";
    QTest::newRow("negative") << "-1" << true << "-1";
    QTest::newRow("decimal") << "2.5" << true << "2.5";
    QTest::newRow("trailing dot") << "5." << true << "5.";
    QTest::newRow("leading dot") << ".5" << true << ".5";
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("lone minus") << "-" << false << "-";
    QTest::newRow("lone dot") << "." << false << ".";
    QTest::newRow("two dots") << "1.2.3" << false << "1.2.3";
    QTest::newRow("letters after") << "2.5x" << false << "2.5";
    // The semicolon would end the command and start another. IsNumber refuses the text as a whole,
    // and a paste keeps just "10".
    QTest::newRow("a second command") << "10;quit" << false << "10";
    QTest::newRow("blanks") << " 45 " << false << "45";
    QTest::newRow("minus inside") << "4-5" << false << "4-5";
    // These are the Arabic-Indic digits one and two. Unicode counts them as digits, so a check
    // with QChar::isDigit would let them in; here 0 to 9 alone count.
    QTest::newRow("other digits") << "\u0661\u0662" << false << "";
}

void tst_ServerVariables::numberBoxTexts() {
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(QString, pasted);
    QCOMPARE(IsNumber(text), number);
    QCOMPARE(NumberCharacters(text), pasted);
}

// Two things depend on the game: the command that lists variables, which is cvardump, cvarlist or
// dvarlist, and the spelling of the password variable. The order of the five requests is the same
// throughout.
void tst_ServerVariables::retrievalStepsFollowTheGame_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("cod") << "cod"
                         << QStringList{"cvardump sv", "cvardump g_", "scr_motd", "sv_hostname",
                                        "rconPassword"};
    QTest::newRow("coduo") << "coduo"
                           << QStringList{"cvarlist sv", "cvarlist g_", "scr_motd", "sv_hostname",
                                          "rconPassword"};
    for (const char* g : {"cod2", "cod4", "cod5", "cod6", "cod7"})
        QTest::newRow(g) << g
                         << QStringList{"dvarlist sv", "dvarlist g_", "scr_motd", "sv_hostname",
                                        "rcon_Password"};
}

void tst_ServerVariables::retrievalStepsFollowTheGame() {
    QFETCH(QString, game);
    QFETCH(QStringList, sent);
    // This is the dialog's own table, not one made for the test, so adding or moving a retrieval
    // step in General changes the numbers expected below.
    const Descriptor& general = frmDialogGeneral::Table();
    QCOMPARE(StepCount(general), 9);
    QStringList commands;
    QList<int> parses;
    // StepCount is the number of the last step, not how many there are: with 9 the steps run from
    // 0 to 9, so the loop includes the upper bound.
    for (int step = 0; step <= StepCount(general); ++step) {
        const StepPlan plan = PlanStep(general, step, game);
        if (plan.send) {
            QVERIFY(plan.clearBuffer); // General empties the buffer before every send
            commands << plan.command;
        }
        if (plan.parse) parses << step;
        // The end must be flagged at step 9 and at no earlier one, since a flag set too soon would
        // stop the retrieval before the password is read.
        QCOMPARE(plan.last, step == 9);
    }
    // The requests are collected without their step numbers, so this checks their text and order.
    // The parsing steps are checked by number: each odd step reads what has arrived.
    QCOMPARE(commands, sent);
    QCOMPARE(parses, QList<int>({1, 3, 5, 7, 9}));
    // The rcon password row searches what step 8 asked.
    QCOMPARE(RetrievalName(general.retrieval.back(), game), sent.last());
}

// QTEST_MAIN supplies main and runs all the slots. Because the Q_OBJECT class is defined in a
// .cpp, the .moc that moc writes for it must be included after the class, or its meta-object code
// is missing at link time.
QTEST_MAIN(tst_ServerVariables)
#include "tst_ServerVariables.moc"
