#pragma once
// What tells one state of a file from the next: modification time to the
// nanosecond, size and file number. A file replaced by a rename or written
// again has another stamp.
#include <QString>

struct FileStamp {
    bool exists = false;
    qint64 modifiedNs = 0;
    qint64 size = 0;
    quint64 inode = 0;

    bool operator==(const FileStamp&) const = default;

    static FileStamp Of(const QString& path);
};
