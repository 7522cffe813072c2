// The messaging centre's logic without a window: list files, intervals, the
// say and task commands, and PunkBuster's task list read from the console.
#include "TestHome.h"
#include "server/messaging/modMessagingCenter.h"

#include <QFile>
#include <QTest>

using namespace modMessagingCenter;
using Rows = QList<Row>;

// Checks plain functions with given input and expected output: most cases are tables of rows,
// where a _data slot fills typed columns and its partner fetches them by name and compares.
// Message rows go both ways between Row values and file bytes, and the same rows then feed the
// interval check and the building of PunkBuster commands. Console text goes the other way, from
// raw bytes to Task values. Just the file test touches the disk, inside a TestHome. Row and Task
// are declared to Qt's meta-type system because they travel in test columns, alone or in a QList.
Q_DECLARE_METATYPE(modMessagingCenter::Row)
Q_DECLARE_METATYPE(modMessagingCenter::Task)

namespace {
// Held as a QByteArray so that a plain string literal can stand to the left of +, as the case with
// text before the header needs.
const QByteArray kHeader = kTaskListHeader;
} // namespace

// Qt Test runs the private slots in the order declared. A slot with a partner named after it plus
// _data runs once for each row of that partner, so the two names must stay in step.
class tst_modMessagingCenter : public QObject {
    Q_OBJECT
private slots:
    void lineFormOfARow_data();
    void lineFormOfARow();
    void linesReadBack_data();
    void linesReadBack();
    void fileRoundTripAndFailures();
    void intervals_data();
    void intervals();
    void intervalProblemNamesTheRow();
    void sayCommands();
    void taskCommands_data();
    void taskCommands();
    void taskList_data();
    void taskList();
};

void tst_modMessagingCenter::lineFormOfARow_data() {
    QTest::addColumn<Row>("row");
    QTest::addColumn<QByteArray>("bytes");
    // A comma in the message is stored as ]kmm[, while ]spt[ parts message from interval and CR LF
    // ends the row. Colour codes pass through untouched.
    QTest::newRow("commas and colour codes")
        << Row{"a, b ^1red", "60"} << QByteArray("a]kmm[ b ^1red]spt[60\r\n");
    // The interval is stored as typed: 2.5 stays 2.5 in the file, and rounding happens in
    // IntervalSeconds.
    QTest::newRow("interval unchanged") << Row{"x", "2.5"} << QByteArray("x]spt[2.5\r\n");
    // The file holds one byte per character: é becomes E9 and the euro sign 80. In the literal a
    // hex escape runs on over following hex digits; here the blank and the bracket end it.
    QTest::newRow("Windows-1252") << Row{QString::fromUtf8("caf\u00e9 \u20ac"), "5"}
                                  << QByteArray("caf\xe9 \x80]spt[5\r\n");
}

void tst_modMessagingCenter::lineFormOfARow() {
    // The name and type given to QFETCH must match the column added in the _data slot, or the test
    // fails at run time.
    QFETCH(Row, row);
    QFETCH(QByteArray, bytes);
    // The same pair is checked both ways, so a change to the stored form has to be made in Encode
    // and Decode together.
    QCOMPARE(Encode({row}), bytes);
    QCOMPARE(Decode(bytes), Rows{row});
}

void tst_modMessagingCenter::linesReadBack_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Rows>("rows");
    QTest::newRow("two rows, in order")
        << QByteArray("A]spt[2\r\nB]spt[1\r\n") << Rows{{"A", "2"}, {"B", "1"}};
    // Nothing is trimmed on reading, neither round the message nor before the interval;
    // IntervalSeconds copes with the blanks later.
    QTest::newRow("blanks and quotes kept")
        << QByteArray("  \"quoted\" text ]spt[ 7\r\n") << Rows{{"  \"quoted\" text ", " 7"}};
    // A line without ]spt[ is kept as a message with an empty interval, which IntervalProblem then
    // reports, so the text is not lost.
    QTest::newRow("no separator: empty interval") << QByteArray("just text\r\n") << Rows{{"just text", ""}};
    // The interval is what stands between the first and second separator; the 9 after the second
    // is dropped.
    QTest::newRow("second separator ends the interval")
        << QByteArray("m]spt[5]spt[9\r\n") << Rows{{"m", "5"}};
    QTest::newRow("empty message") << QByteArray("]spt[5\r\n") << Rows{{"", "5"}};
    // The blank line yields no row, and the last line counts although no line end follows it.
    QTest::newRow("LF ends and blank lines")
        << QByteArray("A]spt[2\n\nB]spt[1") << Rows{{"A", "2"}, {"B", "1"}};
    // Only CR LF and LF end a line; a CR of its own reads as a blank.
    QTest::newRow("CR inside a line")
        << QByteArray("Welcome\rquit]spt[5\r\nB]spt[1\r\r\n") << Rows{{"Welcome quit", "5"}, {"B", "1 "}};
}

