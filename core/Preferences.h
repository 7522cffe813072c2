#pragma once
// Every key of the global and the per-profile Preferences.ini, one row each:
// where it is, and how its stored text is read. Call sites name the row.
//
// The keys do not all read alike: some are on only for the text "1", some
// for any whole number 1, some fall back to a default outside a range.
// Each row keeps its own rule.
#include <QString>

#include <optional>

namespace Preferences {

enum class File {
    Global, // Preferences.ini in the program folder
    Profile // Preferences.ini in a profile folder
};

enum class Read {
    Text,         // the text as stored
    IsOne,        // on when the text is exactly "1"
    Integer,      // a whole number as written ("12", " 3 "); anything else is no number
    Rounded,      // any number, rounded half to even ("1.4" is 1)
    TextInRange,  // the stored text when it reads as a number from min to max, else the fallback
    Colour,       // a Windows colour number from 0 to 16777215 (blue in the high byte)
    OneOrNoNumber // on unless the text is a number other than 1 (rounded); missing, empty or a word: on
};

struct Key {
    File file;
    const char* section;
    const char* key;
    Read read;
    const char* fallback = ""; // a missing key reads as this (TextInRange: also one out of range)
    double min = -1e9, max = 1e9;
};

// The chat rules a server window holds are 16-bit numbers: a stored text
// outside that range is no number, as one that is no number at all.
inline constexpr double kChatRuleMin = -32768, kChatRuleMax = 32767;

// ---- The program's own Preferences.ini --------------------------------------

// [Settings]
inline constexpr Key Language{.file = File::Global, .section = "Settings", .key = "Lang", .read = Read::Text};
inline constexpr Key ConnectOnSelect{
    .file = File::Global, .section = "Settings", .key = "ConnectOnSelect", .read = Read::Rounded};
inline constexpr Key FirstTimeStartup{
    .file = File::Global, .section = "Settings", .key = "FirstTimeStartup", .read = Read::Integer};
inline constexpr Key ShowTabs{
    .file = File::Global, .section = "Settings", .key = "ShowTabs", .read = Read::Integer};
inline constexpr Key ShortkeysShutdown{
    .file = File::Global, .section = "Settings", .key = "ShortkeysShutdown", .read = Read::Integer};
// The key names the shortcut-key dialog shows in its captions.
inline constexpr Key ShortkeysEnableKey{
    .file = File::Global, .section = "Settings", .key = "ShortkeysEnableKey", .read = Read::Text};
inline constexpr Key ShortkeysDisableKey{
    .file = File::Global, .section = "Settings", .key = "ShortkeysDisableKey", .read = Read::Text};
inline constexpr Key MainOnTop{
    .file = File::Global, .section = "Settings", .key = "MainOnTop", .read = Read::Integer};
inline constexpr Key DefaultProfile{
    .file = File::Global, .section = "Settings", .key = "DefaultProfile", .read = Read::Text};
// "host" or "host:port" of the maker's web services; see core/WebServices.
inline constexpr Key WebHost{
    .file = File::Global, .section = "Settings", .key = "WebHost", .read = Read::Text};
// 0: the update page checks for a newer version at start-up.
inline constexpr Key DontCheckForUpdates{
    .file = File::Global, .section = "Settings", .key = "DontCheckForUpdates", .read = Read::Integer};
// The status list's temporary-ban time box, as last typed (not read back).
inline constexpr Key TempbanTime{
    .file = File::Global, .section = "Settings", .key = "TempbanTime", .read = Read::Text};

// [Messages]
inline constexpr Key IngameMess{
    .file = File::Global, .section = "Messages", .key = "IngameMess", .read = Read::IsOne};
inline constexpr Key IngameMessOnAuto{
    .file = File::Global, .section = "Messages", .key = "IngameMessOnAuto", .read = Read::IsOne};
// The colour of private messages: a colour number as text ("255" red).
inline constexpr Key PrivateMessageColor{
    .file = File::Global, .section = "Messages", .key = "PrivateMessageColor", .read = Read::Text};
inline constexpr Key IngameMessOnChange{
    .file = File::Global, .section = "Messages", .key = "IngameMessOnChange", .read = Read::IsOne};
// 1: kicks and bans of the player lists go out at once, unannounced.
inline constexpr Key IngameMessKick{
    .file = File::Global, .section = "Messages", .key = "IngameMessKick", .read = Read::IsOne};
// 1: their announcements carry no product tag.
inline constexpr Key IngameMessOnKick{
    .file = File::Global, .section = "Messages", .key = "IngameMessOnKick", .read = Read::IsOne};
// 1: the chat monitor's in-game texts go out without the product tag.
inline constexpr Key IngameMessIngameChat{.file = File::Global,
                                          .section = "Messages",
                                          .key = "IngameMessIngameChat",
                                          .read = Read::Rounded,
                                          .min = kChatRuleMin,
                                          .max = kChatRuleMax};
// 1: what the admin types on the chat page goes out without the product tag.
inline constexpr Key IngameMessOnSend{
    .file = File::Global, .section = "Messages", .key = "IngameMessOnSend", .read = Read::IsOne};

// [Console]
inline constexpr Key ConsoleColorNames{
    .file = File::Global, .section = "Console", .key = "ColorNames", .read = Read::IsOne};
inline constexpr Key ConsoleStatus{
    .file = File::Global, .section = "Console", .key = "ConsoleStatus", .read = Read::IsOne};
inline constexpr Key ConsoleStatusTime{.file = File::Global,
                                       .section = "Console",
                                       .key = "ConsoleStatusTime",
                                       .read = Read::Integer,
                                       .min = 0,
                                       .max = 32767};
inline constexpr Key ConsoleClear{
    .file = File::Global, .section = "Console", .key = "ConsoleClear", .read = Read::Integer};
inline constexpr Key ConsoleBackColor{
    .file = File::Global, .section = "Console", .key = "BackColor", .read = Read::Colour};
inline constexpr Key ConsoleForeColor{
    .file = File::Global, .section = "Console", .key = "ForeColor", .read = Read::Colour};

// [GameSettings]
// Read alike by the Join Game tick and by the join itself.
inline constexpr Key BringToTray{
    .file = File::Global, .section = "GameSettings", .key = "BringToTray", .read = Read::OneOrNoNumber};
inline constexpr Key MessageJoin{
    .file = File::Global, .section = "GameSettings", .key = "MessageJoin", .read = Read::Rounded};

// [Directory]: the folders of the game clients, as stored (ending in a separator).
inline constexpr Key JoinGame{
    .file = File::Global, .section = "Directory", .key = "JoinGame", .read = Read::Text};
inline constexpr Key JoinGameUO{
    .file = File::Global, .section = "Directory", .key = "JoinGameUO", .read = Read::Text};
inline constexpr Key JoinGame2{
    .file = File::Global, .section = "Directory", .key = "JoinGame2", .read = Read::Text};
inline constexpr Key JoinGame4{
    .file = File::Global, .section = "Directory", .key = "JoinGame4", .read = Read::Text};
inline constexpr Key JoinGame5{
    .file = File::Global, .section = "Directory", .key = "JoinGame5", .read = Read::Text};
// The words that start a Windows program here, before its path ("wine";
// empty: the program is started as it is).
inline constexpr Key Launcher{
    .file = File::Global, .section = "Directory", .key = "Launcher", .read = Read::Text, .fallback = "wine"};

// [JoinParameters]: what a join passes to the game client.
inline constexpr Key JoinRconPass{
    .file = File::Global, .section = "JoinParameters", .key = "RconPass", .read = Read::IsOne};
inline constexpr Key JoinPvtPass{
    .file = File::Global, .section = "JoinParameters", .key = "PvtPass", .read = Read::IsOne};
inline constexpr Key JoinDrawFPS{
    .file = File::Global, .section = "JoinParameters", .key = "DrawFPS", .read = Read::IsOne};
inline constexpr Key JoinLagMeter{
    .file = File::Global, .section = "JoinParameters", .key = "LagMeter", .read = Read::IsOne};

// [IngameChat]
inline constexpr Key IngameChatBackColor{
    .file = File::Global, .section = "IngameChat", .key = "BackColor", .read = Read::Colour};
inline constexpr Key IngameChatForeColor{
    .file = File::Global, .section = "IngameChat", .key = "ForeColor", .read = Read::Colour};

// [IngameChat Settings]
// 1, or no number at all: the chat launch asks the web for the own address.
inline constexpr Key AutoRetrieveIP{
    .file = File::Global, .section = "IngameChat Settings", .key = "AutoRetrieveIP", .read = Read::Rounded};

// ---- A profile's Preferences.ini -------------------------------------------------

// [Playerlist Settings]
inline constexpr Key PRefreshEnabled{
    .file = File::Profile, .section = "Playerlist Settings", .key = "PRefreshEnabled", .read = Read::Rounded};
inline constexpr Key PBRefreshEnabled{.file = File::Profile,
                                      .section = "Playerlist Settings",
                                      .key = "PBRefreshEnabled",
                                      .read = Read::Rounded};
inline constexpr Key PRefreshTime{.file = File::Profile,
                                  .section = "Playerlist Settings",
                                  .key = "PRefreshTime",
                                  .read = Read::TextInRange,
                                  .fallback = "30",
                                  .min = 1,
                                  .max = 999};
inline constexpr Key PBRefreshTime{.file = File::Profile,
                                   .section = "Playerlist Settings",
                                   .key = "PBRefreshTime",
                                   .read = Read::TextInRange,
                                   .fallback = "30",
                                   .min = 1,
                                   .max = 999};

// [Settings]
inline constexpr Key KickDelay{.file = File::Profile,
                               .section = "Settings",
                               .key = "KickDelay",
                               .read = Read::TextInRange,
                               .fallback = "3",
                               .min = 1,
                               .max = 5};

// [ServerTools]: the next-map notice.
inline constexpr Key NextMapNotify{
    .file = File::Profile, .section = "ServerTools", .key = "NextMapNotify", .read = Read::IsOne};
inline constexpr Key NextMapNotifyTime{
    .file = File::Profile, .section = "ServerTools", .key = "NextMapNotifyTime", .read = Read::Text};

// [Dialogs]
// "1": a settings dialog reads the server's values as it opens.
inline constexpr Key RetrieveWhenDialog{
    .file = File::Profile, .section = "Dialogs", .key = "RetrieveWhenDialog", .read = Read::IsOne};

// [Player Logger]: the switches are on for "1" only; the interval is in
// minutes.
inline constexpr Key PlayerLoggerEnabled{
    .file = File::Profile, .section = "Player Logger", .key = "Enabled", .read = Read::IsOne};
inline constexpr Key PlayerLoggerInterval{.file = File::Profile,
                                          .section = "Player Logger",
                                          .key = "Interval",
                                          .read = Read::TextInRange,
                                          .fallback = "3",
                                          .min = 2,
                                          .max = 240};
inline constexpr Key PlayerLoggerLogStatus{
    .file = File::Profile, .section = "Player Logger", .key = "LogStatus", .read = Read::IsOne};
inline constexpr Key PlayerLoggerLogPB{
    .file = File::Profile, .section = "Player Logger", .key = "LogPB", .read = Read::IsOne};
inline constexpr Key PlayerLoggerLogTeamStatus{
    .file = File::Profile, .section = "Player Logger", .key = "LogTeamStatus", .read = Read::IsOne};

// [IngameChat Settings]
inline constexpr Key IngameChatEnabled{
    .file = File::Profile, .section = "IngameChat Settings", .key = "Enabled", .read = Read::Integer};
inline constexpr Key IngameChatConnectNotes{.file = File::Profile,
                                            .section = "IngameChat Settings",
                                            .key = "ConnectNotes",
                                            .read = Read::Rounded,
                                            .min = kChatRuleMin,
                                            .max = kChatRuleMax};
inline constexpr Key IngameChatWelcomeMessage{.file = File::Profile,
                                              .section = "IngameChat Settings",
                                              .key = "WelcomeMessage",
                                              .read = Read::Rounded,
                                              .min = kChatRuleMin,
                                              .max = kChatRuleMax};
inline constexpr Key IngameChatWelcomeMessageOncePerDay{.file = File::Profile,
                                                        .section = "IngameChat Settings",
                                                        .key = "WelcomeMessageOncePerDay",
                                                        .read = Read::Rounded,
                                                        .min = kChatRuleMin,
                                                        .max = kChatRuleMax};
inline constexpr Key IngameChatWelcomeMessageText{
    .file = File::Profile, .section = "IngameChat Settings", .key = "WelcomeMessageText", .read = Read::Text};

// [IngameChat]
// The local UDP port at which the admin's PC receives the chat stream.
inline constexpr Key IngameChatPort{
    .file = File::Profile, .section = "IngameChat", .key = "Port", .read = Read::Text};
// The admin's address for the chat stream when it is not asked of the web.
inline constexpr Key IngameChatIP{
    .file = File::Profile, .section = "IngameChat", .key = "IP", .read = Read::Text};
inline constexpr Key IngameChatLogs{.file = File::Profile,
                                    .section = "IngameChat",
                                    .key = "Logs",
                                    .read = Read::Rounded,
                                    .min = kChatRuleMin,
                                    .max = kChatRuleMax};
inline constexpr Key IngameChatStaticInfo{.file = File::Profile,
                                          .section = "IngameChat",
                                          .key = "StaticInfo",
                                          .read = Read::Rounded,
                                          .min = kChatRuleMin,
                                          .max = kChatRuleMax};
// 1: the chat page empties itself once it holds more than 65500 characters.
inline constexpr Key IngameChatClear{.file = File::Profile,
                                     .section = "IngameChat",
                                     .key = "Clear",
                                     .read = Read::Rounded,
                                     .min = kChatRuleMin,
                                     .max = kChatRuleMax};
inline constexpr Key IngameChatCallAdminEnable{.file = File::Profile,
                                               .section = "IngameChat",
                                               .key = "CallAdminEnable",
                                               .read = Read::Rounded,
                                               .min = kChatRuleMin,
                                               .max = kChatRuleMax};
// What a call-admin alert does besides its balloon, read at every alert:
// the switches are on for the number 1; the affirmation's text ("%pname%"
// for the caller, empty for the built-in one) and the sound file's path.
inline constexpr Key IngameChatCallAdminAfformationEnable{.file = File::Profile,
                                                          .section = "IngameChat",
                                                          .key = "CallAdminAfformationEnable",
                                                          .read = Read::Rounded,
                                                          .min = kChatRuleMin,
                                                          .max = kChatRuleMax};
inline constexpr Key IngameChatCallAdminAfformation{
    .file = File::Profile, .section = "IngameChat", .key = "CallAdminAfformation", .read = Read::Text};
inline constexpr Key IngameChatCallAdminSoundEnable{.file = File::Profile,
                                                    .section = "IngameChat",
                                                    .key = "CallAdminSoundEnable",
                                                    .read = Read::Rounded,
                                                    .min = kChatRuleMin,
                                                    .max = kChatRuleMax};
inline constexpr Key IngameChatCallAdminSound{
    .file = File::Profile, .section = "IngameChat", .key = "CallAdminSound", .read = Read::Text};
inline constexpr Key IngameChatCallAdminNudgeEnable{.file = File::Profile,
                                                    .section = "IngameChat",
                                                    .key = "CallAdminNudgeEnable",
                                                    .read = Read::Rounded,
                                                    .min = kChatRuleMin,
                                                    .max = kChatRuleMax};

// [IngameChatBadWords Settings] and [IngameChatAdvertising Settings]: the
// rules compare these texts with "1" themselves.
inline constexpr Key BadWordsWarnPlayer{
    .file = File::Profile, .section = "IngameChatBadWords Settings", .key = "WarnPlayer", .read = Read::Text};
inline constexpr Key BadWordsKickPlayer{
    .file = File::Profile, .section = "IngameChatBadWords Settings", .key = "KickPlayer", .read = Read::Text};
inline constexpr Key BadWordsBanPlayer{
    .file = File::Profile, .section = "IngameChatBadWords Settings", .key = "BanPlayer", .read = Read::Text};
inline constexpr Key BadWordsWarnBeforeKickPlayer{.file = File::Profile,
                                                  .section = "IngameChatBadWords Settings",
                                                  .key = "WarnBeforeKickPlayer",
                                                  .read = Read::Text};
inline constexpr Key BadWordsWarnBeforeKickPlayerAmount{.file = File::Profile,
                                                        .section = "IngameChatBadWords Settings",
                                                        .key = "WarnBeforeKickPlayerAmount",
                                                        .read = Read::Text};
inline constexpr Key AdvertisingWarnPlayer{.file = File::Profile,
                                           .section = "IngameChatAdvertising Settings",
                                           .key = "WarnPlayer",
                                           .read = Read::Text};
inline constexpr Key AdvertisingKickPlayer{.file = File::Profile,
                                           .section = "IngameChatAdvertising Settings",
                                           .key = "KickPlayer",
                                           .read = Read::Text};
inline constexpr Key AdvertisingBanPlayer{.file = File::Profile,
                                          .section = "IngameChatAdvertising Settings",
                                          .key = "BanPlayer",
                                          .read = Read::Text};
inline constexpr Key AdvertisingWarnBeforeKickPlayer{.file = File::Profile,
                                                     .section = "IngameChatAdvertising Settings",
                                                     .key = "WarnBeforeKickPlayer",
                                                     .read = Read::Text};
inline constexpr Key AdvertisingWarnBeforeKickPlayerAmount{.file = File::Profile,
                                                           .section = "IngameChatAdvertising Settings",
                                                           .key = "WarnBeforeKickPlayerAmount",
                                                           .read = Read::Text};

// [FTP Settings]: the FTP access to the game server's host. Folders are
// absolute server paths ending in "/". The password is stored scrambled;
// see punkbuster/FtpTools.
inline constexpr Key FtpIP{.file = File::Profile, .section = "FTP Settings", .key = "IP", .read = Read::Text};
inline constexpr Key FtpPort{
    .file = File::Profile, .section = "FTP Settings", .key = "Port", .read = Read::Text};
inline constexpr Key FtpUsername{
    .file = File::Profile, .section = "FTP Settings", .key = "Username", .read = Read::Text};
inline constexpr Key FtpPassword{
    .file = File::Profile, .section = "FTP Settings", .key = "Password", .read = Read::Text};
inline constexpr Key FtpLogsDirectory{
    .file = File::Profile, .section = "FTP Settings", .key = "LogsDirectory", .read = Read::Text};
inline constexpr Key FtpPBLogsDirectory{
    .file = File::Profile, .section = "FTP Settings", .key = "PBLogsDirectory", .read = Read::Text};

// [PB Settings]
inline constexpr Key PBAutoDownloadSS{
    .file = File::Profile, .section = "PB Settings", .key = "AutoDownloadSS", .read = Read::IsOne};

// ---- Reading and writing ------------------------------------------------------------

// The file a key lives in; a profile key needs the profile folder (an empty
// folder gives an empty path: nothing is read or written).
QString FilePath(const Key& key, const QString& profileFolder = QString());

// The text as the key's rule reads it: Text and IsOne the stored text,
// TextInRange the stored or the fallback text; numbers and colours as stored.
// A missing key gives the fallback.
QString Text(const Key& key, const QString& profileFolder = QString());

// The number by the key's rule (Integer, Rounded, TextInRange); nothing for
// a text that is no number or lies outside the key's range.
std::optional<qint64> Number(const Key& key, const QString& profileFolder = QString());

// IsOne: the text is "1"; a number rule: the number is 1; OneOrNoNumber:
// the text is no number, or the number 1.
bool IsOn(const Key& key, const QString& profileFolder = QString());

// A colour as a Colour key stores it: red, green and blue from 0 to 255.
struct Rgb {
    int red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A Colour key; nothing when it holds no colour number.
std::optional<Rgb> Colour(const Key& key, const QString& profileFolder = QString());

// A text (stored or typed) by a TextInRange key's rule for whole numbers:
// the whole number from min to max it holds, else the key's fallback.
int WholeInRange(const Key& key, const QString& text);

// Writes the key; false when the write did not happen.
bool Write(const Key& key, const QString& value, const QString& profileFolder = QString());

// The game-log settings window's own keys, in [GameLog Settings],
// [GameLogBadWords Settings], [GameLogAdvertising Settings] and [GameLog] of
// a profile's Preferences.ini; every value is read as stored.
namespace GameLog {

constexpr Key row(const char* section, const char* key) {
    return Key{.file = File::Profile, .section = section, .key = key, .read = Read::Text};
}

inline constexpr const char* Settings = "GameLog Settings";
inline constexpr const char* BadWords = "GameLogBadWords Settings";
inline constexpr const char* Advertising = "GameLogAdvertising Settings";
inline constexpr const char* Log = "GameLog";

inline constexpr Key Enabled = row(Settings, "Enabled");
inline constexpr Key ConnectNotes = row(Settings, "ConnectNotes");
inline constexpr Key WelcomeMessage = row(Settings, "WelcomeMessage");
inline constexpr Key WelcomeMessageText = row(Settings, "WelcomeMessageText");
inline constexpr Key WelcomeMessageOncePerDay = row(Settings, "WelcomeMessageOncePerDay");
inline constexpr Key BadWordsWarnPlayer = row(BadWords, "WarnPlayer");
inline constexpr Key BadWordsWarnBeforeKickPlayer = row(BadWords, "WarnBeforeKickPlayer");
inline constexpr Key BadWordsWarnBeforeKickPlayerAmount = row(BadWords, "WarnBeforeKickPlayerAmount");
inline constexpr Key BadWordsKickPlayer = row(BadWords, "KickPlayer");
inline constexpr Key BadWordsBanPlayer = row(BadWords, "BanPlayer");
inline constexpr Key AdvertisingWarnPlayer = row(Advertising, "WarnPlayer");
inline constexpr Key AdvertisingWarnBeforeKickPlayer = row(Advertising, "WarnBeforeKickPlayer");
inline constexpr Key AdvertisingWarnBeforeKickPlayerAmount = row(Advertising, "WarnBeforeKickPlayerAmount");
inline constexpr Key AdvertisingKickPlayer = row(Advertising, "KickPlayer");
inline constexpr Key AdvertisingBanPlayer = row(Advertising, "BanPlayer");
inline constexpr Key URL = row(Log, "URL");
inline constexpr Key Logs = row(Log, "Logs");
inline constexpr Key Clear = row(Log, "Clear");
inline constexpr Key StaticInfo = row(Log, "StaticInfo");
inline constexpr Key CallAdminEnable = row(Log, "CallAdminEnable");
inline constexpr Key CallAdminAfformationEnable = row(Log, "CallAdminAfformationEnable");
inline constexpr Key CallAdminAfformation = row(Log, "CallAdminAfformation");
inline constexpr Key CallAdminSoundEnable = row(Log, "CallAdminSoundEnable");
inline constexpr Key CallAdminSound = row(Log, "CallAdminSound");
inline constexpr Key CallAdminNudgeEnable = row(Log, "CallAdminNudgeEnable");

} // namespace GameLog

} // namespace Preferences
