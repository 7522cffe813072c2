/*
 * Drives the profile page of the backstage with simulated keys and mouse clicks, then checks the
 * widgets, the files under Profiles and the datagrams sent. All but two of the tests build a Page,
 * which sets up a fresh program folder, scripted answers to prompts, the main window and the page,
 * in that order. Input goes through the widgets' own events, so key filters, the delayed tree load
 * and the status timer take part. Answers to prompts are queued before the click that raises them,
 * and connection tests talk to a fake game server on the local machine.
 */
#include "FakeGameServer.h"
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "TestHome.h"
#include "core/modINIFile.h"
#include "platform/UdpSocket.h"
#include "platform/ribbon/RibbonBackstage.h"
#include "platform/ribbon/RibbonBar.h"
#include "profiles/ProfileStore.h"
#include "profiles/modProfiles.h"
#include "profiles/pageBackstageProfiles.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QUdpSocket>

namespace {

// isRed compares with this exactly, so a page that marks its boxes in another shade of red fails
// the tests.
const QColor kRed(192, 0, 0);

// A program folder, the main window and the page, driven as the admin does.
struct Page {
    // The order of these members matters. They are built from top to bottom before the constructor
    // body creates the page, so the program folder is there before the main window and the page.
    // They are destroyed from bottom to top, so the folder goes last.
    TestHome home;
    PromptScript prompts;
    frmMain main;
    pageBackstageProfiles* page = nullptr;

    Page() {
        // The page has no parent here, so no other widget deletes it. It has to be shown, because
        // the tests ask isVisible() of its children, and that is false while the page is hidden.
        page = new pageBackstageProfiles;
        page->resize(900, 560);
        page->show();
    }
    // The destructor body runs before the members are destroyed, so the page goes away while the
    // main window, the prompts and the folder still exist.
    ~Page() { delete page; }

