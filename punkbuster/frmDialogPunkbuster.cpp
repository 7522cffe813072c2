/*
 * Builds tabbed pages and drives their command buttons from one table. A click hands a row number
 * to runCommand, which either fetches a list or asks the row's argument method for text and sends
 * the command through window_. Three pages share one fetch path: fetchList starts the page's
 * ListFetch, a timer calls tick until a reply is there, and its rows go into the page's tree. The
 * rights file takes another road, over FTP into showRights. The build methods have to run before
 * pages_ is filled and signals are connected, since both use the widgets they make.
 */
#include "punkbuster/frmDialogPunkbuster.h"

#include "core/Twips.h"
#include "core/modFormControls.h"
#include "core/modMultiLanguage.h"
#include "core/modSorting.h"
#include "punkbuster/FtpFetch.h"
#include "punkbuster/PunkBusterCommand.h"
#include "punkbuster/RemoteFiles.h"
#include "server/ServerWindows.h"
#include "server/WindowContext.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/CommandValue.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using modFormControls::Named;
using modFormControls::NamedLabel;
using PunkBusterDialogs::Button;
using PunkBusterDialogs::Heading;

namespace {

// A command that takes an argument ends in a blank, because the argument is joined straight behind
// it: "pb_sv_MinName " and "3" give "pb_sv_MinName 3". The rows with fetches are also where a
// refetch looks up the list's command, so a page named in refetches needs its own fetching row
// here.
const frmDialogPunkbuster::CommandRow kCommands[] = {
    {.button = &frmDialogPunkbuster::cmdBadNamesList,
     .command = "pb_sv_BadNameList",
     .fetches = frmDialogPunkbuster::BadNames},
    {.button = &frmDialogPunkbuster::cmdBadNameAdd,
     .command = "pb_sv_BadName ",
     .argument = &frmDialogPunkbuster::badNameToAdd},
    {.button = &frmDialogPunkbuster::cmdBadNamesRemove,
     .command = "pb_sv_BadNameDel ",
     .argument = &frmDialogPunkbuster::selectedBadNameSlot,
     .refetches = frmDialogPunkbuster::BadNames},
    {.button = &frmDialogPunkbuster::cmdBadNamesMinimumCharacters,
     .command = "pb_sv_MinName ",
     .argument = &frmDialogPunkbuster::minimumCharacters},
    {.button = &frmDialogPunkbuster::cmdGuidRelax, .command = "pb_sv_guidrelax 7"},
    {.button = &frmDialogPunkbuster::cmdDefaultPPSet,
     .command = "PB_SV_PowerDef ",
     .argument = &frmDialogPunkbuster::defaultPowerpoints},
    {.button = &frmDialogPunkbuster::cmdDurationPPKick,
     .command = "PB_SV_PowerKickLen ",
     .argument = &frmDialogPunkbuster::kickDuration},
    {.button = &frmDialogPunkbuster::cmdRequiredPP,
     .command = "PB_SV_PowerMin ",
     .argument = &frmDialogPunkbuster::requiredPowerpoints},
    {.button = &frmDialogPunkbuster::cmdPlayersWithPP,
     .command = "pb_sv_powerlist",
     .fetches = frmDialogPunkbuster::PlayersWithPP},
    {.button = &frmDialogPunkbuster::cmdGetRights,
     .command = "pb_sv_rlist",
     .fetches = frmDialogPunkbuster::Rights},
    {.button = &frmDialogPunkbuster::cmdAddRightsCommand,
     .command = "PB_SV_Rcon ",
     .argument = &frmDialogPunkbuster::rightToAdd},
};

QLabel* WrappedLabel(const char* name, const char* caption) {
    QLabel* label = NamedLabel(name, caption);
    label->setWordWrap(true);
    return label;
}

// A list page's list with its heading, and under it the bar and the button
// that fetches it.
QVBoxLayout* ListWithFetch(QLabel* heading, QTreeWidget* list, QProgressBar* bar, QPushButton* fetch) {
    // Spare height goes to the list and spare width to the bar, while the button keeps its size.
    // The layouts have no parent yet; they get one when the caller adds the column to a page. A
    // null heading is left out, as on the bad-name page.
    auto* column = new QVBoxLayout;
    if (heading) column->addWidget(heading);
    column->addWidget(list, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(bar, 1);
    row->addWidget(fetch);
    column->addLayout(row);
    return column;
}

QTreeWidget* ListView(const char* name, const QStringList& headers) {
    QTreeWidget* list = modFormControls::NewListView(name);
    // selectedBadNameSlot builds on single selection: it takes the first selected row as the one
    // meant.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHeaderLabels(headers);
    return list;
}

QProgressBar* Bar(const char* name) {
    auto* bar = Named(new QProgressBar, name);
    bar->setTextVisible(false);
    bar->setValue(0);
    return bar;
}

// A slider with its value shown beside it.
QHBoxLayout* SliderRow(QSlider*& slider, const char* name, int min, int max, int value) {
    // The slider goes back through the reference, so building the row also sets the caller's
    // member. The range is set before the value, which would otherwise be clamped to QSlider's
    // default range of 0 to 99.
    slider = Named(new QSlider(Qt::Horizontal), name);
    slider->setRange(min, max);
    slider->setValue(value);
    slider->setTickPosition(QSlider::TicksBelow);
    // Made with the start value, because setValue ran before valueChanged was connected and so
    // nothing reports that first value to the label.
    auto* shown = new QLabel(QString::number(value));
    shown->setMinimumWidth(32);
    QObject::connect(slider, &QSlider::valueChanged, shown,
                     [shown](int v) { shown->setText(QString::number(v)); });
    auto* row = new QHBoxLayout;
    row->addWidget(slider, 1);
    row->addWidget(shown);
    return row;
}

} // namespace

frmDialogPunkbuster::frmDialogPunkbuster(QWidget* parent)
    : QDialog(parent), window_(ServerWindows::Active()) {
    setObjectName(QStringLiteral("frmDialogPunkbuster"));
    setModal(true);

    lblWindowTitle = Heading("lblWindowTitle", "Punkbuster");
    lblHostname = NamedLabel("lblHostname", "Punkbuster");
    TabControl1 = Named(new QTabWidget, "TabControl1");
    cmdOK = Button("cmdOK", "OK");

    buildPowerpoints();
    buildBadNames();
    buildOther();
    TabControl1->addTab(TabControlPage2, QStringLiteral("Powerpoints"));
    TabControl1->addTab(TabControlPage3, QStringLiteral("Bad Names"));
    TabControl1->addTab(TabControlPage5, QStringLiteral("Other"));

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdOK);
    auto* main = new QVBoxLayout(this);
    main->addWidget(lblWindowTitle);
    main->addWidget(lblHostname);
    main->addWidget(TabControl1, 1);
    main->addLayout(bottom);
    resize(760, 560);

