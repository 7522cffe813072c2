// scripts/setup.sh configures build/ for scripts/run and scripts/test. A
// build/ made for another checkout (a copied tree), for another source tree
// or with another generator goes aside whole to build-stale/, saying so, and
// a fresh build/ is configured; the checkout's own build/ is used again.
// The script runs on a copy of itself in a stand-in checkout whose project
// configures in a moment: nothing is installed or built.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run {
    int exitCode = -1;
    QString output;
};

// A bash command line run in a folder, with this build's cmake first on the
// PATH; its output and errors together.
Run bash(const QString& folder, const QString& line) {
    QProcess p;
    p.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PATH", QFileInfo(QStringLiteral(VANTOR_CMAKE)).absolutePath() + ":" + env.value("PATH"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("bash", {"-c", line});
    Run run;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        run.output = "timed out: " + line;
        return run;
    }
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.output = QString::fromLocal8Bit(p.readAll());
    return run;
}

// A value of a CMake cache, by its name.
QString cached(const QString& build, const QString& name) {
    QFile file(build + "/CMakeCache.txt");
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("<no cache>");
    const QRegularExpression line("^" + QRegularExpression::escape(name) + ":[A-Z]+=(.*)$",
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(QString::fromUtf8(file.readAll()));
    return m.hasMatch() ? m.captured(1).trimmed() : QStringLiteral("<none>");
}

QString canonical(const QString& path) {
    return QFileInfo(path).canonicalFilePath();
}

const char kProject[] = "cmake_minimum_required(VERSION 3.16)\nproject(probe NONE)\n";

} // namespace

class tst_SetupScript : public QObject {
    Q_OBJECT
private slots:
    void foreignBuildGoesAsideAndOwnStays_data();
    void foreignBuildGoesAsideAndOwnStays();
};

void tst_SetupScript::foreignBuildGoesAsideAndOwnStays_data() {
    QTest::addColumn<QString>("made");    // how build/ was made, run in the folder above the checkout
    QTest::addColumn<QString>("madeFor"); // what the script says of it; empty: it is the checkout's own
    QTest::newRow("its own") << "cmake -S checkout -B checkout/build -G Ninja"
                             << "";
    QTest::newRow("a copied checkout's")
        << "cp -a checkout original && cmake -S original -B original/build -G Ninja && "
           "cp -a original/build checkout/build"
        << "for <top>/original";
    QTest::newRow("another source tree's")
        << "mkdir other && cp checkout/CMakeLists.txt other/ && cmake -S other -B checkout/build -G Ninja"
        << "for <top>/other";
    // Ninja's other generator: it needs no tool that the script does not install.
    QTest::newRow("another generator's") << "cmake -S checkout -B checkout/build -G 'Ninja Multi-Config'"
                                         << "with the Ninja Multi-Config generator";
}

void tst_SetupScript::foreignBuildGoesAsideAndOwnStays() {
    QFETCH(QString, made);
    QFETCH(QString, madeFor);
    QTemporaryDir top;
    QVERIFY(top.isValid());
    const QString checkout = top.filePath("checkout");
    QVERIFY(QDir().mkpath(checkout + "/scripts"));
    QVERIFY(
        QFile::copy(QStringLiteral(VANTOR_SOURCE_DIR "/scripts/setup.sh"), checkout + "/scripts/setup.sh"));
    QFile project(checkout + "/CMakeLists.txt");
    QVERIFY(project.open(QIODevice::WriteOnly));
    project.write(kProject);
    project.close();

    const Run before =
        bash(top.path(), "set -e; (" + made + ") >/dev/null; touch checkout/build/made-before");
    QVERIFY2(before.exitCode == 0, qPrintable(before.output));
    const QString original = cached(checkout + "/build", "CMAKE_HOME_DIRECTORY");

    // What scripts/run and scripts/test do before they build.
    const Run run = bash(top.path(), "source checkout/scripts/setup.sh && configure");
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));

    // build/ is this checkout's, made with the script's generator.
    QCOMPARE(canonical(cached(checkout + "/build", "CMAKE_HOME_DIRECTORY")), canonical(checkout));
    QCOMPARE(canonical(cached(checkout + "/build", "CMAKE_CACHEFILE_DIR")), canonical(checkout + "/build"));
    QCOMPARE(cached(checkout + "/build", "CMAKE_GENERATOR"), QString("Ninja"));
    const QString stale = checkout + "/build-stale";
    if (madeFor.isEmpty()) {
        // Used again as it was.
        QVERIFY(QFileInfo::exists(checkout + "/build/made-before"));
        QVERIFY(!QFileInfo::exists(stale));
        QVERIFY2(!run.output.contains("build-stale"), qPrintable(run.output));
        return;
    }
    // The other build/ was neither used nor deleted: it is whole in build-stale/.
    QVERIFY(!QFileInfo::exists(checkout + "/build/made-before"));
    QVERIFY(QFileInfo::exists(stale + "/made-before"));
    QCOMPARE(cached(stale, "CMAKE_HOME_DIRECTORY"), original);
    const QString said =
        QString("build/ was made %1: moved it to build-stale/ and configuring a fresh build/ here.")
            .arg(QString(madeFor).replace("<top>", top.path()));
    QVERIFY2(run.output.contains(said), qPrintable(run.output));
}

QTEST_MAIN(tst_SetupScript)
#include "tst_SetupScript.moc"
