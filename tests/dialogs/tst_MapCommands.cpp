// The map dialog's texts without a window: the Call of Duty 4 table as the
// game has it, reading a variable from the reply buffer, the rotation's
// entries and commands, and which rotation buttons may be used.
#include "RealReplies.h"
#include "dialogs/maps/MapCommands.h"

#include <QTest>

using namespace MapDialogs;

// Checks the map dialog's table, parsers and command builders by calling them with fixed input and
// comparing the exact text or flag they return. Two slots walk the table from CoD4() directly; the
// others, apart from the rotation entry checks, are data driven. Qt Test calls a slot's _data
// partner first, then runs the slot once for each row, and QFETCH reads that row's columns by
// name, so column names and fetched names must agree. A failed check leaves the running slot at
// once, which lets later lines rely on earlier ones.
class tst_MapCommands : public QObject {
    Q_OBJECT
private slots:
    void cod4TableIsTheGames();
    void cod4Lists();
    void variableReply_data();
    void variableReply();
    void mapAndGametypeCommands_data();
    void mapAndGametypeCommands();
    void typedGametypeCodes_data();
    void typedGametypeCodes();
    void rotationFromEntries();
    void manualRotation_data();
    void manualRotation();
    void rotationButtons_data();
    void rotationButtons();
    void listedMaps_data();
    void listedMaps();
};

namespace {

// The 21 maps, written out by hand: buttons, map name, display name.
const struct {
    // Row order counts, because the table under test is compared with this one index by index.
    const char* mapButton;
    const char* pictureButton;
    // The map name can't be derived from the button or the display name: cmdAmbush starts
    // mp_convoy, and "Wet Work" is mp_cargoship. That is why each row spells out all four texts.
    const char* map;
    const char* display;
} kCoD4[] = {
    {"cmdAmbush", "cmdAmbushPic", "mp_convoy", "Ambush"},
    {"cmdBacklot", "cmdBacklotPic", "mp_backlot", "Backlot"},
    {"cmdBloc", "cmdBlocPic", "mp_bloc", "Bloc"},
    {"cmdBog", "cmdBogPic", "mp_bog", "Bog"},
    {"cmdBroadcast", "cmdBroadcastPic", "mp_broadcast", "Broadcast"},
    {"cmdCarentan", "cmdCarentanPic", "mp_carentan", "Chinatown"},
    {"cmdCountdown", "cmdCountdownPic", "mp_countdown", "Countdown"},
    {"cmdCrash", "cmdCrashPic", "mp_crash", "Crash"},
    {"cmdCrashSnow", "cmdCrashSnowPic", "mp_crash_snow", "Winter Crash"},
    {"cmdCreek", "cmdCreekPic", "mp_creek", "Creek"},
    {"cmdCrossfire", "cmdCrossfirePic", "mp_crossfire", "Crossfire"},
    {"cmdDistrict", "cmdDistrictPic", "mp_citystreets", "District"},
    {"cmdDownpour", "cmdDownpourPic", "mp_farm", "Downpour"},
    {"cmdKillhouse", "cmdKillhousePic", "mp_killhouse", "Killhouse"},
    {"cmdOvergrown", "cmdOvergrownPic", "mp_overgrown", "Overgrown"},
    {"cmdPipeline", "cmdPipelinePic", "mp_pipeline", "Pipeline"},
    {"cmdShipment", "cmdShipmentPic", "mp_shipment", "Shipment"},
    {"cmdShowdown", "cmdShowdownPic", "mp_showdown", "Showdown"},
    {"cmdStrike", "cmdStrikePic", "mp_strike", "Strike"},
    {"cmdVacant", "cmdVacantPic", "mp_vacant", "Vacant"},
    {"cmdWetwork", "cmdWetworkPic", "mp_cargoship", "Wet Work"},
};

} // namespace

