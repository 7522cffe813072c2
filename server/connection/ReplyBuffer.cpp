/*
 * Asks refresh-lane questions through the connection and gathers the answered text in one bounded
 * buffer. The outcome of the asking returns at once, while the reply arrives later through a
 * callback, which compares generations before it appends.
 */
#include "server/connection/ReplyBuffer.h"

#include "server/connection/ServerConnection.h"

ReplyBuffer::ReplyBuffer(ServerConnection* connection, QObject* parent, RconRequest::Colours colours)
    : QObject(parent), connection_(connection), colours_(colours) {}

RconSent ReplyBuffer::Send(const QString& command, const std::function<void(bool)>& left) {
    if (!connection_) return RconSent::NotConnected;
    RconRequest r;
    r.command = command;
    r.query = true;
    r.lane = RconLane::Refresh;
    r.colours = colours_;
    r.owner = this;
    auto told = std::make_shared<bool>(false);
    r.left = [left, told] {
        if (left && !std::exchange(*told, true)) left(true);
    };
    QPointer<ReplyBuffer> self(this);
    // Clear() raises the count, so a question asked at generation 0 and answered after one Clear()
    // meets 1 and its text is dropped. Its departure is still reported, since that check ignores
    // the generation.
    const quint64 generation = generation_;
    const RconSent sent = connection_->Ask(r, [self, left, told, generation](const RconReply& reply) {
        if (!self) return;
        // A reply to a question asked before the buffer was cleared is not
        // the reader's any more.
        if (reply.answered && generation == self->generation_) self->Take(reply.text);
        // A question that never left says so.
        if (left && !*told && reply.sent != RconSent::Yes) {
            *told = true;
            left(false);
        }
    });
    return sent;
}

void ReplyBuffer::Take(const QString& text) {
    ServerConnection::AppendBounded(buffer_, text);
}
