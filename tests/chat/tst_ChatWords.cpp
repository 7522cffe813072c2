// A connected server window's chat monitor punishes bad words and
// advertising: the server gets the warnings, kicks and bans, the chat page
// the lines and the history the rows; the counts live in PlayerWarns.mdb.
#include "ChatStagesWindow.h"
#include "PromptScript.h"
#include "platform/App.h"

#include <QTreeWidget>

namespace {

// A window whose lists hold "idiot" (bad word) and "www" (advertising),
// with counted bad-word warnings: amount 3, kick on, tag on.
struct WordsWindow : ChatStagesWindow {
    explicit WordsWindow(const QString& gameCode = QStringLiteral("cod4")) : ChatStagesWindow(gameCode) {
        Database::CreateFromTemplate("ICList.mdb", App::File("ICList.mdb"));
        Database::CreateFromTemplate("Chat/PlayerWarns.mdb", chatDatabase("PlayerWarns.mdb"));
        listWord("Swearing", "idiot");
        listWord("Advertising", "www");
        rule("IngameChatBadWords Settings", "0", "1", "0", "1", "3");
        rule("IngameChatAdvertising Settings", "0", "0", "0", "0", "0");
    }
    ~WordsWindow() { TimeText::DateForTests().reset(); }
    // The window as a limited profile whose file grants these commands: its
    // own profile folder with the shipped databases, "idiot" listed.
    void asLimitedProfile(const QStringList& allowed) {
        asAdminControl("secret", "none", allowed);
        modProfiles::ProvisionProfileFolder(window->ProfileFolder());
        PlayerLogger::CreateTables(loggingFile());
        Database::CreateFromTemplate("Chat/PlayerWarns.mdb", chatDatabase("PlayerWarns.mdb"));
        Database::CreateFromTemplate("Chat/IC.mdb", chatDatabase("IC.mdb"));
        profile("IngameChat", "Logs", "1");
    }
    void listWord(const QString& table, const QString& word) const {
        Database::Connection db(App::File("ICList.mdb"));
        QVERIFY2(db.exec("INSERT INTO " + table + " (Words) VALUES (?)", {word}), qPrintable(db.lastError()));
    }
    void rule(const QString& section, const QString& warn, const QString& kick, const QString& ban,
              const QString& before, const QString& amount) const {
        profile(section, "WarnPlayer", warn);
        profile(section, "KickPlayer", kick);
        profile(section, "BanPlayer", ban);
        profile(section, "WarnBeforeKickPlayer", before);
        profile(section, "WarnBeforeKickPlayerAmount", amount);
        window->LoadICSettings();
    }
    void say(const QByteArray& player, const QByteArray& message) const {
        log(Record(player + "\xfa" + message));
        tick();
    }
    // Commands but the chat answers' ones: says, kicks and bans.
    QStringList commands() const {
        QStringList out;
        for (const auto& r : server.received())
            if (r.rcon) out << QString::fromLatin1(r.command);
        return out;
    }
    QStringList commandsAfter(qsizetype n) const {
        const bool arrived = QTest::qWaitFor([&] { return commands().size() >= n; }, 5000);
        Q_UNUSED(arrived);
        QTest::qWait(100);
        return commands();
    }
    // The IngameChat history rows: type, player, word, warnings.
    QList<QStringList> historyRows() const {
        QList<QStringList> out;
        const auto rows = Database::Select(
            loggingFile(), "SELECT Type, Player, KickedFor, Warnings FROM IngameChat ORDER BY DBID");
        if (!rows) return out;
        for (const QSqlRecord& r : *rows)
            out.append(
                {r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString()});
        return out;
    }
    QList<QStringList> warnRows(const QString& table = "Swearing") const {
        QList<QStringList> out;
        const auto rows =
            Database::Select(chatDatabase("PlayerWarns.mdb"),
                             "SELECT Player, Warns, KickDate FROM " + table + " ORDER BY rowid");
        if (!rows) return out;
        for (const QSqlRecord& r : *rows)
            out.append({r.value(0).toString(), r.value(1).toString(), r.value(2).toString()});
        return out;
    }
    QStringList wordLines() const {
        QStringList out;
        for (const QString& l : untimedPage())
            if (l.contains("-->")) out << l;
        return out;
    }
};

const QString kTagged = "say \"^7CoD VN 13 ^4|| ^1Watch your language ";

} // namespace

