// Connecting a server window: the window's side of the connect process
// (which ConnectProcess steps), the checks that turn the server's answers
// into window state, and the resets of a disconnect, a lost connection and
// the window's close.
#include "server/frmMainSub.h"

#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/NumberBox.h"
#include "core/Preferences.h"
#include "core/modGeneral.h"
#include "core/modMultiLanguage.h"
#include "platform/App.h"
#include "platform/ImageLists.h"
#include "platform/Prompt.h"
#include "platform/UdpSocket.h"
#include "server/connection/ConnectProcess.h"
#include "server/connection/ServerConnection.h"
#include "server/connection/ServerState.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSubTabs.h"
#include "server/logger/LoggerPage.h"
#include "server/messaging/NextMapNoticeSender.h"
#include "server/overview/ServerOverview.h"
#include "server/players/AutoScreenshots.h"
#include "server/players/PlayerlistPage.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Names the question a server left unanswered, and the other rcon client
// that may keep it busy (the old engines drop what comes too soon after
// anyone's datagram), rather than only blaming the address.
QString silentOn(const QString& question, bool heardBefore) {
    return QStringLiteral("did not answer \"") + question + QLatin1Char('"') +
           (heardBefore ? QStringLiteral(" though it answered before") : QString()) +
           QStringLiteral(
               ". Another rcon client (an admin bot) may be using the server: try again, or ask its "
               "owner to slow it down.");
}

} // namespace

void frmMainSub::ShowStatus(const QString& text) {
    connection->ShowStatusText(text);
    emit paneTextChanged(0, text);
}

// ---- ConnectServer ----------------------------------------------------------

void frmMainSub::ConnectServer() {
    emit messageBarHideRequested();
    if (!connection->Profile().adminControl) {
        // What the connect will use: the profile's fields, as the connection
        // keeps them.
        QString missing;
        const struct {
            QString value;
            const char* line;
        } fields[] = {{connection->ServerAddress(), " -Server IP Address"},
                      {connection->ServerPortText(), " -Server Port"},
                      {connection->RconPassword(), " -Server Rconpassword"},
                      {connection->Profile().name, " -Name"}};
        for (const auto& f : fields)
            if (f.value.isEmpty()) missing += kCrLf + QLatin1String(f.line);
        if (!missing.isEmpty()) {
            Prompt::MsgBox(QStringLiteral("You forgot to fill in this field(s):") + missing,
                           Prompt::Buttons::Ok, Prompt::Icon::Critical,
                           QStringLiteral("Forgotten fields..."));
            return;
        }
        if (!NumberBox::IsPort(connection->ServerPortText())) {
            Prompt::MsgBox(NumberBox::PortRefusal(QStringLiteral("server")), Prompt::Buttons::Ok,
                           Prompt::Icon::Critical, QString::fromLatin1(App::ProductName));
            return;
        }
    }
    // Cleared first: what a change of address leaves unsent is named below,
    // after what was named before and not yet read on a connected window.
    consolePage->ClearConsole();
    connection->RetellNotSent(false);
    // Off until the connect completes, told to the plan of the server it ran on.
    consolePage->StopConsoleStatus();
    connection->OpenSockets();
    pbConnectProcess->show();
    pbConnectProcess->setEnabled(true);
    ShowStatus(WindowText("ConnectMessageConnect"));
    // A connect asked for while one runs starts over from the first step;
    // an answer to the one before belongs to no step of this one.
    ++connectRun_;
    connectAsking_ = connectUnanswered_ = connectHeard_ = false;
    connectSilentOn_.clear();
    connectReply_.clear();
    connectProcess_->Start({.profileGame = connection->Profile().game,
                            .accessCheck = connection->Profile().adminControl &&
                                           connection->Profile().fileId != QLatin1String("none"),
                            .fileId = connection->Profile().fileId,
                            .rankedState = connection->Ranked(),
                            .antiCheatState = connection->AntiCheat()});
    pbConnectProcess->setValue(0);
    connection->ConnectStarted();
    txtIngameChat->clear();
    pbConnectRetryCount->setValue(0);
}

