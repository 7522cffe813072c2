#pragma once
// The notification-area (tray) icon: Qt's system tray icon under a layer of
// our own. The program asks here whether the desktop has a tray at all, and
// tests, which run where there is none, stand in for one: they say that a
// tray exists and receive the balloons that would show on it.
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

#include <functional>
#include <optional>

class QIcon;
class QMenu;

class TrayIcon : public QObject {
    Q_OBJECT
public:
    // Whether the desktop offers a tray now (or what a test said).
    static bool Available();
    // Tests: true or false pretends; std::nullopt asks the desktop again.
    static void SetAvailableForTests(std::optional<bool> available);

    // A balloon as the tray shows it.
    struct Message {
        QString title;
        QString text; // lines end in LF
        QSystemTrayIcon::MessageIcon icon = QSystemTrayIcon::NoIcon;
        int timeoutMs = 0;
    };
    // Tests: the balloons go here instead of to the desktop (an empty
    // function restores the desktop).
    using MessageRecorder = std::function<void(const Message&)>;
    static void SetMessageRecorder(MessageRecorder recorder);

    // An icon with its picture and tip, not yet shown; the menu is the
    // icon's context menu (the right button). Made where the desktop has no
    // tray too: it appears when a tray does.
    TrayIcon(const QIcon& icon, const QString& toolTip, QMenu* menu, QObject* parent = nullptr);

    void Show();
    void Hide();
    bool IsVisible() const;
    QString ToolTip() const;
    // Shows a balloon on the icon while it is shown and a tray exists;
    // nothing otherwise.
    void ShowMessage(const Message& message);

signals:
    // A single click on the icon.
    void clicked();

private:
    QSystemTrayIcon* icon_ = nullptr;
};
