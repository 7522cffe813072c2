/*
 * Exercises the Database layer on real SQLite files: creating them from templates, running
 * statements with bound values, batches, row-by-row reading, lock waiting and value conversion.
 * Tests typically create a file from a template in a fresh TestHome, change it through a
 * Connection or the one-shot functions, and read it back to compare. Where the behaviour of Qt's
 * own SQLite driver matters, a second QSqlDatabase is opened on the same file, either to hold a
 * lock or to write a row for comparison. Those extra connections have to be closed and out of
 * scope before their names are removed.
 */
#include "TestHome.h"
#include "platform/Database.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

// A slot ending in _data fills the table for the slot of the same name without the suffix, which
// Qt then runs once for each row.
class tst_Database : public QObject {
    Q_OBJECT
private slots:
    void missingFileIsNotCreatedByOpening();
    void valuesTravelBoundNeverAsStatementText();
    void statementsSplitOutsideQuotesAndComments();
    void templatesHoldTheNamedTablesAndColumns_data();
    void templatesHoldTheNamedTablesAndColumns();
    void templateNeverOverwritesAnExistingDatabase();
    void brokenTemplateLeavesNoFile();
    void textComparesWithoutRegardToCase();
    void keysAreNumberedByTheDatabase();
    void aBatchKeepsTheRowsTheDatabaseTakes();
    void rowsAreHandedOutOneAtATime();
    void aHeldLockIsWaitedForOnlyTheBusyTimeOut();
    void writesAndTextsReadAsQtsOwn_data();
    void writesAndTextsReadAsQtsOwn();
};

void tst_Database::missingFileIsNotCreatedByOpening() {
    TestHome home;
    const QString file = home.file("Nothing.mdb");
    // SQLite by itself creates a missing file when it opens one, so a mistyped path would turn
    // into an empty database. The last check makes sure that neither the open nor the statements
    // after it did that.
    Database::Connection c(file);
    QVERIFY(!c.isOpen());
    QVERIFY(!c.exec("CREATE TABLE T (A TEXT)"));
    // A failed select gives a result that tests false, which differs from a successful one holding
    // no rows.
    QVERIFY(!Database::Select(file, "SELECT 1"));
    QVERIFY(!QFileInfo::exists(file));
}

void tst_Database::valuesTravelBoundNeverAsStatementText() {
    TestHome home;
    const QString file = home.file("CAList.mdb");
    QVERIFY(Database::CreateFromTemplate("Chat/CAList.mdb", file));
    // Pasted between quotes into the INSERT, this text would close the string and the bracket,
    // drop the table and turn the rest into a comment. Bound, it is just a value.
    const QString hostile = "x'); DROP TABLE Triggers; --";
    QVERIFY(Database::Exec(file, "INSERT INTO Triggers (Words) VALUES (?)", {hostile}));
    // Finding the row proves two things at once: the table is still there, and the text matches
    // unchanged when it is bound in a WHERE clause as well.
    const auto rows = Database::Select(file, "SELECT Words FROM Triggers WHERE Words = ?", {hostile});
    QVERIFY(rows);
    QCOMPARE(rows->size(), 1);
    QCOMPARE(rows->first().value("Words").toString(), hostile);
}

void tst_Database::statementsSplitOutsideQuotesAndComments() {
    // Only the semicolon after the CREATE statement separates anything here. The ones in the
    // comment, in the quoted name "a;b" and in the default ';' must not split, and the lone one on
    // the last line yields no empty statement. The final INSERT counts although nothing ends it,
    // and its doubled quote is left as written.
    const QStringList parts = Database::SplitStatements("-- a comment; with a semicolon\n"
                                                        "CREATE TABLE \"a;b\" (X TEXT DEFAULT ';');\n"
                                                        ";  \nINSERT INTO T VALUES ('it''s')");
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts[0], QString("CREATE TABLE \"a;b\" (X TEXT DEFAULT ';')"));
    QCOMPARE(parts[1], QString("INSERT INTO T VALUES ('it''s')"));
}

