// The controls of the ribbon's seven tabs as built at start-up: every
// element with its id, kind, caption and settings, the sponsors, the first
// states from the settings, the language popup and what a pick executes.
#include "DrawnText.h"
#include "TestHome.h"
#include "core/modINIFile.h"
#include "platform/ribbon/RibbonBar.h"
#include "ribbon/CreateRibbonBar.h"

#include <QDir>
#include <QMainWindow>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace {

// The seven tabs as their tables give them. "{KEY|English}" is the caption
// of a key of the language file (English: the text after the bar); every
// other text is the same in every language.
const char* kTabsGolden = R"(tab 2000 "{RIBBON_HOME|Home}"
  group 2010 "{ID_GROUP_MAPS|Map options}" centering optionbutton icon=2017
    option 2016 "{ID_GROUP_MAPS_DIALOG|Maps dialog}" tip="{ID_GROUP_MAPS_DIALOG|Maps dialog}" desc="{ID_GROUP_MAPS_DIALOG_DESCRIPTION|Show maps dialog}" keys="FO"
    button 2011 "{ID_GROUP_MAPS_OPTIONS_RESTART|Restart}"
    button 2012 "{ID_GROUP_MAPS_OPTIONS_FRESTART|Fast restart}"
    button 2013 "{ID_GROUP_MAPS_OPTIONS_NEXT|Next}"
    combo 2014 "{ID_GROUP_MAPS_OPTIONS_CHANGE|Map}: " tip="{ID_GROUP_MAPS_OPTIONS_CHANGE_TOOLTIP|Change map}" width=120 keys="FS" begingroup
    label 0 "<TextBlock TextAlignment='Left'><Bold>{ID_GROUP_MAPS_OPTIONS_CHANGE_EXPLAIN|Select a map}<LineBreak/>{ID_GROUP_MAPS_OPTIONS_CHANGE_EXPLAIN2|to load.}</Bold></TextBlock>"
    button 2015 "{ID_GROUP_MAPS_OPTIONS_CUSTOM_IMPORT|Import picture}" begingroup
    label 0 "<TextBlock TextAlignment='Left'><Bold>{ID_GROUP_MAPS_OPTIONS_CUSTOM_IMPORT_EXPLAIN|Import a custom}<LineBreak/>{ID_GROUP_MAPS_OPTIONS_CUSTOM_IMPORT_EXPLAIN2|map picture.}</Bold></TextBlock>"
  group 2020 "{ID_GROUP_GAMETYPE|Gametype options}" centering optionbutton icon=2024
    option 2023 "{ID_GROUP_GAMETYPE_DIALOG|Gametype dialog}" tip="{ID_GROUP_GAMETYPE_DIALOG|Gametype dialog}" desc="{ID_GROUP_GAMETYPE_DIALOG_DESCRIPTION|Show gametype dialog}" keys="FO"
    combo 2022 "{ID_GROUP_GAMETYPE_OPTIONS_CHANGE|Gametype}: " tip="{ID_GROUP_GAMETYPE_OPTIONS_CHANGE_TOOLTIP|Change gametype}" width=120 keys="FS"
    label 0 "<TextBlock TextAlignment='Left'><Bold>{ID_GROUP_GAMETYPE_OPTIONS_CHANGE_EXPLAIN|Select gametype}<LineBreak/>{ID_GROUP_GAMETYPE_OPTIONS_CHANGE_EXPLAIN2|to change to.}</Bold></TextBlock>"
  group 2030 "{ID_GROUP_PUNKBUSTER_OPTIONS|Punkbuster options}" optionbutton icon=2035
    option 2034 "{ID_GROUP_PUNKBUSTER_DIALOG|Punkbuster dialog}" tip="{ID_GROUP_PUNKBUSTER_DIALOG|Punkbuster dialog}" desc="{ID_GROUP_PUNKBUSTER_DIALOG_DESCRIPTION|Show punkbuster dialog}" keys="FO"
    button 2031 "{ID_GROUP_PUNKBUSTER_OPTIONS_UPDATE|Update}"
    button 2032 "{ID_GROUP_PUNKBUSTER_OPTIONS_RESTART|Restart}"
    splitpopup 2033 "{ID_GROUP_PUNKBUSTER_OPTIONS_SCREENALL|Screenshots}" begingroup
      bar "" position=0
        button 2036 "{ID_GROUP_PUNKBUSTER_OPTIONS_AUTO_ENABLE|Enable Auto-screenshots}"
        button 2037 "{ID_GROUP_PUNKBUSTER_OPTIONS_AUTO_SETTINGS|Auto-screenshots settings}"
  group 2060 "Game dialogs"
    button 4011 "{ID_GROUP_DIALOGS_GENERAL_OPEN|General}"
    button 2061 "{ID_GROUP_DIALOGS_SETTINGS|Settings}" begingroup
    button 2062 "{ID_GROUP_DIALOGS_MAPS|Maps}"
    button 2063 "{ID_GROUP_DIALOGS_GAMETYPES|Gametype}"
    button 2064 "{ID_GROUP_DIALOGS_PERKS|P/A}"
