// The Call of Duty 4 perks and attachments dialog against the fake game
// server: its send table written out by hand, the number boxes' key filter,
// the paced sender, the five-step retrieval, the Admin Control window, the
// frame and presets, and how the program opens it.
#include "DialogFixture.h"
#include "GoldenSettings.h"
#include "PromptScript.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "dialogs/settings/frmDialogCoD4Perks.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"
#include "shell/frmTray.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace ServerVariables;
using GoldenSettings::PagedSetting;

namespace {

// Every setting as the server must receive it: the control, the page it
// stands on, its key (the variable in the game's own spelling), its
// explanation label (nullptr: none), and for a value box its text on
// opening (nullptr: a check box).
const PagedSetting kGolden[] = {
    {"ckPerks", "Perks", "scr_game_perks", nullptr, nullptr},
    {"ckC4", "Perk 1", "perk_allow_c4_mp", "lblC4Explain", nullptr},
    {"ckSpecialGrenades", "Perk 1", "perk_allow_specialty_specialgrenade", "lblSpecialGrenadesExplain",
     nullptr},
    {"ckRPG", "Perk 1", "perk_allow_rpg_mp", "lblRPGExplain", nullptr},
    {"ckClaymore", "Perk 1", "perk_allow_claymore_mp", "lblClaymoreExplain", nullptr},
    {"ckFrag", "Perk 1", "perk_allow_specialty_fraggrenade", "lblFragExplain", nullptr},
    {"ckBandolier", "Perk 1", "perk_allow_specialty_extraammo", "lblBandolierExplain", nullptr},
    {"ckBombSquad", "Perk 1", "perk_allow_specialty_detectexplosive", "lblBombSquadExplain", nullptr},
    {"ckStoppingPower", "Perk 2", "perk_allow_specialty_bulletdamage", "lblStoppingPowerExplain", nullptr},
    {"txtStoppingPower", "Perk 2", "perk_bulletDamage", nullptr, "40"},
    {"ckJuggernaut", "Perk 2", "perk_allow_specialty_armorvest", "lblJuggernautExplain", nullptr},
    {"txtJuggernaut", "Perk 2", "perk_armorVest", nullptr, "75"},
    {"ckSleightOfHand", "Perk 2", "perk_allow_specialty_fastreload", "lblSleightofHandExplain", nullptr},
    {"ckDoubleTap", "Perk 2", "perk_allow_specialty_rof", "lblDoubleTapExplain", nullptr},
    {"ckOverkill", "Perk 2", "perk_allow_specialty_parabolic", "lblOverkillExplain", nullptr},
    {"ckUAVJammer", "Perk 2", "perk_allow_specialty_gpsjammer", "lblUAVJammerExplain", nullptr},
    {"ckSonicBoom", "Perk 2", "perk_allow_specialty_explosivedamage", "lblSonicBoomExplain", nullptr},
    {"txtSonicBoom", "Perk 2", "perk_explosiveDamage", nullptr, "25"},
    {"ckExtremeConditioning", "Perk 3", "perk_allow_specialty_longersprint", "lblExtremeConditioningExplain",
     nullptr},
    {"ckSteadyAim", "Perk 3", "perk_allow_specialty_bulletaccuracy", "lblSteadyAimExplain", nullptr},
    {"ckLastStand", "Perk 3", "perk_allow_specialty_pistoldeath", "lblLastStandExplain", nullptr},
    {"ckMartyrdom", "Perk 3", "perk_allow_specialty_grenadepulldeath", "lblMartyrdomExplain", nullptr},
    {"ckDeepImpact", "Perk 3", "perk_allow_specialty_bulletpenetration", "lblDeepImpactExplain", nullptr},
    {"ckIronLungs", "Perk 3", "perk_allow_specialty_holdbreath", "lblIronLungsExplain", nullptr},
    {"ckDeadSilence", "Perk 3", "perk_allow_specialty_quieter", "lblDeadSilenceExplain", nullptr},
    {"ckAssaultNone", "Assault rifles", "attach_allow_assault_none", "lblAssaultNoneExplain", nullptr},
    {"ckAssaultGL", "Assault rifles", "attach_allow_assault_gl", "lblAssaultGLExplain", nullptr},
    {"ckAssaultSilencer", "Assault rifles", "attach_allow_assault_silencer", "lblAssaultSilencerExplain",
     nullptr},
    {"ckAssaultReflex", "Assault rifles", "attach_allow_assault_reflex", "lblAssaultReflexExplain", nullptr},
    {"ckAssaultACOG", "Assault rifles", "attach_allow_assault_acog", "lblAssaultACOGExplain", nullptr},
    {"ckSMGNone", "SMG", "attach_allow_smg_none", "lblSMGNoneExplain", nullptr},
    {"ckSMGSilencer", "SMG", "attach_allow_smg_silencer", "lblSMGSilencerExplain", nullptr},
    {"ckSMGReflex", "SMG", "attach_allow_smg_reflex", "lblSMGReflexExplain", nullptr},
    {"ckSMGACOG", "SMG", "attach_allow_smg_acog", "lblSMGACOGExplain", nullptr},
    {"ckLMGNone", "LMG", "attach_allow_lmg_none", "lblLMGNoneExplain", nullptr},
    {"ckLMGReflex", "LMG", "attach_allow_lmg_reflex", "lblLMGReflexExplain", nullptr},
    {"ckLMGACOG", "LMG", "attach_allow_lmg_acog", "lblLMGACOGExplain", nullptr},
    {"ckLMGGrip", "LMG", "attach_allow_lmg_grip", "lblLMGGripExplain", nullptr},
    {"ckSGNone", "Shotguns", "attach_allow_shotgun_none", "lblSGNoneExplain", nullptr},
    {"ckSGReflex", "Shotguns", "attach_allow_shotgun_reflex", "lblSGReflexExplain", nullptr},
    {"ckSGGrip", "Shotguns", "attach_allow_shotgun_grip", "lblSGGripExplain", nullptr},
    {"ckSRNone", "Sniper rifles", "attach_allow_sniper_none", "lblSRNoneExplain", nullptr},
    {"ckSRACOG", "Sniper rifles", "attach_allow_sniper_acog", "lblSRACOGExplain", nullptr},
    {"ckPistolsNone", "Pistols", "attach_allow_pistol_none", "lblPistolsNoneExplain", nullptr},
    {"ckPistolsSilencer", "Pistols", "attach_allow_pistol_silencer", "lblPistolsSilencerExplain", nullptr},
};

constexpr int kRows = int(std::size(kGolden));

bool isAttachment(const PagedSetting& g) {
    return QByteArray(g.key).startsWith("attach_");
}

QString shown(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QCheckBox*>(w)) return c->isChecked() ? "1" : "0";
    return "?";
}

