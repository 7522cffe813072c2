#include "dialogs/RegisterDialogs.h"

#include "core/DialogRegistry.h"
#include "dialogs/gametypes/frmDialogCoD2Gametype.h"
#include "dialogs/gametypes/frmDialogCoD4Gametype.h"
#include "dialogs/gametypes/frmDialogCoD5Gametype.h"
#include "dialogs/gametypes/frmDialogCoD6Gametype.h"
#include "dialogs/gametypes/frmDialogCoD7Gametype.h"
#include "dialogs/gametypes/frmDialogCoDGametype.h"
#include "dialogs/gametypes/frmDialogCoDUOGametype.h"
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
#include "server/frmMainSub.h"

void RegisterDialogs() {
    // Each dialog works on the server window active as it opens.
    DialogRegistry::RegisterFactory(QStringLiteral("frmDialogGeneral"), [](QWidget* parent) -> QDialog* {
        return new frmDialogGeneral(frmMainSub::Active(), parent);
    });
    DialogRegistry::RegisterFactory(QStringLiteral("frmDialogCoD4"), [](QWidget* parent) -> QDialog* {
        return new frmDialogCoD4(frmMainSub::Active(), parent);
    });
    DialogRegistry::RegisterFactory(QStringLiteral("frmDialogCoD4Gametype"), [](QWidget* parent) -> QDialog* {
        return new frmDialogCoD4Gametype(frmMainSub::Active(), parent);
    });
    DialogRegistry::RegisterFactory(QStringLiteral("frmDialogCoD4Perks"), [](QWidget* parent) -> QDialog* {
        return new frmDialogCoD4Perks(frmMainSub::Active(), parent);
    });
    DialogRegistry::RegisterFactory(QStringLiteral("frmDialogCoD4Maps"), [](QWidget* parent) -> QDialog* {
        return new frmDialogMaps(MapDialogs::CoD4(), frmMainSub::Active(), parent);
    });
    DialogRegistry::RegisterFactory(QStringLiteral("frmDialogCoDGametype"), [](QWidget* parent) -> QDialog* {
        return new frmDialogCoDGametype(frmMainSub::Active(), parent);
    });
    DialogRegistry::RegisterFactory(QStringLiteral("frmDialogCoD2Gametype"), [](QWidget* parent) -> QDialog* {
        return new frmDialogCoD2Gametype(frmMainSub::Active(), parent);
    });
    DialogRegistry::RegisterFactory(QStringLiteral("frmDialogCoDMaps"), [](QWidget* parent) -> QDialog* {
        return new frmDialogMaps(MapDialogs::CoD(), frmMainSub::Active(), parent);
    });
    DialogRegistry::RegisterFactory(QStringLiteral("frmDialogCoD2Maps"), [](QWidget* parent) -> QDialog* {
        return new frmDialogMaps(MapDialogs::CoD2(), frmMainSub::Active(), parent);
    });
    DialogRegistry::RegisterFactory(QStringLiteral("frmDialogCoDUOMaps"), [](QWidget* parent) -> QDialog* {
        return new frmDialogMaps(MapDialogs::CoDUO(), frmMainSub::Active(), parent);
    });
    DialogRegistry::RegisterFactory(QStringLiteral("frmDialogCoD5Maps"), [](QWidget* parent) -> QDialog* {
        return new frmDialogMaps(MapDialogs::CoD5(), frmMainSub::Active(), parent);
    });
    DialogRegistry::RegisterFactory(QStringLiteral("frmDialogCoD6Maps"), [](QWidget* parent) -> QDialog* {
        return new frmDialogMaps(MapDialogs::CoD6(), frmMainSub::Active(), parent);
    });
    DialogRegistry::RegisterFactory(QStringLiteral("frmDialogCoD7Maps"), [](QWidget* parent) -> QDialog* {
        return new frmDialogMaps(MapDialogs::CoD7(), frmMainSub::Active(), parent);
    });
    DialogRegistry::RegisterFactory(QStringLiteral("frmDialogCoD5"), [](QWidget* parent) -> QDialog* {
        return new frmDialogCoD5(frmMainSub::Active(), parent);
    });
    DialogRegistry::RegisterFactory(QStringLiteral("frmDialogCoD6"), [](QWidget* parent) -> QDialog* {
        return new frmDialogCoD6(frmMainSub::Active(), parent);
    });
    DialogRegistry::RegisterFactory(QStringLiteral("frmDialogCoD7"), [](QWidget* parent) -> QDialog* {
        return new frmDialogCoD7(frmMainSub::Active(), parent);
    });
    DialogRegistry::RegisterFactory(
        QStringLiteral("frmDialogCoDUOGametype"),
        [](QWidget* parent) -> QDialog* { return new frmDialogCoDUOGametype(frmMainSub::Active(), parent); });
    DialogRegistry::RegisterFactory(QStringLiteral("frmDialogCoD5Gametype"), [](QWidget* parent) -> QDialog* {
        return new frmDialogCoD5Gametype(frmMainSub::Active(), parent);
    });
    DialogRegistry::RegisterFactory(QStringLiteral("frmDialogCoD7Gametype"), [](QWidget* parent) -> QDialog* {
        return new frmDialogCoD7Gametype(frmMainSub::Active(), parent);
    });
    DialogRegistry::RegisterFactory(QStringLiteral("frmDialogCoD6Gametype"), [](QWidget* parent) -> QDialog* {
        return new frmDialogCoD6Gametype(frmMainSub::Active(), parent);
    });
    DialogRegistry::RegisterFactory(QStringLiteral("frmDialogCoD"), [](QWidget* parent) -> QDialog* {
        return new frmDialogCoD(frmMainSub::Active(), parent);
    });
    DialogRegistry::RegisterFactory(QStringLiteral("frmDialogCoDUO"), [](QWidget* parent) -> QDialog* {
        return new frmDialogCoDUO(frmMainSub::Active(), parent);
    });
    DialogRegistry::RegisterFactory(QStringLiteral("frmDialogCoD2"), [](QWidget* parent) -> QDialog* {
        return new frmDialogCoD2(frmMainSub::Active(), parent);
    });
    // It sends to the window active at each of its steps.
    DialogRegistry::RegisterFactory(QStringLiteral("frmDialogWarCenter"), [](QWidget* parent) -> QDialog* {
        return new frmDialogWarCenter(parent);
    });
    // Needs no server window.
    DialogRegistry::RegisterFactory(QStringLiteral("frmCustomMapImport"), [](QWidget* parent) -> QDialog* {
        return new frmCustomMapImport(parent);
    });
}
