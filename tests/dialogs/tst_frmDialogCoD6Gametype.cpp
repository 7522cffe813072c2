// The Modern Warfare 2 gametype dialog against the fake game server: what
// each of its 104 settings sends, which event queues it, what it shows on
// opening, a value the number box does not send back, its title, the frame
// with its presets, and how the program opens and closes it. Its send
// table, its retrieval of twelve listings and the cases a retrieval meets
// are rows of the shared dialog suite (golden/CoD6Gametype.h).
#include "DialogFixture.h"
#include "GoldenSettings.h"
#include "core/DialogRegistry.h"
#include "core/modINIFile.h"
#include "dialogs/gametypes/frmDialogCoD6Gametype.h"
#include "golden/CoD6Gametype.h"
#include "server/frmMainSub.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace ServerVariables;
using GoldenSettings::Event;
using GoldenSettings::EventField;
using namespace GoldenCoD6Gametype;

namespace {

struct Fixture : DialogFixture<frmDialogCoD6Gametype> {
    explicit Fixture(bool connect = true) : DialogFixture(connect, QStringLiteral("cod6")) {}
};

} // namespace

class tst_frmDialogCoD6Gametype : public QObject {
    Q_OBJECT
private slots:
    void everyRowSendsItsKeyAndValue();
    void queueEvents_data();
    void queueEvents();
    void opensEmptyWithItsTitle_data();
    void opensEmptyWithItsTitle();
    void bombTimerBehindTwoBlanksIsNotSentBack();
    void senderPacesThreeChangesOnThreeTabs();
    void presetsKeepTheControls();
};

void tst_frmDialogCoD6Gametype::everyRowSendsItsKeyAndValue() {
    Fixture t;
    t.open();
    QCOMPARE(t.dialog->objectName(), QString("frmDialogCoD6Gametype"));
    QCOMPARE(t.dialog->windowTitle(), QString("Call of Duty: MW2"));
    QCOMPARE(t.dialog->tc1->objectName(), QString("TabControl1"));
    QStringList tabs, pages;
    for (int i = 0; i < t.dialog->tc1->count(); ++i) {
        tabs << t.dialog->tc1->tabText(i);
        pages << t.dialog->tc1->widget(i)->objectName();
    }
    QCOMPARE(tabs, kTabs);
    QCOMPARE(pages, kPageNames);
    QCOMPARE(t.dialog->pbGetServerInfo->maximum(), 23);
    int keys = 0;
    for (const Setting& s : t.dialog->descriptor.settings)
        keys += s.key ? 1 : 0;
    QCOMPARE(keys, kRows);

    const QHash<QByteArray, QByteArray> chosen{{"scr_war_timelimit", "15"}, {"koth_delayPlayer", "5"},
                                               {"koth_extraDelay", ""},     {"scr_dd_addtime", "3"},
                                               {"scr_gtnw_winlimit", "2"},  {"scr_dd_timelimit", "2 \"x\""}};
    QList<QByteArray> expected;
    for (int i = 0; i < kRows; ++i) {
        const EventField& g = kGolden[i];
        QWidget* control = t.c(g.control);
        QVERIFY2(control, g.control);
        QVERIFY2(t.dialog->tc1->widget(tabOf(g.step))->isAncestorOf(control), g.control);
        QByteArray value;
        if (g.label) {
            QVERIFY2(qobject_cast<QLineEdit*>(control), g.control);
            auto* label = t.dialog->findChild<QLabel*>(QLatin1String(g.label));
            QVERIFY2(label, g.label);
            QCOMPARE(label->text(), QString::fromLatin1(g.caption));
            value = chosen.value(g.key, QByteArray::number(i + 1));
            t.edit(g.control)->setText(QString::fromLatin1(value));
        } else {
            auto* box = qobject_cast<QCheckBox*>(control);
            QVERIFY2(box, g.control);
            QCOMPARE(box->text(), QString::fromLatin1(g.caption));
            box->setChecked(i % 2);
            value = i % 2 ? "1" : "0";
        }
        t.dialog->SendQueuedSetting(QLatin1String(g.key));
        expected << QByteArray(g.key) + ' ' + value;
    }
    // Sent at once, they leave as the server's queue lets them.
    QVERIFY(t.f.settle());
    QVERIFY(t.f.server.waitForDatagrams(kRows, 8000));
    QCOMPARE(t.f.server.commands(), expected);
    for (const char* sent : {"scr_war_timelimit 15", "koth_delayPlayer 5", "koth_extraDelay ",
                             "scr_dd_addtime 3", "scr_gtnw_winlimit 2", "scr_dd_timelimit 2 \"x\""})
        QVERIFY2(expected.contains(sent), sent);
    for (const char* stranger : {"koth_delayplayer", "scr_tdm_timelimit", "SCR_DM_SCORELIMIT"})
        t.dialog->SendQueuedSetting(QLatin1String(stranger));
    QTest::qWait(100);
    QCOMPARE(t.f.server.commands().size(), kRows);
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());

    // The GTNW win limit stands sixth on its page, between lives and the
    // player respawn delay.
    t.showPageOf(t.c("txtGTNWWinLimit"));
    const int y = t.c("txtGTNWWinLimit")->y();
    QVERIFY(t.c("txtGTNWLives")->y() < y && y < t.c("txtGTNWPlayerRespawnDelay")->y());
}

