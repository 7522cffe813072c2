#include "chat/ChatSettingsDialog.h"

#include "chat/ChatListStore.h"
#include "chat/ChatSettingsKeys.h"
#include "chat/ChatSettingsLists.h"
#include "chat/WordRules.h"
#include "core/NumberBox.h"

#include "core/modFormControls.h"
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
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

using modFormControls::Named;
using modFormControls::NamedLabel;

namespace {

QCheckBox* checkBox(const char* name, const char* caption) {
    return Named(new QCheckBox(QString::fromLatin1(caption)), name);
}

QPushButton* button(const char* name, const char* caption) {
    return Named(new QPushButton(QString::fromLatin1(caption)), name);
}

QComboBox* amountBox(const char* name) {
    auto* combo = Named(new QComboBox, name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaximumWidth(70);
    return combo;
}

QTreeWidget* listView(const char* name, const QStringList& columns) {
    auto* view = Named(new QTreeWidget, name);
    view->setRootIsDecorated(false);
    view->setHeaderLabels(columns);
    view->header()->setStretchLastSection(false);
    // The columns share the list's width.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return view;
}

// A row of buttons under a list.
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    for (QPushButton* b : buttons)
        row->addWidget(b);
    row->addStretch(1);
    return row;
}

// The columns of a list view as shares of its width.
void shareColumns(QTreeWidget* view, double first, double second) {
    // A list on a page not shown yet has the width of its page.
    const QWidget* page = view->parentWidget();
    const int width = view->isVisible() ? view->viewport()->width()
                      : page            ? page->width() - 20
                                        : view->width();
    view->setColumnWidth(0, int(width * first));
    view->setColumnWidth(1, int(width * second));
}

} // namespace

