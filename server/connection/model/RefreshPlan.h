#pragma once
// How often the periodic refreshes to one server address may ask (those of
// every window on it), so that together with the admin's own commands they
// stay within what the server accepts (one rcon datagram a second, or less
// after it stayed silent). Each refresh says its setting each time it asks;
// the plan gives the interval in force, the setting or longer, and the
// sentence that tells the admin when that differs from what was set. A
// refresh that has not asked for a long while has stopped.
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <algorithm>

class RefreshPlan {
public:
    // Of the budget, this share goes to the refreshes; the rest stays free
    // for the admin's commands, moderation and notices.
    static constexpr double RefreshShare = 2.0 / 3.0;

    // The plan of the server address (its queue's key).
    static RefreshPlan& Of(const QString& address);

    // The refresh of a window (its owner) and its name as the admin reads
    // it ("the player list") runs every `seconds` as set and asks that many
    // questions each time (the next-map notice reads three variables); it
    // asks at the reading nowMs.
    void Set(const void* owner, const QString& name, int seconds, qint64 nowMs, int questions = 1);
    // It no longer runs; Forget: none of the owner's do.
    void Stop(const void* owner, const QString& name);
    void Forget(const void* owner);

    // The interval in force for the refresh, in whole seconds, with the
    // budget of one datagram per refillMs (0 for one that does not run).
    int InForce(const void* owner, const QString& name, int refillMs, qint64 nowMs) const;
    // The refresh runs every `seconds` from now on (what InForce gave it),
    // until it asks again. The other refreshes keep theirs meanwhile, even
    // where the budget has changed since.
    void Use(const void* owner, const QString& name, int seconds);

    // The sentence that names the intervals the owner's running refreshes
    // use, where they are longer than set ("The server takes one rcon
    // command a second: the player list refreshes every 3 s."); empty when
    // all run as set.
    QString Notice(const void* owner, int refillMs, qint64 nowMs) const;

private:
    struct Entry {
        int seconds = 1;
        qint64 askedAt = 0;
        int questions = 1;
        int used = 0; // the interval it runs at (0: as set)
    };
    static int usedOf(const Entry& e) { return std::max(e.seconds, e.used); }
    bool running(const Entry& e, int refillMs, qint64 nowMs) const;
    // The factor the settings are stretched by (1: none).
    double stretch(int refillMs, qint64 nowMs) const;
    int inForce(const Entry& e, double factor) const;
    using Key = QPair<const void*, QString>;
    QMap<Key, Entry> entries_;
};
