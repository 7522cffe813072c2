/*
 * Lays a view over the host window, with a list of buttons on the left and the chosen page on the
 * right. Pages and commands share items_, whose order is the order of the buttons; each addition
 * rebuilds the whole list. A page button switches the stack through setCurrentPage, while a
 * command button hands its control to the bar. openView picks the page and the place before it
 * shows the view, and closeView settles the focus before hiding it.
 */
#include "platform/ribbon/RibbonBackstage.h"

#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonImages.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>

RibbonBackstagePage::RibbonBackstagePage(RibbonBar* bar, int id, const QString& caption, QWidget* widget)
    : RibbonElement(bar, RibbonKind::BackstagePage, id, caption), widget_(widget) {}

RibbonBackstage::RibbonBackstage(RibbonBar* bar, QWidget* host) : QWidget(host), bar_(bar), host_(host) {
    setObjectName("RibbonBackstage");
    setAttribute(Qt::WA_StyledBackground);
    // Hidden explicitly, so that showing the host does not bring the view up with it; openView
    // does that.
    hide();
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    list_ = new QWidget(this);
    list_->setObjectName("backstageList");
    list_->setAttribute(Qt::WA_StyledBackground);
    list_->setFixedWidth(190);
    listLayout_ = new QVBoxLayout(list_);
    listLayout_->setContentsMargins(0, 8, 0, 8);
    listLayout_->setSpacing(1);
    // The stretch stays last, because rebuildList inserts the buttons ahead of it, and so holds
    // them at the top.
    listLayout_->addStretch(1);
    lay->addWidget(list_);
    auto* pane = new QWidget(this);
    pane->setObjectName("backstagePane");
    pane->setAttribute(Qt::WA_StyledBackground);
    auto* paneLay = new QVBoxLayout(pane);
    paneLay->setContentsMargins(16, 12, 16, 12);
    stack_ = new QStackedWidget(pane);
    paneLay->addWidget(stack_);
    lay->addWidget(pane, 1);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // This context lets Escape work while the focus is in a page's own widget, but not while it is
    // elsewhere in the host.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &RibbonBackstage::closeView);
    // The view is in no layout of the host, so it must watch the host's resizing to follow it.
    if (host_) host_->installEventFilter(this);
}

RibbonBackstagePage* RibbonBackstage::addPage(int id, const QString& caption, QWidget* widget) {
    // Each page gets a widget in the stack, if only an empty one, so that choosing the page never
    // leaves another page's content showing.
    if (!widget) widget = new QWidget;
    auto* page = new RibbonBackstagePage(bar_, id, caption, widget);
    items_.append(page);
    stack_->addWidget(widget);
    rebuildList();
    return page;
}

RibbonControl* RibbonBackstage::addCommand(int id, const QString& caption) {
    auto* command = bar_->createControl(RibbonKind::Button, id, caption);
    items_.append(command);
    rebuildList();
    return command;
}

QList<RibbonControl*> RibbonBackstage::commands() const {
    QList<RibbonControl*> list;
    for (RibbonElement* e : items_)
        if (auto* c = qobject_cast<RibbonControl*>(e)) list << c;
    return list;
}

void RibbonBackstage::setCurrentPage(RibbonBackstagePage* page) {
    // A null page is expected here: openView passes one when there are no pages, and a page button
    // does once its page is gone.
    if (!page || !items_.contains(page)) return;
    current_ = page;
    if (page->widget()) stack_->setCurrentWidget(page->widget());
    // The button is found by the sequence that rebuildList stored on it. Checking it unchecks the
    // others through their exclusive group, also when the page was chosen by code instead of a
    // click.
    for (QPushButton* b : list_->findChildren<QPushButton*>())
        if (b->property("pageSequence").toULongLong() == page->sequence()) b->setChecked(true);
}

