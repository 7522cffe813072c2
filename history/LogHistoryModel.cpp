/*
 * Presents a list of log rows to Qt views and keeps them physically in the order shown, so a
 * view's row number indexes the stored list directly. Replacing the rows resets the model, while a
 * sort request announces a layout change and carries persistent indexes along. Both paths share
 * one sorting routine, driven by the remembered column and direction.
 */
#include "history/LogHistoryModel.h"

#include "platform/ImageLists.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include <algorithm>

using LogHistory::Row;

LogHistoryModel::LogHistoryModel(QObject* parent) : QAbstractTableModel(parent) {}

int LogHistoryModel::rowCount(const QModelIndex& parent) const {
    // Rows have no children, so a valid parent must report zero; otherwise views would treat the
    // table as a tree.
    return parent.isValid() ? 0 : int(rows_.size());
}

int LogHistoryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LogHistoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const Row& r = rows_.at(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case DateTimeColumn:
            return r.dateTime;
        case NameColumn:
            return r.shownName;
        case HappeningColumn:
            return r.happening;
        default:
            return QString();
        }
    case Qt::DecorationRole:
        if (column == IconColumn) return ImageLists::LogKind(r.icon);
        return {};
    case Qt::FontRole:
        if (column == HappeningColumn && r.style == LogHistory::Style::Bold) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::ForegroundRole:
        if (column == HappeningColumn && r.style == LogHistory::Style::Colour)
            return QBrush(QColor(r.colour));
        return {};
    case TagRole:
        // The tag and the player name are given for whichever column is asked, so a caller can use
        // the index of any cell in the row.
        return r.tag;
    case PlayerRole:
        return r.name;
    default:
        return {};
    }
}

QVariant LogHistoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case DateTimeColumn:
        return QStringLiteral("Date/Time");
    case NameColumn:
        return QStringLiteral("Playername");
    case HappeningColumn:
        return QStringLiteral("Happening");
    default:
        return QString();
    }
}

void LogHistoryModel::setRows(QList<Row> rows, Placing placing) {
    beginResetModel();
    rows_ = std::move(rows);
    // The remembered direction is used without flipping it. The places returned by the sort are
    // not needed, since a reset invalidates persistent indexes anyway.
    if (sorted_ && placing == Placing::BySort) sortRows();
    endResetModel();
}

void LogHistoryModel::SortListView(int column) {
    if (column < 0 || column >= ColumnCount) return;
    // The flip happens even when the column changes: after a descending date sort, a first sort by
    // name is ascending.
    order_ = order_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    column_ = column;
    sorted_ = true;
    // This must be sent before any row moves, so that views can save their state as persistent
    // indexes, which are remapped below.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QList<qsizetype> places = sortRows();
    // Persistent indexes (the selection, the current row) follow their rows.
    QList<int> newPlace(places.size());
    // The sort tells which old row stands at each new place; this inverts it. With places {2, 0,
    // 1}, newPlace becomes {1, 2, 0}: old row 0 is now at 1.
    for (qsizetype to = 0; to < places.size(); ++to)
        newPlace[places[to]] = int(to);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before)
        after.append(index(newPlace.value(i.row(), i.row()), i.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Sorts row numbers instead of rows, which leaves the data in place for the comparisons and yields
// the mapping that SortListView needs.
QList<qsizetype> LogHistoryModel::sortRows() {
    QList<qsizetype> places(rows_.size());
    for (qsizetype i = 0; i < places.size(); ++i)
        places[i] = i;
    auto compare = [this](qsizetype a, qsizetype b) -> int {
        const Row& x = rows_.at(a);
        const Row& y = rows_.at(b);
        switch (column_) {
        case DateTimeColumn:
            return x.sortKey < y.sortKey ? -1 : (x.sortKey > y.sortKey ? 1 : 0);
        case NameColumn:
            return x.shownName.compare(y.shownName, Qt::CaseInsensitive);
        case HappeningColumn:
            return x.happening.compare(y.happening, Qt::CaseInsensitive);
        default:
            return 0;
        }
    };
    const bool ascending = order_ == Qt::AscendingOrder;
    // Descending swaps the arguments instead of reversing the result, so equal rows keep their
    // previous order in both directions.
    std::stable_sort(places.begin(), places.end(), [&](qsizetype a, qsizetype b) {
        return ascending ? compare(a, b) < 0 : compare(b, a) < 0;
    });
    QList<Row> sorted;
    sorted.reserve(rows_.size());
    // Each number occurs once in places, so each row is moved out just once before the old list is
    // replaced.
    for (qsizetype i : places)
        sorted.append(std::move(rows_[i]));
    rows_ = std::move(sorted);
    return places;
}
