/*
 * Checks which console commands an Admin Control profile lets through, judged by the lines of its
 * file. The table-driven tests call Check, ConsoleCommands, AllowedPrefixes and IsFlagLine
 * directly and compare plain values. The later tests put a profile into a ServerWindowFixture,
 * connect its sockets, send through the window's connection and look at both ends: the datagrams
 * the test server received and the prompts that were asked. In those tests the profile is set
 * before the sockets connect, and prompt answers are queued before the command that raises the
 * prompt.
 */
#include "AskAndWait.h"
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/AdminControlFilter.h"
#include "server/frmMainSub.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace AdminControl;

// Qt Test keeps the table cells as meta type values, so both enums are declared as such for
// addColumn and QFETCH.
Q_DECLARE_METATYPE(AdminControl::Verdict)
Q_DECLARE_METATYPE(AdminControl::Sender)

namespace {
// The window's list: the file id first, then prefixes, then flag lines.
QStringList fileLines(const QStringList& prefixes) {
    // The two flag lines stand at the end as in a real list, so the window tests also run with
    // lines that must not count as rights.
    return QStringList{"42"} + prefixes + QStringList{"IngameChat=1", "NextMapNotification=0"};
}
// The lines after the file id.
QStringList rights(const QStringList& prefixes) {
    // Drops the "42" at the front, because asAdminControl takes the file id as an argument of its
    // own. The flag lines stay in.
    return fileLines(prefixes).mid(1);
}
} // namespace

// Qt Test runs the private slots in the order declared and calls a slot ending in _data first, to
// fill the rows for its namesake. A pair must therefore be renamed together.
class tst_AdminControlFilter : public QObject {
    Q_OBJECT
private slots:
    void verdicts_data();
    void verdicts();
    void kickAllAndCommentsForEverySender_data();
    void kickAllAndCommentsForEverySender();
    void consoleCommandsAreCutWhereEitherConsoleCuts_data();
    void consoleCommandsAreCutWhereEitherConsoleCuts();
    void idAndFlagLinesGrantNothing();
    void refusedCommandShowsPermissionMessage();
    void passwordCommandRefusalNamesGameVariable();
    void listSendDropsSilently();
    void longerConnectionQueryIsFiltered();
    void commandGoesWithoutLeadingBlanks();
};

