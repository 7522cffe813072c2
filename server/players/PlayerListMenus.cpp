// The player lists' menus and what their entries do: the kicks and bans of
// the status list with their KickCenter rows, and the PunkBuster list's
// screenshots, copies and dialogs with the Punkbuster rows.
#include "server/players/PlayerListMenus.h"

#include "core/Games.h"
#include "core/ListRows.h"
#include "core/Preferences.h"
#include "core/modFormControls.h"
#include "core/modGeneral.h"
#include "core/modMultiLanguage.h"
#include "core/modSaveLoadText.h"
#include "platform/App.h"
#include "platform/PlainText.h"
#include "platform/Prompt.h"
#include "server/WindowContext.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/AdminControlFilter.h"
#include "server/players/AutoScreenshots.h"
#include "server/players/KickHistory.h"
#include "server/players/PlayerActions.h"
#include "server/players/PlayerModeration.h"
#include "server/players/PlayerName.h"
#include "server/players/PlayerlistPage.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include <utility>

namespace {

using PlayerList::PlayerRecord;
using PlayerList::PunkBusterPlayerRecord;
using Request = PunkBusterDialogRequest;

// What an entry of the PunkBuster list's menu does with the row.
enum class PunkBusterDo { Screenshot, Copy, KickBan, BanMultiple, Powerpoints };

struct PunkBusterEntry {
    const char* item;
    PunkBusterDo what;
    QString PunkBusterPlayerRecord::*cell = nullptr; // Copy: what goes on the clipboard
    Request::Mode mode = Request::Mode::Kick;        // KickBan: the dialog's presentation
};

using PB = PunkBusterPlayerRecord;
// The "Name" entries under Kick and Ban fill the slot as well: the dialog
// addresses a player by slot whenever it has one.
const PunkBusterEntry kPunkBusterEntries[] = {
    {.item = "mnuPlayerlistPBSS", .what = PunkBusterDo::Screenshot},
    {.item = "mnuPlayerlistPBCopyGUID", .what = PunkBusterDo::Copy, .cell = &PB::guid},
    {.item = "mnuPlayerlistPBCopyIP", .what = PunkBusterDo::Copy, .cell = &PB::address},
    {.item = "mnuPlayerlistPBCopyName", .what = PunkBusterDo::Copy, .cell = &PB::name},
    {.item = "mnuPlayerlistPBKickClientnumber", .what = PunkBusterDo::KickBan, .mode = Request::Mode::Kick},
    {.item = "mnuPlayerlistPBKickName", .what = PunkBusterDo::KickBan, .mode = Request::Mode::Kick},
    {.item = "mnuPlayerlistPBBanClientnumber", .what = PunkBusterDo::KickBan, .mode = Request::Mode::Ban},
    {.item = "mnuPlayerlistPBBanName", .what = PunkBusterDo::KickBan, .mode = Request::Mode::Ban},
    {.item = "mnuPlayerlistPBGUIDBanBan", .what = PunkBusterDo::KickBan, .mode = Request::Mode::GuidBan},
    {.item = "mnuPlayerlistPBGUIDBanMultiple", .what = PunkBusterDo::BanMultiple},
    {.item = "mnuPlayerlistPBPWPSet", .what = PunkBusterDo::Powerpoints},
};

void setCaption(const QMenu* menu, const char* item, const QString& caption) {
    const QString shown = PlainText::Caption(caption);
    if (auto* action = menu->findChild<QAction*>(QLatin1String(item)))
        action->setText(shown);
    else if (auto* sub = menu->findChild<QMenu*>(QLatin1String(item)))
        sub->setTitle(shown);
}

} // namespace

PlayerListMenus::PlayerListMenus(ServerConnection* connection, const WindowContext* window,
                                 PlayerModeration* moderation, AutoScreenshots* screenshots,
                                 PlayerlistPage* page, QObject* parent)
    : QObject(parent), connection_(connection), window_(window), moderation_(moderation),
      screenshots_(screenshots), page_(page) {}

