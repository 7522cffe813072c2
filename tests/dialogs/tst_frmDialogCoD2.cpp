// The Call of Duty 2 settings dialog: the Enfield scope, the announced send
// against the fake game server, an unanswered listing asked again, the IW
// listing frame, the weapon presets (their lists ticked by hand, one run in
// real time and one stepped), the frame over ordinary and Admin Control
// windows, and how the program opens and closes it. Its send table, its
// retrieval, the cases a retrieval meets and Apply's paced run are rows of
// the shared dialog suite (golden/CoD2.h). The pace is proved in real time
// by one preset run; the other runs are stepped, and where they check a
// spacing they read it on the stepped clock.
#include "GoldenSettings.h"
#include "PromptScript.h"
#include "WeaponDialogs.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/modINIFile.h"
#include "dialogs/settings/frmDialogCoD2.h"
#include "golden/CoD2.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/connection/model/ServerConnection.h"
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
using namespace GoldenCoD2;

namespace {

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

    // Every listing answered; the sv_ one late when asked.
    void answerEveryListing(int svDelayMs = 0) { GoldenCoD2::AnswerEveryListing(f.server, svDelayMs); }
};

} // namespace

class tst_frmDialogCoD2 : public QObject {
    Q_OBJECT
private slots:
    void opensWithItsPagesAndStartTexts();
    void enfieldScopeIsABoxOfItsOwn();
    void announcedSwitchSaysFirst();
    void unansweredListingIsAskedAgainAndNamed();
    void iwListFrameIsReadWhole();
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
    QCOMPARE(t.f.window->Connection()->Game(), Games::kNotConnected);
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

// The server drops the sv_ listing (and the question asked once more): the
// five sv_ controls stay and are named. (The run that reads all four is a
// row of the shared suite.)
void tst_frmDialogCoD2::unansweredListingIsAskedAgainAndNamed() {
    Fixture t;
    t.f.stepWaits();
    t.answerEveryListing(-1);
    t.open();
    // Every control shows something else first.
    for (const Listed& l : kListed)
        t.showOtherThan(l.control, l.value);
    t.dialog->QueueSettingChange("scr_killcam");
    t.f.window->Features().txtConsole->setPlainText("before");
    QList<int> progress;
    connect(t.dialog->pbGetServerInfo, &QProgressBar::valueChanged, [&](int v) { progress << v; });
    QTest::mouseClick(t.dialog->cmdGetServerInfo, Qt::LeftButton);
    QVERIFY(t.dialog->Retrieving());
    QVERIFY(t.dialog->pbGetServerInfo->isVisible());
    QVERIFY(!t.dialog->isEnabled());
    t.stepRetrieval();
    QVERIFY(t.waitRetrieved());

    // A listing is a question: asked once more after the silence, on this
    // engine too; the step after it reads what came.
    QList<QByteArray> twice = kRetrievalCommands;
    twice.insert(2, "dvarlist sv_");
    QCOMPARE(t.f.server.commands(), twice);
    QStringList late;
    for (const Listed& l : kListed) {
        const QString shown = t.shown(l.control);
        if (QLatin1String(l.listing) == "sv_") {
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
    QCOMPARE(t.f.window->Features().txtConsole->toPlainText(), QString("before"));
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
    // A query asked as the retrieval asks it: the value line, then the domain.
    const std::optional<QString> answer = t.askAsTheRetrieval(QStringLiteral("sv_voiceQuality"));
    QVERIFY(answer);
    QCOMPARE(ParseQueryReply(QStringList{*answer}, "sv_voiceQuality").value_or("none"), QString("6"));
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
    // Its first step, from the event loop, starts the preset's timer.
    QTRY_VERIFY(t.dialog->PresetTimer("tmrNoWeapons")->isActive());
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
    UseProfileName(t.f.window, "Test (LIMITED CONTROL)");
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
