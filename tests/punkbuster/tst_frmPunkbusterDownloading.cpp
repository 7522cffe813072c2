// "Take Screenshot" with the profile's automatic download: the request, the
// window that reads PunkBuster's answer, logs in over FTP, tries the picture
// every ten seconds without a box until the server has it (twelve times at
// most), and opens it; a picture over 16 MB is refused; Cancel stops it.
#include "FtpWindowFixture.h"
#include "PromptScript.h"
#include "PunkbusterFixture.h"
#include "ServerWindowFixture.h"
#include "platform/FtpConnection.h"
#include "platform/Shell.h"
#include "punkbuster/FtpTools.h"
#include "punkbuster/frmPunkbusterDownloading.h"
#include "server/connection/model/ServerConnection.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSub.h"
#include "server/players/AutoScreenshots.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

#include <functional>

using Prompt::Answer;

namespace {

const QByteArray kRequested = "PunkBuster Server: Screenshot 000123 Requested from 3 Bob\n";

// Answers the boxes in order and notes when each was asked.
class TimedPrompts : public PromptScript {
public:
    QElapsedTimer clock;
    QList<qint64> at;
    TimedPrompts() { clock.start(); }
    Prompt::Reply ask(const Prompt::Request& request) override {
        at << clock.elapsed();
        return PromptScript::ask(request);
    }
};

QByteArray picture(int size) {
    QByteArray bytes("\x89PNG\r\n\x1a\n");
    for (int i = 0; bytes.size() < size; ++i)
        bytes.append(char(i * 7 + 3));
    return bytes;
}

struct Download : FtpWindowFixture {
    QStringList opened;
    Download() {
        fixture.connectSockets();
        Shell::SetOpener([this](const QString& target) {
            opened << target;
            return true;
        });
    }
    ~Download() { Shell::SetOpener({}); }
    QString profileFolder() const { return fixture.home.file("Profiles/Test"); }
    void storeAccess(bool autoDownload, quint16 port = 0) const {
        QVERIFY(FtpTools::Write(profileFolder(),
                                {.ip = "127.0.0.1",
                                 .port = QString::number(port ? port : server.port()),
                                 .username = server.user,
                                 .password = server.password,
                                 .logsDirectory = "/main/",
                                 .pbLogsDirectory = "/pb/"},
                                autoDownload));
    }
    // Takes a screenshot of Bob from the PunkBuster list's menu.
    void takeScreenshot() {
        PunkbusterTest::FillPunkBusterList(fixture.window);
        auto* action = fixture.window->findChild<QAction*>("mnuPlayerlistPBSS");
        QVERIFY(action);
        action->trigger();
    }
    frmPunkbusterDownloading* window() const { return fixture.main->findChild<frmPunkbusterDownloading*>(); }
    // A window of its own on the server window, requesting slot 3's
    // screenshot; the server answers so, and the answer is read once it is in.
    frmPunkbusterDownloading* openOn(const QString& reply) {
        fixture.server.on("pb_sv_getss 3", reply.toLatin1());
        // The two seconds before the read are stepped (the menu's
        // screenshot measures them).
        fixture.stepWaits();
        auto* w =
            frmPunkbusterDownloading::Request(ServerWindows::Of(fixture.window), "3", fixture.main.get());
        if (!w) return nullptr;
        fixture.settle();
        fixture.advance(2000);
        return w;
    }
    QString local() const { return profileFolder() + "/PB Screenshots/pb000123.png"; }
};

quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace

// Gives the window's tries their turn at once, one after the other, until
// it waits for none: the wait between two tries is not what is looked at.
// afterEach runs once each try is over (the next one waits, or the window
// is done), before the next one.
void stepTries(const QPointer<frmPunkbusterDownloading>& w, const std::function<void()>& afterEach = {}) {
    const auto waiting = [&] {
        return !w || w->tmrSendSSRequest.isActive() || w->cmdCancel->text() == "Close";
    };
    QTRY_VERIFY_WITH_TIMEOUT(waiting(), 10000);
    for (int i = 0; i < 20 && w && w->tmrSendSSRequest.isActive(); ++i) {
        FireTimer(w->tmrSendSSRequest);
        QTRY_VERIFY_WITH_TIMEOUT(waiting(), 10000);
        if (afterEach) afterEach();
    }
}

class tst_frmPunkbusterDownloading : public QObject {
    Q_OBJECT
private slots:
    void fetchesTheScreenshotOnceTheServerHasIt();
    void waitsQuietlyForTwelveTries_data();
    void waitsQuietlyForTwelveTries();
    void withoutAutomaticDownloadNoWindowOpens();
    void answerWithoutAScreenshotStartsNoConnection_data();
    void answerWithoutAScreenshotStartsNoConnection();
    void otherTransferFailureIsToldOnce();
    void progressMovesWhileTheWindowStaysResponsive();
    void screenshotOver16MBIsRefused_data();
    void screenshotOver16MBIsRefused();
    void requestThatDoesNotGoOutOpensNoWindow();
    void cancelStopsAtOnceAndKeepsNothing_data();
    void cancelStopsAtOnceAndKeepsNothing();
};

void tst_frmPunkbusterDownloading::fetchesTheScreenshotOnceTheServerHasIt() {
    Download x;
    FTP_TEST_SERVER_START(x.server);
    x.storeAccess(true);
    x.fixture.server.on("pb_sv_getss 3", kRequested);
    // An older answer in the console must not name the picture.
    const QString older = "PunkBuster Server: Screenshot 000999 Requested from 5 Al\r\n";
    x.fixture.window->Features().console->AppendConsole(older);
    const QString console = x.fixture.window->Features().txtConsole->toPlainText();
    TimedPrompts prompts;

    x.takeScreenshot();
    const qint64 requested = prompts.clock.elapsed();
    QTRY_VERIFY_WITH_TIMEOUT(x.window(), 2000);
    const QPointer<frmPunkbusterDownloading> w = x.window();
    QCOMPARE(w->windowTitle(), QString("Downloading screenshot..."));
    QCOMPARE(w->lblRetrieving->text(), QString("Gathering information..."));
    QTRY_COMPARE(x.fixture.server.commands(), QList<QByteArray>{"pb_sv_getss 3"});

    // About two seconds later: one login.
    QTRY_COMPARE_WITH_TIMEOUT(x.server.logins().size(), 1, 8000);
    const qint64 loggedIn = prompts.clock.elapsed();
    QVERIFY2(loggedIn - requested >= 1800, qPrintable(QString::number(loggedIn - requested)));
    QTRY_COMPARE_WITH_TIMEOUT(w->lblRetrieving->text(), QString("Requesting screenshot..."), 5000);
    QCOMPARE(w->lblFile->text(), QString("pb000123.png"));
    // The request and its answer went by the window's own channel: the
    // console is as it was.
    QCOMPARE(x.fixture.window->Features().txtConsole->toPlainText(), console);

    // About ten seconds later the first try: not there yet. That is the
    // wait, told on the window and in no box.
    QTRY_COMPARE_WITH_TIMEOUT(w->lblRetrieving->text(),
                              QString("Waiting for the screenshot (try 1 of 12)..."), 20000);
    const qint64 firstTry = prompts.clock.elapsed();
    QVERIFY2(firstTry - loggedIn >= 9000, qPrintable(QString::number(firstTry - loggedIn)));
    QCOMPARE(x.server.downloads(), QStringList{"/pb/svss/pb000123.png"});
    QVERIFY(prompts.asked().isEmpty());
    QVERIFY(!w->cmdOpenSS->isEnabled());
    QVERIFY(w->tmrSendSSRequest.isActive());

    // The next try comes a full interval after the first.
    const QByteArray bytes = picture(5000);
    x.server.write("pb/svss/pb000123.png", bytes);
    w->tmrSendSSRequest.setInterval(1000);
    QTRY_COMPARE_WITH_TIMEOUT(w->lblRetrieving->text(), QString("pb000123.png FINISHED!"), 10000);
    QVERIFY2(prompts.clock.elapsed() - firstTry >= 900,
             qPrintable(QString::number(prompts.clock.elapsed() - firstTry)));
    QFile file(x.local());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
    QCOMPARE(w->cmdCancel->text(), QString("Close"));
    QVERIFY(!w->pbWaiting->isEnabled());
    QCOMPARE(x.server.logins().size(), 1);

    // Open screenshot: the picture goes to the desktop's viewer at once.
    QVERIFY(w->cmdOpenSS->isEnabled());
    w->cmdOpenSS->click();
    QCOMPARE(x.opened, QStringList{x.local()});
    QVERIFY(prompts.asked().isEmpty());
    w->cmdCancel->click();
    QTRY_VERIFY(!w);
}

void tst_frmPunkbusterDownloading::waitsQuietlyForTwelveTries_data() {
    QTest::addColumn<int>("arrivesAfter");  // the tries before the picture is there; 0: never
    QTest::addColumn<QStringList>("shown"); // the window's line after each try
    QTest::addColumn<QList<int>>("boxes");  // the boxes asked by the end of each try
    QStringList waiting;
    for (int n = 1; n <= 11; ++n)
        waiting << QString("Waiting for the screenshot (try %1 of 12)...").arg(n);
    QTest::newRow("there after try 2")
        << 2 << (waiting.mid(0, 2) << "pb000123.png FINISHED!") << QList<int>{0, 0, 0};
    QList<int> lastTells(11, 0);
    lastTells << 1;
    QTest::newRow("never there")
        << 0 << (waiting << "The screenshot pb000123.png did not reach the server within 2 minutes.")
        << lastTells;
}

void tst_frmPunkbusterDownloading::waitsQuietlyForTwelveTries() {
    QFETCH(int, arrivesAfter);
    QFETCH(QStringList, shown);
    QFETCH(QList<int>, boxes);
    Download x;
    FTP_TEST_SERVER_START(x.server);
    x.storeAccess(true);
    PromptScript prompts;
    if (boxes.last() > 0) prompts.answer(Answer::Ok);
    const QPointer<frmPunkbusterDownloading> w = x.openOn(QString::fromLatin1(kRequested));
    QVERIFY(w);
    // Once each try is over: what the window shows and asked by then. The
    // picture is put on the server between two tries.
    QStringList seen;
    QList<int> asked;
    // Each try when its wait is over, without the wait.
    stepTries(w, [&] {
        seen << w->lblRetrieving->text();
        asked << int(prompts.asked().size());
        if (seen.size() == arrivesAfter) x.server.write("pb/svss/pb000123.png", picture(3000));
    });
    QTRY_COMPARE_WITH_TIMEOUT(w->cmdCancel->text(), QString("Close"), 30000);
    QCOMPARE(seen, shown);
    QCOMPARE(asked, boxes);
    QCOMPARE(x.server.downloads(), QStringList(shown.size(), "/pb/svss/pb000123.png"));
    QCOMPARE(x.server.logins().size(), 1);
    if (boxes.last() > 0) {
        QCOMPARE(prompts.last().text, shown.last());
        QCOMPARE(prompts.last().title, QString("Error"));
        QCOMPARE(prompts.last().icon, Prompt::Icon::Critical);
        QVERIFY(!QFile::exists(x.local()));
    } else {
        QFile file(x.local());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), picture(3000));
    }
    QCOMPARE(w->cmdOpenSS->isEnabled(), boxes.last() == 0);
    // Nothing more is asked for.
    QTest::qWait(400);
    QVERIFY(!w->tmrSendSSRequest.isActive());
    QCOMPARE(seen.size(), shown.size());
    QCOMPARE(x.server.downloads().size(), shown.size());
    QCOMPARE(prompts.asked().size(), boxes.last());
    delete w.data();
}

