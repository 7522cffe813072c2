#pragma once
// The World at War settings dialog: friendly fire and spectating, display
// switches, health, sprint and team-kill rules, hardpoints and dogs, the
// weapons with the Bouncing Betty and the poison gas, voice chat and client
// time-outs. Everything it does is in its rows (frmDialogCoD5.cpp); the
// engine builds and runs them.
#include "dialogs/engine/ServerVariableDialog.h"

class frmDialogCoD5 : public ServerVariableDialog {
    Q_OBJECT
public:
    explicit frmDialogCoD5(const ServerWindow& window, QWidget* parent = nullptr);

    static const ServerVariables::Descriptor& Table();
};
