// How often the periodic refreshes of the windows on one server may ask:
// together they keep within their share of the server's budget, none runs
// faster than set, and a window hears which of its own run slower.
#include "server/connection/model/RefreshPlan.h"

#include <QtTest>

namespace {

struct Setting {
    int owner;    // which window
    QString name; // as the admin reads it
    int seconds;  // as set
    qint64 askedAt;
    int questions; // asked each time
};

QList<Setting> settingsOf(const QStringList& rows) {
    // "<window>|<name>|<seconds>|<asked at, ms>[|<questions each time>]"
    QList<Setting> out;
    for (const QString& row : rows) {
        const QStringList f = row.split(QLatin1Char('|'));
        out.append(
            {f[0].toInt(), f[1], f[2].toInt(), f[3].toLongLong(), f.value(4, QStringLiteral("1")).toInt()});
    }
    return out;
}

} // namespace

class tst_RefreshPlan : public QObject {
    Q_OBJECT
private slots:
    void intervalsFitTheBudget_data();
    void intervalsFitTheBudget();
};

void tst_RefreshPlan::intervalsFitTheBudget_data() {
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<int>("refillMs");
    QTest::addColumn<qint64>("nowMs");
    QTest::addColumn<QString>("notice"); // window 0's
    const qint64 now = 600000;
    QTest::newRow("settings that fit run as set")
        << QStringList{"0|the player list|5|600000", "0|the console's status|10|600000"} << 1050 << now
        << QString();
    QTest::newRow("three refreshes of one window at a second")
        << QStringList{"0|the player list|1|600000", "0|the console's status|1|600000",
                       "0|the PunkBuster list|1|600000"}
        << 1050 << now
        << QString("The server takes one rcon command a second: the PunkBuster list refreshes every 5 s, "
                   "the console's status refreshes every 5 s, the player list refreshes every 5 s.");
    QTest::newRow("two windows on one server share the budget")
        << QStringList{"0|the player list|1|600000", "1|the player list|1|600000"} << 1050 << now
        << QString("The server takes one rcon command a second: the player list refreshes every 4 s.");
    QTest::newRow("the lowered budget after silence")
        << QStringList{"0|the player list|1|600000"} << 1500 << now
        << QString("The server takes one rcon command every 1.5 s: the player list refreshes every 3 s.");
    // The next-map notice reads three variables a cycle: it asks three
    // times what one read every ten seconds would.
    QTest::newRow("a refresh of several questions counts each")
        << QStringList{"0|the next-map notice|10|600000|3", "0|the player list|2|600000"} << 1050 << now
        << QString("The server takes one rcon command a second: the next-map notice refreshes every 13 s, "
                   "the player list refreshes every 3 s.");
    QTest::newRow("a refresh that no longer asks takes no share")
        << QStringList{"0|the player list|2|600000", "1|the player list|1|0"} << 1050 << now << QString();
}

void tst_RefreshPlan::intervalsFitTheBudget() {
    QFETCH(QStringList, settings);
    QFETCH(int, refillMs);
    QFETCH(qint64, nowMs);
    QFETCH(QString, notice);
    const QList<Setting> all = settingsOf(settings);
    int windows[2] = {0, 0}; // their addresses are the owners
    RefreshPlan plan;
    for (const Setting& s : all)
        plan.Set(&windows[s.owner], s.name, s.seconds, s.askedAt, s.questions);

    double asked = 0;
    for (const Setting& s : all) {
        const int inForce = plan.InForce(&windows[s.owner], s.name, refillMs, nowMs);
        QVERIFY2(inForce >= s.seconds, qPrintable(s.name));
        plan.Use(&windows[s.owner], s.name, inForce);
        if (s.askedAt == nowMs) asked += double(s.questions) / inForce;
    }
    // What the running refreshes ask per second fits their share of the budget.
    QVERIFY2(asked <= RefreshPlan::RefreshShare * 1000.0 / refillMs + 1e-9,
             qPrintable(QString::number(asked)));
    QCOMPARE(plan.Notice(&windows[0], refillMs, nowMs), notice);
    if (notice.isEmpty())
        for (const Setting& s : all)
            if (s.owner == 0) QCOMPARE(plan.InForce(&windows[0], s.name, refillMs, nowMs), s.seconds);
}

QTEST_GUILESS_MAIN(tst_RefreshPlan)
#include "tst_RefreshPlan.moc"
