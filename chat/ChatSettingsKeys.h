#pragma once
// The engine under the chat settings dialogs' fields: each row of a dialog's
// key table ties a settings key to the control of that name, read into it
// when the dialog loads and written from it on Apply. A profile's key is
// skipped without a profile; a value a box does not take leaves it as it was.
#include "chat/ChatSettingsTable.h"

#include <QString>

#include <span>

class QWidget;

namespace ChatSettingsKeys {

// form: where the controls are found by name; profileFolder: empty without a profile.
void Load(std::span<const ChatSettings::KeyRow> keys, const QWidget* form, const QString& profileFolder);
void Store(std::span<const ChatSettings::KeyRow> keys, const QWidget* form, const QString& profileFolder);

} // namespace ChatSettingsKeys
