// The main window's ribbon as built at start-up: captions, tabs, groups,
// Tools popup, quick-access bar, and the looks of the Styles items.
#include "TestHome.h"
#include "core/modINIFile.h"
#include "platform/Registry.h"
#include "platform/ribbon/RibbonBar.h"
#include "ribbon/CreateRibbonBar.h"
#include "ribbon/RibbonCaptions.h"
#include "ribbon/RibbonStyles.h"

#include <QFile>
#include <QMainWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Gives each tab as "id caption" in bar order, so one comparison covers ids, captions and order. A
// tab with an empty caption still ends in a space, as in "8000 ".
QStringList Tabs(const RibbonBar* bar) {
    QStringList tabs;
    for (const RibbonTab* t : bar->tabs())
        tabs << QString("%1 %2").arg(t->id()).arg(t->caption());
    return tabs;
}

QString Group(const RibbonBar* bar, int id) {
    for (const RibbonTab* t : bar->tabs())
        for (const RibbonGroup* g : t->groups())
            if (g->id() == id) return g->caption();
    return "<none>";
}

// The lines of a dump from the one starting with first up to the one before
// the one starting with end.
QString Section(const QString& dump, const QString& first, const QString& end) {
    // Searching for the newline plus the text matches only at line starts, and the +1 then steps
    // past that newline. For "a\nquick\ntab" with "quick" and "tab", from is 2 and to is 8, giving
    // "quick\n" with its final newline kept. The very first line of a dump cannot be found this
    // way, as no newline precedes it.
    const int from = int(dump.indexOf("\n" + first)) + 1;
    const int to = int(dump.indexOf("\n" + end, from)) + 1;
    return dump.mid(from, to - from);
}

// The tests call this before they build a bar, so that the setting is in place when the captions
// are chosen.
void SetLanguage(const TestHome& home, const QString& lang) {
    modINIFile::WriteIniValue(home.file("Preferences.ini"), "Settings", "Lang", lang);
}

// Compared character by character with the dump, so the two-space indents, the order of items, the
// begingroup marks and the final newline all count. The text starts right after the opening
// parenthesis because a line break there would become part of it.
const char* kTabRowAndQuickAccess = R"(quickaccess
  button 1050 "Connect"
  button 1051 "Disconnect"
  button 1052 "Reconnect"
tabrow
  popup 0 "Tools" height=22 flags=1
    bar "" position=0
      button 20000 "Always on Top"
      button 20001 "Load on startup" begingroup
      button 20002 "Ostrelle" begingroup
      popup 20050 "Admin Control" begingroup
        bar "" position=0
          button 20051 "Create AC file"
          button 20052 "Import AC file"
          button 20053 "Delete AC file"
      popup 20060 "Shortkeys" begingroup
        bar "" position=0
          button 20061 "Enable"
          button 20062 "Disable"
          button 20063 "Setup"
      popup 20070 "Styles" begingroup
        bar "" position=0
          button 20071 "2007 Blue"
          button 20072 "2007 Silver"
          button 20073 "2007 Black"
          button 20074 "2007 Aqua"
          button 20081 "2010 Blue" begingroup
          button 20082 "2010 Silver"
          button 20083 "2010 Black"
          button 20091 "Scenic" begingroup
)";

// Written in the format Tabs() produces and in bar order, which is not numeric order: 10000 stands
// between 3000 and 5000.
const QStringList kEnglishTabs = {"2000 Home",        "3000 Server Tools", "10000 Join Game", "5000 Console",
                                  "6000 Ingame Chat", "7000 Preferences",  "8000 Messages"};

// The same ids in the same order as kEnglishTabs, for the case where the captions are empty. A tab
// added or moved has to be changed in both lists.
const QList<int> kTabIds = {2000, 3000, 10000, 5000, 6000, 7000, 8000};

} // namespace

