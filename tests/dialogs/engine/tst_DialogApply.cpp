// What Apply does with a change on a settings dialog, on real dialogs over
// the fake game server: a change whose command did not reach the server
// stays queued, the dialog names it and OK asks before dropping it; a box
// the admin typed in and that shows what it showed before is no change.
#include "../golden/CoD4Perks.h"
#include "DialogFixture.h"
#include "PromptScript.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "dialogs/RegisterDialogs.h"
#include "dialogs/gametypes/frmDialogCoD4Gametype.h"
#include "dialogs/settings/frmDialogCoD.h"
#include "dialogs/settings/frmDialogGeneral.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// A change typed into a box of the dialog, Apply asked for by OK's Yes
// while the server goes away; then OK again.
template <typename Dialog>
void changeNotAppliedStays(const char* control, const QString& typed, const QString& key,
                           const QString& caption, const QString& applyNow, const QString& serverGoes) {
    PromptScript prompts;
    DialogFixture<Dialog> t;
    t.open();
    QVERIFY(t.retrieveStepped());
    t.f.server.clearReceived();
    t.type(control, typed);
    const QString value = t.edit(control)->text();
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{key});
    if (serverGoes == "port closed") {
        t.f.server.closePort();
    } else {
        // The server takes the command and stays silent; the admin closes
        // the server window meanwhile.
        t.f.server.otherwise({});
    }
    prompts.answer(Prompt::Answer::Yes);
    QTest::mouseClick(t.dialog->cmdOK, Qt::LeftButton);
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, applyNow);
    if (serverGoes == "window closed") {
        QVERIFY(t.f.server.waitForDatagrams(1, 5000));
        delete t.f.window;
    }
    QVERIFY(QTest::qWaitFor([&] { return !t.dialog->Sending(); }, 15000));
    QVERIFY(t.dialog->isVisible());
    QVERIFY(t.dialog->isEnabled());
    // Said below the pages, and kept with the value the admin typed.
    QCOMPARE(t.dialog->lblDialogState->text(),
             QString("Not applied (not connected): %1. It stays queued for Apply.").arg(caption));
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{key});
    QCOMPARE(t.edit(control)->text(), value);
    // OK asks as for a dialog opened while not connected: No, the
    // default, keeps the dialog and the change.
    prompts.answer(Prompt::Answer::No);
    QTest::mouseClick(t.dialog->cmdOK, Qt::LeftButton);
    QCOMPARE(prompts.asked().size(), 2);
    QCOMPARE(prompts.last().text,
             QString("1 changes were not sent to the server (not connected). Close and drop them?"));
    QCOMPARE(prompts.last().defaultAnswer, std::optional<Prompt::Answer>(Prompt::Answer::No));
    QVERIFY(t.dialog->isVisible());
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{key});
}

// Keys pressed in a box of a dialog (a "\b" is Backspace, "^" selects all
// first), then Apply or OK.
template <typename Dialog>
void typeAndApply(const char* control, const QString& keys, const QString& then,
                  const QList<QByteArray>& sent) {
    PromptScript prompts;
    DialogFixture<Dialog> t;
    t.open();
    QLineEdit* edit = t.edit(control);
    t.showPageOf(edit);
    edit->setFocus();
    edit->end(false);
    for (const QChar k : keys) {
        if (k == QLatin1Char('^'))
            edit->selectAll();
        else if (k == QLatin1Char('\b'))
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClick(edit, k.toLatin1());
    }
    // Each key queues the box, whatever it did to the text.
    QCOMPARE(t.dialog->lstCommandExecuter.Count(), 1);
    if (then == "ok") {
        // Nothing changed: nothing to ask about, OK closes.
        QTest::mouseClick(t.dialog->cmdOK, Qt::LeftButton);
        QVERIFY(prompts.asked().isEmpty());
        QVERIFY(!t.dialog->isVisible());
    } else if (sent.isEmpty()) {
        // Nothing would be sent: Apply is off and its click does nothing;
        // OK then closes without asking.
        t.nothingToApply();
        QVERIFY(prompts.asked().isEmpty());
    } else {
        QVERIFY(t.dialog->cmdApply->isEnabled());
        QVERIFY(t.applyStepped());
        t.f.settle();
    }
    QCOMPARE(t.f.server.commands(), sent);
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

// The admin's steps on a dialog opened over the server (see
// applyFollowsWhatWouldBeSent_data), then the state of Apply and what its
// click sends.
template <typename Dialog>
void stepsThenApply(const QString& game, const QStringList& steps, bool enabled,
                    const QList<QByteArray>& sent) {
    PromptScript prompts;
    DialogFixture<Dialog> t(true, game);
    t.f.stepWaits();
    t.open();
    QVERIFY(!t.dialog->cmdApply->isEnabled());
    for (const QString& step : steps) {
        const QStringList part = step.split(QLatin1Char(' '));
        const QByteArray control = part.value(1).toLatin1();
        if (part[0] == "type") {
            QLineEdit* edit = t.edit(control.constData());
            t.showPageOf(edit);
            QTest::keyClick(edit, Qt::Key_End);
            QTest::keyClicks(edit, part.value(2));
        } else if (part[0] == "back") {
            for (int i = 0; i < part.value(2).toInt(); ++i)
                QTest::keyClick(t.edit(control.constData()), Qt::Key_Backspace);
        } else if (part[0] == "click") {
            t.clickBox(control.constData());
        } else if (part[0] == "option") {
            QRadioButton* option = t.dialog->Options(QLatin1String(control)).value(part.value(2).toInt());
            QVERIFY(option);
            t.showPageOf(option);
            QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
        } else if (part[0] == "apply") {
            QVERIFY(t.applyStepped());
            QVERIFY(t.f.settle());
        }
    }
    QCOMPARE(t.dialog->cmdApply->isEnabled(), enabled);
    t.f.server.clearReceived();
    QVERIFY(t.applyStepped());
    QVERIFY(t.f.settle());
    QCOMPARE(t.f.server.commands(), sent);
    QVERIFY(prompts.asked().isEmpty());
    // What went out is what the server has: nothing is left to send.
    QVERIFY(!t.dialog->cmdApply->isEnabled());
}

} // namespace

