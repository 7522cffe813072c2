#pragma once
// The folders of the five game clients: browse to a client, clear a folder,
// test-start a client, or have the folders found in the Wine prefix.
#include <QDialog>
#include <QHash>
#include <QList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace modRegedit {
class Registry;
}

class frmSettingsGameDirectories : public QDialog {
    Q_OBJECT
public:
    explicit frmSettingsGameDirectories(QWidget* parent = nullptr);

    // Makes the ribbon able to open it by name.
    static void Register();

    // The folders that the registry's install entries give, by game code;
    // CoD:UO's install fills CoD's folder too (both are one install).
    static QHash<QString, QString> DetectFolders(const modRegedit::Registry& registry);

    QPushButton *cmdAutoDetect = nullptr, *cmdOK = nullptr;
    // What the last Test did: "Started.", or why the client did not start.
    QLabel* lblTestResult = nullptr;

    void cmdAutoDetect_Click();

private:
    struct Row {
        QGroupBox* frame = nullptr;
        QLineEdit* text = nullptr;
        QPushButton *set = nullptr, *reset = nullptr, *test = nullptr;
        QString startIn; // where the next Set opens after a Reset
    };
    void setDir(int i);
    void resetDir(int i);
    void testDir(int i);
    // Set while a folder is empty, Reset and Test while one is set.
    void showButtons();

    QList<Row> rows_;
};
