#pragma once
// Server profiles on disk: one settings file Profiles/<name>.ini per profile
// (section [<name>], keys IP, Port, Rcon (scrambled), Name, Game) and, once
// the profile has been opened, its folder Profiles/<name>/. Names that differ
// only in letter case name the same profile. No window in here.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

namespace ProfileStore {

// ---- Games ------------------------------------------------------------------

struct Game {
    const char* text; // entry of the game list
    const char* code; // the Game key ("" for the "Select a game..." entry)
    int icon;         // tree icon number (1 = unknown game)
};

// The game list in its order; entry 0 is "Select a game...".
const std::array<Game, 8>& Games();
// The list entry a stored Game value selects: its own entry for a known
// code, 0 for an empty value, 1 ("Call of Duty") for any other value.
int GameIndexForCode(const QString& code);
// The tree icon of a stored Game value: 2 to 8 for the seven games, 1 else.
int GameIcon(const QString& code);

// ---- Names and paths ----------------------------------------------------------

// A name that makes one safe file and folder name inside Profiles: not empty,
// not only periods, no "/", "\", "..", nor control characters.
bool IsValidName(const QString& name);
// The message that tells why a name was refused.
QString InvalidNameMessage(const QString& name);

// <program>/Profiles.
QString Folder();
// The profile's file and folder. An existing file or folder whose name
// differs only in letter case is the profile's own.
QString FilePath(const QString& name);
QString FolderPath(const QString& name);
bool Exists(const QString& name);

// Every profile name, from the *.ini files in Profiles, sorted as a folder
// listing shows them. Names that are not valid are left out.
QStringList List();

// ---- The profile file ----------------------------------------------------------

struct Profile {
    QString ip;
    QString port;
    QString password; // plain; the file holds it scrambled
    QString name;     // the administrator's name in announcements
    QString game;     // game code, may be empty
};

// The values of the profile's own section; missing ones read as empty.
Profile Read(const QString& name);
// Only the Game key.
QString ReadGame(const QString& name);

// Writes IP, Port, Rcon, Name, Game in this order into the profile's section.
// A new file is made readable by its owner only (it holds the scrambled
// password); the Profiles folder is made when missing. False when any key
// could not be written.
bool Write(const QString& name, const Profile& profile);

// ---- Rename and remove ------------------------------------------------------------

enum class RenameResult { Renamed, InvalidName, SourceMissing, TargetExists, Failed };
// Moves the profile file and, when there is one, the profile folder to the new
// name. A change of letter case alone is a rename of the same profile.
// Nothing moves unless all moves succeed.
RenameResult Rename(const QString& oldName, const QString& newName);

struct RemoveResult {
    bool fileRemoved = false;  // the profile file is gone: the profile is removed
    bool folderRemoved = true; // the profile folder is gone (or never existed)
};
// Deletes the files of the profile folder's Chat, FormData and PB Screenshots
// folders and those folders, the files directly in the profile folder and the
// folder, and last the profile file. A folder that still holds something stays.
// Symbolic links are removed as links: nothing outside the profile folder is
// touched.
RemoveResult Remove(const QString& name);

// ---- Connection test ------------------------------------------------------------

// The test datagram: the "mapname" query in the form of the game whose list
// entry is gameText (the "rcon " form when no game has that entry).
QByteArray TestDatagram(const QString& password, const QString& gameText);

enum class TestVerdict { Success, WrongPassword, NoPassword, EmptyReply };
// Judges a reply to the test datagram: any of the servers' refusal lines
// (wrong password, no rcon password set) is a failure.
TestVerdict JudgeTestReply(const QByteArray& datagram);

} // namespace ProfileStore
