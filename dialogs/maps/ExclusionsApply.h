#pragma once
// Apply: when a question is given (the server's exclusions were not read),
// the admin's Yes first; then the three exclusion variables as the console
// sends them, one a second after the answer of the one before, the action
// ending a second after the last.
#include "platform/Prompt.h"
#include "server/connection/jobs/RconAction.h"

#include <QStringList>

#include <optional>

namespace MapDialogs {

class ExclusionsApply : public RconAction {
    Q_OBJECT
public:
    ExclusionsApply(ServerConnection& connection, QObject* owner, const QStringList& commands,
                    std::optional<Prompt::Request> question);

private:
    void confirm();
    void decide();
    void sendNext();
    void pause();
    void loop();

    QStringList commands_;
    std::optional<Prompt::Request> question_;
    qsizetype sent_ = 0; // the commands asked so far
};

} // namespace MapDialogs
