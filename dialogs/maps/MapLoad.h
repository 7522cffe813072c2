#pragma once
// The opening's questions, one at a time on the window's question channel,
// never in the console: the game's state listing, or the current map, its
// gametype and (where the game lists them) the server's map files. They
// only read: cut off, the load ends without a word.
#include "dialogs/maps/MapDialogParameters.h"
#include "server/connection/jobs/RconAction.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace MapDialogs {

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

} // namespace MapDialogs
