// A connected server window's chat monitor answers info triggers in game
// and calls the admin when a player asks for one: the server gets the
// answers, the chat page the notes, the main window the balloon, the sound
// and the shake.
#include "ChatStagesWindow.h"
#include "platform/Sound.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSubTabs.h"
#include "shell/frmMain.h"

#include <QSignalSpy>
#include <QTabWidget>

namespace {

// Records what would be played; the beep is an empty name.
struct SoundRecorder {
    QStringList played;
    SoundRecorder() {
        // The installed function captures this recorder, so it must not stay in place after the
        // recorder is gone; the destructor puts an empty player back. The tests declare the
        // recorder after the window, so it goes first and the window is still there when the
        // player is taken out.
        Sound::SetPlayer([this](const QString& file) { played << file; });
    }
    ~SoundRecorder() { Sound::SetPlayer({}); }
};

// A window whose call-admin list holds "admin" and "help".
struct CallAdminWindow : ChatStagesWindow {
    CallAdminWindow() {
        addRow("CAList.mdb", "INSERT INTO Triggers (Words) VALUES (?)", {"admin"});
        addRow("CAList.mdb", "INSERT INTO Triggers (Words) VALUES (?)", {"help"});
        profile("IngameChat", "CallAdminEnable", "1");
        // The base constructor has already loaded the settings, before the two words and the
        // enabling key were written, so they are loaded again here.
        window->Features().chat->LoadICSettings();
    }
};

} // namespace

class tst_ChatAnswers : public QObject {
    Q_OBJECT
private slots:
    void infoAnswersGoOutBeforeTheirNotes_data();
    void infoAnswersGoOutBeforeTheirNotes();
    void everyCallAdminWordRaisesAnAlert();
    void callAdminPlaysTheSoundOrBeeps_data();
    void callAdminPlaysTheSoundOrBeeps();
    void callAdminBringsTheWindowToItsChatTab();
    void callAdminShakesOnlyANormalMainWindow_data();
    void callAdminShakesOnlyANormalMainWindow();
    void callAdminOffRaisesNothing();
};

// With noTag "1" the answer loses its "CoD VN 13 ^4||" head and begins with the text itself. Times
// differ from run to run, so both the one sent and the one in the note are expected as "t".
void tst_ChatAnswers::infoAnswersGoOutBeforeTheirNotes_data() {
    QTest::addColumn<QString>("staticInfo");
    QTest::addColumn<QString>("noTag");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QStringList>("says");
    QTest::addColumn<QStringList>("notes");
    QTest::newRow("time, tagged") << "1"
                                  << "" << QByteArray("!TIME")
                                  << QStringList{"say \"^7CoD VN 13 ^4|| ^7Current time is: ^4t\""}
                                  << QStringList{"-->[t] ANSWERED TIME (t)"};
    QTest::newRow("time, untagged") << "1"
                                    << "1" << QByteArray("!time")
                                    << QStringList{"say \"^7Current time is: ^4t\""}
                                    << QStringList{"-->[t] ANSWERED TIME (t)"};
    // Nothing is said here, but the trigger still leaves a note, which gives the reason for the
    // failure.
    QTest::newRow("players") << "1"
                             << "" << QByteArray("!players") << QStringList{}
                             << QStringList{"-->[t] FAILED PLAYERS (Server Overview not active)"};
    // The trigger counts in the middle of a sentence and in any case: the stored "rules" answers
    // "!RULES", and the note names it in capitals.
    QTest::newRow("the profile's trigger")
        << "1"
        << "" << QByteArray("is !RULES here") << QStringList{"say \"^7CoD VN 13 ^4|| ^7No camping\""}
        << QStringList{"-->[t] ANSWERED CUSTOM (RULES)"};
    // The player types "!web" first, yet the answer for "rules" goes out first, because its row
    // was added to SIList.mdb before the one for "Web".
    QTest::newRow("two triggers in the list's order")
        << "1"
        << "1" << QByteArray("!web or !rules") << QStringList{"say \"^7No camping\"", "say \"^7x.example\""}
        << QStringList{"-->[t] ANSWERED CUSTOM (RULES)", "-->[t] ANSWERED CUSTOM (WEB)"};
    // With StaticInfo "0" the page shows the chat line alone, with neither an answer nor a failure
    // note.
    QTest::newRow("answers off") << "0"
                                 << "" << QByteArray("!time") << QStringList{} << QStringList{};
}