class tst_ChatWords : public QObject {
    Q_OBJECT
private slots:
    void countedWarningsEndInAKick();
    void aBanKeepsTheRow();
    void amountZeroKicksAtOnce();
    void reactionsFollowTheListAndTheRules();
    void namesNeverShapeACommand();
    void bobAndbobCountApart();
    void namesThatOnceLookedAlikeCountApart();
    void aNameWithAnAccentIsOneName();
    void nothingSentNothingRecorded();
    void advertisingCountsWithinOneTick();
    void limitedProfileBansOnlyWhatItMay();
};

void tst_ChatWords::countedWarningsEndInAKick() {
    WordsWindow f;
    TimeText::DateForTests() = QDate(2026, 12, 14);
    for (int i = 0; i < 4; ++i)
        f.say("Bob", "you idiot");
    QCOMPARE(f.commandsAfter(4),
             QStringList({kTagged + "(^7using: idiot^1) ^7Bob^1! Warning: ^31/3\"",
                          kTagged + "^1(^7using: idiot^1) ^7Bob^1! Warning: ^32/3\"",
                          kTagged + "^1(^7using: idiot^1) ^7Bob^1! Warning: ^33/3\"", "onlykick \"Bob\""}));
    QCOMPARE(f.wordLines(), QStringList({"[t]  -->WARNED: Bob for using idiot Warning: 1",
                                         "[t]  -->WARNED: Bob for using idiot Warning: 2",
                                         "[t]  -->WARNED: Bob for using idiot Warning: 3",
                                         "[t]  -->KICKED: Bob for using idiot REACHED MAX WARNINGS!"}));
    QCOMPARE(f.historyRows(), QList<QStringList>({{"BWWARN", "Bob", "idiot", "1/3"},
                                                  {"BWWARN", "Bob", "idiot", "2/3"},
                                                  {"BWWARN", "Bob", "idiot", "3/3"},
                                                  {"BWK", "Bob", "idiot", "MAX (3)"}}));
    QCOMPARE(f.warnRows(), QList<QStringList>({{"Bob", "4", "14-12-2026"}}));
    QCOMPARE(f.window->lvIngameChat->topLevelItemCount(), 4);

    // Again that day: a kick at once, the row stays.
    f.server.clearReceived();
    f.say("Bob", "idiot");
    QCOMPARE(f.commandsAfter(1), QStringList({"onlykick \"Bob\""}));
    QCOMPARE(f.warnRows().size(), 1);
    // The next day: a kick, and the row is gone; then a first warning again.
    TimeText::DateForTests() = QDate(2026, 12, 15);
    f.server.clearReceived();
    f.say("Bob", "idiot");
    f.say("Bob", "idiot");
    QCOMPARE(f.commandsAfter(2),
             QStringList({"onlykick \"Bob\"", kTagged + "(^7using: idiot^1) ^7Bob^1! Warning: ^31/3\""}));
    QCOMPARE(f.warnRows(), QList<QStringList>({{"Bob", "2", ""}}));
}

void tst_ChatWords::aBanKeepsTheRow() {
    WordsWindow f;
    f.rule("IngameChatBadWords Settings", "0", "0", "1", "1", "1");
    for (int i = 0; i < 3; ++i)
        f.say("Bob", "idiot");
    const QStringList got = f.commandsAfter(3);
    QCOMPARE(got.mid(1), QStringList({"banUser \"Bob\"", "banUser \"Bob\""}));
    QCOMPARE(f.warnRows(), QList<QStringList>({{"Bob", "2", ""}}));
    QCOMPARE(f.historyRows().last(), QStringList({"BWB", "Bob", "idiot", "MAX (1)"}));
}

