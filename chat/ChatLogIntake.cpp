#include "chat/ChatLogIntake.h"

#include "chat/ChatLaunch.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

QString inFolder(const QString& folder, const char* name) {
    return folder + QLatin1Char('/') + QLatin1String(name);
}

} // namespace

void ChatLogIntake::Reset() {
    folder_.clear();
    read_ = 0;
    kept_ = false;
}

bool ChatLogIntake::readTaken(const QString& path, qint64 budget, QByteArray& out) {
    QFile file(path);
    // A file nobody can read is done with once it had its second look.
    if (!file.open(QIODevice::ReadOnly) || !file.seek(read_)) return kept_;
    const qint64 size = file.size();
    const QByteArray chunk = file.read(qMax<qint64>(budget, 0));
    const bool toTheEnd = read_ + chunk.size() >= size;
    qsizetype used = chunk.size();
    // Whole lines, but for the last look at a file nobody writes to any more.
    if (!(kept_ && toTheEnd)) {
        const qsizetype lineEnd = chunk.lastIndexOf('\n');
        if (lineEnd >= 0)
            used = lineEnd + 1;
        else if (chunk.size() < budget)
            used = 0; // a record still being written
        // A whole budget without a line end is taken as it is, so the
        // intake never stands still on it.
    }
    out.append(chunk.constData(), used);
    read_ += used;
    return kept_ && read_ >= size;
}

QByteArray ChatLogIntake::Take(const QString& chatFolder) {
    QByteArray out;
    if (chatFolder.isEmpty()) return out;
    if (chatFolder != folder_) {
        Reset();
        folder_ = chatFolder;
    }
    const QString taken = inFolder(folder_, TakenFileName);
    if (QFileInfo::exists(taken)) {
        if (!readTaken(taken, limit_, out)) {
            kept_ = true;
            return out;
        }
        if (!QFile::remove(taken)) return out;
        read_ = 0;
        kept_ = false;
    }
    // The rename is atomic: every record is either in the taken file or in
    // the log chatlet starts anew.
    const QString log = inFolder(folder_, ChatLaunch::LogFileName);
    if (std::rename(QFile::encodeName(log).constData(), QFile::encodeName(taken).constData()) != 0)
        return out;
    read_ = 0;
    kept_ = false;
    readTaken(taken, limit_ - out.size(), out);
    kept_ = true;
    return out;
}
