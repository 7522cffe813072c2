#pragma once
// The Playerlists tab of a server window: the status list and the
// PunkBuster list with their queries, refresh switches and countdowns, the
// kick delay and temporary-ban time, and the manual client management.
#include "core/Preferences.h"
#include "server/connection/replies/PlayerListReply.h"

#include "server/connection/rcon/RconQueue.h"
#include "server/players/PunkBusterRequest.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class ServerConnection;
class WindowContext;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class UpDown;
class ucManualClientManagement;

class PlayerlistPage : public QWidget {
    Q_OBJECT
public:
    PlayerlistPage(ServerConnection* connection, const WindowContext* window);
    ~PlayerlistPage() override;

    QTabWidget* tsPlayerlist = nullptr;
    QTreeWidget *lvPlayerlistP = nullptr, *lvPlayerlistPB = nullptr;
    QPushButton *cmdPlayerlistPGetInfo = nullptr, *cmdPlayerlistPBGetInfo = nullptr;
    QCheckBox *ckPlayerlistPRefresh = nullptr, *ckPlayerlistPBRefresh = nullptr;
    QLineEdit *txtPlayerlistPRefresh = nullptr, *txtPlayerlistPBRefresh = nullptr,
              *txtPlayerlistPDelay = nullptr, *txtPlayerlistPTempbanTime = nullptr;
    UpDown *udPlayerlistPRefresh = nullptr, *udPlayerlistPBRefresh = nullptr, *udPlayerlistPDelay = nullptr;
    QLabel *lblPlayerlistPRefresh = nullptr, *lblPlayerlistPBRefresh = nullptr,
           *lblPlayerlistPInterval = nullptr, *lblPlayerlistPTempbanTime = nullptr;
    QProgressBar *pbPlayerlistPRefresh = nullptr, *pbPlayerlistPBRefresh = nullptr;
    ucManualClientManagement* ucManualClientManagement1 = nullptr;
    // The reason of the status list's kicks and bans, and its switch.
    QComboBox* cbPlayerlistPReason = nullptr;
    QCheckBox* ckPlayerlistPNoReason = nullptr;
    QPushButton *cmdPlayerlistPUnban = nullptr, *cmdPlayerlistPBUnban = nullptr;
    QTimer tmrPlayerlistPRefresh, tmrPlayerlistPBRefresh;

    void Wire();
    // A profile's list settings from its folder: the refresh switches
    // (checks; a value other than 0 or 1 leaves a switch as it is), and the
    // refresh times and the kick delay (numbers).
    void LoadListSettings(const QString& folder, bool checks, bool numbers);

    // What the asker of a list hears once its read has ended: the whole
    // reply, or nothing (no whole reply came, the question did not go out,
    // the window went).
    using ListDone = std::function<void(const std::optional<QString>& reply)>;
    // The queries ask without waiting: when the whole reply is in, the list
    // it holds is refilled (no whole reply changes nothing), then done
    // hears it. One read of each list at a time: asked while one is on its
    // way, the list is asked once more when that one has ended, and done
    // hears that fresh one. A click asks as the admin, a refresh in the
    // refreshes' lane. The wait cursor shows while the PunkBuster list is
    // read, unless its asker shows a wait of its own (waitCursor false),
    // which then ends with the asker's, not with the read.
    void GetPlayerListStatus(RconLane lane = RconLane::Admin, ListDone done = {});
    void GetPlayerListPB(RconLane lane = RconLane::Admin, ListDone done = {}, bool waitCursor = true);
    void cmdPlayerlistPGetInfo_Click();
    void cmdPlayerlistPBGetInfo_Click();
    // Refills the list of the table its question asked for; tables of other
    // kinds in the reply (a team status, which the Team Status tab asks and
    // reads itself) are passed over, and a reply without the table's start
    // line changes nothing.
    void ParsePlayerListReply(const QString& reply, PlayerList::Table table);

    // The auto-refresh switches and their countdowns.
    void ckPlayerlistPRefresh_Click();
    void ckPlayerlistPBRefresh_Click();
    void tmrPlayerlistPRefresh_Timer();
    void tmrPlayerlistPBRefresh_Timer();
    // The connection went: both countdowns stop and their bars go; a
    // ticked box stays ticked for the next connect.
    void StopRefresh();

    // The arrows' saves of the intervals and the kick delay.
    void SavePRefreshTime();
    void SavePBRefreshTime();
    void SaveKickDelay();

    // "No reason" greys the reason and the kick delay (the delay still counts).
    void ckPlayerlistPNoReason_Click();
    // The socket of the lists failed: the status list can be asked again.
    void UDPPlayerlist_Error();

signals:
    // A note for the server window's console.
    void consoleNote(const QString& text);
    // A status table was read whole: how many player rows it has (the
    // overview of a game whose server does not count its players).
    void playerRowsRead(int rows);
    // The manual kicks and bans: a command went out (its PunkBuster history
    // row), the GUID ban on several servers asked for.
    void manualKickRecorded(const QString& type, const QString& guid, const QString& name,
                            const QString& address, const QString& reason, const QString& pvtReason,
                            const QString& minutes);
    void punkBusterDialogRequested(const PunkBusterDialogRequest& request);
    // A status reply's header named columns the program cannot read: the
    // status list was emptied. Once, until a status table is read again.
    void statusLayoutUnknown();
    // A status table was read again after one of unknown columns.
    void statusLayoutKnown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum ListKind { StatusList, PunkBusterList };
    // The read of one list: the one on its way, and whether it is asked
    // once more after it.
    struct Reading {
        bool asking = false;
        bool again = false;
        bool cursor = false; // the wait cursor it shows
        RconLane againLane = RconLane::Refresh;
        std::vector<ListDone> waiting; // hear the read on its way
        std::vector<ListDone> next;    // asked meanwhile: hear the read after it
    };
    Reading reading_[2];
    void read(ListKind list, RconLane lane, ListDone done, bool waitCursor = true);
    void ask(ListKind list, RconLane lane);
    void heard(ListKind list, const std::optional<QString>& reply);

    // One auto-refresh: its switch, interval, countdown and query.
    struct Refresh {
        QCheckBox* box = nullptr;
        QLineEdit* seconds = nullptr;
        UpDown* upDown = nullptr;
        QLabel* unit = nullptr;
        QProgressBar* bar = nullptr;
        QTimer* timer = nullptr;
        const Preferences::Key* enabledKey = nullptr;
        const Preferences::Key* timeKey = nullptr;
        ListKind list = StatusList;
        const char* name = ""; // as the admin reads it in a notice
        // The ticks since the last query. Kept here, not in the bar: ticks
        // that come while its answer is on its way count past the interval.
        int count = 0;
        int interval = 30;
    };
    Refresh refresh_[2]; // the status list's, the PunkBuster list's
    bool unknownLayoutTold_ = false;
    void switchRefresh(Refresh& r);
    // The cycle's length in ticks: the interval set, or longer where the
    // server's budget asks it (see ServerConnection::RefreshEvery).
    void planCycle(Refresh& r);
    void tick(Refresh& r);
    void stopCountdown(Refresh& r);
    void showInterval(Refresh& r, bool visible);
    void saveInterval(const Refresh& r);

    // The column the user last sorted each list by (1-based; 0: none).
    int sortedColumnP_ = 0, sortedColumnPB_ = 0;
    void sortByColumn(QTreeWidget* list, int column);
    void keepSort(QTreeWidget* list);

    ServerConnection* connection_;
    const WindowContext* window_;
};
