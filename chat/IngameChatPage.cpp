#include "chat/IngameChatPage.h"

#include "chat/ChatLaunch.h"
#include "chat/ChatLog.h"
#include "chat/ChatSettingsTable.h"
#include "chat/ChatletProcess.h"
#include "chat/frmSettingsIngameChat.h"
#include "core/Games.h"
#include "core/Preferences.h"
#include "core/TimeText.h"
#include "core/modDoEvent.h"
#include "core/modFormControls.h"
#include "core/modGeneral.h"
#include "core/modSaveLoadText.h"
#include "platform/App.h"
#include "platform/Database.h"
#include "platform/Prompt.h"
#include "platform/ScrollbackText.h"
#include "platform/Sound.h"
#include "platform/UdpSocket.h"
#include "server/ServerWindows.h"
#include "server/WindowContext.h"
#include "server/connection/jobs/Announcement.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/BoundedText.h"
#include "server/connection/rcon/CommandValue.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSubTabs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <utility>

namespace {

// How much of the end of chatlet's log and taken log is searched for the
// record that says why it stopped.
constexpr qint64 kStopRecordTail = 64 * 1024;
// The message bar's title when the chat stopped by itself.
constexpr const char* kStoppedTitle = "Ingame Chat stopped";
// The chat databases a launch makes in the Chat folder when missing.
constexpr const char* kChatDatabases[] = {"PlayerWarns.mdb", "CAList.mdb", "IC.mdb"};

QString chatFile(const QString& folder, const char* name) {
    return folder + QLatin1Char('/') + QLatin1String(name);
}

// The last bytes of a file, at most limit of them; none when it cannot be read.
QByteArray fileTail(const QString& path, qint64 limit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    if (file.size() > limit) file.seek(file.size() - limit);
    return file.read(limit);
}

} // namespace

IngameChatPage::IngameChatPage(ServerConnection* connection, WindowContext* window)
    : connection_(connection), window_(window), chatlet_(new ChatletProcess(this)) {
    using modFormControls::Named;
    setObjectName(QStringLiteral("tcpIngameChat"));
    auto* v = new QVBoxLayout(this);
    txtIngameChat = Named(new QPlainTextEdit, "txtIngameChat");
    txtIngameChat->setReadOnly(true);
    txtIngameChat->setMaximumBlockCount(ChatLog::ScrollbackLines);
    v->addWidget(txtIngameChat, 1);
    cbCommunicationSay = Named(new QComboBox, "cbCommunicationSay");
    cbCommunicationSay->setEditable(true);
    cbCommunicationSay->setInsertPolicy(QComboBox::NoInsert);
    v->addWidget(cbCommunicationSay);
    auto* h = new QHBoxLayout;
    cmdIngameChatClear = Named(new QPushButton(QStringLiteral("Clear")), "cmdIngameChatClear");
    cmdCommunicationAdd = Named(new QPushButton(QStringLiteral("Add")), "cmdCommunicationAdd");
    cmdCommunicationSend = Named(new QPushButton(QStringLiteral("Send")), "cmdCommunicationSend");
    h->addWidget(cmdIngameChatClear);
    h->addStretch(1);
    h->addWidget(cmdCommunicationAdd);
    h->addWidget(cmdCommunicationSend);
    v->addLayout(h);
    tmrIngameChat.setInterval(500);
    connect(&tmrIngameChat, &QTimer::timeout, this, &IngameChatPage::tmrIngameChat_Timer);
    // A client that dies leaves no monitor running over it.
    connect(chatlet_, &ChatletProcess::ended, this, &IngameChatPage::chatletEnded);
    connect(chatlet_, &ChatletProcess::started, this, &IngameChatPage::clientStarted);
    connect(chatlet_, &ChatletProcess::startFailed, this, &IngameChatPage::clientFailed);
    // Warnings and kicks that wait long for their turn say so, once a run.
    connect(connection, &ServerConnection::actionsWaiting, this, [this](int count) {
        if (count <= 0) {
            waitingTold_ = false;
            return;
        }
        if (std::exchange(waitingTold_, true)) return;
        AppendToPage(QLatin1Char('[') + TimeText::Now() +
                     QStringLiteral("]  -->WAITING: %1 warnings, answers, kicks or bans wait for the server, "
                                    "which takes one rcon command a second. None is dropped.")
                         .arg(count));
    });

    // The chat settings dialogs bound to this window follow the chat as it
    // starts and stops.
    connect(this, &IngameChatPage::ChatRunningChanged, this,
            [this] { frmSettingsIngameChat::ChatRunningChanged(this); });
    connect(txtIngameChat, &QPlainTextEdit::textChanged, this, &IngameChatPage::txtIngameChat_Change);
    connect(cmdIngameChatClear, &QPushButton::clicked, txtIngameChat, &QPlainTextEdit::clear);
    // A message goes as it was typed.
    cbCommunicationSay->setCompleter(nullptr);
    connect(cbCommunicationSay, &QComboBox::editTextChanged, this,
            [this](const QString& text) { cmdCommunicationSend->setEnabled(!text.isEmpty()); });
    connect(cbCommunicationSay->lineEdit(), &QLineEdit::returnPressed, this,
            &IngameChatPage::cbCommunicationSay_Enter);
    connect(cmdCommunicationSend, &QPushButton::clicked, this, &IngameChatPage::cmdCommunicationSend_Click);
    cmdIngameChatClear->setEnabled(false);
    cmdCommunicationSend->setEnabled(false);
}