void tst_ChatWords::amountZeroKicksAtOnce() {
    WordsWindow f;
    f.rule("IngameChatBadWords Settings", "0", "1", "0", "1", "0");
    f.say("Bob", "idiot");
    QCOMPARE(f.commandsAfter(1), QStringList({"onlykick \"Bob\""}));
    QCOMPARE(f.historyRows(), QList<QStringList>({{"BWK", "Bob", "idiot", "0"}}));
    QCOMPARE(f.wordLines(), QStringList({"[t]  -->KICKED: Bob for using idiot"}));
    QVERIFY(f.warnRows().isEmpty());
}

void tst_ChatWords::reactionsFollowTheListAndTheRules() {
    WordsWindow f;
    f.listWord("Swearing", "noob");
    f.rule("IngameChatBadWords Settings", "1", "0", "0", "1", "3");
    f.rule("IngameChatAdvertising Settings", "1", "0", "0", "0", "0");
    f.setPreference("Messages", "IngameMessIngameChat", "1");
    f.window->LoadICSettings();
    f.say("Bob", "noob idiot www.x");
    QCOMPARE(f.wordLines(),
             QStringList({"[t]  -->WARNED: Bob for using idiot", "[t]  -->WARNED: Bob for using noob",
                          "[t]  -->WARNED: Bob for advertising www"}));
    // Warn before kick without kick or ban stores and kicks nothing.
    QCOMPARE(f.commandsAfter(3).size(), 3);
    QVERIFY(f.warnRows().isEmpty());
    QVERIFY(f.historyRows().isEmpty());
}

void tst_ChatWords::namesNeverShapeACommand() {
    WordsWindow f;
    f.rule("IngameChatBadWords Settings", "0", "0", "1", "1", "0");
    f.say("Bob\" x", "idiot");
    QTest::qWait(200);
    QVERIFY(f.commands().isEmpty());
    QVERIFY(f.historyRows().isEmpty());
    QCOMPARE(f.wordLines(), QStringList({"[t]  -->BANNED: Bob\" x for using idiot (not sent)"}));

    f.rule("IngameChatBadWords Settings", "0", "1", "0", "1", "3");
    f.say("O'Neil", "idiot");
    QCOMPARE(f.warnRows(), QList<QStringList>({{"O'Neil", "2", ""}}));
    QCOMPARE(f.historyRows(), QList<QStringList>({{"BWWARN", "O'Neil", "idiot", "1/3"}}));
}

void tst_ChatWords::bobAndbobCountApart() {
    WordsWindow f;
    f.say("Bob", "idiot");
    for (int i = 0; i < 4; ++i)
        f.say("bob", "idiot");
    QCOMPARE(f.commandsAfter(5).value(4), QString("onlykick \"bob\""));
    QCOMPARE(f.warnRows().size(), 2);
}

void tst_ChatWords::namesThatOnceLookedAlikeCountApart() {
    WordsWindow f;
    f.say("O'Neil", "idiot");
    f.say("OCHR(34)Neil", "idiot");
    f.say("O'Neil", "idiot");
    QCOMPARE(f.commandsAfter(3),
             QStringList({kTagged + "(^7using: idiot^1) ^7O'Neil^1! Warning: ^31/3\"",
                          kTagged + "(^7using: idiot^1) ^7OCHR(34)Neil^1! Warning: ^31/3\"",
                          kTagged + "^1(^7using: idiot^1) ^7O'Neil^1! Warning: ^32/3\""}));
    QCOMPARE(f.warnRows(), QList<QStringList>({{"O'Neil", "3", ""}, {"OCHR(34)Neil", "2", ""}}));
}

