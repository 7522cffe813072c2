#pragma once
// The game and PunkBuster dialogs by name: which are open, and closing one.
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QObject;
class QWidget;

namespace DialogRegistry {

// Remembers an open dialog under its object name until it is destroyed.
void Track(QWidget* dialog);
// The open dialog of that name, or nullptr.
QWidget* Find(const QString& name);
bool IsOpen(const QString& name);
// Closes the dialog of that name when it is open; nothing otherwise. It
// goes at once, and with it what it had under way.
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

// Shows the dialog of that name modal to its window (open(), no event loop
// of its own) and returns at once; a game's dialog of a server window shows
// beside it instead (modeless: the window's Disconnect stays in reach).
// It is deleted once closed; AfterModal waits for either. A dialog of
// that name that is already open is brought to the front instead. False
// when no dialog of that name can be made.
bool OpenModal(const QString& name, QWidget* parent = nullptr);

// Runs then once no dialog OpenModal opened is open any more: at once when
// none is, else from the event loop after the last one has closed (what
// follows a command that opened one: the settings it may have changed are
// read then). Nothing once context has gone.
void AfterModal(QObject* context, std::function<void()> then);

// Told of each open dialog OpenModal or ShowModeless brings to the front
// again: the main window brings the server window it works on along, also
// where the window system keeps the activation to itself. An empty one
// removes it.
void SetBroughtToFront(std::function<void(QWidget* dialog)> told);

// Shows the single window of that name modeless and returns at once; one
// that is already open is brought to the front instead. False when no
// window of that name can be made.
bool ShowModeless(const QString& name, QWidget* parent = nullptr);

} // namespace DialogRegistry