// The columns are listed in table order, because the test compares names by position. The database
// is given as the template's name, with the subfolder it lies in.
void tst_Database::templatesHoldTheNamedTablesAndColumns_data() {
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("kick history") << "Logging.mdb"
                                  << "KickCenter"
                                  << QStringList{"DBID",   "LogDate", "LogTime", "ID",   "Ping",  "GUID",
                                                 "Player", "Address", "Rate",    "Type", "Reason"};
    QTest::newRow("punkbuster history")
        << "Logging.mdb"
        << "Punkbuster" << QStringList{"DBID",    "LogDate", "LogTime", "ID",        "GUID",  "Player",
                                       "Address", "Minutes", "Type",    "PvtReason", "Reason"};
    QTest::newRow("chat actions") << "Logging.mdb"
                                  << "IngameChat" << QStringList{"DBID",      "LogDate", "LogTime", "Player",
                                                                 "KickedFor", "Type",    "Warnings"};
    QTest::newRow("bad-word warnings") << "Chat/PlayerWarns.mdb"
                                       << "Swearing" << QStringList{"Player", "Warns", "KickDate"};
    QTest::newRow("advertising warnings") << "Chat/PlayerWarns.mdb"
                                          << "Advertising" << QStringList{"Player", "Warns", "KickDate"};
    QTest::newRow("call-admin words") << "Chat/CAList.mdb"
                                      << "Triggers" << QStringList{"Words"};
    QTest::newRow("static info") << "Chat/SIList.mdb"
                                 << "Triggers" << QStringList{"Trigger", "Response"};
    QTest::newRow("welcomes") << "Chat/IC.mdb"
                              << "Welcome" << QStringList{"Player", "PlayerAsID", "ShowDate"};
}

void tst_Database::templatesHoldTheNamedTablesAndColumns() {
    QFETCH(QString, database);
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    TestHome home;
    // The subfolder serves only to find the template: "Chat/CAList.mdb" becomes plain CAList.mdb
    // in the home folder.
    const QString file = home.file(QFileInfo(database).fileName());
    QVERIFY(Database::CreateFromTemplate(database, file));
    Database::Connection c(file);
    QVERIFY(c.isOpen());
    QVERIFY(c.hasTable(table));
    // A table name cannot be bound as a value, so it goes into the text; it comes from the fixed
    // rows above.
    const auto rows = c.select(QStringLiteral("SELECT * FROM %1").arg(table));
    QVERIFY2(rows, qPrintable(c.lastError()));
    // A new database starts without rows, so the single row read back further down is the one
    // inserted here.
    QVERIFY(rows->isEmpty());
    // Every named column takes a value the way its readers write it.
    QStringList names, marks;
    QVariantList values;
    for (const QString& column : columns) {
        // The database numbers this key itself. For KickCenter that leaves 10 of the 11 columns to
        // fill.
        if (column == "DBID") continue;
        names << column;
        marks << "?";
        // Warns takes a number, the others a text made from their name, such as "Player value".
        values << (column == "Warns" ? QVariant(2) : QVariant(column + " value"));
    }
    QVERIFY2(
        c.exec(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(", "), marks.join(", ")),
            values),
        qPrintable(c.lastError()));
    const auto back = c.select(QStringLiteral("SELECT * FROM %1").arg(table));
    QVERIFY(back && back->size() == 1);
    // Counts against the full list, DBID included, so a column the template has in excess fails as
    // surely as a missing one.
    QCOMPARE(back->first().count(), columns.size());
    for (int i = 0; i < columns.size(); ++i)
        QCOMPARE(back->first().fieldName(i), columns[i]);
}

void tst_Database::templateNeverOverwritesAnExistingDatabase() {
    TestHome home;
    const QString file = home.file("Logging.mdb");
    QVERIFY(Database::CreateFromTemplate("Logging.mdb", file));
    QVERIFY(Database::Exec(file, "INSERT INTO KickCenter (Player) VALUES (?)", {"Bob"}));
    // The second call has to report failure and leave the file alone; Bob's row is the proof that
    // it was not replaced by an empty one.
    QVERIFY(!Database::CreateFromTemplate("Logging.mdb", file));
    const auto rows = Database::Select(file, "SELECT Player FROM KickCenter");
    QVERIFY(rows && rows->size() == 1);
    QVERIFY(Database::CreateFromTemplate("HistoryPlayers.mdb", home.file("HistoryPlayers.mdb")));
    // The connection is a temporary and is closed again at the end of this statement.
    QVERIFY(Database::Connection(home.file("HistoryPlayers.mdb")).isOpen());
}

