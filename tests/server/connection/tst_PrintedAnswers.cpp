// The answer to a single variable read from datagrams printed as the
// engines print them (EnginePrints: each form through its rcon buffer), with
// prints of other events before and after it that name players who chose
// their names to look like an engine's tail. Every whole value reads whole,
// and no value the buffer cut ever reads whole.
#include "EnginePrints.h"
#include "RealReplies.h"
#include "server/connection/rcon/RconProtocol.h"
#include "server/connection/replies/PlayerListReply.h"
#include "server/connection/replies/RowOrder.h"

#include <QRandomGenerator>
#include <QTest>

using EnginePrints::Form;

namespace {

// Names and chat texts a hostile player may choose: quotes, colour codes,
// blanks, digits, and the very tails an engine prints after a value.
const QList<QByteArray> kHostile{
    "Evil^7\"",
    "\" default: \"x\"",
    ", the default",
    " default:\"x^7\"",
    "\" info: \"y^7\"",
    "^1Bo\"b^7",
    "  two  blanks ",
    "12345",
    "^7\"",
    "x\" default: \"",
    "\"quoted name\"",
    "^",
    "^^77",
    "\"",
    "",
};

QByteArray pick(QRandomGenerator& random, const QList<QByteArray>& from) {
    return from.at(int(random.bounded(qint64(from.size()))));
}

// A name of generated characters, often ending in a hostile tail.
QByteArray generatedName(QRandomGenerator& random) {
    static const QByteArray letters = "abcXYZ019 ^\"_.:";
    QByteArray name;
    const int length = int(random.bounded(12));
    for (int i = 0; i < length; ++i)
        name += letters.at(int(random.bounded(qint64(letters.size()))));
    if (random.bounded(2)) name += pick(random, kHostile);
    return name;
}

// A print of another event, as PunkBuster and the game print them.
QByteArray eventPrint(QRandomGenerator& random) {
    const QByteArray name = generatedName(random);
    switch (random.bounded(4)) {
    case 0: // a leaving player's name stands unquoted at the line's end
        return "^3PunkBuster Server: Lost Connection (slot #6) 10.0.0.8:28960 "
               "0123456789abcdef0123456789abcdef(-) " +
               name + "\n";
    case 1:
        return "PunkBuster Server: New Connection (slot #8) 11.22.33.44:28960 [?] \"" + name +
               "\" (seq 12)\n";
    case 2: // a chat line
        return name + "^7: " + generatedName(random) + "\n";
    default: // a print without its line end yet
        return name;
    }
}

// A value of any length, of the characters a rotation or a message holds.
QByteArray generatedValue(QRandomGenerator& random) {
    static const QByteArray characters = "abcdefghijklmnopqrstuvwxyz0123456789 _.^;";
    const int length = random.bounded(3) == 0 ? int(random.bounded(960, 1040)) : int(random.bounded(1600));
    QByteArray value;
    value.reserve(length);
    for (int i = 0; i < length; ++i)
        value += characters.at(int(random.bounded(qint64(characters.size()))));
    return value;
}

QStringList asReceived(const QList<FakeGameServer::Reply>& replies) {
    QStringList datagrams;
    for (const FakeGameServer::Reply& r : replies)
        datagrams << Rcon::CleanPlayerlistReply(FakeGameServer::Header() + r.text);
    return datagrams;
}

// Whether the engine sent the answer whole: none of its prints was longer
// than what its buffer holds.
bool printedWhole(Form form, const QList<QByteArray>& answer) {
    const int room = EnginePrints::RowOf(form).bufferBytes - 1;
    for (const QByteArray& print : answer)
        if (print.size() > room) return false;
    return true;
}

} // namespace

class tst_PrintedAnswers : public QObject {
    Q_OBJECT
private slots:
    void wholeValuesReadWholeAndCutOnesNever_data();
    void wholeValuesReadWholeAndCutOnesNever();
    void aValueThatFillsTheBufferExactly_data();
    void aValueThatFillsTheBufferExactly();
    void everyRowReadIsItsOwnPlayers();
};

void tst_PrintedAnswers::wholeValuesReadWholeAndCutOnesNever_data() {
    QTest::addColumn<int>("form");
    for (const EnginePrints::FormRow& row : EnginePrints::Forms())
        QTest::newRow(row.name) << int(row.form);
}

void tst_PrintedAnswers::wholeValuesReadWholeAndCutOnesNever() {
    QFETCH(int, form);
    const Form f = Form(form);
    QRandomGenerator random(20261217u + unsigned(form));
    int whole = 0, cut = 0;
    for (int run = 0; run < 3000; ++run) {
        const QByteArray value = generatedValue(random);
        QList<QByteArray> before, after;
        for (int i = int(random.bounded(3)); i > 0; --i)
            before << eventPrint(random);
        for (int i = int(random.bounded(3)); i > 0; --i)
            after << eventPrint(random);
        // A print without its line end before the answer would put the
        // answer inside its line: the engines end the prints before it.
        for (QByteArray& print : before)
            if (!print.endsWith('\n')) print += '\n';
        const QList<QByteArray> answer =
            EnginePrints::AnswerPrints(f, "sv_maprotation", value, random.bounded(2) ? value : "x");
        const QStringList datagrams = asReceived(EnginePrints::Datagrams(f, before + answer + after));
        const auto read = Rcon::AnswerTo(datagrams, u"sv_maprotation");
        const QByteArray context = "value of " + QByteArray::number(value.size()) + " characters, after " +
                                   after.join("|") + " in " + datagrams.join("|").right(300).toUtf8();
        QVERIFY2(read, context.constData());
        if (printedWhole(f, answer)) {
            ++whole;
            QVERIFY2(!read->cut, context.constData());
            QCOMPARE(read->value, QString::fromLatin1(value));
        } else {
            ++cut;
            QVERIFY2(read->cut, context.constData());
            QVERIFY2(QString::fromLatin1(value).startsWith(read->value), context.constData());
        }
    }
    // Both kinds came often.
    QVERIFY2(whole > 500 && cut > 500, qPrintable(QString("%1 whole, %2 cut").arg(whole).arg(cut)));
}

