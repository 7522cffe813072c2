#pragma once
// The buttons that open a server window's player menu of the say box (the
// say box's "Add", the in-game window's "Options").
#include "server/ServerWindows.h"

#include <Qt>

class QPushButton;

// A press on such a button: rebuilds the window's menu from a fresh
// "status" with the button disabled, then, for the left button only, pops
// it up under the button while the window is still open.
void PressPlayerMenuButton(const ServerWindow& window, QPushButton* button, Qt::MouseButton mouseButton);