void tst_MapCommands::cod4TableIsTheGames() {
    const Parameters& p = CoD4();
    // The size is compared first because the loop indexes stockMaps by this table's length. On a
    // mismatch QCOMPARE returns, so the loop never reads past a shorter table.
    QCOMPARE(p.stockMaps.size(), std::size(kCoD4));
    for (size_t i = 0; i < std::size(kCoD4); ++i) {
        const StockMapRow& row = p.stockMaps[i];
        // Builds the text expected in the row, for example "mp_convoy (Ambush)". The announcement
        // check below reuses it.
        const QString info = QStringLiteral("%1 (%2)").arg(kCoD4[i].map, kCoD4[i].display);
        QCOMPARE(QString(row.mapButton), QString(kCoD4[i].mapButton));
        QCOMPARE(QString(row.pictureButton), QString(kCoD4[i].pictureButton));
        QCOMPARE(QString(row.map), QString(kCoD4[i].map));
        QCOMPARE(QString::fromLatin1(row.info), info);
        QCOMPARE(Announcement(p, row), "map changed to " + info);
        QCOMPARE(PictureKey(p, kCoD4[i].map), QString(kCoD4[i].map) + "-cod4");
        // Compares addresses, not contents: the lookup must return a pointer to the element inside
        // p.stockMaps, so a pointer to a copy would fail.
        QVERIFY(FindStockMap(p, kCoD4[i].map) == &row);
    }
    // Only the exact name is a stock map.
    QVERIFY(!FindStockMap(p, "MP_CRASH"));
    // An empty name finds no row, so the lookup reports it as null just like an unknown map.
    QVERIFY(!FindStockMap(p, ""));
}

