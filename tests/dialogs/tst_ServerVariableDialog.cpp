#include "AskAndWait.h"
// The engine every settings and gametype dialog runs on, shown on a small
// table with one row of each kind (SmallSettingsTable.h), against the fake
// game server.
#include "DialogFixture.h"
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "SmallSettingsTable.h"
#include "core/Games.h"
#include "core/modINIFile.h"
#include "dialogs/engine/DialogAction.h"
#include "dialogs/engine/ServerVariableDialog.h"
#include "server/connection/model/Questions.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/RconQueue.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTest>

using namespace ServerVariables;

namespace {

using SmallSettingsTable::kDialog;

class TestDialog : public ServerVariableDialog {
public:
    explicit TestDialog(const ServerWindow& window) : ServerVariableDialog(kDialog, window) { Form_Load(); }
};

// A dialog over a connected cod4 window, on screen. Its stepRun() is for
// the tests of what is sent, not when: announcedKeyWaitsForItsCommand
// proves an announcement's pause in real time, and the shared dialog
// suite the plain pace (tst_GameDialogs, its real-time Apply row).
struct Fixture : DialogFixture<TestDialog> {
    Fixture() : DialogFixture(true, QStringLiteral("cod4")) { open(); }
    template <typename T> T* c(const char* name) { return dialog->ControlAs<T>(QLatin1String(name)); }
    QLineEdit* edit(const char* name) { return c<QLineEdit>(name); }
    QList<QByteArray> commands() const { return f.server.commands(); }
    bool waitIdle(int ms = 8000) {
        return QTest::qWaitFor([this] { return dialog->isEnabled() && !dialog->Sending(); }, ms);
    }
    // Whatever the dialog's timers would do next, done now: a tick of the
    // sender, of the retrieval and of the connection watch.
    void runTimersOnce() {
        dialog->tmrSendToServer_Timer();
        dialog->tmrGetServerInfo_Timer();
        dialog->tmrCheckIfConnected_Timer();
        f.settle();
    }
};

// A click on the box itself, as the admin makes it.
void click(QAbstractButton* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

QString preset(const TestHome& home) {
    return home.file("Profiles/Test/FormData/FormData.ini");
}

} // namespace

class tst_ServerVariableDialog : public QObject {
    Q_OBJECT
private slots:
    void userChangesQueueProgramWritesDoNot();
    void changesSendOnceInTheOrderFirstMade();
    void announcedKeyWaitsForItsCommand();
    void lostConnectionStopsTheRun();
    void followsTheWindowAsItGoesAndComesBack_data();
    void followsTheWindowAsItGoesAndComesBack();
    void okWhileNotConnectedAsksBeforeDropping_data();
    void okWhileNotConnectedAsksBeforeDropping();
    void rconPasswordGoesLastWithANotice();
    void retrievalReadsEachKindAndQueuesNothing();
    void retrievalLeavesTheConsoleAsItWas();
    void eachControlReadsTheValueAsPrinted();
    void queuedStepIsReadFromItsDeparture();
    void anAnswerLaterThanTheIntervalIsRead();
    void windowGoneWhileAStepWaitsEndsTheRetrieval();
    void refusedStepEndsTheRetrieval_data();
    void refusedStepEndsTheRetrieval();
    void aRefusalDuringApplyIsToldOnceAfterItsStep();
    void cancelNeverAsksNorSends();
    void aJobClosedWithItsDialogEndsOnceSendingNothingMore_data();
    void aJobClosedWithItsDialogEndsOnceSendingNothingMore();
    void presetRoundTripQueuesWhatTheLoadChanged();
    void saveAnsweredNoWritesNothing();
    void loadWithoutPresetChangesNothing();
};

void tst_ServerVariableDialog::userChangesQueueProgramWritesDoNot() {
    Fixture t;
    t.edit("txtName")->setText("written");
    t.c<QCheckBox>("ckPlain")->setChecked(true);
    t.c<QSlider>("slrQuality")->setValue(3);
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList());

    QTest::keyClicks(t.edit("txtName"), "abcdefghij");
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{"t_name"});
    // A text-change box queues whatever changes it.
    t.edit("txtUrl")->setText("http://x");
    // A paste with the mouse is the user's change as a key stroke is.
    t.dialog->lstCommandExecuter.Clear();
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    QGuiApplication::clipboard()->setText("pasted");
    t.edit("txtName")->paste();
    t.edit("txtUrl")->setText("http://y");
    QTest::keyClick(t.c<QSlider>("slrQuality"), Qt::Key_Right);
    click(t.dialog->Options("optFF")[1]);
    click(t.c<QCheckBox>("ckPure"));
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(),
             QStringList({"t_name", "t_url", "t_quality", "t_ff", "t_pure"}));
}

