/*
 * Drives the list pages of the PunkBuster dialogs and holds their common ending and controls.
 * Start clears the page and begins a read on the window's server, handing it the page's timer;
 * each tick then goes through Tick, which passes the counted one on to the read. The read is held
 * by a QPointer, so one that has deleted itself is seen as null.
 */
#include "punkbuster/PunkBusterDialogs.h"

#include "core/DialogRegistry.h"
#include "core/modFormControls.h"
#include "platform/App.h"
#include "platform/Prompt.h"
#include "punkbuster/FtpFetch.h"
#include "punkbuster/PunkBusterListRead.h"
#include "server/connection/jobs/RconAction.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/RconProtocol.h"
#include "server/players/PlayerName.h"
#include "server/players/PunkBusterCommands.h"
#include "server/players/PunkBusterRequest.h"

#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTime>
#include <QTimer>

#include <functional>

ListFetch::ListFetch(QObject* owner, QTimer* timer, QProgressBar* bar, ServerWindow window)
    : owner_(owner), timer_(timer), bar_(bar), window_(window) {}

bool ListFetch::Start(const QString& command, const std::function<void()>& emptyList, bool emptyListFirst) {
    ServerConnection* connection = window_.Connection();
    if (!connection) return false;
    // After the window check, so a missing window leaves a running read alone; before the new
    // read, so that it finds the timer stopped and the bar at 0.
    Stop();
    read_ = new PunkBusterListRead(*connection, owner_, command, *timer_, emptyList, emptyListFirst);
    read_->Start();
    return true;
}

std::optional<QStringList> ListFetch::Tick() {
    bar_->setValue(bar_->value() + 1);
    // Stop left the bar at 0, so the first tick makes it 1 and is the one that counts.
    if (bar_->value() != 1) return std::nullopt;
    timer_->stop();
    bar_->setValue(0);
    if (!read_) return std::nullopt;
    return read_->Tick();
}

void ListFetch::Stop() {
    if (read_) read_->Cancel();
    timer_->stop();
    bar_->setValue(0);
}

namespace PunkBusterDialogs {

void CloseAndEnd(QDialog* dialog, int result) {
    FtpFetch::CancelAllOf(dialog);
    // Named as QDialog's own done, since a dialog's override that calls this function would
    // otherwise be entered again without end.
    dialog->QDialog::done(result);
    // After the close: an action that ends now does not close it again.
    RconAction::CancelAllOf(dialog);
}

QPushButton* Button(const char* name, const char* caption) {
    auto* button = modFormControls::Named(new QPushButton(QString::fromLatin1(caption)), name);
    button->setAutoDefault(false);
    return button;
}

QLabel* Heading(const char* name, const char* caption) {
    QLabel* label = modFormControls::NamedLabel(name, caption);
    // A changed copy of the label's own font, so family and size stay as they were.
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

bool FitOrWarn(const QStringList& values) {
    if (PunkBusterCommands::AllFit(values)) return true;
    Prompt::MsgBox(PlayerName::NotSendableText(), Prompt::Buttons::Ok, Prompt::Icon::Warning,
                   QLatin1String(App::ProductName));
    return false;
}

} // namespace PunkBusterDialogs
