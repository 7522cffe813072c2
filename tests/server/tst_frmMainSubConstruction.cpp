/*
 * Builds real server windows inside a main window and checks what they show before a server
 * answers: texts, list columns and their widths, captions, histories, colours and fonts. Most
 * tests let ServerWindowFixture make both windows. The last three write their settings into a
 * TestHome first and then build the windows by hand, because the values must be on disk before
 * construction reads them. The width tests share the helpers at the top: showAt sizes the main
 * window, brings the list's page to the front and lets the event loop run, and shownWidth and
 * cutHeaders then measure the result. Widths read before showAt has run belong to an earlier
 * layout.
 */
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "core/Games.h"
#include "core/modINIFile.h"
#include "platform/Registry.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/replies/ServerState.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSub.h"
#include "server/frmMainSubTabs.h"
#include "server/logger/LoggerPage.h"
#include "server/overview/ServerOverview.h"
#include "server/players/PlayerlistPage.h"
#include "server/players/TeamStatusPage.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {
// Hidden columns are included, so an index found in this list is also the column's index in the
// tree.
QStringList headers(QTreeWidget* lv) {
    QStringList out;
    for (int i = 0; i < lv->columnCount(); ++i)
        out << lv->headerItem()->text(i);
    return out;
}

// The six lists of a server window with columns of their own.
QList<QTreeWidget*> serverLists(frmMainSub* w) {
    // The Team Status list sits on a tab that is hidden for games without teams. A test that wants
    // to see that list must first apply the layout of a game that has them.
    return {PageOf<HistoryTab>(w)->lvKickCenter,      PageOf<HistoryTab>(w)->lvPunkBuster,
            PageOf<HistoryTab>(w)->lvIngameChat,      PageOf<TeamStatusPage>(w)->lvTeamStatus,
            PageOf<PlayerlistPage>(w)->lvPlayerlistP, PageOf<PlayerlistPage>(w)->lvPlayerlistPB};
}

// Brings the list's page to the front, tab by tab.
void showPageOf(QWidget* list) {
    // Climbs from the list to the window, so nested tabs are switched from the innermost outwards.
    // A QTabWidget keeps its pages in a QStackedWidget of its own, so a page's parent is that
    // stack and its grandparent the tab widget. The switch then goes through the tab widget, which
    // keeps the tab bar in step with the page; a stack standing alone is switched directly.
    for (QWidget* w = list; w && w->parentWidget(); w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (!stack) continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(w);
        else
            stack->setCurrentWidget(w);
    }
}

// The shown columns' widths added up.
int shownWidth(const QTreeWidget* list) {
    // The sum is meant to be held against the viewport's width: equal means filled, smaller leaves
    // a gap, larger makes the list scroll sideways.
    int sum = 0;
    for (int i = 0; i < list->columnCount(); ++i)
        if (!list->isColumnHidden(i)) sum += list->columnWidth(i);
    return sum;
}

// The headers too narrow for their text and the sort arrow, as the header
// itself measures them.
QStringList cutHeaders(QTreeWidget* list) {
    QHeaderView* header = list->header();
    // The size hint counts the arrow's room only while the indicator is shown. It is switched on
    // for the measuring and put back afterwards, so that the check leaves the header as it was.
    const bool arrow = header->isSortIndicatorShown();
    header->setSortIndicatorShown(true);
    // An entry reads like "Ping (30 < 42)": the column has 30 pixels and its header asks for 42.
    // An empty result means that no shown header is cut.
    QStringList cut;
    for (int i = 0; i < list->columnCount(); ++i)
        if (!list->isColumnHidden(i) && header->sectionSize(i) < header->sectionSizeHint(i))
            cut << QString("%1 (%2 < %3)")
                       .arg(list->headerItem()->text(i))
                       .arg(header->sectionSize(i))
                       .arg(header->sectionSizeHint(i));
    header->setSortIndicatorShown(arrow);
    return cut;
}

