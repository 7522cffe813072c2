// Kicking, banning and GUID-banning one player of the PunkBuster list, and
// giving a GUID power points: the commands, what reaches the server, and
// the history rows they leave.
#include "PromptScript.h"
#include "PunkbusterFixture.h"
#include "ServerWindowFixture.h"
#include "platform/Database.h"
#include "punkbuster/frmPunkbusterKickBan.h"
#include "punkbuster/frmPunkbusterPWP.h"
#include "server/connection/model/ServerConnection.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
#include <QSqlRecord>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

#include <functional>
#include <memory>

using namespace PunkbusterTest;
using Mode = frmPunkbusterKickBan::Mode;

namespace {

const QString kGuid = "aaaabbbbccccddddeeeeffff00003333";

QString loggingFile(ServerWindowFixture& f) {
    return f.home.file("Profiles/Test/Logging.mdb");
}

// The row of the player the next dialog is opened for, as a list hands it over.
PunkBusterDialogRequest player;

void fill(const QString& slot, const QString& guid, const QString& name, const QString& address) {
    player = {.clientnumber = slot, .guid = guid, .name = name, .address = address};
}

QPushButton* buttonOf(frmPunkbusterKickBan& d, Mode mode) {
    return mode == Mode::Kick ? d.cmdKick : mode == Mode::Ban ? d.cmdBan : d.cmdGUIDBan;
}

// The commands the server received.
QList<QByteArray> Commands(const FakeGameServer& server) {
    QList<QByteArray> out;
    for (const auto& r : server.received())
        out << r.command;
    return out;
}

// The click runs to its end before it returns, its waits included: once the
// server has read what reached it, nothing more is on the way.
void Settle(ServerWindowFixture& f) {
    QCoreApplication::processEvents();
    f.settle();
}

// The PunkBuster list the dialog asks for after its command, complete at
// once: the refresh does not wait for more.
void answerTheListRefresh(ServerWindowFixture& f) {
    f.server.on("pb_sv_plist", "PunkBuster Server: Player List: [Slot #] [GUID] [Address] [Status] [Power] "
                               "[Auth Rate] [Recent SS] [O/S] [Name]\n"
                               "PunkBuster Server: End of Player List (0 Players)\n");
}

// A connected window whose kicks are logged, with player 3 in the list;
// the waits are stepped: what goes out, not when.
bool readyToKick(ServerWindowFixture& f, const QString& name) {
    f.stepWaits();
    answerTheListRefresh(f);
    if (!Database::CreateFromTemplate("Logging.mdb", loggingFile(f))) return false;
    f.connectSockets();
    fill("3", kGuid, name, "1.2.3.4:28960");
    return true;
}

// The same in real time, with Bob in the list, the server answering the
// fresh list 800 ms late.
bool readyToKickWithTheListLate(ServerWindowFixture& f) {
    if (!Database::CreateFromTemplate("Logging.mdb", loggingFile(f))) return false;
    f.connectSockets();
    f.server.on("pb_sv_plist",
                QList<FakeGameServer::Reply>{{"PunkBuster Server: End of Player List (0 Players)\n", 800}});
    fill("3", kGuid, "Bob", "1.2.3.4:28960");
    return true;
}

// How an action of the dialogs ends.
enum class Ending { Answered, Silent, Refused, Declined, ConversationEnded, DialogClosed };

// What the admin sees of an ending: the commands the server got, the boxes
// and the console's notes that something did not go (each told once, or
// not at all), and how the dialog closed.
struct Told {
    QList<QByteArray> commands;
    QList<Prompt::Request> boxes;
    QString console;
    QStringList waiting; // commands the console still shows as waiting for their turn
    int result = -1;
    int notSent() const { return int(console.count("Not sent:")); }
    // The console names nothing as not sent (why is empty), or the command
    // once, and why (a "%1" in it stands for the server's port).
    bool names(const QString& command, QString why, quint16 port) const {
        if (why.isEmpty()) return notSent() == 0;
        if (why.contains("%1")) why = why.arg(port);
        return notSent() == 1 && console.contains("] " + command + "\nNot sent: " + why);
    }
};

// The server holds the answer to a command of the admin's for a while: what
// the dialog sends now waits for its turn in the server's queue.
void holdTheQueue(ServerWindowFixture& f) {
    f.server.on("status", QList<FakeGameServer::Reply>{{"map: mp_crash\n", 800}});
    f.window->Connection()->SendCommand("status");
}

// The ending set up around a click on the dialog's button: a server that
// does not answer the first command, an Admin Control file that allows only
// `allowed`, a Disconnect or the dialog's close while the action has more to
// send: cutAtMs after the click, or as the click returns (0).
Told endOf(ServerWindowFixture& f, QDialog& d, Ending ending, const QByteArray& first,
           const QByteArray& allowed, int cutAtMs, const std::function<void()>& click,
           const std::function<void()>& before = {}) {
    if (ending == Ending::Refused) f.asAdminControl("secret", "none", {QString::fromLatin1(allowed)});
    f.stepWaits();
    f.connectSockets();
    if (ending == Ending::Silent) f.server.on(first, QList<FakeGameServer::Reply>{});
    PromptScript prompts;
    for (int i = 0; i < 2; ++i)
        prompts.answer(Prompt::Answer::Ok);
    d.show();
    if (before) before();
    const auto cut = [&] {
        if (ending == Ending::ConversationEnded) f.window->Run(WindowOperation::Disconnect);
        if (ending == Ending::DialogClosed) d.reject();
    };
    if (cutAtMs > 0) f.meanwhile(cutAtMs, cut);
    click();
    if (cutAtMs == 0) cut();
    f.settle();
    f.advance(3000);
    f.settle();
    Told told;
    for (const auto& r : f.server.received())
        told.commands << r.command;
    told.boxes = prompts.asked();
    told.console = f.window->Features().txtConsole->toPlainText().replace("\r\n", "\n");
    told.waiting = f.window->Features().console->WaitingCommands();
    told.result = d.result();
    return told;
}

} // namespace

