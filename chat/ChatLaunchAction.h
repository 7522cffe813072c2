#pragma once
// The chat launch as one action of its window: it carries out the steps of
// ChatLaunchProcess one after the other, hands each step's answer back and
// ends once, as every RconAction does. The registrations and PunkBuster's
// reconfiguration go to the server of the conversation the launch began in,
// quietly (never in the console); the boxes are the admin's steps; what only
// the window can do (its chat client, its monitor, its settings, its page)
// it asks of its Window.
#include "chat/ChatLaunchProcess.h"
#include "server/connection/jobs/RconAction.h"

#include <QString>

#include <optional>

namespace HttpFetch {
struct Result;
}

class ChatLaunchAction : public RconAction {
    Q_OBJECT
public:
    // What the launch asks of the window that runs the chat.
    class Window {
    public:
        virtual ~Window() = default;
        virtual ChatLaunch::Situation LaunchSituation() const = 0;
        // The profile's chat switched off.
        virtual void SwitchChatOff() = 0;
        virtual void OpenChatSettings(ChatLaunch::Mark mark) = 0;
        // The chat client, the tick and the files of their run end.
        virtual void StopChat() = 0;
        // Starts chatlet with what PunkBuster was told; the window answers
        // through ClientAnswered once it has started or could not.
        virtual void StartClient(const ChatLaunch::Client& client) = 0;
        // chatlet runs: the chat rules are loaded and the monitor's tick starts.
        virtual void RunMonitor() = 0;
        // Why the chat did not start: the message bar, and the chat page too
        // when onPage.
        virtual void TellNotStarted(const QString& text, bool onPage) = 0;
        // A reply to one of the launch's commands.
        virtual void LaunchReplied(const QString& text) = 0;
    };

    // owner: the window's chat page; the launch ends when it goes.
    ChatLaunchAction(ServerConnection& connection, QObject* owner, Window& window);

    // chatlet has started, or could not (why).
    void ClientAnswered(bool started, const QString& why);
    // Whether the launch waits for chatlet's start.
    bool AwaitsClient() const { return Running() && awaitingClient_; }
    // The chat was stopped meanwhile: the launch ends without a word (the
    // window shows the chat stopped).
    void Withdraw();

    // The own address the launch settled on, once it did ("" when none
    // could be used).
    std::optional<QString> OwnIP() const { return process_.OwnIP(); }
    // The PunkBuster restarts of the launch (0 or 1).
    int Retries() const { return process_.Retries(); }

private:
    void act();
    void take();
    void lookUp();
    void looked(const HttpFetch::Result& answer);
    void registration(const QString& command);
    void registered(const RconReply& reply);
    void send(const QString& command);
    void replied(const QString& text);
    void left();
    RconRequest launchRequest(const QString& command) const;

    Window& window_;
    ChatLaunchProcess process_;
    ChatLaunchStep step_;
    ChatLaunchAnswer answer_;
    QString lookupHost_; // the host the own address is asked of
    bool awaitingClient_ = false;
};
