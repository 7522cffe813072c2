#include "platform/Registry.h"

#include "platform/App.h"

#include <QSettings>

#include <memory>

namespace Registry {

namespace {

// A program folder of its own (CODVANTOR_HOME) keeps its per-user settings
// inside it, so that a test or second installation never mixes its window
// state and looks with the user's own.
std::unique_ptr<QSettings> store() {
    const QString product = QString::fromLatin1(App::ProductName);
    if (!qEnvironmentVariableIsEmpty("CODVANTOR_HOME"))
        return std::make_unique<QSettings>(App::File(QStringLiteral("registry/%1/%1.conf").arg(product)),
                                           QSettings::IniFormat);
    return std::make_unique<QSettings>(product, product);
}

} // namespace

QVariant Get(const QString& key, const QVariant& def) {
    return store()->value(QStringLiteral("Settings/") + key, def);
}

void Set(const QString& key, const QVariant& value) {
    store()->setValue(QStringLiteral("Settings/") + key, value);
}

} // namespace Registry
