// The texts of the player actions, without windows: commands, captions,
// announcements, the kick delay, player names and history rows.
#include "server/players/KickHistory.h"
#include "server/players/PlayerActions.h"
#include "server/players/PlayerName.h"
#include "server/players/modSendCommandKick.h"

#include <QTest>

using namespace PlayerActions;

// Qt Test pairs slots by name: a slot ending in _data fills a table, and the slot without that
// ending then runs once for each of its rows. Renaming one half of a pair leaves the other without
// its data, and QFETCH then finds no such column.
class tst_PlayerActionTexts : public QObject {
    Q_OBJECT
private slots:
    void commands_data();
    void commands();
    void announcement_data();
    void announcement();
    void delay_data();
    void delay();
    void namesInCommands_data();
    void namesInCommands();
    void punkBusterCaptions();
    void punkbusterRowKeepsWhatItsTypeHas_data();
    void punkbusterRowKeepsWhatItsTypeHas();
    void logDateAndTime();
};

// Slot 3 and the name Bob are fixed in commands(), so the rows vary only the menu item and the
// game. Ban commands are listed for cod4 alone; the kick by name is listed per game because its
// command word changes.
void tst_PlayerActionTexts::commands_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("caption");
    QTest::newRow("kick by slot") << "mnuPlayerlistPCKick"
                                  << "cod4"
                                  << "clientkick 3"
                                  << "Clientnumber (3) Kick";
    // cod2, cod4 and cod5 kick by name with "onlykick"; the games in the next loop use "kick".
    // addRow formats like printf, which gives each game a row name of its own in the test log.
    for (const char* game : {"cod2", "cod4", "cod5"})
        QTest::addRow("kick by name, %s", game) << "mnuPlayerlistPPKick" << game << "onlykick \"Bob\""
                                                << "Playername (Bob) Kick";
    for (const char* game : {"cod", "coduo", "cod6", "cod7"})
        QTest::addRow("kick by name, %s", game) << "mnuPlayerlistPPKick" << game << "kick \"Bob\""
                                                << "Playername (Bob) Kick";
    QTest::newRow("ban by slot") << "mnuPlayerlistPCBan"
                                 << "cod4"
                                 << "banClient 3"
                                 << "Clientnumber (3) Ban";
    QTest::newRow("ban by name") << "mnuPlayerlistPPBan"
                                 << "cod4"
                                 << "banUser \"Bob\""
                                 << "Playername (Bob) Ban";
    QTest::newRow("temporary ban by slot") << "mnuPlayerlistPCTempBan"
                                           << "cod4"
                                           << "tempBanClient 3"
                                           << "Clientnumber (3) Temp Ban";
    QTest::newRow("temporary ban by name") << "mnuPlayerlistPPTempBan"
                                           << "cod4"
                                           << "tempBanUser \"Bob\""
                                           << "Playername (Bob) Temp Ban";
}

void tst_PlayerActionTexts::commands() {
    QFETCH(QString, item);
    QFETCH(QString, game);
    QFETCH(QString, command);
    QFETCH(QString, caption);
    const StatusAction* action = FindStatusAction(item);
    // The action comes back as a pointer. QVERIFY leaves the function when it is null, so an item
    // missing from the table fails here instead of crashing in the dereferences below.
    QVERIFY(action);
    // Slot and name are both handed over and the action picks the one it needs: "clientkick 3"
    // takes the slot bare, "banUser \"Bob\"" takes the name in quotes, since a name may hold
    // blanks.
    QCOMPARE(Command(*action, "3", "Bob", game), command);
    QCOMPARE(Caption(*action, "3", "Bob"), caption);
}

