// The general settings dialog: its send and retrieval tables against the
// fake game server of each kind of game, its per-game frame, the buttons
// that send at once, and opening it by name. The pace is proved in real
// time by one retrieval and the announced shutdown; the other runs are
// stepped, and where they check a spacing they read it on the stepped
// clock.
#include "GoldenSettings.h"
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/modINIFile.h"
#include "dialogs/settings/frmDialogGeneral.h"
#include "platform/UdpSocket.h"
#include "server/connection/ServerState.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSub.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace ServerVariables;
using GoldenSettings::SentForGame;

namespace {

// The send table as the dialog must send it, written out here by hand.
const SentForGame kGolden[] = {
    {"txtServername", "sv_hostname", "My \"Server\"", 0, "cod4", "sv_hostname \"My \"Server\"\"", false, ""},
    {"txtSlots", "sv_maxclients", "18", 0, "cod4", "sv_maxclients \"18\"", false, ""},
    {"txtMinPing", "sv_minPing", "0", 0, "cod4", "sv_minPing \"0\"", false, ""},
    {"txtMaxPing", "sv_maxPing", "250", 0, "cod4", "sv_maxPing \"250\"", false, ""},
    {"txtMaxRate", "sv_maxRate", "25000", 0, "cod4", "sv_maxRate \"25000\"", false, ""},
    {"txtMotd", "scr_motd", "", 0, "cod4", "scr_motd \"\"", false, ""},
    {"txtRconPassword", "rconpassword", "pw", 0, "cod", "rconpassword \"pw\"", false, ""},
    {"txtRconPassword", "rconpassword", "pw", 0, "coduo", "rconpassword \"pw\"", false, ""},
    {"txtRconPassword", "rconpassword", "pw", 0, "cod2", "rcon_password \"pw\"", false, ""},
    {"txtRconPassword", "rconpassword", "pw", 0, "cod7", "rcon_password \"pw\"", false, ""},
    {"txtFloodProtect", "sv_floodProtect", "1", 0, "cod4", "sv_floodProtect \"1\"", false, ""},
    {"txtReconnectLimit", "sv_reconnectlimit", "3", 0, "cod4", "sv_reconnectlimit \"3\"", false, ""},
    {"txtPvtSlotNumber", "sv_privateClients", "2", 0, "cod4", "sv_privateClients \"2\"", false, ""},
    {"txtTeamNameAllies", "g_teamname_allies", "Red Devils", 0, "cod4", "g_teamname_allies \"Red Devils\"",
     false, ""},
    {"txtTeamNameAxis", "g_teamname_axis", "Blue", 0, "cod4", "g_teamname_axis \"Blue\"", false, ""},
    {"txtWWWBaseURL", "sv_wwwBaseURL", "http://x/y", 0, "cod4", "sv_wwwBaseURL \"http://x/y\"", false, ""},
    {"txtNumberTimeOut", "g_timeoutsAllowed", "2", 0, "cod", "g_timeoutsAllowed \"2\"", false, ""},
    {"txtLenghtTimeOut", "g_timeoutLength", "90", 0, "cod", "g_timeoutLength \"90\"", false, ""},
    {"txtTimeBetweenTimeOut", "g_timeoutRecovery", "60", 0, "cod", "g_timeoutRecovery \"60\"", false, ""},
    {"txtAmoutTimeOut", "g_timeoutBank", "300", 0, "cod", "g_timeoutBank \"300\"", false, ""},
    {"ckConsoleChat", "sv_disableClientConsole", nullptr, 1, "cod4", "sv_disableClientConsole 1", false, ""},
    {"ckConsoleChat", "sv_disableClientConsole", nullptr, 0, "cod4", "sv_disableClientConsole 0", false, ""},
    {"ckWWWDownload", "sv_wwwDownload", nullptr, 1, "cod4", "sv_wwwDownload 1", false, ""},
    {"ckWWWDownload", "sv_wwwDownload", nullptr, 0, "cod4", "sv_wwwDownload 0", false, ""},
    {"ckWWWDlDisconnected", "sv_wwwDlDisconnected", nullptr, 1, "cod4", "sv_wwwDlDisconnected 1", false, ""},
    {"ckWWWDlDisconnected", "sv_wwwDlDisconnected", nullptr, 0, "cod4", "sv_wwwDlDisconnected 0", false, ""},
    {"ckAllowDownload", "sv_allowDownload", nullptr, 1, "cod4", "sv_allowDownload 1", true,
     "Allow Download ENABLED"},
    {"ckAllowDownload", "sv_allowDownload", nullptr, 0, "cod4", "sv_allowDownload 0", true,
     "Allow Download DISABLED"},
    {"ckAllowAnonymous", "sv_allowAnonymous", nullptr, 1, "cod4", "sv_allowAnonymous 1", true,
     "Allow Anonymous set to YES"},
    {"ckAllowAnonymous", "sv_allowAnonymous", nullptr, 0, "cod4", "sv_allowAnonymous 0", true,
     "Allow Anonymous set to NO"},
    {"ckPure", "sv_pure", nullptr, 1, "cod4", "sv_pure 1", true, "Pure set to YES"},
    {"ckPure", "sv_pure", nullptr, 0, "cod4", "sv_pure 0", true, "Pure set to NO"},
    {"ckDeadChat", "g_deadChat", nullptr, 1, "cod4", "g_deadChat 1", true, "Dead people chat set to ON"},
    {"ckDeadChat", "g_deadChat", nullptr, 0, "cod4", "g_deadChat 0", true, "Dead people chat set to OFF"},
    {"ckAllowVote", "g_allowvote", nullptr, 1, "cod4", "g_allowvote 1", true, "Vote set to ON"},
    {"ckAllowVote", "g_allowvote", nullptr, 0, "cod4", "g_allowvote 0", true, "Vote set to OFF"},
    {"ckVoteGandM", "g_allowvotetypemap", nullptr, 1, "cod", "g_allowvotetypemap 1", true,
     "Vote Gametype and map set to ON"},
    {"ckVoteGandM", "g_allowvotetypemap", nullptr, 0, "cod", "g_allowvotetypemap 0", true,
     "Vote Gametype and map set to OFF"},
    {"ckVoteG", "g_allowvotegametype", nullptr, 1, "cod", "g_allowvotegametype 1", true,
     "Vote Gametype set to ON"},
    {"ckVoteG", "g_allowvotegametype", nullptr, 0, "cod", "g_allowvotegametype 0", true,
     "Vote Gametype set to OFF"},
    {"ckVoteNext", "g_allowvotemaprotate", nullptr, 1, "cod", "g_allowvotemaprotate 1", true,
     "Vote Next map set to ON"},
    {"ckVoteNext", "g_allowvotemaprotate", nullptr, 0, "cod", "g_allowvotemaprotate 0", true,
     "Vote Next map set to OFF"},
    {"ckVoteMap", "g_allowvotemap", nullptr, 1, "cod", "g_allowvotemap 1", true, "Vote Map set to ON"},
    {"ckVoteMap", "g_allowvotemap", nullptr, 0, "cod", "g_allowvotemap 0", true, "Vote Map set to OFF"},
    {"ckVoteRestart", "g_allowvotemaprestart", nullptr, 1, "cod", "g_allowvotemaprestart 1", true,
     "Vote Map restart set to ON"},
    {"ckVoteRestart", "g_allowvotemaprestart", nullptr, 0, "cod", "g_allowvotemaprestart 0", true,
     "Vote Map restart set to OFF"},
    {"ckVoteNKick", "g_allowvotekick", nullptr, 1, "cod", "g_allowvotekick 1", true, "Vote Kick set to ON"},
    {"ckVoteNKick", "g_allowvotekick", nullptr, 0, "cod", "g_allowvotekick 0", true, "Vote Kick set to OFF"},
    {"ckVoteCKick", "g_allowvoteclientkick", nullptr, 1, "cod", "g_allowvoteclientkick 1", true,
     "Vote Kick client set to ON"},
    {"ckVoteCKick", "g_allowvoteclientkick", nullptr, 0, "cod", "g_allowvoteclientkick 0", true,
     "Vote Kick client set to OFF"},
    {"ckVoteNBan", "g_allowvotetempbanuser", nullptr, 1, "cod", "g_allowvotetempbanuser 1", true,
     "Vote Tempban User set to ON"},
    {"ckVoteNBan", "g_allowvotetempbanuser", nullptr, 0, "cod", "g_allowvotetempbanuser 0", true,
     "Vote Tempban User set to OFF"},
    {"ckVoteCBan", "g_allowvotetempbanclient", nullptr, 1, "cod", "g_allowvotetempbanclient 1", true,
     "Vote Tempban client set to ON"},
    {"ckVoteCBan", "g_allowvotetempbanclient", nullptr, 0, "cod", "g_allowvotetempbanclient 0", true,
     "Vote Tempban client set to OFF"},
    {"ckVoteKillcam", "g_allowVoteKillCam", nullptr, 1, "cod", "g_allowVoteKillCam 1", true,
     "Vote Killcam set to ON"},
    {"ckVoteKillcam", "g_allowVoteKillCam", nullptr, 0, "cod", "g_allowVoteKillCam 0", true,
     "Vote Killcam set to OFF"},
};

// Replies of a server holding every General setting but sv_reconnectlimit.
QByteArray svListing() {
    // A latched variable lists the value it takes at the next map behind
    // its own.
    return "      sv_maxclients \"20\" -- latched \"24\"\n"
           "      A sv_minping \"0\"\n"
           "        sv_maxping \"250\"\n"
           "        sv_maxrate \"25000\"\n"
           "S       sv_allowdownload \"1\"\n"
           "        sv_allowanonymous \"0\"\n"
           "S R     sv_pure \"1\"\n"
           "        sv_floodprotect \"1\"\n"
           "        sv_disableclientconsole \"1\"\n"
           "        sv_privatepassword \"Pvt Pass\"\n"
           "S       sv_privateclients \"2\"\n"
           "        sv_wwwDownload \"1\"\n"
           "        sv_wwwDlDisconnected \"0\"\n"
           "        sv_wwwBaseURL \"HTTP://Files.Local/Maps\"\n"
           "\n14 total cvars\n";
}

// cod4 servers have no match time-outs.
QByteArray gListing(bool timeouts = true) {
    const QByteArray listing = "        g_allowvotekick \"1\"\n"
                               "        g_allowvote \"1\"\n"
                               "        g_password \"Join Me\"\n"
                               "        g_deadchat \"0\"\n"
                               "        g_teamname_allies \"Red Devils\"\n"
                               "        g_teamname_axis \"Blue\"\n"
                               "        g_allowvotetypemap \"1\"\n"
                               "        g_allowvotegametype \"0\"\n"
                               "        g_allowvoteclientkick \"0\"\n"
                               "        g_allowVoteKillCam \"1\"\n"
                               "        g_allowvotemaprotate \"0\"\n"
                               "        g_allowvotemaprestart \"0\"\n"
                               "        g_allowvotemap \"1\"\n"
                               "        g_allowvotetempbanuser \"1\"\n"
                               "        g_allowvotetempbanclient \"0\"\n"
                               "        g_timeoutsAllowed \"2\"\n"
                               "        g_timeoutLength \"90\"\n"
                               "        g_timeoutRecovery \"60\"\n"
                               "        g_timeoutBank \"300\"\n";
    return timeouts ? listing : listing.left(listing.indexOf("        g_timeoutsAllowed"));
}

// What the 37 controls show after a retrieval from that server.
const struct {
    const char* control;
    const char* value; // a text box's text, or "0"/"1" for a check box
} kRetrieved[] = {
    {"txtSlots", "20"},
    {"txtMinPing", "0"},
    {"txtMaxPing", "250"},
    {"txtMaxRate", "25000"},
    {"ckAllowDownload", "1"},
    {"ckAllowAnonymous", "0"},
    {"ckPure", "1"},
    {"txtFloodProtect", "1"},
    {"txtReconnectLimit", ""},
    {"ckConsoleChat", "1"},
    {"txtPvtSlotPass", "Pvt Pass"},
    {"txtPvtSlotNumber", "2"},
    {"ckWWWDownload", "1"},
    {"ckWWWDlDisconnected", "0"},
    {"txtWWWBaseURL", "HTTP://Files.Local/Maps"},
    {"ckAllowVote", "1"},
    {"txtServerPassword", "Join Me"},
    {"ckDeadChat", "0"},
    {"txtTeamNameAllies", "Red Devils"},
    {"txtTeamNameAxis", "Blue"},
    {"ckVoteGandM", "1"},
    {"ckVoteG", "0"},
    {"ckVoteNKick", "1"},
    {"ckVoteCKick", "0"},
    {"ckVoteKillcam", "1"},
    {"ckVoteNext", "0"},
    {"ckVoteMap", "1"},
    {"ckVoteRestart", "0"},
    {"ckVoteNBan", "1"},
    {"ckVoteCBan", "0"},
    {"txtNumberTimeOut", "2"},
    {"txtLenghtTimeOut", "90"},
    {"txtTimeBetweenTimeOut", "60"},
    {"txtAmoutTimeOut", "300"},
    {"txtMotd", "Welcome ^8home"},
    // As printed, less the "^7" the engines append: the colours are the name's.
    {"txtServername", "^1My ^7Server"},
    {"txtRconPassword", "Rcon Secret"},
};

// The buttons that send at once.
const char* const kDirect[] = {"cmdKillserver", "cmdServerPassword", "cmdRemoveServerPassword",
                               "cmdPrivatePass", "cmdPrivatePassRemove"};

const char* const kVoteTypes[] = {"ckVoteGandM", "ckVoteG",     "ckVoteNext", "ckVoteMap",  "ckVoteRestart",
                                  "ckVoteNKick", "ckVoteCKick", "ckVoteNBan", "ckVoteCBan", "ckVoteKillcam"};

QString shown(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QCheckBox*>(w)) return c->isChecked() ? "1" : "0";
    return "?";
}

