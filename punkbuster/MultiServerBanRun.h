#pragma once
// A ban of one player's GUID on the servers of several profiles, as one
// job: a server's turn every two seconds (tmrBan), in the order the
// profiles were given, each server's ban a job of its own (GuidBanOnServer)
// on a connection of its own aimed at the profile's server. It ends once,
// through ended(), when every server has had its turn and each one's ban
// has ended, answered or silent; what each answered is filed under its
// profile (Results()).
//
// A child of its owner (the dialog): it ends with it, and its servers' bans
// with it. It deletes itself once it has ended.
#include "punkbuster/MultiServerBan.h"
#include "server/connection/jobs/RconAction.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class GuidBanOnServer;

class MultiServerBanRun : public QObject {
    Q_OBJECT
public:
    // One server's turn every this many ms. A server's answer counts until
    // the last server has had its turn and this long has passed.
    static constexpr int TurnMs = 2000;

    MultiServerBanRun(const MultiServerBan::Player& player, const QStringList& profiles, QObject* owner);
    ~MultiServerBanRun() override;

    // The first server's turn comes TurnMs from now.
    void Start();
    // Ends it now, as not sent: the servers whose turn has not come get
    // nothing, and no answer is waited for any more.
    void Cancel();
    bool Running() const { return started_ && !ended_; }

    const MultiServerBan::Results& Results() const { return results_; }

signals:
    // done of the run's servers have ended (banned, refused, silent,
    // skipped or not addressable).
    void progressed(int done, int servers);
    // Once: Sent when every server's ban has ended, NotSent when it was
    // cancelled or its owner went first.
    void ended(const RconAction::Result& result);

private:
    void turn();
    // The ban on one server, its answer waited for waitMs.
    void banOn(const QString& profile, const MultiServerBan::Server& server, int waitMs);
    void serverEnded();
    // thenGo: it deletes itself afterwards (not while it is being deleted).
    void end(RconAction::Ending ending, bool thenGo = true);

    MultiServerBan::Player player_;
    QStringList profiles_;
    MultiServerBan::Results results_;
    QTimer tmrBan;
    qsizetype next_ = 0; // the profile whose turn comes next
    int done_ = 0;       // the servers that have ended
    QList<QPointer<GuidBanOnServer>> bans_;
    bool started_ = false, ended_ = false;
};
