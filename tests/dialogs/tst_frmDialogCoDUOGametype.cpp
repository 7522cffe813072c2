// The United Offensive gametype dialog against the fake game server: what
// each setting sends, what it shows on opening, when it reads at opening,
// the paced sender, OK and presets, and how the program opens and closes
// it. Its send table, its retrieval and the cases a retrieval meets are
// rows of the shared dialog suite (golden/CoDUOGametype.h).
#include "DialogFixture.h"
#include "GoldenSettings.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/modINIFile.h"
#include "dialogs/gametypes/frmDialogCoDUOGametype.h"
#include "golden/CoDUOGametype.h"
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
using namespace GoldenCoDUOGametype;

namespace {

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