// A General dialog over a window of the game, connected unless told not.
struct Fixture {
    ServerWindowFixture f;
    std::unique_ptr<frmDialogGeneral> dialog;
    explicit Fixture(const QString& game, bool connect = true) : f(game) {
        if (connect) f.connectSockets();
    }
    frmDialogGeneral* open() {
        dialog = std::make_unique<frmDialogGeneral>(f.window);
        dialog->show();
        return dialog.get();
    }
    QWidget* c(const char* name) const { return dialog->Control(QLatin1String(name)); }
};

} // namespace

class tst_frmDialogGeneral : public QObject {
    Q_OBJECT
private slots:
    void sendTableIsTheGoldenOne();
    void retrievalFillsEveryControl_data();
    void retrievalFillsEveryControl();
    void framePerGame_data();
    void framePerGame();
    void rankedBlackOpsShowsTheReducedSet();
    void opensEmpty();
    void killServer_data();
    void killServer();
    void languageFileGivesCaptionsAndTheQuestion();
    void passwordButtonsSendAtOnce();
    void directButtonsFollowTheConnection();
    void presetKeepsThePasswordsScrambled();
    void disconnectedUnderItKeepsWhatItHolds();
    void colouredNameGoesBackAsRead();
};

void tst_frmDialogGeneral::sendTableIsTheGoldenOne() {
    const Descriptor& table = frmDialogGeneral::Table();
    QSet<QString> keys;
    for (const Setting& s : table.settings)
        if (s.key) keys.insert(QLatin1String(s.key));
    QCOMPARE(keys.size(), 35);
    QSet<QString> covered;
    for (const SentForGame& g : kGolden) {
        const Setting* row = FindSetting(table, QLatin1String(g.key));
        QVERIFY2(row, g.key);
        QCOMPARE(QLatin1String(row->control), QLatin1String(g.control));
        const ControlValue value{.text = QLatin1String(g.text ? g.text : ""),
                                 .number = g.text ? -1 : g.state};
        const std::optional<Command> c = BuildCommand(*row, value, QLatin1String(g.game));
        QVERIFY2(c, g.key);
        QCOMPARE(c->text, QString::fromLatin1(g.command));
        QCOMPARE(c->route == Route::SendFunction, g.announced);
        QCOMPARE(c->announcement, QString::fromLatin1(g.announcement));
        covered.insert(QLatin1String(g.key));
    }
    QCOMPARE(covered, keys);
    // What a user change of each control queues.
    const QSet<QString> textChange{"txtWWWBaseURL"};
    for (const Setting& s : table.settings) {
        if (!s.key) continue;
        const QueueOn expected = s.kind == Kind::CheckBox                        ? QueueOn::Click
                                 : textChange.contains(QLatin1String(s.control)) ? QueueOn::TextChange
                                                                                 : QueueOn::KeyStroke;
        QVERIFY2(s.queueOn == expected, s.control);
    }
}