    // Replaces the content by key events instead of setText, so the page's key handling sees each
    // character and may drop some. With an empty text only the selection and the Backspace remain,
    // which leaves the box empty.
    void type(QLineEdit* box, const QString& text) {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    // Home goes to entry 0 first, so the result doesn't depend on the earlier choice. Entry 0
    // means no game; index 4, for example, takes four Down keys and ends at Call of Duty 4.
    void chooseGame(int index) {
        QTest::keyClick(page->cbGame, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(page->cbGame, Qt::Key_Down);
    }
    // Overwrites whatever the editor held, since type() empties a box first and chooseGame()
    // starts from the top. Pass "" for a box that should be empty and 0 for no game.
    void fill(const QString& name, const QString& ip, const QString& port, const QString& password,
              const QString& admin, int game) {
        type(page->txtProfileName, name);
        type(page->txtIP, ip);
        type(page->txtPort, port);
        type(page->txtRconPassword, password);
        type(page->txtName, admin);
        chooseGame(game);
    }
    // Looks among the top-level entries only and compares the whole name, so "Beta" doesn't find
    // "Betamax". Returns null when there is no such entry. The pointer is good only until the tree
    // is filled again.
    QTreeWidgetItem* entry(const QString& name) const {
        const auto found = page->tvProfiles->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    // The point is in coordinates of the tree's viewport, so mouse events that use it must be sent
    // to the viewport and not to the tree itself.
    QPoint where(QTreeWidgetItem* item) const { return page->tvProfiles->visualItemRect(item).center(); }
    // A click on a tree entry; the editor loads it 100 ms later.
    bool clickEntry(const QString& name) {
        QTreeWidgetItem* item = entry(name);
        if (!item) return false;
        QTest::mouseClick(page->tvProfiles->viewport(), Qt::LeftButton, {}, where(item));
        // Waits for both the name and the end of the load timer, so the boxes can be read right
        // after the call. The result is false if that hasn't happened after 2000 ms.
        return QTest::qWaitFor([&] { return page->sEditProfile == name && !page->tmrTVLoad.isActive(); },
                               2000);
    }
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Lists files and folders, hidden ones too, so leftovers of any kind show up in a comparison.
    // The names come sorted, which lets callers compare with a fixed list. A missing Profiles
    // folder gives an empty list, just as an empty one does.
    QStringList profileFolder() const {
        return QDir(home.file("Profiles")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

// Reads the Base colour of the widget's palette, not what is drawn. A style sheet can paint over
// the palette, which is why the last test looks at pixels instead.
bool isRed(QWidget* w) {
    return w->palette().color(QPalette::Base) == kRed;
}

} // namespace

// QtTest runs the private slots as tests. A slot whose name ends in _data isn't a test: it fills
// the table for the slot of the same name, which then runs once per row with a new Page.
class tst_ProfilePage : public QObject {
    Q_OBJECT
private slots:
    void addingWritesTheProfileAndReturnsToAddMode();
    void treeShowsEveryProfileWithItsGameIcon();
    void clickLoadsTheStoredProfileIntoTheEditor();
    void emptyBoxesAndNoGameAreMarkedAndNothingIsWritten_data();
    void emptyBoxesAndNoGameAreMarkedAndNothingIsWritten();
    void keyFiltersDropWhatABoxDoesNotTake_data();
    void keyFiltersDropWhatABoxDoesNotTake();
    void addressWithPortGoesIntoBothBoxes_data();
    void addressWithPortGoesIntoBothBoxes();
    void testResultGoesWithWhatItTested_data();
    void testResultGoesWithWhatItTested();
    void savingUnderANewNameRenamesFileAndFolder();
    void renameOntoAnotherProfileIsRefused();
    void renameOfAnOpenProfileIsRefused();
    void namesOutsideTheProfilesFolderAreRefused_data();
    void namesOutsideTheProfilesFolderAreRefused();
    void cancelEmptiesTheEditor();
    void removeAsksAndDeletesOnlyTheProfilesOwnFiles();
    void removeAnsweredNoDeletesNothing();
    void statusClearsAfterThreeSeconds();
    void connectionTestSendsTheGamesDatagram_data();
    void connectionTestSendsTheGamesDatagram();
    void connectionTestJudgesTheReply_data();
    void connectionTestJudgesTheReply();
    void connectionTestNeverCallsARefusalSuccess_data();
    void connectionTestNeverCallsARefusalSuccess();
    void connectionTestWithoutServerShowsFailure();
    void connectionTestIgnoresOtherSenders();
    void connectionTestNeedsAddressPortAndPassword();
    void doubleClickOpensTheProfileOnce();
    void layoutFollowsThePageHeight();
    void boxesAndMarksShowInsideTheBackstageInEveryLook();
};

void tst_ProfilePage::addingWritesTheProfileAndReturnsToAddMode() {
    Page t;
    t.fill("Alpha", "127.0.0.1", "28960", "secret", "Max", 4);
    t.click(t.page->cmdAddSave);
    // Splitting at the line feed leaves the carriage return on each line, so the comparisons below
    // also check the CR LF ends. Seven pieces mean six line feeds: the section header, five keys,
    // and an empty piece after the last line end.
    const QList<QByteArray> lines = t.home.read("Profiles/Alpha.ini").split('\n');
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines[0], QByteArray("[Alpha]\r"));
    QCOMPARE(lines[1], QByteArray("IP=127.0.0.1\r"));
    QCOMPARE(lines[2], QByteArray("Port=28960\r"));
    // The password must be on its line but not in plain text. The stored form isn't compared here;
    // other tests check that it reads back as typed.
    QVERIFY(lines[3].startsWith("Rcon=") && lines[3] != "Rcon=secret\r");
    QCOMPARE(lines[4], QByteArray("Name=Max\r"));
    QCOMPARE(lines[5], QByteArray("Game=cod4\r"));
    QCOMPARE(t.page->lblStatus->text(), QString("Alpha saved!"));
    QVERIFY(t.page->tmrStatus.isActive());
    QCOMPARE(t.page->tmrStatus.interval(), 3000);
    // After adding, the editor has to be empty again, or the next profile would start with the
    // values of this one.
    for (QLineEdit* box :
         {t.page->txtProfileName, t.page->txtIP, t.page->txtPort, t.page->txtRconPassword, t.page->txtName})
        QVERIFY(box->text().isEmpty());
    QCOMPARE(t.page->cbGame->currentIndex(), 0);
    QCOMPARE(t.page->lblProfileInfoTitle->text(), QString("Add profile"));
    QVERIFY(t.page->cmdAddSave->isVisible() && !t.page->cmdEditSave->isVisible());
    QVERIFY(t.entry("Alpha"));

    // Adding the name again rewrites the same file.
    t.fill("Alpha", "10.0.0.9", "28961", "other", "Max", 4);
    t.click(t.page->cmdAddSave);
    QCOMPARE(ProfileStore::Read("Alpha").ip, QString("10.0.0.9"));
    // The tree must still hold one entry. A page that only appended the name after saving would
    // show Alpha twice.
    QCOMPARE(t.page->tvProfiles->topLevelItemCount(), 1);
    // Overwriting by Add goes without a question, unlike a rename onto another profile, which is
    // refused with a message.
    QVERIFY(t.prompts.asked().isEmpty());
}

void tst_ProfilePage::treeShowsEveryProfileWithItsGameIcon() {
    // The files are written before the page exists, because its constructor already fills the
    // tree. That is also why this test doesn't use the Page helper, whose page is built over an
    // empty folder.
    TestHome home;
    home.write("Profiles/Alpha.ini", "[Alpha]\r\nIP=1.2.3.4\r\nGame=cod4\r\n");
    home.write("Profiles/Beta.ini", "[Beta]\r\nIP=1.2.3.5\r\n");
    home.write("Profiles/Gamma.ini", "[Gamma]\r\nGame=cod7\r\n");
    // A file without the .ini ending must not become an entry, so the count below is three and not
    // four.
    home.write("Profiles/Other.txt", "not a profile");
    pageBackstageProfiles page;
    QCOMPARE(page.tvProfiles->topLevelItemCount(), 3);
    // The picture number is one above the entry in the game box where both can be seen: cod4 is
    // entry 4 and has picture 5, and Beta, with no Game line, counts as entry 0 and has picture 1.
    const int icons[] = {5, 1, 8};
    for (int i = 0; i < 3; ++i) {
        QTreeWidgetItem* item = page.tvProfiles->topLevelItem(i);
        QCOMPARE(item->childCount(), 0);
        QCOMPARE(item->data(0, Qt::UserRole).toInt(), icons[i]);
        QVERIFY(!item->icon(0).isNull());
    }
    QCOMPARE(page.tvProfiles->topLevelItem(0)->text(0), QString("Alpha"));
}

void tst_ProfilePage::clickLoadsTheStoredProfileIntoTheEditor() {
    Page t;
    // The values stand in the order address, port, password, admin name, game.
    QVERIFY(ProfileStore::Write("Alpha", {"127.0.0.1", "28960", "secret", "Max", "cod4"}));
    t.home.write("Profiles/Odd.ini", "[Odd]\r\nIP=1.1.1.1\r\nGame=quake\r\n");
    t.home.write("Profiles/NoGame.ini", "[NoGame]\r\nIP=1.1.1.2\r\n");
    // The page was built before these files were written, so the tree has to be filled again
    // before there is anything to click.
    t.page->Form_Load();
    QVERIFY(t.clickEntry("Alpha"));
    QCOMPARE(t.page->txtProfileName->text(), QString("Alpha"));
    QCOMPARE(t.page->txtIP->text(), QString("127.0.0.1"));
    QCOMPARE(t.page->txtPort->text(), QString("28960"));
    QCOMPARE(t.page->txtRconPassword->text(), QString("secret"));
    QCOMPARE(t.page->txtRconPassword->echoMode(), QLineEdit::Password);
    QCOMPARE(t.page->txtName->text(), QString("Max"));
    QCOMPARE(t.page->cbGame->currentText(), QString("Call of Duty 4"));
    QCOMPARE(t.page->lblProfileInfoTitle->text(), QString("Edit profile"));
    QVERIFY(!t.page->cmdAddSave->isVisible() && t.page->cmdEditSave->isVisible());

    // Unsaved edits give way to the stored values at the next click.
    t.type(t.page->txtIP, "9.9.9.9");
    // clickEntry() waits for this name to appear. Alpha is already loaded, so without clearing it
    // that condition would hold from the start and would say nothing about a second load.
    t.page->sEditProfile.clear();
    QVERIFY(t.clickEntry("Alpha"));
    QCOMPARE(t.page->txtIP->text(), QString("127.0.0.1"));

    QVERIFY(t.clickEntry("Odd"));
    // A game the page doesn't know ("quake") falls to entry 1, while a missing Game line gives
    // entry 0, no game. The two cases must stay apart, since only the second one stops a save.
    QCOMPARE(t.page->cbGame->currentIndex(), 1);
    QVERIFY(t.clickEntry("NoGame"));
    QCOMPARE(t.page->cbGame->currentIndex(), 0);
    // A profile without a game must get one before it can be saved.
    t.click(t.page->cmdEditSave);
    QVERIFY(isRed(t.page->cbGame));
    // The save was refused, so the page must still be editing NoGame and not have gone back to add
    // mode.
    QCOMPARE(t.page->sEditProfile, QString("NoGame"));
}

void tst_ProfilePage::emptyBoxesAndNoGameAreMarkedAndNothingIsWritten_data() {
    QTest::addColumn<QStringList>("values"); // name, address, port, password, admin
    QTest::addColumn<int>("game");
    // Holds the object names of the controls that must turn red. The test also checks that the
    // others stay plain. The first name in each list is the box that later gets a key.
    QTest::addColumn<QStringList>("marked");
    QTest::newRow("everything missing")
        << QStringList{"", "", "", "", ""} << 0
        << QStringList{"txtProfileName", "txtIP", "txtPort", "txtRconPassword", "txtName", "cbGame"};
    QTest::newRow("no game") << QStringList{"Alpha", "1.2.3.4", "28960", "pw", "Max"} << 0
                             << QStringList{"cbGame"};
    QTest::newRow("no port") << QStringList{"Alpha", "1.2.3.4", "", "pw", "Max"} << 4
                             << QStringList{"txtPort"};
    // A blank stays in the box when typed, but a name or password made of it alone counts as
    // missing.
    QTest::newRow("name of one blank")
        << QStringList{" ", "1.2.3.4", "28960", "pw", "Max"} << 4 << QStringList{"txtProfileName"};
    QTest::newRow("password of one blank")
        << QStringList{"Alpha", "1.2.3.4", "28960", " ", "Max"} << 2 << QStringList{"txtRconPassword"};
    QTest::newRow("no admin name and no game")
        << QStringList{"Alpha", "1.2.3.4", "28960", "pw", ""} << 0 << QStringList{"txtName", "cbGame"};
}

void tst_ProfilePage::emptyBoxesAndNoGameAreMarkedAndNothingIsWritten() {
    QFETCH(QStringList, values);
    QFETCH(int, game);
    QFETCH(QStringList, marked);
    Page t;
    t.fill(values[0], values[1], values[2], values[3], values[4], game);
    t.click(t.page->cmdAddSave);
    QWidget* controls[] = {t.page->txtProfileName,  t.page->txtIP,   t.page->txtPort,
                           t.page->txtRconPassword, t.page->txtName, t.page->cbGame};
    for (QWidget* w : controls)
        QVERIFY2(isRed(w) == marked.contains(w->objectName()), qPrintable(w->objectName()));
    QVERIFY(t.profileFolder().isEmpty());
    QVERIFY(t.page->lblStatus->text().isEmpty());
    QCOMPARE(t.page->txtProfileName->text(), values[0]); // the editor keeps what was typed
    QVERIFY(t.prompts.asked().isEmpty());

    // A key in a marked box clears only that box's mark.
    auto* first = qobject_cast<QLineEdit*>(t.page->findChild<QWidget*>(marked.first()));
    if (first) {
        // End moves the cursor and changes no text. The mark therefore has to go with the key
        // press itself, even though the box is still empty and would be marked again at the next
        // save.
        QTest::keyClick(first, Qt::Key_End);
        QVERIFY(!isRed(first));
        for (QWidget* w : controls)
            if (w != first) QCOMPARE(isRed(w), marked.contains(w->objectName()));
    }
    if (marked.contains("cbGame")) {
        t.chooseGame(3);
        QVERIFY(!isRed(t.page->cbGame));
    }
}

void tst_ProfilePage::keyFiltersDropWhatABoxDoesNotTake_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("name") << "txtProfileName"
                          << "My-Server_1.x!/\\"
                          << "MyServer1.x";
    // The letters, the blank and the colon are dropped, which leaves 1.23. The 3 after the colon
    // still lands here, because the keys are sent to this box wherever the focus is.
    QTest::newRow("address") << "txtIP"
                             << "1a.2:3 b"
                             << "1.23";
    QTest::newRow("port") << "txtPort"
                          << "28x9.6"
                          << "2896";
    // The sixth digit is dropped, so 289601 stays at 28960. The limit is on length, not value:
    // 99999 can still be typed.
    QTest::newRow("port of five digits at most") << "txtPort"
                                                 << "289601"
                                                 << "28960";
    QTest::newRow("password takes everything") << "txtRconPassword"
                                               << "a b/c:!"
                                               << "a b/c:!";
    QTest::newRow("admin name takes everything") << "txtName"
                                                 << "^1Max|"
                                                 << "^1Max|";
}

void tst_ProfilePage::keyFiltersDropWhatABoxDoesNotTake() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Page t;
    auto* edit = t.page->findChild<QLineEdit*>(box);
    QVERIFY(edit);
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), shown);
    // Backspace must get through a filter that drops characters, or a typing mistake could not be
    // corrected. For the port 2896 it leaves 289.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), shown.chopped(1));
}

void tst_ProfilePage::addressWithPortGoesIntoBothBoxes_data() {
    QTest::addColumn<QString>("oldPort");
    QTest::addColumn<QString>("typed");  // keys at the focus, starting in the address box
    QTest::addColumn<QString>("pasted"); // then pasted into the address box; empty: nothing
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("port");
    QTest::newRow("typed") << ""
                           << "127.0.0.1:28960"
                           << ""
                           << "127.0.0.1"
                           << "28960";
    // The old port is 1. If the page moved the focus without selecting the old text, the result
    // would be a mix such as 128960 cut to five digits.
    QTest::newRow("typed over a port") << "1"
                                       << "127.0.0.1:28960"
                                       << ""
                                       << "127.0.0.1"
                                       << "28960";
    QTest::newRow("colon only: the port box is next") << "28961"
                                                      << "10.0.0.1:"
                                                      << ""
                                                      << "10.0.0.1"
                                                      << "28961";
    QTest::newRow("pasted") << ""
                            << ""
                            << "10.0.0.2:28961"
                            << "10.0.0.2"
                            << "28961";
    QTest::newRow("pasted with blanks") << "5"
                                        << ""
                                        << " 10.0.0.3 : 28962 "
                                        << "10.0.0.3"
                                        << "28962";
    // Nothing follows the colon, so only the address is taken over and the 28960 already in the
    // port box must stay.
    QTest::newRow("pasted without a port keeps the port") << "28960"
                                                          << ""
                                                          << "10.0.0.4:"
                                                          << "10.0.0.4"
                                                          << "28960";
}

void tst_ProfilePage::addressWithPortGoesIntoBothBoxes() {
    QFETCH(QString, oldPort);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, address);
    QFETCH(QString, port);
    Page t;
    QCOMPARE(t.page->txtPort->placeholderText(), QString("Port"));
    t.type(t.page->txtPort, oldPort);
    t.page->txtIP->setFocus();
    // Each key goes where the focus is, as the admin's keyboard does.
    for (const QChar c : typed)
        QTest::keyClick(t.page->focusWidget(), c.toLatin1());
    if (!pasted.isEmpty()) {
        QApplication::clipboard()->setText(pasted);
        // Pasting by Ctrl+V runs the page's own paste handling; setText on the box would go past
        // it.
        QTest::keyClick(t.page->txtIP, Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(t.page->txtIP->text(), address);
    QCOMPARE(t.page->txtPort->text(), port);
    QCOMPARE(t.page->focusWidget(), t.page->txtPort);
    // Right after the move, what is typed replaces the port.
    if (typed.isEmpty() || typed.endsWith(u':')) {
        QTest::keyClicks(t.page->focusWidget(), "29000");
        QCOMPARE(t.page->txtPort->text(), QString("29000"));
        QCOMPARE(t.page->txtIP->text(), address);
    }
}

// A result belongs to the values that were tested. Each row does one thing that changes or leaves
// those values, and the picture and description must be gone afterwards. Only the actions with a
// message of their own leave text in the status line.
void tst_ProfilePage::testResultGoesWithWhatItTested_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("status"); // the status line afterwards
    QTest::newRow("address edited") << "address"
                                    << "";
    QTest::newRow("port edited") << "port"
                                 << "";
    QTest::newRow("password edited") << "password"
                                     << "";
    QTest::newRow("game chosen") << "game"
                                 << "";
    QTest::newRow("Add") << "add"
                         << "Alpha saved!";
    QTest::newRow("Save") << "save"
                          << "Alpha saved!";
    QTest::newRow("Cancel") << "cancel"
                            << "";
    QTest::newRow("Remove, answered No") << "remove"
                                         << "Removal of Alpha cancelled by user.";
    QTest::newRow("a profile loaded") << "load"
                                      << "";
    QTest::newRow("edited while the reply is on its way") << "late"
                                                          << "";
}

void tst_ProfilePage::testResultGoesWithWhatItTested() {
    QFETCH(QString, action);
    QFETCH(QString, status);
    Page t;
    FakeGameServer server;
    server.setWrongPasswordText("Bad rconpassword.\n");
    if (action == "late") {
        // Delayed replies now wait until advance() is called, so the test decides that the port is
        // edited before the answer leaves, whatever the speed of the machine.
        server.holdDelayedReplies();
        server.on("mapname", {FakeGameServer::Reply{"map: mp_crash\n", 100}});
    }
    QVERIFY(
        ProfileStore::Write("Alpha", {"127.0.0.1", QString::number(server.port()), "secret", "Max", "cod4"}));
    QVERIFY(ProfileStore::Write("Beta", {"127.0.0.2", "28960", "b", "Max", "cod2"}));
    t.page->Form_Load();
    // Save and Remove work on a stored profile, so Alpha is loaded by a click, which also selects
    // it in the tree. The other actions start from add mode with the same values typed in.
    if (action == "save" || action == "remove")
        QVERIFY(t.clickEntry("Alpha"));
    else
        t.fill("Alpha", "127.0.0.1", QString::number(server.port()), "secret", "Max", 4);
    // A wrong password gives a finished test with a picture and a description, so there is
    // something to clear. The late row keeps the right password, because its reply has to be one
    // that would show success if it were taken.
    if (action != "late") t.type(t.page->txtRconPassword, "wrong");
    t.click(t.page->cmdTestConnection);
    if (action == "late") {
        // The datagram must have reached the server before the port is edited, otherwise there
        // would be no reply on its way.
        QVERIFY(server.waitForDatagrams(1));
    } else {
        // State 0 is the closed socket. The page closes it on the first reply, so the result is
        // final from here on.
        QTRY_COMPARE(t.page->UDPClient->State(), 0);
        QCOMPARE(t.page->lblDescription->text(),
                 QString("Check the rconpassword, you entered the wrong password."));
    }
    // Holds for the late row too, without any reply, because the page shows failure from the
    // moment the test starts.
    QCOMPARE(t.page->imgConnectionColorKey, QString("FAIL"));

    if (action == "address") QTest::keyClick(t.page->txtIP, Qt::Key_Backspace);
    if (action == "port" || action == "late") QTest::keyClick(t.page->txtPort, Qt::Key_Backspace);
    if (action == "password") QTest::keyClicks(t.page->txtRconPassword, "x");
    if (action == "game") t.chooseGame(2);
    if (action == "add") t.click(t.page->cmdAddSave);
    if (action == "save") t.click(t.page->cmdEditSave);
    if (action == "cancel") t.click(t.page->cmdProfileCancel);
    if (action == "remove") {
        t.prompts.answer(Prompt::Answer::No);
        t.click(t.page->cmdRemove);
    }
    if (action == "load") QVERIFY(t.clickEntry("Beta"));
    if (action == "late") {
        server.advance(200); // the success leaves now, for the port no longer in the box
        QCOMPARE(server.repliesSent(), 1);
        // Gives the reply time to arrive and be handled. Without the wait the checks below would
        // pass simply because nothing had come in yet.
        QTest::qWait(100);
    }

    QCOMPARE(t.page->imgConnectionColorKey, QString());
    QVERIFY(t.page->imgConnectionColor->pixmap().isNull());
    QVERIFY(!t.page->lblDescription->isVisible());
    QCOMPARE(t.page->lblStatus->text(), status);
}

void tst_ProfilePage::savingUnderANewNameRenamesFileAndFolder() {
    Page t;
    QVERIFY(ProfileStore::Write("Alpha", {"127.0.0.1", "28960", "secret", "Max", "cod4"}));
    // The profile's own folder holds its log and has to move along with the .ini file, content
    // included.
    t.home.write("Profiles/Alpha/Logging.mdb", "history");
    // Zeta is the bystander: its file must come through the rename byte for byte, which is checked
    // below.
    t.home.write("Profiles/Zeta.ini", "[Zeta]\r\nIP=5.5.5.5\r\n");
    t.page->Form_Load();
    QVERIFY(t.clickEntry("Alpha"));
    t.type(t.page->txtProfileName, "Beta");
    t.type(t.page->txtIP, "10.0.0.1");
    t.click(t.page->cmdEditSave);
    QCOMPARE(t.page->lblStatus->text(), QString("Beta saved and renamed!"));
    QCOMPARE(t.profileFolder(), QStringList({"Beta", "Beta.ini", "Zeta.ini"}));
    QCOMPARE(t.home.read("Profiles/Beta/Logging.mdb"), QByteArray("history"));
    const QString file = t.home.file("Profiles/Beta.ini");
    QCOMPARE(modINIFile::ReadIniValue(file, "Beta", "IP"), QString("10.0.0.1"));
    // The renamed file gets a [Beta] section with the new values, and the old [Alpha] section
    // stays in it with the old address. A reader must therefore go by the section of the current
    // name and not take the first IP line it meets.
    QCOMPARE(modINIFile::ReadIniValue(file, "Alpha", "IP"), QString("127.0.0.1"));
    QCOMPARE(t.home.read("Profiles/Zeta.ini"), QByteArray("[Zeta]\r\nIP=5.5.5.5\r\n"));
    QVERIFY(t.page->sEditProfile.isEmpty());
    QVERIFY(t.entry("Beta") && !t.entry("Alpha"));

    // Saved under the loaded name: no rename.
    QVERIFY(t.clickEntry("Beta"));
    // The password has 39 characters, with digits and signs. It is stored in another form than
    // typed, so this checks that a long one comes back whole and not cut or altered.
    t.type(t.page->txtRconPassword, "abcdefghijklmnopqrstuvwxyz0123456789!#$");
    t.click(t.page->cmdEditSave);
    QCOMPARE(t.page->lblStatus->text(), QString("Beta saved!"));
    QVERIFY(t.clickEntry("Beta"));
    QCOMPARE(t.page->txtRconPassword->text(), QString("abcdefghijklmnopqrstuvwxyz0123456789!#$"));
    QVERIFY(t.prompts.asked().isEmpty());
}

void tst_ProfilePage::renameOntoAnotherProfileIsRefused() {
    Page t;
    QVERIFY(ProfileStore::Write("Alpha", {"1.1.1.1", "1", "a", "Max", "cod4"}));
    QVERIFY(ProfileStore::Write("Beta", {"2.2.2.2", "2", "b", "Max", "cod2"}));
    t.page->Form_Load();
    QVERIFY(t.clickEntry("Alpha"));
    t.type(t.page->txtProfileName, "Beta");
    // The message box opens inside the click below, so its answer has to be waiting before that.
    t.prompts.answer(Prompt::Answer::Ok);
    t.click(t.page->cmdEditSave);
    QCOMPARE(t.prompts.asked().size(), 1);
    QCOMPARE(t.prompts.last().text, QString("A profile named ''Beta'' already exists."));
    // Both files must still have their own address: the refusal has to come before anything is
    // written or moved.
    QCOMPARE(ProfileStore::Read("Beta").ip, QString("2.2.2.2"));
    QCOMPARE(ProfileStore::Read("Alpha").ip, QString("1.1.1.1"));
    QCOMPARE(t.page->sEditProfile, QString("Alpha")); // still editing
    QVERIFY(t.page->cmdEditSave->isVisible());
}

void tst_ProfilePage::renameOfAnOpenProfileIsRefused() {
    Page t;
    QVERIFY(ProfileStore::Write("Alpha", {"1.1.1.1", "1", "a", "Max", "cod4"}));
    t.page->Form_Load();
    // An open server window goes on using the profile's file and folder under the old name, so the
    // rename has to be refused for as long as it is open.
    QVERIFY(modProfiles::OpenProfile("Alpha"));
    QVERIFY(t.clickEntry("Alpha"));
    t.type(t.page->txtProfileName, "Beta");
    t.prompts.answer(Prompt::Answer::Ok);
    t.click(t.page->cmdEditSave);
    QCOMPARE(t.prompts.asked().size(), 1);
    QVERIFY(t.prompts.last().text.contains("is open in a server window"));
    QVERIFY(QFileInfo::exists(t.home.file("Profiles/Alpha.ini")));
    // Write() makes only the .ini file; the folder came with opening the profile. It must still be
    // under the old name, so neither half of the rename may have happened.
    QVERIFY(QFileInfo::exists(t.home.file("Profiles/Alpha")));
    QVERIFY(!QFileInfo::exists(t.home.file("Profiles/Beta.ini")));
}

// A profile's name becomes both a file name and a folder name under Profiles. The folder for ".."
// would be the program folder itself, and "../Evil" would put Evil.ini there. Periods pass the key
// filter, so the first two names can even be typed.
void tst_ProfilePage::namesOutsideTheProfilesFolderAreRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("period") << ".";
    QTest::newRow("two periods") << "..";
    QTest::newRow("pasted slash") << "a/b";
    QTest::newRow("pasted parent folder") << "../Evil";
}

