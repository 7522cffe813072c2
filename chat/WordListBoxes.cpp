/*
 * Turns the boxes' states into plain switches and applies the exclusions between them by unticking
 * and greying; the box pointers must be set before a rule or Switches runs.
 */
#include "chat/WordListBoxes.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

// A partly checked box counts as not ticked.
bool ticked(const QCheckBox* box) {
    return box->checkState() == Qt::Checked;
}

} // namespace

ChatSettings::WordSwitches WordListBoxes::Switches() const {
    return {.warnsBeforeKick = ticked(warnsBeforeKick),
            .amount = amount->currentText(),
            .kick = ticked(kick),
            .ban = ticked(ban)};
}

void WordListBoxes::KickRule(QCheckBox* box, QCheckBox* other) {
    if (box->checkState() == Qt::Checked) other->setChecked(false);
}

void WordListBoxes::WarnRule() const {
    const Qt::CheckState state = warn->checkState();
    if (state == Qt::PartiallyChecked) return;
    const bool warnOnly = state == Qt::Checked;
    if (warnOnly) warnsBeforeKick->setChecked(false);
    for (QWidget* control : std::initializer_list<QWidget*>{warnsBeforeKick, amount, kick, ban})
        control->setEnabled(!warnOnly);
}

void WordListBoxes::WarnsBeforeKickRule() const {
    const Qt::CheckState state = warnsBeforeKick->checkState();
    if (state == Qt::PartiallyChecked) return;
    if (state == Qt::Checked) warn->setChecked(false);
    // Runs for the unticked state too, so that unticking the warnings before a kick gives this box
    // back.
    warn->setEnabled(state != Qt::Checked);
}
