#include "server/console/ConsolePage.h"

#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/Preferences.h"
#include "core/modFormControls.h"
#include "core/modMultiLanguage.h"
#include "platform/App.h"
#include "platform/ElidedLabel.h"
#include "platform/Prompt.h"
#include "platform/ScrollbackText.h"
#include "server/connection/model/ServerConnection.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// The console is emptied past this many characters when [Console]
// ConsoleClear is 1.
constexpr int kConsoleLimit = 65500;

// Runs a function for Enter (or the keypad's Enter) and swallows the key.
class EnterKeyFilter : public QObject {
public:
    EnterKeyFilter(QObject* parent, std::function<void()> onEnter)
        : QObject(parent), onEnter_(std::move(onEnter)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                onEnter_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onEnter_;
};

// The help list of "/?", in the active language.
QString consoleHelp() {
    auto text = [](int n, const char* english) {
        return modMultiLanguage::Text("ConsoleMessages", QStringLiteral("Console%1").arg(n),
                                      QLatin1String(english));
    };
    const QString crlf = QStringLiteral("\r\n");
    const QString rule = QString(30, QLatin1Char('='));
    QString help = crlf;
    help += QStringLiteral("%1 %2 ").arg(App::ProductName, App::Version) + text(1, "commandlist:") +
            QLatin1Char(':') + crlf;
    help += rule + crlf;
    const struct {
        const char* command;
        int key;
        const char* english;
    } lines[] = {{"/clear", 2, "clears the console"},
                 {"/clearall", 3, "clears all the fields in the main window"},
                 {"/mini", 4, "minimizes application to the system tray"},
                 {"/def", 5, "goes back to default width and height for the mainwindow"},
                 {"/connect", 6, "connects to the given ip and port"},
                 {"/disconnect", 7, "disconnects from the current server"},
                 {"/ic debugmode", 8, "starts Ingame Chat in debug mode"},
                 {"/quit", 9, "shuts down the application"}};
    for (const auto& l : lines)
        help += QLatin1String(l.command) + QStringLiteral(" - ") + text(l.key, l.english) + crlf;
    help += rule + crlf;
    return help;
}

using Action = ConsolePage::WindowAction;

// Lines the window handles itself: whole line, exact, with case. The page
// does what is its own and asks the window for the rest.
const struct SlashCommand {
    const char* line;
    void (*run)(ConsolePage*);
} kSlashCommands[] = {
    {"/clear", [](ConsolePage* p) { p->ClearConsole(); }},
    {"/clearall",
     [](ConsolePage* p) {
         p->ClearConsole();
         emit p->windowActionRequested(Action::ClearFields);
     }},
    {"/mini", [](ConsolePage* p) { emit p->windowActionRequested(Action::MinimizeToTray); }},
    {"/def", [](ConsolePage* p) { emit p->windowActionRequested(Action::DefaultSize); }},
    {"/c",
     [](ConsolePage*) {
         Prompt::MsgBox(QStringLiteral("Copyright (C) 2011 %1\r\nWritten by the %1 team\r\n"
                                       "https://codvantor.example")
                            .arg(App::ProductName),
                        Prompt::Buttons::Ok, Prompt::Icon::Information, App::ProductName);
     }},
    {"/connect", [](ConsolePage* p) { emit p->windowActionRequested(Action::Connect); }},
    {"/disconnect", [](ConsolePage* p) { emit p->windowActionRequested(Action::Disconnect); }},
    {"/?", [](ConsolePage* p) { p->AppendConsole(consoleHelp()); }},
    {"/quit", [](ConsolePage* p) { emit p->windowActionRequested(Action::EndProgram); }},
    {"/ic debugmode", [](ConsolePage* p) { emit p->windowActionRequested(Action::ChatDebugMode); }},
};

// "/open form <key>" opens a dialog, whatever the game: the General
// dialog, or a game's dialog by its key in the game table.
constexpr const char* kGeneralKey = "general";
constexpr const char* kGeneralDialog = "frmDialogGeneral";

// The quick buttons: each sends its query, as if typed in the console.
const struct {
    QPushButton* ConsolePage::*button;
    const char* command;
} kQuickButtons[] = {
    {&ConsolePage::cmdStatus, "status"},
    {&ConsolePage::cmdServerInfo, "serverinfo"},
    {&ConsolePage::cmdSystemInfo, "systeminfo"},
    {&ConsolePage::cmdTeamstatus, "teamstatus"},
};

QPushButton* button(const char* name, const char* caption) {
    return modFormControls::Named(new QPushButton(QString::fromLatin1(caption)), name);
}

} // namespace

