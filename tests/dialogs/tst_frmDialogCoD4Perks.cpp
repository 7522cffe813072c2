// The Call of Duty 4 perks and attachments dialog against the fake game
// server: its frame, what the dialog sends for each of its controls, the
// number boxes' key filter, the Admin Control window, the opening over a
// window not connected, and presets. Its send table, its retrieval, the
// cases a retrieval meets and Apply's paced run are rows of the shared
// dialog suite (golden/CoD4Perks.h).
#include "DialogFixture.h"
#include "GoldenSettings.h"
#include "PromptScript.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "dialogs/settings/frmDialogCoD4Perks.h"
#include "golden/CoD4Perks.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"
#include "shell/frmTray.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace ServerVariables;
using GoldenSettings::PagedSetting;
using namespace GoldenCoD4Perks;

namespace {

using Fixture = DialogFixture<frmDialogCoD4Perks>;

// Gives each tab as "caption=object name" in tab order, so one list comparison catches a changed
// caption, a swapped page and a wrong order alike.
QStringList tabTexts(const QTabWidget* tabs) {
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i)
        out << tabs->tabText(i) + "=" + tabs->widget(i)->objectName();
    return out;
}

} // namespace

// Qt Test runs the private slots as test cases, apart from the one ending in _data, which supplies
// the rows for the slot of the same name. Each case builds its own Fixture, so no queue, profile
// file or server log carries over from one to the next.
class tst_frmDialogCoD4Perks : public QObject {
    Q_OBJECT
private slots:
    void frameHasItsPagesAndRows();
    void dialogSendsWhatItsControlsHold();
    void numberBoxesTakeDigitsAndDots_data();
    void numberBoxesTakeDigitsAndDots();
    void adminControlWindow();
    void opensOverAnUnconnectedWindowUntouched();
    void presetKeepsEverySetting();
};

void tst_frmDialogCoD4Perks::frameHasItsPagesAndRows() {
    Fixture t;
    t.open();
    QCOMPARE(t.dialog->objectName(), QString("frmDialogCoD4Perks"));
    QCOMPARE(t.dialog->windowTitle(), QString("Call of Duty 4"));
    QCOMPARE(t.dialog->lblWindowTitle->text(), QString("Perks/Attachments"));
    QCOMPARE(tabTexts(t.dialog->tc1), QStringList({"Perks=TabControlPage1", "Attachments=TabControlPage2"}));
    QCOMPARE(tabTexts(t.dialog->Tabs("tcPerks")),
             QStringList({"Perk 1=TabControlPage10", "Perk 2=TabControlPage11", "Perk 3=TabControlPage12"}));
    QCOMPARE(tabTexts(t.dialog->Tabs("tcAttachments")),
             QStringList({"Assault rifles=TabControlPage3", "SMG=TabControlPage4", "LMG=TabControlPage6",
                          "Shotguns=TabControlPage7", "Sniper rifles=TabControlPage8",
                          "Pistols=TabControlPage9"}));
    QCOMPARE(t.dialog->pbGetServerInfo->maximum(), 5);
    QVERIFY(t.dialog->Page("TabControlPage1")->isAncestorOf(t.c("ckPerks")));
    QCOMPARE(t.box("ckPerks")->text(), QString("Enable perks"));

    // Each row on its own page; each switch with its explanation beside it.
    QMap<QString, QString> pageOf;
    // The golden rows name their page by its tab caption, while Page() takes an object name. This
    // map translates, for instance "SMG" to TabControlPage4.
    for (QTabWidget* tabs : {t.dialog->Tabs("tcPerks"), t.dialog->Tabs("tcAttachments")})
        for (int i = 0; i < tabs->count(); ++i)
            pageOf.insert(tabs->tabText(i), tabs->widget(i)->objectName());
    // The outer page is entered by hand because the loop reads the two inner tab widgets only.
    // ckPerks sits directly on it.
    pageOf.insert("Perks", "TabControlPage1");
    int checkBoxes = 0;
    for (const PagedSetting& g : kGolden) {
        QWidget* control = t.c(g.control);
        QVERIFY2(control, g.control);
        QVERIFY2(t.dialog->Page(pageOf.value(g.page))->isAncestorOf(control), g.control);
        // A start text marks a value box, which has to be a line edit. Rows without one are check
        // boxes, and only those go on to the count and the explanation checks.
        if (g.startText) {
            QVERIFY2(qobject_cast<QLineEdit*>(control), g.control);
            continue;
        }
        QVERIFY2(qobject_cast<QCheckBox*>(control), g.control);
        ++checkBoxes;
        // The switch is counted before this test, so one without an explanation still belongs to
        // the 42.
        if (!g.explain) continue;
        auto* label = t.dialog->findChild<QLabel*>(g.explain);
        QVERIFY2(label && !label->text().isEmpty(), g.explain);
        // Sharing a parent widget is what "beside it" means here: a label left on another page
        // would have a different parent.
        QCOMPARE(label->parentWidget(), control->parentWidget());
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }
    // The loop checks only the rows it is given. The fixed count makes a switch dropped from the
    // golden table show up as a failure.
    QCOMPARE(checkBoxes, 42);
    QCOMPARE(t.dialog->findChild<QLabel*>("lblSleightofHandExplain")->text(), QString("Faster reloading."));
    QCOMPARE(t.dialog->findChild<QLabel*>("lblPistolsSilencerExplain")->text(),
             QString("Invisible on GPS when firing, reduced muzzle flash, but shorter range."));
    QCOMPARE(t.box("ckLMGGrip")->text(), QString("Grip"));
    QCOMPARE(t.box("ckRPG")->text(), QString("RPG-7 x 2"));
}

