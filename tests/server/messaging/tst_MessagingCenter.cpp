// The Messaging Center tab of a server window against a game server: the
// rotation of automessages, the list editing, the list files, and the
// PunkBuster tasks set, listed and deleted through the hosting window.
#include "ConnectScript.h"
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "TestClock.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/replies/ServerState.h"
#include "server/frmMainSub.h"
#include "server/messaging/MessagingCenterPage.h"
#include "server/messaging/modMessagingCenter.h"
#include "server/messaging/ucMessagingCenter.h"
#include "shell/frmMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using Rows = QList<modMessagingCenter::Row>;
using Prompt::Answer;

namespace {

// A connected cod4 window whose server runs PunkBuster.
struct Centre {
    // The fixture has to be the first member: the constructor connects it before it looks up the
    // page. The control c belongs to the window and is deleted with it, so it is not to be deleted
    // here.
    ServerWindowFixture f{QStringLiteral("cod4")};
    ucMessagingCenter* c = nullptr;
    Centre() {
        f.connectSockets();
        // The anti-cheat state is set before CheckList runs, so that the pages and buttons of the
        // control start from a server with PunkBuster.
        ServerWindowFixture::setAntiCheat(f.window, AntiCheatState::On);
        c = PageOf<MessagingCenterPage>(f.window)->ucMessagingCenter;
        c->CheckList();
    }
    // The rotation's ticks come from the test.
    void manualTicks() { c->tmrProcessBar.setInterval(3600 * 1000); }
    // Get Tasks reads its query's answer a second after the query left;
    // here the test reads it once the answer is in (readTasks), instead of
    // the timer.
    void manualTaskRead() { c->pagePBTasks->tmrGetTasks.setInterval(3600 * 1000); }
    // Settling first gives the answer time to arrive; the timer's handler is then called by hand
    // in place of the tick that manualTaskRead put an hour away.
    void readTasks() {
        f.settle();
        c->pagePBTasks->tmrGetTasks_Timer();
    }
    // Calls the handler directly, one call for each second of the countdown. It is meant to go
    // with manualTicks, or real ticks would mix in.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i)
            c->tmrProcessBar_Timer();
    }
    // The say commands the server received so far.
    QList<QByteArray> says() const {
        // The capital S matters: the rotation sends "Say ", while a PunkBuster task carries a
        // lower-case "say" inside its own command and is not counted here.
        QList<QByteArray> out;
        for (const QByteArray& command : f.server.commands())
            if (command.startsWith("Say ")) out << command;
        return out;
    }
    // CheckList is run by hand, so callers find the buttons up to date whatever the selection
    // change itself set off.
    void select(int row) {
        c->lvMessageList->setCurrentItem(c->lvMessageList->topLevelItem(row));
        c->CheckList();
    }
    // Gives -1 when no row is current.
    int selected() const { return c->lvMessageList->indexOfTopLevelItem(c->lvMessageList->currentItem()); }
    QString file(const QString& name) const { return f.home.file("Logs/MessagingCenter/" + name + ".log"); }
};

// A server variable's answer, as the games give it.
QByteArray variable(const QByteArray& name, const QByteArray& value) {
    // For g_password and an empty value this gives "g_password" is:"^7" default:"^7", so an empty
    // variable still has its colour reset between the quotes.
    return "\"" + name + "\" is:\"" + value + "^7\" default:\"" + value + "^7\"\n";
}

QStringList column(const QTreeWidget* list, int c) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(c);
    return out;
}

QStringList listEntries(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The first row has wider gaps than the others, the third has a command of a single word, and a
// fourth task line stands behind the closing line, where it must no longer be read.
const QByteArray kTaskAnswer = QByteArray(modMessagingCenter::kTaskListHeader) +
                               "\nPunkBuster Server: 1 [60]   [210] say  \"A\"\n"
                               "PunkBuster Server: 2 [180] [210] say \"B\"\n"
                               "PunkBuster Server: 3 [5] [5] pb_sv_update\n"
                               "PunkBuster Server: End of Scheduled Task List (3 Tasks)\n"
                               "PunkBuster Server: 4 [1] [1] say \"after\"\n";

} // namespace

// The tests handle time in three ways. Some let the real timers run and measure the gaps, some put
// the timers an hour away and call their handlers, and some use the fixture's stepped waits, where
// a whole run is over when the click returns. Choose by what is tested: only real time proves a
// rhythm.
class tst_MessagingCenter : public QObject {
    Q_OBJECT
private slots:
    void rotationSaysTheRowsInTheirRhythm();
    void stopThenStartBeginsAtRowOne();
    void oneRowIsSaidEveryInterval();
    void startRefusesARowWithoutAnInterval_data();
    void startRefusesARowWithoutAnInterval();
    void aRefusedSayKeepsOneBoxOpen();
    void addNamesTheForgottenFields_data();
    void addNamesTheForgottenFields();
    void colourCodeReplacesTheSelection();
    void rowButtonsFollowTheSelection();
    void buttonsFollowEachChangeAtOnce_data();
    void buttonsFollowEachChangeAtOnce();
    void editFollowsItsRow();
    void runLocksTheList();
    void punkBusterPagesFollowTheServer_data();
    void punkBusterPagesFollowTheServer();
    void savedListLoadsBackWhole();
    void overwriteAsksFirst_data();
    void overwriteAsksFirst();
    void saveRefusals_data();
    void saveRefusals();
    void unwritableFolderIsReported();
    void unreadableFileKeepsTheList();
    void deleteRemovesFileAndName();
    void setAsTaskSendsOneCommandASecond();
    void setAsTaskRefusesWhatTheServerCannotTake();
    void closingTheWindowStopsTheTasks();
    void setAsTaskTellsWhatDidNotGoOut_data();
    void setAsTaskTellsWhatDidNotGoOut();
    void getTasksListsTheTaskLines_data();
    void getTasksListsTheTaskLines();
    void getTasksReadsColouredTaskLines();
    void deleteAndDeleteAll();
    void deleteKeepsTheRowsTheServerDidNotGet_data();
    void deleteKeepsTheRowsTheServerDidNotGet();
    void sixCaptionsFollowTheLanguage();
};

// Runs on the real timer. With A at 2 seconds and B at 1, A is due after 2 seconds, B one second
// later and A again 2 seconds after that: a row's interval is the wait before it is said, not
// after it.
void tst_MessagingCenter::rotationSaysTheRowsInTheirRhythm() {
    Centre m;
    m.c->SetRows({{"A", "2"}, {"B", "1"}});
    // Drops what connecting sent, so that the times read below belong to the rotation.
    m.f.server.clearReceived();
    // Read before the click, so the whole first interval lies between this moment and the first
    // say.
    const qint64 start = TestClock::NowMs();
    m.c->cmdStart->click();
    // The label names the row that is due, and the countdown starts at that row's full interval.
    QCOMPARE(m.c->lblNextMessage->text(), QString("Next: A"));
    QCOMPARE(m.c->lblCountDown->text(), QString("2"));
    QVERIFY(QTest::qWaitFor([&] { return m.says().size() >= 1; }, 6000));
    QCOMPARE(m.says().last(), QByteArray("Say \"CoD VN 13 ^4|| ^7A\""));
    const qint64 first = m.f.server.received().last().sentMs;
    // 1800 ms stands for 2 seconds less some play for the timer. Only a say that comes too early
    // fails here; a late one is limited by the 6 seconds of the wait above.
    QVERIFY2(first - start >= 1800, qPrintable(QString::number(first - start)));
    QCOMPARE(m.c->lblNextMessage->text(), QString("Next: B"));
    // The plain form is read at every message.
    m.f.setPreference("Messages", "IngameMessOnAuto", "1");
    QVERIFY(QTest::qWaitFor([&] { return m.says().size() >= 2; }, 6000));
    // The preference was changed between two messages of a running rotation, so B already comes
    // without the prefix that A had.
    QCOMPARE(m.says().last(), QByteArray("Say \"B\""));
    const qint64 second = m.f.server.received().last().sentMs;
    QVERIFY2(second - first >= 900, qPrintable(QString::number(second - first)));
    QVERIFY(QTest::qWaitFor([&] { return m.says().size() >= 3; }, 6000));
    QCOMPARE(m.says().last(), QByteArray("Say \"A\""));
    const qint64 third = m.f.server.received().last().sentMs;
    QVERIFY2(third - second >= 1800, qPrintable(QString::number(third - second)));
    m.c->cmdStop->click();
}

