// What every game dialog shares, one row per dialog the program registers:
// how an admin opens it (the console's "/open form", the ribbon, the tray),
// that a window connecting to a server of another game closes it, OK's
// question about changes not sent yet (Cancel asks none), the reading at
// opening that only "1" asks for (and an Admin Control window only where
// the dialog says so), Retrieve on an Admin Control window, and Save and
// Load. The table below is written by hand; what is special to one dialog
// stays in its own file. Over the server-variable dialogs, with each one's
// tables (golden/): the send table, every key sent at once, the retrieval
// that fills every control, the cases a retrieval meets, one change typed
// or clicked, and Apply's paced run.
#include "DialogFixture.h"
#include "DialogModality.h"
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "core/DialogRegistry.h"
#include "core/modINIFile.h"
#include "dialogs/RegisterDialogs.h"
#include "dialogs/engine/ServerVariableDialog.h"
#include "dialogs/maps/frmDialogMaps.h"
#include "golden/Dialogs.h"
#include "platform/UdpSocket.h"
#include "platform/ribbon/RibbonBar.h"
#include "ribbon/RibbonCommands.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/replies/ServerState.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"
#include "shell/frmTray.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>
#include <span>

namespace {

// One way an admin opens a dialog beyond the usual ones: on a window of
// that game (connected unless said), with that ranked status, through the
// console (0), the tray (1) or a ribbon id; the dialog that then opens
// (nullptr: none). `retrieve`: Retrieve pressed at once sends the first
// listing to the window's server.
struct Way {
    const char* window;
    int from;
    const char* opens;
    std::optional<RankedState> ranked = std::nullopt;
    bool connected = true;
    bool retrieve = false;
};

// OK's question about unsent changes.
enum class Question {
    None,     // OK closes at once: the dialog queues nothing
    English,  // "Some changes aren't send ..." whatever the language
    Language, // the language file's words, English without a language
};

// Retrieve by hand over an Admin Control window whose file allows nothing.
enum class OnAdminControl {
    Hidden,  // no Retrieve button there
    Refused, // the filter refuses the first command with a box; nothing goes out
};

struct GameDialog {
    const char* name;
    const char* game;    // the game of its windows; the first way's window for a dialog of every game
    const char* console; // after "/open form "
    int ribbon[2];       // its buttons and menu items; 0: none
    const char* tray;    // its tray entry; nullptr: none
    std::optional<RankedState> ranked = std::nullopt; // the ranked status every opening is made with
    std::span<const Way> ways = {};
    // Closed when a window connects to a server of `other` (whose
    // "gamename" answer is given): a second window, or the dialog's own.
    const char* other = nullptr;
    const char* gamename = nullptr;
    bool ownWindow = false;
    bool closes = true;
    // The rest is for the server-variable dialogs (Question::None: a map dialog).
    Question question = Question::None;
    // What the admin changes ("ckX": a click, "txtX+abc": typed at the end)
    // and what Apply then sends for it.
    const char* change[2] = {};
    const char* sent[2] = {};
    const char* firstRead = nullptr; // what a retrieval sends first
    bool readsOverAdminControl = false;
    OnAdminControl onAdminControl = OnAdminControl::Refused;
    bool saveLoad = true;
    // A control and the text it shows while nothing has been read.
    const char* startControl = nullptr;
    const char* startText = nullptr;
};

const Way kCoDWays[] = {{.window = "cod4", .from = 0, .opens = "frmDialogCoD"},
                        {.window = "cod4", .from = 2061, .opens = "frmDialogCoD4"}};
const Way kCoDUOWays[] = {{.window = "cod", .from = 0, .opens = "frmDialogCoDUO"}};
const Way kCoD4Ways[] = {{.window = "cod2", .from = 0, .opens = "frmDialogCoD4", .retrieve = true}};
const Way kPerksWays[] = {{.window = "cod2", .from = 0, .opens = "frmDialogCoD4Perks"},
                          {.window = "cod2", .from = 2064, .opens = nullptr}};
const Way kCoD5Ways[] = {{.window = "cod5", .from = 2061, .opens = nullptr, .connected = false}};
const Way kCoD7Ways[] = {
    {.window = "cod7", .from = 2061, .opens = "frmDialogCoD7", .ranked = RankedState::Ranked}};
const Way kCoD2GametypeWays[] = {{.window = "cod4", .from = 0, .opens = "frmDialogCoD2Gametype"}};
const Way kCoD4GametypeWays[] = {{.window = "cod2", .from = 0, .opens = "frmDialogCoD4Gametype"}};
const Way kCoD4MapsWays[] = {{.window = "cod2", .from = 0, .opens = "frmDialogCoD4Maps"}};
const Way kCoD7MapsWays[] = {
    {.window = "cod7", .from = 2062, .opens = "frmDialogCoD7Maps", .ranked = RankedState::Ranked}};
const Way kGeneralWays[] = {{.window = "cod2", .from = 0, .opens = "frmDialogGeneral"}};

const GameDialog kDialogs[] = {
    {.name = "frmDialogGeneral",
     .game = "cod4",
     .console = "general",
     .ribbon = {},
     .tray = nullptr,
     .ways = kGeneralWays,
     .other = "cod2",
     .gamename = "Call of Duty 2",
     .closes = false,
     .question = Question::English,
     .change = {"txtServername+Srv"},
     .sent = {"sv_hostname \"Srv\""},
     .firstRead = "dvarlist sv"},
    {.name = "frmDialogCoD",
     .game = "cod",
     .console = "cod settings",
     .ribbon = {2061},
     .tray = "mnuTrayCoDSettings",
     .ways = kCoDWays,
     .other = "cod2",
     .gamename = "Call of Duty 2",
     .question = Question::Language,
     .change = {"ckPpsh"},
     .sent = {"scr_allow_ppsh 1"},
     .firstRead = "cvardump scr",
     .onAdminControl = OnAdminControl::Hidden},
    {.name = "frmDialogCoDUO",
     .game = "coduo",
     .console = "coduo settings",
     .ribbon = {2061},
     .tray = "mnuTrayCoDUOSettings",
     .ways = kCoDUOWays,
     .other = "cod",
     .gamename = "Call of Duty",
     .question = Question::English,
     .change = {"ckSpringfield"},
     .sent = {"scr_allow_springfield 1"},
     .firstRead = "cvarlist scr",
     .onAdminControl = OnAdminControl::Hidden},
    {.name = "frmDialogCoD2",
     .game = "cod2",
     .console = "cod2 settings",
     .ribbon = {2061},
     .tray = "mnuTrayCoD2Settings",
     .other = "cod4",
     .gamename = "Call of Duty 4",
     .question = Question::Language,
     .change = {"ckPPS42"},
     .sent = {"scr_allow_pps42 1"},
     .firstRead = "dvarlist scr",
     .onAdminControl = OnAdminControl::Hidden},
    {.name = "frmDialogCoD4",
     .game = "cod4",
     .console = "cod4 settings",
     .ribbon = {2061},
     .tray = "mnuTrayCoD4Settings",
     .ways = kCoD4Ways,
     .other = "cod2",
     .gamename = "Call of Duty 2",
     .ownWindow = true,
     .question = Question::Language,
     .change = {"ckM16"},
     .sent = {"weap_allow_m16 1"},
     .firstRead = "dvarlist scr"},
    {.name = "frmDialogCoD4Perks",
     .game = "cod4",
     .console = "cod4 pa",
     .ribbon = {2064},
     .tray = "mnuTrayCoD4PerksAttachments",
     .ways = kPerksWays,
     .other = "cod2",
     .gamename = "Call of Duty 2",
     .question = Question::Language,
     .change = {"ckC4"},
     .sent = {"perk_allow_c4_mp 1"},
     .firstRead = "scr_game_perks",
     .onAdminControl = OnAdminControl::Hidden},
    {.name = "frmDialogCoD5",
     .game = "cod5",
     .console = "cod5 settings",
     .ribbon = {2061},
     .tray = "mnuTrayCoD5Settings",
     .ways = kCoD5Ways,
     .other = "cod4",
     .gamename = "Call of Duty 4",
     .ownWindow = true,
     .question = Question::English,
     .change = {"txtDogsCount+2", "ckWeapMines"},
     .sent = {"scr_dog_count \"82\"", "scr_weapon_allowmines 1"},
     .firstRead = "dvarlist scr"},
    {.name = "frmDialogCoD6",
     .game = "cod6",
     .console = "cod6 settings",
     .ribbon = {2061},
     .tray = "mnuTrayCoD6Settings",
     .other = "cod4",
     .gamename = "Call of Duty 4",
     .ownWindow = true,
     .question = Question::Language,
     .change = {"txtZombieTime+3", "ckNoScriptSpam"},
     .sent = {"sv_zombietime \"3\"", "g_no_script_spam 1"},
     .firstRead = "dvarlist scr_game"},
    {.name = "frmDialogCoD7",
     .game = "cod7",
     .console = "cod7 settings",
     .ribbon = {2061},
     .tray = "mnuTrayCoD7Settings",
     .ranked = RankedState::Unranked,
     .ways = kCoD7Ways,
     .other = "cod4",
     .gamename = "Call of Duty 4",
     .question = Question::English,
     .change = {"ckInactivity"},
     .sent = {"g_inactivity 1"},
     .firstRead = "dvarlist scr"},
    {.name = "frmDialogCoDGametype",
     .game = "cod",
     .console = "cod gt",
     .ribbon = {2063, 2023},
     .tray = "mnuTrayCoDGametype",
     .other = "cod4",
     .gamename = "Call of Duty 4",
     .question = Question::Language,
     .change = {"txtDMScoreLimit+7"},
     .sent = {"scr_dm_scorelimit 507"},
     .firstRead = "cvardump scr_dm",
     .readsOverAdminControl = true},
    {.name = "frmDialogCoDUOGametype",
     .game = "coduo",
     .console = "coduo gt",
     .ribbon = {2063, 2023},
     .tray = "mnuTrayCoDUOGametype",
     .other = "cod",
     .gamename = "Call of Duty",
     .question = Question::English,
     .change = {"txtDMScoreLimit+7"},
     .sent = {"scr_dm_scorelimit 507"},
     .firstRead = "cvarlist scr_dm",
     .startControl = "txtDMScoreLimit",
     .startText = "50"},
    {.name = "frmDialogCoD2Gametype",
     .game = "cod2",
     .console = "cod2 gt",
     .ribbon = {2063, 2023},
     .tray = "mnuTrayCoD2Gametype",
     .ways = kCoD2GametypeWays,
     .other = "cod4",
     .gamename = "Call of Duty 4",
     .question = Question::Language,
     .change = {"txtDMScoreLimit+7"},
     .sent = {"scr_dm_scorelimit 7"},
     .firstRead = "dvarlist scr_dm"},
    {.name = "frmDialogCoD4Gametype",
     .game = "cod4",
     .console = "cod4 gt",
     .ribbon = {2063, 2023},
     .tray = "mnuTrayCoD4Gametype",
     .ways = kCoD4GametypeWays,
     .other = "cod2",
     .gamename = "Call of Duty 2",
     .question = Question::Language,
     .change = {"txtDMScoreLimit+7"},
     .sent = {"scr_dm_scorelimit 1507"},
     .firstRead = "dvarlist scr_dm"},
    {.name = "frmDialogCoD5Gametype",
     .game = "cod5",
     .console = "cod5 gt",
     .ribbon = {2063, 2023},
     .tray = "mnuTrayCoD5Gametype",
     .other = "cod6",
     .gamename = "IW4",
     .question = Question::English,
     .change = {"txtDMScoreLimit+7"},
     .sent = {"scr_dm_scorelimit 1507"},
     .firstRead = "dvarlist scr_dm"},
    {.name = "frmDialogCoD6Gametype",
     .game = "cod6",
     .console = "cod6 gt",
     .ribbon = {2063, 2023},
     .tray = "mnuTrayCoD6Gametype",
     .other = "cod5",
     .gamename = "Call of Duty: World at War",
     .question = Question::English,
     .change = {"txtDMScoreLimit+7"},
     .sent = {"scr_dm_scorelimit 7"},
     .firstRead = "dvarlist scr_dm"},
    {.name = "frmDialogCoD7Gametype",
     .game = "cod7",
     .console = "cod7 gt",
     .ribbon = {2063, 2023},
     .tray = "mnuTrayCoD7Gametype",
     .ranked = RankedState::Unranked,
     .other = "cod4",
     .gamename = "Call of Duty 4",
     .question = Question::English,
     .change = {"txtDMScoreLimit+7"},
     .sent = {"scr_dm_scorelimit 7"},
     .firstRead = "dvarlist scr_dm",
     .saveLoad = false},
    {.name = "frmDialogCoDMaps",
     .game = "cod",
     .console = "cod maps",
     .ribbon = {2062, 2016},
     .tray = "mnuTrayCoDMaps",
     .other = "cod4",
     .gamename = "Call of Duty 4"},
    {.name = "frmDialogCoDUOMaps",
     .game = "coduo",
     .console = "coduo maps",
     .ribbon = {2062, 2016},
     .tray = "mnuTrayCoDUOMaps",
     .other = "cod4",
     .gamename = "Call of Duty 4"},
    {.name = "frmDialogCoD2Maps",
     .game = "cod2",
     .console = "cod2 maps",
     .ribbon = {2062, 2016},
     .tray = "mnuTrayCoD2Maps",
     .other = "cod4",
     .gamename = "Call of Duty 4"},
    {.name = "frmDialogCoD4Maps",
     .game = "cod4",
     .console = "cod4 maps",
     .ribbon = {2062, 2016},
     .tray = "mnuTrayCoD4Maps",
     .ways = kCoD4MapsWays,
     .other = "cod2",
     .gamename = "Call of Duty 2"},
    {.name = "frmDialogCoD5Maps",
     .game = "cod5",
     .console = "cod5 maps",
     .ribbon = {2062, 2016},
     .tray = "mnuTrayCoD5Maps",
     .other = "cod4",
     .gamename = "Call of Duty 4"},
    {.name = "frmDialogCoD6Maps",
     .game = "cod6",
     .console = "cod6 maps",
     .ribbon = {2062, 2016},
     .tray = "mnuTrayCoD6Maps",
     .other = "cod4",
     .gamename = "Call of Duty 4"},
    {.name = "frmDialogCoD7Maps",
     .game = "cod7",
     .console = "cod7 maps",
     .ribbon = {2062, 2016},
     .tray = "mnuTrayCoD7Maps",
     .ways = kCoD7MapsWays,
     .other = "cod4",
     .gamename = "Call of Duty 4"},
};

// Registered, but no game dialog: the war setups send to whichever window
// is active at each step, the map import needs no window at all.
const QStringList kNotGameDialogs{"frmCustomMapImport", "frmDialogWarCenter"};

const GameDialog& Row(const QString& name) {
    for (const GameDialog& d : kDialogs)
        if (name == QLatin1String(d.name)) return d;
    qFatal("No row for %s", qPrintable(name));
}

// The rows of a check: every dialog, or those that `with` keeps.
void AddRows(bool (*with)(const GameDialog&) = nullptr) {
    QTest::addColumn<QString>("name");
    for (const GameDialog& d : kDialogs)
        if (!with || with(d)) QTest::newRow(d.name) << QString::fromLatin1(d.name);
}

bool QueuesChanges(const GameDialog& d) {
    return d.question != Question::None;
}

// What one opening showed.
struct Seen {
    QString name; // the registry name of the dialog that opened; empty: none
    bool modal = false;
    bool overTheWindow = false;
    bool ranked = false;
    bool forItsGame = true; // a map dialog: its own game's parameters
    bool variables = false; // a server-variable dialog
};

// Runs `look` from the event loop after every dialog shown while it lives.
class ShowWatch : public QObject {
public:
    explicit ShowWatch(std::function<void()> look) : look_(std::move(look)) {
        qApp->installEventFilter(this);
    }
    ~ShowWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched))
            QTimer::singleShot(0, this, [this] { look_(); });
        return false;
    }

