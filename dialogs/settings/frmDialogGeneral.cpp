/*
 * Describes the general settings dialog in constant tables and adds the behaviour that the tables
 * cannot hold. Pages, settings, retrieval steps and the ranked view meet in kGeneralDialog, which
 * the constructor hands to the base class. The tables refer to one another by control name, page
 * name and position, so a rename or a reordering in one has to be followed in the others. The
 * constructor then connects five buttons that send at once through RunDirect and finally calls
 * Form_Load. ApplyGameLayout cuts the vote and time-out controls down to what the game has.
 */
#include "dialogs/settings/frmDialogGeneral.h"

#include "core/Games.h"
#include "core/modMultiLanguage.h"
#include "dialogs/engine/WindowSends.h"
#include "platform/Prompt.h"
#include "server/connection/model/ServerConnection.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

using namespace ServerVariables;

namespace {

// ---- Pages -----------------------------------------------------------------------

constexpr ServerVariables::Page kPages[] = {
    {.name = "TabControlPage1", .caption = "General"},
    {.name = "TabControlPage2", .caption = "Advanced"},
    {.name = "TabControlPage3", .caption = "Voting"},
    {.name = "TabControlPage4", .caption = "Match Time-out"},
};
// Positions in kPages counted from zero: General 0, Advanced 1, Voting 2, Match Time-out 3. A page
// inserted before these two shifts both numbers, and the wrong tab would then be hidden.
constexpr int kVotingTab = 2;
constexpr int kMatchTimeOutTab = 3;

// ---- Settings ------------------------------------------------------------------------

// Old games call the rcon password variable one word; the query names the
// two-word variable only for a game known to have it.
bool OneWordRconPassword(const Games::Game& game) {
    // The comparison heeds case and takes a null variable name as unequal, so a game without one
    // gets neither this spelling nor the two-word one.
    return qstrcmp(game.passwordVariable, "rconpassword") == 0;
}
bool TwoWordRconPassword(const Games::Game& game) {
    // Not being connected is recognised by the address of the one NotConnected record, not by its
    // contents; a copy of that record would not be caught here.
    return &game != &Games::NotConnected() && qstrcmp(game.passwordVariable, "rcon_password") == 0;
}
// Stands in for the row's .lead, "rcon_password ", in one-word games. The blank at the end belongs
// to the text, since the value follows it directly.
constexpr PerGame kRconLead[] = {{.games = OneWordRconPassword, .text = "rconpassword "}};
// Used twice: by the query step that asks for the variable and by the row that looks for the
// answer. Both must use the same spelling, or the reply would not be matched to txtRconPassword.
constexpr PerGame kRconQuery[] = {{.games = TwoWordRconPassword, .text = "rcon_Password"}};

// These four repeat the .name values of kPages and have to match them letter for letter; a row is
// put on its page by this text, not by the tab's position.
constexpr const char* kGeneral = "TabControlPage1";
constexpr const char* kAdvanced = "TabControlPage2";
constexpr const char* kVoting = "TabControlPage3";
constexpr const char* kTimeOut = "TabControlPage4";

// Short form for a plain text row: what is not passed keeps the default of Setting. Rows that need
// more, such as .secret, .labelName, .sameLine or a special .lead, are written out in full. In
// `read`, .step is the position of a Parse in kSteps counted from zero: sv_hostname has 7, the
// Parse right after the Query at 6.
constexpr Setting text(const char* page, const char* control, const char* label, const char* key, Read read) {
    return {.page = page, .control = control, .kind = Kind::Text, .label = label, .key = key, .read = read};
}

// The retrieval names most variables in small letters (`.name`), as the
// line of what it did not read has always shown them; the listing is
// searched without regard to case either way.
constexpr Setting kSettings[] = {
    // General
    text(kGeneral, "txtServername", "Server Name:", "sv_hostname",
         {.step = 7, .at = 36, .source = Source::Query}),
    text(kGeneral, "txtSlots", "Number of slots (1-64):", "sv_maxclients", {.step = 1}),
    text(kGeneral, "txtMinPing", "Min. Ping:", "sv_minPing", {.step = 1, .name = "sv_minping"}),
    text(kGeneral, "txtMaxPing", "Max. Ping:", "sv_maxPing", {.step = 1, .name = "sv_maxping"}),
    text(kGeneral, "txtMaxRate", "Max. Rate:", "sv_maxRate", {.step = 1, .name = "sv_maxrate"}),
    text(kGeneral, "txtMotd", "Motd:", "scr_motd", {.step = 5, .at = 35, .source = Source::Query}),
    {.page = kGeneral,
     .control = "txtServerPassword",
     .label = "Server Password:",
     .secret = true,
     .read = {.step = 3, .at = 17, .name = "g_password"}},
    {.page = kGeneral,
     .control = "cmdServerPassword",
     .kind = Kind::Button,
     .label = "Set",
     .sameLine = true},
    {.page = kGeneral,
     .control = "cmdRemoveServerPassword",
     .kind = Kind::Button,
     .label = "Remove",
     .sameLine = true},
    {.page = kGeneral,
     .control = "txtRconPassword",
     .label = "Rcon Password:",
     .key = "rconpassword",
     .lead = "rcon_password ",
     .leadByGame = kRconLead,
     .secret = true,
     .changesRconPassword = true,
     .read =
         {.step = 9, .at = 37, .source = Source::Query, .name = "rconPassword", .nameByGame = kRconQuery}},
    {.page = kGeneral, .control = "lineGeneral", .kind = Kind::Line},
    {.page = kGeneral,
     .control = "txtReconnectLimit",
     .label = "Reconnect Limit:",
     .labelName = "lblReconnectLimitExplain",
     .key = "sv_reconnectlimit",
     .read = {.step = 1, .at = 9}},
    text(kGeneral, "txtFloodProtect", "Flood Protect:", "sv_floodProtect",
         {.step = 1, .at = 8, .name = "sv_floodprotect"}),
    announced(kGeneral, "ckAllowDownload", "Allow Download", "sv_allowDownload",
              {.step = 1, .name = "sv_allowdownload"}, "Allow Download ENABLED", "Allow Download DISABLED"),
    announced(kGeneral, "ckAllowAnonymous", "Allow Anonymous", "sv_allowAnonymous",
              {.step = 1, .name = "sv_allowanonymous"}, "Allow Anonymous set to YES",
              "Allow Anonymous set to NO"),
    announced(kGeneral, "ckPure", "Pure", "sv_pure", {.step = 1}, "Pure set to YES", "Pure set to NO"),
    announced(kGeneral, "ckDeadChat", "Allow Dead People Chat", "g_deadChat",
              {.step = 3, .at = 18, .name = "g_deadchat"}, "Dead people chat set to ON",
              "Dead people chat set to OFF"),
    {.page = kGeneral,
     .control = "ckConsoleChat",
     .kind = Kind::CheckBox,
     .label = "Disable Clientconsole",
     .queueOn = QueueOn::Click,
     .key = "sv_disableClientConsole",
     .form = Form::ZeroOne,
     .read = {.step = 1, .name = "sv_disableclientconsole"}},

    // Advanced
    {.page = kAdvanced, .control = "lblPSExplain", .kind = Kind::Heading, .label = "Private slots"},
    {.page = kAdvanced,
     .control = "txtPvtSlotNumber",
     .label = "Number of private slots:",
     .labelName = "lblPSSlotsExplain",
     .key = "sv_privateClients",
     .read = {.step = 1, .name = "sv_privateclients"}},
    {.page = kAdvanced,
     .control = "txtPvtSlotPass",
     .label = "Password:",
     .secret = true,
     .read = {.step = 1, .at = 11, .name = "sv_privatepassword"}},
    {.page = kAdvanced, .control = "cmdPrivatePass", .kind = Kind::Button, .label = "Set", .sameLine = true},
    {.page = kAdvanced,
     .control = "cmdPrivatePassRemove",
     .kind = Kind::Button,
     .label = "Remove",
     .sameLine = true},
    {.page = kAdvanced, .control = "lblTeamNameExplain", .kind = Kind::Heading, .label = "Teamname change"},
    text(kAdvanced, "txtTeamNameAllies", "Allies:", "g_teamname_allies", {.step = 3, .at = 19}),
    text(kAdvanced, "txtTeamNameAxis", "Axis:", "g_teamname_axis", {.step = 3, .at = 20}),
    {.page = kAdvanced, .control = "lblWWWExplain", .kind = Kind::Heading, .label = "WWW Download"},
    {.page = kAdvanced,
     .control = "ckWWWDownload",
     .kind = Kind::CheckBox,
     .label = "WWW download",
     .queueOn = QueueOn::Click,
     .key = "sv_wwwDownload",
     .form = Form::Value,
     .read = {.step = 1, .name = "sv_wwwdownload"}},
    {.page = kAdvanced,
     .control = "ckWWWDlDisconnected",
     .kind = Kind::CheckBox,
     .label = "WWW Download disconnected",
     .queueOn = QueueOn::Click,
     .key = "sv_wwwDlDisconnected",
     .form = Form::Value,
     .read = {.step = 1, .name = "sv_wwwdldisconnected"}},
    {.page = kAdvanced,
     .control = "txtWWWBaseURL",
     .label = "WWW base URL:",
     .queueOn = QueueOn::TextChange,
     .key = "sv_wwwBaseURL",
     .read = {.step = 1, .name = "sv_wwwbaseurl"}},
    {.page = kAdvanced, .control = "lblKillserverExplain", .kind = Kind::Heading, .label = "Kill Server"},
    {.page = kAdvanced, .control = "cmdKillserver", .kind = Kind::Button, .label = "Kill server"},

    // Voting
    announced(kVoting, "ckAllowVote", "Allow voting", "g_allowvote", {.step = 3}, "Vote set to ON",
              "Vote set to OFF"),
    {.page = kVoting, .control = "Line5", .kind = Kind::Line},
    announced(kVoting, "ckVoteGandM", "Vote gametype and map", "g_allowvotetypemap", {.step = 3},
              "Vote Gametype and map set to ON", "Vote Gametype and map set to OFF"),
    announced(kVoting, "ckVoteG", "Vote gametype", "g_allowvotegametype", {.step = 3},
              "Vote Gametype set to ON", "Vote Gametype set to OFF"),
    announced(kVoting, "ckVoteNext", "Vote next map", "g_allowvotemaprotate", {.step = 3},
              "Vote Next map set to ON", "Vote Next map set to OFF"),
    announced(kVoting, "ckVoteMap", "Vote map", "g_allowvotemap", {.step = 3}, "Vote Map set to ON",
              "Vote Map set to OFF"),
    announced(kVoting, "ckVoteRestart", "Vote map restart", "g_allowvotemaprestart", {.step = 3},
              "Vote Map restart set to ON", "Vote Map restart set to OFF"),
    announced(kVoting, "ckVoteNKick", "Vote name kick", "g_allowvotekick", {.step = 3, .at = 23},
              "Vote Kick set to ON", "Vote Kick set to OFF"),
    announced(kVoting, "ckVoteCKick", "Vote clientnumber kick", "g_allowvoteclientkick",
              {.step = 3, .at = 24}, "Vote Kick client set to ON", "Vote Kick client set to OFF"),
    announced(kVoting, "ckVoteNBan", "Vote name ban", "g_allowvotetempbanuser", {.step = 3},
              "Vote Tempban User set to ON", "Vote Tempban User set to OFF"),
    announced(kVoting, "ckVoteCBan", "Vote clientnumber ban", "g_allowvotetempbanclient", {.step = 3},
              "Vote Tempban client set to ON", "Vote Tempban client set to OFF"),
    announced(kVoting, "ckVoteKillcam", "Vote killcam", "g_allowVoteKillCam",
              {.step = 3, .at = 25, .name = "g_allowvotekillcam"}, "Vote Killcam set to ON",
              "Vote Killcam set to OFF"),

    // Match Time-out
    {.page = kTimeOut, .control = "lblMatchTimeOut", .kind = Kind::Heading, .label = "Match Time-out"},
    text(kTimeOut, "txtNumberTimeOut", "Number of Time-outs per team:", "g_timeoutsAllowed",
         {.step = 3, .name = "g_timeoutsallowed"}),
    text(kTimeOut, "txtLenghtTimeOut", "Lenght of Time-outs:", "g_timeoutLength",
         {.step = 3, .name = "g_timeoutlength"}),
    text(kTimeOut, "txtTimeBetweenTimeOut", "Time between two Time-outs:", "g_timeoutRecovery",
         {.step = 3, .name = "g_timeoutrecovery"}),
    text(kTimeOut, "txtAmoutTimeOut", "Total Team Amount:", "g_timeoutBank",
         {.step = 3, .name = "g_timeoutbank"}),
};

// The vote boxes a game without per-type votes hides, with their line.
constexpr const char* kVoteTypes[] = {"Line5",      "ckVoteGandM",   "ckVoteG",      "ckVoteNext",
                                      "ckVoteMap",  "ckVoteRestart", "ckVoteNKick",  "ckVoteCKick",
                                      "ckVoteNBan", "ckVoteCBan",    "ckVoteKillcam"};

// What a ranked server lets an admin change, shown again after everything
// else is hidden.
constexpr const char* kRankedControls[] = {"cmdOK",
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
                                           "txtPvtSlotNumber"};
// No control of the voting page is in kRankedControls, so its tab would open on an empty page. The
// advanced page stays for the number of private slots.
constexpr int kRankedHiddenTabs[] = {kVotingTab};
// Labels are listed beside their boxes because both are hidden first; a box entered alone would
// come back without its caption. The server password and the private slot password are not in the
// list and so stay hidden.
constexpr ReducedView kRankedView{.shown = kRankedControls, .hiddenTabs = kRankedHiddenTabs};

// ---- Retrieval -------------------------------------------------------------------------

constexpr Step kSteps[] = {
    {.action = Action::List, .text = "sv"},
    {.action = Action::Parse},
    {.action = Action::List, .text = "g_"},
    {.action = Action::Parse},
    {.action = Action::Query, .text = "scr_motd"},
    {.action = Action::Parse},
    {.action = Action::Query, .text = "sv_hostname"},
    {.action = Action::Parse},
    {.action = Action::Query, .text = "rconPassword", .byGame = kRconQuery},
    {.action = Action::Parse},
};

// Ties the tables together. The steps come in pairs, a request and then its Parse, so the rows
// read at the odd positions: 1 after the "sv" listing, 3 after "g_", 5 after scr_motd, 7 after
// sv_hostname and 9 after the rcon password. A pair put in front of another moves the later ones
// by two, and the .step of each row that reads there must move with it.
constexpr Descriptor kGeneralDialog{
    .form = "frmDialogGeneral",
    .caption = "General",
    .title = "General",
    .interval = 500,
    .listingWord = nullptr,
    .prompt = PromptVariant::A,
    .resetAtLoad = true,
    .pages = kPages,
    .settings = kSettings,
    .steps = kSteps,
    .retrieval = ReadBack<kSettings>,
    .ranked = &kRankedView,
};

} // namespace

