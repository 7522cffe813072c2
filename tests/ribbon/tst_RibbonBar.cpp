// The ribbon layer: every kind of element, lookup by id, execute and update.
#include "DrawnText.h"
#include "TestHome.h"
#include "platform/ribbon/RibbonBackstage.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonImages.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One element of every kind, as the ribbon's builder would make them.
struct EveryKind {
    // Declared before bar on purpose. Members are destroyed in reverse order, so the bar leaves
    // its parent before the host goes. The other way round, the host would delete a child that is
    // a member and was never allocated with new.
    QWidget host;
    RibbonBar bar;
    RibbonControl* splitItem = nullptr;

    // Ids, captions and the order of these calls are all tested: kEveryKindDump spells out the
    // result and findAll() reports elements in the order they were created. A change here needs
    // the same change there.
    EveryKind() {
        // The system button is given no id and so keeps 0, as do the Tools popup, the label and
        // the Preferences group. They are the four matches of findAll(0).
        RibbonControl* file = bar.systemButton();
        file->setCaption("File");
        file->setIconId(1);
        file->setStyle(1);
        file->setToolTip("Profiles Manager");
        file->setDescription("Line one.\r\n\r\nLine two.");

        bar.quickAccessControls()->add(RibbonKind::Button, 1050, "Connect");

        RibbonControl* tools = bar.tabRowControls()->add(RibbonKind::Popup, 0, "Tools");
        tools->setHeight(22);
        tools->setFlags(1);
        tools->ensureCommandBar()->add(RibbonKind::Button, 20000, "Always on Top");
        // ensureCommandBar() hands back the bar made by the first call, so "Styles" lands beside
        // "Always on Top" and the dump shows one bar beneath Tools.
        RibbonControl* styles = tools->ensureCommandBar()->add(RibbonKind::Popup, 20070, "Styles");
        styles->setBeginGroup(true);
        styles->ensureCommandBar()->add(RibbonKind::Button, 20071, "2007 Blue");
        styles->ensureCommandBar()->add(RibbonKind::Button, 20073, "2007 Black");

        RibbonTab* home = bar.insertTab(0, "Home", 2000);
        RibbonGroup* maps = home->addGroup("Map options", 2010);
        maps->add(RibbonKind::Button, 2011, "Restart");
        // A split popup has a command of its own, 2033, besides the items in its menu.
        RibbonControl* split = maps->add(RibbonKind::SplitPopup, 2033, "Screenshots");
        split->setBeginGroup(true);
        splitItem = split->ensureCommandBar()->add(RibbonKind::Button, 2036, "Enable Auto-screenshots");
        split->ensureCommandBar()->add(RibbonKind::Button, 2037, "Auto-screenshots settings");
        // createControl() makes a control that belongs to no group yet; addControl() puts it in
        // place further down. It counts as created here, which matters for the order of findAll().
        RibbonControl* label = bar.createControl(RibbonKind::Label);
        label->setCaption(
            "<TextBlock TextAlignment='Left'><Bold>Select a map<LineBreak/>to load.</Bold></TextBlock>");
        maps->addControl(label);
        maps->setControlsCentering(true);
        maps->setShowOptionButton(true);
        // The option button is reached through its group and not added to it. The dump prints it
        // as "option" ahead of the group's members, though its kind is that of a button.
        RibbonControl* option = maps->optionButton();
        option->setCaption("Maps dialog");
        option->setKeyboardTip("FO");
        option->setId(2016);
        option->setToolTip("Maps dialog");
        option->setDescription("Show maps dialog");
        maps->setIconId(2017);

        // Index 9 is past the end, and the tab simply goes last. "Server Tools" is inserted later
        // at 1 and comes between the two: Home, Server Tools, Console.
        RibbonTab* console = bar.insertTab(9, "Console", 5000);
        RibbonGroup* layout = console->addGroup("Layout", 5030);
        // The item set, the combo and the gallery share the id 5031. The set is created first, so
        // it is the first match for that id although the dump shows it innermost.
        RibbonGalleryItems* sizes = bar.createGalleryItems(5031);
        sizes->setItemWidth(0);
        sizes->setItemHeight(17);
        for (int size : {8, 9, 10})
            sizes->addItem(size, QString::number(size));
        RibbonControl* combo = layout->add(RibbonKind::ComboBox, 5031, "Size: ");
        // Shows as "typing" in the dump.
        combo->setDropDownListStyle(true);
        combo->setWidth(100);
        combo->setKeyboardTip("FS");
        combo->setToolTip("Font size");
        RibbonPopupBar* comboPopup = bar.createPopupBar("Combo Popup", 8);
        RibbonControl* gallery = comboPopup->add(RibbonKind::Gallery, 5031, "");
        gallery->setWidth(96);
        gallery->setHeight(187);
        gallery->setGalleryItems(sizes);
        // Ties the gallery to the combo: an item picked in the one becomes the text of the other.
        combo->setCommandBar(comboPopup);

        // The button and the selector in its popup share the id 5032, so a lookup that means the
        // selector has to name the kind. "Default" takes the next id, 5033.
        RibbonControl* back = bar.createControl(RibbonKind::ColorPopup);
        back->setId(5032);
        back->setToolTip("Background color");
        back->setStyle(2);
        back->setCaption("Back");
        layout->addControl(back);
        RibbonPopupBar* colours = bar.createPopupBar("Color Popup", 5);
        colours->setToolBarStyle(true);
        back->setCommandBar(colours);
        colours->add(RibbonKind::Button, 5033, "Default")->setWidth(148);
        RibbonControl* selector = bar.createControl(RibbonKind::ColorSelector);
        selector->setId(5032);
        colours->addControl(selector);

        RibbonGroup* prefs = console->addGroup("Preferences", 0);
        prefs->add(RibbonKind::CheckBox, 5040, "Hide colors in console")->setChecked(true);
        RibbonControl* edit = prefs->add(RibbonKind::Edit, 5043, "Interval (seconds):");
        edit->setWidth(170);
        edit->setShowSpinButtons(true);
        edit->setText("600");
        // No range or position is set, so the dump shows the starting values max=100 and pos=0.
        RibbonControl* progress = bar.createControl(RibbonKind::Progress);
        progress->setId(3013);
        prefs->addControl(progress);
        progress->setWidth(173);
        RibbonControl* language = prefs->add(RibbonKind::Popup, 7031, "Language");
        // Both language items have the id 7032 on purpose: findAll() gives two, while trigger()
        // must execute just one of them.
        language->ensureCommandBar()->add(RibbonKind::Button, 7032, "English");
        language->ensureCommandBar()->add(RibbonKind::Button, 7032, "Alpha");

        bar.insertTab(1, "Server Tools", 3000);

        RibbonBackstage* backstage = bar.createBackstage(&host);
        // A null loader leaves the page in the list without a widget, so its line in the dump has
        // no widget= part.
        backstage->addPage(10000, "Profiles", nullptr)->setDefault(true);
        backstage->addCommand(1005, "Exit");
    }