// ---- The tick -----------------------------------------------------------------

void frmMainSub::tmrConnectProcess_Timer() {
    // While the server's name is looked up the connect waits, tick after
    // tick; the window goes on meanwhile. A name that is not found leaves the
    // socket closed, and the connect then fails as for a silent server.
    if (connection->UDPClient->Resolving()) return;
    // The answer (or the silence) of the question on its way is not in yet;
    // a step that shows a box or waits lets the ticks in, which wait for it.
    if (connectAsking_ || connectStepping_ || !connectProcess_->Running()) return;
    QPointer<frmMainSub> self(this);
    connectStepping_ = true;
    const QList<ConnectProcess::Action> actions = std::exchange(connectUnanswered_, false)
                                                      ? connectProcess_->Unanswered()
                                                      : connectProcess_->Tick(connectReply_);
    if (connectProcess_->Running()) {
        pbConnectProcess->setValue(qBound(0, connectProcess_->Step(), 12));
        pbConnectRetryCount->setValue(connectProcess_->Retries());
    }
    for (const ConnectProcess::Action& action : actions) {
        applyConnectAction(action);
        if (!self) return;
    }
    connectStepping_ = false;
    Form_Resize();
    emit stateChanged();
}

void frmMainSub::applyConnectAction(const ConnectProcess::Action& action) {
    using Kind = ConnectProcess::Action::Kind;
    switch (action.kind) {
    case Kind::Status:
        ShowStatus(WindowText(action.text));
        break;
    case Kind::Query:
        SendForConnection(action.text);
        break;
    case Kind::Resend:
        SendForConnection(action.text, true);
        break;
    case Kind::DetectGame:
        DetectGame(action.text);
        break;
    case Kind::Ranked:
        SetRankedStatus(action.text);
        break;
    case Kind::Public:
    case Kind::Protected:
        SetPasswordState(action.kind == Kind::Public, action.text);
        break;
    case Kind::Vac:
        SetVacState(action.text);
        break;
    case Kind::AntiCheat:
        SetAntiCheatState(action.text);
        break;
    case Kind::PunkBuster:
        SetPunkBusterState(action.text);
        break;
    case Kind::StatusQuery:
        connection->SendStatusQuery();
        break;
    case Kind::AutoScreenshots:
        autoScreenshots->bPB_AutoSS = action.flag;
        break;
    case Kind::Failed:
        connectFailedFor(action.failure);
        break;
    case Kind::Completed:
        completeConnection();
        break;
    }
}

void frmMainSub::stopConnectProcess(bool connected) {
    connectProcess_->Stop();
    ++connectRun_;
    connectAsking_ = connectUnanswered_ = false;
    pbConnectProcess->hide();
    pbConnectProcess->setEnabled(false);
    pbConnectProcess->setValue(0);
    connection->ConnectEnded(connected);
}

