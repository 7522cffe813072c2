#include "server/MessagingCenterPage.h"

#include "core/modFormControls.h"
#include "server/frmMainSub.h"

#include <QVBoxLayout>

MessagingCenterPage::MessagingCenterPage(frmMainSub* window) : window_(window) {
    // The tab keeps the name it has always had in the language files.
    setObjectName(QStringLiteral("tcpTeamStatus"));
    auto* v = new QVBoxLayout(this);
    ucMessagingCenter = modFormControls::Named(new QWidget, "ucMessagingCenter");
    v->addWidget(ucMessagingCenter, 1);
    tmrNextMapNotify.setInterval(1000);
    tmrExecuterSet.setInterval(1000);
}
