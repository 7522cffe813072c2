/*
 * Builds the main window's ribbon from constant tables, one each for tabs, groups, controls, the
 * Tools popup, the quick access buttons and the backstage. CreateRibbonBar goes through them from
 * the outside in and files what it makes by id, so that the rows of the next table can find their
 * parent; a row whose parent is not there is skipped. Nearly every piece is made inside Step, so
 * an exception costs that piece and what hangs from it, not the ribbon. Captions are looked up by
 * key in a RibbonCaptions object or are fixed English text. AddSponsorGroup can add the Sponsors
 * group to a finished bar.
 */
#include "ribbon/CreateRibbonBar.h"

#include "core/Games.h"
#include "core/Preferences.h"
#include "platform/App.h"
#include "platform/ribbon/RibbonBackstage.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonImages.h"
#include "ribbon/RibbonCaptions.h"

#include <QDir>
#include <QMainWindow>

#include <exception>
#include <iterator>

namespace {

// Tabs in the order of creation; position 2 is never used, so Join Game
// lands third.
struct TabRow {
    int position;
    int id;
    const char* key;
};
const TabRow kTabs[] = {
    {0, 2000, "RIBBON_HOME"},     {1, 3000, "RIBBON_SERVERTOOLS"}, {3, 10000, "RIBBON_JOINGAME"},
    {4, 5000, "RIBBON_CONSOLE"},  {5, 6000, "RIBBON_INGAMECHAT"},  {6, 7000, "RIBBON_PREFERENCES"},
    {7, 8000, "RIBBON_MESSAGES"},
};

// A text of the ribbon: the caption of a key (none when null) followed by
// a fixed text (none when null).
struct Words {
    const char* key = nullptr;
    const char* text = nullptr;
};
// The second part is not translated: Keyed("ID_GROUP_MAPS_OPTIONS_CHANGE", ": ") gives the
// language's caption with ": " behind it.
constexpr Words Keyed(const char* key, const char* then = nullptr) {
    return {.key = key, .text = then};
}
constexpr Words Fixed(const char* text) {
    return {.key = nullptr, .text = text};
}

// With both pointers null the result is an empty string, so callers that must tell "nothing" from
// "empty" ask Given first.
QString Say(const Words& words, const RibbonCaptions& captions) {
    QString text = words.key ? captions(words.key) : QString();
    if (words.text) text += QLatin1String(words.text);
    return text;
}
// Looks at the pointers only: a key whose caption turns out empty still counts as given.
bool Given(const Words& words) {
    return words.key || words.text;
}

// The option button in a group's caption corner; its caption is its
// tooltip too.
struct OptionRow {
    int id = 0; // 0: the group has none
    // The keys are looked up only when id is not 0, so groups without the button can leave both of
    // them null.
    const char* key = nullptr;
    const char* descriptionKey = nullptr;
};

// Groups of each tab in the order of creation.
struct GroupRow {
    int tabId = 0;
    // Control rows find their group by this id, so it must be unique in the table: a later group
    // with the same id would replace the earlier one in the lookup.
    int id = 0;
    Words caption{};
    bool centring = false;
    OptionRow option{};
    int iconId = -1; // the image of the collapsed group; -1: none
};
// The tab is set by tabId, not by the number range of the group: 2040 and 4030 both sit on tab
// 3000. Within one tab the order of the rows is the order in which the groups are added.
const GroupRow kGroups[] = {
    {.tabId = 2000,
     .id = 2010,
     .caption = Keyed("ID_GROUP_MAPS"),
     .centring = true,
     .option = {.id = 2016,
                .key = "ID_GROUP_MAPS_DIALOG",
                .descriptionKey = "ID_GROUP_MAPS_DIALOG_DESCRIPTION"},
     .iconId = 2017},
    {.tabId = 2000,
     .id = 2020,
     .caption = Keyed("ID_GROUP_GAMETYPE"),
     .centring = true,
     .option = {.id = 2023,
                .key = "ID_GROUP_GAMETYPE_DIALOG",
                .descriptionKey = "ID_GROUP_GAMETYPE_DIALOG_DESCRIPTION"},
     .iconId = 2024},
    {.tabId = 2000,
     .id = 2030,
     .caption = Keyed("ID_GROUP_PUNKBUSTER_OPTIONS"),
     .option = {.id = 2034,
                .key = "ID_GROUP_PUNKBUSTER_DIALOG",
                .descriptionKey = "ID_GROUP_PUNKBUSTER_DIALOG_DESCRIPTION"},
     .iconId = 2035},
    {.tabId = 2000, .id = 2060, .caption = Fixed("Game dialogs")},
    {.tabId = 3000, .id = 3010, .caption = Keyed("ID_GROUP_SERVERTOOLS"), .centring = true},
    {.tabId = 3000, .id = 2040, .caption = Keyed("ID_GROUP_DIALOGS_EXECUTER"), .centring = true},
    {.tabId = 3000, .id = 4030, .caption = Keyed("ID_GROUP_DIALOGS_CENTERS")},
    {.tabId = 10000, .id = 10010, .caption = Keyed("ID_GROUP_GAME_JOIN")},
    {.tabId = 10000, .id = 10020, .caption = Keyed("ID_GROUP_GAME_DIRS")},
    {.tabId = 10000, .id = 10030, .caption = Keyed("ID_GROUP_GAME_SETTINGS")},
    {.tabId = 5000, .id = 5010, .caption = Keyed("ID_GROUP_CONSOLE_CLIPBOARD")},
    {.tabId = 5000, .id = 5020, .caption = Keyed("ID_GROUP_CONSOLE_EDIT")},
    {.tabId = 5000, .id = 5030, .caption = Keyed("ID_GROUP_CONSOLE_LAYOUT")},
    {.tabId = 5000, .id = 0, .caption = Keyed("ID_GROUP_CONSOLE_PREFERENCES")},
    {.tabId = 6000, .id = 6010, .caption = Keyed("ID_GROUP_INGAMECHAT_SETTINGS")},
    {.tabId = 6000, .id = 6020, .caption = Keyed("ID_GROUP_INGAMECHAT_CLIPBOARD")},
    {.tabId = 6000, .id = 6030, .caption = Keyed("ID_GROUP_INGAMECHAT_EDIT")},
    {.tabId = 6000, .id = 6050, .caption = Keyed("ID_GROUP_INGAMECHAT_LAYOUT")},
    {.tabId = 7000, .id = 7010, .caption = Keyed("ID_GROUP_PREFERENCES_GENERAL")},
    {.tabId = 7000, .id = 7030, .caption = Keyed("ID_GROUP_PREFERENCES_LANGUAGE"), .centring = true},
    {.tabId = 7000, .id = 7040, .caption = Keyed("ID_GROUP_PREFERENCES_FTP")},
    {.tabId = 8000, .id = 8010, .caption = Keyed("ID_GROUP_MESSAGES_INGAME")},
    {.tabId = 8000, .id = 8020, .caption = Keyed("ID_GROUP_MESSAGES_PROGRAMNAME")},
    {.tabId = 8000, .id = 8030, .caption = Keyed("ID_GROUP_MESSAGES_PM"), .centring = true},
};

// What a popup or combo gets beyond its rows.
enum class Fill {
    None,
    FontSizes, // a combo whose drop-down is the font-size gallery, all under its id
    Languages, // the language popup: "English" and the Lang files; caption the stored language
};

// The texts a combo is made wide enough for, whichever window is in front.
enum class WidthFor {
    Given,     // the width (and a combo's first text)
    Maps,      // every game's stock maps
    Gametypes, // every game's gametypes
};

// Gives one flat list over all games, repeats included, since the samples serve only to find a
// width. For WidthFor::Given the inner loop runs over an empty span, so the list comes back empty
// and AddControl gets no samples from it.
QStringList WidthSamples(WidthFor what) {
    QStringList samples;
    for (const Games::Game& game : Games::All())
        for (const char* entry : what == WidthFor::Maps        ? game.ribbonMaps
                                 : what == WidthFor::Gametypes ? game.ribbonGametypes
                                                               : std::span<const char* const>{})
            samples << QLatin1String(entry);
    return samples;
}

// One control of a group or item of a popup, in the order of creation.
// Label rows make a two-line group label (caption and second line);
// ColorPopup rows a colour popup with its "Default" button (caption
// second) and its selector; Progress rows a progress bar.
struct ControlRow {
    // 0 is a real group here, and it is also what rows that set popup leave in this field; the
    // build therefore has to look at popup first.
    int group = 0; // the group that holds the control (0 is the Console's Preferences)
    // The popup's own row must stand earlier in the table, because items are attached as they are
    // read.
    int popup = 0; // or, when set: the popup (by id) whose bar holds it
    // Not used for Label rows, whose control gets no id from the table. A ColorPopup row takes id
    // + 1 as well, for its "Default" button.
    int id = 0;
    RibbonKind kind = RibbonKind::Button;
    Words caption{};
    Words second{};
    // For width and height, 0 means that the control keeps its own size.
    int width = 0;
    int height = 0;
    const char* keys = nullptr; // keyboard tip
    Words tip{};
    bool beginGroup = false;
    Words text{}; // an edit's or combo's text
    bool spin = false;
    Words bar{}; // a colour popup's bar name ("Color Popup" when not given)
    Fill fill = Fill::None;
    WidthFor widthFor = WidthFor::Given;         // a combo's width samples
    const Preferences::Key* checkedBy = nullptr; // first checked state
    // Applied after text, so the stored value wins when a row gives both.
    const Preferences::Key* textBy = nullptr;    // first text, as stored
};

// Rows are worked through from top to bottom. That gives the controls of a group their order, and
// it puts a popup before its items: 2033 comes before 2036 and 2037, and 8031 before 8032 to 8041.
// A row without a kind is a Button.
const ControlRow kControls[] = {
    // Home.
    {.group = 2010, .id = 2011, .caption = Keyed("ID_GROUP_MAPS_OPTIONS_RESTART")},
    {.group = 2010, .id = 2012, .caption = Keyed("ID_GROUP_MAPS_OPTIONS_FRESTART")},
    {.group = 2010, .id = 2013, .caption = Keyed("ID_GROUP_MAPS_OPTIONS_NEXT")},
    {.group = 2010,
     .id = 2014,
     .kind = RibbonKind::ComboBox,
     .caption = Keyed("ID_GROUP_MAPS_OPTIONS_CHANGE", ": "),
     .width = 120,
     .keys = "FS",
     .tip = Keyed("ID_GROUP_MAPS_OPTIONS_CHANGE_TOOLTIP"),
     .beginGroup = true,
     .widthFor = WidthFor::Maps},
    {.group = 2010,
     .kind = RibbonKind::Label,
     .caption = Keyed("ID_GROUP_MAPS_OPTIONS_CHANGE_EXPLAIN"),
     .second = Keyed("ID_GROUP_MAPS_OPTIONS_CHANGE_EXPLAIN2")},
    {.group = 2010, .id = 2015, .caption = Keyed("ID_GROUP_MAPS_OPTIONS_CUSTOM_IMPORT"), .beginGroup = true},
    {.group = 2010,
     .kind = RibbonKind::Label,
     .caption = Keyed("ID_GROUP_MAPS_OPTIONS_CUSTOM_IMPORT_EXPLAIN"),
     .second = Keyed("ID_GROUP_MAPS_OPTIONS_CUSTOM_IMPORT_EXPLAIN2")},
    {.group = 2020,
     .id = 2022,
     .kind = RibbonKind::ComboBox,
     .caption = Keyed("ID_GROUP_GAMETYPE_OPTIONS_CHANGE", ": "),
     .width = 120,
     .keys = "FS",
     .tip = Keyed("ID_GROUP_GAMETYPE_OPTIONS_CHANGE_TOOLTIP"),
     .widthFor = WidthFor::Gametypes},
    {.group = 2020,
     .kind = RibbonKind::Label,
     .caption = Keyed("ID_GROUP_GAMETYPE_OPTIONS_CHANGE_EXPLAIN"),
     .second = Keyed("ID_GROUP_GAMETYPE_OPTIONS_CHANGE_EXPLAIN2")},
    {.group = 2030, .id = 2031, .caption = Keyed("ID_GROUP_PUNKBUSTER_OPTIONS_UPDATE")},
    {.group = 2030, .id = 2032, .caption = Keyed("ID_GROUP_PUNKBUSTER_OPTIONS_RESTART")},
    {.group = 2030,
     .id = 2033,
     .kind = RibbonKind::SplitPopup,
     .caption = Keyed("ID_GROUP_PUNKBUSTER_OPTIONS_SCREENALL"),
     .beginGroup = true},
    {.popup = 2033, .id = 2036, .caption = Keyed("ID_GROUP_PUNKBUSTER_OPTIONS_AUTO_ENABLE")},
    {.popup = 2033, .id = 2037, .caption = Keyed("ID_GROUP_PUNKBUSTER_OPTIONS_AUTO_SETTINGS")},
    {.group = 2060, .id = 4011, .caption = Keyed("ID_GROUP_DIALOGS_GENERAL_OPEN")},
    {.group = 2060, .id = 2061, .caption = Keyed("ID_GROUP_DIALOGS_SETTINGS"), .beginGroup = true},
    {.group = 2060, .id = 2062, .caption = Keyed("ID_GROUP_DIALOGS_MAPS")},
    {.group = 2060, .id = 2063, .caption = Keyed("ID_GROUP_DIALOGS_GAMETYPES")},
    {.group = 2060, .id = 2064, .caption = Keyed("ID_GROUP_DIALOGS_PERKS")},
    // Server Tools.
    {.group = 3010,
     .id = 3011,
     .kind = RibbonKind::CheckBox,
     .caption = Keyed("ID_GROUP_SERVERTOOLS_NEXTMAP_NOTIFICATION")},
    {.group = 3010,
     .id = 3012,
     .kind = RibbonKind::Edit,
     .caption = Keyed("ID_GROUP_SERVERTOOLS_NEXTMAP_NOTIFICATION_TIME", ":"),
     .width = 173,
     .spin = true},
    {.group = 3010, .id = 3013, .kind = RibbonKind::Progress, .width = 173},
    {.group = 2040,
     .id = 2041,
     .kind = RibbonKind::ComboBox,
     .width = 130,
     .keys = "FS",
     .tip = Keyed("ID_GROUP_DIALOGS_EXECUTER_CHANGE_TOOLTIP"),
     .beginGroup = true,
     .text = Keyed("ID_GROUP_DIALOGS_EXECUTER_CHANGE_TEXT", "...")},
    {.group = 2040,
     .kind = RibbonKind::Label,
     .caption = Keyed("ID_GROUP_DIALOGS_EXECUTER_RETRIEVE_EXPLAIN"),
     .second = Keyed("ID_GROUP_DIALOGS_EXECUTER_RETRIEVE_EXPLAIN2")},
    {.group = 2040, .id = 2042, .caption = Keyed("ID_GROUP_DIALOGS_EXECUTER_RETRIEVE")},
    {.group = 4030, .id = 4033, .caption = Keyed("ID_GROUP_DIALOGS_WARCENTER")},
    // Join Game.
    {.group = 10010, .id = 10011, .caption = Keyed("ID_GROUP_GAME_JOIN_SERVER")},
    {.group = 10010,
     .id = 10012,
     .kind = RibbonKind::CheckBox,
     .caption = Keyed("ID_GROUP_GAME_JOIN_PARAMETERS_RCON"),
     .beginGroup = true},
    {.group = 10010,
     .id = 10013,
     .kind = RibbonKind::CheckBox,
     .caption = Keyed("ID_GROUP_GAME_JOIN_PARAMETERS_PVTPASS")},
    {.group = 10010,
     .id = 10014,
     .kind = RibbonKind::CheckBox,
     .caption = Keyed("ID_GROUP_GAME_JOIN_PARAMETERS_DRAWFPS"),
     .beginGroup = true},
    {.group = 10010,
     .id = 10015,
     .kind = RibbonKind::CheckBox,
     .caption = Keyed("ID_GROUP_GAME_JOIN_PARAMETERS_LAGMETER")},
    {.group = 10020, .id = 10021, .caption = Keyed("ID_GROUP_GAME_DIRS_SET")},
    {.group = 10020, .id = 10022, .caption = Fixed("CoD")},
    {.group = 10020, .id = 10023, .caption = Fixed("CoD: UO")},
    {.group = 10020, .id = 10024, .caption = Fixed("CoD 2")},
    {.group = 10020, .id = 10025, .caption = Fixed("CoD 4")},
    {.group = 10020, .id = 10026, .caption = Fixed("CoD: WaW")},
    {.group = 10030,
     .id = 10031,
     .kind = RibbonKind::CheckBox,
     .caption = Keyed("ID_GROUP_GAME_SETTINGS_BRING_TO_TRAY"),
     .checkedBy = &Preferences::BringToTray},
    // Console.
    {.group = 5010, .id = 5011, .caption = Keyed("ID_GROUP_CONSOLE_CLIPBOARD_COPY")},
    {.group = 5010, .id = 5012, .caption = Keyed("ID_GROUP_CONSOLE_CLIPBOARD_CLEAR")},
    {.group = 5020, .id = 5021, .caption = Keyed("ID_GROUP_CONSOLE_EDIT_SEARCH")},
    {.group = 5020, .id = 5022, .caption = Keyed("ID_GROUP_CONSOLE_EDIT_SELECTALL")},
    {.group = 5030,
     .id = 5031,
     .kind = RibbonKind::ComboBox,
     .caption = Keyed("ID_GROUP_CONSOLE_SIZE", ": "),
     .width = 100,
     .keys = "FS",
     .tip = Keyed("ID_GROUP_CONSOLE_SIZE_TOOLTIP"),
     .fill = Fill::FontSizes},
    {.group = 5030,
     .id = 5032,
     .kind = RibbonKind::ColorPopup,
     .caption = Fixed("Back"),
     .second = Keyed("ID_GROUP_CONSOLE_COLOR_DEFAULT"),
     .tip = Keyed("ID_GROUP_CONSOLE_COLOR_SET_TOOLTIP")},
    {.group = 5030,
     .id = 5034,
     .kind = RibbonKind::ColorPopup,
     .second = Keyed("ID_GROUP_CONSOLE_TEXT_DEFAULT"),
     .tip = Keyed("ID_GROUP_CONSOLE_TEXT_SET_TOOLTIP")},
    {.group = 0,
     .id = 5040,
     .kind = RibbonKind::CheckBox,
     .caption = Keyed("ID_GROUP_CONSOLE_PREFERENCES_HIDE_COLOR_NAMES"),
     .checkedBy = &Preferences::ConsoleColorNames},
    {.group = 0,
     .id = 5041,
     .kind = RibbonKind::CheckBox,
     .caption = Keyed("ID_GROUP_CONSOLE_PREFERENCES_MAX_CHARACTERS"),
     .checkedBy = &Preferences::ConsoleClear},
    {.group = 0,
     .id = 5042,
     .kind = RibbonKind::CheckBox,
     .caption = Keyed("ID_GROUP_CONSOLE_PREFERENCES_REFRESH_STATUS"),
     .beginGroup = true,
     .checkedBy = &Preferences::ConsoleStatus},
    {.group = 0,
     .id = 5043,
     .kind = RibbonKind::Edit,
     .caption = Keyed("ID_GROUP_CONSOLE_PREFERENCES_REFRESH_STATUS_SECONDS", ":"),
     .width = 170,
     .spin = true,
     .textBy = &Preferences::ConsoleStatusTime},
    // Ingame Chat.
    {.group = 6010, .id = 6011, .caption = Keyed("ID_GROUP_INGAMECHAT_SETTINGS_EDIT")},
    {.group = 6020, .id = 6021, .caption = Keyed("ID_GROUP_INGAMECHAT_CLIPBOARD_COPY")},
    {.group = 6020, .id = 6022, .caption = Keyed("ID_GROUP_INGAMECHAT_CLIPBOARD_CLEAR")},
    {.group = 6030, .id = 6031, .caption = Keyed("ID_GROUP_INGAMECHAT_EDIT_SEARCH")},
    {.group = 6030, .id = 6032, .caption = Keyed("ID_GROUP_INGAMECHAT_EDIT_SELECTALL")},
    {.group = 6050,
     .id = 0,
     .kind = RibbonKind::ComboBox,
     .caption = Keyed("ID_GROUP_INGAMECHAT_SIZE", ": "),
     .width = 100,
     .keys = "FS",
     .tip = Keyed("ID_GROUP_INGAMECHAT_SIZE_TOOLTIP"),
     .fill = Fill::FontSizes},
    {.group = 6050,
     .id = 6051,
     .kind = RibbonKind::ColorPopup,
     .second = Keyed("ID_GROUP_INGAMECHAT_COLOR_DEFAULT"),
     .tip = Keyed("ID_GROUP_INGAMECHAT_COLOR_SET_TOOLTIP")},
    // Its tooltip is English in every language; the language names its bar.
    {.group = 6050,
     .id = 6053,
     .kind = RibbonKind::ColorPopup,
     .second = Keyed("ID_GROUP_INGAMECHAT_TEXT_DEFAULT"),
     .tip = Fixed("Text color"),
     .bar = Keyed("ID_GROUP_INGAMECHAT_TEXT_SET_TOOLTIP")},
    // Preferences.
    {.group = 7010,
     .id = 7012,
     .kind = RibbonKind::CheckBox,
     .caption = Keyed("ID_GROUP_PREFERENCES_GENERAL_RETRIEVESERVERINFO")},
    {.group = 7010,
     .id = 7013,
     .kind = RibbonKind::CheckBox,
     .caption = Keyed("ID_GROUP_PREFERENCES_GENERAL_CONNECTONSELECT")},
    {.group = 7010,
     .id = 7014,
     .kind = RibbonKind::CheckBox,
     .caption = Keyed("ID_GROUP_PREFERENCES_GENERAL_SHOWTABS")},
    {.group = 7030,
     .id = 7031,
     .kind = RibbonKind::Popup,
     .caption = Keyed("ID_GROUP_PREFERENCES_LANGUAGE_MENU"),
     .fill = Fill::Languages},
    {.group = 7030,
     .kind = RibbonKind::Label,
     .caption = Keyed("ID_GROUP_PREFERENCES_LANGUAGE_EXPLAIN"),
     .second = Keyed("ID_GROUP_PREFERENCES_LANGUAGE_EXPLAIN2")},
    {.group = 7040, .id = 7041, .caption = Keyed("ID_GROUP_PREFERENCES_FTP_SETTINGS")},
    // Messages.
    {.group = 8010,
     .id = 8011,
     .kind = RibbonKind::CheckBox,
     .caption = Keyed("ID_GROUP_MESSAGES_INGAME_SETTING")},
    {.group = 8010,
     .id = 8012,
     .kind = RibbonKind::CheckBox,
     .caption = Keyed("ID_GROUP_MESSAGES_INGAME_KICKBAN")},
    {.group = 8010,
     .id = 8013,
     .kind = RibbonKind::CheckBox,
     .caption = Keyed("ID_GROUP_MESSAGES_INGAME_JOINING")},
    {.group = 8020,
     .id = 8021,
     .kind = RibbonKind::CheckBox,
     .caption = Keyed("ID_GROUP_MESSAGES_PROGRAMNAME_SETTING")},
    {.group = 8020,
     .id = 8022,
     .kind = RibbonKind::CheckBox,
     .caption = Keyed("ID_GROUP_MESSAGES_PROGRAMNAME_KICKBAN")},
    {.group = 8020,
     .id = 8023,
     .kind = RibbonKind::CheckBox,
     .caption = Keyed("ID_GROUP_MESSAGES_PROGRAMNAME_SENDINGMESSAGES")},
    {.group = 8020,
     .id = 8024,
     .kind = RibbonKind::CheckBox,
     .caption = Keyed("ID_GROUP_MESSAGES_PROGRAMNAME_SENDINGAUTOMESSAGES")},
    {.group = 8020,
     .id = 8025,
     .kind = RibbonKind::CheckBox,
     .caption = Keyed("ID_GROUP_MESSAGES_PROGRAMNAME_INGAMECHAT")},
    {.group = 8030,
     .id = 8031,
     .kind = RibbonKind::Popup,
     .caption = Keyed("ID_GROUP_MESSAGES_PM_COLOR"),
     .width = 110,
     .height = 20},
    {.popup = 8031, .id = 8032, .caption = Fixed("Red")},
    {.popup = 8031, .id = 8033, .caption = Fixed("Light green")},
    {.popup = 8031, .id = 8034, .caption = Fixed("Yellow")},
    {.popup = 8031, .id = 8035, .caption = Fixed("Dark blue")},
    {.popup = 8031, .id = 8036, .caption = Fixed("Light blue")},
    {.popup = 8031, .id = 8037, .caption = Fixed("Purple")},
    {.popup = 8031, .id = 8038, .caption = Fixed("White")},
    {.popup = 8031, .id = 8039, .caption = Fixed("Dark green")},
    {.popup = 8031, .id = 8040, .caption = Fixed("Grey")},
    {.popup = 8031, .id = 8041, .caption = Fixed("Black")},
    {.group = 8030,
     .kind = RibbonKind::Label,
     .caption = Keyed("ID_GROUP_MESSAGES_PM_EXPLAIN"),
     .second = Keyed("ID_GROUP_MESSAGES_PM_EXPLAIN2")},
};

// Every item of the language popup carries this id; its caption names the language.
constexpr int kLanguageItem = 7032;
// The Sponsors group; its button is the next id, its items the ones after.
constexpr int kSponsorGroup = 2050;

// The sizes of the font-size galleries.
constexpr int kFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24};
constexpr int kFontSizeItemHeight = 17;

