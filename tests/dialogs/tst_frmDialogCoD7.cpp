// The Black Ops settings dialog: the names its retrieval reads, the reduced
// view over a ranked server, its frame and how it is reached. Its send
// table, its retrieval in seven steps and the cases a retrieval meets are
// rows of the shared dialog suite (golden/CoD7.h).
#include "DialogFixture.h"
#include "GoldenSettings.h"
#include "PromptScript.h"
#include "core/DialogRegistry.h"
#include "dialogs/settings/frmDialogCoD7.h"
#include "golden/CoD7.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/connection/replies/ServerState.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>

using namespace ServerVariables;
using namespace GoldenSettings;
using namespace GoldenCoD7;

namespace {

// Ties the shared dialog fixture to this dialog and the "cod7" game. The ranked state goes onto
// the server window in the constructor, so it already stands when a test calls open().
struct Fixture : DialogFixture<frmDialogCoD7> {
    explicit Fixture(bool connect = true, RankedState ranked = RankedState::None)
        : DialogFixture(connect, QStringLiteral("cod7")) {
        // Needs a connected window: with connect false the ranked argument has no effect, and None
        // leaves the window as the base fixture built it.
        if (connect && ranked != RankedState::None) ServerWindowFixture::setRanked(f.window, ranked);
    }
    void answerEveryListing(bool longFirst) { GoldenCoD7::AnswerEveryListing(f.server, longFirst); }
    // Tab texts in index order without the hidden ones. A hidden tab keeps its index, so a
    // position in this list is not a tab index.
    QStringList visibleTabs() const {
        QStringList out;
        for (int i = 0; i < dialog->tc1->count(); ++i)
            if (dialog->tc1->isTabVisible(i)) out << dialog->tc1->tabText(i);
        return out;
    }
};

} // namespace

class tst_frmDialogCoD7 : public QObject {
    Q_OBJECT
private slots:
    void retrievalReadsTheNamesWrittenOut();
    void rankedView_data();
    void rankedView();
    void rankedViewSendsOnlyWhatItShows();
    void opensEmptyWithItsTitle();
};

// Checks the static table alone, with no dialog opened and no server asked.
void tst_frmDialogCoD7::retrievalReadsTheNamesWrittenOut() {
    const Descriptor& table = frmDialogCoD7::Table();
    // Two switches are sent but never read back.
    QCOMPARE(qsizetype(table.retrieval.size()), qsizetype(56));
    for (const Retrieval& r : table.retrieval)
        QVERIFY(QByteArray(r.control) != "ckListCustomGametypes" &&
                QByteArray(r.control) != "ckLoadUserGametype");
    // Each row reads the name written out here, at its step.
    QCOMPARE(std::size(kReadNames), table.retrieval.size());
    // Rows are compared by position, so moving a row in either table fails here even if its
    // contents are right. The size check above must come first, as it keeps the index inside
    // kReadNames.
    for (std::size_t i = 0; i < table.retrieval.size(); ++i) {
        const Retrieval& r = table.retrieval[i];
        QCOMPARE(QByteArray(r.control), QByteArray(kReadNames[i].control));
        QCOMPARE(r.step, kReadNames[i].step);
        QCOMPARE(QByteArray(r.name), QByteArray(kReadNames[i].name));
        QVERIFY(r.source == Source::Listing);
    }
}

// Just Ranked brings the reduced view; a state that was not recognised is shown like an unranked
// server, with all five tabs.
void tst_frmDialogCoD7::rankedView_data() {
    QTest::addColumn<RankedState>("status");
    QTest::addColumn<bool>("ranked");
    QTest::newRow("2: ranked") << RankedState::Ranked << true;
    QTest::newRow("3: unranked") << RankedState::Unranked << false;
    QTest::newRow("0: not recognised") << RankedState::Unknown << false;
}

