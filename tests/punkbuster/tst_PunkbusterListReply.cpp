/*
 * Checks how the console text that follows a PunkBuster list command is turned into rows and bans.
 * Each _data function fills a table, and Qt Test runs the function of the same name once for each
 * row of it, fetching the columns by name and comparing the result with the expected one. Pb puts
 * the server's prefix before lines and Console puts the command's echo before the whole reply;
 * that text then goes to PunkbusterList::Read together with a Reading, or to ReadBanList.
 * namesAsPrinted uses no table and takes its replies and names from RealReplies.
 */
#include "RealReplies.h"
#include "punkbuster/PunkbusterListReply.h"

#include <QTest>

using PunkbusterList::Ban;
using Rows = QList<QStringList>;

// QList<Ban> is a column type in banList_data, and Qt knows a list type only if it knows the
// element type. The macro has to stand at global scope, outside the namespace below.
Q_DECLARE_METATYPE(PunkbusterList::Ban)

namespace {

// The console after a list command: the command's echo, then PunkBuster's
// lines, each with its prefix. LF ends the lines as the console keeps them;
// crlf gives CR LF.
QString Console(const char* command, const QStringList& lines, bool crlf) {
    // The dashes are more than decoration: the case "no dashes, no entries" feeds ban rows without
    // this block and expects nothing back.
    QString text = QStringLiteral("\n----------------------\n[12:00:00] %1\n----------------------\n")
                       .arg(QLatin1String(command));
    // Each line gets its own LF, the last one too, so the text ends with a line end; an empty list
    // leaves the echo alone.
    for (const QString& line : lines)
        text += line + QLatin1Char('\n');
    // This runs over the finished text, so the echo's line ends change as well. Lines must come in
    // without a CR LF of their own, or they would end in CR CR LF.
    if (crlf) text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return text;
}

// Lines that need no prefix, or a colour code before it, are added outside this helper, as "map:
// mp_crash" is in lists_data.
QStringList Pb(const QStringList& lines) {
    QStringList out;
    for (const QString& l : lines)
        out << QStringLiteral("PunkBuster Server: ") + l;
    return out;
}

// The table carries a plain name and this turns it into the Reading. Any name other than the two
// tested gives Rights, so a further reading needs its own line here before a case can use it. The
// result is never null.
const PunkbusterList::Reading* ReadingNamed(const QString& name) {
    if (name == QLatin1String("bad names")) return &PunkbusterList::BadNames;
    if (name == QLatin1String("power")) return &PunkbusterList::PowerList;
    return &PunkbusterList::Rights;
}

const QString kBadHeader = QStringLiteral("Slot: Grace Filter");
// The count is fixed at 3 while the cases place this line after none, one or four rows, so the
// expected rows do not depend on it.
const QString kBadFooter = QStringLiteral("End of Bad Name List (3 Entries)");
// The tests derive further GUIDs from this text by changing its first or last digit, so its length
// of 32 matters to them.
const QString kGuid = QStringLiteral("0123456789abcdef0123456789abcdef");
// Split at blanks this is eight fields, and ten with the two words of the prefix. That is as many
// as a full ban entry has, so the number of fields cannot tell the title from an entry.
const QString kBanListHeader = QStringLiteral("Ban List: [Slot #] [GUID] [Name] [IP_Address] [Reason]");

} // namespace

// Qt Test finds the tests through the meta-object, so a function declared outside the private
// slots would compile but not run. A table function must carry its test's exact name plus _data.
class tst_PunkbusterListReply : public QObject {
    Q_OBJECT
private slots:
    void lists_data();
    void lists();
    void banList_data();
    void banList();
    void namesAsPrinted();
};