    // Puts the bar on screen in its host window.
    bool showOnScreen() {
        host.resize(900, 200);
        // The bar gets its parent before the host is shown, so that showing the host shows it too.
        // A child added to a window already on screen stays hidden until it is shown itself.
        bar.setParent(&host);
        bar.resize(900, 200);
        host.show();
        return QTest::qWaitForWindowExposed(&host);
    }
};

// Counts the paints of a widget and its children.
struct PaintCounter : QObject {
    int paints = 0;
    explicit PaintCounter(QWidget* root) {
        // Filters go on the widgets that exist now; one created later is not counted. Build the
        // views before making a counter.
        root->installEventFilter(this);
        for (QWidget* w : root->findChildren<QWidget*>())
            w->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only counts: the base class lets the event through, so the widget still paints.
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// One line for each element, as kind, id and caption, then the settings that were made; two more
// spaces mean one level deeper. This is a raw string, so the \r\n in its first line are
// backslashes and letters: dump() escapes line breaks to keep an element on one line.
const char* kEveryKindDump =
    R"(system 0 "File" tip="Profiles Manager" desc="Line one.\r\n\r\nLine two." icon=1 style=1
quickaccess
  button 1050 "Connect"
tabrow
  popup 0 "Tools" height=22 flags=1
    bar "" position=0
      button 20000 "Always on Top"
      popup 20070 "Styles" begingroup
        bar "" position=0
          button 20071 "2007 Blue"
          button 20073 "2007 Black"
tab 2000 "Home"
  group 2010 "Map options" centering optionbutton icon=2017
    option 2016 "Maps dialog" tip="Maps dialog" desc="Show maps dialog" keys="FO"
    button 2011 "Restart"
    splitpopup 2033 "Screenshots" begingroup
      bar "" position=0
        button 2036 "Enable Auto-screenshots"
        button 2037 "Auto-screenshots settings"
    label 0 "<TextBlock TextAlignment='Left'><Bold>Select a map<LineBreak/>to load.</Bold></TextBlock>"
tab 3000 "Server Tools"
tab 5000 "Console"
  group 5030 "Layout"
    combo 5031 "Size: " tip="Font size" width=100 keys="FS" typing
      bar "Combo Popup" position=8
        gallery 5031 "" width=96 height=187
          itemset 5031 itemwidth=0 itemheight=17
            item 8 "8"
            item 9 "9"
            item 10 "10"
    colorpopup 5032 "Back" tip="Background color" style=2
      bar "Color Popup" position=5 toolbar
        button 5033 "Default" width=148
        colorselector 5032 ""
  group 0 "Preferences"
    checkbox 5040 "Hide colors in console" checked
    edit 5043 "Interval (seconds):" width=170 spin text="600"
    progress 3013 "" width=173 max=100 pos=0
    popup 7031 "Language"
      bar "" position=0
        button 7032 "English"
        button 7032 "Alpha"
backstage
  page 10000 "Profiles" default
  command 1005 "Exit"
)";

// A copy of the sender's state taken inside the execute handler, so that later changes to the
// control can't alter what the test compares.
struct Executed {
    int id;
    RibbonKind kind;
    bool checked;
    QString text;
    // Red is in the lowest byte, then green, then blue.
    int colorNumber;
    // The id of the gallery item, not its position: picking "9" gives 9.
    int selectedItem;
};

} // namespace

// Many of these tests work on the element tree or on views that are never shown. Tests of the
// queued update pass need the bar on screen, since a pass waits while the bar is hidden. Elements
// are looked up afresh by id in each test, and handlers are connected to that test's own bar.
class tst_RibbonBar : public QObject {
    Q_OBJECT
private slots:
    void dumpShowsEveryKindOfElement();
    void findAllGivesEveryMatchInCreationOrder();
    void findReachesItemsTwoPopupsDeep();
    void triggerEmitsTheIdOfTheKindUsed_data();
    void triggerEmitsTheIdOfTheKindUsed();
    void disabledControlDoesNotExecute();
    void checkBoxKeepsItsTickForTheUpdateHandler();
    void updatePassAsksEveryControlOnScreenWhenAsked();
    void updatePassAsksPopupItemsBeforeThePopupOpens();
    void updatePassAsksTheNewTabsControlsWhenTheTabChanges();
    void whatTheUpdateHandlerSetsShowsInDump();
    void updatePassWaitsUntilTheBarIsShown();
    void usingAControlAsksEveryControlOnScreenOnce();
    void updatePassThatChangesNothingRepaintsNothing();
    void changeOfOneStateKeepsTheButtonsIcon();
    void splitButtonPartExecutesAndArrowOpensTheMenu();
    void missingImageGivesTextOnlyButton();
    void twoLineLabelShowsBoldLines();
    void outsideTextShowsAsWritten();
    void narrowBarCollapsesGroupsFromTheRight();
    void widthIsTheBoxAlone();
    void comboShowsAnyValueAsAListedOne();
    void buttonCaptionIsNeverCut();
};

