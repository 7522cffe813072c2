#include "chat/IngameChatPage.h"

#include "chat/ChatLaunch.h"
#include "chat/ChatletProcess.h"
#include "chat/frmSettingsIngameChat.h"
#include "core/Preferences.h"
#include "core/WebServices.h"
#include "core/modDoEvent.h"
#include "core/modFormControls.h"
#include "core/modGeneral.h"
#include "core/modSaveLoadText.h"
#include "platform/App.h"
#include "platform/Database.h"
#include "platform/HttpFetch.h"
#include "platform/Prompt.h"
#include "platform/UdpSocket.h"
#include "server/frmMainSub.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The IP-echo page answers within this time or counts as failed.
constexpr int kLookupTimeoutMs = 10000;
// The chat databases a launch makes in the Chat folder when missing.
constexpr const char* kChatDatabases[] = {"PlayerWarns.mdb", "CAList.mdb", "IC.mdb"};

QString chatFile(const QString& folder, const char* name) {
    return folder + QLatin1Char('/') + QLatin1String(name);
}

} // namespace

IngameChatPage::IngameChatPage(frmMainSub* window) : window_(window), chatlet_(new ChatletProcess(this)) {
    using modFormControls::Named;
    setObjectName(QStringLiteral("tcpIngameChat"));
    auto* v = new QVBoxLayout(this);
    txtIngameChat = Named(new QPlainTextEdit, "txtIngameChat");
    txtIngameChat->setReadOnly(true);
    txtIngameChat->setMaximumBlockCount(20000);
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
    // A client that dies leaves no monitor running over it.
    connect(chatlet_, &ChatletProcess::ended, this, &IngameChatPage::CHATLETShutDown);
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
    tmrIngameChat.stop();
    window_->ShowChatState(false);
    const QString folder = ChatFolder();
    if (folder.isEmpty()) return;
    QFile::remove(chatFile(folder, ChatLaunch::LogFileName));
    // The option file holds the UCON password; it lives no longer than its client.
    QFile::remove(chatFile(folder, ChatLaunch::OptionFileName));
}

// ---- The launch -----------------------------------------------------------------

void IngameChatPage::IngameChatCheck() {
    // A second launch during the waits of the first would leave the first
    // one's client without its window.
    if (launching_) return;
    QPointer<IngameChatPage> self(this);
    launching_ = true;
    launch();
    if (self) launching_ = false;
}

bool IngameChatPage::goesOn(int stops) const {
    return window_->connection->Connected() && stops == stops_;
}

bool IngameChatPage::waitAndCheck(double seconds, int stops) {
    QPointer<IngameChatPage> self(this);
    modDoEvent::WaitSeconds(seconds);
    return self && goesOn(stops);
}

void IngameChatPage::send(const QString& command) {
    window_->connection->Send(ServerConnection::Sender::Incidental, command);
}

void IngameChatPage::launch() {
    using ChatLaunch::Course;
    QPointer<IngameChatPage> self(this);
    const QString profile = window_->ProfileFolder();
    const Course course =
        ChatLaunch::Decide({.connected = window_->connection->Connected(),
                            .antiCheat = window_->imgSO_AntiCheatTag,
                            .enabled = Preferences::Number(Preferences::IngameChatEnabled, profile),
                            .chatRight = window_->ckAC_IC == 1,
                            .running = tmrIngameChat.isActive()});
    const QString chatPort =
        ChatLaunch::ChatPort(Preferences::Text(Preferences::IngameChatPort, profile)).value_or(QString());
    int stops = stops_;
    qsizetype repliesFrom = -1; // where this run's replies begin in the incidental buffer
    switch (course) {
    case Course::Nothing:
        return;
    case Course::NoPunkBuster:
        Preferences::Write(Preferences::IngameChatEnabled, QStringLiteral("0"), profile);
        Prompt::MsgBox(QStringLiteral("Your server is not running Punkbuster. Ingame Chat needs Punkbuster "
                                      "running on the server!"),
                       Prompt::Buttons::Ok, Prompt::Icon::Critical, App::ProductName);
        return;
    case Course::Stop:
        CHATLETShutDown();
        stops = stops_;
        break;
    case Course::Keep:
        break;
    case Course::Start:
        if (!start(chatPort, stops, repliesFrom)) return;
        break;
    }

    if (!waitAndCheck(1, stops)) return;
    // Only a refusal of this run's own registration counts: an old one
    // would reconfigure PunkBuster on the live server again.
    if (repliesFrom >= 0) {
        const QString& replies = window_->sIncidentalBuffer;
        if (ChatLaunch::Refused(replies.mid(qMin(repliesFrom, replies.size())))) {
            if (!recover(chatPort)) return;
            if (!self || !window_->connection->Connected()) return;
        }
    }
    window_->txtConsole->clear();
}

