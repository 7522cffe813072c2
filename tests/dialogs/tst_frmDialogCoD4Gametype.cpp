// The Call of Duty 4 gametype dialog against the fake game server: what it
// shows on opening, the IW listing frame, a key queued before a retrieval,
// OK, its number boxes and presets, and its retrieval stopped by another
// game's connect. Its send table, every key sent, its retrieval, the cases
// a retrieval meets and Apply's paced run are rows of the shared dialog
// suite (golden/CoD4Gametype.h).
#include "DialogFixture.h"
#include "GoldenSettings.h"
#include "PromptScript.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/modINIFile.h"
#include "dialogs/gametypes/frmDialogCoD4Gametype.h"
#include "golden/CoD4Gametype.h"
#include "platform/ribbon/RibbonBar.h"
#include "ribbon/RibbonCommands.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace ServerVariables;
using GoldenSettings::StepField;
using namespace GoldenCoD4Gametype;

namespace {

using Fixture = DialogFixture<frmDialogCoD4Gametype>;

} // namespace

// The tests script the fake server, work the dialog as a user would, then compare three things:
// the controls, the queue of changed keys and the commands that reached the server.
class tst_frmDialogCoD4Gametype : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheDesignTexts_data();
    void opensWithTheDesignTexts();
    void iwListFrameIsReadWhole();
    void aKeyQueuedBeforeARetrievalSendsTheRetrievedValue();
    void okAsksInTheLanguageFileWording_data();
    void okAsksInTheLanguageFileWording();
    void numberBoxesTakeNumbersOnly_data();
    void numberBoxesTakeNumbersOnly();
    void presetKeepsTheControls();
    void closedByAnotherGameItsRetrievalStops();
};

void tst_frmDialogCoD4Gametype::opensWithTheDesignTexts_data() {
    QTest::addColumn<int>(
        "over"); // 0: a window that is not connected (Games::kNotConnected), 1: no window at all
    QTest::newRow("noco") << 0;
    QTest::newRow("no window") << 1;
}

void tst_frmDialogCoD4Gametype::opensWithTheDesignTexts() {
    QFETCH(int, over);
    Fixture t(false);
    // Retrieving on opening is switched on before the dialog is built. That nothing is asked later
    // is then due to the lack of a connection, not to the setting.
    t.f.home.write("Profiles/Test/Preferences.ini", "[Dialogs]\r\nRetrieveWhenDialog=1\r\n");
    QCOMPARE(t.f.window->Connection()->Game(), Games::kNotConnected);
    // Built directly instead of through t.open(), because the second row hands the dialog an empty
    // ServerWindow.
    t.dialog =
        std::make_unique<frmDialogCoD4Gametype>(over == 0 ? ServerWindows::Of(t.f.window) : ServerWindow());
    t.dialog->show();
    // A row without a design text is expected to show "0", as an unticked check box does.
    for (const StepField& g : kGolden)
        QCOMPARE(shown(t.c(g.control)), QString::fromLatin1(g.design ? g.design : "0"));
    QCOMPARE(t.edit("txtSDTimeLimit")->text(), QString("2.5"));
    QCOMPARE(t.edit("txtSABPlayerRespawnDelay")->text(), QString("7.5"));
    QVERIFY(!t.dialog->Retrieving());
    QVERIFY(!t.dialog->cmdGetServerInfo->isEnabled());
    // Time for a late request to arrive. The check reads received() rather than commands(), so
    // that no datagram of any kind passes unseen.
    QTest::qWait(300);
    QVERIFY(t.f.server.received().isEmpty());
}

