// The queue every rcon datagram to a server goes through, on a clock the
// test moves: when each datagram leaves, in which order, and what is lost.
#include "server/connection/RconQueue.h"

#include <QObject>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

class VirtualClock final : public RconQueue::Clock {
public:
    qint64 now = 1'000'000; // far from 0: the queue must not assume a start
    qint64 NowMs() const override { return now; }
};

// One datagram submitted at a time: "<ms> <label> <admin|auto> <owner> <kind> <address>".
struct Submission {
    qint64 atMs;
    QString label;
    bool admin;
    int owner;
    QString kind;
    QString address;
};

QList<Submission> parse(const QStringList& lines) {
    QList<Submission> out;
    for (const QString& line : lines) {
        const QStringList f = line.split(QLatin1Char(' '));
        out.append({f[0].toLongLong(), f[1], f[2] == QLatin1String("admin"), f[3].toInt(), f[4], f[5]});
    }
    return out;
}

} // namespace

class tst_RconQueue : public QObject {
    Q_OBJECT

private:
    VirtualClock clock_;
    std::unique_ptr<RconQueue> queue_;
    QStringList departures_; // "<label>@<ms after the start>"
    qint64 start_ = 0;

    // Submits each datagram at its time and moves the clock 10 ms a step
    // until untilMs, pumping after every step.
    void run(const QList<Submission>& subs, const Games::RconPacing& pacing, qint64 untilMs,
             QList<QObject*> owners, const std::function<void(qint64)>& at = {}) {
        for (qint64 t = 0; t <= untilMs; t += 10) {
            clock_.now = start_ + t;
            queue_->Pump();
            if (at) at(t);
            for (const Submission& s : subs) {
                if (s.atMs != t) continue;
                RconQueue::Request r;
                r.address = s.address;
                r.pacing = pacing;
                r.priority = s.admin ? RconQueue::Priority::Admin : RconQueue::Priority::Automatic;
                r.kind = s.kind;
                r.owner = owners.value(s.owner);
                const QString label = s.label;
                r.send = [this, label] {
                    departures_.append(QStringLiteral("%1@%2").arg(label).arg(clock_.now - start_));
                    return true;
                };
                queue_->Submit(std::move(r));
            }
        }
    }

private slots:
    void init() {
        queue_ = std::make_unique<RconQueue>();
        queue_->SetClock(&clock_);
        departures_.clear();
        start_ = clock_.now += 100'000;
    }
    void cleanup() { queue_.reset(); }

    void departures_data() {
        QTest::addColumn<int>("engine"); // 0: one time stamp, 1: buckets
        QTest::addColumn<QStringList>("submissions");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("one time stamp: 550 ms apart")
            << 0 << QStringList{"0 a auto 0 list s:1", "0 b auto 0 log s:1", "0 c auto 0 chat s:1"}
            << QStringList{"a@0", "b@550", "c@1100"};
        QTest::newRow("buckets: 8 at once, the rest a second later")
            << 1 << QStringList{"0 a1 auto 0 k1 s:1",       "0 a2 auto 0 k2 s:1", "0 a3 auto 0 k3 s:1",
                                "0 a4 auto 0 k4 s:1",       "0 a5 auto 0 k5 s:1", "0 a6 auto 0 k6 s:1",
                                "0 a7 auto 0 k7 s:1",       "0 a8 auto 0 k8 s:1", "0 a9 auto 0 k9 s:1",
                                "0 a10 admin 0 console s:1"}
            << QStringList{"a1@0", "a2@0", "a3@0", "a4@0",     "a5@0",
                           "a6@0", "a7@0", "a8@0", "a10@1000", "a9@1000"};
        QTest::newRow("the admin's command before queued automatic traffic")
            << 0
            << QStringList{"0 list1 auto 0 list s:1", "0 log1 auto 0 log s:1",
                           "100 typed admin 0 console s:1"}
            << QStringList{"list1@0", "typed@550", "log1@1100"};
        QTest::newRow("admin commands keep their own order")
            << 0
            << QStringList{"0 x admin 0 console s:1", "0 y admin 0 console s:1", "0 z admin 0 console s:1"}
            << QStringList{"x@0", "y@550", "z@1100"};
        QTest::newRow("a quiet server: at once, also after earlier traffic")
            << 0 << QStringList{"0 first admin 0 console s:1", "2000 later admin 0 console s:1"}
            << QStringList{"first@0", "later@2000"};
        QTest::newRow("the gap counts from the last departure, not the submission")
            << 0 << QStringList{"0 a admin 0 console s:1", "300 b admin 0 console s:1"}
            << QStringList{"a@0", "b@550"};
        QTest::newRow("two windows on one address share the spacing")
            << 0 << QStringList{"0 w1 auto 0 list s:1", "0 w2 auto 1 list s:1", "0 w1b auto 0 log s:1"}
            << QStringList{"w1@0", "w2@550", "w1b@1100"};
        QTest::newRow("two addresses do not wait for each other")
            << 0 << QStringList{"0 a auto 0 list s:1", "0 b auto 0 list s:2", "0 c auto 0 log s:1"}
            << QStringList{"a@0", "b@0", "c@550"};
        QTest::newRow("buckets: a sliding second")
            << 1
            << QStringList{"0 a1 auto 0 k s:1",         "0 a2 auto 0 k s:1",   "0 a3 auto 0 k s:1",
                           "0 a4 auto 0 k s:1",         "500 b1 auto 0 j s:1", "500 b2 auto 0 j s:1",
                           "500 b3 auto 0 j s:1",       "500 b4 auto 0 j s:1", "500 c1 admin 0 console s:1",
                           "500 c2 admin 0 console s:1"}
            << QStringList{"a1@0",   "a2@0",   "a3@0",   "a4@0",    "b1@500",
                           "b2@500", "b3@500", "b4@500", "c1@1000", "c2@1000"};
    }
    void departures() {
        QFETCH(int, engine);
        QFETCH(QStringList, submissions);
        QFETCH(QStringList, expected);
        QObject w1, w2;
        run(parse(submissions), engine == 0 ? Games::kOneTimeStamp : Games::kBuckets, 3000, {&w1, &w2});
        QCOMPARE(departures_, expected);
        QCOMPARE(queue_->Waiting(), 0);
    }

