#pragma once
// The kick, ban or GUID ban of the PunkBuster kick dialog: the values are
// checked, the command goes (when there is one), its history row is written
// once it went, and the PunkBuster list is read anew into the window's list.
#include "punkbuster/PunkBusterAction.h"
#include "server/ServerWindows.h"
#include "server/players/KickHistory.h"

#include <QString>
#include <QStringList>

#include <optional>

class PunkBusterKick : public PunkBusterAction {
    Q_OBJECT
public:
    struct Setup {
        std::optional<QString> command;                // nothing: only the list is read
        QStringList values = {};                       // slot, name, GUID and address from the list
        std::optional<KickHistory::PunkbusterRow> row; // written once the command went
    };

    PunkBusterKick(const ServerWindow& window, QObject* owner, Setup setup);

private:
    void send();
    void record();
    void refresh();
    void show();

    ServerWindow window_;
    Setup setup_;
};