void tst_ChatAnswers::infoAnswersGoOutBeforeTheirNotes() {
    QFETCH(QString, staticInfo);
    QFETCH(QString, noTag);
    QFETCH(QByteArray, message);
    QFETCH(QStringList, says);
    QFETCH(QStringList, notes);
    ChatStagesWindow f;
    // The triggers are stored without the "!" a player types before them. The order of these two
    // inserts is the order the two-trigger case expects.
    f.addRow("SIList.mdb", "INSERT INTO Triggers (\"Trigger\", Response) VALUES (?, ?)",
             {"rules", "No camping"});
    f.addRow("SIList.mdb", "INSERT INTO Triggers (\"Trigger\", Response) VALUES (?, ?)",
             {"Web", "x.example"});
    f.profile("IngameChat", "StaticInfo", staticInfo);
    f.setPreference("Messages", "IngameMessIngameChat", noTag);
    f.window->Features().chat->LoadICSettings();
    // The notes reach the page once the answers have gone out (and were
    // echoed in the console) or wait for their turn there.
    QString consoleAtFirstChange;
    // Only the first change of the page counts. A later look at the console could find an answer
    // that went out after its note, and the wrong order would pass unseen.
    bool changed = false;
    QObject::connect(f.window->Features().txtIngameChat, &QPlainTextEdit::textChanged, f.window, [&] {
        if (!changed)
            consoleAtFirstChange = Untimed(f.window->Features().txtConsole->toPlainText()) +
                                   f.window->Features().console->WaitingCommands().join('\n');
        changed = true;
    });
    // The byte \xfa parts the name from the message; the page shows the two as "Bob: " and the
    // message.
    f.log(Record("Bob\xfa" + message));
    f.tick();

    // The page is compared right after the tick, without a wait, while the say commands have to
    // travel to the fake server and are waited for.
    QCOMPARE(f.untimedPage(), QStringList{"[t] Bob: " + QString::fromLatin1(message)} + notes);
    QCOMPARE(f.saysAfter(says.size()), says);
    for (const QString& say : says)
        QVERIFY2(consoleAtFirstChange.contains(say), qPrintable(consoleAtFirstChange));
}

// "Help" and "ADMIN" both match the stored lower-case words, so one chat line gives two of each:
// balloons, affirmations and sounds.
void tst_ChatAnswers::everyCallAdminWordRaisesAnAlert() {
    CallAdminWindow f;
    f.profile("IngameChat", "CallAdminAfformationEnable", "1");
    SoundRecorder sounds;
    QSignalSpy balloons(f.window, &frmMainSub::balloonRequested);
    f.log(Record("Bob\xfaHelp, need an ADMIN"));
    f.tick();

    QCOMPARE(balloons.size(), 2);
    for (const auto& b : balloons) {
        QCOMPARE(b.value(0).toInt(), 15);
        QCOMPARE(b.value(3).toInt(), 1);
    }
    // This is the later of the two balloons. Its text quotes the message as the player typed it,
    // with its capitals kept.
    const frmMain::Balloon shown = f.main->LastBalloon();
    QCOMPARE(shown.title, QString("CoD Vantor 13 [Call Admin]"));
    QCOMPARE(shown.text,
             QString("Bob probably needs an admin using the following message:\r\n'Help, need an ADMIN'"));
    // No affirmation text is set in this test, unlike in callAdminPlaysTheSoundOrBeeps. The
    // command begins with a capital "Say", which says() finds because it lowers the case before it
    // compares.
    const QString affirmation =
        "Say \"CoD VN 13^4[^7Admin^4]: ^7Bob, an admin will be here for you a.s.a.p.\"";
    QCOMPARE(f.saysAfter(2), QStringList({affirmation, affirmation}));
    QCOMPARE(sounds.played.size(), 2);
    // The chat line shows as every chat line does.
    QCOMPARE(f.untimedPage(), QStringList{"[t] Bob: Help, need an ADMIN"});
}

void tst_ChatAnswers::callAdminPlaysTheSoundOrBeeps_data() {
    QTest::addColumn<QString>("soundEnable");
    QTest::addColumn<QString>("affirmationEnable");
    QTest::addColumn<QStringList>("played");
    QTest::addColumn<QStringList>("says");
    QTest::newRow("sound, own affirmation") << "1"
                                            << "1" << QStringList{"/sounds/alarm.wav"}
                                            << QStringList{"Say \"CoD VN 13^4[^7Admin^4]: ^7Coming, Bob\""};
    QTest::newRow("beep, no affirmation") << "0"
                                          << "0" << QStringList{""} << QStringList{};
    // Empty values must act like "0": a beep and no affirmation.
    QTest::newRow("keys missing") << ""
                                  << "" << QStringList{""} << QStringList{};
}

