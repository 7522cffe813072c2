#pragma once
// The buttons that open a server window's player menu of the say box (the
// say box's "Add", the in-game window's "Options").
#include "server/ServerWindows.h"

#include <Qt>

class QPushButton;

// A press on such a button: asks a fresh "status" with the button
// disabled; once it has ended, the window's menu is rebuilt from it, the
// button enabled again and, for the left button only, the menu pops up
// under the button while the window is still open and connected.
void PressPlayerMenuButton(const ServerWindow& window, QPushButton* button, Qt::MouseButton mouseButton);
