#pragma once
// The backstage: a full-window view over the host's central area with a
// column of pages and commands on the left and the chosen page's widget on
// the right. The system button opens it on its default page; Escape or the
// system button closes it. Commands execute through the bar like buttons.
#include "platform/ribbon/RibbonElements.h"

#include <QPointer>
#include <QWidget>

class QStackedWidget;
class QVBoxLayout;
class QButtonGroup;

class RibbonBackstagePage : public RibbonElement {
    Q_OBJECT
public:
    RibbonBackstagePage(RibbonBar* bar, int id, const QString& caption, QWidget* widget);
    QWidget* widget() const { return widget_; }
    bool isDefault() const { return default_; }
    void setDefault(bool on) { set(default_, on); }

private:
    QPointer<QWidget> widget_;
    bool default_ = false;
};

class RibbonBackstage : public QWidget {
    Q_OBJECT
public:
    RibbonBackstage(RibbonBar* bar, QWidget* host);

    // A page that shows widget (the backstage takes it over).
    RibbonBackstagePage* addPage(int id, const QString& caption, QWidget* widget);
    // A command that executes like a button.
    RibbonControl* addCommand(int id, const QString& caption);

    // Pages and commands in the order of adding.
    const QList<RibbonElement*>& items() const { return items_; }
    QList<RibbonControl*> commands() const;
    RibbonBackstagePage* currentPage() const { return current_; }
    void setCurrentPage(RibbonBackstagePage* page);

    bool isOpen() const { return isVisible(); }
    // Opens on the default page (the first page when none is marked).
    void openView();
    void closeView();

signals:
    void opened();
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void place();
    void rebuildList();

    RibbonBar* bar_;
    QWidget* host_;
    QList<RibbonElement*> items_;
    RibbonBackstagePage* current_ = nullptr;
    QWidget* list_ = nullptr;
    QVBoxLayout* listLayout_ = nullptr;
    QStackedWidget* stack_ = nullptr;
};
