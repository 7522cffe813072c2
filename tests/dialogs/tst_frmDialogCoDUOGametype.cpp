// The United Offensive gametype dialog against the fake game server: what
// it shows on opening, Retrieve over an Admin Control window, OK and
// presets. Its send table, every key sent, one typed or clicked change, its
// retrieval, the cases a retrieval meets and Apply's paced run are rows of
// the shared dialog suite (golden/CoDUOGametype.h).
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

// Binds the shared dialog fixture to the gametype dialog and the game code coduo. With connect
// false the window starts without a connection, which both the start text test and the Admin
// Control test need.
struct Fixture : DialogFixture<frmDialogCoDUOGametype> {
    explicit Fixture(bool connect = true) : DialogFixture(connect, QStringLiteral("coduo")) {}
    // The folder is relative to the fixture's home and has to be the one of the window's profile:
    // Profiles/Test for an ordinary window, ProfilesAC with the profile name for an Admin Control
    // one. The tests write the file before they open the dialog.
    void writeProfilePreferences(const QString& folder, const QByteArray& text) {
        f.home.write(folder + QStringLiteral("/Preferences.ini"), text);
    }
};

} // namespace

// Qt Test pairs a slot with the slot of the same name ending in _data and runs it once for each
// row. Each run builds its own Fixture, so the rows do not influence one another.
class tst_frmDialogCoDUOGametype : public QObject {
    Q_OBJECT
private slots:
    void opensWithItsStartTexts_data();
    void opensWithItsStartTexts();
    void retrieveByHandOverAdminControl_data();
    void retrieveByHandOverAdminControl();
    void okAsksInFixedWording_data();
    void okAsksInFixedWording();
    void presetKeepsTextsAndCheckBoxes();
};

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
    QCOMPARE(t.f.window->Connection()->Game(), Games::kNotConnected);
    // With a null window the dialog has to fall back to the same not connected game and the same
    // start texts as over an unconnected window.
    t.open(window ? t.f.window : nullptr);
    QCOMPARE(t.dialog->Game(), Games::kNotConnected);
    QStringList texts;
    // The expected text below follows the order of the golden fields, so a field added or moved
    // there shifts the values here too.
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
    // Gives Apply time to turn on wrongly; a check right after the typing could pass too early.
    QTest::qWait(300);
    QVERIFY(!t.dialog->cmdApply->isEnabled());
    QVERIFY(t.f.server.received().isEmpty());
    // OK while not connected asks before it drops the change; Yes closes.
    PromptScript prompts;
    // The answer is scripted before the click because the question comes up while the click is
    // being handled.
    prompts.answer(Prompt::Answer::Yes);
    QTest::mouseClick(t.dialog->cmdOK, Qt::LeftButton);
    QCOMPARE(prompts.asked().size(), 1);
    // The number is the count of queued changes, here the one score limit typed above.
    QCOMPARE(prompts.last().text,
             QString("1 changes were not sent to the server (not connected). Close and drop them?"));
    QVERIFY(!t.dialog->isVisible());
}

void tst_frmDialogCoDUOGametype::retrieveByHandOverAdminControl_data() {
    QTest::addColumn<QString>("allowed");            // the file's command line
    QTest::addColumn<QList<QByteArray>>("commands"); // what reaches the server
    QTest::addColumn<int>("refusals");               // permission boxes
    // The command line allows cvarlist, so the listings reach the server. In the next row it
    // allows status alone, and the same listings are refused.
    QTest::newRow("listings allowed") << "cvarlist" << kListings << 0;
    // The first refused listing ends the retrieval: its box is the only one.
    QTest::newRow("listings refused") << "status" << QList<QByteArray>{} << 1;
}

void tst_frmDialogCoDUOGametype::retrieveByHandOverAdminControl() {
    QFETCH(QString, allowed);
    QFETCH(QList<QByteArray>, commands);
    QFETCH(int, refusals);
    SlowPrompts prompts;
    // One Ok is scripted for each expected box, so the number of answers matches the number of
    // refusals.
    for (int i = 0; i < refusals; ++i)
        prompts.answer(Prompt::Answer::Ok);
    Fixture t(false);
    scriptServer(t.f.server);
    t.f.asAdminControl("secret", "none", {allowed});
    // The profile name matches the folder under ProfilesAC that the preferences are written to
    // below; the two have to be changed together.
    UseProfileName(t.f.window, "Test (LIMITED CONTROL)");
    t.f.connectSockets();
    t.writeProfilePreferences("ProfilesAC/Test (LIMITED CONTROL)", "[Dialogs]\r\nRetrieveWhenDialog=1\r\n");
    t.open();
    // The preferences ask for a retrieval on opening, yet over an Admin Control window none may
    // start by itself. The one that follows is started by hand.
    QVERIFY(!t.dialog->Retrieving());
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->cmdGetServerInfo->isEnabled(); }, 1000));
    QVERIFY(t.retrieveStepped());
    // Leaves time for a late command or a second box to turn up before both are counted.
    QTest::qWait(200);
    // In the refused row this list is empty: the refusal happens before anything is sent.
    QCOMPARE(t.f.server.commands(), commands);
    QCOMPARE(prompts.asked().size(), refusals);
    QVERIFY(prompts.most <= 1);
    for (int i = 0; i < refusals; ++i) {
        const QString text = prompts.asked()[i].text;
        QVERIFY2(text.startsWith("You do not have permission to execute this command: "), qPrintable(text));
        // Box number i is expected to name listing number i. That holds because the retrieval goes
        // through the listings in order and stops at the first refusal.
        QVERIFY2(text.endsWith(QString::fromLatin1(kListings[i])), qPrintable(text));
    }
    QVERIFY(t.dialog->isEnabled());
    QVERIFY(t.dialog->cmdOK->isVisible());
    // 350 is the start text, so a refused retrieval leaves the field untouched; 418 is the value
    // the scripted server gives.
    QCOMPARE(t.edit("txtHQScoreLimit")->text(), refusals ? QString("350") : QString("418"));
}

