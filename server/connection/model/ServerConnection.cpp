#include "server/connection/model/ServerConnection.h"

#include "core/Games.h"
#include "core/Preferences.h"
#include "core/TimeText.h"
#include "core/modGeneral.h"
#include "core/modMultiLanguage.h"
#include "platform/UdpSocket.h"
#include "server/connection/model/ConversationWatch.h"
#include "server/connection/model/QuestionPorts.h"
#include "server/connection/model/RefreshPlan.h"
#include "server/connection/model/UnsentNotice.h"
#include "server/connection/rcon/AskedQuestion.h"
#include "server/connection/rcon/BoundedText.h"
#include "server/connection/rcon/RconProtocol.h"
#include "server/connection/replies/ServerStatus.h"

#include <QPointer>
#include <QStringList>
#include <QTime>

#include <memory>
#include <utility>

namespace {

// The most characters one read of the console socket shows in one go.
constexpr qsizetype kConsoleBatch = 16 * 1024;

// Two windows on one server share its queue: the looked-up address when
// there is one, the name as typed meanwhile.
QString queueKey(const QString& lookedUp, const QString& typed, quint16 port) {
    return (lookedUp.isEmpty() ? typed.trimmed().toLower() : lookedUp) + QLatin1Char(':') +
           QString::number(port);
}

} // namespace

void ServerConnection::endQuestionsOnClose(UdpSocket* socket) {
    // A reply cannot reach a closed socket: its question ends there and then, not at its deadline as if the
    // server had kept silent.
    QObject::connect(socket, &UdpSocket::StateChanged, socket, [socket](int state) {
        if (state == 0) RconQueue::Instance().Closed(socket);
    });
}

void ServerConnection::endOnClose(UdpSocket* socket) {
    // A disconnect, a connect to another address and a closing window close the sockets: what waits to leave
    // through them ends there, named in the console, and never leaves for the address they point at next.
    connect(socket, &UdpSocket::StateChanged, this, [this, socket](int state) {
        if (state != 0) return;
        const bool before = std::exchange(closing_, true);
        RconQueue::Instance().Closed(socket);
        closing_ = before;
    });
}

ServerConnection::ServerConnection(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("ServerConnection"));
    UDPClient = new UdpSocket(QStringLiteral("UDPClient"), this);
    UDPQueries = new UdpSocket(QStringLiteral("UDPQueries"), this);
    UDPSilentData = new UdpSocket(QStringLiteral("UDPSilentData"), this);
    tmrConnectProcess.setParent(this);
    tmrConnectProcess.setObjectName(QStringLiteral("tmrConnectProcess"));
    tmrConnectProcess.setInterval(500);

    RconQueue& queue = RconQueue::Instance();
    // A datagram answers the question in flight from its socket; one that answers nothing asked (a reply
    // later than its deadline) still shows in the console, and is dropped on the question socket.
    connect(UDPClient, &UdpSocket::DataArrival, this, [this](const QByteArray& datagram) {
        emit replyDatagram();
        if (!RconQueue::Instance().Arrived(UDPClient, datagram))
            onConsoleText(Rcon::CleanPlayerlistReply(datagram));
    });
    connect(UDPClient, &UdpSocket::ReadEnded, this, &ServerConnection::showConsolePending);
    // The server's "port unreachable": the question in flight went into a
    // closed port and never reached the server. It ends as not sent before
    // the watch tells the loss of the connection.
    for (UdpSocket* socket : {UDPClient, UDPQueries})
        connect(socket, &UdpSocket::Error, this, [socket](int number) {
            if (number == UdpSocket::ErrConnectionReset) RconQueue::Instance().Refused(socket);
        });
    ports_ = new QuestionPorts(this, UDPClient, UDPQueries);
    connect(ports_, &QuestionPorts::said, this, [this](const QString& text) {
        showConsolePending();
        emit consoleText(text);
    });
    watch_ = new ConversationWatch(this, [this] { return conversation_.serial; }, {UDPClient, UDPQueries});
    connect(this, &ServerConnection::conversationEnded, watch_, &ConversationWatch::Forget);
    // The loss reaches the window where a console command's does.
    connect(watch_, &ConversationWatch::lost, this, &ServerConnection::connectionLost);
    // The watch's line comes after what the console took so far, before the next header.
    connect(watch_, &ConversationWatch::said, this, [this](const QString& text) {
        showConsolePending();
        emit consoleText(text);
    });
    connect(UDPQueries, &UdpSocket::DataArrival, this, [this](const QByteArray& datagram) {
        emit replyDatagram();
        RconQueue::Instance().Arrived(UDPQueries, datagram);
    });
    for (UdpSocket* socket : {UDPClient, UDPQueries})
        endOnClose(socket);
    // What has ended with the console socket's close is over before anyone
    // hears that the window is no longer connected.
    connect(UDPClient, &UdpSocket::StateChanged, this,
            [this](int state) { emit connectedChanged(state != 0); });
    connect(UDPSilentData, &UdpSocket::DataArrival, this, &ServerConnection::statusReply);
    connect(&queue, &RconQueue::actionsWaiting, this, [this](const QString& address, int count) {
        if (address == QueueAddress()) emit actionsWaiting(count);
    });
}

