#pragma once
// The History tab of a server window: the kick, PunkBuster and chat
// histories of the profile.
#include "server/frmMainSubTabs.h"

class HistoryPage : public HistoryTab {
    Q_OBJECT
public:
    explicit HistoryPage(frmMainSub* window);

    void HistoryKICK() override;
    void HistoryPB() override;
    void HistoryIC() override;

private:
    frmMainSub* window_;
};