tab 3000 "{RIBBON_SERVERTOOLS|Server Tools}"
  group 3010 "{ID_GROUP_SERVERTOOLS|Next map notification}" centering
    checkbox 3011 "{ID_GROUP_SERVERTOOLS_NEXTMAP_NOTIFICATION|Enable}"
    edit 3012 "{ID_GROUP_SERVERTOOLS_NEXTMAP_NOTIFICATION_TIME|Interval (seconds)}:" width=173 spin
    progress 3013 "" width=173 max=100 pos=0
  group 2040 "{ID_GROUP_DIALOGS_EXECUTER|Config executer}" centering
    combo 2041 "" tip="{ID_GROUP_DIALOGS_EXECUTER_CHANGE_TOOLTIP|Execute config files}" width=130 keys="FS" begingroup text="{ID_GROUP_DIALOGS_EXECUTER_CHANGE_TEXT|Choose config file}..."
    label 0 "<TextBlock TextAlignment='Left'><Bold>{ID_GROUP_DIALOGS_EXECUTER_RETRIEVE_EXPLAIN|Execute config files}<LineBreak/>{ID_GROUP_DIALOGS_EXECUTER_RETRIEVE_EXPLAIN2|on the server.}</Bold></TextBlock>"
    button 2042 "{ID_GROUP_DIALOGS_EXECUTER_RETRIEVE|Retrieve configs}"
  group 4030 "{ID_GROUP_DIALOGS_CENTERS|Centers}"
    button 4033 "{ID_GROUP_DIALOGS_WARCENTER|War Center}"
tab 10000 "{RIBBON_JOINGAME|Join Game}"
  group 10010 "{ID_GROUP_GAME_JOIN|Join}"
    button 10011 "{ID_GROUP_GAME_JOIN_SERVER|Join Server}"
    checkbox 10012 "{ID_GROUP_GAME_JOIN_PARAMETERS_RCON|RCON Password}" begingroup
    checkbox 10013 "{ID_GROUP_GAME_JOIN_PARAMETERS_PVTPASS|Private slots Password}"
    checkbox 10014 "{ID_GROUP_GAME_JOIN_PARAMETERS_DRAWFPS|Show FPS meter}" begingroup
    checkbox 10015 "{ID_GROUP_GAME_JOIN_PARAMETERS_LAGMETER|Show lag meter}"
  group 10020 "{ID_GROUP_GAME_DIRS|Directories}"
    button 10021 "{ID_GROUP_GAME_DIRS_SET|Set Directories}"
    button 10022 "CoD"
    button 10023 "CoD: UO"
    button 10024 "CoD 2"
    button 10025 "CoD 4"
    button 10026 "CoD: WaW"
  group 10030 "{ID_GROUP_GAME_SETTINGS|Settings}"
    checkbox 10031 "{ID_GROUP_GAME_SETTINGS_BRING_TO_TRAY|Bring CoD Vantor to tray when joining}" checked
tab 5000 "{RIBBON_CONSOLE|Console}"
  group 5010 "{ID_GROUP_CONSOLE_CLIPBOARD|Clipboard}"
    button 5011 "{ID_GROUP_CONSOLE_CLIPBOARD_COPY|Copy}"
    button 5012 "{ID_GROUP_CONSOLE_CLIPBOARD_CLEAR|Clear}"
  group 5020 "{ID_GROUP_CONSOLE_EDIT|Edit}"
    button 5021 "{ID_GROUP_CONSOLE_EDIT_SEARCH|Search}"
    button 5022 "{ID_GROUP_CONSOLE_EDIT_SELECTALL|Select all...}"
  group 5030 "{ID_GROUP_CONSOLE_LAYOUT|Layout}"
    combo 5031 "{ID_GROUP_CONSOLE_SIZE|Size}: " tip="{ID_GROUP_CONSOLE_SIZE_TOOLTIP|Font size}" width=100 keys="FS"
      bar "Combo Popup" position=8
        gallery 5031 "" width=96 height=187
          itemset 5031 itemwidth=0 itemheight=17
            item 8 "8"
            item 9 "9"
            item 10 "10"
            item 11 "11"
            item 12 "12"
            item 14 "14"
            item 16 "16"
            item 18 "18"
            item 20 "20"
            item 22 "22"
            item 24 "24"
    colorpopup 5032 "Back" tip="{ID_GROUP_CONSOLE_COLOR_SET_TOOLTIP|Background color}" style=2
      bar "Color Popup" position=5 toolbar
        button 5033 "{ID_GROUP_CONSOLE_COLOR_DEFAULT|Default}" width=148
        colorselector 5032 ""
    colorpopup 5034 "" tip="{ID_GROUP_CONSOLE_TEXT_SET_TOOLTIP|Text color}" style=2
      bar "Color Popup" position=5 toolbar
        button 5035 "{ID_GROUP_CONSOLE_TEXT_DEFAULT|Default}" width=148
        colorselector 5034 ""
  group 0 "{ID_GROUP_CONSOLE_PREFERENCES|Preferences}"
    checkbox 5040 "{ID_GROUP_CONSOLE_PREFERENCES_HIDE_COLOR_NAMES|Hide colors in console}"
    checkbox 5041 "{ID_GROUP_CONSOLE_PREFERENCES_MAX_CHARACTERS|Clear when max characters reached}"
    checkbox 5042 "{ID_GROUP_CONSOLE_PREFERENCES_REFRESH_STATUS|Enable Status refresh}" begingroup
    edit 5043 "{ID_GROUP_CONSOLE_PREFERENCES_REFRESH_STATUS_SECONDS|Interval (seconds)}:" width=170 spin
