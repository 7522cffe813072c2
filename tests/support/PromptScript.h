#pragma once
// Answers the program's prompts in order from a script and records what was
// asked. A prompt with no answer left fails the running test and is
// cancelled, so a test never hangs on a box nobody sees.
#include "platform/Prompt.h"

#include <QList>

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

    Prompt::Reply ask(const Prompt::Request& request) override;

private:
    QList<Prompt::Reply> answers_;
    QList<Prompt::Request> asked_;
    Prompt::Handler* previous_ = nullptr;
};
