// chatlet's log as the chat monitor reads it, without windows: the rich-text
// form, the entries, the chat lines of every game, the page's size rule and
// the intake that takes the log away from chatlet.
#include "chat/ChatLog.h"
#include "chat/ChatLogIntake.h"
#include "core/Games.h"
#include "platform/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Checks the way a log takes from chatlet's folder to the chat page through return values and
// files alone. Raw bytes are made into the rich-text form and split into entries, an entry is read
// as a chat line by the rules of its game, and that line is turned into page text; the intake
// tests cover the step before, taking bytes from disk. Where a slot has a twin ending in _data, Qt
// Test runs the twin first and then the slot once for each row, with QFETCH reading the columns by
// name. The tests share only the constant and helpers here, so they can run in any order.
const QString kHeader = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Verdana;}}\r\n"
                        "\\viewkind4\\uc1\\pard\\lang1043\\f0\\fs17 ";

// A record of a received line as chatlet writes it.
QByteArray record(const QByteArray& text) {
    // The text goes in raw, so a line feed inside it splits the record over two lines. The stamp
    // and arrow take 24 bytes and the line feed one: a text of two digits makes 27 bytes.
    return "[05.17.2024 21:04:09] ->" + text + "\n";
}

void append(const QString& path, const QByteArray& bytes) {
    // Append must stay in the mode, as WriteOnly alone would truncate the file. The QFile closes
    // when the helper returns, so the bytes are in the file before the next Take. A failed check
    // here leaves only this helper: the calling test is marked as failed but runs on.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Append));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

// Qt Test finds the tests as private slots and pairs a table with its test by the _data ending, so
// both names must change together.
class tst_ChatLog : public QObject {
    Q_OBJECT
private slots:
    void rtfFormEscapesAndBreaksLines_data();
    void rtfFormEscapesAndBreaksLines();
    void entriesStartOnlyAtReceivedRecords();
    void fieldsAreTheTextAsTyped_data();
    void fieldsAreTheTextAsTyped();
    void everyByteComesBackAsTyped();
    void colourCodesGoOneAfterAnother_data();
    void colourCodesGoOneAfterAnother();
    void chatLinesGiveNameAndMessage_data();
    void chatLinesGiveNameAndMessage();
    void onlyTheFormsSeparatorsMakeAPlayerLine_data();
    void onlyTheFormsSeparatorsMakeAPlayerLine();
    void pageShowsMarkersInWordsAndNoSeparators_data();
    void pageShowsMarkersInWordsAndNoSeparators();
    void pageWriteEndsAsLineByLineAppends_data();
    void pageWriteEndsAsLineByLineAppends();
    void intakeTakesWholeRecordsOnce();
    void intakeReadsWhatGrewInTheTakenLog();
    void intakeReadsAFloodOverSeveralTakes();
    void intakeTriesAnUndeletableFileAgainLater();
};

void tst_ChatLog::rtfFormEscapesAndBreaksLines_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QString>("body"); // the form between the header and the end
    QTest::newRow("one line") << QByteArray("RichTextBox1") << "RichTextBox1";
    QTest::newRow("backslash") << QByteArray("a\\b") << "a\\\\b";
    QTest::newRow("braces") << QByteArray("{c}") << "\\{c\\}";
    // A hex escape in C++ runs on through every hex digit that follows. This literal works because
    // "h" is none; a text that starts with a digit or with a to f must be split into two literals
    // after the escape.
    QTest::newRow("separator 0xFA") << QByteArray("Bob\xfahi") << "Bob\\'fahi";
    QTest::newRow("0xE9 in lower case") << QByteArray("caf\xe9") << "caf\\'e9";
    // The line feed at the end of the log adds no paragraph of its own: two ended lines give one
    // \par between them, the same as with CR LF in the next row.
    QTest::newRow("LF lines") << QByteArray("one\ntwo\n") << "one\r\n\\par two";
    QTest::newRow("CR LF lines") << QByteArray("one\r\ntwo\r\n") << "one\r\n\\par two";
    // An empty line in the middle does count: it becomes a \par with nothing after its blank.
    QTest::newRow("empty line between") << QByteArray("one\n\ntwo") << "one\r\n\\par \r\n\\par two";
    QTest::newRow("empty log") << QByteArray() << "";
}

