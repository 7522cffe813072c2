// Whom a kick or ban reaches: names the servers read as more than a name,
// and the checks of slot and name targets against the rows of a status.
#include "Cod4xStatus.h"
#include "core/Games.h"
#include "server/players/PlayerName.h"
#include "server/players/PlayerTarget.h"

#include <QTest>

using PlayerList::PlayerRecord;
using PlayerList::PunkBusterPlayerRecord;
using PlayerTarget::Outcome;
using PlayerTarget::Target;
using Rows = QList<PlayerRecord>;
using Outcomes = QList<Outcome>;
using PunkBusters = QList<PunkBusterPlayerRecord>;

namespace {

PlayerRecord row(const QString& slot, const QString& guid, const QString& name) {
    return {slot, "0", "50", guid, name, "0", "10.1.1." + slot + ":28960", "1234", "25000"};
}

// A PunkBuster row of the player in status slot n (PunkBuster counts from 1): its slot and name.
PunkBusterPlayerRecord pb(const QString& slot, const QString& name) {
    const QString n = QString::number(slot.toInt() - 1);
    return {slot, "aaaabbbbccccddddeeeeffff0000000" + n, "10.1.1." + n + ":28960", "OK", "1", "5.0", "0",
            name};
}

const QString kBobGuid = "aaaabbbbccccddddeeeeffff00003333";
// Built from kBobGuid above; constants of one source file are initialised from top to bottom, so
// the two must keep this order.
const Rows kBobAndCarl{row("3", kBobGuid, "Bob"), row("5", "aaaabbbbccccddddeeeeffff00005555", "Carl")};

// Each row must bring its own CR LF. The one added at the end then forms the empty line that
// closes the table, also when there are no rows at all.
QByteArray statusReply(const QByteArray& rows) {
    return "map: mp_crash\r\nnum score ping guid name lastmsg address qport rate\r\n" +
           QByteArray(Games::ByCode("cod4").statusSeparator) + "\r\n" + rows + "\r\n";
}

} // namespace

