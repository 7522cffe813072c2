#include "platform/TrayIcon.h"

#include <QIcon>
#include <QMenu>

namespace {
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
    if (availableForTests()) return *availableForTests();
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::SetAvailableForTests(std::optional<bool> available) {
    availableForTests() = available;
}

void TrayIcon::SetMessageRecorder(MessageRecorder r) {
    recorder() = std::move(r);
}

TrayIcon::TrayIcon(const QIcon& icon, const QString& toolTip, QMenu* menu, QObject* parent)
    : QObject(parent), icon_(new QSystemTrayIcon(icon, this)) {
    setObjectName(QStringLiteral("TI"));
    icon_->setToolTip(toolTip);
    icon_->setContextMenu(menu);
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) emit clicked();
    });
}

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
    if (!IsVisible() || !Available()) return;
    if (recorder()) {
        recorder()(message);
        return;
    }
    icon_->showMessage(message.title, message.text, message.icon, message.timeoutMs);
}
