// The program's boxes for a whole number in a range, the ports and the
// logger's interval: what they take when typed, what they say, when they
// turn red, and that a port the program cannot use is never stored or used.
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "chat/frmSettingsIngameChat.h"
#include "core/NumberBox.h"
#include "profiles/ProfileStore.h"
#include "profiles/frmAdminControlManager.h"
#include "profiles/pageBackstageProfiles.h"
#include "punkbuster/FtpTools.h"
#include "punkbuster/frmSettingsFTP.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSub.h"
#include "server/frmMainSubTabs.h"
#include "server/logger/LoggerPage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <memory>

using Prompt::Answer;

namespace {

// A window that holds one of the boxes, made for the fixture's server window.
struct Holder {
    std::unique_ptr<QWidget> window; // empty when the box is the server window's own
    QLineEdit* box = nullptr;
};

Holder boxNamed(const QString& name, ServerWindowFixture& f) {
    Holder h;
    if (name == "chat port") {
        auto* d = new frmSettingsIngameChat(ServerWindows::Of(f.window));
        h.window.reset(d);
        h.box = d->txtIngameChatPort;
    } else if (name == "profile port") {
        auto* page = new pageBackstageProfiles;
        h.window.reset(page);
        h.box = page->txtPort;
    } else if (name == "Admin Control port") {
        auto* manager = new frmAdminControlManager;
        h.window.reset(manager);
        h.box = manager->txtServerPORT;
    } else if (name == "FTP port") {
        auto* ftp = new frmSettingsFTP;
        h.window.reset(ftp);
        h.box = ftp->txtFTPPort;
    } else if (name == "server port") {
        h.box = FieldsOf(f.window).txtServerPORT;
    } else if (name == "logger interval") {
        h.box = PageOf<LoggerPage>(f.window)->txtPlayerLoggerInterval;
    }
    return h;
}

bool told(const QString& range) {
    return QToolTip::isVisible() && QToolTip::text() == range;
}

} // namespace

class tst_NumberBox : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void boxesTakeOnlyTheirRange_data();
    void boxesTakeOnlyTheirRange();
    void portOutOfRangeIsNeitherStoredNorUsed_data();
    void portOutOfRangeIsNeitherStoredNorUsed();
};

void tst_NumberBox::cleanup() {
    QToolTip::hideText();
}

void tst_NumberBox::boxesTakeOnlyTheirRange_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    for (const char* port : {"chat port", "profile port", "Admin Control port", "FTP port", "server port"})
        QTest::newRow(port) << port << 1 << 65535;
    QTest::newRow("logger interval") << "logger interval" << 2 << 240;
}

void tst_NumberBox::boxesTakeOnlyTheirRange() {
    QFETCH(QString, box);
    QFETCH(int, min);
    QFETCH(int, max);
    ServerWindowFixture f;
    PromptScript prompts;
    Holder h = boxNamed(box, f);
    QVERIFY(h.box);
    QWidget* top = h.box->window();
    top->show();
    top->activateWindow();
    QLineEdit* edit = h.box;
    edit->setEnabled(true);
    edit->setFocus();
    const QString range = QString("A whole number from %1 to %2").arg(min).arg(max);
    QCOMPARE(edit->toolTip(), range);
    const auto red = [&] { return edit->styleSheet().contains("rgb(255, 0, 0)"); };

    // The top of the range, then one digit more: refused where it is typed.
    edit->clear();
    QTest::keyClicks(edit, QString::number(max));
    QCOMPARE(edit->text(), QString::number(max));
    QVERIFY(!red());
    QVERIFY(!told(range));
    QTest::keyClicks(edit, "9");
    QCOMPARE(edit->text(), QString::number(max));
    QVERIFY(told(range));
    QToolTip::hideText();
    // No letters, no sign.
    edit->clear();
    QTest::keyClicks(edit, "x-");
    QCOMPARE(edit->text(), QString());
    QVERIFY(told(range));
    QVERIFY(!red()); // empty: missing, which the box's user says
    // Below the range: it stands, red, until a number of the range.
    QTest::keyClicks(edit, QString::number(min - 1));
    QCOMPARE(edit->text(), QString::number(min - 1));
    QVERIFY(red());
    QVERIFY(!NumberBox::InRange(edit));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QString::number(min));
    QCOMPARE(edit->text(), QString::number(min));
    QVERIFY(!red());
    QVERIFY(NumberBox::InRange(edit));
    // A value loaded as it was stored is shown, and red.
    edit->setText("2888029150");
    QVERIFY(red());
    edit->setText(QString::number(max));
    QVERIFY(!red());
    QVERIFY(prompts.asked().isEmpty());
}

