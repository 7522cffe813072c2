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
    // The socket of the server whose turn it is. Each server gets a socket
    // of its own, aimed at it alone: its ban never leaves for another
    // server, and a late answer is still filed under its own server.
    UdpSocket* UDPClient = nullptr;

    void cmdBan_Click();
    void tmrBan_Timer();

    // The results of the run under way (or the last one).
    const MultiServerBan::Results& Results() const { return results_; }

    // Closing ends a run without a summary.
    void done(int result) override;

signals:
    // A datagram reached one of the run's sockets (tests count them).
    void datagramArrived();

private:
    // A socket aimed at the profile's server; the first datagram of its
    // reply that says how the ban went files it.
    UdpSocket* socketFor(const QString& profile);
    void closeSockets();
    MultiServerBan::Results results_;
    int next_ = 0; // the entry of lstProfiles the next tick looks at first
    QList<UdpSocket*> sockets_;
};
