#pragma once
// The controls the map dialog's pages are made of, made and read alike on
// every page: buttons that are never a default, plain-text labels, lists of
// one selection kept in name order, and the dialog's error box.
#include "dialogs/engine/ServerVariables.h"

#include <QString>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

namespace MapDialogs::Controls {

// A text of the game's tables ("" for none).
using ServerVariables::Latin;
QPushButton* NewButton(const char* name, const char* caption = "");
QLabel* NewLabel(const char* name, const char* caption);
QListWidget* NewList(const char* name);
// The map lists stand in name order with letter case ignored, so a custom
// "MP_Bay" sits beside mp_asylum rather than above every lower-case name
// (the list widget's own sorting heeds case).
void SortByName(QStringList& names);
void SortByName(QListWidget* list);
// The text of the list's selected row; empty without one.
QString SelectedText(const QListWidget* list);
void Error(const QString& text, const QString& title = QStringLiteral("CoD Vantor"));

} // namespace MapDialogs::Controls
