/*
 * Checks how modMultiLanguage puts translated captions on a window and looks up single message
 * texts. The tests prepare a TestHome with the Lang setting and, where needed, a language file,
 * then call ApplyLanguage or Text and compare the outcome with literal texts. Setting and file
 * must be in place before the call, because they decide what it finds. In the language file the
 * section is the object name of the window and the key is the object name of the control.
 */
#include "TestHome.h"
#include "core/modINIFile.h"
#include "core/modMultiLanguage.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A small window with one control of every kind.
struct Form {
    // Parent of all the controls, directly or through the menu bar. It deletes them along with the
    // Form, so the raw pointers below need no delete and must not be used after the Form is gone.
    QWidget w;
    QLabel* lbl;
    QPushButton* cmd;
    QGroupBox* frame;
    QCheckBox* ck;
    QRadioButton* opt;
    QLineEdit* txt;
    QTabWidget* tabs;
    QMenu* mnu;
    QAction* mnuItem;
    // Has an object name like the others, but kGerman holds no key for it, which makes it the case
    // of a missing translation.
    QLabel* lblUnnamed;

    Form() {
        // Must match the section [frmTest] in kGerman, or none of the captions would be found.
        w.setObjectName("frmTest");
        auto* layout = new QVBoxLayout(&w);
        auto add = [&](auto* widget, const char* name, const char* text) {
            widget->setObjectName(name);
            // QGroupBox has a title and no setText. The choice is made at compile time for each
            // widget type, so the branch that does not fit is never compiled.
            if constexpr (std::is_same_v<std::remove_pointer_t<decltype(widget)>, QGroupBox>)
                widget->setTitle(text);
            else
                widget->setText(text);
            layout->addWidget(widget);
            return widget;
        };
        lbl = add(new QLabel, "lblInfo", "Info");
        cmd = add(new QPushButton, "cmdOK", "OK");
        frame = add(new QGroupBox, "frameMain", "Main");
        ck = add(new QCheckBox, "ckOn", "On");
        opt = add(new QRadioButton, "optA", "A");
        txt = add(new QLineEdit, "txtName", "typed");
        lblUnnamed = add(new QLabel, "lblMissing", "Built in");
        tabs = new QTabWidget;
        tabs->setObjectName("ts1");
        // Indexes 0 to 12 reach past 10, the last tab that is looked up, so both sides of that
        // limit can be compared.
        for (int i = 0; i < 13; ++i)
            tabs->addTab(new QWidget, QString("Tab %1").arg(i));
        layout->addWidget(tabs);
        auto* bar = new QMenuBar(&w);
        mnu = bar->addMenu("File");
        mnu->setObjectName("mnuFile");
        mnuItem = mnu->addAction("Open");
        mnuItem->setObjectName("mnuFileOpen");
    }
};

// A tab's key is the object name of the tab widget followed by the index: ts1 and 0 give ts10, ts1
// and 1 give ts11, ts1 and 12 give ts112. The entries for optA, txtName and ts112 are there to
// show that they are not applied.
const QByteArray kGerman = "[frmTest]\r\n"
                           "lblInfo=%app_name_long% (%app_name_short%) Info\r\n"
                           "cmdOK=%app_name_long% OK\r\n"
                           "frameMain=Haupt\r\n"
                           "ckOn=An\r\n"
                           "optA=Radio\r\n"
                           "txtName=Text\r\n"
                           "ts10=Konsole\r\n"
                           "ts11=Chat\r\n"
                           "ts112=Zwoelf\r\n"
                           "mnuFile=Datei\r\n"
                           "mnuFileOpen=Oeffnen\r\n"
                           "[StatusMessages]\r\n"
                           "NotConnectedSB=Nicht verbunden\r\n";

} // namespace

class tst_modMultiLanguage : public QObject {
    Q_OBJECT
private slots:
    void englishOrEmptyKeepsBuiltTexts_data();
    void englishOrEmptyKeepsBuiltTexts();
    void languageFileSetsCaptionsByKind();
    void missingLanguageFileEmptiesCaptions();
    void messageTextLookup();
    void richTextLabelsTakeNewCaptions();
};

void tst_modMultiLanguage::englishOrEmptyKeepsBuiltTexts_data() {
    QTest::addColumn<QString>("lang");
    QTest::newRow("empty") << "";
    QTest::newRow("English") << "English";
}

void tst_modMultiLanguage::englishOrEmptyKeepsBuiltTexts() {
    QFETCH(QString, lang);
    TestHome home;
    // The file for English deliberately holds German texts. If it were read, the captions would
    // change and the comparisons below would fail.
    home.write("Lang/English.ini", kGerman);
    modINIFile::WriteIniValue(home.file("Preferences.ini"), "Settings", "Lang", lang);
    Form f;
    modMultiLanguage::ApplyLanguage(&f.w);
    QCOMPARE(f.lbl->text(), QString("Info"));
    QCOMPARE(f.cmd->text(), QString("OK"));
    QCOMPARE(f.tabs->tabText(0), QString("Tab 0"));
    QCOMPARE(modMultiLanguage::Text("StatusMessages", "NotConnectedSB", "Not connected to the server!"),
             QString("Not connected to the server!"));
}