void tst_frmDialogGeneral::retrievalFillsEveryControl_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<QByteArray>("rconName");
    QTest::addColumn<bool>("timeouts");
    QTest::addColumn<bool>("realTime"); // false: the run and its pace on the stepped clock
    QTest::newRow("cod") << "cod" << QByteArray("cvardump") << QByteArray("rconPassword") << true << true;
    QTest::newRow("coduo") << "coduo" << QByteArray("cvarlist") << QByteArray("rconPassword") << true
                           << false;
    QTest::newRow("cod4") << "cod4" << QByteArray("dvarlist") << QByteArray("rcon_Password") << false
                          << false;
}

void tst_frmDialogGeneral::retrievalFillsEveryControl() {
    QFETCH(QString, game);
    QFETCH(QByteArray, word);
    QFETCH(QByteArray, rconName);
    QFETCH(bool, timeouts);
    QFETCH(bool, realTime);
    Fixture t(game);
    // The first row proves the pace on the real clock; the others run on
    // the stepped one, the late listing as late in ticks, and read the
    // same pace there.
    if (!realTime) t.f.stepWaits();
    t.f.server.on(word + " sv", svListing());
    // The g_ listing comes late in two datagrams, inside its tick.
    const QByteArray g = gListing(timeouts);
    t.f.server.on(word + " g_", QList<FakeGameServer::Reply>{{g.left(120), 100}, {g.mid(120), 150}});
    t.f.server.on("scr_motd", "\"scr_motd\" is:\"Welcome ^8home^7\" default:\"\"\n");
    t.f.server.on("sv_hostname", "\"sv_hostname\" is:\"^1My ^7Server^7\" default:\"CoD Host^7\"\n");
    t.f.server.on(rconName, "\"" + rconName.toLower() + "\" is:\"Rcon Secret^7\" default:\"\"\n");
    t.open();
    t.f.window->txtConsole->setPlainText("before");
    const qint64 started = t.f.server.now();
    QTest::mouseClick(t.dialog->cmdGetServerInfo, Qt::LeftButton);
    QVERIFY(t.dialog->Retrieving());
    QVERIFY(t.dialog->pbGetServerInfo->isVisible());
    QCOMPARE(t.dialog->pbGetServerInfo->maximum(), 9);
    if (!realTime) {
        // Its ticks come from the stepped run alone, also once a datagram's
        // departure has armed the timer.
        const QSignalBlocker stepped(t.dialog->tmrGetServerInfo);
        t.f.stepTimer(
            t.dialog->tmrGetServerInfo, [&] { return t.dialog->Retrieving(); },
            [&] { t.dialog->tmrGetServerInfo_Timer(); });
    }
    QVERIFY(QTest::qWaitFor([&] { return !t.dialog->Retrieving(); }, 10000));

    QCOMPARE(t.f.server.commands(),
             QList<QByteArray>({word + " sv", word + " g_", "scr_motd", "sv_hostname", rconName}));
    const QList<qint64> r = t.f.server.arrivals();
    // One send every two steps: at about 0, 1, 2, 3 and 4 s. Lateness only
    // adds up, so each send is measured from the click.
    for (int i = 0; i < r.size(); ++i) {
        const qint64 at = r[i] - started;
        QVERIFY2(at >= i * 900 && at < i * 1000 + 1500, qPrintable(QString::number(at)));
    }
    for (const auto& k : kRetrieved) {
        const bool timeout = QByteArray(k.control).endsWith("TimeOut");
        QCOMPARE(shown(t.c(k.control)), QString::fromLatin1(timeouts || !timeout ? k.value : ""));
    }
    // What the dialog does not show for the game is not missed.
    QCOMPARE(t.dialog->lblDialogState->text(), QString("Not read from the server: sv_reconnectlimit"));
    // The console keeps what it showed: the retrieval reads on its own channel.
    QCOMPARE(t.f.window->txtConsole->toPlainText(), QString("before"));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    QCOMPARE(t.dialog->pbGetServerInfo->value(), 0);
    QVERIFY(!t.dialog->pbGetServerInfo->isVisible());
    QVERIFY(t.dialog->isEnabled());
}

