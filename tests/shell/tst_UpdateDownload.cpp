// The update download: the request, the answers as they come (split
// headers, redirects, errors, short bodies, too much, nothing more), the
// file kept only when whole and matching its checksum, Cancel, and the
// frame's texts.
#include "PromptScript.h"
#include "UpdateFixture.h"
#include "core/modMultiLanguage.h"
#include "platform/App.h"
#include "platform/ribbon/RibbonBackstageButton.h"
#include "shell/pageBackstageUpdate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>

namespace {

// Gives the 64 hex digits as text, the form in which offer() hands the checksum to the page.
QByteArray sha(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// 1536 bytes of every value.
QByteArray body1536() {
    // 1536 is 6 * 256, so each byte value comes six times, zero and line breaks among them. Code
    // that treated the body as text would fail the byte compare. It is also exactly 1.5 KB, the
    // size the labels are expected to show.
    QByteArray b;
    for (int i = 0; i < 1536; ++i)
        b.append(char(i % 256));
    return b;
}

// Makes the header only, up to its blank line; the caller adds the body. The length is whatever
// the caller says, so a row can announce 1536 bytes and send 1000. The name of the length field
// can be changed to test its case.
QByteArray ok200(qint64 length, const char* lengthName = "Content-Length") {
    return QByteArray("HTTP/1.0 200 OK\r\nServer: fake\r\n") + lengthName + ": " +
           QByteArray::number(length) + "\r\nContent-Type: application/octet-stream\r\n\r\n";
}

// A qint64, so products such as 65 * MB are worked out in 64 bits.
constexpr qint64 MB = 1024 * 1024;

// Where the finished file is looked for, whatever the URL calls it: CoDVantor14.exe and the
// redirected new.exe both end up under this one name.
QString target() {
    return App::File("Tempfiles/CoDVantor12BETA4.exe");
}

// The body in that many writes, the pause before each.
FakeHttpServer::Response paced(const QByteArray& body, int writes, int delayMs) {
    // Fills in the body alone, without a header, unlike the raw answers below, which bring their
    // own status line.
    FakeHttpServer::Response r;
    r.body = body;
    r.writes = writes;
    r.delayMs = delayMs;
    return r;
}

// The page after a check that offered url with its checksum.
void offer(pageBackstageUpdate& page, const QString& url, const QByteArray& sha256) {
    // Sets the two results of a check directly, so no check has to run first. An empty sha256
    // stands for an offer without a checksum. The page gets a size but is not shown.
    page.sDownloadURL = url;
    page.sDownloadSha256 = QString::fromLatin1(sha256);
    page.resize(1000, 600);
}

// The 1.5 KB body offered in six writes delayMs apart, each within the
// page's idle watch (1.5 s).
void offerSteady(UpdateFixture& f, pageBackstageUpdate& page, int delayMs) {
    // With six writes the whole takes about 6 * delayMs: 1.8 s at 300 and 2.4 s at 400. Keep
    // delayMs well below 1500, or the idle watch ends the download before the case under test is
    // reached.
    const QByteArray body = body1536();
    f.server.on("/files/CoDVantor14.exe", paced(body, 6, delayMs));
    page.setIdleTimeout(1500);
    offer(page, QString("http://127.0.0.1:%1/files/CoDVantor14.exe").arg(f.server.port()), sha(body));
}

} // namespace

// Lets the type travel through a QVariant, which addColumn and QFETCH need. It has to stand at
// global scope and before the first test that uses the type as a column.
Q_DECLARE_METATYPE(FakeHttpServer::Response)

class tst_UpdateDownload : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the private slots in this order and calls a test once for each row of its _data
    // slot. Each test builds its own fixture and page, so none relies on what an earlier one left.
    void downloadKeepsOnlyAWholeCheckedFile_data();
    void downloadKeepsOnlyAWholeCheckedFile();
    void serverThatSendsTooMuchOrStopsLeavesNoFile_data();
    void serverThatSendsTooMuchOrStopsLeavesNoFile();
    void slowButSteadyDownloadGoesOn();
    void downloadSlowerThanItsDeadlineEndsAndSaysSo();
    void redirectGoesToTheNewServer();
    void redirectToAnUnusablePort();
    void noChecksumNoRequest();
    void nextDownloadStartsClean();
    void statusTextsComeFromTheLanguage();
    void cancelStopsTheDownloadAndKeepsNothing();
    void earlierFileIsReplacedOrToldWhenItStays_data();
    void earlierFileIsReplacedOrToldWhenItStays();
};

