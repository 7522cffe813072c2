#pragma once
// The Black Ops settings dialog: general rules, specials, killstreaks with
// the dogs, voice chat and client settings. Over a ranked server it opens
// reduced to what such a server lets an admin change, on the "Voice Chat"
// and "Client" pages. Everything it does is in its rows (frmDialogCoD7.cpp);
// the engine builds and runs them.
#include "dialogs/engine/ServerVariableDialog.h"

class frmDialogCoD7 : public ServerVariableDialog {
    Q_OBJECT
public:
    explicit frmDialogCoD7(const ServerWindow& window, QWidget* parent = nullptr);

    static const ServerVariables::Descriptor& Table();
};
