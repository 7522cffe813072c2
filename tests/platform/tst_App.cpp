/*
 * Checks where the program keeps its files and how shipped files get there, by pointing
 * environment variables at temporary folders and calling App and Registry against them. A test
 * plants files with chosen contents and ages, runs the provisioning, then reads the target folder
 * back. The variables belong to the whole process and are not restored between tests, so a test
 * sets the ones it depends on or inherits what an earlier one left.
 */
#include "platform/App.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Creates the parent folders too, so tests can plant nested paths in an empty folder. A failed
// QVERIFY in here marks the test as failed but returns only from this helper; the calling test
// goes on.
void put(const QString& path, const QByteArray& bytes, const QDateTime& when) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    // The bytes must reach the file before its time is set: a buffered write at closing would move
    // the modification time to now and spoil the age comparison.
    f.flush();
    QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
}
// A missing or unreadable file gives the same empty result as an empty one, so tests compare with
// non-empty contents.
QByteArray get(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class tst_App : public QObject {
    Q_OBJECT
private slots:
    // Taken before the tests overwrite the variable with folders of their own; later it is the
    // only way back to the data of the build.
    void initTestCase() { shippedData_ = qEnvironmentVariable("VANTOR_DATA_DIR"); }
    void programFolderFollowsEnvironment();
    void shippedFilesComeInWithoutTouchingUserFiles();
    void chatClientRunsWhereItIs();
    void firstStartSettingsShipOnlyIntoANewFolder();
    void mapPictureFoldersComeWithTheProgramFolder();
    void perUserSettingsFollowTheProgramFolder();

private:
    QString shippedData_;
};

void tst_App::programFolderFollowsEnvironment() {
    QTemporaryDir dir;
    // Neither "sub" nor "home" exists. The path is folded as text, so <dir>/sub/../home has to
    // come back as <dir>/home, and as a folder that has been created.
    qputenv("CODVANTOR_HOME", (dir.path() + "/sub/../home").toUtf8());
    QCOMPARE(App::Path(), QDir::cleanPath(dir.path() + "/home"));
    QVERIFY(QFileInfo(App::Path()).isDir());
    QCOMPARE(App::File("Preferences.ini"), App::Path() + "/Preferences.ini");
}

void tst_App::shippedFilesComeInWithoutTouchingUserFiles() {
    QTemporaryDir shipped, home;
    // Two fixed ages decide each case: German.ini is shipped one day old over a copy two days old,
    // French.ini the other way round.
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
    // Had no counterpart in the home folder, so it is copied, its subfolder included.
    QCOMPARE(get(home.path() + "/Tempfiles/Logging.sql"), QByteArray("schema"));
}

// The chat client the build ships among its files is a program: it runs
// from there and never comes into the admin's folder, and the copy an
// earlier version left there goes. $VANTOR_CHATLET names another.
void tst_App::chatClientRunsWhereItIs() {
    QTemporaryDir shipped, home, other;
    const QString client = shipped.path() + "/Tempfiles/Chat/chatlet";
    put(client, "#!/bin/sh\n", QDateTime::currentDateTime().addDays(-1));
    QVERIFY(QFile::setPermissions(client, QFile::permissions(client) | QFile::ExeOwner));
    put(shipped.path() + "/Tempfiles/Chat/IC.sql", "schema", QDateTime::currentDateTime().addDays(-1));
    put(home.path() + "/Tempfiles/Chat/chatlet", "old", QDateTime::currentDateTime().addDays(-3));
    qputenv("VANTOR_DATA_DIR", shipped.path().toUtf8());
    qputenv("CODVANTOR_HOME", home.path().toUtf8());
    // A value from the environment of the test run would otherwise win over the shipped client.
    qunsetenv("VANTOR_CHATLET");

    App::ProvisionShippedFiles();

    // The stale client goes while IC.sql from the same folder comes in: the exception is for the
    // program, not for its folder.
    QVERIFY(!QFileInfo::exists(home.path() + "/Tempfiles/Chat/chatlet"));
    QCOMPARE(get(home.path() + "/Tempfiles/Chat/IC.sql"), QByteArray("schema"));
    QCOMPARE(App::Chatlet(), client);
    const QString named = other.path() + "/chatlet";
    put(named, "#!/bin/sh\n", QDateTime::currentDateTime());
    qputenv("VANTOR_CHATLET", named.toUtf8());
    QCOMPARE(App::Chatlet(), named);
    // Named but missing: none, rather than another one.
    qputenv("VANTOR_CHATLET", (other.path() + "/missing").toUtf8());
    QCOMPARE(App::Chatlet(), QString());
    qunsetenv("VANTOR_CHATLET");
    QFile::remove(client);
    QCOMPARE(App::Chatlet(), QString());
}

void tst_App::firstStartSettingsShipOnlyIntoANewFolder() {
    QVERIFY2(QFileInfo(shippedData_ + "/Preferences.ini").isFile(), qPrintable(shippedData_));
    // Earlier tests left this pointing at temporary folders that are gone by now.
    qputenv("VANTOR_DATA_DIR", shippedData_.toUtf8());
    QTemporaryDir fresh, used;
    qputenv("CODVANTOR_HOME", fresh.path().toUtf8());
    App::ProvisionShippedFiles();
    const QByteArray first = get(fresh.path() + "/Preferences.ini");
    QVERIFY(first.contains("[Settings]\r\n"));
    QVERIFY(first.contains("FirstTimeStartup=1\r\n"));
    QVERIFY(first.contains("ConnectOnSelect=1\r\n"));

    // The admin's own settings stay as they are, even when older.
    put(used.path() + "/Preferences.ini", "[Settings]\r\nFirstTimeStartup=0\r\n",
        QDateTime::currentDateTime().addYears(-5));
    // A five-year-old file would lose a comparison by age, so this shows that Preferences.ini is
    // not refreshed the way the language files are.
    qputenv("CODVANTOR_HOME", used.path().toUtf8());
    App::ProvisionShippedFiles();
    QCOMPARE(get(used.path() + "/Preferences.ini"), QByteArray("[Settings]\r\nFirstTimeStartup=0\r\n"));
}

// The folders of custom map pictures, one per game, as the program ships
// them; a picture already there stays.
void tst_App::mapPictureFoldersComeWithTheProgramFolder() {
    // VANTOR_DATA_DIR is not set here: it still holds the build's data, from the start or from the
    // test before.
    QTemporaryDir fresh;
    qputenv("CODVANTOR_HOME", fresh.path().toUtf8());
    App::ProvisionShippedFiles();
    QStringList folders = QDir(fresh.path() + "/MapsCustom").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    folders.sort();
    QCOMPARE(folders, (QStringList{"CoD", "CoD2", "CoD4", "CoD5", "CoD6", "CoD7", "CoDUO"}));

    put(fresh.path() + "/MapsCustom/CoD4/mp_custom.jpg", "picture", QDateTime::currentDateTime());
    App::ProvisionShippedFiles();
    QCOMPARE(get(fresh.path() + "/MapsCustom/CoD4/mp_custom.jpg"), QByteArray("picture"));
}

void tst_App::perUserSettingsFollowTheProgramFolder() {
    QTemporaryDir home, user;
    // Keeps the real settings of whoever runs the tests out of reach, and gives a folder whose
    // emptiness can be checked.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, user.path());
    qputenv("CODVANTOR_HOME", home.path().toUtf8());
    Registry::Set("Width", "16500");
    QCOMPARE(Registry::Get("Width").toString(), QString("16500"));
    QVERIFY(get(home.path() + "/registry/CoD Vantor/CoD Vantor.conf").contains("Width=16500"));
    QVERIFY(QDir(user.path()).isEmpty());

    // Without a program folder of its own, the user's settings as before.
    qunsetenv("CODVANTOR_HOME");
    QVERIFY(!Registry::Get("Width").isValid());
    Registry::Set("Width", "15000");
    QVERIFY(!QDir(user.path()).isEmpty());
    qputenv("CODVANTOR_HOME", home.path().toUtf8());
    // Each store kept its own value, 16500 here and 15000 for the user, and the switch works from
    // one call to the next.
    QCOMPARE(Registry::Get("Width").toString(), QString("16500"));
}

QTEST_GUILESS_MAIN(tst_App)
#include "tst_App.moc"