// Tag and reason are independent parts of the line. Without the tag the text starts at "^4||";
// with an empty reason both "Reason:" and the closing "^4||" go, and the line ends after the
// admin's name.
void tst_PlayerActionTexts::announcement_data() {
    QTest::addColumn<bool>("tagged");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("say");
    QTest::newRow("tag and reason")
        << true << "cheating"
        << "Say \"^7CoD VN 13 ^4||^7 Bob is kicked by Max ^4Reason: ^7cheating ^4||\"";
    QTest::newRow("no tag") << false << "cheating"
                            << "Say \"^4||^7 Bob is kicked by Max ^4Reason: ^7cheating ^4||\"";
    QTest::newRow("no reason") << true << ""
                               << "Say \"^7CoD VN 13 ^4||^7 Bob is kicked by Max\"";
}

void tst_PlayerActionTexts::announcement() {
    QFETCH(bool, tagged);
    QFETCH(QString, reason);
    QFETCH(QString, say);
    const StatusAction* kick = FindStatusAction("mnuPlayerlistPCKick");
    // ActionText supplies the part about Bob and Announcement joins it with admin, reason and tag,
    // so a failure here can come from either of the two.
    QCOMPARE(modSendCommandKick::Announcement(ActionText(*kick, "Bob"), "Max", reason, tagged), say);
}

void tst_PlayerActionTexts::delay_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("seconds");
    // Empty means the default of 2 seconds, while the single blank below means 0. A trim before
    // the test for empty would turn that 0 into 2.
    QTest::newRow("empty") << "" << 2.0;
    QTest::newRow("3") << "3" << 3.0;
    QTest::newRow("fraction") << "1.5" << 1.5;
    QTest::newRow("blanks around") << " 4 " << 4.0;
    QTest::newRow("0") << "0" << 0.0;
    // A delay cannot run backwards, so numbers below zero become 0, the same value that text
    // without a number gives.
    QTest::newRow("negative") << "-2" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("blank") << " " << 0.0;
    QTest::newRow("infinite") << "inf" << 0.0;
}

void tst_PlayerActionTexts::delay() {
    QFETCH(QString, text);
    QFETCH(double, seconds);
    // QCOMPARE compares doubles with a relative tolerance, which shrinks to nothing at zero: the
    // rows that expect 0.0 need exactly 0.
    QCOMPARE(modSendCommandKick::DelaySeconds(text), seconds);
}

void tst_PlayerActionTexts::namesInCommands_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<QString>("announced");
    QTest::newRow("plain") << "Bob" << true << "Bob";
    QTest::newRow("blanks and colours") << "^1Big Bob" << true << "^1Big Bob";
    QTest::newRow("empty") << "" << true << "";
    // Inside a command the quote would end the quoted name and the semicolon could start a second
    // command, so the name does not fit. An announcement still goes out with just those characters
    // dropped: Bo"b;x becomes Bobx.
    QTest::newRow("quote and semicolon") << "Bo\"b;x" << false << "Bobx";
    QTest::newRow("line breaks") << "a\r\nquit" << false << "aquit";
    // The length of 5 is needed: converted without it, the literal would stop at the NUL and the
    // row would test plain "Bob".
    QTest::newRow("NUL") << QString::fromLatin1("Bob\0x", 5) << false << "Bobx";
}

void tst_PlayerActionTexts::namesInCommands() {
    QFETCH(QString, name);
    QFETCH(bool, fits);
    QFETCH(QString, announced);
    QCOMPARE(PlayerName::FitsInCommand(name), fits);
    QCOMPARE(PlayerName::ForAnnouncement(name), announced);
}

