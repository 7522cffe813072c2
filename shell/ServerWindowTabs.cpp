#include "shell/ServerWindowTabs.h"

#include "chat/IngameChatPage.h"
#include "core/DialogRegistry.h"
#include "history/HistoryPage.h"
#include "history/frmLogChatViewer.h"
#include "history/frmLogHistory.h"
#include "server/frmMainSub.h"

void InstallServerWindowTabs() {
    frmMainSub::InstallTabs(
        {.ingameChat = [](frmMainSub* w) -> IngameChatTab* { return new IngameChatPage(w); },
         .history = [](frmMainSub* w) -> HistoryTab* { return new HistoryPage(w); }});
    // The log windows the Logger tab opens.
    DialogRegistry::RegisterFactory(QStringLiteral("frmLogHistory"),
                                    [](QWidget* parent) -> QDialog* { return new frmLogHistory(parent); });
    DialogRegistry::RegisterFactory(QStringLiteral("frmLogChatViewer"),
                                    [](QWidget* parent) -> QDialog* { return new frmLogChatViewer(parent); });
}
