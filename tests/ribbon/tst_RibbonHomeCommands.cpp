// The Home and Server Tools tabs as an admin uses them: map and gametype
// changes after a question, the map and PunkBuster commands, the dialogs of
// the active game, automatic screenshots, the config executer, the next-map
// notice switch and interval, and the map and gametype lists with the tray
// entries while the active server window changes.
#include "ConnectScript.h"
#include "PromptScript.h"
#include "RibbonScene.h"
#include "ServerWindowFixture.h"
#include "TestHome.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/modINIFile.h"
#include "platform/UdpSocket.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/RconQueue.h"
#include "server/frmMainSub.h"
#include "server/messaging/ConfigExecuter.h"
#include "server/messaging/ConfigListing.h"
#include "server/messaging/NextMapNoticeSender.h"
#include "server/players/AutoScreenshots.h"
#include "shell/frmMain.h"
#include "shell/frmTray.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Presses the controls of the Home and Server Tools tabs against a fake game server and checks
// what went out, which questions and dialogs came up and what was stored. A Scene gives a test its
// own main window, ribbon and server window. The usual path is to connect, set a control's state,
// execute it through the bar, let the traffic settle and compare the server's commands in order.
// Answers to questions are queued in a PromptScript before the control runs. The dialog names here
// are given to StandInDialogs, which notes what was opened in place of the real dialogs.
const char* const kGameDialogNames[] = {
    "frmDialogCoD",          "frmDialogCoDMaps",       "frmDialogCoDGametype",  "frmDialogCoDUO",
    "frmDialogCoDUOMaps",    "frmDialogCoDUOGametype", "frmDialogCoD2",         "frmDialogCoD2Maps",
    "frmDialogCoD2Gametype", "frmDialogCoD4",          "frmDialogCoD4Maps",     "frmDialogCoD4Gametype",
    "frmDialogCoD4Perks",    "frmDialogCoD5",          "frmDialogCoD5Maps",     "frmDialogCoD5Gametype",
    "frmDialogCoD6",         "frmDialogCoD6Maps",      "frmDialogCoD6Gametype", "frmDialogCoD7",
    "frmDialogCoD7Maps",     "frmDialogCoD7Gametype",  "frmCustomMapImport",    "frmDialogPunkbuster",
    "frmPunkbusterSS",       "frmDialogGeneral",       "frmDialogWarCenter"};

// Stand-ins for every dialog the Home and Server Tools tabs open.
QStringList gameDialogNames() {
    QStringList names;
    for (const char* name : kGameDialogNames)
        names << QLatin1String(name);
    return names;
}

// A main window with its ribbon and a server window on a fake server.
struct Scene {
    ServerWindowFixture fx;
    RibbonBar* bar = nullptr;
    explicit Scene(const QString& game = "cod4") : fx(game) {
        // The window is loaded before the bar is taken from it, so bar is null until this
        // constructor has run.
        fx.main->MDIForm_Load();
        bar = fx.main->GetRibbonBar();
        // The announcements' wait is not the point unless a test says so.
        fx.setPreference("Messages", "IngameMess", "1");
    }
    RibbonControl* control(int id) const { return bar->findControl(id); }
    // Narrows the lookup to the combo box of that id, for tests that set or read its text and
    // list.
    RibbonControl* combo(int id) const { return bar->findControl(id, RibbonKind::ComboBox); }
    // Applies the rule of one control at once, so a test need not wait for the ribbon's own pass.
    void update(int id) const { fx.main->UpdateRibbonControl(control(id)); }
    // The common end reads the game folders again: a folder written before
    // the command shows whether it ran.
    void armCommonEnd() { fx.setPreference("Directory", "JoinGame4", "ran"); }
    // Tells whether the folders were read again since armCommonEnd. Without that call first it
    // stays false, whatever the command did.
    bool commonEndRan() const { return fx.main->sJoinGame4 == "ran"; }
    QString profileKey(const QString& key) const {
        return modINIFile::ReadIniValue(fx.home.file("Profiles/Test/Preferences.ini"), "ServerTools", key,
                                        "<none>");
    }
};

} // namespace

// A test that needs windows builds its own Scene, so no connection, preference or list carries
// over to the next. A slot with a partner ending in _data runs once for each row of it.
class tst_RibbonHomeCommands : public QObject {
    Q_OBJECT
private slots:
    void mapAndGametypeAfterQuestion_data();
    void mapAndGametypeAfterQuestion();
    void commandsSend_data();
    void commandsSend();
    void dialogsOfTheActiveGame_data();
    void dialogsOfTheActiveGame();
    void withoutWindow();
    void autoScreenshots_data();
    void autoScreenshots();
    void autoScreenshotStateReadBack();
    void autoScreenshotsShowTickedInTheirMenu();
    void configListing_data();
    void configListing();
    void retrieveAndExecuteConfigs();
    void executedConfigTellsWhatHappened_data();
    void executedConfigTellsWhatHappened();
    void configListingCountsItsSecondFromTheDeparture();
    void onlyAPlainConfigNameRuns();
    void nextMapInterval_data();
    void nextMapInterval();
    void nextMapNoticeSwitch();
    void listsFollowTheActiveWindow();
};

