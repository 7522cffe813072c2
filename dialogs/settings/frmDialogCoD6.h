#pragma once
// The Modern Warfare 2 settings dialog: friendly fire and spectating, kill
// cam and HUD switches, health, sprint and team-kill rules, hardpoints,
// voice chat and client time-outs. It opens with every box empty and every
// switch off until a retrieval or a preset fills them. Everything it does is
// in its rows (frmDialogCoD6.cpp); the engine builds and runs them.
#include "dialogs/engine/ServerVariableDialog.h"

class frmDialogCoD6 : public ServerVariableDialog {
    Q_OBJECT
public:
    explicit frmDialogCoD6(const ServerWindow& window, QWidget* parent = nullptr);

    static const ServerVariables::Descriptor& Table();
};