IngameChatPage::~IngameChatPage() {
    // Its launch and its kicks and bans end while the page is whole; they
    // keep what went out but write nothing to it.
    closing_ = true;
    RconAction::CancelAllOf(this);
    chatlet_->Stop();
}

QString IngameChatPage::ChatFolder() const {
    const QString profile = window_->ProfileFolder();
    return profile.isEmpty() ? QString() : profile + QStringLiteral("/Chat");
}

// ---- The stop -----------------------------------------------------------------

void IngameChatPage::CHATLETShutDown() {
    if (launch_) launch_->Withdraw();
    StopChat();
}

void IngameChatPage::StopChat() {
    chatlet_->Stop();
    chatletPort_ = 0;
    lastStopRecord_.clear();
    tmrIngameChat.stop();
    emit chatStateChanged(false);
    emit ChatRunningChanged(false);
    const QString folder = ChatFolder();
    intake_.Reset();
    if (folder.isEmpty()) return;
    QFile::remove(chatFile(folder, ChatLaunch::LogFileName));
    QFile::remove(chatFile(folder, ChatLogIntake::TakenFileName));
    // The option file holds the UCON password; it lives no longer than its client.
    QFile::remove(chatFile(folder, ChatLaunch::OptionFileName));
}

std::optional<quint16> IngameChatPage::ChatletPort() const {
    if (!chatlet_->Running() || chatletPort_ == 0) return std::nullopt;
    return chatletPort_;
}

QString IngameChatPage::stopRecord() const {
    const QString folder = ChatFolder();
    if (!folder.isEmpty()) {
        // The taken log holds the older records, the log the newer ones.
        const QByteArray log = fileTail(chatFile(folder, ChatLogIntake::TakenFileName), kStopRecordTail) +
                               '\n' + fileTail(chatFile(folder, ChatLaunch::LogFileName), kStopRecordTail);
        if (const auto record = ChatLaunch::StopRecord(log)) return *record;
    }
    return lastStopRecord_;
}

void IngameChatPage::chatletEnded(int exitCode) {
    QPointer<IngameChatPage> self(this);
    // Read before the stop deletes the log.
    QString reason = stopRecord();
    if (reason.isEmpty()) reason = QStringLiteral("chatlet ended (exit code %1).").arg(exitCode);
    CHATLETShutDown();
    if (self) emit messageBarRequested(QLatin1String(kStoppedTitle), reason, false);
}

// ---- The launch -----------------------------------------------------------------

void IngameChatPage::IngameChatCheck() {
    // A second launch during the steps of the first would leave the first
    // one's client without its window; without a connection nothing at all
    // happens.
    if (launch_ || !connection_->Connected()) return;
    iUconRetry = 0;
    ChatLaunchAction::Window& side = *this;
    launch_ = new ChatLaunchAction(*connection_, this, side);
    connect(launch_, &RconAction::ended, this, &IngameChatPage::launchEnded);
    launch_->Start();
}