void tst_ChatLog::rtfFormEscapesAndBreaksLines() {
    QFETCH(QByteArray, log);
    QFETCH(QString, body);
    const QString rtf = ChatLog::RtfForm(log);
    // The whole document is compared, so the closing paragraph must be there even after an empty
    // body.
    QCOMPARE(rtf, kHeader + body + "\r\n\\par }\r\n");
    // Nothing of the header could be read as an entry or a chat line.
    QVERIFY(!kHeader.contains("->"));
    QVERIFY(!kHeader.contains(ChatLog::Separator));
}

void tst_ChatLog::entriesStartOnlyAtReceivedRecords() {
    // Nine pieces go in and four entries come out. The record with a line break gives "first"
    // only, since "second" stands on a line without stamp and arrow, and the stamp with a
    // one-digit month is not taken as a stamp.
    const QByteArray log =
        "[05.17.2024 21:04:08] Received Server Challenge, was=00, now=11\n" + // chatlet's own
        record("Bob\xfahello") + record("Bob\xfax->->y") +                    // "->" in a message is text
        record("") +                                                          // an empty entry ends nothing
        "->forged notice\n" +                                                 // no time stamp: no record
        record("first\nsecond") +                                             // a received line break
        "[5.17.2024 21:04:09] ->short stamp\n" + record("last");
    // Entries stay in the rich-text form: the byte 0xFA shows as \'fa here, and ReadFields undoes
    // that later.
    QCOMPARE(ChatLog::EntryLines(log), QStringList({"Bob\\'fahello", "Bob\\'fax->->y", "first", "last"}));
}

void tst_ChatLog::fieldsAreTheTextAsTyped_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("separator") << "Bob\\'fahi" << QStringList{"Bob", "hi"};
    // Empty fields are kept, so two separators give three fields. The reading of chat lines
    // depends on such counts.
    QTest::newRow("separators at the ends") << "\\'fax\\'fa" << QStringList{"", "x", ""};
    // Without the C++ escapes the entry holds \\'fa. The first two backslashes are one typed
    // backslash, which leaves 'fa as plain text; a bare search for \'fa would split the message
    // here.
    QTest::newRow("a typed \\'fa is text") << "Bob\\'fahi \\\\'fa x" << QStringList{"Bob", "hi \\'fa x"};
    QTest::newRow("an escaped backslash before a separator") << "a\\\\\\'fab" << QStringList{"a\\", "b"};
    // The hex digits of an escape count in either case, as \'E9 shows. The bytes 0x80 and 0x9C
    // must come out as Windows-1252 has them, since Latin-1 holds control characters there.
    QTest::newRow("Windows-1252 characters")
        << "J\\'f6rg \\'80 \\'9c \\'E9" << QStringList{QString::fromUtf8("Jörg € œ é")};
    QTest::newRow("backslash and braces") << "a\\\\b\\{c\\}" << QStringList{"a\\b{c}"};
    QTest::newRow("an escaped backslash before a brace") << "\\\\\\{" << QStringList{"\\{"};
    // An unknown escape, one with bad hex digits and one cut off by the end of the entry all stay
    // as they are; nothing is dropped.
    QTest::newRow("a backslash that escapes nothing") << "a\\b\\'zz\\'f" << QStringList{"a\\b\\'zz\\'f"};
    // An empty entry gives one empty field, not an empty list.
    QTest::newRow("empty") << "" << QStringList{""};
}

void tst_ChatLog::fieldsAreTheTextAsTyped() {
    QFETCH(QString, entry);
    QFETCH(QStringList, fields);
    QCOMPARE(ChatLog::ReadFields(entry), fields);
}

