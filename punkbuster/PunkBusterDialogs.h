#pragma once
// The PunkBuster dialogs: the opener of those a player list asks for, the
// registration of those the ribbon and the tray menu open by name, and what
// the list dialogs share (the fetch of a list that PunkBuster prints into
// the active server window's console, their buttons and headings).
#include "server/PunkBusterRequest.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;
class frmMainSub;

// One list page: its one-second timer and its progress bar. The console is
// emptied before the list command and read once, at the first tick a second
// later; there is no second look and no completeness test (a late reply is
// simply not read).
class ConsoleListFetch {
public:
    ConsoleListFetch(QTimer* timer, QProgressBar* bar);

    // On the active server window: lets waiting events run, empties the
    // console, calls emptyList when emptyListFirst, sends the command, starts
    // the timer and otherwise then calls emptyList. With no server window
    // nothing happens and false comes back.
    bool Start(const QString& command, const std::function<void()>& emptyList, bool emptyListFirst);

    // One timer tick: the bar counts it; at the first tick the timer stops, the
    // bar goes back to 0 and the console text of the window the command went
    // to comes back (empty when that window is gone). Later ticks give nothing.
    std::optional<QString> Tick();

private:
    QTimer* timer_;
    QProgressBar* bar_;
    QPointer<frmMainSub> window_;
};

namespace PunkBusterDialogs {

// Fills the fields of the dialog a player list asks for, as the request
// says, and shows it modally.
void Open(const PunkBusterDialogRequest& request, QWidget* parent);

// Sends an unban command on the active server window, waits a second and
// tells PunkBuster to write its ban file. Nothing without a window.
void Unban(const QString& command);

// A named push button that Enter in a text box does not press.
QPushButton* Button(const char* name, const char* caption);
// A named label in bold: the heading of a group of controls.
QLabel* Heading(const char* name, const char* caption);

// True when every value from the player list can be put into a command;
// otherwise the player-name warning is shown and false comes back.
bool FitOrWarn(const QStringList& values);

// Registers the makers of the PunkBuster server dialog, the ban list and
// the automatic screenshot interval.
void Register();

} // namespace PunkBusterDialogs
