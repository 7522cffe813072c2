// The United Offensive settings dialog against the fake game server: its
// send table written out by hand, the Springfield twins, the five-step
// retrieval (one listing, two queries), the weapon presets with their
// four-step sniper switch, the frame over ordinary and Admin Control
// windows, and how the program opens and closes it. The pace is proved in
// real time by the full retrieval and one preset run; the other runs are
// stepped.
#include "GoldenSettings.h"
#include "PromptScript.h"
#include "WeaponDialogs.h"
#include "core/DialogRegistry.h"
#include "core/modINIFile.h"
#include "dialogs/settings/frmDialogCoDUO.h"
#include "platform/ribbon/RibbonBar.h"
#include "shell/frmMain.h"
#include "shell/frmTray.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSet>
#include <QTabWidget>
#include <QTimer>

using namespace ServerVariables;
using GoldenSettings::AnnouncedSwitch;
using GoldenSettings::ReadRow;
using GoldenSettings::SilentSwitch;

namespace {

// ---- What the server must receive, written out by hand ------------------------------

// An announced switch of the General page: box, key, listed name (nullptr:
// read by a query), ticked and cleared announcements.
const AnnouncedSwitch kAnnounced[] = {
    {"ckKillcam", "setkillcam", "scr_killcam", "Killcam set to ON", "Killcam set to OFF"},
    {"ckFreelook", "scr_freelook", "scr_freelook", "Free Look set to ON", "Free Look set to OFF"},
    {"ckEnemySpectate", "scr_spectateenemy", "scr_spectateenemy", "Enemy Spectate set to ON",
     "Enemy Spectate set to OFF"},
    {"ckTeamBalance", "scr_teambalance", "scr_teambalance", "Auto-TeamBalance set to ON",
     "Auto-TeamBalance set to OFF"},
    {"ckDrawFriend", "setdrawfriend", "scr_drawfriend", "Draw Friend (Team Icons) set to ON",
     "Draw Friend (Team Icons) set to OFF"},
    {"ckForceRespawn", "scr_forcerespawn", "scr_forcerespawn", "Force Respawn set to ON",
     "Force Respawn set to OFF"},
    {"ckDropHealth", "scr_drophealth", "scr_drophealth", "Drop health ENABLED", "Drop health DISABLED"},
    {"ckShellshock", "scr_shellshock", "scr_shellshock", "Shellshock ENABLED", "Shellshock DISABLED"},
    {"ckShowObituaries", "sv_obituary", nullptr, "Show Obituaries set to ON", "Show Obituaries set to OFF"},
    {"ckBattleRank", "scr_battlerank", "scr_battlerank", "Battle rank ENABLED", "Battle rank DISABLED"},
};

// A weapon or vehicle switch: box, page, key (the command's lead), listed name.
const SilentSwitch kSilent[] = {
    {"ckCarbine", "American", "scr_allow_m1carbine", "scr_allow_m1carbine"},
    {"ckGarant", "American", "scr_allow_m1garand", "scr_allow_m1garand"},
    {"ckSpringfield", "American", "scr_allow_springfield", "scr_allow_springfield"},
    {"ckThompson", "American", "scr_allow_thompson", "scr_allow_thompson"},
    {"ckBar", "American", "scr_allow_bar", "scr_allow_bar"},
    {"ckKar98K", "German", "scr_allow_kar98k", "scr_allow_kar98k"},
    {"ckSKar98K", "German", "scr_allow_kar98ksniper", "scr_allow_kar98ksniper"},
    {"ckMP40", "German", "scr_allow_mp40", "scr_allow_mp40"},
    {"ckMP44", "German", "scr_allow_mp44", "scr_allow_mp44"},
    {"ckGewehr43", "German", "scr_allow_gewehr43", "scr_allow_gewehr43"},
    {"ckMG34", "German", "scr_allow_mg34", "scr_allow_mg34"},
    {"ckEnfield", "British", "scr_allow_enfield", "scr_allow_enfield"},
    {"ckSten", "British", "scr_allow_sten", "scr_allow_sten"},
    {"ckBren", "British", "scr_allow_bren", "scr_allow_bren"},
    {"ckNagant", "Russian", "scr_allow_nagant", "scr_allow_nagant"},
    {"ckSNagant", "Russian", "scr_allow_nagantsniper", "scr_allow_nagantsniper"},
    {"ckPpsh", "Russian", "scr_allow_ppsh", "scr_allow_ppsh"},
    {"ckSVT40", "Russian", "scr_allow_svt40", "scr_allow_svt40"},
    {"ckDP28", "Russian", "scr_allow_dp28", "scr_allow_dp28"},
    {"ckFG42", "All Sides", "scr_allow_fg42", "scr_allow_fg42"},
    {"ckPantzerfaust", "All Sides", "scr_allow_panzerfaust", "scr_allow_panzerfaust"},
    {"ck30Cal", "All Sides", "scr_allow_MG30cal", "scr_allow_mg30cal"},
    {"ckPanzerschreck", "All Sides", "scr_allow_panzerschreck", "scr_allow_panzerschreck"},
    {"ckBazooka", "All Sides", "scr_allow_bazooka", "scr_allow_bazooka"},
    {"ckFlamethrower", "All Sides", "scr_allow_flamethrower", "scr_allow_flamethrower"},
    {"ckPistols", "All Sides", "scr_allow_pistols", "scr_allow_pistols"},
    {"ckGrenades", "All Sides", "scr_allow_grenades", "scr_allow_grenades"},
    {"ckSmokeGrenades", "All Sides", "scr_allow_smoke", "scr_allow_smoke"},
    {"ckSatchel", "All Sides", "scr_allow_satchel", "scr_allow_satchel"},
    {"ckArtillery", "All Sides", "scr_allow_artillery", "scr_allow_artillery"},
    {"ckUSJeep", "Vehicles", "scr_allow_willyjeep", "scr_allow_willyjeep"},
    {"ckRusJeep", "Vehicles", "scr_allow_gaz67b", "scr_allow_gaz67b"},
    {"ckGerCar", "Vehicles", "scr_allow_horch", "scr_allow_horch"},
    {"ckUSTank", "Vehicles", "scr_allow_sherman", "scr_allow_sherman"},
    {"ckRusTank", "Vehicles", "scr_allow_t34", "scr_allow_t34"},
    {"ckRusHTank", "Vehicles", "scr_allow_su152", "scr_allow_su152"},
    {"ckGerTank", "Vehicles", "scr_allow_panzeriv", "scr_allow_panzeriv"},
    {"ckGerHTank", "Vehicles", "scr_allow_elefant", "scr_allow_elefant"},
    {"ckFlak88", "Vehicles", "scr_allow_flak88", "scr_allow_flak88"},
};

// What the retrieval reads, in its order, written out: the name, the
// control it fills and the step that parses it.
const ReadRow kReadPairs[] = {
    {"scr_friendlyfire", "optFriendlyFire", 1},
    {"scr_killcam", "ckKillcam", 1},
    {"scr_freelook", "ckFreelook", 1},
    {"scr_spectateenemy", "ckEnemySpectate", 1},
    {"scr_teambalance", "ckTeamBalance", 1},
    {"scr_battlerank", "ckBattleRank", 1},
    {"scr_drawfriend", "ckDrawFriend", 1},
    {"scr_forcerespawn", "ckForceRespawn", 1},
    {"scr_drophealth", "ckDropHealth", 1},
    {"scr_shellshock", "ckShellshock", 1},
    {"scr_allow_m1carbine", "ckCarbine", 1},
    {"scr_allow_m1garand", "ckGarant", 1},
    {"scr_allow_springfield", "ckSpringfield", 1},
    {"scr_allow_thompson", "ckThompson", 1},
    {"scr_allow_bar", "ckBar", 1},
    {"scr_allow_kar98k", "ckKar98K", 1},
    {"scr_allow_gewehr43", "ckGewehr43", 1},
    {"scr_allow_kar98ksniper", "ckSKar98K", 1},
    {"scr_allow_mp40", "ckMP40", 1},
    {"scr_allow_mp44", "ckMP44", 1},
    {"scr_allow_mg34", "ckMG34", 1},
    {"scr_allow_enfield", "ckEnfield", 1},
    {"scr_allow_sten", "ckSten", 1},
    {"scr_allow_bren", "ckBren", 1},
    {"scr_allow_nagant", "ckNagant", 1},
    {"scr_allow_svt40", "ckSVT40", 1},
    {"scr_allow_nagantsniper", "ckSNagant", 1},
    {"scr_allow_ppsh", "ckPpsh", 1},
    {"scr_allow_dp28", "ckDP28", 1},
    {"scr_allow_fg42", "ckFG42", 1},
    {"scr_allow_mg30cal", "ck30Cal", 1},
    {"scr_allow_panzerfaust", "ckPantzerfaust", 1},
    {"scr_allow_panzerschreck", "ckPanzerschreck", 1},
    {"scr_allow_bazooka", "ckBazooka", 1},
    {"scr_allow_flamethrower", "ckFlamethrower", 1},
    {"scr_allow_pistols", "ckPistols", 1},
    {"scr_allow_grenades", "ckGrenades", 1},
    {"scr_allow_smoke", "ckSmokeGrenades", 1},
    {"scr_allow_satchel", "ckSatchel", 1},
    {"scr_allow_artillery", "ckArtillery", 1},
    {"scr_allow_willyjeep", "ckUSJeep", 1},
    {"scr_allow_gaz67b", "ckRusJeep", 1},
    {"scr_allow_horch", "ckGerCar", 1},
    {"scr_allow_sherman", "ckUSTank", 1},
    {"scr_allow_t34", "ckRusTank", 1},
    {"scr_allow_su152", "ckRusHTank", 1},
    {"scr_allow_panzeriv", "ckGerTank", 1},
    {"scr_allow_elefant", "ckGerHTank", 1},
    {"scr_allow_flak88", "ckFlak88", 1},
    {"sv_obituary", "ckShowObituaries", 3},
    {"g_inactivityspectator", "txtIdleSpectatorsKick", 5},
};

const char* const kFriendlyFireSay[] = {"Friendlyfire set to OFF", "Friendlyfire set to ON",
                                        "Friendlyfire set to REFLECT", "Friendlyfire set to SHARED"};

const QStringList kSnipersOffUO = {"scr_allow_springfield", "scr_allow_kar98ksniper",
                                   "scr_allow_enfieldsniper", "scr_allow_nagantsniper"};

// The listing the fake prints for a full retrieval: friendly fire "Share",
// the switches alternating from "0", and the two queried variables.
QList<QPair<QByteArray, QByteArray>> fullValues() {
    QList<QPair<QByteArray, QByteArray>> values{{"scr_friendlyfire", "3"}};
    int i = 0;
    for (const AnnouncedSwitch& g : kAnnounced)
        if (g.listed) values.append(qMakePair(QByteArray(g.listed), QByteArray(i++ % 2 ? "1" : "0")));
    for (const SilentSwitch& g : kSilent)
        values.append(qMakePair(QByteArray(g.listed), QByteArray(i++ % 2 ? "1" : "0")));
    return values;
}

const QByteArray kObituaryOff = "\"sv_obituary\" is:\"0^7\" default:\"1^7\"\n";
const QByteArray kIdle120 = "\"g_inactivityspectator\" is:\"120^7\" default:\"0^7\"\n";

void scriptServer(FakeGameServer& server) {
    const QByteArray text = listing(fullValues(), "cvars");
    server.on("cvarlist scr", QList<FakeGameServer::Reply>{{text.left(300), 10}, {text.mid(300), 150}});
    server.on("sv_obituary", kObituaryOff);
    server.on("g_inactivityspectator", kIdle120);
}

struct Fixture : WeaponDialogFixture<frmDialogCoDUO> {
    explicit Fixture(bool connect = true) : WeaponDialogFixture(connect, QStringLiteral("coduo")) {}
};

} // namespace

