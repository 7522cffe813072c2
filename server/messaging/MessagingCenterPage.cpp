#include "server/messaging/MessagingCenterPage.h"

#include "server/frmMainSub.h"
#include "server/messaging/ucMessagingCenter.h"

#include <QVBoxLayout>

MessagingCenterPage::MessagingCenterPage(frmMainSub* window) : window_(window) {
    // The tab keeps the name it has always had in the language files.
    setObjectName(QStringLiteral("tcpTeamStatus"));
    auto* v = new QVBoxLayout(this);
    ucMessagingCenter = new ::ucMessagingCenter(window);
    v->addWidget(ucMessagingCenter, 1);
}
