// The log viewers: the chat-log viewer opened from the Logger tab, its open
// dialog, the texts it shows (Rich Text Format as text), its messages, and
// "Exit"; the status-log viewer's row of constants.
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "TestHome.h"
#include "core/DialogRegistry.h"
#include "history/RtfText.h"
#include "history/frmLogViewer.h"
#include "server/frmMainSub.h"
#include "server/logger/LoggerPage.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Goes the user's way by clicking the Logger tab's button, then fetches the dialog by its registry
// name. The cast gives null if the dialog found is of another class.
frmLogViewer* openChatViewer(const ServerWindowFixture& f) {
    PageOf<LoggerPage>(f.window)->cmdPlayerLoggerViewOld->click();
    return qobject_cast<frmLogViewer*>(DialogRegistry::Find("frmLogChatViewer"));
}

} // namespace

// Each test has its own home folder, but the dialog registry is shared, so tests that open a
// viewer through it close it again by name. Others build a frmLogViewer directly when only the
// reading of a file matters. PromptScript holds the answers to the open dialog and the message
// box, and records what was asked. The rtfText pair calls the converter without any window.
class tst_LogViewer : public QObject {
    Q_OBJECT
private slots:
    void chatViewerOpensChatLogs();
    void cancelAndMissingFile();
    void rtfShowsAsText();
    void exitEmptiesTheNextShowing();
    void statusViewer();
    void rtfText_data();
    void rtfText();
};

void tst_LogViewer::chatViewerOpensChatLogs() {
    ServerWindowFixture f;
    f.home.write("Logs/IngameChat/Test.txt", "\r\n\r\nSTARTED LOGGING DATE: 13-12-2026\r\n\r\n\r\n"
                                             "STARTED LOGGING DATE: 14-12-2026");
    f.home.write("Logs/IngameChat/Other.txt", "another log");
    frmLogViewer* v = openChatViewer(f);
    QVERIFY(v && v->isVisible());
    QCOMPARE(v->windowTitle(), QString("CoD Vantor Mirevane"));
    QCOMPARE(v->mnuOpen->text(), QString("Open Chatlog"));
    QVERIFY(v->rtb1->isReadOnly());
    PromptScript prompts;
    // The answer must be queued before the action is triggered, because the open dialog takes it
    // during that call.
    prompts.answerText(f.home.file("Logs/IngameChat/Test.txt"));
    v->mnuOpen->trigger();
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().kind, Prompt::Kind::OpenFile);
    QCOMPARE(prompts.last().filter, QString("Log Files (*.txt)"));
    // Both paths are cleaned first, so a doubled or trailing separator makes no difference.
    QCOMPARE(QDir::cleanPath(prompts.last().defaultText), QDir::cleanPath(f.home.file("Logs/IngameChat")));
    QCOMPARE(v->rtb1->toPlainText().count("STARTED LOGGING DATE: "), 2);
    QVERIFY(v->rtb1->toPlainText().contains("STARTED LOGGING DATE: 14-12-2026"));
    // A second file replaces the first.
    prompts.answerText(f.home.file("Logs/IngameChat/Other.txt"));
    v->mnuOpen->trigger();
    // Comparing the whole text, not just a part, shows that nothing of the first log is left.
    QCOMPARE(v->rtb1->toPlainText(), QString("another log"));
    // Shown again: the same window, its text unchanged.
    QCOMPARE(openChatViewer(f), v);
    QCOMPARE(v->rtb1->toPlainText(), QString("another log"));
    DialogRegistry::Close("frmLogChatViewer");
}

void tst_LogViewer::cancelAndMissingFile() {
    TestHome home;
    home.write("Logs/IngameChat/Test.txt", "kept");
    frmLogViewer v(frmLogViewer::ChatLogs);
    PromptScript prompts;
    // Two answers for two triggers: the first opens the file, the second cancels. The text must
    // then still be "kept".
    prompts.answerText(home.file("Logs/IngameChat/Test.txt")).cancel();
    v.mnuOpen->trigger();
    v.mnuOpen->trigger();
    QCOMPARE(v.rtb1->toPlainText(), QString("kept"));
    QCOMPARE(prompts.asked().size(), 2);
    // This round asks twice, first for the file and then with the error message, so it needs a
    // path and an Ok.
    prompts.answerText(home.file("Logs/IngameChat/Gone.txt")).answer(Prompt::Answer::Ok);
    v.mnuOpen->trigger();
    QCOMPARE(prompts.last().text, QString("File not found. Check if the file does exist."));
    QCOMPARE(prompts.last().title, QString("Sorry"));
    QCOMPARE(prompts.last().icon, Prompt::Icon::Critical);
    // Unlike a cancelled dialog, a file that is not found empties the viewer.
    QCOMPARE(v.rtb1->toPlainText(), QString());
}