private:
    std::function<void()> look_;
};

// Opens as the admin does on a window of `game` and closes what opened.
Seen OpenAsTheAdmin(const GameDialog& d, const Way& way) {
    const QString game = QString::fromLatin1(*way.window ? way.window : d.game);
    ServerWindowFixture f(game);
    // A map dialog asks the current map at loading; that wait is not what
    // this proves, and no announcement goes out meanwhile.
    f.setPreference("Messages", "IngameMess", "1");
    if (way.connected) f.connectSockets();
    f.stepWaits();
    // Only a connected Black Ops server has said whether it runs ranked.
    if (way.connected && game == QLatin1String("cod7")) {
        if (way.ranked)
            ServerWindowFixture::setRanked(f.window, *way.ranked);
        else if (d.ranked)
            ServerWindowFixture::setRanked(f.window, *d.ranked);
    }
    f.main->MDIForm_Load();
    ServerWindows::SetActive(ServerWindows::Of(f.window));
    Seen seen;
    bool retrieved = false;
    auto look = [&] {
        for (const QString& name : DialogRegistry::RegisteredNames()) {
            auto* dialog = qobject_cast<QDialog*>(DialogRegistry::Find(name));
            if (!dialog || !dialog->isVisible()) continue;
            seen.name = name;
            seen.modal = dialog->isModal();
            if (auto* v = qobject_cast<ServerVariableDialog*>(dialog)) {
                seen.variables = true;
                seen.overTheWindow = v->Window() == ServerWindows::Of(f.window);
                seen.ranked = v->RankedMode();
                if (way.retrieve) {
                    QTest::mouseClick(v->cmdGetServerInfo, Qt::LeftButton);
                    retrieved = f.server.waitForDatagrams(1);
                }
            } else if (auto* m = qobject_cast<frmDialogMaps*>(dialog)) {
                seen.overTheWindow = m->Window() == ServerWindows::Of(f.window);
                seen.forItsGame = name == QLatin1String(m->parameters.form);
            }
            dialog->reject();
            return;
        }
    };
    // A dialog shown is looked at as soon as its modal run has begun.
    ShowWatch shows(look);
    if (way.from == 0) {
        f.window->Features().console->cbCommand->setFocus();
        QTest::keyClicks(f.window->Features().console->cbCommand->lineEdit(),
                         "/open form " + QString::fromLatin1(d.console));
        QTest::keyClick(f.window->Features().console->cbCommand->lineEdit(), Qt::Key_Return);
    } else if (way.from == 1) {
        f.main->tray()->Entry(QString::fromLatin1(d.tray))->trigger();
    } else if (RibbonControl* button = f.main->GetRibbonBar()->findControl(way.from)) {
        // A button of the ribbon, as its state shows it now.
        f.main->UpdateRibbonControl(button);
        f.main->GetRibbonBar()->trigger(way.from);
    } else {
        // An item of a ribbon menu.
        f.main->ExecuteRibbonCommand(f.main->GetRibbonBar()->createControl(RibbonKind::Button, way.from),
                                     RibbonCommands());
    }
    // The dialog runs modal: where it opens it has come and gone by now;
    // where it does not, it has the time it always had to turn up.
    (void)QTest::qWaitFor([&] { return !seen.name.isEmpty(); }, way.opens ? 5000 : 200);
    // Closed, it leaves the registry.
    if (!seen.name.isEmpty() && DialogRegistry::IsOpen(seen.name))
        seen.name += QStringLiteral(" (still registered after it closed)");
    if (way.retrieve) {
        const QByteArray first = f.server.commands().value(0);
        if (!retrieved)
            seen.name += QStringLiteral(" (retrieving nothing)");
        else if (first != QByteArray(d.firstRead))
            seen.name += QStringLiteral(" (retrieving with \"%1\")").arg(QString::fromLatin1(first));
    }
    return seen;
}

