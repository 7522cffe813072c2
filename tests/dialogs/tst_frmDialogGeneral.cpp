// The general settings dialog: its per-game frame, the buttons that send at
// once, and opening it by name. Its send table and its retrieval from the
// fake game server of each kind of game are rows of the shared dialog
// suite (golden/General.h). The pace is proved in real time by the
// announced shutdown; the other runs are stepped, and where they check a
// spacing they read it on the stepped clock.
#include "DialogFixture.h"
#include "EnginePrints.h"
#include "GoldenSettings.h"
#include "PromptScript.h"
#include "RealReplies.h"
#include "ServerWindowFixture.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/modINIFile.h"
#include "dialogs/settings/frmDialogGeneral.h"
#include "platform/UdpSocket.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/replies/ServerState.h"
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

Q_DECLARE_METATYPE(QList<FakeGameServer::Reply>)

namespace {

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
        dialog = std::make_unique<frmDialogGeneral>(ServerWindows::Of(f.window));
        dialog->show();
        return dialog.get();
    }
    QWidget* c(const char* name) const { return dialog->Control(QLatin1String(name)); }
    // Get Server Info, its retrieval run on the stepped clock.
    void retrieve() {
        QTest::mouseClick(dialog->cmdGetServerInfo, Qt::LeftButton);
        StepRetrieval(f, *dialog);
    }
    // The admin types at the end of the server name and clicks Apply: what
    // the server gets (nothing when the send did not end).
    QList<QByteArray> applyWithNameEnding(const QString& typed) {
        auto* name = dialog->ControlAs<QLineEdit>("txtServername");
        for (int i = 0; i < dialog->tc1->count(); ++i)
            if (dialog->tc1->widget(i)->isAncestorOf(name)) dialog->tc1->setCurrentIndex(i);
        QTest::keyClick(name, Qt::Key_End);
        QTest::keyClicks(name, typed);
        f.server.clearReceived();
        QTest::mouseClick(dialog->cmdApply, Qt::LeftButton);
        const bool ended = f.stepTimer(
            dialog->tmrSendToServer, [&] { return dialog->Sending(); },
            [&] { dialog->tmrSendToServer_Timer(); });
        return ended ? f.server.commands() : QList<QByteArray>{};
    }
};

} // namespace

class tst_frmDialogGeneral : public QObject {
    Q_OBJECT
private slots:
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
    void aListedValueKeepsItsQuotesAndStaysUnsent();
    void aCutListedValueIsNotShownAndTheNextOnesAre_data();
    void aCutListedValueIsNotShownAndTheNextOnesAre();
    void aCutQueriedValueIsNotRead_data();
    void aCutQueriedValueIsNotRead();
    void everyEngineFormIsRead_data();
    void everyEngineFormIsRead();
};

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
    // An unranked Black Ops server looks like the others.
    if (game == "cod7") ServerWindowFixture::setRanked(t.f.window, RankedState::Unranked);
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
    ServerWindowFixture::setRanked(t.f.window, RankedState::Ranked);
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
    QVERIFY(r[1].sentMs - r[0].sentMs >= 1900);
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
    QVERIFY(QTest::qWaitFor([&] { return !t.f.window->Connection()->Connected(); }, 5000));
    QCOMPARE(enabled(), QStringList{});
    QCOMPARE(t.f.window->Connection()->Game(), Games::kNotConnected);
    // A console command meanwhile is not sent, and the dialog keeps what it holds.
    std::optional<RconSent> sent;
    AskedRequest* status = t.f.window->Connection()->SendCommand("status");
    QVERIFY(status->EndedUnsent());
    QObject::connect(status, &AskedRequest::ended, status,
                     [&sent](const RconReply& reply) { sent = reply.sent; });
    QTRY_COMPARE(sent, std::optional(RconSent::NotConnected));
    QVERIFY(t.f.window->Features().txtConsole->toPlainText().contains(
        "Not sent: You are not connected to the server!"));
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
    ServerWindows::SetActive(ServerWindows::Of(f.window));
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
        f.window->Run(WindowOperation::Disconnect);
        auto* remove = dialog->ControlAs<QPushButton>("cmdRemoveServerPassword");
        buttonOff = !remove->isEnabled();
        QTest::mouseClick(remove, Qt::LeftButton);
        f.window->Connection()->SendCommand("g_password \"\"");
        keptOpen = DialogRegistry::IsOpen("frmDialogGeneral") && dialog->isVisible();
        kept = dialog->lstCommandExecuter.Keys();
        dialog->reject();
    });
    f.window->Features().console->cbCommand->setFocus();
    QTest::keyClicks(f.window->Features().console->cbCommand->lineEdit(), "/open form general");
    QTest::keyClick(f.window->Features().console->cbCommand->lineEdit(), Qt::Key_Return);
    QTRY_VERIFY(opened);
    QVERIFY(modal);
    QVERIFY(buttonOff);
    QVERIFY(keptOpen);
    QCOMPARE(kept, QStringList{"sv_hostname"});
    QVERIFY(f.window->Features().txtConsole->toPlainText().contains(
        "Not sent: You are not connected to the server!"));
    QVERIFY(f.server.commands().isEmpty());
}

