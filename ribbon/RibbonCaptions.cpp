/*
 * Keeps the ribbon's built-in English captions in one table and builds from it the set of texts
 * the ribbon shows. Load asks once for the language file and then takes the whole set from a
 * single source: the file when there is one, the English column otherwise. The table's keys drive
 * both cases, so a text in the file whose key has no row here is not picked up. The finished set
 * is a map from key to text, returned by value, and nothing in the table changes at run time.
 */
#include "ribbon/RibbonCaptions.h"

#include "core/modINIFile.h"
#include "core/modMultiLanguage.h"

#include <iterator>

namespace {

// One caption: its key and its built-in text. Some sentences are spread over two rows, such as
// "Select a map" and "to load.", so a language file has to split its translation over the same two
// keys.
struct CaptionRow {
    // Serves both as the entry name in the language file and as the key in texts_. Renaming one
    // here cuts it off from existing language files and from code that asks for the old name.
    const char* key;
    // Used only when there is no language file. It is decoded as Latin-1, one character per byte,
    // so a character outside that set, or one saved as UTF-8 in more than one byte, would come out
    // garbled.
    const char* english;
};

// Captions by the part of the ribbon that shows them.
const CaptionRow kCaptions[] = {
    // Tabs.
    {"RIBBON_HOME", "Home"},
    {"RIBBON_SERVERTOOLS", "Server Tools"},
    {"RIBBON_JOINGAME", "Join Game"},
    {"RIBBON_CONSOLE", "Console"},
    {"RIBBON_INGAMECHAT", "Ingame Chat"},
    {"RIBBON_PREFERENCES", "Preferences"},
    {"RIBBON_MESSAGES", "Messages"},
    // Home.
    {"ID_GROUP_MAPS", "Map options"},
    {"ID_GROUP_MAPS_OPTIONS_RESTART", "Restart"},
    {"ID_GROUP_MAPS_OPTIONS_FRESTART", "Fast restart"},
    {"ID_GROUP_MAPS_OPTIONS_NEXT", "Next"},
    {"ID_GROUP_MAPS_OPTIONS_CHANGE", "Map"},
    {"ID_GROUP_MAPS_OPTIONS_CHANGE_TOOLTIP", "Change map"},
    {"ID_GROUP_MAPS_OPTIONS_CHANGE_EXPLAIN", "Select a map"},
    {"ID_GROUP_MAPS_OPTIONS_CHANGE_EXPLAIN2", "to load."},
    {"ID_GROUP_MAPS_OPTIONS_CUSTOM_IMPORT", "Import picture"},
    {"ID_GROUP_MAPS_OPTIONS_CUSTOM_IMPORT_EXPLAIN", "Import a custom"},
    {"ID_GROUP_MAPS_OPTIONS_CUSTOM_IMPORT_EXPLAIN2", "map picture."},
    {"ID_GROUP_MAPS_DIALOG", "Maps dialog"},
    {"ID_GROUP_MAPS_DIALOG_DESCRIPTION", "Show maps dialog"},
    {"ID_GROUP_GAMETYPE", "Gametype options"},
    {"ID_GROUP_GAMETYPE_OPTIONS_CHANGE", "Gametype"},
    {"ID_GROUP_GAMETYPE_OPTIONS_CHANGE_TOOLTIP", "Change gametype"},
    {"ID_GROUP_GAMETYPE_OPTIONS_CHANGE_EXPLAIN", "Select gametype"},
    {"ID_GROUP_GAMETYPE_OPTIONS_CHANGE_EXPLAIN2", "to change to."},
    {"ID_GROUP_GAMETYPE_DIALOG", "Gametype dialog"},
    {"ID_GROUP_GAMETYPE_DIALOG_DESCRIPTION", "Show gametype dialog"},
    {"ID_GROUP_PUNKBUSTER_OPTIONS", "Punkbuster options"},
    {"ID_GROUP_PUNKBUSTER_OPTIONS_UPDATE", "Update"},
    {"ID_GROUP_PUNKBUSTER_OPTIONS_RESTART", "Restart"},
    {"ID_GROUP_PUNKBUSTER_OPTIONS_SCREENALL", "Screenshots"},
    {"ID_GROUP_PUNKBUSTER_OPTIONS_AUTO_ENABLE", "Enable Auto-screenshots"},
    {"ID_GROUP_PUNKBUSTER_OPTIONS_AUTO_SETTINGS", "Auto-screenshots settings"},
    {"ID_GROUP_PUNKBUSTER_DIALOG", "Punkbuster dialog"},
    {"ID_GROUP_PUNKBUSTER_DIALOG_DESCRIPTION", "Show punkbuster dialog"},
    {"ID_GROUP_DIALOGS_SETTINGS", "Settings"},
    {"ID_GROUP_DIALOGS_MAPS", "Maps"},
    {"ID_GROUP_DIALOGS_GAMETYPES", "Gametype"},
    {"ID_GROUP_DIALOGS_PERKS", "P/A"},
    {"ID_GROUP_SPONSOR", "Sponsors"},
    {"ID_GROUP_DIALOGS_GENERAL_OPEN", "General"},
    // Server Tools.
    {"ID_GROUP_DIALOGS_EXECUTER", "Config executer"},
    {"ID_GROUP_DIALOGS_EXECUTER_RETRIEVE", "Retrieve configs"},
    {"ID_GROUP_DIALOGS_EXECUTER_CHANGE_TOOLTIP", "Execute config files"},
    {"ID_GROUP_DIALOGS_EXECUTER_CHANGE_TEXT", "Choose config file"},
    {"ID_GROUP_DIALOGS_EXECUTER_RETRIEVE_EXPLAIN", "Execute config files"},
    {"ID_GROUP_DIALOGS_EXECUTER_RETRIEVE_EXPLAIN2", "on the server."},
    {"ID_GROUP_SERVERTOOLS", "Next map notification"},
    {"ID_GROUP_SERVERTOOLS_NEXTMAP_NOTIFICATION", "Enable"},
    {"ID_GROUP_SERVERTOOLS_NEXTMAP_NOTIFICATION_TIME", "Interval (seconds)"},
    {"ID_GROUP_DIALOGS_CENTERS", "Centers"},
    {"ID_GROUP_DIALOGS_WARCENTER", "War Center"},
    // Join Game.
    {"ID_GROUP_GAME_JOIN", "Join"},
    {"ID_GROUP_GAME_JOIN_SERVER", "Join Server"},
    {"ID_GROUP_GAME_JOIN_PARAMETERS_RCON", "RCON Password"},
    {"ID_GROUP_GAME_JOIN_PARAMETERS_PVTPASS", "Private slots Password"},
    {"ID_GROUP_GAME_JOIN_PARAMETERS_DRAWFPS", "Show FPS meter"},
    {"ID_GROUP_GAME_JOIN_PARAMETERS_LAGMETER", "Show lag meter"},
    {"ID_GROUP_GAME_DIRS", "Directories"},
    {"ID_GROUP_GAME_DIRS_SET", "Set Directories"},
    {"ID_GROUP_GAME_SETTINGS", "Settings"},
    {"ID_GROUP_GAME_SETTINGS_BRING_TO_TRAY", "Bring CoD Vantor to tray when joining"},
    // Console.
    {"ID_GROUP_CONSOLE_CLIPBOARD", "Clipboard"},
    {"ID_GROUP_CONSOLE_CLIPBOARD_COPY", "Copy"},
    {"ID_GROUP_CONSOLE_CLIPBOARD_CLEAR", "Clear"},
    {"ID_GROUP_CONSOLE_EDIT", "Edit"},
    {"ID_GROUP_CONSOLE_EDIT_SEARCH", "Search"},
    {"ID_GROUP_CONSOLE_EDIT_SELECTALL", "Select all..."},
    {"ID_GROUP_CONSOLE_LAYOUT", "Layout"},
    {"ID_GROUP_CONSOLE_SIZE", "Size"},
    {"ID_GROUP_CONSOLE_SIZE_TOOLTIP", "Font size"},
    {"ID_GROUP_CONSOLE_COLOR_SET_TOOLTIP", "Background color"},
    {"ID_GROUP_CONSOLE_COLOR_DEFAULT", "Default"},
    {"ID_GROUP_CONSOLE_TEXT_SET_TOOLTIP", "Text color"},
    {"ID_GROUP_CONSOLE_TEXT_DEFAULT", "Default"},
    {"ID_GROUP_CONSOLE_PREFERENCES", "Preferences"},
    {"ID_GROUP_CONSOLE_PREFERENCES_HIDE_COLOR_NAMES", "Hide colors in console"},
    {"ID_GROUP_CONSOLE_PREFERENCES_MAX_CHARACTERS", "Clear when max characters reached"},
    {"ID_GROUP_CONSOLE_PREFERENCES_REFRESH_STATUS", "Enable Status refresh"},
    {"ID_GROUP_CONSOLE_PREFERENCES_REFRESH_STATUS_SECONDS", "Interval (seconds)"},
    // Ingame Chat.
    {"ID_GROUP_INGAMECHAT_SETTINGS", "Settings"},
    {"ID_GROUP_INGAMECHAT_SETTINGS_EDIT", "Edit settings"},
    {"ID_GROUP_INGAMECHAT_CLIPBOARD", "Clipboard"},
    {"ID_GROUP_INGAMECHAT_CLIPBOARD_COPY", "Copy"},
    {"ID_GROUP_INGAMECHAT_CLIPBOARD_CLEAR", "Clear"},
    {"ID_GROUP_INGAMECHAT_EDIT", "Edit"},
    {"ID_GROUP_INGAMECHAT_EDIT_SEARCH", "Search"},
    {"ID_GROUP_INGAMECHAT_EDIT_SELECTALL", "Select all..."},
    {"ID_GROUP_INGAMECHAT_LAYOUT", "Layout"},
    {"ID_GROUP_INGAMECHAT_SIZE", "Size"},
    {"ID_GROUP_INGAMECHAT_SIZE_TOOLTIP", "Font size"},
    {"ID_GROUP_INGAMECHAT_COLOR_SET_TOOLTIP", "Background color"},
    {"ID_GROUP_INGAMECHAT_COLOR_DEFAULT", "Default"},
    {"ID_GROUP_INGAMECHAT_TEXT_SET_TOOLTIP", "Text color"},
    {"ID_GROUP_INGAMECHAT_TEXT_DEFAULT", "Default"},
    // Preferences.
    {"ID_GROUP_PREFERENCES_GENERAL", "General"},
    {"ID_GROUP_PREFERENCES_GENERAL_RETRIEVESERVERINFO",
     "Auto-retrieve server info when opening dialog window"},
    {"ID_GROUP_PREFERENCES_GENERAL_CONNECTONSELECT", "Connect automatically when selecting a profile"},
    {"ID_GROUP_PREFERENCES_GENERAL_SHOWTABS", "Show tabs"},
    {"ID_GROUP_PREFERENCES_LANGUAGE", "Language"},
    {"ID_GROUP_PREFERENCES_LANGUAGE_MENU", "Language"},
    {"ID_GROUP_PREFERENCES_LANGUAGE_EXPLAIN", "Select language"},
    {"ID_GROUP_PREFERENCES_LANGUAGE_EXPLAIN2", "for the application."},
    {"ID_GROUP_PREFERENCES_FTP", "FTP"},
    {"ID_GROUP_PREFERENCES_FTP_SETTINGS", "FTP settings"},
    // Messages.
    {"ID_GROUP_MESSAGES_INGAME", "Ingame messages"},
    {"ID_GROUP_MESSAGES_INGAME_SETTING", "Don't show setting messages"},
    {"ID_GROUP_MESSAGES_INGAME_KICKBAN", "Don't show kick/ban messages"},
    {"ID_GROUP_MESSAGES_INGAME_JOINING", "Don't show message when joining via CoD VN"},
    {"ID_GROUP_MESSAGES_PROGRAMNAME", "Application name"},
    {"ID_GROUP_MESSAGES_PROGRAMNAME_SETTING", "Don't show when changing settings"},
    {"ID_GROUP_MESSAGES_PROGRAMNAME_KICKBAN", "Don't show when kick/ban players"},
    {"ID_GROUP_MESSAGES_PROGRAMNAME_SENDINGMESSAGES", "Don't show when sending messages"},
    {"ID_GROUP_MESSAGES_PROGRAMNAME_SENDINGAUTOMESSAGES", "Don't show when sending auto-messages"},
    {"ID_GROUP_MESSAGES_PROGRAMNAME_INGAMECHAT", "Don't show when warning with Ingame Chat"},
    {"ID_GROUP_MESSAGES_PM", "Private messages"},
    {"ID_GROUP_MESSAGES_PM_COLOR", "Private Messages color"},
    {"ID_GROUP_MESSAGES_PM_EXPLAIN", "Select text color"},
    {"ID_GROUP_MESSAGES_PM_EXPLAIN2", "for private messages."},
    // Quick-access bar.
    {"ID_CONNECT", "Connect"},
    {"ID_DISCONNECT", "Disconnect"},
    {"ID_RECONNECT", "Reconnect"},
};

// The longest caption kept, in QString characters. A text of 250 characters is cut to its first
// 199, and one of 199 or fewer stays whole.
constexpr int kMaxCaption = 199;

} // namespace

