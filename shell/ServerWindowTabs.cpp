/*
 * Hands over functions to be called later: one that fetches a map picture, two that make the tabs,
 * and dialog factories registered under a name. The call itself makes no page or dialog; each is
 * built when its function runs, from the connection, window or parent passed to it then.
 */
#include "shell/ServerWindowTabs.h"

#include "chat/IngameChatPage.h"
#include "core/DialogRegistry.h"
#include "dialogs/maps/MapCommands.h"
#include "history/HistoryPage.h"
#include "history/frmLogConsole.h"
#include "history/frmLogHistory.h"
#include "history/frmLogViewer.h"
#include "server/frmMainSub.h"
#include "server/frmMainSubTabs.h"
#include "server/overview/ServerOverview.h"

#include <QPixmap>

void InstallServerWindowTabs() {
    // The overview shows a map's picture as the map dialogs do.
    ServerOverview::InstallMapPictures([](const QString& gameCode, const QString& map) {
        QPixmap picture;
        // A default QPixmap is null, so the overview gets a null picture when MapPicture leaves it
        // untouched.
        MapDialogs::MapPicture(gameCode, map, picture);
        return picture;
    });
    frmMainSub::InstallTabs(
        {.ingameChat = [](ServerConnection* connection, WindowContext* window) -> IngameChatTab* {
             return new IngameChatPage(connection, window);
         },
         .history = [](ServerConnection* connection, WindowContext* window) -> HistoryTab* {
             return new HistoryPage(connection, window);
         }});
    // The log windows the Logger tab opens.
    DialogRegistry::RegisterFactory(QStringLiteral("frmLogHistory"),
                                    [](QWidget* parent) -> QDialog* { return new frmLogHistory(parent); });
    DialogRegistry::RegisterFactory(QStringLiteral("frmLogConsole"),
                                    [](QWidget* parent) -> QDialog* { return new frmLogConsole(parent); });
    for (const frmLogViewer::Kind* kind : {&frmLogViewer::ChatLogs, &frmLogViewer::StatusLogs})
        DialogRegistry::RegisterFactory(QLatin1String(kind->name), [kind](QWidget* parent) -> QDialog* {
            // The pointer is captured by value, since the loop variable is gone when a dialog is
            // made; the kinds are static members and outlive it.
            return new frmLogViewer(*kind, parent);
        });
}