void tst_MapCommands::cod4Lists() {
    const Parameters& p = CoD4();
    QCOMPARE(QString(p.form), "frmDialogCoD4Maps");
    QCOMPARE(QString(p.caption), "Call of Duty 4");
    QCOMPARE(QString(p.openFormName), "cod4 maps");
    QCOMPARE(QString(p.gameCode), "cod4");
    // Only the end of the path is checked, which leaves the folder in front of it open.
    QVERIFY(CustomPicturePath(p, "mp_custom").endsWith("/MapsCustom/CoD4/mp_custom.jpg"));
    // A name holding a path separator gives an empty path instead of one that leaves the custom
    // picture folder. The empty name does the same.
    QCOMPARE(CustomPicturePath(p, "../x"), "");
    QCOMPARE(CustomPicturePath(p, "a/b"), "");
    QCOMPARE(CustomPicturePath(p, ""), "");
    QCOMPARE(QString(p.outsideMapPrefix), "");
    QCOMPARE(QString(p.rotationInitialText), "Free For All");
    QStringList codes;
    for (const char* code : p.quickChangeCodes)
        codes << code;
    // The quick change list starts with an empty code, which the rotation codes further down don't
    // have. Comparing whole lists checks length, order and content together.
    QCOMPARE(codes, QStringList({"", "dm", "war", "sd", "dom", "sab", "koth"}));
    QStringList columns;
    for (int c : p.columns)
        columns << QString::number(c);
    // The three columns add up to 21, the number of rows in kCoD4.
    QCOMPARE(columns, QStringList({"7", "7", "7"}));
    const QStringList names{"Free For All", "Team DeathMatch", "Search & Destroy",
                            "Domination",   "Sabotage",        "King of the Hill"};
    // Pairs with names by index, so "Search & Destroy" must give "sd". A change to one list needs
    // the same change in the other.
    const QStringList rotationCodes{"dm", "war", "sd", "dom", "sab", "koth"};
    QCOMPARE(p.rotationGametypes.size(), size_t(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i) {
        QCOMPARE(QString::fromLatin1(p.rotationGametypes[i].name), names[i]);
        // RotationCode returns an optional. With value_or, a name that isn't found shows up as
        // "none" in a failed comparison, and no empty optional is dereferenced.
        QCOMPARE(RotationCode(p, names[i]).value_or("none"), rotationCodes[i]);
    }
    // The name must be exact.
    QVERIFY(!RotationCode(p, "team deathmatch"));
    // The trailing blank isn't trimmed before the lookup, so this name counts as unknown.
    QVERIFY(!RotationCode(p, "Team DeathMatch "));
    QVERIFY(!RotationCode(p, ""));
}

// Each row gives a buffer, the variable asked for, whether an answer is found and the value read
// from it. Where answered is false, the value column is only a filler.
void tst_MapCommands::variableReply_data() {
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("value");
    QTest::newRow("the answer") << "\"mapname\" is: \"mp_crash\" default: \"mp_crash\"\r\n"
                                << "mapname" << true << "mp_crash";
    QTest::newRow("other letter case") << "\"MapName\" is: \"mp_bog\" default: \"\"\r\n"
                                       << "mapname" << true << "mp_bog";
    // An empty value is still an answer. The caller must be able to tell it from no answer, which
    // the rows with answered set to false stand for.
    QTest::newRow("empty value") << "\"g_gametype\" is: \"\" default: \"war\""
                                 << "g_gametype" << true << "";
    // The closing "^7" marks the value as whole although no default follows. Only those two
    // characters go; the blank before them belongs to the value and stays.
    QTest::newRow("value without its default") << "\"sv_maprotation\" is:\"gametype war map mp_crash ^7\""
                                               << "sv_maprotation" << true << "gametype war map mp_crash ";
    QTest::newRow("after a status list")
        << "map: mp_crash\r\nnum score ping name\r\n\"g_gametype\" is: \"sd\" default: \"war\"\r\n"
        << "g_gametype" << true << "sd";
    QTest::newRow("lines ended by LF") << "junk\n\"mapname\" is: \"mp_bog\" default: \"x\"\n"
                                       << "mapname" << true << "mp_bog";
    QTest::newRow("empty buffer") << ""
                                  << "mapname" << false << "";
    QTest::newRow("a status list only") << "map: mp_crash\r\nnum score ping name\r\n"
                                        << "mapname" << false << "";
    // An answer to another variable is well formed but must not be taken for the one asked for.
    QTest::newRow("another variable") << "\"g_gametype\" is: \"war\" default: \"war\"\r\n"
                                      << "mapname" << false << "";
    QTest::newRow("a quoted player name first") << "say: \"Bob\" said \"hi\" to \"all\"\r\n"
                                                << "mapname" << false << "";
    QTest::newRow("no fourth field") << "\"mapname\" is:"
                                     << "mapname" << false << "";
    // The whole quoted name has to match. Accepting a mere prefix would take mapname2 for mapname.
    QTest::newRow("a longer name") << "\"mapname2\" is: \"x\" default: \"\""
                                   << "mapname" << false << "";
    // The engines append "^7" to what they print; the forms without blanks.
    QTest::newRow("the older form") << "\"mapname\" is:\"mp_carentan^7\" default:\"mp_carentan^7\"\r\n"
                                    << "mapname" << true << "mp_carentan";
    QTest::newRow("no blanks, appended white") << "\"x\" is:\"v^7\" default:\"d^7\""
                                               << "x" << true << "v";
    // Only the last "^7" is removed. The one before "Server" is part of the value, so stripping
    // every "^7" would change the host name.
    QTest::newRow("one appended white dropped, the value's codes kept")
        << "\"sv_hostname\" is: \"^1My ^7Server^7\" default: \"^7\"\r\n"
        << "sv_hostname" << true << "^1My ^7Server";
    QTest::newRow("a latched dump row is no answer") << "      g_gametype \"dm\" -- latched \"sd\"\r\n"
                                                     << "g_gametype" << false << "";
    // The dump row names the variable too, but has no "is:" after it. The search has to pass over
    // it and take the following line, giving "dm" and not the latched "sd".
    QTest::newRow("the answer after a latched dump row")
        << "      g_gametype \"dm\" -- latched \"sd\"\r\n\"g_gametype\" is:\"dm^7\" default:\"war^7\"\r\n"
        << "g_gametype" << true << "dm";
    // Event prints around the answer: the variable's own line answers.
    QTest::newRow("a PunkBuster line with a quoted name first")
        << QString(RealReplies::kPunkBusterJoin) + "\"mapname\" is:\"mp_crash^7\" default:\"^7\"\n"
        << "mapname" << true << "mp_crash";
    // A value is whole only when its engine's own tail follows its closing
    // quote: a cut print's next datagram lands on its line.
    QTest::newRow("cut, a PunkBuster line with a quoted name glued on")
        << "\"sv_maprotation\" is:\"gametype war map mp_cus" + QString(RealReplies::kPunkBusterJoin)
        << "sv_maprotation" << false << "";
    QTest::newRow("cut, a chat line with quotes glued on")
        << "\"sv_maprotation\" is:\"gametype war map mp_cus" + QString(RealReplies::kQuotedChat)
        << "sv_maprotation" << false << "";
    // The value's own closing quote was lost, so the next quote is the one after "default:". No
    // "^7" stands before it and no default follows it, so the text up to there is refused.
    QTest::newRow("cut, the id Tech 3 default glued on")
        << "\"sv_maprotation\" is:\"gametype war map mp_cus default:\"^7\"\n"
        << "sv_maprotation" << false << "";
    // A closing quote alone doesn't prove the value whole. Here it has neither "^7" before it nor
    // a default after it, whereas the first row lacks "^7" but is accepted for its default.
    QTest::newRow("the line's end without the engine's white") << "\"mapname\" is:\"mp_crash\"\n"
                                                               << "mapname" << false << "";
    QTest::newRow("id Tech 3: \", the default\" after the engine's white")
        << "\"mapname\" is:\"mp_crash^7\", the default\n"
        << "mapname" << true << "mp_crash";
}

void tst_MapCommands::variableReply() {
    QFETCH(QString, buffer);
    QFETCH(QString, variable);
    QFETCH(bool, answered);
    QFETCH(QString, value);
    // The buffer goes in as a list with a single piece.
    const auto reply = VariableReply(QStringList{buffer}, variable);
    QCOMPARE(reply.has_value(), answered);
    // The optional is dereferenced only in rows that expect an answer; the check above has already
    // ended the slot if it were empty then.
    if (answered) QCOMPARE(*reply, value);
}

// The functions under test run here, while the rows are built, and their results are stored in the
// command column. The slot itself only compares two strings.
void tst_MapCommands::mapAndGametypeCommands_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("expected");
    QTest::newRow("map") << MapCommand("mp_crash", false) << "map mp_crash";
    QTest::newRow("devmap") << MapCommand("mp_crash", true) << "devmap mp_crash";
    QTest::newRow("custom map announced") << MapAnnouncement("mp_custom") << "map changed to mp_custom";
    QTest::newRow("gametype") << GametypeCommand("koth") << "g_gametype koth";
    // The announcement puts the code in capitals, while the command above sends "koth" as given.
    QTest::newRow("gametype announced") << GametypeAnnouncement("koth") << "gametype changed to KOTH";
    QTest::newRow("invalid map") << InvalidMapText("a;b") << "a;b is not a valid map name.";
}

