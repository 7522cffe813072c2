#include "server/players/TeamStatusPage.h"

#include "core/ListRows.h"
#include "core/Preferences.h"
#include "core/modFormControls.h"
#include "core/modSorting.h"
#include "platform/App.h"
#include "platform/PlainText.h"
#include "platform/Prompt.h"
#include "server/WindowContext.h"
#include "server/connection/model/Questions.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/replies/PlayerListReply.h"
#include "server/players/CustomMessages.h"
#include "server/players/PlayerMessages.h"
#include "server/players/PlayerModeration.h"
#include "server/players/PlayerName.h"
#include "server/players/PlayerTarget.h"
#include "server/players/frmCustomMessages.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// The columns read by the menu's actions.
constexpr int kSlotColumn = 1, kGuidColumn = 4, kNameColumn = 5;
constexpr int kAddressColumn = 7;

// How a click on a column header sorts: Team and Player as text, GUID and
// Address by their own kinds, the others by number.
const char* sortKindOf(int column) {
    if (column == 0 || column == kNameColumn) return "";
    if (column == kGuidColumn) return "GUID";
    if (column == kAddressColumn) return "ADDRESS";
    return "NUMBER";
}

// The team words the amounts count.
const QString kAllies = QStringLiteral("Allies"), kAxis = QStringLiteral("Axis");

// The player items: the text a right click puts the name behind, and for
// the three stock messages the message sent.
struct PlayerItem {
    const char* item;
    const char* prefix;
    int stock = 0; // 1 to 3 for a stock message
};
const PlayerItem kPlayerItems[] = {
    {.item = "mnuTeamStatusPM1", .prefix = "Join to play or leave please, ", .stock = 1},
    {.item = "mnuTeamStatusPM2", .prefix = "You will be kicked if you stay spectating, ", .stock = 2},
    {.item = "mnuTeamStatusPM3", .prefix = "Change team please, ", .stock = 3},
    {.item = "mnuTeamStatusKick", .prefix = "Kick "},
    {.item = "mnuTeamStatusBan", .prefix = "Ban "},
};

const QString kCustomTitle = QStringLiteral("Custom PM");

QString globalDatabase() {
    return App::File(QStringLiteral("Global.mdb"));
}

} // namespace

TeamStatusPage::TeamStatusPage(ServerConnection* connection, const WindowContext* window,
                               PlayerModeration* moderation)
    : connection_(connection), window_(window), moderation_(moderation) {
    using modFormControls::Named;
    using modFormControls::NamedLabel;
    // The tab keeps the name it has always had in the language files.
    setObjectName(QStringLiteral("TabControlPage1"));
    auto* v = new QVBoxLayout(this);
    lvTeamStatus = modFormControls::NewListView("lvTeamStatus");
    v->addWidget(lvTeamStatus, 1);
    auto* h = new QHBoxLayout;
    cmdGetTeamStatus = Named(new QPushButton(QStringLiteral("Get Player Info")), "cmdGetTeamStatus");
    cmdTeamStatusOptions = Named(new QPushButton(QStringLiteral("Options")), "cmdTeamStatusOptions");
    lblTeamStatusAllies = NamedLabel("lblTeamStatusAllies", "Allies:");
    lblTeamStatusAlliesAmount = NamedLabel("lblTeamStatusAlliesAmount", "0");
    lblTeamStatusAxis = NamedLabel("lblTeamStatusAxis", "Axis:");
    lblTeamStatusAxisAmount = NamedLabel("lblTeamStatusAxisAmount", "0");
    lblTeamStatusExplain =
        NamedLabel("lblTeamStatusExplain", "This feature is only available for patch 1.5 and higher!");
    h->addWidget(cmdGetTeamStatus);
    h->addWidget(cmdTeamStatusOptions);
    h->addSpacing(12);
    for (QLabel* l :
         {lblTeamStatusAllies, lblTeamStatusAlliesAmount, lblTeamStatusAxis, lblTeamStatusAxisAmount})
        h->addWidget(l);
    h->addStretch(1);
    h->addWidget(lblTeamStatusExplain);
    v->addLayout(h);
}