class tst_RibbonBuilder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void tabsAreEnglishWithoutALanguage_data();
    void tabsAreEnglishWithoutALanguage();
    void captionsComeFromTheLanguageFile();
    void lowerCaseEnglishNamesALanguageFile();
    void missingLanguageFileGivesEmptyCaptionsButEveryTab();
    void longCaptionIsCutTo199Characters();
    void captionTableHasEveryKey();
    void groupsCarryTheirIdsAndCaptions();
    void systemButtonReadsFileInEveryLanguage();
    void toolsPopupAndQuickAccessBarAsBuilt();
    void styleItemsAreFoundTwoPopupsDeep();
    void eightLooksChangeTheColoursAndStoreSkinColor();
    void skinColorChoosesTheStyleItem_data();
    void skinColorChoosesTheStyleItem();
    void missingStyleFileKeepsTheLookButStoresSkinColor();
    void startUpAppliesTheStoredLookThroughItsStyleItem();

private:
    // Must live as long as the test object, because QTemporaryDir deletes its directory when it is
    // destroyed.
    QTemporaryDir settings_;
};

// Qt Test runs this once before the other slots. That order matters because QSettings::setPath
// does not affect QSettings objects that already exist.
void tst_RibbonBuilder::initTestCase() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_.path());
}

// The first two rows both carry an empty lang. Only writeKey tells a key that is absent from one
// that is present with no value.
void tst_RibbonBuilder::tabsAreEnglishWithoutALanguage_data() {
    QTest::addColumn<bool>("writeKey");
    QTest::addColumn<QString>("lang");
    QTest::newRow("no key") << false << "";
    QTest::newRow("empty") << true << "";
    QTest::newRow("English") << true << "English";
}

void tst_RibbonBuilder::tabsAreEnglishWithoutALanguage() {
    QFETCH(bool, writeKey);
    QFETCH(QString, lang);
    TestHome home;
    // A decoy: if this file were used for "English", tab 2000 would read "Never read" and the
    // comparison with kEnglishTabs would fail.
    home.write("Lang/English.ini", "[frmMain]\r\nRIBBON_HOME=Never read\r\n");
    if (writeKey) SetLanguage(home, lang);
    QMainWindow host;
    RibbonBar* bar = CreateRibbonBar(&host);
    QCOMPARE(host.menuWidget(), bar);
    QCOMPARE(Tabs(bar), kEnglishTabs);
    QCOMPARE(bar->findControl(1050)->caption(), QString("Connect"));
}

void tst_RibbonBuilder::captionsComeFromTheLanguageFile() {
    TestHome home;
    home.write("Lang/Deutsch.ini", "[frmMain]\r\n"
                                   "RIBBON_HOME=Start\r\n"
                                   "RIBBON_SERVERTOOLS=Server-Werkzeuge\r\n"
                                   "RIBBON_JOINGAME=Spiel beitreten\r\n"
                                   "RIBBON_CONSOLE=Konsole\r\n"
                                   "RIBBON_INGAMECHAT=Spiel-Chat\r\n"
                                   "RIBBON_PREFERENCES=Einstellungen\r\n"
                                   "ID_GROUP_MAPS=Kartenoptionen\r\n"
                                   "ID_CONNECT=Verbinden\r\n");
    SetLanguage(home, "Deutsch");
    QMainWindow host;
    RibbonBar* bar = CreateRibbonBar(&host);
    QCOMPARE(Tabs(bar), QStringList({"2000 Start", "3000 Server-Werkzeuge", "10000 Spiel beitreten",
                                     "5000 Konsole", "6000 Spiel-Chat", "7000 Einstellungen",
                                     "8000 "})); // the file lacks RIBBON_MESSAGES: no fall-back
    QCOMPARE(Group(bar, 2010), QString("Kartenoptionen"));
    // The group exists but its caption is not in the file, so it comes out empty and not as the
    // English "Gametype options".
    QCOMPARE(Group(bar, 2020), QString());
    // Group 2060 and the controls 20091 and 1005 keep their English text although the file has no
    // entry for them, unlike group 2020 and control 1051.
    QCOMPARE(Group(bar, 2060), QString("Game dialogs"));
    QCOMPARE(bar->findControl(1050)->caption(), QString("Verbinden"));
    QCOMPARE(bar->findControl(1051)->caption(), QString());
    QCOMPARE(bar->findControl(20091)->caption(), QString("Scenic"));
    QCOMPARE(bar->findControl(1005)->caption(), QString("Exit"));
}

