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

// One list page: its one-second timer, its progress bar and its quiet
// question to the server window's server, so the console the admin reads
// is neither emptied nor read. The reply is read once, at the first tick a
// second after the command left; there is no second look and no
// completeness test (a late reply is simply not read).
class ListFetch {
public:
    // The questions go to the server window given, the one the list's
    // dialog was opened for.
    ListFetch(QTimer* timer, QProgressBar* bar, ServerWindow window);
    ~ListFetch();
    ListFetch(ListFetch&&) noexcept;
    ListFetch& operator=(ListFetch&&) noexcept;

    // On its server window: lets waiting events run, calls emptyList
    // when emptyListFirst, sends the command on the page's channel, starts
    // the timer once the command left (at once when it did not go out) and
    // otherwise then calls emptyList. Without the window (never given, or
    // gone) nothing happens and false comes back.
    bool Start(const QString& command, const std::function<void()>& emptyList, bool emptyListFirst);

    // One timer tick: the bar counts it; at the first tick the timer stops, the
    // bar goes back to 0 and the command's echo comes back, followed by the
    // reply's datagrams (each one's text as it came, see
    // RconReply::datagrams), which is what the list readers take; only the
    // echo when nothing came or the window is gone. Later ticks give nothing.
    std::optional<QStringList> Tick();

    // Ends it where it stands (its dialog closed): the timer and the bar
    // stop, and the reply to a question that is still on its way is not
    // read.
    void Stop();

private:
    QTimer* timer_;
    QProgressBar* bar_;
    ServerWindow window_;
    std::unique_ptr<QObject> asking_; // owns the question while it waits
    QStringList reply_;               // the reply's datagrams
    QString echo_;                    // the command's echo, as the console would have written it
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
