// The tray's balloons and the desktop's notification service: a private
// session bus with a notification service of the test's own, as a desktop
// has one. A balloon goes to the service, a newer one replaces the one it
// showed, and with no service on the bus the program shows its own.
#include "platform/TrayBalloon.h"
#include "platform/TrayIcon.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QIcon>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");

// The service's side: what each Notify brought.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Call {
        QString app, icon, summary, body;
        uint replaces = 0;
        int timeout = 0;
        QVariantMap hints;
    };
    QList<Call> calls;

public slots:
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary,
                const QString& body, const QStringList&, const QVariantMap& hints, int timeout) {
        calls.append({app, icon, summary, body, replaces, timeout, hints});
        return 40 + uint(calls.size());
    }
};

} // namespace

class tst_TrayNotifications : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void balloonsGoToTheService();
    void withoutAServiceTheBalloonIsOurOwn();

private:
    QProcess bus_;
    FakeNotifications service_;
    std::unique_ptr<TrayIcon> icon_;
};

void tst_TrayNotifications::initTestCase() {
    const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
    if (daemon.isEmpty()) QSKIP("dbus-daemon is not installed");
    bus_.start(daemon, {"--session", "--nofork", "--print-address"});
    QVERIFY(bus_.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(bus_.canReadLine(), 10000);
    const QByteArray address = bus_.readLine().trimmed();
    QVERIFY(!address.isEmpty());
    // The program's session bus is this one: it is first asked for below.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    QDBusConnection own = QDBusConnection::connectToBus(QString::fromLatin1(address), "service");
    QVERIFY(own.isConnected());
    QVERIFY(own.registerObject("/org/freedesktop/Notifications", &service_, QDBusConnection::ExportAllSlots));
    QVERIFY(own.registerService(kService));
    TrayIcon::SetAvailableForTests(true);
    icon_ = std::make_unique<TrayIcon>(QIcon(), "tip", nullptr);
    icon_->Show();
}

void tst_TrayNotifications::cleanupTestCase() {
    icon_.reset();
    TrayIcon::SetAvailableForTests(std::nullopt);
    QDBusConnection::disconnectFromBus("service");
    if (bus_.state() != QProcess::NotRunning) {
        bus_.kill();
        bus_.waitForFinished();
    }
}

void tst_TrayNotifications::balloonsGoToTheService() {
    icon_->ShowMessage({.title = "CoD Vantor 13 [1.2.3.4:28960]",
                        .text = "Connected\nName: <b>Bob</b> & co",
                        .icon = QSystemTrayIcon::Information,
                        .timeoutMs = 15000});
    // A newer balloon at once, before the service has said which it showed:
    // it waits for that, and then takes its place.
    icon_->ShowMessage({.title = "Call Admin", .text = "help", .icon = QSystemTrayIcon::Critical});
    QTRY_COMPARE_WITH_TIMEOUT(service_.calls.size(), 2, 10000);
    const FakeNotifications::Call first = service_.calls[0];
    QCOMPARE(first.app, QString("CoD Vantor"));
    QCOMPARE(first.summary, QString("CoD Vantor 13 [1.2.3.4:28960]"));
    // Shown as it stands, never read as markup.
    QCOMPARE(first.body, QString("Connected\nName: &lt;b&gt;Bob&lt;/b&gt; &amp; co"));
    QCOMPARE(first.icon, QString("dialog-information"));
    QCOMPARE(first.timeout, 15000);
    QCOMPARE(first.replaces, 0u);
    QCOMPARE(service_.calls[1].replaces, 41u);
    QCOMPARE(service_.calls[1].icon, QString("dialog-error"));
    QCOMPARE(service_.calls[1].hints.value("urgency").toInt(), 2);
    QCOMPARE(service_.calls[1].timeout, -1);
    // The desktop showed them: the program's own balloon never came.
    QTest::qWait(100);
    QVERIFY(!icon_->Balloon() || !icon_->Balloon()->isVisible());
}

void tst_TrayNotifications::withoutAServiceTheBalloonIsOurOwn() {
    QDBusConnection own("service");
    QVERIFY(own.unregisterService(kService));
    QTRY_VERIFY_WITH_TIMEOUT(!QDBusConnection::sessionBus().interface()->isServiceRegistered(kService),
                             10000);
    const qsizetype before = service_.calls.size();
    icon_->ShowMessage({.title = "Title", .text = "no service", .icon = QSystemTrayIcon::Warning});
    QTRY_VERIFY_WITH_TIMEOUT(icon_->Balloon() && icon_->Balloon()->isVisible(), 10000);
    QCOMPARE(icon_->Balloon()->text()->text(), QString("no service"));
    QCOMPARE(service_.calls.size(), before);
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tst_TrayNotifications test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_TrayNotifications.moc"
