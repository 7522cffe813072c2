// The lists of the chat settings dialogs as an admin edits them: the word
// lists of ICList.mdb with their import, the warning counts that Clear
// empties, the call-admin words and info triggers of the profile, the
// remote-control users and the bind list; and the game-log twin of the
// dialog with its own keys, rights and lock.
#include "ChatWindow.h"
#include "chat/ChatListStore.h"
#include "chat/ChatSettingsLists.h"
#include "chat/frmSettingsIngameChat.h"
#include "chat/frmSettingsLog.h"
#include "core/DialogRegistry.h"
#include "platform/App.h"
#include "platform/Database.h"
#include "platform/Sound.h"
#include "shell/frmMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using Prompt::Answer;

namespace {

// The word lists as the program makes them at start.
QString icList() {
    const QString file = App::File("ICList.mdb");
    // Only a missing file is made, so later calls keep the words a test has added; the tests call
    // this again just to get the path.
    if (!QFile::exists(file)) Database::CreateFromTemplate("ICList.mdb", file);
    return file;
}

// Reads the table through the store in its row order. A table with a second column gives
// "first=second", one without gives the bare word. A failed read gives an empty list, so an empty
// result alone does not prove that the database exists.
QStringList words(const ChatListStore::Table& table, const QString& file) {
    QStringList out;
    for (const ChatListStore::Row& r : ChatListStore::Rows(file, table).value_or(QList<ChatListStore::Row>{}))
        out << (table.second ? r.first + "=" + r.second : r.first);
    return out;
}

QStringList shown(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Uses the same "first=second" form as words(), so a view can be compared directly with its table.
// Columns after the second are not looked at.
QStringList shown(const QTreeWidget* view) {
    QStringList out;
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        out << view->topLevelItem(i)->text(0) + "=" + view->topLevelItem(i)->text(1);
    return out;
}

// The match is exact and minds capitals: "admin" does not find "Admin". Of several equal rows the
// first becomes current. A failed check returns from this helper only; the calling test goes on.
void select(QListWidget* list, const QString& text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    list->setCurrentItem(found.first());
}

// Takes a row number because the info trigger test has two rows with the same text, which a search
// by text could not tell apart.
void select(QTreeWidget* view, int row) {
    view->setCurrentItem(view->topLevelItem(row));
}

// A connected window with the profile's chat databases made.
struct ListsWindow : ChatWindow {
    // Being a member of the derived struct, the dialog is destroyed before the window in the base
    // that it is bound to.
    std::unique_ptr<frmSettingsIngameChat> dialog;
    ListsWindow() {
        // The word database and the profile's Chat folder must be there before the dialog is built
        // on them.
        icList();
        QDir().mkpath(chatFile(""));
        dialog.reset(new frmSettingsIngameChat(ServerWindows::Of(window)));
        dialog->show();
    }
    QString caList() const { return chatFile("CAList.mdb"); }
    QString siList() const { return chatFile("SIList.mdb"); }
    QString warns() const { return chatFile("PlayerWarns.mdb"); }
    // Sends a simulated mouse click instead of calling the handler, so a disabled button would not
    // react and the test would notice.
    void click(QPushButton* button) const { QTest::mouseClick(button, Qt::LeftButton); }
};

} // namespace

// QtTest runs each private slot as a test, once for each row of the slot of the same name ending
// in _data, and cleanup() after every run. Each test builds its own window and dialog, so no test
// needs another to have run first.
class tst_ChatSettingsLists : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void wordLists_data();
    void wordLists();
    void importOldWordFile_data();
    void importOldWordFile();
    void clearWarnings_data();
    void clearWarnings();
    void callAdminWords();
    void infoTriggers();
    void usersAndBinds();
    void editorsActOnTheBoundWindow();
    void gameLogThroughTheRibbon();
    void gameLogStoresItsKeys();
    void gameLogRefusals();
    void gameLogRights_data();
    void gameLogRights();
    void gameLogLock();
    void gameLogCallAdmin();
};

