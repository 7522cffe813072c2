// The shortcut keys' preferences and the key capture.
#include "TestHome.h"

#include "core/DialogRegistry.h"
#include "core/modINIFile.h"
#include "platform/ribbon/RibbonBar.h"
#include "shell/frmMain.h"
#include "shell/frmShortkeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Counts only visible dialogs, because a closed one can stay among the top-level widgets until it
// is deleted.
QList<frmShortkeys*> openDialogs() {
    QList<frmShortkeys*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<frmShortkeys*>(w); d && d->isVisible()) out << d;
    return out;
}

// Gives null when no dialog is open and also when several are, so the check of its result covers a
// second copy too.
frmShortkeys* openFromRibbon(frmMain& main) {
    main.GetRibbonBar()->trigger(20063);
    const auto open = openDialogs();
    return open.size() == 1 ? open.first() : nullptr;
}

// Clicks the button for the enable or the disable key and returns the capture window that shows.
// Hidden ones are skipped, as an earlier capture may still be a child of the dialog while it waits
// for deletion. Null means that none opened.
frmShortkeysSetKeys* capture(frmShortkeys* d, bool enable) {
    QTest::mouseClick(enable ? d->cmdEnableKey : d->cmdDisableKey, Qt::LeftButton);
    for (frmShortkeysSetKeys* keys : d->findChildren<frmShortkeysSetKeys*>())
        if (keys->isVisible()) return keys;
    return nullptr;
}

QString setting(TestHome& home, const char* file, const char* section, const char* key) {
    return modINIFile::ReadIniValue(home.file(file), section, key, QStringLiteral("<none>"));
}

} // namespace

class tst_frmShortkeys : public QObject {
    Q_OBJECT
private slots:
    void applySwitchesThePoller_data();
    void applySwitchesThePoller();
    void firstUseShowsThePollerOff();
    void sayTextsAreWrittenAsTypedAndCancelWritesNothing();
    void opensOnceAndReopensWithCtrlAndAlt();
    void captureNamesTheKey_data();
    void captureNamesTheKey();
    void savedKeysShowInTheCaptions();
};

// Each row gives the state after Apply; the test starts from the opposite one. The pane texts end
// in a space, and the comparison counts it.
void tst_frmShortkeys::applySwitchesThePoller_data() {
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("polling");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("pane");
    QTest::newRow("ticked") << true << false << "1"
                            << "Shortkeys: Not checking ";
    // The poller runs here although the pane says Disabled: it is checking for keys while the
    // shortkeys themselves are still off.
    QTest::newRow("cleared") << false << true << "0"
                             << "Shortkeys: Disabled ";
}

// On first use nothing is stored and the poller does not check: the box
// says so.
void tst_frmShortkeys::firstUseShowsThePollerOff() {
    TestHome home;
    frmMain main;
    main.MDIForm_Load();
    QVERIFY(!main.tmrShortKeys.isActive());
    frmShortkeys* d = openFromRibbon(main);
    QVERIFY(d);
    // A ticked box means the poller is shut down, so with nothing stored it has to be ticked.
    QVERIFY(d->ckShutdown->isChecked());
}

void tst_frmShortkeys::applySwitchesThePoller() {
    QFETCH(bool, ticked);
    QFETCH(bool, polling);
    QFETCH(QString, stored);
    QFETCH(QString, pane);
    TestHome home;
    // Stores the opposite of what the row will set, so that Apply has something to change. For the
    // ticked row that is "0": the poller starts out running and must stop.
    modINIFile::WriteIniValue(home.file("Preferences.ini"), "Settings", "ShortkeysShutdown",
                              ticked ? "0" : "1");
    frmMain main;
    main.MDIForm_Load();
    // Enabling respects the stored shutdown: the poller starts with "0" and stays off with "1".
    main.ShortkeysENABLE();
    QCOMPARE(main.tmrShortKeys.isActive(), !polling);
    frmShortkeys* d = openFromRibbon(main);
    QVERIFY(d);
    QCOMPARE(d->ckShutdown->isChecked(), !ticked); // as stored
    d->ckShutdown->setChecked(ticked);
    QTest::mouseClick(d->cmdApply, Qt::LeftButton);
    QCOMPARE(main.tmrShortKeys.isActive(), polling);
    QCOMPARE(setting(home, "Preferences.ini", "Settings", "ShortkeysShutdown"), stored);
    QCOMPARE(main.PaneText(2), pane);
    // Starting the poller from the box must not turn the shortkeys on as well.
    if (!ticked) QVERIFY(!main.ShortkeysOn());
    QVERIFY(d->isVisible()); // Apply leaves it open
}

