// What the FTP fetches read from the files they bring back: lines, rights
// rows, ban-list names, screenshot numbers, and what a failure means.
#include "platform/FtpConnection.h"
#include "punkbuster/FtpFetch.h"
#include "punkbuster/RemoteFiles.h"

#include <QTest>

using RemoteFiles::RightsRow;
using Rows = QList<RightsRow>;
Q_DECLARE_METATYPE(RightsRow)

namespace QTest {
// QCOMPARE prints a differing row through this, for example as (2011.02.11 19:20:00 | 20 |
// map_restart). Qt Test frees the returned text with delete[], so it has to be a qstrdup copy; the
// buffer behind qPrintable is gone once the statement ends. The specialisation must stand before
// the first comparison that uses it.
template <> char* toString(const RightsRow& r) {
    return qstrdup(qPrintable("(" + r.dateTime + " | " + r.minPower + " | " + r.command + ")"));
}
} // namespace QTest

class tst_RemoteFiles : public QObject {
    Q_OBJECT
private slots:
    void linesEndAtLineFeedsWithOrWithoutReturn_data();
    void linesEndAtLineFeedsWithOrWithoutReturn();
    void rightsRows_data();
    void rightsRows();
    void banLineName_data();
    void banLineName();
    void screenshotNumber_data();
    void screenshotNumber();
    void failureKinds_data();
    void failureKinds();
};

void tst_RemoteFiles::linesEndAtLineFeedsWithOrWithoutReturn_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // The first two texts have an empty line behind "Bad Guy" that is absent here, so empty lines
    // are dropped. The third shows that a last line counts without a line end.
    const QStringList ban{"1234 Bad Guy", "5678 Solo", "9 Player 9 Two"};
    QTest::newRow("CR LF") << "1234 Bad Guy\r\n\r\n5678 Solo\r\n9 Player 9 Two\r\n" << ban;
    QTest::newRow("LF only") << "1234 Bad Guy\n\n5678 Solo\n9 Player 9 Two\n" << ban;
    QTest::newRow("last line unended") << "1234 Bad Guy\r\n5678 Solo\n9 Player 9 Two" << ban;
    QTest::newRow("a CR inside a line stays") << "a\rb\r\n" << QStringList{"a\rb"};
    // An empty text gives no lines at all, not one empty line.
    QTest::newRow("empty") << "" << QStringList{};
}

void tst_RemoteFiles::linesEndAtLineFeedsWithOrWithoutReturn() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(RemoteFiles::Lines(text), lines);
}

// A row is cut at single blanks: the first two fields form dateTime, the third is minPower and the
// rest is the command. So "a  1 x y" has the fields a, empty, 1, x and y, which gives "a " with
// its trailing blank, then 1, then "x y".
void tst_RemoteFiles::rightsRows_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Rows>("rows");
    QTest::newRow("four fields") << "2011.02.11 19:20:00 20 map_restart\r\n"
                                 << Rows{{"2011.02.11 19:20:00", "20", "map_restart"}};
    QTest::newRow("a command with blanks") << "2011.02.11 19:20:00 50 kick all\r\n"
                                           << Rows{{"2011.02.11 19:20:00", "50", "kick all"}};
    // The command starts at its own position. Searching the line for its first word, 20, would
    // stop at the points and give "20 20 x".
    QTest::newRow("a command that repeats the points") << "d t 20 20 x" << Rows{{"d t", "20", "20 x"}};
    // A short row does not end the reading: "d t 5 say" comes after four lines that are skipped
    // and is still returned.
    QTest::newRow("three fields or fewer are skipped") << "d t 20\r\nd t\r\nd\r\n\r\nd t 5 say\r\n"
                                                       << Rows{{"d t", "5", "say"}};
    QTest::newRow("LF only") << "a b 1 x\nc d 2 y z\n" << Rows{{"a b", "1", "x"}, {"c d", "2", "y z"}};
    // Blanks are not collapsed: two side by side make an empty field.
    QTest::newRow("double blank") << "a  1 x y" << Rows{{"a ", "1", "x y"}};
}

void tst_RemoteFiles::rightsRows() {
    QFETCH(QString, text);
    QFETCH(Rows, rows);
    QCOMPARE(RemoteFiles::RightsRows(text), rows);
}

void tst_RemoteFiles::banLineName_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name");
    QTest::newRow("number and a two-word name") << "1234 Bad Guy"
                                                << "Bad Guy";
    // Only the leading number goes. Removing each "9 " would leave "Player Two".
    QTest::newRow("the first word again inside") << "9 Player 9 Two"
                                                 << "Player 9 Two";
    QTest::newRow("no blank: the whole line") << "Solo"
                                              << "Solo";
    QTest::newRow("only the first blank goes") << "1  Spaced"
                                               << " Spaced";
}

void tst_RemoteFiles::banLineName() {
    QFETCH(QString, line);
    QFETCH(QString, name);
    QCOMPARE(RemoteFiles::BanLineName(line), name);
}

