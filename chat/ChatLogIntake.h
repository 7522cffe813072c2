#pragma once
// Takes chatlet's log away from it, record by record, losing none.
//
// chatlet opens its log by name for every record, appends and closes it. The
// intake renames the log to a name of its own in the same folder (chatlet
// then starts a new log with its next record) and reads the taken file. A
// record chatlet was writing while the log was renamed lands in the taken
// file, so that file is kept for one more take, which reads what grew in it
// and then deletes it. A take returns whole lines only, and at most a bounded
// amount, so a flood is read over several takes instead of in one long one.
#include <QByteArray>
#include <QString>

class ChatLogIntake {
public:
    // The taken log's name in the Chat folder.
    static constexpr const char* TakenFileName = "chatlet.taken";
    static constexpr qint64 DefaultTakeLimit = 256 * 1024;

    explicit ChatLogIntake(qint64 takeLimit = DefaultTakeLimit) : limit_(takeLimit) {}

    // The bytes of the records that arrived in the log of chatFolder since
    // the last take, whole lines with their line ends; empty when there are
    // none. A file that cannot be deleted or renamed now is tried again at
    // the next take.
    QByteArray Take(const QString& chatFolder);

    // Forgets the taken file (the chat stop deletes it with the log).
    void Reset();

private:
    // Reads on in the taken file, at most budget bytes; true when it is done
    // with and may go.
    bool readTaken(const QString& path, qint64 budget, QByteArray& out);

    qint64 limit_;
    QString folder_;    // the folder of the taken file in hand
    qint64 read_ = 0;   // how far the taken file has been read
    bool kept_ = false; // the taken file was kept from an earlier take
};
