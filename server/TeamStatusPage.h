#pragma once
// The Team Status tab of a server window: the teamstatus list of the games
// that have one.
#include <QWidget>

class frmMainSub;
class QPushButton;
class QTreeWidget;

class TeamStatusPage : public QWidget {
    Q_OBJECT
public:
    explicit TeamStatusPage(frmMainSub* window);

    QTreeWidget* lvTeamStatus = nullptr;
    QPushButton *cmdGetTeamStatus = nullptr, *cmdTeamStatusOptions = nullptr;

private:
    frmMainSub* window_;
};