// Runs when the test's locals are already gone. Deleting a null instance does nothing. The sound
// player is reset because gameLogCallAdmin() installs a lambda that refers to one of its local
// lists; left in place, it would outlive that list.
void tst_ChatSettingsLists::cleanup() {
    delete frmSettingsIngameChat::Instance();
    Sound::SetPlayer({});
}

void tst_ChatSettingsLists::wordLists_data() {
    QTest::addColumn<bool>("advertising");
    QTest::newRow("bad words") << false;
    QTest::newRow("advertising") << true;
}

// Takes the same steps for both word lists; the row only picks the table, list and buttons. After
// each change the table is read back from ICList.mdb, so the test checks what is stored and not
// just what the dialog shows.
void tst_ChatSettingsLists::wordLists() {
    QFETCH(bool, advertising);
    ListsWindow f;
    PromptScript prompts;
    const auto& table = advertising ? ChatListStore::AdvertisingWords : ChatListStore::BadWords;
    frmSettingsIngameChat* d = f.dialog.get();
    QListWidget* list = advertising ? d->lstIngameChatAdvertising : d->lstIngameChatBadWords;
    QPushButton* add = advertising ? d->cmdIngameChatAdvertisingAdd : d->cmdIngameChatBadWordsAdd;
    QPushButton* remove = advertising ? d->cmdIngameChatAdvertisingRemove : d->cmdIngameChatBadWordsRemove;
    d->tsIngameChat->setCurrentIndex(1);
    d->tsWarnKick->setCurrentIndex(advertising ? 1 : 0);
    // The template may bring words of its own, so every expected list below starts with these
    // rather than from nothing.
    const QStringList before = words(table, icList());

    // A repeated word, an apostrophe and a text of three spaces are each stored as typed: Add
    // neither trims nor looks for duplicates.
    for (const char* typed : {"idiot", "idiot", "it's", "   "})
        prompts.answerText(typed);
    prompts.cancel().answerText("");
    // Six clicks use up the four words, the cancelled question and the empty answer. The last two
    // store nothing, so four rows are added.
    for (int i = 0; i < 6; ++i)
        f.click(add);
    QCOMPARE(prompts.asked().first().kind, Prompt::Kind::Input);
    QCOMPARE(prompts.asked().first().text,
             QString(advertising ? "Enter advertisement text." : "Enter a bad word."));
    QCOMPARE(prompts.asked().first().title, QString("CoD Vantor"));
    QCOMPARE(words(table, icList()), (before + QStringList{"idiot", "idiot", "it's", "   "}));
    QCOMPARE(shown(list), words(table, icList()));

    // Nothing selected: nothing goes.
    list->setCurrentRow(-1);
    // A list widget keeps its current item apart from its selection, so both are cleared before
    // Remove is tried.
    list->clearSelection();
    f.click(remove);
    QCOMPARE(words(table, icList()).size(), before.size() + 4);
    // One Remove takes one of two; capitals find the small letters.
    Database::Exec(icList(), QString("INSERT INTO %1 (Words) VALUES ('IDIOT')").arg(table.name));
    // The row above went into the database past the dialog, so the lists are loaded again;
    // otherwise "IDIOT" could not be selected.
    d->Lists()->LoadBadWordsList();
    d->Lists()->LoadAdvertisingList();
    // The added rows are now idiot, idiot, it's, three spaces, IDIOT. Though the last is selected,
    // Remove takes the first that matches without regard to case, so one "idiot" goes and "IDIOT"
    // stays.
    select(list, "IDIOT");
    f.click(remove);
    QCOMPARE(words(table, icList()), (before + QStringList{"idiot", "it's", "   ", "IDIOT"}));
    // The apostrophe must reach the delete as part of the word and not end a quoted SQL text.
    select(list, "it's");
    f.click(remove);
    QCOMPARE(words(table, icList()), (before + QStringList{"idiot", "   ", "IDIOT"}));
    QCOMPARE(shown(list), words(table, icList()));
}

