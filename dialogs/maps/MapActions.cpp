#include "dialogs/maps/MapActions.h"

#include "core/Games.h"
#include "server/connection/model/ServerConnection.h"

namespace MapDialogs {

namespace {

// The commands from the i-th on as the console names what did not go: one
// line, as they would be typed.
QString fromOn(const QStringList& commands, qsizetype i) {
    return commands.mid(i).join(QStringLiteral("; "));
}

// A question that only reads, on the window's question channel: asked
// again when the server stays silent, its answer as printed (the readers
// drop the "^7" a value ends with).
RconRequest reading(RconRequest r) {
    r.query = true;
    r.colours = RconRequest::Colours::Kept;
    return r;
}

} // namespace

// ---- The opening's questions ------------------------------------------------------

MapLoad::MapLoad(ServerConnection& connection, QObject* owner, const Parameters& parameters)
    : RconAction(connection, owner), parameters_(parameters) {
    SetQuiet(true);
    if (parameters_.stateListing) {
        Steps<MapLoad>({&MapLoad::askState, &MapLoad::readState});
        return;
    }
    if (!parameters_.listingCommand) {
        Steps<MapLoad>({&MapLoad::askMap, &MapLoad::readMap, &MapLoad::askGametype, &MapLoad::readGametype});
        return;
    }
    Steps<MapLoad>({&MapLoad::askMap, &MapLoad::readMap, &MapLoad::askGametype, &MapLoad::readGametype,
                    &MapLoad::askFiles, &MapLoad::readFiles});
}

// One listing tells the current map and gametype and the game's own state.
void MapLoad::askState() {
    Ask(reading(Request(QLatin1String(Games::ByCode(QLatin1String(parameters_.gameCode)).listCommand))));
}

void MapLoad::readState() {
    answers_.state = Reply().text;
    Next();
}

void MapLoad::askMap() {
    Ask(reading(Request(QStringLiteral("mapname"))));
}

void MapLoad::readMap() {
    answers_.map = Reply().datagrams;
    Next();
}

void MapLoad::askGametype() {
    RconRequest r = reading(Request(QStringLiteral("g_gametype")));
    // Asked as the connect asks it: an Admin Control window's server
    // answers whatever the file allows.
    r.bareQueriesPass = true;
    Ask(r);
}

void MapLoad::readGametype() {
    answers_.gametype = Reply().datagrams;
    Next();
}

// The server's map files, kept as they came.
void MapLoad::askFiles() {
    Ask(reading(Request(QLatin1String(parameters_.listingCommand))));
}

void MapLoad::readFiles() {
    answers_.files = Reply().text;
    Next();
}

// ---- A map change -------------------------------------------------------------------

MapChange::MapChange(ServerConnection& connection, QObject* owner, Setup gametype, Setup map)
    : AnnouncedCommand(connection, owner, gametype.command.isEmpty() ? map : gametype), map_(std::move(map)) {
    if (gametype.command.isEmpty()) return;
    Names(fromOn({gametype.command, map_.command}, 0));
    Steps<MapChange>({&MapChange::judge, &MapChange::announce, &MapChange::wait, &MapChange::sendGametype,
                      &MapChange::toMap, &MapChange::judge, &MapChange::announce, &MapChange::wait,
                      &MapChange::send});
}

void MapChange::sendGametype() {
    RconRequest command = commandRequest();
    ThenNames(command, map_.command);
    Ask(command);
}

// The map a second after the gametype's command has been dealt with.
void MapChange::toMap() {
    SetSetup(map_);
    Wait(1);
}

// ---- One question -------------------------------------------------------------------

MapQuestion::MapQuestion(ServerConnection& connection, QObject* owner, const QString& command)
    : RconAction(connection, owner), command_(command) {
    SetQuiet(true);
    Steps<MapQuestion>({&MapQuestion::ask});
}

void MapQuestion::ask() {
    Ask(reading(Request(command_)));
}

// ---- Start Playlist ---------------------------------------------------------------

PlaylistPlay::PlaylistPlay(ServerConnection& connection, QObject* owner, const QString& number)
    : RconAction(connection, owner), number_(number) {
    Names(fromOn({QStringLiteral("playlist ") + number_, QStringLiteral("map_rotate")}, 0));
    Steps<PlaylistPlay>({&PlaylistPlay::switchPlaylist, &PlaylistPlay::pause, &PlaylistPlay::rotate,
                         &PlaylistPlay::settle, &PlaylistPlay::readPlaylist});
}

void PlaylistPlay::switchPlaylist() {
    RconRequest r = Request(QStringLiteral("playlist ") + number_);
    r.console = true;
    ThenNames(r, QStringLiteral("map_rotate"));
    Ask(r);
}

void PlaylistPlay::pause() {
    Wait(1);
}

void PlaylistPlay::rotate() {
    RconRequest r = Request(QStringLiteral("map_rotate"));
    r.console = true;
    // What is left only reads.
    ThenNames(r, {});
    Ask(r);
}

// The server has loaded the next map of the playlist before it reports it.
void PlaylistPlay::settle() {
    Wait(4);
}

void PlaylistPlay::readPlaylist() {
    Ask(reading(Request(QStringLiteral("playlist"))));
}

// ---- A playlist double-clicked ------------------------------------------------------

PlaylistSwitch::PlaylistSwitch(ServerConnection& connection, QObject* owner, const QString& number)
    : RconAction(connection, owner), number_(number) {
    Names(fromOn({QStringLiteral("playlist ") + number_, QStringLiteral("map_rotate")}, 0));
    Steps<PlaylistSwitch>(
        {&PlaylistSwitch::switchPlaylist, &PlaylistSwitch::rotate, &PlaylistSwitch::judgeAnswers});
}

void PlaylistSwitch::switchPlaylist() {
    RconRequest r = Request(QStringLiteral("playlist ") + number_);
    r.colours = RconRequest::Colours::Kept;
    ThenNames(r, QStringLiteral("map_rotate"));
    Ask(r);
}

void PlaylistSwitch::rotate() {
    switched_ = Reply().text;
    RconRequest r = Request(QStringLiteral("map_rotate"));
    r.colours = RconRequest::Colours::Kept;
    ThenNames(r, {});
    Ask(r);
}

void PlaylistSwitch::judgeAnswers() {
    const QString answers = switched_ + Reply().text;
    taken_ = !answers.isEmpty() && answers != QLatin1String("\r\n");
    Next();
}

// ---- Apply ---------------------------------------------------------------------------

ExclusionsApply::ExclusionsApply(ServerConnection& connection, QObject* owner, const QStringList& commands,
                                 std::optional<Prompt::Request> question)
    : RconAction(connection, owner), commands_(commands), question_(std::move(question)) {
    Q_ASSERT(!commands_.isEmpty());
    Names(fromOn(commands_, 0));
    // The three variables: playlist_excludeMap, playlist_excludeGametype
    // and playlist_excludeGametypeMap.
    Steps<ExclusionsApply>({&ExclusionsApply::confirm, &ExclusionsApply::decide, &ExclusionsApply::sendNext,
                            &ExclusionsApply::pause, &ExclusionsApply::loop});
}

void ExclusionsApply::confirm() {
    if (!question_) return Next(&ExclusionsApply::sendNext);
    AskAdmin(*question_);
}

void ExclusionsApply::decide() {
    if (Answer().answer != Prompt::Answer::Yes) return Finish(Ending::Declined);
    Next();
}

void ExclusionsApply::sendNext() {
    RconRequest r = Request(commands_[sent_]);
    r.console = true;
    ++sent_;
    ThenNames(r, fromOn(commands_, sent_));
    Ask(r);
}

void ExclusionsApply::pause() {
    Wait(1);
}

// Each command in turn, from the send on.
void ExclusionsApply::loop() {
    if (sent_ < commands_.size()) return Next(&ExclusionsApply::sendNext);
    Next();
}

} // namespace MapDialogs
