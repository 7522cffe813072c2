#include "server/players/AutoScreenshots.h"

#include "server/connection/RconAction.h"
#include "server/connection/RconProtocol.h"
#include "server/connection/ServerConnection.h"

AutoScreenshots::AutoScreenshots(ServerConnection* connection, QObject* parent)
    : QObject(parent), connection_(connection) {}

namespace {

// The switch, then the question of the state: the question leaves after the
// switch, as the server's queue lets it, and only its reply says the state.
class SwitchAction : public RconAction {
public:
    SwitchAction(ServerConnection& connection, AutoScreenshots& owner, bool on)
        : RconAction(connection, &owner), owner_(owner), on_(on) {
        Names(command());
        Steps<SwitchAction>({&SwitchAction::send, &SwitchAction::ask, &SwitchAction::read});
    }

private:
    QString command() const {
        return on_ ? QStringLiteral("PB_SV_AutoSs 1") : QStringLiteral("PB_SV_AutoSs 0");
    }
    // As a console command: a refusal shows its permission box.
    void send() {
        RconRequest r = Request(command());
        r.console = true;
        Ask(r);
    }
    // The question goes quietly: the console keeps what it shows.
    void ask() {
        RconRequest r = Request(QStringLiteral("PB_SV_AutoSs"));
        r.query = true;
        Ask(r);
    }
    void read() {
        if (Reply().answered) owner_.ReadState(Reply().text);
        Next();
    }

    AutoScreenshots& owner_;
    bool on_;
};

} // namespace

void AutoScreenshots::SwitchAutoScreenshots(bool on) {
    (new SwitchAction(*connection_, *this, on))->Start();
}

void AutoScreenshots::ReadState(const QString& reply) {
    // Only an answer says what the state is; without one the button keeps
    // what it showed.
    if (const auto on = Rcon::AutoScreenshotsState(reply); on && *on != bPB_AutoSS) {
        bPB_AutoSS = *on;
        emit changed();
    }
}
