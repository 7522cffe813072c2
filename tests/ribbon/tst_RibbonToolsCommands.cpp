// The Tools popup as an admin uses it: Always on Top, the profile on the
// start-up list, importing an Admin Control file without losing it, and the
// hot-key setup window reached by name.
#include "OnEvent.h"
#include "PromptScript.h"
#include "RibbonScene.h"
#include "ServerWindowFixture.h"
#include "TestHome.h"
#include "core/DialogRegistry.h"
#include "core/modEncrypt.h"
#include "core/modINIFile.h"
#include "platform/Database.h"
#include "platform/ribbon/RibbonBackstage.h"
#include "platform/ribbon/RibbonBar.h"
#include "profiles/ProfileStore.h"
#include "profiles/frmAdminControlManager.h"
#include "profiles/modAdminControl.h"
#include "profiles/pageBackstageProfiles.h"
#include "profiles/pageBackstageProfilesLimited.h"
#include "server/ServerWindows.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"
#include "shell/pageBackstageUpdate.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSqlRecord>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

namespace {

using Scene = RibbonScene;

// The profiles on the start-up list, in the order they were added.
QStringList StartupProfiles(const TestHome& home) {
    // A Select that gives no result and a table without rows both come back as an empty list, so a
    // test expecting an empty list cannot tell the two apart.
    QStringList names;
    // ORDER BY ID is what turns the rows into the order of adding; the tests compare whole lists,
    // so a changed order fails them.
    const auto rows =
        Database::Select(home.file("Global.mdb"), "SELECT Profile FROM DefaultProfiles ORDER BY ID");
    if (rows)
        for (const QSqlRecord& r : *rows)
            names << r.value(0).toString();
    return names;
}

// The ticked items of a popup menu and of its sub-menus, as they show when
// each opens.
QStringList Ticked(QMenu* menu) {
    // The signal is emitted by hand, so that whatever sets the ticks when the menu opens runs
    // without a popup on the screen. Callers must pass a real menu, as null is not checked here.
    emit menu->aboutToShow();
    QStringList ticked;
    for (QAction* action : menu->actions()) {
        if (action->isChecked()) ticked << action->text();
        // Depth first: an entry's own text comes before the ticked entries of its sub-menu, so the
        // result follows the order of the menu and not the order in which things were ticked.
        if (auto* sub = action->menu<QMenu*>()) ticked += Ticked(sub);
    }
    return ticked;
}

QMenu* ToolsMenu(const RibbonBar* bar) {
    // qobject_cast gives null both for a null widget and for one that is no tool button, so either
    // case ends in nullptr instead of a wrong cast.
    auto* tools = qobject_cast<QToolButton*>(bar->widgetFor(bar->findControl(0, RibbonKind::Popup)));
    return tools ? tools->menu() : nullptr;
}

// Whether a window stands in the top-most band: its own flag and its
// window's, as the window system was told.
bool StandsAbove(const QWidget* w) {
    // Both flags are needed: the widget's flag is what was asked for, the QWindow's is what the
    // platform window carries. A widget that never got a native window has no windowHandle and
    // counts as not above.
    return (w->windowFlags() & Qt::WindowStaysOnTopHint) && w->windowHandle() &&
           (w->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
}

// Every window of the program that shows while it lasts, as the admin sees
// it once it is on the screen: above the main window or under it. A modal
// box is answered with Escape once seen, so that what opened it goes on.
class ShownWindows : public QObject {
public:
    // Names of the judged windows, in the order they were judged. A window shown twice is listed
    // twice.
    QStringList above, under;
    explicit ShownWindows(const QWidget* main)
        : main_(main), watch_(qApp, QEvent::Show, [this](QObject* o) {
              // The filter sits on the application, so it sees the Show events of other objects
              // too, QWindow among them. The cast keeps the widgets, and the test below drops
              // child widgets, the main window, menus and tool tips.
              auto* w = qobject_cast<QWidget*>(o);
              if (!w || !w->isWindow() || w == main_ || w->windowType() == Qt::Popup ||
                  w->windowType() == Qt::ToolTip)
                  return;
              QPointer<QWidget> shown(w);
              // Qt sends the Show event before the native window is put on the screen, so its
              // flags are read one turn of the event loop later. The QPointer turns null if the
              // window is deleted in between, and `this` as context cancels the call if the
              // watcher goes first.
              QTimer::singleShot(0, this, [this, shown] { judge(shown); });
          }) {}

private:
    // Sorts one window into above or under, then answers it if it is the active modal box. A
    // window already deleted or hidden again by this turn is left out.
    void judge(QWidget* w) {
        if (!w || !w->isVisible()) return;
        // The class name stands in for a missing object name, so that a failed comparison still
        // tells which window it was.
        const QString name =
            w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        (StandsAbove(w) ? above : under) << name;
        // A modal box holds its opener in a nested event loop, and this runs inside that loop;
        // without reject() the opener would never return. Modeless dialogs are left open, and the
        // test closes them at its end.
        if (auto* box = qobject_cast<QDialog*>(w); box && box == QApplication::activeModalWidget())
            box->reject();
    }
    const QWidget* main_;
    OnEvent watch_;
};

} // namespace

// Drives ribbon commands by their number through a Scene, which each test builds for itself, and
// then checks windows, stored settings, files and prompts. The prompt handler and the
// DialogRegistry factories are reached through static calls and outlive a Scene, so a test that
// changes them sets them back. A slot ending in _data supplies the rows for the test of the same
// name, which QTest then runs once per row.
class tst_RibbonToolsCommands : public QObject {
    Q_OBJECT
private slots:
    void alwaysOnTopFlipsAndIsStored();
    void loadOnStartupAddsAndRemovesItsOwnRow();
    void loadOnStartupRefusesAnAdminControlProfile();
    void importMovesTheFileWithoutLosingIt_data();
    void importMovesTheFileWithoutLosingIt();
    void importCancelledEndsTheCommand();
    void shortkeysSetupOpensModelessByName();
    void toolsTickTheLookInUseAndAlwaysOnTop();
    void everyWindowOpensAboveTheMainWindowOnTop_data();
    void everyWindowOpensAboveTheMainWindowOnTop();
    void windowsOpenWhenTickedFollowAlwaysOnTop();
};

void tst_RibbonToolsCommands::alwaysOnTopFlipsAndIsStored() {
    Scene s;
    s.fx.main->show();
    // The control is refreshed before checked() is read, here and after the first trigger below.
    s.update(20000);
    QVERIFY(!s.control(20000)->checked());
    QVERIFY(s.bar->trigger(20000));
    QVERIFY(s.fx.main->bMainOnTop);
    QVERIFY(s.fx.main->windowFlags() & Qt::WindowStaysOnTopHint);
    // Changing the window flags of a QWidget hides it, so the command has to show the main window
    // again; this and the same check below catch a window that stays hidden.
    QVERIFY(s.fx.main->isVisible());
    QCOMPARE(s.global("Settings", "MainOnTop"), QString("1"));

    s.update(20000);
    QVERIFY(s.control(20000)->checked());
    QVERIFY(s.bar->trigger(20000));
    QVERIFY(!s.fx.main->bMainOnTop);
    QVERIFY(!(s.fx.main->windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(s.fx.main->isVisible());
    QCOMPARE(s.global("Settings", "MainOnTop"), QString("0"));
}

void tst_RibbonToolsCommands::loadOnStartupAddsAndRemovesItsOwnRow() {
    Scene s;
    // The window title is the name that ends up in the list. Its apostrophe tests the quoting in
    // the SQL, and since it begins with "Admin", a match on part of a name would confuse it with
    // the first row inserted below.
    s.fx.window->setWindowTitle("Admin's server");
    s.update(20001); // makes Global.mdb from its template
    QVERIFY(Database::Exec(s.fx.home.file("Global.mdb"),
                           "INSERT INTO DefaultProfiles (Profile) VALUES ('Admin'), ('Other''s')"));
    // A second refresh, because the rows were put in after the first. Neither of them is this
    // profile, so the caption must still offer to add it.
    s.update(20001);
    QCOMPARE(s.control(20001)->caption(), QString("Add profile to Load on Startup"));
    QVERIFY(s.bar->trigger(20001));
    QCOMPARE(StartupProfiles(s.fx.home), (QStringList{"Admin", "Other's", "Admin's server"}));
    // Said in the status bar for five seconds, by one single shot.
    QCOMPARE(s.fx.main->PaneText(1), QString("Admin's server opens at start-up."));
    QVERIFY(s.fx.main->tmrNotice.isActive() && s.fx.main->tmrNotice.isSingleShot());
    QCOMPARE(s.fx.main->tmrNotice.interval(), 5000);
    // Runs the timer's timeout at once instead of waiting the five seconds; the pane must be empty
    // afterwards.
    FireTimer(s.fx.main->tmrNotice);
    QCOMPARE(s.fx.main->PaneText(1), QString());

    s.update(20001);
    QCOMPARE(s.control(20001)->caption(), QString("Remove profile from Load on Startup"));
    // The same command now takes the profile off the list. Its own row goes and the two others
    // stay, in their old order.
    QVERIFY(s.bar->trigger(20001));
    QCOMPARE(StartupProfiles(s.fx.home), (QStringList{"Admin", "Other's"}));
    QCOMPARE(s.fx.main->PaneText(1), QString("Admin's server no longer opens at start-up."));
    QVERIFY(s.fx.main->tmrNotice.isActive());
    s.update(20001);
    QCOMPARE(s.control(20001)->caption(), QString("Add profile to Load on Startup"));
}

void tst_RibbonToolsCommands::loadOnStartupRefusesAnAdminControlProfile() {
    Scene s;
    s.fx.asAdminControl("secret", "none");
    s.fx.window->setWindowTitle("Limited");
    s.update(20001);
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    RibbonControl* item = s.control(20001);
    // The caption is set by hand after the refresh and the control is run directly, so the refusal
    // is tested in the command itself, whatever state the refresh left the item in.
    item->setCaption("Add profile to Load on Startup");
    s.bar->executeControl(item);
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, QString("It is not possible to set an Admin Control profile as default."));
    QCOMPARE(prompts.last().icon, Prompt::Icon::Information);
    QVERIFY(StartupProfiles(s.fx.home).isEmpty());
}

void tst_RibbonToolsCommands::importMovesTheFileWithoutLosingIt_data() {
    // The trailing underscore is there because `case` is a C++ keyword.
    QTest::addColumn<QString>("case_");
    QTest::newRow("new file") << "new";
    QTest::newRow("replaces one of that name") << "replace";
    QTest::newRow("keeps one of that name") << "keep";
    QTest::newRow("the file already in ProfilesAC") << "same";
    QTest::newRow("the copy cannot be put in place") << "blocked";
}

// Each row prepares ProfilesAC differently, runs the import with scripted answers, and then checks
// both ends: what stands in ProfilesAC and what became of the chosen file.
void tst_RibbonToolsCommands::importMovesTheFileWithoutLosingIt() {
    QFETCH(QString, case_);
    Scene s;
    const TestHome& home = s.fx.home;
    QString chosen = home.file("Downloads/Server.vnac");
    home.write("Downloads/Server.vnac", "imported");
    if (case_ == "replace" || case_ == "keep") {
        home.write("ProfilesAC/Server.vnac", "older");
        // Qt's permission bits are hexadecimal digits for owner, user, group and other: 0x6644
        // lets the owner read and write, and group and others read. In the replace case these last
        // two rights must be gone afterwards, so the new file may not take over the old one's.
        QFile::setPermissions(home.file("ProfilesAC/Server.vnac"), QFile::Permissions(0x6644));
    } else if (case_ == "same") {
        home.write("ProfilesAC/Server.vnac", "in place");
        // Source and target are the same file here, so an import that cleared the target first, or
        // removed the source last, would destroy it.
        chosen = home.file("ProfilesAC/Server.vnac");
    } else if (case_ == "blocked") {
        // A folder that is not empty stands where the file should go. It can be neither
        // overwritten nor removed like a file, which makes the last step fail while the chosen
        // file is still readable.
        QVERIFY(QDir().mkpath(home.file("ProfilesAC/Server.vnac/inside")));
    }

    // Has to come before the trigger; commonEndRan() then tells whether the command got as far as
    // its common end.
    s.armCommonEnd();
    PromptScript prompts;
    // Answers are given in the order the prompts come: the notice, the file dialog, then a third
    // one where the case has it. New and same script two answers, the others three.
    prompts.answer(Prompt::Answer::Ok).answerText(chosen);
    if (case_ == "replace") prompts.answer(Prompt::Answer::Yes);
    if (case_ == "keep") prompts.answer(Prompt::Answer::No);
    if (case_ == "blocked") prompts.answer(Prompt::Answer::Ok);
    QVERIFY(s.bar->trigger(20052));

    QCOMPARE(prompts.asked().at(0).text,
             "Never import files that are located in the ''" + home.file("ProfilesAC") + "'' folder!");
    QCOMPARE(prompts.asked().at(0).icon, Prompt::Icon::Information);
    QCOMPARE(prompts.asked().at(1).kind, Prompt::Kind::OpenFile);
    QCOMPARE(prompts.asked().at(1).filter, QString("Admin Control files (*.vnac)"));
    // Holds for all five rows: a refused replacement and a failed import still reach the common
    // end, unlike a cancelled file dialog.
    QVERIFY(s.commonEndRan());

    const QString target = home.file("ProfilesAC/Server.vnac");
    if (case_ == "replace" || case_ == "keep") {
        // Replacing a file is asked first, No being the default.
        QCOMPARE(prompts.asked().size(), 3);
        QCOMPARE(
            prompts.asked().at(2).text,
            QString("An Admin Control file named ''Server.vnac'' already exists.\nDo you want to replace it "
                    "with the chosen file?"));
        QCOMPARE(prompts.asked().at(2).defaultAnswer, std::optional<Prompt::Answer>(Prompt::Answer::No));
    }
    // Answering No leaves both files as they were: the older one in ProfilesAC and the chosen one
    // in Downloads.
    if (case_ == "keep") {
        QCOMPARE(home.read("ProfilesAC/Server.vnac"), QByteArray("older"));
        QCOMPARE(home.read("Downloads/Server.vnac"), QByteArray("imported"));
    } else if (case_ == "same") {
        QCOMPARE(home.read("ProfilesAC/Server.vnac"), QByteArray("in place"));
        QCOMPARE(prompts.asked().size(), 2);
    } else if (case_ == "blocked") {
        QCOMPARE(home.read("Downloads/Server.vnac"), QByteArray("imported"));
        QCOMPARE(prompts.asked().size(), 3);
        QCOMPARE(prompts.last().text, QString("The file could not be imported."));
        // The folder in the way is still there, so the failed import did not clear it aside.
        QVERIFY(QFileInfo(target).isDir());
    } else {
        // New and replace end alike: the content is at the target and the source is gone, so it is
        // a move and not a copy.
        QCOMPARE(home.read("ProfilesAC/Server.vnac"), QByteArray("imported"));
        QVERIFY(!QFile::exists(chosen));
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        // Masking with the six group and other bits must leave nothing. For the older file's
        // 0x6644 the same mask would leave 0x0044, which fails.
        QCOMPARE(QFile::permissions(target) & others, QFile::Permissions());
        QVERIFY(QFile::permissions(target) & QFile::ReadOwner);
        QCOMPARE(prompts.asked().size(), case_ == "replace" ? 3 : 2);
    }
    // No temporary copy is left behind.
    QCOMPARE(QDir(home.file("ProfilesAC")).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
             case_ == "blocked" ? QStringList{} : QStringList{"Server.vnac"});
}

void tst_RibbonToolsCommands::importCancelledEndsTheCommand() {
    Scene s;
    s.fx.home.write("Downloads/Server.vnac", "kept");
    s.armCommonEnd();
    PromptScript prompts;
    // Ok answers the notice and cancel() the file dialog after it.
    prompts.answer(Prompt::Answer::Ok).cancel();
    QVERIFY(s.bar->trigger(20052));
    QCOMPARE(prompts.asked().size(), 2);
    // Cancelling stops the command before its common end, where answering No to a replacement does
    // not.
    QVERIFY(!s.commonEndRan());
    QCOMPARE(s.fx.home.read("Downloads/Server.vnac"), QByteArray("kept"));
    QVERIFY(!QFile::exists(s.fx.home.file("ProfilesAC/Server.vnac")));
}

void tst_RibbonToolsCommands::shortkeysSetupOpensModelessByName() {
    Scene s;
    {
        // A window that cannot be made: the admin is told so, and nothing breaks.
        DialogRegistry::RegisterFactory("frmShortkeys", {});
        PromptScript prompts;
        prompts.answer(Prompt::Answer::Ok);
        QVERIFY(s.bar->trigger(20063));
        QCOMPARE(prompts.last().text, QString("Feature not available"));
    }
    // Counts how often the factory is called, to tell a window opened again from one made anew.
    int made = 0;
    DialogRegistry::RegisterFactory("frmShortkeys", [&made](QWidget* parent) {
        ++made;
        return new QDialog(parent);
    });
    s.armCommonEnd();
    QVERIFY(s.bar->trigger(20063));
    QVERIFY(s.commonEndRan()); // the command went on while the window stays open
    QWidget* open = DialogRegistry::Find("frmShortkeys");
    QVERIFY(open);
    QVERIFY(open->isVisible());
    QVERIFY(!open->isModal());
    // With the window still open, the second trigger must find it by name and not call the
    // factory, so made stays at 1.
    QVERIFY(s.bar->trigger(20063));
    QCOMPARE(made, 1);
    DialogRegistry::Close("frmShortkeys");
    // The factory holds a reference to the local variable made, so it must not stay registered
    // once this test returns.
    DialogRegistry::RegisterFactory("frmShortkeys", {});
}

void tst_RibbonToolsCommands::toolsTickTheLookInUseAndAlwaysOnTop() {
    Scene s;
    // Checked first because Ticked() follows the pointer without a test.
    QVERIFY(ToolsMenu(s.bar));
    QCOMPARE(Ticked(ToolsMenu(s.bar)), QStringList{"2010 Blue"}); // the look of a first start
    QVERIFY(s.bar->trigger(20073));
    QVERIFY(s.bar->trigger(20000));
    // The whole list is compared, so the earlier look must have lost its tick. Always on Top comes
    // first although it was triggered last, since the order is the menu's.
    QCOMPARE(Ticked(ToolsMenu(s.bar)), (QStringList{"Always on Top", "2007 Black"}));

    // The next start in the same program folder.
    s.fx.main = std::make_unique<frmMain>();
    // The load step is called by hand on the new main window. The bar is then asked of that window
    // and not taken from s.bar, which dates from before the swap.
    s.fx.main->MDIForm_Load();
    QCOMPARE(Ticked(ToolsMenu(s.fx.main->GetRibbonBar())), (QStringList{"Always on Top", "2007 Black"}));
}

void tst_RibbonToolsCommands::everyWindowOpensAboveTheMainWindowOnTop_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("opener"); // a ribbon command's id, or a backstage page's control
    QTest::newRow("Create AC file") << "cod4"
                                    << "20051";
    QTest::newRow("Delete AC file") << "cod4"
                                    << "20053";
    QTest::newRow("Profiles: Remove") << "cod4"
                                      << "Profiles";
    QTest::newRow("Limited Profiles: a file opened") << "cod4"
                                                     << "Limited Profiles";
    QTest::newRow("Update: a newer version") << "cod4"
                                             << "Update";
    for (const char* game : {"cod", "coduo", "cod2", "cod4", "cod5", "cod6", "cod7"}) {
        // Three commands for each of seven games make 21 rows; with the five named ones above and
        // the one for 2064 below there are 27. The row name joins game and id, as in "cod4 2061".
        for (const char* id : {"2061", "2062", "2063"})
            QTest::addRow("%s %s", game, id) << game << id;
    }
    QTest::newRow("cod4 2064") << "cod4"
                               << "2064";
}

// Always on Top ticked, over the program's main window: whatever the admin
// opens from the Tools menu, the backstage's pages and a game's buttons
// (its dialogs, their notices and boxes) stands above the main window, as
// the main window does; none opens under it.
void tst_RibbonToolsCommands::everyWindowOpensAboveTheMainWindowOnTop() {
    QFETCH(QString, game);
    QFETCH(QString, opener);
    Scene s(game);
    // The test turns the event loop many times, so these timers are stopped to keep their work
    // from running in between.
    s.fx.main->tmrServerOverview.stop();
    s.fx.main->tmrPing.stop();
    s.fx.connectSockets();
    ServerWindows::SetActive(ServerWindows::Of(s.fx.window));
    s.fx.main->resize(1200, 800);
    s.fx.main->show();
    // The native window must exist and be on the screen before the command changes its flags, as
    // StandsAbove() reads them from there.
    QVERIFY(QTest::qWaitForWindowExposed(s.fx.main.get()));
    QVERIFY(s.bar->trigger(20000));
    QVERIFY(StandsAbove(s.fx.main.get()));
    // The boxes are the real ones.
    Prompt::Handler* script = Prompt::SetHandler(nullptr);
    Prompt::UseDialogs();
    // Made after the main window is shown and set on top, so it records just what the opener
    // brings up from here on.
    ShownWindows shown(s.fx.main.get());

    const auto openPage = [&](int id) {
        s.bar->backstage()->openView();
        auto* button = s.bar->backstage()->findChild<QAbstractButton*>(QString("backstagepage_%1").arg(id));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    };
    if (opener == "Profiles") {
        // The profile has to be stored before Form_Load runs, as the tree is searched for it right
        // afterwards.
        QVERIFY(ProfileStore::Write("Beta", {"1.1.1.1", "1", "a", "Max", "cod4"}));
        auto* page = s.fx.main->findChild<pageBackstageProfiles*>();
        QVERIFY(page);
        openPage(10000);
        page->Form_Load();
        const auto found = page->tvProfiles->findItems("Beta", Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        page->tvProfiles->setCurrentItem(found.first());
        // A modal box opened by the click runs inside this call; judge() rejects it from there,
        // and then the click returns.
        QTest::mouseClick(page->cmdRemove, Qt::LeftButton);
    } else if (opener == "Limited Profiles") {
        // A file whose password the program asks for.
        QString cipher;
        QVERIFY(modEncrypt::EncryptWithPassword(
            modAdminControl::BuildPlainText({"secret", "127.0.0.1", "28960", "42", {}, {}}), "pw", cipher));
        s.fx.home.write("ProfilesAC/Clan.vnac", cipher.toLatin1() + "\r\n");
        auto* page = s.fx.main->findChild<pageBackstageProfilesLimited*>();
        QVERIFY(page);
        openPage(10001);
        // The list may fill a little after the page opens, so it is polled instead of read once.
        QTRY_VERIFY(page->tvProfiles->topLevelItemCount() > 0);
        QTreeWidgetItem* item = page->tvProfiles->topLevelItem(0);
        // visualItemRect() gives viewport coordinates, which is why the clicks go to the viewport
        // and not to the tree itself.
        const QPoint at = page->tvProfiles->visualItemRect(item).center();
        QTest::mouseClick(page->tvProfiles->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(page->tvProfiles->viewport(), Qt::LeftButton, {}, at);
    } else if (opener == "Update") {
        auto* page = s.fx.main->findChild<pageBackstageUpdate*>();
        QVERIFY(page);
        page->CheckUpdatePopup("99.0.0");
    } else {
        // Any opener that is not one of the three words is a command number in text form, such as
        // "20051".
        QVERIFY(s.bar->trigger(opener.toInt()));
    }
    // Waits until at least one window has been judged. Without this, an opener that showed nothing
    // would pass, since the list of windows under would be empty as well.
    QTRY_VERIFY(!shown.above.isEmpty() || !shown.under.isEmpty());
    // What shows from the event loop right after (a map dialog's notice) too.
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();
    // Comparing with an empty list, instead of testing for emptiness, prints the names of the
    // offending windows.
    QCOMPARE(shown.under, QStringList{});

    // Undoes UseDialogs() and puts back the handler saved above, so that later tests get scripted
    // prompts again.
    Prompt::SetDialogs(nullptr);
    Prompt::SetHandler(script);
    // Modeless windows are still open at this point; they are closed so that they do not reach
    // into the next row.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != s.fx.main.get() && w->isVisible()) w->close();
}

// Windows open when Always on Top is ticked go above with the main window,
// and back among the others when it is cleared; a window that stands above
// by itself (the update notice) stays there.
void tst_RibbonToolsCommands::windowsOpenWhenTickedFollowAlwaysOnTop() {
    Scene s;
    s.fx.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.fx.main.get()));
    QVERIFY(s.bar->trigger(20051));
    // A QPointer becomes null if the window is deleted, so the checks after each toggle cannot
    // follow a stale pointer.
    QPointer<QWidget> manager = frmAdminControlManager::Instance();
    QVERIFY(manager);
    auto* update = s.fx.main->findChild<pageBackstageUpdate*>();
    QVERIFY(update);
    update->CheckUpdatePopup("99.0.0");
    QPointer<QWidget> notice = update->Notice();
    QVERIFY(notice);
    // The starting point: without it, the check after the tick would also pass for a window that
    // had been above all along.
    QVERIFY(!StandsAbove(manager));

    QVERIFY(s.bar->trigger(20000));
    QVERIFY(StandsAbove(manager));
    // A change of flags hides a window, so being above is not enough: it must also have been shown
    // again. The same is checked after the tick is cleared.
    QVERIFY(manager->isVisible());
    QVERIFY(StandsAbove(notice));
    QVERIFY(s.bar->trigger(20000));
    QVERIFY(!StandsAbove(manager));
    QVERIFY(manager->isVisible());
    QVERIFY(StandsAbove(notice));
    manager->close();
    notice->close();
}

// Supplies main() with a QApplication, which the widgets need. The class with Q_OBJECT is defined
// in this .cpp, so its moc output is included after it.
QTEST_MAIN(tst_RibbonToolsCommands)
#include "tst_RibbonToolsCommands.moc"
