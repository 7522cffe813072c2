/*
 * Runs the server script as a child process and learns what happens there from the lines it
 * prints. start() passes the public settings as arguments, so they must be set before it, and then
 * waits for the line that carries the port. The output signal, start() and the two list getters
 * all go through readOutput(), which keeps an unfinished line in pending_ for its next call.
 * write() and mkdir() work on the folder directly and need no running server.
 */
#include "FtpTestServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

// Debian's own interpreter first: python3-pyftpdlib belongs to it, and a
// python3 earlier on the PATH may be another one.
QString interpreter() {
    if (QFileInfo(QStringLiteral("/usr/bin/python3")).isExecutable())
        return QStringLiteral("/usr/bin/python3");
    // A bare name is looked up on the PATH; if none is found, waitForStarted() in start() reports
    // it.
    return QStringLiteral("python3");
}

} // namespace

FtpTestServer::FtpTestServer(QObject* parent) : QObject(parent) {}

FtpTestServer::~FtpTestServer() {
    if (process_) {
        // The process is a child object, deleted only after this class's own members are gone, so
        // its signals are cut first to keep readOutput() from running late.
        process_->disconnect(this);
        process_->kill();
        // Lets the server end before root_ removes the folder it serves.
        process_->waitForFinished(5000);
    }
}

void FtpTestServer::write(const QString& relative, const QByteArray& bytes) const {
    const QString path = file(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

void FtpTestServer::mkdir(const QString& relative) const {
    QDir().mkpath(file(relative));
}

void FtpTestServer::plantFixtureTree() const {
    write(QStringLiteral("main/ban.txt"), "1234567890abcdef1234567890abcdef Cheater\r\n");
    QByteArray rcon;
    // Holds every byte value once, so a transfer that converts line ends or stops at a NUL changes
    // the file.
    for (int i = 0; i < 256; ++i)
        rcon.append(char(i));
    write(QStringLiteral("pb/pbrcon.dat"), "[Admin]\r\npassword \"x\"\r\n" + rcon);
    mkdir(QStringLiteral("pb/svss"));
    write(QStringLiteral("readme.txt"), "read me\r\n");
    write(QStringLiteral("a b%c/inside.txt"), "inside\n");
}

bool FtpTestServer::start() {
    if (!root_.isValid()) {
        error_ = QStringLiteral("No temporary folder for the FTP server.");
        return false;
    }
    process_ = new QProcess(this);
    connect(process_, &QProcess::readyReadStandardOutput, this, &FtpTestServer::readOutput);
    QStringList args{QStringLiteral(FTP_TEST_SERVER_SCRIPT),
                     QStringLiteral("--root"),
                     root(),
                     QStringLiteral("--user"),
                     user,
                     QStringLiteral("--password"),
                     password};
    if (throttle > 0) args << QStringLiteral("--throttle") << QString::number(throttle);
    if (!announceSize) args << QStringLiteral("--no-size");
    process_->start(interpreter(), args);
    if (!process_->waitForStarted(10000)) {
        // Counts as unavailable, so the start macro skips the test; a server that launches but
        // gives no port fails it, unless the library is missing.
        unavailable_ = true;
        error_ = QStringLiteral("No Python interpreter to run the FTP test server (%1).")
                     .arg(process_->errorString());
        return false;
    }
    const QDeadlineTimer deadline(20000);
    while (port_ == 0 && !deadline.hasExpired()) {
        // A process that has ended will print no port, so the rest of the 20 seconds is not waited
        // out.
        if (process_->state() == QProcess::NotRunning) break;
        process_->waitForReadyRead(100);
        readOutput();
    }
    if (port_ != 0) return true;
    // The loop can break before reading what the process printed just before it ended, such as the
    // line about the missing library.
    readOutput();
    if (noLibrary_) {
        unavailable_ = true;
        error_ = QStringLiteral("The FTP tests need Debian's python3-pyftpdlib (scripts/test installs it).");
    } else {
        error_ = QStringLiteral("The FTP test server did not start: ") +
                 QString::fromLocal8Bit(process_->readAllStandardError());
    }
    return false;
}

void FtpTestServer::readOutput() {
    if (!process_) return;
    // Output comes in arbitrary pieces: "PORT 21" stays here until "21\n" follows, and only then
    // is the port read as 2121.
    pending_ += process_->readAllStandardOutput();
    qsizetype end;
    while ((end = pending_.indexOf('\n')) >= 0) {
        const QByteArray line = pending_.left(end).trimmed();
        pending_.remove(0, end + 1);
        if (line.startsWith("PORT "))
            port_ = quint16(line.mid(5).toUInt());
        else if (line.startsWith("LOGIN "))
            logins_ << QString::fromUtf8(line.mid(6));
        else if (line.startsWith("GET "))
            downloads_ << QString::fromUtf8(line.mid(4));
        else if (line == "NO PYFTPDLIB")
            noLibrary_ = true;
    }
}

QStringList FtpTestServer::logins() {
    // The server prints a login before it answers it, so what a finished
    // operation caused is in the pipe by now.
    if (process_) {
        // Fetches output without needing an event loop; when nothing new comes, the call costs up
        // to 50 ms.
        process_->waitForReadyRead(50);
        readOutput();
    }
    return logins_;
}

QStringList FtpTestServer::downloads() {
    // Printed before the server answers, as a login is.
    if (process_) {
        process_->waitForReadyRead(50);
        readOutput();
    }
    return downloads_;
}