void tst_PunkbusterListReply::lists_data() {
    // QFETCH in lists() looks the columns up by these names and types, and the values streamed
    // into a row must follow this order.
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("console");
    QTest::addColumn<Rows>("expected");
    struct Case {
        const char* name;
        const char* list;
        QStringList lines;
        Rows expected;
    };
    // A row such as 2: 30 "bad  name" gives 2, 30 and bad  name: the colon and the outer quotes
    // go, the double blank stays. Entries named *DELETED* vanish with or without quotes. In "1: 60
    // 1 x" the name begins with the same character as the slot, so looking for the first "1" in
    // the row would find the wrong place. Without a closing line the last of the four rows is left
    // out.
    const Case cases[] = {
        {"bad names: quotes, doubled blanks and deleted entries",
         "bad names",
         Pb({kBadHeader, "1: 60 *admin*", "2: 30 \"bad  name\"", "3: 0 \"*DELETED*\"", "4: 0 *DELETED*",
             kBadFooter}),
         {{"1", "60", "*admin*"}, {"2", "30", "bad  name"}}},
        {"bad names: the footer alone", "bad names", Pb({kBadHeader, kBadFooter}), {}},
        {"bad names: four rows without a footer show three",
         "bad names",
         Pb({kBadHeader, "1: 60 a", "2: 60 b", "3: 60 c", "4: 60 d"}),
         {{"1", "60", "a"}, {"2", "60", "b"}, {"3", "60", "c"}}},
        {"bad names: the rest of a row starts at its own field",
         "bad names",
         Pb({kBadHeader, "1: 60 1 x", kBadFooter}),
         {{"1", "60", "1 x"}}},
        {"bad names: short rows and other replies around the list",
         "bad names",
         QStringList{"map: mp_crash"} + Pb({kBadHeader, "5: 10 x", "oops", kBadFooter}) +
             QStringList{"num score ping guid"},
         {{"5", "10", "x"}}},
        {"bad names: no start line, no rows",
         "bad names",
         QStringList{"map: mp_crash", "num score ping guid name lastmsg address qport rate",
                     "  0    10   50 abcdef Player 0 1.2.3.4:28960 1234 25000",
                     "PunkBuster Server: 1: 60 x y"},
         {}},
        {"bad names: an event line after the closing line",
         "bad names",
         Pb({kBadHeader, "1: 60 *admin*", kBadFooter,
             "Player GUID Computed " + kGuid + "(-) (slot #4) 10.1.1.4:28960 Late Comer"}),
         {{"1", "60", "*admin*"}}},
        {"power list: event lines inside and after the list",
         "power",
         Pb({"Player Power List: [Slot #] [GUID] [Points] [Name]", "1: " + kGuid + " 10 \"Player One\"",
             "Player GUID Computed " + kGuid + "(-) (slot #4) 10.1.1.4:28960 Late Comer",
             "End of Player Power List (1 Entries)",
             "Lost Connection (slot #3) 10.1.1.3:28960 " + kGuid + "(-) Charlie Two"}),
         {{"1", kGuid, "10", "Player One"}}},
        {"power list",
         "power",
         Pb({"Player Power List: [Slot #] [GUID] [Points] [Name]", "1: " + kGuid + " 10 \"Player One\"",
             "2: " + kGuid + " 5 *DELETED*", "End of Player Power List (2 Entries)"}),
         {{"1", kGuid, "10", "Player One"}}},
        {"rights: brackets go, a command keeps its blanks",
         "rights",
         Pb({"PB Rcon Commands: [slot #] [Min. Power] [command]", "[ 1] [20] map", "[ 2] [50] kick all",
             "End of PB Rcon Commands (2 Entries)"}),
         {{"1", "20", "map"}, {"2", "50", "kick all"}}},
    };
    // Every case runs with both line ends and must give the same rows. The suffix keeps the two
    // apart in the test log.
    for (const Case& c : cases)
        for (bool crlf : {false, true})
            QTest::newRow(qPrintable(QString::fromLatin1(c.name) + (crlf ? " (CR LF)" : " (LF)")))
                << QString::fromLatin1(c.list) << Console("list", c.lines, crlf) << c.expected;
}

void tst_PunkbusterListReply::lists() {
    QFETCH(QString, list);
    QFETCH(QString, console);
    QFETCH(Rows, expected);
    QCOMPARE(PunkbusterList::Read({console}, *ReadingNamed(list)), expected);
}

