/*
 * Turns a Key row into a file path, reads that entry's text and converts it by the row's rule into
 * a number, switch or colour. Text, IsOn and Colour start from stored(), which asks FilePath where
 * to look; Number builds on Text, and the numeric switches build on Number. Nothing is cached
 * here: each call works from the key and folder it is given.
 */
#include "core/Preferences.h"

#include "core/modGeneral.h"
#include "core/modINIFile.h"
#include "platform/App.h"

namespace Preferences {

namespace {

constexpr const char* kFileName = "Preferences.ini";

QString stored(const Key& key, const QString& profileFolder) {
    const QString file = FilePath(key, profileFolder);
    if (file.isEmpty()) return QString::fromLatin1(key.fallback);
    return modINIFile::ReadIniValue(file, QLatin1String(key.section), QLatin1String(key.key),
                                    QString::fromLatin1(key.fallback));
}

std::optional<qint64> number(const Key& key, const QString& text) {
    // Rules other than Integer round halves to the even neighbour: "1.5" and "2.5" both give 2.
    const modGeneral::Rounding rounding =
        key.read == Read::Integer ? modGeneral::Rounding::WholeOnly : modGeneral::Rounding::HalfToEven;
    const auto n = modGeneral::ReadNumber(text, rounding);
    if (!n || *n < key.min || *n > key.max) return std::nullopt;
    return n;
}

bool inRange(const Key& key, const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && value >= key.min && value <= key.max;
}

} // namespace

QString FilePath(const Key& key, const QString& profileFolder) {
    if (key.file == File::Global) return App::File(QLatin1String(kFileName));
    if (profileFolder.isEmpty()) return {};
    return profileFolder + QLatin1Char('/') + QLatin1String(kFileName);
}

QString Text(const Key& key, const QString& profileFolder) {
    const QString text = stored(key, profileFolder);
    // The range is tested before rounding: for KickDelay (1 to 5), "5.4" becomes the fallback "3",
    // though it would round to 5.
    if (key.read == Read::TextInRange && !inRange(key, text)) return QString::fromLatin1(key.fallback);
    return text;
}

int WholeInRange(const Key& key, const QString& text) {
    const auto n = modGeneral::ReadNumber(text, modGeneral::Rounding::WholeOnly);
    // Checking the range before the cast keeps a large 64-bit number from being cut down to int.
    if (n && *n >= key.min && *n <= key.max) return int(*n);
    return QString::fromLatin1(key.fallback).toInt();
}

std::optional<qint64> Number(const Key& key, const QString& profileFolder) {
    return number(key, Text(key, profileFolder));
}

bool IsOn(const Key& key, const QString& profileFolder) {
    if (key.read == Read::IsOne || key.read == Read::Text)
        return stored(key, profileFolder) == QLatin1String("1");
    const auto n = Number(key, profileFolder);
    if (key.read == Read::OneOrNoNumber) return !n || *n == 1;
    return n && *n == 1;
}

std::optional<Rgb> Colour(const Key& key, const QString& profileFolder) {
    const auto n = modGeneral::ReadNumber(stored(key, profileFolder), modGeneral::Rounding::WholeOnly);
    // Colour rows keep the wide default min and max, so the 24-bit limit is set here.
    if (!n || *n < 0 || *n > 0xFFFFFF) return std::nullopt;
    // Red is the low byte: 255 gives {255, 0, 0} and 16711680 gives {0, 0, 255}.
    return Rgb{int(*n & 0xFF), int((*n >> 8) & 0xFF), int((*n >> 16) & 0xFF)};
}

bool Write(const Key& key, const QString& value, const QString& profileFolder) {
    const QString file = FilePath(key, profileFolder);
    if (file.isEmpty()) return false;
    return modINIFile::WriteIniValue(file, QLatin1String(key.section), QLatin1String(key.key), value);
}

} // namespace Preferences