void tst_ServerVariableDialog::changesSendOnceInTheOrderFirstMade() {
    Fixture t;
    QTest::keyClicks(t.edit("txtName"), "x");
    click(t.c<QCheckBox>("ckPlain"));
    QTest::keyClicks(t.edit("txtName"), "y");
    t.dialog->tmrCheckIfConnected_Timer();
    QVERIFY(t.dialog->cmdApply->isEnabled());
    QTest::mouseClick(t.dialog->cmdApply, Qt::LeftButton);
    QVERIFY(t.stepRun());
    QVERIFY(t.waitIdle());
    QCOMPARE(t.commands(), QList<QByteArray>({"t_name \"xy\"", "t_plain 1"}));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    t.dialog->tmrCheckIfConnected_Timer();
    QVERIFY(!t.dialog->cmdApply->isEnabled());
}

void tst_ServerVariableDialog::announcedKeyWaitsForItsCommand() {
    Fixture t;
    // Ticked, unticked and ticked again before Apply: one command, the
    // state at send time.
    click(t.c<QCheckBox>("ckPure"));
    click(t.c<QCheckBox>("ckPure"));
    click(t.c<QCheckBox>("ckPure"));
    QTest::keyClicks(t.edit("txtName"), "n");
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList({"t_pure", "t_name"}));
    // Inside the announcement's wait the console socket closes and opens
    // again: the connection watch follows it there and then.
    bool inWait = false, followedClose = false, followedOpen = false;
    QObject context;
    connect(t.f.window->Connection(), &ServerConnection::consoleText, &context, [&](const QString& text) {
        if (!text.contains("Pure set to YES")) return;
        QTimer::singleShot(0, &context, [&] {
            inWait = t.dialog->Sending();
            UdpSocket* socket = t.f.window->Connection()->UDPClient;
            socket->Close();
            followedClose = !t.dialog->cmdGetServerInfo->isEnabledTo(t.dialog.get());
            socket->Connect();
            followedOpen = t.dialog->cmdGetServerInfo->isEnabledTo(t.dialog.get());
        });
    });
    t.dialog->cmdApply_Click();
    QVERIFY(t.waitIdle());
    // The announcement's reply went to the socket before it reopened: the
    // next command waits out its deadline.
    QVERIFY(t.f.server.waitForDatagrams(3, 5000));
    const auto& r = t.f.server.received();
    QCOMPARE(t.commands(), QList<QByteArray>({"Say \"^7CoD VN 13 ^4||^7 Pure set to YES by ^4Admin\"",
                                              "t_pure 1", "t_name \"n\""}));
    QVERIFY2(r[1].sentMs - r[0].sentMs >= 1900, qPrintable(QString::number(r[1].sentMs - r[0].sentMs)));
    QVERIFY2(r[2].sentMs - r[1].sentMs >= 540, qPrintable(QString::number(r[2].sentMs - r[1].sentMs)));
    QVERIFY(inWait);
    QVERIFY(followedClose);
    QVERIFY(followedOpen);
}

void tst_ServerVariableDialog::lostConnectionStopsTheRun() {
    Fixture t;
    QTest::keyClicks(t.edit("txtName"), "n");
    click(t.c<QCheckBox>("ckPlain"));
    QTest::keyClicks(t.edit("txtUrl"), "u");
    t.dialog->cmdApply_Click();
    // The first command is answered before the window disconnects.
    t.dialog->tmrSendToServer.stop();
    QVERIFY(t.f.server.waitForDatagrams(1));
    QVERIFY(t.f.settle());
    t.f.window->Run(WindowOperation::Disconnect);
    t.dialog->tmrSendToServer_Timer();
    QVERIFY(t.waitIdle());
    // Nothing more afterwards, whatever tick would come next.
    t.runTimersOnce();
    QCOMPARE(t.commands(), QList<QByteArray>{"t_name \"n\""});
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList({"t_plain", "t_url"}));
    QCOMPARE(t.dialog->lblDialogState->text(),
             QString("Not applied (not connected): Plain (One), Url (One). They stay queued for Apply."));
    QVERIFY(t.dialog->isVisible());
    QVERIFY(!t.dialog->cmdApply->isEnabled());
}

