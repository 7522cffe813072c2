/*
 * Looks up a switch among decoded lines: only exact name=1 or name=0 counts, the last wins, none
 * means false.
 */
#include "server/connection/AdminControlFile.h"

namespace AdminControl {

bool Decoded::flag(const QString& name) const {
    bool value = false;
    for (const QString& line : lines) {
        if (line == name + QLatin1String("=1"))
            value = true;
        else if (line == name + QLatin1String("=0"))
            value = false;
    }
    return value;
}

} // namespace AdminControl
