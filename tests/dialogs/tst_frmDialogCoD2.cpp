// The Call of Duty 2 settings dialog: its send table written out by hand,
// the announced and the paced send against the fake game server, the
// four-listing retrieval against the fake and step by step over chosen
// replies, the weapon presets (their lists ticked by hand, one run in real
// time and one stepped), the frame over ordinary and Admin Control windows,
// and how the program opens and closes it. The pace is proved in real time
// by one retrieval, one paced Apply, the announced Apply and one preset run;
// the other runs are stepped, and where they check a spacing they read it
// on the stepped clock.
#include "GoldenSettings.h"
#include "PromptScript.h"
#include "WeaponDialogs.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/modINIFile.h"
#include "dialogs/settings/frmDialogCoD2.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/connection/ServerConnection.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"
#include "shell/frmTray.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QSet>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

using namespace ServerVariables;
using namespace GoldenSettings;

namespace {

// ---- The send table, written out by hand ------------------------------------------------

const Switch kSwitches[] = {
    {"ckKillcam", "scr_killcam", "Killcam set to ON", "Killcam set to OFF"},
    {"ckFreeSpectate", "scr_spectatefree", "Free Spectate set to ON", "Free Spectate set to OFF"},
    {"ckEnemySpectate", "scr_spectateenemy", "Enemy Spectate set to ON", "Enemy Spectate set to OFF"},
    {"ckTeamBalance", "scr_teambalance", "Auto-TeamBalance set to ON", "Auto-TeamBalance set to OFF"},
    {"ckDrawFriend", "scr_drawfriend", "Draw Friend (Team Icons) set to ON",
     "Draw Friend (Team Icons) set to OFF"},
    {"ckForceRespawn", "scr_forcerespawn", "Force Respawn set to ON", "Force Respawn set to OFF"},
    {"ckCarbine", "scr_allow_m1carbine", nullptr, nullptr},
    {"ckGarant", "scr_allow_m1garand", nullptr, nullptr},
    {"ckSpringfield", "scr_allow_springfield", nullptr, nullptr},
    {"ckGrease", "scr_allow_greasegun", nullptr, nullptr},
    {"ckThompson", "scr_allow_thompson", nullptr, nullptr},
    {"ckBar", "scr_allow_bar", nullptr, nullptr},
    {"ckKar98K", "scr_allow_kar98k", nullptr, nullptr},
    {"ckG43", "scr_allow_g43", nullptr, nullptr},
    {"ckSKar98K", "scr_allow_kar98ksniper", nullptr, nullptr},
    {"ckMP40", "scr_allow_mp40", nullptr, nullptr},
    {"ckMP44", "scr_allow_mp44", nullptr, nullptr},
    {"ckEnfield", "scr_allow_enfield", nullptr, nullptr},
    {"ckEnfieldSniper", "scr_allow_enfieldsniper", nullptr, nullptr},
    {"ckSten", "scr_allow_sten", nullptr, nullptr},
    {"ckBren", "scr_allow_bren", nullptr, nullptr},
    {"ckNagant", "scr_allow_nagant", nullptr, nullptr},
    {"ckSVT40", "scr_allow_svt40", nullptr, nullptr},
    {"ckSNagant", "scr_allow_nagantsniper", nullptr, nullptr},
    {"ckPPS42", "scr_allow_pps42", nullptr, nullptr},
    {"ckPpsh", "scr_allow_ppsh", nullptr, nullptr},
    {"ckShotgun", "scr_allow_shotgun", nullptr, nullptr},
    {"ckFragNade", "scr_allow_fraggrenades", nullptr, nullptr},
    {"ckSmokeNade", "scr_allow_smokegrenades", nullptr, nullptr},
    {"ckVoiceChatEnable", "sv_voice", "Voice Chat ENABLED", "Voice Chat DISABLE"},
    {"ckVoiceDeadChat", "voice_deadChat", "Voice Deadchat ENABLED", "Voice Deadchat DISABLED"},
    {"ckVoiceGlobal", "voice_global", "Voice Global ENABLED", "Voice Global DISABLED"},
    {"ckVoiceLocalEcho", "voice_localEcho", "Voice Local Echo set to ON", "Voice Local Echo set to OFF"},
    {"ckInactivity", "g_inactivity", "Inactivity Timeout set to ON", "Inactivity Timeout set to OFF"},
    {"ckDisableClientConsole", "sv_disableClientConsole", "Disable Client Console set to ON",
     "Disable Client Console set to OFF"},
    {"ckNoScriptSpam", "g_no_script_spam", "No Script Spam set to ON", "No Script Spam set to OFF"},
    {"ckAntiLag", "g_antilag", "Anti Lag set to ON", "Anti Lag set to OFF"},
};

const Box kBoxes[] = {
    {"txtTimeOut", "sv_timeout", "Time out:", "240", "300", "sv_timeout \"300\""},
    {"txtZombieTime", "sv_zombietime", "Zombie time:", "2", "", "sv_zombietime \"\""},
};

const Choice kChoices[] = {
    {"optFriendlyFire", "scr_friendlyfire", 0, "Off", "scr_friendlyfire 0", "Friendlyfire set to OFF"},
    {"optFriendlyFire", "scr_friendlyfire", 1, "On", "scr_friendlyfire 1", "Friendlyfire set to ON"},
    {"optFriendlyFire", "scr_friendlyfire", 2, "Reflect", "scr_friendlyfire 2",
     "Friendlyfire set to REFLECT"},
    {"optFriendlyFire", "scr_friendlyfire", 3, "Share", "scr_friendlyfire 3", "Friendlyfire set to SHARED"},
};

// ---- What the server lists ----------------------------------------------------------------

// Every listed name with the value the fake gives it and the control that
// shows it, by the listing that holds it.
const Listed kListed[] = {
    {"scr", "scr_friendlyfire", "optFriendlyFire", "3"},
    {"scr", "scr_killcam", "ckKillcam", "1"},
    {"scr", "scr_spectatefree", "ckFreeSpectate", "0"},
    {"scr", "scr_spectateenemy", "ckEnemySpectate", "1"},
    {"scr", "scr_teambalance", "ckTeamBalance", "0"},
    {"scr", "scr_drawfriend", "ckDrawFriend", "1"},
    {"scr", "scr_forcerespawn", "ckForceRespawn", "0"},
    {"scr", "scr_allow_m1carbine", "ckCarbine", "1"},
    {"scr", "scr_allow_m1garand", "ckGarant", "0"},
    {"scr", "scr_allow_springfield", "ckSpringfield", "1"},
    {"scr", "scr_allow_greasegun", "ckGrease", "0"},
    {"scr", "scr_allow_thompson", "ckThompson", "1"},
    {"scr", "scr_allow_bar", "ckBar", "0"},
    {"scr", "scr_allow_kar98k", "ckKar98K", "1"},
    {"scr", "scr_allow_g43", "ckG43", "0"},
    {"scr", "scr_allow_kar98ksniper", "ckSKar98K", "0"},
    {"scr", "scr_allow_mp40", "ckMP40", "1"},
    {"scr", "scr_allow_mp44", "ckMP44", "0"},
    {"scr", "scr_allow_enfield", "ckEnfield", "1"},
    {"scr", "scr_allow_enfieldsniper", "ckEnfieldSniper", "0"},
    {"scr", "scr_allow_sten", "ckSten", "1"},
    {"scr", "scr_allow_bren", "ckBren", "0"},
    {"scr", "scr_allow_nagant", "ckNagant", "0"},
    {"scr", "scr_allow_svt40", "ckSVT40", "1"},
    {"scr", "scr_allow_nagantsniper", "ckSNagant", "1"},
    {"scr", "scr_allow_pps42", "ckPPS42", "0"},
    {"scr", "scr_allow_ppsh", "ckPpsh", "1"},
    {"scr", "scr_allow_shotgun", "ckShotgun", "0"},
    {"scr", "scr_allow_fraggrenades", "ckFragNade", "1"},
    {"scr", "scr_allow_smokegrenades", "ckSmokeNade", "0"},
    {"sv_", "sv_voice", "ckVoiceChatEnable", "1"},
    {"sv_", "sv_voiceQuality", "slrVoiceChatQuality", "5"},
    {"sv_", "sv_timeout", "txtTimeOut", "300"},
    {"sv_", "sv_zombietime", "txtZombieTime", " 4"},
    {"sv_", "sv_disableClientConsole", "ckDisableClientConsole", "1"},
    {"voice", "voice_deadChat", "ckVoiceDeadChat", "1"},
    {"voice", "voice_global", "ckVoiceGlobal", "0"},
    {"voice", "voice_localEcho", "ckVoiceLocalEcho", "1"},
    {"g_", "g_inactivity", "ckInactivity", "0"},
    {"g_", "g_no_script_spam", "ckNoScriptSpam", "1"},
    {"g_", "g_antilag", "ckAntiLag", "0"},
};

QByteArray line(int i, const QByteArray& name, const QByteArray& value) {
    static const char* const flags[] = {"S R     ", "        ", "S       ", "  A     "};
    return flags[i % 4] + name + " \"" + value + "\"\n";
}

// A listing as the server prints it: flag columns, the name, a blank and
// the value in double quotes; the names of other controls besides.
QByteArray listing(const QByteArray& prefix) {
    QByteArray out;
    int i = 0;
    for (const Listed& l : kListed)
        if (prefix == l.listing) out += line(i++, l.name, l.value);
    if (prefix == "sv_") out += line(i++, "sv_hostname", "Fake");
    if (prefix == "g_") out += line(i++, "g_gametype", "dm");
    return out + "\n" + QByteArray::number(i) + " total dvars\n";
}

// A listing in the frame the IW engines print around it: a heading, the
// rows with seven flag columns before the name, and the counts.
QByteArray iwListing(const QByteArray& prefix) {
    static const char* const flags[] = {"S R    ", "       ", "  A   C", "SR L   "};
    QByteArray rows;
    int n = 0;
    for (const Listed& l : kListed)
        if (prefix == l.listing) rows += QByteArray(flags[n++ % 4]) + " " + l.name + " \"" + l.value + "\"\n";
    return "Displaying all dvars starting with: " + prefix + "\n=== Dvar List ===\n" + rows +
           QByteArray::number(n) + " total dvars\n" + "2871 dvar indexes\n";
}

const QList<QByteArray> kRetrievalCommands{"dvarlist scr", "dvarlist sv_", "dvarlist voice", "dvarlist g_"};

// ---- The presets, from their tables --------------------------------------------------------

// The type presets: the variable of each step and its value per preset, in
// the columns All weapons, No weapons, Assault only, Rifle only, Sniper
// only, Rifle and Sniper.
const TypeStep kTypeSteps2[] = {
    {"scr_allow_springfield", "100011"}, {"scr_allow_kar98ksniper", "100011"},
    {"scr_allow_kar98k", "100101"},      {"scr_allow_mp40", "101000"},
    {"scr_allow_mp44", "101000"},        {"scr_allow_nagantsniper", "100011"},
    {"scr_allow_ppsh", "101000"},        {"scr_allow_nagant", "100101"},
    {"scr_allow_bren", "101000"},        {"scr_allow_enfield", "100101"},
    {"scr_allow_sten", "101000"},        {"scr_allow_bar", "101000"},
    {"scr_allow_m1carbine", "100101"},   {"scr_allow_m1garand", "100101"},
    {"scr_allow_thompson", "101000"},    {"scr_allow_greasegun", "101000"},
    {"scr_allow_g43", "100101"},         {"scr_allow_svt40", "100101"},
    {"scr_allow_pps42", "101000"},       {"scr_allow_enfieldsniper", "100011"},
    {"scr_allow_shotgun", "101000"},
};

const QStringList kAssaults2 = {"scr_allow_greasegun", "scr_allow_thompson", "scr_allow_bar",
                                "scr_allow_mp40",      "scr_allow_mp44",     "scr_allow_sten",
                                "scr_allow_bren",      "scr_allow_pps42",    "scr_allow_ppsh"};
const QStringList kRifles2 = {"scr_allow_m1carbine", "scr_allow_m1garand", "scr_allow_kar98k",
                              "scr_allow_g43",       "scr_allow_enfield",  "scr_allow_nagant",
                              "scr_allow_svt40"};
const QStringList kSnipers2 = {"scr_allow_springfield", "scr_allow_kar98ksniper", "scr_allow_enfieldsniper",
                               "scr_allow_nagantsniper"};

const char* const kTypeTimers2[] = {"tmrAllWeapons", "tmrNoWeapons",  "tmrAssaultOnly",
                                    "tmrRifleOnly",  "tmrSniperOnly", "tmrRifleSniper"};

QList<ExpectedPreset> expectedPresets2() {
    return expectedPresets(kTypeSteps2, kTypeTimers2, kAssaults2, kRifles2, kSnipers2, kSnipers2);
}
struct Fixture : WeaponDialogFixture<frmDialogCoD2> {
    explicit Fixture(bool connect = true) : WeaponDialogFixture(connect, QStringLiteral("cod2")) {}

