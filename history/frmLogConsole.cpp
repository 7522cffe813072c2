/*
 * Runs a repeating status query against one game server and writes the answers to a log file,
 * beside a list for viewing and removing logs. Start checks the fields, remembers the active
 * server window and starts a one-second timer; when the progress bar reaches the interval, the
 * timer adds a dated block to unwritten_ and asks the question. An answered question leads through
 * WriteReply to writeLog, which appends to the file or copies the log to a new one. Text leaves
 * unwritten_ only after a write that succeeded; until then it waits for a later answer.
 */
#include "history/frmLogConsole.h"

#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/TimeText.h"
#include "core/modFormControls.h"
#include "core/modGeneral.h"
#include "core/modMultiLanguage.h"
#include "core/modOnTop.h"
#include "history/StatusLog.h"
#include "history/frmLogViewer.h"
#include "platform/App.h"
#include "platform/Cp1252.h"
#include "platform/Prompt.h"
#include "platform/UdpSocket.h"
#include "server/connection/model/Questions.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/RconProtocol.h"
#include "server/connection/rcon/RconQueue.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using modFormControls::Named;
using modFormControls::NamedLabel;

namespace {

QString statusFolder() {
    return App::File(QStringLiteral("Logs/Status"));
}

// The size of the log in file without the CR LF that ends it.
qint64 logSize(QFile& file) {
    // A log of 100 bytes ending in CR LF counts as 98, one without it as 100. The check moves the
    // file position, so callers seek before they read or write.
    qint64 size = file.size();
    if (size >= 2 && file.seek(size - 2) && file.read(2) == "\r\n") size -= 2;
    return size;
}

} // namespace

frmLogConsole::frmLogConsole(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLogConsole"));
    setWindowTitle(QStringLiteral("Status logs"));
    setModal(false);
    lblExplain = NamedLabel("lblExplain", "Create logs of the player status.");
    QFont bold = lblExplain->font();
    bold.setBold(true);
    lblExplain->setFont(bold);
    lblInterval = NamedLabel("lblInterval", "Interval:");
    txtSec = Named(new QLineEdit(QStringLiteral("60")), "txtSec");
    txtSec->installEventFilter(this);
    lblSeconds = NamedLabel("lblSeconds", "seconds");
    lblLogName = NamedLabel("lblLogName", "Log name:");
    txtSave = Named(new QLineEdit(QStringLiteral("log1")), "txtSave");
    auto button = [](const char* name, const char* caption) {
        auto* b = Named(new QPushButton(QString::fromLatin1(caption)), name);
        // In a dialog, Enter in a text field would otherwise press an auto-default button such as
        // Start.
        b->setAutoDefault(false);
        return b;
    };
    cmdStart = button("cmdStart", "Start");
    cmdStop = button("cmdStop", "Stop");
    pbStatus = Named(new QProgressBar, "pbStatus");
    pbStatus->setTextVisible(false);
    pbStatus->setValue(0);
    lblViewLogs = NamedLabel("lblViewLogs", "View logs");
    auto* line = new QFrame;
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    lstLogs = Named(new QListWidget, "lstLogs");
    cmdViewLog = button("cmdViewLog", "View");
    cmdRemoveLog = button("cmdRemoveLog", "Remove");
    cmdHide = button("cmdHide", "Hide");
    cmdClose = button("cmdClose", "Close");

    auto* v = new QVBoxLayout(this);
    v->addWidget(lblExplain);
    auto* g = new QGridLayout;
    g->addWidget(lblInterval, 0, 0);
    g->addWidget(txtSec, 0, 1);
    g->addWidget(lblSeconds, 0, 2);
    g->addWidget(lblLogName, 1, 0);
    g->addWidget(txtSave, 1, 1, 1, 2);
    g->setColumnStretch(3, 1);
    v->addLayout(g);
    auto* run = new QHBoxLayout;
    run->addWidget(cmdStart);
    run->addWidget(cmdStop);
    run->addStretch(1);
    v->addLayout(run);
    v->addWidget(pbStatus);
    v->addWidget(lblViewLogs);
    v->addWidget(line);
    auto* logs = new QHBoxLayout;
    logs->addWidget(lstLogs, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(cmdViewLog);
    side->addWidget(cmdRemoveLog);
    side->addStretch(1);
    logs->addLayout(side);
    v->addLayout(logs, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdHide);
    bottom->addWidget(cmdClose);
    v->addLayout(bottom);
    // 5655 x 5415 twips, not sizable.
    setFixedSize(377, 361);

    connect(cmdStart, &QPushButton::clicked, this, &frmLogConsole::cmdStart_Click);
    connect(cmdStop, &QPushButton::clicked, this, &frmLogConsole::cmdStop_Click);
    connect(cmdViewLog, &QPushButton::clicked, this, &frmLogConsole::cmdViewLog_Click);
    connect(cmdRemoveLog, &QPushButton::clicked, this, &frmLogConsole::cmdRemoveLog_Click);
    connect(cmdHide, &QPushButton::clicked, this, &QWidget::hide);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    connect(lstLogs, &QListWidget::itemDoubleClicked, this, &frmLogConsole::lstLogs_DblClick);
    // Mouse events of a list go to its viewport, so a filter on lstLogs itself would not see the
    // double clicks.
    lstLogs->viewport()->installEventFilter(this);
    connect(lstLogs, &QListWidget::itemSelectionChanged, this, &frmLogConsole::UpdateListButtons);
    connect(lstLogs, &QListWidget::currentItemChanged, this, &frmLogConsole::UpdateListButtons);
    // Entries added or taken away can move the current entry without a
    // selection change being told.
    QAbstractItemModel* rows = lstLogs->model();
    connect(rows, &QAbstractItemModel::rowsInserted, this, &frmLogConsole::UpdateListButtons);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &frmLogConsole::UpdateListButtons);
    connect(rows, &QAbstractItemModel::modelReset, this, &frmLogConsole::UpdateListButtons);
    tmrStatus.setInterval(1000);
    connect(&tmrStatus, &QTimer::timeout, this, &frmLogConsole::tmrStatus_Timer);

    modMultiLanguage::ApplyLanguage(this);
    // The four characters cut off below are the ".log" this filter asks for: "log1.log" is listed
    // as "log1", and LogFile puts the ending back.
    const QStringList files =
        QDir(statusFolder()).entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& f : files)
        lstLogs->addItem(f.chopped(4));
    UpdateListButtons();
}

