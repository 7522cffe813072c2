/*
 * Turns plain values into the decisions, texts and commands of a chat launch. No function keeps
 * state between calls, and only NewPassword gives a different result for the same input. Decide
 * picks the course, and DottedIPv4 and ChatPort check the address and port that Login joins. The
 * login and password go into both UconAddCommand and OptionFile, so one launch has to pass the
 * same pair to both. Refused reads PunkBuster's replies to the registration, and StopRecord reads
 * the client's log after it has stopped.
 */
#include "chat/ChatLaunch.h"

#include "core/modGeneral.h"
#include "platform/Cp1252.h"
#include "server/players/PunkBusterCommands.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>

namespace ChatLaunch {

namespace {

// Login and password have this shape; the prefix marks our UCON users in
// PunkBuster's list.
constexpr const char* kLoginPrefix = "codvnc";
constexpr QChar kLoginSeparator = QLatin1Char('_');
constexpr int kPasswordLength = 20;

} // namespace

// The order of the tests matters. A nonzero setting on a server without PunkBuster gives
// NoPunkBuster even when the window has no chat right. After that only exactly 1 counts as on:
// with PunkBuster running, a stored 2 ends in Stop.
Course Decide(const State& state) {
    if (!state.connected) return Course::Nothing;
    const qint64 enabled = state.enabled.value_or(0);
    const bool noAntiCheat =
        state.antiCheat == AntiCheatState::Off || state.antiCheat == AntiCheatState::Unknown;
    if (enabled != 0 && noAntiCheat) return Course::NoPunkBuster;
    if (state.chatRight && enabled == 1) return state.running ? Course::Keep : Course::Start;
    return Course::Stop;
}

std::optional<QString> DottedIPv4(const QString& text) {
    static const QRegularExpression dotted(
        QStringLiteral("^(0|[1-9][0-9]{0,2})(\\.(0|[1-9][0-9]{0,2})){3}$"));
    if (!dotted.match(text).hasMatch()) return std::nullopt;
    for (const QString& part : text.split(QLatin1Char('.')))
        if (part.toInt() > 255) return std::nullopt;
    return text;
}

std::optional<QString> OwnIPFromAnswer(const QByteArray& body) {
    return DottedIPv4(QString::fromLatin1(body.trimmed()));
}

std::optional<QString> ChatPort(const QString& stored) {
    const auto n = modGeneral::ReadNumber(stored, modGeneral::Rounding::WholeOnly);
    if (!n || *n < 1 || *n > 65535) return std::nullopt;
    // Formats the parsed number instead of returning the stored text, so the login and the option
    // file get plain digits.
    return QString::number(*n);
}

QString UnusableAddressText(bool ipUsable, const QString& storedIP, bool lookedUp, bool portUsable,
                            const QString& storedPort) {
    QStringList lines;
    if (!ipUsable) {
        // A failed lookup is reported first, whatever address is stored, because the stored one
        // was not the source.
        if (lookedUp)
            lines << QStringLiteral("IP: the web lookup gave no address.");
        else if (storedIP.isEmpty())
            lines << QStringLiteral("IP: not set.");
        else
            lines << QStringLiteral("IP: \"%1\" is not an IPv4 address.").arg(storedIP);
    }
    if (!portUsable) {
        if (storedPort.isEmpty())
            lines << QStringLiteral("Port: not set.");
        else
            lines << QStringLiteral("Port: \"%1\" is not a whole number from 1 to 65535.").arg(storedPort);
    }
    if (lines.isEmpty()) return {};
    return QStringLiteral("You don't have set up your IP and/or Port in the preferences panel!\r\n\r\n") +
           lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\nLaunching Ingame Chat cancelled.");
}

QString NoPunkBusterText() {
    return QStringLiteral(
        "Your server is not running Punkbuster. Ingame Chat needs Punkbuster running on the server!");
}

QString PortInUseText(const QString& chatPort, const QString& holderProfile) {
    return QStringLiteral("Ingame Chat was not started: chat port %1 is already used by the Ingame Chat of "
                          "profile \"%2\". Choose another chat port for this profile.")
        .arg(chatPort, holderProfile);
}

QString LookupFailedText(const LookupFailure& failure) {
    return QStringLiteral("Retrieving your IP failed. %1 might be offline!\r\n"
                          "Try again later or retrieve your IP manually using the Ingame Chat settings "
                          "window.\r\n\r\n%2: %3")
        .arg(failure.host, QString::number(failure.code), failure.reason);
}

QString UconOffText() {
    return QStringLiteral("PunkBuster could not enable UCON on the server: its file pbucon.use could not be "
                          "written. Ingame Chat stays off.");
}

QString NotStartedText(const QString& command, RconSent sent) {
    const QString name = command.section(QLatin1Char(' '), 0, 0);
    switch (sent) {
    case RconSent::Yes:
        return QStringLiteral("Ingame Chat was not started: the server did not answer %1.").arg(name);
    case RconSent::Refused:
        return QStringLiteral("Ingame Chat was not started: %1 is not allowed on this server.").arg(name);
    case RconSent::NotConnected:
    case RconSent::Failed:
        break;
    }
    return QStringLiteral("Ingame Chat was not started: %1 could not be sent.").arg(name);
}

QString ClientFailedText(const QString& why) {
    return QStringLiteral("chatlet could not be started: ") + why;
}

QString Login(const QString& ownIP, const QString& chatPort) {
    return QLatin1String(kLoginPrefix) + ownIP + kLoginSeparator + chatPort;
}

QString NewPassword() {
    static const QString alphabet =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString password;
    password.reserve(kPasswordLength);
    // The upper bound is exclusive, so with 62 characters the index runs from 0 to 61.
    for (int i = 0; i < kPasswordLength; ++i)
        password += alphabet.at(int(QRandomGenerator::system()->bounded(quint32(alphabet.size()))));
    return password;
}

QString UconAddCommand(const QString& ownIP, const QString& login, const QString& password) {
    return QStringLiteral("pb_sv_uconadd 3 %1 %2 %3").arg(ownIP, login, password);
}

QString OptionFile(const QString& serverIP, quint16 serverPort, const QString& ownIP, const QString& chatPort,
                   const QString& login, const QString& password) {
    // The single arg call fills all places in one pass, so a "%1" inside a value stays as it is.
    return QStringLiteral("server=%1:%2\r\nmyaddr=%3:%4\r\nlogin=%5\r\npassword=%6")
        .arg(serverIP, QString::number(serverPort), ownIP, chatPort, login, password);
}

bool Refused(const QString& replies) {
    // PunkBuster's own lines, with its prefix or without: a player named as
    // the refusal or the file refuses nothing.
    using PunkBusterCommands::AnswerLine;
    using PunkBusterCommands::Prefix;
    const QString refusal = QLatin1String(RefusalText);
    const QString file = QLatin1String(UconFileName);
    // Three forms count: the refusal alone, the refusal followed by " of pbucon.use", and the file
    // name alone.
    return AnswerLine(replies, refusal, Prefix::Optional) ||
           AnswerLine(replies, refusal + QStringLiteral(" of ") + file, Prefix::Optional) ||
           AnswerLine(replies, file, Prefix::Optional);
}

std::optional<QString> StopRecord(const QByteArray& log) {
    // Spares decoding a log that holds neither marker. Passing proves little, as the marker may
    // stand in a line without a time stamp.
    if (!log.contains("ERROR:") && !log.contains("EXIT:")) return std::nullopt;
    // chatlet begins each record with its time: "[MM.DD.YYYY hh:mm:ss] ".
    static const QRegularExpression stamp(
        QStringLiteral("^\\[[0-9]{2}\\.[0-9]{2}\\.[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}\\] "));
    std::optional<QString> found;
    QString record;
    bool inExit = false; // the lines after an EXIT: record's first belong to it
    // Closes an open EXIT: record and makes it the latest find; with none open, found stays
    // unchanged.
    const auto keep = [&] {
        if (!record.isEmpty()) found = record;
        record.clear();
        inExit = false;
    };
    for (QByteArray line : log.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        const QString text = Cp1252::decode(line);
        const QRegularExpressionMatch match = stamp.match(text);
        if (!match.hasMatch()) {
            // Lines without a stamp extend an EXIT: record, but are dropped after an ERROR: or any
            // other record.
            if (inExit) record += QLatin1Char('\n') + text;
            continue;
        }
        // Must run before the new record is looked at: an EXIT: followed by an ERROR: is stored
        // first and then replaced, so the later one wins.
        keep();
        const QString body = text.mid(match.capturedLength());
        if (body.startsWith(QLatin1String("ERROR:"))) {
            found = body.trimmed();
        } else if (body.startsWith(QLatin1String("EXIT:"))) {
            record = body;
            inExit = true;
        }
    }
    // An EXIT: record at the end of the log has no following stamp to close it.
    keep();
    // Removes the line breaks that blank lines at the end of an EXIT: record added.
    if (found) *found = found->trimmed();
    return found;
}

} // namespace ChatLaunch
