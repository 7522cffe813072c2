#include "shell/frmMain.h"

#include "platform/App.h"

#include <QMdiArea>

namespace {
frmMain* g_main = nullptr;
}

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName("frmMain");
    setWindowTitle(QStringLiteral("%1 %2").arg(App::ProductName, App::Version));
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName("mdiArea");
    setCentralWidget(mdi_);
    resize(1000, 566);
    g_main = this;
}

frmMain::~frmMain() {
    if (g_main == this) g_main = nullptr;
}

frmMain* frmMain::instance() {
    return g_main;
}
