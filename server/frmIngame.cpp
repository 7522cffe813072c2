#include "server/frmIngame.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {
QPointer<frmIngame> g_instance;
}

frmIngame::frmIngame(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmIngame"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Ingame Menu"));
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(QStringLiteral("Press Esc to close this window."), this);
    hint->setObjectName(QStringLiteral("lblHint"));
    layout->addWidget(hint);
    // Esc is read from the key state, so that it closes the window whichever
    // program has the keyboard; a press already held as it opens does not.
    escape_.WentDown(0, KeyState::IsDown(KeyState::Vk::Escape));
    tmrEscape.setInterval(15);
    connect(&tmrEscape, &QTimer::timeout, this, &frmIngame::tmrEscape_Timer);
    tmrEscape.start();
}

frmIngame* frmIngame::ShowIngame() {
    if (!g_instance) g_instance = new frmIngame;
    g_instance->show();
    g_instance->raise();
    return g_instance;
}

frmIngame* frmIngame::Instance() {
    return g_instance;
}

void frmIngame::tmrEscape_Timer() {
    KeyState::Refresh();
    if (escape_.WentDown(0, KeyState::IsDown(KeyState::Vk::Escape))) close();
}