void tst_ServerVariableDialog::followsTheWindowAsItGoesAndComesBack_data() {
    // How the window goes: the admin disconnects, or the server's port
    // closes under a console command or under the dialog's own retrieval.
    QTest::addColumn<int>("goes");
    QTest::newRow("disconnect") << 0;
    QTest::newRow("the server's port closes") << 1;
    QTest::newRow("the server's port closes under the retrieval") << 2;
}

// What may ask the server follows the window as it goes away and connects
// again, heard from the window without any tick of the dialog's own.
void tst_ServerVariableDialog::followsTheWindowAsItGoesAndComesBack() {
    QFETCH(int, goes);
    const bool portCloses = goes > 0;
    Fixture t;
    t.f.settle();
    QVERIFY(t.dialog->cmdGetServerInfo->isEnabled());
    if (portCloses) {
        t.f.server.closePort();
        if (goes == 1)
            t.f.window->Connection()->SendCommand("status");
        else
            QTest::mouseClick(t.dialog->cmdGetServerInfo, Qt::LeftButton);
        QTRY_VERIFY(!t.f.window->Connection()->Connected());
        QVERIFY(t.f.main->PaneText(0).startsWith("Connection lost with"));
        QVERIFY(t.f.server.reopenPort());
    } else {
        t.f.window->Run(WindowOperation::Disconnect); // as the ribbon's Disconnect
        QVERIFY(!t.f.window->Connection()->Connected());
    }
    QVERIFY(!t.dialog->cmdGetServerInfo->isEnabled());
    t.f.connectSockets();
    QVERIFY(t.dialog->cmdGetServerInfo->isEnabled());
}

void tst_ServerVariableDialog::okWhileNotConnectedAsksBeforeDropping_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("no keeps the dialog and its queue") << int(Prompt::Answer::No);
    QTest::newRow("yes closes") << int(Prompt::Answer::Yes);
}

void tst_ServerVariableDialog::okWhileNotConnectedAsksBeforeDropping() {
    QFETCH(int, answer);
    PromptScript prompts;
    prompts.answer(Prompt::Answer(answer));
    Fixture t;
    QTest::keyClicks(t.edit("txtName"), "n");
    click(t.c<QCheckBox>("ckPlain"));
    t.f.window->Run(WindowOperation::Disconnect);
    QTest::mouseClick(t.dialog->cmdOK, Qt::LeftButton);
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text,
             QString("2 changes were not sent to the server (not connected). Close and drop them?"));
    QCOMPARE(prompts.last().buttons, Prompt::Buttons::YesNo);
    QVERIFY(prompts.last().defaultAnswer.has_value());
    QCOMPARE(*prompts.last().defaultAnswer, Prompt::Answer::No);
    t.f.settle();
    QVERIFY(t.commands().isEmpty());
    if (answer == int(Prompt::Answer::Yes)) {
        QVERIFY(!t.dialog->isVisible());
        QCOMPARE(t.dialog->result(), int(QDialog::Accepted));
        return;
    }
    QVERIFY(t.dialog->isVisible());
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList({"t_name", "t_plain"}));
    // What was kept goes out once the window is connected again.
    t.f.connectSockets();
    QVERIFY(t.dialog->cmdApply->isEnabled());
    QVERIFY(t.applyStepped());
    QCOMPARE(t.commands(), QList<QByteArray>({"t_name \"n\"", "t_plain 1"}));
}

void tst_ServerVariableDialog::rconPasswordGoesLastWithANotice() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    Fixture t;
    QTest::keyClicks(t.edit("txtSecret"), "new");
    QCOMPARE(t.edit("txtSecret")->echoMode(), QLineEdit::Password);
    QTest::keyClicks(t.edit("txtName"), "n");
    t.dialog->cmdApply_Click();
    QVERIFY(t.stepRun());
    QVERIFY(t.waitIdle());
    QCOMPARE(t.commands(), QList<QByteArray>({"t_name \"n\"", "t_secret \"new\""}));
    QCOMPARE(prompts.asked().size(), 1);
    QVERIFY(prompts.last().text.contains("still holds the old password"));
}

