/*
 * Reads a file's stamp from the file system; a failed lookup returns the default stamp, so two
 * missing files compare equal.
 */
#include "platform/FileStamp.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

FileStamp FileStamp::Of(const QString& path) {
    FileStamp s;
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return s;
    s.exists = true;
    // Widened before multiplying: 2 s and 5 ns give 2000000005.
    s.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.size = st.st_size;
    s.inode = st.st_ino;
#else
    QFileInfo info(path);
    if (!info.exists()) return s;
    s.exists = true;
    s.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    s.size = info.size();
#endif
    return s;
}
