/*
 * Edits the custom map names of one profile: the list widget is the working copy, the file the
 * stored one. Load() fills the widget, and the constructor does not call it, so it has to run
 * before the first edit or that edit's save would write a list without the stored names. Each
 * click handler changes the widget, saves it whole and then signals the change.
 */
#include "dialogs/maps/CustomMapsPage.h"

#include "core/modFormControls.h"
#include "core/modSaveLoadText.h"
#include "dialogs/maps/MapCommands.h"
#include "dialogs/maps/MapDialogControls.h"
#include "dialogs/maps/MapDialogParameters.h"
#include "server/WindowContext.h"
#include "server/connection/replies/ServerStatus.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace MapDialogs {

using namespace Controls;
using modFormControls::Named;

CustomMapsPage::CustomMapsPage(const Parameters& parameters, const ServerWindow& window) : window_(window) {
    setObjectName(QStringLiteral("tcpCustomMaps"));
    auto* h = new QHBoxLayout(this);
    lstManageCustomMaps = NewList("lstManageCustomMaps");
    h->addWidget(lstManageCustomMaps, 1);
    auto* side = new QGridLayout;
    side->addWidget(NewLabel("lblAddCustomMap", parameters.addCustomMapCaption), 0, 0, 1, 2);
    txtAddCustomMap = Named(new QLineEdit, "txtAddCustomMap");
    cmdAddCustomMap = NewButton("cmdAddCustomMap", "Add");
    cmdDelCustomMap = NewButton("cmdDelCustomMap", "Remove");
    side->addWidget(txtAddCustomMap, 1, 0);
    side->addWidget(cmdAddCustomMap, 1, 1);
    side->addWidget(cmdDelCustomMap, 2, 1);
    lblManageCustomMapExplain = NewLabel("lblManageCustomMapExplain",
                                         "Manage your own custom maps here. All the added custom maps will "
                                         "appear in the Retrieve Maps and Map Rotation map-list.");
    lblManageCustomMapExplain->setWordWrap(true);
    side->addWidget(lblManageCustomMapExplain, 3, 0, 1, 2);
    // The empty row 4 takes the spare height, so the controls in rows 0 to 3 stay together at the
    // top.
    side->setRowStretch(4, 1);
    h->addLayout(side, 1);
    connect(cmdAddCustomMap, &QPushButton::clicked, this, &CustomMapsPage::cmdAddCustomMap_Click);
    connect(cmdDelCustomMap, &QPushButton::clicked, this, &CustomMapsPage::cmdDelCustomMap_Click);
}

QString CustomMapsPage::file() const {
    // Looked up on each call, so the path follows the window's present context. Without a context
    // the empty path still goes to the load and save helpers.
    const WindowContext* context = window_.Context();
    return context ? CustomMapsFile(context->ProfileFolder()) : QString();
}

void CustomMapsPage::Load() {
    modSaveLoadText::LoadList(file(), lstManageCustomMaps);
    SortByName(lstManageCustomMaps);
}

QStringList CustomMapsPage::SavedMaps() const {
    return modSaveLoadText::LoadList(file());
}

void CustomMapsPage::save() {
    // A failed save is only reported: the widget keeps the change, so it differs from the file
    // until a later save succeeds.
    if (!modSaveLoadText::SaveList(file(), lstManageCustomMaps)) Error(CustomMapsNotSavedText());
}

void CustomMapsPage::cmdAddCustomMap_Click() {
    const QString map = txtAddCustomMap->text();
    if (map.isEmpty()) {
        Error(NoCustomMapText(), QStringLiteral("Error"));
        return;
    }
    // The name goes out in "map <name>" later: a blank or a ";" would break
    // or add a command there.
    if (!ServerStatus::IsPlainMapName(map)) {
        Error(InvalidMapText(map));
        return;
    }
    lstManageCustomMaps->addItem(map);
    SortByName(lstManageCustomMaps);
    // Saved before the signal, because SavedMaps() reads the file and not the widget: a listener
    // told earlier would get the old names.
    save();
    emit mapsChanged();
}

void CustomMapsPage::cmdDelCustomMap_Click() {
    const QList<QListWidgetItem*> selected = lstManageCustomMaps->selectedItems();
    // takeItem() gives the item up to the caller, hence the delete. With nothing selected the list
    // stays as it is, but is still saved and signalled.
    if (!selected.isEmpty()) delete lstManageCustomMaps->takeItem(lstManageCustomMaps->row(selected.first()));
    save();
    emit mapsChanged();
}

} // namespace MapDialogs
