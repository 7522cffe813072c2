// The bad-word and advertising rules without windows: which listed words hit
// a message, the reactions a match sets off and the texts they send, show
// and record, and the warning counts of PlayerWarns.mdb by exact names.
#include "TestHome.h"
#include "chat/WordRules.h"
#include "platform/Database.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <tuple>

using WordRules::Reaction;
using WordRules::Rule;

namespace {

using Rows = QList<QStringList>;

// A table of PlayerWarns.mdb: name and count of every row, in order.
Rows warnRows(Database::Connection& db, const QString& table) {
    // A failed select leaves the list empty instead of stopping the test here, so the caller's
    // comparison with the rows it expects is what reports the failure. Counts come back as text,
    // which is why the expected rows write "3" and not 3.
    Rows out;
    const auto rows = db.select("SELECT Player, Warns FROM " + table + " ORDER BY rowid");
    if (rows)
        for (const QSqlRecord& r : *rows)
            out.append({r.value(0).toString(), r.value(1).toString()});
    return out;
}

// SQLite keeps user_version as a free number in the database file, 0 until someone sets it. A
// query that fails or gives no row yields -1, which can be mistaken neither for an older file's 0
// nor for the 1 an upgraded file carries.
int version(Database::Connection& db) {
    const auto rows = db.select("PRAGMA user_version");
    return rows && !rows->isEmpty() ? rows->first().value(0).toInt() : -1;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and feeds each one its rows from
// the slot of the same name ending in _data. The slots share no fields: those that need a database
// build their own TestHome and create the file there, so one slot's counts cannot leak into the
// next.
class tst_WordRules : public QObject {
    Q_OBJECT
private slots:
    void matching_data();
    void matching();
    void shownWord();
    void inGameTexts_data();
    void inGameTexts();
    void pageLinesAndHistoryRows();
    void reactionsBeforeTheCount_data();
    void reactionsBeforeTheCount();
    void countedWarningsStepThroughTheRow();
    void warnCountsKeyOnExactNames();
    void aTicksWarnRowsCountAsTheFileDoes();
    void olderWarnNamesComeBackOnce();
    void kickAndBanCommands();
    void slotOfAChatName_data();
    void slotOfAChatName();
};

// The rule travels through the table as an int and is cast back in matching(). Each row gives the
// listed word, the message and whether it must hit; bad words are held to whole words unless a
// star opens an end, while advertising is found anywhere.
void tst_WordRules::matching_data() {
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("hit");
    const int bw = int(Rule::BadWords), ad = int(Rule::Advertising);
    QTest::newRow("whole word") << bw << "idiot"
                                << "you idiot" << true;
    QTest::newRow("whole word, any case") << bw << "idiot"
                                          << "IDIOT man" << true;
    QTest::newRow("longer word") << bw << "idiot"
                                 << "idiots" << false;
    // Punctuation does not end a word: "idiot!" is no more the whole word than "idiots" is. A
    // listed word that should hit here needs its end opened with a star.
    QTest::newRow("followed by !") << bw << "idiot"
                                   << "idiot!" << false;
    // A star at an end lets further letters stand on that side only. "idiot*" therefore takes
    // "idiots" but not "xidiot", "*idiot" takes "xidiot" but not "idiots", and both stars together
    // take either.
    QTest::newRow("both ends open, longer") << bw << "*idiot*"
                                            << "idiots" << true;
    QTest::newRow("both ends open, inside") << bw << "*idiot*"
                                            << "xidiotx" << true;
    QTest::newRow("end open") << bw << "idiot*"
                              << "idiots" << true;
    QTest::newRow("end open, prefixed") << bw << "idiot*"
                                        << "xidiot" << false;
    QTest::newRow("start open") << bw << "*idiot"
                                << "xidiot" << true;
    QTest::newRow("start open, longer") << bw << "*idiot"
                                        << "idiots" << false;
    // With the star taken off nothing is left to look for, and the entry then hits any message
    // rather than none.
    QTest::newRow("star alone") << bw << "*"
                                << "anything at all" << true;
    // Only stars at the ends are wildcards. One in the middle is an ordinary character, so "a*b"
    // must appear in the message as it is and does not stand for "ab".
    QTest::newRow("star inside, whole") << bw << "a*b"
                                        << "see a*b now" << true;
    QTest::newRow("star inside, no star") << bw << "a*b"
                                          << "ab" << false;
    QTest::newRow("advertising inside a word") << ad << "join"
                                               << "rejoin now" << true;
    QTest::newRow("advertising any case") << ad << "join"
                                          << "JOIN US" << true;
    QTest::newRow("advertising absent") << ad << "join"
                                        << "hello" << false;
    // Advertising entries already match inside words, so a star has no special meaning for them:
    // "*join" looks for a real star, which "rejoin" lacks.
    QTest::newRow("advertising star is literal") << ad << "*join"
                                                 << "rejoin" << false;
    // Every pair of letters of the word is there, the word is not.
    QTest::newRow("pairs apart") << ad << "abc"
                                 << "ab bc" << false;
    // Here the word does occur, inside "xabcx", and its pairs "ab" and "bc" stand free later on.
    // Neither adds up to a whole word, so a search that only tests pairs or only finds the text
    // would wrongly hit.
    QTest::newRow("pairs apart, whole word") << bw << "abc"
                                             << "xabcx ab bc" << false;
    QTest::newRow("beyond latin, any case") << bw << "Ärger"
                                            << "so ein ÄRGER" << true;
    QTest::newRow("one letter") << ad << "x"
                                << "box" << true;
    // A QString holds this one character as two UTF-16 units. The search has to find both units in
    // a row, next to ordinary letters and punctuation.
    QTest::newRow("outside the basic plane") << ad << "\U0001F600"
                                             << "hi \U0001F600!" << true;
    // Nine characters are looked for in two. The answer must be a plain no, without the search
    // running past the message's end.
    QTest::newRow("longer than the message") << ad << "advertise"
                                             << "ad" << false;
}

// Each row is checked by three routes that must agree: the direct call with the raw word and
// message, then a prepared pattern against the message made ready, then the same pattern against
// the padded message. A change to one route that alters its result shows up as a difference from
// the others.
void tst_WordRules::matching() {
    QFETCH(int, rule);
    QFETCH(QString, listed);
    QFETCH(QString, message);
    QFETCH(bool, hit);
    QCOMPARE(WordRules::Matches(Rule(rule), listed, message), hit);
    // A tick's lines made ready once match alike.
    const WordRules::Pattern pattern = WordRules::Prepare(Rule(rule), listed);
    QCOMPARE(WordRules::Matches(pattern, WordRules::Ready(message)), hit);
    // The same prepared pattern also has to accept what Padded() returns, so a caller may hand
    // over either form of the line and get the same answer.
    QCOMPARE(WordRules::Matches(pattern, WordRules::Padded(message)), hit);
}

// The word shown to players loses the stars that act as wildcards and keeps those that are part of
// the text. "*idiot*" becomes "idiot" and "a*b" stays whole, as does the advertising entry
// "*join*", since matching treats its stars as letters.
void tst_WordRules::shownWord() {
    QCOMPARE(WordRules::ShownWord(Rule::BadWords, "*idiot*"), QString("idiot"));
    QCOMPARE(WordRules::ShownWord(Rule::BadWords, "idiot*"), QString("idiot"));
    QCOMPARE(WordRules::ShownWord(Rule::BadWords, "a*b"), QString("a*b"));
    QCOMPARE(WordRules::ShownWord(Rule::Advertising, "*join*"), QString("*join*"));
}

// Twelve rows cover both rules, the three reactions that put a text in the chat, and each of these
// with and without the leading tag. The texts are compared character for character, colour codes
// and blanks included, so any change to the wording has to be made here too.
void tst_WordRules::inGameTexts_data() {
    QTest::addColumn<int>("rule");
    QTest::addColumn<int>("reaction");
    QTest::addColumn<bool>("noTag");
    QTest::addColumn<QString>("command");
    const int bw = int(Rule::BadWords), ad = int(Rule::Advertising);
    const int plain = int(Reaction::Plain), first = int(Reaction::FirstWarning),
              later = int(Reaction::LaterWarning);
    // With noTag false the tag and its own colour codes stand before the message inside the same
    // quotes. The rest of a plain text is equal in both forms.
    QTest::newRow("bad, plain, tag")
        << bw << plain << false
        << R"(say "^7CoD VN 13 ^4|| ^1Watch your language (^7using: idiot^1) ^7Bob^1!")";
    QTest::newRow("bad, plain") << bw << plain << true
                                << R"(say "^1Watch your language (^7using: idiot^1) ^7Bob^1!")";
    QTest::newRow("bad, first, tag")
        << bw << first << false
        << R"(say "^7CoD VN 13 ^4|| ^1Watch your language (^7using: idiot^1) ^7Bob^1! Warning: ^31/3")";
    // The count passed in is 2 for every row, yet a first warning shows 1/3: its text has a fixed
    // 1 and takes only the maximum from the arguments. In "^31/3" the "^3" is the colour code and
    // "1/3" the count.
    QTest::newRow("bad, first")
        << bw << first << true << R"(say "^1Watch your language (^7using: idiot^1) ^7Bob^1! Warning: ^31/3")";
    // A later warning prints the count it is given, here 2 of 3. Its wording also differs from the
    // first warning's by a second "^1" before the bracket.
    QTest::newRow("bad, later, tag")
        << bw << later << false
        << R"(say "^7CoD VN 13 ^4|| ^1Watch your language ^1(^7using: idiot^1) ^7Bob^1! Warning: ^32/3")";
    // Without the tag a later warning keeps a blank right after the opening quote, which the plain
    // and first-warning texts do not have. The advertising text of the same kind has it as well.
    QTest::newRow("bad, later")
        << bw << later << true
        << R"(say " ^1Watch your language ^1(^7using: idiot^1) ^7Bob^1! Warning: ^32/3")";
    QTest::newRow("ad, plain, tag") << ad << plain << false
                                    << R"(say "^7CoD VN 13 ^4|| ^1Do not advertise ^7Bob^1!")";
    QTest::newRow("ad, plain") << ad << plain << true << R"(say "^1Do not advertise ^7Bob^1!")";
    QTest::newRow("ad, first, tag") << ad << first << false
                                    << R"(say "^7CoD VN 13 ^4|| ^1Do not advertise ^7Bob^1! Warning: ^31/3")";
    QTest::newRow("ad, first") << ad << first << true
                               << R"(say "^1Do not advertise ^7Bob^1! Warning: ^31/3")";
    QTest::newRow("ad, later, tag") << ad << later << false
                                    << R"(say "^7CoD VN 13 ^4|| ^1Do not advertise ^7Bob^1! Warning: ^32/3")";
    QTest::newRow("ad, later") << ad << later << true
                               << R"(say " ^1Do not advertise ^7Bob^1! Warning: ^32/3")";
}

// The word, name, count and maximum are the same for each row: "idiot", "Bob", 2 and "3". The
// advertising texts leave the word out, so for them the row also proves that the matched entry is
// not repeated in the chat.
void tst_WordRules::inGameTexts() {
    QFETCH(int, rule);
    QFETCH(int, reaction);
    QFETCH(bool, noTag);
    QFETCH(QString, command);
    QCOMPARE(WordRules::SayCommand(Rule(rule), Reaction(reaction), "idiot", "Bob", 2, "3", noTag), command);
}

void tst_WordRules::pageLinesAndHistoryRows() {
    // A name that looks like a stand-in is taken as it is.
    QCOMPARE(WordRules::PageLine(Rule::BadWords, Reaction::LaterWarning, "{K}", "idiot", 2),
             QString(" -->WARNED: {K} for using idiot Warning: 2"));
    // At the end of the count the line says that the maximum was reached and leaves out the number
    // passed in, here 4.
    QCOMPARE(WordRules::PageLine(Rule::Advertising, Reaction::KickAtEnd, "Bob", "www", 4),
             QString(" -->KICKED: Bob for advertising www REACHED MAX WARNINGS!"));
    // An immediate ban has no count behind it, so the 0 passed in does not appear and nothing
    // about warnings follows the word.
    QCOMPARE(WordRules::PageLine(Rule::BadWords, Reaction::ImmediateBan, "Bob", "idiot", 0),
             QString(" -->BANNED: Bob for using idiot"));
    struct Case {
        Rule rule;
        Reaction reaction;
        QString type, warnings;
    };
    // The type joins the rule, BW or AD, with what happened: K for a kick, B for a ban, WARN for a
    // warning. The warnings column tells the ways to a kick or ban apart: "0" when it came at
    // once, "MAX (3)" when the count ran out. A plain reaction leaves both empty.
    const Case cases[] = {
        {Rule::BadWords, Reaction::Plain, "", ""},
        {Rule::BadWords, Reaction::ImmediateKick, "BWK", "0"},
        {Rule::Advertising, Reaction::ImmediateBan, "ADB", "0"},
        {Rule::Advertising, Reaction::FirstWarning, "ADWARN", "1/3"},
        {Rule::BadWords, Reaction::LaterWarning, "BWWARN", "2/3"},
        {Rule::BadWords, Reaction::KickAtEnd, "BWK", "MAX (3)"},
        {Rule::Advertising, Reaction::BanAtEnd, "ADB", "MAX (3)"},
    };
    // Count 2 and maximum "3" are passed for all cases. The first warning still records "1/3", as
    // its chat text does, and only the later one uses the 2.
    for (const Case& c : cases) {
        const WordRules::HistoryRow row = WordRules::History(c.rule, c.reaction, 2, "3");
        QCOMPARE(row.type, c.type);
        QCOMPARE(row.warnings, c.warnings);
    }
}

// The switches are texts, "0" or "1", and the amount is text too. Each row lists the reactions due
// at once, in order, and whether the match goes on to the counted warnings.
void tst_WordRules::reactionsBeforeTheCount_data() {
    QTest::addColumn<QString>("warn");
    QTest::addColumn<QString>("kick");
    QTest::addColumn<QString>("ban");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QList<int>>("immediate");
    QTest::addColumn<bool>("counted");
    const int plain = int(Reaction::Plain), kick = int(Reaction::ImmediateKick),
              ban = int(Reaction::ImmediateBan);
    QTest::newRow("plain only") << "1"
                                << "0"
                                << "0"
                                << "0"
                                << "3" << QList<int>{plain} << false;
    // An amount of 0 leaves no warnings to count, so the kick and the ban come at once even though
    // warnBeforeKick is on. They follow the plain text, and counting stays off.
    QTest::newRow("amount 0, kick and ban") << "1"
                                            << "1"
                                            << "1"
                                            << "1"
                                            << "0" << QList<int>{plain, kick, ban} << false;
    // A kick switched on without warnBeforeKick does nothing here, even with the amount at 0: no
    // immediate reaction and no count.
    QTest::newRow("kick without warn before") << "0"
                                              << "1"
                                              << "0"
                                              << "0"
                                              << "0" << QList<int>{} << false;
    QTest::newRow("counted kick") << "0"
                                  << "1"
                                  << "0"
                                  << "1"
                                  << "3" << QList<int>{} << true;
    // Counting needs something to lead to. With kick and ban both off the amount of 3 has no
    // effect, although warnBeforeKick is on.
    QTest::newRow("counted, neither kick nor ban") << "0"
                                                   << "0"
                                                   << "0"
                                                   << "1"
                                                   << "3" << QList<int>{} << false;
}

void tst_WordRules::reactionsBeforeTheCount() {
    QFETCH(QString, warn);
    QFETCH(QString, kick);
    QFETCH(QString, ban);
    QFETCH(QString, before);
    QFETCH(QString, amount);
    QFETCH(QList<int>, immediate);
    QFETCH(bool, counted);
    const WordRules::Switches s{
        .warn = warn, .kick = kick, .ban = ban, .warnBeforeKick = before, .amount = amount};
    // The reactions are turned into ints to compare with the fetched list. The comparison covers
    // their order as well, so the plain text must stay ahead of a kick and a kick ahead of a ban.
    QList<int> got;
    for (const Reaction r : WordRules::Immediate(s))
        got << int(r);
    QCOMPARE(got, immediate);
    QCOMPARE(WordRules::CountedOn(s), counted);
}

// Count() decides from the player's stored row, the maximum, the kick and ban switches and today's
// date. It returns the reaction together with the change the row needs, and leaves writing that
// change to Store(). The maximum is 3 throughout, so a stored 3 still earns a warning and a stored
// 4 is past the end.
void tst_WordRules::countedWarningsStepThroughTheRow() {
    using Change = WordRules::Counted::Change;
    const QString today = "14-12-2026";
    // No row means the player has not been warned yet: he gets the first warning and a row is to
    // be added for him.
    auto first = WordRules::Count(std::nullopt, 3, true, false, today);
    QVERIFY(first);
    QCOMPARE(first->reaction, Reaction::FirstWarning);
    QCOMPARE(first->change, Change::Add);
    auto later =
        WordRules::Count(WordRules::WarnRow{.id = 1, .warns = 3, .kickDate = ""}, 3, true, false, today);
    QCOMPARE(later->reaction, Reaction::LaterWarning);
    QCOMPARE(later->change, Change::Raise);
    auto kick =
        WordRules::Count(WordRules::WarnRow{.id = 1, .warns = 4, .kickDate = ""}, 3, true, false, today);
    QCOMPARE(kick->reaction, Reaction::KickAtEnd);
    QCOMPARE(kick->change, Change::Date);
    // A kick already dated today keeps the row and dates it again, so the same player is kicked
    // again at his next match that day. Kick and ban are both on here; the change is the one a
    // kick makes.
    auto sameDay =
        WordRules::Count(WordRules::WarnRow{.id = 1, .warns = 4, .kickDate = today}, 3, true, true, today);
    QCOMPARE(sameDay->change, Change::Date);
    // Once the kick date is another day the row is to be deleted, and the player's next match
    // starts from whatever row is left, or from none.
    auto nextDay = WordRules::Count(WordRules::WarnRow{.id = 1, .warns = 4, .kickDate = "13-12-2026"}, 3,
                                    true, false, today);
    QCOMPARE(nextDay->change, Change::Delete);
    // With the ban as the only end the row is not touched at all: neither dated nor deleted.
    auto ban =
        WordRules::Count(WordRules::WarnRow{.id = 1, .warns = 4, .kickDate = ""}, 3, false, true, today);
    QCOMPARE(ban->reaction, Reaction::BanAtEnd);
    QCOMPARE(ban->change, Change::None);
    // The count has run out but neither kick nor ban is on, so there is no reaction to give and
    // the result is empty. Callers have to test it before reading it.
    QVERIFY(
        !WordRules::Count(WordRules::WarnRow{.id = 1, .warns = 4, .kickDate = ""}, 3, false, false, today));
}

void tst_WordRules::warnCountsKeyOnExactNames() {
    TestHome home;
    const QString file = home.file("PlayerWarns.mdb");
    QVERIFY(Database::CreateFromTemplate("Chat/PlayerWarns.mdb", file));
    Database::Connection db(file);
    const QString today = "14-12-2026";
    // Two names that an older version kept alike: each gets its first
    // warning, then its second.
    for (int round = 0; round < 2; ++round) {
        // The first name holds a single quote, so finding and storing must pass it on without
        // breaking the SQL. The second is the first one's older spelling, and must not be taken
        // for it.
        for (const QString name : {"O'Neil", "OCHR(34)Neil"}) {
            const auto row = WordRules::FindRow(db, Rule::BadWords, name);
            // In the first round neither name may have a row, not even after the other one was
            // stored; in the second round both must.
            QCOMPARE(row.has_value(), round == 1);
            const auto counted = WordRules::Count(row, 3, true, false, today);
            QVERIFY(counted);
            WordRules::Store(db, Rule::BadWords, name, *counted, row, today);
        }
    }
    // The stored number is one ahead of the warnings given: the first warning stores 2 and the
    // second raises it to 3. A single row with a higher count would mean the two names had been
    // merged.
    QCOMPARE(warnRows(db, "Swearing"), (Rows{{"O'Neil", "3"}, {"OCHR(34)Neil", "3"}}));
}

void tst_WordRules::aTicksWarnRowsCountAsTheFileDoes() {
    // Bob has two rows: the first is kicked from yesterday and goes, then
    // the second counts on. Ann has none yet. A tick's kept rows must give
    // every match the reaction that reading the file each time gives.
    TestHome home;
    const QString today = "14-12-2026";
    // Both files start with the same rows. One is read and written at each match, the other goes
    // through WarnRows, and afterwards both the reactions and the files are compared.
    const QString direct = home.file("Direct.mdb"), kept = home.file("Kept.mdb");
    for (const QString& file : {direct, kept}) {
        QVERIFY(Database::CreateFromTemplate("Chat/PlayerWarns.mdb", file));
        Database::Connection db(file);
        // The lower-case "bob" is a player of his own. His row has to stay at 1 through all of
        // Bob's matches, which a lookup that ignores case would break.
        QVERIFY(db.exec("INSERT INTO Swearing (Player, Warns, KickDate) VALUES "
                        "('Bob', 4, '13-12-2026'), ('Bob', 2, ''), ('bob', 1, '')"));
    }
    using Step = std::tuple<QString, int, qint64>; // player, reaction, k
    // Bob's first match uses up the old row with a kick. His next two find 2 and 3 and are
    // warnings, leaving 4, and his last three are kicks. Ann's five matches run through a first
    // warning, two later ones and two kicks, so both players pass through adding, raising and
    // dating.
    const QStringList matches = {"Bob", "Ann", "Bob", "Bob", "Ann", "Bob", "Bob", "Ann", "Ann", "Ann", "Bob"};
    QList<Step> expected;
    {
        Database::Connection db(direct);
        for (const QString& name : matches) {
            const auto row = WordRules::FindRow(db, Rule::BadWords, name);
            const auto counted = WordRules::Count(row, 3, true, false, today);
            QVERIFY(counted);
            expected.append({name, int(counted->reaction), counted->k});
            QVERIFY(WordRules::Store(db, Rule::BadWords, name, *counted, row, today));
        }
    }
    QList<Step> got;
    {
        // Matches see the changes of earlier ones through this object, not through a connection of
        // their own. Commit() must come before the block ends, as the file is read back after it.
        WordRules::WarnRows rows(kept);
        for (const QString& name : matches) {
            const auto row = rows.Find(Rule::BadWords, name);
            const auto counted = WordRules::Count(row, 3, true, false, today);
            QVERIFY(counted);
            got.append({name, int(counted->reaction), counted->k});
            rows.Store(Rule::BadWords, name, *counted, row, today);
        }
        QVERIFY(rows.Commit());
    }
    QCOMPARE(got, expected);
    // The steps the file went through: the old row gone, warnings raised
    // to the kick, the kick dated today.
    QCOMPARE(expected.first(), Step("Bob", int(Reaction::KickAtEnd), 4));
    // This is Bob's second match. It finds the row that stood at 2, which shows that the deleted
    // one no longer hides it.
    QCOMPARE(expected.at(2), Step("Bob", int(Reaction::LaterWarning), 2));
    QCOMPARE(expected.last(), Step("Bob", int(Reaction::KickAtEnd), 4));
    Database::Connection directDb(direct), keptDb(kept);
    QCOMPARE(warnRows(keptDb, "Swearing"), warnRows(directDb, "Swearing"));
    QCOMPARE(warnRows(keptDb, "Swearing"), (Rows{{"Bob", "4"}, {"bob", "1"}, {"Ann", "4"}}));
    // Rows 0 and 2 are Bob and Ann, both kicked today. Row 1 is "bob", who had no match.
    const auto dates = keptDb.select("SELECT KickDate FROM Swearing ORDER BY rowid");
    QVERIFY(dates && dates->size() == 3);
    QCOMPARE(dates->at(0).value(0).toString(), today);
    QCOMPARE(dates->at(2).value(0).toString(), today);
}

// Older files hold a quote in a name as the text CHR(34). The upgrade turns it back into a single
// quote once per file and marks the file through user_version, so that later calls leave the names
// alone.
void tst_WordRules::olderWarnNamesComeBackOnce() {
    TestHome home;
    const QString file = home.file("PlayerWarns.mdb");
    QVERIFY(Database::CreateFromTemplate("Chat/PlayerWarns.mdb", file));
    {
        // The file as an older version left it.
        Database::Connection db(file);
        // A file fresh from the template is not upgraded, as Made.mdb shows further down. Setting
        // the version back to 0 makes this one count as old.
        QVERIFY(db.exec("PRAGMA user_version = 0"));
        for (const auto& [table, player, warns] :
             {std::tuple{"Swearing", "OCHR(34)Neil", 3}, std::tuple{"Swearing", "Bob", 2},
              std::tuple{"Advertising", "DCHR(34)ArCHR(34)cy", 2}})
            QVERIFY(db.exec(QString("INSERT INTO %1 (Player, Warns, KickDate) VALUES (?, ?, '')").arg(table),
                            {player, warns}));
    }
    QVERIFY(WordRules::UpgradeWarnNames(file));
    Database::Connection db(file);
    QCOMPARE(warnRows(db, "Swearing"), (Rows{{"O'Neil", "3"}, {"Bob", "2"}}));
    // Each CHR(34) in a name is replaced, not just the first, and the second table is upgraded as
    // well. The warning counts stay as they were.
    QCOMPARE(warnRows(db, "Advertising"), (Rows{{"D'Ar'cy", "2"}}));
    QCOMPARE(version(db), 1);
    QCOMPARE(WordRules::FindRow(db, Rule::BadWords, "O'Neil")->warns, 3);

    // Once is enough: a player named so since keeps his name.
    QVERIFY(db.exec("INSERT INTO Swearing (Player, Warns, KickDate) VALUES ('XCHR(34)Y', 2, '')"));
    // A file already at version 1 still reports success. Without the mark this second call would
    // rename XCHR(34)Y, a name a player really uses.
    QVERIFY(WordRules::UpgradeWarnNames(file));
    QCOMPARE(warnRows(db, "Swearing"), (Rows{{"O'Neil", "3"}, {"Bob", "2"}, {"XCHR(34)Y", "2"}}));
    // So does a file the program makes now.
    const QString made = home.file("Made.mdb");
    QVERIFY(Database::CreateFromTemplate("Chat/PlayerWarns.mdb", made));
    QVERIFY(
        Database::Exec(made, "INSERT INTO Swearing (Player, Warns, KickDate) VALUES ('XCHR(34)Y', 2, '')"));
    QVERIFY(WordRules::UpgradeWarnNames(made));
    Database::Connection madeDb(made);
    QCOMPARE(warnRows(madeDb, "Swearing"), (Rows{{"XCHR(34)Y", "2"}}));

    // A missing or broken file: nothing made, nothing changed.
    QVERIFY(!WordRules::UpgradeWarnNames(home.file("Missing.mdb")));
    // SQLite normally creates a missing file when it is opened, so the failed result alone would
    // not show that no empty database was left behind.
    QVERIFY(!QFile::exists(home.file("Missing.mdb")));
    home.write("Broken.mdb", "not a database");
    QVERIFY(!WordRules::UpgradeWarnNames(home.file("Broken.mdb")));
    QCOMPARE(home.read("Broken.mdb"), QByteArray("not a database"));
}

void tst_WordRules::kickAndBanCommands() {
    // By slot on every game: the name never reaches the server's kick routine.
    const std::pair<Reaction, const char*> commands[] = {{Reaction::ImmediateKick, "clientkick 7"},
                                                         {Reaction::KickAtEnd, "clientkick 7"},
                                                         {Reaction::ImmediateBan, "banClient 7"},
                                                         {Reaction::BanAtEnd, "banClient 7"},
                                                         {Reaction::Plain, ""},
                                                         {Reaction::FirstWarning, ""},
                                                         {Reaction::LaterWarning, ""}};
    // The empty commands belong to the reactions that leave the player on the server, so an empty
    // text and a false Removes() have to go together. Testing the first character for 0 tells
    // whether the command is empty.
    for (const auto& [reaction, command] : commands) {
        QCOMPARE(WordRules::SlotCommand(reaction, "7"), QString(command));
        QCOMPARE(WordRules::Removes(reaction), *command != 0);
    }
}

// The rows run in two groups, by whether the status may cut names. Whole names are settled by the
// status alone; cut ones need the PunkBuster list, which counts slots from 1, to confirm the row.
// needsPunkBuster is expected only where that list could still decide.
void tst_WordRules::slotOfAChatName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("cuts");        // the status cuts names
    QTest::addColumn<QStringList>("list"); // the PunkBuster list: "<its slot> <name>" each
    QTest::addColumn<bool>("asked");       // the PunkBuster list was asked
    QTest::addColumn<QString>("slot");     // empty: no slot
    QTest::addColumn<bool>("needsPunkBuster");
    const QStringList none;
    // A status of whole names: the one row of the same name.
    const std::pair<const char*, QString> whole[] = {{"exact", "Bob"},
                                                     {"other case", "bob"},
                                                     {"blank after it", "Bob "},
                                                     {"part of a name", "Vic"},
                                                     {"accent", QString::fromUtf8("Jörg")},
                                                     {"all", "all"},
                                                     {"digits", "5"},
                                                     {"leading zeros", "007"},
                                                     {"a slot's number is no name", "7"},
                                                     {"two players of that name", "Twin"},
                                                     {"nobody", "Ghost"},
                                                     {"empty", ""},
                                                     {"a beginning matches nothing", "LongNamePlayer01"},
                                                     {"15 whole", "LongNamePlayer0"},
                                                     {"shorter than a row", "LongNamePlayer"},
                                                     {"a 14-character row", "FourteenChars12"},
                                                     {"a 16-character row", "SixteenCharName12"},
                                                     {"only the equal row", "AmbiguousNameABC"},
                                                     {"a beginning of two rows", "AmbiguousNameABD"},
                                                     {"equal only without colours", "Victim"},
                                                     {"the colours as printed", "^1Vic^7tim"},
                                                     {"the colours and a closing ^7", "^1Vic^7tim^7"},
                                                     {"other colours", "^2Vic^7tim"}};
    // Names missing from this table come back as an empty text, which stands for no slot. "Victim"
    // maps to 2 alone: slot 16 looks the same without its colours, but is reached only by its
    // printed form, with or without the closing "^7".
    const QHash<QString, QString> wholeSlots{{"Bob", "6"},
                                             {QString::fromUtf8("Jörg"), "3"},
                                             {"all", "4"},
                                             {"5", "5"},
                                             {"007", "7"},
                                             {"LongNamePlayer0", "10"},
                                             {"AmbiguousNameABC", "13"},
                                             {"Victim", "2"},
                                             {"^1Vic^7tim", "16"},
                                             {"^1Vic^7tim^7", "16"}};
    for (const auto& [tag, name] : whole)
        QTest::addRow("whole names: %s", tag)
            << name << false << none << false << wholeSlots.value(name) << false;

    // A status that cuts names: the row in whose slot the PunkBuster list
    // (counting from 1) shows the name.
    QTest::newRow("cut: no list yet") << "LongNamePlayer01" << true << none << false << "" << true;
    // The status row in slot 10 holds only the first 15 characters. The list's entry 11 is the
    // same slot counted from 1 and shows the full name, so the answer is 10.
    QTest::newRow("cut: confirmed") << "LongNamePlayer01" << true << QStringList{"11 LongNamePlayer01"}
                                    << true << "10" << false;
    QTest::newRow("cut: the slot's own shorter name")
        << "LongNamePlayer01" << true << QStringList{"11 LongNamePlayer0"} << true << "" << false;
    QTest::newRow("cut: the list leaves the slot out")
        << "LongNamePlayer01" << true << QStringList{"12 LongNamePlayer01"} << true << "" << false;
    // The list was asked for and is empty, which differs from not having asked: there is no slot,
    // and the list is not requested a second time.
    QTest::newRow("cut: the list did not come") << "LongNamePlayer01" << true << none << true << "" << false;
    // Two rows resemble the name. Slot 12 holds its first 15 characters and may be a cut, while
    // slot 13 has 16 and differs in the last one. List entry 13 means status slot 12.
    QTest::newRow("cut: a 16-character row is no cut")
        << "AmbiguousNameABD" << true << QStringList{"13 AmbiguousNameABD"} << true << "12" << false;
    // Where names may be cut, even an equal name is not enough by itself; Bob's slot is given only
    // after the list confirms it.
    QTest::newRow("cut: the same name, no list yet") << "Bob" << true << none << false << "" << true;
    QTest::newRow("cut: the same name, confirmed")
        << "Bob" << true << QStringList{"7 Bob"} << true << "6" << false;
    QTest::newRow("cut: a handle's name, confirmed")
        << "all" << true << QStringList{"5 all"} << true << "4" << false;
    // Entries 9 and 10 confirm slots 8 and 9 alike. With two candidates left no slot is chosen, so
    // neither player is removed by chance.
    QTest::newRow("cut: two confirmed")
        << "Twin" << true << QStringList{"9 Twin", "10 Twin"} << true << "" << false;
    QTest::newRow("cut: no row may show it") << "Ghost" << true << none << false << "" << false;
    // Slot 15 has an empty name, yet an empty chat name must not find it or ask for the list.
    QTest::newRow("cut: empty") << "" << true << none << false << "" << false;
}

void tst_WordRules::slotOfAChatName() {
    QFETCH(QString, name);
    QFETCH(bool, cuts);
    QFETCH(QStringList, list);
    QFETCH(bool, asked);
    QFETCH(QString, slot);
    QFETCH(bool, needsPunkBuster);
    // The rows as PlayerList::Parse gives them: names as printed, with the
    // engine's closing "^7", and shown without colour codes. Slots 2 and 16
    // show alike.
    NameProof::Lists lists;
    const std::pair<const char*, QString> players[] = {{"16", "^1Vic^7tim"},
                                                       {"2", "Victim"},
                                                       {"3", QString::fromUtf8("Jörg")},
                                                       {"4", "all"},
                                                       {"5", "5"},
                                                       {"6", "Bob"},
                                                       {"7", "007"},
                                                       {"8", "Twin"},
                                                       {"9", "Twin"},
                                                       {"10", "LongNamePlayer0"},
                                                       {"11", "FourteenChars1"},
                                                       {"12", "AmbiguousNameAB"},
                                                       {"13", "AmbiguousNameABC"},
                                                       {"14", "SixteenCharName1"},
                                                       {"15", ""}};
    // "^1Vic^7tim" is stored as printed "^1Vic^7tim^7" and shown "Victim". The closing code goes
    // on every row, so even the nameless one prints "^7".
    for (const auto& [id, player] : players) {
        PlayerList::PlayerRecord row;
        row.id = id;
        row.printed = player + "^7";
        row.player = QString(player).remove(QRegularExpression("\\^[0-9]"));
        lists.status << row;
    }
    lists.layout.cutsNames = cuts;
    // An absent list means it was never asked for, an empty one that it was asked for and brought
    // nothing. SlotOf() answers the two differently, so the list is created even when it has no
    // entries.
    if (asked) {
        lists.punkBuster.emplace();
        for (const QString& entry : list) {
            PlayerList::PunkBusterPlayerRecord row;
            // Only the first blank separates slot and name: "11 LongNamePlayer01" gives "11" and
            // the rest, and a name with blanks of its own would stay whole.
            row.slot = entry.section(' ', 0, 0);
            row.printed = row.name = entry.section(' ', 1);
            lists.punkBuster->append(row);
        }
    }
    const WordRules::Found found = WordRules::SlotOf(name, lists);
    QCOMPARE(found.slot.value_or(QString()), slot);
    // Checked apart from the text above, because an empty slot that is present would otherwise
    // pass for none.
    QCOMPARE(found.slot.has_value(), !slot.isEmpty());
    QCOMPARE(found.needsPunkBuster, needsPunkBuster);
}

// The guiless main creates a QCoreApplication only, so these tests run without a display. A test
// added here that needs a widget would need the other main.
QTEST_GUILESS_MAIN(tst_WordRules)
#include "tst_WordRules.moc"
