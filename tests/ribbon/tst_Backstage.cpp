// The backstage that the "File" button opens: its pages, their loading, the
// Exit command, opening and closing.
#include "TestHome.h"
#include "platform/ribbon/RibbonBackstage.h"
#include "platform/ribbon/RibbonBar.h"
#include "ribbon/CreateRibbonBar.h"

#include <QFile>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <stdexcept>

namespace {

// Writes each backstage entry as "kind id caption", so a single list comparison checks kind, id,
// caption and order together. Exit comes out as "button 1005 Exit", since its kind is a button
// even though dump() prints it as a command.
QStringList Items(const RibbonBar* bar) {
    QStringList items;
    for (const RibbonElement* e : bar->backstage()->items())
        items << QString("%1 %2 %3").arg(RibbonKindName(e->kind())).arg(e->id()).arg(e->caption());
    return items;
}

// The order here is the order on screen. The failing-page test drops entries by their "page <id>"
// start, so this wording has to stay in step with Items().
const QStringList kAllItems = {"page 10000 Profiles", "page 10001 Limited Profiles", "page 10002 Update",
                               "page 10003 Help", "button 1005 Exit"};

// Loaders that note the order in which the pages load.
RibbonSetup Recording(QList<int>* loaded, int failing = -1, bool throws = true) {
    // With the default failing of -1 no page id matches, so each loader succeeds.
    RibbonSetup setup;
    // The lambdas copy the pointer, not the list: the caller's list has to live as long as the
    // loaders may run. The tests declare it before the host window for that reason.
    for (int id : {10000, 10001, 10002, 10003})
        setup.backstagePages.insert(id, [id, loaded, failing, throws]() -> QWidget* {
            // Noted before the failure check, so a page that fails still counts as tried.
            loaded->append(id);
            if (id == failing) {
                // A loader can fail in two ways, by an exception or by a null widget, and the
                // ribbon has to treat both alike.
                if (throws) throw std::runtime_error("page cannot load");
                return nullptr;
            }
            // Made without a parent. The object name, such as "page10003", is how
            // choosingAPageShowsItsWidget() finds the widget again beneath the backstage.
            auto* w = new QWidget;
            w->setObjectName(QString("page%1").arg(id));
            return w;
        });
    return setup;
}

} // namespace

// Each test builds a fresh ribbon in its own main window. Those that check only the structure
// never show the window; those that click show it first and wait until it is exposed.
class tst_Backstage : public QObject {
    Q_OBJECT
private slots:
    void listsThePagesThenExit();
    void pageLoadHooksRunInOrderDuringTheBuild();
    void pagesAreEmptyUntilTheirSubsystemsProvideThem();
    void failingPageLeavesOnlyItselfOut_data();
    void failingPageLeavesOnlyItselfOut();
    void missingIconStripStillGivesTheWholeBackstage();
    void fileButtonOpensOnProfilesAndEscapeOrFileCloses();
    void choosingAPageShowsItsWidget();
    void exitExecutes1005();
};

void tst_Backstage::listsThePagesThenExit() {
    TestHome home;
    QMainWindow host;
    RibbonBar* bar = CreateRibbonBar(&host);
    QVERIFY(bar->backstage());
    QCOMPARE(Items(bar), kAllItems);
    // Only the end of the dump is compared, so the backstage has to be its last section. "default"
    // marks the page that an opening starts on.
    QVERIFY(bar->dump().endsWith("backstage\n"
                                 "  page 10000 \"Profiles\" widget=pageBackstageProfiles default\n"
                                 "  page 10001 \"Limited Profiles\" widget=pageBackstageProfilesLimited\n"
                                 "  page 10002 \"Update\" widget=pageBackstageUpdate\n"
                                 "  page 10003 \"Help\" widget=pageBackstageHelp\n"
                                 "  command 1005 \"Exit\"\n"));
    // 10000 is both the Join Game tab and the Profiles page.
    QCOMPARE(bar->findAll(10000).size(), 2);
}

void tst_Backstage::pageLoadHooksRunInOrderDuringTheBuild() {
    TestHome home;
    QList<int> loaded;
    QMainWindow host;
    RibbonBar* bar = CreateRibbonBar(&host, Recording(&loaded));
    // Checked straight after CreateRibbonBar(), with no event loop in between, so the loaders must
    // run inside that call and in page order.
    QCOMPARE(loaded, QList<int>({10000, 10001, 10002, 10003}));
    QVERIFY(!bar->backstage()->isOpen()); // loaded whether or not the user opens it
    QCOMPARE(Items(bar), kAllItems);
}

void tst_Backstage::pagesAreEmptyUntilTheirSubsystemsProvideThem() {
    TestHome home;
    QMainWindow host;
    RibbonBar* bar = CreateRibbonBar(&host);
    // The cast skips Exit, which is among the items but is no page and has no widget.
    for (RibbonElement* e : bar->backstage()->items())
        if (auto* page = qobject_cast<RibbonBackstagePage*>(e)) {
            QVERIFY(page->widget());
            QCOMPARE(page->widget()->children().size(), 0);
        }
}

// Four pages times two ways of failing give eight rows. The view opens on 10000 unless Profiles
// itself is the page that failed; then 10001, the first one left, takes its place.
void tst_Backstage::failingPageLeavesOnlyItselfOut_data() {
    QTest::addColumn<int>("failing");
    QTest::addColumn<bool>("throws");
    QTest::addColumn<int>("opensOn");
    for (bool throws : {true, false}) {
        const char* how = throws ? "throws" : "gives no widget";
        QTest::addRow("Profiles %s", how) << 10000 << throws << 10001;
        QTest::addRow("Limited Profiles %s", how) << 10001 << throws << 10000;
        QTest::addRow("Update %s", how) << 10002 << throws << 10000;
        QTest::addRow("Help %s", how) << 10003 << throws << 10000;
    }
}

