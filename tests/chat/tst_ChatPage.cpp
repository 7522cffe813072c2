// The chat page of a server window: its size rule and clear button, and the
// say box that talks to the players.
#include "ChatMonitorWindow.h"
#include "PromptScript.h"
#include "chat/ChatLog.h"
#include "chat/IngameChatPage.h"
#include "platform/App.h"
#include "server/frmMainSubTabs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The cast is unchecked, so the window's chat feature must really be an IngameChatPage. The tests
// need that type for AppendToPage() and the click handler.
IngameChatPage* page(frmMainSub* w) {
    return static_cast<IngameChatPage*>(w->Features().chat);
}

// The Say commands the server got.
QList<QByteArray> says(const FakeGameServer& server) {
    // The match is case-sensitive: the say box sends "Say " with a capital, so a lower-case "say "
    // command is not counted here.
    QList<QByteArray> out;
    for (const auto& r : server.received())
        if (r.rcon && r.command.startsWith("Say ")) out << r.command;
    return out;
}

// Selecting everything first makes the typed text replace what the box held. The text goes in as
// key events to the line edit, so the box reacts as it does to a user. With an empty text no key
// is pressed and the old content stays.
void type(QComboBox* box, const QString& text) {
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), text);
}

// Records what the window showed when a box was asked, and answers OK.
class Witness : public Prompt::Handler {
public:
    // Takes over as prompt handler for its own lifetime and hands back to the previous one at the
    // end. It keeps a bare pointer to the window, so declare it after the window: it is then
    // destroyed first.
    explicit Witness(frmMainSub* w) : window_(w), previous_(Prompt::SetHandler(this)) {}
    ~Witness() override { Prompt::SetHandler(previous_); }
    // Each call adds one entry to all three lists, so the same index in asked, consoleThen and
    // pageThen belongs to the same prompt.
    Prompt::Reply ask(const Prompt::Request& request) override {
        asked << request;
        consoleThen << window_->Features().txtConsole->toPlainText();
        pageThen << window_->Features().txtIngameChat->toPlainText();
        return {Prompt::Answer::Ok, {}};
    }
    QList<Prompt::Request> asked;
    QStringList consoleThen, pageThen;

private:
    frmMainSub* window_;
    // Must stay the last member. Its initializer installs this object as the handler, and by then
    // the lists and window_ that ask() uses are already constructed.
    Prompt::Handler* previous_;
};

} // namespace

// The page is filled in two ways: directly through AppendToPage(), where a test needs exact sizes,
// and by logged records and a tick, where the whole path counts. The say box is worked with key
// and mouse events and judged by what the fake server received.
class tst_ChatPage : public QObject {
    Q_OBJECT
private slots:
    void clearRuleEmptiesThePagePastItsLimit_data();
    void clearRuleEmptiesThePagePastItsLimit();
    void aTickPastTheLimitLeavesWhatLineByLineWould();
    void withoutTheRuleThePageKeepsItsNewestLines();
    void withoutTheRuleThePageHolds128KiCharactersOr20000Lines_data();
    void withoutTheRuleThePageHolds128KiCharactersOr20000Lines();
    void clearButtonFollowsTheText();
    void sendSaysWithOrWithoutTheTag_data();
    void sendSaysWithOrWithoutTheTag();
    void sendFollowsTheBox();
    void enterSendsAsSendDoes();
    void enterOnAnEmptyBoxDoesNothing();
    void anAdminControlWindowSaysWithItsName();
};

void tst_ChatPage::clearRuleEmptiesThePagePastItsLimit_data() {
    QTest::addColumn<QString>("clear");
    QTest::addColumn<bool>("empties");
    QTest::newRow("on") << "1" << true;
    QTest::newRow("off") << "0" << false;
    // An empty value means the key is not written at all, and the page then behaves as with the
    // rule off.
    QTest::newRow("missing") << "" << false;
}