// The values of a row must follow the order and types of the columns, and QFETCH finds them again
// by name.
void tst_UpdateDownload::downloadKeepsOnlyAWholeCheckedFile_data() {
    QTest::addColumn<QList<QByteArray>>("writes");
    // The bytes whose checksum is offered, not the checksum itself. In the rows that keep the file
    // they are also what the file must hold.
    QTest::addColumn<QByteArray>("checksumOf");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("kept");
    // The progress bar's value at the end. The 404 row expects 100, the other failing rows 0.
    QTest::addColumn<int>("bar");
    const QByteArray body = body1536();
    QTest::newRow("one write") << QList<QByteArray>{ok200(1536) + body} << body
                               << "Downloading update finished!" << true << 100;
    const QByteArray head = ok200(1536);
    // The cuts fall at bytes 20 and 50. The first is inside the word Server, the second inside the
    // length: the middle piece ends in "Content-Length: 153" and the 6 comes with the last. A page
    // that read the header before its blank line had come would take 153 for the length.
    QTest::newRow("header split") << QList<QByteArray>{head.left(20), head.mid(20, 30), head.mid(50) + body}
                                  << body << "Downloading update finished!" << true << 100;
    // Swaps the first four bytes, so the length stays 1536. The body starts in a write of its own,
    // and a page that looked for "HTTP" in each piece would take it for a second header.
    const QByteArray http = "HTTP" + body.mid(4);
    QTest::newRow("body begins with HTTP") << QList<QByteArray>{head, http.left(700), http.mid(700)} << http
                                           << "Downloading update finished!" << true << 100;
    // Header names have no fixed case in HTTP, so the length must be found in this spelling too.
    QTest::newRow("lower-case length") << QList<QByteArray>{ok200(1536, "content-length") + body} << body
                                       << "Downloading update finished!" << true << 100;
    // The checksum offered is that of the 1000 bytes sent, so it would match. Only the count
    // against the announced 1536 can show that the file is short.
    QTest::newRow("body cut short") << QList<QByteArray>{head + body.left(1000)} << body.left(1000)
                                    << "Error: The download is incomplete." << false << 0;
    // The reverse case: the length is right and only the checksum tells.
    QTest::newRow("wrong checksum") << QList<QByteArray>{head + body} << QByteArray("other")
                                    << "Error: The downloaded file is damaged." << false << 0;
    QTest::newRow("404") << QList<QByteArray>{"HTTP/1.0 404 Not Found\r\nContent-Length: 9\r\n\r\nnot here!"}
                         << body << "Error: File not found" << false << 100;
    // The status text is expected to carry the code and only the first word of the server's
    // phrase.
    QTest::newRow("500") << QList<QByteArray>{"HTTP/1.1 500 Internal Server Error\r\n\r\noops"} << body
                         << "Error: Unknown Status (500 Internal)" << false << 0;
}

void tst_UpdateDownload::downloadKeepsOnlyAWholeCheckedFile() {
    QFETCH(QList<QByteArray>, writes);
    QFETCH(QByteArray, checksumOf);
    QFETCH(QString, status);
    QFETCH(bool, kept);
    QFETCH(int, bar);
    UpdateFixture f;
    f.setting("DontCheckForUpdates", "1");
    FakeHttpServer::Response response;
    // Raw answers are sent as they stand, one list entry for each write, header included.
    response.raw = writes;
    response.delayMs = 40; // each write comes on its own
    f.server.on("/files/CoDVantor14.exe", response);
    pageBackstageUpdate page;
    offer(page, QString("http://127.0.0.1:%1/files/CoDVantor14.exe").arg(f.server.port()), sha(checksumOf));

    page.btnDownload->click();
    // Checked without waiting, so the click itself must switch the frames. The page is never
    // shown, so isVisible() would be false for its children at all times; isHidden() tells what
    // was done to the widget itself.
    QVERIFY(page.wbWhatsNew->isHidden());
    QVERIFY(!page.frmDownload->isHidden());
    QCOMPARE(page.lblFile->text(), QString("CoDVantor14.exe"));
    QTRY_COMPARE_WITH_TIMEOUT(page.lblStatus->text(), status, 5000);

    const FakeHttpServer::Request& request = f.server.requests().first();
    // With HTTP/1.0 and Connection: close the server ends its answer by closing, so an answer
    // without a length has an end too.
    QCOMPARE(request.method + ' ' + request.path + ' ' + request.version,
             QByteArray("GET /files/CoDVantor14.exe HTTP/1.0"));
    QCOMPARE(request.header("Host"), QByteArray("127.0.0.1"));
    QCOMPARE(request.header("Connection"), QByteArray("close"));
    QCOMPARE(page.pbProgress->value(), bar);
    // Install and Download exclude each other: a kept file can be installed, a failed download can
    // be tried again.
    QCOMPARE(!page.btnInstall->isHidden(), kept);
    QCOMPARE(page.btnDownload->isEnabled(), !kept);
    if (kept) {
        QFile file(target());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), checksumOf);
        // 1536 / 1024 is 1.5. Speed and remaining time must be back at zero, not at their last
        // reading.
        QCOMPARE(page.lblDownloaded->text(), QString("1.5 KB / 1.5 KB"));
        QCOMPARE(page.lblSpeed->text(), QString("0 B/s"));
        QCOMPARE(page.lblRemaining->text(), QString("00:00:00"));
        QCOMPARE(page.lblBarProcent->text(), QString("100%"));
    } else {
        QVERIFY(!QFile::exists(target()));
    }
}