// A server-variable dialog over the fixture's window, made as the program
// makes it, with the admin's hands on it.
struct AtHand {
    const GameDialog& row;
    ServerWindowFixture f;
    QPointer<ServerVariableDialog> dialog;
    explicit AtHand(const GameDialog& d) : row(d), f(QString::fromLatin1(d.game)) {
        f.setPreference("Messages", "IngameMess", "1");
    }
    ~AtHand() { delete dialog.data(); }
    // The window connected, with the row's ranked status as its connect finds it.
    void connectSockets() {
        f.connectSockets();
        if (row.ranked) ServerWindowFixture::setRanked(f.window, *row.ranked);
    }
    // The profile's "[Dialogs]" lines; over an Admin Control window whose
    // file allows these command prefixes.
    void profile(const QByteArray& lines, bool adminControl = false, const QStringList& allowed = {}) {
        if (adminControl) {
            f.asAdminControl(QStringLiteral("secret"), QStringLiteral("none"), allowed);
            UseProfileName(f.window, QStringLiteral("Test (LIMITED CONTROL)"));
        }
        f.home.write((adminControl ? QStringLiteral("ProfilesAC/Test (LIMITED CONTROL)")
                                   : QStringLiteral("Profiles/Test")) +
                         QStringLiteral("/Preferences.ini"),
                     "[Dialogs]\r\n" + lines + "\r\n");
    }
    void chooseLanguage(const QByteArray& file) {
        f.home.write("Lang/Deutsch.ini", file);
        modINIFile::WriteIniValue(f.home.file("Preferences.ini"), "Settings", "Lang", "Deutsch");
    }
    ServerVariableDialog* open() {
        delete dialog.data();
        ServerWindows::SetActive(ServerWindows::Of(f.window));
        DialogRegistry::ShowModeless(QString::fromLatin1(row.name));
        dialog = qobject_cast<ServerVariableDialog*>(DialogRegistry::Find(QString::fromLatin1(row.name)));
        if (dialog) dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        return dialog;
    }
    QWidget* control(const QString& name) const { return dialog->Control(name); }
    // The row's change, as the admin makes it.
    void change() {
        for (const char* c : row.change) {
            if (!c) continue;
            const QString what = QString::fromLatin1(c);
            const QString name = what.section(QLatin1Char('+'), 0, 0);
            QWidget* w = control(name);
            QVERIFY2(w, c);
            for (int i = 0; i < dialog->tc1->count(); ++i)
                if (dialog->tc1->widget(i)->isAncestorOf(w)) dialog->tc1->setCurrentIndex(i);
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                e->setFocus();
                e->end(false);
                QTest::keyClicks(e, what.section(QLatin1Char('+'), 1));
            } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
                b->click();
            }
        }
    }
    QList<QByteArray> sent() const {
        QList<QByteArray> commands;
        for (const char* s : row.sent)
            if (s) commands << QByteArray(s);
        return commands;
    }
    // What a control shows: a text, "1"/"0" for a check box.
    QString shown(const QString& name) const {
        QWidget* w = control(name);
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
        if (auto* b = qobject_cast<QCheckBox*>(w)) return b->isChecked() ? "1" : "0";
        return "?";
    }
    bool applyStepped() {
        return f.stepTimer(
            dialog->tmrSendToServer, [this] { return dialog->Sending(); },
            [this] { dialog->tmrSendToServer_Timer(); });
    }
    bool retrieveStepped() {
        f.stepWaits();
        QTest::mouseClick(dialog->cmdGetServerInfo, Qt::LeftButton);
        return StepRetrieval(f, *dialog);
    }
};

// ---- The rows over the server-variable dialogs --------------------------------------------

const DialogRows::Dialog& RowDialog(const QString& name) {
    for (const DialogRows::Dialog& d : GoldenDialogs::kDialogs)
        if (name == QLatin1String(d.name)) return d;
    qFatal("No tables for %s", qPrintable(name));
}

// The one Apply whose pace is proved on the real clock; every other run is
// stepped and reads its spacing on the stepped clock.
const char* const kRealTimeApply = "frmDialogCoD2: slider by key, pasted time, a weapon";
// The one retrieval whose pace is proved on the real clock.
const char* const kRealTimeFill = "frmDialogCoD4Perks: a query and two listings";

// A row per item of one of the dialogs' tables, named by the dialog and the
// item: columns name and index.
template <typename Item> void AddItemRows(QList<Item> (*DialogRows::Dialog::*table)()) {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    for (const DialogRows::Dialog& d : GoldenDialogs::kDialogs) {
        if (!(d.*table)) continue;
        const QList<Item> items = (d.*table)();
        for (int i = 0; i < int(items.size()); ++i)
            QTest::newRow(qPrintable(QLatin1String(d.name) + QStringLiteral(": ") + items[i].name))
                << QString::fromLatin1(d.name) << i;
    }
}