// The value the fake server lists for row i: a check box alternates between
// "1" and "0", a value box gets a number of its own; perk_bulletDamage is 40.
QByteArray listedValue(int i) {
    if (!kGolden[i].startText) return i % 2 ? "1" : "0";
    return QByteArray(kGolden[i].key) == "perk_bulletDamage" ? "40" : QByteArray::number(60 + i) + ".5";
}

// A listing as the game prints it: flags, the name, the value in double
// quotes, one variable a line, and the count at the end.
QByteArray listing(bool attachments) {
    QByteArray text;
    for (int i = 1; i < kRows; ++i)
        if (isAttachment(kGolden[i]) == attachments)
            text += QByteArray(i % 3 ? "S R     " : "        ") + kGolden[i].key + " \"" + listedValue(i) +
                    "\"\n";
    return text + "\n" + QByteArray::number(kRows) + " total dvars\n";
}

const QByteArray kPerksOn = "\"scr_game_perks\" is: \"1\" default: \"1\"\n";

void scriptServer(FakeGameServer& server) {
    server.on("scr_game_perks", kPerksOn);
    // The perks come in two datagrams, the second late but inside its tick.
    const QByteArray perks = listing(false);
    server.on("dvarlist perk", QList<FakeGameServer::Reply>{{perks.left(300), 10}, {perks.mid(300), 150}});
    server.on("dvarlist attach", listing(true));
}