Q_DECLARE_METATYPE(Ending)

class tst_frmPunkbusterKickBan : public QObject {
    Q_OBJECT
private slots:
    void actionsReachTheServerAndHistory_data();
    void actionsReachTheServerAndHistory();
    void kickNeedsMinutes_data();
    void kickNeedsMinutes();
    void titledByWhatItDoesToWhom_data();
    void titledByWhatItDoesToWhom();
    void untouchedKickOfAColouredName();
    void typedReasonsAndMinutesGoOut();
    void notConnectedSendsNothingAndWritesNothing();
    void staysOpenUntilTheFreshListIsIn();
    void cancelledWhileTheListIsOnItsWay();
    void cancelTakesTheWaitCursorOnce_data();
    void cancelTakesTheWaitCursorOnce();
    void windowGoesWhileTheListIsOnItsWay();
    void unsafeValueShowsTheWarning();
    void powerpointsThenRestart();
    void powerpointsNotSentNoRestart();
    void kickEndsOnceEachWay_data();
    void kickEndsOnceEachWay();
    void powerpointsEndOnceEachWay_data();
    void powerpointsEndOnceEachWay();
};

void tst_frmPunkbusterKickBan::actionsReachTheServerAndHistory_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("guid");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("sent"); // empty: nothing but the list refresh
    QTest::addColumn<QList<QStringList>>("rows");
    const QString addr = "1.2.3.4:28960";
    // The reasons start empty: "<none>" is only their grey hint.
    QTest::newRow("kick by slot") << Mode::Kick << "3" << kGuid << "Bob"
                                  << QByteArray(R"(pb_sv_Kick "3" 5 "" | "")")
                                  << QList<QStringList>{{"3", kGuid, "Bob", addr, "5", "K", "", ""}};
    QTest::newRow("kick by name") << Mode::Kick << "" << kGuid << "Bob"
                                  << QByteArray(R"(pb_sv_Kick "Bob" 5 "" | "")")
                                  << QList<QStringList>{{"", kGuid, "Bob", addr, "5", "K", "", ""}};
    QTest::newRow("ban") << Mode::Ban << "3" << kGuid << "Bob" << QByteArray(R"(pb_sv_Ban "3" "" "")")
                         << QList<QStringList>{{"3", kGuid, "Bob", addr, "", "B", "", ""}};
    QTest::newRow("guid ban") << Mode::GuidBan << "3" << kGuid << "Bob"
                              << ("pb_sv_BanGuid \"" + kGuid.toLatin1() + "\" \"Bob\" 1.2.3.4:28960 \"\"")
                              << QList<QStringList>{{"3", kGuid, "Bob", addr, "", "GB", "", ""}};
    QTest::newRow("guid ban empty guid")
        << Mode::GuidBan << "3"
        << ""
        << "Bob" << QByteArray(R"(pb_sv_BanGuid "" "Bob" 1.2.3.4:28960 "")") << QList<QStringList>{};
    QTest::newRow("kick without target")
        << Mode::Kick << "" << kGuid << "" << QByteArray() << QList<QStringList>{};
    QTest::newRow("ban without target")
        << Mode::Ban << "" << kGuid << "" << QByteArray() << QList<QStringList>{};
}

