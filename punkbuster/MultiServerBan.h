#pragma once
// Banning one GUID on the servers of several profiles, without widgets: the
// command each server gets, how its reply is filed, and the summary of a
// run.
#include <QString>
#include <QStringList>

#include <functional>

namespace MultiServerBan {

// The player to ban, as the opener named him: his slot (kept, not used),
// GUID, name, address (address and port) and the ban's reason.
struct Player {
    QString clientnumber{}, guid{}, name{}, address{}, reason{};
};

// The command every server gets, whatever its game, sent in the "rcon "
// form: pb_sv_BanGuid "GUID" "name" address "reason".
QString Command(const Player& player);

// How a server answered, read from its reply's datagrams (each one's text
// as it came, the print headers removed) line by line as the server printed
// them (Rcon::PrintedLines: a line its print buffer cut answers nothing, and
// the next datagram begins a line of its own): PunkBuster's "Ban Added to
// Ban List", then "Ban Failed", each on PunkBuster's own line
// (PunkBusterCommands::AnswerLine: its prefix, a colour code before it or
// not, then the answer as the whole line; the words inside another print,
// such as a joining player's name, answer nothing), then the game's refusal
// of the rcon password (Rcon::RefusalIn): a wrong one is BadRcon, none set
// NoRcon.
enum class Answer { Completed, Failed, BadRcon, NoRcon, Other };
Answer Classify(const QStringList& datagrams);

// The profiles of one run by result. Offline holds every profile selected;
// those filed elsewhere are left out of its block in the summary. Skipped:
// the profiles of games without PunkBuster, which get no datagram.
struct Results {
    QStringList completed{}, failed{}, badRcon{}, noRcon{}, offline{}, skipped{};
    void File(Answer answer, const QString& profile);
};

// Where the profiles come from: the profile store lives beside this folder,
// so the main window hands its readers over when it starts.
struct Server {
    QString ip{}, port{}, password{}; // password in plain text
    QString game{};                   // the profile's game code, may be empty
};
// The server's game runs PunkBuster (a profile without a known game is
// taken to: the ban is tried).
bool HasPunkBuster(const Server& server);
struct ProfileSource {
    std::function<QStringList()> list{};               // every profile name
    std::function<Server(const QString& name)> read{}; // one profile's server
};
void SetProfileSource(ProfileSource source);
QStringList ProfileNames();
Server ReadServer(const QString& name);

// The text of the box that ends a run, CR LF between lines. The skipped
// profiles close it in a block of their own, only when there are some.
QString Summary(const Results& results);

} // namespace MultiServerBan
