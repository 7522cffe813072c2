/*
 * Builds the games' remote-console datagrams and turns the raw replies into text, without touching
 * a socket or keeping any state. A command goes out through BuildDatagram in the form FormForGame
 * picks. A reply comes back through one of the Clean functions, which strip the print headers from
 * the raw bytes first, then decode Windows-1252, then set the line ends. RefusalIn and
 * VariableValue read meaning out of reply text.
 */
#include "server/RconProtocol.h"

#include "core/Games.h"
#include "platform/Cp1252.h"

namespace Rcon {

namespace {
// The lengths count the bytes: four FF and the six of "print" LF make 10, the 0x01 makes 11.
const QByteArray kPlainHeader("\xFF\xFF\xFF\xFFprint\n", 10);
const QByteArray kFlaggedHeader("\xFF\xFF\xFF\xFF\x01print\n", 11);

QByteArray removeAll(QByteArray data, const QByteArray& what) {
    return data.replace(what, QByteArray());
}
struct RefusalText {
    const char* text;
    Refusal kind;
};

const RefusalText kRefusals[] = {
    {"Bad rconpassword.", Refusal::WrongPassword},
    {"Invalid password.", Refusal::WrongPassword},
    {"Bad rcon", Refusal::WrongPassword},
    {"No rconpassword set on the server.", Refusal::NoPassword},
    {"No rconpassword set on server or password is shorter than 8 characters.", Refusal::NoPassword},
    {"The server must set 'rcon_password' for clients to use 'rcon'.", Refusal::NoPassword},
};

} // namespace

// A line has to equal a wording in full once trimmed, so "Bad rcon" does not match a longer line
// that merely begins with it. The first line that matches decides.
Refusal RefusalIn(const QString& reply) {
    for (const QStringView line : QStringView(reply).split(QLatin1Char('\n'))) {
        const QStringView text = line.trimmed();
        if (text.isEmpty()) continue;
        for (const RefusalText& r : kRefusals)
            if (text == QLatin1String(r.text)) return r.kind;
    }
    return Refusal::None;
}

// Splitting "g_gametype" is:"war" at the quotes gives an empty piece, g_gametype, is: and war, so
// the value is piece 3. Three quotes make the four pieces needed.
std::optional<QString> VariableValue(const QString& reply) {
    const QStringList pieces = reply.split(QLatin1Char('"'));
    if (pieces.size() < 4) return std::nullopt;
    return pieces[3];
}

Form FormForGame(const QString& gameCode) {
    return Games::ByCode(gameCode).ownRconForm ? Form::Cod7 : Form::Rcon;
}

QByteArray BuildDatagram(const QString& password, const QString& command, Form form) {
    QByteArray d("\xFF\xFF\xFF\xFF", 4);
    // The zero byte is appended as a character; as a string literal it would end the text at once
    // and add nothing.
    if (form == Form::Cod7)
        d.append('\0');
    else
        d.append("rcon ");
    d.append(Cp1252::encode(password));
    d.append(' ');
    d.append(Cp1252::encode(command));
    return d;
}

QByteArray RemovePrintHeaders(const QByteArray& datagram, bool withFlagged) {
    QByteArray d = datagram;
    if (withFlagged) d = removeAll(d, kFlaggedHeader);
    return removeAll(d, kPlainHeader);
}

QString RemoveColourCodes(QString text, int highest) {
    // The codes go in ascending order, so a removal can leave a lower code behind: "^^10" loses
    // "^1" and stays as "^0", whose turn is over.
    for (int i = 0; i <= highest; ++i)
        text.remove(QStringLiteral("^%1").arg(i));
    return text;
}

QString ToCrLf(const QString& text) {
    QString out = text;
    return out.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

QString CommandEcho(const QString& command, const QTime& at) {
    const QString dashes(22, QLatin1Char('-'));
    // All three values go in with one arg call, so a command that itself contains %1 or %2 is
    // echoed as typed.
    return QStringLiteral("\r\n%1\r\n[%2] %3\r\n%1\r\n")
        .arg(dashes, at.toString(QStringLiteral("HH:mm:ss")), command);
}

ConsoleReply CleanConsoleReply(const QByteArray& datagram, bool stripColours) {
    QString text = Cp1252::decode(RemovePrintHeaders(datagram, true));
    if (stripColours) text = RemoveColourCodes(text);
    text = ToCrLf(text);
    // A second pass also takes the codes the first pass's removals produced.
    return {text, RemoveColourCodes(text)};
}

QString CleanPlayerlistReply(const QByteArray& datagram) {
    return ToCrLf(Cp1252::decode(RemovePrintHeaders(datagram, true)));
}

QString CleanLoggerReply(const QByteArray& datagram) {
    return ToCrLf(Cp1252::decode(RemovePrintHeaders(datagram, false)));
}

QString CleanIncidentalReply(const QByteArray& datagram) {
    return RemoveColourCodes(ToCrLf(Cp1252::decode(RemovePrintHeaders(datagram, false))), 9);
}

} // namespace Rcon