PlayerListMenus::~PlayerListMenus() = default;

void PlayerListMenus::Wire(QMenu* statusMenu, QMenu* punkBusterMenu) {
    mnuPlayerlistP = statusMenu;
    mnuPlayerlistPB = punkBusterMenu;
    for (const PlayerActions::StatusAction& a : PlayerActions::StatusActions()) {
        const QString item = QLatin1String(a.item);
        if (auto* action = mnuPlayerlistP->findChild<QAction*>(item))
            connect(action, &QAction::triggered, this, [this, item] { RunStatusAction(item); });
    }
    for (const PunkBusterEntry& e : kPunkBusterEntries) {
        const QString item = QLatin1String(e.item);
        if (auto* action = mnuPlayerlistPB->findChild<QAction*>(item))
            connect(action, &QAction::triggered, this, [this, item] { RunPunkBusterAction(item); });
    }
    connect(page_->cmdPlayerlistPBUnban, &QPushButton::clicked, this,
            [this] { emit punkBusterDialogRequested({.dialog = Request::Dialog::Unban}); });
    connect(page_->cmdPlayerlistPUnban, &QPushButton::clicked, this,
            [this] { emit punkBusterDialogRequested({.dialog = Request::Dialog::PlayerlistUnban}); });
    for (QTreeWidget* list : {page_->lvPlayerlistP, page_->lvPlayerlistPB})
        list->viewport()->installEventFilter(this);
    // The menu hides before its entry runs: the row goes once that has run.
    connect(mnuPlayerlistP, &QMenu::aboutToHide, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { menuRow_.reset(); }, Qt::QueuedConnection);
    });
}

// ---- Opening the menus ---------------------------------------------------------

bool PlayerListMenus::eventFilter(QObject* watched, QEvent* event) {
    // Only the right button's events look at the lists: the others also come
    // while the page is being taken down, when its lists are half gone.
    const modFormControls::RightButton right = modFormControls::ListRightButton(event);
    if (!right.taken) return QObject::eventFilter(watched, event);
    QTreeWidget* list = watched == page_->lvPlayerlistP->viewport()    ? page_->lvPlayerlistP
                        : watched == page_->lvPlayerlistPB->viewport() ? page_->lvPlayerlistPB
                                                                       : nullptr;
    if (!list) return QObject::eventFilter(watched, event);
    if (right.released && list->isEnabled()) {
        const QPoint at = *right.released;
        const bool hit =
            list == page_->lvPlayerlistP ? PreparePlayerlistPMenu(at) : PreparePlayerlistPBMenu(at);
        if (hit)
            (list == page_->lvPlayerlistP ? mnuPlayerlistP : mnuPlayerlistPB)
                ->popup(list->viewport()->mapToGlobal(at));
    }
    return true;
}

bool PlayerListMenus::PreparePlayerlistPMenu(const QPoint& viewportPosition) {
    const QTreeWidgetItem* item = ListRows::SelectRowAt(page_->lvPlayerlistP, viewportPosition);
    if (!item) return false;
    const PlayerRecord row = PlayerRecord::FromCells(ListRows::Cells(item));
    menuRow_ = std::make_unique<PlayerRecord>(row);
    for (const PlayerActions::StatusAction& a : PlayerActions::StatusActions())
        if (a.target != PlayerActions::Target::Everybody)
            setCaption(mnuPlayerlistP, a.item, PlayerActions::Caption(a, row.id, row.player));
    return true;
}

bool PlayerListMenus::PreparePlayerlistPBMenu(const QPoint& viewportPosition) {
    const QTreeWidgetItem* item = ListRows::SelectRowAt(page_->lvPlayerlistPB, viewportPosition);
    if (!item) return false;
    for (const PlayerActions::MenuCaption& c :
         PlayerActions::PunkBusterCaptions(PunkBusterPlayerRecord::FromCells(ListRows::Cells(item))))
        setCaption(mnuPlayerlistPB, c.item, c.caption);
    return true;
}