void tst_MapCommands::mapAndGametypeCommands() {
    QFETCH(QString, command);
    QFETCH(QString, expected);
    QCOMPARE(command, expected);
}

// What may stand bare after "g_gametype ": letters, digits and "_".
void tst_MapCommands::typedGametypeCodes_data() {
    // The code is sent without quotes, so a blank, a semicolon or a line break in it could end the
    // argument or begin another command.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("code");
    QTest::newRow("letters") << "ctf" << true;
    QTest::newRow("capitals, digits and underscore") << "My_CTF2" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank inside") << "w ar" << false;
    QTest::newRow("blank after") << "war " << false;
    QTest::newRow("semicolon") << "war;quit" << false;
    QTest::newRow("quote") << "war\"" << false;
    QTest::newRow("line break") << "war\nquit" << false;
    // The two bytes are one UTF-8 letter. A test for letters in the Unicode sense would accept it,
    // so this row holds the rule to ASCII.
    QTest::newRow("letter outside ASCII") << QString::fromUtf8("kr\xc3\xa4ig") << false;
}

void tst_MapCommands::typedGametypeCodes() {
    QFETCH(QString, typed);
    QFETCH(bool, code);
    QCOMPARE(IsGametypeCode(typed), code);
    // The message is built for every row, valid codes included, since it only puts the typed text
    // in front of a fixed ending and doesn't judge it.
    QCOMPARE(InvalidGametypeText(typed), typed + " is not a valid gametype.");
}

void tst_MapCommands::rotationFromEntries() {
    QCOMPARE(RotationEntry("war", "mp_crash"), "gametype war map mp_crash");
    QCOMPARE(RotationString({}), "");
    // The blank stands before the closing quote.
    QCOMPARE(RotationCommand(RotationString({"gametype dm map mp_crash"})),
             "sv_maprotation \"gametype dm map mp_crash \"");
    // Each entry is followed by one blank, which both separates the entries and leaves the blank
    // at the end. With no entries the string stays empty, as checked above.
    QCOMPARE(RotationCommand(RotationString({"gametype war map mp_crash", "gametype dm map mp_bog"})),
             "sv_maprotation \"gametype war map mp_crash gametype dm map mp_bog \"");
}

// Typed text is put between the quotes without trimming, unlike the string built from entries,
// which brings its own final blank. Each line break becomes one blank.
void tst_MapCommands::manualRotation_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("command");
    QTest::newRow("one line, as typed")
        << " gametype war map mp_crash " << true << "sv_maprotation \" gametype war map mp_crash \"";
    QTest::newRow("two lines") << "gametype war map mp_crash\ngametype dm map mp_bog" << true
                               << "sv_maprotation \"gametype war map mp_crash gametype dm map mp_bog\"";
    // CR LF has to be taken as a pair. Replacing the two characters separately would give "a  b"
    // with two blanks.
    QTest::newRow("CR LF is one break") << "a\r\nb" << true << "sv_maprotation \"a b\"";
    QTest::newRow("CR and paragraph separator")
        << QString("a\rb") + QChar(0x2029) + "c" << true << "sv_maprotation \"a b c\"";
    QTest::newRow("two breaks, two blanks") << "a\n\nb" << true << "sv_maprotation \"a  b\"";
    // Empty text still yields a command, with nothing between the quotes. Only a double quote
    // makes the function return no command.
    QTest::newRow("empty") << "" << true << "sv_maprotation \"\"";
    // The typed quote would close the argument early and leave "; quit" outside it, so the whole
    // text is refused rather than altered.
    QTest::newRow("a double quote") << "gametype war map mp_crash\"; quit" << false << "";
}