void tst_ChatSettingsLists::importOldWordFile_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("added");
    // A comma parts two words on a line, but inside quotes it belongs to the word: the three lines
    // give four words, "a,b" being one of them.
    QTest::newRow("words, commas and quotes") << QByteArray("idiot,noob\r\n\"a,b\"\r\nmoron\r\n")
                                              << Answer::Yes << QStringList{"idiot", "noob", "a,b", "moron"};
    // An empty file is no error: the import still ends in its message, with 0 items.
    QTest::newRow("empty file") << QByteArray() << Answer::Yes << QStringList{};
    QTest::newRow("No") << QByteArray("idiot\r\n") << Answer::No << QStringList{};
}

void tst_ChatSettingsLists::importOldWordFile() {
    QFETCH(QByteArray, content);
    QFETCH(Answer, answer);
    QFETCH(QStringList, added);
    ListsWindow f;
    f.home.write("old/Badwords.codvn", content);
    const QString path = f.home.file("old/Badwords.codvn");
    const QStringList before = words(ChatListStore::BadWords, icList());
    PromptScript prompts;
    prompts.answerText(path).answer(answer);
    // Only an import that runs ends in a result box, so a third answer is queued for Yes alone.
    // That makes three prompts for Yes and two for No.
    if (answer == Answer::Yes) prompts.answer(Answer::Ok);
    f.dialog->tsIngameChat->setCurrentIndex(1);
    f.click(f.dialog->cmdImportBW);
    QCOMPARE(prompts.asked().at(0).kind, Prompt::Kind::OpenFile);
    QCOMPARE(prompts.asked().at(0).filter, QString("Badwords file (Badwords.codvn)"));
    QCOMPARE(prompts.asked().at(1).text, "Are you sure you want to import " + path + "?");
    QCOMPARE(prompts.asked().at(1).icon, Prompt::Icon::Warning);
    QCOMPARE(prompts.asked().at(1).buttons, Prompt::Buttons::YesNo);
    // Enter and Escape import nothing.
    QVERIFY(prompts.asked().at(1).defaultAnswer == Prompt::Answer::No);
    if (answer == Answer::Yes) {
        QCOMPARE(prompts.last().text,
                 QString("Finished importing %1.\r\n%2 items imported.").arg(path).arg(added.size()));
        QCOMPARE(prompts.last().icon, Prompt::Icon::Information);
    }
    QCOMPARE(prompts.asked().size(), answer == Answer::Yes ? 3 : 2);
    // Imported words follow the existing ones in the order of the file, and the list on the page
    // shows them without being reopened.
    QCOMPARE(words(ChatListStore::BadWords, icList()), before + added);
    QCOMPARE(shown(f.dialog->lstIngameChatBadWords), before + added);
}

void tst_ChatSettingsLists::clearWarnings_data() {
    QTest::addColumn<bool>("advertising");
    QTest::addColumn<bool>("broken");
    QTest::newRow("bad words") << false << false;
    QTest::newRow("advertising") << true << false;
    QTest::newRow("no database") << false << true;
}