void tst_modMultiLanguage::languageFileSetsCaptionsByKind() {
    TestHome home;
    home.write("Lang/German.ini", kGerman);
    modINIFile::WriteIniValue(home.file("Preferences.ini"), "Settings", "Lang", "German");
    Form f;
    modMultiLanguage::ApplyLanguage(&f.w);
    QCOMPARE(f.lbl->text(), QString("CoD Vantor (CoD VN) Info"));
    QCOMPARE(f.cmd->text(), QString("%app_name_long% OK")); // placeholders only on labels
    QCOMPARE(f.frame->title(), QString("Haupt"));
    QCOMPARE(f.ck->text(), QString("An"));
    QCOMPARE(f.mnu->title(), QString("Datei"));
    QCOMPARE(f.mnuItem->text(), QString("Oeffnen"));
    QCOMPARE(f.tabs->tabText(0), QString("Konsole"));
    QCOMPARE(f.tabs->tabText(1), QString("Chat"));
    QCOMPARE(f.tabs->tabText(2), QString());          // no fall-back to the built-in text
    QCOMPARE(f.tabs->tabText(11), QString("Tab 11")); // only items 0 to 10 are looked up
    // The file does have a text for this tab, ts112, so the old caption proves that the limit
    // holds and not merely that a key is absent.
    QCOMPARE(f.tabs->tabText(12), QString("Tab 12"));
    // Without a key the built-in text is replaced by an empty one, not kept.
    QCOMPARE(f.lblUnnamed->text(), QString());
    // Kinds that keep their texts.
    QCOMPARE(f.opt->text(), QString("A"));
    QCOMPARE(f.txt->text(), QString("typed"));
}

// A language without a file is not treated like English. Each lookup comes back empty, so captions
// are blanked, while the line edit is left alone as usual.
void tst_modMultiLanguage::missingLanguageFileEmptiesCaptions() {
    TestHome home;
    modINIFile::WriteIniValue(home.file("Preferences.ini"), "Settings", "Lang", "Klingon");
    Form f;
    modMultiLanguage::ApplyLanguage(&f.w);
    QCOMPARE(f.lbl->text(), QString());
    QCOMPARE(f.cmd->text(), QString());
    QCOMPARE(f.tabs->tabText(0), QString());
    QCOMPARE(f.txt->text(), QString("typed"));
}

void tst_modMultiLanguage::messageTextLookup() {
    TestHome home;
    home.write("Lang/German.ini", kGerman);
    modINIFile::WriteIniValue(home.file("Preferences.ini"), "Settings", "Lang", "German");
    QCOMPARE(modMultiLanguage::Text("StatusMessages", "NotConnectedSB", "Not connected to the server!"),
             QString("Nicht verbunden"));
    // With a language set, a missing key gives an empty text and not the third argument, which is
    // returned only in the English or empty case tested above.
    QCOMPARE(modMultiLanguage::Text("StatusMessages", "Missing", "English"), QString());
}

// A label showing markup holds objects of its own (its text document, the
// document's frames and lists); a new caption deletes them while the walk
// over the window's controls still has them in its list.
void tst_modMultiLanguage::richTextLabelsTakeNewCaptions() {
    TestHome home;
    home.write("Lang/German.ini", "[frmRich]\r\n"
                                  "lblLink=<b>fett</b> bleibt Text\r\n"
                                  "lblTable=<table><tr><td>neu</td></tr></table>\r\n"
                                  "cmdAfter=Weiter\r\n");
    modINIFile::WriteIniValue(home.file("Preferences.ini"), "Settings", "Lang", "German");
    QWidget w;
    w.setObjectName("frmRich");
    auto* layout = new QVBoxLayout(&w);
    // The text format is left at Qt's default, which detects markup by itself. That separates this
    // label from the next one, whose format is set explicitly.
    auto* link = new QLabel("<a href='https://x.example'>Visit</a><ul><li>one</li><li>two</li></ul>");
    link->setObjectName("lblLink");
    link->setOpenExternalLinks(true);
    auto* table = new QLabel;
    table->setObjectName("lblTable");
    table->setTextFormat(Qt::RichText); // the program's own markup
    table->setText("<table><tr><td>a</td><td>b</td></tr></table><ol><li>x</li></ol>");
    // Placed after both labels, so its new caption shows that the walk carries on once their inner
    // objects have been replaced.
    auto* after = new QPushButton("Next");
    after->setObjectName("cmdAfter");
    for (QWidget* c : std::initializer_list<QWidget*>{link, table, after})
        layout->addWidget(c);
    // The window is shown first so that the labels lay out their markup and really hold the inner
    // objects when the captions change.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    modMultiLanguage::ApplyLanguage(&w);
    // A label that only detected markup is switched to plain text, so tags in a language file
    // appear as typed. The label set to RichText keeps its format and renders them.
    QCOMPARE(link->textFormat(), Qt::PlainText);
    QCOMPARE(link->text(), QString("<b>fett</b> bleibt Text"));
    QCOMPARE(table->textFormat(), Qt::RichText);
    QCOMPARE(table->text(), QString("<table><tr><td>neu</td></tr></table>"));
    QCOMPARE(after->text(), QString("Weiter"));
    // Applied again, now that the labels hold other objects.
    modMultiLanguage::ApplyLanguage(&w);
    QCOMPARE(after->text(), QString("Weiter"));
}

QTEST_MAIN(tst_modMultiLanguage)
#include "tst_modMultiLanguage.moc"
