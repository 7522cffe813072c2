// The United Offensive gametype dialog against the fake game server: what
// each setting sends, what it shows on opening and after a retrieval, when
// it reads at opening, the paced sender, OK and presets, and how the program
// opens and closes it.
#include "DialogFixture.h"
#include "GoldenSettings.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/modINIFile.h"
#include "dialogs/gametypes/frmDialogCoDUOGametype.h"
#include "server/frmMainSub.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace ServerVariables;
using GoldenSettings::Field;

namespace {

// Every setting as the dialog must have it, written out here by hand: the
// control, its label's caption (a check box: its own), its key (the
// variable), the text it shows on opening (nullptr: a check box, unticked)
// and the retrieval step that fills it.
const Field kGolden[] = {
    {"txtDMScoreLimit", "Score limit:", "scr_dm_scorelimit", "50", 1},
    {"txtDMTimeLimit", "Time limit:", "scr_dm_timelimit", "20", 1},
    {"txtTDMScoreLimit", "Score limit:", "scr_tdm_scorelimit", "150", 3},
    {"txtTDMTimeLimit", "Time limit:", "scr_tdm_timelimit", "20", 3},
    {"txtSDScoreLimit", "Score limit:", "scr_sd_scorelimit", "6", 5},
    {"txtSDTimeLimit", "Time limit:", "scr_sd_timelimit", "20", 5},
    {"txtSDRoundLimit", "Round limit:", "scr_sd_roundlimit", "11", 5},
    {"txtSDRoundLength", "Round length:", "scr_sd_roundlength", "4", 5},
    {"txtSDGracePeriod", "Grace period:", "scr_sd_graceperiod", "15", 5},
    {"txtREScoreLimit", "Score limit:", "scr_re_scorelimit", "6", 7},
    {"txtRETimeLimit", "Time limit:", "scr_re_timelimit", "20", 7},
    {"txtRERoundLimit", "Round limit:", "scr_re_roundlimit", "11", 7},
    {"txtRERoundLength", "Round length:", "scr_re_roundlength", "4", 7},
    {"txtREGracePeriod", "Grace period:", "scr_re_graceperiod", "15", 7},
    {"ckREShowCarrier", "Show carrier on compass", "scr_re_showcarrier", nullptr, 7},
    {"txtBELScoreLimit", "Score limit:", "scr_bel_scorelimit", "60", 9},
    {"txtBELTimeLimit", "Time limit:", "scr_bel_timelimit", "20", 9},
    {"txtBELAlivePointTime", "Alive point time:", "scr_bel_alivepointtime", "10", 9},
    {"txtHQScoreLimit", "Score limit:", "scr_hq_scorelimit", "350", 11},
    {"txtHQTimeLimit", "Time limit:", "scr_hq_timelimit", "20", 11},
    {"txtBASScoreLimit", "Score limit:", "scr_bas_scorelimit", "200", 13},
    {"txtBASTimeLimit", "Time limit:", "scr_bas_timelimit", "20", 13},
    {"txtBASRoundLimit", "Round limit:", "scr_bas_roundlimit", "7", 13},
    {"txtBASRoundLength", "Round length:", "scr_bas_roundlength", "4", 13},
    {"txtBASStartRoundDelay", "Start round delay:", "scr_bas_startrounddelay", "3", 13},
    {"txtBASEndRoundDelay", "End round delay:", "scr_bas_endrounddelay", "3", 13},
    {"txtBASRespawnWaveTime", "Respawn wave time:", "scr_bas_respawn_wave_time", "25", 13},
    {"ckBASClearScoreEachRound", "Clear score each round", "scr_bas_clearscoreeachround", nullptr, 13},
    {"txtCTFScoreLimit", "Score limit:", "scr_ctf_scorelimit", "200", 15},
    {"txtCTFTimeLimit", "Time limit:", "scr_ctf_timelimit", "20", 15},
    {"txtCTFRoundLimit", "Round limit:", "scr_ctf_roundlimit", "7", 15},
    {"txtCTFRoundLength", "Round length:", "scr_ctf_roundlength", "4", 15},
    {"txtCTFStartRoundDelay", "Start round delay:", "scr_ctf_startrounddelay", "3", 15},
    {"txtCTFEndRoundDelay", "End round delay:", "scr_ctf_endrounddelay", "3", 15},
    {"ckCTFClearScoreEachRound", "Clear score each round", "scr_ctf_clearscoreeachround", nullptr, 15},
    {"txtDOMScoreLimit", "Score limit:", "scr_dom_scorelimit", "200", 17},
    {"txtDOMTimeLimit", "Time limit:", "scr_dom_timelimit", "20", 17},
    {"txtDOMRoundLimit", "Round limit:", "scr_dom_roundlimit", "7", 17},
    {"txtDOMRoundLength", "Round length:", "scr_dom_roundlength", "5", 17},
    {"txtDOMStartRoundDelay", "Start round delay:", "scr_dom_startrounddelay", "3", 17},
    {"txtDOMEndRoundDelay", "End round delay:", "scr_dom_endrounddelay", "3", 17},
    {"txtDOMRespawnWaveTime", "Respawn wave time:", "scr_dom_respawn_wave_time", "25", 17},
    {"ckDOMClearScoreEachRound", "Clear score each round", "scr_dom_clearscoreeachround", nullptr, 17},
};

const QStringList kTabs{"DM", "TDM", "SD", "RE", "BEL", "HQ", "BAS", "CTF", "DOM"};

// The listings in the order sent, and the parse step that reads each.
const QList<QByteArray> kListings{"cvarlist scr_dm",  "cvarlist scr_tdm", "cvarlist scr_sd",
                                  "cvarlist scr_re",  "cvarlist scr_bel", "cvarlist scr_hq",
                                  "cvarlist scr_bas", "cvarlist scr_ctf", "cvarlist scr_dom"};

const QByteArray kAsked = "Some changes aren't send to the server yet.\r\nDo you want to apply them now?";

// The value the fake server lists for row i: a number no design text has;
// "1" for a check box, which opens unticked.
QByteArray listedValue(int i) {
    return kGolden[i].design ? QByteArray::number(400 + i) : QByteArray("1");
}

// The listing of one parse step's variables, as the game prints it: one line
// per name, the value in double quotes; every second line with the flag
// columns before the name.
QByteArray listing(int step) {
    QByteArray text;
    for (int i = 0; i < int(std::size(kGolden)); ++i)
        if (kGolden[i].step == step)
            text += QByteArray(i % 2 ? "S     A " : "") + kGolden[i].key + " \"" + listedValue(i) + "\"\n";
    return text + "\n";
}

// Scripts the fake with the nine listings; the TDM one comes in two
// datagrams, the second late but inside its tick.
void scriptServer(FakeGameServer& server) {
    for (int s = 0; s < int(kListings.size()); ++s) {
        const QByteArray text = listing(2 * s + 1);
        if (s == 1)
            server.on(kListings[s], QList<FakeGameServer::Reply>{{text.left(25), 20}, {text.mid(25), 90}});
        else
            server.on(kListings[s], text);
    }
}

struct Fixture : DialogFixture<frmDialogCoDUOGametype> {
    explicit Fixture(bool connect = true) : DialogFixture(connect, QStringLiteral("coduo")) {}
    void writeProfilePreferences(const QString& folder, const QByteArray& text) {
        f.home.write(folder + QStringLiteral("/Preferences.ini"), text);
    }
};

} // namespace