    // Brings the page of a control to the front, the weapon tab too, as the
    // admin does first.
    void bringUp(QWidget* control) {
        for (QTabWidget* tabs : dialog->findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(control)) tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
    }
    void clickBox(const char* name) {
        bringUp(box(name));
        // On its tick mark: the box spans the page, its caption does not.
        QTest::mouseClick(box(name), Qt::LeftButton, {}, QPoint(6, box(name)->height() / 2));
    }

    // Every listing answered; the first in two datagrams, the sv_ one late
    // when asked.
    void answerEveryListing(int svDelayMs = 0) {
        const QByteArray scr = listing("scr");
        f.server.on("dvarlist scr", QList<FakeGameServer::Reply>{{scr.left(400), 10}, {scr.mid(400), 120}});
        // A delay under 0: the server never answers it.
        f.server.on("dvarlist sv_", svDelayMs < 0
                                        ? QList<FakeGameServer::Reply>{}
                                        : QList<FakeGameServer::Reply>{{listing("sv_"), svDelayMs}});
        f.server.on("dvarlist voice", listing("voice"));
        f.server.on("dvarlist g_", listing("g_"));
    }
};

} // namespace

class tst_frmDialogCoD2 : public QObject {
    Q_OBJECT
private slots:
    void opensWithItsPagesAndStartTexts();
    void sendTableIsTheGoldenOne();
    void enfieldScopeIsABoxOfItsOwn();
    void announcedSwitchSaysFirst();
    void applySendsTheChangesPaced_data();
    void applySendsTheChangesPaced();
    void retrievalReadsFourListings_data();
    void retrievalReadsFourListings();
    void iwListFrameIsReadWhole();
    void retrievalCases_data();
    void retrievalCases();
    void presetListsAreTheTableOnes();
    void typePresetRunsEvery800Ms();
    void sniperRiflesOffRunsOneCommandASecond();
    void sniperOnlyLeavesTheBoxesAsSent();
    void autoRetrievalOnAnOrdinaryWindow();
    void adminControlWindow();
    void refusedPresetIsNotStarted_data();
    void refusedPresetIsNotStarted();
    void saveAndLoadUseItsSection();
};

