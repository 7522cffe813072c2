// The Console and Ingame Chat tabs on the boxes of the active server window:
// copy, clear and select all, the font sizes and the colours with what they
// store for windows opened later, and the chat settings button.
#include "PromptScript.h"
#include "RibbonScene.h"
#include "ServerWindowFixture.h"
#include "TestHome.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/modINIFile.h"
#include "platform/Registry.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

namespace {

using Scene = RibbonScene;

// Tests pass the chat flag to get the box under test and its negation to get the other one, so a
// single row flag names both the target and the box that must stay unchanged.
QPlainTextEdit* Box(frmMainSub* w, bool chat) {
    return chat ? w->Features().txtIngameChat : w->Features().txtConsole;
}

// Stand-ins for the chat settings windows.
struct StandIns : StandInDialogs {
    // Both names are covered, whichever one a test expects, so a wrong choice shows up as a wrong
    // entry in the opened list.
    StandIns() : StandInDialogs({"frmSettingsIngameChat", "frmSettingsLog"}) {}
};

} // namespace

// Drives the ribbon by control id and checks the effect on the boxes, the stored settings, the
// clipboard or the prompts. Each test builds its own Scene, and most act on its fx.window. Qt Test
// runs the private slots as tests and pairs each one with the _data slot of the same name. The
// column names and types there must match the QFETCH lines, or the fetch fails at run time.
class tst_RibbonPaneCommands : public QObject {
    Q_OBJECT
private slots:
    void copyTakesOnlyASelection_data();
    void copyTakesOnlyASelection();
    void clearAndSelectAllWorkOnTheirBox_data();
    void clearAndSelectAllWorkOnTheirBox();
    void colourIsAppliedAndStored_data();
    void colourIsAppliedAndStored();
    void colourPickedWithNoWindowReachesTheNextWindow();
    void chatSizeLeavesTheConsoleAlone();
    void consoleSizeFromItsGallery();
    void chatSettingsOpenTheGamesDialog_data();
    void chatSettingsOpenTheGamesDialog();
    void unregisteredSettingsWindowSaysSo();
};

void tst_RibbonPaneCommands::copyTakesOnlyASelection_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("chat");
    QTest::addColumn<bool>("select");
    // The console and chat copy buttons are separate controls, so each is run with and without a
    // selection.
    QTest::newRow("console, selection") << 5011 << false << true;
    QTest::newRow("console, none") << 5011 << false << false;
    QTest::newRow("chat, selection") << 6021 << true << true;
    QTest::newRow("chat, none") << 6021 << true << false;
}

