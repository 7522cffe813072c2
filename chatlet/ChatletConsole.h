// The console of chatlet: key-by-key input without waiting, output, and the
// process set-up that makes a terminating signal end chatlet cleanly.
#pragma once

#include <string_view>

namespace chatlet {

// Makes sure descriptors 0-2 exist, ignores SIGPIPE, installs the handlers for
// SIGTERM, SIGINT and SIGHUP, and switches a terminal on standard input to
// single-key input without echo.
void SetupProcess();
void RestoreTerminal();

// Input descriptor of the console; standard input by default, -1 for none.
void SetConsoleInputFd(int fd);

// Character of the next waiting key press, or 0. Never waits. A terminal's
// escape sequences (arrows, function keys) give 0; its Delete key is Backspace.
int ReadConsoleKey();

// True once the console input has ended (closed pipe, end of file, no input).
bool ConsoleInputEnded();

// Waits up to timeoutMs for console input; returns at once when it has ended.
void WaitConsoleInput(int timeoutMs);

// Writes to the console and flushes.
void ConsoleWrite(std::string_view text);

// A terminating signal that arrives between these two calls takes effect at
// EndSignalShield, so a log record is never cut in half.
void BeginSignalShield();
void EndSignalShield();

} // namespace chatlet
