// The custom map picture import as an admin works it: the game, the file,
// the name, and where the picture shows afterwards.
#include "MapDialogFixture.h"
#include "PictureFiles.h"
#include "PromptScript.h"
#include "TestHome.h"
#include "core/DialogRegistry.h"
#include "dialogs/maps/frmCustomMapImport.h"
#include "platform/Shell.h"
#include "server/connection/model/ServerConnection.h"
#include "server/overview/ServerOverview.h"
#include "shell/frmExit.h"
#include "shell/frmTray.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace PictureFiles;

namespace {

// A game's button, by its name.
QRadioButton* gameButton(const frmCustomMapImport& d, const char* name) {
    // Qt's findChild gives null when no radio button has this object name, and the tests use the
    // result unchecked, so the name must match exactly, capitals included.
    return d.findChild<QRadioButton*>(QLatin1String(name));
}

// Returns the object name of the first checked button, or "none". The tests compare with that
// word, so it must not become the name of a button.
QString chosenGame(const frmCustomMapImport& d) {
    for (QRadioButton* b : d.findChildren<QRadioButton*>())
        if (b->isChecked()) return b->objectName();
    return "none";
}

// The boxes a run showed after the file dialog and the questions: "i:" or
// "e:" for the information or error icon, then the text.
QStringList results(const PromptScript& prompts) {
    QStringList out;
    for (const Prompt::Request& r : prompts.asked()) {
        // The rename question is a Message box too, but with Yes and No. Testing the buttons as
        // well as the kind keeps it out of the list and leaves the result boxes.
        if (r.kind != Prompt::Kind::Message || r.buttons != Prompt::Buttons::Ok) continue;
        // An icon that is neither information nor error becomes "?:", so a box with the wrong icon
        // fails the comparison even when its text is right.
        const QString icon = r.icon == Prompt::Icon::Information ? "i:"
                             : r.icon == Prompt::Icon::Critical  ? "e:"
                                                                 : "?:";
        out << icon + r.text;
    }
    return out;
}

// A script that does something of its own when a box of one kind opens.
struct ActingPrompts : PromptScript {
    // With the default kind the action waits for the first message box. A file dialog or an input
    // box before it does not set it off.
    Prompt::Kind when = Prompt::Kind::Message;
    std::function<void()> act;
    Prompt::Reply ask(const Prompt::Request& r) override {
        // The exchange empties act before the call, so the action runs once even if it opens a box
        // itself or more boxes follow. It runs before the scripted answer is given, which makes it
        // happen while the box is still waiting.
        if (r.kind == when && act) std::exchange(act, {})();
        return PromptScript::ask(r);
    }
};

// A window of its own over a program folder of its own; the chosen files
// lie in a folder of the test.
struct ImportFixture {
    // Members are built in this order, so the program folder stands before the dialog is
    // constructed and reads its paths and captions. They go in reverse order, so the dialog is
    // gone before the folder is.
    TestHome home;
    QTemporaryDir pictures;
    frmCustomMapImport dialog;
    ImportFixture() { dialog.show(); }
    // Writes the bytes under the given name and returns the full path, ready to be the file
    // dialog's answer. The folder lies outside the home, so a listing of the home shows what the
    // import did and not the source picture.
    QString picture(const QString& name, const QByteArray& bytes) const {
        Put(pictures.path() + "/" + name, bytes);
        return pictures.path() + "/" + name;
    }
    void choose(const char* button) const { dialog.findChild<QRadioButton*>(button)->click(); }
    // A real mouse click on the Search button, so the button has to be visible and enabled. The
    // scripted boxes are answered during the click, and the tests check the outcome as soon as it
    // returns.
    void search() { QTest::mouseClick(dialog.cmdImport, Qt::LeftButton); }
};

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Every test builds its own home and window, so no choice, file or scripted
// answer carries over to the next.
class tst_frmCustomMapImport : public QObject {
    Q_OBJECT
private slots:
    void windowAsItOpens();
    void languageFileGivesTheCaptions();
    void noGameRunsTheHintOnce();
    void hidingTheWindowEndsTheHint_data();
    void hidingTheWindowEndsTheHint();
    void imports_data();
    void imports();
    void writeThatBreaksOffKeepsTheOlderPicture();
    void boxesAsTheyAsk();
    void gameIsReadAtTheCopy();
    void destinationLabelOpensTheFolder();
    void ribbonOpensItWithoutServerWindow();
    void trayExitClosesIt();
    void importedPictureShowsInMapDialogAndOverview();
};

void tst_frmCustomMapImport::windowAsItOpens() {
    ImportFixture t;
    QCOMPARE(t.dialog.objectName(), QString("frmCustomMapImport"));
    QCOMPARE(t.dialog.windowTitle(), QString("Import custom map pictures"));
    QStringList captions;
    for (QRadioButton* b :
         {gameButton(t.dialog, "rbCOD"), gameButton(t.dialog, "rbCODUO"), gameButton(t.dialog, "rbCOD2"),
          gameButton(t.dialog, "rbCOD4"), gameButton(t.dialog, "rbCOD5"), gameButton(t.dialog, "rbCOD6"),
          gameButton(t.dialog, "rbCOD7")})
        captions << b->objectName() + "=" + b->text();
    QCOMPARE(
        captions,
        (QStringList{"rbCOD=Call of Duty", "rbCODUO=Call of Duty: United Offensive", "rbCOD2=Call of Duty 2",
                     "rbCOD4=Call of Duty 4", "rbCOD5=Call of Duty: World at War",
                     "rbCOD6=Call of Duty: Modern Warfare 2", "rbCOD7=Call of Duty: Black Ops"}));
    // The list above proves that the seven named buttons exist. The count proves there is no
    // eighth one without an entry there.
    QCOMPARE(t.dialog.findChildren<QRadioButton*>().size(), 7);
    QCOMPARE(chosenGame(t.dialog), QString("none"));
    QCOMPARE(t.dialog.cmdImport->text(), QString("Search picture"));
    QCOMPARE(t.dialog.cmdCancel->text(), QString("Close"));
    QCOMPARE(
        t.dialog.lblExplainSize->text(),
        QString(
            "Don't worry about the dimensions, CoD VN fits the picture automatically to the picturebox."));
    QCOMPARE(t.dialog.lblExplainCopyPaste->text(),
             QString("You can also manually copy/paste the .jpg files into the destination folder:"));
    QVERIFY(!t.dialog.tmrFlashRadio.isActive());
    QCOMPARE(t.dialog.tmrFlashRadio.interval(), 250);
    // pb1 is the hint's position. It is 0 whenever no hint runs, and the tests below check that it
    // returns there.
    QCOMPARE(t.dialog.pb1, 0);
    QTest::mouseClick(t.dialog.cmdCancel, Qt::LeftButton);
    QVERIFY(!t.dialog.isVisible());
}

// The window's captions come from its section of the language file; the
// destination stays the folder.
void tst_frmCustomMapImport::languageFileGivesTheCaptions() {
    // The language file and the preference that selects it must be written before the dialog is
    // constructed, because the captions are already in place when the constructor returns.
    TestHome home;
    home.write("Lang/Deutsch.ini", "[frmCustomMapImport]\r\ncmdImport=Bild suchen\r\ncmdCancel=Schliessen\r\n"
                                   "lblExplainSize=Die Groesse passt %app_name_short% an.\r\n"
                                   "lblDestination=nicht hier\r\n");
    home.write("Preferences.ini", "[Settings]\r\nLang=Deutsch\r\n");
    frmCustomMapImport dialog;
    QCOMPARE(dialog.cmdImport->text(), QString("Bild suchen"));
    QCOMPARE(dialog.cmdCancel->text(), QString("Schliessen"));
    QCOMPARE(dialog.lblExplainSize->text(), QString("Die Groesse passt CoD VN an."));
    // The section has no line for this label, and the result is an empty caption, not the English
    // text. A language file therefore has to carry every caption it wants shown.
    QCOMPARE(dialog.lblExplainCopyPaste->text(), QString());
    QCOMPARE(dialog.lblDestination->text(), home.path() + "/MapsCustom");
}

// Without a game the hint runs once down the buttons and ends with none
// chosen; no file dialog opens (any box would fail the test).
void tst_frmCustomMapImport::noGameRunsTheHintOnce() {
    ImportFixture t;
    QStringList shown;
    // Toggled also fires when a button goes off, so only the changes to on are noted. The list
    // then holds one entry per step, in the order the hint took them and not in the order of
    // findChildren.
    for (QRadioButton* b : t.dialog.findChildren<QRadioButton*>())
        connect(b, &QRadioButton::toggled, b, [&, b](bool on) {
            if (on) shown << b->objectName();
        });
    QElapsedTimer clock;
    clock.start();
    t.search();
    QVERIFY(t.dialog.tmrFlashRadio.isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!t.dialog.tmrFlashRadio.isActive(), 5000);
    // One timer interval is 250 ms. A hint that ran through all seven buttons on a single tick
    // would end before 270 ms and fail here.
    QVERIFY2(clock.elapsed() >= 270, QByteArray::number(clock.elapsed()));
    QCOMPARE(shown, (QStringList{"rbCOD", "rbCODUO", "rbCOD2", "rbCOD4", "rbCOD5", "rbCOD6", "rbCOD7"}));
    QCOMPARE(chosenGame(t.dialog), QString("none"));
    QCOMPARE(t.dialog.pb1, 0);
}

void tst_frmCustomMapImport::hidingTheWindowEndsTheHint_data() {
    QTest::addColumn<int>("steps"); // of the hint before the window hides
    QTest::newRow("not yet on a button") << 0;
    QTest::newRow("on the first button") << 1;
    // Seven steps put the hint on the seventh button with the timer still running. Clearing that
    // button takes one more tick, so this row hides the window just before the normal end.
    QTest::newRow("on the last button") << 7;
}

// A hidden window wakes nobody: the hint ends at once, with none chosen,
// and the next one starts from the top.
void tst_frmCustomMapImport::hidingTheWindowEndsTheHint() {
    QFETCH(int, steps);
    ImportFixture t;
    t.search();
    QVERIFY(t.dialog.tmrFlashRadio.isActive());
    // The steps are called directly and without returning to the event loop, so the real timer
    // cannot slip in a tick of its own and the count stays exact.
    for (int i = 0; i < steps; ++i)
        t.dialog.tmrFlashRadio_Timer();
    QCOMPARE(chosenGame(t.dialog) != "none", steps > 0);
    t.dialog.hide();
    QVERIFY(!t.dialog.tmrFlashRadio.isActive());
    QCOMPARE(chosenGame(t.dialog), QString("none"));
    QCOMPARE(t.dialog.pb1, 0);
    t.dialog.show();
    t.search();
    // One step after the restart has to land on the first button. A position left over from the
    // hidden run would put it further down the list.
    t.dialog.tmrFlashRadio_Timer();
    QVERIFY(gameButton(t.dialog, "rbCOD")->isChecked());
}

void tst_frmCustomMapImport::imports_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("file");        // the chosen file's name; "text:" a text file of that name
    QTest::addColumn<QStringList>("answers"); // "file", "Yes", "No", "cancel", "type:<text>"
    QTest::addColumn<QString>(
        "standing");                      // in the game folder first: "older:<name>", "folder:<name>", "gone"
    QTest::addColumn<QString>("written"); // the file that comes into the program folder, or ""
    QTest::addColumn<QStringList>("messages");