class tst_frmDialogCoDUO : public QObject {
    Q_OBJECT
private slots:
    void frameHasItsPagesAndControls();
    void sendTableIsTheGoldenOne();
    void springfieldTwinsMoveTogether();
    void idleTimeGoesOutUnquoted();
    void retrievalTableIsWrittenOut();
    void retrievalReadsAListingAndTwoQueries();
    void retrievalCases_data();
    void retrievalCases();
    void presetListsAreTheTableOnes();
    void riflesOffRunsOneCommandASecond();
    void okAsksInFixedEnglish();
    void adminControlWindow();
    void presetsOfTheDialogKeepTheIdleTimeAndTwins();
};

void tst_frmDialogCoDUO::frameHasItsPagesAndControls() {
    Fixture t;
    t.open();
    QCOMPARE(t.dialog->objectName(), QString("frmDialogCoDUO"));
    QCOMPARE(t.dialog->windowTitle(), QString("Call of Duty: United Offensive"));
    QCOMPARE(t.dialog->lblWindowTitle->text(), QString("Settings"));
    QStringList pages;
    for (int i = 0; i < t.dialog->tc1->count(); ++i)
        pages << t.dialog->tc1->tabText(i);
    QCOMPARE(pages, QStringList({"General", "Weapons", "Vehicles"}));
    QTabWidget* weapons = t.dialog->Tabs("tcWeapons");
    QStringList sides;
    for (int i = 0; i < weapons->count(); ++i)
        sides << weapons->tabText(i);
    QCOMPARE(sides, QStringList({"American", "German", "British", "Russian", "Other", "All Sides"}));
    for (const SilentSwitch& g : kSilent) {
        QWidget* page = QLatin1String(g.page) == "Vehicles" ? t.dialog->tc1->widget(2)
                                                            : weapons->widget(sides.indexOf(g.page));
        QVERIFY2(page->isAncestorOf(t.c(g.control)), g.control);
    }
    QVERIFY(weapons->widget(2)->isAncestorOf(t.c("ckEnfieldSniper")));
    QCOMPARE(t.box("ck30Cal")->text(), QString("M1919A6 .30 cal"));
    QCOMPARE(t.box("ckDrawFriend")->text(), QString("Team icons and Battle rank icons"));
    QCOMPARE(t.edit("txtIdleSpectatorsKick")->text(), QString("300"));
    for (const char* text : {"Friendly Fire:", "Idle spectators kick", "Seconds:",
                             "Idle spectators will be kicked after being idle for the entered seconds.",
                             "Jeeps/Cars", "Tanks", "Canons"}) {
        bool found = false;
        for (QLabel* l : t.dialog->findChildren<QLabel*>())
            found = found || l->text() == QLatin1String(text);
        QVERIFY2(found, text);
    }
    // "On" stands first; the options keep their indexes.
    QList<QRadioButton*> options = t.dialog->Options("optFriendlyFire");
    QCOMPARE(options.size(), 4);
    QCOMPARE(options[1]->text(), QString("On"));
    QVERIFY(options[1]->x() < options[0]->x());
    QVERIFY(options[0]->x() < options[2]->x() && options[2]->x() < options[3]->x());

    // The presets: the classes on "Other" from sniper rifles down to assaults.
    QWidget* other = weapons->widget(sides.indexOf("Other"));
    for (const ExpectedPreset& p : expectedPresets(kSnipersOffUO)) {
        QPushButton* b = t.button(p.button.toLatin1());
        QVERIFY2(b, qPrintable(p.button));
        QCOMPARE(b->text(), p.caption);
        QCOMPARE(other->isAncestorOf(b), p.bar != "pbWeaponType");
        QVERIFY(t.dialog->PresetTimer(p.timer));
        QCOMPARE(t.dialog->PresetTimer(p.timer)->interval(), 1000);
        QCOMPARE(t.bar(p.bar.toLatin1())->value(), 0);
    }
    QCOMPARE(t.bar("pbSniperRifles")->maximum(), 4);
    t.dialog->tc1->setCurrentIndex(1);
    weapons->setCurrentWidget(other);
    QCoreApplication::processEvents();
    QVERIFY(t.bar("pbSniperRifles")->mapTo(other, QPoint()).y() <
            t.bar("pbRifles")->mapTo(other, QPoint()).y());
    QVERIFY(t.bar("pbRifles")->mapTo(other, QPoint()).y() < t.bar("pbAssaults")->mapTo(other, QPoint()).y());
    QCOMPARE(t.dialog->pbGetServerInfo->maximum(), 5);
}

