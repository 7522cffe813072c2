/*
 * Keeps the table of rights behind Admin Control files, builds the plain text of such a file from
 * it and checks deciphered text against the same table. BuildPlainText and HasFileLayout both take
 * their order from table(), DefaultCommands() and FlagNames(), so what one writes is what the
 * other accepts. DecodeAdminControlFile runs modEncrypt and then the layout check, CheckFileForm
 * does the part that needs no password, and MessageFor turns either result into words for the
 * user. The remaining functions derive paths inside the ProfilesAC folder from a profile name,
 * store the password in an owner-only settings file and delete a folder tree.
 */
#include "profiles/modAdminControl.h"

#include "core/modEncrypt.h"
#include "core/modINIFile.h"
#include "platform/App.h"
#include "platform/Prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <functional>

namespace modAdminControl {

namespace {

// Entries are written to the file exactly as they stand here, one line each and in this order.
// Some are whole setting names, while "scr_weapon_" is only the beginning of a name.
const QStringList kWeaponLines = {"scr_allow_bazooka",
                                  "scr_allow_flamethrower",
                                  "scr_allow_fg42",
                                  "scr_allow_panzerfaust",
                                  "scr_allow_shotgun",
                                  "scr_allow_fraggrenades",
                                  "scr_allow_smokegrenades",
                                  "scr_allow_bar",
                                  "scr_allow_greasegun",
                                  "scr_allow_m1carbine",
                                  "scr_allow_m1garand",
                                  "scr_allow_springfield",
                                  "scr_allow_thompson",
                                  "scr_allow_nagant",
                                  "scr_allow_nagantsniper",
                                  "scr_allow_pps42",
                                  "scr_allow_ppsh",
                                  "scr_allow_svt40",
                                  "scr_allow_bren",
                                  "scr_allow_enfield",
                                  "scr_allow_enfieldsniper",
                                  "scr_allow_sten",
                                  "scr_allow_g43",
                                  "scr_allow_kar98k",
                                  "scr_allow_kar98ksniper",
                                  "scr_allow_mp44",
                                  "scr_allow_mp40",
                                  "class_assault_allowdrop",
                                  "class_specops_allowdrop",
                                  "class_heavygunner_allowdrop",
                                  "class_demolitions_allowdrop",
                                  "class_sniper_allowdrop",
                                  "weap_allow_m16",
                                  "weap_allow_ak47",
                                  "weap_allow_m4",
                                  "weap_allow_g3",
                                  "weap_allow_g36c",
                                  "weap_allow_m14",
                                  "attach_allow_assault_none",
                                  "attach_allow_assault_gl",
                                  "attach_allow_assault_reflex",
                                  "attach_allow_assault_silencer",
                                  "attach_allow_assault_acog",
                                  "weap_allow_mp5",
                                  "weap_allow_skorpion",
                                  "weap_allow_uzi",
                                  "weap_allow_ak74u",
                                  "weap_allow_p90",
                                  "attach_allow_smg_none",
                                  "attach_allow_smg_reflex",
                                  "attach_allow_smg_silencer",
                                  "attach_allow_smg_acog",
                                  "weap_allow_m1014",
                                  "weap_allow_winchester1200",
                                  "attach_allow_shotgun_none",
                                  "attach_allow_shotgun_reflex",
                                  "attach_allow_shotgun_grip",
                                  "weap_allow_saw",
                                  "weap_allow_rpd",
                                  "weap_allow_m60e4",
                                  "attach_allow_lmg_none",
                                  "attach_allow_lmg_reflex",
                                  "attach_allow_lmg_grip",
                                  "attach_allow_lmg_acog",
                                  "weap_allow_dragunov",
                                  "weap_allow_m40a3",
                                  "weap_allow_barrett",
                                  "weap_allow_remington700",
                                  "weap_allow_m21",
                                  "attach_allow_sniper_none",
                                  "attach_allow_sniper_acog",
                                  "weap_allow_beretta",
                                  "weap_allow_colt45",
                                  "weap_allow_usp",
                                  "weap_allow_deserteagle",
                                  "weap_allow_deserteaglegold",
                                  "attach_allow_pistol_none",
                                  "attach_allow_pistol_silencer",
                                  "weap_allow_frag_grenade",
                                  "weap_allow_concussion_grenade",
                                  "weap_allow_flash_grenade",
                                  "weap_allow_smoke_grenade",
                                  "scr_weapon_",
                                  "bettyDetonateRadius",
                                  "bettyTimeBeforeDetonate",
                                  "bettyUpVelocity",
                                  "poisonDuration",
                                  "tabun_effect_radius",
                                  "tabun_shock_radius",
                                  "tabunGasDuration",
                                  "tabunInitialGasShockDuration",
                                  "tabunWalkInGasShockDuration"};

// Each name here is also the box of a row in table() that lists "ckIngameChat" in its sixth
// column. Renaming a box, or adding a chat switch, means changing both places.
const QStringList kChatFeatureBoxes = {"ckIngameChatWelcome",         "ckIngameChatBadWordsWarn",
                                       "ckIngameChatBadWordsKick",    "ckIngameChatBadWordsBan",
                                       "ckIngameChatAdvertisingWarn", "ckIngameChatAdvertisingKick",
                                       "ckIngameChatAdvertisingBan",  "ckIngameChatCallAdmin"};

using G = RightGroup;

// Prefix lines are written in row order; the rows with a flag give the flag
// lines in row order ("ckIngameChat" is both the last right and the first
// switch).
const std::array<Right, 24>& table() {
    // Built once, on the first call, and never changed afterwards, so the span from Rights() and
    // the pointers from FindRight() stay valid while the program runs. The array size must follow
    // the number of rows: too many rows do not compile, too few leave value-initialised rows at
    // the end. Adding, removing or reordering a row that has a flag changes the file layout, and
    // HasFileLayout then refuses files saved with the former set, which DecodeAdminControlFile
    // reports as a wrong password. Rows without a flag can change freely, since their lines fall
    // in the part that is not checked.
    static const std::array<Right, 24> rows = {{
        {"ckMapOptions",
         "Map options (restart/next)",
         G::Map,
         {"map_restart", "fast_restart", "map_rotate", "map"},
         nullptr,
         {},
         {}},
        {"ckMapChange", "Load map", G::Map, {"map"}, nullptr, {}, {}},
        {"ckMapRotation", "Edit map rotation", G::Map, {"sv_maprotation"}, nullptr, {}, {}},
        {"ckGametypeChange", "Change gametype", G::Gametype, {"g_gametype"}, nullptr, {}, {}},
        {"ckGametypeSettings",
         "Change gametype settings",
         G::Gametype,
         {"scr_dm", "scr_tdm", "scr_war", "scr_sd", "scr_ctf", "scr_hq", "scr_koth", "koth_", "scr_dom",
          "scr_sab", "scr_bel", "scr_re", "scr_bas", "scr_twar", "twar_"},
         nullptr,
         {},
         {}},
        {"ckWeapons", "Weapons", G::Other, kWeaponLines, nullptr, {}, {}},
        {"ckVoiceChat",
         "Voice chat (CoD2, CoD4 and CoD: WaW)",
         G::Other,
         {"sv_voice", "sv_voicequality", "voice_deadChat", "voice_global", "voice_localEcho",
          "winvoice_mic_mute", "g_voiceChatTalkingDuration"},
         nullptr,
         {},
         {}},
        {"ckClientSettings",
         "Client settings (CoD2, CoD4 and CoD: WaW)",
         G::Other,
         {"sv_timeout", "sv_zombietime", "g_inactivity", "g_inactivityspectator", "sv_disableClientConsole",
          "g_no_script_spam", "g_antilag"},
         nullptr,
         {},
         {}},
        {"ckCams",
         "Cams (killcam/enemy spectate/free look)",
         G::Other,
         {"scr_killcam", "setkillcam", "scr_game_allowkillcam", "scr_spectatefree", "scr_freelook",
          "scr_spectateenemy", "scr_game_spectatetype"},
         nullptr,
         {},
         {}},
        {"ckKick", "Kick", G::KickBan, {"clientkick", "onlykick", "kick"}, nullptr, {}, {}},
        {"ckTempban", "Temporary ban", G::KickBan, {"tempBanClient", "tempBanUser"}, nullptr, {}, {}},
        {"ckBan",
         "Ban/Unban",
         G::KickBan,
         {"banClient", "banUser", "g_banIPs", "unbanuser"},
         nullptr,
         {},
         {}},
        {"ckKickall", "Kick all", G::KickBan, {"kick all"}, nullptr, {}, {}},
        {"ckTempbanTime", "Temporary ban time", G::KickBan, {"sv_kickBanTime"}, nullptr, {}, {}},
        {"ckIngameChat",
         "Enable Ingame Chat",
         G::IngameChat,
         {"pb_sv_usessionlimit", "pb_sv_uconadd"},
         "IngameChat",
         {},
         kChatFeatureBoxes},
        {"ckIngameChatWelcome",
         "Welcome players",
         G::IngameChat,
         {},
         "IngameChatWelcome",
         {"ckIngameChat"},
         {}},
        {"ckIngameChatBadWordsWarn",
         "Bad Words warn",
         G::IngameChat,
         {},
         "IngameChatBadWordsWarn",
         {"ckIngameChat"},
         {}},
        {"ckIngameChatBadWordsKick",
         "Bad Words kick (Kick needs to be enabled)",
         G::IngameChat,
         {},
         "IngameChatBadWordsKick",
         {"ckIngameChat", "ckKick"},
         {}},
        {"ckIngameChatBadWordsBan",
         "Bad Words ban (Ban needs to be enabled)",
         G::IngameChat,
         {},
         "IngameChatBadWordsBan",
         {"ckIngameChat", "ckBan"},
         {}},
        {"ckIngameChatAdvertisingWarn",
         "Advertising warn",
         G::IngameChat,
         {},
         "IngameChatAdvertisingWarn",
         {"ckIngameChat"},
         {}},
        {"ckIngameChatAdvertisingKick",
         "Advertising kick (Kick needs to be enabled)",
         G::IngameChat,
         {},
         "IngameChatAdvertisingKick",
         {"ckIngameChat", "ckKick"},
         {}},
        {"ckIngameChatAdvertisingBan",
         "Advertising ban (Ban needs to be enabled)",
         G::IngameChat,
         {},
         "IngameChatAdvertisingBan",
         {"ckIngameChat", "ckBan"},
         {}},
        {"ckIngameChatCallAdmin",
         "Call admin",
         G::IngameChat,
         {},
         "IngameChatCallAdmin",
         {"ckIngameChat"},
         {}},
        {"ckServerToolsNextMapNotification",
         "Next map notification",
         G::ServerTools,
         {},
         "NextMapNotification",
         {"ckMapRotation"},
         {}},
    }};
    return rows;
}

const QString kWrongPassword = QStringLiteral("You entered the wrong password for this Admin Control file.");
const QString kDamaged = QStringLiteral("An error occured.\r\n\r\nThis Admin Control file is damaged: its "
                                        "checksum does not match its content.");
const QString kNoFields =
    QStringLiteral("This Admin Control file is empty or is not an Admin Control file. Ask the head admin "
                   "for the file again.");
const QString kUnreadable =
    QStringLiteral("This Admin Control file cannot be read: it is not an Admin Control file, or it was cut "
                   "off. Ask the head admin for the file again.");
const QString kFailedTitle = QStringLiteral("Failed");

} // namespace

std::span<const Right> Rights() {
    return table();
}

// Compares the full name, case included, and goes through the rows in order. An unknown name gives
// nullptr, so the result has to be tested before use.
const Right* FindRight(const QString& box) {
    for (const Right& r : table())
        if (box == QLatin1String(r.box)) return &r;
    return nullptr;
}

// Written to each file whatever rights are granted, directly after the four header lines.
// HasFileLayout compares them word for word and in order, so a change here makes it refuse files
// saved with the former list.
const QStringList& DefaultCommands() {
    static const QStringList lines = {"say", "tell", "status", "systeminfo", "serverinfo", "dir", "mapname"};
    return lines;
}

// Collected from the table on first use, in row order, which is the order BuildPlainText writes
// the flag lines in. With the present rows that gives ten names, from "IngameChat" to
// "NextMapNotification".
const QStringList& FlagNames() {
    static const QStringList names = [] {
        QStringList n;
        for (const Right& r : table())
            if (r.flag) n << QLatin1String(r.flag);
        return n;
    }();
    return names;
}

// Joins five blocks in a fixed order: four header lines, the default commands, the lines of the
// granted rows, the manual rights and one line for each flag. With only "ckKick" granted and no
// manual rights that makes 4 + 7 + 3 + 10 = 24 lines, the last being "NextMapNotification=0". The
// granted names are taken as they come: a row's sixth column is not consulted here, so switches
// that depend on others must be settled before the call.
QString BuildPlainText(const Entries& e) {
    // An empty file ID is replaced by NoFileId, so the fourth line always holds a value and the
    // default commands start at index 4, where HasFileLayout looks for them.
    QStringList lines = {e.rcon, e.address, e.port, e.fileId.isEmpty() ? QString(NoFileId) : e.fileId};
    lines += DefaultCommands();
    // Lines that two granted rows share are not merged: "ckMapOptions" and "ckMapChange" together
    // write "map" twice.
    for (const Right& r : table())
        if (e.granted.contains(QLatin1String(r.box))) lines += r.lines;
    lines += e.manualRights;
    // Flags are written for granted and refused switches alike, as "=1" or "=0". The block
    // therefore has a constant length and can be found by counting back from the end of the text.
    for (const Right& r : table())
        if (r.flag)
            lines << QLatin1String(r.flag) + (e.granted.contains(QLatin1String(r.box)) ? QLatin1String("=1")
                                                                                       : QLatin1String("=0"));
    return lines.join(QLatin1String("\r\n"));
}

// A name becomes part of file and folder names under ProfilesAC, so whatever could lead to another
// folder is refused: both kinds of slash and two dots in a row, which also rules out "a..b". The
// test for names made of dots alone is what catches the single ".".
bool IsValidName(const QString& name) {
    if (name.isEmpty()) return false;
    if (name.count(QLatin1Char('.')) == name.size()) return false;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1String("..")))
        return false;
    // Line breaks and tabs belong to this category. The name also serves as the section name in
    // the side file, where a line break would split the section header.
    for (QChar c : name)
        if (c.category() == QChar::Other_Control) return false;
    return true;
}