void tst_ServerVariableDialog::retrievalReadsEachKindAndQueuesNothing() {
    Fixture t;
    t.f.server.on("dvarlist t_", "S   t_url \"http://Host/Path\"\n  t_pure \"1\"\n  t_ff \"2\"\n"
                                 "  t_quality \"12\"\n  t_urlx \"no\"\n");
    t.f.server.on("t_name", "\"t_name\" is:\"Bob Two\" default:\"\"\n");
    t.c<QSlider>("slrQuality")->setValue(4);
    QTest::keyClicks(t.edit("txtName"), "typed"); // queued before: stays queued
    t.f.window->Features().txtConsole->setPlainText("earlier");
    t.dialog->cmdGetServerInfo_Click();
    QVERIFY(t.dialog->Retrieving());
    QVERIFY(!t.dialog->isEnabled());
    QVERIFY(!t.dialog->cmdOK->isVisible());
    QVERIFY(t.dialog->lblGetServerInfo->isVisible());
    QVERIFY(QTest::qWaitFor([&] { return !t.dialog->Retrieving(); }, 5000));
    QCOMPARE(t.commands(), QList<QByteArray>({"dvarlist t_", "t_name"}));
    const auto& r = t.f.server.received();
    QVERIFY2(r[1].sentMs - r[0].sentMs >= 540, qPrintable(QString::number(r[1].sentMs - r[0].sentMs)));
    QCOMPARE(t.edit("txtUrl")->text(), QString("http://Host/Path"));
    QVERIFY(t.c<QCheckBox>("ckPure")->isChecked());
    QVERIFY(t.dialog->Options("optFF")[2]->isChecked());
    QCOMPARE(t.c<QSlider>("slrQuality")->value(), 4); // 12 lies outside 0..9
    QCOMPARE(t.edit("txtName")->text(), QString("Bob Two"));
    QCOMPARE(t.dialog->NotRead(), QStringList{"t_quality"});
    QCOMPARE(t.dialog->lblDialogState->text(), QString("Not read from the server: t_quality"));
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{"t_name"});
    // The console keeps what it showed: the retrieval read on its own channel.
    QCOMPARE(t.f.window->Features().txtConsole->toPlainText(), QString("earlier"));
    QVERIFY(t.replies().contains("\"t_name\" is:\"Bob Two\""));
    QVERIFY(t.dialog->isEnabled());
    QVERIFY(t.dialog->cmdOK->isVisible());
    QVERIFY(!t.dialog->pbGetServerInfo->isVisible());
    QCOMPARE(t.dialog->pbGetServerInfo->value(), 0);
}