void tst_frmDialogCoD4Perks::dialogSendsWhatItsControlsHold() {
    Fixture t;
    t.open();
    QSet<QString> keys;
    // Table entries may lack a key; those are left out, as there is nothing to compare with a
    // golden row.
    for (const Setting& s : frmDialogCoD4Perks::Table().settings)
        if (s.key) keys.insert(QLatin1String(s.key));

    // Every switch ticked and cleared; every value box with a number, and
    // perk_armorVest emptied.
    QList<QByteArray> expected;
    // Each control is set and sent before it is set again, so the value has to be taken at the
    // call. If it were read later, a switch would send its last state twice instead of " 1" and
    // then " 0". The expected list grows in the same order as the sends.
    for (const PagedSetting& g : kGolden) {
        QVERIFY2(keys.contains(QLatin1String(g.key)), g.key);
        if (g.startText) {
            // An emptied box still sends its key and the blank after it, so the expected command
            // is "perk_armorVest " with nothing behind the blank.
            const QByteArray text = QByteArray(g.key) == "perk_armorVest" ? "" : "12.5";
            t.edit(g.control)->setText(QString::fromLatin1(text));
            t.dialog->SendQueuedSetting(QLatin1String(g.key));
            expected << QByteArray(g.key) + ' ' + text;
            continue;
        }
        for (const bool ticked : {true, false}) {
            t.box(g.control)->setChecked(ticked);
            t.dialog->SendQueuedSetting(QLatin1String(g.key));
            expected << QByteArray(g.key) + (ticked ? " 1" : " 0");
        }
    }
    // Sent at once, they leave as the server's queue lets them.
    QVERIFY(t.f.settle());
    // The 42 switches account for 84 commands and each value box adds one. They leave paced, hence
    // the limit of 8000 ms.
    QVERIFY(t.f.server.waitForDatagrams(int(expected.size()), 8000));
    QCOMPARE(t.f.server.commands(), expected);
    QVERIFY(expected.contains("perk_allow_c4_mp 1"));
    QVERIFY(expected.contains("scr_game_perks 0"));
    QVERIFY(expected.contains("perk_armorVest "));
    // The value as typed, unquoted.
    t.edit("txtStoppingPower")->setText("40");
    t.dialog->SendQueuedSetting("perk_bulletDamage");
    // Keys match only in their own spelling.
    for (const char* key : {"perk_bulletdamage", "Perk_allow_c4_mp", "PERK_ARMORVEST", "scr_game_perks "})
        t.dialog->SendQueuedSetting(key);
    // Waits for the one valid command, then settles, so that a command wrongly sent for a misspelt
    // key would have arrived before the count is compared.
    QVERIFY(t.f.server.waitForDatagrams(int(expected.size()) + 1));
    t.f.settle();
    QCOMPARE(t.f.server.commands().size(), expected.size() + 1);
    QCOMPARE(t.f.server.commands().last(), QByteArray("perk_bulletDamage 40"));
    for (const QByteArray& c : t.f.server.commands())
        QVERIFY2(!c.startsWith("Say") && !c.startsWith("say"), c.constData());
    // Setting controls from code and sending directly leave no key queued, whereas a keystroke in
    // a box does, as numberBoxesTakeDigitsAndDots shows.
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

// The expected texts build on what the boxes hold at opening: 40 in txtStoppingPower, 75 in
// txtJuggernaut and 25 in txtSonicBoom. Typing 45 after 40 therefore gives 4045. A changed start
// value means new expectations here.
void tst_frmDialogCoD4Perks::numberBoxesTakeDigitsAndDots_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("keys"); // typed at the end of the box; '\b' is Backspace
    QTest::addColumn<QString>("text"); // the box afterwards
    QTest::addColumn<bool>("sent");    // Apply sends it; else the box holds no number
    QTest::newRow("digits") << "txtStoppingPower"
                            << "45"
                            << "4045" << true;
    QTest::newRow("dot") << "txtStoppingPower"
                         << "."
                         << "40." << true;
    QTest::newRow("backspace") << "txtStoppingPower"
                               << "\b"
                               << "4" << true;
    // Two Backspaces clear the 40 first, so the number is typed into an empty box.
    QTest::newRow("1.5") << "txtStoppingPower"
                         << "\b\b1.5"
                         << "1.5" << true;
    // One "." to a number.
    QTest::newRow("...") << "txtJuggernaut"
                         << "\b\b..."
                         << "." << false;
    QTest::newRow("letter") << "txtStoppingPower"
                            << "a1"
                            << "401" << true;
    QTest::newRow("blank") << "txtStoppingPower"
                           << " 1"
                           << "401" << true;
    // A "-" only in front.
    QTest::newRow("minus") << "txtSonicBoom"
                           << "-1"
                           << "251" << true;
    // Traced from 75: x is dropped, 9 gives 759, the blank, the "-" behind digits and the e are
    // dropped, "." gives "759." and 1 gives 759.1.
    QTest::newRow("mixed") << "txtJuggernaut"
                           << "x9 -e.1"
                           << "759.1" << true;
}

