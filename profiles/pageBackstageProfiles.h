#pragma once
// The backstage page "Profiles": the tree of the server profiles with an
// icon per game, the editor that adds, saves (and renames), cancels and
// removes profiles, the connection test's result (ProfileConnectionTest),
// and the double-click that opens a
// profile in a server window. The backstage creates the page once; creating
// it runs Form_Load.
#include "profiles/ProfileStore.h"
#include "server/ServerWindows.h"

#include <QIcon>
#include <QString>
#include <QTimer>
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class ProfileConnectionTest;
class UdpSocket;

class pageBackstageProfiles : public QWidget {
    Q_OBJECT
public:
    explicit pageBackstageProfiles(QWidget* parent = nullptr);
    ~pageBackstageProfiles() override;

    // Rebuilds the profile tree from the Profiles folder and refills the game
    // list with "Select a game..." chosen.
    void Form_Load();
    // Re-applies the layout to the page's current size.
    void Form_Resize();

    // The tree's icon of a number 1 (unknown game) to 8 (Black Ops).
    static QIcon ProfileIcon(int number);

    // ---- Controls ------------------------------------------------------------
    QLabel* Label1 = nullptr;
    QFrame* lblBackstageSeparator1 = nullptr;
    QTreeWidget* tvProfiles = nullptr;
    QLabel* imgConnectionColor = nullptr;
    QFrame* lblBackstageSeparator4 = nullptr;

    QFrame* frameProfileInfo = nullptr;
    QLabel* lblProfileInfoTitle = nullptr;
    QFrame* lblBackstageSeparator2 = nullptr;
    QLabel *lblProfileName = nullptr, *lblIP = nullptr, *lblRconPassword = nullptr, *lblName = nullptr,
           *lblGame = nullptr;
    QLineEdit *txtProfileName = nullptr, *txtIP = nullptr, *txtPort = nullptr, *txtRconPassword = nullptr,
              *txtName = nullptr;
    QComboBox* cbGame = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* lblDescription = nullptr;
    QPushButton *cmdTestConnection = nullptr, *cmdAddSave = nullptr, *cmdEditSave = nullptr,
                *cmdProfileCancel = nullptr, *cmdRemove = nullptr;

    // The connection test's own socket; no server window shares it.
    UdpSocket* UDPClient = nullptr;
    QTimer tmrTVLoad;
    QTimer tmrStatus;

    // ---- State ---------------------------------------------------------------
    // The name under which the profile in the editor was loaded; empty while
    // the editor adds a new profile.
    QString sEditProfile;
    // The result picture shown: "SUCCESS", "FAIL" or empty.
    QString imgConnectionColorKey;

signals:
    // A double-click opened a profile in this server window.
    void profileOpened(const ServerWindow& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void FillProfileTree();
    void FillGameCombo();

    void cmdAddSave_Click();
    void cmdEditSave_Click();
    void cmdProfileCancel_Click();
    void cmdRemove_Click();
    void cmdTestConnection_Click();
    void tmrTVLoad_Timer();
    void tmrStatus_Timer();
    void tvProfiles_DblClick();
    void showVerdict(ProfileStore::TestVerdict verdict);

    bool validate();
    void backToAddMode();
    void setEditMode(bool edit);
    void setStatus(const QString& text);
    void showResult(const QString& key, const QString& status, const QString& description);
    // Takes the connection test's result away (a reply still on its way
    // no longer counts): it spoke of what the editor held then.
    void clearTestResult();
    // "address:port" pasted or typed into the address box: the port goes
    // to its own box.
    void txtIP_TextEdited(const QString& text);
    void refuse(const QString& message);
    QString selectedProfile() const;

    ProfileConnectionTest* connectionTest_ = nullptr;
};
