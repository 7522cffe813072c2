#pragma once
// The ribbon's captions: one row per caption key of section [frmMain] of a
// language file, with its built-in English text. Loaded once while the
// ribbon is built.
#include <QHash>
#include <QString>

class RibbonCaptions {
public:
    // English when the stored language is empty or "English"; otherwise each
    // key is read from the language file, with no fall-back to English (a
    // missing file or key gives an empty caption). At most 199 characters.
    static RibbonCaptions Load();

    QString operator()(const char* key) const { return texts_.value(QLatin1String(key)); }
    bool fromLanguageFile() const { return fromFile_; }
    // The number of keyed captions.
    static int Count();

private:
    QHash<QString, QString> texts_;
    bool fromFile_ = false;
};
