// The log history's rows without a window: what each table's records become,
// what each box hides, the per-player views, the time order and the bound
// on a table's records, all read from a real Logging.mdb.
#include "LogHistoryFixture.h"
#include "TestHome.h"
#include "history/HistoryDetails.h"
#include "history/LogHistoryRows.h"

#include <QRegularExpression>
#include <QTest>

using namespace LogHistory;
using LogFixture::Describe;

// The data-driven tests carry these types in QVariant columns. The declarations must stand at
// global scope and come before the first addColumn or QFETCH that uses them.
Q_DECLARE_METATYPE(LogHistory::Source)
Q_DECLARE_METATYPE(LogHistory::Filter)
Q_DECLARE_METATYPE(LogHistory::PlayerView)
Q_DECLARE_METATYPE(HistoryStore::List)

namespace {

// Every type code the program writes and its word.
struct TypeWordCase {
    // The table a record with this code is stored in. No code appears under two lists here, so the
    // code alone can name a test row and its profile folder.
    HistoryStore::List list;
    const char* code;
    const char* word;
};
// Within one list the order counts as well: typeWordTableHasEveryCode compares these codes with
// HistoryDetails::TypeCodes as an ordered list.
const TypeWordCase kTypeWordCases[] = {
    {HistoryStore::List::KickCenter, "CK", "Client Kick"},
    {HistoryStore::List::KickCenter, "NK", "Name Kick"},
    {HistoryStore::List::KickCenter, "CB", "Client Ban"},
    {HistoryStore::List::KickCenter, "NB", "Name Ban"},
    {HistoryStore::List::KickCenter, "CTB", "Client Tempban"},
    {HistoryStore::List::KickCenter, "NTB", "Name Tempban"},
    {HistoryStore::List::KickCenter, "KA", "Kick All"},
    {HistoryStore::List::Punkbuster, "K", "Kick"},
    {HistoryStore::List::Punkbuster, "B", "Ban"},
    {HistoryStore::List::Punkbuster, "GB", "GUID Ban"},
    {HistoryStore::List::IngameChat, "BWWARN", "Badwords Warning"},
    {HistoryStore::List::IngameChat, "BWK", "Badwords Kick"},
    {HistoryStore::List::IngameChat, "BWB", "Badwords Ban"},
    {HistoryStore::List::IngameChat, "ADWARN", "Advertising Warning"},
    {HistoryStore::List::IngameChat, "ADK", "Advertising Kick"},
    {HistoryStore::List::IngameChat, "ADB", "Advertising Ban"},
};

} // namespace

// Most tests only read the one Logging.mdb that initTestCase fills with every kind of record, so
// they do not depend on each other. Tests that need other records build a database in a profile
// folder of their own. Describe turns a row into one line, made of picture number, name,
// happening, look and tag, and the expected lists are written in that form. The happening may hold
// bars of its own.
class tst_LogHistoryRows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void rowsOfEachTable_data();
    void rowsOfEachTable();
    void dateTimeShowsAsStored();
    void eachBoxHidesExactlyItsKinds_data();
    void eachBoxHidesExactlyItsKinds();
    void everyBoxTickedLeavesNothing();
    void missingTablesAndFieldsAddNothing();
    void missingDatabaseGivesNothing();
    void playerViews_data();
    void playerViews();
    void playerAllInOrder();
    void sortKeyOrdersByTime_data();
    void sortKeyOrdersByTime();
    void newestRecordsOfALongTable();
    void typeWordsAgreeWithTheHistoryWindow_data();
    void typeWordsAgreeWithTheHistoryWindow();
    void typeWordTableHasEveryCode();

private:
    TestHome home_;
    QString file_;
};

void tst_LogHistoryRows::initTestCase() {
    QVERIFY(LogFixture::MakeDatabase(home_.file("Profiles/Test")));
    file_ = home_.file("Profiles/Test/Logging.mdb");
    QVERIFY(LogFixture::FillEveryKind(file_));
}

