#include "server/connection/AdminControlFile.h"

namespace AdminControl {

int Decoded::flag(const QString& name) const {
    int value = 0;
    for (const QString& line : lines) {
        if (line == name + QLatin1String("=1"))
            value = 1;
        else if (line == name + QLatin1String("=0"))
            value = 0;
    }
    return value;
}

} // namespace AdminControl