void tst_RibbonHomeCommands::mapAndGametypeAfterQuestion_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("answer"); // 1 Yes, 0 No, 2 Escape, -1 no question
    QTest::addColumn<QString>("question");
    QTest::addColumn<QList<QByteArray>>("sent");
    QTest::addColumn<bool>("commonEnd");
    // On Yes two datagrams are due, the announcement first and the command second. No and Escape
    // send nothing, but the common end still runs for them.
    QTest::newRow("map, Yes")
        << 2014 << "mp_bocage" << 1 << "Are you sure you want to change the current map to mp_bocage?"
        << QList<QByteArray>{"Say \"^7CoD VN 13 ^4||^7 map changed to mp_bocage by ^4Admin\"",
                             "map mp_bocage"}
        << true;
    QTest::newRow("map, No") << 2014 << "mp_bocage" << 0
                             << "Are you sure you want to change the current map to mp_bocage?"
                             << QList<QByteArray>{} << true;
    QTest::newRow("map, Escape") << 2014 << "mp_bocage" << 2
                                 << "Are you sure you want to change the current map to mp_bocage?"
                                 << QList<QByteArray>{} << true;
    // An empty text ends the command before the question, and the common end is skipped as well.
    QTest::newRow("map, empty") << 2014 << "" << -1 << "" << QList<QByteArray>{} << false;
    // A semicolon separates commands on the server's console, so this text would arrive as a map
    // change followed by "quit". It is turned away like an empty one: no question, no datagram, no
    // common end.
    QTest::newRow("map shown from the server")
        << 2014 << "mp_x;quit" << -1 << "" << QList<QByteArray>{} << false;
    QTest::newRow("gametype, Yes")
        << 2022 << "TDM" << 1 << "Are you sure you want to change the current gametype to TDM?"
        << QList<QByteArray>{"Say \"^7CoD VN 13 ^4||^7 gametype changed to TDM by ^4Admin\"",
                             "g_gametype TDM"}
        << true;
    QTest::newRow("gametype, empty") << 2022 << "" << -1 << "" << QList<QByteArray>{} << false;
}

void tst_RibbonHomeCommands::mapAndGametypeAfterQuestion() {
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(QList<QByteArray>, sent);
    QFETCH(bool, commonEnd);
    Scene s("cod");
    // Takes back the Scene's "1", so that the announcement goes out and the command waits behind
    // it.
    s.fx.setPreference("Messages", "IngameMess", "0");
    s.fx.connectSockets();
    s.update(id); // the list of the CoD server
    RibbonControl* combo = s.combo(id);
    // Set after the update, because updating the combo also writes the server's current map or
    // gametype into it.
    combo->setText(text);
    PromptScript prompts;
    if (answer == 2)
        prompts.cancel();
    else if (answer >= 0)
        prompts.answer(answer ? Prompt::Answer::Yes : Prompt::Answer::No);
    s.armCommonEnd();
    // The clock is read just before the press, on the same scale as the arrival times of the
    // datagrams.
    const qint64 before = s.fx.server.elapsed();
    s.bar->executeControl(combo);

    // One question for the rows that give an answer, none for those with -1.
    QCOMPARE(prompts.asked().size(), answer >= 0 ? 1 : 0);
    if (answer >= 0) {
        QCOMPARE(prompts.last().text, question);
        QCOMPARE(prompts.last().buttons, Prompt::Buttons::YesNo);
        QCOMPARE(prompts.last().icon, Prompt::Icon::Information);
        QCOMPARE(prompts.last().title, QString("CoD Vantor"));
        // Enter answers No.
        QCOMPARE(prompts.last().defaultAnswer, std::optional<Prompt::Answer>(Prompt::Answer::No));
    }
    // False here means the command left by its early end, as it does for an empty or refused text.
    QCOMPARE(s.commonEndRan(), commonEnd);
    if (!sent.isEmpty()) QVERIFY(s.fx.server.waitForDatagrams(int(sent.size())));
    // Gives a surplus datagram time to arrive, since waitForDatagrams returns as soon as the
    // expected number is there.
    QTest::qWait(50);
    QCOMPARE(s.fx.server.commands(), sent);
    if (sent.size() == 2) {
        // The command follows its announcement after the two-second wait.
        // Measured from the press to the command's arrival: a stall on a
        // busy machine can delay the announcement's read and so shorten the
        // gap between the two, but it never makes the command arrive early.
        const auto& r = s.fx.server.received();
        // The limit lies 100 ms under the two-second wait to allow for timer rounding. With the
        // press at 3000 and the command at 5010 the difference is 2010, which passes; a command
        // sent without the wait would give a few milliseconds.
        QVERIFY2(r.at(1).atMs - before >= 1900, qPrintable(QString::number(r.at(1).atMs - before)));
    }
}

void tst_RibbonHomeCommands::commandsSend_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("command");
    QTest::newRow("restart") << 2011 << QByteArray("map_restart");
    QTest::newRow("fast restart") << 2012 << QByteArray("fast_restart");
    QTest::newRow("next") << 2013 << QByteArray("map_rotate");
    QTest::newRow("PunkBuster update") << 2031 << QByteArray("pb_sv_update");
    QTest::newRow("PunkBuster restart") << 2032 << QByteArray("pb_sv_restart");
    QTest::newRow("screenshots") << 2033 << QByteArray("pb_sv_getss");
}

// The Scene has the announcements off, so the command itself is the one datagram expected.
// Connecting first matters, because the command needs a server to go to.
void tst_RibbonHomeCommands::commandsSend() {
    QFETCH(int, id);
    QFETCH(QByteArray, command);
    Scene s;
    s.fx.connectSockets();
    s.bar->executeControl(s.control(id));
    QVERIFY(s.fx.server.waitForDatagrams(1));
    QTest::qWait(50);
    QCOMPARE(s.fx.server.commands(), QList<QByteArray>{command});
}

