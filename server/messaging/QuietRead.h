#pragma once
// One question asked as a quiet action of its owner (a list the admin has
// the window read): it ends once the question has, its Result holding what
// came, and without a word when its conversation or its owner ends first.
#include "server/connection/jobs/RconAction.h"
#include "server/connection/rcon/AskedRequest.h"

class QuietRead : public RconAction {
    Q_OBJECT
public:
    QuietRead(ServerConnection& connection, QObject* owner, RconRequest question)
        : RconAction(connection, owner), question_(std::move(question)) {
        SetQuiet(true);
        Steps<QuietRead>({&QuietRead::ask});
    }

signals:
    // The question left (again, for one asked once more).
    void left();

private:
    void ask() { connect(Ask(question_), &AskedRequest::left, this, &QuietRead::left); }

    RconRequest question_;
};
