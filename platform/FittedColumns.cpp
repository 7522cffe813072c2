#include "platform/FittedColumns.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace {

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

// The room a cell takes beside its text: the item's text margins on both
// sides, and a pixel for rounding.
int cellMargins(const QTreeView* list) {
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    return 2 * margin + 2;
}

// The width a cell needs to show the pattern's widest value whole.
int patternWidth(const QTreeView* list, QLatin1StringView pattern) {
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
    return int(std::ceil(text)) + cellMargins(list);
}

// Text widths in one font. A list of a hundred thousand rows is measured
// character by character from a table, not string by string through the
// shaper; a text with characters beyond Latin-1 is measured whole.
class TextWidths {
public:
    explicit TextWidths(const QFont& font) : fm_(font) {
        for (int c = 0; c < 256; ++c)
            advance_[c] = fm_.horizontalAdvance(QChar(c));
    }
    qreal width(const QString& text) const {
        qreal sum = 0;
        for (QChar c : text) {
            if (c.unicode() > 255) return fm_.horizontalAdvance(text);
            sum += advance_[c.unicode()];
        }
        return sum;
    }

private:
    QFontMetricsF fm_;
    std::array<qreal, 256> advance_{};
};

constexpr const char* kFitterName = "fittedColumns";

} // namespace

FittedColumns::FittedColumns(QTreeView* list, QList<Column> columns, int designedWidth)
    : QObject(list), list_(list), columns_(std::move(columns)), designedWidth_(designedWidth) {
    setObjectName(QLatin1String(kFitterName));
}

FittedColumns* FittedColumns::Install(QTreeView* list, QList<Column> columns, int designedWidth) {
    if (FittedColumns* old = Of(list)) delete old;
    auto* fitter = new FittedColumns(list, std::move(columns), designedWidth);
    list->header()->setStretchLastSection(false);
    for (int i = 0; i < int(fitter->columns_.size()); ++i)
        if (fitter->columns_[i].hidden) list->setColumnHidden(i, true);
    fitter->watch(list->model());
    list->installEventFilter(fitter);
    list->viewport()->installEventFilter(fitter);
    fitter->Fit();
    return fitter;
}

FittedColumns* FittedColumns::Of(const QTreeView* list) {
    return list ? list->findChild<FittedColumns*>(QLatin1String(kFitterName), Qt::FindDirectChildrenOnly)
                : nullptr;
}

void FittedColumns::watch(QAbstractItemModel* model) {
    if (!model) return;
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                if (!parent.isValid()) rowsAdded(first, last);
            });
    connect(model, &QAbstractItemModel::rowsRemoved, this, &FittedColumns::rowsChanged);
    connect(model, &QAbstractItemModel::modelReset, this, &FittedColumns::rowsChanged);
    connect(model, &QAbstractItemModel::dataChanged, this, &FittedColumns::rowsChanged);
    connect(model, &QAbstractItemModel::headerDataChanged, this, &FittedColumns::rowsChanged);
    connect(model, &QAbstractItemModel::columnsInserted, this, &FittedColumns::rowsChanged);
    connect(model, &QAbstractItemModel::columnsRemoved, this, &FittedColumns::rowsChanged);
}

// Rows come one at a time or all at once: the list is fitted once, after
// the event that brought them.
void FittedColumns::rowsChanged() {
    contentStale_ = true;
    fitLater();
}

void FittedColumns::fitLater() {
    if (std::exchange(fitPending_, true)) return;
    QTimer::singleShot(0, this, [this] {
        fitPending_ = false;
        // A list not on screen is fitted when it comes.
        if (list_->isVisible()) Fit();
    });
}

void FittedColumns::rowsAdded(int first, int last) {
    if (!contentStale_) {
        // Only the new rows need measuring.
        for (int c = 0; c < int(content_.size()); ++c)
            content_[c] = std::max(content_[c], cellsWidth(c, first, last));
    }
    fitLater();
}

int FittedColumns::cellsWidth(int column, int firstRow, int lastRow) const {
    const QAbstractItemModel* model = list_->model();
    if (!model || list_->isColumnHidden(column)) return 0;
    const int margins = cellMargins(list_);
    // What a picture adds to a cell, as the list's own measure of the first
    // cell with one says.
    std::optional<int> picture;
    const bool indented = list_->rootIsDecorated() && list_->header()->visualIndex(column) == 0;
    const QFont listFont = list_->font();
    QHash<QString, TextWidths*> fonts;
    TextWidths plain(listFont);
    int widest = 0;
    for (int row = firstRow; row <= lastRow; ++row) {
        const QModelIndex index = model->index(row, column);
        const QString text = index.data(Qt::DisplayRole).toString();
        const QVariant decoration = index.data(Qt::DecorationRole);
        const QVariant fontData = index.data(Qt::FontRole);
        qreal textWidth = 0;
        if (!text.isEmpty()) {
            const TextWidths* widths = &plain;
            if (fontData.isValid()) {
                const QFont font = qvariant_cast<QFont>(fontData).resolve(listFont);
                TextWidths*& own = fonts[font.key()];
                if (!own) own = new TextWidths(font);
                widths = own;
            }
            textWidth = widths->width(text);
        }
        int width = int(std::ceil(textWidth)) + margins;
        if (decoration.isValid() && !decoration.isNull()) {
            if (!picture) picture = std::max(0, list_->sizeHintForIndex(index).width() - width);
            width += *picture;
        }
        widest = std::max(widest, width);
    }
    qDeleteAll(fonts);
    if (widest > 0 && indented) widest += list_->indentation();
    return widest;
}