    const QStringList ok{"i:File copy successful."};
    const QStringList cancelled{"i:The import has been cancelled."};
    const QStringList badName{"e:This name cannot be used for a picture file."};
    QTest::newRow("own name") << "rbCOD4"
                              << "crash.jpg" << QStringList{"file", "No"} << ""
                              << "MapsCustom/CoD4/crash.jpg" << ok;
    QTest::newRow("map name") << "rbCOD4"
                              << "crash.jpg" << QStringList{"file", "Yes", "type:mp_test"} << ""
                              << "MapsCustom/CoD4/mp_test.jpg" << ok;
    // The extension is added to whatever was typed, without looking for one already there, so
    // "mp_test.jpg" ends up as "mp_test.jpg.jpg".
    QTest::newRow("name with extension")
        << "rbCOD4"
        << "crash.jpg" << QStringList{"file", "Yes", "type:mp_test.jpg"} << ""
        << "MapsCustom/CoD4/mp_test.jpg.jpg" << ok;
    QTest::newRow("United Offensive") << "rbCODUO"
                                      << "crash.jpg" << QStringList{"file", "No"} << ""
                                      << "MapsCustom/CoDUO/crash.jpg" << ok;
    QTest::newRow("Modern Warfare 2") << "rbCOD6"
                                      << "mp_rust.jpg" << QStringList{"file", "No"} << ""
                                      << "MapsCustom/CoD6/mp_rust.jpg" << ok;
    QTest::newRow("Black Ops") << "rbCOD7"
                               << "mp_nuked.jpg" << QStringList{"file", "No"} << ""
                               << "MapsCustom/CoD7/mp_nuked.jpg" << ok;
    // The copy gets a lower case extension even when the chosen file has capitals: "mp_test.JPG"
    // is stored as "mp_test.jpg".
    QTest::newRow("own name in capitals") << "rbCOD4"
                                          << "mp_test.JPG" << QStringList{"file", "No"} << ""
                                          << "MapsCustom/CoD4/mp_test.jpg" << ok;
    QTest::newRow("file dialog cancelled") << "rbCOD4"
                                           << "crash.jpg" << QStringList{"cancel"} << ""
                                           << "" << cancelled;
    QTest::newRow("input box cancelled") << "rbCOD4"
                                         << "crash.jpg" << QStringList{"file", "Yes", "cancel"} << ""
                                         << "" << QStringList{};
    // An empty name counts as a cancelled input box and ends without any message. The row with
    // blanks only is different: that is a name, and it is refused with an error.
    QTest::newRow("input box empty") << "rbCOD4"
                                     << "crash.jpg" << QStringList{"file", "Yes", "type:"} << ""
                                     << "" << QStringList{};
    // The import does not create the game's folder again. With the folder gone the copy fails, and
    // the user gets the same message as after cancelling the file dialog.
    QTest::newRow("game folder removed") << "rbCOD2"
                                         << "crash.jpg" << QStringList{"file", "No"} << "gone"
                                         << "" << cancelled;
    QTest::newRow("parent folder") << "rbCOD4"
                                   << "crash.jpg" << QStringList{"file", "Yes", "type:../x"} << ""
                                   << "" << badName;
    // Backslashes are refused like slashes, also on systems where a backslash is an ordinary
    // character in a file name.
    QTest::newRow("windows parent folder")
        << "rbCOD4"
        << "crash.jpg" << QStringList{"file", "Yes", "type:..\\..\\x"} << ""
        << "" << badName;
    QTest::newRow("subfolder") << "rbCOD4"
                               << "crash.jpg" << QStringList{"file", "Yes", "type:a/b"} << ""
                               << "" << badName;
    QTest::newRow("blanks only") << "rbCOD4"
                                 << "crash.jpg" << QStringList{"file", "Yes", "type:   "} << ""
                                 << "" << badName;
    // The name ends in .jpg but the bytes are plain text, so this refusal has to come from the
    // content and not from the extension.
    QTest::newRow("text file") << "rbCOD4"
                               << "text:pic.jpg" << QStringList{"file", "No"} << ""
                               << "" << QStringList{"e:The chosen file is not a picture."};
    // An older picture is replaced without a further question: the script holds no answer for one,
    // and the success message is the one box expected after the name.
    QTest::newRow("older picture replaced")
        << "rbCOD4"
        << "crash.jpg" << QStringList{"file", "Yes", "type:mp_test"} << "older:mp_test.jpg"
        << "MapsCustom/CoD4/mp_test.jpg" << ok;
    QTest::newRow("folder under the name")
        << "rbCOD4"
        << "crash.jpg" << QStringList{"file", "Yes", "type:mp_test"} << "folder:mp_test.jpg"
        << "" << cancelled;
}

