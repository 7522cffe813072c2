#include "server/players/AutoScreenshotsSwitch.h"

#include <utility>

AutoScreenshotsSwitch::AutoScreenshotsSwitch(ServerConnection& connection, QObject& owner, bool on,
                                             std::function<void(const QString&)> read)
    : RconAction(connection, &owner), read_(std::move(read)), on_(on) {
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
    if (Reply().answered && read_) read_(Reply().text);
    Next();
}