void RibbonBackstage::openView() {
    // The first default page wins, else the first page: with A, B and C where only B is default, B
    // opens. The page shown at the last closing plays no part.
    RibbonBackstagePage* start = nullptr;
    for (RibbonElement* e : items_)
        if (auto* page = qobject_cast<RibbonBackstagePage*>(e)) {
            if (!start) start = page;
            if (page->isDefault()) {
                start = page;
                break;
            }
        }
    setCurrentPage(start);
    place();
    show();
    raise();
    setFocus();
    emit opened();
    bar_->runUpdatePass();
}

void RibbonBackstage::closeView() {
    // A view already hidden returns here, so closed is not emitted for it again.
    if (!isVisible()) return;
    // The focus stays on the ribbon instead of moving into a server window.
    bar_->keepFocusFrom(this);
    // Hiding comes after the focus call, since Qt moves the focus by itself when the widget
    // holding it is hidden.
    hide();
    emit closed();
}

void RibbonBackstage::place() {
    if (!host_) return;
    QRect area = host_->rect();
    // mapTo needs the host to be an ancestor; when it is not, the area keeps the host's top edge.
    // Moving the top leaves the bottom where it is.
    if (bar_->pages_ && host_->isAncestorOf(bar_->pages_))
        area.setTop(bar_->pages_->mapTo(host_, QPoint(0, 0)).y());
    if (auto* main = qobject_cast<QMainWindow*>(host_)) {
        // Only the window's own status bar counts, not one nested deeper in its contents.
        QStatusBar* status = main->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
        // QRect's bottom is the last row inside it: a status bar starting at 580 makes the view
        // end at 579.
        if (status && status->isVisible()) area.setBottom(status->geometry().top() - 1);
    }
    setGeometry(area);
}

bool RibbonBackstage::eventFilter(QObject* watched, QEvent* event) {
    // A hidden view needs no placing, as openView does it before showing. The event itself goes on
    // to the host.
    if (watched == host_ && event->type() == QEvent::Resize && isVisible()) place();
    return QWidget::eventFilter(watched, event);
}

void RibbonBackstage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        closeView();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RibbonBackstage::rebuildList() {
    // Deletion is deferred because a rebuild may come from one of these buttons' own click. Until
    // then the old ones stay in the layout behind the new ones, which are inserted from index 0.
    for (QPushButton* b : list_->findChildren<QPushButton*>())
        b->deleteLater();
    auto* group = new QButtonGroup(list_);
    group->setExclusive(true);
    int at = 0;
    for (RibbonElement* e : items_) {
        auto* b = new QPushButton(list_);
        b->setFlat(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setObjectName(QString("backstage%1_%2").arg(RibbonKindName(e->kind())).arg(e->id()));
        listLayout_->insertWidget(at++, b);
        if (auto* page = qobject_cast<RibbonBackstagePage*>(e)) {
            b->setCheckable(true);
            b->setProperty("pageSequence", page->sequence());
            group->addButton(b);
            // The new buttons start unchecked, so the current page's mark has to be restored.
            b->setChecked(page == current_);
            // The pointer turns null if the page is deleted while its button remains.
            QPointer<RibbonBackstagePage> p(page);
            connect(b, &QPushButton::clicked, this, [this, p] { setCurrentPage(p); });
            auto refresh = [b, p] {
                if (p) b->setText(p->caption());
            };
            // With the button as context, the connection ends when the button is deleted, so
            // refresh never touches a dead one.
            connect(page, &RibbonElement::changed, b, refresh);
            refresh();
        } else if (auto* c = qobject_cast<RibbonControl*>(e)) {
            QPointer<RibbonControl> command(c);
            connect(b, &QPushButton::clicked, this, [this, command] {
                if (command) bar_->executeControl(command);
            });
            auto refresh = [b, command] {
                if (!command) return;
                b->setText(command->caption());
                const QPixmap image = RibbonImages::Image(command->effectiveIconId());
                b->setIcon(image.isNull() ? QIcon() : QIcon(image));
                b->setEnabled(command->enabled());
                // A hidden command keeps its button and place in the list, and a later change can
                // show it again without a rebuild.
                b->setVisible(command->visible());
            };
            connect(c, &RibbonElement::changed, b, refresh);
            refresh();
        }
    }
}
