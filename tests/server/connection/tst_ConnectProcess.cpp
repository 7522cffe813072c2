#include "server/connection/jobs/ConnectProcess.h"

#include "RealReplies.h"

#include <QHash>
#include <QTest>

// The connect step machine against scripted answers, tick by tick. Each row
// is a server (what it answers to each query, in turn) and the whole course
// of the connect: per tick, what was sent and what the window is told.
// "? q" a query, "?? q" the same query again without emptying the buffer;
// ticks are separated by " / ".
using Action = ConnectProcess::Action;
using Kind = ConnectProcess::Action::Kind;

namespace {

QString var(const QString& name, const QString& value) {
    return QStringLiteral("\"%1\" is:\"%2\" default:\"%2\"\r\n").arg(name, value);
}

QString failureName(ConnectProcess::Failure f) {
    switch (f) {
    case ConnectProcess::Failure::NotResponding:
        return "not responding";
    case ConnectProcess::Failure::NoAnswer:
        return "no answer";
    case ConnectProcess::Failure::WrongPassword:
        return "wrong password";
    case ConnectProcess::Failure::NoPassword:
        return "no password";
    case ConnectProcess::Failure::AccessDenied:
        return "access denied";
    }
    return {};
}

QString describe(const Action& a) {
    switch (a.kind) {
    case Kind::Status:
        return {};
    case Kind::Query:
        return "? " + a.text;
    case Kind::Resend:
        return "?? " + a.text;
    case Kind::DetectGame:
        return "game " + a.text;
    case Kind::Ranked:
        return "ranked " + a.text;
    case Kind::Public:
        return "public";
    case Kind::Protected:
        return "protected " + a.text;
    case Kind::Vac:
        return "vac " + a.text;
    case Kind::AntiCheat:
        return "anticheat " + a.text;
    case Kind::PunkBuster:
        return "pb " + a.text;
    case Kind::StatusQuery:
        return "status query";
    case Kind::AutoScreenshots:
        return a.flag ? "autoss on" : "autoss off";
    case Kind::Failed:
        return "FAILED " + failureName(a.failure);
    case Kind::Completed:
        return "CONNECTED";
    }
    return {};
}

// A scripted server: each query takes the next of its answers; the last one
// repeats. No answer at all is silence.
struct Server {
    QHash<QString, QStringList> answers;
    QString answer(const QString& query) {
        QStringList& list = answers[query];
        if (list.isEmpty()) return {};
        return list.size() == 1 ? list.first() : list.takeFirst();
    }
};

// The usual CoD4 server: PunkBuster on, screenshots on, no game password.
QHash<QString, QStringList> cod4Server() {
    return {{"gamename", {var("gamename", "Call of Duty 4")}},
            {"g_password", {var("g_password", "")}},
            {"sv_punkbuster", {var("sv_punkbuster", "1")}},
            {"PB_SV_AutoSs", {"PunkBuster Server: AutoSs = 1\r\n"}}};
}

QString run(const ConnectProcess::Setup& setup, Server server, int* ticks = nullptr) {
    ConnectProcess p;
    p.Start(setup);
    QString buffer;
    QStringList course;
    int n = 0;
    while (p.Running() && n < 60) {
        ++n;
        QStringList tick;
        for (const Action& a : p.Tick(buffer)) {
            if (a.kind == Kind::Query) buffer.clear();
            if (a.kind == Kind::Query || a.kind == Kind::Resend) buffer += server.answer(a.text);
            const QString d = describe(a);
            if (!d.isEmpty()) tick << d;
        }
        course << tick.join(", ");
    }
    if (ticks) *ticks = n;
    return course.join(" / ");
}

} // namespace

class tst_ConnectProcess : public QObject {
    Q_OBJECT
private slots:
    void course_data();
    void course();
    void refusalAtTheFirstQuery_data();
    void refusalAtTheFirstQuery();
    void refusalAtLaterSteps_data();
    void refusalAtLaterSteps();
    void countersShowStepAndRetries();
    void startingAgainBeginsAtTheFirstStep();
};