ChatSettingsDialog::ChatSettingsDialog(const Shape& shape, const ServerWindow& window, QWidget* parent)
    : QDialog(parent), shape_(shape), window_(window) {
    setObjectName(QLatin1String(shape.objectName));
    setWindowTitle(QLatin1String(shape.caption));

    auto* v = new QVBoxLayout(this);
    tsIngameChat = Named(new QTabWidget, "tsIngameChat");
    auto* general = new QWidget;
    buildGeneral(general);
    tsIngameChat->addTab(general, QStringLiteral("General"));

    tsWarnKick = Named(new QTabWidget, "tsWarnKick");
    tsWarnKick->addTab(
        buildWordList(
            {.list = "lstIngameChatBadWords",
             .add = "cmdIngameChatBadWordsAdd",
             .remove = "cmdIngameChatBadWordsRemove",
             .import = "cmdImportBW",
             .note = "lblImportBW",
             .noteText = "Use the 'Import' button to import Badwords rules used in earlier versions.",
             .warn = "ckIngameChatBadWordsWarn",
             .warnCaption = "Warn player when using bad word.",
             .before = "ckWarnsBeforeKick",
             .amount = "cbWarnsBeforeKick",
             .kick = "ckIngameChatBadWordsKick",
             .ban = "ckIngameChatBadWordsBan"},
            {lstIngameChatBadWords, cmdIngameChatBadWordsAdd, cmdIngameChatBadWordsRemove, cmdImportBW,
             ckIngameChatBadWordsWarn, ckWarnsBeforeKick, cbWarnsBeforeKick, ckIngameChatBadWordsKick,
             ckIngameChatBadWordsBan}),
        QStringLiteral("Bad Words"));
    tsWarnKick->addTab(
        buildWordList(
            {.list = "lstIngameChatAdvertising",
             .add = "cmdIngameChatAdvertisingAdd",
             .remove = "cmdIngameChatAdvertisingRemove",
             .import = "cmdImportAD",
             .note = "lblImportAD",
             .noteText = "Use the 'Import' button to import Advertising rules used in earlier versions.",
             .warn = "ckIngameChatAdvertisingWarn",
             .warnCaption = "Warn player when advertising.",
             .before = "ckWarnsBeforeKickAdvertising",
             .amount = "cbWarnsBeforeKickAdvertising",
             .kick = "ckIngameChatAdvertisingKick",
             .ban = "ckIngameChatAdvertisingBan"},
            {lstIngameChatAdvertising, cmdIngameChatAdvertisingAdd, cmdIngameChatAdvertisingRemove,
             cmdImportAD, ckIngameChatAdvertisingWarn, ckWarnsBeforeKickAdvertising,
             cbWarnsBeforeKickAdvertising, ckIngameChatAdvertisingKick, ckIngameChatAdvertisingBan}),
        QStringLiteral("Advertising"));
    tsWarnKick->addTab(buildClearWarnings(), QStringLiteral("Clear warnings"));
    auto* warnKick = new QWidget;
    (new QVBoxLayout(warnKick))->addWidget(tsWarnKick);
    tsIngameChat->addTab(warnKick, QStringLiteral("Warn/Kick"));
    tsIngameChat->addTab(buildAdmin(), QStringLiteral("Admin"));
    tsIngameChat->addTab(buildStaticInfo(), QStringLiteral("Static Info"));
    tsIngameChat->addTab(buildBindKicker(), QStringLiteral("Bind Kicker"));
    v->addWidget(tsIngameChat, 1);

    auto* bottom = new QHBoxLayout;
    enableBox = checkBox(shape.enableName, shape.enableCaption);
    bottom->addWidget(enableBox);
    bottom->addStretch(1);
    cmdOK = button("cmdOK", "OK");
    cmdCancel = button("cmdCancel", "Cancel");
    cmdApply = button("cmdApply", "Apply");
    for (QPushButton* b : {cmdOK, cmdCancel, cmdApply}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    v->addLayout(bottom);

    connect(cmdOK, &QPushButton::clicked, this, &ChatSettingsDialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdApply, &QPushButton::clicked, this, &ChatSettingsDialog::cmdApply_Click);
    connect(enableBox, &QCheckBox::clicked, this, &ChatSettingsDialog::UpdateControlStates);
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
    connect(ckWarnsBeforeKickAdvertising, &QCheckBox::clicked, this, [this] {
        if (!adminControl()) ApplyWarnsBeforeKickAdvertisingRule();
    });
    // A box loaded greyed becomes an ordinary one at its first click.
    for (QCheckBox* box : findChildren<QCheckBox*>())
        connect(box, &QCheckBox::clicked, box, [box] { box->setTristate(false); });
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
    lists_ = new ChatSettingsLists(this, {.badWords = lstIngameChatBadWords,
                                          .advertising = lstIngameChatAdvertising,
                                          .callAdminTriggers = lstCallAdminTriggers,
                                          .staticInfoTriggers = lvStaticInfoTriggers,
                                          .remoteControlUsers = lvRemoteControlUsers,
                                          .bindKickerTriggers = lvBindKickerTriggers});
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

    if (window)
        connect(window.Widget(), &QObject::destroyed, this, &ChatSettingsDialog::windowGone);
    else
        windowGone();
    resize(560, 470);
}

void ChatSettingsDialog::buildGeneral(QWidget* page) {
    auto* v = new QVBoxLayout(page);
    generalTop = new QVBoxLayout;
    v->addLayout(generalTop);
    ckIngameChatLogs = checkBox("ckIngameChatLogs", "Create logs of the Ingame Chat.");
    ckIngameChatShowJoinLeave =
        checkBox("ckIngameChatShowJoinLeave", "Show players join and leave in chat console.");
    ckClearIngameChat =
        checkBox("ckClearIngameChat", "Clear chat console when maximum amount of characters reached.");
    for (QCheckBox* b : {ckIngameChatLogs, ckIngameChatShowJoinLeave, ckClearIngameChat})
        v->addWidget(b);

    auto* messages = Named(new QGroupBox(QStringLiteral("Messages")), "fraMessages");
    auto* grid = new QGridLayout(messages);
    ckIngameChatWelcome = checkBox("ckIngameChatWelcome", "Enable welcome message:");
    txtWelcomeMessage = Named(new QLineEdit, "txtWelcomeMessage");
    cmdWelcomeMessageInfo = button("cmdWelcomeMessageInfo", "Info");
    ckIngameChatWelcomeOnce = checkBox("ckIngameChatWelcomeOnce", "Show only once a day per player.");
    grid->addWidget(ckIngameChatWelcome, 0, 0, 1, 2);
    grid->addWidget(txtWelcomeMessage, 1, 0);
    grid->addWidget(cmdWelcomeMessageInfo, 1, 1);
    grid->addWidget(ckIngameChatWelcomeOnce, 2, 0, 1, 2);
    v->addWidget(messages);
    v->addStretch(1);
}

QWidget* ChatSettingsDialog::buildWordList(const WordListNames& n, const WordListPage& c) {
    auto* page = new QWidget;
    auto* h = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    c.list = Named(new QListWidget, n.list);
    c.add = button(n.add, "Add");
    c.remove = button(n.remove, "Remove");
    c.import = button(n.import, "Import");
    QLabel* importNote = NamedLabel(n.note, n.noteText);
    importNote->setWordWrap(true);
    left->addWidget(c.list, 1);
    left->addLayout(buttonRow({c.add, c.remove, c.import}));
    left->addWidget(importNote);
    h->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    c.warn = checkBox(n.warn, n.warnCaption);
    c.before = checkBox(n.before, "Warnings before kick/ban:");
    c.amount = amountBox(n.amount);
    c.kick = checkBox(n.kick, "Kick");
    c.ban = checkBox(n.ban, "Ban");
    right->addWidget(c.warn);
    auto* beforeRow = new QHBoxLayout;
    beforeRow->addWidget(c.before);
    beforeRow->addWidget(c.amount);
    beforeRow->addStretch(1);
    right->addLayout(beforeRow);
    auto* kickRow = new QHBoxLayout;
    kickRow->addSpacing(20);
    kickRow->addWidget(c.kick);
    kickRow->addWidget(c.ban);
    kickRow->addStretch(1);
    right->addLayout(kickRow);
    right->addStretch(1);
    h->addLayout(right, 1);
    return page;
}

QWidget* ChatSettingsDialog::buildClearWarnings() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    cmdClearBadWords = button("cmdClearBadWords", "Clear");
    cmdClearAdvertising = button("cmdClearAdvertising", "Clear");
    grid->addWidget(NamedLabel("lblClearBadWords", "Clear warningslist for badwords."), 0, 0);
    grid->addWidget(cmdClearBadWords, 0, 1);
    grid->addWidget(NamedLabel("lblClearAdvertising", "Clear warningslist for advertising."), 1, 0);
    grid->addWidget(cmdClearAdvertising, 1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    return page;
}

QWidget* ChatSettingsDialog::buildAdmin() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    TabControl1 = Named(new QTabWidget, "TabControl1");
    v->addWidget(TabControl1);

    auto* callAdmin = new QWidget;
    auto* grid = new QGridLayout(callAdmin);
    ckCallAdminEnable = checkBox("ckCallAdminEnable", "Enable call admin");
    lstCallAdminTriggers = Named(new QListWidget, "lstCallAdminTriggers");
    cmdCallAdminTriggersAdd = button("cmdCallAdminTriggersAdd", "Add");
    cmdCallAdminTriggersRemove = button("cmdCallAdminTriggersRemove", "Remove");
    ckCallAdminAfformation = checkBox("ckCallAdminAfformation", "Send confirmation:");
    txtCallAdminAfformation = Named(new QLineEdit, "txtCallAdminAfformation");
    cmdCallAdminAfformationInfo = button("cmdCallAdminAfformationInfo", "Info");
    ckCallAdminSound = checkBox("ckCallAdminSound", "Play sound:");
    txtCallAdminSound = Named(new QLineEdit, "txtCallAdminSound");
    cmdCallAdminSoundBrowse = button("cmdCallAdminSoundBrowse", "Browse");
    cmdCallAdminTest = button("cmdCallAdminTest", "Test");
    ckCallAdminNudge = checkBox("ckCallAdminNudge", "Nudge main window");
    auto* triggers = new QVBoxLayout;
    triggers->addWidget(lstCallAdminTriggers, 1);
    triggers->addLayout(buttonRow({cmdCallAdminTriggersAdd, cmdCallAdminTriggersRemove}));
    grid->addWidget(ckCallAdminEnable, 0, 0, 1, 3);
    grid->addLayout(triggers, 1, 0, 1, 3);
    grid->addWidget(ckCallAdminAfformation, 2, 0, 1, 3);
    grid->addWidget(txtCallAdminAfformation, 3, 0, 1, 2);
    grid->addWidget(cmdCallAdminAfformationInfo, 3, 2);
    grid->addWidget(ckCallAdminSound, 4, 0, 1, 3);
    grid->addWidget(txtCallAdminSound, 5, 0);
    grid->addWidget(cmdCallAdminSoundBrowse, 5, 1);
    grid->addWidget(cmdCallAdminTest, 5, 2);
    grid->addWidget(ckCallAdminNudge, 6, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    TabControl1->addTab(callAdmin, QStringLiteral("Call Admin"));

    auto* remote = new QWidget;
    auto* rv = new QVBoxLayout(remote);
    lvRemoteControlUsers =
        listView("lvRemoteControlUsers", {QStringLiteral("GUID"), QStringLiteral("Control Level")});
    lvRemoteControlCvars = listView("lvRemoteControlCvars", {});
    lvRemoteControlCvars->setHeaderHidden(true);
    cmdRemoteControlAdd = button("cmdRemoteControlAdd", "Add");
    cmdRemoteControlEdit = button("cmdRemoteControlEdit", "Edit");
    cmdRemoteControlRemove = button("cmdRemoteControlRemove", "Remove");
    rv->addWidget(lvRemoteControlUsers, 2);
    rv->addWidget(lvRemoteControlCvars, 1);
    rv->addLayout(buttonRow({cmdRemoteControlAdd, cmdRemoteControlEdit, cmdRemoteControlRemove}));
    TabControl1->addTab(remote, QStringLiteral("Remote Control"));
    return page;
}

QWidget* ChatSettingsDialog::buildStaticInfo() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    ckStaticInfo = checkBox("ckStaticInfo", "Enable static info");
    lvStaticInfoTriggers =
        listView("lvStaticInfoTriggers", {QStringLiteral("Trigger"), QStringLiteral("Response")});
    cmdStaticInfoTriggersAdd = button("cmdStaticInfoTriggersAdd", "Add");
    cmdStaticInfoTriggersEdit = button("cmdStaticInfoTriggersEdit", "Edit");
    cmdStaticInfoTriggersRemove = button("cmdStaticInfoTriggersRemove", "Remove");
    lblStaticInfoTime = NamedLabel("lblStaticInfoTime", "-!time -Shows current time.");
    lblStaticInfoCurrentAdmin =
        NamedLabel("lblStaticInfoCurrentAdmin", "-!currentadmin - Shows that you're watching the server.");
    lblStaticInfoPlayers =
        NamedLabel("lblStaticInfoPlayers", "-!players - Shows the players in the server and the max slots.");
    v->addWidget(ckStaticInfo);
    v->addWidget(lvStaticInfoTriggers, 1);
    v->addLayout(
        buttonRow({cmdStaticInfoTriggersAdd, cmdStaticInfoTriggersEdit, cmdStaticInfoTriggersRemove}));
    for (QLabel* l : {lblStaticInfoTime, lblStaticInfoCurrentAdmin, lblStaticInfoPlayers})
        v->addWidget(l);
    return page;
}

