/*
 * Checks how modINIFile reads and writes single values in INI files, and when it looks at the disk
 * again. Text tests write a file through TestHome, call ReadIniValue or WriteIniValue and compare
 * the value or the exact bytes. Timing tests replace the module's clock by testNow, which returns
 * nowMs, so a test moves time forward by changing that variable. They must set the clock before
 * their first read, because the check interval counts from there; cleanup takes it out again.
 */
#include "TestHome.h"
#include "core/modINIFile.h"

#include <QFile>
#include <QTest>

namespace {

// The clock the settings files' check interval goes by in these tests.
qint64 nowMs = 0;
// Handed to SetClock as a plain function, which is why the time lives in a variable outside the
// test class.
qint64 testNow() {
    return nowMs;
}

// Writes the file as another program (an editor) would: behind the
// program's back, the same file rewritten in place.
void writeElsewhere(const QString& path, const QByteArray& bytes) {
    // Goes through QFile, so modINIFile learns nothing of the change. A failed check in here ends
    // only this helper, not the test that called it, though the test is still marked as failed.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

using modINIFile::ReadIniValue;
using modINIFile::WriteIniValue;

class tst_modINIFile : public QObject {
    Q_OBJECT
private slots:
    void readsWindowsWrittenFile();
    void readRules_data();
    void readRules();
    void writeChangesExactlyOneLine();
    void writeCreatesFileSectionAndKey();
    void writeAddsKeyAtEndOfItsSection();
    void longValueReadsBackWhole();
    void windows1252BytesRoundTrip();
    void writeIntoMissingFolderReportsFailure();
    void lineBreakInValueCannotAddKeys();
    void changedFileIsReadAgain();
    void repeatedSectionAndKeyFirstWins();
    void changesSeenInTime_data();
    void changesSeenInTime();
    void readsWithinTheIntervalLookOnce();
    // Qt Test runs this after each test function and each data row, failed ones too, so the fixed
    // time of one test can't reach the next.
    void cleanup() { modINIFile::SetClock(nullptr); }
};

void tst_modINIFile::changedFileIsReadAgain() {
    // The file is kept parsed between reads; a change by another program,
    // even one of the same size, shows at the first read after the next look
    // at the disk.
    modINIFile::SetClock(&testNow);
    nowMs = 5000;
    TestHome home;
    const QString file = home.file("p.ini");
    home.write("p.ini", "[S]\r\nk=1\r\n");
    // This read puts the parsed file into memory and starts the interval.
    QCOMPARE(ReadIniValue(file, "S", "k"), QString("1"));
    writeElsewhere(file, "[S]\r\nk=2\r\n");
    // Told apart from the first by its time, not by its size.
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Both contents have the same length and may be written within one tick of the file
        // system's clock, so the time is moved ahead by hand. QFile can set it only on an open
        // file.
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    }
    nowMs += modINIFile::CheckIntervalMs;
    QCOMPARE(ReadIniValue(file, "S", "k"), QString("2"));
    QVERIFY(WriteIniValue(file, "S", "k", "3"));
    // Time has not moved since the write: the program's own change must show without waiting for
    // the interval.
    QCOMPARE(ReadIniValue(file, "S", "k"), QString("3"));
    QFile::remove(file);
    nowMs += modINIFile::CheckIntervalMs;
    // A file that has gone is noticed at the next look, and its old value gives way to the
    // default.
    QCOMPARE(ReadIniValue(file, "S", "k", "gone"), QString("gone"));
}

void tst_modINIFile::changesSeenInTime_data() {
    QTest::addColumn<QByteArray>("before"); // empty: no file
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("laterMs"); // from the first read to the second
    QTest::addColumn<QString>("expected");
    // The change writes "22" in place of "1", so here the file size differs as well and no row
    // depends on the file's time.
    const QByteArray one = "[S]\r\nk=1\r\n";
    const int interval = int(modINIFile::CheckIntervalMs);
    QTest::newRow("own write, at once") << one << "own write" << 0 << "22";
    QTest::newRow("own write into a missing file, at once") << QByteArray() << "own write" << 0 << "22";
    QTest::newRow("announced write, at once") << one << "announced write" << 0 << "22";
    // One millisecond short of the interval the old value still holds; the next row, at exactly
    // the interval, must see the new one.
    QTest::newRow("foreign write, within the interval") << one << "foreign write" << interval - 1 << "1";
    QTest::newRow("foreign write, after the interval") << one << "foreign write" << interval << "22";
    QTest::newRow("foreign write, long after") << one << "foreign write" << 10 * interval << "22";
    // That a file is missing is remembered like its contents, so a new file also stays unseen
    // until the interval is over.
    QTest::newRow("foreign new file, within the interval")
        << QByteArray() << "foreign write" << interval - 1 << "none";
    QTest::newRow("foreign new file, after the interval")
        << QByteArray() << "foreign write" << interval << "22";
    QTest::newRow("foreign removal, within the interval") << one << "foreign removal" << interval - 1 << "1";
    QTest::newRow("foreign removal, after the interval") << one << "foreign removal" << interval << "none";
    QTest::newRow("announced removal, at once") << one << "announced removal" << 0 << "none";
}

// A read is answered from the file as last seen; the disk is looked at again
// after the interval, at once after the program's own writes and after a
// change the program announces.
void tst_modINIFile::changesSeenInTime() {
    QFETCH(QByteArray, before);
    QFETCH(QString, change);
    QFETCH(int, laterMs);
    QFETCH(QString, expected);
    modINIFile::SetClock(&testNow);
    nowMs = 1000000;
    TestHome home;
    const QString file = home.file("p.ini");
    if (!before.isEmpty()) writeElsewhere(file, before);
    // The look at the disk made here, at 1000000, is the one that laterMs counts from.
    QCOMPARE(ReadIniValue(file, "S", "k", "none"), QString(before.isEmpty() ? "none" : "1"));
    // The change comes a moment after the look at the disk.
    nowMs += 1;
    if (change == "own write") {
        QVERIFY(WriteIniValue(file, "S", "k", "22"));
    } else if (change.endsWith("write")) {
        writeElsewhere(file, "[S]\r\nk=22\r\n");
    } else {
        QVERIFY(QFile::remove(file));
    }
    // Forget is how the program announces a change; without it the row would behave like a foreign
    // one.
    if (change.startsWith("announced")) modINIFile::Forget(file);
    // Takes back the 1 ms added before the change, so the second read comes exactly laterMs after
    // the first. With 0 it falls in the very same millisecond.
    nowMs += laterMs - 1;
    QCOMPARE(ReadIniValue(file, "S", "k", "none"), expected);
    // Section and key names are matched without regard to case.
    QCOMPARE(ReadIniValue(file, "s", "K", "none"), expected);
}

// However often the program reads within the interval, each file is looked
// at on the disk once.
void tst_modINIFile::readsWithinTheIntervalLookOnce() {
    modINIFile::SetClock(&testNow);
    nowMs = 2000000;
    TestHome home;
    home.write("a.ini", "[S]\r\nk=a\r\n");
    home.write("b.ini", "[S]\r\nk=b\r\n");
    // The counter runs on through the whole program, so only the difference counts.
    const qint64 before = modINIFile::DiskChecks();
    for (int i = 0; i < 1000; ++i) {
        // Spreads the 1000 rounds over the interval: i = 0 gives the start and i = 999 gives
        // interval - 1, the last millisecond without a new look.
        nowMs = 2000000 + i * (modINIFile::CheckIntervalMs - 1) / 999;
        QCOMPARE(ReadIniValue(home.file("a.ini"), "S", "k"), QString("a"));
        // Every other round asks for a key that isn't there, which must not cause another look at
        // the disk.
        QCOMPARE(ReadIniValue(home.file("b.ini"), "S", i % 2 ? "k" : "missing", "-"),
                 QString(i % 2 ? "b" : "-"));
        QCOMPARE(ReadIniValue(home.file("none.ini"), "S", "k", "-"), QString("-"));
    }
    // One look for each of the three paths, including none.ini, which doesn't exist.
    QCOMPARE(modINIFile::DiskChecks() - before, 3);
    // The next look, one interval after the first: once more each.
    nowMs = 2000000 + modINIFile::CheckIntervalMs;
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(ReadIniValue(home.file("a.ini"), "S", "k"), QString("a"));
        QCOMPARE(ReadIniValue(home.file("b.ini"), "S", "k"), QString("b"));
        QCOMPARE(ReadIniValue(home.file("none.ini"), "S", "k", "-"), QString("-"));
    }
    QCOMPARE(modINIFile::DiskChecks() - before, 6);
}