ServerConnection::~ServerConnection() {
    // Its askers have gone with it or before it: nothing is told, and what
    // it held never leaves.
    held_.clear();
    conversation_ = {};
    RefreshPlan::Of(QueueAddress()).Forget(this);
}

bool ServerConnection::Current(const RconConversation& conversation) const {
    return conversation.serial != 0 && conversation.serial == conversation_.serial;
}

void ServerConnection::beginConversation() {
    EndConversation();
    conversation_.serial = ++conversations_;
    conversation_.address = ServerAddress() + QLatin1Char(':') + ServerPortText();
}

void ServerConnection::tellUnsent(const RconRequest& request, AskedRequest* asked, RconSent why) {
    RconReply none;
    none.sent = why;
    tellEnded(request, asked, none);
}

void ServerConnection::tellEnded(const RconRequest& request, AskedRequest* asked, const RconReply& reply) {
    QPointer<ServerConnection> self(this);
    if (asked) asked->tellEnded(reply);
    if (!self || request.ownNote) return;
    if (reply.windowNotConnected)
        TellNotConnected(request.sender);
    else
        UnsentNotice::Tell(this, request.sender, reply);
}

void ServerConnection::TellNotConnected(AdminControl::Sender sender) {
    if (sender != AdminControl::Sender::Command) {
        // The lists and the window's other questions say so in a box.
        RconReply none;
        none.sent = Sent::NotConnected;
        none.windowNotConnected = true;
        UnsentNotice::Tell(this, sender, none);
        return;
    }
    // A command to a closed socket goes nowhere: the console says so (an
    // open dialog keeps what it holds).
    showConsolePending();
    emit consoleText(QStringLiteral("\r\nNot sent: ") +
                     modMultiLanguage::Text("StatusMessages", "NotConnectedError",
                                            "You are not connected to the server!") +
                     QStringLiteral("\r\n"));
}

void ServerConnection::tellNotSent(const RconRequest& request, const QString& address) {
    // A read ends silently (a periodic one, the console's status among them, asks again at its next
    // refresh); a command or an action is named, so that the admin knows it did not go. An action's step is
    // named by its action.
    if (request.query || request.ownNote) return;
    TellNotSent(request.command, ClosedWhy({0, address}), request.announced);
}

QString ServerConnection::ClosedWhy(const RconConversation& conversation) {
    return QStringLiteral("the connection to %1 was closed.").arg(conversation.address);
}

