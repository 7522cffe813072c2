#include "core/WebServices.h"

#include "core/Preferences.h"

namespace WebServices {

QString Host() {
    const QString host = Preferences::Text(Preferences::WebHost).trimmed();
    return host.isEmpty() ? QString::fromLatin1(PlaceholderHost) : host;
}

QUrl Url(const QString& page) {
    return QUrl(QStringLiteral("http://") + Host() + QLatin1Char('/') + page);
}

} // namespace WebServices
