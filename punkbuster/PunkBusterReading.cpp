#include "punkbuster/PunkBusterReading.h"

#include "server/connection/model/ServerConnection.h"

#include <QTime>

PunkBusterReading::PunkBusterReading(ServerConnection& connection, QObject* owner, Setup setup)
    : RconAction(connection, owner), setup_(std::move(setup)) {
    SetQuiet(setup_.query);
    Steps<PunkBusterReading>({&PunkBusterReading::ask, &PunkBusterReading::settle, &PunkBusterReading::hand});
}

void PunkBusterReading::ask() {
    if (setup_.questions.isEmpty()) return Finish(Ending::Sent);
    const QString& question = setup_.questions[index_];
    if (!setup_.query) Names(question);
    RconRequest r = Request(question);
    r.query = setup_.query;
    Ask(r);
}

// The read comes as long after the question left as it would have come
// had nobody waited for the reply.
void PunkBusterReading::settle() {
    Names(QString());
    const int since = qMax(0, Reply().leftAt.msecsTo(QTime::currentTime()));
    Wait(qMax(0.0, setup_.readAfter - since / 1000.0));
}

// The next question, if any, from the top.
void PunkBusterReading::hand() {
    if (setup_.read) setup_.read(index_, Reply());
    if (++index_ < setup_.questions.size()) return Again();
    Next();
}