void tst_RibbonHomeCommands::dialogsOfTheActiveGame_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("dialog"); // empty: nothing opens
    // A null stem marks the tag for a window that is not connected; its rows expect no dialog.
    const struct {
        const char* tag;
        const char* stem;
    } games[] = {
        {"cod", "CoD"},   {"coduo", "CoDUO"}, {"cod2", "CoD2"}, {"cod4", "CoD4"},
        {"cod5", "CoD5"}, {"cod6", "CoD6"},   {"cod7", "CoD7"}, {Games::kNotConnected.data(), nullptr}};
    const struct {
        int id;
        // The dialog name is put together as "frmDialog", stem and suffix: cod5 with 2016 gives
        // "frmDialogCoD5Maps". 2062 and 2016 lead to the same dialog, and so do 2063 and 2023.
        const char* suffix;
    } buttons[] = {{2061, ""}, {2062, "Maps"}, {2016, "Maps"}, {2063, "Gametype"}, {2023, "Gametype"}};
    // Eight tags with five buttons and the extra 2064 row make 48 rows.
    for (const auto& g : games) {
        for (const auto& b : buttons)
            QTest::addRow("%s %d", g.tag, b.id)
                << g.tag << b.id << (g.stem ? QString("frmDialog%1%2").arg(g.stem, b.suffix) : QString());
        // 2064 has a dialog for cod4 alone; for the other tags the press must open nothing.
        QTest::addRow("%s 2064", g.tag)
            << g.tag << 2064 << (QString(g.tag) == "cod4" ? QString("frmDialogCoD4Perks") : QString());
    }
}

void tst_RibbonHomeCommands::dialogsOfTheActiveGame() {
    QFETCH(QString, tag);
    QFETCH(int, id);
    QFETCH(QString, dialog);
    Scene s(tag);
    // Sets the game straight on the connection, so the choice of dialog is tested without a
    // connect.
    s.fx.window->Connection()->Recognise(tag);
    StandInDialogs dialogs(gameDialogNames());
    s.armCommonEnd();
    s.bar->executeControl(s.control(id));
    QTRY_COMPARE(dialogs.opened, dialog.isEmpty() ? QStringList{} : QStringList{dialog});
    // The common end is due on all rows, also on those where no dialog opens.
    QTRY_VERIFY(s.commonEndRan());
}

// The first five ids open their dialogs without a server window, in the order pressed. 2011 and
// 2061 need one, so the first must send nothing and the second must open nothing.
void tst_RibbonHomeCommands::withoutWindow() {
    Scene s;
    delete s.fx.window;
    StandInDialogs dialogs(gameDialogNames());
    for (int id : {4011, 4033, 2015, 2034, 2037, 2011, 2061})
        s.bar->executeControl(s.control(id));
    QTRY_COMPARE(dialogs.opened, (QStringList{"frmDialogGeneral", "frmDialogWarCenter", "frmCustomMapImport",
                                              "frmDialogPunkbuster", "frmPunkbusterSS"}));
    // Nothing is expected, so there is no event to wait for; the pause gives a stray datagram time
    // to show up.
    QTest::qWait(100);
    QVERIFY(s.fx.server.received().isEmpty());
}

void tst_RibbonHomeCommands::autoScreenshots_data() {
    QTest::addColumn<bool>("ticked");
    // The press sends the opposite of the tick it finds: an unticked control sends 1, a ticked one
    // sends 0.
    QTest::addColumn<QByteArray>("first");
    QTest::newRow("unticked") << false << QByteArray("PB_SV_AutoSs 1");
    QTest::newRow("ticked") << true << QByteArray("PB_SV_AutoSs 0");
}

void tst_RibbonHomeCommands::autoScreenshots() {
    QFETCH(bool, ticked);
    QFETCH(QByteArray, first);
    Scene s;
    s.fx.connectSockets();
    // Sets the tick by hand, so the row does not depend on what a server reported before.
    s.control(2036)->setChecked(ticked);
    // What the console is handed, one text at a time.
    QStringList shown;
    QObject::connect(s.fx.window->Connection(), &ServerConnection::consoleText, s.fx.window,
                     [&shown](const QString& text) { shown << text; });
    s.bar->executeControl(s.control(2036));
    QVERIFY(s.fx.settle());
    QVERIFY(s.fx.server.waitForDatagrams(2));
    // The switch goes first and the bare name second. The second one is a question, and its answer
    // tells the state the server really took.
    QCOMPARE(s.fx.server.commands(), (QList<QByteArray>{first, "PB_SV_AutoSs"}));
    // Only the switch shows in the console; the question goes quietly.
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().contains(QString::fromLatin1(first)), qPrintable(shown.first()));
}

void tst_RibbonHomeCommands::autoScreenshotStateReadBack() {
    Scene s;
    // The answer to the bare question. The feature has to read the state from this text.
    s.fx.server.on("PB_SV_AutoSs", "PunkBuster Server: AutoSs = 1\n");
    s.fx.connectSockets();
    s.bar->executeControl(s.control(2036));
    // Waits for the answer to be read into the flag. The control takes its tick from there at its
    // next update, so the update has to come after this.
    QTRY_VERIFY(s.fx.window->Features().autoScreenshots->bPB_AutoSS);
    s.update(2036);
    QVERIFY(s.control(2036)->checked());
}

