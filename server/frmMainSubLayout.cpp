// Making and laying out the server window: its texts, colours, fonts,
// histories and list columns, and the rules that follow its size and game.
#include "server/frmMainSub.h"

#include "core/ChatTables.h"
#include "core/Games.h"
#include "core/Preferences.h"
#include "core/modMultiLanguage.h"
#include "core/modSaveLoadText.h"
#include "platform/App.h"
#include "platform/ImageLists.h"
#include "platform/Registry.h"
#include "server/connection/ServerConnection.h"
#include "server/connection/ServerState.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSubTabs.h"
#include "server/logger/LoggerPage.h"
#include "server/overview/ServerOverview.h"
#include "server/players/AutoScreenshots.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <functional>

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

// A column of one of the window's lists. Every column is at least as wide
// as its header with the sort arrow; a column with a widest value shows it
// whole once the list has the room; what is left over goes to the columns
// by their shares.
struct Column {
    const char* header;
    double share = 0; // of the width left once every column shows its widest value
    // The widest value to show whole: "9" stands for the widest digit, "X"
    // for the widest hexadecimal digit, anything else for itself.
    const char* widest = "";
    bool hidden = false;
};

struct ListColumns {
    const char* list; // the list's object name
    std::initializer_list<Column> columns;
};

constexpr const char* kGuid = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"; // 32 hexadecimal digits
constexpr const char* kAddress = "999.999.999.999:99999";
constexpr const char* kDateTime = "99-99-9999 - 99:99:99";
// Names and reasons have no widest value: room for a usual one.
constexpr const char* kName = "XXXXXXXXXXXXXXX";
constexpr const char* kReason = "XXXXXXXXXXXXXXXXXXXX";

const ListColumns kLists[] = {
    {"lvKickCenter",
     {{.header = "DBID", .hidden = true},
      {.header = "Date/Time", .widest = kDateTime},
      {.header = "ID", .widest = "99"},
      {.header = "Ping", .widest = "999"},
      {.header = "GUID", .widest = kGuid},
      {.header = "Player", .share = 0.4, .widest = kName},
      {.header = "Address", .widest = kAddress},
      {.header = "Rate", .widest = "999999"},
      {.header = "Type", .widest = "CTB"},
      {.header = "Reason", .share = 0.6, .widest = kReason}}},
    {"lvPunkBuster",
     {{.header = "DBID", .hidden = true},
      {.header = "Date/Time", .widest = kDateTime},
      {.header = "ID", .widest = "99"},
      {.header = "GUID", .widest = kGuid},
      {.header = "Player", .share = 0.3, .widest = kName},
      {.header = "Address", .widest = kAddress},
      {.header = "Minutes", .widest = "99999"},
      {.header = "Type", .widest = "GB"},
      {.header = "Pvt. Reason", .share = 0.35, .widest = kReason},
      {.header = "Reason", .share = 0.35, .widest = kReason}}},
    {"lvIngameChat",
     {{.header = "DBID", .hidden = true},
      {.header = "Date/Time", .widest = kDateTime},
      {.header = "Player", .share = 0.4, .widest = kName},
      {.header = "Kicked/Warned for", .share = 0.6, .widest = kReason},
      {.header = "Type", .widest = "ADWARN"},
      {.header = "Warnings", .widest = "MAX (99)"}}},
    {"lvTeamStatus",
     {{.header = "Team", .widest = "Spectator"},
      {.header = "ID", .widest = "99"},
      {.header = "Score", .widest = "9999"},
      {.header = "Ping", .widest = "999"},
      {.header = "GUID", .widest = kGuid},
      {.header = "Player", .share = 1, .widest = kName},
      {.header = "Last msg", .widest = "9999"},
      {.header = "Address", .widest = kAddress},
      {.header = "Qport", .widest = "99999"},
      {.header = "Rate", .widest = "999999"}}},
    {"lvPlayerlistP",
     {{.header = "ID", .widest = "99"},
      {.header = "Score", .widest = "9999"},
      {.header = "Ping", .widest = "999"},
      {.header = "GUID", .widest = kGuid},
      {.header = "Player", .share = 1, .widest = kName},
      {.header = "Last msg", .widest = "9999"},
      {.header = "Address", .widest = kAddress},
      {.header = "Qport", .widest = "99999"},
      {.header = "Rate", .widest = "999999"}}},
    {"lvPlayerlistPB",
     {{.header = "#", .widest = "99"},
      {.header = "GUID", .widest = kGuid},
      {.header = "IP Address", .widest = kAddress},
      {.header = "Status", .widest = "OK"},
      {.header = "Power", .widest = "99"},
      {.header = "Auth Rate", .widest = "9.99999"},
      {.header = "Rec. SS", .widest = "99"},
      {.header = "Name", .share = 1, .widest = kName}}},
};

// The width a list is laid out for before it is first shown.
constexpr int kDesignedWidth = 609;

// The width the header of a section needs with its sort arrow, measured as
// the header measures it (bold, as a highlighted section shows it).
int headerWidth(const QHeaderView* header, const QString& text) {
    QStyleOptionHeader opt;
    opt.initFrom(header);
    opt.orientation = Qt::Horizontal;
    opt.text = text;
    QFont font = header->font();
    font.setBold(true);
    opt.fontMetrics = QFontMetrics(font);
    opt.sortIndicator = QStyleOptionHeader::SortDown;
    const int width =
        header->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), header).width();
    return std::max(width, header->minimumSectionSize());
}