// A server-variable dialog made by the registry over a connected window of
// its game (or of another), with the fixture's hands on it.
struct RowFixture : DialogFixture<ServerVariableDialog> {
    explicit RowFixture(const DialogRows::Dialog& d, const QString& game = {})
        : DialogFixture(true, game.isEmpty() ? QString::fromLatin1(d.game) : game) {
        if (d.ranked) ServerWindowFixture::setRanked(f.window, *d.ranked);
    }
    ServerVariableDialog* openRegistered(const char* name) {
        ServerWindows::SetActive(ServerWindows::Of(f.window));
        DialogRegistry::ShowModeless(QString::fromLatin1(name));
        dialog.reset(qobject_cast<ServerVariableDialog*>(DialogRegistry::Find(QString::fromLatin1(name))));
        if (dialog) dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        return dialog.get();
    }
    // Brings up every page and tab that holds the control, as the admin does first.
    void bringUp(QWidget* control) {
        for (QTabWidget* tabs : dialog->findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(control)) tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
    }
    QString pair(const QString& control) const {
        return control + QLatin1Char('=') + shown(qPrintable(control));
    }
};

const QString kEnglishQuestion =
    "Some changes haven't been applied on the server yet.\r\nDo you want to apply them now?";
const QString kFixedQuestion =
    "Some changes aren't send to the server yet.\r\nDo you want to apply them now?";

} // namespace

class tst_GameDialogs : public QObject {
    Q_OBJECT
private slots:
    void everyRegisteredDialogHasItsRow();
    void opensFromTheConsoleTheRibbonAndTheTray_data() { AddRows(); }
    void opensFromTheConsoleTheRibbonAndTheTray();
    void anotherWindowConnectingToAnotherGameClosesIt_data() { AddRows(); }
    void anotherWindowConnectingToAnotherGameClosesIt();
    void okAsksAboutUnsentChanges_data() { AddRows(QueuesChanges); }
    void okAsksAboutUnsentChanges();
    void autoRetrievalOnlyOnOne_data() { AddRows(QueuesChanges); }
    void autoRetrievalOnlyOnOne();
    void retrieveOnAnAdminControlWindow_data() { AddRows(QueuesChanges); }
    void retrieveOnAnAdminControlWindow();
    void saveAndLoad_data() { AddRows(QueuesChanges); }
    void saveAndLoad();
    void sendTableIsTheGoldenOne_data();
    void sendTableIsTheGoldenOne();
    void retrievalFillsEveryControl_data();
    void retrievalFillsEveryControl();
    void retrievalCases_data();
    void retrievalCases();
    void applySendsTheChangesPaced_data();
    void applySendsTheChangesPaced();
    void everyRowSendsItsKeyAndValue_data();
    void everyRowSendsItsKeyAndValue();
    void typedAndClickedChangesSendWhatTheControlShows_data();
    void typedAndClickedChangesSendWhatTheControlShows();
};

void tst_GameDialogs::everyRegisteredDialogHasItsRow() {
    // The first check, before any main window has registered the rest of
    // the program's dialogs.
    QCOMPARE(DialogRegistry::RegisteredNames(), QStringList{});
    RegisterDialogs();
    QStringList rows;
    for (const GameDialog& d : kDialogs)
        rows << QString::fromLatin1(d.name);
    rows << kNotGameDialogs;
    rows.sort();
    QCOMPARE(DialogRegistry::RegisteredNames(), rows);
    // Every dialog with tables of its own is a registered server-variable
    // dialog, once.
    QStringList tabled;
    for (const DialogRows::Dialog& d : GoldenDialogs::kDialogs) {
        QVERIFY2(!tabled.contains(QLatin1String(d.name)), d.name);
        tabled << QLatin1String(d.name);
        QVERIFY2(QueuesChanges(Row(QLatin1String(d.name))), d.name);
        QCOMPARE(QByteArray(d.game), QByteArray(Row(QLatin1String(d.name)).game));
    }
    // ... and every server-variable dialog has its send table and its
    // retrieval written out.
    for (const GameDialog& d : kDialogs)
        if (QueuesChanges(d)) {
            QVERIFY2(tabled.contains(QLatin1String(d.name)), d.name);
            const DialogRows::Dialog& rows = RowDialog(QLatin1String(d.name));
            QVERIFY2(rows.send && rows.fills && !rows.fills().isEmpty(), d.name);
        }
    // Each game's dialogs are the ones the connect closes for it.
    for (const GameDialog& d : kDialogs)
        if (d.closes)
            QVERIFY2(DialogRegistry::DialogsOfGame(QString::fromLatin1(d.game)).contains(d.name), d.name);
}

void tst_GameDialogs::opensFromTheConsoleTheRibbonAndTheTray() {
    QFETCH(QString, name);
    const GameDialog& d = Row(name);
    PromptScript prompts; // a box nobody expects fails the row
    QList<Way> ways{{.window = "", .from = 0, .opens = d.name}};
    for (int id : d.ribbon)
        if (id) ways.append({.window = "", .from = id, .opens = d.name});
    if (d.tray) ways.append({.window = "", .from = 1, .opens = d.name});
    for (const Way& way : d.ways)
        ways.append(way);
    for (const Way& way : ways) {
        const QString how = QStringLiteral("%1 on %2%3%4")
                                .arg(way.from == 0   ? QStringLiteral("console")
                                     : way.from == 1 ? QStringLiteral("tray")
                                                     : QStringLiteral("ribbon %1").arg(way.from))
                                .arg(QString::fromLatin1(*way.window ? way.window : d.game))
                                .arg(way.connected ? "" : ", not connected")
                                .arg(way.ranked == RankedState::Ranked     ? QStringLiteral(", ranked")
                                     : way.ranked == RankedState::Unranked ? QStringLiteral(", unranked")
                                                                           : QString());
        const Seen seen = OpenAsTheAdmin(d, way);
        QVERIFY2(seen.name == QLatin1String(way.opens ? way.opens : ""),
                 qPrintable(how + QStringLiteral(": opened \"") + seen.name + QLatin1Char('"')));
        if (!way.opens) continue;
        // Beside its window, as a game's dialog stands.
        QVERIFY2(seen.modal == !ShownBesideItsWindow(seen.name) && seen.overTheWindow && seen.forItsGame,
                 qPrintable(how));
        const std::optional<RankedState> ranked = way.ranked ? way.ranked : d.ranked;
        if (seen.variables) QVERIFY2(seen.ranked == (ranked == RankedState::Ranked), qPrintable(how));
    }
}

void tst_GameDialogs::anotherWindowConnectingToAnotherGameClosesIt() {
    QFETCH(QString, name);
    const GameDialog& d = Row(name);
    PromptScript prompts; // a box nobody expects fails the row
    const QString other = QString::fromLatin1(d.other);
    // The fixture's window connects to a server of the other game; the
    // dialog is over a second window of its own game, or over that one.
    ServerWindowFixture f(other);
    auto var = [](const QByteArray& key, const QByteArray& value) {
        return "\"" + key + "\" is:\"" + value + "^7\" default:\"" + value + "^7\"\n";
    };
    f.server.on("gamename", var("gamename", d.gamename));
    f.server.on("g_password", var("g_password", ""));
    f.server.on("sv_punkbuster", var("sv_punkbuster", "0"));
    f.server.on("PB_SV_AutoSs", "PunkBuster Server: AutoSs = 1\n");
    frmMainSub* under = f.window;
    if (!d.ownWindow) {
        under = new frmMainSub;
        f.main->AddServerWindow(under);
    }
    under->Connection()->Recognise(QString::fromLatin1(d.game));
    // Made by the registry over the window active as it opens.
    ServerWindows::SetActive(ServerWindows::Of(under));
    QVERIFY(DialogRegistry::ShowModeless(name));
    QPointer<QDialog> dialog(qobject_cast<QDialog*>(DialogRegistry::Find(name)));
    QVERIFY(dialog && dialog->isVisible());
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    ServerWindows::SetActive(ServerWindows::Of(f.window));
    // The connect's pause for the player list passes on the stepped clock.
    f.stepWaits();
    QVERIFY(f.runConnect());
    QCOMPARE(f.window->Connection()->Game(), other);
    QCOMPARE(dialog && dialog->isVisible(), !d.closes);
    QCOMPARE(DialogRegistry::IsOpen(name), !d.closes);
    delete dialog.data();
}

