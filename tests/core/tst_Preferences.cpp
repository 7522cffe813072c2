/*
 * Checks how stored settings text turns into on/off, text, number and colour values, and how a
 * typed port becomes a port number. The data tables pair a stored text with its expected reading;
 * readingRules sends it through Preferences::Write and back through IsOn and Text, using keyNamed
 * to get from a row's key name to the key object. Tests that touch settings make a TestHome first,
 * because the settings files they write and read lie in its folder. The port rows need no files.
 */
#include "TestHome.h"
#include "core/Preferences.h"
#include "core/modGeneral.h"
#include "core/modINIFile.h"

#include <QTest>

// Each settings key keeps its own reading rule.
class tst_Preferences : public QObject {
    Q_OBJECT
private slots:
    void readingRules_data();
    void readingRules();
    void colours_data();
    void colours();
    void profileKeysNeedAProfileFolder();
    void ports_data();
    void ports();
};

namespace {
// Rows carry the key as a string, and this table maps it to the address of the key object in
// Preferences. A name not listed gives null, which readingRules catches before it dereferences the
// pointer; a row for another key therefore needs an entry here too.
const Preferences::Key* keyNamed(const QString& name) {
    using namespace Preferences;
    static const struct {
        const char* name;
        const Key* key;
    } keys[] = {{"ConsoleColorNames", &ConsoleColorNames},
                {"ConnectOnSelect", &ConnectOnSelect},
                {"MainOnTop", &MainOnTop},
                {"ConsoleStatusTime", &ConsoleStatusTime},
                {"PRefreshTime", &PRefreshTime},
                {"KickDelay", &KickDelay},
                {"BringToTray", &BringToTray}};
    for (const auto& k : keys)
        if (name == QLatin1String(k.name)) return k.key;
    return nullptr;
}
} // namespace

void tst_Preferences::readingRules_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored"); // "<missing>": no such key
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("text");
    // "exactly 1"
    QTest::newRow("is-one 1") << "ConsoleColorNames"
                              << "1" << true << "1";
    QTest::newRow("is-one 1.0") << "ConsoleColorNames"
                                << "1.0" << false << "1.0";
    QTest::newRow("is-one missing") << "ConsoleColorNames"
                                    << "<missing>" << false << "";
    // a number rounded half to even
    QTest::newRow("rounded 1.4") << "ConnectOnSelect"
                                 << "1.4" << true << "1.4";
    // Half to even: 0.5 goes to 0 and 1.5 goes to 2, so neither is 1 and both read as off.
    // Rounding half up would turn the 0.5 row on.
    QTest::newRow("rounded 0.5") << "ConnectOnSelect"
                                 << "0.5" << false << "0.5";
    QTest::newRow("rounded 1.5") << "ConnectOnSelect"
                                 << "1.5" << false << "1.5";
    QTest::newRow("rounded word") << "ConnectOnSelect"
                                  << "yes" << false << "yes";
    // a whole number as written
    QTest::newRow("integer 1") << "MainOnTop"
                               << " 1 " << true << "1";
    // Equal to 1 in value but not written as a whole number, so it is off. The row before it shows
    // that blanks around the digit do no harm and are gone from the text.
    QTest::newRow("integer 1.0") << "MainOnTop"
                                 << "1.0" << false << "1.0";
    // "1 to 999, else 30": the stored text when in range
    QTest::newRow("range in") << "PRefreshTime"
                              << "45" << false << "45";
    // Just below the range 1 to 999, as 1000 is just above it; both fall back to 30, and so does a
    // missing key.
    QTest::newRow("range 0") << "PRefreshTime"
                             << "0" << false << "30";
    QTest::newRow("range 1000") << "PRefreshTime"
                                << "1000" << false << "30";
    QTest::newRow("range missing") << "PRefreshTime"
                                   << "<missing>" << false << "30";
    // Another range with another fallback: 6 is outside it and gives 3, while 1 is inside and also
    // counts as on.
    QTest::newRow("kick delay 6") << "KickDelay"
                                  << "6" << false << "3";
    QTest::newRow("kick delay 1") << "KickDelay"
                                  << "1" << true << "1";
    // on unless a number other than 1
    QTest::newRow("one or no number: missing") << "BringToTray"
                                               << "<missing>" << true << "";
    QTest::newRow("one or no number: empty") << "BringToTray"
                                             << "" << true << "";
    QTest::newRow("one or no number: word") << "BringToTray"
                                            << "abc" << true << "abc";
    // Rounds to 1 and so stays on, while the text is still given back as stored.
    QTest::newRow("one or no number: 1.4") << "BringToTray"
                                           << "1.4" << true << "1.4";
    QTest::newRow("one or no number: 0") << "BringToTray"
                                         << "0" << false << "0";
    QTest::newRow("one or no number: 2") << "BringToTray"
                                         << "2" << false << "2";
}