void tst_UpdateDownload::serverThatSendsTooMuchOrStopsLeavesNoFile_data() {
    QTest::addColumn<FakeHttpServer::Response>("response");
    QTest::addColumn<int>("idleMs"); // 0: the page's own 60 s
    QTest::addColumn<QString>("status");
    // The limit is 64 * 1048576 = 67108864 bytes. The rows pass it with 68157440 bytes sent, with
    // an endless stream, and with 70000000 only announced.
    const QString tooLarge = "Error: The update is larger than 64 MB.";
    const QString stopped = "Error: The server stopped sending.";
    // Wraps a Stream in a Response. The rows name only the members they need, in the order of
    // their declaration, as C++ demands; the others keep their defaults.
    const auto streamed = [](FakeHttpServer::Stream stream) {
        FakeHttpServer::Response r;
        r.stream = stream;
        return r;
    };
    // 1 MB is far below the limit, so only the announced 100 can give this away.
    QTest::newRow("100 announced, 1 MB sent")
        << streamed({.bytes = MB, .announced = 100}) << 0 << "Error: The server sent more than it announced.";
    // Without a length the header tells nothing, so the page has to count what arrives.
    QTest::newRow("65 MB without a length") << streamed({.bytes = 65 * MB}) << 0 << tooLarge;
    QTest::newRow("endless without a length")
        << streamed({.bytes = FakeHttpServer::kEndless}) << 0 << tooLarge;
    // Ends on the header alone: nothing follows it.
    QTest::newRow("70000000 announced")
        << streamed({.announced = 70000000, .thenNothing = true}) << 0 << tooLarge;
    // 1536 is an acceptable length, so the idle watch is all that can end this one.
    QTest::newRow("headers, then silence")
        << streamed({.announced = 1536, .thenNothing = true}) << 300 << stopped;
    // Not even a header comes, so the watch must already run before the first data.
    FakeHttpServer::Response mute;
    mute.silent = true;
    QTest::newRow("no answer at all") << mute << 300 << stopped;
}

void tst_UpdateDownload::serverThatSendsTooMuchOrStopsLeavesNoFile() {
    QFETCH(FakeHttpServer::Response, response);
    QFETCH(int, idleMs);
    QFETCH(QString, status);
    UpdateFixture f;
    f.setting("DontCheckForUpdates", "1");
    f.server.on("/files/CoDVantor14.exe", response);
    pageBackstageUpdate page;
    // A 0 must not reach the page as a timeout; it leaves the page's own value in force.
    if (idleMs > 0) page.setIdleTimeout(idleMs);
    // As long as a real checksum but matching none of the bodies. An empty one would end the
    // download before any request.
    offer(page, QString("http://127.0.0.1:%1/files/CoDVantor14.exe").arg(f.server.port()),
          QByteArray(64, 'a'));

    // Each ends as soon as what came tells it, long before the page's own
    // 60 s without data would end it. Streaming the 64 MB is the slow part
    // on a busy machine (12 s in a sanitizer build with three tests a core),
    // so the bound is half of those 60 s.
    QElapsedTimer clock;
    clock.start();
    page.btnDownload->click();
    // Waits longer than the 30 s allowed below, so a download that ends late fails with its time
    // in the message and not just with a timeout.
    QTRY_COMPARE_WITH_TIMEOUT(page.lblStatus->text(), status, 45000);
    const qint64 endedMs = clock.elapsed();
    QVERIFY2(endedMs < 30000, qPrintable(QString::number(endedMs)));
    QVERIFY(!QFile::exists(target()));
    QVERIFY(page.btnInstall->isHidden());
    QVERIFY(page.btnDownload->isEnabled());
    // Ended for good: nothing that still comes changes the page.
    QTest::qWait(idleMs + 200);
    // The wait was 200 ms longer than the row's idle watch, so a watch left running would have
    // fired and changed the text.
    QCOMPARE(page.lblStatus->text(), status);
    QVERIFY(!QFile::exists(target()));
}