// The first rows go through the senders one by one; the spellings table after them varies the text
// and keeps to Sender::Command.
void tst_AdminControlFilter::verdicts_data() {
    QTest::addColumn<QStringList>("prefixes");
    QTest::addColumn<QString>("command");
    QTest::addColumn<AdminControl::Sender>("sender");
    QTest::addColumn<AdminControl::Verdict>("verdict");
    // Lines match as prefixes without regard to case: "map" admits "map_restart" and even
    // "MAPNAME".
    const QStringList mapKick{"map", "kick"};
    const auto C = Sender::Command;
    const auto L = Sender::List;
    const auto F = Sender::FunctionPreCheck;
    QTest::newRow("prefix with argument") << mapKick << "map mp_crash" << C << Verdict::Admit;
    QTest::newRow("prefix of a longer word") << mapKick << "map_restart" << C << Verdict::Admit;
    QTest::newRow("other letter case") << mapKick << "MAPNAME" << C << Verdict::Admit;
    QTest::newRow("kick 5") << mapKick << "kick 5" << C << Verdict::Admit;
    QTest::newRow("Kick 5") << mapKick << "Kick 5" << C << Verdict::Admit;
    // "kick" is a prefix of "kick all", yet that is not enough: a kick of every player needs a
    // "kick all" line in the file.
    QTest::newRow("kick all needs its own line") << mapKick << "kick all" << C << Verdict::Permission;
    QTest::newRow("kick all in other case and blanks") << mapKick << " Kick All " << C << Verdict::Permission;
    QTest::newRow("kick all line admits")
        << QStringList{"say", "kick all"} << "KICK ALL" << C << Verdict::Admit;
    // The same refusal as for a typed command, but the list sender gets Drop, which shows no
    // message.
    QTest::newRow("kick all by prefix on the list socket") << mapKick << "kick all" << L << Verdict::Drop;
    QTest::newRow("not admitted") << mapKick << "say hi" << C << Verdict::Permission;
    QTest::newRow("list drops silently") << mapKick << "say hi" << L << Verdict::Drop;
    // The whole line has to be found in the command. "status" is only the beginning of "status
    // all", so it is refused.
    QTest::newRow("line longer than command")
        << QStringList{"status all"} << "status" << C << Verdict::Permission;
    // A granted first command does not carry a second one along. The verdict is Permission and not
    // PasswordCommand, although the second part names the password.
    QTest::newRow("chained command") << QStringList{"say"} << "say hi;rcon_password x" << C
                                     << Verdict::Permission;
    QTest::newRow("chained on list socket") << QStringList{"say"} << "say hi;quit" << L << Verdict::Drop;
    QTest::newRow("line break") << QStringList{"say"} << "say hi\nquit" << C << Verdict::Permission;
    QTest::newRow("password command")
        << QStringList{"rcon"} << "rcon_password" << C << Verdict::PasswordCommand;
    QTest::newRow("password command with value")
        << QStringList{"rcon"} << "rcon_password new" << C << Verdict::PasswordCommand;
    // An empty prefix begins every command, so this refusal can only come from the password rule.
    // It also shows that this rule outranks the silent Drop of the list sender.
    QTest::newRow("password command in capitals")
        << QStringList{""} << "RCONPASSWORD x" << L << Verdict::PasswordCommand;
    QTest::newRow("password in incidental")
        << QStringList{"rcon"} << "rconpassword" << Sender::Incidental << Verdict::PasswordCommand;
    // With no lines a typed command is refused, while the function pre-check in the next row
    // admits. Once the list has lines, the pre-check refuses what they do not cover, as
    // "g_gametype dm" shows.
    QTest::newRow("empty list refuses") << QStringList{} << "status" << C << Verdict::Permission;
    QTest::newRow("empty list passes the function pre-check")
        << QStringList{} << "map mp_crash" << F << Verdict::Admit;
    QTest::newRow("function pre-check refuses") << mapKick << "g_gametype dm" << F << Verdict::Permission;

    // Spelt differently, read alike by the games' console.
    // Spellings the console reads alike, each judged by a file granting only
    // Kick, one granting say, or one granting rcon and set lines.
    const QStringList kick{"clientkick", "onlykick", "kick"}, say{"say"}, rconSet{"rcon", "set"};
    const auto A = Verdict::Admit;
    const auto P = Verdict::Permission;
    // The password rule looks at the whole variable name, also behind set, seta, sets and setu:
    // "rcon_passwordx" is admitted. A chain is refused first, so "set sv_hostname x;rcon_password
    // y" gives Permission.
    const auto W = Verdict::PasswordCommand;
    // The file member refers to one of the three lists above and holds no copy, so those lists
    // must outlive the loop below. Among the rows, "kick allan" is admitted because "all" has to
    // be a whole word. The semicolon of a smiley does not cut, so "say ;)" passes, but the second
    // semicolon in "say ;) ;quit" does.
    const struct {
        const char* name;
        const QStringList& file;
        const char* command;
        Verdict verdict;
    } spellings[] = {
        {"kick all, two blanks", kick, "kick  all", P},
        {"kick all, tab", kick, "kick\tall", P},
        {"kick all, quoted", kick, "kick \"all\"", P},
        {"kick all, line comment", kick, "kick all//x", P},
        {"kick all, block comment", kick, "kick all /* c */", P},
        {"kick all, block comment between", kick, "kick/**/all", P},
        {"kick all, control character", kick, "kick\001all", P},
        {"kick all, high byte", kick, "kick\240all", P},
        {"kick all, more words", kick, "kick all now", P},
        {"kick all, capitals", kick, "KICK ALL", P},
        {"kick one", kick, "kick 3", A},
        {"kick one, leading blank", kick, " kick 3", A},
        {"kick one, leading tab", kick, "\tkick 3", A},
        {"kick a quoted name", kick, "kick \"Big Al\"", A},
        {"kick a name beginning with all", kick, "kick allan", A},
        {"clientkick", kick, "clientkick 3", A},
        {"kick then another command", kick, "kick 3;quit", P},
        {"kick then another line", kick, "kick 3\nquit", P},
        {"semicolon inside a comment still cuts", kick, "kick 3 // ;quit", P},
        {"say is not granted", kick, "say hi", P},
        {"empty command", kick, "", P},
        {"smiley after a semicolon", say, "say ;)", A},
        {"smiley at the end", say, "say hi ;-)", A},
        {"semicolon inside quotes", say, "say \"a;b\"", A},
        {"smiley after a quoted text", say, "say \"hi\" ;)", A},
        {"semicolon outside quotes", say, "say a;b", P},
        {"command after a quoted text", say, "say \"a\";quit", P},
        {"line break inside quotes", say, "say \"a\nb\"", P},
        {"carriage return", say, "say a\rquit", P},
        {"command after a smiley", say, "say ;) ;quit", P},
        {"only a smiley", say, ";)", P},
        {"password, tab", rconSet, "rcon_password\tx", W},
        {"password, line comment", rconSet, "rcon_password//", W},
        {"password, empty quotes", rconSet, "rcon_password\"\"", W},
        {"password, block comment", rconSet, "rcon_password/**/", W},
        {"password, quoted value", rconSet, "rcon_password\"new\"", W},
        {"password, high byte", rconSet, "rcon_password\240x", W},
        {"password, other name and case", rconSet, "RconPassword x", W},
        {"set password", rconSet, "set rcon_password x", W},
        {"seta password, capitals", rconSet, "SETA RCON_PASSWORD x", W},
        {"sets password, tab", rconSet, "sets\trcon_password x", W},
        {"setu quoted password", rconSet, "setu \"rcon_password\" x", W},
        {"set the other password", rconSet, "set rconpassword x", W},
        {"set another variable", rconSet, "set sv_hostname Clan", A},
        {"set the game password", rconSet, "set g_password abc", A},
        {"a longer variable name", rconSet, "rcon_passwordx", A},
        {"password behind a command", rconSet, "set sv_hostname x;rcon_password y", P},
    };
    // Latin-1 turns each byte into one character, so \240 reaches Check as the single character
    // U+00A0. Read as UTF-8 that lone byte would be invalid and the row would test something else.
    for (const auto& c : spellings)
        QTest::newRow(c.name) << c.file << QString::fromLatin1(c.command) << C << c.verdict;
    // Quotes and capitals are levelled for granting too: what counts as a kick of all players when
    // refused also counts when the line "kick all" allows it.
    QTest::newRow("kick all line admits the spellings")
        << QStringList{"kick", "kick all"} << "kick \"ALL\"" << C << A;
}

