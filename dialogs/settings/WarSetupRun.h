#pragma once
// A war setup's run as one action of the war center: the setup's commands
// one a tick of the page's timer (the war center's tmrSetSD or tmrSetTDM),
// the first at the first tick, each command named for the game the server
// window has at its step and read from the page as it stands then. The
// commands go as the console sends them, in the conversation the run began
// in; one the Admin Control filter refuses has had its box and the run goes
// on. The run ends after its last command, when its conversation ends (the
// next command named once in the console) and when the war center closes
// (Drop, without a word).
#include "dialogs/engine/DialogAction.h"
#include "dialogs/settings/WarSetups.h"

#include <QList>
#include <QString>

class WarSetupRun : public DialogAction {
    Q_OBJECT
public:
    // What a step reads from the war center's page.
    class Page {
    public:
        virtual ~Page() = default;
        // The value a step sends: "1"/"0" for a check box, a box's text, the map picked.
        virtual QString ValueOf(const WarSetups::Step& step) const = 0;
    };

    // owner: the war center; the run ends when it goes.
    WarSetupRun(ServerConnection& connection, QObject* owner, QList<const WarSetups::Step*> steps,
                const Page& page);

    // The page's timer ticked: the next command goes. A tick while a step's
    // command is on its way (its box open) passes.
    void Tick();
    // The number of the step last sent (0 before the first).
    int Sent() const { return sent_; }

private:
    void await();
    void send();
    QString command(int index) const;

    QList<const WarSetups::Step*> steps_;
    const Page& page_;
    int sent_ = 0;
    bool begun_ = false;    // the first step ran
    bool early_ = false;    // a tick came before it
    bool awaiting_ = false; // the run waits for the next tick
};
