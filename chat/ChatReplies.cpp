#include "chat/ChatReplies.h"

#include "platform/App.h"
#include "server/connection/jobs/Announcement.h"
#include "server/connection/rcon/CommandValue.h"
#include "server/players/PlayerName.h"

namespace ChatReplies {

namespace {

// The three in-game forms. With the tag a text reads: the verb, a quote,
// the announcement's lead (the tag, and the admin's name when the form
// names him), the text and the closing quote; without the tag: the verb
// and the text between quotes. "say" drops one pair of surrounding quotes,
// so the players see the text as it always was, blanks and letter case
// included; inside the quotes nothing of it can become a command.
struct SayForm {
    const char* verb;
    Announcement::Form lead;
};

constexpr SayForm kInfoAnswer{.verb = "say ", .lead = Announcement::Form::InfoAnswerLead};
constexpr SayForm kAffirmation{.verb = "Say ", .lead = Announcement::Form::AdminLead};
constexpr SayForm kWelcome{.verb = "say ", .lead = Announcement::Form::WelcomeLead};

QString compose(const SayForm& form, const QString& text, bool noProductTag, const QString& admin = {}) {
    const QString said = noProductTag ? text : Announcement::Text(form.lead, text, admin);
    return QLatin1String(form.verb) + QLatin1Char('"') + CommandValue::InQuotes(said) + QLatin1Char('"');
}

// What a built-in answer or note names.
enum class Value { None, Time, Admin, Player, OverviewInactive };

struct BuiltIn {
    const char* message;          // the whole message, lower case
    const char* answer = nullptr; // the answer's text before its value; nullptr: no answer
    Value answerValue = Value::None;
    const char* note = nullptr; // the note's word before its value; nullptr: no note
    Value noteValue = Value::None;
};

// "!players" would count the players while the server overview runs on the
// window's own timer, which nothing starts: the count is never known.
const BuiltIn kBuiltIns[] = {
    {.message = "!time",
     .answer = "^7Current time is: ^4",
     .answerValue = Value::Time,
     .note = "ANSWERED TIME",
     .noteValue = Value::Time},
    {.message = "!currentadmin",
     .answer = "^7Admin watching: ^4",
     .answerValue = Value::Admin,
     .note = "ANSWERED CURRENTADMIN",
     .noteValue = Value::Admin},
    {.message = "!players", .note = "FAILED PLAYERS", .noteValue = Value::OverviewInactive},
    {.message = "!test_admins", .answer = "^7Hold on: ^4", .answerValue = Value::Player},
};

QString valueOf(Value value, const InfoContext& context) {
    switch (value) {
    case Value::None:
        return {};
    case Value::Time:
        return context.time;
    case Value::Admin:
        return context.admin;
    case Value::Player:
        return NameForCommand(context.player);
    case Value::OverviewInactive:
        return QStringLiteral("Server Overview not active");
    }
    return {};
}

QString note(const QString& time, const QString& word, const QString& value) {
    return QStringLiteral("-->[") + time + QStringLiteral("] ") + word + QStringLiteral(" (") + value +
           QLatin1Char(')');
}

QString withName(QString text, const QString& name) {
    return text.replace(QLatin1String("%pname%"), name);
}

} // namespace

QString ProductTag() {
    return Announcement::Text(Announcement::Form::Tag);
}

QString NameForCommand(const QString& name) {
    return PlayerName::ForAnnouncement(name);
}

QList<Reply> InfoAnswers(const QString& message, const InfoContext& context,
                         const QList<InfoTrigger>& triggers) {
    const QString m = message.toLower();
    for (const BuiltIn& b : kBuiltIns) {
        if (m != QLatin1String(b.message)) continue;
        Reply reply;
        if (b.answer)
            reply.command = compose(kInfoAnswer, QLatin1String(b.answer) + valueOf(b.answerValue, context),
                                    context.noProductTag);
        if (b.note) reply.note = note(context.time, QLatin1String(b.note), valueOf(b.noteValue, context));
        return {reply};
    }
    QList<Reply> replies;
    for (const InfoTrigger& t : triggers) {
        if (!m.contains(QLatin1Char('!') + t.trigger.toLower())) continue;
        replies.append(
            {.command = compose(kInfoAnswer, QStringLiteral("^7") + t.response, context.noProductTag),
             .note = note(context.time, QStringLiteral("ANSWERED CUSTOM"), t.trigger.toUpper())});
    }
    return replies;
}

int CallAdminAlerts(const QString& message, const QStringList& words) {
    const QString m = message.toLower();
    int alerts = 0;
    for (const QString& word : words)
        if (m.contains(word.toLower())) ++alerts;
    return alerts;
}

QString CallAdminTitle() {
    return QLatin1String(App::ProductName) + QLatin1Char(' ') + QLatin1String(App::Version) +
           QStringLiteral(" [Call Admin]");
}

QString CallAdminText(const QString& player, const QString& message) {
    return player + QStringLiteral(" probably needs an admin using the following message:\r\n'") + message +
           QLatin1Char('\'');
}

QString Affirmation(const QString& player, const QString& text, const QString& admin, bool noProductTag) {
    const QString name = NameForCommand(player);
    QString said = withName(text, name);
    if (said.isEmpty()) said = name + QStringLiteral(", an admin will be here for you a.s.a.p.");
    return compose(kAffirmation, said, noProductTag, admin);
}

QString Welcome(const QString& name, const QString& text, bool noProductTag) {
    const QString player = NameForCommand(name);
    const QString said =
        text.isEmpty() ? QStringLiteral("Welcome on the server ") + player + QStringLiteral(". Have fun!")
                       : withName(text, player);
    return compose(kWelcome, said, noProductTag);
}

} // namespace ChatReplies