void tst_frmCustomMapImport::imports() {
    QFETCH(QString, game);
    QFETCH(QString, file);
    QFETCH(QStringList, answers);
    QFETCH(QString, standing);
    QFETCH(QString, written);
    QFETCH(QStringList, messages);
    ImportFixture t;
    // Derives the folder from the button's name: "rbCOD4" loses its first two letters to give
    // "COD4", then becomes "CoD4". In the same way "rbCODUO" gives "CoDUO".
    const QString folder = t.home.file("MapsCustom/" + game.mid(2).replace("COD", "CoD"));
    const QByteArray chosenBytes =
        file.startsWith("text:") ? QByteArray("no picture at all") : Plain(QColor(200, 40, 40));
    // Takes the part after the last colon, so "text:pic.jpg" becomes "pic.jpg", while "crash.jpg"
    // has no colon and stays whole.
    const QString chosen = t.picture(file.section(':', -1), chosenBytes);
    if (standing.startsWith("older:")) Put(folder + "/" + standing.mid(6), Plain(Qt::blue, 8, 8));
    if (standing.startsWith("folder:")) QVERIFY(QDir().mkpath(folder + "/" + standing.mid(7)));
    if (standing == "gone") QVERIFY(QDir(folder).removeRecursively());
    PromptScript prompts;
    for (const QString& a : answers) {
        if (a == "file") prompts.answerText(chosen);
        if (a == "Yes") prompts.answer(Prompt::Answer::Yes);
        if (a == "No") prompts.answer(Prompt::Answer::No);
        if (a == "cancel") prompts.cancel();
        if (a.startsWith("type:")) prompts.answerText(a.mid(5));
    }
    prompts.answer(Prompt::Answer::Ok); // the result, if any
    // Taken after the standing files are set up and before the import starts, so every difference
    // found later comes from the import.
    const auto before = Contents(t.home.path());

    t.choose(qPrintable(game));
    t.search();

    QCOMPARE(results(prompts), messages);
    auto expected = before;
    // Adds the new file or, for the older picture, replaces the bytes under the same key.
    // Comparing the whole program folder then also catches a leftover temporary file or a copy in
    // the wrong game's folder.
    if (!written.isEmpty()) expected[written] = chosenBytes;
    QCOMPARE(Contents(t.home.path()), expected);
    QCOMPARE(chosenGame(t.dialog), game);
}