void tst_frmDialogGeneral::colouredNameGoesBackAsRead() {
    Fixture t("cod4");
    t.f.stepWaits();
    t.f.server.on("sv_hostname", "\"sv_hostname\" is:\"^1My ^7Server^7\" default:\"x^7\"\n");
    t.f.server.on("dvarlist g_", "        g_teamname_allies \"^1Red\"\n        g_allowvote \"1^7\"\n");
    t.open();
    t.retrieve();
    QVERIFY(!t.dialog->Retrieving());
    auto* name = t.dialog->ControlAs<QLineEdit>("txtServername");
    QCOMPARE(name->text(), QString("^1My ^7Server"));
    QCOMPARE(shown(t.c("txtTeamNameAllies")), QString("^1Red"));
    // A switch reads the value without its colour codes.
    QCOMPARE(shown(t.c("ckAllowVote")), QString("1"));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    // The admin adds to the name: it goes back with its colours.
    QCOMPARE(t.applyWithNameEnding("!"), QList<QByteArray>{"sv_hostname \"^1My ^7Server!\""});
}

// A listed value with quotes inside shows them all, and an Apply that
// changes another setting sends nothing for it.
void tst_frmDialogGeneral::aListedValueKeepsItsQuotesAndStaysUnsent() {
    Fixture t("cod4");
    t.f.stepWaits();
    t.f.server.on("sv_hostname", "\"sv_hostname\" is:\"Mine^7\" default:\"x^7\"\n");
    t.f.server.on("dvarlist g_",
                  QByteArray(RealReplies::kDvarList).replace("sv_hostname \"", "g_teamname_allies \""));
    t.open();
    t.retrieve();
    QVERIFY(!t.dialog->Retrieving());
    QCOMPARE(shown(t.c("txtTeamNameAllies")), QString::fromLatin1(RealReplies::kQuotedHostname));
    QCOMPARE(t.applyWithNameEnding("!"), QList<QByteArray>{"sv_hostname \"Mine!\""});
}

namespace {
// A listing of 2,000 rows in the form of a game's engine (CoD4X: a row in
// one print; id Tech 3: the flags apart from the name and value) with
// these rows in its middle.
QList<QByteArray> longListing(const QList<QByteArray>& middle, bool idTech3) {
    QList<QByteArray> prints;
    auto row = [&prints, idTech3](const QByteArray& nameAndValue) {
        if (idTech3)
            prints << "S"
                   << "      "
                   << " " + nameAndValue + "\n";
        else
            prints << "S     A " + nameAndValue + "\n";
    };
    const int filler = 2000 - int(middle.size());
    for (int i = 0; i < filler; ++i) {
        row("g_filler" + QByteArray::number(i).rightJustified(4, '0') + " \"" + QByteArray::number(i) + "\"");
        if (i == filler / 2)
            for (const QByteArray& m : middle)
                row(m);
    }
    prints << "2000 total dvars\n";
    return prints;
}
} // namespace

