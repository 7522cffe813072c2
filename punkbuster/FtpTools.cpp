/*
 * Carries a profile's FTP login between its stored keys and a plain struct, words connection
 * failures, and turns a raw listing into entries and folder steps for a remote picker. Read and
 * Write mirror each other: the password is scrambled on the way out and unscrambled on the way in.
 * The folder steps depend on paths that end in "/", which EnteredFolder appends and ParentFolder
 * steps over. No state is kept between calls.
 */
#include "punkbuster/FtpTools.h"

#include "core/Preferences.h"
#include "core/modEncrypt.h"
#include "core/modGeneral.h"
#include "core/modMultiLanguage.h"
#include "platform/FtpConnection.h"

#include <QSet>

namespace FtpTools {

Access Read(const QString& profileFolder) {
    Access a;
    if (profileFolder.isEmpty()) return a;
    a.ip = Preferences::Text(Preferences::FtpIP, profileFolder);
    a.port = Preferences::Text(Preferences::FtpPort, profileFolder);
    a.username = Preferences::Text(Preferences::FtpUsername, profileFolder);
    const QString stored = Preferences::Text(Preferences::FtpPassword, profileFolder);
    a.password = modEncrypt::UnscrambleExact(stored).value_or(stored);
    a.logsDirectory = Preferences::Text(Preferences::FtpLogsDirectory, profileFolder);
    a.pbLogsDirectory = Preferences::Text(Preferences::FtpPBLogsDirectory, profileFolder);
    return a;
}

bool AutoDownloadSS(const QString& profileFolder) {
    return !profileFolder.isEmpty() && Preferences::IsOn(Preferences::PBAutoDownloadSS, profileFolder);
}

bool Write(const QString& profileFolder, const Access& access, bool autoDownloadSS) {
    if (profileFolder.isEmpty()) return false;
    const QString file = Preferences::FilePath(Preferences::FtpPassword, profileFolder);
    // This comes before the first row, so a failure here returns with no key written and the
    // password never stored.
    if (!modGeneral::CreatePrivateFile(file)) return false;
    const std::pair<const Preferences::Key*, QString> rows[] = {
        {&Preferences::FtpIP, access.ip},
        {&Preferences::FtpPort, access.port},
        {&Preferences::FtpUsername, access.username},
        {&Preferences::FtpPassword, modEncrypt::ScramblePassword(access.password)},
        {&Preferences::FtpLogsDirectory, access.logsDirectory},
        {&Preferences::FtpPBLogsDirectory, access.pbLogsDirectory},
        {&Preferences::PBAutoDownloadSS, autoDownloadSS ? QStringLiteral("1") : QStringLiteral("0")},
    };
    bool ok = true;
    // Write stands left of the &&, so a row that fails does not keep the later ones from being
    // tried; one failure still makes the result false.
    for (const auto& [key, value] : rows)
        ok = Preferences::Write(*key, value, profileFolder) && ok;
    // Reached after failed rows too, since a partly written file may already hold the password.
    modGeneral::MakePrivate(file);
    return ok;
}

QString FailureMessage(int code, const QString& info) {
    switch (code) {
    case FtpError::None:
        return QString();
    case FtpError::NameNotResolved:
    case FtpError::CannotConnect:
        return modMultiLanguage::Text(QStringLiteral("frmSettingsFTP"), QStringLiteral("WrongServer"),
                                      QStringLiteral("Wrong IP address or port number."));
    case FtpError::LoginRefused:
        return modMultiLanguage::Text(QStringLiteral("frmSettingsFTP"), QStringLiteral("WrongUserPass"),
                                      QStringLiteral("Wrong username and password combination."));
    default:
        // Code 550 with the text "No such file" reads "No such file (550)".
        return info + QStringLiteral(" (") + QString::number(code) + QLatin1Char(')');
    }
}

QList<RemoteEntry> ListingEntries(const QString& listing) {
    QList<RemoteEntry> entries;
    QSet<QString> keys;
    QString line;
    for (QChar c : listing) {
        if (c == QLatin1Char('\n')) continue;
        if (c != QLatin1Char('\r')) {
            line += c;
            continue;
        }
        // The key stays empty for a line that gives nothing, and the check below drops it.
        RemoteEntry entry;
        if (line.trimmed().isEmpty()) {
            // nothing
        } else if (line.endsWith(QLatin1Char('/'))) {
            if (line != QLatin1String("./") && line != QLatin1String("/"))
                entry = RemoteEntry{QStringLiteral("FOLD") + line, line.left(line.size() - 1)};
        } else {
            entry = RemoteEntry{QStringLiteral("FILE") + line, line};
        }
        // The key keeps the "/" and the prefix, so a folder and a file of the same name both stay.
        if (!entry.key.isEmpty() && !keys.contains(entry.key)) {
            keys.insert(entry.key);
            entries.append(entry);
        }
        line.clear();
    }
    return entries;
}

QString ParentFolder(const QString& folder) {
    // The search starts before the trailing "/": "/pb/svss/" has 9 characters, so it starts at 7,
    // finds the "/" at 3 and keeps 4 characters. Shorter than two, the start would be negative,
    // which Qt counts from the end, and "/" would find itself.
    const qsizetype slash = folder.size() >= 2 ? folder.lastIndexOf(QLatin1Char('/'), folder.size() - 2) : -1;
    return slash < 0 ? QString() : folder.left(slash + 1);
}

QString EnteredFolder(const QString& folder, const QString& entry) {
    if (entry == QLatin1String("..")) {
        // Above the root is the root.
        const QString parent = ParentFolder(folder);
        // A relative folder such as "pb/" has no parent either and also stays where it is.
        return parent.isEmpty() ? folder : parent;
    }
    return folder + entry + QLatin1Char('/');
}

} // namespace FtpTools
