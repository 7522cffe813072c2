/*
 * Makes the widgets of the chat settings dialogs in code and arranges them in tabs, without giving
 * them any behaviour. BuildControls calls a builder for each page, and the builders store their
 * widgets in the class's fields, which are null until then. ApplyTabCaptions and ShareListColumns
 * work on those fields, so BuildControls has to come first. The order in which the tabs are added
 * matters beyond their looks, because ApplyTabCaptions finds them by index. The object names given
 * here are what the dialog searches by, and for the static info lines they are also the language
 * keys.
 */
#include "chat/ChatSettingsControls.h"

#include "core/modFormControls.h"
#include "core/modMultiLanguage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using modFormControls::Named;
using modFormControls::NamedLabel;

namespace {

// The caption is read as Latin-1, so a literal with characters outside that range would come out
// garbled.
QCheckBox* checkBox(const char* name, const char* caption) {
    return Named(new QCheckBox(QString::fromLatin1(caption)), name);
}

QPushButton* button(const char* name, const char* caption) {
    return Named(new QPushButton(QString::fromLatin1(caption)), name);
}

// Editable, so the box can stand empty or hold an amount that is not in its list. NoInsert keeps a
// typed value from joining the drop-down when Enter is pressed; without it the choices filled in
// by the dialog would grow.
QComboBox* amountBox(const char* name) {
    auto* combo = Named(new QComboBox, name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaximumWidth(70);
    return combo;
}

// A flat table: without root decoration no space is set aside for expand arrows. The last column
// is not stretched because shareColumns sets the widths itself, and a stretched last section would
// not keep the width it is given.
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
    // The row has no parent yet. Once it hangs in a page's layout, the page owns the buttons.
    auto* row = new QHBoxLayout;
    for (QPushButton* b : buttons)
        row->addWidget(b);
    // The stretch takes the spare width, so the buttons keep their size and stand at the left.
    row->addStretch(1);
    return row;
}

// The columns of a list view as shares of its width.
void shareColumns(QTreeWidget* view, double first, double second) {
    // A list on a page not shown yet has the width of its page.
    const QWidget* page = view->parentWidget();
    // A visible list is measured by its viewport, which leaves out the frame and a vertical scroll
    // bar. A hidden one takes its page less 20 pixels, and one without a parent its own width. A
    // hidden page 520 wide gives 500, so shares of 0.25 and 0.68 make columns of 125 and 340
    // pixels, with 35 left over.
    const int width = view->isVisible() ? view->viewport()->width()
                      : page            ? page->width() - 20
                                        : view->width();
    // The conversion to int drops the fraction, so both columns fit into the width as long as the
    // shares add up to no more than 1.
    view->setColumnWidth(0, int(width * first));
    view->setColumnWidth(1, int(width * second));
}

} // namespace

// Meant to run once, before anything touches the fields: a second call would put new widgets over
// the old pointers. The layouts and tab widgets hand everything to the dialog, which deletes it
// with itself.
void ChatSettingsControls::BuildControls(QWidget* dialog, const char* enableName, const char* enableCaption) {
    auto* v = new QVBoxLayout(dialog);
    tsIngameChat = Named(new QTabWidget, "tsIngameChat");
    auto* general = new QWidget;
    buildGeneral(general);
    // This is tab 0, and the tabs added to tsIngameChat below take 1 to 4 in turn. A tab put in
    // between moves the later ones, so the table in ApplyTabCaptions has to change with it.
    tsIngameChat->addTab(general, QStringLiteral("General"));

    tsWarnKick = Named(new QTabWidget, "tsWarnKick");
    // The first argument holds names and captions, the second references to this object's pointer
    // fields. The fields are still null at this point; buildWordList fills them through the
    // references.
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
    // The same page for the second list, with its own names and fields. The second argument goes
    // by position, and its check boxes all have one type, so the compiler would not notice if warn
    // and kick changed places.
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
    // A plain page around the inner tab widget gives it the margins of a layout; added directly,
    // it would fill the outer tab to its edges.
    auto* warnKick = new QWidget;
    (new QVBoxLayout(warnKick))->addWidget(tsWarnKick);
    tsIngameChat->addTab(warnKick, QStringLiteral("Warn/Kick"));
    tsIngameChat->addTab(buildAdmin(), QStringLiteral("Admin"));
    tsIngameChat->addTab(buildStaticInfo(), QStringLiteral("Static Info"));
    tsIngameChat->addTab(buildBindKicker(), QStringLiteral("Bind Kicker"));
    v->addWidget(tsIngameChat, 1);

    auto* bottom = new QHBoxLayout;
    // The name differs between the dialogs, so code that serves both reaches the box through this
    // field. It stands below the tabs and stays in view whichever page is open.
    enableBox = checkBox(enableName, enableCaption);
    bottom->addWidget(enableBox);
    bottom->addStretch(1);
    cmdOK = button("cmdOK", "OK");
    cmdCancel = button("cmdCancel", "Cancel");
    cmdApply = button("cmdApply", "Apply");
    // Push buttons in a QDialog are auto default from the start. That is turned off here so that
    // Enter in a text field does not apply or close the dialog by way of these three.
    for (QPushButton* b : {cmdOK, cmdCancel, cmdApply}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    v->addLayout(bottom);
}

void ChatSettingsControls::buildGeneral(QWidget* page) {
    auto* v = new QVBoxLayout(page);
    // Added first and left empty, so whatever the dialog puts in here stands above the shared
    // boxes. It is null until BuildControls has run.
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
    // Two columns: the check boxes span both, while the text and its Info button share the middle
    // row.
    grid->addWidget(ckIngameChatWelcome, 0, 0, 1, 2);
    grid->addWidget(txtWelcomeMessage, 1, 0);
    grid->addWidget(cmdWelcomeMessageInfo, 1, 1);
    grid->addWidget(ckIngameChatWelcomeOnce, 2, 0, 1, 2);
    v->addWidget(messages);
    v->addStretch(1);
}

// Serves both word lists. The names n only label the widgets; where they are kept is decided by c,
// whose members are references to pointers. So although c is const, each assignment through it
// sets a field of the class, and the caller needs only the returned page.
QWidget* ChatSettingsControls::buildWordList(const WordListNames& n, const WordListPage& c) {
    auto* page = new QWidget;
    auto* h = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    c.list = Named(new QListWidget, n.list);
    c.add = button(n.add, "Add");
    c.remove = button(n.remove, "Remove");
    c.import = button(n.import, "Import");
    QLabel* importNote = NamedLabel(n.note, n.noteText);
    // Without wrapping, the long sentence would set the least width of the whole left half.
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
    // Kick and Ban stand 20 pixels further in, under the number of warnings that leads up to them.
    auto* kickRow = new QHBoxLayout;
    kickRow->addSpacing(20);
    kickRow->addWidget(c.kick);
    kickRow->addWidget(c.ban);
    kickRow->addStretch(1);
    right->addLayout(kickRow);
    right->addStretch(1);
    // Both halves have stretch 1, so the list and its options share the width equally as far as
    // their least sizes allow.
    h->addLayout(right, 1);
    return page;
}

QWidget* ChatSettingsControls::buildClearWarnings() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    cmdClearBadWords = button("cmdClearBadWords", "Clear");
    cmdClearAdvertising = button("cmdClearAdvertising", "Clear");
    grid->addWidget(NamedLabel("lblClearBadWords", "Clear warningslist for badwords."), 0, 0);
    grid->addWidget(cmdClearBadWords, 0, 1);
    grid->addWidget(NamedLabel("lblClearAdvertising", "Clear warningslist for advertising."), 1, 0);
    grid->addWidget(cmdClearAdvertising, 1, 1);
    // Column 2 and row 2 hold nothing and take the spare room, which keeps the labels and their
    // buttons together in the top left corner.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    return page;
}

