#pragma once
// The Messaging Center tab of a server window: timed server messages and
// PunkBuster scheduled tasks.
#include <QWidget>

class frmMainSub;
class ucMessagingCenter;

class MessagingCenterPage : public QWidget {
    Q_OBJECT
public:
    explicit MessagingCenterPage(frmMainSub* window);

    class ucMessagingCenter* ucMessagingCenter = nullptr;

private:
    frmMainSub* window_;
};
