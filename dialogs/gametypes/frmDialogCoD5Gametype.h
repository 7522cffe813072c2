#pragma once
// The World at War gametype dialog: score, time, round and respawn settings
// of its eight gametypes, one tab each, with the momentum values of War.
// Everything it does is the gametype family's; its rows are in
// frmDialogCoD5Gametype.cpp.
#include "dialogs/gametypes/GametypeDialog.h"

class frmDialogCoD5Gametype : public GametypeDialog {
    Q_OBJECT
public:
    explicit frmDialogCoD5Gametype(const ServerWindow& window, QWidget* parent = nullptr);

    static const ServerVariables::Descriptor& Table();
};