tab 6000 "{RIBBON_INGAMECHAT|Ingame Chat}"
  group 6010 "{ID_GROUP_INGAMECHAT_SETTINGS|Settings}"
    button 6011 "{ID_GROUP_INGAMECHAT_SETTINGS_EDIT|Edit settings}"
  group 6020 "{ID_GROUP_INGAMECHAT_CLIPBOARD|Clipboard}"
    button 6021 "{ID_GROUP_INGAMECHAT_CLIPBOARD_COPY|Copy}"
    button 6022 "{ID_GROUP_INGAMECHAT_CLIPBOARD_CLEAR|Clear}"
  group 6030 "{ID_GROUP_INGAMECHAT_EDIT|Edit}"
    button 6031 "{ID_GROUP_INGAMECHAT_EDIT_SEARCH|Search}"
    button 6032 "{ID_GROUP_INGAMECHAT_EDIT_SELECTALL|Select all...}"
  group 6050 "{ID_GROUP_INGAMECHAT_LAYOUT|Layout}"
    combo 0 "{ID_GROUP_INGAMECHAT_SIZE|Size}: " tip="{ID_GROUP_INGAMECHAT_SIZE_TOOLTIP|Font size}" width=100 keys="FS"
      bar "Combo Popup" position=8
        gallery 0 "" width=96 height=187
          itemset 0 itemwidth=0 itemheight=17
            item 8 "8"
            item 9 "9"
            item 10 "10"
            item 11 "11"
            item 12 "12"
            item 14 "14"
            item 16 "16"
            item 18 "18"
            item 20 "20"
            item 22 "22"
            item 24 "24"
    colorpopup 6051 "" tip="{ID_GROUP_INGAMECHAT_COLOR_SET_TOOLTIP|Background color}" style=2
      bar "Color Popup" position=5 toolbar
        button 6052 "{ID_GROUP_INGAMECHAT_COLOR_DEFAULT|Default}" width=148
        colorselector 6051 ""
    colorpopup 6053 "" tip="Text color" style=2
      bar "{ID_GROUP_INGAMECHAT_TEXT_SET_TOOLTIP|Text color}" position=5 toolbar
        button 6054 "{ID_GROUP_INGAMECHAT_TEXT_DEFAULT|Default}" width=148
        colorselector 6053 ""
tab 7000 "{RIBBON_PREFERENCES|Preferences}"
  group 7010 "{ID_GROUP_PREFERENCES_GENERAL|General}"
    checkbox 7012 "{ID_GROUP_PREFERENCES_GENERAL_RETRIEVESERVERINFO|Auto-retrieve server info when opening dialog window}"
    checkbox 7013 "{ID_GROUP_PREFERENCES_GENERAL_CONNECTONSELECT|Connect automatically when selecting a profile}"
    checkbox 7014 "{ID_GROUP_PREFERENCES_GENERAL_SHOWTABS|Show tabs}"
  group 7030 "{ID_GROUP_PREFERENCES_LANGUAGE|Language}" centering
    popup 7031 "{STORED_LANGUAGE|}"
      bar "" position=0
        button 7032 "English"
    label 0 "<TextBlock TextAlignment='Left'><Bold>{ID_GROUP_PREFERENCES_LANGUAGE_EXPLAIN|Select language}<LineBreak/>{ID_GROUP_PREFERENCES_LANGUAGE_EXPLAIN2|for the application.}</Bold></TextBlock>"
  group 7040 "{ID_GROUP_PREFERENCES_FTP|FTP}"
    button 7041 "{ID_GROUP_PREFERENCES_FTP_SETTINGS|FTP settings}"
tab 8000 "{RIBBON_MESSAGES|Messages}"
  group 8010 "{ID_GROUP_MESSAGES_INGAME|Ingame messages}"
    checkbox 8011 "{ID_GROUP_MESSAGES_INGAME_SETTING|Don't show setting messages}"
    checkbox 8012 "{ID_GROUP_MESSAGES_INGAME_KICKBAN|Don't show kick/ban messages}"
    checkbox 8013 "{ID_GROUP_MESSAGES_INGAME_JOINING|Don't show message when joining via CoD VN}"
  group 8020 "{ID_GROUP_MESSAGES_PROGRAMNAME|Application name}"
    checkbox 8021 "{ID_GROUP_MESSAGES_PROGRAMNAME_SETTING|Don't show when changing settings}"
    checkbox 8022 "{ID_GROUP_MESSAGES_PROGRAMNAME_KICKBAN|Don't show when kick/ban players}"
    checkbox 8023 "{ID_GROUP_MESSAGES_PROGRAMNAME_SENDINGMESSAGES|Don't show when sending messages}"
    checkbox 8024 "{ID_GROUP_MESSAGES_PROGRAMNAME_SENDINGAUTOMESSAGES|Don't show when sending auto-messages}"
    checkbox 8025 "{ID_GROUP_MESSAGES_PROGRAMNAME_INGAMECHAT|Don't show when warning with Ingame Chat}"
  group 8030 "{ID_GROUP_MESSAGES_PM|Private messages}" centering
    popup 8031 "{ID_GROUP_MESSAGES_PM_COLOR|Private Messages color}" width=110 height=20
      bar "" position=0
        button 8032 "Red"
        button 8033 "Light green"
        button 8034 "Yellow"
        button 8035 "Dark blue"
        button 8036 "Light blue"
        button 8037 "Purple"
        button 8038 "White"
        button 8039 "Dark green"
        button 8040 "Grey"
        button 8041 "Black"
    label 0 "<TextBlock TextAlignment='Left'><Bold>{ID_GROUP_MESSAGES_PM_EXPLAIN|Select text color}<LineBreak/>{ID_GROUP_MESSAGES_PM_EXPLAIN2|for private messages.}</Bold></TextBlock>"
)";

// The first capture is the key, the second its English text: "{RIBBON_HOME|Home}" gives
// RIBBON_HOME and Home. The English part may be empty, as in "{STORED_LANGUAGE|}", but it can't
// hold a "}", which would end the placeholder early. A key with a lower-case letter doesn't match
// and would stay in the rendered text as it stands.
const QRegularExpression kPlaceholder(R"(\{([A-Z0-9_]+)\|([^}]*)\})");

