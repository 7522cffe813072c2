#pragma once
// The Call of Duty settings dialog: friendly fire and six game rules, the
// seventeen weapons, and the weapon presets that switch all weapons or a
// whole class on the server one command a second. Everything it does is in
// its rows (frmDialogCoD.cpp); the engine builds and runs them. The weapon
// lists below serve the United Offensive dialog too, whose weapons carry the
// same variables.
#include "dialogs/engine/ServerVariableDialog.h"
#include "dialogs/settings/WeaponPresets.h"

class frmDialogCoD : public ServerVariableDialog {
    Q_OBJECT
public:
    explicit frmDialogCoD(const ServerWindow& window, QWidget* parent = nullptr);

    static const ServerVariables::Descriptor& Table();
};

namespace CoDWeapons {

// The fifteen class weapons in the order the type presets send them.
inline constexpr const char* kTypeOrder[] = {
    "scr_allow_springfield", "scr_allow_kar98ksniper", "scr_allow_kar98k",   "scr_allow_mp40",
    "scr_allow_mp44",        "scr_allow_nagantsniper", "scr_allow_ppsh",     "scr_allow_nagant",
    "scr_allow_bren",        "scr_allow_enfield",      "scr_allow_sten",     "scr_allow_bar",
    "scr_allow_m1carbine",   "scr_allow_m1garand",     "scr_allow_thompson",
};

// The value each type preset gives them, one column of kTypeOrder each.
inline constexpr const char* kAllWeapons = "111111111111111";
inline constexpr const char* kNoWeapons = "000000000000000";
inline constexpr const char* kAssaultOnly = "000110101011001";
inline constexpr const char* kRifleOnly = "001000010100110";
inline constexpr const char* kSniperOnly = "110001000000000";
inline constexpr const char* kRifleSniper = "111001010100110";

// The classes, in the order their switches send them.
inline constexpr const char* kAssaults[] = {
    "scr_allow_thompson", "scr_allow_bar",  "scr_allow_mp40", "scr_allow_mp44",
    "scr_allow_sten",     "scr_allow_bren", "scr_allow_ppsh",
};
inline constexpr const char* kRifles[] = {
    "scr_allow_m1carbine", "scr_allow_m1garand", "scr_allow_kar98k", "scr_allow_enfield", "scr_allow_nagant",
};
inline constexpr const char* kSniperRifles[] = {
    "scr_allow_springfield",
    "scr_allow_kar98ksniper",
    "scr_allow_nagantsniper",
};
inline constexpr const char* kOn = "1111111";
inline constexpr const char* kOff = "0000000";

// The weapon presets of these lists, on the dialog's Weapons and Other pages.
constexpr WeaponPresets::Game Presets(const char* weaponsPage, const char* otherPage) {
    return {.weaponsPage = weaponsPage,
            .otherPage = otherPage,
            .typeOrder = kTypeOrder,
            .allWeapons = kAllWeapons,
            .noWeapons = kNoWeapons,
            .assaultOnly = kAssaultOnly,
            .rifleOnly = kRifleOnly,
            .sniperOnly = kSniperOnly,
            .rifleSniper = kRifleSniper,
            .assaults = kAssaults,
            .rifles = kRifles,
            .sniperRifles = kSniperRifles,
            .on = kOn,
            .off = kOff};
}

} // namespace CoDWeapons
