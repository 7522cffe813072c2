#pragma once
// The messaging centre's "PB Task Messages" page: PunkBuster's scheduled
// tasks as the server lists them (Get Tasks), deleted one at a time or all
// at once. It asks the server of the window that hosts it.
#include "server/connection/jobs/RconAction.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class ServerConnection;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

class PBTaskMessagesPage : public QWidget {
    Q_OBJECT
public:
    explicit PBTaskMessagesPage(ServerConnection* connection);
    ~PBTaskMessagesPage() override;

    QTreeWidget* lv1 = nullptr;
    QPushButton *cmdGetTasks = nullptr, *cmdDeleteTask = nullptr, *cmdDeleteAll = nullptr;
    QLabel* lblPBNoTasksSet = nullptr;
    QProgressBar* pbGetTasks = nullptr;
    QTimer tmrGetTasks, tmrNoTasks;

    // ---- Operations (the handlers; tests call the tick) -------------------------------
    void cmdGetTasks_Click();
    void tmrGetTasks_Timer();
    void cmdDeleteTask_Click();
    void cmdDeleteAll_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showNoTasks(const QString& text);

    ServerConnection* connection_;
    QPointer<RconAction> tasks_; // Get Tasks' query while it waits
    QString tasksReply_;         // its answer
};