// The golden text with each placeholder replaced: by the English text when
// values is null, else by values' entry for the key (empty when missing).
// Like the dump, it leaves out a tooltip, description or text that is empty.
QString Render(const QHash<QString, QString>* values) {
    const QString golden = QString::fromUtf8(kTabsGolden);
    QString out;
    // Position just past the last placeholder, so the fixed text between two matches can be copied
    // over unchanged.
    qsizetype at = 0;
    for (const QRegularExpressionMatch& m : kPlaceholder.globalMatch(golden)) {
        out += golden.mid(at, m.capturedStart() - at);
        // A key that is absent from values gives an empty string and not the English text. The
        // missing-key test relies on this to work out what the ribbon should show.
        out += values ? values->value(m.captured(1)) : m.captured(2);
        at = m.capturedEnd();
    }
    // The text after the last placeholder, which holds the closing lines of the last tab.
    out += golden.mid(at);
    // Only the named settings are dropped when empty. An empty caption has no name before it, so
    // it stays as "", and a text that keeps its fixed part, such as text="...", stays too.
    return out.remove(" tip=\"\"").remove(" desc=\"\"").remove(" text=\"\"");
}

// STORED_LANGUAGE has no English text, so popup 7031 is rendered with an empty caption. That fits
// a home in which no language is stored.
QString English() {
    return Render(nullptr);
}

// The caption keys the golden text names.
QStringList GoldenKeys() {
    QStringList keys;
    // The prefix test leaves out STORED_LANGUAGE, which stands for a setting and isn't a key of
    // the language file.
    for (const QRegularExpressionMatch& m : kPlaceholder.globalMatch(QString::fromUtf8(kTabsGolden)))
        if (m.captured(1).startsWith("ID_") || m.captured(1).startsWith("RIBBON_")) keys << m.captured(1);
    // An option button uses one key for both its caption and its tooltip, such as
    // ID_GROUP_MAPS_DIALOG, so keys do repeat in the golden text.
    keys.removeDuplicates();
    return keys;
}

// The dump of the seven tabs (without the system button, the tab row and the backstage).
QString Tabs(const RibbonBar* bar) {
    const QString dump = bar->dump();
    // The search starts at the line break so that only a line beginning with "tab 2000" is found;
    // the added 1 then skips that break.
    const qsizetype from = dump.indexOf("\ntab 2000") + 1;
    // Here the added 1 keeps the line break that ends the last tab's final line, because the
    // golden text ends with one as well.
    const qsizetype to = dump.indexOf("\nbackstage", from) + 1;
    return dump.mid(from, to - from);
}

// Has to run before CreateRibbonBar in a test, since the tests look at the states the bar takes
// from the settings while it is built.
void WriteSetting(const TestHome& home, const QString& section, const QString& key, const QString& value) {
    modINIFile::WriteIniValue(home.file("Preferences.ini"), section, key, value);
}

// A language file "Keys" whose value of each caption key is the key itself,
// but for the keys left out; the stored language is "Keys".
QHash<QString, QString> UseKeysLanguage(const TestHome& home, const QStringList& leftOut = {}) {
    // Holds the same pairs as the language file, in the form Render takes, so the expected text
    // and the ribbon's input come from one loop.
    QHash<QString, QString> values;
    QByteArray file = "[frmMain]\r\n";
    for (const QString& key : GoldenKeys()) {
        // A key left out is missing from the file and from values alike, so Render empties exactly
        // the places where the ribbon finds no entry.
        if (leftOut.contains(key)) continue;
        values.insert(key, key);
        file += key.toLatin1() + "=" + key.toLatin1() + "\r\n";
    }
    home.write("Lang/Keys.ini", file);
    WriteSetting(home, "Settings", "Lang", "Keys");
    // GoldenKeys doesn't return this placeholder, so it is added by hand: the caption of popup
    // 7031 is the name of the stored language.
    values.insert("STORED_LANGUAGE", "Keys");
    return values;
}

// Leaves a Lang folder that exists but holds nothing, so the language popup lists only the fixed
// English item, as the golden text has it. Call it before UseKeysLanguage, because it would delete
// Keys.ini.
void EmptyLang(const TestHome& home) {
    QDir(home.file("Lang")).removeRecursively();
    QDir().mkpath(home.file("Lang"));
}

// What one execute signal carried, copied out of the control so that a whole run of signals can be
// compared as a list. The color is a name such as "#ff0000", or empty when the control has no
// valid color. The defaulted comparison covers all four fields, so a new field takes part in the
// tests without further code.
struct Execution {
    int id = 0;
    RibbonKind kind = RibbonKind::Button;
    QString text;
    QString color;
    bool operator==(const Execution&) const = default;
};

} // namespace

// Lets an Execution be a column of a test table and be read back with QFETCH. The macro
// specialises a Qt template, so it must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Execution)

namespace QTest {
// Makes a failed comparison print the execution's fields; without it Qt Test has no text for this
// type.
template <> char* toString(const Execution& e) {
    // Qt Test frees the returned text with delete[], so it must be a copy made by qstrdup and not
    // a pointer into the temporary byte array. The three strings go into one arg call, so a "%"
    // followed by a digit inside a caption isn't taken for a further place marker.
    return qstrdup(QString("%1 %2 \"%3\" %4")
                       .arg(e.id)
                       .arg(RibbonKindName(e.kind), e.text, e.color)
                       .toUtf8()
                       .constData());
}
} // namespace QTest

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot of the same name. The tests share no members: each makes its own TestHome first, then
// writes the settings and language files it needs, and only then builds the bar, because the bar
// is checked as it stands after building. TestHome is declared before the window, so it outlives
// the window.
class tst_RibbonTabs : public QObject {
    Q_OBJECT
private slots:
    void everyTabAsItsTableGivesIt();
    void sharedIdsFindTheirElements();
    void sponsorsComeFromTheSetup_data();
    void sponsorsComeFromTheSetup();
    void sponsorNameShowsAsWritten();
    void firstStatesComeFromTheSettings_data();
    void firstStatesComeFromTheSettings();
    void languagePopupListsTheLangFolder_data();
    void languagePopupListsTheLangFolder();
    void everyKeyOfTheLanguageFileLandsOnItsElement();
    void oneMissingKeyEmptiesExactlyItsCaption_data();
    void oneMissingKeyEmptiesExactlyItsCaption();
    void picksExecuteTheirIds_data();
    void picksExecuteTheirIds();
    void everyLanguageItemExecutes7032WithItsCaption();
};