// A window of the size, showing the list's page, once it has been laid out.
void showAt(ServerWindowFixture& f, QSize size, QTreeWidget* list) {
    // The resize and the page switch only post part of their layout work. The events are handled
    // here, and the short wait gives the loop another turn for work that the first round queued.
    f.main->resize(size);
    showPageOf(list);
    QCoreApplication::processEvents();
    QTest::qWait(1);
}
} // namespace

// Each test builds its own main window and server window, so no test relies on what another left
// behind. A slot ending in _data supplies the rows for the test it is named after.
class tst_frmMainSubConstruction : public QObject {
    Q_OBJECT
private slots:
    void newWindowShowsNotConnectedState();
    void listsHaveTheirColumns();
    void teamStatusFollowsTheGame_data();
    void teamStatusFollowsTheGame();
    void widerListGivesItsRoomToTheLastColumn();
    void headersAreWholeAtTheSmallestWindow();
    void columnsFillAWideListAndShowWholeValues();
    void longAddressIsWholeWhileNamesAreShort_data();
    void longAddressIsWholeWhileNamesAreShort();
    void languageFileGivesCaptionsAndTexts();
    void historiesFillTheCommandBoxes();
    void coloursAndFontSizeFromSettings();
};

void tst_frmMainSubConstruction::newWindowShowsNotConnectedState() {
    ServerWindowFixture f;
    frmMainSub* w = f.window;
    QCOMPARE(w->Connection()->Game(), Games::kNotConnected);
    QCOMPARE(f.main->PaneText(0), QString("Not connected to the server!"));
    QCOMPARE(w->Connection()->StatusIcon(), StatusBarIcon::NotConnected);
    QCOMPARE(w->Overview()->lblGame->text(), QString("Not connected!"));
    QCOMPARE(w->Overview()->lblCurrentPlayersStatus->text(), QString("Players: n/a"));
    QCOMPARE(w->Overview()->lblSOHostname->text(), QString("..."));
    QCOMPARE(w->Overview()->lblCurrentMapStatus->text(), QString("..."));
    QVERIFY(!w->Overview()->picMaps->pixmap().isNull());
    // The logger's settings are loaded by a timer, not in the constructor. It must still be
    // running here, as no event loop has turned since; QTRY_VERIFY then runs the loop until the
    // timer has stopped, and only after that is the label's text settled.
    QVERIFY(PageOf<LoggerPage>(w)->tmrLoadSettings.isActive());
    QTRY_VERIFY(!PageOf<LoggerPage>(w)->tmrLoadSettings.isActive());
    QCOMPARE(PageOf<LoggerPage>(w)->lblPlayerLoggerLogIngameChatState->text(),
             QString("Ingame Chat is inactive"));
    // Tab 6 is Team Status, which stays hidden until a game with teams is recognised.
    QVERIFY(!w->findChild<QTabWidget*>("ts1")->isTabVisible(6));
    // isHidden asks about the button's own state. isVisible would also be false merely because a
    // window around it is not on screen.
    QVERIFY(w->Features().console->cmdTeamstatus->isHidden());
}