void TeamStatusPage::Wire(QMenu* options) {
    options_ = options;
    QMenu* menu = options_;
    auto item = [menu](const char* name) { return menu->findChild<QAction*>(QLatin1String(name)); };
    for (const PlayerItem& p : kPlayerItems) {
        QAction* action = item(p.item);
        if (p.stock)
            connect(action, &QAction::triggered, this, [this, n = p.stock] { StockMessage_Click(n); });
    }
    connect(item("mnuTeamStatusKick"), &QAction::triggered, this, &TeamStatusPage::mnuTeamStatusKick_Click);
    connect(item("mnuTeamStatusBan"), &QAction::triggered, this, &TeamStatusPage::mnuTeamStatusBan_Click);
    connect(item("mnuTeamStatusPMCustomFast"), &QAction::triggered, this,
            &TeamStatusPage::mnuTeamStatusPMCustomFast_Click);
    connect(item("mnuTeamStatusPMCustomManage"), &QAction::triggered, this,
            &TeamStatusPage::mnuTeamStatusPMCustomManage_Click);
    // Element 0 separates the custom texts from the items above them.
    QAction* first = item("mnuTeamStatusPMCustomText");
    first->setSeparator(true);
    first->setVisible(true);
    mnuTeamStatusPMCustomText = {first};

    connect(cmdGetTeamStatus, &QPushButton::clicked, this, &TeamStatusPage::GetTeamStatus);
    connect(cmdTeamStatusOptions, &QPushButton::clicked, this, &TeamStatusPage::cmdTeamStatusOptions_Click);
    connect(lvTeamStatus->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        modSorting::SortListView(lvTeamStatus, section + 1, QLatin1String(sortKindOf(section)));
    });
    lvTeamStatus->viewport()->installEventFilter(this);
}

// ---- The list ----------------------------------------------------------------------

void TeamStatusPage::GetTeamStatus() {
    // One question at a time: a click (or a kick's refresh) meanwhile asks
    // once more when the answer is in, so the list ends up as fresh as the
    // last request.
    if (asking_) {
        askAgain_ = true;
        return;
    }
    asking_ = true;
    // Whole once its table is, whatever the server printed after it.
    RconRequest question = Questions::Table(QStringLiteral("teamstatus"), RconLane::Admin);
    question.complete = [](QStringView text, const QStringList&) {
        return PlayerList::TeamStatusReplyComplete(text);
    };
    // The answer is not heard once the page has gone.
    question.owner = this;
    question.conversation = connection_->Conversation();
    Questions::AskWhole(*connection_, question, [this](const std::optional<QString>& reply) {
        asking_ = false;
        // No whole reply is no list: the rows stay as they are.
        if (reply) showReply(*reply);
        if (std::exchange(askAgain_, false)) GetTeamStatus();
    });
}

void TeamStatusPage::showReply(const QString& reply) {
    const PlayerList::Reply read = PlayerList::Parse(reply, PlayerList::Table::TeamStatus,
                                                     connection_->Game(), connection_->CurrentMapStatus());
    if (read.table != PlayerList::Table::TeamStatus) return;
    Fill(read.teamStatus);
    emit playerRowsRead(int(read.teamStatus.size()));
}

void TeamStatusPage::Fill(const QList<PlayerList::TeamStatusRecord>& rows) {
    lvTeamStatus->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    int allies = 0, axis = 0;
    for (const PlayerList::TeamStatusRecord& row : rows) {
        items.append(new QTreeWidgetItem(row.cells()));
        allies += row.team == kAllies;
        axis += row.team == kAxis;
    }
    lvTeamStatus->addTopLevelItems(items);
    lblTeamStatusAlliesAmount->setText(QString::number(allies));
    lblTeamStatusAxisAmount->setText(QString::number(axis));
}

// ---- Opening the menu --------------------------------------------------------------

bool TeamStatusPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched != lvTeamStatus->viewport()) return QWidget::eventFilter(watched, event);
    const modFormControls::RightButton right = modFormControls::ListRightButton(event);
    if (right.released && PrepareMenuAt(*right.released))
        options_->popup(lvTeamStatus->viewport()->mapToGlobal(*right.released));
    return right.taken;
}

bool TeamStatusPage::PrepareMenuAt(const QPoint& viewportPosition) {
    const QTreeWidgetItem* row = ListRows::SelectRowAt(lvTeamStatus, viewportPosition);
    if (!row) return false;
    const QString name = row->text(kNameColumn);
    for (const PlayerItem& p : kPlayerItems)
        if (auto* action = options_->findChild<QAction*>(QLatin1String(p.item)))
            action->setText(PlainText::Caption(QLatin1String(p.prefix) + name));
    BuildCustomPMMenu();
    return true;
}

void TeamStatusPage::cmdTeamStatusOptions_Click() {
    BuildCustomPMMenu();
    options_->popup(cmdTeamStatusOptions->mapToGlobal(cmdTeamStatusOptions->rect().bottomLeft()));
}

