// A map rotation the server cut when it printed it, in the Call of Duty 4
// map dialog against the fake game server: it shows as cut and is never
// sent back, whatever the admin edits, unless he types a whole new one.
#include "EnginePrints.h"
#include "MapDialogFixture.h"
#include "PromptScript.h"
#include "RealReplies.h"
#include "dialogs/maps/MapCommands.h"
#include "dialogs/maps/MapRotationPage.h"
#include "dialogs/maps/frmDialogMaps.h"

#include <QPlainTextEdit>
#include <QTest>

using namespace MapDialogs;

Q_DECLARE_METATYPE(QList<FakeGameServer::Reply>)

class tst_MapsCutRotation : public QObject {
    Q_OBJECT
private slots:
    void cutRotationIsNeverSentBack_data();
    void cutRotationIsNeverSentBack();
    void everyEngineFormReadsWhole_data();
    void everyEngineFormReadsWhole();
};

void tst_MapsCutRotation::cutRotationIsNeverSentBack_data() {
    QTest::addColumn<QList<FakeGameServer::Reply>>("datagrams");
    QTest::addColumn<int>("shownCharacters"); // of the rotation, before the mark
    // A rotation of 1,500 characters: more than the engines' print buffer holds.
    QByteArray rotation;
    for (int i = 0; rotation.size() < 1500; ++i)
        rotation += "gametype war map mp_custom" + QByteArray::number(i) + " ";
    rotation = rotation.left(1500);
    const QByteArray cod4x = "\"sv_maprotation\" is: \"";
    const QByteArray idTech3 = "\"sv_maprotation\" is:\"";
    // CoD4X prints the answer in one print through 1,024 bytes.
    QTest::newRow("CoD4X, the print cut at its buffer")
        << FakeGameServer::PrintedThroughBuffer({cod4x + rotation + "^7\" default: \"^7\"\n"}, 1024)
        << 1023 - int(cod4x.size());
    // The id Tech 3 server prints the value and ", the default" apart: the
    // second stands glued to what arrived of the first.
    QTest::newRow("id Tech 3, \", the default\" glued to the cut value")
        << FakeGameServer::PrintedThroughBuffer({idTech3 + rotation + "^7\"", ", the default", "\n"}, 1008)
        << 1007 - int(idTech3.size());
    // A rotation that is not the server's default: id Tech 3 prints the
    // default apart, and it stands glued to the cut value.
    QTest::newRow("id Tech 3, \" default:\"…\"\" glued to the cut value")
        << FakeGameServer::PrintedThroughBuffer(
               {idTech3 + rotation + "^7\"", " default:\"gametype war map mp_crash^7\"", "\n"}, 1008)
        << 1007 - int(idTech3.size());
    // Prints with quotes in the same reply come in the datagram after the
    // cut: the box shows what arrived of the rotation and nothing of them.
    QTest::newRow("CoD4X, a PunkBuster line with a quoted name after the cut")
        << FakeGameServer::PrintedThroughBuffer(
               {cod4x + rotation + "^7\" default: \"^7\"\n", RealReplies::kPunkBusterJoin}, 1024)
        << 1023 - int(cod4x.size());
    QTest::newRow("CoD4X, a chat line with quotes after the cut")
        << FakeGameServer::PrintedThroughBuffer(
               {cod4x + rotation + "^7\" default: \"^7\"\n", RealReplies::kQuotedChat}, 1024)
        << 1023 - int(cod4x.size());
    QTest::newRow("id Tech 3, a PunkBuster line between the cut value and \", the default\"")
        << FakeGameServer::PrintedThroughBuffer(
               {idTech3 + rotation + "^7\"", RealReplies::kPunkBusterJoin, ", the default", "\n"}, 1008)
        << 1007 - int(idTech3.size());
    QTest::newRow("id Tech 3, a chat line with quotes between the cut value and its default")
        << FakeGameServer::PrintedThroughBuffer({idTech3 + rotation + "^7\"", RealReplies::kQuotedChat,
                                                 " default:\"gametype war map mp_crash^7\"", "\n"},
                                                1008)
        << 1007 - int(idTech3.size());
    // The cut falls inside the "^7" the engine appends: the box shows
    // nothing of it.
    const int cod4xInWhite = 1023 - int(cod4x.size()) - 1;
    QTest::newRow("CoD4X, the cut inside the appended white")
        << FakeGameServer::PrintedThroughBuffer(
               {cod4x + rotation.left(cod4xInWhite) + "^7\" default: \"^7\"\n"}, 1024)
        << cod4xInWhite;
    const int idTech3InWhite = 1007 - int(idTech3.size()) - 1;
    QTest::newRow("id Tech 3, the cut inside the appended white")
        << FakeGameServer::PrintedThroughBuffer(
               {idTech3 + rotation.left(idTech3InWhite) + "^7\"", ", the default", "\n"}, 1008)
        << idTech3InWhite;
}

