#pragma once
// The map dialogs the shared map suite runs its rows over, each written out
// by hand in its own file.
#include "CoD2Maps.h"
#include "CoD4Maps.h"
#include "CoD5Maps.h"
#include "CoD6Maps.h"
#include "CoD7Maps.h"
#include "CoDMaps.h"
#include "CoDUOMaps.h"

namespace GoldenMaps {

inline constexpr const Dialog* kDialogs[] = {
    &GoldenCoDMaps::kDialog,  &GoldenCoDUOMaps::kDialog, &GoldenCoD2Maps::kDialog, &GoldenCoD4Maps::kDialog,
    &GoldenCoD5Maps::kDialog, &GoldenCoD6Maps::kDialog,  &GoldenCoD7Maps::kDialog,
};

} // namespace GoldenMaps
