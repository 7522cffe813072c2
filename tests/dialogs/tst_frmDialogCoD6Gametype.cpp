// The Modern Warfare 2 gametype dialog against the fake game server: where
// the GTNW win limit stands, which event queues a setting, what it shows on
// opening, a value the number box does not send back, its title, and its
// presets. Its send table, every key sent, its retrieval of twelve listings,
// the cases a retrieval meets and Apply's paced run are rows of the shared
// dialog suite (golden/CoD6Gametype.h).
#include "DialogFixture.h"
#include "GoldenSettings.h"
#include "PromptScript.h"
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
    void gtnwWinLimitStandsBetweenLivesAndRespawnDelay();
    void queueEvents_data();
    void queueEvents();
    void opensEmptyWithItsTitle_data();
    void opensEmptyWithItsTitle();
    void bombTimerBehindTwoBlanksIsNotSentBack();
    void presetsKeepTheControls();
};

// The GTNW win limit stands sixth on its page, between lives and the
// player respawn delay.
void tst_frmDialogCoD6Gametype::gtnwWinLimitStandsBetweenLivesAndRespawnDelay() {
    Fixture t;
    t.open();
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
    PromptScript prompts; // a box nobody expects fails the row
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
    if (action == "arrow" || action == "click2") {
        // An arrow key, or a box clicked back to its state, changes
        // nothing: Apply stays off, nothing goes and OK closes without asking.
        t.nothingToApply();
        QVERIFY(t.f.server.commands().isEmpty());
        return;
    }
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->cmdApply->isEnabled(); }, 1000));
    QVERIFY(t.applyStepped());
    QVERIFY(t.dialog->isEnabled());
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
