// The Call of Duty and Call of Duty 2 gametype dialogs against the fake game
// server: the show-carrier box, what they show on opening and after a
// retrieval from a server that lists nothing, the opening over an Admin
// Control window, a retrieval that queues no change, their presets and
// prompt. Their send tables, every key sent, their retrievals, the cases a
// retrieval meets and Apply's paced run are rows of the shared dialog suite
// (golden/CoDAndCoD2Gametype.h).
#include "DialogFixture.h"
#include "GoldenSettings.h"
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "dialogs/gametypes/frmDialogCoD2Gametype.h"
#include "dialogs/gametypes/frmDialogCoDGametype.h"
#include "golden/CoDAndCoD2Gametype.h"
#include "platform/ribbon/RibbonBar.h"
#include "ribbon/RibbonCommands.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace ServerVariables;
using GoldenSettings::Field;
using namespace GoldenCoDAndCoD2Gametype;

namespace {

GametypeDialog* makeDialog(const QString& game, frmMainSub* window) {
    if (game == QLatin1String("cod")) return new frmDialogCoDGametype(ServerWindows::Of(window));
    return new frmDialogCoD2Gametype(ServerWindows::Of(window));
}

// The dialog fixture's stepped runs over either member; the member is made
// here, as the two share no constructor.
struct Fixture : DialogFixture<GametypeDialog> {
    const Member& m;
    explicit Fixture(const QString& game, bool connect = true)
        : DialogFixture(connect, game), m(member(game)) {}
    GametypeDialog* open() {
        dialog.reset(makeDialog(QString::fromLatin1(m.game), f.window));
        dialog->show();
        return dialog.get();
    }
    QCheckBox* carrier() const { return dialog->ControlAs<QCheckBox>(QStringLiteral("ckREShowCarrier")); }
    bool retrieve() {
        QTest::mouseClick(dialog->cmdGetServerInfo, Qt::LeftButton);
        return waitRetrieved();
    }
    bool waitRetrieved() {
        return QTest::qWaitFor([&] { return !dialog->Retrieving(); }, 15000);
    }
    void writeProfilePreferences(const QString& folder, const QByteArray& text) {
        f.home.write(folder + QStringLiteral("/Preferences.ini"), text);
    }
};

void addMembers() {
    QTest::addColumn<QString>("game");
    QTest::newRow("cod") << "cod";
    QTest::newRow("cod2") << "cod2";
}

} // namespace

class tst_CoDAndCoD2Gametype : public QObject {
    Q_OBJECT
private slots:
    void showCarrierSendsItsStateWhenItsTurnComes_data();
    void showCarrierSendsItsStateWhenItsTurnComes();
    void opensWithItsStartTexts_data();
    void opensWithItsStartTexts();
    void cod2RetrievalListsFiveTimes_data();
    void cod2RetrievalListsFiveTimes();
    void openingOverAdminControl_data();
    void openingOverAdminControl();
    void aRetrievalQueuesNoChange_data() { addMembers(); }
    void aRetrievalQueuesNoChange();
    void presetAndPromptUseTheDialogsName_data() { addMembers(); }
    void presetAndPromptUseTheDialogsName();
};

void tst_CoDAndCoD2Gametype::showCarrierSendsItsStateWhenItsTurnComes_data() {
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QByteArray>("sent"); // empty: nothing goes
    QTest::newRow("unticked") << 1 << QByteArray("scr_re_showcarrier 0");
    // Back as it was: no change.
    QTest::newRow("ticked again before Apply") << 2 << QByteArray();
    QTest::newRow("unticked again before Apply") << 3 << QByteArray("scr_re_showcarrier 0");
}

void tst_CoDAndCoD2Gametype::showCarrierSendsItsStateWhenItsTurnComes() {
    QFETCH(int, clicks);
    QFETCH(QByteArray, sent);
    PromptScript prompts; // a box nobody expects fails the row
    Fixture t("cod");
    t.open();
    t.dialog->tc1->setCurrentIndex(3);
    QVERIFY(t.carrier()->isChecked());
    // On its tick mark: the box spans the page, its caption does not.
    for (int i = 0; i < clicks; ++i)
        QTest::mouseClick(t.carrier(), Qt::LeftButton, {}, QPoint(6, t.carrier()->height() / 2));
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{"scr_re_showcarrier"});
    if (sent.isEmpty()) {
        t.nothingToApply();
        QVERIFY(t.f.server.commands().isEmpty());
        return;
    }
    QVERIFY(t.dialog->cmdApply->isEnabled());
    QVERIFY(t.applyStepped());
    QVERIFY(t.dialog->isEnabled());
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{sent});
}