// Only the verdict is compared. What the game name changes in the message is checked in
// passwordCommandRefusalNamesGameVariable.
void tst_AdminControlFilter::verdicts() {
    QFETCH(QStringList, prefixes);
    QFETCH(QString, command);
    QFETCH(AdminControl::Sender, sender);
    QFETCH(AdminControl::Verdict, verdict);
    QCOMPARE(Check(prefixes, command, sender, "cod4").verdict, verdict);
}

// Crosses 14 commands with 4 senders and 2 files, which makes 112 rows. A new command therefore
// needs just its kind, and its verdicts follow from that.
void tst_AdminControlFilter::kickAllAndCommentsForEverySender_data() {
    QTest::addColumn<QStringList>("prefixes");
    QTest::addColumn<QString>("command");
    QTest::addColumn<AdminControl::Sender>("sender");
    QTest::addColumn<AdminControl::Verdict>("verdict");
    // A file whose Kick right writes "kick", with say granted too; and the
    // same file with the line that grants a kick of every player.
    const QStringList file{"clientkick", "onlykick", "kick", "say"};
    // This one extra line also has to admit "clientkick all", "onlykick all" and "kickid all",
    // which do not begin with it.
    const QStringList withKickAll = file + QStringList{"kick all"};
    // KickAll depends on the extra line, Refused is turned down with either file, and Admitted
    // passes with either.
    enum Kind { KickAll, Refused, Admitted };
    const struct {
        const char* command;
        Kind kind;
    } commands[] = {
        {"clientkick all", KickAll},
        {"onlykick all", KickAll},
        {"kickid all", KickAll},
        {"kickid \"all\"", KickAll},
        {"onlykick \"all\" x", KickAll},
        {"clientkick all reason", KickAll},
        {"KICK ALL", KickAll},
        {"say hi /* */quit", Refused},
        {"say hi /*x*/rcon_password", Refused},
        {"kick 3 /* */ quit", Refused},
        {"clientkick 3", Admitted},
        {"onlykick \"Bob\"", Admitted},
        {"kickid 3", Admitted},
        {"say \"a /* b\"", Admitted},
    };
    // How each sender is told no: the list gets Drop, the others Permission.
    const struct {
        const char* name;
        Sender sender;
        Verdict refusal;
    } senders[] = {
        {"command", Sender::Command, Verdict::Permission},
        {"list", Sender::List, Verdict::Drop},
        {"incidental", Sender::Incidental, Verdict::Permission},
        {"function", Sender::FunctionPreCheck, Verdict::Permission},
    };
    for (const auto& c : commands) {
        for (const auto& s : senders) {
            // For "kickid all" on the list socket this gives Drop, and the line below gives Admit.
            const Verdict without = c.kind == Admitted ? Verdict::Admit : s.refusal;
            const Verdict with = c.kind == Refused ? s.refusal : Verdict::Admit;
            // Command and sender together keep the row names distinct, so a failure names its
            // pair.
            QTest::addRow("%s, %s", c.command, s.name)
                << file << QString::fromLatin1(c.command) << s.sender << without;
            QTest::addRow("%s, %s, kick all line", c.command, s.name)
                << withKickAll << QString::fromLatin1(c.command) << s.sender << with;
        }
    }
}

