// The say box's player menu: rebuilt from a fresh "status" each time its
// button is pressed, with items that put a name into the say box, send a
// private message, ask for a player's info, or kick and ban by slot.
#include "core/Games.h"
#include "core/Preferences.h"
#include "core/modMultiLanguage.h"
#include "platform/App.h"
#include "platform/PlainText.h"
#include "platform/Prompt.h"
#include "server/ServerWindows.h"
#include "server/connection/model/Questions.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/replies/PlayerListReply.h"
#include "server/frmMainSub.h"
#include "server/frmMainSubTabs.h"
#include "server/overview/ServerOverview.h"
#include "server/players/KickAction.h"
#include "server/players/PlayerMenuButton.h"
#include "server/players/PlayerMessages.h"
#include "server/players/PlayerName.h"
#include "server/players/PlayerTarget.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTime>

#include <algorithm>

namespace {

// The six arrays, in the order of the window's sayBoxItems_: the sub-menu
// each lives in, its title and its first element (element i is named with
// i appended).
struct ItemArray {
    const char* menu;
    const char* title;
    const char* first;
};
const ItemArray kArrays[] = {
    {"mnuAdd", "mnuAddTitle", "mnuAddPlayer"},
    {"mnuSendPM", "mnuSendPMTitle", "mnuSendPMPlayer"},
    {"mnuGetPlayerinfo", "mnuGetPlayerinfoTitle", "mnuGetPlayerinfoPlayer"},
    {"mnuKick", "mnuKickTitle", "mnuKickPlayer"},
    {"mnuTempBan", "mnuTempBanTitle", "mnuTempBanPlayer"},
    {"mnuBan", "mnuBanTitle", "mnuBanPlayer"},
};
enum Array { Add, SendPM, GetPlayerinfo, Kick, TempBan, Ban };

// Presses of a button reach the window as the button and the mouse button.
class PressFilter : public QObject {
public:
    PressFilter(QPushButton* button, std::function<void(Qt::MouseButton)> pressed)
        : QObject(button), pressed_(std::move(pressed)) {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* button = static_cast<QPushButton*>(watched);
            if (button->isEnabled()) {
                pressed_(static_cast<QMouseEvent*>(event)->button());
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(Qt::MouseButton)> pressed_;
};

} // namespace

void frmMainSub::wireCommunication() {
    for (int array = Add; array <= Ban; ++array) {
        // Element 0 stands under the title as its separator.
        auto* first = mnuCommunicationOptions->findChild<QAction*>(QLatin1String(kArrays[array].first));
        first->setSeparator(true);
        first->setVisible(false);
        sayBoxItems_[array].append(first);
    }
    QPointer<QPushButton> button = ingameChatPage->cmdCommunicationAdd;
    new PressFilter(ingameChatPage->cmdCommunicationAdd, [this, button](Qt::MouseButton mouseButton) {
        if (button) PressPlayerMenuButton(ServerWindows::Of(this), button, mouseButton);
    });
}

void frmMainSub::GetPlayerlistForCommunication(std::function<void()> done) {
    // The "status" goes quietly, so the console keeps what it showed; names
    // as the console shows them: the menu puts them into messages. The menu
    // is rebuilt once it has ended, whatever the window does meanwhile.
    RconRequest question =
        Questions::Status(connection->Game(), RconLane::Admin, RconRequest::Colours::AsConsole);
    question.sender = AdminControl::Sender::Command;
    question.conversation = connection->Conversation();
    QPointer<frmMainSub> self = this;
    Questions::AskWhole(*connection, question,
                        [self, done = std::move(done)](const std::optional<QString>& reply) {
                            if (!self) return;
                            self->communicationMenuFrom(reply);
                            if (self && done) done();
                        });
}

void frmMainSub::communicationMenuFrom(const std::optional<QString>& reply) {
    const QString selectPlayer = modMultiLanguage::Text("frmMainSub", "SelectPlayer", "Select a player...");
    const QString noPlayers =
        modMultiLanguage::Text("frmMainSub", "NoPlayersOnServer", "No players on the server!");
    for (QList<QAction*>& items : sayBoxItems_) {
        for (qsizetype i = items.size() - 1; i >= 1; --i) {
            items[i]->setVisible(false);
            items[i]->setText(QString());
            items[i]->setData(QVariant());
        }
    }
    // The table is read as the console shows it: LF line ends.
    const QString table =
        reply ? QString(*reply).replace(QLatin1String("\r\n"), QLatin1String("\n")) : QString();
    const QList<PlayerMessages::Player> players = PlayerMessages::PlayersInConsole(table, connection->Game());
    // Whom the kicks and bans are meant for: each player's slot, GUID and
    // name as the status list reads them.
    const PlayerList::Reply read = PlayerList::Parse(table, PlayerList::Table::Status, connection->Game());
    const QList<PlayerList::PlayerRecord>& rows = read.players;
    // A whole status table counts the server's players for the overview too.
    if (read.table == PlayerList::Table::Status) overview->ShowPlayerRows(int(rows.size()));
    if (!sayBoxTargets_) sayBoxTargets_ = std::make_unique<QList<PlayerTarget::Target>>();
    sayBoxTargets_->clear();
    for (const PlayerMessages::Player& p : players) {
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&p](const PlayerList::PlayerRecord& r) { return r.id == p.slot; });
        sayBoxTargets_->append(row != rows.end()
                                   ? PlayerTarget::Target::BySlot(p.slot, row->guid, row->player)
                                   : PlayerTarget::Target::BySlot(p.slot, {}, p.name));
    }
    const bool any = !players.isEmpty();
    for (int array = Add; array <= Ban; ++array) {
        auto* title = mnuCommunicationOptions->findChild<QAction*>(QLatin1String(kArrays[array].title));
        title->setText(any ? selectPlayer : noPlayers);
        title->setVisible(true);
        title->setEnabled(false);
        sayBoxItems_[array].first()->setVisible(any);
    }
    for (qsizetype n = 0; n < players.size(); ++n) {
        const int index = int(n + 1);
        for (int array = Add; array <= Ban; ++array) {
            const ItemArray& a = kArrays[array];
            QList<QAction*>& items = sayBoxItems_[array];
            if (items.size() <= index) {
                auto* menu = mnuCommunicationOptions->findChild<QMenu*>(QLatin1String(a.menu));
                QAction* item = menu->addAction(QString());
                item->setObjectName(QString::fromLatin1(a.first) + QString::number(index));
                connect(item, &QAction::triggered, this,
                        [this, array, index] { communicationItem_Click(array, index); });
                items.append(item);
            }
            // The caption shows the name as it is ("&" no mnemonic); the
            // items that use the name keep it as it is in their data.
            QAction* item = items[index];
            item->setText(PlainText::Caption(players[n].name));
            item->setData(array == Add || array == GetPlayerinfo ? players[n].name : players[n].slot);
            item->setVisible(true);
        }
    }
}

