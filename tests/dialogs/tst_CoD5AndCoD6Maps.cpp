// The World at War and Modern Warfare 2 map dialogs against the fake game
// server: their built-in maps as the games have them, the current map at
// opening, World at War's changes from the list and custom maps, Modern
// Warfare 2's two pages and stock map list, the rotation, and how the
// program opens them.
#include "MapDialogFixture.h"
#include "PromptScript.h"
#include "core/modINIFile.h"
#include "dialogs/maps/MapCommands.h"

#include <QPlainTextEdit>

namespace {

// The 23 maps of World at War as the game has them, written out by hand,
// column by column.
const GoldenRow kCoD5Golden[] = {
    {"cmdAirfield", "cmdAirfieldPic", "mp_airfield", "mp_airfield (Airfield)"},
    {"cmdAsylum", "cmdAsylumPic", "mp_asylum", "mp_asylum (Asylum)"},
    {"cmdBanzai", "cmdBanzaiPic", "mp_kwai", "mp_kwai (Banzai)"},
    {"cmdBattery", "cmdBatteryPic", "mp_drum", "mp_drum (Battery)"},
    {"cmdBreach", "cmdBreachPic", "mp_bgate", "mp_bgate (Breach)"},
    {"cmdCastle", "cmdCastlePic", "mp_castle", "mp_castle (Castle)"},
    {"cmdCliffside", "cmdCliffsidePic", "mp_shrine", "mp_shrine (Cliffside)"},
    {"cmdCorrosion", "cmdCorrosionPic", "mp_stalingrad", "mp_stalingrad (Corrosion)"},
    {"cmdCourtyard", "cmdCourtyardPic", "mp_courtyard", "mp_courtyard (Courtyard)"},
    {"cmdDome", "cmdDomePic", "mp_dome", "mp_dome (Dome)"},
    {"cmdDownfall", "cmdDownfallPic", "mp_downfall", "mp_downfall (Downfall)"},
    {"cmdHangar", "cmdHangarPic", "mp_hangar", "mp_hangar (Hangar)"},
    {"cmdKneeDeep", "cmdKneeDeepPic", "mp_kneedeep", "mp_kneedeep (Knee Deep)"},
    {"cmdMakin", "cmdMakinPic", "mp_makin", "mp_makin (Makin)"},
    {"cmdMakinDay", "cmdMakinDayPic", "mp_makin_day", "mp_makin_day (Makin Day)"},
    {"cmdNightfire", "cmdNightfirePic", "mp_nachtfeuer", "mp_nachtfeuer (Nightfire)"},
    {"cmdOutskirts", "cmdOutskirtsPic", "mp_outskirts", "mp_outskirts (Outskirts)"},
    {"cmdRevolution", "cmdRevolutionPic", "mp_vodka", "mp_vodka (Revolution)"},
    {"cmdRoundhouse", "cmdRoundhousePic", "mp_roundhouse", "mp_roundhouse (Roundhouse)"},
    {"cmdSeelow", "cmdSeelowPic", "mp_seelow", "mp_seelow (Seelow)"},
    {"cmdUpheavel", "cmdUpheavelPic", "mp_suburban", "mp_suburban (Upheavel)"},
    {"cmdSubPens", "cmdSubPensPic", "mp_docks", "mp_docks (Sub Pens)"},
    {"cmdStation", "cmdStationPic", "mp_subway", "mp_subway (Station)"},
};

// The 26 maps of Modern Warfare 2.
const GoldenRow kCoD6Golden[] = {
    {"cmdCarnival", "cmdCarnivalPic", "mp_abandon", "mp_abandon (Carnival)"},
    {"cmdAfghan", "cmdAfghanPic", "mp_afghan", "mp_afghan (Afghan)"},
    {"cmdScrapyard", "cmdScrapyardPic", "mp_boneyard", "mp_boneyard (Scrapyard)"},
    {"cmdWasteland", "cmdWastelandPic", "mp_brecourt", "mp_brecourt (Wasteland)"},
    {"cmdKarachi", "cmdKarachiPic", "mp_checkpoint", "mp_checkpoint (Karachi)"},
    {"cmdSalvage", "cmdSalvagePic", "mp_compact", "mp_compact (Salvage)"},
    {"cmdBailout", "cmdBailoutPic", "mp_complex", "mp_complex (Bailout)"},
    {"cmdCrash", "cmdCrashPic", "mp_crash", "mp_crash (Crash)"},
    {"cmdDerail", "cmdDerailPic", "mp_derail", "mp_derail (Derail)"},
    {"cmdEstate", "cmdEstatePic", "mp_estate", "mp_estate (Estate)"},
    {"cmdFavela", "cmdFavelaPic", "mp_favela", "mp_favela (Favela)"},
    {"cmdFuel", "cmdFuelPic", "mp_fuel2", "mp_fuel2 (Fuel)"},
    {"cmdHighrise", "cmdHighrisePic", "mp_highrise", "mp_highrise (Highrise)"},
    {"cmdInvasion", "cmdInvasionPic", "mp_invasion", "mp_invasion (Invasion)"},
    {"cmdSkidrow", "cmdSkidrowPic", "mp_nightshift", "mp_nightshift (Skidrow)"},
    {"cmdOvergrown", "cmdOvergrownPic", "mp_overgrown", "mp_overgrown (Overgrown)"},
    {"cmdQuarry", "cmdQuarryPic", "mp_quarry", "mp_quarry (Quarry)"},
    {"cmdRundown", "cmdRundownPic", "mp_rundown", "mp_rundown (Rundown)"},
    {"cmdRust", "cmdRustPic", "mp_rust", "mp_rust (Rust)"},
    {"cmdStorm", "cmdStormPic", "mp_storm", "mp_storm (Storm)"},
    {"cmdStrike", "cmdStrikePic", "mp_strike", "mp_strike (Strike)"},
    {"cmdSubBase", "cmdSubBasePic", "mp_subbase", "mp_subbase (Sub Base)"},
    {"cmdTerminal", "cmdTerminalPic", "mp_terminal", "mp_terminal (Terminal)"},
    {"cmdTrailerPark", "cmdTrailerParkPic", "mp_trailerpark", "mp_trailerpark (Trailer Park)"},
    {"cmdUnderpass", "cmdUnderpassPic", "mp_underpass", "mp_underpass (Underpass)"},
    {"cmdVacant", "cmdVacantPic", "mp_vacant", "mp_vacant (Vacant)"},
};

std::span<const GoldenRow> golden(const QString& game) {
    if (game == "cod5") return kCoD5Golden;
    return kCoD6Golden;
}

QStringList sortedStockNames(const QString& game) {
    QStringList names;
    for (const GoldenRow& row : golden(game))
        names << row.map;
    names.sort(Qt::CaseInsensitive);
    return names;
}

} // namespace