// The Tools popup on the tab row (id 0) and its sub-popups; captions are
// the same in every language.
struct ToolsRow {
    // A sub-popup has to come before the rows that name it, as 20050 does before 20051; a row
    // whose parent is not yet made is skipped.
    int parent; // 0: the Tools popup itself
    int id;
    RibbonKind kind;
    const char* caption;
    bool beginGroup;
};
const ToolsRow kTools[] = {
    {0, 20000, RibbonKind::Button, "Always on Top", false},
    {0, 20001, RibbonKind::Button, "Load on startup", true},
    {0, 20002, RibbonKind::Button, "Ostrelle", true},
    {0, 20050, RibbonKind::Popup, "Admin Control", true},
    {20050, 20051, RibbonKind::Button, "Create AC file", false},
    {20050, 20052, RibbonKind::Button, "Import AC file", false},
    {20050, 20053, RibbonKind::Button, "Delete AC file", false},
    {0, 20060, RibbonKind::Popup, "Shortkeys", true},
    {20060, 20061, RibbonKind::Button, "Enable", false},
    {20060, 20062, RibbonKind::Button, "Disable", false},
    {20060, 20063, RibbonKind::Button, "Setup", false},
    {0, 20070, RibbonKind::Popup, "Styles", true},
    {20070, 20071, RibbonKind::Button, "2007 Blue", false},
    {20070, 20072, RibbonKind::Button, "2007 Silver", false},
    {20070, 20073, RibbonKind::Button, "2007 Black", false},
    {20070, 20074, RibbonKind::Button, "2007 Aqua", false},
    {20070, 20081, RibbonKind::Button, "2010 Blue", true},
    {20070, 20082, RibbonKind::Button, "2010 Silver", false},
    {20070, 20083, RibbonKind::Button, "2010 Black", false},
    {20070, 20091, RibbonKind::Button, "Scenic", true},
};

