#pragma once
// The program's per-user settings branch (window state, looks, font sizes):
// section "Settings" of the user's "CoD Vantor" settings; with CODVANTOR_HOME
// set, the file registry/CoD Vantor/CoD Vantor.conf inside that folder.
#include <QString>
#include <QVariant>

namespace Registry {

QVariant Get(const QString& key, const QVariant& def = QVariant());
void Set(const QString& key, const QVariant& value);

} // namespace Registry