void tst_ServerVariableDialog::retrievalLeavesTheConsoleAsItWas() {
    DialogFixture<TestDialog> t(false);
    t.connectWithRetrieveWhenDialog("1", false);
    t.f.server.on("status", "map: mp_crash\nnum score ping guid name\n  0     5   48 abc Bob\n");
    t.f.server.on("dvarlist t_", "  t_url \"http://one\"\n  t_pure \"1\"\n  t_ff \"2\"\n  t_quality \"3\"\n");
    t.f.server.on("t_name", "\"t_name\" is:\"First\" default:\"\"\n");
    // The admin reads a status in the console.
    t.f.window->Connection()->SendCommand("status");
    QVERIFY(t.f.settle());
    const QString console = t.f.window->Features().txtConsole->toPlainText();
    QVERIFY(console.contains("map: mp_crash"));
    QVERIFY(console.contains("0     5   48 abc Bob"));

    // Opening reads at once, as the profile asks.
    t.open();
    QVERIFY(t.dialog->Retrieving());
    QVERIFY(t.stepRetrieval());
    QCOMPARE(QStringList({t.shown("txtUrl"), t.shown("ckPure"), t.shown("optFF"), t.shown("slrQuality"),
                          t.shown("txtName")}),
             QStringList({"http://one", "1", "2", "3", "First"}));
    QCOMPARE(t.f.window->Features().txtConsole->toPlainText(), console);

    // Retrieve reads the server's new values; the console still shows the status alone.
    t.f.server.on("dvarlist t_", "  t_url \"http://two\"\n  t_pure \"0\"\n  t_ff \"1\"\n  t_quality \"8\"\n");
    t.f.server.on("t_name", "\"t_name\" is:\"Second\" default:\"\"\n");
    QVERIFY(t.retrieveStepped());
    QCOMPARE(QStringList({t.shown("txtUrl"), t.shown("ckPure"), t.shown("optFF"), t.shown("slrQuality"),
                          t.shown("txtName")}),
             QStringList({"http://two", "0", "1", "8", "Second"}));
    QCOMPARE(t.f.server.commands(),
             QList<QByteArray>({"status", "dvarlist t_", "t_name", "dvarlist t_", "t_name"}));
    QCOMPARE(t.f.window->Features().txtConsole->toPlainText(), console);
    QVERIFY(t.dialog->NotRead().isEmpty());
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

void tst_ServerVariableDialog::eachControlReadsTheValueAsPrinted() {
    Fixture t;
    // Colour codes as printed, a latched variable's next value, a name in
    // the case it was first set, the query form without blanks.
    t.f.server.on("dvarlist t_", "S     A t_url \"^1http://Host\"\n  T_Pure \"^21\"\n  t_ff \"2^7\"\n"
                                 "      t_quality \"7\" -- latched \"3\"\n");
    t.f.server.on("t_name", "\"t_name\" is:\"^3v^7\" default:\"d^7\"\n");
    QVERIFY(t.retrieveStepped());
    QCOMPARE(QStringList({t.shown("txtUrl"), t.shown("ckPure"), t.shown("optFF"), t.shown("slrQuality"),
                          t.shown("txtName")}),
             QStringList({"^1http://Host", "1", "2", "7", "^3v"}));
    QVERIFY(t.dialog->NotRead().isEmpty());
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

void tst_ServerVariableDialog::queuedStepIsReadFromItsDeparture() {
    // A cod2 server drops rcon that comes less than 500 ms after the last:
    // the program's queue spaces every datagram to it 550 ms apart.
    DialogFixture<TestDialog> t(true, QStringLiteral("cod2"));
    const QByteArray listing = QByteArray(Games::ByCode("cod2").listCommand) + " t_";
    t.f.server.on(listing, "  t_url \"http://late\"\n  t_pure \"1\"\n  t_ff \"1\"\n  t_quality \"7\"\n");
    t.f.server.on("t_name", "\"t_name\" is:\"Queued\" default:\"\"\n");
    t.open();
    // The test gives each tick, once the dialog has armed its timer.
    const QSignalBlocker ticks(t.dialog->tmrGetServerInfo);
    auto tick = [&] {
        t.dialog->tmrGetServerInfo.stop();
        t.dialog->tmrGetServerInfo_Timer();
    };
    // Another feature's datagram has just left: the retrieval's listing
    // waits its turn, and its step's interval has not begun.
    AskNow(*t.f.window->Connection(), Questions::Status("cod2", RconLane::Refresh));
    t.dialog->cmdGetServerInfo_Click();
    // The retrieval's first step comes from the event loop.
    QCoreApplication::processEvents();
    QCOMPARE(RconQueue::Instance().Waiting(), 1);
    QVERIFY(!t.dialog->tmrGetServerInfo.isActive());
    QVERIFY(t.dialog->Retrieving());
    // Its turn: it leaves, and once it is answered the interval runs.
    QVERIFY(t.f.settle());
    QCOMPARE(t.f.server.commands(), QList<QByteArray>({"status", listing}));
    QVERIFY(t.dialog->tmrGetServerInfo.isActive());
    tick(); // the listing's reply is read
    QCOMPARE(t.shown("txtUrl"), QString("http://late"));
    tick(); // the query, again behind the listing's spacing
    QVERIFY(t.f.settle());
    QVERIFY(t.dialog->tmrGetServerInfo.isActive());
    tick();
    QVERIFY(!t.dialog->Retrieving());
    QCOMPARE(QStringList({t.shown("txtUrl"), t.shown("ckPure"), t.shown("optFF"), t.shown("slrQuality"),
                          t.shown("txtName")}),
             QStringList({"http://late", "1", "1", "7", "Queued"}));
    QVERIFY(t.dialog->NotRead().isEmpty());
    QCOMPARE(t.f.server.dropped(), 0);
}

// The server takes nearly three times the dialog's interval to answer the listing:
// its step is read once the answer is in, not at a fixed time after the
// listing left.
void tst_ServerVariableDialog::anAnswerLaterThanTheIntervalIsRead() {
    DialogFixture<TestDialog> t(true, QStringLiteral("cod4"));
    t.f.server.on("dvarlist t_", QList<FakeGameServer::Reply>{
                                     {"  t_url \"http://late\"\n  t_pure \"1\"\n  t_ff \"1\"\n", 800},
                                     {"  t_quality \"7\"\n", 850}});
    t.f.server.on("t_name", "\"t_name\" is:\"Late\" default:\"\"\n");
    t.open();
    t.dialog->cmdGetServerInfo_Click();
    QVERIFY(QTest::qWaitFor([&] { return !t.dialog->Retrieving(); }, 10000));
    QCOMPARE(QStringList({t.shown("txtUrl"), t.shown("ckPure"), t.shown("optFF"), t.shown("slrQuality"),
                          t.shown("txtName")}),
             QStringList({"http://late", "1", "1", "7", "Late"}));
    QVERIFY(t.dialog->NotRead().isEmpty());
    QCOMPARE(t.f.server.commands(), QList<QByteArray>({"dvarlist t_", "t_name"}));
}

void tst_ServerVariableDialog::windowGoneWhileAStepWaitsEndsTheRetrieval() {
    DialogFixture<TestDialog> t(true, QStringLiteral("cod2"));
    t.open();
    AskNow(*t.f.window->Connection(), Questions::Status("cod2", RconLane::Refresh));
    t.dialog->cmdGetServerInfo_Click();
    // The retrieval's first step comes from the event loop.
    QCoreApplication::processEvents();
    QCOMPARE(RconQueue::Instance().Waiting(), 1);
    // The window closes while the listing waits its turn: the listing goes
    // with it, and the dialog is free again instead of waiting for ever.
    delete t.f.window;
    QVERIFY(!t.dialog->Retrieving());
    QVERIFY(t.dialog->isEnabled());
    QVERIFY(t.dialog->cmdOK->isVisible());
    QCOMPARE(RconQueue::Instance().Waiting(), 0);
    QCOMPARE(t.dialog->NotRead(), QStringList({"t_url", "t_pure", "t_ff", "t_quality", "t_name"}));
    QVERIFY2(t.dialog->lblDialogState->text().startsWith("The retrieval stopped"),
             qPrintable(t.dialog->lblDialogState->text()));
    // Past the listing's turn nothing more has left.
    QTest::qWait(800);
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{"status"});
    t.dialog->close();
    QVERIFY(!t.dialog->isVisible());
}

void tst_ServerVariableDialog::refusedStepEndsTheRetrieval_data() {
    QTest::addColumn<QString>("allowed");            // the Admin Control file's line
    QTest::addColumn<QList<QByteArray>>("commands"); // what reaches the server
    QTest::addColumn<QString>("refused");            // the one box's command
    QTest::addColumn<QStringList>("notRead");
    QTest::addColumn<QString>("url"); // what the listing's box shows at the end
    // The query after it would pass the filter: the retrieval does not go on to it.
    QTest::newRow("listing refused") << "t_name" << QList<QByteArray>{} << "dvarlist t_"
                                     << QStringList({"t_url", "t_pure", "t_ff", "t_quality", "t_name"})
                                     << "before";
    QTest::newRow("query refused") << "dvarlist" << QList<QByteArray>{"dvarlist t_"} << "t_name"
                                   << QStringList{"t_name"} << "http://read";
}

void tst_ServerVariableDialog::refusedStepEndsTheRetrieval() {
    QFETCH(QString, allowed);
    QFETCH(QList<QByteArray>, commands);
    QFETCH(QString, refused);
    QFETCH(QStringList, notRead);
    QFETCH(QString, url);
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    DialogFixture<TestDialog> t(false);
    t.f.asAdminControl("secret", "none", {allowed});
    UseProfileName(t.f.window, "Test (LIMITED CONTROL)");
    t.f.connectSockets();
    t.f.server.on("dvarlist t_",
                  "  t_url \"http://read\"\n  t_pure \"1\"\n  t_ff \"2\"\n  t_quality \"3\"\n");
    t.f.server.on("t_name", "\"t_name\" is:\"Bob\" default:\"\"\n");
    t.open();
    t.edit("txtUrl")->setText("before");
    QList<int> progress;
    connect(t.dialog->pbGetServerInfo, &QProgressBar::valueChanged, [&](int v) { progress << v; });
    QVERIFY(t.retrieveStepped());
    // The refused step's box is the only one, and the dialog is free again
    // as soon as it is closed.
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, "You do not have permission to execute this command: \r\n-" + refused);
    QVERIFY(!t.dialog->Retrieving());
    QVERIFY(!t.dialog->tmrGetServerInfo.isActive());
    QVERIFY(t.dialog->isEnabled());
    QVERIFY(t.dialog->cmdOK->isVisible());
    QVERIFY(!t.dialog->pbGetServerInfo->isVisible());
    QCOMPARE(t.dialog->pbGetServerInfo->value(), 0);
    QVERIFY(progress.isEmpty() || progress.last() == 0);
    QCOMPARE(t.dialog->NotRead(), notRead);
    QCOMPARE(t.dialog->lblDialogState->text(), "Not read from the server: " + notRead.join(", "));
    QCOMPARE(t.shown("txtUrl"), url);
    QCOMPARE(t.shown("txtName"), QString());
    // Nothing more afterwards, whatever tick would come next.
    t.dialog->tmrGetServerInfo_Timer();
    t.f.settle();
    QCOMPARE(t.f.server.commands(), commands);
    QCOMPARE(prompts.asked().size(), 1);
}