void tst_frmMainSubConstruction::listsHaveTheirColumns() {
    ServerWindowFixture f;
    frmMainSub* w = f.window;
    QCOMPARE(headers(PageOf<HistoryTab>(w)->lvKickCenter),
             (QStringList{"DBID", "Date/Time", "ID", "Ping", "GUID", "Player", "Address", "Rate", "Type",
                          "Reason"}));
    QCOMPARE(headers(PageOf<HistoryTab>(w)->lvPunkBuster),
             (QStringList{"DBID", "Date/Time", "ID", "GUID", "Player", "Address", "Minutes", "Type",
                          "Pvt. Reason", "Reason"}));
    QCOMPARE(headers(PageOf<HistoryTab>(w)->lvIngameChat),
             (QStringList{"DBID", "Date/Time", "Player", "Kicked/Warned for", "Type", "Warnings"}));
    QCOMPARE(headers(PageOf<TeamStatusPage>(w)->lvTeamStatus),
             (QStringList{"Team", "ID", "Score", "Ping", "GUID", "Player", "Last msg", "Address", "Qport",
                          "Rate"}));
    QCOMPARE(headers(PageOf<PlayerlistPage>(w)->lvPlayerlistP),
             (QStringList{"ID", "Score", "Ping", "GUID", "Player", "Last msg", "Address", "Qport", "Rate"}));
    QCOMPARE(headers(PageOf<PlayerlistPage>(w)->lvPlayerlistPB),
             (QStringList{"#", "GUID", "IP Address", "Status", "Power", "Auth Rate", "Rec. SS", "Name"}));
    // Column 0 holds the DBID. It is hidden but still counts as a column, so the visible ones
    // start at index 1.
    QVERIFY(PageOf<HistoryTab>(w)->lvKickCenter->isColumnHidden(0));
    // Laid out before the first showing: every header whole already.
    for (QTreeWidget* list : serverLists(w))
        QCOMPARE(cutHeaders(list), QStringList());
}

void tst_frmMainSubConstruction::teamStatusFollowsTheGame_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<bool>("teams");
    // The not-connected value runs along with the games without teams, because losing the
    // connection has to take the tab away too.
    for (const char* g : {"cod", "coduo", "cod2", "cod4", "cod6", Games::kNotConnected.data()})
        QTest::newRow(g) << g << false;
    for (const char* g : {"cod5", "cod7"})
        QTest::newRow(g) << g << true;
}

void tst_frmMainSubConstruction::teamStatusFollowsTheGame() {
    QFETCH(QString, game);
    QFETCH(bool, teams);
    ServerWindowFixture f;
    frmMainSub* w = f.window;
    // Starts from a game with teams and with its tab in front, so that the rows expecting no tab
    // test a real removal. For cod4 the tab and the button go and tab 0 comes to the front; for
    // cod7 both stay and tab 6 remains current.
    w->Connection()->Recognise("cod5");
    w->Run(WindowOperation::ApplyLayout);
    w->findChild<QTabWidget*>("ts1")->setCurrentIndex(6);
    // Recognise sets the game, and the ApplyLayout run after it brings the tabs and buttons into
    // line, so the two go together in this order.
    w->Connection()->Recognise(game);
    w->Run(WindowOperation::ApplyLayout);
    QCOMPARE(w->findChild<QTabWidget*>("ts1")->isTabVisible(6), teams);
    QCOMPARE(!w->Features().console->cmdTeamstatus->isHidden(), teams);
    QCOMPARE(w->findChild<QTabWidget*>("ts1")->currentIndex(), teams ? 6 : 0);
}

void tst_frmMainSubConstruction::widerListGivesItsRoomToTheLastColumn() {
    ServerWindowFixture f;
    f.main->show();
    frmMainSub* w = f.window;
    QTreeWidget* list = PageOf<PlayerlistPage>(w)->lvPlayerlistP;
    QList<QList<int>> widths;
    QList<int> viewports;
    for (QSize size : {QSize(1600, 900), QSize(2000, 1000)}) {
        showAt(f, size, list);
        // The columns fill the list, whatever its width.
        QCOMPARE(shownWidth(list), list->viewport()->width());
        QList<int> now;
        for (int i = 0; i < list->columnCount(); ++i)
            now << list->columnWidth(i);
        widths << now;
        viewports << list->viewport()->width();
    }
    // The wider window's room goes to the last column; the others fit
    // their contents already and keep their widths.
    QVERIFY(viewports[1] > viewports[0]);
    // Column 8 is Rate, the last of the nine. If the viewport grew from 1500 to 1900 pixels, Rate
    // would have to grow by exactly 400 and the other eight by nothing.
    QCOMPARE(widths[1][8] - widths[0][8], viewports[1] - viewports[0]);
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7})
        QCOMPARE(widths[1][i], widths[0][i]);
}

