/*
 * Checks the helpers that clear, hide, find and place windows and their controls. The clear and
 * hide tests build a Form with the same controls at three depths, call a helper on the whole
 * window, and then look both at the kind it should change and at kinds it must leave alone. The
 * on-top and placement tests use plain windows and compare flags, position and size before and
 * after. Fitting is tested twice: as pure arithmetic on rectangles, and on a shown window whose
 * frame counts too.
 */
#include "ServerWindowFixture.h"
#include "core/modFormControls.h"
#include "core/modOnTop.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A dialog with one control of every kind at the top, in a group box and on
// a tab page.
struct Form {
    // Owns all the controls through Qt's parent links; the lists below only point to them and are
    // valid as long as the Form lives.
    QWidget window;
    QList<QLineEdit*> edits;
    QList<QCheckBox*> checks;
    QList<QRadioButton*> radios;
    QList<QPushButton*> buttons;
    QList<QLabel*> labels;
    // QLabel is itself a QFrame, so a search for frames by type alone would find the labels as
    // well.
    QList<QFrame*> lines;
    QComboBox* combo = nullptr;

    Form() {
        auto* v = new QVBoxLayout(&window);
        auto* group = new QGroupBox("group");
        auto* tabs = new QTabWidget;
        auto* page = new QWidget;
        tabs->addTab(page, "page");
        v->addWidget(group);
        v->addWidget(tabs);
        auto* top = new QWidget;
        v->addWidget(top);
        // The order fixes what first() means in the tests: the control outside the group box and
        // the tab page. The cast gives the braced list a single element type.
        for (QWidget* holder : {top, static_cast<QWidget*>(group), page}) {
            auto* l = new QVBoxLayout(holder);
            edits << new QLineEdit("text");
            checks << new QCheckBox("check");
            checks.last()->setChecked(true);
            radios << new QRadioButton("radio");
            // Radio buttons exclude each other only among siblings. Each holder has one, so all
            // three stay checked.
            radios.last()->setChecked(true);
            buttons << new QPushButton("button");
            labels << new QLabel("label");
            auto* line = new QFrame;
            line->setFrameShape(QFrame::HLine);
            lines << line;
            for (QWidget* w : std::initializer_list<QWidget*>{edits.last(), checks.last(), radios.last(),
                                                              buttons.last(), labels.last(), line})
                l->addWidget(w);
        }
        // An editable combo box has a QLineEdit of its own inside, which the helpers for edits
        // must not touch.
        combo = new QComboBox;
        combo->setEditable(true);
        combo->setEditText("combo");
        v->addWidget(combo);
        // A widget counts as hidden until it is first shown. Showing the window clears that for
        // the children, which noneHidden relies on.
        window.show();
    }
};

// isHidden tells whether the widget itself is hidden, whereas isVisible would also be false
// because of a hidden parent. One control left showing makes this false, so noneHidden is needed
// to rule out a partly hidden kind.
template <typename T> bool allHidden(const QList<T*>& list) {
    for (T* w : list)
        if (!w->isHidden()) return false;
    return true;
}
template <typename T> bool noneHidden(const QList<T*>& list) {
    for (T* w : list)
        if (w->isHidden()) return false;
    return true;
}

} // namespace

class tst_FormControls : public QObject {
    Q_OBJECT
private slots:
    void isFormLoadedFollowsServerWindows();
    void clearResetsOnlyItsKind();
    void hideHidesOnlyItsKind_data();
    void hideHidesOnlyItsKind();
    void topMostKeepsPlaceAndFocus();
    void topMostShowsHiddenWindow();
    void windowsFitTheAvailableArea_data();
    void windowsFitTheAvailableArea();
    void fitOnScreenCountsTheFrame_data();
    void fitOnScreenCountsTheFrame();
};

void tst_FormControls::isFormLoadedFollowsServerWindows() {
    ServerWindowFixture f;
    QVERIFY(modFormControls::IsFormLoaded("frmMainSub"));
    QVERIFY(modFormControls::IsFormLoaded("frmMain"));
    // The form name is matched with its exact case.
    QVERIFY(!modFormControls::IsFormLoaded("frmmainsub"));
    f.main->mdiArea()->closeAllSubWindows();
    // Closing may finish only once events have run, so the check is repeated until it holds or
    // times out.
    QTRY_VERIFY(!modFormControls::IsFormLoaded("frmMainSub"));
    QVERIFY(modFormControls::IsFormLoaded("frmMain"));
}

// Clears one kind after another on the same form. Before each next step, a kind not yet cleared
// must still have its starting value, so a helper that reaches too far is caught.
void tst_FormControls::clearResetsOnlyItsKind() {
    Form form;
    modFormControls::ClearFlatEdits(&form.window);
    for (QLineEdit* e : form.edits)
        QCOMPARE(e->text(), QString());
    QCOMPARE(form.combo->currentText(), QString("combo"));
    QVERIFY(form.checks.first()->isChecked());
    modFormControls::ClearCheckBoxes(&form.window);
    for (QCheckBox* c : form.checks)
        QVERIFY(!c->isChecked());
    QVERIFY(form.radios.first()->isChecked());
    modFormControls::ClearRadioButtons(&form.window);
    for (QRadioButton* r : form.radios)
        QVERIFY(!r->isChecked());
    QCOMPARE(form.labels.first()->text(), QString("label"));
}

void tst_FormControls::hideHidesOnlyItsKind_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("edits") << 0;
    QTest::newRow("check boxes") << 1;
    QTest::newRow("radio buttons") << 2;
    QTest::newRow("push buttons") << 3;
    QTest::newRow("labels") << 4;
    QTest::newRow("lines") << 5;
}