void tst_LogViewer::rtfShowsAsText() {
    TestHome home;
    // The space after \par ends the control word and is no text. The hex byte f6 is "ö" in
    // Windows-1252.
    home.write("Logs/IngameChat/Formatted.txt", "{\\rtf1\\ansi Hello\\par W\\'f6rld}");
    frmLogViewer v(frmLogViewer::ChatLogs);
    PromptScript prompts;
    prompts.answerText(home.file("Logs/IngameChat/Formatted.txt"));
    v.mnuOpen->trigger();
    QCOMPARE(v.rtb1->toPlainText(), QString::fromUtf8("Hello\nWörld"));
}

void tst_LogViewer::exitEmptiesTheNextShowing() {
    ServerWindowFixture f;
    f.home.write("Logs/IngameChat/Test.txt", "a chat log");
    frmLogViewer* v = openChatViewer(f);
    PromptScript prompts;
    prompts.answerText(f.home.file("Logs/IngameChat/Test.txt"));
    v->mnuOpen->trigger();
    QCOMPARE(v->rtb1->toPlainText(), QString("a chat log"));
    v->mnuExit->trigger();
    // The macro keeps processing events and asking again until the dialog is gone, so the close
    // need not be finished when trigger returns.
    QTRY_VERIFY(!DialogRegistry::IsOpen("frmLogChatViewer"));
    frmLogViewer* again = openChatViewer(f);
    QVERIFY(again && again->isVisible());
    // After "Exit" the next showing starts empty, whereas a viewer that is merely shown again
    // keeps its text.
    QCOMPARE(again->rtb1->toPlainText(), QString());
    DialogRegistry::Close("frmLogChatViewer");
}

void tst_LogViewer::statusViewer() {
    TestHome home;
    home.write("Logs/Status/log1.log", "\r\n----------------------\r\n[14-12-2026 - 10:00:00] \r\n"
                                       "----------------------\r\nmap: mp_crash\r\n\r\n");
    QVERIFY(DialogRegistry::ShowModeless("frmLogViewer"));
    auto* v = qobject_cast<frmLogViewer*>(DialogRegistry::Find("frmLogViewer"));
    QVERIFY(v);
    QCOMPARE(v->windowTitle(), QString("CoD Vantor Quorvane"));
    QCOMPARE(v->mnuOpen->text(), QString("Open log"));
    // Loads a log without the open dialog: the first argument appears in the status bar panel, the
    // second is the file to read.
    v->ShowLog("log1", home.file("Logs/Status/log1.log"));
    QCOMPARE(v->sb1Panel1->text(), QString("log1"));
    // The file has \r\n line ends, but the text box gives them back as \n.
    QVERIFY(v->rtb1->toPlainText().contains("\nmap: mp_crash\n"));
    PromptScript prompts;
    // Cancelling is enough here, as only the dialog's filter and starting folder are checked.
    prompts.cancel();
    v->mnuOpen->trigger();
    QCOMPARE(prompts.last().filter, QString("Log Files (*.log)"));
    QCOMPARE(QDir::cleanPath(prompts.last().defaultText), QDir::cleanPath(home.file("Logs/Status")));
    DialogRegistry::Close("frmLogViewer");
}

void tst_LogViewer::rtfText_data() {
    QTest::addColumn<QString>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain words and a paragraph") << "{\\rtf1\\ansi Hello\\par World}"
                                                 << "Hello\nWorld";
    // Font names, colours and the generator must not leak into the text. Only "Red" is left,
    // without the space that ends \cf1.
    QTest::newRow("tables and starred groups dropped")
        << "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}{\\*\\generator X;}\\f0\\cf1 "
           "Red}"
        << "Red";
    QTest::newRow("escaped braces and backslash") << "{\\rtf1 a\\{b\\}c\\\\d}"
                                                  << "a{b}c\\d";
    // Byte 80 is the euro sign in Windows-1252 but a control character in Latin-1, so this row
    // tells the two code pages apart.
    QTest::newRow("Windows-1252 bytes") << "{\\rtf1 \\'e9t\\'e9 \\'80}" << QString::fromUtf8("été €");
    QTest::newRow("unicode with its stand-in") << "{\\rtf1\\uc1 \\u8364?5}" << QString::fromUtf8("€5");
    // The raw line break between "one" and "two" vanishes, while \line and \tab become a real line
    // end and a tab.
    QTest::newRow("line ends in the source are no text") << "{\\rtf1 one\r\ntwo\\line three\\tab four}"
                                                         << "onetwo\nthree\tfour";
    // The surplus closing brace must not end the reading: the text after it still comes out, with
    // both of its spaces.
    QTest::newRow("unbalanced groups do not crash") << "{\\rtf1 }} x {"
                                                    << " x ";
}

void tst_LogViewer::rtfText() {
    QFETCH(QString, rtf);
    QFETCH(QString, text);
    QVERIFY(RtfText::IsRtf(rtf));
    QCOMPARE(RtfText::PlainText(rtf), text);
}

QTEST_MAIN(tst_LogViewer)
#include "tst_LogViewer.moc"
