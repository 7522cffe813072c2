// Making and laying out the server window: its texts, colours, fonts,
// histories and list columns, and the rules that follow its size and game.
#include "server/frmMainSub.h"

#include "core/ChatTables.h"
#include "core/Games.h"
#include "core/Preferences.h"
#include "core/modMultiLanguage.h"
#include "platform/App.h"
#include "platform/Cp1252.h"
#include "platform/ImageLists.h"
#include "platform/Registry.h"
#include "server/LoggerPage.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

struct WindowTextRow {
    const char* section;
    const char* key;
    const char* english;
};

const WindowTextRow kWindowTexts[] = {
    {"frmMainSub", "ConnectedWith", "Connected to"},
    {"frmMainSub", "ConnectionError", "Connection error"},
    {"frmMainSub", "Wrongpass", "Wrong rconpassword for"},
    {"frmMainSub", "WrongpassBox", "You have entered the wrong rconpassword for"},
    {"frmMainSub", "WrongpassBox2", "Check your rconpassword and correct it."},
    {"frmMainSub", "CantConnectBox", "might be down or you have entered a wrong IP addres."},
    {"frmMainSub", "CantConnect", "Can't connect to the selected server!"},
    {"frmMainSub", "HasNoPassSet", "has no rconpassword set."},
    {"General", "NotApplicableShort", "n/a"},
    {"frmMainSub", "Players", "Players"},
    {"frmMainSub", "Disconnect", "Disconnected from"},
    {"frmMainSub", "NotConnected", "Not connected!"},
    {"frmMainSub", "ConnectMessageConnect", "Connecting..."},
    {"frmMainSub", "ConnectMessageServerCheck", "Server check..."},
    {"frmMainSub", "ConnectMessagePBCheck", "Punkbuster check..."},
    {"frmMainSub", "ConnectMessageAccessCheck", "Checking for access..."},
};

struct Column {
    const char* header;
    double atConstruction; // fraction of the list's width; < 0: not set here
    double onResize;       // fraction of the list's width on every resize; < 0: never changed
};

struct ListColumns {
    QTreeWidget* frmMainSub::*list;
    int designedWidth; // px, the designed width the construction fractions apply to
    std::initializer_list<Column> columns;
};

const ListColumns kLists[] = {
    {&frmMainSub::lvKickCenter,
     609,
     {{"DBID", 0, -1},
      {"Date/Time", 0.22, -1},
      {"ID", 0.06, -1},
      {"Ping", 0.07, -1},
      {"GUID", -1, 0.1},
      {"Player", -1, 0.17},
      {"Address", -1, 0.17},
      {"Rate", 0.1, -1},
      {"Type", 0.07, -1},
      {"Reason", -1, 0.2}}},
    {&frmMainSub::lvPunkBuster,
     609,
     {{"DBID", 0, -1},
      {"Date/Time", 0.22, -1},
      {"ID", 0.06, -1},
      {"GUID", -1, 0.2},
      {"Player", -1, 0.13},
      {"Address", -1, 0.17},
      {"Minutes", 0.1, -1},
      {"Type", 0.07, -1},
      {"Pvt. Reason", -1, 0.2},
      {"Reason", -1, 0.2}}},
    {&frmMainSub::lvIngameChat,
     609,
     {{"DBID", 0, -1},
      {"Date/Time", 0.22, -1},
      {"Player", -1, 0.247},
      {"Kicked/Warned for", -1, 0.287},
      {"Type", 0.13, -1},
      {"Warnings", 0.15, -1}}},
    {&frmMainSub::lvTeamStatus,
     633,
     {{"Team", 0.1, -1},
      {"ID", 0.06, -1},
      {"Score", 0.08, -1},
      {"Ping", 0.06, -1},
      {"GUID", 0.13, -1},
      {"Player", -1, 0.165},
      {"Last msg", 0.1, -1},
      {"Address", -1, 0.18},
      {"Qport", 0.09, -1},
      {"Rate", 0.09, -1}}},
    {&frmMainSub::lvPlayerlistP,
     609,
     {{"ID", 0.05, -1},
      {"Score", 0.08, -1},
      {"Ping", 0.06, -1},
      {"GUID", -1, 0.14},
      {"Player", -1, 0.19},
      {"Last msg", 0.11, -1},
      {"Address", -1, 0.22},
      {"Qport", 0.09, -1},
      {"Rate", 0.09, -1}}},
    {&frmMainSub::lvPlayerlistPB,
     609,
     {{"#", 0.04, -1},
      {"GUID", -1, 0.216},
      {"IP Address", -1, 0.17},
      {"Status", 0.09, -1},
      {"Power", 0.09, -1},
      {"Auth Rate", 0.12, -1},
      {"Rec. SS", 0.1, -1},
      {"Name", -1, 0.2}}},
};

void applyColours(QPlainTextEdit* text, const Preferences::Key& back, const Preferences::Key& fore) {
    QPalette pal = text->palette();
    if (const auto c = Preferences::Colour(back))
        pal.setColor(QPalette::Base, QColor(c->red, c->green, c->blue));
    if (const auto c = Preferences::Colour(fore))
        pal.setColor(QPalette::Text, QColor(c->red, c->green, c->blue));
    text->setPalette(pal);
}

void applyFontSize(QPlainTextEdit* text, const QString& key) {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(8.25);
    bool ok = false;
    const double size = Registry::Get(key).toString().trimmed().toDouble(&ok);
    if (ok && size > 0 && size < 200) f.setPointSizeF(size);
    text->setFont(f);
}

} // namespace

