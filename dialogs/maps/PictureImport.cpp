/*
 * Copies a chosen picture into a game's folder under MapsCustom. TypedName and OwnName form target
 * names; Copy checks the name, where it leads and whether the source decodes as an image, then
 * copies the bytes unchanged. QSaveFile writes to a temporary file and replaces the target only at
 * commit, so a copy that fails before then leaves an existing picture as it was.
 */
#include "dialogs/maps/PictureImport.h"

#include "core/modGeneral.h"
#include "platform/App.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

namespace PictureImport {

namespace {

// A single name inside the folder: no folder part, not "." or "..", no
// control characters.
bool isOneName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) return false;
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control) return false;
    return true;
}

// The target lies right inside the folder, also where an existing file of
// that name is a link.
bool liesInside(const QString& folder, const QString& target) {
    // The canonical path has links resolved and is empty for a folder that does not exist.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonicalFolder.isEmpty()) return false;
    const QFileInfo info(target);
    if (QDir(info.absolutePath()).canonicalPath() != canonicalFolder) return false;
    // exists() follows links and is false for a dangling one; isSymLink catches that case, and its
    // empty canonical path refuses it.
    if (info.exists() || info.isSymLink()) {
        const QString resolved = info.canonicalFilePath();
        if (resolved.isEmpty() || QFileInfo(resolved).absolutePath() != canonicalFolder) return false;
    }
    return true;
}

bool isPicture(const QString& path) {
    QImageReader reader(path);
    // The content decides, not the ending: a PNG named "bay.jpg" still counts as a picture.
    reader.setDecideFormatFromContent(true);
    return !reader.read().isNull();
}

} // namespace

QString GameFolder(const QString& folder) {
    return App::File(QStringLiteral("MapsCustom/") + folder);
}

std::optional<QString> TypedName(const QString& typed) {
    const QString name = typed.trimmed();
    if (!modGeneral::IsSafeFileName(name)) return std::nullopt;
    return name + QStringLiteral(".jpg");
}

QString OwnName(const QString& chosenPath) {
    const QString name = QFileInfo(chosenPath).fileName();
    const QLatin1String jpg(".jpg");
    // "Bay.JPG" becomes "Bay.jpg"; "bay.png" and a bare ".JPG" stay as they are.
    if (name.size() > jpg.size() && name.endsWith(jpg, Qt::CaseInsensitive))
        return name.chopped(jpg.size()) + jpg;
    return name;
}

Outcome Copy(const QString& source, const QString& folder, const QString& targetName) {
    if (!isOneName(targetName)) return Outcome::NameRefused;
    if (!modGeneral::IsDirectory(folder)) return Outcome::Cancelled;
    const QString target = QDir(folder).absoluteFilePath(targetName);
    if (!liesInside(folder, target)) return Outcome::NameRefused;

    QFile in(source);
    // Opened before the picture test, so an unreadable source ends as Cancelled and not as
    // NotAPicture.
    if (!in.open(QIODevice::ReadOnly)) return Outcome::Cancelled;
    if (!isPicture(source)) return Outcome::NotAPicture;

    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) return Outcome::Cancelled;
    constexpr qint64 kChunk = 64 * 1024;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        // An empty chunk alone is no failure; it needs an error beside it.
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return Outcome::Cancelled;
        }
        if (out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return Outcome::Cancelled;
        }
    }
    if (in.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return Outcome::Cancelled;
    }
    if (!out.commit()) return Outcome::Cancelled;
    return modGeneral::FileExists(target) ? Outcome::Copied : Outcome::NotWritten;
}

} // namespace PictureImport
