// The sponsor list: fetched from the web host at start-up,
// read into the main window's members, shown as the Home tab's Sponsors
// group whose commands open the links.
#include "FakeHttpServer.h"
#include "TestHome.h"
#include "core/modINIFile.h"
#include "platform/Shell.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonElements.h"
#include "shell/frmMain.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

namespace {

// The tests call this before they build frmMain, so that the host is in Preferences.ini by the
// time FetchSponsors runs. The value holds host and port together, as server.host() gives them.
void setWebHost(const TestHome& home, const QString& host) {
    modINIFile::WriteIniValue(home.file("Preferences.ini"), "Settings", "WebHost", host);
}

// A page from its pieces: they are joined with double quotes, so piece n of
// the list is piece n of the page.
QByteArray page(const QList<QByteArray>& pieces) {
    // Quotes stand between the pieces and not around them, so the five pieces of the first sponsor
    // row give four quotes, and a closing empty piece makes the page end in a quote.
    return pieces.join('"');
}

QStringList sponsorNames(const frmMain& m) {
    return {m.sSponsorName, m.sSponsorName2, m.sSponsorName3, m.sSponsorName4, m.sSponsorName5};
}
QStringList sponsorLinks(const frmMain& m) {
    return {m.sSponsorLink, m.sSponsorLink2, m.sSponsorLink3, m.sSponsorLink4, m.sSponsorLink5};
}
// Copies the link table into a list, so that QCOMPARE can check its length, order and contents in
// one go.
QStringList table(const frmMain& m) {
    QStringList out;
    for (const QString& link : m.sSponsorLinkTable)
        out << link;
    return out;
}

// The start values of both the five names and the five links. Qt compares a null string equal to
// an empty one, so a member that was never assigned matches too.
const QStringList kNone{"", "", "", "", ""};

// Records what the program hands the desktop to open.
struct RecordingOpener {
    QStringList opened;
    // The opener keeps a pointer to this object, so the recorder has to stay where it was built
    // until its destructor takes the opener out again. Returning true reports the link as opened,
    // and no browser starts.
    RecordingOpener() {
        Shell::SetOpener([this](const QString& target) {
            opened << target;
            return true;
        });
    }
    ~RecordingOpener() { Shell::SetOpener({}); }
};

} // namespace

// Every test gives the program a home folder of its own, starts a fetch and waits for
// sponsorsRead, which comes after failures as well as after a good page. The members are compared
// after that signal.
class tst_Sponsors : public QObject {
    Q_OBJECT
private slots:
    void pageFillsTheSponsors_data();
    void pageFillsTheSponsors();
    void failuresKeepStartValues_data();
    void failuresKeepStartValues();
    void withoutWebHostNothingIsAsked();
    void startupShowsTheGroupAndItsCommandsOpenTheLinks();
};

void tst_Sponsors::pageFillsTheSponsors_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("links");

    // Counting from 0, sponsor 1's name is piece 1 and its link piece 3. Each further sponsor lies
    // six pieces on: sponsor 2 at 7 and 9, sponsor 3 at 13 and 15, sponsor 4 at 19 and 21.
    QTest::newRow("first sponsor") << page({"VNSPONSORNAME ", "Acme", " VNSPONSORURL ",
                                            "http://acme.example/", ""})
                                   << true << QStringList{"Acme", "", "", "", ""}
                                   << QStringList{"http://acme.example/", "", "", "", ""};
    // A numbered token holds the unnumbered one: sponsor 1 is read too.
    QTest::newRow("only sponsor 2's tokens")
        << page({"VNSPONSORNAME2 VNSPONSORURL2", "Acme", "", "http://a.example/", "", "", "", "Bolt", "",
                 "https://b.example/x?y=1", ""})
        << true << QStringList{"Acme", "Bolt", "", "", ""}
        << QStringList{"http://a.example/", "https://b.example/x?y=1", "", "", ""};
    // Piece 1 is empty here, which makes the result a failure, yet piece 3 is still taken as the
    // first link. The success flag therefore follows the first name and not the links.
    QTest::newRow("first value empty")
        << page({"", "", "VNSPONSORNAME VNSPONSORURL", "http://a.example/", ""}) << false << kNone
        << QStringList{"http://a.example/", "", "", "", ""};
    // Twenty pieces: sponsor 4's name is the last one, its link is missing,
    // and reading stops there.
    QList<QByteArray> twenty;
    for (int i = 0; i < 20; ++i)
        twenty << QByteArray("p") + QByteArray::number(i);
    // Piece 0 carries the tokens of sponsors 2 to 5, so that only the length of the page limits
    // how many are read. Pieces 3, 9 and 15 become web addresses because other text would be
    // dropped as a link.
    twenty[0] = "VNSPONSORNAME2 VNSPONSORURL2 VNSPONSORNAME3 VNSPONSORURL3 VNSPONSORNAME4 VNSPONSORURL4 "
                "VNSPONSORNAME5 VNSPONSORURL5";
    for (int i : {3, 9, 15})
        twenty[i] = "http://s" + QByteArray::number(i) + ".example/";
    QTest::newRow("sponsor 4 without its link")
        << page(twenty) << true << QStringList{"p1", "p7", "p13", "p19", ""}
        << QStringList{"http://s3.example/", "http://s9.example/", "http://s15.example/", "", ""};
    // Without a quote the whole page is piece 0: the tokens are there, but no piece 1 or 3 to
    // read.
    QTest::newRow("no double quote") << QByteArray("VNSPONSORNAME VNSPONSORURL Acme") << false << kNone
                                     << kNone;
    // A refused link leaves its own place empty and keeps the name and the success flag. Markup in
    // a name comes through as plain text, unchanged.
    QTest::newRow("links that are not web addresses")
        << page({"VNSPONSORNAME2 VNSPONSORURL2", "Acme", "", "file:///etc/passwd", "", "", "", "<b>Bolt</b>",
                 "", "javascript:alert(1)", ""})
        << true << QStringList{"Acme", "<b>Bolt</b>", "", "", ""} << kNone;
    // Byte E9 is é and byte 80 is the euro sign in Windows-1252. Read as Latin-1 the second would
    // be a control character, and as UTF-8 neither byte would be valid.
    QTest::newRow("names in Windows-1252")
        << page({"VNSPONSORNAME VNSPONSORURL", "Caf\xe9 \x80", "", "http://cafe.example/", ""}) << true
        << QStringList{QString::fromUtf8("Café €"), "", "", "", ""}
        << QStringList{"http://cafe.example/", "", "", "", ""};
}

