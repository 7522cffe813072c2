// The controls a settings dialog is made of, without the dialog: what each
// kind of control takes from a server's reply, how twins follow each other,
// what the admin's changes tell, and how a box is named to the admin.
#include "../SmallSettingsTable.h"
#include "dialogs/engine/SettingControls.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

using namespace ServerVariables;

namespace {

using SmallSettingsTable::kDialog;
using SmallSettingsTable::Row;

// Members are built in declaration order, so tc1 must stand before controls, which takes its
// address; at the end controls is destroyed first, while tc1 still exists.
struct Built {
    QTabWidget tc1;
    SettingControls controls{kDialog, &tc1};
    Built() {
        tc1.setObjectName("tc1");
        // Shown so that the tests can give focus to the boxes and send them clicks and keys; focus
        // set on a hidden widget waits until it is shown.
        tc1.show();
    }
    // Null when the named control is not a T. Callers use the result at once, so T must match the
    // control's class.
    template <typename T> T* c(const char* name) { return qobject_cast<T*>(controls.Control(name)); }
};

} // namespace

// Each test builds its own Built, so no control's state carries over from one test or data row to
// the next.
class tst_SettingControls : public QObject {
    Q_OBJECT
private slots:
    void eachKindTakesOnlyWhatItCanShow_data();
    void eachKindTakesOnlyWhatItCanShow();
    void optionsKeepTheirIndexInAnyOrder();
    void twinsFollowEachOtherAndTheServer();
    void onlyTheAdminsChangesAreTold();
    void aChangeToldKnowsTheTextBefore_data();
    void aChangeToldKnowsTheTextBefore();
    void boxesAreNamedByLabelAndInnermostPage_data();
    void boxesAreNamedByLabelAndInnermostPage();
    void aHiddenTabOffersNothing();
};

// A refused row expects the value the control opened with: 0 for a clear check box or the slider,
// -1 for a group with no option chosen.
void tst_SettingControls::eachKindTakesOnlyWhatItCanShow_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("reading");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("value"); // the number a control's command then reads (-1: the text)
    QTest::addColumn<QString>("text");
    const int text = int(Reading::Text), state = int(Reading::State), ones = int(Reading::OneTicks),
              index = int(Reading::Index), position = int(Reading::Position);
    QTest::newRow("text keeps its colours")
        << "txtName" << text << "^1My ^7Server" << true << -1 << "^1My ^7Server";
    QTest::newRow("check box ticked") << "ckRifle" << state << "1" << true << 1 << "";
    QTest::newRow("check box, colour code after") << "ckRifle" << state << "0^7" << true << 0 << "";
    QTest::newRow("check box refuses 2") << "ckRifle" << state << "2" << false << 0 << "";
    // The same box under two readings: State takes 0 or 1 and refuses 2, while OneTicks takes any
    // of these numbers and ticks only on 1, so 5 clears it.
    QTest::newRow("one ticks, other clears") << "ckRifle" << ones << "5" << true << 0 << "";
    QTest::newRow("one ticks refuses words") << "ckRifle" << ones << "yes" << false << 0 << "";
    QTest::newRow("last option") << "optMode" << index << "2" << true << 2 << "";
    // The group has three options, index 0 to 2, so 3 is refused and none gets chosen.
    QTest::newRow("no such option") << "optMode" << index << "3" << false << -1 << "";
    QTest::newRow("slider inside its range") << "slrQuality" << position << "9" << true << 9 << "";
    QTest::newRow("slider past its range") << "slrQuality" << position << "12" << false << 0 << "";
    QTest::newRow("slider under its range") << "slrQuality" << position << "-1" << false << 0 << "";
    // "1" would tick the box under State; it is the reading that does not fit the control, not the
    // text.
    QTest::newRow("a text reading into a check box") << "ckRifle" << text << "1" << false << 0 << "";
}

void tst_SettingControls::eachKindTakesOnlyWhatItCanShow() {
    QFETCH(QString, control);
    QFETCH(int, reading);
    QFETCH(QString, printed);
    QFETCH(bool, accepted);
    QFETCH(int, value);
    QFETCH(QString, text);
    Built b;
    const QByteArray name = control.toLatin1();
    // constData() points into name, which is why the bytes are kept in a local for as long as read
    // is used.
    const Retrieval read{.control = name.constData(), .reading = Reading(reading)};
    QCOMPARE(b.controls.Accepts(read, printed), accepted);
    // The retrieval only assigns what a control accepted.
    if (accepted) b.controls.Assign(read, printed);
    // Read after a refusal too: asking Accepts must not have altered the control.
    const ControlValue v = b.controls.ValueOf(Row(name.constData()));
    QCOMPARE(v.number, value);
    QCOMPARE(v.text, text);
}