void tst_frmDialogCoDUO::sendTableIsTheGoldenOne() {
    const Descriptor& table = frmDialogCoDUO::Table();
    QCOMPARE(int(table.settings.size()) - 4, 52); // less the four headings
    QSet<QString> keys;
    for (const Setting& s : table.settings)
        if (s.key) keys.insert(QLatin1String(s.key));
    QCOMPARE(keys.size(), 51);

    auto check = [&](const char* key, const ControlValue& value, const QString& command, const char* say) {
        const Setting* row = FindSetting(table, QLatin1String(key));
        QVERIFY2(row, key);
        const std::optional<Command> c = BuildCommand(*row, value, "coduo");
        QVERIFY2(c, key);
        QCOMPARE(c->text, command);
        QCOMPARE(c->route == Route::SendFunction, say != nullptr);
        QCOMPARE(c->announcement, QString::fromLatin1(say ? say : ""));
    };
    QSet<QString> covered;
    for (int i = 0; i < 4; ++i)
        check("setfriendlyfire", {.text = {}, .number = i}, QString("setfriendlyfire %1").arg(i),
              kFriendlyFireSay[i]);
    covered << "setfriendlyfire";
    for (const AnnouncedSwitch& g : kAnnounced) {
        check(g.key, {.text = {}, .number = 1}, QString(g.key) + " 1", g.onSay);
        check(g.key, {.text = {}, .number = 0}, QString(g.key) + " 0", g.offSay);
        covered << g.key;
    }
    for (const SilentSwitch& g : kSilent) {
        check(g.key, {.text = {}, .number = 1}, QString(g.key) + " 1", nullptr);
        check(g.key, {.text = {}, .number = 0}, QString(g.key) + " 0", nullptr);
        covered << g.key;
    }
    check("g_inactivityspectator", {.text = "90", .number = -1}, "g_inactivityspectator 90", nullptr);
    check("g_inactivityspectator", {.text = "", .number = -1}, "g_inactivityspectator ", nullptr);
    covered << "g_inactivityspectator";
    QCOMPARE(covered, keys);
    // Cases as an admin reads them.
    check("setfriendlyfire", {.text = {}, .number = 2}, "setfriendlyfire 2", "Friendlyfire set to REFLECT");
    check("scr_shellshock", {.text = {}, .number = 0}, "scr_shellshock 0", "Shellshock DISABLED");
    check("scr_battlerank", {.text = {}, .number = 1}, "scr_battlerank 1", "Battle rank ENABLED");
    check("scr_allow_MG30cal", {.text = {}, .number = 1}, "scr_allow_MG30cal 1", nullptr);
    check("scr_allow_flak88", {.text = {}, .number = 0}, "scr_allow_flak88 0", nullptr);
    // Nothing for a grey box, no option, or a key in another case.
    QVERIFY(!BuildCommand(*FindSetting(table, "scr_allow_flak88"), {.text = {}, .number = 2}, "coduo"));
    QVERIFY(!BuildCommand(*FindSetting(table, "setfriendlyfire"), {.text = {}, .number = -1}, "coduo"));
    QVERIFY(!FindSetting(table, "scr_allow_mg30cal"));
    QVERIFY(!FindSetting(table, "SV_OBITUARY"));
}

