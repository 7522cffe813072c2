/*
 * Checks how FTP directory listings are read, first one line at a time from a table of Unix-style
 * and DOS-style lines, then as whole replies. In the table an empty expected name means that
 * ParseLine must return no entry, so one check serves both good and rejected lines. The
 * whole-reply tests compare the text that Parse builds and the raw bytes it keeps beside that
 * text.
 */
#include "platform/FtpListing.h"

#include <QTest>

class tst_FtpListing : public QObject {
    Q_OBJECT
private slots:
    void readsOneLine_data();
    void readsOneLine();
    void wholeReplyBecomesCrLfLinesWithSlashAfterFolders();
    void namesThatAreNotUtf8KeepTheirBytes();
};

void tst_FtpListing::readsOneLine_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("name"); // empty: no entry
    QTest::addColumn<bool>("folder");

    QTest::newRow("unix folder") << QByteArray("drwxr-xr-x   2 root     root         4096 Dec 14 14:46 main")
                                 << "main" << true;
    QTest::newRow("unix file") << QByteArray(
                                      "-rw-r--r--   1 root     root            7 Dec 14 14:46 readme.txt")
                               << "readme.txt" << false;
    QTest::newRow("blanks and percent in the name")
        << QByteArray("drwxr-xr-x   2 root     root         4096 Dec 14 14:46 a b%c") << "a b%c" << true;
    // Only one blank separates the time from the name; the second one belongs to the name, so
    // "14:46  lead" must give " lead".
    QTest::newRow("leading blank in the name")
        << QByteArray("-rw-r--r--   1 root     root            7 Dec 14 14:46  lead") << " lead" << false;
    QTest::newRow("year instead of time")
        << QByteArray("-rw-r--r--   1 ftp      ftp          1024 Jan  3  2009 old.log") << "old.log" << false;
    // One column fewer than the rows above: the size comes right after the owner, so the name
    // can't be found by a fixed column count.
    QTest::newRow("no group column") << QByteArray("drwxr-xr-x 1 owner 0 Mar 01 10:00 pb") << "pb" << true;
    QTest::newRow("acl marker") << QByteArray("drwxr-xr-x+  3 a b 4096 Jul 10 09:05 svss") << "svss" << true;
    // The arrow and the target are cut from the name. The line doesn't tell what the target is,
    // and a folder is expected.
    QTest::newRow("link counts as folder")
        << QByteArray("lrwxrwxrwx   1 root root 9 Dec 14 14:46 game -> /srv/game") << "game" << true;
    QTest::newRow("dot folders as listed")
        << QByteArray("drwxr-xr-x   2 root root 4096 Dec 14 14:46 ..") << ".." << true;
    QTest::newRow("dos folder") << QByteArray("12-14-23  02:46PM       <DIR>          main") << "main"
                                << true;
    QTest::newRow("dos file") << QByteArray("12-14-23  02:46PM                 1234 ban.txt") << "ban.txt"
                              << false;
    QTest::newRow("dos 24 hour, long year")
        << QByteArray("12-14-2023  14:46       <DIR>          My Folder") << "My Folder" << true;
    QTest::newRow("total line") << QByteArray("total 12") << "" << false;
    QTest::newRow("empty") << QByteArray() << "" << false;
    QTest::newRow("note") << QByteArray("Listing of / follows") << "" << false;
    // Parse ends each entry with CR LF, so a CR inside a name would blur where the entry ends.
    QTest::newRow("CR in the name") << QByteArray("-rw-r--r-- 1 a b 7 Dec 14 14:46 bad\rname") << "" << false;
    // The NUL is appended as a char because a QByteArray made from a plain literal ends at the
    // first NUL.
    QTest::newRow("NUL in the name") << QByteArray("-rw-r--r-- 1 a b 7 Dec 14 14:46 bad") + '\0' + "name"
                                     << "" << false;
    QTest::newRow("date but no name") << QByteArray("-rw-r--r-- 1 a b 7 Dec 14 14:46") << "" << false;
}

void tst_FtpListing::readsOneLine() {
    QFETCH(QByteArray, line);
    QFETCH(QString, name);
    QFETCH(bool, folder);
    const std::optional<FtpListing::Entry> entry = FtpListing::ParseLine(line);
    if (name.isEmpty()) {
        // The name is read only if there is an entry, since an empty optional has none to show.
        QVERIFY2(!entry, qPrintable(entry ? entry->name : QString()));
        return;
    }
    QVERIFY(entry);
    QCOMPARE(entry->name, name);
    QCOMPARE(entry->folder, folder);
}

void tst_FtpListing::wholeReplyBecomesCrLfLinesWithSlashAfterFolders() {
    // Mixes LF, CR LF and a last line with no ending; each entry must still come out with CR LF,
    // and the "total" line must vanish.
    const QByteArray reply = "total 8\n"
                             "drwxr-xr-x 2 u g 4096 Dec 14 14:46 pb\r\n"
                             "-rw-r--r-- 1 u g 10 Dec 14 14:46 r\xC3\xA9sum\xC3\xA9.txt\n"
                             "-rw-r--r-- 1 u g 10 Dec 14 14:46 last";
    const FtpListing::Listing listing = FtpListing::Parse(reply);
    QCOMPARE(listing.text, QString::fromUtf8("pb/\r\nrésumé.txt\r\nlast\r\n"));
    QVERIFY(listing.rawNames.isEmpty());
}

void tst_FtpListing::namesThatAreNotUtf8KeepTheirBytes() {
    const QByteArray raw = "caf\xE9";
    // The lone byte E9 is not valid UTF-8 but must show as "é". Encoding that text again would
    // give C3 A9, so rawNames maps the shown name, without its slash, to the bytes received.
    const FtpListing::Listing listing =
        FtpListing::Parse("drwxr-xr-x 2 u g 4096 Dec 14 14:46 " + raw + "\r\n");
    QCOMPARE(listing.text, QString::fromUtf8("café/\r\n"));
    QCOMPARE(listing.rawNames.value(QString::fromUtf8("café")), raw);
}

QTEST_GUILESS_MAIN(tst_FtpListing)
#include "tst_FtpListing.moc"