// Stops in the middle of the second row's countdown, the point at which a leftover row or a
// leftover count would show after the restart.
void tst_MessagingCenter::stopThenStartBeginsAtRowOne() {
    Centre m;
    m.manualTicks();
    m.c->SetRows({{"A", "2"}, {"B", "3"}});
    m.c->cmdStart->click();
    // A has an interval of 2, so the second tick says it and moves the selection on to B.
    m.tick(2);
    QVERIFY(m.f.server.waitForDatagrams(1));
    QCOMPARE(m.says().size(), 1);
    QCOMPARE(m.selected(), 1);
    // B starts at 3, so one tick leaves 2. This proves that the rotation is really part of the way
    // through a row when it is stopped.
    m.tick();
    QCOMPARE(m.c->lblCountDown->text(), QString("2"));
    m.c->cmdStop->click();
    QCOMPARE(m.c->lblCountDown->text(), QString("0"));
    QCOMPARE(m.c->pb1->value(), 0);
    m.c->cmdStart->click();
    // The restart has to go back to A with its full 2 seconds, not on to B with what was left of
    // its 3.
    QCOMPARE(m.selected(), 0);
    QCOMPARE(m.c->lblNextMessage->text(), QString("Next: A"));
    QCOMPARE(m.c->lblCountDown->text(), QString("2"));
    // One tick into the new run nothing may be said yet, so the count stays at the one say from
    // before the stop.
    m.tick();
    QCOMPARE(m.says().size(), 1);
    m.tick();
    QVERIFY(m.f.server.waitForDatagrams(2));
    QCOMPARE(m.says().last(), QByteArray("Say \"CoD VN 13 ^4|| ^7A\""));
}

// With a single row the next row is the same one again. Its countdown must start anew at 2 with
// each say, without a tick lost in between.
void tst_MessagingCenter::oneRowIsSaidEveryInterval() {
    Centre m;
    m.manualTicks();
    m.c->SetRows({{"C", "2.5"}}); // counts as 2
    m.c->cmdStart->click();
    // In each round the first tick takes the countdown from 2 to 1 and the second says C and
    // resets it to 2, so six ticks make three says.
    for (int round = 1; round <= 3; ++round) {
        m.tick();
        QCOMPARE(m.c->lblCountDown->text(), QString("1"));
        m.tick();
        QCOMPARE(m.c->lblCountDown->text(), QString("2"));
        QCOMPARE(m.c->lblNextMessage->text(), QString("Next: C"));
    }
    // The commands travel as datagrams, so the server's list is looked at only after the third has
    // arrived.
    QVERIFY(m.f.server.waitForDatagrams(3));
    QCOMPARE(m.says().size(), 3);
}

void tst_MessagingCenter::startRefusesARowWithoutAnInterval_data() {
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("text");
    QTest::newRow("no number") << Rows{{"C", "x"}}
                               << "Row 1 has no valid interval (whole seconds, at least 1).";
    // Fractions are cut off, not rounded up: "0.4" counts as 0, which is below the least interval
    // of 1. The box counts rows from 1, so the second row is "Row 2".
    QTest::newRow("second row zero") << Rows{{"A", "5"}, {"B", "0.4"}}
                                     << "Row 2 has no valid interval (whole seconds, at least 1).";
}

// A refused start must leave everything as before: one box, no run, and a Start button that can be
// pressed again once the interval is corrected.
void tst_MessagingCenter::startRefusesARowWithoutAnInterval() {
    QFETCH(Rows, rows);
    QFETCH(QString, text);
    Centre m;
    m.c->SetRows(rows);
    PromptScript prompts;
    prompts.answer(Answer::Ok);
    m.c->cmdStart->click();
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, text);
    QVERIFY(!m.c->Running());
    QVERIFY(m.c->cmdStart->isEnabled());
}

// A limited profile may not say: each say of the rotation is refused. Its
// box opens after the tick, not inside the say, and while it stays open the
// refusals of the next ticks open no other box: one box at a time, not one
// more every interval. Once the admin has closed it, the next refusal opens
// it again.
void tst_MessagingCenter::aRefusedSayKeepsOneBoxOpen() {
    Centre m;
    // The profile's commands list only "status", so each Say is refused before it gets to the
    // server.
    m.f.asAdminControl("secret", "none", {"status"});
    m.manualTicks();
    // With an interval of 1 each tick is a say, and so each tick is a refusal.
    m.c->SetRows({{"A", "1"}});
    m.c->cmdStart->click();
    // Boxes the admin has not closed yet.
    struct OpenBoxes : Prompt::Handler {
        // Keeps the callback of each box. A box counts as open until its callback is called, which
        // is how the test decides when the admin closes it.
        QList<std::function<void(const Prompt::Reply&)>> open;
        QStringList texts;
        // Answers at once, as a box that blocks its caller would. Its text is recorded as well, so
        // a box shown this way would also be counted and fail the test.
        Prompt::Reply ask(const Prompt::Request& r) override {
            texts << r.text;
            return {Answer::Ok, {}};
        }
        void askLater(const Prompt::Request& r, QObject*,
                      std::function<void(const Prompt::Reply&)> answered) override {
            texts << r.text;
            open << std::move(answered);
        }
    } boxes;
    Prompt::Handler* previous = Prompt::SetHandler(&boxes);
    m.tick();
    QCOMPARE(boxes.texts.size(), 0); // not inside the tick
    // The box is opened from the event loop, so the loop has to turn before it can be counted.
    QVERIFY(m.f.settle());
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.first().startsWith("You do not have permission to execute this command: \r\n-Say "),
             qPrintable(boxes.texts.first()));
    // Three more refusals while the first box is still open; the count below must not move.
    m.tick(3);
    QVERIFY(m.f.settle());
    QCOMPARE(boxes.texts.size(), 1);
    // Taken out of the list and called with Ok: this is the admin closing the box, after which the
    // next refusal may open a new one.
    boxes.open.takeFirst()({Answer::Ok, {}});
    m.tick();
    QVERIFY(m.f.settle());
    Prompt::SetHandler(previous);
    QCOMPARE(boxes.texts.size(), 2);
    QCOMPARE(boxes.texts.last(), boxes.texts.first());
    // None of the five says went out; the refusal comes before sending, not as an answer from the
    // server.
    QCOMPARE(m.says().size(), 0);
}

void tst_MessagingCenter::addNamesTheForgottenFields_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("text"); // empty: the row is added
    QTest::newRow("both empty") << ""
                                << ""
                                << "You forgot to fill in this field(s):\r\n -Message\r\n -Time";
    QTest::newRow("time empty") << "Hi"
                                << ""
                                << "You forgot to fill in this field(s):\r\n -Time";
    QTest::newRow("message empty") << ""
                                   << "5"
                                   << "You forgot to fill in this field(s):\r\n -Message";
    QTest::newRow("both filled") << "Hi ^2all"
                                 << "30"
                                 << "";
}

// A row is there before the click, so the test also sees that a new row goes to the end and that a
// refused one leaves the list alone.
void tst_MessagingCenter::addNamesTheForgottenFields() {
    QFETCH(QString, message);
    QFETCH(QString, time);
    QFETCH(QString, text);
    Centre m;
    m.c->SetRows({{"First", "9"}});
    m.c->txtMessage->setPlainText(message);
    m.c->txtTime->setText(time);
    PromptScript prompts;
    // An answer is scripted only where a box is expected. When both fields are filled, a box would
    // be a failure.
    if (!text.isEmpty()) prompts.answer(Answer::Ok);
    m.c->cmdAdd->click();
    if (text.isEmpty()) {
        QCOMPARE(column(m.c->lvMessageList, 0), (QStringList{"First", message}));
        QCOMPARE(column(m.c->lvMessageList, 1), (QStringList{"9", time}));
        // The message stays in its field after it was added, so it can be changed a little and
        // added again.
        QCOMPARE(m.c->txtMessage->toPlainText(), message);
    } else {
        QCOMPARE(prompts.last().title, QString("Forgotten fields..."));
        QCOMPARE(prompts.last().text, text);
        QCOMPARE(m.c->lvMessageList->topLevelItemCount(), 1);
    }
}

