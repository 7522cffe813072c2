/*
 * Looks up and prepares paths on disk, and turns typed text into bounded numbers or refuses it.
 * Nothing is remembered between calls, so a path's answer can be outdated by the time the caller
 * acts on it. PortNumber hands ReadNumber whatever its own digit loop does not take.
 */
#include "core/modGeneral.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace modGeneral {

bool IsFileInUse(const QString& path) {
    QFile f(path);
    if (!f.exists()) return false;
    if (f.open(QIODevice::ReadOnly)) return false;
    return f.error() == QFileDevice::OpenError && !QFileInfo(path).isReadable();
}

bool FileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool IsDirectory(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool CreatePrivateFile(const QString& path) {
    const QFileInfo info(path);
    // exists() follows a link and is false when the target is gone, so isSymLink() is asked too
    // and nothing gets created through such a link.
    if (info.exists() || info.isSymLink()) return true;
    QFile f(path);
    // NewOnly fails if the file appeared since the check, and the permissions apply from creation
    // on, not after it.
    return f.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void MakePrivate(const QString& path) {
    if (!QFileInfo(path).isSymLink())
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

std::optional<qint64> ReadNumber(const QString& text, Rounding rounding) {
    constexpr double kLimit = 1e9;
    bool ok = false;
    if (rounding == Rounding::WholeOnly) {
        const qint64 value = text.trimmed().toLongLong(&ok);
        if (!ok || value > kLimit || value < -kLimit) return std::nullopt;
        return value;
    }
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > kLimit) return std::nullopt;
    // llrint follows the current rounding mode, by default half to even: 2.5 gives 2, 3.5 gives 4.
    return std::llrint(value);
}

bool IsSafeFileName(const QString& name) {
    if (name.isEmpty()) return false;
    if (name.count(QLatin1Char('.')) == name.size()) return false;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control) return false;
    return true;
}

std::optional<quint16> PortNumber(const QString& text) {
    // Plain digits, as almost every port is written, read at once.
    if (!text.isEmpty() && text.size() <= 5) {
        int value = 0;
        bool digits = true;
        for (const QChar c : text) {
            if (c < u'0' || c > u'9') {
                digits = false;
                break;
            }
            value = value * 10 + (c.unicode() - u'0');
        }
        if (digits)
            return value >= 1 && value <= 65535 ? std::optional<quint16>(quint16(value)) : std::nullopt;
    }
    // Reached by text such as " 80 " or "80.5", both 80. The range is tested after rounding, so
    // "65535.5" becomes 65536 and is refused.
    const auto n = ReadNumber(text, Rounding::HalfToEven);
    if (!n || *n < 1 || *n > 65535) return std::nullopt;
    return quint16(*n);
}

} // namespace modGeneral