void tst_frmDialogCoD2::opensWithItsPagesAndStartTexts() {
    Fixture t(false);
    QCOMPARE(t.f.window->Tag, Games::kNotConnected);
    t.f.home.write("Profiles/Test/Preferences.ini", "[Dialogs]\r\nRetrieveWhenDialog=1\r\n");
    t.open();
    QCOMPARE(t.dialog->windowTitle(), QString("Call of Duty 2"));
    QCOMPARE(t.dialog->lblWindowTitle->text(), QString("Settings"));
    QVERIFY(!t.dialog->Retrieving());
    QCOMPARE(t.shown("txtTimeOut"), QString("240"));
    QCOMPARE(t.shown("txtZombieTime"), QString("2"));
    for (const Box& b : kBoxes) {
        const QString label = QStringLiteral("lbl") + QString::fromLatin1(b.control).mid(3);
        QVERIFY2(t.dialog->findChild<QLabel*>(label), qPrintable(label));
        QCOMPARE(t.dialog->findChild<QLabel*>(label)->text(), QString::fromLatin1(b.label));
    }
    QStringList pages;
    for (int i = 0; i < t.dialog->tc1->count(); ++i)
        pages << t.dialog->tc1->tabText(i) + "=" + t.dialog->tc1->widget(i)->objectName();
    QCOMPARE(pages, QStringList({"General=TabControlPage1", "Weapons=TabControlPage2",
                                 "Voice Chat=TabControlPage3", "Client Settings=TabControlPage4"}));
    QTabWidget* weapons = t.dialog->Tabs("tcWeapons");
    QStringList sides;
    for (int i = 0; i < weapons->count(); ++i)
        sides << weapons->tabText(i) + "=" + weapons->widget(i)->objectName();
    QCOMPARE(sides,
             QStringList({"American=TabControlPage5", "German=TabControlPage6", "British=TabControlPage7",
                          "Russian=TabControlPage8", "Other=TabControlPage9", "All Sides=TabControlPage10"}));
    const struct {
        const char* control;
        const char* page;
        const char* caption;
    } placed[] = {
        {"ckFreeSpectate", "TabControlPage1", "Free spectate"},
        {"ckGrease", "TabControlPage5", "Grease Gun"},
        {"ckG43", "TabControlPage6", "Gewehr 43"},
        {"ckEnfieldSniper", "TabControlPage7", "Enfield Scope"},
        {"ckPPS42", "TabControlPage8", "PPS42"},
        {"ckShotgun", "TabControlPage10", "M1897 Trench Gun"},
        {"ckVoiceLocalEcho", "TabControlPage3", "Local echo"},
        {"ckDisableClientConsole", "TabControlPage4", "Disable clientconsole"},
        {"ckAntiLag", "TabControlPage4", "Anti lag"},
    };
    for (const auto& p : placed) {
        QVERIFY2(t.dialog->Page(p.page)->isAncestorOf(t.c(p.control)), p.control);
        QCOMPARE(t.box(p.control)->text(), QString::fromLatin1(p.caption));
    }
    QSlider* quality = t.dialog->ControlAs<QSlider>("slrVoiceChatQuality");
    QVERIFY(t.dialog->Page("TabControlPage3")->isAncestorOf(quality));
    QCOMPARE(quality->minimum(), 0);
    QCOMPARE(quality->maximum(), 9);
    QCOMPARE(t.dialog->findChild<QLabel*>("lblVoiceChatQuality")->text(), QString("Quality:"));
    QCOMPARE(t.dialog->findChild<QLabel*>("lblFriendlyFire")->text(), QString("Friendly Fire:"));
    for (const Choice& o : kChoices)
        QCOMPARE(t.dialog->Options(o.control).value(o.index)->text(), QString::fromLatin1(o.caption));
    QCOMPARE(t.dialog->pbGetServerInfo->maximum(), 7);

    // The presets: the type presets beside the weapon tabs, the class
    // switches on "Other".
    QWidget* other = t.dialog->Page("TabControlPage9");
    for (const ExpectedPreset& p : expectedPresets2()) {
        QPushButton* b = t.button(p.button.toLatin1());
        QVERIFY2(b, qPrintable(p.button));
        QCOMPARE(b->text(), p.caption);
        QCOMPARE(other->isAncestorOf(b), p.bar != "pbWeaponType");
        QVERIFY(t.dialog->Page("TabControlPage2")->isAncestorOf(b));
        QTimer* timer = t.dialog->PresetTimer(p.timer);
        QVERIFY2(timer, qPrintable(p.timer));
        QCOMPARE(timer->interval(), p.bar == "pbWeaponType" ? 800 : 1000);
        QVERIFY(!timer->isActive());
        QCOMPARE(t.bar(p.bar.toLatin1())->value(), 0);
        QCOMPARE(t.bar(p.bar.toLatin1())->maximum(), int(p.commands.size()));
    }
    for (const char* label : {"lblAssaults", "lblRifles", "lblSniperRifles"})
        QVERIFY2(other->findChild<QLabel*>(label), label);
    QCOMPARE(t.dialog->findChild<QLabel*>("lblSniperRifles")->text(), QString("Sniper Rifles"));
    t.f.settle();
    QVERIFY(t.f.server.received().isEmpty());
}

