#pragma once
// What a server window knows of its server besides the game, as types:
// the profile it connects with and the Admin Control rights it grants, the
// anti-cheat and ranked states the connect found, the map its status names
// and the status bar's connection icon. Texts come in only from the wire
// (the server's variable values) and the profile.
#include <QString>
#include <QStringList>

#include <optional>

// The server's anti-cheat as the connect found it.
enum class AntiCheatState : int {
    Unknown,     // never asked (no connect has come that far)
    Off,         // "sv_punkbuster" or "sv_vac" is 0
    On,          // ... is 1
    NotAvailable // the game has no anti-cheat to ask about
};

// The state a PunkBuster or VAC variable's value says: "1" on, "0" off,
// nothing for any other value.
inline std::optional<AntiCheatState> AntiCheatFromValue(const QString& value) {
    if (value == QLatin1String("1")) return AntiCheatState::On;
    if (value == QLatin1String("0")) return AntiCheatState::Off;
    return std::nullopt;
}

// Whether a Black Ops server runs ranked, as its "sv_ranked" says.
enum class RankedState : int {
    None = 0, // not read: no connect has come that far, or the admin disconnected
    Unknown,  // a whole number other than 2 and 3
    Ranked,   // 2
    Unranked  // 3
};

// The state a whole "sv_ranked" number says.
constexpr RankedState RankedFromNumber(qint64 number) {
    return number == 2 ? RankedState::Ranked : number == 3 ? RankedState::Unranked : RankedState::Unknown;
}

// The map a server runs, as its status names it ("mapname"), with the
// gametype in force when it named it ("g_gametype"; empty when it named none).
struct MapStatus {
    QString map;
    QString gametype;
    bool operator==(const MapStatus&) const = default;
};

// The status bar's connection icon; the values are the image list's ids.
enum class StatusBarIcon : int {
    NotConnected = 22020, // not connected, or the connect failed
    Public = 22021,       // connected to a public server
    Private = 22022,      // connected to a password-protected server
    Error = 0             // the connection was closed or lost
};

// The Admin Control rights: all granted for an ordinary profile; an Admin
// Control file grants those it flags.
struct AdminRights {
    bool ckAC_IC = true, ckAC_IC_Welcome = true, ckAC_IC_BW_Warn = true, ckAC_IC_BW_Kick = true,
         ckAC_IC_BW_Ban = true, ckAC_IC_AD_Warn = true, ckAC_IC_AD_Kick = true, ckAC_IC_AD_Ban = true,
         ckAC_IC_CallAdmin = true, ckAC_NextMapNotify = true;
    bool operator==(const AdminRights&) const = default;
};

// The profile a server window holds: what opening it says of the server,
// and what the admin types into the window's Connection group afterwards.
struct ConnectionProfile {
    // The profile's name ("<file> (LIMITED CONTROL)" for Admin Control; empty
    // while the window holds none).
    QString profileName;
    QString game; // the profile's Game (empty for Admin Control)
    // An ordinary profile's address, port, rcon password and the
    // administrator's name its announcements carry.
    QString address, port, password, name;
    // An Admin Control file's connection and rights.
    bool adminControl = false;             // opened from an Admin Control file
    QString acAddress, acPort, acPassword; // the file's address, port and rcon password
    QString acName;                        // the nickname the admin uses with the file
    QString fileId;                        // the file id; "none": no server-side switch
    QStringList commands;                  // its lines from the file id on
    AdminRights rights;                    // all granted for an ordinary profile
    bool operator==(const ConnectionProfile&) const = default;
};