// Holds a tab widget of its own. ApplyTabCaptions has no entries for its two tabs and leaves the
// captions given here alone.
QWidget* ChatSettingsControls::buildAdmin() {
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
    // Three columns, of which the first takes the spare width, so the text fields grow with the
    // dialog and the buttons do not. The confirmation text spans two columns because it has one
    // button beside it; the sound path takes one because it has two.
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
    // This list has neither column names nor a visible header, and ShareListColumns leaves it out.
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

QWidget* ChatSettingsControls::buildStaticInfo() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    ckStaticInfo = checkBox("ckStaticInfo", "Enable static info");
    lvStaticInfoTriggers =
        listView("lvStaticInfoTriggers", {QStringLiteral("Trigger"), QStringLiteral("Response")});
    cmdStaticInfoTriggersAdd = button("cmdStaticInfoTriggersAdd", "Add");
    cmdStaticInfoTriggersEdit = button("cmdStaticInfoTriggersEdit", "Edit");
    cmdStaticInfoTriggersRemove = button("cmdStaticInfoTriggersRemove", "Remove");
    // These are the starting texts. With a language active ApplyTabCaptions replaces each whole
    // line, command word included, so a changed command has to be changed there as well.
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

QWidget* ChatSettingsControls::buildBindKicker() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    lvBindKickerTriggers =
        listView("lvBindKickerTriggers", {QStringLiteral("Search keyword"), QStringLiteral("Bound to")});
    // The dialog's listEditors_ leaves the controls of this page out. An entry there would switch
    // them on again whenever the chat monitor stands still.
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

// Needs the tabs to exist and runs after the dialog's general language pass. It sets whole texts
// and adds to none, so calling it again does no harm.
void ChatSettingsControls::ApplyTabCaptions() {
    const bool language = modMultiLanguage::LanguageActive();
    struct TabCaption {
        QTabWidget* tabs;
        int index;
        const char* key;
        const char* english;
    };
    // Widget and index must follow the addTab calls above: {tsWarnKick, 1} is Advertising because
    // that page is added second.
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
    // The command words come from this table and not from the language file, so a translation
    // cannot alter them. The label's object name is the key: the first line becomes "-!time - "
    // followed by the text stored under lblStaticInfoTime.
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
    // Set last and in English whatever the language, which overrides anything the general pass put
    // into this label.
    lblNotYetAvailable->setText(QStringLiteral("Not yet available!"));
}

// The shares add up to 0.93, 0.92 and 0.93, which leaves a little room at the right. With the
// horizontal scroll bar off, a sum above 1 would push text out of reach. The widths are fixed
// pixels, so this has to run again whenever the dialog changes size.
void ChatSettingsControls::ShareListColumns() {
    shareColumns(lvStaticInfoTriggers, 0.25, 0.68);
    shareColumns(lvBindKickerTriggers, 0.46, 0.46);
    shareColumns(lvRemoteControlUsers, 0.58, 0.35);
}
