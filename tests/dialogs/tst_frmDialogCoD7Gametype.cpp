// The Black Ops gametype dialog against the fake game server: what each of
// its 96 settings sends in the game's own datagram form, what it shows on
// opening, its title, and how the program opens and closes it. Its send
// table, its retrieval and the cases a retrieval meets are rows of the
// shared dialog suite (golden/CoD7Gametype.h), as are OK's question and
// its frame without Save and Load.
#include "DialogFixture.h"
#include "GoldenSettings.h"
#include "core/DialogRegistry.h"
#include "core/modINIFile.h"
#include "dialogs/gametypes/frmDialogCoD7Gametype.h"
#include "golden/CoD7Gametype.h"
#include "server/frmMainSub.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace ServerVariables;
using GoldenSettings::CheckField;
using namespace GoldenCoD7Gametype;

namespace {

struct Fixture : DialogFixture<frmDialogCoD7Gametype> {
    explicit Fixture(bool connect = true) : DialogFixture(connect, QStringLiteral("cod7")) {}
    void writeProfilePreferences(const QString& folder, const QByteArray& text) {
        f.home.write(folder + QStringLiteral("/Preferences.ini"), text);
    }
    void chooseLanguage(const QByteArray& file) {
        f.home.write("Lang/Deutsch.ini", file);
        modINIFile::WriteIniValue(f.home.file("Preferences.ini"), "Settings", "Lang", "Deutsch");
    }
};

} // namespace

class tst_frmDialogCoD7Gametype : public QObject {
    Q_OBJECT
private slots:
    void everyRowSendsItsKeyAndValueInTheGamesForm();
    void typedAndClickedChangesSendWhatTheControlShows_data();
    void typedAndClickedChangesSendWhatTheControlShows();
    void opensEmpty_data();
    void opensEmpty();
    void retrieveByHandOverAdminControlShowsOneBoxAtATime();
    void titleComesFromTheLanguageFile_data();
    void titleComesFromTheLanguageFile();
    void senderPacesThreeChangesOnThreeTabs();
};

