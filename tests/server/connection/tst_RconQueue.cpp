// The queue every rcon question to a server goes through, on a clock the
// test moves, against a server the test plays: when each question leaves,
// in which order, when its reply counts as whole, and what becomes of one
// the server never answers.
#include "server/connection/rcon/RconQueue.h"

#include <QObject>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <map>
#include <memory>

namespace {

class VirtualClock final : public RconQueue::Clock {
public:
    qint64 now = 1'000'000; // far from 0: the queue must not assume a start
    qint64 NowMs() const override { return now; }
};

// How the played server answers one question (by its label):
// "rtt=<ms>" the first datagram comes this long after the question left
// (default 10); "parts=<n>" the reply in n datagrams "gap=<ms>" apart
// (default 1, 100); "mark=0" the reply has no end mark of its own, so only
// the quiet gap ends it; "drop=<n>" the first n sends get no reply at all.
struct Behaviour {
    int rtt = 10, parts = 1, gap = 100, drops = 0;
    bool mark = true;
};

Behaviour parseBehaviour(const QString& line, QString* label) {
    const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    *label = f.value(0);
    Behaviour b;
    for (const QString& word : f.mid(1)) {
        const QString key = word.section(QLatin1Char('='), 0, 0);
        const int value = word.section(QLatin1Char('='), 1).toInt();
        if (key == QLatin1String("rtt")) b.rtt = value;
        if (key == QLatin1String("parts")) b.parts = value;
        if (key == QLatin1String("gap")) b.gap = value;
        if (key == QLatin1String("drop")) b.drops = value;
        if (key == QLatin1String("mark")) b.mark = value != 0;
    }
    return b;
}

RconLane laneOf(const QString& letter) {
    if (letter == QLatin1String("m")) return RconLane::Moderation;
    if (letter == QLatin1String("n")) return RconLane::Notice;
    if (letter == QLatin1String("r")) return RconLane::Refresh;
    return RconLane::Admin;
}

const char* endingName(RconQueue::Ending e) {
    switch (e) {
    case RconQueue::Ending::Answered:
        return "answered";
    case RconQueue::Ending::Unanswered:
        return "unanswered";
    case RconQueue::Ending::Failed:
        return "failed";
    case RconQueue::Ending::Withdrawn:
        return "withdrawn";
    case RconQueue::Ending::PortClosed:
        return "port closed";
    }
    return "?";
}

} // namespace

class tst_RconQueue : public QObject {
    Q_OBJECT

private:
    VirtualClock clock_;
    std::unique_ptr<RconQueue> queue_;
    qint64 start_ = 0;
    QStringList departures_; // "<label>@<ms after the start>"
    QStringList endings_;    // "<label>=<ending>"
    std::vector<std::unique_ptr<QObject>> windows_;
    QHash<QString, Behaviour> server_;
    QHash<QString, int> sends_;
    // Reply datagrams on their way: when, to which socket, "part" or "end".
    std::multimap<qint64, std::pair<QPointer<QObject>, QByteArray>> wire_;

    QObject* window(int i) {
        while (int(windows_.size()) <= i) {
            windows_.push_back(std::make_unique<QObject>());
            // A window's socket goes after the window, as a child does.
            (new QObject(windows_.back().get()))->setObjectName(QStringLiteral("socket"));
        }
        return windows_[std::size_t(i)].get();
    }
    QObject* socketOf(QObject* window) { return window->findChild<QObject*>(QStringLiteral("socket")); }