void tst_frmPunkbusterDownloading::withoutAutomaticDownloadNoWindowOpens() {
    Download x;
    x.storeAccess(false, 21);
    x.fixture.window->Features().txtConsole->setPlainText("kept");
    PromptScript prompts;
    x.takeScreenshot();
    QTRY_COMPARE(x.fixture.server.commands(), QList<QByteArray>{"pb_sv_getss 3"});
    QTest::qWait(200);
    QVERIFY(!x.window());
    QVERIFY(x.fixture.window->Features().txtConsole->toPlainText().startsWith("kept\n"));
}

void tst_frmPunkbusterDownloading::answerWithoutAScreenshotStartsNoConnection_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("label");
    const QString noNumber = "The server's answer holds no screenshot number.";
    QTest::newRow("ignored")
        << "PunkBuster Server: Screenshot Request Ignored (3 within 10 min)\r\n"
        << true << "Screenshot request ignored because there have been 3 requests within 10 minutes."
        << "Gathering information...";
    // PunkBuster's own line only: a joining player named so refuses nothing.
    QTest::newRow("a joining player named as the refusal")
        << "PunkBuster Server: New Connection (slot #8) 11.22.33.44:28960 [?] \"Screenshot Request Ignored\" "
           "(seq 12)\r\n" +
               QString::fromLatin1(kRequested)
        << false << "Could not connect to host.\r\nCheck FTP IP and Port."
        << "Could not connect to server...";
    QTest::newRow("a path for a number") << "PunkBuster Server: Screenshot ../x Requested\r\n"
                                         << true << noNumber << "Gathering information...";
    QTest::newRow("letters") << "PunkBuster Server: Screenshot abc Requested\r\n"
                             << true << noNumber << "Gathering information...";
    QTest::newRow("no server") << QString::fromLatin1(kRequested) << false
                               << "Could not connect to host.\r\nCheck FTP IP and Port."
                               << "Could not connect to server...";
}

