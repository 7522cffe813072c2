#pragma once
// The ribbon's switches: check boxes whose tick shows a settings key. The
// update handler shows the key; using the switch writes the opposite of
// what it shows. The key's row says whether it lives in the program's or
// the active profile's Preferences.ini, and where.
#include <span>

namespace Preferences {
struct Key;
}

struct RibbonSwitch {
    int id = 0;
    const Preferences::Key* key = nullptr;
};

std::span<const RibbonSwitch> RibbonSwitches();

// The switch of a control id, or nullptr.
const RibbonSwitch* FindRibbonSwitch(int id);
