#pragma once
// "Admin Control Manager": the server owner creates an Admin Control file
// for a co-administrator (server access, rights, manual command prefixes,
// file password) and saves it as ProfilesAC/<name>.vnac. Modeless.
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmAdminControlManager : public QWidget {
    Q_OBJECT
public:
    // ip, port and rcon pre-fill the server fields (the active server
    // window's txtServerIP, txtServerPORT and txtServerRCON).
    explicit frmAdminControlManager(const QString& ip = QString(), const QString& port = QString(),
                                    const QString& rcon = QString(), QWidget* parent = nullptr);

    // The ribbon's "Create AC file": opens the manager, or, when it is open
    // already, brings it to the front with its entries as they are.
    static frmAdminControlManager* ShowAdminControlManager(const QString& ip, const QString& port,
                                                           const QString& rcon, QWidget* parent = nullptr);
    // The open manager, or nullptr.
    static frmAdminControlManager* Instance();

    // The check box of a right or switch by its name (e.g. "ckKick").
    QCheckBox* RightBox(const QString& name) const { return boxes_.value(name); }

    QLineEdit* txtServerIP = nullptr;
    QLineEdit* txtServerPORT = nullptr;
    QLineEdit* txtServerRCON = nullptr;
    QLineEdit* txtFilePassword = nullptr;
    QLineEdit* txtFileID = nullptr;
    QLabel* imgFileIDInfo = nullptr;
    QLabel* lblTag = nullptr;
    QLabel* lblTag2 = nullptr;
    QLabel* lblExplain = nullptr;
    QLabel* lblDefaultRights = nullptr;
    QLabel* lblManualRights = nullptr;
    QLabel* lblManualRights2 = nullptr;
    QListWidget* lstManualRights = nullptr;
    QPushButton* cmdAddManualRights = nullptr;
    QPushButton* cmdDelManualRights = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdOK = nullptr;

    // Hidden holders of the last save: the plain text and its cipher text.
    QString txtOutput;
    QString txtEncrypt;

public slots:
    void cmdSave_Click();
    void cmdOK_Click();
    void cmdAddManualRights_Click();
    void cmdDelManualRights_Click();

private:
    void rightClicked(const QString& name, bool checked);
    QString text(const char* key, const char* english) const;

    QHash<QString, QCheckBox*> boxes_;
    static QPointer<frmAdminControlManager> instance_;
};