void tst_UpdateDownload::slowButSteadyDownloadGoesOn() {
    // The idle watch counts from the last data, not from the start: six
    // writes 300 ms apart outlast a 1.5 s watch and still install.
    UpdateFixture f;
    pageBackstageUpdate page;
    // 6 * 300 ms is 1.8 s, longer than the 1.5 s watch, while no single pause comes near it. A
    // watch not restarted by data would end this download.
    offerSteady(f, page, 300);
    page.btnDownload->click();
    QTRY_COMPARE_WITH_TIMEOUT(page.lblStatus->text(), QString("Downloading update finished!"), 10000);
    QFile kept(target());
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), body1536());
}

// Steady, but too slow to end in reasonable time (the deadline, 30 minutes
// for the program, is 1 s here): the download ends at the deadline, says
// how much of which file came, and keeps nothing.
void tst_UpdateDownload::downloadSlowerThanItsDeadlineEndsAndSaysSo() {
    UpdateFixture f;
    pageBackstageUpdate page;
    // At 400 ms a write the whole needs about 2.4 s, so a deadline of 1 s falls when roughly two
    // of the six writes have come.
    offerSteady(f, page, 400);
    // In seconds, while setIdleTimeout() takes milliseconds.
    page.setDeadline(1);
    QElapsedTimer clock;
    clock.start();
    page.btnDownload->click();
    // Waits for any error, so a wrong one fails at once at the pattern below, with its text shown.
    QTRY_VERIFY_WITH_TIMEOUT(page.lblStatus->text().startsWith("Error:"), 10000);
    // The lower bound leaves 100 ms for a timer that fires a little early.
    QVERIFY2(clock.elapsed() >= 900 && clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    // The amount that arrived depends on timing and is left open. The file's name, its full size
    // and the singular "1 second" are fixed.
    const QRegularExpression told(
        R"(^Error: CoDVantor14\.exe came too slowly and was stopped: .+ of 1\.5 KB arrived in 1 second\.$)");
    QVERIFY2(told.match(page.lblStatus->text()).hasMatch(), qPrintable(page.lblStatus->text()));
    QVERIFY(!QFile::exists(target()));
    QVERIFY(page.btnInstall->isHidden());
    QVERIFY(page.btnDownload->isEnabled());
    // The rest of the file changes nothing.
    const QString status = page.lblStatus->text();
    // About 1.4 s of writes were still due at the deadline. 2 s outlasts them and the 1.5 s idle
    // watch as well.
    QTest::qWait(2000);
    QCOMPARE(page.lblStatus->text(), status);
    QVERIFY(!QFile::exists(target()));
}

void tst_UpdateDownload::redirectGoesToTheNewServer() {
    UpdateFixture f;
    // A server with a port of its own, so the page must take the port from the new address too. It
    // must exist before its port is written into the answer.
    FakeHttpServer second;
    const QByteArray body = body1536();
    FakeHttpServer::Response moved;
    // The field name is in lower case on purpose, and the five bytes "moved" must not get into the
    // file. The checksum still is the one offered with the first address.
    moved.raw = {QString("HTTP/1.0 302 Found\r\nlocation: http://127.0.0.1:%1/mirror/new.exe\r\n"
                         "Content-Length: 5\r\n\r\nmoved")
                     .arg(second.port())
                     .toLatin1()};
    f.server.on("/files/CoDVantor14.exe", moved);
    FakeHttpServer::Response file;
    file.raw = {ok200(1536) + body};
    second.on("/mirror/new.exe", file);
    pageBackstageUpdate page;
    offer(page, QString("http://127.0.0.1:%1/files/CoDVantor14.exe").arg(f.server.port()), sha(body));

    page.btnDownload->click();
    QTRY_COMPARE_WITH_TIMEOUT(page.lblStatus->text(), QString("Downloading update finished!"), 5000);
    QCOMPARE(second.requests().size(), 1);
    QCOMPARE(second.requests().first().path, QByteArray("/mirror/new.exe"));
    QCOMPARE(second.requests().first().header("Host"), QByteArray("127.0.0.1"));
    QFile kept(target());
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), body);
}

