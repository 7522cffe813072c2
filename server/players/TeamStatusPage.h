#pragma once
// The Team Status tab of a server window: the teamstatus list of the games
// that have one, and its player menu (private messages, the custom ones,
// kick and ban by slot).
#include "server/connection/PlayerListReply.h"

#include <QList>
#include <QWidget>

class frmMainSub;
class QAction;
class QLabel;
class QPushButton;
class QTreeWidget;

class TeamStatusPage : public QWidget {
    Q_OBJECT
public:
    explicit TeamStatusPage(frmMainSub* window);

    QTreeWidget* lvTeamStatus = nullptr;
    QPushButton *cmdGetTeamStatus = nullptr, *cmdTeamStatusOptions = nullptr;
    QLabel *lblTeamStatusAllies = nullptr, *lblTeamStatusAlliesAmount = nullptr, *lblTeamStatusAxis = nullptr,
           *lblTeamStatusAxisAmount = nullptr, *lblTeamStatusExplain = nullptr;
    // The custom texts of the menu; element 0 is the separator above them.
    // Elements are made when first needed and afterwards only hidden.
    QList<QAction*> mnuTeamStatusPMCustomText;

    // Connects the menu's items (the window's menus exist by then).
    void Wire();

    // Sends "teamstatus" and has the reply parsed once it is complete; a
    // reply that does not end within two seconds changes nothing.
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
    // The reply to "teamstatus", whole: the player lists read it (and fill
    // this list from it, see Fill).
    void replyRead(const QString& reply);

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
    frmMainSub* window_;
};
