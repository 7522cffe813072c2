/*
 * Parses the system.reg file of a Wine prefix into nested hashes once and answers every lookup
 * from them. The constructor does the parsing, with KeyName and Unquote undoing the file's
 * escapes; KeyExists and ReadValue then pass each key through view(), which picks the 32-bit
 * branch. Names are put in lower case both when stored and when looked up, and the two must stay
 * alike. The free functions at the end make a new WineRegistry, and so read the file again, on
 * each call.
 */
#include "shell/modRegedit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace modRegedit {

namespace {

// The text inside double quotes starting at `from` (just after the opening
// quote), with the file's escapes undone; `end` is set after the closing quote.
QString Unquote(const QString& line, qsizetype from, qsizetype* end) {
    QString out;
    qsizetype i = from;
    for (; i < line.size(); ++i) {
        const QChar ch = line.at(i);
        if (ch == u'"') {
            *end = i + 1;
            return out;
        }
        // A backslash that ends the line has nothing to escape and is kept as it is.
        if (ch != u'\\' || i + 1 >= line.size()) {
            out += ch;
            continue;
        }
        const QChar next = line.at(++i);
        switch (next.unicode()) {
        case 'n':
            out += u'\n';
            break;
        case 'r':
            out += u'\r';
            break;
        case 't':
            out += u'\t';
            break;
        case '0':
            out += QChar(0);
            break;
        // Takes up to four hex digits, so \x00e9 becomes one character. The index is left on the
        // last digit because the loop steps on by itself.
        case 'x': {
            qsizetype j = i + 1;
            while (j < line.size() && j < i + 5 && isxdigit(line.at(j).toLatin1()))
                ++j;
            out += QChar(line.mid(i + 1, j - i - 1).toUShort(nullptr, 16));
            i = j - 1;
            break;
        }
        default:
            out += next;
        }
    }
    *end = i;
    // Without a closing quote the end is the line's length, which makes the constructor skip such
    // a name.
    return out;
}

QString KeyName(const QString& line) {
    // [Software\\Activision\\Call of Duty 4] 1700000000
    const qsizetype close = line.lastIndexOf(u']');
    // The last bracket is the closing one even when the key's name contains another; the number
    // after it is dropped.
    QString name = line.mid(1, close - 1);
    name.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    return name.toLower();
}

} // namespace

QString WinePrefix() {
    const QString env = qEnvironmentVariable("WINEPREFIX");
    return env.isEmpty() ? QDir::homePath() + QLatin1String("/.wine") : env;
}

WineRegistry::WineRegistry(const QString& prefix) : prefix_(prefix) {
    QFile file(prefix + QLatin1String("/system.reg"));
    // An unreadable file leaves the registry empty: no key exists and each value reads as the
    // empty text.
    if (!file.open(QIODevice::ReadOnly)) return;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // Points into keys_. Adding another key can move the entries, but that happens only where this
    // pointer is set anew.
    QHash<QString, QVariant>* key = nullptr;
    for (QString line : lines) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.startsWith(QLatin1String("#arch=win64"))) win64_ = true;
        if (line.startsWith(u'[')) {
            // The lookup creates the entry, so a key without values still counts as existing.
            key = &keys_[KeyName(line)];
            continue;
        }
        if (!key) continue;
        QString name;
        qsizetype at = 0;
        if (line.startsWith(u'"')) {
            name = Unquote(line, 1, &at);
        } else if (line.startsWith(QLatin1String("@="))) {
            // The key's default value is stored under the empty name.
            at = 1;
        } else {
            continue; // comments, continued binary data
        }
        if (at >= line.size() || line.at(at) != u'=') continue;
        const QString data = line.mid(at + 1);
        // Data of other kinds is stored as the empty text, the same answer as for a missing value.
        QVariant value = QString();
        if (data.startsWith(u'"')) {
            qsizetype end = 0;
            QString text = Unquote(data, 1, &end);
            // As a program reads it: up to the first NUL.
            const qsizetype nul = text.indexOf(QChar(0));
            value = nul < 0 ? text : text.left(nul);
        } else if (data.startsWith(QLatin1String("dword:"))) {
            bool ok = false;
            const quint32 n = data.mid(6).trimmed().toUInt(&ok, 16);
            // Stored as a signed number: dword:ffffffff reads as -1.
            if (ok) value = qint32(n);
        }
        key->insert(name.toLower(), value);
    }
}

QString WineRegistry::view(const QString& subkey) const {
    // In a 64-bit prefix "Software\Activision" becomes "software\wow6432node\activision"; a path
    // that already names that branch, or lies outside Software, is only put in lower case.
    QString key = subkey.toLower();
    const QLatin1String software("software\\");
    if (win64_ && key.startsWith(software) && !key.startsWith(QLatin1String("software\\wow6432node\\")))
        key.insert(software.size(), QLatin1String("wow6432node\\"));
    return key;
}

bool WineRegistry::KeyExists(const QString& subkey) const {
    return keys_.contains(view(subkey));
}

QVariant WineRegistry::ReadValue(const QString& subkey, const QString& valueName) const {
    const auto key = keys_.constFind(view(subkey));
    if (key == keys_.constEnd()) return QString();
    return key->value(valueName.toLower(), QString());
}

QString WineRegistry::LocalPath(const QString& drivePath) const {
    if (drivePath.size() < 2 || !drivePath.at(0).isLetter() || drivePath.at(1) != u':') return QString();
    // "C:" alone is accepted, while "C:Games", relative to the drive's current folder, is refused.
    if (drivePath.size() > 2 && drivePath.at(2) != u'\\' && drivePath.at(2) != u'/') return QString();
    const QString link = prefix_ + QLatin1String("/dosdevices/") + drivePath.left(2).toLower();
    const QFileInfo info(link);
    // Resolves the drive's symbolic link to its real folder; when that is not there, the link's
    // own path is used.
    QString root = info.exists() ? info.canonicalFilePath() : link;
    QString rest = drivePath.mid(2);
    rest.replace(u'\\', u'/');
    while (rest.startsWith(QLatin1String("//")))
        rest.remove(0, 1);
    return root + rest;
}

QString WineRegistry::DriveC() const {
    const QString drive = prefix_ + QLatin1String("/drive_c");
    return QFileInfo(drive).isDir() ? drive : QString();
}

bool KeyExists(const QString& subkey) {
    return WineRegistry().KeyExists(subkey);
}

QVariant ReadValue(const QString& subkey, const QString& valueName) {
    return WineRegistry().ReadValue(subkey, valueName);
}

} // namespace modRegedit