void tst_Sponsors::pageFillsTheSponsors() {
    QFETCH(QByteArray, body);
    QFETCH(bool, success);
    QFETCH(QStringList, names);
    QFETCH(QStringList, links);
    TestHome home;
    FakeHttpServer server;
    server.on("/mysponsor.htm", body);
    setWebHost(home, server.host());

    frmMain main;
    QSignalSpy read(&main, &frmMain::sponsorsRead);
    main.FetchSponsors();
    QVERIFY(read.wait(10000));

    QCOMPARE(main.sSponsorSucces, success);
    QCOMPARE(sponsorNames(main), names);
    QCOMPARE(sponsorLinks(main), links);
    // The table has one entry more than there are sponsors: entry 0 stays empty, so sponsor n's
    // link is entry n.
    QCOMPARE(table(main), QStringList{""} + links);
    QCOMPARE(server.requests().size(), 1);
    const FakeHttpServer::Request& request = server.requests().first();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.path, QByteArray("/mysponsor.htm"));
    QCOMPARE(QString::fromLatin1(request.header("Host")), server.host());
}

void tst_Sponsors::failuresKeepStartValues_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("HTTP error") << "error";
    QTest::newRow("nothing listening") << "closed";
    QTest::newRow("no answer") << "silent";
}

void tst_Sponsors::failuresKeepStartValues() {
    QFETCH(QString, kind);
    TestHome home;
    FakeHttpServer server;
    const QByteArray good = page({"VNSPONSORNAME VNSPONSORURL", "Acme", "", "http://a.example/", ""});
    FakeHttpServer::Response response;
    // The good page is sent with the 500 status too, so a fetch that overlooked the status would
    // fill in Acme and fail the comparison below.
    response.body = good;
    if (kind == "error") {
        response.status = 500;
        response.reason = "Internal Server Error";
    }
    response.silent = kind == "silent";
    server.on("/mysponsor.htm", response);
    QString host = server.host();
    if (kind == "closed") {
        // A port that was just free: nothing accepts there.
        QTcpServer probe;
        // Port 0 lets the system choose a free port. The probe closes at the end of this block,
        // before the fetch, so the connection is refused.
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        host = QString("127.0.0.1:%1").arg(probe.serverPort());
    }
    setWebHost(home, host);

    frmMain main;
    QSignalSpy read(&main, &frmMain::sponsorsRead);
    QElapsedTimer clock;
    clock.start();
    main.FetchSponsors();
    QVERIFY(read.wait(10000));
    // At most 1.5 s of waiting, with room for a busy machine.
    QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!main.sSponsorSucces);
    QCOMPARE(sponsorNames(main), kNone);
    QCOMPARE(sponsorLinks(main), kNone);
}

void tst_Sponsors::withoutWebHostNothingIsAsked() {
    TestHome home;
    frmMain main;
    QSignalSpy read(&main, &frmMain::sponsorsRead);
    QElapsedTimer clock;
    clock.start();
    main.FetchSponsors();
    // The spy's wait sees signals that come while it runs, so even this immediate failure has to
    // be reported from the event loop and not from inside FetchSponsors.
    QVERIFY(read.wait(10000));
    // The placeholder host fails before any request.
    QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!main.sSponsorSucces);
    QCOMPARE(sponsorNames(main), kNone);
}

void tst_Sponsors::startupShowsTheGroupAndItsCommandsOpenTheLinks() {
    TestHome home;
    FakeHttpServer server;
    server.on("/mysponsor.htm", page({"VNSPONSORNAME2 VNSPONSORURL2", "Acme", "", "http://a.example/", "", "",
                                      "", "Bolt", "", "https://b.example/", ""}));
    setWebHost(home, server.host());
    // Declared before the main window and so destroyed after it: the opener is in place for as
    // long as the window can open a link.
    RecordingOpener opener;

    frmMain main;
    QSignalSpy read(&main, &frmMain::sponsorsRead);
    main.show();
    main.MDIForm_Load();

    RibbonBar* ribbon = main.GetRibbonBar();
    QVERIFY(ribbon);
    // The group joins the Home tab once the page is in.
    QVERIFY(read.wait(30000));
    QTRY_VERIFY_WITH_TIMEOUT(ribbon->find(2050), 30000);
    RibbonControl* split = ribbon->findControl(2051, RibbonKind::SplitPopup);
    QVERIFY(split);
    QCOMPARE(split->caption(), QString("Acme"));
    // 2051 is the split button itself and opens the first sponsor's link, as does 2052. 2053 opens
    // the second sponsor's, hence the first link twice in the list below.
    QVERIFY(ribbon->trigger(2051));
    QVERIFY(ribbon->trigger(2052));
    QVERIFY(ribbon->trigger(2053));
    QCOMPARE(opener.opened, (QStringList{"http://a.example/", "http://a.example/", "https://b.example/"}));
    QCOMPARE(server.requests().size(), 1);
}

QTEST_MAIN(tst_Sponsors)
#include "tst_Sponsors.moc"
