#pragma once
// The messaging centre every server window carries: automessages said in
// rotation on the server, their list files, and PunkBuster's scheduled tasks
// (set from the list; read and deleted on PBTaskMessagesPage). Its list
// files are kept on MessageListFilesPage.
// It says everything through the window that hosts it.
#include "server/connection/jobs/RconAction.h"
#include "server/connection/rcon/RconRequest.h"
#include "server/messaging/MessageListFilesPage.h"
#include "server/messaging/PBTaskMessagesPage.h"
#include "server/messaging/modMessagingCenter.h"

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class ServerConnection;
class WindowContext;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

class ucMessagingCenter : public QWidget {
    Q_OBJECT
public:
    ucMessagingCenter(ServerConnection* connection, const WindowContext* window);
    ~ucMessagingCenter() override;

    // ---- Controls ----------------------------------------------------------------------
    QTabWidget *tc1 = nullptr, *tcOptions = nullptr;
    QWidget* pageMessages = nullptr;
    PBTaskMessagesPage* pagePBTasks = nullptr;
    QWidget *pageAdd = nullptr, *pageEdit = nullptr, *pagePB = nullptr;
    MessageListFilesPage* pageSaveLoad = nullptr;
    QTreeWidget* lvMessageList = nullptr;
    QProgressBar* pb1 = nullptr;
    QLabel *lblCountDown = nullptr, *lblNextMessage = nullptr;
    QPushButton *cmdClear = nullptr, *cmdStart = nullptr, *cmdStop = nullptr, *cmdMoveDown = nullptr,
                *cmdMoveUp = nullptr, *cmdEditRule = nullptr, *cmdRemoveRule = nullptr;
    // Add Message and Edit Message pages.
    QPlainTextEdit *txtMessage = nullptr, *txtEditMessage = nullptr;
    QLineEdit *txtTime = nullptr, *txtEditTime = nullptr;
    QPushButton *cmdAdd = nullptr, *cmdEditEdit = nullptr;
    QList<QPushButton*> cmdAddMessagesPMColor, cmdEditMessagesPMColor; // index = colour code
    // PB page.
    QPushButton* cmdSetAsPBTask = nullptr;
    QLabel *lblWaitSending = nullptr, *lblPBTaskExplain = nullptr;

    QTimer tmrProcessBar;

    // ---- Operations (the handlers; tests call the ticks) -----------------------------
    void cmdAdd_Click();
    void cmdEditRule_Click();
    void cmdEditEdit_Click();
    void cmdRemoveRule_Click();
    void cmdClear_Click();
    void cmdMoveUp_Click();
    void cmdMoveDown_Click();
    void cmdStart_Click();
    void cmdStop_Click();
    void tmrProcessBar_Timer();
    // Enables the buttons and shows the PunkBuster pages as the list, the
    // rotation and the server's anti-cheat state allow. Runs whenever one of
    // these changes.
    void CheckList();

    // Sets the rows as PunkBuster tasks: each command a second after the
    // one before has ended, all to the server the run began with; the run
    // stops at the first that does not go. The centre waits meanwhile.
    void cmdSetAsPBTask_Click();

    // The list as rows, in list order.
    QList<modMessagingCenter::Row> Rows() const;
    void SetRows(const QList<modMessagingCenter::Row>& rows);
    bool Running() const { return tmrProcessBar.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildMessagesPage();
    QWidget* buildMessagePage(bool edit);
    QWidget* buildPBPage();
    void insertColourCode(QPlainTextEdit* box, int code);
    void setRotationControls(bool running);
    void showRow(int row); // the row said next: selection, countdown, "Next: "
    void forgetRow(QTreeWidgetItem* row);
    void selectRow(int row);
    void moveSelected(int by);
    // The end of Set as PB Task: a box says how it went, unless the
    // console names what was cut off.
    void tasksSent(qsizetype total, qsizetype set, const RconAction::Result& result);
    void applyColumnProportions();
    static void setTabShown(QTabWidget* tabs, QWidget* page, bool shown);

    ServerConnection* connection_;
    const WindowContext* window_;
    QTreeWidgetItem* editRow_ = nullptr; // the row an open edit saves into
    int current_ = 0;                    // the row said next while running
    QPointer<RconAction> setter_;        // Set as PB Task's run
};