void tst_GameDialogs::okAsksAboutUnsentChanges() {
    QFETCH(QString, name);
    const GameDialog& d = Row(name);
    PromptScript prompts;
    {
        AtHand t(d);
        t.connectSockets();
        t.f.stepWaits();
        // Nothing queued: OK closes and asks nothing.
        QVERIFY(t.open());
        QTest::mouseClick(t.dialog->cmdOK, Qt::LeftButton);
        QVERIFY(!t.dialog->isVisible());
        QVERIFY(prompts.asked().isEmpty());
        // No: closes, nothing sent.
        prompts.answer(Prompt::Answer::No);
        QVERIFY(t.open());
        t.change();
        QTest::mouseClick(t.dialog->cmdOK, Qt::LeftButton);
        QCOMPARE(prompts.asked().size(), 1);
        QCOMPARE(prompts.last().text, d.question == Question::English ? kFixedQuestion : kEnglishQuestion);
        QCOMPARE(prompts.last().icon, Prompt::Icon::Information);
        QCOMPARE(prompts.last().buttons, Prompt::Buttons::YesNo);
        QVERIFY(!t.dialog->isVisible());
        t.f.settle();
        QCOMPARE(t.f.server.commands(), QList<QByteArray>{});
        // Yes: sends the changes, the dialog stays; with nothing queued
        // then OK closes at once.
        prompts.answer(Prompt::Answer::Yes);
        QVERIFY(t.open());
        t.change();
        QTest::mouseClick(t.dialog->cmdOK, Qt::LeftButton);
        QCOMPARE(prompts.asked().size(), 2);
        QVERIFY(t.applyStepped());
        t.f.settle();
        QCOMPARE(t.f.server.commands(), t.sent());
        QVERIFY(QTest::qWaitFor([&] { return t.dialog->isEnabled(); }, 5000));
        QVERIFY(t.dialog->isVisible());
        QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
        QTest::mouseClick(t.dialog->cmdOK, Qt::LeftButton);
        QVERIFY(!t.dialog->isVisible());
        QCOMPARE(prompts.asked().size(), 2);
        // Cancel closes with changes queued, asks nothing and sends nothing.
        QVERIFY(t.open());
        t.change();
        QVERIFY(!t.dialog->lstCommandExecuter.IsEmpty());
        QTest::mouseClick(t.dialog->cmdCancel, Qt::LeftButton);
        QVERIFY(!t.dialog->isVisible());
        QCOMPARE(prompts.asked().size(), 2);
        t.f.settle();
        QCOMPARE(t.f.server.commands(), t.sent());
    }
    // A language chosen: its words where the dialog takes them, and none
    // where its file lacks them.
    const struct {
        QByteArray file;
        QString words;
    } languages[] = {
        {"[General]\r\nChangesNotApplied=Nicht angewandt.\r\nChangesNotApplied2=Jetzt anwenden?\r\n",
         "Nicht angewandt.\r\nJetzt anwenden?"},
        {"[General]\r\nOther=1\r\n", "\r\n"},
    };
    for (const auto& language : languages) {
        prompts.clear();
        prompts.answer(Prompt::Answer::No);
        AtHand t(d);
        t.connectSockets();
        t.chooseLanguage(language.file);
        QVERIFY(t.open());
        t.change();
        QTest::mouseClick(t.dialog->cmdOK, Qt::LeftButton);
        QCOMPARE(prompts.asked().size(), 1);
        QCOMPARE(prompts.last().text, d.question == Question::English ? kFixedQuestion : language.words);
        QVERIFY(!t.dialog->isVisible());
        t.f.settle();
        QCOMPARE(t.f.server.commands(), QList<QByteArray>{});
    }
    // The connection lost under it: OK asks before it drops the changes;
    // No keeps the dialog and the changes, Yes closes.
    prompts.clear();
    AtHand t(d);
    t.connectSockets();
    QVERIFY(t.open());
    t.change();
    const QStringList queued = t.dialog->lstCommandExecuter.Keys();
    t.f.window->Connection()->UDPClient->Close();
    prompts.answer(Prompt::Answer::No).answer(Prompt::Answer::Yes);
    QTest::mouseClick(t.dialog->cmdOK, Qt::LeftButton);
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, QStringLiteral("%1 changes were not sent to the server (not connected). "
                                                 "Close and drop them?")
                                      .arg(d.change[1] ? 2 : 1));
    QCOMPARE(prompts.last().buttons, Prompt::Buttons::YesNo);
    QCOMPARE(prompts.last().defaultAnswer, std::optional<Prompt::Answer>(Prompt::Answer::No));
    QVERIFY(t.dialog->isVisible());
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), queued);
    QTest::mouseClick(t.dialog->cmdOK, Qt::LeftButton);
    QCOMPARE(prompts.asked().size(), 2);
    QVERIFY(!t.dialog->isVisible());
    QVERIFY(t.f.server.commands().isEmpty());
}

void tst_GameDialogs::autoRetrievalOnlyOnOne() {
    QFETCH(QString, name);
    const GameDialog& d = Row(name);
    PromptScript prompts; // a box nobody expects fails the row
    const struct {
        const char* what;
        QByteArray lines; // the profile's [Dialogs] section
        bool connected;
        bool adminControl;
        bool retrieves;
    } cases[] = {
        {"1", "RetrieveWhenDialog=1", true, false, true},
        {"0", "RetrieveWhenDialog=0", true, false, false},
        {"empty", "RetrieveWhenDialog=", true, false, false},
        {"yes", "RetrieveWhenDialog=yes", true, false, false},
        {"01", "RetrieveWhenDialog=01", true, false, false},
        {"quoted 1", "RetrieveWhenDialog=\" 1\"", true, false, false},
        // The settings file drops blanks around a value, as it always has.
        {"blank 1", "RetrieveWhenDialog= 1", true, false, true},
        {"missing", "Other=1", true, false, false},
        {"not connected", "RetrieveWhenDialog=1", false, false, false},
        {"admin control", "RetrieveWhenDialog=1", true, true, d.readsOverAdminControl},
    };
    for (const auto& c : cases) {
        AtHand t(d);
        // The file allows what the retrieval sends first.
        t.profile(c.lines, c.adminControl,
                  {QString::fromLatin1(d.firstRead).section(QLatin1Char(' '), 0, 0)});
        if (c.connected) t.connectSockets();
        QVERIFY(t.open());
        QVERIFY2(t.dialog->Retrieving() == c.retrieves, c.what);
        QVERIFY2(t.dialog->isEnabled() == !c.retrieves, c.what);
        if (d.startControl) QCOMPARE(t.shown(d.startControl), QString::fromLatin1(d.startText));
        t.f.settle();
        const QList<QByteArray> first = t.f.server.commands().mid(0, 1);
        QVERIFY2(first == (c.retrieves ? QList<QByteArray>{d.firstRead} : QList<QByteArray>{}),
                 qPrintable(QString::fromLatin1(c.what) + QStringLiteral(": ") +
                            QString::fromLatin1(first.value(0))));
        t.dialog->reject();
    }
}

void tst_GameDialogs::retrieveOnAnAdminControlWindow() {
    QFETCH(QString, name);
    const GameDialog& d = Row(name);
    PromptScript prompts;
    AtHand t(d);
    t.profile("RetrieveWhenDialog=0", true, {QStringLiteral("status")});
    t.connectSockets();
    QVERIFY(t.open());
    if (d.onAdminControl == OnAdminControl::Hidden) {
        QVERIFY(t.dialog->cmdGetServerInfo->isHidden());
        return;
    }
    QVERIFY(t.dialog->cmdGetServerInfo->isVisible());
    QVERIFY(t.dialog->cmdGetServerInfo->isEnabled());
    // The filter refuses the first listing with a box, and the retrieval
    // ends at it.
    prompts.answer(Prompt::Answer::Ok);
    QVERIFY(t.retrieveStepped());
    QCOMPARE(prompts.asked().size(), 1);
    QVERIFY(t.f.server.commands().isEmpty());
}

