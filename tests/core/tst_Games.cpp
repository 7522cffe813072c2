// Every row of the game table, through the ways an admin reaches a game's
// dialogs: the console's "/open form" key, the game's tray sub-menu and the
// ribbon's dialog buttons on a window of that game. A game whose row or
// dialogs miss a piece fails here by name.
#include "DialogModality.h"
#include "OnEvent.h"
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonElements.h"
#include "platform/ribbon/RibbonImages.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"
#include "shell/frmTray.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// The ribbon's buttons for a game's settings, maps, gametype and extra
// dialog, in the order the table offers the dialogs.
constexpr int kRibbonButtons[] = {2061, 2062, 2063, 2064};

// Runs `open` and tells which dialog it showed (its object name; empty:
// none), closing it as soon as its modal run has begun.
QString Opened(const std::function<void()>& open, bool expected) {
    QString seen;
    QPointer<QDialog> shown;
    OnEvent watch(qApp, QEvent::Show, [&](QObject* o) {
        auto* dialog = qobject_cast<QDialog*>(o);
        if (!dialog || shown) return;
        shown = dialog;
        // A game's dialog stands beside its window; any other is modal.
        const bool shownAsThePrograms = dialog->isModal() != ShownBesideItsWindow(dialog->objectName());
        seen = dialog->objectName() +
               (shownAsThePrograms ? QString() : QStringLiteral(" (not shown as it should)"));
        QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
    });
    open();
    // Where it opens it comes and goes; where it does not, it has the time
    // it always had to turn up.
    (void)QTest::qWaitFor([&] { return !seen.isEmpty() && !shown; }, expected ? 5000 : 200);
    return seen;
}

void Type(frmMainSub* w, const QString& line) {
    QLineEdit* box = PageOf<ConsolePage>(w)->cbCommand->lineEdit();
    PageOf<ConsolePage>(w)->cbCommand->setFocus();
    box->clear();
    QTest::keyClicks(box, line);
    QTest::keyClick(box, Qt::Key_Return);
}

// A dialog as the admin finds it: its tray entry and caption, the form it
// opens, its console key.
struct Reach {
    const char *entry, *caption, *form, *key;
};

// What the program offers for each game, written out here (not read from
// the game table): the game's tray sub-menu and its caption, then one row
// per dialog in the order of the tray entries and the ribbon's buttons.
struct Expected {
    const char *code, *menu, *menuCaption;
    QList<Reach> dialogs;
};

const Expected kExpected[] = {
    {"cod",
     "mnuTrayCoD",
     "CoD",
     {{"mnuTrayCoDSettings", "Settings", "frmDialogCoD", "cod settings"},
      {"mnuTrayCoDMaps", "Maps", "frmDialogCoDMaps", "cod maps"},
      {"mnuTrayCoDGametype", "Gametype", "frmDialogCoDGametype", "cod gt"}}},
    {"coduo",
     "mnuTrayCoDUO",
     "CoD: UO",
     {{"mnuTrayCoDUOSettings", "Settings", "frmDialogCoDUO", "coduo settings"},
      {"mnuTrayCoDUOMaps", "Maps", "frmDialogCoDUOMaps", "coduo maps"},
      {"mnuTrayCoDUOGametype", "Gametype", "frmDialogCoDUOGametype", "coduo gt"}}},
    {"cod2",
     "mnuTrayCoD2",
     "CoD 2",
     {{"mnuTrayCoD2Settings", "Settings", "frmDialogCoD2", "cod2 settings"},
      {"mnuTrayCoD2Maps", "Maps", "frmDialogCoD2Maps", "cod2 maps"},
      {"mnuTrayCoD2Gametype", "Gametype", "frmDialogCoD2Gametype", "cod2 gt"}}},
    {"cod4",
     "mnuTrayCoD4",
     "CoD 4",
     {{"mnuTrayCoD4Settings", "Settings", "frmDialogCoD4", "cod4 settings"},
      {"mnuTrayCoD4Maps", "Maps", "frmDialogCoD4Maps", "cod4 maps"},
      {"mnuTrayCoD4Gametype", "Gametype", "frmDialogCoD4Gametype", "cod4 gt"},
      {"mnuTrayCoD4PerksAttachments", "Perks/Attachments", "frmDialogCoD4Perks", "cod4 pa"}}},
    {"cod5",
     "mnuTrayCoD5",
     "CoD: World at War",
     {{"mnuTrayCoD5Settings", "Settings", "frmDialogCoD5", "cod5 settings"},
      {"mnuTrayCoD5Maps", "Maps", "frmDialogCoD5Maps", "cod5 maps"},
      {"mnuTrayCoD5Gametype", "Gametype", "frmDialogCoD5Gametype", "cod5 gt"}}},
    {"cod6",
     "mnuTrayCoD6",
     "CoD: Modern Warfare 2",
     {{"mnuTrayCoD6Settings", "Settings", "frmDialogCoD6", "cod6 settings"},
      {"mnuTrayCoD6Maps", "Maps", "frmDialogCoD6Maps", "cod6 maps"},
      {"mnuTrayCoD6Gametype", "Gametype", "frmDialogCoD6Gametype", "cod6 gt"}}},
    {"cod7",
     "mnuTrayCoD7",
     "CoD: Black Ops",
     {{"mnuTrayCoD7Settings", "Settings", "frmDialogCoD7", "cod7 settings"},
      {"mnuTrayCoD7Maps", "Maps", "frmDialogCoD7Maps", "cod7 maps"},
      {"mnuTrayCoD7Gametype", "Gametype", "frmDialogCoD7Gametype", "cod7 gt"}}},
};

