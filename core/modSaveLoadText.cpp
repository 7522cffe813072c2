/*
 * Moves text between strings and Windows-1252 files, with Cp1252 converting at the file boundary
 * in both directions. LoadText and AppendText report a failure to the user in a message box, while
 * SaveList and LoadList stay silent and leave that to the caller. SaveList builds all bytes in
 * memory before it opens the file. Its quoting is what the hand-written parser in LoadList undoes,
 * so a change to one needs the matching change in the other.
 */
#include "core/modSaveLoadText.h"

#include "core/modGeneral.h"
#include "platform/Cp1252.h"
#include "platform/Prompt.h"

#include <QFile>
#include <QSaveFile>

namespace modSaveLoadText {

namespace {
void showFileError(const QFileDevice& f) {
    Prompt::MsgBox(QStringLiteral("Error %1\r\n%2").arg(int(f.error())).arg(f.errorString()),
                   Prompt::Buttons::Ok, Prompt::Icon::Critical, QStringLiteral("Error"));
}
} // namespace

void TellFileNotFound(const QString& title) {
    Prompt::MsgBox(QStringLiteral("File not found. Check if the file does exist."), Prompt::Buttons::Ok,
                   Prompt::Icon::Critical, title);
}

// The return value alone can't tell a failed read from an empty file; both give empty text.
QString LoadText(const QString& path) {
    if (!modGeneral::FileExists(path)) {
        TellFileNotFound();
        return {};
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        showFileError(f);
        return {};
    }
    return Cp1252::decode(f.readAll());
}

bool AppendText(const QString& text, const QString& path,
                std::optional<QFileDevice::Permissions> newFilePermissions) {
    QFile f(path);
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Append;
    if (!(newFilePermissions ? f.open(mode, *newFilePermissions) : f.open(mode))) {
        showFileError(f);
        return false;
    }
    const QByteArray bytes = Cp1252::encode(text) + "\r\n";
    // Compared in encoded bytes, since write counts bytes and not characters.
    const bool written = f.write(bytes) == bytes.size();
    f.close();
    if (!written || !modGeneral::FileExists(path)) {
        Prompt::MsgBox(QStringLiteral("Unexpectd error occured. File could not be saved"),
                       Prompt::Buttons::Ok, Prompt::Icon::Critical, QStringLiteral("Sorry"));
        return false;
    }
    return true;
}

bool SaveList(const QString& path, const QStringList& items) {
    if (path.isEmpty()) return false;
    QByteArray out;
    for (const QString& item : items) {
        // The item a,"b" goes out as "a,""b""" and comes back whole.
        if (item.contains(',') || item.contains('"')) {
            QString quoted = item;
            quoted.replace('"', QLatin1String("\"\""));
            out += '"' + Cp1252::encode(quoted) + '"';
        } else {
            out += Cp1252::encode(item);
        }
        out += "\r\n";
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves the old list intact.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    return f.write(out) == out.size() && f.commit();
}

QStringList LoadList(const QString& path) {
    QStringList items;
    if (!modGeneral::FileExists(path)) return items;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return items;
    const QString text = Cp1252::decode(f.readAll());
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto atLineEnd = [&](qsizetype k) { return k < n && (text[k] == '\r' || text[k] == '\n'); };
    // Takes CRLF, a lone CR or a lone LF as one line end; stepping over CRLF as two would add an
    // empty item after each line.
    auto skipLineEnd = [&](qsizetype& k) {
        if (k < n && text[k] == '\r') ++k;
        if (k < n && text[k] == '\n') ++k;
    };
    while (i < n) {
        while (i < n && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        QString field;
        if (i < n && text[i] == '"') {
            ++i;
            while (i < n) {
                if (text[i] == '"') {
                    if (i + 1 < n && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
            // Anything between the closing quote and the separator is dropped.
            while (i < n && text[i] != ',' && !atLineEnd(i))
                ++i;
        } else {
            while (i < n && text[i] != ',' && !atLineEnd(i))
                field += text[i++];
            // Only unquoted items lose trailing blanks; quoted ones keep theirs.
            while (field.endsWith(' ') || field.endsWith('\t'))
                field.chop(1);
        }
        // Added even when empty, so "a,,b" gives "a", "" and "b".
        items << field;
        if (i < n && text[i] == ',') {
            ++i;
            // A comma at the very end of a line leaves one more, empty item.
            if (i >= n || atLineEnd(i)) items << QString();
        }
        skipLineEnd(i);
    }
    return items;
}

} // namespace modSaveLoadText