void tst_frmDialogCoD4Perks::numberBoxesTakeDigitsAndDots() {
    QFETCH(QString, control);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(bool, sent);
    Fixture t;
    t.open();
    QLineEdit* edit = t.edit(control.toLatin1().constData());
    edit->setFocus();
    // Puts the caret behind the start text with nothing marked. With a selection, the first stroke
    // would replace the text instead of adding to it.
    edit->end(false);
    for (const QChar k : keys) {
        if (k == QLatin1Char('\b'))
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClick(edit, k.toLatin1());
    }
    QCOMPARE(edit->text(), text);
    // Every stroke queues the box's key, also one the filter dropped.
    const QString key = QLatin1String(FindControl(frmDialogCoD4Perks::Table(), control)->key);
    // Up to seven strokes are typed, yet the key stands in the queue once.
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{key});
    QVERIFY(t.applyStepped());
    t.f.settle();
    // "40." still passes as a number and is sent as typed. A lone "." has no digit, so nothing
    // leaves.
    QCOMPARE(t.f.server.commands(),
             sent ? QList<QByteArray>{(key + ' ' + text).toLatin1()} : QList<QByteArray>{});
    // What was not sent waits in the queue; the line names the perk's box.
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), sent ? QStringList{} : QStringList{key});
    // The message can be spelled out in full because the one row with sent false types into
    // txtJuggernaut.
    if (!sent)
        QCOMPARE(t.dialog->lblDialogState->text(),
                 QString("Not a number: Juggernaut (Perk 2). It was not sent."));
}

