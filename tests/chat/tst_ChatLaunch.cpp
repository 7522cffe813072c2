// The chat launch's decisions and hand-overs, without windows.
#include "chat/ChatLaunch.h"

#include <QRegularExpression>
#include <QTest>

using ChatLaunch::Course;

// QTest::addColumn<Course>() and QFETCH pass the value through Qt's meta-type system, so the enum
// is declared to it. The macro has to stand at global scope and before course_data(), its first
// use.
Q_DECLARE_METATYPE(ChatLaunch::Course)

class tst_ChatLaunch : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs a slot whose name ends in _data first, to fill the table, and then calls the
    // slot of the same name once per row.
    void course_data();
    void course();
    void ownAddressIsADottedIPv4Address_data();
    void ownAddressIsADottedIPv4Address();
    void chatPortIsAPortNumber_data();
    void chatPortIsAPortNumber();
    void loginNamesAddressAndPort();
    void passwordIsNewAndRandomEachTime();
    void optionFileHasFourLines();
    void refusal_data();
    void refusal();
    void stopRecord_data();
    void stopRecord();
};

// The rows fix the order of the checks as well as their results. No connection comes first, then a
// number that is 0 or missing (Stop), then PunkBuster, then a number other than 1 (Stop). Moving a
// check in Decide() changes the rows where two conditions meet.
void tst_ChatLaunch::course_data() {
    QTest::addColumn<bool>("connected");
    QTest::addColumn<AntiCheatState>("antiCheat");
    // Text rather than a number, so that a row can also say that nothing is stored; course() turns
    // "-" into std::nullopt.
    QTest::addColumn<QString>("enabled"); // "-": no number
    QTest::addColumn<bool>("chatRight");
    QTest::addColumn<bool>("running");
    QTest::addColumn<Course>("course");
    // All other inputs would allow a start, so this row shows that the missing connection alone
    // decides.
    QTest::newRow("not connected") << false << AntiCheatState::On << "1" << true << false << Course::Nothing;
    QTest::newRow("enabled") << true << AntiCheatState::On << "1" << true << false << Course::Start;
    QTest::newRow("enabled, running") << true << AntiCheatState::On << "1" << true << true << Course::Keep;
    QTest::newRow("anti-cheat not applicable")
        << true << AntiCheatState::NotAvailable << "1" << true << false << Course::Start;
    QTest::newRow("no PunkBuster") << true << AntiCheatState::Off << "1" << true << false
                                   << Course::NoPunkBuster;
    // Unknown is treated like Off, while NotAvailable in the row above lets the chat start like
    // On.
    QTest::newRow("anti-cheat never known")
        << true << AntiCheatState::Unknown << "1" << true << false << Course::NoPunkBuster;
    // Read with "disabled, no PunkBuster": with PunkBuster off, 2 gives NoPunkBuster but 0 gives
    // Stop. So the PunkBuster check lies between the test for 0 and the test for 1.
    QTest::newRow("other number, no PunkBuster")
        << true << AntiCheatState::Off << "2" << true << false << Course::NoPunkBuster;
    // Stop is expected here with a running chat and in the next row without one; Decide() leaves
    // it to its caller to cope with a stop when nothing runs.
    QTest::newRow("disabled") << true << AntiCheatState::On << "0" << true << true << Course::Stop;
    QTest::newRow("disabled, no PunkBuster")
        << true << AntiCheatState::Off << "0" << true << false << Course::Stop;
    QTest::newRow("never set counts as off")
        << true << AntiCheatState::Off << "-" << true << false << Course::Stop;
    QTest::newRow("no chat right") << true << AntiCheatState::On << "1" << false << true << Course::Stop;
    QTest::newRow("other number") << true << AntiCheatState::On << "2" << true << false << Course::Stop;
}

void tst_ChatLaunch::course() {
    QFETCH(bool, connected);
    QFETCH(AntiCheatState, antiCheat);
    QFETCH(QString, enabled);
    QFETCH(bool, chatRight);
    QFETCH(bool, running);
    QFETCH(Course, course);
    // toInt() gives 0 for text that is no number, so without this test "-" would become the stored
    // value 0 and the row for a missing number would test nothing new.
    const std::optional<qint64> number =
        enabled == "-" ? std::nullopt : std::optional<qint64>(enabled.toInt());
    // Designated initializers must follow the order in which the members are declared, so
    // reordering the struct's members breaks this call.
    QCOMPARE(ChatLaunch::Decide({.connected = connected,
                                 .antiCheat = antiCheat,
                                 .enabled = number,
                                 .chatRight = chatRight,
                                 .running = running}),
             course);
}

