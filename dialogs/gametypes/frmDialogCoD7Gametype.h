#pragma once
// The Black Ops gametype dialog: score, time, round and respawn settings of
// its eight gametypes, one tab each, empty until the server fills them.
// Everything it does is the gametype family's; its rows are in
// frmDialogCoD7Gametype.cpp.
#include "dialogs/gametypes/GametypeDialog.h"

class frmDialogCoD7Gametype : public GametypeDialog {
    Q_OBJECT
public:
    explicit frmDialogCoD7Gametype(const ServerWindow& window, QWidget* parent = nullptr);

    static const ServerVariables::Descriptor& Table();
};