void tst_RibbonBar::dumpShowsEveryKindOfElement() {
    EveryKind r;
    QCOMPARE(r.bar.dump(), QString::fromUtf8(kEveryKindDump));
}

void tst_RibbonBar::findAllGivesEveryMatchInCreationOrder() {
    EveryKind r;
    const QList<RibbonElement*> all = r.bar.findAll(5031);
    // Creation order, not the order in the dump, where the item set comes after the combo and the
    // gallery.
    QCOMPARE(all.size(), 3);
    QCOMPARE(all[0]->kind(), RibbonKind::GalleryItems);
    QCOMPARE(all[1]->kind(), RibbonKind::ComboBox);
    QCOMPARE(all[2]->kind(), RibbonKind::Gallery);
    // find() takes the first match of any sort, here the item set. findControl() passes over it,
    // as a set is no control, and gives the combo; naming a kind reaches the gallery.
    QCOMPARE(r.bar.find(5031), all[0]);
    QCOMPARE(r.bar.findControl(5031)->kind(), RibbonKind::ComboBox);
    QCOMPARE(r.bar.findControl(5031, RibbonKind::Gallery), all[2]);

    const QList<RibbonElement*> zeros = r.bar.findAll(0);
    QStringList kinds;
    for (RibbonElement* e : zeros)
        kinds << RibbonKindName(e->kind());
    // twoLineLabelShowsBoldLines() relies on this order when it takes the label by its index, 2.
    QCOMPARE(kinds, QStringList({"system", "popup", "label", "group"}));

    QCOMPARE(r.bar.findAll(7032).size(), 2);
    // An id that nothing has gives an empty list or null, not an error.
    QCOMPARE(r.bar.findAll(4242).size(), 0);
    QCOMPARE(r.bar.find(4242), nullptr);
}

void tst_RibbonBar::findReachesItemsTwoPopupsDeep() {
    EveryKind r;
    auto* item = qobject_cast<RibbonControl*>(r.bar.find(20073));
    QVERIFY(item);
    QCOMPARE(item->caption(), QString("2007 Black"));
    // The way back up: an item's container is the popup bar it sits in, and that bar's owner is
    // the control that opens it. Two such steps lead from "2007 Black" to Styles and on to Tools.
    auto* styles = qobject_cast<RibbonPopupBar*>(item->container())->owner();
    QCOMPARE(styles->id(), 20070);
    QCOMPARE(qobject_cast<RibbonPopupBar*>(styles->container())->owner()->caption(), QString("Tools"));
}

void tst_RibbonBar::triggerEmitsTheIdOfTheKindUsed_data() {
    // Names the call to make: trigger, open, color or gallery.
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("id");
    // The packed colour or the gallery item's id; the other actions ignore it.
    QTest::addColumn<int>("value");
    // What the call must return, which is apart from whether it executes: opening a popup returns
    // true and executes nothing.
    QTest::addColumn<bool>("found");
    QTest::addColumn<QList<int>>("executed");
    // The kind of the control that sent the signal. This tells elements with a shared id apart.
    QTest::addColumn<QString>("kind");

    QTest::newRow("button") << "trigger" << 2011 << 0 << true << QList<int>{2011} << "button";
    QTest::newRow("split popup part") << "trigger" << 2033 << 0 << true << QList<int>{2033} << "splitpopup";
    QTest::newRow("split popup arrow") << "open" << 2033 << 0 << true << QList<int>{} << "";
    QTest::newRow("split popup item") << "trigger" << 2036 << 0 << true << QList<int>{2036} << "button";
    QTest::newRow("menu item two deep") << "trigger" << 20073 << 0 << true << QList<int>{20073} << "button";
    QTest::newRow("option button") << "trigger" << 2016 << 0 << true << QList<int>{2016} << "button";
    QTest::newRow("combo box") << "trigger" << 5031 << 0 << true << QList<int>{5031} << "combo";
    QTest::newRow("edit") << "trigger" << 5043 << 0 << true << QList<int>{5043} << "edit";
    QTest::newRow("check box") << "trigger" << 5040 << 0 << true << QList<int>{5040} << "checkbox";
    QTest::newRow("colour Default is id + 1")
        << "trigger" << 5033 << 0 << true << QList<int>{5033} << "button";
    // 0x2040c0 unpacks to red 192, green 64 and blue 32.
    QTest::newRow("colour pick") << "color" << 5032 << 0x2040c0 << true << QList<int>{5032}
                                 << "colorselector";
    // The gallery sends the command, not the combo of the same id.
    QTest::newRow("gallery pick") << "gallery" << 5031 << 9 << true << QList<int>{5031} << "gallery";
    QTest::newRow("language item") << "trigger" << 7032 << 0 << true << QList<int>{7032} << "button";
    QTest::newRow("quick-access") << "trigger" << 1050 << 0 << true << QList<int>{1050} << "button";
    QTest::newRow("backstage command") << "trigger" << 1005 << 0 << true << QList<int>{1005} << "button";
    QTest::newRow("popup has no command") << "trigger" << 7031 << 0 << false << QList<int>{} << "";
    QTest::newRow("progress has no command") << "trigger" << 3013 << 0 << false << QList<int>{} << "";
    // The set holds 8, 9 and 10, so 13 is refused and nothing is sent.
    QTest::newRow("gallery item not in set") << "gallery" << 5031 << 13 << false << QList<int>{} << "";
}

