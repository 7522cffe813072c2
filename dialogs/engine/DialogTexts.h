#pragma once
// What a server-variable dialog says to the admin, made from what happened:
// the line under its pages (where the values come from, what a retrieval
// could not read, what Apply did not send or the server did not take) and
// OK's questions about changes not on the server. Every text names the
// boxes by the captions the admin reads.
#include "dialogs/engine/SettingTable.h"
#include "platform/Prompt.h"

#include <QString>
#include <QStringList>

namespace DialogTexts {

// The values of a dialog that has not read the server: its own; with a
// Retrieve button, how to read the server's.
QString NotReadYet(bool canRetrieve);
// After a retrieval: whether a command could not be sent, and the names
// it found no value for; empty when it read everything.
QString RetrievalOutcome(bool failed, const QStringList& notRead);
// Number boxes Apply held back for holding no number; empty for none.
QString NotANumber(const QStringList& captions);
// Changes a send run left queued: the connection was gone (lost) or the
// server did not answer.
QString NotApplied(const QStringList& captions, bool lost);
// Preset commands a lost connection kept from going out.
QString PresetNotSent(int left);
// A preset not started as the Admin Control filter refuses `refused` of
// its `commands` commands: what the filter says of the first one refused,
// then the count.
QString PresetRefused(const QString& firstRefused, int refused, int commands);
// The notice after a run that changed the server's rcon password.
QString RconPasswordChanged();

// OK's question while changes are queued and can be sent: apply them now?
// In the dialog's wording (B: the language file's).
QString ApplyNowQuestion(ServerVariables::PromptVariant variant);
// OK's question when the queued changes cannot go out (not connected) or
// did not reach the server: close and drop them? No is the default.
Prompt::Request DropChangesQuestion(int count, bool connected);

} // namespace DialogTexts