// Only ASCII letters, digits and the underscore pass, so an accented letter is refused although
// Unicode counts it as a letter. An empty ID is valid, because the loop finds nothing to object
// to, and BuildPlainText then writes NoFileId.
bool IsValidFileId(const QString& id) {
    for (QChar c : id) {
        const char16_t u = c.unicode();
        const bool ok =
            (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
        if (!ok) return false;
    }
    return true;
}

QString Folder() {
    return App::File(QStringLiteral("ProfilesAC"));
}

QString FilePath(const QString& name) {
    return Folder() + QLatin1Char('/') + name + QLatin1String(Extension);
}

QString LimitedProfileName(const QString& name) {
    return name + QLatin1String(LimitedSuffix);
}

// The side file and the folder from LimitedProfileFolder share one base name, the profile name
// plus LimitedSuffix, and differ only in the ".ini" ending. That base name is also the section in
// which the values are stored.
QString SideFilePath(const QString& name) {
    return Folder() + QLatin1Char('/') + LimitedProfileName(name) + QLatin1String(".ini");
}

QString LimitedProfileFolder(const QString& name) {
    return Folder() + QLatin1Char('/') + LimitedProfileName(name);
}

// Replaces the whole permission set, so group and others lose any access they had. A failure is
// not reported to the caller.
void RestrictToOwner(const QString& path) {
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Returns whether the value itself was written. An invalid name gives false before any path is
// built, and the outcome of the permission steps does not affect the result.
bool WriteSideFileValue(const QString& name, const QString& key, const QString& value) {
    if (!IsValidName(name)) return false;
    const QString path = SideFilePath(name);
    if (!QFileInfo::exists(path)) {
        // Made private before the first value goes in; rewrites keep the
        // permissions of the file they replace.
        QFile side(path);
        // The permissions are passed to open() so that they apply from the moment the file is
        // created, with no interval in which others could open it. The file is left empty and
        // closed for WriteIniValue to fill. If it cannot be opened, the write below is still tried
        // and its result is what counts.
        if (side.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) side.close();
    }
    const bool written = modINIFile::WriteIniValue(path, LimitedProfileName(name), key, value);
    // Set again after the write, which also covers a side file that already existed with wider
    // permissions. The test is needed because a failed write may have left no file behind.
    if (QFileInfo::exists(path)) RestrictToOwner(path);
    return written;
}

// An INI value ends at the line break, so carriage return and line feed are written as a backslash
// and a letter, and the backslash is doubled to keep the two cases apart. The outer quotes
// preserve spaces at either end and mark the value as written by this function. Quotes inside need
// no escape, because UnescapeSideValue strips only the outermost pair: a"b becomes "a"b" and comes
// back whole. An empty value stays empty, without quotes.
QString EscapeSideValue(const QString& value) {
    if (value.isEmpty()) return {};
    QString out = QStringLiteral("\"");
    for (QChar c : value) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else
            out += c;
    }
    return out + QLatin1Char('"');
}

// Reverses EscapeSideValue. No value is returned when the enclosing quotes are absent, which
// differs from an empty string and lets ReadSidePassword choose its fallback. The length test
// comes first because a single quote character would pass as both start and end.
std::optional<QString> UnescapeSideValue(const QString& written) {
    if (written.size() < 2 || !written.startsWith(QLatin1Char('"')) || !written.endsWith(QLatin1Char('"')))
        return std::nullopt;
    QString out;
    const QStringView inner = QStringView(written).mid(1, written.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        QChar c = inner[i];
        // A backslash consumes the character after it, so an escaped backslash followed by the
        // letter n gives a backslash and an n, not a line feed. Any other character after a
        // backslash stands for itself, and a backslash at the very end is kept.
        if (c == QLatin1Char('\\') && i + 1 < inner.size()) {
            c = inner[++i];
            if (c == QLatin1Char('r')) c = QLatin1Char('\r');
            if (c == QLatin1Char('n')) c = QLatin1Char('\n');
        }
        out += c;
    }
    return out;
}

// Needs the raw text of the value, because the quotes decide whether it was escaped. An empty
// stored password has no quotes either and so takes the fallback too. The argument of value_or is
// evaluated in every case, so the settings reader is called even when its answer is not used.
QString ReadSidePassword(const QString& name) {
    const QString path = SideFilePath(name);
    const QString section = LimitedProfileName(name);
    const QString key = QStringLiteral("pw");
    // A value without the enclosing quotes is an earlier version's: read as
    // the settings reader reads it.
    return UnescapeSideValue(modINIFile::ReadIniValueAsWritten(path, section, key))
        .value_or(modINIFile::ReadIniValue(path, section, key));
}

bool WriteSidePassword(const QString& name, const QString& password) {
    return WriteSideFileValue(name, QStringLiteral("pw"), EscapeSideValue(password));
}

// Tells whether deciphered text has the shape BuildPlainText gives it, by checking the fixed
// blocks at both ends. The header values, the granted lines and the manual rights in between are
// free text and are not judged.
bool HasFileLayout(const QStringList& lines) {
    const QStringList& defaults = DefaultCommands();
    const QStringList& flags = FlagNames();
    // With the present table this is 4 + 7 + 10 = 21, the length of a file with no rights granted.
    // The check must come before the indexing below: it keeps "first" from going negative and the
    // flag block from overlapping the default commands.
    const qsizetype minimum = 4 + defaults.size() + flags.size();
    if (lines.size() < minimum) return false;
    if (lines.mid(4, defaults.size()) != defaults) return false;
    // Counted from the end, since the number of granted and manual lines varies. In a file of 24
    // lines the flags start at index 14.
    const qsizetype first = lines.size() - flags.size();
    for (qsizetype i = 0; i < flags.size(); ++i) {
        const QString& line = lines[first + i];
        if (line != flags[i] + QLatin1String("=1") && line != flags[i] + QLatin1String("=0")) return false;
    }
    return true;
}

// The plain text and the lines are filled in only when the status is Decoded, so a caller must
// look at the status first. Two findings lead to WrongPassword: a code out of range, or text that
// deciphers but lacks the layout. Damage to the cipher text is reported separately, because the
// checksum can be judged without the right password.
Decoded DecodeAdminControlFile(const QString& text, const QString& password) {
    Decoded result;
    const modEncrypt::Deciphered d = modEncrypt::DecryptWithPassword(text, password);
    QStringList lines;
    bool wrongPassword = false;
    switch (d.status) {
    case modEncrypt::CipherStatus::NoFields:
        result.status = DecodeStatus::NoFields;
        return result;
    case modEncrypt::CipherStatus::Malformed:
        result.status = DecodeStatus::Error;
        return result;
    case modEncrypt::CipherStatus::ChecksumMismatch:
        result.status = DecodeStatus::Damaged;
        return result;
    case modEncrypt::CipherStatus::CodeOutOfRange:
        wrongPassword = true;
        break;
    case modEncrypt::CipherStatus::Ok:
        // The checksum does not involve the password: a wrong one whose codes
        // all stayed in range shows only as text without the file's layout.
        lines = d.plain.split(QLatin1String("\r\n"));
        // With a wrong password, index 4 would have to read "say" by chance, followed by the other
        // defaults and the complete flag block, for the text to be accepted.
        wrongPassword = !HasFileLayout(lines);
        break;
    }
    if (wrongPassword) {
        result.status = DecodeStatus::WrongPassword;
        return result;
    }
    result.status = DecodeStatus::Decoded;
    result.plainText = d.plain;
    result.lines = lines;
    return result;
}

// Checks a file before any password is asked for. Decoded means here only that the fields and the
// checksum are in order; whether a password fits is known only after DecodeAdminControlFile.
DecodeStatus CheckFileForm(const QString& text) {
    switch (modEncrypt::WalkFields(text)) {
    case modEncrypt::CipherStatus::NoFields:
        return DecodeStatus::NoFields;
    case modEncrypt::CipherStatus::ChecksumMismatch:
        return DecodeStatus::Damaged;
    case modEncrypt::CipherStatus::Ok:
        return DecodeStatus::Decoded;
    case modEncrypt::CipherStatus::Malformed:
    case modEncrypt::CipherStatus::CodeOutOfRange: // no code is looked at without the password
        break;
    }
    return DecodeStatus::Error;
}

// Decoded yields an empty message, so a caller can pass any status and has nothing to show on
// success. Leaving out a default label lets the compiler warn when a new status is not handled.
DecodeMessage MessageFor(DecodeStatus status) {
    switch (status) {
    case DecodeStatus::WrongPassword:
        return {kWrongPassword, kFailedTitle};
    case DecodeStatus::Damaged:
        return {kDamaged, kFailedTitle};
    case DecodeStatus::NoFields:
        return {kNoFields, kFailedTitle};
    case DecodeStatus::Error:
        return {kUnreadable, kFailedTitle};
    case DecodeStatus::Decoded:
        break;
    }
    return {};
}

// Takes the path by value because it shortens its own copy. One trailing separator is removed,
// which turns a bare "/" into an empty path and ends the call before the root folder can be
// walked.
void DeleteFolderTree(QString path) {
    if (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))) path.chop(1);
    if (path.isEmpty()) return;
    const std::function<bool(const QString&)> removeTree = [&removeTree](const QString& folder) -> bool {
        QDir dir(folder);
        // QDir::System is needed for links whose target is gone: they would otherwise not be
        // listed, and rmdir would fail on a folder that looks empty. NoDotAndDotDot keeps the walk
        // from going into the folder itself or its parent.
        const QFileInfoList entries =
            dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& entry : entries) {
            // A link to a folder counts as a folder too, so it is singled out and removed as an
            // entry by QFile::remove. Following it would delete files outside the tree.
            if (entry.isDir() && !entry.isSymLink()) {
                // The first failure ends the whole walk through every level. What was deleted up
                // to then stays deleted, and the enclosing folders remain.
                if (!removeTree(entry.filePath())) return false;
            } else if (!QFile::remove(entry.filePath())) {
                return false;
            }
        }
        // rmdir removes only an empty folder, which is why the contents must go first.
        return QDir().rmdir(folder);
    };
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return;
    if (info.isSymLink() || !info.isDir()) return; // only a real folder is walked
    removeTree(path);
    // Done whether or not the walk finished, since even a partial deletion may have removed
    // settings files that modINIFile still remembers.
    modINIFile::ForgetAll(); // its settings files are gone
}

} // namespace modAdminControl
