#pragma once
// The general settings dialog: the settings all seven games share (server
// name, slots, pings, rate, message of the day, passwords, private slots,
// team names, WWW download, voting, match time-outs), and shutting the
// server down. Its rows are in frmDialogGeneral.cpp; its own code hides what
// the connected game lacks and wires the buttons that send at once.
#include "dialogs/engine/ServerVariableDialog.h"

class frmDialogGeneral : public ServerVariableDialog {
    Q_OBJECT
public:
    explicit frmDialogGeneral(const ServerWindow& window, QWidget* parent = nullptr);

    static const ServerVariables::Descriptor& Table();

    void cmdKillserver_Click();
    void cmdServerPassword_Click();
    void cmdRemoveServerPassword_Click();
    void cmdPrivatePass_Click();
    void cmdPrivatePassRemove_Click();

protected:
    void ApplyGameLayout() override;

private:
    void sendServerPassword(const QString& password);
    void sendPrivatePassword(const QString& password);
};
