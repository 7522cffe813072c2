#pragma once
// A real FTP server for one test: tests/support/ftp_test_server.py on
// Debian's python3-pyftpdlib, serving a temporary folder on 127.0.0.1 at a
// free port to one user, passive mode only, downloads throttled and file
// sizes kept back on request.
// It reports every login and every file asked for; the test ends it by its
// own process id.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class QProcess;

class FtpTestServer : public QObject {
    Q_OBJECT
public:
    explicit FtpTestServer(QObject* parent = nullptr);
    ~FtpTestServer() override;

    QString user = QStringLiteral("admin");
    QString password = QStringLiteral("s3cret pw!");
    // Bytes per second on a data connection; 0 sends at full speed.
    int throttle = 0;
    // Whether SIZE tells a file's size; without it a client learns the size
    // of a download only from what arrives.
    bool announceSize = true;

    // Starts the server on the folder as it stands. False when it did not
    // start; unavailable() tells whether that is because the machine has no
    // pyftpdlib (install python3-pyftpdlib; scripts/test does).
    bool start();
    bool unavailable() const { return unavailable_; }
    QString error() const { return error_; }

    quint16 port() const { return port_; }
    QString root() const { return root_.path(); }
    QString file(const QString& relative) const { return root_.path() + QLatin1Char('/') + relative; }

    void write(const QString& relative, const QByteArray& bytes) const;
    void mkdir(const QString& relative) const;
    // main/ban.txt, pb/pbrcon.dat, pb/svss/, readme.txt and the folder
    // "a b%c" with a file in it.
    void plantFixtureTree() const;

    // The users that logged in so far, one entry per login.
    QStringList logins();
    // The files asked for so far ("/pb/svss/x.png"), one entry per
    // request, whether the file was there or not.
    QStringList downloads();

private:
    void readOutput();

    QTemporaryDir root_;
    QProcess* process_ = nullptr;
    quint16 port_ = 0;
    bool unavailable_ = false;
    bool noLibrary_ = false;
    QString error_;
    QByteArray pending_;
    QStringList logins_;
    QStringList downloads_;
};

// Starts the server or ends the test: skipped when the machine cannot run
// it at all, failed when it should have started.
#define FTP_TEST_SERVER_START(server)                                                                        \
    do {                                                                                                     \
        if (!(server).start()) {                                                                             \
            if ((server).unavailable()) QSKIP(qPrintable((server).error()));                                 \
            QFAIL(qPrintable((server).error()));                                                             \
        }                                                                                                    \
    } while (false)
