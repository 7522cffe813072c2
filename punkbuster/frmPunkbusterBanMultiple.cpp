#include "punkbuster/frmPunkbusterBanMultiple.h"

#include "core/modFormControls.h"
#include "core/modMultiLanguage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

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
    modMultiLanguage::ApplyLanguage(this);
    // Who is about to be banned, as the opener named him.
    lblBan->setText(QStringLiteral("You are about to ban \"") + sPlayerName + QStringLiteral("\" on:"));
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}
