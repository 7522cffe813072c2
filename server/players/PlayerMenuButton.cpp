#include "server/players/PlayerMenuButton.h"

#include "server/WindowContext.h"
#include "server/connection/model/ServerConnection.h"

#include <QMenu>
#include <QPointer>
#include <QPushButton>

void PressPlayerMenuButton(const ServerWindow& window, QPushButton* button, Qt::MouseButton mouseButton) {
    if (!window || !button) return;
    QPointer<QPushButton> held = button;
    held->setEnabled(false);
    // The menu pops up once it is rebuilt from the whole status, if the
    // button is still there and the window still open and connected then
    // (a window that closes meanwhile hears the status's end as it goes).
    window.Context()->Run(WindowOperation::CommunicationMenu, [window, held, mouseButton] {
        if (!held) return;
        held->setEnabled(true);
        if (!window || !window.Connection()->Connected() || mouseButton != Qt::LeftButton) return;
        window.Context()->Features().mnuCommunicationOptions->popup(
            held->mapToGlobal(held->rect().bottomLeft()));
    });
}
