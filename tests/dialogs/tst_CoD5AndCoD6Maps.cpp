// The World at War and Modern Warfare 2 map dialogs against the fake game
// server: World at War's changes from the list and custom maps, and the
// rotation. Their built-in maps, the current map at opening and what every
// map dialog shares are in tst_MapDialogs.
#include "MapDialogFixture.h"
#include "PromptScript.h"
#include "dialogs/maps/CustomMapsPage.h"
#include "dialogs/maps/MapCommands.h"
#include "dialogs/maps/MapRotationPage.h"

#include <QPlainTextEdit>

// The custom map tests compare the profile's CustomMaps.txt with the dialog's lists, in both
// directions. The other two press the buttons and compare the exact commands that reach the fake
// server.
class tst_CoD5AndCoD6Maps : public QObject {
    Q_OBJECT
private slots:
    void cod5CustomMapsStandAmongTheStockMaps();
    void cod5CustomMapsOfALimitedProfile();
    void cod5ChangeFromTheListAndTyped_data();
    void cod5ChangeFromTheListAndTyped();
    void rotation_data();
    void rotation();
};

void tst_CoD5AndCoD6Maps::cod5CustomMapsStandAmongTheStockMaps() {
    Fixture t(false, false, "cod5");
    // The file has to exist before open, because the list is checked straight after it. Its one
    // name is also a built-in map's name, which makes the double entry below possible.
    t.f.home.write("Profiles/Test/CustomMaps.txt", "mp_castle\r\n");
    QVERIFY(t.open());
    frmDialogMaps* d = t.dialog.get();
    QCOMPARE(texts(d->CustomMaps()->lstManageCustomMaps), QStringList{"mp_castle"});
    // 24 entries are 23 built-in maps and the one custom map. A custom name equal to a built-in
    // one is not merged with it, so mp_castle is found twice in both lists.
    for (QListWidget* list : {d->Rotation()->lstMaps, d->lstRetrieveMaps2}) {
        QCOMPARE(list->count(), 24);
        QCOMPARE(list->findItems("mp_castle", Qt::MatchExactly).size(), 2);
    }
    auto* caption = t.child<QLabel>("lblAddCustomMap");
    QVERIFY(caption);
    QCOMPARE(caption->text(), "Manually load custom map:");

    // A new name takes its place by name, letter case aside.
    d->CustomMaps()->txtAddCustomMap->setText("MP_Bay");
    t.click("cmdAddCustomMap");
    // Adding writes the file at once, in name order and with CR LF after every name, the last
    // included. MP_Bay comes before mp_castle because b precedes c.
    QCOMPARE(t.f.home.read("Profiles/Test/CustomMaps.txt"), QByteArray("MP_Bay\r\nmp_castle\r\n"));
    for (QListWidget* list : {d->Rotation()->lstMaps, d->lstRetrieveMaps2}) {
        const QStringList names = texts(list);
        const qsizetype at = names.indexOf("MP_Bay");
        // indexOf gives -1 for a missing name, and 0 would leave no neighbour above, so this also
        // guards the index at - 1. A plain comparison by character code would put the capitals of
        // MP_Bay first, at 0.
        QVERIFY(at > 0);
        QCOMPARE(names[at - 1], "mp_asylum");
        QCOMPARE(names[at + 1], "mp_bgate");
    }
    // The rotation takes the custom names like the built-in ones.
    d->Rotation()->cbGametype->setCurrentText("War");
    t.click("cmdAddAll");
    // The 24 entries and the added MP_Bay make 25. The loop then compares row by row, so the
    // rotation must follow the order of the map list as well as its length.
    QCOMPARE(d->Rotation()->lstRotation->count(), 25);
    for (int i = 0; i < d->Rotation()->lstMaps->count(); ++i)
        QCOMPARE(d->Rotation()->lstRotation->item(i)->text(),
                 "gametype twar map " + d->Rotation()->lstMaps->item(i)->text());

    // The Call of Duty 4 dialog of the same profile keeps the same list.
    frmDialogMaps cod4(CoD4(), ServerWindows::Of(t.f.window));
    // This dialog is made by hand, not by the fixture's open, so the test shows it and waits for
    // its loading itself before reading the list.
    cod4.show();
    QVERIFY(QTest::qWaitFor([&] { return cod4.Loaded(); }, 5000));
    QCOMPARE(texts(cod4.CustomMaps()->lstManageCustomMaps), QStringList({"MP_Bay", "mp_castle"}));
}

void tst_CoD5AndCoD6Maps::cod5CustomMapsOfALimitedProfile() {
    Fixture t(false, false, "cod5");
    // The limited profile has its own folder, ProfilesAC. Both folders get a CustomMaps.txt with a
    // different name in it, so the list shows which of the two was read.
    t.f.asAdminControl("secret", "none", {"map"});
    UseProfileName(t.f.window, "Test (LIMITED CONTROL)");
    t.f.home.write("ProfilesAC/Test (LIMITED CONTROL)/CustomMaps.txt", "mp_limited\r\n");
    t.f.home.write("Profiles/Test/CustomMaps.txt", "mp_normal\r\n");
    QVERIFY(t.open());
    QCOMPARE(texts(t.dialog->CustomMaps()->lstManageCustomMaps), QStringList{"mp_limited"});
    QCOMPARE(t.dialog->Rotation()->lstMaps->findItems("mp_limited", Qt::MatchExactly).size(), 1);
    QVERIFY(t.dialog->Rotation()->lstMaps->findItems("mp_normal", Qt::MatchExactly).isEmpty());
    t.dialog->CustomMaps()->txtAddCustomMap->setText("mp_more");
    t.click("cmdAddCustomMap");
    QCOMPARE(t.f.home.read("ProfilesAC/Test (LIMITED CONTROL)/CustomMaps.txt"),
             QByteArray("mp_limited\r\nmp_more\r\n"));
    // The other profile's file must be unchanged to the byte: the added name went to the limited
    // profile's file and nowhere else.
    QCOMPARE(t.f.home.read("Profiles/Test/CustomMaps.txt"), QByteArray("mp_normal\r\n"));
}