void tst_AdminControlFilter::kickAllAndCommentsForEverySender() {
    QFETCH(QStringList, prefixes);
    QFETCH(QString, command);
    QFETCH(AdminControl::Sender, sender);
    QFETCH(AdminControl::Verdict, verdict);
    QCOMPARE(Check(prefixes, command, sender, "cod4").verdict, verdict);
}

// The expected pieces are exact. A semicolon or line break is dropped at the cut, while blanks and
// comments stay in the pieces.
void tst_AdminControlFilter::consoleCommandsAreCutWhereEitherConsoleCuts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("commands");
    QTest::newRow("one command") << "say hi" << QStringList{"say hi"};
    QTest::newRow("semicolon") << "say a;quit" << QStringList{"say a", "quit"};
    QTest::newRow("semicolon in quotes") << "say \"a;b\"" << QStringList{"say \"a;b\""};
    QTest::newRow("line breaks") << "a\rb\nc" << QStringList{"a", "b", "c"};
    QTest::newRow("after a closed comment") << "say hi /* */quit" << QStringList{"say hi /* */", "quit"};
    QTest::newRow("comment opened in quotes") << "say \"a /* b\" */x" << QStringList{"say \"a /* b\" */x"};
    // A quote opened inside the comment hides the first closer, so the cut comes after the second
    // one.
    QTest::newRow("closer in quotes inside a comment")
        << "say /* \" */ \" */x" << QStringList{"say /* \" */ \" */", "x"};
    // After // the opener starts no comment, so its closer does not cut.
    QTest::newRow("comment after a line comment") << "say // /* */x" << QStringList{"say // /* */x"};
    // The older console cuts at the semicolon, the later one after the
    // comment: both cuts count.
    QTest::newRow("semicolon inside a comment")
        << "kick /* ; */ quit" << QStringList{"kick /* ", " */", " quit"};
    // Two different cuts: the line break goes, and the closer stays at the end of its own piece.
    QTest::newRow("line break inside a comment") << "say /*\n*/x" << QStringList{"say /*", "*/", "x"};
    QTest::newRow("both at one semicolon") << "a;b" << QStringList{"a", "b"};
    // The cut after the comment and the one at the semicolon lie side by side and leave an empty
    // piece between them. In the row above, both consoles cut at the same place and no empty piece
    // appears.
    QTest::newRow("semicolon right after a comment") << "a/**/;b" << QStringList{"a/**/", "", "b"};
}

void tst_AdminControlFilter::consoleCommandsAreCutWhereEitherConsoleCuts() {
    QFETCH(QString, text);
    QFETCH(QStringList, commands);
    QCOMPARE(ConsoleCommands(text), commands);
}

void tst_AdminControlFilter::idAndFlagLinesGrantNothing() {
    // The file id is chosen to look like a flag name. If it were kept as a prefix, it would admit
    // "IngameChat=1" below; if the empty line were kept, it would begin every command, "quit"
    // included.
    const QStringList lines{"IngameChat",           "", "say", "IngameChat=1", "IngameChatWelcome=0",
                            "NextMapNotification=1"};
    QCOMPARE(AllowedPrefixes(lines), QStringList{"say"});
    QCOMPARE(Check(AllowedPrefixes(lines), "IngameChat=1", Sender::Command, "cod4").verdict,
             Verdict::Permission);
    QCOMPARE(Check(AllowedPrefixes(lines), "quit", Sender::Command, "cod4").verdict, Verdict::Permission);
    QVERIFY(IsFlagLine("IngameChatCallAdmin=0"));
    // Flag names are matched with their case, unlike the commands.
    QVERIFY(!IsFlagLine("ingamechat=1"));
}