class tst_frmDialogCoDUOGametype : public QObject {
    Q_OBJECT
private slots:
    void everyRowSendsItsKeyAndValue();
    void typedAndClickedChangesSendWhatTheControlShows_data();
    void typedAndClickedChangesSendWhatTheControlShows();
    void opensWithItsStartTexts_data();
    void opensWithItsStartTexts();
    void retrievalListsNineTimesAndFillsEveryControl();
    void retrievalCases_data();
    void retrievalCases();
    void retrieveByHandOverAdminControl_data();
    void retrieveByHandOverAdminControl();
    void senderPacesChangesOnTwoTabs();
    void okAsksInFixedWording_data();
    void okAsksInFixedWording();
    void presetKeepsTextsAndCheckBoxes();
};

void tst_frmDialogCoDUOGametype::everyRowSendsItsKeyAndValue() {
    Fixture t;
    t.open();
    QCOMPARE(t.dialog->objectName(), QString("frmDialogCoDUOGametype"));
    QCOMPARE(t.dialog->windowTitle(), QString("Call of Duty: UO"));
    QCOMPARE(t.dialog->lblWindowTitle->text(), QString("Gametype"));
    QStringList tabs;
    for (int i = 0; i < t.dialog->tc1->count(); ++i) {
        tabs << t.dialog->tc1->tabText(i);
        QCOMPARE(t.dialog->tc1->widget(i)->objectName(), QString("TabControlPage%1").arg(i + 1));
    }
    QCOMPARE(tabs, kTabs);
    QCOMPARE(t.dialog->pbGetServerInfo->maximum(), 17);
    int keys = 0;
    for (const Setting& s : t.dialog->descriptor.settings)
        keys += s.key ? 1 : 0;
    QCOMPARE(keys, int(std::size(kGolden)));

    // Each row with a value of its own: its tab's page holds it, a box's
    // label is beside it; a check box alternately ticked and not.
    QList<QByteArray> expected;
    for (int i = 0; i < int(std::size(kGolden)); ++i) {
        const Field& g = kGolden[i];
        QWidget* control = t.c(g.control);
        QVERIFY2(control, g.control);
        QVERIFY2(t.dialog->tc1->widget((g.step - 1) / 2)->isAncestorOf(control), g.control);
        QByteArray value;
        if (g.design) {
            QVERIFY2(qobject_cast<QLineEdit*>(control), g.control);
            auto* label = t.dialog->findChild<QLabel*>(QString(g.control).replace(0, 3, "lbl"));
            QVERIFY2(label, g.control);
            QCOMPARE(label->text(), QString::fromLatin1(g.caption));
            value = QByteArray::number(i + 1);
            t.edit(g.control)->setText(QString::fromLatin1(value));
        } else {
            auto* box = qobject_cast<QCheckBox*>(control);
            QVERIFY2(box, g.control);
            QCOMPARE(box->text(), QString::fromLatin1(g.caption));
            box->setChecked(i % 2);
            value = i % 2 ? "1" : "0";
        }
        t.dialog->SendQueuedSetting(QLatin1String(g.key));
        expected << QByteArray(g.key) + ' ' + value;
    }
    // Sent at once, they leave as the server's queue lets them.
    QVERIFY(t.f.settle());
    QVERIFY(t.f.server.waitForDatagrams(int(expected.size()), 5000));
    QCOMPARE(t.f.server.commands(), expected);
    // Keys match only in their own spelling; nothing was queued by this.
    t.dialog->SendQueuedSetting("SCR_DM_SCORELIMIT");
    t.dialog->SendQueuedSetting("scr_bas_respawnwavetime");
    QTest::qWait(100);
    QCOMPARE(t.f.server.commands().size(), int(expected.size()));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

void tst_frmDialogCoDUOGametype::typedAndClickedChangesSendWhatTheControlShows_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed"); // into the emptied box; "click" n times for a check box
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QByteArray>("sent"); // the key alone: nothing is sent; the key and a blank: no change
    QTest::newRow("wave time as it opens")
        << "txtBASRespawnWaveTime" << QString() << 0 << QByteArray("scr_bas_respawn_wave_time ");
    QTest::newRow("HQ score as it opens")
        << "txtHQScoreLimit" << QString() << 0 << QByteArray("scr_hq_scorelimit ");
    QTest::newRow("emptied round length") << "txtSDRoundLength"
                                          << "" << 0 << QByteArray("scr_sd_roundlength");
    // The box refuses the blank: it shows its number as it opened.
    QTest::newRow("a blank after the number") << "txtDMTimeLimit"
                                              << "20 " << 0 << QByteArray("scr_dm_timelimit ");
    QTest::newRow("DOM wave time") << "txtDOMRespawnWaveTime"
                                   << "30" << 0 << QByteArray("scr_dom_respawn_wave_time 30");
    QTest::newRow("clear score ticked")
        << "ckDOMClearScoreEachRound" << QString() << 1 << QByteArray("scr_dom_clearscoreeachround 1");
    QTest::newRow("show carrier clicked twice")
        << "ckREShowCarrier" << QString() << 2 << QByteArray("scr_re_showcarrier 0");
}

