#pragma once
// The Team Status tab of a server window: the teamstatus list of the games
// that have one, and its player menu (private messages, the custom ones,
// kick and ban by slot).
#include "server/connection/replies/PlayerListReply.h"

#include <QList>
#include <QWidget>

class PlayerModeration;
class QAction;
class QMenu;
class ServerConnection;
class WindowContext;
class QLabel;
class QPushButton;
class QTreeWidget;

class TeamStatusPage : public QWidget {
    Q_OBJECT
public:
    TeamStatusPage(ServerConnection* connection, const WindowContext* window, PlayerModeration* moderation);

    QTreeWidget* lvTeamStatus = nullptr;
    QPushButton *cmdGetTeamStatus = nullptr, *cmdTeamStatusOptions = nullptr;
    QLabel *lblTeamStatusAllies = nullptr, *lblTeamStatusAlliesAmount = nullptr, *lblTeamStatusAxis = nullptr,
           *lblTeamStatusAxisAmount = nullptr, *lblTeamStatusExplain = nullptr;
    // The custom texts of the menu; element 0 is the separator above them.
    // Elements are made when first needed and afterwards only hidden.
    QList<QAction*> mnuTeamStatusPMCustomText;

    // Wires the controls and the player menu (the window's
    // mnuTeamStatusOptions, which exists by then).
    void Wire(QMenu* options);

    // Asks "teamstatus" and, when its whole reply is in, fills the list
    // from it; a reply that is not whole changes nothing. Asked while the
    // answer to an earlier one is on its way, it asks once more after it.
    void GetTeamStatus();
    // Refills the list from a parsed reply and writes the Allies and Axis
    // amounts: the rows of each team.
    void Fill(const QList<PlayerList::TeamStatusRecord>& rows);

    // Hides the custom items and shows one for each stored text, the
    // selected player's name in place of "%pname%".
    void BuildCustomPMMenu();
    // A right-button release on the list: selects the row under the point,
    // names the player items after it and rebuilds the custom items; false
    // (nothing changed) when no row is there.
    bool PrepareMenuAt(const QPoint& viewportPosition);
    // The Options button: the menu under it, with the captions it has.
    void cmdTeamStatusOptions_Click();

    // The menu's items.
    void StockMessage_Click(int number); // 1 to 3
    void mnuTeamStatusPMCustomFast_Click();
    void mnuTeamStatusPMCustomText_Click(int index);
    void mnuTeamStatusPMCustomManage_Click();
    void mnuTeamStatusKick_Click();
    void mnuTeamStatusBan_Click();

signals:
    // A team status was read whole: how many player rows it has (the
    // overview of a game whose server does not count its players).
    void playerRowsRead(int rows);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Chosen {
        QString slot, name, guid;
    };
    // Slot, name and GUID of the selected row (empty when none is selected).
    Chosen chosen() const;
    void sendPrivateMessage(const QString& slot, const QString& text);
    void kickOrBan(bool ban);
    // Fills the list from a whole "teamstatus" reply (one without its table changes nothing).
    void showReply(const QString& reply);
    ServerConnection* connection_;
    const WindowContext* window_;
    PlayerModeration* moderation_;
    QMenu* options_ = nullptr; // the player menu (the window's mnuTeamStatusOptions)
    bool asking_ = false;      // a "teamstatus" is on its way
    bool askAgain_ = false;    // ... and another was asked for meanwhile
};
