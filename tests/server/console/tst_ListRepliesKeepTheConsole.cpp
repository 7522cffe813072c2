// The features that read a command's reply read it on a channel of their
// own: after a "status" typed into the console, each one runs and gets its
// data while the console shows exactly what it showed before.
#include "ServerWindowFixture.h"
#include "core/Games.h"
#include "punkbuster/frmDialogPunkbuster.h"
#include "punkbuster/frmPunkbusterUnban.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSub.h"
#include "server/messaging/MessagingCenterPage.h"
#include "server/messaging/modMessagingCenter.h"
#include "server/messaging/ucMessagingCenter.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace {

QByteArray statusRow(int slot, const QByteArray& name) {
    return QByteArray::number(slot).rightJustified(3) + "    15   48 aaaabbbbccccddddeeeeffff0000" +
           QByteArray::number(1000 + slot) + " " + name.leftJustified(16) + "  0 10.1.1." +
           QByteArray::number(slot) + ":28960   3333 25000\n";
}

// The answer to "status", to the console and to the say box's menu alike.
QByteArray statusReply() {
    return QByteArray("map: mp_backlot\nnum score ping guid name lastmsg address qport rate\n") +
           Games::ByCode("cod4").statusSeparator + "\n" + statusRow(3, "John Doe") + statusRow(5, "^1Bob^7") +
           "\n";
}

// Takes the lines bare and gives each one the prefix and the line end.
QByteArray pb(const QList<QByteArray>& lines) {
    QByteArray out;
    for (const QByteArray& line : lines)
        out += "PunkBuster Server: " + line + '\n';
    return out;
}

// Texts of column c in row order. A list without rows gives an empty result, which equals none of
// the expected lists below.
QStringList column(const QTreeWidget* list, int c) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(c);
    return out;
}

// Both ban rows carry this same GUID, so the two expected names also show that a repeated GUID
// does not merge rows.
const QByteArray kGuid = "0123456789abcdef0123456789abcdef";

struct Feature {
    QByteArray command; // what the feature asks the server
    QByteArray answer;  // and what the server says
    // Runs the feature on the fixture's window; what it shows of its data.
    std::function<QStringList(ServerWindowFixture&)> run;
    // Compared as a whole with what run returns, so order, count and inner blanks matter.
    QStringList expected;
};

// The keys must equal the row names in the test's data function. For an unknown key value() would
// give a default Feature, whose empty run throws when called.
const QHash<QString, Feature>& Features() {
    static const QHash<QString, Feature> features{
        {"PunkBuster Get List",
         {"pb_sv_BadNameList",
          pb({"Slot: Grace Filter", "1: 60 *admin*", "2: 30 \"bad  name\"",
              "End of Bad Name List (2 Entries)"}),
          [](ServerWindowFixture& f) {
              frmDialogPunkbuster d(f.main.get());
              d.show();
              d.cmdBadNamesList->click();
              // The click starts the request; the dialog's timer is ticked here so that the test
              // need not wait out its interval.
              f.tickNow(d.tmrBadNamesList);
              return column(d.lv2, 2);
          },
          {"*admin*", "bad  name"}}},
        {"Get Banlist",
         {"pb_sv_banlist",
          pb({"Ban List: [Slot #] [GUID] [Name] [IP_Address] [Reason]",
              "1 " + kGuid + " (-) \"Bad\" 1.2.3.4:28960 Banned 2026.12.14 12:00:00",
              "2 " + kGuid + " (-) \"Bad  Guy\" 1.2.3.5:28960 Banned 2026.12.14 12:00:01",
              "End of Ban List (2 of 2 Entries)"}),
          [](ServerWindowFixture& f) {
              frmPunkbusterUnban d(f.main.get());
              d.show();
              d.cmdGetBanlist->click();
              f.tickNow(d.tmrUnban);
              // The texts are copied out while the dialog still exists; its list goes with it when
              // the lambda returns.
              return column(d.lvUnban, frmPunkbusterUnban::Name);
          },
          {"Bad", "Bad  Guy"}}},
        {"Get Tasks",
         {"pb_sv_tlist",
          QByteArray(modMessagingCenter::kTaskListHeader) + "\n" +
              pb({"1 [60] [210] say \"A\"", "2 [180] [210] say \"B\"",
                  "End of Scheduled Task List (2 Tasks)"}),
          [](ServerWindowFixture& f) {
              ucMessagingCenter* c = PageOf<MessagingCenterPage>(f.window)->ucMessagingCenter;
              c->pagePBTasks->cmdGetTasks_Click();
              f.tickNow(c->pagePBTasks->tmrGetTasks);
              // Column 3 is the task's command, after its number and the two bracketed values:
              // task 1 gives say "A".
              return column(c->pagePBTasks->lv1, 3);
          },
          {"say \"A\"", "say \"B\""}}},
        {"say box's player menu",
         {"status",
          statusReply(),
          [](ServerWindowFixture& f) {
              RebuildPlayerMenu(f.window);
              QStringList shown;
              // Starts at 1 because item 0 is not compared, and passes over hidden items. The
              // reply's ^1Bob^7 is expected as ^1Bob: the leading colour code stays, the closing
              // one goes.
              for (qsizetype i = 1; i < PlayerMenuItems(f.window, "mnuKickPlayer").size(); ++i)
                  if (PlayerMenuItems(f.window, "mnuKickPlayer")[i]->isVisible())
                      shown << PlayerMenuItems(f.window, "mnuKickPlayer")[i]->text();
              return shown;
          },
          {"John Doe", "^1Bob"}}},
    };
    return features;
}

} // namespace

class tst_ListRepliesKeepTheConsole : public QObject {
    Q_OBJECT
private slots:
    void featureGetsItsDataAndTheConsoleStays_data() {
        QTest::addColumn<QString>("feature");
        for (const char* name : {"PunkBuster Get List", "Get Banlist", "Get Tasks", "say box's player menu"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void featureGetsItsDataAndTheConsoleStays() {
        QFETCH(QString, feature);
        // value() returns a copy; the const reference keeps that copy alive to the end of the
        // test.
        const Feature& x = Features().value(feature);
        ServerWindowFixture f;
        f.server.on("status", statusReply());
        // For the say box's row this sets the same answer to "status" a second time, which changes
        // nothing.
        f.server.on(x.command, x.answer);
        f.connectSockets();

        // The admin's "status" and its answer in the console.
        f.window->Connection()->SendCommand("status");
        QVERIFY(f.settle());
        const QString console = f.window->Features().txtConsole->toPlainText();
        // Without this check a console that stayed empty would pass the comparison at the end.
        QVERIFY2(console.contains("John Doe") && console.contains("^1Bob"), qPrintable(console));

        QCOMPARE(x.run(f), x.expected);
        // Exactly two commands in this order. For the say box's menu that means "status" twice: it
        // has to ask for itself and not reuse the answer to the typed command.
        QCOMPARE(f.server.commands(), (QList<QByteArray>{"status", x.command}));
        // Nothing cleared, nothing added: neither the feature's command nor
        // its answer reached the console.
        QVERIFY(f.settle());
        QCOMPARE(f.window->Features().txtConsole->toPlainText(), console);
    }
};

QTEST_MAIN(tst_ListRepliesKeepTheConsole)
#include "tst_ListRepliesKeepTheConsole.moc"