void tst_frmDialogCoDUO::springfieldTwinsMoveTogether() {
    Fixture t;
    t.open();
    t.box("ckEnfieldSniper")->click();
    QVERIFY(t.box("ckSpringfield")->isChecked());
    t.box("ckSpringfield")->click();
    QVERIFY(!t.box("ckEnfieldSniper")->isChecked());
    t.box("ckEnfieldSniper")->click();
    QVERIFY(t.box("ckSpringfield")->isChecked());
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{"scr_allow_springfield"});
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->cmdApply->isEnabled(); }, 1000));
    // The dialog's one Apply in real time, against the fake server.
    QTest::mouseClick(t.dialog->cmdApply, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->isEnabled() && !t.dialog->Sending(); }, 5000));
    QTest::qWait(100);
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{"scr_allow_springfield 1"});
}

void tst_frmDialogCoDUO::idleTimeGoesOutUnquoted() {
    Fixture t;
    t.open();
    QLineEdit* idle = t.edit("txtIdleSpectatorsKick");
    idle->setFocus();
    idle->selectAll();
    QTest::keyClicks(idle, "90");
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{"g_inactivityspectator"});
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->cmdApply->isEnabled(); }, 1000));
    QTest::mouseClick(t.dialog->cmdApply, Qt::LeftButton);
    QVERIFY(t.f.server.waitForDatagrams(1));
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{"g_inactivityspectator 90"});
}