void tst_PunkbusterListReply::banList_data() {
    QTest::addColumn<QString>("console");
    QTest::addColumn<QList<Ban>>("expected");
    // replace() changes the string it is called on, hence the copies of kGuid. The results begin
    // with 1123 and 2123 and differ from g1 in the first digit only.
    const QString g1 = kGuid, g2 = QString(kGuid).replace(0, 1, "1"), g3 = QString(kGuid).replace(0, 1, "2");
    // These four fields bring a row with a one-word name to ten, the prefix's two words included.
    const QString tail = QStringLiteral("1.2.3.4:28960 Banned 2026.12.14 12:00:00");
    struct Case {
        const char* name;
        QStringList lines;
        // Each Ban is written as name, slot, GUID, while the printed row has the slot first and
        // the name last of the three.
        QList<Ban> expected;
    };
    // The field counts in the case names include the prefix's two words. Slot 4's row has six
    // fields of its own, which makes eight, and "Eight" is field 5 counted from 0. With nine
    // fields the words behind the quoted one join the name, giving Nine a b c; with eight they are
    // dropped; with seven there is no entry. A lifted ban has (UnBanned) behind its slot, either
    // in the GUID's place or before the GUID.
    const Case cases[] = {
        {"ten fields: one quoted word", Pb({"1 " + g1 + " (-) \"Bad\" " + tail}), {{"Bad", "1", g1}}},
        {"a two-word name", Pb({"2 " + g2 + " (-) \"Bad  Guy\" " + tail}), {{"Bad  Guy", "2", g2}}},
        {"nine fields: the name runs to the end",
         Pb({"3 " + g3 + " (-) \"Nine\" a b c"}),
         {{"Nine a b c", "3", g3}}},
        {"eight fields: field 5", Pb({"4 " + g1 + " (-) \"Eight\" a b"}), {{"Eight", "4", g1}}},
        {"seven fields are no entry", Pb({"5 " + g1 + " (-) \"Seven\" a"}), {}},
        {"reading stops at the list's end",
         Pb({"1 " + g1 + " (-) \"Bad\" " + tail, "End of Ban List (1 of 1 Entries)",
             "2 " + g2 + " (-) \"x\" " + tail}),
         {{"Bad", "1", g1}}},
        {"lifted bans are left out, whatever their length",
         Pb({"1 (UnBanned) (-) \"Gone\" " + tail, "2 (UnBanned) (-) \"Nine\" a b c",
             "3 (UnBanned) (-) \"Eight\" a b"}),
         {}},
        // PunkBuster's own rows: the name is the first quoted text behind
        // the GUID, whatever the reasons after it hold.
        {"one-word name, two-word reason, empty private reason",
         Pb({"1 " + g1 + " {5/1440} \"Bob\" \"1.2.3.4:28960\" \"wall hack\" \"\""}),
         {{"Bob", "1", g1}}},
        {"reasons of one word and none",
         Pb({"2 " + g2 + " {0/0} \"Bob\" \"1.2.3.4:28960\" \"aimbot\" \"seen twice\"",
             "3 " + g3 + " {0/0} \"Al\" \"1.2.3.5:28960\" \"\" \"\""}),
         {{"Bob", "2", g2}, {"Al", "3", g3}}},
        {"reason of three words",
         Pb({"12 " + g1 + " {60/0} \"Bob\" \"1.2.3.4:28960\" \"wall hack again\" \"\""}),
         {{"Bob", "12", g1}}},
        {"a name of two words",
         Pb({"4 " + g2 + " {0/1440} \"Blue Fox\" \"1.2.3.4:28960\" \"wall hack\" \"\""}),
         {{"Blue Fox", "4", g2}}},
        {"a reason without its opening quote",
         Pb({"5 " + g3 + " {0/1440} \"Bob\" \"1.2.3.4:28960\" wall hack\" \"private\""}),
         {{"Bob", "5", g3}}},
        {"a lifted ban of PunkBuster's rows",
         Pb({"6 (UnBanned) " + g1 + " {0/0} \"Gone\" \"1.2.3.4:28960\" \"x\" \"\"",
             "7 " + g2 + " {0/0} \"Kept\" \"1.2.3.4:28960\" \"x\" \"\""}),
         {{"Kept", "7", g2}}},
        // The list as PunkBuster prints it: its header line, the entries,
        // its closing line. The header line is no entry, whatever its
        // number of fields.
        {"the header line is no entry",
         Pb({kBanListHeader, "1 " + g1 + " {5/1440} \"Bob\" \"1.2.3.4:28960\" \"wall hack\" \"\"",
             "2 " + g2 + " (-) \"Bad\" " + tail, "End of Ban List (2 of 2 Entries)"}),
         {{"Bob", "1", g1}, {"Bad", "2", g2}}},
        {"the header line after a colour code, the list empty",
         QStringList{"^3PunkBuster Server: " + kBanListHeader,
                     "PunkBuster Server: End of Ban List (0 of 0 Entries)"},
         {}},
        {"event lines are no entries",
         Pb({kBanListHeader, "Player GUID Computed " + g3 + "(-) (slot #4) 10.1.1.4:28960 Late",
             "Lost Connection (slot #3) 10.1.1.3:28960 " + g3 + "(-) Charlie Two",
             "3 " + g3 + " {0/0} \"Al\" \"1.2.3.5:28960\" \"\" \"\""}),
         {{"Al", "3", g3}}},
        // A player may take a line the reading looks for as his name.
        {"names like the list's title, its end and the echo's dashes",
         Pb({kBanListHeader,
             "1 " + g1 + " {0/0} \"PunkBuster Server: Ban List:\" \"1.2.3.4:28960\" \"x\" \"\"",
             "2 " + g2 + " {0/0} \"PunkBuster Server: End of Ban\" \"1.2.3.5:28960\" \"x\" \"\"",
             "3 " + g3 + " {0/0} \"----------------------\" \"1.2.3.6:28960\" \"x\" \"\"",
             "End of Ban List (3 of 3 Entries)"}),
         {{"PunkBuster Server: Ban List:", "1", g1},
          {"PunkBuster Server: End of Ban", "2", g2},
          {"----------------------", "3", g3}}},
        {"the closing line after a colour code",
         QStringList{"^3PunkBuster Server: 1 " + g1 + " {0/0} \"Bob\" \"1.2.3.4:28960\" \"x\" \"\"",
                     "^3 PunkBuster Server: End of Ban List (1 of 1 Entries)",
                     "PunkBuster Server: 2 " + g2 + " {0/0} \"Late\" \"1.2.3.4:28960\" \"x\" \"\""},
         {{"Bob", "1", g1}}},
    };
    for (const Case& c : cases)
        for (bool crlf : {false, true})
            QTest::newRow(qPrintable(QString::fromLatin1(c.name) + (crlf ? " (CR LF)" : " (LF)")))
                << Console("pb_sv_banlist", c.lines, crlf) << c.expected;
    // Console offers only LF and CR LF, so the LF text is made first and each LF then becomes a
    // CR. There is no closing line here, yet the last entry is returned, unlike in the bad name
    // list.
    QTest::newRow("CR line ends") << Console("pb_sv_banlist",
                                             Pb({kBanListHeader,
                                                 "1 " + g1 + " {0/0} \"Bob\" \"1.2.3.4:28960\" \"x\" \"\""}),
                                             false)
                                         .replace(QLatin1Char('\n'), QLatin1Char('\r'))
                                  << QList<Ban>{{"Bob", "1", g1}};
    // This text skips Console on purpose. The first row is the one that gives an entry in the
    // ten-field case, where the echo precedes it.
    QTest::newRow("no dashes, no entries")
        << Pb({"1 " + g1 + " (-) \"Bad\" " + tail, "2 " + g2 + " (-) \"Bad\" " + tail})
               .join(QLatin1Char('\n'))
        << QList<Ban>{};
}

