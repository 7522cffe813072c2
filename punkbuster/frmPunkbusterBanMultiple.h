#pragma once
// "Ban on multiple servers": one player's GUID banned on the servers of the
// profiles chosen. The opener fills the fields (kept for the program's run);
// the controls start as designed at every opening.
#include "punkbuster/MultiServerBan.h"

#include <QDialog>
#include <QString>
#include <QTimer>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class UdpSocket;

class frmPunkbusterBanMultiple : public QDialog {
    Q_OBJECT
public:
    explicit frmPunkbusterBanMultiple(QWidget* parent = nullptr);

    static inline QString sClientnumber, sGUID, sPlayerName, sIP, sReason;

    QLabel *lblBan = nullptr, *lblWinsockStatus = nullptr;
    QListWidget* lstProfiles = nullptr;
    QPushButton *cmdBan = nullptr, *cmdClose = nullptr;
    QProgressBar* pbBan = nullptr;
    QTimer tmrBan; // one server per tick
    UdpSocket* UDPClient = nullptr;

    void cmdBan_Click();
    void tmrBan_Timer();
    void UDPClient_DataArrival(const QByteArray& datagram);

    // The results of the run under way (or the last one).
    const MultiServerBan::Results& Results() const { return results_; }

    // Closing ends a run without a summary.
    void done(int result) override;

private:
    MultiServerBan::Results results_;
    int next_ = 0;    // the entry of lstProfiles the next tick looks at first
    QString current_; // the profile whose datagram went out last
};