void tst_modMessagingCenter::linesReadBack() {
    QFETCH(QByteArray, bytes);
    QFETCH(Rows, rows);
    QCOMPARE(Decode(bytes), rows);
}

void tst_modMessagingCenter::fileRoundTripAndFailures() {
    TestHome home;
    QCOMPARE(Folder(), home.file("Logs/MessagingCenter"));
    // The ending .log is added to the name and does not replace a part after a dot: my.list
    // becomes my.list.log.
    QCOMPARE(FilePath("my.list"), home.file("Logs/MessagingCenter/my.list.log"));
    // The second row has no message and an interval that is no number: saving and loading do not
    // judge the rows.
    const Rows rows{{"a, b ^1red", "60"}, {"", "x"}};
    QVERIFY(SaveMessageList(FilePath("b"), rows));
    // Saved after b, yet expected first by ListNames below. It also gives an empty list to load.
    QVERIFY(SaveMessageList(FilePath("a"), {}));
    // Lies in the same folder without the .log ending, so ListNames must leave it out.
    home.write("Logs/MessagingCenter/notes.txt", "other");
    QCOMPARE(ListNames(), (QStringList{"a", "b"}));
    QCOMPARE(LoadMessageList(FilePath("b")), std::optional<Rows>(rows));
    // An empty list file loads as a list with no rows; a missing one gives nullopt, so callers can
    // tell the two apart.
    QCOMPARE(LoadMessageList(FilePath("a")), std::optional<Rows>(Rows{}));
    QCOMPARE(LoadMessageList(FilePath("missing")), std::nullopt);
    // Saving reports failure by its result when the folder chain does not exist.
    QVERIFY(!SaveMessageList(home.file("no/such/folder/x.log"), rows));
}

void tst_modMessagingCenter::intervals_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("seconds"); // 0: no valid interval
    QTest::newRow("whole") << "60" << 60;
    QTest::newRow("blanks around") << " 7 " << 7;
    // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where ordinary rounding up
    // would give 3 and 4.
    QTest::newRow("half down to even") << "2.5" << 2;
    QTest::newRow("half up to even") << "3.5" << 4;
    QTest::newRow("fraction") << "1.4" << 1;
    // The check for at least 1 applies to the rounded value, so 0.4 is refused although it is
    // above zero.
    QTest::newRow("rounds to zero") << "0.4" << 0;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("negative") << "-5" << 0;
    QTest::newRow("no number") << "x" << 0;
    QTest::newRow("empty") << "" << 0;
}

void tst_modMessagingCenter::intervals() {
    QFETCH(QString, text);
    QFETCH(int, seconds);
    QCOMPARE(IntervalSeconds(text).value_or(0), seconds);
}

void tst_modMessagingCenter::intervalProblemNamesTheRow() {
    QCOMPARE(IntervalProblem({{"A", "2"}, {"B", "1"}}), QString());
    // Rows are counted from 1 and the first bad one is named: C is row 2, and D, bad as well, goes
    // unmentioned.
    QCOMPARE(IntervalProblem({{"A", "2"}, {"C", "x"}, {"D", ""}}),
             QString("Row 2 has no valid interval (whole seconds, at least 1)."));
}

void tst_modMessagingCenter::sayCommands() {
    // The flag false puts the product tag before the text; true sends the text alone.
    QCOMPARE(SayCommand("Hi ^1all", false), QString("Say \"CoD VN 13 ^4|| ^7Hi ^1all\""));
    QCOMPARE(SayCommand("Hi ^1all", true), QString("Say \"Hi ^1all\""));
}