void tst_ConnectProcess::course_data() {
    QTest::addColumn<QString>("profileGame");
    QTest::addColumn<QString>("fileId");       // empty: an ordinary profile
    QTest::addColumn<QVariantHash>("changes"); // answers that differ from the usual CoD4 server
    QTest::addColumn<QString>("course");

    auto row = [](const char* name, const char* game, const char* fileId, QVariantHash changes,
                  const char* course) {
        QTest::newRow(name) << QString(game) << QString(fileId) << changes << QString(course);
    };
    auto answers = [](std::initializer_list<std::pair<const char*, QStringList>> list) {
        QVariantHash h;
        for (const auto& [k, v] : list)
            h.insert(k, v);
        return h;
    };

    row("cod4", "cod4", "", {},
        "? gamename / game Call of Duty 4 / ? g_password / public / ? sv_punkbuster / pb 1 / ? PB_SV_AutoSs "
        "/ "
        "autoss on / CONNECTED");
    for (const auto& [code, name] :
         {std::pair{"cod", "Call of Duty"}, std::pair{"coduo", "CoD:United Offensive"},
          std::pair{"cod2", "Call of Duty 2"}, std::pair{"cod5", "Call of Duty: World at War"}}) {
        const QByteArray n = QByteArray("recognises ") + code;
        QTest::newRow(n.constData())
            << QString(code) << QString() << answers({{"gamename", {var("gamename", name)}}})
            << QString(
                   "? gamename / game %1 / ? g_password / public / ? sv_punkbuster / pb 1 / ? PB_SV_AutoSs "
                   "/ autoss on / CONNECTED")
                   .arg(name);
    }
    row("cod6 asks no anti-cheat", "cod6", "", answers({{"gamename", {var("gamename", "IW4")}}}),
        "? gamename / game IW4 / ? g_password / public / anticheat 2, ? PB_SV_AutoSs / autoss on / "
        "CONNECTED");
    row("cod7 unranked", "cod7", "",
        answers({{"sv_ranked", {var("sv_ranked", "3")}}, {"sv_vac", {var("sv_vac", "1")}}}),
        "? sv_ranked / ranked 3, game cod7 / ? g_password / public / ? sv_vac / vac 1 / ? PB_SV_AutoSs / "
        "autoss on / CONNECTED");
    row("cod7 ranked skips password and VAC", "cod7", "", answers({{"sv_ranked", {var("sv_ranked", "2")}}}),
        "? sv_ranked / ranked 2, game cod7, public, vac 1, status query, ? PB_SV_AutoSs / autoss on / "
        "CONNECTED");
    row("cod7 ranked 0 is unknown and asks the password", "cod7", "",
        answers({{"sv_ranked", {var("sv_ranked", "0")}}, {"sv_vac", {var("sv_vac", "0")}}}),
        "? sv_ranked / ranked 0, game cod7 / ? g_password / public / ? sv_vac / vac 0 / CONNECTED");
    row("private server", "cod4", "", answers({{"g_password", {var("g_password", "clan")}}}),
        "? gamename / game Call of Duty 4 / ? g_password / protected clan / ? sv_punkbuster / pb 1 / "
        "? PB_SV_AutoSs / autoss on / CONNECTED");
    row("PunkBuster off: no screenshot query", "cod4", "",
        answers({{"sv_punkbuster", {var("sv_punkbuster", "0")}}}),
        "? gamename / game Call of Duty 4 / ? g_password / public / ? sv_punkbuster / pb 0 / CONNECTED");
    // PunkBuster and the players print into whatever command runs: each
    // answer is read from the variable's own line.
    const QString join = QString::fromLatin1(RealReplies::kPunkBusterJoin);
    const QString chat = QString::fromLatin1(RealReplies::kQuotedChat);
    row("event prints with quotes before each answer", "cod4", "",
        answers({{"gamename", {join + var("gamename", "Call of Duty 4")}},
                 {"g_password", {chat + var("g_password", "clan")}},
                 {"sv_punkbuster", {join + chat + var("sv_punkbuster", "1")}}}),
        "? gamename / game Call of Duty 4 / ? g_password / protected clan / ? sv_punkbuster / pb 1 / "
        "? PB_SV_AutoSs / autoss on / CONNECTED");
    row("cod7: an event print with quotes before each answer", "cod7", "",
        answers({{"sv_ranked", {join + var("sv_ranked", "3")}}, {"sv_vac", {chat + var("sv_vac", "1")}}}),
        "? sv_ranked / ranked 3, game cod7 / ? g_password / public / ? sv_vac / vac 1 / ? PB_SV_AutoSs / "
        "autoss on / CONNECTED");
    row("unknown game still connects", "cod4", "", answers({{"gamename", {var("gamename", "CoD4")}}}),
        "? gamename / game CoD4 / ? g_password / public / ? sv_punkbuster / pb 1 / ? PB_SV_AutoSs / "
        "autoss on / CONNECTED");
    row("screenshot answer of four words", "cod4", "", answers({{"PB_SV_AutoSs", {"AutoSs = 1\r\n"}}}),
        "? gamename / game Call of Duty 4 / ? g_password / public / ? sv_punkbuster / pb 1 / ? PB_SV_AutoSs "
        "/ "
        "autoss on / CONNECTED");
    const char* const beforeScreenshots = "? gamename / game Call of Duty 4 / ? g_password / public / ? "
                                          "sv_punkbuster / pb 1 / ? PB_SV_AutoSs / ";
    const QString statusReply = "map: mp_crash\r\nnum score ping guid name lastmsg address qport rate\r\n"
                                "  0    10   50 1 Alpha 0 1.2.3.4:28960 1234 25000\r\n\r\n";
    QTest::newRow("screenshot answer behind a status reply")
        << "cod4" << QString()
        << answers({{"PB_SV_AutoSs", {statusReply + "PunkBuster Server: AutoSs = 1\r\n"}}})
        << QString(beforeScreenshots) + "autoss on / CONNECTED";
    QTest::newRow("screenshot answer: the last line decides")
        << "cod4" << QString()
        << answers(
               {{"PB_SV_AutoSs", {"PunkBuster Server: autoss = 1\r\nPunkBuster Server: PB_SV_AutoSs 0\r\n"}}})
        << QString(beforeScreenshots) + "autoss off / CONNECTED";
    QTest::newRow("screenshot answer of another setting: the state stays")
        << "cod4" << QString()
        << answers({{"PB_SV_AutoSs", {"PunkBuster Server: PB_SV_AutoSsFrom = 60\r\n"}}})
        << QString(beforeScreenshots) + " / CONNECTED";
    QTest::newRow("a status reply alone: the state stays")
        << "cod4" << QString() << answers({{"PB_SV_AutoSs", {statusReply}}})
        << QString(beforeScreenshots) + " / CONNECTED";

    // Silence and lost datagrams.
    row("silent server: three tries, then no answer", "cod4", "",
        answers({{"gamename", {}}, {"g_password", {}}}),
        "? gamename /  / ? g_password /  / ? gamename /  / ? g_password /  / ? gamename /  / ? g_password / "
        "FAILED no answer");
    row("cod7 silent: three tries of sv_ranked", "cod7", "", answers({{"sv_ranked", {}}}),
        "? sv_ranked / ?? sv_ranked, game cod7 / ?? sv_ranked, game cod7 / FAILED not responding");
    row("lost gamename: no game, the connect goes on", "cod4", "", answers({{"gamename", {}}}),
        "? gamename /  / ? g_password / public / ? sv_punkbuster / pb 1 / ? PB_SV_AutoSs / autoss on / "
        "CONNECTED");
    row("lost g_password: starts over", "cod4", "", answers({{"g_password", {"", var("g_password", "")}}}),
        "? gamename / game Call of Duty 4 / ? g_password /  / ? gamename / game Call of Duty 4 / ? "
        "g_password / "
        "public / ? sv_punkbuster / pb 1 / ? PB_SV_AutoSs / autoss on / CONNECTED");
    row("lost sv_punkbuster: state unknown, no screenshot query", "cod4", "",
        answers({{"sv_punkbuster", {}}}),
        "? gamename / game Call of Duty 4 / ? g_password / public / ? sv_punkbuster /  / CONNECTED");
    row("lost PB_SV_AutoSs: the state stays", "cod4", "", answers({{"PB_SV_AutoSs", {}}}),
        "? gamename / game Call of Duty 4 / ? g_password / public / ? sv_punkbuster / pb 1 / ? PB_SV_AutoSs "
        "/  / CONNECTED");
    row("empty gamename value is asked again, twice", "cod4", "",
        answers({{"gamename", {var("gamename", "")}}}),
        "? gamename / game  / ? gamename / game  / ? gamename / game  / ? g_password / public / ? "
        "sv_punkbuster / pb 1 / ? PB_SV_AutoSs / autoss on / CONNECTED");
    row("empty gamename value, then the game", "cod4", "",
        answers({{"gamename", {var("gamename", ""), var("gamename", "Call of Duty 4")}}}),
        "? gamename / game  / ? gamename / game Call of Duty 4 / ? g_password / public / ? sv_punkbuster / "
        "pb 1 / ? PB_SV_AutoSs / autoss on / CONNECTED");

    // Admin Control.
    row("Admin Control file switched off", "", "42", answers({{"codvn_42", {var("codvn_42", "0")}}}),
        "? gamename / game Call of Duty 4 / ? codvn_42 / FAILED access denied");
    row("Admin Control file switched on", "", "42", answers({{"codvn_42", {var("codvn_42", "1")}}}),
        "? gamename / game Call of Duty 4 / ? codvn_42 /  / ? g_password / public / ? sv_punkbuster / pb 1 / "
        "? PB_SV_AutoSs / autoss on / CONNECTED");
    row("Admin Control variable unknown to the server", "", "42",
        answers({{"codvn_42", {"Unknown command \"codvn_42\"\r\n"}}}),
        "? gamename / game Call of Duty 4 / ? codvn_42 /  / ? g_password / public / ? sv_punkbuster / pb 1 / "
        "? PB_SV_AutoSs / autoss on / CONNECTED");
    row("Admin Control switch asked again after silence", "", "42",
        answers({{"codvn_42", {"", var("codvn_42", "0")}}}),
        "? gamename / game Call of Duty 4 / ? codvn_42 /  / ? codvn_42 / FAILED access denied");
    row("Admin Control file without id", "", "none", {},
        "? gamename / game Call of Duty 4 / ? g_password / public / ? sv_punkbuster / pb 1 / ? PB_SV_AutoSs "
        "/ "
        "autoss on / CONNECTED");
}

