/*
 * Turns captions, counts and flags into the finished sentences a dialog shows its admin. The
 * functions keep no state and show nothing themselves: ServerVariableDialog puts the results on
 * its state line or into a prompt. An empty result means there is nothing to report.
 */
#include "dialogs/engine/DialogTexts.h"

#include "core/modMultiLanguage.h"
#include "platform/App.h"
#include "server/connection/rcon/AdminControlFilter.h"

namespace DialogTexts {

namespace {

QString joined(const QStringList& captions) {
    return captions.join(QStringLiteral(", "));
}

} // namespace

// Form_Load passes false when the Retrieve button is hidden, so the text never points the admin to
// a button that isn't there.
QString NotReadYet(bool canRetrieve) {
    return canRetrieve
               ? QStringLiteral("Not read from the server yet: these are the dialog's starting values. "
                                "Retrieve reads the server's.")
               : QStringLiteral("Not read from the server: these are the dialog's starting values.");
}

QString RetrievalOutcome(bool failed, const QStringList& notRead) {
    // Collecting the parts first puts a space only between two of them; with no failure and
    // nothing unread the join gives an empty string.
    QStringList said;
    if (failed) said << QStringLiteral("The retrieval stopped: a command could not be sent.");
    if (!notRead.isEmpty()) said << QStringLiteral("Not read from the server: ") + joined(notRead);
    return said.join(QLatin1Char(' '));
}

QString NotANumber(const QStringList& captions) {
    // The dialog tests this result with isEmpty() to know whether boxes are held back, so no
    // captions must give no text at all.
    if (captions.isEmpty()) return QString();
    return (captions.size() == 1 ? QStringLiteral("Not a number: %1. It was not sent.")
                                 : QStringLiteral("Not a number: %1. They were not sent."))
        .arg(joined(captions));
}

QString NotApplied(const QStringList& captions, bool lost) {
    // One arg call with three strings fills all places in a single pass, so a percent sign in a
    // caption is not taken for a placeholder.
    return QStringLiteral("Not applied (%1): %2. %3")
        .arg(lost ? QStringLiteral("not connected") : QStringLiteral("no reply from the server"),
             joined(captions),
             captions.size() == 1 ? QStringLiteral("It stays queued for Apply.")
                                  : QStringLiteral("They stay queued for Apply."));
}

QString PresetNotSent(int left) {
    return QStringLiteral("Not connected: %1 preset commands were not sent.").arg(left);
}

QString PresetRefused(const QString& firstRefused, int refused, int commands) {
    // The arg calls bind to the last literal only, so the filter's text, which may quote a
    // command, is joined on untouched.
    return AdminControl::PermissionText(firstRefused) + QStringLiteral("\r\n\r\n") +
           QStringLiteral("The preset was not started: %1 of its %2 commands are not allowed.")
               .arg(refused)
               .arg(commands);
}

QString RconPasswordChanged() {
    return QStringLiteral("The server's rcon password was changed. This profile still holds the old "
                          "password: enter the new one in the profile before you connect again.");
}

QString ApplyNowQuestion(ServerVariables::PromptVariant variant) {
    if (variant == ServerVariables::PromptVariant::A)
        return QStringLiteral(
            "Some changes aren't send to the server yet.\r\nDo you want to apply them now?");
    return modMultiLanguage::Text("General", "ChangesNotApplied",
                                  "Some changes haven't been applied on the server yet.") +
           QStringLiteral("\r\n") +
           modMultiLanguage::Text("General", "ChangesNotApplied2", "Do you want to apply them now?");
}

Prompt::Request DropChangesQuestion(int count, bool connected) {
    Prompt::Request question;
    question.text =
        (connected
             ? QStringLiteral("%1 changes were not applied on the server. Close and drop them?")
             : QStringLiteral("%1 changes were not sent to the server (not connected). Close and drop them?"))
            .arg(count);
    question.buttons = Prompt::Buttons::YesNo;
    question.icon = Prompt::Icon::Warning;
    question.title = App::ProductName;
    // Only Yes makes cmdOK_Click close the dialog, which empties the queue; any other answer keeps
    // the changes.
    question.defaultAnswer = Prompt::Answer::No;
    return question;
}

} // namespace DialogTexts