// The main window's smallest size: no header of the six lists is cut, with
// room for the sort arrow (a narrow list scrolls sideways instead).
void tst_frmMainSubConstruction::headersAreWholeAtTheSmallestWindow() {
    ServerWindowFixture f("cod5");
    f.connectSockets();
    f.window->Run(WindowOperation::ApplyLayout); // the Team Status tab of a game that has it
    f.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
    for (QTreeWidget* list : serverLists(f.window)) {
        showAt(f, QSize(1000, 566), list);
        QVERIFY2(list->isVisible(), qPrintable(list->objectName()));
        // A window whose minimum size is larger would quietly refuse the resize, and the headers
        // would then be measured with more room than this test means to give.
        QCOMPARE(f.main->size(), QSize(1000, 566));
        QVERIFY2(cutHeaders(list).isEmpty(),
                 qPrintable(list->objectName() + ": " + cutHeaders(list).join(", ")));
        // Nothing left over beside the columns either.
        QVERIFY2(shownWidth(list) >= list->viewport()->width(), qPrintable(list->objectName()));
    }
}

// A wide window: the columns fill the list to the pixel, and the widest
// GUID and address show whole.
void tst_frmMainSubConstruction::columnsFillAWideListAndShowWholeValues() {
    ServerWindowFixture f("cod5");
    f.connectSockets();
    f.window->Run(WindowOperation::ApplyLayout);
    f.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
    // Each GUID has 32 characters. Which one is widest depends on the font, so wide letters,
    // digits and a mixture all get a row.
    const QStringList guids{"ffffffffffffffffffffffffffffffff", "0123456789ABCDEF0123456789abcdef",
                            "DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD", "00000000000000000000000000000000"};
    // The longest form an IPv4 address with a port can take: 21 characters.
    const QString address = "255.255.255.255:65535";
    for (QTreeWidget* list : serverLists(f.window)) {
        const QString name = list->objectName();
        const QStringList heads = headers(list);
        const int guid = int(heads.indexOf("GUID"));
        // indexOf matches whole texts and gives -1 when there is none, so the larger result is the
        // header that exists. The PunkBuster list gives -1 and 2, hence column 2; the ingame chat
        // list has neither header and stays at -1, which the checks below skip.
        const int at = std::max(heads.indexOf("Address"), heads.indexOf("IP Address"));
        for (const QString& g : guids) {
            // Giving the list as parent appends the row and hands it over to the list. The rows go
            // in before showAt so that the layout takes their contents into account.
            auto* row = new QTreeWidgetItem(list);
            if (guid >= 0) row->setText(guid, g);
            if (at >= 0) row->setText(at, address);
        }
        showAt(f, QSize(1600, 1000), list);
        QVERIFY2(list->isVisible(), qPrintable(name));
        QVERIFY2(cutHeaders(list).isEmpty(), qPrintable(name + ": " + cutHeaders(list).join(", ")));
        const int viewport = list->viewport()->width();
        // One pixel of difference is let through, but a sideways scroll bar is not.
        QVERIFY2(std::abs(shownWidth(list) - viewport) <= 1,
                 qPrintable(QString("%1: %2 of %3").arg(name).arg(shownWidth(list)).arg(viewport)));
        QCOMPARE(list->horizontalScrollBar()->isVisible(), false);
        // What the list's own rows ask for in the column.
        const auto wanted = [list](int c) {
            // QTreeView makes this method protected while its base class has it public, hence the
            // cast. The call is virtual, so the tree's own measuring still runs.
            return static_cast<QAbstractItemView*>(list)->sizeHintForColumn(c);
        };
        for (int c : {guid, int(at)}) {
            if (c < 0) continue;
            QVERIFY2(
                list->columnWidth(c) >= wanted(c),
                qPrintable(
                    QString("%1 %2: %3 < %4").arg(name, heads[c]).arg(list->columnWidth(c)).arg(wanted(c))));
        }
    }
}

