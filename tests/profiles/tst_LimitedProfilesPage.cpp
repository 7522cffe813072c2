/*
 * Checks the page that lists the limited-control profiles in ProfilesAC and opens one on a double
 * click. The tests put files into a TestHome folder, build the page and compare the tree's
 * entries, icons and geometry. The page reads the folder when it is built, on Form_Load and when
 * it is shown, so the files have to be in place before one of these steps. The double-click tests
 * also create a frmMain, because that is where an opened server window is looked up.
 */
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "TestHome.h"
#include "core/Twips.h"
#include "core/modEncrypt.h"
#include "profiles/modAdminControl.h"
#include "profiles/pageBackstageProfilesLimited.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

namespace {

// Makes a profile that can really be opened: the plain text is encrypted with "pw", and the same
// password goes into the side file, so opening it has nothing to ask. The other tests get by with
// a dummy body because they only list files. The return type is void because QVERIFY contains a
// bare return.
void writeFile(const TestHome& home, const QString& name) {
    QString cipher;
    QVERIFY(modEncrypt::EncryptWithPassword(
        modAdminControl::BuildPlainText({"secret", "127.0.0.1", "28960", "42", {}, {}}), "pw", cipher));
    home.write("ProfilesAC/" + name + ".vnac", cipher.toLatin1() + "\r\n");
    QVERIFY(modAdminControl::WriteSideFileValue(name, "pw", "pw"));
    QVERIFY(modAdminControl::WriteSideFileValue(name, "Name", "Max"));
}

QStringList entries(const QTreeWidget* tree) {
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        out << tree->topLevelItem(i)->text(0);
    return out;
}

// Reads the number stored beside the entry's text, since two QIcon objects cannot be compared by
// picture. An entry without a number would give 0, which no data row expects.
QList<int> icons(const QTreeWidget* tree) {
    QList<int> out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        out << tree->topLevelItem(i)->data(0, Qt::UserRole).toInt();
    return out;
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot with the suffix _data first to get the
// rows for its partner. The two names must therefore stay in step.
class tst_LimitedProfilesPage : public QObject {
    Q_OBJECT
private slots:
    void treeListsEveryAdminControlFileOnce();
    void entryIconFollowsAGameKeyBesideTheFile_data();
    void entryIconFollowsAGameKeyBesideTheFile();
    void treeFollowsThePageHeight_data();
    void treeFollowsThePageHeight();
    void doubleClickOpensTheSelectedFile();
    void doubleClickWithoutSelectionOpensNothing();
    void showingThePageListsTheFolderAsItIsNow();
};

// The extension counts in either case and is cut from the shown name, so Alpha.VNAC becomes
// "Alpha". Left out are gamma.vnac.txt, whose real extension is txt, the side file, and folders,
// even one whose name ends in .vnac.
void tst_LimitedProfilesPage::treeListsEveryAdminControlFileOnce() {
    TestHome home;
    home.write("ProfilesAC/beta.vnac", ".#0\r\n");
    home.write("ProfilesAC/Alpha.VNAC", ".#0\r\n");
    home.write("ProfilesAC/gamma.vnac.txt", "x");
    home.write("ProfilesAC/beta (LIMITED CONTROL).ini", "[beta (LIMITED CONTROL)]\r\npw=x\r\n");
    QDir().mkpath(home.file("ProfilesAC/folder.vnac"));
    QDir().mkpath(home.file("ProfilesAC/beta (LIMITED CONTROL)"));

    pageBackstageProfilesLimited page;
    QCOMPARE(page.objectName(), QString("pageBackstageProfilesLimited"));
    QCOMPARE(page.Label1->text(), QString("Profiles"));
    QCOMPARE(entries(page.tvProfiles), QStringList({"Alpha", "beta"}));

    // A page that is not shown keeps its list: a file that comes later waits
    // for the next time it shows, and loading again adds nothing twice.
    home.write("ProfilesAC/delta.vnac", ".#0\r\n");
    // Runs the event loop for a moment, so that a refresh set off by the new file would have had
    // time to appear.
    QTest::qWait(50);
    QCOMPARE(entries(page.tvProfiles), QStringList({"Alpha", "beta"}));
    page.Form_Load();
    QCOMPARE(entries(page.tvProfiles), QStringList({"Alpha", "beta", "delta"}));
}

// Only a known game in the section named after the profile changes the icon: cod4 gives 5 and cod7
// gives 8. A missing file, an unknown game or a foreign section leaves the default, 1.
void tst_LimitedProfilesPage::entryIconFollowsAGameKeyBesideTheFile_data() {
    QTest::addColumn<QByteArray>("ini"); // ProfilesAC/Clan.ini; empty: none
    QTest::addColumn<int>("icon");
    QTest::newRow("no file") << QByteArray() << 1;
    QTest::newRow("cod4") << QByteArray("[Clan]\r\nGame=cod4\r\n") << 5;
    QTest::newRow("cod7") << QByteArray("[Clan]\r\nGame=cod7\r\n") << 8;
    QTest::newRow("unknown game") << QByteArray("[Clan]\r\nGame=quake\r\n") << 1;
    QTest::newRow("other section") << QByteArray("[Other]\r\nGame=cod4\r\n") << 1;
}

void tst_LimitedProfilesPage::entryIconFollowsAGameKeyBesideTheFile() {
    QFETCH(QByteArray, ini);
    QFETCH(int, icon);
    TestHome home;
    home.write("ProfilesAC/Clan.vnac", ".#0\r\n");
    // The side file's own Game key is not the one that counts.
    home.write("ProfilesAC/Clan (LIMITED CONTROL).ini", "[Clan (LIMITED CONTROL)]\r\nGame=cod2\r\n");
    if (!ini.isEmpty()) home.write("ProfilesAC/Clan.ini", ini);
    pageBackstageProfilesLimited page;
    // Comparing whole lists also proves that the two .ini files add no entries of their own.
    QCOMPARE(icons(page.tvProfiles), QList<int>{icon});
    QVERIFY(!page.tvProfiles->topLevelItem(0)->icon(0).isNull());
}

void tst_LimitedProfilesPage::treeFollowsThePageHeight_data() {
    QTest::addColumn<int>("height");
    QTest::newRow("600") << 600;
    QTest::newRow("900") << 900;
}

// The layout is laid down in twips, 15 to the pixel here. For a page 600 pixels high, h is 9000,
// so the tree gets 9000 - 1900 = 7100 twips, about 473 pixels. Positions and heights may be 2
// pixels off through rounding; the widths must match exactly.
void tst_LimitedProfilesPage::treeFollowsThePageHeight() {
    QFETCH(int, height);
    TestHome home;
    pageBackstageProfilesLimited page;
    page.resize(900, height);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.Form_Resize();
    const int h = height * 15;
    const QRect tree = page.tvProfiles->geometry();
    QVERIFY2(qAbs(tree.x() - Twips::NearestPixels(360)) <= 2, qPrintable(QString::number(tree.x())));
    QVERIFY2(qAbs(tree.y() - Twips::NearestPixels(840)) <= 2, qPrintable(QString::number(tree.y())));
    QVERIFY2(qAbs(tree.height() - Twips::NearestPixels(h - 1900)) <= 2,
             qPrintable(QString::number(tree.height())));
    QCOMPARE(tree.width(), Twips::NearestPixels(5055));
    const QRect divider = page.lblBackstageSeparator4->geometry();
    QVERIFY2(qAbs(divider.x() - Twips::NearestPixels(5880)) <= 2, qPrintable(QString::number(divider.x())));
    QVERIFY2(qAbs(divider.y() - Twips::NearestPixels(120)) <= 2, qPrintable(QString::number(divider.y())));
    // QRect::bottom() is the last row inside the rectangle, so a divider that reaches the edge of
    // a 600 pixel page gives 599.
    QVERIFY(divider.bottom() >= height - 2);
    const QRect line = page.lblBackstageSeparator1->geometry();
    QVERIFY2(qAbs(line.y() - Twips::NearestPixels(480)) <= 2, qPrintable(QString::number(line.y())));
    QCOMPARE(line.width(), Twips::NearestPixels(5415));
}

void tst_LimitedProfilesPage::doubleClickOpensTheSelectedFile() {
    TestHome home;
    PromptScript prompts;
    frmMain main;
    // Both timers are stopped so that their periodic work cannot run during the waits below.
    main.tmrServerOverview.stop();
    main.tmrPing.stop();
    writeFile(home, "Alpha");
    writeFile(home, "Clan");
    qRegisterMetaType<frmMainSub*>();
    pageBackstageProfilesLimited page;
    QSignalSpy opened(&page, &pageBackstageProfilesLimited::profileOpened);
    page.resize(800, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // Takes the second entry, so that a page which opens the first one regardless of the selection
    // would fail.
    QTreeWidgetItem* item = page.tvProfiles->topLevelItem(1);
    QCOMPARE(item->text(0), QString("Clan"));
    const QPoint at = page.tvProfiles->visualItemRect(item).center();
    // The single click selects the entry, and the double click then opens what is selected. Both
    // go to the viewport, whose coordinates visualItemRect() uses.
    QTest::mouseClick(page.tvProfiles->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(page.tvProfiles->viewport(), Qt::LeftButton, {}, at);
    QTRY_COMPARE(opened.size(), 1);
    const QList<frmMainSub*> windows = main.ServerWindows();
    QCOMPARE(windows.size(), 1);
    QCOMPARE(HubOf(opened[0][0].value<ServerWindow>()), windows[0]);
    QCOMPARE(windows[0]->windowTitle(), QString("Clan (LIMITED CONTROL)"));
    QCOMPARE(windows[0]->Connection()->Profile().adminControl, true);
    QVERIFY(prompts.asked().isEmpty());
}

void tst_LimitedProfilesPage::doubleClickWithoutSelectionOpensNothing() {
    TestHome home;
    frmMain main;
    main.tmrServerOverview.stop();
    main.tmrPing.stop();
    writeFile(home, "Clan");
    qRegisterMetaType<frmMainSub*>();
    pageBackstageProfilesLimited page;
    QSignalSpy opened(&page, &pageBackstageProfilesLimited::profileOpened);
    page.resize(800, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Below the only entry: no entry is hit and none is selected.
    const QPoint empty(20, page.tvProfiles->viewport()->height() - 10);
    QTest::mouseDClick(page.tvProfiles->viewport(), Qt::LeftButton, {}, empty);
    // Nothing can be polled for when nothing should happen, so a fixed wait gives a delayed
    // opening the chance to show itself.
    QTest::qWait(100);
    QVERIFY(main.ServerWindows().isEmpty());
    QCOMPARE(opened.size(), 0);
}

void tst_LimitedProfilesPage::showingThePageListsTheFolderAsItIsNow() {
    TestHome home;
    home.write("ProfilesAC/Alpha.vnac", ".#0\r\n");
    home.write("ProfilesAC/Beta.vnac", ".#0\r\n");
    pageBackstageProfilesLimited page;
    page.show();
    // There is no wait after show(), so the list must be filled by the time show() returns.
    QCOMPARE(entries(page.tvProfiles), QStringList({"Alpha", "Beta"}));
    page.hide();
    // A file copied in, another deleted, while the page was not shown.
    home.write("ProfilesAC/Clan.vnac", ".#0\r\n");
    QVERIFY(QFile::remove(home.file("ProfilesAC/Alpha.vnac")));
    page.show();
    QCOMPARE(entries(page.tvProfiles), QStringList({"Beta", "Clan"}));
}

// The class is declared in a .cpp file, so the moc output has to be included here, after the class
// definition.
QTEST_MAIN(tst_LimitedProfilesPage)
#include "tst_LimitedProfilesPage.moc"
