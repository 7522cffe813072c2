#pragma once
// A page of a game's own in the map dialog, made by the factory of the
// game's parameter block. The dialog calls these at the points of its load
// and whenever its enable state changes; the page reaches the server only
// through the dialog.
#include <QStringList>
#include <QWidget>

class QLabel;

namespace MapDialogs {

struct StateListing;

class MapDialogPage : public QWidget {
public:
    using QWidget::QWidget;

    // A second current-map label, written together with the "Maps" page's;
    // nullptr: none.
    virtual QLabel* MapInfoLabel() const { return nullptr; }
    // The load's start, before the server is asked.
    virtual void Prepare() {}
    // What the server's state listing told at opening (connected windows).
    virtual void ShowState(const StateListing& state) { Q_UNUSED(state) }
    // The load fills the page's combos ...
    virtual void FillCombos() {}
    // ... and its map lists, from the dialog's map names in list order.
    virtual void FillMapLists(const QStringList& maps) { Q_UNUSED(maps) }
    // The page's buttons follow the dialog: off while an action runs.
    virtual void ApplyEnables(bool idle) { Q_UNUSED(idle) }
};

} // namespace MapDialogs
