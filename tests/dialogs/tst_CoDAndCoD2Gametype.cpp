// The Call of Duty and Call of Duty 2 gametype dialogs against the fake game
// server: what each setting sends, what they show on opening and after a
// retrieval, the opening over an Admin Control window, the paced sender,
// their presets and prompt, and how the program opens and closes them.
#include "DialogFixture.h"
#include "GoldenSettings.h"
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "dialogs/gametypes/frmDialogCoD2Gametype.h"
#include "dialogs/gametypes/frmDialogCoDGametype.h"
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

namespace {

// Every setting as the dialogs must have it, written out here by hand: the
// control, its label's caption (a check box: its own), its key (the
// variable), the text it shows on opening (nullptr: a check box, ticked) and
// the retrieval step that fills it (GoldenSettings::Field).
const Field kCoD[] = {
    {"txtDMScoreLimit", "Score limit:", "scr_dm_scorelimit", "50", 1},
    {"txtDMTimeLimit", "Time limit:", "scr_dm_timelimit", "20", 1},
    {"txtTDMScoreLimit", "Score limit:", "scr_tdm_scorelimit", "150", 3},
    {"txtTDMTimeLimit", "Time limit:", "scr_tdm_timelimit", "20", 3},
    {"txtTDMTeamScorePenalty", "Team score penalty:", "scr_teamscorepenalty", "0", 13},
    {"txtSDScoreLimit", "Score limit:", "scr_sd_scorelimit", "6", 5},
    {"txtSDTimeLimit", "Time limit:", "scr_sd_timelimit", "20", 5},
    {"txtSDRoundLimit", "Round limit:", "scr_sd_roundlimit", "11", 5},
    {"txtSDRoundLength", "Round length:", "scr_sd_roundlength", "4", 5},
    {"txtSDGracePeriod", "Grace period:", "scr_sd_graceperiod", "15", 5},
    {"txtREScoreLimit", "Score limit:", "scr_re_scorelimit", "6", 7},
    {"txtRETimeLimit", "Time limit:", "scr_re_timelimit", "20", 7},
    {"txtRERoundLimit", "Round limit:", "scr_re_roundlimit", "11", 7},
    {"txtRERoundLength", "Round length:", "scr_re_roundlength", "4", 7},
    {"txtREGracePeriod", "Grace period:", "scr_re_graceperiod", "15", 7},
    {"ckREShowCarrier", "Show carrier on compass", "scr_re_showcarrier", nullptr, 7},
    {"txtBELScoreLimit", "Score limit:", "scr_bel_scorelimit", "60", 9},
    {"txtBELTimeLimit", "Time limit:", "scr_bel_timelimit", "20", 9},
    {"txtBELAlivePointTime", "Alive point time:", "scr_bel_alivepointtime", "10", 9},
    {"txtHQScoreLimit", "Score limit:", "scr_hq_scorelimit", "350", 11},
    {"txtHQTimeLimit", "Time limit:", "scr_hq_timelimit", "20", 11},
};

const Field kCoD2[] = {
    {"txtDMScoreLimit", "Score limit:", "scr_dm_scorelimit", "", 1},
    {"txtDMTimeLimit", "Time limit:", "scr_dm_timelimit", "", 1},
    {"txtTDMScoreLimit", "Score limit:", "scr_tdm_scorelimit", "", 3},
    {"txtTDMTimeLimit", "Time limit:", "scr_tdm_timelimit", "", 3},
    {"txtSDScoreLimit", "Score limit:", "scr_sd_scorelimit", "", 5},
    {"txtSDTimeLimit", "Time limit:", "scr_sd_timelimit", "", 5},
    {"txtSDRoundLimit", "Round limit:", "scr_sd_roundlimit", "", 5},
    {"txtSDRoundLength", "Round length:", "scr_sd_roundlength", "", 5},
    {"txtSDBombTimer", "Bomb timer:", "scr_sd_bombtimer", "", 5},
    {"txtSDGracePeriod", "Grace period:", "scr_sd_graceperiod", "", 5},
    {"txtCTFScoreLimit", "Score limit:", "scr_ctf_scorelimit", "", 7},
    {"txtCTFTimeLimit", "Time limit:", "scr_ctf_timelimit", "", 7},
    {"txtHQScoreLimit", "Score limit:", "scr_hq_scorelimit", "", 9},
    {"txtHQTimeLimit", "Time limit:", "scr_hq_timelimit", "", 9},
};

// One dialog of the two, as the tests see it.
struct Member {
    const char* game;
    const char* form;
    const char* caption;
    std::span<const Field> rows;
    QStringList tabs;
    QList<QByteArray> listings; // in the order sent
    int steps;
};

const Member kMembers[] = {
    {"cod",
     "frmDialogCoDGametype",
     "Call of Duty",
     kCoD,
     {"DM", "TDM", "SD", "RE", "BEL", "HQ"},
     {"cvardump scr_dm", "cvardump scr_tdm", "cvardump scr_sd", "cvardump scr_re", "cvardump scr_bel",
      "cvardump scr_hq"},
     13},
    {"cod2",
     "frmDialogCoD2Gametype",
     "Call of Duty 2",
     kCoD2,
     {"DM", "TDM", "SD", "CTF", "HQ"},
     {"dvarlist scr_dm", "dvarlist scr_tdm", "dvarlist scr_sd", "dvarlist scr_ctf", "dvarlist scr_hq"},
     9},
};

const Member& member(const QString& game) {
    return game == QLatin1String("cod") ? kMembers[0] : kMembers[1];
}

QString shown(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QCheckBox*>(w)) return c->isChecked() ? "1" : "0";
    return "?";
}

