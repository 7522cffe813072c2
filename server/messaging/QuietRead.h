#pragma once
// One question asked as a quiet action of its owner (a list the admin has
// the window read): it ends once the question has, its Result holding what
// came, and without a word when its conversation or its owner ends first.
#include "server/connection/jobs/RconAction.h"

class QuietRead : public RconAction {
public:
    QuietRead(ServerConnection& connection, QObject* owner, RconRequest question)
        : RconAction(connection, owner), question_(std::move(question)) {
        SetQuiet(true);
        Steps<QuietRead>({&QuietRead::ask});
    }

private:
    void ask() { Ask(question_); }

    RconRequest question_;
};