void tst_frmDialogCoD4Perks::adminControlWindow() {
    // Declared before the fixture, so it is destroyed after it and can still answer while the
    // dialog is being torn down.
    PromptScript prompts;
    // Starts unconnected, so that the rights and the profile name are in place before
    // connectSockets().
    Fixture t(false);
    t.f.asAdminControl("secret", "none", {"perk_allow_c4_mp"});
    UseProfileName(t.f.window, "Test (LIMITED CONTROL)");
    t.f.connectSockets();
    // Asks for a retrieval at opening, which makes the checks after open() mean something: the
    // dialog stays idle although the preference is on.
    t.f.home.write("ProfilesAC/Test (LIMITED CONTROL)/Preferences.ini",
                   "[Dialogs]\r\nRetrieveWhenDialog=1\r\n");
    t.open();
    QVERIFY(!t.dialog->Retrieving());
    QVERIFY(t.dialog->isEnabled());
    // A tick of the connection watch, now, leaves the button hidden.
    t.f.settle();
    t.dialog->tmrCheckIfConnected_Timer();
    QVERIFY(!t.dialog->cmdGetServerInfo->isVisible());
    QVERIFY(t.dialog->cmdOK->isVisible());
    QVERIFY(t.f.server.received().isEmpty());

    // The file allows C4 alone: the two others meet its box, one at a time,
    // and the run goes on after each.
    t.box("ckRPG")->click();
    t.box("ckC4")->click();
    t.box("ckClaymore")->click();
    // The answers are laid down before Apply because the boxes come up while it runs, one for each
    // refused command.
    prompts.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    QVERIFY(t.applyStepped());
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{"perk_allow_c4_mp 1"});
    QCOMPARE(prompts.asked().size(), 2);
    QVERIFY(prompts.asked()[0].text.contains("perk_allow_rpg_mp 1"));
    QVERIFY(prompts.asked()[1].text.contains("perk_allow_claymore_mp 1"));
    // A refused setting leaves the queue, unlike a value that is not a number, which stays in it.
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    QVERIFY(!t.dialog->cmdGetServerInfo->isVisible());
}

void tst_frmDialogCoD4Perks::opensOverAnUnconnectedWindowUntouched() {
    Fixture t(false);
    t.f.home.write("Profiles/Test/Preferences.ini", "[Dialogs]\r\nRetrieveWhenDialog=1\r\n");
    QCOMPARE(t.f.window->Connection()->Game(), Games::kNotConnected);
    t.open();
    // A switch has no start text and reads as "0", that is, cleared.
    for (const PagedSetting& g : kGolden)
        QCOMPARE(shown(t.c(g.control)), QString::fromLatin1(g.startText ? g.startText : "0"));
    QVERIFY(!t.dialog->Retrieving());
    // Here the button is greyed but visible; over an Admin Control window it is hidden.
    QVERIFY(!t.dialog->cmdGetServerInfo->isEnabled());
    QVERIFY(t.dialog->cmdGetServerInfo->isVisible());
    t.f.settle();
    QVERIFY(t.f.server.received().isEmpty());
}

void tst_frmDialogCoD4Perks::presetKeepsEverySetting() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Yes);
    Fixture t;
    t.open();
    // The folder is made before saving, so the test does not depend on the dialog creating it.
    QDir().mkpath(t.f.home.file("Profiles/Test/FormData"));
    // Value boxes get their row number and switches are ticked on odd rows. Neighbouring switches
    // thus differ, and a value restored to the wrong box is noticed.
    for (int i = 0; i < kRows; ++i) {
        if (kGolden[i].startText)
            t.edit(kGolden[i].control)->setText(QString::number(i));
        else
            t.box(kGolden[i].control)->setChecked(i % 2);
    }
    t.dialog->mnuSave_Click();
    const QString file = QString::fromLatin1(t.f.home.read("Profiles/Test/FormData/FormData.ini"));
    QVERIFY(file.contains("[frmDialogCoD4Perks]"));
    int checkBoxes = 0, valueBoxes = 0;
    // Counts the saved lines by control prefix, so a control that is missing from the preset, or
    // saved twice, changes a total.
    for (const QString& line : file.split("\r\n")) {
        if (line.startsWith("ck")) ++checkBoxes;
        if (line.startsWith("txt")) ++valueBoxes;
    }
    QCOMPARE(checkBoxes, 42);
    QCOMPARE(valueBoxes, 3);
    QVERIFY(file.contains("txtJuggernaut=11"));
    QVERIFY(file.contains("ckC4=1"));

    // Opening again brings the start values back, as the 75 proves. The values found after
    // mnuLoad_Click() can then come only from the preset.
    t.open();
    QCOMPARE(t.edit("txtJuggernaut")->text(), QString("75"));
    t.dialog->mnuLoad_Click();
    for (int i = 0; i < kRows; ++i)
        QCOMPARE(shown(t.c(kGolden[i].control)),
                 kGolden[i].startText ? QString::number(i) : QString::number(i % 2));
}

// The test class is declared in a source file, so its moc output has to be included after it;
// without that the Q_OBJECT parts would not link.
QTEST_MAIN(tst_frmDialogCoD4Perks)
#include "tst_frmDialogCoD4Perks.moc"
