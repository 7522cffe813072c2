#pragma once
// The Call of Duty 2 gametype dialog: score and time limits of its five
// gametypes, one tab each, and the round settings of search and destroy.
// Everything it does is the gametype family's; its rows are in
// frmDialogCoD2Gametype.cpp.
#include "dialogs/gametypes/GametypeDialog.h"

class frmDialogCoD2Gametype : public GametypeDialog {
    Q_OBJECT
public:
    explicit frmDialogCoD2Gametype(const ServerWindow& window, QWidget* parent = nullptr);

    static const ServerVariables::Descriptor& Table();
};