void IngameChatPage::launchEnded() {
    if (!launch_) return;
    if (const std::optional<QString> ip = launch_->OwnIP()) sOwnIP = *ip;
    iUconRetry = launch_->Retries();
    // The launch talked to the server quietly: the console stays as the
    // admin left it, but for the one line that names what a cut-off launch
    // did not send.
    launch_ = nullptr;
}

ChatLaunch::Situation IngameChatPage::LaunchSituation() const {
    const QString profile = window_->ProfileFolder();
    ChatLaunch::Situation situation{
        .state = {.connected = connection_->Connected(),
                  .antiCheat = connection_->AntiCheat(),
                  .enabled = Preferences::Number(Preferences::IngameChatEnabled, profile),
                  .chatRight = connection_->Rights().ckAC_IC,
                  .running = tmrIngameChat.isActive()},
        .storedIP = Preferences::Text(Preferences::IngameChatIP, profile),
        .storedPort = Preferences::Text(Preferences::IngameChatPort, profile),
        .looksUp = looksUpOwnIP(),
        .portHolder = {}};
    if (const auto port = ChatLaunch::ChatPort(situation.storedPort))
        if (const ServerWindow holder = chatPortHolder(*port))
            situation.portHolder = holder.Connection()->ProfileName();
    return situation;
}

void IngameChatPage::SwitchChatOff() {
    Preferences::Write(Preferences::IngameChatEnabled, QStringLiteral("0"), window_->ProfileFolder());
}

void IngameChatPage::OpenChatSettings(ChatLaunch::Mark mark) {
    using Mark = frmSettingsIngameChat::Mark;
    frmSettingsIngameChat::Open(ServerWindows::Of(connection_),
                                mark == ChatLaunch::Mark::PortInUse        ? Mark::PortInUse
                                : mark == ChatLaunch::Mark::MissingPort    ? Mark::MissingPort
                                : mark == ChatLaunch::Mark::MissingAddress ? Mark::MissingAddress
                                                                           : Mark::MissingAddressAndPort);
}

