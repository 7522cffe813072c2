// Whether a status row is the player with a given name: in a layout that
// prints whole names only the same name; in one that cuts names only what
// the PunkBuster list confirms in the row's slot.
#include "core/Games.h"
#include "server/players/NameProof.h"

#include <QTest>

using NameProof::Verdict;
using PlayerList::PlayerRecord;
using PlayerList::PunkBusterPlayerRecord;
using PunkBusterRows = QList<PunkBusterPlayerRecord>;

namespace {

// A PunkBuster row: PunkBuster's slot, the address, the name.
PunkBusterPlayerRecord pb(const QString& slot, const QString& address, const QString& name) {
    return {
        slot, "aaaabbbbccccddddeeeeffff0000" + slot.rightJustified(4, '0'), address, "OK", "1", "5.0", "0",
        name};
}

// A CoD4 status layout that cuts names (CoD4X's legacy one) or the stock
// one, as the reply parser gives them.
Games::StatusLayout layoutOf(bool cutsNames) {
    for (const Games::StatusLayout& layout : Games::ByCode("cod4").moreStatusLayouts)
        if (layout.cutsNames == cutsNames) return layout;
    return Games::StockStatusLayout(Games::ByCode("cod4"));
}

} // namespace

class tst_NameProof : public QObject {
    Q_OBJECT
private slots:
    void judge_data() {
        QTest::addColumn<bool>("cuts");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<PunkBusterRows>>("punkBuster");
        QTest::addColumn<Verdict>("verdict");
        // The status row below stands in slot 10 at 10.1.1.10:28960.
        const QString at = "10.1.1.10:28960";
        const std::optional<PunkBusterRows> none;
        const auto list = [](const PunkBusterRows& rows) { return std::optional<PunkBusterRows>(rows); };

        // A layout that prints whole names: the same name, letter case included, and nothing else.
        QTest::newRow("whole: the same name") << false << "LongNamePlayer0"
                                              << "LongNamePlayer0" << none << Verdict::Proven;
        QTest::newRow("whole: a beginning matches nothing") << false << "LongNamePlayer0"
                                                            << "LongNamePlayer0X" << none << Verdict::Other;
        QTest::newRow("whole: the PunkBuster list cannot make a beginning the name")
            << false << "LongNamePlayer0"
            << "LongNamePlayer0X" << list({pb("11", at, "LongNamePlayer0X")}) << Verdict::Other;
        QTest::newRow("whole: another case") << false << "Bob"
                                             << "bob" << none << Verdict::Other;
        QTest::newRow("whole: no name") << false << ""
                                        << "" << none << Verdict::Other;

        // A layout that cuts names: the PunkBuster list decides, slot counted from 1 there.
        QTest::newRow("cut: no list") << true << "LongNamePlayer0"
                                      << "LongNamePlayer0X" << none << Verdict::Unproven;
        QTest::newRow("cut: the list shows the name in the slot")
            << true << "LongNamePlayer0"
            << "LongNamePlayer0X" << list({pb("11", at, "LongNamePlayer0X")}) << Verdict::Proven;
        QTest::newRow("cut: the list shows the slot's own shorter name")
            << true << "LongNamePlayer0"
            << "LongNamePlayer0X"
            << list({pb("11", at, "LongNamePlayer0"), pb("13", "10.1.1.12:28960", "LongNamePlayer0X")})
            << Verdict::Other;
        QTest::newRow("cut: the name under the status's slot number")
            << true << "LongNamePlayer0"
            << "LongNamePlayer0X" << list({pb("10", at, "LongNamePlayer0X")}) << Verdict::Unproven;
        QTest::newRow("cut: the slot changed hands between the looks")
            << true << "LongNamePlayer0"
            << "LongNamePlayer0X" << list({pb("11", "10.9.9.9:28960", "LongNamePlayer0X")}) << Verdict::Other;
        QTest::newRow("cut: the list in another case")
            << true << "LongNamePlayer0"
            << "LongNamePlayer0X" << list({pb("11", at, "longnameplayer0x")}) << Verdict::Other;
        QTest::newRow("cut: an empty list") << true << "LongNamePlayer0"
                                            << "LongNamePlayer0X" << list({}) << Verdict::Unproven;
        // Colour codes count towards the 15 bytes: "^1N^2i^3c^4k^5y" shows five characters.
        QTest::newRow("cut: colour codes took the room, no list")
            << true << "Nicky"
            << "NickyTheGreat" << none << Verdict::Unproven;
        QTest::newRow("cut: colour codes took the room, confirmed")
            << true << "Nicky"
            << "NickyTheGreat" << list({pb("11", at, "NickyTheGreat")}) << Verdict::Proven;
        // The same name proves no more: it may be the cut of a longer one.
        QTest::newRow("cut: the same name, no list") << true << "Nicky"
                                                     << "Nicky" << none << Verdict::Unproven;
        QTest::newRow("cut: the same name, another's in the slot")
            << true << "Nicky"
            << "Nicky" << list({pb("11", at, "NickyTheGreat")}) << Verdict::Other;
        QTest::newRow("cut: the same name, confirmed")
            << true << "Nicky"
            << "Nicky" << list({pb("11", at, "Nicky")}) << Verdict::Proven;
        QTest::newRow("cut: longer than any cut")
            << true << "SixteenCharName1"
            << "SixteenCharName12" << list({pb("11", at, "SixteenCharName12")}) << Verdict::Other;
        QTest::newRow("cut: another name") << true << "Carl"
                                           << "Bob" << list({pb("11", at, "Bob")}) << Verdict::Other;
        QTest::newRow("cut: a row without a name") << true << ""
                                                   << "Bob" << list({pb("11", at, "Bob")}) << Verdict::Other;
        QTest::newRow("cut: no name") << true << ""
                                      << "" << list({pb("11", at, "")}) << Verdict::Other;
    }
    void judge() {
        QFETCH(bool, cuts);
        QFETCH(QString, shown);
        QFETCH(QString, name);
        QFETCH(std::optional<PunkBusterRows>, punkBuster);
        QFETCH(Verdict, verdict);
        const PlayerRecord row{"10", "0", "48", "0", shown, "0", "10.1.1.10:28960", "10", "25000"};
        const NameProof::Lists lists{.status = {row}, .layout = layoutOf(cuts), .punkBuster = punkBuster};
        QCOMPARE(lists.layout.cutsNames, cuts);
        QCOMPARE(NameProof::Judge(row, name, lists), verdict);
    }

    // A PunkBuster list without addresses (or a status row without one)
    // goes by the slot and the name alone.
    void addressesPrintedByOneSideOnly_data() {
        QTest::addColumn<QString>("statusAddress");
        QTest::addColumn<QString>("punkBusterAddress");
        QTest::newRow("the PunkBuster list prints none") << "10.1.1.3:28960"
                                                         << "";
        QTest::newRow("the status prints none") << ""
                                                << "10.1.1.3:28960";
        QTest::newRow("neither prints one") << ""
                                            << "";
    }
    void addressesPrintedByOneSideOnly() {
        QFETCH(QString, statusAddress);
        QFETCH(QString, punkBusterAddress);
        const PlayerRecord row{"3", "0", "48", "0", "LongNamePlayer0", "0", statusAddress, "3", "25000"};
        const NameProof::Lists lists{.status = {row},
                                     .layout = layoutOf(true),
                                     .punkBuster =
                                         PunkBusterRows{pb("4", punkBusterAddress, "LongNamePlayer0X")}};
        QCOMPARE(NameProof::Judge(row, "LongNamePlayer0X", lists), Verdict::Proven);
    }
};

QTEST_GUILESS_MAIN(tst_NameProof)
#include "tst_NameProof.moc"