// The split button's menu ticks "Enable Auto-screenshots" while the active
// window's server takes them.
void tst_RibbonHomeCommands::autoScreenshotsShowTickedInTheirMenu() {
    Scene s;
    s.fx.connectSockets();
    auto* split = qobject_cast<QToolButton*>(s.bar->widgetFor(s.control(2033)));
    QVERIFY(split && split->menu());
    // On first, then off, so a tick left over from the first round fails the second.
    for (bool on : {true, false}) {
        s.fx.window->Features().autoScreenshots->bPB_AutoSS = on;
        // Emitted by hand so the menu refreshes its ticks without being opened on screen.
        emit split->menu()->aboutToShow();
        QStringList ticked;
        // Collects all ticked entries, so a second entry ticked by mistake fails as well.
        for (QAction* action : split->menu()->actions())
            if (action->isChecked()) ticked << action->text();
        QCOMPARE(ticked, on ? QStringList{"Enable Auto-screenshots"} : QStringList());
    }
}

void tst_RibbonHomeCommands::configListing_data() {
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QStringList>("entries");
    // The first two lines are skipped as heading and rule, default.cfg is left out as a stock
    // name, and the second rule does not end in .cfg. That leaves myserver.cfg and war.cfg.
    QTest::newRow("files among stock names")
        << "Directory of "
           "cfg\r\n---------------\r\nmyserver.cfg\r\ndefault.cfg\r\n---------------\r\nwar.cfg\r\n"
        << QStringList{"myserver.cfg", "war.cfg"};
    // Servers end their lines with LF, CR LF or CR alone.
    for (const char* end : {"\n", "\r"})
        QTest::addRow("files among stock names, lines ended by %s", *end == '\n' ? "LF" : "CR")
            << QString("Directory of cfg\r\n---------------\r\nmyserver.cfg\r\ndefault.cfg\r\n"
                       "---------------\r\nwar.cfg\r\n")
                   .replace("\r\n", end)
            << QStringList{"myserver.cfg", "war.cfg"};
    // Stock names are matched with their case, so Default.cfg stays while default.cfg goes. The
    // one with a trailing blank is no plain name, and x.cfg stays twice because duplicates are
    // kept.
    QTest::newRow("case and blanks count")
        << "a\r\nb\r\nDefault.cfg\r\ndefault.cfg\r\ndefault.cfg \r\nx.cfg\r\nx.cfg"
        << QStringList{"Default.cfg", "x.cfg", "x.cfg"};
    // Both lines look like config files, yet they are skipped by position, which leaves nothing.
    QTest::newRow("the first two lines are never files") << "my.cfg\r\nyour.cfg" << QStringList{};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("a second heading") << "a\r\nb\r\nDirectory of cfg" << QStringList{};
    // War.CFG passes because the ending is matched in any case. The next two contain a blank, one
    // inside and one in front, and the last three do not end in .cfg.
    QTest::newRow("ending in .cfg in any case, without a blank")
        << "a\r\nb\r\nWar.CFG\r\nmy server.cfg\r\n dm.cfg\r\nnotes.txt\r\nsd.cfg.bak\r\ncfg"
        << QStringList{"War.CFG"};
    // The player's name contains .cfg, but the line has blanks and does not end there, so a status
    // reply in the same buffer adds no entry.
    QTest::newRow("listing and a status reply in one buffer")
        << "Directory of cfg\r\n---------------\r\nmyserver.cfg\r\ndefault.cfg\r\n---------------\r\n"
           "war.cfg\r\nmap: mp_crash\r\nnum score ping guid name lastmsg address qport rate\r\n"
           "--- ----- ---- ----- ---- ------- ------- ----- ----\r\n"
           "  0    10   50 abc Player.cfg^7 0 127.0.0.1:28960 1234 25000\r\n\r\n"
        << QStringList{"myserver.cfg", "war.cfg"};
    QTest::newRow("stock name with a capital")
        << "Directory of / cfg\r\n---------------\r\nmyserver.cfg\r\ndefault.cfg\r\n---------------\r\n"
           "War.cfg\r\nDefault.cfg\r\n"
        << QStringList{"myserver.cfg", "War.cfg", "Default.cfg"};
    // The first line does not end in .cfg and the next two contain a blank or a tab, so ok.cfg
    // alone is left.
    QTest::newRow("command lines are no files")
        << "a\r\nb\r\nx.cfg;quit\r\nsay \"hi\".cfg\r\ntab\t.cfg\r\nok.cfg" << QStringList{"ok.cfg"};
    // These do end in .cfg and have no blank. They are refused for a semicolon, a quotation mark
    // and a control character.
    QTest::newRow("command lines ending in .cfg")
        << "a\r\nb\r\nx;quit.cfg\r\nsay\"hi\".cfg\r\nbell\a.cfg" << QStringList{};
    // A path may hold what the server reads as a comment or a second command.
    QTest::newRow("paths are no plain names")
        << "Directory of / cfg\r\n---------------\r\n/*/quit/**/x.cfg\r\na;b.cfg\r\nmy "
           "server.cfg\r\nserver.cfg\r\n"
        << QStringList{"server.cfg"};
    // Backslashes are refused like slashes, so a file in another folder cannot be listed, whether
    // named directly or through "..".
    QTest::newRow("backslash paths") << "a\r\nb\r\nmods\\x.cfg\r\n..\\..\\x.cfg\r\nx.cfg"
                                     << QStringList{"x.cfg"};
}

