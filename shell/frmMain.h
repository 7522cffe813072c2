#pragma once
#include <QList>
#include <QMainWindow>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class frmMainSub;

// The main window: a frame whose MDI area holds one server window per
// opened profile.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    static frmMain* instance();

    // The current server window, or nullptr when none is open: callers then
    // do nothing.
    static frmMainSub* ActiveForm();

    // Puts a server window into the MDI area and shows it.
    QMdiSubWindow* AddServerWindow(frmMainSub* window);
    QList<frmMainSub*> ServerWindows() const;

    // Status-bar panes by index: 0 connection, 1 info, 2 shortcut keys, 3 ping.
    void SetPaneText(int index, const QString& text);
    QString PaneText(int index) const;

    QMdiArea* mdiArea() const { return mdi_; }

private:
    QMdiArea* mdi_ = nullptr;
    QList<QLabel*> panes_;
};