// The value the fake server lists for row i: a number no design text has;
// "0" for the check box, which opens ticked.
QByteArray listedValue(const Member& m, int i) {
    return m.rows[i].design ? QByteArray::number(400 + i) : QByteArray("0");
}

// The listing of one parse step's variables: one line per name, the value in
// double quotes; every second line has the flags a server prints before it.
QByteArray listing(const Member& m, int step) {
    QByteArray text;
    for (int i = 0; i < int(m.rows.size()); ++i)
        if (m.rows[i].step == step)
            text += QByteArray(i % 2 ? "S     A " : "") + m.rows[i].key + " \"" + listedValue(m, i) + "\"\n";
    return text;
}

const QByteArray kPenaltyAnswer = "\"scr_teamscorepenalty\" is: \"1\" default: \"0\"\n";

// Scripts the fake with the member's listings (the second one in two
// datagrams, the second late but inside its tick) and the CoD query.
void scriptServer(FakeGameServer& server, const Member& m) {
    for (int s = 0; s < int(m.listings.size()); ++s) {
        const QByteArray text = listing(m, 2 * s + 1);
        if (s == 1)
            server.on(m.listings[s], QList<FakeGameServer::Reply>{{text.left(30), 20}, {text.mid(30), 80}});
        else
            server.on(m.listings[s], text);
    }
    server.on("scr_teamscorepenalty", kPenaltyAnswer);
}

GametypeDialog* makeDialog(const QString& game, frmMainSub* window) {
    if (game == QLatin1String("cod")) return new frmDialogCoDGametype(window);
    return new frmDialogCoD2Gametype(window);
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
    void everyRowSendsItsKeyAndValue_data() { addMembers(); }
    void everyRowSendsItsKeyAndValue();
    void showCarrierSendsItsStateWhenItsTurnComes_data();
    void showCarrierSendsItsStateWhenItsTurnComes();
    void opensWithItsStartTexts_data();
    void opensWithItsStartTexts();
    void codRetrievalFillsEveryControl();
    void codRetrievalCases_data();
    void codRetrievalCases();
    void cod2RetrievalListsFiveTimes_data();
    void cod2RetrievalListsFiveTimes();
    void openingOverAdminControl_data();
    void openingOverAdminControl();
    void senderPacesChangesOnThreeTabs_data() { addMembers(); }
    void senderPacesChangesOnThreeTabs();
    void presetAndPromptUseTheDialogsName_data() { addMembers(); }
    void presetAndPromptUseTheDialogsName();
};

