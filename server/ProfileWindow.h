#pragma once
// What opening a profile fills in a server window: the profile's name, the
// connection fields of an ordinary profile, an Admin Control file, and the
// player lists' refresh settings. The window implements it; the profile
// openers reach it through the registry (ServerWindows::Profile) for a
// window the registry made (ServerWindows::Make).
#include <QString>

class QCheckBox;
class QGroupBox;
class QLineEdit;
namespace AdminControl {
struct Decoded;
}

// The window's fields that a profile fills.
struct ProfileFields {
    QGroupBox *frameConnection = nullptr, *frameACConnection = nullptr;
    QLineEdit *txtServerIP = nullptr, *txtServerPORT = nullptr, *txtServerRCON = nullptr,
              *txtServerNAME = nullptr, *txtACServerNAME = nullptr;
    QCheckBox *ckPlayerlistPRefresh = nullptr, *ckPlayerlistPBRefresh = nullptr;
    QLineEdit *txtPlayerlistPRefresh = nullptr, *txtPlayerlistPBRefresh = nullptr,
              *txtPlayerlistPDelay = nullptr;
};

class ProfileWindow {
public:
    virtual ~ProfileWindow() = default;
    virtual ProfileFields Fields() const = 0;
    // The profile the window holds (its histories are read from its folder
    // once they are reloaded).
    virtual void SetProfileName(const QString& name) = 0;
    // Every Admin Control right granted, as an ordinary profile has them.
    virtual void GrantAllRights() = 0;
    // The window holds an ordinary profile of this Game (empty: none
    // named), which the connect asks for until it has recognised the game.
    virtual void SetProfileGame(const QString& game) = 0;
    // Makes the window an Admin Control window from a decoded file: its
    // password, address, port, file id, command lines and rights.
    virtual void SetAdminControl(const AdminControl::Decoded& decoded) = 0;
};