void tst_ConnectProcess::course() {
    QFETCH(QString, profileGame);
    QFETCH(QString, fileId);
    QFETCH(QVariantHash, changes);
    QFETCH(QString, course);
    Server server{cod4Server()};
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        server.answers[it.key()] = it.value().toStringList();
    const ConnectProcess::Setup setup{
        .profileGame = profileGame, .accessCheck = !fileId.isEmpty() && fileId != "none", .fileId = fileId};
    QCOMPARE(run(setup, server), course);
}

void tst_ConnectProcess::refusalAtTheFirstQuery_data() {
    QTest::addColumn<QString>("profileGame");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("failure");
    const struct {
        const char* text;
        const char* failure;
    } refusals[] = {
        {"Bad rconpassword.", "wrong password"},
        {"Invalid password.", "wrong password"},
        {"Bad rcon", "wrong password"},
        {"No rconpassword set on the server.", "no password"},
        {"No rconpassword set on server or password is shorter than 8 characters.", "no password"},
        {"The server must set 'rcon_password' for clients to use 'rcon'.", "no password"},
        // A re-implemented CoD2 server, to a command sent without a password.
        {"You must log in with 'rcon login <password>' before using 'rcon'.", "wrong password"},
    };
    for (const auto& r : refusals)
        for (const char* end : {"", "\n", "\r\n"})
            for (const char* game : {"cod4", "cod7"}) {
                const QByteArray name = QByteArray(game) + " " + r.text + (*end ? " + line end" : "");
                QTest::newRow(name.constData())
                    << QString(game) << QString(r.text) + end << QString(r.failure);
            }
}