// Each Clear button must empty its own table in the bound profile's database and nothing else. The
// row without a database uses the bad words button and expects the error box.
void tst_ChatSettingsLists::clearWarnings() {
    QFETCH(bool, advertising);
    QFETCH(bool, broken);
    ListsWindow f;
    // Both tables get a row, so that clearing one can be seen to leave the other alone.
    for (const char* table : {"Swearing", "Advertising"})
        QVERIFY(Database::Exec(f.warns(),
                               QString("INSERT INTO %1 (Player, Warns) VALUES ('Bob', 2)").arg(table)));
    // Another profile's counts stay.
    const QString other = f.home.file("Profiles/Other/Chat/PlayerWarns.mdb");
    QDir().mkpath(QFileInfo(other).path());
    QVERIFY(Database::CreateFromTemplate("Chat/PlayerWarns.mdb", other));
    QVERIFY(Database::Exec(other, "INSERT INTO Swearing (Player, Warns) VALUES ('Al', 1)"));
    // The file goes only after the dialog has been built and shown, so the failure happens at the
    // click itself.
    if (broken) QVERIFY(QFile::remove(f.warns()));
    PromptScript prompts;
    prompts.answer(Answer::Ok);
    f.dialog->tsIngameChat->setCurrentIndex(1);
    f.dialog->tsWarnKick->setCurrentIndex(2);
    f.click(advertising ? f.dialog->cmdClearAdvertising : f.dialog->cmdClearBadWords);
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text,
             QString(broken ? "Warninglist could not be cleared." : "Warninglist cleared."));
    QCOMPARE(prompts.last().icon, broken ? Prompt::Icon::Critical : Prompt::Icon::Information);
    if (broken) return;
    // Counts rows, not warnings: Bob's row with Warns 2 counts as 1. After clearing the bad words,
    // Swearing has 0 rows and Advertising still 1.
    auto count = [](const QString& file, const char* table) {
        return ChatListStore::Count(file, ChatListStore::Table{.name = table, .first = "Player"});
    };
    QCOMPARE(count(f.warns(), "Swearing"), advertising ? 1 : 0);
    QCOMPARE(count(f.warns(), "Advertising"), advertising ? 0 : 1);
    QCOMPARE(count(other, "Swearing"), 1);
}

void tst_ChatSettingsLists::callAdminWords() {
    ListsWindow f;
    frmSettingsIngameChat* d = f.dialog.get();
    d->tsIngameChat->setCurrentIndex(2);
    PromptScript prompts;
    // Words that differ only in capitals are both stored, each as typed. The fourth click meets
    // the cancelled question and adds nothing, which leaves three rows.
    prompts.answerText("Admin").answerText("admin").answerText("it's").cancel();
    for (int i = 0; i < 4; ++i)
        f.click(d->cmdCallAdminTriggersAdd);
    QCOMPARE(prompts.asked().first().text, QString("Call admin trigger word."));
    QCOMPARE(prompts.asked().first().title, QString("Trigger word"));
    QCOMPARE(words(ChatListStore::CallAdminWords, f.caList()), (QStringList{"Admin", "admin", "it's"}));
    // The exact match selects the second row, "admin", yet the removal below takes "Admin", which
    // stands before it.
    select(d->lstCallAdminTriggers, "admin");
    f.click(d->cmdCallAdminTriggersRemove);
    // The first row that matches without regard to case goes.
    QCOMPARE(words(ChatListStore::CallAdminWords, f.caList()), (QStringList{"admin", "it's"}));
    select(d->lstCallAdminTriggers, "it's");
    f.click(d->cmdCallAdminTriggersRemove);
    QCOMPARE(shown(d->lstCallAdminTriggers), QStringList{"admin"});
}