// A copy whose writing breaks off says the import was cancelled and leaves
// the older picture of that name as it was.
void tst_frmCustomMapImport::writeThatBreaksOffKeepsTheOlderPicture() {
    ImportFixture t;
    const QByteArray older = Plain(Qt::blue, 8, 8);
    Put(t.home.file("MapsCustom/CoD4/mp_test.jpg"), older);
    const QByteArray big = Busy(200);
    // The limit below is twice the older picture's size. More than four times that size makes sure
    // the new picture cannot fit and its writing breaks off partway.
    QVERIFY(big.size() > 4 * older.size());
    PromptScript prompts;
    prompts.answerText(t.picture("big.jpg", big)).answer(Prompt::Answer::Yes).answerText("mp_test");
    prompts.answer(Prompt::Answer::Ok);
    const auto before = Contents(t.home.path());
    t.choose("rbCOD4");

    {
        // The limit covers the import alone and ends with this block, before the results are read.
        // If it did not take hold the copy would succeed, so the next line checks it first.
        const FileSizeLimit limit(older.size() * 2);
        QVERIFY(limit.active());
        t.search();
    }

    QCOMPARE(results(prompts), QStringList{"i:The import has been cancelled."});
    QCOMPARE(Contents(t.home.path()), before);
}

void tst_frmCustomMapImport::boxesAsTheyAsk() {
    ImportFixture t;
    PromptScript prompts;
    prompts.answerText(t.picture("crash.jpg", Plain(Qt::red)))
        .answer(Prompt::Answer::Yes)
        .answerText("mp_crash")
        .answer(Prompt::Answer::Ok);
    t.choose("rbCOD5");
    t.search();
    const QList<Prompt::Request>& asked = prompts.asked();
    // Checked before the entries are read, because the lines below index up to 3 and a missing box
    // would put them past the end of the list.
    QCOMPARE(asked.size(), 4);
    QCOMPARE(asked[0].kind, Prompt::Kind::OpenFile);
    QCOMPARE(asked[0].defaultText, QDir::homePath());
    QVERIFY2(asked[0].filter.endsWith("(*.jpg)"), qPrintable(asked[0].filter));
    QCOMPARE(asked[1].kind, Prompt::Kind::Message);
    QCOMPARE(asked[1].text, QString("Do you want to rename the file?"));
    QCOMPARE(asked[1].buttons, Prompt::Buttons::YesNo);
    QCOMPARE(asked[1].icon, Prompt::Icon::Warning);
    QCOMPARE(asked[1].title, QString("CoD Vantor"));
    QCOMPARE(asked[2].kind, Prompt::Kind::Input);
    QCOMPARE(asked[2].text, QString("How do you want to call the picture (without extension)?"));
    QCOMPARE(asked[2].title, QString("Rename file"));
    QCOMPARE(asked[2].defaultText, QString());
    QCOMPARE(asked[3].text, QString("File copy successful."));
    QCOMPARE(asked[3].title, QString("CoD Vantor"));
    // Every box must belong to the import window, so that it opens over that window and not over
    // another one.
    for (const Prompt::Request& r : asked)
        QCOMPARE(r.owner, &t.dialog);
    QVERIFY(QFileInfo(t.home.file("MapsCustom/CoD5/mp_crash.jpg")).isFile());
}