void frmMainSub::completeConnection() {
    if (connection->Game() == Games::kNotConnected) {
        // The console works, but nothing that needs the game does: say so
        // instead of a plain "Connected" beside "Not connected!".
        connectionStatus_ = QStringLiteral("Connected, game not recognised: ") + unrecognisedGame_;
        overview->ShowGame(connectionStatus_);
    }
    ShowStatus(connectionStatus_);
    txtConsole->clear();
    // What did not go since the last connect is read here, once more.
    connection->RetellNotSent(true);
    // What was asked while the connect ran goes now, before the refreshes.
    stopConnectProcess(true);
    if (Preferences::IsOn(Preferences::ConsoleStatus))
        consolePage->tmrConsoleStatus.start();
    else
        consolePage->StopConsoleStatus();
    DialogRegistry::CloseDialogsOfOtherGames(connection->Game());

    const Games::Game& game = Games::ByCode(connection->Game());
    if (&game != &Games::NotConnected()) {
        const QString address = connection->UDPClient->RemoteHostIP() + QLatin1Char(':') +
                                QString::number(connection->UDPClient->RemotePort);
        QString antiCheat;
        switch (connection->AntiCheat()) {
        case AntiCheatState::Off:
            antiCheat = game.valveAntiCheat ? "Valve Anti-Cheat is turned OFF" : "Punkbuster is turned OFF";
            break;
        case AntiCheatState::On:
            antiCheat = game.valveAntiCheat ? "Valve Anti-Cheat is turned ON" : "Punkbuster is turned ON";
            break;
        case AntiCheatState::NotAvailable:
            antiCheat = QStringLiteral("No Anti-Cheat system available for this game.");
            break;
        case AntiCheatState::Unknown:
            break;
        }
        const QString text =
            QStringLiteral("Connected to ") + address + kCrLf + QStringLiteral("Game: ") +
            QLatin1String(game.longName) + kCrLf +
            (connection->GamePassword().isEmpty() ? QStringLiteral("This server is PUBLIC")
                                                  : QStringLiteral("This server is PRIVATE")) +
            kCrLf + antiCheat;
        emit balloonRequested(15, QStringLiteral("%1 %2 [%3]").arg(App::ProductName, App::Version, address),
                              text, 1);
    }
    emit messageBarHideRequested();
    if (Preferences::IsOn(Preferences::NextMapNotify, ProfileFolder())) nextMapNotice->StartNextMapNotice(8);

    if (connection->Connected() && ckPlayerlistPRefresh->isChecked())
        playerlistPage->ckPlayerlistPRefresh_Click();
    if (connection->Connected() && ckPlayerlistPBRefresh->isChecked() && !ckPlayerlistPRefresh->isChecked()) {
        playerlistPage->ckPlayerlistPBRefresh_Click();
    } else {
        Preferences::Write(Preferences::PBRefreshEnabled, QStringLiteral("0"), ProfileFolder());
        const QSignalBlocker quiet(ckPlayerlistPBRefresh);
        ckPlayerlistPBRefresh->setChecked(false);
    }
    if (game.chatOnConnect) ingameChatPage->IngameChatCheck();
}

void frmMainSub::connectFailedFor(ConnectProcess::Failure failure) {
    const QString ip = connection->UDPClient->RemoteHostIP();
    const QString port = QString::number(connection->UDPClient->RemotePort);
    const QString caption = windowTitle();
    const QString error = WindowText("ConnectionError");
    switch (failure) {
    case ConnectProcess::Failure::NotResponding: {
        // A game known from its profile is not asked which game it runs: a
        // silence is on one of its own questions, named as the others name theirs.
        const QString text = connection->ServerAddress() + QLatin1Char(':') + connection->ServerPortText() +
                             QStringLiteral(" did not respond properly");
        ConnectFailed(text, error, error,
                      text + QStringLiteral(": it ") +
                          silentOn(connectProcess_->Asked(), connectHeard_ && !connectSilentOn_.isEmpty()));
        break;
    }
    case ConnectProcess::Failure::NoAnswer:
        if (connectHeard_ && !connectSilentOn_.isEmpty()) {
            // The server answered other questions: it is up, and the address
            // is right; it dropped this one however often it was asked.
            ConnectFailed(WindowText("CantConnect"), error, error,
                          caption + QStringLiteral(" [") + connection->UDPClient->RemoteHost +
                              QLatin1Char(':') + port + QStringLiteral("] ") +
                              silentOn(connectSilentOn_, true));
            break;
        }
        ConnectFailed(WindowText("CantConnect"), error, error,
                      caption + QStringLiteral(" [") + connection->UDPClient->RemoteHost + QLatin1Char(':') +
                          port + QStringLiteral("] ") + WindowText("CantConnectBox"));
        break;
    case ConnectProcess::Failure::WrongPassword:
        ConnectFailed(WindowText("Wrongpass") + QStringLiteral(": ") + caption + QStringLiteral(" [") + ip +
                          QLatin1Char(':') + port + QStringLiteral("] "),
                      error, error,
                      WindowText("WrongpassBox") + QLatin1Char(' ') + ip + QLatin1Char(':') + port +
                          QStringLiteral(". ") + WindowText("WrongpassBox2"));
        break;
    case ConnectProcess::Failure::NoPassword: {
        const QString text = ip + QLatin1Char(':') + port + QLatin1Char(' ') + WindowText("HasNoPassSet");
        ConnectFailed(text, error, error, text);
        break;
    }
    case ConnectProcess::Failure::AccessDenied:
        DenyAdminControlAccess();
        break;
    }
}