void tst_Backstage::failingPageLeavesOnlyItselfOut() {
    QFETCH(int, failing);
    QFETCH(bool, throws);
    QFETCH(int, opensOn);
    TestHome home;
    QList<int> loaded;
    QMainWindow host;
    RibbonBar* bar = CreateRibbonBar(&host, Recording(&loaded, failing, throws));
    // One failure must not stop the loaders after it: with 10001 failing, 10002 and 10003 are
    // still tried.
    QCOMPARE(loaded, QList<int>({10000, 10001, 10002, 10003}));
    QStringList expected = kAllItems;
    // With 10001 failing only "page 10001 Limited Profiles" goes. Exit stays in each row, as its
    // entry starts with "button".
    expected.removeIf(
        [failing](const QString& item) { return item.startsWith(QString("page %1").arg(failing)); });
    QCOMPARE(Items(bar), expected);
    // The rest of the ribbon is built as well, with its seven tabs and a control from elsewhere on
    // it.
    QCOMPARE(bar->tabs().size(), 7);
    QVERIFY(bar->findControl(20091));
    bar->backstage()->openView();
    QCOMPARE(bar->backstage()->currentPage()->id(), opensOn);
}

void tst_Backstage::missingIconStripStillGivesTheWholeBackstage() {
    TestHome home;
    // The file has to go before CreateRibbonBar(), which builds the backstage.
    QFile::remove(home.file("res/BackstageIcons.png"));
    QMainWindow host;
    RibbonBar* bar = CreateRibbonBar(&host);
    QCOMPARE(Items(bar), kAllItems);
}

void tst_Backstage::fileButtonOpensOnProfilesAndEscapeOrFileCloses() {
    TestHome home;
    QList<int> loaded;
    QMainWindow host;
    auto* central = new QTextEdit(&host);
    host.setCentralWidget(central);
    RibbonBar* bar = CreateRibbonBar(&host, Recording(&loaded));
    host.resize(1000, 600);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    RibbonBackstage* backstage = bar->backstage();
    auto* file = qobject_cast<QToolButton*>(bar->widgetFor(bar->systemButton()));
    QVERIFY(file);
    QCOMPARE(file->text(), QString("File"));

    QSignalSpy opened(backstage, &RibbonBackstage::opened);
    QTest::mouseClick(file, Qt::LeftButton);
    QCOMPARE(opened.count(), 1);
    QVERIFY(backstage->isVisible());
    QCOMPARE(backstage->currentPage()->id(), 10000);
    // The open view hides the central widget completely, so the document beneath can't be used
    // meanwhile.
    QVERIFY(backstage->geometry().contains(central->geometry()));
    QVERIFY(!backstage->geometry().intersects(file->geometry().translated(file->mapTo(&host, QPoint()))));

    QTest::keyClick(backstage, Qt::Key_Escape);
    QVERIFY(!backstage->isVisible());

    // The button works as a switch: a click opens the view and the next click closes it, without
    // Escape.
    QTest::mouseClick(file, Qt::LeftButton);
    QVERIFY(backstage->isVisible());
    QTest::mouseClick(file, Qt::LeftButton);
    QVERIFY(!backstage->isVisible());
}

void tst_Backstage::choosingAPageShowsItsWidget() {
    TestHome home;
    QList<int> loaded;
    QMainWindow host;
    RibbonBar* bar = CreateRibbonBar(&host, Recording(&loaded));
    host.resize(1000, 600);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    RibbonBackstage* backstage = bar->backstage();
    backstage->openView();
    // The entry in the page list is named "backstagepage_<id>", while the widget it brings up
    // carries the name given in Recording().
    auto* help = backstage->findChild<QAbstractButton*>("backstagepage_10003");
    QVERIFY(help);
    QTest::mouseClick(help, Qt::LeftButton);
    QCOMPARE(backstage->currentPage()->id(), 10003);
    QVERIFY(backstage->findChild<QWidget*>("page10003")->isVisible());
    QVERIFY(!backstage->findChild<QWidget*>("page10000")->isVisible());
    // The next opening starts on the default page again.
    backstage->closeView();
    backstage->openView();
    QCOMPARE(backstage->currentPage()->id(), 10000);
    QVERIFY(backstage->findChild<QWidget*>("page10000")->isVisible());
}

void tst_Backstage::exitExecutes1005() {
    TestHome home;
    QMainWindow host;
    RibbonBar* bar = CreateRibbonBar(&host);
    host.resize(1000, 600);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The spy is in place before the click, so it catches the emission that the click causes.
    QSignalSpy executed(bar, &RibbonBar::execute);
    bar->backstage()->openView();
    auto* exit = bar->backstage()->findChild<QAbstractButton*>("backstagebutton_1005");
    QVERIFY(exit);
    QTest::mouseClick(exit, Qt::LeftButton);
    QCOMPARE(executed.count(), 1);
    // The first argument of the first emission is the command id.
    QCOMPARE(executed.first().first().toInt(), 1005);
    // trigger() reaches the same signal without a click or an open view, which brings the count to
    // two.
    QVERIFY(bar->trigger(1005));
    QCOMPARE(executed.count(), 2);
}

// A Q_OBJECT class declared in a .cpp needs its moc output included in that same file, after the
// class.
QTEST_MAIN(tst_Backstage)
#include "tst_Backstage.moc"