void tst_frmDialogGeneral::aCutListedValueIsNotShownAndTheNextOnesAre_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QList<FakeGameServer::Reply>>("listing"); // the answer to "<list command> g_"
    QTest::addColumn<QString>("allies");                       // what the team name boxes show
    QTest::addColumn<QString>("axis");
    QByteArray teamName;
    for (int i = 0; teamName.size() < 1500; ++i)
        teamName += "Red " + QByteArray::number(i) + " ";
    teamName = teamName.left(1500);
    QTest::newRow("CoD4X, a cut row, the next row after it")
        << "cod4"
        << FakeGameServer::PrintedThroughBuffer({"S     A g_teamname_allies \"" + teamName + "\"\n",
                                                 "S     A g_allowvote \"1\"\n", "2 total dvars\n"},
                                                1024)
        << QString() << QString();
    // Nothing quoted follows the cut row: its own datagram's end refuses it.
    QTest::newRow("CoD4X, a cut row, nothing quoted after it")
        << "cod4"
        << FakeGameServer::PrintedThroughBuffer({"S     A g_allowvote \"1\"\n",
                                                 "S     A g_teamname_allies \"" + teamName + "\"\n",
                                                 "2 total dvars\n"},
                                                1024)
        << QString() << QString();
    // Two cut rows in a row: each is cut where its own datagram ends, and
    // the row after them is read.
    const QList<QByteArray> twoCut = {"g_teamname_allies \"" + teamName + "\"",
                                      "g_teamname_axis \"" + teamName + "\"", "g_allowvote \"1\""};
    QTest::newRow("CoD4X, 2,000 rows, two cut rows in a row")
        << "cod4" << FakeGameServer::PrintedThroughBuffer(longListing(twoCut, false), 1024) << QString()
        << QString();
    QTest::newRow("id Tech 3, 2,000 rows, two cut rows in a row")
        << "coduo" << FakeGameServer::PrintedThroughBuffer(longListing(twoCut, true), 1008) << QString()
        << QString();
    // A row of 1,001 characters that came whole, its closing quote and
    // line end in its datagram, is read whole.
    const QByteArray wholeRow = ("S     A g_teamname_allies \"" + teamName).left(1000) + "\"";
    const QString longValue = QString::fromLatin1(teamName.left(1000 - 27));
    QTest::newRow("CoD4X, 2,000 rows, a whole row of 1,001 characters")
        << "cod4"
        << FakeGameServer::PrintedThroughBuffer(
               longListing({wholeRow.mid(8), "g_teamname_axis \"Blue\"", "g_allowvote \"1\""}, false), 1024)
        << longValue << "Blue";
    QTest::newRow("id Tech 3, 2,000 rows, a whole row of 1,001 characters")
        << "coduo"
        << FakeGameServer::PrintedThroughBuffer(
               longListing({wholeRow.mid(8), "g_teamname_axis \"Blue\"", "g_allowvote \"1\""}, true), 1008)
        << longValue << "Blue";
}

// A listed value longer than the server's print buffer arrives cut, where
// its datagram ends: the cut value is not shown (so Apply cannot send it
// back), and the variables printed after it are read. A long row that came
// whole is read whole.
void tst_frmDialogGeneral::aCutListedValueIsNotShownAndTheNextOnesAre() {
    QFETCH(QString, game);
    QFETCH(QList<FakeGameServer::Reply>, listing);
    QFETCH(QString, allies);
    QFETCH(QString, axis);
    Fixture t(game);
    t.f.stepWaits();
    t.f.server.on("sv_hostname", "\"sv_hostname\" is:\"Mine^7\" default:\"x^7\"\n");
    t.f.server.on(QByteArray(Games::ByCode(game).listCommand) + " g_", listing);
    t.open();
    t.retrieve();
    QVERIFY(!t.dialog->Retrieving());
    QCOMPARE(shown(t.c("txtTeamNameAllies")), allies);
    QCOMPARE(shown(t.c("txtTeamNameAxis")), axis);
    QCOMPARE(shown(t.c("ckAllowVote")), QString("1"));
    QCOMPARE(t.dialog->NotRead().contains("g_teamname_allies"), allies.isEmpty());
    QCOMPARE(t.applyWithNameEnding("!"), QList<QByteArray>{"sv_hostname \"Mine!\""});
}

void tst_frmDialogGeneral::aCutQueriedValueIsNotRead_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QList<FakeGameServer::Reply>>("answer"); // to "scr_motd"
    QByteArray motd;
    for (int i = 0; motd.size() < 1500; ++i)
        motd += "Welcome " + QByteArray::number(i) + " ";
    motd = motd.left(1500);
    // The print cut at the server's buffer; the next print, with quotes,
    // lands on its line.
    QTest::newRow("CoD4X, a PunkBuster line with a quoted name after the cut")
        << "cod4"
        << FakeGameServer::PrintedThroughBuffer(
               {"\"scr_motd\" is:\"" + motd + "^7\" default:\"^7\"\n", RealReplies::kPunkBusterJoin}, 1024);
    QTest::newRow("CoD4X, a chat line with quotes after the cut")
        << "cod4"
        << FakeGameServer::PrintedThroughBuffer(
               {"\"scr_motd\" is:\"" + motd + "^7\" default:\"^7\"\n", RealReplies::kQuotedChat}, 1024);
    QTest::newRow("id Tech 3, a PunkBuster line between the cut value and \", the default\"")
        << "cod2"
        << FakeGameServer::PrintedThroughBuffer(
               {"\"scr_motd\" is:\"" + motd + "^7\"", RealReplies::kPunkBusterJoin, ", the default", "\n"},
               1008);
    QTest::newRow("id Tech 3, a chat line with quotes between the cut value and its default")
        << "cod2"
        << FakeGameServer::PrintedThroughBuffer({"\"scr_motd\" is:\"" + motd + "^7\"",
                                                 RealReplies::kQuotedChat, " default:\"Welcome^7\"", "\n"},
                                                1008);
    QTest::newRow("id Tech 3, \" default:\"…\"\" glued to the cut value")
        << "cod2"
        << FakeGameServer::PrintedThroughBuffer(
               {"\"scr_motd\" is:\"" + motd + "^7\"", " default:\"Welcome^7\"", "\n"}, 1008);
    // A leaving player's name stands unquoted at the end of PunkBuster's
    // line: one named Evil^7" ends the glued text as a whole value ends.
    const QByteArray evil = "^3PunkBuster Server: Lost Connection (slot #6) 10.0.0.8:28960 "
                            "0123456789abcdef0123456789abcdef(-) Evil^7\"\n";
    for (const EnginePrints::FormRow& row : EnginePrints::Forms()) {
        const QString game = row.form == EnginePrints::Form::IdTech3 ? "cod2" : "cod4";
        QTest::newRow(QByteArray(row.name) + ", a leaving player named Evil^7\" after the cut")
            << game << EnginePrints::Answer(row.form, "scr_motd", motd, {}, {evil});
        QTest::newRow(QByteArray(row.name) + ", a chat line ending as a default after the cut")
            << game
            << EnginePrints::Answer(row.form, "scr_motd", motd, {}, {"Evil^7: hi\" default: \"x\"\n"});
    }
}