void tst_frmMainSubConstruction::longAddressIsWholeWhileNamesAreShort_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("addressHeader");
    QTest::addColumn<QString>("nameHeader");
    QTest::newRow("status") << "lvPlayerlistP"
                            << "Address"
                            << "Player";
    // Name is the last of this list's columns and takes the room left over, so the test does not
    // check its upper limit here.
    QTest::newRow("PunkBuster") << "lvPlayerlistPB"
                                << "IP Address"
                                << "Name";
    QTest::newRow("team status") << "lvTeamStatus"
                                 << "Address"
                                 << "Player";
    QTest::newRow("kick center") << "lvKickCenter"
                                 << "Address"
                                 << "Player";
}

// The main window's smallest size and an IPv6 address, as CoD4X servers
// print them, beside short names: the address shows whole, and the name's
// column is no wider than its names and header ask.
void tst_frmMainSubConstruction::longAddressIsWholeWhileNamesAreShort() {
    QFETCH(QString, list);
    QFETCH(QString, addressHeader);
    QFETCH(QString, nameHeader);
    ServerWindowFixture f("cod5");
    f.connectSockets();
    f.window->Run(WindowOperation::ApplyLayout);
    f.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
    auto* lv = f.window->findChild<QTreeWidget*>(list);
    QVERIFY(lv);
    const QStringList heads = headers(lv);
    // Columns are found by header because their places differ: the address is column 6 in the
    // status list, 2 in the PunkBuster list and 7 in the team status list.
    const int address = int(heads.indexOf(addressHeader));
    const int name = int(heads.indexOf(nameHeader));
    for (const char* player : {"Max", "bot3", "Tom"}) {
        auto* row = new QTreeWidgetItem(lv);
        // With brackets and port this is 45 characters, more than twice the longest IPv4 form.
        row->setText(address, "[2001:db8:85a3:1234:5678:8a2e:370:7334]:28960");
        row->setText(name, player);
    }
    showAt(f, QSize(1000, 566), lv);
    QVERIFY(lv->isVisible());
    // What the cells and the header with its sort arrow ask for.
    const auto wanted = [lv](int c) {
        lv->header()->setSortIndicatorShown(true);
        const int header = lv->header()->sectionSizeHint(c);
        lv->header()->setSortIndicatorShown(false);
        return std::max(static_cast<QAbstractItemView*>(lv)->sizeHintForColumn(c), header);
    };
    // The address has a lower limit and the name an upper one, so room must go to the column that
    // needs it. If the name's cells ask for 40 pixels and its header for 62, wanted gives 62 and
    // the column may be at most 74 wide.
    QVERIFY2(lv->columnWidth(address) >= wanted(address),
             qPrintable(QString("%1 < %2").arg(lv->columnWidth(address)).arg(wanted(address))));
    // The name's column takes no room beyond its own, unless it is the last.
    if (name != lv->columnCount() - 1)
        QVERIFY2(lv->columnWidth(name) <= wanted(name) + 12,
                 qPrintable(QString("%1 > %2").arg(lv->columnWidth(name)).arg(wanted(name))));
}

