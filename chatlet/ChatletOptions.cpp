/*
 * Collects the settings and checks them before the session starts. RunChatlet applies the command
 * line first and the option file second, both through ParseOptionLine, so a value in the file
 * replaces the same one from the command line. Prompts fill what is still empty, and the server
 * address is then split and resolved into the fields that describe the destination. The option
 * file handle is shared: ReadOptionFile opens it and CloseAll closes it.
 */
#include "ChatletOptions.h"

#include "ChatletConsole.h"
#include "ChatletLog.h"
#include "ChatletSession.h"
#include "ChatletState.h"
#include "UconProtocol.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <fcntl.h>
#include <netdb.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace chatlet {

namespace {

constexpr const char* kDefaultIniFile = "chatlet.ini";
constexpr const char* kDefaultLogFile = "chatlet.log";
constexpr const char* kNotice = "Writes the PunkBuster UCON stream of one game server to its log.";
constexpr std::size_t kOptionLineChunk = 1023;

std::FILE* g_optionFile = nullptr;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view SkipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return text.substr(i);
}

std::string_view Trim(std::string_view text) {
    text = SkipBlanks(text);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool StartsWithNoCase(std::string_view text, std::string_view key) {
    // The size test comes first because a string_view has no terminator to stop the comparison at
    // the end of a short text.
    return text.size() >= key.size() && ::strncasecmp(text.data(), key.data(), key.size()) == 0;
}

std::string Limited(std::string_view value, std::size_t limit) {
    return std::string(value.substr(0, std::min(value.size(), limit)));
}

// Drops blanks in front of the value but keeps those behind it, so a password may end in a space.
std::string Value(std::string_view rest, std::size_t limit) {
    return Limited(SkipBlanks(rest), limit);
}

} // namespace

// Digits build up in unsigned arithmetic, which wraps at 2^32 instead of overflowing: "4294967297"
// gives 1. "1-2x3" gives 12, because the minus is skipped and the x ends the number. Text without
// a leading digit gives 0.
std::int32_t ReadNumber(std::string_view text, bool skipBlanks) {
    if (skipBlanks) text = SkipBlanks(text);
    std::uint32_t value = 0;
    for (char c : text) {
        if (c == '-') continue;
        if (c < '0' || c > '9') break;
        value = value * 10u + static_cast<std::uint32_t>(c - '0');
    }
    return static_cast<std::int32_t>(value);
}

// Keys are compared as prefixes without regard to case, and the first match wins. Values are cut
// to their field limit without a message. Blank lines and lines starting with ";" do nothing.
void ParseOptionLine(std::string_view text) {
    const std::string_view line = SkipBlanks(text);
    if (line.empty() || line.front() == ';') return;

    ChatletOptions& options = Options();
    auto rest = [&](std::string_view key) { return line.substr(key.size()); };

    if (StartsWithNoCase(line, "ini=")) {
        options.iniFile = Value(rest("ini="), kNameLimit);
    } else if (StartsWithNoCase(line, "server=")) {
        options.server = Value(rest("server="), kNameLimit);
    } else if (StartsWithNoCase(line, "myaddr=")) {
        options.myAddr = Value(rest("myaddr="), kNameLimit);
    } else if (StartsWithNoCase(line, "login=")) {
        options.login = Value(rest("login="), kLoginLimit);
    } else if (StartsWithNoCase(line, "password=")) {
        options.password = Value(rest("password="), kPasswordLimit);
    } else if (StartsWithNoCase(line, "TCPlistenport=")) {
        options.tcpListenPort = ReadNumber(rest("TCPlistenport="), true);
    } else if (StartsWithNoCase(line, "UDPlistenport=")) {
        options.udpListenPort = ReadNumber(rest("UDPlistenport="), true);
    } else if (StartsWithNoCase(line, "chatletdebug")) {
        // Here the word only switches debug on; repeating it does not switch it off, unlike the
        // same word typed during the session.
        options.debug = true;
    } else if (StartsWithNoCase(line, "chatletwrite ")) {
        // Writes the options as they stand at this moment, so settings given after this line are
        // not in the file.
        WriteOptionFile(rest("chatletwrite "));
    } else if (StartsWithNoCase(line, "chatletlog ")) {
        options.logFile = Limited(Trim(rest("chatletlog ")), kNameLimit);
    } else {
        PrintHelp();
    }
}

