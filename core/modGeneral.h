#pragma once
// Small file, folder, shell and clipboard utilities.
#include <QString>

#include <optional>

class QWidget;

namespace modGeneral {

// Opens a file, folder or web address with the desktop; the result is not
// reported. These two need the desktop and are built with the windows
// (modGeneralDesktop.cpp).
void OpenWithShell(QWidget* owner, const QString& target);
void CopyToClipboard(const QString& text);
// True only when the file exists but cannot be opened for reading because
// access is denied; false for a missing file and every other case.
bool IsFileInUse(const QString& path);
// True for an existing regular file.
bool FileExists(const QString& path);
bool IsDirectory(const QString& path);
// Makes a missing file, empty and readable and writable by its owner only,
// before anything secret goes in. True when the file is there.
bool CreatePrivateFile(const QString& path);
// Makes a file readable and writable by its owner only (a link is left as
// it is): for one from elsewhere, or one a write replaced.
void MakePrivate(const QString& path);

// A number typed by a user or stored in a settings file, blanks around it
// allowed. WholeOnly takes only whole numbers as written ("12", "-3");
// HalfToEven takes any number and rounds it half to even ("2.5" is 2).
// Nothing for no number or one beyond a billion.
enum class Rounding { WholeOnly, HalfToEven };
std::optional<qint64> ReadNumber(const QString& text, Rounding rounding);

// A name that makes one safe file or folder name inside a folder of the
// program: not empty, not only periods, no "/", "\\", "..", nor control
// characters (a pasted name must not reach another folder).
bool IsSafeFileName(const QString& name);

// A UDP or TCP port: a number from 1 to 65535 (rounded as HalfToEven).
std::optional<quint16> PortNumber(const QString& text);

} // namespace modGeneral