void tst_frmDialogCoD2::sendTableIsTheGoldenOne() {
    const Descriptor& table = frmDialogCoD2::Table();
    CheckSendTable(
        table, {.switches = kSwitches, .boxes = kBoxes, .choices = kChoices, .slider = "slrVoiceChatQuality"},
        QStringLiteral("cod2"));
    int keys = 0;
    for (const Setting& s : table.settings)
        keys += s.key ? 1 : 0;
    QCOMPARE(keys, 41);
    // Cases as an admin reads them.
    auto command = [&](const char* key, const ControlValue& value) {
        const std::optional<Command> c = BuildCommand(*FindSetting(table, QLatin1String(key)), value, "cod2");
        return c ? c->text + (c->route == Route::SendFunction ? " | " + c->announcement : QString())
                 : "nothing";
    };
    QCOMPARE(command("scr_friendlyfire", {.text = {}, .number = 3}),
             QString("scr_friendlyfire 3 | Friendlyfire set to SHARED"));
    QCOMPARE(command("scr_spectatefree", {.text = {}, .number = 1}),
             QString("scr_spectatefree 1 | Free Spectate set to ON"));
    QCOMPARE(command("sv_voice", {.text = {}, .number = 0}), QString("sv_voice 0 | Voice Chat DISABLE"));
    QCOMPARE(command("voice_localEcho", {.text = {}, .number = 1}),
             QString("voice_localEcho 1 | Voice Local Echo set to ON"));
    QCOMPARE(command("sv_disableClientConsole", {.text = {}, .number = 1}),
             QString("sv_disableClientConsole 1 | Disable Client Console set to ON"));
    QCOMPARE(command("sv_voicequality", {.text = {}, .number = 7}), QString("sv_voicequality 7"));
    QCOMPARE(command("sv_timeout", {.text = "300", .number = -1}), QString("sv_timeout \"300\""));
    QCOMPARE(command("sv_timeout", {.text = "", .number = -1}), QString("sv_timeout \"\""));
    QCOMPARE(command("scr_allow_enfieldsniper", {.text = {}, .number = 1}),
             QString("scr_allow_enfieldsniper 1"));
    QCOMPARE(command("scr_allow_enfieldsniper", {.text = {}, .number = 2}), QString("nothing"));
    QCOMPARE(command("scr_friendlyfire", {.text = {}, .number = -1}), QString("nothing"));
    QVERIFY(!FindSetting(table, "sv_voiceQuality"));
    QVERIFY(!FindSetting(table, "voice_deadchat"));
    QVERIFY(!FindSetting(table, "setfriendlyfire"));
    // No box shows another's variable.
    for (const Setting& s : table.settings)
        QVERIFY2(!s.twin, s.control);
}

void tst_frmDialogCoD2::enfieldScopeIsABoxOfItsOwn() {
    Fixture t;
    t.open();
    t.clickBox("ckEnfieldSniper");
    QVERIFY(t.box("ckEnfieldSniper")->isChecked());
    QVERIFY(!t.box("ckSpringfield")->isChecked());
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{"scr_allow_enfieldsniper"});
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->cmdApply->isEnabled(); }, 1000));
    QVERIFY(t.applyStepped());
    QVERIFY(t.dialog->isEnabled());
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{"scr_allow_enfieldsniper 1"});
    QVERIFY(!t.box("ckSpringfield")->isChecked());
}

void tst_frmDialogCoD2::announcedSwitchSaysFirst() {
    Fixture t;
    t.f.setPreference("Messages", "IngameMess", "0");
    t.open();
    t.show("ckAntiLag", "1");
    t.clickBox("ckAntiLag");
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{"g_antilag"});
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->cmdApply->isEnabled(); }, 1000));
    applySaysFirst(t, "Say \"^7CoD VN 13 ^4||^7 Anti Lag set to OFF by ^4Admin\"", "g_antilag 0");
}

void tst_frmDialogCoD2::applySendsTheChangesPaced_data() {
    QTest::addColumn<QStringList>("changes"); // controls the admin changes, in order
    QTest::addColumn<QList<QByteArray>>("expected");
    QTest::addColumn<bool>("realTime"); // false: the run and its spacing on the stepped clock
    // The keyboard moves the slider as the mouse does; a paste changes a
    // time box as typing does.
    QTest::newRow("slider by key, pasted time, a weapon")
        << QStringList{"slrVoiceChatQuality", "txtTimeOut", "ckShotgun"}
        << QList<QByteArray>{"sv_voicequality 1", "sv_timeout \"7\"", "scr_allow_shotgun 1"} << true;
    QTest::newRow("each key once, in the order first changed")
        << QStringList{"ckVoiceLocalEcho", "txtZombieTime", "ckVoiceLocalEcho", "ckFragNade"}
        << QList<QByteArray>{"voice_localEcho 0", "sv_zombietime \"7\"", "scr_allow_fraggrenades 1"} << false;
}

