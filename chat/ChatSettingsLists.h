#pragma once
// The lists of the chat settings dialogs as the chat databases hold them:
// the two word lists (ICList.mdb in the program folder, with the import of
// the earlier versions' files), and the profile's call-admin triggers,
// static-info triggers, remote-control users and bind-kicker binds (its
// Chat folder); and the players' warnings cleared. Each change is stored at
// once and its list shown anew. Without a profile the profile's lists keep
// what they show.
#include <QObject>
#include <QString>

class QListWidget;
class QTreeWidget;
class QWidget;

class ChatSettingsLists : public QObject {
    Q_OBJECT
public:
    struct Views {
        QListWidget* badWords = nullptr;
        QListWidget* advertising = nullptr;
        QListWidget* callAdminTriggers = nullptr;
        QTreeWidget* staticInfoTriggers = nullptr;
        QTreeWidget* remoteControlUsers = nullptr;
        QTreeWidget* bindKickerTriggers = nullptr;
    };
    // dialog: the dialog that shows the views, over which the boxes open.
    ChatSettingsLists(QWidget* dialog, Views views);

    // A text of the chat dialogs' language section, or the English one.
    static QString LanguageText(const char* key, const char* english);

    // The profile whose Chat folder holds its lists; empty: none.
    void SetProfileFolder(const QString& folder) { profileFolder_ = folder; }
    // The profile's chat database of that name (empty without a profile).
    QString ChatDatabase(const char* name) const;

    // The list loaders.
    void LoadBadWordsList();
    void LoadAdvertisingList();
    void LoadTriggersList();
    void LoadSITriggersList();
    void LoadRemoteAdminList();
    void LoadBKBindList();

    // The lists' editors.
    void cmdIngameChatBadWordsAdd_Click();
    void cmdIngameChatAdvertisingAdd_Click();
    void cmdIngameChatBadWordsRemove_Click();
    void cmdIngameChatAdvertisingRemove_Click();
    void cmdImportBW_Click();
    void cmdImportAD_Click();
    void cmdClearBadWords_Click();
    void cmdClearAdvertising_Click();
    void cmdCallAdminTriggersAdd_Click();
    void cmdCallAdminTriggersRemove_Click();
    void cmdStaticInfoTriggersAdd_Click();
    void cmdStaticInfoTriggersEdit_Click();
    void cmdStaticInfoTriggersRemove_Click();

private:
    // The two word lists' editors work alike.
    enum class Words { Bad, Advertising };
    QListWidget* wordList(Words which) const;
    void addWord(Words which);
    void removeWord(Words which);
    void importWords(Words which);
    void loadWords(Words which);
    void clearWarnings(const char* table);

    QWidget* dialog_;
    Views views_;
    QString profileFolder_;
};
