// The running session: sockets, the 100 ms passes, local input with its line
// editor and command words, and the exit datagram.
#pragma once

#include <cstdint>
#include <string>

namespace chatlet {

inline constexpr int kPassPauseMs = 100;
inline constexpr std::size_t kLineLimit = 256;

// Runs the session until the stop flag is set, then sends the exit datagram.
void RunSession();

// Steps before the loop: header, UCON socket, local inputs, the start lines.
// False when the UCON socket could not be opened or bound.
bool StartSession();

// One pass: receive, local input, heartbeat.
void RunPass(std::int64_t now);

void PumpLocalInput(std::int64_t now);
void SubmitLine(const std::string& line);

void CloseSessionSockets();

} // namespace chatlet
