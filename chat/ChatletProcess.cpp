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

} // namespace

ChatletProcess::ChatletProcess(QObject* parent) : QObject(parent) {}

ChatletProcess::~ChatletProcess() {
    Stop();
    delete output_;
}

bool ChatletProcess::Running() const {
    return process_ && process_->state() != QProcess::NotRunning;
}

qint64 ChatletProcess::ProcessId() const {
    return Running() ? process_->processId() : 0;
}

bool ChatletProcess::Start(const QString& program, const QString& folder, const QString& optionFile,
                           bool watched, QWidget* outputOwner) {
    Stop();
    delete output_;
    startError_.clear();

    auto* process = new QProcess(this);
    process_ = process;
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
    process->setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(127);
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
    process->start();
    if (!process->waitForStarted(kStartMs)) {
        startError_ = process->errorString();
        process_ = nullptr;
        process->deleteLater();
        return false;
    }
    // From here on an end of the client is news (a crash ends it too). The
    // end is seen through the event loop, so nothing is missed by connecting
    // only now.
    const auto ended = [this, process](int exitCode) {
        if (process != process_) return;
        process_ = nullptr;
        process->deleteLater();
        emit this->ended(exitCode);
    };
    connect(process, &QProcess::finished, this, ended);
    return true;
}

void ChatletProcess::Stop() {
    QProcess* process = process_;
    if (!process) return;
    process_ = nullptr;
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning) {
        process->terminate();
        if (!process->waitForFinished(kGraceMs)) {
            process->kill();
            process->waitForFinished(kGraceMs);
        }
    }
    process->deleteLater();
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
