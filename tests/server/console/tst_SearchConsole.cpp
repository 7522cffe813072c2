/*
 * Drives the Search window against the text boxes of a server window and checks which text ends up
 * selected, which prompts appear and where the keyboard focus stays. A test fills the console or
 * the chat, opens the window with the name of the box to search, sets text and options, and
 * triggers a search by click or Enter. The window remembers in LastPosition where the next search
 * begins, so repeated searches in one test depend on their order. Prompts are answered by a
 * PromptScript, which has to be set up before the search that raises them. There is one Search
 * window for the whole program, so it is deleted after each test.
 */
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "server/console/ConsolePage.h"
#include "server/console/frmSearchConsole.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// start counts characters from 0 in the box's text; -1 means that nothing is selected, as after a
// miss.
struct Selection {
    int start = -1;
    QString text;
};

// selectionStart() is the lower end of the selection whichever way it was made, so it can be
// compared with the offset of a hit.
Selection selection(QPlainTextEdit* box) {
    const QTextCursor c = box->textCursor();
    return {c.hasSelection() ? c.selectionStart() : -1, c.selectedText()};
}

// Clicks as a user would, so it works only while the button is enabled: the search field must hold
// text first.
void search(frmSearchConsole* dialog) {
    QTest::mouseClick(dialog->cmdSearch, Qt::LeftButton);
}

// The quotes are two single quotes on either side, not one double quote.
QString missText(const QString& what) {
    return "Could not find ''" + what + "''.";
}

} // namespace

class tst_SearchConsole : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void searchWalksThroughHitsThenStartsOver();
    void caseAndWholeWord_data();
    void caseAndWholeWord();
    void wordInsideWordsOnlySaysNoResults();
    void touchingHitsAreBothFound();
    void hitsFarIntoLongConsole();
    void enterSearchesAlsoWithEmptyText();
    void searchesIngameChatOfActiveWindow();
    void searchButtonNeedsText();
    void oneTopMostWindowForTheProgram();
    void keysAfterAHitStayWithTheSearchWindow();
};

// Qt Test calls this after every test function and every data row. A window left open would hand
// its text and LastPosition to the next test.
void tst_SearchConsole::cleanup() {
    if (auto* d = frmSearchConsole::instance()) delete d;
}

void tst_SearchConsole::searchWalksThroughHitsThenStartsOver() {
    ServerWindowFixture f;
    f.main->show();
    f.window->Features().console->AppendConsole("status\r\nmap: mp_crash\r\nstatus\r\n");
    auto* d = frmSearchConsole::Open("Console");
    QTest::keyClicks(d->txtSearch, "status");
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);

    search(d);
    QCOMPARE(selection(f.window->Features().txtConsole).start, 0);
    // Counted from 1 and just behind the hit: start 0 + length 6 + 1 = 7, which is offset 6.
    QCOMPARE(d->LastPosition, qsizetype(7));
    search(d);
    QCOMPARE(selection(f.window->Features().txtConsole).start, 21);
    QVERIFY(prompts.asked().isEmpty());
    // No third hit: the miss is told once and LastPosition goes back to 0, so the fourth search
    // finds the first hit again.
    search(d);
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, missText("status"));
    QCOMPARE(prompts.last().icon, Prompt::Icon::Information);
    QCOMPARE(prompts.last().title, QString("CoD Vantor"));
    QCOMPARE(d->LastPosition, qsizetype(0));
    QTRY_VERIFY(d->txtSearch->hasFocus());
    search(d);
    QCOMPARE(selection(f.window->Features().txtConsole).start, 0);
    QCOMPARE(selection(f.window->Features().txtConsole).text, QString("status"));
}

// Each row is one search from the top of a fresh console. For whole words a digit or an accented
// letter next to the hit counts as a border, an underscore does not.
void tst_SearchConsole::caseAndWholeWord_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<int>("start"); // -1: a miss
    QTest::newRow("case ignored") << "map mp_crash"
                                  << "MAP" << false << false << 0;
    QTest::newRow("case matched") << "map mp_crash"
                                  << "MAP" << true << false << -1;
    QTest::newRow("case matched finds the same case") << "map MAP"
                                                      << "MAP" << true << false << 4;
    QTest::newRow("part word without whole word") << "mp_map"
                                                  << "map" << false << false << 3;
    QTest::newRow("whole word between blanks") << "the map is"
                                               << "map" << false << true << 4;
    QTest::newRow("whole word before a digit") << "map2 x"
                                               << "map" << false << true << 0;
    // The "map" at 3 follows an underscore and is passed over; the search goes on to the one at 7.
    QTest::newRow("whole word after a part word") << "mp_map map"
                                                  << "map" << false << true << 7;
    // The accented letter is two bytes in UTF-8 but one character in the box, so the hit starts at
    // 1.
    QTest::newRow("accented letter separates")
        << QString::fromUtf8("\xC3\xA9map") << "map" << false << true << 1;
}

