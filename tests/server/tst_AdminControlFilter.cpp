/*
 * Checks which commands an admin-control profile may send to the game server. The table tests pass
 * granted prefixes, a command and its Sender straight to Check and compare the Verdict. The later
 * tests go through a server window: the fixture gets its profile before the sockets connect, a
 * command is sent, and then both ends are read, the fake server for what arrived and the
 * PromptScript for what the user was shown. Where a prompt is expected, its answer is queued
 * before the send.
 */
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "server/AdminControlFilter.h"
#include "server/frmMainSub.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace AdminControl;

// Test columns hold their values as QVariant, which needs these types registered. The macro has to
// stand outside any namespace, hence the full names.
Q_DECLARE_METATYPE(AdminControl::Verdict)
Q_DECLARE_METATYPE(AdminControl::Sender)

namespace {
// The window's list: the file id first, then prefixes, then flag lines.
QStringList fileLines(const QStringList& prefixes) {
    // For the prefix "say" this gives 42, say, IngameChat=1, NextMapNotification=0.
    return QStringList{"42"} + prefixes + QStringList{"IngameChat=1", "NextMapNotification=0"};
}
// The lines after the file id.
QStringList rights(const QStringList& prefixes) {
    // Only the id is dropped. The flag lines stay, so the window tests also run with lines that
    // must grant nothing.
    return fileLines(prefixes).mid(1);
}
} // namespace

class tst_AdminControlFilter : public QObject {
    Q_OBJECT
private slots:
    void verdicts_data();
    void verdicts();
    void idAndFlagLinesGrantNothing();
    void refusedCommandShowsPermissionMessage();
    void passwordCommandRefusalNamesGameVariable();
    void listSendDropsSilently();
    void longerConnectionQueryIsFiltered();
    void commandGoesWithoutLeadingBlanks();
};

