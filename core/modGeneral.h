#pragma once
// Small file, folder, shell and clipboard utilities.
#include <QString>

class QWidget;

namespace modGeneral {

// Opens a file, folder or web address with the desktop; the result is not
// reported.
void OpenWithShell(QWidget* owner, const QString& target);
void CopyToClipboard(const QString& text);
// True only when the file exists but cannot be opened for reading because
// access is denied; false for a missing file and every other case.
bool IsFileInUse(const QString& path);
// True for an existing regular file.
bool FileExists(const QString& path);
bool IsDirectory(const QString& path);

} // namespace modGeneral
