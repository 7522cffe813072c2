#pragma once
// Set as PB Task's run: each command a second after the one before has
// ended, as the console sends it; the run stops at the first that does not
// go. What was cut off is named by the commands that did not go.
#include "server/connection/jobs/RconAction.h"

#include <QStringList>

class PBTaskSetter : public RconAction {
    Q_OBJECT
public:
    PBTaskSetter(ServerConnection& connection, QObject* owner, QStringList commands);
    qsizetype Total() const { return commands_.size(); }
    qsizetype Set() const { return set_; }

private:
    void wait();
    void send();
    void count();

    QStringList commands_;
    qsizetype set_ = 0; // the commands the server has had
};