void tst_ProfilePage::namesOutsideTheProfilesFolderAreRefused() {
    QFETCH(QString, name);
    Page t;
    t.fill("x", "1.2.3.4", "28960", "pw", "Max", 4);
    t.page->txtProfileName->setText(name); // as pasted: the key filter never sees it
    t.prompts.answer(Prompt::Answer::Ok);
    t.click(t.page->cmdAddSave);
    QCOMPARE(t.prompts.asked().size(), 1);
    QVERIFY(t.prompts.last().text.contains("cannot be used"));
    QCOMPARE(t.prompts.last().icon, Prompt::Icon::Critical);
    QVERIFY(t.profileFolder().isEmpty());
    // An empty Profiles folder isn't enough, since these names could lead one level up. So the
    // program folder is looked at too.
    QVERIFY(!QFileInfo::exists(t.home.file("Profiles.ini")));
    QVERIFY(!QFileInfo::exists(t.home.file("Evil.ini")));
    QVERIFY(t.page->lblStatus->text().isEmpty());
}

void tst_ProfilePage::cancelEmptiesTheEditor() {
    Page t;
    QVERIFY(ProfileStore::Write("Alpha", {"1.1.1.1", "1", "a", "Max", "cod4"}));
    t.page->Form_Load();
    QVERIFY(t.clickEntry("Alpha"));
    t.click(t.page->cmdProfileCancel);
    QVERIFY(t.page->txtProfileName->text().isEmpty());
    // Cancel must drop the name of the loaded profile as well as the text in the boxes, and it
    // does so without a message in the status line.
    QVERIFY(t.page->sEditProfile.isEmpty());
    QCOMPARE(t.page->lblProfileInfoTitle->text(), QString("Add profile"));
    QVERIFY(t.page->lblStatus->text().isEmpty());
}

