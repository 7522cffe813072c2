#pragma once
// The friendly-fire and spectating choices of the games that share the
// scr_team_fftype and scr_game_spectatetype variables, with what the players
// are told when one is chosen.
#include "dialogs/engine/SettingTable.h"

namespace TeamOptions {

inline constexpr ServerVariables::Option kFriendlyFire[] = {
    {.caption = "Off", .command = "scr_team_fftype 0", .announcement = "Friendlyfire set to OFF"},
    {.caption = "On", .command = "scr_team_fftype 1", .announcement = "Friendlyfire set to ON"},
    {.caption = "Reflect", .command = "scr_team_fftype 2", .announcement = "Friendlyfire set to REFLECT"},
    {.caption = "Share", .command = "scr_team_fftype 3", .announcement = "Friendlyfire set to SHARED"},
};

inline constexpr ServerVariables::Option kSpectateType[] = {
    {.caption = "Disable",
     .command = "scr_game_spectatetype 0",
     .announcement = "Spectate Type set to DISABLED"},
    {.caption = "Team/Players Only",
     .command = "scr_game_spectatetype 1",
     .announcement = "Spectate Type set to TEAM/PLAYERS ONLY"},
    {.caption = "Free", .command = "scr_game_spectatetype 2", .announcement = "Spectate Type set to FREE"},
};

} // namespace TeamOptions
