/*
 * Runs a chat settings dialog for one server window: it loads the profile's values into the
 * controls, applies the rules between the boxes as they are clicked, and stores the values on
 * Apply. The constructor only builds and connects; Form_Load has to follow to fill the controls,
 * and the order of its steps matters. Apply first looks for a reason to refuse, then stores,
 * passes the change to the window and reloads lists. The window can vanish while the dialog is
 * open, so code that needs it tests window_ first. List editing is left to ChatSettingsLists.
 */
#include "chat/ChatSettingsDialog.h"

#include "chat/ChatListStore.h"
#include "chat/ChatSettingsKeys.h"
#include "chat/ChatSettingsLists.h"
#include "chat/WordRules.h"
#include "core/NumberBox.h"
#include "core/modGeneral.h"
#include "core/modMultiLanguage.h"
#include "platform/App.h"
#include "platform/Database.h"
#include "platform/Prompt.h"
#include "platform/Sound.h"
#include "server/WindowContext.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSubTabs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

ChatSettingsDialog::ChatSettingsDialog(const Shape& shape, const ServerWindow& window, QWidget* parent)
    : QDialog(parent), shape_(shape), window_(window) {
    setObjectName(QLatin1String(shape.objectName));
    setWindowTitle(QLatin1String(shape.caption));

    // Comes before the connections, because the control pointers used below are null until this
    // has run.
    BuildControls(this, shape.enableName, shape.enableCaption);

    connect(cmdOK, &QPushButton::clicked, this, &ChatSettingsDialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdApply, &QPushButton::clicked, this, &ChatSettingsDialog::cmdApply_Click);
    connect(enableBox, &QCheckBox::clicked, this, &ChatSettingsDialog::UpdateControlStates);
    // Connected to clicked and not to toggled: setChecked in code does not send clicked. Loading
    // values therefore sets off no rules, and neither do changes one rule makes to another box,
    // but runLoadRules has to apply them by hand after a load.
    connect(ckIngameChatBadWordsKick, &QCheckBox::clicked, this, &ChatSettingsDialog::ApplyBadWordsKickRule);
    connect(ckIngameChatBadWordsBan, &QCheckBox::clicked, this, &ChatSettingsDialog::ApplyBadWordsBanRule);
    connect(ckIngameChatAdvertisingKick, &QCheckBox::clicked, this,
            &ChatSettingsDialog::ApplyAdvertisingKickRule);
    connect(ckIngameChatAdvertisingBan, &QCheckBox::clicked, this,
            &ChatSettingsDialog::ApplyAdvertisingBanRule);
    connect(ckIngameChatBadWordsWarn, &QCheckBox::clicked, this, &ChatSettingsDialog::ApplyBadWordsWarnRule);
    connect(ckIngameChatAdvertisingWarn, &QCheckBox::clicked, this,
            &ChatSettingsDialog::ApplyAdvertisingWarnRule);
    // On an Admin Control profile these two change only themselves.
    connect(ckWarnsBeforeKick, &QCheckBox::clicked, this, [this] {
        if (!adminControl()) ApplyWarnsBeforeKickRule();
    });
    // The kind of profile is asked at the moment of the click, not when the connection is made.
    connect(ckWarnsBeforeKickAdvertising, &QCheckBox::clicked, this, [this] {
        if (!adminControl()) ApplyWarnsBeforeKickAdvertisingRule();
    });
    // A box loaded greyed becomes an ordinary one at its first click.
    for (QCheckBox* box : findChildren<QCheckBox*>())
        connect(box, &QCheckBox::clicked, box, [box] { box->setTristate(false); });
    // These boxes accept typed text, so their keys go through eventFilter, which drops those
    // NumberKeyPasses turns down.
    for (QComboBox* combo : {cbWarnsBeforeKick, cbWarnsBeforeKickAdvertising})
        FilterNumberKeys(combo);
    connect(cmdWelcomeMessageInfo, &QPushButton::clicked, this, [this] {
        showInfo(
            "WelcomeMessageInfo1", "%pname% will be replaced with the playername.", "WelcomeMessageInfo2",
            "When leaving the field blank the message ''Welcome on the server %pname%. Have fun!'' will be "
            "used.");
    });
    connect(cmdCallAdminAfformationInfo, &QPushButton::clicked, this, [this] {
        showInfo(
            "CallAdminAfformationInfo1", "%pname% will be replaced with the playername.",
            "CallAdminAfformationInfo2",
            "When leaving the field blank the message ''%pname%, an admin will be here for you a.s.a.p.'' "
            "will be used.");
    });
    connect(cmdCallAdminSoundBrowse, &QPushButton::clicked, this, &ChatSettingsDialog::browseSound);
    // Works directly on the widgets passed here, so they must exist already, and it must itself
    // exist before the table below connects to its handlers.
    lists_ = new ChatSettingsLists(this, {.badWords = lstIngameChatBadWords,
                                          .advertising = lstIngameChatAdvertising,
                                          .callAdminTriggers = lstCallAdminTriggers,
                                          .staticInfoTriggers = lvStaticInfoTriggers,
                                          .remoteControlUsers = lvRemoteControlUsers,
                                          .bindKickerTriggers = lvBindKickerTriggers});
    // Each row pairs a button with its handler in lists_. A new list button needs a row here, and
    // an entry in listEditors_ too if it is to be locked while the chat monitor runs.
    const struct {
        QPushButton* button;
        void (ChatSettingsLists::*handler)();
    } editors[] = {
        {cmdIngameChatBadWordsAdd, &ChatSettingsLists::cmdIngameChatBadWordsAdd_Click},
        {cmdIngameChatAdvertisingAdd, &ChatSettingsLists::cmdIngameChatAdvertisingAdd_Click},
        {cmdIngameChatBadWordsRemove, &ChatSettingsLists::cmdIngameChatBadWordsRemove_Click},
        {cmdIngameChatAdvertisingRemove, &ChatSettingsLists::cmdIngameChatAdvertisingRemove_Click},
        {cmdImportBW, &ChatSettingsLists::cmdImportBW_Click},
        {cmdImportAD, &ChatSettingsLists::cmdImportAD_Click},
        {cmdClearBadWords, &ChatSettingsLists::cmdClearBadWords_Click},
        {cmdClearAdvertising, &ChatSettingsLists::cmdClearAdvertising_Click},
        {cmdCallAdminTriggersAdd, &ChatSettingsLists::cmdCallAdminTriggersAdd_Click},
        {cmdCallAdminTriggersRemove, &ChatSettingsLists::cmdCallAdminTriggersRemove_Click},
        {cmdStaticInfoTriggersAdd, &ChatSettingsLists::cmdStaticInfoTriggersAdd_Click},
        {cmdStaticInfoTriggersEdit, &ChatSettingsLists::cmdStaticInfoTriggersEdit_Click},
        {cmdStaticInfoTriggersRemove, &ChatSettingsLists::cmdStaticInfoTriggersRemove_Click},
    };
    for (const auto& e : editors)
        connect(e.button, &QPushButton::clicked, lists_, e.handler);
    connect(cmdCallAdminTest, &QPushButton::clicked, this, &ChatSettingsDialog::testSound);

    // UpdateControlStates switches this set as a whole, off while the chat monitor's timer runs
    // and on when it does not.
    listEditors_ = {lstIngameChatBadWords,
                    cmdImportBW,
                    cmdIngameChatBadWordsRemove,
                    cmdIngameChatBadWordsAdd,
                    lstIngameChatAdvertising,
                    cmdImportAD,
                    cmdIngameChatAdvertisingRemove,
                    cmdIngameChatAdvertisingAdd,
                    cmdClearBadWords,
                    cmdClearAdvertising,
                    lstCallAdminTriggers,
                    cmdCallAdminTriggersAdd,
                    cmdCallAdminTriggersRemove,
                    lvStaticInfoTriggers,
                    cmdStaticInfoTriggersAdd,
                    cmdStaticInfoTriggersEdit,
                    cmdStaticInfoTriggersRemove};

    // The signal covers a window that goes away while the dialog is open. A dialog made without a
    // window starts in that same state at once.
    if (window)
        connect(window.Widget(), &QObject::destroyed, this, &ChatSettingsDialog::windowGone);
    else
        windowGone();
    resize(560, 470);
}

