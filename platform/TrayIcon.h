#pragma once
// The notification-area (tray) icon: Qt's system tray icon under a layer of
// our own. The program asks here whether the desktop has a tray at all, and
// tests, which run where there is none, stand in for one: they say that a
// tray exists and receive the balloons that would show on it.
//
// A balloon is one of the desktop's notifications where a notification
// service answers on the session bus (the desktop places it, as it places
// every program's); elsewhere it is the program's own (TrayBalloon), in the
// top right corner of the screen. Neither stands over the main window's
// buttons at the bottom right, where a balloon drawn at a tray icon in that
// corner would.
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>
#include <optional>

class QIcon;
class QMenu;
class TrayBalloon;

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
    // Tests: false keeps the desktop's notification service out, so that
    // the program's own balloon shows (true: asked again).
    static void UseDesktopNotifications(bool use);

    // An icon with its picture and tip, not yet shown; the menu is the
    // icon's context menu (the right button). Made where the desktop has no
    // tray too: it appears when a tray does.
    TrayIcon(const QIcon& icon, const QString& toolTip, QMenu* menu, QObject* parent = nullptr);
    ~TrayIcon() override;

    void Show();
    void Hide();
    bool IsVisible() const;
    QString ToolTip() const;
    // Shows a balloon while the icon is shown and a tray exists; nothing
    // otherwise. A newer balloon takes the place of one still shown.
    void ShowMessage(const Message& message);
    // The program's own balloon once one was shown, else nullptr.
    TrayBalloon* Balloon() const { return balloon_.get(); }

signals:
    // A single click on the icon.
    void clicked();

private:
    // The program's own balloon: where no notification service answers.
    void showOwnBalloon(const Message& message);
    // Sends a balloon to the desktop's notification service.
    void notify(const Message& message);
    QSystemTrayIcon* icon_ = nullptr;
    std::unique_ptr<TrayBalloon> balloon_;
    uint notification_ = 0; // the desktop's id of the last notification, which a newer one replaces
    // A notification on its way to the service; the newest balloon that came
    // meanwhile waits for its id, so that it takes its place.
    bool notifying_ = false;
    std::optional<Message> next_;
};