void tst_LogHistoryRows::rowsOfEachTable_data() {
    QTest::addColumn<Source>("source");
    QTest::addColumn<QStringList>("rows");
    // Only rows from the two chat tables end in a tag. Kick, ban and player logger rows have an
    // empty one, so their expected lines stop after the last bar.
    QTest::newRow("chat log: chat, joins, leaves, time-outs; other types none")
        << Source::IngameChatLog
        << QStringList{"5 | Bob | hello | bold | ICCHAT",
                       "6 | Bob | JOINED THE SERVER! | 0,128,0 | ICCONNECTION",
                       "7 | Bob | LEFT THE SERVER! | 255,0,0 | ICCONNECTION",
                       "8 | Ann | TIMED OUT! | 64,64,0 | ICCONNECTION", "5 | bob | hi | bold | ICCHAT"};
    QTest::newRow("chat moderation: the word of every code, empty word as two quotes")
        << Source::IngameChat
        << QStringList{"4 | Bob | \"noob\" | Warns: 3/3 | Type: Badwords Kick | 128,128,0 | ICPLAYERWARNS",
                       "4 | Ann | \"www\" | Warns: 1/3 | Type: Advertising Kick | 128,128,0 | ICPLAYERWARNS",
                       "4 | Bob | \"\" | Warns: MAX (3) | Type: Badwords Ban | 128,128,0 | ICPLAYERWARNS"};
    // "Kick All" has neither GUID nor address, yet both bars stay. It stands between two other
    // kicks so that a word left over from the row before would show up.
    QTest::newRow("kick list: a type word never carries over")
        << Source::KickCenter
        << QStringList{"2 | Bob | 1234 | 10.0.0.3:28960 | Type: Client Kick | 128,0,128 | ",
                       "2 | All Players |  |  | Type: Kick All | 128,0,128 | ",
                       "2 | Bob | 5678 | 10.0.0.4:28960 | Type: Name Kick | 128,0,128 | "};
    // An empty private reason keeps its "Private: " label, so the number of parts in the line does
    // not depend on the record.
    QTest::newRow("PunkBuster: reason and an empty private reason")
        << Source::Punkbuster
        << QStringList{
               "3 | Bob | abcd | 10.0.0.3:28960 | Type: Ban | Reason: r | Private:  | 0,0,128 | ",
               "3 | Bob | abcd | 10.0.0.3:28960 | Type: Kick | Reason: camping | Private: warned twice | "
               "0,0,128 | "};
    QTest::newRow("player logger: status and PB, another type none")
        << Source::PlayerLogger
        << QStringList{"1 | Bob | guid1 (Status) | 1.2.3.4:28960 | 64,0,0 | ",
                       "1 | Bob | guid1 (PB) | 1.2.3.4:28960 | 64,0,0 | "};
}

void tst_LogHistoryRows::rowsOfEachTable() {
    QFETCH(Source, source);
    QFETCH(QStringList, rows);
    // The whole list is compared, so an extra, missing or misplaced row fails too. The empty
    // filter set means no box is ticked.
    QCOMPARE(Describe(FullRows(source, file_, {})), rows);
}

void tst_LogHistoryRows::dateTimeShowsAsStored() {
    const QList<Row> rows = FullRows(Source::Punkbuster, file_, {});
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].dateTime, QString("01-01-2024 - 13:00:00"));
    // The key must come from the two stored texts and agree with SortKey called directly, as the
    // shown text has the day first and would not sort by time.
    QCOMPARE(rows[0].sortKey, SortKey(u"01-01-2024", u"13:00:00"));
}