void tst_SettingControls::optionsKeepTheirIndexInAnyOrder() {
    Built b;
    const QList<QRadioButton*> options = b.controls.Options("optMode");
    QCOMPARE(options.size(), 3);
    // They stand as "201" says; index 1 is still "B".
    auto* frame = b.controls.Control("optMode")->parentWidget();
    // "201" lists indexes by place: option 2 comes first, option 0 second, option 1 last.
    // Options() itself returns them by index.
    QCOMPARE(frame->layout()->itemAt(0)->widget(), options[2]);
    QCOMPARE(frame->layout()->itemAt(2)->widget(), options[1]);
    QCOMPARE(options[1]->text(), QString("B"));
    // Index 1 stands in the last place. Counting places instead would choose options[0], which
    // stands second.
    b.controls.Assign(Retrieval{.control = "optMode", .reading = Reading::Index}, "1");
    QVERIFY(options[1]->isChecked());
    QCOMPARE(b.controls.ValueOf(Row("optMode")).number, 1);
}

void tst_SettingControls::twinsFollowEachOtherAndTheServer() {
    Built b;
    auto* one = b.c<QCheckBox>("ckRifle");
    auto* other = b.c<QCheckBox>("ckRifleToo");
    b.tc1.setCurrentIndex(0);
    // The point lies near the left edge, on the box's mark. A check box ignores clicks beyond its
    // mark and text, and the centre of a wide one may be there.
    QTest::mouseClick(one, Qt::LeftButton, {}, QPoint(6, one->height() / 2));
    QVERIFY(one->isChecked() && other->isChecked());
    // Only ckRifle is named, yet its twin has to clear with it.
    b.controls.Assign(Retrieval{.control = "ckRifle", .reading = Reading::State}, "0");
    QVERIFY(!one->isChecked() && !other->isChecked());
    // A preset names its variable in any case, as the server reads it.
    b.controls.ShowVariable("t_rifle", "1");
    QVERIFY(one->isChecked() && other->isChecked());
    // A box in its third state leaves its twin alone.
    one->setTristate(true);
    one->setCheckState(Qt::PartiallyChecked);
    // setCheckState emits no clicked, so the signal is sent by hand to stand for the admin's
    // click.
    emit one->clicked();
    QVERIFY(other->isChecked());
    // The third state reads as 2 although Qt::PartiallyChecked is 1; a ticked box reads as 1, so
    // Qt's own numbers cannot be passed on.
    QCOMPARE(b.controls.ValueOf(Row("ckRifle")).number, 2);
}

void tst_SettingControls::onlyTheAdminsChangesAreTold() {
    Built b;
    QSignalSpy told(&b.controls, &SettingControls::changed);
    // What the program writes tells nothing, but in a text-change box.
    b.c<QLineEdit>("txtName")->setText("written");
    // setChecked and setValue emit toggled and valueChanged but never clicked. Telling changes
    // from those signals would break the count of 0 below.
    b.c<QCheckBox>("ckRifle")->setChecked(true);
    b.c<QSlider>("slrQuality")->setValue(3);
    b.controls.Options("optMode")[2]->setChecked(true);
    QCOMPARE(told.count(), 0);
    b.c<QLineEdit>("txtUrl")->setText("http://x");
    QCOMPARE(told.count(), 1);
    // takeFirst also empties the spy, so the next count starts from 0 again.
    QCOMPARE(told.takeFirst().first().toString(), QString("t_url"));
    // Each key pressed in a key-stroke box tells, one that moves only too.
    QTest::keyClick(b.c<QLineEdit>("txtName"), Qt::Key_End);
    // Two keys are pressed but one change is told: End counts though it leaves the text alone, Tab
    // does not.
    QTest::keyClick(b.c<QLineEdit>("txtName"), Qt::Key_Tab);
    QCOMPARE(told.count(), 1);
    QCOMPARE(told.takeFirst().first().toString(), QString("t_name"));
    // The slider is on the second page, which has to be in front before it gets a key.
    b.tc1.setCurrentIndex(1);
    QTest::keyClick(b.c<QSlider>("slrQuality"), Qt::Key_Right);
    QCOMPARE(told.count(), 1);
    QCOMPARE(told.takeFirst().first().toString(), QString("t_quality"));
}

