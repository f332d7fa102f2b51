// An editable table that always ends in a blank entry row: typing into it
// turns it into a row and a new entry row appears below (n values, n + 1 rows).
#pragma once

#include <QTableWidget>

class EntryRowGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit EntryRowGrid(QWidget* parent = nullptr);

    // Rows that hold values: every row but the trailing entry row.
    int valueRowCount() const { return qMax(0, rowCount() - 1); }
    // Makes the table hold exactly n value rows and the entry row; surplus rows go from the end.
    void setValueRowCount(int n);
    // The cell's value, or an invalid QVariant for a cell that holds none.
    QVariant cellValue(int row, int column) const;
    // Puts a number, a text or nothing into a cell.
    void setCellValue(int row, int column, const QVariant& value);
    // How the column's value cells align their text; new cells, typed ones included, follow it.
    void setColumnAlignment(int column, Qt::Alignment alignment);
    Qt::Alignment columnAlignment(int column) const;
    // Stores and closes an open cell editor, as leaving the cell does.
    void commitEdit();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onItemChanged(QTableWidgetItem* item);
    void sortByColumn(int column);
    void ensureEntryRow();
    Qt::SortOrder lastOrder_ = Qt::DescendingOrder;
    int lastSortColumn_ = -1;
    QList<Qt::Alignment> alignments_;
};