void tst_frmDialogGeneral::framePerGame_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<bool>("voteTypes");
    QTest::newRow("cod") << "cod" << true;
    QTest::newRow("coduo") << "coduo" << true;
    for (const char* g : {"cod2", "cod4", "cod5", "cod6", "cod7"})
        QTest::newRow(g) << g << false;
}

void tst_frmDialogGeneral::framePerGame() {
    QFETCH(QString, game);
    QFETCH(bool, voteTypes);
    Fixture t(game);
    t.f.window->lblCurrentRankedStatusTag =
        RankedState::Unranked; // an unranked Black Ops server looks like the others
    t.open();
    QCOMPARE(t.dialog->tc1->count(), 4);
    for (int i = 0; i < 3; ++i)
        QVERIFY(t.dialog->tc1->isTabVisible(i));
    QCOMPARE(t.dialog->tc1->isTabVisible(3), voteTypes);
    for (const char* box : kVoteTypes)
        QCOMPARE(!t.c(box)->isHidden(), voteTypes);
    QCOMPARE(!t.c("Line5")->isHidden(), voteTypes);
    QVERIFY(!t.c("ckAllowVote")->isHidden());
    QVERIFY(!t.dialog->RankedMode());
    QVERIFY(!t.c("cmdKillserver")->isHidden());
}

