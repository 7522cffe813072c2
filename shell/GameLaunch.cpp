#include "shell/GameLaunch.h"

#include "core/Games.h"
#include "core/Preferences.h"
#include "core/modDoEvent.h"
#include "platform/Shell.h"
#include "server/connection/Announcement.h"
#include "server/connection/CommandValue.h"
#include "server/connection/RconProtocol.h"
#include "server/connection/ServerConnection.h"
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

bool Passable(const QString& password) {
    for (const QChar ch : password) {
        if (ch.isSpace() || ch == u'+' || ch == u'"' || ch == u';') return false;
        if (ch.category() == QChar::Other_Control) return false;
    }
    return true;
}

QString PrivatePasswordFromReply(const QString& reply) {
    return Rcon::VariableValue(reply, QStringLiteral("sv_privatePassword")).value_or(QString());
}

QStringList LauncherWords() {
    return QProcess::splitCommand(Preferences::Text(Preferences::Launcher));
}

bool StartWindowsProgram(const QString& program, const QStringList& args, const QString& folder,
                         QString* missingLauncher) {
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
    return folder.endsWith(u'/') || folder.endsWith(u'\\') ? folder + exe : folder + u'/' + exe;
}

} // namespace

std::optional<Launch> WhyNotReady(const Client& client) {
    const QString folder = FolderOf(client);
    const QString where = QStringLiteral("Set the folder of %1 with Join Game > Set Directories.")
                              .arg(QLatin1String(client.groupCaption));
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
    if (launcher.isEmpty()) return {Outcome::StartFailed, QLatin1String(kNotStarted), program};
    // The launcher words name a program of this machine's, or one by its path.
    const bool launcherThere = !QStandardPaths::findExecutable(launcher).isEmpty();
    return {launcherThere ? Outcome::StartFailed : Outcome::LauncherMissing, QLatin1String(kNotStarted),
            launcher};
}

Launch TestStart(const Client& client) {
    return StartClient(client, {QStringLiteral("-console"), QStringLiteral("-game")});
}

const Client* ClientOfFolder(const Preferences::Key& folder) {
    for (const Client& c : Clients())
        if (c.game().joinFolder == &folder) return &c;
    return nullptr;
}

namespace {

// The join's end: the client started with the input and its password (the
// server's join password, else the private one read), the
// announcement in the conversation of the click, the tray.
void startJoin(const QPointer<frmMainSub>& w, const Client& client, JoinInput input,
               const QString& privatePassword, const QString& name, const RconConversation& conversation) {
    using namespace Preferences;
    if (input.password.isEmpty()) input.password = privatePassword;
    if (!Passable(input.password)) {
        // Both passwords come from the server: one that would end the value
        // and start a command of its own stays behind.
        input.password.clear();
        emit w->messageBarRequested(
            QStringLiteral("Join password not passed"),
            QStringLiteral("The server's password holds characters that cannot be passed to the game."),
            false);
    }

    const Launch launch = StartClient(client, JoinArguments(client, input));
    if (!launch.started()) {
        emit w->messageBarRequested(launch.title, launch.text, false);
        return;
    }

    const std::optional<qint64> quiet = Number(MessageJoin);
    if (!quiet || *quiet == 0)
        w->connection->SendCommand(
            Announcement::Text(Announcement::Form::Joining, CommandValue::InQuotes(name)), RconLane::Admin,
            {}, conversation);
    if (IsOn(BringToTray)) emit w->minimizeToTrayRequested();
}

} // namespace

void JoinServer(QPointer<frmMainSub> w) {
    using namespace Preferences;
    if (!w) return;
    // Nothing is asked of the server, said in game or hidden for a client
    // that cannot start.
    const Client* client = ClientOf(w->connection->Tag);
    if (!client) {
        emit w->messageBarRequested(QStringLiteral("No game client to start."),
                                    QStringLiteral("Join starts CoD, CoD: UO, CoD 2, CoD 4 or CoD: WaW once "
                                                   "the window is connected to a server of that game."),
                                    false);
        return;
    }
    if (const auto why = WhyNotReady(*client)) {
        emit w->messageBarRequested(why->title, why->text, false);
        return;
    }
    JoinInput input;
    input.drawFps = IsOn(JoinDrawFPS);
    input.lagMeter = IsOn(JoinLagMeter);
    const bool passRcon = IsOn(JoinRconPass);
    const bool limited = w->connection->ckACEnabled;
    // The server of the click: a reconnect meanwhile changes none of it.
    // The address and port in use: an Admin Control window's come from its file.
    if (passRcon && !limited) input.rconPassword = w->connection->RconPassword();
    input.address = w->connection->ServerAddress() + u':' + w->connection->ServerPortText();
    input.password = w->imgSO_TypeTag;
    const QString name = w->AdminName();
    const RconConversation conversation = w->connection->Conversation();
    if (!IsOn(JoinPvtPass)) {
        startJoin(w, *client, input, QString(), name, conversation);
        return;
    }
    // Asked quietly: the password shows nowhere, and what the admin reads
    // in the console stays as it was. The game starts once the answer (or
    // the server's silence) is in; a window that went or left its server
    // meanwhile starts none.
    RconRequest question;
    question.command = QStringLiteral("sv_privatePassword");
    question.query = true;
    question.conversation = conversation;
    question.owner = w;
    w->connection->Ask(question, [w, client, input, name, conversation](const RconReply& reply) {
        // Its conversation ended meanwhile (a disconnect, another connect,
        // the window's close), or the window is being taken down and has
        // closed its sockets: the join ends with it.
        if (!w || reply.sent == RconSent::NotConnected || !w->connection->Connected() ||
            !w->connection->Current(conversation))
            return;
        startJoin(w, *client, input, PrivatePasswordFromReply(reply.text), name, conversation);
    });
}

} // namespace GameLaunch
