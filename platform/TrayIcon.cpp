/*
 * Shows the tray icon and brings messages to the user by one of three ways: the recorder if set,
 * else the desktop's notification service over D-Bus, else the program's own TrayBalloon. The
 * D-Bus call does not block, and one runs at a time: notifying_ marks it, next_ holds the newest
 * message that came meanwhile, and the finished handler sends that one on. notification_ carries
 * the id from a reply into the next call, so the service can replace the earlier note.
 */
#include "platform/TrayIcon.h"

#include "platform/App.h"
#include "platform/TrayBalloon.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QIcon>
#include <QMenu>
#include <QPointer>

#include <utility>

namespace {

// The desktop's notification service, which the Linux desktops share.
const QString kNotifications = QStringLiteral("org.freedesktop.Notifications");
const QString kNotificationsPath = QStringLiteral("/org/freedesktop/Notifications");

// A function static is set up on first use, so this switch can be set at any point of the start.
// It is shared by all tray icons, like the two below.
bool& desktopNotifications() {
    static bool use = true;
    return use;
}

// The icon names the notification services know for the balloon's kinds.
QString notificationIcon(QSystemTrayIcon::MessageIcon icon) {
    switch (icon) {
    case QSystemTrayIcon::Information:
        return QStringLiteral("dialog-information");
    case QSystemTrayIcon::Warning:
        return QStringLiteral("dialog-warning");
    case QSystemTrayIcon::Critical:
        return QStringLiteral("dialog-error");
    default:
        return QString();
    }
}
std::optional<bool>& availableForTests() {
    static std::optional<bool> available;
    return available;
}
TrayIcon::MessageRecorder& recorder() {
    static TrayIcon::MessageRecorder r;
    return r;
}
} // namespace

bool TrayIcon::Available() {
    // A value that is set wins even when it is false; nullopt goes back to asking the system.
    if (availableForTests()) return *availableForTests();
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::SetAvailableForTests(std::optional<bool> available) {
    availableForTests() = available;
}

void TrayIcon::SetMessageRecorder(MessageRecorder r) {
    recorder() = std::move(r);
}

void TrayIcon::UseDesktopNotifications(bool use) {
    desktopNotifications() = use;
}

TrayIcon::TrayIcon(const QIcon& icon, const QString& toolTip, QMenu* menu, QObject* parent)
    : QObject(parent), icon_(new QSystemTrayIcon(icon, this)) {
    setObjectName(QStringLiteral("TI"));
    icon_->setToolTip(toolTip);
    // QSystemTrayIcon does not take ownership of the menu, so the caller has to keep it alive.
    icon_->setContextMenu(menu);
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Only a plain click counts; double clicks, middle clicks and the context menu have
        // reasons of their own.
        if (reason == QSystemTrayIcon::Trigger) emit clicked();
    });
}

TrayIcon::~TrayIcon() = default;

void TrayIcon::Show() {
    icon_->show();
}

void TrayIcon::Hide() {
    icon_->hide();
}

bool TrayIcon::IsVisible() const {
    return icon_->isVisible();
}

QString TrayIcon::ToolTip() const {
    return icon_->toolTip();
}

void TrayIcon::ShowMessage(const Message& message) {
    // Without a visible icon the message is dropped, not kept for later.
    if (!IsVisible() || !Available()) return;
    if (recorder()) {
        recorder()(message);
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!desktopNotifications() || !bus.isConnected()) {
        showOwnBalloon(message);
        return;
    }
    if (notifying_) {
        // Overwrites a message already waiting: if B and C arrive while A is being sent, A and
        // then C are shown.
        next_ = message;
        return;
    }
    notify(message);
}

void TrayIcon::notify(const Message& message) {
    notifying_ = true;
    QDBusMessage call = QDBusMessage::createMethodCall(kNotifications, kNotificationsPath, kNotifications,
                                                       QStringLiteral("Notify"));
    // The service may read the text as markup: it is shown as it stands.
    const uchar urgency = message.icon == QSystemTrayIcon::Critical ? 2 : 1;
    // Notify fixes the order and types of these arguments. The urgency has to travel as a byte,
    // hence the uchar, and a timeout of -1 leaves the time to the service.
    call << QString::fromLatin1(App::ProductName) << notification_ << notificationIcon(message.icon)
         << message.title << message.text.toHtmlEscaped() << QStringList()
         << QVariantMap{{QStringLiteral("urgency"), QVariant::fromValue(urgency)}}
         << qint32(message.timeoutMs > 0 ? message.timeoutMs : -1);
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    // The watcher is a child of this object and this is the receiver, so no reply reaches a
    // destroyed TrayIcon.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, message](QDBusPendingCallWatcher* pending) {
                pending->deleteLater();
                const QDBusPendingReply<uint> reply = *pending;
                // Must be cleared before the ShowMessage below, or the waiting message would go
                // straight back into next_ with no call left to fetch it.
                notifying_ = false;
                // No service answered (none runs, or it failed): the balloon is ours.
                if (reply.isError())
                    showOwnBalloon(message);
                else
                    notification_ = reply.value();
                // The exchange empties next_ first. Going through ShowMessage repeats its checks,
                // so a message that waited is dropped if the icon has been hidden since.
                if (next_) ShowMessage(*std::exchange(next_, std::nullopt));
            });
}

void TrayIcon::showOwnBalloon(const Message& message) {
    // Built when first needed and then reused, so a newer message replaces the one on screen.
    if (!balloon_) balloon_ = std::make_unique<TrayBalloon>();
    balloon_->ShowMessage(message.title, message.text, message.icon, message.timeoutMs);
}
