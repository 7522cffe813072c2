#include "platform/Registry.h"

#include "platform/App.h"

#include <QSettings>

namespace Registry {

QVariant Get(const QString& key, const QVariant& def) {
    QSettings s(QString::fromLatin1(App::ProductName), QString::fromLatin1(App::ProductName));
    return s.value(QStringLiteral("Settings/") + key, def);
}

void Set(const QString& key, const QVariant& value) {
    QSettings s(QString::fromLatin1(App::ProductName), QString::fromLatin1(App::ProductName));
    s.setValue(QStringLiteral("Settings/") + key, value);
}

} // namespace Registry