void tst_frmDialogCoDUO::retrievalTableIsWrittenOut() {
    const auto& rows = frmDialogCoDUO::Table().retrieval;
    QCOMPARE(rows.size(), std::size(kReadPairs));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ReadRow& p = kReadPairs[i];
        QCOMPARE(QByteArray(rows[i].name) + " -> " + rows[i].control,
                 QByteArray(p.name) + " -> " + p.control);
        QCOMPARE(rows[i].step, p.step);
        QVERIFY(rows[i].source == (p.step == 1 ? Source::Listing : Source::Query));
    }
}

void tst_frmDialogCoDUO::retrievalReadsAListingAndTwoQueries() {
    Fixture t;
    scriptServer(t.f.server);
    t.open();
    t.dialog->tc1->setCurrentIndex(0);
    t.box("ckShowObituaries")->setChecked(true);
    t.box("ckFlak88")->click(); // queued before: stays queued
    t.f.window->txtConsole->setPlainText("before");
    QList<int> progress;
    QList<QString> obituaryAt, idleAt, killcamAt; // what the controls show at each step
    connect(t.dialog->pbGetServerInfo, &QProgressBar::valueChanged, [&](int v) {
        progress << v;
        QTimer::singleShot(0, [&] {
            obituaryAt << shownValue(t.dialog.get(), "ckShowObituaries");
            idleAt << shownValue(t.dialog.get(), "txtIdleSpectatorsKick");
            killcamAt << shownValue(t.dialog.get(), "ckKillcam");
        });
    });
    const qint64 started = t.f.server.elapsed();
    QTest::mouseClick(t.dialog->cmdGetServerInfo, Qt::LeftButton);
    QVERIFY(t.dialog->Retrieving());
    QVERIFY(QTest::qWaitFor([&] { return !t.dialog->Retrieving(); }, 15000));
    QTest::qWait(50);
    QCOMPARE(t.f.server.commands(),
             QList<QByteArray>({"cvarlist scr", "sv_obituary", "g_inactivityspectator"}));
    const auto& r = t.f.server.received();
    for (int i = 0; i < 3; ++i) {
        const qint64 at = r[i].atMs - started;
        QVERIFY2(at >= i * 900 && at < i * 1000 + 1500, qPrintable(QString::number(at)));
    }
    QCOMPARE(progress, QList<int>({1, 2, 3, 4, 5, 0}));
    // Filled at ticks 1, 3 and 5.
    QCOMPARE(killcamAt.first(), QString("0"));
    QCOMPARE(obituaryAt, QStringList({"1", "1", "0", "0", "0", "0"}));
    QCOMPARE(idleAt.mid(0, 4), QStringList({"300", "300", "300", "300"}));
    QCOMPARE(t.edit("txtIdleSpectatorsKick")->text(), QString("120"));
    QVERIFY(!t.box("ckShowObituaries")->isChecked());
    QCOMPARE(shownValue(t.dialog.get(), "optFriendlyFire"), QString("3"));
    const auto values = fullValues();
    for (const auto& [name, value] : values) {
        const ReadRow* row = nullptr;
        for (const ReadRow& rr : kReadPairs)
            if (name == QByteArray(rr.name)) row = &rr;
        QVERIFY2(row, name.constData());
        QCOMPARE(QString(row->control) + '=' + shownValue(t.dialog.get(), row->control),
                 QString(row->control) + '=' + QString::fromLatin1(value));
    }
    QCOMPARE(shownValue(t.dialog.get(), "ckEnfieldSniper"), shownValue(t.dialog.get(), "ckSpringfield"));
    QVERIFY(t.dialog->isEnabled());
    QVERIFY(!t.dialog->pbGetServerInfo->isVisible());
    QVERIFY(t.dialog->lblDialogState->text().isEmpty());
    // The console keeps what it showed: the retrieval reads on its own channel.
    QCOMPARE(t.f.window->txtConsole->toPlainText(), QString("before"));
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{"scr_allow_flak88"});
}

