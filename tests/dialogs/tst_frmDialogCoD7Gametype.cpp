// The Black Ops gametype dialog against the fake game server: what it
// shows on opening, Retrieve over an Admin Control window, and its title.
// Its send table, every key sent in the game's own datagram form, one typed
// or clicked change, its retrieval, the cases a retrieval meets and Apply's
// paced run are rows of the shared dialog suite (golden/CoD7Gametype.h), as
// are OK's question and its frame without Save and Load.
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
    void opensEmpty_data();
    void opensEmpty();
    void retrieveByHandOverAdminControlShowsOneBoxAtATime();
    void titleComesFromTheLanguageFile_data();
    void titleComesFromTheLanguageFile();
};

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
    UseProfileName(t.f.window, "Test (LIMITED CONTROL)");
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

QTEST_MAIN(tst_frmDialogCoD7Gametype)
#include "tst_frmDialogCoD7Gametype.moc"