void tst_ChatLog::everyByteComesBackAsTyped() {
    // Every byte chatlet writes for a typed one, through the log's rich-text
    // form and its entry: the text comes back as typed, a 0xFA only ever as
    // the separator.
    QByteArray typed;
    // The counter is an int because an unsigned char could never pass 0xff to end the loop.
    // Starting at 0x20 keeps out the line ends, which would break the record in two.
    for (int b = 0x20; b <= 0xff; ++b)
        if (b != 0xfa) typed += char(b);
    // The text starts with a blank, so this also shows that no blank is trimmed after the arrow or
    // after the separator.
    const QStringList entries = ChatLog::EntryLines(record(typed + "\xfa" + typed));
    QCOMPARE(entries.size(), 1);
    // Both ways of decoding must agree on bytes that Windows-1252 leaves undefined too, such as
    // 0x81.
    const QString expected = Cp1252::decode(typed);
    QCOMPARE(ChatLog::ReadFields(entries.first()), QStringList({expected, expected}));
}

void tst_ChatLog::colourCodesGoOneAfterAnother_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");
    QTest::newRow("no code") << "hello there"
                             << "hello there";
    QTest::newRow("codes around a name") << "^1Player^7 says ^2hi"
                                         << "Player says hi";
    QTest::newRow("every digit") << "^0a^1b^2c^3d^4e^5f^6g^7h^8i^9j"
                                 << "abcdefghij";
    // A caret is removed only together with a digit right after it, so a caret before a letter, a
    // blank or the end of the text stays.
    QTest::newRow("caret without digit") << "2^x = ^ and ^"
                                         << "2^x = ^ and ^";
    QTest::newRow("code at the end") << "gg^"
                                     << "gg^";
    // The digits go in turn from 0 to 9. Taking out ^1 leaves ^2x, and the turn of 2 is still to
    // come, so that goes as well. One pass for all digits at once would leave ^2x.
    QTest::newRow("a removal makes a later code") << "^^12x"
                                                  << "x";
    // The same order the other way round: taking out ^2 leaves ^1x, but the turn of 1 is over, so
    // the code stays. Repeating until nothing changes would break this row.
    QTest::newRow("a removal makes an earlier code") << "^^21x"
                                                     << "^1x";
    QTest::newRow("double caret, no code made") << "^^a ^3b"
                                                << "^^a b";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_ChatLog::colourCodesGoOneAfterAnother() {
    QFETCH(QString, text);
    QFETCH(QString, plain);
    QCOMPARE(ChatLog::RemoveColourCodes(text), plain);
}

