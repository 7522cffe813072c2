#pragma once
// The player lists' menus of a server window and what their entries do: the
// kicks and bans of the status list (through PlayerModeration) with their
// KickCenter rows, and the PunkBuster list's screenshots, copies and dialogs
// with the Punkbuster rows. A right-button release on a list opens its menu
// over the row under the pointer.
#include "server/connection/replies/PlayerListReply.h"
#include "server/players/PunkBusterRequest.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class AutoScreenshots;
class PlayerModeration;
class PlayerlistPage;
class QMenu;
class QPoint;
class ServerConnection;
class WindowContext;

class PlayerListMenus : public QObject {
    Q_OBJECT
public:
    PlayerListMenus(ServerConnection* connection, const WindowContext* window, PlayerModeration* moderation,
                    AutoScreenshots* screenshots, PlayerlistPage* page, QObject* parent);
    ~PlayerListMenus() override;

    // Wires the two menus (the window's mnuPlayerlistP and mnuPlayerlistPB)
    // and the lists.
    void Wire(QMenu* statusMenu, QMenu* punkBusterMenu);

    // The menus: these select the row under the pointer and give the menu
    // its captions; false (and nothing changed) when no row is there.
    bool PreparePlayerlistPMenu(const QPoint& viewportPosition);
    bool PreparePlayerlistPBMenu(const QPoint& viewportPosition);
    // An entry of the status list's menu, and of the PunkBuster list's.
    void RunStatusAction(const QString& item);
    // Why a GUID ban was not offered for a row whose GUID is not whole.
    static QString NotWholeGuidText(const QString& guid);
    void RunPunkBusterAction(const QString& item);

    // A row of the profile's KickCenter history, and of its Punkbuster one.
    void WriteKickCenterHistory(const QString& type, const PlayerList::PlayerRecord& row,
                                const QString& reason);
    void WritePlayerlistKickHistory(const QString& sType, const QString& sID, const QString& sGUID,
                                    const QString& sPlayer, const QString& sAddress, const QString& sReason,
                                    const QString& sPvtReason, const QString& sMinutes);

signals:
    // A history was written: its tab reads it anew.
    void kickCenterWritten();
    void punkBusterHistoryWritten();
    // A PunkBuster dialog for a row of the list (shown by the main window).
    void punkBusterDialogRequested(const PunkBusterDialogRequest& request);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool allowedByAdminControl(const QString& permission);
    void enableStatusList();
    void keepReason();
    // The status list's rows as it shows them.
    QList<PlayerList::PlayerRecord> statusListRows() const;

    ServerConnection* connection_;
    const WindowContext* window_;
    PlayerModeration* moderation_;
    AutoScreenshots* screenshots_;
    PlayerlistPage* page_;
    QMenu *mnuPlayerlistP = nullptr, *mnuPlayerlistPB = nullptr;
    // The status list's row its menu was opened on, until the menu closes
    // (none: nullptr): a refresh while the menu is open refills the list and
    // drops the selection, and the entry chosen acts on this player all the same.
    std::unique_ptr<PlayerList::PlayerRecord> menuRow_;
};
