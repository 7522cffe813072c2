#pragma once
// The Call of Duty 4 gametype dialog: score, time and round limits, lives,
// respawn delays and the like of its six gametypes, one tab each. Everything
// it does is the gametype family's; its rows are in frmDialogCoD4Gametype.cpp.
#include "dialogs/gametypes/GametypeDialog.h"

class frmDialogCoD4Gametype : public GametypeDialog {
    Q_OBJECT
public:
    explicit frmDialogCoD4Gametype(const ServerWindow& window, QWidget* parent = nullptr);

    static const ServerVariables::Descriptor& Table();
};