// Nothing is stored and the Lang folder is empty, so the captions must be the English ones. The
// number of keys at the end guards the golden text itself: a placeholder whose key is mistyped so
// that the pattern no longer matches lowers the count.
void tst_RibbonTabs::everyTabAsItsTableGivesIt() {
    TestHome home;
    EmptyLang(home);
    QMainWindow host;
    RibbonBar* bar = CreateRibbonBar(&host);
    QCOMPARE(Tabs(bar), English());
    // The golden text covers the keys of the seven tabs but the sponsors' and
    // the language popup's (its caption is the stored language).
    QCOMPARE(GoldenKeys().size(), 117);
}

void tst_RibbonTabs::sharedIdsFindTheirElements() {
    TestHome home;
    QMainWindow host;
    RibbonBar* bar = CreateRibbonBar(&host);
    QList<RibbonKind> kinds;
    // The combo, its gallery and the item set all carry 5031. The comparison fixes the order as
    // well as the kinds: GalleryItems is expected before Gallery, although the dump prints the
    // gallery line above its itemset.
    for (const RibbonElement* e : bar->findAll(5031))
        kinds << e->kind();
    QCOMPARE(kinds, QList<RibbonKind>({RibbonKind::ComboBox, RibbonKind::GalleryItems, RibbonKind::Gallery}));

    // Id 0 is shared by many unrelated elements, so they are told apart by kind and caption. An
    // element without a caption gives its kind and a trailing space, hence "gallery " below.
    QSet<QString> zero;
    for (const RibbonElement* e : bar->findAll(0))
        zero << RibbonKindName(e->kind()) + " " + e->caption();
    // Checks only that these are present, since labels and others have id 0 too. The Tools popup
    // belongs to none of the seven tabs, so the search has to reach beyond them.
    for (const char* expected : {"popup Tools", "group Preferences", "combo Size: ", "gallery ", "itemset "})
        QVERIFY2(zero.contains(QLatin1String(expected)), expected);

    // No element may use the ten ids from 6040 to 6049; both ends are included.
    for (int id = 6040; id <= 6049; ++id)
        QVERIFY2(bar->findAll(id).isEmpty(), qPrintable(QString::number(id)));
    // Ids 2021 and 7011 are gaps in the numbering of groups 2020 and 7010, and must stay unused.
    QVERIFY(bar->findAll(2021).isEmpty());
    QVERIFY(bar->findAll(7011).isEmpty());
}

// Each row gives the five sponsor names by position, with an empty string for a free place. The
// expected text starts at a button that is there in every row, so a missing sponsor group shows up
// as nothing after it.
void tst_RibbonTabs::sponsorsComeFromTheSetup_data() {
    QTest::addColumn<bool>("list");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("expected"); // the Home tab from group 2060's last button on
    const QString last = "    button 2064 \"P/A\"\n";
    // With the list switched off a name alone must not bring up the group.
    QTest::newRow("no list") << false << QStringList{"Acme", "", "", "", ""} << last;
    // A single name in the first place gives a plain button with no popup.
    QTest::newRow("only the first") << true << QStringList{"Acme", "", "", "", ""}
                                    << last + "  group 2050 \"Sponsors\"\n"
                                              "    button 2051 \"Acme\"\n";
    // A second name turns the button into a split popup that repeats the first name as its top
    // item. Item ids follow the position, 2052 plus the index: Dune at index 3 gets 2055, and the
    // empty index 2 leaves 2054 unused.
    QTest::newRow("first, second, fourth") << true << QStringList{"Acme", "Bolt", "", "Dune", ""}
                                           << last + "  group 2050 \"Sponsors\"\n"
                                                     "    splitpopup 2051 \"Acme\"\n"
                                                     "      bar \"\" position=0\n"
                                                     "        button 2052 \"Acme\"\n"
                                                     "        button 2053 \"Bolt\"\n"
                                                     "        button 2055 \"Dune\"\n";
    // The first place is listed even when it is empty as soon as another one is filled, so both
    // the popup and item 2052 have an empty caption.
    QTest::newRow("empty first with a second") << true << QStringList{"", "Bolt", "", "", ""}
                                               << last + "  group 2050 \"Sponsors\"\n"
                                                         "    splitpopup 2051 \"\"\n"
                                                         "      bar \"\" position=0\n"
                                                         "        button 2052 \"\"\n"
                                                         "        button 2053 \"Bolt\"\n";
    // Names are tested for being empty without trimming. One blank at index 1 gives item 2053, and
    // two blanks at index 4 give item 2056, each shown with its blanks.
    QTest::newRow("blanks count as a name") << true << QStringList{"Acme", " ", "", "", "  "}
                                            << last + "  group 2050 \"Sponsors\"\n"
                                                      "    splitpopup 2051 \"Acme\"\n"
                                                      "      bar \"\" position=0\n"
                                                      "        button 2052 \"Acme\"\n"
                                                      "        button 2053 \" \"\n"
                                                      "        button 2056 \"  \"\n";
}

