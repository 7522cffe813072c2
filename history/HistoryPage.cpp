#include "history/HistoryPage.h"

#include "core/ChatTables.h"
#include "core/modFormControls.h"
#include "server/frmMainSub.h"

#include <QHBoxLayout>
#include <QPushButton>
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

void HistoryPage::HistoryKICK() {}
void HistoryPage::HistoryPB() {}
void HistoryPage::HistoryIC() {
    lvIngameChat->clear();
    const auto rows = ChatTables::ModerationRows(ChatTables::LoggingFile(window_->ProfileFolder()));
    if (!rows) return;
    QList<QTreeWidgetItem*> items;
    items.reserve(rows->size());
    for (const ChatTables::ModerationRow& r : *rows)
        items.append(
            new QTreeWidgetItem(QStringList{QString::number(r.dbid), r.date + QStringLiteral(" - ") + r.time,
                                            r.player, r.kickedFor, r.type, r.warnings}));
    lvIngameChat->addTopLevelItems(items);
}
