#pragma once
// Bringing an Admin Control file the admin was given into ProfilesAC: the
// file is moved there under its own name, replacing one of that name only
// when the admin says so, and never lost on the way.
#include <QString>

namespace AdminControlImport {

enum class Outcome {
    Moved,        // the copy is in ProfilesAC and the chosen file is gone
    AlreadyThere, // the chosen file is the one the copy would write: nothing changed
    Kept,         // a file of that name is there and the admin kept it: nothing changed
    Failed        // nothing could be copied: the chosen file stays, ProfilesAC is as it was
};

// A file of the same name in ProfilesAC is replaced only after the admin
// confirms it (No is the default). The copy is written under a temporary
// name and renamed over the target, readable by the owner only; the chosen
// file is deleted only after that.
Outcome ImportFile(const QString& source);

} // namespace AdminControlImport