void tst_RibbonBar::triggerEmitsTheIdOfTheKindUsed() {
    QFETCH(QString, action);
    QFETCH(int, id);
    QFETCH(int, value);
    QFETCH(bool, found);
    QFETCH(QList<int>, executed);
    QFETCH(QString, kind);

    EveryKind r;
    QList<Executed> got;
    // The state is read while the signal is being sent, as a program's own handler would read it.
    connect(&r.bar, &RibbonBar::execute, this, [&got](int id, RibbonControl* c) {
        got << Executed{id, c->kind(), c->checked(), c->text(), c->colorNumber(), c->selectedItem().id};
    });
    bool ok = false;
    // For "color" the value is split with the low byte as red, matching the layout of
    // colorNumber(), so the number that comes back can be compared with the one put in.
    if (action == "trigger")
        ok = r.bar.trigger(id);
    else if (action == "open")
        ok = r.bar.openPopup(id);
    else if (action == "color")
        ok = r.bar.pickColor(id, QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff));
    else if (action == "gallery")
        ok = r.bar.pickGalleryItem(id, value);
    QCOMPARE(ok, found);

    QList<int> ids;
    // The whole list is compared, so a command sent twice fails as surely as one not sent.
    for (const Executed& e : got)
        ids << e.id;
    QCOMPARE(ids, executed);
    // Rows that execute nothing have no sender to look at, and got[0] would be out of range.
    if (got.isEmpty()) return;
    QCOMPARE(RibbonKindName(got[0].kind), kind);
    if (action == "color") {
        QCOMPARE(got[0].colorNumber, value);
        // The popup button shows the colour picked in its selector.
        QCOMPARE(r.bar.findControl(5032, RibbonKind::ColorPopup)->colorNumber(), value);
    }
    if (action == "gallery") {
        QCOMPARE(got[0].selectedItem, value);
        QCOMPARE(got[0].text, QString::number(value));
        // The pick has also reached the combo that owns the gallery: item 9 leaves it showing "9".
        QCOMPARE(r.bar.findControl(5031, RibbonKind::ComboBox)->text(), QString::number(value));
    }
}

void tst_RibbonBar::disabledControlDoesNotExecute() {
    EveryKind r;
    QSignalSpy spy(&r.bar, &RibbonBar::execute);
    r.bar.findControl(2011)->setEnabled(false);
    // The kind is named because the plain id would match the colour button too. Disabling the
    // selector alone is enough to refuse a pick.
    r.bar.findControl(5032, RibbonKind::ColorSelector)->setEnabled(false);
    QVERIFY(!r.bar.trigger(2011));
    QVERIFY(!r.bar.pickColor(5032, Qt::red));
    r.bar.findControl(5031, RibbonKind::Gallery)->setEnabled(false);
    QVERIFY(!r.bar.pickGalleryItem(5031, 9));
    QCOMPARE(spy.count(), 0);
}

void tst_RibbonBar::checkBoxKeepsItsTickForTheUpdateHandler() {
    EveryKind r;
    QList<bool> seen;
    connect(&r.bar, &RibbonBar::execute, this, [&seen](int, RibbonControl* c) { seen << c->checked(); });
    // The box starts ticked. If trigger() flipped it, the second call would see false.
    QVERIFY(r.bar.trigger(5040));
    QVERIFY(r.bar.trigger(5040));
    // The handler sees the tick as shown; only the update handler changes it.
    QCOMPARE(seen, QList<bool>({true, true}));
    QVERIFY(r.bar.findControl(5040)->checked());
}

void tst_RibbonBar::updatePassAsksEveryControlOnScreenWhenAsked() {
    EveryKind r;
    QVERIFY(r.showOnScreen());
    QSet<int> asked;
    connect(&r.bar, &RibbonBar::updateControl, this, [&asked](RibbonControl* c) { asked << c->id(); });
    // Showing the bar queues a pass of its own. It has to be over before the set is cleared, or
    // its asks would pass for answers to the request below.
    QTRY_VERIFY_WITH_TIMEOUT(!r.bar.updatePending(), 3000);
    asked.clear();
    r.bar.requestUpdate();
    QVERIFY(asked.isEmpty()); // at the next turn of the event loop
    // Waiting for one id is enough: a pass asks its controls in a single turn, so the others can
    // be checked at once.
    QTRY_VERIFY_WITH_TIMEOUT(asked.contains(2033), 3000);
    // The current tab (Home), its option button, the tab row and quick-access bar.
    for (int id : {0, 1050, 2011, 2033, 2016})
        QVERIFY2(asked.contains(id), qPrintable(QString::number(id)));
    // Items of popups that are closed and other tabs' controls are not on screen.
    for (int id : {2036, 20073, 5040, 5043})
        QVERIFY2(!asked.contains(id), qPrintable(QString::number(id)));

    // Every ask is answered; nothing asks on its own.
    asked.clear();
    // Long enough for a repeating timer to show itself if there were one.
    QTest::qWait(300);
    QVERIFY(asked.isEmpty());
    r.bar.requestUpdate();
    QTRY_VERIFY_WITH_TIMEOUT(asked.contains(2011), 3000);
}

void tst_RibbonBar::updatePassAsksPopupItemsBeforeThePopupOpens() {
    EveryKind r;
    QStringList events;
    connect(&r.bar, &RibbonBar::updateControl, this,
            [&events](RibbonControl* c) { events << QString("update %1").arg(c->id()); });
    connect(&r.bar, &RibbonBar::execute, this,
            [&events](int id) { events << QString("execute %1").arg(id); });
    // The bar is not on screen here and no event loop runs, so the items are asked inside
    // openPopup() itself. No "execute" appears, as opening is not a command.
    QVERIFY(r.bar.openPopup(2033));
    QCOMPARE(events, QStringList({"update 2036", "update 2037"}));
    events.clear();
    // A nested popup opens by its id without Tools being opened first, and only its own items are
    // asked.
    QVERIFY(r.bar.openPopup(20070));
    QCOMPARE(events, QStringList({"update 20071", "update 20073"}));
}