// Searches all levels below the dialog by object name and gives null when nothing matches. Two
// controls with one name would hide each other, as a single match is returned.
QWidget* ChatSettingsDialog::Control(const QString& name) const {
    return findChild<QWidget*>(name);
}

QString ChatSettingsDialog::LanguageText(const char* key, const char* english) const {
    return ChatSettingsLists::LanguageText(key, english);
}

// An editable combo box has a line edit inside that can receive keys itself, so the filter goes on
// both. One that is not editable has none, hence the second check.
void ChatSettingsDialog::FilterNumberKeys(QWidget* field) {
    field->installEventFilter(this);
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(this);
}

// Returning true swallows the key before the field sees it; events other than key presses pass
// untouched. Tab is let out first because it carries a character of its own and would otherwise be
// judged like typed text.
bool ChatSettingsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Tab moves between the fields as ever.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return QDialog::eventFilter(watched, event);
        if (!ChatSettings::NumberKeyPasses(key->text(), key->key() == Qt::Key_Backspace)) {
            // A character dropped from a box for a range: the box says its range.
            auto* box = qobject_cast<QLineEdit*>(watched);
            // The combo box itself gives null here, so only a line edit can show its range. It
            // does so for a single printable character: a dropped letter brings the hint, a
            // dropped control character does not.
            if (box && key->text().size() == 1 && key->text().at(0).isPrint()) NumberBox::SayRange(box);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ChatSettingsDialog::copyMissingDatabases() {
    // Without a profile the path below would become "/Chat/" at the root of the drive, so nothing
    // is done.
    if (profileFolder_.isEmpty()) return;
    const QString chat = profileFolder_ + QStringLiteral("/Chat/");
    // The folder is the chat launch's to make; without it nothing is copied.
    for (const char* database : {"PlayerWarns.mdb", "CAList.mdb", "SIList.mdb"}) {
        // A file that is already there is left alone, which keeps the user's entries. Template and
        // copy share their name: for a profile in C:/P, "Chat/CAList.mdb" is copied to
        // C:/P/Chat/CAList.mdb, so a new name in this list needs a template called the same.
        const QString target = chat + QLatin1String(database);
        if (!modGeneral::FileExists(target))
            Database::CreateFromTemplate(QStringLiteral("Chat/") + QLatin1String(database), target);
    }
    // Runs at each load, for an old file as well as a new one, and after the loop so that a
    // missing file has had its chance to be created.
    WordRules::UpgradeWarnNames(chat + QStringLiteral("PlayerWarns.mdb"));
}

// Offers 0 to 10 and then blanks the box. The first item added to an empty combo box becomes the
// current one, so without the last two steps the box would show 0 before a value was loaded.
void ChatSettingsDialog::fillAmounts() {
    for (QComboBox* combo : {cbWarnsBeforeKick, cbWarnsBeforeKickAdvertising}) {
        combo->clear();
        for (int n = 0; n <= 10; ++n)
            combo->addItem(QString::number(n));
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
}

// The window is tested first, as there is no connection to ask without one. A missing window
// counts as an ordinary profile.
bool ChatSettingsDialog::adminControl() const {
    return window_ && window_.Connection()->Profile().adminControl;
}

void ChatSettingsDialog::applyRights() {
    if (!adminControl()) return;
    const AdminRights& w = window_.Connection()->Rights();
    // Check boxes lose their tick and are disabled; the other controls are only disabled, so their
    // contents stay.
    auto deny = [](std::initializer_list<QCheckBox*> untick, std::initializer_list<QWidget*> disable) {
        for (QCheckBox* box : untick) {
            box->setChecked(false);
            box->setEnabled(false);
        }
        for (QWidget* control : disable)
            control->setEnabled(false);
    };
    // Disabling the tab widget takes the controls on its pages with it. Qt keeps a child disabled
    // as long as its parent is, even when the child is enabled by itself later.
    if (!w.ckAC_IC) {
        deny({enableBox}, {tsIngameChat, ckIngameChatLogs, ckClearIngameChat, ckIngameChatShowJoinLeave});
        DenyChatRight();
    }
    if (!w.ckAC_IC_Welcome) deny({ckIngameChatWelcome}, {cmdWelcomeMessageInfo, txtWelcomeMessage});
    const struct {
        bool warnRight, kickRight, banRight;
        WordListBoxes list;
    } lists[] = {{w.ckAC_IC_BW_Warn, w.ckAC_IC_BW_Kick, w.ckAC_IC_BW_Ban, badWords()},
                 {w.ckAC_IC_AD_Warn, w.ckAC_IC_AD_Kick, w.ckAC_IC_AD_Ban, advertising()}};
    // The warnings before a kick or ban serve both penalties, so they are denied only when both
    // rights are missing. With Kick withheld and Ban granted, just the Kick box goes and the
    // number of warnings stays usable for bans.
    for (const auto& l : lists) {
        if (!l.warnRight) deny({l.list.warn}, {});
        if (!l.kickRight && !l.banRight)
            deny({l.list.warnsBeforeKick, l.list.kick, l.list.ban}, {l.list.amount});
        else if (!l.kickRight)
            deny({l.list.kick}, {});
        else if (!l.banRight)
            deny({l.list.ban}, {});
    }
    if (!w.ckAC_IC_CallAdmin)
        deny({ckCallAdminEnable, ckCallAdminAfformation, ckCallAdminSound, ckCallAdminNudge},
             {lstCallAdminTriggers, cmdCallAdminTriggersAdd, cmdCallAdminTriggersRemove,
              cmdCallAdminAfformationInfo, txtCallAdminAfformation, cmdCallAdminTest,
              cmdCallAdminSoundBrowse});
}

// The order counts. The language pass comes before the captions that override it; the profile
// folder is set before anything reads from it; missing databases are created before the lists are
// loaded; and the amounts are filled before the keys, since clearing the boxes afterwards would
// drop loaded values. The box rules come last because they work on what was loaded.
void ChatSettingsDialog::Form_Load() {
    modMultiLanguage::ApplyLanguage(this);
    ApplyTabCaptions();
    profileFolder_ = window_ ? window_.Context()->ProfileFolder() : QString();
    copyMissingDatabases();
    fillAmounts();
    LoadOwnParts();
    cdCallAdminSoundFolder = App::Path() + QStringLiteral("/Sounds/");
    applyRights();
    ChatSettingsKeys::Load(shape_.keys, this, profileFolder_);
    ShareListColumns();
    UpdateControlStates();
    // Has to precede the list loads, which are not given the folder themselves.
    lists_->SetProfileFolder(profileFolder_);
    lists_->LoadBadWordsList();
    lists_->LoadAdvertisingList();
    lists_->LoadTriggersList();
    lists_->LoadSITriggersList();
    lists_->LoadRemoteAdminList();
    lists_->LoadBKBindList();
    runLoadRules();
}

void ChatSettingsDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ShareListColumns();
}

// The zero timer fires once control is back in the event loop. With the dialog as its context, the
// call is dropped if the dialog is destroyed before that.
void ChatSettingsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The lists have their widths only once the dialog is laid out.
    QTimer::singleShot(0, this, [this] { ShareListColumns(); });
}