void tst_ChatWords::aNameWithAnAccentIsOneName() {
    WordsWindow f;
    // Not "Victim" saying "idiot...": the whole name says hello.
    f.say("Victim\xe9idiot", "hello");
    // A line with a separator more names nobody.
    f.say("Victim", "idiot\xfahello");
    f.say("J\xf6rg", "you idiot");
    const QString joerg = QString::fromUtf8("Jörg");
    QCOMPARE(f.commandsAfter(1),
             QStringList{kTagged + "(^7using: idiot^1) ^7" + joerg + "^1! Warning: ^31/3\""});
    QCOMPARE(f.warnRows(), QList<QStringList>({{joerg, "2", ""}}));
    QCOMPARE(f.wordLines(), QStringList{"[t]  -->WARNED: " + joerg + " for using idiot Warning: 1"});
    const QStringList page = f.untimedPage();
    QVERIFY2(page.contains(QString::fromUtf8("[t] Victiméidiot: hello")), qPrintable(page.join('\n')));
    QVERIFY2(page.contains("[t] Victim: idiot: hello"), qPrintable(page.join('\n')));
}

void tst_ChatWords::nothingSentNothingRecorded() {
    WordsWindow f;
    f.window->connection->CloseOnDisconnect();
    f.say("Bob", "idiot");
    QVERIFY(f.historyRows().isEmpty());
    QVERIFY(f.warnRows().isEmpty());
    QCOMPARE(f.wordLines(), QStringList({"[t]  -->WARNED: Bob for using idiot Warning: 1 (not sent)"}));
}

void tst_ChatWords::advertisingCountsWithinOneTick() {
    WordsWindow f;
    TimeText::DateForTests() = QDate(2026, 12, 14);
    f.rule("IngameChatBadWords Settings", "0", "0", "0", "0", "0");
    f.rule("IngameChatAdvertising Settings", "0", "1", "0", "1", "2");
    // Four lines in one tick: every match sees the counts of the ones before.
    QByteArray lines;
    for (int i = 0; i < 4; ++i)
        lines += Record("Bob\xfajoin www.clan.example");
    f.log(lines);
    f.tick();
    const QString warn = "say \"^7CoD VN 13 ^4|| ^1Do not advertise ^7Bob^1! Warning: ^3";
    QCOMPARE(f.commandsAfter(4),
             QStringList({warn + "1/2\"", warn + "2/2\"", "onlykick \"Bob\"", "onlykick \"Bob\""}));
    QCOMPARE(f.historyRows(), QList<QStringList>({{"ADWARN", "Bob", "www", "1/2"},
                                                  {"ADWARN", "Bob", "www", "2/2"},
                                                  {"ADK", "Bob", "www", "MAX (2)"},
                                                  {"ADK", "Bob", "www", "MAX (2)"}}));
    // The tick's changes reached the file; the bad-word table was not touched.
    QCOMPARE(f.warnRows("Advertising"), QList<QStringList>({{"Bob", "3", "14-12-2026"}}));
    QVERIFY(f.warnRows("Swearing").isEmpty());
}

void tst_ChatWords::limitedProfileBansOnlyWhatItMay() {
    WordsWindow f;
    // A file that allows "banUser" but grants no ban right: a stored "1"
    // bans nobody.
    f.asLimitedProfile({"say", "status", "banUser"});
    f.rule("IngameChatBadWords Settings", "0", "0", "1", "1", "0");
    f.say("Bob", "idiot");
    QTest::qWait(200);
    QVERIFY(f.commands().isEmpty());
    QVERIFY(f.wordLines().isEmpty());
    QVERIFY(f.historyRows().isEmpty());

    // The right granted, but "banUser" not allowed: the refusal box, the
    // line marked, nothing recorded.
    f.asLimitedProfile({"say", "status", "IngameChatBadWordsBan=1"});
    f.rule("IngameChatBadWords Settings", "0", "0", "1", "1", "0");
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    f.say("Bob", "idiot");
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text,
             QString("You do not have permission to execute this command: \r\n-banUser \"Bob\""));
    QTest::qWait(200);
    QVERIFY(f.commands().isEmpty());
    QCOMPARE(f.wordLines(), QStringList({"[t]  -->BANNED: Bob for using idiot (not sent)"}));
    QVERIFY(f.historyRows().isEmpty());
}

QTEST_MAIN(tst_ChatWords)
#include "tst_ChatWords.moc"