void tst_RibbonBar::updatePassAsksTheNewTabsControlsWhenTheTabChanges() {
    EveryKind r;
    // The bar is never shown in this test, so its views are built by hand.
    r.bar.ensureWidgets();
    QSet<int> asked;
    connect(&r.bar, &RibbonBar::updateControl, this, [&asked](RibbonControl* c) { asked << c->id(); });
    r.bar.setCurrentTab(r.bar.tabs().last());
    QCOMPARE(r.bar.currentTab()->id(), 5000);
    // No waiting: setCurrentTab() asks the new tab's controls before it returns, so they never
    // appear with old states.
    for (int id : {5031, 5032, 5040, 5043, 3013, 7031})
        QVERIFY2(asked.contains(id), qPrintable(QString::number(id)));
    QVERIFY(!asked.contains(2011));
}

void tst_RibbonBar::whatTheUpdateHandlerSetsShowsInDump() {
    EveryKind r;
    connect(&r.bar, &RibbonBar::updateControl, this, [](RibbonControl* c) {
        // Stands for the program's update handler. It runs again on each pass, so it sets states
        // outright and gives the same result however often it is called.
        switch (c->id()) {
        case 1050:
            c->setEnabled(false);
            break;
        case 2011:
            c->setCaption("Restart map");
            break;
        case 2016:
            c->setEnabled(false);
            break;
        case 2036:
            c->setChecked(true);
            break;
        case 5031:
            // The list is filled only when it isn't filled yet; otherwise each pass would empty
            // and rebuild it.
            if (c->listCount() != 2) {
                c->clearList();
                c->addItem("mp_crash");
                c->addItem("mp_strike");
            }
            c->setText("mp_crash");
            break;
        case 5040:
            c->setChecked(false);
            break;
        case 5043:
            c->setText("30");
            break;
        case 3013:
            c->setMax(60);
            c->setPos(12);
            break;
        }
    });
    QVERIFY(r.showOnScreen());
    QTRY_VERIFY_WITH_TIMEOUT(r.bar.dump().contains("button 2011 \"Restart map\""), 3000);
    QVERIFY(r.bar.dump().contains("button 1050 \"Connect\" disabled"));
    QVERIFY(r.bar.dump().contains("option 2016 \"Maps dialog\" tip=\"Maps dialog\" desc=\"Show maps dialog\" "
                                  "keys=\"FO\" disabled"));

    // Controls of Console have not been asked so far. The change of tab makes the handler reach
    // them.
    r.bar.setCurrentTab(r.bar.tabs().last());
    QTRY_VERIFY_WITH_TIMEOUT(
        r.bar.dump().contains("edit 5043 \"Interval (seconds):\" width=170 spin text=\"30\""), 3000);
    const QString dump = r.bar.dump();
    // The line break right after the caption is the proof that " checked" is gone.
    QVERIFY(dump.contains("checkbox 5040 \"Hide colors in console\"\n"));
    QVERIFY(dump.contains("combo 5031 \"Size: \" tip=\"Font size\" width=100 keys=\"FS\" typing "
                          "text=\"mp_crash\" list=[\"mp_crash\",\"mp_strike\"]\n"));
    QVERIFY(dump.contains("progress 3013 \"\" width=173 max=60 pos=12"));

    // 2036 sits in a closed popup, so the handler hasn't seen it and its tick is missing until the
    // popup opens.
    QVERIFY(!dump.contains("button 2036 \"Enable Auto-screenshots\" checked"));
    QVERIFY(r.bar.openPopup(2033));
    QVERIFY(r.bar.dump().contains("button 2036 \"Enable Auto-screenshots\" checked"));
}

void tst_RibbonBar::updatePassWaitsUntilTheBarIsShown() {
    EveryKind r;
    QVERIFY(r.showOnScreen());
    int passes = 0;
    // 1050 is in the quick-access bar, which is on screen whichever tab is current, so one ask of
    // it stands for one pass.
    connect(&r.bar, &RibbonBar::updateControl, this, [&passes](RibbonControl* c) {
        if (c->id() == 1050) ++passes;
    });
    QTRY_VERIFY_WITH_TIMEOUT(!r.bar.updatePending(), 3000);

    // A hidden ribbon (the program in the tray) has no control on screen:
    // what is asked meanwhile is answered once it shows again.
    r.host.hide();
    passes = 0;
    r.bar.requestUpdate();
    r.bar.requestUpdate();
    QTest::qWait(200);
    QCOMPARE(passes, 0);
    // The request is kept, not dropped, while the bar is hidden.
    QVERIFY(r.bar.updatePending());
    r.host.show();
    // The two requests made while hidden are answered by one pass.
    QTRY_COMPARE_WITH_TIMEOUT(passes, 1, 3000);
    QVERIFY(!r.bar.updatePending());

    // Many asks before the pass runs make one pass.
    passes = 0;
    for (int i = 0; i < 50; ++i)
        r.bar.requestUpdate();
    QTRY_VERIFY_WITH_TIMEOUT(!r.bar.updatePending(), 3000);
    // Leaves time for a second, unwanted pass to show up in the count.
    QTest::qWait(100);
    QCOMPARE(passes, 1);
}

void tst_RibbonBar::usingAControlAsksEveryControlOnScreenOnce() {
    EveryKind r;
    QVERIFY(r.showOnScreen());
    // A list and not a set, as the number of asks and their order matter here.
    QList<int> asked;
    connect(&r.bar, &RibbonBar::updateControl, this, [&asked](RibbonControl* c) { asked << c->id(); });
    QTRY_VERIFY_WITH_TIMEOUT(!r.bar.updatePending(), 3000);
    asked.clear();
    // What a command changed may show on any control: the one used first,
    // then every control on screen.
    QVERIFY(r.bar.trigger(2011));
    // Right after trigger() only the control that was used has been asked; the pass over the rest
    // is still queued.
    QCOMPARE(asked, QList<int>({2011}));
    QTRY_VERIFY_WITH_TIMEOUT(asked.contains(1050), 3000);
    QCOMPARE(asked.count(1050), 1);
    // Once at the command and once in the pass that follows.
    QCOMPARE(asked.count(2011), 2);
}