ConsolePage::ConsolePage(ServerConnection* connection) : connection_(connection) {
    setObjectName(QStringLiteral("tcpConsole"));
    auto* v = new QVBoxLayout(this);
    txtConsole = modFormControls::Named(new QPlainTextEdit, "txtConsole");
    txtConsole->setReadOnly(true);
    // A server's tables (status, dvar lists) are read line by line: a long
    // row stays one line and the console scrolls sideways.
    txtConsole->setLineWrapMode(QPlainTextEdit::NoWrap);
    // However long a session runs, the oldest lines go first; the console
    // follows its end unless the admin reads further up.
    scrollback_ = new ScrollbackText(txtConsole, ScrollbackChars, ScrollbackLines);
    v->addWidget(txtConsole, 1);
    cbCommand = modFormControls::Named(new QComboBox, "cbCommand");
    cbCommand->setEditable(true);
    cbCommand->setInsertPolicy(QComboBox::NoInsert);
    v->addWidget(cbCommand);
    auto* h = new QHBoxLayout;
    cmdConsoleClear = button("cmdConsoleClear", "Clear");
    cmdStatus = button("cmdStatus", "Status");
    cmdServerInfo = button("cmdServerInfo", "Server Info");
    cmdSystemInfo = button("cmdSystemInfo", "System Info");
    cmdTeamstatus = button("cmdTeamstatus", "Teamstatus");
    h->addWidget(cmdConsoleClear);
    // In the row's free room, so that nothing moves when it fills.
    lblConsoleWaiting = modFormControls::Named(new ElidedLabel, "lblConsoleWaiting");
    lblConsoleWaiting->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    h->addWidget(lblConsoleWaiting, 1);
    for (QPushButton* b : {cmdSystemInfo, cmdServerInfo, cmdStatus, cmdTeamstatus})
        h->addWidget(b);
    v->addLayout(h);
    tmrConsoleStatus.setInterval(1000);
}

void ConsolePage::Wire() {
    // The command line completes nothing: a line goes as it was typed.
    cbCommand->setCompleter(nullptr);
    auto* enter = new EnterKeyFilter(cbCommand, [this] { cbCommand_Enter(); });
    cbCommand->installEventFilter(enter);
    cbCommand->lineEdit()->installEventFilter(enter);

    for (const auto& q : kQuickButtons) {
        const QString command = QLatin1String(q.command);
        connect(this->*(q.button), &QPushButton::clicked, this, [this, command] {
            scrollback_->FollowEnd();
            connection_->SendCommand(command);
        });
    }
    connect(cmdConsoleClear, &QPushButton::clicked, txtConsole, &QPlainTextEdit::clear);
    // A command that waits for its turn shows as waiting until it leaves;
    // its header then carries the moment it left.
    connect(connection_, &ServerConnection::commandWaiting, this,
            [this](quint64 ticket, const QString& command, RconLane lane) {
                const auto after = std::find_if(waiting_.begin(), waiting_.end(),
                                                [lane](const Waiting& w) { return w.lane > int(lane); });
                waiting_.insert(after, {ticket, command, int(lane)});
                showWaitingSoon();
            });
    connect(connection_, &ServerConnection::commandLeft, this, [this](quint64 ticket) {
        waiting_.removeIf([ticket](const Waiting& w) { return w.ticket == ticket; });
        showWaitingSoon();
    });
    connect(txtConsole, &QPlainTextEdit::textChanged, this, &ConsolePage::txtConsole_Change);
    connect(&tmrConsoleStatus, &QTimer::timeout, this, &ConsolePage::tmrConsoleStatus_Timer);
    cmdConsoleClear->setEnabled(false);
}

void ConsolePage::ClearConsole() {
    txtConsole->clear();
}

QStringList ConsolePage::WaitingCommands() const {
    QStringList commands;
    for (const Waiting& w : waiting_)
        commands << w.command;
    return commands;
}

void ConsolePage::showWaitingSoon() {
    // A burst of commands changes the label once.
    if (std::exchange(waitingShowQueued_, true)) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            waitingShowQueued_ = false;
            showWaiting();
        },
        Qt::QueuedConnection);
}

void ConsolePage::showWaiting() {
    if (waiting_.isEmpty()) {
        lblConsoleWaiting->setText(QString());
        return;
    }
    // The next few name the rest: a flood of warnings costs the label no
    // more than a handful.
    constexpr qsizetype kShown = 8;
    QStringList commands;
    for (qsizetype i = 0; i < waiting_.size() && i < kShown; ++i)
        commands << waiting_.at(i).command;
    if (waiting_.size() > kShown) commands << QStringLiteral("…");
    lblConsoleWaiting->setText(QStringLiteral("Waiting for the server (%1): ").arg(waiting_.size()) +
                               commands.join(QStringLiteral(" · ")));
}