void frmMainSub::LoadComboFromFile(const QString& path, QComboBox* combo) {
    combo->clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return;
    QStringList lines = Cp1252::decode(f.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        combo->addItem(line);
    }
}

bool frmMainSub::AppendComboTextToFile(const QString& path, const QComboBox* combo) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const QByteArray line = Cp1252::encode(combo->currentText()) + "\r\n";
    return f.write(line) == line.size();
}

void frmMainSub::showOverviewNotConnected() {
    lblGame->setText(WindowText("NotConnected"));
    imgSO_Type->setPixmap(ImageLists::Overview("imgSO_Type_Pub_Blank"));
    imgSO_AntiCheat->setPixmap(ImageLists::Overview("imgSO_AV_False"));
    imgSO_Mods->setPixmap(ImageLists::Overview("imgSO_Mods_False"));
    imgSO_Pure->setPixmap(ImageLists::Overview("imgSO_Pure_False"));
    for (QLabel* l : {imgSO_Type, imgSO_AntiCheat, imgSO_Mods, imgSO_Pure})
        l->setToolTip(QString());
    lblCurrentPlayersStatus->setText(WindowText("Players") + QStringLiteral(": ") +
                                     WindowText("NotApplicableShort"));
    lblSOHostname->setText(QStringLiteral("..."));
    lblCurrentMapStatus->setText(QStringLiteral("..."));
    picMaps->setPixmap(ImageLists::Main("NOMAPPIC"));
    setWindowIcon(ImageLists::Icon("NOTCONNECTED"));
}

void frmMainSub::Form_Load() {
    modMultiLanguage::ApplyLanguage(this);
    const bool language = modMultiLanguage::LanguageActive();
    if (language) {
        // These items keep their built-in captions whatever the language file says.
        const struct {
            const char* name;
            const char* caption;
        } kept[] = {{"mnuTeamStatusPM1", "Join to play or leave please, %pname%"},
                    {"mnuTeamStatusPM2", "You will be kicked if you stay spectating, %pname%"},
                    {"mnuTeamStatusPM3", "Change team please, %pname%"},
                    {"mnuTeamStatusSep2", "-"},
                    {"mnuTeamStatusPMCustomSep1", "-"},
                    {"mnuTeamStatusSep1", "-"},
                    {"mnuTeamStatusSep3", "-"},
                    {"mnuHistoryPBSep1", "-"}};
        for (const auto& k : kept)
            if (auto* a = findChild<QAction*>(QLatin1String(k.name)))
                a->setText(QString::fromLatin1(k.caption));
    }
    for (const WindowTextRow& row : kWindowTexts)
        windowTexts_.insert(QLatin1String(row.key),
                            modMultiLanguage::Text(QLatin1String(row.section), QLatin1String(row.key),
                                                   QLatin1String(row.english)));

    showOverviewNotConnected();

    applyColours(txtConsole, Preferences::ConsoleBackColor, Preferences::ConsoleForeColor);
    applyColours(txtIngameChat, Preferences::IngameChatBackColor, Preferences::IngameChatForeColor);

    const QString status =
        modMultiLanguage::Text("StatusMessages", "NotConnectedSB", "Not connected to the server!");
    lblStatusBar = status;
    lblStatusBarIcon = QStringLiteral("22020");
    Tag = QStringLiteral("noco");
    bPB_AutoSS = false;

    LoadComboFromFile(App::File("Logs/Communication/Communication.log"), cbCommunicationSay);
    LoadComboFromFile(App::File("Logs/Console/Commands.log"), cbCommand);
    cbCommand->setCurrentText(QString());
    cbCommunicationSay->setCurrentText(QString());

    applyFontSize(txtConsole, "ConsoleSize");
    applyFontSize(txtIngameChat, "IngameChatSize");

    for (const ListColumns& l : kLists) {
        QTreeWidget* list = this->*(l.list);
        QStringList headers;
        for (const Column& c : l.columns)
            headers << QString::fromLatin1(c.header);
        list->setColumnCount(int(headers.size()));
        list->setHeaderLabels(headers);
        list->header()->setStretchLastSection(false);
        int i = 0;
        for (const Column& c : l.columns) {
            if (c.atConstruction == 0)
                list->setColumnHidden(i, true);
            else if (c.atConstruction > 0)
                list->setColumnWidth(i, int(c.atConstruction * l.designedWidth));
            else
                list->setColumnWidth(i, int(c.onResize * l.designedWidth));
            ++i;
        }
    }

    tmrLoadSettings.start();
}

void frmMainSub::tmrLoadSettings_Timer() {
    loggerPage->LoadSettings();
    tmrLoadSettings.stop();
    ShowChatState(false);
    Form_Resize();
}

void frmMainSub::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmMainSub::Form_Resize() {
    // The team-status features belong to the games that have a teamstatus
    // command.
    const bool teams = Games::ByCode(Tag).teamStatus;
    cmdTeamstatus->setVisible(teams);
    if (!teams && ts1->currentIndex() == 6) ts1->setCurrentIndex(0);
    ts1->setTabVisible(6, teams);

    for (const ListColumns& l : kLists)
        applyColumnProportions(this->*(l.list));
}

void frmMainSub::applyColumnProportions(QTreeWidget* list) {
    // The stretchable columns follow the list's width; a list on a page that
    // is not shown is done when it is shown and sized.
    if (!list || !list->isVisible()) return;
    for (const ListColumns& l : kLists) {
        if (this->*(l.list) != list) continue;
        const int width = list->viewport()->width();
        int i = 0;
        for (const Column& c : l.columns) {
            if (c.onResize > 0) list->setColumnWidth(i, int(c.onResize * width));
            ++i;
        }
    }
}
