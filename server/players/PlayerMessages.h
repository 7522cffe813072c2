#pragma once
// The texts of the in-game messages and of the say box's player menu,
// without widgets: the private message, the "Say" line, the chat page's echo
// and the players read from a console that holds a "status" reply.
#include <QList>
#include <QString>
#include <QTime>

namespace PlayerMessages {

// The colour code of a stored colour number ("65280" gives "^2"); any other
// text is used as it is, so a missing key adds nothing.
QString ColourCode(const QString& stored);

// "tell <slot> "...": the tagged form names the administrator; the plain
// form (the "message on send" switch) only marks it as a private message.
// What stands between the quotes is cleaned (CommandValue::InQuotes).
QString PrivateMessageCommand(const QString& slot, const QString& admin, const QString& text,
                              const QString& storedColour, bool plain);

// The chat page's line for a private message sent, CR LF first.
QString PrivateMessageEcho(const QString& admin, const QString& text, const QTime& at);

// The "Say" line of the in-game window: Say "^7...", the text between
// quotes ("say" drops them), cleaned (CommandValue::InQuotes).
QString SayCommand(const QString& admin, const QString& text, bool plain);

struct Player {
    QString slot, name;
    bool operator==(const Player&) const = default;
};

// The players of the status table a console text holds, in table order,
// its rows cut by the layout its separator names (PlayerList::CutStatusRow):
// a row counts when its slot is one or two digits that stand first in its
// line, and only "^7" is taken from the names; at most PlayerList::kMaxRows
// players. A text without a status table (or with another table) gives none.
QList<Player> PlayersInConsole(const QString& console, const QString& gameCode);

} // namespace PlayerMessages