frmLogConsole::~frmLogConsole() {
    // The list empties its rows as it goes, after this window's own parts:
    // no change for the list's buttons then.
    lstLogs->model()->disconnect(this);
    lstLogs->disconnect(this);
}

void frmLogConsole::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    modOnTop::SetTopMost(this, true);
}

QString frmLogConsole::LogFile(const QString& name) {
    return statusFolder() + QLatin1Char('/') + name + QStringLiteral(".log");
}

void frmLogConsole::message(const QString& key, const QString& english) {
    // The box must not sit under the top-most window.
    modOnTop::SetTopMost(this, false);
    // A message without a language key is English in every language.
    Prompt::MsgBox(key.isEmpty() ? english : modMultiLanguage::Text(QStringLiteral("frmLog"), key, english),
                   Prompt::Buttons::Ok, Prompt::Icon::Critical, QString::fromLatin1(App::ProductName));
    modOnTop::SetTopMost(this, true);
}

// Brings the controls back after Stop or a refused interval. unwritten_ and writtenFile_ are left
// alone, so the next Start carries the same log on, under a new name too.
void frmLogConsole::setIdle() {
    txtSec->setEnabled(true);
    txtSave->setEnabled(true);
    tmrStatus.stop();
    for (QPushButton* b : {cmdStart, cmdStop, cmdHide, cmdClose})
        b->setEnabled(true);
    pbStatus->setValue(0);
}

void frmLogConsole::cmdStart_Click() {
    const auto seconds = StatusLog::Interval(txtSec->text());
    if (!seconds) {
        message({}, QStringLiteral("Enter an interval of at least 5 seconds!"));
        setIdle();
        return;
    }
    if (!StatusLog::ValidName(txtSave->text())) {
        message({}, QStringLiteral("Enter a log name without folders or special characters."));
        return;
    }
    const ServerWindow active = ServerWindows::Active();
    if (!active) {
        message({}, QStringLiteral("You are not connected to the server!"));
        return;
    }
    QDir().mkpath(statusFolder());
    interval_ = *seconds;
    logged_ = active;
    // The bar is also the counter, and it ignores a value above its maximum: with Qt's default
    // maximum of 100, an interval of 120 would never be reached.
    pbStatus->setMaximum(interval_);
    pbStatus->setValue(0);
    // WriteReply reads the name from txtSave again at each reply, so the field stays locked while
    // the log runs.
    txtSec->setEnabled(false);
    txtSave->setEnabled(false);
    tmrStatus.start();
    cmdStart->setEnabled(false);
    cmdClose->setEnabled(false);
    cmdStop->setEnabled(true);
    cmdHide->setEnabled(true);
}

void frmLogConsole::cmdStop_Click() {
    setIdle();
    // A question still waiting goes with the stop.
    RconQueue::Instance().Forget(this);
}

// With an interval of 5, four ticks only move the bar; the fifth makes it 5, adds a block, sets it
// back to 0 and asks.
void frmLogConsole::tmrStatus_Timer() {
    pbStatus->setValue(pbStatus->value() + 1);
    if (pbStatus->value() != interval_) return;
    // The logged window asks: its server's queue paces the question.
    unwritten_ += StatusLog::HeaderBlock(TimeText::CurrentDate(), QTime::currentTime());
    pbStatus->setValue(0);
    // The block is already in unwritten_, so a query that cannot be asked or gets no answer still
    // shows in the log once a later reply is written.
    if (!logged_) return;
    RconRequest question = Questions::Status(logged_.Connection()->Game(), RconLane::Refresh);
    question.kind = QStringLiteral("status log");
    // The log keeps whatever the reply brought, whole table or not.
    question.complete = {};
    // The owner is how cmdStop_Click has the queue forget this window's question.
    question.owner = this;
    question.conversation = logged_.Connection()->Conversation();
    connect(logged_.Connection()->Ask(question), &AskedRequest::ended, this, [this](const RconReply& reply) {
        if (reply.answered) WriteReply(reply.text);
    });
}