void tst_RibbonTabs::sponsorsComeFromTheSetup() {
    QFETCH(bool, list);
    QFETCH(QStringList, names);
    QFETCH(QString, expected);
    TestHome home;
    RibbonSetup setup;
    setup.sponsorList = list;
    for (int i = 0; i < 5; ++i)
        setup.sponsorNames[i] = names[i];
    QMainWindow host;
    RibbonBar* bar = CreateRibbonBar(&host, setup);
    const QString tabs = Tabs(bar);
    // The part compared runs from button 2064 up to the line of the next tab, so anything
    // unexpected between the sponsors and the Server Tools tab also fails the test.
    const qsizetype from = tabs.indexOf("    button 2064");
    QCOMPARE(tabs.mid(from, tabs.indexOf("tab 3000") - from), expected);
}

// In a Qt button text a single "&" marks a shortcut letter and isn't drawn, and "<b>" could be
// taken for markup. The test therefore compares the text as it is drawn; the stored caption would
// look right even if the drawing lost a character.
void tst_RibbonTabs::sponsorNameShowsAsWritten() {
    TestHome home;
    RibbonSetup setup;
    setup.sponsorList = true;
    // One name only, so 2051 is the plain button and not a split popup.
    setup.sponsorNames[0] = "Acme & <b>Co</b>";
    QMainWindow host;
    RibbonBar* bar = CreateRibbonBar(&host, setup);
    QWidget* button = bar->widgetFor(bar->findControl(2051));
    // The cast makes sure there is a widget, and of the expected type, before its drawing is
    // examined.
    QVERIFY(qobject_cast<QToolButton*>(button));
    QCOMPARE(DrawnText(button), QString("Acme & <b>Co</b>"));
}

void tst_RibbonTabs::firstStatesComeFromTheSettings_data() {
    QTest::addColumn<QStringList>("settings"); // "Section/Key=value" in the global Preferences.ini
    QTest::addColumn<QString>("states");
    // A missing BringToTray sends the window to the tray on a join, and ticks.
    QTest::newRow("nothing stored") << QStringList() << "checked: 10031; interval: \"\"";
    QTest::newRow("BringToTray 1") << QStringList{"GameSettings/BringToTray=1"}
                                   << "checked: 10031; interval: \"\"";
    QTest::newRow("BringToTray 0") << QStringList{"GameSettings/BringToTray=0"}
                                   << "checked: ; interval: \"\"";
    // An empty value and a value that isn't a number both tick the box like a missing one; among
    // the values tried here only 0 clears it.
    QTest::newRow("BringToTray empty")
        << QStringList{"GameSettings/BringToTray="} << "checked: 10031; interval: \"\"";
    QTest::newRow("BringToTray abc") << QStringList{"GameSettings/BringToTray=abc"}
                                     << "checked: 10031; interval: \"\"";
    // A switch stored as 0 leaves its box clear, so 5041 is not listed. 10031 appears because
    // BringToTray isn't stored in this row.
    QTest::newRow("console switches") << QStringList{"Console/ColorNames=1", "Console/ConsoleClear=0"}
                                      << "checked: 10031 5040; interval: \"\"";
    QTest::newRow("clear and status on") << QStringList{"Console/ConsoleClear=1", "Console/ConsoleStatus=1"}
                                         << "checked: 10031 5041 5042; interval: \"\"";
    QTest::newRow("interval 600") << QStringList{"Console/ConsoleStatusTime=600"}
                                  << "checked: 10031; interval: \"600\"";
    // The interval is shown exactly as stored, with no check that it is a number, although the
    // edit has spin buttons.
    QTest::newRow("interval abc") << QStringList{"Console/ConsoleStatusTime=abc"}
                                  << "checked: 10031; interval: \"abc\"";
}

void tst_RibbonTabs::firstStatesComeFromTheSettings() {
    QFETCH(QStringList, settings);
    QFETCH(QString, states);
    TestHome home;
    for (const QString& setting : settings) {
        // "Console/ConsoleClear=1" is split into the path "Console/ConsoleClear" and the value
        // "1", and the path then into section and key. For "GameSettings/BringToTray=" the value
        // is empty, which stores the key without a value.
        const QString path = setting.section('=', 0, 0);
        WriteSetting(home, path.section('/', 0, 0), path.section('/', 1), setting.section('=', 1));
    }
    QMainWindow host;
    RibbonBar* bar = CreateRibbonBar(&host);
    QStringList checked;
    // The order of the ids here sets their order in the text, so the expected states must list
    // 10031 first. With no box ticked the list is empty and the text reads "checked: ; interval".
    for (int id : {10031, 5040, 5041, 5042})
        if (bar->findControl(id)->checked()) checked << QString::number(id);
    QCOMPARE(QString("checked: %1; interval: \"%2\"").arg(checked.join(' '), bar->findControl(5043)->text()),
             states);
}