using Fixture = DialogFixture<frmDialogCoD4Perks>;

QStringList tabTexts(const QTabWidget* tabs) {
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i)
        out << tabs->tabText(i) + "=" + tabs->widget(i)->objectName();
    return out;
}

} // namespace

class tst_frmDialogCoD4Perks : public QObject {
    Q_OBJECT
private slots:
    void frameHasItsPagesAndRows();
    void sendTableIsTheGoldenOne();
    void numberBoxesTakeDigitsAndDots_data();
    void numberBoxesTakeDigitsAndDots();
    void senderPacesTheQueuedKeys();
    void retrievalFillsEveryControl();
    void retrievalCases_data();
    void retrievalCases();
    void adminControlWindow();
    void opensOverAnUnconnectedWindowUntouched();
    void okAsksInTheTranslatableWording_data();
    void okAsksInTheTranslatableWording();
    void presetKeepsEverySetting();
};

void tst_frmDialogCoD4Perks::frameHasItsPagesAndRows() {
    Fixture t;
    t.open();
    QCOMPARE(t.dialog->objectName(), QString("frmDialogCoD4Perks"));
    QCOMPARE(t.dialog->windowTitle(), QString("Call of Duty 4"));
    QCOMPARE(t.dialog->lblWindowTitle->text(), QString("Perks/Attachments"));
    QCOMPARE(tabTexts(t.dialog->tc1), QStringList({"Perks=TabControlPage1", "Attachments=TabControlPage2"}));
    QCOMPARE(tabTexts(t.dialog->Tabs("tcPerks")),
             QStringList({"Perk 1=TabControlPage10", "Perk 2=TabControlPage11", "Perk 3=TabControlPage12"}));
    QCOMPARE(tabTexts(t.dialog->Tabs("tcAttachments")),
             QStringList({"Assault rifles=TabControlPage3", "SMG=TabControlPage4", "LMG=TabControlPage6",
                          "Shotguns=TabControlPage7", "Sniper rifles=TabControlPage8",
                          "Pistols=TabControlPage9"}));
    QCOMPARE(t.dialog->pbGetServerInfo->maximum(), 5);
    QVERIFY(t.dialog->Page("TabControlPage1")->isAncestorOf(t.c("ckPerks")));
    QCOMPARE(t.box("ckPerks")->text(), QString("Enable perks"));

    // Each row on its own page; each switch with its explanation beside it.
    QMap<QString, QString> pageOf;
    for (QTabWidget* tabs : {t.dialog->Tabs("tcPerks"), t.dialog->Tabs("tcAttachments")})
        for (int i = 0; i < tabs->count(); ++i)
            pageOf.insert(tabs->tabText(i), tabs->widget(i)->objectName());
    pageOf.insert("Perks", "TabControlPage1");
    int checkBoxes = 0;
    for (const PagedSetting& g : kGolden) {
        QWidget* control = t.c(g.control);
        QVERIFY2(control, g.control);
        QVERIFY2(t.dialog->Page(pageOf.value(g.page))->isAncestorOf(control), g.control);
        if (g.startText) {
            QVERIFY2(qobject_cast<QLineEdit*>(control), g.control);
            continue;
        }
        QVERIFY2(qobject_cast<QCheckBox*>(control), g.control);
        ++checkBoxes;
        if (!g.explain) continue;
        auto* label = t.dialog->findChild<QLabel*>(g.explain);
        QVERIFY2(label && !label->text().isEmpty(), g.explain);
        QCOMPARE(label->parentWidget(), control->parentWidget());
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }
    QCOMPARE(checkBoxes, 42);
    QCOMPARE(t.dialog->findChild<QLabel*>("lblSleightofHandExplain")->text(), QString("Faster reloading."));
    QCOMPARE(t.dialog->findChild<QLabel*>("lblPistolsSilencerExplain")->text(),
             QString("Invisible on GPS when firing, reduced muzzle flash, but shorter range."));
    QCOMPARE(t.box("ckLMGGrip")->text(), QString("Grip"));
    QCOMPARE(t.box("ckRPG")->text(), QString("RPG-7 x 2"));
}

