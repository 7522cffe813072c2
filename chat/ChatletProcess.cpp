#include "chat/ChatletProcess.h"

#include "platform/Cp1252.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTextCursor>
#include <QTextDocument>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// How long an asked client may take to end before it is killed, and how
// long a start may take.
constexpr int kGraceMs = 1000;
constexpr int kStartMs = 5000;
// The output window keeps at most this many characters, as the console.
constexpr int kOutputLimit = 65500;

void (*g_beforeExec)() = nullptr;

} // namespace

ChatletProcess::ChatletProcess(QObject* parent) : QObject(parent) {
    tmrStart.setSingleShot(true);
    tmrStart.setInterval(kStartMs);
    connect(&tmrStart, &QTimer::timeout, this, &ChatletProcess::deadline);
}

ChatletProcess::~ChatletProcess() {
    Stop();
    delete output_;
}

void ChatletProcess::SetBeforeExec(void (*step)()) {
    g_beforeExec = step;
}

bool ChatletProcess::Running() const {
    return process_ && process_->state() != QProcess::NotRunning;
}

qint64 ChatletProcess::ProcessId() const {
    return Running() ? process_->processId() : 0;
}

void ChatletProcess::Start(const QString& program, const QString& folder, const QString& optionFile,
                           bool watched, QWidget* outputOwner) {
    Stop();
    delete output_;

    auto* process = new QProcess(this);
    process_ = process;
    starting_ = true;
    process->setProgram(program);
    process->setArguments({QStringLiteral("ini=") + optionFile});
    process->setWorkingDirectory(folder);
    process->setStandardInputFile(QProcess::nullDevice());
    if (watched) {
        process->setProcessChannelMode(QProcess::MergedChannels);
    } else {
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
    }
    // A client left behind by a crash of the program would hold the chat
    // port and the login: it ends with its parent.
    const pid_t parent = ::getpid();
    void (*beforeExec)() = g_beforeExec;
    process->setChildProcessModifier([parent, beforeExec] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(127);
        if (beforeExec) beforeExec();
    });
    if (watched) {
        auto* window = new QPlainTextEdit(outputOwner);
        window->setWindowFlag(Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setObjectName(QStringLiteral("chatletOutput"));
        window->setWindowTitle(QDir::toNativeSeparators(program));
        window->setReadOnly(true);
        window->resize(640, 360);
        window->show();
        output_ = window;
        connect(process, &QProcess::readyReadStandardOutput, this, [this, process] { showOutput(process); });
    }
    // Its start and its end come through the event loop.
    connect(process, &QProcess::started, this, [this, process] { processStarted(process); });
    connect(process, &QProcess::errorOccurred, this, [this, process] { processError(process); });
    connect(process, &QProcess::finished, this,
            [this, process](int exitCode) { processFinished(process, exitCode); });
    tmrStart.start();
    process->start();
}

void ChatletProcess::processStarted(QProcess* process) {
    if (process != process_ || !starting_) return;
    starting_ = false;
    tmrStart.stop();
    emit started();
}

void ChatletProcess::processError(QProcess* process) {
    // Only a start that failed is news here; a crash ends with finished.
    if (process != process_ || !starting_ || process->error() != QProcess::FailedToStart) return;
    failStart(process->errorString());
}

void ChatletProcess::processFinished(QProcess* process, int exitCode) {
    if (process != process_) return;
    if (starting_) {
        failStart(QStringLiteral("it ended before it had started (exit code %1).").arg(exitCode));
        return;
    }
    // From its start on an end of the client is news (a crash ends it too).
    process_ = nullptr;
    process->deleteLater();
    emit ended(exitCode);
}

void ChatletProcess::deadline() {
    if (!Starting()) return;
    failStart(QStringLiteral("it did not start within %1 s.").arg(kStartMs / 1000));
}

void ChatletProcess::failStart(const QString& why) {
    starting_ = false;
    tmrStart.stop();
    letGo(std::exchange(process_, nullptr));
    emit startFailed(why);
}

void ChatletProcess::Stop() {
    starting_ = false;
    tmrStart.stop();
    letGo(std::exchange(process_, nullptr));
}

void ChatletProcess::letGo(QProcess* process) {
    if (!process) return;
    process->disconnect();
    // It outlives this object until it has ended: the grace is not cut
    // short by a window that closes.
    process->setParent(nullptr);
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    connect(process, &QProcess::errorOccurred, process, &QObject::deleteLater);
    if (process->state() == QProcess::Starting) {
        process->kill();
        return;
    }
    process->terminate();
    QTimer::singleShot(kGraceMs, process, [process] { process->kill(); });
}

void ChatletProcess::showOutput(QProcess* process) {
    const QByteArray bytes = process->readAllStandardOutput();
    if (!output_) return;
    QTextDocument* document = output_->document();
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    QString text = Cp1252::decode(bytes);
    text.remove(QLatin1Char('\r'));
    end.insertText(text);
    const int excess = document->characterCount() - kOutputLimit;
    if (excess > 0) {
        QTextCursor head(document);
        head.setPosition(excess, QTextCursor::KeepAnchor);
        head.removeSelectedText();
    }
    output_->moveCursor(QTextCursor::End);
}