// The boxes let the window run: the game chosen when the copy starts is
// the one that counts, and with none chosen by then nothing is copied.
void tst_frmCustomMapImport::gameIsReadAtTheCopy() {
    for (const char* switchTo : {"rbCOD", ""}) {
        ImportFixture t;
        ActingPrompts prompts;
        prompts.answerText(t.picture("crash.jpg", Plain(Qt::red))).answer(Prompt::Answer::No);
        prompts.answer(Prompt::Answer::Ok);
        // Runs when the rename question opens, which is after the file was chosen and before the
        // copy. The first pass switches to another game there, the second leaves none chosen.
        prompts.act = [&] {
            if (*switchTo) {
                t.choose(switchTo);
            } else {
                // Qt does not let the checked button of an exclusive group be unchecked by itself.
                // Exclusivity is lifted for the moment of clearing and then put back, so that the
                // group works as before.
                gameButton(t.dialog, "rbCOD4")->setAutoExclusive(false);
                gameButton(t.dialog, "rbCOD4")->setChecked(false);
                gameButton(t.dialog, "rbCOD4")->setAutoExclusive(true);
            }
        };
        const auto before = Contents(t.home.path());
        t.choose("rbCOD4");
        t.search();
        auto expected = before;
        if (*switchTo) {
            expected["MapsCustom/CoD/crash.jpg"] = Get(t.pictures.path() + "/crash.jpg");
            QCOMPARE(results(prompts), QStringList{"i:File copy successful."});
        } else {
            QCOMPARE(results(prompts), QStringList{});
        }
        QCOMPARE(Contents(t.home.path()), expected);
    }
}