void tst_frmPunkbusterKickBan::actionsReachTheServerAndHistory() {
    QFETCH(Mode, mode);
    QFETCH(QString, slot);
    QFETCH(QString, guid);
    QFETCH(QString, name);
    QFETCH(QByteArray, sent);
    QFETCH(QList<QStringList>, rows);
    ServerWindowFixture f;
    QVERIFY(Database::CreateFromTemplate("Logging.mdb", loggingFile(f)));
    f.connectSockets();
    fill(slot, guid, name, "1.2.3.4:28960");
    frmPunkbusterKickBan d(ServerWindows::OfWidget(f.window), player, f.main.get());
    d.SetMode(mode);
    d.show();
    buttonOf(d, mode)->click();
    // Once the list asked after the command has ended.
    QTRY_COMPARE_WITH_TIMEOUT(d.result(), int(QDialog::Accepted), 5000);
    QList<QByteArray> expected;
    if (!sent.isEmpty()) expected << sent;
    expected << "pb_sv_plist";
    QTRY_COMPARE_WITH_TIMEOUT(Commands(f.server), expected, 3000);
    QCOMPARE(PunkbusterTest::PunkBusterRows(loggingFile(f)), rows);
}

void tst_frmPunkbusterKickBan::kickNeedsMinutes_data() {
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<bool>("told"); // the box says why as well
    QTest::newRow("empty") << "" << false;
    QTest::newRow("one blank") << " " << false;
    // The minutes stand bare in the command: a whole number or nothing goes.
    QTest::newRow("two blanks") << "  " << false;
    QTest::newRow("letters") << "abc" << true;
    QTest::newRow("a fraction") << "5.5" << true;
    QTest::newRow("a sign") << "-5" << true;
    QTest::newRow("a blank after") << "5 " << true;
    QTest::newRow("a second command") << "5;quit" << true;
}

void tst_frmPunkbusterKickBan::kickNeedsMinutes() {
    QFETCH(QString, minutes);
    QFETCH(bool, told);
    ServerWindowFixture f;
    QVERIFY(Database::CreateFromTemplate("Logging.mdb", loggingFile(f)));
    f.connectSockets();
    fill("3", kGuid, "Bob", "1.2.3.4:28960");
    frmPunkbusterKickBan d(ServerWindows::OfWidget(f.window), player, f.main.get());
    d.SetMode(Mode::Kick);
    d.show();
    const QColor normal = d.txtKickTime->palette().color(QPalette::Base);
    d.txtKickTime->setText(minutes);
    PromptScript prompts;
    if (told) prompts.answer(Prompt::Answer::Ok);
    d.cmdKick->click();
    QCOMPARE(prompts.asked().size(), told ? 1 : 0);
    if (told) QCOMPARE(prompts.last().text, QString("The kick time must be a whole number of minutes."));
    QCOMPARE(d.txtKickTime->palette().color(QPalette::Base), QColor(192, 0, 0));
    QVERIFY(d.isVisible());
    Settle(f);
    QVERIFY(f.server.received().isEmpty());
    QVERIFY(PunkbusterTest::PunkBusterRows(loggingFile(f)).isEmpty());
    QTest::keyClick(d.txtKickTime, Qt::Key_7);
    QCOMPARE(d.txtKickTime->palette().color(QPalette::Base), normal);
}

