// Connecting a server window: the step machine of connect queries, the
// checks that turn their answers into window state, and the resets of a
// disconnect, a lost connection and the window's close.
#include "server/frmMainSub.h"

#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/Preferences.h"
#include "core/modMultiLanguage.h"
#include "platform/App.h"
#include "platform/ImageLists.h"
#include "platform/Prompt.h"
#include "platform/UdpSocket.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool noAnswer(const QString& buffer) {
    return buffer.isEmpty() || buffer == kCrLf;
}

bool readInt(const QString& text, int* v) {
    bool ok = false;
    *v = text.trimmed().toInt(&ok);
    return ok;
}

} // namespace

bool frmMainSub::VariableValue(const QString& reply, QString* value) {
    const QStringList pieces = reply.split(QLatin1Char('"'));
    if (pieces.size() < 4) return false;
    *value = pieces[3];
    return true;
}

void frmMainSub::ShowStatus(const QString& text) {
    lblStatusBar = text;
    emit paneTextChanged(0, text);
}

// ---- ConnectServer ----------------------------------------------------------

void frmMainSub::ConnectServer() {
    emit messageBarHideRequested();
    if (ckACEnabled != 1) {
        QString missing;
        const struct {
            QLineEdit* field;
            const char* line;
        } fields[] = {{txtServerIP, " -Server IP Address"},
                      {txtServerPORT, " -Server Port"},
                      {txtServerRCON, " -Server Rconpassword"},
                      {txtServerNAME, " -Name"}};
        for (const auto& f : fields)
            if (f.field->text().isEmpty()) missing += kCrLf + QLatin1String(f.line);
        if (!missing.isEmpty()) {
            Prompt::MsgBox(QStringLiteral("You forgot to fill in this field(s):") + missing,
                           Prompt::Buttons::Ok, Prompt::Icon::Critical,
                           QStringLiteral("Forgotten fields..."));
            return;
        }
    }
    openConnectionSockets();
    pbConnectProcess->show();
    pbConnectProcess->setEnabled(true);
    // A connect asked for while one runs starts over from the first step.
    pbConnectProcess->setValue(0);
    txtConsole->clear();
    txtConsoleCommands.clear();
    ckColorNames = true;
    tmrConsoleStatus.stop();
    ShowStatus(WindowText("ConnectMessageConnect"));
    accessAskedAgain_ = false;
    tmrConnectProcess.start();
    setTray("mnuTrayPunkbuster", true);
    txtIngameChat->clear();
    pbConnectRetryCount->setValue(0);
}

void frmMainSub::openConnectionSockets() {
    bool ok = false;
    const uint port = ServerPortText().trimmed().toUInt(&ok);
    for (UdpSocket* s : {UDPClient, UDPPlayerlist, UDPPlayerLogger}) {
        s->Close();
        s->RemoteHost = ServerAddress();
        s->RemotePort = ok && port <= 65535 ? quint16(port) : 0;
        s->Connect();
    }
}

// ---- The step machine --------------------------------------------------------

