/*
 * Tests the window that deletes admin control files, using a TestHome with sample files and a
 * PromptScript that answers the message boxes. A typical test fills the home, opens the window,
 * picks a row and clicks a button, then checks which prompts were asked and which files remain.
 * Answers have to be queued before the step that raises the prompt. The last test changes the list
 * directly to check when the remove button is enabled.
 */
#include "PromptScript.h"
#include "TestHome.h"
#include "profiles/frmAdminControlDelete.h"
#include "profiles/modAdminControl.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using Prompt::Answer;

// Most tests hold the window in a QPointer, which becomes null once the window is destroyed. Tests
// that leave the window open delete it themselves.
class tst_frmAdminControlDelete : public QObject {
    Q_OBJECT
private slots:
    void listsFilesWithoutExtension();
    void emptyFolderShowsNotice();
    void deleteRemovesFolderTreeSideFileAndFile();
    void answeringNoKeepsEverything();
    void neverOpenedFileGoesQuietly();
    void closeButtonClosesWindow();
    void removeButtonFollowsTheListAtOnce_data();
    void removeButtonFollowsTheListAtOnce();

private:
    static void select(frmAdminControlDelete* w, const QString& name);
    // alpha and beta, beta opened once (folder tree and side file).
    static void seed(const TestHome& home);
};

// Gives alpha a side file and a folder too, so the delete test can show that only those of beta
// go. notes.txt lacks the .vnac extension and must be neither listed nor deleted. FormData/sub
// makes the tree deep enough to need a recursive delete.
void tst_frmAdminControlDelete::seed(const TestHome& home) {
    home.write("ProfilesAC/alpha.vnac", ".#0\r\n");
    home.write("ProfilesAC/beta.vnac", ".#0\r\n");
    home.write("ProfilesAC/notes.txt", "x");
    home.write("ProfilesAC/beta (LIMITED CONTROL).ini", "[beta (LIMITED CONTROL)]\r\npw=x\r\n");
    home.write("ProfilesAC/beta (LIMITED CONTROL)/Preferences.ini", "p");
    home.write("ProfilesAC/beta (LIMITED CONTROL)/Chat/PlayerWarns.codvn", "c");
    home.write("ProfilesAC/beta (LIMITED CONTROL)/FormData/sub/form.ini", "f");
    home.write("ProfilesAC/alpha (LIMITED CONTROL).ini", "[alpha (LIMITED CONTROL)]\r\n");
    home.write("ProfilesAC/alpha (LIMITED CONTROL)/Chat/x.log", "a");
}