    // Each entry joins a tree, the reading that splits a reply into rows, the choice whether to
    // empty the list first, and a ListFetch working with that page's timer and bar. Bad names pass
    // false for the emptying, the other two true.
    pages_[BadNames] = {lv2, &PunkbusterList::BadNames, false,
                        ListFetch(this, &tmrBadNamesList, pbBadNamesList, window_)};
    pages_[PlayersWithPP] = {lvPlayersWithPP, &PunkbusterList::PowerList, true,
                             ListFetch(this, &tmrPlayersWithPP, pbPlayersWithPP, window_)};
    pages_[Rights] = {lvPPRights, &PunkbusterList::Rights, true,
                      ListFetch(this, &tmrGetRights, pbGetRights, window_)};
    // The order has to match ListPage, as the index becomes the page given to tick: 0 is BadNames,
    // 1 PlayersWithPP, 2 Rights. The loop sets the interval but starts no timer.
    QTimer* const timers[] = {&tmrBadNamesList, &tmrPlayersWithPP, &tmrGetRights};
    for (int page = 0; page < ListPageCount; ++page) {
        timers[page]->setInterval(1000);
        connect(timers[page], &QTimer::timeout, this, [this, page] { tick(ListPage(page)); });
    }

    // The table holds member pointers, so one constant table serves whichever dialog is open. The
    // row is captured by value, since the loop variable is gone when a click comes.
    for (int row = 0; row < int(std::size(kCommands)); ++row)
        connect(this->*kCommands[row].button, &QPushButton::clicked, this, [this, row] { runCommand(row); });
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdPPRightsDelete, &QPushButton::clicked, this, &frmDialogPunkbuster::cmdPPRightsDelete_Click);
    txtBadNameAddTime->installEventFilter(this);
    for (QTreeWidget* list : {lvPlayersWithPP, lvPPRights, lvPPRightsDelete})
        list->installEventFilter(this);
    connect(lv2->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        // Number and seconds are passed as "NUMBER", so that 9 can sort before 10, which plain
        // text order would not give. SortListView gets section + 1: a click on Seconds, section 1,
        // passes 2. The range test keeps the section inside this array.
        static const char* const kinds[] = {"NUMBER", "NUMBER", ""};
        if (section >= 0 && section < 3)
            modSorting::SortListView(lv2, section + 1, QLatin1String(kinds[section]));
    });

    // Load: the language's captions, then the title, which reads the same in
    // every language and names the profile of the server window it works on.
    modMultiLanguage::ApplyLanguage(this);
    // Set after ApplyLanguage, so a translated caption does not replace it. With a profile called
    // Duel it reads "Punkbuster – Duel"; without a connection, or with an empty profile name, it
    // stays "Punkbuster".
    QString title = QStringLiteral("Punkbuster");
    if (const ServerConnection* window = window_.Connection(); window && !window->ProfileName().isEmpty())
        title += QStringLiteral(" \u2013 ") + window->ProfileName();
    lblWindowTitle->setText(title);
    setWindowTitle(title);
}

