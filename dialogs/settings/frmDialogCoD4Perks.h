#pragma once
// The Call of Duty 4 perks and attachments dialog: which perks and weapon
// attachments the server allows, the master switch of the perks and the
// strength of three perks. Everything it does is in its rows
// (frmDialogCoD4Perks.cpp); the engine builds and runs them.
#include "dialogs/engine/ServerVariableDialog.h"

class frmDialogCoD4Perks : public ServerVariableDialog {
    Q_OBJECT
public:
    explicit frmDialogCoD4Perks(const ServerWindow& window, QWidget* parent = nullptr);

    static const ServerVariables::Descriptor& Table();
};
