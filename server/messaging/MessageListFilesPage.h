#pragma once
// The messaging centre's "Save/Load" page: the list files of automessages
// in the profile's folder, a list saved under a name, loaded or deleted.
// The centre hands it how to read and replace its list.
#include "server/messaging/modMessagingCenter.h"

#include <QList>
#include <QWidget>

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;

class MessageListFilesPage : public QWidget {
    Q_OBJECT
public:
    struct List {
        std::function<QList<modMessagingCenter::Row>()> rows; // the list as it is now
        std::function<void(const QList<modMessagingCenter::Row>&)> replace;
        std::function<bool()> running; // the rotation runs: a double click loads nothing
    };
    explicit MessageListFilesPage(List list);

    QListWidget* lstFiles = nullptr;
    QPushButton *cmdLoad = nullptr, *cmdDelFile = nullptr, *cmdSave = nullptr;
    QLineEdit* txtFileName = nullptr;

    void ReloadFileList();
    void cmdSave_Click();
    void cmdLoad_Click();
    void cmdDelFile_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    List list_;
};
