// The chat-moderation history: the rows the chat rules write into IngameChat
// of the profile's Logging.mdb and the "Ingame Chat" list of the history page.
#include "ChatMonitorWindow.h"
#include "ServerWindowFixture.h"
#include "server/frmMainSubTabs.h"

#include <QDir>
#include <QHeaderView>
#include <QTreeWidget>

namespace {

// The texts of hidden columns are included, so the first one is the DBID that the user does not
// see.
QStringList item(const QTreeWidgetItem* it) {
    QStringList texts;
    for (int c = 0; c < it->columnCount(); ++c)
        texts << it->text(c);
    return texts;
}

QList<QStringList> listed(const QTreeWidget* list) {
    QList<QStringList> items;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        items << item(list->topLevelItem(i));
    return items;
}

// Returns -1 when the query fails, so that a missing database or table cannot pass for an empty
// one where a test expects 0.
int storedRows(const QString& loggingFile) {
    const auto rows = Database::Select(loggingFile, "SELECT DBID FROM IngameChat");
    return rows ? int(rows->size()) : -1;
}

} // namespace

class tst_ChatHistory : public QObject {
    Q_OBJECT
private slots:
    void aRowNeedsTypePlayerAndWord_data();
    void aRowNeedsTypePlayerAndWord();
    void rowsShowInTableOrder();
    void anotherProfileShowsItsOwnRows();
    void anAdminControlWindowUsesItsOwnDatabase();
};

// Each case leaves exactly one of the three needed fields empty.
void tst_ChatHistory::aRowNeedsTypePlayerAndWord_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("player");
    QTest::addColumn<QString>("word");
    QTest::newRow("no word") << "BWK"
                             << "Bob"
                             << "";
    QTest::newRow("no player") << "BWK"
                               << ""
                               << "noob";
    QTest::newRow("no type") << ""
                             << "Bob"
                             << "noob";
}

void tst_ChatHistory::aRowNeedsTypePlayerAndWord() {
    QFETCH(QString, type);
    QFETCH(QString, player);
    QFETCH(QString, word);
    ChatMonitorWindow f;
    // A complete row goes in first. It shows that writing works, so a count that stays at 1 means
    // the second row was refused and not that nothing is ever stored.
    f.window->Features().chat->WriteIngameChatHistory("ADK", "Al", "www", "0");
    QCOMPARE(PageOf<HistoryTab>(f.window)->lvIngameChat->topLevelItemCount(), 1);
    f.window->Features().chat->WriteIngameChatHistory(type, player, word, "1/3");
    QCOMPARE(storedRows(f.loggingFile()), 1);
    QCOMPARE(PageOf<HistoryTab>(f.window)->lvIngameChat->topLevelItemCount(), 1);
}

void tst_ChatHistory::rowsShowInTableOrder() {
    ChatMonitorWindow f;
    QTreeWidget* list = PageOf<HistoryTab>(f.window)->lvIngameChat;
    // The clock may move on while the rows are written, so the time is read before and after, and
    // a row may carry either. With 10:11:12 before and 10:11:13 after, both are accepted.
    const QString before = TimeText::Now();
    f.window->Features().chat->WriteIngameChatHistory("BWWARN", "Bob", "noob", "1/3");
    f.window->Features().chat->WriteIngameChatHistory("BWK", "Bob", "noob", "MAX (3)");
    const QString after = TimeText::Now();

    QStringList headers;
    for (int c = 0; c < list->columnCount(); ++c)
        headers << list->headerItem()->text(c);
    QCOMPARE(headers, QStringList({"DBID", "Date/Time", "Player", "Kicked/Warned for", "Type", "Warnings"}));
    // The DBID is hidden from the user but stays readable in the items, which the order check
    // below relies on.
    QVERIFY(list->isColumnHidden(0));
    const QList<QStringList> items = listed(list);
    QCOMPARE(items.size(), 2);
    const QString today = TimeText::Today();
    for (int i = 0; i < 2; ++i) {
        const QString when = items.at(i).value(1);
        QVERIFY2(when == today + " - " + before || when == today + " - " + after, qPrintable(when));
    }
    QCOMPARE(items.at(0).mid(2), QStringList({"Bob", "noob", "BWWARN", "1/3"}));
    QCOMPARE(items.at(1).mid(2), QStringList({"Bob", "noob", "BWK", "MAX (3)"}));
    // Compared as numbers, since as text "10" would come before "9".
    QVERIFY(items.at(0).value(0).toLongLong() < items.at(1).value(0).toLongLong());

    // The list is rebuilt from the table: an emptied table empties it.
    QVERIFY(Database::Exec(f.loggingFile(), "DELETE FROM IngameChat"));
    // The rows were deleted directly in the database, so the list has to be told to read the table
    // again.
    f.window->Features().history->HistoryIC();
    QCOMPARE(list->topLevelItemCount(), 0);
}

void tst_ChatHistory::anotherProfileShowsItsOwnRows() {
    ChatMonitorWindow f;
    // This row belongs to the first profile and must be gone from the list after the change of
    // profile.
    f.window->Features().chat->WriteIngameChatHistory("BWK", "Bob", "noob", "0");
    const QString other = f.home.file("Profiles/Other");
    modProfiles::ProvisionProfileFolder(other);
    QVERIFY(Database::Exec(other + "/Logging.mdb",
                           "INSERT INTO IngameChat (LogDate, LogTime, Player, KickedFor, Type, Warnings) "
                           "VALUES ('01-02-2024', '10:11:12', 'Al', 'www', 'ADB', '0')"));
    // The test does not call HistoryIC here: the change of profile alone has to refill the list.
    modProfiles::SetProfileName(ServerWindows::Of(f.window), "Other");
    // The new database gives its first row the DBID 1, and the stored date and time show joined by
    // " - " in one column.
    QCOMPARE(listed(PageOf<HistoryTab>(f.window)->lvIngameChat),
             QList<QStringList>{QStringList({"1", "01-02-2024 - 10:11:12", "Al", "www", "ADB", "0"})});
}

void tst_ChatHistory::anAdminControlWindowUsesItsOwnDatabase() {
    ChatMonitorWindow f;
    // From here on the profile folder lies under ProfilesAC, while the database the constructor
    // made under Profiles still exists.
    f.asAdminControl("secret", "none", {"say"});
    const QString limited = f.home.file("ProfilesAC/Test");
    QCOMPARE(f.window->ProfileFolder(), limited);
    QDir().mkpath(f.home.file("ProfilesAC"));
    modProfiles::ProvisionProfileFolder(limited);
    f.window->Features().chat->WriteIngameChatHistory("ADWARN", "Bob", "www", "1/2");
    QCOMPARE(storedRows(limited + "/Logging.mdb"), 1);
    // The expected 0 means that the ordinary profile's table can be read and got no row; a failed
    // read would give -1.
    QCOMPARE(storedRows(f.home.file("Profiles/Test/Logging.mdb")), 0);
    QCOMPARE(PageOf<HistoryTab>(f.window)->lvIngameChat->topLevelItemCount(), 1);
}

QTEST_MAIN(tst_ChatHistory)
#include "tst_ChatHistory.moc"