void tst_frmDialogCoD2::applySendsTheChangesPaced() {
    QFETCH(QStringList, changes);
    QFETCH(QList<QByteArray>, expected);
    QFETCH(bool, realTime);
    Fixture t;
    t.open();
    for (const QString& name : changes) {
        QWidget* w = t.dialog->Control(name);
        t.bringUp(w);
        if (qobject_cast<QSlider*>(w)) {
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Right);
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            QApplication::clipboard()->setText("7");
            e->setFocus();
            e->selectAll();
            QTest::keySequence(e, QKeySequence::Paste);
            QCOMPARE(e->text(), QString("7"));
        } else {
            t.clickBox(qPrintable(name));
        }
    }
    QCOMPARE(t.dialog->lstCommandExecuter.Count(), int(expected.size()));
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->cmdApply->isEnabled(); }, 1000));
    // The first row proves the pace on the real clock; the other runs on
    // the stepped one and reads the same spacing there.
    if (realTime) {
        QVERIFY(t.applyAndWait());
    } else {
        QVERIFY(t.applyStepped());
        QVERIFY(t.dialog->isEnabled() && !t.dialog->Sending());
    }
    QVERIFY(t.f.server.waitForDatagrams(int(expected.size()), 5000));
    QCOMPARE(t.f.server.commands(), expected);
    const QList<qint64> at = t.f.server.arrivals();
    for (int i = 1; i < at.size(); ++i) {
        const qint64 gap = at[i] - at[i - 1];
        QVERIFY2(gap >= 540 && gap < 1500, qPrintable(QString::number(gap)));
    }
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    QVERIFY(!t.dialog->cmdApply->isEnabled());
}

void tst_frmDialogCoD2::retrievalReadsFourListings_data() {
    QTest::addColumn<int>("svDelayMs");
    QTest::addColumn<bool>("realTime"); // false: the run and its pace on the stepped clock
    QTest::newRow("every listing in time") << 0 << true;
    // The server drops the sv_ listing (and the question asked once more):
    // the five sv_ controls stay and are named.
    QTest::newRow("the sv_ listing never answered") << -1 << false;
}

void tst_frmDialogCoD2::retrievalReadsFourListings() {
    QFETCH(int, svDelayMs);
    QFETCH(bool, realTime);
    Fixture t;
    // The first row proves the pace on the real clock; the other runs on
    // the stepped one, the late listing as late in ticks, and reads the
    // same pace there.
    if (!realTime) t.f.stepWaits();
    t.answerEveryListing(svDelayMs);
    t.open();
    // Every control shows something else first.
    for (const Listed& l : kListed)
        t.showOtherThan(l.control, l.value);
    t.dialog->QueueSettingChange("scr_killcam");
    t.f.window->txtConsole->setPlainText("before");
    QList<int> progress;
    connect(t.dialog->pbGetServerInfo, &QProgressBar::valueChanged, [&](int v) { progress << v; });
    const qint64 started = t.f.server.now();
    QTest::mouseClick(t.dialog->cmdGetServerInfo, Qt::LeftButton);
    QVERIFY(t.dialog->Retrieving());
    QVERIFY(t.dialog->pbGetServerInfo->isVisible());
    QVERIFY(!t.dialog->isEnabled());
    if (!realTime) t.stepRetrieval();
    QVERIFY(t.waitRetrieved());

    if (svDelayMs < 0) {
        // A listing is a question: asked once more after the silence.
        QList<QByteArray> twice = kRetrievalCommands;
        twice.insert(2, "dvarlist sv_");
        QCOMPARE(t.f.server.commands(), twice);
    } else {
        QCOMPARE(t.f.server.commands(), kRetrievalCommands);
        const QList<qint64> arrived = t.f.server.arrivals();
        for (int i = 0; i < arrived.size(); ++i) {
            const qint64 at = arrived[i] - started;
            QVERIFY2(at >= i * 900 && at < i * 1000 + 1500, qPrintable(QString::number(at)));
        }
    }
    QStringList late;
    for (const Listed& l : kListed) {
        const QString shown = t.shown(l.control);
        if (svDelayMs < 0 && QLatin1String(l.listing) == "sv_") {
            QVERIFY2(shown != QLatin1String(l.value), l.control);
            late << QLatin1String(l.name);
        } else {
            QCOMPARE(QString(l.control) + '=' + shown, QString(l.control) + '=' + QLatin1String(l.value));
        }
    }
    QCOMPARE(t.dialog->NotRead(), late);
    QCOMPARE(progress, QList<int>({1, 2, 3, 4, 5, 6, 7, 0}));
    QVERIFY(!t.dialog->pbGetServerInfo->isVisible());
    QVERIFY(!t.dialog->lblGetServerInfo->isVisible());
    QVERIFY(t.dialog->cmdOK->isVisible());
    QVERIFY(t.dialog->isEnabled());
    // The console keeps what it showed: the retrieval reads on its own channel.
    QCOMPARE(t.f.window->txtConsole->toPlainText(), QString("before"));
    // The buffer still holds what came, the listings' ends among it.
    if (svDelayMs == 0) {
        const QString buffer = t.replies();
        QCOMPARE(buffer.count(" total dvars"), 4);
        QVERIFY(buffer.indexOf("scr_allow_smokegrenades") < buffer.indexOf("sv_voiceQuality"));
        QVERIFY(buffer.indexOf("voice_localEcho") < buffer.indexOf("g_antilag"));
    }
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{"scr_killcam"});
    QVERIFY(t.dialog->cmdApply->isEnabled() ||
            QTest::qWaitFor([&] { return t.dialog->cmdApply->isEnabled(); }));
}

void tst_frmDialogCoD2::iwListFrameIsReadWhole() {
    Fixture t;
    // The scr listing in three datagrams, the first cut inside a row.
    const QByteArray scr = iwListing("scr");
    const qsizetype cut = scr.indexOf("scr_killcam") + 6;
    const qsizetype second = scr.indexOf('\n', scr.size() / 2) + 1;
    QVERIFY(cut > 0 && second > cut);
    t.f.server.on("dvarlist scr", QList<FakeGameServer::Reply>{{scr.left(cut), 10},
                                                               {scr.mid(cut, second - cut), 60},
                                                               {scr.mid(second), 120}});
    for (const char* prefix : {"sv_", "voice", "g_"})
        t.f.server.on(QByteArray("dvarlist ") + prefix, iwListing(prefix));
    t.f.server.on("sv_voiceQuality",
                  "\"sv_voiceQuality\" is:\"6^7\" default:\"3^7\"\n  Domain is any integer from 0 to 9\n");
    t.open();
    for (const Listed& l : kListed)
        t.showOtherThan(l.control, l.value);
    QVERIFY(t.retrieveStepped());
    QCOMPARE(t.f.server.commands(), kRetrievalCommands);
    for (const Listed& l : kListed)
        QCOMPARE(QString(l.control) + '=' + t.shown(l.control),
                 QString(l.control) + '=' + QLatin1String(l.value));
    QVERIFY2(t.dialog->NotRead().isEmpty(), qPrintable(t.dialog->NotRead().join(", ")));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    // A query on the dialog's channel: the value line, then the domain.
    t.dialog->Replies()->Clear();
    QCOMPARE(t.dialog->Replies()->Send("sv_voiceQuality"), ServerConnection::Sent::Yes);
    QVERIFY(t.f.settle());
    QCOMPARE(ParseQueryReply(t.replies(), "sv_voiceQuality").value_or("none"), QString("6"));
}

