/*
 * Runs the player logger's settings page and its countdown, which periodically asks the game
 * server for its player lists and writes them to the profile's Logging.mdb. A one-second timer
 * raises a count; near the end of a cycle it sends the status query, the PunkBuster query or both,
 * and the reply passes through a row parser to a database append. While a query waits, ticks are
 * ignored, and the end of that query, answered or not, lets the count go on or sets it back to
 * zero. The connections have to be made by Wire before clicks or timer ticks have any effect.
 * Loading the settings ends by running the same handler as a click on the enable box, so a stored
 * "on" starts the countdown by itself.
 */
#include "server/logger/LoggerPage.h"

#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/NumberBox.h"
#include "core/modFormControls.h"
#include "core/modMultiLanguage.h"
#include "platform/App.h"
#include "platform/Database.h"
#include "platform/Prompt.h"
#include "platform/UpDown.h"
#include "server/WindowContext.h"
#include "server/connection/model/Questions.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/replies/PlayerListReply.h"
#include "server/connection/replies/ServerState.h"
#include "server/logger/PlayerLoggerRows.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

using modFormControls::Named;

const QString kGreen = QStringLiteral("color: rgb(0, 192, 0);");
const QString kDarkRed = QStringLiteral("color: rgb(192, 0, 0);");

// These two texts are what the page stores for its tick boxes; LoadSettings ticks the chat box
// only on exactly "1".
QString flag(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// The logger as the admin reads it in the notice of slowed refreshes.
const QString kRefreshName = QStringLiteral("the player logger");

// Plain text format keeps Qt from guessing at rich text, so a caption holding markup characters
// shows as written.
QLabel* plainLabel(const char* name, const char* caption) {
    QLabel* l = modFormControls::NamedLabel(name, caption);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

// Builds and lays out the widgets and sets the timer intervals, but connects nothing and starts no
// timer. The state shown here is the idle one, until LoadSettings reads the profile.
LoggerPage::LoggerPage(ServerConnection* connection, const WindowContext* window)
    : connection_(connection), window_(window) {
    setObjectName(QStringLiteral("tcpStatusLogger"));
    ckPlayerLoggerEnable = Named(new QCheckBox(QStringLiteral("Enable logging")), "ckPlayerLoggerEnable");
    txtPlayerLoggerInterval = Named(new QLineEdit(QStringLiteral("3")), "txtPlayerLoggerInterval");
    txtPlayerLoggerInterval->setFixedWidth(40);
    udPlayerLoggerInterval =
        Named(new UpDown(txtPlayerLoggerInterval, int(Preferences::PlayerLoggerInterval.min),
                         int(Preferences::PlayerLoggerInterval.max)),
              "udPlayerLoggerInterval");
    // The box says its range, in its tooltip and beside its arrows, and is
    // red while it holds a number out of it.
    NumberBox::Limit(txtPlayerLoggerInterval, int(Preferences::PlayerLoggerInterval.min),
                     int(Preferences::PlayerLoggerInterval.max));
    lblPlayerLoggerIntervalRange = plainLabel("lblPlayerLoggerIntervalRange", "");
    lblPlayerLoggerIntervalRange->setText(QStringLiteral("(%1 to %2)")
                                              .arg(Preferences::PlayerLoggerInterval.min)
                                              .arg(Preferences::PlayerLoggerInterval.max));
    ckPlayerLoggerLogStatus =
        Named(new QCheckBox(QStringLiteral("Status playerlist")), "ckPlayerLoggerLogStatus");
    ckPlayerLoggerLogPB =
        Named(new QCheckBox(QStringLiteral("Punkbuster playerlist")), "ckPlayerLoggerLogPB");
    ckPlayerLoggerLogTeamStatus =
        Named(new QCheckBox(QStringLiteral("Team Status playerlist")), "ckPlayerLoggerLogTeamStatus");
    // Hidden but still in use: LoadSettings ticks this box from the profile, and
    // UpdateLoggerEnable and the countdown read it like the others.
    ckPlayerLoggerLogTeamStatus->hide();
    pbPlayerLoggerEnable = Named(new QProgressBar, "pbPlayerLoggerEnable");
    pbPlayerLoggerEnable->setRange(0, maximum_);
    pbPlayerLoggerEnable->setValue(0);
    pbPlayerLoggerEnable->setFormat(QStringLiteral("%v / %m"));
    lblPlayerLoggerStatus = plainLabel("lblPlayerLoggerStatus", "Logging not running...");
    ckPlayerLoggerLogIngameChat =
        Named(new QCheckBox(QStringLiteral("Ingame Chat")), "ckPlayerLoggerLogIngameChat");
    lblPlayerLoggerLogIngameChatState = plainLabel("lblPlayerLoggerLogIngameChatState", "State");
    cmdPlayerLoggerView =
        Named(new QPushButton(QStringLiteral("View loggings (BETA)")), "cmdPlayerLoggerView");
    cmdPlayerLoggerViewOld =
        Named(new QPushButton(QStringLiteral("View legacy loggings")), "cmdPlayerLoggerViewOld");
    cmdPlayerLoggerStatusLogs =
        Named(new QPushButton(QStringLiteral("Status logs")), "cmdPlayerLoggerStatusLogs");
    QLabel* note = plainLabel("lblPlayerLoggerNote",
                              "Enable logging does not involve the Ingame chat logging. So disabling the "
                              "logging does not disable the Ingame Chat logging when enabled.");
    note->setWordWrap(true);

    // The widgets above were made without a parent. Placing them in layouts that end up under this
    // one makes them children of the page, which then deletes them.
    auto* v = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(ckPlayerLoggerEnable, 0, 0, 1, 2);
    grid->addWidget(plainLabel("lblPlayerLoggerInterval", "Log interval (minutes):"), 1, 0);
    auto* interval = new QHBoxLayout;
    interval->addWidget(txtPlayerLoggerInterval);
    interval->addSpacing(-interval->spacing());
    interval->addWidget(udPlayerLoggerInterval);
    interval->addWidget(lblPlayerLoggerIntervalRange);
    interval->addStretch(1);
    grid->addLayout(interval, 1, 1);
    grid->addWidget(plainLabel("lblPlayerLoggerWhatToLog", "What to log?:"), 2, 0, Qt::AlignTop);
    auto* kinds = new QVBoxLayout;
    for (QCheckBox* box : {ckPlayerLoggerLogStatus, ckPlayerLoggerLogPB, ckPlayerLoggerLogTeamStatus})
        kinds->addWidget(box);
    grid->addLayout(kinds, 2, 1);
    grid->setColumnStretch(1, 1);
    v->addLayout(grid);
    v->addWidget(pbPlayerLoggerEnable);
    v->addWidget(lblPlayerLoggerStatus);
    v->addSpacing(12);
    auto* chat = new QHBoxLayout;
    chat->addWidget(ckPlayerLoggerLogIngameChat);
    chat->addSpacing(12);
    chat->addWidget(lblPlayerLoggerLogIngameChatState);
    chat->addStretch(1);
    v->addLayout(chat);
    v->addWidget(note);
    v->addSpacing(12);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPlayerLoggerView);
    buttons->addWidget(cmdPlayerLoggerViewOld);
    buttons->addWidget(cmdPlayerLoggerStatusLogs);
    buttons->addStretch(1);
    v->addLayout(buttons);
    v->addStretch(1);
    // Replaces the English caption given above with the translated one and colours it as stopped.
    showRunning(false);
    // One tick is one second, so count_ and maximum_ are both in seconds. The settings timer below
    // repeats by nature, and its handler stops it after the first run.
    tmrPlayerLoggerEnable.setInterval(1000);
    tmrLoadSettings.setInterval(500);
}

// To be called once, since a second call would connect each handler twice. The boxes are wired by
// clicked, not toggled: setChecked from code raises no signal, so code that changes the enable box
// has to call its handler itself.
void LoggerPage::Wire() {
    connect(ckPlayerLoggerEnable, &QCheckBox::clicked, this, &LoggerPage::ckPlayerLoggerEnable_Click);
    const struct {
        QCheckBox* box;
        const Preferences::Key& key;
    } kinds[] = {{ckPlayerLoggerLogStatus, Preferences::PlayerLoggerLogStatus},
                 {ckPlayerLoggerLogPB, Preferences::PlayerLoggerLogPB},
                 {ckPlayerLoggerLogTeamStatus, Preferences::PlayerLoggerLogTeamStatus}};
    for (const auto& k : kinds) {
        QCheckBox* box = k.box;
        // The array is gone when a click arrives, so the lambda keeps the address of the
        // preference key itself, not of the array's entry.
        const Preferences::Key* key = &k.key;
        connect(box, &QCheckBox::clicked, this, [this, box, key] { kindClicked(box, *key); });
    }
    connect(udPlayerLoggerInterval, &UpDown::UpClick, this, &LoggerPage::SaveLoggerInterval);
    connect(udPlayerLoggerInterval, &UpDown::DownClick, this, &LoggerPage::SaveLoggerInterval);
    connect(ckPlayerLoggerLogIngameChat, &QCheckBox::clicked, this, [this] {
        Preferences::Write(Preferences::IngameChatLogs, flag(ckPlayerLoggerLogIngameChat->isChecked()),
                           window_->ProfileFolder());
        // Sent after the write, so that a listener reading the profile finds the new value.
        emit chatSettingsChanged();
    });
    connect(cmdPlayerLoggerView, &QPushButton::clicked, this, &LoggerPage::cmdPlayerLoggerView_Click);
    connect(cmdPlayerLoggerViewOld, &QPushButton::clicked, this, &LoggerPage::cmdPlayerLoggerViewOld_Click);
    connect(cmdPlayerLoggerStatusLogs, &QPushButton::clicked, this,
            &LoggerPage::cmdPlayerLoggerStatusLogs_Click);
    connect(&tmrPlayerLoggerEnable, &QTimer::timeout, this, &LoggerPage::tmrPlayerLoggerEnable_Timer);
    connect(&tmrLoadSettings, &QTimer::timeout, this, &LoggerPage::tmrLoadSettings_Timer);
}

// The path is built on each call from the profile folder of the moment. Without a folder it is
// empty, not a path at the root of the drive.
QString LoggerPage::database() const {
    const QString folder = window_->ProfileFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/Logging.mdb");
}

// ---- Settings ------------------------------------------------------------------

void LoggerPage::LoadSettings() {
    const QString folder = window_->ProfileFolder();
    // The tables are prepared before anything below can start the countdown, whose runs append to
    // them. Without a profile folder there is no file to prepare.
    if (!folder.isEmpty()) PlayerLogger::CreateTables(database());
    // A box is ticked by "1"; anything else leaves it as the window made it.
    const struct {
        QCheckBox* box;
        const Preferences::Key& key;
    } boxes[] = {{ckPlayerLoggerEnable, Preferences::PlayerLoggerEnabled},
                 {ckPlayerLoggerLogStatus, Preferences::PlayerLoggerLogStatus},
                 {ckPlayerLoggerLogTeamStatus, Preferences::PlayerLoggerLogTeamStatus},
                 {ckPlayerLoggerLogPB, Preferences::PlayerLoggerLogPB}};
    for (const auto& b : boxes)
        if (Preferences::IsOn(b.key, folder)) b.box->setChecked(true);
    if (Preferences::Text(Preferences::IngameChatLogs, folder) == QLatin1String("1"))
        ckPlayerLoggerLogIngameChat->setChecked(true);
    ShowChatState(false);
    txtPlayerLoggerInterval->setText(QString::number(Preferences::WholeInRange(
        Preferences::PlayerLoggerInterval, Preferences::Text(Preferences::PlayerLoggerInterval, folder))));
    // setChecked above raised no click, so the handler is called here to start or stop the
    // countdown. It reads the interval box and the ticked kinds, and so has to come after both are
    // filled. UpdateLoggerEnable then has the last word: with logging stored as on but no kind
    // ticked, the first call starts the timer and the second unticks the box, stops the timer and
    // stores "0".
    ckPlayerLoggerEnable_Click();
    UpdateLoggerEnable();
}

// Brings timer, bar, status text and locked settings in line with the enable box. It serves a
// click by the user, the loading of settings and UpdateLoggerEnable alike, so it goes by the box's
// present state and not by a change.
void LoggerPage::ckPlayerLoggerEnable_Click() {
    if (ckPlayerLoggerEnable->isChecked()) {
        tmrPlayerLoggerEnable.start();
        showRunning(true);
        // A typed interval that is no number of the range counts as 3.
        const int minutes =
            Preferences::WholeInRange(Preferences::PlayerLoggerInterval, txtPlayerLoggerInterval->text());
        txtPlayerLoggerInterval->setText(QString::number(minutes));
        // The set interval in seconds, kept apart from maximum_ because a cycle may be longer. 3
        // minutes give 180 here, and setCycle makes that 182 when both lists are logged. The first
        // tick of a cycle plans the length again with the connection's say in it.
        setSeconds_ = minutes * 60;
        setCycle(setSeconds_);
        pbPlayerLoggerEnable->setValue(count_);
        // The interval and the kinds stay locked while the countdown runs, so the cycle planned at
        // count 0 still fits them at its end.
        setSettingsEnabled(false, true);
    } else {
        tmrPlayerLoggerEnable.stop();
        // Withdraws the logger from the connection's sharing out of refreshes, which planCycle
        // joined under the same name.
        connection_->RefreshStopped(kRefreshName);
        showRunning(false);
        count_ = 0;
        pbPlayerLoggerEnable->setValue(0);
        // The PunkBuster list can be logged where PunkBuster runs.
        const bool punkBuster =
            Games::ByCode(connection_->Game()).antiCheat == Games::AntiCheat::PunkBuster &&
            connection_->AntiCheat() == AntiCheatState::On;
        setSettingsEnabled(true, punkBuster);
    }
    Preferences::Write(Preferences::PlayerLoggerEnabled, flag(ckPlayerLoggerEnable->isChecked()),
                       window_->ProfileFolder());
}

// Keeps the rule that logging needs at least one ticked kind. When the last one goes, the enable
// box is greyed, and a running countdown is stopped through the click handler, which also stores
// the "0".
void LoggerPage::UpdateLoggerEnable() {
    const bool anyKind = ckPlayerLoggerLogStatus->isChecked() || ckPlayerLoggerLogPB->isChecked() ||
                         ckPlayerLoggerLogTeamStatus->isChecked();
    ckPlayerLoggerEnable->setEnabled(anyKind);
    if (!anyKind && ckPlayerLoggerEnable->isChecked()) {
        ckPlayerLoggerEnable->setChecked(false);
        ckPlayerLoggerEnable_Click();
    }
}

// The box has already changed when clicked arrives, so both steps see the new state.
void LoggerPage::kindClicked(QCheckBox* box, const Preferences::Key& key) {
    UpdateLoggerEnable();
    Preferences::Write(key, flag(box->isChecked()), window_->ProfileFolder());
}

// Stores the text as it stands in the box; LoadSettings brings it into the range when it reads it
// back.
void LoggerPage::SaveLoggerInterval() {
    Preferences::Write(Preferences::PlayerLoggerInterval, txtPlayerLoggerInterval->text(),
                       window_->ProfileFolder());
}

// Going idle shows the plain stopped text but does not forget notLogged_, so a failed write is
// shown again when the countdown resumes.
void LoggerPage::showRunning(bool running) {
    // While it runs, a write that failed is the news until one succeeds.
    if (running && !notLogged_.isEmpty()) {
        lblPlayerLoggerStatus->setText(notLogged_);
        lblPlayerLoggerStatus->setStyleSheet(kDarkRed);
        return;
    }
    lblPlayerLoggerStatus->setText(
        running ? modMultiLanguage::Text("frmMainSub", "LoggingStatusRunning", "Logging running...")
                : modMultiLanguage::Text("frmMainSub", "LoggingStatusNotRunning", "Logging not running..."));
    lblPlayerLoggerStatus->setStyleSheet(running ? kGreen : kDarkRed);
}

// Locking takes in the PunkBuster box in every case. Unlocking with punkBusterToo false leaves
// that box as it was, so one that was locked stays locked. The enable box is not touched here, as
// it has to remain usable for stopping.
void LoggerPage::setSettingsEnabled(bool enabled, bool punkBusterToo) {
    for (QWidget* w : std::initializer_list<QWidget*>{txtPlayerLoggerInterval, udPlayerLoggerInterval,
                                                      ckPlayerLoggerLogStatus, ckPlayerLoggerLogTeamStatus})
        w->setEnabled(enabled);
    if (!enabled || punkBusterToo) ckPlayerLoggerLogPB->setEnabled(enabled);
}

void LoggerPage::tmrLoadSettings_Timer() {
    LoadSettings();
    // Makes the repeating timer act once for each start.
    tmrLoadSettings.stop();
    ShowChatState(false);
    emit settingsLoaded();
}

void LoggerPage::ShowChatState(bool active) {
    lblPlayerLoggerLogIngameChatState->setText(
        active ? modMultiLanguage::Text("General", "Enabled", "Ingame Chat is active")
               : modMultiLanguage::Text("General", "Disabled", "Ingame Chat is inactive"));
    lblPlayerLoggerLogIngameChatState->setStyleSheet(active ? kGreen : kDarkRed);
}

// ---- The countdown ----------------------------------------------------------------

void LoggerPage::tmrPlayerLoggerEnable_Timer() {
    // A tick that falls due while a query waits is skipped: counted, it
    // could carry the count past the end of the cycle.
    if (querying_) return;
    if (!connection_->Connected()) {
        // Idle until the next connect, which counts from 0 again.
        connection_->RefreshStopped(kRefreshName);
        showRunning(false);
        count_ = 0;
        pbPlayerLoggerEnable->setValue(0);
        // The settings open while there is no connection, though the enable box stays ticked and
        // the timer goes on. The first tick after a connect locks them again.
        setSettingsEnabled(true, true);
        return;
    }
    showRunning(true);
    // The length is settled only at the start of a cycle, so the end does not move while the count
    // is on its way.
    if (count_ == 0) planCycle();
    ++count_;
    // QProgressBar ignores a value beyond its maximum, hence the cap.
    pbPlayerLoggerEnable->setValue(std::min(count_, maximum_));
    setSettingsEnabled(false, true);

    const bool status = ckPlayerLoggerLogStatus->isChecked();
    const bool punkBuster = ckPlayerLoggerLogPB->isChecked();
    void (LoggerPage::*query)() = nullptr;
    // The count starts again once this tick's query has ended.
    endsCycle_ = count_ >= maximum_;
    // With both lists and 3 minutes, maximum_ is 182: the status goes at 180 and the PunkBuster
    // list at 182. With one list alone, maximum_ is 180 and its query goes at the last count.
    // Ticks skipped during the status query delay the second query but cannot drop it.
    if (status && punkBuster && count_ == maximum_ - 2)
        query = &LoggerPage::QueryLoggerStatus;
    else if (endsCycle_ && punkBuster)
        query = &LoggerPage::QueryLoggerPB;
    else if (endsCycle_ && status)
        query = &LoggerPage::QueryLoggerStatus;
    // With only the team-status kind ticked the cycle ends without a query.
    if (query)
        (this->*query)();
    else
        queried();
}

// Ends every tick that got as far as choosing a query, with or without one. After the earlier of
// two queries endsCycle_ is false and the count goes on; after the last it goes back to 0, and the
// next tick plans a new cycle.
void LoggerPage::queried() {
    querying_ = false;
    if (std::exchange(endsCycle_, false)) {
        count_ = 0;
        pbPlayerLoggerEnable->setValue(0);
    }
}

void LoggerPage::planCycle() {
    // Each list logged is a question of the cycle; with none (the team
    // status alone) the cycle asks nothing and takes no share.
    const int questions = int(ckPlayerLoggerLogStatus->isChecked()) + int(ckPlayerLoggerLogPB->isChecked());
    if (questions == 0) {
        connection_->RefreshStopped(kRefreshName);
        setCycle(setSeconds_);
        return;
    }
    // The connection can only lengthen the cycle. With 180 set, an answer of 240 gives 240, while
    // an answer of 120 leaves 180.
    setCycle(std::max(setSeconds_, connection_->RefreshEvery(kRefreshName, setSeconds_, questions)));
}

// Both the tick handler and the bar go by maximum_, so the two are set together here.
void LoggerPage::setCycle(int seconds) {
    // With both lists the status goes two ticks before the PunkBuster list.
    const bool both = ckPlayerLoggerLogStatus->isChecked() && ckPlayerLoggerLogPB->isChecked();
    maximum_ = seconds + (both ? 2 : 0);
    pbPlayerLoggerEnable->setRange(0, maximum_);
}

// The two queries differ only in the question and in the method that logs the reply; query does
// the rest.
void LoggerPage::QueryLoggerStatus() {
    query(Questions::Status(connection_->Game(), RconLane::Refresh), &LoggerPage::LogPlayerList);
}

void LoggerPage::QueryLoggerPB() {
    query(Questions::PunkBusterList(RconLane::Refresh), &LoggerPage::LogPBPlayerList);
}

void LoggerPage::query(const RconRequest& question, void (LoggerPage::*log)(const QString&)) {
    // The logger's questions are its own: a refresh of the player list
    // waiting at the same time does not take their place.
    RconRequest r = question;
    r.kind = QStringLiteral("logger ") + r.command;
    // The answer is not heard (nor logged) once the page has gone.
    r.owner = this;
    r.conversation = connection_->Conversation();
    // Set before the question is handed over, so that a callback run during that very call would
    // clear the flag afterwards and not leave it standing, which would stop the countdown.
    querying_ = true;
    Questions::AskWhole(*connection_, r, [this, log](const std::optional<QString>& reply) {
        // Without a reply nothing is logged, yet queried still runs, as otherwise every later tick
        // would be skipped.
        if (reply) (this->*log)(*reply);
        queried();
    });
}

void LoggerPage::LogPlayerList(const QString& reply) {
    // Reading the status rows depends on the game, so its code goes along; the PunkBuster rows
    // below need none. The first argument is the log type handed on with the rows.
    logRows(QStringLiteral("Status"), PlayerLogger::StatusRows(reply, connection_->Game()));
}

void LoggerPage::LogPBPlayerList(const QString& reply) {
    logRows(QStringLiteral("PB"), PlayerLogger::PunkBusterRows(reply));
}

void LoggerPage::logRows(const QString& logType, const QList<PlayerLogger::Row>& rows) {
    // An empty server writes nothing, and so tells nothing about the file.
    if (rows.isEmpty()) return;
    // Another program's lock costs the run at most a quarter of a second:
    // the run holds the window. The rows of a failed run are not kept; the
    // countdown goes on and the next run writes its own.
    if (PlayerLogger::Append(database(), logType, rows, QDate::currentDate())) {
        // A success takes back an earlier failure notice. The lock is asked about only after a
        // failed append, to choose between the two messages.
        notLogged_.clear();
    } else if (Database::WriteLocked(database())) {
        notLogged_ = QStringLiteral("Not logged: Logging.mdb is in use by another program.");
    } else {
        notLogged_ = QStringLiteral("Not logged: Logging.mdb could not be written.");
    }
    // Shows the outcome at once instead of at the next tick: green after a success, the failure
    // text in red otherwise.
    showRunning(true);
}

// ---- The log windows ------------------------------------------------------------

void LoggerPage::cmdPlayerLoggerView_Click() {
    // Another program writing the database: the log window would read half a change.
    if (Database::WriteLocked(database())) {
        Prompt::MsgBox(QStringLiteral("Log file is in use by another process or is manually opened.\r\n"
                                      "Close the file and try again."),
                       Prompt::Buttons::Ok, Prompt::Icon::Information, QString::fromLatin1(App::ProductName));
        return;
    }
    // This is QWidget's window(), the top-level window the page sits in, and not the member
    // window_, which holds the context.
    DialogRegistry::ShowModeless(QStringLiteral("frmLogHistory"), window());
}

void LoggerPage::cmdPlayerLoggerViewOld_Click() {
    DialogRegistry::ShowModeless(QStringLiteral("frmLogChatViewer"), window());
}

void LoggerPage::cmdPlayerLoggerStatusLogs_Click() {
    // A hidden status logger goes on logging: that one comes back.
    if (QWidget* open = DialogRegistry::Find(QStringLiteral("frmLogConsole"))) {
        // All three are needed: show brings back a hidden window, raise puts it above the others,
        // and activateWindow asks for the keyboard focus.
        open->show();
        open->raise();
        open->activateWindow();
        return;
    }
    DialogRegistry::ShowModeless(QStringLiteral("frmLogConsole"), window());
}
