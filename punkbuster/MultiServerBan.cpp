#include "punkbuster/MultiServerBan.h"

#include "punkbuster/PunkBusterCommands.h"
#include "server/RconProtocol.h"

namespace MultiServerBan {

QByteArray Datagram(const QString& password, const QString& guid, const QString& name, const QString& address,
                    const QString& reason) {
    return Rcon::BuildDatagram(password, PunkBusterCommands::GuidBan(guid, name, address, reason),
                               Rcon::Form::Rcon);
}

Answer Classify(const QByteArray& datagram) {
    struct Row {
        const char* text;
        Answer answer;
    };
    static const Row kRows[] = {
        {.text = "Ban Added to Ban List", .answer = Answer::Completed},
        {.text = "Ban Failed", .answer = Answer::Failed},
        {.text = "Invalid password.", .answer = Answer::BadRcon},
        {.text = "The server must set 'rcon_password' for clients to use 'rcon'.", .answer = Answer::NoRcon},
    };
    for (const Row& r : kRows)
        if (datagram.contains(r.text)) return r.answer;
    return Answer::Other;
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
    case Answer::Other:
        return;
    }
}

namespace {

ProfileSource& source() {
    static ProfileSource s;
    return s;
}

QString block(const QStringList& names) {
    if (names.isEmpty()) return QStringLiteral("\r\n<none>");
    QString out;
    for (const QString& n : names)
        out += "\r\n-" + n;
    return out;
}

} // namespace

void SetProfileSource(ProfileSource s) {
    source() = std::move(s);
}

QStringList ProfileNames() {
    return source().list ? source().list() : QStringList();
}

Server ReadServer(const QString& name) {
    return source().read ? source().read(name) : Server{};
}

QString Summary(const Results& r) {
    QStringList offline = r.offline;
    for (const QStringList* filed : {&r.completed, &r.noRcon, &r.badRcon, &r.failed})
        for (const QString& n : *filed)
            offline.removeAll(n);
    const QString gap = QStringLiteral("\r\n\r\n");
    return "Servers completed:" + block(r.completed) + gap +
           "Servers failed (already banned?):" + block(r.failed) + gap +
           "Servers failed (offline):" + block(offline) + gap +
           "Servers failed (bad rcon):" + block(r.badRcon) + gap +
           "Servers failed (no rcon):" + block(r.noRcon);
}

} // namespace MultiServerBan
