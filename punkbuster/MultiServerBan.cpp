/*
 * Builds the ban command, sorts a server's printed reply into an answer, files profiles under that
 * answer and words the closing summary. Classify feeds Results::File, and Summary then works out
 * who is left as offline. Profiles are read through one source shared by the whole process; until
 * SetProfileSource has run, there are no names and each server read is empty.
 */
#include "punkbuster/MultiServerBan.h"

#include "core/Games.h"
#include "server/connection/rcon/RconProtocol.h"
#include "server/players/PunkBusterCommands.h"

namespace MultiServerBan {

QString Command(const Player& player) {
    return PunkBusterCommands::GuidBan(player.guid, player.name, player.address, player.reason);
}

Answer Classify(const QStringList& datagrams) {
    QStringList whole;
    for (const Rcon::PrintedLine& line : Rcon::PrintedLines(datagrams))
        if (!line.cut) whole << line.text;
    const QString reply = whole.join(u'\n');
    // PunkBuster's answers on lines of their own, a colour code before the
    // prefix or not: a joining player may be named as one of them.
    using PunkBusterCommands::AnswerLine;
    // Tested first, so a reply that holds both answers counts as completed.
    if (AnswerLine(reply, u"Ban Added to Ban List")) return Answer::Completed;
    if (AnswerLine(reply, u"Ban Failed")) return Answer::Failed;
    // The game's refusal, in the wording of its engine.
    switch (Rcon::RefusalIn(reply)) {
    case Rcon::Refusal::WrongPassword:
        return Answer::BadRcon;
    case Rcon::Refusal::NoPassword:
        return Answer::NoRcon;
    case Rcon::Refusal::None:
        break;
    }
    // Also the result for a reply that is not decisive yet: GuidBanOnServer goes on reading while
    // it gets this.
    return Answer::Other;
}

bool HasPunkBuster(const Server& server) {
    return Games::ByCode(server.game).antiCheat == Games::AntiCheat::PunkBuster;
}

void Results::File(Answer answer, const QString& profile) {
    switch (answer) {
    case Answer::Completed:
        completed << profile;
        return;
    case Answer::Failed:
        failed << profile;
        return;
    case Answer::BadRcon:
        badRcon << profile;
        return;
    case Answer::NoRcon:
        noRcon << profile;
        return;
    // Nothing is filed, so the profile stays only in the offline list, which MultiServerBanRun
    // fills with every profile at the start.
    case Answer::Other:
        return;
    }
}

namespace {

// A static inside the function is built on first use, so it is ready however early a caller comes.
ProfileSource& source() {
    static ProfileSource s;
    return s;
}

QString block(const QStringList& names) {
    if (names.isEmpty()) return QStringLiteral("\r\n<none>");
    QString out;
    // Each name brings its own line break in front, so A and B give "\r\n-A\r\n-B" and the block
    // can follow its heading directly.
    for (const QString& n : names)
        out += "\r\n-" + n;
    return out;
}

} // namespace

void SetProfileSource(ProfileSource s) {
    source() = std::move(s);
}

QStringList ProfileNames() {
    // Calling an empty std::function throws, hence the test before the call.
    return source().list ? source().list() : QStringList();
}

Server ReadServer(const QString& name) {
    return source().read ? source().read(name) : Server{};
}

QString Summary(const Results& r) {
    // Works on a copy, as the results are const. With A, B and C selected, A completed and B
    // failed, only C is left; removeAll also takes out a name that was selected twice.
    QStringList offline = r.offline;
    for (const QStringList* filed : {&r.completed, &r.noRcon, &r.badRcon, &r.failed, &r.skipped})
        for (const QString& n : *filed)
            offline.removeAll(n);
    const QString gap = QStringLiteral("\r\n\r\n");
    QString text = "Servers completed:" + block(r.completed) + gap +
                   "Servers failed (already banned?):" + block(r.failed) + gap +
                   "Servers failed (offline):" + block(offline) + gap +
                   "Servers failed (bad rcon):" + block(r.badRcon) + gap +
                   "Servers failed (no rcon):" + block(r.noRcon);
    if (!r.skipped.isEmpty()) text += gap + "Servers skipped (no PunkBuster):" + block(r.skipped);
    return text;
}

} // namespace MultiServerBan
