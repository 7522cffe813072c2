// Connecting a server window: the window's side of the connect (a
// ConnectJob), what it shows of the connect's findings and endings, and the
// resets of a disconnect, a lost connection and the window's close.
#include "server/frmMainSub.h"

#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/NumberBox.h"
#include "core/Preferences.h"
#include "core/modMultiLanguage.h"
#include "platform/App.h"
#include "platform/ImageLists.h"
#include "platform/Prompt.h"
#include "platform/UdpSocket.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/replies/ServerState.h"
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
    // A connect asked for while one runs starts over from the first step:
    // the one before ended with its conversation (OpenSockets).
    auto* job = new ConnectJob(*connection, this, *this,
                               {.profileGame = connection->Profile().game,
                                .accessCheck = connection->Profile().adminControl &&
                                               connection->Profile().fileId != QLatin1String("none"),
                                .fileId = connection->Profile().fileId,
                                .rankedState = connection->Ranked(),
                                .antiCheatState = connection->AntiCheat()});
    connectJob_ = job;
    connect(job, &RconAction::ended, this,
            [this, job](const RconAction::Result& result) { connectEnded(*job, result); });
    pbConnectProcess->setValue(0);
    connection->ConnectStarted();
    txtIngameChat->clear();
    pbConnectRetryCount->setValue(0);
    job->Start();
}

// ---- The connect's window side ----------------------------------------------------

void frmMainSub::ShowConnectCounters(int step, int retries) {
    pbConnectProcess->setValue(step);
    pbConnectRetryCount->setValue(retries);
}

void frmMainSub::ShowFound(const ConnectAction& found) {
    using Kind = ConnectAction::Kind;
    switch (found.kind) {
    case Kind::Status:
        ShowStatus(WindowText(found.text));
        break;
    case Kind::DetectGame:
        DetectGame(found.text);
        break;
    case Kind::Ranked:
        ShowRankedStatus();
        break;
    case Kind::Public:
    case Kind::Protected:
        SetPasswordState(found.kind == Kind::Public);
        break;
    case Kind::Vac:
        SetVacState(found.text);
        break;
    case Kind::AntiCheat:
        SetAntiCheatState(found.text);
        break;
    case Kind::PunkBuster:
        SetPunkBusterState(found.text);
        break;
    case Kind::AutoScreenshots:
        autoScreenshots->bPB_AutoSS = found.flag;
        break;
    case Kind::Query:
    case Kind::Resend:
    case Kind::StatusQuery:
    case Kind::Failed:
    case Kind::Completed:
        break;
    }
}

void frmMainSub::ConnectStepped() {
    Form_Resize();
    emit stateChanged();
}

void frmMainSub::connectEnded(const ConnectJob& job, const RconAction::Result& result) {
    std::optional<ConnectFailure> failure;
    switch (result.ending) {
    case RconAction::Ending::NotSent:
        // Cut off: what cut it off (a disconnect, the next connect, the
        // window's close) shows the window as it leaves it.
        return;
    case RconAction::Ending::Sent:
        completeConnection();
        break;
    case RconAction::Ending::NotConnected:
    case RconAction::Ending::Silent:
    case RconAction::Ending::Refused:
    case RconAction::Ending::Declined:
        // NotConnected: the window could not reach its server at all.
        failure = job.Failure().value_or(ConnectFailure::NoAnswer);
        connectFailedFor(*failure, job.SilentAfterAnswers(), job.Asked());
        break;
    }
    ConnectStepped();
    // Told last, from the event loop: nothing of the window waits for the box.
    if (failure == ConnectFailure::AccessDenied)
        QMetaObject::invokeMethod(this, &frmMainSub::DenyAdminControlAccess, Qt::QueuedConnection);
}