QWidget* ChatSettingsDialog::buildBindKicker() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    lvBindKickerTriggers =
        listView("lvBindKickerTriggers", {QStringLiteral("Search keyword"), QStringLiteral("Bound to")});
    ckBindKickerEnable = checkBox("ckBindKickerEnable", "Enable bind kicker");
    cmdBindKickeriTriggersAdd = button("cmdBindKickeriTriggersAdd", "Add");
    cmdBindKickerTriggersEdit = button("cmdBindKickerTriggersEdit", "Edit");
    cmdBindKickerTriggersRemove = button("cmdBindKickerTriggersRemove", "Remove");
    lblNotYetAvailable = NamedLabel("lblNotYetAvailable", "Not yet available!");
    // Nothing reads the bind list yet: all of it stays switched off.
    for (QWidget* w :
         std::initializer_list<QWidget*>{lvBindKickerTriggers, ckBindKickerEnable, cmdBindKickeriTriggersAdd,
                                         cmdBindKickerTriggersEdit, cmdBindKickerTriggersRemove})
        w->setEnabled(false);
    v->addWidget(ckBindKickerEnable);
    v->addWidget(lvBindKickerTriggers, 1);
    v->addLayout(
        buttonRow({cmdBindKickeriTriggersAdd, cmdBindKickerTriggersEdit, cmdBindKickerTriggersRemove}));
    v->addWidget(lblNotYetAvailable);
    return page;
}