void tst_SearchConsole::caseAndWholeWord() {
    QFETCH(QString, text);
    QFETCH(QString, what);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(int, start);
    ServerWindowFixture f;
    f.main->show();
    f.window->Features().console->AppendConsole(text);
    auto* d = frmSearchConsole::Open("Console");
    d->txtSearch->setText(what);
    d->ckMatch->setChecked(matchCase);
    d->ckWhole->setChecked(wholeWord);
    PromptScript prompts;
    // An answer is scripted only where a miss is expected; the rows with a hit check that nothing
    // was asked.
    if (start < 0) prompts.answer(Prompt::Answer::Ok);
    search(d);
    if (start < 0) {
        QCOMPARE(prompts.asked().size(), 1);
        QCOMPARE(prompts.last().text, missText(what));
        QCOMPARE(selection(f.window->Features().txtConsole).start, -1);
    } else {
        QVERIFY(prompts.asked().isEmpty());
        QCOMPARE(selection(f.window->Features().txtConsole).start, start);
        // Only the length is compared, since with case ignored "MAP" selects "map".
        QCOMPARE(selection(f.window->Features().txtConsole).text.size(), what.size());
    }
}

void tst_SearchConsole::wordInsideWordsOnlySaysNoResults() {
    ServerWindowFixture f;
    f.main->show();
    f.window->Features().console->AppendConsole("mp_map and mapname");
    auto* d = frmSearchConsole::Open("Console");
    d->txtSearch->setText("map");
    d->ckWhole->setChecked(true);
    PromptScript prompts;
    // Two answers for two prompts: the text occurs, but only inside mp_map and mapname, so "No
    // results" comes first and the usual miss text after it.
    prompts.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    search(d);
    QCOMPARE(prompts.asked().size(), 2);
    QCOMPARE(prompts.asked()[0].title, QString("No results"));
    QCOMPARE(prompts.asked()[0].text, QString("The text you are looking for can not be found."));
    QCOMPARE(prompts.asked()[0].icon, Prompt::Icon::Critical);
    QCOMPARE(prompts.asked()[1].text, missText("map"));
}

void tst_SearchConsole::touchingHitsAreBothFound() {
    ServerWindowFixture f;
    f.main->show();
    f.window->Features().console->AppendConsole("abab");
    auto* d = frmSearchConsole::Open("Console");
    d->txtSearch->setText("ab");
    search(d);
    QCOMPARE(selection(f.window->Features().txtConsole).start, 0);
    search(d);
    // After the first hit LastPosition is 0 + 2 + 1 = 3, which is offset 2, where the second hit
    // begins. Starting one character later would miss it.
    QCOMPARE(selection(f.window->Features().txtConsole).start, 2);
}

void tst_SearchConsole::hitsFarIntoLongConsole() {
    ServerWindowFixture f;
    f.main->show();
    f.window->Features().console->AppendConsole(QString(40000, QLatin1Char('.')) + "status" +
                                                QString(30000, QLatin1Char('.')) + "status");
    auto* d = frmSearchConsole::Open("Console");
    d->txtSearch->setText("status");
    search(d);
    QCOMPARE(selection(f.window->Features().txtConsole).start, 40000);
    search(d);
    // 40000 + 6 + 30000 = 70006. The first hit lies beyond 32767 and the second beyond 65535, so
    // positions must not be kept in 16 bits.
    QCOMPARE(selection(f.window->Features().txtConsole).start, 70006);
}

void tst_SearchConsole::enterSearchesAlsoWithEmptyText() {
    ServerWindowFixture f;
    f.main->show();
    f.window->Features().console->AppendConsole("status");
    auto* d = frmSearchConsole::Open("Console");
    QVERIFY(!d->cmdSearch->isEnabled());
    // Enter searches even though the button is disabled for an empty field.
    QTest::keyClick(d->txtSearch, Qt::Key_Return);
    // The empty text matches where the search starts: the caret goes there.
    QCOMPARE(d->LastPosition, qsizetype(1));
    QCOMPARE(f.window->Features().txtConsole->textCursor().position(), 0);
    QVERIFY(!f.window->Features().txtConsole->textCursor().hasSelection());
    QTest::keyClicks(d->txtSearch, "tat");
    QTest::keyClick(d->txtSearch, Qt::Key_Return);
    // The search goes on from LastPosition 1, which is offset 0, and finds "tat" at 1 in "status".
    QCOMPARE(selection(f.window->Features().txtConsole).start, 1);
}