void tst_LogHistoryRows::eachBoxHidesExactlyItsKinds_data() {
    QTest::addColumn<Filter>("filter");
    // What the box takes away: the rows of these pictures, or of the text mark.
    QTest::addColumn<QList<int>>("icons");
    // Both kinds of logged players have picture 1, so the picture cannot tell them apart. For
    // these two boxes the text in the happening decides: "guid1 (Status)" goes while "guid1 (PB)"
    // stays.
    QTest::addColumn<QString>("mark");
    QTest::newRow("player info (status)") << Filter::PIStatus << QList<int>{} << "(Status)";
    QTest::newRow("player info (PB)") << Filter::PIPunkbuster << QList<int>{} << "(PB)";
    QTest::newRow("status kick/ban") << Filter::KBStatus << QList<int>{2} << "";
    QTest::newRow("PunkBuster kick/ban") << Filter::KBPunkbuster << QList<int>{3} << "";
    QTest::newRow("chat kick/ban") << Filter::ICKickBan << QList<int>{4} << "";
    QTest::newRow("chat lines") << Filter::ICChat << QList<int>{5} << "";
    QTest::newRow("connections") << Filter::ICConnection << QList<int>{6, 7, 8} << "";
}

void tst_LogHistoryRows::eachBoxHidesExactlyItsKinds() {
    QFETCH(Filter, filter);
    QFETCH(QList<int>, icons);
    QFETCH(QString, mark);
    QStringList expected;
    // The expected list is the unfiltered one with the box's kinds taken out, so the order of the
    // remaining rows is checked as well. For the connections box, pictures 6, 7 and 8 drop out.
    for (const Row& r : Refresh(file_, {}))
        if (!icons.contains(r.icon) && (mark.isEmpty() || !r.happening.contains(mark)))
            expected << Describe(r);
    Filters filters;
    filters.set(filter, true);
    const QStringList shown = Describe(Refresh(file_, filters));
    QCOMPARE(shown, expected);
    // Without this, a box whose kind is absent from the database would pass, because both lists
    // would be equal and nothing would have been hidden.
    QVERIFY(shown.size() < Refresh(file_, {}).size());
}

void tst_LogHistoryRows::everyBoxTickedLeavesNothing() {
    Filters all;
    // Fills the flags of all boxes at once, so a new box is covered without a change here.
    all.ticked.fill(true);
    QVERIFY(Refresh(file_, all).isEmpty());
    // The five tables in their order when nothing is ticked.
    const QList<Row> rows = Refresh(file_, {});
    // Neighbouring rows with the same picture count once. The chat log gives 5, 6, 7, 8 and 5
    // again, because bob's line follows Ann's time-out. Then come moderation, kicks, PunkBuster
    // and logged players, so the rows are grouped by table and not by time.
    QList<int> icons;
    for (const Row& r : rows)
        if (icons.isEmpty() || icons.last() != r.icon) icons << r.icon;
    QCOMPARE(icons, (QList<int>{5, 6, 7, 8, 5, 4, 2, 3, 1}));
}

void tst_LogHistoryRows::missingTablesAndFieldsAddNothing() {
    // A database of an older kind: no KickCenter, and a Punkbuster table
    // without the private reason.
    const QString file = home_.file("Profiles/Old/Logging.mdb");
    // The folder is made by hand here, as this database is built from its own schema and not by
    // MakeDatabase.
    QDir().mkpath(home_.file("Profiles/Old"));
    home_.write("old.sql",
                "CREATE TABLE Punkbuster (LogDate TEXT, LogTime TEXT, Player TEXT, GUID TEXT, "
                "Address TEXT, Type TEXT, Reason TEXT);"
                "CREATE TABLE IngameChat (LogDate TEXT, LogTime TEXT, Player TEXT, KickedFor TEXT, "
                "Type TEXT, Warnings TEXT);");
    QVERIFY(Database::CreateFromSchema(home_.file("old.sql"), file));
    QVERIFY(LogFixture::Insert(file, "Punkbuster",
                               {"LogDate", "LogTime", "Player", "GUID", "Address", "Type", "Reason"},
                               {{"02-01-2024", "08:00:00", "Cid", "ffff", "10.0.0.9:1", "K", "spam"}}));
    QVERIFY(LogFixture::Insert(file, "IngameChat", LogFixture::IngameChatFields,
                               {{"02-01-2024", "08:01:00", "Cid", "idiot", "BWK", "1/3"}}));
    // Ticking the box of a table that does not exist must change nothing, so both filter sets are
    // held against the same two rows. The moderation row comes first although it is a minute later
    // (08:01 against 08:00), since tables keep their order.
    Filters kicksHidden;
    kicksHidden.set(Filter::KBStatus, true);
    for (const Filters& f : {Filters{}, kicksHidden})
        QCOMPARE(Describe(Refresh(file, f)),
                 (QStringList{
                     "4 | Cid | \"idiot\" | Warns: 1/3 | Type: Badwords Kick | 128,128,0 | ICPLAYERWARNS",
                     "3 | Cid | ffff | 10.0.0.9:1 | Type: Kick | Reason: spam | Private:  | 0,0,128 | "}));
}