void tst_PrintedAnswers::aValueThatFillsTheBufferExactly_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("longer"); // characters over the value that fills the buffer
    QTest::addColumn<bool>("whole");
    // The answer's first print fills the buffer to its last byte: id Tech 3
    // prints the value apart, so its datagram ends at the value's closing
    // quote and the tail comes in the next one; the others print the whole
    // line at once. Either way it is whole; one character more is cut.
    for (const EnginePrints::FormRow& row : EnginePrints::Forms()) {
        QTest::newRow(QByteArray(row.name) + ", filling") << int(row.form) << 0 << true;
        QTest::newRow(QByteArray(row.name) + ", one more") << int(row.form) << 1 << false;
        QTest::newRow(QByteArray(row.name) + ", one less") << int(row.form) << -1 << true;
    }
}

void tst_PrintedAnswers::aValueThatFillsTheBufferExactly() {
    QFETCH(int, form);
    QFETCH(int, longer);
    QFETCH(bool, whole);
    const Form f = Form(form);
    const int length = EnginePrints::FillingValueLength(f, "sv_maprotation") + longer;
    QByteArray value;
    for (int i = 0; value.size() < length; ++i)
        value += "map mp_" + QByteArray::number(i) + " ";
    value = value.left(length);
    for (const QByteArray& event : {QByteArray(), QByteArray("^3PunkBuster Server: Lost Connection (slot #6) "
                                                             "10.0.0.8:28960 x(-) Evil^7\"\n")}) {
        const QList<QByteArray> after = event.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{event};
        const QStringList datagrams = asReceived(
            EnginePrints::Datagrams(f, EnginePrints::AnswerPrints(f, "sv_maprotation", value) + after));
        const auto read = Rcon::AnswerTo(datagrams, u"sv_maprotation");
        QVERIFY(read);
        QCOMPARE(!read->cut, whole);
        if (whole) QCOMPARE(read->value, QString::fromLatin1(value));
    }
}

// Status tables of generated players (names with colour codes, quotes,
// blanks and digits), each row one print through the CoD4X buffer, with
// event prints after the table, a stray piece of an earlier reply before it
// and now and then a datagram lost: a table is read or not, but every row
// read carries its own player's slot, GUID, name and address.
void tst_PrintedAnswers::everyRowReadIsItsOwnPlayers() {
    QRandomGenerator random(1217u);
    static const QByteArray letters = "abcXYZ019^\"_.";
    int read = 0, refused = 0;
    for (int run = 0; run < 1500; ++run) {
        const int players = 1 + int(random.bounded(40));
        QList<QByteArray> names;
        QList<QByteArray> prints{RealReplies::kCod4Head};
        for (int slot = 0; slot < players; ++slot) {
            QByteArray name = "p" + QByteArray::number(slot);
            for (int i = int(random.bounded(10)); i > 0; --i)
                name += letters.at(int(random.bounded(qint64(letters.size()))));
            if (random.bounded(4) == 0) name += " x";
            names << name;
            prints << RealReplies::cod4Row(slot, name);
        }
        prints << "\n";
        for (int i = int(random.bounded(3)); i > 0; --i)
            prints << eventPrint(random) + "\n";
        QList<FakeGameServer::Reply> replies = FakeGameServer::PrintedThroughBuffer(prints, 1024);
        const bool lose = replies.size() > 2 && random.bounded(2);
        if (lose) replies.removeAt(1 + int(random.bounded(qint64(replies.size() - 1))));
        const QStringList datagrams = asReceived(replies);
        const QStringList strays = random.bounded(3) == 0
                                       ? QStringList{QStringLiteral("  5 rows of an earlier reply\r\n\r\n")}
                                       : QStringList{};
        if (!PlayerList::StatusInTurn(datagrams, strays, QStringLiteral("cod4"))) {
            ++refused;
            continue;
        }
        const PlayerList::Reply reply =
            PlayerList::Parse(datagrams.join(QString()), PlayerList::Table::Status, QStringLiteral("cod4"));
        if (!lose) QCOMPARE(reply.players.size(), qsizetype(players));
        for (const PlayerList::PlayerRecord& row : reply.players) {
            const int slot = row.id.toInt();
            QVERIFY2(slot >= 0 && slot < players, qPrintable(row.cells().join('|')));
            QCOMPARE(row.guid, QString::fromLatin1(RealReplies::guidOf(slot)));
            QCOMPARE(row.address, QString::fromLatin1(RealReplies::addressOf(slot)));
            QCOMPARE(PlayerList::ComparableName(row.printed),
                     PlayerList::ComparableName(QString::fromLatin1(names.at(slot))));
            ++read;
        }
    }
    // A datagram lost between two rows leaves nothing to tell: such a table
    // is read without them, each row still its own player's.
    QVERIFY2(read > 1000, qPrintable(QString("%1 rows read, %2 tables refused").arg(read).arg(refused)));
}

QTEST_MAIN(tst_PrintedAnswers)
#include "tst_PrintedAnswers.moc"
