#pragma once
// The chat settings of a profile: the chat dialog of the family, with the
// address under which the admin's PC receives the chat, the own-IP lookup
// and a lock that follows the bound window's chat as it starts and stops.
// Apply stores the keys and starts, reloads or stops the chat of the window
// it is bound to.
#include "chat/ChatSettingsDialog.h"

class frmSettingsIngameChat : public ChatSettingsDialog {
    Q_OBJECT
public:
    enum class Mark { Nothing, MissingAddress, MissingPort, MissingAddressAndPort, PortInUse };

    // Loaded for the window's profile; the ribbon shows it modal.
    frmSettingsIngameChat(const ServerWindow& window, QWidget* parent = nullptr);

    // Shows the dialog modeless for the window's profile; one open for that
    // window is loaded anew, one open for another window is closed first.
    // MissingAddress paints the IP box red, MissingPort and PortInUse the
    // port box, MissingAddressAndPort both.
    static frmSettingsIngameChat* Open(const ServerWindow& window, Mark mark = Mark::Nothing);
    // The open chat settings dialog, or nullptr.
    static frmSettingsIngameChat* Instance();
    // Makes the ribbon's chat-settings command open this dialog.
    static void Register();
    // The chat of a window started or stopped: the dialogs bound to that
    // window's chat page follow it.
    static void ChatRunningChanged(const QObject* chatPage);

    QCheckBox* ckIngameChat = nullptr;
    QLineEdit *txtIngameChatIP = nullptr, *txtIngameChatPort = nullptr;
    QCheckBox* ckIngameChatRetrieveIP = nullptr;
    QComboBox* cbIngameChatRetrieveIP = nullptr;
    QPushButton* cmdIngameChatRetrieveIP = nullptr;

    // The own-IP lookup of the Retrieve button, which rests while a lookup
    // runs.
    void cmdIngameChatRetrieveIP_Click();
    // The lock, which follows the window's chat as it starts and stops, and
    // the Retrieve button off while a lookup runs.
    void UpdateControlStates() override;

protected:
    void ApplyToWindow(const ServerWindow& window) override;
    void LoadOwnParts() override;
    void DenyChatRight() override;
    std::optional<QString> OwnRefusal() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void autoRetrieveRule();
    void resetFieldColour(QLineEdit* field);
    // Asks the chosen web page for the own address, again when it answers
    // with nothing (attempt counts the tries so far); the lookup ends in
    // lookedUp with the address, or nothing on failure (never once the
    // window is gone).
    void fetchOwnIP(const QUrl& page, int attempt);
    void lookedUp(const std::optional<QString>& address);
    // What the button's lookup came to: the address, or the box.
    void ownIPFetched(const std::optional<QString>& address);
    bool looking_ = false;
};