void tst_ProfilePage::removeAsksAndDeletesOnlyTheProfilesOwnFiles() {
    Page t;
    QVERIFY(ProfileStore::Write("Beta", {"1.1.1.1", "1", "a", "Max", "cod4"}));
    // Betamax begins with the name of the profile that is removed, so a deletion that went by the
    // start of the name would take it as well.
    QVERIFY(ProfileStore::Write("Betamax", {"1.1.1.1", "1", "a", "Max", "cod4"}));
    // Creates the folders a profile normally has, among them FormData, which must exist before the
    // link below can be made in it.
    modProfiles::ProvisionProfileFolder(t.home.file("Profiles/Beta"));
    t.home.write("Profiles/Beta/PB Screenshots/shot.png", "png");
    t.home.write("Outside/keep.txt", "keep");
    // The link points to a folder outside the profile. Deleting has to remove the link itself and
    // not follow it, or keep.txt would be lost with the profile.
    QVERIFY(QFile::link(t.home.file("Outside"), t.home.file("Profiles/Beta/FormData/link")));
    t.page->Form_Load();
    QVERIFY(t.clickEntry("Beta"));
    t.prompts.answer(Prompt::Answer::Yes);
    t.click(t.page->cmdRemove);
    QCOMPARE(t.prompts.asked().size(), 1);
    // No is the default button, so a hasty Enter doesn't delete the profile.
    QCOMPARE(t.prompts.last().defaultAnswer, std::optional<Prompt::Answer>(Prompt::Answer::No));
    QCOMPARE(t.prompts.last().title, QString("Are you sure?"));
    QCOMPARE(t.prompts.last().text, QString("Are you sure you want to delete ''Beta''?"));
    QCOMPARE(t.prompts.last().buttons, Prompt::Buttons::YesNo);
    // Beta.ini and the whole Beta folder are gone, with the picture and the link in it, and
    // nothing else is.
    QCOMPARE(t.profileFolder(), QStringList{"Betamax.ini"});
    QCOMPARE(t.home.read("Outside/keep.txt"), QByteArray("keep"));
    QCOMPARE(t.page->lblStatus->text(), QString("Beta removed!"));
    QVERIFY(t.page->sEditProfile.isEmpty());
    QVERIFY(!t.entry("Beta") && t.entry("Betamax"));
}

