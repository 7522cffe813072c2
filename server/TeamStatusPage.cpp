/*
 * Builds the page's widgets in the constructor: the list above, a row with the two buttons below.
 * The widgets are public members, so code outside the page can reach them.
 */
#include "server/TeamStatusPage.h"

#include "core/modFormControls.h"
#include "server/frmMainSub.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TeamStatusPage::TeamStatusPage(frmMainSub* window) : window_(window) {
    using modFormControls::Named;
    // The tab keeps the name it has always had in the language files.
    setObjectName(QStringLiteral("TabControlPage1"));
    auto* v = new QVBoxLayout(this);
    lvTeamStatus = frmMainSub::NewListView("lvTeamStatus");
    v->addWidget(lvTeamStatus, 1);
    auto* h = new QHBoxLayout;
    cmdGetTeamStatus = Named(new QPushButton(QStringLiteral("Refresh")), "cmdGetTeamStatus");
    cmdTeamStatusOptions = Named(new QPushButton(QStringLiteral("Options")), "cmdTeamStatusOptions");
    h->addWidget(cmdGetTeamStatus);
    h->addWidget(cmdTeamStatusOptions);
    h->addStretch(1);
    // Joining the page's own layout also makes the page the parent of both buttons, which then go
    // with it.
    v->addLayout(h);
}
