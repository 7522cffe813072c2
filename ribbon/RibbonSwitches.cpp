/*
 * Maps control ids to the settings keys they show, in one constant table that callers can walk
 * whole as a span or search by id.
 */
#include "ribbon/RibbonSwitches.h"

#include "core/Preferences.h"

namespace {

// Each row holds the key's address, not its current value, so the table never needs refreshing
// when a setting changes. An id may appear only once, because the search returns the first match.
const RibbonSwitch kSwitches[] = {
    // Server Tools: the next-map notice of the profile.
    {.id = 3011, .key = &Preferences::NextMapNotify},
    // Join Game.
    {.id = 10012, .key = &Preferences::JoinRconPass},
    {.id = 10013, .key = &Preferences::JoinPvtPass},
    {.id = 10014, .key = &Preferences::JoinDrawFPS},
    {.id = 10015, .key = &Preferences::JoinLagMeter},
    {.id = 10031, .key = &Preferences::BringToTray},
    // Console.
    {.id = 5040, .key = &Preferences::ConsoleColorNames},
    {.id = 5041, .key = &Preferences::ConsoleClear},
    {.id = 5042, .key = &Preferences::ConsoleStatus},
    // Preferences.
    {.id = 7012, .key = &Preferences::RetrieveWhenDialog},
    {.id = 7013, .key = &Preferences::ConnectOnSelect},
    {.id = 7014, .key = &Preferences::ShowTabs},
    // Messages.
    {.id = 8011, .key = &Preferences::IngameMess},
    {.id = 8012, .key = &Preferences::IngameMessKick},
    {.id = 8013, .key = &Preferences::MessageJoin},
    {.id = 8021, .key = &Preferences::IngameMessOnChange},
    {.id = 8022, .key = &Preferences::IngameMessOnKick},
    {.id = 8023, .key = &Preferences::IngameMessOnSend},
    {.id = 8024, .key = &Preferences::IngameMessOnAuto},
    {.id = 8025, .key = &Preferences::IngameMessIngameChat},
};

} // namespace

std::span<const RibbonSwitch> RibbonSwitches() {
    return kSwitches;
}

const RibbonSwitch* FindRibbonSwitch(int id) {
    // The loop runs by reference so that the returned pointer is to the static row itself, which
    // stays valid after the call: 3011 gives the NextMapNotify row, 3012 gives nullptr.
    for (const RibbonSwitch& s : kSwitches)
        if (s.id == id) return &s;
    return nullptr;
}
