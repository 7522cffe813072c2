/*
 * Moves a chosen Admin Control file into the folder that modAdminControl names, asking before it
 * replaces a file of the same name. The bytes go into a temporary file beside the target, that
 * file is renamed into place, and the source is deleted last. A failure up to the rename therefore
 * leaves both the source and an earlier target as they were.
 */
#include "profiles/AdminControlImport.h"

#include "platform/Prompt.h"
#include "profiles/modAdminControl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>

namespace AdminControlImport {

namespace {

bool CopyInto(QFile& from, QTemporaryFile& to) {
    constexpr qint64 kChunk = 64 * 1024;
    while (!from.atEnd()) {
        const QByteArray bytes = from.read(kChunk);
        if (bytes.isEmpty() && from.error() != QFileDevice::NoError) return false;
        if (to.write(bytes) != bytes.size()) return false;
    }
    return to.flush();
}

} // namespace

Outcome ImportFile(const QString& source) {
    const QFileInfo chosen(source);
    const QString folder = modAdminControl::Folder();
    if (!chosen.isFile() || !QDir().mkpath(folder)) return Outcome::Failed;
    const QString target = folder + QLatin1Char('/') + chosen.fileName();
    const QFileInfo existing(target);
    // Canonical paths see through links and relative parts. Without this check a file chosen from
    // the folder itself would be replaced by its own copy and then deleted as the source.
    if (existing.exists() && existing.canonicalFilePath() == chosen.canonicalFilePath())
        return Outcome::AlreadyThere;
    if (existing.isFile() &&
        !Prompt::Confirm(QStringLiteral("An Admin Control file named ''%1'' already exists.\nDo you want to "
                                        "replace it with the chosen file?")
                             .arg(chosen.fileName()),
                         QString(), Prompt::Icon::Warning))
        return Outcome::Kept;

    QFile from(source);
    if (!from.open(QIODevice::ReadOnly)) return Outcome::Failed;
    // A temporary file is made readable by its owner only from the start.
    QTemporaryFile copy(folder + QLatin1String("/.import-XXXXXX"));
    if (!copy.open() || !CopyInto(from, copy)) return Outcome::Failed;
    copy.close();
    std::error_code error;
    // Both names lie in one folder, hence on one file system, and this rename replaces an existing
    // target, which QFile::rename refuses to do.
    std::filesystem::rename(QFile::encodeName(copy.fileName()).toStdString(),
                            QFile::encodeName(target).toStdString(), error);
    if (error) return Outcome::Failed;
    copy.setAutoRemove(false);
    modAdminControl::RestrictToOwner(target);
    from.close();
    QFile::remove(source);
    return Outcome::Moved;
}

} // namespace AdminControlImport