void tst_modINIFile::repeatedSectionAndKeyFirstWins() {
    TestHome home;
    // Holds a key before any section, and section S twice in different case with T in between.
    home.write("p.ini", "k=0\r\n[S]\r\nk=1\r\n[T]\r\nk=x\r\n[s]\r\nk=2\r\nj=3\r\n");
    QCOMPARE(ReadIniValue(home.file("p.ini"), "S", "k"), QString("1"));
    // Only the second [s] has j, so a repeated section adds its new keys to the first, while for k
    // the first value stands.
    QCOMPARE(ReadIniValue(home.file("p.ini"), "S", "j"), QString("3"));
    QCOMPARE(ReadIniValue(home.file("p.ini"), "T", "K"), QString("x"));
}

void tst_modINIFile::readsWindowsWrittenFile() {
    TestHome home;
    home.write("p.ini", "[settings]\r\n Lang = \"German\" \r\nOther=1\r\n");
    // Blanks around the name and value and the double quotes are dropped, and the case of names is
    // ignored.
    QCOMPARE(ReadIniValue(home.file("p.ini"), "Settings", "LANG", ""), QString("German"));
}

void tst_modINIFile::readRules_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    const QByteArray file =
        "[A]\r\nk1=plain\r\nk2 =  spaced  \r\nk3='single'\r\n[B]\r\nk1=other\r\nempty=\r\n";
    QTest::newRow("plain") << file << "A"
                           << "k1"
                           << "plain";
    QTest::newRow("blanks dropped") << file << "a"
                                    << "K2"
                                    << "spaced";
    QTest::newRow("single quotes dropped") << file << "A"
                                           << "k3"
                                           << "single";
    QTest::newRow("second section") << file << "B"
                                    << "k1"
                                    << "other";
    QTest::newRow("empty value") << file << "B"
                                 << "empty"
                                 << "";
    QTest::newRow("missing key gives default") << file << "A"
                                               << "nope"
                                               << "dflt";
    QTest::newRow("missing section gives default") << file << "C"
                                                   << "k1"
                                                   << "dflt";
    // k2 exists only in A; the search must stop at the end of B instead of running on through the
    // file.
    QTest::newRow("key of another section not seen") << file << "B"
                                                     << "k2"
                                                     << "dflt";
    QTest::newRow("LF only lines") << QByteArray("[S]\nk=v\n") << "S"
                                   << "k"
                                   << "v";
    // The line is split at the first equals sign, so later ones belong to the value.
    QTest::newRow("equals in value") << QByteArray("[S]\r\nk=a=b\r\n") << "S"
                                     << "k"
                                     << "a=b";
}