void tst_Preferences::readingRules() {
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(bool, on);
    QFETCH(QString, text);
    TestHome home;
    const Preferences::Key* k = keyNamed(key);
    QVERIFY(k);
    const QString folder = home.file("Profiles/P");
    // Puts the profile folder on disk before anything is stored, also for the rows that store
    // nothing.
    home.write("Profiles/P/.keep", "");
    // A missing key and an empty value are different cases, so the marker skips the write instead
    // of storing "".
    if (stored != "<missing>") QVERIFY(Preferences::Write(*k, stored, folder));
    QCOMPARE(Preferences::IsOn(*k, folder), on);
    QCOMPARE(Preferences::Text(*k, folder), text);
}

void tst_Preferences::colours_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected"); // "red,green,blue"; empty: no colour
    QTest::newRow("red") << QString("255") << QString("255,0,0");
    // 16711680 is 0xFF0000: blue sits in the high byte and red in the low one, the reverse of the
    // #rrggbb order.
    QTest::newRow("blue") << QString("16711680") << QString("0,0,255");
    // 0x1000000, the first number that no longer fits in three bytes.
    QTest::newRow("too big") << QString("16777216") << QString();
    QTest::newRow("negative") << QString("-1") << QString();
    QTest::newRow("hex") << QString("#ff0000") << QString();
}

void tst_Preferences::colours() {
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    TestHome home;
    QVERIFY(Preferences::Write(Preferences::ConsoleBackColor, stored));
    const auto c = Preferences::Colour(Preferences::ConsoleBackColor);
    // Compared before the colour is taken apart, since a refused text leaves nothing to
    // dereference.
    QCOMPARE(c.has_value(), !expected.isEmpty());
    if (c) QCOMPARE(QStringLiteral("%1,%2,%3").arg(c->red).arg(c->green).arg(c->blue), expected);
}

void tst_Preferences::profileKeysNeedAProfileFolder() {
    TestHome home;
    // Without a folder a profile key can't be stored, and the write says so by returning false;
    // reading one still works and gives the fallback.
    QVERIFY(!Preferences::Write(Preferences::IngameChatEnabled, "1"));
    QCOMPARE(Preferences::Text(Preferences::PRefreshTime), QString("30"));
    QVERIFY(Preferences::Write(Preferences::ConsoleStatusTime, "40000"));
    QVERIFY(!Preferences::Number(Preferences::ConsoleStatusTime)); // beyond 32767: off
    // The limit applies on reading only: the file keeps 40000 as written, although Number gives
    // nothing for it.
    QCOMPARE(modINIFile::ReadIniValue(home.file("Preferences.ini"), "Console", "ConsoleStatusTime"),
             QString("40000"));
}

void tst_Preferences::ports_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("port"); // 0: none
    QTest::newRow("plain") << "28960" << 28960;
    QTest::newRow("blanks") << " 28960 " << 28960;
    QTest::newRow("rounded") << "28960.4" << 28960;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("too big") << "65536" << 0;
    QTest::newRow("largest") << "65535" << 65535;
    // Read as decimal; taken as octal, 07777 would be 4095.
    QTest::newRow("leading zero") << "07777" << 7777;
    QTest::newRow("sign") << "+2896" << 2896;
    QTest::newRow("word") << "port" << 0;
    QTest::newRow("empty") << "" << 0;
}

void tst_Preferences::ports() {
    QFETCH(QString, text);
    QFETCH(int, port);
    const auto p = modGeneral::PortNumber(text);
    // Port 0 is refused like any unusable text, so 0 can stand for "none" in the table.
    QCOMPARE(p ? int(*p) : 0, port);
}

QTEST_MAIN(tst_Preferences)
#include "tst_Preferences.moc"