struct QuickAccessRow {
    int id;
    // Looked up in the captions, so these names follow the language, unlike those of the Tools
    // popup.
    const char* key;
};
const QuickAccessRow kQuickAccess[] = {{1050, "ID_CONNECT"}, {1051, "ID_DISCONNECT"}, {1052, "ID_RECONNECT"}};

// Backstage items in order; captions are the same in every language.
struct BackstageRow {
    int id;
    const char* caption;
    // For an item with a page, this is also the object name of the empty widget shown when no
    // loader is set for it.
    const char* pageName; // null: a command
};
const BackstageRow kBackstage[] = {
    {BackstageIds::Profiles, "Profiles", "pageBackstageProfiles"},
    {BackstageIds::ProfilesLimited, "Limited Profiles", "pageBackstageProfilesLimited"},
    {BackstageIds::Update, "Update", "pageBackstageUpdate"},
    {BackstageIds::Help, "Help", "pageBackstageHelp"},
    {BackstageIds::Exit, "Exit", nullptr},
};

// The icon strip of the backstage: six images, the sixth for Exit.
const QList<int> kBackstageStripIds = {-1, -1, -1, -1, -1, BackstageIds::Exit};

// Runs one build step; a step that fails is skipped and the build goes on.
template <class F> void Step(F&& f) {
    // Catches everything, whatever its type. Nothing is rolled back: a control that was already
    // added when the exception came stays in the ribbon, without the settings that would have
    // followed. f runs at once, before Step returns, so the lambdas may capture loop variables by
    // reference.
    try {
        f();
    } catch (...) {
    }
}