// The caption shows the stored language and the items offer the others. The fixed English item
// always comes first, before the files of the Lang folder.
void tst_RibbonTabs::languagePopupListsTheLangFolder_data() {
    QTest::addColumn<QStringList>("files"); // under Lang; a name ending in "/" is a folder
    QTest::addColumn<QString>("stored");    // null: no key
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("items");
    const QStringList alphaBeta{"Beta.ini", "Alpha.ini"};
    // The stored language is left out of the items, so Alpha is missing from the list although
    // Alpha.ini exists.
    QTest::newRow("stored Alpha") << alphaBeta << "Alpha"
                                  << "Alpha" << QStringList{"English", "Beta"};
    // English stays in the list even when it is the stored language; only names that come from
    // files are left out.
    QTest::newRow("stored English") << alphaBeta << "English"
                                    << "English" << QStringList{"English", "Alpha", "Beta"};
    // A file named English.ini is listed in addition to the fixed item, so the name appears twice.
    QTest::newRow("English.ini besides") << QStringList{"Alpha.ini", "English.ini"} << "Alpha"
                                         << "Alpha" << QStringList{"English", "English"};
    // The stored name is compared with regard to case: "alpha" is not "Alpha", so the file stays
    // in the list.
    QTest::newRow("case differs") << alphaBeta << "alpha"
                                  << "alpha" << QStringList{"English", "Alpha", "Beta"};
    QTest::newRow("nothing stored") << alphaBeta << QString() << ""
                                    << QStringList{"English", "Alpha", "Beta"};
    QTest::newRow("no Lang folder") << QStringList() << QString() << "" << QStringList{"English"};
    // Sorting by character code would put Gamma before alpha, since capitals come first; the
    // expected order ignores case.
    QTest::newRow("listed ignoring case") << QStringList{"beta.ini", "Gamma.ini", "alpha.ini"} << QString()
                                          << "" << QStringList{"English", "alpha", "beta", "Gamma"};
    // A name ending in ".ini" is not enough: x.ini is a folder and .Hidden.ini a hidden file, and
    // neither may become a language.
    QTest::newRow("hidden file and folder left out")
        << QStringList{".Hidden.ini", "x.ini/", "Beta.ini", "notes.txt"} << QString() << ""
        << QStringList{"English", "Beta"};
}

void tst_RibbonTabs::languagePopupListsTheLangFolder() {
    QFETCH(QStringList, files);
    QFETCH(QString, stored);
    QFETCH(QString, caption);
    QFETCH(QStringList, items);
    TestHome home;
    // The folder is removed and not just emptied, so the row without files really tests a missing
    // Lang folder.
    QDir(home.file("Lang")).removeRecursively();
    for (const QString& file : files) {
        if (file.endsWith('/'))
            QVERIFY(QDir().mkpath(home.file("Lang/" + file)));
        else
            home.write("Lang/" + file, "[frmMain]\r\n");
    }
    // A null string leaves the key out of the settings altogether, whereas an empty one would
    // store the key with an empty value. The test is therefore isNull and not isEmpty.
    if (!stored.isNull()) WriteSetting(home, "Settings", "Lang", stored);
    QMainWindow host;
    RibbonBar* bar = CreateRibbonBar(&host);
    RibbonControl* popup = bar->findControl(7031);
    QCOMPARE(popup->caption(), caption);
    QStringList shown;
    for (const RibbonControl* item : popup->commandBar()->controls()) {
        // All items share one id, so only the caption tells which language an item stands for.
        QCOMPARE(item->id(), 7032);
        shown << item->caption();
    }
    QCOMPARE(shown, items);
}

// With each value equal to its key, a caption taken from the wrong key becomes visible. The
// English texts can't show this: "Restart" is the text of both ID_GROUP_MAPS_OPTIONS_RESTART and
// ID_GROUP_PUNKBUSTER_OPTIONS_RESTART. The popup still lists English alone, because Keys is the
// stored language and so is left out.
void tst_RibbonTabs::everyKeyOfTheLanguageFileLandsOnItsElement() {
    TestHome home;
    EmptyLang(home);
    QHash<QString, QString> values = UseKeysLanguage(home);
    QMainWindow host;
    RibbonBar* bar = CreateRibbonBar(&host);
    QCOMPARE(Tabs(bar), Render(&values));
}

// A key missing from the stored language's file shows as empty and does not fall back to English.
// The rows pick places where something fixed surrounds the caption and has to remain.
void tst_RibbonTabs::oneMissingKeyEmptiesExactlyItsCaption_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("line"); // the line that shows it, without the key
    // The colon and blank after the caption are fixed, so ": " remains, and the tooltip is
    // unaffected because it has a key of its own.
    QTest::newRow("combo") << "ID_GROUP_MAPS_OPTIONS_CHANGE"
                           << "    combo 2014 \": \" tip=\"ID_GROUP_MAPS_OPTIONS_CHANGE_TOOLTIP\" width=120 "
                              "keys=\"FS\" begingroup";
    QTest::newRow("edit") << "ID_GROUP_SERVERTOOLS_NEXTMAP_NOTIFICATION_TIME"
                          << "    edit 3012 \":\" width=173 spin";
    QTest::newRow("executer text") << "ID_GROUP_DIALOGS_EXECUTER_CHANGE_TEXT"
                                   << "    combo 2041 \"\" tip=\"ID_GROUP_DIALOGS_EXECUTER_CHANGE_TOOLTIP\" "
                                      "width=130 keys=\"FS\" begingroup text=\"...\"";
    // The label keeps its markup and line break, so the second line of text stays in its place
    // below an empty first one.
    QTest::newRow("label line") << "ID_GROUP_MESSAGES_PM_EXPLAIN"
                                << "    label 0 \"<TextBlock TextAlignment='Left'><Bold><LineBreak/>"
                                   "ID_GROUP_MESSAGES_PM_EXPLAIN2</Bold></TextBlock>\"";
    QTest::newRow("chat text colour bar") << "ID_GROUP_INGAMECHAT_TEXT_SET_TOOLTIP"
                                          << "      bar \"\" position=5 toolbar";
    // One key feeds both caption and tooltip here: the caption becomes "" and the empty tooltip
    // disappears from the dump, while the description with its own key remains.
    QTest::newRow("option button") << "ID_GROUP_PUNKBUSTER_DIALOG"
                                   << "    option 2034 \"\" desc=\"ID_GROUP_PUNKBUSTER_DIALOG_DESCRIPTION\" "
                                      "keys=\"FO\"";
}