// Writes lines that ParseOptionLine can read back. The name of the option file itself is not among
// them, and neither is the debug flag.
void WriteOptionFile(std::string_view path) {
    std::size_t i = 0;
    while (i < path.size() && path[i] == ' ')
        ++i;
    std::string file(path.substr(i));
    if (file.empty()) file = kDefaultIniFile;

    const ChatletOptions& options = Options();
    std::string text;
    text += "chatletlog " + options.logFile + "\n";
    text += "server=" + options.server + "\n";
    text += "myaddr=" + options.myAddr + "\n";
    text += "login=" + options.login + "\n";
    text += "password=" + options.password + "\n";
    // Port 0 means that no local input is opened, so the line is left out and reading the file
    // back keeps the default.
    if (options.tcpListenPort != 0) text += "TCPlistenPort=" + std::to_string(options.tcpListenPort) + "\n";
    if (options.udpListenPort != 0) text += "UDPlistenPort=" + std::to_string(options.udpListenPort) + "\n";

    // The file holds the password: only its owner may read it. A symbolic
    // link is not followed and only a regular file is written, so that the
    // password cannot be led into another file, a pipe or a device. An
    // existing file is made private before it is emptied and written.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    struct stat info {};
    // The checks run from left to right and stop at the first failure, so a target that is not a
    // regular file is neither changed in mode nor emptied.
    bool written = fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::fchmod(fd, 0600) == 0 &&
                   ::ftruncate(fd, 0) == 0;
    std::size_t done = 0;
    while (written && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            written = false;
        else
            done += static_cast<std::size_t>(n);
    }
    // The descriptor is closed even after an earlier failure, and an error reported by close also
    // counts as not written.
    if (fd >= 0 && ::close(fd) != 0) written = false;
    if (written)
        LogLine("Configuration written to file: %s\n", file.c_str());
    else
        LogLine("Configuration not written to file: %s (not a regular file that can be written)\n",
                file.c_str());
}

void PrintHelp() {
    ConsoleWrite("CHATLET Help\n"
                 " ini=[ini filename] (@ command line only)\n"
                 " server=[server address:port]\n"
                 " myaddr=[my address:port]\n"
                 " login=[username]\n"
                 " password=[password]\n"
                 " chatletwrite [filename] (writes ini file)\n"
                 " chatletlog [log filename]\n"
                 " chatletdebug (to toggle debug mode)\n"
                 " chatletexit (to exit console)\n");
}

// Collects keys until Enter, Esc, the end of input or the limit; reaching the limit accepts the
// value without Enter. An empty answer is returned as it is, and RunChatlet then asks again.
std::string PromptValue(const char* title, std::size_t limit, bool masked) {
    ConsoleWrite(std::string("\n") + title + ":\n");
    std::string input;
    auto shown = [&] { return masked ? std::string(input.size(), '*') : input; };

    while (input.size() < limit) {
        const int key = ReadConsoleKey();
        if (key == 0) {
            // A 0 key means either nothing waiting or nothing more to come. Without this test a
            // closed input would make the prompt loop forever.
            if (ConsoleInputEnded()) {
                ConsoleWrite("\n**No console input left to answer the prompt.\n");
                Session().stop = true;
                return {};
            }
            WaitConsoleInput(1000);
            continue;
        }
        if (key == 0x1b) {
            Session().stop = true;
            return {};
        }
        if (key == '\b') {
            if (!input.empty()) {
                input.pop_back();
                // Redraws the line from its start, then overwrites the removed character with a
                // space and steps back. After "abc" this sends a carriage return, "ab", a space
                // and a backspace.
                ConsoleWrite("\r" + shown() + " \b");
            }
            continue;
        }
        if (key == '\r' || key == '\n') break;
        input += static_cast<char>(key);
        ConsoleWrite(masked ? std::string_view("*") : std::string_view(&input.back(), 1));
    }
    ConsoleWrite("\n");
    return input;
}

