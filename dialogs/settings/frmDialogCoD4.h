#pragma once
// The Call of Duty 4 settings dialog: friendly fire and spectating, kill cam
// and display switches, health, sprint and team-kill rules, hardpoints, the
// weapons, voice chat and client time-outs. Everything it does is in its
// rows (frmDialogCoD4.cpp); the engine builds and runs them.
#include "dialogs/engine/ServerVariableDialog.h"

class frmDialogCoD4 : public ServerVariableDialog {
    Q_OBJECT
public:
    explicit frmDialogCoD4(const ServerWindow& window, QWidget* parent = nullptr);

    static const ServerVariables::Descriptor& Table();
};