void tst_frmDialogCoD4Gametype::iwListFrameIsReadWhole() {
    Fixture t;
    // Seven listings are scripted. The one at index 2 comes in pieces, the others whole.
    for (int s = 0; s < 7; ++s) {
        const QByteArray text = iwListing(kListings[s], 2 * s + 1);
        const QByteArray command = QByteArray("dvarlist ") + kListings[s];
        if (s != 2) {
            t.f.server.on(command, text);
            continue;
        }
        // The SD listing in three datagrams, the first cut inside a row.
        const qsizetype cut = text.indexOf("scr_sd_roundlimit") + 7;
        // The cut falls 7 characters into the name: the first datagram ends in "scr_sd_" and the
        // next begins with "roundlimit". The second break is just behind the line end of the
        // bombtimer row, so that datagram ends on a whole row.
        const qsizetype second = text.indexOf('\n', text.indexOf("scr_sd_bombtimer")) + 1;
        // indexOf gives -1 for a missing name, which would make cut 6. The check stops the test
        // there, before it sends pieces that no longer split a row.
        QVERIFY(cut > 7 && second > cut);
        // The pieces run from 0 to cut, cut to second, and second to the end. Together they are
        // the whole text, with nothing lost or sent twice.
        t.f.server.on(command, QList<FakeGameServer::Reply>{{text.left(cut), 10},
                                                            {text.mid(cut, second - cut), 40},
                                                            {text.mid(second), 80}});
    }
    // Answers the single query made at the end of the test, which is separate from the listings.
    t.f.server.on(
        "scr_sd_bombtimer",
        "\"scr_sd_bombtimer\" is:\"45^7\" default:\"45^7\"\n  Domain is any number from 1 to 300\n");
    t.open();
    QVERIFY(t.retrieveStepped());
    // The control's name is put on both sides of the comparison only so that a failure says which
    // control it was.
    for (int i = 0; i < kRows; ++i)
        QCOMPARE(QString(kGolden[i].control) + '=' + shown(t.c(kGolden[i].control)),
                 QString(kGolden[i].control) + '=' + QString::fromLatin1(listedValue(i)));
    QVERIFY2(t.dialog->lblDialogState->text().isEmpty(), qPrintable(t.dialog->lblDialogState->text()));
    // Values written by the retrieval are the server's own and must not count as changes to send
    // back.
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    // A query asked as the retrieval asks it: the value line, then the domain.
    const std::optional<QString> answer = t.askAsTheRetrieval(QStringLiteral("scr_sd_bombtimer"));
    // Must come before the dereference below: without an answer the optional is empty.
    QVERIFY(answer);
    // The reply holds "45^7", a value followed by a colour code, and only 45 may come back. The
    // default and the domain line must not be taken for the value. A failed parse shows up as
    // "none".
    QCOMPARE(ParseQueryReply(QStringList{*answer}, "scr_sd_bombtimer").value_or("none"), QString("45"));
}

// The queue keeps keys, not values. Typing queues koth_delayPlayer, the retrieval then overwrites
// the box, and Apply sends what the box shows by that time, 352, not the typed text.
void tst_frmDialogCoD4Gametype::aKeyQueuedBeforeARetrievalSendsTheRetrievedValue() {
    Fixture t;
    scriptListings(t.f.server);
    t.open();
    QTest::keyClicks(t.edit("txtKOTHDelayPlayer"), "9");
    QVERIFY(t.retrieveStepped());
    // The retrieval's own writes queued nothing.
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{"koth_delayPlayer"});
    // Drops the retrieval's own commands, so that the list below holds only what Apply sent.
    t.f.server.clearReceived();
    QTest::mouseClick(t.dialog->cmdApply, Qt::LeftButton);
    QVERIFY(t.f.server.waitForDatagrams(1));
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{"koth_delayPlayer 352"});
    // The first datagram does not end the run. It is stepped to its end before the dialog is
    // expected to take input again.
    QVERIFY(t.stepRun());
    QVERIFY(t.dialog->isEnabled());
}

void tst_frmDialogCoD4Gametype::okAsksInTheLanguageFileWording_data() {
    QTest::addColumn<bool>("language");
    QTest::addColumn<int>("answer");
    QTest::newRow("english, yes sends and stays") << false << int(Prompt::Answer::Yes);
    QTest::newRow("english, no closes unsent") << false << int(Prompt::Answer::No);
    QTest::newRow("language file") << true << int(Prompt::Answer::No);
}

