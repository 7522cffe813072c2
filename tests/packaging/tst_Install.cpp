// The installed program: cmake --install puts each file where the Linux file
// layout expects it, below DESTDIR; the installed program, started on a fresh
// program folder, finds what it ships there (not in the build folder) and
// writes nothing into the installation.
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/prctl.h>

namespace {
const QString kPrefix = QStringLiteral("/usr");
const QString kAppId = QStringLiteral(VANTOR_APP_ID);

QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file and folder below a folder, with its size and time.
QMap<QString, QString> snapshot(const QString& root) {
    QMap<QString, QString> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        entries.insert(QDir(root).relativeFilePath(info.filePath()),
                       QStringLiteral("%1 %2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch()));
    }
    return entries;
}

// The files below a folder, relative to it.
QStringList filesBelow(const QString& root) {
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}
} // namespace

class tst_Install : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void installPutsEachFileInItsPlace_data();
    void installPutsEachFileInItsPlace();
    void installedProgramFindsWhatItShipsAndWritesNothingThere();
    void cleanupTestCase();

private:
    QString installed(const QString& relative) const { return stage_.path() + kPrefix + "/" + relative; }

    QTemporaryDir stage_;
    QProcess program_;
};

void tst_Install::initTestCase() {
    QVERIFY(stage_.isValid());
    QProcess install;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DESTDIR"), stage_.path());
    install.setProcessEnvironment(env);
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(
        QStringLiteral(VANTOR_CMAKE),
        {QStringLiteral("--install"), QStringLiteral(VANTOR_BUILD_DIR), QStringLiteral("--prefix"), kPrefix});
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
             install.readAll().constData());
    // Only below DESTDIR.
    QVERIFY(!QFileInfo::exists(kPrefix + "/share/" + kAppId));
}

void tst_Install::installPutsEachFileInItsPlace_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("executable");
    QTest::newRow("program") << "bin/codvantor" << true;
    QTest::newRow("chat client") << "bin/chatlet" << true;
    QTest::newRow("first-start settings") << "share/codvantor/Preferences.ini" << false;
    QTest::newRow("sound") << "share/codvantor/Sounds/popup.wav" << false;
    QTest::newRow("database schema") << "share/codvantor/Tempfiles/Logging.sql" << false;
    QTest::newRow("menu entry") << "share/applications/" + kAppId + ".desktop" << false;
    QTest::newRow("icon, scalable") << "share/icons/hicolor/scalable/apps/" + kAppId + ".svg" << false;
    QTest::newRow("icon, 48") << "share/icons/hicolor/48x48/apps/" + kAppId + ".png" << false;
    QTest::newRow("icon, 128") << "share/icons/hicolor/128x128/apps/" + kAppId + ".png" << false;
    QTest::newRow("icon, 256") << "share/icons/hicolor/256x256/apps/" + kAppId + ".png" << false;
    QTest::newRow("AppStream file") << "share/metainfo/" + kAppId + ".metainfo.xml" << false;
    QTest::newRow("manual page") << "share/man/man1/codvantor.1.gz" << false;
    QTest::newRow("chat client's manual page") << "share/man/man1/chatlet.1.gz" << false;
    QTest::newRow("licence") << "share/doc/codvantor/copyright" << false;
}

void tst_Install::installPutsEachFileInItsPlace() {
    QFETCH(QString, path);
    QFETCH(bool, executable);
    const QFileInfo file(installed(path));
    QVERIFY2(file.isFile(), qPrintable(file.filePath()));
    QCOMPARE(file.isExecutable(), executable);
    QVERIFY(file.size() > 0);
}

void tst_Install::installedProgramFindsWhatItShipsAndWritesNothingThere() {
    const QString data = installed("share/codvantor");
    // The chat client is a program: it stays with the programs.
    QVERIFY(!QFileInfo::exists(data + "/Tempfiles/Chat/chatlet"));
    const QStringList shipped = filesBelow(data);
    QVERIFY(shipped.contains("Sounds/popup.wav"));
    const QMap<QString, QString> before = snapshot(stage_.path());

    QTemporaryDir user;
    const QString home = user.path() + "/program folder";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("VANTOR_DATA_DIR"));
    env.insert(QStringLiteral("CODVANTOR_HOME"), home);
    env.insert(QStringLiteral("HOME"), user.path() + "/home");
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), user.path() + "/home/.config");
    env.insert(QStringLiteral("XDG_DATA_HOME"), user.path() + "/home/.local/share");
    env.insert(QStringLiteral("XDG_CACHE_HOME"), user.path() + "/home/.cache");
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program_.setProcessEnvironment(env);
    // Started in its own folder: a file written beside it by mistake lands
    // in the installation and is seen.
    program_.setWorkingDirectory(installed("bin"));
    program_.setProcessChannelMode(QProcess::ForwardedChannels);
    // A test that is cut short takes the program with it.
    program_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    program_.start(installed("bin/codvantor"), {});
    QVERIFY(program_.waitForStarted(30000));

    // The main window has opened its databases (and the first-start message
    // waits for the admin). Without the shipped schemas there are none.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(home + "/Global.mdb") || program_.state() != QProcess::Running,
                             60000);
    QCOMPARE(program_.state(), QProcess::Running);

    // The first start's settings, with its message.
    QVERIFY(bytes(home + "/Preferences.ini").contains("FirstTimeStartup=1"));
    // Every other shipped file as it was installed: the language files, the
    // sounds, the database schemas, the styles and pictures.
    for (const QString& file : shipped) {
        if (file == "Preferences.ini") continue;
        QVERIFY2(bytes(home + "/" + file) == bytes(data + "/" + file), qPrintable(file));
    }
    // The chat client, from where it was installed, ready to start.
    const QString chatlet = home + "/Tempfiles/Chat/chatlet";
    QVERIFY(QFileInfo(chatlet).isExecutable());
    QVERIFY(bytes(chatlet) == bytes(installed("bin/chatlet")));

    program_.terminate();
    QVERIFY(program_.waitForFinished(30000));
    QCOMPARE(snapshot(stage_.path()), before);
}

void tst_Install::cleanupTestCase() {
    if (program_.state() != QProcess::NotRunning) {
        program_.kill();
        program_.waitForFinished(30000);
    }
}

QTEST_GUILESS_MAIN(tst_Install)
#include "tst_Install.moc"
