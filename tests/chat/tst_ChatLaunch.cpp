// The chat launch's decisions and hand-overs, without windows.
#include "chat/ChatLaunch.h"

#include <QRegularExpression>
#include <QTest>

using ChatLaunch::Course;

Q_DECLARE_METATYPE(ChatLaunch::Course)

class tst_ChatLaunch : public QObject {
    Q_OBJECT
private slots:
    void course_data();
    void course();
    void ownAddressIsADottedIPv4Address_data();
    void ownAddressIsADottedIPv4Address();
    void chatPortIsAPortNumber_data();
    void chatPortIsAPortNumber();
    void loginNamesAddressAndPort();
    void passwordIsNewAndRandomEachTime();
    void optionFileHasFourLines();
};

void tst_ChatLaunch::course_data() {
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("antiCheat");
    QTest::addColumn<QString>("enabled"); // "-": no number
    QTest::addColumn<bool>("chatRight");
    QTest::addColumn<bool>("running");
    QTest::addColumn<Course>("course");
    QTest::newRow("not connected") << false << "1"
                                   << "1" << true << false << Course::Nothing;
    QTest::newRow("enabled") << true << "1"
                             << "1" << true << false << Course::Start;
    QTest::newRow("enabled, running") << true << "1"
                                      << "1" << true << true << Course::Keep;
    QTest::newRow("anti-cheat not applicable") << true << "2"
                                               << "1" << true << false << Course::Start;
    QTest::newRow("no PunkBuster") << true << "0"
                                   << "1" << true << false << Course::NoPunkBuster;
    QTest::newRow("anti-cheat never known") << true << ""
                                            << "1" << true << false << Course::NoPunkBuster;
    QTest::newRow("other number, no PunkBuster") << true << "0"
                                                 << "2" << true << false << Course::NoPunkBuster;
    QTest::newRow("disabled") << true << "1"
                              << "0" << true << true << Course::Stop;
    QTest::newRow("disabled, no PunkBuster") << true << "0"
                                             << "0" << true << false << Course::Stop;
    QTest::newRow("never set counts as off") << true << "0"
                                             << "-" << true << false << Course::Stop;
    QTest::newRow("no chat right") << true << "1"
                                   << "1" << false << true << Course::Stop;
    QTest::newRow("other number") << true << "1"
                                  << "2" << true << false << Course::Stop;
}

void tst_ChatLaunch::course() {
    QFETCH(bool, connected);
    QFETCH(QString, antiCheat);
    QFETCH(QString, enabled);
    QFETCH(bool, chatRight);
    QFETCH(bool, running);
    QFETCH(Course, course);
    const std::optional<qint64> number =
        enabled == "-" ? std::nullopt : std::optional<qint64>(enabled.toInt());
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
    QTest::newRow("bare") << QByteArray("203.0.113.7") << "203.0.113.7";
    QTest::newRow("line end") << QByteArray("127.0.0.1\n") << "127.0.0.1";
    QTest::newRow("CR LF and blanks") << QByteArray("  10.0.0.255\r\n") << "10.0.0.255";
    QTest::newRow("page") << QByteArray("<html>") << "";
    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("number too big") << QByteArray("1.2.3.256") << "";
    QTest::newRow("three parts") << QByteArray("1.2.3") << "";
    QTest::newRow("leading zero") << QByteArray("01.2.3.4") << "";
    QTest::newRow("command after it") << QByteArray("1.2.3.4 x; quit") << "";
    QTest::newRow("IPv6") << QByteArray("::1") << "";
}

void tst_ChatLaunch::ownAddressIsADottedIPv4Address() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, address);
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
    QCOMPARE(ChatLaunch::ChatPort(stored).value_or(QString()), port);
}

void tst_ChatLaunch::loginNamesAddressAndPort() {
    const QString login = ChatLaunch::Login("203.0.113.7", "28880");
    QCOMPARE(login.size(), 6 + 11 + 1 + 5);
    QVERIFY(login.endsWith("203.0.113.7_28880"));
    // The longest fits chatlet's 32 characters.
    QVERIFY(ChatLaunch::Login("255.255.255.255", "65535").size() <= 32);
    QCOMPARE(ChatLaunch::UconAddCommand("203.0.113.7", login, "pw"),
             "pb_sv_uconadd 3 203.0.113.7 " + login + " pw");
}

void tst_ChatLaunch::passwordIsNewAndRandomEachTime() {
    QSet<QString> seen;
    static const QRegularExpression shape("^[A-Za-z0-9]{20}$");
    for (int i = 0; i < 50; ++i) {
        const QString password = ChatLaunch::NewPassword();
        QVERIFY2(shape.match(password).hasMatch(), qPrintable(password));
        seen.insert(password);
    }
    QCOMPARE(seen.size(), 50);
}

void tst_ChatLaunch::optionFileHasFourLines() {
    QCOMPARE(ChatLaunch::OptionFile("127.0.0.1", 28960, "203.0.113.7", "28880", "login", "secret"),
             QString("server=127.0.0.1:28960\r\nmyaddr=203.0.113.7:28880\r\nlogin=login\r\npassword=secret"));
}

QTEST_GUILESS_MAIN(tst_ChatLaunch)
#include "tst_ChatLaunch.moc"