void tst_UpdateDownload::redirectToAnUnusablePort() {
    UpdateFixture f;
    PromptScript prompts;
    // Set before the click, so the answer is ready when the prompt comes.
    prompts.answer(Prompt::Answer::Ok);
    FakeHttpServer::Response moved;
    // Port 0 can be written in a URL but not connected to.
    moved.raw = {"HTTP/1.0 302 Found\r\nLocation: http://127.0.0.1:0/x.exe\r\n\r\n"};
    f.server.on("/files/CoDVantor14.exe", moved);
    pageBackstageUpdate page;
    offer(page, QString("http://127.0.0.1:%1/files/CoDVantor14.exe").arg(f.server.port()),
          QByteArray(64, 'a'));

    page.btnDownload->click();
    // This error comes as a prompt, not in lblStatus, so the test waits for the prompt.
    QTRY_COMPARE_WITH_TIMEOUT(prompts.asked().size(), 1, 5000);
    QCOMPARE(prompts.last().text, QString("Error: The new Location URL is not valid."));
    QCOMPARE(prompts.last().title, QString("Error"));
    QVERIFY(!QFile::exists(target()));
    QVERIFY(page.btnInstall->isHidden());
}

void tst_UpdateDownload::noChecksumNoRequest() {
    UpdateFixture f;
    // The server would answer properly, so only the empty checksum can be what stops the download.
    f.server.on("/files/CoDVantor14.exe", ok200(3) + "abc");
    pageBackstageUpdate page;
    offer(page, QString("http://127.0.0.1:%1/files/CoDVantor14.exe").arg(f.server.port()), QByteArray());
    page.btnDownload->click();
    QCOMPARE(page.lblStatus->text(), QString("Error: The update cannot be verified."));
    // Gives a request sent in spite of the error time to reach the server.
    QTest::qWait(200);
    QVERIFY(f.server.requests().isEmpty());
    QVERIFY(!QFile::exists(target()));
}

void tst_UpdateDownload::nextDownloadStartsClean() {
    // An error leaves nothing open: the next click downloads afresh.
    UpdateFixture f;
    const QByteArray body = body1536();
    FakeHttpServer::Response missing;
    // Neither length nor body: the status line alone must be enough for the error.
    missing.raw = {"HTTP/1.0 404 Not Found\r\n\r\n"};
    f.server.on("/files/CoDVantor14.exe", missing);
    pageBackstageUpdate page;
    offer(page, QString("http://127.0.0.1:%1/files/CoDVantor14.exe").arg(f.server.port()), sha(body));
    page.btnDownload->click();
    QTRY_COMPARE_WITH_TIMEOUT(page.lblStatus->text(), QString("Error: File not found"), 5000);

    FakeHttpServer::Response found;
    found.raw = {ok200(1536) + body};
    // Same path, new answer. The page stays the same too, so anything left over from the failed
    // download would show in the second.
    f.server.on("/files/CoDVantor14.exe", found);
    page.btnDownload->click();
    QTRY_COMPARE_WITH_TIMEOUT(page.lblStatus->text(), QString("Downloading update finished!"), 5000);
    QFile kept(target());
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), body);
}

void tst_UpdateDownload::statusTextsComeFromTheLanguage() {
    UpdateFixture f;
    f.setting("Lang", "Deutsch");
    // Written before the page is made. The [frmMain] entries are bait: they name widgets of the
    // page, and "Anders" must not appear on it.
    f.home.write("Lang/Deutsch.ini",
                 "[frmUpdate]\r\nDownloadFinished=Fertig!\r\n[frmMain]\r\nLabel1=Anders\r\n"
                 "lblStatus=Anders\r\n");
    const QByteArray body = body1536();
    FakeHttpServer::Response found;
    found.raw = {ok200(1536) + body};
    f.server.on("/files/CoDVantor14.exe", found);
    // Inside a main window whose own language pass runs over the page.
    QMainWindow host;
    // The object name matches the [frmMain] section of the language file.
    host.setObjectName("frmMain");
    auto* page = new pageBackstageUpdate;
    // The window now owns the page and deletes it, hence the plain new. The page must be inside
    // before ApplyLanguage() for the pass to reach it.
    host.setCentralWidget(page);
    modMultiLanguage::ApplyLanguage(&host);
    // [frmUpdate] has no Label1, so the built-in text stays.
    QCOMPARE(page->Label1->text(), QString("Update"));
    offer(*page, QString("http://127.0.0.1:%1/files/CoDVantor14.exe").arg(f.server.port()), sha(body));
    page->btnDownload->click();
    QTRY_COMPARE_WITH_TIMEOUT(page->lblStatus->text(), QString("Fertig!"), 5000);
}