void ConsolePage::AppendConsole(const QString& text) {
    // The console shows lines; CR LF and the CR of a CR CR LF end one line.
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.remove(QLatin1Char('\r'));
    if (holds_ > 0) {
        pending_ += shown;
        // Whatever runs the event loop next sees the console complete.
        if (!writeQueued_) {
            writeQueued_ = true;
            QTimer::singleShot(0, this, [this] {
                writeQueued_ = false;
                writePending();
            });
        }
        return;
    }
    writePending();
    writeToConsole(shown);
}

void ConsolePage::writeToConsole(const QString& shown) {
    {
        // The console scrolls once for the append, not also on its change.
        const QScopedValueRollback appending(appending_, true);
        scrollback_->Append(shown);
    }
}

void ConsolePage::writePending() {
    writeToConsole(std::exchange(pending_, QString()));
}

ConsolePage::Hold::Hold(ConsolePage* page) : page_(page) {
    if (page_) ++page_->holds_;
}

ConsolePage::Hold::~Hold() {
    if (!page_) return;
    if (--page_->holds_ == 0) page_->writePending();
}

void ConsolePage::cbCommand_Enter() {
    QPointer<ConsolePage> self(this);
    // What the admin typed, and what it brings, shows.
    scrollback_->FollowEnd();
    const QString line = cbCommand->currentText();
    const SlashCommand* slash = nullptr;
    for (const SlashCommand& s : kSlashCommands)
        if (line == QLatin1String(s.line)) slash = &s;
    if (slash) {
        slash->run(this);
        // "/quit" leaves no history: the program is on its way out.
        if (QLatin1String(slash->line) == QLatin1String("/quit")) return;
    } else if (line.contains(QLatin1String("/open form"))) {
        OpenFormRequest(line);
    } else {
        connection_->SendCommand(line);
    }
    if (!self) return;
    modFormControls::AddToHistory(cbCommand, cbCommand->currentText());
    cbCommand->setEditText(QString());
}

void ConsolePage::OpenFormRequest(const QString& line) {
    const QString key = QString(line).remove(QLatin1String("/open form "));
    if (key == QLatin1String(kGeneralKey)) {
        DialogRegistry::OpenModal(QLatin1String(kGeneralDialog), window());
        return;
    }
    for (const Games::Game& game : Games::All())
        for (const Games::OfferedDialog& dialog : Games::Offered(game))
            if (key == dialog.openKey) {
                DialogRegistry::OpenModal(dialog.form, window());
                return;
            }
}

void ConsolePage::txtConsole_Change() {
    const bool clearRule = Preferences::IsOn(Preferences::ConsoleClear);
    if (!appending_) txtConsole->moveCursor(QTextCursor::End);
    // characterCount() counts the document's closing paragraph too.
    if (clearRule && txtConsole->document()->characterCount() - 1 > kConsoleLimit) {
        txtConsole->clear();
        return; // the clear comes back here with an empty console
    }
    cmdConsoleClear->setEnabled(!txtConsole->document()->isEmpty());
}

namespace {
// The periodic status among the refreshes, as the admin reads it.
QString statusRefreshName() {
    return QStringLiteral("the console's status");
}
} // namespace

void ConsolePage::StopConsoleStatus() {
    tmrConsoleStatus.stop();
    connection_->RefreshStopped(statusRefreshName());
}

void ConsolePage::tmrConsoleStatus_Timer() {
    // One "status" every N + 1 ticks. An empty or unreadable interval
    // switches the periodic status off; an interval lowered below the count
    // sends at once.
    const auto interval = Preferences::Number(Preferences::ConsoleStatusTime);
    ServerConnection* connection = connection_;
    const QString name = statusRefreshName();
    if (!interval || *interval < 0 || *interval > 24 * 3600) {
        connection->RefreshStopped(name);
        return;
    }
    // N + 1 ticks a cycle as set, or more where the server's budget asks it.
    const int n = connection->RefreshEvery(name, int(*interval) + 1) - 1;
    if (ConsoleStatusTicks < n) {
        ++ConsoleStatusTicks;
        return;
    }
    ConsoleStatusTicks = 0;
    // The periodic status is a refresh: what the admin types goes first.
    RconRequest r;
    r.command = QStringLiteral("status");
    r.console = true;
    r.query = true;
    r.lane = RconLane::Refresh;
    r.kind = QStringLiteral("console status");
    r.conversation = connection_->Conversation();
    connection_->Ask(r);
}
