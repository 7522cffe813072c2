/*
 * An event filter on the application object sees each main-thread timer event before its receiver
 * does, names the timer and adds to the count kept under that name. The event dispatcher's signal
 * before a sleep sets a flag that the next counted timer event clears, which is how ticks due
 * together make one wake-up. The queries sort and format these counts; the description helpers
 * read object names, parents and, for a bare timer, memory addresses. The application object must
 * exist before a watcher is built and outlive it.
 */
#include "TimerWakeUps.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>

TimerWakeUps::TimerWakeUps() {
    QCoreApplication::instance()->installEventFilter(this);
    // Without these signals every timer event counts as a wake-up of its own.
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            // Three timers due after one sleep give three timer events but one wake-up, as the
            // first of them clears this flag.
            asleepSinceLastTimer_ = true;
            // The tick's name stays until the loop is about to sleep, so work queued by the tick
            // still finds it.
            current_.clear();
        });
    }
}

TimerWakeUps::~TimerWakeUps() {
    QCoreApplication::instance()->removeEventFilter(this);
}

void TimerWakeUps::ignore(QObject* timer) {
    ignored_.insert(timer);
}

int TimerWakeUps::timerEvents() const {
    int n = 0;
    for (int c : counts_)
        n += c;
    return n;
}

QList<TimerWakeUps::Fired> TimerWakeUps::fired() const {
    QList<Fired> out;
    // Timers with the same description share a row, since the counts are keyed by that text.
    for (auto it = counts_.cbegin(); it != counts_.cend(); ++it)
        out.append({it.key(), it.value(), intervals_.value(it.key(), -1)});
    // The hash has no fixed order; equal counts go by name so that the list comes out the same way
    // each time.
    std::sort(out.begin(), out.end(), [](const Fired& a, const Fired& b) {
        return a.count != b.count ? a.count > b.count : a.timer < b.timer;
    });
    return out;
}

QString TimerWakeUps::report() const {
    QString text;
    for (const Fired& f : fired())
        text += QStringLiteral("%1 x %2\n").arg(f.count, 5).arg(f.timer);
    return text;
}

QStringList TimerWakeUps::firedUnder(int ms) const {
    QStringList out;
    for (const Fired& f : fired())
        if (f.interval < ms) out << QStringLiteral("%1 x %2").arg(f.count, 5).arg(f.timer);
    return out;
}

QStringList TimerWakeUps::SettleShortTimers(int stretches) {
    QStringList short_;
    for (int stretch = 0; stretch < stretches; ++stretch) {
        // A fresh watcher for each stretch starts with empty counts; 20 stretches of 300 ms end
        // after about 6 s.
        TimerWakeUps fired;
        QTest::qWait(300); // runs the event loop without a timer of its own
        short_ = fired.firedUnder(250);
        if (short_.isEmpty()) break;
    }
    return short_;
}

namespace {

// A QTimer knows its interval; for timers started by startTimer() the dispatcher of the receiver's
// thread is asked.
int intervalOf(QObject* receiver, int timerId) {
    if (auto* timer = qobject_cast<QTimer*>(receiver)) return timer->interval();
    if (auto* dispatcher = QAbstractEventDispatcher::instance(receiver->thread()))
        for (const auto& info : dispatcher->registeredTimers(receiver))
            if (info.timerId == timerId) return info.interval;
    return -1;
}

QString nameOf(const QObject* o) {
    QString n = QString::fromLatin1(o->metaObject()->className());
    if (!o->objectName().isEmpty()) n += QStringLiteral(" \"%1\"").arg(o->objectName());
    return n;
}

// An object and the objects it lives in, up to its window (with the
// window's title).
QString chain(const QObject* from) {
    QStringList names;
    for (const QObject* p = from; p && names.size() < 4; p = p->parent()) {
        names << nameOf(p);
        const QString title = p->isWidgetType() ? p->property("windowTitle").toString() : QString();
        if (!title.isEmpty()) {
            names.last() += QStringLiteral(" [%1]").arg(title);
            break;
        }
    }
    return names.join(QStringLiteral(" < "));
}

// A timer member has neither a name nor a parent; it lies inside the object
// that holds it. The live object that starts nearest below it in memory
// (within 64 KiB) is taken for that one: a guess, and said to be one.
QString likelyOwner(const QObject* timer) {
    QList<QObject*> all;
    QList<QObject*> roots = QCoreApplication::instance()->children();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parent()) roots << w;
    for (QObject* root : roots) {
        all << root;
        all << root->findChildren<QObject*>();
    }
    const auto at = reinterpret_cast<quintptr>(timer);
    const QObject* best = nullptr;
    for (const QObject* o : all) {
        const auto start = reinterpret_cast<quintptr>(o);
        // Timers are passed over as holders: two timer members can lie side by side, and the first
        // would otherwise be named as the owner of the second.
        if (o == timer || start > at || at - start > 65536 || qobject_cast<const QTimer*>(o)) continue;
        // With objects at 0x4000 and 0x5000 and a timer at 0x5200, the one at 0x5000 wins.
        if (!best || start > reinterpret_cast<quintptr>(best)) best = o;
    }
    return best ? chain(best) : QString();
}

} // namespace

QString TimerWakeUps::Describe(QObject* receiver, int timerId) {
    QString who = nameOf(receiver);
    const int interval = intervalOf(receiver, timerId);
    who +=
        interval >= 0 ? QStringLiteral(" every %1 ms").arg(interval) : QStringLiteral(" (interval unknown)");
    if (receiver->parent()) {
        who += QStringLiteral(", in ") + chain(receiver->parent());
    } else if (receiver->objectName().isEmpty()) {
        const QString owner = likelyOwner(receiver);
        if (!owner.isEmpty()) who += QStringLiteral(", likely a member of ") + owner;
    }
    return who;
}

bool TimerWakeUps::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Timer && !ignored_.contains(watched)) {
        const int id = static_cast<QTimerEvent*>(event)->timerId();
        // Looking for the owner walks every object: once a timer.
        auto known = described_.constFind(qMakePair(watched, id));
        // The description from the first tick is kept, so a later change of name or interval still
        // counts in the same row.
        if (known != described_.constEnd()) {
            current_ = *known;
        } else {
            current_ = Describe(watched, id);
            described_.insert(qMakePair(watched, id), current_);
            intervals_.insert(current_, intervalOf(watched, id));
        }
        ++counts_[current_];
        if (asleepSinceLastTimer_) {
            ++wakeUps_;
            asleepSinceLastTimer_ = false;
        }
    }
    // The base class returns false, so the receiver still gets its event.
    return QObject::eventFilter(watched, event);
}