class tst_DialogApply : public QObject {
    Q_OBJECT
private slots:
    void changeNotAppliedStaysAndOkAsks_data();
    void changeNotAppliedStaysAndOkAsks();
    void boxTypedBackToItsTextIsNoChange_data();
    void boxTypedBackToItsTextIsNoChange();
    void applyFollowsWhatWouldBeSent_data();
    void applyFollowsWhatWouldBeSent();
    void retrievalKeepsTheSizeAndTheButtons_data();
    void retrievalKeepsTheSizeAndTheButtons();
    void everyDialogHoldsStillThroughARetrieval_data();
    void everyDialogHoldsStillThroughARetrieval();
};

void tst_DialogApply::changeNotAppliedStaysAndOkAsks_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("serverGoes");
    QTest::newRow("General, port closed") << "General"
                                          << "port closed";
    QTest::newRow("General, window closed") << "General"
                                            << "window closed";
    QTest::newRow("gametypes, port closed") << "CoD4Gametype"
                                            << "port closed";
}

void tst_DialogApply::changeNotAppliedStaysAndOkAsks() {
    QFETCH(QString, dialog);
    QFETCH(QString, serverGoes);
    if (dialog == "General")
        changeNotAppliedStays<frmDialogGeneral>(
            "txtServername", "My Server", "sv_hostname", "Server Name (General)",
            "Some changes aren't send to the server yet.\r\nDo you want to apply them now?", serverGoes);
    else
        changeNotAppliedStays<frmDialogCoD4Gametype>(
            "txtDMScoreLimit", "5", "scr_dm_scorelimit", "Score limit (FFA)",
            "Some changes haven't been applied on the server yet.\r\nDo you want to apply them now?",
            serverGoes);
}

void tst_DialogApply::boxTypedBackToItsTextIsNoChange_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("then"); // "apply" or "ok"
    QTest::addColumn<QList<QByteArray>>("sent");
    // The score limit opens at 150; the box refuses letters.
    QTest::newRow("letters typed over a number") << "CoD4Gametype"
                                                 << "txtDMScoreLimit"
                                                 << "^abc"
                                                 << "apply" << QList<QByteArray>{};
    QTest::newRow("a digit typed and taken back") << "CoD4Gametype"
                                                  << "txtDMScoreLimit"
                                                  << "5\b"
                                                  << "apply" << QList<QByteArray>{};
    QTest::newRow("the number typed again") << "CoD4Gametype"
                                            << "txtDMScoreLimit"
                                            << "^150"
                                            << "apply" << QList<QByteArray>{};
    QTest::newRow("a digit typed") << "CoD4Gametype"
                                   << "txtDMScoreLimit"
                                   << "5"
                                   << "apply" << QList<QByteArray>{"scr_dm_scorelimit 1505"};
    QTest::newRow("letters typed over a number, OK") << "CoD4Gametype"
                                                     << "txtDMScoreLimit"
                                                     << "^x"
                                                     << "ok" << QList<QByteArray>{};
    QTest::newRow("a name typed and taken back") << "General"
                                                 << "txtServername"
                                                 << "ab\b\b"
                                                 << "apply" << QList<QByteArray>{};
    // A box that queues on any change of its text.
    QTest::newRow("a URL typed and taken back") << "General"
                                                << "txtWWWBaseURL"
                                                << "x\b"
                                                << "apply" << QList<QByteArray>{};
    QTest::newRow("a name typed") << "General"
                                  << "txtServername"
                                  << "ab"
                                  << "apply" << QList<QByteArray>{"sv_hostname \"ab\""};
}

