// The Modern Warfare 2 settings dialog: a refused listing, its reset at
// opening, its frame and presets. Its send table, its retrieval through
// twelve narrow listings, the cases a retrieval meets and Apply's paced run
// are rows of the shared dialog suite (golden/CoD6.h).
#include "DialogFixture.h"
#include "GoldenSettings.h"
#include "PromptScript.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/modINIFile.h"
#include "dialogs/settings/frmDialogCoD6.h"
#include "golden/CoD6.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>

using namespace ServerVariables;
using namespace GoldenSettings;
using namespace GoldenCoD6;

namespace {

// Supplies "cod6" to the shared fixture and adds the emptiness test that two of the cases rely on.
struct Fixture : DialogFixture<frmDialogCoD6> {
    explicit Fixture(bool connect = true) : DialogFixture(connect, QStringLiteral("cod6")) {}
    void answerEveryListing() { GoldenCoD6::AnswerEveryListing(f.server); }
    // Every box empty, no switch on, no option chosen.
    bool showsNothing() const {
        // findChildren searches the whole widget tree, so boxes on tabs that are not in front
        // count as well.
        for (QLineEdit* e : dialog->template findChildren<QLineEdit*>())
            if (!e->text().isEmpty()) return false;
        for (QCheckBox* b : dialog->template findChildren<QCheckBox*>())
            if (b->isChecked()) return false;
        for (QRadioButton* o : dialog->template findChildren<QRadioButton*>())
            if (o->isChecked()) return false;
        // Sliders are not looked at, as they have no empty state; opensEmpty compares the voice
        // quality slider with 0 itself.
        return true;
    }
};

} // namespace

class tst_frmDialogCoD6 : public QObject {
    Q_OBJECT
private slots:
    void refusedListingEndsTheRetrievalWithOneBox();
    void opensEmpty_data();
    void opensEmpty();
    void presetKeepsTheChosenOption();
};

void tst_frmDialogCoD6::refusedListingEndsTheRetrievalWithOneBox() {
    PromptScript prompts;
    // One answer is scripted because one box is expected: the first refusal has to end the whole
    // retrieval.
    prompts.answer(Prompt::Answer::Ok);
    Fixture t(false);
    // The server is ready to answer each listing, so an empty dialog at the end is due to the
    // refusal and not to a silent server.
    t.answerEveryListing();
    // The rights lack "dvarlist". The entry "scr_" does not let "dvarlist scr_game" through,
    // although the listing's argument begins with it.
    t.f.asAdminControl("secret", "none", {"status", "scr_"});
    UseProfileName(t.f.window, "Test (LIMITED CONTROL)");
    t.f.connectSockets();
    t.open();
    QVERIFY(t.dialog->cmdGetServerInfo->isEnabled());
    QTest::mouseClick(t.dialog->cmdGetServerInfo, Qt::LeftButton);
    // The first listing's box is the only one; once it is closed the
    // dialog is idle at once, not after the eleven listings' time.
    QTRY_COMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text,
             QString("You do not have permission to execute this command: \r\n-dvarlist scr_game"));
    // Idle means all of this together: no retrieval running, the dialog usable, the progress bar
    // back at 0 and the timer stopped. A timer left running would go on to the next listing.
    QVERIFY(!t.dialog->Retrieving());
    QVERIFY(t.dialog->isEnabled());
    QVERIFY(t.dialog->cmdOK->isVisible());
    QCOMPARE(t.dialog->pbGetServerInfo->value(), 0);
    QVERIFY(!t.dialog->tmrGetServerInfo.isActive());
    // With the run ended at its first listing, each listed name counts as not read, in table
    // order, and the state line joins them with commas.
    QStringList names;
    for (const Listed& l : kListed)
        names << QString::fromLatin1(l.name);
    QCOMPARE(t.dialog->NotRead(), names);
    QCOMPARE(t.dialog->lblDialogState->text(), "Not read from the server: " + names.join(", "));
    QVERIFY(t.showsNothing());
    // After a pause the server has still received nothing and no second box has come up, so
    // neither the refused listing nor a later one was sent.
    t.f.settle();
    QVERIFY(t.f.server.received().isEmpty());
    QCOMPARE(prompts.asked().size(), 1);
}