void tst_frmDialogCoD4Perks::sendTableIsTheGoldenOne() {
    Fixture t;
    t.open();
    QSet<QString> keys;
    for (const Setting& s : frmDialogCoD4Perks::Table().settings)
        if (s.key) keys.insert(QLatin1String(s.key));
    QCOMPARE(keys.size(), kRows);

    // Every switch ticked and cleared; every value box with a number, and
    // perk_armorVest emptied.
    QList<QByteArray> expected;
    for (const PagedSetting& g : kGolden) {
        QVERIFY2(keys.contains(QLatin1String(g.key)), g.key);
        if (g.startText) {
            const QByteArray text = QByteArray(g.key) == "perk_armorVest" ? "" : "12.5";
            t.edit(g.control)->setText(QString::fromLatin1(text));
            t.dialog->SendQueuedSetting(QLatin1String(g.key));
            expected << QByteArray(g.key) + ' ' + text;
            continue;
        }
        for (const bool ticked : {true, false}) {
            t.box(g.control)->setChecked(ticked);
            t.dialog->SendQueuedSetting(QLatin1String(g.key));
            expected << QByteArray(g.key) + (ticked ? " 1" : " 0");
        }
    }
    // Sent at once, they leave as the server's queue lets them.
    QVERIFY(t.f.settle());
    QVERIFY(t.f.server.waitForDatagrams(int(expected.size()), 8000));
    QCOMPARE(t.f.server.commands(), expected);
    QVERIFY(expected.contains("perk_allow_c4_mp 1"));
    QVERIFY(expected.contains("scr_game_perks 0"));
    QVERIFY(expected.contains("perk_armorVest "));
    // The value as typed, unquoted.
    t.edit("txtStoppingPower")->setText("40");
    t.dialog->SendQueuedSetting("perk_bulletDamage");
    // Keys match only in their own spelling.
    for (const char* key : {"perk_bulletdamage", "Perk_allow_c4_mp", "PERK_ARMORVEST", "scr_game_perks "})
        t.dialog->SendQueuedSetting(key);
    QVERIFY(t.f.server.waitForDatagrams(int(expected.size()) + 1));
    t.f.settle();
    QCOMPARE(t.f.server.commands().size(), expected.size() + 1);
    QCOMPARE(t.f.server.commands().last(), QByteArray("perk_bulletDamage 40"));
    for (const QByteArray& c : t.f.server.commands())
        QVERIFY2(!c.startsWith("Say") && !c.startsWith("say"), c.constData());
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

void tst_frmDialogCoD4Perks::numberBoxesTakeDigitsAndDots_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("keys"); // typed at the end of the box; '\b' is Backspace
    QTest::addColumn<QString>("text"); // the box afterwards
    QTest::addColumn<bool>("sent");    // Apply sends it; else the box holds no number
    QTest::newRow("digits") << "txtStoppingPower"
                            << "45"
                            << "4045" << true;
    QTest::newRow("dot") << "txtStoppingPower"
                         << "."
                         << "40." << true;
    QTest::newRow("backspace") << "txtStoppingPower"
                               << "\b"
                               << "4" << true;
    QTest::newRow("1.5") << "txtStoppingPower"
                         << "\b\b1.5"
                         << "1.5" << true;
    // One "." to a number.
    QTest::newRow("...") << "txtJuggernaut"
                         << "\b\b..."
                         << "." << false;
    QTest::newRow("letter") << "txtStoppingPower"
                            << "a1"
                            << "401" << true;
    QTest::newRow("blank") << "txtStoppingPower"
                           << " 1"
                           << "401" << true;
    // A "-" only in front.
    QTest::newRow("minus") << "txtSonicBoom"
                           << "-1"
                           << "251" << true;
    QTest::newRow("mixed") << "txtJuggernaut"
                           << "x9 -e.1"
                           << "759.1" << true;
}

