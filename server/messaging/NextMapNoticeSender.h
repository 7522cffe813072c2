#pragma once
// The sending of a server window's next-map notice, asked quietly (never in
// the console): near the end of each cycle it asks for the rotation, what the
// engine has left of it and the current map, then says which map comes
// next. How far the cycle has come is a bar the window never shows; the
// ribbon shows it.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <optional>

class QProgressBar;
class RconAction;
class ServerConnection;
class WindowContext;

class NextMapNoticeSender : public QObject {
    Q_OBJECT
public:
    NextMapNoticeSender(ServerConnection* connection, const WindowContext* window, QObject* parent);
    ~NextMapNoticeSender() override;

    // Starts the notice `ahead` seconds before the end of its cycle
    // (without a stored interval, at the cycle's start).
    void StartNextMapNotice(int ahead);
    // Ends the notice: the cycle back at its start, the timer stopped and
    // its questions still waiting withdrawn.
    void Stop();
    // One second of the cycle.
    void tmrNextMapNotify_Timer();

    QProgressBar* const pbNextMapNotify; // the cycle: its interval and the seconds gone
    QTimer tmrNextMapNotify;

    // The answer to the notice's last read: its datagrams, as they came
    // (bounded as every reply is).
    QStringList sNextMapReply;
    // The rotation as the server gave it (of a rotation the server cut, what
    // arrived of it).
    QString sNextMapRotation;
    // What the engine has left of the rotation (sv_mapRotationCurrent);
    // nothing when the server keeps no such variable.
    std::optional<QString> sNextMapRemaining;
    QString sNextMapCurrent; // the server's current map

signals:
    // The cycle moved or ended: the ribbon follows it.
    void changed();

private:
    // The cycle's reads and its notice, one action a cycle (NextMapCycle):
    // it begins four seconds before the cycle's end; a cycle that begins
    // ends the one before.
    void beginCycle();
    void endCycle();
    // The rotation read was empty: the notice goes off, then a box says so.
    void switchOff();
    // The length of the cycle that begins, for the interval set (see
    // ServerConnection::RefreshEvery); its reads no longer count once stopped.
    void planCycle(int seconds);
    void stopCycles();

    ServerConnection* connection_;
    const WindowContext* window_;
    QPointer<RconAction> reads_; // the cycle's reads and notice under way
    // The last step of the cycle whose second has come (0: its first read,
    // 4: its notice; -1: none).
    int due_ = -1;
    // The interval the cycle was planned for, and its length in force (0: none planned).
    int plannedFor_ = 0, cycle_ = 0;
};