void tst_ProfilePage::removeAnsweredNoDeletesNothing() {
    Page t;
    QVERIFY(ProfileStore::Write("Alpha", {"1.1.1.1", "1", "a", "Max", "cod4"}));
    QVERIFY(ProfileStore::Write("Beta", {"1.1.1.1", "1", "a", "Max", "cod4"}));
    t.page->Form_Load();
    QVERIFY(t.clickEntry("Alpha"));
    // The keyboard moves the selection without loading.
    t.page->tvProfiles->setFocus();
    // Now Alpha is in the editor while Beta is selected in the tree. Remove goes by the selection,
    // so it must ask about Beta.
    QTest::keyClick(t.page->tvProfiles, Qt::Key_Down);
    QCOMPARE(t.page->tvProfiles->selectedItems().value(0)->text(0), QString("Beta"));
    t.prompts.answer(Prompt::Answer::No);
    t.click(t.page->cmdRemove);
    QCOMPARE(t.prompts.last().text, QString("Are you sure you want to delete ''Beta''?"));
    QCOMPARE(t.page->lblStatus->text(), QString("Removal of Beta cancelled by user."));
    QCOMPARE(t.profileFolder(), QStringList({"Alpha.ini", "Beta.ini"}));
    // The answer No must leave the editor alone, so Alpha stays loaded.
    QCOMPARE(t.page->sEditProfile, QString("Alpha"));
    QCOMPARE(t.page->txtProfileName->text(), QString("Alpha"));

    // Nothing selected: nothing asked.
    t.page->tvProfiles->clearSelection();
    t.click(t.page->cmdRemove);
    // Still the one prompt from before: with no selection the button does nothing, even though
    // Alpha is loaded in the editor.
    QCOMPARE(t.prompts.asked().size(), 1);
}