void tst_SettingControls::aChangeToldKnowsTheTextBefore_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("how"); // "typed", "pasted", "written" (by the program)
    // A key-stroke box is told before the key, an edited one after it, a
    // text-change one after any change: each time with the text before it.
    QTest::newRow("key stroke, typed") << "txtName"
                                       << "typed";
    QTest::newRow("key stroke, pasted") << "txtName"
                                        << "pasted";
    QTest::newRow("edit, typed") << "txtEdited"
                                 << "typed";
    QTest::newRow("edit, pasted") << "txtEdited"
                                  << "pasted";
    QTest::newRow("text change, typed") << "txtUrl"
                                        << "typed";
    QTest::newRow("text change, written") << "txtUrl"
                                          << "written";
}

void tst_SettingControls::aChangeToldKnowsTheTextBefore() {
    QFETCH(QString, control);
    QFETCH(QString, how);
    Built b;
    auto* edit = b.c<QLineEdit>(qPrintable(control));
    const QString key = QLatin1String(Row(qPrintable(control)).key);
    // The program's text first: the admin's change starts from it.
    {
        // Silences only what controls emits. The box's own signals still reach controls, so it can
        // follow the text to "before" without telling a change.
        const QSignalBlocker quiet(&b.controls);
        edit->setText("before");
    }
    QStringList told;
    // TextBefore is asked inside the slot because its answer holds only while the change is being
    // told; afterwards it gives the new text. A missing text shows as "?" in the comparison.
    connect(&b.controls, &SettingControls::changed, &b.controls,
            [&](const QString& k) { told << b.controls.TextBefore(k).value_or("?") + " -> " + k; });
    if (how == "typed") {
        edit->setFocus();
        edit->end(false);
        // Typed at the end, this makes "beforex", while the text told must still be "before".
        QTest::keyClick(edit, Qt::Key_X);
    } else if (how == "pasted") {
        QGuiApplication::clipboard()->setText("after");
        edit->selectAll();
        // paste() comes without a key press, so a key-stroke box has to notice this change by
        // another way than its keys.
        edit->paste();
    } else {
        edit->setText("after");
    }
    // Without this check the loop below would pass on an empty list, when nothing was told at all.
    QVERIFY(!told.isEmpty());
    for (const QString& t : std::as_const(told))
        QCOMPARE(t, "before -> " + key);
    // Told, the box's own text follows.
    QCOMPARE(b.controls.TextBefore(key), std::optional<QString>(edit->text()));
    // This variable belongs to check boxes and has no text to remember: the answer is no value,
    // which differs from an empty text.
    QCOMPARE(b.controls.TextBefore("T_Rifle"), std::optional<QString>());
}

// A caption is the box's text, then its page's title in brackets. For a box on an inner tab that
// is the inner title alone, and the outer page is left out.
void tst_SettingControls::boxesAreNamedByLabelAndInnermostPage_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");
    QTest::newRow("label without its mark and colon") << "txtName"
                                                      << "Server Name (One)";
    // With no label of its own, the box borrows the text of the row before it, so its caption
    // still tells the admin where to look.
    QTest::newRow("no label: the named row before") << "txtLimitTwo"
                                                    << "Limit (One)";
    QTest::newRow("check box: its own text") << "ckRifle"
                                             << "Rifle (One)";
    QTest::newRow("inner tab's page") << "txtInner"
                                      << "Inner box (Inner)";
}

void tst_SettingControls::boxesAreNamedByLabelAndInnermostPage() {
    QFETCH(QString, control);
    QFETCH(QString, caption);
    Built b;
    QCOMPARE(b.controls.CaptionOf(Row(qPrintable(control))), caption);
}

void tst_SettingControls::aHiddenTabOffersNothing() {
    Built b;
    QVERIFY(b.controls.Offered(b.controls.Control("txtInner")));
    // The slider's page is not in front here, yet it is offered: being on a page behind another is
    // not the same as being hidden.
    QVERIFY(b.controls.Offered(b.controls.Control("slrQuality")));
    // Hiding the inner page is enough, even though the outer page around it stays visible.
    b.controls.Tabs("tcInner")->setTabVisible(0, false);
    QVERIFY(!b.controls.Offered(b.controls.Control("txtInner")));
    b.tc1.setTabVisible(1, false);
    QVERIFY(!b.controls.Offered(b.controls.Control("slrQuality")));
    b.controls.Control("txtName")->hide();
    QVERIFY(!b.controls.Offered(b.controls.Control("txtName")));
    // Hiding one box must not withdraw the others.
    QVERIFY(b.controls.Offered(b.controls.Control("txtUrl")));
    // Null counts as not offered, so a control that was not found can be passed in unchecked.
    QVERIFY(!b.controls.Offered(nullptr));
}

// Makes the QApplication that the widgets and the clipboard need, then runs the private slots. The
// moc output is included after it because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_SettingControls)
#include "tst_SettingControls.moc"