void tst_CoDAndCoD2Gametype::everyRowSendsItsKeyAndValue() {
    QFETCH(QString, game);
    Fixture t(game);
    t.open();
    const Member& m = t.m;
    QCOMPARE(t.dialog->objectName(), QString::fromLatin1(m.form));
    QCOMPARE(t.dialog->windowTitle(), QString::fromLatin1(m.caption));
    QCOMPARE(t.dialog->lblWindowTitle->text(), QString("Gametype"));
    QStringList tabs;
    for (int i = 0; i < t.dialog->tc1->count(); ++i) {
        tabs << t.dialog->tc1->tabText(i);
        QCOMPARE(t.dialog->tc1->widget(i)->objectName(), QString("TabControlPage%1").arg(i + 1));
    }
    QCOMPARE(tabs, m.tabs);
    QCOMPARE(t.dialog->pbGetServerInfo->maximum(), m.steps);
    int keys = 0;
    for (const Setting& s : t.dialog->descriptor.settings)
        keys += s.key ? 1 : 0;
    QCOMPARE(keys, int(m.rows.size()));

    // Each row with a value of its own: an emptied box, letters and blanks,
    // a decimal, the check box unticked.
    QList<QByteArray> expected;
    for (int i = 0; i < int(m.rows.size()); ++i) {
        const Field& g = m.rows[i];
        const QByteArray key(g.key);
        QWidget* control = t.c(g.control);
        QByteArray value;
        if (g.design) {
            QVERIFY2(qobject_cast<QLineEdit*>(control), g.control);
            auto* label = t.dialog->findChild<QLabel*>(QString(g.control).replace(0, 3, "lbl"));
            QVERIFY2(label, g.control);
            QCOMPARE(label->text(), QString::fromLatin1(g.caption));
            value = key == "scr_hq_timelimit"       ? QByteArray()
                    : key == "scr_teamscorepenalty" ? QByteArray("3")
                    : key == "scr_sd_timelimit"     ? QByteArray("2.5")
                    : key == "scr_dm_timelimit"     ? QByteArray(" ten  min ")
                                                    : QByteArray::number(i + 1);
            t.edit(g.control)->setText(QString::fromLatin1(value));
        } else {
            auto* box = qobject_cast<QCheckBox*>(control);
            QVERIFY2(box, g.control);
            QCOMPARE(box->text(), QString::fromLatin1(g.caption));
            box->setChecked(false);
            value = "0";
        }
        t.dialog->SendQueuedSetting(QLatin1String(g.key));
        expected << key + ' ' + value;
    }
    // Sent at once, they leave as the server's queue lets them.
    QVERIFY(t.f.settle());
    QVERIFY(t.f.server.waitForDatagrams(int(m.rows.size()), 5000));
    QCOMPARE(t.f.server.commands(), expected);
    QVERIFY(expected.contains("scr_hq_timelimit "));
    QVERIFY(expected.contains("scr_dm_timelimit  ten  min "));
    QCOMPARE(expected.contains("scr_teamscorepenalty 3"), game == "cod");
    // Keys match only in their own spelling; nothing was queued by this.
    t.dialog->SendQueuedSetting("SCR_DM_SCORELIMIT");
    QTest::qWait(100);
    QCOMPARE(t.f.server.commands().size(), int(m.rows.size()));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

void tst_CoDAndCoD2Gametype::showCarrierSendsItsStateWhenItsTurnComes_data() {
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("unticked") << 1 << QByteArray("scr_re_showcarrier 0");
    QTest::newRow("ticked again before Apply") << 2 << QByteArray("scr_re_showcarrier 1");
}

void tst_CoDAndCoD2Gametype::showCarrierSendsItsStateWhenItsTurnComes() {
    QFETCH(int, clicks);
    QFETCH(QByteArray, sent);
    Fixture t("cod");
    t.open();
    t.dialog->tc1->setCurrentIndex(3);
    QVERIFY(t.carrier()->isChecked());
    // On its tick mark: the box spans the page, its caption does not.
    for (int i = 0; i < clicks; ++i)
        QTest::mouseClick(t.carrier(), Qt::LeftButton, {}, QPoint(6, t.carrier()->height() / 2));
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{"scr_re_showcarrier"});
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
    QCOMPARE(t.f.window->Tag, connected ? game : QString(Games::kNotConnected));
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

void tst_CoDAndCoD2Gametype::codRetrievalFillsEveryControl() {
    Fixture t("cod");
    scriptServer(t.f.server, t.m);
    t.open();
    QList<int> progress;
    connect(t.dialog->pbGetServerInfo, &QProgressBar::valueChanged, [&](int v) { progress << v; });
    t.f.window->txtConsole->setPlainText("before");
    QTest::mouseClick(t.dialog->cmdGetServerInfo, Qt::LeftButton);
    QVERIFY(t.dialog->Retrieving());
    QVERIFY(!t.dialog->isEnabled());
    QVERIFY(t.dialog->lblGetServerInfo->isVisible());
    QVERIFY(!t.dialog->cmdOK->isVisible());
    QVERIFY(t.waitRetrieved());

    QCOMPARE(t.f.server.commands(), t.m.listings + QList<QByteArray>{"scr_teamscorepenalty"});
    for (int i = 0; i < int(t.m.rows.size()); ++i) {
        const Field& g = t.m.rows[i];
        const QString want = g.step == 13 ? QString("1") : QString::fromLatin1(listedValue(t.m, i));
        QCOMPARE(shown(t.c(g.control)), want);
    }
    QVERIFY(!t.carrier()->isChecked());
    QCOMPARE(progress, QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0}));
    QCOMPARE(t.dialog->pbGetServerInfo->value(), 0);
    QVERIFY(!t.dialog->pbGetServerInfo->isVisible());
    QVERIFY(t.dialog->isEnabled());
    QVERIFY(t.dialog->cmdOK->isVisible());
    QVERIFY(t.dialog->lblDialogState->text().isEmpty());
    // The console keeps what it showed: the retrieval reads on its own channel.
    QCOMPARE(t.f.window->txtConsole->toPlainText(), QString("before"));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