void frmMainSub::tmrConnectProcess_Timer() {
    QPointer<frmMainSub> self(this);
    int step = pbConnectProcess->value() + 1;
    auto set = [&](int v) {
        step = v;
        pbConnectProcess->setValue(qBound(0, v, 12));
    };
    set(step);
    const Games::Game& profileGame = Games::ByCode(lblGameTag);
    const bool cod7 = profileGame.knownByProfile;
    const bool cod6 = profileGame.antiCheat == Games::AntiCheat::NotApplicable;
    const bool accessCheck = ckACEnabled == 1 && txtFileID != QLatin1String("none");
    auto value = [this](QString* v) { return VariableValue(txtConsoleCommands, v); };
    auto query = [this](const QString& command) {
        txtConsoleCommands.clear();
        SendForConnection(command);
    };

    if (step == 1) set(2);
    if (step == 2) {
        ShowStatus(WindowText("ConnectMessageServerCheck"));
        query(cod7 ? QStringLiteral("sv_ranked") : QStringLiteral("gamename"));
    }
    if (step == 3) {
        QString v;
        bool failed = false;
        if (cod7) {
            if (noAnswer(txtConsoleCommands)) {
                if (pbConnectRetryCount->value() == 2) {
                    const QString text = txtServerIP->text() + QLatin1Char(':') + txtServerPORT->text() +
                                         QStringLiteral(" did not respond properly");
                    ConnectFailed(text, WindowText("ConnectionError"), WindowText("ConnectionError"), text);
                    failed = true;
                } else {
                    SendForConnection(QStringLiteral("sv_ranked"));
                    set(0);
                    pbConnectRetryCount->setValue(pbConnectRetryCount->value() + 1);
                }
            }
            if (!failed) {
                if (value(&v)) SetRankedStatus(v);
                DetectGame(QLatin1String(profileGame.gamename));
            }
        } else if (value(&v)) {
            DetectGame(v);
        }
        if (failed || !self) return;
        if (!accessCheck) {
            if (lblCurrentRankedStatusTag == QLatin1String("2")) {
                CheckPasswordReply(QString());
                SetVacState(QStringLiteral("1"));
                SendSilentData();
                set(step + 7);
            } else {
                set(step + 2);
            }
        }
    }
    if (step == 4) {
        ShowStatus(WindowText("ConnectMessageAccessCheck"));
        query(QStringLiteral("codvn_") + txtFileID);
    }
    if (step == 5 && accessCheck) {
        QString v;
        if (noAnswer(txtConsoleCommands) && !accessAskedAgain_) {
            // A lost datagram must not skip the owner's switch-off: ask once more.
            accessAskedAgain_ = true;
            set(3);
        } else if (value(&v)) {
            CheckAdminControlAccess(v);
            if (!self || !tmrConnectProcess.isActive()) return;
        }
    }
    if (step == 6) {
        ShowStatus(WindowText("ConnectMessageServerCheck"));
        query(QStringLiteral("g_password"));
    }
    if (step == 7) {
        QString v = txtConsoleCommands;
        value(&v);
        CheckPasswordReply(v);
        if (!self || !tmrConnectProcess.isActive()) return;
        step = pbConnectProcess->value();
    }
    if (step == 8) {
        if (cod6) {
            SetAntiCheatState(QStringLiteral("2"));
            set(10);
        } else {
            ShowStatus(WindowText("ConnectMessagePBCheck"));
            query(profileGame.antiCheat == Games::AntiCheat::Vac ? QStringLiteral("sv_vac")
                                                                 : QStringLiteral("sv_punkbuster"));
        }
    }
    if (step == 9) {
        QString v;
        if (value(&v)) {
            if (profileGame.antiCheat == Games::AntiCheat::Vac)
                SetVacState(v);
            else
                SetPunkBusterState(v);
        }
    }
    if (step == 10) {
        int state = 0;
        if (!readInt(imgSO_AntiCheatTag, &state) || state == 0)
            set(12);
        else
            query(QStringLiteral("PB_SV_AutoSs"));
    }
    if (step == 11) {
        int v = 0;
        const QStringList words = txtConsoleCommands.split(QLatin1Char(' '));
        bPB_AutoSS = words.size() > 4 && readInt(words[4], &v) && v == 1;
    }
    if (step == 12) completeConnection();
    if (self) Form_Resize();
}

void frmMainSub::stopConnectProcess() {
    tmrConnectProcess.stop();
    pbConnectProcess->hide();
    pbConnectProcess->setEnabled(false);
    pbConnectProcess->setValue(0);
    ckColorNames = false;
}

