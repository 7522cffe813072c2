#pragma once
// The keys of a profile's Preferences.ini that the game-log settings window
// keeps in [GameLog Settings], [GameLogBadWords Settings],
// [GameLogAdvertising Settings] and [GameLog]: rows of the same kind as
// core/Preferences, kept apart because only that window reads them (nothing
// reads a game log yet). Every value is read as stored.
#include "core/Preferences.h"

namespace Preferences {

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