void tst_frmDialogCoD2::retrievalCases_data() {
    QTest::addColumn<QStringList>("before"); // control=value shown first
    QTest::addColumn<QStringList>("feed");   // step|text the buffer gets before that step
    QTest::addColumn<QStringList>("expect"); // control=value shown at the end
    QTest::addColumn<QStringList>("named");  // names the end says it could not read
    QTest::addColumn<QStringList>("notNamed");
    QTest::newRow("sv_voice before sv_voiceQuality")
        << QStringList{"ckVoiceChatEnable=0", "slrVoiceChatQuality=2"}
        << QStringList{"2|        sv_voice \"1\"\r\nS       sv_voiceQuality \"5\"\r\n"}
        << QStringList{"ckVoiceChatEnable=1", "slrVoiceChatQuality=5"} << QStringList{}
        << QStringList{"sv_voice", "sv_voiceQuality"};
    QTest::newRow("sv_voiceQuality before sv_voice")
        << QStringList{"ckVoiceChatEnable=0", "slrVoiceChatQuality=2"}
        << QStringList{"2|S       sv_voiceQuality \"5\"\r\n        sv_voice \"1\"\r\n"}
        << QStringList{"ckVoiceChatEnable=1", "slrVoiceChatQuality=5"} << QStringList{}
        << QStringList{"sv_voice", "sv_voiceQuality"};
    // The servers ignore a name's case and list it as it was first set.
    QTest::newRow("the quality in lower case is read")
        << QStringList{"slrVoiceChatQuality=2"} << QStringList{"2|sv_voicequality \"6\"\r\n"}
        << QStringList{"slrVoiceChatQuality=6"} << QStringList{} << QStringList{"sv_voiceQuality"};
    QTest::newRow("a quality beyond the slider")
        << QStringList{"slrVoiceChatQuality=2"} << QStringList{"2|sv_voiceQuality \"12\"\r\n"}
        << QStringList{"slrVoiceChatQuality=2"} << QStringList{"sv_voiceQuality"} << QStringList{};
    QTest::newRow("friendly fire 2 is Reflect")
        << QStringList{"optFriendlyFire=0"} << QStringList{"0|scr_friendlyfire \"2\"\r\n"}
        << QStringList{"optFriendlyFire=2"} << QStringList{} << QStringList{"scr_friendlyfire"};
    QTest::newRow("friendly fire 4 is no option")
        << QStringList{"optFriendlyFire=1"} << QStringList{"0|scr_friendlyfire \"4\"\r\n"}
        << QStringList{"optFriendlyFire=1"} << QStringList{"scr_friendlyfire"} << QStringList{};
    QTest::newRow("friendly fire x is no number")
        << QStringList{"optFriendlyFire=1"} << QStringList{"0|scr_friendlyfire \"x\"\r\n"}
        << QStringList{"optFriendlyFire=1"} << QStringList{"scr_friendlyfire"} << QStringList{};
    QTest::newRow("enfield before enfieldsniper")
        << QStringList{"ckEnfield=0", "ckEnfieldSniper=1"}
        << QStringList{"0|scr_allow_enfield \"1\"\r\nscr_allow_enfieldsniper \"0\"\r\n"}
        << QStringList{"ckEnfield=1", "ckEnfieldSniper=0"} << QStringList{}
        << QStringList{"scr_allow_enfield", "scr_allow_enfieldsniper"};
    QTest::newRow("enfieldsniper before enfield")
        << QStringList{"ckEnfield=0", "ckEnfieldSniper=1"}
        << QStringList{"0|scr_allow_enfieldsniper \"0\"\r\nscr_allow_enfield \"1\"\r\n"}
        << QStringList{"ckEnfield=1", "ckEnfieldSniper=0"} << QStringList{}
        << QStringList{"scr_allow_enfield", "scr_allow_enfieldsniper"};
    // Step 3 has read the sv_ names before their listing came; no later
    // step reads them.
    QTest::newRow("the sv_ listing after step 3")
        << QStringList{"ckVoiceChatEnable=0", "slrVoiceChatQuality=2",    "txtTimeOut=240",
                       "txtZombieTime=2",     "ckDisableClientConsole=0", "ckVoiceGlobal=0"}
        << QStringList{"4|sv_voice \"1\"\r\nsv_voiceQuality \"8\"\r\nsv_timeout \"90\"\r\n"
                       "sv_zombietime \"5\"\r\nsv_disableClientConsole \"1\"\r\n",
                       "5|voice_global \"1\"\r\n"}
        << QStringList{"ckVoiceChatEnable=0", "slrVoiceChatQuality=2",    "txtTimeOut=240",
                       "txtZombieTime=2",     "ckDisableClientConsole=0", "ckVoiceGlobal=1"}
        << QStringList{"sv_voice", "sv_voiceQuality", "sv_timeout", "sv_zombietime",
                       "sv_disableClientConsole"}
        << QStringList{"voice_global"};
    QTest::newRow("a buffer that begins with a listed name")
        << QStringList{"ckKillcam=0"} << QStringList{"0|scr_killcam \"1\"\r\n"} << QStringList{"ckKillcam=1"}
        << QStringList{} << QStringList{"scr_killcam"};
    QTest::newRow("an empty buffer changes nothing")
        << QStringList{"ckKillcam=1", "txtTimeOut=240", "slrVoiceChatQuality=3", "optFriendlyFire=2"}
        << QStringList{}
        << QStringList{"ckKillcam=1", "txtTimeOut=240", "slrVoiceChatQuality=3", "optFriendlyFire=2"}
        << QStringList{"scr_killcam", "sv_timeout", "sv_voiceQuality", "scr_friendlyfire", "g_antilag"}
        << QStringList{};
}

void tst_frmDialogCoD2::retrievalCases() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, feed);
    QFETCH(QStringList, expect);
    QFETCH(QStringList, named);
    QFETCH(QStringList, notNamed);
    Fixture t;
    t.open();
    for (const QString& b : before)
        t.show(b.section('=', 0, 0), b.section('=', 1));
    // What the server "sent" in answer to the start goes in with step 1.
    QStringList shifted;
    for (const QString& item : feed)
        shifted << (item.startsWith("0|") ? "1|" + item.mid(2) : item);
    t.runSteps(shifted);
    QVERIFY(!t.dialog->Retrieving());
    QCOMPARE(t.dialog->pbGetServerInfo->value(), 0);
    for (const QString& e : expect)
        QCOMPARE(e.section('=', 0, 0) + "=" + t.shown(qPrintable(e.section('=', 0, 0))), e);
    const QStringList notRead = t.dialog->NotRead();
    for (const QString& n : named)
        QVERIFY2(notRead.contains(n), qPrintable(n));
    for (const QString& n : notNamed)
        QVERIFY2(!notRead.contains(n), qPrintable(n));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    QVERIFY(t.dialog->isEnabled());
}