namespace {

// A file that cannot be opened is skipped silently, since the prompts can supply the values. The
// handle stays open after reading until CloseAll.
void ReadOptionFile() {
    // A forward slash is the path separator here already.
    g_optionFile = std::fopen(Options().iniFile.c_str(), "rb");
    if (!g_optionFile) return;
    char chunk[kOptionLineChunk + 1];
    // fgets returns at most 1023 characters, so a longer line is handled in pieces, each parsed as
    // an option line of its own.
    while (std::fgets(chunk, sizeof chunk, g_optionFile)) {
        std::string line(chunk);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        ParseOptionLine(line);
    }
}

// Returns a dotted IPv4 address unchanged; otherwise looks the name up and takes the first IPv4
// result. An empty string means that the lookup failed.
std::string ResolveHost(const std::string& host) {
    in_addr address{};
    if (::inet_pton(AF_INET, host.c_str(), &address) == 1) return host;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* result = nullptr;
    if (host.empty() || ::getaddrinfo(host.c_str(), nullptr, &hints, &result) != 0 || !result) return {};
    std::string ip;
    for (addrinfo* entry = result; entry; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET) continue;
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(entry->ai_addr)->sin_addr, text, sizeof text);
        ip = text;
        break;
    }
    ::freeaddrinfo(result);
    return ip;
}

} // namespace

int RunChatlet(int argc, char** argv) {
    ChatletOptions& options = Options();
    for (int i = 1; i < argc; ++i)
        ParseOptionLine(argv[i]);
    // The file name must be settled before reading, while the default log name waits until after
    // it, so that the file can still name another log.
    if (options.iniFile.empty()) options.iniFile = kDefaultIniFile;
    ReadOptionFile();
    if (options.logFile.empty()) options.logFile = kDefaultLogFile;

    LogLine("CHATLET - PunkBuster UDP Console Applet v%s\n", kVersionText);
    LogLine("%s\n", kNotice);
    LogLine("\n");

    // With a password already known, the last send is dated back by one heartbeat interval plus a
    // second. When the password comes from the prompt below, the field keeps its 0.
    if (!options.password.empty()) Session().lastSendMs = NowMs() - (kHeartbeatIntervalMs + 1000);

    SessionState& session = Session();
    // Each turn asks for the first value still missing, in this fixed order. Esc sets the stop
    // flag, which ends the loop before the next question.
    while (!session.stop) {
        if (options.server.empty())
            options.server = PromptValue("Server Address/Port", kNameLimit, false);
        else if (options.myAddr.empty())
            options.myAddr = PromptValue("My Address/Port", kNameLimit, false);
        else if (options.login.empty())
            options.login = PromptValue("Login Username", kLoginLimit, false);
        else if (options.password.empty())
            options.password = PromptValue("Login Password", kPasswordLimit, true);
        else
            break;
    }
    if (session.stop) return kExitEscape;

    LogLine("Server Address: %s\n", options.server.c_str());
    const std::size_t serverColon = options.server.find(':');
    if (serverColon == std::string::npos) {
        LogLine("**Missing Port in Server Address\n");
        PrintHelp();
        return kExitServerWithoutPort;
    }

    LogLine("Resolving ...\n");
    // 15 characters is the longest dotted IPv4 address, as in 255.255.255.255.
    options.serverIp = Limited(ResolveHost(options.server.substr(0, serverColon)), 15);
    LogLine("Server IP: %s\n", options.serverIp.c_str());
    // Blanks are not skipped here: "host:27910" gives port 27910, but "host: 27910" gives 0.
    options.serverPort = ReadNumber(std::string_view(options.server).substr(serverColon + 1), false);
    LogLine("Server Port: %ld\n", static_cast<long>(options.serverPort));
    options.destination = Limited(
        options.serverIp + ":" + std::to_string(static_cast<std::uint32_t>(options.serverPort)), kNameLimit);

    LogLine("My Address: %s\n", options.myAddr.c_str());
    // StartSession takes the local port to bind from the part after this colon.
    if (options.myAddr.find(':') == std::string::npos) {
        LogLine("**Missing Port in My Address\n");
        PrintHelp();
        return kExitMyAddrWithoutPort;
    }

    LogLine("Login Name: %s\n", options.login.c_str());
    RunSession();
    return kExitOk;
}

// Clearing the handle keeps a second call from closing the file twice.
void CloseAll() {
    if (g_optionFile) {
        std::fclose(g_optionFile);
        g_optionFile = nullptr;
    }
    CloseSessionSockets();
}

} // namespace chatlet
