/*
 * Helpers that act on a window from outside, without knowing its class. The clearing and hiding
 * functions share one walk over the child widgets, narrowed by type and by a test on each control.
 * The key functions share one check that differs only in the characters allowed besides digits.
 * Placing a window builds on FitRect, which works on plain rectangles, and FrameMargins, which
 * converts between the frame and the client area.
 */
#include "core/modFormControls.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTreeWidget>

namespace modFormControls {

namespace {

// An edit field of the window's own, not the editor inside a combo or spin box.
bool isFlatEdit(const QLineEdit* edit) {
    // The editor in a combo or spin box is a direct child of that box, so its parent gives it
    // away. Without this test, clearing would wipe those boxes too.
    const QWidget* parent = edit->parentWidget();
    return !qobject_cast<const QComboBox*>(parent) && !qobject_cast<const QAbstractSpinBox*>(parent);
}

bool isLine(const QFrame* frame) {
    // QLabel is itself a QFrame, so labels are turned away before the shape is looked at.
    if (qobject_cast<const QLabel*>(frame)) return false;
    const QFrame::Shape shape = frame->frameShape();
    return shape == QFrame::HLine || shape == QFrame::VLine;
}

// The search goes through children at any depth and also finds subclasses of T. A null form does
// nothing.
template <typename T, typename Pred, typename Action> void forEach(QWidget* form, Pred pred, Action action) {
    if (!form) return;
    for (T* control : form->findChildren<T*>())
        if (pred(control)) action(control);
}

auto all = [](const auto*) { return true; };
auto hide = [](QWidget* w) { w->setVisible(false); };

} // namespace

// A name alone is not enough, since a control inside a window may carry the same one. The match
// must be a top-level window or sit directly in an MDI frame. Hidden windows are found as well.
QWidget* FindForm(const QString& name) {
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() != name) continue;
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget())) return w;
    }
    return nullptr;
}

bool IsFormLoaded(const QString& name) {
    return FindForm(name) != nullptr;
}

void ClearFlatEdits(QWidget* form) {
    forEach<QLineEdit>(form, isFlatEdit, [](QLineEdit* e) { e->setText(QString()); });
}

void ClearCheckBoxes(QWidget* form) {
    forEach<QCheckBox>(form, all, [](QCheckBox* c) { c->setCheckState(Qt::Unchecked); });
}

void ClearRadioButtons(QWidget* form) {
    forEach<QRadioButton>(form, all, [](QRadioButton* r) {
        // An exclusive group does not let its checked button go by itself.
        const bool exclusive = r->autoExclusive();
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(exclusive);
    });
}

void HideFlatEdits(QWidget* form) {
    forEach<QLineEdit>(form, isFlatEdit, hide);
}

void HideCheckBoxes(QWidget* form) {
    forEach<QCheckBox>(form, all, hide);
}

void HideRadioButtons(QWidget* form) {
    forEach<QRadioButton>(form, all, hide);
}

void HidePushButtons(QWidget* form) {
    forEach<QPushButton>(form, all, hide);
}

void HideLabels(QWidget* form) {
    forEach<QLabel>(form, all, hide);
}

void HideLines(QWidget* form) {
    forEach<QFrame>(form, isLine, hide);
}

namespace {
// Keys whose text starts with an unprintable character pass, which covers control combinations
// such as Ctrl+C. Otherwise one character outside the allowed set is enough for true: with "."
// allowed, "5" gives false and "," gives true. Digits of other scripts count as something else.
bool TypesOtherThan(const QKeyEvent* key, QStringView allowed) {
    const QString text = key->text();
    if (key->key() == Qt::Key_Backspace || text.isEmpty() || !text.at(0).isPrint()) return false;
    for (QChar c : text)
        if (!(c >= u'0' && c <= u'9') && !allowed.contains(c)) return true;
    return false;
}
} // namespace

bool TypesOtherThanDigitsAndPoint(const QKeyEvent* key) {
    return TypesOtherThan(key, u".");
}

bool TypesOtherThanDigitsPointAndBlank(const QKeyEvent* key) {
    return TypesOtherThan(key, u". ");
}

bool TypesOtherThanFileNameCharacters(const QKeyEvent* key) {
    return TypesOtherThan(key, u". abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

// The size is cut first, so that the moves after it can bring every edge inside. A frame 400 wide
// at x = 1800, in an area 1920 wide from 0, has its right edge moved to 1919 and so starts at
// 1520. An invalid area leaves the wish as it is.
QRect FitRect(const QRect& wanted, const QRect& available) {
    if (!available.isValid()) return wanted;
    QRect r = wanted;
    r.setWidth(qMin(r.width(), available.width()));
    r.setHeight(qMin(r.height(), available.height()));
    if (r.right() > available.right()) r.moveRight(available.right());
    if (r.bottom() > available.bottom()) r.moveBottom(available.bottom());
    if (r.left() < available.left()) r.moveLeft(available.left());
    if (r.top() < available.top()) r.moveTop(available.top());
    return r;
}

QMargins FrameMargins(const QWidget* window) {
    if (!window) return {};
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void FitOnScreen(QWidget* window, const QWidget* centreOn) {
    if (!window) return;
    QRect outer = window->frameGeometry();
    if (centreOn) outer.moveCenter(centreOn->frameGeometry().center());
    // The screen is that of the window centred on, which may differ from the one the moved window
    // is on now.
    QScreen* screen = centreOn ? centreOn->screen() : window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    const QMargins frame = FrameMargins(window);
    const QRect fitted = FitRect(outer, available);
    // resize() takes the client size without the frame, so the margins come off first. The
    // window's own limits are applied after that and can make it larger than the fitted frame.
    const QSize client =
        fitted.size().shrunkBy(frame).expandedTo(window->minimumSize()).boundedTo(window->maximumSize());
    if (client != window->size()) window->resize(client);
    // move() places the frame's top left corner.
    window->move(FitRect(QRect(fitted.topLeft(), client.grownBy(frame)), available).topLeft());
}

// Presses and double clicks of the right button are taken without a position, so a caller opens
// its menu once, on the release. The position is relative to the widget that got the event. Events
// of other kinds or buttons come back with taken false.
RightButton ListRightButton(const QEvent* event) {
    if (event->type() == QEvent::ContextMenu) return {.taken = true, .released = std::nullopt};
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease &&
        event->type() != QEvent::MouseButtonDblClick)
        return {};
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    if (mouse->button() != Qt::RightButton) return {};
    if (event->type() != QEvent::MouseButtonRelease) return {.taken = true, .released = std::nullopt};
    return {.taken = true, .released = mouse->position().toPoint()};
}

// The list is made without a parent, so the caller must place it in a window or delete it.
QTreeWidget* NewListView(const char* name) {
    auto* lv = Named(new QTreeWidget, name);
    lv->setRootIsDecorated(false);
    // Equal heights let Qt measure one row instead of each, which matters in long lists.
    lv->setUniformRowHeights(true);
    lv->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lv->setAllColumnsShowFocus(true);
    return lv;
}

// Item 0 is the oldest line: in a box of 500 the new one makes 501 and the first goes. A line
// equal to an earlier one is added again.
void AddToHistory(QComboBox* box, const QString& line) {
    box->addItem(line);
    while (box->count() > MaxHistoryItems)
        box->removeItem(0);
}

} // namespace modFormControls
