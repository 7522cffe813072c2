/*
 * Fills list views from database tables and carries out the edits made on them. An editor asks
 * with a prompt or takes the selection, changes the table through ChatListStore, then reloads the
 * view from the database, so the view shows what was stored. The two word lists share one set of
 * private functions steered by the Words value, while the trigger lists have code of their own.
 * Word lists and binds come from one program-wide file, the other tables from the profile folder,
 * and no loader does anything until SetProfileFolder has named one.
 */
#include "chat/ChatSettingsLists.h"

#include "chat/ChatListStore.h"
#include "core/modMultiLanguage.h"
#include "core/modSaveLoadText.h"
#include "platform/App.h"
#include "platform/Prompt.h"

#include <QFile>
#include <QListWidget>
#include <QTreeWidget>

namespace {

// What tells the two word lists apart.
struct WordListTexts {
    const ChatListStore::Table* table;
    const char* promptKey;
    const char* prompt;
    const char* oldFile;
    // Handed to the file dialog as its filter; the name in it has to agree with oldFile, which
    // importWords puts at the end of the chosen path.
    const char* filter;
};

// The order must follow the Words enum, whose value is the index: Bad is 0 and Advertising is 1.
const WordListTexts kWordLists[] = {
    {&ChatListStore::BadWords, "IngameChatBadWordsAddEnter", "Enter a bad word.", "Badwords.codvn",
     "Badwords file (Badwords.codvn)"},
    {&ChatListStore::AdvertisingWords, "IngameChatAdvertisingAddEnter", "Enter advertisement text.",
     "Advertising.codvn", "Advertising file (Advertising.codvn)"},
};

QString wordListFile() {
    return App::File(QStringLiteral("ICList.mdb"));
}

// An item can be current in Qt without being selected, for instance after its selection was
// cleared, so both are checked. Without a selection the result is an empty string.
QString selectedText(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

// Rows that could not be had (nullopt) are treated like an empty table: the view ends up cleared
// rather than keeping old entries. Only the first column is shown.
void fill(QListWidget* list, const std::optional<QList<ChatListStore::Row>>& rows) {
    list->clear();
    for (const ChatListStore::Row& r : rows.value_or(QList<ChatListStore::Row>{}))
        list->addItem(r.first);
}

void fill(QTreeWidget* view, const std::optional<QList<ChatListStore::Row>>& rows) {
    view->clear();
    for (const ChatListStore::Row& r : rows.value_or(QList<ChatListStore::Row>{}))
        view->addTopLevelItem(new QTreeWidgetItem({r.first, r.second}));
}

// The index is not range-checked; callers pass a Words value cast to int.
const WordListTexts& texts(int which) {
    return kWordLists[which];
}

} // namespace

// The dialog is also the QObject parent, so it deletes this object along with itself and dialog_
// needs no separate lifetime handling.
ChatSettingsLists::ChatSettingsLists(QWidget* dialog, Views views)
    : QObject(dialog), dialog_(dialog), views_(views) {}

QString ChatSettingsLists::LanguageText(const char* key, const char* english) {
    // Both dialogs of the family share the chat dialog's texts.
    return modMultiLanguage::Text(QStringLiteral("frmSettingsIngameChat"), QLatin1String(key),
                                  QString::fromLatin1(english));
}

// With the profile folder "P" and the name "CAList.mdb" this gives "P/Chat/CAList.mdb". The empty
// result without a profile is what clearWarnings tests before it touches a database.
QString ChatSettingsLists::ChatDatabase(const char* name) const {
    if (profileFolder_.isEmpty()) return QString();
    return profileFolder_ + QStringLiteral("/Chat/") + QLatin1String(name);
}

QListWidget* ChatSettingsLists::wordList(Words which) const {
    return which == Words::Bad ? views_.badWords : views_.advertising;
}

void ChatSettingsLists::loadWords(Words which) {
    // Without a profile a list keeps what it shows.
    if (profileFolder_.isEmpty()) return;
    fill(wordList(which), ChatListStore::Rows(wordListFile(), *texts(int(which)).table));
}

void ChatSettingsLists::LoadBadWordsList() {
    loadWords(Words::Bad);
}
void ChatSettingsLists::LoadAdvertisingList() {
    loadWords(Words::Advertising);
}

void ChatSettingsLists::LoadTriggersList() {
    if (profileFolder_.isEmpty()) return;
    fill(views_.callAdminTriggers,
         ChatListStore::Rows(ChatDatabase("CAList.mdb"), ChatListStore::CallAdminWords));
}

void ChatSettingsLists::LoadSITriggersList() {
    if (profileFolder_.isEmpty()) return;
    fill(views_.staticInfoTriggers,
         ChatListStore::Rows(ChatDatabase("SIList.mdb"), ChatListStore::InfoTriggers));
}

void ChatSettingsLists::LoadRemoteAdminList() {
    if (profileFolder_.isEmpty()) return;
    // Nothing makes RAList.mdb: it is read when it is there.
    fill(views_.remoteControlUsers,
         ChatListStore::Rows(ChatDatabase("RAList.mdb"), ChatListStore::RemoteUsers));
}

void ChatSettingsLists::LoadBKBindList() {
    if (profileFolder_.isEmpty()) return;
    // The binds lie in the same file as the word lists, not in the profile's Chat folder. Their
    // table is ensured before the rows are read, so this loader can change the file as well as
    // read it.
    ChatListStore::EnsureBindTable(wordListFile());
    fill(views_.bindKickerTriggers, ChatListStore::Rows(wordListFile(), ChatListStore::Binds));
}

void ChatSettingsLists::addWord(Words which) {
    const WordListTexts& t = texts(int(which));
    // Has to live until the prompt has closed, since it makes the box open over the dialog.
    Prompt::OwnerScope owner(dialog_);
    const QString word =
        Prompt::InputBox(LanguageText(t.promptKey, t.prompt), QLatin1String(App::ProductName));
    if (word.isEmpty()) return;
    ChatListStore::Add(wordListFile(), *t.table, word);
    loadWords(which);
}

// Removal goes by the word's text, not by its row number, so the view and the table need not be in
// the same order.
void ChatSettingsLists::removeWord(Words which) {
    ChatListStore::RemoveFirst(wordListFile(), *texts(int(which)).table, selectedText(wordList(which)));
    loadWords(which);
}

void ChatSettingsLists::importWords(Words which) {
    const WordListTexts& t = texts(int(which));
    const QString title = QLatin1String(App::ProductName);
    const QString oldFile = QLatin1String(t.oldFile);
    Prompt::OwnerScope owner(dialog_);
    QString path = Prompt::OpenFile(QString(), App::Path(), QLatin1String(t.filter));
    // The file of the earlier versions is always of that name.
    path.remove(oldFile);
    // Taking the name out and putting it back gives the same path whether the dialog returned a
    // folder or a full file name: both "D:/old/" and "D:/old/Badwords.codvn" become
    // "D:/old/Badwords.codvn".
    path += oldFile;
    // An empty path from the dialog has become the bare file name by now, so this comparison is
    // the test for no choice made.
    if (path == oldFile) return;
    // Enter and Escape import nothing.
    if (!Prompt::Confirm(QStringLiteral("Are you sure you want to import ") + path + QLatin1Char('?'), title,
                         Prompt::Icon::Warning))
        return;
    QFile file(path);
    // Opened only to find out whether the file can be read; LoadList opens it again by its path,
    // so the handle is closed first.
    if (!file.open(QIODevice::ReadOnly)) {
        Prompt::MsgBox(QStringLiteral("Could not read ") + path + QLatin1Char('.'), Prompt::Buttons::Ok,
                       Prompt::Icon::Critical, title);
        return;
    }
    file.close();
    const QString database = wordListFile();
    // Counting the table before and after makes the message report the rows really gained, not the
    // lines read. If the table grows from 40 to 47, it says 7 items imported.
    const qint64 before = ChatListStore::Count(database, *t.table);
    for (const QString& item : modSaveLoadText::LoadList(path))
        ChatListStore::Add(database, *t.table, item);
    loadWords(which);
    const qint64 added = ChatListStore::Count(database, *t.table) - before;
    Prompt::MsgBox(QStringLiteral("Finished importing %1.\r\n%2 items imported.").arg(path).arg(added),
                   Prompt::Buttons::Ok, Prompt::Icon::Information, title);
}

// The table name picks whose warnings go: "Swearing" or "Advertising". Without a profile the path
// is empty, Clear is not called and the user gets the failure message.
void ChatSettingsLists::clearWarnings(const char* table) {
    const QString database = ChatDatabase("PlayerWarns.mdb");
    const bool cleared = !database.isEmpty() && ChatListStore::Clear(database, table);
    Prompt::OwnerScope owner(dialog_);
    if (cleared)
        Prompt::MsgBox(LanguageText("WarninglistCleared", "Warninglist cleared."), Prompt::Buttons::Ok,
                       Prompt::Icon::Information, QLatin1String(App::ProductName));
    else
        Prompt::MsgBox(QStringLiteral("Warninglist could not be cleared."), Prompt::Buttons::Ok,
                       Prompt::Icon::Critical, QLatin1String(App::ProductName));
}

void ChatSettingsLists::cmdIngameChatBadWordsAdd_Click() {
    addWord(Words::Bad);
}
void ChatSettingsLists::cmdIngameChatAdvertisingAdd_Click() {
    addWord(Words::Advertising);
}
void ChatSettingsLists::cmdIngameChatBadWordsRemove_Click() {
    removeWord(Words::Bad);
}
void ChatSettingsLists::cmdIngameChatAdvertisingRemove_Click() {
    removeWord(Words::Advertising);
}
void ChatSettingsLists::cmdImportBW_Click() {
    importWords(Words::Bad);
}
void ChatSettingsLists::cmdImportAD_Click() {
    importWords(Words::Advertising);
}
void ChatSettingsLists::cmdClearBadWords_Click() {
    clearWarnings("Swearing");
}
void ChatSettingsLists::cmdClearAdvertising_Click() {
    clearWarnings("Advertising");
}

void ChatSettingsLists::cmdCallAdminTriggersAdd_Click() {
    Prompt::OwnerScope owner(dialog_);
    const QString word =
        Prompt::InputBox(QStringLiteral("Call admin trigger word."), QStringLiteral("Trigger word"));
    // The profile is checked only after the prompt, so without one the box still opens and the
    // word typed is dropped.
    if (word.isEmpty() || profileFolder_.isEmpty()) return;
    ChatListStore::Add(ChatDatabase("CAList.mdb"), ChatListStore::CallAdminWords, word);
    LoadTriggersList();
}

void ChatSettingsLists::cmdCallAdminTriggersRemove_Click() {
    if (profileFolder_.isEmpty()) return;
    ChatListStore::RemoveFirst(ChatDatabase("CAList.mdb"), ChatListStore::CallAdminWords,
                               selectedText(views_.callAdminTriggers));
    LoadTriggersList();
}

void ChatSettingsLists::cmdStaticInfoTriggersAdd_Click() {
    Prompt::OwnerScope owner(dialog_);
    const QString trigger =
        Prompt::InputBox(QStringLiteral("Static Info trigger word."), QStringLiteral("Trigger word"));
    const QString response =
        Prompt::InputBox(QStringLiteral("Static Info response."), QStringLiteral("Response"));
    // Both prompts have been answered by now, because an empty trigger does not stop the second
    // one. A pair lacking either half is not stored.
    if (trigger.isEmpty() || response.isEmpty() || profileFolder_.isEmpty()) return;
    // The trigger goes in as lower case, the response exactly as typed.
    ChatListStore::Add(ChatDatabase("SIList.mdb"), ChatListStore::InfoTriggers, trigger.toLower(), response);
    LoadSITriggersList();
}

void ChatSettingsLists::cmdStaticInfoTriggersEdit_Click() {
    const QTreeWidgetItem* item = views_.staticInfoTriggers->currentItem();
    if (!item || !item->isSelected()) return;
    // The old pair is copied before the prompts open. It fills them in and later tells EditFirst
    // which row to change, so nothing depends on the item while the boxes are up.
    const ChatListStore::Row old{item->text(0), item->text(1)};
    Prompt::OwnerScope owner(dialog_);
    const QString trigger = Prompt::InputBox(QStringLiteral("Edit Static Info trigger word."),
                                             QStringLiteral("Trigger word"), old.first);
    const QString response = Prompt::InputBox(QStringLiteral("Edit Static Info response."),
                                              QStringLiteral("Response"), old.second);
    if (trigger.isEmpty() || response.isEmpty() || profileFolder_.isEmpty()) return;
    ChatListStore::EditFirst(ChatDatabase("SIList.mdb"), ChatListStore::InfoTriggers, old,
                             {trigger, response});
    LoadSITriggersList();
}

void ChatSettingsLists::cmdStaticInfoTriggersRemove_Click() {
    const QTreeWidgetItem* item = views_.staticInfoTriggers->currentItem();
    if (profileFolder_.isEmpty()) return;
    // Only the trigger in column 0 is passed on; the response plays no part in choosing the row.
    ChatListStore::RemoveFirst(ChatDatabase("SIList.mdb"), ChatListStore::InfoTriggers,
                               item && item->isSelected() ? item->text(0) : QString());
    LoadSITriggersList();
}