void tst_frmDialogCoDUO::retrievalCases_data() {
    QTest::addColumn<QByteArray>("listingReply");
    QTest::addColumn<QByteArray>("obituaryReply"); // empty: silent
    QTest::addColumn<QByteArray>("idleReply");     // empty: silent
    QTest::addColumn<int>("listingDelay");         // ms before the listing's second datagram
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("notRead");
    const QByteArray kar = "scr_allow_kar98k \"1\"\n", karS = "scr_allow_kar98ksniper \"0\"\n";
    QTest::newRow("kar98k first") << kar + karS << kObituaryOff << kIdle120 << 0
                                  << QStringList{"ckKar98K=0", "ckSKar98K=1"}
                                  << QStringList{"ckKar98K=1", "ckSKar98K=0"} << QStringList{};
    QTest::newRow("kar98k sniper first")
        << karS + kar << kObituaryOff << kIdle120 << 0 << QStringList{"ckKar98K=0", "ckSKar98K=1"}
        << QStringList{"ckKar98K=1", "ckSKar98K=0"} << QStringList{};
    QTest::newRow("friendly fire 2") << QByteArray("scr_friendlyfire \"2\"\n") << kObituaryOff << kIdle120
                                     << 0 << QStringList{"optFriendlyFire=1"}
                                     << QStringList{"optFriendlyFire=2"} << QStringList{};
    QTest::newRow("friendly fire 7") << QByteArray("scr_friendlyfire \"7\"\n") << kObituaryOff << kIdle120
                                     << 0 << QStringList{"optFriendlyFire=1"}
                                     << QStringList{"optFriendlyFire=1"} << QStringList{"scr_friendlyfire"};
    // The servers ignore a name's case and list it as it was first set.
    QTest::newRow("a name in capitals")
        << QByteArray("SCR_ALLOW_FLAK88 \"1\"\n") << kObituaryOff << kIdle120 << 0
        << QStringList{"ckFlak88=0"} << QStringList{"ckFlak88=1"} << QStringList{};
    QTest::newRow("silent queries") << QByteArray("scr_allow_flak88 \"1\"\n") << QByteArray() << QByteArray()
                                    << 0 << QStringList{"ckShowObituaries=1", "txtIdleSpectatorsKick=300"}
                                    << QStringList{"ckShowObituaries=1", "txtIdleSpectatorsKick=300",
                                                   "ckFlak88=1"}
                                    << QStringList{"sv_obituary", "g_inactivityspectator"};
    QTest::newRow("replies about another variable")
        << QByteArray() << QByteArray("\"sv_hostname\" is:\"0^7\" default:\"1^7\"\n")
        << QByteArray("\"g_inactivityspectator2\" is:\"5^7\"\n") << 0
        << QStringList{"ckShowObituaries=1", "txtIdleSpectatorsKick=300"}
        << QStringList{"ckShowObituaries=1", "txtIdleSpectatorsKick=300"}
        << QStringList{"sv_obituary", "g_inactivityspectator"};
    QTest::newRow("replies with too few quotes")
        << QByteArray() << QByteArray("\"sv_obituary\" is 0\n") << QByteArray("g_inactivityspectator \"5\"\n")
        << 0 << QStringList{"ckShowObituaries=1", "txtIdleSpectatorsKick=300"}
        << QStringList{"ckShowObituaries=1", "txtIdleSpectatorsKick=300"}
        << QStringList{"sv_obituary", "g_inactivityspectator"};
    // A late listing datagram that lands after step 2 emptied the buffer
    // answers no query.
    QTest::newRow("late listing after the queries' start")
        << QByteArray("scr_allow_flak88 \"1\"\nscr_allow_bazooka \"0\"\nscr_allow_pistols \"0\"\n")
        << QByteArray() << QByteArray() << 1200
        << QStringList{"ckShowObituaries=1", "txtIdleSpectatorsKick=300", "ckFlak88=0"}
        << QStringList{"ckShowObituaries=1", "txtIdleSpectatorsKick=300", "ckFlak88=0"}
        << QStringList{"sv_obituary", "g_inactivityspectator"};
    QTest::newRow("springfield 0 clears both twins")
        << QByteArray("scr_allow_springfield \"0\"\n") << kObituaryOff << kIdle120 << 0
        << QStringList{"ckSpringfield=1", "ckEnfieldSniper=1"}
        << QStringList{"ckSpringfield=0", "ckEnfieldSniper=0"} << QStringList{};
}

