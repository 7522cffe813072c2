#pragma once
// The controls of the chat settings dialogs and where they stand: the tabs
// the chat settings and its game-log twin share (General, Warn/Kick with
// its two word lists, Admin, Static Info, Bind Kicker), the enable box and
// the dialog's buttons, named as the language files and the keys' table
// know them. What the controls do is the dialog's (ChatSettingsDialog,
// which is made of these as a form is made of its designer class).
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

class ChatSettingsControls {
public:
    QCheckBox* enableBox = nullptr; // ckIngameChat or ckGameLog
    QTabWidget *tsIngameChat = nullptr, *tsWarnKick = nullptr, *TabControl1 = nullptr;
    // General
    QCheckBox *ckIngameChatLogs = nullptr, *ckIngameChatShowJoinLeave = nullptr, *ckClearIngameChat = nullptr;
    QCheckBox *ckIngameChatWelcome = nullptr, *ckIngameChatWelcomeOnce = nullptr;
    QLineEdit* txtWelcomeMessage = nullptr;
    QPushButton* cmdWelcomeMessageInfo = nullptr;
    // Warn/Kick
    QListWidget *lstIngameChatBadWords = nullptr, *lstIngameChatAdvertising = nullptr;
    QPushButton *cmdIngameChatBadWordsAdd = nullptr, *cmdIngameChatBadWordsRemove = nullptr,
                *cmdImportBW = nullptr;
    QPushButton *cmdIngameChatAdvertisingAdd = nullptr, *cmdIngameChatAdvertisingRemove = nullptr,
                *cmdImportAD = nullptr;
    QCheckBox *ckIngameChatBadWordsWarn = nullptr, *ckWarnsBeforeKick = nullptr,
              *ckIngameChatBadWordsKick = nullptr, *ckIngameChatBadWordsBan = nullptr;
    QCheckBox *ckIngameChatAdvertisingWarn = nullptr, *ckWarnsBeforeKickAdvertising = nullptr,
              *ckIngameChatAdvertisingKick = nullptr, *ckIngameChatAdvertisingBan = nullptr;
    QComboBox *cbWarnsBeforeKick = nullptr, *cbWarnsBeforeKickAdvertising = nullptr;
    QPushButton *cmdClearBadWords = nullptr, *cmdClearAdvertising = nullptr;
    // Admin: Call Admin and Remote Control
    QCheckBox *ckCallAdminEnable = nullptr, *ckCallAdminAfformation = nullptr, *ckCallAdminSound = nullptr,
              *ckCallAdminNudge = nullptr;
    QListWidget* lstCallAdminTriggers = nullptr;
    QPushButton *cmdCallAdminTriggersAdd = nullptr, *cmdCallAdminTriggersRemove = nullptr;
    QLineEdit *txtCallAdminAfformation = nullptr, *txtCallAdminSound = nullptr;
    QPushButton *cmdCallAdminAfformationInfo = nullptr, *cmdCallAdminSoundBrowse = nullptr,
                *cmdCallAdminTest = nullptr;
    QTreeWidget *lvRemoteControlUsers = nullptr, *lvRemoteControlCvars = nullptr;
    QPushButton *cmdRemoteControlAdd = nullptr, *cmdRemoteControlEdit = nullptr,
                *cmdRemoteControlRemove = nullptr;
    // Static Info
    QCheckBox* ckStaticInfo = nullptr;
    QTreeWidget* lvStaticInfoTriggers = nullptr;
    QPushButton *cmdStaticInfoTriggersAdd = nullptr, *cmdStaticInfoTriggersEdit = nullptr,
                *cmdStaticInfoTriggersRemove = nullptr;
    QLabel *lblStaticInfoTime = nullptr, *lblStaticInfoCurrentAdmin = nullptr,
           *lblStaticInfoPlayers = nullptr;
    // Bind Kicker
    QTreeWidget* lvBindKickerTriggers = nullptr;
    QCheckBox* ckBindKickerEnable = nullptr;
    QPushButton *cmdBindKickeriTriggersAdd = nullptr, *cmdBindKickerTriggersEdit = nullptr,
                *cmdBindKickerTriggersRemove = nullptr;
    QLabel* lblNotYetAvailable = nullptr;

    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr, *cmdApply = nullptr;

protected:
    ChatSettingsControls() = default;
    ~ChatSettingsControls() = default;
    ChatSettingsControls(const ChatSettingsControls&) = delete;
    ChatSettingsControls& operator=(const ChatSettingsControls&) = delete;

    // Makes the controls and lays them out in the dialog; the enable box
    // has the dialog's own name and caption.
    void BuildControls(QWidget* dialog, const char* enableName, const char* enableCaption);
    // The tab captions (and the Static Info lines) from the language file,
    // or in English.
    void ApplyTabCaptions();
    // The list views' columns as shares of their widths.
    void ShareListColumns();

    // The top of the General tab, where each dialog has its own fields.
    QVBoxLayout* generalTop = nullptr;

private:
    void buildGeneral(QWidget* page);
    // One word list's page: the names of its controls and where they go.
    struct WordListNames {
        const char *list = "", *add = "", *remove = "", *import = "", *note = "", *noteText = "";
        const char *warn = "", *warnCaption = "", *before = "", *amount = "", *kick = "", *ban = "";
    };
    struct WordListPage {
        QListWidget*& list;
        QPushButton *&add, *&remove, *&import;
        QCheckBox *&warn, *&before;
        QComboBox*& amount;
        QCheckBox *&kick, *&ban;
    };
    QWidget* buildWordList(const WordListNames& names, const WordListPage& controls);
    QWidget* buildClearWarnings();
    QWidget* buildAdmin();
    QWidget* buildStaticInfo();
    QWidget* buildBindKicker();
};