// Stands in for the clicks that loading does not send. Only the Kick side of each pair is run, and
// the two warning amounts with it.
void ChatSettingsDialog::runLoadRules() {
    ApplyBadWordsKickRule();
    ApplyWarnsBeforeKickRule();
    ApplyAdvertisingKickRule();
    ApplyWarnsBeforeKickAdvertisingRule();
}

void ChatSettingsDialog::cmdApply_Click() {
    // The settings belong to the window they were loaded for.
    if (!window_) return;
    // The shared check of both word lists comes first, and the dialog's own is asked only if that
    // finds nothing, so the user sees one message at a time. A refusal leaves before Store, and
    // nothing is written.
    std::optional<QString> refusal =
        ChatSettings::ApplyRefusal(badWords().Switches(), advertising().Switches());
    if (!refusal) refusal = OwnRefusal();
    if (refusal) {
        Prompt::MsgBox(*refusal, Prompt::Buttons::Ok, Prompt::Icon::Critical,
                       QLatin1String(App::ProductName));
        // Read by cmdOK_Click, which keeps the dialog open after a refusal.
        bApplyFailed = 1;
        return;
    }
    bApplyFailed = 0;
    ChatSettingsKeys::Store(shape_.keys, this, profileFolder_);
    // The calls into the window may end up destroying this dialog. The guard tells afterwards
    // whether it still exists, and the local copy of the window is used in between because window_
    // would be gone with the dialog.
    QPointer<ChatSettingsDialog> self(this);
    const ServerWindow window = window_;
    ApplyToWindow(window);
    // Tested again, since ApplyToWindow may have closed the window.
    if (window) window.Context()->Run(WindowOperation::ApplyLayout);
    if (!self) return;
    // Past the guard, members can be used again. The lock is worked out anew because applying may
    // have started or stopped the chat monitor.
    UpdateControlStates();
    lists_->LoadBadWordsList();
    lists_->LoadAdvertisingList();
    lists_->LoadTriggersList();
    runLoadRules();
}