// ---- The status list --------------------------------------------------------------

bool PlayerListMenus::allowedByAdminControl(const QString& permission) {
    if (!connection_->Profile().adminControl) return true;
    for (const QString& line : connection_->Profile().commands)
        if (line.compare(permission, Qt::CaseInsensitive) == 0) return true;
    Prompt::MsgBox(AdminControl::PermissionText(permission), Prompt::Buttons::Ok, Prompt::Icon::Critical,
                   QLatin1String(App::ProductName));
    return false;
}

void PlayerListMenus::RunStatusAction(const QString& item) {
    using PlayerActions::Target;
    // Taken first: a box below runs the event loop, where the closed menu lets its row go.
    std::optional<PlayerRecord> chosen;
    if (const std::unique_ptr<PlayerRecord> taken = std::exchange(menuRow_, nullptr)) chosen = *taken;
    const PlayerActions::StatusAction* action = PlayerActions::FindStatusAction(item);
    if (!action || !allowedByAdminControl(QLatin1String(action->permission))) return;
    const QPointer<PlayerListMenus> self(this);
    const auto reason = [this] {
        return page_->ckPlayerlistPNoReason->isChecked() ? QString()
                                                         : page_->cbPlayerlistPReason->currentText();
    };

    if (action->target == Target::Everybody) {
        const QString question =
            modMultiLanguage::Text(QStringLiteral("frmDialogKickCenter"), QStringLiteral("SureToKickAll"),
                                   QStringLiteral("Are you sure you want to kick everybody on the server?"));
        if (!Prompt::Confirm(question, QStringLiteral("Kick All"), Prompt::Icon::None)) {
            if (self) page_->cmdPlayerlistPGetInfo_Click();
            return;
        }
        if (!self) return;
        const QString why = reason();
        const QString type = QLatin1String(action->type);
        // The list is read again once the kick has ended.
        moderation_->SendKick(PlayerActions::Command(*action, {}, {}, connection_->Game()),
                              PlayerActions::ActionText(*action, {}), why, std::nullopt,
                              [self, type, why](const RconAction::Result& result) {
                                  if (!self) return;
                                  if (RconAction::WentOut(result))
                                      self->WriteKickCenterHistory(type, {}, why);
                                  if (RconAction::Reached(result)) self->page_->cmdPlayerlistPGetInfo_Click();
                              });
        return;
    }

    // The player is the row the menu was opened on (else the selected one)
    // as it stood then: a refresh while the menu is open or during the delay
    // cannot put another player in its place.
    if (!chosen) {
        const QTreeWidgetItem* selected = ListRows::SelectedRow(page_->lvPlayerlistP);
        if (!selected) return; // the list was emptied while the menu was open
        chosen = PlayerRecord::FromCells(ListRows::Cells(selected));
    }
    const PlayerRecord row = *chosen;
    if (action->needsName && row.player.isEmpty()) return;
    if (PlayerActions::QuotesName(*action) && !PlayerName::FitsInCommand(row.player)) {
        Prompt::MsgBox(PlayerName::NotSendableText(), Prompt::Buttons::Ok, Prompt::Icon::Warning,
                       QLatin1String(App::ProductName));
        return;
    }
    // Before anything is announced, against the list as it stands now: a
    // name the server would read as more than this player's, or that would
    // reach another player too, and a player a refresh has taken off.
    const PlayerTarget::Target player = action->target == Target::Slot
                                            ? PlayerTarget::Target::BySlot(row.id, row.guid, row.player)
                                            : PlayerTarget::Target::ByName(row.player);
    if (!PlayerModeration::WarnTarget(PlayerTarget::Check(player, {.status = statusListRows()}), player))
        return;
    if (action->disablesList) {
        page_->lvPlayerlistP->setEnabled(false);
        page_->cmdPlayerlistPGetInfo->setEnabled(false);
    }
    const QString why = reason();
    const QString type = QLatin1String(action->type);
    const bool recorded = PlayerActions::Recorded(*action, row.id, row.player);
    moderation_->SendKick(PlayerActions::Command(*action, row.id, row.player, connection_->Game()),
                          PlayerActions::ActionText(*action, row.player), why, player,
                          [self, type, row, why, recorded](const RconAction::Result& result) {
                              if (!self) return;
                              // Only a command that went out leaves a row.
                              if (RconAction::WentOut(result) && recorded)
                                  self->WriteKickCenterHistory(type, row, why);
                              self->enableStatusList();
                              self->keepReason();
                              if (RconAction::Reached(result)) self->page_->cmdPlayerlistPGetInfo_Click();
                          });
}