// The reference is to the same constant the constructor passes to the base, and it stays valid as
// long as the program runs.
const Descriptor& frmDialogGeneral::Table() {
    return kGeneralDialog;
}

// The base has to have built the rows before the buttons can be looked up by name. The names here
// must match the .control texts in kSettings, and the compiler does not check that: a misspelt one
// shows up when the dialog opens.
frmDialogGeneral::frmDialogGeneral(const ServerWindow& window, QWidget* parent)
    : ServerVariableDialog(kGeneralDialog, window, parent) {
    connect(ControlAs<QPushButton>("cmdKillserver"), &QPushButton::clicked, this,
            &frmDialogGeneral::cmdKillserver_Click);
    connect(ControlAs<QPushButton>("cmdServerPassword"), &QPushButton::clicked, this,
            &frmDialogGeneral::cmdServerPassword_Click);
    connect(ControlAs<QPushButton>("cmdRemoveServerPassword"), &QPushButton::clicked, this,
            &frmDialogGeneral::cmdRemoveServerPassword_Click);
    connect(ControlAs<QPushButton>("cmdPrivatePass"), &QPushButton::clicked, this,
            &frmDialogGeneral::cmdPrivatePass_Click);
    connect(ControlAs<QPushButton>("cmdPrivatePassRemove"), &QPushButton::clicked, this,
            &frmDialogGeneral::cmdPrivatePassRemove_Click);
    // They send at once: without an open console socket there is nothing
    // to send to.
    for (const char* name : {"cmdKillserver", "cmdServerPassword", "cmdRemoveServerPassword",
                             "cmdPrivatePass", "cmdPrivatePassRemove"})
        EnableWhileConnected(Control(QLatin1String(name)));
    setMinimumWidth(480);
    // The height follows from the rows built so far, measured before Form_Load has run.
    resize(620, sizeHint().height());
    // Called here and not by the base constructor: while the base is being built, a virtual call
    // would not yet reach this class's ApplyGameLayout. It stands last so that the buttons are
    // already connected.
    Form_Load();
}