const QList<int>& FittedColumns::contentWidths() {
    const QAbstractItemModel* model = list_->model();
    const int columns = model ? model->columnCount() : 0;
    if (contentStale_ || content_.size() != columns) {
        content_.clear();
        const int rows = model ? model->rowCount() : 0;
        for (int c = 0; c < columns; ++c)
            content_.append(rows > 0 ? cellsWidth(c, 0, rows - 1) : 0);
        contentStale_ = false;
    }
    return content_;
}

QList<int> FittedColumns::WidthsAt(int viewportWidth) {
    const QAbstractItemModel* model = list_->model();
    const int columns = model ? model->columnCount() : 0;
    const QList<int>& content = contentWidths();
    struct Need {
        bool shown = false, yields = false;
        int least = 0; // header and pattern
        int whole = 0; // and the rows
    };
    QList<Need> needs(columns);
    qint64 total = 0;
    const int longest = 64 * list_->fontMetrics().averageCharWidth() + cellMargins(list_);
    for (int c = 0; c < columns; ++c) {
        Need& n = needs[c];
        const Column column = c < columns_.size() ? columns_[c] : Column{};
        n.shown = !column.hidden && !list_->isColumnHidden(c);
        if (!n.shown) continue;
        n.yields = column.yields;
        const QString header = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        n.least = std::max(headerWidth(list_->header(), header),
                           patternWidth(list_, QLatin1StringView(column.widest)));
        // A value from a server may be of any length: a cell of a column
        // that does not give way asks for 64 characters at most.
        n.whole = std::max(n.least, n.yields ? content.value(c) : std::min(content.value(c), longest));
        total += n.whole;
    }
    QList<int> widths;
    for (const Need& n : needs)
        widths.append(n.whole);
    if (total > viewportWidth) {
        // The free text gives way, the widest first: every yielding column
        // comes down to one level, none below its header.
        qint64 fixed = 0;
        int top = 0;
        for (const Need& n : needs)
            if (n.shown && !n.yields)
                fixed += n.whole;
            else if (n.shown)
                top = std::max(top, n.whole);
        const auto at = [&](int level) {
            qint64 sum = fixed;
            for (const Need& n : needs)
                if (n.shown && n.yields) sum += std::max(n.least, std::min(n.whole, level));
            return sum;
        };
        int low = 0, high = top;
        while (low < high) {
            const int mid = (low + high + 1) / 2;
            if (at(mid) <= viewportWidth)
                low = mid;
            else
                high = mid - 1;
        }
        for (int c = 0; c < columns; ++c)
            if (needs[c].shown && needs[c].yields)
                widths[c] = std::max(needs[c].least, std::min(needs[c].whole, low));
    }
    // The last shown column takes what is left over.
    int last = -1;
    for (int visual = columns - 1; visual >= 0 && last < 0; --visual) {
        const int c = list_->header()->logicalIndex(visual);
        if (c >= 0 && c < columns && needs[c].shown) last = c;
    }
    if (last >= 0) {
        qint64 others = 0;
        for (int c = 0; c < columns; ++c)
            if (c != last && needs[c].shown) others += widths[c];
        widths[last] = int(std::max<qint64>(widths[last], viewportWidth - others));
    }
    return widths;
}

void FittedColumns::Fit() {
    if (fitting_ || !list_->model()) return;
    fitting_ = true;
    const bool shown = list_->isVisible();
    // New widths may bring or take a scroll bar, and with it the width:
    // once more for the width that came of it.
    for (int round = 0; round < 3; ++round) {
        const int width = shown ? list_->viewport()->width() : designedWidth_;
        const QList<int> widths = WidthsAt(width);
        for (int c = 0; c < int(widths.size()); ++c)
            if (!list_->isColumnHidden(c) && list_->columnWidth(c) != widths[c])
                list_->setColumnWidth(c, widths[c]);
        if (!shown || list_->viewport()->width() == width) break;
    }
    fitting_ = false;
}

bool FittedColumns::eventFilter(QObject* watched, QEvent* event) {
    // The filter watches the list and its viewport only. Other events also
    // come while the list is being taken down (its viewport goes after the
    // list's own parts), when the list must not be asked anything: only a
    // resize of the viewport and the list's showing look at it.
    switch (event->type()) {
    case QEvent::Resize:
        if (watched != list_ && list_->isVisible()) Fit();
        break;
    case QEvent::Show:
        if (watched == list_) Fit();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
