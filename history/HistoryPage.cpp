#include "history/HistoryPage.h"

#include "core/modFormControls.h"
#include "platform/Database.h"
#include "server/frmMainSub.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

HistoryPage::HistoryPage(frmMainSub* window) : window_(window) {
    using modFormControls::Named;
    setObjectName(QStringLiteral("tcpHistory"));
    auto* v = new QVBoxLayout(this);
    tsHistory = Named(new QTabWidget, "tsHistory");
    v->addWidget(tsHistory);
    auto page = [this](QTreeWidget* lv, std::initializer_list<QPushButton*> buttons, const QString& caption) {
        auto* w = new QWidget;
        auto* pv = new QVBoxLayout(w);
        pv->addWidget(lv, 1);
        auto* h = new QHBoxLayout;
        h->addStretch(1);
        for (QPushButton* b : buttons)
            h->addWidget(b);
        pv->addLayout(h);
        tsHistory->addTab(w, caption);
    };
    auto button = [](const char* name, const char* caption) {
        return Named(new QPushButton(QString::fromLatin1(caption)), name);
    };
    lvKickCenter = frmMainSub::NewListView("lvKickCenter");
    lvPunkBuster = frmMainSub::NewListView("lvPunkBuster");
    lvIngameChat = frmMainSub::NewListView("lvIngameChat");
    cmdClearAllKC = button("cmdClearAllKC", "Clear all");
    cmdDeleteKC = button("cmdDeleteKC", "Delete");
    cmdUnbanKC = button("cmdUnbanKC", "Unban");
    cmdClearAllPB = button("cmdClearAllPB", "Clear all");
    cmdDeletePB = button("cmdDeletePB", "Delete");
    cmdClearAllIC = button("cmdClearAllIC", "Clear all");
    cmdDeleteIC = button("cmdDeleteIC", "Delete");
    page(lvKickCenter, {cmdUnbanKC, cmdDeleteKC, cmdClearAllKC}, QStringLiteral("Kick Center"));
    page(lvPunkBuster, {cmdDeletePB, cmdClearAllPB}, QStringLiteral("Punkbuster"));
    page(lvIngameChat, {cmdDeleteIC, cmdClearAllIC}, QStringLiteral("Ingame Chat"));
}

namespace {

// A history list: its table and the fields its columns show after the
// DBID and the date and time. The PunkBuster list's rows also carry the DBID
// once more, past its last shown column.
struct HistoryList {
    QTreeWidget* HistoryTab::*list;
    const char* table;
    std::initializer_list<const char*> fields;
};

const HistoryList kKickCenter{&HistoryTab::lvKickCenter,
                              "KickCenter",
                              {"ID", "Ping", "GUID", "Player", "Address", "Rate", "Type", "Reason"}};
const HistoryList kPunkbuster{
    &HistoryTab::lvPunkBuster,
    "Punkbuster",
    {"ID", "GUID", "Player", "Address", "Minutes", "Type", "PvtReason", "Reason", "DBID"}};
const HistoryList kIngameChat{
    &HistoryTab::lvIngameChat, "IngameChat", {"Player", "KickedFor", "Type", "Warnings"}};

// Empties the list and adds one row per table row in table order: the DBID,
// "<LogDate> - <LogTime>", then the fields. A database or table that cannot
// be read leaves the list empty.
void reload(HistoryTab* page, const HistoryList& h, const QString& profileFolder) {
    QTreeWidget* list = page->*h.list;
    list->clear();
    if (profileFolder.isEmpty()) return;
    QStringList columns{QStringLiteral("DBID"), QStringLiteral("LogDate"), QStringLiteral("LogTime")};
    for (const char* f : h.fields)
        columns << QLatin1String(f);
    const auto rows = Database::Select(profileFolder + QStringLiteral("/Logging.mdb"),
                                       QStringLiteral("SELECT %1 FROM %2 ORDER BY DBID LIMIT %3")
                                           .arg(columns.join(QStringLiteral(", ")), QLatin1String(h.table))
                                           .arg(HistoryPage::MaxRows));
    if (!rows) return;
    QList<QTreeWidgetItem*> items;
    items.reserve(rows->size());
    for (const QSqlRecord& r : *rows) {
        QStringList cells{r.value(0).toString(),
                          r.value(1).toString() + QStringLiteral(" - ") + r.value(2).toString()};
        for (int i = 3; i < r.count(); ++i)
            cells << r.value(i).toString();
        items.append(new QTreeWidgetItem(cells));
    }
    list->addTopLevelItems(items);
}

} // namespace

void HistoryPage::HistoryKICK() {
    reload(this, kKickCenter, window_->ProfileFolder());
}

void HistoryPage::HistoryPB() {
    reload(this, kPunkbuster, window_->ProfileFolder());
}

void HistoryPage::HistoryIC() {
    reload(this, kIngameChat, window_->ProfileFolder());
}