void tst_frmDialogCoD2::presetListsAreTheTableOnes() {
    const QList<ExpectedPreset> expected = expectedPresets2();
    QCOMPARE(int(frmDialogCoD2::Table().presets.size()), 12);
    for (const ExpectedPreset& e : expected) {
        const Preset* p = presetOf<frmDialogCoD2>(e.button);
        QVERIFY2(p, qPrintable(e.button));
        QCOMPARE(QLatin1String(p->timer), e.timer);
        QCOMPARE(QLatin1String(p->bar), e.bar);
        QCOMPARE(p->interval, e.bar == "pbWeaponType" ? 800 : 1000);
        PresetRun run(*p);
        QStringList sent;
        while (!run.Finished())
            sent << run.Tick();
        QCOMPARE(sent, e.commands);
        for (const QString& c : sent)
            QVERIFY2(!c.contains("grenades"), qPrintable(c));
    }
    // As an admin reads the type presets: the steps that allow.
    auto allowed = [](const char* button) {
        PresetRun run(*presetOf<frmDialogCoD2>(button));
        QList<int> steps;
        for (int step = 1; !run.Finished(); ++step)
            if (run.Tick().endsWith(" 1")) steps << step;
        return steps;
    };
    QList<int> all;
    for (int i = 1; i <= 21; ++i)
        all << i;
    QCOMPARE(allowed("cmdAllWeapons"), all);
    QCOMPARE(allowed("cmdNoWeapons"), QList<int>{});
    QCOMPARE(allowed("cmdAssaultOnly"), QList<int>({4, 5, 7, 9, 11, 12, 15, 16, 19, 21}));
    QCOMPARE(allowed("cmdRifleOnly"), QList<int>({3, 8, 10, 13, 14, 17, 18}));
    QCOMPARE(allowed("cmdSniperOnly"), QList<int>({1, 2, 6, 20}));
    QCOMPARE(allowed("cmdRifleSniper"), QList<int>({1, 2, 3, 6, 8, 10, 13, 14, 17, 18, 20}));
    PresetRun first(*presetOf<frmDialogCoD2>("cmdAllWeapons"));
    QCOMPARE(first.Tick(), QString("scr_allow_springfield 1"));
    QCOMPARE(PresetRun(*presetOf<frmDialogCoD2>("cmdAssaultsOn")).Count(), 9);
    QCOMPARE(PresetRun(*presetOf<frmDialogCoD2>("cmdRiflesOff")).Count(), 7);
    QCOMPARE(PresetRun(*presetOf<frmDialogCoD2>("cmdSnipersOff")).Count(), 4);
}

