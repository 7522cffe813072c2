#pragma once
// The scrambled form of the rcon password in profile files. It keeps the
// password from being read at a glance; it is not a cipher.
#include <QString>

#include <functional>
#include <optional>

namespace modEncrypt {

QString ScramblePassword(const QString& plain);
// Text the scrambler did not make reads back as some text; it never fails.
QString UnscramblePassword(const QString& scrambled);
// The plain text when the whole text is what ScramblePassword makes (every
// group exactly as the scrambler writes it); nothing for any other text,
// such as a password written into a file by hand. "" is "".
std::optional<QString> UnscrambleExact(const QString& scrambled);

// One character code (0..255) with a chosen multiplier (10..28): the group
// of the scrambled text, length digit included.
QString ScrambleCode(int code, int multiplier);

// The cipher of Admin Control files: one ".<number>" field per character of
// the plain text, then ".#<checksum>". Every field is the character's
// Windows-1252 code plus the password sum S; S adds, for every password
// character, its code plus AdminControlAddend. S and every field must fit a
// signed 16-bit integer, the checksum (the sum of the fields) a signed 32-bit
// one. Other copies of the program read these files: the addend and the
// layout must never change.
inline constexpr int AdminControlAddend = 7;

// S of a password, or nothing when it leaves the signed 16-bit range.
std::optional<int> PasswordSum(const QString& password);

// False for a plain text the decoder cannot read back: a NUL character
// enciphers to the password sum itself, which the decoder takes for a wrong
// password.
bool Encipherable(const QString& plain);

// Appends the cipher text of plain under password to output. False (output
// untouched) when S or a field leaves the signed 16-bit range, or when the
// plain text is not encipherable.
bool EncryptWithPassword(const QString& plain, const QString& password, QString& output);

// The number after the last "#" that is not the text's last character;
// blanks, tabs and line ends around it do not count. 0 for an empty text;
// nothing when there is no such "#" or what follows it is not a number.
std::optional<qint32> ReadChecksum(const QString& text);

enum class CipherStatus {
    Ok,
    NoFields,         // not a single "." in the text
    CodeOutOfRange,   // a field minus S fell outside 1..255: not this password
    ChecksumMismatch, // every field fit, but their sum is not the checksum
    Malformed         // a field or the checksum is not a number, or no checksum
};

struct Deciphered {
    CipherStatus status = CipherStatus::NoFields;
    QString plain; // only filled when status is Ok
};

// The walk over the fields of a cipher text, the same for the decoder and
// for the check of a file's form without its password. Text before the
// first "." and empty fields are skipped; every other field up to the last
// "." must be a plain decimal number and goes to field, in order (a false
// from field ends the walk: CodeOutOfRange). The fields' sum must stay in
// the signed 32-bit range and match ReadChecksum. Never gives Ok's plain
// text: field collects what the caller needs.
CipherStatus WalkFields(const QString& text, const std::function<bool(qint64 field)>& field = {});

// Reads a cipher text made by EncryptWithPassword. Text before the first "."
// and empty fields are skipped; the line end after the checksum does not
// count. A password whose sum overflows gives Malformed.
Deciphered DecryptWithPassword(const QString& text, const QString& password);

} // namespace modEncrypt