void tst_frmDialogCoD4Perks::numberBoxesTakeDigitsAndDots() {
    QFETCH(QString, control);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(bool, sent);
    Fixture t;
    t.open();
    QLineEdit* edit = t.edit(control.toLatin1().constData());
    edit->setFocus();
    edit->end(false);
    for (const QChar k : keys) {
        if (k == QLatin1Char('\b'))
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClick(edit, k.toLatin1());
    }
    QCOMPARE(edit->text(), text);
    // Every stroke queues the box's key, also one the filter dropped.
    const QString key = QLatin1String(FindControl(frmDialogCoD4Perks::Table(), control)->key);
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{key});
    QVERIFY(t.applyStepped());
    t.f.settle();
    QCOMPARE(t.f.server.commands(),
             sent ? QList<QByteArray>{(key + ' ' + text).toLatin1()} : QList<QByteArray>{});
    // What was not sent waits in the queue; the line names the perk's box.
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), sent ? QStringList{} : QStringList{key});
    if (!sent)
        QCOMPARE(t.dialog->lblDialogState->text(),
                 QString("Not a number: Juggernaut (Perk 2). It was not sent."));
}

void tst_frmDialogCoD4Perks::senderPacesTheQueuedKeys() {
    Fixture t;
    t.open();
    QVERIFY(!t.dialog->cmdApply->isEnabled());
    t.box("ckC4")->click();
    t.box("ckRPG")->click();
    t.box("ckC4")->click();
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList({"perk_allow_c4_mp", "perk_allow_rpg_mp"}));
    QVERIFY(t.dialog->cmdApply->isEnabled());
    const qint64 started = t.f.server.elapsed();
    QTest::mouseClick(t.dialog->cmdApply, Qt::LeftButton);
    QVERIFY(!t.dialog->isEnabled());
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->isEnabled(); }, 6000));
    const qint64 back = t.f.server.elapsed() - started;
    // The value each box holds when its turn comes: C4 was cleared again.
    QCOMPARE(t.f.server.commands(), QList<QByteArray>({"perk_allow_c4_mp 0", "perk_allow_rpg_mp 1"}));
    const auto& r = t.f.server.received();
    QVERIFY2(r[0].atMs - started < 600, qPrintable(QString::number(r[0].atMs - started)));
    const qint64 gap = r[1].atMs - r[0].atMs;
    QVERIFY2(gap >= 540 && gap < 1600, qPrintable(QString::number(gap)));
    QVERIFY2(back >= 1080, qPrintable(QString::number(back)));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    QVERIFY(!t.dialog->cmdApply->isEnabled());
}