// Clicks like a user instead of setting the selection. The click goes to the viewport, since that
// is where item views take mouse events and what visualItemRect measures from. The window must
// already be shown. The size check comes before first(), which must not be called on an empty
// list.
void tst_frmAdminControlDelete::select(frmAdminControlDelete* w, const QString& name) {
    const QList<QListWidgetItem*> items = w->lstProfiles->findItems(name, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    const QRect rect = w->lstProfiles->visualItemRect(items.first());
    QTest::mouseClick(w->lstProfiles->viewport(), Qt::LeftButton, {}, rect.center());
    QVERIFY(items.first()->isSelected());
}

void tst_frmAdminControlDelete::listsFilesWithoutExtension() {
    TestHome home;
    seed(home);
    PromptScript prompts;
    QPointer<frmAdminControlDelete> w = new frmAdminControlDelete;
    w->show();
    QCOMPARE(w->windowTitle(), QString("Delete AC file"));
    QStringList names;
    for (int i = 0; i < w->lstProfiles->count(); ++i)
        names << w->lstProfiles->item(i)->text();
    // Holds only the two .vnac files, without their extension; the side files, folders and
    // notes.txt do not appear.
    QCOMPARE(names, (QStringList{"alpha", "beta"}));
    QVERIFY(!w->cmdRemove->isEnabled());
    select(w, "beta");
    QVERIFY(w->cmdRemove->isEnabled());
    QVERIFY(prompts.asked().isEmpty());
    delete w;
}

void tst_frmAdminControlDelete::emptyFolderShowsNotice() {
    TestHome home;
    QDir().mkpath(home.file("ProfilesAC"));
    home.write("ProfilesAC/readme.txt", "x");
    PromptScript prompts;
    // Queued before the window is made, because the notice comes from the constructor: one prompt
    // has been asked before show() is called.
    prompts.answer(Answer::Ok);
    QPointer<frmAdminControlDelete> w = new frmAdminControlDelete;
    QCOMPARE(prompts.asked().size(), 1);
    // The notice separates its text from the folder with a lone carriage return and shows the path
    // with the platform's separators.
    QCOMPARE(prompts.last().text, "No profiles\r" + QDir::toNativeSeparators(home.file("ProfilesAC")));
    QCOMPARE(prompts.last().icon, Prompt::Icon::Warning);
    w->show();
    QCOMPARE(w->lstProfiles->count(), 0);
    QVERIFY(!w->cmdRemove->isEnabled());
    delete w;
}

void tst_frmAdminControlDelete::deleteRemovesFolderTreeSideFileAndFile() {
    TestHome home;
    seed(home);
    PromptScript prompts;
    QPointer<frmAdminControlDelete> w = new frmAdminControlDelete;
    w->show();
    select(w, "beta");
    // Both prompts appear while the click is being handled, so both answers must be ready: Yes to
    // the question, then Ok to the closing notice.
    prompts.answer(Answer::Yes).answer(Answer::Ok);
    QTest::mouseClick(w->cmdRemove, Qt::LeftButton);

    QCOMPARE(prompts.asked().size(), 2);
    QCOMPARE(prompts.asked().at(0).text, QString("Are you sure you want to delete 'beta'?"));
    QCOMPARE(prompts.asked().at(0).buttons, Prompt::Buttons::YesNo);
    // No is the default, so deleting takes a deliberate Yes. The expected value is wrapped because
    // defaultAnswer is optional and QCOMPARE wants the same type on both sides.
    QCOMPARE(prompts.asked().at(0).defaultAnswer, std::optional<Answer>(Answer::No));
    QCOMPARE(prompts.asked().at(0).icon, Prompt::Icon::Information);
    QCOMPARE(prompts.asked().at(1).text, QString("Profile succesfully deleted."));
    QCOMPARE(prompts.asked().at(1).icon, Prompt::Icon::Information);

    QVERIFY(!QFileInfo::exists(home.file("ProfilesAC/beta (LIMITED CONTROL)")));
    QVERIFY(!QFileInfo::exists(home.file("ProfilesAC/beta (LIMITED CONTROL).ini")));
    QVERIFY(!QFileInfo::exists(home.file("ProfilesAC/beta.vnac")));
    // The other file and everything of it stay.
    QVERIFY(QFileInfo::exists(home.file("ProfilesAC/alpha.vnac")));
    QVERIFY(QFileInfo::exists(home.file("ProfilesAC/alpha (LIMITED CONTROL).ini")));
    QVERIFY(QFileInfo::exists(home.file("ProfilesAC/alpha (LIMITED CONTROL)/Chat/x.log")));
    QVERIFY(QFileInfo::exists(home.file("ProfilesAC/notes.txt")));
    // The list must follow the disk without reopening the window, and with the chosen row gone
    // nothing is selected, which disables the button.
    QCOMPARE(w->lstProfiles->count(), 1);
    QCOMPARE(w->lstProfiles->item(0)->text(), QString("alpha"));
    QVERIFY(!w->cmdRemove->isEnabled());
    delete w;
}

void tst_frmAdminControlDelete::answeringNoKeepsEverything() {
    TestHome home;
    seed(home);
    PromptScript prompts;
    QPointer<frmAdminControlDelete> w = new frmAdminControlDelete;
    w->show();
    select(w, "beta");
    prompts.answer(Answer::No);
    QTest::mouseClick(w->cmdRemove, Qt::LeftButton);
    // Just one prompt: No ends the action before anything is deleted and before a success notice.
    QCOMPARE(prompts.asked().size(), 1);
    QVERIFY(QFileInfo::exists(home.file("ProfilesAC/beta.vnac")));
    QVERIFY(QFileInfo::exists(home.file("ProfilesAC/beta (LIMITED CONTROL).ini")));
    QVERIFY(QFileInfo::exists(home.file("ProfilesAC/beta (LIMITED CONTROL)/FormData/sub/form.ini")));
    QCOMPARE(w->lstProfiles->count(), 2);
    delete w;
}

// gamma has neither side file nor folder. Their absence must not count as an error: the prompts
// are the same two as for a file that was opened.
void tst_frmAdminControlDelete::neverOpenedFileGoesQuietly() {
    TestHome home;
    home.write("ProfilesAC/gamma.vnac", ".#0\r\n");
    PromptScript prompts;
    QPointer<frmAdminControlDelete> w = new frmAdminControlDelete;
    w->show();
    select(w, "gamma");
    prompts.answer(Answer::Yes).answer(Answer::Ok);
    QTest::mouseClick(w->cmdRemove, Qt::LeftButton);
    QCOMPARE(prompts.asked().size(), 2);
    QCOMPARE(prompts.last().text, QString("Profile succesfully deleted."));
    QVERIFY(QDir(home.file("ProfilesAC")).isEmpty());
    QCOMPARE(w->lstProfiles->count(), 0);
    delete w;
}

void tst_frmAdminControlDelete::closeButtonClosesWindow() {
    TestHome home;
    seed(home);
    PromptScript prompts;
    QPointer<frmAdminControlDelete> w = new frmAdminControlDelete;
    w->show();
    QTest::mouseClick(w->cmdClose, Qt::LeftButton);
    // Closing also destroys the window, possibly only when the event loop runs again, so this
    // keeps processing events until the pointer is null. No delete is needed afterwards.
    QTRY_VERIFY(w.isNull());
}

// The button follows each change of the list as it happens: no event of
// the loop runs between the change and the look.
void tst_frmAdminControlDelete::removeButtonFollowsTheListAtOnce_data() {
    // The word in this column selects one of the if branches in the test; "select" matches none,
    // so that row checks the state after choosing beta.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("row chosen") << "select" << true;
    QTest::newRow("choice taken back") << "unselect" << false;
    // A selected row is not enough: the button also needs the row to have a name.
    QTest::newRow("chosen row loses its name") << "blank" << false;
    // The list chooses the neighbour, here one without a name.
    QTest::newRow("chosen row taken away") << "take" << false;
    QTest::newRow("list emptied") << "clear" << false;
    // Removing alpha moves beta from row 1 to row 0; it stays selected, so the button stays
    // enabled.
    QTest::newRow("other row taken away") << "takeOther" << true;
}

void tst_frmAdminControlDelete::removeButtonFollowsTheListAtOnce() {
    QFETCH(QString, change);
    QFETCH(bool, enabled);
    TestHome home;
    seed(home);
    PromptScript prompts;
    frmAdminControlDelete w;
    w.show();
    QListWidget* list = w.lstProfiles;
    QVERIFY(!w.cmdRemove->isEnabled());
    // Row 1 is beta, and making it current also selects it.
    list->setCurrentRow(1);
    QVERIFY(w.cmdRemove->isEnabled());
    if (change == "unselect") list->clearSelection();
    if (change == "blank") list->item(1)->setText(QString());
    if (change == "take") {
        // Blanks alpha while beta is still chosen, which must not affect the button. Deleting the
        // item then takes beta out of the list, and the selection passes to the nameless alpha.
        list->item(0)->setText(QString());
        QVERIFY(w.cmdRemove->isEnabled());
        delete list->item(1);
        // Proves that a row is still selected, so the button is disabled for the missing name and
        // not for a missing selection.
        QCOMPARE(list->selectedItems().size(), 1);
    }
    if (change == "clear") list->clear();
    if (change == "takeOther") delete list->item(0);
    QCOMPARE(w.cmdRemove->isEnabled(), enabled);
    QVERIFY(prompts.asked().isEmpty());
}

// Widgets need a full QApplication, which this main creates.
QTEST_MAIN(tst_frmAdminControlDelete)
#include "tst_frmAdminControlDelete.moc"
