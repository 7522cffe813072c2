#pragma once
// The chat rules a server window holds while its chat monitor runs, loaded
// from the settings files with the Admin Control rights applied, and the day
// headers of the chat text log. No windows here: the chat page loads them
// into itself and the monitor reads only these values.
#include <QString>

// The values, as the chat monitor reads them. Numbers keep their old value
// when a load finds no number; texts are taken as stored and compared with
// "1" by the rules that use them.
struct ChatRuleSettings {
    qint16 iICLogs = 0;
    qint16 iICStaticInfo = 0;
    QString sICBadWordsWarn, sICBadWordsKick, sICBadWordsBan, sICBadWordsWarnBeforeKick,
        sICBadWordsWarnAmount;
    QString sICAdvertisingWarn, sICAdvertisingKick, sICAdvertisingBan, sICAdvertisingWarnBeforeKick,
        sICAdvertisingWarnAmount;
    qint16 iICCallAdmin = 0;
    qint16 iICWelcome = 0;
    qint16 iICWelcomeOncePerDay = 0;
    QString sICWelcomeText;
    QString sICWelcome;         // the welcome switch as its text
    qint16 iICNoProductTag = 0; // 1: in-game texts without the product tag
    qint16 iICConnectNotes = 0;
};

// The chat rights of a window: all granted on an ordinary profile, as the
// Admin Control file says on a limited one.
struct ChatRights {
    bool ckAC_IC_BW_Warn = true, ckAC_IC_BW_Kick = true, ckAC_IC_BW_Ban = true;
    bool ckAC_IC_AD_Warn = true, ckAC_IC_AD_Kick = true, ckAC_IC_AD_Ban = true;
    bool ckAC_IC_CallAdmin = true;
};

namespace ChatRules {

// Loads the rules of the profile in profileFolder, but for the two of
// LoadAdvertisingMessages. A rule whose right is withheld reads "0" (texts)
// or 0 (numbers) whatever the file says.
void Load(ChatRuleSettings& rules, const QString& profileFolder, const ChatRights& rights);

// The product tag switch (global) and the join notes (profile).
void LoadAdvertisingMessages(ChatRuleSettings& rules, const QString& profileFolder);

// The chat text log of a profile: Logs/IngameChat/<profile name>.txt.
QString ChatLogPath(const QString& profileName);

// Begins the day's section of the chat text log: two empty lines and
// "STARTED LOGGING DATE: <date>", unless the file has that line for this
// date text already. The folder is made when missing.
void BeginDay(const QString& path, const QString& dateText);

} // namespace ChatRules