void tst_frmDialogCoD7Gametype::everyRowSendsItsKeyAndValueInTheGamesForm() {
    Fixture t;
    t.open();
    QCOMPARE(t.dialog->objectName(), QString("frmDialogCoD7Gametype"));
    QCOMPARE(t.dialog->windowTitle(), QString("Call of Duty: BO"));
    QCOMPARE(t.dialog->tc1->objectName(), QString("TabControl1"));
    QStringList tabs;
    for (int i = 0; i < t.dialog->tc1->count(); ++i) {
        tabs << t.dialog->tc1->tabText(i);
        QCOMPARE(t.dialog->tc1->widget(i)->objectName(), QString("TabControlPage%1").arg(i + 1));
    }
    QCOMPARE(tabs, kTabs);
    QCOMPARE(t.dialog->pbGetServerInfo->maximum(), 17);
    int keys = 0;
    for (const Setting& s : t.dialog->descriptor.settings)
        keys += s.key ? 1 : 0;
    QCOMPARE(keys, kRows);

    const QHash<QByteArray, QByteArray> chosen{{"scr_dm_numlives", "3"},
                                               {"koth_delayPlayer", "5"},
                                               {"scr_sd_game_spectatetype", "1"},
                                               {"scr_dom_numlives", ""},
                                               {"scr_dem_extratime", "a b"}};
    QList<QByteArray> expected;
    QList<int> perPage(kTabs.size());
    for (int i = 0; i < kRows; ++i) {
        const CheckField& g = kGolden[i];
        QWidget* control = t.c(g.control);
        QVERIFY2(control, g.control);
        for (int p = 0; p < t.dialog->tc1->count(); ++p)
            if (t.dialog->tc1->widget(p)->isAncestorOf(control)) ++perPage[p];
        QByteArray value;
        if (!g.checkBox) {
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
            box->setChecked(QByteArray(g.key) == "scr_ctf_enemycarriervisible");
            value = box->isChecked() ? "1" : "0";
        }
        t.dialog->SendQueuedSetting(QLatin1String(g.key));
        expected << QByteArray(g.key) + ' ' + value;
    }
    QCOMPARE(perPage, QList<int>({13, 13, 13, 8, 12, 15, 10, 12}));
    // Sent at once, they leave as the server's queue lets them.
    QVERIFY(t.f.settle());
    QVERIFY(t.f.server.waitForDatagrams(kRows, 8000));
    QCOMPARE(t.f.server.commands(), expected);
    for (const FakeGameServer::Received& r : t.f.server.received())
        QVERIFY2(r.rcon && r.cod7Form, r.command.constData());
    for (const char* sent : {"scr_dm_numlives 3", "koth_delayPlayer 5", "scr_sd_game_spectatetype 1",
                             "scr_ctf_enemycarriervisible 1", "scr_dom_numlives ", "scr_dem_extratime a b"})
        QVERIFY2(expected.contains(sent), sent);
    for (const char* stranger : {"koth_delayplayer", "koth_destroy", "SCR_DM_SCORELIMIT"})
        t.dialog->SendQueuedSetting(QLatin1String(stranger));
    QTest::qWait(100);
    QCOMPARE(t.f.server.commands().size(), kRows);
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

void tst_frmDialogCoD7Gametype::typedAndClickedChangesSendWhatTheControlShows_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");   // into the box; null: one arrow key
    QTest::addColumn<int>("clicks");      // a check box
    QTest::addColumn<QByteArray>("sent"); // the key alone: nothing is sent; the key and a blank: no change
    QTest::newRow("delay player typed") << "txtKOTHDelayPlayer"
                                        << "5" << 0 << QByteArray("koth_delayPlayer 5");
    QTest::newRow("an arrow key in an empty box")
        << "txtDOMLives" << QString() << 0 << QByteArray("scr_dom_numlives ");
    // The box refuses the blanks.
    QTest::newRow("blanks as typed") << "txtSDGameSpectateType"
                                     << " 1 " << 0 << QByteArray("scr_sd_game_spectatetype 1");
    QTest::newRow("enemy carrier ticked")
        << "ckCTFShowEnemyCarrier" << QString() << 1 << QByteArray("scr_ctf_enemycarriervisible 1");
    QTest::newRow("touch return clicked twice")
        << "ckCTFTouchReturn" << QString() << 2 << QByteArray("scr_ctf_touchreturn 0");
}

void tst_frmDialogCoD7Gametype::typedAndClickedChangesSendWhatTheControlShows() {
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
        if (!typed.isNull()) t.type(name, typed);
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

void tst_frmDialogCoD7Gametype::opensEmpty_data() {
    QTest::addColumn<int>("window"); // 0 not connected, 1 connected without auto-retrieval, 2 no window
    QTest::newRow("over noco") << 0;
    QTest::newRow("connected") << 1;
    QTest::newRow("without a server window") << 2;
}

void tst_frmDialogCoD7Gametype::opensEmpty() {
    QFETCH(int, window);
    Fixture t(window == 1);
    if (window == 0) t.writeProfilePreferences("Profiles/Test", "[Dialogs]\r\nRetrieveWhenDialog=1\r\n");
    t.open(window == 2 ? nullptr : t.f.window);
    for (const CheckField& g : kGolden)
        QCOMPARE(Shown(t.c(g.control)), QString(g.checkBox ? "0" : ""));
    QCOMPARE(t.dialog->lblWindowTitle->text(), QString("Gametype"));
    QVERIFY(!t.dialog->Retrieving());
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    QVERIFY(!t.dialog->cmdApply->isEnabled());
    QCOMPARE(t.dialog->cmdGetServerInfo->isEnabled(), window == 1);
    QTest::qWait(300);
    QVERIFY(t.f.server.received().isEmpty());
}

void tst_frmDialogCoD7Gametype::retrieveByHandOverAdminControlShowsOneBoxAtATime() {
    SlowPrompts prompts;
    prompts.answer(Prompt::Answer::Ok);
    Fixture t(false);
    scriptServer(t.f.server);
    t.f.asAdminControl("secret", "none", {"status"});
    t.f.window->lblProfile = "Test (LIMITED CONTROL)";
    t.f.connectSockets();
    t.open();
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->cmdGetServerInfo->isEnabled(); }, 1000));
    // Stepped: each box still stays open a while, and as the next tick is
    // only armed once a box has closed, a second box would show here too.
    QVERIFY(t.retrieveStepped());
    QTest::qWait(200);
    QVERIFY(t.f.server.commands().isEmpty());
    // The first refused listing ends the retrieval: its box is the only one.
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.most, 1);
    QVERIFY2(prompts.asked()[0].text.endsWith(QString::fromLatin1(kListings[0])),
             qPrintable(prompts.asked()[0].text));
    QVERIFY(t.dialog->isEnabled());
    QCOMPARE(t.edit("txtDMScoreLimit")->text(), QString());
}