void tst_RibbonBar::updatePassThatChangesNothingRepaintsNothing() {
    TestHome home;
    // Done after the test's folder exists and before the ribbon is built, so that pictures met in
    // an earlier test don't carry over into this one.
    RibbonImages::Reset();
    EveryKind r;
    QVERIFY(r.showOnScreen());
    int passes = 0;
    // A handler that sets every state to what it already is.
    connect(&r.bar, &RibbonBar::updateControl, this, [&passes](RibbonControl* c) {
        // These calls must notice that the value is the same and leave the view alone. A setter
        // that always refreshed its widget would repaint the ribbon on each pass.
        c->setEnabled(c->enabled());
        c->setCaption(c->caption());
        c->setText(c->text());
        if (c->id() == 1050) ++passes;
    });
    // The tab pages not shown are built a turn after the bar: all of them
    // now, so that none is built (and painted) while the passes are counted.
    r.bar.ensureWidgets();
    // Lets paints that are still due from showing and building happen before the count begins.
    QTest::qWait(100);
    PaintCounter counter(&r.host);
    for (int i = 0; i < 10; ++i) {
        const int before = passes;
        r.bar.requestUpdate();
        // Each round waits for its own pass. Requests made back to back would merge into one, and
        // ten rounds would test a single pass.
        QTRY_VERIFY_WITH_TIMEOUT(passes > before, 3000);
    }
    QCOMPARE(counter.paints, 0);

    // A real change repaints.
    r.bar.findControl(2011)->setEnabled(false);
    // Also proves that the counter works, so the zero above means something.
    QTRY_VERIFY_WITH_TIMEOUT(counter.paints > 0, 3000);
}

void tst_RibbonBar::changeOfOneStateKeepsTheButtonsIcon() {
    TestHome home;
    RibbonImages::Reset();
    EveryKind r;
    RibbonControl* restart = r.bar.findControl(2011);
    auto* button = qobject_cast<QToolButton*>(r.bar.widgetFor(restart));
    QVERIFY(button);
    // Without a picture the key comparison below would say nothing.
    QVERIFY(!button->icon().isNull());
    // The key changes when another icon is put on the button, so an equal key means the icon was
    // left in place.
    const qint64 icon = button->icon().cacheKey();
    restart->setEnabled(false);
    restart->setCaption("Restart map");
    QCOMPARE(button->icon().cacheKey(), icon);
    QVERIFY(!button->isEnabled());
    QCOMPARE(button->text(), QString("Restart map"));
    // Another picture does reach the button.
    restart->setIconId(2033);
    QVERIFY(button->icon().cacheKey() != icon);
}

void tst_RibbonBar::splitButtonPartExecutesAndArrowOpensTheMenu() {
    EveryKind r;
    QVERIFY(r.showOnScreen());
    auto* split = qobject_cast<QToolButton*>(r.bar.widgetFor(r.bar.findControl(2033)));
    QVERIFY(split);
    // This mode gives the button two parts, one that clicks and an arrow that opens the menu.
    QCOMPARE(split->popupMode(), QToolButton::MenuButtonPopup);
    QVERIFY(split->isVisible());

    QStringList events;
    connect(&r.bar, &RibbonBar::updateControl, this,
            [&events](RibbonControl* c) { events << QString("update %1").arg(c->id()); });
    connect(&r.bar, &RibbonBar::execute, this,
            [&events](int id) { events << QString("execute %1").arg(id); });

    // Four pixels from the left edge is the button part; four pixels from the right edge, further
    // down, is the arrow.
    QTest::mouseClick(split, Qt::LeftButton, {}, QPoint(4, split->height() / 2));
    // The command runs first and its control is asked afterwards, so the view shows what the
    // command changed.
    QCOMPARE(events, QStringList({"execute 2033", "update 2033"}));
    // Then every control on screen, once.
    QTRY_VERIFY_WITH_TIMEOUT(!r.bar.updatePending(), 3000);
    // Clears out what is still queued, so that nothing left over lands in the list emptied next.
    QCoreApplication::processEvents();

    events.clear();
    QStringList shown;
    // The click on the arrow doesn't return until the menu closes. The timer therefore has to be
    // set beforehand: it fires while the menu is open, notes its items and closes it, which lets
    // the test go on.
    QTimer::singleShot(200, this, [&shown] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* a : menu->actions())
                shown << a->text();
            menu->close();
        }
    });
    QTest::mouseClick(split, Qt::LeftButton, {}, QPoint(split->width() - 4, split->height() / 2));
    QTRY_COMPARE_WITH_TIMEOUT(shown, QStringList({"Enable Auto-screenshots", "Auto-screenshots settings"}),
                              3000);
    // The items were asked before the menu appeared, and the arrow executed nothing.
    QCOMPARE(events, QStringList({"update 2036", "update 2037"}));
}

void tst_RibbonBar::missingImageGivesTextOnlyButton() {
    TestHome home;
    // Removed before the reset and the building of the views, so no picture can be found or
    // remembered.
    QDir(home.file("res/ribbon")).removeRecursively();
    RibbonImages::Reset();
    EveryKind r;
    auto* restart = qobject_cast<QToolButton*>(r.bar.widgetFor(r.bar.findControl(2011)));
    QVERIFY(restart);
    // The button falls back to its caption instead of leaving an empty space for the icon.
    QCOMPARE(restart->toolButtonStyle(), Qt::ToolButtonTextOnly);
    QCOMPARE(restart->text(), QString("Restart"));
}

void tst_RibbonBar::twoLineLabelShowsBoldLines() {
    EveryKind r;
    // Index 2 among the elements with id 0: system button, Tools popup, label, group.
    auto* label = qobject_cast<QLabel*>(r.bar.widgetFor(r.bar.findAll(0)[2]));
    QVERIFY(label);
    // The caption's own markup is turned into HTML for the label: TextBlock becomes div, Bold
    // becomes b and LineBreak becomes br.
    QCOMPARE(label->text(), QString("<div><b>Select a map<br/>to load.</b></div>"));
}

