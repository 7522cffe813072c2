#pragma once
// What a part of a server window asks its server, and what came of it: the
// one way every page, feature and dialog talks to the server (see
// ServerConnection::Ask).
#include "server/connection/rcon/AdminControlFilter.h"
#include "server/connection/rcon/RconQueue.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTime>

#include <functional>

// Whether a command went out (RconReply::sent); declared here so that a
// window's header can name it without the connection's.
enum class RconSent : int {
    Yes,          // it left
    NotConnected, // the console socket is closed, the connect it waited for failed, the
                  // conversation it belonged to ended before it left, or it left into a
                  // closed port (the server refused it: it never reached the server)
    Refused,      // the Admin Control filter said no (RconReply::refusal says how)
    Failed        // the socket did not take the datagram
};

// One connect's conversation with its server: from a Connect until the
// Disconnect, the next Connect, a lost connection, a failed connect or the
// window's close. Whatever is asked belongs to the conversation that was
// current when the admin (or a timer) asked it, and never leaves in another.
struct RconConversation {
    quint64 serial = 0; // 0: none (no conversation was current)
    QString address;    // the server's address and port as the window named it
};

struct RconRequest {
    QString command;
    // The conversation it belongs to, named when it is asked: the one in
    // progress for a question asked now, the one its action began in for a
    // step of a longer action (RconAction stamps it). A request in no
    // conversation is never sent.
    RconConversation conversation;
    // The players were told of it (an announcement went first): a note that
    // it was not sent says so.
    bool announced = false;
    RconLane lane = RconLane::Admin;
    // The Admin Control filter judges it as this sender's; a bare question
    // for one variable passes as the connect's own do when bareQueriesPass.
    AdminControl::Sender sender = AdminControl::Sender::Command;
    bool bareQueriesPass = false;
    // Allowed by a right of its own (an Admin Control file's feature flag,
    // which the feature checks): the filter does not judge it.
    bool ownRight = false;
    // A question that only reads: asked again when the server stays
    // silent (as often as the queue asks one of the server's engine).
    // Anything else (an action) is never sent twice.
    bool query = false;
    // A question read at a moment of its own (a dialog's next step) may
    // leave at most this often in all; 0: as often as the queue asks.
    int tries = 0;
    // Shown in the console: its header when it leaves, its reply under it,
    // the silence too.
    bool console = false;
    // How the reply given to the asker holds the colour codes: removed, as
    // the console shows them, or as the server printed them.
    enum class Colours { Removed, AsConsole, Kept };
    Colours colours = Colours::Removed;
    // The reply's own end mark, judged on the reply so far: its text (CR LF
    // line ends, colour codes as printed) and its datagrams (each one's text
    // as it came, as RconReply::datagrams), for a reader that must know where
    // a print ended. Without one the reply is complete after a short quiet
    // gap.
    std::function<bool(QStringView reply, const QStringList& datagrams)> complete;
    // Whether a datagram's text (colour codes as printed) can begin the
    // reply: one that cannot, before the reply has begun, is the late end of
    // an earlier reply and is no part of this one. Without it any can.
    std::function<bool(QStringView datagram)> begins;
    // Whether the reply's datagrams (each one's text as it came, colour
    // codes as printed), in the order they came, give the reply as the
    // server printed it; strays: the datagrams that could not begin the
    // reply and came before it began (each one's text, the last few). One
    // that does not is no whole reply (RconReply::outOfTurn). A question
    // with this check ends with a quiet gap after its end mark when its
    // reply came in several datagrams: a piece that came out of turn may
    // still be on its way.
    std::function<bool(const QStringList& datagrams, const QStringList& strays)> inTurn;
    // What sort of question, for the queue: a refresh replaces one of its
    // kind that still waits.
    QString kind;
    // The question goes when its owner does (default: the connection).
    QObject* owner = nullptr;
    // The connect's own queries: they go while it runs, in the form of the
    // profile's game (the server's is not known yet); the connect tells of
    // a silence itself. Any other question asked while the connect runs
    // waits for its end: it goes once connected, else its asker hears it
    // was not sent.
    bool connecting = false;
    // Its asker names it when it does not go (a step of an action, which
    // names the action's own command instead), and tells a refusal or a
    // window not connected itself; without console, its asker also tells a
    // silence (the window's note of an unanswered command leaves it out).
    // Without it the window tells those once the request has ended (see
    // UnsentNotice).
    bool ownNote = false;
};

struct RconReply {
    RconSent sent = RconSent::Yes; // Yes, or why it never went out
    bool answered = false;         // a reply came; false with Yes: the server stayed silent
    bool complete = false;         // the reply's end mark came (or, without one, the reply ended)
    QString text;                  // the reply, CR LF line ends, colour codes as asked
    // The reply's datagrams, each one's text as it came (colour codes as
    // printed), in arrival order; a datagram the network delivered twice is
    // here once. A reader that must know where a print ended reads these.
    QStringList datagrams;
    // Its datagrams came out of turn (RconRequest::inTurn): it is no whole
    // reply, and its reader keeps what it had or asks again.
    bool outOfTurn = false;
    QTime leftAt; // when it left (the last time, for a question asked twice)
    // Why the window kept it back, for whoever tells its ending: the Admin
    // Control filter's decision on the command it judged (with Refused; and
    // with Failed for a command of an Admin Control window's console that
    // the socket did not take) ...
    AdminControl::Decision refusal;
    QString refusedCommand;
    // ... or, with NotConnected, that the window was not connected when it
    // was asked (not a conversation that ended or a closed port: the console
    // names those).
    bool windowNotConnected = false;
};