void tst_CoDAndCoD2Gametype::codRetrievalCases_data() {
    QTest::addColumn<QByteArray>("queryReply"); // what the fake answers to "scr_teamscorepenalty"
    QTest::addColumn<QByteArray>("carrier");    // the listed scr_re_showcarrier
    QTest::addColumn<QStringList>("expect");    // control=shown
    QTest::addColumn<QString>("notRead");
    QTest::newRow("the query answered")
        << kPenaltyAnswer << QByteArray("0") << QStringList{"txtTDMTeamScorePenalty=1", "ckREShowCarrier=0"}
        << QString();
    QTest::newRow("answer of too few quotes") << QByteArray("\"scr_teamscorepenalty\" is:5\n")
                                              << QByteArray("0") << QStringList{"txtTDMTeamScorePenalty=7"}
                                              << QString("Not read from the server: scr_teamscorepenalty");
    // The HQ listing's reply comes late, after the query emptied the buffer,
    // and the query itself is never answered: its quoted values are no
    // answer to the query.
    QTest::newRow("late HQ listing, query unanswered")
        << QByteArray("scr_hq_scorelimit \"351\"\nscr_hq_timelimit \"21\"\n") << QByteArray("0")
        << QStringList{"txtTDMTeamScorePenalty=7", "txtHQTimeLimit=420"}
        << QString("Not read from the server: scr_teamscorepenalty");
    QTest::newRow("show carrier 2") << kPenaltyAnswer << QByteArray("2")
                                    << QStringList{"ckREShowCarrier=1", "txtREGracePeriod=414"}
                                    << QString("Not read from the server: scr_re_showcarrier");
}

void tst_CoDAndCoD2Gametype::codRetrievalCases() {
    QFETCH(QByteArray, queryReply);
    QFETCH(QByteArray, carrier);
    QFETCH(QStringList, expect);
    QFETCH(QString, notRead);
    Fixture t("cod");
    scriptServer(t.f.server, t.m);
    t.f.server.on("scr_teamscorepenalty", queryReply);
    QByteArray re = listing(t.m, 7);
    re.replace("scr_re_showcarrier \"0\"", "scr_re_showcarrier \"" + carrier + "\"");
    t.f.server.on("cvardump scr_re", re);
    t.open();
    // A value of its own beforehand, so that "unchanged" is seen.
    t.edit("txtTDMTeamScorePenalty")->setText("7");
    QVERIFY(t.retrieveStepped());
    for (const QString& e : expect)
        QCOMPARE(shown(t.dialog->Control(e.section('=', 0, 0))), e.section('=', 1));
    QCOMPARE(t.dialog->lblDialogState->text(), notRead);
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    QVERIFY(t.f.window->txtConsole->toPlainText().isEmpty());
}

