#include "dialogs/engine/ValueRetrieval.h"

#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/BoundedText.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

using namespace ServerVariables;

ValueRetrieval::ValueRetrieval(ServerConnection& connection, QObject* owner, const Descriptor& descriptor,
                               const QString& game, QTimer& timer, Fields& fields)
    : DialogAction(connection, owner), descriptor_(descriptor), timer_(timer), fields_(fields), game_(game) {
    Steps<ValueRetrieval>({&ValueRetrieval::step});
    // It only reads: what it did not read the dialog says.
    SetQuiet(true);
    timer_.setInterval(descriptor.interval);
    timer_.setSingleShot(true);
    connect(this, &RconAction::ended, this, [this] { timer_.stop(); });
}

void ValueRetrieval::step() {
    if (!begun_) return begin();
    next();
}

void ValueRetrieval::begin() {
    begun_ = true;
    step_ = 0;
    const StepPlan start = PlanStep(descriptor_, 0, game_);
    if (start.send)
        sendStep(start);
    else
        timer_.start();
}

void ValueRetrieval::Tick() {
    if (!Running() || !begun_) return;
    // The step reads what the one before asked: a late answer holds the
    // tick until it is in.
    if (answering_) {
        tickHeld_ = true;
        return;
    }
    if (reparse_) {
        reparseStep();
        return;
    }
    Again();
}

void ValueRetrieval::next() {
    QPointer<ValueRetrieval> self(this);
    ++step_;
    emit stepped(step_);
    if (!self || !Running()) return;
    const StepPlan plan = PlanStep(descriptor_, step_, game_);
    if (plan.send) {
        sendStep(plan);
        if (!self || !Running()) return;
    }
    if (plan.parse && listAgainAfterSilentDump(step_, parseStep(step_))) return;
    if (step_ >= StepCount(descriptor_)) {
        end();
        return;
    }
    // A step that sent is ticked on from its datagram's departure.
    if (!plan.send) timer_.start();
}

bool ValueRetrieval::listAgainAfterSilentDump(int step, int read) {
    if (read > 0 || listedAt_ != step - 1 || !listingWord_.isEmpty() ||
        listedWord_.compare(QLatin1String("cvardump"), Qt::CaseInsensitive) != 0)
        return false;
    // Only a step that reads the listing's names asks for it again.
    const bool readsListing =
        std::any_of(descriptor_.retrieval.begin(), descriptor_.retrieval.end(),
                    [step](const Retrieval& r) { return r.step == step && r.source == Source::Listing; });
    if (!readsListing) return false;
    listingWord_ = QStringLiteral("cvarlist");
    reparse_ = true;
    // Whatever the dump printed late stays in the buffer beside the list.
    StepPlan again;
    again.send = true;
    again.listingWord = listingWord_;
    again.prefix = listedPrefix_;
    again.command = listingWord_ + QLatin1Char(' ') + listedPrefix_;
    sendStep(again);
    return true;
}

void ValueRetrieval::reparseStep() {
    reparse_ = false;
    // What the silent dump's parse missed is counted anew.
    QList<QPair<QString, QString>> kept;
    for (const auto& miss : std::as_const(missed_)) {
        const bool ofStep =
            std::any_of(descriptor_.retrieval.begin(), descriptor_.retrieval.end(), [&](const Retrieval& r) {
                return r.step == step_ && miss.first == Latin(r.control);
            });
        if (!ofStep) kept.append(miss);
    }
    missed_ = kept;
    parseStep(step_);
    if (step_ >= StepCount(descriptor_)) {
        end();
        return;
    }
    timer_.start();
}

void ValueRetrieval::sendStep(const StepPlan& given) {
    StepPlan plan = given;
    if (!plan.listingWord.isEmpty()) {
        // A retrieval that fell back from a silent dump lists on with its word.
        if (!listingWord_.isEmpty()) {
            plan.listingWord = listingWord_;
            plan.command = listingWord_ + QLatin1Char(' ') + plan.prefix;
        }
        listedAt_ = step_;
        listedWord_ = plan.listingWord;
        listedPrefix_ = plan.prefix;
    }
    if (plan.clearBuffer) {
        replies_.clear();
        datagrams_.clear();
        datagramChars_ = 0;
    }
    // Asked quietly, in the refreshes' lane (the admin's own commands go
    // first), once more when the server stays silent, with the colour
    // codes as printed: a text box shows and sends them back.
    RconRequest r;
    r.command = plan.command;
    r.query = true;
    r.tries = StepTries;
    r.lane = RconLane::Refresh;
    r.colours = RconRequest::Colours::Kept;
    r.owner = this;
    r.conversation = Conversation();
    const quint64 serial = ++stepSerial_;
    departing_ = true;
    answering_ = false;
    AskedRequest* asked = Connection().Ask(r);
    connect(asked, &AskedRequest::left, this, [this, serial] { stepLeft(serial); });
    connect(asked, &AskedRequest::ended, this,
            [this, serial](const RconReply& reply) { stepAnswered(serial, reply); });
}