void tst_ChatPage::clearRuleEmptiesThePagePastItsLimit() {
    QFETCH(QString, clear);
    QFETCH(bool, empties);
    ChatMonitorWindow f;
    if (!clear.isEmpty()) f.profile("IngameChat", "Clear", clear);
    // A line break and 65,499 characters: the page holds exactly 65,500.
    page(f.window)->AppendToPage(QString(65499, 'x'));
    QCOMPARE(f.window->Features().txtIngameChat->toPlainText().size(), 65500);
    QVERIFY(f.window->Features().chat->cmdIngameChatClear->isEnabled());
    // "next" and its break would make 65,505 characters. The rule then empties the page and the
    // new line goes with it, so the page is blank and does not show "next".
    page(f.window)->AppendToPage("next");
    QCOMPARE(f.window->Features().txtIngameChat->toPlainText().isEmpty(), empties);
    QCOMPARE(f.window->Features().chat->cmdIngameChatClear->isEnabled(), !empties);
    if (empties) {
        // A line break goes before each appended text, even on an empty page, which is why the
        // expected text starts with one.
        page(f.window)->AppendToPage("after");
        QCOMPARE(f.window->Features().txtIngameChat->toPlainText(), QString("\nafter"));
    }
}

void tst_ChatPage::aTickPastTheLimitLeavesWhatLineByLineWould() {
    ChatMonitorWindow f;
    f.profile("IngameChat", "Clear", "1");
    // With its break this makes 65,451 characters. The first chat line adds 27 (break, 11 for the
    // time stamp, 15 for "Bob: first line") and gives 65,478, which fits. The second adds 23 and
    // gives 65,501, one past the limit. Changing this length or the messages moves the point where
    // the page empties.
    page(f.window)->AppendToPage(QString(65450, 'x'));
    // The literal is split because f is a hex digit and would otherwise be taken into the \xfa
    // escape.
    f.log(Record("Bob\xfa"
                 "first line") +
          Record("Bob\xfasecond") + Record("Bob\xfathird"));
    f.tick();
    // The first line still fits, the second empties the page, the third
    // starts it anew.
    QCOMPARE(f.pageLines(), QStringList{"[t] Bob: third"});
}

// Without its clear rule the page keeps its newest whole lines within its
// bound, however long the chat runs.
void tst_ChatPage::withoutTheRuleThePageKeepsItsNewestLines() {
    ChatMonitorWindow f;
    f.profile("IngameChat", "Clear", "0");
    QPlainTextEdit* text = f.window->Features().txtIngameChat;
    // Taken from ChatLog so that this test follows the constant; the test with fixed numbers below
    // pins its value.
    const qsizetype bound = ChatLog::ScrollbackChars;
    // A fifth past the bound.
    for (int i = 0; i < bound * 6 / 5 / 1000; ++i)
        page(f.window)->AppendToPage(QString("line %1 ").arg(i) + QString(1000, 'x'));
    f.log(Record("Bob\xfa"
                 "the newest line"));
    f.tick();
    // characterCount() includes the document's closing paragraph separator, which is not part of
    // the text, hence the 1 taken off.
    QVERIFY(text->document()->characterCount() - 1 <= bound);
    // Guards against trimming too much: dropping whole lines of about 1,000 characters should
    // leave the page close to its bound, not half empty.
    QVERIFY(text->document()->characterCount() - 1 > bound * 9 / 10);
    QCOMPARE(f.pageLines().last(), QString("[t] Bob: the newest line"));
    // Each long line starts with "line " and goes on in x's, so a page that began in the middle of
    // one would start with an x.
    QVERIFY(text->toPlainText().startsWith("line ") || text->toPlainText().startsWith("\nline "));
}

void tst_ChatPage::withoutTheRuleThePageHolds128KiCharactersOr20000Lines_data() {
    QTest::addColumn<int>("width"); // each line's characters and the line break between two
    QTest::addColumn<int>("lines"); // written
    QTest::addColumn<int>("kept");  // the newest lines the page keeps
    // 2,048 lines of 64 characters, less the break after the last one, are
    // 131,071 characters: one more line would pass 131,072 (128 Ki).
    QTest::newRow("long lines: 131072 characters") << 64 << 5000 << 2048;
    // 20,000 lines of 6 characters are under 120,000: the lines' bound comes first.
    QTest::newRow("short lines: 20000 lines") << 6 << 45000 << 20000;
}