void tst_UpdateDownload::cancelStopsTheDownloadAndKeepsNothing() {
    UpdateFixture f;
    // About nine seconds in sixty pieces: the Cancel comes long before.
    const QByteArray body(3 * MB / 2, 'u');
    f.server.on("/files/CoDVantor14.exe", paced(body, 60, 150));
    pageBackstageUpdate page;
    offer(page, QString("http://127.0.0.1:%1/files/CoDVantor14.exe").arg(f.server.port()), sha(body));
    QVERIFY(page.btnCancel->isHidden());

    page.btnDownload->click();
    QVERIFY(!page.btnCancel->isHidden());
    // The bar moves while the file comes.
    QTRY_VERIFY_WITH_TIMEOUT(page.pbProgress->value() > 0, 10000);
    QVERIFY(page.pbProgress->value() < 100);
    // The file is written under its final name while it comes, so Cancel has a real file to
    // remove.
    QVERIFY(QFile::exists(target()));

    page.btnCancel->click();
    // Checked without waiting: the Cancel click itself must close and delete the file and set the
    // buttons back.
    QCOMPARE(page.lblStatus->text(), QString("Download cancelled."));
    QVERIFY(!QFile::exists(target()));
    QVERIFY(page.btnCancel->isHidden());
    QVERIFY(page.btnInstall->isHidden());
    QVERIFY(page.btnDownload->isEnabled());
    // Nothing that still comes changes the page.
    QTest::qWait(800);
    // 800 ms is time for about five more pieces of 150 ms.
    QCOMPARE(page.lblStatus->text(), QString("Download cancelled."));
    QVERIFY(!QFile::exists(target()));
    QVERIFY(page.btnInstall->isHidden());
    // Still the one request: cancelling must not start another.
    QCOMPARE(f.server.requests().size(), 1);
}

void tst_UpdateDownload::earlierFileIsReplacedOrToldWhenItStays_data() {
    QTest::addColumn<bool>("removable"); // an earlier download; else a folder that cannot go
    QTest::newRow("an earlier download") << true;
    QTest::newRow("a folder in its place") << false;
}

void tst_UpdateDownload::earlierFileIsReplacedOrToldWhenItStays() {
    QFETCH(bool, removable);
    UpdateFixture f;
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    const QByteArray body = body1536();
    FakeHttpServer::Response found;
    found.raw = {ok200(1536) + body};
    f.server.on("/files/CoDVantor14.exe", found);
    // The folder must exist first, or the old file could not be created in it.
    QVERIFY(QDir().mkpath(QFileInfo(target()).absolutePath()));
    if (removable) {
        // The block closes the file at its end, so it is written out and no longer open when the
        // page replaces it.
        QFile old(target());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older installer");
    } else {
        // A folder with something in it can be removed neither as a file nor as an empty folder,
        // so the way stays blocked.
        QVERIFY(QDir().mkpath(target() + "/inside"));
    }
    pageBackstageUpdate page;
    offer(page, QString("http://127.0.0.1:%1/files/CoDVantor14.exe").arg(f.server.port()), sha(body));

    page.btnDownload->click();
    if (removable) {
        QTRY_COMPARE_WITH_TIMEOUT(page.lblStatus->text(), QString("Downloading update finished!"), 5000);
        QFile kept(target());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), body);
        // An ordinary earlier file is replaced without asking.
        QVERIFY(prompts.asked().isEmpty());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(prompts.asked().size(), 1, 5000);
        QCOMPARE(prompts.last().text, QString("Error: Unable to overwrite the File"));
        QCOMPARE(prompts.last().title, QString("Error"));
        QTest::qWait(200);
        // The place for the file is cleared before the server is contacted, so a failure there
        // costs no request.
        QVERIFY(f.server.requests().isEmpty());
        QVERIFY(page.btnInstall->isHidden());
        QVERIFY(page.btnCancel->isHidden());
    }
}

// Makes a main() with the application object that widgets need. The class is declared in a .cpp,
// so its moc output has to be included below it.
QTEST_MAIN(tst_UpdateDownload)
#include "tst_UpdateDownload.moc"
