#include "FakeGameServer.h"
#include "PromptScript.h"
#include "TestClock.h"
#include "core/modDoEvent.h"
#include "server/connection/jobs/RconAction.h"
#include "server/connection/model/ServerConnection.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <deque>
#include <memory>

namespace {

// The delays of the actions under test, run when the test says so.
class HandClock : public modDoEvent::Clock {
public:
    HandClock() { previous_ = modDoEvent::SetClock(this); }
    ~HandClock() override { modDoEvent::SetClock(previous_); }
    void After(double, std::function<void()> step) override { steps_.push_back(std::move(step)); }
    bool runNext() {
        if (steps_.empty()) return false;
        auto step = std::move(steps_.front());
        steps_.pop_front();
        step();
        return true;
    }
    int waiting() const { return int(steps_.size()); }

private:
    std::deque<std::function<void()>> steps_;
    modDoEvent::Clock* previous_ = nullptr;
};

// An announcement, a delay, a box for the admin, then the command.
class SayWaitAskSend : public RconAction {
public:
    SayWaitAskSend(ServerConnection& connection, QObject* owner) : RconAction(connection, owner) {
        Names(QStringLiteral("map mp_crash"));
        Steps<SayWaitAskSend>(
            {&SayWaitAskSend::say, &SayWaitAskSend::wait, &SayWaitAskSend::confirm, &SayWaitAskSend::decide});
    }

private:
    void say() {
        RconRequest r = Request(QStringLiteral("say \"map change\""));
        r.console = true;
        Announce(r);
    }
    void wait() { Wait(2); }
    void confirm() {
        Prompt::Request box;
        box.text = QStringLiteral("Change the map?");
        box.buttons = Prompt::Buttons::YesNo;
        AskAdmin(box);
    }
    void decide() {
        if (Answer().answer != Prompt::Answer::Yes) return Finish(Ending::Declined);
        RconRequest r = Request(QStringLiteral("map mp_crash"));
        r.console = true;
        r.announced = Told();
        Ask(r);
    }
};

// One step that decides at once that nothing goes.
class DecideAtOnce : public RconAction {
public:
    DecideAtOnce(ServerConnection& connection, QObject* owner) : RconAction(connection, owner) {
        Steps<DecideAtOnce>({&DecideAtOnce::decide});
    }

private:
    void decide() { Finish(Ending::Declined); }
};

struct Setup {
    FakeGameServer server;
    ServerConnection connection;
    QObject owner;
    QStringList console;
    Setup() {
        server.setEngine(FakeGameServer::Engine::Unlimited);
        ConnectionProfile profile;
        profile.address = QStringLiteral("127.0.0.1");
        profile.port = QString::number(server.port());
        profile.password = QStringLiteral("secret");
        connection.UseProfile(profile);
        server.setPassword("secret");
        QObject::connect(&connection, &ServerConnection::consoleText, &connection,
                         [this](const QString& text) { console << text; });
    }
    // The lines that name what did not go (the window's word that it is not
    // connected apart).
    int notSentLines() const {
        return int(console.filter(QStringLiteral("Not sent:")).size()) - notConnectedLines();
    }
    int notConnectedLines() const {
        return int(console.filter(QStringLiteral("Not sent: You are not connected to the server!")).size());
    }
};

// Lets what is on its way arrive and the queue's deadlines pass.
bool settleUntil(const std::function<bool()>& done) {
    for (int round = 0; round < 400 && !done(); ++round) {
        QTest::qWait(5);
        if (!done() && TestClock::NextEventMs() >= 0 && round % 4 == 3) TestClock::SkipToNextEvent();
    }
    return done();
}

// A first command the file may refuse, a step that reads how it went, then
// a second command: a job that ends on a refusal (the default) or reads it.
class TwoCommands : public RconAction {
public:
    // read: where the reading step notes what it saw.
    TwoCommands(ServerConnection& connection, QObject* owner, bool readsRefusals, QList<int>& read)
        : RconAction(connection, owner), read_(read),
          onRefusal_(readsRefusals ? OnRefusal::Read : OnRefusal::End) {
        Steps<TwoCommands>({&TwoCommands::first, &TwoCommands::read, &TwoCommands::second});
    }

private:
    QList<int>& read_;
    OnRefusal onRefusal_;
    void first() { Ask(Request(QStringLiteral("g_gametype dm")), onRefusal_); }
    void read() {
        read_ << int(Reply().sent);
        Next();
    }
    void second() { Ask(Request(QStringLiteral("map_restart"))); }
};

} // namespace

