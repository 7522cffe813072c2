#include "server/players/AutoScreenshotsSwitch.h"

#include "server/players/AutoScreenshots.h"

AutoScreenshotsSwitch::AutoScreenshotsSwitch(ServerConnection& connection, AutoScreenshots& owner, bool on)
    : RconAction(connection, &owner), owner_(owner), on_(on) {
    Names(command());
    Steps<AutoScreenshotsSwitch>(
        {&AutoScreenshotsSwitch::send, &AutoScreenshotsSwitch::ask, &AutoScreenshotsSwitch::read});
}

QString AutoScreenshotsSwitch::command() const {
    return on_ ? QStringLiteral("PB_SV_AutoSs 1") : QStringLiteral("PB_SV_AutoSs 0");
}

// As a console command: a refusal is told with the ending.
void AutoScreenshotsSwitch::send() {
    RconRequest r = Request(command());
    r.console = true;
    Ask(r);
}

// The question goes quietly: the console keeps what it shows.
void AutoScreenshotsSwitch::ask() {
    RconRequest r = Request(QStringLiteral("PB_SV_AutoSs"));
    r.query = true;
    Ask(r);
}

void AutoScreenshotsSwitch::read() {
    if (Reply().answered) owner_.ReadState(Reply().text);
    Next();
}
