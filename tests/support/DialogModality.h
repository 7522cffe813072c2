#pragma once
// How the program shows a dialog it opens by name: a game's dialog of a
// server window stands beside the window (modeless, so that the ribbon's
// Disconnect stays in reach), any other is modal to the main window.
#include "core/Games.h"

#include <QString>

inline bool ShownBesideItsWindow(const QString& name) {
    for (const Games::Game& g : Games::All())
        if (Games::Dialogs(g).contains(name)) return true;
    return false;
}