// The form every action of several steps has: one check before each step,
// one ending told once, and what did not go named once in the console.
class tst_RconAction : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestClock::Install(); }
    void everyEndingIsToldOnce_data();
    void everyEndingIsToldOnce();
    void cancelAllOfEndsOnlyThatOwnersActions();
    void aRefusalIsToldOnceAfterTheEnding_data();
    void aRefusalIsToldOnceAfterTheEnding();
    void endedIsNeverToldInsideStart_data();
    void endedIsNeverToldInsideStart();
    void anActionWhoseOwnerGoesEndsWithIt();
    void anOwnerThatGoesIsNotToldItsActionsEnding();
};

void tst_RconAction::everyEndingIsToldOnce_data() {
    QTest::addColumn<QString>("cut");      // what happens while the action waits
    QTest::addColumn<QString>("answer");   // the admin's answer to the box
    QTest::addColumn<bool>("silent");      // the server drops the command
    QTest::addColumn<int>("ending");       // RconAction::Ending
    QTest::addColumn<QString>("notSent");  // the console's line, or empty
    QTest::addColumn<bool>("commandSent"); // "map mp_crash" reached the server
    QTest::newRow("answered") << ""
                              << "yes" << false << int(RconAction::Ending::Sent) << "" << true;
    QTest::newRow("silent") << ""
                            << "yes" << true << int(RconAction::Ending::Silent) << "" << true;
    QTest::newRow("declined at the box") << ""
                                         << "no" << false << int(RconAction::Ending::Declined) << "" << false;
    QTest::newRow("conversation ended") << "disconnect"
                                        << "yes" << false << int(RconAction::Ending::NotSent)
                                        << "was closed. The players were told of it." << false;
    QTest::newRow("owner gone") << "owner"
                                << "yes" << false << int(RconAction::Ending::NotSent)
                                << "its window was closed. The players were told of it." << false;
    QTest::newRow("not connected") << "never connected"
                                   << "yes" << false << int(RconAction::Ending::NotConnected) << "" << false;
}

void tst_RconAction::everyEndingIsToldOnce() {
    QFETCH(QString, cut);
    QFETCH(QString, answer);
    QFETCH(bool, silent);
    QFETCH(int, ending);
    QFETCH(QString, notSent);
    QFETCH(bool, commandSent);
    HandClock clock;
    PromptScript prompts;
    prompts.answer(answer == "yes" ? Prompt::Answer::Yes : Prompt::Answer::No);
    auto s = std::make_unique<Setup>();
    if (silent) s->server.on("map mp_crash", QList<FakeGameServer::Reply>{});
    auto owner = std::make_unique<QObject>();
    if (cut != "never connected") s->connection.OpenSockets();

    auto* action = new SayWaitAskSend(s->connection, owner.get());
    QSignalSpy ended(action, &RconAction::ended);
    action->Start();
    if (cut != "never connected") {
        QVERIFY(s->server.waitForDatagrams(1));
        QCOMPARE(s->server.commands(), QList<QByteArray>{"say \"map change\""});
        QCOMPARE(clock.waiting(), 1);
        if (cut == "disconnect") s->connection.EndConversation();
        if (cut == "owner") owner.reset();
        clock.runNext();
    }
    QVERIFY(settleUntil([&] { return ended.size() > 0; }));
    QTest::qWait(50);
    QCOMPARE(ended.size(), 1);
    const auto result = ended.first().first().value<RconAction::Result>();
    QCOMPARE(int(result.ending), ending);
    QCOMPARE(result.told, cut != "never connected");
    QCOMPARE(s->server.commands().contains("map mp_crash"), commandSent);
    if (notSent.isEmpty()) {
        QCOMPARE(s->notSentLines(), 0);
    } else {
        QCOMPARE(s->notSentLines(), 1);
        const QString line = s->console.filter("Not sent:").first();
        QVERIFY2(line.contains("] map mp_crash\r\nNot sent: ") && line.contains(notSent), qPrintable(line));
    }
    // A box only where nothing else tells: the admin's question, and the
    // window's word that it is not connected.
    QCOMPARE(prompts.asked().size(), cut.isEmpty() ? 1 : 0);
    QCOMPARE(s->notConnectedLines(), cut == "never connected" ? 1 : 0);
}

