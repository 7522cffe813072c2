#include "punkbuster/frmPunkbusterPWP.h"

#include "core/modFormControls.h"
#include "core/modMultiLanguage.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

frmPunkbusterPWP::frmPunkbusterPWP(QWidget* parent) : QDialog(parent) {
    using modFormControls::Named;
    setObjectName(QStringLiteral("frmPunkbusterPWP"));
    setWindowTitle(QString());
    lblAmountOfPowerpoints = modFormControls::NamedLabel("lblAmountOfPowerpoints", "Amount of Powerpoints:");
    sldGive = Named(new QSlider(Qt::Horizontal), "sldGive");
    sldGive->setRange(0, 100);
    sldGive->setTickPosition(QSlider::TicksBelow);
    sldGive->setTickInterval(10);
    cmdPlayersWithPP = Named(new QPushButton(QStringLiteral("Give Powerpoints")), "cmdPlayersWithPP");
    auto* v = new QVBoxLayout(this);
    v->addWidget(lblAmountOfPowerpoints);
    v->addWidget(sldGive);
    v->addWidget(cmdPlayersWithPP, 0, Qt::AlignRight);
    setMinimumWidth(280);
    modMultiLanguage::ApplyLanguage(this);
}