void tst_modINIFile::readRules() {
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    TestHome home;
    home.write("t.ini", content);
    QCOMPARE(ReadIniValue(home.file("t.ini"), section, key, "dflt"),
             expected == "dflt" ? QString("dflt") : expected);
    // A missing file behaves like a missing key and gives the default passed in, which is empty
    // here.
    QCOMPARE(ReadIniValue(home.file("missing.ini"), section, key, ""), QString());
}

void tst_modINIFile::writeChangesExactlyOneLine() {
    TestHome home;
    const QByteArray before =
        "; comment kept\r\n[Settings]\r\nLang = \"German\" \r\nSkin=Blue\r\n\r\n[Other]\r\nx=1\r\n";
    home.write("p.ini", before);
    // The names are given in another case than in the file. The section line stays as it was, but
    // the key line is written anew with the caller's spelling, so Skin becomes skin. Comment,
    // blank line, quotes and trailing blank elsewhere must survive byte for byte.
    QVERIFY(WriteIniValue(home.file("p.ini"), "SETTINGS", "skin", "Black"));
    QCOMPARE(
        home.read("p.ini"),
        QByteArray(
            "; comment kept\r\n[Settings]\r\nLang = \"German\" \r\nskin=Black\r\n\r\n[Other]\r\nx=1\r\n"));
    QCOMPARE(ReadIniValue(home.file("p.ini"), "Settings", "Skin"), QString("Black"));
}