void tst_frmDialogCoD6Gametype::queueEvents_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("action"); // "arrow", "type:<text>", "paste:<text>", "click2"
    QTest::addColumn<QString>("queued"); // empty: nothing
    QTest::newRow("arrow key, key event") << "txtSDBombTimer"
                                          << "arrow"
                                          << "scr_sd_bombtimer";
    QTest::newRow("arrow key, ONEFLAG win limit") << "txtONEFLAGWinLimit"
                                                  << "arrow"
                                                  << "scr_oneflag_winlimit";
    QTest::newRow("arrow key, change event") << "txtSDWinLimit"
                                             << "arrow" << QString();
    QTest::newRow("typed, change event") << "txtSDWinLimit"
                                         << "type:4"
                                         << "scr_sd_winlimit";
    QTest::newRow("pasted, change event") << "txtCTFHalfTime"
                                          << "paste:30"
                                          << "scr_ctf_halftime";
    QTest::newRow("hot potato clicked twice") << "ckSABHotPotato"
                                              << "click2"
                                              << "scr_sab_hotpotato";
}

void tst_frmDialogCoD6Gametype::queueEvents() {
    QFETCH(QString, control);
    QFETCH(QString, action);
    QFETCH(QString, queued);
    Fixture t;
    t.open();
    const QByteArray name = control.toLatin1();
    if (action == "click2") {
        t.clickBox(name);
        t.clickBox(name);
    } else {
        QLineEdit* edit = t.edit(name);
        t.showPageOf(edit);
        edit->setFocus();
        if (action == "arrow") QTest::keyClick(edit, Qt::Key_Left);
        if (action.startsWith("type:")) t.type(name, action.section(':', 1));
        if (action.startsWith("paste:")) {
            QApplication::clipboard()->setText(action.section(':', 1));
            edit->paste();
        }
    }
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), queued.isEmpty() ? QStringList{} : QStringList{queued});
    if (queued.isEmpty()) return;
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->cmdApply->isEnabled(); }, 1000));
    QVERIFY(t.applyStepped());
    QVERIFY(t.dialog->isEnabled());
    if (action == "arrow") {
        // An arrow key changes nothing: Apply sends nothing and keeps nothing.
        t.f.settle();
        QVERIFY(t.f.server.commands().isEmpty());
        QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
        return;
    }
    if (Shown(t.c(name)).isEmpty()) {
        // The box opened empty: it holds no number, Apply sends nothing
        // and keeps its key.
        t.f.settle();
        QVERIFY(t.f.server.commands().isEmpty());
        QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{queued});
        return;
    }
    QCOMPARE(t.f.server.commands().size(), 1);
    const QByteArray sent = t.f.server.commands().first();
    QCOMPARE(sent, queued.toLatin1() + ' ' + Shown(t.c(name)).toLatin1());
}

void tst_frmDialogCoD6Gametype::opensEmptyWithItsTitle_data() {
    QTest::addColumn<QByteArray>("language"); // empty: English
    QTest::addColumn<QString>("title");
    QTest::newRow("English") << QByteArray() << "Gametype";
    QTest::newRow("the file's title") << QByteArray("[General]\r\nGametype=Spieltyp\r\n"
                                                    "[frmDialogCoD6Gametype]\r\nTabControl110=Atombombe\r\n"
                                                    "lblTDMLives=Leben:\r\n")
                                      << "Spieltyp";
    QTest::newRow("a file without it") << QByteArray("[General]\r\nOther=1\r\n") << "";
}

void tst_frmDialogCoD6Gametype::opensEmptyWithItsTitle() {
    QFETCH(QByteArray, language);
    QFETCH(QString, title);
    Fixture t;
    if (!language.isEmpty()) {
        t.f.home.write("Lang/Deutsch.ini", language);
        modINIFile::WriteIniValue(t.f.home.file("Preferences.ini"), "Settings", "Lang", "Deutsch");
    }
    t.open();
    for (const EventField& g : kGolden)
        QCOMPARE(Shown(t.c(g.control)), QString(g.label ? "" : "0"));
    QCOMPARE(t.dialog->lblWindowTitle->text(), title);
    if (title == "Spieltyp") {
        QCOMPARE(t.dialog->tc1->tabText(10), QString("Atombombe"));
        QCOMPARE(t.dialog->findChild<QLabel*>("lblTDMLives")->text(), QString("Leben:"));
    }
    // The reset queued nothing, the win limits' change event neither.
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    QTest::qWait(300);
    QVERIFY(!t.dialog->cmdApply->isEnabled());
    QVERIFY(t.f.server.received().isEmpty());
}