QWidget* LoadPage(const BackstageRow& row, const RibbonSetup& setup) {
    // Two kinds of absence count alike here: no entry for the id, and an entry that holds no
    // function. Both give an empty page, so the item keeps its place in the backstage. A loader
    // that returns null is different: the caller then leaves the item out.
    const auto loader = setup.backstagePages.constFind(row.id);
    if (loader == setup.backstagePages.constEnd() || !*loader) {
        auto* empty = new QWidget;
        empty->setObjectName(QLatin1String(row.pageName));
        return empty;
    }
    return (*loader)();
}

// A two-line group label: both lines bold and left-aligned. The lines are
// escaped so that a text from a language file shows as it is written.
RibbonControl* AddTwoLineLabel(RibbonBar* bar, RibbonControlList* list, const QString& first,
                               const QString& second) {
    RibbonControl* label = bar->createControl(RibbonKind::Label);
    label->setCaption("<TextBlock TextAlignment='Left'><Bold>" + first.toHtmlEscaped() + "<LineBreak/>" +
                      second.toHtmlEscaped() + "</Bold></TextBlock>");
    list->addControl(label);
    return label;
}

// The option button of a group: its caption is its tooltip too.
void SetOptionButton(RibbonGroup* group, int id, const QString& caption, const QString& description) {
    group->setShowOptionButton(true);
    RibbonControl* option = group->optionButton();
    option->setCaption(caption);
    option->setKeyboardTip("FO");
    option->setId(id);
    option->setToolTip(caption);
    option->setDescription(description);
}