void tst_ChatLog::chatLinesGiveNameAndMessage_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("chat");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("player");
    QTest::addColumn<QString>("message");
    // The entries below are in rich-text form, as EntryLines gives them, so they are put together
    // with the separator constant and not with the raw byte.
    const QString fa = ChatLog::Separator;
    QTest::newRow("newer game") << "cod4"
                                << "Bob" + fa + "hello" << true << "Bob" + fa + "hello"
                                << "Bob"
                                << "hello";
    // The returned line has lost its colour codes as well, not just the name; ^x is no code and
    // stays.
    QTest::newRow("colour codes") << "cod4"
                                  << "^1Bob^7" + fa + "^xhi" << true << "Bob" + fa + "^xhi"
                                  << "Bob"
                                  << "^xhi";
    // Still a chat line with its text kept for the page, but the name and message are empty
    // because the separators no longer tell where the name ends.
    QTest::newRow("a second separator names nobody")
        << "cod6"
        << "Bob" + fa + "a" + fa + "b" << true << "Bob" + fa + "a" + fa + "b"
        << ""
        << "";
    QTest::newRow("no separator") << "cod4"
                                  << "PBSV: New Connection" << false << ""
                                  << ""
                                  << "";
    // A team name notice keeps its colour codes in the line, unlike the chat line of Bob above.
    QTest::newRow("team name notice")
        << "cod4"
        << "^1g_TeamName" + fa + "level.x" << true << "^1g_TeamName" + fa + "level.x"
        << ""
        << "";
    // Older games put a separator before the name and another before the message. The colon and
    // blank after the name belong to the form and not to the name.
    QTest::newRow("older game") << "cod" << fa + "Bob: " + fa + "hi all" << true
                                << fa + "Bob: " + fa + "hi all"
                                << "Bob"
                                << "hi all";
    for (const char* marker : {"SPECTATOR", "DEAD", "ALLIES", "AXIS"}) {
        // Four separators make five fields: an empty one, "(", the marker, ")Bob: " and the
        // message. The marker stays in the returned line; PageForm puts it into words later.
        const QString entry = fa + "(" + fa + "GAME_" + marker + fa + ")Bob: " + fa + "hi all";
        QTest::addRow("older game, %s", marker) << "cod2" << entry << true << entry << "Bob"
                                                << "hi all";
    }
    QTest::newRow("cod5 clan tag") << "cod5"
                                   << "[ABC]Bob" + fa + "hey" << true << "[ABC]Bob" + fa + "hey"
                                   << "Bob"
                                   << "hey";
    // The name is what stands between the first and the second closing bracket, so "[A]Bob]x"
    // gives "Bob" and the rest is dropped.
    QTest::newRow("cod5 two brackets") << "cod5"
                                       << "[A]Bob]x" + fa + "hey" << true << "[A]Bob]x" + fa + "hey"
                                       << "Bob"
                                       << "hey";
    // Without a closing bracket there is no tag to cut, and the name stays whole.
    QTest::newRow("cod5 open bracket only") << "cod5"
                                            << "[Bob" + fa + "hey" << true << "[Bob" + fa + "hey"
                                            << "[Bob"
                                            << "hey";
    QTest::newRow("clan tag kept on cod4") << "cod4"
                                           << "[ABC]Bob" + fa + "hey" << true << "[ABC]Bob" + fa + "hey"
                                           << "[ABC]Bob"
                                           << "hey";
}

void tst_ChatLog::chatLinesGiveNameAndMessage() {
    QFETCH(QString, game);
    QFETCH(QString, entry);
    QFETCH(bool, chat);
    QFETCH(QString, line);
    QFETCH(QString, player);
    QFETCH(QString, message);
    const auto read = ChatLog::ReadChatLine(entry, Games::ByCode(game));
    QCOMPARE(read.has_value(), chat);
    // The check above has ended the test if the two disagree, so this is reached empty only where
    // no chat line is expected. Reading through the empty optional below would be undefined.
    if (!read) return;
    // The expectation comes from the entry itself, so a new row with g_TeamName in its text is
    // expected to be a notice without a column for it.
    QCOMPARE(read->teamNameNotice, entry.contains("g_TeamName"));
    QCOMPARE(read->line, line);
    QCOMPARE(read->player, player);
    QCOMPARE(read->message, message);
}

