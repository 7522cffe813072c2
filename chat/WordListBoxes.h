#pragma once
// The boxes of one word list's rules on the chat settings dialogs (warn,
// warnings before a kick with their amount, kick, ban) and the rules that
// keep them consistent: kick and ban exclude each other, a warning alone
// greys the others, warnings before a kick untick and grey the warning. A
// greyed (partly checked) box makes its rule do nothing.
#include "chat/ChatSettingsTable.h"

class QCheckBox;
class QComboBox;

struct WordListBoxes {
    QCheckBox *warn, *warnsBeforeKick, *kick, *ban;
    QComboBox* amount;

    // The switches as Apply checks them.
    ChatSettings::WordSwitches Switches() const;
    // A ticked box unticks the other of kick and ban.
    static void KickRule(QCheckBox* ticked, QCheckBox* other);
    void WarnRule() const;
    void WarnsBeforeKickRule() const;
};