void tst_NumberBox::portOutOfRangeIsNeitherStoredNorUsed_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("message");
    QTest::newRow("profile page: Add") << "profile port"
                                       << "Port: the server port must be a whole number from 1 to 65535.";
    QTest::newRow("Admin Control manager: Save")
        << "Admin Control port"
        << "Port: the server port must be a whole number from 1 to 65535.";
    QTest::newRow("FTP settings: OK") << "FTP port"
                                      << "Port: the FTP port must be a whole number from 1 to 65535.";
    QTest::newRow("server window: Connect")
        << "server port"
        << "Port: the server port must be a whole number from 1 to 65535.";
}

void tst_NumberBox::portOutOfRangeIsNeitherStoredNorUsed() {
    QFETCH(QString, box);
    QFETCH(QString, message);
    ServerWindowFixture f;
    PromptScript prompts;
    prompts.answer(Answer::Ok);
    ServerWindows::SetActive(ServerWindows::Of(f.window));
    Holder h = boxNamed(box, f);
    QVERIFY(h.box);
    h.box->window()->show();
    // "0" has the digits of a port: it stands in the box, red.
    h.box->setText("0");
    std::function<bool()> nothingStored;
    if (box == "profile port") {
        auto* page = static_cast<pageBackstageProfiles*>(h.window.get());
        page->txtProfileName->setText("Alpha");
        page->txtIP->setText("127.0.0.1");
        page->txtRconPassword->setText("secret");
        page->txtName->setText("Admin");
        page->cbGame->setCurrentIndex(1);
        page->cmdAddSave->click();
        nothingStored = [] { return !QFile::exists(ProfileStore::FilePath("Alpha")); };
    } else if (box == "Admin Control port") {
        auto* manager = static_cast<frmAdminControlManager*>(h.window.get());
        manager->txtServerIP->setText("127.0.0.1");
        manager->txtServerRCON->setText("secret");
        manager->txtFilePassword->setText("file secret");
        manager->txtFileID->setText("42");
        manager->cmdSave->click();
        // Asked for no file name: nothing was saved.
        nothingStored = [&] { return prompts.asked().size() == 1; };
    } else if (box == "FTP port") {
        auto* ftp = static_cast<frmSettingsFTP*>(h.window.get());
        QVERIFY(!ftp->ProfileFolder().isEmpty());
        ftp->txtFTPIP->setText("127.0.0.1");
        QVERIFY(!ftp->cmdFTPTestConnection->isEnabled());
        ftp->cmdOK->click();
        // The window by value: the block's own name for it ends here.
        nothingStored = [ftp] {
            return ftp->isVisible() && FtpTools::Read(ftp->ProfileFolder()).port.isEmpty();
        };
    } else {
        f.window->Run(WindowOperation::Connect);
        nothingStored = [&] {
            QTest::qWait(100);
            return f.server.received().isEmpty() && !f.window->Connection()->Connecting();
        };
    }
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, message);
    QCOMPARE(prompts.last().icon, Prompt::Icon::Critical);
    QVERIFY(nothingStored());
}

QTEST_MAIN(tst_NumberBox)
#include "tst_NumberBox.moc"