void tst_frmPunkbusterDownloading::answerWithoutAScreenshotStartsNoConnection() {
    QFETCH(QString, reply);
    QFETCH(bool, reachable);
    QFETCH(QString, box);
    QFETCH(QString, label);
    Download x;
    FTP_TEST_SERVER_START(x.server);
    x.storeAccess(true, reachable ? 0 : closedPort());
    PromptScript prompts;
    prompts.answer(Answer::Ok);
    const QPointer<frmPunkbusterDownloading> w = x.openOn(reply);
    QTRY_COMPARE_WITH_TIMEOUT(prompts.asked().size(), 1, 10000);
    QCOMPARE(prompts.last().text, box);
    QCOMPARE(prompts.last().title, QString("Error"));
    QCOMPARE(w->lblRetrieving->text(), label);
    QTest::qWait(300);
    QCOMPARE(x.server.logins(), QStringList{});
    QVERIFY(!w->tmrSendSSRequest.isActive());
    delete w.data();
}

void tst_frmPunkbusterDownloading::otherTransferFailureIsToldOnce() {
    Download x;
    // The picture could be had, but there is no folder to put it in.
    x.server.write("pb/svss/pb000123.png", picture(100));
    FTP_TEST_SERVER_START(x.server);
    QFile blocker(x.profileFolder() + "/PB Screenshots");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    x.storeAccess(true);
    PromptScript prompts;
    prompts.answer(Answer::Ok);
    const QPointer<frmPunkbusterDownloading> w = x.openOn(QString::fromLatin1(kRequested));
    w->tmrSendSSRequest.setInterval(200);
    QTRY_COMPARE_WITH_TIMEOUT(prompts.asked().size(), 1, 10000);
    QCOMPARE(prompts.last().title, QString("Error"));
    QVERIFY2(prompts.last().text.startsWith("29 "), qPrintable(prompts.last().text));
    QTRY_COMPARE(w->cmdCancel->text(), QString("Close"));
    QTest::qWait(1000);
    QCOMPARE(prompts.asked().size(), 1);
    QVERIFY(!w->cmdOpenSS->isEnabled());
    QVERIFY(!w->lblRetrieving->text().contains("FINISHED"));
    delete w.data();
}