void ValueRetrieval::stepLeft(quint64 serial) {
    if (!Running() || serial != stepSerial_ || !departing_) return;
    departing_ = false;
    answering_ = true;
    // The next step comes one interval after the departure, however long
    // the datagram waited behind other traffic, or once the answer is in
    // when that takes longer.
    timer_.start();
}

void ValueRetrieval::stepAnswered(quint64 serial, const RconReply& reply) {
    // Only the question of the step in progress is the steps' (the one
    // before it has ended before a step asks).
    if (!Running() || serial != stepSerial_) return;
    if (reply.answered) takeReply(reply);
    // A question that never left ends the retrieval. The Admin Control
    // filter has told the admin of a refusal, as for a console command:
    // that box is the retrieval's only one, as the steps after it would
    // each meet the filter again.
    if (reply.sent != RconSent::Yes) {
        if (departing_ || answering_) {
            departing_ = answering_ = false;
            fail(reply.sent == RconSent::Refused);
        }
        return;
    }
    // An answer, or the server's silence: the step that reads it may come.
    answering_ = false;
    if (std::exchange(tickHeld_, false)) Tick();
}

void ValueRetrieval::Take(const QString& text) {
    RconReply reply;
    reply.text = text;
    reply.datagrams = QStringList{text};
    takeReply(reply);
}

void ValueRetrieval::takeReply(const RconReply& reply) {
    BoundedText::Append(replies_, reply.text);
    // Bounded as the joined answers are: the oldest go first.
    for (const QString& datagram : reply.datagrams)
        BoundedText::Append(datagrams_, datagramChars_, datagram);
    // A line the reply left open (its last datagram lost, or a short one
    // without its line end) ends with the reply: the next answer's first
    // print is no part of it.
    if (!datagrams_.isEmpty() && !datagrams_.last().endsWith(u'\n') && !datagrams_.last().endsWith(u'\r'))
        BoundedText::Append(datagrams_, datagramChars_, QStringLiteral("\r\n"));
}

int ValueRetrieval::parseStep(int step) {
    int read = 0;
    for (const Retrieval& row : descriptor_.retrieval) {
        if (row.step != step) continue;
        const QString name = RetrievalName(row, game_);
        auto ok = [&](const QString& v) { return fields_.Accepts(row, v); };
        std::optional<QString> value = row.source == Source::Listing ? ParseListReply(datagrams_, name, ok)
                                                                     : ParseQueryReply(datagrams_, name);
        if (value && !ok(*value)) value.reset();
        const QString control = Latin(row.control);
        if (value) {
            fields_.Assign(row, *value);
            read_.insert(control);
            ++read;
        } else if (fields_.Offered(control)) {
            missed_.append({control, name});
        }
    }
    tallyNotRead();
    return read;
}

void ValueRetrieval::tallyNotRead() {
    // A control read at another step too (a listing and a query) is missed
    // only when no step read it.
    notRead_.clear();
    for (const auto& [control, name] : std::as_const(missed_))
        if (!read_.contains(control) && !notRead_.contains(name)) notRead_.append(name);
}

QStringList ValueRetrieval::NotRead() const {
    if (done_) return notRead_;
    // Stopped early: what the steps to come would have read is unread too.
    QStringList notRead = notRead_;
    for (const Retrieval& row : descriptor_.retrieval) {
        if (row.step <= step_) continue;
        const QString control = Latin(row.control);
        const QString name = RetrievalName(row, game_);
        if (fields_.Offered(control) && !read_.contains(control) && !notRead.contains(name))
            notRead.append(name);
    }
    return notRead;
}

void ValueRetrieval::fail(bool refused) {
    if (!Running()) return;
    refused_ = refused;
    Finish(refused ? Ending::Refused : Ending::NotSent);
}

void ValueRetrieval::end() {
    done_ = true;
    Finish(Ending::Sent);
}