void tst_frmPunkbusterKickBan::titledByWhatItDoesToWhom_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::newRow("kick by slot") << Mode::Kick << "3"
                                  << "^1Bob"
                                  << "Kick Bob (slot 3)";
    QTest::newRow("kick by name") << Mode::Kick << ""
                                  << "B^2o^7b"
                                  << "Kick Bob";
    QTest::newRow("ban") << Mode::Ban << "3"
                         << "^1Bob"
                         << "Ban Bob";
    QTest::newRow("guid ban") << Mode::GuidBan << "3"
                              << "^9Bob"
                              << "GUID ban Bob";
    QTest::newRow("the title's own mark in the name") << Mode::Ban << "3"
                                                      << "Bo[*]b"
                                                      << "Ban Bo[*]b";
}

// The title says what the button will do, to whom, with the name as the
// list shows it.
void tst_frmPunkbusterKickBan::titledByWhatItDoesToWhom() {
    QFETCH(Mode, mode);
    QFETCH(QString, slot);
    QFETCH(QString, name);
    QFETCH(QString, title);
    ServerWindowFixture f;
    fill(slot, kGuid, name, "1.2.3.4:28960");
    frmPunkbusterKickBan d(ServerWindows::OfWidget(f.window), player, f.main.get());
    d.SetMode(mode);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // As the title bar shows it.
    QCOMPARE(d.windowHandle()->title(), title);
}

// Slot 3, "^1Bob": the boxes as they open send an empty reason and private
// reason, never their "<none>" hint.
void tst_frmPunkbusterKickBan::untouchedKickOfAColouredName() {
    ServerWindowFixture f;
    QVERIFY(readyToKick(f, "^1Bob"));
    frmPunkbusterKickBan d(ServerWindows::OfWidget(f.window), player, f.main.get());
    d.SetMode(Mode::Kick);
    d.show();
    QCOMPARE(d.windowTitle(), QString("Kick Bob (slot 3)"));
    for (QLineEdit* reason : {d.txtReason, d.txtPrivateReason}) {
        QCOMPARE(reason->text(), QString());
        QCOMPARE(reason->placeholderText(), QString("<none>"));
    }
    d.cmdKick->click();
    Settle(f);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QTRY_COMPARE_WITH_TIMEOUT(Commands(f.server),
                              (QList<QByteArray>{R"(pb_sv_Kick "3" 5 "" | "")", "pb_sv_plist"}), 3000);
    QCOMPARE(PunkbusterTest::PunkBusterRows(loggingFile(f)),
             (QList<QStringList>{{"3", kGuid, "^1Bob", "1.2.3.4:28960", "5", "K", "", ""}}));
}

// What the admin typed goes out: the minutes bare, the reasons in quotes.
void tst_frmPunkbusterKickBan::typedReasonsAndMinutesGoOut() {
    ServerWindowFixture f;
    QVERIFY(readyToKick(f, "Bob"));
    frmPunkbusterKickBan d(ServerWindows::OfWidget(f.window), player, f.main.get());
    d.SetMode(Mode::Kick);
    d.show();
    d.txtKickTime->setText("15");
    d.txtReason->setText("spam");
    d.txtPrivateReason->setText("third time");
    d.cmdKick->click();
    QTRY_COMPARE_WITH_TIMEOUT(
        Commands(f.server), (QList<QByteArray>{R"(pb_sv_Kick "3" 15 "spam" | "third time")", "pb_sv_plist"}),
        3000);
    QCOMPARE(PunkbusterTest::PunkBusterRows(loggingFile(f)),
             (QList<QStringList>{{"3", kGuid, "Bob", "1.2.3.4:28960", "15", "K", "third time", "spam"}}));
}

