#pragma once
// The Ingame Chat tab of a server window: the chat text, the say box and the
// chat monitor that reads the chat client's log.
#include "server/frmMainSubTabs.h"

class IngameChatPage : public IngameChatTab {
    Q_OBJECT
public:
    explicit IngameChatPage(frmMainSub* window);

    void IngameChatCheck() override;
    void CHATLETShutDown() override;
    void LoadICSettings() override;
    void CheckICLoggingEnabled() override;
    void LoadICAdvertisingMessages() override;
    void StartIngameChat() override;

private:
    frmMainSub* window_;
};
