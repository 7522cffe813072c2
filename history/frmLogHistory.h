#pragma once
// The "Log History" window: one modeless window over the logs of the active
// server window's profile. Its lists and filters come with the log history
// itself; until then it opens empty.
#include <QDialog>

class frmLogHistory : public QDialog {
    Q_OBJECT
public:
    explicit frmLogHistory(QWidget* parent = nullptr);
};