// The add page and the edit page each have a row of colour buttons for their own text box. Both go
// through the same steps, so neither can write into the other's box unnoticed.
void tst_MessagingCenter::colourCodeReplacesTheSelection() {
    Centre m;
    for (bool edit : {false, true}) {
        QPlainTextEdit* box = edit ? m.c->txtEditMessage : m.c->txtMessage;
        // The index in the array is the digit of the colour code: button 3 inserts ^3.
        QPushButton* three = (edit ? m.c->cmdEditMessagesPMColor : m.c->cmdAddMessagesPMColor)[3];
        QCOMPARE(three->text(), QString("^3"));
        box->setPlainText("hello world!");
        QTextCursor cursor = box->textCursor();
        // Positions 6 to 11 of "hello world!" select "world"; the exclamation mark stays outside
        // the selection.
        cursor.setPosition(6);
        cursor.setPosition(11, QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
        three->click();
        QCOMPARE(box->toPlainText(), QString("hello ^3!"));
        // The cursor must stand behind the code, at 6 + 2 = 8, so that typing or a second code
        // goes on from there, as ^0 does below.
        QCOMPARE(box->textCursor().position(), 8);
        (edit ? m.c->cmdEditMessagesPMColor : m.c->cmdAddMessagesPMColor)[0]->click();
        QCOMPARE(box->toPlainText(), QString("hello ^3^0!"));
    }
}

// Walks through the selection rules of one list: which buttons are offered for a row, what a move
// does to the order, and which row is selected afterwards.
void tst_MessagingCenter::rowButtonsFollowTheSelection() {
    Centre m;
    // The fourth row has a time but no message. It counts as an end of the list for the row
    // buttons and is selected further down.
    m.c->SetRows({{"A", "1"}, {"B", "2"}, {"C", "3"}, {"", "4"}});
    QVERIFY(!m.c->cmdRemoveRule->isEnabled()); // nothing selected
    m.select(0);
    QVERIFY(m.c->cmdEditRule->isEnabled() && m.c->cmdMoveDown->isEnabled());
    QVERIFY(!m.c->cmdMoveUp->isEnabled());
    // The handler is called directly because click() does nothing on a disabled button. Even then
    // the first row must stay where it is.
    m.c->cmdMoveUp_Click();
    QCOMPARE(column(m.c->lvMessageList, 0), (QStringList{"A", "B", "C", ""}));
    m.select(1);
    m.c->cmdMoveUp->click();
    QCOMPARE(column(m.c->lvMessageList, 0), (QStringList{"B", "A", "C", ""}));
    // The selection moves with the row, so repeated clicks go on moving the same message.
    QCOMPARE(m.selected(), 0);
    m.c->cmdMoveDown->click();
    m.c->cmdMoveDown->click();
    // The times show the path of B: from B, A, C over A, B, C to A, C, B, that is 1, 3, 2, with
    // the row without a message still last.
    QCOMPARE(column(m.c->lvMessageList, 1), (QStringList{"1", "3", "2", "4"}));
    QCOMPARE(m.selected(), 2);
    // A row without a message: nothing to remove, edit or move.
    m.select(3);
    for (QPushButton* b : {m.c->cmdRemoveRule, m.c->cmdEditRule, m.c->cmdMoveUp, m.c->cmdMoveDown})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    // The last row with a message: down moves nothing and keeps it selected.
    m.c->SetRows({{"A", "1"}, {"B", "2"}});
    m.select(1);
    QVERIFY(!m.c->cmdMoveDown->isEnabled());
    m.c->cmdMoveDown_Click();
    QCOMPARE(column(m.c->lvMessageList, 0), (QStringList{"A", "B"}));
    QCOMPARE(m.selected(), 1);
    // One row: down stays offered and does nothing.
    m.c->SetRows({{"A", "1"}});
    // This differs from the last of several rows, where the button is disabled; with a single row
    // it is enabled and the click has to be harmless.
    m.select(0);
    QVERIFY(m.c->cmdMoveDown->isEnabled());
    m.c->cmdMoveDown->click();
    QCOMPARE(m.selected(), 0);
    // Remove selects the row that took the place; Clear empties.
    m.c->SetRows({{"A", "1"}, {"B", "2"}, {"C", "3"}});
    m.select(1);
    m.c->cmdRemoveRule->click();
    QCOMPARE(column(m.c->lvMessageList, 0), (QStringList{"A", "C"}));
    // C moved up into row 1 and is selected there.
    QCOMPARE(m.selected(), 1);
    m.c->cmdRemoveRule->click();
    // C was the last row, so no row took its place and the selection falls back to the one before
    // it.
    QCOMPARE(m.selected(), 0);
    m.c->cmdClear->click();
    QCOMPARE(m.c->lvMessageList->topLevelItemCount(), 0);
    // An empty list leaves nothing to start, save or set as tasks.
    for (QPushButton* b : {m.c->cmdStart, m.c->pageSaveLoad->cmdSave, m.c->cmdSetAsPBTask})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
}

// The buttons that depend on the list, by name, that are enabled now.
QStringList enabledListButtons(const ucMessagingCenter* c) {
    // The names come out in the order of this list, not in the order in which the buttons were
    // enabled. Expected lists have to be written in the same order.
    QStringList out;
    for (const QPushButton* b : {c->cmdStart, c->pageSaveLoad->cmdSave, c->cmdSetAsPBTask, c->cmdEditRule,
                                 c->cmdRemoveRule, c->cmdMoveUp, c->cmdMoveDown})
        if (b->isEnabled()) out << b->objectName();
    return out;
}

// Each case starts from the rows A and B with B selected, makes one change, and names the buttons
// that must be enabled right after it.
void tst_MessagingCenter::buttonsFollowEachChangeAtOnce_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("enabled");
    const QStringList rows{"cmdStart", "cmdSave", "cmdSetAsPBTask"};
    // The first row can be moved down but not up. The same set holds for a single row that is left
    // over, as after removing B.
    const QStringList firstRow = rows + QStringList{"cmdEditRule", "cmdRemoveRule", "cmdMoveDown"};
    // B stays selected when C is added below it. It is no longer the last row, so the button for
    // moving down joins the one for moving up.
    QTest::newRow("row added after it")
        << "add" << rows + QStringList{"cmdEditRule", "cmdRemoveRule", "cmdMoveUp", "cmdMoveDown"};
    QTest::newRow("first row clicked") << "click first" << firstRow;
    QTest::newRow("arrow up") << "up" << firstRow;
    QTest::newRow("selection taken back") << "ctrl click" << rows;
    QTest::newRow("row removed") << "remove" << firstRow;
    QTest::newRow("row moved up") << "move up" << firstRow;
    // The row stays in the list without its message, so the list can still be started and saved,
    // but the row buttons go.
    QTest::newRow("message edited away") << "edit empty" << rows;
    QTest::newRow("list cleared") << "clear" << QStringList();
}

