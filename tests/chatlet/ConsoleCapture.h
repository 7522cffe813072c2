// Captures what an action writes to standard output.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

// Points file descriptor 1 at a temporary file while the action runs, then restores it and returns
// the bytes written, or an empty array if that file cannot be read.
inline QByteArray CapturedConsole(const std::function<void()>& action) {
    QTemporaryDir dir;
    const QByteArray path = dir.filePath("console").toLocal8Bit();
    std::fflush(stdout);
    const int saved = ::dup(1);
    const int file = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(file, 1);
    ::close(file);
    action();
    // Text still in the stdio buffer has to go out before descriptor 1 is restored, or it would
    // miss the capture.
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(saved);
    QFile captured(QString::fromLocal8Bit(path));
    return captured.open(QIODevice::ReadOnly) ? captured.readAll() : QByteArray();
}