class tst_CoD5AndCoD6Maps : public QObject {
    Q_OBJECT
private slots:
    void stockMapButtons_data();
    void stockMapButtons();
    void languageFileLeavesTheMapCaptions_data();
    void languageFileLeavesTheMapCaptions();
    void announcedChanges_data();
    void announcedChanges();
    void openingShowsTheCurrentMap_data();
    void openingShowsTheCurrentMap();
    void notConnectedOpeningFillsTheLists_data();
    void notConnectedOpeningFillsTheLists();
    void cod5CustomMapsStandAmongTheStockMaps();
    void cod5CustomMapsOfALimitedProfile();
    void cod5CustomMapsRefused_data();
    void cod5CustomMapsRefused();
    void cod5ChangeFromTheListAndTyped_data();
    void cod5ChangeFromTheListAndTyped();
    void rotation_data();
    void rotation();
    void fastRestart_data();
    void fastRestart();
};

void tst_CoD5AndCoD6Maps::stockMapButtons_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<bool>("nextMap");
    QTest::newRow("cod5") << "cod5"
                          << "Call of Duty: WaW"
                          << QStringList{"Maps", "Retrieve Maps", "Map Rotation", "Custom Maps"}
                          << QList<int>{8, 8, 7} << true;
    QTest::newRow("cod6") << "cod6"
                          << "Call of Duty: MW2" << QStringList{"Maps", "Map Rotation"} << QList<int>{9, 9, 8}
                          << false;
}

