// The history tabs of the server window.
#include "server/frmMainSub.h"

void frmMainSub::HistoryKICK() {}
void frmMainSub::HistoryPB() {}
void frmMainSub::HistoryIC() {}
