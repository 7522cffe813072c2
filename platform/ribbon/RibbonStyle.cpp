/*
 * Reads the ribbon's colours by key and writes them into two Qt style sheets. Load() runs over one
 * key table and lays the colours it finds over a base look; the style sheet methods put the
 * colours into numbered places of a fixed text. The selectors depend on object names given where
 * the widgets are built, such as ribbonGroup or ribbonSeparator. A name changed on one side alone
 * makes its rules stop matching without any error.
 */
#include "platform/ribbon/RibbonStyle.h"

namespace {

// The pointer to member lets one loop in Load() set whichever field belongs to a key.
struct ColourKey {
    const char* key;
    QColor RibbonStyle::*member;
};

// A field without a row here cannot be read from a style and keeps the colour of the base.
const ColourKey kKeys[] = {
    {"Frame", &RibbonStyle::frame},
    {"TabText", &RibbonStyle::tabText},
    {"Text", &RibbonStyle::text},
    {"TabSelected", &RibbonStyle::tabSelected},
    {"Groups", &RibbonStyle::groups},
    {"GroupBorder", &RibbonStyle::groupBorder},
    {"GroupCaption", &RibbonStyle::groupCaption},
    {"Highlight", &RibbonStyle::highlight},
    {"SystemButton", &RibbonStyle::systemButton},
    {"SystemButtonText", &RibbonStyle::systemButtonText},
    {"BackstageList", &RibbonStyle::backstageList},
    {"BackstagePane", &RibbonStyle::backstagePane},
    {"BackstageSelected", &RibbonStyle::backstageSelected},
};

QString css(const QColor& c) {
    // Writes #rrggbb, so any transparency in a colour is lost.
    return c.name(QColor::HexRgb);
}

} // namespace

// Works on a copy and assigns *out only on success. A false return leaves *out as it was, and out
// may point to the base itself.
bool RibbonStyle::Load(const std::function<QString(const QString& key)>& value, const RibbonStyle& base,
                       RibbonStyle* out) {
    RibbonStyle look = base;
    bool any = false;
    for (const ColourKey& k : kKeys) {
        const QColor c(value(QLatin1String(k.key)));
        // Text that QColor cannot parse counts as a missing key. One valid colour among the keys
        // is enough for the look to count.
        if (!c.isValid()) continue;
        look.*(k.member) = c;
        any = true;
    }
    if (!any) return false;
    *out = look;
    return true;
}

// The more specific selector wins: quick-access buttons keep %12 although the general QToolButton
// rule comes later with %2. Between equally specific rules the later one wins, so a button both
// hovered and pressed gets the pressed background. Keep that order.
QString RibbonStyle::barStyleSheet() const {
    // The first arg() call fills the nine lowest numbers, the second the remaining %10 to %12.
    // Places are matched by rank, so if %4 vanished from the text, the group background would land
    // in %5 and later colours would shift too. %8 is the highlight darkened: darker(115) divides
    // the brightness by 1.15, taking the default 252 to about 219.
    return QString(R"(
RibbonBar, #ribbonQuickAccess, #ribbonTabRow { background: %1; color: %2; }
#ribbonQuickAccess QToolButton { color: %12; }
QTabBar#ribbonTabs { background: transparent; }
QTabBar#ribbonTabs::tab { background: transparent; color: %12; padding: 4px 14px 5px 14px;
    border: 1px solid transparent; border-bottom: none; margin-top: 3px;
    border-top-left-radius: 3px; border-top-right-radius: 3px; }
QTabBar#ribbonTabs::tab:selected { background: %3; border-color: %5; color: %2; }
QTabBar#ribbonTabs::tab:hover:!selected { background: %7; }
QStackedWidget#ribbonPages { background: %3; border-top: 1px solid %5; border-bottom: 1px solid %5; }
QFrame#ribbonGroup { background: %4; border: 1px solid %5; border-radius: 3px; }
QToolButton#ribbonCollapsedGroup { background: %4; border: 1px solid %5; border-radius: 3px; padding: 2px 6px; }
QToolButton#ribbonCollapsedGroup:hover { background: %7; border-color: %8; }
QFrame#ribbonGroupDropDown { background: %3; border: 1px solid %5; }
QFrame#ribbonSeparator { background: %5; border: none; }
QLabel#ribbonGroupCaption { color: %6; background: transparent; border: none; }
QLabel { color: %2; background: transparent; }
QCheckBox { color: %2; }
QToolButton { color: %2; background: transparent; border: 1px solid transparent; border-radius: 2px; padding: 1px 3px; }
QToolButton:hover { background: %7; border-color: %8; }
QToolButton:pressed, QToolButton:checked { background: %8; }
QToolButton:disabled { color: #8d8d8d; }
QToolButton[popupMode="1"] { padding-right: 14px; }
QToolButton[popupMode="2"] { padding-right: 12px; }
QToolButton::menu-button { border: 1px solid transparent; width: 12px; }
QToolButton::menu-button:hover { border-left-color: %8; }
QToolButton#ribbonGroupOption { padding: 0px; border: none; }
QToolButton#ribbonSystemButton { background: %9; color: %10; border: none; border-radius: 0px;
    padding: 4px 18px 5px 18px; font-weight: bold; }
QToolButton#ribbonSystemButton:hover, QToolButton#ribbonSystemButton:checked { background: %11; }
)")
        .arg(css(frame), css(text), css(tabSelected), css(groups), css(groupBorder), css(groupCaption),
             css(highlight), css(highlight.darker(115)), css(systemButton))
        .arg(css(systemButtonText), css(systemButton.lighter(120)), css(tabText));
}

// The checked rule stands after the hover rule, so the selected item keeps its own background
// under the mouse.
QString RibbonStyle::backstageStyleSheet() const {
    return QString(R"(
RibbonBackstage { background: %1; }
QWidget#backstagePane { background: %1; }
QWidget#backstageList { background: %2; border-right: 1px solid %3; }
QWidget#backstageList QPushButton { text-align: left; border: none; padding: 9px 24px 9px 18px;
    color: %4; background: transparent; }
QWidget#backstageList QPushButton:hover { background: %5; }
QWidget#backstageList QPushButton:checked { background: %6; font-weight: bold; }
)")
        .arg(css(backstagePane), css(backstageList), css(groupBorder), css(text), css(highlight),
             css(backstageSelected));
}
