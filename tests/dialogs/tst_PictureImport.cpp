// The copy of a chosen picture into a game's folder, without a window.
#include "PictureFiles.h"
#include "TestHome.h"
#include "dialogs/maps/PictureImport.h"

#include <QTemporaryDir>
#include <QTest>

using PictureImport::Outcome;

Q_DECLARE_METATYPE(PictureImport::Outcome)

using namespace PictureFiles;

class tst_PictureImport : public QObject {
    Q_OBJECT
private slots:
    void typedNames_data();
    void typedNames();
    void ownNameIsTheFileNameAlone();
    void copies_data();
    void copies();
    void writeThatBreaksOffKeepsTheOlderPicture();
};

void tst_PictureImport::typedNames_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name"); // empty: refused
    QTest::newRow("map name") << "mp_test"
                              << "mp_test.jpg";
    QTest::newRow("with extension") << "mp_test.jpg"
                                    << "mp_test.jpg.jpg";
    QTest::newRow("blanks around") << "  mp_test "
                                   << "mp_test.jpg";
    QTest::newRow("parent folder") << "../x"
                                   << "";
    QTest::newRow("windows parent folder") << "..\\..\\x"
                                           << "";
    QTest::newRow("subfolder") << "a/b"
                               << "";
    QTest::newRow("backslash") << "a\\b"
                               << "";
    QTest::newRow("two periods") << ".."
                                 << "";
    QTest::newRow("two periods inside") << "a..b"
                                        << "";
    QTest::newRow("blanks only") << "   "
                                 << "";
    QTest::newRow("tab") << "a\tb"
                         << "";
    QTest::newRow("line break") << "a\nb"
                                << "";
}

void tst_PictureImport::typedNames() {
    QFETCH(QString, typed);
    QFETCH(QString, name);
    const std::optional<QString> got = PictureImport::TypedName(typed);
    QCOMPARE(got.value_or(QString()), name);
}

void tst_PictureImport::ownNameIsTheFileNameAlone() {
    QCOMPARE(PictureImport::OwnName("/home/admin/pics/crash.jpg"), QString("crash.jpg"));
    QCOMPARE(PictureImport::OwnName("/home/admin/my..pics/a..b.jpg"), QString("a..b.jpg"));
    // The dialogs look for "<map>.jpg": the extension comes in small letters.
    QCOMPARE(PictureImport::OwnName("/home/admin/pics/mp_test.JPG"), QString("mp_test.jpg"));
    QCOMPARE(PictureImport::OwnName("/home/admin/pics/MP_Crash.Jpg"), QString("MP_Crash.jpg"));
    QCOMPARE(PictureImport::OwnName("/home/admin/pics/shot.PNG"), QString("shot.PNG"));
}

void tst_PictureImport::copies_data() {
    QTest::addColumn<QString>("source"); // "picture", "text" or "missing"
    QTest::addColumn<QString>("target"); // the name in the game folder
    QTest::addColumn<QString>(
        "standing"); // what stands in the game folder first: "", "older", "folder", "link"
    QTest::addColumn<bool>("folderThere");
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("new picture") << "picture"
                                 << "crash.jpg"
                                 << "" << true << Outcome::Copied;
    QTest::newRow("older picture replaced") << "picture"
                                            << "mp_test.jpg"
                                            << "older" << true << Outcome::Copied;
    QTest::newRow("missing folder") << "picture"
                                    << "crash.jpg"
                                    << "" << false << Outcome::Cancelled;
    QTest::newRow("text named .jpg") << "text"
                                     << "pic.jpg"
                                     << "" << true << Outcome::NotAPicture;
    QTest::newRow("text over older") << "text"
                                     << "mp_test.jpg"
                                     << "older" << true << Outcome::NotAPicture;
    QTest::newRow("missing source") << "missing"
                                    << "crash.jpg"
                                    << "" << true << Outcome::Cancelled;
    QTest::newRow("folder under the name") << "picture"
                                           << "mp_test.jpg"
                                           << "folder" << true << Outcome::Cancelled;
    QTest::newRow("link leading out") << "picture"
                                      << "mp_test.jpg"
                                      << "link" << true << Outcome::NameRefused;
    QTest::newRow("parent folder") << "picture"
                                   << "../x.jpg"
                                   << "" << true << Outcome::NameRefused;
    QTest::newRow("subfolder") << "picture"
                               << "a/b.jpg"
                               << "" << true << Outcome::NameRefused;
    QTest::newRow("two periods") << "picture"
                                 << ".."
                                 << "" << true << Outcome::NameRefused;
    QTest::newRow("empty") << "picture"
                           << ""
                           << "" << true << Outcome::NameRefused;
}

void tst_PictureImport::copies() {
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QString, standing);
    QFETCH(bool, folderThere);
    QFETCH(Outcome, outcome);
    TestHome home;
    QTemporaryDir chosen;
    const QString folder = PictureImport::GameFolder("CoD4");
    QCOMPARE(folder, home.file("MapsCustom/CoD4"));
    if (!folderThere) QVERIFY(QDir(folder).removeRecursively());
    const QByteArray picture = Busy(40);
    const QString from = chosen.path() + "/chosen.jpg";
    if (source == "picture") Put(from, picture);
    if (source == "text") Put(from, "just some words, no picture");
    const QByteArray older = Busy(12);
    if (standing == "older") Put(folder + "/" + target, older);
    if (standing == "folder") QVERIFY(QDir().mkpath(folder + "/" + target + "/inside"));
    if (standing == "link") {
        Put(home.file("outside.jpg"), older);
        QVERIFY(QFile::link(home.file("outside.jpg"), folder + "/" + target));
    }
    const auto before = Contents(home.path());

    QCOMPARE(PictureImport::Copy(from, folder, target), outcome);

    auto expected = before;
    if (outcome == Outcome::Copied) expected["MapsCustom/CoD4/" + target] = picture;
    QCOMPARE(Contents(home.path()), expected);
    QVERIFY(QFileInfo(folder).isDir() == folderThere);
}

// A copy whose writing fails halfway replaces nothing and leaves no part
// of itself behind.
void tst_PictureImport::writeThatBreaksOffKeepsTheOlderPicture() {
    TestHome home;
    QTemporaryDir chosen;
    const QString folder = PictureImport::GameFolder("CoD4");
    const QByteArray older = Busy(12);
    const QByteArray picture = Busy(200);
    QVERIFY(picture.size() > 4 * older.size());
    Put(folder + "/mp_test.jpg", older);
    Put(chosen.path() + "/big.jpg", picture);
    const auto before = Contents(home.path());

    Outcome outcome;
    {
        // Files may grow to twice the older picture while the copy runs.
        const FileSizeLimit limit(older.size() * 2);
        QVERIFY(limit.active());
        outcome = PictureImport::Copy(chosen.path() + "/big.jpg", folder, "mp_test.jpg");
    }
    QCOMPARE(outcome, Outcome::Cancelled);
    QCOMPARE(Contents(home.path()), before);
}

QTEST_MAIN(tst_PictureImport)
#include "tst_PictureImport.moc"