const Expected& ExpectedFor(const QString& game) {
    for (const Expected& e : kExpected)
        if (game == QLatin1String(e.code)) return e;
    qFatal("no expected data for %s", qPrintable(game));
}

} // namespace

class tst_Games : public QObject {
    Q_OBJECT
private slots:
    void everyGameOffersItsDialogsEverywhere_data();
    void everyGameOffersItsDialogsEverywhere();
    void consoleKeyOfAnotherGameOpensItsDialog();
};

void tst_Games::everyGameOffersItsDialogsEverywhere_data() {
    QTest::addColumn<QString>("game");
    for (const Games::Game& g : Games::All())
        QTest::newRow(g.code) << QString::fromLatin1(g.code);
}

// On a connected window of the game, each of its dialogs is registered and
// opens modal from its console key, its tray entry and its ribbon button,
// whose picture is the game's own.
void tst_Games::everyGameOffersItsDialogsEverywhere() {
    QFETCH(QString, game);
    const Games::Game& row = Games::ByCode(game);
    PromptScript prompts; // a box nobody expects fails the row
    ServerWindowFixture f(game);
    // A map dialog asks the current map at loading; no announcement goes
    // out meanwhile.
    f.setPreference("Messages", "IngameMess", "1");
    f.connectSockets();
    f.stepWaits();
    f.main->MDIForm_Load();

    const QList<Reach>& dialogs = ExpectedFor(game).dialogs;
    QVERIFY(dialogs.size() <= int(std::size(kRibbonButtons)));
    // The table offers the same dialogs, in the same order.
    QStringList offered;
    for (const Games::OfferedDialog& d : Games::Offered(row))
        offered << d.form;
    QStringList forms;
    for (const Reach& d : dialogs)
        forms << QLatin1String(d.form);
    QCOMPARE(offered, forms);

    // The tray: the game's sub-menu with one entry per dialog, in order.
    frmTray* tray = f.main->tray();
    f.main->tray()->ShowWindow(f.window);
    QAction* sub = tray->Entry(QLatin1String(ExpectedFor(game).menu));
    QVERIFY(sub && sub->menu());
    QCOMPARE(sub->text(), QLatin1String(ExpectedFor(game).menuCaption));
    QVERIFY(sub->isEnabled());
    QStringList trayEntries, expectedEntries;
    for (const QAction* a : sub->menu()->actions())
        trayEntries << a->objectName() + QLatin1Char('=') + a->text();
    for (const Reach& d : dialogs)
        expectedEntries << QLatin1String(d.entry) + QLatin1Char('=') + QLatin1String(d.caption);
    QCOMPARE(trayEntries, expectedEntries);

    for (int i = 0; i < dialogs.size(); ++i) {
        const QString form = QLatin1String(dialogs[i].form);
        QVERIFY2(DialogRegistry::RegisteredNames().contains(form), qPrintable(form));
        QCOMPARE(
            Opened([&] { Type(f.window, QStringLiteral("/open form ") + QLatin1String(dialogs[i].key)); },
                   true),
            form);
        QCOMPARE(Opened([&] { tray->Entry(QLatin1String(dialogs[i].entry))->trigger(); }, true), form);

        const int id = kRibbonButtons[i];
        RibbonControl* button = f.main->GetRibbonBar()->findControl(id);
        QVERIFY(button);
        f.main->UpdateRibbonControl(button);
        QVERIFY2(button->enabled() && button->visible(), qPrintable(form));
        // The game's own picture, one the ribbon has.
        QVERIFY2(button->iconId() > 0 && button->iconId() != id, qPrintable(form));
        QVERIFY2(!RibbonImages::Image(button->iconId()).isNull(), qPrintable(form));
        QCOMPARE(Opened([&] { f.main->GetRibbonBar()->trigger(id); }, true), form);
    }
    // A game without an extra dialog hides the ribbon's button for one.
    if (dialogs.size() < int(std::size(kRibbonButtons))) {
        RibbonControl* extra = f.main->GetRibbonBar()->findControl(kRibbonButtons[dialogs.size()]);
        QVERIFY(extra);
        f.main->UpdateRibbonControl(extra);
        QVERIFY(!extra->visible());
    }
    QVERIFY(prompts.asked().isEmpty());
}

// A key names its game: on a window of one game, another game's key opens
// that game's dialog, and a game code with a key word it lacks opens none.
void tst_Games::consoleKeyOfAnotherGameOpensItsDialog() {
    PromptScript prompts;
    const Games::Game& first = Games::All().front();
    const Games::Game& last = Games::All().back();
    ServerWindowFixture f(QString::fromLatin1(first.code));
    f.setPreference("Messages", "IngameMess", "1");
    f.connectSockets();
    f.stepWaits();
    const Games::OfferedDialog maps = Games::Offered(last)[1];
    QCOMPARE(Opened([&] { Type(f.window, QStringLiteral("/open form ") + maps.openKey); }, true), maps.form);
    QCOMPARE(
        Opened([&] { Type(f.window, QStringLiteral("/open form %1 pa").arg(QLatin1String(first.code))); },
               false),
        QString());
    // The lines are the program's own: neither goes to the server.
    for (const QByteArray& command : f.server.commands())
        QVERIFY2(!command.startsWith("/open"), command.constData());
}

QTEST_MAIN(tst_Games)
#include "tst_Games.moc"