    // One submission: "<ms> <label> <lane a|m|n|r> <q: a query (q<n>: one
    // that leaves at most n times) | x: an action> <window> [kind]
    // [address]", "<ms> close <window>", or
    // "<ms> shut <window>" (its socket closes, the window stays).
    void submit(const QString& line, const Games::RconPacing& pacing) {
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.value(1) == QLatin1String("close")) {
            windows_[std::size_t(f.value(2).toInt())].reset();
            return;
        }
        if (f.value(1) == QLatin1String("shut")) {
            QObject* socket = socketOf(window(f.value(2).toInt()));
            // Nothing reaches a closed socket.
            std::erase_if(wire_, [socket](const auto& d) { return d.second.first == socket; });
            queue_->Closed(socket);
            return;
        }
        const QString label = f.value(1);
        QObject* from = window(f.value(4).toInt());
        QObject* socket = socketOf(from);
        RconQueue::Request r;
        r.address = f.value(6, QStringLiteral("s:1"));
        r.pacing = pacing;
        r.lane = laneOf(f.value(2));
        r.query = f.value(3).startsWith(QLatin1Char('q'));
        r.tries = f.value(3).mid(1).toInt();
        r.kind = f.value(5, label);
        r.owner = from;
        r.source = socket;
        r.send = [this, label, socket] {
            departures_.append(QStringLiteral("%1@%2").arg(label).arg(clock_.now - start_));
            const Behaviour b = server_.value(label);
            if (sends_[label]++ < b.drops) return true;
            for (int i = 0; i < b.parts; ++i) {
                const bool last = i == b.parts - 1;
                wire_.insert({clock_.now + b.rtt + i * b.gap,
                              {socket, last && b.mark ? QByteArray("end") : QByteArray("part")}});
            }
            return true;
        };
        r.datagram = [](const QByteArray& d) { return d == "end"; };
        r.endMark = server_.value(label).mark;
        r.ended = [this, label](RconQueue::Ending e) {
            endings_.append(label + QLatin1Char('=') + QLatin1String(endingName(e)));
        };
        queue_->Submit(std::move(r));
    }

    // Runs the script until untilMs after the start: the clock jumps from
    // event to event (the queue's, a reply's arrival, a submission).
    void run(const QStringList& submissions, const Games::RconPacing& pacing, qint64 untilMs) {
        QList<QPair<qint64, QString>> due;
        for (const QString& s : submissions)
            due.append({s.section(QLatin1Char(' '), 0, 0).toLongLong(), s});
        std::stable_sort(due.begin(), due.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (;;) {
            qint64 next = start_ + untilMs + 1;
            if (!due.isEmpty()) next = std::min(next, start_ + due.first().first);
            if (!wire_.empty()) next = std::min(next, wire_.begin()->first);
            if (const qint64 q = queue_->NextEventMs(); q >= 0) next = std::min(next, q);
            if (next > start_ + untilMs) break;
            clock_.now = std::max(clock_.now, next);
            while (!wire_.empty() && wire_.begin()->first <= clock_.now) {
                const auto [to, bytes] = wire_.begin()->second;
                wire_.erase(wire_.begin());
                // A window that closed has no socket to receive it.
                if (to) queue_->Arrived(to, bytes);
            }
            while (!due.isEmpty() && start_ + due.first().first <= clock_.now)
                submit(due.takeFirst().second, pacing);
            queue_->Pump();
        }
    }

private slots:
    void init() {
        queue_ = std::make_unique<RconQueue>();
        queue_->SetRetryJitter(0); // the retries as the rows time them
        queue_->SetClock(&clock_);
        departures_.clear();
        endings_.clear();
        server_.clear();
        sends_.clear();
        wire_.clear();
        windows_.clear();
        start_ = clock_.now += 1'000'000;
    }
    void cleanup() {
        queue_.reset();
        windows_.clear();
    }

    void conversation_data() {
        QTest::addColumn<int>("engine"); // 0: the old engines' gap too, 1: the bucket only
        QTest::addColumn<QStringList>("submissions");
        QTest::addColumn<QStringList>("server");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("endings"); // empty: not checked

        const QStringList twelve = [] {
            QStringList l;
            for (int i = 1; i <= 12; ++i)
                l << QStringLiteral("0 c%1 a x 0").arg(i);
            return l;
        }();
        QTest::newRow("later engines: a burst of 8, then one per 1,050 ms")
            << 1 << twelve << QStringList{}
            << QStringList{"c1@0",  "c2@10", "c3@20",   "c4@30",    "c5@40",    "c6@50",
                           "c7@60", "c8@70", "c9@1050", "c10@2100", "c11@3150", "c12@4200"}
            << QStringList{};
        QTest::newRow("old engines: 550 ms between two as well")
            << 0 << twelve.mid(0, 4) << QStringList{} << QStringList{"c1@0", "c2@550", "c3@1100", "c4@1650"}
            << QStringList{};
        QTest::newRow("refreshes leave part of the burst to the admin")
            << 1
            << QStringList{"0 r1 r q 0 a", "0 r2 r q 0 b", "0 r3 r q 0 c", "0 r4 r q 0 d", "0 r5 r q 0 e",
                           "100 t1 a x 0", "100 t2 a x 0", "100 t3 a x 0", "100 t4 a x 0"}
            << QStringList{} << QStringList{"r1@0",   "r2@10",  "r3@20",  "r4@30",  "t1@100",
                                            "t2@110", "t3@120", "t4@130", "r5@5250"}
            << QStringList{};
        // The servers' buckets hold ten: the admin's eight after one refresh.
        QTest::newRow("a refresh just before the admin costs the admin no refill")
            << 1
            << (QStringList{"0 r1 r q 0 a"} +
                [] {
                    QStringList l;
                    for (int i = 1; i <= 10; ++i)
                        l << QStringLiteral("100 c%1 a x 0").arg(i);
                    return l;
                }())
            << QStringList{} << QStringList{"r1@0",   "c1@100", "c2@110", "c3@120",  "c4@130",  "c5@140",
                                            "c6@150", "c7@160", "c8@170", "c9@1150", "c10@2200"}
            << QStringList{};
        QTest::newRow("the admin first, then moderation, notices, refreshes")
            << 0 << QStringList{"0 r1 r q 0 list", "0 r2 r q 0 log", "0 n1 n x 0", "0 m1 m x 0", "0 a1 a x 0"}
            << QStringList{} << QStringList{"r1@0", "a1@550", "m1@1100", "n1@1650", "r2@2200"}
            << QStringList{};
        QTest::newRow("one question at a time: the next waits for the whole reply")
            << 1 << QStringList{"0 x a x 0", "10 y a x 0"} << QStringList{"x rtt=300 mark=0"}
            << QStringList{"x@0", "y@450"} << QStringList{"x=answered", "y=answered"};
        QTest::newRow("a reply in three datagrams ends with the quiet after the last")
            << 1 << QStringList{"0 x a q 0", "0 y a x 0"} << QStringList{"x rtt=20 parts=3 gap=100 mark=0"}
            << QStringList{"x@0", "y@370"} << QStringList{"x=answered", "y=answered"};
        QTest::newRow("a reply waits for its end mark past a quiet gap")
            << 1 << QStringList{"0 x a q 0", "0 y a x 0"} << QStringList{"x rtt=20 parts=2 gap=400"}
            << QStringList{"x@0", "y@420"} << QStringList{};
        QTest::newRow("a kick's check, then the kick before the notices that wait")
            << 1 << QStringList{"0 n1 n x 0", "0 n2 n x 0", "0 check m q 0", "30 kick m x 0"} << QStringList{}
            << QStringList{"n1@0", "check@10", "kick@30", "n2@40"} << QStringList{};
        QTest::newRow("a check without its kick holds the notices a moment only")
            << 1 << QStringList{"0 n1 n x 0", "0 n2 n x 0", "0 check m q 0"} << QStringList{}
            << QStringList{"n1@0", "check@10", "n2@270"} << QStringList{};
        QTest::newRow("an end mark ends the reply at once")
            << 1 << QStringList{"0 x a q 0", "0 y a x 0"} << QStringList{"x rtt=20 parts=3 gap=100"}
            << QStringList{"x@0", "y@220"} << QStringList{};
        QTest::newRow("silence: the deadline, then the next")
            << 1 << QStringList{"0 x a x 0", "0 y a x 0"} << QStringList{"x drop=1"}
            << QStringList{"x@0", "y@1050"} << QStringList{"x=unanswered", "y=answered"};
        QTest::newRow("a query the server dropped is asked once more")
            << 1 << QStringList{"0 q a q 0"} << QStringList{"q drop=1"} << QStringList{"q@0", "q@1050"}
            << QStringList{"q=answered"};
        QTest::newRow("... and only once") << 1 << QStringList{"0 q a q 0"} << QStringList{"q drop=2"}
                                           << QStringList{"q@0", "q@1050"} << QStringList{"q=unanswered"};
        // Another client may keep an old engine busy: a question is asked
        // again soon after the server takes rcon again, eight times in all;
        // but once only before a slow answer to the first try has had time
        // to come.
        QTest::newRow("old engines: a query the server keeps dropping is asked eight times")
            << 0 << QStringList{"0 q a q 0"} << QStringList{"q drop=8"}
            << QStringList{"q@0", "q@610", "q@5000", "q@5610", "q@6220", "q@6830", "q@7440", "q@8050"}
            << QStringList{"q=unanswered"};
        QTest::newRow("old engines: an answer 4 s late to the first try answers it")
            << 0 << QStringList{"0 q a q 0", "0 y a x 1"} << QStringList{"q rtt=4000"}
            << QStringList{"q@0", "q@610", "y@4000"} << QStringList{"q=answered", "y=answered"};
        QTest::newRow("old engines: a periodic read is asked twice at most")
            << 0 << QStringList{"0 q r q 0 list"} << QStringList{"q drop=8"} << QStringList{"q@0", "q@610"}
            << QStringList{"q=unanswered"};
        // A question read at a moment of its own names fewer tries, and
        // waits for each as for any question: a slow answer is not asked
        // for again.
        QTest::newRow("old engines: a query with two tries leaves twice, a deadline apart")
            << 0 << QStringList{"0 q a q2 0"} << QStringList{"q drop=8"} << QStringList{"q@0", "q@1000"}
            << QStringList{"q=unanswered"};
        QTest::newRow("... its answer to the second try answers it")
            << 0 << QStringList{"0 q a q2 0", "0 y a x 0"} << QStringList{"q drop=1"}
            << QStringList{"q@0", "q@1000", "y@1550"} << QStringList{"q=answered", "y=answered"};
        QTest::newRow("... and an answer 900 ms late is waited for")
            << 0 << QStringList{"0 q a q2 0", "0 y a x 0"} << QStringList{"q rtt=900"}
            << QStringList{"q@0", "y@900"} << QStringList{"q=answered", "y=answered"};
        QTest::newRow("an action the server dropped is never sent twice")
            << 1 << QStringList{"0 kick m x 0"} << QStringList{"kick drop=1"} << QStringList{"kick@0"}
            << QStringList{"kick=unanswered"};
        QTest::newRow("after silence one per 1,500 ms, a minute later the burst again")
            << 1 << QStringList{"0 x a x 0",     "0 a a x 0",     "0 b a x 0",    "0 c a x 0",
                                "70000 d a x 0", "70000 e a x 0", "70000 f a x 0"}
            << QStringList{"x drop=1"}
            << QStringList{"x@0", "a@1050", "b@2550", "c@4050", "d@70000", "e@70010", "f@70020"}
            << QStringList{};
        // Still one per 1,500 ms near the end of the minute after the
        // silence (told at the deadline, at 1,000).
        QTest::newRow("the lowered budget holds for a minute")
            << 1 << QStringList{"0 x a x 0", "58000 d a x 0", "58000 e a x 0"} << QStringList{"x drop=1"}
            << QStringList{"x@0", "d@58000", "e@59500"}
            << QStringList{"x=unanswered", "d=answered", "e=answered"};
        // A server 800 ms away: the deadline grows with the round trip
        // measured (twice it and the margin), and a reply 1.5 s late still
        // answers its question.
        QTest::newRow("the deadline follows the round trip measured")
            << 1 << QStringList{"0 a a x 0", "0 b a x 0", "0 c a x 0"}
            << QStringList{"a rtt=800", "b rtt=1500"} << QStringList{"a@0", "b@800", "c@2300"}
            << QStringList{"a=answered", "b=answered", "c=answered"};
        QTest::newRow("two windows on one address: one question at a time between them")
            << 0 << QStringList{"0 w1 a x 0", "10 w2 a x 1"} << QStringList{"w1 rtt=300 mark=0"}
            << QStringList{"w1@0", "w2@550"} << QStringList{"w1=answered", "w2=answered"};
        QTest::newRow("two addresses do not wait for each other")
            << 0 << QStringList{"0 a a x 0 a s:1", "0 b a x 0 b s:2", "0 c a x 0 c s:1"} << QStringList{}
            << QStringList{"a@0", "b@0", "c@550"} << QStringList{};
        QTest::newRow("a closed window's questions go with it")
            << 0 << QStringList{"0 a n x 0", "0 b n x 0", "0 c n x 0", "100 close 0", "200 d a x 1"}
            << QStringList{} << QStringList{"a@0", "d@550"} << QStringList{"a=answered", "d=answered"};
        // Nothing can answer a closed window's question: the next leaves
        // without waiting for its deadline, and the budget stays.
        QTest::newRow("a window closed while its question waits for the reply")
            << 0 << QStringList{"0 a a x 0", "100 close 0", "200 d a x 1", "3000 e a x 1", "3000 f a x 1"}
            << QStringList{"a rtt=2000"} << QStringList{"a@0", "d@550", "e@3000", "f@3550"}
            << QStringList{"d=answered", "e=answered", "f=answered"};
        // A disconnect closes the window's socket: its question ends at
        // once, the next leaves without waiting for the deadline, and the
        // budget stays.
        QTest::newRow("a socket closed while its question waits for the reply")
            << 0 << QStringList{"0 a a x 0", "100 shut 0", "200 d a x 1", "3000 e a x 1", "3000 f a x 1"}
            << QStringList{"a rtt=2000"} << QStringList{"a@0", "d@550", "e@3000", "f@3550"}
            << QStringList{"a=withdrawn", "d=answered", "e=answered", "f=answered"};
        QTest::newRow("a newer refresh takes the place of its kind")
            << 0 << QStringList{"0 x a x 0", "10 list1 r q 0 list", "20 list2 r q 0 list"} << QStringList{}
            << QStringList{"x@0", "list2@550"}
            << QStringList{"x=answered", "list1=withdrawn", "list2=answered"};
    }
    void conversation() {
        QFETCH(int, engine);
        QFETCH(QStringList, submissions);
        QFETCH(QStringList, server);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, endings);
        for (const QString& line : server) {
            QString label;
            const Behaviour b = parseBehaviour(line, &label);
            server_.insert(label, b);
        }
        run(submissions, engine == 0 ? Games::kOneTimeStamp : Games::kBuckets, 80000);
        QCOMPARE(departures_, expected);
        if (!endings.isEmpty()) QCOMPARE(endings_, endings);
        QCOMPARE(queue_->Waiting(), 0);
    }

    // A datagram on another socket than the one the question left from is
    // not its reply; the asker sees only its own.
    void aReplyBelongsToItsSocket() {
        QObject a, b;
        RconQueue::Request r;
        r.address = QStringLiteral("s:1");
        r.pacing = Games::kBuckets;
        r.source = &a;
        r.owner = &a;
        QList<QByteArray> got;
        r.send = [] { return true; };
        r.datagram = [&got](const QByteArray& d) {
            got << d;
            return false;
        };
        queue_->Submit(std::move(r));
        QVERIFY(queue_->InFlight(QStringLiteral("s:1")));
        QVERIFY(!queue_->Arrived(&b, "stray"));
        QVERIFY(queue_->Arrived(&a, "mine"));
        QCOMPARE(got, QList<QByteArray>{"mine"});
    }

    // A socket that refuses the datagram ends the question at once; the
    // next goes.
    void aRefusedDatagramFails() {
        QString ending;
        RconQueue::Request r;
        r.address = QStringLiteral("s:1");
        r.pacing = Games::kBuckets;
        r.send = [] { return false; };
        r.ended = [&ending](RconQueue::Ending e) { ending = QLatin1String(endingName(e)); };
        queue_->Submit(std::move(r));
        QCOMPARE(ending, QString("failed"));
        QVERIFY(!queue_->InFlight(QStringLiteral("s:1")));
    }

    // Moderation and notices that wait longer than 10 s are told of, with
    // their count, and the all-clear once none waits that long.
    void longWaitingActionsAreTold() {
        QSignalSpy told(queue_.get(), &RconQueue::actionsWaiting);
        QStringList notices;
        for (int i = 0; i < 30; ++i)
            notices << QStringLiteral("0 n%1 n x 0").arg(i);
        run(notices, Games::kOneTimeStamp, 40000);
        QVERIFY(told.size() >= 2);
        // Notices leave part of the burst free: 550 ms apart while the
        // rest lasts, then one per 1,050 ms; at 10 s 13 have left, 17 wait.
        QCOMPARE(told.first().at(0).toString(), QString("s:1"));
        QCOMPARE(told.first().at(1).toInt(), 17);
        QCOMPARE(told.last().at(1).toInt(), 0);
        QCOMPARE(departures_.size(), 30);
    }
};

QTEST_GUILESS_MAIN(tst_RconQueue)
#include "tst_RconQueue.moc"