void tst_RconAction::cancelAllOfEndsOnlyThatOwnersActions() {
    HandClock clock;
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Yes);
    Setup s;
    s.connection.OpenSockets();
    QObject dialog, window;
    auto* mine = new SayWaitAskSend(s.connection, &dialog);
    auto* other = new SayWaitAskSend(s.connection, &window);
    QSignalSpy mineEnded(mine, &RconAction::ended), otherEnded(other, &RconAction::ended);
    mine->Start();
    other->Start();
    QCOMPARE(RconAction::RunningOf(&dialog), 1);
    RconAction::CancelAllOf(&dialog);
    QCOMPARE(mineEnded.size(), 1);
    QCOMPARE(otherEnded.size(), 0);
    QCOMPARE(RconAction::RunningOf(&dialog), 0);
    QCOMPARE(RconAction::RunningOf(&window), 1);
    // The other's steps run from the event loop, its delay on the hand clock.
    QVERIFY(settleUntil([&] {
        while (clock.runNext()) {
        }
        return otherEnded.size() > 0;
    }));
    QCOMPARE(int(otherEnded.first().first().value<RconAction::Result>().ending),
             int(RconAction::Ending::Sent));
    QCOMPARE(s.server.commands().count("map mp_crash"), 1);
}

void tst_RconAction::aRefusalIsToldOnceAfterTheEnding_data() {
    QTest::addColumn<bool>("reads");              // the job reads the refusal and goes on
    QTest::addColumn<bool>("refused");            // it ended Refused (else its last command went out)
    QTest::addColumn<QList<int>>("read");         // what its reading step saw
    QTest::addColumn<QList<QByteArray>>("heard"); // what the server got
    QTest::newRow("ends on it") << false << true << QList<int>{} << QList<QByteArray>{};
    QTest::newRow("reads it") << true << false << QList<int>{int(RconSent::Refused)}
                              << QList<QByteArray>{"map_restart"};
}

// An Admin Control file that allows map_restart only: the refusal of the
// first command is told once, in its box, and only once the action has
// ended and its ending has been heard, never inside the step that asked.
void tst_RconAction::aRefusalIsToldOnceAfterTheEnding() {
    QFETCH(bool, reads);
    QFETCH(bool, refused);
    QFETCH(QList<int>, read);
    QFETCH(QList<QByteArray>, heard);
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    auto s = std::make_unique<Setup>();
    ConnectionProfile profile = s->connection.Profile();
    profile.adminControl = true;
    profile.acAddress = profile.address;
    profile.acPort = profile.port;
    profile.acPassword = profile.password;
    profile.commands =
        QStringList{QStringLiteral("none"), QStringLiteral("map_restart")}; // the file id first
    s->connection.UseProfile(profile);
    s->connection.OpenSockets();
    QObject owner;
    QList<int> sawRead;
    auto* action = new TwoCommands(s->connection, &owner, reads, sawRead);
    QSignalSpy ended(action, &RconAction::ended);
    QList<int> endedAtBox;
    prompts.whenAsked([&](const Prompt::Request&) { endedAtBox << int(ended.size()); });
    action->Start();
    QVERIFY(settleUntil([&] { return ended.size() > 0 && !prompts.asked().isEmpty(); }));
    QTest::qWait(50);
    QCOMPARE(ended.size(), 1);
    const auto result = ended.first().first().value<RconAction::Result>();
    QCOMPARE(result.ending == RconAction::Ending::Refused, refused);
    QCOMPARE(RconAction::WentOut(result), !refused);
    QCOMPARE(sawRead, read);
    QTRY_COMPARE(s->server.commands(), heard);
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, QStringLiteral("You do not have permission to execute this command: \r\n-"
                                                 "g_gametype dm"));
    QCOMPARE(endedAtBox, QList<int>{1});
}

