#include "punkbuster/MultiServerBanRun.h"

#include "core/modGeneral.h"
#include "punkbuster/GuidBanOnServer.h"
#include "server/connection/model/ServerConnection.h"

#include <algorithm>
#include <utility>

MultiServerBanRun::MultiServerBanRun(const MultiServerBan::Player& player, const QStringList& profiles,
                                     QObject* owner)
    : QObject(owner), player_(player), profiles_(profiles) {
    // Filed elsewhere once its server has answered.
    results_.offline = profiles_;
    tmrBan.setParent(this);
    tmrBan.setObjectName(QStringLiteral("tmrBan"));
    tmrBan.setInterval(TurnMs);
    connect(&tmrBan, &QTimer::timeout, this, &MultiServerBanRun::turn);
}

MultiServerBanRun::~MultiServerBanRun() {
    // Its owner went: it ends with it.
    if (Running()) end(RconAction::Ending::NotSent, false);
}

void MultiServerBanRun::Start() {
    if (started_) return;
    started_ = true;
    emit progressed(0, int(profiles_.size()));
    if (profiles_.isEmpty()) return end(RconAction::Ending::Sent);
    tmrBan.start();
}

void MultiServerBanRun::Cancel() {
    started_ = true;
    end(RconAction::Ending::NotSent);
}

void MultiServerBanRun::turn() {
    if (ended_ || next_ >= profiles_.size()) return;
    const QString name = profiles_[next_++];
    const qsizetype turnsLeft = profiles_.size() - next_;
    if (turnsLeft == 0) tmrBan.stop();
    const MultiServerBan::Server server = MultiServerBan::ReadServer(name);
    // A game without PunkBuster has no ban list to add to.
    if (!MultiServerBan::HasPunkBuster(server)) {
        results_.skipped << name;
        return serverEnded();
    }
    // A profile that cannot be addressed stays offline.
    if (!modGeneral::PortNumber(server.port)) return serverEnded();
    banOn(name, server, int(turnsLeft + 1) * TurnMs);
}

void MultiServerBanRun::banOn(const QString& profile, const MultiServerBan::Server& server, int waitMs) {
    // A connection of its own, aimed at this server alone: its ban never
    // leaves for another server, and a late answer is still filed under its
    // own server. Its datagrams go through the server's queue, paced as the
    // strictest engine: a window of the program may be talking to the same
    // server.
    auto* connection = new ServerConnection(this);
    ConnectionProfile aimed;
    aimed.profileName = profile;
    aimed.address = server.ip;
    aimed.port = server.port;
    aimed.password = server.password;
    connection->UseProfile(aimed);
    connection->OpenSockets();
    auto* ban = new GuidBanOnServer(*connection, this, player_, waitMs);
    bans_ << ban;
    connect(ban, &QObject::destroyed, connection, &QObject::deleteLater);
    connect(ban, &RconAction::ended, this, [this, ban, profile](const RconAction::Result& result) {
        if (ended_) return;
        if (RconAction::WentOut(result)) results_.File(ban->Answered(), profile);
        serverEnded();
    });
    ban->Start();
}

void MultiServerBanRun::serverEnded() {
    ++done_;
    emit progressed(done_, int(profiles_.size()));
    if (done_ == profiles_.size()) end(RconAction::Ending::Sent);
}

void MultiServerBanRun::end(RconAction::Ending ending, bool thenGo) {
    if (ended_) return;
    ended_ = true;
    tmrBan.stop();
    for (const QPointer<GuidBanOnServer>& ban : std::exchange(bans_, {}))
        if (ban) ban->Cancel();
    // The summary names the servers in the list's order, whichever answered
    // first (the bans run side by side, and two may end at one moment).
    for (QStringList* names : {&results_.completed, &results_.failed, &results_.badRcon, &results_.noRcon,
                               &results_.offline, &results_.skipped})
        std::stable_sort(names->begin(), names->end(), [this](const QString& a, const QString& b) {
            return profiles_.indexOf(a) < profiles_.indexOf(b);
        });
    RconAction::Result result;
    result.ending = ending;
    emit ended(result);
    if (thenGo) deleteLater();
}
