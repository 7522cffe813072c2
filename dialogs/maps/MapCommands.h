#pragma once
// The texts a map dialog sends and reads, without a window: map and
// gametype commands with their announcements, rotation entries and
// commands, the server's answer to a variable query, and which rotation
// buttons may be used.
#include "dialogs/maps/MapDialogParameters.h"

#include <QString>
#include <QStringList>

#include <optional>

class QPixmap;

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
// A gametype typed into a map dialog stands bare in its command: it must
// be letters, digits and "_" only, or a blank or a ";" would break the
// command or add one.
bool IsGametypeCode(const QString& code);
// "<text> is not a valid gametype."
QString InvalidGametypeText(const QString& text);
// The key of a built-in map's picture: "<map>-<game code>".
QString PictureKey(const Parameters& p, const QString& map);
// The imported picture of a map: MapsCustom/<game folder>/<map>.jpg in the
// program folder. Empty when the game keeps no such pictures or the name is
// no plain map name: the server chooses it, and it must not lead the path
// out of the folder.
QString CustomPicturePath(const Parameters& p, const QString& map);
QString CustomPicturePath(const QString& gameCode, const QString& map);

// The picture of a map of a game (its code), for the map dialogs and the
// server overview alike: the picture the admin imported for it
// (CustomPicturePath) when that file reads as a picture, else the main
// image list's picture under its key, else "NOMAPPIC". It stands in
// `picture`; the return value tells which it is: the file's path or the
// key. A file is read again only once it has changed.
// (Widgets side: MapCommandsPictures.cpp.)
QString MapPicture(const QString& gameCode, const QString& map, QPixmap& picture);
// The built-in map of that name (exact, with case), or nullptr.
const StockMapRow* FindStockMap(const Parameters& p, const QString& map);
// The built-in maps' names in table order.
QStringList StockMapNames(const Parameters& p);

// The program registers each game's map dialog as it starts
// (RegisterDialogs); a game's map dialog by its game code, or nullptr.
void RegisterMapDialog(const Parameters& p);
const Parameters* MapDialogOf(const QString& gameCode);
// "<name> is not a valid map name."
QString InvalidMapText(const QString& map);

// ---- Custom maps ------------------------------------------------------------

// CustomMaps.txt in a profile's folder; empty without a folder.
QString CustomMapsFile(const QString& profileFolder);
QString NoCustomMapText();
QString CustomMapsNotSavedText();

// ---- Replies ----------------------------------------------------------------

// The current value in the server's answer to a variable query, read from
// the answer's datagrams ("\"mapname\" is:\"mp_crash^7\" default:\"mp_crash^7\"",
// or in another engine's form: Rcon::AnswerTo): the whole value of the
// variable's own answer line, less the one "^7" the engines append; its
// other colour codes stay. Nothing when no line answers it: other replies
// that share the datagrams (a status list, a refusal) are not an answer. A
// value the server cut (see ReadVariable) is none.
std::optional<QString> VariableReply(const QStringList& datagrams, const QString& variable);

// The same answer, telling a whole value from one the server's print
// buffer cut (CoD4X prints through 1,024 bytes and cuts a longer print;
// a map rotation of about 1,000 characters is enough). Whether it was cut is
// known at the datagram where the buffer ended (Rcon::AnswerTo): a cut value
// is what arrived of it, without the prints that came after it and the
// engine's colour-code remnant.
struct VariableRead {
    QString value;
    bool cut = false;
};
std::optional<VariableRead> ReadVariable(const QStringList& datagrams, const QString& variable);
// The mark behind a cut value where it is shown.
QString CutValueMark();
// What the rotation box says of a rotation the server cut, and why "Set
// Manual Rotation" sends nothing while the box holds one.
QString RotationCutText();
QString CutRotationNotSentText();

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