void ChatSettingsDialog::ApplyToWindow(const ServerWindow&) {}

// Closes only if the dialog outlived Apply, nothing was refused and the window is still there. The
// last test is needed because Apply returns early without a window and leaves bApplyFailed at its
// old value.
void ChatSettingsDialog::cmdOK_Click() {
    QPointer<ChatSettingsDialog> self(this);
    cmdApply_Click();
    if (self && bApplyFailed == 0 && window_) accept();
}

// The lists can be edited only while the chat monitor's timer stands still. Without a window the
// controls keep their state.
void ChatSettingsDialog::UpdateControlStates() {
    if (!window_) return;
    const bool running = window_.Context()->Features().chat->tmrIngameChat.isActive();
    for (QWidget* control : lockedFirst)
        control->setEnabled(!running);
    for (QWidget* control : listEditors_)
        control->setEnabled(!running);
}

// The pointers go by position: warn, warnings before kick, kick, ban, amount. Four of them have
// the same type, so a wrong order would compile and apply the rules to the wrong box.
WordListBoxes ChatSettingsDialog::badWords() const {
    return {ckIngameChatBadWordsWarn, ckWarnsBeforeKick, ckIngameChatBadWordsKick, ckIngameChatBadWordsBan,
            cbWarnsBeforeKick};
}