void tst_CoDAndCoD2Gametype::opensWithItsStartTexts_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<bool>("connected"); // false: Games::kNotConnected
    QTest::newRow("cod over noco") << "cod" << false;
    QTest::newRow("cod2 over noco") << "cod2" << false;
    QTest::newRow("cod2 connected, no auto-retrieval") << "cod2" << true;
}

void tst_CoDAndCoD2Gametype::opensWithItsStartTexts() {
    QFETCH(QString, game);
    QFETCH(bool, connected);
    Fixture t(game, connected);
    // Over a window not connected even RetrieveWhenDialog reads nothing.
    if (!connected) t.writeProfilePreferences("Profiles/Test", "[Dialogs]\r\nRetrieveWhenDialog=1\r\n");
    QCOMPARE(t.f.window->Connection()->Game(), connected ? game : QString(Games::kNotConnected));
    t.open();
    QStringList texts, expected;
    for (const Field& g : t.m.rows) {
        texts << shown(t.c(g.control));
        expected << QString::fromLatin1(g.design ? g.design : "1");
    }
    QCOMPARE(texts, expected);
    if (game == "cod")
        QCOMPARE(texts.join(' '), QString("50 20 150 20 0 6 20 11 4 15 6 20 11 4 15 1 60 20 10 350 20"));
    QVERIFY(!t.dialog->Retrieving());
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    QVERIFY(!t.dialog->cmdApply->isEnabled());
    QCOMPARE(t.dialog->cmdGetServerInfo->isEnabled(), connected);
    QTest::qWait(300);
    QVERIFY(t.f.server.received().isEmpty());
}

void tst_CoDAndCoD2Gametype::cod2RetrievalListsFiveTimes_data() {
    QTest::addColumn<bool>(
        "statusReplies"); // false: silent; true: every listing answered with a status reply
    QTest::newRow("silent") << false;
    QTest::newRow("status replies only") << true;
}

// A server that lists nothing: five listings all the same, every control
// left empty and named. (The answered run is a row of the shared suite.)
void tst_CoDAndCoD2Gametype::cod2RetrievalListsFiveTimes() {
    QFETCH(bool, statusReplies);
    Fixture t("cod2");
    if (statusReplies)
        t.f.server.otherwise({{"map: mp_toujane\nnum score ping guid   name\n  0     5   48 0  Player^7\n"}});
    t.open();
    QList<int> progress;
    connect(t.dialog->pbGetServerInfo, &QProgressBar::valueChanged, [&](int v) { progress << v; });
    // Run stepped and timed by the stepped clock.
    t.f.stepWaits();
    const qint64 started = t.f.server.now();
    t.retrieveStepped();
    QVERIFY(!t.dialog->Retrieving());
    QList<qint64> arrivals;
    for (const qint64 at : t.f.server.arrivals())
        arrivals << at - started;

    QCOMPARE(t.f.server.commands(), t.m.listings);
    // One listing every second step of 300 ms, measured from the click:
    // lateness only adds up.
    QCOMPARE(arrivals.size(), t.f.server.received().size());
    for (int i = 0; i < arrivals.size(); ++i) {
        const qint64 at = arrivals[i];
        QVERIFY2(at >= i * 540 && at < i * 1000 + 2000, qPrintable(QString::number(at)));
    }
    QCOMPARE(progress, QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
    for (int i = 0; i < int(t.m.rows.size()); ++i)
        QCOMPARE(shown(t.c(t.m.rows[i].control)), QString());
    QVERIFY(!t.dialog->lblDialogState->text().isEmpty());
    QVERIFY(t.f.window->Features().txtConsole->toPlainText().isEmpty());
    QVERIFY(!t.dialog->cmdApply->isEnabled());
}

void tst_CoDAndCoD2Gametype::openingOverAdminControl_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("allowed");            // the file's command line
    QTest::addColumn<QList<QByteArray>>("commands"); // what reaches the server
    QTest::addColumn<int>("refusals");               // permission boxes
    QTest::addColumn<QString>("refused");            // the command the last box names
    const QList<QByteArray> listings = kMembers[0].listings;
    QTest::newRow("cod, listings allowed") << "cod"
                                           << "cvardump" << listings << 1 << "scr_teamscorepenalty";
    // The first refused listing ends the retrieval: its box is the only one.
    QTest::newRow("cod, listings refused") << "cod"
                                           << "status" << QList<QByteArray>{} << 1 << "cvardump scr_dm";
    QTest::newRow("cod2") << "cod2"
                          << "dvarlist" << QList<QByteArray>{} << 0 << "";
}

