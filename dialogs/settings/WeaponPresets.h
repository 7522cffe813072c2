#pragma once
// The weapon presets the Call of Duty, United Offensive and Call of Duty 2
// settings dialogs share: six type presets on the Weapons page that set every
// class weapon at once, and an On and an Off switch per class (assaults,
// rifles, sniper rifles) on the Other page, each group counting on its own
// progress bar. The buttons, captions and bars are the same in the three; a
// game brings its weapon lists and value columns, and the few names and
// intervals in which it differs.
#include "dialogs/engine/SettingTable.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>

namespace WeaponPresets {

using ServerVariables::Preset;
using ServerVariables::PresetBar;

using Names = std::span<const char* const>;

// The order of the class groups on the Other page, and of their presets.
enum class ClassOrder {
    AssaultsFirst, // assaults, rifles, sniper rifles
    SnipersFirst   // sniper rifles, rifles, assaults
};

struct Game {
    const char* weaponsPage = ""; // where the type presets are
    const char* otherPage = "";   // where the class switches are

    // The class weapons in the order the type presets send them, and the
    // value each type preset gives them: one column of typeOrder each.
    Names typeOrder = {};
    const char* allWeapons = "";
    const char* noWeapons = "";
    const char* assaultOnly = "";
    const char* rifleOnly = "";
    const char* sniperOnly = "";
    const char* rifleSniper = "";

    // The classes in the order their switches send them, and the values of
    // On and Off (at least as long as the longest class).
    Names assaults = {};
    Names rifles = {};
    Names sniperRifles = {};
    Names sniperRiflesOff = {}; // what the sniper rifles' Off sends; empty: sniperRifles
    const char* on = "";
    const char* off = "";

    // The timers of the three one-class type presets.
    const char* assaultTimer = "tmrAssault";
    const char* rifleTimer = "tmrRifle";
    const char* sniperTimer = "tmrSniper";
    const char* sniperRiflesLabel = "Sniper rifles";
    int typeInterval = 1000; // ms per command of a type preset
    int classInterval = 1000;
    ClassOrder order = ClassOrder::AssaultsFirst;
};

// Whether every value column covers its list: a type preset gives each
// weapon of typeOrder one value, a class switch one per weapon of its class.
constexpr bool Fits(const Game& g) {
    const auto length = [](const char* text) {
        std::size_t n = 0;
        while (text[n] != '\0')
            ++n;
        return n;
    };
    for (const char* column :
         {g.allWeapons, g.noWeapons, g.assaultOnly, g.rifleOnly, g.sniperOnly, g.rifleSniper})
        if (length(column) != g.typeOrder.size()) return false;
    for (Names cls : {g.assaults, g.rifles, g.sniperRifles, g.sniperRiflesOff})
        if (length(g.on) < cls.size() || length(g.off) < cls.size()) return false;
    return true;
}

// The progress bars: the type presets' on the Weapons page, then one per
// class on the Other page in the game's class order.
constexpr std::array<PresetBar, 4> Bars(const Game& g) {
    const PresetBar assaults{
        .page = g.otherPage, .bar = "pbAssaults", .label = "Assaults", .labelName = "lblAssaults"};
    const PresetBar rifles{
        .page = g.otherPage, .bar = "pbRifles", .label = "Rifles", .labelName = "lblRifles"};
    const PresetBar snipers{.page = g.otherPage,
                            .bar = "pbSniperRifles",
                            .label = g.sniperRiflesLabel,
                            .labelName = "lblSniperRifles"};
    const PresetBar type{.page = g.weaponsPage, .bar = "pbWeaponType"};
    if (g.order == ClassOrder::SnipersFirst) return {type, snipers, rifles, assaults};
    return {type, assaults, rifles, snipers};
}

// The twelve presets: the six type presets, then On and Off of each class in
// the game's class order.
constexpr std::array<Preset, 12> Presets(const Game& g) {
    const auto type = [&g](const char* button, const char* caption, const char* timer, const char* values) {
        return Preset{.button = button,
                      .caption = caption,
                      .timer = timer,
                      .bar = "pbWeaponType",
                      .interval = g.typeInterval,
                      .variables = g.typeOrder,
                      .values = values};
    };
    const auto classSwitch = [&g](const char* button, const char* caption, const char* timer, const char* bar,
                                  Names variables, const char* values) {
        return Preset{.button = button,
                      .caption = caption,
                      .timer = timer,
                      .bar = bar,
                      .interval = g.classInterval,
                      .variables = variables,
                      .values = values};
    };
    const Preset assaultsOn =
        classSwitch("cmdAssaultsOn", "On", "tmrAssaultsOn", "pbAssaults", g.assaults, g.on);
    const Preset assaultsOff =
        classSwitch("cmdAssaultsOff", "Off", "tmrAssaultsOff", "pbAssaults", g.assaults, g.off);
    const Preset riflesOn = classSwitch("cmdRiflesOn", "On", "tmrRiflesOn", "pbRifles", g.rifles, g.on);
    const Preset riflesOff = classSwitch("cmdRiflesOff", "Off", "tmrRiflesOff", "pbRifles", g.rifles, g.off);
    const Preset snipersOn =
        classSwitch("cmdSnipersOn", "On", "tmrSniperRiflesOn", "pbSniperRifles", g.sniperRifles, g.on);
    const Preset snipersOff =
        classSwitch("cmdSnipersOff", "Off", "tmrSniperRiflesOff", "pbSniperRifles",
                    g.sniperRiflesOff.empty() ? g.sniperRifles : g.sniperRiflesOff, g.off);
    const bool snipersFirst = g.order == ClassOrder::SnipersFirst;
    return {
        type("cmdAllWeapons", "All weapons", "tmrAllWeapons", g.allWeapons),
        type("cmdNoWeapons", "No weapons", "tmrNoWeapons", g.noWeapons),
        type("cmdAssaultOnly", "Assault only", g.assaultTimer, g.assaultOnly),
        type("cmdRifleOnly", "Rifle only", g.rifleTimer, g.rifleOnly),
        type("cmdSniperOnly", "Sniper only", g.sniperTimer, g.sniperOnly),
        type("cmdRifleSniper", "Rifle and Sniper", "tmrRifleSniper", g.rifleSniper),
        snipersFirst ? snipersOn : assaultsOn,
        snipersFirst ? snipersOff : assaultsOff,
        riflesOn,
        riflesOff,
        snipersFirst ? assaultsOn : snipersOn,
        snipersFirst ? assaultsOff : snipersOff,
    };
}

} // namespace WeaponPresets