void tst_RibbonHomeCommands::configListing() {
    QFETCH(QString, listing);
    QFETCH(QStringList, entries);
    // Compares whole lists, so order and duplicates count too.
    QCOMPARE(ConfigListing::Entries(listing), entries);
}

void tst_RibbonHomeCommands::retrieveAndExecuteConfigs() {
    Scene s;
    // The answer comes with bare LF line ends; the buffer checked further down has them as CR LF.
    s.fx.server.on("dir / cfg",
                   "Directory of cfg\n---------------\nmyserver.cfg\ndefault.cfg\n---------------\n"
                   "war.cfg\n");
    s.fx.connectSockets();
    // Text put in beforehand, so that a listing printed to the console would show as a change.
    s.fx.window->Features().txtConsole->setPlainText("earlier output");
    RibbonControl* combo = s.combo(2041);
    // The listing is read from the server's answer.
    s.bar->executeControl(s.control(2042));
    QVERIFY(s.fx.server.waitForDatagrams(1));
    QCOMPARE(s.fx.server.commands(), QList<QByteArray>{"dir / cfg"});
    QVERIFY(s.fx.settle());
    QTRY_COMPARE(combo->listItems(), (QStringList{"myserver.cfg", "war.cfg"}));
    // A fresh listing selects nothing: the text is a prompt and the index is -1. Executing the
    // combo in this state has to give the error below.
    QCOMPARE(combo->text(), QString("Choose config file..."));
    QCOMPARE(combo->listIndex(), -1);
    // The listing came quietly: the console keeps what it showed.
    QCOMPARE(s.fx.window->Features().txtConsole->toPlainText(), QString("earlier output"));
    QVERIFY(s.fx.window->Features().configExecuter->txtExecuterConfigs.startsWith(
        "Directory of cfg\r\n---------------\r\nmyserver.cfg"));

    // Nothing chosen: the error, nothing sent.
    s.fx.server.clearReceived();
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    // The index is still -1, so this press ends at the message.
    s.bar->executeControl(combo);
    QCOMPARE(prompts.last().text, QString("Choose a configfile..."));
    QCOMPARE(prompts.last().title, QString("Error: configfile"));
    QCOMPARE(prompts.last().icon, Prompt::Icon::Critical);

    // A chosen file runs, and the notice follows once the server has it.
    combo->setListIndex(1);
    // Entry 1 of the list just read. Index and text are both set, because a text beside the chosen
    // entry is refused.
    combo->setText("war.cfg");
    prompts.answer(Prompt::Answer::Ok);
    s.bar->executeControl(combo);
    // Two boxes in all, the earlier error and this notice. The notice waits until the command has
    // gone, hence the longer time.
    QTRY_COMPARE_WITH_TIMEOUT(prompts.asked().size(), 2, 5000);
    QCOMPARE(prompts.last().text, QString("Executing config file (war.cfg)..."));
    QCOMPARE(prompts.last().title, QString("Executing..."));
    QCOMPARE(prompts.last().icon, Prompt::Icon::Information);
    QVERIFY(s.fx.server.waitForDatagrams(1));
    // The datagrams were cleared before the first press, so a single exec also proves that the
    // press with nothing chosen sent nothing.
    QCOMPARE(s.fx.server.commands(), QList<QByteArray>{"exec war.cfg"});
}

void tst_RibbonHomeCommands::executedConfigTellsWhatHappened_data() {
    // Names the state the window is put into before the press. For "connecting" the sent column
    // holds what may go before the connect ends, which is no exec at all.
    QTest::addColumn<QString>("server"); // "connected", "disconnected", "connecting", "limited"
    QTest::addColumn<QList<QByteArray>>("sent");
    QTest::addColumn<QStringList>("boxes");
    const QString notRun = "The config file War.cfg was not run: not connected to the server.";
    QTest::newRow("connected") << "connected" << QList<QByteArray>{"exec War.cfg"}
                               << QStringList{"Executing config file (War.cfg)..."};
    QTest::newRow("disconnected") << "disconnected" << QList<QByteArray>{} << QStringList{notRun};
    // It waits for the connect's end, and goes after the connect's
    // questions; the notice follows once it went.
    QTest::newRow("while the connect runs")
        << "connecting" << QList<QByteArray>{} << QStringList{"Executing config file (War.cfg)..."};
    // The file lists "status" and not exec, so the press ends in a refusal that names the command,
    // and nothing is sent.
    QTest::newRow("Admin Control file without exec")
        << "limited" << QList<QByteArray>{}
        << QStringList{"You do not have permission to execute this command: \r\n-exec War.cfg"};
}

