#pragma once
// Admin Control files: the plain-text layout that a server owner's file
// carries for a co-administrator, its rights table, the file and side-file
// names, and the decoder that the limited open uses.
//
// Plain text, lines joined by CR LF:
//   0 rcon password, 1 address, 2 port, 3 file id ("none" for no id),
//   4..10 the default commands, then the prefix lines of every granted right,
//   then the manual rights, and last the ten flag lines "<Flag>=1|0".
// Lines 3 onward are the command prefixes the limited profile may send.
#include "server/connection/model/AdminControlFile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>

namespace modAdminControl {

// The group box a right's check box sits in.
enum class RightGroup { Map, Gametype, KickBan, IngameChat, Other, ServerTools };

// One check box of the manager. The rows stand in the order in which the
// file lists their prefix lines, and the rows with a flag in the order of
// the flag lines.
struct Right {
    const char* box;     // check box name
    const char* caption; // built-in English caption
    RightGroup group;
    QStringList lines;    // command prefixes the right grants, in file order
    const char* flag;     // flag line name without "=", or nullptr
    QStringList checks;   // boxes that ticking this one ticks too
    QStringList unchecks; // boxes that clearing this one clears too
};

std::span<const Right> Rights();
const Right* FindRight(const QString& box);

// "say", "tell", ... : lines 4 to 10 of every file.
const QStringList& DefaultCommands();
// "IngameChat", ... : the ten flag names, in file order.
const QStringList& FlagNames();

inline constexpr const char* NoFileId = "none";
inline constexpr const char* LimitedSuffix = " (LIMITED CONTROL)";
inline constexpr const char* Extension = ".vnac";

// What the owner entered in the manager.
struct Entries {
    QString rcon;
    QString address;
    QString port;
    QString fileId;           // empty: written as "none"
    QStringList granted;      // names of the ticked boxes
    QStringList manualRights; // in list order
};

// The plain text of a file, lines joined by CR LF, no line end after the last.
QString BuildPlainText(const Entries& entries);

// A name usable as an Admin Control file name (and, with the suffix, as a
// folder name): not empty, not only periods, no "/", "\", "..", no control
// characters.
bool IsValidName(const QString& name);
// A file id: empty (no id) or ASCII letters, digits and "_"; it becomes part
// of the server variable codvn_<id>.
bool IsValidFileId(const QString& id);

// Paths under the program folder.
QString Folder();                                  // ProfilesAC
QString FilePath(const QString& name);             // ProfilesAC/<name>.vnac
QString LimitedProfileName(const QString& name);   // <name> (LIMITED CONTROL)
QString SideFilePath(const QString& name);         // ProfilesAC/<name> (LIMITED CONTROL).ini
QString LimitedProfileFolder(const QString& name); // ProfilesAC/<name> (LIMITED CONTROL)

// Writes key=value into the side file of the Admin Control file name (section
// = the limited profile name); the side file holds the file password, so it
// is kept readable by the user only.
bool WriteSideFileValue(const QString& name, const QString& key, const QString& value);
// The file password in the side file (key "pw"). It is written between
// double quotes with "\", CR and LF escaped, so that blanks at either end,
// quotes and line breaks read back exactly; a value without the enclosing
// quotes (as earlier versions wrote it) reads as it stands. An empty
// password is written as an empty value.
QString ReadSidePassword(const QString& name);
bool WriteSidePassword(const QString& name, const QString& password);
// The escaped form, and its reading (nothing for a value not in that form).
QString EscapeSideValue(const QString& value);
std::optional<QString> UnescapeSideValue(const QString& written);

// Makes a file readable and writable by its owner only.
void RestrictToOwner(const QString& path);

using DecodeStatus = AdminControl::DecodeStatus;
using Decoded = AdminControl::Decoded;

// True when the lines have the layout of a file: at least 21 lines, lines 4
// to 10 the default commands, the last ten the flag lines in order.
bool HasFileLayout(const QStringList& lines);

// Decodes the whole content of an Admin Control file with the file password.
// A wrong password is a code out of range or a text without the layout of a
// file (the checksum does not involve the password). Nothing is returned of
// a text that did not decode.
Decoded DecodeAdminControlFile(const QString& text, const QString& password);

// What can be told of a file without its password: NoFields (empty, no
// field at all), Error (a field that is no number, the checksum cut off),
// Damaged (the checksum differs), or Decoded when the form is sound.
DecodeStatus CheckFileForm(const QString& text);

// What the user is told about a file that did not decode: the message and
// its title; an empty message only for a decoded file.
struct DecodeMessage {
    QString text;
    QString title;
};
DecodeMessage MessageFor(DecodeStatus status);

// Deletes a folder with all its files and subfolders. Hidden entries are
// not touched and keep their folder; the first failure ends the deletion.
// Symbolic links are removed, never followed.
void DeleteFolderTree(QString path);

} // namespace modAdminControl