void tst_Database::brokenTemplateLeavesNoFile() {
    TestHome home;
    // The first statement is valid, so the failure comes when part of the database has already
    // been built, which is the case where a half-made file could stay behind.
    home.write("Tempfiles/Broken.sql", "CREATE TABLE A (X TEXT); THIS IS NOT SQL;");
    QVERIFY(!Database::CreateFromTemplate("Broken.mdb", home.file("Broken.mdb")));
    QVERIFY(!Database::CreateFromTemplate("Missing.mdb", home.file("Missing.mdb")));
    // The wildcards also catch working files whose names begin with the database's name, not just
    // the .mdb itself.
    const QStringList left = QDir(home.path()).entryList({"Broken*", "Missing*"}, QDir::Files);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
}

void tst_Database::textComparesWithoutRegardToCase() {
    TestHome home;
    const QString file = home.file("PlayerWarns.mdb");
    QVERIFY(Database::CreateFromTemplate("Chat/PlayerWarns.mdb", file));
    QVERIFY(Database::Exec(file, "INSERT INTO Swearing (Player, Warns, KickDate) VALUES (?, ?, ?)",
                           {"BigBob", 2, ""}));
    // SQLite compares text case by case unless told otherwise, so this match depends on the
    // collation that comes with the database or its connection. Without it, a player could have
    // separate warning counts under BigBob and bigbob.
    const auto rows = Database::Select(file, "SELECT * FROM Swearing WHERE Player = ?", {"bigbob"});
    QVERIFY(rows && rows->size() == 1);
    QCOMPARE(rows->first().value("Warns").toInt(), 2);
}

void tst_Database::keysAreNumberedByTheDatabase() {
    TestHome home;
    const QString file = home.file("Logging.mdb");
    QVERIFY(Database::CreateFromTemplate("Logging.mdb", file));
    Database::Connection c(file);
    QVERIFY(c.exec("INSERT INTO Punkbuster (Player, Type) VALUES (?, ?)", {"A", "K"}));
    const int first = c.lastInsertId().toInt();
    // Deletes the highest key on purpose. A plain SQLite integer key continues from the largest
    // one present, so in the emptied table it would hand out the same number again; a log entry's
    // key must not come to mean another entry.
    QVERIFY(c.exec("DELETE FROM Punkbuster WHERE DBID = ?", {first}));
    QVERIFY(c.exec("INSERT INTO Punkbuster (Player, Type) VALUES (?, ?)", {"B", "B"}));
    QVERIFY(c.lastInsertId().toInt() > first); // a deleted key is not given out again
}

void tst_Database::aBatchKeepsTheRowsTheDatabaseTakes() {
    TestHome home;
    const QString file = home.file("Logging.mdb");
    QVERIFY(Database::CreateFromTemplate("Logging.mdb", file));
    // NOT NULL on Name is what makes the database refuse the second row of the batch.
    QVERIFY(Database::Exec(file, "CREATE TABLE Pairs (Name TEXT NOT NULL, Value TEXT)"));
    Database::Connection c(file);
    // The batch runs inside an open transaction, so the refused row must neither roll it back nor
    // prevent the commit.
    QVERIFY(c.transaction());
    // A refused row is left out; a null binds as null, never as the value
    // of the row before.
    const QList<QVariantList> rows{{"a", "1"}, {QVariant(), "2"}, {"c", "3"}, {"d", QVariant()}};
    // The result is the number of rows stored, 3 of the 4 given, not a plain success or failure.
    QCOMPARE(c.execEach("INSERT INTO Pairs (Name, Value) VALUES (?, ?)", rows), qsizetype(3));
    QVERIFY(c.commit());
    const auto stored = Database::Select(file, "SELECT Name, Value FROM Pairs ORDER BY rowid");
    QVERIFY(stored);
    QStringList texts;
    // Writes a null as "null", since toString alone would make it look like an empty text.
    for (const QSqlRecord& r : *stored)
        texts << r.value(0).toString() + "=" + (r.value(1).isNull() ? "null" : r.value(1).toString());
    QCOMPARE(texts, QStringList({"a=1", "c=3", "d=null"}));
    // A statement that cannot run at all counts as no rows stored.
    QCOMPARE(c.execEach("INSERT INTO Missing (Name) VALUES (?)", {{"x"}}), qsizetype(0));
}

