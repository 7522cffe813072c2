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
#include <QScopeGuard>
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

// A copy of a folder's files; true when each was copied.
bool copyFiles(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + "/" + QDir(from).relativeFilePath(file);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(file, target)) return false;
    }
    return true;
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
    void shippedFilesAreLookedForInOrder_data();
    void shippedFilesAreLookedForInOrder();
    void cleanup();

private:
    QString installed(const QString& relative) const { return stage_.path() + kPrefix + "/" + relative; }
    // Starts the installed program on a fresh program folder below the
    // given folder, with the shipped files of dataDir when that is given,
    // and waits until its main window is up.
    void start(const QString& user, const QString& home, const QString& dataDir = {});

    QTemporaryDir stage_;
    QProcess program_;
    // A start whose main window did not come up: the later starts fail at
    // once instead of each waiting as long again.
    bool cameUp_ = true;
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
    start(user.path(), home);
    if (QTest::currentTestFailed()) return;

    // The first start's settings, with its message.
    QVERIFY(bytes(home + "/Preferences.ini").contains("FirstTimeStartup=1"));
    // Every other shipped file as it was installed: the language files, the
    // sounds, the database schemas, the styles and pictures.
    for (const QString& file : shipped) {
        if (file == "Preferences.ini") continue;
        QVERIFY2(bytes(home + "/" + file) == bytes(data + "/" + file), qPrintable(file));
    }
    // The chat client runs from where it was installed: no program comes
    // into the admin's folder.
    QVERIFY(!QFileInfo::exists(home + "/Tempfiles/Chat/chatlet"));
    QDirIterator files(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        QVERIFY2(!files.nextFileInfo().isExecutable(), qPrintable(files.filePath()));

    program_.terminate();
    QVERIFY(program_.waitForFinished(30000));
    QCOMPARE(snapshot(stage_.path()), before);
}

// Where the program takes its shipped files from: $VANTOR_DATA_DIR, else
// data/ beside the executable (the build folder), else the executable's own
// folder, else the install prefix's share/codvantor. Each place gets a copy
// of the installed files whose settings name the place.
void tst_Install::shippedFilesAreLookedForInOrder_data() {
    QTest::addColumn<QStringList>("places");
    QTest::addColumn<bool>("environment");
    QTest::addColumn<QString>("expected");
    QTest::newRow("data beside the executable first")
        << QStringList{"bin/data", "bin"} << false << "bin/data";
    QTest::newRow("then the executable's own folder") << QStringList{"bin"} << false << "bin";
    QTest::newRow("then the install prefix") << QStringList{} << false << "share/codvantor";
    QTest::newRow("the environment before all") << QStringList{"bin/data"} << true << "environment";
}

void tst_Install::shippedFilesAreLookedForInOrder() {
    QFETCH(QStringList, places);
    QFETCH(bool, environment);
    QFETCH(QString, expected);
    const QString data = installed("share/codvantor");
    QTemporaryDir user;
    auto placeCopy = [&](const QString& folder, const QString& name) {
        QVERIFY(copyFiles(data, folder));
        QFile settings(folder + "/Preferences.ini");
        QVERIFY(settings.open(QIODevice::Append));
        settings.write("[Shipped]\r\nFrom=" + name.toUtf8() + "\r\n");
    };
    QStringList made;
    for (const QString& place : places) {
        made << place;
        placeCopy(installed(place), place);
    }
    const QString given = user.path() + "/environment";
    if (environment) placeCopy(given, QStringLiteral("environment"));
    // The copies go again whatever the outcome.
    const QStringList top = QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const auto removeCopies = qScopeGuard([&] {
        for (const QString& place : made) {
            for (const QString& entry : top) {
                const QString path = installed(place + "/" + entry);
                if (QFileInfo(path).isDir())
                    QDir(path).removeRecursively();
                else
                    QFile::remove(path);
            }
        }
        QDir().rmdir(installed("bin/data"));
    });
    if (QTest::currentTestFailed()) return;

    const QString home = user.path() + "/program folder";
    start(user.path(), home, environment ? given : QString());
    if (QTest::currentTestFailed()) return;
    const QByteArray settings = bytes(home + "/Preferences.ini");
    program_.terminate();
    QVERIFY(program_.waitForFinished(30000));
    QVERIFY(settings.contains("FirstTimeStartup=1"));
    if (expected == "share/codvantor")
        QVERIFY2(!settings.contains("From="), settings.constData());
    else
        QVERIFY2(settings.contains("From=" + expected.toUtf8() + "\r\n"), settings.constData());
}

void tst_Install::start(const QString& user, const QString& home, const QString& dataDir) {
    QVERIFY2(cameUp_, "an earlier start of the installed program did not come up");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("VANTOR_DATA_DIR"));
    if (!dataDir.isEmpty()) env.insert(QStringLiteral("VANTOR_DATA_DIR"), dataDir);
    env.insert(QStringLiteral("CODVANTOR_HOME"), home);
    env.insert(QStringLiteral("HOME"), user + "/home");
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), user + "/home/.config");
    env.insert(QStringLiteral("XDG_DATA_HOME"), user + "/home/.local/share");
    env.insert(QStringLiteral("XDG_CACHE_HOME"), user + "/home/.cache");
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
    // waits for the admin). Without the shipped schemas there are none: the
    // program then waits for a click, and the test fails here.
    cameUp_ = false;
    // (Waited for once: a QTRY macro that fails waits as long again.)
    (void)QTest::qWaitFor(
        [&] { return QFileInfo::exists(home + "/Global.mdb") || program_.state() != QProcess::Running; },
        30000);
    QCOMPARE(program_.state(), QProcess::Running);
    QVERIFY2(QFileInfo::exists(home + "/Global.mdb"), "the installed program did not open its databases");
    cameUp_ = true;
}

// After every test, passed or failed: the program it started goes.
void tst_Install::cleanup() {
    if (program_.state() != QProcess::NotRunning) {
        program_.kill();
        program_.waitForFinished(30000);
    }
}

QTEST_GUILESS_MAIN(tst_Install)
#include "tst_Install.moc"
