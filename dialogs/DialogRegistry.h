#pragma once
// The game and PunkBuster dialogs by name: which are open, and closing one.
#include <QString>

class QWidget;

namespace DialogRegistry {

// Remembers an open dialog under its object name until it is destroyed.
void Track(QWidget* dialog);
// The open dialog of that name, or nullptr.
QWidget* Find(const QString& name);
bool IsOpen(const QString& name);
// Closes the dialog of that name when it is open; nothing otherwise.
void Close(const QString& name);

} // namespace DialogRegistry