void frmDialogPunkbuster::buildBadNames() {
    TabControlPage3 = Named(new QWidget, "TabControlPage3");
    // The number has to stay in column 0, where selectedBadNameSlot reads it, and the header click
    // counts on these three columns in this order.
    lv2 = ListView("lv2", {QStringLiteral("#"), QStringLiteral("Seconds"), QStringLiteral("Bad Name")});
    lv2->header()->setSectionsClickable(true);
    lv2->setMinimumWidth(360);
    // Widths in twips: at 96 dpi, 15 twips to a pixel, 1045.5 is about 70 pixels.
    const double widths[] = {418.2, 1045.5, 3701.07};
    for (int c = 0; c < 3; ++c)
        lv2->setColumnWidth(c, Twips::Pixels(widths[c]));
    pbBadNamesList = Bar("pbBadNamesList");
    cmdBadNamesList = Button("cmdBadNamesList", "Get List");
    lblBadNamesDelete = Heading("lblBadNamesDelete", "Delete bad name");
    cmdBadNamesRemove = Button("cmdBadNamesRemove", "Remove");
    lblBadNamesAdd = Heading("lblBadNamesAdd", "Add bad name");
    lblBadNamesAddName = NamedLabel("lblBadNamesAddName", "Name:");
    txtBadNameAddName = Named(new QLineEdit, "txtBadNameAddName");
    lblBadNamesAddTime = NamedLabel("lblBadNamesAddTime", "Amount of seconds to change name:");
    txtBadNameAddTime = Named(new QLineEdit, "txtBadNameAddTime");
    cmdBadNameAdd = Button("cmdBadNameAdd", "Add");
    lblNameCharacters = Heading("lblNameCharacters", "Name characters");
    lblBadNamesMinimumCharacters = NamedLabel("lblBadNamesMinimumCharacters", "Minimum name characters:");
    txtBadNamesMinimumCharacters = Named(new QLineEdit, "txtBadNamesMinimumCharacters");
    cmdBadNamesMinimumCharacters = Button("cmdBadNamesMinimumCharacters", "Set");

    QVBoxLayout* left = ListWithFetch(nullptr, lv2, pbBadNamesList, cmdBadNamesList);

    auto* right = new QGridLayout;
    right->addWidget(lblBadNamesDelete, 0, 0, 1, 2);
    right->addWidget(cmdBadNamesRemove, 1, 1);
    right->addWidget(lblBadNamesAdd, 2, 0, 1, 2);
    right->addWidget(lblBadNamesAddName, 3, 0);
    right->addWidget(txtBadNameAddName, 3, 1);
    right->addWidget(lblBadNamesAddTime, 4, 0);
    right->addWidget(txtBadNameAddTime, 4, 1);
    right->addWidget(cmdBadNameAdd, 5, 1);
    right->addWidget(lblNameCharacters, 6, 0, 1, 2);
    right->addWidget(lblBadNamesMinimumCharacters, 7, 0);
    right->addWidget(txtBadNamesMinimumCharacters, 7, 1);
    right->addWidget(cmdBadNamesMinimumCharacters, 8, 1);
    // Row 9 is empty and takes the spare height, which keeps rows 0 to 8 together at the top. A
    // row added to the grid has to move this index down.
    right->setRowStretch(9, 1);

    auto* page = new QHBoxLayout(TabControlPage3);
    page->addLayout(left, 1);
    page->addLayout(right);
}

