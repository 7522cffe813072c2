#pragma once
// The Messaging Center tab of a server window: timed server messages and
// PunkBuster scheduled tasks.
#include <QWidget>

class ServerConnection;
class WindowContext;
class ucMessagingCenter;

class MessagingCenterPage : public QWidget {
    Q_OBJECT
public:
    MessagingCenterPage(ServerConnection* connection, const WindowContext* window);

    class ucMessagingCenter* ucMessagingCenter = nullptr;
};
