#pragma once
// The chat rules of one profile in a dialog: the tabs and controls the chat
// settings and its game-log twin share (ChatSettingsControls; their lists
// kept by ChatSettingsLists), their keys loaded and stored from a table of rows
// (ChatSettingsKeys), the Admin Control rights, the rules that keep the
// warn, warnings-before-kick, kick and ban boxes consistent (WordListBoxes),
// the number-key filter, the info boxes and the call-admin sound.
//
// The dialog stays bound to the server window and the profile folder it was
// loaded for: Apply, OK and the lock act on that window even when another
// one is active later, and are disabled once it is gone.
#include "chat/ChatSettingsControls.h"
#include "chat/ChatSettingsTable.h"
#include "chat/WordListBoxes.h"
#include "server/ServerWindows.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <optional>
#include <span>

class ChatSettingsLists;

class ChatSettingsDialog : public QDialog, public ChatSettingsControls {
    Q_OBJECT
public:
    // The parts a dialog of this family names differently.
    struct Shape {
        const char* objectName = "";
        const char* caption = "";
        const char* enableName = ""; // the box that switches the feature on
        const char* enableCaption = "";
        std::span<const ChatSettings::KeyRow> keys;
    };

    ChatSettingsDialog(const Shape& shape, const ServerWindow& window, QWidget* parent);

    // The server window the dialog was loaded for (empty once it is gone).
    const ServerWindow& Window() const { return window_; }
    QWidget* Control(const QString& name) const;

    // 1 when the last Apply refused the settings, 0 when it stored them.
    int bApplyFailed = 0;
    QString cdCallAdminSoundFolder; // where Browse opens

    void Form_Load();
    void cmdApply_Click();
    void cmdOK_Click();

    // The lock while the bound window's chat runs: the address part and
    // every list editor follow the chat's state alone.
    virtual void UpdateControlStates();

    // The rules of the two word lists.
    void ApplyBadWordsKickRule();
    void ApplyBadWordsBanRule();
    void ApplyAdvertisingKickRule();
    void ApplyAdvertisingBanRule();
    void ApplyBadWordsWarnRule();
    void ApplyAdvertisingWarnRule();
    void ApplyWarnsBeforeKickRule();
    void ApplyWarnsBeforeKickAdvertisingRule();

    // The lists on the tabs, as the chat databases hold them.
    ChatSettingsLists* Lists() const { return lists_; }

protected:
    // Controls the lock switches besides the list editors.
    QList<QWidget*> lockedFirst;

    // A text of this dialog's language section, or the English one.
    QString LanguageText(const char* key, const char* english) const;
    // What Apply does on the bound window after the keys are stored.
    virtual void ApplyToWindow(const ServerWindow& window);
    // Load steps that belong to one dialog only, after the rights.
    virtual void LoadOwnParts() {}
    // Admin Control rights that one dialog adds (the address part).
    virtual void DenyChatRight() {}
    // A check of one dialog's own fields that Apply makes after the word
    // lists': the message when a field holds what the program cannot use
    // (the field shown and focused), else nothing.
    virtual std::optional<QString> OwnRefusal() { return std::nullopt; }
    // The number-key filter for one more field.
    void FilterNumberKeys(QWidget* field);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    WordListBoxes badWords() const;
    WordListBoxes advertising() const;
    bool adminControl() const;

    // Makes the chat databases the profile lacks; an older PlayerWarns.mdb
    // gets its names back (WordRules::UpgradeWarnNames).
    void copyMissingDatabases();
    void fillAmounts();
    void applyRights();
    void runLoadRules();
    void showInfo(const char* key1, const char* english1, const char* key2, const char* english2);
    void browseSound();
    void testSound();
    void windowGone();

    Shape shape_;
    ServerWindow window_;
    QString profileFolder_;
    QList<QWidget*> listEditors_;
    ChatSettingsLists* lists_ = nullptr;
};
