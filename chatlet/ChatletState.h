// The one global state of chatlet: its options and its session.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace chatlet {

inline constexpr const char* kVersionText = "0.983";
inline constexpr double kVersion = 0.983;

// Field limits (characters, without terminator).
inline constexpr std::size_t kNameLimit = 256;
inline constexpr std::size_t kLoginLimit = 32;
inline constexpr std::size_t kPasswordLimit = 64;

// Session seed of the cipher until the first server challenge arrives.
inline constexpr std::uint32_t kStartSeed = 0x1d2c3b4au;

struct ChatletOptions {
    std::string iniFile;  // "ini=", command line only
    std::string server;   // "server=", host:port of the PunkBuster server
    std::string myAddr;   // "myaddr=", address:port sent in every datagram
    std::string login;    // "login="
    std::string password; // "password="
    std::int32_t tcpListenPort = 0;
    std::int32_t udpListenPort = 0;
    std::string logFile; // "chatletlog "
    bool debug = false;  // "chatletdebug"

    // Worked out at start-up.
    std::string serverIp;
    std::int32_t serverPort = 0;
    std::string destination; // serverIp ":" serverPort
};

struct SessionState {
    int uconSocket = -1;
    int tcpListener = -1;
    int tcpConnection = -1;
    int udpInput = -1;

    std::int64_t lastSendMs = 0; // 0: nothing sent and no heartbeat armed
    bool stop = false;
    bool echoSuppress = false;

    std::string line;     // line editor, at most kNameLimit characters
    std::string udpQueue; // text of the last accepted local datagram

    std::array<std::uint8_t, 32> header{}; // UconHeader template
    std::uint32_t sessionSeed = kStartSeed;
};

ChatletOptions& Options();
SessionState& Session();

// Back to the state of a fresh process (closes open sockets). For tests.
void ResetState();

// Millisecond clock. Never 0 and far from 0, so "now - 31000" stays positive.
std::int64_t NowMs();

} // namespace chatlet