// Apply over an Admin Control window whose file allows t_plain but not
// t_name: t_name's refusal is told once, by a box asked after the Apply
// click that sent it has returned, and t_plain still goes.
void tst_ServerVariableDialog::aRefusalDuringApplyIsToldOnceAfterItsStep() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    DialogFixture<TestDialog> t(false);
    t.f.asAdminControl("secret", "none", {"t_plain"});
    UseProfileName(t.f.window, "Test (LIMITED CONTROL)");
    t.f.connectSockets();
    t.open();
    QTest::keyClicks(t.dialog->ControlAs<QLineEdit>(QStringLiteral("txtName")), "n");
    click(t.dialog->ControlAs<QCheckBox>(QStringLiteral("ckPlain")));
    t.dialog->tmrCheckIfConnected_Timer();
    QVERIFY(t.dialog->cmdApply->isEnabled());
    bool clickReturned = false;
    QList<bool> askedAfterTheClick;
    prompts.whenAsked([&](const Prompt::Request&) { askedAfterTheClick << clickReturned; });
    t.f.stepWaits();
    QTest::mouseClick(t.dialog->cmdApply, Qt::LeftButton);
    clickReturned = true;
    QVERIFY(t.stepRun());
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->isEnabled() && !t.dialog->Sending(); }, 8000));
    QVERIFY(t.f.settle());
    QCOMPARE(askedAfterTheClick, QList<bool>{true});
    QCOMPARE(prompts.last().text,
             QString("You do not have permission to execute this command: \r\n-t_name \"n\""));
    QCOMPARE(t.f.server.commands(), QList<QByteArray>({"t_plain 1"}));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