// Changes one box, clicks OK and checks the question's wording, icon and buttons, then what the
// answer does. Yes sends the change and leaves the dialog open; No closes it and sends nothing.
void tst_frmDialogCoD4Gametype::okAsksInTheLanguageFileWording() {
    QFETCH(bool, language);
    QFETCH(int, answer);
    PromptScript prompts;
    prompts.answer(Prompt::Answer(answer));
    Fixture t;
    if (language) {
        // File and setting must both be in place before the dialog opens, since its labels and
        // tabs are checked in that language.
        t.f.home.write("Lang/Deutsch.ini", "[General]\r\nChangesNotApplied=Nicht gesendet.\r\n"
                                           "[frmDialogCoD4Gametype]\r\ntc12=SuZ\r\nlblSDLives=Leben:\r\n");
        modINIFile::WriteIniValue(t.f.home.file("Preferences.ini"), "Settings", "Lang", "Deutsch");
    }
    t.open();
    // The box is not emptied first: the 2 goes behind the 1 it opens with, which is why the
    // command below carries 12.
    QTest::keyClicks(t.edit("txtSDLives"), "2");
    QTest::mouseClick(t.dialog->cmdOK, Qt::LeftButton);
    QCOMPARE(prompts.asked().size(), 1);
    // The value in the language file ends with its line, so the line break in the expected text is
    // added by the dialog. Nothing follows it, as that file gives no second sentence.
    QCOMPARE(prompts.last().text, language ? QString("Nicht gesendet.\r\n")
                                           : QString("Some changes haven't been applied on the server "
                                                     "yet.\r\nDo you want to apply them now?"));
    QCOMPARE(prompts.last().icon, Prompt::Icon::Information);
    QCOMPARE(prompts.last().buttons, Prompt::Buttons::YesNo);
    if (language) {
        // The key tc12 is read as tab 2 of tc1, counted from 0, so the third tab gets the text.
        QCOMPARE(t.dialog->tc1->tabText(2), QString("SuZ"));
        QCOMPARE(t.dialog->findChild<QLabel*>("lblSDLives")->text(), QString("Leben:"));
    }
    const bool stays = answer == int(Prompt::Answer::Yes);
    QCOMPARE(t.dialog->isVisible(), stays);
    if (stays)
        QVERIFY(t.f.server.waitForDatagrams(1, 10000));
    else
        QTest::qWait(200); // what would have gone has had the time to
    QCOMPARE(t.f.server.commands(), stays ? QList<QByteArray>{"scr_sd_numlives 12"} : QList<QByteArray>{});
    if (stays) {
        QVERIFY(t.stepRun());
        QVERIFY(t.dialog->isEnabled());
    }

    // Cancel never asks.
    t.open();
    // Gives Cancel an unsent change to drop; without one, the missing question would prove
    // nothing.
    QTest::keyClicks(t.edit("txtSDLives"), "2");
    QTest::mouseClick(t.dialog->cmdCancel, Qt::LeftButton);
    QVERIFY(!t.dialog->isVisible());
    // Still the one question that OK asked.
    QCOMPARE(prompts.asked().size(), 1);
}

