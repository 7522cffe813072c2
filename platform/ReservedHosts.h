#pragma once
// Host names under the reserved domain "invalid" never resolve. The program
// asks no resolver about them, so a placeholder address contacts nothing and
// fails at once, as an unknown host does.
#include <QString>

namespace ReservedHosts {

inline bool NeverResolves(const QString& host) {
    const QString h = host.toLower();
    return h == QLatin1String("invalid") || h.endsWith(QLatin1String(".invalid"));
}

} // namespace ReservedHosts