void tst_frmDialogCoDUO::retrievalCases() {
    QFETCH(QByteArray, listingReply);
    QFETCH(QByteArray, obituaryReply);
    QFETCH(QByteArray, idleReply);
    QFETCH(int, listingDelay);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QStringList, notRead);
    Fixture t;
    if (listingDelay)
        t.f.server.on("cvarlist scr", QList<FakeGameServer::Reply>{{"S  scr_allow_mg34 \"1\"\n", 0},
                                                                   {listingReply, listingDelay}});
    else
        t.f.server.on("cvarlist scr", listingReply);
    t.f.server.on("sv_obituary", obituaryReply.isEmpty() ? QList<FakeGameServer::Reply>{}
                                                         : QList<FakeGameServer::Reply>{{obituaryReply}});
    t.f.server.on("g_inactivityspectator", idleReply.isEmpty() ? QList<FakeGameServer::Reply>{}
                                                               : QList<FakeGameServer::Reply>{{idleReply}});
    t.open();
    for (const QString& pair : before) {
        const QString control = pair.section('=', 0, 0), value = pair.section('=', 1);
        if (control == "optFriendlyFire")
            t.dialog->Options(control)[value.toInt()]->setChecked(true);
        else if (auto* edit = t.dialog->ControlAs<QLineEdit>(control))
            edit->setText(value);
        else
            t.dialog->ControlAs<QCheckBox>(control)->setChecked(value == "1");
    }
    QVERIFY(t.retrieveStepped());
    for (const QString& pair : after)
        QCOMPARE(pair.section('=', 0, 0) + '=' + shownValue(t.dialog.get(), pair.section('=', 0, 0)), pair);
    const QString state = t.dialog->lblDialogState->text();
    const QStringList named = state.mid(state.indexOf(": ") + 2).split(", ");
    for (const QString& name : notRead)
        QVERIFY2(named.contains(name), qPrintable(state));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