void tst_frmDialogCoDUOGametype::typedAndClickedChangesSendWhatTheControlShows() {
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(int, clicks);
    QFETCH(QByteArray, sent);
    Fixture t;
    t.open();
    QWidget* c = t.dialog->Control(control);
    for (int i = 0; i < t.dialog->tc1->count(); ++i)
        if (t.dialog->tc1->widget(i)->isAncestorOf(c)) t.dialog->tc1->setCurrentIndex(i);
    if (auto* edit = qobject_cast<QLineEdit*>(c)) {
        // A key that changes nothing queues too; Apply finds no change.
        QTest::keyClick(edit, Qt::Key_End);
        if (!typed.isNull()) {
            while (!edit->text().isEmpty())
                QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, typed);
        }
    } else {
        for (int i = 0; i < clicks; ++i)
            t.clickBox(qPrintable(control));
    }
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{QString::fromLatin1(sent.split(' ').first())});
    QVERIFY(t.applyStepped());
    QVERIFY(t.dialog->isEnabled());
    if (sent.endsWith(' ')) {
        // The box shows what it showed: no change, nothing goes and nothing stays queued.
        t.f.settle();
        QVERIFY(t.f.server.commands().isEmpty());
        QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
        return;
    }
    if (!sent.contains(' ')) {
        // A box without a number sends nothing: its key waits, the box is red.
        t.f.settle();
        QVERIFY(t.f.server.commands().isEmpty());
        QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{QString::fromLatin1(sent)});
        QCOMPARE(qobject_cast<QLineEdit*>(c)->palette().color(QPalette::Base), QColor(192, 0, 0));
        QVERIFY(t.dialog->lblDialogState->text().startsWith("Not a number: "));
        return;
    }
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{sent});
}

