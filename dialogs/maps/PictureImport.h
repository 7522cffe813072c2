#pragma once
// Copying a chosen picture into one game's folder of custom map pictures,
// without a window: which name it gets, and whether it got there whole.
#include <QString>

#include <optional>

namespace PictureImport {

enum class Outcome {
    Copied,      // the picture is in the folder under its name
    NotWritten,  // the copy reported success, yet no file of that name is there
    Cancelled,   // missing folder, unreadable source or a write that failed: nothing changed
    NotAPicture, // the chosen file is no picture the program can show
    NameRefused, // the target name would leave the folder
};

// The folder of a game's pictures: the program folder's MapsCustom/<folder>.
QString GameFolder(const QString& folder);

// The file name for a name the admin typed: the name without blanks around
// it, followed by ".jpg". Nothing when it is empty, or holds "/", "\\",
// "..", or a control character.
std::optional<QString> TypedName(const QString& typed);

// The file name of a chosen picture kept under its own name, its ".jpg"
// in small letters ("mp_test.JPG" is stored as "mp_test.jpg"): the map
// dialogs and the overview look for "<map>.jpg".
QString OwnName(const QString& chosenPath);

// Copies `source` into `folder` as `targetName`. The folder is never made;
// the copy goes under a temporary name first and replaces an older picture
// of that name only when it is whole, so a failure leaves the older one as
// it was.
Outcome Copy(const QString& source, const QString& folder, const QString& targetName);

} // namespace PictureImport