QList<PlayerRecord> PlayerListMenus::statusListRows() const {
    QList<PlayerRecord> rows;
    rows.reserve(page_->lvPlayerlistP->topLevelItemCount());
    for (int i = 0; i < page_->lvPlayerlistP->topLevelItemCount(); ++i)
        rows.append(PlayerRecord::FromCells(ListRows::Cells(page_->lvPlayerlistP->topLevelItem(i))));
    return rows;
}

void PlayerListMenus::WriteKickCenterHistory(const QString& type, const PlayerRecord& row,
                                             const QString& reason) {
    if (type.isEmpty()) return;
    const KickHistory::KickCenterRow entry = type == QLatin1String("KA")
                                                 ? KickHistory::KickAllRow(reason)
                                                 : KickHistory::KickCenterRow{.id = row.id,
                                                                              .ping = row.ping,
                                                                              .guid = row.guid,
                                                                              .player = row.player,
                                                                              .address = row.address,
                                                                              .rate = row.rate,
                                                                              .type = type,
                                                                              .reason = reason};
    const QString database = KickHistory::DatabaseOf(window_->ProfileFolder());
    if (!database.isEmpty()) KickHistory::Append(database, entry, QDateTime::currentDateTime());
    emit kickCenterWritten();
    enableStatusList();
}

void PlayerListMenus::enableStatusList() {
    page_->lvPlayerlistP->setEnabled(true);
    page_->cmdPlayerlistPGetInfo->setEnabled(true);
}

void PlayerListMenus::keepReason() {
    // A reason used for the first time joins the list and the reason log.
    const QString text = page_->cbPlayerlistPReason->currentText();
    if (text.isEmpty() || page_->cbPlayerlistPReason->findText(text) >= 0) return;
    page_->cbPlayerlistPReason->addItem(text);
    page_->cbPlayerlistPReason->setCurrentText(text);
    QDir().mkpath(App::File(QStringLiteral("Logs/KickCenter")));
    modSaveLoadText::AppendComboTextToFile(App::File(QStringLiteral("Logs/KickCenter/Reason.log")),
                                           page_->cbPlayerlistPReason);
}

// ---- The PunkBuster list -------------------------------------------------------------

QString PlayerListMenus::NotWholeGuidText(const QString& guid) {
    return QStringLiteral("The GUID \"%1\" is not a whole PunkBuster GUID (32 hexadecimal digits): the "
                          "server printed it damaged. Nothing was sent; refresh the PunkBuster list and try "
                          "again.")
        .arg(guid);
}

