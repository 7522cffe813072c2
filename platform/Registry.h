#pragma once
// The program's per-user settings branch (window state, looks, font sizes):
// section "Settings" of the user's "CoD Vantor" settings.
#include <QString>
#include <QVariant>

namespace Registry {

QVariant Get(const QString& key, const QVariant& def = QVariant());
void Set(const QString& key, const QVariant& value);

} // namespace Registry