void tst_modMessagingCenter::taskCommands_data() {
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("problem");
    // Each task starts at the running sum of the intervals and repeats after their total: 60,
    // 60+120=180, 180+30=210, all repeating every 210 seconds. The messages so keep their
    // distances in each round.
    QTest::newRow("three rows") << Rows{{"A", "60"}, {"B", "120"}, {"C", "30"}}
                                << QStringList{"pb_sv_task 60 210 say \"A\"", "pb_sv_task 180 210 say \"B\"",
                                               "pb_sv_task 210 210 say \"C\""}
                                << "";
    QTest::newRow("one row") << Rows{{"^1Hi, all", "45"}} << QStringList{"pb_sv_task 45 45 say \"^1Hi, all\""}
                             << "";
    // Each interval is rounded before it is added: 3.5 and 2.5 become 4 and 2, total 6. Adding the
    // raw values first would give a second start of 6 too, but the first start shows the rounding.
    QTest::newRow("halves to even") << Rows{{"A", "3.5"}, {"B", "2.5"}}
                                    << QStringList{"pb_sv_task 4 6 say \"A\"", "pb_sv_task 6 6 say \"B\""}
                                    << "";
    // 32000 + 767 is exactly 32767, the limit itself, and still allowed; one second more in the
    // next case is refused.
    QTest::newRow("largest total") << Rows{{"A", "32000"}, {"B", "767"}}
                                   << QStringList{"pb_sv_task 32000 32767 say \"A\"",
                                                  "pb_sv_task 32767 32767 say \"B\""}
                                   << "";
    QTest::newRow("total too long")
        << Rows{{"A", "32000"}, {"B", "768"}} << QStringList{}
        << "The intervals add up to 32768 seconds; PunkBuster tasks repeat at most "
           "every 32767 seconds.";
    // The message stands in double quotes inside the command, so its own double quotes become
    // single ones.
    QTest::newRow("double quote") << Rows{{"A", "5"}, {"say \"hi\"", "5"}}
                                  << QStringList{"pb_sv_task 5 10 say \"A\"",
                                                 "pb_sv_task 10 10 say \"say 'hi'\""}
                                  << "";
    // CR and LF each become a blank, hence two blanks before quit. The semicolon stays, enclosed
    // by the quotes.
    QTest::newRow("line breaks and a command")
        << Rows{{"a\r\nquit;\"x\"", "5"}} << QStringList{"pb_sv_task 5 5 say \"a  quit;'x'\""} << "";
    // One bad row stops the whole set: no command is built for the valid row A either.
    QTest::newRow("bad interval") << Rows{{"A", "5"}, {"B", "0"}} << QStringList{}
                                  << "Row 2 has no valid interval (whole seconds, at least 1).";
}

void tst_modMessagingCenter::taskCommands() {
    QFETCH(Rows, rows);
    QFETCH(QStringList, commands);
    QFETCH(QString, problem);
    const TaskCommands built = BuildTaskCommands(rows);
    // Compared before the commands, so that an unexpected refusal shows its message in the test's
    // output.
    QCOMPARE(built.problem, problem);
    QCOMPARE(built.commands, commands);
}