// After the kick's reply the list is asked anew: the dialog stays open under
// the wait cursor until that list is in, and closes with it shown.
void tst_frmPunkbusterKickBan::staysOpenUntilTheFreshListIsIn() {
    ServerWindowFixture f;
    QVERIFY(Database::CreateFromTemplate("Logging.mdb", loggingFile(f)));
    f.connectSockets();
    f.server.on("pb_sv_plist",
                QList<FakeGameServer::Reply>{
                    {"PunkBuster Server: Player List: [Slot #] [GUID] [Address] [Status] "
                     "[Power] [Auth Rate] [Recent SS] [O/S] [Name]\n"
                     "PunkBuster Server: 1  aaaabbbbccccddddeeeeffff00001111(-) 10.1.1.1:28960 "
                     "OK   1 5.0 0 (W) \"Alice\"\n"
                     "PunkBuster Server: End of Player List (1 Players)\n",
                     800}});
    fill("3", kGuid, "Bob", "1.2.3.4:28960");
    auto* list = f.window->findChild<QTreeWidget*>("lvPlayerlistPB");
    QVERIFY(list);
    frmPunkbusterKickBan d(ServerWindows::OfWidget(f.window), player, f.main.get());
    d.SetMode(Mode::Kick);
    d.show();
    int rowsWhenClosed = -1;
    connect(&d, &QDialog::accepted, this, [&] { rowsWhenClosed = list->topLevelItemCount(); });
    d.cmdKick->click();
    QTRY_COMPARE_WITH_TIMEOUT(Commands(f.server),
                              (QList<QByteArray>{R"(pb_sv_Kick "3" 5 "" | "")", "pb_sv_plist"}), 5000);
    // The list's answer is on its way.
    QVERIFY(d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QTRY_COMPARE_WITH_TIMEOUT(d.result(), int(QDialog::Accepted), 5000);
    QVERIFY(!d.isVisible());
    QCOMPARE(rowsWhenClosed, 1);
    QVERIFY(!QGuiApplication::overrideCursor());
}

// Cancel while the list is on its way: the dialog stays cancelled, the
// kick's row is written, and nothing more goes out.
void tst_frmPunkbusterKickBan::cancelledWhileTheListIsOnItsWay() {
    ServerWindowFixture f;
    QVERIFY(readyToKickWithTheListLate(f));
    auto d = std::make_unique<frmPunkbusterKickBan>(ServerWindows::OfWidget(f.window), player, f.main.get());
    d->SetMode(Mode::Kick);
    d->show();
    d->cmdKick->click();
    QTRY_COMPARE_WITH_TIMEOUT(Commands(f.server).size(), 2, 5000);
    d->cmdCancel->click();
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QTest::qWait(1500);
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(PunkbusterTest::PunkBusterRows(loggingFile(f)).size(), 1);
    QCOMPARE(Commands(f.server).size(), 2);
}

// Cancel ends the admin's wait at once: the wait cursor goes with the
// dialog, once, whether the list then comes whole, comes without its title
// line (and is waited for until its end is overdue) or never comes. A
// cursor set beneath it (here a cross) is still there after all of it.
void tst_frmPunkbusterKickBan::cancelTakesTheWaitCursorOnce_data() {
    QTest::addColumn<QByteArray>("list"); // empty: the server does not answer
    QTest::newRow("whole list") << QByteArray(
        "PunkBuster Server: Player List: [Slot #] [GUID] [Address] [Status] "
        "[Power] [Auth Rate] [Recent SS] [O/S] [Name]\n"
        "PunkBuster Server: End of Player List (0 Players)\n");
    QTest::newRow("list without its title")
        << QByteArray("PunkBuster Server: End of Player List (0 Players)\n");
    QTest::newRow("no answer") << QByteArray();
}

void tst_frmPunkbusterKickBan::cancelTakesTheWaitCursorOnce() {
    QFETCH(QByteArray, list);
    ServerWindowFixture f;
    QVERIFY(readyToKick(f, "Bob"));
    f.server.on("pb_sv_plist",
                list.isEmpty() ? QList<FakeGameServer::Reply>{} : QList<FakeGameServer::Reply>{{list, 800}});
    frmPunkbusterKickBan d(ServerWindows::OfWidget(f.window), player, f.main.get());
    d.SetMode(Mode::Kick);
    d.show();
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    const auto noCursorLeft = qScopeGuard([] {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    });
    d.cmdKick->click();
    // Until the list's question has reached the server; its answer is held.
    for (int i = 0; i < 50 && Commands(f.server).size() < 2; ++i)
        f.advance(100);
    QCOMPARE(Commands(f.server), (QList<QByteArray>{R"(pb_sv_Kick "3" 5 "" | "")", "pb_sv_plist"}));
    QVERIFY(d.isVisible());
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    d.cmdCancel->click();
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QVERIFY(!d.isVisible());
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    // The list's answer or silence, to the end of its question.
    QVERIFY(f.settle());
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(PunkbusterTest::PunkBusterRows(loggingFile(f)).size(), 1);
}

// The server window goes while the list is on its way: the dialog closes,
// the wait cursor goes, nothing crashes.
void tst_frmPunkbusterKickBan::windowGoesWhileTheListIsOnItsWay() {
    ServerWindowFixture f;
    QVERIFY(readyToKickWithTheListLate(f));
    frmPunkbusterKickBan d(ServerWindows::OfWidget(f.window), player, f.main.get());
    d.SetMode(Mode::Kick);
    d.show();
    d.cmdKick->click();
    QTRY_COMPARE_WITH_TIMEOUT(Commands(f.server).size(), 2, 5000);
    QVERIFY(d.isVisible());
    delete f.window;
    f.window = nullptr;
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(!QGuiApplication::overrideCursor());
    QTest::qWait(1200);
    QCOMPARE(Commands(f.server).size(), 2);
}

void tst_frmPunkbusterKickBan::notConnectedSendsNothingAndWritesNothing() {
    ServerWindowFixture f;
    QVERIFY(Database::CreateFromTemplate("Logging.mdb", loggingFile(f)));
    fill("3", kGuid, "Bob", "1.2.3.4:28960");
    frmPunkbusterKickBan d(ServerWindows::OfWidget(f.window), player, f.main.get());
    d.SetMode(Mode::Ban);
    d.show();
    // The console says the window is not connected, as for a command typed
    // now; no box.
    PromptScript prompts;
    d.cmdBan->click();
    // Told once the ban's job has ended, from the event loop; the dialog
    // closes with it.
    QTRY_VERIFY(f.window->Features().txtConsole->toPlainText().contains(
        "Not sent: You are not connected to the server!"));
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(prompts.asked().isEmpty());
    Settle(f);
    QVERIFY(f.server.received().isEmpty());
    QVERIFY(PunkbusterTest::PunkBusterRows(loggingFile(f)).isEmpty());
}

void tst_frmPunkbusterKickBan::unsafeValueShowsTheWarning() {
    ServerWindowFixture f;
    QVERIFY(Database::CreateFromTemplate("Logging.mdb", loggingFile(f)));
    f.connectSockets();
    fill("", kGuid, "Bo\"b", "1.2.3.4:28960");
    frmPunkbusterKickBan d(ServerWindows::OfWidget(f.window), player, f.main.get());
    d.SetMode(Mode::Kick);
    d.show();
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    d.cmdKick->click();
    // The kick's first step, from the event loop, finds the value unsafe.
    QTRY_COMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().icon, Prompt::Icon::Warning);
    Settle(f);
    QVERIFY(f.server.received().isEmpty());
    QVERIFY(PunkbusterTest::PunkBusterRows(loggingFile(f)).isEmpty());
}