void tst_frmDialogCoD4Perks::retrievalFillsEveryControl() {
    Fixture t;
    scriptServer(t.f.server);
    t.open();
    // Values unlike the server's, so that every control is seen to change.
    for (int i = 0; i < kRows; ++i) {
        if (kGolden[i].startText)
            t.edit(kGolden[i].control)->setText("1");
        else
            t.box(kGolden[i].control)->setChecked(listedValue(i) == "0");
    }
    t.box("ckPerks")->setChecked(false);
    QList<int> progress;
    connect(t.dialog->pbGetServerInfo, &QProgressBar::valueChanged, [&](int v) { progress << v; });
    t.f.window->txtConsoleCommands = "an older reply\r\n";
    t.f.window->txtConsole->setPlainText("before");
    const qint64 started = t.f.server.elapsed();
    QTest::mouseClick(t.dialog->cmdGetServerInfo, Qt::LeftButton);
    QVERIFY(t.dialog->Retrieving());
    QVERIFY(!t.dialog->isEnabled());
    QVERIFY(t.dialog->lblGetServerInfo->isVisible());
    QVERIFY(!t.dialog->cmdOK->isVisible());
    QVERIFY(QTest::qWaitFor([&] { return !t.dialog->Retrieving(); }, 15000));

    QCOMPARE(t.f.server.commands(),
             QList<QByteArray>({"scr_game_perks", "dvarlist perk", "dvarlist attach"}));
    const auto& r = t.f.server.received();
    for (int i = 0; i < r.size(); ++i) {
        const qint64 at = r[i].atMs - started;
        QVERIFY2(at >= i * 900 && at < i * 1000 + 1500, qPrintable(QString::number(at)));
    }
    QCOMPARE(shown(t.c("ckPerks")), QString("1"));
    for (int i = 1; i < kRows; ++i)
        QCOMPARE(shown(t.c(kGolden[i].control)), QString::fromLatin1(listedValue(i)));
    QCOMPARE(t.edit("txtStoppingPower")->text(), QString("40"));
    QCOMPARE(progress, QList<int>({1, 2, 3, 4, 5, 0}));
    QVERIFY(!t.dialog->pbGetServerInfo->isVisible());
    QVERIFY(t.dialog->isEnabled());
    QVERIFY(t.dialog->cmdOK->isVisible() && t.dialog->cmdGetServerInfo->isVisible());
    QVERIFY(t.dialog->lblDialogState->text().isEmpty());
    // The console keeps what it showed: the retrieval reads on its own channel.
    QCOMPARE(t.f.window->txtConsole->toPlainText(), QString("before"));
    // The console's reply buffer is untouched; the dialog's own was emptied
    // once, by the start, and keeps all three replies.
    QCOMPARE(t.f.window->txtConsoleCommands, QString("an older reply\r\n"));
    const QString buffer = t.replies();
    QVERIFY(buffer.startsWith("\"scr_game_perks\" is: \"1\""));
    QVERIFY(buffer.contains("perk_allow_specialty_quieter"));
    QVERIFY(buffer.contains("attach_allow_pistol_silencer"));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

void tst_frmDialogCoD4Perks::retrievalCases_data() {
    QTest::addColumn<QByteArray>("perksReply"); // empty: the server stays silent
    QTest::addColumn<int>("perksDelay");        // ms before it answers
    QTest::addColumn<bool>("before");           // ckPerks before the retrieval
    QTest::addColumn<bool>("after");
    QTest::addColumn<QByteArray>("perkListing"); // empty: the usual one
    QTest::addColumn<QString>("stoppingPower");  // txtStoppingPower afterwards
    QTest::addColumn<QString>("notRead");        // the state line; with a listing: a name it must not hold
    const QString unread = "Not read from the server: scr_game_perks";
    QTest::newRow("1 ticks") << kPerksOn << 0 << false << true << QByteArray() << "40" << QString();
    QTest::newRow("0 clears") << QByteArray("\"scr_game_perks\" is: \"0\" default: \"1\"\n") << 0 << true
                              << false << QByteArray() << "40" << QString();
    QTest::newRow("2 clears") << QByteArray("\"scr_game_perks\" is: \"2\" default: \"1\"\n") << 0 << true
                              << false << QByteArray() << "40" << QString();
    QTest::newRow("silent") << QByteArray() << 0 << false << false << QByteArray() << "40" << unread;
    QTest::newRow("another variable") << QByteArray("\"sv_hostname\" is: \"1\" default: \"1\"\n") << 0
                                      << false << false << QByteArray() << "40" << unread;
    QTest::newRow("no number") << QByteArray("\"scr_game_perks\" is: \"yes\" default: \"1\"\n") << 0 << false
                               << false << QByteArray() << "40" << unread;
    QTest::newRow("fewer fields") << QByteArray("1\n") << 0 << false << false << QByteArray() << "40"
                                  << unread;
    QTest::newRow("late") << kPerksOn << 2000 << false << false << QByteArray() << "40" << unread;
    // The servers ignore a name's case and list it as it was first set.
    QTest::newRow("name in lower case")
        << kPerksOn << 0 << false << true
        << QByteArray("perk_bulletdamage \"55\"\nperk_armorVest \"80\"\nperk_explosiveDamage \"30\"\n")
        << "55" << QString("perk_bulletDamage");
    QTest::newRow("every name in lower case")
        << kPerksOn << 0 << false << true
        << QByteArray("S       perk_bulletdamage \"40\"\n        perk_armorvest \"80\"\n"
                      "        perk_explosivedamage \"30\"\n")
        << "40" << QString("perk_bulletDamage");
}

void tst_frmDialogCoD4Perks::retrievalCases() {
    QFETCH(QByteArray, perksReply);
    QFETCH(int, perksDelay);
    QFETCH(bool, before);
    QFETCH(bool, after);
    QFETCH(QByteArray, perkListing);
    QFETCH(QString, stoppingPower);
    QFETCH(QString, notRead);
    Fixture t;
    scriptServer(t.f.server);
    t.f.server.on("scr_game_perks", perksReply.isEmpty()
                                        ? QList<FakeGameServer::Reply>{}
                                        : QList<FakeGameServer::Reply>{{perksReply, perksDelay}});
    // Only the value boxes listed: the switches of the step go unread.
    if (!perkListing.isEmpty()) t.f.server.on("dvarlist perk", perkListing);
    t.open();
    t.box("ckPerks")->setChecked(before);
    if (!perkListing.isEmpty()) t.edit("txtStoppingPower")->setText("7");
    // Stepped: the "late" answer comes two seconds of ticks after its query.
    QVERIFY(t.retrieveStepped());
    QCOMPARE(t.box("ckPerks")->isChecked(), after);
    QCOMPARE(t.edit("txtStoppingPower")->text(), stoppingPower);
    if (perkListing.isEmpty()) {
        QCOMPARE(t.dialog->lblDialogState->text(), notRead);
    } else {
        // The switches of the step go unread, the values listed do not.
        const QString state = t.dialog->lblDialogState->text();
        QVERIFY2(state.startsWith("Not read from the server: ") && !state.contains(notRead),
                 qPrintable(state));
        QCOMPARE(t.edit("txtJuggernaut")->text(), QString("80"));
        QCOMPARE(t.edit("txtSonicBoom")->text(), QString("30"));
    }
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    QVERIFY(t.f.window->txtConsole->toPlainText().isEmpty());
}

void tst_frmDialogCoD4Perks::adminControlWindow() {
    PromptScript prompts;
    Fixture t(false);
    t.f.asAdminControl("secret", "none", {"perk_allow_c4_mp"});
    t.f.window->lblProfile = "Test (LIMITED CONTROL)";
    t.f.connectSockets();
    t.f.home.write("ProfilesAC/Test (LIMITED CONTROL)/Preferences.ini",
                   "[Dialogs]\r\nRetrieveWhenDialog=1\r\n");
    t.open();
    QVERIFY(!t.dialog->Retrieving());
    QVERIFY(t.dialog->isEnabled());
    // A tick of the connection watch, now, leaves the button hidden.
    t.f.settle();
    t.dialog->tmrCheckIfConnected_Timer();
    QVERIFY(!t.dialog->cmdGetServerInfo->isVisible());
    QVERIFY(t.dialog->cmdOK->isVisible());
    QVERIFY(t.f.server.received().isEmpty());

    // The file allows C4 alone: the two others meet its box, one at a time,
    // and the run goes on after each.
    t.box("ckRPG")->click();
    t.box("ckC4")->click();
    t.box("ckClaymore")->click();
    prompts.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    QVERIFY(t.applyStepped());
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{"perk_allow_c4_mp 1"});
    QCOMPARE(prompts.asked().size(), 2);
    QVERIFY(prompts.asked()[0].text.contains("perk_allow_rpg_mp 1"));
    QVERIFY(prompts.asked()[1].text.contains("perk_allow_claymore_mp 1"));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    QVERIFY(!t.dialog->cmdGetServerInfo->isVisible());
}

