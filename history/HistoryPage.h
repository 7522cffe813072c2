#pragma once
// The History tab of a server window: the kick, PunkBuster and chat
// histories of the profile, their sorting, details and list actions.
#include "history/HistoryStore.h"
#include "server/frmMainSubTabs.h"

class QPoint;

class HistoryPage : public HistoryTab {
    Q_OBJECT
public:
    HistoryPage(ServerConnection* connection, const WindowContext* window);

    // Each fills its list anew from its table of the profile's Logging.mdb.
    void HistoryKICK() override;
    void HistoryPB() override;
    void HistoryIC() override;
    void Wire(QMenu* historyPBMenu) override;

    // A list shows at most this many rows of its table, the newest.
    static constexpr int MaxRows = HistoryStore::MaxRows;

    // The list of a history and the history of a list (nullptr / nothing
    // for another widget).
    QTreeWidget* ListOf(HistoryStore::List list) const;
    std::optional<HistoryStore::List> HistoryOf(const QTreeWidget* list) const;

    // A click on a column's header: sorts by it (the DBID column does not).
    void SortByColumn(HistoryStore::List list, int column);
    // A double click on a list: the selected row in the "History" window;
    // with no row selected the window shows what it showed.
    void ShowDetails(HistoryStore::List list);

    // The buttons under the lists.
    void ClearAll(HistoryStore::List list);
    void DeleteSelected(HistoryStore::List list);
    void cmdUnbanKC_Click();

    // The PunkBuster list's menu: selects the row under the point and gives
    // true, or changes nothing and gives false when no row is there. The
    // right-button release shows mnuHistoryPB after it.
    bool PrepareHistoryPBMenu(const QPoint& viewportPosition);
    void mnuHistoryPBShowInfo_Click();
    void mnuHistoryPBChangePvtReason_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reload(HistoryStore::List list);
    // Lists that changed while not on screen in a shown window: each reads
    // its rows when it comes on screen, not at every change meanwhile.
    QList<HistoryStore::List> stale_;
    void wireLists();
    ServerConnection* connection_;
    const WindowContext* window_;
    QMenu* mnuHistoryPB_ = nullptr;
};