void tst_frmDialogCoD6Gametype::bombTimerBehindTwoBlanksIsNotSentBack() {
    Fixture t;
    scriptServer(t.f.server);
    QByteArray answer = listing(2 * int(kListings.indexOf("dvarlist scr_dd")) + 1);
    QVERIFY(answer.contains("scr_dd_bombtimer \""));
    // A blank inside the quotes: part of the value as the server holds it
    // (blanks between the name and the quote are only the listing's padding).
    answer.replace("scr_dd_bombtimer \"", "scr_dd_bombtimer \" ");
    t.f.server.on("dvarlist scr_dd", answer);
    t.open();
    QVERIFY(t.retrieveStepped());
    QVERIFY(t.dialog->lblDialogState->text().isEmpty());
    // The box shows the value with its blank, as the server listed it; a
    // number box does not send that back: Apply keeps its key and
    // names the box.
    const QString value = t.edit("txtDDBombTimer")->text();
    QVERIFY2(value.startsWith(' ') && !value.startsWith("  "), qPrintable(value));
    t.f.server.clearReceived();
    t.dialog->QueueSettingChange("scr_dd_bombtimer");
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->cmdApply->isEnabled(); }, 1000));
    QVERIFY(t.applyStepped());
    QVERIFY(t.dialog->isEnabled());
    t.f.settle();
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{});
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{"scr_dd_bombtimer"});
    QCOMPARE(t.edit("txtDDBombTimer")->text(), value);
    QCOMPARE(t.dialog->lblDialogState->text(), QString("Not a number: Bomb timer (DD). It was not sent."));
}

void tst_frmDialogCoD6Gametype::senderPacesThreeChangesOnThreeTabs() {
    Fixture t;
    t.open();
    t.type("txtGTNWWinLimit", "3");
    t.type("txtWARLives", "2");
    t.clickBox("ckSDMultiBomb");
    t.type("txtGTNWWinLimit", "4");
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(),
             QStringList({"scr_gtnw_winlimit", "scr_war_numlives", "scr_sd_multibomb"}));
    const qint64 started = t.f.server.elapsed();
    QTest::mouseClick(t.dialog->cmdApply, Qt::LeftButton);
    QVERIFY(!t.dialog->isEnabled());
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->isEnabled(); }, 6000));
    const qint64 back = t.f.server.elapsed() - started;
    QCOMPARE(t.f.server.commands(),
             QList<QByteArray>({"scr_gtnw_winlimit 34", "scr_war_numlives 2", "scr_sd_multibomb 1"}));
    const auto& r = t.f.server.received();
    for (int i = 0; i < 3; ++i) {
        const qint64 at = r[i].atMs - started;
        QVERIFY2(at >= i * 540 && at < i * 1000 + 1500, qPrintable(QString::number(at)));
    }
    QVERIFY2(back >= 1620 && back < 4500, qPrintable(QString::number(back)));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

void tst_frmDialogCoD6Gametype::presetsKeepTheControls() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Yes); // the save's question
    Fixture t;
    t.open();
    QVERIFY(t.dialog->menuBar->isVisible());
    t.edit("txtSDWinLimit")->setText("4");
    t.edit("txtKOTHDelayPlayer")->setText("5");
    t.box("ckSABHotPotato")->setChecked(true);
    QDir().mkpath(t.f.home.file("Profiles/Test/FormData"));
    t.dialog->mnuSave_Click();
    const QString text = QString::fromLatin1(t.f.home.read("Profiles/Test/FormData/FormData.ini"));
    QVERIFY(text.contains("[frmDialogCoD6Gametype]"));
    for (const char* line : {"txtSDWinLimit=4", "txtKOTHDelayPlayer=5", "ckSABHotPotato=1"})
        QVERIFY2(text.contains(line), line);

    t.open();
    QCOMPARE(t.edit("txtSDWinLimit")->text(), QString());
    t.dialog->mnuLoad_Click();
    QCOMPARE(t.edit("txtSDWinLimit")->text(), QString("4"));
    QCOMPARE(t.edit("txtKOTHDelayPlayer")->text(), QString("5"));
    QVERIFY(t.box("ckSABHotPotato")->isChecked());
    // What the load changed is queued, once each.
    QStringList keys = t.dialog->lstCommandExecuter.Keys();
    keys.sort();
    QCOMPARE(keys, QStringList({"koth_delayPlayer", "scr_sab_hotpotato", "scr_sd_winlimit"}));
}

QTEST_MAIN(tst_frmDialogCoD6Gametype)
#include "tst_frmDialogCoD6Gametype.moc"