void frmDialogPunkbuster::buildOther() {
    TabControlPage5 = Named(new QWidget, "TabControlPage5");
    lblPBGuidRelaxFix = Heading("lblPBGuidRelaxFix", "Guid Relax fix");
    lblExplainGuidRelax = WrappedLabel(
        "lblExplainGuidRelax", "If people get kicked from the server for unknown GUID. Press this button:");
    cmdGuidRelax = Button("cmdGuidRelax", "PB GuidRelax");
    auto* page = new QVBoxLayout(TabControlPage5);
    page->addWidget(lblPBGuidRelaxFix);
    page->addWidget(lblExplainGuidRelax);
    auto* row = new QHBoxLayout;
    row->addWidget(cmdGuidRelax);
    row->addStretch(1);
    page->addLayout(row);
    page->addStretch(1);
}

void frmDialogPunkbuster::buildPowerpoints() {
    TabControlPage2 = Named(new QWidget, "TabControlPage2");
    TabControl2 = Named(new QTabWidget, "TabControl2");
    (new QVBoxLayout(TabControlPage2))->addWidget(TabControl2);

    // General.
    TabControlPage6 = Named(new QWidget, "TabControlPage6");
    lblDefaultPP = Heading("lblDefaultPP", "Default Powerpoints");
    lblDefaultPPSet = WrappedLabel(
        "lblDefaultPPSet",
        "Everyone coming on the server will get the amount of Powerpoints you set up here except "
        "for the people you give Powerpoints via the Players tab (default = 1).");
    cmdDefaultPPSet = Button("cmdDefaultPPSet", "Set");
    lblDurationPPKick = Heading("lblDurationPPKick", "Duration of Powerpoints kick");
    lblDurationPPKickExplain = WrappedLabel(
        "lblDurationPPKickExplain",
        "Amount of time banned from the server when kicked by players by using powerpoints (default = 5).");
    cmdDurationPPKick = Button("cmdDurationPPKick", "Set");
    lblRequiredPP =
        Heading("lblRequiredPP", "Number of Power Points Required by the Public to Kick a Player");
    lblRequiredPPExplain = WrappedLabel(
        "lblRequiredPPExplain",
        "If Default Powerpoints is set to 10 and the number of power points required to kick a person is 50 "
        "then 5 "
        "people must apply their 10 power points to a person before they are kicked (default = 10).");
    cbRequiredPP = Named(new QComboBox, "cbRequiredPP");
    cbRequiredPP->setEditable(true);
    cbRequiredPP->setInsertPolicy(QComboBox::NoInsert);
    cbRequiredPP->setMinimumWidth(90);
    for (int i = 1; i <= 1000; ++i)
        cbRequiredPP->addItem(QString::number(i));
    // The first item added to an empty combo box becomes the current one, so that choice is undone
    // and the field starts blank. requiredPowerpoints reads the blank as 10.
    cbRequiredPP->setCurrentIndex(-1);
    cbRequiredPP->clearEditText();
    cmdRequiredPP = Button("cmdRequiredPP", "Set");

    auto* general = new QVBoxLayout(TabControlPage6);
    // The three blocks share one shape: title, explanation, value, Set button. A null value stands
    // for the combo box, so another block without a slider would need a case of its own in the
    // loop. The SliderRow calls in here also create sldDefaultPP and sldDurationPPKick.
    const struct {
        QLabel* title;
        QLabel* explain;
        QLayout* value;
        QPushButton* set;
    } rows[] = {
        {lblDefaultPP, lblDefaultPPSet, SliderRow(sldDefaultPP, "sldDefaultPP", 0, 10, 1), cmdDefaultPPSet},
        {lblDurationPPKick, lblDurationPPKickExplain,
         SliderRow(sldDurationPPKick, "sldDurationPPKick", 0, 60, 5), cmdDurationPPKick},
        {lblRequiredPP, lblRequiredPPExplain, nullptr, cmdRequiredPP},
    };
    for (const auto& r : rows) {
        general->addWidget(r.title);
        general->addWidget(r.explain);
        auto* line = new QHBoxLayout;
        if (r.value)
            line->addLayout(r.value, 1);
        else {
            line->addWidget(cbRequiredPP);
            line->addStretch(1);
        }
        line->addWidget(r.set);
        general->addLayout(line);
    }
    general->addStretch(1);

    // Players.
    TabControlPage7 = Named(new QWidget, "TabControlPage7");
    lblPlayersWithPP = Heading("lblPlayersWithPP", "Players with Powerpoints");
    lvPlayersWithPP = ListView("lvPlayersWithPP", {QStringLiteral("#"), QStringLiteral("GUID"),
                                                   QStringLiteral("Points"), QStringLiteral("Name")});
    pbPlayersWithPP = Bar("pbPlayersWithPP");
    cmdPlayersWithPP = Button("cmdPlayersWithPP", "Get Playerlist");
    (new QVBoxLayout(TabControlPage7))
        ->addLayout(ListWithFetch(lblPlayersWithPP, lvPlayersWithPP, pbPlayersWithPP, cmdPlayersWithPP));

    // Rights.
    TabControlPage8 = Named(new QWidget, "TabControlPage8");
    lblPPRights = Heading("lblPPRights", "Rights");
    lvPPRights = ListView("lvPPRights",
                          {QStringLiteral("#"), QStringLiteral("Min. Power"), QStringLiteral("Command")});
    pbGetRights = Bar("pbGetRights");
    cmdGetRights = Button("cmdGetRights", "Get Playerlist");
    lblAddRights = Heading("lblAddRights", "Add rights");
    lblAddRightsMinPower = NamedLabel("lblAddRightsMinPower", "Min. Power:");
    lblAddRightsCommand = NamedLabel("lblAddRightsCommand", "Command:");
    txtAddRightsCommand = Named(new QLineEdit, "txtAddRightsCommand");
    cmdAddRightsCommand = Button("cmdAddRightsCommand", "Set");
    Label2 = WrappedLabel(
        "Label2", "Choose the amount of powerpoints needed for someone to may use the command entered in the "
                  "Command box. "
                  "Then press the Set button. For example: settings up Min. Power 20 and Command map allows "
                  "a players with "
                  "at least 20 powerpoints to set commands that begin with map (map_restart, map_rotate).");
    // The rights file's listing comes over FTP with the profile's FTP settings.
    lblPPRightsDelete = Heading("lblPPRightsDelete", "FTP Delete Rights");
    // showRights fills these columns by position: date and time, minimum power, command.
    lvPPRightsDelete =
        ListView("lvPPRightsDelete",
                 {QStringLiteral("Date/Time"), QStringLiteral("Min. Power"), QStringLiteral("Command")});
    cmdPPRightsDelete = Button("cmdPPRightsDelete", "Get Playerlist");

    QVBoxLayout* rightsList = ListWithFetch(lblPPRights, lvPPRights, pbGetRights, cmdGetRights);

    auto* add = new QGridLayout;
    add->addWidget(lblAddRights, 0, 0, 1, 2);
    add->addWidget(lblAddRightsMinPower, 1, 0);
    add->addLayout(SliderRow(slrAddRightsMinPower, "slrAddRightsMinPower", 0, 100, 0), 1, 1);
    add->addWidget(lblAddRightsCommand, 2, 0);
    add->addWidget(txtAddRightsCommand, 2, 1);
    add->addWidget(cmdAddRightsCommand, 3, 1, Qt::AlignRight);
    add->addWidget(Label2, 4, 0, 1, 2);
    add->setRowStretch(5, 1);

    auto* ftp = new QVBoxLayout;
    ftp->addWidget(lblPPRightsDelete);
    ftp->addWidget(lvPPRightsDelete, 1);
    auto* ftpRow = new QHBoxLayout;
    ftpRow->addStretch(1);
    ftpRow->addWidget(cmdPPRightsDelete);
    ftp->addLayout(ftpRow);

    auto* rights = new QGridLayout(TabControlPage8);
    rights->addLayout(rightsList, 0, 0);
    rights->addLayout(add, 0, 1);
    rights->addLayout(ftp, 1, 0, 1, 2);
    rights->setColumnStretch(0, 1);
    rights->setColumnStretch(1, 1);

    TabControl2->addTab(TabControlPage6, QStringLiteral("General"));
    TabControl2->addTab(TabControlPage7, QStringLiteral("Players"));
    TabControl2->addTab(TabControlPage8, QStringLiteral("Rights"));
}