void tst_MessagingCenter::buttonsFollowEachChangeAtOnce() {
    QFETCH(QString, change);
    QFETCH(QStringList, enabled);
    Centre m;
    // Real mouse clicks need a laid-out list, so the main window is shown and the messaging page
    // brought to the front; otherwise the row positions could not be relied on.
    m.f.main->show();
    m.f.window->findChild<QTabWidget*>("ts1")->setCurrentWidget(PageOf<MessagingCenterPage>(m.f.window));
    QVERIFY(QTest::qWaitForWindowExposed(m.f.main.get()));
    QTreeWidget* list = m.c->lvMessageList;
    // Worked out anew at each use, because rows move and go. The point is relative to the
    // viewport, which is why the clicks are sent there and not to the list.
    const auto rowAt = [list](int row) { return list->visualItemRect(list->topLevelItem(row)).center(); };
    m.c->SetRows({{"A", "1"}, {"B", "2"}});
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowAt(1));
    // Checks the common starting point first, so a failure below is down to the change and not to
    // the first click.
    QCOMPARE(enabledListButtons(m.c), (QStringList{"cmdStart", "cmdSave", "cmdSetAsPBTask", "cmdEditRule",
                                                   "cmdRemoveRule", "cmdMoveUp"}));
    // Each change shows at once: no event loop turns between it and the look.
    if (change == "add") {
        m.c->txtMessage->setPlainText("C");
        m.c->txtTime->setText("3");
        m.c->cmdAdd->click();
    } else if (change == "click first") {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowAt(0));
    } else if (change == "up") {
        QTest::keyClick(list, Qt::Key_Up);
    } else if (change == "ctrl click") {
        // Ctrl with a click on the selected row takes it out of the selection, so no row is left
        // for the row buttons to work on.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, rowAt(1));
    } else if (change == "remove") {
        m.c->cmdRemoveRule->click();
    } else if (change == "move up") {
        m.c->cmdMoveUp->click();
    } else if (change == "edit empty") {
        // Follows the way a user goes: open the edit page for the row, empty the message and save.
        m.c->cmdEditRule->click();
        m.c->txtEditMessage->clear();
        m.c->cmdEditEdit->click();
    } else if (change == "clear") {
        m.c->cmdClear->click();
    }
    QCOMPARE(enabledListButtons(m.c), enabled);
}

// The edit page remembers the row it was opened for and not its position, so moving or removing
// rows in the meantime must not send the text into another row.
void tst_MessagingCenter::editFollowsItsRow() {
    Centre m;
    m.c->SetRows({{"A", "1"}, {"B", "2"}, {"C", "3"}});
    // Page 1 of the options is the edit page. It is hidden until a row is edited and then takes
    // the place of page 0, where messages are added.
    QVERIFY(!m.c->tcOptions->isTabVisible(1));
    m.select(1);
    m.c->cmdEditRule->click();
    QVERIFY(m.c->tcOptions->isTabVisible(1));
    QVERIFY(!m.c->tcOptions->isTabVisible(0));
    QCOMPARE(m.c->tcOptions->currentWidget(), m.c->pageEdit);
    QCOMPARE(m.c->txtEditMessage->toPlainText(), QString("B"));
    QCOMPARE(m.c->txtEditTime->text(), QString("2"));
    // Moved meanwhile: the edit still saves into B.
    m.c->cmdMoveUp->click();
    // B now stands in row 0. Had the edit kept the number 1, A would have been overwritten.
    m.c->txtEditMessage->setPlainText("B2");
    m.c->txtEditTime->setText("");
    m.c->cmdEditEdit->click();
    QCOMPARE(column(m.c->lvMessageList, 0), (QStringList{"B2", "A", "C"}));
    // Saving takes an empty time without asking, unlike adding a row; Start is what refuses such a
    // row later.
    QCOMPARE(column(m.c->lvMessageList, 1), (QStringList{"", "1", "3"}));
    QVERIFY(m.c->tcOptions->isTabVisible(0));
    QVERIFY(!m.c->tcOptions->isTabVisible(1));
    // Removed meanwhile: saving changes nothing and closes the edit.
    m.select(2);
    m.c->cmdEditRule->click();
    // Takes C away while the edit page still holds it. The saving below must find no row: "lost"
    // may neither replace another row nor be added as a new one.
    m.c->cmdRemoveRule->click();
    m.c->txtEditMessage->setPlainText("lost");
    m.c->cmdEditEdit->click();
    QCOMPARE(column(m.c->lvMessageList, 0), (QStringList{"B2", "A"}));
    QVERIFY(!m.c->tcOptions->isTabVisible(1));
}

// The rotation walks the rows of the list itself, so whatever could change them is locked while it
// runs and released by Stop.
void tst_MessagingCenter::runLocksTheList() {
    Centre m;
    m.manualTicks();
    m.c->SetRows({{"A", "5"}});
    m.select(0);
    m.c->cmdStart->click();
    for (QWidget* w : QList<QWidget*>{m.c->lvMessageList, m.c->txtMessage, m.c->cmdAdd, m.c->cmdClear,
                                      m.c->pageSaveLoad->cmdLoad, m.c->cmdStart, m.c->cmdSetAsPBTask,
                                      m.c->cmdEditEdit, m.c->cmdAddMessagesPMColor[1]})
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    // These four are hidden rather than disabled. isHidden() reads the widget's own flag, so the
    // check also holds when the window is not on screen.
    for (QWidget* w : {m.c->cmdMoveDown, m.c->cmdMoveUp, m.c->cmdEditRule, m.c->cmdRemoveRule})
        QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
    QVERIFY(!m.c->lblNextMessage->isHidden());
    // Saving only reads the list, so it stays possible during a run. The time field may be typed
    // in too, as the Add button is locked.
    QVERIFY(m.c->cmdStop->isEnabled() && m.c->txtTime->isEnabled() &&
            m.c->pageSaveLoad->cmdSave->isEnabled());
    m.c->cmdStop->click();
    // The same widgets as above: whatever Start locks has to be in both lists, or a control that
    // stays locked after Stop goes unnoticed.
    for (QWidget* w : QList<QWidget*>{m.c->lvMessageList, m.c->txtMessage, m.c->cmdAdd, m.c->cmdClear,
                                      m.c->pageSaveLoad->cmdLoad, m.c->cmdStart, m.c->cmdSetAsPBTask,
                                      m.c->cmdEditEdit, m.c->cmdAddMessagesPMColor[1]})
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(!m.c->cmdStop->isEnabled());
    QVERIFY(m.c->lblNextMessage->isHidden());
    QCOMPARE(m.c->lblNextMessage->text(), QString());
    // Adds a row to show that the list takes changes again, not just that its widgets look
    // enabled.
    m.c->txtMessage->setPlainText("B");
    m.c->txtTime->setText("2");
    m.c->cmdAdd->click();
    QCOMPARE(m.c->lvMessageList->topLevelItemCount(), 2);
}

// In each case the pages start out as the opposite of what is expected, so a connect that leaves
// them alone fails.
void tst_MessagingCenter::punkBusterPagesFollowTheServer_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<AntiCheatState>("state");  // what the window showed before
    QTest::addColumn<QByteArray>("punkBuster"); // the server's sv_punkbuster
    QTest::addColumn<bool>("shown");
    QTest::newRow("running") << "cod4" << AntiCheatState::Off << QByteArray("1") << true;
    QTest::newRow("not running") << "cod4" << AntiCheatState::On << QByteArray("0") << false;
    // The server ran CoD4 with PunkBuster at the last connect.
    QTest::newRow("no anti-cheat") << "cod6" << AntiCheatState::On << QByteArray() << false;
}

