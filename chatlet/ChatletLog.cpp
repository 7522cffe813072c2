/*
 * Turns one message into console output and a log record. LogLine formats the text, shows it
 * unless the session suppresses the echo, then maps control bytes and appends the stamped record
 * to the file named in the options. The console gets the text before mapping, so only the file
 * sees the replaced bytes.
 */
#include "ChatletLog.h"

#include "ChatletConsole.h"
#include "ChatletState.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace chatlet {

void MapToLogBytes(std::string& text) {
    for (char& ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c != '\r' && c != '\n' && c < 0x20) ch = static_cast<char>(kSeparatorByte);
    }
}

std::string FormatLogRecord(const std::tm& local, std::string_view text) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "[%02u.%02u.%04u %02u:%02u:%02u] ",
                  static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_mday),
                  static_cast<unsigned>(local.tm_year + 1900), static_cast<unsigned>(local.tm_hour),
                  static_cast<unsigned>(local.tm_min), static_cast<unsigned>(local.tm_sec));
    std::string record(stamp);
    record.append(text);
    return record;
}

namespace {

void AppendRecord(const std::string& path, const std::string& record) {
    BeginSignalShield();
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) {
        std::size_t done = 0;
        // A write may take only part of the record, so the loop continues from done. An
        // interrupted write is retried; another failure drops the rest of the record.
        while (done < record.size()) {
            const ssize_t n = ::write(fd, record.data() + done, record.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::fdatasync(fd);
        ::close(fd);
    }
    EndSignalShield();
}

} // namespace

void LogLine(const char* format, ...) {
    std::string text;
    if (std::strlen(format) <= kFormatLimit) {
        char buffer[kRecordLimit + 1];
        va_list args;
        va_start(args, format);
        const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
        // vsnprintf returns the full length even when it cut the text, so 5000 is brought down to
        // the 4096 characters really in the buffer.
        if (n > 0) text.assign(buffer, std::min<std::size_t>(static_cast<std::size_t>(n), kRecordLimit));
    } else {
        // An overlong format is logged literally, without expanding its arguments.
        text.assign(format, kRecordLimit < std::strlen(format) ? kRecordLimit : std::strlen(format));
    }

    if (!Session().echoSuppress) ConsoleWrite(text);

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);

    MapToLogBytes(text);
    const std::string& path = Options().logFile;
    // An empty log file name means console output only.
    if (!path.empty()) AppendRecord(path, FormatLogRecord(local, text));
}

} // namespace chatlet