void tst_ProfilePage::statusClearsAfterThreeSeconds() {
    Page t;
    t.fill("Alpha", "1.2.3.4", "28960", "pw", "Max", 1);
    t.click(t.page->cmdAddSave);
    QCOMPARE(t.page->lblStatus->text(), QString("Alpha saved!"));
    // The text must still be there after two of the three seconds. The wait after that allows four
    // more, so a slow machine doesn't fail the test.
    QTest::qWait(2000);
    QCOMPARE(t.page->lblStatus->text(), QString("Alpha saved!"));
    QTRY_VERIFY_WITH_TIMEOUT(t.page->lblStatus->text().isEmpty(), 4000);
    // The timer must not go on running once the text is gone, or it could cut short a later
    // message.
    QVERIFY(!t.page->tmrStatus.isActive());
}

void tst_ProfilePage::connectionTestSendsTheGamesDatagram_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<QByteArray>("datagram");
    // The length is given because the fifth byte is zero and would end a C string there. Four
    // header bytes, the zero and the 14 characters of "secret mapname" make 19.
    QTest::newRow("Black Ops") << 7 << QByteArray("\xFF\xFF\xFF\xFF\x00secret mapname", 19);
    QTest::newRow("Call of Duty 4") << 4 << QByteArray("\xFF\xFF\xFF\xFFrcon secret mapname");
    // Without a game the page sends the same form as for Call of Duty 4, so a connection can be
    // tested before a game is chosen.
    QTest::newRow("no game chosen") << 0 << QByteArray("\xFF\xFF\xFF\xFFrcon secret mapname");
}

void tst_ProfilePage::connectionTestSendsTheGamesDatagram() {
    QFETCH(int, game);
    QFETCH(QByteArray, datagram);
    Page t;
    FakeGameServer server;
    // The profile name and the admin name stay empty: a connection test must not ask for them.
    t.fill("", "127.0.0.1", QString::number(server.port()), "secret", "", game);
    t.click(t.page->cmdTestConnection);
    QVERIFY(server.waitForDatagrams(1));
    // One click sends one datagram, with no second one as a retry while the first is unanswered.
    QCOMPARE(server.received().size(), 1);
    QCOMPARE(server.received().first().bytes, datagram);
    QVERIFY(t.profileFolder().isEmpty()); // the test writes nothing
}

void tst_ProfilePage::connectionTestJudgesTheReply_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("flagged");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("picture");
    QTest::newRow("right password") << "secret" << false << QByteArray("map: mp_crash\n")
                                    << "Connection success!"
                                    << ""
                                    << "SUCCESS";
    QTest::newRow("right password, flagged header")
        << "secret" << true << QByteArray("map: mp_crash\n") << "Connection success!"
        << ""
        << "SUCCESS";
    // The reply column is empty because it isn't used here: "guess" isn't the server's password,
    // so it answers with the refusal text set in the test.
    QTest::newRow("wrong password") << "guess" << false << QByteArray() << "Connection failed!"
                                    << "Check the rconpassword, you entered the wrong password."
                                    << "FAIL";
    // An answer that has a header but no text counts as a failure. Its description says
    // "possibly", while the one shown before any answer says "probably", so the check can tell
    // that the empty reply was really judged.
    QTest::newRow("header and nothing else")
        << "secret" << true << QByteArray() << "Connection failed!"
        << "Check the IP and port, you possibly entered an invalid IP/port combination."
        << "FAIL";
}