void tst_frmDialogCoDUO::presetListsAreTheTableOnes() {
    const QList<ExpectedPreset> expected = expectedPresets(kSnipersOffUO);
    QCOMPARE(int(frmDialogCoDUO::Table().presets.size()), 12);
    for (const ExpectedPreset& e : expected) {
        const Preset* p = presetOf<frmDialogCoDUO>(e.button);
        QVERIFY2(p, qPrintable(e.button));
        QCOMPARE(QLatin1String(p->timer), e.timer);
        QCOMPARE(QLatin1String(p->bar), e.bar);
        QCOMPARE(p->interval, 1000);
        PresetRun run(*p);
        QStringList sent;
        while (!run.Finished())
            sent << run.Tick();
        QCOMPARE(sent, e.commands);
        for (const QString& c : sent)
            for (const char* never : {"jeep", "gaz67b", "horch", "sherman", "t34", "su152", "panzeriv",
                                      "elefant", "flak88", "gewehr43", "mg34", "svt40", "dp28"})
                QVERIFY2(!c.contains(QLatin1String(never)), qPrintable(c));
    }
    PresetRun off(*presetOf<frmDialogCoDUO>("cmdSnipersOff"));
    QCOMPARE(off.Count(), 4);
    off.Tick();
    off.Tick();
    QCOMPARE(off.Tick(), QString("scr_allow_enfieldsniper 0"));
    QCOMPARE(PresetRun(*presetOf<frmDialogCoDUO>("cmdSnipersOn")).Count(), 3);
}

void tst_frmDialogCoDUO::riflesOffRunsOneCommandASecond() {
    Fixture t;
    t.open();
    const qint64 pressed = t.f.server.elapsed();
    QTest::mouseClick(t.button("cmdRiflesOff"), Qt::LeftButton);
    QVERIFY(t.f.server.waitForDatagrams(5, 9000));
    QCOMPARE(t.f.server.commands(),
             QList<QByteArray>({"scr_allow_m1carbine 0", "scr_allow_m1garand 0", "scr_allow_kar98k 0",
                                "scr_allow_enfield 0", "scr_allow_nagant 0"}));
    checkPaced(t.f.server, pressed, 5, 900, 2500);
    if (QTest::currentTestFailed()) return;
    QVERIFY(QTest::qWaitFor([&] { return !t.dialog->PresetRunning(); }, 2000));
    QCOMPARE(t.bar("pbRifles")->value(), 0);
    QVERIFY(t.presetsEnabled());
}

void tst_frmDialogCoDUO::okAsksInFixedEnglish() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::No);
    Fixture t;
    t.f.home.write(
        "Lang/Deutsch.ini",
        "[General]\r\nChangesNotApplied=Nicht angewandt.\r\nChangesNotApplied2=Jetzt anwenden?\r\n");
    modINIFile::WriteIniValue(t.f.home.file("Preferences.ini"), "Settings", "Lang", "Deutsch");
    t.open();
    t.box("ckBazooka")->click();
    QTest::mouseClick(t.dialog->cmdOK, Qt::LeftButton);
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text,
             QString("Some changes aren't send to the server yet.\r\nDo you want to apply them now?"));
    QCOMPARE(prompts.last().icon, Prompt::Icon::Information);
    QVERIFY(!t.dialog->isVisible());
    t.f.settle();
    QVERIFY(t.f.server.commands().isEmpty());
}

void tst_frmDialogCoDUO::adminControlWindow() {
    Fixture t(false);
    openOverAdminControlReadsNothing(t, "coduo");
    if (QTest::currentTestFailed()) return;
    // Apply follows the socket and the queue.
    QVERIFY(!t.dialog->cmdApply->isEnabled());
    t.box("ckBazooka")->click();
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->cmdApply->isEnabled(); }, 400));
    t.closeSocket();
    t.watch();
    QVERIFY(QTest::qWaitFor([&] { return !t.dialog->cmdApply->isEnabled(); }, 400));
    QVERIFY(t.presetsEnabled());
}

void tst_frmDialogCoDUO::presetsOfTheDialogKeepTheIdleTimeAndTwins() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Yes);
    Fixture t;
    t.open();
    QDir().mkpath(t.f.home.file("Profiles/Test/FormData"));
    t.edit("txtIdleSpectatorsKick")->setText("45");
    t.box("ckSpringfield")->setChecked(true);
    t.box("ckEnfieldSniper")->setChecked(true);
    t.dialog->Options("optFriendlyFire")[2]->setChecked(true);
    t.dialog->mnuSave_Click();
    const QByteArray file = t.f.home.read("Profiles/Test/FormData/FormData.ini");
    QVERIFY(file.contains("[frmDialogCoDUO]"));
    QVERIFY(file.contains("txtIdleSpectatorsKick=45"));

    t.open();
    t.dialog->mnuLoad_Click();
    QCOMPARE(t.edit("txtIdleSpectatorsKick")->text(), QString("45"));
    QVERIFY(t.box("ckSpringfield")->isChecked() && t.box("ckEnfieldSniper")->isChecked());
    QCOMPARE(shownValue(t.dialog.get(), "optFriendlyFire"), QString("2"));
}

QTEST_MAIN(tst_frmDialogCoDUO)
#include "tst_frmDialogCoDUO.moc"