// Counts the rows of the table, not the texts of a loaded set, so it needs no Load and does not
// depend on the language. The two agree as long as no key appears twice.
int RibbonCaptions::Count() {
    return int(std::size(kCaptions));
}

// Fills a fresh object and touches no shared state, so a second call builds a new set and leaves
// earlier ones as they were. Every row yields an entry, even if its text is empty, so the set has
// the same keys in every language.
RibbonCaptions RibbonCaptions::Load() {
    RibbonCaptions captions;
    const QString file = modMultiLanguage::LanguageFile();
    // An empty path means there is no language file. The answer is kept in the set and decides the
    // source for all rows, so English and translated texts are not mixed.
    captions.fromFile_ = !file.isEmpty();
    for (const CaptionRow& row : kCaptions) {
        const QString key = QLatin1String(row.key);
        // With a language file the lookup goes to its "frmMain" section, with an empty text as the
        // last argument. The English column is not consulted then, so a key the file lacks does
        // not fall back to English. For ID_CONNECT the text is "Connect" without a file, and
        // whatever the file holds under that key with one.
        const QString text = captions.fromFile_ ? modINIFile::ReadIniValue(file, "frmMain", key, "")
                                                : QString::fromLatin1(row.english);
        // The limit applies to both sources, the file and the table. Inserting a key that is
        // already there replaces its text, so of two rows with the same key the later one would
        // count.
        captions.texts_.insert(key, text.left(kMaxCaption));
    }
    return captions;
}