void tst_frmPunkbusterDownloading::progressMovesWhileTheWindowStaysResponsive() {
    Download x;
    const QByteArray bytes = picture(1024 * 1024);
    x.server.write("pb/svss/pb000123.png", bytes);
    x.server.throttle = 256 * 1024;
    FTP_TEST_SERVER_START(x.server);
    x.storeAccess(true);
    PromptScript prompts;
    const QPointer<frmPunkbusterDownloading> w = x.openOn(QString::fromLatin1(kRequested));
    w->tmrSendSSRequest.setInterval(100);

    // The bar's steps while the size is known, as parts of the whole.
    QSet<int> percent;
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(20);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ++ticks;
        if (w && w->pbWaiting->maximum() > 1)
            percent.insert(int(100.0 * w->pbWaiting->value() / w->pbWaiting->maximum()));
    });
    ticker.start();
    QElapsedTimer clock;
    clock.start();
    QTRY_COMPARE_WITH_TIMEOUT(w->lblRetrieving->text(), QString("pb000123.png FINISHED!"), 60000);
    ticker.stop();
    // A part on the way, then the whole; the event loop kept running.
    QVERIFY2(std::any_of(percent.begin(), percent.end(), [](int p) { return p > 0 && p < 100; }),
             qPrintable(QString::number(percent.size())));
    QVERIFY(percent.contains(100));
    QVERIFY2(ticks >= clock.elapsed() / 20 / 4,
             qPrintable(QString("%1 in %2").arg(ticks).arg(clock.elapsed())));
    QFile file(x.local());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
    QVERIFY(prompts.asked().isEmpty());
    delete w.data();
}

