/*
 * Turns the lines of a decoded file into the profile of a limited window: fixed positions give the
 * login fields, and a table pairs flag names with the rights they set.
 */
#include "server/connection/model/AdminControlFile.h"

namespace AdminControl {

// Whole lines are compared, case included, so "IngameChatWelcome=1" does not count for
// "IngameChat", and a line such as "IngameChat=2" changes nothing.
bool Decoded::flag(const QString& name) const {
    bool value = false;
    for (const QString& line : lines) {
        if (line == name + QLatin1String("=1"))
            value = true;
        else if (line == name + QLatin1String("=0"))
            value = false;
    }
    return value;
}

namespace {

// The file's flag lines and the right each one sets.
struct FlagRight {
    const char* flag;
    bool AdminRights::*right;
};
// A right without a row here keeps whatever the incoming profile held.
constexpr FlagRight kFlagRights[] = {
    {"IngameChat", &AdminRights::ckAC_IC},
    {"IngameChatWelcome", &AdminRights::ckAC_IC_Welcome},
    {"IngameChatBadWordsWarn", &AdminRights::ckAC_IC_BW_Warn},
    {"IngameChatBadWordsKick", &AdminRights::ckAC_IC_BW_Kick},
    {"IngameChatBadWordsBan", &AdminRights::ckAC_IC_BW_Ban},
    {"IngameChatAdvertisingWarn", &AdminRights::ckAC_IC_AD_Warn},
    {"IngameChatAdvertisingKick", &AdminRights::ckAC_IC_AD_Kick},
    {"IngameChatAdvertisingBan", &AdminRights::ckAC_IC_AD_Ban},
    {"IngameChatCallAdmin", &AdminRights::ckAC_IC_CallAdmin},
    {"NextMapNotification", &AdminRights::ckAC_NextMapNotify},
};

} // namespace

// Works on its own copy; with no decoded lines the login fields come out empty.
ConnectionProfile LimitedProfile(ConnectionProfile profile, const Decoded& decoded) {
    profile.adminControl = true;
    profile.acPassword = decoded.rcon();
    profile.acAddress = decoded.address();
    profile.acPort = decoded.port();
    profile.fileId = decoded.fileId();
    // The password, address and port are no command prefixes.
    profile.commands = decoded.allowedCommands();
    // Assigns false too, so a right already set in the incoming profile does not survive a missing
    // flag line.
    for (const FlagRight& f : kFlagRights)
        profile.rights.*f.right = decoded.flag(QLatin1String(f.flag));
    return profile;
}

} // namespace AdminControl
