#pragma once
// The game-log twin of the chat settings: the same rules, lists and editors
// for a server whose game log stands where the chat stream would be, with
// the log's address in place of the chat address. Nothing reads a game log
// yet: Apply stores the keys and starts or stops nothing. Its lock runs at
// load, at Apply and on a click of its Enable box, not on a timer.
#include "chat/ChatSettingsDialog.h"

class frmSettingsLog : public ChatSettingsDialog {
    Q_OBJECT
public:
    frmSettingsLog(const ServerWindow& window, QWidget* parent = nullptr);

    // Makes the ribbon's chat-settings command open this dialog for the
    // games whose settings are a game log's.
    static void Register();

    QCheckBox* ckGameLog = nullptr;
    QLineEdit* txtLogURL = nullptr;
    QPushButton* cmdLogURLCheck = nullptr;
};