void tst_frmDialogCoD4Gametype::numberBoxesTakeNumbersOnly_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>(
        "how"); // "typed" into the emptied box, "pasted" over it, "loaded" from a preset
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("sent"); // empty: nothing
    QTest::addColumn<QString>(
        "state"); // the line under the pages after Apply; empty with nothing sent: no change, Apply off
    const QString notScoreLimit = "Not a number: Score limit (FFA). It was not sent.";
    // The letter is dropped and 150 is left, the number the box opened with, so there is nothing
    // to send.
    QTest::newRow("15a0 typed") << "txtDMScoreLimit"
                                << "typed"
                                << "15a0"
                                << "150" << QByteArray() << QString();
    // All three letters are dropped and the box stays empty. An empty box is no number either, so
    // Apply refuses it.
    QTest::newRow("abc typed") << "txtDMScoreLimit"
                               << "typed"
                               << "abc"
                               << "" << QByteArray() << notScoreLimit;
    QTest::newRow("-1 typed") << "txtDMScoreLimit"
                              << "typed"
                              << "-1"
                              << "-1" << QByteArray("scr_dm_scorelimit -1") << QString();
    // A lone minus has to be let in, or -1 could not be typed. It is therefore left to Apply to
    // refuse it.
    QTest::newRow("a lone - typed") << "txtDMScoreLimit"
                                    << "typed"
                                    << "-"
                                    << "-" << QByteArray() << notScoreLimit;
    // The second point is dropped and the digits after it stay, which gives 1.23.
    QTest::newRow("1.2.3 typed") << "txtDMScoreLimit"
                                 << "typed"
                                 << "1.2.3"
                                 << "1.23" << QByteArray("scr_dm_scorelimit 1.23") << QString();
    QTest::newRow("2.5x pasted into SD time limit") << "txtSDTimeLimit"
                                                    << "pasted"
                                                    << "2.5x"
                                                    << "2.5" << QByteArray() << QString();
    // Pasted text is filtered as well: the semicolon and the letters go, and 10 differs from the
    // 2.5 of the opening, so it is sent.
    QTest::newRow("10;quit pasted") << "txtSDTimeLimit"
                                    << "pasted"
                                    << "10;quit"
                                    << "10" << QByteArray("scr_sd_timelimit 10") << QString();
    // A load puts its text in the box unfiltered, so "abc" is shown as it is and only Apply turns
    // it down.
    QTest::newRow("abc loaded from a preset") << "txtDMScoreLimit"
                                              << "loaded"
                                              << "abc"
                                              << "abc" << QByteArray() << notScoreLimit;
}

// Enters a text in one of three ways and follows it to one of three ends: no change at all, a
// number sent, or a refusal. A refused box is then put right and applied again.
void tst_frmDialogCoD4Gametype::numberBoxesTakeNumbersOnly() {
    QFETCH(QString, control);
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(QByteArray, sent);
    QFETCH(QString, state);
    PromptScript prompts;
    Fixture t;
    // The preset has to be on disk before mnuLoad_Click reads it; the other two ways do without
    // it.
    if (how == "loaded")
        t.f.home.write("Profiles/Test/FormData/FormData.ini",
                       "[frmDialogCoD4Gametype]\r\n" + control.toLatin1() + "=" + text.toLatin1() + "\r\n");
    t.open();
    const QString opening = t.dialog->lblDialogState->text();
    QLineEdit* edit = t.edit(control.toLatin1().constData());
    const QColor plain = edit->palette().color(QPalette::Base);
    // Keys and paste go to the box only if it can take the focus, so its page is brought to the
    // front first.
    t.showPageOf(edit);
    edit->setFocus();
    if (how == "typed") {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    } else if (how == "pasted") {
        QApplication::clipboard()->setText(text);
        edit->selectAll();
        QTest::keySequence(edit, QKeySequence::Paste);
    } else {
        t.dialog->mnuLoad_Click();
    }
    QCOMPARE(edit->text(), shown);
    // The result of FindControl is used unchecked, so each row must name a control that is in the
    // dialog's table.
    const QString key = QLatin1String(FindControl(frmDialogCoD4Gametype::Table(), control)->key);
    // The key is queued even when the text ends where it began: "15a0" typed over 150 passes
    // through an empty box, "1" and "15". A queued key alone therefore does not mean that there is
    // something to send.
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{key});
    if (sent.isEmpty() && state.isEmpty()) {
        // The box shows its number as it opened: no change, Apply stays
        // off, nothing goes and OK closes without asking.
        t.nothingToApply();
        QVERIFY(t.f.server.commands().isEmpty());
        QCOMPARE(t.dialog->lblDialogState->text(), opening);
        QCOMPARE(edit->palette().color(QPalette::Base), plain);
        return;
    }
    QVERIFY(t.dialog->cmdApply->isEnabled());
    QVERIFY(t.applyStepped());
    t.f.settle();
    // From here the two ends differ. A number sent leaves the queue empty, the box plain and the
    // state line as it was. A refusal sends nothing, keeps the key queued, turns the box red and
    // names the field in the line.
    QCOMPARE(t.f.server.commands(), sent.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{sent});
    QCOMPARE(t.dialog->lblDialogState->text(), sent.isEmpty() ? state : opening);
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), sent.isEmpty() ? QStringList{key} : QStringList{});
    QCOMPARE(edit->palette().color(QPalette::Base), sent.isEmpty() ? QColor(192, 0, 0) : plain);
    // A refusal is told in the state line only; no message box interrupts the run.
    QVERIFY(prompts.asked().isEmpty());
    // What follows is for refused texts only.
    if (!sent.isEmpty()) return;

    // A number typed over it: the box is plain again and the next Apply
    // sends it; the line is back to where the values come from.
    edit->selectAll();
    QTest::keyClicks(edit, "7");
    QCOMPARE(edit->text(), QString("7"));
    QCOMPARE(edit->palette().color(QPalette::Base), plain);
    QVERIFY(t.dialog->cmdApply->isEnabled());
    QVERIFY(t.applyStepped());
    t.f.settle();
    // No clearing is needed before this: the refused Apply sent nothing, so the corrected number
    // is the only command.
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{(key + " 7").toLatin1()});
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    QCOMPARE(t.dialog->lblDialogState->text(), opening);
}