// However soon an action ends (not connected, its first step decides, its
// owner ends it at once), Start returns first: whoever started it hears
// the ending afterwards, from the event loop, once.
void tst_RconAction::endedIsNeverToldInsideStart_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("ending"); // RconAction::Ending
    QTest::newRow("not connected") << "not connected" << int(RconAction::Ending::NotConnected);
    QTest::newRow("the first step finishes") << "decides" << int(RconAction::Ending::Declined);
    QTest::newRow("cancelled before its first step") << "cancel" << int(RconAction::Ending::NotSent);
    QTest::newRow("conversation ended before its first step")
        << "disconnect" << int(RconAction::Ending::NotSent);
}

void tst_RconAction::endedIsNeverToldInsideStart() {
    QFETCH(QString, way);
    QFETCH(int, ending);
    HandClock clock;
    PromptScript prompts;
    Setup s;
    QObject owner;
    if (way != "not connected") s.connection.OpenSockets();
    RconAction* action = way == "decides" ? static_cast<RconAction*>(new DecideAtOnce(s.connection, &owner))
                                          : new SayWaitAskSend(s.connection, &owner);
    QSignalSpy ended(action, &RconAction::ended);
    action->Start();
    QCOMPARE(ended.size(), 0);
    QVERIFY(action->Running());
    if (way == "cancel") action->Cancel();
    if (way == "disconnect") s.connection.EndConversation();
    QVERIFY(settleUntil([&] { return ended.size() > 0; }));
    QTest::qWait(50);
    QCOMPARE(ended.size(), 1);
    QCOMPARE(int(ended.first().first().value<RconAction::Result>().ending), ending);
    // Its first step never ran once it had ended.
    QCOMPARE(clock.waiting(), 0);
    QVERIFY(s.server.commands().isEmpty());
}

// An action is its owner's: a child of it, counted among its running
// actions, and ended once when the owner goes, also before its first step
// ran; what it had to send is named once and never leaves.
void tst_RconAction::anActionWhoseOwnerGoesEndsWithIt() {
    HandClock clock;
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Yes);
    Setup s;
    s.connection.OpenSockets();
    auto owner = std::make_unique<QObject>();
    auto* action = new SayWaitAskSend(s.connection, owner.get());
    QCOMPARE(action->parent(), owner.get());
    QSignalSpy ended(action, &RconAction::ended);
    action->Start();
    QCOMPARE(RconAction::RunningOf(owner.get()), 1);
    QPointer<RconAction> alive(action);
    owner.reset();
    QCOMPARE(ended.size(), 1);
    QCOMPARE(int(ended.first().first().value<RconAction::Result>().ending), int(RconAction::Ending::NotSent));
    QVERIFY(!alive);
    QTest::qWait(100);
    while (clock.runNext()) {
    }
    QCOMPARE(ended.size(), 1);
    QVERIFY(s.server.commands().isEmpty());
    QCOMPARE(s.notSentLines(), 1);
    QVERIFY2(
        s.console.filter("Not sent:").first().contains("] map mp_crash\r\nNot sent: its window was closed."),
        qPrintable(s.console.join("|")));
}

// A dialog that hears its action's ending with its own members, closed for
// good while the action runs (before its first step, and after): an owner
// says it goes once its own part has gone, so the ending is never told to it.
void tst_RconAction::anOwnerThatGoesIsNotToldItsActionsEnding() {
    struct Heard {
        bool ownerGone = false;
        int afterItWent = 0;
    };
    class Dialog : public QObject {
    public:
        explicit Dialog(Heard& heard) : heard_(heard) {}
        ~Dialog() override { heard_.ownerGone = true; }
        void hear(RconAction* action) {
            connect(action, &RconAction::ended, this, [this] {
                if (heard_.ownerGone) ++heard_.afterItWent;
                cursor_.reset();
            });
        }

    private:
        Heard& heard_;
        std::unique_ptr<int> cursor_ = std::make_unique<int>(1);
    };
    PromptScript prompts;
    Setup s;
    s.connection.OpenSockets();
    for (const bool begun : {false, true}) {
        Heard heard;
        auto* dialog = new Dialog(heard);
        auto* action = new SayWaitAskSend(s.connection, dialog);
        dialog->hear(action);
        QSignalSpy ended(action, &RconAction::ended);
        action->Start();
        if (begun) QVERIFY(s.server.waitForDatagrams(1));
        delete dialog;
        QCOMPARE(ended.size(), 1);
        QCOMPARE(heard.afterItWent, 0);
    }
}

QTEST_MAIN(tst_RconAction)
#include "tst_RconAction.moc"
