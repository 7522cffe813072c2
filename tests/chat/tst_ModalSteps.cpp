// Four connected server windows, the chat just started on the cod4 one, and
// the admin's boxes and menus over it as the real widgets run them: the FTP
// settings refuse port 0 in a real box answered by Return, Cancel closes
// them, and the ribbon's Tools menu opens with the pointer on Admin Control.
// Under the sanitizers nothing on the way, nor the windows' teardown, may
// touch an object that is gone or half gone.
#include "ChatWindow.h"
#include "OnEvent.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonElements.h"
#include "punkbuster/frmSettingsFTP.h"
#include "server/connection/model/ServerConnection.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

// A further server window on a fake server of its own, connected.
struct OtherWindow {
    FakeGameServer server;
    frmMainSub* window = nullptr;
    OtherWindow(frmMain& main, const QString& game) {
        server.setGame(game.toLatin1());
        window = new frmMainSub;
        main.AddServerWindow(window);
        UseProfileName(window, game);
        UseProfileGame(window, game);
        FieldsOf(window).txtServerIP->setText("127.0.0.1");
        FieldsOf(window).txtServerPORT->setText(QString::number(server.port()));
        FieldsOf(window).txtServerRCON->setText("secret");
        FieldsOf(window).txtServerNAME->setText("Admin");
        window->Run(WindowOperation::Connect);
        ConnectTimer(window->Connection()).stop();
        window->Connection()->Recognise(game);
    }
};

QWidget* ribbonWidget(RibbonBar* bar, int id, RibbonKind kind) {
    return bar->widgetFor(bar->findControl(id, kind));
}

} // namespace

class tst_ModalSteps : public QObject {
    Q_OBJECT
private slots:
    void ftpRefusalThenToolsMenu_data();
    void ftpRefusalThenToolsMenu();
};

void tst_ModalSteps::ftpRefusalThenToolsMenu_data() {
    QTest::addColumn<bool>("duringLaunch");
    QTest::newRow("after the launch") << false;
    QTest::newRow("during the launch") << true;
}

void tst_ModalSteps::ftpRefusalThenToolsMenu() {
    QFETCH(bool, duringLaunch);
    ChatWindow f;
    f.main->show();
    f.main->MDIForm_Load();
    std::vector<std::unique_ptr<OtherWindow>> others;
    for (const char* game : {"cod2", "cod5", "cod7"})
        others.push_back(std::make_unique<OtherWindow>(*f.main, game));
    f.main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(f.window->parentWidget()));
    QCOMPARE(frmMain::ActiveForm(), f.window);

    // The real boxes, answered by keys.
    struct RealBoxes {
        Prompt::Handler* strict = Prompt::SetHandler(nullptr);
        ~RealBoxes() { Prompt::SetHandler(strict); }
    } realBoxes;
    Prompt::UseDialogs();
    Prompt::SetOwner(f.main.get());

    RibbonBar* bar = f.main->GetRibbonBar();
    auto steps = [&] {
        // Preferences -> FTP settings.
        auto* ftpButton = qobject_cast<QToolButton*>(ribbonWidget(bar, 7041, RibbonKind::Button));
        QVERIFY(ftpButton);
        QTest::mouseClick(ftpButton, Qt::LeftButton);
        QPointer<frmSettingsFTP> ftp = frmSettingsFTP::instance();
        QVERIFY(ftp);
        ftp->txtFTPPort->setText("0");
        bool answered = false;
        {
            // The refusal box is answered with Return once it shows.
            OnEvent shown(qApp, QEvent::Show, [&](QObject* object) {
                auto* box = qobject_cast<QMessageBox*>(object);
                if (!box || answered) return;
                answered = true;
                QMetaObject::invokeMethod(
                    box, [box] { QTest::keyClick(box, Qt::Key_Return); }, Qt::QueuedConnection);
            });
            QTest::mouseClick(ftp->cmdOK, Qt::LeftButton);
        }
        QVERIFY(answered);
        QVERIFY(ftp);
        QTest::mouseClick(ftp->cmdCancel, Qt::LeftButton);
        QTRY_VERIFY(!ftp);

        // Tools, the pointer on Admin Control: once the drop-down shows, the
        // pointer moves onto the entry; once its sub-menu shows, all close.
        auto* tools = qobject_cast<QToolButton*>(ribbonWidget(bar, 0, RibbonKind::Popup));
        QVERIFY(tools);
        bool hovered = false;
        QMenu* dropDown = nullptr;
        OnEvent menus(qApp, QEvent::Show, [&](QObject* object) {
            auto* menu = qobject_cast<QMenu*>(object);
            if (!menu || hovered) return;
            if (!dropDown) {
                dropDown = menu;
                QMetaObject::invokeMethod(
                    menu,
                    [menu] {
                        for (QAction* a : menu->actions())
                            if (a->text() == "Admin Control")
                                QTest::mouseMove(menu, menu->actionGeometry(a).center());
                    },
                    Qt::QueuedConnection);
                return;
            }
            hovered = true;
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    while (QWidget* popup = QApplication::activePopupWidget())
                        popup->close();
                },
                Qt::QueuedConnection);
        });
        QTest::mouseClick(tools, Qt::LeftButton);
        QTRY_VERIFY(hovered);
    };
    if (duringLaunch) {
        QTimer::singleShot(300, f.window, steps);
        f.window->Features().chat->IngameChatCheck();
        QVERIFY(f.launchEnded());
    } else {
        f.window->Features().chat->IngameChatCheck();
        QVERIFY(f.launchEnded());
        steps();
    }
    QVERIFY(f.window->Features().chat->tmrIngameChat.isActive());
}

QTEST_MAIN(tst_ModalSteps)
#include "tst_ModalSteps.moc"
