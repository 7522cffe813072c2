/*
 * Runs the FTP folder picker against a test FTP server: listing, moving between folders, handing a
 * folder to the settings window, closing in mid-listing and giving up on a slow one. init makes a
 * fresh fixture, openPicker puts the settings window and the picker on it, and cleanup removes
 * them in reverse. Each entry carries a key in Qt::UserRole, FOLD or FILE followed by the name,
 * which governs whether it can be entered or chosen. Tests that list start the server before
 * showing the picker, and wait with listed before they use the entries.
 */
#include "FtpWindowFixture.h"
#include "core/DialogRegistry.h"
#include "platform/FtpConnection.h"
#include "punkbuster/frmFTPLogDir.h"
#include "punkbuster/frmSettingsFTP.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

namespace {

QStringList names(const frmFTPLogDir* picker) {
    QStringList out;
    for (int i = 0; i < picker->lstRemoteFile->topLevelItemCount(); ++i)
        out << picker->lstRemoteFile->topLevelItem(i)->text(0);
    return out;
}

// Looks for the exact text in the first column and returns nullptr when there is none, so tests
// wait for the listing before they use the result.
QTreeWidgetItem* item(const frmFTPLogDir* picker, const QString& name) {
    const QList<QTreeWidgetItem*> found = picker->lstRemoteFile->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// A single click goes first, as from a real mouse, so the entry is current when the double-click
// arrives. Both use viewport coordinates from the item's rectangle, so the picker must be on
// screen with its rows laid out.
void doubleClick(frmFTPLogDir* picker, QTreeWidgetItem* entry) {
    QWidget* viewport = picker->lstRemoteFile->viewport();
    const QPoint at = picker->lstRemoteFile->visualItemRect(entry).center();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
}

// Waits up to 15 seconds for a finished listing with exactly these names in this order. On failure
// it prints the folder, the status and the server's last response, which a plain false would not
// tell.
bool listed(const frmFTPLogDir* picker, const QStringList& expected) {
    const bool ok = QTest::qWaitFor(
        [&] { return !picker->inetFTP->StillExecuting() && names(picker) == expected; }, 15000);
    if (!ok)
        qWarning() << "listed instead:" << names(picker) << picker->lblDir->text()
                   << picker->sb1Status->text() << picker->inetFTP->ResponseCode()
                   << picker->inetFTP->ResponseInfo();
    return ok;
}

// The root folder in the order the picker shows it. The first name contains a space and a percent
// sign, characters that easily go wrong when a path is encoded for the server.
const QStringList kRoot{"a b%c", "main", "pb", "readme.txt"};

} // namespace

class tst_frmFTPLogDir : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void explainsWhichFolderAfterASecond_data();
    void explainsWhichFolderAfterASecond();
    void browsesTheServer();
    void setPutsTheChosenFolderIntoTheSettingsWindow();
    void parentEntryEntersButCannotBeChosen();
    void closingDuringAListingIsSafe();
    void listingSlowerThanItsDeadlineSaysSo();
    void setFollowsEachChangeAtOnce_data();
    void setFollowsEachChangeAtOnce();

private:
    // A picker on the settings window with the server's login typed in.
    frmFTPLogDir* openPicker(const QString& tag);

    // Made anew for every test and data row, so throttle, extra files and recorded logins do not
    // carry over.
    std::unique_ptr<FtpWindowFixture> f_;
    // The QPointers turn null when a window is deleted. Tests can therefore wait for a closed
    // picker to disappear, and cleanup can delete what is left without deleting twice.
    QPointer<frmSettingsFTP> settings_;
    QPointer<frmFTPLogDir> picker_;
};

void tst_frmFTPLogDir::init() {
    f_ = std::make_unique<FtpWindowFixture>();
}

// Also runs after a failed test. The picker goes first because it was built on the settings
// window, and the fixture with the server goes last.
void tst_frmFTPLogDir::cleanup() {
    delete picker_.data();
    delete settings_.data();
    f_.reset();
}

frmFTPLogDir* tst_frmFTPLogDir::openPicker(const QString& tag) {
    settings_ = frmSettingsFTP::Open();
    f_->typeLogin(settings_.data());
    picker_ = new frmFTPLogDir(settings_);
    // Set before the picker is shown, since its start timer uses the kind to choose the
    // explanation.
    picker_->FolderKind = tag;
    picker_->show();
    return picker_;
}

