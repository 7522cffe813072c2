#include "server/players/PlayerMenuButton.h"

#include "server/WindowContext.h"

#include <QMenu>
#include <QPointer>
#include <QPushButton>

void PressPlayerMenuButton(const ServerWindow& window, QPushButton* button, Qt::MouseButton mouseButton) {
    if (!window || !button) return;
    QPointer<QPushButton> held = button;
    held->setEnabled(false);
    window.Context()->Run(WindowOperation::CommunicationMenu);
    if (!held) return;
    held->setEnabled(true);
    if (!window || mouseButton != Qt::LeftButton) return;
    window.Context()->Features().mnuCommunicationOptions->popup(held->mapToGlobal(held->rect().bottomLeft()));
}