void tst_frmDialogCoD4Gametype::presetKeepsTheControls() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Yes);
    Fixture t;
    t.open();
    t.edit("txtDMScoreLimit")->setText("75");
    t.dialog->ControlAs<QCheckBox>("ckSDMultiBomb")->setChecked(true);
    // The folder is made before the save, which writes its file there.
    QDir().mkpath(t.f.home.file("Profiles/Test/FormData"));
    t.dialog->mnuSave_Click();
    const QString text = QString::fromLatin1(t.f.home.read("Profiles/Test/FormData/FormData.ini"));
    QVERIFY(text.contains("[frmDialogCoD4Gametype]"));
    QVERIFY(text.contains("txtDMScoreLimit=75"));
    QVERIFY(text.contains("ckSDMultiBomb=1"));
    QCOMPARE(prompts.last().text, QString("Are you sure you want to save?"));
    // It writes over the preset saved before: Enter and Escape say No.
    QCOMPARE(prompts.last().defaultAnswer, std::optional<Prompt::Answer>(Prompt::Answer::No));

    t.open();
    // The new opening shows the dialog's own 150 and not the saved 75, so the 75 below can only
    // come from the load.
    QCOMPARE(t.edit("txtDMScoreLimit")->text(), QString("150"));
    t.dialog->mnuLoad_Click();
    QCOMPARE(t.edit("txtDMScoreLimit")->text(), QString("75"));
    QVERIFY(t.dialog->ControlAs<QCheckBox>("ckSDMultiBomb")->isChecked());
    // What the load changed goes to the server on Apply; what it left alone
    // does not.
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList({"scr_dm_scorelimit", "scr_sd_multibomb"}));
}

// Starts a retrieval, closes the dialog as a connect to another game would, and checks that no
// further listing is asked for.
void tst_frmDialogCoD4Gametype::closedByAnotherGameItsRetrievalStops() {
    Fixture t;
    scriptListings(t.f.server);
    t.open();
    QVERIFY(DialogRegistry::DialogsOfGame("cod4").contains("frmDialogCoD4Gametype"));
    // Registers the dialog by hand so that the registry can find it to close. The fixture still
    // owns it, and the test reads it after the close.
    DialogRegistry::Track(t.dialog.get());
    QTest::mouseClick(t.dialog->cmdGetServerInfo, Qt::LeftButton);
    // The first request is out, so the close falls in the middle of the retrieval and not before
    // it.
    QVERIFY(t.f.server.waitForDatagrams(1));
    // What a window's connect calls once it knows its server's game.
    DialogRegistry::CloseDialogsOfOtherGames("cod2");
    QVERIFY(!t.dialog->isVisible());
    QVERIFY(!DialogRegistry::IsOpen("frmDialogCoD4Gametype"));
    // Real time for a retrieval still running to send its next listing; the server must have seen
    // only the first.
    QTest::qWait(1000);
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{"dvarlist scr_dm"});
}

// The tests need the QApplication that QTEST_MAIN creates, for the widgets as well as for the
// clipboard.
QTEST_MAIN(tst_frmDialogCoD4Gametype)
#include "tst_frmDialogCoD4Gametype.moc"
