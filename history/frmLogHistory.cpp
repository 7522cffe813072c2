#include "history/frmLogHistory.h"

frmLogHistory::frmLogHistory(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Log History"));
    resize(640, 420);
}
