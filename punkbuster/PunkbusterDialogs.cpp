/*
 * Sends PunkBuster commands through the active server window and makes small parts for the
 * dialogs. For a list, Start clears the console, sends the command and starts the timer; Tick,
 * called as that timer fires, hands the console's text back once and stops it. The two share the
 * window, the timer and the bar that counts the ticks.
 */
#include "punkbuster/PunkbusterDialogs.h"

#include "core/DialogRegistry.h"
#include "core/modDoEvent.h"
#include "core/modFormControls.h"
#include "punkbuster/frmDialogPunkbuster.h"
#include "punkbuster/frmPunkbusterUnban.h"
#include "server/frmMainSub.h"

#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

ConsoleListFetch::ConsoleListFetch(QTimer* timer, QProgressBar* bar) : timer_(timer), bar_(bar) {}

bool ConsoleListFetch::Start(const QString& command, const std::function<void()>& emptyList,
                             bool emptyListFirst) {
    QCoreApplication::processEvents();
    frmMainSub* window = frmMainSub::Active();
    if (!window) return false;
    window_ = window;
    const QPointer<QTimer> timer(timer_);
    window->txtConsole->clear();
    if (emptyListFirst) emptyList();
    // A refusal's box runs the event loop: the dialog may be gone after it.
    window->SendCommand(command);
    // The local pointer is tested, not the member: this object may have gone along with the
    // dialog.
    if (!timer) return false;
    timer_->start();
    if (!emptyListFirst) emptyList();
    return true;
}

std::optional<QString> ConsoleListFetch::Tick() {
    bar_->setValue(bar_->value() + 1);
    // From 0 the first tick makes the bar 1 and the console is read; setting it back to 0 readies
    // the next fetch.
    if (bar_->value() != 1) return std::nullopt;
    const QString console = window_ ? window_->txtConsole->toPlainText() : QString();
    timer_->stop();
    bar_->setValue(0);
    return console;
}

namespace PunkbusterDialogs {

void Unban(const QString& command) {
    const QPointer<frmMainSub> window = frmMainSub::Active();
    if (!window) return;
    window->SendCommand(command);
    modDoEvent::WaitSeconds(1);
    // The window may close during the send or the wait, in which case the second command is left
    // out.
    if (window) window->SendCommand(QStringLiteral("pb_sv_UpdBanFile"));
}

QPushButton* Button(const char* name, const char* caption) {
    auto* button = modFormControls::Named(new QPushButton(QString::fromLatin1(caption)), name);
    // In a QDialog a push button is auto-default, so Enter in a text field could click it.
    button->setAutoDefault(false);
    return button;
}

QLabel* Heading(const char* name, const char* caption) {
    QLabel* label = modFormControls::NamedLabel(name, caption);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

void Register() {
    DialogRegistry::RegisterFactory(QStringLiteral("frmDialogPunkbuster"), [](QWidget* parent) -> QDialog* {
        return new frmDialogPunkbuster(parent);
    });
    DialogRegistry::RegisterFactory(QStringLiteral("frmPunkbusterUnban"), [](QWidget* parent) -> QDialog* {
        return new frmPunkbusterUnban(parent);
    });
}

} // namespace PunkbusterDialogs