void frmMainSub::completeConnection() {
    ShowStatus(connectionStatus_);
    stopConnectProcess();
    txtConsole->clear();
    if (Preferences::IsOn(Preferences::ConsoleStatus))
        tmrConsoleStatus.start();
    else
        tmrConsoleStatus.stop();
    DialogRegistry::CloseDialogsOfOtherGames(Tag);

    if (Tag != QLatin1String("noco")) {
        const QString address =
            UDPClient->RemoteHostIP() + QLatin1Char(':') + QString::number(UDPClient->RemotePort);
        QString antiCheat;
        const Games::Game& game = Games::ByCode(Tag);
        const bool valve = game.valveAntiCheat;
        if (imgSO_AntiCheatTag == QLatin1String("0"))
            antiCheat = valve ? "Valve Anti-Cheat is turned OFF" : "Punkbuster is turned OFF";
        else if (imgSO_AntiCheatTag == QLatin1String("1"))
            antiCheat = valve ? "Valve Anti-Cheat is turned ON" : "Punkbuster is turned ON";
        else if (imgSO_AntiCheatTag == QLatin1String("2"))
            antiCheat = QStringLiteral("No Anti-Cheat system available for this game.");
        const QString text = QStringLiteral("Connected to ") + address + kCrLf + QStringLiteral("Game: ") +
                             QLatin1String(game.longName) + kCrLf +
                             (imgSO_TypeTag.isEmpty() ? QStringLiteral("This server is PUBLIC")
                                                      : QStringLiteral("This server is PRIVATE")) +
                             kCrLf + antiCheat;
        emit balloonRequested(15, QStringLiteral("%1 %2 [%3]").arg(App::ProductName, App::Version, address),
                              text, 1);
    }
    emit messageBarHideRequested();

    if (UDPPlayerlist->State() == 1 && ckPlayerlistPRefresh->isChecked()) ckPlayerlistPRefresh_Click();
    if (UDPPlayerlist->State() == 1 && ckPlayerlistPBRefresh->isChecked() &&
        !ckPlayerlistPRefresh->isChecked()) {
        ckPlayerlistPBRefresh_Click();
    } else {
        Preferences::Write(Preferences::PBRefreshEnabled, QStringLiteral("0"), ProfileFolder());
        const QSignalBlocker quiet(ckPlayerlistPBRefresh);
        ckPlayerlistPBRefresh->setChecked(false);
    }
    if (Games::ByCode(Tag).chatOnConnect) IngameChatCheck();
}

void frmMainSub::ConnectFailed(const QString& statusText, const QString& statusDetail,
                               const QString& errorTitle, const QString& errorText) {
    ShowStatus(statusText);
    lblStatusBarIcon = QStringLiteral("22020");
    connectionStatus_ = statusDetail + QLatin1Char(' ');
    emit activateRequested();
    UDPClient->Close();
    setTray("mnuTrayWarCenter", true);
    Tag = QStringLiteral("noco");
    emit messageBarRequested(errorTitle, errorText, false);
    ShowStatus(connectionStatus_);
    stopConnectProcess();
    txtConsole->clear();
}

// ---- The checks --------------------------------------------------------------

void frmMainSub::DetectGame(const QString& value) {
    if (value.isEmpty() || value == kCrLf) {
        if (pbConnectRetryCount->value() != 2) {
            pbConnectProcess->setValue(0);
            pbConnectRetryCount->setValue(pbConnectRetryCount->value() + 1);
        }
    }
    // The first game whose answer equals the value wins; anything else is
    // no game, and then every game's tray entry stays open.
    const Games::Game& game = Games::ByGameName(value);
    for (const Games::Game& g : Games::All())
        setTray(QLatin1String(g.trayEntry), game.trayEntry == nullptr || &g == &game);
    setTray("mnuTrayMapOptionsRestart", game.trayRestart);
    setTray("mnuTrayMapOptionsFastRestart", game.trayFastRestart);
    setTray("mnuTrayMapOptionsNext", game.trayNext);
    setTray("mnuTrayWarCenter", game.trayWarCenter);
    Tag = QLatin1String(game.code);
    setWindowIcon(ImageLists::Icon(QLatin1String(game.icon)));
    // A game recognised by its profile has no overview name of its own yet.
    if (game.knownByProfile) lblGame->setText(QLatin1String(game.longName));
    if (!game.chatTab) ts1->setTabVisible(1, false);
    if (!game.pbHistoryTabs) {
        tsHistory->setTabVisible(1, false);
        tsHistory->setTabVisible(2, false);
        cmdSystemInfo->hide();
    }
}

