#pragma once
// The Modern Warfare 2 gametype dialog: score, time, round and respawn
// settings of its eleven gametypes, one tab each, empty until the server or
// a preset fills them. Everything it does is the gametype family's; its rows
// are in frmDialogCoD6Gametype.cpp.
#include "dialogs/gametypes/GametypeDialog.h"

class frmDialogCoD6Gametype : public GametypeDialog {
    Q_OBJECT
public:
    explicit frmDialogCoD6Gametype(const ServerWindow& window, QWidget* parent = nullptr);

    static const ServerVariables::Descriptor& Table();
};