void frmLogConsole::WriteReply(const QString& reply) {
    const QString file = LogFile(txtSave->text());
    // The reply begins on the line after its block.
    unwritten_ += QStringLiteral("\r\n") + reply;
    // The reply is added before the name is checked, so a name that fails keeps the text in memory
    // and out of any file.
    if (!StatusLog::ValidName(txtSave->text())) return;
    writeLog(file);
}

// writtenFile_ is empty until the first write, which therefore takes the rewrite path and replaces
// a file already there under that name. Later replies under the same name are appended.
bool frmLogConsole::writeLog(const QString& file) {
    const QByteArray text = Cp1252::encode(unwritten_ + QStringLiteral("\r\n"));
    const bool written = file == writtenFile_ ? appendTo(file, text) : rewrite(file, text);
    // Not written (the folder gone, the name a folder): the text waits for
    // the next reply.
    if (!written) return false;
    writtenFile_ = file;
    unwritten_.clear();
    return true;
}

bool frmLogConsole::appendTo(const QString& file, const QByteArray& text) {
    // The file grows by the new text alone, however long the log has run: it
    // takes the place of the CR LF that ended the log. A log removed
    // meanwhile begins again with the new text.
    QFile out(file);
    // ReadWrite creates a missing file and keeps the contents of an existing one; reading is
    // needed because logSize looks at the last two bytes.
    if (!out.open(QIODevice::ReadWrite)) return false;
    // A log of 100 bytes ending in CR LF takes 50 new ones from position 98 and is then 148 long.
    // The text brings its own CR LF, so the file ends as before.
    if (!out.seek(logSize(out))) return false;
    if (out.write(text) != text.size()) return false;
    return out.flush();
}

bool frmLogConsole::rewrite(const QString& file, const QByteArray& text) {
    // Another name: the log so far, from the file written last, then the new
    // text. Written whole or not at all: a reader never meets half a log.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return false;
    QFile before(writtenFile_);
    // On the first write, or when the old file cannot be opened, nothing is copied and the file
    // starts with the new text.
    if (!writtenFile_.isEmpty() && before.open(QIODevice::ReadOnly)) {
        qint64 left = logSize(before);
        before.seek(0);
        // Copied in pieces of at most 1 MiB, so a long log is not held in memory whole; 2.5 MiB
        // take at least three reads. An empty read before left is 0 counts as a failure, and the
        // target stays as it was.
        while (left > 0) {
            const QByteArray chunk = before.read(std::min<qint64>(left, 1 << 20));
            if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
                out.cancelWriting();
                return false;
            }
            left -= chunk.size();
        }
    }
    if (out.write(text) != text.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

void frmLogConsole::UpdateListButtons() {
    // Current and selected are separate in Qt: after clearSelection an entry can still be current,
    // and the buttons must not act on it.
    const bool selected = lstLogs->currentItem() && lstLogs->currentItem()->isSelected();
    cmdViewLog->setEnabled(selected);
    cmdRemoveLog->setEnabled(selected);
}

void frmLogConsole::cmdViewLog_Click() {
    const QListWidgetItem* item = lstLogs->currentItem();
    if (!item || !item->isSelected()) return;
    DialogRegistry::ShowModeless(QLatin1String(frmLogViewer::StatusLogs.name), parentWidget());
    if (auto* viewer =
            qobject_cast<frmLogViewer*>(DialogRegistry::Find(QLatin1String(frmLogViewer::StatusLogs.name))))
        viewer->ShowLog(item->text(), LogFile(item->text()));
}

void frmLogConsole::lstLogs_DblClick() {
    const QListWidgetItem* item = lstLogs->currentItem();
    if (!item || !item->isSelected()) {
        message(QStringLiteral("SelectLog"), QStringLiteral("Select a log file first!"));
        return;
    }
    cmdViewLog_Click();
}

void frmLogConsole::cmdRemoveLog_Click() {
    QListWidgetItem* item = lstLogs->currentItem();
    if (!item || !item->isSelected()) return;
    // The file goes first and the entry only after it, so a failed removal leaves the log listed.
    // Deleting the item takes its row out of the list, which updates the buttons through
    // rowsRemoved.
    if (!QFile::remove(LogFile(item->text()))) {
        message(QStringLiteral("ErrorMessage"), QStringLiteral("Error deleting file."));
        return;
    }
    delete item;
}

// Returning true swallows the event. For txtSec only key presses are filtered; text pasted from
// the context menu passes, and Interval checks it at Start.
bool frmLogConsole::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSec && event->type() == QEvent::KeyPress &&
        modFormControls::TypesOtherThanDigitsAndPoint(static_cast<QKeyEvent*>(event)))
        return true;
    // A double click beside the entries: nothing chosen to view.
    if (watched == lstLogs->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        !lstLogs->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        // Clearing the selection makes lstLogs_DblClick show its message instead of opening the
        // entry that is still current.
        lstLogs->clearSelection();
        lstLogs_DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
