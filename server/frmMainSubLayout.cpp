// Making and laying out the server window: its texts, colours, fonts,
// histories and list columns, and the rules that follow its size and game.
#include "server/frmMainSub.h"

#include "core/ChatTables.h"
#include "core/Games.h"
#include "core/Preferences.h"
#include "core/modMultiLanguage.h"
#include "core/modSaveLoadText.h"
#include "platform/App.h"
#include "platform/FittedColumns.h"
#include "platform/ImageLists.h"
#include "platform/Registry.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/replies/ServerState.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSubTabs.h"
#include "server/logger/LoggerPage.h"
#include "server/overview/ServerOverview.h"
#include "server/players/AutoScreenshots.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <iterator>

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
    {"frmMainSub", "NoAnswerSince", "No answer since"},
    {"frmMainSub", "ConnectMessageConnect", "Connecting..."},
    {"frmMainSub", "ConnectMessageServerCheck", "Server check..."},
    {"frmMainSub", "ConnectMessagePBCheck", "Punkbuster check..."},
    {"frmMainSub", "ConnectMessageAccessCheck", "Checking for access..."},
};

// The columns of the window's lists: each fits its header, its widest value
// and what it holds; the last takes what is left over, and names and reasons
// give way first when the list is narrow.
using Column = FittedColumns::Column;

struct HeadedColumn {
    const char* header;
    Column fit;
};

struct ListColumns {
    const char* list; // the list's object name
    QList<HeadedColumn> columns;
};

constexpr const char* kDateTime = "99-99-9999 - 99:99:99";
// GUIDs and addresses: as wide as the widest one held, whatever its form (a
// 32-digit GUID or a 19-digit player id, an IPv4 or an IPv6 address).
constexpr Column kValue{};
// Names and reasons: as wide as the longest one held, and the first to give
// way.
constexpr Column kText{.yields = true};

// A row of the server's "status" table, as the status list shows it and the
// team status after its team.
const HeadedColumn kStatusRow[] = {
    {"ID", {.widest = "99"}},
    {"Score", {.widest = "9999"}},
    {"Ping", {.widest = "999"}},
    {"GUID", kValue},
    {"Player", kText},
    {"Last msg", {.widest = "9999"}},
    {"Address", kValue},
    {"Qport", {.widest = "99999"}},
    {"Rate", {.widest = "999999"}},
};

const QList<ListColumns>& Lists() {
    static const QList<ListColumns> lists = [] {
        const QList<HeadedColumn> status(std::begin(kStatusRow), std::end(kStatusRow));
        return QList<ListColumns>{
            {"lvKickCenter",
             {{"DBID", {.hidden = true}},
              {"Date/Time", {.widest = kDateTime}},
              {"ID", {.widest = "99"}},
              {"Ping", {.widest = "999"}},
              {"GUID", kValue},
              {"Player", kText},
              {"Address", kValue},
              {"Rate", {.widest = "999999"}},
              {"Type", {.widest = "CTB"}},
              {"Reason", kText}}},
            {"lvPunkBuster",
             {{"DBID", {.hidden = true}},
              {"Date/Time", {.widest = kDateTime}},
              {"ID", {.widest = "99"}},
              {"GUID", kValue},
              {"Player", kText},
              {"Address", kValue},
              {"Minutes", {.widest = "99999"}},
              {"Type", {.widest = "GB"}},
              {"Pvt. Reason", kText},
              {"Reason", kText}}},
            {"lvIngameChat",
             {{"DBID", {.hidden = true}},
              {"Date/Time", {.widest = kDateTime}},
              {"Player", kText},
              {"Kicked/Warned for", kText},
              {"Type", {.widest = "ADWARN"}},
              {"Warnings", {.widest = "MAX (99)"}}}},
            {"lvTeamStatus", QList<HeadedColumn>{{"Team", {.widest = "Spectator"}}} + status},
            {"lvPlayerlistP", status},
            {"lvPlayerlistPB",
             {{"#", {.widest = "99"}},
              {"GUID", kValue},
              {"IP Address", kValue},
              {"Status", {.widest = "OK"}},
              {"Power", {.widest = "99"}},
              {"Auth Rate", {.widest = "9.99999"}},
              {"Rec. SS", {.widest = "99"}},
              {"Name", kText}}},
        };
    }();
    return lists;
}

// The width a list is laid out for before it is first shown.
constexpr int kDesignedWidth = 609;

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

void frmMainSub::showOverviewNotConnected() {
    overview->ShowNotConnected();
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
    connection->ShowStatusText(status);
    connection->ShowStatusIcon(StatusBarIcon::NotConnected);
    connection->Recognise(Games::kNotConnected);
    autoScreenshots->bPB_AutoSS = false;

    QComboBox* cbCommunicationSay = ingameChatPage->cbCommunicationSay;
    QComboBox* cbCommand = consolePage->cbCommand;
    modSaveLoadText::LoadComboFromFile(App::File("Logs/Communication/Communication.log"), cbCommunicationSay);
    modSaveLoadText::LoadComboFromFile(App::File("Logs/Console/Commands.log"), cbCommand);
    cbCommand->setCurrentText(QString());
    cbCommunicationSay->setCurrentText(QString());

    applyFontSize(txtConsole, "ConsoleSize");
    applyFontSize(txtIngameChat, "IngameChatSize");

    for (const ListColumns& l : Lists()) {
        auto* list = findChild<QTreeWidget*>(QLatin1String(l.list));
        QStringList headers;
        QList<Column> fits;
        for (const HeadedColumn& c : l.columns) {
            headers << QString::fromLatin1(c.header);
            fits << c.fit;
        }
        list->setColumnCount(int(headers.size()));
        list->setHeaderLabels(headers);
        FittedColumns::Install(list, fits, kDesignedWidth);
    }

    loggerPage->tmrLoadSettings.start();
}

void frmMainSub::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmMainSub::Form_Resize() {
    // The team-status features belong to the games that have a teamstatus
    // command.
    const bool teams = Games::ByCode(connection->Game()).teamStatus;
    consolePage->cmdTeamstatus->setVisible(teams);
    if (!teams && ts1->currentIndex() == 6) ts1->setCurrentIndex(0);
    ts1->setTabVisible(6, teams);
    // The lists' columns follow their own widths: FittedColumns fits them
    // when a list's viewport changes size or the list is shown.
}