void tst_frmDialogGeneral::rankedBlackOpsShowsTheReducedSet() {
    Fixture t("cod7");
    t.f.window->lblCurrentRankedStatusTag = RankedState::Ranked;
    t.open();
    QVERIFY(t.dialog->RankedMode());
    QVERIFY(t.dialog->tc1->isTabVisible(0));
    QVERIFY(t.dialog->tc1->isTabVisible(1));
    QVERIFY(!t.dialog->tc1->isTabVisible(2));
    QVERIFY(!t.dialog->tc1->isTabVisible(3));
    QSet<QString> visible;
    for (QWidget* w : t.dialog->findChildren<QWidget*>()) {
        auto* frame = qobject_cast<QFrame*>(w);
        const bool line = frame && !qobject_cast<QLabel*>(w) && frame->frameShape() == QFrame::HLine;
        const bool kind = qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) ||
                          qobject_cast<QPushButton*>(w) || qobject_cast<QLabel*>(w) || line;
        if (kind && !w->objectName().isEmpty() && !w->isHidden()) visible.insert(w->objectName());
    }
    // The line below the tabs is the dialog's own report, in every mode.
    const QSet<QString> expected{"cmdOK",
                                 "cmdCancel",
                                 "cmdApply",
                                 "cmdGetServerInfo",
                                 "lblWindowTitle",
                                 "lblServername",
                                 "txtServername",
                                 "lblSlots",
                                 "txtSlots",
                                 "lblMinPing",
                                 "txtMinPing",
                                 "lblMaxPing",
                                 "txtMaxPing",
                                 "lblMaxRate",
                                 "txtMaxRate",
                                 "lblMotd",
                                 "txtMotd",
                                 "lblRconPassword",
                                 "txtRconPassword",
                                 "lineGeneral",
                                 "lblReconnectLimitExplain",
                                 "txtReconnectLimit",
                                 "lblPSExplain",
                                 "lblPSSlotsExplain",
                                 "txtPvtSlotNumber",
                                 "lblDialogState"};
    QCOMPARE(visible, expected);
}