void tst_frmDialogCoD7::rankedView() {
    QFETCH(RankedState, status);
    QFETCH(bool, ranked);
    Fixture t(true, status);
    t.open();
    QCOMPARE(t.dialog->RankedMode(), ranked);
    if (!ranked) {
        QCOMPARE(t.visibleTabs(),
                 QStringList({"General", "Specials", "Killstreaks", "Voice Chat", "Client"}));
        QVERIFY(!t.c("txtReconnectLimit")->isHidden());
        return;
    }
    QCOMPARE(t.visibleTabs(), QStringList({"Voice Chat", "Client"}));
    // Index 3 is Voice Chat, counted with the hidden General, Specials and Killstreaks before it.
    // It is the first tab still offered.
    QCOMPARE(t.dialog->tc1->currentIndex(), 3);
    QStringList visible;
    // Walks the table rather than the widgets, so the expected list below follows the table's
    // order. Rows without a key are skipped.
    for (const Setting& s : frmDialogCoD7::Table().settings) {
        if (!s.key) continue;
        // Shown: not hidden itself, on a page whose tab is offered.
        if (!t.c(s.control)->isHidden() &&
            t.dialog->tc1->isTabVisible(t.dialog->tc1->indexOf(t.dialog->Page(s.page))))
            visible << s.control;
    }
    QCOMPARE(visible, QStringList({"slrVoiceChatQuality", "ckVoiceChatEnable", "ckVoiceDeadChat",
                                   "ckVoiceGlobal", "txtTimeOut", "txtZombieTime", "ckInactivity"}));
    // Labels are looked up by object name. A label can be hidden while its control stays:
    // slrVoiceChatQuality is in the list above, lblVoiceChatQuality is not shown.
    for (const char* hidden : {"lblVoiceChatQuality", "lblVoiceChatTalkingDuration", "lblReconnectLimit"})
        QVERIFY2(t.dialog->findChild<QWidget*>(hidden)->isHidden(), hidden);
    for (const char* shown : {"lblTimedOut", "lblTimeOut", "lblZombieTime", "lineVoiceChat", "cmdOK",
                              "cmdApply", "cmdGetServerInfo", "lblWindowTitle"})
        QVERIFY2(!t.dialog->findChild<QWidget*>(shown)->isHidden(), shown);
}

// Follows one hidden control, ckHardcore, through a retrieval and a preset, then sends a visible
// one. Hidden controls may take values but must not put their keys in the queue.
void tst_frmDialogCoD7::rankedViewSendsOnlyWhatItShows() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Yes);
    Fixture t(true, RankedState::Ranked);
    t.f.setPreference("Messages", "IngameMess", "1");
    t.open();
    // A retrieval fills the hidden controls too.
    t.runSteps({"1|scr_hardcore \"1\"\r\n", "7|g_inactivity \"0\"\r\n"});
    QCOMPARE(t.shown("ckHardcore"), QString("1"));
    QVERIFY(t.f.server.waitForDatagrams(4));
    // A preset fills the hidden ones without queueing them.
    QDir().mkpath(t.f.home.file("Profiles/Test/FormData"));
    t.dialog->mnuSave_Click();
    // The preset was saved with 1, so setting 0 here makes the load change the box for real.
    // Without this step the check after the load would pass even if the load did nothing.
    t.show("ckHardcore", "0");
    t.dialog->mnuLoad_Click();
    QCOMPARE(t.shown("ckHardcore"), QString("1"));
    QVERIFY(!t.dialog->lstCommandExecuter.Keys().contains("scr_hardcore"));
    // Drops what the retrieval caused, so that the command list at the end holds nothing but
    // Apply's own.
    t.f.server.clearReceived();
    // The retrieval read g_inactivity as "0", so one click makes it 1 and Apply sends
    // "g_inactivity 1".
    t.dialog->ControlAs<QCheckBox>("ckInactivity")->click();
    QVERIFY(t.applyStepped());
    QVERIFY(t.f.server.waitForDatagrams(1, 3000));
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{"g_inactivity 1"});
}

// Opens over a window that is not connected, with a translation and automatic retrieval both set
// up beforehand.
void tst_frmDialogCoD7::opensEmptyWithItsTitle() {
    Fixture t(false);
    t.f.home.write("Lang/Deutsch.ini", "[frmDialogCoD7]\r\nlblWindowTitle=Einstellungen\r\ntc14=Spieler\r\n");
    t.f.setPreference("Settings", "Lang", "Deutsch");
    t.f.home.write("Profiles/Test/Preferences.ini", "[Dialogs]\r\nRetrieveWhenDialog=1\r\n");
    t.open();
    // The file's lblWindowTitle entry does not reach the title, while tc14 does rename the tab at
    // index 4 of tc1.
    QCOMPARE(t.dialog->lblWindowTitle->text(), QString("Settings"));
    QCOMPARE(t.dialog->tc1->tabText(4), QString("Spieler"));
    QCOMPARE(t.dialog->windowTitle(), QString("Call of Duty: BO"));
    for (QLineEdit* e : t.dialog->findChildren<QLineEdit*>())
        QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
    for (QRadioButton* o : t.dialog->findChildren<QRadioButton*>())
        QVERIFY(!o->isChecked());
    // The profile asks for a retrieval on opening, but without a connection none starts and the
    // dialog stays usable.
    QVERIFY(!t.dialog->Retrieving());
    QVERIFY(t.dialog->isEnabled());
}

QTEST_MAIN(tst_frmDialogCoD7)
#include "tst_frmDialogCoD7.moc"
