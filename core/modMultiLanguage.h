#pragma once
// Language texts. The built-in texts are English; the global setting
// [Settings] Lang names a language file Lang/<language>.ini whose sections
// are window names (captions keyed by control name) and message groups.
#include <QString>

class QWidget;

namespace modMultiLanguage {

// The language setting (Lang) of the program.
QString CurrentLanguage();

// True when a language file replaces the built-in texts (Lang is neither
// empty nor exactly "English").
bool LanguageActive();

// Path of the active language file (empty when none is active).
QString LanguageFile();

// A message text: the built-in English text when no language is active,
// otherwise the file's value (empty when the file lacks it; there is no
// fall-back to English).
QString Text(const QString& section, const QString& key, const QString& english);

// Replaces "%app_name_long%" and "%app_name_short%" in a label caption.
QString ReplacePlaceholders(QString caption);

// Replaces the captions of the window's controls from the active language
// file: labels (with placeholders), push buttons, frames and group boxes,
// menus and menu items, check boxes, and the first eleven items of tab
// controls (keys <name>0 .. <name>10). Other kinds keep their texts. Does
// nothing when no language is active. Widgets whose property "langKeep" is
// true keep their texts.
void ApplyLanguage(QWidget* form);

// Marks every control of a window whose texts are its own in every
// language, so that no language pass over a window holding it replaces
// them.
void KeepTexts(QWidget* form);

} // namespace modMultiLanguage
