#pragma once
// Opens the PunkBuster dialogs: the one a player list asks for, and the
// makers of those the ribbon and the tray menu open by name.
class QWidget;
class ServerWindow;
struct PunkBusterDialogRequest;

namespace PunkBusterDialogOpener {

// Opens the dialog a player list of the window given asks for, for the
// request's player and that window's server (whichever window is in front
// later), and shows it modal; returns at once.
void Open(const PunkBusterDialogRequest& request, const ServerWindow& window, QWidget* parent);

// Registers the makers of the PunkBuster server dialog, the ban list and
// the automatic screenshot interval.
void Register();

} // namespace PunkBusterDialogOpener