void tst_frmCustomMapImport::destinationLabelOpensTheFolder() {
    ImportFixture t;
    QStringList opened;
    // Records the target in place of opening a file manager. Returning true tells the caller that
    // the folder was opened.
    Shell::SetOpener([&](const QString& target) {
        opened << target;
        return true;
    });
    // Puts the normal opener back on every way out, including a failed QCOMPARE, which returns
    // early. The guard is declared after the list the opener writes to, so it runs before that
    // list is destroyed.
    const auto restore = qScopeGuard([] { Shell::SetOpener({}); });
    // The label names the folder it opens: the chosen game's, or the one
    // above them all while none is chosen.
    QCOMPARE(t.dialog.lblDestination->text(), t.home.path() + "/MapsCustom");
    // As plain text, a path with characters such as < or & shows exactly as it is and is not read
    // as markup.
    QCOMPARE(t.dialog.lblDestination->textFormat(), Qt::PlainText);
    QTest::mouseClick(t.dialog.lblDestination, Qt::LeftButton);
    t.choose("rbCOD2");
    QCOMPARE(t.dialog.lblDestination->text(), t.home.path() + "/MapsCustom/CoD2");
    QTest::mouseClick(t.dialog.lblDestination, Qt::LeftButton);
    t.choose("rbCOD4");
    QCOMPARE(t.dialog.lblDestination->text(), t.home.path() + "/MapsCustom/CoD4");
    QTest::mouseClick(t.dialog.lblDestination, Qt::LeftButton);
    QCOMPARE(opened, (QStringList{t.home.path() + "/MapsCustom", t.home.path() + "/MapsCustom/CoD2",
                                  t.home.path() + "/MapsCustom/CoD4"}));
}

// Import picture on the ribbon's Home tab opens the window modal, with no
// server window open.
void tst_frmCustomMapImport::ribbonOpensItWithoutServerWindow() {
    ServerWindowFixture f;
    delete f.window;
    f.main->MDIForm_Load();
    bool opened = false;
    QString destination;
    // Set up before the command, because the window opens modal and this has to run from the event
    // loop while it is up. If the window is not found, opened stays false and the check after the
    // command fails.
    QTimer::singleShot(100, [&] {
        auto* d = qobject_cast<frmCustomMapImport*>(DialogRegistry::Find("frmCustomMapImport"));
        if (!d) return;
        // Every game's pictures can be imported.
        opened = d->isModal() && d->isVisible() && chosenGame(*d) == "none" && !d->tmrFlashRadio.isActive() &&
                 d->findChildren<QRadioButton*>().size() == 7;
        gameButton(*d, "rbCOD4")->click();
        destination = d->lblDestination->text();
        QTest::mouseClick(d->cmdCancel, Qt::LeftButton);
    });
    f.main->ExecuteRibbonCommand(f.main->GetRibbonBar()->createControl(RibbonKind::Button, 2015),
                                 RibbonCommands());
    QTRY_VERIFY(opened);
    QCOMPARE(destination, f.home.path() + "/MapsCustom/CoD4");
    QTRY_VERIFY(!DialogRegistry::IsOpen("frmCustomMapImport"));
}