// Without a window, or for a game with a switch per vote type, the layout stays whole. Otherwise
// the time-out tab goes, and so do the boxes in kVoteTypes, which leaves ckAllowVote alone on the
// voting page. The method hides and never shows again, so it relies on starting from the full
// layout.
void frmDialogGeneral::ApplyGameLayout() {
    if (!Window() || Games::ByCode(Game()).voteTypeSwitches) return;
    tc1->setTabVisible(kMatchTimeOutTab, false);
    for (const char* name : kVoteTypes)
        if (QWidget* c = Control(QLatin1String(name))) c->hide();
}

// Asks first and sends the killserver function only after a Yes. The default text is used with the
// key KillserverWarning, so a translation can replace the question but not the title.
void frmDialogGeneral::cmdKillserver_Click() {
    const QString question = modMultiLanguage::Text("frmDialogGeneral", "KillserverWarning",
                                                    "Are you sure you want to shut down the server?");
    // No is the answer Enter and Escape give: only a Yes shuts it down.
    QPointer<frmDialogGeneral> self(this);
    const bool yes = Prompt::Confirm(question, QStringLiteral("Killserver!"), Prompt::Icon::None);
    // The dialog can be destroyed while the question is open. RunDirect is a member, so `self`
    // must be tested before it is called, even after a Yes.
    if (!self || !yes) return;
    // The lambda takes what it needs from the window passed in and captures nothing of the dialog.
    // Function may give back null, and then there is no change to start.
    RunDirect([](const ServerWindow& w) {
        if (AnnouncedChange* change = WindowSends::Function(w, QStringLiteral("killserver"),
                                                            QStringLiteral("Server is shutting down")))
            change->Start();
    });
}

