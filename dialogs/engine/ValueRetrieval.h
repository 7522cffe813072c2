#pragma once
// The retrieval of a server-variable dialog's current values: the steps of
// its table, one a tick, each step's command asked quietly (it is not
// echoed in the console and its answer never reaches the console page),
// each Parse step filling the rows it names from the answers gathered so
// far.
//
// Pacing: a step that sends is ticked on one interval after its datagram
// left (it may wait in the server's rcon queue behind other traffic), or
// once its answer is whole (or its silence certain) when that comes later;
// a step that sends nothing, one interval after the step before.
//
// "cvardump" prints nothing on a server whose console log is off: when the
// step after "cvardump <prefix>" reads none of its names, the same prefix
// is listed once more with "cvarlist" (paced as every step), its rows are
// read at the tick after, and the rest of that retrieval lists with
// "cvarlist".
//
// The retrieval is one action of its dialog: it reads in the conversation
// it began in, quietly, and ends once (ended): Sent after its last step; or
// when a step's command does not go out, its conversation ends, its
// connection goes or the dialog drops it (closing). Whatever ended it, what
// the steps to come would have read stays unread (NotRead, Failed). It knows
// no widget: the dialog's Fields say whether a control takes a value, put it
// there, and whether the dialog shows a control at all.
#include "dialogs/engine/DialogAction.h"
#include "dialogs/engine/ServerVariables.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QStringList>

class QTimer;

class ValueRetrieval : public DialogAction {
    Q_OBJECT
public:
    // The dialog's controls as the steps see them.
    class Fields {
    public:
        virtual ~Fields() = default;
        // Whether the row's control takes the value as the server printed it ...
        virtual bool Accepts(const ServerVariables::Retrieval& row, const QString& printed) const = 0;
        // ... and puts it there.
        virtual void Assign(const ServerVariables::Retrieval& row, const QString& printed) = 0;
        // Whether the dialog shows the control (one it hides is not missed).
        virtual bool Offered(const QString& control) const = 0;
    };

    // How often a step's question may leave in all: once more after a
    // silence, on every engine. The step after it reads what has come; the
    // many tries the queue gives a question of the old engines would hold
    // the dialog at one step for seconds.
    static constexpr int StepTries = 2;

    // Reads a game's values from the connection for the owner (the dialog);
    // the timer is the owner's (its tmrGetServerInfo), set to the table's
    // interval here.
    ValueRetrieval(ServerConnection& connection, QObject* owner,
                   const ServerVariables::Descriptor& descriptor, const QString& game, QTimer& timer,
                   Fields& fields);

    // The timer's tick: the next step.
    void Tick();

    // The variables of the controls shown that the retrieval found no value
    // for, the steps it did not reach included.
    QStringList NotRead() const;
    // Whether it stopped before its last step for another reason than a
    // refusal by the Admin Control filter (that has had its box).
    bool Failed() const { return !done_ && !refused_; }
    // The answers the steps gathered since the last step that starts
    // afresh (CR LF line ends, colour codes as printed).
    const QString& Replies() const { return replies_; }
    // Adds an answer's text as if the server had sent it in one datagram (a
    // test hands its own in).
    void Take(const QString& text);

signals:
    // The step the retrieval has reached (the progress bar's value).
    void stepped(int step);

private:
    // The one step: the start, then each tick's step (Again).
    void step();
    void begin();
    void next();
    // Asks a step's command; the next tick is armed once its datagram has
    // left, and held until its answer is in.
    void sendStep(const ServerVariables::StepPlan& plan);
    void stepLeft(quint64 serial);
    void stepAnswered(quint64 serial, const RconReply& reply);
    // Keeps an answer's datagrams, which every row is read from.
    void takeReply(const RconReply& reply);
    // Fills the controls of a step's rows; the number of rows read.
    int parseStep(int step);
    // After a parse that read nothing: lists the silent dump's prefix again
    // with "cvarlist", true when the retrieval now waits for it.
    bool listAgainAfterSilentDump(int step, int read);
    // The tick after that listing: the step's rows read again.
    void reparseStep();
    void tallyNotRead();
    void fail(bool refused = false);
    void end();

    const ServerVariables::Descriptor& descriptor_;
    QTimer& timer_;
    Fields& fields_;
    QString replies_;
    // The same answers' datagrams, each one's text as it came (colour codes
    // as printed): a value and a listing's rows are read from these, so that
    // whether the server cut a value is judged where its datagram ended.
    QStringList datagrams_;
    qsizetype datagramChars_ = 0;
    bool begun_ = false;
    int step_ = 0;
    QString game_;           // the game the retrieval reads for
    quint64 stepSerial_ = 0; // the last step command sent
    // The last listing sent: its step, word and prefix.
    int listedAt_ = -1;
    QString listedWord_, listedPrefix_;
    // The word every listing of this retrieval uses from now on (empty: the
    // table's), and whether a step waits to be read again.
    QString listingWord_;
    bool reparse_ = false;
    bool departing_ = false; // its datagram still waits in the queue
    bool answering_ = false; // it left; its answer is not in yet
    bool tickHeld_ = false;  // a tick came before that answer
    bool done_ = false;      // its last step ran
    bool refused_ = false;   // the filter refused a step's command
    QStringList notRead_;
    QList<QPair<QString, QString>> missed_; // control and name of each value not found
    QSet<QString> read_;                    // the controls a step of this retrieval filled
};