WordListBoxes ChatSettingsDialog::advertising() const {
    return {ckIngameChatAdvertisingWarn, ckWarnsBeforeKickAdvertising, ckIngameChatAdvertisingKick,
            ckIngameChatAdvertisingBan, cbWarnsBeforeKickAdvertising};
}

void ChatSettingsDialog::ApplyBadWordsKickRule() {
    WordListBoxes::KickRule(ckIngameChatBadWordsKick, ckIngameChatBadWordsBan);
}
// The same rule as for Kick with the boxes exchanged: the one that was clicked goes first, the
// other second.
void ChatSettingsDialog::ApplyBadWordsBanRule() {
    WordListBoxes::KickRule(ckIngameChatBadWordsBan, ckIngameChatBadWordsKick);
}
void ChatSettingsDialog::ApplyAdvertisingKickRule() {
    WordListBoxes::KickRule(ckIngameChatAdvertisingKick, ckIngameChatAdvertisingBan);
}
void ChatSettingsDialog::ApplyAdvertisingBanRule() {
    WordListBoxes::KickRule(ckIngameChatAdvertisingBan, ckIngameChatAdvertisingKick);
}
void ChatSettingsDialog::ApplyBadWordsWarnRule() {
    badWords().WarnRule();
}
void ChatSettingsDialog::ApplyAdvertisingWarnRule() {
    advertising().WarnRule();
}
void ChatSettingsDialog::ApplyWarnsBeforeKickRule() {
    badWords().WarnsBeforeKickRule();
}
void ChatSettingsDialog::ApplyWarnsBeforeKickAdvertisingRule() {
    advertising().WarnsBeforeKickRule();
}

// Two texts in one message with an empty line between them, each looked up by its key with the
// English wording passed along.
void ChatSettingsDialog::showInfo(const char* key1, const char* english1, const char* key2,
                                  const char* english2) {
    Prompt::MsgBox(LanguageText(key1, english1) + QStringLiteral("\r\n\r\n") + LanguageText(key2, english2),
                   Prompt::Buttons::Ok, Prompt::Icon::Information, QLatin1String(App::ProductName));
}

// Needs Form_Load to have set the start folder. A choice does not change that folder, and the path
// only lands in the text field; Apply has to store it.
void ChatSettingsDialog::browseSound() {
    Prompt::OwnerScope owner(this);
    const QString chosen = Prompt::OpenFile(QString(), cdCallAdminSoundFolder, QStringLiteral("*.wav"));
    // Cancelled: the path stays as it was.
    if (!chosen.isEmpty()) txtCallAdminSound->setText(chosen);
}

// Plays the path as it stands in the field, so a sound can be tried before it is applied.
void ChatSettingsDialog::testSound() {
    // The player falls back to the system sound for a file it cannot play.
    Sound::Play(txtCallAdminSound->text());
}

// Cancel stays enabled, so the dialog can still be closed when there is nothing left to apply to.
void ChatSettingsDialog::windowGone() {
    cmdApply->setEnabled(false);
    cmdOK->setEnabled(false);
}
