#pragma once
// The Call of Duty 2 settings dialog: friendly fire and six game rules, the
// 23 weapon switches, voice chat with its quality slider and the client
// time-outs, read from four variable listings; and the weapon presets that
// switch all 21 class weapons or one class on the server, one command a
// tick. Everything it does is in its rows (frmDialogCoD2.cpp); the engine
// builds and runs them.
#include "dialogs/engine/ServerVariableDialog.h"

class frmDialogCoD2 : public ServerVariableDialog {
    Q_OBJECT
public:
    explicit frmDialogCoD2(const ServerWindow& window, QWidget* parent = nullptr);

    static const ServerVariables::Descriptor& Table();
};