void tst_frmPunkbusterDownloading::screenshotOver16MBIsRefused_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("sizeTold"); // SIZE answers; else only the bytes that come tell
    QTest::addColumn<bool>("fetched");
    constexpr int MB = 1024 * 1024;
    // Larger than what a fetched text file may have, still a screenshot.
    QTest::newRow("12 MB") << 12 * MB << false << true;
    QTest::newRow("16 MB + 1, size told") << 16 * MB + 1 << true << false;
    QTest::newRow("16 MB + 1, size kept back") << 16 * MB + 1 << false << false;
}

void tst_frmPunkbusterDownloading::screenshotOver16MBIsRefused() {
    QFETCH(int, size);
    QFETCH(bool, sizeTold);
    QFETCH(bool, fetched);
    Download x;
    const QByteArray bytes = picture(size);
    x.server.write("pb/svss/pb000123.png", bytes);
    x.server.announceSize = sizeTold;
    FTP_TEST_SERVER_START(x.server);
    x.storeAccess(true);
    PromptScript prompts;
    prompts.answer(Answer::Ok);
    const QPointer<frmPunkbusterDownloading> w = x.openOn(QString::fromLatin1(kRequested));
    stepTries(w);
    QTRY_COMPARE_WITH_TIMEOUT(w->cmdCancel->text(), QString("Close"), 20000);
    if (fetched) {
        QCOMPARE(w->lblRetrieving->text(), QString("pb000123.png FINISHED!"));
        QFile file(x.local());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() == bytes);
        QVERIFY(prompts.asked().isEmpty());
    } else {
        QCOMPARE(prompts.asked().size(), 1);
        QCOMPARE(prompts.last().text, QString("The screenshot is larger than 16 MB."));
        QCOMPARE(prompts.last().title, QString("Error"));
        QCOMPARE(prompts.last().icon, Prompt::Icon::Critical);
        QVERIFY(!QFile::exists(x.local()));
        QVERIFY(!w->cmdOpenSS->isEnabled());
        // Not tried again: the same file would be as large.
        QTest::qWait(600);
        QCOMPARE(prompts.asked().size(), 1);
        QVERIFY(!w->tmrSendSSRequest.isActive());
    }
    QCOMPARE(QDir(x.profileFolder() + "/PB Screenshots").entryList(QDir::Files | QDir::Hidden),
             fetched ? QStringList{"pb000123.png"} : QStringList{});
    delete w.data();
}

