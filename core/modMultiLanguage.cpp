/*
 * Chooses between the built-in English texts and a language file. The setting is asked for again
 * at each lookup and no copy is kept here. An empty path from LanguageFile is what tells Text to
 * return the English it was given.
 */
#include "core/modMultiLanguage.h"

#include "core/Preferences.h"
#include "core/modINIFile.h"
#include "platform/App.h"

namespace modMultiLanguage {

QString CurrentLanguage() {
    return Preferences::Text(Preferences::Language);
}

bool LanguageActive() {
    const QString lang = CurrentLanguage();
    return !lang.isEmpty() && lang != QLatin1String("English");
}

QString LanguageFile() {
    const QString lang = CurrentLanguage();
    // The comparison is case-sensitive: "english" counts as a language and leads to
    // Lang/english.ini.
    if (lang.isEmpty() || lang == QLatin1String("English")) return {};
    return App::File("Lang/" + lang + ".ini");
}

QString Text(const QString& section, const QString& key, const QString& english) {
    const QString file = LanguageFile();
    if (file.isEmpty()) return english;
    return modINIFile::ReadIniValue(file, section, key, "");
}

QString ReplacePlaceholders(QString caption) {
    caption.replace(QLatin1String("%app_name_long%"), QLatin1String(App::ProductName));
    caption.replace(QLatin1String("%app_name_short%"), QLatin1String(App::ShortName));
    return caption;
}

} // namespace modMultiLanguage
