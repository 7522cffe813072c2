#pragma once
// What a map dialog does with its server, each as one action whose steps
// read in order: the questions at its opening, a map change after its
// gametype's, one question (the rotation), and the Black Ops playlist play,
// double-click switch and exclusions. Each belongs to the dialog (its
// owner): closing the dialog ends it at once, and what it had still to send
// is named once in the window's console. The dialog shows what an action
// read once it has ended.
#include "dialogs/maps/MapDialogParameters.h"
#include "platform/Prompt.h"
#include "server/connection/jobs/AnnouncedCommand.h"

#include <QStringList>

#include <optional>

namespace MapDialogs {

// The opening's questions, one at a time on the window's question channel,
// never in the console: the game's state listing, or the current map, its
// gametype and (where the game lists them) the server's map files. They
// only read: cut off, the load ends without a word.
class MapLoad : public RconAction {
    Q_OBJECT
public:
    struct Answers {
        std::optional<QString> state;             // the state listing (games that read one)
        std::optional<QStringList> map, gametype; // their datagrams, as they came
        std::optional<QString> files;
    };
    MapLoad(ServerConnection& connection, QObject* owner, const Parameters& parameters);
    // What came, as it came; nothing for a question that was not asked or
    // did not go out.
    const Answers& Read() const { return answers_; }

private:
    void askState();
    void readState();
    void askMap();
    void readMap();
    void askGametype();
    void readGametype();
    void askFiles();
    void readFiles();

    const Parameters& parameters_;
    Answers answers_;
};

// A map change: with a gametype, first the gametype's change as a change
// the players hear of, then, a second after its command was answered, the
// map's the same way. Until the gametype's command has left the console
// names both, then the map's alone.
class MapChange : public AnnouncedCommand {
    Q_OBJECT
public:
    // A gametype without a command: the map's change alone.
    MapChange(ServerConnection& connection, QObject* owner, Setup gametype, Setup map);

private:
    void sendGametype();
    void toMap();

    Setup map_;
};

// One question of the dialog that only reads (the map rotation); the
// reply is the ending's.
class MapQuestion : public RconAction {
    Q_OBJECT
public:
    MapQuestion(ServerConnection& connection, QObject* owner, const QString& command);

private:
    void ask();

    QString command_;
};

// Start Playlist: the playlist and, a second after its answer, the next
// map, as the console sends them; four seconds after that the server's
// playlist, read quietly (the ending's reply).
class PlaylistPlay : public RconAction {
    Q_OBJECT
public:
    PlaylistPlay(ServerConnection& connection, QObject* owner, const QString& number);

private:
    void switchPlaylist();
    void pause();
    void rotate();
    void settle();
    void readPlaylist();

    QString number_;
};

// A playlist double-clicked: the playlist and, once it is answered, the
// next map, both quietly, as their answers tell whether the server took the
// switch.
class PlaylistSwitch : public RconAction {
    Q_OBJECT
public:
    PlaylistSwitch(ServerConnection& connection, QObject* owner, const QString& number);
    // The server answered anything but a bare line end to the two.
    bool Taken() const { return taken_; }

private:
    void switchPlaylist();
    void rotate();
    void judgeAnswers();

    QString number_;
    QString switched_;
    bool taken_ = false;
};

// Apply: when a question is given (the server's exclusions were not read),
// the admin's Yes first; then the three exclusion variables as the console
// sends them, one a second after the answer of the one before, the action
// ending a second after the last.
class ExclusionsApply : public RconAction {
    Q_OBJECT
public:
    ExclusionsApply(ServerConnection& connection, QObject* owner, const QStringList& commands,
                    std::optional<Prompt::Request> question);

private:
    void confirm();
    void decide();
    void sendNext();
    void pause();
    void loop();

    QStringList commands_;
    std::optional<Prompt::Request> question_;
    qsizetype sent_ = 0; // the commands asked so far
};

} // namespace MapDialogs