void tst_frmMainSubConstruction::languageFileGivesCaptionsAndTexts() {
    TestHome home;
    // Keys are the widgets' object names. For a tab the key is the tab widget's name followed by
    // the index, so ts10 is tab 0 of ts1. Other keys, such as NotConnected, are texts looked up
    // while the program runs.
    home.write("Lang/Deutsch.ini", "[frmMainSub]\r\nlblServerIP=IP-Adresse:\r\ncmdStatus=Zustand\r\n"
                                   "ts10=Konsole\r\nNotConnected=Nicht verbunden!\r\nPlayers=Spieler\r\n"
                                   "[General]\r\nNotApplicableShort=k.A.\r\n");
    // The language is named by its file's name without the ending. The setting has to be written
    // before frmMain is made.
    modINIFile::WriteIniValue(home.file("Preferences.ini"), "Settings", "Lang", "Deutsch");
    frmMain main;
    auto* w = new frmMainSub;
    main.AddServerWindow(w);
    QCOMPARE(w->findChild<QLabel*>("lblServerIP")->text(), QString("IP-Adresse:"));
    QCOMPARE(w->Features().console->cmdStatus->text(), QString("Zustand"));
    QCOMPARE(w->findChild<QTabWidget*>("ts1")->tabText(0), QString("Konsole"));
    QCOMPARE(w->Overview()->lblGame->text(), QString("Nicht verbunden!"));
    // Put together from two sections: Players from the window's own and NotApplicableShort from
    // General.
    QCOMPARE(w->Overview()->lblCurrentPlayersStatus->text(), QString("Spieler: k.A."));
    QCOMPARE(w->WindowText("CantConnect"), QString()); // missing key: empty, no English
    QCOMPARE(main.PaneText(0), QString());             // NotConnectedSB is missing too
    // The file has no entry for this action, and it keeps its built-in caption, unlike a text
    // fetched through WindowText, which comes back empty. The %pname% placeholder stays in the
    // caption as it is.
    auto* pm1 = w->findChild<QAction*>("mnuTeamStatusPM1");
    QCOMPARE(pm1->text(), QString("Join to play or leave please, %pname%"));
}

void tst_frmMainSubConstruction::historiesFillTheCommandBoxes() {
    TestHome home;
    PromptScript prompts;
    // One command per line, and the box keeps the file's order: the first line becomes item 0.
    home.write("Logs/Console/Commands.log", "status\r\nserverinfo\r\nmap_restart\r\n");
    frmMain main;
    auto* w = new frmMainSub;
    main.AddServerWindow(w);
    QCOMPARE(w->Features().console->cbCommand->count(), 3);
    QCOMPARE(w->Features().console->cbCommand->itemText(0), QString("status"));
    QCOMPARE(w->Features().console->cbCommand->itemText(2), QString("map_restart"));
    QCOMPARE(w->Features().chat->cbCommunicationSay->count(), 0); // no file: empty, no box
    // Neither reading the console's history nor missing the chat's may put a question or message
    // before the admin.
    QVERIFY(prompts.asked().isEmpty());
}

void tst_frmMainSubConstruction::coloursAndFontSizeFromSettings() {
    TestHome home;
    // Colours are stored as decimal numbers with red in the lowest byte. 16777215 is 0xFFFFFF,
    // white, and 255 is 0x0000FF, which has to come out as red; read as RRGGBB it would be blue.
    modINIFile::WriteIniValue(home.file("Preferences.ini"), "Console", "BackColor", "16777215");
    modINIFile::WriteIniValue(home.file("Preferences.ini"), "Console", "ForeColor", "255");
    // A value that is no number must not keep the window from being built.
    modINIFile::WriteIniValue(home.file("Preferences.ini"), "IngameChat", "BackColor", "not a number");
    // The font size comes from the registry settings, not from Preferences.ini. ConsoleSize
    // reaches the console alone: the chat text stays at 8.25 points.
    Registry::Set("ConsoleSize", "12");
    frmMain main;
    auto* w = new frmMainSub;
    main.AddServerWindow(w);
    QCOMPARE(w->Features().txtConsole->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(w->Features().txtConsole->palette().color(QPalette::Text), QColor(Qt::red));
    QCOMPARE(w->Features().txtConsole->font().pointSizeF(), 12.0);
    QCOMPARE(w->Features().txtIngameChat->font().pointSizeF(), 8.25);
}

// Makes the main function with an application object, which widgets need. The moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_frmMainSubConstruction)
#include "tst_frmMainSubConstruction.moc"