void tst_frmDialogGeneral::opensEmpty() {
    Fixture t("cod4");
    t.open();
    t.dialog->ControlAs<QLineEdit>("txtServername")->setText("filled");
    t.dialog->ControlAs<QCheckBox>("ckPure")->setChecked(true);
    t.dialog->reject();
    t.open();
    for (QLineEdit* e : t.dialog->findChildren<QLineEdit*>())
        QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
    for (QCheckBox* c : t.dialog->findChildren<QCheckBox*>())
        QVERIFY(!c->isChecked());
    for (const char* secret : {"txtServerPassword", "txtRconPassword", "txtPvtSlotPass"})
        QCOMPARE(t.dialog->ControlAs<QLineEdit>(secret)->echoMode(), QLineEdit::Password);
}

void tst_frmDialogGeneral::killServer_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << int(Prompt::Answer::Yes);
    QTest::newRow("no") << int(Prompt::Answer::No);
}

void tst_frmDialogGeneral::killServer() {
    QFETCH(int, answer);
    PromptScript prompts;
    prompts.answer(Prompt::Answer(answer));
    Fixture t("cod4");
    t.open();
    QTest::mouseClick(t.dialog->ControlAs<QPushButton>("cmdKillserver"), Qt::LeftButton);
    QCOMPARE(prompts.last().title, QString("Killserver!"));
    QCOMPARE(prompts.last().text, QString("Are you sure you want to shut down the server?"));
    QCOMPARE(prompts.last().icon, Prompt::Icon::None);
    // Enter and Escape answer No: only a Yes shuts the server down.
    QCOMPARE(prompts.last().buttons, Prompt::Buttons::YesNo);
    QCOMPARE(prompts.last().defaultAnswer, std::optional<Prompt::Answer>(Prompt::Answer::No));
    if (answer == int(Prompt::Answer::No)) {
        t.f.settle();
        QVERIFY(t.f.server.commands().isEmpty());
        return;
    }
    QVERIFY(t.f.server.waitForDatagrams(2, 5000));
    const auto& r = t.f.server.received();
    QCOMPARE(
        t.f.server.commands(),
        QList<QByteArray>({"Say \"^7CoD VN 13 ^4||^7 Server is shutting down by ^4Admin\"", "killserver"}));
    QVERIFY(r[1].atMs - r[0].atMs >= 1900);
    QVERIFY(t.dialog->isEnabled());
}

void tst_frmDialogGeneral::languageFileGivesCaptionsAndTheQuestion() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::No);
    Fixture t("cod4");
    t.f.home.write("Lang/Deutsch.ini", "[frmDialogGeneral]\r\nlblServername=Servername:\r\nckPure=Rein\r\n"
                                       "tc10=Allgemein\r\ncmdGetServerInfo=Abrufen\r\n"
                                       "KillserverWarning=Server wirklich beenden?\r\n");
    modINIFile::WriteIniValue(t.f.home.file("Preferences.ini"), "Settings", "Lang", "Deutsch");
    t.open();
    QCOMPARE(t.dialog->findChild<QLabel*>("lblServername")->text(), QString("Servername:"));
    QCOMPARE(t.dialog->ControlAs<QCheckBox>("ckPure")->text(), QString("Rein"));
    QCOMPARE(t.dialog->tc1->tabText(0), QString("Allgemein"));
    QCOMPARE(t.dialog->cmdGetServerInfo->text(), QString("Abrufen"));
    QCOMPARE(t.dialog->cmdOK->text(), QString()); // a key the file lacks
    QTest::mouseClick(t.dialog->ControlAs<QPushButton>("cmdKillserver"), Qt::LeftButton);
    QCOMPARE(prompts.last().text, QString("Server wirklich beenden?"));
    QCOMPARE(prompts.last().title, QString("Killserver!"));
}

