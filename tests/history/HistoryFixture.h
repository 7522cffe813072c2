#pragma once
// A server window whose profile folder holds a Logging.mdb made from the
// shipped schema, with helpers that fill the history tables by bound
// inserts and read the lists back.
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "history/HistoryPage.h"
#include "history/HistoryStore.h"
#include "platform/Database.h"
#include "server/frmMainSub.h"
#include "server/frmMainSubTabs.h"
#include "shell/frmMain.h"

#include <QDir>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using HistoryStore::List;

namespace History {

// Values of the list's fields after LogDate and LogTime, in column order.
inline QString InsertInto(List list) {
    const HistoryStore::Description& d = HistoryStore::Of(list);
    QStringList names{"LogDate", "LogTime"};
    for (const HistoryStore::Field& f : d.fields)
        names << f.name;
    return QString("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(d.table, names.join(", "), QStringList(names.size(), "?").join(", "));
}

// Adds rows, each {LogDate, LogTime, fields...}.
inline bool Insert(const QString& loggingFile, List list, const QList<QStringList>& rows) {
    QList<QVariantList> values;
    for (const QStringList& r : rows) {
        QVariantList v;
        for (const QString& s : r)
            v << s;
        values << v;
    }
    Database::Connection db(loggingFile);
    return db.execAllOrNone(InsertInto(list), values);
}

// The rows of a table, each DBID first, then every field but the dates.
inline QList<QStringList> Stored(const QString& loggingFile, List list) {
    const HistoryStore::Description& d = HistoryStore::Of(list);
    QStringList names{"DBID"};
    for (const HistoryStore::Field& f : d.fields)
        names << f.name;
    QList<QStringList> rows;
    const auto records = Database::Select(
        loggingFile, QString("SELECT %1 FROM %2 ORDER BY DBID").arg(names.join(", "), d.table));
    if (!records) return {{"<unreadable>"}};
    for (const QSqlRecord& r : *records) {
        QStringList cells;
        for (int i = 0; i < r.count(); ++i)
            cells << r.value(i).toString();
        rows << cells;
    }
    return rows;
}

inline QStringList Cells(const QTreeWidgetItem* item) {
    QStringList cells;
    for (int c = 0; c < item->columnCount(); ++c)
        cells << item->text(c);
    return cells;
}

inline QList<QStringList> Listed(const QTreeWidget* list) {
    QList<QStringList> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows << Cells(list->topLevelItem(i));
    return rows;
}

// One column of a list, top to bottom.
inline QStringList Column(const QTreeWidget* list, int column) {
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

// A row of each list with the given date, time and a name.
inline QStringList Row(List list, const QString& date, const QString& time, const QString& player,
                       const QString& type = {}) {
    switch (list) {
    case List::KickCenter:
        return {date,
                time,
                "3",
                "48",
                "1234",
                player,
                "10.0.0.3:28960",
                "25000",
                type.isEmpty() ? "CB" : type,
                "camping"};
    case List::Punkbuster:
        return {
            date,      time,    "3", "abcdef", player, "10.0.0.3:28960", "10", type.isEmpty() ? "K" : type,
            "private", "aimbot"};
    case List::IngameChat:
        return {date, time, player, "noob", type.isEmpty() ? "BWK" : type, "1/3"};
    }
    return {};
}

} // namespace History

struct HistoryWindow : ServerWindowFixture {
    HistoryWindow() { createDatabase(window->ProfileFolder()); }

    static bool createDatabase(const QString& folder) {
        QDir().mkpath(folder);
        return Database::CreateFromTemplate("Logging.mdb", folder + "/Logging.mdb");
    }
    QString loggingFile() const { return window->ProfileFolder() + "/Logging.mdb"; }
    HistoryPage* page() const { return static_cast<HistoryPage*>(PageOf<HistoryTab>(window)); }
    QTreeWidget* list(List l) const { return page()->ListOf(l); }
    void reload(List l) const {
        switch (l) {
        case List::KickCenter:
            window->Features().history->HistoryKICK();
            break;
        case List::Punkbuster:
            window->Features().history->HistoryPB();
            break;
        case List::IngameChat:
            window->Features().history->HistoryIC();
            break;
        }
    }
    // Fills the table and reloads its list.
    void fill(List l, const QList<QStringList>& rows) const {
        QVERIFY(History::Insert(loggingFile(), l, rows));
        reload(l);
    }
    // Puts the list on screen, as an admin looks at it before clicking.
    void showList(List l) const {
        main->show();
        window->show();
        window->findChild<QTabWidget*>("ts1")->setCurrentWidget(PageOf<HistoryTab>(window));
        PageOf<HistoryTab>(window)->tsHistory->setCurrentIndex(int(l));
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    }
    void select(List l, int row) const {
        QTreeWidget* v = list(l);
        v->clearSelection();
        v->setCurrentItem(v->topLevelItem(row));
        v->topLevelItem(row)->setSelected(true);
    }
};

Q_DECLARE_METATYPE(HistoryStore::List)