void tst_ConnectProcess::refusalAtTheFirstQuery() {
    // A wrong password ends the connect at the first answer, whatever the
    // server's wording and line end; it never ends in "Connected".
    QFETCH(QString, profileGame);
    QFETCH(QString, refusal);
    QFETCH(QString, failure);
    Server server;
    for (const char* q : {"gamename", "sv_ranked", "g_password", "sv_punkbuster", "sv_vac", "PB_SV_AutoSs"})
        server.answers[q] = {refusal};
    const QString first = profileGame == "cod7" ? "sv_ranked" : "gamename";
    QCOMPARE(run({.profileGame = profileGame}, server), QString("? %1 / FAILED %2").arg(first, failure));
}

void tst_ConnectProcess::refusalAtLaterSteps_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("course");
    const QString before = "? gamename / game Call of Duty 4 / ";
    QTest::newRow("g_password") << "g_password"
                                << "Bad rconpassword.\n"
                                << before + "? g_password / FAILED wrong password";
    QTest::newRow("among other lines") << "g_password" << var("g_password", "") + "Bad rconpassword.\r\n"
                                       << before + "? g_password / FAILED wrong password";
    QTest::newRow("among other lines, CR line ends")
        << "g_password" << var("g_password", "").replace("\r\n", "\r") + "Bad rconpassword.\r"
        << before + "? g_password / FAILED wrong password";
    QTest::newRow("no password") << "g_password"
                                 << "No rconpassword set on the server.\r\n"
                                 << before + "? g_password / FAILED no password";
    QTest::newRow("sv_punkbuster") << "sv_punkbuster"
                                   << "Bad rcon"
                                   << before +
                                          "? g_password / public / ? sv_punkbuster / FAILED wrong password";
    QTest::newRow("not a refusal: a longer line") << "g_password"
                                                  << "Bad rconpassword. Try again\n"
                                                  << before + "? g_password / protected Bad rconpassword. "
                                                              "Try again\n / ? sv_punkbuster / pb 1 / "
                                                              "? PB_SV_AutoSs / autoss on / CONNECTED";
}