void TeamStatusPage::BuildCustomPMMenu() {
    for (qsizetype k = 1; k < mnuTeamStatusPMCustomText.size(); ++k)
        mnuTeamStatusPMCustomText[k]->setVisible(false);
    const auto messages = CustomMessages::Load(globalDatabase());
    if (!messages) return;
    const QTreeWidgetItem* row = ListRows::SelectedRow(lvTeamStatus);
    auto* submenu = options_->findChild<QMenu*>(QStringLiteral("mnuTeamStatusPM"));
    for (qsizetype i = 0; i < messages->size(); ++i) {
        const int k = int(i + 1);
        if (mnuTeamStatusPMCustomText.size() <= k) {
            QAction* item = submenu->addAction(QString());
            item->setObjectName(QStringLiteral("mnuTeamStatusPMCustomText%1").arg(k));
            connect(item, &QAction::triggered, this, [this, k] { mnuTeamStatusPMCustomText_Click(k); });
            mnuTeamStatusPMCustomText.append(item);
        }
        // The text as it will be sent; without a selected row it keeps its placeholder.
        const QString& stored = (*messages)[i].text;
        const QString text =
            row ? CustomMessages::WithName(stored, PlayerName::ForAnnouncement(row->text(kNameColumn)))
                : stored;
        QAction* item = mnuTeamStatusPMCustomText[k];
        item->setData(text);
        item->setText(PlainText::Caption(text));
        item->setVisible(true);
    }
}

// ---- The menu's items --------------------------------------------------------------

TeamStatusPage::Chosen TeamStatusPage::chosen() const {
    const QTreeWidgetItem* row = ListRows::SelectedRow(lvTeamStatus);
    if (!row) return {};
    return {row->text(kSlotColumn), row->text(kNameColumn), row->text(kGuidColumn)};
}

void TeamStatusPage::sendPrivateMessage(const QString& slot, const QString& text) {
    connection_->SendCommand(PlayerMessages::PrivateMessageCommand(
        slot, connection_->AdminName(), text, Preferences::Text(Preferences::PrivateMessageColor),
        Preferences::IsOn(Preferences::IngameMessOnSend)));
}

void TeamStatusPage::StockMessage_Click(int number) {
    const Chosen c = chosen();
    if (c.slot.isEmpty() && c.name.isEmpty()) return;
    for (const PlayerItem& p : kPlayerItems)
        if (p.stock == number)
            sendPrivateMessage(c.slot, QLatin1String(p.prefix) + PlayerName::ForAnnouncement(c.name));
}

void TeamStatusPage::mnuTeamStatusPMCustomFast_Click() {
    // The row counts as it is now, whatever the list does while the box is open.
    const Chosen c = chosen();
    if (c.slot.isEmpty() && c.name.isEmpty()) return;
    QPointer<TeamStatusPage> self(this);
    const QString text = Prompt::InputBox(
        QStringLiteral("Enter your custom private message (use %pname% for the playername):"), kCustomTitle);
    if (!self || text.isEmpty()) return;
    sendPrivateMessage(c.slot, CustomMessages::WithName(text, PlayerName::ForAnnouncement(c.name)));
}

void TeamStatusPage::mnuTeamStatusPMCustomText_Click(int index) {
    const Chosen c = chosen();
    if (c.slot.isEmpty() || index < 1 || index >= mnuTeamStatusPMCustomText.size()) return;
    sendPrivateMessage(c.slot, mnuTeamStatusPMCustomText[index]->data().toString());
}

void TeamStatusPage::mnuTeamStatusPMCustomManage_Click() {
    // Opened over the window without a loop of its own; it goes when it closes.
    auto* dialog = new frmCustomMessages(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void TeamStatusPage::mnuTeamStatusKick_Click() {
    kickOrBan(false);
}

void TeamStatusPage::mnuTeamStatusBan_Click() {
    kickOrBan(true);
}

void TeamStatusPage::kickOrBan(bool ban) {
    const Chosen c = chosen();
    if (c.slot.isEmpty() && c.name.isEmpty()) return;
    QPointer<TeamStatusPage> self(this);
    bool ok = false;
    const QString reason =
        Prompt::InputBox(ban ? QStringLiteral("Enter a reason for banning (blank for no reason):")
                             : QStringLiteral("Enter a reason for kicking (blank for no reason):"),
                         QStringLiteral("Reason"), {}, false, &ok);
    // Cancel or Escape: nothing is sent, not even the refresh.
    if (!self || !ok) return;
    const QString name = PlayerName::ForAnnouncement(c.name);
    // The command goes only while the slot still holds this player; the
    // list is read again once the kick has ended (after its reply).
    moderation_->SendKick((ban ? QStringLiteral("banClient ") : QStringLiteral("clientkick ")) + c.slot,
                          name + (ban ? QStringLiteral(" is banned by ") : QStringLiteral(" is kicked by ")),
                          reason, PlayerTarget::Target::BySlot(c.slot, c.guid, c.name),
                          [self](const RconAction::Result& result) {
                              if (self && RconAction::Reached(result)) self->GetTeamStatus();
                          });
}