void tst_RibbonHomeCommands::executedConfigTellsWhatHappened() {
    QFETCH(QString, server);
    QFETCH(QList<QByteArray>, sent);
    QFETCH(QStringList, boxes);
    Scene s;
    s.fx.connectSockets();
    // The file as the admin picks it from the server's listing.
    RibbonControl* combo = s.combo(2041);
    // The entry is added by hand, so no listing has to be fetched and the server's record stays
    // free of that question.
    combo->addItem("War.cfg");
    combo->setListIndex(0);
    combo->setText("War.cfg");
    // The states are made from a connected window, after the file was chosen, so the choice is the
    // same on all rows.
    if (server == "disconnected") s.fx.window->Run(WindowOperation::Disconnect);
    if (server == "limited") s.fx.asAdminControl("secret", "none", {"status"});
    if (server == "connecting") {
        // Disconnecting and starting again leaves the connect under way, so the press falls in the
        // middle of it.
        s.fx.window->Run(WindowOperation::Disconnect);
        s.fx.startConnect();
    }
    // Drops what the earlier steps sent, so the commands seen from here on belong to the press or
    // to the running connect.
    s.fx.server.clearReceived();
    PromptScript prompts;
    // One answer for each box expected on this row.
    for (int i = 0; i < boxes.size(); ++i)
        prompts.answer(Prompt::Answer::Ok);
    s.bar->executeControl(combo);
    QVERIFY(s.fx.settle());
    // The connect's own questions may go meanwhile; no exec does.
    QList<QByteArray> execs;
    // On the "connecting" row the connect's own questions are left out and just the exec lines
    // count. On the other rows any command at all is collected.
    for (const QByteArray& command : s.fx.server.commands())
        if (server != "connecting" || command.startsWith("exec")) execs << command;
    QCOMPARE(execs, sent);
    if (server == "connecting") QCOMPARE(prompts.asked().size(), 0); // nothing said before it went
    if (server == "connecting") {
        // The answers that let the connect succeed are set up here, after the checks that no exec
        // went and nothing was said.
        AnswerConnect(s.fx.server, "Call of Duty 4", "", "0");
        QVERIFY(s.fx.finishConnect());
        QVERIFY(s.fx.settle());
        // The exec comes last, behind the connect's questions, so it waited for the end of the
        // connect instead of being dropped.
        QCOMPARE(s.fx.server.commands().last(), QByteArray("exec War.cfg"));
    }
    QStringList asked;
    for (const Prompt::Request& r : prompts.asked())
        asked << r.text;
    // Compares texts, number and order of the boxes in one go.
    QCOMPARE(asked, boxes);
    if (server == "connected") {
        QCOMPARE(prompts.last().title, QString("Executing..."));
        QCOMPARE(prompts.last().icon, Prompt::Icon::Information);
    }
}

void tst_RibbonHomeCommands::configListingCountsItsSecondFromTheDeparture() {
    Scene s;
    // The answer is held back by 400 ms, so a list read right after the question went out would
    // find nothing.
    s.fx.server.on("dir / cfg", QList<FakeGameServer::Reply>{
                                    {"Directory of cfg\n---------------\nmyserver.cfg\nwar.cfg\n", 400}});
    s.fx.connectSockets();
    // Commands the admin sent before: the question waits its turn behind
    // them, and the list is read from its slow answer.
    for (int i = 0; i < 3; ++i)
        s.fx.window->Connection()->SendCommand(QStringLiteral("say earlier %1").arg(i));
    s.bar->executeControl(s.control(2042));
    // Three earlier commands and the question make four. The long limit leaves room for the pauses
    // between queued commands.
    QVERIFY(s.fx.server.waitForDatagrams(4, 8000));
    QCOMPARE(s.fx.server.commands().last(), QByteArray("dir / cfg"));
    QTRY_COMPARE_WITH_TIMEOUT(s.combo(2041)->listItems(), (QStringList{"myserver.cfg", "war.cfg"}), 5000);
}

void tst_RibbonHomeCommands::onlyAPlainConfigNameRuns() {
    Scene s;
    // Four names, of which three hold a slash, a semicolon or a blank. server.cfg is the one that
    // may be offered.
    s.fx.server.on("dir / cfg", "Directory of / cfg\n---------------\n/*/quit/**/x.cfg\na;b.cfg\n"
                                "my server.cfg\nserver.cfg\n");
    s.fx.connectSockets();
    RibbonControl* combo = s.combo(2041);
    s.bar->executeControl(s.control(2042));
    QVERIFY(s.fx.server.waitForDatagrams(1));
    QVERIFY(s.fx.settle());
    QTRY_COMPARE(combo->listItems(), QStringList{"server.cfg"});

    // Any other text beside the chosen entry is refused as no choice.
    s.fx.server.clearReceived();
    PromptScript prompts;
    // The index points at a valid entry throughout, so the refusals in the loop rest on the text
    // alone.
    combo->setListIndex(0);
    for (const char* text : {"/*/quit/**/x.cfg", "a;b.cfg", "my server.cfg"}) {
        combo->setText(text);
        prompts.answer(Prompt::Answer::Ok);
        s.bar->executeControl(combo);
        QCOMPARE(prompts.last().text, QString("Choose a configfile..."));
    }
    combo->setText("server.cfg");
    prompts.answer(Prompt::Answer::Ok);
    s.bar->executeControl(combo);
    // Three refusals and one notice make four boxes.
    QTRY_COMPARE_WITH_TIMEOUT(prompts.asked().size(), 4, 5000);
    QCOMPARE(prompts.last().text, QString("Executing config file (server.cfg)..."));
    QVERIFY(s.fx.server.waitForDatagrams(1));
    QVERIFY(s.fx.settle());
    // A single exec for four presses: the refused texts never reached the server.
    QCOMPARE(s.fx.server.commands(), QList<QByteArray>{"exec server.cfg"});
}

void tst_RibbonHomeCommands::nextMapInterval_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::newRow("empty") << ""
                           << "60";
    // Nine is the last value under the limit and is replaced by 60; the row with 10 below is the
    // first one kept.
    QTest::newRow("under ten") << "9"
                               << "60";
    QTest::newRow("no number") << "abc"
                               << "60";
    QTest::newRow("ten") << "10"
                         << "10";
    QTest::newRow("two minutes") << "120"
                                 << "120";
    // No interval the notice could use: it would put a minute in its place.
    QTest::newRow("past any interval") << "1e12"
                                       << "60";
}