void PlayerListMenus::RunPunkBusterAction(const QString& item) {
    const PunkBusterEntry* entry = nullptr;
    for (const PunkBusterEntry& e : kPunkBusterEntries)
        if (item == QLatin1String(e.item)) entry = &e;
    const QTreeWidgetItem* selected = ListRows::SelectedRow(page_->lvPlayerlistPB);
    if (!entry || !selected) return; // no row: the list was emptied while the menu was open
    const PunkBusterPlayerRecord row = PunkBusterPlayerRecord::FromCells(ListRows::Cells(selected));
    // The list shows a name with the double quotes its player put in it.
    // PunkBuster's commands carry the name between double quotes (a GUID
    // ban) or bare (power points), and a value that would break out of them
    // sends nothing: the dialogs get the name without its quotes, so that a
    // name cannot keep the admin from acting on its player.
    const QString commandName = QString(row.name).remove(u'"');
    // A GUID ban takes only a whole GUID: one the server printed damaged
    // (a character dropped) would ban nobody, or someone else.
    const bool guidBan = entry->what == PunkBusterDo::BanMultiple ||
                         (entry->what == PunkBusterDo::KickBan && entry->mode == Request::Mode::GuidBan);
    if (guidBan && !PlayerList::IsWholeGuid(row.guid)) {
        Prompt::MsgBox(NotWholeGuidText(row.guid), Prompt::Buttons::Ok, Prompt::Icon::Warning);
        return;
    }

    switch (entry->what) {
    case PunkBusterDo::Screenshot: {
        // Only a slot of the list's own rows goes into the request.
        if (!PlayerList::IsSlot(row.slot)) return;
        // With the profile's automatic download the window that fetches the
        // picture sends the request and reads the answer on a reply channel
        // of its own: the console keeps what it showed. Otherwise the request
        // goes through the console, where its answer shows.
        const QString folder = window_->ProfileFolder();
        const bool download = !folder.isEmpty() && Preferences::IsOn(Preferences::PBAutoDownloadSS, folder);
        screenshots_->PBGetSS = row.slot;
        if (download)
            emit punkBusterDialogRequested({.dialog = Request::Dialog::Screenshot, .clientnumber = row.slot});
        else
            connection_->SendCommand(QStringLiteral("pb_sv_getss ") + row.slot);
        return;
    }
    case PunkBusterDo::Copy:
        modGeneral::CopyToClipboard(row.*entry->cell);
        return;
    case PunkBusterDo::KickBan: {
        // The dialog acts on the window in front (this one, whose list the
        // menu opened on): nothing while it is not connected.
        if (connection_->Game() == Games::kNotConnected) return;
        emit punkBusterDialogRequested({.dialog = Request::Dialog::KickBan,
                                        .mode = entry->mode,
                                        .clientnumber = row.slot,
                                        .guid = row.guid,
                                        .name = commandName,
                                        .address = row.address});
        return;
    }
    case PunkBusterDo::BanMultiple:
        // A player of the list has no reason yet: one typed for another
        // player earlier must not go out with this ban.
        emit punkBusterDialogRequested({.dialog = Request::Dialog::BanMultiple,
                                        .clientnumber = row.slot,
                                        .guid = row.guid,
                                        .name = commandName,
                                        .address = row.address,
                                        .reason = QString()});
        return;
    case PunkBusterDo::Powerpoints: {
        // Points that are no whole number put the slider at 0.
        bool whole = false;
        const int power = row.power.trimmed().toInt(&whole);
        emit punkBusterDialogRequested({.dialog = Request::Dialog::Powerpoints,
                                        .guid = row.guid,
                                        .name = commandName,
                                        .power = whole ? power : 0});
        return;
    }
    }
}

void PlayerListMenus::WritePlayerlistKickHistory(const QString& sType, const QString& sID,
                                                 const QString& sGUID, const QString& sPlayer,
                                                 const QString& sAddress, const QString& sReason,
                                                 const QString& sPvtReason, const QString& sMinutes) {
    if (sType.isEmpty()) return;
    // Written whatever the PunkBuster list holds: a kick typed by hand on a
    // window whose list was never fetched is a kick all the same.
    KickHistory::WritePunkbuster(
        window_->ProfileFolder(),
        KickHistory::PunkbusterRowOf(sType, sID, sGUID, sPlayer, sAddress, sReason, sPvtReason, sMinutes));
    emit punkBusterHistoryWritten();
}