// The first rows fix the basic rule: a granted line matches the start of the command in any letter
// case and need not end at a word, so "map" admits both "map_restart" and "MAPNAME".
void tst_AdminControlFilter::verdicts_data() {
    QTest::addColumn<QStringList>("prefixes");
    QTest::addColumn<QString>("command");
    QTest::addColumn<AdminControl::Sender>("sender");
    QTest::addColumn<AdminControl::Verdict>("verdict");
    const QStringList mapKick{"map", "kick"};
    // The sender shapes the refusal: the same ungranted "say hi" gives Permission for Command but
    // Drop for List.
    const auto C = Sender::Command;
    const auto L = Sender::List;
    const auto F = Sender::FunctionPreCheck;
    QTest::newRow("prefix with argument") << mapKick << "map mp_crash" << C << Verdict::Admit;
    QTest::newRow("prefix of a longer word") << mapKick << "map_restart" << C << Verdict::Admit;
    QTest::newRow("other letter case") << mapKick << "MAPNAME" << C << Verdict::Admit;
    QTest::newRow("kick 5") << mapKick << "kick 5" << C << Verdict::Admit;
    QTest::newRow("Kick 5") << mapKick << "Kick 5" << C << Verdict::Admit;
    // "kick" alone would match "kick all" as a prefix, yet a typed command that hits everyone
    // needs a "kick all" line of its own. The list socket makes no such exception.
    QTest::newRow("kick all needs its own line") << mapKick << "kick all" << C << Verdict::Permission;
    QTest::newRow("kick all in other case and blanks") << mapKick << " Kick All " << C << Verdict::Permission;
    QTest::newRow("kick all line admits")
        << QStringList{"say", "kick all"} << "KICK ALL" << C << Verdict::Admit;
    QTest::newRow("kick all by prefix on the list socket") << mapKick << "kick all" << L << Verdict::Admit;
    QTest::newRow("not admitted") << mapKick << "say hi" << C << Verdict::Permission;
    QTest::newRow("list drops silently") << mapKick << "say hi" << L << Verdict::Drop;
    // The match runs one way only: "status all" is not a prefix of "status", so it grants nothing
    // here.
    QTest::newRow("line longer than command")
        << QStringList{"status all"} << "status" << C << Verdict::Permission;
    // "say" matches the start, but the text after the semicolon would run as a second command, so
    // the whole line is refused.
    QTest::newRow("chained command") << QStringList{"say"} << "say hi;rcon_password x" << C
                                     << Verdict::Permission;
    QTest::newRow("chained on list socket") << QStringList{"say"} << "say hi;quit" << L << Verdict::Drop;
    QTest::newRow("line break") << QStringList{"say"} << "say hi\nquit" << C << Verdict::Permission;
    // "rcon" is a prefix of "rcon_password" and would admit it, so the password check has to win
    // over the granted lines.
    QTest::newRow("password command")
        << QStringList{"rcon"} << "rcon_password" << C << Verdict::PasswordCommand;
    QTest::newRow("password command with value")
        << QStringList{"rcon"} << "rcon_password new" << C << Verdict::PasswordCommand;
    QTest::newRow("password command in capitals")
        << QStringList{""} << "RCONPASSWORD x" << L << Verdict::PasswordCommand;
    QTest::newRow("password in incidental")
        << QStringList{"rcon"} << "rconpassword" << Sender::Incidental << Verdict::PasswordCommand;
    // An empty list means opposite things by sender: Command is refused, while FunctionPreCheck is
    // admitted. Once the list has lines, the pre-check refuses like Command does.
    QTest::newRow("empty list refuses") << QStringList{} << "status" << C << Verdict::Permission;
    QTest::newRow("empty list passes the function pre-check")
        << QStringList{} << "map mp_crash" << F << Verdict::Admit;
    QTest::newRow("function pre-check refuses") << mapKick << "g_gametype dm" << F << Verdict::Permission;

    // Spelt differently, read alike by the games' console.
    const QStringList kickOnly{"clientkick", "onlykick", "kick"};
    const auto P = Verdict::Permission;
    // Two literals are split before "all" because a hex escape takes every hex digit that follows:
    // "\x01all" would read the "a" as part of the escape.
    const struct {
        const char* name;
        const char* command;
        Verdict verdict;
    } kicks[] = {
        {"kick all, two blanks", "kick  all", P},
        {"kick all, tab", "kick\tall", P},
        {"kick all, quoted", "kick \"all\"", P},
        {"kick all, line comment", "kick all//x", P},
        {"kick all, block comment", "kick all /* c */", P},
        {"kick all, block comment between", "kick/**/all", P},
        {"kick all, control character",
         "kick\x01"
         "all",
         P},
        {"kick all, high byte",
         "kick\xA0"
         "all",
         P},
        {"kick all, more words", "kick all now", P},
        {"kick all, capitals", "KICK ALL", P},
        {"kick one", "kick 3", Verdict::Admit},
        {"kick one, leading blank", " kick 3", Verdict::Admit},
        {"kick one, leading tab", "\tkick 3", Verdict::Admit},
        {"kick a quoted name", "kick \"Big Al\"", Verdict::Admit},
        {"kick a name beginning with all", "kick allan", Verdict::Admit},
        {"clientkick", "clientkick 3", Verdict::Admit},
        {"kick then another command", "kick 3;quit", P},
        {"kick then another line", "kick 3\nquit", P},
        {"semicolon inside a comment still cuts", "kick 3 // ;quit", P},
        {"say is not granted", "say hi", P},
        {"empty command", "", P},
    };
    // fromLatin1 maps each byte to the character of the same number, so \xA0 reaches Check as one
    // character. Decoded as UTF-8, that lone byte would be invalid.
    for (const auto& k : kicks)
        QTest::newRow(k.name) << kickOnly << QString::fromLatin1(k.command) << C << k.verdict;
    // The granted line is compared with the words as the console reads them, so plain "kick all"
    // also covers the quoted capitals.
    QTest::newRow("kick all line admits the spellings")
        << QStringList{"kick", "kick all"} << "kick \"ALL\"" << C << Verdict::Admit;

    // Chat text may hold a semicolon inside quotes or as part of ;) or ;-). Each semicolon is
    // judged by itself: in "say ;) ;quit" the first passes and the second refuses the line. A line
    // break refuses even inside quotes.
    const QStringList sayOnly{"say"};
    const struct {
        const char* name;
        const char* command;
        Verdict verdict;
    } says[] = {
        {"smiley after a semicolon", "say ;)", Verdict::Admit},
        {"smiley at the end", "say hi ;-)", Verdict::Admit},
        {"semicolon inside quotes", "say \"a;b\"", Verdict::Admit},
        {"smiley after a quoted text", "say \"hi\" ;)", Verdict::Admit},
        {"semicolon outside quotes", "say a;b", P},
        {"command after a quoted text", "say \"a\";quit", P},
        {"line break inside quotes", "say \"a\nb\"", P},
        {"carriage return", "say a\rquit", P},
        {"command after a smiley", "say ;) ;quit", P},
        {"only a smiley", ";)", P},
    };
    for (const auto& c : says)
        QTest::newRow(c.name) << sayOnly << QString::fromLatin1(c.command) << C << c.verdict;

    // Both "rcon" and "set" are granted, so a W row is refused for the password variable and not
    // for a missing right. The name must match whole: "rcon_passwordx" and "g_password" pass. In
    // the last row the chained command gives Permission, not PasswordCommand.
    const QStringList rconSet{"rcon", "set"};
    const auto W = Verdict::PasswordCommand;
    const struct {
        const char* name;
        const char* command;
        Verdict verdict;
    } passwords[] = {
        {"password, tab", "rcon_password\tx", W},
        {"password, line comment", "rcon_password//", W},
        {"password, empty quotes", "rcon_password\"\"", W},
        {"password, block comment", "rcon_password/**/", W},
        {"password, quoted value", "rcon_password\"new\"", W},
        {"password, high byte", "rcon_password\xA0x", W},
        {"password, other name and case", "RconPassword x", W},
        {"set password", "set rcon_password x", W},
        {"seta password, capitals", "SETA RCON_PASSWORD x", W},
        {"sets password, tab", "sets\trcon_password x", W},
        {"setu quoted password", "setu \"rcon_password\" x", W},
        {"set the other password", "set rconpassword x", W},
        {"set another variable", "set sv_hostname Clan", Verdict::Admit},
        {"set the game password", "set g_password abc", Verdict::Admit},
        {"a longer variable name", "rcon_passwordx", Verdict::Admit},
        {"password behind a command", "set sv_hostname x;rcon_password y", P},
    };
    for (const auto& c : passwords)
        QTest::newRow(c.name) << rconSet << QString::fromLatin1(c.command) << C << c.verdict;
}