void tst_frmDialogCoD2::typePresetRunsEvery800Ms() {
    Fixture t;
    t.open();
    t.dialog->tc1->setCurrentIndex(1);
    const qint64 pressed = t.f.server.elapsed();
    QTest::mouseClick(t.button("cmdNoWeapons"), Qt::LeftButton);
    QVERIFY(t.dialog->PresetTimer("tmrNoWeapons")->isActive());
    QVERIFY(t.presetsDisabled());
    QVERIFY(t.f.server.waitForDatagrams(3, 6000));
    QTest::mouseClick(t.dialog->cmdCancel, Qt::LeftButton);
    QCOMPARE(
        t.f.server.commands().mid(0, 3),
        QList<QByteArray>({"scr_allow_springfield 0", "scr_allow_kar98ksniper 0", "scr_allow_kar98k 0"}));
    checkPaced(t.f.server, pressed, 3, 720, 2000);
    if (QTest::currentTestFailed()) return;
    const int sent = int(t.f.server.received().size());
    QTest::qWait(1800);
    QCOMPARE(int(t.f.server.received().size()), sent);
    QVERIFY(sent <= 4);
    QVERIFY(!t.dialog->isVisible());
    QVERIFY(!t.dialog->PresetRunning());
    // The queue is as it was.
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

void tst_frmDialogCoD2::sniperRiflesOffRunsOneCommandASecond() {
    Fixture t;
    t.open();
    for (const char* box : {"ckSpringfield", "ckEnfieldSniper"})
        t.show(box, "1");
    QList<int> bar;
    connect(t.bar("pbSniperRifles"), &QProgressBar::valueChanged, [&](int v) { bar << v; });
    // Stepped: the real pace of a preset run is typePresetRunsEvery800Ms's;
    // this one reads its spacing on the stepped clock.
    t.f.stepWaits();
    const qint64 pressed = t.f.server.now();
    QTest::mouseClick(t.button("cmdSnipersOff"), Qt::LeftButton);
    t.stepPreset("tmrSniperRiflesOff");
    QVERIFY(t.f.server.waitForDatagrams(4, 9000));
    QCOMPARE(t.f.server.commands(),
             QList<QByteArray>({"scr_allow_springfield 0", "scr_allow_kar98ksniper 0",
                                "scr_allow_enfieldsniper 0", "scr_allow_nagantsniper 0"}));
    checkPaced(t.f.server, pressed, 4, 900, 2500);
    if (QTest::currentTestFailed()) return;
    QVERIFY(QTest::qWaitFor([&] { return !t.dialog->PresetRunning(); }, 2000));
    QCOMPARE(bar, QList<int>({1, 2, 3, 4, 0}));
    QCOMPARE(t.bar("pbSniperRifles")->value(), 0);
    QVERIFY(t.presetsEnabled());
    // The boxes show what was sent; nothing queued.
    QVERIFY(!t.box("ckSpringfield")->isChecked() && !t.box("ckEnfieldSniper")->isChecked());
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

void tst_frmDialogCoD2::sniperOnlyLeavesTheBoxesAsSent() {
    // Every class weapon ticked first: "Sniper only" unticks 17 and leaves
    // the four scoped rifles ticked, as it told the server; nothing queues.
    Fixture t;
    t.open();
    QStringList weapons;
    for (const Setting& row : frmDialogCoD2::Table().settings)
        if (row.key && QByteArray(row.key).startsWith("scr_allow_") &&
            !QByteArray(row.key).endsWith("grenades"))
            weapons << QLatin1String(row.control);
    QCOMPARE(weapons.size(), 21);
    for (const QString& w : weapons)
        t.show(w, "1");
    t.f.stepWaits();
    QTest::mouseClick(t.button("cmdSniperOnly"), Qt::LeftButton);
    t.stepPreset("tmrSniperOnly");
    QVERIFY(QTest::qWaitFor([&] { return !t.dialog->PresetRunning(); }, 5000));
    t.f.settle();
    QCOMPARE(t.f.server.commands().size(), 21);
    const QStringList snipers = {"ckSpringfield", "ckSKar98K", "ckSNagant", "ckEnfieldSniper"};
    QStringList ticked, unticked;
    for (const QString& w : weapons)
        (t.box(qPrintable(w))->isChecked() ? ticked : unticked) << w;
    QCOMPARE(QSet<QString>(ticked.begin(), ticked.end()), QSet<QString>(snipers.begin(), snipers.end()));
    QCOMPARE(unticked.size(), 17);
    // Apply afterwards has nothing to send.
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    QVERIFY(!t.dialog->cmdApply->isEnabled());
    t.dialog->cmdApply_Click();
    t.f.settle();
    QCOMPARE(t.f.server.commands().size(), 21);
}

void tst_frmDialogCoD2::autoRetrievalOnAnOrdinaryWindow() {
    Fixture t;
    t.answerEveryListing();
    t.f.home.write("Profiles/Test/Preferences.ini", "[Dialogs]\r\nRetrieveWhenDialog=1\r\n");
    // Stepped from the start: the listing's late part waits for its tick.
    t.f.stepWaits();
    t.open();
    QVERIFY(t.dialog->Retrieving());
    QVERIFY(t.stepRetrieval());
    QCOMPARE(t.f.server.commands(), kRetrievalCommands);
    QCOMPARE(t.shown("txtTimeOut"), QString("300"));
    QCOMPARE(t.shown("slrVoiceChatQuality"), QString("5"));
}

void tst_frmDialogCoD2::adminControlWindow() {
    Fixture t(false);
    openOverAdminControlReadsNothing(t, "cod2");
    if (QTest::currentTestFailed()) return;
    // The presets stay enabled whatever the socket does.
    t.closeSocket();
    t.watch();
    QVERIFY(t.presetsEnabled());
    QVERIFY(!t.dialog->cmdApply->isEnabled());
    QVERIFY(!t.dialog->cmdGetServerInfo->isVisible());
    // Without Retrieve, the line says what the boxes hold.
    QCOMPARE(t.dialog->lblDialogState->text(),
             QString("Not read from the server: these are the dialog's starting values."));
    QVERIFY(t.dialog->lblDialogState->isVisible());
}

void tst_frmDialogCoD2::refusedPresetIsNotStarted_data() {
    QTest::addColumn<QStringList>("allowed"); // the Admin Control file's lines
    QTest::addColumn<QString>("box");         // empty: none, the run starts
    QTest::newRow("no scr_allow_ line")
        << QStringList{"setkillcam"}
        << "You do not have permission to execute this command: \r\n-scr_allow_springfield 1\r\n\r\n"
           "The preset was not started: 21 of its 21 commands are not allowed.";
    // The box names the first command refused, not the first of the run.
    QTest::newRow("one rifle allowed")
        << QStringList{"scr_allow_springfield"}
        << "You do not have permission to execute this command: \r\n-scr_allow_kar98ksniper 1\r\n\r\n"
           "The preset was not started: 20 of its 21 commands are not allowed.";
    QTest::newRow("every switch allowed") << QStringList{"scr_allow_"} << QString();
}

void tst_frmDialogCoD2::refusedPresetIsNotStarted() {
    QFETCH(QStringList, allowed);
    QFETCH(QString, box);
    PromptScript prompts;
    if (!box.isEmpty()) prompts.answer(Prompt::Answer::Ok);
    Fixture t(false);
    t.f.asAdminControl("secret", "none", allowed);
    t.f.window->lblProfile = "Test (LIMITED CONTROL)";
    t.f.connectSockets();
    t.open();
    t.f.stepWaits();
    QTest::mouseClick(t.button("cmdAllWeapons"), Qt::LeftButton);
    if (box.isEmpty()) {
        // Nothing to say: the run starts, and its first tick sends.
        QVERIFY(prompts.asked().isEmpty());
        QVERIFY(t.dialog->PresetRunning());
        t.stepPreset("tmrAllWeapons", 1);
        t.f.settle();
        QCOMPARE(t.f.server.commands(), QList<QByteArray>{"scr_allow_springfield 1"});
        t.dialog->reject();
        return;
    }
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, box);
    QCOMPARE(prompts.last().icon, Prompt::Icon::Critical);
    QVERIFY(!t.dialog->PresetRunning());
    QVERIFY(!t.dialog->PresetTimer("tmrAllWeapons")->isActive());
    QCOMPARE(t.bar("pbWeaponType")->value(), 0);
    QVERIFY(t.presetsEnabled());
    t.f.settle();
    QVERIFY(t.f.server.received().isEmpty());
    QCOMPARE(prompts.asked().size(), 1);
}

void tst_frmDialogCoD2::saveAndLoadUseItsSection() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Yes);
    Fixture t;
    t.open();
    QDir().mkpath(t.f.home.file("Profiles/Test/FormData"));
    t.show("optFriendlyFire", "2");
    t.show("slrVoiceChatQuality", "6");
    t.show("txtTimeOut", "180");
    t.show("ckEnfieldSniper", "1");
    t.dialog->mnuSave_Click();
    const QByteArray file = t.f.home.read("Profiles/Test/FormData/FormData.ini");
    QVERIFY(file.contains("[frmDialogCoD2]"));
    QVERIFY(file.contains("txtTimeOut=180"));

    t.open();
    QCOMPARE(t.shown("txtTimeOut"), QString("240"));
    t.dialog->mnuLoad_Click();
    QCOMPARE(t.shown("optFriendlyFire"), QString("2"));
    // Presets keep no slider position.
    QCOMPARE(t.shown("slrVoiceChatQuality"), QString("0"));
    QCOMPARE(t.shown("txtTimeOut"), QString("180"));
    QCOMPARE(t.shown("ckEnfieldSniper"), QString("1"));
    QCOMPARE(t.shown("ckSpringfield"), QString("0"));
}

QTEST_MAIN(tst_frmDialogCoD2)
#include "tst_frmDialogCoD2.moc"
