/*
 * Installs itself as the prompt handler and puts the previous one back at the end, so nested
 * scripts must end in reverse order.
 */
#include "PromptScript.h"

#include <QTest>

PromptScript::PromptScript() {
    previous_ = Prompt::SetHandler(this);
}

PromptScript::~PromptScript() {
    Prompt::SetHandler(previous_);
}

PromptScript& PromptScript::answer(Prompt::Answer a) {
    answers_.append({a, {}});
    return *this;
}

PromptScript& PromptScript::answerText(const QString& text) {
    answers_.append({Prompt::Answer::Ok, text});
    return *this;
}

PromptScript& PromptScript::cancel() {
    answers_.append({Prompt::Answer::Cancel, {}});
    return *this;
}

Prompt::Reply PromptScript::ask(const Prompt::Request& request) {
    asked_.append(request);
    // Runs before the queue is checked, so the note may still add the answer this prompt gets.
    if (whenAsked_) whenAsked_(request);
    if (answers_.isEmpty()) {
        const QByteArray what =
            QStringLiteral("Unanswered prompt \"%1\": %2").arg(request.title, request.text).toUtf8();
        QTest::qFail(what.constData(), __FILE__, __LINE__);
        // qFail() records the failure and returns, so the caller still needs a reply.
        return {};
    }
    return answers_.takeFirst();
}