// The language name is compared with regard to case: "english" is not the built-in "English", so
// its file is read. The last tab is empty because that file holds only RIBBON_HOME.
void tst_RibbonBuilder::lowerCaseEnglishNamesALanguageFile() {
    TestHome home;
    home.write("Lang/english.ini", "[frmMain]\r\nRIBBON_HOME=Heim\r\n");
    SetLanguage(home, "english");
    QMainWindow host;
    RibbonBar* bar = CreateRibbonBar(&host);
    QCOMPARE(bar->tabs().first()->caption(), QString("Heim"));
    QCOMPARE(bar->tabs().last()->caption(), QString());
}

// A named language without a file does not fall back to English as an empty name does. The
// looked-up captions become empty, while the tabs and their order stay the same.
void tst_RibbonBuilder::missingLanguageFileGivesEmptyCaptionsButEveryTab() {
    TestHome home;
    SetLanguage(home, "Klingon");
    QMainWindow host;
    RibbonBar* bar = CreateRibbonBar(&host);
    QList<int> ids;
    for (const RibbonTab* t : bar->tabs()) {
        ids << t->id();
        QCOMPARE(t->caption(), QString());
    }
    QCOMPARE(ids, kTabIds);
    QCOMPARE(Group(bar, 2060), QString("Game dialogs"));
    QCOMPARE(Group(bar, 0), QString());
    QCOMPARE(bar->systemButton()->caption(), QString("File"));
}

void tst_RibbonBuilder::longCaptionIsCutTo199Characters() {
    TestHome home;
    // 250 characters exceed the limit, so the last 51 are dropped and the first 199 remain.
    home.write("Lang/Long.ini", "[frmMain]\r\nRIBBON_HOME=" + QByteArray(250, 'x') + "\r\n");
    SetLanguage(home, "Long");
    QMainWindow host;
    RibbonBar* bar = CreateRibbonBar(&host);
    QCOMPARE(bar->tabs().first()->caption(), QString(199, 'x'));
}

void tst_RibbonBuilder::captionTableHasEveryKey() {
    // Adding or removing a caption key means changing this number too.
    QCOMPARE(RibbonCaptions::Count(), 122);
    TestHome home;
    const RibbonCaptions english = RibbonCaptions::Load();
    QVERIFY(!english.fromLanguageFile());
    QCOMPARE(english("ID_GROUP_DIALOGS_EXECUTER_CHANGE_TEXT"), QString("Choose config file"));
    QCOMPARE(english("ID_GROUP_GAME_SETTINGS_BRING_TO_TRAY"),
             QString("Bring CoD Vantor to tray when joining"));
    QCOMPARE(english("ID_RECONNECT"), QString("Reconnect"));
}