void tst_ConnectProcess::refusalAtLaterSteps() {
    QFETCH(QString, query);
    QFETCH(QString, answer);
    QFETCH(QString, course);
    Server server{cod4Server()};
    server.answers[query] = {answer};
    QCOMPARE(run({.profileGame = "cod4"}, server), course);
}

void tst_ConnectProcess::countersShowStepAndRetries() {
    ConnectProcess p;
    p.Start({.profileGame = "cod4"});
    QCOMPARE(p.Step(), 0);
    p.Tick({});
    QCOMPARE(p.Step(), 2); // steps 1 and 2 in the first tick
    p.Tick(var("gamename", "Call of Duty 4"));
    QCOMPARE(p.Step(), 5);
    p.Tick({});
    QCOMPARE(p.Step(), 6);
    p.Tick({}); // no answer to g_password: back to the start, one retry used
    QCOMPARE(p.Step(), 0);
    QCOMPARE(p.Retries(), 1);
    p.Stop();
    QVERIFY(!p.Running());
    QVERIFY(p.Tick(var("gamename", "Call of Duty 4")).isEmpty());
}

void tst_ConnectProcess::startingAgainBeginsAtTheFirstStep() {
    ConnectProcess p;
    p.Start({.profileGame = "cod4"});
    p.Tick({});
    p.Tick(var("gamename", "Call of Duty 4"));
    p.Tick({});
    p.Tick({});
    QCOMPARE(p.Retries(), 1);
    p.Start({.profileGame = "cod4"});
    QCOMPARE(p.Retries(), 0);
    const QList<Action> first = p.Tick({});
    QCOMPARE(first.last().text, QString("gamename"));
}

QTEST_MAIN(tst_ConnectProcess)
#include "tst_ConnectProcess.moc"