bool IngameChatPage::start(const QString& chatPort, int& stops, qsizetype& repliesFrom) {
    QPointer<IngameChatPage> self(this);
    sOwnIP = findOwnIP();
    if (!self || !goesOn(stops)) return false;
    if (sOwnIP == QLatin1String("none")) {
        QCoreApplication::processEvents();
        if (!self) return false;
        CHATLETShutDown();
        stops = stops_;
        sOwnIP.clear();
        QCoreApplication::processEvents();
        if (!self || !goesOn(stops)) return false;
    }
    if (chatPort.isEmpty() || sOwnIP.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("You don't have set up your IP and/or Port in the preferences panel!"
                                      "\r\n\r\nLaunching Ingame Chat cancelled."),
                       Prompt::Buttons::Ok, Prompt::Icon::Information, QStringLiteral("Ingame Chat"));
        if (!self) return false;
        CHATLETShutDown();
        frmSettingsIngameChat::Open(window_, frmSettingsIngameChat::Mark::MissingAddress);
        return false;
    }

    const QString login = ChatLaunch::Login(sOwnIP, chatPort);
    const QString password = ChatLaunch::NewPassword();
    repliesFrom = window_->sIncidentalBuffer.size();
    send(QLatin1String(ChatLaunch::SessionLimitCommand));
    if (!waitAndCheck(1, stops)) return false;
    send(ChatLaunch::UconAddCommand(sOwnIP, login, password));

    const QString folder = ChatFolder();
    prepareChatFolder(folder);
    QFile::remove(chatFile(folder, ChatLaunch::LogFileName));
    QFile::remove(chatFile(folder, ChatLaunch::OptionFileName));
    // Owner-only from the start: it holds the UCON password.
    modSaveLoadText::AppendText(
        ChatLaunch::OptionFile(window_->UDPClient->RemoteHostIP(), window_->UDPClient->RemotePort, sOwnIP,
                               chatPort, login, password),
        chatFile(folder, ChatLaunch::OptionFileName), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!self || !goesOn(stops)) return false;

    const bool watched = window_->bIngameChatDebug;
    window_->bIngameChatDebug = false;
    if (!chatlet_->Start(chatFile(folder, ChatLaunch::ClientFile), folder,
                         QLatin1String(ChatLaunch::OptionFileName), watched, this)) {
        // No client, no monitor.
        CHATLETShutDown();
        stops = stops_;
        return true;
    }
    LoadICSettings();
    if (!self || !goesOn(stops)) return false;
    tmrIngameChat.start();
    window_->ShowChatState(true);
    return true;
}

