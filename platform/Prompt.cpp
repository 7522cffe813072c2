/*
 * Routes each question, as a Request, to the Handler in place and turns its Reply into the plain
 * value the caller wants. An installed handler comes before the dialogs; with neither, the default
 * Reply stands, whose answer is Cancel. The convenience functions fill in a Request and go through
 * Ask, which waits, while Open takes the same route through askLater with a callback. Handlers are
 * kept as bare pointers and not deleted here, so one must live for as long as it is installed.
 */
#include "platform/Prompt.h"

#include <QObject>
#include <QPointer>

namespace Prompt {

namespace {
Handler* g_handler = nullptr;
Handler* g_dialogs = nullptr;
detail::OwnerSource g_ownerSource = nullptr;
} // namespace

namespace detail {
void SetOwnerSource(OwnerSource source) {
    g_ownerSource = source;
}
} // namespace detail

Handler* SetHandler(Handler* handler) {
    Handler* old = g_handler;
    g_handler = handler;
    return old;
}

void SetDialogs(Handler* dialogs) {
    g_dialogs = dialogs;
}

Reply Ask(const Request& request) {
    Request r = request;
    // An owner named in the request wins. Otherwise the source is asked anew for each question, so
    // the box gets the window that is current now.
    if (!r.owner && g_ownerSource) r.owner = g_ownerSource();
    if (g_handler) return g_handler->ask(r);
    if (g_dialogs) return g_dialogs->ask(r);
    // No screen to ask on: the question is cancelled.
    return {};
}

void Handler::askLater(const Request& request, QObject* context, std::function<void(const Reply&)> answered) {
    // ask may wait in an event loop in which context is destroyed; the pointer then reads null and
    // the callback is skipped. A null context skips it too.
    QPointer<QObject> alive(context);
    const Reply reply = ask(request);
    if (alive) answered(reply);
}

void Open(const Request& request, QObject* context, std::function<void(const Reply&)> answered) {
    Request r = request;
    if (!r.owner && g_ownerSource) r.owner = g_ownerSource();
    // r ends with this call, so a handler that answers later must copy what it needs from it.
    if (g_handler) return g_handler->askLater(r, context, std::move(answered));
    if (g_dialogs) return g_dialogs->askLater(r, context, std::move(answered));
    // No screen to ask on: the question is cancelled.
    if (context) answered({});
}

Answer MsgBox(const QString& text, Buttons buttons, Icon icon, const QString& title) {
    Request r;
    r.kind = Kind::Message;
    r.text = text;
    r.buttons = buttons;
    r.icon = icon;
    r.title = title;
    return Ask(r).answer;
}

bool YesNo(const QString& text, const QString& title) {
    return MsgBox(text, Buttons::YesNo, Icon::Question, title) == Answer::Yes;
}

bool Confirm(const QString& text, const QString& title, Icon icon) {
    Request r;
    r.kind = Kind::Message;
    r.text = text;
    r.buttons = Buttons::YesNo;
    r.icon = icon;
    r.title = title;
    // MsgBox has no parameter for a default answer, so the request is built here instead.
    r.defaultAnswer = Answer::No;
    return Ask(r).answer == Answer::Yes;
}

QString InputBox(const QString& text, const QString& title, const QString& defaultText, bool password,
                 bool* ok) {
    Request r;
    r.kind = Kind::Input;
    r.text = text;
    r.title = title;
    r.defaultText = defaultText;
    r.password = password;
    const Reply reply = Ask(r);
    const bool accepted = reply.answer == Answer::Ok;
    if (ok) *ok = accepted;
    // An accepted empty box and a cancelled one return the same text; only ok tells them apart.
    return accepted ? reply.text : QString();
}

namespace {
QString askFile(Kind kind, const QString& title, const QString& startIn, const QString& filter) {
    Request r;
    r.kind = kind;
    r.title = title;
    r.defaultText = startIn;
    r.filter = filter;
    const Reply reply = Ask(r);
    return reply.answer == Answer::Ok ? reply.text : QString();
}
} // namespace

QString OpenFile(const QString& title, const QString& startIn, const QString& filter) {
    return askFile(Kind::OpenFile, title, startIn, filter);
}
QString SaveFile(const QString& title, const QString& startIn, const QString& filter) {
    return askFile(Kind::SaveFile, title, startIn, filter);
}
QString Folder(const QString& title, const QString& startIn) {
    return askFile(Kind::Folder, title, startIn, {});
}

} // namespace Prompt