// Texts from language files and the sponsor list reach the screen as
// written: no "&" becomes a mnemonic, no tag is interpreted, in any element.
void tst_RibbonBar::outsideTextShowsAsWritten() {
    // Holds both things that could go wrong, an ampersand that Qt may take for a mnemonic and a
    // tag that may be read as rich text.
    const QString outside = "Acme & <b>Co</b>";
    QWidget host;
    RibbonBar bar;
    RibbonTab* tab = bar.insertTab(0, outside, 2000);
    RibbonGroup* group = tab->addGroup(outside, 2010);
    RibbonControl* button = group->add(RibbonKind::Button, 2011, outside);
    button->setToolTip(outside);
    RibbonControl* check = group->add(RibbonKind::CheckBox, 5040, outside);
    RibbonControl* combo = group->add(RibbonKind::ComboBox, 2014, outside);
    RibbonControl* edit = group->add(RibbonKind::Edit, 3012, outside);
    RibbonControl* popup = group->add(RibbonKind::Popup, 7031, outside);
    popup->ensureCommandBar()->add(RibbonKind::Button, 7032, outside);
    RibbonControl* label = bar.createControl(RibbonKind::Label);
    // A label's caption is markup, so outside text has to be escaped before it goes in. A tag the
    // markup doesn't know, such as <i>, is shown as typed, while &amp;&lt; comes out as &<.
    label->setCaption("<TextBlock TextAlignment='Left'><Bold>" + outside.toHtmlEscaped() +
                      "<LineBreak/><i>raw</i> &amp;&lt;</Bold></TextBlock>");
    group->addControl(label);

    bar.ensureWidgets();
    // A tab bar reads "&" as a mnemonic, so its text is compared as it would be drawn and not as
    // it is stored.
    QCOMPARE(DrawnMnemonicText(bar.findChild<QTabBar*>("ribbonTabs")->tabText(0)), outside);
    QCOMPARE(DrawnText(bar.widgetFor(group)->findChild<QLabel*>("ribbonGroupCaption")), outside);
    QCOMPARE(DrawnText(bar.widgetFor(button)), outside);
    // The tooltip is rich text; the document turns it back into the plain text a user reads.
    QTextDocument tip;
    tip.setHtml(bar.widgetFor(button)->toolTip());
    QCOMPARE(tip.toPlainText(), outside);
    QCOMPARE(DrawnText(bar.widgetFor(check)), outside);
    // The caption of a combo or an edit is a label beside the box, not part of it.
    QCOMPARE(DrawnText(bar.widgetFor(combo)->findChild<QLabel*>()), outside);
    QCOMPARE(DrawnText(bar.widgetFor(edit)->findChild<QLabel*>()), outside);
    QCOMPARE(DrawnText(bar.widgetFor(popup)), outside);
    QCOMPARE(DrawnText(bar.widgetFor(label)), outside + "\n<i>raw</i> &<");

    QMenu* menu = qobject_cast<QToolButton*>(bar.widgetFor(popup))->menu();
    // Sends the signal that comes before a menu opens, so its items are brought up to date without
    // putting it on screen.
    emit menu->aboutToShow();
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(DrawnMnemonicText(menu->actions().first()->text()), outside);
}

// A window too narrow for a tab's groups shows the groups on the right as
// one button each (image and caption) that drops the whole group down.
void tst_RibbonBar::narrowBarCollapsesGroupsFromTheRight() {
    QWidget host;
    auto* lay = new QVBoxLayout(&host);
    lay->setContentsMargins(0, 0, 0, 0);
    // On the heap because the layout hands it to the host, which deletes it.
    auto* bar = new RibbonBar;
    lay->addWidget(bar);
    RibbonTab* tab = bar->insertTab(0, "Home", 2000);
    QList<RibbonGroup*> groups;
    for (int i = 0; i < 3; ++i) {
        // Group i has the id 2010 + 10 * i and its buttons follow on: button 2 of group 2 is 2010
        // + 20 + 2 = 2032, the one clicked below.
        RibbonGroup* g = tab->addGroup(QString("Group %1").arg(i), 2010 + 10 * i);
        for (int b = 1; b <= 4; ++b)
            g->add(RibbonKind::Button, 2010 + 10 * i + b,
                   QString("A button of group %1 number %2").arg(i).arg(b));
        g->setIconId(2017);
        groups << g;
    }
    QStringList executed;
    connect(bar, &RibbonBar::execute, this, [&executed](int id) { executed << QString::number(id); });
    host.resize(3000, 200);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QWidget* page = bar->widgetFor(tab);
    // Gives the captions of the collapsed groups that are visible, in page order. The button's
    // text is the caption, a line break and more, so only its first line is taken.
    auto collapsed = [page] {
        QStringList shown;
        for (QToolButton* b : page->findChildren<QToolButton*>("ribbonCollapsedGroup"))
            if (b->isVisible()) shown << b->text().section('\n', 0, 0);
        return shown;
    };
    QTRY_COMPARE(collapsed(), QStringList());

    // Measured and not written as a number, since the width depends on the font. The 200 pixels
    // added leave room for the two small buttons but not for a second full group.
    const int firstGroup = bar->widgetFor(groups[0])->sizeHint().width();
    host.resize(firstGroup + 200, 200);
    QTRY_COMPARE(collapsed(), QStringList({"Group 1", "Group 2"}));
    QVERIFY(bar->widgetFor(groups[0])->isVisible());
    QVERIFY(!bar->widgetFor(groups[2])->isVisible());

    QToolButton* last = nullptr;
    // The line break belongs to the match: it ends the caption.
    for (QToolButton* b : page->findChildren<QToolButton*>("ribbonCollapsedGroup"))
        if (b->text().startsWith("Group 2\n")) last = b;
    QVERIFY(last);
    QTest::mouseClick(last, Qt::LeftButton);
    // The drop-down holds the group's own widget, not a copy, which is why widgetFor() still finds
    // it.
    QWidget* dropped = bar->widgetFor(groups[2]);
    QTRY_VERIFY(dropped->isVisible());
    // It has moved out of the main window into one of its own, so the narrow page can't clip it.
    QVERIFY(dropped->window() != host.window());
    QTest::mouseClick(qobject_cast<QToolButton*>(bar->widgetFor(bar->findControl(2032))), Qt::LeftButton);
    QCOMPARE(executed, QStringList{"2032"});
    // The command closed the drop-down; the group is back on its page, collapsed.
    QTRY_COMPARE(dropped->parentWidget(), page);
    QVERIFY(!dropped->isVisible());

    // With room again the groups unfold by themselves.
    host.resize(3000, 200);
    QTRY_COMPARE(collapsed(), QStringList());
    QVERIFY(bar->widgetFor(groups[2])->isVisible());
}