void frmDialogPunkbuster::applyColumnFractions(QTreeWidget* list) {
    // Column widths as fractions of the list's own width, once it has one:
    // a list on a hidden page gets its width when its page first shows.
    const struct {
        QTreeWidget* list;
        std::initializer_list<double> fractions;
    } lists[] = {{lvPlayersWithPP, {0.08, 0.385, 0.17, 0.3}},
                 {lvPPRights, {0.08, 0.5, 0.355}},
                 {lvPPRightsDelete, {0.5, 0.08, 0.355}}};
    for (const auto& l : lists) {
        if (l.list != list) continue;
        // The viewport leaves out the frame and a vertical scroll bar. Products are cut to whole
        // pixels: at 500 pixels the GUID column gets int(500 * 0.385) = 192. Each set of fractions
        // adds up to 0.935, so the columns fit.
        const int width = list->viewport()->width();
        int column = 0;
        for (double f : l.fractions)
            list->setColumnWidth(column++, int(width * f));
    }
}

// Serves two kinds of widget: lists waiting for their first Show, and the seconds field. A Show
// event still goes on to the list through the base call, while returning true for a key press
// keeps the key from the field.
bool frmDialogPunkbuster::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        if (auto* list = qobject_cast<QTreeWidget*>(watched)) {
            // Taken off at the first Show, so that widths the user drags later survive a change of
            // tabs, which shows the list again. lv2 has no filter, as buildBadNames gives it fixed
            // widths.
            list->removeEventFilter(this);
            applyColumnFractions(list);
        }
    }
    if (watched == txtBadNameAddTime && event->type() == QEvent::KeyPress &&
        modFormControls::TypesOtherThanDigitsPointAndBlank(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

// ---- Commands ----------------------------------------------------------------

void frmDialogPunkbuster::runCommand(int row) {
    const CommandRow& c = kCommands[row];
    const QString command = QString::fromLatin1(c.command);
    // A fetching row ends here; its argument and refetches are not looked at. -1 means no list and
    // 0 is BadNames, so the test has to be >= 0.
    if (c.fetches >= 0) {
        fetchList(ListPage(c.fetches), command);
        return;
    }
    // Two kinds of nothing are kept apart. A row without an argument method gets an empty text,
    // and its command goes out alone, as "pb_sv_guidrelax 7" does. A method that returns nullopt
    // holds the command back.
    const std::optional<QString> argument = c.argument ? (this->*c.argument)() : QString();
    // Asked for at each click and not kept, as the connection may have gone since the dialog
    // opened; then the click ends here.
    ServerConnection* connection = window_.Connection();
    if (!connection) return;
    if (c.refetches < 0) {
        if (argument) connection->SendCommand(command + *argument);
        return;
    }
    // The list is read anew a second after the command (also when there was
    // none to send); a dialog closed meanwhile reads nothing more.
    auto* action = new PunkBusterCommand(*connection, this,
                                         {.command = argument ? command + *argument : QString(), .delay = 1});
    // Connected before Start, so that an end reported during Start would still be heard. With the
    // dialog as receiver, Qt drops the connection when the dialog is destroyed.
    connect(action, &RconAction::ended, this,
            [this, refetches = c.refetches](const RconAction::Result& result) {
                if (!RconAction::Reached(result)) return;
                // The list's own command is looked up in the same table: Remove has refetches
                // BadNames, which matches the row that fetches BadNames, so fetchList gets
                // "pb_sv_BadNameList".
                for (const CommandRow& list : kCommands)
                    if (list.fetches == refetches)
                        fetchList(ListPage(refetches), QString::fromLatin1(list.command));
            });
    action->Start();
}

// The ListFetch was not given the tree, so it gets a lambda that empties it, and the page's wish
// to have that done first. The tree pointer is captured by value, so the lambda does not lean on
// the local p.
void frmDialogPunkbuster::fetchList(ListPage page, const QString& command) {
    Page& p = pages_[page];
    p.fetch->Start(
        command, [list = p.list] { list->clear(); }, p.emptyListFirst);
}

// Runs at each timeout of the page's timer and leaves the tree alone until Tick returns a reply.
// New rows go below those already there: emptying is left to the lambda from fetchList. The tree
// owns the items and deletes them when cleared.
void frmDialogPunkbuster::tick(ListPage page) {
    Page& p = pages_[page];
    const std::optional<QStringList> reply = p.fetch->Tick();
    if (!reply) return;
    for (const QStringList& row : PunkbusterList::Read(*reply, *p.reading))
        p.list->addTopLevelItem(new QTreeWidgetItem(row));
}

// With no row selected the result is nullopt; runCommand then sends no removal but still reads the
// list again. The number came from a server reply, so it has to pass CheckOrWarn before it becomes
// part of a command.
std::optional<QString> frmDialogPunkbuster::selectedBadNameSlot() {
    const QList<QTreeWidgetItem*> selected = lv2->selectedItems();
    if (selected.isEmpty()) return std::nullopt;
    const QString slot = selected.first()->text(0);
    if (!CommandValue::CheckOrWarn(slot, QStringLiteral("bad-name number"))) return std::nullopt;
    return slot;
}

// The time comes before the name: 30 and abc end up as "pb_sv_BadName 30 abc".
std::optional<QString> frmDialogPunkbuster::badNameToAdd() {
    return txtBadNameAddTime->text() + QLatin1Char(' ') + txtBadNameAddName->text();
}

std::optional<QString> frmDialogPunkbuster::minimumCharacters() {
    return txtBadNamesMinimumCharacters->text();
}

std::optional<QString> frmDialogPunkbuster::defaultPowerpoints() {
    return QString::number(sldDefaultPP->value());
}

std::optional<QString> frmDialogPunkbuster::kickDuration() {
    return QString::number(sldDurationPPKick->value());
}

// A blank field counts as 10, the default the page's text names, so Set on the untouched page
// sends "PB_SV_PowerMin 10". Other text goes as typed or chosen.
std::optional<QString> frmDialogPunkbuster::requiredPowerpoints() {
    const QString text = cbRequiredPP->currentText();
    return text.isEmpty() ? QStringLiteral("10") : text;
}

// With the slider at 20 and map in the field, the whole command is PB_SV_Rcon 20 "map". The quotes
// keep a command with blanks together as one argument.
std::optional<QString> frmDialogPunkbuster::rightToAdd() {
    return QString::number(slrAddRightsMinPower->value()) + QStringLiteral(" \"") +
           txtAddRightsCommand->text() + QLatin1Char('"');
}

// The FTP settings are read at each click, so a change made to them while the dialog is open
// counts at the next one. The list is emptied before the fetch and stays empty if no text arrives.
void frmDialogPunkbuster::cmdPPRightsDelete_Click() {
    const WindowContext* window = window_.Context();
    if (!window) return;
    const FtpTools::Access access = FtpTools::Read(window->ProfileFolder());
    lvPPRightsDelete->clear();
    // Folder and file name are joined with nothing between them, so pbLogsDirectory has to bring
    // its own slash at the end.
    FtpFetch::FetchText(cmdPPRightsDelete, access, access.pbLogsDirectory + QStringLiteral("pbrcon.dat"),
                        [this](const QString& text) { showRights(text); });
}

// Adds a row for each entry RightsRows finds and does not empty the list, which the click did
// before the fetch.
void frmDialogPunkbuster::showRights(const QString& text) {
    txtPPRightsDelete = text;
    for (const RemoteFiles::RightsRow& row : RemoteFiles::RightsRows(text))
        lvPPRightsDelete->addTopLevelItem(
            new QTreeWidgetItem(QStringList{row.dateTime, row.minPower, row.command}));
}

// QDialog's accept and reject both come through done, so OK and Escape pass here. The fetches are
// stopped before CloseAndEnd, so that no tick fills a list of a closing dialog. fetch is used
// without a test, which needs the constructor to fill the entry of each ListPage.
void frmDialogPunkbuster::done(int result) {
    // Its list reads end with it.
    for (Page& page : pages_)
        page.fetch->Stop();
    PunkBusterDialogs::CloseAndEnd(this, result);
}
