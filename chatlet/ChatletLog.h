// The log writer: every message of chatlet goes to the console and, with a
// time stamp, to the log file.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace chatlet {

inline constexpr std::size_t kRecordLimit = 4096;
inline constexpr std::size_t kFormatLimit = 2048;
inline constexpr unsigned char kSeparatorByte = 0xfa;

// Formats one message (printf rules) and writes it to the console (unless the
// echo of a submitted line is suppressed) and as one record to the log file.
// The file is opened, appended to, flushed to disk and closed for each record.
void LogLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Every byte below 0x20 other than CR and LF becomes 0xFA; the others stay.
void MapToLogBytes(std::string& text);

// "[MM.DD.YYYY HH:MM:SS] " followed by the text.
std::string FormatLogRecord(const std::tm& local, std::string_view text);

} // namespace chatlet
