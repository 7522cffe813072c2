/*
 * Checks how modSaveLoadText reads and writes lists and plain texts, and how modGeneral answers
 * questions about files and folders. The tests work on files inside a TestHome. Lists are tried in
 * both directions, first saved and loaded again, then loaded from given bytes, so that the file
 * format itself is pinned down. Where a failure is reported to the user, a PromptScript supplies
 * the answer and records what was asked.
 */
#include "PromptScript.h"
#include "TestHome.h"
#include "core/modGeneral.h"
#include "core/modSaveLoadText.h"

#include <QFile>
#include <QListWidget>
#include <QTest>

class tst_modSaveLoadText : public QObject {
    Q_OBJECT
private slots:
    void listRoundTrip_data();
    void listRoundTrip();
    void readsFieldRulesOfExistingFiles_data();
    void readsFieldRulesOfExistingFiles();
    void loadListAppendsToListBox();
    void loadTextOfMissingFileTellsUser();
    void loadTextOfEmptyFileIsQuiet();
    void appendTextCreatesFileWithOneLine();
    void appendTextToUnwritablePlaceTellsUser();
    void fileTests();
};

void tst_modSaveLoadText::listRoundTrip_data() {
    QTest::addColumn<QStringList>("items");
    QTest::newRow("plain") << QStringList{"mp_crash", "mp_strike"};
    // An unquoted comma separates items on reading, so this item survives only if saving protects
    // it.
    QTest::newRow("comma kept in one item") << QStringList{"first", "second, with comma"};
    QTest::newRow("quotes kept") << QStringList{"say \"hi\"", "a,\"b\",c"};
    QTest::newRow("empty items") << QStringList{"", "x", ""};
    // The item has blanks only between its letters. Leading blanks are tried in the next table,
    // where the reader skips them.
    QTest::newRow("leading blanks lost, inner kept") << QStringList{"a b c"};
    // The euro sign is in Windows-1252 but not in Latin-1, so this row would fail if the two were
    // mixed up.
    QTest::newRow("windows-1252") << QStringList{QString::fromUtf8("Café €")};
}

void tst_modSaveLoadText::listRoundTrip() {
    QFETCH(QStringList, items);
    TestHome home;
    modSaveLoadText::SaveList(home.file("list.txt"), items);
    QCOMPARE(modSaveLoadText::LoadList(home.file("list.txt")), items);
}

void tst_modSaveLoadText::readsFieldRulesOfExistingFiles_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("unquoted comma splits")
        << QByteArray("one\r\ntwo,three\r\n") << QStringList{"one", "two", "three"};
    QTest::newRow("blanks before field skipped") << QByteArray("  \tx\r\n") << QStringList{"x"};
    QTest::newRow("quoted field keeps comma") << QByteArray("\"a,b\"\r\n") << QStringList{"a,b"};
    // The line end closes an item, so the empty line in the middle counts as one, while the last
    // line end does not add another.
    QTest::newRow("empty line is one empty item")
        << QByteArray("a\r\n\r\nb\r\n") << QStringList{"a", "", "b"};
    QTest::newRow("no final line end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("LF only") << QByteArray("a\nb\n") << QStringList{"a", "b"};
}

void tst_modSaveLoadText::readsFieldRulesOfExistingFiles() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, items);
    TestHome home;
    home.write("list.txt", content);
    QCOMPARE(modSaveLoadText::LoadList(home.file("list.txt")), items);
}

void tst_modSaveLoadText::loadListAppendsToListBox() {
    TestHome home;
    home.write("list.txt", "b\r\nc\r\n");
    QListWidget list;
    list.addItem("a");
    modSaveLoadText::LoadList(home.file("list.txt"), &list);
    // A missing file adds nothing and leaves the rows already there: one from before plus two
    // loaded make three.
    modSaveLoadText::LoadList(home.file("missing.txt"), &list);
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.item(2)->text(), QString("c"));
    modSaveLoadText::SaveList(home.file("out.txt"), &list);
    // Items without commas or quotes are written bare, one to a line, each closed by CR LF, the
    // last one included.
    QCOMPARE(home.read("out.txt"), QByteArray("a\r\nb\r\nc\r\n"));
}

void tst_modSaveLoadText::loadTextOfMissingFileTellsUser() {
    TestHome home;
    PromptScript prompts;
    // The answer has to be queued before the call, because the prompt comes up while LoadText is
    // running.
    prompts.answer(Prompt::Answer::Ok);
    QCOMPARE(modSaveLoadText::LoadText(home.file("nope.txt")), QString());
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, QString("File not found. Check if the file does exist."));
    QCOMPARE(prompts.last().title, QString("Sorry"));
    QCOMPARE(prompts.last().icon, Prompt::Icon::Critical);
}

void tst_modSaveLoadText::loadTextOfEmptyFileIsQuiet() {
    TestHome home;
    PromptScript prompts;
    home.write("empty.txt", "");
    // The single byte E9 is é in Windows-1252 and would not be valid UTF-8 here. Line ends must
    // come back as CR LF, not shortened.
    home.write("text.txt", "line1\r\nline\xE9\r\n");
    QCOMPARE(modSaveLoadText::LoadText(home.file("empty.txt")), QString());
    QCOMPARE(modSaveLoadText::LoadText(home.file("text.txt")), QString::fromUtf8("line1\r\nlineé\r\n"));
    // An empty file and a missing one both give an empty text. The prompt is what tells them
    // apart, so none may appear here.
    QVERIFY(prompts.asked().isEmpty());
}

void tst_modSaveLoadText::appendTextCreatesFileWithOneLine() {
    TestHome home;
    QVERIFY(modSaveLoadText::AppendText("first", home.file("log.txt")));
    QCOMPARE(home.read("log.txt"), QByteArray("first\r\n"));
    // The second call must add to the file and not replace it, and needs no line end of its own in
    // front.
    QVERIFY(modSaveLoadText::AppendText("second", home.file("log.txt")));
    QCOMPARE(home.read("log.txt"), QByteArray("first\r\nsecond\r\n"));
}

void tst_modSaveLoadText::appendTextToUnwritablePlaceTellsUser() {
    TestHome home;
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    // The folders do not exist and are not created, so the file cannot be opened. The caller
    // learns of it by the return value, the user by a prompt.
    QVERIFY(!modSaveLoadText::AppendText("x", home.file("no/such/folder/log.txt")));
    QCOMPARE(prompts.last().title, QString("Error"));
    // Only the start is compared, which leaves the rest of the message open.
    QVERIFY(prompts.last().text.startsWith("Error "));
}

void tst_modSaveLoadText::fileTests() {
    TestHome home;
    home.write("f.txt", "x");
    QVERIFY(modGeneral::FileExists(home.file("f.txt")));
    QVERIFY(!modGeneral::FileExists(home.file("missing")));
    // A folder exists but does not count as a file.
    QVERIFY(!modGeneral::FileExists(home.path()));
    QVERIFY(modGeneral::IsDirectory(home.path()));
    QVERIFY(!modGeneral::IsDirectory(home.file("f.txt")));
    QVERIFY(!modGeneral::IsDirectory(home.file("missing")));
    // A missing file counts as not in use, so a false here does not prove that the file exists.
    QVERIFY(!modGeneral::IsFileInUse(home.file("missing")));
    QVERIFY(!modGeneral::IsFileInUse(home.file("f.txt")));
}

QTEST_MAIN(tst_modSaveLoadText)
#include "tst_modSaveLoadText.moc"
