#include "entryrowgrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QStyleOptionHeaderV2>
#include <QTextLayout>
#include <QtMath>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// Numbers show in the locale's general form with up to 15 significant digits, no group separator.
// A cell without an alignment of its own takes its column's. Every cell edits as a line of
// text that starts from what the cell shows and is stored as typed.
class GeneralNumberDelegate : public QStyledItemDelegate {
public:
    explicit GeneralNumberDelegate(EntryRowGrid* grid)
        : QStyledItemDelegate(grid)
        , grid_(grid)
    {
    }
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!index.data(Qt::TextAlignmentRole).isValid())
            option->displayAlignment = grid_->columnAlignment(index.column());
    }
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        if (value.typeId() == QMetaType::Double) {
            QLocale l = locale;
            l.setNumberOptions(QLocale::OmitGroupSeparator);
            return l.toString(value.toDouble(), 'g', 15);
        }
        return QStyledItemDelegate::displayText(value, locale);
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        static_cast<QLineEdit*>(editor)->setText(shownText(index));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // An untouched cell keeps its value, a number included.
        const QString text = static_cast<QLineEdit*>(editor)->text();
        if (text != shownText(index))
            model->setData(index, text, Qt::EditRole);
    }

private:
    QString shownText(const QModelIndex& index) const
    {
        const QVariant value = index.data(Qt::EditRole);
        if (!value.isValid())
            return QString();
        QLocale locale = grid_->locale();
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return displayText(value, locale);
    }

    EntryRowGrid* grid_;
};

// Lays a header text out in lines no wider than width, broken between words where it can
// and inside a word that is wider than a line. Returns the height of the lines.
qreal layOutHeaderText(QTextLayout& layout, qreal width, Qt::Alignment alignment)
{
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

// A column header that shows its texts whole: each wraps at its column's width and the
// header's height fits the tallest. Heights are measured in bold, as the current column's
// header is drawn, so the height does not jump when the current cell moves.
class WrappingHeader : public QHeaderView {
public:
    explicit WrappingHeader(QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent)
    {
        setSectionsClickable(true);
        setHighlightSections(true);
        connect(this, &QHeaderView::sectionResized, this, [this] { updateGeometry(); });
    }
    // Not cached: the height follows the columns' widths.
    QSize sizeHint() const override
    {
        QSize size = QHeaderView::sizeHint();
        for (int i = 0; i < count(); ++i)
            if (!isSectionHidden(i))
                size.setHeight(qMax(size.height(), sectionSizeFromContents(i).height()));
        return size;
    }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        QStyleOptionHeaderV2 option;
        initStyleOption(&option);
        initStyleOptionForIndex(&option, logicalIndex);
        option.rect = QRect(0, 0, sectionSize(logicalIndex), size.height());
        QFont bold = sectionFont(logicalIndex);
        bold.setBold(true);
        QTextLayout layout(option.text, bold, const_cast<WrappingHeader*>(this));
        const qreal lines = layOutHeaderText(layout, labelRect(option).width(), option.textAlignment);
        size.setHeight(size.height() + qMax(0, qCeil(lines) - QFontMetrics(bold).height()));
        return size;
    }
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        if (!rect.isValid())
            return;
        QStyleOptionHeaderV2 option;
        initStyleOption(&option);
        initStyleOptionForIndex(&option, logicalIndex);
        option.rect = rect;
        const QString text = option.text;
        option.text.clear();
        // The section and its sort arrow from the style, then the text in wrapped lines.
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
        QFont font = sectionFont(logicalIndex);
        if (option.state & QStyle::State_On)
            font.setBold(true);
        const QRect label = labelRect(option);
        QTextLayout layout(text, font, painter->device());
        const qreal height = layOutHeaderText(layout, label.width(), option.textAlignment);
        qreal top = label.top();
        if (option.textAlignment & Qt::AlignVCenter)
            top += (label.height() - height) / 2;
        else if (option.textAlignment & Qt::AlignBottom)
            top += label.height() - height;
        painter->save();
        painter->setClipRect(rect);
        painter->setPen(option.palette.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        layout.draw(painter, QPointF(label.left(), top));
        painter->restore();
    }

private:
    QFont sectionFont(int logicalIndex) const
    {
        const QVariant f = model() ? model()->headerData(logicalIndex, orientation(), Qt::FontRole) : QVariant();
        return f.canConvert<QFont>() ? qvariant_cast<QFont>(f) : font();
    }
    QRect labelRect(const QStyleOptionHeader& option) const
    {
        return style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
    }
};