void tst_DialogApply::boxTypedBackToItsTextIsNoChange() {
    QFETCH(QString, dialog);
    QFETCH(QString, control);
    QFETCH(QString, keys);
    QFETCH(QString, then);
    QFETCH(QList<QByteArray>, sent);
    const QByteArray name = control.toLatin1();
    if (dialog == "General")
        typeAndApply<frmDialogGeneral>(name.constData(), keys, then, sent);
    else
        typeAndApply<frmDialogCoD4Gametype>(name.constData(), keys, then, sent);
}

void tst_DialogApply::applyFollowsWhatWouldBeSent_data() {
    // Steps: "type <box> <text>" at the end of the box, "back <box> <n>"
    // Backspaces, "click <check box>", "option <radio group> <index>",
    // "apply" (the run to its end). The General dialog opens with empty
    // boxes and clear check boxes, the CoD settings with no option chosen.
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QList<QByteArray>>("sent");
    QTest::newRow("text box changed and undone")
        << "General" << QStringList{"type txtServername ab", "back txtServername 2"} << false
        << QList<QByteArray>{};
    QTest::newRow("check box changed and undone")
        << "General" << QStringList{"click ckConsoleChat", "click ckConsoleChat"} << false
        << QList<QByteArray>{};
    QTest::newRow("option changed and undone")
        << "CoD"
        << QStringList{"option optFriendlyFire 1", "apply", "option optFriendlyFire 2",
                       "option optFriendlyFire 1"}
        << false << QList<QByteArray>{};
    QTest::newRow("check box changed") << "General" << QStringList{"click ckConsoleChat"} << true
                                       << QList<QByteArray>{"sv_disableClientConsole 1"};
    QTest::newRow("two changed, one undone")
        << "General" << QStringList{"type txtServername ab", "click ckConsoleChat", "click ckConsoleChat"}
        << true << QList<QByteArray>{"sv_hostname \"ab\""};
    QTest::newRow("two changed, the other undone")
        << "General" << QStringList{"click ckConsoleChat", "type txtServername ab", "back txtServername 2"}
        << true << QList<QByteArray>{"sv_disableClientConsole 1"};
    // Measured against what the last Apply sent, not what the dialog opened with.
    QTest::newRow("applied, then changed back")
        << "General" << QStringList{"click ckConsoleChat", "apply", "click ckConsoleChat"} << true
        << QList<QByteArray>{"sv_disableClientConsole 0"};
    QTest::newRow("applied, changed and undone")
        << "General"
        << QStringList{"click ckConsoleChat", "apply", "click ckConsoleChat", "click ckConsoleChat"} << false
        << QList<QByteArray>{};
}

void tst_DialogApply::applyFollowsWhatWouldBeSent() {
    QFETCH(QString, dialog);
    QFETCH(QStringList, steps);
    QFETCH(bool, enabled);
    QFETCH(QList<QByteArray>, sent);
    if (dialog == "General")
        stepsThenApply<frmDialogGeneral>("cod4", steps, enabled, sent);
    else
        stepsThenApply<frmDialogCoD>("cod", steps, enabled, sent);
}

void tst_DialogApply::retrievalKeepsTheSizeAndTheButtons_data() {
    QTest::addColumn<bool>("answers"); // else the server stays silent: nothing is read
    QTest::newRow("long values") << true;
    QTest::newRow("nothing read") << false;
}

// Retrieve fills the dialog under the admin's pointer: OK, Cancel and Apply
// stay where they were, the dialog keeps its size.
void tst_DialogApply::retrievalKeepsTheSizeAndTheButtons() {
    QFETCH(bool, answers);
    DialogFixture<frmDialogGeneral> t;
    t.f.stepWaits();
    const QByteArray longText = QByteArray("^1A very long value ").repeated(20);
    if (answers) {
        t.f.server.on("sv_hostname", "\"sv_hostname\" is:\"" + longText + "^7\" default:\"x^7\"\n");
        t.f.server.on("scr_motd", "\"scr_motd\" is:\"" + longText + "^7\" default:\"^7\"\n");
        t.f.server.on("dvarlist g_", "        g_teamname_allies \"" + longText +
                                         "\"\n        g_teamname_axis \"" + longText + "\"\n");
        t.f.server.on("dvarlist sv",
                      "        sv_maxclients \"18\"\n        sv_floodProtect \"" + longText + "\"\n");
    } else {
        t.f.server.otherwise({});
    }
    t.open();
    QVERIFY(QTest::qWaitForWindowExposed(t.dialog.get()));
    const auto places = [&] {
        QList<QRect> out{QRect(QPoint(), t.dialog->size())};
        for (QPushButton* b : {t.dialog->cmdOK, t.dialog->cmdCancel, t.dialog->cmdApply})
            out << QRect(b->mapToGlobal(QPoint()), b->size());
        return out;
    };
    QCoreApplication::processEvents();
    const QList<QRect> before = places();
    QVERIFY(t.retrieveStepped());
    QVERIFY(!t.dialog->Retrieving());
    if (answers) QCOMPARE(t.edit("txtServername")->text(), QString::fromLatin1(longText));
    // The layout's own pass after the retrieval's last change.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(places(), before);
}