void tst_FormControls::hideHidesOnlyItsKind() {
    QFETCH(int, kind);
    Form form;
    // The row's number is the index here and the kind in the comparisons below, so the order of
    // both must match the rows.
    void (*const hide[])(QWidget*) = {modFormControls::HideFlatEdits,    modFormControls::HideCheckBoxes,
                                      modFormControls::HideRadioButtons, modFormControls::HidePushButtons,
                                      modFormControls::HideLabels,       modFormControls::HideLines};
    hide[kind](&form.window);
    // All six comparisons run in every row. With kind 1, only the check boxes may be all hidden
    // and the other five must give false.
    QCOMPARE(allHidden(form.edits), kind == 0);
    QCOMPARE(allHidden(form.checks), kind == 1);
    QCOMPARE(allHidden(form.radios), kind == 2);
    QCOMPARE(allHidden(form.buttons), kind == 3);
    QCOMPARE(allHidden(form.labels), kind == 4);
    QCOMPARE(allHidden(form.lines), kind == 5);
    if (kind != 0) QVERIFY(noneHidden(form.edits));
    if (kind != 4) QVERIFY(noneHidden(form.labels));
    QVERIFY(!form.combo->isHidden());
    QVERIFY(!form.combo->lineEdit()->isHidden());
}

// Changing the flags of a shown window makes Qt hide it, so it has to be shown again. That must
// not move it or take the focus, whether the flag is set or removed.
void tst_FormControls::topMostKeepsPlaceAndFocus() {
    QWidget other;
    other.show();
    QWidget window;
    window.setGeometry(120, 140, 300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Another window is made active first, so that a stolen focus can be noticed.
    other.activateWindow();
    QTRY_VERIFY(other.isActiveWindow());
    const QPoint where = window.pos();
    // The offscreen platform activates every window it shows.
    const bool activationKept = QGuiApplication::platformName() != QLatin1String("offscreen");

    modOnTop::SetTopMost(&window, true);
    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(window.isVisible());
    QCOMPARE(window.pos(), where);
    // Activation arrives as an event, so a late one gets time to show up before the check.
    QTest::qWait(50);
    if (activationKept) QVERIFY(other.isActiveWindow());

    modOnTop::SetTopMost(&window, false);
    QVERIFY(!(window.windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(window.isVisible());
    QCOMPARE(window.pos(), where);
    QTest::qWait(50);
    if (activationKept) QVERIFY(other.isActiveWindow());
}

void tst_FormControls::topMostShowsHiddenWindow() {
    QWidget window;
    QVERIFY(!window.isVisible());
    // Setting the flag also shows a window that was never shown.
    modOnTop::SetTopMost(&window, true);
    QVERIFY(window.isVisible());
    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
}

void tst_FormControls::windowsFitTheAvailableArea_data() {
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("fitted");
    // The available area: 1280 x 770 from 0, 30 (a panel above).
    QTest::newRow("fits as it is") << QRect(100, 100, 800, 600) << QRect(100, 100, 800, 600);
    // 1333 is cut to 1280 and 800 to 770; the corner already fits.
    QTest::newRow("stored size too large") << QRect(0, 30, 1333, 800) << QRect(0, 30, 1280, 770);
    // The size fits, so only the corner moves: 1280 - 500 = 780 across, and 30 + 770 - 300 = 500
    // down.
    QTest::newRow("off to the right and below") << QRect(1000, 700, 500, 300) << QRect(780, 500, 500, 300);
    QTest::newRow("off to the left and above") << QRect(-400, -50, 500, 300) << QRect(0, 30, 500, 300);
    // The size has to be cut before the corner is placed: at full size, no corner could keep the
    // right and bottom edges inside.
    QTest::newRow("larger and off-screen") << QRect(5000, 5000, 3000, 2000) << QRect(0, 30, 1280, 770);
}

void tst_FormControls::windowsFitTheAvailableArea() {
    QFETCH(QRect, wanted);
    QFETCH(QRect, fitted);
    QCOMPARE(modFormControls::FitRect(wanted, QRect(0, 30, 1280, 770)), fitted);
}

void tst_FormControls::fitOnScreenCountsTheFrame_data() {
    QTest::addColumn<QSize>("minimum"); // beyond the screen: the top left corner stays on it
    // A default QSize is invalid, which the test takes as "set no minimum".
    QTest::newRow("the screen's whole size") << QSize();
    QTest::newRow("a minimum larger than the screen") << QSize(5000, 4000);
}

void tst_FormControls::fitOnScreenCountsTheFrame() {
    QFETCH(QSize, minimum);
    QWidget window;
    const QRect available = window.screen()->availableGeometry();
    if (minimum.isValid()) window.setMinimumSize(minimum);
    // A size kept from a maximized window: the client area as large as the screen.
    window.resize(available.size());
    // Off the corner, so that fitting has to move the window as well as shrink it.
    window.move(available.topLeft() + QPoint(40, 30));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The frame's size is known only once the window is on the screen, hence the wait above.
    const QMargins frame = modFormControls::FrameMargins(&window);
    QVERIFY(frame.top() > 0); // the test platform draws a frame

    modFormControls::FitOnScreen(&window);
    if (!minimum.isValid()) {
        QVERIFY(available.contains(window.frameGeometry()));
        // The frame comes off both sides: in an area 800 wide, with 2 pixels left and right, the
        // client area gets 796.
        QCOMPARE(window.size(), available.size().shrunkBy(frame));
    } else {
        // The minimum wins over the screen, so the window still sticks out. Its top left corner,
        // frame included, is what must stay in reach.
        QCOMPARE(window.size(), minimum);
        QCOMPARE(window.frameGeometry().topLeft(), available.topLeft());
    }
}

QTEST_MAIN(tst_FormControls)
#include "tst_FormControls.moc"
