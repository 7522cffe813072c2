// A connected server window left alone wakes only for the work it has to do:
// no timer under 250 ms fires while nothing changes.
#include "ServerWindowFixture.h"
#include "server/connection/ServerConnection.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QHash>
#include <QPair>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

namespace {

QByteArray variable(const QByteArray& name, const QByteArray& value) {
    return "\"" + name + "\" is:\"" + value + "^7\" default:\"" + value + "^7\"\n";
}

// The timers that fire while it lives, anywhere in the program, each with
// its interval and how often it fired.
class FiredTimers : public QObject {
public:
    struct Timer {
        QString name;
        int interval = -1; // ms; -1: unknown
        int count = 0;
    };

    FiredTimers() { QCoreApplication::instance()->installEventFilter(this); }
    ~FiredTimers() override { QCoreApplication::instance()->removeEventFilter(this); }

    QList<Timer> all() const { return fired_.values(); }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::Timer) return false;
        const int id = static_cast<QTimerEvent*>(event)->timerId();
        Timer& t = fired_[qMakePair(receiver, id)];
        if (t.count++ == 0) {
            t.name = describe(receiver);
            t.interval = intervalOf(receiver, id);
        }
        return false;
    }

private:
    static int intervalOf(QObject* receiver, int id) {
        if (const auto* timer = qobject_cast<QTimer*>(receiver)) return timer->interval();
        if (const auto* dispatcher = QAbstractEventDispatcher::instance(receiver->thread()))
            for (const auto& info : dispatcher->registeredTimers(receiver))
                if (info.timerId == id) return info.interval;
        return -1;
    }
    // The receiver and what it lives in; a timer member has neither a name
    // nor a parent, and its address tells it apart.
    static QString describe(QObject* receiver) {
        QStringList chain;
        for (const QObject* o = receiver; o && chain.size() < 4; o = o->parent())
            chain << QString::fromLatin1(o->metaObject()->className()) +
                         (o->objectName().isEmpty() ? QString() : QLatin1Char('/') + o->objectName());
        return chain.join(QStringLiteral(" in ")) + QStringLiteral(" (0x%1)").arg(quintptr(receiver), 0, 16);
    }

    QHash<QPair<QObject*, int>, Timer> fired_;
};

// The timers under 250 ms that fired, one line each.
QStringList shortTimers(const FiredTimers& fired) {
    QStringList out;
    for (const FiredTimers::Timer& t : fired.all())
        if (t.interval < 250) // an unknown interval (-1) counts as short
            out << QStringLiteral("%1 x %2 every %3 ms").arg(t.count).arg(t.name).arg(t.interval);
    return out;
}

} // namespace

class tst_IdleServerWindow : public QObject {
    Q_OBJECT
private slots:
    void idleWindowFiresNoShortTimer();
};

void tst_IdleServerWindow::idleWindowFiresNoShortTimer() {
    ServerWindowFixture f;
    f.stepWaits();
    f.server.on("gamename", variable("gamename", "Call of Duty 4"));
    f.server.on("g_password", variable("g_password", ""));
    f.server.on("sv_punkbuster", variable("sv_punkbuster", "1"));
    f.server.on("PB_SV_AutoSs", "PunkBuster Server: AutoSs = 1\n");
    f.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
    QVERIFY(f.runConnect());
    QCOMPARE(f.window->Tag, QString("cod4"));
    QVERIFY(!f.window->connection->tmrConnectProcess.isActive());
    // Every tab once, as an admin looks around, then nothing.
    for (int tab = 0; tab < f.window->ts1->count(); ++tab)
        f.window->ts1->setCurrentIndex(tab);
    f.window->ts1->setCurrentIndex(0);
    QVERIFY(f.settle());
    // What the connect and the looking started ends by itself (the lists'
    // layouts, one-shot timers): until a stretch of 300 ms passes without
    // a short timer. A loaded machine only makes this take longer.
    bool quiet = false;
    for (int stretch = 0; stretch < 20 && !quiet; ++stretch) {
        FiredTimers fired;
        QTest::qWait(300);
        quiet = shortTimers(fired).isEmpty();
    }
    QVERIFY(quiet);

    FiredTimers fired;
    QTest::qWait(1000); // runs the event loop without a timer of its own
    const QStringList short_ = shortTimers(fired);
    QVERIFY2(short_.isEmpty(), qPrintable(QStringLiteral("\n") + short_.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_IdleServerWindow)
#include "tst_IdleServerWindow.moc"