void tst_frmDialogCoDUOGametype::okAsksInFixedWording_data() {
    QTest::addColumn<bool>("language");
    QTest::addColumn<int>("answer");
    QTest::newRow("yes sends and stays") << false << int(Prompt::Answer::Yes);
    QTest::newRow("no closes unsent") << false << int(Prompt::Answer::No);
    QTest::newRow("a language file changes captions, not the question") << true << int(Prompt::Answer::No);
}

// Changes one field, clicks OK and follows the answer: Yes sends the change and keeps the dialog
// open, No closes it and sends nothing. The second half does the same with Cancel, which must
// close without a question.
void tst_frmDialogCoDUOGametype::okAsksInFixedWording() {
    QFETCH(bool, language);
    QFETCH(int, answer);
    PromptScript prompts;
    prompts.answer(Prompt::Answer(answer));
    Fixture t;
    if (language) {
        // The file also holds a translation of the question. The check against kAsked below
        // expects the fixed wording all the same, while the tab and the label take theirs from the
        // file.
        t.f.home.write("Lang/Deutsch.ini", "[General]\r\nChangesNotApplied=Nicht gesendet.\r\n"
                                           "[frmDialogCoDUOGametype]\r\ntc18=Herrschaft\r\n"
                                           "lblDOMRespawnWaveTime=Wellen:\r\n");
        modINIFile::WriteIniValue(t.f.home.file("Preferences.ini"), "Settings", "Lang", "Deutsch");
    }
    t.open();
    // The key is added at the end of the start text 25, which gives the 250 expected in the
    // command below.
    QTest::keyClicks(t.edit("txtDOMRespawnWaveTime"), "0");
    QTest::mouseClick(t.dialog->cmdOK, Qt::LeftButton);
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, QString::fromLatin1(kAsked));
    QCOMPARE(prompts.last().icon, Prompt::Icon::Information);
    QCOMPARE(prompts.last().buttons, Prompt::Buttons::YesNo);
    if (language) {
        // Index 8 is the ninth page, DOM, the last in the page order checked by the start text
        // test.
        QCOMPARE(t.dialog->tc1->tabText(8), QString("Herrschaft"));
        QCOMPARE(t.dialog->findChild<QLabel*>("lblDOMRespawnWaveTime")->text(), QString("Wellen:"));
    }
    const bool stays = answer == int(Prompt::Answer::Yes);
    QCOMPARE(t.dialog->isVisible(), stays);
    // Without this wait the empty list expected after No would prove little, as a command wrongly
    // sent might not have arrived yet.
    QTest::qWait(200);
    QCOMPARE(t.f.server.commands(),
             stays ? QList<QByteArray>{"scr_dom_respawn_wave_time 250"} : QList<QByteArray>{});
    if (stays) {
        // The paced send is still under way after Yes. It is stepped to its end, after which the
        // dialog has to be usable again.
        QVERIFY(t.stepRun());
        QVERIFY(t.dialog->isEnabled());
    }

    // Cancel never asks.
    t.open();
    QTest::keyClicks(t.edit("txtDOMRespawnWaveTime"), "0");
    QTest::mouseClick(t.dialog->cmdCancel, Qt::LeftButton);
    QVERIFY(!t.dialog->isVisible());
    // The script counts over the whole test, so one still means the question from OK, and Cancel
    // added none.
    QCOMPARE(prompts.asked().size(), 1);
}

// Saves a changed text and a ticked box, opens the dialog again and loads them back.
void tst_frmDialogCoDUOGametype::presetKeepsTextsAndCheckBoxes() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Yes); // the save's question
    Fixture t;
    t.open();
    t.edit("txtDMScoreLimit")->setText("75");
    t.box("ckREShowCarrier")->setChecked(true);
    // The profile's FormData folder is created before the save writes its file there.
    QDir().mkpath(t.f.home.file("Profiles/Test/FormData"));
    t.dialog->mnuSave_Click();
    QCOMPARE(prompts.last().text, QString("Are you sure you want to save?"));
    const QString text = QString::fromLatin1(t.f.home.read("Profiles/Test/FormData/FormData.ini"));
    QVERIFY(text.contains("[frmDialogCoDUOGametype]"));
    QVERIFY(text.contains("txtDMScoreLimit=75"));
    QVERIFY(text.contains("ckREShowCarrier=1"));

    t.open();
    // The start values are back after the second opening, which proves that the values checked
    // after the load come from the file and not from the earlier dialog.
    QCOMPARE(t.edit("txtDMScoreLimit")->text(), QString("50"));
    QVERIFY(!t.box("ckREShowCarrier")->isChecked());
    t.dialog->mnuLoad_Click();
    QCOMPARE(t.edit("txtDMScoreLimit")->text(), QString("75"));
    QVERIFY(t.box("ckREShowCarrier")->isChecked());
    // One question in all, the one from the save: loading asks nothing.
    QCOMPARE(prompts.asked().size(), 1);
}

QTEST_MAIN(tst_frmDialogCoDUOGametype)
#include "tst_frmDialogCoDUOGametype.moc"
