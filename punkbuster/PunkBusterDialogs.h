#pragma once
// What the PunkBuster dialogs share: the fetch of a list PunkBuster prints
// for a command of the active server window, their ending, their buttons
// and headings.
#include "server/ServerWindows.h"
#include "server/players/PunkBusterRequest.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;

class PunkBusterListRead;

// One list page: its one-second timer, its progress bar and its read (a
// PunkBusterListRead of the dialog, one at a time).
class ListFetch {
public:
    // The reads go to the server window given, the one the list's dialog
    // was opened for; they are jobs of owner (the dialog).
    ListFetch(QObject* owner, QTimer* timer, QProgressBar* bar, ServerWindow window);

    // Starts the page's read of what PunkBuster prints for command (a read
    // of the page still under way ends first). Without the window (never
    // given, or gone) nothing happens and false comes back.
    bool Start(const QString& command, const std::function<void()>& emptyList, bool emptyListFirst);

    // One timer tick: the bar counts it; at the read's tick the timer stops,
    // the bar goes back to 0 and the read's pieces come back (see
    // PunkBusterListRead::Tick). Other ticks give nothing.
    std::optional<QStringList> Tick();

    // Ends the read where it stands (its dialog closed): the timer and the
    // bar stop, and the reply to a question still on its way is not read.
    void Stop();

private:
    QObject* owner_;
    QTimer* timer_;
    QProgressBar* bar_;
    ServerWindow window_;
    QPointer<PunkBusterListRead> read_;
};

namespace PunkBusterDialogs {

// A PunkBuster dialog's done(): its fetches end (their buttons are
// themselves again), it closes as any dialog does, then its actions end
// (each named in the window's console when it had more to send). The
// dialog may be gone after this.
void CloseAndEnd(QDialog* dialog, int result);

// A named push button that Enter in a text box does not press.
QPushButton* Button(const char* name, const char* caption);
// A named label in bold: the heading of a group of controls.
QLabel* Heading(const char* name, const char* caption);

// True when every value from the player list can be put into a command;
// otherwise the player-name warning is shown and false comes back.
bool FitOrWarn(const QStringList& values);

} // namespace PunkBusterDialogs
