#include "shell/frmMain.h"

#include "platform/App.h"
#include "server/frmMainSub.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>

namespace {
frmMain* g_main = nullptr;
}

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName("frmMain");
    setWindowTitle(QStringLiteral("%1 %2").arg(App::ProductName, App::Version));
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName("mdiArea");
    mdi_->setViewMode(QMdiArea::TabbedView);
    mdi_->setTabsClosable(true);
    setCentralWidget(mdi_);
    for (int i = 0; i < 4; ++i) {
        auto* pane = new QLabel(this);
        pane->setObjectName(QStringLiteral("pane%1").arg(i));
        pane->setTextFormat(Qt::PlainText);
        if (i == 1)
            statusBar()->addWidget(pane, 1);
        else
            statusBar()->addPermanentWidget(pane);
        panes_.append(pane);
    }
    resize(1000, 566);
    g_main = this;
}

frmMain::~frmMain() {
    if (g_main == this) g_main = nullptr;
}

frmMain* frmMain::instance() {
    return g_main;
}

frmMainSub* frmMain::ActiveForm() {
    if (!g_main) return nullptr;
    QMdiSubWindow* sub = g_main->mdi_->currentSubWindow();
    if (!sub) sub = g_main->mdi_->activeSubWindow();
    if (!sub) {
        const auto list = g_main->mdi_->subWindowList();
        if (list.size() == 1) sub = list.first();
    }
    return sub ? qobject_cast<frmMainSub*>(sub->widget()) : nullptr;
}

QMdiSubWindow* frmMain::AddServerWindow(frmMainSub* window) {
    QMdiSubWindow* sub = mdi_->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    mdi_->setActiveSubWindow(sub);
    return sub;
}

QList<frmMainSub*> frmMain::ServerWindows() const {
    QList<frmMainSub*> out;
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (auto* w = qobject_cast<frmMainSub*>(sub->widget())) out << w;
    return out;
}

void frmMain::SetPaneText(int index, const QString& text) {
    if (index >= 0 && index < panes_.size()) panes_[index]->setText(text);
}

QString frmMain::PaneText(int index) const {
    return index >= 0 && index < panes_.size() ? panes_[index]->text() : QString();
}