void tst_PlayerActionTexts::punkBusterCaptions() {
    // Flattens each entry to "item = caption", so one list comparison checks the number of
    // entries, their order, the item names and the texts together.
    auto captions = [](const PlayerList::PunkBusterPlayerRecord& row) {
        QStringList out;
        for (const MenuCaption& c : PunkBusterCaptions(row))
            out << QLatin1String(c.item) + " = " + c.caption;
        return out;
    };
    // The braces fill the record by position: slot, GUID, address with port, four status values,
    // then the name. All are strings, so reordering the record's fields would still compile and
    // only show up as wrong captions.
    const PlayerList::PunkBusterPlayerRecord bob{"3", "abcd", "10.0.0.3:28960", "OK", "20", "5.0",
                                                 "0", "Bob"};
    QCOMPARE(captions(bob),
             (QStringList{
                 "mnuPlayerlistPBSS = Take Screenshot (Bob)", "mnuPlayerlistPBCopy = Copy (Bob)",
                 "mnuPlayerlistPBCopyGUID = GUID (abcd)", "mnuPlayerlistPBCopyIP = IP (10.0.0.3:28960)",
                 "mnuPlayerlistPBCopyName = Name (Bob)", "mnuPlayerlistPBKickClientnumber = Clientnumber (3)",
                 "mnuPlayerlistPBKickName = Name (Bob)", "mnuPlayerlistPBBanClientnumber = Clientnumber (3)",
                 "mnuPlayerlistPBBanName = Name (Bob)", "mnuPlayerlistPBGUIDBanBan = GUID Ban (Bob)",
                 "mnuPlayerlistPBGUIDBanMultiple = Ban \"Bob\" on multiple servers at once",
                 "mnuPlayerlistPBPWPSet = Set \"Bob\" Powerpoints"}));
    // A player without a name keeps the entries checked here, with empty brackets or quotes in the
    // caption. Only four are looked up; the rest of the list is left open.
    const QStringList nameless = captions({"4", "ef01", "10.0.0.4:28960", "OK", "0", "5.0", "0", ""});
    QVERIFY(nameless.contains("mnuPlayerlistPBSS = Take Screenshot ()"));
    QVERIFY(nameless.contains("mnuPlayerlistPBCopy = Copy ()"));
    QVERIFY(nameless.contains("mnuPlayerlistPBKickName = Name ()"));
    QVERIFY(nameless.contains("mnuPlayerlistPBGUIDBanMultiple = Ban \"\" on multiple servers at once"));
}

// The columns hold what is left of the same full input: a kick keeps its 10 minutes and the
// private reason, a ban loses the minutes, and a GUID ban loses both.
void tst_PlayerActionTexts::punkbusterRowKeepsWhatItsTypeHas_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("pvtReason");
    QTest::newRow("kick") << "K"
                          << "10"
                          << "private";
    QTest::newRow("ban") << "B"
                         << ""
                         << "private";
    QTest::newRow("GUID ban") << "GB"
                              << ""
                              << "";
}

void tst_PlayerActionTexts::punkbusterRowKeepsWhatItsTypeHas() {
    QFETCH(QString, type);
    QFETCH(QString, minutes);
    QFETCH(QString, pvtReason);
    // Minutes and private reason are passed for every type, so an empty field in the row was
    // dropped by PunkbusterRowOf and not merely left out by the caller.
    const KickHistory::PunkbusterRow row =
        KickHistory::PunkbusterRowOf(type, "3", "abcd", "Bob", "10.0.0.3:28960", "aimbot", "private", "10");
    QCOMPARE(row.minutes, minutes);
    QCOMPARE(row.pvtReason, pvtReason);
    QCOMPARE(row.reason, QString("aimbot"));
    QCOMPARE(row.type, type);
    QCOMPARE(row.id, QString("3"));
}

void tst_PlayerActionTexts::logDateAndTime() {
    // Day 7 and month 3 differ, so swapping them would fail; the single digits in date and time
    // also prove the padding to two places.
    QCOMPARE(KickHistory::LogDate(QDate(2011, 3, 7)), QString("07-03-2011"));
    QCOMPARE(KickHistory::LogTime(QTime(4, 5, 9)), QString("04:05:09"));
}

// No application object is created, so code tested here must not need an event loop or widgets.
QTEST_APPLESS_MAIN(tst_PlayerActionTexts)
#include "tst_PlayerActionTexts.moc"