void tst_CoD5AndCoD6Maps::stockMapButtons() {
    QFETCH(QString, game);
    QFETCH(QString, caption);
    QFETCH(QStringList, tabs);
    QFETCH(QList<int>, columns);
    QFETCH(bool, nextMap);
    Fixture t(true, false, game);
    QVERIFY(t.open());
    QCOMPARE(t.dialog->windowTitle(), caption);
    QCOMPARE(tabTexts(t.dialog->tc1), tabs);
    QVERIFY(t.dialog->cmdFastRestart->isVisibleTo(t.dialog.get()));
    QCOMPARE(t.dialog->cmdNext->isVisibleTo(t.dialog.get()), nextMap);
    QCOMPARE(t.child<QListWidget>("lstRetrieveMaps2") != nullptr, tabs.contains("Retrieve Maps"));
    QCOMPARE(t.child<QListWidget>("lstManageCustomMaps") != nullptr, tabs.contains("Custom Maps"));
    CheckStockMapRows(t, golden(game), columns);
}

void tst_CoD5AndCoD6Maps::languageFileLeavesTheMapCaptions_data() {
    QTest::addColumn<QString>("game");
    QTest::newRow("cod5") << "cod5";
    QTest::newRow("cod6") << "cod6";
}

void tst_CoD5AndCoD6Maps::languageFileLeavesTheMapCaptions() {
    QFETCH(QString, game);
    Fixture t(false, false, game);
    const GoldenRow& first = golden(game)[0];
    const QString section = QString::fromLatin1(t.parameters.form);
    t.f.home.write("Lang/Deutsch.ini", QStringLiteral("[%1]\r\n%2=Karte\r\n%3=Bild\r\ncmdAdd=Dazu\r\n"
                                                      "cmdAddAll=Alle\r\ncmdRemove=Weg\r\ncmdOK=Gut\r\n")
                                           .arg(section, first.button, first.picture)
                                           .toLatin1());
    modINIFile::WriteIniValue(t.f.home.file("Preferences.ini"), "Settings", "Lang", "Deutsch");
    QVERIFY(t.open());
    // The language file reached the dialog, and left the program's own captions.
    QCOMPARE(t.dialog->cmdOK->text(), "Gut");
    QCOMPARE(t.child<QPushButton>(first.button)->text(), first.map);
    QCOMPARE(t.child<QPushButton>(first.picture)->text(), ">");
    QCOMPARE(t.dialog->cmdAdd->text(), ">");
    QCOMPARE(t.dialog->cmdAddAll->text(), ">>");
    QCOMPARE(t.dialog->cmdRemove->text(), "x");
}

void tst_CoD5AndCoD6Maps::announcedChanges_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("devMap");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("realTime"); // the change that proves the pacing on the clock
    const QString say = "Say \"^7CoD VN 13 ^4||^7 %1 by ^4Admin\"";
    QTest::newRow("Banzai loads mp_kwai")
        << "cod5"
        << "cmdBanzai" << false << QStringList{say.arg("map changed to mp_kwai"), "map mp_kwai"} << true;
    QTest::newRow("Skidrow with cheats")
        << "cod6"
        << "cmdSkidrow" << true
        << QStringList{say.arg("map changed to mp_nightshift"), "devmap mp_nightshift"} << false;
}

void tst_CoD5AndCoD6Maps::announcedChanges() {
    QFETCH(QString, game);
    QFETCH(QString, button);
    QFETCH(bool, devMap);
    QFETCH(QStringList, expected);
    QFETCH(bool, realTime);
    Fixture t(true, true, game);
    if (!realTime) t.stepWaits();
    QVERIFY(t.open());
    t.dialog->ckDevMap->setChecked(devMap);
    t.click(button.toLatin1().constData());
    QCOMPARE(sentTexts(t.commands(int(expected.size()))), expected);
    const qint64 gap = t.receivedAt(1) - t.receivedAt(0);
    QVERIFY2(gap >= 1900, QByteArray::number(gap));
}

