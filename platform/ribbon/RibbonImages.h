#pragma once
// The ribbon's images, by icon id: res/ribbon/<id>.png in the program
// folder (16 pixels, or 32 for a large button). A missing image gives a null
// pixmap and the control shows its text only. Images can also be cut from a
// strip and bound to ids.
#include <QList>
#include <QPixmap>

namespace RibbonImages {

QPixmap Image(int iconId);
bool IsLarge(int iconId);

// Cuts the strip file into ids.size() images of equal width and binds each to
// the id at the same place (ids below 0 are left unbound). False when the
// file cannot be read.
bool LoadStrip(const QString& file, const QList<int>& ids);

// Forgets what was loaded (the program folder changed).
void Reset();

} // namespace RibbonImages
