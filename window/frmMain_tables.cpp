/*
 * Moves numbers between the window's two grids and the arrays the model works on. LoadInputData
 * reads DataGrid's AB2 and FRest columns into AB and RField and sets Numdat. LoadModelData and
 * WriteModelGrid convert between the rows of dataGridView1 and a vector of 2n-1 numbers: n-1
 * thicknesses, then n resistivities. checkModelData tests the same cells LoadModelData reads.
 * Columns are found by a name stored in each header's UserRole, not by position.
 */
#include "frmMain.h"

#include <QLocale>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "cellnumber.h"
#include "entryrowgrid.h"

namespace Vellora5 {

double frmMain::CellNumber(const QVariant& value)
{
    // An empty cell throws, which LoadInputData reports with its row and column.
    if (!value.isValid() || value.isNull())
        throw std::invalid_argument("The cell holds no value.");
    // Numeric variants convert directly. Anything else, such as typed text, is parsed by
    // CellTextNumber.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return value.toDouble();
    default:
        break;
    }
    return CellTextNumber(value.toString());
}

double frmMain::rounding(double A_num, int place)
{
    // The factor is a 32-bit integer: it wraps as such past 10^9.
    std::uint32_t f = 1;
    // Example with place 2: f is 100, so 1.2345 gives floor(123.45 + 0.5) / 100 = 1.23. Halves go
    // upward: -1.235 gives -123 / 100 = -1.23.
    for (int i = 0; i < place; ++i)
        f *= 10u;
    const double factor = static_cast<std::int32_t>(f);
    return std::floor(factor * A_num + 0.5) / factor;
}

double frmMain::_Round(double x)
{
    // Rounds up to two places: 1.231 becomes 123.1, its ceiling 124, then 1.24.
    const float a = static_cast<float>(x * 100.0);
    const float c = static_cast<float>(std::ceil(static_cast<double>(a)));
    return static_cast<double>(c) / 100.0;
}

int frmMain::GridColumn(const EntryRowGrid* grid, const char* name)
{
    const QString wanted = QString::fromLatin1(name);
    // Returns the first column whose header carries the name in Qt::UserRole. Header text plays no
    // part.
    for (int c = 0; c < grid->columnCount(); ++c) {
        const QTableWidgetItem* header = grid->horizontalHeaderItem(c);
        if (header && header->data(Qt::UserRole).toString() == wanted)
            return c;
    }
    throw std::logic_error("no column " + std::string(name));
}

bool frmMain::LoadInputData()
{
    // Read into temporaries: a failed read leaves the readings in memory whole.
    const int rows = DataGrid->valueRowCount();
    const int ab2 = GridColumn(DataGrid, "AB2");
    const int frest = GridColumn(DataGrid, "FRest");
    real_1d_array spacings;
    real_1d_array resistivities;
    spacings.setlength(rows);
    resistivities.setlength(rows);
    for (int i = 0; i < rows; ++i) {
        for (const int column : {ab2, frest}) {
            try {
                // The first cell that fails stops the whole read.
                const double number = CellNumber(DataGrid->cellValue(i, column));
                (column == ab2 ? spacings : resistivities)[i] = number;
            } catch (const std::exception& e) {
                const QTableWidgetItem* header = DataGrid->horizontalHeaderItem(column);
                // The row is reported 1-based, with the header's visible text as the column name.
                ui_->message(this,
                             QStringLiteral("Row %1, column \"%2\": %3")
                                 .arg(i + 1)
                                 .arg(header ? header->text() : QString())
                                 .arg(QString::fromLocal8Bit(e.what())),
                             QString());
                ShowTableError();
                return false;
            }
        }
    }
    // The members are assigned only after every cell has parsed.
    Numdat = rows;
    AB = spacings;
    RField = resistivities;
    return true;
}

real_1d_array frmMain::LoadModelData()
{
    const int n = Numlay;
    if (n < 1)
        throw std::invalid_argument("There is no layered model (layer count 0).");
    const int thickness = GridColumn(dataGridView1, "Thickness");
    const int resistivity = GridColumn(dataGridView1, "Resistivity");
    const auto cell = [this](int row, int column) {
        // A row past the table's end throws instead of being read as empty.
        if (row >= dataGridView1->rowCount())
            throw std::invalid_argument("The model table has too few rows.");
        return CellNumber(dataGridView1->cellValue(row, column));
    };
    real_1d_array x;
    // Example with Numlay 3: length 5. x[0] and x[1] come from the thickness cells of rows 0 and
    // 1, and x[2] to x[4] from the resistivity cells of rows 0 to 2.
    x.setlength(2 * n - 1);
    for (int i = 0; i <= n - 2; ++i)
        x[i] = cell(i, thickness);
    for (int k = 0; k <= n - 1; ++k)
        x[n - 1 + k] = cell(k, resistivity);
    return x;
}

void frmMain::WriteModelGrid(real_1d_array x)
{
    // A vector of length 5 gives L = 3 layers.
    const int L = int((x.length() + 1) / 2);
    const int sn = GridColumn(dataGridView1, "Sn");
    const int thickness = GridColumn(dataGridView1, "Thickness");
    const int resistivity = GridColumn(dataGridView1, "Resistivity");
    dataGridView1->setValueRowCount(L);
    for (int i = 0; i < L; ++i) {
        dataGridView1->setCellValue(i, sn, i + 1);
        // Resistivity k sits at x[L-1+k]. Both values are shown rounded to two places.
        dataGridView1->setCellValue(i, resistivity, rounding(x[L - 1 + i], 2));
        if (i <= L - 2)
            dataGridView1->setCellValue(i, thickness, rounding(x[i], 2));
    }
    if (L > 0)
        dataGridView1->setCellValue(L - 1, thickness, QStringLiteral("inf"));
}

bool frmMain::checkModelData()
{
    const int n = Numlay;
    const int thickness = GridColumn(dataGridView1, "Thickness");
    const int resistivity = GridColumn(dataGridView1, "Resistivity");
    // A row past the table's end counts as empty, as does a cell whose text is empty.
    const auto empty = [this](int row, int column) {
        if (row >= dataGridView1->rowCount())
            return true;
        const QVariant value = dataGridView1->cellValue(row, column);
        return !value.isValid() || value.isNull() || value.toString().isEmpty();
    };
    // With Numlay below 1, both loops are skipped and the check passes.
    for (int i = 0; i <= n - 2; ++i)
        if (empty(i, thickness))
            return false;
    for (int k = 0; k <= n - 1; ++k)
        if (empty(k, resistivity))
            return false;
    return true;
}

} // namespace Vellora5