// Types a text into the interval field, executes it and reads the profile's file. What is stored
// is the value after the check, so an unusable text leaves "60" there and not what was typed.
void tst_RibbonHomeCommands::nextMapInterval() {
    QFETCH(QString, text);
    QFETCH(QString, stored);
    Scene s;
    s.control(3012)->setText(text);
    s.bar->executeControl(s.control(3012));
    QCOMPARE(s.profileKey("NextMapNotifyTime"), stored);
}

void tst_RibbonHomeCommands::nextMapNoticeSwitch() {
    Scene s;
    frmMainSub* w = s.fx.window;
    RibbonControl* sw = s.control(3011);

    // Not connected: only the wish is stored.
    sw->setChecked(false);
    // Pressed while unticked, so the wish stored is "1". The countdown needs a connection and
    // stays off.
    s.bar->executeControl(sw);
    QCOMPARE(s.profileKey("NextMapNotify"), QString("1"));
    QVERIFY(!w->Features().nextMapNotice->tmrNextMapNotify.isActive());

    // Connected: counting down from the interval.
    s.fx.connectSockets();
    const QString settings = s.fx.home.file("Profiles/Test/Preferences.ini");
    modINIFile::WriteIniValue(settings, "ServerTools", "NextMapNotifyTime", "60");
    // Puts the switch back to "0", because the press before stored "1". The update that follows
    // has to take the tick from the file.
    modINIFile::WriteIniValue(settings, "ServerTools", "NextMapNotify", "0");
    s.update(3011);
    QVERIFY(!sw->checked());
    s.bar->executeControl(sw);
    // Right after the press the bar stands at 55 for an interval of 60, five less than the stored
    // value.
    QCOMPARE(w->Features().nextMapNotice->pbNextMapNotify->value(), 55);
    QVERIFY(w->Features().nextMapNotice->tmrNextMapNotify.isActive());

    // Off.
    s.update(3011);
    QVERIFY(sw->checked());
    s.bar->executeControl(sw);
    QCOMPARE(s.profileKey("NextMapNotify"), QString("0"));
    // Switching off empties the bar as well as stopping the timer, so no half-run countdown stays
    // on screen.
    QCOMPARE(w->Features().nextMapNotice->pbNextMapNotify->value(), 0);
    QVERIFY(!w->Features().nextMapNotice->tmrNextMapNotify.isActive());
}