void tst_frmDialogGeneral::passwordButtonsSendAtOnce() {
    Fixture t("cod4");
    t.open();
    QTest::mouseClick(t.dialog->ControlAs<QPushButton>("cmdServerPassword"), Qt::LeftButton);
    QVERIFY(t.f.server.waitForDatagrams(2));
    QTest::keyClicks(t.dialog->ControlAs<QLineEdit>("txtPvtSlotPass"), "pv \"x");
    QTest::mouseClick(t.dialog->ControlAs<QPushButton>("cmdPrivatePass"), Qt::LeftButton);
    QTest::mouseClick(t.dialog->ControlAs<QPushButton>("cmdPrivatePassRemove"), Qt::LeftButton);
    QVERIFY(t.f.server.waitForDatagrams(4));
    const auto& r = t.f.server.received();
    QCOMPARE(r[0].command, QByteArray("g_password \"\""));
    // The overview asks afresh whether the server wants a password.
    QVERIFY(!r[1].rcon);
    QCOMPARE(r[1].command, QByteArray("getstatus"));
    QCOMPARE(r[2].command, QByteArray("sv_privatePassword \"pv \"x\""));
    QCOMPARE(r[3].command, QByteArray("sv_privatePassword \"\""));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

void tst_frmDialogGeneral::directButtonsFollowTheConnection() {
    Fixture t("cod4");
    t.open();
    auto enabled = [&] {
        QStringList on;
        for (const char* name : kDirect)
            if (t.c(name)->isEnabled()) on << name;
        return on;
    };
    QCOMPARE(enabled().size(), 5);
    QTest::keyClicks(t.dialog->ControlAs<QLineEdit>("txtServername"), "Srv");
    QTest::keyClicks(t.dialog->ControlAs<QLineEdit>("txtMotd"), "Hi");
    // The server goes away: the next command meets its closed port and the
    // window loses the connection. The buttons are off the moment the
    // console socket closes.
    t.f.server.closePort();
    QTest::mouseClick(t.dialog->ControlAs<QPushButton>("cmdServerPassword"), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return t.f.window->UDPClient->State() == 0; }, 5000));
    QCOMPARE(enabled(), QStringList{});
    QCOMPARE(t.f.window->Tag, Games::kNotConnected);
    // A console command meanwhile is not sent, and the dialog keeps what it holds.
    QVERIFY(!t.f.window->SendCommand("status"));
    QVERIFY(t.f.window->txtConsole->toPlainText().contains("Not sent: You are not connected to the server!"));
    QVERIFY(t.dialog->isVisible());
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList({"sv_hostname", "scr_motd"}));
    QCOMPARE(t.dialog->ControlAs<QLineEdit>("txtServername")->text(), QString("Srv"));
    // Connected again: the buttons are back at once.
    t.f.connectSockets();
    QCOMPARE(enabled().size(), 5);
    QVERIFY(t.dialog->cmdApply->isEnabled());
}

void tst_frmDialogGeneral::presetKeepsThePasswordsScrambled() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Yes);
    Fixture t("cod4");
    t.open();
    QDir().mkpath(t.f.home.file("Profiles/Test/FormData"));
    const char* const passwords[] = {"txtServerPassword", "txtRconPassword", "txtPvtSlotPass"};
    const QStringList secrets{"Join Me", "Rcon Secret", "Pvt Pass"};
    for (int i = 0; i < 3; ++i) {
        auto* box = t.dialog->ControlAs<QLineEdit>(QLatin1String(passwords[i]));
        QCOMPARE(box->echoMode(), QLineEdit::Password);
        box->setText(secrets[i]);
    }
    t.dialog->ControlAs<QLineEdit>("txtServername")->setText("My Server");
    t.dialog->mnuSave_Click();

    const QString file = t.f.home.file("Profiles/Test/FormData/FormData.ini");
    const QString text = QString::fromLatin1(t.f.home.read("Profiles/Test/FormData/FormData.ini"));
    QVERIFY(text.contains("[frmDialogGeneral]"));
    QVERIFY(text.contains("txtServername=My Server"));
    for (const QString& secret : secrets)
        QVERIFY2(!text.contains(secret), qPrintable(secret));
    QCOMPARE(QFile::permissions(file) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

    for (const char* name : passwords)
        t.dialog->ControlAs<QLineEdit>(QLatin1String(name))->clear();
    t.dialog->mnuLoad_Click();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(t.dialog->ControlAs<QLineEdit>(QLatin1String(passwords[i]))->text(), secrets[i]);
    // The rcon password has a setting; the two others only their Set buttons.
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{"rconpassword"});
}

