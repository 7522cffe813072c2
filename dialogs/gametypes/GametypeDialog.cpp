#include "dialogs/gametypes/GametypeDialog.h"

#include <QTabWidget>

GametypeDialog::GametypeDialog(const ServerVariables::Descriptor& descriptor, const ServerWindow& window,
                               QWidget* parent)
    : ServerVariableDialog(descriptor, window, parent) {
    setMinimumWidth(420);
    // Every gametype's tab in sight: the window is as wide as its tab row.
    tc1->setUsesScrollButtons(false);
    // The longest page keeps its rows when the line below the tabs grows;
    // the window grows instead.
    tc1->setMinimumHeight(tc1->sizeHint().height());
    Form_Load();
}
