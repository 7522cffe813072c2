#pragma once
// Questions read a while after each left, one after the other (two: the
// automatic screenshot interval's bounds; one: a screenshot's request):
// each reply is handed on as its read comes, and the action goes on to the
// next question. A question that did not go ends it.
#include "server/connection/jobs/RconAction.h"

#include <QStringList>

#include <functional>

class PunkBusterReading : public RconAction {
    Q_OBJECT
public:
    struct Setup {
        QStringList questions;
        double readAfter = 0; // seconds from a question's leaving to its read
        // A question only reads (asked again when the server stays silent),
        // on a reply channel of its own; otherwise it acts on the server
        // (a screenshot taken) and is named in the console when it does not go.
        bool query = true;
        std::function<void(int index, const RconReply& reply)> read;
    };

    PunkBusterReading(ServerConnection& connection, QObject* owner, Setup setup);

private:
    void ask();
    void settle();
    void hand();

    Setup setup_;
    int index_ = 0;
};