void tst_ChatSettingsLists::infoTriggers() {
    ListsWindow f;
    frmSettingsIngameChat* d = f.dialog.get();
    d->tsIngameChat->setCurrentIndex(3);
    PromptScript prompts;
    // Every Add asks twice, first for the trigger and then for the response, so two clicks use
    // these four answers. Equal pairs are both kept.
    prompts.answerText("RULES").answerText("No camping").answerText("RULES").answerText("No camping");
    prompts.answerText("x").cancel(); // the response question cancelled: nothing stored
    for (int i = 0; i < 3; ++i)
        f.click(d->cmdStaticInfoTriggersAdd);
    QCOMPARE(prompts.asked().at(0).text, QString("Static Info trigger word."));
    QCOMPARE(prompts.asked().at(1).title, QString("Response"));
    // Add stores the trigger in small letters, "RULES" as "rules", while the response keeps its
    // capitals. Edit, further down, stores the trigger as typed.
    QCOMPARE(words(ChatListStore::InfoTriggers, f.siList()),
             (QStringList{"rules=No camping", "rules=No camping"}));

    // Edit changes one of two equal rows, capitals and apostrophes kept.
    select(d->lvStaticInfoTriggers, 1);
    // Empties the record of prompts, so that index 0 below is the first question of Edit and not
    // that of the earlier Add.
    prompts.clear();
    prompts.answerText("RULES").answerText("Don't camp");
    f.click(d->cmdStaticInfoTriggersEdit);
    QCOMPARE(prompts.asked().at(0).text, QString("Edit Static Info trigger word."));
    QCOMPARE(prompts.asked().at(0).defaultText, QString("rules"));
    QCOMPARE(prompts.asked().at(1).defaultText, QString("No camping"));
    QCOMPARE(words(ChatListStore::InfoTriggers, f.siList()),
             (QStringList{"RULES=Don't camp", "rules=No camping"}));
    QCOMPARE(shown(d->lvStaticInfoTriggers), words(ChatListStore::InfoTriggers, f.siList()));

    // Row 1 is "rules=No camping". The removal compares the trigger alone and without regard to
    // case, so "RULES=Don't camp" in row 0 is the one that goes.
    select(d->lvStaticInfoTriggers, 1);
    f.click(d->cmdStaticInfoTriggersRemove);
    // The first row of that trigger goes, whatever its answer.
    QCOMPARE(words(ChatListStore::InfoTriggers, f.siList()), QStringList{"rules=No camping"});
    d->lvStaticInfoTriggers->setCurrentItem(nullptr);
    prompts.clear();
    f.click(d->cmdStaticInfoTriggersEdit);
    QVERIFY(prompts.asked().isEmpty());
}

// Starts from a plain ChatWindow because the databases have to be shaped before a dialog is built
// on them. The first dialog meets a missing table and a missing RAList.mdb and must show empty
// lists; the second must show the stored rows.
void tst_ChatSettingsLists::usersAndBinds() {
    ChatWindow f;
    QDir().mkpath(f.chatFile(""));
    // An old ICList.mdb without the bind list.
    QVERIFY(Database::Exec(icList(), "DROP TABLE IF EXISTS BKBindList"));
    {
        frmSettingsIngameChat d(ServerWindows::Of(f.window));
        QCOMPARE(d.lvRemoteControlUsers->topLevelItemCount(), 0);
        QCOMPARE(d.lvBindKickerTriggers->topLevelItemCount(), 0);
    }
    // The table was dropped above, so this insert can only work if the first dialog has made it
    // again.
    QVERIFY(Database::Exec(icList(), "INSERT INTO BKBindList (Bind, ToKey) VALUES ('wallhack', 'F9')"));
    // The file starts from the CAList schema; the Users table that the user list reads is added by
    // the next statement.
    QVERIFY(Database::CreateFromSchema(f.home.file("Tempfiles/Chat/CAList.sql"), f.chatFile("RAList.mdb")));
    QVERIFY(Database::Exec(f.chatFile("RAList.mdb"), "CREATE TABLE Users (Guid TEXT, Level INTEGER)"));
    QVERIFY(Database::Exec(f.chatFile("RAList.mdb"), "INSERT INTO Users VALUES ('0123abcd', 2)"));
    frmSettingsIngameChat d(ServerWindows::Of(f.window));
    // Called directly, as this dialog is never shown. Whatever building it has loaded already,
    // each list must end with one row, not the same row twice.
    d.Form_Load();
    QCOMPARE(shown(d.lvRemoteControlUsers), QStringList{"0123abcd=2"});
    QCOMPARE(shown(d.lvBindKickerTriggers), QStringList{"wallhack=F9"});
    QCOMPARE(d.lvRemoteControlUsers->columnCount(), 2);
    QCOMPARE(d.lvRemoteControlUsers->headerItem()->text(0), QString("GUID"));
    QCOMPARE(d.lvBindKickerTriggers->headerItem()->text(1), QString("Bound to"));
}