QWidget* ChatSettingsDialog::Control(const QString& name) const {
    return findChild<QWidget*>(name);
}

QString ChatSettingsDialog::LanguageText(const char* key, const char* english) const {
    return ChatSettingsLists::LanguageText(key, english);
}

void ChatSettingsDialog::FilterNumberKeys(QWidget* field) {
    field->installEventFilter(this);
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(this);
}

bool ChatSettingsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Tab moves between the fields as ever.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return QDialog::eventFilter(watched, event);
        if (!ChatSettings::NumberKeyPasses(key->text(), key->key() == Qt::Key_Backspace)) {
            // A character dropped from a box for a range: the box says its range.
            auto* box = qobject_cast<QLineEdit*>(watched);
            if (box && key->text().size() == 1 && key->text().at(0).isPrint()) NumberBox::SayRange(box);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ChatSettingsDialog::applyTabCaptions() {
    const bool language = modMultiLanguage::LanguageActive();
    struct TabCaption {
        QTabWidget* tabs;
        int index;
        const char* key;
        const char* english;
    };
    const TabCaption captions[] = {
        {tsIngameChat, 0, "TabGeneral", "General"},
        {tsIngameChat, 1, "TabWarnKick", "Warn/Kick"},
        {tsIngameChat, 2, "TabAdmin", "Admin"},
        {tsIngameChat, 3, "TabStaticInfo", "Static Info"},
        {tsIngameChat, 4, "TabBindKicker", "Bind Kicker"},
        {tsWarnKick, 0, "TabBadWords", "Bad Words"},
        {tsWarnKick, 1, "TabAdvertising", "Advertising"},
        {tsWarnKick, 2, "TabClearWarnings", "Clear warnings"},
    };
    for (const TabCaption& c : captions)
        c.tabs->setTabText(c.index, language ? modMultiLanguage::Text(QStringLiteral("frmSettingsIngameChat"),
                                                                      QLatin1String(c.key), {})
                                             : QLatin1String(c.english));
    if (language) {
        const struct {
            QLabel* label;
            const char* prefix;
        } infos[] = {{lblStaticInfoTime, "-!time - "},
                     {lblStaticInfoCurrentAdmin, "-!currentadmin - "},
                     {lblStaticInfoPlayers, "-!players - "}};
        for (const auto& i : infos)
            i.label->setText(
                QLatin1String(i.prefix) +
                modMultiLanguage::Text(QStringLiteral("frmSettingsIngameChat"), i.label->objectName(), {}));
    }
    lblNotYetAvailable->setText(QStringLiteral("Not yet available!"));
}

void ChatSettingsDialog::copyMissingDatabases() {
    if (profileFolder_.isEmpty()) return;
    const QString chat = profileFolder_ + QStringLiteral("/Chat/");
    // The folder is the chat launch's to make; without it nothing is copied.
    for (const char* database : {"PlayerWarns.mdb", "CAList.mdb", "SIList.mdb"}) {
        const QString target = chat + QLatin1String(database);
        if (!modGeneral::FileExists(target))
            Database::CreateFromTemplate(QStringLiteral("Chat/") + QLatin1String(database), target);
    }
    WordRules::UpgradeWarnNames(chat + QStringLiteral("PlayerWarns.mdb"));
}

void ChatSettingsDialog::fillAmounts() {
    for (QComboBox* combo : {cbWarnsBeforeKick, cbWarnsBeforeKickAdvertising}) {
        combo->clear();
        for (int n = 0; n <= 10; ++n)
            combo->addItem(QString::number(n));
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
}

bool ChatSettingsDialog::adminControl() const {
    return window_ && window_.Connection()->Profile().adminControl;
}

void ChatSettingsDialog::applyRights() {
    if (!adminControl()) return;
    const AdminRights& w = window_.Connection()->Rights();
    auto deny = [](std::initializer_list<QCheckBox*> untick, std::initializer_list<QWidget*> disable) {
        for (QCheckBox* box : untick) {
            box->setChecked(false);
            box->setEnabled(false);
        }
        for (QWidget* control : disable)
            control->setEnabled(false);
    };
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

void ChatSettingsDialog::Form_Load() {
    modMultiLanguage::ApplyLanguage(this);
    applyTabCaptions();
    profileFolder_ = window_ ? window_.Context()->ProfileFolder() : QString();
    copyMissingDatabases();
    fillAmounts();
    LoadOwnParts();
    cdCallAdminSoundFolder = App::Path() + QStringLiteral("/Sounds/");
    applyRights();
    ChatSettingsKeys::Load(shape_.keys, this, profileFolder_);
    shareListColumns();
    UpdateControlStates();
    lists_->SetProfileFolder(profileFolder_);
    lists_->LoadBadWordsList();
    lists_->LoadAdvertisingList();
    lists_->LoadTriggersList();
    lists_->LoadSITriggersList();
    lists_->LoadRemoteAdminList();
    lists_->LoadBKBindList();
    runLoadRules();
}

void ChatSettingsDialog::shareListColumns() {
    shareColumns(lvStaticInfoTriggers, 0.25, 0.68);
    shareColumns(lvBindKickerTriggers, 0.46, 0.46);
    shareColumns(lvRemoteControlUsers, 0.58, 0.35);
}

void ChatSettingsDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    shareListColumns();
}

void ChatSettingsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The lists have their widths only once the dialog is laid out.
    QTimer::singleShot(0, this, &ChatSettingsDialog::shareListColumns);
}

void ChatSettingsDialog::runLoadRules() {
    ApplyBadWordsKickRule();
    ApplyWarnsBeforeKickRule();
    ApplyAdvertisingKickRule();
    ApplyWarnsBeforeKickAdvertisingRule();
}

void ChatSettingsDialog::cmdApply_Click() {
    // The settings belong to the window they were loaded for.
    if (!window_) return;
    std::optional<QString> refusal =
        ChatSettings::ApplyRefusal(badWords().Switches(), advertising().Switches());
    if (!refusal) refusal = OwnRefusal();
    if (refusal) {
        Prompt::MsgBox(*refusal, Prompt::Buttons::Ok, Prompt::Icon::Critical,
                       QLatin1String(App::ProductName));
        bApplyFailed = 1;
        return;
    }
    bApplyFailed = 0;
    ChatSettingsKeys::Store(shape_.keys, this, profileFolder_);
    QPointer<ChatSettingsDialog> self(this);
    const ServerWindow window = window_;
    ApplyToWindow(window);
    if (window) window.Context()->Run(WindowOperation::ApplyLayout);
    if (!self) return;
    UpdateControlStates();
    lists_->LoadBadWordsList();
    lists_->LoadAdvertisingList();
    lists_->LoadTriggersList();
    runLoadRules();
}

void ChatSettingsDialog::ApplyToWindow(const ServerWindow&) {}

void ChatSettingsDialog::cmdOK_Click() {
    QPointer<ChatSettingsDialog> self(this);
    cmdApply_Click();
    if (self && bApplyFailed == 0 && window_) accept();
}

void ChatSettingsDialog::UpdateControlStates() {
    if (!window_) return;
    const bool running = window_.Context()->Features().chat->tmrIngameChat.isActive();
    for (QWidget* control : lockedFirst)
        control->setEnabled(!running);
    for (QWidget* control : listEditors_)
        control->setEnabled(!running);
}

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

void ChatSettingsDialog::showInfo(const char* key1, const char* english1, const char* key2,
                                  const char* english2) {
    Prompt::MsgBox(LanguageText(key1, english1) + QStringLiteral("\r\n\r\n") + LanguageText(key2, english2),
                   Prompt::Buttons::Ok, Prompt::Icon::Information, QLatin1String(App::ProductName));
}

void ChatSettingsDialog::browseSound() {
    Prompt::OwnerScope owner(this);
    const QString chosen = Prompt::OpenFile(QString(), cdCallAdminSoundFolder, QStringLiteral("*.wav"));
    // Cancelled: the path stays as it was.
    if (!chosen.isEmpty()) txtCallAdminSound->setText(chosen);
}

void ChatSettingsDialog::testSound() {
    // The player falls back to the system sound for a file it cannot play.
    Sound::Play(txtCallAdminSound->text());
}

void ChatSettingsDialog::windowGone() {
    cmdApply->setEnabled(false);
    cmdOK->setEnabled(false);
}
