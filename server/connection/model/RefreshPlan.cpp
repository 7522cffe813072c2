#include "server/connection/model/RefreshPlan.h"

#include <QHash>

#include <algorithm>
#include <cmath>

RefreshPlan& RefreshPlan::Of(const QString& address) {
    static QHash<QString, RefreshPlan> plans; // lives as long as the program
    return plans[address];
}

void RefreshPlan::Set(const void* owner, const QString& name, int seconds, qint64 nowMs, int questions) {
    entries_.insert({owner, name}, {std::max(1, seconds), nowMs, std::max(1, questions)});
}

void RefreshPlan::Stop(const void* owner, const QString& name) {
    entries_.remove({owner, name});
}

void RefreshPlan::Forget(const void* owner) {
    entries_.removeIf([owner](const auto& it) { return it.key().first == owner; });
}

bool RefreshPlan::running(const Entry& e, int refillMs, qint64 nowMs) const {
    // Stretched at most as far as all of the budget would stretch it alone,
    // and then some: a refresh that asks no more within twice that has
    // stopped.
    const qint64 longest = qint64(std::max({e.seconds * 4, usedOf(e) * 2, 1})) * 1000 + qint64(refillMs) * 8;
    return nowMs - e.askedAt <= longest;
}

double RefreshPlan::stretch(int refillMs, qint64 nowMs) const {
    // What the refreshes ask per second, against what their share of the
    // budget allows.
    double asked = 0;
    for (const Entry& e : entries_)
        if (running(e, refillMs, nowMs)) asked += double(e.questions) / e.seconds;
    const double allowed = RefreshShare * 1000.0 / std::max(1, refillMs);
    return asked > allowed ? asked / allowed : 1.0;
}

int RefreshPlan::inForce(const Entry& e, double factor) const {
    // Whole seconds, rounded up; a hair over a whole number is that number.
    return std::max(e.seconds, int(std::ceil(e.seconds * factor - 1e-9)));
}

int RefreshPlan::InForce(const void* owner, const QString& name, int refillMs, qint64 nowMs) const {
    const auto it = entries_.constFind({owner, name});
    if (it == entries_.cend()) return 0;
    return inForce(*it, stretch(refillMs, nowMs));
}

void RefreshPlan::Use(const void* owner, const QString& name, int seconds) {
    const auto it = entries_.find({owner, name});
    if (it != entries_.end()) it->used = seconds;
}

QString RefreshPlan::Notice(const void* owner, int refillMs, qint64 nowMs) const {
    // What each refresh runs at now, as it was given when it last asked: the
    // budget of this moment would give some of them another interval, which
    // they take only when they next ask.
    QStringList parts;
    for (auto it = entries_.cbegin(); it != entries_.cend(); ++it) {
        if (it.key().first != owner || !running(*it, refillMs, nowMs)) continue;
        const int seconds = usedOf(*it);
        if (seconds > it->seconds)
            parts << QStringLiteral("%1 refreshes every %2 s").arg(it.key().second).arg(seconds);
    }
    if (parts.isEmpty()) return {};
    const QString rate =
        refillMs <= 1100 ? QStringLiteral("one rcon command a second")
                         : QStringLiteral("one rcon command every %1 s").arg(refillMs / 1000.0, 0, 'g', 2);
    return QStringLiteral("The server takes %1: %2.").arg(rate, parts.join(QStringLiteral(", ")));
}
