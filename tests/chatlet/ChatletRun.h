// Runs the real chatlet binary in a temporary working folder and reads what
// it logs and prints.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

class ChatletRun {
public:
    ChatletRun() { process.setWorkingDirectory(dir.path()); }
    ~ChatletRun() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    void writeFile(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // An option file with CR LF line ends.
    void writeOptions(const QString& name, const QStringList& lines) const {
        writeFile(name, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }

    void start(const QStringList& args) {
        process.start(QStringLiteral(CHATLET_BINARY), args);
        QVERIFY(process.waitForStarted(5000));
    }

    // Writes to chatlet's standard input and waits until the bytes are out.
    void type(const QByteArray& keys) {
        process.write(keys);
        process.waitForBytesWritten(3000);
    }

    QByteArray log() const {
        QFile file(path(QStringLiteral("chatlet.log")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The record texts of the log, without their time stamps.
    QList<QByteArray> records() const {
        QList<QByteArray> texts;
        for (const QByteArray& line : log().split('\n')) {
            if (line.startsWith('[') && line.size() >= 22 && line.at(20) == ']') texts.append(line.mid(22));
        }
        return texts;
    }

    bool waitForLog(const QByteArray& needle, int timeoutMs = 5000) {
        QElapsedTimer timer;
        timer.start();
        while (!log().contains(needle)) {
            if (timer.elapsed() > timeoutMs) return false;
            QTest::qWait(20);
        }
        return true;
    }

    QByteArray output() {
        stdoutText += process.readAllStandardOutput();
        return stdoutText;
    }

    bool finish(int timeoutMs = 5000) {
        const bool done = process.waitForFinished(timeoutMs);
        output();
        return done;
    }

    QTemporaryDir dir;
    QProcess process;
    QByteArray stdoutText;
};
