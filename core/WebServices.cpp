#include "core/WebServices.h"

#include "core/Preferences.h"

#include <QRegularExpression>

namespace WebServices {

namespace {
// A host name or address ("[...]" for IPv6), with an optional port. Nothing
// else passes: the host goes into web addresses and into a line said on the
// game servers, where a quote or a ';' would end the text and start a command.
bool isHostAndPort(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral("^(\\[[0-9A-Fa-f:.]+\\]|[A-Za-z0-9.-]+)(:[0-9]{1,5})?$"));
    return form.match(text).hasMatch();
}
} // namespace

QString Host() {
    const QString host = Preferences::Text(Preferences::WebHost).trimmed();
    return isHostAndPort(host) ? host : QString::fromLatin1(PlaceholderHost);
}

bool Configured() {
    return isHostAndPort(Preferences::Text(Preferences::WebHost).trimmed());
}

QUrl Url(const QString& page) {
    return QUrl(QStringLiteral("http://") + Host() + QLatin1Char('/') + page);
}

} // namespace WebServices