void tst_frmDialogCoD4Perks::opensOverAnUnconnectedWindowUntouched() {
    Fixture t(false);
    t.f.home.write("Profiles/Test/Preferences.ini", "[Dialogs]\r\nRetrieveWhenDialog=1\r\n");
    QCOMPARE(t.f.window->Tag, Games::kNotConnected);
    t.open();
    for (const PagedSetting& g : kGolden)
        QCOMPARE(shown(t.c(g.control)), QString::fromLatin1(g.startText ? g.startText : "0"));
    QVERIFY(!t.dialog->Retrieving());
    QVERIFY(!t.dialog->cmdGetServerInfo->isEnabled());
    QVERIFY(t.dialog->cmdGetServerInfo->isVisible());
    t.f.settle();
    QVERIFY(t.f.server.received().isEmpty());
}

void tst_frmDialogCoD4Perks::okAsksInTheTranslatableWording_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("yes sends and stays") << int(Prompt::Answer::Yes);
    QTest::newRow("no closes unsent") << int(Prompt::Answer::No);
}

void tst_frmDialogCoD4Perks::okAsksInTheTranslatableWording() {
    QFETCH(int, answer);
    PromptScript prompts;
    prompts.answer(Prompt::Answer(answer));
    Fixture t;
    t.open();
    QTest::keyClicks(t.edit("txtSonicBoom"), "0");
    QTest::mouseClick(t.dialog->cmdOK, Qt::LeftButton);
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(
        prompts.last().text,
        QString("Some changes haven't been applied on the server yet.\r\nDo you want to apply them now?"));
    QCOMPARE(prompts.last().icon, Prompt::Icon::Information);
    QCOMPARE(prompts.last().buttons, Prompt::Buttons::YesNo);
    const bool stays = answer == int(Prompt::Answer::Yes);
    QCOMPARE(t.dialog->isVisible(), stays);
    t.f.settle();
    QCOMPARE(t.f.server.commands(),
             stays ? QList<QByteArray>{"perk_explosiveDamage 250"} : QList<QByteArray>{});
    if (stays) {
        QVERIFY(t.stepRun());
        QVERIFY(QTest::qWaitFor([&] { return t.dialog->isEnabled(); }, 3000));
    }

    // Cancel never asks.
    t.open();
    t.box("ckSRACOG")->click();
    QTest::mouseClick(t.dialog->cmdCancel, Qt::LeftButton);
    QVERIFY(!t.dialog->isVisible());
    QCOMPARE(prompts.asked().size(), 1);
}

