/*
 * Starts game clients, directly or through the launcher words of the preferences. Clients() takes
 * from the game table the games that have a join folder, and the lookups search that list.
 * StartClient has WhyNotReady check the folder and the executable, hands the program to
 * StartWindowsProgram and turns a failure into an outcome with its texts. The arguments come from
 * the caller: JoinArguments builds those for joining a server, TestStart passes just two.
 */
#include "shell/GameLaunch.h"

#include "core/Games.h"
#include "core/Preferences.h"
#include "platform/Shell.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/RconProtocol.h"
#include "server/frmMainSub.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

#include <vector>

namespace GameLaunch {

namespace {

QString OnOff(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

const Games::Game& Client::game() const {
    return Games::ByCode(QLatin1String(code));
}

// The list is built on the first call and never changed afterwards, so the span and the pointers
// that ClientOf and ClientOfFolder return stay valid while the program runs.
std::span<const Client> Clients() {
    // The games with a client the program starts, in the table's order.
    static const std::vector<Client> clients = [] {
        std::vector<Client> all;
        for (const Games::Game& g : Games::All())
            if (g.joinFolder)
                all.push_back({.code = g.code,
                               .groupCaption = g.longName,
                               .filterName = g.clientFilterName,
                               .suffix = g.folderControlSuffix});
        return all;
    }();
    return clients;
}

const Client* ClientOf(const QString& code) {
    for (const Client& c : Clients())
        if (code == QLatin1String(c.code)) return &c;
    return nullptr;
}

QStringList JoinArguments(const Client& client, const JoinInput& input) {
    QStringList args{QStringLiteral("-console"), QStringLiteral("-game"), QStringLiteral("+connect"),
                     input.address, QStringLiteral("+password")};
    if (!input.password.isEmpty()) args << input.password;
    if (!input.rconPassword.isEmpty())
        args << QString::fromLatin1(client.game().rconOption) << input.rconPassword;
    args << QStringLiteral("+cg_drawfps") << OnOff(input.drawFps);
    args << QString::fromLatin1(client.game().lagMeterOption) << OnOff(input.lagMeter);
    return args;
}

// "my pass" and "a;b" are refused, "abc-1" is accepted. An empty password is accepted as well,
// since the loop finds nothing to refuse.
bool Passable(const QString& password) {
    for (const QChar ch : password) {
        if (ch.isSpace() || ch == u'+' || ch == u'"' || ch == u';') return false;
        if (ch.category() == QChar::Other_Control) return false;
    }
    return true;
}

// A reply without the variable and one with an empty value both give an empty string; the caller
// cannot tell them apart.
QString PrivatePasswordFromReply(const QString& reply) {
    return Rcon::VariableValue(reply, QStringLiteral("sv_privatePassword")).value_or(QString());
}

QStringList LauncherWords() {
    // Double quotes keep a path with blanks together: "/opt/my tools/run" -x, with the quotes,
    // gives two words.
    return QProcess::splitCommand(Preferences::Text(Preferences::Launcher));
}

bool StartWindowsProgram(const QString& program, const QStringList& args, const QString& folder,
                         QString* missingLauncher) {
    // The first word is the program really started; its other words come next, then the game and
    // its arguments. For "run -x" that is: run, with -x, program, args. missingLauncher is written
    // only when such a start fails and stays untouched without a launcher, which StartClient
    // relies on to tell the two failures apart.
    const QStringList words = LauncherWords();
    if (words.isEmpty()) return Shell::Start(program, args, folder);
    if (Shell::Start(words.first(), words.mid(1) + QStringList{program} + args, folder)) return true;
    if (missingLauncher) *missingLauncher = words.first();
    return false;
}

namespace {

const char* const kNotStarted = "The program could not be started.";

QString FolderOf(const Client& client) {
    return Preferences::Text(*client.game().joinFolder);
}

// The folders are stored ending in a separator; one typed without still
// names the folder.
QString ProgramIn(const QString& folder, const Client& client) {
    const QString exe = QLatin1String(client.game().clientExecutable);
    // The two endsWith tests together form the condition: "/games/x/" gets just the file name,
    // "/games/x" a "/" before it.
    return folder.endsWith(u'/') || folder.endsWith(u'\\') ? folder + exe : folder + u'/' + exe;
}

} // namespace

std::optional<Launch> WhyNotReady(const Client& client) {
    const QString folder = FolderOf(client);
    const QString where = QStringLiteral("Set the folder of %1 with Join Game > Set Directories.")
                              .arg(QLatin1String(client.groupCaption));
    // Must come before the file test: with an empty folder, ProgramIn would name a file in the
    // root directory.
    if (folder.trimmed().isEmpty())
        return Launch{Outcome::NoFolder,
                      QStringLiteral("No folder is set for %1.").arg(QLatin1String(client.groupCaption)),
                      where};
    if (!QFileInfo(ProgramIn(folder, client)).isFile())
        return Launch{Outcome::NoExecutable,
                      QStringLiteral("%1 was not found in %2.")
                          .arg(QLatin1String(client.game().clientExecutable), folder),
                      where};
    return std::nullopt;
}

Launch StartClient(const Client& client, const QStringList& args) {
    if (const auto why = WhyNotReady(client)) return *why;
    const QString folder = FolderOf(client);
    const QString program = ProgramIn(folder, client);
    QString launcher;
    if (StartWindowsProgram(program, args, folder, &launcher)) return {Outcome::Started, {}, {}};
    // An empty launcher means the program itself was tried, so the details name its path.
    if (launcher.isEmpty()) return {Outcome::StartFailed, QLatin1String(kNotStarted), program};
    // The launcher words name a program of this machine's, or one by its path.
    const bool launcherThere = !QStandardPaths::findExecutable(launcher).isEmpty();
    return {launcherThere ? Outcome::StartFailed : Outcome::LauncherMissing, QLatin1String(kNotStarted),
            launcher};
}

Launch TestStart(const Client& client) {
    return StartClient(client, {QStringLiteral("-console"), QStringLiteral("-game")});
}

// Keys are compared by address, so the argument must be the very object the game table points to;
// an equal copy finds nothing.
const Client* ClientOfFolder(const Preferences::Key& folder) {
    for (const Client& c : Clients())
        if (c.game().joinFolder == &folder) return &c;
    return nullptr;
}

} // namespace GameLaunch
