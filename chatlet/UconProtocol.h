// The UCON wire protocol: the header of every datagram sent, command and
// heartbeat datagrams, and the handling of datagrams from the server.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <netinet/in.h>

namespace chatlet {

inline constexpr std::int64_t kHeartbeatIntervalMs = 30000;
inline constexpr std::size_t kDatagramTextLimit = 599;
inline constexpr std::size_t kReceiveLimit = 1500;
inline constexpr const char* kVersionMarker = "CHATLET CURRENT VERSION ";
inline constexpr const char* kDownloadPage = "https://codvantor.example/download";

// Fills the header template: FF FF FF FF, "PB_U", a new client challenge of
// four non-zero random bytes, and zeros for the server challenge and auth block.
void BuildUconHeader();

// Destination of every datagram from the destination text "ip:port" (port
// taken modulo 65536). False when the text gives no IPv4 address.
bool DestinationAddress(sockaddr_in& out);

// Sends one command datagram; the command and its NUL go out enciphered.
void SendUconCommand(std::string_view command);

// True when a heartbeat is due: one is armed (lastSend != 0) and more than
// 30000 ms have passed since the last datagram sent.
bool HeartbeatDue(std::int64_t now, std::int64_t lastSend);
void SendHeartbeatIfDue(std::int64_t now);

// Takes at most one waiting datagram from the UCON socket and handles it.
void ReceiveDatagram(std::int64_t now);

// Handles one datagram received from the given sender.
void HandleDatagram(const std::uint8_t* data, std::size_t size, const sockaddr_in& from, std::int64_t now);

// The version number after the marker, if the text has the marker at the start
// of a line and holds no player's chat line (no 0xFA separator anywhere in
// it). Returns a negative number when there is no such line.
double AnnouncedVersion(std::string_view text);

// "a.b.c.d:port" of a socket address.
std::string AddressText(const sockaddr_in& address);

} // namespace chatlet