void tst_frmDialogCoD6::opensEmpty_data() {
    QTest::addColumn<QString>("how");
    // The constant serves as the row's value, and opensEmpty compares with it to decide whether
    // the fixture connects.
    QTest::newRow("over a window not connected") << QString(Games::kNotConnected);
    QTest::newRow("connected, no auto-retrieval") << "connected";
    QTest::newRow("a second time after a retrieval") << "again";
}

void tst_frmDialogCoD6::opensEmpty() {
    QFETCH(QString, how);
    Fixture t(how != Games::kNotConnected);
    // Only the unconnected row turns automatic retrieval on. In the connected rows it would fill
    // the boxes that have to be empty.
    if (how == Games::kNotConnected)
        t.f.home.write("Profiles/Test/Preferences.ini", "[Dialogs]\r\nRetrieveWhenDialog=1\r\n");
    if (how == "again") {
        t.open();
        t.runSteps({"13|sv_timeout \"300\"\r\n", "9|scr_team_fftype \"1\"\r\n", "3|scr_hardcore \"1\"\r\n"});
        // Proves that the first opening really held values. Without this, finding the dialog empty
        // after the second opening would say nothing about the reset.
        QCOMPARE(t.shown("txtTimeOut"), QString("300"));
        QCOMPARE(t.shown("ckHardcore"), QString("1"));
        // Closes the dialog so that the open() below is a true second opening.
        t.dialog->reject();
    }
    t.open();
    QVERIFY(t.showsNothing());
    QCOMPARE(t.shown("slrVoiceChatQuality"), QString("0"));
    QCOMPARE(t.dialog->lblWindowTitle->text(), QString("Settings"));
    QCOMPARE(t.dialog->windowTitle(), QString("Call of Duty: MW2"));
    QStringList pages;
    for (int i = 0; i < t.dialog->tc1->count(); ++i)
        pages << t.dialog->tc1->tabText(i) + "=" + t.dialog->tc1->widget(i)->objectName();
    // The voice page's object name is fgddfg and is compared as it stands; renaming the page means
    // changing this list too.
    QCOMPARE(pages,
             QStringList({"General=TabControlPage1", "Specials=TabControlPage2", "Hardpoints=TabControlPage3",
                          "Voice Chat=fgddfg", "Client Settings=TabControlPage6"}));
    // The label's name is the box's with its first three letters replaced, so txtTimeOut would go
    // with lblTimeOut.
    for (const Box& b : kBoxes)
        QCOMPARE(t.dialog->findChild<QLabel*>(QStringLiteral("lbl") + QString(b.control).mid(3))->text(),
                 QString(b.label));
    QCOMPARE(t.dialog->findChild<QLabel*>("lblFriendlyFire")->text(), QString("Friendly fire:"));
    QCOMPARE(t.dialog->Options("optFriendlyFire").size(), 4);
    QCOMPARE(t.dialog->ControlAs<QSlider>("slrVoiceChatQuality")->maximum(), 9);
    // A tick of the connection watch, now, as the window stands.
    t.f.settle();
    t.dialog->tmrCheckIfConnected_Timer();
    // The reset queued nothing: Apply stays off, nothing was sent.
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    QVERIFY(!t.dialog->cmdApply->isEnabled());
    QVERIFY(!t.dialog->Retrieving());
}

void tst_frmDialogCoD6::presetKeepsTheChosenOption() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Yes);
    Fixture t;
    t.open();
    QDir().mkpath(t.f.home.file("Profiles/Test/FormData"));
    t.show("optFriendlyFire", "3");
    t.show("txtMaxHealth", "60");
    t.dialog->mnuSave_Click();
    QVERIFY(t.f.home.read("Profiles/Test/FormData/FormData.ini").contains("[frmDialogCoD6]"));
    // Moves both controls off the saved values, so the 3 and the 60 found afterwards must come
    // from the file. The box is emptied, which also shows that a load fills an empty one.
    t.show("optFriendlyFire", "0");
    t.show("txtMaxHealth", "");
    t.dialog->mnuLoad_Click();
    QCOMPARE(t.shown("optFriendlyFire"), QString("3"));
    QCOMPARE(t.shown("txtMaxHealth"), QString("60"));
}

// The moc output follows the class because Q_OBJECT is used in a source file here.
QTEST_MAIN(tst_frmDialogCoD6)
#include "tst_frmDialogCoD6.moc"
