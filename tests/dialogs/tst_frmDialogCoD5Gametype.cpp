// The World at War gametype dialog against the fake game server: what each
// of its 91 settings sends, what it shows on opening, Retrieve over an
// Admin Control window, the paced sender, the frame, and how the program
// opens and closes it. Its send table, its retrieval of ten listings and
// two single queries and the cases a retrieval meets are rows of the shared
// dialog suite (golden/CoD5Gametype.h).
#include "DialogFixture.h"
#include "GoldenSettings.h"
#include "core/DialogRegistry.h"
#include "dialogs/gametypes/frmDialogCoD5Gametype.h"
#include "golden/CoD5Gametype.h"
#include "server/frmMainSub.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace ServerVariables;
using GoldenSettings::NamedField;
using namespace GoldenCoD5Gametype;

namespace {

struct Fixture : DialogFixture<frmDialogCoD5Gametype> {
    explicit Fixture(bool connect = true) : DialogFixture(connect, QStringLiteral("cod5")) {}
};

} // namespace

class tst_frmDialogCoD5Gametype : public QObject {
    Q_OBJECT
private slots:
    void everyRowSendsItsKeyAndValue();
    void typedAndClickedChangesSendWhatTheControlShows_data();
    void typedAndClickedChangesSendWhatTheControlShows();
    void aKeyThatBeginsAnotherIsQueuedOfItsOwn();
    void opensWithItsStartValues();
    void retrieveOverAdminControlReadsThroughTheFilter();
    void senderKeepsTheOrderOfFirstChange();
    void presetsKeepTheControls();
};

