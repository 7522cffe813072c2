#pragma once
// The rows of the "Log History" list as a table model: a list of a hundred
// thousand rows costs no item object per row. Four columns: the kind's
// picture, "Date/Time", "Playername", "Happening".
//
// The model keeps the list's sort: every sort request flips the direction
// the rows had (the first shows the newest first), and rows set later are
// placed by the last sort, as a list in sorted mode places what is added.
#include "history/LogHistoryRows.h"

#include <QAbstractTableModel>

class LogHistoryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { IconColumn, DateTimeColumn, NameColumn, HappeningColumn, ColumnCount };
    // The row's kind tag (text), for the window's menu.
    static constexpr int TagRole = Qt::UserRole + 1;
    // The player's name as stored, colour codes and all (the list shows it
    // without them): what the per-player views look for.
    static constexpr int PlayerRole = Qt::UserRole + 2;

    explicit LogHistoryModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Replaces every row: in the order given, or placed by the last sort
    // (when there was one), as rows added to a sorted list are.
    enum class Placing { AsRead, BySort };
    void setRows(QList<LogHistory::Row> rows, Placing placing);
    const QList<LogHistory::Row>& rows() const { return rows_; }

    // Sorts by a column, flipping the direction of the sort before:
    // "Date/Time" by date and time, the player and happening columns by
    // the text they show without regard to case; the picture column, empty text in
    // every row, leaves the order as it is.
    void SortListView(int column);
    bool sorted() const { return sorted_; }
    int sortColumn() const { return column_; }
    Qt::SortOrder sortOrder() const { return order_; }

private:
    // Sorts the rows by the column and direction; where each row came from.
    QList<qsizetype> sortRows();
    QList<LogHistory::Row> rows_;
    bool sorted_ = false;
    int column_ = DateTimeColumn;
    // Before the first sort: so that the first flip shows the newest first.
    Qt::SortOrder order_ = Qt::AscendingOrder;
};
