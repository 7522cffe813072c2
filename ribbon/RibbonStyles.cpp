/*
 * One table ties each Styles item to its ini section and its SkinColor name. Using an item finds
 * its row by id, reads the section into a RibbonStyle and applies that to the bar. The bar itself
 * keeps the id of the loaded look as a property, and the name lookup turns a stored setting back
 * into an id.
 */
#include "ribbon/RibbonStyles.h"

#include "core/modINIFile.h"
#include "platform/App.h"
#include "platform/Registry.h"
#include "platform/ribbon/RibbonBar.h"

#include <QFileInfo>

namespace {

struct StyleRow {
    int id;
    const char* skinColor;
    const char* file; // under Styles in the program folder
    const char* section;
};

// Both searches stop at the first match, so ids and names must stay unique. Renaming a skinColor
// makes settings stored under the old name fall back to 20081.
const StyleRow kStyles[] = {
    {20071, "2007Blue", "Office2007.ini", "Office2007Blue"},
    {20072, "2007Silver", "Office2007.ini", "Office2007Silver"},
    {20073, "2007Black", "Office2007.ini", "Office2007Black"},
    {20074, "2007Aqua", "Office2007.ini", "Office2007Aqua"},
    {20081, "2010Blue", "Office2010.ini", "Office2010Blue"},
    {20082, "2010Silver", "Office2010.ini", "Office2010Silver"},
    {20083, "2010Black", "Office2010.ini", "Office2010Black"},
    {20091, "7Scenic", "Windows7.ini", "Windows7Blue"},
};

constexpr int kDefaultStyle = 20081;

// The bar's property that keeps the item of the look it shows.
constexpr const char* kInUse = "ribbonStyleInUse";

} // namespace

bool ReadRibbonStyle(const QString& styleFile, const QString& section, RibbonStyle* look) {
    if (!QFileInfo(styleFile).isFile()) return false;
    return RibbonStyle::Load(
        [&](const QString& key) { return modINIFile::ReadIniValue(styleFile, section, key); }, RibbonStyle(),
        look);
}

bool LoadRibbonStyle(RibbonBar* bar, const QString& styleFile, const QString& section) {
    if (!bar) return false;
    RibbonStyle look;
    if (!ReadRibbonStyle(styleFile, section, &look)) return false;
    bar->applyStyle(look);
    return true;
}

bool ExecuteStyleCommand(RibbonBar* bar, int id) {
    for (const StyleRow& row : kStyles) {
        if (row.id != id) continue;
        // The property changes only after a successful load, so after a failed one StyleInUse
        // still gives the earlier item while SkinColor already names the new choice.
        if (LoadRibbonStyle(bar, App::File(QString("Styles/") + row.file), QLatin1String(row.section)))
            bar->setProperty(kInUse, row.id);
        Registry::Set(QStringLiteral("SkinColor"), QLatin1String(row.skinColor));
        return true;
    }
    return false;
}

int StyleInUse(const RibbonBar* bar) {
    // A bar that never had the property set yields an invalid QVariant, which toInt turns into 0.
    return bar ? bar->property(kInUse).toInt() : 0;
}

int StyleCommandForSkinColor(const QString& skinColor) {
    for (const StyleRow& row : kStyles)
        if (skinColor == QLatin1String(row.skinColor)) return row.id;
    return kDefaultStyle;
}

QString StoredSkinColor() {
    return Registry::Get(QStringLiteral("SkinColor")).toString();
}
