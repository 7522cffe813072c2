#pragma once
// Whole text files and list files (one item per line), Windows-1252, CRLF.
#include <QFileDevice>
#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
class QListWidget;

namespace modSaveLoadText {

// The whole file, or empty text after telling the user why it could not be read.
QString LoadText(const QString& path);
// The box that says a file the user asked for is not there; its title is
// "Sorry" unless a window gives its own.
void TellFileNotFound(const QString& title = QStringLiteral("Sorry"));
// Appends text and CRLF, creating the file; false (after telling the user)
// when it could not be written. A file it creates gets the given
// permissions from the start (by default those of any new file).
bool AppendText(const QString& text, const QString& path,
                std::optional<QFileDevice::Permissions> newFilePermissions = std::nullopt);

// Rewrites the file with the items, one per line. An item holding a comma or
// a double quote is written quoted, so that it reads back as one item.
// False when the file could not be written; callers that keep the user's
// data only in the file say so.
bool SaveList(const QString& path, const QStringList& items);
bool SaveList(const QString& path, const QListWidget* list);

// The items of a list file: comma and line end end an item, blanks before an
// item are skipped, a quoted item keeps its commas ("" inside stands for "),
// an empty line is one empty item. A missing file gives no items.
QStringList LoadList(const QString& path);
// Appends the file's items to the list.
void LoadList(const QString& path, QListWidget* list);

// The history files of the command, say and reason boxes: one entry a line.
// Loading replaces the box's items (a missing file leaves it empty);
// appending adds the box's current text, false when it could not be written.
void LoadComboFromFile(const QString& path, QComboBox* combo);
bool AppendComboTextToFile(const QString& path, const QComboBox* combo);

} // namespace modSaveLoadText