void frmMainSub::communicationItem_Click(int array, int index) {
    const QList<QAction*>& items = sayBoxItems_[array];
    if (index <= 0 || index >= items.size()) return;
    // Add and Get playerinfo keep the name in their data, the others the slot.
    const bool byName = array == Add || array == GetPlayerinfo;
    const QString kept = items[index]->data().toString();
    const QString name = byName ? kept : QString();
    const QString slot = byName ? QString() : kept;
    switch (array) {
    case Add: {
        QLineEdit* edit = ingameChatPage->cbCommunicationSay->lineEdit();
        edit->insert(name);
        if (ingameChatPage->cbCommunicationSay->isEnabled() &&
            ingameChatPage->cbCommunicationSay->isVisible())
            ingameChatPage->cbCommunicationSay->setFocus();
        edit->setCursorPosition(int(edit->text().size()));
        return;
    }
    case SendPM: {
        const QString admin = txtServerNAME->text();
        const QString text = ingameChatPage->cbCommunicationSay->currentText();
        connection->SendCommand(PlayerMessages::PrivateMessageCommand(
            slot, admin, text, Preferences::Text(Preferences::PrivateMessageColor),
            Preferences::IsOn(Preferences::IngameMessOnSend)));
        QTextCursor cursor(txtIngameChat->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(PlayerMessages::PrivateMessageEcho(admin, text, QTime::currentTime()));
        return;
    }
    case GetPlayerinfo:
        // A name that would break out of its quotes is not sent.
        if (!PlayerName::FitsInCommand(name)) {
            Prompt::MsgBox(PlayerName::NotSendableText(), Prompt::Buttons::Ok, Prompt::Icon::Warning,
                           QLatin1String(App::ProductName));
            return;
        }
        connection->SendCommand("dumpuser \"" + name + '"');
        return;
    case Kick:
    case TempBan:
    case Ban: {
        // Only while the slot still holds the player the menu showed there.
        const PlayerTarget::Target player =
            sayBoxTargets_ ? sayBoxTargets_->value(index - 1) : PlayerTarget::Target();
        if (player.slot != slot) return;
        const char* word = array == Kick ? "clientkick " : array == TempBan ? "tempBanClient " : "banClient ";
        // Unannounced, in the admin lane, owned by this window: looked at
        // and sent in the conversation the item was chosen in.
        auto* kick = new KickAction(*connection, this, {.command = QLatin1String(word) + slot}, player);
        kick->Start();
        return;
    }
    }
}