void tst_LogHistoryRows::missingDatabaseGivesNothing() {
    // A path to a file that is not there and an empty path both end in an empty list.
    QVERIFY(Refresh(home_.file("Profiles/Nobody/Logging.mdb"), {}).isEmpty());
    QVERIFY(Refresh(QString(), {}).isEmpty());
    QVERIFY(PlayerAll(QString(), "Bob").isEmpty());
}

void tst_LogHistoryRows::playerViews_data() {
    QTest::addColumn<PlayerView>("view");
    QTest::addColumn<QString>("player");
    QTest::addColumn<QStringList>("rows");
    // In the per-player views the same records come without a tag, so these lines end after the
    // last bar where FullRows would add "ICPLAYERWARNS".
    QTest::newRow("warnings of Bob")
        << PlayerView::Warns << "Bob"
        << QStringList{"4 | Bob | \"noob\" | Warns: 3/3 | Type: Badwords Kick | 128,128,0 | ",
                       "4 | Bob | \"\" | Warns: MAX (3) | Type: Badwords Ban | 128,128,0 | "};
    // Names are matched with their case, so "Bob" and "bob" are two players, each with one chat
    // line.
    QTest::newRow("chat of Bob, not of bob")
        << PlayerView::Chat << "Bob" << QStringList{"5 | Bob | hello | bold | "};
    QTest::newRow("chat of bob") << PlayerView::Chat << "bob" << QStringList{"5 | bob | hi | bold | "};
    QTest::newRow("connections of Bob") << PlayerView::Connection << "Bob"
                                        << QStringList{"6 | Bob | JOINED THE SERVER! | 0,128,0 | ",
                                                       "7 | Bob | LEFT THE SERVER! | 255,0,0 | "};
    // "All Players" is a name from the kick list only, and the chat view does not read that table.
    QTest::newRow("a name with no chat activity") << PlayerView::Chat << "All Players" << QStringList{};
}

void tst_LogHistoryRows::playerViews() {
    QFETCH(PlayerView, view);
    QFETCH(QString, player);
    QFETCH(QStringList, rows);
    QCOMPARE(Describe(PlayerRows(view, file_, player)), rows);
}

void tst_LogHistoryRows::playerAllInOrder() {
    // Warnings, chat lines, connections; kicks, bans and logged players are
    // not part of it, and the boxes play no part.
    QCOMPARE(Describe(PlayerAll(file_, "Bob")),
             (QStringList{"4 | Bob | \"noob\" | Warns: 3/3 | Type: Badwords Kick | 128,128,0 | ",
                          "4 | Bob | \"\" | Warns: MAX (3) | Type: Badwords Ban | 128,128,0 | ",
                          "5 | Bob | hello | bold | ", "6 | Bob | JOINED THE SERVER! | 0,128,0 | ",
                          "7 | Bob | LEFT THE SERVER! | 255,0,0 | "}));
    // A player without records gives an empty list.
    QVERIFY(PlayerAll(file_, "Nobody").isEmpty());
    // The tag of a row names the per-player view it belongs to. Rows with an empty tag, such as
    // kicks, bans and logged players, have no such view and give nullopt.
    QCOMPARE(ViewOfTag("ICPLAYERWARNS"), std::optional(PlayerView::Warns));
    QCOMPARE(ViewOfTag("ICCHAT"), std::optional(PlayerView::Chat));
    QCOMPARE(ViewOfTag("ICCONNECTION"), std::optional(PlayerView::Connection));
    QCOMPARE(ViewOfTag(""), std::nullopt);
}