void frmMainSub::ConnectFailed(const QString& statusText, const QString& statusDetail,
                               const QString& errorTitle, const QString& errorText) {
    ShowStatus(statusText);
    connection->ShowStatusIcon(StatusBarIcon::NotConnected);
    connectionStatus_ = statusDetail + QLatin1Char(' ');
    emit activateRequested();
    connection->UDPClient->Close();
    connection->Recognise(Games::kNotConnected);
    emit messageBarRequested(errorTitle, errorText, false);
    ShowStatus(connectionStatus_);
    // Cleared first: what was typed during the connect is named as not sent.
    txtConsole->clear();
    connection->RetellNotSent(false);
    stopConnectProcess();
    // Nothing of what the connect found so far is true any more.
    showOverviewNotConnected();
    emit stateChanged();
}

// ---- The checks --------------------------------------------------------------

void frmMainSub::DetectGame(const QString& value) {
    // The first game whose answer equals the value wins; anything else is
    // no game. The ribbon and the tray follow the game from the window.
    const Games::Game& game = Games::ByGameName(value);
    connection->Recognise(QLatin1String(game.code));
    unrecognisedGame_ = &game == &Games::NotConnected() ? value : QString();
    setWindowIcon(ImageLists::Icon(QLatin1String(game.icon)));
    // A game recognised by its profile has no overview name of its own yet.
    if (game.knownByProfile) overview->ShowGame(QLatin1String(game.longName));
    if (!game.chatTab) ts1->setTabVisible(1, false);
    if (!game.pbHistoryTabs) {
        historyPage->tsHistory->setTabVisible(1, false);
        historyPage->tsHistory->setTabVisible(2, false);
        consolePage->cmdSystemInfo->hide();
    }
}

void frmMainSub::SetRankedStatus(const QString& value) {
    const auto v = modGeneral::ReadNumber(value, modGeneral::Rounding::WholeOnly);
    if (!v) return;
    const RankedState ranked = RankedFromNumber(*v);
    const char* caption = ranked == RankedState::Unranked ? "[UNRANKED]"
                          : ranked == RankedState::Ranked ? "[RANKED]"
                                                          : "[UNKNOWN]";
    overview->ShowRanked(QLatin1String(caption));
    connection->FoundRanked(ranked);
}

void frmMainSub::DenyAdminControlAccess() {
    // The process has stopped, so that nothing goes on while the box is
    // open; the window is left as a failed connect leaves it.
    stopConnectProcess();
    connection->UDPClient->Close();
    connection->UDPQueries->Close();
    connection->Recognise(Games::kNotConnected);
    showOverviewNotConnected();
    emit stateChanged();
    ShowStatus(QStringLiteral("Admin Control denied!"));
    txtConsole->clear();
    connection->RetellNotSent(false);
    connection->ShowStatusIcon(StatusBarIcon::NotConnected);
    QPointer<frmMainSub> self(this);
    raise();
    Prompt::MsgBox(
        QStringLiteral("You do not have access to this server anymore. Ask the headadmin if you don't "
                       "know what this is about."),
        Prompt::Buttons::Ok, Prompt::Icon::Critical, QString::fromLatin1(App::ProductName));
    if (self) Form_Resize();
}