void tst_MessagingCenter::punkBusterPagesFollowTheServer() {
    QFETCH(QString, game);
    QFETCH(AntiCheatState, state);
    QFETCH(QByteArray, punkBuster);
    QFETCH(bool, shown);
    // Built without Centre, which would connect a cod4 window with the anti-cheat state On and so
    // take away the starting point each case needs.
    ServerWindowFixture f(game);
    f.stepWaits();
    ucMessagingCenter* c = PageOf<MessagingCenterPage>(f.window)->ucMessagingCenter;
    // The window as the last connect left it; on a game without PunkBuster,
    // a connect with a CoD4 profile to the server when it still ran CoD4
    // with PunkBuster, before the profile of this game came.
    if (game == "cod4") {
        ServerWindowFixture::setAntiCheat(f.window, state);
    } else {
        // A real connect as cod4 puts the window into the PunkBuster state first, and only then
        // does the profile change to the game without it. The old state has to be seen going away.
        UseProfileGame(f.window, "cod4");
        AnswerConnect(f.server, "Call of Duty 4");
        QVERIFY(f.runConnect());
        QCOMPARE(f.window->Connection()->AntiCheat(), state);
        UseProfileGame(f.window, game);
    }
    // These answers are what the next connect reads. The game name has to fit the profile's game,
    // and sv_punkbuster decides about the pages for cod4.
    f.server.on("gamename", variable("gamename", game == "cod4" ? "Call of Duty 4" : "IW4"));
    f.server.on("g_password", variable("g_password", ""));
    f.server.on("sv_punkbuster", variable("sv_punkbuster", punkBuster));
    f.server.on("PB_SV_AutoSs", "PunkBuster Server: AutoSs = 1\n");
    c->CheckList();
    // Before the connect, the page still follows the old state.
    QCOMPARE(c->tc1->isTabVisible(c->tc1->indexOf(c->pagePBTasks)), !shown);
    // The connect reads the server's anti-cheat state; both pages follow it.
    QVERIFY(f.runConnect());
    QCOMPARE(f.window->Connection()->Game(), game);
    QCOMPARE(c->tc1->isTabVisible(c->tc1->indexOf(c->pagePBTasks)), shown);
    // There are two places to check: the page with the task list, and the options page for setting
    // the messages as tasks.
    QCOMPARE(c->tcOptions->isTabVisible(c->tcOptions->indexOf(c->pagePB)), shown);
    // A disconnect leaves them as the server was last seen.
    f.window->Run(WindowOperation::Disconnect);
    QCOMPARE(c->tc1->isTabVisible(c->tc1->indexOf(c->pagePBTasks)), shown);
    QCOMPARE(c->tcOptions->isTabVisible(c->tcOptions->indexOf(c->pagePB)), shown);
}

// The messages hold what could break the file format: a comma, leading blanks, quotes and a time
// with a fraction. All of it must come back unchanged.
void tst_MessagingCenter::savedListLoadsBackWhole() {
    Centre m;
    m.c->SetRows({{"a, b ^1red", "60"}, {"  \"quoted\"", "2.5"}});
    // A full stop and a blank are allowed in a name. The ending .log is put behind the whole name
    // and only that is taken off again in the list, so "my.list" is not cut at its own full stop.
    m.c->pageSaveLoad->txtFileName->setText("my.list 2");
    m.c->pageSaveLoad->cmdSave->click();
    // One row for each line: the message, the mark ]spt[, the time, CR LF. A comma in a message is
    // written as ]kmm[ and turned back on loading.
    QCOMPARE(m.f.home.read("Logs/MessagingCenter/my.list 2.log"),
             QByteArray("a]kmm[ b ^1red]spt[60\r\n  \"quoted\"]spt[2.5\r\n"));
    QCOMPARE(listEntries(m.c->pageSaveLoad->lstFiles), QStringList{"my.list 2"});
    // Another window lists it from the start, sorted by name.
    m.f.home.write("Logs/MessagingCenter/a list.log", "X]spt[1\r\n");
    // Though it has the window as its parent, this control lives on the stack. It is declared
    // after the fixture, so it is destroyed first and takes itself out of the window's children.
    ucMessagingCenter other(m.f.window->Connection(), m.f.window);
    QCOMPARE(listEntries(other.pageSaveLoad->lstFiles), (QStringList{"a list", "my.list 2"}));
    other.SetRows({{"old", "1"}});
    // Sorted by name, "a list" is row 0 and "my.list 2" is row 1.
    other.pageSaveLoad->lstFiles->setCurrentRow(1);
    other.pageSaveLoad->cmdLoad->click();
    // The old row is gone: loading replaces the list and does not add to it. The time is still the
    // text "2.5" and not the 2 that it counts as.
    QCOMPARE(other.Rows(), (Rows{{"a, b ^1red", "60"}, {"  \"quoted\"", "2.5"}}));
    QCOMPARE(other.pageSaveLoad->txtFileName->text(), QString("my.list 2"));
    // A double click loads too, but not during a run.
    other.tmrProcessBar.setInterval(3600 * 1000);
    other.SetRows({{"run", "5"}});
    other.cmdStart->click();
    // The signal is emitted by hand, so it gets through even where a locked button would stop a
    // click. The slot itself has to refuse during a run.
    emit other.pageSaveLoad->lstFiles->itemDoubleClicked(other.pageSaveLoad->lstFiles->item(0));
    QCOMPARE(other.Rows(), (Rows{{"run", "5"}}));
    other.cmdStop->click();
    other.pageSaveLoad->lstFiles->setCurrentRow(0);
    emit other.pageSaveLoad->lstFiles->itemDoubleClicked(other.pageSaveLoad->lstFiles->item(0));
    // After Stop the same double click loads "a list", so it was the run that held it back before.
    QCOMPARE(other.Rows(), (Rows{{"X", "1"}}));
}

void tst_MessagingCenter::overwriteAsksFirst_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("No keeps the file") << false;
    QTest::newRow("Yes replaces it") << true;
}

// Whatever the answer, the name must stand in the list once: a second save must not list it twice.
void tst_MessagingCenter::overwriteAsksFirst() {
    QFETCH(bool, yes);
    Centre m;
    // The file is written behind the control's back, so the list of files has to be read again
    // before it can know the name.
    m.f.home.write("Logs/MessagingCenter/night.log", "Old]spt[9\r\n");
    m.c->pageSaveLoad->ReloadFileList();
    m.c->SetRows({{"New", "1"}});
    m.c->pageSaveLoad->txtFileName->setText("night");
    PromptScript prompts;
    prompts.answer(yes ? Answer::Yes : Answer::No);
    m.c->pageSaveLoad->cmdSave->click();
    QCOMPARE(prompts.last().title, QString("Messaging Center"));
    QCOMPARE(prompts.last().text,
             QString("A file with this name already exists.\r\nDo you want to overwrite it?"));
    QCOMPARE(prompts.last().defaultAnswer, std::optional(Answer::No)); // Enter and Escape keep the file
    QCOMPARE(m.f.home.read("Logs/MessagingCenter/night.log"),
             yes ? QByteArray("New]spt[1\r\n") : QByteArray("Old]spt[9\r\n"));
    QCOMPARE(listEntries(m.c->pageSaveLoad->lstFiles), QStringList{"night"});
}

// Two kinds of name are refused: an empty one, and one that could lead out of the folder, with
// either kind of slash or made of full stops alone.
void tst_MessagingCenter::saveRefusals_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text"); // the start of the box's text
    QTest::newRow("empty") << ""
                           << "Enter a name for the file before saving.";
    QTest::newRow("parent folder") << "../x"
                                   << "The name \"../x\" cannot be used";
    QTest::newRow("backslash") << "a\\..\\x"
                               << "The name";
    QTest::newRow("only full stops") << ".."
                                     << "The name";
}

// A refusal must leave no trace: the name is not listed, the folder has no file, and none was made
// one level up, where "../x" would have put x.log.
void tst_MessagingCenter::saveRefusals() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    Centre m;
    m.c->SetRows({{"A", "1"}});
    m.c->pageSaveLoad->txtFileName->setText(name);
    PromptScript prompts;
    prompts.answer(Answer::Ok);
    m.c->pageSaveLoad->cmdSave->click();
    QCOMPARE(prompts.last().title, QString("Error"));
    QVERIFY2(prompts.last().text.startsWith(text), qPrintable(prompts.last().text));
    QCOMPARE(m.c->pageSaveLoad->lstFiles->count(), 0);
    QCOMPARE(QDir(m.f.home.file("Logs/MessagingCenter")).entryList(QDir::Files), QStringList{});
    QVERIFY(!QFile::exists(m.f.home.file("Logs/x.log")));
}