// The tray's Exit closes the window before it asks.
void tst_frmCustomMapImport::trayExitClosesIt() {
    ServerWindowFixture f;
    f.main->MDIForm_Load();
    bool closedBeforeTheQuestion = false;
    QTimer::singleShot(100, [&] {
        QWidget* d = DialogRegistry::Find("frmCustomMapImport");
        if (!d || !d->isVisible()) return;
        f.main->tray()->Entry("mnuTrayExit")->trigger();
        // Read directly after the trigger returns: the import window must be hidden by the time
        // the exit question exists.
        closedBeforeTheQuestion = !d->isVisible() && f.main->findChild<frmExit*>();
    });
    f.main->ExecuteRibbonCommand(f.main->GetRibbonBar()->createControl(RibbonKind::Button, 2015),
                                 RibbonCommands());
    QTRY_VERIFY(closedBeforeTheQuestion);
    QTRY_VERIFY(!DialogRegistry::IsOpen("frmCustomMapImport"));
}

// A picture imported under the map's name shows in the CoD4 map dialog and
// the server overview while the server runs that map.
void tst_frmCustomMapImport::importedPictureShowsInMapDialogAndOverview() {
    Fixture t;
    QTemporaryDir pictures;
    const QString chosen = pictures.path() + "/screenshot.jpg";
    Put(chosen, Plain(QColor(20, 210, 40), 64, 32));
    {
        // The block closes the import window and drops its script before the map dialog opens, so
        // what shows afterwards must come from the stored file.
        frmCustomMapImport import;
        import.show();
        PromptScript prompts;
        prompts.answerText(chosen)
            .answer(Prompt::Answer::Yes)
            .answerText("mp_custom")
            .answer(Prompt::Answer::Ok);
        gameButton(import, "rbCOD4")->click();
        QTest::mouseClick(import.cmdImport, Qt::LeftButton);
        QCOMPARE(results(prompts), QStringList{"i:File copy successful."});
    }
    // JPEG is lossy, so the colour is compared loosely: green was saved as 210 and may be off by
    // less than 20, and red was 20 and must stay under 60. The size is tested first, so the middle
    // pixel is read from a picture known to be 64 by 32.
    const auto isImported = [](const QImage& shown) {
        return shown.size() == QSize(64, 32) && qAbs(QColor(shown.pixel(32, 16)).green() - 210) < 20 &&
               QColor(shown.pixel(32, 16)).red() < 60;
    };

    t.f.server.on("mapname", variable("mapname", "mp_custom"));
    QVERIFY(t.open(true));
    QVERIFY2(t.dialog->PictureShown().endsWith("/MapsCustom/CoD4/mp_custom.jpg"),
             qPrintable(t.dialog->PictureShown()));
    QVERIFY(isImported(t.dialog->pMaps->pixmap().toImage()));
    // The map dialog is closed first, so the overview has to load the picture on its own status
    // reply.
    t.dialog.reset();

    const QByteArray ff("\xFF\xFF\xFF\xFF", 4);
    t.f.server.on("getstatus", QList<FakeGameServer::Reply>{FakeGameServer::Reply{
                                   ff + "statusResponse\n\\gamename\\Call of Duty 4\\mapname\\mp_custom\n", 0,
                                   false, true}});
    // The server has already received queries from the map dialog. Counting them first makes the
    // wait below end on the new status query and not on an old one.
    const int before = int(t.f.server.received().size());
    t.f.window->Connection()->SendStatusQuery();
    QVERIFY(t.f.server.waitForDatagrams(before + 1));
    // The reply arrives through the event loop some time after the query was received, so the
    // picture is polled for up to five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(isImported(t.f.window->Overview()->picMaps->pixmap().toImage()), 5000);
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file and not in a header.
QTEST_MAIN(tst_frmCustomMapImport)
#include "tst_frmCustomMapImport.moc"
