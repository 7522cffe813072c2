// The chat rules a server window loads for its monitor: which keys, with
// which Admin Control rights, into which values, and the day headers of the
// chat text log.
#include "ServerWindowFixture.h"
#include "chat/IngameChatPage.h"
#include "core/modINIFile.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTest>

namespace {

// The cast is not checked at run time. It holds only while the window's chat feature is an
// IngameChatPage, and it is what lets the tests read the loaded fields directly.
IngameChatPage* page(frmMainSub* w) {
    return static_cast<IngameChatPage*>(w->Features().chat);
}

// The folder is made first, since a window's profile may have none yet; mkpath does nothing
// harmful when it exists. The value goes to the file only, and the page sees it at its next load.
void writeProfile(frmMainSub* w, const char* section, const char* key, const QString& value) {
    QDir().mkpath(w->ProfileFolder());
    modINIFile::WriteIniValue(w->ProfileFolder() + "/Preferences.ini", section, key, value);
}

// Every rule of a profile switched on.
void allRulesOn(frmMainSub* w) {
    for (const char* section : {"IngameChatBadWords Settings", "IngameChatAdvertising Settings"}) {
        for (const char* key : {"WarnPlayer", "KickPlayer", "BanPlayer", "WarnBeforeKickPlayer"})
            writeProfile(w, section, key, "1");
    }
    // The two amounts differ, 3 and 4, so a load that mixed up the two sections would show in the
    // compared list.
    writeProfile(w, "IngameChatBadWords Settings", "WarnBeforeKickPlayerAmount", "3");
    writeProfile(w, "IngameChatAdvertising Settings", "WarnBeforeKickPlayerAmount", "4");
    // Logs is the one key here set to "0", because a load with it on writes a header into the chat
    // log. The key is wrapped in QLatin1String to compare the text and not two pointers.
    for (const char* key : {"Logs", "StaticInfo", "CallAdminEnable"})
        writeProfile(w, "IngameChat", key, key == QLatin1String("Logs") ? "0" : "1");
    writeProfile(w, "IngameChat Settings", "WelcomeMessage", "1");
    writeProfile(w, "IngameChat Settings", "WelcomeMessageOncePerDay", "1");
    writeProfile(w, "IngameChat Settings", "WelcomeMessageText", "Hi %pname%");
    writeProfile(w, "IngameChat Settings", "ConnectNotes", "1");
}

// The values in a fixed order, for one comparison.
QStringList values(const IngameChatPage* p) {
    // Five values for bad words, the same five for advertising, then the call for an admin. The
    // expected lists in the data rows depend on this order, with the amounts in fifth and tenth
    // place.
    return {p->sICBadWordsWarn,
            p->sICBadWordsKick,
            p->sICBadWordsBan,
            p->sICBadWordsWarnBeforeKick,
            p->sICBadWordsWarnAmount,
            p->sICAdvertisingWarn,
            p->sICAdvertisingKick,
            p->sICAdvertisingBan,
            p->sICAdvertisingWarnBeforeKick,
            p->sICAdvertisingWarnAmount,
            QString::number(p->iICCallAdmin)};
}

} // namespace

class tst_ChatRules : public QObject {
    Q_OBJECT
private slots:
    void rightsSwitchRulesOff_data();
    void rightsSwitchRulesOff();
    void numbersKeepTheirValueWithoutANumber();
    void backgroundWindowReadsItsOwnProfile();
    void chatLogGetsOneHeaderADay();
    void productTagSwitchIsGlobal();
};