void tst_SearchConsole::searchesIngameChatOfActiveWindow() {
    ServerWindowFixture f;
    f.main->show();
    f.window->Features().console->AppendConsole("hello console");
    f.window->Features().txtIngameChat->setPlainText("player: hello chat");
    // Brings the tab at index 1 to the front before the search.
    f.window->findChild<QTabWidget*>("ts1")->setCurrentIndex(1);
    auto* d = frmSearchConsole::Open("IngameChat");
    d->txtSearch->setText("hello");
    search(d);
    // "player: " is 8 characters long. The console holds "hello" too and must stay without a
    // selection.
    QCOMPARE(selection(f.window->Features().txtIngameChat).start, 8);
    QCOMPARE(selection(f.window->Features().txtConsole).start, -1);
    // The hit shows in the chat while the Search window keeps the focus.
    QCOMPARE(d->focusWidget(), static_cast<QWidget*>(d->txtSearch));
    QVERIFY(!f.window->Features().txtIngameChat->hasFocus());
    const QPalette chat = f.window->Features().txtIngameChat->palette();
    // A box without focus is drawn with the inactive colours; they must equal the active ones for
    // the hit to stand out.
    QCOMPARE(chat.color(QPalette::Inactive, QPalette::Highlight),
             chat.color(QPalette::Active, QPalette::Highlight));
}

void tst_SearchConsole::searchButtonNeedsText() {
    ServerWindowFixture f;
    auto* d = frmSearchConsole::Open("Console");
    QVERIFY(!d->cmdSearch->isEnabled());
    QTest::keyClicks(d->txtSearch, "x");
    QVERIFY(d->cmdSearch->isEnabled());
    QTest::keyClick(d->txtSearch, Qt::Key_Backspace);
    QVERIFY(!d->cmdSearch->isEnabled());
}

void tst_SearchConsole::oneTopMostWindowForTheProgram() {
    ServerWindowFixture f;
    auto* d = frmSearchConsole::Open("Console");
    QCOMPARE(d->windowTitle(), QString("Search..."));
    QVERIFY(d->isVisible());
    QVERIFY(!d->isModal());
    // Above the main window as its tool window, not above every program.
    QCOMPARE(d->windowType(), Qt::Tool);
    QCOMPARE(d->parentWidget(), static_cast<QWidget*>(f.main.get()));
    QVERIFY(!(d->windowFlags() & Qt::WindowStaysOnTopHint));
    // Set by hand to show that opening again while the window is up changes only WhereToSearch and
    // keeps position and text.
    d->LastPosition = 5;
    d->txtSearch->setText("kept");
    QCOMPARE(frmSearchConsole::Open("IngameChat"), d);
    QCOMPARE(d->WhereToSearch, QString("IngameChat"));
    QCOMPARE(d->LastPosition, qsizetype(5));
    QCOMPARE(d->txtSearch->text(), QString("kept"));
    QPointer<frmSearchConsole> closed = d;
    QTest::mouseClick(d->cmdCancel, Qt::LeftButton);
    // The QPointer turns null once the window is deleted, which may happen only after the click
    // has returned; hence the wait.
    QTRY_VERIFY(!closed);
    QCOMPARE(frmSearchConsole::Open("Console")->LastPosition, qsizetype(0));
}

void tst_SearchConsole::keysAfterAHitStayWithTheSearchWindow() {
    ServerWindowFixture f;
    f.main->show();
    f.window->Features().console->AppendConsole("status\r\nmap: mp_crash\r\nstatus\r\nstatus\r\n");
    // A QPointer, because Escape at the end deletes the window and the test goes on to check that.
    QPointer<frmSearchConsole> d = frmSearchConsole::Open("Console");
    // QApplication::focusWidget() is null while no window of the program is active, so the keys
    // below would have no target.
    QVERIFY(QTest::qWaitForWindowActive(d.data()));
    // The admin types and presses Enter, then Enter again, then Escape.
    QTest::keyClicks(QApplication::focusWidget(), "status");
    // Keys go to whatever holds the focus, not to txtSearch by name: if a hit moved the focus to
    // the console, the next Enter would land there and the test would fail.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(selection(f.window->Features().txtConsole).start, 0);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->txtSearch));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(selection(f.window->Features().txtConsole).start, 21);
    // A click on Search gives the field the focus back as well.
    search(d);
    // The third "status" follows the second directly: 21 + 6 + 1 for the line end = 28.
    QCOMPARE(selection(f.window->Features().txtConsole).start, 28);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->txtSearch));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!d);
    QVERIFY(!frmSearchConsole::instance());
    QCOMPARE(selection(f.window->Features().txtConsole).start, 28); // the hit stays selected
}

QTEST_MAIN(tst_SearchConsole)
#include "tst_SearchConsole.moc"
