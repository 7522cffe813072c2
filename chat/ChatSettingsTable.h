#pragma once
// What the chat settings dialogs load and store, without widgets: one row
// per key (its file, section and key name, the control that shows it, what
// an empty value shows and what Apply stores for an empty text), the rights
// an Admin Control profile may lack, the checks Apply makes first, the keys
// the number fields take and the own-IP lookup's choices.
#include "core/Preferences.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace ChatSettings {

enum class Control {
    Box,   // a check box: stored as the decimal text of its state
    Text,  // a text field
    Amount // a combo box with typed text
};

struct KeyRow {
    const Preferences::Key* key = nullptr;
    const char* control = "";
    Control kind = Control::Box;
    const char* shownWhenEmpty = "";       // what a text control shows for an empty value
    const char* storedWhenEmpty = nullptr; // what Apply stores for an empty text; nullptr: empty
};

inline constexpr const char* DefaultWelcome = "Welcome on the server %pname%.  Have fun!";
inline constexpr const char* DefaultAffirmation = "%pname%, an admin will be here for you a.s.a.p.";
inline constexpr const char* DefaultChatPort = "28880";

// The chat dialog's keys in the order they are loaded and stored: the global
// AutoRetrieveIP, then the profile's 26.
std::span<const KeyRow> ChatKeys();
// The game-log dialog's 25 keys, in the order they are loaded and stored.
std::span<const KeyRow> GameLogKeys();

// A check box's state from its stored text: 0, 1 or 2 (greyed) for a number
// that rounds to one of them; nothing for anything else, which leaves the
// box as it was.
std::optional<int> BoxState(const QString& stored);

// What Apply stores for a control's text by its row.
QString StoredText(const KeyRow& row, const QString& text);

// One word list's switches as Apply checks them.
struct WordSwitches {
    bool warnsBeforeKick = false;
    QString amount;
    bool kick = false;
    bool ban = false;
};

// The message of the first check that fails (bad words first), or nothing
// when the settings may be stored.
std::optional<QString> ApplyRefusal(const WordSwitches& badWords, const WordSwitches& advertising);

// Whether a typed text may reach a number field: digits, the full stop and
// Backspace; every other character, Enter and control characters included,
// is dropped.
bool NumberKeyPasses(const QString& typed, bool backspace);

// The own-IP lookup's choices, in the order the list shows them: the echo
// page of the web services (only when a web host is set), the public
// service, the local address.
enum class Lookup { EchoService, PublicService, LocalAddress, None };
QStringList LookupItems();
Lookup LookupOf(const QString& item);

// The public what-is-my-IP service ("host" or "host:port") whose start page
// answers with the caller's address; tests point it at a local server.
QString PublicLookupHost();
void SetPublicLookupHost(const QString& host);

// How often the lookup fetches a page that answers with nothing, and how
// long each fetch may take.
inline constexpr int LookupTries = 3;
inline constexpr int LookupTimeoutMs = 10000;

// The first IPv4 address of the PC that is not a loopback one, else
// 127.0.0.1.
QString LocalAddress();

} // namespace ChatSettings