class tst_PlayerTarget : public QObject {
    Q_OBJECT
private slots:
    void readsAsHandle_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("handle");
        // Case does not matter, and blanks around the name and colour codes are removed first:
        // "^1a^2l^3l^7" is "all". In "^^11all", removing the inner ^1 leaves "^1all", so the
        // removal has to go on until no code is left. "^x5" shows that a letter can follow the
        // caret too.
        const char* handles[] = {"all",
                                 "ALL",
                                 "All",
                                 "allbots",
                                 "AllBots",
                                 "5",
                                 "007",
                                 "76561198012345678",
                                 "STEAM_0:1:2345",
                                 "steam_1:0:9",
                                 "[U:1:2345]",
                                 "[g:1:2]",
                                 "@5",
                                 "u5",
                                 "U12",
                                 "^1all",
                                 " all ",
                                 "^1a^2l^3l^7",
                                 "^^11all",
                                 "@5 ",
                                 "^x5"};
        for (const char* name : handles)
            QTest::addRow("handle: '%s'", name) << QString::fromLatin1(name) << true;
        // Near misses of each form: "u" and "@" without digits, a STEAM ID without its last number
        // or with a two-digit first one, a bracketed ID with too few parts. Blanks inside, as in
        // "@ 5", are not removed, and a name that is empty after its colour codes is no handle.
        const char* names[] = {"Bob", "Allan", "all bots",   "alll",         "5a",    "a5",       "u",
                               "u5x", "@",     "STEAM_0:1:", "STEAM_10:1:2", "[U:1]", "[UU:1:2]", "[1:1:2]",
                               "@ 5", "",      "^7"};
        for (const char* name : names)
            QTest::addRow("name: '%s'", name) << QString::fromLatin1(name) << false;
        // Unicode digits are no client number to the engines.
        QTest::newRow("name: Arabic-Indic digits") << QString::fromUtf8("\u0665") << false;
    }
    void readsAsHandle() {
        QFETCH(QString, name);
        QFETCH(bool, handle);
        QCOMPARE(PlayerName::ReadsAsHandle(name), handle);
    }

    void check_data() {
        QTest::addColumn<Target>("target");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<Outcome>("outcome");
        // By slot: the GUID decides; an empty or all-zero GUID tells nothing, and the name decides.
        QTest::newRow("slot: the same GUID")
            << Target::BySlot("3", kBobGuid, "Bob") << kBobAndCarl << Outcome::Ok;
        // The GUID is compared without regard to case, and a match outweighs the changed name: the
        // same player has only renamed himself.
        QTest::newRow("slot: the same GUID in capitals, a new name")
            << Target::BySlot("3", kBobGuid, "Bob") << Rows{row("3", kBobGuid.toUpper(), "Bobby")}
            << Outcome::Ok;
        // A differing GUID outweighs the equal name, otherwise a newcomer who took Bob's name and
        // slot would be kicked for him.
        QTest::newRow("slot: another GUID, the same name")
            << Target::BySlot("3", kBobGuid, "Bob")
            << Rows{row("3", "ffffffffffffffffffffffffffff3333", "Bob")} << Outcome::Gone;
        QTest::newRow("slot: nobody there")
            << Target::BySlot("4", kBobGuid, "Bob") << kBobAndCarl << Outcome::Gone;
        // A slot target does not follow the player to slot 4. The command would still carry slot
        // 3, where Bob no longer is.
        QTest::newRow("slot: Bob in another slot")
            << Target::BySlot("3", kBobGuid, "Bob") << Rows{row("4", kBobGuid, "Bob")} << Outcome::Gone;
        QTest::newRow("slot: an empty server")
            << Target::BySlot("3", kBobGuid, "Bob") << Rows{} << Outcome::Gone;
        QTest::newRow("slot of a bot: the same name")
            << Target::BySlot("7", "0", "bot7") << Rows{row("7", "0", "bot7")} << Outcome::Ok;
        QTest::newRow("slot of a bot: another bot")
            << Target::BySlot("7", "0", "bot7") << Rows{row("7", "0", "bot8")} << Outcome::Gone;
        // When the name has to identify a slot it must match in case too. A name target below
        // ignores case, so "bOB" finds Bob there.
        QTest::newRow("slot without GUID: the name in another case")
            << Target::BySlot("7", "", "Bob") << Rows{row("7", "", "bob")} << Outcome::Gone;
        // The rows come with the default layout, which does not cut names, so a shorter name is
        // another player's. slotShowingACutName checks the same pair under a layout that cuts.
        QTest::newRow("slot with zeros: a status of whole names shows the name's beginning")
            << Target::BySlot("7", "00000000", "ThirtyThreeCharactersAreTheWidth")
            << Rows{row("7", "0", "ThirtyThreeChar")} << Outcome::Gone;
        QTest::newRow("slot with zeros: a short name is no cut one")
            << Target::BySlot("7", "0", "Bobby") << Rows{row("7", "0", "Bob")} << Outcome::Gone;
        // By name: exactly one player's, and no other's part.
        QTest::newRow("name: one player") << Target::ByName("Bob") << kBobAndCarl << Outcome::Ok;
        QTest::newRow("name: in another case") << Target::ByName("bOB") << kBobAndCarl << Outcome::Ok;
        // The search for the name inside others ignores case as well: "xXbobXx" contains Bob, so a
        // command with that name might hit either player.
        QTest::newRow("name: part of another's")
            << Target::ByName("Bob") << Rows{row("3", kBobGuid, "Bob"), row("7", "1", "xXbobXx")}
            << Outcome::NotUnique;
        QTest::newRow("name: two players of it")
            << Target::ByName("Bob") << Rows{row("3", kBobGuid, "Bob"), row("7", "1", "BOB")}
            << Outcome::NotUnique;
        // Being part of "Bobby" does not make Bob present. Without a player of exactly that name
        // the answer is Gone, not NotUnique.
        QTest::newRow("name: gone, though part of another's")
            << Target::ByName("Bob") << Rows{row("7", "1", "Bobby")} << Outcome::Gone;
        // The row even holds a player called "all", so the name has to be judged before the rows
        // are searched.
        QTest::newRow("name: a handle, whatever the rows")
            << Target::ByName("all") << Rows{row("3", "1", "all")} << Outcome::ReadsAsHandle;
    }
    void check() {
        QFETCH(Target, target);
        QFETCH(Rows, rows);
        QFETCH(Outcome, outcome);
        // Only the rows are given; layout and PunkBuster list keep their defaults, so names count
        // as whole and no list is at hand.
        QCOMPARE(PlayerTarget::Check(target, {.status = rows}), outcome);
    }

    // A status that cuts names: a slot showing a longer target name's
    // beginning holds only where the PunkBuster list shows that name in it.
    void slotShowingACutName_data() {
        QTest::addColumn<Target>("target");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<std::optional<PunkBusters>>("punkBuster");
        QTest::addColumn<Outcome>("outcome");
        const Target longName = Target::BySlot("7", "00000000", "ThirtyThreeCharactersAreTheWidth");
        // An empty optional means there is no list to ask, which leaves the question open:
        // Unconfirmed, not Gone.
        QTest::newRow("no PunkBuster list")
            << longName << "ThirtyThreeChar" << std::optional<PunkBusters>() << Outcome::Unconfirmed;
        QTest::newRow("the list shows the name")
            << longName << "ThirtyThreeChar"
            << std::optional<PunkBusters>({pb("8", "ThirtyThreeCharactersAreTheWidth")}) << Outcome::Ok;
        // The list prints whole names. If it too shows just "ThirtyThreeChar" in that slot, this
        // is the player's full name and the target is someone else.
        QTest::newRow("the list shows another's name")
            << longName << "ThirtyThreeChar" << std::optional<PunkBusters>({pb("8", "ThirtyThreeChar")})
            << Outcome::Gone;
        // PunkBuster slot 7 is status slot 6. The right name in the neighbouring slot neither
        // confirms nor rules out the target in slot 7.
        QTest::newRow("the list leaves the slot out")
            << longName << "ThirtyThreeChar"
            << std::optional<PunkBusters>({pb("7", "ThirtyThreeCharactersAreTheWidth")})
            << Outcome::Unconfirmed;
        // Shown and wanted name are equal, so there is nothing to confirm and the missing list
        // does no harm.
        QTest::newRow("the name the target was chosen by")
            << Target::BySlot("7", "0", "ThirtyThreeChar") << "ThirtyThreeChar"
            << std::optional<PunkBusters>() << Outcome::Ok;
        // No minimum length is asked of the shown beginning: "Bob" may stand for "Bobby" as long
        // as the list shows "Bobby" in the slot.
        QTest::newRow("a short beginning: colour codes took the room")
            << Target::BySlot("7", "0", "Bobby") << "Bob" << std::optional<PunkBusters>({pb("8", "Bobby")})
            << Outcome::Ok;
        // "Bob" is not how "Carl" begins, so the status itself rules the target out, and the
        // list's "Carl" in the slot cannot change that.
        QTest::newRow("another name") << Target::BySlot("7", "0", "Carl") << "Bob"
                                      << std::optional<PunkBusters>({pb("8", "Carl")}) << Outcome::Gone;
    }
    void slotShowingACutName() {
        QFETCH(Target, target);
        QFETCH(QString, shown);
        QFETCH(std::optional<PunkBusters>, punkBuster);
        QFETCH(Outcome, outcome);
        // Only the layout of this reply is used, with its mark that names are cut; its players are
        // replaced by the single row built below.
        const auto legacy = PlayerTarget::ReadStatus(QString::fromLatin1(Cod4xStatus::legacyReply()), "cod4");
        QVERIFY(legacy && legacy->layout.cutsNames);
        const NameProof::Lists lists{
            .status = {row("7", "0", shown)}, .layout = legacy->layout, .punkBuster = punkBuster};
        QCOMPARE(PlayerTarget::Check(target, lists), outcome);
    }

    // Several targets against one status: each gets its own outcome; without
    // a status table each gets NoStatus.
    void severalTargetsAgainstOneStatus() {
        // Slot 5 is asked with a GUID that is not Carl's and is therefore Gone, while the name
        // target for the same Carl is Ok. One target's failure must not spill over to the others.
        const QList<Target> targets{Target::BySlot("3", kBobGuid, "Bob"), Target::BySlot("5", "1", "Carl"),
                                    Target::ByName("Carl"), Target::ByName("u5")};
        const QByteArray rows = "  3    15   48 aaaabbbbccccddddeeeeffff00003333 Bob               0 "
                                "10.1.1.3:28960   3333 25000\r\n"
                                "  5     2  100 aaaabbbbccccddddeeeeffff00005555 ^1Carl^7         50 "
                                "10.1.1.5:28960   5555 20000\r\n";
        const auto fresh = PlayerTarget::ReadStatus(QString::fromLatin1(statusReply(rows)), "cod4");
        QVERIFY(fresh);
        QCOMPARE(fresh->status.size(), 2);
        QVERIFY(!fresh->layout.cutsNames);
        QVERIFY(!fresh->punkBuster);
        QCOMPARE(PlayerTarget::CheckAll(targets, fresh),
                 (Outcomes{Outcome::Ok, Outcome::Gone, Outcome::Ok, Outcome::ReadsAsHandle}));
        // Without a table the handle "u5" gets NoStatus too, so the missing status is settled
        // before any target is looked at. The result still has one entry per target.
        QCOMPARE(PlayerTarget::CheckAll(targets, std::nullopt), Outcomes(4, Outcome::NoStatus));

        // No table and an empty table must stay apart: an error text or silence gives no value,
        // the table without rows below gives a value with no rows. The first leads to NoStatus,
        // the second to Gone.
        QVERIFY(!PlayerTarget::ReadStatus(u"Unknown command \"status\"\r\n\r\n", "cod4"));
        QVERIFY(!PlayerTarget::ReadStatus(u"", "cod4"));
        const auto empty = PlayerTarget::ReadStatus(QString::fromLatin1(statusReply("")), "cod4");
        QVERIFY(empty && empty->status.isEmpty());
        // The layout comes with the rows: CoD4X's legacy one cuts names.
        const auto legacy = PlayerTarget::ReadStatus(QString::fromLatin1(Cod4xStatus::legacyReply()), "cod4");
        QVERIFY(legacy && legacy->layout.cutsNames);
        QCOMPARE(legacy->status.size(), Cod4xStatus::kLegacyPlayers.size());
    }

    // The PunkBuster list among PunkBuster's other lines; nothing from a
    // server without PunkBuster.
    void readsThePunkBusterList() {
        // The start line and the closing line carry the same prefix as a row and must not be
        // counted. From the row itself the "(-)", the quotes and the ^1 of the name are left out,
        // and slot 11 stays in PunkBuster's own counting.
        const auto list = PlayerTarget::ReadPunkBuster(
            u"^3PunkBuster Server: Player List: [Slot #] [GUID] [Address] [Status] [Power] [Auth Rate] "
            u"[Recent SS] [O/S] [Name]\r\n"
            u"PunkBuster Server: 11 aaaabbbbccccddddeeeeffff00001010(-) 10.1.1.10:28960 OK   1 5.0 0 (W) "
            u"\"^1LongNamePlayer0X\"\r\n"
            u"PunkBuster Server: End of Player List (1 Players)\r\n");
        QVERIFY(list);
        QCOMPARE(list->size(), 1);
        QCOMPARE(list->first().slot, QString("11"));
        QCOMPARE(list->first().address, QString("10.1.1.10:28960"));
        QCOMPARE(list->first().name, QString("LongNamePlayer0X"));
        QVERIFY(!PlayerTarget::ReadPunkBuster(u"Unknown command \"pb_sv_plist\"\r\n"));
        QVERIFY(!PlayerTarget::ReadPunkBuster(u""));
    }

    void texts() {
        const Target bob = Target::ByName("Bob");
        QCOMPARE(PlayerTarget::Text(Outcome::ReadsAsHandle, Target::ByName("all")),
                 QString("The server would read \"all\" as more than this player's name (everybody, a client "
                         "number or an ID). Use the Clientnumber entry."));
        QCOMPARE(PlayerTarget::Text(Outcome::NotUnique, bob),
                 QString("\"Bob\" is also part of another player's name on the server. Use the Clientnumber "
                         "entry."));
        // A slot target is still named by its player, because the admin knows the name better than
        // the number. The Unconfirmed text gives the slot as well, since that is what could not be
        // confirmed.
        QCOMPARE(PlayerTarget::Text(Outcome::Gone, Target::BySlot("3", "", "Bob")),
                 QString("Bob is no longer on the server; nothing was sent."));
        QCOMPARE(PlayerTarget::Text(Outcome::NoStatus, bob),
                 QString("The server did not answer \"status\"; nothing was sent."));
        QCOMPARE(PlayerTarget::Text(Outcome::Unconfirmed, Target::BySlot("7", "0", "LongNamePlayer0X")),
                 QString("The server's status shows only the first characters of LongNamePlayer0X in slot 7, "
                         "and its PunkBuster list does not confirm that player there; nothing was sent."));
        // Ok has no text, so an empty string stands for nothing to report.
        QCOMPARE(PlayerTarget::Text(Outcome::Ok, bob), QString());
    }
};

QTEST_GUILESS_MAIN(tst_PlayerTarget)
#include "tst_PlayerTarget.moc"
