#pragma once
// Host-name lookups that answer only when the test says so (or never): they
// stand in for the system's lookup while the object lives.
#include <QHostAddress>
#include <QList>
#include <QStringList>

#include <functional>

class HeldLookups {
public:
    using Done = std::function<void(const QList<QHostAddress>&)>;

    HeldLookups();
    ~HeldLookups();
    HeldLookups(const HeldLookups&) = delete;
    HeldLookups& operator=(const HeldLookups&) = delete;

    // Answers every lookup still waiting with these addresses (none: the
    // name is unknown).
    void answer(const QList<QHostAddress>& addresses);

    QStringList names;   // every name asked for, in order
    QList<Done> pending; // the lookups not answered yet
};
