#pragma once
// Answers the program's prompts in order from a script and records what was
// asked. A prompt with no answer left fails the running test and is
// cancelled, so a test never hangs on a box nobody sees.
#include "platform/Prompt.h"

#include <QList>

#include <functional>

class PromptScript : public Prompt::Handler {
public:
    PromptScript();
    ~PromptScript() override;

    // Queue answers.
    PromptScript& answer(Prompt::Answer a);
    PromptScript& answerText(const QString& text); // input box or file dialog, accepted
    PromptScript& cancel();

    const QList<Prompt::Request>& asked() const { return asked_; }
    int pending() const { return int(answers_.size()); }
    Prompt::Request last() const { return asked_.isEmpty() ? Prompt::Request{} : asked_.last(); }
    void clear() { asked_.clear(); }
    // Runs as each prompt is asked, before it is answered: a test notes what
    // had happened by then (which datagrams had gone, whether a step had
    // ended).
    void whenAsked(std::function<void(const Prompt::Request&)> note) { whenAsked_ = std::move(note); }

    Prompt::Reply ask(const Prompt::Request& request) override;

private:
    QList<Prompt::Reply> answers_;
    QList<Prompt::Request> asked_;
    Prompt::Handler* previous_ = nullptr;
    std::function<void(const Prompt::Request&)> whenAsked_;
};