void IngameChatPage::StartClient(const ChatLaunch::Client& client) {
    sOwnIP = client.ownIP;
    lastStopRecord_.clear();
    const QString folder = ChatFolder();
    prepareChatFolder(folder);
    intake_.Reset();
    QFile::remove(chatFile(folder, ChatLaunch::LogFileName));
    QFile::remove(chatFile(folder, ChatLogIntake::TakenFileName));
    QFile::remove(chatFile(folder, ChatLaunch::OptionFileName));
    // Owner-only from the start: it holds the UCON password.
    modSaveLoadText::AppendText(
        ChatLaunch::OptionFile(connection_->UDPClient->RemoteHostIP(), connection_->UDPClient->RemotePort,
                               client.ownIP, client.chatPort, client.login, client.password),
        chatFile(folder, ChatLaunch::OptionFileName), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    clientPort_ = client.chatPort.toUShort();
    const bool watched = std::exchange(bIngameChatDebug, false);
    // It runs from where it was installed; what it writes goes into the
    // profile's Chat folder, its working folder.
    chatlet_->Start(App::Chatlet(), folder, QLatin1String(ChatLaunch::OptionFileName), watched, this);
}

void IngameChatPage::clientStarted() {
    if (!launch_ || !launch_->AwaitsClient()) {
        // Its launch has ended meanwhile: no monitor runs over it.
        StopChat();
        return;
    }
    chatletPort_ = clientPort_;
    launch_->ClientAnswered(true, {});
}

void IngameChatPage::clientFailed(const QString& why) {
    if (launch_) launch_->ClientAnswered(false, why);
}

void IngameChatPage::RunMonitor() {
    QPointer<IngameChatPage> self(this);
    LoadICSettings();
    if (!self) return;
    tmrIngameChat.start();
    emit chatStateChanged(true);
    emit ChatRunningChanged(true);
}

void IngameChatPage::TellNotStarted(const QString& text, bool onPage) {
    if (onPage) AppendToPage(text + QStringLiteral("\r\n"));
    emit messageBarRequested(QLatin1String(kStoppedTitle), text, false);
}

void IngameChatPage::LaunchReplied(const QString& text) {
    BoundedText::Append(launchReplies_, text);
}

ServerWindow IngameChatPage::chatPortHolder(const QString& chatPort) const {
    if (chatPort.isEmpty()) return {};
    const quint16 port = chatPort.toUShort();
    for (const ServerWindow& other : ServerWindows::All()) {
        const IngameChatTab* chat = other.Context()->Features().chat;
        if (other.Connection() != connection_ && chat && chat->ChatletPort() == port) return other;
    }
    return {};
}

bool IngameChatPage::looksUpOwnIP() const {
    // A missing or unreadable setting means the lookup.
    const auto automatic = Preferences::Number(Preferences::AutoRetrieveIP);
    return !automatic || *automatic == 1;
}

void IngameChatPage::prepareChatFolder(const QString& folder) {
    QDir().mkpath(folder);
    // The copy of the client an earlier version ran from here goes.
    QFile::remove(chatFile(folder, ChatLaunch::ClientFile));
    for (const char* database : kChatDatabases) {
        const QString target = chatFile(folder, database);
        if (!modGeneral::FileExists(target))
            Database::CreateFromTemplate(QStringLiteral("Chat/") + QLatin1String(database), target);
    }
    WordRules::UpgradeWarnNames(chatFile(folder, "PlayerWarns.mdb"));
}

// ---- The chat rules ----------------------------------------------------------------

void IngameChatPage::LoadICSettings() {
    const AdminRights& rights = connection_->Rights();
    ChatRules::Load(*this, window_->ProfileFolder(),
                    {.ckAC_IC_BW_Warn = rights.ckAC_IC_BW_Warn,
                     .ckAC_IC_BW_Kick = rights.ckAC_IC_BW_Kick,
                     .ckAC_IC_BW_Ban = rights.ckAC_IC_BW_Ban,
                     .ckAC_IC_AD_Warn = rights.ckAC_IC_AD_Warn,
                     .ckAC_IC_AD_Kick = rights.ckAC_IC_AD_Kick,
                     .ckAC_IC_AD_Ban = rights.ckAC_IC_AD_Ban,
                     .ckAC_IC_CallAdmin = rights.ckAC_IC_CallAdmin});
    QPointer<IngameChatPage> self(this);
    CheckICLoggingEnabled();
    if (self) LoadICAdvertisingMessages();
}

void IngameChatPage::CheckICLoggingEnabled() {
    if (iICLogs != 1 || connection_->ProfileName().isEmpty()) return;
    ChatRules::BeginDay(ChatRules::ChatLogPath(connection_->ProfileName()),
                        QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
}

void IngameChatPage::LoadICAdvertisingMessages() {
    ChatRules::LoadAdvertisingMessages(*this, window_->ProfileFolder());
}

void IngameChatPage::StartIngameChat() {}

// ---- The tick ------------------------------------------------------------------------

void IngameChatPage::tmrIngameChat_Timer() {
    // No tick starts while one runs (its look at the server's players
    // included).
    if (tick_) return;
    QByteArray taken = intake_.Take(ChatFolder());
    if (taken.isEmpty()) return;
    // Why chatlet stops may be taken before its end is seen.
    if (const auto record = ChatLaunch::StopRecord(taken)) lastStopRecord_ = *record;
    ChatMonitorTick::Page& side = *this;
    tick_ = std::make_shared<ChatMonitorTick>(side, *this, std::move(taken));
    // A tick that ends in its first turn is let go only once Start returned.
    const std::shared_ptr<ChatMonitorTick> tick = tick_;
    tick->Start();
}

const ChatRuleSettings& IngameChatPage::Rules() const {
    return *this;
}

ServerConnection& IngameChatPage::Connection() const {
    return *connection_;
}

ConsolePage* IngameChatPage::Console() const {
    return window_->Features().console;
}

QString IngameChatPage::ProfileFolder() const {
    return window_->ProfileFolder();
}

bool IngameChatPage::SendCommand(const QString& command, RconLane lane) {
    return sendCommand(command, lane);
}

void IngameChatPage::WritePage(const QStringList& lines) {
    writePage(lines);
}

bool IngameChatPage::Closing() const {
    return closing_;
}

void IngameChatPage::TickEnded(bool historyWritten) {
    tick_.reset();
    QPointer<IngameChatPage> self(this);
    if (historyWritten) emit chatHistoryWritten();
    if (self) emit tickEnded();
}

void IngameChatPage::RaiseAlert(const QString& player, const QString& message) {
    QPointer<IngameChatPage> self(this);
    emit activateRequested();
    emit balloonRequested(15, ChatReplies::CallAdminTitle(), ChatReplies::CallAdminText(player, message), 1);
    if (!self) return;
    // Read at every alert: a change in the settings counts at once.
    const QString profile = window_->ProfileFolder();
    if (Preferences::IsOn(Preferences::IngameChatCallAdminAfformationEnable, profile)) {
        sendCommand(ChatReplies::Affirmation(
                        player, Preferences::Text(Preferences::IngameChatCallAdminAfformation, profile),
                        connection_->AdminName(), iICNoProductTag == 1),
                    RconLane::Notice);
        if (!self) return;
    }
    if (Preferences::IsOn(Preferences::IngameChatCallAdminSoundEnable, profile))
        Sound::Play(Preferences::Text(Preferences::IngameChatCallAdminSound, profile));
    else
        Sound::Beep();
    if (Preferences::IsOn(Preferences::IngameChatCallAdminNudgeEnable, profile)) emit nudgeRequested();
}

void IngameChatPage::WriteIngameChatHistory(const QString& sType, const QString& sPlayer,
                                            const QString& sKickedFor, const QString& sWarnings) {
    const auto row = ChatTables::Moderation(sType, sPlayer, sKickedFor, sWarnings);
    if (!row) return;
    if (tick_) {
        tick_->AddModerationRow(*row);
        return;
    }
    ChatTables::Store(ChatTables::LoggingFile(window_->ProfileFolder()),
                      {.chatLog = {}, .moderation = {*row}});
    emit chatHistoryWritten();
}

// ---- The chat page -------------------------------------------------------------------

void IngameChatPage::AppendToPage(const QString& text) {
    if (tick_) {
        tick_->AddLine(text);
        return;
    }
    writePage({text});
}

void IngameChatPage::writePage(const QStringList& lines) {
    if (lines.isEmpty()) return;
    const ChatLog::PageWrite write =
        ChatLog::PlanPageWrite(txtIngameChat->document()->characterCount() - 1, lines,
                               Preferences::IsOn(Preferences::IngameChatClear, window_->ProfileFolder()));
    if (write.emptyFirst) {
        txtIngameChat->setPlainText(write.text);
        return;
    }
    QTextCursor cursor(txtIngameChat->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(write.text);
    ScrollbackText::Trim(txtIngameChat, ChatLog::ScrollbackChars, ChatLog::ScrollbackLines);
}

void IngameChatPage::txtIngameChat_Change() {
    const bool clearRule = Preferences::IsOn(Preferences::IngameChatClear, window_->ProfileFolder());
    txtIngameChat->moveCursor(QTextCursor::End);
    // characterCount() counts the document's closing paragraph too.
    if (clearRule && txtIngameChat->document()->characterCount() - 1 > ChatLog::PageLimit) {
        txtIngameChat->clear();
        return; // the clear comes back here with an empty page
    }
    cmdIngameChatClear->setEnabled(!txtIngameChat->document()->isEmpty());
}

// ---- The say box ---------------------------------------------------------------------

void IngameChatPage::cmdCommunicationSend_Click() {
    sendSay();
}

void IngameChatPage::cbCommunicationSay_Enter() {
    sendSay();
}

void IngameChatPage::sendSay() {
    const bool untagged = Preferences::IsOn(Preferences::IngameMessOnSend);
    const QString message = cbCommunicationSay->currentText();
    if (message.isEmpty()) return;
    const QString admin = connection_->AdminName();
    AppendToPage(QLatin1Char('[') + TimeText::Now() + QStringLiteral("] ") +
                 Announcement::Text(Announcement::Form::Tag) + QLatin1Char('[') + admin +
                 QStringLiteral("]: ") + message);
    const QString said =
        untagged ? message : Announcement::Text(Announcement::Form::AdminLead, message, admin);
    const QString command = QStringLiteral("Say \"") + CommandValue::InQuotes(said) + QLatin1Char('"');
    sendCommand(command);
    modFormControls::AddToHistory(cbCommunicationSay, message);
    cbCommunicationSay->setEditText(QString());
    cbCommunicationSay->setFocus();
}

bool IngameChatPage::sendCommand(const QString& command, RconLane lane) {
    // Whether it is on its way: it has not ended at once (not connected,
    // refused), or it ended with a reply or the server's silence.
    return !connection_->SendCommand(command, lane)->EndedUnsent();
}