// Serves both Set and Remove: the text goes between double quotes, so "war" is sent as g_password
// "war", and an empty string as g_password "", which clears the password.
void frmDialogGeneral::sendServerPassword(const QString& password) {
    // The password is captured by reference, so the lambda may run only while this call is still
    // on the stack. A delayed run would need a copy.
    RunDirect([&password](const ServerWindow& w) {
        w.Connection()->SendCommand(QStringLiteral("g_password \"") + password + QLatin1Char('"'));
        // The overview shows whether the server now asks for a password
        // (unless the window went while the command was on its way).
        if (ServerConnection* connection = w.Connection()) connection->SendStatusQuery();
    });
}

// Works like sendServerPassword for the private slots, but asks for no status afterwards. The
// command is spelled sv_privatePassword, while the row of txtPvtSlotPass reads it back in small
// letters.
void frmDialogGeneral::sendPrivatePassword(const QString& password) {
    RunDirect([&password](const ServerWindow& w) {
        w.Connection()->SendCommand(QStringLiteral("sv_privatePassword \"") + password + QLatin1Char('"'));
    });
}

// Takes the text as it stands at the click. The box's row names no .key, so this handler supplies
// the command. An empty box sends the same as Remove.
void frmDialogGeneral::cmdServerPassword_Click() {
    sendServerPassword(ControlAs<QLineEdit>("txtServerPassword")->text());
}

// Sends an empty password whatever the box holds; the text in the box is left as it is.
void frmDialogGeneral::cmdRemoveServerPassword_Click() {
    sendServerPassword(QString());
}

// The box's row has no .key either; an empty box clears the private password just as
// cmdPrivatePassRemove does.
void frmDialogGeneral::cmdPrivatePass_Click() {
    sendPrivatePassword(ControlAs<QLineEdit>("txtPvtSlotPass")->text());
}

// Ignores the box and leaves its text standing.
void frmDialogGeneral::cmdPrivatePassRemove_Click() {
    sendPrivatePassword(QString());
}