void tst_Database::rowsAreHandedOutOneAtATime() {
    TestHome home;
    const QString file = home.file("Logging.mdb");
    QVERIFY(Database::CreateFromTemplate("Logging.mdb", file));
    Database::Connection c(file);
    QVERIFY(c.execAllOrNone("INSERT INTO KickCenter (Player, Type) VALUES (?, ?)",
                            {{"Ann", "CK"}, {"Bob", "CB"}, {"Cid", "CK"}}));
    QStringList seen;
    // The bound type leaves Bob out, and ordering by the key returns Ann and Cid in the order they
    // were inserted.
    QVERIFY(c.each("SELECT Player FROM KickCenter WHERE Type = ? ORDER BY DBID", {"CK"},
                   [&](const QSqlQuery& q) { seen << q.value(0).toString(); }));
    QCOMPARE(seen, QStringList({"Ann", "Cid"}));
    // A failing query returns false without calling the function once; a call would add "?" to the
    // list and change its size.
    QVERIFY(!c.each("SELECT Player FROM Missing", {}, [&](const QSqlQuery&) { seen << "?"; }));
    QCOMPARE(seen.size(), 2);
    Database::Connection none(home.file("none.mdb"));
    QVERIFY(!none.each("SELECT 1", {}, [](const QSqlQuery&) {}));
}

