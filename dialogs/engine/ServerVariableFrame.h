#pragma once
// The frame of every settings, perks and gametype dialog, around the pages
// its rows make: the Save and Load menu, the title, the tab control, the
// line under the pages (StateLine), the retrieval's progress and the
// dialog's buttons. What they do is the dialog's (ServerVariableDialog,
// which is made of this frame as a form is made of its designer class).
#include "dialogs/engine/ServerVariables.h"

class QAction;
class QDialog;
class QLabel;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QTabWidget;
class StateLine;

class ServerVariableFrame {
public:
    QMenuBar* menuBar = nullptr;
    QAction *mnuSave = nullptr, *mnuLoad = nullptr;
    QLabel* lblWindowTitle = nullptr;
    QTabWidget* tc1 = nullptr;
    // Below the tabs: where the values come from while the server has not
    // been read (the dialog's starting values), the names the last
    // retrieval could not read, a send run the lost connection stopped, the
    // number boxes Apply did not send; empty once a retrieval has read
    // everything and nothing else is to be said.
    QLabel* lblDialogState = nullptr;
    QProgressBar* pbGetServerInfo = nullptr;
    QLabel* lblGetServerInfo = nullptr;
    QPushButton *cmdGetServerInfo = nullptr, *cmdOK = nullptr, *cmdApply = nullptr, *cmdCancel = nullptr;

protected:
    ServerVariableFrame() = default;
    ~ServerVariableFrame() = default;
    ServerVariableFrame(const ServerVariableFrame&) = delete;
    ServerVariableFrame& operator=(const ServerVariableFrame&) = delete;

    // Makes the frame's controls in the dialog, as the descriptor says.
    void BuildFrame(QDialog* dialog, const ServerVariables::Descriptor& descriptor);

    StateLine* stateLine_ = nullptr; // holds lblDialogState
};