// The page's scrollback, as numbers: without its clear rule it keeps the
// newest whole lines within 131,072 characters (128 Ki) and 20,000 lines.
void tst_ChatPage::withoutTheRuleThePageHolds128KiCharactersOr20000Lines() {
    QFETCH(int, width);
    QFETCH(int, lines);
    QFETCH(int, kept);
    ChatMonitorWindow f;
    f.profile("IngameChat", "Clear", "0");
    // Pads the number with zeros to width - 1 characters; the line break makes up the rest. At
    // width 6, line(7) is "00007", and 45000 still fits its five digits.
    const auto line = [width](int n) { return QString::number(n).rightJustified(width - 1, '0'); };
    for (int n = 1; n <= lines;) {
        QStringList chunk;
        // A hundred lines go in with one call, 450 calls for the 45,000 short lines. The joined
        // breaks and the one AppendToPage() adds in front give the same text as line by line.
        for (int i = 0; i < 100 && n <= lines; ++i)
            chunk << line(n++);
        page(f.window)->AppendToPage(chunk.join('\n'));
    }
    const QString text = f.window->Features().txtIngameChat->toPlainText();
    QVERIFY(text.size() <= 131072);
    QVERIFY(f.window->Features().txtIngameChat->document()->blockCount() <= 20000);
    const QStringList shown = text.split('\n');
    QCOMPARE(shown.size(), kept);
    // Numbered lines show which ones were kept: from 2953 on for the long lines (5000 - 2048 + 1),
    // from 25001 on for the short ones. An empty first line left by a leading break would fail
    // here too.
    QCOMPARE(shown.first(), line(lines - kept + 1));
    QCOMPARE(shown.last(), line(lines));
}

void tst_ChatPage::clearButtonFollowsTheText() {
    ChatMonitorWindow f;
    QVERIFY(!f.window->Features().chat->cmdIngameChatClear->isEnabled());
    f.log(Record("Bob\xfahello"));
    f.tick();
    QVERIFY(f.window->Features().chat->cmdIngameChatClear->isEnabled());
    // A disabled button ignores the click, so the check above has to hold for this step to mean
    // anything.
    QTest::mouseClick(f.window->Features().chat->cmdIngameChatClear, Qt::LeftButton);
    QCOMPARE(f.window->Features().txtIngameChat->toPlainText(), QString());
    QVERIFY(!f.window->Features().chat->cmdIngameChatClear->isEnabled());
}

void tst_ChatPage::sendSaysWithOrWithoutTheTag_data() {
    QTest::addColumn<QString>("onSend");
    QTest::addColumn<QByteArray>("command");
    QTest::newRow("without the tag") << "1" << QByteArray("Say \"hello\"");
    QTest::newRow("with the tag") << "0" << QByteArray("Say \"CoD VN 13^4[^7Admin^4]: ^7hello\"");
    // Without the key the tag is sent, the same as with 0; only 1 leaves it out.
    QTest::newRow("missing key: with the tag") << "" << QByteArray("Say \"CoD VN 13^4[^7Admin^4]: ^7hello\"");
}

void tst_ChatPage::sendSaysWithOrWithoutTheTag() {
    QFETCH(QString, onSend);
    QFETCH(QByteArray, command);
    ChatMonitorWindow f;
    f.connectSockets();
    if (!onSend.isEmpty()) f.setPreference("Messages", "IngameMessOnSend", onSend);
    type(f.window->Features().chat->cbCommunicationSay, "hello");
    // The clock is read on both sides of the click because the second may change in between. The
    // echo must bear one of the two times.
    const QString before = TimeText::Now();
    QTest::mouseClick(f.window->Features().chat->cmdCommunicationSend, Qt::LeftButton);
    const QString after = TimeText::Now();
    // The command travels over a socket, so the server's list is read only once a datagram has
    // arrived.
    QVERIFY(f.server.waitForDatagrams(1));
    QCOMPARE(says(f.server), QList<QByteArray>{command});
    // The echo always carries the tag and the admin's name.
    const QString echo = f.window->Features().txtIngameChat->toPlainText();
    QVERIFY2(echo == "\n[" + before + "] CoD VN 13[Admin]: hello" ||
                 echo == "\n[" + after + "] CoD VN 13[Admin]: hello",
             qPrintable(echo));
    // After a send the text moves from the edit field to the end of the list, and the emptied
    // field disables the button again.
    QCOMPARE(f.window->Features().chat->cbCommunicationSay->currentText(), QString());
    QVERIFY(!f.window->Features().chat->cmdCommunicationSend->isEnabled());
    QCOMPARE(f.window->Features().chat->cbCommunicationSay->itemText(
                 f.window->Features().chat->cbCommunicationSay->count() - 1),
             QString("hello"));
}