// The width a cell needs to show the pattern's widest value whole.
int valueWidth(const QTreeWidget* list, QLatin1StringView pattern) {
    if (pattern.isEmpty()) return 0;
    // Fractional advances: rounded one by one, 32 of them come out short.
    const QFontMetricsF fm(list->font());
    const auto widestOf = [&fm](QLatin1StringView chars) {
        qreal widest = 0;
        for (QChar c : QString(chars))
            widest = std::max(widest, fm.horizontalAdvance(c));
        return widest;
    };
    const qreal digit = widestOf(QLatin1StringView("0123456789"));
    const qreal hex = std::max(digit, widestOf(QLatin1StringView("abcdefABCDEF")));
    qreal text = 0;
    for (QChar c : QString(pattern))
        text += c == QLatin1Char('9') ? digit : c == QLatin1Char('X') ? hex : fm.horizontalAdvance(c);
    // The item's text margins on both sides, and a pixel for rounding.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    return int(std::ceil(text)) + 2 * margin + 2;
}

// The widths of the list's columns for a viewport of the width: the
// columns fill it exactly unless their headers alone need more.
QList<int> fittedWidths(const QTreeWidget* list, std::initializer_list<Column> columns, int width) {
    struct Need {
        int least = 0, whole = 0;
        double share = 0;
        bool shown = false;
    };
    QList<Need> needs;
    qint64 least = 0, whole = 0;
    double shares = 0;
    int shown = 0, i = 0;
    for (const Column& c : columns) {
        Need n;
        n.shown = !c.hidden && !list->isColumnHidden(i);
        if (n.shown) {
            n.least = headerWidth(list->header(), list->headerItem()->text(i));
            n.whole = std::max(n.least, valueWidth(list, QLatin1StringView(c.widest)));
            n.share = c.share;
            least += n.least;
            whole += n.whole;
            shares += n.share;
            ++shown;
        }
        needs.append(n);
        ++i;
    }
    QList<int> out;
    double sum = 0;
    int placed = 0;
    for (const Need& n : needs) {
        if (!n.shown) {
            out.append(0);
            continue;
        }
        double w = n.least;
        if (width > whole)
            w = n.whole + double(width - whole) * (shares > 0 ? n.share / shares : 1.0 / shown);
        else if (width > least)
            w = n.least + double(n.whole - n.least) * double(width - least) / double(whole - least);
        // Rounded along the running sum: the widths add up to the width.
        sum += w;
        const int edge = int(std::lround(sum));
        out.append(edge - placed);
        placed = edge;
    }
    return out;
}

const ListColumns* columnsOf(const QTreeWidget* list) {
    for (const ListColumns& l : kLists)
        if (list->objectName() == QLatin1String(l.list)) return &l;
    return nullptr;
}

void setWidths(QTreeWidget* list, const QList<int>& widths) {
    for (int i = 0; i < int(widths.size()); ++i)
        if (!list->isColumnHidden(i) && list->columnWidth(i) != widths[i]) list->setColumnWidth(i, widths[i]);
}

// Follows a list's viewport: it narrows when the vertical scroll bar comes.
class ViewportWatch : public QObject {
public:
    ViewportWatch(QTreeWidget* list, std::function<void()> resized)
        : QObject(list), resized_(std::move(resized)) {
        list->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) resized_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> resized_;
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
    lblStatusBar = status;
    connection->lblStatusBarIcon = StatusBarIcon::NotConnected;
    Tag = Games::kNotConnected;
    autoScreenshots->bPB_AutoSS = false;

    QComboBox* cbCommunicationSay = ingameChatPage->cbCommunicationSay;
    QComboBox* cbCommand = consolePage->cbCommand;
    modSaveLoadText::LoadComboFromFile(App::File("Logs/Communication/Communication.log"), cbCommunicationSay);
    modSaveLoadText::LoadComboFromFile(App::File("Logs/Console/Commands.log"), cbCommand);
    cbCommand->setCurrentText(QString());
    cbCommunicationSay->setCurrentText(QString());

    applyFontSize(txtConsole, "ConsoleSize");
    applyFontSize(txtIngameChat, "IngameChatSize");

    for (const ListColumns& l : kLists) {
        auto* list = findChild<QTreeWidget*>(QLatin1String(l.list));
        QStringList headers;
        for (const Column& c : l.columns)
            headers << QString::fromLatin1(c.header);
        list->setColumnCount(int(headers.size()));
        list->setHeaderLabels(headers);
        list->header()->setStretchLastSection(false);
        int i = 0;
        for (const Column& c : l.columns)
            list->setColumnHidden(i++, c.hidden);
        setWidths(list, fittedWidths(list, l.columns, kDesignedWidth));
        new ViewportWatch(list, [this, list] { applyColumnProportions(list); });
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
    const bool teams = Games::ByCode(Tag).teamStatus;
    consolePage->cmdTeamstatus->setVisible(teams);
    if (!teams && ts1->currentIndex() == 6) ts1->setCurrentIndex(0);
    ts1->setTabVisible(6, teams);

    for (QTreeWidget* list : findChildren<QTreeWidget*>())
        applyColumnProportions(list);
}

void frmMainSub::applyColumnProportions(QTreeWidget* list) {
    // The columns follow the list's width; a list on a page that is not
    // shown is done when it is shown and sized.
    if (!list || !list->isVisible()) return;
    const ListColumns* l = columnsOf(list);
    if (!l) return;
    // New widths may bring or take a scroll bar, and with it the width:
    // once more for the width that came of it.
    for (int round = 0; round < 3; ++round) {
        const int width = list->viewport()->width();
        setWidths(list, fittedWidths(list, l->columns, width));
        if (list->viewport()->width() == width) break;
    }
}