void tst_MapCommands::manualRotation() {
    QFETCH(QString, text);
    QFETCH(bool, sent);
    QFETCH(QString, command);
    const auto c = ManualRotationCommand(text);
    QCOMPARE(c.has_value(), sent);
    if (sent) QCOMPARE(*c, command);
}

void tst_MapCommands::rotationButtons_data() {
    QTest::addColumn<int>("entries");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("setRotation");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<bool>("remove");
    // Setting and clearing need at least one entry, removing also needs a selection, and a waiting
    // action turns all three off.
    QTest::newRow("empty") << 0 << false << false << false << false << false;
    QTest::newRow("entries, none selected") << 2 << false << false << true << true << false;
    QTest::newRow("entries, one selected") << 2 << true << false << true << true << true;
    QTest::newRow("one entry selected") << 1 << true << false << true << true << true;
    // Has the same entries and selection as the second row above, so the busy flag alone accounts
    // for the difference.
    QTest::newRow("while an action waits") << 2 << true << true << false << false << false;
}

void tst_MapCommands::rotationButtons() {
    QFETCH(int, entries);
    QFETCH(bool, selected);
    QFETCH(bool, busy);
    QFETCH(bool, setRotation);
    QFETCH(bool, clear);
    QFETCH(bool, remove);
    const RotationEnables e = RotationButtons(entries, selected, busy);
    QCOMPARE(e.setRotation, setRotation);
    QCOMPARE(e.clear, clear);
    QCOMPARE(e.remove, remove);
}

void tst_MapCommands::listedMaps_data() {
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QStringList>("maps");
    // The heading and the ruler don't end in the suffix, so they drop out, as do the empty lines
    // at the end.
    const QString plain =
        "Directory of maps/mp\r\n---------------\r\nmp_bocage.bsp\r\nmp_mycustom.bsp\r\n\r\n";
    QTest::newRow("heading, ruler, two maps") << plain << QStringList{"mp_bocage", "mp_mycustom"};
    // Servers end their lines with LF, CR LF or CR alone.
    for (const char* end : {"\n", "\r"})
        QTest::addRow("heading, ruler, two maps, lines ended by %s", *end == '\n' ? "LF" : "CR")
            << QString(plain).replace("\r\n", end) << QStringList{"mp_bocage", "mp_mycustom"};
    QTest::newRow("leading empty line") << "\r\n" + plain << QStringList{"mp_bocage", "mp_mycustom"};
    // The suffix matches in either letter case, but the map name keeps its own: "MP_BIG.BSP" is
    // listed as "MP_BIG".
    QTest::newRow("suffix in capitals") << plain + "MP_BIG.BSP\r\n"
                                        << QStringList{"mp_bocage", "mp_mycustom", "MP_BIG"};
    // The last line ends in ".bsp" and still isn't listed, so the suffix alone doesn't make a line
    // a map.
    QTest::newRow("status reply in the wait")
        << plain + "map: mp_bocage\nnum score ping name\n  0     5   50 Someone;quit.bsp\n"
        << QStringList{"mp_bocage", "mp_mycustom"};
    // The pieces are shorter than the suffix or consist of nothing else. Neither kind leaves a
    // name, so ".bsp" must not add an empty entry.
    QTest::newRow("short pieces") << "bsp\n.bsp\nab\n" << QStringList{};
    QTest::newRow("nothing") << "" << QStringList{};
}

void tst_MapCommands::listedMaps() {
    QFETCH(QString, listing);
    QFETCH(QStringList, maps);
    // The suffix is passed in by the caller. The list is compared as a whole, so the maps must
    // come out in the order of the listing.
    QCOMPARE(ListedMaps(listing, ".bsp"), maps);
}

// Provides a main with a QCoreApplication, so the tests run without a display. The moc file is
// included after the class because Q_OBJECT is used in a source file and the generated code needs
// the full class definition.
QTEST_GUILESS_MAIN(tst_MapCommands)
#include "tst_MapCommands.moc"