void tst_MessagingCenter::unwritableFolderIsReported() {
    Centre m;
    // A file where the folder should be: nothing can be written there.
    QVERIFY(QDir(m.f.home.file("Logs/MessagingCenter")).removeRecursively());
    // The home had made the folder, so it is removed first. A plain file of the same name then
    // makes both creating the folder and writing into it fail.
    m.f.home.write("Logs/MessagingCenter", "not a folder");
    m.c->SetRows({{"A", "1"}});
    m.c->pageSaveLoad->txtFileName->setText("kept");
    PromptScript prompts;
    prompts.answer(Answer::Ok);
    m.c->pageSaveLoad->cmdSave->click();
    // A failed save gives a single box, and the name is not listed, since no file stands behind
    // it.
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().title, QString("Error"));
    QVERIFY2(prompts.last().text.startsWith("The list could not be saved as \"kept\""),
             qPrintable(prompts.last().text));
    QCOMPARE(m.c->pageSaveLoad->lstFiles->count(), 0);
}

void tst_MessagingCenter::unreadableFileKeepsTheList() {
    Centre m;
    m.f.home.write("Logs/MessagingCenter/gone.log", "X]spt[1\r\n");
    m.c->pageSaveLoad->ReloadFileList();
    // The name is still listed while its file is gone, as when another program deletes it after
    // the list was read.
    QVERIFY(QFile::remove(m.file("gone")));
    m.c->SetRows({{"Mine", "5"}});
    m.c->pageSaveLoad->lstFiles->setCurrentRow(0);
    PromptScript prompts;
    prompts.answer(Answer::Ok);
    m.c->pageSaveLoad->cmdLoad->click();
    QCOMPARE(prompts.last().text,
             QString("The list \"gone\" could not be read; the messages stay as they were."));
    QCOMPARE(m.c->Rows(), (Rows{{"Mine", "5"}}));
    // The name field is filled only by a load that worked; otherwise the next save could write
    // these messages under the name of the lost list.
    QCOMPARE(m.c->pageSaveLoad->txtFileName->text(), QString());
}

void tst_MessagingCenter::deleteRemovesFileAndName() {
    Centre m;
    m.f.home.write("Logs/MessagingCenter/one.log", "X]spt[1\r\n");
    m.f.home.write("Logs/MessagingCenter/two.log", "Y]spt[1\r\n");
    m.c->pageSaveLoad->ReloadFileList();
    m.c->SetRows({{"Mine", "5"}});
    PromptScript prompts;
    // A single answer for the whole test: the first delete, with nothing selected, uses it for its
    // error box, and the second must not ask at all.
    prompts.answer(Answer::Ok);
    // Row -1 takes the selection away, so there is no file to delete.
    m.c->pageSaveLoad->lstFiles->setCurrentRow(-1);
    m.c->pageSaveLoad->cmdDelFile->click();
    QCOMPARE(prompts.last().title, QString("Error"));
    QCOMPARE(prompts.last().text, QString("An error occured when deleting the file"));
    m.c->pageSaveLoad->lstFiles->setCurrentRow(0);
    m.c->pageSaveLoad->cmdDelFile->click();
    QCOMPARE(prompts.asked().size(), 1);
    QVERIFY(!QFile::exists(m.file("one")));
    QVERIFY(QFile::exists(m.file("two")));
    QCOMPARE(listEntries(m.c->pageSaveLoad->lstFiles), QStringList{"two"});
    // Deleting a file concerns the files only; the messages in the window stay.
    QCOMPARE(m.c->Rows(), (Rows{{"Mine", "5"}}));
}

// All tasks repeat after the sum of the intervals, 60 + 120 + 30 = 210 seconds, and each first
// runs at the running total: 60, then 60 + 120 = 180, then 180 + 30 = 210. On the server this
// gives the same rhythm as the rotation.
void tst_MessagingCenter::setAsTaskSendsOneCommandASecond() {
    Centre m;
    m.c->SetRows({{"A", "60"}, {"B", "120"}, {"C", "30"}});
    m.f.server.clearReceived();
    PromptScript prompts;
    prompts.answer(Answer::Ok);
    bool disabledMeanwhile = false;
    // Looks in at 1.5 seconds, between the first command and the second, because the locked state
    // and the waiting text are there only while the run goes on.
    QTimer::singleShot(1500, m.c, [&] {
        disabledMeanwhile =
            !m.c->isEnabled() && !m.c->lblWaitSending->isHidden() && m.c->lblPBTaskExplain->isHidden();
    });
    const qint64 start = TestClock::NowMs();
    m.c->cmdSetAsPBTask->click();
    // The run goes on from timers: the box comes at its end.
    QTRY_VERIFY_WITH_TIMEOUT(!prompts.asked().isEmpty(), 15000);
    QVERIFY(disabledMeanwhile);
    QVERIFY(m.f.server.waitForDatagrams(3));
    QCOMPARE(m.f.server.commands(),
             (QList<QByteArray>{"pb_sv_task 60 210 say \"A\"", "pb_sv_task 180 210 say \"B\"",
                                "pb_sv_task 210 210 say \"C\""}));
    // The first gap is counted from the click, so the first command has to wait its second too.
    qint64 previous = start;
    for (const FakeGameServer::Received& r : m.f.server.received()) {
        QVERIFY2(r.sentMs - previous >= 900, qPrintable(QString::number(r.sentMs - previous)));
        previous = r.sentMs;
    }
    QCOMPARE(prompts.last().text,
             QString("Done adding automessages to pb tasks.\r\n\r\nYou don't need to turn on "
                     "automessages in CoD VN as long as you keep the pb task messages set up!"));
    // At the end the control must be usable again, with the explanation back in place of the
    // waiting text.
    QVERIFY(m.c->isEnabled());
    QVERIFY(m.c->lblWaitSending->isHidden());
    QVERIFY(!m.c->lblPBTaskExplain->isHidden());
}

// 20000 + 20000 = 40000 is above the limit of 32767 although each interval alone is below it, so
// the sum has to be checked before the first command goes out.
void tst_MessagingCenter::setAsTaskRefusesWhatTheServerCannotTake() {
    Centre m;
    m.c->SetRows({{"A", "20000"}, {"B", "20000"}});
    m.f.server.clearReceived();
    // Stepped, a run that went on anyway would have sent everything by the
    // time the click returns.
    m.f.stepWaits();
    PromptScript prompts;
    prompts.answer(Answer::Ok);
    m.c->cmdSetAsPBTask->click();
    QCOMPARE(prompts.last().text, QString("The intervals add up to 40000 seconds; PunkBuster tasks repeat at "
                                          "most every 32767 seconds."));
    QVERIFY(m.c->isEnabled());
    // Gives a command that was sent by mistake the time to arrive; without it the empty list would
    // prove nothing.
    m.f.settle();
    QCOMPARE(m.f.server.commands(), QList<QByteArray>{});
}

