#pragma once
// The reads of one cycle and its notice, each step at its second (the
// notice's tick says which has come: 0 for the first read, 4 for the
// notice) and only once the answer of the read before is in; an answer
// later than its second moves the cycle on when it comes. Asked quietly
// (never in the console) and ended without a word: it is a periodic read.
#include "core/Games.h"
#include "server/connection/jobs/RconAction.h"

#include <QString>
#include <QStringList>

#include <optional>

class NextMapCycle : public RconAction {
public:
    // Where a cycle keeps what it read, and the second of the cycle that has
    // come: the notice's own fields.
    struct Fields {
        QStringList& reply;                // the answer of the last read
        QString& rotation;                 // the rotation
        std::optional<QString>& remaining; // what the engine has left of it
        QString& current;                  // the current map
        const int& due;                    // the step whose second has come
    };
    NextMapCycle(ServerConnection& connection, QObject& owner, Fields fields);

    // A second of the cycle has come: a step that waited for it runs.
    void Tick();
    // The rotation read names none: the notice goes off.
    bool NoRotation() const { return noRotation_; }

private:
    void askRotation();
    // Keeps the answer of the read before, then waits for the next step's second.
    void untilDue();
    void readRotation();
    void readRemaining();
    void readCurrent();
    void announce();
    // A read: its answer goes to sNextMapReply, emptied here so that no
    // step takes an earlier question's answer for this one's.
    void read(const QString& command);
    RconRequest request(const QString& command, bool read) const;
    // How the server's engine splits the rotation into words.
    Games::RotationWords words() const;

    Fields fields_;
    int gate_ = 0;         // the second the step after untilDue waits for
    bool waiting_ = false; // a step waits for its second
    bool reading_ = false; // a read was asked: its answer is kept before the next step
    bool answered_ = false;
    bool currentRead_ = false;
    bool rotationCut_ = false; // sNextMapRotation is what arrived of a rotation the server cut
    bool noRotation_ = false;
};
