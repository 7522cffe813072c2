/*
 * Builds the commands and messages of the map dialogs and turns the server's replies back into
 * values, with no widget or connection involved. The command builders join what they are given, so
 * a typed gametype has to pass IsGametypeCode() first, while ManualRotationCommand() checks its
 * own text. Replies go through ReadVariable(), which keeps the cut flag, or VariableReply(), which
 * accepts whole values only. The one shared state is the list of registered dialogs, which has to
 * be filled before MapDialogOf() can find a game.
 */
#include "dialogs/maps/MapCommands.h"

#include "core/Games.h"
#include "platform/App.h"
#include "server/connection/rcon/RconProtocol.h"
#include "server/connection/replies/ServerStatus.h"

#include <QRegularExpression>

namespace MapDialogs {

QString MapCommand(const QString& map, bool devMap) {
    return (devMap ? QStringLiteral("devmap ") : QStringLiteral("map ")) + map;
}

QString MapAnnouncement(const QString& what) {
    return QStringLiteral("map changed to ") + what;
}

QString Announcement(const Parameters& p, const StockMapRow& row) {
    return MapAnnouncement(QString::fromLatin1(p.announceInfo ? row.info : row.map));
}

QString GametypeCommand(const QString& code) {
    return QStringLiteral("g_gametype ") + code;
}

QString GametypeAnnouncement(const QString& code) {
    // Only the message is in capitals: "sd" is announced as "SD", while GametypeCommand() sends it
    // as typed.
    return QStringLiteral("gametype changed to ") + code.toUpper();
}

bool IsGametypeCode(const QString& code) {
    if (code.isEmpty()) return false;
    for (QChar c : code) {
        const char16_t u = c.unicode();
        // Plain ASCII ranges, as QChar's own letter test would also let accented and other Unicode
        // letters through. "sd_2" passes, "sd 2" does not.
        const bool ok =
            (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
        if (!ok) return false;
    }
    return true;
}

QString InvalidGametypeText(const QString& text) {
    return text + QStringLiteral(" is not a valid gametype.");
}

QString PictureKey(const Parameters& p, const QString& map) {
    return map + QLatin1String(Games::ByCode(QLatin1String(p.gameCode)).mapPictureSuffix);
}

QString CustomPicturePath(const Parameters& p, const QString& map) {
    return CustomPicturePath(QLatin1String(p.gameCode), map);
}

QString CustomPicturePath(const QString& gameCode, const QString& map) {
    const char* folder = Games::ByCode(gameCode).mapPictureFolder;
    if (!folder || !*folder || !ServerStatus::IsPlainMapName(map)) return {};
    return App::File(QStringLiteral("MapsCustom/") + QLatin1String(folder) + QLatin1Char('/') + map +
                     QStringLiteral(".jpg"));
}

// The result points at the row in the table itself, so it must not be used once that table is
// gone.
const StockMapRow* FindStockMap(const Parameters& p, const QString& map) {
    for (const StockMapRow& row : p.stockMaps)
        if (map == QLatin1String(row.map)) return &row;
    return nullptr;
}

QStringList StockMapNames(const Parameters& p) {
    QStringList names;
    for (const StockMapRow& row : p.stockMaps)
        names << QString::fromLatin1(row.map);
    return names;
}

namespace {
QList<const Parameters*>& registered() {
    // Built at the first call, so the list exists however early a dialog registers.
    static QList<const Parameters*> dialogs;
    return dialogs;
}
} // namespace

void RegisterMapDialog(const Parameters& p) {
    // Compared by address, so registering the same object again changes nothing. Only the pointer
    // is kept: the parameters must live as long as the list is searched.
    if (!registered().contains(&p)) registered() << &p;
}

const Parameters* MapDialogOf(const QString& gameCode) {
    // Searched in the order of registration: of two dialogs with the same code, the first is
    // found.
    for (const Parameters* p : registered())
        if (gameCode == QLatin1String(p->gameCode)) return p;
    return nullptr;
}

QString InvalidMapText(const QString& map) {
    return map + QStringLiteral(" is not a valid map name.");
}

QString CustomMapsFile(const QString& profileFolder) {
    // Without this test an empty folder would give "/CustomMaps.txt", a path at the root of the
    // file system.
    return profileFolder.isEmpty() ? QString() : profileFolder + QStringLiteral("/CustomMaps.txt");
}

QString NoCustomMapText() {
    return QStringLiteral("Enter a custom mapname to load!");
}

QString CustomMapsNotSavedText() {
    return QStringLiteral("The custom map list could not be saved.");
}

QStringList ListedMaps(const QString& listing, const QString& suffix) {
    QStringList maps;
    // Every line ends with an empty suffix, so without this each line that passes as a plain map
    // name would be listed as a map.
    if (suffix.isEmpty()) return maps;
    for (QStringView line : Rcon::AllLines(listing)) {
        line = line.trimmed();
        if (!line.endsWith(suffix, Qt::CaseInsensitive)) continue;
        // The suffix is cut off by length, so its case does not matter: with ".ff", a line "
        // mp_crash.FF " is trimmed and leaves "mp_crash". Names listed twice are kept twice.
        const QString name = line.chopped(suffix.size()).toString();
        if (ServerStatus::IsPlainMapName(name)) maps << name;
    }
    return maps;
}

std::optional<VariableRead> ReadVariable(const QStringList& datagrams, const QString& variable) {
    const auto answer = Rcon::AnswerTo(datagrams, variable);
    // No answer is told apart from an answer with an empty value, which still gives a
    // VariableRead.
    if (!answer) return std::nullopt;
    return VariableRead{answer->value, answer->cut};
}

std::optional<QString> VariableReply(const QStringList& datagrams, const QString& variable) {
    const auto read = ReadVariable(datagrams, variable);
    // A caller cannot tell a cut value from a missing answer here; one that has to show the
    // difference uses ReadVariable().
    if (!read || read->cut) return std::nullopt;
    return read->value;
}

QString CutValueMark() {
    return QStringLiteral("\u2026 (the server cut this value)");
}

QString RotationCutText() {
    return QStringLiteral(
        "The server cut its map rotation when it printed it (its print buffer holds about 1,000 "
        "characters): the box shows only its beginning, marked as cut.");
}

QString CutRotationNotSentText() {
    return QStringLiteral(
        "The rotation in the box is the one the server cut when it printed it. Sent back, it would cut "
        "the server's rotation, so nothing was sent. Build the rotation with Set Rotation, or type it "
        "whole without the mark.");
}

std::optional<QString> RotationCode(const Parameters& p, const QString& name) {
    for (const RotationGametype& g : p.rotationGametypes)
        if (name == QLatin1String(g.name)) return QString::fromLatin1(g.code);
    return std::nullopt;
}

QString RotationEntry(const QString& code, const QString& map) {
    return QStringLiteral("gametype ") + code + QStringLiteral(" map ") + map;
}

// The entries "gametype sd map a" and "gametype dm map b" become "gametype sd map a gametype dm
// map b ", with the blank at the end. No entries give an empty text, which RotationCommand() turns
// into an empty quoted value.
QString RotationString(const QStringList& entries) {
    QString rotation;
    for (const QString& entry : entries)
        rotation += entry + QLatin1Char(' ');
    return rotation;
}

QString RotationCommand(const QString& rotation) {
    return QStringLiteral("sv_maprotation \"") + rotation + QLatin1Char('"');
}

std::optional<QString> ManualRotationCommand(const QString& text) {
    if (text.contains(QLatin1Char('"'))) return std::nullopt;
    // A plain text box writes LF; pasted text may bring CR LF, CR or the
    // Unicode line and paragraph separators.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|[\n\r\u2028\u2029]"));
    QString oneLine = text;
    // The pattern tries CR LF before the single characters, so the pair becomes one blank and not
    // two. An empty line between two entries, being two breaks, leaves two blanks.
    oneLine.replace(lineBreak, QStringLiteral(" "));
    return RotationCommand(oneLine);
}

QString ManualRotationRefusedText() {
    return QStringLiteral("A map rotation cannot contain a double quote.");
}

QString NoRotationReplyText() {
    return QStringLiteral("The server did not answer with its map rotation.");
}

RotationEnables RotationButtons(int entries, bool entrySelected, bool busy) {
    // The empty braces take the defaults of RotationEnables, so all three buttons are off while
    // busy.
    if (busy) return {};
    // Three entries with none selected allow setRotation and clear but not remove; with no entries
    // a selection makes no difference.
    return {.setRotation = entries > 0, .clear = entries > 0, .remove = entries > 0 && entrySelected};
}

} // namespace MapDialogs