void tst_AdminControlFilter::refusedCommandShowsPermissionMessage() {
    ServerWindowFixture f;
    f.asAdminControl("acpass", "42", rights({"map", "kick"}));
    f.connectSockets();
    PromptScript prompts;
    // Queued before sending, so that the message box finds its answer when it comes up.
    prompts.answer(Prompt::Answer::Ok);
    f.window->Connection()->SendCommand("say hi");
    QTRY_COMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, QString("You do not have permission to execute this command: \r\n-say hi"));
    QCOMPARE(prompts.last().title, QString("CoD Vantor"));
    QCOMPARE(prompts.last().icon, Prompt::Icon::Critical);
    // Set before the granted command goes out, since that one does reach the server.
    f.server.setPassword("acpass");
    f.window->Connection()->SendCommand("map mp_crash");
    QVERIFY(f.server.waitForDatagrams(1));
    // The first datagram is already the map command, which shows that the refused "say hi" was
    // never sent.
    QCOMPARE(f.server.received().first().bytes, QByteArray("\xFF\xFF\xFF\xFFrcon acpass map mp_crash"));
}

// The command sent is "rcon_password" for each game, but the message names the game's own
// variable: for cod and coduo that is "rconpassword".
void tst_AdminControlFilter::passwordCommandRefusalNamesGameVariable() {
    const struct {
        const char* game;
        const char* name;
    } cases[] = {{"cod4", "rcon_password"},
                 {"cod", "rconpassword"},
                 {"coduo", "rconpassword"},
                 {"cod7", "rcon_password"}};
    for (const auto& c : cases) {
        // The game is fixed when the fixture is built, so each case gets a new window and a new
        // prompt script, and the count of prompts starts at zero.
        ServerWindowFixture f(c.game);
        f.asAdminControl("secret", "42", rights({""}));
        f.connectSockets();
        PromptScript prompts;
        prompts.answer(Prompt::Answer::Ok);
        f.window->Connection()->SendCommand("rcon_password");
        QTRY_COMPARE(prompts.asked().size(), 1);
        QCOMPARE(prompts.last().text,
                 QString("It is not allowed to use the ''%1'' command, even when the admin allowed it!\r\n"
                         "You are using an Admin Control profile.")
                     .arg(c.name));
    }
}

void tst_AdminControlFilter::listSendDropsSilently() {
    ServerWindowFixture f;
    f.asAdminControl("secret", "42", rights({"status"}));
    f.connectSockets();
    PromptScript prompts;
    // The refused command goes first. If it were sent after all, it would stand before "status" in
    // the server's list.
    for (const char* command : {"pb_sv_plist", "status"}) {
        RconRequest r;
        r.command = command;
        r.sender = AdminControl::Sender::List;
        AskNow(*f.window->Connection(), r);
    }
    QVERIFY(f.server.waitForDatagrams(1));
    // Leaves time for a second datagram or a late prompt to show up before both are ruled out.
    QTest::qWait(100);
    QCOMPARE(f.server.commands(), QList<QByteArray>{"status"});
    QVERIFY(prompts.asked().isEmpty());
}

void tst_AdminControlFilter::longerConnectionQueryIsFiltered() {
    ServerWindowFixture f;
    f.asAdminControl("secret", "42", rights({"say"}));
    f.connectSockets();
    PromptScript prompts;
    // One answer for each of the three refusals expected below.
    prompts.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    // The file grants only say, yet the bare "sv_ranked" passes as a connection query. The other
    // three carry a value or name the password, and the connecting mark does not get them through.
    for (const char* command : {"sv_ranked", "g_password newpass", "rcon_password", "rcon_password//"}) {
        RconRequest r;
        r.command = command;
        r.console = true;
        r.connecting = true;
        AskNow(*f.window->Connection(), r);
    }
    QVERIFY(f.server.waitForDatagrams(1));
    QTest::qWait(100);
    QCOMPARE(f.server.commands(), QList<QByteArray>{"sv_ranked"});
    QCOMPARE(prompts.asked().size(), 3);
}

// The blank and the tab in front are gone both from the datagram and from the line echoed in the
// console.
void tst_AdminControlFilter::commandGoesWithoutLeadingBlanks() {
    ServerWindowFixture f;
    f.asAdminControl("acpass", "42", rights({"kick"}));
    f.connectSockets();
    f.server.setPassword("acpass");
    PromptScript prompts;
    f.window->Connection()->SendCommand(" \tkick 3");
    QVERIFY(f.server.waitForDatagrams(1));
    QCOMPARE(f.server.received().first().bytes, QByteArray("\xFF\xFF\xFF\xFFrcon acpass kick 3"));
    QVERIFY(f.window->Features().txtConsole->toPlainText().contains("] kick 3\n"));
}

// The window tests need widgets, so this main creates a full application.
QTEST_MAIN(tst_AdminControlFilter)
#include "tst_AdminControlFilter.moc"
