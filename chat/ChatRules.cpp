/*
 * Fills a ChatRuleSettings from a profile's preferences by way of two tables that pair a key with
 * a member, and puts dated headers into a chat log. Load and LoadAdvertisingMessages walk one
 * table each and pass every row to apply, which writes the member; Load first asks granted whether
 * the rights let the row be read. Nothing is kept between calls: each load asks Preferences again
 * and writes straight into the caller's object.
 */
#include "chat/ChatRules.h"

#include "core/Preferences.h"
#include "core/modGeneral.h"
#include "core/modSaveLoadText.h"
#include "platform/App.h"

#include <QDir>
#include <QFileInfo>

namespace ChatRules {

namespace {

using Right = bool ChatRights::*;

// One rule of the table: its key, the value it fills (a text or a number)
// and the rights that let it be read: it is read when any of them is
// granted, or always when there are none.
struct Rule {
    const Preferences::Key& key;
    // A row sets exactly one of text and number: apply tests text first and otherwise writes
    // through number unchecked, so a row with neither would go through a null member pointer.
    QString ChatRuleSettings::*text = nullptr;
    qint16 ChatRuleSettings::*number = nullptr;
    // Filled from the front: granted takes an empty first place as "no right needed" and would
    // never look at a right put only in the second.
    Right rights[2] = {nullptr, nullptr};
};

// A key may stand in two rows: IngameChatWelcomeMessage fills iICWelcome as a number and
// sICWelcome as a text.
const Rule kRules[] = {
    {.key = Preferences::IngameChatLogs, .number = &ChatRuleSettings::iICLogs},
    {.key = Preferences::IngameChatStaticInfo, .number = &ChatRuleSettings::iICStaticInfo},
    {.key = Preferences::BadWordsWarnPlayer,
     .text = &ChatRuleSettings::sICBadWordsWarn,
     .rights = {&ChatRights::ckAC_IC_BW_Warn}},
    {.key = Preferences::BadWordsKickPlayer,
     .text = &ChatRuleSettings::sICBadWordsKick,
     .rights = {&ChatRights::ckAC_IC_BW_Kick}},
    {.key = Preferences::BadWordsBanPlayer,
     .text = &ChatRuleSettings::sICBadWordsBan,
     .rights = {&ChatRights::ckAC_IC_BW_Ban}},
    {.key = Preferences::BadWordsWarnBeforeKickPlayer,
     .text = &ChatRuleSettings::sICBadWordsWarnBeforeKick,
     .rights = {&ChatRights::ckAC_IC_BW_Kick, &ChatRights::ckAC_IC_BW_Ban}},
    {.key = Preferences::BadWordsWarnBeforeKickPlayerAmount,
     .text = &ChatRuleSettings::sICBadWordsWarnAmount},
    {.key = Preferences::AdvertisingWarnPlayer,
     .text = &ChatRuleSettings::sICAdvertisingWarn,
     .rights = {&ChatRights::ckAC_IC_AD_Warn}},
    {.key = Preferences::AdvertisingKickPlayer,
     .text = &ChatRuleSettings::sICAdvertisingKick,
     .rights = {&ChatRights::ckAC_IC_AD_Kick}},
    {.key = Preferences::AdvertisingBanPlayer,
     .text = &ChatRuleSettings::sICAdvertisingBan,
     .rights = {&ChatRights::ckAC_IC_AD_Ban}},
    {.key = Preferences::AdvertisingWarnBeforeKickPlayer,
     .text = &ChatRuleSettings::sICAdvertisingWarnBeforeKick,
     .rights = {&ChatRights::ckAC_IC_AD_Kick, &ChatRights::ckAC_IC_AD_Ban}},
    {.key = Preferences::IngameChatCallAdminEnable,
     .number = &ChatRuleSettings::iICCallAdmin,
     .rights = {&ChatRights::ckAC_IC_CallAdmin}},
    {.key = Preferences::AdvertisingWarnBeforeKickPlayerAmount,
     .text = &ChatRuleSettings::sICAdvertisingWarnAmount},
    {.key = Preferences::IngameChatWelcomeMessage, .number = &ChatRuleSettings::iICWelcome},
    {.key = Preferences::IngameChatWelcomeMessageOncePerDay,
     .number = &ChatRuleSettings::iICWelcomeOncePerDay},
    {.key = Preferences::IngameChatWelcomeMessageText, .text = &ChatRuleSettings::sICWelcomeText},
    {.key = Preferences::IngameChatWelcomeMessage, .text = &ChatRuleSettings::sICWelcome},
};

const Rule kAdvertisingMessages[] = {
    {.key = Preferences::IngameMessIngameChat, .number = &ChatRuleSettings::iICNoProductTag},
    {.key = Preferences::IngameChatConnectNotes, .number = &ChatRuleSettings::iICConnectNotes},
};

bool granted(const Rule& rule, const ChatRights& rights) {
    if (!rule.rights[0]) return true;
    for (Right right : rule.rights)
        if (right && rights.*right) return true;
    return false;
}

// With read false the member is overwritten with "0" or 0, so a value loaded earlier under wider
// rights does not outlive the next load.
void apply(const Rule& rule, ChatRuleSettings& rules, const QString& profileFolder, bool read) {
    if (rule.text) {
        rules.*rule.text = read ? Preferences::Text(rule.key, profileFolder) : QStringLiteral("0");
    } else if (!read) {
        rules.*rule.number = 0;
    } else if (const auto n = Preferences::Number(rule.key, profileFolder)) {
        // Without a number from Preferences the member keeps what it held before the call, so the
        // caller's earlier value acts as the default; a text is assigned in every case.
        rules.*rule.number = qint16(*n);
    }
}

} // namespace

void Load(ChatRuleSettings& rules, const QString& profileFolder, const ChatRights& rights) {
    for (const Rule& rule : kRules)
        apply(rule, rules, profileFolder, granted(rule, rights));
}

// Fills two members that Load leaves alone, so complete settings take both calls, in either order.
void LoadAdvertisingMessages(ChatRuleSettings& rules, const QString& profileFolder) {
    for (const Rule& rule : kAdvertisingMessages)
        apply(rule, rules, profileFolder, true);
}

QString ChatLogPath(const QString& profileName) {
    return App::File(QStringLiteral("Logs/IngameChat/") + profileName + QStringLiteral(".txt"));
}

// The whole log is searched for the header, so a second call with the same dateText adds nothing
// even when chat lines have followed it; a new dateText gets its header at the end.
void BeginDay(const QString& path, const QString& dateText) {
    const QString header = QStringLiteral("STARTED LOGGING DATE: ") + dateText;
    if (modGeneral::FileExists(path) && modSaveLoadText::LoadText(path).contains(header)) return;
    // A missing folder would make every load end in an error box.
    QDir().mkpath(QFileInfo(path).absolutePath());
    modSaveLoadText::AppendText(QStringLiteral("\r\n\r\n") + header, path);
}

} // namespace ChatRules
