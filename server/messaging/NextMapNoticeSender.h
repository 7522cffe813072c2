#pragma once
// The sending of a server window's next-map notice, asked quietly (never in
// the console): near the end of each cycle it asks for the rotation, what the
// engine has left of it and the current map, then says which map comes
// next. How far the cycle has come is a bar the window never shows; the
// ribbon shows it.
#include "core/Games.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

class QProgressBar;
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

    QString sNextMapReply;    // the answers since the notice's last query (bounded)
    QString sNextMapRotation; // the rotation as the server gave it
    // What the engine has left of the rotation (sv_mapRotationCurrent);
    // nothing when the server keeps no such variable.
    std::optional<QString> sNextMapRemaining;
    QString sNextMapCurrent; // the server's current map

signals:
    // The cycle moved or ended: the ribbon follows it.
    void changed();

private:
    // A read of the server (its answer goes to sNextMapReply and moves the
    // cycle on), or the notice itself.
    void sendNextMapCommand(const QString& command, bool read = true);
    // The cycle's steps, each at its second and only once the answer of the
    // read before it is in: the rotation asked, the rotation read and what
    // is left of it asked, that read and the current map asked, the map
    // read, the notice. An answer later than its second moves the cycle on
    // when it comes.
    enum Step { AskRotation, ReadRotation, ReadRemaining, ReadCurrent, Announce, Done };
    void runDueSteps();
    // Runs one step; false when the cycle ends there, unsaid.
    bool runStep(Step step);
    // How the server's engine splits the rotation into words.
    Games::RotationWords rotationWords() const;
    void resetSteps();
    // The length of the cycle that begins, for the interval set (see
    // ServerConnection::RefreshEvery); its reads no longer count once stopped.
    void planCycle(int seconds);
    void stopCycles();

    ServerConnection* connection_;
    const WindowContext* window_;
    // The answers of this cycle.
    bool nextMapRotationRead_ = false, nextMapRemainingRead_ = false, nextMapCurrentRead_ = false;
    // Whether any answer came to the notice's last query.
    bool nextMapAnswered_ = false;
    // The next step of this cycle, the last whose second has come, and
    // whether the read before the next step is still out.
    int step_ = Done, due_ = -1;
    bool awaiting_ = false;
    quint64 read_ = 0; // the read the cycle waits for
    // The interval the cycle was planned for, and its length in force (0: none planned).
    int plannedFor_ = 0, cycle_ = 0;
};
