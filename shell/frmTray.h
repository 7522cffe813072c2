#pragma once
// The tray menu's entries whose enabled state the server windows set. The
// last window that set them wins.
#include <QObject>
#include <QString>

class QAction;
class QMenu;

class frmTray : public QObject {
    Q_OBJECT
public:
    explicit frmTray(QObject* parent = nullptr);
    ~frmTray() override;

    QMenu* menu() const { return menu_; }
    // An entry by name ("mnuTrayCoD4", "mnuTrayPunkbuster", ...), or nullptr.
    QAction* Entry(const QString& name) const;
    void SetEnabled(const QString& name, bool enabled);

private:
    QMenu* menu_ = nullptr;
};