void tst_frmDialogGeneral::everyEngineFormIsRead_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<QByteArray>("motd");
    for (const EnginePrints::FormRow& row : EnginePrints::Forms())
        QTest::newRow(row.name) << int(row.form) << QByteArray("Welcome, play fair");
    // id Tech 3 prints the value apart from its tail: a Motd whose print
    // fills the buffer to its last byte ends its datagram at its closing
    // quote, and the tail comes in the next one. It is whole.
    const int filling = EnginePrints::FillingValueLength(EnginePrints::Form::IdTech3, "scr_motd");
    QByteArray longMotd;
    for (int i = 0; longMotd.size() < filling; ++i)
        longMotd += "Welcome " + QByteArray::number(i) + " ";
    QTest::newRow("id Tech 3, a Motd whose print fills the buffer")
        << int(EnginePrints::Form::IdTech3) << longMotd.left(filling);
}

// Every engine's own form of a single value's answer (CoD4X's with the
// variable's description as info) is read whole: Server Name, Rcon
// Password and the Motd show what the server holds, and nothing is named
// as not read.
void tst_frmDialogGeneral::everyEngineFormIsRead() {
    QFETCH(int, form);
    QFETCH(QByteArray, motd);
    const auto f = EnginePrints::Form(form);
    Fixture t(f == EnginePrints::Form::IdTech3 ? "cod2" : "cod4");
    t.f.stepWaits();
    t.f.server.on("sv_hostname",
                  EnginePrints::Answer(f, "sv_hostname", "My Server", {RealReplies::kPunkBusterJoin}));
    // Asked as the game names it; the engine prints the name as registered.
    t.f.server.on("rcon_Password", EnginePrints::Answer(f, "rcon_password", "s3cret pass"));
    t.f.server.on("rconPassword", EnginePrints::Answer(f, "rconpassword", "s3cret pass"));
    t.f.server.on("scr_motd", EnginePrints::Answer(f, "scr_motd", motd, {}, {RealReplies::kQuotedChat}));
    t.open();
    t.retrieve();
    QVERIFY(!t.dialog->Retrieving());
    QCOMPARE(shown(t.c("txtServername")), QString("My Server"));
    QCOMPARE(shown(t.c("txtRconPassword")), QString("s3cret pass"));
    QCOMPARE(shown(t.c("txtMotd")), QString::fromLatin1(motd));
    for (const char* name : {"sv_hostname", "rcon_Password", "rconPassword", "scr_motd"})
        QVERIFY2(!t.dialog->NotRead().contains(name), qPrintable(t.dialog->NotRead().join(", ")));
}

// A queried value the server cut is not read, whatever prints with quotes
// follow it on its line: the box stays as it was, the dialog names it as
// not read, and Apply never sends it.
void tst_frmDialogGeneral::aCutQueriedValueIsNotRead() {
    QFETCH(QString, game);
    QFETCH(QList<FakeGameServer::Reply>, answer);
    Fixture t(game);
    t.f.stepWaits();
    t.f.server.on("sv_hostname", "\"sv_hostname\" is:\"Mine^7\" default:\"x^7\"\n");
    t.f.server.on("scr_motd", answer);
    t.open();
    t.retrieve();
    QVERIFY(!t.dialog->Retrieving());
    QCOMPARE(shown(t.c("txtServername")), QString("Mine"));
    QCOMPARE(shown(t.c("txtMotd")), QString());
    QVERIFY2(t.dialog->NotRead().contains("scr_motd"), qPrintable(t.dialog->NotRead().join(", ")));
    QCOMPARE(t.applyWithNameEnding("!"), QList<QByteArray>{"sv_hostname \"Mine!\""});
}

QTEST_MAIN(tst_frmDialogGeneral)
#include "tst_frmDialogGeneral.moc"