// A rotation the server cut when it printed it shows as cut, never as
// whole, and "Set Manual Rotation" sends nothing back and says why, also
// when the admin deleted only the mark; a whole rotation he types instead
// goes.
void tst_MapsCutRotation::cutRotationIsNeverSentBack() {
    QFETCH(QList<FakeGameServer::Reply>, datagrams);
    QFETCH(int, shownCharacters);
    Fixture t;
    t.f.server.on("sv_maprotation", datagrams);
    QVERIFY(t.open());
    t.click("ckMapRotationManual");
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    t.click("cmdRotation");
    QTRY_COMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, MapDialogs::RotationCutText());
    QPlainTextEdit* box = t.dialog->Rotation()->txtRetrieveRotation;
    const QString shown = box->toPlainText();
    QVERIFY2(shown.endsWith(MapDialogs::CutValueMark()), qPrintable(shown.right(60)));
    QCOMPARE(shown.size() - MapDialogs::CutValueMark().size(), shownCharacters);
    QVERIFY(shown.startsWith("gametype war map mp_custom0 "));
    // No colour code's remnant stands before the mark.
    QVERIFY2(!shown.chopped(MapDialogs::CutValueMark().size()).endsWith('^'), qPrintable(shown.right(60)));

    const int before = int(t.f.server.commands().size());
    prompts.answer(Prompt::Answer::Ok);
    t.click("cmdSetManualRotation");
    QTRY_COMPARE(prompts.asked().size(), 2);
    QCOMPARE(prompts.last().text, MapDialogs::CutRotationNotSentText());

    // The admin deletes the mark alone: still the rotation the server cut.
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    for (qsizetype i = 0; i < MapDialogs::CutValueMark().size(); ++i)
        QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->toPlainText(), shown.chopped(MapDialogs::CutValueMark().size()));
    prompts.answer(Prompt::Answer::Ok);
    t.click("cmdSetManualRotation");
    QTRY_COMPARE(prompts.asked().size(), 3);
    QCOMPARE(prompts.last().text, MapDialogs::CutRotationNotSentText());
    QTest::qWait(200);
    QCOMPARE(t.f.server.commands().size(), before);

    // Typed over all of it, and that undone: the cut rotation again.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, "x");
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->toPlainText(), shown.chopped(MapDialogs::CutValueMark().size()));
    prompts.answer(Prompt::Answer::Ok);
    t.click("cmdSetManualRotation");
    QTRY_COMPARE(prompts.asked().size(), 4);
    QCOMPARE(prompts.last().text, MapDialogs::CutRotationNotSentText());

    // A whole rotation typed over all of it is his own, and goes.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, "gametype war map mp_crash");
    t.click("cmdSetManualRotation");
    QCOMPARE(t.commands(before + 1).mid(before),
             QList<QByteArray>{"sv_maprotation \"gametype war map mp_crash\""});
    QCOMPARE(prompts.asked().size(), 4);
}

void tst_MapsCutRotation::everyEngineFormReadsWhole_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<QByteArray>("rotation");
    for (const EnginePrints::FormRow& row : EnginePrints::Forms())
        QTest::newRow(row.name) << int(row.form)
                                << QByteArray("gametype war map mp_crash gametype dm map mp_bog");
    // id Tech 3 prints the value apart from its tail: a rotation whose print
    // fills the buffer to its last byte is whole, its tail in the next
    // datagram.
    const int filling = EnginePrints::FillingValueLength(EnginePrints::Form::IdTech3, "sv_mapRotation");
    QByteArray rotation;
    for (int i = 0; rotation.size() < filling; ++i)
        rotation += "gametype war map mp_custom" + QByteArray::number(i) + " ";
    QTest::newRow("id Tech 3, a rotation whose print fills the buffer")
        << int(EnginePrints::Form::IdTech3) << rotation.left(filling);
}

// Each engine's own form of a single value's answer (CoD4X's with the
// variable's description as info): the current map and its gametype show,
// the rotation shows without the cut mark, and "Set Manual Rotation" sends
// it back whole.
void tst_MapsCutRotation::everyEngineFormReadsWhole() {
    QFETCH(int, form);
    QFETCH(QByteArray, rotation);
    const auto f = EnginePrints::Form(form);
    Fixture t;
    t.f.server.on("mapname",
                  EnginePrints::Answer(f, "mapname", "mp_vantage", {RealReplies::kPunkBusterJoin}));
    t.f.server.on("g_gametype", EnginePrints::Answer(f, "g_gametype", "sab", {}, {RealReplies::kQuotedChat}));
    t.f.server.on("sv_maprotation", EnginePrints::Answer(f, "sv_mapRotation", rotation));
    QVERIFY(t.open(true));
    QVERIFY2(t.dialog->lblMapInfo->text().endsWith("mp_vantage (sab)"),
             qPrintable(t.dialog->lblMapInfo->text()));
    t.click("ckMapRotationManual");
    t.click("cmdRotation");
    QTRY_COMPARE(t.dialog->Rotation()->txtRetrieveRotation->toPlainText(), QString::fromLatin1(rotation));
    const int before = int(t.f.server.commands().size());
    t.click("cmdSetManualRotation");
    QCOMPARE(t.commands(before + 1).mid(before), QList<QByteArray>{"sv_maprotation \"" + rotation + "\""});
}

QTEST_MAIN(tst_MapsCutRotation)
#include "tst_MapsCutRotation.moc"
