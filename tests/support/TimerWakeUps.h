#pragma once
// Counts what wakes the program by the clock while it lives: each timer
// event the main thread hands out, by the timer that fired (its class,
// object name, interval and the objects it lives in), and the wake-ups,
// the turns of the event loop out of its sleep in which at least one timer
// fired (timers due together wake the program once).
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

class TimerWakeUps : public QObject {
public:
    TimerWakeUps();
    ~TimerWakeUps() override;

    // A timer of the watcher's own (the one that ends the watch) that does
    // not count.
    void ignore(QObject* timer);

    int wakeUps() const { return wakeUps_; }
    int timerEvents() const;

    struct Fired {
        QString timer; // class "objectName" every N ms, in its parents
        int count = 0;
        int interval = -1; // ms; -1: unknown
    };
    // The timers that fired, the busiest first.
    QList<Fired> fired() const;
    // One line a timer: "  12 x QTimer "tmrCheckList" every 10 ms, in ...".
    QString report() const;
    // The timers under `ms` that fired, one line each as in report(); an
    // unknown interval counts as short.
    QStringList firedUnder(int ms) const;

    // Runs the event loop until a stretch of 300 ms passes in which no timer
    // under 250 ms fires (what a change started ends by itself), for at most
    // `stretches` stretches: a loaded machine only makes this take longer.
    // Returns the short timers of the last stretch: none once it is quiet.
    static QStringList SettleShortTimers(int stretches = 20);

    // The timer whose tick the program runs now (as "timer" above), or
    // empty outside a tick: who caused what happens meanwhile.
    QString currentTick() const { return current_; }

    // How a timer is named in the report: class, object name, interval,
    // and the objects it lives in (for a timer member, the likely holder).
    static QString Describe(QObject* receiver, int timerId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSet<QObject*> ignored_;
    QHash<QString, int> counts_;
    QHash<QString, int> intervals_;
    QHash<QPair<QObject*, int>, QString> described_;
    int wakeUps_ = 0;
    bool asleepSinceLastTimer_ = true;
    QString current_;
};
