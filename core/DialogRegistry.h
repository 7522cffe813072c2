#pragma once
// The game and PunkBuster dialogs by name: which are open, and closing one.
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

namespace DialogRegistry {

// Remembers an open dialog under its object name until it is destroyed.
void Track(QWidget* dialog);
// The open dialog of that name, or nullptr.
QWidget* Find(const QString& name);
bool IsOpen(const QString& name);
// Closes the dialog of that name when it is open; nothing otherwise. A
// dialog that waits for something under way before it goes (a map dialog
// still asking the server at opening) is no longer open, and no other of
// its name opens until it has gone.
void Close(const QString& name);

} // namespace DialogRegistry

namespace DialogRegistry {

// The dialogs of one game, as the connect closes them.
QStringList DialogsOfGame(const QString& game);
// Closes the open dialogs of every game but this one (Games::kNotConnected: all games).
void CloseDialogsOfOtherGames(const QString& game);

} // namespace DialogRegistry

namespace DialogRegistry {

// Makes a dialog of one name; the registry gives it that object name.
using Factory = std::function<QDialog*(QWidget* parent)>;

// Registers the maker of a dialog by name (an empty one removes it).
void RegisterFactory(const QString& name, Factory factory);
// The names of every dialog a maker is registered for, sorted.
QStringList RegisteredNames();

// Shows the dialog of that name modal and returns when it is closed; a
// dialog of that name that is already open is brought to the front instead.
// While one of that name told to close is still there, the new one opens
// from the event loop once it has gone, and this returns at once. False
// when no dialog of that name can be made.
bool OpenModal(const QString& name, QWidget* parent = nullptr);

// Shows the single window of that name modeless and returns at once; one
// that is already open is brought to the front instead, and one told to
// close that is still there is waited for, as OpenModal does. False when
// no window of that name can be made.
bool ShowModeless(const QString& name, QWidget* parent = nullptr);

} // namespace DialogRegistry
