// The World at War settings dialog: its frame, its title, Retrieve over an
// Admin Control window and presets. Its send table, its retrieval, the
// cases a retrieval meets and Apply's paced run are rows of the shared
// dialog suite (golden/CoD5.h).
#include "DialogFixture.h"
#include "GoldenSettings.h"
#include "PromptScript.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/modINIFile.h"
#include "dialogs/settings/frmDialogCoD5.h"
#include "golden/CoD5.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"
#include "shell/frmTray.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QSet>
#include <QTabWidget>
#include <QTimer>

using namespace ServerVariables;
using namespace GoldenSettings;
using namespace GoldenCoD5;

namespace {

// Passes "cod5" to the shared fixture, so the cases below choose only whether to start connected.
struct Fixture : DialogFixture<frmDialogCoD5> {
    explicit Fixture(bool connect = true) : DialogFixture(connect, QStringLiteral("cod5")) {}

    // The namespace has to be written out: inside this method the bare name would find the method
    // itself, which hides the function of the same name.
    void answerEveryListing(bool longFirst) { GoldenCoD5::AnswerEveryListing(f.server, longFirst); }
};

} // namespace

class tst_frmDialogCoD5 : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheStartTexts();
    void languageLeavesTheTitle();
    void adminControlKeepsRetrieve();
    void presetKeepsTheChosenOption();
};

// Runs over an unconnected window with RetrieveWhenDialog on, so the texts compared are the
// dialog's own and not a server's answers.
void tst_frmDialogCoD5::opensWithTheStartTexts() {
    Fixture t(false);
    QCOMPARE(t.f.window->Connection()->Game(), Games::kNotConnected);
    t.f.home.write("Profiles/Test/Preferences.ini", "[Dialogs]\r\nRetrieveWhenDialog=1\r\n");
    t.open();
    QCOMPARE(t.dialog->windowTitle(), QString("Call of Duty: WaW"));
    QCOMPARE(t.dialog->lblWindowTitle->text(), QString("Settings"));
    for (const Box& b : kBoxes) {
        QCOMPARE(t.shown(b.control), QString::fromLatin1(b.start));
        // A box and its label share a name after the three-letter prefix, so txtPoisonDuration
        // would go with lblPoisonDuration. Renaming one without the other fails here.
        const QString label = QStringLiteral("lbl") + QString::fromLatin1(b.control).mid(3);
        QVERIFY2(t.dialog->findChild<QLabel*>(label), qPrintable(label));
        QCOMPARE(t.dialog->findChild<QLabel*>(label)->text(), QString::fromLatin1(b.label));
    }
    for (QCheckBox* c : t.dialog->findChildren<QCheckBox*>())
        QVERIFY2(!c->isChecked(), qPrintable(c->objectName()));
    for (const Choice& o : kChoices)
        QCOMPARE(t.dialog->Options(o.control).value(o.index)->text(), QString::fromLatin1(o.caption));
    // The loop above compares the captions it has rows for. The sizes make sure that no further
    // button joined either group.
    QCOMPARE(t.dialog->Options("optFriendlyFire").size(), 4);
    QCOMPARE(t.dialog->Options("optSpectateType").size(), 3);
    QCOMPARE(t.dialog->findChild<QLabel*>("lblFriendlyFire")->text(), QString("Friendly Fire:"));
    QCOMPARE(t.dialog->findChild<QLabel*>("lblSpectateType")->text(), QString("Spectate Type:"));
    QCOMPARE(t.dialog->findChild<QLabel*>("lblVoiceChatQuality")->text(), QString("Quality:"));
    QCOMPARE(t.dialog->ControlAs<QSlider>("slrVoiceChatQuality")->maximum(), 9);
    QStringList pages;
    for (int i = 0; i < t.dialog->tc1->count(); ++i)
        pages << t.dialog->tc1->tabText(i) + "=" + t.dialog->tc1->widget(i)->objectName();
    // The numbers in the page names do not follow the tab order: TabControlPage4 comes third and
    // TabControlPage3 fifth. Look pages up by name, not by position.
    QCOMPARE(pages, QStringList({"General=TabControlPage1", "Specials=TabControlPage2",
                                 "Hardpoints=TabControlPage4", "Weapons=TabControlPage5",
                                 "Voice Chat=TabControlPage3", "Client Settings=TabControlPage6"}));
    // The headings stand out on a grey ground on their pages.
    for (const auto& [heading, page] :
         {std::pair{"lblDogs", "TabControlPage4"}, std::pair{"lblWeapons", "TabControlPage5"},
          std::pair{"lblBettySettings", "TabControlPage5"}, std::pair{"lblPoisonGas", "TabControlPage5"},
          std::pair{"lblTimedOut", "TabControlPage6"}}) {
        auto* label = t.dialog->findChild<QLabel*>(heading);
        QVERIFY2(label && t.dialog->Page(page)->isAncestorOf(label), heading);
        QVERIFY(label->font().bold());
        // A label paints its palette's Window colour only when it fills its own background, so the
        // grey checked next would not be visible without this.
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->palette().color(QPalette::Window), QColor(192, 192, 192));
    }
    QVERIFY(t.dialog->Page("TabControlPage5")->isAncestorOf(t.c("txtPoisonWalkInGasShockDuration")));
    QVERIFY(t.dialog->Page("TabControlPage3")->isAncestorOf(t.c("slrVoiceChatQuality")));
    // Over a window that is not connected nothing is asked.
    QVERIFY(!t.dialog->Retrieving());
    QVERIFY(!t.dialog->cmdGetServerInfo->isEnabled());
    // Gives a stray query time to arrive before the server's log is found empty.
    t.f.settle();
    QVERIFY(t.f.server.received().isEmpty());
}

