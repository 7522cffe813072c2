#pragma once
// What the chat monitor says in game and notes on the chat page when a
// player asks for information, calls an admin or joins: the matching and
// the commands, without windows. Names and messages are those of the chat
// line as the player typed them (see ChatLog::ReadChatLine).
#include <QList>
#include <QString>
#include <QStringList>

namespace ChatReplies {

// The product tag of in-game texts: "CoD VN 13".
QString ProductTag();

// A player's name made fit for a command: without double quotes, ';', CR
// and LF, so that a name never changes what the command is.
QString NameForCommand(const QString& name);

// ---- Info answers ---------------------------------------------------------------

// A trigger of the profile's list: the word after "!" and its answer.
struct InfoTrigger {
    QString trigger{};
    QString response{};
};

// One reply to a chat message: the command sent (none when empty), then the
// note added to the chat page (none when empty).
struct Reply {
    QString command{};
    QString note{};
};

// What the info answers need besides the message.
struct InfoContext {
    QString time{};   // the time as the page shows it
    QString admin{};  // the admin's name
    QString player{}; // the player who asked
    bool noProductTag = false;
};

// The replies to a chat message: a built-in trigger ("!time",
// "!currentadmin", "!players", "!test_admins", the whole message in any
// case) alone, else one per trigger of the list whose "!" and word occur in
// the message (any case), in list order.
QList<Reply> InfoAnswers(const QString& message, const InfoContext& context,
                         const QList<InfoTrigger>& triggers);

// ---- Call admin ------------------------------------------------------------------

// How many alerts a message raises: one for every word of the list that
// occurs in it (any case); an empty word occurs in every message.
int CallAdminAlerts(const QString& message, const QStringList& words);

QString CallAdminTitle();
QString CallAdminText(const QString& player, const QString& message);

// The command that tells the caller help is coming: the admin's text with
// "%pname%" for the name, or the built-in text when it is empty.
QString Affirmation(const QString& player, const QString& text, const QString& admin, bool noProductTag);

// ---- Welcome ----------------------------------------------------------------------

// The welcome command for a joined name: the profile's text with "%pname%"
// for the name, or the built-in text when it is empty.
QString Welcome(const QString& name, const QString& text, bool noProductTag);

} // namespace ChatReplies