void frmMainSub::SetRankedStatus(const QString& value) {
    int v = 0;
    if (!readInt(value, &v)) return;
    const char* caption = v == 3 ? "[UNRANKED]" : v == 2 ? "[RANKED]" : "[UNKNOWN]";
    lblCurrentRankedStatus->setText(QLatin1String(caption));
    lblCurrentRankedStatusTag = v == 3   ? QStringLiteral("3")
                                : v == 2 ? QStringLiteral("2")
                                         : QStringLiteral("0");
}

void frmMainSub::CheckAdminControlAccess(const QString& value) {
    if (value != QLatin1String("0")) return;
    // Stop first, so that nothing goes on while the box is open, and leave
    // the window as a failed connect does.
    stopConnectProcess();
    UDPClient->Close();
    UDPPlayerlist->Close();
    UDPPlayerLogger->Close();
    Tag = QStringLiteral("noco");
    setWindowIcon(ImageLists::Icon("NOTCONNECTED"));
    ShowStatus(QStringLiteral("Admin Control denied!"));
    txtConsole->clear();
    lblStatusBarIcon = QStringLiteral("22020");
    QPointer<frmMainSub> self(this);
    raise();
    Prompt::MsgBox(
        QStringLiteral("You do not have access to this server anymore. Ask the headadmin if you don't "
                       "know what this is about."),
        Prompt::Buttons::Ok, Prompt::Icon::Critical, QString::fromLatin1(App::ProductName));
    if (self) Form_Resize();
}

void frmMainSub::CheckPasswordReply(const QString& value) {
    const QString ip = UDPClient->RemoteHostIP();
    const QString port = QString::number(UDPClient->RemotePort);
    const QString caption = windowTitle();
    if (noAnswer(txtConsoleCommands)) {
        if (pbConnectRetryCount->value() != 2) {
            pbConnectProcess->setValue(0);
            pbConnectRetryCount->setValue(pbConnectRetryCount->value() + 1);
        } else {
            ConnectFailed(WindowText("CantConnect"), WindowText("ConnectionError"),
                          WindowText("ConnectionError"),
                          caption + QStringLiteral(" [") + UDPClient->RemoteHost + QLatin1Char(':') + port +
                              QStringLiteral("] ") + WindowText("CantConnectBox"));
        }
        return;
    }
    // Every line of the reply counts: a refusal that came with another
    // datagram still fails the connect.
    bool wrongPassword = false, noPassword = false;
    const QStringList lines = txtConsoleCommands.split(kCrLf);
    for (const QString& line : lines) {
        if (line == QLatin1String("Bad rconpassword.") || line == QLatin1String("Invalid password."))
            wrongPassword = true;
        if (line == QLatin1String("No rconpassword set on the server.") ||
            line == QLatin1String("The server must set 'rcon_password' for clients to use 'rcon'."))
            noPassword = true;
    }
    if (wrongPassword) {
        ConnectFailed(WindowText("Wrongpass") + QStringLiteral(": ") + caption + QStringLiteral(" [") + ip +
                          QLatin1Char(':') + port + QStringLiteral("] "),
                      WindowText("ConnectionError"), WindowText("ConnectionError"),
                      WindowText("WrongpassBox") + QLatin1Char(' ') + ip + QLatin1Char(':') + port +
                          QStringLiteral(". ") + WindowText("WrongpassBox2"));
        return;
    }
    if (value == QLatin1String("^7") || value.isEmpty()) {
        lblStatusBarIcon = QStringLiteral("22021");
        connectionStatus_ = WindowText("ConnectedWith") + QLatin1Char(' ') + caption + QStringLiteral(" [") +
                            ip + QLatin1Char(':') + port + QLatin1Char(']');
        imgSO_Type->setPixmap(ImageLists::Overview("imgSO_Type_Pub"));
        imgSO_TypeTag = value;
        imgSO_Type->setToolTip(QStringLiteral("Server is public"));
        return;
    }
    if (noPassword) {
        const QString text = ip + QLatin1Char(':') + port + QLatin1Char(' ') + WindowText("HasNoPassSet");
        ConnectFailed(text, WindowText("ConnectionError"), WindowText("ConnectionError"), text);
        return;
    }
    lblStatusBarIcon = QStringLiteral("22022");
    connectionStatus_ = WindowText("ConnectedWith") + QStringLiteral(": ") + ip + QLatin1Char(':') + port;
    imgSO_Type->setPixmap(ImageLists::Overview("imgSO_Type_Pvt"));
    imgSO_TypeTag = value;
    imgSO_Type->setToolTip(QStringLiteral("Server is password protected"));
}

