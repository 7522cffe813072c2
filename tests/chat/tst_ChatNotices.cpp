// The server's notices in the chat stream of a connected window: joins,
// leaves, time-outs and shut-downs as notes and IngameChatLog rows, the
// welcome of joining players (once a day when asked), and chat messages
// that only look like notices.
#include "ChatStagesWindow.h"

#include <QDate>

namespace {

using Rows = QList<QStringList>;

const QString kDashes(20, '-');
// Two ShutdownGame records handled in one tick put this line on the page once. It shows with
// ConnectNotes at 0 as well, and it leaves no row.
const QString kMapNotice = "ANNOUNCEMENT: Loading next MAP, few seconds realtime chat delay possible!";

QByteArray joinOf(const QByteArray& name) {
    return "PBSV: New Connection (slot #1) 1.2.3.4:28960 [?] \"" + name + "\" (seq 0)";
}

// A notice takes three page lines, its text between two rows of dashes. The "[t] " stands where
// the page has the clock time.
QStringList note(const QString& text) {
    return {kDashes, "[t] " + text, kDashes};
}

// Takes the name as the server should get it, not as the player bears it: for Eve;x the caller
// passes Evex.
QString welcomeOf(const QString& name) {
    return "say \"^7CoD VN 13 ^4|| ^7Welcome on the server " + name + ". Have fun!\"";
}

// Moves the program's day; back to the system's at the end.
struct MovedDate {
    // The destructor clears the override and does not bring back an earlier one, so two of these
    // must not overlap. The once-a-day test ends one scope before it opens the next.
    explicit MovedDate(const QDate& date) { TimeText::DateForTests() = date; }
    ~MovedDate() { TimeText::DateForTests().reset(); }
};

// A window that welcomes joining players with the built-in text.
struct WelcomeWindow : ChatStagesWindow {
    // The keys are written before LoadICSettings() is called. A test that writes further keys
    // calls it again afterwards.
    explicit WelcomeWindow(const QString& oncePerDay) {
        profile("IngameChat Settings", "WelcomeMessage", "1");
        profile("IngameChat Settings", "WelcomeMessageOncePerDay", oncePerDay);
        window->Features().chat->LoadICSettings();
    }
    // All the records are logged before the single tick, so times = 2 means two joins met in one
    // tick, while two calls spread them over two ticks.
    void join(const QByteArray& name, int times = 1) {
        for (int i = 0; i < times; ++i)
            log(Record(joinOf(name)));
        tick();
    }
};

} // namespace

class tst_ChatNotices : public QObject {
    Q_OBJECT
private slots:
    void noticesShowAndAreStored_data();
    void noticesShowAndAreStored();
    void aWelcomeOnceADay_data();
    void aWelcomeOnceADay();
    void aWelcomeAtEveryJoinWhenAsked();
    void aWelcomedNameNeverShapesTheCommand();
    void aWelcomeThatDidNotGoOutIsNotKept();
    void chatMessagesForgeNoNotice_data();
    void chatMessagesForgeNoNotice();
};

// ConnectNotes decides on the notes and Logs on the rows, each without regard to the other, so all
// four pairs are tried.
void tst_ChatNotices::noticesShowAndAreStored_data() {
    QTest::addColumn<QString>("connectNotes");
    QTest::addColumn<QString>("logs");
    QTest::addColumn<QStringList>("page");
    QTest::addColumn<Rows>("rows");
    const QStringList notes =
        note("Ann JOINED THE SERVER!") + note("Bob LEFT THE SERVER!") + note("Cid TIMED OUT!");
    // The row keeps the name's colour code, ^2Ann, where the note on the page shows plain Ann.
    const Rows rows{{"Connect", "^2Ann"}, {"Disconnect", "Bob"}, {"Timeout", "Cid"}};
    QTest::newRow("notes and rows") << "1"
                                    << "1" << notes + QStringList{kMapNotice} << rows;
    QTest::newRow("notes only") << "1"
                                << "0" << notes + QStringList{kMapNotice} << Rows{};
    QTest::newRow("rows only") << "0"
                               << "1" << QStringList{kMapNotice} << rows;
    QTest::newRow("neither") << "0"
                             << "0" << QStringList{kMapNotice} << Rows{};
}

void tst_ChatNotices::noticesShowAndAreStored() {
    QFETCH(QString, connectNotes);
    QFETCH(QString, logs);
    QFETCH(QStringList, page);
    QFETCH(Rows, rows);
    ChatStagesWindow f;
    f.profile("IngameChat Settings", "ConnectNotes", connectNotes);
    f.profile("IngameChat", "Logs", logs);
    f.window->Features().chat->LoadICSettings();
    f.log(Record(joinOf("^2Ann")) + Record("Bob EXE_DISCONNECTED") + Record("Cid EXE_TIMEDOUT") +
          Record("==== ShutdownGame (1) ====") + Record("==== ShutdownGame (2) ===="));
    f.tick();

    QCOMPARE(f.untimedPage(), page);
    QCOMPARE(f.noticeRows(), rows);
    for (const QStringList& r : f.chatRows()) {
        QCOMPARE(r.value(1), TimeText::Today());
        QVERIFY(!r.value(2).isEmpty());
        QVERIFY(r.value(4).isEmpty());
    }
    // No welcome unless asked.
    QCOMPARE(f.saysAfter(0), QStringList{});
}

void tst_ChatNotices::aWelcomeOnceADay_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("plain") << QByteArray("Ann");
    // An apostrophe closes a string in SQL, so this name shows whether it is stored and found
    // again in one piece.
    QTest::newRow("apostrophe") << QByteArray("O'Neil");
}