void tst_CoDAndCoD2Gametype::cod2RetrievalListsFiveTimes_data() {
    QTest::addColumn<int>("server"); // 0 answers, 1 silent, 2 answers every listing with a status reply
    QTest::newRow("answered") << 0;
    QTest::newRow("silent") << 1;
    QTest::newRow("status replies only") << 2;
}

void tst_CoDAndCoD2Gametype::cod2RetrievalListsFiveTimes() {
    QFETCH(int, server);
    Fixture t("cod2");
    if (server == 0) scriptServer(t.f.server, t.m);
    if (server == 2)
        t.f.server.otherwise({{"map: mp_toujane\nnum score ping guid   name\n  0     5   48 0  Player^7\n"}});
    t.open();
    QList<int> progress;
    connect(t.dialog->pbGetServerInfo, &QProgressBar::valueChanged, [&](int v) { progress << v; });
    // The answered run keeps the real clock; the others run stepped and
    // are timed by the stepped clock.
    if (server != 0) t.f.stepWaits();
    const qint64 started = t.f.server.now();
    if (server == 0) {
        QVERIFY(t.retrieve());
    } else {
        t.retrieveStepped();
        QVERIFY(!t.dialog->Retrieving());
    }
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
        QCOMPARE(shown(t.c(t.m.rows[i].control)),
                 server == 0 ? QString::fromLatin1(listedValue(t.m, i)) : "");
    QCOMPARE(t.dialog->lblDialogState->text().isEmpty(), server == 0);
    QVERIFY(t.f.window->txtConsole->toPlainText().isEmpty());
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
    t.f.window->lblProfile = "Test (LIMITED CONTROL)";
    t.f.connectSockets();
    t.writeProfilePreferences("ProfilesAC/Test (LIMITED CONTROL)", "[Dialogs]\r\nRetrieveWhenDialog=1\r\n");
    t.open();
    // A retrieval whose first listing is refused has ended at once.
    const bool retrieves = !commands.isEmpty();
    QCOMPARE(t.dialog->Retrieving(), retrieves);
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

void tst_CoDAndCoD2Gametype::senderPacesChangesOnThreeTabs() {
    QFETCH(QString, game);
    Fixture t(game);
    scriptServer(t.f.server, t.m);
    t.open();
    QTest::keyClicks(t.edit("txtHQScoreLimit"), "9");
    QTest::keyClicks(t.edit("txtDMTimeLimit"), "5");
    QTest::keyClicks(t.edit("txtHQScoreLimit"), "9");
    QTest::keyClick(t.edit("txtSDRoundLength"), Qt::Key_Left);
    const QStringList keys{"scr_hq_scorelimit", "scr_dm_timelimit", "scr_sd_roundlength"};
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), keys);
    QVERIFY(t.dialog->cmdApply->isEnabled());
    t.edit("txtSDRoundLength")->setText("3");
    const QString hq = t.edit("txtHQScoreLimit")->text(), dm = t.edit("txtDMTimeLimit")->text();
    const qint64 started = t.f.server.elapsed();
    QTest::mouseClick(t.dialog->cmdApply, Qt::LeftButton);
    QVERIFY(!t.dialog->isEnabled());
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->isEnabled(); }, 6000));
    const qint64 back = t.f.server.elapsed() - started;
    QCOMPARE(t.f.server.commands(),
             QList<QByteArray>({"scr_hq_scorelimit " + hq.toLatin1(), "scr_dm_timelimit " + dm.toLatin1(),
                                "scr_sd_roundlength 3"}));
    const auto& r = t.f.server.received();
    for (int i = 0; i < 3; ++i) {
        const qint64 at = r[i].atMs - started;
        QVERIFY2(at >= i * 540 && at < i * 1000 + 1500, qPrintable(QString::number(at)));
    }
    QVERIFY2(back >= 1620, qPrintable(QString::number(back)));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());

    // While a retrieval runs no change is queued: the window takes no keys,
    // and a change that reaches the queue anyway is dropped.
    t.f.server.clearReceived();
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
