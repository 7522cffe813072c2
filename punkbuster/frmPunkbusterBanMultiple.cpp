#include "punkbuster/frmPunkbusterBanMultiple.h"

#include "core/modFormControls.h"
#include "core/modGeneral.h"
#include "core/modMultiLanguage.h"
#include "platform/App.h"
#include "platform/Prompt.h"
#include "platform/UdpSocket.h"
#include "punkbuster/PunkBusterDialogs.h"
#include "server/connection/ServerConnection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

frmPunkbusterBanMultiple::frmPunkbusterBanMultiple(QWidget* parent) : QDialog(parent) {
    using modFormControls::Named;
    setObjectName(QStringLiteral("frmPunkbusterBanMultiple"));
    setWindowTitle(QStringLiteral("Ban on multiple servers"));
    lblBan = modFormControls::NamedLabel("lblBan", "");
    lstProfiles = Named(new QListWidget, "lstProfiles");
    lstProfiles->setSelectionMode(QAbstractItemView::MultiSelection);
    cmdBan = Named(new QPushButton(QStringLiteral("Ban")), "cmdBan");
    cmdClose = Named(new QPushButton(QStringLiteral("Close")), "cmdClose");
    pbBan = Named(new QProgressBar, "pbBan");
    pbBan->setTextVisible(false);
    pbBan->setValue(0);
    lblWinsockStatus = modFormControls::NamedLabel("lblWinsockStatus", "");
    tmrBan.setInterval(2000);
    auto* v = new QVBoxLayout(this);
    v->addWidget(lblBan);
    v->addWidget(lstProfiles, 1);
    v->addWidget(pbBan);
    auto* h = new QHBoxLayout;
    h->addWidget(lblWinsockStatus, 1);
    h->addWidget(cmdBan);
    h->addWidget(cmdClose);
    v->addLayout(h);
    resize(360, 300);
    const QStringList profiles = MultiServerBan::ProfileNames();
    lstProfiles->addItems(profiles);
    if (profiles.isEmpty())
        Prompt::MsgBox(modMultiLanguage::Text(QStringLiteral("frmProfileEdit"), QStringLiteral("NoProfiles"),
                                              QStringLiteral("No profiles")) +
                           QStringLiteral(" \r") + App::Path() + QStringLiteral("/Profiles"),
                       Prompt::Buttons::Ok, Prompt::Icon::Warning, QLatin1String(App::ProductName));
    modMultiLanguage::ApplyLanguage(this);
    // Who is about to be banned, as the opener named him.
    lblBan->setText(QStringLiteral("You are about to ban \"") + sPlayerName + QStringLiteral("\" on:"));
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdBan, &QPushButton::clicked, this, &frmPunkbusterBanMultiple::cmdBan_Click);
    connect(&tmrBan, &QTimer::timeout, this, &frmPunkbusterBanMultiple::tmrBan_Timer);
}

UdpSocket* frmPunkbusterBanMultiple::socketFor(const QString& profile) {
    auto* socket = new UdpSocket(QStringLiteral("UDPClient"), this);
    sockets_ << socket;
    connect(socket, &UdpSocket::DataArrival, this, [this, socket, profile](const QByteArray& datagram) {
        emit datagramArrived();
        // Every datagram of the reply is read until one says how the ban
        // went: PunkBuster's events may fill the first ones. A reply that
        // never says leaves the server offline.
        if (!socket->State()) return;
        const MultiServerBan::Answer answer = MultiServerBan::Classify(datagram);
        if (answer == MultiServerBan::Answer::Other) return;
        socket->Close();
        results_.File(answer, profile);
    });
    return socket;
}

void frmPunkbusterBanMultiple::closeSockets() {
    for (UdpSocket* socket : std::exchange(sockets_, {})) {
        socket->Close();
        socket->deleteLater();
    }
    UDPClient = nullptr;
}

void frmPunkbusterBanMultiple::cmdBan_Click() {
    // Each run reports on its own servers only.
    results_ = {};
    for (int i = 0; i < lstProfiles->count(); ++i)
        if (lstProfiles->item(i)->isSelected()) results_.offline << lstProfiles->item(i)->text();
    const int n = int(results_.offline.size());
    if (n == 0) return;
    // Values from a server or typed by hand never change the command.
    if (!PunkBusterDialogs::FitOrWarn({sGUID, sPlayerName, sIP})) return;
    pbBan->setRange(0, n + 1);
    pbBan->setValue(0);
    next_ = 0;
    closeSockets();
    tmrBan.start();
    cmdBan->setEnabled(false);
    lblWinsockStatus->setText(QStringLiteral("Processing..."));
}

void frmPunkbusterBanMultiple::tmrBan_Timer() {
    pbBan->setValue(pbBan->value() + 1);
    while (next_ < lstProfiles->count()) {
        QListWidgetItem* item = lstProfiles->item(next_++);
        if (!item->isSelected()) continue;
        const QString name = item->text();
        const MultiServerBan::Server profile = MultiServerBan::ReadServer(name);
        // A game without PunkBuster has no ban list to add to.
        if (!MultiServerBan::HasPunkBuster(profile)) {
            results_.skipped << name;
            break;
        }
        // A profile that cannot be addressed stays offline.
        const auto port = modGeneral::PortNumber(profile.port);
        if (port) {
            UDPClient = socketFor(name);
            UDPClient->RemoteHost = profile.ip;
            UDPClient->RemotePort = *port;
            // Through the server's queue, paced as the strictest engine:
            // a window of the program may be talking to the same server.
            if (UDPClient->Connect())
                ServerConnection::EnqueueOn(
                    UDPClient, MultiServerBan::Datagram(profile.password, sGUID, sPlayerName, sIP, sReason),
                    Games::kOneTimeStamp, RconLane::Admin, QStringLiteral("ban"), this);
        }
        break;
    }
    if (pbBan->value() < pbBan->maximum()) return;
    tmrBan.stop();
    closeSockets();
    pbBan->setValue(0);
    const QString summary = MultiServerBan::Summary(results_);
    lblWinsockStatus->clear();
    cmdBan->setEnabled(true);
    Prompt::MsgBox(summary, Prompt::Buttons::Ok, Prompt::Icon::Warning, QLatin1String(App::ProductName));
}

void frmPunkbusterBanMultiple::done(int result) {
    tmrBan.stop();
    closeSockets();
    QDialog::done(result);
}
