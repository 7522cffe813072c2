#pragma once
// The program folder and the files shipped beside the executable.
#include <QString>

namespace App {

inline constexpr const char* ProductName = "CoD Vantor";
inline constexpr const char* ShortName = "CoD VN";
inline constexpr const char* Version = "13";

// The writable program folder: $CODVANTOR_HOME when set, otherwise the
// user's data folder. Created on first use. No trailing separator.
QString Path();

// A path inside the program folder, e.g. File("Preferences.ini").
QString File(const QString& relative);

// Where the shipped files are: $VANTOR_DATA_DIR when set, otherwise the
// first of these folders that holds them (a Tempfiles folder): "data" beside
// the executable (the build folder), the executable's own folder (a copy of
// the program kept in one folder), and share/codvantor of the install prefix
// (found from the executable's place, so a staged or moved installation
// finds its own). Empty when none holds them. Only ever read.
QString ShippedDataPath();

// The chat client to run, where it is: $VANTOR_CHATLET when set; else the
// one installed with the program (bin/chatlet beside the installed
// codvantor); else the one the build made, among the build folder's shipped
// files (Tempfiles/Chat/chatlet). It runs from there, in a folder of the
// program folder; it is never copied. Empty when there is none.
QString Chatlet();

// Brings the shipped files into the program folder: missing files are
// copied; in the shipped folders (Lang, Tempfiles, Styles, Sounds, res) a
// file older than the shipped one is refreshed. Files the user owns
// (settings, profiles, logs, databases, map pictures) are never
// overwritten. The chat client among the build's shipped files is a
// program: it stays where it is (see Chatlet), and a copy an earlier version
// left in the program folder goes. Makes the folders of the user's files,
// among them the seven game folders of MapsCustom.
void ProvisionShippedFiles();

// Keeps a long run's heap the size of its work: large blocks (a console's
// text, a reply buffer) always come from the system and go back to it when
// freed. Without this the C library raises its threshold for that after the
// first such block is freed, and the large blocks that follow are carved
// from the heap, which then grows in holes they leave. Call it first thing.
void KeepLargeBlocksOutOfTheHeap();

} // namespace App