void tst_ChatAnswers::callAdminPlaysTheSoundOrBeeps() {
    QFETCH(QString, soundEnable);
    QFETCH(QString, affirmationEnable);
    QFETCH(QStringList, played);
    QFETCH(QStringList, says);
    CallAdminWindow f;
    SoundRecorder sounds;
    f.log(Record("Bob\xfahelp"));
    // The keys count at the alert, without a new load of the rules.
    f.profile("IngameChat", "CallAdminSoundEnable", soundEnable);
    // The sound file is set in every case, so a beep in the cases without sound comes from the
    // enabling key and not from a lack of a file.
    f.profile("IngameChat", "CallAdminSound", "/sounds/alarm.wav");
    f.profile("IngameChat", "CallAdminAfformationEnable", affirmationEnable);
    // The name of the player replaces %pname%, which makes "Coming, Bob".
    f.profile("IngameChat", "CallAdminAfformation", "Coming, %pname%");
    f.tick();
    QCOMPARE(sounds.played, played);
    QCOMPARE(f.saysAfter(says.size()), says);
}

void tst_ChatAnswers::callAdminBringsTheWindowToItsChatTab() {
    CallAdminWindow f;
    SoundRecorder sounds;
    f.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
    // The window starts on another tab, so that finding it on tab 1 at the end is the work of the
    // alert.
    f.window->findChild<QTabWidget*>("ts1")->setCurrentIndex(0);
    auto* other = new frmMainSub;
    f.main->AddServerWindow(other);
    // The second window must really be the active one before the line is logged; otherwise the
    // first could still be active from before and the test would prove nothing.
    QTRY_COMPARE(frmMain::ActiveForm(), other);
    // The literal is split because a hex escape takes in every hex digit after it, and the "a" and
    // "d" of "admin" are such digits. "\xfahelp" needs no split, as "h" is none.
    f.log(Record("Bob\xfa"
                 "admin"));
    f.tick();
    QTRY_COMPARE(frmMain::ActiveForm(), f.window);
    QCOMPARE(f.window->findChild<QTabWidget*>("ts1")->currentIndex(), 1);
    QCOMPARE(f.window->findChild<QTabWidget*>("ts1")->currentWidget(), f.window->Features().chat);
}

void tst_ChatAnswers::callAdminShakesOnlyANormalMainWindow_data() {
    QTest::addColumn<Qt::WindowState>("state");
    QTest::addColumn<QString>("nudge");
    QTest::addColumn<bool>("shakes");
    QTest::newRow("normal") << Qt::WindowNoState << "1" << true;
    QTest::newRow("normal, shake off") << Qt::WindowNoState << "0" << false;
    QTest::newRow("maximised") << Qt::WindowMaximized << "1" << false;
    QTest::newRow("minimised") << Qt::WindowMinimized << "1" << false;
}

// A running tmrNudge is the sign of a shake. It is read straight after the tick, before any event
// loop runs that could let the timer move on.
void tst_ChatAnswers::callAdminShakesOnlyANormalMainWindow() {
    QFETCH(Qt::WindowState, state);
    QFETCH(QString, nudge);
    QFETCH(bool, shakes);
    CallAdminWindow f;
    SoundRecorder sounds;
    f.profile("IngameChat", "CallAdminNudgeEnable", nudge);
    f.main->setWindowState(state);
    f.log(Record("Bob\xfahelp"));
    f.tick();
    QCOMPARE(f.main->tmrNudge.isActive(), shakes);
    // Whatever the shake, the alert went on.
    QCOMPARE(f.main->LastBalloon().title, QString("CoD Vantor 13 [Call Admin]"));
    QCOMPARE(sounds.played, QStringList{""});
    // Stopped here so that a shake under way does not run on while the window is taken down.
    f.main->tmrNudge.stop();
}

// The affirmation and the shake are switched on by their own keys, so the silence can come only
// from CallAdminEnable.
void tst_ChatAnswers::callAdminOffRaisesNothing() {
    CallAdminWindow f;
    SoundRecorder sounds;
    f.profile("IngameChat", "CallAdminEnable", "0");
    f.profile("IngameChat", "CallAdminAfformationEnable", "1");
    f.profile("IngameChat", "CallAdminNudgeEnable", "1");
    // The constructor loaded the rules with the call switched on, so the "0" needs a new load.
    f.window->Features().chat->LoadICSettings();
    QSignalSpy balloons(f.window, &frmMainSub::balloonRequested);
    f.log(Record("Bob\xfa"
                 "admin help"));
    f.tick();
    QCOMPARE(balloons.size(), 0);
    QVERIFY(sounds.played.isEmpty());
    QVERIFY(!f.main->tmrNudge.isActive());
    // Zero commands are there at once, so the wait that counts is the short one in saysAfter,
    // which gives an unwanted affirmation time to arrive.
    QCOMPARE(f.saysAfter(0), QStringList{});
}

QTEST_MAIN(tst_ChatAnswers)
#include "tst_ChatAnswers.moc"
