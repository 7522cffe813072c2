/*
 * Serves ribbon pixmaps from two program-wide tables: images cut from strips, kept by id, and
 * files, kept by full path. An image bound from a strip wins over a file with the same id, and
 * Reset() empties both tables.
 */
#include "platform/ribbon/RibbonImages.h"

#include "platform/App.h"

#include <QHash>

namespace {

QHash<QString, QPixmap>& FileCache() {
    static QHash<QString, QPixmap> cache;
    return cache;
}

QHash<int, QPixmap>& Bound() {
    static QHash<int, QPixmap> bound;
    return bound;
}

} // namespace

namespace RibbonImages {

QPixmap Image(int iconId) {
    const auto b = Bound().constFind(iconId);
    if (b != Bound().constEnd()) return *b;
    if (iconId < 0) return QPixmap();
    const QString path = App::File(QString("res/ribbon/%1.png").arg(iconId));
    auto it = FileCache().find(path);
    // A null pixmap is stored too, so a missing file is tried once and not again until Reset().
    if (it == FileCache().end()) it = FileCache().insert(path, QPixmap(path));
    return *it;
}

bool IsLarge(int iconId) {
    return Image(iconId).height() >= 32;
}

bool LoadStrip(const QString& file, const QList<int>& ids) {
    const QPixmap strip(file);
    if (strip.isNull() || ids.isEmpty()) return false;
    // Integer division: 100 pixels for 3 ids give 33 each, and the last pixel column is dropped.
    const int w = strip.width() / int(ids.size());
    if (w <= 0) return false;
    for (int i = 0; i < ids.size(); ++i)
        if (ids[i] >= 0) Bound().insert(ids[i], strip.copy(i * w, 0, w, strip.height()));
    return true;
}

void Reset() {
    FileCache().clear();
    Bound().clear();
}

} // namespace RibbonImages
