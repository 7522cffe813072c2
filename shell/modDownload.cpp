/*
 * Plain text, number and file helpers that share no state; they report bad input through their
 * result, such as port 0, rather than by an error.
 */
#include "shell/modDownload.h"

#include <QFileInfo>

#include <cmath>

namespace modDownload {

QString UrlFileName(const QString& sURL) {
    // Without a slash lastIndexOf gives -1, so the cut starts at 0 and keeps everything.
    return sURL.mid(sURL.lastIndexOf(QLatin1Char('/')) + 1);
}

UrlParts SplitUrl(const QString& sURL) {
    QString rest = sURL;
    if (rest.left(7).toLower() == QLatin1String("http://")) rest.remove(0, 7);
    if (rest.left(4).toLower() == QLatin1String("www.")) rest.remove(0, 4);
    UrlParts parts;
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    const QString hostPart = slash >= 0 ? rest.left(slash) : rest;
    parts.sPath = slash >= 0 ? rest.mid(slash) : QStringLiteral("/");
    const qsizetype colon = hostPart.indexOf(QLatin1Char(':'));
    parts.sHost = colon >= 0 ? hostPart.left(colon) : hostPart;
    parts.sPort = colon >= 0 ? hostPart.mid(colon + 1) : QStringLiteral("80");
    return parts;
}

quint16 PortNumber(const QString& sPort) {
    bool ok = false;
    const uint port = sPort.trimmed().toUInt(&ok);
    return ok && port <= 65535 ? quint16(port) : 0;
}

QString FormatByteSize(qint64 lBytes) {
    static const char* const units[] = {"B", "KB", "MB", "GB", "TB"};
    if (lBytes < 1) return QStringLiteral("0 B");
    // The power of 1024 picks the unit: 1536 gives 1.06, so unit 1 and "1.5 KB". The bound keeps
    // larger sizes inside the five names.
    int unit = int(std::floor(std::log(double(lBytes)) / std::log(1024.0)));
    unit = qBound(0, unit, 4);
    const double value = std::round(double(lBytes) / std::pow(1024.0, unit) * 100.0) / 100.0;
    // 'g' with enough digits drops trailing zeros and never writes an exponent here.
    return QString::number(value, 'g', 15) + QLatin1Char(' ') + QLatin1String(units[unit]);
}

bool FileExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && info.isFile() && !info.isHidden();
}

} // namespace modDownload
