// The update download's address, size and file helpers.
#include "TestHome.h"
#include "shell/modDownload.h"

#include <QTest>

// Checks how modDownload takes a download address apart, names the file it points to, words a byte
// count and finds a file on disk. Qt Test pairs a slot ending in _data with the slot of the same
// stem: the first fills a table, the second runs once per row and fetches the columns by name.
// Column names and types must therefore agree in both. The file check has no table and works on
// files written into its own TestHome.
class tst_modDownload : public QObject {
    Q_OBJECT
private slots:
    void splitUrl_data();
    void splitUrl();
    void urlFileName_data();
    void urlFileName();
    void formatByteSize_data();
    void formatByteSize();
    void fileExists();
};

void tst_modDownload::splitUrl_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("portNumber");
    QTest::newRow("port and path") << "http://dl.example.com:8080/files/new.exe"
                                   << "dl.example.com"
                                   << "8080"
                                   << "/files/new.exe" << 8080;
    QTest::newRow("no path") << "http://dl.example.com"
                             << "dl.example.com"
                             << "80"
                             << "/" << 80;
    QTest::newRow("www dropped, any case") << "HTTP://WWW.Example.com/a"
                                           << "Example.com"
                                           << "80"
                                           << "/a" << 80;
    // The path starts at the first slash after the host, so the later slash in "a/b" splits
    // nothing.
    QTest::newRow("query stays in the path") << "http://h.example/get.php?f=a/b&v=13"
                                             << "h.example"
                                             << "80"
                                             << "/get.php?f=a/b&v=13" << 80;
    QTest::newRow("port zero") << "http://h.example:0/x"
                               << "h.example"
                               << "0"
                               << "/x" << 0;
    // The port text is kept as written and only PortNumber turns it into 0, so a 0 does not tell
    // "abc" from a real "0".
    QTest::newRow("port not a number") << "http://h.example:abc/x"
                                       << "h.example"
                                       << "abc"
                                       << "/x" << 0;
    QTest::newRow("other scheme is no scheme") << "https://h.example/x"
                                               << "https"
                                               << ""
                                               << "//h.example/x" << 0;
}

void tst_modDownload::splitUrl() {
    QFETCH(QString, url);
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(QString, path);
    QFETCH(int, portNumber);
    const modDownload::UrlParts parts = modDownload::SplitUrl(url);
    QCOMPARE(parts.sHost, host);
    QCOMPARE(parts.sPort, port);
    QCOMPARE(parts.sPath, path);
    QCOMPARE(int(modDownload::PortNumber(parts.sPort)), portNumber);
}

void tst_modDownload::urlFileName_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");
    QTest::newRow("file") << "http://h.example/files/CoDVantor14.exe"
                          << "CoDVantor14.exe";
    // An address ending in a slash yields an empty name, which a caller has to expect.
    QTest::newRow("ends in a slash") << "http://h.example/files/"
                                     << "";
    QTest::newRow("no slash") << "setup.exe"
                              << "setup.exe";
}

void tst_modDownload::urlFileName() {
    QFETCH(QString, url);
    QFETCH(QString, name);
    QCOMPARE(modDownload::UrlFileName(url), name);
}

void tst_modDownload::formatByteSize_data() {
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << qint64(1) << "1 B";
    QTest::newRow("1023") << qint64(1023) << "1023 B";
    QTest::newRow("1024") << qint64(1024) << "1 KB";
    QTest::newRow("1536") << qint64(1536) << "1.5 KB";
    // 5000000 / 1048576 is 4.768, rounded to two decimals; 1.5 and 3 above and below show that
    // trailing zeros are dropped.
    QTest::newRow("5000000") << qint64(5000000) << "4.77 MB";
    // The first factor is qint64 so that the product, 3221225472, does not overflow a 32-bit int.
    QTest::newRow("3 GB") << qint64(3) * 1024 * 1024 * 1024 << "3 GB";
    QTest::newRow("none") << qint64(0) << "0 B";
}

void tst_modDownload::formatByteSize() {
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(modDownload::FormatByteSize(bytes), text);
}

void tst_modDownload::fileExists() {
    TestHome home;
    home.write("Tempfiles/a.exe", "x");
    home.write("Tempfiles/.hidden", "x");
    QVERIFY(modDownload::FileExists(home.file("Tempfiles/a.exe")));
    // A dot file counts as missing although it was written above, and so does a folder.
    QVERIFY(!modDownload::FileExists(home.file("Tempfiles/.hidden")));
    QVERIFY(!modDownload::FileExists(home.file("Tempfiles")));
    QVERIFY(!modDownload::FileExists(home.file("Tempfiles/none.exe")));
}

QTEST_MAIN(tst_modDownload)
#include "tst_modDownload.moc"