void tst_ChatRules::rightsSwitchRulesOff_data() {
    QTest::addColumn<QStringList>("withheld");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("all granted") << QStringList{}
                                 << QStringList{"1", "1", "1", "1", "3", "1", "1", "1", "1", "4", "1"};
    // With neither kick nor ban allowed, warning before a kick leads nowhere, so it is switched
    // off as well. The amount stays 3, and the advertising half is untouched.
    QTest::newRow("no bad-word kick and ban")
        << QStringList{"IngameChatBadWordsKick", "IngameChatBadWordsBan"}
        << QStringList{"1", "0", "0", "0", "3", "1", "1", "1", "1", "4", "1"};
    // One of the two is enough: ban is still allowed, so the warnings before it stay on and only
    // kick becomes "0".
    QTest::newRow("no bad-word kick") << QStringList{"IngameChatBadWordsKick"}
                                      << QStringList{"1", "0", "1", "1", "3", "1", "1", "1", "1", "4", "1"};
    QTest::newRow("no advertising ban") << QStringList{"IngameChatAdvertisingBan"}
                                        << QStringList{"1", "1", "1", "1", "3", "1", "1", "0", "1", "4", "1"};
    // Withholding the plain warning turns off only that value. The warnings before a kick belong
    // to the kick and ban rights and stay "1".
    QTest::newRow("no warnings, no call admin")
        << QStringList{"IngameChatBadWordsWarn", "IngameChatAdvertisingWarn", "IngameChatCallAdmin"}
        << QStringList{"0", "1", "1", "1", "3", "0", "1", "1", "1", "4", "0"};
}

void tst_ChatRules::rightsSwitchRulesOff() {
    QFETCH(QStringList, withheld);
    QFETCH(QStringList, expected);
    ServerWindowFixture f;
    QStringList flags;
    // Each right is written out as "=1" or "=0", so a withheld right is denied outright rather
    // than left unnamed. The rights and the profile must both be in place before LoadICSettings,
    // which combines them into the page's fields.
    for (const char* right : {"IngameChat", "IngameChatWelcome", "IngameChatBadWordsWarn",
                              "IngameChatBadWordsKick", "IngameChatBadWordsBan", "IngameChatAdvertisingWarn",
                              "IngameChatAdvertisingKick", "IngameChatAdvertisingBan", "IngameChatCallAdmin"})
        flags << QString(right) + (withheld.contains(right) ? "=0" : "=1");
    f.asAdminControl("secret", "none", flags);
    allRulesOn(f.window);
    f.window->Features().chat->LoadICSettings();
    QCOMPARE(values(page(f.window)), expected);
    const IngameChatPage* p = page(f.window);
    // These values hang on rights that no row withholds, so they have to come through unchanged
    // each time. QCOMPARE wants the same type on both sides, hence the qint16 casts.
    QCOMPARE(p->iICStaticInfo, qint16(1));
    QCOMPARE(p->iICWelcome, qint16(1));
    QCOMPARE(p->sICWelcome, QString("1"));
    QCOMPARE(p->iICWelcomeOncePerDay, qint16(1));
    QCOMPARE(p->sICWelcomeText, QString("Hi %pname%"));
    QCOMPARE(p->iICConnectNotes, qint16(1));
}

void tst_ChatRules::numbersKeepTheirValueWithoutANumber() {
    ServerWindowFixture f;
    allRulesOn(f.window);
    writeProfile(f.window, "IngameChat", "StaticInfo", "1");
    f.window->Features().chat->LoadICSettings();
    QCOMPARE(page(f.window)->iICStaticInfo, qint16(1));
    // None of these fits a qint16: no number, nothing, a value above 32767, and one with a comma.
    // The number field then keeps the 1 from the load before, while the text field takes the
    // stored string as it is.
    for (const char* stored : {"x", "", "70000", "1,5"}) {
        writeProfile(f.window, "IngameChat", "StaticInfo", stored);
        writeProfile(f.window, "IngameChatBadWords Settings", "KickPlayer", stored);
        f.window->Features().chat->LoadICSettings();
        QCOMPARE(page(f.window)->iICStaticInfo, qint16(1));
        QCOMPARE(page(f.window)->sICBadWordsKick, QString(stored));
    }
    // A proper number is taken again afterwards, so the 1 above was kept because of the bad values
    // and not because the field had stopped loading.
    writeProfile(f.window, "IngameChat", "StaticInfo", "0");
    f.window->Features().chat->LoadICSettings();
    QCOMPARE(page(f.window)->iICStaticInfo, qint16(0));
}

