// Start-up of chatlet: the option lines from the command line and the option
// file, the prompts for missing values, the checks and the help text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace chatlet {

// Exit codes of the process.
inline constexpr int kExitOk = 0;
inline constexpr int kExitEscape = 2;
inline constexpr int kExitServerWithoutPort = 3;
inline constexpr int kExitMyAddrWithoutPort = 4;

// Number rule: (optionally after spaces and tabs) add up decimal digits from
// left to right, skipping every "-", up to the first other character.
std::int32_t ReadNumber(std::string_view text, bool skipBlanks);

// Applies one option line; an unknown line prints the help text.
void ParseOptionLine(std::string_view text);

// Writes the current options as an option file ("" means "chatlet.ini").
void WriteOptionFile(std::string_view path);

// Prints the help text to the console (not to the log).
void PrintHelp();

// Asks for one value on the console until Enter or the limit; Esc (or a
// console without input) sets the stop flag. Masked input shows "*".
std::string PromptValue(const char* title, std::size_t limit, bool masked);

// The whole program: options, prompts, checks, then the session. Returns the
// exit code.
int RunChatlet(int argc, char** argv);

// Closes the option file and the sockets, in that order of the sockets:
// TCP input connection, UDP input socket, TCP listener, UCON socket.
void CloseAll();

} // namespace chatlet