void tst_LogHistoryRows::sortKeyOrdersByTime_data() {
    QTest::addColumn<QString>("earlierDate");
    QTest::addColumn<QString>("earlierTime");
    QTest::addColumn<QString>("laterDate");
    QTest::addColumn<QString>("laterTime");
    // Compared as text, "31-12-2023" would come after "01-01-2024". The key has to weigh the year
    // first, then month, day and time.
    QTest::newRow("across a year") << "31-12-2023"
                                   << "23:59:59"
                                   << "01-01-2024"
                                   << "00:00:01";
    QTest::newRow("across months, lower day later") << "15-01-2024"
                                                    << "10:00:00"
                                                    << "02-02-2024"
                                                    << "09:00:00";
    QTest::newRow("within a day") << "02-01-2024"
                                  << "09:59:59"
                                  << "02-01-2024"
                                  << "10:00:00";
    // Parts without a leading zero must be read as numbers: as text, "2-1-2024" would sort after
    // "02-01-2024".
    QTest::newRow("one-digit parts") << "2-1-2024"
                                     << "9:00:00"
                                     << "02-01-2024"
                                     << "10:00:00";
    // A date with the year in front does not fit the day-first form. Its key lies below that of
    // any readable date tried here, even one in the year 100.
    QTest::newRow("unreadable date first") << "2024-01-02"
                                           << "10:00:00"
                                           << "01-01-0100"
                                           << "00:00:00";
    QTest::newRow("empty date first") << ""
                                      << ""
                                      << "01-01-2024"
                                      << "00:00:00";
    // February has no 31st, so the date counts as unreadable and is not carried over into March.
    QTest::newRow("impossible day first") << "31-02-2024"
                                          << "10:00:00"
                                          << "01-01-2024"
                                          << "00:00:00";
    // This row and the next fix the place of an unreadable time from both sides: below 00:00:00 of
    // its own day, but above 23:59:59 of the day before. The date still counts when the time does
    // not.
    QTest::newRow("unreadable time before the day's times") << "01-01-2024"
                                                            << "noon"
                                                            << "01-01-2024"
                                                            << "00:00:00";
    QTest::newRow("unreadable time after the day before") << "31-12-2023"
                                                          << "23:59:59"
                                                          << "01-01-2024"
                                                          << "";
}

void tst_LogHistoryRows::sortKeyOrdersByTime() {
    QFETCH(QString, earlierDate);
    QFETCH(QString, earlierTime);
    QFETCH(QString, laterDate);
    QFETCH(QString, laterTime);
    // The comparison is strict, so two equal keys fail as well.
    QVERIFY(SortKey(earlierDate, earlierTime) < SortKey(laterDate, laterTime));
}

void tst_LogHistoryRows::newestRecordsOfALongTable() {
    const QString file = home_.file("Profiles/Long/Logging.mdb");
    QVERIFY(LogFixture::MakeDatabase(home_.file("Profiles/Long")));
    // All 150 records have the same date and time, so only the order in which they were inserted
    // can tell which are the newest.
    QList<QVariantList> rows;
    for (int i = 1; i <= 150; ++i)
        rows.append({"Chat", "01-01-2024", "10:00:00", "P" + QString::number(i), "line"});
    QVERIFY(LogFixture::Insert(file, "IngameChatLog", LogFixture::ChatLogFields, rows));
    // With a bound of 100, the first 50 of the 150 records are left out. P51 to P150 remain, still
    // in stored order with the oldest first.
    const QList<Row> read = FullRows(Source::IngameChatLog, file, {}, 100);
    QCOMPARE(read.size(), 100);
    QCOMPARE(read.first().name, QString("P51"));
    QCOMPARE(read.last().name, QString("P150"));
    // A bound above the table's size cuts nothing.
    QCOMPARE(FullRows(Source::IngameChatLog, file, {}, 200).size(), 150);
}