void tst_frmDialogCoD5Gametype::everyRowSendsItsKeyAndValue() {
    Fixture t;
    t.open();
    QCOMPARE(t.dialog->objectName(), QString("frmDialogCoD5Gametype"));
    QCOMPARE(t.dialog->windowTitle(), QString("Call of Duty: WaW"));
    QCOMPARE(t.dialog->lblWindowTitle->text(), QString("Gametype"));
    QStringList tabs;
    for (int i = 0; i < t.dialog->tc1->count(); ++i) {
        tabs << t.dialog->tc1->tabText(i);
        QCOMPARE(t.dialog->tc1->widget(i)->objectName(), QString("TabControlPage%1").arg(i + 1));
    }
    QCOMPARE(tabs, kTabs);
    QCOMPARE(t.dialog->pbGetServerInfo->maximum(), 23);
    int keys = 0;
    for (const Setting& s : t.dialog->descriptor.settings)
        keys += s.key ? 1 : 0;
    QCOMPARE(keys, kRows);

    // Each row with a value of its own, a few as the admin would set them;
    // a check box alternately ticked and not.
    const QHash<QByteArray, QByteArray> chosen{
        {"scr_dm_numlives", "3"},   {"koth_delayPlayer", "5"},   {"twar_captureaccelbonus", "35"},
        {"twar_captureTime", "40"}, {"scr_sd_timelimit", "2.5"}, {"scr_tdm_scorelimit", "\"7 50\""}};
    QList<QByteArray> expected;
    QList<int> perPage(kTabs.size());
    for (int i = 0; i < kRows; ++i) {
        const NamedField& g = kGolden[i];
        QWidget* control = t.c(g.control);
        QVERIFY2(control, g.control);
        for (int p = 0; p < t.dialog->tc1->count(); ++p)
            if (t.dialog->tc1->widget(p)->isAncestorOf(control)) ++perPage[p];
        QByteArray value;
        if (g.design) {
            QVERIFY2(qobject_cast<QLineEdit*>(control), g.control);
            auto* label = t.dialog->findChild<QLabel*>(QString(g.control).replace(0, 3, "lbl"));
            QVERIFY2(label, g.control);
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
    QCOMPARE(perPage, QList<int>({7, 7, 12, 7, 12, 15, 19, 12}));
    // Sent at once, they leave as the server's queue lets them.
    QVERIFY(t.f.settle());
    QVERIFY(t.f.server.waitForDatagrams(kRows, 8000));
    QCOMPARE(t.f.server.commands(), expected);
    for (const char* sent : {"scr_dm_numlives 3", "koth_delayPlayer 5", "twar_captureaccelbonus 35",
                             "twar_captureTime 40", "scr_tdm_scorelimit \"7 50\""})
        QVERIFY2(expected.contains(sent), sent);
    // Keys match only whole and in their own spelling; the listed spelling
    // of the two capture values is no key. Nothing was queued by this.
    for (const char* stranger :
         {"twar_captureAccelBonus", "TWAR_CAPTURETIME", "twar_momentum", "koth_delayplayer"})
        t.dialog->SendQueuedSetting(QLatin1String(stranger));
    QTest::qWait(100);
    QCOMPARE(t.f.server.commands().size(), kRows);
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

void tst_frmDialogCoD5Gametype::typedAndClickedChangesSendWhatTheControlShows_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");   // into the emptied box; null: one arrow key
    QTest::addColumn<int>("clicks");      // a check box
    QTest::addColumn<QByteArray>("sent"); // the key and a blank: no change
    QTest::newRow("lives typed") << "txtDMLives"
                                 << "3" << 0 << QByteArray("scr_dm_numlives 3");
    QTest::newRow("an arrow key sends nothing")
        << "txtWARCaptureAccelBonus" << QString() << 0 << QByteArray("twar_captureaccelbonus ");
    // The key alone: an empty box sends nothing.
    QTest::newRow("emptied bomb timer") << "txtSDBombTimer"
                                        << "" << 0 << QByteArray("scr_sd_bombtimer");
    QTest::newRow("momentum unticked")
        << "ckWAREnable" << QString() << 1 << QByteArray("twar_momentumEnabled 0");
    QTest::newRow("enemy carrier ticked")
        << "ckCTFShowEnemyCarrier" << QString() << 1 << QByteArray("scr_ctf_enemycarriervisible 1");
    QTest::newRow("hot potato clicked twice")
        << "ckSABHotPotato" << QString() << 2 << QByteArray("scr_sab_hotpotato 0");
}

void tst_frmDialogCoD5Gametype::typedAndClickedChangesSendWhatTheControlShows() {
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(int, clicks);
    QFETCH(QByteArray, sent);
    Fixture t;
    t.open();
    const QByteArray name = control.toLatin1();
    if (QLineEdit* edit = t.edit(name)) {
        t.showPageOf(edit);
        QTest::keyClick(edit, Qt::Key_End);
        if (!typed.isNull()) {
            while (!edit->text().isEmpty())
                QTest::keyClick(edit, Qt::Key_Backspace);
            t.type(name, typed);
        }
    } else {
        for (int i = 0; i < clicks; ++i)
            t.clickBox(name);
    }
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{QString::fromLatin1(sent.split(' ').first())});
    QVERIFY(t.applyStepped());
    QVERIFY(t.dialog->isEnabled());
    if (sent.endsWith(' ')) {
        // The box shows what it showed: no change, nothing goes and nothing stays queued.
        t.f.settle();
        QVERIFY(t.f.server.commands().isEmpty());
        QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
        return;
    }
    if (!sent.contains(' ')) {
        // A box without a number sends nothing: its key waits, the box is red.
        t.f.settle();
        QVERIFY(t.f.server.commands().isEmpty());
        QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{QString::fromLatin1(sent)});
        QCOMPARE(t.edit(name)->palette().color(QPalette::Base), QColor(192, 0, 0));
        QVERIFY(t.dialog->lblDialogState->text().startsWith("Not a number: "));
        return;
    }
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{sent});
}

void tst_frmDialogCoD5Gametype::aKeyThatBeginsAnotherIsQueuedOfItsOwn() {
    Fixture t;
    t.open();
    t.type("txtWARMaxMultiplier", "5");
    t.type("txtWARMax", "1");
    t.type("txtWARMultiplierBonusLimit", "0");
    t.type("txtWARMultiplierBonus", "9");
    t.type("txtWARMax", "2");
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(),
             QStringList({"twar_momentumMaxMultiplier", "twar_momentumMax",
                          "twar_momentumMultiplierBonusLimit", "twar_momentumMultiplierBonus"}));
    QVERIFY(t.applyStepped());
    QVERIFY(t.dialog->isEnabled());
    QCOMPARE(
        t.f.server.commands(),
        QList<QByteArray>({"twar_momentumMaxMultiplier 35", "twar_momentumMax 7012",
                           "twar_momentumMultiplierBonusLimit 750", "twar_momentumMultiplierBonus 259"}));
}