void tst_DialogApply::everyDialogHoldsStillThroughARetrieval_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("game");
    // "silent", "empty answers" (nothing is read, every name is listed) or
    // "everything read" (the line under the pages says nothing, and hides)
    QTest::addColumn<QString>("server");
    RegisterDialogs();
    QStringList seen;
    for (const Games::Game& g : Games::All())
        for (const QString& name : DialogRegistry::DialogsOfGame(QLatin1String(g.code))) {
            // The map dialogs are no settings dialogs.
            if (seen.contains(name) || name.endsWith(QLatin1String("Maps"))) continue;
            seen << name;
            for (const char* server : {"empty answers", "silent"})
                QTest::addRow("%s on %s, %s", qPrintable(name), g.code, server)
                    << name << QString::fromLatin1(g.code) << QString::fromLatin1(server);
        }
    QTest::newRow("frmDialogCoD4Perks on cod4, everything read") << "frmDialogCoD4Perks"
                                                                 << "cod4"
                                                                 << "everything read";
}

// Every settings dialog opened as the program opens it, then Retrieve
// against a server that reads nothing (and one that reads everything): the
// dialog keeps its size at every step, its pages keep their place and size
// whether the line under them says something or nothing (it keeps its room
// while hidden), and OK, Cancel and Apply come back where they were.
void tst_DialogApply::everyDialogHoldsStillThroughARetrieval() {
    QFETCH(QString, dialog);
    QFETCH(QString, game);
    QFETCH(QString, server);
    PromptScript prompts;
    DialogFixture<ServerVariableDialog> t(true, game);
    if (server == "silent") t.f.server.otherwise({});
    if (server == "everything read") GoldenCoD4Perks::scriptServer(t.f.server);
    ServerWindows::SetActive(ServerWindows::Of(t.f.window));
    QVERIFY(DialogRegistry::ShowModeless(dialog));
    t.dialog.reset(qobject_cast<ServerVariableDialog*>(DialogRegistry::Find(dialog)));
    QVERIFY(t.dialog);
    t.dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(QTest::qWaitForWindowExposed(t.dialog.get()));
    QCoreApplication::processEvents();
    const QSize size = t.dialog->size();
    auto places = [&t] {
        QList<QPoint> out;
        for (QPushButton* b : {t.dialog->cmdOK, t.dialog->cmdCancel, t.dialog->cmdApply})
            out << b->mapToGlobal(QPoint());
        return out;
    };
    auto pages = [&t] { return QRect(t.dialog->tc1->mapToGlobal(QPoint()), t.dialog->tc1->size()); };
    const QList<QPoint> before = places();
    const QRect pagesBefore = pages();
    QSize largest = size, smallest = size;
    QList<QRect> pagesMoved;
    auto measure = [&] {
        QCoreApplication::processEvents();
        largest = largest.expandedTo(t.dialog->size());
        smallest = smallest.boundedTo(t.dialog->size());
        if (pages() != pagesBefore) pagesMoved << pages();
    };
    t.f.stepWaits();
    QTest::mouseClick(t.dialog->cmdGetServerInfo, Qt::LeftButton);
    measure();
    const QSignalBlocker stepped(t.dialog->tmrGetServerInfo);
    QVERIFY(t.f.stepTimer(
        t.dialog->tmrGetServerInfo, [&t] { return t.dialog->Retrieving(); },
        [&] {
            t.dialog->tmrGetServerInfo_Timer();
            measure();
        }));
    QVERIFY(!t.dialog->Retrieving());
    if (server == "everything read") {
        // Read whole: the line says nothing, and is hidden.
        QCOMPARE(t.dialog->lblDialogState->text(), QString());
        QVERIFY(!t.dialog->lblDialogState->isVisibleTo(t.dialog.get()));
    } else {
        QVERIFY(!t.dialog->lblDialogState->text().isEmpty()); // something went unread, and the line says so
    }
    // The layout's own passes after the retrieval's last change.
    measure();
    measure();
    QCOMPARE(largest, size);
    QCOMPARE(smallest, size);
    QCOMPARE(pagesMoved, QList<QRect>{});
    QCOMPARE(places(), before);
}

QTEST_MAIN(tst_DialogApply)
#include "tst_DialogApply.moc"
