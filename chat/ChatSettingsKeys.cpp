/*
 * Moves settings between the stored keys and a form's widgets, driven by a table of rows. Load
 * reads a key as text and Store writes text back, so the widget's class, found by qobject_cast,
 * decides the conversion in both directions. Both pass over the same rows when there is no profile
 * folder, and neither keeps state between calls.
 */
#include "chat/ChatSettingsKeys.h"

#include "core/Preferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace ChatSettingsKeys {

void Load(std::span<const ChatSettings::KeyRow> keys, const QWidget* form, const QString& profileFolder) {
    for (const ChatSettings::KeyRow& row : keys) {
        const bool global = row.key->file == Preferences::File::Global;
        if (!global && profileFolder.isEmpty()) continue;
        const QString stored = Preferences::Text(*row.key, global ? QString() : profileFolder);
        QWidget* control = form->findChild<QWidget*>(QLatin1String(row.control));
        if (auto* box = qobject_cast<QCheckBox*>(control)) {
            // A value a box does not take leaves it as it was.
            if (const auto state = ChatSettings::BoxState(stored)) {
                // Only a stored 2 makes the box tristate; with 0 or 1 a user's clicks cannot reach
                // the partial state, so Store cannot write a 2 by accident.
                box->setTristate(*state == 2);
                box->setCheckState(*state == 2   ? Qt::PartiallyChecked
                                   : *state == 1 ? Qt::Checked
                                                 : Qt::Unchecked);
            }
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->setText(stored.isEmpty() ? QLatin1String(row.shownWhenEmpty) : stored);
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            combo->setEditText(stored);
        }
    }
}

void Store(std::span<const ChatSettings::KeyRow> keys, const QWidget* form, const QString& profileFolder) {
    for (const ChatSettings::KeyRow& row : keys) {
        const bool global = row.key->file == Preferences::File::Global;
        if (!global && profileFolder.isEmpty()) continue;
        QWidget* control = form->findChild<QWidget*>(QLatin1String(row.control));
        QString value;
        // The partial state is asked for first because isChecked() is true for it as well, and a 2
        // would otherwise be stored as 1.
        if (auto* box = qobject_cast<QCheckBox*>(control))
            value = QString::number(box->checkState() == Qt::PartiallyChecked ? 2 : box->isChecked() ? 1 : 0);
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            value = ChatSettings::StoredText(row, edit->text());
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            value = ChatSettings::StoredText(row, combo->currentText());
        Preferences::Write(*row.key, value, global ? QString() : profileFolder);
    }
}

} // namespace ChatSettingsKeys