void tst_frmDialogCoDUOGametype::opensWithItsStartTexts_data() {
    QTest::addColumn<bool>("window"); // false: no server window at all
    QTest::newRow("over noco") << true;
    QTest::newRow("without a server window") << false;
}

void tst_frmDialogCoDUOGametype::opensWithItsStartTexts() {
    QFETCH(bool, window);
    Fixture t(false);
    // Over a window not connected even RetrieveWhenDialog reads nothing.
    t.writeProfilePreferences("Profiles/Test", "[Dialogs]\r\nRetrieveWhenDialog=1\r\n");
    QCOMPARE(t.f.window->Tag, Games::kNotConnected);
    t.open(window ? t.f.window : nullptr);
    QCOMPARE(t.dialog->Game(), Games::kNotConnected);
    QStringList texts;
    for (const Field& g : kGolden)
        texts << Shown(t.c(g.control));
    // Page by page: DM, TDM, SD, RE with its check box, BEL, HQ, BAS, CTF, DOM.
    QCOMPARE(texts.join(' '), QString("50 20 150 20 6 20 11 4 15 6 20 11 4 15 0 60 20 10 350 20 "
                                      "200 20 7 4 3 3 25 0 200 20 7 4 3 3 0 200 20 7 5 3 3 25 0"));
    QVERIFY(!t.dialog->Retrieving());
    QVERIFY(!t.dialog->cmdApply->isEnabled());
    QVERIFY(!t.dialog->cmdGetServerInfo->isEnabled());
    // A change is queued, but nothing goes out: Apply stays off.
    QTest::keyClicks(t.edit("txtDMScoreLimit"), "0");
    QVERIFY(!t.dialog->lstCommandExecuter.IsEmpty());
    QTest::qWait(300);
    QVERIFY(!t.dialog->cmdApply->isEnabled());
    QVERIFY(t.f.server.received().isEmpty());
    // OK while not connected asks before it drops the change; Yes closes.
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Yes);
    QTest::mouseClick(t.dialog->cmdOK, Qt::LeftButton);
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text,
             QString("1 changes were not sent to the server (not connected). Close and drop them?"));
    QVERIFY(!t.dialog->isVisible());
}