void tst_CoD5AndCoD6Maps::openingShowsTheCurrentMap_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QByteArray>("mapReply");
    QTest::addColumn<QByteArray>("typeReply");
    QTest::addColumn<QString>("pictureFile"); // a picture written under the program folder
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("picture"); // "NOMAPPIC", or the end of the file's path
    QTest::addColumn<bool>("realTime");   // each game's load that proves its pacing on the clock
    QTest::newRow("cod5 Castle") << "cod5" << variable("mapname", "mp_castle") << variable("g_gametype", "sd")
                                 << ""
                                 << "mp_castle (Castle) (sd)"
                                 << "NOMAPPIC" << true;
    QTest::newRow("cod5 stock name in capitals")
        << "cod5" << variable("mapname", "MP_CASTLE") << variable("g_gametype", "sd")
        << "MapsCustom/CoD5/MP_CASTLE.jpg"
        << "MP_CASTLE (sd)"
        << "MapsCustom/CoD5/MP_CASTLE.jpg" << false;
    QTest::newRow("cod6 Favela") << "cod6" << variable("mapname", "mp_favela")
                                 << variable("g_gametype", "war") << ""
                                 << "mp_favela (Favela) (war)"
                                 << "NOMAPPIC" << true;
    QTest::newRow("cod6 gametype without quotes")
        << "cod6" << variable("mapname", "mp_favela") << QByteArray("g_gametype is war\n") << ""
        << "mp_favela (Favela)"
        << "NOMAPPIC" << false;
    QTest::newRow("cod6 custom picture") << "cod6" << variable("mapname", "mp_x")
                                         << variable("g_gametype", "war") << "MapsCustom/CoD6/mp_x.jpg"
                                         << "mp_x (war)"
                                         << "MapsCustom/CoD6/mp_x.jpg" << false;
    QTest::newRow("cod6 no custom picture")
        << "cod6" << variable("mapname", "mp_x") << variable("g_gametype", "war") << ""
        << "mp_x (war)"
        << "NOMAPPIC" << false;
}

void tst_CoD5AndCoD6Maps::openingShowsTheCurrentMap() {
    QFETCH(QString, game);
    QFETCH(QByteArray, mapReply);
    QFETCH(QByteArray, typeReply);
    QFETCH(QString, pictureFile);
    QFETCH(QString, info);
    QFETCH(QString, picture);
    QFETCH(bool, realTime);
    Fixture t(true, false, game);
    if (!realTime) t.stepWaits();
    t.f.server.on("mapname", mapReply);
    t.f.server.on("g_gametype", typeReply);
    if (!pictureFile.isEmpty()) writePicture(t.f.home, pictureFile);
    t.f.window->Features().txtConsole->setPlainText("earlier output");
    QVERIFY(t.open(true, true));
    QCOMPARE(t.f.server.commands(), QList<QByteArray>({"mapname", "g_gametype"}));
    const qint64 gap = t.receivedAt(1) - t.receivedAt(0);
    // One question at a time: the second leaves once the first's reply is in.
    QVERIFY2(gap >= 100 && gap < 2500, QByteArray::number(gap));
    QCOMPARE(t.dialog->lblMapInfo->text(), info);
    QVERIFY2(t.dialog->PictureShown().endsWith(picture), qPrintable(t.dialog->PictureShown()));
    QVERIFY(!t.dialog->pMaps->pixmap().isNull());
    // The answers came on the dialog's own channel: the console keeps what it showed.
    QCOMPARE(t.f.window->Features().txtConsole->toPlainText(), "earlier output");
}

