#pragma once
// The Call of Duty: United Offensive settings dialog: friendly fire and ten
// game rules with the idle-spectator kick time, the weapons of each side
// and of all sides, the vehicles, and the weapon presets of the Call of
// Duty dialog. Everything it does is in its rows (frmDialogCoDUO.cpp); the
// engine builds and runs them.
#include "dialogs/engine/ServerVariableDialog.h"

class frmDialogCoDUO : public ServerVariableDialog {
    Q_OBJECT
public:
    explicit frmDialogCoDUO(const ServerWindow& window, QWidget* parent = nullptr);

    static const ServerVariables::Descriptor& Table();
};