// The number is the fourth word of a line that begins with the prefix and Screenshot, and it must
// consist of digits. When several lines fit, the last one counts.
void tst_RemoteFiles::screenshotNumber_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("number"); // "-": none
    QTest::newRow("the answer") << "PunkBuster Server: Screenshot 000123 Requested from 3 Bob\r\n"
                                << "000123";
    QTest::newRow("the number ends its line") << "PunkBuster Server: Screenshot 000124\r\nmore"
                                              << "000124";
    // The number becomes part of a file name in ScreenshotFile, so a word with dots or a slash
    // must give no number.
    QTest::newRow("a path") << "PunkBuster Server: Screenshot ../x Requested"
                            << "-";
    QTest::newRow("letters") << "PunkBuster Server: Screenshot abc Requested"
                             << "-";
    QTest::newRow("three words") << "PunkBuster Server: Screenshot"
                                 << "-";
    // Two blanks enclose an empty word, which takes the fourth place and moves 000123 to the
    // fifth.
    QTest::newRow("empty fourth word") << "PunkBuster Server: Screenshot  000123"
                                       << "-";
    QTest::newRow("nothing") << ""
                             << "-";
    // In this line Auto is the third word and Screenshot the fourth, so 000122 must not be taken
    // for the requested number, whether the line comes before or after the request's.
    const QString automatic = "PunkBuster Server: Auto Screenshot 000122 Requested from 2 Al\r\n";
    const QString requested = "PunkBuster Server: Screenshot 000123 Requested from 3 Bob\r\n";
    QTest::newRow("an automatic screenshot, then the request's") << automatic + requested << "000123";
    QTest::newRow("colour codes before each prefix") << "^3" + automatic + "^3" + requested << "000123";
    QTest::newRow("the request's, then an automatic screenshot") << requested + automatic << "000123";
    QTest::newRow("an automatic screenshot alone") << automatic << "-";
    QTest::newRow("the last request's line")
        << requested + "PunkBuster Server: Screenshot 000125 Requested from 4 Cy\r\n"
        << "000125";
    // Servers end their lines with LF, CR LF or CR alone.
    for (const char* end : {"\n", "\r"})
        QTest::addRow("the last request's line, lines ended by %s", *end == '\n' ? "LF" : "CR")
            << QString(requested + "PunkBuster Server: Screenshot 000125 Requested from 4 Cy\r\n")
                   .replace("\r\n", end)
            << "000125";
    // Digits follow the word Screenshot here too, but it is the fifth word, not the third.
    QTest::newRow("the word elsewhere in a line")
        << "PunkBuster Server: Player Bob Screenshot 000126 Received\r\n"
        << "-";
}

void tst_RemoteFiles::screenshotNumber() {
    QFETCH(QString, reply);
    QFETCH(QString, number);
    const std::optional<QString> got = RemoteFiles::ScreenshotNumber(reply);
    // A missing number becomes "-", the table's mark for none. QCOMPARE leaves the function on a
    // mismatch, so the next line runs only when the number is the expected one.
    QCOMPARE(got.value_or("-"), number);
    // 000123 gives pb000123.png, with its leading zeros kept.
    if (got) QCOMPARE(RemoteFiles::ScreenshotFile(*got), "pb" + number + ".png");
}

void tst_RemoteFiles::failureKinds_data() {
    using F = FtpFetch::Failure;
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("info");
    QTest::addColumn<F>("kind");
    QTest::newRow("done") << FtpError::None << "" << F::None;
    // The info "x" holds no reply number, so in these rows the kind has to come from the code
    // alone.
    QTest::newRow("no such host") << FtpError::NameNotResolved << "x" << F::NoConnection;
    QTest::newRow("refused connection") << FtpError::CannotConnect << "x" << F::NoConnection;
    QTest::newRow("no answer") << FtpError::TimedOut << "x" << F::NoConnection;
    QTest::newRow("login") << FtpError::LoginRefused << "530 Authentication failed." << F::LoginRefused;
    // Refused is the one code here with two outcomes, and the info text decides: 550 means the
    // file is missing, 553 falls under Other.
    QTest::newRow("missing file") << FtpError::Refused << "550 No such file or directory." << F::NoSuchFile;
    QTest::newRow("other refusal") << FtpError::Refused << "553 Not allowed." << F::Other;
    // A connection that is lost counts as Other; NoConnection is kept for a host that is not
    // found, cannot be connected to or does not answer.
    QTest::newRow("lost") << FtpError::ConnectionLost << "x" << F::Other;
    QTest::newRow("local file") << FtpError::LocalFile << "x" << F::Other;
}

void tst_RemoteFiles::failureKinds() {
    QFETCH(int, code);
    QFETCH(QString, info);
    QFETCH(FtpFetch::Failure, kind);
    QCOMPARE(FtpFetch::Classify(code, info), kind);
}

// This defines main for the one class, so each test source has to be built as a program of its
// own.
QTEST_GUILESS_MAIN(tst_RemoteFiles)
#include "tst_RemoteFiles.moc"