void tst_frmDialogCoD4Perks::presetKeepsEverySetting() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Yes);
    Fixture t;
    t.open();
    QDir().mkpath(t.f.home.file("Profiles/Test/FormData"));
    for (int i = 0; i < kRows; ++i) {
        if (kGolden[i].startText)
            t.edit(kGolden[i].control)->setText(QString::number(i));
        else
            t.box(kGolden[i].control)->setChecked(i % 2);
    }
    t.dialog->mnuSave_Click();
    const QString file = QString::fromLatin1(t.f.home.read("Profiles/Test/FormData/FormData.ini"));
    QVERIFY(file.contains("[frmDialogCoD4Perks]"));
    int checkBoxes = 0, valueBoxes = 0;
    for (const QString& line : file.split("\r\n")) {
        if (line.startsWith("ck")) ++checkBoxes;
        if (line.startsWith("txt")) ++valueBoxes;
    }
    QCOMPARE(checkBoxes, 42);
    QCOMPARE(valueBoxes, 3);
    QVERIFY(file.contains("txtJuggernaut=11"));
    QVERIFY(file.contains("ckC4=1"));

    t.open();
    QCOMPARE(t.edit("txtJuggernaut")->text(), QString("75"));
    t.dialog->mnuLoad_Click();
    for (int i = 0; i < kRows; ++i)
        QCOMPARE(shown(t.c(kGolden[i].control)),
                 kGolden[i].startText ? QString::number(i) : QString::number(i % 2));
}

QTEST_MAIN(tst_frmDialogCoD4Perks)
#include "tst_frmDialogCoD4Perks.moc"