void frmMainSub::stopConnectProcess(bool connected) {
    if (connectJob_) connectJob_->Cancel();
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

void frmMainSub::connectFailedFor(ConnectFailure failure, const QString& silentAfter, const QString& asked) {
    const QString ip = connection->UDPClient->RemoteHostIP();
    const QString port = QString::number(connection->UDPClient->RemotePort);
    const QString caption = windowTitle();
    const QString error = WindowText("ConnectionError");
    switch (failure) {
    case ConnectFailure::NotResponding: {
        // A game known from its profile is not asked which game it runs: a
        // silence is on one of its own questions, named as the others name theirs.
        const QString text = connection->ServerAddress() + QLatin1Char(':') + connection->ServerPortText() +
                             QStringLiteral(" did not respond properly");
        ConnectFailed(text, error, error,
                      text + QStringLiteral(": it ") + silentOn(asked, !silentAfter.isEmpty()));
        break;
    }
    case ConnectFailure::NoAnswer:
        if (!silentAfter.isEmpty()) {
            // The server answered other questions: it is up, and the address
            // is right; it dropped this one however often it was asked.
            ConnectFailed(WindowText("CantConnect"), error, error,
                          caption + QStringLiteral(" [") + connection->UDPClient->RemoteHost +
                              QLatin1Char(':') + port + QStringLiteral("] ") + silentOn(silentAfter, true));
            break;
        }
        ConnectFailed(WindowText("CantConnect"), error, error,
                      caption + QStringLiteral(" [") + connection->UDPClient->RemoteHost + QLatin1Char(':') +
                          port + QStringLiteral("] ") + WindowText("CantConnectBox"));
        break;
    case ConnectFailure::WrongPassword:
        ConnectFailed(WindowText("Wrongpass") + QStringLiteral(": ") + caption + QStringLiteral(" [") + ip +
                          QLatin1Char(':') + port + QStringLiteral("] "),
                      error, error,
                      WindowText("WrongpassBox") + QLatin1Char(' ') + ip + QLatin1Char(':') + port +
                          QStringLiteral(". ") + WindowText("WrongpassBox2"));
        break;
    case ConnectFailure::NoPassword: {
        const QString text = ip + QLatin1Char(':') + port + QLatin1Char(' ') + WindowText("HasNoPassSet");
        ConnectFailed(text, error, error, text);
        break;
    }
    case ConnectFailure::AccessDenied:
        // The window is left as a failed connect leaves it; the box comes
        // once the connect's ending has been told (connectEnded).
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
    // The game the connect recognised (the ribbon and the tray follow it
    // from the window), or the answer that named none.
    const Games::Game& game = Games::ByCode(connection->Game());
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

void frmMainSub::ShowRankedStatus() {
    const RankedState ranked = connection->Ranked();
    const char* caption = ranked == RankedState::Unranked ? "[UNRANKED]"
                          : ranked == RankedState::Ranked ? "[RANKED]"
                                                          : "[UNKNOWN]";
    overview->ShowRanked(QLatin1String(caption));
}

void frmMainSub::DenyAdminControlAccess() {
    raise();
    Prompt::MsgBox(
        QStringLiteral("You do not have access to this server anymore. Ask the headadmin if you don't "
                       "know what this is about."),
        Prompt::Buttons::Ok, Prompt::Icon::Critical, QString::fromLatin1(App::ProductName));
}

void frmMainSub::SetPasswordState(bool isPublic) {
    const QString ip = connection->UDPClient->RemoteHostIP();
    const QString port = QString::number(connection->UDPClient->RemotePort);
    if (isPublic) {
        connectionStatus_ = WindowText("ConnectedWith") + QLatin1Char(' ') + windowTitle() +
                            QStringLiteral(" [") + ip + QLatin1Char(':') + port + QLatin1Char(']');
        overview->ShowServerType(true);
        return;
    }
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
}

void frmMainSub::SetAntiCheatState(const QString& value) {
    const bool on = value == QLatin1String("1");
    const bool na = value == QLatin1String("2");
    overview->ShowAntiCheat(on, on   ? QStringLiteral("Anti-Cheat is running")
                                : na ? QStringLiteral("Anti-Cheat is not applicable!")
                                     : QStringLiteral("Anti-Cheat is not running!"));
    noPunkBusterList();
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
    } else if (state == AntiCheatState::Off) {
        overview->ShowAntiCheat(false, QStringLiteral("Punkbuster is not running!"));
        playerlistPage->tsPlayerlist->setCurrentIndex(0);
        playerlistPage->tsPlayerlist->setTabVisible(1, false);
        loggerPage->ckPlayerLoggerLogPB->setEnabled(false);
        loggerPage->ckPlayerLoggerLogIngameChat->setEnabled(false);
        if (QWidget* pb = DialogRegistry::Find("frmDialogPunkbuster"); pb && pb->isVisible())
            DialogRegistry::Close("frmDialogPunkbuster");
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
        if (connectJob_ && connectJob_->Running())
            connectJob_->Lost();
        else
            connectFailedFor(ConnectFailure::NoAnswer);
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