// The dialog is bound to its window when it is built. Making another window active afterwards must
// not redirect its editors to that window's profile.
void tst_ChatSettingsLists::editorsActOnTheBoundWindow() {
    ListsWindow f;
    auto* other = new frmMainSub;
    f.main->AddServerWindow(other);
    UseProfileName(other, "Other");
    // With this folder in place a misdirected write could succeed, so the checks at the end that
    // no file appeared there mean something.
    QDir().mkpath(other->ProfileFolder() + "/Chat");
    ServerWindows::SetActive(ServerWindows::Of(other));
    PromptScript prompts;
    // The first answer serves the call-admin word; the other two are the trigger and response of
    // the info trigger.
    prompts.answerText("admin").answerText("rules").answerText("Read them");
    f.click(f.dialog->cmdCallAdminTriggersAdd);
    f.click(f.dialog->cmdStaticInfoTriggersAdd);
    QCOMPARE(words(ChatListStore::CallAdminWords, f.caList()), QStringList{"admin"});
    QCOMPARE(words(ChatListStore::InfoTriggers, f.siList()), QStringList{"rules=Read them"});
    QVERIFY(!QFile::exists(other->ProfileFolder() + "/Chat/CAList.mdb"));
    QVERIFY(!QFile::exists(other->ProfileFolder() + "/Chat/SIList.mdb"));
}

void tst_ChatSettingsLists::gameLogThroughTheRibbon() {
    ServerWindowFixture f("cod7");
    QPointer<frmSettingsLog> seen;
    // Each flag starts at the value that fails the test, so a dialog that is never found cannot
    // pass.
    bool warnKick = true, bindKicker = true, modal = false;
    // Queued before the dialog opens, this fires as soon as an event loop runs, be it the dialog's
    // own or that of QTRY_VERIFY below. It notes what it sees and then rejects the dialog, which
    // would otherwise stay open.
    QTimer::singleShot(0, f.main.get(), [&] {
        seen = qobject_cast<frmSettingsLog*>(DialogRegistry::Find("frmSettingsLog"));
        if (!seen) return;
        modal = seen->isModal();
        warnKick = seen->tsIngameChat->isTabVisible(1);
        bindKicker = seen->tsIngameChat->isTabVisible(4);
        seen->reject();
    });
    QVERIFY(DialogRegistry::OpenModal("frmSettingsLog", f.main.get()));
    QTRY_VERIFY(modal);
    QVERIFY(!warnKick && !bindKicker);
}

void tst_ChatSettingsLists::gameLogStoresItsKeys() {
    ServerWindowFixture f("cod7");
    f.connectSockets();
    frmSettingsLog d(ServerWindows::Of(f.window));
    QCOMPARE(d.windowTitle(), QString("Log settings"));
    QCOMPARE(d.txtWelcomeMessage->text(), QString("Welcome on the server %pname%.  Have fun!"));
    QCOMPARE(d.txtLogURL->text(), QString());
    d.txtLogURL->setText("http://example.invalid/games_mp.log");
    d.ckGameLog->setChecked(true);
    // Counted after connecting and just before Apply, so that anything Apply sends to the server
    // would raise the number.
    const qsizetype sent = f.server.received().size();
    QTest::mouseClick(d.cmdApply, Qt::LeftButton);
    QCOMPARE(d.bApplyFailed, 0);
    // The whole file is compared: the order of sections and keys, the line ends, the zeros for
    // unticked boxes and the default texts. A key that is added, renamed or moved must be changed
    // here too.
    QCOMPARE(
        QString::fromLatin1(f.home.read("Profiles/Test/Preferences.ini")),
        QString(
            "[GameLog Settings]\r\n"
            "Enabled=1\r\nConnectNotes=0\r\nWelcomeMessage=0\r\n"
            "WelcomeMessageText=Welcome on the server %pname%.  Have fun!\r\nWelcomeMessageOncePerDay=0\r\n"
            "[GameLogBadWords Settings]\r\n"
            "WarnPlayer=0\r\nWarnBeforeKickPlayer=0\r\nWarnBeforeKickPlayerAmount=0\r\nKickPlayer=0\r\n"
            "BanPlayer=0\r\n"
            "[GameLogAdvertising Settings]\r\n"
            "WarnPlayer=0\r\nWarnBeforeKickPlayer=0\r\nWarnBeforeKickPlayerAmount=0\r\nKickPlayer=0\r\n"
            "BanPlayer=0\r\n"
            "[GameLog]\r\n"
            "URL=http://example.invalid/games_mp.log\r\nLogs=0\r\nClear=0\r\nStaticInfo=0\r\n"
            "CallAdminEnable=0\r\nCallAdminAfformationEnable=0\r\n"
            "CallAdminAfformation=%pname%, an admin will be here for you a.s.a.p.\r\n"
            "CallAdminSoundEnable=0\r\nCallAdminSound=\r\nCallAdminNudgeEnable=0\r\n"));
    // No chat is started for a game log.
    QCOMPARE(f.server.received().size(), sent);
    QVERIFY(!f.home.read("Preferences.ini").contains("AutoRetrieveIP"));
}