void tst_AdminControlFilter::verdicts() {
    QFETCH(QStringList, prefixes);
    QFETCH(QString, command);
    QFETCH(AdminControl::Sender, sender);
    QFETCH(AdminControl::Verdict, verdict);
    // Only the verdict is compared, with the game fixed to cod4. The message texts and the name
    // used for other games are checked through the window below.
    QCOMPARE(Check(prefixes, command, sender, "cod4").verdict, verdict);
}

void tst_AdminControlFilter::idAndFlagLinesGrantNothing() {
    const QStringList lines{"IngameChat",           "", "say", "IngameChat=1", "IngameChatWelcome=0",
                            "NextMapNotification=1"};
    // Of the six entries only "say" is left; even the flag name without a value is dropped.
    QCOMPARE(AllowedPrefixes(lines), QStringList{"say"});
    // A flag line kept as a prefix would admit its own text as a command.
    QCOMPARE(Check(AllowedPrefixes(lines), "IngameChat=1", Sender::Command, "cod4").verdict,
             Verdict::Permission);
    QCOMPARE(Check(AllowedPrefixes(lines), "quit", Sender::Command, "cod4").verdict, Verdict::Permission);
    QVERIFY(IsFlagLine("IngameChatCallAdmin=0"));
    // Flag names are matched with their letter case, unlike the granted prefixes.
    QVERIFY(!IsFlagLine("ingamechat=1"));
}

