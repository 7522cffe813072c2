#pragma once
// The replies to a feature's quiet questions gathered in one buffer, for a
// reader that looks at them when its time comes (a dialog's retrieval,
// step by step). Each question is asked through the connection like any
// other; what it sends never reaches the console.
#include "server/connection/RconRequest.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class ServerConnection;

class ReplyBuffer : public QObject {
    Q_OBJECT
public:
    ReplyBuffer(ServerConnection* connection, QObject* parent,
                RconRequest::Colours colours = RconRequest::Colours::Kept);

    // Asks a question (a read, in the refreshes' lane: the admin's own
    // commands go first; asked once more when the server stays silent);
    // left tells when it left (true) or that it never will (false). Its
    // reply is appended to the buffer when it is complete, unless the
    // buffer was cleared since it was asked.
    RconSent Send(const QString& command, const std::function<void(bool)>& left = {});
    // The replies since the last Clear(), CR LF line ends.
    const QString& Buffer() const { return buffer_; }
    void Clear() {
        buffer_.clear();
        ++generation_;
    }
    // Appends a reply's text as it came (a test hands its own in).
    void Take(const QString& text);

private:
    QPointer<ServerConnection> connection_;
    RconRequest::Colours colours_;
    QString buffer_;
    quint64 generation_ = 0; // Clear()s so far
};
