/*
 * Keeps the one options object and the one session object that the other code reaches through
 * accessors, and supplies its millisecond clock.
 */
#include "ChatletState.h"

#include <ctime>
#include <unistd.h>

namespace chatlet {

namespace {
ChatletOptions g_options;
SessionState g_session;
} // namespace

ChatletOptions& Options() {
    return g_options;
}
SessionState& Session() {
    return g_session;
}

void ResetState() {
    for (int fd : {g_session.tcpConnection, g_session.udpInput, g_session.tcpListener, g_session.uconSocket})
        if (fd >= 0) ::close(fd);
    g_options = ChatletOptions{};
    g_session = SessionState{};
}

std::int64_t NowMs() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    // Five seconds on the monotonic clock give 1000005000, so even early times stay well above 0.
    constexpr std::int64_t kOffset = 1'000'000'000;
    return kOffset + static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

} // namespace chatlet