void tst_frmDialogGeneral::disconnectedUnderItKeepsWhatItHolds() {
    ServerWindowFixture f("cod4");
    f.connectSockets();
    frmMainSub::SetActive(f.window);
    bool opened = false, modal = false, buttonOff = false, keptOpen = false;
    QStringList kept;
    QTimer::singleShot(100, [&] {
        auto* dialog = qobject_cast<frmDialogGeneral*>(DialogRegistry::Find("frmDialogGeneral"));
        opened = dialog != nullptr;
        if (!dialog) return;
        modal = dialog->isModal() && dialog->isVisible();
        QTest::keyClicks(dialog->ControlAs<QLineEdit>("txtServername"), "Srv");
        // Disconnected, the buttons that send at once are off; a command
        // sent meanwhile goes nowhere, and the dialog keeps what it holds.
        f.window->DisconnectServer();
        auto* remove = dialog->ControlAs<QPushButton>("cmdRemoveServerPassword");
        buttonOff = !remove->isEnabled();
        QTest::mouseClick(remove, Qt::LeftButton);
        f.window->SendCommand("g_password \"\"");
        keptOpen = DialogRegistry::IsOpen("frmDialogGeneral") && dialog->isVisible();
        kept = dialog->lstCommandExecuter.Keys();
        dialog->reject();
    });
    f.window->consolePage->cbCommand->setFocus();
    QTest::keyClicks(f.window->consolePage->cbCommand->lineEdit(), "/open form general");
    QTest::keyClick(f.window->consolePage->cbCommand->lineEdit(), Qt::Key_Return);
    QVERIFY(opened);
    QVERIFY(modal);
    QVERIFY(buttonOff);
    QVERIFY(keptOpen);
    QCOMPARE(kept, QStringList{"sv_hostname"});
    QVERIFY(f.window->txtConsole->toPlainText().contains("Not sent: You are not connected to the server!"));
    QVERIFY(f.server.commands().isEmpty());
}

void tst_frmDialogGeneral::colouredNameGoesBackAsRead() {
    Fixture t("cod4");
    t.f.stepWaits();
    t.f.server.on("sv_hostname", "\"sv_hostname\" is:\"^1My ^7Server^7\" default:\"x^7\"\n");
    t.f.server.on("dvarlist g_", "        g_teamname_allies \"^1Red\"\n        g_allowvote \"1^7\"\n");
    t.open();
    QTest::mouseClick(t.dialog->cmdGetServerInfo, Qt::LeftButton);
    {
        const QSignalBlocker stepped(t.dialog->tmrGetServerInfo);
        t.f.stepTimer(
            t.dialog->tmrGetServerInfo, [&] { return t.dialog->Retrieving(); },
            [&] { t.dialog->tmrGetServerInfo_Timer(); });
    }
    QVERIFY(!t.dialog->Retrieving());
    auto* name = t.dialog->ControlAs<QLineEdit>("txtServername");
    QCOMPARE(name->text(), QString("^1My ^7Server"));
    QCOMPARE(shown(t.c("txtTeamNameAllies")), QString("^1Red"));
    // A switch reads the value without its colour codes.
    QCOMPARE(shown(t.c("ckAllowVote")), QString("1"));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    // The admin adds to the name: it goes back with its colours.
    for (int i = 0; i < t.dialog->tc1->count(); ++i)
        if (t.dialog->tc1->widget(i)->isAncestorOf(name)) t.dialog->tc1->setCurrentIndex(i);
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClicks(name, "!");
    t.f.server.clearReceived();
    QTest::mouseClick(t.dialog->cmdApply, Qt::LeftButton);
    QVERIFY(t.f.stepTimer(
        t.dialog->tmrSendToServer, [&] { return t.dialog->Sending(); },
        [&] { t.dialog->tmrSendToServer_Timer(); }));
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{"sv_hostname \"^1My ^7Server!\""});
}

QTEST_MAIN(tst_frmDialogGeneral)
#include "tst_frmDialogGeneral.moc"
