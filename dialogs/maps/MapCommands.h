#pragma once
// The texts a map dialog sends and reads, without a window: map and
// gametype commands with their announcements, rotation entries and
// commands, the server's answer to a variable query, and which rotation
// buttons may be used.
#include "dialogs/maps/MapDialogParameters.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace MapDialogs {

// ---- Map changes ----------------------------------------------------------

// "map <name>", or "devmap <name>" with cheats on.
QString MapCommand(const QString& map, bool devMap);
// "map changed to <what>".
QString MapAnnouncement(const QString& what);
// The announcement of a change to a built-in map.
QString Announcement(const Parameters& p, const StockMapRow& row);
// "g_gametype <code>" and "gametype changed to <CODE>".
QString GametypeCommand(const QString& code);
QString GametypeAnnouncement(const QString& code);
// The key of a built-in map's picture: "<map>-<game code>".
QString PictureKey(const Parameters& p, const QString& map);
// The picture of a map outside the table: MapsCustom/<game folder>/<map>.jpg
// in the program folder. Empty when the game keeps no such pictures or the
// name is no plain map name: the server chooses it, and it must not lead
// the path out of the folder.
QString CustomPicturePath(const Parameters& p, const QString& map);
// The built-in map of that name (exact, with case), or nullptr.
const StockMapRow* FindStockMap(const Parameters& p, const QString& map);
// The built-in maps' names in table order.
QStringList StockMapNames(const Parameters& p);
// "<name> is not a valid map name."
QString InvalidMapText(const QString& map);

// ---- Custom maps ------------------------------------------------------------

// CustomMaps.txt in a profile's folder; empty without a folder.
QString CustomMapsFile(const QString& profileFolder);
QString NoCustomMapText();
QString CustomMapsNotSavedText();

// ---- Replies ----------------------------------------------------------------

// The current value in the server's answer to a variable query
// ("\"mapname\" is: \"mp_crash^7\" default: \"mp_crash^7\"", or without the
// blanks): the fourth double-quote-separated field of the first line whose
// first quoted field names the variable (letter case aside), less the one
// "^7" the engines append; its other colour codes stay. Nothing when no line
// does: other replies that share the buffer (a status list, a refusal) are
// not an answer.
std::optional<QString> VariableReply(const QString& buffer, const QString& variable);

// The maps in the server's listing of its map files: every line ending in
// the suffix (any case) whose name before it is a plain map name, in the
// listing's order. Headings, rulers and whatever else landed in the buffer
// while the listing was awaited (a status reply's player lines) are no maps.
QStringList ListedMaps(const QString& listing, const QString& suffix);

// ---- The rotation -----------------------------------------------------------

// The code of the rotation gametype shown under this name (exact), if any.
std::optional<QString> RotationCode(const Parameters& p, const QString& name);
// "gametype <code> map <map>".
QString RotationEntry(const QString& code, const QString& map);
// Every entry followed by one blank.
QString RotationString(const QStringList& entries);
// sv_maprotation "<rotation>"
QString RotationCommand(const QString& rotation);
// The command for a rotation typed by hand: each line break becomes one
// blank, as a line break would end the command on the server and run the
// next line as a command of its own. Nothing for a text holding a double
// quote, which would end the value early.
std::optional<QString> ManualRotationCommand(const QString& text);
QString ManualRotationRefusedText();
QString NoRotationReplyText();

// Which of the rotation list's buttons may be used.
struct RotationEnables {
    bool setRotation = false;
    bool clear = false;
    bool remove = false;
    bool operator==(const RotationEnables&) const = default;
};
RotationEnables RotationButtons(int entries, bool entrySelected, bool busy);

} // namespace MapDialogs