void tst_ChatSettingsLists::gameLogRefusals() {
    ServerWindowFixture f("cod7");
    // Stored on the hidden page: Apply refuses until the file changes.
    modINIFile::WriteIniValue(f.window->ProfileFolder() + "/Preferences.ini", "GameLogBadWords Settings",
                              "WarnBeforeKickPlayer", "1");
    // Built after the value was written, so the dialog loads a warning rule that is on but has no
    // amount.
    frmSettingsLog d(ServerWindows::Of(f.window));
    d.show();
    PromptScript prompts;
    // One box for Apply and one for OK: both buttons go through the same refusal.
    prompts.answer(Answer::Ok).answer(Answer::Ok);
    QTest::mouseClick(d.cmdApply, Qt::LeftButton);
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    QCOMPARE(prompts.asked().size(), 2);
    QCOMPARE(prompts.last().text,
             QString("You have to choose an amount of warnings before kick/ban a player using bad words."));
    QVERIFY(d.isVisible());
    // The closing bracket matters: "GameLog]" matches only the section [GameLog], not
    // [GameLogBadWords Settings], which the test wrote itself.
    QVERIFY(!f.home.read("Profiles/Test/Preferences.ini").contains("GameLog]"));
}

void tst_ChatSettingsLists::gameLogRights_data() {
    QTest::addColumn<QString>("denied");
    QTest::addColumn<QStringList>("disabled");
    QTest::addColumn<QStringList>("enabled");
    // Without the chat right the switch and the pages are disabled, yet Apply stays enabled.
    QTest::newRow("no chat right") << "IngameChat"
                                   << QStringList{"ckGameLog", "tsIngameChat", "ckIngameChatLogs"}
                                   << QStringList{"cmdApply"};
    QTest::newRow("no call admin") << "IngameChatCallAdmin"
                                   << QStringList{"ckCallAdminEnable", "ckCallAdminNudge", "cmdCallAdminTest"}
                                   << QStringList{"ckGameLog", "tsIngameChat"};
}

void tst_ChatSettingsLists::gameLogRights() {
    QFETCH(QString, denied);
    QFETCH(QStringList, disabled);
    QFETCH(QStringList, enabled);
    ServerWindowFixture f("cod7");
    // Grants the chat rights except the one in the row, so what is disabled below can be put down
    // to that single right.
    f.asAdminControl("secret", "none", ChatRightsBut({denied}));
    frmSettingsLog d(ServerWindows::Of(f.window));
    for (const QString& name : disabled)
        QVERIFY2(!d.Control(name)->isEnabled(), qPrintable(name));
    for (const QString& name : enabled)
        QVERIFY2(d.Control(name)->isEnabled(), qPrintable(name));
}

