// The boxes themselves, and the window they belong to: the widget side of
// the prompts (Prompt.cpp has the rest).
#include "platform/Prompt.h"

#include "platform/App.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>

namespace Prompt {

namespace {

// Reads null once the window is destroyed, so no box is given a dead owner.
QPointer<QWidget> g_owner;

// The innermost OwnerScope's window.
struct ScopedOwner {
    QPointer<QWidget> window;
    ScopedOwner* outer = nullptr;
};
ScopedOwner* g_scoped = nullptr;

// Walks from the innermost scope outwards and takes the first window still alive. With main window
// M and scopes A, then B inside it: B while it lives, A once B's window is gone, M when both are.
QWidget* currentOwner() {
    for (ScopedOwner* s = g_scoped; s; s = s->outer)
        if (s->window) return s->window;
    return g_owner.data();
}

QMessageBox::Icon toQt(Icon icon) {
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQt(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
        return QMessageBox::Ok;
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton toQt(Answer answer) {
    switch (answer) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    case Answer::Retry:
        return QMessageBox::Retry;
    }
    return QMessageBox::NoButton;
}

// Takes the plain int that exec() and finished deliver. Whatever has no case of its own counts as
// Cancel, so an unexpected value never passes for consent.
Answer fromQt(int button) {
    switch (button) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Retry:
        return Answer::Retry;
    default:
        return Answer::Cancel;
    }
}

QString titleOrProduct(const QString& title) {
    return title.isEmpty() ? QString(App::ProductName) : title;
}

// A message box as the request asks for it.
void setUp(QMessageBox& box, const Request& r) {
    box.setIcon(toQt(r.icon));
    box.setWindowTitle(titleOrProduct(r.title));
    box.setText(r.text);
    box.setStandardButtons(toQt(r.buttons));
    // Left to itself Qt guesses the format, and text that looks like HTML would be rendered as
    // markup.
    box.setTextFormat(Qt::PlainText);
    // Has to follow setStandardButtons: Qt looks the default up among the buttons the box already
    // has.
    if (r.defaultAnswer) box.setDefaultButton(toQt(*r.defaultAnswer));
    // In a YesNoCancel box Qt would otherwise give Escape to Cancel. An unset defaultAnswer does
    // not equal No, so such a box keeps Qt's own choice.
    if (r.defaultAnswer == Answer::No) box.setEscapeButton(box.button(QMessageBox::No));
}

// Answers with real widgets. ask blocks in the dialog's own event loop; askLater avoids that for
// messages and falls back to the base class, and so to ask, for the other kinds.
class Dialogs : public Handler {
public:
    Reply ask(const Request& r) override;
    void askLater(const Request& r, QObject* context, std::function<void(const Reply&)> answered) override;
};

Reply Dialogs::ask(const Request& r) {
    Reply reply;
    QWidget* owner = r.owner;
    switch (r.kind) {
    case Kind::Message: {
        QMessageBox box(owner);
        setUp(box, r);
        reply.answer = fromQt(box.exec());
        break;
    }
    case Kind::Input: {
        QInputDialog dialog(owner);
        dialog.setWindowTitle(titleOrProduct(r.title));
        dialog.setLabelText(r.text);
        // QInputDialog has no setting for its label's text format, so the label is reached as a
        // child widget and made plain, as in setUp.
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            label->setTextFormat(Qt::PlainText);
            label->setText(r.text);
        }
        dialog.setTextValue(r.defaultText);
        dialog.setTextEchoMode(r.password ? QLineEdit::Password : QLineEdit::Normal);
        if (dialog.exec() == QDialog::Accepted) {
            reply.answer = Answer::Ok;
            reply.text = dialog.textValue();
        }
        break;
    }
    case Kind::OpenFile:
        reply.text = QFileDialog::getOpenFileName(owner, r.title, r.defaultText, r.filter);
        break;
    case Kind::SaveFile:
        reply.text = QFileDialog::getSaveFileName(owner, r.title, r.defaultText, r.filter);
        break;
    case Kind::Folder:
        reply.text = QFileDialog::getExistingDirectory(owner, r.title, r.defaultText);
        break;
    }
    // The file dialogs report a cancel as an empty path, so the path decides the answer:
    // "/tmp/a.txt" gives Ok, an empty string gives Cancel. Message and Input have set theirs
    // above.
    if (r.kind != Kind::Message && r.kind != Kind::Input)
        reply.answer = reply.text.isEmpty() ? Answer::Cancel : Answer::Ok;
    return reply;
}

void Dialogs::askLater(const Request& r, QObject* context, std::function<void(const Reply&)> answered) {
    // The other kinds are the system's own dialogs, which wait.
    if (r.kind != Kind::Message) return Handler::askLater(r, context, std::move(answered));
    // Modal over its window, without a loop of its own: the answer comes
    // when it closes. A box whose asker has gone closes with it, unanswered.
    auto* box = new QMessageBox(r.owner);
    setUp(*box, r);
    // No pointer to the box is kept after this function returns, so it has to delete itself when
    // it closes.
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QObject> alive(context);
    // Qt clears QPointers before it emits destroyed, so alive is already null when this close
    // leads to finished, and the callback is not called. With a null context the box still opens,
    // but nobody hears its answer.
    if (context) QObject::connect(context, &QObject::destroyed, box, &QWidget::close);
    // The lambda owns the callback, and the box is both sender and receiver, so the callback is
    // kept exactly as long as the box.
    QObject::connect(box, &QDialog::finished, box, [alive, answered = std::move(answered)](int button) {
        if (alive) answered({fromQt(button), {}});
    });
    box->open();
}

} // namespace

void UseDialogs() {
    // Static, because SetDialogs keeps only the pointer. A second call passes the same object
    // again.
    static Dialogs dialogs;
    SetDialogs(&dialogs);
}

void SetOwner(QWidget* owner) {
    // Hands the widget-side lookup to Ask and Open. Until a first SetOwner or OwnerScope does so,
    // requests without an owner stay without one.
    detail::SetOwnerSource(&currentOwner);
    g_owner = owner;
}

// previous_ takes the old head of the list before the body pushes this scope's entry in front of
// it.
OwnerScope::OwnerScope(QWidget* owner) : previous_(g_scoped) {
    detail::SetOwnerSource(&currentOwner);
    g_scoped = new ScopedOwner{owner, g_scoped};
}

OwnerScope::~OwnerScope() {
    // The head is taken to be this scope's own entry, so scopes must end in the reverse order of
    // their creation, as local variables do.
    ScopedOwner* mine = g_scoped;
    g_scoped = static_cast<ScopedOwner*>(previous_);
    delete mine;
}

} // namespace Prompt