void tst_ChatLog::onlyTheFormsSeparatorsMakeAPlayerLine_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("playerLine");
    QTest::addColumn<QString>("player");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("page"); // every line with a separator is shown
    const QString fa = ChatLog::Separator;
    // The marked start holds three separators; the one before the message makes four, against two
    // in the unmarked form.
    const QString dead = fa + "(" + fa + "GAME_DEAD" + fa + ")";
    QTest::newRow("accent in the name") << "cod4"
                                        << "J\\'f6rg" + fa + "you idiot" << true << QString::fromUtf8("Jörg")
                                        << "you idiot" << QString::fromUtf8("Jörg: you idiot");
    // The typed text looks like a separator but must not be counted, or this would be a line with
    // one separator too many and lose its player.
    QTest::newRow("a typed \\'fa") << "cod4"
                                   << "Bob" + fa + "hi \\\\'fa x" << true << "Bob"
                                   << "hi \\'fa x"
                                   << "Bob: hi \\'fa x";
    QTest::newRow("newer game, one more") << "cod4"
                                          << "Bob" + fa + "www" + fa + "nice map" << false << ""
                                          << ""
                                          << "Bob: www: nice map";
    // Three empty fields joined by ": " on a newer game: the page shows the separators even when
    // nothing stands between them.
    QTest::newRow("newer game, empty fields") << "cod6" << fa + fa << false << ""
                                              << ""
                                              << ": : ";
    for (const char* game : {"cod", "coduo", "cod2"}) {
        QTest::addRow("%s", game) << game << fa + "Bob: " + fa + "hi" << true << "Bob"
                                  << "hi"
                                  << "Bob: hi";
        QTest::addRow("%s, marked", game) << game << dead + "Bob: " + fa + "hi" << true << "Bob"
                                          << "hi"
                                          << "(DEAD) Bob: hi";
        // The extra separator costs the line its player, though the page looks the same as for a
        // proper line: older games show separators as nothing.
        QTest::addRow("%s, one more", game) << game << fa + "Bob: " + fa + "hi" + fa << false << ""
                                            << ""
                                            << "Bob: hi";
        QTest::addRow("%s, one more at the start", game)
            << game << fa + fa + "Bob: " + fa + "hi" << false << ""
            << ""
            << "Bob: hi";
        // Five separators: the marker is still put into words, but "hi" and "x" run together and
        // nobody is named.
        QTest::addRow("%s, marked, one more", game)
            << game << dead + "Bob: " + fa + "hi" + fa + "x" << false << ""
            << ""
            << "(DEAD) Bob: hix";
        // Without the separator after GAME_DEAD the marker is not recognised, so the page shows it
        // as plain text instead of "(DEAD) ".
        QTest::addRow("%s, marked, one fewer", game)
            << game << fa + "(" + fa + "GAME_DEAD)Bob: " + fa + "hi" << false << ""
            << ""
            << "(GAME_DEAD)Bob: hi";
    }
    // Only the marker at its place makes the marked form: what the player
    // says or is named stays his.
    QTest::newRow("GAME_ in the message") << "cod2" << fa + "Bob: " + fa + "GAME_DEAD idiot" << true << "Bob"
                                          << "GAME_DEAD idiot"
                                          << "Bob: GAME_DEAD idiot";
    // Only the first bracket and the last colon with its blank belong to the form: ")A: B): "
    // gives the name "A: B)". Cutting at the first colon would name "A".
    QTest::newRow("a name with a colon and a bracket")
        << "cod2" << dead + "A: B): " + fa + "hi" << true << "A: B)"
        << "hi"
        << "(DEAD) A: B): hi";
}

void tst_ChatLog::onlyTheFormsSeparatorsMakeAPlayerLine() {
    QFETCH(QString, game);
    QFETCH(QString, entry);
    QFETCH(bool, playerLine);
    QFETCH(QString, player);
    QFETCH(QString, message);
    QFETCH(QString, page);
    const auto read = ChatLog::ReadChatLine(entry, Games::ByCode(game));
    // Must come before the lines below, which read through the optional. Every row here is a chat
    // line, also where no player is found.
    QVERIFY(read);
    QVERIFY(!read->teamNameNotice);
    QCOMPARE(read->playerLine, playerLine);
    QCOMPARE(read->player, player);
    QCOMPARE(read->message, message);
    // The page form is made from the line just read and not from the raw entry, so the two steps
    // are checked together.
    QCOMPARE(ChatLog::PageForm(read->line, Games::ByCode(game)), page);
}