void tst_frmDialogCoDUOGametype::retrievalListsNineTimesAndFillsEveryControl() {
    Fixture t;
    scriptServer(t.f.server);
    t.open();
    // A key queued before the retrieval stays queued and sends what the
    // server listed.
    QTest::keyClicks(t.edit("txtBASRespawnWaveTime"), "9");
    QList<int> progress;
    connect(t.dialog->pbGetServerInfo, &QProgressBar::valueChanged, [&](int v) { progress << v; });
    t.f.window->txtConsole->setPlainText("before");
    const qint64 started = t.f.server.elapsed();
    QTest::mouseClick(t.dialog->cmdGetServerInfo, Qt::LeftButton);
    QVERIFY(t.dialog->Retrieving());
    QVERIFY(!t.dialog->isEnabled());
    QVERIFY(t.dialog->pbGetServerInfo->isVisible());
    QVERIFY(t.dialog->lblGetServerInfo->isVisible());
    for (QPushButton* b :
         {t.dialog->cmdGetServerInfo, t.dialog->cmdOK, t.dialog->cmdCancel, t.dialog->cmdApply})
        QVERIFY(!b->isVisible());
    QVERIFY(t.waitRetrieved());
    const qint64 back = t.f.server.elapsed() - started;

    QCOMPARE(t.f.server.commands(), kListings);
    // One listing every second step of 300 ms, measured from the click:
    // lateness only adds up.
    const auto& r = t.f.server.received();
    for (int i = 0; i < r.size(); ++i) {
        const qint64 at = r[i].atMs - started;
        QVERIFY2(at >= i * 540 && at < i * 1000 + 2000, qPrintable(QString::number(at)));
    }
    QVERIFY2(back >= 4590 && back < 12000, qPrintable(QString::number(back)));
    for (int i = 0; i < int(std::size(kGolden)); ++i)
        QCOMPARE(Shown(t.c(kGolden[i].control)), QString::fromLatin1(listedValue(i)));
    QCOMPARE(progress, QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 0}));
    QVERIFY(!t.dialog->pbGetServerInfo->isVisible());
    QVERIFY(!t.dialog->lblGetServerInfo->isVisible());
    QVERIFY(t.dialog->isEnabled());
    for (QPushButton* b :
         {t.dialog->cmdGetServerInfo, t.dialog->cmdOK, t.dialog->cmdCancel, t.dialog->cmdApply})
        QVERIFY(b->isVisible());
    QVERIFY(t.dialog->lblDialogState->text().isEmpty());
    // The console keeps what it showed: the retrieval reads on its own channel.
    QCOMPARE(t.f.window->txtConsole->toPlainText(), QString("before"));
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{"scr_bas_respawn_wave_time"});

    t.f.server.clearReceived();
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->cmdApply->isEnabled(); }, 1000));
    QVERIFY(t.applyStepped());
    QVERIFY(t.dialog->isEnabled());
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{"scr_bas_respawn_wave_time 426"});
}

void tst_frmDialogCoDUOGametype::retrievalCases_data() {
    QTest::addColumn<QByteArray>("listing"); // what the fake answers to "command"
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<QStringList>("expect"); // control=shown
    QTest::addColumn<QString>("notRead");
    const QByteArray re = listing(7);
    QByteArray carrier = re, emptied = re;
    carrier.replace("scr_re_showcarrier \"1\"", "scr_re_showcarrier \"1 \"");
    emptied.replace("scr_re_scorelimit \"409\"", "scr_re_scorelimit \"\"");
    QTest::newRow("show carrier \"1 \"") << carrier << QByteArray("cvarlist scr_re") << 0
                                         << QStringList{"ckREShowCarrier=0", "txtREGracePeriod=413"}
                                         << QString("Not read from the server: scr_re_showcarrier");
    QTest::newRow("empty score limit") << emptied << QByteArray("cvarlist scr_re") << 0
                                       << QStringList{"txtREScoreLimit=", "ckREShowCarrier=1"} << QString();
    // Answered after its tab was read: the HQ boxes keep their texts, and the
    // next tab still gets its own.
    QTest::newRow("HQ late") << listing(11) << QByteArray("cvarlist scr_hq") << 700
                             << QStringList{"txtHQScoreLimit=350", "txtHQTimeLimit=20",
                                            "txtBASScoreLimit=420", "ckBASClearScoreEachRound=1"}
                             << QString("Not read from the server: scr_hq_scorelimit, scr_hq_timelimit");
    QTest::newRow("CTF unanswered")
        << QByteArray() << QByteArray("cvarlist scr_ctf") << 0
        << QStringList{"txtCTFScoreLimit=200", "ckCTFClearScoreEachRound=0", "txtDOMRespawnWaveTime=441"}
        << QString("Not read from the server: scr_ctf_scorelimit, scr_ctf_timelimit, scr_ctf_roundlimit, "
                   "scr_ctf_roundlength, scr_ctf_startrounddelay, scr_ctf_endrounddelay, "
                   "scr_ctf_clearscoreeachround");
}