void frmMainSub::noPunkBusterList() {
    tsPlayerlist->setCurrentIndex(0);
    tsPlayerlist->setTabVisible(1, false);
    tsHistory->setCurrentIndex(0);
    tsHistory->setTabVisible(1, false);
    tsHistory->setTabVisible(2, false);
    ckPlayerLoggerLogPB->setEnabled(false);
    ckPlayerLoggerLogIngameChat->setEnabled(false);
    setTray("mnuTrayPunkbuster", false);
    Preferences::Write(Preferences::IngameChatEnabled, QStringLiteral("0"), ProfileFolder());
    if (QWidget* pb = DialogRegistry::Find("frmDialogPunkbuster"); pb && pb->isVisible())
        DialogRegistry::Close("frmDialogPunkbuster");
}

void frmMainSub::SetVacState(const QString& value) {
    const bool on = value == QLatin1String("1");
    imgSO_AntiCheat->setPixmap(ImageLists::Overview(on ? "imgSO_AV_True" : "imgSO_AV_False"));
    imgSO_AntiCheatTag = on ? QStringLiteral("1") : QStringLiteral("0");
    imgSO_AntiCheat->setToolTip(on ? QStringLiteral("VAC is running")
                                   : QStringLiteral("VAC is not running!"));
    noPunkBusterList();
}

void frmMainSub::SetAntiCheatState(const QString& value) {
    const bool on = value == QLatin1String("1");
    const bool na = value == QLatin1String("2");
    imgSO_AntiCheat->setPixmap(ImageLists::Overview(on ? "imgSO_AV_True" : "imgSO_AV_False"));
    imgSO_AntiCheatTag = on ? QStringLiteral("1") : na ? QStringLiteral("2") : QStringLiteral("0");
    imgSO_AntiCheat->setToolTip(on   ? QStringLiteral("Anti-Cheat is running")
                                : na ? QStringLiteral("Anti-Cheat is not applicable!")
                                     : QStringLiteral("Anti-Cheat is not running!"));
    noPunkBusterList();
}

void frmMainSub::SetPunkBusterState(const QString& value) {
    if (value == QLatin1String("1")) {
        imgSO_AntiCheat->setPixmap(ImageLists::Overview("imgSO_AV_True"));
        imgSO_AntiCheatTag = QStringLiteral("1");
        imgSO_AntiCheat->setToolTip(QStringLiteral("Punkbuster is running"));
        setTray("mnuTrayPunkbuster", true);
        tsPlayerlist->setTabVisible(1, true);
        ckPlayerLoggerLogPB->setEnabled(true);
        ckPlayerLoggerLogIngameChat->setEnabled(true);
        const auto enabled = Preferences::Number(Preferences::IngameChatEnabled, ProfileFolder());
        if (!enabled) return;
        if (!(ckAC_IC == 1 && *enabled == 0)) IngameChatCheck();
    } else if (value == QLatin1String("0")) {
        imgSO_AntiCheat->setPixmap(ImageLists::Overview("imgSO_AV_False"));
        imgSO_AntiCheatTag = QStringLiteral("0");
        imgSO_AntiCheat->setToolTip(QStringLiteral("Punkbuster is not running!"));
        setTray("mnuTrayPunkbuster", false);
        tsPlayerlist->setCurrentIndex(0);
        tsPlayerlist->setTabVisible(1, false);
        ckPlayerLoggerLogPB->setEnabled(false);
        ckPlayerLoggerLogIngameChat->setEnabled(false);
        if (QWidget* pb = DialogRegistry::Find("frmDialogPunkbuster"); pb && pb->isVisible())
            DialogRegistry::Close("frmDialogPunkbuster");
    }
}