// The drop-down of a font-size combo: an item set of the sizes and a
// "Combo Popup" bar with one gallery, both under the combo's id.
void AttachFontSizes(RibbonBar* bar, RibbonControl* combo) {
    // The combo's id is copied here and again for the gallery, so the combo must have its id
    // already. The Ingame Chat combo has id 0, and its gallery then has 0 too.
    RibbonGalleryItems* sizes = bar->createGalleryItems(combo->id());
    sizes->setItemWidth(0);
    sizes->setItemHeight(kFontSizeItemHeight);
    // The size serves as the item's number and as its text: 12 is added as 12 with "12".
    for (int size : kFontSizes)
        sizes->addItem(size, QString::number(size));
    RibbonPopupBar* popup = bar->createPopupBar("Combo Popup", 8);
    RibbonControl* gallery = popup->add(RibbonKind::Gallery, combo->id(), QString());
    gallery->setWidth(96);
    // One row per size: 11 sizes of 17 make 187, so the whole list fits, and a size added to the
    // table makes the gallery grow.
    gallery->setHeight(int(std::size(kFontSizes)) * kFontSizeItemHeight);
    gallery->setGalleryItems(sizes);
    combo->setCommandBar(popup);
}

// A colour popup (image only): its tool-bar style bar holds a "Default"
// button (id + 1) and a colour selector that carries the popup's own id.
RibbonControl* AddColorPopup(RibbonBar* bar, RibbonControlList* list, int id, const QString& barName,
                             const QString& defaultCaption) {
    RibbonControl* popup = bar->createControl(RibbonKind::ColorPopup);
    // An example of the ids: 5032 gives the popup 5032, its "Default" button 5033 and the selector
    // 5032 again. The number after a colour popup's id must therefore stay free, as it does
    // between 5032 and 5034 and between 6051 and 6053.
    popup->setId(id);
    popup->setStyle(2);
    list->addControl(popup);
    RibbonPopupBar* colours = bar->createPopupBar(barName, 5);
    colours->setToolBarStyle(true);
    popup->setCommandBar(colours);
    colours->add(RibbonKind::Button, id + 1, defaultCaption)->setWidth(148);
    RibbonControl* selector = bar->createControl(RibbonKind::ColorSelector);
    selector->setId(id);
    colours->addControl(selector);
    // The popup is returned, not the selector, so that AddControl can put the row's caption and
    // tooltip on it.
    return popup;
}

