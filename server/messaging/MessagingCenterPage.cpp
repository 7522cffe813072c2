#include "server/messaging/MessagingCenterPage.h"

#include "server/messaging/ucMessagingCenter.h"

#include <QVBoxLayout>

MessagingCenterPage::MessagingCenterPage(ServerConnection* connection, const WindowContext* window) {
    // The tab keeps the name it has always had in the language files.
    setObjectName(QStringLiteral("tcpTeamStatus"));
    auto* v = new QVBoxLayout(this);
    ucMessagingCenter = new ::ucMessagingCenter(connection, window);
    v->addWidget(ucMessagingCenter, 1);
}