void tst_GameDialogs::saveAndLoad() {
    QFETCH(QString, name);
    const GameDialog& d = Row(name);
    PromptScript prompts;
    AtHand t(d);
    t.connectSockets();
    QVERIFY(t.open());
    if (!d.saveLoad) {
        QVERIFY(t.dialog->menuBar->isHidden());
        QVERIFY(!t.dialog->mnuSave->isEnabled() && !t.dialog->mnuLoad->isEnabled());
        // Reached some other way, the two do nothing.
        t.change();
        const QStringList queued = t.dialog->lstCommandExecuter.Keys();
        t.dialog->mnuSave_Click();
        t.dialog->mnuLoad_Click();
        QVERIFY(!QFile::exists(t.f.home.file("Profiles/Test/FormData/FormData.ini")));
        QCOMPARE(t.dialog->lstCommandExecuter.Keys(), queued);
        QVERIFY(prompts.asked().isEmpty());
        return;
    }
    QVERIFY(t.dialog->menuBar->isVisible());
    QStringList controls, before;
    for (const char* c : d.change) {
        if (!c) continue;
        controls << QString::fromLatin1(c).section(QLatin1Char('+'), 0, 0);
        before << t.shown(controls.last());
    }
    t.change();
    QStringList changed;
    for (const QString& c : controls)
        changed << t.shown(c);
    QVERIFY(changed != before);
    QDir().mkpath(t.f.home.file("Profiles/Test/FormData"));
    prompts.answer(Prompt::Answer::Yes);
    t.dialog->mnuSave->trigger();
    QCOMPARE(prompts.asked().size(), 1);
    QVERIFY(t.f.home.read("Profiles/Test/FormData/FormData.ini").contains("[" + name.toLatin1() + "]"));
    // A dialog opened afresh shows its own values until Load.
    t.dialog->reject();
    QVERIFY(t.open());
    for (int i = 0; i < controls.size(); ++i)
        QCOMPARE(t.shown(controls[i]), before[i]);
    t.dialog->mnuLoad->trigger();
    QCOMPARE(prompts.asked().size(), 1);
    const QStringList queued = t.dialog->lstCommandExecuter.Keys();
    for (int i = 0; i < controls.size(); ++i) {
        QCOMPARE(t.shown(controls[i]), changed[i]);
        const QByteArray key = QByteArray(d.sent[i]).split(' ').value(0);
        QVERIFY2(queued.contains(QString::fromLatin1(key)), key.constData());
    }
    // What was loaded goes out on Apply, as a change by hand would.
    t.f.stepWaits();
    QTest::mouseClick(t.dialog->cmdApply, Qt::LeftButton);
    QVERIFY(t.applyStepped());
    t.f.settle();
    QList<QByteArray> commands = t.f.server.commands(), sent = t.sent();
    std::sort(commands.begin(), commands.end());
    std::sort(sent.begin(), sent.end());
    QCOMPARE(commands, sent);
}

void tst_GameDialogs::sendTableIsTheGoldenOne_data() {
    QTest::addColumn<QString>("name");
    for (const DialogRows::Dialog& d : GoldenDialogs::kDialogs)
        if (d.send) QTest::newRow(d.name) << QString::fromLatin1(d.name);
}

void tst_GameDialogs::sendTableIsTheGoldenOne() {
    using namespace ServerVariables;
    QFETCH(QString, name);
    const DialogRows::Dialog& d = RowDialog(name);
    const DialogRows::SendTable golden = d.send();
    RowFixture t(d);
    QVERIFY(t.openRegistered(d.name));
    const Descriptor& table = t.dialog->descriptor;
    QSet<QString> keys;
    QMap<Kind, int> kinds;
    for (const Setting& s : table.settings) {
        if (golden.noTwins) QVERIFY2(!s.twin, s.control);
        if (!s.key) continue;
        keys.insert(QLatin1String(s.key));
        ++kinds[s.kind];
        if (!golden.queueByKind) continue;
        // Every change by the user queues, by the control's kind.
        const QueueOn byKind = s.kind == Kind::CheckBox     ? QueueOn::Click
                               : s.kind == Kind::RadioGroup ? QueueOn::OptionClick
                               : s.kind == Kind::Slider     ? QueueOn::SliderMove
                                                            : QueueOn::KeyStroke;
        QVERIFY2(s.queueOn == golden.queueOn.value(QLatin1String(s.control), byKind), s.control);
    }
    if (golden.keys >= 0) QCOMPARE(int(keys.size()), golden.keys);
    if (golden.settings >= 0) QCOMPARE(int(table.settings.size()), golden.settings);
    for (auto it = golden.kinds.begin(); it != golden.kinds.end(); ++it)
        QVERIFY2(kinds.value(it.key()) == it.value(), qPrintable(QString::number(kinds.value(it.key()))));
    QSet<QString> covered;
    for (const DialogRows::SendRow& g : golden.rows) {
        const Setting* row = FindSetting(table, g.key);
        QVERIFY2(row, qPrintable(g.key));
        QCOMPARE(QLatin1String(row->control), g.control);
        const QString game = g.game.isEmpty() ? QString::fromLatin1(d.game) : g.game;
        const std::optional<Command> c = BuildCommand(*row, g.value, game);
        QVERIFY2(c, qPrintable(g.command));
        QCOMPARE(c->text, g.command);
        QVERIFY2((c->route == Route::SendFunction) == g.announced, qPrintable(g.command));
        QCOMPARE(c->announcement, g.announcement);
        covered.insert(g.key);
    }
    QCOMPARE(covered, keys);
    for (const auto& [key, number] : golden.silent) {
        const Setting* row = FindSetting(table, key);
        QVERIFY2(row && !BuildCommand(*row, {.text = {}, .number = number}, QString::fromLatin1(d.game)),
                 qPrintable(key));
    }
    for (const QString& name : golden.notKeys)
        QVERIFY2(!FindSetting(table, name), qPrintable(name));
}

void tst_GameDialogs::retrievalFillsEveryControl_data() {
    AddItemRows(&DialogRows::Dialog::fills);
}

void tst_GameDialogs::retrievalFillsEveryControl() {
    QFETCH(QString, name);
    QFETCH(int, index);
    const DialogRows::Dialog& d = RowDialog(name);
    const DialogRows::Fill fill = d.fills()[index];
    const bool realTime = QLatin1String(QTest::currentDataTag()) == QLatin1String(kRealTimeFill);
    PromptScript prompts; // a box nobody expects fails the row
    RowFixture t(d, fill.game);
    // The other rows run on the stepped clock, a late answer as late in
    // ticks, and read the same pace there.
    if (!realTime) t.f.stepWaits();
    fill.script(t.f.server);
    QVERIFY(t.openRegistered(d.name));
    // Every control shows something else first, where the row says so.
    if (fill.otherFirst)
        for (const QString& p : fill.shown)
            t.showOtherThan(qPrintable(p.section(QLatin1Char('='), 0, 0)), p.section(QLatin1Char('='), 1));
    for (const QString& change : fill.typed) {
        QLineEdit* box = t.dialog->ControlAs<QLineEdit>(change.section(QLatin1Char('+'), 0, 0));
        QVERIFY2(box, qPrintable(change));
        t.bringUp(box);
        box->setFocus();
        box->end(false);
        QTest::keyClicks(box, change.section(QLatin1Char('+'), 1));
    }
    for (const QString& box : fill.clicks)
        t.dialog->ControlAs<QCheckBox>(box)->click();
    for (const QString& key : fill.queue)
        t.dialog->QueueSettingChange(key);
    t.f.window->Features().txtConsole->setPlainText(QStringLiteral("before"));
    QList<int> progress;
    connect(t.dialog->pbGetServerInfo, &QProgressBar::valueChanged, [&](int v) { progress << v; });
    const qint64 started = t.f.server.now();
    QTest::mouseClick(t.dialog->cmdGetServerInfo, Qt::LeftButton);
    QVERIFY(t.dialog->Retrieving());
    QVERIFY(!t.dialog->isEnabled());
    QCOMPARE(t.dialog->pbGetServerInfo->maximum(), fill.steps);
    QVERIFY(t.dialog->pbGetServerInfo->isVisible());
    QVERIFY(t.dialog->lblGetServerInfo->isVisible());
    for (QPushButton* b :
         {t.dialog->cmdGetServerInfo, t.dialog->cmdOK, t.dialog->cmdCancel, t.dialog->cmdApply})
        QVERIFY2(!b->isVisible(), qPrintable(b->objectName()));
    if (realTime)
        QVERIFY(t.waitRetrieved());
    else
        QVERIFY(t.stepRetrieval());
    const qint64 took = t.f.server.now() - started;

    QCOMPARE(t.f.server.commands(), fill.commands);
    // One send every two steps, measured from the click: lateness only adds up.
    const QList<qint64> at = t.f.server.arrivals();
    for (int i = 0; i < at.size(); ++i)
        QVERIFY2(at[i] - started >= i * fill.floor && at[i] - started < i * 1000 + fill.slack,
                 qPrintable(QString::number(at[i] - started)));
    if (fill.took)
        QVERIFY2(took >= fill.took->first && took < fill.took->second, qPrintable(QString::number(took)));
    for (const QString& p : fill.shown)
        QCOMPARE(t.pair(p.section(QLatin1Char('='), 0, 0)), p);
    QCOMPARE(t.dialog->lblDialogState->text(), fill.state);
    QList<int> steps;
    for (int i = 1; i <= fill.steps; ++i)
        steps << i;
    QCOMPARE(progress, steps << 0);
    QVERIFY(!t.dialog->pbGetServerInfo->isVisible());
    QVERIFY(!t.dialog->lblGetServerInfo->isVisible());
    for (QPushButton* b :
         {t.dialog->cmdGetServerInfo, t.dialog->cmdOK, t.dialog->cmdCancel, t.dialog->cmdApply})
        QVERIFY2(b->isVisible(), qPrintable(b->objectName()));
    QVERIFY(t.dialog->isEnabled());
    // The console keeps what it showed: the retrieval reads on its own channel.
    QCOMPARE(t.f.window->Features().txtConsole->toPlainText(), QStringLiteral("before"));
    // The admin's own changes stay queued; nothing of the retrieval joins them.
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), fill.queued);
    if (fill.buffer) QCOMPARE(t.replies(), *fill.buffer);
    QVERIFY2(t.replies().startsWith(fill.bufferStarts), qPrintable(t.replies().left(80)));
    for (const QString& part : fill.bufferHas)
        QVERIFY2(t.replies().contains(part), qPrintable(part));
    for (const auto& [part, count] : fill.bufferCounts)
        QCOMPARE(t.replies().count(part), count);
    qsizetype from = 0;
    for (const QString& part : fill.bufferInOrder) {
        from = t.replies().indexOf(part, from);
        QVERIFY2(from >= 0, qPrintable(part));
    }
    if (fill.cod7Form)
        for (const FakeGameServer::Received& r : t.f.server.received())
            QVERIFY2(r.cod7Form, r.command.constData());
    if (fill.queued.isEmpty()) return;
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->cmdApply->isEnabled(); }, 1000));
    if (fill.thenApplied.isEmpty()) return;
    // A key queued before the retrieval sends what the server gave.
    t.f.server.clearReceived();
    QVERIFY(t.applyStepped());
    QVERIFY(t.dialog->isEnabled());
    t.f.settle();
    QCOMPARE(t.f.server.commands(), fill.thenApplied);
}

