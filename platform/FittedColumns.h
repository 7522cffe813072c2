#pragma once
// Column widths of a list that follow what the list holds and how wide it is.
//
// Every shown column is as wide as its header (bold, with the sort arrow),
// its widest value pattern and the widest cell it holds. When that leaves
// room over, the last shown column takes it. When the list is too narrow,
// the columns of free text (names, reasons, chat lines) give way, the widest
// first, down to their headers, and their text ends in "…"; the other
// columns (addresses, GUIDs, numbers, dates) are never cut for them, and
// what still does not fit scrolls sideways.
//
// The widths are fitted again when the list's rows change and when its
// viewport changes size (a window resized, a scroll bar come or gone). A
// list not shown is fitted when it is shown; until then it has the widths of
// the width it was designed for.
#include <QList>
#include <QObject>

class QAbstractItemModel;
class QTreeView;

class FittedColumns : public QObject {
    Q_OBJECT
public:
    struct Column {
        // The widest value the column shows whole even before its rows come:
        // "9" stands for the widest digit, "X" for the widest hexadecimal
        // digit, anything else for itself. Empty: only the header and the rows.
        const char* widest = "";
        // Free text that gives way when the list is too narrow.
        bool yields = false;
        // Kept hidden (a key the list needs and nobody reads).
        bool hidden = false;
    };

    // Fits the list's columns from now on; its model must be set. Columns past
    // the table are fitted to header and rows and never give way.
    static FittedColumns* Install(QTreeView* list, QList<Column> columns, int designedWidth);
    // The fitter of a list, or nullptr.
    static FittedColumns* Of(const QTreeView* list);

    // The columns fitted at the viewport's width now (at the designed width
    // while the list is not shown).
    void Fit();
    // The widths the columns get at a viewport width (0 for a hidden column).
    QList<int> WidthsAt(int viewportWidth);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FittedColumns(QTreeView* list, QList<Column> columns, int designedWidth);
    // What the rows need in each column, measured again when they changed.
    const QList<int>& contentWidths();
    void rowsChanged();
    // One fit after the event that changed the rows, however many changes it made.
    void fitLater();
    void rowsAdded(int first, int last);
    void watch(QAbstractItemModel* model);
    int cellsWidth(int column, int firstRow, int lastRow) const;

    QTreeView* list_;
    QList<Column> columns_;
    int designedWidth_;
    QList<int> content_;
    bool contentStale_ = true;
    bool fitting_ = false;
    bool fitPending_ = false;
};