void tst_frmDialogCoDUOGametype::retrievalCases() {
    QFETCH(QByteArray, listing);
    QFETCH(QByteArray, command);
    QFETCH(int, delayMs);
    QFETCH(QStringList, expect);
    QFETCH(QString, notRead);
    Fixture t;
    scriptServer(t.f.server);
    if (listing.isEmpty())
        t.f.server.on(command, QList<FakeGameServer::Reply>{});
    else
        t.f.server.on(command, QList<FakeGameServer::Reply>{{listing, delayMs}});
    t.open();
    QVERIFY(t.retrieveStepped());
    // A listing the server never answers is asked once more.
    QList<QByteArray> sent = kListings;
    if (listing.isEmpty()) sent.insert(sent.indexOf(command) + 1, command);
    QCOMPARE(t.f.server.commands(), sent);
    for (const QString& e : expect)
        QCOMPARE(Shown(t.dialog->Control(e.section('=', 0, 0))), e.section('=', 1));
    QCOMPARE(t.dialog->lblDialogState->text(), notRead);
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    QVERIFY(t.f.window->txtConsole->toPlainText().isEmpty());
}

void tst_frmDialogCoDUOGametype::retrieveByHandOverAdminControl_data() {
    QTest::addColumn<QString>("allowed");            // the file's command line
    QTest::addColumn<QList<QByteArray>>("commands"); // what reaches the server
    QTest::addColumn<int>("refusals");               // permission boxes
    QTest::newRow("listings allowed") << "cvarlist" << kListings << 0;
    // The first refused listing ends the retrieval: its box is the only one.
    QTest::newRow("listings refused") << "status" << QList<QByteArray>{} << 1;
}

void tst_frmDialogCoDUOGametype::retrieveByHandOverAdminControl() {
    QFETCH(QString, allowed);
    QFETCH(QList<QByteArray>, commands);
    QFETCH(int, refusals);
    SlowPrompts prompts;
    for (int i = 0; i < refusals; ++i)
        prompts.answer(Prompt::Answer::Ok);
    Fixture t(false);
    scriptServer(t.f.server);
    t.f.asAdminControl("secret", "none", {allowed});
    t.f.window->lblProfile = "Test (LIMITED CONTROL)";
    t.f.connectSockets();
    t.writeProfilePreferences("ProfilesAC/Test (LIMITED CONTROL)", "[Dialogs]\r\nRetrieveWhenDialog=1\r\n");
    t.open();
    QVERIFY(!t.dialog->Retrieving());
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->cmdGetServerInfo->isEnabled(); }, 1000));
    QVERIFY(t.retrieveStepped());
    QTest::qWait(200);
    QCOMPARE(t.f.server.commands(), commands);
    QCOMPARE(prompts.asked().size(), refusals);
    QVERIFY(prompts.most <= 1);
    for (int i = 0; i < refusals; ++i) {
        const QString text = prompts.asked()[i].text;
        QVERIFY2(text.startsWith("You do not have permission to execute this command: "), qPrintable(text));
        QVERIFY2(text.endsWith(QString::fromLatin1(kListings[i])), qPrintable(text));
    }
    QVERIFY(t.dialog->isEnabled());
    QVERIFY(t.dialog->cmdOK->isVisible());
    QCOMPARE(t.edit("txtHQScoreLimit")->text(), refusals ? QString("350") : QString("418"));
}

void tst_frmDialogCoDUOGametype::senderPacesChangesOnTwoTabs() {
    Fixture t;
    t.open();
    t.dialog->tc1->setCurrentIndex(7);
    QTest::keyClicks(t.edit("txtCTFRoundLimit"), "9");
    t.dialog->tc1->setCurrentIndex(8);
    t.clickBox("ckDOMClearScoreEachRound");
    t.dialog->tc1->setCurrentIndex(7);
    QTest::keyClicks(t.edit("txtCTFRoundLimit"), "8");
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(),
             QStringList({"scr_ctf_roundlimit", "scr_dom_clearscoreeachround"}));
    QVERIFY(t.dialog->cmdApply->isEnabled());
    const qint64 started = t.f.server.elapsed();
    QTest::mouseClick(t.dialog->cmdApply, Qt::LeftButton);
    QVERIFY(!t.dialog->isEnabled());
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->isEnabled(); }, 5000));
    const qint64 back = t.f.server.elapsed() - started;
    QCOMPARE(t.f.server.commands(),
             QList<QByteArray>({"scr_ctf_roundlimit 798", "scr_dom_clearscoreeachround 1"}));
    const auto& r = t.f.server.received();
    QVERIFY2(r[0].atMs - started < 400, qPrintable(QString::number(r[0].atMs - started)));
    const qint64 gap = r[1].atMs - r[0].atMs;
    QVERIFY2(gap >= 540 && gap < 1500, qPrintable(QString::number(gap)));
    QVERIFY2(back >= 1080 && back < 3000, qPrintable(QString::number(back)));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    QTest::qWait(300);
    QVERIFY(!t.dialog->cmdApply->isEnabled());
    QCOMPARE(t.f.server.commands().size(), 2);
}