void tst_GameDialogs::retrievalCases_data() {
    AddItemRows(&DialogRows::Dialog::cases);
}

void tst_GameDialogs::retrievalCases() {
    QFETCH(QString, name);
    QFETCH(int, index);
    const DialogRows::Dialog& d = RowDialog(name);
    const DialogRows::RetrievalCase c = d.cases()[index];
    PromptScript prompts; // a box nobody expects fails the row
    RowFixture t(d);
    // Against the server when the row says what it answers; else each
    // step's reply put into the buffer as if it had come in time.
    const bool againstTheServer = c.script || !c.answers.isEmpty();
    if (c.script) d.script(t.f.server);
    for (const DialogRows::Answer& a : c.answers) {
        QList<FakeGameServer::Reply> replies = a.replies;
        for (int i = 0; i + 1 < a.edits.size(); i += 2) {
            QVERIFY2(replies.value(0).text.contains(a.edits[i]), a.edits[i].constData());
            replies[0].text.replace(a.edits[i], a.edits[i + 1]);
        }
        t.f.server.on(a.command, replies);
    }
    QVERIFY(t.openRegistered(d.name));
    for (const QString& b : c.before)
        t.show(b.section(QLatin1Char('='), 0, 0), b.section(QLatin1Char('='), 1));
    if (againstTheServer)
        QVERIFY(t.retrieveStepped());
    else
        t.runSteps(c.feed);
    QVERIFY(!t.dialog->Retrieving());
    QCOMPARE(t.dialog->pbGetServerInfo->value(), 0);
    if (c.commands) QCOMPARE(t.f.server.commands(), *c.commands);
    for (const QString& e : c.expect)
        QCOMPARE(t.pair(e.section(QLatin1Char('='), 0, 0)), e);
    const QStringList notRead = t.dialog->NotRead();
    for (const QString& n : c.named)
        QVERIFY2(notRead.contains(n), qPrintable(n + QStringLiteral(" in ") + notRead.join(", ")));
    for (const QString& n : c.notNamed)
        QVERIFY2(!notRead.contains(n), qPrintable(n + QStringLiteral(" in ") + notRead.join(", ")));
    if (c.namesExactly)
        for (const QString& e : c.expect) {
            // The control's own reading, or its twin's (the box that shows
            // the same key).
            const QString control = e.section(QLatin1Char('='), 0, 0);
            const ServerVariables::Setting* setting =
                ServerVariables::FindControl(t.dialog->descriptor, control);
            const ServerVariables::Retrieval* row = nullptr;
            for (const ServerVariables::Retrieval& r : t.dialog->descriptor.retrieval) {
                const ServerVariables::Setting* of =
                    ServerVariables::FindControl(t.dialog->descriptor, r.control);
                if (control == QLatin1String(r.control) ||
                    (!row && setting && setting->key && of && of->key && QByteArray(of->key) == setting->key))
                    row = &r;
            }
            QVERIFY2(row, qPrintable(e));
            const QString read = QLatin1String(row->name);
            QVERIFY2(notRead.contains(read) == c.named.contains(read), qPrintable(read));
        }
    const QString state = t.dialog->lblDialogState->text();
    if (c.state) QCOMPARE(state, *c.state);
    QVERIFY2(state.startsWith(c.stateStarts), qPrintable(state));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    QVERIFY(t.dialog->isEnabled());
    if (againstTheServer) {
        QVERIFY(!t.dialog->pbGetServerInfo->isVisible());
        // The retrieval reads on its own channel: the console holds nothing
        // of it but, for a silent server, the window's one line on the silence.
        QStringList lines = t.f.window->Features().txtConsole->toPlainText().split('\n', Qt::SkipEmptyParts);
        lines.removeIf([](const QString& l) { return l.startsWith("No answer from the server since "); });
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join('\n')));
    }
}

void tst_GameDialogs::applySendsTheChangesPaced_data() {
    AddItemRows(&DialogRows::Dialog::applies);
}

void tst_GameDialogs::applySendsTheChangesPaced() {
    QFETCH(QString, name);
    QFETCH(int, index);
    const DialogRows::Dialog& d = RowDialog(name);
    const DialogRows::Apply a = d.applies()[index];
    const bool realTime = QLatin1String(QTest::currentDataTag()) == QLatin1String(kRealTimeApply);
    PromptScript prompts; // a box nobody expects fails the row
    RowFixture t(d);
    t.f.setPreference("Messages", "IngameMess", a.announce ? "0" : "1");
    QVERIFY(t.openRegistered(d.name));
    QVERIFY(!t.dialog->cmdApply->isEnabled());
    QStringList changed;
    for (const QString& change : a.changes) {
        const QString control = change.section(QRegularExpression(QStringLiteral("[+:]")), 0, 0),
                      keys = change.section(QLatin1Char('+'), 1);
        QWidget* w = t.dialog->Control(control);
        QVERIFY2(w, qPrintable(control));
        if (!changed.contains(control)) changed << control;
        t.bringUp(w);
        if (change.endsWith(QLatin1String(":Left"))) {
            // An arrow key moves over the text and changes nothing.
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Left);
        } else if (!keys.isEmpty()) {
            auto* e = qobject_cast<QLineEdit*>(w);
            QVERIFY2(e, qPrintable(control));
            e->setFocus();
            e->end(false);
            QTest::keyClicks(e, keys);
        } else if (qobject_cast<QSlider*>(w)) {
            // The keyboard moves the slider as the mouse does.
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Right);
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // A paste changes a box as typing does.
            QApplication::clipboard()->setText(QStringLiteral("7"));
            e->setFocus();
            e->selectAll();
            QTest::keySequence(e, QKeySequence::Paste);
            QCOMPARE(e->text(), QStringLiteral("7"));
        } else {
            // On its tick mark: the box spans the page, its caption does not.
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
        }
    }
    // Each key once, in the order first changed.
    QCOMPARE(t.dialog->lstCommandExecuter.Count(), int(changed.size()));
    if (!a.queued.isEmpty()) QCOMPARE(t.dialog->lstCommandExecuter.Keys(), a.queued);
    // What the program writes afterwards is what goes when the key's turn comes.
    for (const QString& w : a.written)
        t.show(w.section(QLatin1Char('='), 0, 0), w.section(QLatin1Char('='), 1));
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->cmdApply->isEnabled(); }, 1000));
    if (!realTime) t.f.stepWaits();
    const qint64 clicked = t.f.server.now();
    QTest::mouseClick(t.dialog->cmdApply, Qt::LeftButton);
    QVERIFY(!t.dialog->isEnabled());
    if (realTime)
        QVERIFY(QTest::qWaitFor([&] { return t.dialog->isEnabled() && !t.dialog->Sending(); }, 15000));
    else
        QVERIFY(t.stepRun());
    const qint64 back = t.f.server.now() - clicked;
    QVERIFY(t.f.server.waitForDatagrams(int(a.expected.size()), 5000));
    QCOMPARE(t.f.server.commands(), a.expected);
    const QList<qint64> at = t.f.server.arrivals();
    for (int i = 1; i < at.size(); ++i) {
        const qint64 gap = t.f.server.gap(i - 1, i);
        QVERIFY2(gap >= a.minGap && (!a.maxGap || gap < a.maxGap), qPrintable(QString::number(gap)));
    }
    if (a.firstWithin)
        QVERIFY2(at[0] - clicked < a.firstWithin, qPrintable(QString::number(at[0] - clicked)));
    // From the click: lateness only adds up.
    for (int i = 0; a.slack && i < at.size(); ++i)
        QVERIFY2(at[i] - clicked >= i * a.minGap && at[i] - clicked < i * 1000 + a.slack,
                 qPrintable(QString::number(at[i] - clicked)));
    if (a.back)
        QVERIFY2(back >= a.back->first && (!a.back->second || back < a.back->second),
                 qPrintable(QString::number(back)));
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->isEnabled(); }, 5000));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    QVERIFY(!t.dialog->cmdApply->isEnabled());
    // The connection watch's next look leaves Apply off, and nothing more goes.
    t.watch();
    QVERIFY(!t.dialog->cmdApply->isEnabled());
    QCOMPARE(t.f.server.commands(), a.expected);
}