void tst_frmDialogCoD7Gametype::titleComesFromTheLanguageFile_data() {
    QTest::addColumn<QByteArray>("language"); // the language file; empty: English
    QTest::addColumn<QString>("title");
    QTest::newRow("English") << QByteArray() << "Gametype";
    QTest::newRow("the file's title") << QByteArray("[General]\r\nGametype=Spieltyp\r\n"
                                                    "[frmDialogCoD7Gametype]\r\nlblWindowTitle=Falsch\r\n"
                                                    "TabControl17=Flagge\r\n")
                                      << "Spieltyp";
    QTest::newRow("a file without it") << QByteArray("[General]\r\nOther=1\r\n") << "";
}

void tst_frmDialogCoD7Gametype::titleComesFromTheLanguageFile() {
    QFETCH(QByteArray, language);
    QFETCH(QString, title);
    Fixture t;
    if (!language.isEmpty()) t.chooseLanguage(language);
    t.open();
    QCOMPARE(t.dialog->lblWindowTitle->text(), title);
    if (title == "Spieltyp") QCOMPARE(t.dialog->tc1->tabText(7), QString("Flagge"));
}

void tst_frmDialogCoD7Gametype::senderPacesThreeChangesOnThreeTabs() {
    Fixture t;
    t.open();
    t.type("txtDEMBombTimer", "45");
    t.type("txtDMTimeLimit", "10");
    t.clickBox("ckSDMultiBomb");
    t.type("txtDEMBombTimer", "0");
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(),
             QStringList({"scr_dem_bombtimer", "scr_dm_timelimit", "scr_sd_multibomb"}));
    const qint64 started = t.f.server.elapsed();
    QTest::mouseClick(t.dialog->cmdApply, Qt::LeftButton);
    QVERIFY(!t.dialog->isEnabled());
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->isEnabled(); }, 6000));
    const qint64 back = t.f.server.elapsed() - started;
    QCOMPARE(t.f.server.commands(),
             QList<QByteArray>({"scr_dem_bombtimer 450", "scr_dm_timelimit 10", "scr_sd_multibomb 1"}));
    const auto& r = t.f.server.received();
    for (int i = 0; i < 3; ++i) {
        const qint64 at = r[i].atMs - started;
        QVERIFY2(at >= i * 540 && at < i * 1000 + 1500, qPrintable(QString::number(at)));
    }
    QVERIFY2(back >= 1620 && back < 4500, qPrintable(QString::number(back)));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    QTest::qWait(300);
    QVERIFY(!t.dialog->cmdApply->isEnabled());
}

QTEST_MAIN(tst_frmDialogCoD7Gametype)
#include "tst_frmDialogCoD7Gametype.moc"