void tst_RibbonBuilder::groupsCarryTheirIdsAndCaptions() {
    TestHome home;
    QMainWindow host;
    RibbonBar* bar = CreateRibbonBar(&host);
    QStringList groups;
    for (const RibbonTab* t : bar->tabs()) {
        // The id with its colon is the first element, so join() also puts " | " between it and the
        // first group, as in "8000: | 8010 Ingame messages".
        QStringList line{QString::number(t->id()) + ":"};
        for (const RibbonGroup* g : t->groups())
            line << QString("%1 %2").arg(g->id()).arg(g->caption());
        groups << line.join(" | ");
    }
    // Group ids do not follow the id of their tab: 2040 and 4030 both sit on tab 3000, and tab
    // 5000 ends with group 0.
    QCOMPARE(
        groups,
        QStringList({
            "2000: | 2010 Map options | 2020 Gametype options | 2030 Punkbuster options | 2060 Game dialogs",
            "3000: | 3010 Next map notification | 2040 Config executer | 4030 Centers",
            "10000: | 10010 Join | 10020 Directories | 10030 Settings",
            "5000: | 5010 Clipboard | 5020 Edit | 5030 Layout | 0 Preferences",
            "6000: | 6010 Settings | 6020 Clipboard | 6030 Edit | 6050 Layout",
            "7000: | 7010 General | 7030 Language | 7040 FTP",
            "8000: | 8010 Ingame messages | 8020 Application name | 8030 Private messages",
        }));
}

void tst_RibbonBuilder::systemButtonReadsFileInEveryLanguage() {
    // The file is written in both rounds but selected only in the second, where its single entry
    // has no effect on this button.
    for (const QString lang : {"", "Deutsch"}) {
        TestHome home;
        home.write("Lang/Deutsch.ini", "[frmMain]\r\nRIBBON_HOME=Start\r\n");
        SetLanguage(home, lang);
        QMainWindow host;
        RibbonBar* bar = CreateRibbonBar(&host);
        // The system button is the first line of the dump, which Section() could not find. The
        // doubled backslashes match line breaks that the dump writes as escapes, keeping the
        // description on one line.
        QCOMPARE(bar->dump().section('\n', 0, 0),
                 QString("system 0 \"File\" tip=\"Profiles Manager\" desc=\"Use this menu to manage your "
                         "profiles.\\r\\n\\r\\nLoad profiles, add new profiles, edit profiles and delete "
                         "profiles.\" icon=1 style=1"));
    }
}

void tst_RibbonBuilder::toolsPopupAndQuickAccessBarAsBuilt() {
    TestHome home;
    QMainWindow host;
    RibbonBar* bar = CreateRibbonBar(&host);
    // "tab 2000" is the first tab's own line, so the section takes in both the quick-access bar
    // and the tab row before it.
    QCOMPARE(Section(bar->dump(), "quickaccess", "tab 2000"), QString::fromUtf8(kTabRowAndQuickAccess));
}

void tst_RibbonBuilder::styleItemsAreFoundTwoPopupsDeep() {
    TestHome home;
    QMainWindow host;
    RibbonBar* bar = CreateRibbonBar(&host);
    for (int id : {20071, 20072, 20073, 20074, 20081, 20082, 20083, 20091}) {
        RibbonControl* item = bar->findControl(id);
        // Stops the test on a null item before the lines below dereference it.
        QVERIFY(item);
        QCOMPARE(bar->findAll(id).size(), 1);
        // An item's container is the popup's inner bar, and that bar's owner is the popup itself,
        // here Styles (20070) inside Tools.
        QCOMPARE(qobject_cast<RibbonPopupBar*>(item->container())->owner()->id(), 20070);
    }
}

void tst_RibbonBuilder::eightLooksChangeTheColoursAndStoreSkinColor() {
    TestHome home;
    QMainWindow host;
    RibbonBar* bar = CreateRibbonBar(&host);
    const QList<QPair<int, QString>> looks = {
        {20071, "2007Blue"}, {20072, "2007Silver"}, {20073, "2007Black"}, {20074, "2007Aqua"},
        {20081, "2010Blue"}, {20082, "2010Silver"}, {20083, "2010Black"}, {20091, "7Scenic"}};
    QList<RibbonStyle> seen;
    for (const auto& [id, skin] : looks) {
        QVERIFY(ExecuteStyleCommand(bar, id));
        QCOMPARE(StoredSkinColor(), skin);
        // Each look must differ from all those before it, so two ids that led to the same colours
        // would fail here.
        QVERIFY2(!seen.contains(bar->ribbonStyle()), qPrintable(skin));
        QCOMPARE(bar->styleSheet(), bar->ribbonStyle().barStyleSheet());
        seen << bar->ribbonStyle();
    }
    // 2011 is not a style item: the call returns false and the stored value stays at "7Scenic"
    // from the last round of the loop.
    QVERIFY(!ExecuteStyleCommand(bar, 2011));
    QCOMPARE(StoredSkinColor(), QString("7Scenic"));
}