void tst_GameDialogs::everyRowSendsItsKeyAndValue_data() {
    QTest::addColumn<QString>("name");
    for (const DialogRows::Dialog& d : GoldenDialogs::kDialogs)
        if (d.everyKey) QTest::newRow(d.name) << QString::fromLatin1(d.name);
}

void tst_GameDialogs::everyRowSendsItsKeyAndValue() {
    QFETCH(QString, name);
    const DialogRows::Dialog& d = RowDialog(name);
    const DialogRows::EveryKey e = d.everyKey();
    PromptScript prompts; // a box nobody expects fails the row
    RowFixture t(d);
    QVERIFY(t.openRegistered(d.name));
    QCOMPARE(t.dialog->objectName(), name);
    QCOMPARE(t.dialog->windowTitle(), e.caption);
    if (e.heading) QCOMPARE(t.dialog->lblWindowTitle->text(), *e.heading);
    if (!e.tabControl.isEmpty()) QCOMPARE(t.dialog->tc1->objectName(), e.tabControl);
    QStringList tabs, pages, named = e.pages;
    for (int i = 0; i < t.dialog->tc1->count(); ++i) {
        tabs << t.dialog->tc1->tabText(i);
        pages << t.dialog->tc1->widget(i)->objectName();
        if (e.pages.isEmpty()) named << QStringLiteral("TabControlPage%1").arg(i + 1);
    }
    QCOMPARE(tabs, e.tabs);
    QCOMPARE(pages, named);
    if (e.steps) QCOMPARE(t.dialog->pbGetServerInfo->maximum(), e.steps);
    // The rows are every key of the dialog's table, once.
    QStringList keys, golden;
    for (const ServerVariables::Setting& s : t.dialog->descriptor.settings)
        if (s.key) keys << QLatin1String(s.key);
    for (const DialogRows::KeyValue& row : e.rows)
        golden << row.key;
    keys.sort();
    golden.sort();
    QCOMPARE(keys, golden);

    // Each row with its value, each key sent at once by its name.
    QList<QByteArray> expected;
    QList<int> perPage(t.dialog->tc1->count());
    for (const DialogRows::KeyValue& row : e.rows) {
        QWidget* control = t.dialog->Control(row.control);
        QVERIFY2(control, qPrintable(row.control));
        for (int p = 0; p < t.dialog->tc1->count(); ++p)
            if (t.dialog->tc1->widget(p)->isAncestorOf(control)) ++perPage[p];
        if (row.page >= 0)
            QVERIFY2(t.dialog->tc1->widget(row.page)->isAncestorOf(control), qPrintable(row.control));
        if (!row.label.isEmpty()) {
            auto* box = qobject_cast<QLineEdit*>(control);
            QVERIFY2(box, qPrintable(row.control));
            auto* label = t.dialog->findChild<QLabel*>(row.label);
            QVERIFY2(label, qPrintable(row.label));
            if (!row.caption.isEmpty()) QCOMPARE(label->text(), row.caption);
            box->setText(row.value);
        } else {
            auto* box = qobject_cast<QCheckBox*>(control);
            QVERIFY2(box, qPrintable(row.control));
            if (!row.caption.isEmpty()) QCOMPARE(box->text(), row.caption);
            box->setChecked(row.value == QLatin1String("1"));
        }
        t.dialog->SendQueuedSetting(row.key);
        expected << (row.key + QLatin1Char(' ') + row.value).toLatin1();
    }
    if (!e.perPage.isEmpty()) QCOMPARE(perPage, e.perPage);
    // Sent at once, they leave as the server's queue lets them.
    QVERIFY(t.f.settle());
    QVERIFY(t.f.server.waitForDatagrams(int(expected.size()), 8000));
    QCOMPARE(t.f.server.commands(), expected);
    if (e.cod7Form)
        for (const FakeGameServer::Received& r : t.f.server.received())
            QVERIFY2(r.rcon && r.cod7Form, r.command.constData());
    for (const QByteArray& sent : e.sentHas)
        QVERIFY2(expected.contains(sent), sent.constData());
    for (const QByteArray& sent : e.sentLacks)
        QVERIFY2(!expected.contains(sent), sent.constData());
    // A name that is no key sends nothing; nothing was queued by this.
    for (const QString& stranger : e.strangers)
        t.dialog->SendQueuedSetting(stranger);
    QVERIFY(t.f.settle());
    QCOMPARE(t.f.server.commands().size(), expected.size());
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

void tst_GameDialogs::typedAndClickedChangesSendWhatTheControlShows_data() {
    AddItemRows(&DialogRows::Dialog::oneChanges);
}

void tst_GameDialogs::typedAndClickedChangesSendWhatTheControlShows() {
    QFETCH(QString, name);
    QFETCH(int, index);
    const DialogRows::Dialog& d = RowDialog(name);
    const DialogRows::OneChange c = d.oneChanges()[index];
    PromptScript prompts; // a box nobody expects fails the row
    RowFixture t(d);
    QVERIFY(t.openRegistered(d.name));
    const QByteArray control = c.control.toLatin1();
    QWidget* w = t.dialog->Control(c.control);
    QVERIFY2(w, control.constData());
    t.bringUp(w);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // A key that changes nothing queues too; Apply stays off.
        QTest::keyClick(edit, Qt::Key_End);
        if (!c.typed.isNull()) {
            while (!edit->text().isEmpty())
                QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, c.typed);
        }
    } else {
        for (int i = 0; i < c.clicks; ++i)
            t.clickBox(control.constData());
    }
    const QString key = QString::fromLatin1(c.sent.split(' ').first());
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{key});
    if (c.sent.endsWith(' ')) {
        // The control holds what it held: no change, Apply stays off,
        // nothing goes and OK closes without asking.
        t.nothingToApply();
        QVERIFY(t.f.server.commands().isEmpty());
        return;
    }
    QVERIFY(t.dialog->cmdApply->isEnabled());
    QVERIFY(t.applyStepped());
    QVERIFY(t.dialog->isEnabled());
    t.f.settle();
    if (!c.sent.contains(' ')) {
        // A box without a number sends nothing: its key waits, the box is red.
        QVERIFY(t.f.server.commands().isEmpty());
        QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{key});
        QCOMPARE(t.edit(control.constData())->palette().color(QPalette::Base), QColor(192, 0, 0));
        QVERIFY(t.dialog->lblDialogState->text().startsWith(QLatin1String("Not a number: ")));
        return;
    }
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{c.sent});
}

QTEST_MAIN(tst_GameDialogs)
#include "tst_GameDialogs.moc"