void tst_LogHistoryRows::typeWordsAgreeWithTheHistoryWindow_data() {
    QTest::addColumn<HistoryStore::List>("list");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("word");
    // The code doubles as the name of the data row, so a failure says which code it was.
    for (const TypeWordCase& c : kTypeWordCases)
        QTest::newRow(c.code) << c.list << QString(c.code) << QString(c.word);
}

// One record of the code in its table: the Log History row and the History
// window's details name it with the same word.
void tst_LogHistoryRows::typeWordsAgreeWithTheHistoryWindow() {
    QFETCH(HistoryStore::List, list);
    QFETCH(QString, code);
    QFETCH(QString, word);
    // Each code gets a database of its own, so exactly one record is there to be read back. With a
    // shared file the size checks below would fail from the second code on.
    const QString folder = home_.file("Profiles/Type" + code);
    QVERIFY(LogFixture::MakeDatabase(folder));
    const QString file = folder + "/Logging.mdb";
    const QString d = "01-01-2024", t = "10:00:00";
    // KickCenter is the starting value, so only the other two cases set the source.
    Source source = Source::KickCenter;
    switch (list) {
    case HistoryStore::List::KickCenter:
        QVERIFY(LogFixture::Insert(file, "KickCenter", LogFixture::KickCenterFields,
                                   {{d, t, "3", "1234", "Bob", "10.0.0.3:28960", code}}));
        break;
    case HistoryStore::List::Punkbuster:
        source = Source::Punkbuster;
        QVERIFY(LogFixture::Insert(file, "Punkbuster", LogFixture::PunkbusterFields,
                                   {{d, t, "3", "abcd", "Bob", "10.0.0.3:28960", code, "r", ""}}));
        break;
    case HistoryStore::List::IngameChat:
        source = Source::IngameChat;
        QVERIFY(LogFixture::Insert(file, "IngameChat", LogFixture::IngameChatFields,
                                   {{d, t, "Bob", "noob", code, "1/3"}}));
        break;
    }
    const QList<Row> rows = FullRows(source, file, {});
    QCOMPARE(rows.size(), 1);
    // Only for PunkBuster do the reasons follow the type, so the " |" marks where the word ends.
    // Without an end mark, a longer text such as "Kick All" would pass for "Kick". The other lists
    // get the same strictness from endsWith.
    QVERIFY2(
        rows[0].happening.contains("Type: " + word + (list == HistoryStore::List::Punkbuster ? " |" : "")),
        qPrintable(rows[0].happening));
    if (list != HistoryStore::List::Punkbuster) QVERIFY(rows[0].happening.endsWith("Type: " + word));

    const auto stored = HistoryStore::Rows(file, list);
    // The result may hold no list at all, so that is tested before its size is read.
    QVERIFY(stored && stored->size() == 1);
    const QString details = HistoryDetails::Text(list, stored->first());
    // The details put the type on a line of its own, with any number of spaces after the colon.
    // The line ends on both sides keep a longer word from matching, and escape keeps the word from
    // being read as a pattern.
    QVERIFY2(
        details.contains(QRegularExpression("\\r\\nType: *" + QRegularExpression::escape(word) + "\\r\\n")),
        qPrintable(details));
    QCOMPARE(HistoryDetails::TypeText(list, code), word);
}

// A code with words in the History window is in the table above.
void tst_LogHistoryRows::typeWordTableHasEveryCode() {
    for (HistoryStore::List list :
         {HistoryStore::List::KickCenter, HistoryStore::List::Punkbuster, HistoryStore::List::IngameChat}) {
        QStringList tested;
        for (const TypeWordCase& c : kTypeWordCases)
            if (c.list == list) tested << c.code;
        // Fails when a code is added, removed or moved on one side only. A new code in the History
        // window therefore needs its row in kTypeWordCases, at the same place within its list.
        QCOMPARE(HistoryDetails::TypeCodes(list), tested);
    }
}

QTEST_MAIN(tst_LogHistoryRows)
#include "tst_LogHistoryRows.moc"