void tst_CoD5AndCoD6Maps::cod5ChangeFromTheListAndTyped_data() {
    QTest::addColumn<QString>("selected"); // empty: nothing selected
    QTest::addColumn<QString>("typed");    // not empty: typed and loaded instead
    QTest::addColumn<QString>("gametype");
    QTest::addColumn<bool>("devMap");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("Dome after Domination with cheats")
        << "mp_dome"
        << ""
        << "dom" << true << QStringList{"g_gametype dom", "devmap mp_dome"};
    QTest::newRow("nothing selected") << ""
                                      << ""
                                      << "dom" << false << QStringList{};
    // A typed name needs no selection in the list, and it goes out through its own button,
    // cmdManualCustomMap.
    QTest::newRow("typed") << ""
                           << "mp_test"
                           << "" << false << QStringList{"map mp_test"};
}

void tst_CoD5AndCoD6Maps::cod5ChangeFromTheListAndTyped() {
    QFETCH(QString, selected);
    QFETCH(QString, typed);
    QFETCH(QString, gametype);
    QFETCH(bool, devMap);
    QFETCH(QStringList, sent);
    Fixture t(true, false, "cod5");
    QVERIFY(t.open());
    if (!selected.isEmpty()) t.select(t.dialog->lstRetrieveMaps2, selected);
    t.dialog->cbRetrieveGametype->setCurrentText(gametype);
    t.dialog->ckDevMap->setChecked(devMap);
    PromptScript prompts;
    if (sent.isEmpty()) prompts.answer(Prompt::Answer::Ok);
    if (typed.isEmpty()) {
        t.click("cmdChangeMap");
    } else {
        t.dialog->txtManualCustomMap->setText(typed);
        t.click("cmdManualCustomMap");
    }
    if (!sent.isEmpty()) t.f.server.waitForDatagrams(int(sent.size()), 5000);
    QTest::qWait(200);
    QCOMPARE(sentTexts(t.f.server.commands()), sent);
    // Only the Dome row sends two commands, and it has to keep about a second between the gametype
    // and the map. The waits are not stepped in this test, so the gap is real time.
    if (sent.size() == 2) {
        const auto& r = t.f.server.received();
        const qint64 gap = r[1].sentMs - r[0].sentMs;
        QVERIFY2(gap >= 900 && gap < 1900, QByteArray::number(gap));
    }
    if (sent.isEmpty()) {
        QCOMPARE(prompts.asked().size(), 1);
        QCOMPARE(prompts.last().text, "Select a map to load!");
        QCOMPARE(prompts.last().title, "Error");
    } else {
        QVERIFY(prompts.asked().isEmpty());
    }
}

void tst_CoD5AndCoD6Maps::rotation_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QStringList>("entries"); // display name and map, in turn
    QTest::addColumn<QByteArray>("command");
    // The entries keep the order in which they were added, mp_rust before mp_afghan, and are not
    // sorted. The display name's short form depends on the game: cod6 turns Team DeathMatch into
    // war, while cod5 turns War into twar.
    QTest::newRow("cod6 war and dm")
        << "cod6" << QStringList{"Team DeathMatch", "mp_rust", "Free For All", "mp_afghan"}
        << QByteArray("sv_maprotation \"gametype war map mp_rust gametype dm map mp_afghan \"");
    QTest::newRow("cod6 Demolition") << "cod6" << QStringList{"Demolition", "mp_derail"}
                                     << QByteArray("sv_maprotation \"gametype dd map mp_derail \"");
    QTest::newRow("cod5 War") << "cod5" << QStringList{"War", "mp_kwai"}
                              << QByteArray("sv_maprotation \"gametype twar map mp_kwai \"");
}

void tst_CoD5AndCoD6Maps::rotation() {
    QFETCH(QString, game);
    QFETCH(QStringList, entries);
    QFETCH(QByteArray, command);
    Fixture t(true, false, game);
    QVERIFY(t.open());
    // The entries are read in pairs: with four of them, i is 0 and then 2. The condition i + 1 <
    // size keeps entries[i + 1] within the list.
    for (qsizetype i = 0; i + 1 < entries.size(); i += 2) {
        t.dialog->Rotation()->cbGametype->setCurrentText(entries[i]);
        t.select(t.dialog->Rotation()->lstMaps, entries[i + 1]);
        t.click("cmdAdd");
    }
    t.click("cmdSetRotation");
    // However many entries were added, the whole rotation travels as a single command.
    QCOMPARE(t.commands(1), QList<QByteArray>{command});
}

QTEST_MAIN(tst_CoD5AndCoD6Maps)
#include "tst_CoD5AndCoD6Maps.moc"