void tst_ChatRules::backgroundWindowReadsItsOwnProfile() {
    ServerWindowFixture f;
    writeProfile(f.window, "IngameChat Settings", "WelcomeMessageText", "mine");
    auto* other = new frmMainSub;
    f.main->AddServerWindow(other);
    UseProfileName(other, "Other");
    writeProfile(other, "IngameChat Settings", "WelcomeMessageText", "theirs");
    // The second window has to be the active one, or the test would prove nothing: a load that
    // went by the active form would bring "theirs" into the first page.
    QCOMPARE(frmMain::ActiveForm(), other);
    f.window->Features().chat->LoadICSettings();
    QCOMPARE(page(f.window)->sICWelcomeText, QString("mine"));
    // Only the first window was loaded. The other page stays empty although its file holds
    // "theirs", so the load touches no page but its own.
    QCOMPARE(page(other)->sICWelcomeText, QString());
}

void tst_ChatRules::chatLogGetsOneHeaderADay() {
    ServerWindowFixture f;
    const QString log = f.home.file("Logs/IngameChat/Test.txt");
    // With logging off, a load must leave no trace, neither the file nor its folder.
    writeProfile(f.window, "IngameChat", "Logs", "0");
    f.window->Features().chat->LoadICSettings();
    QVERIFY(!QFile::exists(log));
    QVERIFY(!QDir(f.home.file("Logs/IngameChat")).exists());

    writeProfile(f.window, "IngameChat", "Logs", "1");
    // Loaded twice on purpose: the second load finds today's header in the file and adds none, so
    // exactly one is expected below.
    f.window->Features().chat->LoadICSettings();
    f.window->Features().chat->LoadICSettings();
    const QString today = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    QCOMPARE(f.home.read("Logs/IngameChat/Test.txt"),
             QString("\r\n\r\nSTARTED LOGGING DATE: %1\r\n").arg(today).toLatin1());

    // Another day's header comes after.
    f.home.write("Logs/IngameChat/Test.txt", "\r\n\r\nSTARTED LOGGING DATE: 01/01/00\r\n");
    // The header found is from another date, so today's is added at the end and the old text stays
    // in front of it. A load that rewrote the file would lose the earlier log.
    f.window->Features().chat->LoadICSettings();
    QCOMPARE(f.home.read("Logs/IngameChat/Test.txt"),
             QString("\r\n\r\nSTARTED LOGGING DATE: 01/01/00\r\n\r\n\r\nSTARTED LOGGING DATE: %1\r\n")
                 .arg(today)
                 .toLatin1());
}

void tst_ChatRules::productTagSwitchIsGlobal() {
    ServerWindowFixture f;
    // The product tag switch is stored with the program's own preferences, while ConnectNotes
    // below goes into the window's profile. The one load has to read from both files.
    f.setPreference("Messages", "IngameMessIngameChat", "1");
    writeProfile(f.window, "IngameChat Settings", "ConnectNotes", "1");
    f.window->Features().chat->LoadICAdvertisingMessages();
    QCOMPARE(page(f.window)->iICNoProductTag, qint16(1));
    QCOMPARE(page(f.window)->iICConnectNotes, qint16(1));
    // This profile has no Logs key, so the field is 0: a missing key counts as off.
    QCOMPARE(page(f.window)->iICLogs, qint16(0));
    f.setPreference("Messages", "IngameMessIngameChat", "0");
    // The other load function refreshes the switch as well, so a change of the preference takes
    // effect whichever of the two runs next.
    f.window->Features().chat->LoadICSettings();
    QCOMPARE(page(f.window)->iICNoProductTag, qint16(0));
}

QTEST_MAIN(tst_ChatRules)
#include "tst_ChatRules.moc"