void tst_ChatPage::sendFollowsTheBox() {
    ChatMonitorWindow f;
    f.connectSockets();
    QComboBox* box = f.window->Features().chat->cbCommunicationSay;
    QVERIFY(!f.window->Features().chat->cmdCommunicationSend->isEnabled());
    type(box, "hi");
    QVERIFY(f.window->Features().chat->cmdCommunicationSend->isEnabled());
    // One Backspace for each letter of "hi": the button must go off again when the last character
    // is deleted, without a send.
    QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    QVERIFY(!f.window->Features().chat->cmdCommunicationSend->isEnabled());
    // A message sent twice is listed twice.
    const int listed = box->count();
    for (int i = 0; i < 2; ++i) {
        type(box, "again");
        QTest::mouseClick(f.window->Features().chat->cmdCommunicationSend, Qt::LeftButton);
    }
    QCOMPARE(box->count(), listed + 2);
    QCOMPARE(box->itemText(listed), QString("again"));
    QCOMPARE(box->itemText(listed + 1), QString("again"));
    QVERIFY(f.server.waitForDatagrams(2));
}

void tst_ChatPage::enterSendsAsSendDoes() {
    ChatMonitorWindow f;
    f.connectSockets();
    f.setPreference("Messages", "IngameMessOnSend", "1");
    // Stands in for the strict prompts, so a box raised by Enter would be recorded and answered;
    // the check on asked then fails the test.
    Witness witness(f.window);
    type(f.window->Features().chat->cbCommunicationSay, "hello");
    QTest::keyClick(f.window->Features().chat->cbCommunicationSay->lineEdit(), Qt::Key_Return);

    QVERIFY(witness.asked.isEmpty());
    QVERIFY(f.server.waitForDatagrams(1));
    QCOMPARE(says(f.server), QList<QByteArray>{"Say \"hello\""});
    // mid(1) drops the leading line break so that the time stamp is at the start for Unstamped().
    // The echo has the tag although the command went out without it.
    QCOMPARE(Unstamped(f.window->Features().txtIngameChat->toPlainText().mid(1)),
             QString("[t] CoD VN 13[Admin]: hello"));
    QCOMPARE(f.window->Features().chat->cbCommunicationSay->currentText(), QString());
    QCOMPARE(f.window->Features().chat->cbCommunicationSay->itemText(
                 f.window->Features().chat->cbCommunicationSay->count() - 1),
             QString("hello"));
}

void tst_ChatPage::enterOnAnEmptyBoxDoesNothing() {
    ChatMonitorWindow f;
    f.connectSockets();
    // The strict prompts of the test's home fail on any box.
    f.window->Features().chat->cbCommunicationSay->setFocus();
    QTest::keyClick(f.window->Features().chat->cbCommunicationSay->lineEdit(), Qt::Key_Return);
    // Send on an empty box, as a shortcut could press it, is alike.
    const int listed = f.window->Features().chat->cbCommunicationSay->count();
    // The handler is called directly because the button is disabled while the box is empty and
    // would not take a click.
    page(f.window)->cmdCommunicationSend_Click();
    // There is no arrival to wait for when nothing should be sent, so a stray command gets 100 ms
    // to turn up before the list is checked.
    QTest::qWait(100);
    QCOMPARE(f.window->Features().chat->cbCommunicationSay->count(), listed);
    QCOMPARE(says(f.server), QList<QByteArray>{});
    QCOMPARE(f.window->Features().txtIngameChat->toPlainText(), QString());
}

void tst_ChatPage::anAdminControlWindowSaysWithItsName() {
    ChatMonitorWindow f;
    f.asAdminControl("secret", "none", {"say"});
    // The name in this field takes the place of Admin in both the command and the echo.
    // IngameMessOnSend is left unset, so the command carries the tag.
    FieldsOf(f.window).txtACServerNAME->setText("Neo");
    f.connectSockets();
    type(f.window->Features().chat->cbCommunicationSay, "hi");
    QTest::mouseClick(f.window->Features().chat->cmdCommunicationSend, Qt::LeftButton);
    QVERIFY(f.server.waitForDatagrams(1));
    QCOMPARE(says(f.server), QList<QByteArray>{"Say \"CoD VN 13^4[^7Neo^4]: ^7hi\""});
    QCOMPARE(Unstamped(f.window->Features().txtIngameChat->toPlainText().mid(1)),
             QString("[t] CoD VN 13[Neo]: hi"));
}

QTEST_MAIN(tst_ChatPage)
#include "tst_ChatPage.moc"
