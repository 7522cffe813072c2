#pragma once
// Dialog presets: the values of a dialog's controls kept per profile in
// FormData/FormData.ini, one section per dialog (its name), one key per
// control (its name). Text boxes keep their text (masked ones scrambled),
// check boxes "0"/"1", radio buttons "True"/"False" with the selected index
// of their group under the group's name plus "Index", push buttons whether
// their caption is bold.
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace modSaveLoadForms {

// The preset file of a profile folder.
QString PresetFile(const QString& profileFolder);

// A dialog's controls in the order it made them (the members of a radio
// group share one name); a preset keeps text boxes, check boxes, radio
// buttons and push buttons and passes over the rest.
using Controls = QList<QWidget*>;

// Asks whether to save (No the default, as it replaces the preset saved
// before), then writes the preset of the dialog (its section is the
// dialog's name). True when written; a file that cannot be written is
// reported.
bool SaveFormState(const QString& dialog, const Controls& controls, const QString& profileFolder);

struct Loaded {
    bool found = false;  // the file holds a preset of this dialog
    QStringList changed; // the controls whose value the load changed, in control order
};

// Puts the dialog's preset into its controls, without asking. With no preset
// of this dialog it says so and changes nothing. A stored value a control
// cannot take leaves that control as it was.
Loaded LoadFormState(const QString& dialog, const Controls& controls, const QString& profileFolder);

} // namespace modSaveLoadForms
