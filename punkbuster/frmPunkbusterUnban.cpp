#include "punkbuster/frmPunkbusterUnban.h"

#include "core/modFormControls.h"
#include "core/modMultiLanguage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmPunkbusterUnban::frmPunkbusterUnban(QWidget* parent) : QDialog(parent) {
    using modFormControls::Named;
    using modFormControls::NamedLabel;
    setObjectName(QStringLiteral("frmPunkbusterUnban"));
    setWindowTitle(QString());
    auto button = [](const char* name, const char* caption) {
        return Named(new QPushButton(QString::fromLatin1(caption)), name);
    };
    cmdGetBanlist = button("cmdGetBanlist", "Get Banlist");
    lvUnban = Named(new QTreeWidget, "lvUnban");
    lvUnban->setRootIsDecorated(false);
    lvUnban->setColumnCount(3);
    lvUnban->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Slot"), QStringLiteral("GUID")});
    // 2091, 836 and 5144 twips.
    lvUnban->setColumnWidth(0, 139);
    lvUnban->setColumnWidth(1, 56);
    lvUnban->setColumnWidth(2, 343);
    cmdUnbanSlotNumberList = button("cmdUnbanSlotNumberList", "Unban Slot");
    cmdUnbanGUIDList = button("cmdUnbanGUIDList", "Unban GUID");
    lblManualUnban = NamedLabel("lblManualUnban", "Manual Unban");
    QFont bold = lblManualUnban->font();
    bold.setBold(true);
    lblManualUnban->setFont(bold);
    lblUnbanGuid = NamedLabel("lblUnbanGuid", "GUID:");
    txtUnbanGuid = Named(new QLineEdit, "txtUnbanGuid");
    cmdUnbanGuid = button("cmdUnbanGuid", "Unban");
    lblUnbanSlotNumber = NamedLabel("lblUnbanSlotNumber", "Slotnumber:");
    txtUnbanSlotNumber = Named(new QLineEdit, "txtUnbanSlotNumber");
    cmdUnbanSlotNumber = button("cmdUnbanSlotNumber", "Unban");
    cmdClose = button("cmdClose", "OK");
    pbUnban = Named(new QProgressBar, "pbUnban");
    pbUnban->setTextVisible(false);
    pbUnban->setValue(0);

    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(cmdGetBanlist);
    top->addWidget(pbUnban, 1);
    v->addLayout(top);
    v->addWidget(lvUnban, 1);
    auto* listButtons = new QHBoxLayout;
    listButtons->addStretch(1);
    listButtons->addWidget(cmdUnbanSlotNumberList);
    listButtons->addWidget(cmdUnbanGUIDList);
    v->addLayout(listButtons);
    v->addWidget(lblManualUnban);
    auto* manual = new QGridLayout;
    manual->addWidget(lblUnbanGuid, 0, 0);
    manual->addWidget(txtUnbanGuid, 0, 1);
    manual->addWidget(cmdUnbanGuid, 0, 2);
    manual->addWidget(lblUnbanSlotNumber, 1, 0);
    manual->addWidget(txtUnbanSlotNumber, 1, 1);
    manual->addWidget(cmdUnbanSlotNumber, 1, 2);
    v->addLayout(manual);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdClose);
    v->addLayout(bottom);
    resize(580, 420);
    modMultiLanguage::ApplyLanguage(this);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
}
