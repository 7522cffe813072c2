#pragma once
// The eight looks of the Tools popup's Styles items (ids 20071 to 20091) and
// the per-user setting SkinColor that carries the chosen one to the next start.
#include <QString>

class RibbonBar;
struct RibbonStyle;

// Reads section of the style file as a look; false for a missing file or a
// section with no colour.
bool ReadRibbonStyle(const QString& styleFile, const QString& section, RibbonStyle* look);

// Loads section of the style file into the bar's colours. A missing file or
// section leaves the current look (false).
bool LoadRibbonStyle(RibbonBar* bar, const QString& styleFile, const QString& section);

// The action of a Styles item: loads its look from Styles/<family>.ini of the
// program folder and stores its name as SkinColor (also when the look could
// not be loaded). False for an id that is no Styles item.
bool ExecuteStyleCommand(RibbonBar* bar, int id);

// The Styles item whose look the bar shows: the last one loaded; 0 while the
// bar shows no loaded look.
int StyleInUse(const RibbonBar* bar);

// The Styles item that a stored SkinColor names (exact comparison); any other
// value, none included, gives 20081 (2010 Blue).
int StyleCommandForSkinColor(const QString& skinColor);

// The stored SkinColor (empty when none).
QString StoredSkinColor();
