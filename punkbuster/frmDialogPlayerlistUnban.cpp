#include "punkbuster/frmDialogPlayerlistUnban.h"

#include "core/modFormControls.h"
#include "core/modMultiLanguage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmDialogPlayerlistUnban::frmDialogPlayerlistUnban(QWidget* parent) : QDialog(parent) {
    using modFormControls::Named;
    using modFormControls::NamedLabel;
    setObjectName(QStringLiteral("frmDialogPlayerlistUnban"));
    setWindowTitle(QStringLiteral("Playerlist Unban"));
    auto button = [](const char* name, const char* caption) {
        return Named(new QPushButton(QString::fromLatin1(caption)), name);
    };
    lblManualUnban = NamedLabel("lblManualUnban", "Manual Unban");
    txtManualUnban = Named(new QLineEdit, "txtManualUnban");
    cmdManualUnban = button("cmdManualUnban", "Unban name");
    lblFTPUnban = NamedLabel("lblFTPUnban", "FTP Unban");
    lblFTPUnbanDescription =
        NamedLabel("lblFTPUnbanDescription", "You need FTP connection set up to use this feature.");
    lblFTPUnbanDescription->setWordWrap(true);
    cmdFTPGetBanlist = button("cmdFTPGetBanlist", "Get Banlist");
    lstFTPUnban = Named(new QListWidget, "lstFTPUnban");
    cmdFTPUnban = button("cmdFTPUnban", "Unban");
    cmdClose = button("cmdClose", "Close");
    QFont bold = lblManualUnban->font();
    bold.setBold(true);
    lblManualUnban->setFont(bold);
    lblFTPUnban->setFont(bold);

    auto* v = new QVBoxLayout(this);
    v->addWidget(lblManualUnban);
    auto* manual = new QHBoxLayout;
    manual->addWidget(txtManualUnban, 1);
    manual->addWidget(cmdManualUnban);
    v->addLayout(manual);
    v->addSpacing(8);
    v->addWidget(lblFTPUnban);
    v->addWidget(lblFTPUnbanDescription);
    v->addWidget(cmdFTPGetBanlist, 0, Qt::AlignLeft);
    v->addWidget(lstFTPUnban, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdFTPUnban);
    bottom->addStretch(1);
    bottom->addWidget(cmdClose);
    v->addLayout(bottom);
    resize(380, 380);
    modMultiLanguage::ApplyLanguage(this);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}