// Opens seven windows with different games and brings them to the front one after another. After
// each change the map list, the gametype list and the tray must be those of the window in front,
// with nothing left from the one before.
void tst_RibbonHomeCommands::listsFollowTheActiveWindow() {
    Scene s("cod");
    frmMain& main = *s.fx.main;
    // One window a game; the lists read only what the windows report.
    QHash<QString, frmMainSub*> windows;
    windows["cod"] = s.fx.window;
    for (const QString game : {"coduo", "cod2", "cod4", "cod6", "cod7", Games::kNotConnected.data()}) {
        auto* w = new frmMainSub;
        main.AddServerWindow(w);
        windows[game] = w;
    }
    // The key of the hash is the game tag, so each window is told the game it stands for.
    for (auto it = windows.begin(); it != windows.end(); ++it)
        it.value()->Connection()->Recognise(it.key());
    // The windows that read a map or their ranked status read them from
    // servers of their own.
    FakeGameServer cod2Server, cod4Server, cod7Server, goneServer;
    AnswerConnect(cod2Server, "Call of Duty 2");
    AnswerConnect(cod4Server, "Call of Duty 4");
    AnswerConnect(goneServer, "Call of Duty 4");
    UseProfileGame(windows["cod7"], "cod7");
    // Keeps the stepped windows in the order of the list below: 0 is cod2, 1 is cod4, 2 is cod7
    // and 3 is the window that disconnects later. The indexes further down rely on it.
    std::vector<std::unique_ptr<SteppedWindow>> steps;
    for (const auto& [game, server] : {std::pair<QString, FakeGameServer*>{"cod2", &cod2Server},
                                       {"cod4", &cod4Server},
                                       {"cod7", &cod7Server},
                                       {Games::kNotConnected.data(), &goneServer}}) {
        AimAt(windows[game], *server);
        steps.push_back(std::make_unique<SteppedWindow>(windows[game], *server));
    }
    QVERIFY(steps[0]->runConnect());
    QVERIFY(steps[1]->runConnect());
    // Written in mixed case on purpose. The ribbon shows the map in small letters and the gametype
    // in capitals, which the comparisons below check.
    ServerWindowFixture::setMap(windows["cod4"], MapStatus{"MP_Crash", "war"});
    ServerWindowFixture::setMap(windows["cod2"], MapStatus{"mp_toujane", ""});
    ServerWindowFixture::setRanked(windows["cod7"], RankedState::Unranked);
    // Brings a window to the front and then updates the five map and gametype controls by hand, so
    // the checks need not wait for the ribbon's own pass.
    auto activate = [&](const QString& game) {
        main.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(windows[game]->parentWidget()));
        QCOMPARE(frmMain::ActiveForm(), windows[game]);
        for (int id : {2011, 2012, 2013, 2014, 2022})
            s.update(id);
    };
    // Gives one digit for each tray entry in the order of the names, 1 for enabled. "010001011"
    // means CoDUO, Restart, Next and War Center are on, and the other games and the fast restart
    // are off.
    auto tray = [&] {
        QString on;
        for (const char* name : {"mnuTrayCoD", "mnuTrayCoDUO", "mnuTrayCoD2", "mnuTrayCoD4", "mnuTrayCoD5",
                                 "mnuTrayMapOptionsRestart", "mnuTrayMapOptionsFastRestart",
                                 "mnuTrayMapOptionsNext", "mnuTrayWarCenter"})
            on += main.tray()->Entry(name)->isEnabled() ? '1' : '0';
        return on;
    };
    RibbonControl* maps = s.combo(2014);
    RibbonControl* gametypes = s.combo(2022);
    auto items = [](std::initializer_list<const char*> list) {
        QStringList out;
        for (const char* item : list)
            out << item;
        return out;
    };

    activate("coduo");
    QCOMPARE(maps->listCount(), 35);
    QCOMPARE(maps->listItems().at(16), QString("mp_arnhem"));
    QCOMPARE(gametypes->listCount(), 9);
    QCOMPARE(tray(), QString("010001011"));

    activate("cod");
    QCOMPARE(maps->listItems(),
             items({"mp_bocage", "mp_brecourt", "mp_carentan", "mp_chateau", "mp_dawnville", "mp_depot",
                    "mp_harbor", "mp_hurtgen", "mp_neuville", "mp_pavlov", "mp_powcamp", "mp_railyard",
                    "mp_rocket", "mp_ship", "mp_stalingrad", "mp_tigertown"}));
    QCOMPARE(gametypes->listItems(), items({"DM", "TDM", "SD", "RE", "BEL", "HQ"}));
    // This game has no fast restart, and the seventh digit of the tray string below is 0 for the
    // same reason.
    QVERIFY(!s.control(2012)->enabled());
    QCOMPARE(tray(), QString("100001011"));

    activate("cod2");
    QCOMPARE(maps->listCount(), 15);
    QCOMPARE(maps->listItems().first(), QString("mp_breakout"));
    QCOMPARE(maps->text(), QString("mp_toujane"));
    // The status named a map and no gametype, so the gametype stays empty and does not keep that
    // of another window.
    QCOMPARE(gametypes->text(), QString());

    // Same length as CoD's, other items.
    activate("cod");
    // Both gametype lists have six items, DM to HQ and DM to KOTH. Noticing a change by the number
    // of items would leave the old list standing.
    activate("cod4");
    QCOMPARE(gametypes->listItems(), items({"DM", "WAR", "SD", "DOM", "SAB", "KOTH"}));
    QCOMPARE(maps->listCount(), 21);
    QCOMPARE(maps->text(), QString("mp_crash"));
    QCOMPARE(gametypes->text(), QString("WAR"));
    QCOMPARE(tray(), QString("000101110"));

    activate("cod6");
    QCOMPARE(maps->listCount(), 26);
    // None of the first five entries belongs to this game, so just the three map entries are on.
    QCOMPARE(tray(), QString("000001110"));

    // Black Ops has no map list; the tray follows its game too.
    activate("cod7");
    QCOMPARE(maps->listCount(), 0);
    QCOMPARE(gametypes->listItems(), items({"DM", "TDM", "SD", "DOM", "SAB", "KOTH", "DEM", "CTF"}));
    QCOMPARE(tray(), QString("000001110"));
    for (int id : {2011, 2012, 2013, 2014, 2022})
        QVERIFY(s.control(id)->enabled());

    // Ranked: all five off; the lists still are the ranked window's, not
    // those of the window before.
    ServerWindowFixture::setRanked(windows["cod7"], RankedState::Ranked);
    // A detour through a window with 26 maps. If a ranked window skipped filling its lists because
    // its controls are off, those maps would still be there afterwards.
    activate("cod6");
    activate("cod7");
    for (int id : {2011, 2012, 2013, 2014, 2022})
        QVERIFY(!s.control(id)->enabled());
    QCOMPARE(maps->listCount(), 0);
    // The eight gametypes of this game, filled in although the control is switched off.
    QCOMPARE(gametypes->listCount(), 8);
    QCOMPARE(tray(), QString("000000000")); // the map entries follow the ribbon's, off on a ranked server

    // Not connected: empty lists, every entry on; the last map still shows.
    // A window that read its map and has disconnected since.
    QVERIFY(steps[3]->runConnect());
    ServerWindowFixture::setMap(windows[Games::kNotConnected], MapStatus{"mp_bog", "sab"});
    // The connect answered as Call of Duty 4, which has 21 maps. The empty lists below show that
    // disconnecting drops the game, while the map and gametype last read stay as text.
    windows[Games::kNotConnected]->Run(WindowOperation::Disconnect);
    activate(Games::kNotConnected);
    QCOMPARE(maps->listCount(), 0);
    QCOMPARE(gametypes->listCount(), 0);
    // Every entry on but War Center, which needs a connected server.
    QCOMPARE(tray(), QString("111111110"));
    QCOMPARE(maps->text(), QString("mp_bog"));
    QCOMPARE(gametypes->text(), QString("SAB"));
    // Without a known game nothing rules a command out, so all five are on, the fast restart
    // included.
    for (int id : {2011, 2012, 2013, 2014, 2022})
        QVERIFY(s.control(id)->enabled());
}

QTEST_MAIN(tst_RibbonHomeCommands)
#include "tst_RibbonHomeCommands.moc"