void tst_CoD5AndCoD6Maps::notConnectedOpeningFillsTheLists_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QStringList>("rotation");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("cod5") << "cod5" << QStringList{"Free For All", "Team DeathMatch", "Search & Destroy",
                                                   "Domination",   "Sabotage",        "King of the Hill",
                                                   "War",          "Capture the Flag"}
                          << QStringList{"", "dm", "tdm", "sd", "dom", "sab", "koth", "twar", "ctf"};
    QTest::newRow("cod6")
        << "cod6"
        << QStringList{"Free For All", "Team DeathMatch",  "Search & Destroy",         "Domination",
                       "Sabotage",     "King of the Hill", "Capture the Flag",         "One-Flag CTF",
                       "Arena",        "Demolition",       "Global Thermo-Nuclear War"}
        << QStringList{"", "dm", "war", "sd", "dom", "sab", "koth", "ctf", "oneflag", "arena", "dd", "gtnw"};
}

void tst_CoD5AndCoD6Maps::notConnectedOpeningFillsTheLists() {
    QFETCH(QString, game);
    QFETCH(QStringList, rotation);
    QFETCH(QStringList, codes);
    Fixture t(false, false, game);
    t.f.window->Features().txtConsole->setPlainText("kept");
    QVERIFY(t.open(true, true));
    QTest::qWait(200);
    QVERIFY(t.f.server.received().isEmpty());
    QCOMPARE(t.f.window->Features().txtConsole->toPlainText(), "kept");
    QCOMPARE(t.dialog->lblMapInfo->text(), "");
    QCOMPARE(items(t.dialog->cbGametype), rotation);
    QCOMPARE(t.dialog->cbGametype->currentText(), "Free For All");
    QCOMPARE(items(t.dialog->cbChangeGametype), codes);
    QCOMPARE(t.dialog->cbChangeGametype->currentText(), "");
    // The built-in maps by name; no custom list on Modern Warfare 2.
    const QStringList stock = sortedStockNames(game);
    QCOMPARE(texts(t.dialog->lstMaps), stock);
    if (game == "cod5") {
        QCOMPARE(texts(t.dialog->lstRetrieveMaps2), stock);
        QCOMPARE(items(t.dialog->cbRetrieveGametype), codes);
    } else {
        QCOMPARE(stock.first(), "mp_abandon");
        QCOMPARE(stock.last(), "mp_vacant");
    }
}

void tst_CoD5AndCoD6Maps::cod5CustomMapsStandAmongTheStockMaps() {
    Fixture t(false, false, "cod5");
    t.f.home.write("Profiles/Test/CustomMaps.txt", "mp_castle\r\n");
    QVERIFY(t.open());
    frmDialogMaps* d = t.dialog.get();
    QCOMPARE(texts(d->lstManageCustomMaps), QStringList{"mp_castle"});
    for (QListWidget* list : {d->lstMaps, d->lstRetrieveMaps2}) {
        QCOMPARE(list->count(), 24);
        QCOMPARE(list->findItems("mp_castle", Qt::MatchExactly).size(), 2);
    }
    auto* caption = t.child<QLabel>("lblAddCustomMap");
    QVERIFY(caption);
    QCOMPARE(caption->text(), "Manually load custom map:");

    // A new name takes its place by name, letter case aside.
    d->txtAddCustomMap->setText("MP_Bay");
    t.click("cmdAddCustomMap");
    QCOMPARE(t.f.home.read("Profiles/Test/CustomMaps.txt"), QByteArray("MP_Bay\r\nmp_castle\r\n"));
    for (QListWidget* list : {d->lstMaps, d->lstRetrieveMaps2}) {
        const QStringList names = texts(list);
        const qsizetype at = names.indexOf("MP_Bay");
        QVERIFY(at > 0);
        QCOMPARE(names[at - 1], "mp_asylum");
        QCOMPARE(names[at + 1], "mp_bgate");
    }
    // The rotation takes the custom names like the built-in ones.
    d->cbGametype->setCurrentText("War");
    t.click("cmdAddAll");
    QCOMPARE(d->lstRotation->count(), 25);
    for (int i = 0; i < d->lstMaps->count(); ++i)
        QCOMPARE(d->lstRotation->item(i)->text(), "gametype twar map " + d->lstMaps->item(i)->text());

    // The Call of Duty 4 dialog of the same profile keeps the same list.
    frmDialogMaps cod4(CoD4(), ServerWindows::Of(t.f.window));
    cod4.show();
    QVERIFY(QTest::qWaitFor([&] { return cod4.Loaded(); }, 5000));
    QCOMPARE(texts(cod4.lstManageCustomMaps), QStringList({"MP_Bay", "mp_castle"}));
}