void tst_RibbonBuilder::skinColorChoosesTheStyleItem_data() {
    QTest::addColumn<QString>("skin");
    QTest::addColumn<int>("id");
    QTest::newRow("2007Blue") << "2007Blue" << 20071;
    QTest::newRow("2007Silver") << "2007Silver" << 20072;
    QTest::newRow("2007Black") << "2007Black" << 20073;
    QTest::newRow("2007Aqua") << "2007Aqua" << 20074;
    QTest::newRow("2010Blue") << "2010Blue" << 20081;
    QTest::newRow("2010Silver") << "2010Silver" << 20082;
    QTest::newRow("2010Black") << "2010Black" << 20083;
    QTest::newRow("7Scenic") << "7Scenic" << 20091;
    // Matching is case-sensitive, so "2007black" counts as unknown. Unknown and empty names alike
    // give 20081, the 2010 Blue item.
    QTest::newRow("case differs") << "2007black" << 20081;
    QTest::newRow("none") << "" << 20081;
    QTest::newRow("unknown") << "Purple" << 20081;
}

void tst_RibbonBuilder::skinColorChoosesTheStyleItem() {
    QFETCH(QString, skin);
    QFETCH(int, id);
    QCOMPARE(StyleCommandForSkinColor(skin), id);
}

void tst_RibbonBuilder::missingStyleFileKeepsTheLookButStoresSkinColor() {
    TestHome home;
    QVERIFY(QFile::remove(home.file("Styles/Office2007.ini")));
    QMainWindow host;
    RibbonBar* bar = CreateRibbonBar(&host);
    QVERIFY(ExecuteStyleCommand(bar, 20083));
    const RibbonStyle black2010 = bar->ribbonStyle();
    // Returns true although the style file is gone: the result tells that the id is a style
    // command, not that a new look was loaded. The bar keeps the 2010 look while the stored name
    // moves on to "2007Black".
    QVERIFY(ExecuteStyleCommand(bar, 20073));
    QCOMPARE(bar->ribbonStyle(), black2010);
    QCOMPARE(StoredSkinColor(), QString("2007Black"));
}

void tst_RibbonBuilder::startUpAppliesTheStoredLookThroughItsStyleItem() {
    TestHome home;
    Registry::Set("SkinColor", "2010Black");
    QMainWindow host;
    RibbonBar* bar = CreateRibbonBar(&host);
    QList<int> executed;
    // trigger() reaches the style code only through this signal. "2010Black" maps to 20083,
    // trigger() emits execute(20083), and the handler records the id and applies the look.
    connect(bar, &RibbonBar::execute, this, [bar, &executed](int id) {
        executed << id;
        ExecuteStyleCommand(bar, id);
    });
    QVERIFY(bar->trigger(StyleCommandForSkinColor(StoredSkinColor())));
    QCOMPARE(executed, QList<int>{20083});
    // Read straight from the style file, so the bar's look is checked against a source other than
    // ExecuteStyleCommand.
    RibbonStyle expected;
    QVERIFY(ReadRibbonStyle(home.file("Styles/Office2010.ini"), "Office2010Black", &expected));
    QCOMPARE(bar->ribbonStyle(), expected);
    QCOMPARE(StoredSkinColor(), QString("2010Black"));
}

// The .moc include below is needed because a class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_MAIN(tst_RibbonBuilder)
#include "tst_RibbonBuilder.moc"
