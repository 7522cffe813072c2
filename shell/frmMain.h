#pragma once
#include <QMainWindow>

class QMdiArea;
class frmMainSub;

// The main window: a frame whose MDI area holds one server window per
// opened profile.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    static frmMain* instance();

    QMdiArea* mdiArea() const { return mdi_; }

private:
    QMdiArea* mdi_ = nullptr;
};
