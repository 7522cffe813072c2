#pragma once
// The read of a list PunkBuster prints for a command, as one job of a list
// page: the command goes quietly (the console the admin reads is neither
// emptied nor read), the page's one-second timer starts once it left (at
// once when it did not go out), and the reply is read once, at the page's
// first tick after that: there is no second look and no completeness test
// (a late reply is simply not read). It ends after that tick, when its
// page starts another read, and when its dialog or its window goes.
#include "server/connection/jobs/RconAction.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QTimer;

class PunkBusterListRead : public RconAction {
    Q_OBJECT
public:
    // emptyList empties the page's list: before the command goes when
    // emptyListFirst, else once it was asked.
    PunkBusterListRead(ServerConnection& connection, QObject* owner, const QString& command, QTimer& timer,
                       std::function<void()> emptyList, bool emptyListFirst);

    // The page's timer ticked: once the command has left (or did not go
    // out), the command's echo as the console would have written it,
    // followed by the reply's datagrams as they came (what the list readers
    // take), and the read ends; before that, and after, nothing.
    std::optional<QStringList> Tick();

private:
    void ask();
    void await();

    QString command_;
    QPointer<QTimer> timer_;
    std::function<void()> emptyList_;
    bool emptyListFirst_;
    QString echo_;         // the command's echo
    QStringList reply_;    // the reply's datagrams so far
    bool waiting_ = false; // the read waits for the page's tick
};