void tst_AdminControlFilter::refusedCommandShowsPermissionMessage() {
    ServerWindowFixture f;
    f.asAdminControl("acpass", "42", rights({"map", "kick"}));
    f.connectSockets();
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    f.window->SendCommand("say hi");
    // Nothing is waited for here, so the prompt has to be raised and answered within SendCommand
    // itself.
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, QString("You do not have permission to execute this command: \r\n-say hi"));
    QCOMPARE(prompts.last().title, QString("CoD Vantor"));
    QCOMPARE(prompts.last().icon, Prompt::Icon::Critical);
    f.server.setPassword("acpass");
    f.window->SendCommand("map mp_crash");
    QVERIFY(f.server.waitForDatagrams(1));
    // The first datagram is the map command, so the refused "say hi" never reached the server
    // before it. The packet is four 0xFF bytes, then rcon, the profile's password and the command.
    QCOMPARE(f.server.received().first().bytes, QByteArray("\xFF\xFF\xFF\xFFrcon acpass map mp_crash"));
}

// The typed command is rcon_password for all four games, but the message must name the variable of
// the game: for cod and coduo it says rconpassword.
void tst_AdminControlFilter::passwordCommandRefusalNamesGameVariable() {
    const struct {
        const char* game;
        const char* name;
    } cases[] = {{"cod4", "rcon_password"},
                 {"cod", "rconpassword"},
                 {"coduo", "rconpassword"},
                 {"cod7", "rcon_password"}};
    for (const auto& c : cases) {
        ServerWindowFixture f(c.game);
        f.asAdminControl("secret", "42", rights({""}));
        f.connectSockets();
        PromptScript prompts;
        prompts.answer(Prompt::Answer::Ok);
        f.window->SendCommand("rcon_password");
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
    // No answer is queued, since neither send may raise a prompt.
    PromptScript prompts;
    // The refused query goes first, so it had its chance to be sent before "status" arrives.
    f.window->SendForPlayerlist("pb_sv_plist");
    f.window->SendForPlayerlist("status");
    QVERIFY(f.server.waitForDatagrams(1));
    // The wait above ends with the first datagram. The extra 100 ms let a second one show up,
    // which would break the exact list below.
    QTest::qWait(100);
    QCOMPARE(f.server.commands(), QList<QByteArray>{"status"});
    QVERIFY(prompts.asked().isEmpty());
}

// "sv_ranked" passes although only "say" is granted, while a query with a value or the password
// command is checked. Of four sends one arrives and three prompt, which is why three answers are
// queued.
void tst_AdminControlFilter::longerConnectionQueryIsFiltered() {
    ServerWindowFixture f;
    f.asAdminControl("secret", "42", rights({"say"}));
    f.connectSockets();
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    f.window->SendForConnection("sv_ranked");
    f.window->SendForConnection("g_password newpass");
    f.window->SendForConnection("rcon_password");
    // The trailing comment must not hide the name: the console still reads the single word
    // rcon_password.
    f.window->SendForConnection("rcon_password//");
    QVERIFY(f.server.waitForDatagrams(1));
    QTest::qWait(100);
    QCOMPARE(f.server.commands(), QList<QByteArray>{"sv_ranked"});
    QCOMPARE(prompts.asked().size(), 3);
}

void tst_AdminControlFilter::commandGoesWithoutLeadingBlanks() {
    ServerWindowFixture f;
    f.asAdminControl("acpass", "42", rights({"kick"}));
    f.connectSockets();
    f.server.setPassword("acpass");
    PromptScript prompts;
    // The blank and the tab are cut before sending, not just skipped for the check: both the
    // datagram and the console echo hold "kick 3" right after their lead-in.
    f.window->SendCommand(" \tkick 3");
    QVERIFY(f.server.waitForDatagrams(1));
    QCOMPARE(f.server.received().first().bytes, QByteArray("\xFF\xFF\xFF\xFFrcon acpass kick 3"));
    QVERIFY(f.window->txtConsole->toPlainText().contains("] kick 3\n"));
}

QTEST_MAIN(tst_AdminControlFilter)
#include "tst_AdminControlFilter.moc"
