#pragma once
// Starting the game clients of the five older games: which executable, in
// which folder, with which command line. The command line is built as a
// list of arguments, one per word or value, and never passes through a
// command shell.
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace Preferences {
struct Key;
}
namespace Games {
struct Game;
}
class frmMainSub;

namespace GameLaunch {

// One game client as the game folders dialog shows it, made from its
// game's row (the group box shows the game's long name).
struct Client {
    const char* code = "";         // game code of the server window
    const char* groupCaption = ""; // the game folders dialog's group box
    const char* filterName = "";   // the file dialog's description: "<name> executable (<exe>)"
    const char* suffix = "";       // the dialog's control names: txtCoD<suffix>, cmdSet<...>Dir
    // The row of its game: joinFolder, clientExecutable, lagMeterOption,
    // rconOption, registryKey.
    const Games::Game& game() const;
};

// The clients of the games with a joinFolder, in the game table's order.
std::span<const Client> Clients();
// The client of a game code; nullptr for the games without one and Games::kNotConnected.
const Client* ClientOf(const QString& code);

// What a join passes to the client.
struct JoinInput {
    QString address;      // "ip:port"
    QString password;     // the join or private-slot password; empty: none
    QString rconPassword; // empty: no rcon option
    bool drawFps = false;
    bool lagMeter = false;
};

// The client's arguments after its executable, in the order the clients
// read them: "-console -game +connect <address> +password [<pw>]
// [<rcon option> <rcon>] +cg_drawfps 0|1 <lag meter> 0|1".
QStringList JoinArguments(const Client& client, const JoinInput& input);

// A password from the server that can be handed to the client as one
// value: no blank, "+", double quote, ";" or control character, any of
// which would let the server add commands of its own to the client's.
bool Passable(const QString& password);

// The value the server's answer to "sv_privatePassword" gives on its own
// line, wherever event prints stand around it (Rcon::VariableValue); empty
// when no line answers it.
QString PrivatePasswordFromReply(const QString& reply);

// The launcher words of the settings ([Directory] Launcher) split as a
// command line without a shell: the program first, then its arguments.
QStringList LauncherWords();

// Starts a Windows program through the launcher words of the settings:
// <words> <program> <args>, in the folder. False when it did not start;
// then, when the launcher itself could not be started, missingLauncher
// gets its name.
bool StartWindowsProgram(const QString& program, const QStringList& args, const QString& folder,
                         QString* missingLauncher = nullptr);

// How a start of a game client went.
enum class Outcome {
    Started,
    NoFolder,        // no folder is set for the client
    NoExecutable,    // the folder holds no such file
    LauncherMissing, // the launcher words name a program that is not there
    StartFailed      // the program (or the launcher) would not start
};

// A start's outcome with what the admin is told when it did not start:
// title in bold, then the text. Both empty for Started.
struct Launch {
    Outcome outcome = Outcome::StartFailed;
    QString title;
    QString text;
    bool started() const { return outcome == Outcome::Started; }
};

// Why the client cannot be started now (NoFolder or NoExecutable), or
// nothing when its folder is set and holds its executable. Starts nothing.
std::optional<Launch> WhyNotReady(const Client& client);
// Starts the client from its folder with these arguments.
Launch StartClient(const Client& client, const QStringList& args);
// Starts a client without joining a server ("-console -game").
Launch TestStart(const Client& client);
// The client kept in a [Directory] folder key, or nullptr.
const Client* ClientOfFolder(const Preferences::Key& folder);

} // namespace GameLaunch