void frmMainSub::SetPasswordState(bool isPublic, const QString& value) {
    const QString ip = connection->UDPClient->RemoteHostIP();
    const QString port = QString::number(connection->UDPClient->RemotePort);
    connection->FoundGamePassword(value);
    if (isPublic) {
        connection->ShowStatusIcon(StatusBarIcon::Public);
        connectionStatus_ = WindowText("ConnectedWith") + QLatin1Char(' ') + windowTitle() +
                            QStringLiteral(" [") + ip + QLatin1Char(':') + port + QLatin1Char(']');
        overview->ShowServerType(true);
        return;
    }
    connection->ShowStatusIcon(StatusBarIcon::Private);
    connectionStatus_ = WindowText("ConnectedWith") + QStringLiteral(": ") + ip + QLatin1Char(':') + port;
    overview->ShowServerType(false);
}

void frmMainSub::noPunkBusterList() {
    playerlistPage->tsPlayerlist->setCurrentIndex(0);
    playerlistPage->tsPlayerlist->setTabVisible(1, false);
    historyPage->tsHistory->setCurrentIndex(0);
    historyPage->tsHistory->setTabVisible(1, false);
    historyPage->tsHistory->setTabVisible(2, false);
    loggerPage->ckPlayerLoggerLogPB->setEnabled(false);
    loggerPage->ckPlayerLoggerLogIngameChat->setEnabled(false);
    Preferences::Write(Preferences::IngameChatEnabled, QStringLiteral("0"), ProfileFolder());
    if (QWidget* pb = DialogRegistry::Find("frmDialogPunkbuster"); pb && pb->isVisible())
        DialogRegistry::Close("frmDialogPunkbuster");
}

void frmMainSub::SetVacState(const QString& value) {
    const bool on = value == QLatin1String("1");
    overview->ShowAntiCheat(on,
                            on ? QStringLiteral("VAC is running") : QStringLiteral("VAC is not running!"));
    noPunkBusterList();
    connection->FoundAntiCheat(on ? AntiCheatState::On : AntiCheatState::Off);
}

void frmMainSub::SetAntiCheatState(const QString& value) {
    const bool on = value == QLatin1String("1");
    const bool na = value == QLatin1String("2");
    overview->ShowAntiCheat(on, on   ? QStringLiteral("Anti-Cheat is running")
                                : na ? QStringLiteral("Anti-Cheat is not applicable!")
                                     : QStringLiteral("Anti-Cheat is not running!"));
    noPunkBusterList();
    connection->FoundAntiCheat(on   ? AntiCheatState::On
                               : na ? AntiCheatState::NotAvailable
                                    : AntiCheatState::Off);
}

void frmMainSub::SetPunkBusterState(const QString& value) {
    const std::optional<AntiCheatState> state = AntiCheatFromValue(value);
    if (state == AntiCheatState::On) {
        overview->ShowAntiCheat(true, QStringLiteral("Punkbuster is running"));
        playerlistPage->tsPlayerlist->setTabVisible(1, true);
        loggerPage->ckPlayerLoggerLogPB->setEnabled(true);
        loggerPage->ckPlayerLoggerLogIngameChat->setEnabled(true);
        // The chat's launch waits for the connect's end (completeConnection):
        // its registration must reach PunkBuster, which it cannot while the
        // connect's own questions hold the server.
        connection->FoundAntiCheat(AntiCheatState::On);
    } else if (state == AntiCheatState::Off) {
        overview->ShowAntiCheat(false, QStringLiteral("Punkbuster is not running!"));
        playerlistPage->tsPlayerlist->setCurrentIndex(0);
        playerlistPage->tsPlayerlist->setTabVisible(1, false);
        loggerPage->ckPlayerLoggerLogPB->setEnabled(false);
        loggerPage->ckPlayerLoggerLogIngameChat->setEnabled(false);
        if (QWidget* pb = DialogRegistry::Find("frmDialogPunkbuster"); pb && pb->isVisible())
            DialogRegistry::Close("frmDialogPunkbuster");
        connection->FoundAntiCheat(AntiCheatState::Off);
    }
}

