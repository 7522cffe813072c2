/*
 * Turns the raw text of a directory listing into the names worth offering for execution. Entries
 * splits the text into lines and passes those after the first two through two filters:
 * PlainFileName judges the form of the name, and the stock table then removes names known in
 * advance. The form test ignores case in the extension, while the stock test compares the whole
 * line with case. Nothing is kept between calls except the set of stock names, which is built once
 * and then only read.
 */
#include "server/messaging/ConfigListing.h"

#include "server/connection/rcon/RconProtocol.h"

#include <QSet>

namespace ConfigListing {

namespace {

// The files every install of the games ships; running one of them from the
// ribbon is never what an admin means.
const char* const kStockNames[] = {"_sp.cfg",
                                   "ac130.cfg",
                                   "atvi_scr.cfg",
                                   "autoexec_dev.cfg",
                                   "autoexec_dev_mp.cfg",
                                   "avatar.cfg",
                                   "avatar_createfx.cfg",
                                   "avatar_dev.cfg",
                                   "avatar_mp.cfg",
                                   "buttons_default_alt.cfg",
                                   "buttons_experimental_alt.cfg",
                                   "buttons_lefty_alt.cfg",
                                   "cam.cfg",
                                   "cobra_controls1.cfg",
                                   "cobra_controls2.cfg",
                                   "configure.cfg",
                                   "configure_mp.cfg",
                                   "coop_arcademode.cfg",
                                   "coversys.cfg",
                                   "createcam.cfg",
                                   "createfx.cfg",
                                   "createpaths.cfg",
                                   "default.cfg",
                                   "default_480p.cfg",
                                   "default_720p.cfg",
                                   "default_controls.cfg",
                                   "default_filter.cfg",
                                   "default_mp.cfg",
                                   "default_mp_controls.cfg",
                                   "default_mp_gamesettings.cfg",
                                   "default_splitscreen.cfg",
                                   "default_statversion.cfg",
                                   "default_systemlink.cfg",
                                   "default_xboxlive.cfg",
                                   "demo.cfg",
                                   "depth.cfg",
                                   "depth_off.cfg",
                                   "dev",
                                   "developer.cfg",
                                   "developer_mp.cfg",
                                   "devgui_aimassist.cfg",
                                   "devgui_flamethrower.cfg",
                                   "devgui_fx.cfg",
                                   "devgui_main.cfg",
                                   "devgui_map",
                                   "devgui_map.cfg",
                                   "devgui_maps_mp.cfg",
                                   "devgui_maps_sp.cfg",
                                   "devgui_modelpreviewer.cfg",
                                   "devgui_renderer.cfg",
                                   "devgui_scriptart.cfg",
                                   "devgui_visibility.cfg",
                                   "devgui_wii.cfg",
                                   "devgui_xenon.cfg",
                                   "dvar_defaults.cfg",
                                   "enable_art.cfg",
                                   "filesyscheck.cfg",
                                   "hardcore_disable.cfg",
                                   "hardcore_settings.cfg",
                                   "ja",
                                   "language.cfg",
                                   "minimap.cfg",
                                   "oldschool_disable.cfg",
                                   "oldschool_settings.cfg",
                                   "openautomate.cfg",
                                   "options_graphics.cfg",
                                   "options_graphics_set.cfg",
                                   "ps3.cfg",
                                   "ragdoll.cfg",
                                   "replay.cfg",
                                   "safemode.cfg",
                                   "safemode_mp.cfg",
                                   "safemode_mp_server.cfg",
                                   "screenshot.cfg",
                                   "screenshot_gun.cfg",
                                   "screenshot_off.cfg",
                                   "scripter.cfg",
                                   "server_avatar.cfg",
                                   "server_bas.cfg",
                                   "server_bel.cfg",
                                   "server_ctf.cfg",
                                   "server_dm.cfg",
                                   "server_dom.cfg",
                                   "server_hq.cfg",
                                   "server_map.cfg",
                                   "server_re.cfg",
                                   "server_sab.cfg",
                                   "server_sd.cfg",
                                   "server_tdm.cfg",
                                   "server_war.cfg",
                                   "slowmo.cfg",
                                   "test.cfg",
                                   "thumbstick_default.cfg",
                                   "thumbstick_legacy.cfg",
                                   "thumbstick_legacysouthpaw.cfg",
                                   "thumbstick_southpaw.cfg",
                                   "ui_maps_mp.cfg",
                                   "uoconfig_mp.cfg",
                                   "viewsensitivity_high.cfg",
                                   "viewsensitivity_low.cfg",
                                   "viewsensitivity_med.cfg",
                                   "viewsensitivity_ultra.cfg"};

// The array is turned into a hash set on the first call, so that a long listing costs one lookup
// per line and not a scan of the table. Initialisation of a function's static is thread-safe in
// C++, and the reference returned stays good until the program's statics are destroyed. A name
// added to the array needs no other change here.
const QSet<QString>& StockNames() {
    static const QSet<QString> names = [] {
        QSet<QString> set;
        for (const char* name : kStockNames)
            set.insert(QLatin1String(name));
        return set;
    }();
    return names;
}

} // namespace

// Tests the ending first, then looks for one forbidden character; the first one found decides.
// "server.cfg" and "SERVER.CFG" pass, "maps/a.cfg" fails at the slash, "my file.cfg" at the blank,
// and "a.cfg;quit" already at the ending. An empty name fails there too. A caller that puts the
// name into a command relies on all these exclusions together, so loosening one of them changes
// what a single listed line can make the server run.
bool PlainFileName(const QString& name) {
    if (!name.endsWith(QLatin1String(".cfg"), Qt::CaseInsensitive)) return false;
    // isSpace covers tabs, line breaks and Unicode blanks as well as the ordinary space; the
    // category test adds the control characters that are not blanks.
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c == u';' || c == u'"' || c.isSpace() ||
            c.category() == QChar::Other_Control)
            return false;
    return true;
}

// The result keeps the order of the reply, and a name printed twice appears twice. Take a listing
// whose lines are two headings, "server_ctf.cfg", "my.cfg", "notes.txt" and "Default.cfg": the
// headings are skipped by index, "server_ctf.cfg" is a stock name and "notes.txt" has the wrong
// ending, so the entries are "my.cfg" and "Default.cfg". The last one stays because the table
// holds only the lower-case "default.cfg".
QStringList Entries(const QString& listing) {
    const QList<QStringView> lines = Rcon::AllLines(listing);
    QStringList entries;
    // Starting at index 2 drops the first two lines whatever they hold, even if one reads like a
    // file name. A reply of fewer than three lines never enters the loop and gives an empty list.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        // The line is a view into the listing's text; the copy gives the entry its own storage, so
        // the returned list does not depend on how long the listing lives.
        const QString line = lines.at(i).toString();
        if (PlainFileName(line) && !StockNames().contains(line)) entries << line;
    }
    return entries;
}

} // namespace ConfigListing