void tst_ChatLaunch::ownAddressIsADottedIPv4Address_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("address"); // empty: no address
    // Qt Test stores a bare string literal as a QString, so the answer is wrapped in QByteArray to
    // match the type of its column.
    QTest::newRow("bare") << QByteArray("203.0.113.7") << "203.0.113.7";
    QTest::newRow("line end") << QByteArray("127.0.0.1\n") << "127.0.0.1";
    QTest::newRow("CR LF and blanks") << QByteArray("  10.0.0.255\r\n") << "10.0.0.255";
    QTest::newRow("page") << QByteArray("<html>") << "";
    QTest::newRow("empty") << QByteArray() << "";
    // One above the largest value a part may have, 255.
    QTest::newRow("number too big") << QByteArray("1.2.3.256") << "";
    QTest::newRow("three parts") << QByteArray("1.2.3") << "";
    // Some address parsers read a leading zero as octal, so such a part could name another address
    // than the one it shows.
    QTest::newRow("leading zero") << QByteArray("01.2.3.4") << "";
    // The address becomes part of the pb_sv_uconadd command, so trailing text refuses the whole
    // answer instead of being cut off.
    QTest::newRow("command after it") << QByteArray("1.2.3.4 x; quit") << "";
    QTest::newRow("IPv6") << QByteArray("::1") << "";
}

void tst_ChatLaunch::ownAddressIsADottedIPv4Address() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, address);
    // No address and an empty string compare equal here, which lets the table write a refused
    // answer as "".
    QCOMPARE(ChatLaunch::OwnIPFromAnswer(answer).value_or(QString()), address);
}

void tst_ChatLaunch::chatPortIsAPortNumber_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("port");
    QTest::newRow("port") << "28880"
                          << "28880";
    QTest::newRow("blanks") << " 28961 "
                            << "28961";
    QTest::newRow("lowest") << "1"
                            << "1";
    QTest::newRow("highest") << "65535"
                             << "65535";
    // 0 and 65536 lie just outside the accepted range, and the two rows above hold its ends, 1 and
    // 65535.
    QTest::newRow("zero") << "0"
                          << "";
    QTest::newRow("too high") << "65536"
                              << "";
    QTest::newRow("fraction") << "28880.5"
                              << "";
    QTest::newRow("text") << "port"
                          << "";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_ChatLaunch::chatPortIsAPortNumber() {
    QFETCH(QString, stored);
    QFETCH(QString, port);
    // The port stays text: " 28961 " comes back as "28961", ready to be put into the login and the
    // option file.
    QCOMPARE(ChatLaunch::ChatPort(stored).value_or(QString()), port);
}

void tst_ChatLaunch::loginNamesAddressAndPort() {
    const QString login = ChatLaunch::Login("203.0.113.7", "28880");
    QCOMPARE(login.size(), 6 + 11 + 1 + 5);
    QVERIFY(login.endsWith("203.0.113.7_28880"));
    // The longest fits chatlet's 32 characters.
    QVERIFY(ChatLaunch::Login("255.255.255.255", "65535").size() <= 32);
    // Single blanks separate the fields, so neither the login nor the password may contain one.
    QCOMPARE(ChatLaunch::UconAddCommand("203.0.113.7", login, "pw"),
             "pb_sv_uconadd 3 203.0.113.7 " + login + " pw");
}

void tst_ChatLaunch::passwordIsNewAndRandomEachTime() {
    QSet<QString> seen;
    // Letters and digits only, because the password is written into a console command and into a
    // line of the option file, where a blank or a line end would split it.
    static const QRegularExpression shape("^[A-Za-z0-9]{20}$");
    for (int i = 0; i < 50; ++i) {
        const QString password = ChatLaunch::NewPassword();
        QVERIFY2(shape.match(password).hasMatch(), qPrintable(password));
        seen.insert(password);
    }
    // With 62 possible characters in 20 places a chance repeat among 50 passwords is practically
    // impossible, so a smaller set means that the generator repeats itself.
    QCOMPARE(seen.size(), 50);
}

// CR LF stands between the lines but not after the last one, so the file ends with the password
// itself.
void tst_ChatLaunch::optionFileHasFourLines() {
    QCOMPARE(ChatLaunch::OptionFile("127.0.0.1", 28960, "203.0.113.7", "28880", "login", "secret"),
             QString("server=127.0.0.1:28960\r\nmyaddr=203.0.113.7:28880\r\nlogin=login\r\npassword=secret"));
}