void tst_frmDialogCoDUOGametype::okAsksInFixedWording_data() {
    QTest::addColumn<bool>("language");
    QTest::addColumn<int>("answer");
    QTest::newRow("yes sends and stays") << false << int(Prompt::Answer::Yes);
    QTest::newRow("no closes unsent") << false << int(Prompt::Answer::No);
    QTest::newRow("a language file changes captions, not the question") << true << int(Prompt::Answer::No);
}

void tst_frmDialogCoDUOGametype::okAsksInFixedWording() {
    QFETCH(bool, language);
    QFETCH(int, answer);
    PromptScript prompts;
    prompts.answer(Prompt::Answer(answer));
    Fixture t;
    if (language) {
        t.f.home.write("Lang/Deutsch.ini", "[General]\r\nChangesNotApplied=Nicht gesendet.\r\n"
                                           "[frmDialogCoDUOGametype]\r\ntc18=Herrschaft\r\n"
                                           "lblDOMRespawnWaveTime=Wellen:\r\n");
        modINIFile::WriteIniValue(t.f.home.file("Preferences.ini"), "Settings", "Lang", "Deutsch");
    }
    t.open();
    QTest::keyClicks(t.edit("txtDOMRespawnWaveTime"), "0");
    QTest::mouseClick(t.dialog->cmdOK, Qt::LeftButton);
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, QString::fromLatin1(kAsked));
    QCOMPARE(prompts.last().icon, Prompt::Icon::Information);
    QCOMPARE(prompts.last().buttons, Prompt::Buttons::YesNo);
    if (language) {
        QCOMPARE(t.dialog->tc1->tabText(8), QString("Herrschaft"));
        QCOMPARE(t.dialog->findChild<QLabel*>("lblDOMRespawnWaveTime")->text(), QString("Wellen:"));
    }
    const bool stays = answer == int(Prompt::Answer::Yes);
    QCOMPARE(t.dialog->isVisible(), stays);
    QTest::qWait(200);
    QCOMPARE(t.f.server.commands(),
             stays ? QList<QByteArray>{"scr_dom_respawn_wave_time 250"} : QList<QByteArray>{});
    if (stays) {
        QVERIFY(t.stepRun());
        QVERIFY(t.dialog->isEnabled());
    }

    // Cancel never asks.
    t.open();
    QTest::keyClicks(t.edit("txtDOMRespawnWaveTime"), "0");
    QTest::mouseClick(t.dialog->cmdCancel, Qt::LeftButton);
    QVERIFY(!t.dialog->isVisible());
    QCOMPARE(prompts.asked().size(), 1);
}

void tst_frmDialogCoDUOGametype::presetKeepsTextsAndCheckBoxes() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Yes); // the save's question
    Fixture t;
    t.open();
    t.edit("txtDMScoreLimit")->setText("75");
    t.box("ckREShowCarrier")->setChecked(true);
    QDir().mkpath(t.f.home.file("Profiles/Test/FormData"));
    t.dialog->mnuSave_Click();
    QCOMPARE(prompts.last().text, QString("Are you sure you want to save?"));
    const QString text = QString::fromLatin1(t.f.home.read("Profiles/Test/FormData/FormData.ini"));
    QVERIFY(text.contains("[frmDialogCoDUOGametype]"));
    QVERIFY(text.contains("txtDMScoreLimit=75"));
    QVERIFY(text.contains("ckREShowCarrier=1"));

    t.open();
    QCOMPARE(t.edit("txtDMScoreLimit")->text(), QString("50"));
    QVERIFY(!t.box("ckREShowCarrier")->isChecked());
    t.dialog->mnuLoad_Click();
    QCOMPARE(t.edit("txtDMScoreLimit")->text(), QString("75"));
    QVERIFY(t.box("ckREShowCarrier")->isChecked());
    QCOMPARE(prompts.asked().size(), 1);
}

QTEST_MAIN(tst_frmDialogCoDUOGametype)
#include "tst_frmDialogCoDUOGametype.moc"