void tst_frmPunkbusterKickBan::powerpointsThenRestart() {
    ServerWindowFixture f;
    f.connectSockets();
    frmPunkbusterPWP d(ServerWindows::OfWidget(f.window), {.guid = kGuid, .name = "Bob"}, f.main.get());
    d.sldGive->setValue(0);
    d.show();
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    d.cmdPlayersWithPP->click();
    // Once the command's reply is in.
    QTRY_COMPARE_WITH_TIMEOUT(d.result(), int(QDialog::Accepted), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(
        Commands(f.server),
        (QList<QByteArray>{"PB_SV_PowerGuid " + kGuid.toLatin1() + " 0 Bob", "pb_sv_restart"}), 3000);
    const auto& got = f.server.received();
    QVERIFY2(got[1].sentMs - got[0].sentMs >= 900,
             qPrintable(QString::number(got[1].sentMs - got[0].sentMs)));
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().icon, Prompt::Icon::Information);
    QCOMPARE(prompts.last().title, QString("CoD Vantor"));
    QCOMPARE(prompts.last().text,
             QString("Punkbuster is restarting to apply the Powerpoints. This may take up to 10 seconds."));
}

void tst_frmPunkbusterKickBan::powerpointsNotSentNoRestart() {
    ServerWindowFixture f;
    // The second before the restart is stepped (powerpointsThenRestart
    // measures it).
    f.stepWaits();
    frmPunkbusterPWP d(ServerWindows::OfWidget(f.window), {.guid = kGuid, .name = "Bob"}, f.main.get());
    d.show();
    d.cmdPlayersWithPP->click();
    // Closed once its action has ended, from the event loop.
    QTRY_COMPARE(d.result(), int(QDialog::Accepted));
    Settle(f);
    QVERIFY(f.server.received().isEmpty());
}

