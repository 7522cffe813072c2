// The server window's side of the ribbon's server tools.
#include "server/ConfigListing.h"
#include "server/frmMainSub.h"

#include <QPlainTextEdit>

void frmMainSub::tmrExecuterSet_Timer() {
    // Whatever arrived in the second counts; later replies stay out.
    const QString snapshot = txtConsoleCommands;
    tmrExecuterSet.stop();
    emit configListFilled(ConfigListing::Entries(snapshot));
    txtConsole->clear();
}