void tst_frmPunkbusterDownloading::requestThatDoesNotGoOutOpensNoWindow() {
    Download x;
    x.storeAccess(true, 21);
    x.fixture.window->Run(WindowOperation::Disconnect);
    PromptScript prompts;
    x.takeScreenshot();
    QTest::qWait(200);
    QVERIFY(!x.window());
    QVERIFY(x.fixture.server.received().isEmpty());
    QCOMPARE(x.fixture.window->Features().autoScreenshots->PBGetSS, QString("3"));
    QVERIFY(!frmPunkbusterDownloading::Request({}, "3"));
}

void tst_frmPunkbusterDownloading::cancelStopsAtOnceAndKeepsNothing_data() {
    QTest::addColumn<bool>("transferring"); // else between the login and the first try
    QTest::newRow("while the picture comes") << true;
    QTest::newRow("before the first try") << false;
}

void tst_frmPunkbusterDownloading::cancelStopsAtOnceAndKeepsNothing() {
    QFETCH(bool, transferring);
    Download x;
    // Sixteen seconds at the server's pace: the Cancel comes long before.
    x.server.write("pb/svss/pb000123.png", picture(4 * 1024 * 1024));
    x.server.throttle = 256 * 1024;
    FTP_TEST_SERVER_START(x.server);
    x.storeAccess(true);
    PromptScript prompts;
    const QPointer<frmPunkbusterDownloading> w = x.openOn(QString::fromLatin1(kRequested));
    QVERIFY(w);
    if (transferring) {
        w->tmrSendSSRequest.setInterval(100);
        // The bar has moved: part of the picture is here.
        QTRY_VERIFY_WITH_TIMEOUT(w->pbWaiting->maximum() > 1 && w->pbWaiting->value() > 0, 20000);
        QVERIFY(w->pbWaiting->value() < w->pbWaiting->maximum());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(w->tmrSendSSRequest.isActive(), 10000);
    }
    QCOMPARE(w->cmdCancel->text(), QString("Cancel"));

    w->cmdCancel->click();
    QVERIFY(w);
    QCOMPARE(w->lblRetrieving->text(), QString("Download cancelled."));
    QCOMPARE(w->cmdCancel->text(), QString("Close"));
    QVERIFY(!w->cmdOpenSS->isEnabled());
    QVERIFY(!w->inetFTP);
    const QDir pictures(x.profileFolder() + "/PB Screenshots");
    QCOMPARE(pictures.entryList(QDir::Files | QDir::Hidden), QStringList{});

    // Nothing follows: no other try, no box, no file.
    QTest::qWait(600);
    QVERIFY(!w->tmrSendSSRequest.isActive());
    QCOMPARE(w->lblRetrieving->text(), QString("Download cancelled."));
    QCOMPARE(x.server.downloads().size(), transferring ? 1 : 0);
    QCOMPARE(pictures.entryList(QDir::Files | QDir::Hidden), QStringList{});
    QVERIFY(prompts.asked().isEmpty());
    QVERIFY(!w->cmdOpenSS->isEnabled());

    // Now Close closes.
    w->cmdCancel->click();
    QTRY_VERIFY(!w);
}

QTEST_MAIN(tst_frmPunkbusterDownloading)
#include "tst_frmPunkbusterDownloading.moc"