// A cell's number: a number value, or a text that reads as one in the default locale.
bool numberOf(const QVariant& v, double* number)
{
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int) {
        *number = v.toDouble();
        return true;
    }
    bool ok = false;
    *number = QLocale().toDouble(v.toString().trimmed(), &ok);
    return ok;
}

bool lessThan(const QVariant& a, const QVariant& b)
{
    // Blank cells first, numbers by value, texts by text.
    if (!a.isValid() || a.toString().isEmpty())
        return b.isValid() && !b.toString().isEmpty();
    if (!b.isValid() || b.toString().isEmpty())
        return false;
    double x = 0, y = 0;
    if (numberOf(a, &x) && numberOf(b, &y))
        return x < y;
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive) < 0;
}

} // namespace

EntryRowGrid::EntryRowGrid(QWidget* parent)
    : QTableWidget(parent)
{
    setItemDelegate(new GeneralNumberDelegate(this));
    setHorizontalHeader(new WrappingHeader(this));
    setRowCount(1);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &EntryRowGrid::sortByColumn);
    connect(this, &QTableWidget::itemChanged, this, &EntryRowGrid::onItemChanged);
}

void EntryRowGrid::setValueRowCount(int n)
{
    setRowCount(qMax(0, n) + 1);
    // The entry row is blank whatever the previous last row held.
    for (int c = 0; c < columnCount(); ++c)
        delete takeItem(n, c);
}

QVariant EntryRowGrid::cellValue(int row, int column) const
{
    const QTableWidgetItem* it = item(row, column);
    return it ? it->data(Qt::EditRole) : QVariant();
}

void EntryRowGrid::setCellValue(int row, int column, const QVariant& value)
{
    QTableWidgetItem* it = item(row, column);
    if (!it) {
        it = new QTableWidgetItem;
        it->setData(Qt::EditRole, value);
        setItem(row, column, it);
    } else {
        it->setData(Qt::EditRole, value);
    }
}

void EntryRowGrid::setColumnAlignment(int column, Qt::Alignment alignment)
{
    while (alignments_.size() <= column)
        alignments_ << (Qt::AlignLeft | Qt::AlignVCenter);
    alignments_[column] = alignment;
    viewport()->update();
}

Qt::Alignment EntryRowGrid::columnAlignment(int column) const
{
    return column >= 0 && column < alignments_.size() ? alignments_[column] : (Qt::AlignLeft | Qt::AlignVCenter);
}

void EntryRowGrid::commitEdit()
{
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void EntryRowGrid::onItemChanged(QTableWidgetItem* item)
{
    if (item->row() == rowCount() - 1 && !item->data(Qt::EditRole).toString().isEmpty())
        ensureEntryRow();
}

void EntryRowGrid::ensureEntryRow()
{
    const QSignalBlocker block(this);
    insertRow(rowCount());
}

void EntryRowGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && selectionModel()) {
        QList<int> rows;
        for (const QModelIndex& index : selectionModel()->selectedRows())
            if (index.row() < rowCount() - 1)
                rows << index.row();
        if (!rows.isEmpty()) {
            std::sort(rows.begin(), rows.end(), std::greater<int>());
            for (int r : rows)
                removeRow(r);
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

void EntryRowGrid::sortByColumn(int column)
{
    // An open editor keeps its text: commit it before the rows move.
    commitEdit();
    const int n = valueRowCount();
    if (n < 2)
        return;
    lastOrder_ = (column == lastSortColumn_ && lastOrder_ == Qt::AscendingOrder) ? Qt::DescendingOrder
                                                                                   : Qt::AscendingOrder;
    lastSortColumn_ = column;
    QList<QList<QTableWidgetItem*>> rows;
    for (int r = 0; r < n; ++r) {
        QList<QTableWidgetItem*> row;
        for (int c = 0; c < columnCount(); ++c)
            row << takeItem(r, c);
        rows << row;
    }
    const Qt::SortOrder order = lastOrder_;
    std::stable_sort(rows.begin(), rows.end(), [column, order](const auto& a, const auto& b) {
        const QVariant va = a[column] ? a[column]->data(Qt::EditRole) : QVariant();
        const QVariant vb = b[column] ? b[column]->data(Qt::EditRole) : QVariant();
        return order == Qt::AscendingOrder ? lessThan(va, vb) : lessThan(vb, va);
    });
    const QSignalBlocker block(this);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < columnCount(); ++c)
            setItem(r, c, rows[r][c]);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(column, order);
}