void tst_frmShortkeys::sayTextsAreWrittenAsTypedAndCancelWritesNothing() {
    TestHome home;
    // Stored before the dialog opens, to have an old value that Cancel must keep and OK must
    // overwrite.
    modINIFile::WriteIniValue(home.file("Other.ini"), "ShortkeySay", "Say2", "old text");
    frmMain main;
    main.MDIForm_Load();
    frmShortkeys* d = openFromRibbon(main);
    QVERIFY(d);
    QCOMPARE(d->txtSay2->text(), QString("old text"));
    // The text holds "^", ":" and "=", and must come back whole from a file that separates key and
    // value by "=".
    QTest::keyClicks(d->txtSay1, "^1Rules: no camping = kick");
    d->txtSay2->clear();
    QTest::mouseClick(d->cmdCancel, Qt::LeftButton);
    // Waits for the dialog to go, so that opening it again below is not confused with the one just
    // closed.
    QTRY_VERIFY(openDialogs().isEmpty());
    QCOMPARE(setting(home, "Other.ini", "ShortkeySay", "Say1"), QString("<none>"));
    // The box was cleared before Cancel, yet the old text is still stored.
    QCOMPARE(setting(home, "Other.ini", "ShortkeySay", "Say2"), QString("old text"));

    d = openFromRibbon(main);
    QVERIFY(d);
    QCOMPARE(d->txtSay1->text(), QString()); // what was stored, not what was typed
    QTest::keyClicks(d->txtSay1, "^1Rules: no camping = kick");
    d->txtSay2->clear();
    QTest::keyClicks(d->txtSay3, "Visit us");
    QTest::mouseClick(d->cmdOK, Qt::LeftButton);
    QTRY_VERIFY(openDialogs().isEmpty());
    QCOMPARE(setting(home, "Other.ini", "ShortkeySay", "Say1"), QString("^1Rules: no camping = kick"));
    QCOMPARE(setting(home, "Other.ini", "ShortkeySay", "Say2"), QString(""));
    QCOMPARE(setting(home, "Other.ini", "ShortkeySay", "Say3"), QString("Visit us"));
}

void tst_frmShortkeys::opensOnceAndReopensWithCtrlAndAlt() {
    TestHome home;
    // Keys other than Ctrl and Alt are stored, so the captions show whether they come from the
    // stored names or from the dialog's starting texts.
    modINIFile::WriteIniValue(home.file("Preferences.ini"), "Settings", "ShortkeysEnableKey", "vbKeyShift");
    modINIFile::WriteIniValue(home.file("Preferences.ini"), "Settings", "ShortkeysDisableKey", "vbKeyO");
    frmMain main;
    main.MDIForm_Load();
    frmShortkeys* d = openFromRibbon(main);
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QString("Shortkeys preferences"));
    QVERIFY(d->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!d->isModal());
    QCOMPARE(openFromRibbon(main), d); // the same window again
    QVERIFY(DialogRegistry::IsOpen("frmShortkeys"));
    // On opening, the captions show Ctrl and Alt whatever is stored.
    QCOMPARE(d->Caption("lblEnable")->text(), QString("Ctrl + Num +"));
    QCOMPARE(d->Caption("lblDisVote")->text(), QString("Alt + F1"));
    QCOMPARE(d->Caption("lblIngame")->text(), QString("Ctrl + Num *"));
    QCOMPARE(d->Caption("lblSay3")->text(), QString("Ctrl + Num 9"));
    // Only this call brings the stored keys in: vbKeyShift shows as Shift and vbKeyO as O.
    d->LoadKeys();
    QCOMPARE(d->Caption("lblEnable")->text(), QString("Shift + Num +"));
    QCOMPARE(d->Caption("lblDisVote")->text(), QString("O + F1"));
    DialogRegistry::Close("frmShortkeys");
    QTRY_VERIFY(openDialogs().isEmpty());
    d = openFromRibbon(main);
    QVERIFY(d);
    // The reopened dialog starts with Ctrl and Alt again, so nothing of the earlier LoadKeys call
    // is carried over.
    QCOMPARE(d->Caption("lblEnable")->text(), QString("Ctrl + Num +"));
    QCOMPARE(d->Caption("lblDisBalance")->text(), QString("Alt + F11"));
}

