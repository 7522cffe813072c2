/*
 * Builds the fixed controls around a dialog's pages, from top to bottom in one vertical layout,
 * and leaves them in the frame's members for the dialog to wire up. The descriptor decides only
 * the title, the tab control's name, whether Save and Load are offered and how long the progress
 * bar is. Nothing is connected here, so BuildFrame has to run before any code that uses those
 * members.
 */
#include "dialogs/engine/ServerVariableFrame.h"

#include "core/modFormControls.h"
#include "dialogs/engine/StateLine.h"

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace ServerVariables;
using modFormControls::Named;

// Most controls are made without a parent: the layout sits on the dialog, so adding them to it
// makes the dialog their owner.
void ServerVariableFrame::BuildFrame(QDialog* dialog, const Descriptor& descriptor) {
    auto* v = new QVBoxLayout(dialog);
    menuBar = Named(new QMenuBar(dialog), "menuBar");
    mnuSave = Named(menuBar->addAction(QStringLiteral("Save")), "mnuSave");
    mnuLoad = Named(menuBar->addAction(QStringLiteral("Load")), "mnuLoad");
    v->setMenuBar(menuBar);
    // Hiding the bar alone would leave the two actions enabled, so they are disabled as well and
    // cannot be triggered.
    if (!descriptor.saveLoad) {
        menuBar->hide();
        mnuSave->setEnabled(false);
        mnuLoad->setEnabled(false);
    }

    lblWindowTitle = modFormControls::NamedLabel(QStringLiteral("lblWindowTitle"), Latin(descriptor.title));
    QFont big = lblWindowTitle->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    lblWindowTitle->setFont(big);
    v->addWidget(lblWindowTitle);

    tc1 = Named(new QTabWidget, descriptor.tabControl);
    v->addWidget(tc1, 1);

    lblDialogState = modFormControls::NamedLabel(QStringLiteral("lblDialogState"), QString());
    // The line tells what happened; a language file has no text for it.
    lblDialogState->setProperty("langKeep", true);
    stateLine_ = new StateLine(lblDialogState);
    v->addWidget(stateLine_);

    auto* bottom = new QHBoxLayout;
    pbGetServerInfo = Named(new QProgressBar, "pbGetServerInfo");
    // A range of 0 to 0 would make Qt show a busy animation, hence at least 1. A table of 12 steps
    // gives 0 to 11.
    pbGetServerInfo->setRange(0, std::max(1, StepCount(descriptor)));
    pbGetServerInfo->setValue(0);
    pbGetServerInfo->setTextVisible(false);
    pbGetServerInfo->setMaximumWidth(160);
    pbGetServerInfo->hide();
    lblGetServerInfo =
        modFormControls::NamedLabel(QStringLiteral("lblGetServerInfo"), QStringLiteral("Retrieving"));
    lblGetServerInfo->hide();
    cmdGetServerInfo = Named(new QPushButton(QStringLiteral("Retrieve from server")), "cmdGetServerInfo");
    cmdOK = Named(new QPushButton(QStringLiteral("OK")), "cmdOK");
    cmdCancel = Named(new QPushButton(QStringLiteral("Cancel")), "cmdCancel");
    cmdApply = Named(new QPushButton(QStringLiteral("Apply")), "cmdApply");
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box
    // would then press one of them.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    cmdApply->setAutoDefault(false);
    cmdGetServerInfo->setAutoDefault(false);
    bottom->addWidget(cmdGetServerInfo);
    bottom->addWidget(pbGetServerInfo);
    bottom->addWidget(lblGetServerInfo);
    bottom->addStretch(1);
    bottom->addWidget(cmdOK);
    bottom->addWidget(cmdCancel);
    bottom->addWidget(cmdApply);
    v->addLayout(bottom);
}
