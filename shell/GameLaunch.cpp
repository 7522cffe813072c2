#include "shell/GameLaunch.h"

#include "core/Preferences.h"
#include "core/modDoEvent.h"
#include "platform/App.h"
#include "platform/Shell.h"
#include "server/CommandValue.h"
#include "server/frmMainSub.h"

#include <QLineEdit>
#include <QProcess>

namespace GameLaunch {

namespace {

// The two older games spell the rcon option without an underscore and
// have their own lag meter variable.
constexpr Client kClients[] = {
    {.code = "cod",
     .folder = &Preferences::JoinGame,
     .executable = "CoDMP.exe",
     .lagMeter = "+cg_lagometer",
     .rconOption = "+rconpassword",
     .groupCaption = "Call of Duty",
     .filterName = "CoD",
     .registryKey = "Software\\Activision\\Call of Duty",
     .suffix = ""},
    {.code = "coduo",
     .folder = &Preferences::JoinGameUO,
     .executable = "CoDUOMP.exe",
     .lagMeter = "+cg_lagometer",
     .rconOption = "+rconpassword",
     .groupCaption = "Call of Duty: United Offensive",
     .filterName = "CoD:UO",
     .registryKey = "Software\\Activision\\Call of Duty United Offensive",
     .suffix = "UO"},
    {.code = "cod2",
     .folder = &Preferences::JoinGame2,
     .executable = "CoD2MP_s.exe",
     .lagMeter = "+cg_drawlagometer",
     .rconOption = "+rcon_password",
     .groupCaption = "Call of Duty 2",
     .filterName = "CoD2",
     .registryKey = "Software\\Activision\\Call of Duty 2",
     .suffix = "2"},
    {.code = "cod4",
     .folder = &Preferences::JoinGame4,
     .executable = "iw3mp.exe",
     .lagMeter = "+cg_drawlagometer",
     .rconOption = "+rcon_password",
     .groupCaption = "Call of Duty 4",
     .filterName = "CoD4",
     .registryKey = "Software\\Activision\\Call of Duty 4",
     .suffix = "4"},
    {.code = "cod5",
     .folder = &Preferences::JoinGame5,
     .executable = "CoDWaWmp.exe",
     .lagMeter = "+cg_drawlagometer",
     .rconOption = "+rcon_password",
     .groupCaption = "Call of Duty: World at War",
     .filterName = "CoD5",
     .registryKey = "Software\\Activision\\Call of Duty WAW",
     .suffix = "5"},
};

QString OnOff(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// A rule that reads a number: 1, and also no number at all, mean yes.
bool OneOrNoNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return !ok || qRound64(value) == 1;
}

} // namespace

std::span<const Client> Clients() {
    return kClients;
}

const Client* ClientOf(const QString& code) {
    for (const Client& c : kClients)
        if (code == QLatin1String(c.code)) return &c;
    return nullptr;
}

QStringList JoinArguments(const Client& client, const JoinInput& input) {
    QStringList args{QStringLiteral("-console"), QStringLiteral("-game"), QStringLiteral("+connect"),
                     input.address, QStringLiteral("+password")};
    if (!input.password.isEmpty()) args << input.password;
    if (!input.rconPassword.isEmpty()) args << QString::fromLatin1(client.rconOption) << input.rconPassword;
    args << QStringLiteral("+cg_drawfps") << OnOff(input.drawFps);
    args << QString::fromLatin1(client.lagMeter) << OnOff(input.lagMeter);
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
    const QStringList pieces = reply.split(u'"');
    return pieces.size() > 3 ? pieces.at(3) : QString();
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

bool TestStart(const Client& client, QString* missingLauncher) {
    const QString folder = Preferences::Text(*client.folder);
    return StartWindowsProgram(folder + QLatin1String(client.executable),
                               {QStringLiteral("-console"), QStringLiteral("-game")}, folder,
                               missingLauncher);
}

const Client* ClientOfFolder(const Preferences::Key& folder) {
    for (const Client& c : kClients)
        if (c.folder == &folder) return &c;
    return nullptr;
}

void JoinServer(QPointer<frmMainSub> w) {
    using namespace Preferences;
    if (!w) return;
    const bool drawFps = IsOn(JoinDrawFPS);
    const bool lagMeter = IsOn(JoinLagMeter);
    const bool passRcon = IsOn(JoinRconPass);
    const bool askPrivate = IsOn(JoinPvtPass);

    if (OneOrNoNumber(Text(BringToTray))) emit w->minimizeToTrayRequested();

    const bool limited = w->ckACEnabled == 1;
    const std::optional<qint64> quiet = Number(MessageJoin);
    if (!quiet || *quiet == 0) {
        const QString name = limited ? w->txtACServerNAME->text() : w->txtServerNAME->text();
        w->SendCommand(QStringLiteral("Say \"%1 is joining the server via ^4%2 ^7%3\"")
                           .arg(CommandValue::InQuotes(name), QLatin1String(App::ShortName),
                                QLatin1String(App::Version)));
        modDoEvent::WaitSeconds(1);
        if (!w) return;
    }

    QString privatePassword;
    if (askPrivate) {
        w->txtConsoleCommands.clear();
        w->SendCommand(QStringLiteral("sv_privatePassword"));
        modDoEvent::WaitSeconds(1);
        if (!w) return;
        privatePassword = PrivatePasswordFromReply(w->txtConsoleCommands);
    }

    const Client* client = ClientOf(w->Tag);
    if (!client) return;

    JoinInput input;
    input.drawFps = drawFps;
    input.lagMeter = lagMeter;
    if (passRcon && !limited) input.rconPassword = w->txtServerRCON->text();
    input.address = limited ? w->txtACServerIP->text() + u':' + w->txtACServerPORT->text()
                            : w->txtServerIP->text() + u':' + w->txtServerPORT->text();
    input.password = w->imgSO_TypeTag.isEmpty() ? privatePassword : w->imgSO_TypeTag;
    if (!Passable(input.password)) {
        // Both passwords come from the server: one that would end the value
        // and start a command of its own stays behind.
        input.password.clear();
        emit w->messageBarRequested(
            QStringLiteral("Join password not passed"),
            QStringLiteral("The server's password holds characters that cannot be passed to the game."),
            false);
    }

    const QString folder = Text(*client->folder);
    StartWindowsProgram(folder + QLatin1String(client->executable), JoinArguments(*client, input), folder);
}

} // namespace GameLaunch