// The run waits between commands, and the control can be deleted during such a wait. What goes on
// after the wait must notice this and touch neither the control nor the server.
void tst_MessagingCenter::closingTheWindowStopsTheTasks() {
    Centre m;
    m.c->SetRows({{"A", "60"}, {"B", "120"}, {"C", "30"}});
    m.f.server.clearReceived();
    // These pointers turn null when their object is deleted, which is how the test can tell later
    // that the control is really gone.
    QPointer<frmMainSub> window(m.f.window);
    QPointer<ucMessagingCenter> centre(m.c);
    // The window sits inside an MDI subwindow; closing that is what a user does, and it takes the
    // window with it.
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    QVERIFY(sub);
    // The waits before the commands are stepped; the window closes in the
    // one after the first command, once the server has it.
    m.f.stepWaits();
    // Commands go at 1, 2 and 3 seconds, so 1.5 seconds falls between the first and the second.
    m.f.meanwhile(1500, [sub = QPointer<QMdiSubWindow>(sub)] {
        if (!sub) return;
        sub->close();
        // What the wait's event loop does with a window closed meanwhile.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    // No box may come: the strict prompts of the home fail the test on one.
    m.c->cmdSetAsPBTask->click();
    m.f.settle();
    // Makes sure that the case was really tested: the control was deleted while the run had
    // commands left.
    QVERIFY(!centre);
    // A run that went on would have sent the rest before the click returned.
    m.f.settle();
    QCOMPARE(m.f.server.commands(), QList<QByteArray>{"pb_sv_task 60 210 say \"A\""});
}

// Three ways for tasks not to reach the server, each with its own report: one box with the count,
// a line in the console, or the refusal followed by the count.
void tst_MessagingCenter::setAsTaskTellsWhatDidNotGoOut_data() {
    QTest::addColumn<QString>("server"); // "disconnected", "lost after the first", "limited"
    QTest::addColumn<QList<QByteArray>>("sent");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("notSent"); // what the console names as not sent, if anything
    QTest::newRow("disconnected") << "disconnected" << QList<QByteArray>{}
                                  << QStringList{"3 of 3 tasks were not set on the server: not connected."}
                                  << "";
    // Cut off by the disconnect: the console names the two that did not
    // go, and no box repeats it.
    QTest::newRow("lost after the first")
        << "lost after the first" << QList<QByteArray>{"pb_sv_task 60 210 say \"A\""} << QStringList{}
        << "pb_sv_task 180 210 say \"B\"; pb_sv_task 210 210 say \"C\"";
    // The refusal box names only the first command. The other two are not tried one by one; the
    // count in the second box covers all three.
    QTest::newRow("Admin Control file without pb_sv_task")
        << "limited" << QList<QByteArray>{}
        << QStringList{"You do not have permission to execute this command: \r\n-pb_sv_task 60 210 say \"A\"",
                       "3 of 3 tasks were not set on the server: refused by the Admin Control file."}
        << "";
}

void tst_MessagingCenter::setAsTaskTellsWhatDidNotGoOut() {
    QFETCH(QString, server);
    QFETCH(QList<QByteArray>, sent);
    QFETCH(QStringList, boxes);
    QFETCH(QString, notSent);
    Centre m;
    m.c->SetRows({{"A", "60"}, {"B", "120"}, {"C", "30"}});
    // Both changes come after the connect in Centre and before clearReceived, so what they send
    // themselves is not taken for a task.
    if (server == "disconnected") m.f.window->Run(WindowOperation::Disconnect);
    if (server == "limited") m.f.asAdminControl("secret", "none", {"status"});
    m.f.server.clearReceived();
    m.f.stepWaits();
    // The first command goes a second after the click; the admin
    // disconnects half a second later.
    if (server == "lost after the first")
        m.f.meanwhile(1500, [&] { m.f.window->Run(WindowOperation::Disconnect); });
    PromptScript prompts;
    // As many answers as boxes are expected. With none scripted, any box would fail the case.
    for (int i = 0; i < boxes.size(); ++i)
        prompts.answer(Answer::Ok);
    m.c->cmdSetAsPBTask->click();
    m.f.settle();
    // Told once the run has ended, from the event loop.
    QTRY_COMPARE(prompts.asked().size(), boxes.size());
    QCOMPARE(m.f.server.commands(), sent);
    QStringList asked;
    for (const Prompt::Request& r : prompts.asked())
        asked << r.text;
    QCOMPARE(asked, boxes);
    if (!boxes.isEmpty()) {
        QCOMPARE(prompts.last().icon, Prompt::Icon::Warning);
        QCOMPARE(prompts.last().title, QString("Messaging Center"));
    }
    const QString console = m.f.window->Features().txtConsole->toPlainText();
    // Both lost commands stand in one line, joined by a semicolon, with the server's address below
    // them.
    const QString line = QString("] %1\nNot sent: the connection to 127.0.0.1:%2 was closed.\n")
                             .arg(notSent)
                             .arg(m.f.server.port());
    QCOMPARE(console.count(line), notSent.isEmpty() ? 0 : 1);
    // Counts the bare beginning as well: a second report with other wording in front would slip
    // past the exact line but not past this.
    QCOMPARE(console.count("Not sent: the connection"), notSent.isEmpty() ? 0 : 1);
    // The list is the admin's again.
    QVERIFY(m.c->isEnabled());
    QVERIFY(m.c->lblWaitSending->isHidden());
    QVERIFY(!m.c->lblPBTaskExplain->isHidden());
}

void tst_MessagingCenter::getTasksListsTheTaskLines_data() {
    QTest::addColumn<QList<FakeGameServer::Reply>>("answer");
    QTest::addColumn<QStringList>("taskSlots");
    QTest::addColumn<QString>("notice"); // empty: hidden
    QTest::newRow("three tasks, one of a one-word command")
        << QList<FakeGameServer::Reply>{{kTaskAnswer}} << QStringList{"1", "2", "3"} << "";
    // A list with a header and no tasks is an answer and gets its own notice. It must not be
    // mistaken for an answer that did not come, as in the next case.
    QTest::newRow("header only")
        << QList<FakeGameServer::Reply>{{QByteArray(modMessagingCenter::kTaskListHeader) +
                                         "\nPunkBuster Server: End of Scheduled Task List (0 Tasks)\n"}}
        << QStringList{} << "No tasks set on the server!";
    // With an empty list of replies the server stays silent to the query.
    QTest::newRow("no answer") << QList<FakeGameServer::Reply>{} << QStringList{}
                               << "The task list did not arrive. Press Get Tasks again.";
}

void tst_MessagingCenter::getTasksListsTheTaskLines() {
    QFETCH(QList<FakeGameServer::Reply>, answer);
    QFETCH(QStringList, taskSlots);
    QFETCH(QString, notice);
    Centre m;
    m.f.server.on("pb_sv_tlist", answer);
    m.f.window->Features().txtConsole->setPlainText(QString::fromLatin1(kTaskAnswer)); // old text is not read
    // A row from an earlier query, with a slot that is in none of the answers. It has to go with
    // the click, before the new answer is there.
    m.c->pagePBTasks->lv1->addTopLevelItem(new QTreeWidgetItem(QStringList{"9", "1", "1", "old"}));
    m.f.server.clearReceived();
    m.manualTaskRead();
    m.c->pagePBTasks->cmdGetTasks->click();
    QCOMPARE(m.c->pagePBTasks->lv1->topLevelItemCount(), 0);
    QVERIFY(m.f.server.waitForDatagrams(1));
    QCOMPARE(m.f.server.commands(), QList<QByteArray>{"pb_sv_tlist"});
    // The timer runs from the click until the answer was read or given up, so its stop below marks
    // the end of the query.
    QVERIFY(m.c->pagePBTasks->tmrGetTasks.isActive());
    m.readTasks();
    QTRY_VERIFY_WITH_TIMEOUT(!m.c->pagePBTasks->tmrGetTasks.isActive(), 5000);
    QCOMPARE(column(m.c->pagePBTasks->lv1, 0), taskSlots);
    if (!taskSlots.isEmpty()) {
        QCOMPARE(column(m.c->pagePBTasks->lv1, 1), (QStringList{"60", "180", "5"}));
        QCOMPARE(column(m.c->pagePBTasks->lv1, 2), (QStringList{"210", "210", "5"}));
        // The single word pb_sv_update must be taken as a whole command, and the wide gaps in the
        // first task line must not get into its fields.
        QCOMPARE(column(m.c->pagePBTasks->lv1, 3), (QStringList{"say \"A\"", "say \"B\"", "pb_sv_update"}));
    }
    QCOMPARE(m.c->pagePBTasks->lblPBNoTasksSet->isHidden(), notice.isEmpty());
    if (!notice.isEmpty()) {
        QCOMPARE(m.c->pagePBTasks->lblPBNoTasksSet->text(), notice);
        QVERIFY(m.c->pagePBTasks->tmrNoTasks.isActive());
        // The notice is on a timer of its own and is set to stay for 5 seconds.
        QCOMPARE(m.c->pagePBTasks->tmrNoTasks.interval(), 5000);
    }
    QCOMPARE(m.c->pagePBTasks->pbGetTasks->value(), 0);
    // The console keeps what it showed; the answer never reached it.
    QCOMPARE(m.f.window->Features().txtConsole->toPlainText(), QString::fromLatin1(kTaskAnswer));
}

void tst_MessagingCenter::getTasksReadsColouredTaskLines() {
    // PunkBuster may put a colour code before its prefix; a task's command
    // keeps its own.
    Centre m;
    // The colour code stands before the header, the rows and the closing line alike, so each of
    // the three has to be recognised behind it.
    m.f.server.on("pb_sv_tlist", "^3" + QByteArray(modMessagingCenter::kTaskListHeader) +
                                     "\n^3PunkBuster Server: 1 [60] [210] say \"A\"\n"
                                     "^3PunkBuster Server: 2 [180] [210] say \"^1B\"\n"
                                     "^3PunkBuster Server: End of Scheduled Task List (2 Tasks)\n");
    m.manualTaskRead();
    m.c->pagePBTasks->cmdGetTasks->click();
    m.readTasks();
    QTRY_VERIFY_WITH_TIMEOUT(!m.c->pagePBTasks->tmrGetTasks.isActive(), 5000);
    QCOMPARE(column(m.c->pagePBTasks->lv1, 0), (QStringList{"1", "2"}));
    QCOMPARE(column(m.c->pagePBTasks->lv1, 1), (QStringList{"60", "180"}));
    QCOMPARE(column(m.c->pagePBTasks->lv1, 2), (QStringList{"210", "210"}));
    // Only the code before the prefix is dropped. The ^1 inside the second command is part of what
    // the server says and stays.
    QCOMPARE(column(m.c->pagePBTasks->lv1, 3), (QStringList{"say \"A\"", "say \"^1B\""}));
    QVERIFY(m.c->pagePBTasks->lblPBNoTasksSet->isHidden());
}

void tst_MessagingCenter::deleteAndDeleteAll() {
    Centre m;
    m.f.server.on("pb_sv_tlist", kTaskAnswer);
    m.manualTaskRead();
    m.c->pagePBTasks->cmdGetTasks->click();
    m.readTasks();
    QTRY_COMPARE_WITH_TIMEOUT(m.c->pagePBTasks->lv1->topLevelItemCount(), 3, 5000);
    m.f.server.clearReceived();
    // Without a selection nothing may be sent. The comparison below would show it, since it allows
    // exactly one command.
    m.c->pagePBTasks->cmdDeleteTask->click(); // nothing selected
    m.c->pagePBTasks->lv1->setCurrentItem(m.c->pagePBTasks->lv1->topLevelItem(1));
    m.c->pagePBTasks->cmdDeleteTask->click();
    QVERIFY(m.f.server.waitForDatagrams(1));
    // The number is the task's slot from the first column. The selected row has index 1, so
    // sending the index would delete the wrong task.
    QCOMPARE(m.f.server.commands(), QList<QByteArray>{"pb_sv_taskdel 2"});
    // The row goes once the command has its reply.
    QTRY_COMPARE_WITH_TIMEOUT(column(m.c->pagePBTasks->lv1, 0), (QStringList{"1", "3"}), 5000);
    PromptScript prompts;
    // The first Delete All is answered with No and must change nothing; the second is answered
    // with Yes.
    prompts.answer(Answer::No).answer(Answer::Yes);
    m.c->pagePBTasks->cmdDeleteAll->click();
    QCOMPARE(prompts.last().text, QString("Are you sure you want to delete all tasks?"));
    QCOMPARE(prompts.last().buttons, Prompt::Buttons::YesNo);
    QCOMPARE(prompts.last().defaultAnswer, std::optional(Answer::No)); // Enter and Escape keep the tasks
    QCOMPARE(m.c->pagePBTasks->lv1->topLevelItemCount(), 2);
    m.c->pagePBTasks->cmdDeleteAll->click();
    // Two datagrams since the list was cleared: the single delete and this one. The No in between
    // sent nothing.
    QVERIFY(m.f.server.waitForDatagrams(2));
    QCOMPARE(m.f.server.commands().last(), QByteArray("pb_sv_taskempty"));
    QTRY_COMPARE_WITH_TIMEOUT(m.c->pagePBTasks->lv1->topLevelItemCount(), 0, 5000);
}

// A row in the list stands for a task on the server, so it may go only when the server got the
// command. Each case stops the command in one of two ways, for one task and for all.
void tst_MessagingCenter::deleteKeepsTheRowsTheServerDidNotGet_data() {
    QTest::addColumn<bool>("all");
    QTest::addColumn<bool>("limited"); // an Admin Control file without the command, else disconnected
    QTest::addColumn<QStringList>("boxes");
    const QString sure = "Are you sure you want to delete all tasks?";
    const QString denied = "You do not have permission to execute this command: \r\n-";
    QTest::newRow("Delete, disconnected") << false << false << QStringList{};
    QTest::newRow("Delete All, disconnected") << true << false << QStringList{sure};
    QTest::newRow("Delete, refused") << false << true << QStringList{denied + "pb_sv_taskdel 2"};
    QTest::newRow("Delete All, refused") << true << true << QStringList{sure, denied + "pb_sv_taskempty"};
}

void tst_MessagingCenter::deleteKeepsTheRowsTheServerDidNotGet() {
    QFETCH(bool, all);
    QFETCH(bool, limited);
    QFETCH(QStringList, boxes);
    Centre m;
    // The tasks as Get Tasks listed them while the window was connected.
    m.c->pagePBTasks->lv1->addTopLevelItem(new QTreeWidgetItem(QStringList{"1", "60", "210", "say \"A\""}));
    m.c->pagePBTasks->lv1->addTopLevelItem(new QTreeWidgetItem(QStringList{"2", "180", "210", "say \"B\""}));
    if (limited)
        m.f.asAdminControl("secret", "none", {"status"});
    else
        m.f.window->Run(WindowOperation::Disconnect);
    m.f.server.clearReceived();
    PromptScript prompts;
    // The order of the answers is the order of the boxes: the question comes first, the refusal
    // after it.
    if (all) prompts.answer(Answer::Yes);
    if (limited) prompts.answer(Answer::Ok);
    // Delete needs a selected row, here slot 2, which is also the number in the refused command.
    m.c->pagePBTasks->lv1->setCurrentItem(m.c->pagePBTasks->lv1->topLevelItem(1));
    (all ? m.c->pagePBTasks->cmdDeleteAll : m.c->pagePBTasks->cmdDeleteTask)->click();
    m.f.settle();
    QCOMPARE(m.f.server.commands(), QList<QByteArray>{});
    QStringList asked;
    for (const Prompt::Request& r : prompts.asked())
        asked << r.text;
    QCOMPARE(asked, boxes);
    // Both rows must still be there; the server still has both tasks.
    QCOMPARE(column(m.c->pagePBTasks->lv1, 0), (QStringList{"1", "2"}));
}

void tst_MessagingCenter::sixCaptionsFollowTheLanguage() {
    Centre m;
    // The file leaves one tab caption out on purpose and has a text for cmdStart in another
    // section, so both a missing key and a key that must not be used are covered.
    m.f.home.write("Lang/Deutsch.ini", "[frmDialogMessagingCenter]\r\nTabAutomessages=Nachrichten\r\n"
                                       "lvPBTaskCHSlot=Platz\r\nlvPBTaskCHCommand=Befehl\r\n"
                                       "[frmMainSub]\r\ncmdStart=Los\r\n");
    m.f.setPreference("Settings", "Lang", "Deutsch");
    // Captions are looked at on a control built after the language was set; the one in Centre was
    // built before it.
    ucMessagingCenter other(m.f.window->Connection(), m.f.window);
    QCOMPARE(other.tc1->tabText(0), QString("Nachrichten"));
    QCOMPARE(other.tc1->tabText(1), QString()); // a missing key gives no text
    QCOMPARE(other.pagePBTasks->lv1->headerItem()->text(0), QString("Platz"));
    QCOMPARE(other.pagePBTasks->lv1->headerItem()->text(3), QString("Befehl"));
    // Everything else stays English.
    QCOMPARE(other.lvMessageList->headerItem()->text(0), QString("Message"));
    // The file offers "Los" for cmdStart, but under [frmMainSub]. The button here has the same
    // name and must not pick it up.
    QCOMPARE(other.cmdStart->text(), QString("Start"));
    QCOMPARE(other.tcOptions->tabText(0), QString("Add Message"));
}

// Widgets are shown and clicked here, so the full application object is needed.
QTEST_MAIN(tst_MessagingCenter)
#include "tst_MessagingCenter.moc"
