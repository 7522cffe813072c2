// The World at War gametype dialog against the fake game server: a key
// that begins another, what it shows on opening, Retrieve over an Admin
// Control window, and its presets. Its send table, every key sent, one
// typed or clicked change, its retrieval of ten listings and two single
// queries, the cases a retrieval meets and Apply's paced run are rows of
// the shared dialog suite (golden/CoD5Gametype.h).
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
    void aKeyThatBeginsAnotherIsQueuedOfItsOwn();
    void opensWithItsStartValues();
    void retrieveOverAdminControlReadsThroughTheFilter();
    void presetsKeepTheControls();
};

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
    UseProfileName(t.f.window, "Test (LIMITED CONTROL)");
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