void tst_ChatLog::pageShowsMarkersInWordsAndNoSeparators_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shown");
    const QString fa = ChatLog::Separator;
    QTest::newRow("newer game") << "cod4"
                                << "Bob" + fa + "a\\\\b\\{c\\}"
                                << "Bob: a\\b{c}";
    QTest::newRow("older game") << "coduo" << fa + "Bob: " + fa + "hi"
                                << "Bob: hi";
    const struct {
        const char* marker;
        const char* shown;
    } markers[] = {{"SPECTATOR", "(SPECTATOR) "},
                   {"DEAD", "(DEAD) "},
                   {"ALLIES", "(WHISPERS TO ALLIES) "},
                   {"AXIS", "(WHISPERS TO AXIS) "}};
    for (const auto& m : markers)
        QTest::addRow("%s", m.marker)
            << "cod2" << fa + "(" + fa + "GAME_" + m.marker + fa + ")Bob: " + fa + "hi"
            << QString(m.shown) + "Bob: hi";
    // Here each separator becomes ": " and the marker stays as text, since the marked form belongs
    // to the older games.
    QTest::newRow("markers mean nothing on cod4") << "cod4" << fa + "(" + fa + "GAME_DEAD" + fa + ")Bob"
                                                  << ": (: GAME_DEAD: )Bob";
}

void tst_ChatLog::pageShowsMarkersInWordsAndNoSeparators() {
    QFETCH(QString, game);
    QFETCH(QString, line);
    QFETCH(QString, shown);
    QCOMPARE(ChatLog::PageForm(line, Games::ByCode(game)), shown);
}

void tst_ChatLog::pageWriteEndsAsLineByLineAppends_data() {
    QTest::addColumn<int>("pageLength");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("clearRule");
    QTest::addColumn<bool>("emptyFirst");
    QTest::addColumn<QString>("text");
    // Nine letters and the line break put before each line make ten characters, which makes the
    // sums against the limit of 100 easy: 90 + 10 is just within it, 91 + 10 is past it.
    const QString a9(9, 'a');
    QTest::newRow("appended") << 10 << QStringList{"one", "two"} << true << false << "\none\ntwo";
    QTest::newRow("up to the limit stays") << 90 << QStringList{a9} << true << false << "\n" + a9;
    // The line that goes past the limit is emptied away with the page, so nothing is left to
    // write.
    QTest::newRow("past the limit empties") << 91 << QStringList{a9} << true << true << "";
    // The count starts again from nothing after the emptying, so "b" and "c" remain.
    QTest::newRow("lines after the emptying stay")
        << 91 << QStringList{a9, "b", "c"} << true << true << "\nb\nc";
    QTest::newRow("emptied twice") << 0 << QStringList{QString(95, 'x'), "b", QString(99, 'y'), "c"} << true
                                   << true << "\nc";
    QTest::newRow("no rule, no emptying") << 91 << QStringList{a9} << false << false << "\n" + a9;
    // A CR LF inside a line becomes a single line feed in the text to write.
    QTest::newRow("CR LF inside a note")
        << 0 << QStringList{"---\r\n[t] Bob\r\n---"} << true << false << "\n---\n[t] Bob\n---";
}

void tst_ChatLog::pageWriteEndsAsLineByLineAppends() {
    QFETCH(int, pageLength);
    QFETCH(QStringList, lines);
    QFETCH(bool, clearRule);
    QFETCH(bool, emptyFirst);
    QFETCH(QString, text);
    // With emptyFirst set, the text is all the page holds after the write; without it, the text is
    // added to what the page has.
    const ChatLog::PageWrite write = ChatLog::PlanPageWrite(pageLength, lines, clearRule, 100);
    QCOMPARE(write.emptyFirst, emptyFirst);
    QCOMPARE(write.text, text);
}

void tst_ChatLog::intakeTakesWholeRecordsOnce() {
    QTemporaryDir home;
    const QString folder = home.filePath("Chat");
    QDir().mkpath(folder);
    const QString log = folder + "/chatlet.log", taken = folder + "/chatlet.taken";
    ChatLogIntake intake;
    QCOMPARE(intake.Take(folder), QByteArray()); // no log

    // A record still being written waits for its line end.
    append(log, record("one") + "[05.17.2024 21:04:10] ->tw");
    // Only the finished record is given out; the started one stays behind in the taken file.
    QCOMPARE(intake.Take(folder), record("one"));
    QVERIFY(!QFile::exists(log));
    QVERIFY(QFile::exists(taken)); // kept for one more take
    append(taken, "o\n");
    append(log, record("three"));
    // The rest of the taken file comes before the new log, which keeps the records in the order
    // they were written, and "one" is not given a second time.
    QCOMPARE(intake.Take(folder), "[05.17.2024 21:04:10] ->two\n" + record("three"));
    // This take brings no text but is still needed: it clears away the file taken by the one
    // before.
    QCOMPARE(intake.Take(folder), QByteArray());
    QVERIFY(!QFile::exists(log));
    QVERIFY(!QFile::exists(taken));
}