// Key and modifiers travel as plain ints and are cast back to the Qt types where the key is
// pressed. An empty name means that the key cannot be used.
void tst_frmShortkeys::captureNamesTheKey_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("name");
    QTest::newRow("O") << int(Qt::Key_O) << 0 << "vbKeyO";
    QTest::newRow("Shift") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << "vbKeyShift";
    QTest::newRow("Alt") << int(Qt::Key_Alt) << int(Qt::AltModifier) << "vbKeyMenu";
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 0 << "vbKeyPage";
    // Both page keys get the same name, so the stored value does not tell which of them was
    // pressed.
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 0 << "vbKeyPage";
    // Qt reports a keypad digit as the ordinary digit plus KeypadModifier, so the modifier has to
    // take part in the lookup.
    QTest::newRow("keypad 2") << int(Qt::Key_2) << int(Qt::KeypadModifier) << "vbKeyNumpad2";
    QTest::newRow("F12") << int(Qt::Key_F12) << 0 << "vbKeyF12";
    QTest::newRow("X") << int(Qt::Key_X) << 0 << "";
    QTest::newRow("F1") << int(Qt::Key_F1) << 0 << "";
    QTest::newRow("keypad 3") << int(Qt::Key_3) << int(Qt::KeypadModifier) << "";
}

void tst_frmShortkeys::captureNamesTheKey() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, name);
    TestHome home;
    frmMain main;
    main.MDIForm_Load();
    frmShortkeys* d = openFromRibbon(main);
    QVERIFY(d);
    frmShortkeysSetKeys* keys = capture(d, true);
    QVERIFY(keys);
    QCOMPARE(keys->windowTitle(), QString("Set Enable key..."));
    QCOMPARE(keys->lblWhich->text(), QString("ENABLE"));
    // A named key first, so that an unnamed one must clear it.
    QTest::keyClick(keys->cmdSave, Qt::Key_A);
    QCOMPARE(keys->lblKey->text(), QString("vbKeyA"));
    // The key goes to the Save button, which would have the focus in real use, and the window has
    // to catch it all the same.
    QTest::keyClick(keys->cmdSave, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(keys->lblKey->text(), name);
    QVERIFY(keys->isVisible()); // no key reaches the buttons
}

void tst_frmShortkeys::savedKeysShowInTheCaptions() {
    TestHome home;
    frmMain main;
    main.MDIForm_Load();
    frmShortkeys* d = openFromRibbon(main);
    QVERIFY(d);
    frmShortkeysSetKeys* keys = capture(d, true);
    QVERIFY(keys);
    QTest::keyClick(keys, Qt::Key_Shift, Qt::ShiftModifier);
    QTest::mouseClick(keys->cmdSave, Qt::LeftButton);
    // The saved capture window has to be deleted first, which can take a turn of the event loop.
    // After that, the next one found is surely the new one.
    QTRY_VERIFY(!d->findChild<frmShortkeysSetKeys*>());
    keys = capture(d, false);
    QVERIFY(keys);
    QCOMPARE(keys->windowTitle(), QString("Set Disable key..."));
    QCOMPARE(keys->lblExplain->text(), QString("Press key for Disable key."));
    // X is a key without a name, so Save stores an empty value for the disable key.
    QTest::keyClick(keys, Qt::Key_X);
    QTest::mouseClick(keys->cmdSave, Qt::LeftButton);
    QCOMPARE(setting(home, "Preferences.ini", "Settings", "ShortkeysEnableKey"), QString("vbKeyShift"));
    QCOMPARE(setting(home, "Preferences.ini", "Settings", "ShortkeysDisableKey"), QString(""));
    // The open dialog updates its captions on Save, without the test calling LoadKeys.
    QCOMPARE(d->Caption("lblEnVote")->text(), QString("Shift + F1"));
    QCOMPARE(d->Caption("lblEnable")->text(), QString("Shift + Num +"));
    // With an empty key name only the fixed rest of the caption is left, including its leading
    // space.
    QCOMPARE(d->Caption("lblDisVote")->text(), QString(" + F1"));
    QCOMPARE(d->Caption("lblDisBalance")->text(), QString(" + F11"));
    // Cancel in the capture writes nothing.
    keys = capture(d, true);
    QVERIFY(keys);
    // O does have a name, so only Cancel can be the reason that it is not stored below.
    QTest::keyClick(keys, Qt::Key_O);
    QTest::mouseClick(keys->cmdCancel, Qt::LeftButton);
    QCOMPARE(setting(home, "Preferences.ini", "Settings", "ShortkeysEnableKey"), QString("vbKeyShift"));
}

QTEST_MAIN(tst_frmShortkeys)
#include "tst_frmShortkeys.moc"