// ---- Disconnect, connection loss, close ----------------------------------------

void frmMainSub::resetConnection(bool lost) {
    // A disconnect during the connect never ends in "Connected to ...".
    stopConnectProcess();
    pbConnectRetryCount->setValue(0);
    tmrPlayerlistPRefresh.stop();
    tmrPlayerlistPBRefresh.stop();
    tmrPlayerLoggerEnable.stop();

    QString lostText, notConnected;
    if (lost) {
        lostText = modMultiLanguage::Text("StatusMessages", "Disconnect", "Connection lost with");
        notConnected = modMultiLanguage::Text("StatusMessages", "NotConnectedError2", "Not connected!");
    }
    const QString profileAddress = txtServerIP->text() + QLatin1Char(':') + txtServerPORT->text();
    const QString acAddress = txtACServerIP->text() + QLatin1Char(':') + txtACServerPORT->text();
    const QString socketAddress =
        UDPClient->RemoteHostIP() + QLatin1Char(':') + QString::number(UDPClient->RemotePort);
    const QString address = lost && ckACEnabled == 1 ? acAddress : profileAddress;

    txtConsole->clear();
    const QString status = (lost ? lostText : WindowText("Disconnect")) + QLatin1Char(' ') + address;
    emit paneTextChanged(0, status);
    tmrPingMeter.stop();
    lblGame->setText(lost ? notConnected : WindowText("NotConnected"));
    if (!lost) {
        lblCurrentRankedStatus->clear();
        lblCurrentRankedStatusTag.clear();
    }
    imgSO_Type->setPixmap(ImageLists::Overview("imgSO_Type_Pub_Blank"));
    imgSO_AntiCheat->setPixmap(ImageLists::Overview("imgSO_AV_False"));
    imgSO_Mods->setPixmap(ImageLists::Overview("imgSO_Mods_False"));
    imgSO_Pure->setPixmap(ImageLists::Overview("imgSO_Pure_False"));
    for (QLabel* l : {imgSO_Type, imgSO_AntiCheat, imgSO_Mods, imgSO_Pure})
        l->setToolTip(QString());
    lblSOHostname->setText(QStringLiteral("..."));
    lblCurrentMapStatus->setText(QStringLiteral("..."));
    lblCurrentPlayersStatus->setText(lost ? QStringLiteral("Players: 0/0") : WindowText("Players") + ": 0/0");
    picMaps->setPixmap(ImageLists::Main("NOMAPPIC"));
    lblStatusBar = lost ? status : WindowText("Disconnect") + QLatin1Char(' ') + socketAddress;
    lblStatusBarIcon = QStringLiteral("ERROR");
    UDPClient->Close();
    UDPPlayerlist->Close();
    UDPNextMapNotify->Close();
    tmrNextMapNotify.stop();
    pbNextMapNotify->setValue(0);
    if (!lost) bPB_AutoSS = false;
    tmrServerOverview.stop();
    UDPSilentData->Close();
    tmrPingMeter.setInterval(1000);
    setTray("mnuTrayPunkbuster", true);
    setTray("mnuTrayWarCenter", true);
    Tag = QStringLiteral("noco");
    setWindowIcon(ImageLists::Icon("NOTCONNECTED"));
    tmrConsoleStatus.stop();
    CHATLETShutDown();
    Form_Resize();
    if (lost)
        emit messageBarRequested(WindowText("ConnectionError"),
                                 address + QStringLiteral(" does not respond!"), false);
}

void frmMainSub::DisconnectServer() {
    resetConnection(false);
}

void frmMainSub::ConnectionLost() {
    resetConnection(true);
}

void frmMainSub::closeEvent(QCloseEvent* event) {
    QPointer<frmMainSub> self(this);
    DisconnectServer();
    QCoreApplication::processEvents();
    if (!self) return;
    CHATLETShutDown();
    UDPPlayerLogger->Close();
    UDPIncidental->Close();
    event->accept();
}