void tst_frmDialogCoD5Gametype::opensWithItsStartValues() {
    Fixture t(false);
    // Over a window not connected even RetrieveWhenDialog reads nothing.
    t.f.home.write("Profiles/Test/Preferences.ini", "[Dialogs]\r\nRetrieveWhenDialog=1\r\n");
    t.open();
    QStringList texts;
    for (const NamedField& g : kGolden)
        texts << Shown(t.c(g.control));
    // Page by page, from the start values the pages give.
    const QStringList pages{
        "150 10 1 0 0 0 100",
        "750 10 1 0 0 0 0",
        "4 2.5 0 3 1 45 5 5 0 0 0 0",
        "200 0 1 0 0 0 0",
        "1 20 0 1 0 30 2.5 5 0 7.5 0 0",
        "250 15 1 1 0 0 0 0 60 0 0 20 10 0 60",
        "15 0 35 50 40 5 0 1 10 30 10 25 10 5 70 3 25 75 10",
        "3 5 2 1 0 0 0 30 1 0 15 0",
    };
    QCOMPARE(texts.join(' '), pages.join(' '));
    QVERIFY(!t.dialog->Retrieving());
    QVERIFY(!t.dialog->cmdApply->isEnabled());
    QVERIFY(!t.dialog->cmdGetServerInfo->isEnabled());
    QTest::qWait(300);
    QVERIFY(t.f.server.received().isEmpty());
}

void tst_frmDialogCoD5Gametype::retrieveOverAdminControlReadsThroughTheFilter() {
    // It does not read at opening there; by hand it reads, through the
    // file's filter, which allows its commands.
    Fixture t(false);
    scriptServer(t.f.server);
    t.f.asAdminControl("secret", "none", {"dvarlist", "twar_momentum"});
    t.f.window->lblProfile = "Test (LIMITED CONTROL)";
    t.f.connectSockets();
    t.f.home.write("ProfilesAC/Test (LIMITED CONTROL)/Preferences.ini",
                   "[Dialogs]\r\nRetrieveWhenDialog=1\r\n");
    t.open();
    QVERIFY(!t.dialog->Retrieving());
    t.f.settle();
    QVERIFY(t.f.server.commands().isEmpty());
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->cmdGetServerInfo->isEnabled(); }, 1000));
    QVERIFY(t.retrieveStepped());
    QCOMPARE(t.f.server.commands(), kListings + kQueries);
    QCOMPARE(t.edit("txtWARMax")->text(), QString("80"));
}

void tst_frmDialogCoD5Gametype::senderKeepsTheOrderOfFirstChange() {
    Fixture t;
    t.open();
    t.type("txtCTFIdleFlagReturnTime", "5");
    t.type("txtDMTimeLimit", "5");
    t.type("txtCTFIdleFlagReturnTime", "5");
    const qint64 started = t.f.server.elapsed();
    QVERIFY(t.dialog->cmdApply->isEnabled());
    QTest::mouseClick(t.dialog->cmdApply, Qt::LeftButton);
    QVERIFY(!t.dialog->isEnabled());
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->isEnabled(); }, 5000));
    const qint64 back = t.f.server.elapsed() - started;
    QCOMPARE(t.f.server.commands(),
             QList<QByteArray>({"scr_ctf_idleflagreturntime 3055", "scr_dm_timelimit 105"}));
    const auto& r = t.f.server.received();
    QVERIFY2(r[0].atMs - started < 400, qPrintable(QString::number(r[0].atMs - started)));
    const qint64 gap = r[1].atMs - r[0].atMs;
    QVERIFY2(gap >= 540 && gap < 1500, qPrintable(QString::number(gap)));
    QVERIFY2(back >= 1080 && back < 3000, qPrintable(QString::number(back)));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

void tst_frmDialogCoD5Gametype::presetsKeepTheControls() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Yes); // the save's question
    Fixture t;
    t.open();
    t.edit("txtDMGloberBattleChatterProbability")->setText("60");
    t.box("ckWAREnable")->setChecked(false);
    QDir().mkpath(t.f.home.file("Profiles/Test/FormData"));
    t.dialog->mnuSave_Click();
    const QString text = QString::fromLatin1(t.f.home.read("Profiles/Test/FormData/FormData.ini"));
    QVERIFY(text.contains("[frmDialogCoD5Gametype]"));
    QVERIFY(text.contains("txtDMGloberBattleChatterProbability=60"));
    QVERIFY(text.contains("ckWAREnable=0"));

    t.open();
    QCOMPARE(t.edit("txtDMGloberBattleChatterProbability")->text(), QString("100"));
    QVERIFY(t.box("ckWAREnable")->isChecked());
    t.dialog->mnuLoad_Click();
    QCOMPARE(t.edit("txtDMGloberBattleChatterProbability")->text(), QString("60"));
    QVERIFY(!t.box("ckWAREnable")->isChecked());
}

QTEST_MAIN(tst_frmDialogCoD5Gametype)
#include "tst_frmDialogCoD5Gametype.moc"