// The Lang files as Windows lists them: plain files only (no folders, no
// hidden files), by name ignoring case.
QStringList LanguageNames() {
    QStringList names;
    const QDir lang(App::File("Lang"));
    // The name filter ignores case, so "DUTCH.INI" is found as well. Each match ends in the four
    // characters that chopped(4) removes, giving "Dutch" for "Dutch.ini". When the folder is
    // missing the list is empty and the menu has just "English".
    for (const QString& file : lang.entryList({"*.ini"}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        names << file.chopped(4);
    return names;
}

// The language popup: "English", then every language file but the stored
// language's (compared case-sensitively), all under one id; its caption is
// the stored language.
void FillLanguages(RibbonControl* popup) {
    const QString stored = Preferences::Text(Preferences::Language);
    RibbonPopupBar* items = popup->ensureCommandBar();
    items->add(RibbonKind::Button, kLanguageItem, "English");
    // With "German" stored and the files Dutch.ini and German.ini, the popup lists "English" and
    // "Dutch" and shows "German" as its caption.
    for (const QString& name : LanguageNames())
        if (name != stored) items->add(RibbonKind::Button, kLanguageItem, name);
    // Replaces the caption that AddControl took from the table's key.
    popup->setCaption(stored);
}

// Makes the control according to its kind, then applies the fields that the row sets; a field left
// at its default does not touch the control. A new case in the switch must leave c set and
// attached to list, since the lines after it use c unchecked.
RibbonControl* AddControl(RibbonBar* bar, RibbonControlList* list, const ControlRow& row,
                          const RibbonCaptions& captions) {
    RibbonControl* c = nullptr;
    switch (row.kind) {
    case RibbonKind::Label:
        // Returns at once: labels take only their two captions, and the other fields of the row
        // have no effect on them.
        return AddTwoLineLabel(bar, list, Say(row.caption, captions), Say(row.second, captions));
    case RibbonKind::ColorPopup:
        // Rows 5032, 5034 and 6051 give no bar name and get "Color Popup"; 6053 names its bar from
        // the language.
        c = AddColorPopup(bar, list, row.id, Given(row.bar) ? Say(row.bar, captions) : "Color Popup",
                          Say(row.second, captions));
        c->setCaption(Say(row.caption, captions));
        break;
    case RibbonKind::Progress:
        c = bar->createControl(RibbonKind::Progress);
        c->setId(row.id);
        list->addControl(c);
        break;
    default:
        c = list->add(row.kind, row.id, Say(row.caption, captions));
        break;
    }
    if (row.width) c->setWidth(row.width);
    if (row.height) c->setHeight(row.height);
    if (row.keys) c->setKeyboardTip(QLatin1String(row.keys));
    if (Given(row.tip)) c->setToolTip(Say(row.tip, captions));
    if (row.beginGroup) c->setBeginGroup(true);
    if (row.spin) c->setShowSpinButtons(true);
    if (Given(row.text)) c->setText(Say(row.text, captions));
    if (row.textBy) c->setText(Preferences::Text(*row.textBy));
    if (row.checkedBy) c->setChecked(Preferences::IsOn(*row.checkedBy));
    // Both fills come after the control has its id and its caption: AttachFontSizes copies the id,
    // and FillLanguages overwrites the caption.
    if (row.fill == Fill::FontSizes) AttachFontSizes(bar, c);
    if (row.fill == Fill::Languages) FillLanguages(c);
    // A combo's first text (the config list's prompt) shows whole too.
    QStringList samples = WidthSamples(row.widthFor);
    // The text is read back from the control, so what is measured is what is shown. For combo 2041
    // this is the only sample, because its widthFor is Given.
    if (row.kind == RibbonKind::ComboBox && Given(row.text)) samples << c->text();
    if (!samples.isEmpty()) c->setWidthSamples(samples);
    return c;
}

// The Sponsors group ends the Home tab when the sponsor list gave one: one
// button for a single sponsor, else a split popup with an item per name
// (the first two always; a name of blanks counts as given).
void AddSponsors(RibbonTab* home, const RibbonCaptions& captions, const RibbonSetup& setup) {
    if (!setup.sponsorList) return;
    const auto& names = setup.sponsorNames;
    // AddSponsorGroup may be called for a ribbon that already has the group; the call then changes
    // nothing, not even the names.
    for (RibbonGroup* group : home->groups())
        if (group->id() == kSponsorGroup) return;
    RibbonGroup* group = home->addGroup(captions("ID_GROUP_SPONSOR"), kSponsorGroup);
    // The second name alone decides: when it is empty, later names are not looked at and the first
    // becomes a plain button with id 2051.
    if (names[1].isEmpty()) {
        group->add(RibbonKind::Button, kSponsorGroup + 1, names[0]);
        return;
    }
    RibbonControl* split = group->add(RibbonKind::SplitPopup, kSponsorGroup + 1, names[0]);
    // An item's id follows from its place in the array, not from how many were added. The names A,
    // B, empty, D, empty give 2052, 2053 and 2055; 2054 stays unused, so an id always leads back
    // to the same place.
    for (int i = 0; i < int(names.size()); ++i)
        if (i < 2 || !names[i].isEmpty())
            split->ensureCommandBar()->add(RibbonKind::Button, kSponsorGroup + 2 + i, names[i]);
}

} // namespace

void CreateBackstageView(RibbonBar* bar, QMainWindow* host, const RibbonSetup& setup) {
    RibbonBackstage* backstage = bar->createBackstage(host);
    // Stays null when the Profiles page could not be made; then no page is marked as the default.
    RibbonBackstagePage* defaultPage = nullptr;
    for (const BackstageRow& row : kBackstage) {
        if (!row.pageName) {
            Step([&] { backstage->addCommand(row.id, QLatin1String(row.caption)); });
            continue;
        }
        // Each page loads on its own: one that fails leaves out only itself.
        Step([&] {
            QWidget* widget = LoadPage(row, setup);
            // A loader may return null; the item is then left out, with no empty page in its
            // place.
            if (!widget) return;
            RibbonBackstagePage* page = backstage->addPage(row.id, QLatin1String(row.caption), widget);
            if (row.id == BackstageIds::Profiles) defaultPage = page;
        });
    }
    if (defaultPage) defaultPage->setDefault(true);
    // The list gives the strip's images their ids by position; just the sixth has one, the other
    // five are -1.
    RibbonImages::LoadStrip(App::File("res/BackstageIcons.png"), kBackstageStripIds);
}

void AddSponsorGroup(RibbonBar* bar, const std::array<QString, 5>& names) {
    // AddSponsors reads only the two fields set here, so the rest of the setup can stay at its
    // defaults.
    RibbonSetup setup;
    setup.sponsorList = true;
    setup.sponsorNames = names;
    // Looks for Home by its id; on a bar without that tab nothing happens. Nothing is caught here,
    // so an exception reaches the caller, unlike in CreateRibbonBar.
    for (RibbonTab* tab : bar->tabs())
        if (tab->id() == 2000) AddSponsors(tab, RibbonCaptions::Load(), setup);
}

// The sequence is fixed: tabs, then groups, then controls, each filling the lookup that the next
// one uses, and the sponsors after all table groups so that theirs comes last on Home. What is not
// inside a Step, such as loading the captions or setting up the File button, lets an exception
// out.
RibbonBar* CreateRibbonBar(QMainWindow* host, const RibbonSetup& setup) {
    const RibbonCaptions captions = RibbonCaptions::Load();

    auto* bar = new RibbonBar(host);
    // The bar is in the window before any content is added, so a failed step leaves a ribbon that
    // is less full, not a missing one.
    host->setMenuWidget(bar);

    // Steps nest here: a page that fails is caught inside, while a failure of the backstage itself
    // ends up here and the tabs are still built.
    Step([&] { CreateBackstageView(bar, host, setup); });

    RibbonControl* file = bar->systemButton();
    file->setIconId(1);
    file->setCaption("File");
    file->setStyle(1);
    file->setToolTip("Profiles Manager");
    file->setDescription("Use this menu to manage your profiles.\r\n\r\n"
                         "Load profiles, add new profiles, edit profiles and delete profiles.");

    // value() gives null for an id that was never filed, and this is how a failure passes down: if
    // tab 5000 fails, groups 5010, 5020, 5030 and 0 are skipped, and so are all controls in them.
    QHash<int, RibbonTab*> tabs;
    for (const TabRow& row : kTabs)
        Step([&] { tabs.insert(row.id, bar->insertTab(row.position, captions(row.key), row.id)); });
    QHash<int, RibbonGroup*> groups;
    for (const GroupRow& row : kGroups)
        Step([&] {
            RibbonTab* tab = tabs.value(row.tabId);
            if (!tab) return;
            RibbonGroup* group = tab->addGroup(Say(row.caption, captions), row.id);
            // Filed before the optional settings, so the group still gets its controls if one of
            // those throws.
            groups.insert(row.id, group);
            if (row.centring) group->setControlsCentering(true);
            if (row.option.id)
                SetOptionButton(group, row.option.id, captions(row.option.key),
                                captions(row.option.descriptionKey));
            if (row.iconId >= 0) group->setIconId(row.iconId);
        });
    QHash<int, RibbonControl*> popups;
    for (const ControlRow& row : kControls)
        Step([&] {
            RibbonControlList* list = nullptr;
            // popup is tested first because item rows leave group at 0, and 0 would lead to the
            // Console's Preferences group. An item whose popup is missing leaves list null and is
            // dropped, not moved to a group.
            if (row.popup) {
                if (RibbonControl* popup = popups.value(row.popup)) list = popup->ensureCommandBar();
            } else if (RibbonGroup* group = groups.value(row.group)) {
                list = group->controls();
            }
            if (!list) return;
            RibbonControl* c = AddControl(bar, list, row, captions);
            // Only these two kinds take item rows; a colour popup fills its own bar. The popup is
            // filed after AddControl returns, so if that throws, its items are skipped as well.
            if (row.kind == RibbonKind::Popup || row.kind == RibbonKind::SplitPopup) popups.insert(row.id, c);
        });
    Step([&] {
        if (RibbonTab* home = tabs.value(2000)) AddSponsors(home, captions, setup);
    });

    // The whole Tools popup is one step, so an exception in the middle keeps the rows made so far
    // and drops the rest.
    Step([&] {
        RibbonControl* tools = bar->tabRowControls()->add(RibbonKind::Popup, 0, "Tools");
        tools->setHeight(22);
        tools->setFlags(1);
        // Starts with the Tools popup under 0, so that top-level rows and rows of a sub-popup find
        // their parent in the same way. This map hides the outer popups, so the ids of the two do
        // not mix.
        QHash<int, RibbonControl*> popups{{0, tools}};
        for (const ToolsRow& row : kTools) {
            RibbonControl* parent = popups.value(row.parent);
            if (!parent) continue;
            RibbonControl* c = parent->ensureCommandBar()->add(row.kind, row.id, QLatin1String(row.caption));
            c->setBeginGroup(row.beginGroup);
            if (row.kind == RibbonKind::Popup) popups.insert(row.id, c);
        }
    });

    // Each button is a step of its own, so one that fails does not take the others with it.
    for (const QuickAccessRow& row : kQuickAccess)
        Step([&] { bar->quickAccessControls()->add(RibbonKind::Button, row.id, captions(row.key)); });

    return bar;
}
