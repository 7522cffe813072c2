#pragma once
// What the chat launch decides and what it hands over, without windows: the
// course a launch takes, the UCON login and password, the texts it sends to
// PunkBuster, the option file it writes for chatlet and why chatlet stopped.
#include "server/connection/rcon/RconRequest.h"
#include "server/connection/replies/ServerState.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace ChatLaunch {

// The commands that set up PunkBuster for the UCON stream.
inline constexpr const char* SessionLimitCommand = "pb_sv_usessionlimit 16";
inline constexpr const char* WriteConfigCommand = "pb_sv_writecfg pbucon.use";
inline constexpr const char* RestartCommand = "pb_sv_restart";
inline constexpr const char* UconListCommand = "pb_sv_uconlist";
// PunkBuster's refusal of a registration: without its file pbucon.use it
// keeps UCON off. Writing its settings to that file makes it.
inline constexpr const char* RefusalText = "PB UCON Cannot be configured without presence";
inline constexpr const char* UconFileName = "pbucon.use";
// How often the recovery asks for the UCON list before it gives up.
inline constexpr int MaxUconListQueries = 10;

// The chat client's program file, its option file and its log in the
// profile's Chat folder.
inline constexpr const char* ClientFile = "chatlet";
inline constexpr const char* OptionFileName = "codchat.ini";
inline constexpr const char* LogFileName = "chatlet.log";

enum class Course {
    Nothing,      // not connected: nothing at all happens
    NoPunkBuster, // chat switched on for a server without PunkBuster: say so and switch it off
    Stop,         // chat off or not allowed: stop the monitor
    Keep,         // the monitor runs already
    Start         // register with PunkBuster and start the monitor
};

struct State {
    bool connected = false;
    AntiCheatState antiCheat = AntiCheatState::Unknown; // as the connect found it
    std::optional<qint64> enabled;                      // the profile's Enabled; no number counts as 0
    bool chatRight = true;                              // the window may run the chat
    bool running = false;                               // the chat tick is on
};

Course Decide(const State& state);

// What a launch finds when it looks at its window: the state the course
// follows from, the profile's address and port as stored, where the own
// address comes from, and another window's chat client on the same port.
struct Situation {
    State state;
    QString storedIP, storedPort;
    bool looksUp = true; // the own address comes from the web (AutoRetrieveIP)
    QString portHolder;  // the profile whose chat client binds this chat port; empty: none
};

// The field of the chat settings the launch marks when it opens them.
enum class Mark { MissingAddress, MissingPort, MissingAddressAndPort, PortInUse };

// What the chat client starts with.
struct Client {
    QString ownIP, chatPort, login, password;
};

// Why the web gave no own address: the page's host, the answer's code and
// its reason.
struct LookupFailure {
    QString host;
    int code = 0;
    QString reason;
};

// The address text when it is a dotted IPv4 address (four numbers 0-255,
// no blanks, no leading zeros), else nothing.
std::optional<QString> DottedIPv4(const QString& text);
// The own address from the IP-echo page's answer: the body without the
// blanks and line ends around it, when that is a dotted IPv4 address.
std::optional<QString> OwnIPFromAnswer(const QByteArray& body);
// The chat port as a number text when the stored text is a whole number
// from 1 to 65535.
std::optional<QString> ChatPort(const QString& stored);

// The launch's refusal when the own address or the chat port cannot be
// used: the settings' words, then a line for each field that is missing or
// wrong, naming it as the chat settings dialog does ("IP", "Port"). The
// address line tells a failed web lookup (lookedUp) from a stored address
// that is missing or no IPv4 address. Empty when both can be used.
QString UnusableAddressText(bool ipUsable, const QString& storedIP, bool lookedUp, bool portUsable,
                            const QString& storedPort);

// The launch's boxes and notes.
QString NoPunkBusterText();
QString PortInUseText(const QString& chatPort, const QString& holderProfile);
QString LookupFailedText(const LookupFailure& failure);
QString UconOffText();
// A registration that did not go or got no answer, named by its command's
// first word (the registration carries the UCON password).
QString NotStartedText(const QString& command, RconSent sent);
QString ClientFailedText(const QString& why);

// The UCON login: a fixed prefix, the own address, a separator, the port.
QString Login(const QString& ownIP, const QString& chatPort);
// A new UCON password: 20 letters and digits from the system's random source.
QString NewPassword();
// The registration of the admin's PC as a UCON user.
QString UconAddCommand(const QString& ownIP, const QString& login, const QString& password);

// codchat.ini's four lines, CR LF between them (the writer ends the last).
QString OptionFile(const QString& serverIP, quint16 serverPort, const QString& ownIP, const QString& chatPort,
                   const QString& login, const QString& password);

// Whether PunkBuster refused a registration in these replies: its refusal,
// or its line naming its file pbucon.use, each a line of its own
// (PunkBusterCommands::AnswerLine, PunkBuster's prefix before it or not).
bool Refused(const QString& replies);

// Why chatlet stopped, from the bytes of its log: the text of its last own
// record that begins "ERROR:" or "EXIT:", without the time stamp and the
// line ends after it. An ERROR: record is its line; an EXIT: record runs
// to the next record. Nothing when there is none.
std::optional<QString> StopRecord(const QByteArray& log);

} // namespace ChatLaunch