void tst_ServerVariableDialog::cancelNeverAsksNorSends() {
    Fixture t;
    QTest::keyClicks(t.edit("txtName"), "n");
    QTest::mouseClick(t.dialog->cmdCancel, Qt::LeftButton);
    QVERIFY(!t.dialog->isVisible());
    QCOMPARE(t.dialog->result(), int(QDialog::Rejected));
    // Nor later: whatever tick would come next.
    t.runTimersOnce();
    QVERIFY(t.commands().isEmpty());
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

// A send run and a retrieval are each one job of the dialog: the dialog
// closed in the middle of one ends it once, as not sent, and none of its
// later commands reaches the server.
void tst_ServerVariableDialog::aJobClosedWithItsDialogEndsOnceSendingNothingMore_data() {
    QTest::addColumn<bool>("retrieval");
    QTest::newRow("send run") << false;
    QTest::newRow("retrieval") << true;
}

void tst_ServerVariableDialog::aJobClosedWithItsDialogEndsOnceSendingNothingMore() {
    QFETCH(bool, retrieval);
    Fixture t;
    QVERIFY(!t.dialog->Retrieving());
    if (retrieval) {
        t.dialog->cmdGetServerInfo_Click();
    } else {
        QTest::keyClicks(t.edit("txtName"), "n");
        click(t.c<QCheckBox>("ckPlain"));
        QTest::keyClicks(t.edit("txtUrl"), "u");
        t.dialog->cmdApply_Click();
    }
    QList<DialogAction*> jobs = t.dialog->findChildren<DialogAction*>();
    jobs << t.f.window->Connection()->findChildren<DialogAction*>();
    QCOMPARE(jobs.size(), 1);
    QList<RconAction::Ending> endings;
    QObject::connect(jobs.first(), &RconAction::ended,
                     [&endings](const RconAction::Result& r) { endings << r.ending; });
    QVERIFY(t.f.server.waitForDatagrams(1));
    QVERIFY(t.f.settle());
    const QList<QByteArray> before = t.commands();
    t.dialog->reject();
    QCOMPARE(endings, QList<RconAction::Ending>{RconAction::Ending::NotSent});
    QVERIFY(!t.dialog->Sending() && !t.dialog->Retrieving());
    // Nor later: whatever tick would come next.
    t.runTimersOnce();
    QTest::qWait(1500);
    QCOMPARE(t.commands(), before);
    QCOMPARE(endings.size(), 1);
}

void tst_ServerVariableDialog::presetRoundTripQueuesWhatTheLoadChanged() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Yes);
    Fixture t;
    QDir().mkpath(t.f.home.file("Profiles/Test/FormData"));
    t.edit("txtName")->setText("  Two blanks ");
    t.edit("txtUrl")->setText("http://x");
    t.edit("txtSecret")->setText("hidden");
    t.c<QCheckBox>("ckPure")->setChecked(true);
    t.dialog->Options("optFF")[1]->setChecked(true); // not the group's last member
    t.dialog->mnuSave_Click();
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, QString("Are you sure you want to save?"));
    QCOMPARE(prompts.last().icon, Prompt::Icon::Warning);
    QCOMPARE(prompts.last().defaultAnswer, std::optional<Prompt::Answer>(Prompt::Answer::No));

    const QString file = preset(t.f.home);
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFile::permissions(file) & others, QFile::Permissions());
    QVERIFY(QFile::permissions(file) & QFile::ReadOwner);
    const QString stored = modINIFile::ReadIniValue(file, "frmDialogTest", "txtSecret");
    QVERIFY(!stored.isEmpty());
    QVERIFY(!QString::fromLatin1(t.f.home.read("Profiles/Test/FormData/FormData.ini")).contains("hidden"));
    QCOMPARE(modINIFile::ReadIniValue(file, "frmDialogTest", "optFFIndex"), QString("1"));
    QCOMPARE(modINIFile::ReadIniValue(file, "frmDialogTest", "ckPure"), QString("1"));

    // Changed afterwards, then loaded back.
    t.edit("txtName")->setText("other");
    t.edit("txtSecret")->setText("");
    t.c<QCheckBox>("ckPure")->setChecked(false);
    t.dialog->Options("optFF")[2]->setChecked(true);
    t.dialog->lstCommandExecuter.Clear();
    t.dialog->mnuLoad_Click();
    QCOMPARE(t.edit("txtName")->text(), QString("  Two blanks "));
    QCOMPARE(t.edit("txtSecret")->text(), QString("hidden"));
    QVERIFY(t.c<QCheckBox>("ckPure")->isChecked());
    QVERIFY(t.dialog->Options("optFF")[1]->isChecked());
    QVERIFY(!t.dialog->Options("optFF")[2]->isChecked());
    // Exactly what the load changed is queued (txtUrl was as saved).
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList({"t_name", "t_pure", "t_ff", "t_secret"}));

    prompts.answer(Prompt::Answer::Ok); // the rcon notice
    t.f.setPreference("Messages", "IngameMess", "1");
    t.dialog->cmdApply_Click();
    QVERIFY(t.stepRun());
    QVERIFY(t.waitIdle());
    QCOMPARE(t.commands(),
             QList<QByteArray>({"t_name \"  Two blanks \"", "t_pure 1", "t_ff 1", "t_secret \"hidden\""}));
}