QString IngameChatPage::findOwnIP() {
    const auto automatic = Preferences::Number(Preferences::AutoRetrieveIP);
    if (automatic && *automatic != 1) {
        return ChatLaunch::DottedIPv4(Preferences::Text(Preferences::IngameChatIP, window_->ProfileFolder()))
            .value_or(QString());
    }
    QPointer<IngameChatPage> self(this);
    const HttpFetch::Result answer =
        HttpFetch::Get(WebServices::Url(QStringLiteral("remoteip.php")), kLookupTimeoutMs);
    if (!self) return {};
    if (answer.ok) {
        if (const auto ip = ChatLaunch::OwnIPFromAnswer(answer.body)) return *ip;
    }
    // An answer that is no address is a failed lookup: it would reach an
    // rcon command.
    const QString reason = answer.ok ? QStringLiteral("The answer is no IPv4 address") : answer.text;
    Prompt::MsgBox(QStringLiteral("Retrieving your IP failed. %1 might be offline!\r\n"
                                  "Try again later or retrieve your IP manually using the Ingame Chat "
                                  "settings window.\r\n\r\n%2: %3")
                       .arg(QUrl(QStringLiteral("http://") + WebServices::Host()).host(),
                            QString::number(answer.code), reason),
                   Prompt::Buttons::Ok, Prompt::Icon::Critical, App::ProductName);
    return QStringLiteral("none");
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
}

bool IngameChatPage::recover(const QString& chatPort) {
    QPointer<IngameChatPage> self(this);
    int stops = stops_;
    if (iUconRetry == 1) {
        const Prompt::Answer answer = Prompt::MsgBox(
            QStringLiteral("Make sure that port %1 is forwarded to this computer and the firewall isn't "
                           "blocking the port.\r\n\r\nDo you want to try again?")
                .arg(chatPort),
            Prompt::Buttons::YesNo, Prompt::Icon::Information,
            QStringLiteral("Launching Ingame Chat failed..."));
        if (!self) return false;
        iUconRetry = 0;
        if (answer != Prompt::Answer::Yes) {
            CHATLETShutDown();
            return false;
        }
        if (!goesOn(stops)) return false;
    } else {
        iUconRetry = 1;
    }

    send(QLatin1String(ChatLaunch::WriteConfigCommand));
    if (!waitAndCheck(1, stops)) return false;
    send(QLatin1String(ChatLaunch::RestartCommand));
    if (!waitAndCheck(1, stops)) return false;

    // PunkBuster is back once it answers again.
    QString& replies = window_->sIncidentalBuffer;
    replies.clear();
    for (int i = 0; i < ChatLaunch::MaxUconListQueries && replies.isEmpty(); ++i) {
        send(QLatin1String(ChatLaunch::UconListCommand));
        QCoreApplication::processEvents();
        if (!waitAndCheck(1, stops)) return false;
    }
    const bool answered = !replies.isEmpty();
    CHATLETShutDown();
    if (!answered) return false;
    stops = stops_;
    if (!waitAndCheck(1, stops)) return false;
    launch();
    return bool(self);
}

// ---- The chat rules ----------------------------------------------------------------

void IngameChatPage::LoadICSettings() {
    ChatRules::Load(*this, window_->ProfileFolder(),
                    {.ckAC_IC_BW_Warn = window_->ckAC_IC_BW_Warn,
                     .ckAC_IC_BW_Kick = window_->ckAC_IC_BW_Kick,
                     .ckAC_IC_BW_Ban = window_->ckAC_IC_BW_Ban,
                     .ckAC_IC_AD_Warn = window_->ckAC_IC_AD_Warn,
                     .ckAC_IC_AD_Kick = window_->ckAC_IC_AD_Kick,
                     .ckAC_IC_AD_Ban = window_->ckAC_IC_AD_Ban,
                     .ckAC_IC_CallAdmin = window_->ckAC_IC_CallAdmin});
    QPointer<IngameChatPage> self(this);
    CheckICLoggingEnabled();
    if (self) LoadICAdvertisingMessages();
}

void IngameChatPage::CheckICLoggingEnabled() {
    if (iICLogs != 1 || window_->lblProfile.isEmpty()) return;
    ChatRules::BeginDay(ChatRules::ChatLogPath(window_->lblProfile),
                        QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
}

void IngameChatPage::LoadICAdvertisingMessages() {
    ChatRules::LoadAdvertisingMessages(*this, window_->ProfileFolder());
}

void IngameChatPage::StartIngameChat() {}
