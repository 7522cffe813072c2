#include "chat/IngameChatPage.h"

#include "chat/ChatLaunch.h"
#include "chat/ChatLists.h"
#include "chat/ChatLog.h"
#include "chat/ChatSettingsTable.h"
#include "chat/ChatletProcess.h"
#include "chat/ServerNotices.h"
#include "chat/frmSettingsIngameChat.h"
#include "core/Games.h"
#include "core/Preferences.h"
#include "core/TimeText.h"
#include "core/WebServices.h"
#include "core/modDoEvent.h"
#include "core/modFormControls.h"
#include "core/modGeneral.h"
#include "core/modSaveLoadText.h"
#include "platform/App.h"
#include "platform/Database.h"
#include "platform/HttpFetch.h"
#include "platform/Prompt.h"
#include "platform/ScrollbackText.h"
#include "platform/Sound.h"
#include "platform/UdpSocket.h"
#include "server/ServerWindows.h"
#include "server/WindowContext.h"
#include "server/connection/Announcement.h"
#include "server/connection/CommandValue.h"
#include "server/connection/PlayerListReply.h"
#include "server/connection/ServerConnection.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSubTabs.h"
#include "server/players/NameProof.h"
#include "server/players/PlayerModeration.h"
#include "server/players/PlayerName.h"

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace {

// The IP-echo page answers within this time or counts as failed.
constexpr int kLookupTimeoutMs = 10000;
// How much of the end of chatlet's log and taken log is searched for the
// record that says why it stopped.
constexpr qint64 kStopRecordTail = 64 * 1024;
// The message bar's title when the chat stopped by itself.
constexpr const char* kStoppedTitle = "Ingame Chat stopped";
// The chat databases a launch makes in the Chat folder when missing.
constexpr const char* kChatDatabases[] = {"PlayerWarns.mdb", "CAList.mdb", "IC.mdb"};

// The end of a page line whose command did not go out.
constexpr const char* kNotSent = " (not sent)";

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

// A history row of the chat monitor; nothing when it lacks the type, the
// player or the word.
std::optional<ChatTables::ModerationRow> moderationRow(const QString& type, const QString& player,
                                                       const QString& kickedFor, const QString& warnings) {
    if (type.isEmpty() || player.isEmpty() || kickedFor.isEmpty()) return std::nullopt;
    return ChatTables::ModerationRow{.date = TimeText::Today(),
                                     .time = TimeText::Now(),
                                     .player = player,
                                     .kickedFor = kickedFor,
                                     .type = type,
                                     .warnings = warnings};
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
    chatlet_->Stop();
}

QString IngameChatPage::ChatFolder() const {
    const QString profile = window_->ProfileFolder();
    return profile.isEmpty() ? QString() : profile + QStringLiteral("/Chat");
}

// ---- The stop -----------------------------------------------------------------

void IngameChatPage::CHATLETShutDown() {
    ++stops_;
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
    // one's client without its window.
    if (launching_) return;
    QPointer<IngameChatPage> self(this);
    launching_ = true;
    iUconRetry = 0;
    // Every step of the launch goes to the server of this connect.
    launchConversation_ = connection_->Conversation();
    launch([self] {
        if (self) self->launching_ = false;
    });
}

bool IngameChatPage::goesOn(int stops) const {
    return connection_->Connected() && connection_->Current(launchConversation_) && stops == stops_;
}

void IngameChatPage::after(double seconds, int stops, const std::function<void(bool goesOn)>& next) {
    QPointer<IngameChatPage> self(this);
    modDoEvent::After(seconds, this, [self, stops, next] { next(self && self->goesOn(stops)); });
}

RconRequest IngameChatPage::launchRequest(const QString& command) {
    RconRequest r;
    r.command = command;
    r.conversation = launchConversation_;
    r.sender = AdminControl::Sender::Incidental;
    r.lane = RconLane::Notice;
    r.owner = this;
    return r;
}

void IngameChatPage::send(const QString& command) {
    QPointer<IngameChatPage> self(this);
    connection_->Ask(launchRequest(command), [self](const RconReply& reply) {
        if (self && reply.answered) ServerConnection::AppendBounded(self->launchReplies_, reply.text);
    });
}

void IngameChatPage::registered(const QString& command, int stops, const std::function<void(bool)>& next) {
    QPointer<IngameChatPage> self(this);
    connection_->Ask(launchRequest(command), [self, command, stops, next](const RconReply& reply) {
        if (!self) return;
        // A registration that could not go is named, also when the
        // connection went with it (a connect it waited for failed); an
        // answer after a stop or a disconnect ends the launch quietly.
        if (!self->goesOn(stops) && (reply.sent == RconSent::Yes || stops != self->stops_))
            return next(false);
        if (reply.answered) {
            ServerConnection::AppendBounded(self->launchReplies_, reply.text);
            return next(true);
        }
        // Named by its first word: the registration carries the UCON password.
        const QString name = command.section(QLatin1Char(' '), 0, 0);
        const QString reason =
            reply.sent == RconSent::Yes
                ? QStringLiteral("Ingame Chat was not started: the server did not answer %1.").arg(name)
            : reply.sent == RconSent::Refused
                ? QStringLiteral("Ingame Chat was not started: %1 is not allowed on this server.").arg(name)
                : QStringLiteral("Ingame Chat was not started: %1 could not be sent.").arg(name);
        self->CHATLETShutDown();
        if (self) self->AppendToPage(reason + QStringLiteral("\r\n"));
        if (self) emit self->messageBarRequested(QLatin1String(kStoppedTitle), reason, false);
        if (self) next(false);
    });
}

void IngameChatPage::launch(const std::function<void()>& ended) {
    using ChatLaunch::Course;
    const QString profile = window_->ProfileFolder();
    const Course course =
        ChatLaunch::Decide({.connected = connection_->Connected(),
                            .antiCheat = window_->AntiCheat(),
                            .enabled = Preferences::Number(Preferences::IngameChatEnabled, profile),
                            .chatRight = window_->Rights().ckAC_IC,
                            .running = tmrIngameChat.isActive()});
    const QString chatPort =
        ChatLaunch::ChatPort(Preferences::Text(Preferences::IngameChatPort, profile)).value_or(QString());
    switch (course) {
    case Course::Nothing:
        ended();
        return;
    case Course::NoPunkBuster:
        Preferences::Write(Preferences::IngameChatEnabled, QStringLiteral("0"), profile);
        Prompt::MsgBox(QStringLiteral("Your server is not running Punkbuster. Ingame Chat needs Punkbuster "
                                      "running on the server!"),
                       Prompt::Buttons::Ok, Prompt::Icon::Critical, App::ProductName);
        ended();
        return;
    case Course::Stop:
        CHATLETShutDown();
        launched(stops_, -1, ended);
        return;
    case Course::Keep:
        launched(stops_, -1, ended);
        return;
    case Course::Start: {
        QPointer<IngameChatPage> self(this);
        start(chatPort, [self, ended](bool started, int stops, qsizetype repliesFrom) {
            if (!started || !self) return ended();
            self->launched(stops, repliesFrom, ended);
        });
        return;
    }
    }
}

void IngameChatPage::launched(int stops, qsizetype repliesFrom, const std::function<void()>& ended) {
    QPointer<IngameChatPage> self(this);
    after(1, stops, [self, repliesFrom, ended](bool goes) {
        // Only a refusal of this run's own registration counts: an old one
        // would reconfigure PunkBuster on the live server again.
        if (goes && repliesFrom >= 0 &&
            ChatLaunch::Refused(self->launchReplies_.mid(qMin(repliesFrom, self->launchReplies_.size()))))
            return self->recover(ended);
        // The launch talked to the server on the incidental socket: nothing
        // of it reached the console, which stays as the admin left it.
        ended();
    });
}

void IngameChatPage::start(const QString& chatPort,
                           const std::function<void(bool started, int stops, qsizetype repliesFrom)>& then) {
    QPointer<IngameChatPage> self(this);
    int stops = stops_;
    auto fail = [then] { then(false, 0, -1); };
    // Two clients cannot bind one port: the second would only log that and
    // end, after registering with PunkBuster for nothing.
    if (const ServerWindow holder = chatPortHolder(chatPort)) {
        Prompt::MsgBox(
            QStringLiteral("Ingame Chat was not started: chat port %1 is already used by the Ingame "
                           "Chat of profile \"%2\". Choose another chat port for this profile.")
                .arg(chatPort, holder.Context()->ProfileName()),
            Prompt::Buttons::Ok, Prompt::Icon::Warning, QStringLiteral("Ingame Chat"));
        if (!self) return fail();
        frmSettingsIngameChat::Open(ServerWindows::Of(connection_), frmSettingsIngameChat::Mark::PortInUse);
        return fail();
    }
    lastStopRecord_.clear();
    findOwnIP([self, chatPort, stops, then](const QString& address) {
        if (self) self->startWithOwnIP(address, chatPort, stops, then);
    });
}

void IngameChatPage::startWithOwnIP(const QString& address, const QString& chatPort, int stops,
                                    const std::function<void(bool, int, qsizetype)>& then) {
    QPointer<IngameChatPage> self(this);
    auto fail = [then] { then(false, 0, -1); };
    sOwnIP = address;
    if (!self || !goesOn(stops)) return fail();
    if (sOwnIP == QLatin1String("none")) {
        CHATLETShutDown();
        if (!self) return fail();
        stops = stops_;
        sOwnIP.clear();
    }
    if (chatPort.isEmpty() || sOwnIP.isEmpty()) {
        // Named and marked: the field that is missing or wrong.
        const QString profile = window_->ProfileFolder();
        const bool ipUsable = !sOwnIP.isEmpty(), portUsable = !chatPort.isEmpty();
        Prompt::MsgBox(ChatLaunch::UnusableAddressText(
                           ipUsable, Preferences::Text(Preferences::IngameChatIP, profile), looksUpOwnIP(),
                           portUsable, Preferences::Text(Preferences::IngameChatPort, profile)),
                       Prompt::Buttons::Ok, Prompt::Icon::Information, QStringLiteral("Ingame Chat"));
        if (!self) return fail();
        CHATLETShutDown();
        using Mark = frmSettingsIngameChat::Mark;
        frmSettingsIngameChat::Open(ServerWindows::Of(connection_), ipUsable ? Mark::MissingPort
                                                                    : portUsable
                                                                        ? Mark::MissingAddress
                                                                        : Mark::MissingAddressAndPort);
        return fail();
    }

    const QString login = ChatLaunch::Login(sOwnIP, chatPort);
    const QString password = ChatLaunch::NewPassword();
    const qsizetype repliesFrom = launchReplies_.size();
    // The client logs in with what PunkBuster was told: without both
    // answers it would wait for chat that never comes. Each command goes
    // once the one before was answered, a second after it.
    const QString ownIP = sOwnIP;
    registered(QLatin1String(ChatLaunch::SessionLimitCommand), stops,
               [self, stops, fail, then, ownIP, chatPort, login, password, repliesFrom](bool answered) {
                   if (!answered || !self) return fail();
                   self->after(1, stops, [=](bool goes) {
                       if (!goes) return fail();
                       self->registered(
                           ChatLaunch::UconAddCommand(ownIP, login, password), stops, [=](bool added) {
                               if (!added || !self) return fail();
                               const bool started = self->startChatlet(chatPort, login, password, stops);
                               then(started, stops, repliesFrom);
                           });
                   });
               });
}

bool IngameChatPage::startChatlet(const QString& chatPort, const QString& login, const QString& password,
                                  int stops) {
    QPointer<IngameChatPage> self(this);
    const QString folder = ChatFolder();
    prepareChatFolder(folder);
    intake_.Reset();
    QFile::remove(chatFile(folder, ChatLaunch::LogFileName));
    QFile::remove(chatFile(folder, ChatLogIntake::TakenFileName));
    QFile::remove(chatFile(folder, ChatLaunch::OptionFileName));
    // Owner-only from the start: it holds the UCON password.
    modSaveLoadText::AppendText(
        ChatLaunch::OptionFile(connection_->UDPClient->RemoteHostIP(), connection_->UDPClient->RemotePort,
                               sOwnIP, chatPort, login, password),
        chatFile(folder, ChatLaunch::OptionFileName), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!self || !goesOn(stops)) return false;

    const bool watched = std::exchange(bIngameChatDebug, false);
    if (!chatlet_->Start(chatFile(folder, ChatLaunch::ClientFile), folder,
                         QLatin1String(ChatLaunch::OptionFileName), watched, this)) {
        // No client, no monitor; and no refusal to look for: nothing could
        // use a registration that worked.
        const QString reason = chatlet_->StartError();
        CHATLETShutDown();
        if (self)
            emit messageBarRequested(QLatin1String(kStoppedTitle),
                                     QStringLiteral("chatlet could not be started: ") + reason, false);
        return false;
    }
    chatletPort_ = chatPort.toUShort();
    LoadICSettings();
    if (!self || !goesOn(stops)) return false;
    tmrIngameChat.start();
    emit chatStateChanged(true);
    emit ChatRunningChanged(true);
    return true;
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

void IngameChatPage::findOwnIP(const std::function<void(const QString&)>& found) {
    if (!looksUpOwnIP()) {
        found(ChatLaunch::DottedIPv4(Preferences::Text(Preferences::IngameChatIP, window_->ProfileFolder()))
                  .value_or(QString()));
        return;
    }
    // Without a web host of its own the program asks a public service.
    const QUrl page = WebServices::Configured()
                          ? WebServices::Url(QStringLiteral("remoteip.php"))
                          : QUrl(QStringLiteral("http://%1/").arg(ChatSettings::PublicLookupHost()));
    HttpFetch::GetLater(page, kLookupTimeoutMs, this, [page, found](const HttpFetch::Result& answer) {
        if (answer.ok) {
            if (const auto ip = ChatLaunch::OwnIPFromAnswer(answer.body)) return found(*ip);
        }
        // An answer that is no address is a failed lookup: it would reach an
        // rcon command.
        const QString reason = answer.ok ? QStringLiteral("The answer is no IPv4 address") : answer.text;
        Prompt::MsgBox(QStringLiteral("Retrieving your IP failed. %1 might be offline!\r\n"
                                      "Try again later or retrieve your IP manually using the Ingame Chat "
                                      "settings window.\r\n\r\n%2: %3")
                           .arg(page.host(), QString::number(answer.code), reason),
                       Prompt::Buttons::Ok, Prompt::Icon::Critical, App::ProductName);
        found(QStringLiteral("none"));
    });
}

void IngameChatPage::prepareChatFolder(const QString& folder) {
    QDir().mkpath(folder);
    // The client is copied anew when the program brings a newer one.
    const QString shipped =
        App::File(QStringLiteral("Tempfiles/Chat/") + QLatin1String(ChatLaunch::ClientFile));
    const QString copy = chatFile(folder, ChatLaunch::ClientFile);
    const QFileInfo source(shipped), present(copy);
    if (source.isFile() && (!present.exists() || present.lastModified() < source.lastModified())) {
        QFile::remove(copy);
        if (QFile::copy(shipped, copy))
            QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::ReadOwner |
                                            QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    for (const char* database : kChatDatabases) {
        const QString target = chatFile(folder, database);
        if (!modGeneral::FileExists(target))
            Database::CreateFromTemplate(QStringLiteral("Chat/") + QLatin1String(database), target);
    }
    WordRules::UpgradeWarnNames(chatFile(folder, "PlayerWarns.mdb"));
}

void IngameChatPage::recover(const std::function<void()>& ended) {
    QPointer<IngameChatPage> self(this);
    const int stops = stops_;
    if (iUconRetry == 1) {
        // A second restart would not write the file either; the chat port
        // has nothing to do with it.
        CHATLETShutDown();
        Prompt::MsgBox(QStringLiteral("PunkBuster could not enable UCON on the server: its file pbucon.use "
                                      "could not be written. Ingame Chat stays off."),
                       Prompt::Buttons::Ok, Prompt::Icon::Critical, QStringLiteral("Ingame Chat"));
        ended();
        return;
    }
    iUconRetry = 1;

    send(QLatin1String(ChatLaunch::WriteConfigCommand));
    after(1, stops, [self, stops, ended](bool goes) {
        if (!goes) return ended();
        self->send(QLatin1String(ChatLaunch::RestartCommand));
        self->after(1, stops, [self, stops, ended](bool goes) {
            if (!goes) return ended();
            // PunkBuster is back once it answers again.
            self->launchReplies_.clear();
            self->askUconList(0, stops, ended);
        });
    });
}

void IngameChatPage::askUconList(int asked, int stops, const std::function<void()>& ended) {
    if (asked >= ChatLaunch::MaxUconListQueries || !launchReplies_.isEmpty()) {
        const bool answered = !launchReplies_.isEmpty();
        CHATLETShutDown();
        if (!answered) return ended();
        QPointer<IngameChatPage> self(this);
        after(1, stops_, [self, ended](bool goes) {
            if (!goes) return ended();
            self->launch(ended);
        });
        return;
    }
    send(QLatin1String(ChatLaunch::UconListCommand));
    QPointer<IngameChatPage> self(this);
    after(1, stops, [self, asked, stops, ended](bool goes) {
        if (!goes) return ended();
        self->askUconList(asked + 1, stops, ended);
    });
}

// ---- The chat rules ----------------------------------------------------------------

void IngameChatPage::LoadICSettings() {
    const AdminRights& rights = window_->Rights();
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
    if (iICLogs != 1 || window_->ProfileName().isEmpty()) return;
    ChatRules::BeginDay(ChatRules::ChatLogPath(window_->ProfileName()),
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
    if (ticking_) return;
    const QByteArray taken = intake_.Take(ChatFolder());
    if (taken.isEmpty()) return;
    // Why chatlet stops may be taken before its end is seen.
    if (const auto record = ChatLaunch::StopRecord(taken)) lastStopRecord_ = *record;
    QPointer<IngameChatPage> self(this);
    ticking_ = true;
    // The tick's commands reach the console in one write, not one per line,
    // before the page shows the tick's lines.
    auto consoleHold =
        std::make_shared<std::optional<ConsolePage::Hold>>(std::in_place, window_->Features().console);
    auto tick = std::make_shared<Tick>();
    tick->game = &Games::ByCode(connection_->Tag);
    // Its kicks and bans belong to the conversation its lines came in.
    tick->conversation = connection_->Conversation();
    const QString loggingFile = ChatTables::LoggingFile(window_->ProfileFolder());
    tick_ = tick.get();
    for (const QString& entry : ChatLog::EntryLines(ChatLog::RtfForm(taken))) {
        runEntry(*tick, entry);
        if (!self) break;
    }
    auto end = [self, tick, consoleHold, loggingFile] {
        // The rows and counts are kept also when the window closed during a stage.
        if (tick->warns) tick->warns->Commit();
        ChatTables::Store(loggingFile, tick->rows);
        if (!self) return;
        self->tick_ = nullptr;
        consoleHold->reset();
        self->writePage(tick->page);
        if (self && !tick->rows.moderation.isEmpty()) emit self->chatHistoryWritten();
        if (self) self->ticking_ = false;
    };
    if (!self) {
        end();
        return;
    }
    sendRemovals(tick, end);
}

void IngameChatPage::runEntry(Tick& tick, const QString& entryLine) {
    QPointer<IngameChatPage> self(this);
    tick.line = entryLine;
    tick.firstLine = entryLine;
    const auto chat = ChatLog::ReadChatLine(entryLine, *tick.game);
    // The server's team-name lines are neither shown nor checked.
    if (chat && !chat->teamNameNotice) {
        tick.line = chat->line;
        // One clock reading for the line shown and its row.
        const TimeText::LocalSecond now = TimeText::CurrentSecond();
        const QString time = TimeText::Of(now.time);
        tick.page.append(QLatin1Char('[') + time + QStringLiteral("] ") +
                         ChatLog::PageForm(chat->line, *tick.game));
        // A line with other separators than its game's form names nobody:
        // it is only shown.
        if (chat->playerLine) {
            tick.player = chat->player;
            tick.printedPlayer = chat->printedPlayer;
            tick.message = chat->message;
            tick.logName = tick.player;
            tick.logMessage = tick.message;
            if (iICLogs == 1 && !tick.logName.isEmpty() && !tick.logMessage.isEmpty())
                tick.rows.chatLog.append({.type = QStringLiteral("Chat"),
                                          .date = TimeText::DateOf(now.date),
                                          .time = time,
                                          .player = tick.logName,
                                          .action = tick.logMessage});
            if (iICStaticInfo == 1) answerInfoTriggers(tick);
            if (!self) return;
            if (iICCallAdmin == 1) alertAdmin(tick);
            if (!self) return;
            checkWords(tick);
            if (!self) return;
        }
    }
    noteServerEvents(tick);
}

void IngameChatPage::answerInfoTriggers(Tick& tick) {
    QPointer<IngameChatPage> self(this);
    // Only a message with "!" can name a trigger of the list.
    if (!tick.infoTriggers && tick.message.contains(QLatin1Char('!')))
        tick.infoTriggers = ChatLists::InfoTriggers(ChatFolder());
    const QList<ChatReplies::Reply> replies =
        ChatReplies::InfoAnswers(tick.message,
                                 {.time = TimeText::Now(),
                                  .admin = window_->AdminName(),
                                  .player = tick.player,
                                  .noProductTag = iICNoProductTag == 1},
                                 tick.infoTriggers.value_or(QList<ChatReplies::InfoTrigger>()));
    for (const ChatReplies::Reply& reply : replies) {
        // A refused answer still gets its note.
        if (!reply.command.isEmpty()) sendCommand(reply.command, RconLane::Notice);
        if (!self) return;
        if (!reply.note.isEmpty()) AppendToPage(reply.note);
    }
}

void IngameChatPage::alertAdmin(Tick& tick) {
    QPointer<IngameChatPage> self(this);
    if (!tick.callAdminWords) tick.callAdminWords = ChatLists::CallAdminWords(ChatFolder());
    const int alerts = ChatReplies::CallAdminAlerts(tick.message, *tick.callAdminWords);
    for (int i = 0; i < alerts && self; ++i)
        raiseAlert(tick);
}

void IngameChatPage::raiseAlert(const Tick& tick) {
    QPointer<IngameChatPage> self(this);
    emit activateRequested();
    emit balloonRequested(15, ChatReplies::CallAdminTitle(),
                          ChatReplies::CallAdminText(tick.player, tick.message), 1);
    if (!self) return;
    // Read at every alert: a change in the settings counts at once.
    const QString profile = window_->ProfileFolder();
    if (Preferences::IsOn(Preferences::IngameChatCallAdminAfformationEnable, profile)) {
        sendCommand(ChatReplies::Affirmation(
                        tick.player, Preferences::Text(Preferences::IngameChatCallAdminAfformation, profile),
                        window_->AdminName(), iICNoProductTag == 1),
                    RconLane::Notice);
        if (!self) return;
    }
    if (Preferences::IsOn(Preferences::IngameChatCallAdminSoundEnable, profile))
        Sound::Play(Preferences::Text(Preferences::IngameChatCallAdminSound, profile));
    else
        Sound::Beep();
    if (Preferences::IsOn(Preferences::IngameChatCallAdminNudgeEnable, profile)) emit nudgeRequested();
}

void IngameChatPage::checkWords(Tick& tick) {
    QPointer<IngameChatPage> self(this);
    if (tick.player.isEmpty() && tick.message.isEmpty()) return;
    // Made ready once for both lists.
    tick.wordLine = WordRules::Ready(tick.message);
    checkWordRule(tick, WordRules::Rule::BadWords,
                  {.warn = sICBadWordsWarn,
                   .kick = sICBadWordsKick,
                   .ban = sICBadWordsBan,
                   .warnBeforeKick = sICBadWordsWarnBeforeKick,
                   .amount = sICBadWordsWarnAmount});
    if (!self) return;
    checkWordRule(tick, WordRules::Rule::Advertising,
                  {.warn = sICAdvertisingWarn,
                   .kick = sICAdvertisingKick,
                   .ban = sICAdvertisingBan,
                   .warnBeforeKick = sICAdvertisingWarnBeforeKick,
                   .amount = sICAdvertisingWarnAmount});
}

void IngameChatPage::checkWordRule(Tick& tick, WordRules::Rule rule, const WordRules::Switches& switches) {
    using WordRules::Reaction;
    QPointer<IngameChatPage> self(this);
    std::optional<QList<WordRules::Pattern>>& words =
        rule == WordRules::Rule::BadWords ? tick.badWords : tick.advertisingWords;
    if (!words) words = WordRules::Words(App::File(QStringLiteral("ICList.mdb")), rule);
    std::optional<WordRules::SwitchReading>& reading =
        rule == WordRules::Rule::BadWords ? tick.badSwitches : tick.advertisingSwitches;
    if (!reading || reading->switches != switches) reading = WordRules::Read(switches);
    const QString& player = tick.player;
    const qint64 amount = reading->amount;
    for (const WordRules::Pattern& listed : std::as_const(*words)) {
        if (!WordRules::Matches(listed, tick.wordLine)) continue;
        const QString word = WordRules::ShownWord(rule, listed.listed);
        for (const Reaction reaction : std::as_const(reading->immediate)) {
            if (WordRules::Removes(reaction))
                decide(tick, {.rule = rule,
                              .reaction = reaction,
                              .player = player,
                              .word = word,
                              .amount = switches.amount,
                              .printedPlayer = tick.printedPlayer});
            else
                react(tick, rule, reaction, word, 0, switches.amount);
            if (!self) return;
        }
        if (!reading->counted) continue;
        if (!tick.warns)
            tick.warns = std::make_unique<WordRules::WarnRows>(chatFile(ChatFolder(), "PlayerWarns.mdb"));
        const QString today = TimeText::Today();
        const auto row = tick.warns->Find(rule, player);
        const auto counted = WordRules::Count(row, amount, reading->kick, reading->ban, today);
        if (!counted) continue;
        // Only what went out counts: a kick's or ban's change waits for its command.
        if (WordRules::Removes(counted->reaction))
            decide(tick, {.rule = rule,
                          .reaction = counted->reaction,
                          .player = player,
                          .word = word,
                          .amount = switches.amount,
                          .printedPlayer = tick.printedPlayer,
                          .k = counted->k,
                          .counted = counted,
                          .row = row,
                          .today = today});
        else if (react(tick, rule, counted->reaction, word, counted->k, switches.amount))
            tick.warns->Store(rule, player, *counted, row, today);
        if (!self) return;
    }
}

bool IngameChatPage::react(const Tick& tick, WordRules::Rule rule, WordRules::Reaction reaction,
                           const QString& word, qint64 k, const QString& amount) {
    QPointer<IngameChatPage> self(this);
    const QString& player = tick.player;
    const QString command = WordRules::SayCommand(rule, reaction, word, PlayerName::ForAnnouncement(player),
                                                  k, amount, iICNoProductTag == 1);
    const bool sent = !command.isEmpty() && sendCommand(command, RconLane::Notice);
    if (!self) return false;
    QString line = QLatin1Char('[') + TimeText::Now() + QStringLiteral("] ") +
                   WordRules::PageLine(rule, reaction, tick.player, word, k);
    if (!sent) line += QLatin1String(kNotSent);
    AppendToPage(line);
    if (sent) {
        const WordRules::HistoryRow history = WordRules::History(rule, reaction, k, amount);
        if (!history.type.isEmpty()) WriteIngameChatHistory(history.type, player, word, history.warnings);
    }
    return sent;
}

void IngameChatPage::decide(Tick& tick, Removal removal) {
    removal.pageLine = tick.page.size();
    tick.page.append(
        QLatin1Char('[') + TimeText::Now() + QStringLiteral("] ") +
        WordRules::PageLine(removal.rule, removal.reaction, removal.player, removal.word, removal.k));
    tick.removals.append(std::move(removal));
}

void IngameChatPage::sendRemovals(const std::shared_ptr<Tick>& tick, std::function<void()> ended) {
    using WordRules::Reaction;
    if (tick->removals.isEmpty()) {
        ended();
        return;
    }
    auto isBan = [tick](qsizetype i) {
        const Reaction r = tick->removals.at(i).reaction;
        return r == Reaction::ImmediateBan || r == Reaction::BanAtEnd;
    };
    // One of several: the first ban, else the first kick.
    auto choose = [isBan](QHash<QString, qsizetype>& chosen, const QString& key, qsizetype i) {
        const auto it = chosen.find(key);
        if (it == chosen.end())
            chosen.insert(key, i);
        else if (isBan(i) && !isBan(*it))
            *it = i;
    };

    // One command per player, and one per slot: two names that show the
    // same row are one player.
    QHash<QString, qsizetype> byPlayer;
    for (qsizetype i = 0; i < tick->removals.size(); ++i)
        choose(byPlayer, PlayerList::ComparableName(tick->removals.at(i).printedPlayer), i);
    QList<qsizetype> chosen(byPlayer.cbegin(), byPlayer.cend());
    std::sort(chosen.begin(), chosen.end()); // in the order decided

    // What went out, and the end of the chain: the rows and counts follow
    // what went out, also when the window went meanwhile (they belong to
    // the tick, not to the page); a window taken down before its server
    // told the chain anything ends it with what had gone by then.
    struct Chain {
        QList<bool> sent, resolved;
        qsizetype pending = 0;
        bool finished = false;
        QMetaObject::Connection gone;
        std::function<void()> ended;
    };
    auto chain = std::make_shared<Chain>();
    chain->sent = QList<bool>(tick->removals.size(), false);
    chain->resolved = chain->sent;
    chain->ended = std::move(ended);
    auto finish = [tick, chain] {
        if (std::exchange(chain->finished, true)) return;
        QObject::disconnect(chain->gone);
        for (qsizetype i = 0; i < tick->removals.size(); ++i) {
            const Removal& r = tick->removals.at(i);
            if (!chain->sent.at(i)) {
                tick->page[r.pageLine] += QLatin1String(kNotSent);
                continue;
            }
            const WordRules::HistoryRow history = WordRules::History(r.rule, r.reaction, r.k, r.amount);
            if (const auto row = moderationRow(history.type, r.player, r.word, history.warnings))
                tick->rows.moderation.append(*row);
            if (r.counted && tick->warns) tick->warns->Store(r.rule, r.player, *r.counted, r.row, r.today);
        }
        chain->ended();
    };
    chain->gone = connect(connection_, &QObject::destroyed, finish);

    // The tick's one look at the server's players, the PunkBuster list only
    // when a status that cuts names proves nothing alone for a name, in the
    // tick's conversation; then the commands, by slot.
    QPointer<IngameChatPage> self(this);
    const ServerWindow window = ServerWindows::Of(connection_);
    window_->Features().moderation->FreshLists(
        [tick, chosen](const NameProof::Lists& status) {
            return std::any_of(chosen.cbegin(), chosen.cend(), [&](qsizetype i) {
                return WordRules::SlotOf(tick->removals.at(i).printedPlayer, status).needsPunkBuster;
            });
        },
        [self, window, tick, chosen, choose, chain, finish](std::optional<NameProof::Lists> lists) {
            QHash<QString, qsizetype> bySlot;
            QHash<qsizetype, QString> slotOf;
            for (const qsizetype i : std::as_const(chosen)) {
                const std::optional<QString> slot =
                    lists ? WordRules::SlotOf(tick->removals.at(i).printedPlayer, *lists).slot : std::nullopt;
                if (!slot) {
                    // The server answered, but no one player on it is this one.
                    if (lists)
                        tick->page.append(
                            QLatin1Char('[') + TimeText::Now() + QStringLiteral("]  -->NOT IDENTIFIED: ") +
                            tick->removals.at(i).player +
                            QStringLiteral(" could not be identified among the server's players"));
                    continue;
                }
                slotOf.insert(i, *slot);
                choose(bySlot, *slot, i);
            }
            QList<qsizetype> going(bySlot.cbegin(), bySlot.cend());
            std::sort(going.begin(), going.end());
            if (!self || !window) going.clear();
            chain->pending = going.size();
            if (going.isEmpty()) {
                finish();
                return;
            }
            // Each counts as sent once it has left; one that ends before it
            // left (its conversation ended, a refusal) did not go.
            auto resolve = [chain, finish](qsizetype i, bool sent) {
                if (sent) chain->sent[i] = true;
                if (std::exchange(chain->resolved[i], true)) return;
                if (--chain->pending == 0) finish();
            };
            for (const qsizetype i : std::as_const(going)) {
                // A window that went during a send sends no more.
                if (!self) {
                    resolve(i, false);
                    continue;
                }
                RconRequest command;
                command.command = WordRules::SlotCommand(tick->removals.at(i).reaction, slotOf.value(i));
                command.lane = RconLane::Moderation;
                command.console = true;
                command.conversation = tick->conversation;
                command.left = [resolve, i] { resolve(i, true); };
                self->connection_->Ask(command, [resolve, i](const RconReply& reply) {
                    resolve(i, reply.sent == RconSent::Yes);
                });
            }
        },
        tick->conversation);
}

void IngameChatPage::noteServerEvents(Tick& tick) {
    QPointer<IngameChatPage> self(this);
    const ServerNotices::Notices notices = ServerNotices::Read(tick.line, tick.firstLine, *tick.game);
    if (!notices.announcement.isEmpty()) AppendToPage(notices.announcement);
    for (const ServerNotices::Event& event : notices.events) {
        const QString time = TimeText::Now();
        if (iICLogs == 1)
            tick.rows.chatLog.append({.type = ServerNotices::RowType(event.kind),
                                      .date = TimeText::Today(),
                                      .time = time,
                                      .player = event.name,
                                      .action = {}});
        if (iICConnectNotes == 1) AppendToPage(ServerNotices::ConnectionNote(time, event));
        if (event.kind != ServerNotices::Kind::Join || iICWelcome != 1) continue;
        welcome(event.name);
        if (!self) return;
    }
}

void IngameChatPage::welcome(const QString& name) {
    const QString command = ChatReplies::Welcome(name, sICWelcomeText, iICNoProductTag == 1);
    if (sICWelcome != QLatin1String("1")) return;
    if (iICWelcomeOncePerDay != 1) {
        sendCommand(command, RconLane::Notice);
        return;
    }
    const QString folder = ChatFolder();
    const QString today = TimeText::Today();
    if (ChatLists::LastWelcome(folder, name) == today) return;
    QPointer<IngameChatPage> self(this);
    // A welcome that did not go out is not kept: the player gets it at his
    // next join.
    if (!sendCommand(command, RconLane::Notice) || !self) return;
    ChatLists::RecordWelcome(folder, name, today);
}

void IngameChatPage::WriteIngameChatHistory(const QString& sType, const QString& sPlayer,
                                            const QString& sKickedFor, const QString& sWarnings) {
    const auto row = moderationRow(sType, sPlayer, sKickedFor, sWarnings);
    if (!row) return;
    if (tick_) {
        tick_->rows.moderation.append(*row);
        return;
    }
    ChatTables::Store(ChatTables::LoggingFile(window_->ProfileFolder()),
                      {.chatLog = {}, .moderation = {*row}});
    emit chatHistoryWritten();
}

// ---- The chat page -------------------------------------------------------------------

void IngameChatPage::AppendToPage(const QString& text) {
    if (tick_) {
        tick_->page.append(text);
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
    const QString admin = window_->AdminName();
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
    auto ended = std::make_shared<std::optional<RconSent>>();
    connection_->SendCommand(command, lane, [ended](const RconReply& reply) { *ended = reply.sent; });
    return !*ended || **ended == RconSent::Yes;
}