void tst_modINIFile::writeCreatesFileSectionAndKey() {
    TestHome home;
    QVERIFY(WriteIniValue(home.file("new.ini"), "Settings", "Lang", "English"));
    QCOMPARE(home.read("new.ini"), QByteArray("[Settings]\r\nLang=English\r\n"));
    QVERIFY(WriteIniValue(home.file("new.ini"), "Console", "ColorNames", "0"));
    // A new section goes to the end of the file, with no blank line put before it.
    QCOMPARE(home.read("new.ini"), QByteArray("[Settings]\r\nLang=English\r\n[Console]\r\nColorNames=0\r\n"));
}

void tst_modINIFile::writeAddsKeyAtEndOfItsSection() {
    TestHome home;
    // A ends in a blank line and B in a line without a line end. The new z must go above the blank
    // line, and y=2 needs its line end before w can follow.
    home.write("p.ini", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2");
    QVERIFY(WriteIniValue(home.file("p.ini"), "A", "z", "3"));
    QVERIFY(WriteIniValue(home.file("p.ini"), "B", "w", "4"));
    QCOMPARE(home.read("p.ini"), QByteArray("[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\nw=4\r\n"));
}

void tst_modINIFile::longValueReadsBackWhole() {
    TestHome home;
    const QString value = QString("x").repeated(250);
    QVERIFY(WriteIniValue(home.file("p.ini"), "S", "k", value));
    QCOMPARE(ReadIniValue(home.file("p.ini"), "S", "k"), value);
}

void tst_modINIFile::windows1252BytesRoundTrip() {
    TestHome home;
    // In Windows-1252, 0xE9 is é and 0x80 is the euro sign.
    home.write("p.ini", "[S]\r\nname=Caf\xE9 \x80\r\n");
    QCOMPARE(ReadIniValue(home.file("p.ini"), "S", "name"), QString::fromUtf8("Café €"));
    QVERIFY(WriteIniValue(home.file("p.ini"), "S", "other", QString::fromUtf8("é")));
    // The é is written as the single byte 0xE9, where UTF-8 would take two, and the line already
    // there keeps its bytes.
    QCOMPARE(home.read("p.ini"), QByteArray("[S]\r\nname=Caf\xE9 \x80\r\nother=\xE9\r\n"));
}

void tst_modINIFile::writeIntoMissingFolderReportsFailure() {
    TestHome home;
    // A missing file is created, a missing folder is not, and the caller learns of it through
    // false.
    QVERIFY(!WriteIniValue(home.file("no/such/folder/p.ini"), "S", "k", "v"));
}

void tst_modINIFile::lineBreakInValueCannotAddKeys() {
    TestHome home;
    // Written as it stands, the value would open a second [S], whose Rcon key would then be read
    // as part of the section, since repeated sections are joined.
    QVERIFY(WriteIniValue(home.file("p.ini"), "S", "Name", "evil\r\n[S]\r\nRcon=x"));
    QCOMPARE(ReadIniValue(home.file("p.ini"), "S", "Rcon", "none"), QString("none"));
}

QTEST_GUILESS_MAIN(tst_modINIFile)
#include "tst_modINIFile.moc"
