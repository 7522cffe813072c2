#pragma once
// The in-game say window: one instance, modeless, above every other window,
// closed by Esc pressed anywhere on the desktop.
#include "platform/KeyState.h"

#include <QTimer>
#include <QWidget>

class frmIngame : public QWidget {
    Q_OBJECT
public:
    // Shows the one window, making it first when none is open.
    static frmIngame* ShowIngame();
    // The open window, or nullptr.
    static frmIngame* Instance();

    QTimer tmrEscape;

private:
    explicit frmIngame(QWidget* parent = nullptr);
    void tmrEscape_Timer();
    KeyState::Edges escape_;
};