// The lock is brought up to date by a click on ckGameLog, not by the chat starting or stopping. So
// the controls stay open after the launch until the first click, and stay locked after the
// shutdown until the second.
void tst_ChatSettingsLists::gameLogLock() {
    ChatWindow f;
    frmSettingsLog d(ServerWindows::Of(f.window));
    d.show();
    // A sample from several pages of the dialog, so that a lock covering only one page would fail.
    const QList<QWidget*> locked{d.txtLogURL, d.cmdLogURLCheck, d.lstCallAdminTriggers,
                                 d.cmdStaticInfoTriggersAdd, d.cmdClearBadWords};
    // True here means enabled, that is unlocked. All the widgets must agree: with a mixed state
    // both lockedAre(true) and lockedAre(false) are false.
    auto lockedAre = [&](bool on) {
        return std::all_of(locked.begin(), locked.end(), [on](QWidget* w) { return w->isEnabled() == on; });
    };
    QVERIFY(lockedAre(true));
    f.window->Features().chat->IngameChatCheck();
    QVERIFY(f.launchEnded());
    QVERIFY(f.window->Features().chat->tmrIngameChat.isActive());
    QTest::qWait(300); // no timer: nothing changes by itself
    QVERIFY(lockedAre(true));
    QTest::mouseClick(d.ckGameLog, Qt::LeftButton);
    QVERIFY(lockedAre(false));
    // The lock does not cover the whole dialog: this box can still be used while the chat runs.
    QVERIFY(d.ckCallAdminEnable->isEnabled());
    f.window->Features().chat->CHATLETShutDown();
    QTest::qWait(300);
    QVERIFY(lockedAre(false));
    QTest::mouseClick(d.ckGameLog, Qt::LeftButton);
    QVERIFY(lockedAre(true));
}

void tst_ChatSettingsLists::gameLogCallAdmin() {
    ServerWindowFixture f("cod7");
    QDir().mkpath(f.window->ProfileFolder() + "/Chat");
    QStringList played;
    // Notes the file instead of playing it, so the test needs neither a sound device nor a real
    // file.
    Sound::SetPlayer([&](const QString& file) { played << file; });
    frmSettingsLog d(ServerWindows::Of(f.window));
    d.show();
    d.tsIngameChat->setCurrentIndex(2);
    PromptScript prompts;
    // In order of use: the first Add is cancelled, the second gets "admin", the info box gets Ok
    // and the file question of Browse is cancelled. The test button asks nothing, so four prompts
    // are counted at the end.
    prompts.cancel().answerText("admin").answer(Answer::Ok).cancel();
    QTest::mouseClick(d.cmdCallAdminTriggersAdd, Qt::LeftButton);
    QCOMPARE(d.lstCallAdminTriggers->count(), 0);
    QTest::mouseClick(d.cmdCallAdminTriggersAdd, Qt::LeftButton);
    QCOMPARE(shown(d.lstCallAdminTriggers), QStringList{"admin"});
    QTest::mouseClick(d.cmdCallAdminAfformationInfo, Qt::LeftButton);
    QCOMPARE(prompts.last().text,
             QString("%pname% will be replaced with the playername.\r\n\r\nWhen leaving the "
                     "field blank the message ''%pname%, an admin will be here for you "
                     "a.s.a.p.'' will be used."));
    d.txtCallAdminSound->setText("/nowhere.wav");
    // Cancelling the file question must leave the path typed above as it is; the test button then
    // plays exactly that path.
    QTest::mouseClick(d.cmdCallAdminSoundBrowse, Qt::LeftButton);
    QCOMPARE(d.txtCallAdminSound->text(), QString("/nowhere.wav"));
    QTest::mouseClick(d.cmdCallAdminTest, Qt::LeftButton);
    QCOMPARE(played, QStringList{"/nowhere.wav"});
    QCOMPARE(prompts.asked().size(), 4);
}

// Supplies main() for the test program. The include after it is needed because the Q_OBJECT class
// is declared in a source file and not in a header.
QTEST_MAIN(tst_ChatSettingsLists)
#include "tst_ChatSettingsLists.moc"