// ---- Disconnect, connection loss, close ----------------------------------------

void frmMainSub::resetConnection(bool lost) {
    // Cleared first: what waited to be sent is named below as not sent,
    // after what was named before and not yet read (a command the closed
    // port of a lost server refused).
    txtConsole->clear();
    connection->RetellNotSent(false);
    // What was asked of this server and has not left ends with the
    // conversation, also what waited for a connect under way.
    connection->EndConversation();
    // A disconnect during the connect never ends in "Connected to ...".
    stopConnectProcess();
    pbConnectRetryCount->setValue(0);
    playerlistPage->StopRefresh();
    // The player logger idles by itself while the console socket is closed.

    QString lostText, notConnected;
    if (lost) {
        lostText = modMultiLanguage::Text("StatusMessages", "Disconnect", "Connection lost with");
        notConnected = modMultiLanguage::Text("StatusMessages", "NotConnectedError2", "Not connected!");
    }
    // The address in use: an Admin Control window has none in the profile
    // fields. A window that never had one (a failed open) says only that it
    // is not connected.
    const QString address =
        connection->ServerAddress().isEmpty() && connection->ServerPortText().isEmpty()
            ? QString()
            : connection->ServerAddress() + QLatin1Char(':') + connection->ServerPortText();
    const QString socketAddress = connection->UDPClient->RemoteHostIP() + QLatin1Char(':') +
                                  QString::number(connection->UDPClient->RemotePort);

    const QString status =
        address.isEmpty()
            ? modMultiLanguage::Text("StatusMessages", "NotConnectedSB", "Not connected to the server!")
            : (lost ? lostText : WindowText("Disconnect")) + QLatin1Char(' ') + address;
    emit paneTextChanged(0, status);
    overview->StopPingMeter();
    showOverviewNotConnected();
    overview->ShowGame(lost ? notConnected : WindowText("NotConnected"));
    if (!lost) {
        overview->ShowRanked(QString());
        connection->FoundRanked(RankedState::None);
    }
    // Without a server nothing says how many play: not known until a fresh read.
    overview->ShowPlayers(lost ? QStringLiteral("Players: n/a")
                               : WindowText("Players") + QStringLiteral(": ") +
                                     WindowText("NotApplicableShort"));
    connection->ShowStatusText(
        lost || address.isEmpty() ? status : WindowText("Disconnect") + QLatin1Char(' ') + socketAddress);
    connection->ShowStatusIcon(StatusBarIcon::Error);
    connection->CloseOnDisconnect();
    nextMapNotice->Stop();
    if (!lost) autoScreenshots->bPB_AutoSS = false;
    connection->Recognise(Games::kNotConnected);
    consolePage->StopConsoleStatus();
    ingameChatPage->CHATLETShutDown();
    Form_Resize();
    emit stateChanged();
    if (lost)
        emit messageBarRequested(WindowText("ConnectionError"),
                                 address + QStringLiteral(" does not respond!"), false);
}

void frmMainSub::DisconnectServer() {
    resetConnection(false);
}

void frmMainSub::ConnectionLost() {
    // A closed port before the connect finished: it never connected, so
    // there is no connection to lose.
    if (connection->Connecting()) {
        connectFailedFor(ConnectProcess::Failure::NoAnswer);
        return;
    }
    resetConnection(true);
}

void frmMainSub::closeEvent(QCloseEvent* event) {
    DisconnectServer();
    ingameChatPage->CHATLETShutDown();
    connection->UDPQueries->Close();
    event->accept();
}
