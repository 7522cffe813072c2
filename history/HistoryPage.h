#pragma once
// The History tab of a server window: the kick, PunkBuster and chat
// histories of the profile.
#include "server/frmMainSubTabs.h"

class HistoryPage : public HistoryTab {
    Q_OBJECT
public:
    explicit HistoryPage(frmMainSub* window);

    // Each fills its list anew from its table of the profile's Logging.mdb.
    void HistoryKICK() override;
    void HistoryPB() override;
    void HistoryIC() override;

    // A list shows at most this many rows of its table, the first ones.
    static constexpr int MaxRows = 32767;

private:
    frmMainSub* window_;
};