void tst_ChatNotices::aWelcomeOnceADay() {
    QFETCH(QByteArray, name);
    const QString player = QString::fromLatin1(name);
    WelcomeWindow f("1");
    const QDate day(2026, 3, 9);
    {
        MovedDate today(day);
        f.join(name, 2);
        // The call before brings two joins in one tick, this one a third in a tick of its own. One
        // say for all three shows that the limit holds both within a tick and between ticks.
        f.join(name);
        QCOMPARE(f.saysAfter(1), QStringList{welcomeOf(player)});
        QCOMPARE(f.welcomeRows(), (Rows{{player, player, "09-03-2026"}}));
    }
    {
        MovedDate tomorrow(day.addDays(1));
        f.join(name, 2);
        QCOMPARE(f.saysAfter(2), QStringList({welcomeOf(player), welcomeOf(player)}));
        // The player's row moves on to the new date and is not joined by a second one: 09-03-2026
        // is gone.
        QCOMPARE(f.welcomeRows(), (Rows{{player, player, "10-03-2026"}}));
    }
}

void tst_ChatNotices::aWelcomeAtEveryJoinWhenAsked() {
    WelcomeWindow f("0");
    f.profile("IngameChat Settings", "WelcomeMessageText", "Hi %pname%!");
    f.window->Features().chat->LoadICSettings();
    f.join("O'Neil", 2);
    QCOMPARE(f.saysAfter(2),
             QStringList({"say \"^7CoD VN 13 ^4|| ^7Hi O'Neil!\"", "say \"^7CoD VN 13 ^4|| ^7Hi O'Neil!\""}));
    QCOMPARE(f.welcomeRows(), Rows{});
}

// A semicolon separates commands on the game's console, so the say carries the name without it.
// The stored row keeps Eve;x.
void tst_ChatNotices::aWelcomedNameNeverShapesTheCommand() {
    WelcomeWindow f("1");
    f.join("Eve;x");
    QCOMPARE(f.saysAfter(1), QStringList{welcomeOf("Evex")});
    QCOMPARE(f.welcomeRows(), (Rows{{"Eve;x", "Eve;x", TimeText::Today()}}));
}

void tst_ChatNotices::aWelcomeThatDidNotGoOutIsNotKept() {
    WelcomeWindow f("1");
    f.profile("IngameChat Settings", "ConnectNotes", "1");
    f.window->Features().chat->LoadICSettings();
    f.window->Run(WindowOperation::Disconnect);
    // Drops what the server got up to here, so that the last check sees only what the join causes.
    f.server.clearReceived();
    f.join("Ann");
    // A row here would count as today's welcome and keep Ann from getting one at her next join.
    QCOMPARE(f.welcomeRows(), Rows{});
    // The join itself is still seen.
    QCOMPARE(f.untimedPage(), note("Ann JOINED THE SERVER!"));
    QCOMPARE(f.noticeRows(), (Rows{{"Connect", "Ann"}}));
    QCOMPARE(f.saysAfter(0), QStringList{});
}

void tst_ChatNotices::chatMessagesForgeNoNotice_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QStringList>("page");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QStringList>("says");
    QTest::newRow("a join typed in chat")
        << QByteArray("Bob\xfaPBSV: New Connection \"Eve\"")
        << QStringList{"[t] Bob: PBSV: New Connection \"Eve\""} << Rows{{"Chat", "Bob"}} << QStringList{};
    // The literal is split because E is a hex digit: in one piece, \xfaE would be read as a single
    // longer escape.
    QTest::newRow("a time-out typed in chat")
        << QByteArray("Bob\xfa"
                      "EXE_TIMEDOUT")
        << QStringList{"[t] Bob: EXE_TIMEDOUT"} << Rows{{"Chat", "Bob"}} << QStringList{};
    // The byte 0xFA parts name from message in a chat record, so this join is read both ways. As
    // chat it splits after "E, with the rest as the message; as a join it gives E?ve, a question
    // mark for the byte, and that name gets the note and the welcome.
    QTest::newRow("a genuine join whose name has an unprintable byte")
        << joinOf("E\xfave")
        << QStringList{"[t] PBSV: New Connection (slot #1) 1.2.3.4:28960 [?] \"E: ve\" (seq 0)"} +
               note("E?ve JOINED THE SERVER!")
        << Rows{{"Chat", "PBSV: New Connection (slot #1) 1.2.3.4:28960 [?] \"E"}, {"Connect", "E?ve"}}
        << QStringList{"say \"Hi E?ve\""};
}

void tst_ChatNotices::chatMessagesForgeNoNotice() {
    QFETCH(QByteArray, record);
    QFETCH(QStringList, page);
    QFETCH(Rows, rows);
    QFETCH(QStringList, says);
    WelcomeWindow f("0");
    f.profile("IngameChat Settings", "ConnectNotes", "1");
    f.profile("IngameChat Settings", "WelcomeMessageText", "Hi %pname%");
    // With this preference at 1 the say goes out without the server tag, hence the bare "Hi E?ve"
    // expected above.
    f.setPreference("Messages", "IngameMessIngameChat", "1");
    f.window->Features().chat->LoadICSettings();
    f.log(Record(record));
    f.tick();
    QCOMPARE(f.untimedPage(), page);
    Rows stored;
    for (const QStringList& r : f.chatRows())
        stored.append({r.value(0), r.value(3)});
    QCOMPARE(stored, rows);
    QCOMPARE(f.saysAfter(says.size()), says);
}

QTEST_MAIN(tst_ChatNotices)
#include "tst_ChatNotices.moc"