void tst_ProfilePage::connectionTestJudgesTheReply() {
    QFETCH(QString, password);
    QFETCH(bool, flagged);
    QFETCH(QByteArray, reply);
    QFETCH(QString, status);
    QFETCH(QString, description);
    QFETCH(QString, picture);
    Page t;
    FakeGameServer server;
    server.setWrongPasswordText("Invalid password.\n");
    // The 150 ms delay leaves time to check what the page shows before the answer arrives.
    server.on("mapname", {FakeGameServer::Reply{reply, 150, flagged}});
    t.fill("", "127.0.0.1", QString::number(server.port()), password, "", 4);
    t.click(t.page->cmdTestConnection);
    // Until an answer comes, the failure stands.
    QCOMPARE(t.page->lblStatus->text(), QString("Connection failed!"));
    QCOMPARE(t.page->lblDescription->text(),
             QString("Check the IP and port, you probably entered an invalid IP/port combination."));
    QVERIFY(t.page->lblStatus->isVisible() && t.page->lblDescription->isVisible());
    QTRY_COMPARE(t.page->UDPClient->State(), 0); // the first reply closes the test socket
    QCOMPARE(t.page->lblStatus->text(), status);
    QCOMPARE(t.page->imgConnectionColorKey, picture);
    QVERIFY(t.page->lblStatus->isVisible());
    // A success has no description, and its label must then be hidden, not just left with the old
    // failure text.
    QCOMPARE(t.page->lblDescription->isVisible(), !description.isEmpty());
    if (!description.isEmpty()) QCOMPARE(t.page->lblDescription->text(), description);

    // Loading a profile empties the result.
    QVERIFY(ProfileStore::Write("Alpha", {"1.1.1.1", "1", "a", "Max", "cod4"}));
    t.page->Form_Load();
    QVERIFY(t.clickEntry("Alpha"));
    QVERIFY(t.page->lblStatus->text().isEmpty());
    QVERIFY(t.page->imgConnectionColorKey.isEmpty());
}

void tst_ProfilePage::connectionTestNeverCallsARefusalSuccess_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("description");
    const QString wrong = "Check the rconpassword, you entered the wrong password.";
    const QString none = "The server has no rconpassword set.";
    const struct {
        const char* text;
        bool wrongPassword;
    } refusals[] = {{"Bad rconpassword.", true},
                    {"Invalid password.", true},
                    {"Bad rcon", true},
                    {"No rconpassword set on the server.", false},
                    {"No rconpassword set on server or password is shorter than 8 characters.", false},
                    {"The server must set 'rcon_password' for clients to use 'rcon'.", false}};
    // Each text runs twice, with and without a line end, which makes twelve rows from six texts.
    // Recognising a refusal must not depend on the trailing line feed.
    for (const auto& r : refusals) {
        QTest::addRow("%s with line end", r.text) << QByteArray(r.text) + "\n"
                                                  << (r.wrongPassword ? wrong : none);
        QTest::addRow("%s without line end", r.text)
            << QByteArray(r.text) << (r.wrongPassword ? wrong : none);
    }
}

void tst_ProfilePage::connectionTestNeverCallsARefusalSuccess() {
    QFETCH(QByteArray, reply);
    QFETCH(QString, description);
    Page t;
    FakeGameServer server;
    // The password is the right one here, and the refusal comes as the plain answer to the
    // command. The page can therefore tell only from the text of the reply that this is no
    // success.
    server.on("mapname", reply);
    t.fill("", "127.0.0.1", QString::number(server.port()), "secret", "", 4);
    t.click(t.page->cmdTestConnection);
    QTRY_COMPARE(t.page->UDPClient->State(), 0);
    QCOMPARE(t.page->lblStatus->text(), QString("Connection failed!"));
    QCOMPARE(t.page->imgConnectionColorKey, QString("FAIL"));
    QCOMPARE(t.page->lblDescription->text(), description);
    QVERIFY(t.page->lblDescription->isVisible());
}

void tst_ProfilePage::connectionTestWithoutServerShowsFailure() {
    Page t;
    quint16 port = 0;
    {
        // The server is created just to get a free port number. It closes at the end of the block,
        // so nothing listens on that port when the test is sent.
        FakeGameServer gone;
        port = gone.port();
    }
    t.fill("", "127.0.0.1", QString::number(port), "secret", "", 4);
    t.click(t.page->cmdTestConnection);
    // Gives the system time to report that the port is closed. Such a report must not change the
    // result or the text already shown.
    QTest::qWait(600);
    QCOMPARE(t.page->lblStatus->text(), QString("Connection failed!"));
    QCOMPARE(t.page->lblDescription->text(),
             QString("Check the IP and port, you probably entered an invalid IP/port combination."));
    QCOMPARE(t.page->imgConnectionColorKey, QString("FAIL"));

    // A port that is no port number fails the same way, at once.
    t.type(t.page->txtPort, "99999");
    t.click(t.page->cmdTestConnection);
    QCOMPARE(t.page->lblStatus->text(), QString("Connection failed!"));
    QVERIFY(t.page->lblDescription->isVisible());
}

void tst_ProfilePage::connectionTestIgnoresOtherSenders() {
    Page t;
    FakeGameServer server; // it answers nothing
    t.fill("", "127.0.0.1", QString::number(server.port()), "secret", "", 4);
    t.click(t.page->cmdTestConnection);
    QVERIFY(server.waitForDatagrams(1));
    QUdpSocket stranger;
    // Port 0 lets the system pick a free port, which differs from the server's. The address is the
    // same, so only the port shows that the datagram comes from someone else.
    QVERIFY(stranger.bind(QHostAddress::LocalHost, 0));
    // The datagram goes straight to the local port of the test socket and has the form of a print
    // reply with harmless text, so its content gives the page no reason to refuse it.
    stranger.writeDatagram(QByteArray("\xFF\xFF\xFF\xFFprint\nhello\n"), QHostAddress::LocalHost,
                           t.page->UDPClient->BoundPort());
    QTest::qWait(400);
    QCOMPARE(t.page->lblStatus->text(), QString("Connection failed!"));
    QCOMPARE(t.page->imgConnectionColorKey, QString("FAIL"));
}