void tst_RibbonPaneCommands::copyTakesOnlyASelection() {
    QFETCH(int, id);
    QFETCH(bool, chat);
    QFETCH(bool, select);
    Scene s;
    QPlainTextEdit* box = Box(s.fx.window, chat);
    box->setPlainText("first line\nsecond line");
    if (select) {
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(6);
        // Position 6 is just after "first ", and the first line with its break takes 11
        // characters, so 17 is the end of "second". The selection therefore spans the break and
        // gives "line\nsecond", which also checks that copied text keeps a plain newline.
        cursor.setPosition(17, QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
    }
    // A known text goes on the clipboard first. Without it, the rows with no selection could not
    // tell a copy that did nothing from one that emptied the clipboard.
    QGuiApplication::clipboard()->setText("before");
    s.bar->executeControl(s.bar->findControl(id));
    QCOMPARE(QGuiApplication::clipboard()->text(), select ? QString("line\nsecond") : QString("before"));
}

void tst_RibbonPaneCommands::clearAndSelectAllWorkOnTheirBox_data() {
    QTest::addColumn<int>("clearId");
    QTest::addColumn<int>("selectId");
    QTest::addColumn<bool>("chat");
    QTest::newRow("console") << 5012 << 5022 << false;
    QTest::newRow("chat") << 6022 << 6032 << true;
}

void tst_RibbonPaneCommands::clearAndSelectAllWorkOnTheirBox() {
    QFETCH(int, clearId);
    QFETCH(int, selectId);
    QFETCH(bool, chat);
    Scene s;
    QPlainTextEdit* box = Box(s.fx.window, chat);
    QPlainTextEdit* other = Box(s.fx.window, !chat);
    box->setPlainText("one\ntwo");
    // The other box needs text of its own, otherwise a clear that hit both boxes would go
    // unnoticed.
    other->setPlainText("kept");
    s.bar->executeControl(s.bar->findControl(selectId));
    // QTextCursor::selectedText() gives line breaks as U+2029 instead of "\n", so the expected
    // text is built with ParagraphSeparator.
    QCOMPARE(box->textCursor().selectedText(), QString("one") + QChar::ParagraphSeparator + "two");
    s.bar->executeControl(s.bar->findControl(clearId));
    QVERIFY(box->document()->isEmpty());
    QCOMPARE(other->toPlainText(), QString("kept"));
}

void tst_RibbonPaneCommands::colourIsAppliedAndStored_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QColor>("picked"); // invalid: a "Default" item
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QColor>("shown");
    // A default-constructed QColor is invalid, and the test reads that as a row to trigger without
    // a colour.
    const QColor none;
    // Stored numbers are decimal with red in the low byte: red + green * 256 + blue * 65536. Red
    // gives 255, blue gives 255 * 65536 = 16711680, and the green of 128 gives 128 * 256 = 32768.
    QTest::newRow("console back, red") << 5032 << QColor(Qt::red) << "Console"
                                       << "BackColor"
                                       << "255" << QColor(Qt::red);
    // A default item is expected to store an explicit value, 0 for a black background and 16777215
    // for white text, not to leave the key empty.
    QTest::newRow("console back, default") << 5033 << none << "Console"
                                           << "BackColor"
                                           << "0" << QColor(Qt::black);
    QTest::newRow("console text, blue") << 5034 << QColor(Qt::blue) << "Console"
                                        << "ForeColor"
                                        << "16711680" << QColor(Qt::blue);
    QTest::newRow("console text, default") << 5035 << none << "Console"
                                           << "ForeColor"
                                           << "16777215" << QColor(Qt::white);
    QTest::newRow("chat back, red") << 6051 << QColor(Qt::red) << "IngameChat"
                                    << "BackColor"
                                    << "255" << QColor(Qt::red);
    QTest::newRow("chat back, default") << 6052 << none << "IngameChat"
                                        << "BackColor"
                                        << "0" << QColor(Qt::black);
    QTest::newRow("chat text, green") << 6053 << QColor(0, 128, 0) << "IngameChat"
                                      << "ForeColor"
                                      << "32768" << QColor(0, 128, 0);
    QTest::newRow("chat text, default") << 6054 << none << "IngameChat"
                                        << "ForeColor"
                                        << "16777215" << QColor(Qt::white);
}

void tst_RibbonPaneCommands::colourIsAppliedAndStored() {
    QFETCH(int, id);
    QFETCH(QColor, picked);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QColor, shown);
    Scene s;
    const bool chat = section == "IngameChat";
    // In a text edit's palette, Base is the background and Text the foreground, so the stored key
    // decides which role to compare.
    const QPalette::ColorRole role = key == "BackColor" ? QPalette::Base : QPalette::Text;
    // Read before the pick, as the last check compares the other box with this earlier colour.
    const QColor otherBefore = Box(s.fx.window, !chat)->palette().color(role);
    if (picked.isValid())
        QVERIFY(s.bar->pickColor(id, picked));
    else
        QVERIFY(s.bar->trigger(id));
    // The setting and the box are checked separately, since either could change without the other.
    QCOMPARE(s.global(section, key), stored);
    QCOMPARE(Box(s.fx.window, chat)->palette().color(role), shown);
    QCOMPARE(Box(s.fx.window, !chat)->palette().color(role), otherBefore);
}

void tst_RibbonPaneCommands::colourPickedWithNoWindowReachesTheNextWindow() {
    Scene s;
    // Leaves the ribbon with no active server window, which the next line confirms, so the picks
    // below can only go to the stored settings.
    delete s.fx.window;
    QVERIFY(!frmMain::ActiveForm());
    QVERIFY(s.bar->pickColor(5032, QColor(0, 0, 255)));
    QVERIFY(s.bar->pickColor(6053, QColor(255, 255, 0)));
    // Blue is 255 * 65536 = 16711680, and yellow is 255 + 255 * 256 = 65535.
    QCOMPARE(s.global("Console", "BackColor"), QString("16711680"));
    QCOMPARE(s.global("IngameChat", "ForeColor"), QString("65535"));

    // Must be created after the picks, since the test is about a new window taking up colours that
    // were stored before it existed.
    auto* later = new frmMainSub;
    s.fx.main->AddServerWindow(later);
    QCOMPARE(later->Features().txtConsole->palette().color(QPalette::Base), QColor(0, 0, 255));
    QCOMPARE(later->Features().txtIngameChat->palette().color(QPalette::Text), QColor(255, 255, 0));
}