void tst_CoD5AndCoD6Maps::cod5CustomMapsOfALimitedProfile() {
    Fixture t(false, false, "cod5");
    t.f.asAdminControl("secret", "none", {"map"});
    t.f.window->SetProfileName("Test (LIMITED CONTROL)");
    t.f.home.write("ProfilesAC/Test (LIMITED CONTROL)/CustomMaps.txt", "mp_limited\r\n");
    t.f.home.write("Profiles/Test/CustomMaps.txt", "mp_normal\r\n");
    QVERIFY(t.open());
    QCOMPARE(texts(t.dialog->lstManageCustomMaps), QStringList{"mp_limited"});
    QCOMPARE(t.dialog->lstMaps->findItems("mp_limited", Qt::MatchExactly).size(), 1);
    QVERIFY(t.dialog->lstMaps->findItems("mp_normal", Qt::MatchExactly).isEmpty());
    t.dialog->txtAddCustomMap->setText("mp_more");
    t.click("cmdAddCustomMap");
    QCOMPARE(t.f.home.read("ProfilesAC/Test (LIMITED CONTROL)/CustomMaps.txt"),
             QByteArray("mp_limited\r\nmp_more\r\n"));
    QCOMPARE(t.f.home.read("Profiles/Test/CustomMaps.txt"), QByteArray("mp_normal\r\n"));
}

void tst_CoD5AndCoD6Maps::cod5CustomMapsRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << ""
                           << "Error"
                           << "Enter a custom mapname to load!";
    QTest::newRow("blanks") << "   "
                            << "CoD Vantor"
                            << "    is not a valid map name.";
    QTest::newRow("comma") << "a,b"
                           << "CoD Vantor"
                           << "a,b is not a valid map name.";
}

void tst_CoD5AndCoD6Maps::cod5CustomMapsRefused() {
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, message);
    Fixture t(true, false, "cod5");
    t.f.home.write("Profiles/Test/CustomMaps.txt", "mp_a\r\n");
    QVERIFY(t.open());
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    t.dialog->txtAddCustomMap->setText(name);
    t.click("cmdAddCustomMap");
    t.dialog->txtManualCustomMap->setText(name);
    t.click("cmdManualCustomMap");
    QCOMPARE(prompts.asked().size(), 2);
    for (const Prompt::Request& r : prompts.asked()) {
        QCOMPARE(r.text, message);
        QCOMPARE(r.title, title);
        QCOMPARE(r.icon, Prompt::Icon::Critical);
    }
    QCOMPARE(t.f.home.read("Profiles/Test/CustomMaps.txt"), QByteArray("mp_a\r\n"));
    QTest::qWait(300);
    QVERIFY(t.f.server.commands().isEmpty());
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
    if (sent.size() == 2) {
        const auto& r = t.f.server.received();
        const qint64 gap = r[1].atMs - r[0].atMs;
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
    for (qsizetype i = 0; i + 1 < entries.size(); i += 2) {
        t.dialog->cbGametype->setCurrentText(entries[i]);
        t.select(t.dialog->lstMaps, entries[i + 1]);
        t.click("cmdAdd");
    }
    t.click("cmdSetRotation");
    QCOMPARE(t.commands(1), QList<QByteArray>{command});
}

void tst_CoD5AndCoD6Maps::fastRestart_data() {
    QTest::addColumn<QString>("game");
    QTest::newRow("cod5") << "cod5";
    QTest::newRow("cod6") << "cod6";
}

void tst_CoD5AndCoD6Maps::fastRestart() {
    QFETCH(QString, game);
    Fixture t(true, false, game);
    QVERIFY(t.open());
    t.click("cmdFastRestart");
    QCOMPARE(t.commands(1), QList<QByteArray>{"fast_restart"});
}

QTEST_MAIN(tst_CoD5AndCoD6Maps)
#include "tst_CoD5AndCoD6Maps.moc"