void tst_ProfilePage::connectionTestNeedsAddressPortAndPassword() {
    Page t;
    FakeGameServer server;
    t.fill("", "127.0.0.1", "", "", "", 4);
    t.click(t.page->cmdTestConnection);
    QVERIFY(isRed(t.page->txtPort) && isRed(t.page->txtRconPassword));
    // The profile name and the admin name are empty too but stay unmarked, because only a save
    // needs them.
    QVERIFY(!isRed(t.page->txtIP) && !isRed(t.page->txtProfileName) && !isRed(t.page->txtName));
    QVERIFY(!t.page->lblStatus->isVisible() && !t.page->lblDescription->isVisible());
    // Waits before looking, since a datagram sent by mistake would need a moment to arrive.
    QTest::qWait(200);
    QVERIFY(server.received().isEmpty());
}

void tst_ProfilePage::doubleClickOpensTheProfileOnce() {
    Page t;
    QVERIFY(ProfileStore::Write("Alpha", {"127.0.0.1", "28960", "secret", "Max", "cod4"}));
    t.page->Form_Load();
    QList<frmMainSub*> opened;
    connect(t.page, &pageBackstageProfiles::profileOpened, this,
            [&](const ServerWindow& w) { opened << HubOf(w); });
    QTreeWidgetItem* item = t.entry("Alpha");
    // A real double click arrives as a click followed by a double click. The first one starts the
    // delayed load into the editor, and together they must still open one window only.
    QTest::mouseClick(t.page->tvProfiles->viewport(), Qt::LeftButton, {}, t.where(item));
    QTest::mouseDClick(t.page->tvProfiles->viewport(), Qt::LeftButton, {}, t.where(item));
    QTRY_COMPARE(t.main.ServerWindows().size(), 1);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first()->windowTitle(), QString("Alpha"));
    QCOMPARE(FieldsOf(opened.first()).txtServerRCON->text(), QString("secret"));

    t.prompts.answer(Prompt::Answer::Ok);
    // Uses the same item pointer as before, so the tree must not have been filled again when the
    // profile was opened.
    QTest::mouseDClick(t.page->tvProfiles->viewport(), Qt::LeftButton, {}, t.where(item));
    QTRY_COMPARE(t.prompts.asked().size(), 1);
    QCOMPARE(t.prompts.last().text, QString("This profile is already open."));
    // The second double click ends in the message, and no second window is opened.
    QCOMPARE(t.main.ServerWindows().size(), 1);
}

void tst_ProfilePage::layoutFollowsThePageHeight() {
    Page t;
    // 5000 twips: the tree 3100 high, the result picture at 4170, the divider 4050 high.
    const double twip = 1.0 / 15;
    // 5000 / 15 is cut to 333 pixels, or 4995 twips. That and the rounding of each position are
    // why the checks allow two pixels.
    t.page->resize(900, 5000 / 15);
    t.page->Form_Resize();
    // The tree is 1900 twips lower than the page: 3100 at 5000 and, further down, 7100 at 9000.
    // The position is taken with mapTo where it matters, as a widget may sit inside another frame.
    QVERIFY(qAbs(t.page->tvProfiles->height() - 3100 * twip) <= 2);
    QVERIFY(qAbs(t.page->imgConnectionColor->mapTo(t.page, QPoint(0, 0)).y() - 4170 * twip) <= 2);
    QVERIFY(qAbs(t.page->lblBackstageSeparator4->height() - 4050 * twip) <= 2);
    // The top of the tree and the left edge of the editor are fixed distances: 840 twips are 56
    // pixels and 6360 are 424.
    QVERIFY(qAbs(t.page->tvProfiles->mapTo(t.page, QPoint(0, 0)).y() - 840 * twip) <= 2);
    QVERIFY(qAbs(t.page->frameProfileInfo->mapTo(t.page, QPoint(0, 0)).x() - 6360 * twip) <= 2);
    t.page->resize(900, 9000 / 15);
    t.page->Form_Resize();
    QVERIFY(qAbs(t.page->tvProfiles->height() - 7100 * twip) <= 2);
}

void tst_ProfilePage::boxesAndMarksShowInsideTheBackstageInEveryLook() {
    // The page as the admin meets it: inside the backstage, under its looks.
    TestHome home;
    PromptScript prompts;
    frmMain main;
    main.show();
    main.MDIForm_Load();
    RibbonBar* bar = main.GetRibbonBar();
    bar->backstage()->openView();
    // The main window has a page of its own inside the backstage, and that one is tested, so the
    // Page helper with its separate page would be wrong here.
    auto* page = main.findChild<pageBackstageProfiles*>();
    QVERIFY(page);
    QTRY_VERIFY(page->isVisible());
    // Takes the colour from the middle of the drawn widget, which shows what the admin sees even
    // when a look paints over the palette. The middle suits empty boxes, where no typed text is in
    // the way.
    auto centre = [](QWidget* w) {
        const QImage image = w->grab().toImage();
        return QColor(image.pixel(image.width() / 2, image.height() / 2));
    };
    const QList<QLineEdit*> boxes{page->txtProfileName, page->txtIP, page->txtPort, page->txtRconPassword,
                                  page->txtName};
    for (int look : {20071, 20072, 20073, 20074, 20081, 20082, 20083, 20091}) {
        bar->trigger(look);
        // Lets the pending style and layout changes take effect before the boxes are measured and
        // drawn.
        QApplication::processEvents();
        for (QLineEdit* box : boxes) {
            QVERIFY(box->hasFrame());
            QVERIFY2(box->isVisible() && box->width() > 20, qPrintable(box->objectName()));
        }
        // The five boxes are empty at this point in each round, so one click on Add marks them all
        // and writes nothing.
        QTest::mouseClick(page->cmdAddSave, Qt::LeftButton);
        for (QLineEdit* box : boxes) {
            const QColor shown = centre(box);
            QVERIFY2(
                shown.red() > 150 && shown.green() < 60 && shown.blue() < 60,
                qPrintable(QString("%1 in look %2: %3").arg(box->objectName()).arg(look).arg(shown.name())));
        }
        // Typing takes the mark away: the box is light again.
        QTest::keyClick(page->txtName, Qt::Key_A);
        // The red mark has a lightness of only 96, halfway between its highest and lowest
        // component, so a box that stayed red can't reach 150.
        QVERIFY(centre(page->txtName).lightness() > 150);
        // Takes the typed letter out again, so that Add finds this box empty and marks it in the
        // next look.
        page->txtName->clear();
    }
}

// Supplies main() with the QApplication that widgets need. The moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_ProfilePage)
#include "tst_ProfilePage.moc"
