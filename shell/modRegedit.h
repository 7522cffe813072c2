#pragma once
// Reading the Windows registry of the machine part (HKEY_LOCAL_MACHINE) the
// way a 32-bit Windows program does, from the Wine prefix the games are
// installed in: its system.reg file, read only.
#include <QHash>
#include <QString>
#include <QVariant>

namespace modRegedit {

class Registry {
public:
    virtual ~Registry() = default;
    // Whether the key exists (names compare without regard to case).
    virtual bool KeyExists(const QString& subkey) const = 0;
    // A text value as text, a dword as a number; anything else, a missing
    // value or key: the empty text.
    virtual QVariant ReadValue(const QString& subkey, const QString& valueName) const = 0;
    // The local folder of a drive path "C:\..." ("/" separators, no trailing
    // one added); the empty text for anything else.
    virtual QString LocalPath(const QString& drivePath) const = 0;
    // Where a program browsing for files starts: the C: drive when it is there.
    virtual QString DriveC() const = 0;
};

// The prefix of $WINEPREFIX, else ~/.wine.
QString WinePrefix();

// The registry of a Wine prefix, read once when made.
class WineRegistry : public Registry {
public:
    explicit WineRegistry(const QString& prefix = WinePrefix());
    bool KeyExists(const QString& subkey) const override;
    QVariant ReadValue(const QString& subkey, const QString& valueName) const override;
    QString LocalPath(const QString& drivePath) const override;
    QString DriveC() const override;

private:
    // A 64-bit prefix keeps what 32-bit programs see of Software under Wow6432Node.
    QString view(const QString& subkey) const;

    QString prefix_;
    bool win64_ = false;
    QHash<QString, QHash<QString, QVariant>> keys_; // lower-case key -> lower-case value name -> value
};

// Over the registry of the current prefix.
bool KeyExists(const QString& subkey);
QVariant ReadValue(const QString& subkey, const QString& valueName);

} // namespace modRegedit
