#pragma once
// Modal questions to the user: message boxes, input boxes, file dialogs.
// Everything in the program asks through here; tests install a Handler that
// answers from a script and records what was asked.
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace Prompt {

enum class Kind { Message, Input, OpenFile, SaveFile, Folder };
enum class Icon { None, Information, Warning, Critical, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer { Ok, Cancel, Yes, No, Retry };

struct Request {
    Kind kind = Kind::Message;
    QString title;
    QString text;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    QString defaultText;      // input: preset text; file dialogs: start folder or file
    QString filter;           // file dialogs: "Text files (*.txt)"
    bool password = false;    // input: masked echo
    QWidget* owner = nullptr; // the window the box belongs to (filled in by Ask)
    // Message: the button Enter presses; none: the box's own choice. A
    // default of No is also what Escape answers.
    std::optional<Answer> defaultAnswer;
};

struct Reply {
    Answer answer = Answer::Cancel;
    QString text; // input text or chosen path; empty when cancelled
};

class Handler {
public:
    virtual ~Handler() = default;
    virtual Reply ask(const Request& request) = 0;
    // The same question without waiting for it: answered hears the reply
    // once the admin has answered, unless context has gone by then. By
    // default it hears the reply of ask() at once (a test's script).
    virtual void askLater(const Request& request, QObject* context,
                          std::function<void(const Reply&)> answered);
};

// Replaces the handler (nullptr restores the real dialogs). Returns the old one.
Handler* SetHandler(Handler* handler);

// The real boxes are widgets (PromptDialogs.cpp): the program puts them up
// once at start. Without them and without a handler, as in code that runs
// without a screen, every prompt is cancelled.
void UseDialogs();
void SetDialogs(Handler* dialogs);

// The owner window of the dialogs (the main window once it exists).
void SetOwner(QWidget* owner);

// While one lives, the boxes belong to this window instead (a dialog that
// asks keeps itself in front of the main window). Scopes nest.
class OwnerScope {
public:
    explicit OwnerScope(QWidget* owner);
    ~OwnerScope();
    OwnerScope(const OwnerScope&) = delete;
    OwnerScope& operator=(const OwnerScope&) = delete;

private:
    void* previous_;
};

Reply Ask(const Request& request);

// Puts the box up without waiting for it: answered hears the admin's
// answer when the box closes (a test's script answers before this
// returns), unless context has gone by then. The step of an action that
// asks the admin continues from here.
void Open(const Request& request, QObject* context, std::function<void(const Reply&)> answered);

namespace detail {
// Where Ask finds the owner window: set by SetOwner and OwnerScope, which
// live with the boxes.
using OwnerSource = QWidget* (*)();
void SetOwnerSource(OwnerSource source);
} // namespace detail

// A message box; the answer is the button pressed.
Answer MsgBox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
              const QString& title = QString());

// A yes/no question with the question icon; true for Yes.
bool YesNo(const QString& text, const QString& title = QString());

// A question whose Yes does what cannot be taken back: No is the default
// and Escape's answer; true for Yes.
bool Confirm(const QString& text, const QString& title = QString(), Icon icon = Icon::Question);

// An input box; *ok (when given) is false when cancelled. A cancelled box
// returns empty text, as the classic InputBox does.
QString InputBox(const QString& text, const QString& title = QString(),
                 const QString& defaultText = QString(), bool password = false, bool* ok = nullptr);

QString OpenFile(const QString& title, const QString& startIn = QString(), const QString& filter = QString());
QString SaveFile(const QString& title, const QString& startIn = QString(), const QString& filter = QString());
QString Folder(const QString& title, const QString& startIn = QString());

} // namespace Prompt