    void aClosedWindowTakesItsDatagramsWithIt() {
        auto w1 = std::make_unique<QObject>();
        QObject w2;
        const auto subs = parse(
            {"0 a auto 0 list s:1", "0 b auto 0 log s:1", "0 c admin 0 console s:1", "0 d auto 1 list s:1"});
        run(subs, Games::kOneTimeStamp, 3000, {w1.get(), &w2}, [&](qint64 t) {
            if (t == 100) w1.reset(); // b and c of the first window still wait
        });
        QCOMPARE(departures_, (QStringList{"a@0", "d@550"}));
        QCOMPARE(queue_->Waiting(), 0);
    }

    void theBoundPushesOutTheOldestOfAKindNeverTheAdmins() {
        QObject w1;
        QSignalSpy overflowed(queue_.get(), &RconQueue::overflowed);
        QStringList lines;
        for (int i = 1; i <= 7; ++i)
            lines << QStringLiteral("0 s%1 auto 0 status s:1").arg(i);
        lines << QStringLiteral("0 other auto 0 logger s:1");
        for (int i = 1; i <= 6; ++i)
            lines << QStringLiteral("0 cmd%1 admin 0 console s:1").arg(i);
        QList<bool> outcome; // what each pushed-out query was told
        const auto subs = parse(lines);
        // s1 leaves at once; s2..s7 wait, but only four of a kind may: s2 and
        // s3 make room for s6 and s7 and are told they never leave.
        for (qint64 t = 0; t <= 12000; t += 10) {
            clock_.now = start_ + t;
            queue_->Pump();
            if (t != 0) continue;
            for (const Submission& s : subs) {
                RconQueue::Request r;
                r.address = s.address;
                r.pacing = Games::kOneTimeStamp;
                r.priority = s.admin ? RconQueue::Priority::Admin : RconQueue::Priority::Automatic;
                r.kind = s.kind;
                r.owner = &w1;
                const QString label = s.label;
                r.send = [this, label] {
                    departures_.append(label);
                    return true;
                };
                r.done = [&outcome](bool left) {
                    if (!left) outcome.append(false);
                };
                queue_->Submit(std::move(r));
            }
        }
        QCOMPARE(departures_, (QStringList{"s1", "cmd1", "cmd2", "cmd3", "cmd4", "cmd5", "cmd6", "s4", "s5",
                                           "s6", "s7", "other"}));
        QCOMPARE(outcome.size(), 2);
        QCOMPARE(overflowed.size(), 2);
        QCOMPARE(overflowed.first().at(0).value<QObject*>(), &w1);
        QCOMPARE(overflowed.first().at(1).toString(), QStringLiteral("status"));
    }

    void aRefusedSendStillTakesItsTurn() {
        // The socket refused it, but the server may have had it: the next
        // one still waits its turn, and the sender learns of the failure.
        QObject w1;
        bool told = true;
        RconQueue::Request r;
        r.address = QStringLiteral("s:1");
        r.pacing = Games::kOneTimeStamp;
        r.owner = &w1;
        r.send = [] { return false; };
        r.done = [&told](bool left) { told = left; };
        clock_.now = start_;
        QCOMPARE(queue_->Submit(r), RconQueue::Outcome::Failed);
        QVERIFY(!told);
        QCOMPARE(queue_->NextTurnMs(QStringLiteral("s:1"), Games::kOneTimeStamp), start_ + 550);
    }

    void realClockReleasesWithoutHelp() {
        // On the real clock the queue arms its own timer.
        RconQueue queue;
        QObject w1;
        QElapsedTimer timer;
        QList<qint64> at;
        for (int i = 0; i < 3; ++i) {
            RconQueue::Request r;
            r.address = QStringLiteral("s:1");
            r.pacing = Games::kOneTimeStamp;
            r.owner = &w1;
            r.send = [&] {
                at.append(timer.elapsed());
                return true;
            };
            if (i == 0) timer.start();
            queue.Submit(std::move(r));
        }
        QTRY_COMPARE_WITH_TIMEOUT(at.size(), 3, 10000);
        QVERIFY(at[0] < 100);
        QVERIFY2(at[1] >= 550 && at[2] - at[1] >= 550,
                 qPrintable(QStringLiteral("%1 %2").arg(at[1]).arg(at[2])));
    }
};

QTEST_GUILESS_MAIN(tst_RconQueue)
#include "tst_RconQueue.moc"