void tst_frmFTPLogDir::explainsWhichFolderAfterASecond_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("text");
    QTest::newRow("PB") << "PB"
                        << "Set the 'PB' folder.";
    QTest::newRow("BAN") << "BAN"
                         << "Set the 'Main' folder.";
    // An unknown kind must leave the explanation empty.
    QTest::newRow("other") << "X"
                           << "";
}

void tst_frmFTPLogDir::explainsWhichFolderAfterASecond() {
    QFETCH(QString, tag);
    QFETCH(QString, text);
    FTP_TEST_SERVER_START(f_->server);
    QElapsedTimer clock;
    clock.start();
    frmFTPLogDir* picker = openPicker(tag);
    // No event has been processed since the picker was shown, so the timer cannot have fired and
    // the text must still be empty.
    QCOMPARE(picker->lblExplain->text(), QString());
    // The text is set when the start timer runs out. Had the timer not been started at all, this
    // wait would end at once and the check for 900 ms would catch it.
    QVERIFY(QTest::qWaitFor([&] { return !picker->tmrStart.isActive(); }, 5000));
    QVERIFY2(clock.elapsed() >= 900, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(picker->lblExplain->text(), text);
}

// Walks from / to /pb/ and /pb/svss/, back up step by step, and then into the folder with the
// awkward name, checking the path label and the entries at each stop.
void tst_frmFTPLogDir::browsesTheServer() {
    FTP_TEST_SERVER_START(f_->server);
    frmFTPLogDir* picker = openPicker("PB");
    QVERIFY(QTest::qWaitForWindowExposed(picker));
    QCOMPARE(picker->windowTitle(), QString("Choose FTP folder"));
    QVERIFY(listed(picker, kRoot));
    QCOMPARE(picker->lblDir->text(), QString("/"));
    // The key of a folder ends in a slash and that of a file does not, while the text shown has
    // neither prefix nor slash.
    QCOMPARE(item(picker, "pb")->data(0, Qt::UserRole).toString(), QString("FOLDpb/"));
    QCOMPARE(item(picker, "readme.txt")->data(0, Qt::UserRole).toString(), QString("FILEreadme.txt"));
    QCOMPARE(picker->sb1Status->text(), QString("Response Received"));

    // A file does nothing.
    doubleClick(picker, item(picker, "readme.txt"));
    // A request would already be running at this point, so this shows that none was sent for the
    // file.
    QVERIFY(!picker->inetFTP->StillExecuting());
    QCOMPARE(picker->lblDir->text(), QString("/"));
    QCOMPARE(names(picker), kRoot);
    // Step back at the root does nothing.
    QTest::mouseClick(picker->cmdStepBack, Qt::LeftButton);
    QVERIFY(!picker->inetFTP->StillExecuting());
    QCOMPARE(names(picker), kRoot);

    doubleClick(picker, item(picker, "pb"));
    QTRY_COMPARE_WITH_TIMEOUT(picker->lblDir->text(), QString("/pb/"), 15000);
    QVERIFY(listed(picker, (QStringList{"pbrcon.dat", "svss"})));

    doubleClick(picker, item(picker, "svss"));
    QTRY_COMPARE_WITH_TIMEOUT(picker->lblDir->text(), QString("/pb/svss/"), 15000);
    // An empty folder is a valid result: the listing ends and the list stays empty.
    QVERIFY(listed(picker, QStringList{}));

    // Going back drops the last part of the path: /pb/svss/ becomes /pb/.
    QTest::mouseClick(picker->cmdStepBack, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(picker->lblDir->text(), QString("/pb/"), 15000);
    QVERIFY(listed(picker, (QStringList{"pbrcon.dat", "svss"})));
    QTest::mouseClick(picker->cmdStepBack, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(picker->lblDir->text(), QString("/"), 15000);
    QVERIFY(listed(picker, kRoot));

    // The file inside appears only if the space and the percent sign reached the server unchanged.
    doubleClick(picker, item(picker, "a b%c"));
    QTRY_COMPARE_WITH_TIMEOUT(picker->lblDir->text(), QString("/a b%c/"), 15000);
    QVERIFY(listed(picker, QStringList{"inside.txt"}));
    // All these listings share one login, so the picker must keep its connection while browsing.
    QCOMPARE(f_->server.logins().size(), 1);
}

void tst_frmFTPLogDir::setPutsTheChosenFolderIntoTheSettingsWindow() {
    FTP_TEST_SERVER_START(f_->server);
    frmFTPLogDir* picker = openPicker("PB");
    QVERIFY(QTest::qWaitForWindowExposed(picker));
    QVERIFY(listed(picker, kRoot));
    QVERIFY(!picker->cmdSet->isEnabled());
    // A file cannot be chosen.
    picker->lstRemoteFile->setCurrentItem(item(picker, "readme.txt"));
    // Gives a delayed change time to show itself, so the button is not merely disabled for the
    // moment.
    QTest::qWait(300);
    QVERIFY(!picker->cmdSet->isEnabled());

    doubleClick(picker, item(picker, "pb"));
    QVERIFY(listed(picker, (QStringList{"pbrcon.dat", "svss"})));
    // A single click chooses the folder without entering it.
    QTest::mouseClick(picker->lstRemoteFile->viewport(), Qt::LeftButton, {},
                      picker->lstRemoteFile->visualItemRect(item(picker, "svss")).center());
    QTRY_VERIFY_WITH_TIMEOUT(picker->cmdSet->isEnabled(), 2000);
    QTest::mouseClick(picker->cmdSet, Qt::LeftButton);
    // The result is the current folder plus the chosen entry: /pb/ and svss/ give /pb/svss/. The
    // kind PB selects this label, and the logs label must stay empty.
    QCOMPARE(settings_->lblFTPPBDirectory->text(), QString("/pb/svss/"));
    QCOMPARE(settings_->lblFTPLogsDirectory->text(), QString());
    QTRY_VERIFY(!picker_);
}

void tst_frmFTPLogDir::parentEntryEntersButCannotBeChosen() {
    FTP_TEST_SERVER_START(f_->server);
    frmFTPLogDir* picker = openPicker("BAN");
    QVERIFY(QTest::qWaitForWindowExposed(picker));
    QVERIFY(listed(picker, kRoot));
    doubleClick(picker, item(picker, "pb"));
    QVERIFY(listed(picker, (QStringList{"pbrcon.dat", "svss"})));
    // A server that lists "../" gives this entry.
    auto* parent = new QTreeWidgetItem(picker->lstRemoteFile, {".."});
    // The key marks it as a folder, so it can be entered, yet the button must stay disabled for
    // it.
    parent->setData(0, Qt::UserRole, "FOLD../");
    picker->lstRemoteFile->setCurrentItem(parent);
    QTest::qWait(300);
    QVERIFY(!picker->cmdSet->isEnabled());
    doubleClick(picker, parent);
    // The path is resolved: /pb/ and ../ give / and not /pb/../.
    QTRY_COMPARE_WITH_TIMEOUT(picker->lblDir->text(), QString("/"), 15000);
    QVERIFY(listed(picker, kRoot));
}

void tst_frmFTPLogDir::closingDuringAListingIsSafe() {
    // A slow server: every listing takes seconds.
    f_->server.throttle = 256;
    // More entries make the listing longer, so that it is still under way when the picker closes.
    for (int i = 0; i < 10; ++i)
        f_->server.write(QStringLiteral("pb/file%1.txt").arg(i), "x");
    FTP_TEST_SERVER_START(f_->server);

    frmFTPLogDir* picker = openPicker("PB");
    // Closing before the transfer has begun would not test the case, so the listing must be
    // running first.
    QVERIFY(QTest::qWaitFor([&] { return picker->inetFTP->StillExecuting(); }, 5000));
    picker->close();
    QTRY_VERIFY(!picker_);
    // Leaves time for late events from the transfer, which must not reach the deleted picker.
    QTest::qWait(200);

    // Closed while a folder step waits for the server.
    picker = openPicker("PB");
    QVERIFY(QTest::qWaitForWindowExposed(picker));
    QVERIFY(QTest::qWaitFor([&] { return !picker->inetFTP->StillExecuting(); }, 20000));
    QVERIFY(item(picker, "pb"));
    picker->lstRemoteFile->setCurrentItem(item(picker, "pb"));
    // Armed before the folder step starts, so that the close falls into it while the slow listing
    // is on its way. With the picker as context, the call is dropped if the picker goes first.
    QTimer::singleShot(300, picker, [picker] { picker->close(); });
    // Called directly, without the mouse; it acts on the current entry set above.
    picker->lstRemoteFile_DblClick();
    QTRY_VERIFY(!picker_);
    // Closing the picker must leave the settings window open.
    QVERIFY(settings_);
}

// A listing that keeps coming, but too slowly to end in reasonable time
// (the deadline, minutes for the program, is 1 s here), ends there: the
// status says what came too slowly and how much of it arrived.
void tst_frmFTPLogDir::listingSlowerThanItsDeadlineSaysSo() {
    f_->server.throttle = 32;
    FTP_TEST_SERVER_START(f_->server);
    // The steps of openPicker are repeated here because that function shows the picker, and the
    // deadline has to be set before the listing starts.
    settings_ = frmSettingsFTP::Open();
    f_->typeLogin(settings_.data());
    picker_ = new frmFTPLogDir(settings_);
    picker_->FolderKind = "PB";
    picker_->inetFTP->TransferDeadline = 1;
    QElapsedTimer clock;
    clock.start();
    picker_->show();
    // The number of bytes varies from run to run, so any number is accepted. The rest must match
    // exactly, including "1 second" in the singular.
    const QRegularExpression told(
        R"(^The listing of the login folder came too slowly and was stopped: \d+ bytes arrived in 1 second\.$)");
    QTRY_VERIFY_WITH_TIMEOUT(told.match(picker_->sb1Status->text()).hasMatch(), 10000);
    QVERIFY2(clock.elapsed() >= 900, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!picker_->inetFTP->StillExecuting());
    // The part that did arrive is not shown, so nobody takes it for the whole folder.
    QCOMPARE(names(picker_), QStringList{});
}

void tst_frmFTPLogDir::setFollowsEachChangeAtOnce_data() {
    QTest::addColumn<QString>("chosen"); // the entry chosen
    // What happens after the entry is chosen; empty means nothing further.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("folder") << "pb"
                            << "" << true;
    QTest::newRow("file") << "readme.txt"
                          << "" << false;
    QTest::newRow("parent folder") << ".."
                                   << "" << false;
    QTest::newRow("choice taken back") << "pb"
                                       << "unselect" << false;
    QTest::newRow("listing cleared for the next folder") << "pb"
                                                         << "clear" << false;
    QTest::newRow("chosen entry taken away") << "pb"
                                             << "take" << false;
    QTest::newRow("chosen entry turns out a file") << "pb"
                                                   << "file" << false;
}

// The picker is never shown here: it lists nothing of its own, and no event
// of the loop runs between a change and the look.
void tst_frmFTPLogDir::setFollowsEachChangeAtOnce() {
    QFETCH(QString, chosen);
    QFETCH(QString, change);
    QFETCH(bool, enabled);
    settings_ = frmSettingsFTP::Open();
    picker_ = new frmFTPLogDir(settings_);
    QTreeWidget* list = picker_->lstRemoteFile;
    // The first pair spells out the type and the other two are converted to it. The three entries
    // cover the cases that matter: parent folder, ordinary folder and file.
    for (const auto& [name, key] :
         {std::pair{"..", "FOLD../"}, {"pb", "FOLDpb/"}, {"readme.txt", "FILEreadme.txt"}}) {
        auto* entry = new QTreeWidgetItem(list, {QString(name)});
        entry->setData(0, Qt::UserRole, QString(key));
    }
    // A filled list without a chosen entry must leave the button disabled.
    QVERIFY(!picker_->cmdSet->isEnabled());
    list->setCurrentItem(item(picker_, chosen));
    if (change == "unselect") list->clearSelection();
    if (change == "clear") list->clear();
    // Deleting the item takes it out of the list. The current entry may move to one of the other
    // two, and neither of those can be chosen, so the button must be off either way.
    if (change == "take") delete item(picker_, chosen);
    // Only the key changes; selection and text stay as they were. The button must therefore follow
    // changes of the entry's data too.
    if (change == "file") item(picker_, chosen)->setData(0, Qt::UserRole, "FILEpb");
    QCOMPARE(picker_->cmdSet->isEnabled(), enabled);
}

QTEST_MAIN(tst_frmFTPLogDir)
#include "tst_frmFTPLogDir.moc"
