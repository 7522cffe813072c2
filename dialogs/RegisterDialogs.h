#pragma once
// Makes every game and settings dialog known to DialogRegistry by its name,
// so that the ribbon, the tray menu and the console's "/open form" open it.
// Runs at start; more calls change nothing.
#include "server/ServerWindows.h"

class QWidget;

void RegisterDialogs();

// The server window a dialog made here works on (the one in front as it
// opened), also for a box over such a dialog; an empty handle for any other
// widget.
ServerWindow WindowOfDialog(const QWidget* widget);