void tst_Database::aHeldLockIsWaitedForOnlyTheBusyTimeOut() {
    TestHome home;
    const QString file = home.file("Logging.mdb");
    QVERIFY(Database::CreateFromTemplate("Logging.mdb", file));
    {
        // Another program keeps a write transaction open.
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
        other.setDatabaseName(file);
        QVERIFY(other.open());
        QSqlQuery hold(other);
        // Takes the write lock at once. A plain BEGIN would wait for the first statement, and the
        // insert below would simply succeed.
        QVERIFY(hold.exec("BEGIN IMMEDIATE"));
        {
            // Waits up to 300 ms. The check allows 250 to under 3000 ms: the lower bound leaves
            // slack for coarse timers, the upper one stays below the 5 s default, so an ignored
            // argument would fail.
            Database::Connection c(file, 300);
            QVERIFY(c.isOpen());
            QElapsedTimer clock;
            clock.start();
            QVERIFY(!c.exec("INSERT INTO IngameChat (Player) VALUES (?)", {"Bob"}));
            // It waited for the lock, then gave up long before the default 5 s.
            QVERIFY2(clock.elapsed() >= 250 && clock.elapsed() < 3000,
                     qPrintable(QString::number(clock.elapsed())));
            QVERIFY2(c.lastError().contains("locked"), qPrintable(c.lastError()));
        }
        QVERIFY(hold.exec("ROLLBACK"));
        // The query has to let go of its statement before the connection closes, and both objects
        // leave their scope before removeDatabase, or Qt warns that the connection is still in
        // use.
        hold.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase("other");
    // Free again: the same write goes through.
    Database::Connection c(file, 300);
    QVERIFY(c.exec("INSERT INTO IngameChat (Player) VALUES (?)", {"Bob"}));
}

// The rows cover SQLite's stored types (text, integer, real, blob and null) and the cases that are
// easily confused, such as empty text, null text and no value.
void tst_Database::writesAndTextsReadAsQtsOwn_data() {
    QTest::addColumn<QVariant>("value");
    QTest::newRow("text") << QVariant(QString("Bob's \u00e9\u4e2d"));
    QTest::newRow("empty text") << QVariant(QString(""));
    QTest::newRow("null text") << QVariant(QString());
    QTest::newRow("no value") << QVariant();
    QTest::newRow("number") << QVariant(42);
    // 2 to the power of 40 does not fit into 32 bits, so a narrowed integer would show.
    QTest::newRow("large number") << QVariant(qint64(1) << 40);
    QTest::newRow("switch") << QVariant(true);
    // The sum is not exactly 0.3 as a double, so any rounding on the way in or out becomes
    // visible.
    QTest::newRow("fraction") << QVariant(0.1 + 0.2);
    // The length is given because the zero byte in the middle would otherwise end the data after
    // "a".
    QTest::newRow("bytes") << QVariant(QByteArray("a\0b", 3));
    QTest::newRow("date") << QVariant(QDate(2024, 5, 17));
}

// A row this connection writes and reads is the row Qt's own driver would
// write and read: the same stored type and value, the same text shown.
void tst_Database::writesAndTextsReadAsQtsOwn() {
    QFETCH(QVariant, value);
    TestHome home;
    const QString file = home.file("Values.mdb");
    {
        // A connection does not open a missing file, so an empty one is made first; SQLite takes
        // that as a database without tables.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    {
        Database::Connection c(file);
        // V has no declared type, so SQLite does not convert what is bound and the stored type is
        // the one the writer chose.
        QVERIFY(c.exec("CREATE TABLE T (Id INTEGER PRIMARY KEY, Who TEXT, V)"));
        QVERIFY2(c.exec("INSERT INTO T (Who, V) VALUES ('ours', ?)", {value}), qPrintable(c.lastError()));
        QCOMPARE(c.lastInsertId(), QVariant(qint64(1)));
        // The second row goes through the batch path, which has to bind values just as the single
        // statement does.
        QCOMPARE(c.execEach("INSERT INTO T (Who, V) VALUES (?, ?)", {{"each", value}}), qsizetype(1));
    }
    {
        QSqlDatabase qt = QSqlDatabase::addDatabase("QSQLITE", "qt");
        qt.setDatabaseName(file);
        QVERIFY(qt.open());
        QSqlQuery q(qt);
        QVERIFY(q.prepare("INSERT INTO T (Who, V) VALUES ('qt', ?)"));
        q.addBindValue(value);
        QVERIFY(q.exec());
        q.finish();
        qt.close();
    }
    QSqlDatabase::removeDatabase("qt");
    // typeof and quote are worked out inside SQLite, before any conversion on reading. The number
    // 42 shows as integer and 42, the three bytes as blob and X'610062'.
    const auto stored = Database::Select(file, "SELECT Who, typeof(V), quote(V) FROM T ORDER BY Id");
    QVERIFY(stored);
    QCOMPARE(stored->size(), 3);
    // Rows 0 and 1 are ours, row 2 is the one Qt's driver wrote.
    for (int i : {0, 1})
        QCOMPARE(stored->at(i).value(1).toString() + " " + stored->at(i).value(2).toString(),
                 stored->at(2).value(1).toString() + " " + stored->at(2).value(2).toString());
    // The same column is read in three ways. The records serve as the measure for the texts and
    // the plain values.
    const auto records = Database::Select(file, "SELECT V FROM T ORDER BY Id");
    const auto texts = Database::SelectTexts(file, "SELECT V FROM T ORDER BY Id");
    Database::Connection c(file);
    const auto values = c.selectValues("SELECT V FROM T ORDER BY Id");
    QVERIFY(records && texts && values);
    QCOMPARE(texts->size(), 3);
    QCOMPARE(values->size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QVariant qt = records->at(i).value(0);
        QCOMPARE(texts->at(i).size(), 1);
        QCOMPARE(texts->at(i).first(), qt.toString());
        // Needs its own check, because a null QString and an empty one compare as equal.
        QCOMPARE(texts->at(i).first().isNull(), qt.toString().isNull());
        const QVariant ours = values->at(i).first();
        // Compared by conversion, not as variants: the two may hold different types as long as
        // callers read the same from them.
        QCOMPARE(ours.isNull(), qt.isNull());
        QCOMPARE(ours.toString(), qt.toString());
        QCOMPARE(ours.toLongLong(), qt.toLongLong());
        QCOMPARE(ours.toByteArray(), qt.toByteArray());
    }
}

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_Database)
#include "tst_Database.moc"
