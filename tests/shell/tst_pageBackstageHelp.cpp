// The backstage page "Help": its fixed texts, the language line with its
// translator, the two web buttons (disabled without a web host) and the
// separator that follows the page.
#include "TestHome.h"
#include "core/modINIFile.h"
#include "core/modMultiLanguage.h"
#include "platform/Shell.h"
#include "platform/ribbon/RibbonBackstage.h"
#include "platform/ribbon/RibbonBackstageButton.h"
#include "platform/ribbon/RibbonBar.h"
#include "shell/frmMain.h"
#include "shell/pageBackstageHelp.h"

#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QTest>

namespace {

// Writes one key of [Settings] in the test home's Preferences.ini. The tests call it before they
// build the page, so the page finds the value from the start.
void setting(const TestHome& home, const QString& key, const QString& value) {
    modINIFile::WriteIniValue(home.file("Preferences.ini"), "Settings", key, value);
}

// Collects the texts of all labels below the page, at any depth, in the order findChildren returns
// them. Labels without text, such as one that holds only a picture, are left out.
QStringList labelTexts(const QWidget& page) {
    QStringList out;
    for (const QLabel* label : page.findChildren<QLabel*>())
        if (!label->text().isEmpty()) out << label->text();
    return out;
}

} // namespace

// Each test makes its own TestHome first, so settings and language files do not carry over from
// one row to the next. Most build the page directly and read its public controls; the last one
// goes through frmMain to see that the page is reachable from the ribbon.
class tst_pageBackstageHelp : public QObject {
    Q_OBJECT
private slots:
    void languageAndTranslator_data();
    void languageAndTranslator();
    void fixedTexts();
    void buttonsOpenTheWebPages_data();
    void buttonsOpenTheWebPages();
    void separatorFollowsThePageHeight();
    void startupPutsThePageInTheBackstage();
};

void tst_pageBackstageHelp::languageAndTranslator_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("translator");
    // An empty language name behaves like English, and neither row writes a language file.
    QTest::newRow("none") << "" << QByteArray() << "Current language: English"
                          << "Translation by: Vantor Team";
    QTest::newRow("English") << "English" << QByteArray() << "Current language: English"
                             << "Translation by: Vantor Team";
    // The file's captions for the main window do not reach the page.
    QTest::newRow("with translator") << "Deutsch"
                                     << QByteArray(
                                            "[frmInfo]\r\ntranslator=Hans Weber\r\n[frmMain]\r\n"
                                            "lblAbout=Ueber\r\nlblVersion=Fassung\r\nbscmdWebsite=Netz\r\n")
                                     << "Current language: Deutsch"
                                     << "Translation by: Hans Weber";
    // A language file that lacks the translator key leaves the name blank after the colon; it does
    // not fall back to the English "Vantor Team".
    QTest::newRow("without translator")
        << "Deutsch" << QByteArray("[frmInfo]\r\nother=x\r\n") << "Current language: Deutsch"
        << "Translation by: ";
}

void tst_pageBackstageHelp::languageAndTranslator() {
    QFETCH(QString, lang);
    QFETCH(QByteArray, file);
    QFETCH(QString, language);
    QFETCH(QString, translator);
    TestHome home;
    setting(home, "Lang", lang);
    // The file is named after the language, so "Deutsch" becomes Lang/Deutsch.ini. Rows with empty
    // content write none.
    if (!file.isEmpty()) home.write("Lang/" + lang + ".ini", file);

    // Inside a main window, as the backstage holds it, after the main
    // window's language pass.
    QMainWindow host;
    // The name equals the [frmMain] section of the test's language file, whose keys are named like
    // three of the page's controls.
    host.setObjectName("frmMain");
    auto* page = new pageBackstageHelp;
    // The main window takes ownership of the page and deletes it, so the test must not.
    host.setCentralWidget(page);
    modMultiLanguage::ApplyLanguage(&host);

    QCOMPARE(page->lblCurrentLanguage->text(), language);
    QCOMPARE(page->lblCurrentTranslator->text(), translator);
    // These controls would read "Ueber", "Fassung" and "Netz" if the main window's language pass
    // had reached into the page.
    QCOMPARE(page->lblAbout->text(), QString("About CoD Vantor"));
    QCOMPARE(page->lblVersion->text(), QString("Version: 13"));
    QCOMPARE(page->bscmdWebsite->title(), QString("Website"));
    // The button's caption is held in its title; the ordinary button text has to stay empty.
    QVERIFY(page->bscmdWebsite->text().isEmpty());
}