void tst_PunkbusterListReply::banList() {
    QFETCH(QString, console);
    QFETCH(QList<Ban>, expected);
    QCOMPARE(PunkbusterList::ReadBanList({console}), expected);
}

// The ban list and the power list show each name as PunkBuster printed it
// between its quotes: quotes and runs of blanks inside it stay, and a ban
// row without its elapsed field keeps its name.
void tst_PunkbusterListReply::namesAsPrinted() {
    // Takes the prefix off each line of a stored reply so that Pb can put it back, and adds the
    // echo in front.
    const auto console = [](const char* command, const QByteArray& reply) {
        QStringList lines = QString::fromLatin1(reply).split('\n');
        // The reply must end with LF: "a\nb\n" splits into a, b and an empty text, and that last
        // one goes here. Without the final LF a real line would be lost.
        lines.removeLast();
        // This cuts 19 characters without looking at them, so each stored line must begin with
        // exactly this prefix.
        for (QString& line : lines)
            line.remove(0, qsizetype(qstrlen("PunkBuster Server: ")));
        return Console(command, Pb(lines), false);
    };
    QList<Ban> bans;
    // The GUID is 31 fixed digits plus the slot, so slot 1 gives one ending in abcde1. Only a slot
    // of one character makes the usual 32.
    for (const auto& [name, slot] : RealReplies::kBanNames)
        bans << Ban{QString::fromLatin1(name), QString::fromLatin1(slot),
                    "0123456789abcdef0123456789abcde" + QString::fromLatin1(slot)};
    QCOMPARE(PunkbusterList::ReadBanList({console("pb_sv_banlist", RealReplies::kBanList)}), bans);
    QStringList power;
    // The name is the last of a power row's four values, after slot, GUID and points. Only names
    // are compared here, in the order of the list.
    for (const QStringList& row : PunkbusterList::Read({console("pb_sv_powerlist", RealReplies::kPowerList)},
                                                       PunkbusterList::PowerList))
        power << row.last();
    QStringList expected;
    for (const QByteArray& name : RealReplies::kPowerNames)
        expected << QString::fromLatin1(name);
    QCOMPARE(power, expected);
    // A player's name that holds a list's title starts no list.
    QVERIFY(PunkbusterList::Read(
                {Console("pb_sv_powerlist",
                         Pb({"Victim^7: PunkBuster Server: Player Power List: [Slot #] [GUID] "
                             "[Points] [Name]",
                             "1: " + kGuid + " 10 \"x\"", "End of Player Power List (1 Entries)"}),
                         false)},
                PunkbusterList::PowerList)
                .isEmpty());
}

// The test runs without a display, under a QCoreApplication. The moc include below is needed
// because the Q_OBJECT class is defined in a .cpp file; its meta-object would otherwise be missing
// when linking.
QTEST_GUILESS_MAIN(tst_PunkbusterListReply)
#include "tst_PunkbusterListReply.moc"
