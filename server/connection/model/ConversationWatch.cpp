#include "server/connection/model/ConversationWatch.h"

#include "core/TimeText.h"
#include "platform/UdpSocket.h"

#include <utility>

ConversationWatch::ConversationWatch(QObject* connection, std::function<quint64()> conversation,
                                     std::initializer_list<UdpSocket*> sockets)
    : QObject(connection), conversation_(std::move(conversation)) {
    // Every socket an rcon question of the window leaves through hears the
    // server's "port unreachable" for it; any of them tells the loss. (The
    // overview's "getstatus" is no rcon: its socket rides out a short
    // outage, and the overview says how long it lasts.)
    for (UdpSocket* socket : sockets)
        connect(socket, &UdpSocket::Error, this, &ConversationWatch::socketError);
}

void ConversationWatch::socketError(int number) {
    if (number != UdpSocket::ErrConnectionReset) return;
    // Told once a conversation: the sockets a loss closes may still hold a
    // refusal, and none is told outside a conversation.
    const quint64 serial = conversation_();
    if (serial == 0 || serial == lostIn_) return;
    lostIn_ = serial;
    emit lost();
}

void ConversationWatch::Answered() {
    unanswered_ = 0;
    if (std::exchange(told_, false)) emit said(AnswersAgainText());
}

void ConversationWatch::Unanswered(const QTime& leftAt) {
    if (unanswered_++ == 0) since_ = leftAt.isValid() ? leftAt : QTime::currentTime();
    if (unanswered_ < SilentQuestions || std::exchange(told_, true)) return;
    emit said(SilenceText(since_));
}

void ConversationWatch::Forget() {
    unanswered_ = 0;
    told_ = false;
}

QString ConversationWatch::SilenceText(const QTime& since) {
    return QStringLiteral("No answer from the server since %1: its questions go unanswered.\r\n")
        .arg(TimeText::Of(since));
}

QString ConversationWatch::AnswersAgainText() {
    return QStringLiteral("The server answers again.\r\n");
}