void tst_pageBackstageHelp::fixedTexts() {
    TestHome home;
    pageBackstageHelp page;
    const QStringList expected{"Support",
                               "Website",
                               "See what's new and find resources to help you learn the basics quickly.",
                               "Forums",
                               "Let us know if you need help or how we can make our Products better.",
                               "About CoD Vantor",
                               "Version: 13",
                               "Compatible with",
                               "Call of Duty - 1.5",
                               "Call of Duty: United Offensive - 1.5",
                               "Call of Duty 2 - 1.3",
                               "Call of Duty 4 - 1.7",
                               "Call of Duty: World at War - 1.6",
                               "Call of Duty: Modern Warfare 2",
                               "Call of Duty: Black Ops",
                               "Translation",
                               "Current language: English",
                               "Translation by: Vantor Team"};
    // The comparison covers order and count too: a label with text that is added, removed or
    // created at another place needs the same change in the list above.
    QCOMPARE(labelTexts(page), expected);
    // The shipped logo is there, at its size.
    QCOMPARE(page.imgLogo->pixmap().size(), QSize(285, 60));
}

void tst_pageBackstageHelp::buttonsOpenTheWebPages_data() {
    QTest::addColumn<QString>("webHost");
    QTest::addColumn<QStringList>("opened"); // the site, then the forums; nothing when disabled
    QTest::newRow("placeholder") << "" << QStringList{};
    // A value with a blank and a slash is refused as a host and treated like an empty one, so the
    // buttons stay disabled.
    QTest::newRow("not a host") << "a b/c" << QStringList{};
    // The port is carried over into both addresses.
    QTest::newRow("set host") << "127.0.0.1:8080"
                              << QStringList{"http://127.0.0.1:8080/", "http://127.0.0.1:8080/pageForum.htm"};
}

void tst_pageBackstageHelp::buttonsOpenTheWebPages() {
    QFETCH(QString, webHost);
    QFETCH(QStringList, opened);
    TestHome home;
    setting(home, "WebHost", webHost);
    QStringList targets;
    // The opener records the address and reports success, so no browser starts. It holds a
    // reference to the local list and must not outlive this method.
    Shell::SetOpener([&targets](const QString& target) {
        targets << target;
        return true;
    });
    pageBackstageHelp page;
    page.resize(900, 600);
    page.show();
    // An empty list of expected addresses doubles as the mark of a row whose buttons are disabled.
    const bool usable = !opened.isEmpty();
    const QString why = usable ? QString() : "No web host is set ([Settings] WebHost in Preferences.ini).";
    for (RibbonBackstageButton* button : {page.bscmdWebsite, page.bscmdForums}) {
        QCOMPARE(button->isEnabled(), usable);
        QCOMPARE(button->toolTip(), why);
    }
    // The clicks are made in the disabled rows as well, where they must open nothing. Their order,
    // site before forums, is the order of the expected list.
    QTest::mouseClick(page.bscmdWebsite, Qt::LeftButton);
    QTest::mouseClick(page.bscmdForums, Qt::LeftButton);
    // Takes the opener away before the list it refers to goes out of scope.
    Shell::SetOpener({});
    QCOMPARE(targets, opened);
}

void tst_pageBackstageHelp::separatorFollowsThePageHeight() {
    TestHome home;
    pageBackstageHelp page;
    // A visible widget handles a resize at once, while a hidden one gets the event only when it is
    // shown; the heights below are read straight after resizing.
    page.show();
    page.resize(30, 2);
    // At 2 pixels the page is shorter than the 4 pixels to be taken off, and the height ends at 0
    // instead of going negative.
    QCOMPARE(page.lblBackstageSeparator4->height(), 0);
    // 60 twips shorter than the page, 120 twips below its top.
    page.resize(900, 600);
    // At 15 twips to the pixel, 60 twips are 4 pixels and 120 are 8: 600 - 4 = 596, and the top
    // lies at 8.
    QCOMPARE(page.lblBackstageSeparator4->height(), 596);
    QCOMPARE(page.lblBackstageSeparator4->y(), 8);
    page.resize(900, 760);
    QCOMPARE(page.lblBackstageSeparator4->height(), 756);
    QCOMPARE(page.lblBackstageSeparator4->x(), 392);
}

void tst_pageBackstageHelp::startupPutsThePageInTheBackstage() {
    TestHome home;
    frmMain main;
    main.show();
    main.MDIForm_Load();
    // The cast gives null both when no item has this id and when the item is no backstage page, so
    // the check after it must come before any use.
    auto* help = qobject_cast<RibbonBackstagePage*>(main.GetRibbonBar()->find(10003));
    QVERIFY(help);
    QCOMPARE(help->caption(), QString("Help"));
    QVERIFY(qobject_cast<pageBackstageHelp*>(help->widget()));
}

QTEST_MAIN(tst_pageBackstageHelp)
#include "tst_pageBackstageHelp.moc"
