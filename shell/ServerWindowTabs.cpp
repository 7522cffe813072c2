#include "shell/ServerWindowTabs.h"

#include "chat/IngameChatPage.h"
#include "history/HistoryPage.h"
#include "server/frmMainSub.h"

void InstallServerWindowTabs() {
    frmMainSub::InstallTabs(
        {.ingameChat = [](frmMainSub* w) -> IngameChatTab* { return new IngameChatPage(w); },
         .history = [](frmMainSub* w) -> HistoryTab* { return new HistoryPage(w); }});
}