// A group of one combo, one edit and one button on screen, for the widths.
struct Row {
    QWidget host;
    // Owned by the host through the layout, unlike the bar in EveryKind, which is a member. Don't
    // delete it or use it after the host has gone.
    RibbonBar* bar = new RibbonBar;
    RibbonGroup* group = nullptr;
    Row() {
        auto* lay = new QVBoxLayout(&host);
        lay->addWidget(bar);
        group = bar->insertTab(0, "Home", 2000)->addGroup("Map options", 2010);
    }
    // Separate from the constructor so that a test can add its controls first. At 1200 pixels the
    // one group has room and doesn't collapse.
    bool show() {
        host.resize(1200, 200);
        host.show();
        return QTest::qWaitForWindowExposed(&host);
    }
};

// The builder's width of a combo or an edit is that of the box; the
// caption beside it shows whole.
void tst_RibbonBar::widthIsTheBoxAlone() {
    Row r;
    RibbonControl* combo = r.group->add(RibbonKind::ComboBox, 2014, "Map: ");
    combo->setWidth(120);
    RibbonControl* edit = r.group->add(RibbonKind::Edit, 3012, "Interval (seconds):");
    edit->setWidth(173);
    QVERIFY(r.show());
    QWidget* comboView = r.bar->widgetFor(combo);
    QWidget* editView = r.bar->widgetFor(edit);
    QTRY_VERIFY(comboView->isVisible() && editView->isVisible());
    // The combo may be wider than asked but not narrower; the edit has to match exactly.
    QVERIFY(comboView->findChild<QComboBox*>()->width() >= 120);
    QCOMPARE(editView->findChild<QLineEdit*>()->width(), 173);
    for (QWidget* view : {comboView, editView}) {
        auto* label = view->findChild<QLabel*>();
        // If the caption's width were taken out of the box's, the label would be squeezed below
        // the width of its own text.
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
    }
}

// A combo's value that is none of its items (the map a server reported)
// shows as a chosen item shows, not as a grey hint. The box keeps its
// width whatever it holds: a value wider than the box ends in "…" and shows
// whole in the tooltip.
void tst_RibbonBar::comboShowsAnyValueAsAListedOne() {
    Row r;
    RibbonControl* combo = r.group->add(RibbonKind::ComboBox, 2014, "Map: ");
    combo->setWidth(60);
    for (const char* item : {"mp_a", "mp_backlot"})
        combo->addItem(item);
    combo->setText("mp_backlot");
    QVERIFY(r.show());
    auto* box = r.bar->widgetFor(combo)->findChild<QComboBox*>();
    QTRY_VERIFY(box->isVisible());
    QCoreApplication::processEvents();
    QCOMPARE(box->currentText(), QString("mp_backlot"));
    // Taken while the value is one of the items; it is the picture that the unlisted value has to
    // match.
    const QImage listed = box->grab().toImage();

    combo->clearList();
    combo->addItem("mp_a");
    combo->setText("mp_backlot");
    QCoreApplication::processEvents();
    // Confirms that the value is no longer an item, so the comparison after it really covers the
    // unlisted case.
    QCOMPARE(box->currentIndex(), -1);
    // Compared pixel by pixel, so a grey hint colour or a shifted text would fail.
    QCOMPARE(box->grab().toImage(), listed);

    const int width = box->width();
    const QString longer = "mp_a_much_longer_custom_map_than_any_box";
    combo->setText(longer);
    QCoreApplication::processEvents();
    QTest::qWait(1);
    QCOMPARE(box->width(), width);
    // Checks the test's own premise: if the text did fit, the tooltip would not be needed.
    QVERIFY(box->fontMetrics().horizontalAdvance(longer) > width);
    QVERIFY(box->toolTip().contains(longer));
    combo->setText("mp_a");
    QCoreApplication::processEvents();
    // The long name also starts with "mp_a", so a tooltip left over from it would fail here as
    // well as a needless new one.
    QVERIFY(!box->toolTip().contains("mp_a"));
}

// A width the builder gave is the least a button takes: its caption, from
// a language file or the update handler, shows whole.
void tst_RibbonBar::buttonCaptionIsNeverCut() {
    Row r;
    RibbonControl* popup = r.group->add(RibbonKind::Popup, 8031, "Private Messages color");
    popup->setWidth(110);
    popup->setHeight(20);
    popup->ensureCommandBar()->add(RibbonKind::Button, 8032, "Red");
    QVERIFY(r.show());
    auto* button = qobject_cast<QToolButton*>(r.bar->widgetFor(popup));
    QTRY_VERIFY(button->isVisible());
    // The caption as built, a shorter one and a longer one. "Grey" shows that the button doesn't
    // shrink below its 110; the last shows that it grows past it.
    for (const QString caption : {"Private Messages color", "Grey", "A caption much longer than any width"}) {
        popup->setCaption(caption);
        QCoreApplication::processEvents();
        QCOMPARE(DrawnText(button), caption);
        QVERIFY(button->width() >= 110);
        // Waits, because the layout may give the button its new width only after the caption has
        // changed.
        QTRY_VERIFY2(button->width() >= button->sizeHint().width(), qPrintable(caption));
    }
}

QTEST_MAIN(tst_RibbonBar)
#include "tst_RibbonBar.moc"