void tst_modMessagingCenter::taskList_data() {
    QTest::addColumn<QByteArray>("console");
    QTest::addColumn<bool>("header");
    QTest::addColumn<QList<Task>>("tasks");
    const QByteArray echo = "\n----------------------\n[12:00:00] pb_sv_tlist\n";
    const QList<Task> two{{"1", "60", "210", "say \"A\""}, {"2", "180", "210", "say \"B\""}};
    // Runs of blanks shrink to one, so both spellings of a row give the same Task. Commands other
    // than say are listed too, and slot 4, after the closing line, is not.
    QTest::newRow("answer with end") << echo + kHeader +
                                            "\nPunkBuster Server: 1   [60] [210]  say   \"A\"\n"
                                            "PunkBuster Server: 2 [180] [210] say \"B\"\n"
                                            "PunkBuster Server: 3 [5] [5] pb_sv_update\n"
                                            "PunkBuster Server: End of Scheduled Task List (3 Tasks)\n"
                                            "PunkBuster Server: 4 [1] [1] say \"late\"\n"
                                     << true << two + QList<Task>{{"3", "5", "5", "pb_sv_update"}};
    // A task's command is the rest of its row, one word or many; a row
    // without a command, or cut short, is no task.
    QTest::newRow("commands of one word and of many")
        << echo + kHeader +
               "\nPunkBuster Server: 1 [60] [3600] pb_sv_updbanfile\n"
               "PunkBuster Server: 2 [30] [600] say \"^1Welcome  to the server\"\n"
               "PunkBuster Server: 3 [10] [20]\n"
               "PunkBuster Server: 4 [10]\n"
               "PunkBuster Server: 5 [10] [20] \n"
               "PunkBuster Server: 6 [10] [20] pb_sv_ssrequest\n"
               "PunkBuster Server: End of Scheduled Task List (3 Tasks)\n"
        << true
        << QList<Task>{{"1", "60", "3600", "pb_sv_updbanfile"},
                       {"2", "30", "600", "say \"^1Welcome to the server\""},
                       {"6", "10", "20", "pb_sv_ssrequest"}};
    QTest::newRow("a short closing line ends the list")
        << echo + kHeader +
               "\nPunkBuster Server: 1 [60] [3600] pb_sv_updbanfile\n"
               "PunkBuster Server: End\n"
               "PunkBuster Server: 2 [1] [1] pb_sv_update\n"
        << true << QList<Task>{{"1", "60", "3600", "pb_sv_updbanfile"}};
    // Lines that do not fit a task row are skipped without ending the list, such as a slot x or a
    // first time a.
    QTest::newRow("CR LF, other text between") << echo + kHeader +
                                                      "\r\nPunkBuster Server: 1 [60] [210] say \"A\"\r\n"
                                                      "Some other answer of seven words or more here\r\n"
                                                      "PunkBuster Server: x [1] [2] not a slot\r\n"
                                                      "PunkBuster Server: 3 [a] [2] no first time\r\n"
                                                      "PunkBuster Server: 2 [180] [210] say \"B\"\r\n"
                                                      "PunkBuster Server: End\r\n"
                                               << true << two;
    // Here a lone CR does end a line, unlike in the message files, where Decode reads it as a
    // blank.
    QTest::newRow("CR line ends") << echo + kHeader +
                                         "\rPunkBuster Server: 1 [60] [210] say \"A\"\r"
                                         "PunkBuster Server: 2 [180] [210] say \"B\"\r"
                                         "PunkBuster Server: End\rPunkBuster Server: 4 [1] [1] say \"late\"\r"
                                  << true << two;
    // Slot 9 comes before the header and is ignored; reading starts after it.
    QTest::newRow("text before the header") << "PunkBuster Server: 9 [1] [1] say \"old\"\n" + kHeader +
                                                   "\nPunkBuster Server: 1 [60] [210] say \"A\"\n"
                                            << true << QList<Task>{two[0]};
    QTest::newRow("header only") << echo + kHeader +
                                        "\nPunkBuster Server: End of Scheduled Task List (0 Tasks)\n"
                                 << true << QList<Task>{};
    // No header means no answer, told apart from the case above, where the header came and the
    // list was empty.
    QTest::newRow("no answer") << echo << false << QList<Task>{};
    // Colour codes before the PunkBuster prefix are passed over, one or several, on the closing
    // line too; the ^1 inside a command is kept.
    QTest::newRow("colour codes before PunkBuster, the header's line too")
        << echo + "^3" + kHeader +
               "\n^3PunkBuster Server: 1 [60] [210] say \"A\"\n"
               "^3^7PunkBuster Server: 2 [180] [210] say \"^1B\"\n"
               "^3PunkBuster Server: End of Scheduled Task List (2 Tasks)\n"
               "PunkBuster Server: 4 [1] [1] say \"late\"\n"
        << true << QList<Task>{two[0], {"2", "180", "210", "say \"^1B\""}};
}

void tst_modMessagingCenter::taskList() {
    QFETCH(QByteArray, console);
    QFETCH(bool, header);
    QFETCH(QList<Task>, tasks);
    // Latin-1 turns each byte into one character, so no byte of the console text is lost on the
    // way in.
    const TaskList list = ParseTaskList(QString::fromLatin1(console));
    QCOMPARE(list.headerFound, header);
    QCOMPARE(list.tasks, tasks);
}

// The class with Q_OBJECT lives in this .cpp, so its moc output has to be included after it, or
// the program does not link.
QTEST_MAIN(tst_modMessagingCenter)
#include "tst_modMessagingCenter.moc"
