#include "platform/App.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {
void put(const QString& path, const QByteArray& bytes, const QDateTime& when) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.flush();
    QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
}
QByteArray get(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class tst_App : public QObject {
    Q_OBJECT
private slots:
    void programFolderFollowsEnvironment();
    void shippedFilesComeInWithoutTouchingUserFiles();
    void shippedProgramStaysExecutable();
};

void tst_App::programFolderFollowsEnvironment() {
    QTemporaryDir dir;
    qputenv("CODVANTOR_HOME", (dir.path() + "/sub/../home").toUtf8());
    QCOMPARE(App::Path(), QDir::cleanPath(dir.path() + "/home"));
    QVERIFY(QFileInfo(App::Path()).isDir());
    QCOMPARE(App::File("Preferences.ini"), App::Path() + "/Preferences.ini");
}

void tst_App::shippedFilesComeInWithoutTouchingUserFiles() {
    QTemporaryDir shipped, home;
    const QDateTime old = QDateTime::currentDateTime().addDays(-2);
    const QDateTime recent = QDateTime::currentDateTime().addDays(-1);
    put(shipped.path() + "/Lang/German.ini", "new", recent);
    put(shipped.path() + "/Lang/French.ini", "shipped", old);
    put(shipped.path() + "/Global.mdb", "template", recent);
    put(shipped.path() + "/Tempfiles/Logging.sql", "schema", recent);
    put(home.path() + "/Lang/German.ini", "old", old);       // older shipped file: refreshed
    put(home.path() + "/Lang/French.ini", "edited", recent); // newer than shipped: kept
    put(home.path() + "/Global.mdb", "user data", old);      // the user's database: never replaced
    qputenv("VANTOR_DATA_DIR", shipped.path().toUtf8());
    qputenv("CODVANTOR_HOME", home.path().toUtf8());

    App::ProvisionShippedFiles();

    QCOMPARE(get(home.path() + "/Lang/German.ini"), QByteArray("new"));
    QCOMPARE(get(home.path() + "/Lang/French.ini"), QByteArray("edited"));
    QCOMPARE(get(home.path() + "/Global.mdb"), QByteArray("user data"));
    QCOMPARE(get(home.path() + "/Tempfiles/Logging.sql"), QByteArray("schema"));
}

void tst_App::shippedProgramStaysExecutable() {
    QTemporaryDir shipped, home;
    const QString client = shipped.path() + "/Tempfiles/Chat/chatlet";
    put(client, "#!/bin/sh\n", QDateTime::currentDateTime().addDays(-1));
    QVERIFY(QFile::setPermissions(client, QFile::permissions(client) | QFile::ExeOwner));
    put(home.path() + "/Tempfiles/Chat/chatlet", "old", QDateTime::currentDateTime().addDays(-3));
    qputenv("VANTOR_DATA_DIR", shipped.path().toUtf8());
    qputenv("CODVANTOR_HOME", home.path().toUtf8());

    App::ProvisionShippedFiles();

    const QString copy = home.path() + "/Tempfiles/Chat/chatlet";
    QCOMPARE(get(copy), QByteArray("#!/bin/sh\n"));
    QVERIFY(QFileInfo(copy).isExecutable());
}

QTEST_GUILESS_MAIN(tst_App)
#include "tst_App.moc"