// Every way the kick dialog's action ends is told once and in one way:
// what went reached the server, a box for the admin's own refusal or the
// value that cannot be sent, one console line for a kick cut off before it
// left (by Disconnect, or by the dialog's close); the wait cursor goes
// with it, and the history row is there only for a kick that went out.
void tst_frmPunkbusterKickBan::kickEndsOnceEachWay_data() {
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<QList<QByteArray>>("commands");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<QString>("notSent"); // why the console names the kick as not sent; empty: it does not
    QTest::addColumn<int>("result");
    const QByteArray kick = R"(pb_sv_Kick "3" 5 "" | "")";
    const int accepted = QDialog::Accepted, rejected = QDialog::Rejected;
    QTest::newRow("answered") << Ending::Answered << QList<QByteArray>{kick, "pb_sv_plist"} << 1 << 0
                              << QString() << accepted;
    QTest::newRow("silent") << Ending::Silent << QList<QByteArray>{kick, "pb_sv_plist"} << 1 << 0 << QString()
                            << accepted;
    QTest::newRow("refused") << Ending::Refused << QList<QByteArray>{} << 0 << 1 << QString() << accepted;
    QTest::newRow("declined at the box")
        << Ending::Declined << QList<QByteArray>{} << 0 << 1 << QString() << accepted;
    QTest::newRow("conversation ended") << Ending::ConversationEnded << QList<QByteArray>{"status"} << 0 << 0
                                        << "the connection to 127.0.0.1:%1 was closed." << accepted;
    QTest::newRow("dialog closed") << Ending::DialogClosed << QList<QByteArray>{"status"} << 0 << 0
                                   << "its window was closed." << rejected;
}

