#pragma once
// Builds the main window's ribbon once at start-up: captions, the ribbon bar
// as the window's menu widget, the backstage with its pages, the "File"
// system button, the seven tabs with their groups, the Tools popup and the
// quick-access bar. Nothing here waits on the network: the sponsor list,
// read from the web, may come later.
#include <QHash>
#include <QString>

#include <array>
#include <functional>

class QMainWindow;
class QWidget;
class RibbonBar;

// Loads the widget of one backstage page (its load step runs here, during
// start-up). A loader must not wait on the network: a page that checks
// something online starts the check and returns. A loader that throws or
// returns null leaves its own page out, nothing else.
using BackstagePageLoader = std::function<QWidget*()>;

struct RibbonSetup {
    // By page id (10000 Profiles, 10001 Limited Profiles, 10002 Update,
    // 10003 Help). A page without a loader gets an empty page widget.
    QHash<int, BackstagePageLoader> backstagePages;
    // The sponsor list of this start: whether it gave a list, and its five
    // names (empty where it gave none). With a list the Home tab ends with a
    // Sponsors group. The names are shown as plain text.
    bool sponsorList = false;
    std::array<QString, 5> sponsorNames;
};

// The backstage page and command ids.
namespace BackstageIds {
inline constexpr int Profiles = 10000;
inline constexpr int ProfilesLimited = 10001;
inline constexpr int Update = 10002;
inline constexpr int Help = 10003;
inline constexpr int Exit = 1005;
} // namespace BackstageIds

// Creates the ribbon on host (host's menu widget) with the backstage over
// host's central area, and returns it.
RibbonBar* CreateRibbonBar(QMainWindow* host, const RibbonSetup& setup = RibbonSetup());

// The Home tab's Sponsors group for a sponsor list that came after the
// ribbon was built; nothing when the group is there already.
void AddSponsorGroup(RibbonBar* bar, const std::array<QString, 5>& names);

// The backstage of a ribbon bar: pages Profiles, Limited Profiles, Update and
// Help (each loaded in that order, right before it is added; Profiles is the
// default) and the command Exit.
void CreateBackstageView(RibbonBar* bar, QMainWindow* host, const RibbonSetup& setup);
