#pragma once
// The Call of Duty gametype dialog: score and time limits, rounds and the
// like of its six gametypes, one tab each. Everything it does is the gametype
// family's; its rows are in frmDialogCoDGametype.cpp.
#include "dialogs/gametypes/GametypeDialog.h"

class frmDialogCoDGametype : public GametypeDialog {
    Q_OBJECT
public:
    explicit frmDialogCoDGametype(const ServerWindow& window, QWidget* parent = nullptr);

    static const ServerVariables::Descriptor& Table();
};
