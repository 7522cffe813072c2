/*
 * Sends a list of console commands one by one, after an optional question, by jumping about in a
 * table of steps. sent_ is the index of the next command: with three commands, loop() goes back to
 * sendNext() at 1 and 2 and moves on at 3.
 */
#include "dialogs/maps/ExclusionsApply.h"

#include "dialogs/maps/MapQuestions.h"

namespace MapDialogs {

ExclusionsApply::ExclusionsApply(ServerConnection& connection, QObject* owner, const QStringList& commands,
                                 std::optional<Prompt::Request> question)
    : RconAction(connection, owner), commands_(commands), question_(std::move(question)) {
    // sendNext() indexes the list before loop() compares the count, so there must be at least one
    // command.
    Q_ASSERT(!commands_.isEmpty());
    Names(CommandsFrom(commands_, 0));
    // The three variables: playlist_excludeMap, playlist_excludeGametype
    // and playlist_excludeGametypeMap.
    Steps<ExclusionsApply>({&ExclusionsApply::confirm, &ExclusionsApply::decide, &ExclusionsApply::sendNext,
                            &ExclusionsApply::pause, &ExclusionsApply::loop});
}

void ExclusionsApply::confirm() {
    // Jumps over decide(), which would look for an answer to a question that was not put.
    if (!question_) return Next(&ExclusionsApply::sendNext);
    AskAdmin(*question_);
}

void ExclusionsApply::decide() {
    if (Answer().answer != Prompt::Answer::Yes) return Finish(Ending::Declined);
    Next();
}

void ExclusionsApply::sendNext() {
    RconRequest r = Request(commands_[sent_]);
    r.console = true;
    // Counted up first, so that the names left over begin with the command after this one.
    ++sent_;
    ThenNames(Ask(r), CommandsFrom(commands_, sent_));
}

void ExclusionsApply::pause() {
    Wait(1);
}

// Each command in turn, from the send on.
void ExclusionsApply::loop() {
    if (sent_ < commands_.size()) return Next(&ExclusionsApply::sendNext);
    Next();
}

} // namespace MapDialogs
