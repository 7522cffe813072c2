#pragma once
// The United Offensive gametype dialog: score, time and round settings of
// its nine gametypes, one tab each. Everything it does is the gametype
// family's; its rows are in frmDialogCoDUOGametype.cpp.
#include "dialogs/gametypes/GametypeDialog.h"

class frmDialogCoDUOGametype : public GametypeDialog {
    Q_OBJECT
public:
    explicit frmDialogCoDUOGametype(const ServerWindow& window, QWidget* parent = nullptr);

    static const ServerVariables::Descriptor& Table();
};
