#include "dialogs/RegisterDialogs.h"

#include "core/DialogRegistry.h"
#include "dialogs/gametypes/frmDialogCoD2Gametype.h"
#include "dialogs/gametypes/frmDialogCoD4Gametype.h"
#include "dialogs/gametypes/frmDialogCoD5Gametype.h"
#include "dialogs/gametypes/frmDialogCoD6Gametype.h"
#include "dialogs/gametypes/frmDialogCoD7Gametype.h"
#include "dialogs/gametypes/frmDialogCoDGametype.h"
#include "dialogs/gametypes/frmDialogCoDUOGametype.h"
#include "dialogs/maps/MapCommands.h"
#include "dialogs/maps/frmCustomMapImport.h"
#include "dialogs/maps/frmDialogMaps.h"
#include "dialogs/settings/frmDialogCoD.h"
#include "dialogs/settings/frmDialogCoD2.h"
#include "dialogs/settings/frmDialogCoD4.h"
#include "dialogs/settings/frmDialogCoD4Perks.h"
#include "dialogs/settings/frmDialogCoD5.h"
#include "dialogs/settings/frmDialogCoD6.h"
#include "dialogs/settings/frmDialogCoD7.h"
#include "dialogs/settings/frmDialogCoDUO.h"
#include "dialogs/settings/frmDialogGeneral.h"
#include "dialogs/settings/frmDialogWarCenter.h"
#include "server/ServerWindows.h"

#include <QVariant>
#include <QWidget>

namespace {

// The property that names the server window a dialog works on.
constexpr char kWindowProperty[] = "serverWindow";

// The dialog remembers the window it works on, for whoever brings it to
// the front (WindowOfDialog).
QDialog* BoundTo(const ServerWindow& window, QDialog* dialog) {
    dialog->setProperty(kWindowProperty, QVariant::fromValue(window));
    return dialog;
}

// A dialog that works on the server window active as it opens (an empty
// handle without one).
template <typename Dialog> QDialog* OnActiveWindow(QWidget* parent) {
    const ServerWindow window = ServerWindows::Active();
    return BoundTo(window, new Dialog(window, parent));
}

// A game's map dialog, on the server window active as it opens.
template <const MapDialogs::Parameters& (*game)()> QDialog* MapsOf(QWidget* parent) {
    const ServerWindow window = ServerWindows::Active();
    return BoundTo(window, new frmDialogMaps(game(), window, parent));
}

// A dialog that needs no server window, or finds its own.
template <typename Dialog> QDialog* OfItsOwn(QWidget* parent) {
    return new Dialog(parent);
}

struct Entry {
    const char* name;
    QDialog* (*make)(QWidget* parent);
    // A map dialog: its parameter block, which the War Center reads too.
    const MapDialogs::Parameters& (*maps)() = nullptr;
};

constexpr Entry kDialogs[] = {
    {"frmDialogGeneral", OnActiveWindow<frmDialogGeneral>},
    {"frmDialogCoD4", OnActiveWindow<frmDialogCoD4>},
    {"frmDialogCoD4Gametype", OnActiveWindow<frmDialogCoD4Gametype>},
    {"frmDialogCoD4Perks", OnActiveWindow<frmDialogCoD4Perks>},
    {"frmDialogCoD4Maps", MapsOf<MapDialogs::CoD4>, MapDialogs::CoD4},
    {"frmDialogCoDGametype", OnActiveWindow<frmDialogCoDGametype>},
    {"frmDialogCoD2Gametype", OnActiveWindow<frmDialogCoD2Gametype>},
    {"frmDialogCoDMaps", MapsOf<MapDialogs::CoD>, MapDialogs::CoD},
    {"frmDialogCoD2Maps", MapsOf<MapDialogs::CoD2>, MapDialogs::CoD2},
    {"frmDialogCoDUOMaps", MapsOf<MapDialogs::CoDUO>, MapDialogs::CoDUO},
    {"frmDialogCoD5Maps", MapsOf<MapDialogs::CoD5>, MapDialogs::CoD5},
    {"frmDialogCoD6Maps", MapsOf<MapDialogs::CoD6>, MapDialogs::CoD6},
    {"frmDialogCoD7Maps", MapsOf<MapDialogs::CoD7>, MapDialogs::CoD7},
    {"frmDialogCoD5", OnActiveWindow<frmDialogCoD5>},
    {"frmDialogCoD6", OnActiveWindow<frmDialogCoD6>},
    {"frmDialogCoD7", OnActiveWindow<frmDialogCoD7>},
    {"frmDialogCoDUOGametype", OnActiveWindow<frmDialogCoDUOGametype>},
    {"frmDialogCoD5Gametype", OnActiveWindow<frmDialogCoD5Gametype>},
    {"frmDialogCoD7Gametype", OnActiveWindow<frmDialogCoD7Gametype>},
    {"frmDialogCoD6Gametype", OnActiveWindow<frmDialogCoD6Gametype>},
    {"frmDialogCoD", OnActiveWindow<frmDialogCoD>},
    {"frmDialogCoDUO", OnActiveWindow<frmDialogCoDUO>},
    {"frmDialogCoD2", OnActiveWindow<frmDialogCoD2>},
    // It takes the window active as it opens by itself.
    {"frmDialogWarCenter", OfItsOwn<frmDialogWarCenter>},
    {"frmCustomMapImport", OfItsOwn<frmCustomMapImport>},
};

} // namespace

void RegisterDialogs() {
    for (const Entry& dialog : kDialogs) {
        DialogRegistry::RegisterFactory(QLatin1String(dialog.name), dialog.make);
        if (dialog.maps) MapDialogs::RegisterMapDialog(dialog.maps());
    }
}

ServerWindow WindowOfDialog(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant window = w->property(kWindowProperty);
        if (window.metaType() == QMetaType::fromType<ServerWindow>()) return window.value<ServerWindow>();
    }
    return {};
}