void tst_RibbonTabs::oneMissingKeyEmptiesExactlyItsCaption() {
    QFETCH(QString, key);
    QFETCH(QString, line);
    TestHome home;
    EmptyLang(home);
    QHash<QString, QString> values = UseKeysLanguage(home, {key});
    QMainWindow host;
    RibbonBar* bar = CreateRibbonBar(&host);
    const QString tabs = Tabs(bar);
    // Comparing all seven tabs proves that nothing but the places of this key changed. The line
    // checked next is written out by hand, so it doesn't depend on Render being right.
    QCOMPARE(tabs, Render(&values));
    // The line breaks on both sides make the match cover a whole line, so a longer line that
    // merely contains the expected text doesn't count.
    QVERIFY2(tabs.contains("\n" + line + "\n"), qPrintable(line));
}

// A picked color is reported by the selector and not by the popup around it, although both have
// the same id. The default buttons have ids of their own and carry no color, which is how a
// handler can tell them from a pick.
void tst_RibbonTabs::picksExecuteTheirIds_data() {
    QTest::addColumn<QString>("pick"); // "color <selector id>", "size <gallery id>" or "click <id>"
    QTest::addColumn<Execution>("expected");
    const QString red = "#ff0000";
    QTest::newRow("console back colour")
        << "color 5032" << Execution{5032, RibbonKind::ColorSelector, "", red};
    QTest::newRow("console back default") << "click 5033" << Execution{5033, RibbonKind::Button, "", ""};
    QTest::newRow("console text colour")
        << "color 5034" << Execution{5034, RibbonKind::ColorSelector, "", red};
    QTest::newRow("console text default") << "click 5035" << Execution{5035, RibbonKind::Button, "", ""};
    QTest::newRow("chat back colour") << "color 6051" << Execution{6051, RibbonKind::ColorSelector, "", red};
    QTest::newRow("chat back default") << "click 6052" << Execution{6052, RibbonKind::Button, "", ""};
    QTest::newRow("chat text colour") << "color 6053" << Execution{6053, RibbonKind::ColorSelector, "", red};
    QTest::newRow("chat text default") << "click 6054" << Execution{6054, RibbonKind::Button, "", ""};
    // The font size gallery of the chat tab has id 0, unlike the console's 5031, so a size pick
    // there arrives with id 0 and its text.
    QTest::newRow("chat size 14") << "size 0" << Execution{0, RibbonKind::Gallery, "14", ""};
    QTest::newRow("console size 14") << "size 5031" << Execution{5031, RibbonKind::Gallery, "14", ""};
}

void tst_RibbonTabs::picksExecuteTheirIds() {
    QFETCH(QString, pick);
    QFETCH(Execution, expected);
    TestHome home;
    QMainWindow host;
    RibbonBar* bar = CreateRibbonBar(&host);
    QList<Execution> executed;
    // Connected after the bar is built, so only what the pick sets off is recorded. The validity
    // check is needed because an invalid QColor still returns "#000000" as its name, which would
    // look like a pick of black.
    connect(bar, &RibbonBar::execute, this, [&executed](int id, RibbonControl* c) {
        executed << Execution{id, c->kind(), c->text(), c->color().isValid() ? c->color().name() : ""};
    });
    // "color 5032" gives the action "color" and the id 5032; exactly one of the three branches
    // below then runs.
    const QString how = pick.section(' ', 0, 0);
    const int id = pick.section(' ', 1).toInt();
    if (how == "color") QVERIFY(bar->pickColor(id, QColor(Qt::red)));
    // 14 is the id of the item within the gallery, which in the font size lists is the same as its
    // caption.
    if (how == "size") QVERIFY(bar->pickGalleryItem(id, 14));
    if (how == "click") QVERIFY(bar->trigger(id));
    // Comparing whole lists also fails when a pick executes twice or not at all.
    QCOMPARE(executed, QList<Execution>{expected});
    // The pick must also reach the control that stays visible. Popup and selector share the id, so
    // the kind is needed to find the popup; the same goes for the combo and its gallery below.
    if (how == "color") QCOMPARE(bar->findControl(id, RibbonKind::ColorPopup)->color(), QColor(Qt::red));
    if (how == "size") QCOMPARE(bar->findControl(id, RibbonKind::ComboBox)->text(), QString("14"));
}

// The three items share id 7032, so a handler can tell them apart only by the caption of the
// control it is given.
void tst_RibbonTabs::everyLanguageItemExecutes7032WithItsCaption() {
    TestHome home;
    home.write("Lang/Alpha.ini", "[frmMain]\r\n");
    home.write("Lang/Beta.ini", "[frmMain]\r\n");
    QMainWindow host;
    RibbonBar* bar = CreateRibbonBar(&host);
    QStringList executed;
    connect(bar, &RibbonBar::execute, this, [&executed](int id, RibbonControl* c) {
        executed << QString("%1 %2").arg(id).arg(c->caption());
    });
    // The items are executed through their control pointers, because an id could not single out
    // one of the three.
    for (RibbonControl* item : bar->findControl(7031)->commandBar()->controls())
        bar->executeControl(item);
    // No language is stored, so both files are listed after the fixed English item, and each item
    // executes exactly once.
    QCOMPARE(executed, QStringList({"7032 English", "7032 Alpha", "7032 Beta"}));
}

// Starts a QApplication, which the widgets need, and runs the slots of the class. The moc output
// is included below because the class with its Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(tst_RibbonTabs)
#include "tst_RibbonTabs.moc"
