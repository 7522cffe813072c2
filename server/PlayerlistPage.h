#pragma once
// The Playerlists tab of a server window: the status list and the
// PunkBuster list with their refresh switches and countdowns, and the
// manual client management.
#include <QTimer>
#include <QWidget>

class frmMainSub;
class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;

class PlayerlistPage : public QWidget {
    Q_OBJECT
public:
    explicit PlayerlistPage(frmMainSub* window);

    QTabWidget* tsPlayerlist = nullptr;
    QTreeWidget *lvPlayerlistP = nullptr, *lvPlayerlistPB = nullptr;
    QPushButton *cmdPlayerlistPGetInfo = nullptr, *cmdPlayerlistPBGetInfo = nullptr;
    QCheckBox *ckPlayerlistPRefresh = nullptr, *ckPlayerlistPBRefresh = nullptr;
    QLineEdit *txtPlayerlistPRefresh = nullptr, *txtPlayerlistPBRefresh = nullptr,
              *txtPlayerlistPDelay = nullptr;
    QProgressBar *pbPlayerlistPRefresh = nullptr, *pbPlayerlistPBRefresh = nullptr;
    QWidget* ucManualClientManagement1 = nullptr;
    QTimer tmrPlayerlistPRefresh, tmrPlayerlistPBRefresh, tmrKickBanFail;

    void Wire();
    void cmdPlayerlistPBGetInfo_Click();
    QString GetPlayerListPB();
    void GetPlayerListStatus();
    void ParsePlayerListReply();
    void GetPlayerlistForCommunication();
    void WritePlayerlistKickHistory(const QString& sType, const QString& sID, const QString& sGUID,
                                    const QString& sPlayer, const QString& sAddress, const QString& sReason,
                                    const QString& sPvtReason, const QString& sMinutes);
    void ckPlayerlistPRefresh_Click();
    void ckPlayerlistPBRefresh_Click();
    // The socket of the lists failed: the status list can be asked again.
    void UDPPlayerlist_Error();

private:
    frmMainSub* window_;
};