void tst_frmPunkbusterKickBan::kickEndsOnceEachWay() {
    QFETCH(Ending, ending);
    QFETCH(QList<QByteArray>, commands);
    QFETCH(int, rows);
    QFETCH(int, boxes);
    QFETCH(QString, notSent);
    QFETCH(int, result);
    ServerWindowFixture f;
    answerTheListRefresh(f);
    QVERIFY(Database::CreateFromTemplate("Logging.mdb", loggingFile(f)));
    fill("3", kGuid, ending == Ending::Declined ? "Bo\"b" : "Bob", "1.2.3.4:28960");
    frmPunkbusterKickBan d(ServerWindows::OfWidget(f.window), player, f.main.get());
    d.SetMode(Mode::Kick);
    const bool cut = ending == Ending::ConversationEnded || ending == Ending::DialogClosed;
    const Told told = endOf(
        f, d, ending, R"(pb_sv_Kick "3" 5 "" | "")", "pb_sv_plist", 0, [&] { d.cmdKick->click(); },
        [&] {
            if (cut) holdTheQueue(f);
        });
    QCOMPARE(told.commands, commands);
    QCOMPARE(PunkbusterTest::PunkBusterRows(loggingFile(f)).size(), rows);
    QCOMPARE(told.boxes.size(), boxes);
    if (ending == Ending::Refused) QVERIFY(told.boxes.first().text.contains("pb_sv_Kick"));
    if (ending == Ending::Declined) QCOMPARE(told.boxes.first().icon, Prompt::Icon::Warning);
    QVERIFY2(told.names(R"(pb_sv_Kick "3" 5 "" | "")", notSent, f.server.port()), qPrintable(told.console));
    QCOMPARE(told.result, result);
    QVERIFY(told.waiting.isEmpty());
    QVERIFY(!QGuiApplication::overrideCursor());
}

// The same for the power points: the restart and its box follow only
// points that went out, and a restart cut off in the second before it is
// named once.
void tst_frmPunkbusterKickBan::powerpointsEndOnceEachWay_data() {
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<QList<QByteArray>>("commands");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<QString>("notSent");
    QTest::addColumn<int>("result");
    const QByteArray give = "PB_SV_PowerGuid " + kGuid.toLatin1() + " 20 Bob";
    const int accepted = QDialog::Accepted, rejected = QDialog::Rejected;
    QTest::newRow("answered") << Ending::Answered << QList<QByteArray>{give, "pb_sv_restart"} << 1
                              << QString() << accepted;
    QTest::newRow("silent") << Ending::Silent << QList<QByteArray>{give, "pb_sv_restart"} << 1 << QString()
                            << accepted;
    QTest::newRow("refused") << Ending::Refused << QList<QByteArray>{} << 1 << QString() << accepted;
    QTest::newRow("declined at the box")
        << Ending::Declined << QList<QByteArray>{} << 1 << QString() << accepted;
    QTest::newRow("conversation ended") << Ending::ConversationEnded << QList<QByteArray>{give} << 0
                                        << "the connection to 127.0.0.1:%1 was closed." << accepted;
    QTest::newRow("dialog closed") << Ending::DialogClosed << QList<QByteArray>{give} << 0
                                   << "its window was closed." << rejected;
}

void tst_frmPunkbusterKickBan::powerpointsEndOnceEachWay() {
    QFETCH(Ending, ending);
    QFETCH(QList<QByteArray>, commands);
    QFETCH(int, boxes);
    QFETCH(QString, notSent);
    QFETCH(int, result);
    ServerWindowFixture f;
    frmPunkbusterPWP d(ServerWindows::OfWidget(f.window),
                       {.guid = ending == Ending::Declined ? "abc\"d" : kGuid, .name = "Bob"}, f.main.get());
    d.sldGive->setValue(20);
    // Half a second into the second before the restart.
    const Told told = endOf(f, d, ending, "PB_SV_PowerGuid " + kGuid.toLatin1() + " 20 Bob", "pb_sv_restart",
                            500, [&] { d.cmdPlayersWithPP->click(); });
    QCOMPARE(told.commands, commands);
    QCOMPARE(told.boxes.size(), boxes);
    if (ending == Ending::Answered || ending == Ending::Silent)
        QCOMPARE(told.boxes.first().icon, Prompt::Icon::Information);
    if (ending == Ending::Refused) QVERIFY(told.boxes.first().text.contains("PB_SV_PowerGuid"));
    if (ending == Ending::Declined) QCOMPARE(told.boxes.first().icon, Prompt::Icon::Warning);
    QVERIFY2(told.names("pb_sv_restart", notSent, f.server.port()), qPrintable(told.console));
    QCOMPARE(told.result, result);
    QVERIFY(told.waiting.isEmpty());
}

QTEST_MAIN(tst_frmPunkbusterKickBan)
#include "tst_frmPunkbusterKickBan.moc"
