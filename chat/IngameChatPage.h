#pragma once
// The Ingame Chat tab of a server window: the chat text and the say box, the
// chat launch and stop (PunkBuster's UCON registration and the chatlet
// client) and the chat rules the monitor applies.
#include "chat/ChatRules.h"
#include "server/frmMainSubTabs.h"

#include <QString>

class ChatletProcess;

class IngameChatPage : public IngameChatTab, public ChatRuleSettings {
    Q_OBJECT
public:
    explicit IngameChatPage(frmMainSub* window);
    ~IngameChatPage() override;

    // The chat launch: starts, keeps or stops the monitor by the connection,
    // PunkBuster, the profile's Enabled and the chat right. One runs at a
    // time; a launch asked for meanwhile does nothing.
    void IngameChatCheck() override;
    // The chat stop: ends chatlet, the tick and the files of its run.
    void CHATLETShutDown() override;
    void LoadICSettings() override;
    void CheckICLoggingEnabled() override;
    void LoadICAdvertisingMessages() override;
    void StartIngameChat() override;

    // The admin's address under which PunkBuster sends the chat; "none"
    // while a failed web lookup is being handled.
    QString sOwnIP;
    // Refused registrations in a row (0 or 1): every second one asks.
    int iUconRetry = 0;

    // The profile's Chat folder (empty while the window has no profile).
    QString ChatFolder() const;
    ChatletProcess* chatlet() const { return chatlet_; }

private:
    // One run of the launch; the recovery runs one nested.
    void launch();
    // Steps from the own address to the running monitor; false when the
    // launch ends there.
    bool start(const QString& chatPort, int& stops, qsizetype& repliesFrom);
    // The own address, by the web or from the profile; "none" when the web
    // lookup failed (after telling the user), empty when there is none.
    QString findOwnIP();
    // Registration refused: reconfigures PunkBuster and launches again.
    // False when the launch ends there.
    bool recover(const QString& chatPort);
    void prepareChatFolder(const QString& folder);
    // Waits, then says whether the launch may go on: the page still exists,
    // the window is connected and no stop ran meanwhile.
    bool waitAndCheck(double seconds, int stops);
    bool goesOn(int stops) const;
    void send(const QString& command);

    frmMainSub* window_;
    ChatletProcess* chatlet_;
    bool launching_ = false;
    int stops_ = 0; // stops run so far: a launch ends when one ran during its waits
};