void tst_frmDialogCoD5::languageLeavesTheTitle() {
    Fixture t;
    // A tab's text is keyed by the tab widget's name and the tab's index, so tc10 is tab 0 of tc1.
    // The file also offers a text for lblWindowTitle, which the dialog has to leave alone.
    t.f.home.write("Lang/Deutsch.ini", "[frmDialogCoD5]\r\nlblWindowTitle=Einstellungen\r\n"
                                       "ckHardcore=Hardcore-Modus\r\ntc10=Allgemein\r\n");
    t.f.setPreference("Settings", "Lang", "Deutsch");
    t.open();
    QCOMPARE(t.dialog->lblWindowTitle->text(), QString("Settings"));
    QCOMPARE(t.dialog->ControlAs<QCheckBox>("ckHardcore")->text(), QString("Hardcore-Modus"));
    QCOMPARE(t.dialog->tc1->tabText(0), QString("Allgemein"));
    QCOMPARE(t.dialog->windowTitle(), QString("Call of Duty: WaW"));
    // Controls that the language file does not mention keep their English captions, and the start
    // values in the boxes stay as they were.
    QCOMPARE(t.dialog->Options("optSpectateType")[2]->text(), QString("Free"));
    QCOMPARE(t.shown("txtPoisonDuration"), QString("8"));
}

// Unlike the Call of Duty 4 perks dialog, this one keeps its Retrieve button over an Admin Control
// window. Only being enabled depends on the connection.
void tst_frmDialogCoD5::adminControlKeepsRetrieve() {
    Fixture t(false);
    t.f.asAdminControl("secret", "none", {"dvarlist", "scr_", "poisonDuration"});
    UseProfileName(t.f.window, "Test (LIMITED CONTROL)");
    t.f.connectSockets();
    t.open();
    // A tick of the connection watch, now, leaves the button too.
    t.f.settle();
    // Calls the watch's handler directly instead of waiting for its timer, as a tick is what could
    // hide the button after opening.
    t.dialog->tmrCheckIfConnected_Timer();
    QVERIFY(t.dialog->cmdGetServerInfo->isVisible());
    QVERIFY(t.dialog->cmdGetServerInfo->isEnabled());
    // The button follows the socket.
    t.f.window->Run(WindowOperation::Disconnect);
    // The button changes some time after the socket does, so the state is polled for up to two
    // seconds.
    QVERIFY(QTest::qWaitFor([&] { return !t.dialog->cmdGetServerInfo->isEnabled(); }, 2000));
    QVERIFY(t.dialog->cmdGetServerInfo->isVisible());
    t.f.connectSockets();
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->cmdGetServerInfo->isEnabled(); }, 2000));
}

// Covers one control of each kind: an option group, a check box and a text box.
void tst_frmDialogCoD5::presetKeepsTheChosenOption() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Yes);
    Fixture t;
    t.open();
    QDir().mkpath(t.f.home.file("Profiles/Test/FormData"));
    t.dialog->Options("optSpectateType")[2]->setChecked(true);
    t.dialog->ControlAs<QCheckBox>("ckWeapBetty")->setChecked(true);
    t.dialog->ControlAs<QLineEdit>("txtBettyUpVelocity")->setText("310");
    t.dialog->mnuSave_Click();
    // Reads the value back from the file, which tells a failed save from a failed load.
    QCOMPARE(modINIFile::ReadIniValue(t.f.home.file("Profiles/Test/FormData/FormData.ini"), "frmDialogCoD5",
                                      "txtBettyUpVelocity", ""),
             QString("310"));

    // All three controls are moved off their saved values first. Otherwise a load that did nothing
    // would pass the checks below.
    t.dialog->Options("optSpectateType")[0]->setChecked(true);
    t.dialog->ControlAs<QCheckBox>("ckWeapBetty")->setChecked(false);
    t.dialog->ControlAs<QLineEdit>("txtBettyUpVelocity")->setText("296");
    t.dialog->mnuLoad_Click();
    // An option group shows the index of its chosen button, so "2" is the third one, Free.
    QCOMPARE(t.shown("optSpectateType"), QString("2"));
    QCOMPARE(t.dialog->Options("optSpectateType")[2]->text(), QString("Free"));
    QCOMPARE(t.shown("ckWeapBetty"), QString("1"));
    QCOMPARE(t.shown("txtBettyUpVelocity"), QString("310"));
}

// The moc output is included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_frmDialogCoD5)
#include "tst_frmDialogCoD5.moc"
