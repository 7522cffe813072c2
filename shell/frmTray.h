#pragma once
// The tray menu mnuTrayMain: the per-game dialogs, PunkBuster and War
// Center, the map commands and the advertisement line on the active server
// window, the window toggle and Exit. It pops up from the tray icon; the
// server windows set the enabled states of the game entries, the map
// commands, War Center and PunkBuster, and the menu itself never changes
// them.
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QWidget;
class frmMainSub;

class frmTray : public QObject {
    Q_OBJECT
public:
    // Builds the whole menu, captions from the language file's section
    // "frmTray"; the dialogs it opens belong to owner.
    explicit frmTray(QWidget* owner);
    ~frmTray() override;

    QMenu* menu() const { return mnuTrayMain; }
    // An entry by name ("mnuTrayExit", a game's sub-menu by its trayEntry, ...),
    // or nullptr.
    QAction* Entry(const QString& name) const;
    void SetEnabled(const QString& name, bool enabled);
    // The entries that follow a server window as that window has them
    // (nullptr: none is open). The menu shows the window in front each time
    // it opens.
    void ShowWindow(const frmMainSub* window);
    // Whether the entry acts for that window: an entry of a game's sub-menu
    // only while that game's sub-menu is open for the window, the others
    // always.
    bool OpenFor(const frmMainSub* window, const QString& name) const;

    // Exit: closes the tool windows that may be open, then asks.
    void mnuTrayExit_Click();

    // The advertisement that "Promote this tool!" says on the server; it
    // names the web host only when one is set.
    static QString PromoteLine();

signals:
    // The window toggle: the main window goes to the tray or comes back.
    void toggleWindowClicked();
    // Exit, once the tool windows are closed: the main window asks.
    void exitClicked();

private:
    // The window in front, or nullptr.
    static frmMainSub* activeWindow();

    QWidget* owner_;
    QMenu* mnuTrayMain = nullptr;
};
