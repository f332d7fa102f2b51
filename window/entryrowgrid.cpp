#include "entryrowgrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// Numbers show in the locale's general form with up to 15 significant digits, no group separator.
class GeneralNumberDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        if (value.typeId() == QMetaType::Double) {
            QLocale l = locale;
            l.setNumberOptions(QLocale::OmitGroupSeparator);
            return l.toString(value.toDouble(), 'g', 15);
        }
        return QStyledItemDelegate::displayText(value, locale);
    }
};

bool lessThan(const QVariant& a, const QVariant& b)
{
    // Blank cells first, numbers by value, texts by text.
    if (!a.isValid() || a.toString().isEmpty())
        return b.isValid() && !b.toString().isEmpty();
    if (!b.isValid() || b.toString().isEmpty())
        return false;
    const bool aNum = a.typeId() == QMetaType::Double || a.typeId() == QMetaType::Int;
    const bool bNum = b.typeId() == QMetaType::Double || b.typeId() == QMetaType::Int;
    if (aNum && bNum)
        return a.toDouble() < b.toDouble();
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive) < 0;
}

} // namespace

EntryRowGrid::EntryRowGrid(QWidget* parent)
    : QTableWidget(parent)
{
    setItemDelegate(new GeneralNumberDelegate(this));
    setRowCount(1);
    horizontalHeader()->setSectionsClickable(true);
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
        it->setTextAlignment(horizontalHeaderItem(column) ? horizontalHeaderItem(column)->textAlignment()
                                                           : int(Qt::AlignLeft | Qt::AlignVCenter));
        it->setData(Qt::EditRole, value);
        setItem(row, column, it);
    } else {
        it->setData(Qt::EditRole, value);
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