void ServerConnection::TellNotSent(const QString& command, const QString& why, bool announced) {
    showConsolePending();
    QString text =
        QStringLiteral("\r\n[%1] %2\r\nNot sent: %3").arg(TimeText::Of(QTime::currentTime()), command, why);
    if (announced) text += QStringLiteral(" The players were told of it.");
    text += QStringLiteral("\r\n");
    notSent_ << text;
    // A flood of notes keeps the newest.
    constexpr qsizetype kKept = 200;
    if (notSent_.size() > kKept) notSent_.erase(notSent_.begin(), notSent_.end() - kKept);
    emit consoleText(text);
}

void ServerConnection::RetellNotSent(bool completed) {
    for (const QString& text : std::as_const(notSent_))
        emit consoleText(text);
    if (completed) notSent_.clear();
}

void ServerConnection::EndConversation() {
    if (conversation_.serial == 0) return;
    const RconConversation ended = std::exchange(conversation_, {});
    QPointer<ServerConnection> self(this);
    // Its running actions end first, each named once.
    emit conversationEnded(ended);
    if (!self) return;
    // What waited for the connect's end, in the order it came.
    std::vector<Held> held;
    for (auto it = held_.begin(); it != held_.end();) {
        if (it->request.conversation.serial == ended.serial) {
            held.push_back(std::move(*it));
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
    // What waits in the server's queue, or is on its way, ends too: the
    // sockets may be aimed at another server next.
    const bool before = std::exchange(closing_, true);
    RconQueue::Instance().Closed(UDPClient);
    if (self) RconQueue::Instance().Closed(UDPQueries);
    if (self) closing_ = before;
    for (Held& h : held) {
        if (!self) return;
        if (h.request.owner && !h.owner) continue;
        tellNotSent(h.request, ended.address);
        tellUnsent(h.request, h.asked, Sent::NotConnected);
    }
}

bool ServerConnection::Connected() const {
    return UDPClient->State() != 0;
}

void ServerConnection::OpenSockets() {
    beginConversation();
    // A port that is no port leaves the socket unaimed: nothing answers and
    // the connect ends with its no-answer message.
    const quint16 port = modGeneral::PortNumber(ServerPortText()).value_or(0);
    for (UdpSocket* s : {UDPClient, UDPQueries}) {
        s->Close();
        s->RemoteHost = ServerAddress();
        s->RemotePort = port;
        s->Connect();
    }
}

void ServerConnection::CloseOnDisconnect() {
    EndConversation();
    RefreshPlan::Of(QueueAddress()).Forget(this);
    tellRefreshNotice(QString());
    UDPClient->Close();
    UDPQueries->Close();
    UDPSilentData->Close();
}

AdminControl::Decision ServerConnection::Check(const QString& command, AdminControl::Sender sender) const {
    if (!profile_.adminControl) return {};
    return AdminControl::Check(AdminControl::AllowedPrefixes(profile_.commands), command, sender, game_);
}

QString ServerConnection::QueueAddress() const {
    return queueKey(UDPClient->RemoteHostIP(), ServerAddress(),
                    modGeneral::PortNumber(ServerPortText()).value_or(0));
}

QString ServerConnection::QueueAddressOf(const UdpSocket& socket) {
    return queueKey(socket.RemoteHostIP(), socket.RemoteHost, socket.RemotePort);
}

ServerConnection::Sent ServerConnection::EnqueueOn(UdpSocket* socket, const QByteArray& datagram,
                                                   const Games::RconPacing& pacing, RconLane lane,
                                                   const QString& kind, QObject* owner) {
    // The socket's replies end its turn in the queue (its keeper reads
    // them for itself as well).
    static const char* const kWatched = "rconQueueWatched";
    if (!socket->property(kWatched).toBool()) {
        socket->setProperty(kWatched, true);
        QObject::connect(socket, &UdpSocket::DataArrival, socket,
                         [socket](const QByteArray& d) { RconQueue::Instance().Arrived(socket, d); });
        endQuestionsOnClose(socket);
    }
    auto failed = std::make_shared<bool>(false);
    RconQueue::Request request;
    request.address = QueueAddressOf(*socket);
    request.pacing = pacing;
    request.lane = lane;
    request.kind = kind;
    request.owner = owner;
    request.source = socket;
    QPointer<UdpSocket> target(socket);
    request.send = [target, datagram] { return target && target->SendData(datagram); };
    request.ended = [failed](RconQueue::Ending ending) {
        if (ending == RconQueue::Ending::Failed) *failed = true;
    };
    RconQueue::Instance().Submit(std::move(request));
    return *failed ? Sent::Failed : Sent::Yes;
}

Games::RconPacing ServerConnection::Pacing() const {
    return Games::ByCode(game_).rconPacing;
}

int ServerConnection::RefillMs() const {
    return RconQueue::Instance().RefillMs(QueueAddress(), Pacing());
}

namespace {

using Asked = AskedQuestion;

} // namespace

AskedRequest* ServerConnection::Ask(RconRequest request) {
    auto* asked = new AskedRequest(request.owner ? request.owner : this);
    // Owned by the asker, it goes with the connection all the same.
    if (request.owner) connect(this, &QObject::destroyed, asked, [asked] { asked->silence(); });
    ask(std::move(request), asked);
    asked->Returned();
    return asked;
}

void ServerConnection::ask(RconRequest request, AskedRequest* asker) {
    // A header or a refusal comes after the replies that came before it.
    showConsolePending();
    // The console ignores blanks before a command; an Admin Control window
    // judges and sends it without them.
    if (profile_.adminControl) request.command = AdminControl::WithoutLeadingBlanks(request.command);
    const QString command = request.command;
    if (!Connected() || conversation_.serial == 0) {
        RconReply none;
        none.sent = Sent::NotConnected;
        none.windowNotConnected = true;
        tellEnded(request, asker, none);
        return;
    }
    if (request.conversation.serial == 0) {
        // Asked for no server: never sent to whichever the window talks to
        // by the time it is asked.
        qWarning("Not sent, asked in no conversation: %s", qPrintable(command));
        tellUnsent(request, asker, Sent::Failed);
        return;
    }
    if (!Current(request.conversation)) {
        // Asked for a server this window no longer talks to.
        tellNotSent(request, request.conversation.address);
        tellUnsent(request, asker, Sent::NotConnected);
        return;
    }
    if (!request.connecting && tmrConnectProcess.isActive()) {
        // Judged and sent once the connect knows the game.
        QPointer<QObject> owner(request.owner);
        held_.push_back({std::move(request), asker, owner});
        return;
    }
    // The connect asks bare variables, which pass as they are, as do the
    // reads that ask the same way.
    const bool bare = (request.bareQueriesPass || request.connecting) && AdminControl::IsBareQuery(command);
    if (!bare && !request.ownRight) {
        const AdminControl::Decision decision = Check(command, request.sender);
        if (decision.verdict != AdminControl::Verdict::Admit) {
            RconReply refused;
            refused.sent = Sent::Refused;
            refused.refusal = decision;
            refused.refusedCommand = command;
            tellEnded(request, asker, refused);
            return;
        }
    }

    UdpSocket* socket = request.console ? UDPClient : UDPQueries;
    const QByteArray datagram = Rcon::BuildDatagram(
        RconPassword(), command, Rcon::FormForGame(request.connecting ? profile_.game : game_));
    auto asked = std::make_shared<Asked>();
    asked->request = request;
    asked->asker = asker;
    asked->address = request.conversation.address;
    QPointer<ServerConnection> self(this);

    RconQueue::Request q;
    q.address = QueueAddress();
    q.pacing = Pacing();
    q.lane = request.lane;
    q.query = request.query;
    q.tries = request.tries;
    q.kind = request.kind.isEmpty() ? command : request.kind;
    q.owner = request.owner ? request.owner : this;
    q.source = socket;
    q.endMark = bool(request.complete);
    if (request.inTurn) q.settles = [asked] { return asked->datagrams.size() > 1; };
    // It leaves only in its own conversation, for the server it was asked for, with that server's password: a
    // socket aimed elsewhere meanwhile refuses it.
    QPointer<UdpSocket> target(socket);
    const QString host = socket->RemoteHost;
    const quint16 port = socket->RemotePort;
    const quint64 serial = request.conversation.serial;
    q.send = [self, target, datagram, host, port, serial, asked] {
        if (!self || self->conversation_.serial != serial || !target || target->RemoteHost != host ||
            target->RemotePort != port)
            return false;
        if (asked->tries == 0 && !self->ports_->Fresh(target, asked->address)) return false;
        return target->SendData(datagram);
    };
    if (request.begins) {
        q.begins = [begins = request.begins, asked](const QByteArray& datagram) {
            const QString text = Rcon::CleanPlayerlistReply(datagram);
            const bool can = begins(text);
            if (!can) asked->KeepStray(text);
            return can;
        };
    }
    q.left = [self, asked](qint64) {
        // A question asked once more stands once in the console, under the
        // header of its first try: a reply to any try answers it.
        const bool again = asked->tries++ > 0;
        asked->leftAt = QTime::currentTime();
        asked->Restart();
        if (asked->asker) asked->asker->tellLeft();
        if (!self || !asked->request.console || again) return;
        if (std::exchange(asked->waitingShown, false)) emit self->commandLeft(asked->ticket);
        self->showConsolePending();
        emit self->consoleText(Rcon::CommandEcho(asked->request.command, asked->leftAt));
    };
    q.datagram = [self, asked](const QByteArray& datagram) {
        if (!self) return false;
        // A piece delivered twice counts once, in the console too.
        if (asked->RepeatedPiece(datagram)) return asked->complete;
        // Decoded once, for the console and the asker alike.
        const QString text = Rcon::CleanPlayerlistReply(datagram);
        if (asked->request.console) self->onConsoleText(text);
        asked->answered = true;
        BoundedText::Append(asked->raw, text);
        asked->KeepDatagram(text);
        asked->complete = asked->request.complete && asked->request.complete(asked->raw, asked->datagrams);
        return asked->complete;
    };
    q.ended = [self, asked](RconQueue::Ending ending) {
        if (!self || asked->finished) return;
        asked->finished = true;
        ServerConnection* c = self;
        const RconRequest& r = asked->request;
        if (std::exchange(asked->waitingShown, false)) emit c->commandLeft(asked->ticket);
        RconReply reply;
        reply.leftAt = asked->leftAt;
        switch (ending) {
        case RconQueue::Ending::Answered:
            reply.answered = true;
            reply.complete = r.complete ? asked->complete : true;
            reply.text = asked->Text(c->ckColorNames || Preferences::IsOn(Preferences::ConsoleColorNames));
            reply.datagrams = asked->datagrams;
            reply.outOfTurn = r.inTurn && !r.inTurn(asked->datagrams, asked->strays);
            if (r.console && !r.query) emit c->commandAnswered();
            if (c->Current(r.conversation)) c->watch_->Answered();
            break;
        case RconQueue::Ending::Unanswered:
            if (r.connecting) break;
            if (r.console) c->tellConsoleSilence();
            if (c->Current(r.conversation)) c->watch_->Unanswered(asked->leftAt);
            // A quiet step of an action is told by its action (and may
            // carry what no window shows, as a login's password).
            if (!r.query && (r.console || !r.ownNote)) emit c->commandUnanswered(r.command);
            break;
        case RconQueue::Ending::Failed:
            reply.sent = Sent::Failed;
            if (asked->leftAt.isNull() && !c->Current(r.conversation)) {
                // Its conversation ended while it waited for its turn.
                reply.sent = Sent::NotConnected;
                c->tellNotSent(r, asked->address);
                break;
            }
            // An Admin Control window says why nothing happened.
            if (r.console && r.sender == AdminControl::Sender::Command && c->profile_.adminControl) {
                reply.refusal = {AdminControl::Verdict::Permission, {}};
                reply.refusedCommand = r.command;
            }
            break;
        case RconQueue::Ending::PortClosed:
            // It went into a closed port: not sent. A command is named, as
            // when its connection closed before its turn came.
            reply.sent = Sent::NotConnected;
            c->tellNotSent(r, asked->address);
            break;
        case RconQueue::Ending::Withdrawn:
            reply.sent = Sent::Failed;
            if (!asked->leftAt.isNull() && !c->closing_ && c->Current(r.conversation)) {
                // It left, and its socket closed behind it while the
                // connection goes on to the same server: it was sent, but
                // its reply can no longer reach us.
                reply.sent = Sent::Yes;
            } else if (asked->leftAt.isNull() && (c->closing_ || !c->Current(r.conversation))) {
                // Its connection closed before its turn came: a command or an
                // action is named, so that the admin knows it did not go.
                reply.sent = Sent::NotConnected;
                c->tellNotSent(r, asked->address);
            }
            break;
        }
        c->tellEnded(r, asked->asker, reply);
    };
    asked->ticket = RconQueue::Instance().Submit(std::move(q));
    if (request.console && self && !asked->finished && RconQueue::Instance().Queued(asked->ticket)) {
        asked->waitingShown = true;
        emit commandWaiting(asked->ticket, command, request.lane);
    }
}

void ServerConnection::ConnectEnded(bool connected) {
    tmrConnectProcess.stop();
    ckColorNames = false;
    if (!connected) {
        // What waited for the connect hears that it was not sent (the
        // console shows "Not sent: ..." for a command), then the
        // conversation ends.
        std::vector<Held> held = std::exchange(held_, {});
        QPointer<ServerConnection> self(this);
        for (Held& h : held) {
            if (!self) return;
            if (h.request.owner && !h.owner) continue;
            // A command says so in the console; the others end silently.
            RconReply none;
            none.sent = Sent::NotConnected;
            none.windowNotConnected = h.request.console;
            tellEnded(h.request, h.asked, none);
        }
        if (self) EndConversation();
        return;
    }
    std::vector<Held> held = std::exchange(held_, {});
    QPointer<ServerConnection> self(this);
    for (Held& h : held) {
        if (!self) return;
        // An asker that went meanwhile hears nothing.
        if (h.request.owner && !h.owner) continue;
        if (h.asked) ask(std::move(h.request), h.asked);
    }
}

AskedRequest* ServerConnection::SendCommand(const QString& command, RconLane lane,
                                            const RconConversation& conversation) {
    RconRequest r;
    r.command = command;
    r.lane = lane;
    r.console = true;
    // A command typed or clicked now goes in the conversation in progress.
    r.conversation = conversation.serial != 0 ? conversation : conversation_;
    return Ask(r);
}

void ServerConnection::tellConsoleSilence() {
    showConsolePending();
    emit consoleText(QStringLiteral("No reply from the server: it may have dropped this command.\r\n"));
}

int ServerConnection::RefreshEvery(const QString& name, int seconds, int questions) {
    const qint64 now = RconQueue::Instance().NowMs();
    RefreshPlan& plan = RefreshPlan::Of(QueueAddress());
    plan.Set(this, name, seconds, now, questions);
    const int refill = RefillMs();
    const int inForce = plan.InForce(this, name, refill, now);
    plan.Use(this, name, inForce);
    tellRefreshNotice(plan.Notice(this, refill, now));
    return inForce;
}

void ServerConnection::RefreshStopped(const QString& name) {
    RefreshPlan& plan = RefreshPlan::Of(QueueAddress());
    plan.Stop(this, name);
    tellRefreshNotice(plan.Notice(this, RefillMs(), RconQueue::Instance().NowMs()));
}

void ServerConnection::tellRefreshNotice(const QString& notice) {
    if (notice == refreshNoticeTold_) return;
    refreshNoticeTold_ = notice;
    emit refreshNotice(notice);
}

void ServerConnection::SendStatusQuery() {
    const QString host = UDPClient->RemoteHostIP();
    const quint16 port = UDPClient->RemotePort;
    if (host.isEmpty()) return;
    // An rcon question waits its turn in the server's queue.
    if (Games::ByCode(game_).overviewByRcon) {
        RconRequest r;
        r.command = QStringLiteral("serverinfo");
        r.lane = RconLane::Refresh;
        r.query = true;
        r.bareQueriesPass = true;
        r.colours = RconRequest::Colours::Kept;
        r.kind = QStringLiteral("overview");
        r.conversation = conversation_;
        connect(Ask(r), &AskedRequest::ended, this, [this](const RconReply& reply) {
            if (reply.answered) emit serverInfoReply(reply.text);
        });
        return;
    }
    // "getstatus" is no rcon and goes at once, on a socket of its own that
    // stays open while it is aimed at the same server: opening a new one
    // every two seconds costs more than the query itself.
    if (!UDPSilentData->State() || UDPSilentData->RemoteHost != host || UDPSilentData->RemotePort != port) {
        UDPSilentData->Close();
        UDPSilentData->RemoteHost = host;
        UDPSilentData->RemotePort = port;
        UDPSilentData->LocalPort = 0;
        if (!UDPSilentData->Connect()) return;
    }
    UDPSilentData->SendData(ServerStatus::Query());
}

void ServerConnection::onConsoleText(const QString& text) {
    const bool strip = ckColorNames || Preferences::IsOn(Preferences::ConsoleColorNames);
    // A reply may come in several datagrams, cut anywhere: the codes go
    // from the joined text.
    consolePending_ += strip ? consoleColours_.Take(text) : consoleColours_.Release() + text;
    // A datagram handed over outside a read has no end of read to wait for;
    // a long read shows what it has in parts, so that one insert never
    // holds the program long.
    if (!UDPClient->Reading() || consolePending_.size() >= kConsoleBatch) showConsolePending();
}

void ServerConnection::showConsolePending() {
    if (consolePending_.isEmpty()) return;
    emit consoleText(std::exchange(consolePending_, QString()));
}

// ---- What the connection knows of its server: the profile, the game, what
// the connect and the replies found, the status. Only the connection writes
// it, told by the profile's opening, the window's fields, the connect's
// steps and the replies; the window's parts read it through the getters and
// hear changes through stateChanged.

QString ServerConnection::ServerAddress() const {
    return profile_.adminControl ? profile_.acAddress : profile_.address;
}

QString ServerConnection::ServerPortText() const {
    return profile_.adminControl ? profile_.acPort : profile_.port;
}

QString ServerConnection::RconPassword() const {
    return profile_.adminControl ? profile_.acPassword : profile_.password;
}

template <typename T> void ServerConnection::found(T& fact, const T& value) {
    if (fact == value) return;
    fact = value;
    emit stateChanged();
}

void ServerConnection::UseProfile(const ConnectionProfile& profile) {
    found(profile_, profile);
}

void ServerConnection::Recognise(const QString& game) {
    found(game_, game);
}

void ServerConnection::ShowStatusIcon(StatusBarIcon icon) {
    found(lblStatusBarIcon, icon);
}

void ServerConnection::ShowStatusText(const QString& text) {
    found(statusText_, text);
}

void ServerConnection::FoundAntiCheat(AntiCheatState state) {
    found(antiCheat_, state);
}

void ServerConnection::FoundRanked(RankedState state) {
    found(ranked_, state);
}

void ServerConnection::FoundMap(const MapStatus& status) {
    found(mapStatus_, std::optional<MapStatus>(status));
}

void ServerConnection::FoundGamePassword(const QString& value) {
    found(gamePassword_, value);
}

void ServerConnection::ConnectStarted() {
    ckColorNames = true;
    tmrConnectProcess.start();
}