void tst_CoDAndCoD2Gametype::openingOverAdminControl() {
    QFETCH(QString, game);
    QFETCH(QString, allowed);
    QFETCH(QList<QByteArray>, commands);
    QFETCH(int, refusals);
    QFETCH(QString, refused);
    PromptScript prompts;
    for (int i = 0; i < refusals; ++i)
        prompts.answer(Prompt::Answer::Ok);
    Fixture t(game, false);
    scriptServer(t.f.server, t.m);
    t.f.asAdminControl("secret", "none", {allowed});
    UseProfileName(t.f.window, "Test (LIMITED CONTROL)");
    t.f.connectSockets();
    t.writeProfilePreferences("ProfilesAC/Test (LIMITED CONTROL)", "[Dialogs]\r\nRetrieveWhenDialog=1\r\n");
    t.open();
    // A retrieval whose first listing is refused ends at its first step.
    const bool retrieves = !commands.isEmpty();
    QTRY_COMPARE(t.dialog->Retrieving(), retrieves);
    QVERIFY(t.stepRetrieval());
    QTest::qWait(200);
    QCOMPARE(t.f.server.commands(), commands);
    QCOMPARE(prompts.asked().size(), refusals);
    for (const Prompt::Request& r : prompts.asked())
        QVERIFY2(r.text.startsWith("You do not have permission to execute this command: "),
                 qPrintable(r.text));
    if (refusals) QVERIFY2(prompts.last().text.endsWith(refused), qPrintable(prompts.last().text));
    QVERIFY(t.dialog->isEnabled());
    if (game == "cod2")
        for (const Field& g : t.m.rows)
            QCOMPARE(shown(t.c(g.control)), QString());
    if (!commands.isEmpty()) QCOMPARE(t.edit("txtHQScoreLimit")->text(), QString("419"));
}

// While a retrieval runs no change is queued: the window takes no keys,
// and a change that reaches the queue anyway is dropped.
void tst_CoDAndCoD2Gametype::aRetrievalQueuesNoChange() {
    QFETCH(QString, game);
    Fixture t(game);
    scriptServer(t.f.server, t.m);
    t.open();
    t.f.stepWaits();
    QTest::mouseClick(t.dialog->cmdGetServerInfo, Qt::LeftButton);
    QVERIFY(t.dialog->Retrieving());
    QTest::keyClicks(t.edit("txtDMScoreLimit"), "1");
    t.dialog->QueueSettingChange("scr_dm_scorelimit");
    QVERIFY(t.stepRetrieval());
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    QVERIFY(!t.dialog->cmdApply->isEnabled());
}

void tst_CoDAndCoD2Gametype::presetAndPromptUseTheDialogsName() {
    QFETCH(QString, game);
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Yes); // the save's question
    Fixture t(game);
    t.open();
    t.edit("txtHQTimeLimit")->setText("45");
    QDir().mkpath(t.f.home.file("Profiles/Test/FormData"));
    t.dialog->mnuSave_Click();
    const QString text = QString::fromLatin1(t.f.home.read("Profiles/Test/FormData/FormData.ini"));
    QVERIFY(text.contains(QStringLiteral("[%1]").arg(t.m.form)));
    QVERIFY(text.contains("txtHQTimeLimit=45"));

    t.open();
    QCOMPARE(t.edit("txtHQTimeLimit")->text(), game == "cod" ? QString("20") : QString());
    t.dialog->mnuLoad_Click();
    QCOMPARE(t.edit("txtHQTimeLimit")->text(), QString("45"));
    QVERIFY(t.dialog->lstCommandExecuter.Keys().contains("scr_hq_timelimit"));

    // OK with changes unsent asks in the family's translatable wording; No
    // closes without sending.
    prompts.answer(Prompt::Answer::No);
    QTest::mouseClick(t.dialog->cmdOK, Qt::LeftButton);
    QCOMPARE(
        prompts.last().text,
        QString("Some changes haven't been applied on the server yet.\r\nDo you want to apply them now?"));
    QVERIFY(!t.dialog->isVisible());
    QTest::qWait(100);
    QVERIFY(t.f.server.commands().isEmpty());
}

QTEST_MAIN(tst_CoDAndCoD2Gametype)
#include "tst_CoDAndCoD2Gametype.moc"