void tst_ServerVariableDialog::saveAnsweredNoWritesNothing() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::No);
    Fixture t;
    QDir().mkpath(t.f.home.file("Profiles/Test/FormData"));
    t.edit("txtName")->setText("x");
    t.dialog->mnuSave_Click();
    QVERIFY(!QFile::exists(preset(t.f.home)));
    // Over a preset saved before, No (the default) keeps it as it was.
    const QByteArray before = "[frmDialogTest]\r\ntxtName=old\r\n";
    t.f.home.write("Profiles/Test/FormData/FormData.ini", before);
    prompts.answer(Prompt::Answer::No);
    t.dialog->mnuSave_Click();
    QCOMPARE(prompts.last().defaultAnswer, std::optional<Prompt::Answer>(Prompt::Answer::No));
    QCOMPARE(t.f.home.read("Profiles/Test/FormData/FormData.ini"), before);
}

void tst_ServerVariableDialog::loadWithoutPresetChangesNothing() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    Fixture t;
    // Another dialog's preset in the same file.
    t.f.home.write("Profiles/Test/FormData/FormData.ini", "[frmDialogGeneral]\r\ntxtName=other\r\n");
    t.edit("txtName")->setText("kept");
    t.dialog->mnuLoad_Click();
    QCOMPARE(prompts.last().text, QString("No preset saved for this dialog."));
    QCOMPARE(t.edit("txtName")->text(), QString("kept"));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

QTEST_MAIN(tst_ServerVariableDialog)
#include "tst_ServerVariableDialog.moc"