void tst_RibbonPaneCommands::chatSizeLeavesTheConsoleAlone() {
    Scene s;
    Registry::Set("ConsoleSize", "10");
    // The combo box is looked up by its kind, with 0 passed as the id, so this relies on that
    // lookup finding the chat size box.
    RibbonControl* combo = s.bar->findControl(0, RibbonKind::ComboBox);
    QVERIFY(combo);
    combo->setText("14");
    s.bar->executeControl(combo);
    QCOMPARE(Registry::Get("IngameChatSize").toString(), QString("14"));
    QCOMPARE(s.fx.window->Features().txtIngameChat->font().pointSizeF(), 14.0);
    QCOMPARE(Registry::Get("ConsoleSize").toString(), QString("10"));
    // Only a difference from 14 is checked, because the 10 was written to the registry after the
    // scene was built and need not be the font in use.
    QVERIFY(s.fx.window->Features().txtConsole->font().pointSizeF() != 14.0);

    // A size that is no number is stored as typed and changes no box.
    combo->setText("big");
    s.bar->executeControl(combo);
    QCOMPARE(Registry::Get("IngameChatSize").toString(), QString("big"));
    QCOMPARE(s.fx.window->Features().txtIngameChat->font().pointSizeF(), 14.0);
}

void tst_RibbonPaneCommands::consoleSizeFromItsGallery() {
    Scene s;
    // The 18 passed for the item is also the point size expected in the registry and in the font.
    QVERIFY(s.bar->pickGalleryItem(5031, 18));
    QCOMPARE(Registry::Get("ConsoleSize").toString(), QString("18"));
    QCOMPARE(s.fx.window->Features().txtConsole->font().pointSizeF(), 18.0);
}

void tst_RibbonPaneCommands::chatSettingsOpenTheGamesDialog_data() {
    QTest::addColumn<QString>("profileGame"); // "": no window
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("opened"); // "": the message instead
    QTest::newRow("no window") << ""
                               << ""
                               << "";
    // The expected dialog follows the profile's game and not the connection tag: cod7 gives
    // frmSettingsLog and cod4 gives frmSettingsIngameChat, whether or not the tag says connected.
    QTest::newRow("Black Ops before its connect")
        << "cod7" << QString(Games::kNotConnected) << "frmSettingsLog";
    QTest::newRow("Black Ops connected") << "cod7"
                                         << "cod7"
                                         << "frmSettingsLog";
    QTest::newRow("CoD 4") << "cod4"
                           << "cod4"
                           << "frmSettingsIngameChat";
    QTest::newRow("CoD 4 before its connect")
        << "cod4" << QString(Games::kNotConnected) << "frmSettingsIngameChat";
}

void tst_RibbonPaneCommands::chatSettingsOpenTheGamesDialog() {
    QFETCH(QString, profileGame);
    QFETCH(QString, tag);
    QFETCH(QString, opened);
    // The scene still needs a game when the row has none, so cod4 is used and the window is
    // deleted right after.
    Scene s(profileGame.isEmpty() ? "cod4" : profileGame);
    if (profileGame.isEmpty()) {
        delete s.fx.window;
    } else {
        s.fx.window->setWindowTitle("Test"); // as opening the profile names it
        s.fx.window->Connection()->Recognise(tag);
    }
    StandIns standIns;
    PromptScript prompts;
    // The answer has to be queued before the button runs, as the message is asked during that
    // call.
    if (opened.isEmpty()) prompts.answer(Prompt::Answer::Ok);
    s.bar->executeControl(s.bar->findControl(6011));
    if (opened.isEmpty()) {
        QCOMPARE(prompts.asked().size(), 1);
        QCOMPARE(prompts.last().text, QString("You did not load a profile."));
        QCOMPARE(prompts.last().icon, Prompt::Icon::Information);
        QVERIFY(standIns.opened.isEmpty());
    } else {
        // QTRY_COMPARE keeps processing events until the value matches or it times out, so the
        // dialog may open after executeControl returns. Comparing the whole list also fails if a
        // second window opens.
        QTRY_COMPARE(standIns.opened, QStringList{opened});
        QVERIFY(prompts.asked().isEmpty());
    }
}

void tst_RibbonPaneCommands::unregisteredSettingsWindowSaysSo() {
    Scene s;
    s.fx.window->setWindowTitle("Test");
    // The empty braces register a factory that holds no function, so the name is known but there
    // is nothing to create the dialog with. The button must then answer with a message.
    DialogRegistry::RegisterFactory("frmSettingsIngameChat", {});
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    s.bar->executeControl(s.bar->findControl(6011));
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, QString("Feature not available"));
}

// Supplies main() and runs the class. The moc include after it is needed because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_MAIN(tst_RibbonPaneCommands)
#include "tst_RibbonPaneCommands.moc"
