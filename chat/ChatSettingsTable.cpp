/*
 * Holds the key tables of the two chat settings dialogs and the rules that need no widget: turning
 * stored text into a box state and field text into stored text, refusing inconsistent warning
 * settings, and filtering number keys. It also builds the address lookup choices and turns a
 * chosen text back into its Lookup value. LookupItems and LookupOf have to compose their texts in
 * the same way, because the text is all that links them. The lookup host is the one piece of state
 * that can change; the tables are constant.
 */
#include "chat/ChatSettingsTable.h"

#include "core/Preferences.h"
#include "core/WebServices.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QUrl>

#include <cmath>

namespace ChatSettings {

namespace {

using Preferences::Key;

// The row keeps the key's address, so the key must outlive the table; the Preferences constants
// do, and a temporary would not compile in these constexpr arrays.
constexpr KeyRow box(const Key& key, const char* control) {
    return KeyRow{.key = &key, .control = control, .kind = Control::Box};
}

// In the order the settings file has them; Apply writes them so.
constexpr KeyRow kChatKeys[] = {
    box(Preferences::AutoRetrieveIP, "ckIngameChatRetrieveIP"),
    box(Preferences::IngameChatEnabled, "ckIngameChat"),
    box(Preferences::IngameChatConnectNotes, "ckIngameChatShowJoinLeave"),
    box(Preferences::IngameChatWelcomeMessage, "ckIngameChatWelcome"),
    {.key = &Preferences::IngameChatWelcomeMessageText,
     .control = "txtWelcomeMessage",
     .kind = Control::Text,
     .shownWhenEmpty = DefaultWelcome},
    box(Preferences::IngameChatWelcomeMessageOncePerDay, "ckIngameChatWelcomeOnce"),
    box(Preferences::BadWordsWarnPlayer, "ckIngameChatBadWordsWarn"),
    box(Preferences::BadWordsWarnBeforeKickPlayer, "ckWarnsBeforeKick"),
    {.key = &Preferences::BadWordsWarnBeforeKickPlayerAmount,
     .control = "cbWarnsBeforeKick",
     .kind = Control::Amount,
     .storedWhenEmpty = "0"},
    box(Preferences::BadWordsKickPlayer, "ckIngameChatBadWordsKick"),
    box(Preferences::BadWordsBanPlayer, "ckIngameChatBadWordsBan"),
    box(Preferences::AdvertisingWarnPlayer, "ckIngameChatAdvertisingWarn"),
    box(Preferences::AdvertisingWarnBeforeKickPlayer, "ckWarnsBeforeKickAdvertising"),
    {.key = &Preferences::AdvertisingWarnBeforeKickPlayerAmount,
     .control = "cbWarnsBeforeKickAdvertising",
     .kind = Control::Amount,
     .storedWhenEmpty = "0"},
    box(Preferences::AdvertisingKickPlayer, "ckIngameChatAdvertisingKick"),
    box(Preferences::AdvertisingBanPlayer, "ckIngameChatAdvertisingBan"),
    {.key = &Preferences::IngameChatPort,
     .control = "txtIngameChatPort",
     .kind = Control::Text,
     .shownWhenEmpty = DefaultChatPort},
    {.key = &Preferences::IngameChatIP, .control = "txtIngameChatIP", .kind = Control::Text},
    box(Preferences::IngameChatLogs, "ckIngameChatLogs"),
    box(Preferences::IngameChatClear, "ckClearIngameChat"),
    box(Preferences::IngameChatStaticInfo, "ckStaticInfo"),
    box(Preferences::IngameChatCallAdminEnable, "ckCallAdminEnable"),
    box(Preferences::IngameChatCallAdminAfformationEnable, "ckCallAdminAfformation"),
    {.key = &Preferences::IngameChatCallAdminAfformation,
     .control = "txtCallAdminAfformation",
     .kind = Control::Text,
     .storedWhenEmpty = DefaultAffirmation},
    box(Preferences::IngameChatCallAdminSoundEnable, "ckCallAdminSound"),
    {.key = &Preferences::IngameChatCallAdminSound, .control = "txtCallAdminSound", .kind = Control::Text},
    box(Preferences::IngameChatCallAdminNudgeEnable, "ckCallAdminNudge"),
};

namespace GL = Preferences::GameLog;

// The same controls as the chat keys, with the log's address for the chat's.
constexpr KeyRow kGameLogKeys[] = {
    box(GL::Enabled, "ckGameLog"),
    box(GL::ConnectNotes, "ckIngameChatShowJoinLeave"),
    box(GL::WelcomeMessage, "ckIngameChatWelcome"),
    {.key = &GL::WelcomeMessageText,
     .control = "txtWelcomeMessage",
     .kind = Control::Text,
     .shownWhenEmpty = DefaultWelcome},
    box(GL::WelcomeMessageOncePerDay, "ckIngameChatWelcomeOnce"),
    box(GL::BadWordsWarnPlayer, "ckIngameChatBadWordsWarn"),
    box(GL::BadWordsWarnBeforeKickPlayer, "ckWarnsBeforeKick"),
    {.key = &GL::BadWordsWarnBeforeKickPlayerAmount,
     .control = "cbWarnsBeforeKick",
     .kind = Control::Amount,
     .storedWhenEmpty = "0"},
    box(GL::BadWordsKickPlayer, "ckIngameChatBadWordsKick"),
    box(GL::BadWordsBanPlayer, "ckIngameChatBadWordsBan"),
    box(GL::AdvertisingWarnPlayer, "ckIngameChatAdvertisingWarn"),
    box(GL::AdvertisingWarnBeforeKickPlayer, "ckWarnsBeforeKickAdvertising"),
    {.key = &GL::AdvertisingWarnBeforeKickPlayerAmount,
     .control = "cbWarnsBeforeKickAdvertising",
     .kind = Control::Amount,
     .storedWhenEmpty = "0"},
    box(GL::AdvertisingKickPlayer, "ckIngameChatAdvertisingKick"),
    box(GL::AdvertisingBanPlayer, "ckIngameChatAdvertisingBan"),
    {.key = &GL::URL, .control = "txtLogURL", .kind = Control::Text},
    box(GL::Logs, "ckIngameChatLogs"),
    box(GL::Clear, "ckClearIngameChat"),
    box(GL::StaticInfo, "ckStaticInfo"),
    box(GL::CallAdminEnable, "ckCallAdminEnable"),
    box(GL::CallAdminAfformationEnable, "ckCallAdminAfformation"),
    {.key = &GL::CallAdminAfformation,
     .control = "txtCallAdminAfformation",
     .kind = Control::Text,
     .storedWhenEmpty = DefaultAffirmation},
    box(GL::CallAdminSoundEnable, "ckCallAdminSound"),
    {.key = &GL::CallAdminSound, .control = "txtCallAdminSound", .kind = Control::Text},
    box(GL::CallAdminNudgeEnable, "ckCallAdminNudge"),
};

// Part of the item's text and of its recognition: LookupOf compares with the suffix included,
// which keeps the echo item distinct even if both hosts have the same name.
const char* const kEchoSuffix = " (recommended)";
const char* const kLocalItem = "Use my local (LAN)";

// Returned by reference, so that SetPublicLookupHost can assign to the same string
// PublicLookupHost reads. It is created on first use and does not depend on the order in which
// other static objects are built.
QString& publicHost() {
    static QString host = QStringLiteral("api.ipify.org");
    return host;
}

// The scheme is put in front so that QUrl reads the text as host and port: "example.org:8080"
// gives "example.org". Text in which QUrl finds no host comes back unchanged.
QString hostOnly(const QString& hostAndPort) {
    const QUrl url(QStringLiteral("http://") + hostAndPort);
    return url.host().isEmpty() ? hostAndPort : url.host();
}

} // namespace

// The span points into a constant array with static lifetime, so a dialog may keep it as long as
// it likes.
std::span<const KeyRow> ChatKeys() {
    return kChatKeys;
}

std::span<const KeyRow> GameLogKeys() {
    return kGameLogKeys;
}

// Turns stored text into 0, 1 or 2, or into nothing when the text is no such number; Load then
// leaves the box alone. Empty text counts as no number.
std::optional<int> BoxState(const QString& stored) {
    bool ok = false;
    const double value = stored.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    // A check box takes a number as the nearest whole one, halves to even.
    const double whole = std::nearbyint(value);
    // The range is tested after rounding: "0.5" becomes 0, "1.5" and "2.5" become 2, "-0.4" still
    // counts as 0, and "2.6" becomes 3 and is refused.
    if (whole < 0 || whole > 2) return std::nullopt;
    return int(whole);
}

// A null storedWhenEmpty means that an empty field is stored as empty. The amount rows name "0"
// instead, so a cleared warnings box is written as 0.
QString StoredText(const KeyRow& row, const QString& text) {
    if (text.isEmpty() && row.storedWhenEmpty) return QLatin1String(row.storedWhenEmpty);
    return text;
}

// Gives the message for the first rule broken, bad words before advertising, or nothing when the
// settings may be stored. A list whose warnings-before-kick switch is off is not checked at all.
std::optional<QString> ApplyRefusal(const WordSwitches& badWords, const WordSwitches& advertising) {
    if (badWords.warnsBeforeKick && badWords.amount.isEmpty())
        return QStringLiteral(
            "You have to choose an amount of warnings before kick/ban a player using bad words.");
    // The amount is known to be filled in here, so the message can quote it: with "3" and neither
    // kick nor ban chosen it ends in "after 3 bad words warnings!".
    if (badWords.warnsBeforeKick && !badWords.kick && !badWords.ban)
        return QStringLiteral("You have to choose if you want to kick or ban players after ") +
               badWords.amount + QStringLiteral(" bad words warnings!");
    if (advertising.warnsBeforeKick && advertising.amount.isEmpty())
        return QStringLiteral(
            "You have to choose an amount of warnings before kick/ban an advertising player.");
    if (advertising.warnsBeforeKick && !advertising.kick && !advertising.ban)
        return QStringLiteral("You have to choose if you want to kick or ban players after ") +
               advertising.amount + QStringLiteral(" advertisement warnings!");
    return std::nullopt;
}

bool NumberKeyPasses(const QString& typed, bool backspace) {
    // Asked before the text is looked at, because a backspace key event can carry a control
    // character that the loop would refuse.
    if (backspace) return true;
    if (typed.isEmpty()) return true; // keys that type nothing (arrows, Delete) are no characters
    // Looks at characters only, not at the number they form: "1.2.3" passes and "1a" does not.
    // Digits of other scripts are refused, as the range is 0 to 9 in ASCII.
    for (QChar c : typed)
        if (!(c >= u'0' && c <= u'9') && c != u'.') return false;
    return true;
}

QStringList LookupItems() {
    QStringList items;
    // The echo page only of a web host that is set: the placeholder answers nothing.
    if (WebServices::Configured()) items << hostOnly(WebServices::Host()) + QLatin1String(kEchoSuffix);
    items << hostOnly(PublicLookupHost()) << QLatin1String(kLocalItem);
    return items;
}

// Rebuilds each item's text and compares it whole, so an item listed before the lookup host was
// changed no longer matches and gives None, as does any unknown text.
Lookup LookupOf(const QString& item) {
    if (item.isEmpty()) return Lookup::None;
    if (WebServices::Configured() && item == hostOnly(WebServices::Host()) + QLatin1String(kEchoSuffix))
        return Lookup::EchoService;
    if (item == hostOnly(PublicLookupHost())) return Lookup::PublicService;
    if (item == QLatin1String(kLocalItem)) return Lookup::LocalAddress;
    return Lookup::None;
}

QString PublicLookupHost() {
    return publicHost();
}

void SetPublicLookupHost(const QString& host) {
    publicHost() = host;
}

// Takes the first IPv4 address that is not loopback, in the order Qt lists them; with several
// network adapters that need not be the one the user has in mind. IPv6 addresses are passed over,
// and with no match the loopback address is returned, so the result is never empty.
QString LocalAddress() {
    for (const QHostAddress& address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    return QStringLiteral("127.0.0.1");
}

} // namespace ChatSettings