void tst_ChatLaunch::refusal_data() {
    QTest::addColumn<QString>("replies");
    QTest::addColumn<bool>("refused");
    QTest::newRow("refusal") << "PB UCON Cannot be configured without presence of pbucon.use\n" << true;
    // The words before the file name are enough, since a reply may arrive cut.
    QTest::newRow("refusal cut before the file") << "PB UCON Cannot be configured without presence\n" << true;
    // The match is in the second line, so one harmless line in front must not settle the answer.
    QTest::newRow("only the file named")
        << "PunkBuster Server: Session limit set to 16\nPunkBuster Server: pbucon.use\n"
        << true;
    // The colour code ^3 in front of the prefix must not hide the refusal.
    QTest::newRow("refusal with PunkBuster's prefix")
        << "^3PunkBuster Server: PB UCON Cannot be configured without presence of pbucon.use\n"
        << true;
    QTest::newRow("registration taken") << "PunkBuster Server: UCON user added\n" << false;
    // PunkBuster's own lines only: a player who chose the refusal or the
    // file for his name refuses nothing.
    QTest::newRow("a joining player named as the refusal")
        << "PunkBuster Server: New Connection (slot #8) 11.22.33.44:28960 [?] \"PB UCON Cannot be configured "
           "without presence\" (seq 12)\nPunkBuster Server: UCON user added\n"
        << false;
    QTest::newRow("a chat line of a player named as the file") << "pbucon.use^7: hi\n" << false;
    // This line carries both PunkBuster's prefix and the file name, so finding the two in one line
    // is not enough: the name has to be the message itself.
    QTest::newRow("a leaving player named as the file")
        << "PunkBuster Server: Lost Connection (slot #6) 10.0.0.8:28960 0123456789abcdef0123456789abcdef(-) "
           "pbucon.use\n"
        << false;
    QTest::newRow("other file") << "PunkBuster Server: pbsv.cfg written\n" << false;
    QTest::newRow("nothing") << "" << false;
}

void tst_ChatLaunch::refusal() {
    QFETCH(QString, replies);
    QFETCH(bool, refused);
    QCOMPARE(ChatLaunch::Refused(replies), refused);
}

void tst_ChatLaunch::stopRecord_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QString>("record"); // empty: none
    // A record begins with such a time stamp. The rows put it before each one, because the next
    // stamp is what ends a record of several lines.
    const QByteArray t = "[05.17.2024 21:04:09] ";
    QTest::newRow("bind failure") << t + "ERROR: Unable to bind to UDP port 28880\n"
                                  << "ERROR: Unable to bind to UDP port 28880";
    // The line break inside the EXIT record is kept and the one before the next stamp is dropped.
    // The console record that follows does not replace it.
    QTest::newRow("exit runs to the next record")
        << t + "->Bob\xfahi\n" + t +
               "EXIT: This version of CHATLET is outdated.\nVisit https://x.example to download the latest "
               "version.\n" +
               t + "**Console closed\n"
        << "EXIT: This version of CHATLET is outdated.\nVisit https://x.example to download the latest "
           "version.";
    QTest::newRow("the last of two") << t + "ERROR: Unable to open new socket\n" + t +
                                            "ERROR: Unable to bind to UDP port 1\n" + t + "->Al\xfaok\n"
                                     << "ERROR: Unable to bind to UDP port 1";
    // The carriage return is removed as well, and a last record without a line end does no harm.
    QTest::newRow("CR LF and a record cut short")
        << t + "ERROR: Unable to bind to UDP port 2\r\n" + t + "->Al\xfa"
        << "ERROR: Unable to bind to UDP port 2";
    // What a player types follows "->", so ERROR: and EXIT: count only directly after the stamp.
    // The literal is split after \xfa because E is a hex digit and would be read as part of the
    // escape.
    QTest::newRow("a player typing it") << t + "->Bob\xfa" + "ERROR: fake\n" + t + "->EXIT: fake\n"
                                        << "";
    QTest::newRow("chat only") << t + "->Bob\xfahi\n"
                               << "";
    QTest::newRow("no time stamp") << QByteArray("ERROR: Unable to bind to UDP port 3\n") << "";
    QTest::newRow("empty") << QByteArray() << "";
}

void tst_ChatLaunch::stopRecord() {
    QFETCH(QByteArray, log);
    QFETCH(QString, record);
    QCOMPARE(ChatLaunch::StopRecord(log).value_or(QString()), record);
}

// This main creates a QCoreApplication, so the tests need no display. The moc file is included
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_ChatLaunch)
#include "tst_ChatLaunch.moc"
