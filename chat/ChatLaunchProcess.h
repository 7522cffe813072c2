#pragma once
// The chat launch as a step machine without windows. It hands out one step
// at a time; the one who carries the step out (ChatLaunchAction) hands its
// answer back (Take) and gets the next step. The course, in order:
//
// - a look at the window (Look): the course of ChatLaunch::Decide;
// - for a start: the chat port must be free of another window's client,
//   the own address comes from the web (LookUp) or the profile, both
//   address and port must be usable (else a box and the settings);
// - the registration with PunkBuster: the session limit, a second, the
//   UCON login (Register, each answered before the next; one that does not
//   go or is not answered stops the chat and says why);
// - chatlet (Client) and the monitor (Monitor);
// - a second later a refusal of this run's registration leads to the one
//   reconfiguration of PunkBuster: its UCON file written, a second, its
//   restart, a second, then "pb_sv_uconlist" once a second until PunkBuster
//   answers (at most MaxUconListQueries times) and the launch from the look
//   again; refused once more, the chat stays off and a box says why.
#include "chat/ChatLaunch.h"
#include "platform/Prompt.h"
#include "server/connection/jobs/RconAction.h"
#include "server/connection/rcon/RconRequest.h"

#include <QString>

#include <optional>

struct ChatLaunchStep {
    enum class Kind {
        Look,      // read the window's situation (answer: situation)
        Box,       // a box for the admin (box); the launch goes on once it closed
        SwitchOff, // the profile's chat is switched off
        Settings,  // the chat settings open with mark on the field to fix
        Stop,      // the chat stops: the client, the tick and the files of its run
        LookUp,    // the own address from the web (answer: ownIP, else lookup)
        Register,  // command goes; the next step waits for its answer (answer: reply)
        Send,      // command goes; its reply joins the launch's replies (Replied)
        Wait,      // seconds
        Client,    // the option file and chatlet (answer: started, else why)
        Monitor,   // chatlet runs: the chat rules are loaded and the tick starts
        Tell,      // text on the chat page (when onPage) and in the message bar
        Finish     // the launch has ended: ending
    };
    Kind kind = Kind::Finish;
    QString command{}; // Register, Send
    Prompt::Request box{};
    ChatLaunch::Mark mark = ChatLaunch::Mark::PortInUse;
    double seconds = 0;
    ChatLaunch::Client client{};
    QString text{};
    bool onPage = false;
    RconAction::Ending ending = RconAction::Ending::Sent;
};

struct ChatLaunchAnswer {
    ChatLaunch::Situation situation{};  // Look
    std::optional<QString> ownIP{};     // LookUp: the address the web gave
    ChatLaunch::LookupFailure lookup{}; // LookUp: why it gave none
    RconReply reply{};                  // Register
    bool started = false;               // Client
    QString why{};                      // Client: why chatlet did not start
};

class ChatLaunchProcess {
public:
    using Step = ChatLaunchStep;
    using Kind = ChatLaunchStep::Kind;

    // The first step.
    Step Begin();
    // The answer to the step handed out last; the next step.
    Step Take(const ChatLaunchAnswer& answer);
    // A reply to one of the launch's commands came (Register's and Send's).
    void Replied(const QString& text);
    // The registration handed out last has left for the server.
    void Left() { left_ = true; }

    // The command the launch has not sent yet and would send next, as the
    // console may name it (a registration by its first word: it carries the
    // UCON password); empty where nothing waits to go.
    QString Unsent() const;
    // The own address the launch settled on, once it did ("" when none
    // could be used).
    std::optional<QString> OwnIP() const { return addressKnown_ ? std::optional(ownIP_) : std::nullopt; }
    // The PunkBuster restarts of this launch (0 or 1).
    int Retries() const { return retries_; }

private:
    enum class At {
        Looking,
        SwitchingOff,
        NoPunkBusterBox,
        Stopping,
        Settling,
        PortBox,
        PortSettings,
        LookingUp,
        LookupBox,
        AddressBox,
        AddressStop,
        AddressSettings,
        SessionLimit,
        Pause,
        Registering,
        Starting,
        ClientStop,
        ClientTell,
        Monitoring,
        FailStop,
        FailTell,
        OffStop,
        OffBox,
        Writing,
        WriteWait,
        Restarting,
        RestartWait,
        ListSent,
        ListWait,
        ListStop,
        Relaunch,
        Ended
    };

    Step decide(const ChatLaunch::Situation& situation);
    Step withAddress(const QString& address);
    Step registered(const RconReply& reply);
    Step settled();
    Step recover();
    Step checkList();
    Step go(At at, Step step);
    Step finish(RconAction::Ending ending);

    At at_ = At::Ended;
    ChatLaunch::Situation situation_;
    QString chatPort_; // the chat port when it is usable, else empty
    QString ownIP_;
    ChatLaunch::Client client_;
    QString replies_;
    qsizetype repliesFrom_ = -1; // where this run's replies begin; -1: it registered nothing
    RconReply failed_;           // the registration that did not go or got no answer
    QString failedCommand_;
    QString clientWhy_;
    int retries_ = 0;
    int listAsked_ = 0;
    bool listAnswered_ = false;
    bool left_ = false;
    bool addressKnown_ = false;
};
