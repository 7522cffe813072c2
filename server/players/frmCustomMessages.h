#pragma once
// The window that adds, edits and deletes the custom private messages of
// the team-status menu. Each line of its list keeps the key of its row.
#include <QDialog>

#include <optional>

class QListWidget;
class QPushButton;

class frmCustomMessages : public QDialog {
    Q_OBJECT
public:
    explicit frmCustomMessages(QWidget* parent = nullptr);

    QListWidget* lstCustomMessages = nullptr;
    QPushButton *cmdAdd = nullptr, *cmdEdit = nullptr, *cmdDelete = nullptr, *cmdClose = nullptr;
    // Refills the list from the table.
    void LoadMessagesList();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    // Edit and Delete only for a selected line with a text; runs when the
    // selection or the list changes.
    void EnableButtons();

private:
    QString databaseFile() const;
    // The key of the selected line; nothing selected: nullopt.
    std::optional<qint64> selectedKey() const;
};
