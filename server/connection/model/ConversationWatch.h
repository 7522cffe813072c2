#pragma once
// What the window's questions say of its server, whoever asked them (the
// console, the lists, the overview, the dialogs, the actions): a closed
// port met by any rcon question loses the connection once,
// as a console command's does; a run of questions that went unanswered is
// said once in the console, with since when, and its end when an answer
// comes.
#include <QObject>
#include <QString>
#include <QTime>

#include <functional>
#include <initializer_list>

class UdpSocket;

class ConversationWatch : public QObject {
    Q_OBJECT
public:
    // This many questions unanswered in a row make a run of silence: one
    // alone may have been dropped by a busy server.
    static constexpr int SilentQuestions = 2;

    // Watches the sockets a connection's questions leave through; conversation
    // gives the serial of its conversation in progress (0: none).
    ConversationWatch(QObject* connection, std::function<quint64()> conversation,
                      std::initializer_list<UdpSocket*> sockets);

    // A question of the conversation in progress was answered ...
    void Answered();
    // ... or stayed unanswered; it left (the last time) at leftAt.
    void Unanswered(const QTime& leftAt);

    // A conversation ended: a run of silence belongs to its conversation.
    void Forget();

    // The console's lines for a run of silence: its beginning and its end.
    static QString SilenceText(const QTime& since);
    static QString AnswersAgainText();

signals:
    // The server's port is closed: the connection is lost (once a conversation).
    void lost();
    // A line for the console.
    void said(const QString& text);

private:
    void socketError(int number);
    std::function<quint64()> conversation_;
    quint64 lostIn_ = 0; // the conversation whose loss was told
    int unanswered_ = 0; // questions unanswered in a row
    QTime since_;        // when the first of them left
    bool told_ = false;  // the run was said
};