void tst_ChatLog::intakeReadsWhatGrewInTheTakenLog() {
    QTemporaryDir home;
    const QString folder = home.filePath("Chat");
    QDir().mkpath(folder);
    ChatLogIntake intake;
    append(folder + "/chatlet.log", record("a"));
    QCOMPARE(intake.Take(folder), record("a"));
    // chatlet opened the log just before it was taken: its record lands in
    // the taken file, after which chatlet starts a new log.
    append(folder + "/chatlet.taken", record("b"));
    append(folder + "/chatlet.log", record("c"));
    // This take also moves the log holding "c" to the taken name, so the next append adds to that
    // file.
    QCOMPARE(intake.Take(folder), record("b") + record("c"));
    // A last record without its line end is read all the same once nobody
    // writes to its file.
    append(folder + "/chatlet.taken", "[05.17.2024 21:04:10] ->cut");
    // The first take of a log holds back an unfinished record, but the take after it gives out
    // what is left as it stands, as the file is then removed.
    QCOMPARE(intake.Take(folder), QByteArray("[05.17.2024 21:04:10] ->cut"));
    QVERIFY(!QFile::exists(folder + "/chatlet.taken"));
}

void tst_ChatLog::intakeReadsAFloodOverSeveralTakes() {
    QTemporaryDir home;
    const QString folder = home.filePath("Chat");
    QDir().mkpath(folder);
    QByteArray all;
    for (int i = 0; i < 100; ++i)
        all += record(QByteArray::number(i));
    append(folder + "/chatlet.log", all);
    // The argument is the most bytes one take may give. The flood is 10 records of 26 bytes and 90
    // of 27, 2690 in all, so it cannot fit in one take.
    ChatLogIntake intake(1000);
    QByteArray got;
    int takes = 0;
    // The count of takes ends the loop if the intake stops giving anything; the comparison below
    // then fails instead of the test hanging.
    while (got.size() < all.size() && takes < 100) {
        const QByteArray take = intake.Take(folder);
        QVERIFY(take.size() <= 1000);
        // The limit may fall inside a record, but a take must still end at a line end, so it can
        // be smaller than the limit.
        QVERIFY(take.isEmpty() || take.endsWith('\n'));
        got += take;
        ++takes;
    }
    QCOMPARE(got, all);
    // A whole-number division: 2690 / 1000 gives 2 as the lower bound.
    QVERIFY(takes >= all.size() / 1000);
}

void tst_ChatLog::intakeTriesAnUndeletableFileAgainLater() {
    QTemporaryDir home;
    const QString folder = home.filePath("Chat");
    // A taken file that cannot go (here a folder in its place) holds up the
    // intake one take at a time; the log waits and is taken afterwards.
    QDir().mkpath(folder + "/chatlet.taken/inside");
    append(folder + "/chatlet.log", record("waits"));
    ChatLogIntake intake;
    QCOMPARE(intake.Take(folder), QByteArray());
    // The second take shows that a failed try neither loses the log nor gives part of it.
    QCOMPARE(intake.Take(folder), QByteArray());
    QVERIFY(QFile::exists(folder + "/chatlet.log"));
    QVERIFY(QDir(folder + "/chatlet.taken").removeRecursively());
    // The same intake object goes on by itself once the way is free.
    QCOMPARE(intake.Take(folder), record("waits"));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it has to
// stay, because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_ChatLog)
#include "tst_ChatLog.moc"
